/*
 * Checks how a ParameterSet becomes a clock table and a clock graph layout. Sim_BuildClockTable
 * orders the groups that have units, and Sim_PlaceClockPulses turns that table, the parameters and
 * a time into pulse x positions, marker lines, edge flags and a next-edge code, whose stop list
 * NextClockStopText spells in the chosen language. ShownTimeFromLabel reads the status window's
 * time label back into time units, and the last test joins both across 64-bit times.
 */
#include "core/sim/clock_graph.h"

#include <gtest/gtest.h>

#include <string>

namespace drimo {
namespace {

// The default configuration: cpu 60, mem, kp1 and dma 30, shifts equal to the periods, every
// clock stop set, no kp2 units.
ParameterSet Defaults() {
    ParameterSet w;
    for (ClockGroup g : kClockGroups) {
        w.ClockPeriod[g] = g == ClockGroup::CPU ? 60 : 30;
        w.ClockShift[g] = w.ClockPeriod[g];
        w.ClockStop[g] = 1;
    }
    w.UnitCount[IoGroup::KP1] = 1;
    w.UnitCount[IoGroup::DMA] = 1;
    w.UnitCount[IoGroup::KP2] = 0;
    return w;
}

TEST(ClockGraph, DefaultTableSortsByPeriod) {
    const ClockTable t = Sim_BuildClockTable(Defaults());
    // Five groups give four rows because KP2 has no units; the unused row past Count reads "-".
    ASSERT_EQ(t.Count, 4);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(t.rows[k].Period, 30) << k;
    EXPECT_EQ(t.rows[3].Period, 60);
    EXPECT_EQ(t.rows[3].Name, "cpu");
    EXPECT_EQ(t.rows[4].Name, "-");
}

TEST(ClockGraph, DefaultAtTimeZero) {
    const ParameterSet w = Defaults();
    const ClockGraphLayout g = Sim_PlaceClockPulses(Sim_BuildClockTable(w), w, 0, true, "S");
    EXPECT_EQ(g.NextEdgeCode, 1110);
    EXPECT_EQ(NextClockStopText(g.NextEdgeCode, "S"), "MEM, DMA, KP1");
    EXPECT_EQ(NextClockStopText(g.NextEdgeCode, "E"), "MEM, DMA, PC1");
    // Both marker lines sit on this scale's 720-twip grid: 1330 is 610 + 720 and 2050 is 610 +
    // 1440.
    EXPECT_EQ(g.line5X, 1330);
    EXPECT_EQ(g.line6X, 2050);
    EXPECT_EQ(g.pulseX[0][0], -1);         // pulse 0 not placed while the time reads "0"
    EXPECT_EQ(g.pulseX[1][1], 610 + 720);  // scale 4: one 30-unit period is 720 twips
}

TEST(ClockGraph, DefaultAfterFirstClock) {
    const ParameterSet w = Defaults();
    // At time 30 the stop list also takes in CPU, whose next edge at 60 falls together with the
    // next edges of the 30-unit groups.
    const ClockGraphLayout g = Sim_PlaceClockPulses(Sim_BuildClockTable(w), w, 30, false, "S");
    EXPECT_EQ(g.NextEdgeCode, 11110);
    EXPECT_EQ(NextClockStopText(g.NextEdgeCode, "S"), "CPU, MEM, DMA, KP1");
    EXPECT_EQ(g.pulseX[1][0], 610);  // mem has an edge at 30
    EXPECT_EQ(g.pulseX[1][1], 1330);
    EXPECT_EQ(g.pulseX[0][0], 1330);  // cpu's next edge 30 units on
    EXPECT_EQ(g.pulseX[0][1], 1330 + 1440);
    EXPECT_EQ(g.line5X, 1330);
    EXPECT_EQ(g.line6X, 2050);
    EXPECT_FALSE(g.edgeNow[0]);
    EXPECT_TRUE(g.edgeNow[1] && g.edgeNow[2] && g.edgeNow[3]);
    EXPECT_TRUE(g.edgeAtStop[0] && g.edgeAtStop[3]);
}

TEST(ClockGraph, RowsFollowPresentGroupsAndLanguage) {
    ParameterSet w = Defaults();
    // With KP1 and DMA absent only one I/O row is left, and KP2 takes the third row, labelled pc2
    // in English.
    w.UnitCount[IoGroup::KP1] = 0;
    w.UnitCount[IoGroup::DMA] = 0;
    w.UnitCount[IoGroup::KP2] = 2;
    const ClockGraphLayout g = Sim_PlaceClockPulses(Sim_BuildClockTable(w), w, 0, true, "E");
    EXPECT_EQ(g.ioRows, 1);
    EXPECT_EQ(g.rowLabel[2], "pc2");
    EXPECT_GE(g.pulseX[2][1], 0);  // kp2 takes row 3
}

TEST(ClockGraph, EqualPeriodsScaleEightAndNoStopGivesLongestPeriod) {
    ParameterSet w = Defaults();
    for (ClockGroup g : kClockGroups) {
        // Equal periods give scale 8, so one 30-unit period spans 1440; with no stop set, line5X
        // falls one longest period past 610.
        w.ClockPeriod[g] = 30;
        w.ClockShift[g] = 30;
        w.ClockStop[g] = 0;
    }
    const ClockGraphLayout g = Sim_PlaceClockPulses(Sim_BuildClockTable(w), w, 30, false, "S");
    EXPECT_EQ(g.pulseX[0][1] - g.pulseX[0][0], 1440);
    EXPECT_EQ(g.line5X, 610 + 1440);
}

TEST(ClockGraph, ShownTimeFromLabel) {
    EXPECT_EQ(ShownTimeFromLabel("---"), 0);
    EXPECT_EQ(ShownTimeFromLabel("0"), 0);
    EXPECT_EQ(ShownTimeFromLabel("3"), 30);
    EXPECT_EQ(ShownTimeFromLabel(" 12"), 120);
    EXPECT_EQ(ShownTimeFromLabel("2.5"), 25);
    // The label is read as a 64-bit value: 214748364.8 gives 2147483648, one past the signed
    // 32-bit range, while 1e300 reads as 0.
    EXPECT_EQ(ShownTimeFromLabel("214748364.8"), int64_t{1} << 31);
    EXPECT_EQ(ShownTimeFromLabel("429496729.9"), (int64_t{1} << 32) + 3);
    EXPECT_EQ(ShownTimeFromLabel("109951162777.6"), int64_t{1} << 40);
    EXPECT_EQ(ShownTimeFromLabel("1e300"), 0);
}

// The label as the status window writes it: whole units and a tenth.
std::string Label(int64_t t) {
    // Integer division splits the time: 25 gives "2" and ".5", while 30 gives only "3".
    std::string s = std::to_string(t / 10);
    if (t % 10 != 0) s += "." + std::to_string(t % 10);
    return s;
}

// After a long run the graph and the clock bar stand as they stood at the same place in the
// clocks' cycle early in the run, past 2^31 and 2^32 time units too.
TEST(ClockGraph, ALongRunLaysOutAsTheSamePlaceInTheCycle) {
    // With shifts equal to periods, 4200 is the least common multiple of 70, 20, 50, 30 and 40,
    // after which every group's edges repeat.
    ParameterSet mixed = Defaults();  // every group present, periods whose cycle is 4200
    const int32_t periods[5] = {70, 20, 50, 30, 40};
    for (ClockGroup g : kClockGroups) {
        mixed.ClockPeriod[g] = periods[static_cast<int>(g)];
        mixed.ClockShift[g] = mixed.ClockPeriod[g];
    }
    mixed.ClockStop[ClockGroup::MEM] = 0;
    mixed.UnitCount[IoGroup::KP2] = 1;
    struct Config {
        ParameterSet w;
        int64_t cycle;
    };
    const Config configs[] = {{Defaults(), 60}, {mixed, 4200}};
    const int64_t smallTimes[] = {30, 40, 60, 130};
    const int64_t from[] = {(int64_t{1} << 31) - 100, int64_t{1} << 31, int64_t{1} << 32,
                            int64_t{1} << 40};
    for (const Config& c : configs) {
        const ClockTable table = Sim_BuildClockTable(c.w);
        for (int64_t t0 : smallTimes)
            for (int64_t base : from) {
                // Rounds base up to whole cycles and adds t0, so t keeps t0's place in the cycle:
                // with cycle 60, base 100 and t0 40, t is 40 + 60 * 2 = 160.
                const int64_t t = t0 + c.cycle * ((base + c.cycle - 1) / c.cycle);
                SCOPED_TRACE(Label(t) + " as " + Label(t0));
                ASSERT_EQ(ShownTimeFromLabel(Label(t)), t);
                const ClockGraphLayout early = Sim_PlaceClockPulses(table, c.w, t0, false, "E");
                const ClockGraphLayout late =
                    Sim_PlaceClockPulses(table, c.w, ShownTimeFromLabel(Label(t)), false, "E");
                EXPECT_EQ(late.pulseX, early.pulseX);
                EXPECT_EQ(late.line5X, early.line5X);
                EXPECT_EQ(late.line6X, early.line6X);
                EXPECT_EQ(late.NextEdgeCode, early.NextEdgeCode);
                EXPECT_EQ(late.edgeNow, early.edgeNow);
                EXPECT_EQ(late.edgeAtStop, early.edgeAtStop);
                EXPECT_TRUE(late == early);
            }
    }
}

}  // namespace
}  // namespace drimo
