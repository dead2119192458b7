#pragma once
#include <span>

#include "core/windows/window_captions.h"

namespace drimo {

// The caption tables of the bus control unit's and the interrupt service unit's windows
// (113, 1131 to 1133, 114, 1141, 11411, 11412, 1142, 1143); empty for any other code.
std::span<const CaptionChange> BusInterruptCaptions(int code);

}  // namespace drimo
