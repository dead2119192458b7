#pragma once
#include <span>
#include <string_view>

#include "core/painters/paint_sections.h"
#include "core/painters/window_painter.h"

namespace drimo {

// The system window v3_1 and the processor overview v3_11.
void Paint_System(const PaintContext& ctx, FormState& form);
void Paint_CpuOverview(const PaintContext& ctx, FormState& form);

// The daisy-chain windows v3_131 (KP1 group), v3_132 (KP2 group) and v3_133 (DMA group).
void Paint_ControllerGroup1(const PaintContext& ctx, FormState& form);
void Paint_ControllerGroup2(const PaintContext& ctx, FormState& form);
void Paint_DmaGroup(const PaintContext& ctx, FormState& form);

// The sections these painters run for a form (empty for any other form): the controls the
// window's Part lists as painted.
std::span<const PaintSection> OverviewSections(std::string_view form);

}  // namespace drimo
