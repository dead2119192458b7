#pragma once
// The hardwired control unit: a step counter whose every output is a fixed function of the step
// T (the decoder of hardwired_signal_table.h) plus the branch logic that picks the next step.
// The branch signals, val signals and multi-way targets are kept here for every control-unit
// kind: the microprogrammed units set the same branch signals from their microinstructions.

#include <array>
#include <cstdint>

#include "core/model/hardwired_signal_table.h"

namespace drimo {

struct Cpu;

enum class HwCond : uint8_t {
    eql,
    neq,
    grt,
    gre,
    lss,
    leq,
    grtu,
    greu,
    lssu,
    lequ,
    neg,
    nneg,
    ovf,
    nvf,
};
inline constexpr int kHwCondCount = 14;

struct HardwiredCu {
    uint16_t StepCounter = 0;   // CNT; changes only at the CPU clock edge
    uint16_t T = 0;             // copy of StepCounter taken by each combinational pass
    uint16_t CounterInput = 0;  // what StepCounter loads when ldCNT
    uint16_t KMOP = 0;
    uint16_t KMADRLD = 0;
    uint16_t KMADRST = 0;
    uint16_t KMBRANCH = 0;
    uint8_t ldCNT = 0, incCNT = 0;
    uint8_t branch = 0;
    uint8_t ldst32 = 0;
    std::array<uint8_t, kHwBranchCount> br{};
    std::array<uint8_t, kHwValCount> val{};
    std::array<uint8_t, kHwCondCount> cond{};
    // The unit's own view of the interrupt condition (used only for branching).
    uint8_t prekid = 0, prirr = 0;

    uint8_t& operator[](HwBranch b) { return br[static_cast<std::size_t>(b)]; }
    uint8_t operator[](HwBranch b) const { return br[static_cast<std::size_t>(b)]; }
    uint8_t& operator[](HwVal v) { return val[static_cast<std::size_t>(v)]; }
    uint8_t operator[](HwVal v) const { return val[static_cast<std::size_t>(v)]; }
    uint8_t operator[](HwCond c) const { return cond[static_cast<std::size_t>(c)]; }
};

// The combinational pass: the nine steps below in order.
void CuO_Combinational(HardwiredCu& cu, Cpu& cpu);
// The clock edge.
void CuO_ClockEdge(HardwiredCu& cu);

void CuO_StepCopy(HardwiredCu& cu);
// Shared with the microprogrammed units.
void CuO_BranchConditions(HardwiredCu& cu, const Cpu& cpu);
void CuO_IrhFields(HardwiredCu& cu, const Cpu& cpu);
void CuO_BranchTaken(HardwiredCu& cu, const Cpu& cpu);
// The decoder: branch signals, val signals, operating-unit and ALU signals of step T.
void CuO_BranchSignals(HardwiredCu& cu);
void CuO_CuSignals(HardwiredCu& cu);
void CuO_PuSignals(const HardwiredCu& cu, Cpu& cpu);
void CuO_NextValue(HardwiredCu& cu, const Cpu& cpu);
void CuO_LoadInc(HardwiredCu& cu, const Cpu& cpu);
void CuO_CounterStep(HardwiredCu& cu);

// The multi-way targets by instruction word.
uint16_t CuO_Kmop(uint16_t irh);
uint16_t CuO_Kmadrld(uint16_t irh);
uint16_t CuO_Kmadrst(uint16_t irh);

}  // namespace drimo
