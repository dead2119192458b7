#pragma once

namespace drimo {

struct Machine;

// Which block the clock loop has just evaluated; that block keeps its bus interface as its own
// combinational step left it.
enum BlockNumber : int {
    kBlockCpu = 1,
    kBlockMemory = 2,
    kBlockKp1 = 3,
    kBlockKp2 = 4,
    kBlockDma = 5,
    kBlockNone = 99,
};

// Sim_BusDrivers, then the bus-facing part of every block other than k, in a fixed order.
void Sim_Propagate(Machine& m, int k);

}  // namespace drimo
