#pragma once
#include "core/model/machine.h"
#include "core/painters/snapshot_view.h"

namespace drimo {

// Fills the view painters read from the machine after a step, at the moment the signal table has
// been filled: the table itself, which shared lines are driven, the bus-request line and the
// daisy-chain outputs of the controllers. The view keeps a pointer to `table`.
void Paint_TakeSnapshot(const Machine& m, const SignalTableText& table, SnapshotView& view);

}  // namespace drimo
