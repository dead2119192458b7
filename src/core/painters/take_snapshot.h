#pragma once
#include "core/model/machine.h"
#include "core/painters/snapshot_view.h"

namespace drimo {

// Fills the view painters read from the machine after a step, at the moment the signal table has
// been filled: the table itself, which shared lines are driven, the bus-request line and the
// daisy-chain outputs of the controllers, the step counter and mPC, and read-only pointers to
// the machine and the bit views for everything else. The view keeps pointers to `table`, `m` and
// `bits` and the text of `mnemonic`.
void Paint_TakeSnapshot(const Machine& m, const SignalTableText& table, SnapshotView& view,
                        const BitViews* bits = nullptr, std::string_view mnemonic = {});

}  // namespace drimo
