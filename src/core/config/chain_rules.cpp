/*
 * Edits the I/O unit chains, the fault unit switch and the control unit kind in the edited
 * parameter set, and compares or restores them against the working set.
 */
#include "core/config/dialog_rules.h"

namespace drimo {

// Only the chain's end moves. With 2 units, clicking 2 leaves 1 and clicking 3 gives 3, while
// clicking 1 or 4 changes nothing.
int16_t ChainCountAfterClick(int16_t count, int k) {
    if (k == count) return static_cast<int16_t>(k - 1);
    if (k == count + 1) return static_cast<int16_t>(k);
    return count;
}

void Cfg_ChainClick(Parameters& params, IoGroup group, int k) {
    if (k < 1 || k > 4) return;
    int16_t& count = params.EditedParameters.UnitCount[group];
    count = ChainCountAfterClick(count, k);
}

void Cfg_FaultUnitClick(Parameters& params) {
    int16_t& fault = params.EditedParameters.FaultUnitOn;
    // Any value other than 1 turns it on.
    fault = fault == 1 ? 0 : 1;
}

void Cfg_ChooseControlUnitKind(Parameters& params, int kind) {
    if (kind < 0 || kind > 3) return;
    params.EditedParameters.ControlUnitKind = kind;
}

bool Cfg_CheckUnitChanges(const Parameters& params) {
    const ParameterSet& e = params.EditedParameters;
    const ParameterSet& w = params.WorkingParameters;
    return e.ControlUnitKind != w.ControlUnitKind || e.FaultUnitOn != w.FaultUnitOn ||
           e.UnitCount != w.UnitCount;
}

void Cfg_RestoreUnits(Parameters& params) {
    ParameterSet& e = params.EditedParameters;
    const ParameterSet& w = params.WorkingParameters;
    e.UnitCount = w.UnitCount;
    e.FaultUnitOn = w.FaultUnitOn;
    e.ControlUnitKind = w.ControlUnitKind;
}

}  // namespace drimo
