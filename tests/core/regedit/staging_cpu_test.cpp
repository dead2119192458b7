/*
 * Tests the CPU staging path. Reg_TakeCpu copies the machine's registers and buses into
 * staging.Cpu. Reg_CompareCpu returns the number of changes found and clears UnitChangeFlags.
 * Reg_ApplyCpu writes the staged values back into the machine, rounds time_ON to whole TimeStep
 * clocks, and updates StartValues only at time 0. Every test takes before it edits, because
 * compare and apply work against what take recorded.
 */
#include <gtest/gtest.h>

#include "core/regedit/staging.h"

namespace drimo {
namespace {

struct StagingFixture : ::testing::Test {
    Machine m;
    Parameters p;
    StagingSets staging;
    // The time passed here decides whether apply also writes the start values.
    StateSet At(int64_t time) { return StateSet{m, p, time, staging}; }
    void SetUp() override {
        // A step of 10 makes the rounding of time_ON to whole clocks visible.
        p.WorkingParameters.TimeStep = 10;
        p.WorkingParameters.time_ON = 0;
    }
};

TEST_F(StagingFixture, CompareAfterTakeFindsNothing) {
    m.cpu.GPR[3] = 0x1234;
    m.bus.ABUS = 0xBEEF;
    StateSet s = At(0);
    Reg_TakeCpu(s);
    // Junk flags are planted so the test can see that compare clears them.
    staging.UnitChangeFlags = "0101";
    EXPECT_EQ(Reg_CompareCpu(s), 0);
    EXPECT_EQ(staging.UnitChangeFlags, "");
    EXPECT_EQ(staging.Cpu.R[3], 0x1234);
    EXPECT_EQ(staging.Cpu.ABUS, 0xBEEF);
    EXPECT_EQ(staging.Cpu.IMR, (std::array<int16_t, 4>{1, 1, 1, 1}));
}

TEST_F(StagingFixture, EveryFieldCountsInTheCompare) {
    struct Case {
        const char* name;
        void (*change)(CpuStagingRegisters&, Parameters&);
    };
    // Each case changes one staged field, or the edited time_ON, right after a take; compare must
    // then report 1. IMR[3] is bit 0, since the staged IMR holds bit 3 first.
    const Case cases[] = {
        {"R15", [](CpuStagingRegisters& c, Parameters&) { c.R[15] ^= 1; }},
        {"ABUS", [](CpuStagingRegisters& c, Parameters&) { c.ABUS ^= 1; }},
        {"DBUS", [](CpuStagingRegisters& c, Parameters&) { c.DBUS ^= 1; }},
        {"IBUS", [](CpuStagingRegisters& c, Parameters&) { c.IBUS ^= 1; }},
        {"ALUSHIFT", [](CpuStagingRegisters& c, Parameters&) { c.ALUSHIFT ^= 1; }},
        {"IMR bit 0", [](CpuStagingRegisters& c, Parameters&) { c.IMR[3] = 0; }},
        {"time_ON", [](CpuStagingRegisters&, Parameters& p) { p.EditedParameters.time_ON = 30; }},
    };
    for (const Case& c : cases) {
        StateSet s = At(0);
        Reg_TakeCpu(s);
        c.change(staging.Cpu, p);
        EXPECT_EQ(Reg_CompareCpu(s), 1) << c.name;
    }
}

// At time 0, apply writes the staged ABUS to the bus but leaves its start value at 0x0007. Other
// start values, such as PC, are taken from the machine.
TEST_F(StagingFixture, OnlyABusDiffersAndGetsNoStartValue) {
    StateSet s = At(0);
    Reg_TakeCpu(s);
    staging.Cpu.ABUS = 0x4321;
    p.StartValues.Cpu.ABUS = 0x0007;
    Reg_ApplyCpu(s);
    EXPECT_EQ(m.bus.ABUS, 0x4321);
    EXPECT_EQ(p.StartValues.Cpu.ABUS, 0x0007);
    EXPECT_EQ(p.StartValues.Cpu.PC, m.cpu.PC);
}

TEST_F(StagingFixture, TimeOnRoundsToWholeClocks) {
    StateSet s = At(0);
    Reg_TakeCpu(s);
    p.EditedParameters.time_ON = 125;
    Reg_ApplyCpu(s);
    // 125 with a step of 10 becomes 120 in the edited, working and start values alike. The staged
    // state then matches again, so compare finds nothing.
    EXPECT_EQ(p.EditedParameters.time_ON, 120);
    EXPECT_EQ(p.WorkingParameters.time_ON, 120);
    EXPECT_EQ(p.StartValues.time_ON, 120);
    EXPECT_EQ(Reg_CompareCpu(s), 0);
}

TEST_F(StagingFixture, StepOfZeroLeavesTimeOnAlone) {
    // With a step of 0, time_ON is applied exactly as edited.
    p.WorkingParameters.TimeStep = 0;
    StateSet s = At(0);
    Reg_TakeCpu(s);
    p.EditedParameters.time_ON = 125;
    Reg_ApplyCpu(s);
    EXPECT_EQ(p.WorkingParameters.time_ON, 125);
}

TEST_F(StagingFixture, StartValuesFollowOnlyAtTimeZero) {
    {
        // At time 40, apply changes the machine but must leave StartValues equal to the copy taken
        // before.
        StateSet s = At(40);
        Reg_TakeCpu(s);
        staging.Cpu.R[1] = 0x0042;
        staging.Cpu.IMR = {0, 1, 1, 0};  // bit 3 first
        const StartValueStore before = p.StartValues;
        Reg_ApplyCpu(s);
        EXPECT_EQ(m.cpu.GPR[1], 0x0042);
        EXPECT_EQ(m.cpu.IMR, (std::array<uint8_t, 4>{0, 1, 1, 0}));
        EXPECT_EQ(p.StartValues, before);
    }
    {
        StateSet s = At(0);
        Reg_TakeCpu(s);
        staging.Cpu.PC = 0x0200;
        staging.Cpu.IMR = {1, 0, 0, 0};  // only bit 3
        Reg_ApplyCpu(s);
        EXPECT_EQ(p.StartValues.Cpu.PC, 0x0200);
        EXPECT_EQ(p.StartValues.Cpu.GPR[1], 0x0042);
        // The start values pick up the whole CPU, including GPR[1], which was set at time 40. The
        // start IMR is stored in reverse order, so staged {1,0,0,0} (bit 3 first) becomes
        // {0,0,0,1}.
        EXPECT_EQ(p.StartValues.Cpu.IMR, (std::array<int16_t, 4>{0, 0, 0, 1}));
    }
}

}  // namespace
}  // namespace drimo
