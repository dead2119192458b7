/*
 * Handles the clock part of the configuration dialog on the edited parameter set: period boxes,
 * stop boxes and the time step. Period boxes hold tens of time units, so Change stores ten times
 * the number. Left rounds the entry to the time step, keeps it between 2 and 48 steps, and
 * rewrites the box through WritePeriodBox so Change stores the corrected value.
 * Cfg_NormaliseClocks applies the same limits to every period, caps the CPU clock at twice the DMA
 * clock and makes unit addresses unique. CpuClockMessage builds the title and text that name that
 * cap.
 */
#include <algorithm>
#include <limits>

#include "core/config/dialog_rules.h"
#include "core/lang/language.h"

namespace drimo {

namespace {

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// A step below 1 (only a damaged context file can hold one) would divide by zero.
int64_t SafeStep(int32_t step) {
    return step >= 1 ? step : 1;
}

int32_t ClampToInt32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), kInt32Max));
}

bool AnyEmpty(const PeriodBoxes& boxes) {
    return std::any_of(boxes.begin(), boxes.end(), [](const std::string& t) { return t.empty(); });
}

// Writes a box as the program does: a new text raises the box's Change.
void WritePeriodBox(Parameters& params, ClockGroup group, PeriodBoxes& boxes, std::string text) {
    if (boxes[static_cast<std::size_t>(group)] == text) return;
    boxes[static_cast<std::size_t>(group)] = std::move(text);
    Cfg_PeriodBoxChanged(params, group, boxes);
}

}  // namespace

bool Cfg_PeriodBoxChanged(Parameters& params, ClockGroup group, const PeriodBoxes& boxes) {
    // Text that is not a number counts as an empty box.
    bool anyEmpty = AnyEmpty(boxes);
    std::optional<int64_t> n = BoxDecimal(boxes[static_cast<std::size_t>(group)]);
    if (!n) anyEmpty = true;
    // Any empty box, not only this one, returns true before the period is stored.
    if (anyEmpty) return true;
    // Computed wide: a four-digit box times 10 does not fit 16 bits, and pasted text may be longer.
    params.EditedParameters.ClockPeriod[group] = ClampToInt32(*n * 10);
    return Cfg_CheckClockChanges(params);
}

bool Cfg_PeriodBoxLeft(Parameters& params, ClockGroup group, PeriodBoxes& boxes) {
    const int64_t step = SafeStep(params.EditedParameters.TimeStep);
    auto& text = boxes[static_cast<std::size_t>(group)];
    std::optional<int64_t> first = BoxDecimal(text);
    const bool emptyOrZero = !first || *first == 0;
    if (!emptyOrZero) {
        int64_t n = *first;
        // Example with a step of 30: "7" gives 70, which is not a multiple, so the box becomes
        // "6". A "2" becomes "0" and then the 2-step minimum "6". Each rewrite parses the box
        // again.
        if ((n * 10) % step != 0) {
            WritePeriodBox(params, group, boxes, std::to_string(step * ((n * 10) / step) / 10));
            n = BoxDecimal(text).value_or(0);
        }
        if (n * 10 < 2 * step) {
            WritePeriodBox(params, group, boxes, std::to_string((2 * step) / 10));
            n = BoxDecimal(text).value_or(0);
        }
        // The ceiling is 48 steps. With a step of 10, anything above "48" becomes "48".
        if (n * 10 > 48 * step) {
            WritePeriodBox(params, group, boxes, std::to_string((48 * step) / 10));
        }
    } else {
        // An empty or zero entry falls back to the working period, both stored and shown.
        params.EditedParameters.ClockPeriod[group] = params.WorkingParameters.ClockPeriod[group];
        WritePeriodBox(params, group, boxes,
                       TimeBoxText(params.WorkingParameters.ClockPeriod[group]));
    }
    return Cfg_CheckClockChanges(params);
}

// Groups that GroupPresent rejects keep no value, and the others are enabled unless the
// single-tick rule below applies. For example, if only CPU is ticked among the present groups, CPU
// gets false.
std::array<std::optional<bool>, kClockGroupCount> Cfg_StopBoxStates(const ParameterSet& edited) {
    std::array<std::optional<bool>, kClockGroupCount> enabled;
    int sum = 0;
    for (ClockGroup g : kClockGroups) {
        if (!GroupPresent(edited, g)) continue;
        enabled[static_cast<std::size_t>(g)] = true;
        sum += edited.ClockStop[g];
    }
    // The last ticked stop of the present groups cannot be unticked.
    if (sum == 1) {
        for (ClockGroup g : kClockGroups) {
            if (GroupPresent(edited, g) && edited.ClockStop[g] == 1) {
                enabled[static_cast<std::size_t>(g)] = false;
            }
        }
    }
    return enabled;
}

