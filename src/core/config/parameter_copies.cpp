/*
 * Copies configuration items between the working, edited and start-value sets of Parameters, in
 * two bundles. One bundle holds the items that take effect only through the start values and a
 * Clear: unit counts, fault switch, control-unit kind, periods, time step, layout flag and
 * addresses. The other holds the items that may reach the working set directly: stops, memory
 * access time, time_ON, per-unit access times and interrupt pulses. The Take functions fill the
 * edited set from the working one, and the other functions write the edited set out. The two
 * functions that write the stop bundle first run ApplyClockStopRule on the edited set, so the
 * stored stops obey it.
 */
#include "core/config/parameters.h"

namespace drimo {

bool GroupPresent(const ConfigItems& p, ClockGroup g) {
    // CPU and MEM return before IoGroupOf is reached, so they never fall into its default. An I/O
    // group counts as present only while its unit count is above zero.
    if (g == ClockGroup::CPU || g == ClockGroup::MEM) return true;
    return p.UnitCount[IoGroupOf(g)] > 0;
}

IoGroup IoGroupOf(ClockGroup g) {
    switch (g) {
        case ClockGroup::KP1:
            return IoGroup::KP1;
        case ClockGroup::KP2:
            return IoGroup::KP2;
        // CPU and MEM also land here and yield DMA, so a caller must rule them out first, as
        // GroupPresent does.
        default:
            return IoGroup::DMA;
    }
}

namespace {

// The items whose change takes effect only through the start values and Clear.
void CopyClockUnitItems(const ConfigItems& from, ConfigItems& to) {
    to.UnitCount[IoGroup::KP1] = from.UnitCount[IoGroup::KP1];
    to.UnitCount[IoGroup::KP2] = from.UnitCount[IoGroup::KP2];
    to.UnitCount[IoGroup::DMA] = from.UnitCount[IoGroup::DMA];
    to.FaultUnitOn = from.FaultUnitOn;
    to.ControlUnitKind = from.ControlUnitKind;
    for (ClockGroup g : kClockGroups) to.ClockPeriod[g] = from.ClockPeriod[g];
    to.TimeStep = from.TimeStep;
    to.SystemLayoutFlag = from.SystemLayoutFlag;
    for (int d = 1; d <= kDeviceCount; ++d) to.UnitAddress[d] = from.UnitAddress[d];
}

// The items that may reach the working set directly, without Clear.
void CopyStopTimeItems(const ConfigItems& from, ConfigItems& to) {
    for (ClockGroup g : kClockGroups) to.ClockStop[g] = from.ClockStop[g];
    to.MemAccessTime = from.MemAccessTime;
    to.time_ON = from.time_ON;
    for (int d = 1; d <= kDeviceCount; ++d) {
        to.DeviceAccessTime[d] = from.DeviceAccessTime[d];
        to.IntrPulse[d] = from.IntrPulse[d];
    }
}

}  // namespace

void Parameters::Cfg_TakeClocksToEdit() {
    CopyClockUnitItems(WorkingParameters, EditedParameters);
    // ClockShift exists only in ParameterSet, so the ConfigItems copy above cannot carry it and it
    // is taken separately.
    for (ClockGroup g : kClockGroups)
        EditedParameters.ClockShift[g] = WorkingParameters.ClockShift[g];
}

void Parameters::Cfg_TakeTimesToEdit() {
    CopyStopTimeItems(WorkingParameters, EditedParameters);
}

// The edited shifts go nowhere: the start values hold none, and the Clear that follows gives
// every working shift its period.
void Parameters::Cfg_ApplyToStartValues() {
    CopyClockUnitItems(EditedParameters, StartValues);
}

void Parameters::ApplyClockStopRule() {
    ParameterSet& e = EditedParameters;
    if (e.UnitCount[IoGroup::DMA] == 0) e.ClockStop[ClockGroup::DMA] = 0;
    if (e.UnitCount[IoGroup::KP1] == 0) e.ClockStop[ClockGroup::KP1] = 0;
    if (e.UnitCount[IoGroup::KP2] == 0) e.ClockStop[ClockGroup::KP2] = 0;
    // Five int32 stops are summed in 64 bits so the total cannot overflow. Example: DMA has 0
    // units and stop 1, every other stop is 0. The DMA stop is cleared, the sum is 0, and the CPU
    // stop becomes 1.
    int64_t sum = 0;
    for (ClockGroup g : kClockGroups) sum += e.ClockStop[g];
    if (sum == 0) e.ClockStop[ClockGroup::CPU] = 1;
}

void Parameters::Cfg_CommitStartValues() {
    // The rule rewrites the edited set itself, not only the copy, so the dialog's edited stops
    // change too.
    ApplyClockStopRule();
    CopyStopTimeItems(EditedParameters, StartValues);
}

void Parameters::Cfg_ApplyToWorking() {
    ApplyClockStopRule();
    CopyStopTimeItems(EditedParameters, WorkingParameters);
}

}  // namespace drimo
