#pragma once
// The hardwired control unit's overview (115), its counter input generation (1151) and the
// branch window that all four control-unit kinds share (1155).

#include <string>
#include <string_view>
#include <vector>

#include "core/painters/window_painter.h"

namespace drimo {

// The value of an 8-character bit string, most significant bit first. A character other than
// '1' counts as 0, and so does every position a short text does not reach.
int BitString8Value(std::string_view bits);

// Two upper-case hexadecimal digits.
std::string Hex2(int value);

// The SignalTable entry of the candidate the step counter loads: KMOP (193) when brop is on,
// else KMADRLD (191) for bradrld, KMADRST (192) for bradrst, else KMBRANCH (194); the same
// priority as the control unit's own selection.
int SelectedCounterInput(const SnapshotView& snapshot);

void Paint_HardwiredCu(const PaintContext& ctx, FormState& form);
void Paint_HardwiredCuNextCounter(const PaintContext& ctx, FormState& form);
void Paint_CuBranch(const PaintContext& ctx, FormState& form);

// Every control the three painters write, for the layouts' completeness check.
std::vector<std::string_view> HardwiredCuControls(std::string_view form);

}  // namespace drimo
