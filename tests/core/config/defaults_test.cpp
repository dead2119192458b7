/*
 * Checks what Cfg_SetDefaults leaves behind when it runs against a FakeConfigHost. It covers the
 * configuration items in both the working set and the start values, the CPU, memory-module and
 * device start values, the display state and its signal table, the memory images, and the order of
 * the host calls. Each test gets a fresh Parameters and host from DefaultsFixture, calls
 * Cfg_SetDefaults once or twice, and compares fields against literal expectations. The later tests
 * check three things: a second run undoes earlier changes, the fake's live machine ends equal to
 * the start values, and EditedParameters is left untouched.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/config/config_host.h"
#include "fake_config_host.h"

namespace drimo {
namespace {

using testing::FakeConfigHost;

// Gives every test an untouched Parameters and a fake host whose builtLists are the sample lists,
// so Sig_InitNameTables hands recognisable names to the live display.
struct DefaultsFixture : ::testing::Test {
    Parameters params;
    FakeConfigHost host;
    DefaultsFixture() { host.builtLists = testing::SampleSignalLists(); }
};

// One row per configuration item: its name, how to read it, and its default.
struct ConfigCase {
    std::string name;
    // The same reader is applied to the working set and to the start values, so one row checks the
    // item in both.
    std::function<int64_t(const ConfigItems&)> get;
    int64_t expected;
};

// Builds fourteen fixed rows, then one ClockStop row per clock group, then three rows for each
// device numbered 1 through kDeviceCount.
std::vector<ConfigCase> ConfigDefaultCases() {
    std::vector<ConfigCase> cases = {
        {"ControlUnitKind", [](const ConfigItems& p) { return p.ControlUnitKind; }, 0},
        {"UnitCount KP1", [](const ConfigItems& p) { return p.UnitCount[IoGroup::KP1]; }, 1},
        {"UnitCount KP2", [](const ConfigItems& p) { return p.UnitCount[IoGroup::KP2]; }, 0},
        {"UnitCount DMA", [](const ConfigItems& p) { return p.UnitCount[IoGroup::DMA]; }, 1},
        {"FaultUnitOn", [](const ConfigItems& p) { return p.FaultUnitOn; }, 0},
        {"ClockPeriod CPU", [](const ConfigItems& p) { return p.ClockPeriod[ClockGroup::CPU]; },
         60},
        {"ClockPeriod MEM", [](const ConfigItems& p) { return p.ClockPeriod[ClockGroup::MEM]; },
         30},
        {"ClockPeriod KP1", [](const ConfigItems& p) { return p.ClockPeriod[ClockGroup::KP1]; },
         30},
        {"ClockPeriod KP2", [](const ConfigItems& p) { return p.ClockPeriod[ClockGroup::KP2]; },
         30},
        {"ClockPeriod DMA", [](const ConfigItems& p) { return p.ClockPeriod[ClockGroup::DMA]; },
         30},
        {"TimeStep", [](const ConfigItems& p) { return p.TimeStep; }, 10},
        {"SystemLayoutFlag", [](const ConfigItems& p) { return p.SystemLayoutFlag; }, 1},
        {"time_ON", [](const ConfigItems& p) { return p.time_ON; }, 0},
        {"MemAccessTime", [](const ConfigItems& p) { return p.MemAccessTime; }, 5},
    };
    // Every clock group's stop flag defaults to 1; the row name carries the group's numeric value,
    // so a failure reads like "ClockStop 2".
    for (ClockGroup g : kClockGroups) {
        cases.push_back({"ClockStop " + std::to_string(static_cast<int>(g)),
                         [g](const ConfigItems& p) { return p.ClockStop[g]; }, 1});
    }
    // KP1.1 .. KP2.4 answer at 4 .. 11, DMA1.1 .. DMA1.4 at 0 .. 3.
    const int addresses[kDeviceCount] = {4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3};
    // Devices are numbered from 1, so the expected address comes from addresses[d - 1]: device 1
    // expects 4 and device 9 expects 0.
    for (int d = 1; d <= kDeviceCount; ++d) {
        const std::string unit = " of unit " + std::to_string(d);
        // The lambda captures d by value; a reference capture would leave every row reading a loop
        // variable that no longer exists once the loop ends.
        cases.push_back({"UnitAddress" + unit,
                         [d](const ConfigItems& p) { return p.UnitAddress[d]; }, addresses[d - 1]});
        cases.push_back({"DeviceAccessTime" + unit,
                         [d](const ConfigItems& p) { return p.DeviceAccessTime[d]; }, 5});
        cases.push_back(
            {"IntrPulse" + unit, [d](const ConfigItems& p) { return p.IntrPulse[d]; }, 5});
    }
    return cases;
}

// The rows are checked one by one so that a failure names the item, then the working ClockShift
// must equal ClockPeriod.
TEST_F(DefaultsFixture, ConfigurationMatchesDefaultsInWorkingAndStartSets) {
    Cfg_SetDefaults(params, host);
    for (const ConfigCase& c : ConfigDefaultCases()) {
        EXPECT_EQ(c.get(params.WorkingParameters), c.expected) << "working " << c.name;
        EXPECT_EQ(c.get(params.StartValues), c.expected) << "start " << c.name;
    }
    EXPECT_EQ(params.WorkingParameters.ClockShift, params.WorkingParameters.ClockPeriod);
    // The casts are needed because the working set and the start store are different types;
    // comparing their ConfigItems parts catches any item on which the two differ, even one without
    // a row.
    EXPECT_EQ(static_cast<const ConfigItems&>(params.WorkingParameters),
              static_cast<const ConfigItems&>(params.StartValues));
}

// The named words are checked singly so failures read clearly. The whole structs are then compared
// against default-constructed ones with only the listed fields changed, so any other field that is
// not at its default fails.
TEST_F(DefaultsFixture, MachineStartValuesMatchDefaults) {
    Cfg_SetDefaults(params, host);
    const StartValueStore& s = params.StartValues;
    struct WordCase {
        const char* name;
        uint16_t value, expected;
    };
    const WordCase words[] = {
        {"PC", s.Cpu.PC, 0x0100},    {"SP", s.Cpu.SP, 0x0100},
        {"PSW", s.Cpu.PSW, 0xA000},  {"IVTP", s.Cpu.IVTP, 0x000C},
        {"ABUS", s.Cpu.ABUS, 0},     {"DBUS", s.Cpu.DBUS, 0},
        {"IRH", s.Cpu.IRH, 0},       {"IRL", s.Cpu.IRL, 0},
        {"X", s.Cpu.X, 0},           {"Y", s.Cpu.Y, 0},
        {"MAR", s.Cpu.MAR, 0},       {"MDR", s.Cpu.MDR, 0},
        {"PDR", s.MemModule.PDR, 0},
    };
    for (const WordCase& c : words) EXPECT_EQ(c.value, c.expected) << c.name;

    // Everything not named below starts at 0 or empty.
    CpuStartValues cpu;
    cpu.PC = 0x0100;
    cpu.SP = 0x0100;
    cpu.PSW = 0xA000;
    cpu.IVTP = 0x000C;
    cpu.BusLines.RDBUS = cpu.BusLines.WRBUS = cpu.BusLines.FCBUS = 1;  // active low, idle
    cpu.IMR = {1, 1, 1, 1};
    EXPECT_EQ(s.Cpu, cpu);
    EXPECT_EQ(s.ControlUnit, ControlUnitStartValues{});
    MemModuleStartValues mem;
    mem.FcbusValue = 1;
    EXPECT_EQ(s.MemModule, mem);
    EXPECT_EQ(s.BusRun, BusRunStartValues{});
    for (const DeviceState& d : s.Devices) EXPECT_EQ(d, DeviceState{});
    EXPECT_EQ(s.DaisyChainIn, (std::array<int16_t, 4>{0, 0, 0, 0}));
    // KP units are numbered 1 through kKpUnitCount and each starts with KpSR 0x0001 and everything
    // else at its default.
    for (int d = 1; d <= kKpUnitCount; ++d) {
        KpState kp;
        kp.KpSR = 0x0001;
        EXPECT_EQ(s.Kp[d - 1], kp) << "KP unit " << d;
    }
    // DMA units carry device numbers from kFirstDmaDevice onward, so the array index is d -
    // kFirstDmaDevice: the first DMA device maps to Dma[0].
    for (int d = kFirstDmaDevice; d <= kDeviceCount; ++d) {
        DmaState dma;
        dma.DmaSR = 0x0001;
        EXPECT_EQ(s.Dma[d - kFirstDmaDevice], dma) << "DMA unit " << d;
    }
}

TEST_F(DefaultsFixture, DisplayStartValuesMatchDefaults) {
    Cfg_SetDefaults(params, host);
    const DisplayState& d = params.StartValues.Display;
    EXPECT_EQ(d.StatRecordCount, -1);
    EXPECT_EQ(d.SidePanelView, "Parameters");
    EXPECT_EQ(d.ServicesViewShown, 0);
    EXPECT_EQ(d.Broj_startnih_ekrana, 1);
    EXPECT_EQ(d.SavedSignalModule, -1);
    EXPECT_EQ(d.CpuStepText, "*** Početno stanje simulatora ***");
    EXPECT_EQ(d.MnemonicView, "");
    EXPECT_EQ(d.DisplayValid, 1);
    EXPECT_EQ(d.StopRequest, (std::array<int16_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(d.StepPanelShown, 0);
    EXPECT_EQ(d.CpuSubBlock, 0);
    EXPECT_EQ(d.SubBlockTextFlags, (std::array<int16_t, 5>{1, 1, 1, 1, 1}));
    EXPECT_EQ(d.GprPage, 1);
    EXPECT_EQ(d.FlogPage, 1);
    EXPECT_EQ(d.FshfPage, 1);
    EXPECT_EQ(d.FzonePage, 1);
    EXPECT_EQ(d.ModuleFromFile, (std::array<int16_t, 6>{0, 0, 0, 0, 0, 0}));
    // Every module file name, however many the array holds, must read "default".
    for (const std::string& name : d.ModuleFileNames) EXPECT_EQ(name, "default");
    EXPECT_EQ(d.ShowChangeHexFormat, 0);
    EXPECT_EQ(d.ComboSelectEnabled, 0);
    EXPECT_EQ(d.SignalListsLoaded, 0);
    EXPECT_EQ(d.SecondScreenModule, 0);
    EXPECT_EQ(d.ModuleListInitialised, 0);

    struct Range {
        int from, to;
        const char* text;
    };
    // The ranges are contiguous and together cover entries 0 through 212 with no gap. For example,
    // entry 80 must read "0000", entry 152 ten zeros and entry 190 an empty string.
    const Range ranges[] = {{0, 1, ""},
                            {2, 74, "0"},
                            {75, 104, "0000"},
                            {105, 151, "0"},
                            {152, 152, "0000000000"},
                            {153, 184, "0"},
                            {185, 194, ""},
                            {195, 212, "0"}};
    for (const Range& r : ranges) {
        for (int i = r.from; i <= r.to; ++i) EXPECT_EQ(d.SignalTable[i], r.text) << "entry " << i;
    }
}

// Stray words are put into both images before the call, so the whole-image comparisons show that
// the images are replaced outright, not just overwritten where the default program has words.
TEST_F(DefaultsFixture, MemoryHoldsExactlyTheDefaultProgram) {
    host.memory.MemoryRows.SetWord(0x7777, 0x1234);
    host.memory.InitialMemoryImage.SetWord(0x0200, 0x4321);
    Cfg_SetDefaults(params, host);
    MemoryImage expected;
    // The expected image starts empty and receives only the words of kDefaultProgram.
    for (const MemoryWord& w : kDefaultProgram) expected.SetWord(w.address, w.value);
    EXPECT_EQ(host.memory.InitialMemoryImage, expected);
    EXPECT_EQ(host.memory.MemoryRows, expected);
    // Spot checks of two words on top of the whole-image comparisons.
    EXPECT_EQ(host.memory.MemoryRows.Word(0x0100), 0xF141);
    EXPECT_EQ(host.memory.MemoryRows.Word(0x0150), 0xFFFD);
}

// SetGraphTimeLabel and Sim_BuildClockTable are expected twice because the defaults and the
// following Clear each make them; comparing the whole vector pins both which calls happen and
// their order.
TEST_F(DefaultsFixture, CallsTheRestOfTheSimulatorInOrder) {
    Cfg_SetDefaults(params, host);
    const std::vector<std::string> expected = {
        "SetGraphTimeLabel(0)", "Sim_BuildClockTable", "Sig_InitNameTables", "SetWindowGeometry",
        "SetHighImpedancePen",
        // the default image, then Clear
        "SetGraphTimeLabel(0)", "Sim_BuildClockTable", "RestoreMachine",
        // one update pass
        "Sim_ClockLoop(Azuriranje)", "Sim_FillSignalTable", "Sim_SplitSignalBits", "SetFirstPass",
        "SetSimulationAdvanced"};
    EXPECT_EQ(host.calls, expected);
    // The fake starts both flags at 1 and the label at "---", so these readings prove that the
    // calls wrote 0, 0 and "0".
    EXPECT_EQ(host.firstPass, 0);
    EXPECT_EQ(host.simulationAdvanced, 0);
    EXPECT_EQ(host.graphLabel, "0");
    EXPECT_EQ(host.geometry,
              (WindowGeometry{.Height = 6180, .Width = 9600, .Left = 30, .Top = 30}));
    EXPECT_EQ(host.pen, (PenColour{128, 128, 0}));
}

// The live count is seeded with 7, and the fake records the count at the moment Sig_InitNameTables
// runs, so reading 1 shows the count is reset before the name tables are built.
TEST_F(DefaultsFixture, NameTablesSeeOneStartScreen) {
    host.live.Broj_startnih_ekrana = 7;
    Cfg_SetDefaults(params, host);
    EXPECT_EQ(host.brojAtNameTables, 1);
}

// Entry 3 of the built module list is altered, yet the result must equal the unaltered sample,
// whose module list copies the first 15 memory signal names. So the module list that is stored
// must come from the memory names, not straight from what the name tables built.
TEST_F(DefaultsFixture, StartSignalListsAreTheBuiltTablesWithTheMemoryModuleList) {
    host.builtLists.ModuleSignalList[3] = "something else";
    Cfg_SetDefaults(params, host);
    SignalLists expected = testing::SampleSignalLists();
    EXPECT_EQ(params.StartValues.Display.Signals, expected);
    EXPECT_EQ(host.live.Signals, expected);  // and Clear put them back into the live tables
}

// The fake's machine changes only through RestoreMachine, and its display only through Display()
// and Sig_InitNameTables, so equality here shows that the start values were pushed into the host.
TEST_F(DefaultsFixture, LiveMachineEqualsStartValuesAfterwards) {
    Cfg_SetDefaults(params, host);
    const StartValueStore& s = params.StartValues;
    EXPECT_EQ(host.cpu, s.Cpu);
    EXPECT_EQ(host.controlUnit, s.ControlUnit);
    EXPECT_EQ(host.memModule, s.MemModule);
    EXPECT_EQ(host.busRun, s.BusRun);
    EXPECT_EQ(host.devices, s.Devices);
    EXPECT_EQ(host.kp, s.Kp);
    EXPECT_EQ(host.dma, s.Dma);
    EXPECT_EQ(host.live, s.Display);
}

// Snapshots the state after one run, then disturbs the working set, the start values, the initial
// memory image, the live CPU and the display; the second call must bring every one of these back
// to the snapshot.
TEST_F(DefaultsFixture, SecondRunAfterChangesGivesTheSameState) {
    Cfg_SetDefaults(params, host);
    const Parameters first = params;
    const FakeConfigHost firstHost = host;

    params.WorkingParameters.ClockPeriod[ClockGroup::CPU] = 480;
    params.StartValues.UnitCount[IoGroup::KP2] = 4;
    params.StartValues.Cpu.PC = 0x2222;
    params.StartValues.Display.SignalTable[7] = "1";
    host.memory.InitialMemoryImage.SetWord(5, 0xBEEF);
    host.cpu.sys_time = 990;
    host.live.CpuStepText = "other";

    // Cleared so the list does not keep growing across runs; it is not compared afterwards.
    host.calls.clear();
    Cfg_SetDefaults(params, host);
    EXPECT_EQ(params.WorkingParameters, first.WorkingParameters);
    EXPECT_EQ(params.StartValues, first.StartValues);
    EXPECT_EQ(host.cpu, firstHost.cpu);
    EXPECT_EQ(host.live, firstHost.live);
    EXPECT_EQ(host.memory.MemoryRows, firstHost.memory.MemoryRows);
    EXPECT_EQ(host.memory.InitialMemoryImage, firstHost.memory.InitialMemoryImage);
}

// Only the edited set is seeded with non-default values, and it must come through the call exactly
// as it was.
TEST_F(DefaultsFixture, LeaveTheEditedSetAlone) {
    params.EditedParameters.ClockPeriod[ClockGroup::MEM] = 123;
    params.EditedParameters.UnitAddress[3] = 42;
    const ParameterSet edited = params.EditedParameters;
    Cfg_SetDefaults(params, host);
    EXPECT_EQ(params.EditedParameters, edited);
}

}  // namespace
}  // namespace drimo
