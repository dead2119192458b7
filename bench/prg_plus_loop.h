#pragma once
// The long-running loop both Prg+ benchmarks run, headless and through the windows.

#include <cstdint>
#include <string>

#include "core/app/simulation.h"
#include "core/asm/assembler.h"

namespace drimo::bench {

constexpr int kLoopCount = 2000;
// Two setup instructions, ADD and BNEQ per pass of the loop, then STMEM and HALT.
constexpr int64_t kInstructions = 2 + 2 * kLoopCount + 2;

inline std::string LoopSource() {
    return "        ORG = x.100\r\n"
           "        LDRID [R4]x.0150, R1\r\n"
           "        LDIMM 1, R2\r\n"
           "LOOP:   ADD R1, R2, R1\r\n"
           "        BNEQ LOOP\r\n"
           "        STMEM x.0151, R1\r\n"
           "        HALT\r\n"
           "        DC -" +
           std::to_string(kLoopCount) + ", x.150\r\n        END\r\n";
}

// The start values for the control-unit kind, every I/O group full (four units) when fullIo,
// and the loop assembled into memory.
inline void PrepareLoop(Simulation& s, int kind, bool fullIo) {
    StartValueStore& v = s.params.StartValues;
    v.ControlUnitKind = kind;
    if (fullIo) {
        for (IoGroup g : {IoGroup::KP1, IoGroup::KP2, IoGroup::DMA}) v.UnitCount[g] = 4;
    }
    Assembler a;
    a.ASM_Prevodjenje("compile_load", LoopSource(), s.machine->memory, 0);
}

}  // namespace drimo::bench
