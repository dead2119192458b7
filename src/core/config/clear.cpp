/*
 * Copies the start store back in a fixed order. First come the working parameters, after which the
 * clock table is rebuilt. Then the display items, the start memory image and the machine through
 * the host are restored. Last come the signal lists, which are announced with SignalListsChanged.
 */
#include <algorithm>

#include "core/config/config_host.h"

namespace drimo {

void Cfg_ClearSimulation(Parameters& params, ConfigHost& host) {
    const StartValueStore& s = params.StartValues;
    ParameterSet& w = params.WorkingParameters;
    DisplayState& live = host.Display();
    const DisplayState& start = s.Display;

    // The record count returns to its start value, which the defaults set to -1.
    live.StatRecordCount = start.StatRecordCount;
    host.SetGraphTimeLabel("0");
    // Only brings the check mark back in step with the flag; never takes it away.
    if (host.StatisticsFlag() == "DA" && !host.StatisticsMenuChecked()) {
        host.SetStatisticsMenuChecked(true);
    }

    w.ControlUnitKind = s.ControlUnitKind;
    w.MemAccessTime = s.MemAccessTime;
    for (int d = 1; d <= kDeviceCount; ++d) {
        w.DeviceAccessTime[d] = s.DeviceAccessTime[d];
        w.UnitAddress[d] = s.UnitAddress[d];
        w.IntrPulse[d] = s.IntrPulse[d];
    }
    for (ClockGroup g : kClockGroups) {
        w.ClockPeriod[g] = s.ClockPeriod[g];
        w.ClockShift[g] = s.ClockPeriod[g];  // the start values hold no shift
        w.ClockStop[g] = s.ClockStop[g];
    }
    w.time_ON = s.time_ON;
    w.UnitCount[IoGroup::KP1] = s.UnitCount[IoGroup::KP1];
    w.UnitCount[IoGroup::DMA] = s.UnitCount[IoGroup::DMA];
    w.FaultUnitOn = s.FaultUnitOn;
    w.UnitCount[IoGroup::KP2] = s.UnitCount[IoGroup::KP2];
    w.TimeStep = s.TimeStep;
    w.SystemLayoutFlag = s.SystemLayoutFlag;
    // Called only after every working parameter above holds its start value, time step and clock
    // periods included.
    host.Sim_BuildClockTable();

    live.SidePanelView = start.SidePanelView;
    live.ServicesViewShown = start.ServicesViewShown;
    live.Broj_startnih_ekrana = start.Broj_startnih_ekrana;

    MemoryImages& memory = host.Memory();
    // The live memory rows are replaced as a whole by the start image; no other image is written
    // here.
    memory.MemoryRows = memory.InitialMemoryImage;

    live.SavedSignalModule = start.SavedSignalModule;
    live.CpuStepText = start.CpuStepText;
    live.MnemonicView = start.MnemonicView;
    live.DisplayValid = start.DisplayValid;
    live.StopRequest = start.StopRequest;
    live.StepPanelShown = start.StepPanelShown;
    live.CpuSubBlock = start.CpuSubBlock;

    live.SubBlockTextFlags = start.SubBlockTextFlags;
    live.GprPage = start.GprPage;
    live.FlogPage = start.FlogPage;
    live.FshfPage = start.FshfPage;
    live.FzonePage = start.FzonePage;

    for (int i = 0; i < kSignalTableSize; ++i) {
        // Entries without a start value keep their live text.
        if (SignalTableEntryHasStart(i)) live.SignalTable[i] = start.SignalTable[i];
    }

    live.ModuleFromFile = start.ModuleFromFile;
    live.ModuleFileNames = start.ModuleFileNames;
    live.ShowChangeHexFormat = start.ShowChangeHexFormat;
    live.ComboSelectEnabled = start.ComboSelectEnabled;
    live.SignalListsLoaded = start.SignalListsLoaded;
    live.SecondScreenModule = start.SecondScreenModule;
    live.ModuleListInitialised = start.ModuleListInitialised;

    host.RestoreMachine(s);

    // Signal lists: the module list only up to its restored count, kept inside the table.
    const SignalLists& from = start.Signals;
    SignalLists& to = live.Signals;
    CopySignalListsButModuleList(from, to);
    // The clamp keeps the copy inside the live list. A negative count copies nothing, and a count
    // beyond the list's size copies only that many.
    const int moduleCount = std::clamp<int32_t>(from.ModuleSignalCount, 0,
                                                static_cast<int32_t>(to.ModuleSignalList.size()));
    std::copy_n(from.ModuleSignalList.begin(), moduleCount, to.ModuleSignalList.begin());
    // Runs after every list is in place.
    SignalListsChanged(live);
}

}  // namespace drimo
