/*
 * Tests the clickable system map through a rig that wires a recording window shell, the schematic
 * windows and a SystemMap over them. The rig loads the map in language S, lays it out for the
 * given unit counts, opens the system window and uncovers the map. Marking codes, clicks on
 * pictures and on the background, and the clock-bar switch and painting are then read back from
 * the map form's control states. Fill style 7 counts as marked, the enabled and visible values
 * tell what is present, and border and fill colours show what the clock bar painted. Navigation
 * results come from the windows' nav fields and the list of loaded forms.
 */
#include "core/app/system_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/painters/paint_dispatch.h"

namespace drimo {
namespace {

// Records each title code the windows set, so a test can see which window took the title and how
// many times.
struct Shell : WindowShell {
    std::vector<int> titles;
    void Win_SetTitles(std::int16_t code) override { titles.push_back(code); }
};

// The constructor sets the signal table, the painter and the unit counts before the layout and the
// opening of the system window. It then uncovers the map so that clicks are taken.
struct Rig {
    Shell shell;
    SchematicWindows win{shell};
    SystemMap map{win};
    SignalTableText table{};
    SnapshotView snap;
    PainterPen pen;
    ActivationPainter painter{snap, pen};
    explicit Rig(UnitCounts n) {
        snap.signalTable = &table;
        win.painter = &painter;
        win.settings.UnitCount = n;
        map.Load("S");
        map.Cfg_LayoutSystemWindow(n, 0);
        win.OpenSystemWindow();
        map.Uncover();
    }
    // Lists the names of controls whose fill style is 7, which these tests treat as marked, in the
    // form's iteration order.
    std::vector<std::string> Marked() const {
        std::vector<std::string> out;
        for (const auto& [name, st] : map.form().controls()) {
            if (st.fillStyle == 7) out.push_back(name);
        }
        return out;
    }
};

// Each code marks one shape, except 49, which marks the four shapes with index 0. With one unit in
// each group, codes 0, 6, 25 and 40 mark nothing.
TEST(SystemMap, MarkCodes) {
    struct Case {
        int code;
        std::vector<std::string> marked;
    };
    const Case cases[] = {
        {1, {"Shape1"}},
        {3, {"Shape3"}},
        {23, {"Shape13(2)"}},
        {42, {"Shape12(0)"}},
        {54, {"Shape14(1)"}},
        {49, {"Shape11(0)", "Shape12(0)", "Shape13(0)", "Shape14(0)"}},
        {0, {}},
        {6, {}},
        {25, {}},
        {40, {}},
    };
    for (const Case& c : cases) {
        // A fresh rig for each case, so no mark is left over from the previous code.
        Rig rig({1, 1, 1});
        rig.map.Win_MarkSystemMap(static_cast<std::int16_t>(c.code));
        EXPECT_EQ(rig.Marked(), c.marked) << "code " << c.code;
    }
}

// Picture 15 opens window 17 without loading v3_1. Picking picture 17 then keeps window 17,
// selects unit 11 as both unit and DMA unit, sets the title once and moves the mark to Shape13(2).
TEST(SystemMap, ChoosingAnotherDmaUnitKeepsItsWindowOpen) {
    Rig rig({1, 1, 4});
    rig.map.ClickPicture(15);  // DMA1.1
    ASSERT_EQ(rig.win.nav.ActiveWindowCode, 17);
    EXPECT_FALSE(rig.win.IsLoaded("v3_1"));
    rig.shell.titles.clear();
    rig.map.ClickPicture(17);  // DMA1.3
    EXPECT_EQ(rig.win.nav.ActiveWindowCode, 17);
    EXPECT_EQ(rig.win.nav.SelectedUnit, 11);
    EXPECT_EQ(rig.win.nav.SelectedDmaUnit, 11);
    EXPECT_EQ(rig.shell.titles, std::vector<int>{17});
    EXPECT_EQ(rig.Marked(), std::vector<std::string>{"Shape13(2)"});
}

// With three KP1 units, picture 13 goes to window 131, which is then the only loaded form. In it,
// Image3(4) does not act while Image3(3) does.
TEST(SystemMap, GroupJumpPreparesTheGroupWindow) {
    Rig rig({3, 1, 1});
    rig.map.ClickPicture(13);
    EXPECT_EQ(rig.win.nav.ActiveWindowCode, 131);
    EXPECT_EQ(rig.win.LoadedForms(), std::vector<std::string>{"v3_131"});
    EXPECT_FALSE(rig.win.BlockActs("v3_131", "Image3(4)"));
    EXPECT_TRUE(rig.win.BlockActs("v3_131", "Image3(3)"));
}

TEST(SystemMap, OnlyPresentComponentsAct) {
    Rig rig({1, 3, 0});
    EXPECT_TRUE(rig.map.PictureActs(3));   // single KP1 block
    EXPECT_FALSE(rig.map.PictureActs(4));  // KP2 has a group frame instead
    EXPECT_TRUE(rig.map.PictureActs(14));
    EXPECT_TRUE(rig.map.PictureActs(11));   // KP2.3
    EXPECT_FALSE(rig.map.PictureActs(12));  // KP2.4 absent
    EXPECT_FALSE(rig.map.PictureActs(2));   // no DMA
    // Clicking a picture that does not act leaves window 1 active.
    rig.map.ClickPicture(2);
    EXPECT_EQ(rig.win.nav.ActiveWindowCode, 1);
}

// Absent groups and units read as absent: the caption of a group without units and the
// captions of the units beyond a group's count are greyed; the fault unit's joint on the bus
// shows only with the unit.
TEST(SystemMap, AbsentGroupsAndUnitsAreGreyed) {
    struct Case {
        UnitCounts counts;  // KP1, KP2, DMA
        int fault;
        const char* captions;  // Label4 (KP1), Label5 (KP2), Label3 (DMA): 1 enabled
        const char* units[3];  // Label11..Label14 of KP1, KP2, DMA: 1 enabled
    };
    // Worked case: counts 2, 1, 3 turn on all three captions, and the units read 1100, 1000 and
    // 1110, one digit per unit up to the group's count.
    const Case cases[] = {
        {{1, 0, 1}, 0, "101", {"1000", "0000", "1000"}},
        {{0, 3, 0}, 1, "010", {"0000", "1110", "0000"}},
        {{4, 2, 4}, 0, "111", {"1111", "1100", "1111"}},
        {{2, 1, 3}, 1, "111", {"1100", "1000", "1110"}},
    };
    // A control reads 1 only if it is found, its enabled value is set and that value is true;
    // anything else reads 0.
    auto on = [](const ControlState* c) { return c && c->enabled && *c->enabled ? '1' : '0'; };
    for (const Case& c : cases) {
        Rig rig(c.counts);
        // Laid out again with the case's fault argument; the rig's own layout used 0.
        rig.map.Cfg_LayoutSystemWindow(c.counts, c.fault);
        const std::string name =
            std::to_string(c.counts[0]) + std::to_string(c.counts[1]) + std::to_string(c.counts[2]);
        std::string captions;
        for (const char* l : {"Label4", "Label5", "Label3"}) captions += on(rig.map.form().Find(l));
        EXPECT_EQ(captions, c.captions) << name;
        for (int g = 0; g < 3; ++g) {
            std::string units;
            for (int u = 1; u <= 4; ++u)
                units += on(rig.map.form().Find("Label" + std::to_string(10 + u) + "(" +
                                                std::to_string(g) + ")"));
            EXPECT_EQ(units, c.units[g]) << name << " group " << g;
        }
        // Each part of the fault joint must have a visible value, and that value is true exactly
        // when the fault argument is 1.
        for (const char* f : {"Dot1(7)", "Line1(7)", "Shape10", "Label7"}) {
            const ControlState* st = rig.map.form().Find(f);
            ASSERT_TRUE(st && st->visible) << f;
            EXPECT_EQ(*st->visible, c.fault == 1) << name << " " << f;
        }
    }
}

// With nothing marked, a background click leaves the target window code at 0. After picture 0
// opens window 11, a background click returns to window 1 and leaves only v3_1 loaded.
TEST(SystemMap, BackgroundReturnsToTheSystemWindowOnlyWhenSomethingIsMarked) {
    Rig rig({1, 1, 1});
    rig.map.ClickBackground();
    EXPECT_EQ(rig.win.nav.TargetWindowCode, 0) << "nothing marked: nothing happens";
    rig.map.ClickPicture(0);
    ASSERT_EQ(rig.win.nav.ActiveWindowCode, 11);
    rig.map.ClickBackground();
    EXPECT_EQ(rig.win.nav.ActiveWindowCode, 1);
    EXPECT_EQ(rig.win.LoadedForms(), std::vector<std::string>{"v3_1"});
}

// Once the map is covered, picture 0 opens nothing and window 1 stays active, whereas the previous
// test shows the same click opening window 11.
TEST(SystemMap, CoveredMapTakesNoClicks) {
    Rig rig({1, 1, 1});
    rig.map.Cover();
    rig.map.ClickPicture(0);
    EXPECT_EQ(rig.win.nav.ActiveWindowCode, 1);
}

// The clock bar shows the rows of the processor, the memory and the present groups, and hides
// all of them when switched off; an unknown mode changes nothing.
TEST(SystemMap, ClockBarSwitchShowsThePresentRows) {
    Rig rig({1, 0, 1});
    // One digit per shape in the row: 1 visible, 0 hidden, or ? when the control or its visible
    // value is missing.
    auto visible = [&](int row) {
        std::string v;
        for (const char* shape : {"Shape7", "Shape8", "Shape9"}) {
            const ControlState* c =
                rig.map.form().Find(std::string(shape) + "(" + std::to_string(row) + ")");
            v += c && c->visible ? (*c->visible ? "1" : "0") : "?";
        }
        return v;
    };
    // With counts 1, 0, 1, Pali shows rows 0 to 3 and hides row 4.
    rig.map.Cfg_SwitchClockBar("Pali", {1, 0, 1});
    EXPECT_EQ(visible(0), "111");  // cpu
    EXPECT_EQ(visible(1), "111");  // mem
    EXPECT_EQ(visible(2), "111");  // dma
    EXPECT_EQ(visible(3), "111");  // kp1
    EXPECT_EQ(visible(4), "000");  // kp2: no unit
    rig.map.Cfg_SwitchClockBar("Gasi", {1, 0, 1});
    for (int row = 0; row < 5; ++row) EXPECT_EQ(visible(row), "000") << row;
    // The unknown mode X leaves the rows hidden as Gasi left them, even with every group present.
    rig.map.Cfg_SwitchClockBar("X", {1, 1, 1});
    EXPECT_EQ(visible(0), "000");
}

// The clock bar takes its colours from the graph while it is shown, and is left alone while it
// is hidden.
TEST(SystemMap, ClockBarColoursFollowTheGraph) {
    Rig rig({1, 0, 1});
    ClockGraphLayout graph;
    graph.edgeNow = {false, true, true, true, false};
    graph.edgeAtStop = {true, false, true, true, false};
    graph.stopSet = {true, true, false, true, true};
    // g or r means border and fill are both pure green or both pure red. x means they differ or
    // hold another colour, and ? means nothing was written.
    auto colours = [&](int i) {
        std::string v;
        for (const char* shape : {"Shape9", "Shape7", "Shape8"}) {
            const ControlState* c =
                rig.map.form().Find(std::string(shape) + "(" + std::to_string(i) + ")");
            if (!c || !c->borderColor)
                v += "?";
            else if (c->fillColor != c->borderColor)
                v += "x";
            else
                v += *c->borderColor == MakeRgb(0, 128, 0)   ? "g"
                     : *c->borderColor == MakeRgb(255, 0, 0) ? "r"
                                                             : "x";
        }
        return v;
    };
    // Painting before the bar is switched on writes no border colour.
    rig.map.PaintClockBar(graph);
    EXPECT_EQ(colours(0), "???");  // hidden: nothing written
    rig.map.Cfg_SwitchClockBar("Pali", {1, 0, 1});
    rig.map.PaintClockBar(graph);
    // Each shape follows one flag: Shape9 follows edgeNow, Shape7 edgeAtStop and Shape8 stopSet,
    // green when true and red when false. For example, row 4 (false, false, true) reads r, r, g.
    const char* expected[5] = {"rgg", "grg", "ggr", "ggg", "rrg"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(colours(i), expected[i]) << i;
}

}  // namespace
}  // namespace drimo
