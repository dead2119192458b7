#pragma once
#include <string_view>

#include "core/painters/micro_gate_pages.h"
#include "core/painters/micro_op_pages.h"
#include "core/painters/window_painter.h"

namespace drimo {

// Bit CW<bit> of the current microinstruction (entry 190, rightmost character CW0); any
// character but "1" reads as 0.
bool ControlWordBit(const SnapshotView& snapshot, int bit);

// The gate display rule: every output from its own signal (never from the inputs), then every
// input line from its raw bit (an inverted input is red when its bit is 1); the pen ends at its
// default.
void PaintGatePage(const PaintContext& ctx, FormState& form, const GatePage& page);

// The operation number the vertical units' signal pages show: CW6..CW0, or 255 (none) for a
// branch word, and for operation 0 unless IRHout and Xin are both active.
int ShownOperation(const SnapshotView& snapshot);

// The operation page rule: every signal line from its own signal, then every decoder output red
// when it is the shown operation, a grouped input showing the operation it stands for or "x".
void PaintOpPage(const PaintContext& ctx, FormState& form, const OpPage& page);

void Paint_MixedCuPuSignalsPage2Top(const PaintContext& ctx, FormState& form);
void Paint_MixedCuPuSignalsPage2(const PaintContext& ctx, FormState& form);
void Paint_MixedCuPuSignalsPage1Top(const PaintContext& ctx, FormState& form);
void Paint_MixedCuPuSignalsPage1(const PaintContext& ctx, FormState& form);
void Paint_MixedCuOwnSignalsTop(const PaintContext& ctx, FormState& form);
void Paint_MixedCuOwnSignals(const PaintContext& ctx, FormState& form);
void Paint_VerticalCuPuSignalsPage2(const PaintContext& ctx, FormState& form);
void Paint_VerticalCuPuSignalsPage1(const PaintContext& ctx, FormState& form);
void Paint_VerticalCuOwnSignalsTop(const PaintContext& ctx, FormState& form);
void Paint_VerticalCuOwnSignals(const PaintContext& ctx, FormState& form);

}  // namespace drimo
