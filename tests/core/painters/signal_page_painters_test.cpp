/*
 * Tests that the first hardwired processor signal page lights the inputs matching the step-counter
 * value. Each Page fills every signal-table entry with "0", writes the step as eight binary digits
 * into the step-counter entry, resets the pen and paints once into a recording form. Tests then
 * read border colours and captions back from that form. A collapsed label shows the step in hex
 * when the step falls behind its collapsed input, and "x" otherwise.
 */
#include "core/painters/signal_page_painters.h"

#include <gtest/gtest.h>

#include "core/painters/pen.h"
#include "core/painters/snapshot_entries.h"

namespace drimo {
namespace {

struct Page {
    SignalTableText table{};
    SnapshotView snap;
    PainterPen pen;
    RecordingFormState form{"v3_1153"};
    // Painting happens only here, so a test that edits the table afterwards must call the painter
    // again itself.
    explicit Page(int step) {
        for (auto& e : table) e = "0";
        std::string bits;
        // Digits go from bit 7 down to bit 0, so step 0x0E is written as "00001110".
        for (int b = 7; b >= 0; --b) bits += ((step >> b) & 1) ? '1' : '0';
        table[entry::StepCounterBits] = bits;
        snap.signalTable = &table;
        pen.SetDefault();
        pen.ApplyDefault();
        Paint_HardwiredCuPuSignalsPage1(PaintContext{snap, pen, 0}, form);
    }
    // A control counts as lit only when its border holds exactly ActiveColour.
    bool Red(const char* line) { return form.BorderColor(line) == ActiveColour; }
    std::string Caption(const char* label) {
        return std::string(form.Find(label)->caption.value_or("?"));
    }
    int RedInputs() {
        int n = 0;
        for (const SignalPageRow& row : HardwiredPuSignalsPage1()) {
            // Rows without a gate are skipped, so only inputs that feed a gate are counted.
            if (row.gate.empty()) continue;
            for (const SignalPageInput& in : row.inputs)
                n += form.BorderColor(in.line) == ActiveColour;
        }
        return n;
    }
};

// These are the five collapsed-input labels; every one reads "x" when no collapsed input covers
// the step.
const char* const kCollapsed[] = {"Label2(170)", "Label2(10)", "Label2(9)", "Label2(20)",
                                  "Label2(122)"};

TEST(SignalPage1, Step0EIsCollapsedForAluShiftOutAndMarIn) {
    Page p(0x0E);
    EXPECT_TRUE(p.Red("Line103"));
    EXPECT_EQ(p.Caption("Label2(170)"), "E");
    EXPECT_TRUE(p.Red("Line25"));  // add T0E
    EXPECT_TRUE(p.Red("Line75"));
    EXPECT_EQ(p.Caption("Label2(122)"), "E");
    // The three lit inputs are the lines checked above, so no other gated input lights at step
    // 0x0E.
    EXPECT_EQ(p.RedInputs(), 3);
    for (const char* l : {"Label2(10)", "Label2(9)", "Label2(20)"})
        EXPECT_EQ(p.Caption(l), "x") << l;
}

TEST(SignalPage1, Step3LightsItsSingleInputsOnly) {
    Page p(3);
    for (const char* l : {"Line107", "Line11", "Line33", "Line76"}) EXPECT_TRUE(p.Red(l)) << l;
    EXPECT_EQ(p.RedInputs(), 4);
    for (const char* l : kCollapsed) EXPECT_EQ(p.Caption(l), "x") << l;
}

TEST(SignalPage1, CounterZeroWithoutPcOutLightsNothing) {
    Page p(0);
    EXPECT_EQ(p.RedInputs(), 0);
    for (const char* l : kCollapsed) EXPECT_EQ(p.Caption(l), "x") << l;
    // With nothing lit, painting leaves the pen's red and blue at their defaults.
    EXPECT_EQ(p.pen.PenColour.red, p.pen.PenDefaultRed);
    EXPECT_EQ(p.pen.PenColour.blue, p.pen.PenDefaultBlue);
}

TEST(SignalPage1, StepDDIsCollapsedInTwoGatesAndSingleInZeroext) {
    Page p(0xDD);
    EXPECT_TRUE(p.Red("Line103"));
    EXPECT_EQ(p.Caption("Label2(170)"), "DD");
    EXPECT_TRUE(p.Red("Line6"));
    EXPECT_EQ(p.Caption("Label2(9)"), "DD");
    EXPECT_TRUE(p.Red("Line60"));
}

TEST(SignalPage1, SignalLinesFollowTheirEntriesNotTheInputs) {
    Page p(0x5C);  // or is a direct line: no input stands for it
    EXPECT_FALSE(p.Red("Line51"));
    EXPECT_EQ(p.Caption("Label2(170)"), "5C");
    // Sets entry 41 to "1" while the step stays 0x5C. Line51 then turns red after the repaint, so
    // it follows that entry and not the step.
    p.table[41] = "1";
    Paint_HardwiredCuPuSignalsPage1(PaintContext{p.snap, p.pen, 0}, p.form);
    EXPECT_TRUE(p.Red("Line51"));
}

}  // namespace
}  // namespace drimo
