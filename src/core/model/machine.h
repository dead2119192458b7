#pragma once

#include "model/hardwired_cu.h"
#include "model/io_units.h"
#include "model/memory_module.h"
#include "model/micro_cu.h"
#include "model/operating_unit.h"
#include "model/system_bus.h"
#include "model/word_access.h"

namespace drimo {

// The whole simulated machine: processor, memory module with its image, the system bus and the
// I/O units. A fresh Machine holds the simulator's default start values (with an all-zero
// memory; the default program is written by Mem_WriteDefaultImage).
struct Machine {
    Cpu cpu;
    HardwiredCu cuo;     // the hardwired control unit and the branch signals of every kind
    MicroprogramCu mcu;  // the mixed, vertical and nanoprogrammed units (kinds 1 to 3)
    MemoryModule mem;
    MemoryImages memory;  // memory.MemoryRows is the live memory
    SystemBus bus;
    IoUnits io;
};

}  // namespace drimo
