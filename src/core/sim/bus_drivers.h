#pragma once

#include "core/model/io_units.h"
#include "core/model/system_bus.h"

namespace drimo {

struct Machine;

// Recomputes from scratch who drives each bus and shared line (BusDriven).
void Sim_BusDrivers(Machine& m);

// The parts Sim_BusDrivers is made of, for a loop that keeps the drives of units it does not
// evaluate: the processor and the memory, and one I/O unit added to flags already set.
BusDriven ProcessorAndMemoryDrives(const Machine& m);
void AddKpDrives(BusDriven& d, const KpBusOutputs& kp, int device);
void AddDmaDrives(BusDriven& d, const DmaBusOutputs& dma);

}  // namespace drimo
