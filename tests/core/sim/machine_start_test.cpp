#include "core/sim/machine_start.h"

#include <gtest/gtest.h>

#include "tests/core/sim/sim_fixture.h"

namespace drimo {
namespace {

using testing::DefaultRig;

// The default program part-way, and in the middle of an instruction, so that every unit holds
// values other than its start values.
void RunClocks(DefaultRig& rig, int runs) {
    for (int k = 0; k < runs && rig.m->cpu.HaltFlag == 0; ++k) rig.sim.Sim_Step(*rig.m);
}

StartValueStore Taken(const DefaultRig& rig, RunMode mode) {
    StartValueStore out = rig.params.StartValues;
    TakeMachineIntoStart(*rig.m, rig.sim, mode, out);
    return out;
}

// Taking the machine into start values and restoring it loses nothing: the restored machine is
// taken alike, and it goes on exactly as the machine it was taken from.
TEST(MachineStart, TakeAndRestoreRoundTrip) {
    for (int runs : {0, 1, 7, 23}) {
        DefaultRig a;
        RunClocks(a, runs);
        const StartValueStore taken = Taken(a, RunMode::InsPlus);

        DefaultRig b;
        b.m->memory = a.m->memory;
        RunMode mode = RunMode::None;
        RestoreMachineFromStart(taken, *b.m, b.sim, mode);
        EXPECT_EQ(mode, RunMode::InsPlus);
        EXPECT_EQ(b.sim.sys_time, a.sim.sys_time) << runs;
        EXPECT_EQ(b.sim.TickFlags, a.sim.TickFlags) << runs;
        EXPECT_EQ(Taken(b, mode), taken) << "after " << runs << " runs";
        // As after Clear and after opening a context file, an update pass brings the
        // combinational values back; the original makes the same pass.
        a.sim.Sim_ClockLoop(*a.m, ClockMode::Azuriranje);
        b.sim.Sim_ClockLoop(*b.m, ClockMode::Azuriranje);
        EXPECT_EQ(Taken(b, mode), Taken(a, mode)) << "after " << runs << " runs, update pass";

        // Both go on alike, clock by clock.
        for (int k = 0; k < 40; ++k) {
            a.sim.Sim_Step(*a.m);
            b.sim.Sim_Step(*b.m);
            const StartValueStore ta = Taken(a, mode), tb = Taken(b, mode);
            const std::string at = "after " + std::to_string(runs) + " + " + std::to_string(k);
            ASSERT_EQ(tb.Cpu, ta.Cpu) << at;
            ASSERT_EQ(tb.ControlUnit, ta.ControlUnit) << at;
            ASSERT_EQ(tb.MemModule, ta.MemModule) << at;
            ASSERT_EQ(tb.BusRun, ta.BusRun) << at;
            ASSERT_EQ(tb.Devices, ta.Devices) << at;
            ASSERT_EQ(tb.DaisyChainIn, ta.DaisyChainIn) << at;
            ASSERT_EQ(tb.Kp, ta.Kp) << at;
            ASSERT_EQ(tb.Dma, ta.Dma) << at;
            ASSERT_EQ(tb, ta) << at;
            ASSERT_EQ(b.m->memory.MemoryRows, a.m->memory.MemoryRows);
        }
    }
}

// Restoring the defaults' start values gives a machine that is taken back into those values.
TEST(MachineStart, DefaultStartValuesComeBackUnchanged) {
    DefaultRig rig;
    RunClocks(rig, 15);
    RunMode mode = RunMode::ClkPlus;
    RestoreMachineFromStart(rig.params.StartValues, *rig.m, rig.sim, mode);
    EXPECT_EQ(mode, RunMode::None);
    EXPECT_EQ(rig.m->cpu.PC, 0x0100);
    EXPECT_EQ(rig.m->cpu.PSW, 0xA000);
    const StartValueStore back = Taken(rig, mode);
    EXPECT_EQ(back.Cpu, rig.params.StartValues.Cpu);
    EXPECT_EQ(back.MemModule, rig.params.StartValues.MemModule);
    EXPECT_EQ(back.BusRun, rig.params.StartValues.BusRun);
    EXPECT_EQ(back.Devices, rig.params.StartValues.Devices);
    EXPECT_EQ(back.Kp, rig.params.StartValues.Kp);
    EXPECT_EQ(back.Dma, rig.params.StartValues.Dma);
    EXPECT_EQ(back.DaisyChainIn, rig.params.StartValues.DaisyChainIn);
}

}  // namespace
}  // namespace drimo
