#pragma once
// The windows of one DMA controller, for the unit SelectedDmaUnit names: the overview v3_17,
// the bus control unit v3_173 with its interrupt, hold and bus-master pages, and the three
// control units v3_174, v3_175, v3_176 with their signal pages.

#include <span>
#include <string>
#include <string_view>

#include "core/painters/window_painter.h"

namespace drimo {

void Paint_DmaOverview(const PaintContext& ctx, FormState& form);
void Paint_DmaBusUnit(const PaintContext& ctx, FormState& form);
void Paint_DmaInterruptService(const PaintContext& ctx, FormState& form);
void Paint_DmaHoldService(const PaintContext& ctx, FormState& form);
void Paint_DmaBusMaster(const PaintContext& ctx, FormState& form);

// Every control the painter of a DMA form writes (empty for any other form), found by letting it
// paint a blank form for the first unit and for a later one: each section writes all its
// controls on every call.
std::span<const std::string> DmaWindowControls(std::string_view form);

}  // namespace drimo
