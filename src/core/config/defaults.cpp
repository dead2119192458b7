/*
 * Writes the built-in start values into the start store and, for most items, the same values into
 * the working parameters and the live display. Along the way it calls the host to rebuild the
 * clock table, build the signal name tables, place the system window and set the high-impedance
 * pen. The processor, memory module, devices and control unit get start values only. Last,
 * Mem_LoadDefaultImage is handed a step that runs Clear, which restores the machine from the start
 * store. That step then runs an update pass, fills the signal table, splits its bits and resets
 * the first-pass and advanced flags.
 */
#include <algorithm>

#include "core/config/config_host.h"

namespace drimo {

void Cfg_SetDefaults(Parameters& params, ConfigHost& host) {
    StartValueStore& s = params.StartValues;
    ParameterSet& w = params.WorkingParameters;
    DisplayState& start = s.Display;
    DisplayState& live = host.Display();

    start.StatRecordCount = -1;
    live.StatRecordCount = start.StatRecordCount;
    host.SetGraphTimeLabel("0");
    // The live memory rows are cleared before any other value is set.
    Mem_Clear(host.Memory().MemoryRows);

    s.ControlUnitKind = 0;
    w.ControlUnitKind = s.ControlUnitKind;
    s.MemAccessTime = 5;
    w.MemAccessTime = 5;
    for (int d = 1; d <= kDeviceCount; ++d) {
        s.DeviceAccessTime[d] = 5;
        // Units before kFirstDmaDevice get their number plus 3, and the rest get their number
        // minus 9.
        s.UnitAddress[d] = d < kFirstDmaDevice ? d + 3 : d - 9;
        s.IntrPulse[d] = 5;
        w.DeviceAccessTime[d] = s.DeviceAccessTime[d];
        w.UnitAddress[d] = s.UnitAddress[d];
        w.IntrPulse[d] = s.IntrPulse[d];
    }
    for (ClockGroup g : kClockGroups) {
        // Periods are in time units, so CPU 60 and the others 30 show as 6 and 3 in their boxes.
        // With the step of 10 set below, they lie within 2 to 48 steps, and CPU is exactly twice
        // DMA.
        s.ClockPeriod[g] = g == ClockGroup::CPU ? 60 : 30;
        s.ClockStop[g] = 1;
    }
    for (ClockGroup g : kClockGroups) {
        w.ClockPeriod[g] = s.ClockPeriod[g];
        w.ClockShift[g] = s.ClockPeriod[g];
        w.ClockStop[g] = s.ClockStop[g];
    }
    s.UnitCount[IoGroup::KP1] = 1;
    w.UnitCount[IoGroup::KP1] = 1;
    s.UnitCount[IoGroup::DMA] = 1;
    w.UnitCount[IoGroup::DMA] = 1;
    s.time_ON = 0;
    w.time_ON = 0;
    s.UnitCount[IoGroup::KP2] = 0;
    w.UnitCount[IoGroup::KP2] = 0;
    s.FaultUnitOn = 0;
    w.FaultUnitOn = 0;
    s.TimeStep = 10;
    w.TimeStep = s.TimeStep;
    s.SystemLayoutFlag = 1;
    w.SystemLayoutFlag = s.SystemLayoutFlag;
    // Called once every working parameter has its default.
    host.Sim_BuildClockTable();

    start.SidePanelView = "Parameters";
    start.ServicesViewShown = 0;
    start.Broj_startnih_ekrana = 1;  // the name tables accept only 1 or 2
    live.SidePanelView = start.SidePanelView;
    live.ServicesViewShown = start.ServicesViewShown;
    live.Broj_startnih_ekrana = start.Broj_startnih_ekrana;
    // Called after the screen count is set in both the start store and the live display.
    host.Sig_InitNameTables();

    host.SetWindowGeometry({.Height = 6180, .Width = 9600, .Left = 30, .Top = 30});
    start.SavedSignalModule = -1;
    live.SavedSignalModule = start.SavedSignalModule;
    host.SetHighImpedancePen({.red = 128, .green = 128, .blue = 0});

    start.CpuStepText = std::string(kInitialCpuStepText);
    start.MnemonicView.clear();
    start.DisplayValid = 1;
    live.CpuStepText = start.CpuStepText;
    live.MnemonicView = start.MnemonicView;
    live.DisplayValid = start.DisplayValid;

    start.StopRequest = {0, 0, 0, 0};
    start.StepPanelShown = 0;
    start.CpuSubBlock = 0;
    live.StopRequest = start.StopRequest;
    live.StepPanelShown = start.StepPanelShown;
    live.CpuSubBlock = start.CpuSubBlock;

    start.SubBlockTextFlags = {1, 1, 1, 1, 1};
    start.GprPage = start.FlogPage = start.FshfPage = start.FzonePage = 1;
    live.SubBlockTextFlags = start.SubBlockTextFlags;
    live.GprPage = start.GprPage;
    live.FlogPage = start.FlogPage;
    live.FshfPage = start.FshfPage;
    live.FzonePage = start.FzonePage;

    for (int i = 0; i < kSignalTableSize; ++i) {
        if (!SignalTableEntryHasStart(i)) continue;
        // Entries 75 to 104 start as four zeros and entry 152 as ten. Every other entry with a
        // start value starts as a single zero.
        if (i >= 75 && i <= 104) {
            start.SignalTable[i] = "0000";
        } else if (i == 152) {
            start.SignalTable[i] = "0000000000";
        } else {
            start.SignalTable[i] = "0";
        }
        live.SignalTable[i] = start.SignalTable[i];
    }

    start.ModuleFromFile = {0, 0, 0, 0, 0, 0};
    start.ModuleFileNames.fill("default");
    start.ShowChangeHexFormat = 0;
    start.ComboSelectEnabled = 0;
    start.SignalListsLoaded = 0;
    start.SecondScreenModule = 0;
    start.ModuleListInitialised = 0;
    live.ModuleFromFile = start.ModuleFromFile;
    live.ModuleFileNames = start.ModuleFileNames;
    live.ShowChangeHexFormat = start.ShowChangeHexFormat;
    live.ComboSelectEnabled = start.ComboSelectEnabled;
    live.SignalListsLoaded = start.SignalListsLoaded;
    live.SecondScreenModule = start.SecondScreenModule;
    // Announced before the module-list flag is copied to the live display.
    SignalListsChanged(live);
    live.ModuleListInitialised = start.ModuleListInitialised;

    // Processor start values only; the live machine follows through Clear.
    CpuStartValues cpu;
    cpu.PC = 0x0100;
    cpu.SP = 0x0100;
    cpu.PSW = 0xA000;
    cpu.IVTP = 0x000C;
    cpu.BusLines.FCBUS = 1;
    cpu.BusLines.RDBUS = 1;
    cpu.BusLines.WRBUS = 1;
    cpu.IMR = {1, 1, 1, 1};
    // Fields not set above keep the defaults CpuStartValues gives them.
    s.Cpu = cpu;

    MemModuleStartValues mem;
    mem.FcbusValue = 1;
    s.MemModule = mem;
    s.BusRun = BusRunStartValues{};
    s.Devices.fill(DeviceState{});
    s.DaisyChainIn = {0, 0, 0, 0};
    KpState kp;
    kp.KpSR = 0x0001;  // SR0, ready
    s.Kp.fill(kp);
    DmaState dma;
    // The DMA status register starts at 1, as the KP one does.
    dma.DmaSR = 0x0001;
    s.Dma.fill(dma);

    // The start signal lists are the ones the name tables just built, with the module list
    // taken from the memory signal names.
    const SignalLists& built = live.Signals;
    SignalLists& lists = start.Signals;
    CopySignalListsButModuleList(built, lists);
    // A count above the 15 memory names can only come from a context file; the places beyond
    // the memory names then keep the live module list rather than reading past the table.
    const int count = std::clamp<int32_t>(built.ModuleSignalCount, 0,
                                          static_cast<int32_t>(lists.ModuleSignalList.size()));
    // Places at or beyond the clamped count are not written here.
    for (int i = 0; i < count; ++i) {
        lists.ModuleSignalList[i] = i < static_cast<int>(lists.MemSignalNames.size())
                                        ? lists.MemSignalNames[i]
                                        : built.ModuleSignalList[i];
    }
    s.ControlUnit = ControlUnitStartValues{};

    // The step captures params and host by reference, so both must still exist when it runs.
    Mem_LoadDefaultImage(host.Memory(), [&params, &host] {
        // Clear comes first, so the update pass works on the restored start state.
        Cfg_ClearSimulation(params, host);
        host.Sim_ClockLoop(ClockMode::Azuriranje);
        host.Sim_FillSignalTable();
        host.Sim_SplitSignalBits();
        host.SetFirstPass(0);
        host.SetSimulationAdvanced(0);
    });
}

}  // namespace drimo
