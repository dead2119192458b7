#pragma once

#include <cstdint>

namespace drimo {

struct Cpu;
struct SystemBus;

// The processor's bus control unit: its flip-flops, combinational signals and the samples the
// next clock edge reads. run and enFFC live in CpuSignals.
struct BusControlUnit {
    // Flip-flops, changed only at the CPU clock edge.
    uint8_t FFC = 0;
    uint8_t DFFC = 0;
    uint8_t FHOLD = 0;
    uint8_t hlda = 0;  // also drives the bus line hlda
    uint8_t rd = 0, ReadLock = 0;
    uint8_t wr = 0, WriteLock = 0;
    uint8_t IntackCycle = 0, IntackLock = 0;
    uint8_t ReadDataLatch = 0;

    // Combinational signals.
    uint8_t enrwi = 0;
    uint8_t OEread = 0;
    uint8_t OEwrite = 0;
    uint8_t wfc = 0;
    uint8_t inta = 0;
    uint8_t ldMDR = 0;

    // Samples taken in the combinational pass (what the windows show as the unit's copies).
    uint8_t FFCSample = 0, enFFCSample = 0, FHOLDSample = 0;
    uint8_t rdSample = 0, ReadLockSample = 0;
    uint8_t wrSample = 0, WriteLockSample = 0;
    uint8_t IntackCycleSample = 0, IntackLockSample = 0;
};

// Step 2 of the combinational pass (also the interrupt unit's samples and SINTR1..3).
void Bcu_Control(Cpu& cpu, SystemBus& bus);
// Step 11: ldMDR and MdrInput.
void Bcu_MdrSelect(Cpu& cpu, const SystemBus& bus);
// Clock-edge steps 1, 6 and 7.
void Bcu_ClockEdge(Cpu& cpu, const SystemBus& bus);
void Bcu_HoldAck(Cpu& cpu, SystemBus& bus);
void Bcu_CycleFlops(Cpu& cpu);

}  // namespace drimo
