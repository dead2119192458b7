#pragma once
#include <string_view>

namespace drimo {

// The phase of work that a processor step belongs to; it gives the heading line of the text.
enum class PhaseKind { Fetch, FetchEnd, Instruction, Interrupt, None };

struct Phase {
    PhaseKind kind;
    std::string_view mnemonic;  // instruction phases only
};

// Phase of a step of the hardwired step listing (T, or mPC of the mixed unit).
Phase StepCounterPhase(int step);

// Phase of a microinstruction of the vertical microprogram.
Phase VerticalPhase(int mpc);

}  // namespace drimo
