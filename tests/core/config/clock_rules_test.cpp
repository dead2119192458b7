/*
 * Tests the clock rules of the configuration dialog. It covers how a typed period box is rounded
 * and clamped, which stop boxes may be unticked, and how Cfg_NormaliseClocks brings periods,
 * shifts, time ON and unit addresses into rule. It also covers the CPU clock message in each
 * language and which edited items make Cfg_IsChanged report that a clear is needed. Period boxes
 * hold the period divided by 10, in the group order CPU, MEM, KP1, KP2, DMA. The fixture's boxes
 * show the working periods 60, 30, 30, 30, 30 at step 10.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/config/config_host.h"
#include "core/config/dialog_rules.h"
#include "fake_config_host.h"

namespace drimo {
namespace {

// The dialog just opened over the defaults.
struct ClockFixture : ::testing::Test {
    Parameters params;
    testing::FakeConfigHost host;
    // Box texts start equal to the working periods, so no box differs until a test types into it.
    PeriodBoxes boxes = {"6", "3", "3", "3", "3"};
    ClockFixture() {
        Cfg_SetDefaults(params, host);
        params.Cfg_TakeClocksToEdit();
        params.Cfg_TakeTimesToEdit();
    }
    // Types a text into a box and leaves it; returns what the box shows.
    std::string TypeAndLeave(ClockGroup g, std::string text) {
        boxes[static_cast<std::size_t>(g)] = std::move(text);
        // The change is given every box, because one empty box stops any box from storing. Leaving
        // then rewrites the box text from the stored period.
        Cfg_PeriodBoxChanged(params, g, boxes);
        Cfg_PeriodBoxLeft(params, g, boxes);
        return boxes[static_cast<std::size_t>(g)];
    }
};

TEST_F(ClockFixture, LeavingAPeriodBoxRoundsAndClamps) {
    struct Case {
        int32_t step;
        ClockGroup group;
        const char* typed;
        const char* shown;
        int32_t stored;
    };
    // A typed count is multiplied by 10, rounded down to a multiple of the step and held between 2
    // and 48 steps. At step 20, "7" gives 70, falls to 60 and shows as 6; "1" gives 10, is raised
    // to 40 and shows as 4. A 0 or an empty box takes back the working period.
    const Case cases[] = {
        {10, ClockGroup::MEM, "1", "2", 20},
        {10, ClockGroup::KP1, "50", "48", 480},
        {10, ClockGroup::KP1, "49", "48", 480},
        {10, ClockGroup::DMA, "2", "2", 20},
        {10, ClockGroup::DMA, "48", "48", 480},
        {10, ClockGroup::CPU, "17", "17", 170},
        {10, ClockGroup::CPU, "0", "6", 60},  // back to the working period
        {10, ClockGroup::MEM, "", "3", 30},
        {20, ClockGroup::KP2, "7", "6", 60},
        {20, ClockGroup::KP2, "1", "4", 40},
        // Four digits times 10 once overflowed 16 bits from 3277 up.
        {10, ClockGroup::CPU, "3277", "48", 480},
        {10, ClockGroup::CPU, "9999", "48", 480},
        {10, ClockGroup::CPU, "99999999999999999999999", "48", 480},
        // Pasted text that is not a number counts as an empty box.
        {10, ClockGroup::MEM, "1a", "3", 30},
        {10, ClockGroup::MEM, "-5", "3", 30},
    };
    for (const Case& c : cases) {
        params.WorkingParameters.TimeStep = c.step;
        params.Cfg_TakeClocksToEdit();
        // Boxes go back to the working periods for each case, so only the typed box differs.
        boxes = {"6", "3", "3", "3", "3"};
        const std::string shown = TypeAndLeave(c.group, c.typed);
        EXPECT_EQ(shown, c.shown) << "step " << c.step << " typed \"" << c.typed << "\"";
        EXPECT_EQ(params.EditedParameters.ClockPeriod[c.group], c.stored)
            << "step " << c.step << " typed \"" << c.typed << "\"";
    }
}

TEST_F(ClockFixture, EmptyBoxStoresNothingAndEnablesRestore) {
    boxes[0] = "";
    EXPECT_TRUE(Cfg_PeriodBoxChanged(params, ClockGroup::CPU, boxes));
    // The empty box stores nothing, so CPU keeps 60.
    EXPECT_EQ(params.EditedParameters.ClockPeriod[ClockGroup::CPU], 60);
    // While one box is empty, typing into another stores nothing either.
    boxes[1] = "5";
    EXPECT_TRUE(Cfg_PeriodBoxChanged(params, ClockGroup::MEM, boxes));
    EXPECT_EQ(params.EditedParameters.ClockPeriod[ClockGroup::MEM], 30);
    // Leaving the empty box shows the working period and the frame equals the working set.
    EXPECT_FALSE(Cfg_PeriodBoxLeft(params, ClockGroup::CPU, boxes));
    EXPECT_EQ(boxes[0], "6");
}

TEST_F(ClockFixture, ChangeStoresThePeriodButNotTheShift) {
    boxes[2] = "4";
    EXPECT_TRUE(Cfg_PeriodBoxChanged(params, ClockGroup::KP1, boxes));
    EXPECT_EQ(params.EditedParameters.ClockPeriod[ClockGroup::KP1], 40);
    // Only the period changes; the shift stays at its working 30.
    EXPECT_EQ(params.EditedParameters.ClockShift[ClockGroup::KP1], 30);
}

TEST_F(ClockFixture, RestoreReturnsStopsPeriodsAndShifts) {
    TypeAndLeave(ClockGroup::CPU, "12");
    // A period and a stop both differ, and restore must bring back each of them.
    params.EditedParameters.ClockStop[ClockGroup::MEM] = 0;
    EXPECT_TRUE(Cfg_CheckClockChanges(params));
    Cfg_RestoreClocks(params);
    EXPECT_FALSE(Cfg_CheckClockChanges(params));
    EXPECT_EQ(params.EditedParameters, params.WorkingParameters);
}

TEST(StopBoxes, TheLastTickedStopOfThePresentGroupsCannotBeUnticked) {
    using Stops = std::array<int32_t, kClockGroupCount>;
    using Counts = std::array<int16_t, kIoGroupCount>;  // KP1, KP2, DMA
    using States = std::array<std::optional<bool>, kClockGroupCount>;
    const auto n = std::nullopt;
    struct Case {
        const char* name;
        Counts counts;
        Stops stops;
        States expected;
    };
    // Group order is CPU, MEM, KP1, KP2, DMA, and nullopt marks a group without units. False marks
    // the only ticked stop among the present groups, which must stay ticked; true marks a box that
    // may change.
    const Case cases[] = {
        {"all ticked, defaults", {1, 0, 1}, {1, 1, 1, 1, 1}, {true, true, true, n, true}},
        {"only MEM ticked", {1, 0, 1}, {0, 1, 0, 0, 0}, {true, false, true, n, true}},
        {"MEM and CPU ticked", {1, 0, 1}, {1, 1, 0, 0, 0}, {true, true, true, n, true}},
        {"only DMA ticked", {4, 4, 4}, {0, 0, 0, 0, 1}, {true, true, true, true, false}},
        // An absent group's tick does not count, so the last present stop stays enabled.
        {"KP2 absent but ticked", {1, 0, 1}, {1, 0, 0, 1, 0}, {false, true, true, n, true}},
    };
    for (const Case& c : cases) {
        ParameterSet e;
        e.UnitCount.values = c.counts;
        e.ClockStop.values = c.stops;
        EXPECT_EQ(Cfg_StopBoxStates(e), c.expected) << c.name;
    }
}

TEST_F(ClockFixture, NormaliseBringsPeriodsIntoRule) {
    using Periods = std::array<int32_t, kClockGroupCount>;  // CPU, MEM, KP1, KP2, DMA
    struct Case {
        const char* name;
        int32_t step;
        Periods periods, expected;
        bool message;
    };
    // Each period is rounded down to a multiple of the step and held between 2 and 48 steps. If
    // CPU then exceeds twice DMA, CPU is lowered to that and the call returns true for the
    // message. For example, 9990 falls to 480, which exceeds 2*20, so CPU becomes 40. At step 20,
    // 30 rounds to 20 and is raised to 40. In every case the shifts come out equal to the periods.
    const Case cases[] = {
        {"rounded down", 10, {65, 39, 30, 30, 30}, {60, 30, 30, 30, 30}, false},
        {"below two clocks", 10, {20, 10, 0, -40, 30}, {20, 20, 20, 20, 30}, false},
        {"above 48 clocks", 10, {60, 990, 481, 70000, 480}, {60, 480, 480, 480, 480}, false},
        {"CPU 8 with DMA 3", 10, {80, 30, 30, 30, 30}, {60, 30, 30, 30, 30}, true},
        {"CPU 8 with DMA 4", 10, {80, 30, 30, 30, 40}, {80, 30, 30, 30, 40}, false},
        {"CPU clamped then lowered", 10, {9990, 30, 30, 30, 20}, {40, 30, 30, 30, 20}, true},
        {"step 20", 20, {70, 30, 20, 1000, 40}, {60, 40, 40, 960, 40}, false},
        // A step below 1 only comes from a damaged file; it must not divide by zero.
        {"step 0", 0, {7, 30, 30, 30, 30}, {7, 30, 30, 30, 30}, false},
    };
    for (const Case& c : cases) {
        params.WorkingParameters.TimeStep = c.step;
        params.EditedParameters.ClockPeriod.values = c.periods;
        const bool message = Cfg_NormaliseClocks(params);
        EXPECT_EQ(params.EditedParameters.ClockPeriod.values, c.expected) << c.name;
        EXPECT_EQ(params.EditedParameters.ClockShift.values, c.expected) << c.name << " shifts";
        EXPECT_EQ(message, c.message) << c.name;
    }
}

TEST_F(ClockFixture, NormaliseRoundsTimeOnAndMakesAddressesUnique) {
    params.EditedParameters.time_ON = 375;
    params.EditedParameters.UnitAddress[3] = 4;   // KP1.3 takes KP1.1's address
    params.EditedParameters.UnitAddress[10] = 0;  // DMA1.2 takes DMA1.1's address
    Cfg_NormaliseClocks(params);
    // 375 is rounded down to 370, a whole system clock at step 10.
    EXPECT_EQ(params.EditedParameters.time_ON, 370);
    // Units are checked from 1 up, so the lower-numbered unit of each pair gives way to the
    // smallest free address: 1 (freed by DMA1.2), then 6 (freed by KP1.3).
    EXPECT_EQ(params.EditedParameters.UnitAddress[1], 1);
    EXPECT_EQ(params.EditedParameters.UnitAddress[3], 4);
    EXPECT_EQ(params.EditedParameters.UnitAddress[9], 6);
    EXPECT_EQ(params.EditedParameters.UnitAddress[10], 0);
    std::set<int32_t> distinct(params.EditedParameters.UnitAddress.values.begin(),
                               params.EditedParameters.UnitAddress.values.end());
    // All 12 units end up with different addresses.
    EXPECT_EQ(distinct.size(), 12u);
}

TEST(CpuClockMessage, ReadsInEachLanguage) {
    struct Case {
        const char* language;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"E", "Complete Initialization", "CLKcpu > 2 * CLKdma !\r\nCLKcpu becomes 2*CLKdma !"},
        {"S_CE", "Kompletna inicijalizacija", "CLKcpu > 2 * CLKdma !\r\nCLKcpu postaje 2*CLKdma !"},
        {"S", "Kompletna inicijalizacija", "CLKcpu > 2 * CLKdma !\r\nCLKcpu postaje 2*CLKdma !"},
    };
    for (const Case& c : cases) {
        const InfoMessage m = CpuClockMessage(c.language);
        EXPECT_EQ(m.title, c.title) << c.language;
        EXPECT_EQ(m.text, c.text) << c.language;
    }
}

TEST_F(ClockFixture, IsChangedOnlyForItemsThatNeedAClear) {
    struct Case {
        const char* name;
        void (*change)(ParameterSet&);
        int16_t expected;
    };
    const Case cases[] = {
        {"nothing", [](ParameterSet&) {}, 0},
        {"KP1 count", [](ParameterSet& e) { e.UnitCount[IoGroup::KP1] = 2; }, 1},
        {"KP2 count", [](ParameterSet& e) { e.UnitCount[IoGroup::KP2] = 1; }, 1},
        {"DMA count", [](ParameterSet& e) { e.UnitCount[IoGroup::DMA] = 0; }, 1},
        {"fault unit", [](ParameterSet& e) { e.FaultUnitOn = 1; }, 1},
        {"control-unit kind", [](ParameterSet& e) { e.ControlUnitKind = 3; }, 1},
        {"a period", [](ParameterSet& e) { e.ClockPeriod[ClockGroup::KP2] = 40; }, 1},
        {"a shift", [](ParameterSet& e) { e.ClockShift[ClockGroup::MEM] = 40; }, 1},
        {"system clock step", [](ParameterSet& e) { e.TimeStep = 20; }, 1},
        {"layout flag", [](ParameterSet& e) { e.SystemLayoutFlag = 0; }, 1},
        {"an address", [](ParameterSet& e) { e.UnitAddress[12] = 40; }, 1},
        {"a stop", [](ParameterSet& e) { e.ClockStop[ClockGroup::CPU] = 0; }, 0},
        {"time ON", [](ParameterSet& e) { e.time_ON = 100; }, 0},
        {"memory access", [](ParameterSet& e) { e.MemAccessTime = 9; }, 0},
        {"an access time", [](ParameterSet& e) { e.DeviceAccessTime[4] = 9; }, 0},
        {"a pulse", [](ParameterSet& e) { e.IntrPulse[11] = 9; }, 0},
    };
    for (const Case& c : cases) {
        // Each case starts again from the working clocks and times, so one change cannot leak into
        // the next.
        params.Cfg_TakeClocksToEdit();
        params.Cfg_TakeTimesToEdit();
        c.change(params.EditedParameters);
        EXPECT_EQ(Cfg_IsChanged(params), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace drimo
