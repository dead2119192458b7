/*
 * Runs the default program on a DefaultRig to its halt and checks the stored result, then checks
 * what the rig leaves before any clock pass: memory equal to its initial image, a filled display
 * snapshot at time 0 and an empty stop list.
 */
#include <gtest/gtest.h>

#include "core/model/notation.h"
#include "sim_fixture.h"

namespace drimo {
namespace {

TEST(DefaultProgram, RunsToHaltAndStoresOne) {
    testing::DefaultRig rig;
    EXPECT_EQ(rig.sim.SimulationAdvanced, 0);
    EXPECT_EQ(rig.sim.FirstPass, 0);
    EXPECT_EQ(rig.sim.TimeText, "0");
    // RunToHalt returns how many runs it made, which the failure message reports together with the
    // control unit's step T.
    const int runs = rig.RunToHalt();
    ASSERT_EQ(rig.m->cpu.HaltFlag, 1) << "after " << runs << " runs, T = " << rig.m->cuo.T;
    EXPECT_EQ(rig.m->memory.MemoryRows.WordText(0x0151), "0001");
    EXPECT_EQ(rig.m->cpu.GPR[1], 0x0001);
    EXPECT_EQ(rig.m->cpu.GPR[2], 0x0002);
    EXPECT_EQ(rig.sim.display.MnemonicView, "HALT");
}

TEST(DefaultProgram, DefaultImageLeavesAFilledSnapshotAndNothingSimulated) {
    testing::DefaultRig rig;
    const Simulator& sim = rig.sim;
    EXPECT_EQ(sim.display.DisplayValid, 1);
    EXPECT_EQ(rig.m->memory.MemoryRows.WordText(0x0150), "FFFD");
    EXPECT_EQ(rig.m->memory.MemoryRows.WordText(0x0109), "0000");
    EXPECT_EQ(rig.m->memory.InitialMemoryImage, rig.m->memory.MemoryRows);
    EXPECT_EQ(sim.sys_time, 0);
    EXPECT_EQ(sim.display.SignalTable[78], "0100");
    EXPECT_EQ(sim.display.SignalTable[99], "F");
    EXPECT_EQ(sim.display.SignalTable[152], "0");
    EXPECT_EQ(sim.display.SignalTable[190], "00000000");
    EXPECT_EQ(sim.display.SignalTable[57], "1");  // step 00: MARin
    EXPECT_EQ(sim.views.StepValueT, 0);           // PCout is 1 at step 00
    EXPECT_EQ(sim.ClockStopList, "-");
}

}  // namespace
}  // namespace drimo
