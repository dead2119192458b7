/*
 * Tests the rules RunPaintSection applies with the pen. An entry lights its group only when its
 * text is exactly "1". An undriven shared line paints olive whatever its value. A bus section
 * shows its value, or highZ when undriven. A representative control lets an unchanged section skip
 * every write. Pen_RestoreDefault resets only the red and blue parts.
 */
#include "core/painters/pen.h"

#include <gtest/gtest.h>

#include "core/painters/paint_sections.h"
#include "tests/core/painters/painter_fixture.h"

namespace drimo {
namespace {

using Fixture = testing::PainterFixture;

// The group mixes line borders, a shape fill and a label fore colour, so each kind of write is
// checked.
constexpr std::string_view kWire[] = {"Line1(0)", "Line1(1)", "Shape2", "Label3"};

TEST(PenFamily, OneBitTestIsExactTextOne) {
    struct Case {
        const char* entry;
        Rgb expected;
    };
    // Any text other than exactly "1" is inactive, including "01", a trailing space and highZ.
    const Case cases[] = {{"1", ActiveColour},    {"0", InactiveColour},
                          {"", InactiveColour},   {"01", InactiveColour},
                          {"1 ", InactiveColour}, {"highZ", InactiveColour}};
    for (const Case& c : cases) {
        Fixture f;
        f.table[50] = c.entry;
        const PaintSection s{SectionSource::Entry, 50, kNoUndrivenCheck, "", kWire, "",
                             SectionThen::None};
        RunPaintSection(f.ctx(), f.form, s);
        EXPECT_EQ(f.form.BorderColor("Line1(0)"), c.expected) << "entry \"" << c.entry << "\"";
        EXPECT_EQ(f.form.Find("Shape2")->fillColor, c.expected) << c.entry;
        EXPECT_EQ(f.form.Find("Label3")->foreColor, c.expected) << c.entry;
    }
}

TEST(PenFamily, UndrivenSharedLineIsOliveWhateverItsValue) {
    for (const char* entry : {"1", "0"}) {
        Fixture f;
        f.table[108] = entry;
        // Clearing the RDBUS flag marks the line undriven, so both "1" and "0" must come out in
        // HighImpedanceColour.
        f.snap.Flag(BusLine::RDBUS) = 0;
        const PaintSection s{
            SectionSource::Entry,   108, static_cast<int>(BusLine::RDBUS), "", kWire, "",
            SectionThen::ResetGreen};
        RunPaintSection(f.ctx(), f.form, s);
        EXPECT_EQ(f.form.BorderColor("Line1(1)"), HighImpedanceColour) << entry;
        // ResetGreen is checked to leave the pen's green part at 0 once the section ends.
        EXPECT_EQ(f.pen.PenColour.green, 0) << "green must be reset after the section";
    }
}

TEST(PenFamily, BusValueRule) {
    struct Case {
        std::uint8_t driven;
        const char* caption;
        Rgb colour;
    };
    // Driven: Label30 shows A5F0 and the wires take BusValueColour. Undriven: highZ and
    // HighImpedanceColour.
    for (const Case& c : {Case{1, "A5F0", BusValueColour}, Case{0, "highZ", HighImpedanceColour}}) {
        Fixture f;
        f.table[103] = "A5F0";
        f.snap.Flag(BusLine::DBUS) = c.driven;
        const PaintSection s{
            SectionSource::Bus,     103, static_cast<int>(BusLine::DBUS), "", kWire, "Label30",
            SectionThen::ResetGreen};
        RunPaintSection(f.ctx(), f.form, s);
        EXPECT_EQ(f.form.Find("Label30")->caption, c.caption) << "driven " << int(c.driven);
        EXPECT_EQ(f.form.BorderColor("Line1(0)"), c.colour) << "driven " << int(c.driven);
        EXPECT_EQ(f.pen.PenColour.green, 0);
    }
}

TEST(PenFamily, RepaintSkipWritesNothingWhenTheRepresentativeAlreadyShowsThePen) {
    Fixture f;
    f.table[7] = "1";
    const PaintSection s{SectionSource::Entry, 7, kNoUndrivenCheck, "Line1(0)", kWire, "",
                         SectionThen::None};
    RunPaintSection(f.ctx(), f.form, s);
    EXPECT_EQ(f.form.writes().size(), 5u) << "the first paint writes the whole group";

    f.form.ClearWrites();
    // Only the representative Line1(0) is compared, so a different Label3 alone does not force a
    // repaint. The writes are cleared again so this setup write is not counted.
    f.form.SetForeColor("Label3", MakeRgb(1, 2, 3));  // another member differs: still skipped
    f.form.ClearWrites();
    RunPaintSection(f.ctx(), f.form, s);
    EXPECT_TRUE(f.form.writes().empty());

    // Changing the entry to "0" changes the pen colour, so the representative no longer matches
    // and every member is written again.
    f.table[7] = "0";
    RunPaintSection(f.ctx(), f.form, s);
    EXPECT_EQ(f.form.writes().size(), 5u) << "a change repaints the whole group";
    EXPECT_EQ(f.form.Find("Label3")->foreColor, InactiveColour);
}

TEST(PenFamily, RestoreDefaultTouchesOnlyRedAndBlue) {
    PainterPen pen;
    pen.SetDefault();
    // From {128, 128, 0}, RestoreDefault gives {0, 128, 255}: red goes to 0 and blue to 255, while
    // green keeps its 128.
    pen.PenColour = {128, 128, 0};
    Pen_RestoreDefault(pen);
    EXPECT_EQ(pen.PenColour, (PenParts{0, 128, 255}));
}

}  // namespace
}  // namespace drimo
