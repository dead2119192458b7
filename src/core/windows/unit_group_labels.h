#pragma once
#include <string_view>

#include "core/windows/form_state.h"
#include "core/windows/parent_rule.h"

namespace drimo {

// The group names on the bus control and interrupt windows (the units on a request or hold line):
// a group of exactly one unit is named by that unit ("KP1", "PC1", "DMA"), any other count by the
// group ("KP1.x", "PC1.x", "DMA1.x"). "E" names the controller groups PC; the DMA name is the
// same in every language. Does nothing for a window without group labels.
void ApplyUnitGroupLabels(int code, std::string_view language, const UnitCounts& counts,
                          FormState& form);

}  // namespace drimo
