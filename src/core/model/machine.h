#pragma once

#include "core/model/hardwired_cu.h"
#include "core/model/io_units.h"
#include "core/model/memory_module.h"
#include "core/model/micro_cu.h"
#include "core/model/operating_unit.h"
#include "core/model/system_bus.h"
#include "core/model/word_access.h"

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
