#pragma once
// The peripheral controller's overview (18), its bus control unit (183) and the bus control
// unit's interrupt service (1831).

#include <string>
#include <string_view>
#include <vector>

#include "core/painters/window_painter.h"

namespace drimo {

void Paint_PerConOverview(const PaintContext& ctx, FormState& form);
void Paint_PerConBusUnit(const PaintContext& ctx, FormState& form);
void Paint_PerConInterruptService(const PaintContext& ctx, FormState& form);

// The name of controller d (1 to 8) in a language: "KP1.3", or "PC1.3" in English.
std::string ControllerName(int d, std::string_view language);

// Every control the three painters write, for the layouts' completeness check.
std::vector<std::string_view> ControllerControls(std::string_view form);

}  // namespace drimo
