#pragma once
#include <string_view>

#include "core/windows/form_state.h"

namespace drimo {

// An option button of a drawn window shows its round mark filled while it is the chosen one.
// The painter says which through the option's fill style: solid (0) chosen, transparent (1) not.
// A freshly loaded form has no option chosen.
inline void MarkOption(FormState& form, std::string_view option, bool chosen) {
    form.SetFillStyle(option, chosen ? 0 : 1);
}

inline bool OptionMarked(const ControlState* option) {
    return option != nullptr && option->fillStyle == 0;
}

}  // namespace drimo
