#include "core/sim/clock_graph.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(g.line5X, 1330);
    EXPECT_EQ(g.line6X, 2050);
    EXPECT_EQ(g.pulseX[0][0], -1);         // pulse 0 not placed while the time reads "0"
    EXPECT_EQ(g.pulseX[1][1], 610 + 720);  // scale 4: one 30-unit period is 720 twips
}

TEST(ClockGraph, DefaultAfterFirstClock) {
    const ParameterSet w = Defaults();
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
}

}  // namespace
}  // namespace drimo
