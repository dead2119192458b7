#pragma once
// The processor's step text is rebuilt once after each step at the first window change, and
// once more the first time each processor sub-block window is opened.

#include <functional>

namespace drimo {

class Simulator;

// Rebuilds the processor's step text through `rebuildCpuText` (the builder of the language "S"
// for the control-unit kind, passed the kind), clears every sub-block's flag when a step has run
// since (FirstPass), then marks the sub-block CpuSubBlock (none when it is 0).
void Text_MarkCpuBlock(Simulator& sim, const std::function<void(int kind)>& rebuildCpuText);

}  // namespace drimo
