#pragma once
#include "core/windows/form_state.h"

namespace drimo {

// The ALU block window explains one bit of its combining block or of a class gate in a frame
// that a click on that part opens; a second click closes it. At most one frame is open, and
// which one is known only from its marker's cross-hatch.
void SwitchDetailFrame(FormState& form, int part);

}  // namespace drimo
