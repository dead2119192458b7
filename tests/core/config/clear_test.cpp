/*
 * Tests Cfg_ClearSimulation, which puts the simulator back to the stored start values. The fixture
 * gives every start item a value unlike the defaults and gives the host a live state far from
 * them. After a clear, these must all match the start copy: the working set, memory rows, CPU,
 * control unit, memory module, bus, devices, KP and DMA units, and display state. Further tests
 * check the order of host calls, that the edited set is left alone, the statistics check mark, and
 * how the module signal list is copied up to its stored count.
 */
#include <gtest/gtest.h>

#include "core/config/config_host.h"
#include "fake_config_host.h"

namespace drimo {
namespace {

using testing::FakeConfigHost;

// Start values unlike the defaults in every item, so a missed copy shows.
StartValueStore DistinctStartValues() {
    StartValueStore s;
    s.ControlUnitKind = 3;
    s.UnitCount[IoGroup::KP1] = 4;
    s.UnitCount[IoGroup::KP2] = 2;
    s.UnitCount[IoGroup::DMA] = 3;
    s.FaultUnitOn = 1;
    // Periods rise in steps of 20 from 120, so no two groups share one. Stops alternate 0 and 1 by
    // group index.
    int v = 100;
    for (ClockGroup g : kClockGroups) {
        s.ClockPeriod[g] = v += 20;
        s.ClockStop[g] = static_cast<int32_t>(g) % 2;
    }
    s.TimeStep = 20;
    s.SystemLayoutFlag = 0;
    s.time_ON = 7770;
    s.MemAccessTime = 9;
    for (int d = 1; d <= kDeviceCount; ++d) {
        s.DeviceAccessTime[d] = 100 + d;
        s.UnitAddress[d] = 40 + d;
        s.IntrPulse[d] = 200 + d;
    }
    s.Cpu.PC = 0x1234;
    s.Cpu.GPR[15] = 0xFFFF;
    s.Cpu.DecoderOutputs[59] = 1;
    s.Cpu.Mnemonic = "ADD";
    s.Cpu.sys_time = 60;
    s.Cpu.IMR = {0, 1, 0, 1};
    s.ControlUnit = {"0101", 17, 3};
    s.MemModule.MemTime = 4;
    s.MemModule.PDR = 0xABCD;
    s.BusRun.BusDriven[9] = 1;
    s.BusRun.TickFlags[4] = 1;
    s.BusRun.RunMode = "Clk+";
    s.Devices[11].DeviceRegisters[15] = 0x4444;
    s.Devices[0].DeviceTime = 12;
    s.DaisyChainIn = {1, 0, 1, 0};
    s.Kp[7].KpSR = 0x8001;
    s.Kp[0].PulseCounter = 3;
    s.Dma[3].DmaAR2 = 0x0F0F;
    s.Dma[0].DmaStepMem = 18;
    DisplayState& d = s.Display;
    d.StatRecordCount = 12;
    d.SidePanelView = "CPU";
    d.ServicesViewShown = 1;
    d.Broj_startnih_ekrana = 2;
    d.SavedSignalModule = 13;
    d.CpuStepText = "text";
    d.MnemonicView = "LD";
    d.DisplayValid = 0;
    d.StopRequest = {1, 0, 1, 0};
    d.StepPanelShown = 1;
    d.CpuSubBlock = 4;
    d.SubBlockTextFlags = {0, 1, 0, 1, 0};
    d.GprPage = 4;
    d.FlogPage = 3;
    d.FshfPage = 2;
    d.FzonePage = 2;
    for (int i = 0; i < kSignalTableSize; ++i) {
        // Only entries that have a start value get one here, so the other entries can be told
        // apart after the clear.
        if (SignalTableEntryHasStart(i)) d.SignalTable[i] = "s" + std::to_string(i);
    }
    d.ModuleFromFile = {1, 1, 0, 0, 1, 1};
    d.ModuleFileNames.fill("x.mem");
    d.ShowChangeHexFormat = 1;
    d.ComboSelectEnabled = 1;
    d.SignalListsLoaded = 1;
    d.SecondScreenModule = 5;
    d.ModuleListInitialised = 1;
    d.Signals = testing::SampleSignalLists();
    return s;
}

struct ClearFixture : ::testing::Test {
    Parameters params;
    FakeConfigHost host;
    ClearFixture() {
        params.StartValues = DistinctStartValues();
        // A live state and working set far from the start values.
        params.WorkingParameters.ClockShift[ClockGroup::KP1] = 999;
        params.WorkingParameters.UnitAddress[5] = 63;
        // The live memory differs from the initial image, whose last word is set too, so a copy on
        // clear shows up.
        host.memory.InitialMemoryImage.SetWord(0xFFFF, 0x5555);
        host.memory.MemoryRows.SetWord(0x0100, 0x1111);
        host.cpu.PC = 0x0F00;
        host.cpu.sys_time = 123450;
        host.busRun.RunMode = "Prg+";
        host.live.CpuStepText = "running";
        host.live.StepPanelShown = 0;
        // Marks every live table entry, so entries without a start value can be seen to keep their
        // live text.
        for (std::string& e : host.live.SignalTable) e = "live";
    }
};

TEST_F(ClearFixture, RestoresEveryStartValue) {
    Cfg_ClearSimulation(params, host);
    const StartValueStore& s = params.StartValues;
    // Only the ConfigItems part is compared. Each clock shift must then come back equal to its
    // start period.
    EXPECT_EQ(static_cast<const ConfigItems&>(params.WorkingParameters),
              static_cast<const ConfigItems&>(s));
    EXPECT_EQ(params.WorkingParameters.ClockShift, s.ClockPeriod);
    EXPECT_EQ(host.memory.MemoryRows, host.memory.InitialMemoryImage);
    // The last word checks that the copy runs to the end of memory.
    EXPECT_EQ(host.memory.MemoryRows.Word(0xFFFF), 0x5555);
    EXPECT_EQ(host.cpu, s.Cpu);
    EXPECT_EQ(host.controlUnit, s.ControlUnit);
    EXPECT_EQ(host.memModule, s.MemModule);
    EXPECT_EQ(host.busRun, s.BusRun);
    EXPECT_EQ(host.devices, s.Devices);
    EXPECT_EQ(host.daisyChainIn, s.DaisyChainIn);
    EXPECT_EQ(host.kp, s.Kp);
    EXPECT_EQ(host.dma, s.Dma);

    // The display state equals its start copy apart from the snapshot entries without one.
    DisplayState expected = s.Display;
    for (int i = 0; i < kSignalTableSize; ++i) {
        if (!SignalTableEntryHasStart(i)) expected.SignalTable[i] = "live";
    }
    EXPECT_EQ(host.live, expected);
    EXPECT_EQ(host.live.StepPanelShown, 1);
}

TEST_F(ClearFixture, CallsTheRestOfTheSimulatorInOrder) {
    Cfg_ClearSimulation(params, host);
    // The graph time label is reset to 0 first, then the clock table is rebuilt, then the machine
    // is restored.
    const std::vector<std::string> expected = {"SetGraphTimeLabel(0)", "Sim_BuildClockTable",
                                               "RestoreMachine"};
    EXPECT_EQ(host.calls, expected);
    EXPECT_EQ(host.graphLabel, "0");
}

TEST_F(ClearFixture, LeavesTheEditedSetAlone) {
    params.EditedParameters.ClockPeriod[ClockGroup::CPU] = 70;
    const ParameterSet edited = params.EditedParameters;
    Cfg_ClearSimulation(params, host);
    // Clearing works on the working set and the live state; the edited set stays as the dialog
    // left it.
    EXPECT_EQ(params.EditedParameters, edited);
}

TEST_F(ClearFixture, StatisticsCheckMarkOnlyFollowsAFlagOfDa) {
    struct Case {
        const char* flag;
        bool checkedBefore, checkedAfter;
    };
    // A flag of "DA" turns the check mark on. Any other flag leaves the mark as it was, and the
    // flag text itself is kept.
    const Case cases[] = {
        {"DA", false, true}, {"DA", true, true}, {"NE", true, true}, {"NE", false, false}};
    for (const Case& c : cases) {
        // A fresh host per case keeps one case's check mark from carrying into the next.
        FakeConfigHost h;
        h.statisticsFlag = c.flag;
        h.statisticsChecked = c.checkedBefore;
        Cfg_ClearSimulation(params, h);
        EXPECT_EQ(h.statisticsChecked, c.checkedAfter) << c.flag << " checked " << c.checkedBefore;
        EXPECT_EQ(h.statisticsFlag, c.flag);
    }
}

TEST_F(ClearFixture, ModuleSignalListIsRestoredUpToItsCount) {
    SignalLists& start = params.StartValues.Display.Signals;
    // With count 59 only entries 0 to 58 come back as "start"; with 105 every entry up to 104
    // does.
    for (int count : {59, 105}) {
        start.ModuleSignalCount = count;
        start.ModuleSignalList.fill("start");
        host.live.Signals.ModuleSignalList.fill("live");
        Cfg_ClearSimulation(params, host);
        const auto& list = host.live.Signals.ModuleSignalList;
        for (int i = 0; i < 105; ++i) {
            EXPECT_EQ(list[i], i < count ? "start" : "live") << "count " << count << " entry " << i;
        }
    }
}

TEST_F(ClearFixture, ModuleSignalCountOutsideTheListStaysInside) {
    SignalLists& start = params.StartValues.Display.Signals;
    start.ModuleSignalList.fill("start");
    start.ModuleSignalCount = 5000;  // only a damaged context file holds such a count
    // A count above the list restores all of it up to entry 104, while a negative count restores
    // none of it.
    Cfg_ClearSimulation(params, host);
    EXPECT_EQ(host.live.Signals.ModuleSignalList[104], "start");
    start.ModuleSignalCount = -3;
    host.live.Signals.ModuleSignalList.fill("live");
    Cfg_ClearSimulation(params, host);
    EXPECT_EQ(host.live.Signals.ModuleSignalList[0], "live");
}

}  // namespace
}  // namespace drimo
