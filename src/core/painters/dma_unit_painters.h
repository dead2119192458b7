#pragma once
// The control units of a DMA controller: their step counters and the signals they generate.

#include "core/painters/window_painter.h"

namespace drimo {

void Paint_DmaPeripheralUnitCounter(const PaintContext& ctx, FormState& form);
void Paint_DmaPeripheralUnitSignals(const PaintContext& ctx, FormState& form);
void Paint_DmaSlaveUnitCounter(const PaintContext& ctx, FormState& form);
void Paint_DmaSlaveUnitSignals(const PaintContext& ctx, FormState& form);
void Paint_DmaMasterUnitCounter(const PaintContext& ctx, FormState& form);
void Paint_DmaMasterUnitSignals(const PaintContext& ctx, FormState& form);
void Paint_DmaMasterUnitBranch(const PaintContext& ctx, FormState& form);

}  // namespace drimo
