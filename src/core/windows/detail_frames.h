#pragma once
#include <array>
#include <string_view>

#include "core/windows/form_state.h"

namespace drimo {

// The parts of the ALU block window that open an explanation frame, for parts 1 to 5: the
// combining block and the four class gates.
inline constexpr std::string_view kDetailFrameForm = "v3_1121";
inline constexpr std::array<std::string_view, 5> kDetailFrameAreas = {"Image7", "Image2", "Image8",
                                                                      "Image9", "Image10"};

// The part a click area of a form opens, 1 to 5; 0 for any other control or form.
constexpr int DetailFramePart(std::string_view form, std::string_view control) {
    if (form != kDetailFrameForm) return 0;
    for (std::size_t k = 0; k < kDetailFrameAreas.size(); ++k) {
        if (control == kDetailFrameAreas[k]) return static_cast<int>(k) + 1;
    }
    return 0;
}

// The ALU block window explains one bit of its combining block or of a class gate in a frame
// that a click on that part opens; a second click closes it. At most one frame is open, and
// which one is known only from its marker's cross-hatch.
void SwitchDetailFrame(FormState& form, int part);

}  // namespace drimo
