#pragma once
#include <span>

#include "core/windows/window_captions.h"

namespace drimo {

// The caption tables of the peripheral controller's windows 18, 183, 1831, 184, 1841, 185 and
// 1851 (empty for any other code).
std::span<const CaptionChange> ControllerWindowCaptions(int code);

}  // namespace drimo
