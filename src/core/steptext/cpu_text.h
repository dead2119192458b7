#pragma once
#include <string>

#include "core/steptext/text_language.h"

namespace drimo {

// The processor's step text for the hardwired (kind 0) and the mixed-microprogrammed (kind 1)
// control unit, from the step listing; `step` is T for kind 0 and mPC for kind 1. An illegal
// step value gives the illegal-counter message of the kind alone. The text never ends with CR LF.
std::string ComposeStepCounterText(TextLanguage language, int kind, int step);

// The processor's step text for the vertically microprogrammed (kind 2) and the vertically
// nanoprogrammed (kind 3) control unit, from the vertical microprogram listing at `mpc`.
std::string ComposeVerticalText(TextLanguage language, int kind, int mpc);

}  // namespace drimo
