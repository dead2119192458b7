#include "core/signals/timing_diagram.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/signals/signal_recorder.h"

namespace drimo {
namespace {

// Records every call as text: "pen r,g,b w", "move x,y", "step dx,dy".
struct RecordingCanvas : DiagramCanvas {
    std::vector<std::string> ops;
    void setPen(int r, int g, int b, int w) override {
        ops.push_back("pen " + std::to_string(r) + "," + std::to_string(g) + "," +
                      std::to_string(b) + " " + std::to_string(w));
    }
    void moveTo(int x, int y) override {
        ops.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    }
    void lineStep(int dx, int dy) override {
        ops.push_back("step " + std::to_string(dx) + "," + std::to_string(dy));
    }
    // The `nth` "move x,y" and up to `count` calls after it.
    std::vector<std::string> After(const std::string& move, std::size_t count, int nth = 1) const {
        for (std::size_t i = 0; i < ops.size(); ++i)
            if (ops[i] == move && --nth == 0)
                return {ops.begin() + static_cast<long>(i),
                        ops.begin() + static_cast<long>(std::min(ops.size(), i + 1 + count))};
        return {};
    }
};

// Records with time 10 (n - 1): code, buses, the first signal level, T = 5.
struct Recording {
    std::vector<std::string> records;
    void Add(int code, bool abus, int level1) {
        std::array<int, 18> levels{};
        levels[0] = level1;
        const int64_t time = 10 * static_cast<int64_t>(records.size());
        records.push_back(*Sig_FormatRecord(code, abus, true, levels, 5, time));
    }
    DiagramInputs Inputs(int zoom, int position = 0) const {
        DiagramInputs in;
        in.zoom = zoom;
        in.position = position;
        in.clockCode = "1-m";
        in.recordCount = static_cast<int32_t>(records.size());
        in.firstCount = 1;
        in.readRecord = [this](int32_t n) -> std::optional<std::string> {
            if (n < 1 || n > static_cast<int32_t>(records.size())) return std::nullopt;
            return records[static_cast<std::size_t>(n - 1)];
        };
        return in;
    }
};

TEST(TimingDiagram, SignalRowOfColumnZeroStepsUpWhereTheLevelRises) {
    Recording rec;
    for (int i = 0; i < 6; ++i) rec.Add(0, true, i >= 2 ? 1 : 0);
    RecordingCanvas p1, p2;
    DiagramLabels labels;
    DiagramDrawer d;
    ASSERT_TRUE(d.Sig_DrawScreen(rec.Inputs(6), p1, p2, labels));
    // Row 5 has its baseline at 260 + 380 * 4 = 1780.
    // The first move there is the grid's baseline; the second begins the row.
    EXPECT_EQ(p1.After("move 70,1780", 7, 2),
              (std::vector<std::string>{"move 70,1780", "step 115,0", "step 115,0", "step 0,-260",
                                        "step 115,0", "step 115,0", "step 115,0", "step 115,0"}));
    // The grid marks the change at slot 2 from the top clock line down to the last row.
    const std::vector<std::string> change{"move 300,260", "step 0,1520"};
    EXPECT_EQ(p1.After("move 300,260", 1), change);
    EXPECT_TRUE(p2.ops.empty());  // no second list, no markers
}

TEST(TimingDiagram, DrivenBusIsTwoLinesAndFloatingBusMeetsAtMidHeight) {
    Recording rec;
    for (int i = 0; i < 6; ++i) rec.Add(0, i < 3, 0);
    RecordingCanvas p1, p2;
    DiagramLabels labels;
    DiagramDrawer d;
    ASSERT_TRUE(d.Sig_DrawScreen(rec.Inputs(6), p1, p2, labels));
    // ABUS is row 3, baseline 1020; slot 3 closes the two lines into one at mid height.
    const std::vector<std::string> closing{"move 415,1020", "step 115,-130", "move 415,760",
                                           "step 115,130", "step 115,0"};
    EXPECT_EQ(p1.After("move 415,1020", 4), closing);
}

TEST(TimingDiagram, ColumnsStopAtTheLastRecord) {
    Recording rec;
    for (int i = 0; i < 13; ++i) rec.Add(0, true, 0);
    RecordingCanvas p1, p2;
    DiagramLabels labels;
    DiagramDrawer d;
    ASSERT_TRUE(d.Sig_DrawScreen(rec.Inputs(6), p1, p2, labels));
    EXPECT_EQ(d.lastColumnIndex(), 2);
    EXPECT_TRUE(d.lastRecordReached());
    // Column 2 draws slot 0 only: its signal row is one step long.
    EXPECT_EQ(p1.After("move 1450,1780", 2, 2),
              (std::vector<std::string>{"move 1450,1780", "step 115,0"}));
    EXPECT_EQ(p1.ops.back(), "step 115,0");

    Recording full;
    for (int i = 0; i < 72; ++i) full.Add(0, true, 0);
    DiagramDrawer d2;
    ASSERT_TRUE(d2.Sig_DrawScreen(full.Inputs(6), p1, p2, labels));
    EXPECT_EQ(d2.lastColumnIndex(), 11);
    EXPECT_FALSE(d2.lastRecordReached());
}

TEST(TimingDiagram, NothingRecordedDrawsNothingAndIsNoFailure) {
    Recording rec;
    for (int32_t count : {0, -1}) {
        DiagramInputs in = rec.Inputs(6);
        in.recordCount = count;
        in.secondCount = 2;
        RecordingCanvas p1, p2;
        DiagramLabels labels;
        DiagramDrawer d;
        EXPECT_TRUE(d.Sig_DrawScreen(in, p1, p2, labels));
        // Only the two markers.
        EXPECT_EQ(p1.ops,
                  (std::vector<std::string>{"pen 255,0,0 2", "move 1000,4850", "step 205,105",
                                            "step 205,-105", "step -410,0"}));
        EXPECT_EQ(p2.ops.size(), 5u);
    }
}

TEST(TimingDiagram, UnreadableRecordFailsTheScreen) {
    Recording rec;
    for (int i = 0; i < 8; ++i) rec.Add(0, true, 0);
    DiagramInputs in = rec.Inputs(6);
    in.readRecord = [](int32_t) { return std::nullopt; };
    RecordingCanvas p1, p2;
    DiagramLabels labels;
    DiagramDrawer d;
    EXPECT_FALSE(d.Sig_DrawScreen(in, p1, p2, labels));
    in = rec.Inputs(6);
    in.readRecord = [](int32_t) { return std::optional<std::string>(std::string(36, '0')); };
    EXPECT_FALSE(d.Sig_DrawScreen(in, p1, p2, labels));  // no blank after the step field
}

TEST(TimingDiagram, CpuRisesArePulsesAndLabelled) {
    // CPU period 60 with zoom 6: a CPU edge every 6 records, from time 60.
    Recording rec;
    for (int i = 0; i < 30; ++i) rec.Add(i >= 6 && i % 6 == 0 ? 16 : 0, true, 0);
    DiagramInputs in = rec.Inputs(6);
    RecordingCanvas p1, p2;
    DiagramLabels labels;
    DiagramDrawer d;
    ASSERT_TRUE(d.Sig_DrawScreen(in, p1, p2, labels));
    // Column 1 of the CPU line (n = 1: baseline 260, pulses 260 high).
    EXPECT_EQ(p1.After("move 760,260", 5, 2),
              (std::vector<std::string>{"move 760,260", "step 0,-260", "step 115,0", "step 0,260",
                                        "step 115,0", "step 115,0"}));
    // Labels 690 apart, clock numbers 1, 2, ..., tick numbers 6, 12, ...
    EXPECT_EQ(labels["Shape2(0)"], (DiagramLabel{"", 115 * 6 + 1130, 695, true}));
    EXPECT_EQ(labels["Shape2(1)"].left, 115 * 6 + 1130 + 690);
    EXPECT_EQ(labels["Label1(14)"].caption, "1");
    EXPECT_EQ(labels["Label1(16)"].caption, "2");
    EXPECT_EQ(labels["Label11(0)"].caption, "6");
    EXPECT_EQ(labels["Label1(13)"].caption, "5");
    EXPECT_EQ(labels["Label1(12)"].caption, "T ");
    EXPECT_FALSE(labels.contains("Shape2(4)"));
}

TEST(TimingDiagram, MillionsCaptionStartsAtTheRightEdge) {
    // Ticks from two million on: the tick row shows the last six digits, centred on each
    // clock, and the millions once, starting at the right edge.
    std::vector<std::string> records;
    for (int i = 0; i < 30; ++i) {
        const std::array<int, 18> levels{};
        records.push_back(*Sig_FormatRecord(i % 6 == 0 ? 16 : 0, true, true, levels, 5,
                                            20000000 + 10 * int64_t{i}));
    }
    DiagramInputs in;
    in.zoom = 6;
    in.recordCount = 30;
    in.firstCount = 1;
    in.readRecord = [&](int32_t n) -> std::optional<std::string> {
        if (n < 1 || n > 30) return std::nullopt;
        return records[static_cast<std::size_t>(n - 1)];
    };
    RecordingCanvas p1, p2;
    DiagramLabels labels;
    DiagramDrawer d;
    ASSERT_TRUE(d.Sig_DrawScreen(in, p1, p2, labels));
    EXPECT_EQ(labels["Label11(11)"], (DiagramLabel{"+2mil", 8910, 0, true, false}));
    EXPECT_EQ(labels["Label11(0)"].caption, "0");
    EXPECT_TRUE(labels["Label11(0)"].centred);
}

TEST(TimingDiagram, WindowFormulas) {
    EXPECT_EQ(Sig_ZoomForPeriod(20), 2);
    EXPECT_EQ(Sig_ZoomLabel(2), "3x");
    EXPECT_EQ(Sig_ZoomForPeriod(40), 3);
    EXPECT_EQ(Sig_ZoomLabel(3), "2x");
    EXPECT_EQ(Sig_ZoomForPeriod(60), 6);
    EXPECT_EQ(Sig_ZoomForPeriod(10), 6);
    EXPECT_EQ(Sig_LastPosition(100, 6), 2);
    EXPECT_EQ(Sig_LastPosition(30, 6), 0);
    EXPECT_EQ(Sig_ClockCount(100, 60, 60, 10), 16);
    EXPECT_EQ(Sig_ClockCount(5, 60, 60, 10), 0);
    EXPECT_EQ(Sig_FirstClockOfPosition(2, 6, 60, 60), 8);
    EXPECT_EQ(Sig_ClockCodeText(1, 1, 0), "3-md1");
    EXPECT_EQ(Sig_ClockCodeText(0, 0, 0), "1-m");
    EXPECT_EQ(Sig_ClockCodeText(1, 1, 1), "4-md12");
    EXPECT_EQ(Sig_ClockCodeText(1, 0, 1), "3-md2");
    EXPECT_EQ(Sig_FieldValue("  12.5abc"), 12.5);
    EXPECT_EQ(Sig_FieldValue("abc"), 0);
    const DiagramLabels rows = Sig_LabelClockRows("3-md2", "E");
    EXPECT_EQ(rows.at("Label1(50)").caption, "        pc2");
    EXPECT_EQ(rows.at("Label1(49)").caption, "        dma");
    EXPECT_FALSE(rows.at("Label1(53)").visible);
}

TEST(TimingDiagram, NavigationKeepsTheNewPositionAlsoWithoutARedraw) {
    DiagramNavigation nav;
    nav.recordCount = 100;
    nav.Open();
    EXPECT_EQ(nav.position, 2);
    EXPECT_EQ(nav.clockCount, 16);
    EXPECT_EQ(nav.field, "16");
    EXPECT_FALSE(nav.Forward());  // already at the last position
    EXPECT_EQ(nav.position, 2);
    EXPECT_TRUE(nav.Back());
    EXPECT_EQ(nav.position, 0);
    EXPECT_EQ(nav.field, "1");
    EXPECT_FALSE(nav.Back());
    EXPECT_FALSE(nav.ToStart());
    nav.field = "8";
    EXPECT_TRUE(nav.GoTo("1"));
    EXPECT_EQ(nav.position, 2);
    nav.field = "99";
    EXPECT_TRUE(nav.GoTo("8"));
    EXPECT_EQ(nav.field, "16");
    nav.field = "x";
    EXPECT_FALSE(nav.GoTo("1"));
    EXPECT_EQ(nav.field, "1");
    // With the field ahead of the screen, forward and time_max skip the redraw, and the new
    // position stays set: the next move counts from it.
    nav.position = 0;
    nav.field = "15";
    EXPECT_FALSE(nav.Forward());
    EXPECT_EQ(nav.position, 2);
    EXPECT_EQ(nav.field, "15");
    EXPECT_TRUE(nav.Back());
    EXPECT_EQ(nav.position, 0);
    nav.field = "16";
    EXPECT_FALSE(nav.ToEnd());
    EXPECT_EQ(nav.position, 2);
    EXPECT_EQ(nav.field, "16");
    nav.position = 0;
    nav.field = "1";
    EXPECT_TRUE(nav.Forward());
    EXPECT_EQ(nav.position, 2);
    nav.field = "0";
    nav.SpinDown();
    EXPECT_EQ(nav.field, "1");
    nav.field = "16";
    nav.SpinUp();
    EXPECT_EQ(nav.field, "16");
    // From a period of 220 on every command redraws.
    nav.clockPeriod = 220;
    nav.field = "1";
    EXPECT_TRUE(nav.ToStart());
}

}  // namespace
}  // namespace drimo
