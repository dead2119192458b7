/*
 * Tests for how register staging for I/O units is taken from the machine, compared with it and
 * applied. The fixture builds a StateSet for a chosen time over one Machine, Parameters and
 * StagingSets. TakeAll copies every unit into staging, so each test starts from staging equal to
 * the live state. Compare calls return 1 when something differs and set UnitChangeFlags, a
 * four-character string whose last character stands for the first unit of the group. Apply calls
 * are checked for what they write to the live machine and, at time zero only, to the start values.
 */
#include <gtest/gtest.h>

#include "core/regedit/staging.h"

namespace drimo {
namespace {

struct IoStaging : ::testing::Test {
    Machine m;
    Parameters p;
    StagingSets staging;
    // The time decides whether an apply also writes start values: the tests use 0 for yes and 40
    // for no.
    StateSet At(int64_t time) { return StateSet{m, p, time, staging}; }
    void TakeAll(StateSet& s) {
        // Units 9 to 12 go through the DMA calls and units 1 to 8 through the KP calls, so
        // together both loops cover every unit the compare calls read.
        for (int u = 9; u <= 12; ++u) Reg_TakeDma(s, u);
        for (int u = 1; u <= 8; ++u) Reg_TakeKp(s, u);
    }
};

TEST_F(IoStaging, CompareAfterTakeFindsNothing) {
    StateSet s = At(0);
    TakeAll(s);
    EXPECT_EQ(Reg_CompareDma(s), 0);
    EXPECT_EQ(staging.UnitChangeFlags, "0000");
    EXPECT_EQ(Reg_CompareKp(s, 1), 0);
    EXPECT_EQ(staging.UnitChangeFlags, "0000");
}

TEST_F(IoStaging, ChangeFlagsNameTheLastUnitFirst) {
    StateSet s = At(0);
    TakeAll(s);
    // Unit 9 is the first of the DMA units 9 to 12, so its flag is the last character, giving
    // "0001".
    staging.Device[9].Registers[5] ^= 1;  // DMA1.1's device register 5
    EXPECT_EQ(Reg_CompareDma(s), 1);
    EXPECT_EQ(staging.UnitChangeFlags, "0001");

    staging.Kp[6].SR ^= 1;  // KP2.2
    EXPECT_EQ(Reg_CompareKp(s, 2), 1);
    EXPECT_EQ(staging.UnitChangeFlags, "0010");
    // Index 6 lies in the second group of four, units 5 to 8. Group values 0, 3 and -1 all compare
    // that group and still see the change, while 1 compares units 1 to 4, which are unchanged.
    for (int group : {0, 3, -1}) {
        EXPECT_EQ(Reg_CompareKp(s, group), 1) << group;  // any other value is KP2.x
    }
    EXPECT_EQ(Reg_CompareKp(s, 1), 0);
    EXPECT_EQ(staging.UnitChangeFlags, "0000");

    TakeAll(s);
    // Unit 12 is the fourth DMA unit, so its flag is the first character, giving "1000".
    staging.Device[12].Valid[15] = 1;  // DMA1.4's last valid bit
    EXPECT_EQ(Reg_CompareDma(s), 1);
    EXPECT_EQ(staging.UnitChangeFlags, "1000");
}

TEST_F(IoStaging, ApplyOneRecordToAnotherUnit) {
    StateSet s = At(0);
    TakeAll(s);
    staging.Dma[12].CR = 0x00C5;
    staging.Device[12].Registers[3] = 0x1234;
    staging.Device[12].Valid[3] = 1;
    const auto dma4Live = m.io.dma[12].st;
    const auto dma4Start = p.StartValues.Dma[3];
    // Copies unit 12's staged record onto unit 10. Start values count from zero, so unit 10 is
    // Dma[1] (10 - 9) and Devices[9] (10 - 1). Unit 12's own live state and its Dma[3] start value
    // stay as they were.
    Reg_ApplyDma(s, 10, 12);
    EXPECT_EQ(m.io.dma[10].st.DmaCR, 0x00C5);
    EXPECT_EQ(m.io.dev[10].st.DeviceRegisters[3], 0x1234);
    EXPECT_EQ(p.StartValues.Dma[1].DmaCR, 0x00C5);
    EXPECT_EQ(p.StartValues.Devices[9].DeviceRegisters[3], 0x1234);
    EXPECT_EQ(p.StartValues.Devices[9].DeviceValid[3], 1);
    EXPECT_EQ(m.io.dma[12].st, dma4Live);
    EXPECT_EQ(p.StartValues.Dma[3], dma4Start);
}

TEST_F(IoStaging, StartValuesStayAfterTimeZero) {
    StateSet s = At(40);
    TakeAll(s);
    staging.Kp[2].IER = 0x0040;
    const StartValueStore before = p.StartValues;
    Reg_ApplyKp(s, 2, 2);
    EXPECT_EQ(m.io.kp[2].st.KpIER, 0x0040);
    // At time 40 the live register changes, but every start value stays as it was.
    EXPECT_EQ(p.StartValues, before);
}

}  // namespace
}  // namespace drimo