bool Cfg_CheckClockChanges(const Parameters& params) {
    const ParameterSet& e = params.EditedParameters;
    const ParameterSet& w = params.WorkingParameters;
    return e.ClockStop != w.ClockStop || e.ClockPeriod != w.ClockPeriod ||
           e.ClockShift != w.ClockShift || e.TimeStep != w.TimeStep;
}

void Cfg_RestoreClocks(Parameters& params) {
    ParameterSet& e = params.EditedParameters;
    const ParameterSet& w = params.WorkingParameters;
    e.ClockStop = w.ClockStop;
    e.ClockPeriod = w.ClockPeriod;
    e.ClockShift = w.ClockShift;
    e.TimeStep = w.TimeStep;
}

// Compares a different set from Cfg_CheckClockChanges, including unit counts, control unit kind,
// layout flag and addresses, and answers 1 or 0.
int16_t Cfg_IsChanged(const Parameters& params) {
    const ParameterSet& e = params.EditedParameters;
    const ParameterSet& w = params.WorkingParameters;
    const bool changed = e.UnitCount != w.UnitCount || e.FaultUnitOn != w.FaultUnitOn ||
                         e.ControlUnitKind != w.ControlUnitKind || e.ClockPeriod != w.ClockPeriod ||
                         e.ClockShift != w.ClockShift || e.TimeStep != w.TimeStep ||
                         e.SystemLayoutFlag != w.SystemLayoutFlag || e.UnitAddress != w.UnitAddress;
    return changed ? 1 : 0;
}

bool Cfg_NormaliseClocks(Parameters& params) {
    ParameterSet& e = params.EditedParameters;
    // Uses the working time step, not the edited one.
    const int64_t step = SafeStep(params.WorkingParameters.TimeStep);
    const int64_t lowest = 2 * step;
    const int64_t highest = 48 * step;
    // The steps run in order: round down to a step multiple, raise to 2 steps, lower to 48 steps,
    // then apply the CPU cap. With a step of 10, CPU 60 and DMA 25: DMA becomes 20, the cap is 40,
    // CPU becomes 40 and true is returned.
    for (ClockGroup g : kClockGroups) {
        int64_t p = e.ClockPeriod[g];
        if (p % step != 0) e.ClockPeriod[g] = ClampToInt32(step * (p / step));
    }
    for (ClockGroup g : kClockGroups) {
        if (e.ClockPeriod[g] < lowest) e.ClockPeriod[g] = ClampToInt32(lowest);
    }
    for (ClockGroup g : kClockGroups) {
        if (e.ClockPeriod[g] > highest) e.ClockPeriod[g] = ClampToInt32(highest);
    }
    bool lowered = false;
    const int64_t twiceDma = 2 * static_cast<int64_t>(e.ClockPeriod[ClockGroup::DMA]);
    if (e.ClockPeriod[ClockGroup::CPU] > twiceDma) {
        e.ClockPeriod[ClockGroup::CPU] = ClampToInt32(twiceDma);
        lowered = true;
    }
    // Every shift is reset to its period.
    for (ClockGroup g : kClockGroups) e.ClockShift[g] = e.ClockPeriod[g];
    if (e.time_ON % step != 0) e.time_ON = ClampToInt32(step * (e.time_ON / step));
    // Units are handled in order, so of two units sharing an address, the lower-numbered one is
    // moved.
    for (int16_t d = 1; d <= kDeviceCount; ++d) e.UnitAddress[d] = Cfg_MakeAddressUnique(params, d);
    return lowered;
}

InfoMessage CpuClockMessage(std::string_view language) {
    const std::string_view second = PickText(
        language,
        {"CLKcpu postaje 2*CLKdma !", "CLKcpu postaje 2*CLKdma !", "CLKcpu becomes 2*CLKdma !"});
    const std::string_view title = PickText(
        language,
        {"Kompletna inicijalizacija", "Kompletna inicijalizacija", "Complete Initialization"});
    // The body is the fixed comparison, then CR LF, then the chosen second line.
    return {std::string(title), "CLKcpu > 2 * CLKdma !\r\n" + std::string(second)};
}

}  // namespace drimo
