/*
 * Checks how Parameters moves values between its edited set, its working set and its start values.
 * Taking copies working items into the edited set in two halves, clocks and times.
 * Cfg_ApplyToStartValues carries only the clock and unit items to the start values.
 * Cfg_ApplyToWorking and Cfg_CommitStartValues carry the stop and time items to the working set
 * and to the start values respectively. A table test pins how the stop flags follow the unit
 * counts, and the last tests show how Cfg_ClearSimulation brings committed start values into the
 * working set.
 */
#include <gtest/gtest.h>

#include "core/config/config_host.h"
#include "fake_config_host.h"

namespace drimo {
namespace {

// Every test begins from defaults with both halves already taken, so the edited set starts equal
// to the working set.
struct CopiesFixture : ::testing::Test {
    Parameters params;
    testing::FakeConfigHost host;
    CopiesFixture() {
        Cfg_SetDefaults(params, host);
        params.Cfg_TakeClocksToEdit();
        params.Cfg_TakeTimesToEdit();
    }
};

// Changes items from both halves, a clock shift among them, then takes both; the edited set must
// then equal the working set in full.
TEST_F(CopiesFixture, TakingCopiesEveryItemIntoTheEditedSet) {
    ParameterSet& w = params.WorkingParameters;
    w.ClockShift[ClockGroup::MEM] = 70;  // shifts travel with the clock items
    w.UnitAddress[12] = 33;
    w.IntrPulse[9] = 8;
    w.time_ON = 50;
    params.Cfg_TakeClocksToEdit();
    params.Cfg_TakeTimesToEdit();
    EXPECT_EQ(params.EditedParameters, params.WorkingParameters);
}

// Taking times carries the CPU stop (0) but leaves the edited CPU period at its default of 60;
// only taking clocks brings the new 80 across.
TEST_F(CopiesFixture, EachTakeCopiesOnlyItsHalf) {
    ParameterSet& w = params.WorkingParameters;
    w.ClockPeriod[ClockGroup::CPU] = 80;
    w.ClockStop[ClockGroup::CPU] = 0;
    params.Cfg_TakeTimesToEdit();
    EXPECT_EQ(params.EditedParameters.ClockPeriod[ClockGroup::CPU], 60);
    EXPECT_EQ(params.EditedParameters.ClockStop[ClockGroup::CPU], 0);
    params.Cfg_TakeClocksToEdit();
    EXPECT_EQ(params.EditedParameters.ClockPeriod[ClockGroup::CPU], 80);
}

// Start values stay at the default MEM stop of 1 and MemAccessTime of 5, and the working DMA
// period stays 30, so this call touches only the start values and only the clock and unit items.
TEST_F(CopiesFixture, ApplyToStartValuesCarriesTheClockUnitItemsOnly) {
    ParameterSet& e = params.EditedParameters;
    e.ControlUnitKind = 2;
    e.UnitCount[IoGroup::KP2] = 3;
    e.FaultUnitOn = 1;
    e.ClockPeriod[ClockGroup::DMA] = 40;
    e.UnitAddress[6] = 50;
    e.ClockStop[ClockGroup::MEM] = 0;  // stop and time items wait for the commit
    e.MemAccessTime = 7;
    params.Cfg_ApplyToStartValues();
    const StartValueStore& s = params.StartValues;
    EXPECT_EQ(s.ControlUnitKind, 2);
    EXPECT_EQ(s.UnitCount[IoGroup::KP2], 3);
    EXPECT_EQ(s.FaultUnitOn, 1);
    EXPECT_EQ(s.ClockPeriod[ClockGroup::DMA], 40);
    EXPECT_EQ(s.UnitAddress[6], 50);
    EXPECT_EQ(s.ClockStop[ClockGroup::MEM], 1);
    EXPECT_EQ(s.MemAccessTime, 5);
    EXPECT_EQ(params.WorkingParameters.ClockPeriod[ClockGroup::DMA], 30);
}

// Apply copies the MEM stop and device 10's time into the working set, but the CPU period stays at
// 60; commit then copies the same items into the start values, which keep their own stop until
// then.
TEST_F(CopiesFixture, CommitGoesToTheStartValuesAndApplyToTheWorkingSet) {
    params.EditedParameters.ClockStop[ClockGroup::MEM] = 0;
    params.EditedParameters.DeviceAccessTime[10] = 77;
    params.EditedParameters.ClockPeriod[ClockGroup::CPU] = 80;  // not a stop or time item

    params.Cfg_ApplyToWorking();
    EXPECT_EQ(params.WorkingParameters.ClockStop[ClockGroup::MEM], 0);
    EXPECT_EQ(params.WorkingParameters.DeviceAccessTime[10], 77);
    EXPECT_EQ(params.WorkingParameters.ClockPeriod[ClockGroup::CPU], 60);
    EXPECT_EQ(params.StartValues.ClockStop[ClockGroup::MEM], 1);  // start values keep theirs

    params.Cfg_CommitStartValues();
    EXPECT_EQ(params.StartValues.ClockStop[ClockGroup::MEM], 0);
    EXPECT_EQ(params.StartValues.DeviceAccessTime[10], 77);
    EXPECT_EQ(params.StartValues.ClockPeriod[ClockGroup::CPU], 60);
}

// Each row runs twice on a fresh Parameters, once through commit and once through apply, and both
// paths also write the adjusted stops back into the edited set. In every row a group with a unit
// count of 0 ends with stop 0, and a row left with no stop at all ends with the CPU stop set, as
// in "only DMA ticked, DMA count 0".
TEST(ClockStopRule, GroupsWithoutUnitsNeverStopAndOneGroupAlwaysDoes) {
    using Stops = std::array<int32_t, kClockGroupCount>;  // CPU, MEM, KP1, KP2, DMA
    using Counts = std::array<int16_t, kIoGroupCount>;    // KP1, KP2, DMA
    struct Case {
        const char* name;
        Counts counts;
        Stops stops, expected;
    };
    const Case cases[] = {
        {"every stop unticked", {1, 0, 1}, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}},
        {"KP2 without units, stop ticked", {1, 0, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 0, 1}},
        {"only DMA ticked, DMA count 0", {1, 0, 0}, {0, 0, 0, 0, 1}, {1, 0, 0, 0, 0}},
        {"KP1 without units", {0, 4, 4}, {0, 0, 1, 0, 0}, {1, 0, 0, 0, 0}},
        {"present groups keep their stops", {4, 4, 4}, {0, 0, 1, 1, 0}, {0, 0, 1, 1, 0}},
        {"memory alone", {1, 0, 1}, {0, 1, 0, 0, 0}, {0, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (bool commit : {false, true}) {
            Parameters p;
            // The raw arrays are set through .values, in the group orders noted on the two
            // aliases.
            p.EditedParameters.UnitCount.values = c.counts;
            p.EditedParameters.ClockStop.values = c.stops;
            if (commit) {
                p.Cfg_CommitStartValues();
                EXPECT_EQ(p.StartValues.ClockStop.values, c.expected) << c.name << " (commit)";
            } else {
                p.Cfg_ApplyToWorking();
                EXPECT_EQ(p.WorkingParameters.ClockStop.values, c.expected) << c.name << " (apply)";
            }
            EXPECT_EQ(p.EditedParameters.ClockStop.values, c.expected) << c.name << " (edited)";
        }
    }
}

// The first half applies without committing, so Clear restores the start stop of 1; the second
// half commits as well, so the start values themselves hold 0 and Clear keeps it.
TEST_F(CopiesFixture, StopChangeAfterAdvancingKeepsStartStopsUntilClear) {
    // A change of stops alone applies at once; Clear brings the start stops back.
    params.EditedParameters.ClockStop[ClockGroup::KP1] = 0;
    params.Cfg_ApplyToWorking();
    EXPECT_EQ(params.WorkingParameters.ClockStop[ClockGroup::KP1], 0);
    Cfg_ClearSimulation(params, host);
    EXPECT_EQ(params.WorkingParameters.ClockStop[ClockGroup::KP1], 1);

    // Before any clock the dialog also commits, so Clear keeps the change.
    params.Cfg_ApplyToWorking();
    params.Cfg_CommitStartValues();
    Cfg_ClearSimulation(params, host);
    EXPECT_EQ(params.WorkingParameters.ClockStop[ClockGroup::KP1], 0);
}

// The shift of 40 set in the edited set reaches neither the start values nor the working set;
// after commit and Clear the working MEM shift equals the new period, 90.
TEST_F(CopiesFixture, StructuralChangeReachesWorkingSetThroughClearWithShiftsEqualToPeriods) {
    params.EditedParameters.ClockPeriod[ClockGroup::MEM] = 90;
    params.EditedParameters.ClockShift[ClockGroup::MEM] = 40;  // goes nowhere
    params.Cfg_ApplyToStartValues();
    params.Cfg_CommitStartValues();
    Cfg_ClearSimulation(params, host);
    EXPECT_EQ(params.WorkingParameters.ClockPeriod[ClockGroup::MEM], 90);
    EXPECT_EQ(params.WorkingParameters.ClockShift[ClockGroup::MEM], 90);
}

}  // namespace
}  // namespace drimo
