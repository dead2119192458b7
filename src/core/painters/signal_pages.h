#pragma once
// The control-unit signal pages: per control signal an OR gate of the decoder outputs at which
// the unit emits it (or a direct line when there is one). The layouts of these windows are
// generated from these tables, and the step values come from the model's own step decoder, so
// the drawing and the model cannot disagree.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/model/cpu_signals.h"

namespace drimo {

// One drawn input of a gate: the decoder output T<step> and the line that shows it. A collapsed
// input stands for every value between the two lowest and the two highest.
struct SignalPageInput {
    int step;  // 0..255, or kCollapsedInput
    std::string_view line;
};
inline constexpr int kCollapsedInput = -1;

struct SignalPageRow {
    std::string_view signal;     // its name, the caption of its label
    std::string_view nameLabel;  // the label with the name
    std::string_view line;       // the signal line (the gate's output, or the direct line)
    std::string_view gate;       // the OR gate's picture; empty for a direct line
    std::span<const SignalPageInput> inputs;
    std::string_view collapsedLabel;  // live caption of the collapsed input, if any
    int entry;  // SignalTable entry of the signal, or kFromSignals: its CpuSignals integer
    std::uint8_t CpuSignals::*field = nullptr;  // the signal, or
    AluOp op = AluOp::add;                      // the ALU operation when field is null
    int branch = -1;                            // or the control unit's HwBranch
    int val = -1;                               // or its HwVal
};
inline constexpr int kFromSignals = -1;

// Window 1153: 28 ALU, bus and memory signals of the hardwired unit.
std::span<const SignalPageRow> HardwiredPuSignalsPage1();

// Window 1152: 41 register, PSW, interrupt and halt signals of the hardwired unit.
std::span<const SignalPageRow> HardwiredPuSignalsPage2();

// Window 1154: the hardwired unit's 44 own signals, branches and branch targets.
std::span<const SignalPageRow> HardwiredCuOwnSignals();

// The steps (0..255) at which the hardwired unit's decoder emits the row's signal.
std::vector<int> HardwiredSteps(const SignalPageRow& row);

}  // namespace drimo
