#pragma once
// What the windows that form the control unit's next counter value share (the hardwired unit's
// and the two microprogrammed units'): the addressing-mode lines, the operation lines with the
// mnemonic, and the selects of the value multiplexer.

#include <string_view>
#include <vector>

#include "core/painters/pen.h"
#include "core/painters/snapshot_view.h"
#include "core/windows/form_state.h"

namespace drimo {

// bropDot: the junction dot on the brop line, which the drawings number differently.
void PaintCounterInputLines(const SnapshotView& s, PainterPen& pen, FormState& form,
                            std::string_view bropDot);

// The controls PaintCounterInputLines writes.
std::vector<std::string_view> CounterInputLineControls(std::string_view bropDot);

}  // namespace drimo
