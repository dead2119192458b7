#pragma once
// The overviews of the three microprogrammed control units (116 mixed, 117 vertical, 118
// nanoprogrammed) and their next-mPC windows (1161 mixed, 1171 vertical and nanoprogrammed).

#include <string>
#include <string_view>
#include <vector>

#include "core/painters/window_painter.h"

namespace drimo {

// The SignalTable entry whose value the multiplexer passes into mPC: the opcode entry (194) on
// brop, else value A (192) on bradrld, else value B (193) on bradrst, else the current word's
// address field (190). The decoder raises at most one of the three; should two be on at once,
// the choice is the control unit's own priority.
int SelectedMpcInput(const SnapshotView& snapshot);

// The nine-bit display form of an entry: bit 8 as "0" or "1", then two hexadecimal digits of
// bits 7..0. Bit k is the (k + 1)-th character from the right; a position the text does not
// reach reads as 0.
std::string NineBitText(std::string_view bits);

// What the two mPC gates show: "ld" = load condition, run and not halted; "inc" = no load
// condition, run and not halted, or no clock simulated yet.
struct MpcGates {
    bool loadCondition = false;
    bool ld = false;
    bool inc = false;
};
MpcGates MpcGateLines(const SnapshotView& snapshot);

void Paint_MixedCu(const PaintContext& ctx, FormState& form);
void Paint_VerticalCu(const PaintContext& ctx, FormState& form);
void Paint_NanoCu(const PaintContext& ctx, FormState& form);
void Paint_MixedCuNextMpc(const PaintContext& ctx, FormState& form);
void Paint_VerticalCuNextMpc(const PaintContext& ctx, FormState& form);

// Every control the five painters write, for the layouts' completeness check.
std::vector<std::string_view> MicroCuControls(std::string_view form);

}  // namespace drimo
