/*
 * Tests the overview painters: the system, the CPU overview, the two controller groups and the DMA
 * group. Snap builds a table with DBUS value BEEF at entry 103 and ABUS value F00D at entry 153,
 * sets listed control entries to "0" and drives every bus line; Drive then turns single lines off
 * or on. The tests check bus captions and colours against their own flags, the colour of undriven
 * control lines and of the arrow heads, the chain links, the hldr level and, through
 * RecordingFormState, which groups a repaint with an unchanged snapshot skips.
 */
#include "core/painters/overview_painters.h"

#include <gtest/gtest.h>

#include <functional>

namespace drimo {
namespace {

struct Snap {
    SignalTableText table{};
    SnapshotView view;
    PainterPen pen;
    // DriveAll runs before any case turns a line off; the control entries are set explicitly to
    // "0".
    Snap() {
        view.signalTable = &table;
        pen.SetDefault();
        pen.ApplyDefault();
        view.DriveAll();
        table[102] = "1234";
        table[103] = "BEEF";
        table[153] = "F00D";
        for (int i : {105, 106, 107, 108, 109, 125, 128, 129, 130, 132, 133, 134}) table[i] = "0";
    }
    void Drive(BusLine b, bool on) { view.Flag(b) = on ? 1 : 0; }
};

struct PainterCase {
    const char* name;
    WindowPainter paint;
    const char* dbusLabel;
    const char* abusLabel;
    const char* dbusLine;
    const char* abusLine;
};
// For each painter, the labels and lines that show DBUS and ABUS.
const PainterCase kPainters[] = {
    {"Paint_System", Paint_System, "Label30", "Label45", "Line5(0)", "Line5(2)"},
    {"Paint_CpuOverview", Paint_CpuOverview, "Label27", "Label26", "Line7", "Line8"},
    {"Paint_ControllerGroup1", Paint_ControllerGroup1, "Label30", "Label45", "Line5(4)",
     "Line5(1)"},
    {"Paint_ControllerGroup2", Paint_ControllerGroup2, "Label30", "Label45", "Line5(4)",
     "Line5(1)"},
    {"Paint_DmaGroup", Paint_DmaGroup, "Label30", "Label45", "Line5(4)", "Line5(1)"},
};

TEST(OverviewPainters, EachBusFollowsItsOwnFlagAndGreenEndsAtZero) {
    for (const PainterCase& p : kPainters) {
        // All four combinations of the two bus flags are painted, each with a fresh Snap.
        for (bool dbus : {false, true}) {
            for (bool abus : {false, true}) {
                Snap s;
                s.Drive(BusLine::DBUS, dbus);
                s.Drive(BusLine::ABUS, abus);
                FormState form;
                p.paint(PaintContext{s.view, s.pen, 0}, form);
                const std::string at = std::string(p.name) + " dbus=" + std::to_string(dbus) +
                                       " abus=" + std::to_string(abus);
                EXPECT_EQ(form.Find(p.dbusLabel)->caption, dbus ? "BEEF" : "highZ") << at;
                EXPECT_EQ(form.Find(p.abusLabel)->caption, abus ? "F00D" : "highZ") << at;
                EXPECT_EQ(form.BorderColor(p.dbusLine), dbus ? BusValueColour : HighImpedanceColour)
                    << at;
                EXPECT_EQ(form.BorderColor(p.abusLine), abus ? BusValueColour : HighImpedanceColour)
                    << at;
                // The pen is left with green 0 and with red 192 when ABUS is driven, 128
                // otherwise.
                EXPECT_EQ(s.pen.PenColour.green, 0) << at;
                EXPECT_EQ(s.pen.PenColour.red, abus ? 192 : 128) << at;
            }
        }
    }
}

TEST(OverviewPainters, UndrivenControlLinesAreOliveOthersOnlyRedOrBlue) {
    // The entry is set to "1" while its flag is undriven. Where hasCheck is true the control must
    // show HighImpedanceColour, and otherwise ActiveColour, since hlda, inta and inm do not follow
    // the hldr or intr flag they are paired with.
    struct Case {
        WindowPainter paint;
        const char* name;
        int entry;
        BusLine flag;
        bool hasCheck;
        const char* control;
    };
    const Case cases[] = {
        {Paint_System, "system RDBUS", 108, BusLine::RDBUS, true, "Line8(9)"},
        {Paint_System, "system FCBUS", 109, BusLine::FCBUS, true, "Label36"},
        {Paint_System, "system intr2", 133, BusLine::intr2, true, "Line3(3)"},
        {Paint_System, "system hldr", 105, BusLine::hldr, true, "Line12(3)"},
        {Paint_System, "system hlda", 106, BusLine::hldr, false, "Line12(5)"},
        {Paint_System, "system inta1", 128, BusLine::intr1, false, "Line3(12)"},
        {Paint_CpuOverview, "cpu WRBUS", 107, BusLine::WRBUS, true, "Label24(0)"},
        {Paint_CpuOverview, "cpu intr3", 134, BusLine::intr3, true, "Line13"},
        {Paint_CpuOverview, "cpu inm", 125, BusLine::intr1, false, "Line21"},
        {Paint_ControllerGroup1, "kp1 intr1", 132, BusLine::intr1, true, "Label44(2)"},
        {Paint_ControllerGroup2, "kp2 intr2", 133, BusLine::intr2, true, "Line26(0)"},
        {Paint_ControllerGroup2, "kp2 inta2", 129, BusLine::intr2, false, "Line2(22)"},
        {Paint_DmaGroup, "dma intr3", 134, BusLine::intr3, true, "Line27"},
        {Paint_DmaGroup, "dma hlda", 106, BusLine::hldr, false, "Label11"},
        // The heads added beside the listed ones take their line's pen: the leftmost units'
        // request heads and the DMA units' heads onto the control bus.
        {Paint_ControllerGroup1, "kp1 intr1 leftmost head", 132, BusLine::intr1, true,
         "Label44(6)"},
        {Paint_ControllerGroup2, "kp2 intr2 leftmost head", 133, BusLine::intr2, true,
         "Label44(6)"},
        {Paint_DmaGroup, "dma hldr leftmost head", 105, BusLine::hldr, true, "Label44(6)"},
        {Paint_DmaGroup, "dma intr3 leftmost head", 134, BusLine::intr3, true, "Label44(7)"},
        {Paint_DmaGroup, "dma RDBUS head onto the bus", 108, BusLine::RDBUS, true, "Label33(3)"},
        {Paint_DmaGroup, "dma WRBUS head onto the bus", 107, BusLine::WRBUS, true, "Label32(0)"},
        {Paint_DmaGroup, "dma FCBUS head onto the bus", 109, BusLine::FCBUS, true, "Label41(2)"},
    };
    for (const Case& c : cases) {
        Snap s;
        s.table[static_cast<std::size_t>(c.entry)] = "1";
        s.Drive(c.flag, false);
        FormState form;
        c.paint(PaintContext{s.view, s.pen, 0}, form);
        const ControlState* st = form.Find(c.control);
        ASSERT_NE(st, nullptr) << c.name;
        // Lines carry a border colour and heads a fore colour, so the border is read first and the
        // fore colour otherwise.
        const Rgb got = st->borderColor ? *st->borderColor : *st->foreColor;
        EXPECT_EQ(got, c.hasCheck ? HighImpedanceColour : ActiveColour) << c.name;
    }
}

// The request lines reach the processor under a head of their colour, driven low or undriven.
TEST(OverviewPainters, RequestHeadsAtTheProcessorFollowTheirLines) {
    struct Case {
        WindowPainter paint;
        const char* name;
        BusLine flag;
        const char* line;
        const char* head;
    };
    const Case cases[] = {
        {Paint_ControllerGroup1, "kp1 intr1", BusLine::intr1, "Line22", "Label44(8)"},
        {Paint_ControllerGroup2, "kp2 intr2", BusLine::intr2, "Line22", "Label44(8)"},
        {Paint_DmaGroup, "dma hldr", BusLine::hldr, "Line22", "Label44(8)"},
        {Paint_DmaGroup, "dma intr3", BusLine::intr3, "Line27", "Label44(9)"},
    };
    for (const Case& c : cases) {
        // With the flag driven and the entry "0", the head is inactive; undriven, it shows
        // HighImpedanceColour, the same as its line's border.
        for (bool driven : {false, true}) {
            Snap s;
            s.Drive(c.flag, driven);
            FormState form;
            c.paint(PaintContext{s.view, s.pen, 0}, form);
            const ControlState* st = form.Find(c.head);
            ASSERT_NE(st, nullptr) << c.name;
            ASSERT_TRUE(st->foreColor) << c.name;
            EXPECT_EQ(*st->foreColor, driven ? InactiveColour : HighImpedanceColour) << c.name;
            EXPECT_EQ(st->foreColor, form.BorderColor(c.line)) << c.name << " driven=" << driven;
        }
    }
}

// A DMA unit's head onto ABUS shows the bus's pen, as its drop does.
TEST(OverviewPainters, DmaGroupAbusHeadsFollowTheirDrops) {
    for (bool abus : {false, true}) {
        Snap s;
        s.Drive(BusLine::ABUS, abus);
        FormState form;
        Paint_DmaGroup(PaintContext{s.view, s.pen, 0}, form);
        for (const char* head : {"Label29(4)", "Label29(5)", "Label29(6)", "Label29(7)"}) {
            const ControlState* st = form.Find(head);
            ASSERT_NE(st, nullptr) << head;
            EXPECT_EQ(st->foreColor, form.BorderColor("Line5(1)")) << head << " abus=" << abus;
        }
    }
}

TEST(OverviewPainters, ChainLinksShowOnlyAnElementOfOne) {
    Snap s;
    // Only an element equal to 1 lights its link; the value 2 shows as inactive.
    s.view.kpIntaOut[5] = 1;
    s.view.kpIntaOut[6] = 2;  // anything but 1 is not 1
    s.view.dmaHldaOut[11] = 1;
    FormState g2, dma;
    Paint_ControllerGroup2(PaintContext{s.view, s.pen, 0}, g2);
    Paint_DmaGroup(PaintContext{s.view, s.pen, 0}, dma);
    EXPECT_EQ(g2.BorderColor("Line17"), ActiveColour);
    EXPECT_EQ(g2.BorderColor("Line18"), InactiveColour);
    EXPECT_EQ(g2.BorderColor("Line19"), InactiveColour);
    EXPECT_EQ(dma.BorderColor("Line1"), ActiveColour);
    EXPECT_EQ(dma.BorderColor("Line21"), InactiveColour);
}

TEST(OverviewPainters, DmaGroupHldrFollowsTheLineLevelNotTheTable) {
    Snap s;
    s.table[105] = "0";
    // hldrLevel 1 lights Line22 even though table entry 105 is "0".
    s.view.hldrLevel = 1;
    FormState form;
    Paint_DmaGroup(PaintContext{s.view, s.pen, 0}, form);
    EXPECT_EQ(form.BorderColor("Line22"), ActiveColour);
}

TEST(OverviewPainters, SystemGuardedGroupsSkipAnUnchangedRepaint) {
    Snap s;
    s.table[133] = "1";
    RecordingFormState form;
    Paint_System(PaintContext{s.view, s.pen, 0}, form);
    // Captures the form by reference, so it always counts the writes made since the last
    // ClearWrites.
    const auto countFor = [&](std::string_view c) {
        int n = 0;
        for (const auto& w : form.writes()) n += w.control == c;
        return n;
    };
    EXPECT_EQ(countFor("Line3(3)"), 1) << "first paint writes every group";
    form.ClearWrites();
    // The snapshot is unchanged from the first paint, so the guarded groups write nothing while
    // FCBUS's Line10(0) is still written.
    Paint_System(PaintContext{s.view, s.pen, 0}, form);
    for (const char* c : {"Line8(0)", "Line6(0)", "Line2(6)", "Line2(4)", "Line3(3)", "Line2(3)",
                          "Line2(23)", "Line2(13)", "Line2(2)", "Label14"}) {
        EXPECT_EQ(countFor(c), 0) << c << " is guarded and unchanged";
    }
    EXPECT_EQ(countFor("Line10(0)"), 1) << "FCBUS is written on every call";
    // Changing entry 133 makes the guarded groups that depend on it write again.
    s.table[133] = "0";
    form.ClearWrites();
    Paint_System(PaintContext{s.view, s.pen, 0}, form);
    for (const char* c : {"Line2(4)", "Line2(5)", "Line2(8)", "Line2(19)", "Line3(3)", "Label26"}) {
        EXPECT_EQ(countFor(c), 1) << c;
    }
}

TEST(OverviewPainters, CpuOverviewWritesEverythingOnEveryCall) {
    Snap s;
    RecordingFormState form;
    Paint_CpuOverview(PaintContext{s.view, s.pen, 0}, form);
    const auto first = form.writes().size();
    form.ClearWrites();
    Paint_CpuOverview(PaintContext{s.view, s.pen, 0}, form);
    // The CPU overview has no guard, so a repaint of the same snapshot makes as many writes as the
    // first paint.
    EXPECT_EQ(form.writes().size(), first);
}

}  // namespace
}  // namespace drimo
