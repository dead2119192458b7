#pragma once
// The step decoder of the hardwired control unit: for every step T = 00..FF, which signals are 1.
// The masks are built once, at compile time, from the step lists in hardwired_signal_table.cpp;
// a combinational pass only indexes them by T.

#include <array>
#include <cstdint>

#include "core/model/cpu_signals.h"

namespace drimo {

// Branch signals, in the order the snapshot keeps them.
enum class HwBranch : uint8_t {
    brbezusl,
    brnotldst32,
    brprekid,
    brprirr,
    brprinm,
    brprcod,
    brpradr,
    brprins,
    breql,
    brneq,
    brgrt,
    brgre,
    brlss,
    brleq,
    brgrtu,
    brgreu,
    brlssu,
    brlequ,
    brneg,
    brnneg,
    brovf,
    brnvf,
    brnotpswp,
    brop,
    bradrld,
    bradrst,
};
inline constexpr int kHwBranchCount = 26;

// Branch-target signals; each selects the step its name carries (kHwValTargets).
enum class HwVal : uint8_t {
    val00,
    val07,
    val10,
    val15,
    val1D,
    val22,
    val9A,
    val9E,
    valC3,
    valC6,
    valC9,
    valD7,
    valD8,
    valD9,
    valDA,
    valDE,
    valDF,
    valE1,
};
inline constexpr int kHwValCount = 18;
inline constexpr std::array<uint8_t, kHwValCount> kHwValTargets = {
    0x00, 0x07, 0x10, 0x15, 0x1D, 0x22, 0x9A, 0x9E, 0xC3,
    0xC6, 0xC9, 0xD7, 0xD8, 0xD9, 0xDA, 0xDE, 0xDF, 0xE1};

// The operating-unit signals this unit generates (member of CpuSignals). Xout, Yout, MARout and
// clhalt are not among them.
struct HwPuSignal {
    uint8_t CpuSignals::*field;
};
inline constexpr int kHwPuCount = 50;
extern const std::array<HwPuSignal, kHwPuCount> kHwPuSignals;

// The ALU operations this unit generates (every one but ones).
inline constexpr int kHwAluCount = 19;
extern const std::array<AluOp, kHwAluCount> kHwAluOps;

// Which signals are 1 at one step: bit i of `branch` is HwBranch i, of `val` HwVal i, of `pu`
// kHwPuSignals[i], of `alu` kHwAluOps[i].
struct HwStepMask {
    uint32_t branch = 0;
    uint32_t val = 0;
    uint64_t pu = 0;
    uint32_t alu = 0;
};

// The decoder, indexed by step 00..FF.
extern const std::array<HwStepMask, 256> kHwStepMasks;

}  // namespace drimo
