#pragma once
// Per-bit display views derived from the snapshot after each fill, for the register,
// interrupt, ALU and control-unit windows. A text element is '0', '1' (or a hex digit in
// IrhHexDigits), or '\0' for the empty text that a short or non-hex entry gives.

#include <array>
#include <cstdint>
#include <string>

#include "core/sim/signal_table.h"

namespace drimo {

struct Machine;

struct BitViews {
    // Element k is bit k - 1 (element 1 bit 0 .. element 16 bit 15); element 0 unused.
    std::array<char, 17> BitViewIrh{};
    std::array<char, 17> BitViewX{};
    std::array<char, 17> BitViewY{};
    std::array<char, 17> BitViewF{};
    std::array<char, 17> BitViewM{};
    std::array<char, 17> BitViewPsw{};
    std::array<char, 5> IrhHexDigits{};  // element i: i-th digit from the right
    std::array<char, 5> BitViewImr{};    // element i: mask bit i - 1
    char PswInView = 0;
    char PswOutView = 0;
    std::array<uint8_t, 5> MaskedRequestsView{};  // elements 2..4: irm1..irm3; 1 never written
    std::array<char, 2> IntPriorityCodeView{};    // high bit, low bit
    uint8_t PrekidView = 0;
    std::array<uint8_t, 61> DecoderOutputsView{};  // elements 1..60
    std::array<char, 4> NewFlagsView{};            // V, C, Z, N
    std::array<uint8_t, 4> AddressingModeView{};   // regind, rindpom, memdir, nepsrd
    uint8_t Ldst32View = 0;
    std::array<uint8_t, 15> BranchConditionsView{};  // elements 1..14: eql .. nvf
    int StepValueT = 0;                              // 0..255; 255 is the initial step "Ti"
};

// Rebuilds every view from the snapshot and the few live values the views name; the decoded
// mnemonic goes to `mnemonicView` (a display item with a start value).
void Sim_SplitSignalBits(BitViews& v, std::string& mnemonicView, const SignalTable& table,
                         const Machine& m);

}  // namespace drimo
