#pragma once
#include <string_view>
#include <vector>

#include "core/painters/window_painter.h"

namespace drimo {

// The bus control unit v3_113 and its child windows.
void Paint_BusControlUnit(const PaintContext& ctx, FormState& form);
void Paint_MarMdr(const PaintContext& ctx, FormState& form);
void Paint_SyncArbitration(const PaintContext& ctx, FormState& form);
void Paint_BcuControl(const PaintContext& ctx, FormState& form);

// Every control these painters write on a form (empty for any other form).
std::vector<std::string_view> BusControlControls(std::string_view form);

}  // namespace drimo
