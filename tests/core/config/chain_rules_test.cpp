/*
 * Tests the clickable daisy-chain picture of the configuration dialog: how a click on picture k
 * changes a group's unit count, and which pictures show a cross or a crosshair. It also tests how
 * the fault unit and the control-unit kind change. ChainCountAfterClick, ChainCrossShown and
 * ChainCrosshair take only a count and a picture number. The Cfg_ calls change EditedParameters;
 * Cfg_CheckUnitChanges reports whether the unit items differ from the working set, and
 * Cfg_RestoreUnits takes them back.
 */
#include <gtest/gtest.h>

#include "core/config/config_host.h"
#include "core/config/dialog_rules.h"
#include "fake_config_host.h"

namespace drimo {
namespace {

struct ChainFixture : ::testing::Test {
    Parameters params;
    testing::FakeConfigHost host;
    ChainFixture() {
        Cfg_SetDefaults(params, host);
        params.Cfg_TakeClocksToEdit();
        params.Cfg_TakeTimesToEdit();
    }
};

TEST(ChainClick, UnitsComeAndGoOnlyAtTheEndOfTheChain) {
    struct Case {
        int16_t count;
        int k;
        int16_t expected;
    };
    // Only picture n, which removes the last unit, and picture n+1, which adds the next one,
    // change a count of n. Count 2 clicked on 2 gives 1 and on 3 gives 3, while count 4 clicked on
    // 1 stays 4.
    const Case cases[] = {
        {1, 1, 0}, {1, 2, 2}, {1, 3, 1}, {1, 4, 1}, {0, 1, 1}, {0, 2, 0},
        {4, 4, 3}, {3, 4, 4}, {4, 1, 4}, {2, 2, 1}, {2, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChainCountAfterClick(c.count, c.k), c.expected)
            << "count " << c.count << " picture " << c.k;
    }
}

TEST_F(ChainFixture, DefaultPictureShowsCrossesAndPointers) {
    struct Row {
        IoGroup group;
        std::array<bool, 4> crosses;
        std::array<bool, 4> crosshair;
    };
    // The default counts are KP1 1, KP2 0 and DMA 1. A cross marks each picture beyond the count,
    // and a crosshair marks pictures n and n+1, the ones a click changes.
    const Row rows[] = {
        {IoGroup::KP1, {false, true, true, true}, {true, true, false, false}},
        {IoGroup::KP2, {true, true, true, true}, {true, false, false, false}},
        {IoGroup::DMA, {false, true, true, true}, {true, true, false, false}},
    };
    for (const Row& r : rows) {
        const int16_t n = params.EditedParameters.UnitCount[r.group];
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(ChainCrossShown(n, k), r.crosses[k - 1])
                << static_cast<int>(r.group) << " " << k;
            EXPECT_EQ(ChainCrosshair(n, k), r.crosshair[k - 1])
                << static_cast<int>(r.group) << " " << k;
        }
    }
    EXPECT_TRUE(FaultCrossShown(params.EditedParameters.FaultUnitOn));
    // With four units only picture 4 changes the count, since no fifth picture exists.
    EXPECT_TRUE(ChainCrosshair(4, 4));
    EXPECT_FALSE(ChainCrosshair(4, 3));
}

TEST_F(ChainFixture, RemovingKp11EnablesRestore) {
    Cfg_ChainClick(params, IoGroup::KP1, 1);
    EXPECT_EQ(params.EditedParameters.UnitCount[IoGroup::KP1], 0);
    // With no units left every KP1 picture is crossed, the first one included.
    EXPECT_TRUE(ChainCrossShown(0, 1));
    EXPECT_TRUE(Cfg_CheckUnitChanges(params));
}

TEST_F(ChainFixture, ClickOnKp23WithOneUnitChangesNothing) {
    params.EditedParameters.UnitCount[IoGroup::KP2] = 1;
    // Picture 3 is neither the last unit nor the next one, so the count stays 1.
    Cfg_ChainClick(params, IoGroup::KP2, 3);
    EXPECT_EQ(params.EditedParameters.UnitCount[IoGroup::KP2], 1);
}

TEST_F(ChainFixture, FaultUnitTwiceReturnsToStart) {
    // Each click flips FaultUnitOn. The second click brings back the working value, and the unit
    // items match the working set again.
    Cfg_FaultUnitClick(params);
    EXPECT_EQ(params.EditedParameters.FaultUnitOn, 1);
    EXPECT_FALSE(FaultCrossShown(1));
    EXPECT_TRUE(Cfg_CheckUnitChanges(params));
    Cfg_FaultUnitClick(params);
    EXPECT_EQ(params.EditedParameters.FaultUnitOn, 0);
    EXPECT_FALSE(Cfg_CheckUnitChanges(params));
}

TEST_F(ChainFixture, KindBackToTheWorkingKindLeavesRestoreDisabled) {
    // Kind 2 differs from the working kind 0, and choosing 0 again counts as no change.
    Cfg_ChooseControlUnitKind(params, 2);
    EXPECT_TRUE(Cfg_CheckUnitChanges(params));
    Cfg_ChooseControlUnitKind(params, 0);
    EXPECT_FALSE(Cfg_CheckUnitChanges(params));
    Cfg_ChooseControlUnitKind(params, 9);  // no such kind
    EXPECT_EQ(params.EditedParameters.ControlUnitKind, 0);
}

TEST_F(ChainFixture, RestoreUnitsAfterSeveralClicks) {
    Cfg_ChainClick(params, IoGroup::DMA, 2);
    Cfg_ChainClick(params, IoGroup::KP2, 1);
    Cfg_FaultUnitClick(params);
    Cfg_ChooseControlUnitKind(params, 3);
    params.EditedParameters.ClockPeriod[ClockGroup::CPU] = 80;  // not a unit item
    // Restoring units resets counts, fault unit and kind, but leaves the edited clock period
    // alone.
    Cfg_RestoreUnits(params);
    EXPECT_FALSE(Cfg_CheckUnitChanges(params));
    EXPECT_EQ(params.EditedParameters.UnitCount, params.WorkingParameters.UnitCount);
    EXPECT_EQ(params.EditedParameters.ClockPeriod[ClockGroup::CPU], 80);
}

}  // namespace
}  // namespace drimo
