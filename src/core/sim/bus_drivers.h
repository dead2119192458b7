#pragma once

#include "core/model/io_units.h"
#include "core/model/memory_module.h"
#include "core/model/system_bus.h"

namespace drimo {

struct Machine;

// Recomputes from scratch who drives each bus and shared line (BusDriven).
void Sim_BusDrivers(Machine& m);

// The parts Sim_BusDrivers is made of, for a loop that keeps the drives of units it does not
// evaluate: the processor, the memory, and one I/O unit added to flags already set.
BusDriven ProcessorDrives(const Machine& m);
// Inline, as the units' below: the fast loop adds the memory's at every propagation.
inline void AddMemoryDrives(BusDriven& d, const MemSignals& mem) {
    if (mem.MemDbusEnable == 1) d.DBUS = 1;
    if (mem.MemFcbusEnable == 1) d.FCBUS = 1;
}
// Inline: the fast loop adds a unit's drives whenever the unit has stepped.
inline void AddKpDrives(BusDriven& d, const KpBusOutputs& kp, int device) {
    if (kp.dbusDrive == 1) d.DBUS = 1;
    if (kp.fcbusDrive == 1) d.FCBUS = 1;
    if (kp.intrDrive == 1) (device <= 4 ? d.intr1 : d.intr2) = 1;
}

inline void AddDmaDrives(BusDriven& d, const DmaBusOutputs& dma) {
    if (dma.abusDrive == 1) d.ABUS = 1;
    if (dma.dbusDrive == 1) d.DBUS = 1;
    if (dma.rdbusDrive == 1) d.RDBUS = 1;
    if (dma.wrbusDrive == 1) d.WRBUS = 1;
    if (dma.fcbusDrive == 1) d.FCBUS = 1;
    if (dma.hldrDrive == 1) d.hldr = 1;
    if (dma.intrDrive == 1) d.intr3 = 1;
}

}  // namespace drimo
