#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/windows/form_state.h"

namespace drimo {

enum class CaptionMoveProperty : std::uint8_t { None, Left, Top, Width };

struct CaptionMove {
    CaptionMoveProperty property = CaptionMoveProperty::None;
    int stored = 0;
    int english = 0;
};

// One caption a window's Load replaces. The stored text (with diacritics, "S_CE") is the one
// the window's layout draws; it is written there only. An empty "S" or "E" text keeps it.
// English texts may need another place.
struct CaptionChange {
    std::string_view control;
    std::string_view s;
    std::string_view e;
    std::array<CaptionMove, 3> moves{};
};

// The caption table of a window (empty for windows that change no caption).
std::span<const CaptionChange> WindowCaptions(int code);

// Load's language step: "E" first, then "S"; any other language keeps the stored captions.
void ApplyWindowCaptions(int code, std::string_view language, FormState& form);

}  // namespace drimo
