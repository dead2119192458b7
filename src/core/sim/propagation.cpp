/*
 * Carries the bus's driven value into the blocks' bus-facing state after one block has been
 * evaluated. The bus drivers are combined first. Then the processor, the memory and each I/O group
 * read the bus in a fixed order, skipping the block just evaluated. A group's daisy-chain input is
 * set from its acknowledge line before its units read the bus.
 */
#include "core/sim/propagation.h"

#include <algorithm>

#include "core/model/machine.h"
#include "core/sim/bus_drivers.h"

namespace drimo {

void Sim_Propagate(Machine& m, int k) {
    Sim_BusDrivers(m);
    if (k != kBlockCpu) Cpu_UpdateFromBus(m.cpu, m.bus);
    if (k != kBlockMemory) Mem_UpdateFromBus(m.mem, m.bus);

    IoUnits& io = m.io;
    // A group has at most four units, whatever a count from outside says.
    const int kp1 = std::min<int>(io.UnitCount[kGroupKp1], 4);
    const int kp2 = std::min<int>(io.UnitCount[kGroupKp2], 4);
    const int dma = std::min<int>(io.UnitCount[kGroupDma], 4);
    if (k != kBlockKp1) {
        io.chain.kp1 = m.bus.lines.inta1;
        for (int d = 1; d <= 4; ++d) {
            if (d <= kp1) Kp_UpdateFromBus(io, m.bus, d);
        }
    }
    if (k != kBlockKp2) {
        io.chain.kp2 = m.bus.lines.inta2;
        for (int i = 1; i <= 4; ++i) {
            if (i <= kp2) Kp_UpdateFromBus(io, m.bus, i + 4);
        }
    }
    // The data-register inputs follow the bus whichever block has just run.
    for (int d = 1; d <= kp1; ++d) Kp_SelectDrInput(io, m.bus, d);
    for (int d = 5; d <= kp2 + 4; ++d) Kp_SelectDrInput(io, m.bus, d);
    if (k != kBlockDma) {
        io.chain.dma = m.bus.lines.inta3;
        io.chain.dmaGrant = m.bus.lines.hlda;
        // DMA units are numbered 9 to 12, after the two controller groups' 1 to 8.
        for (int d = 9; d <= 12; ++d) {
            if (d <= dma + 8) Dma_UpdateFromBus(io, m.bus, d);
        }
    }
    for (int d = 9; d <= dma + 8; ++d) Dma_SelectDrInput(io, m.bus, d);
}

}  // namespace drimo
