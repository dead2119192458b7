#pragma once

#include "model/io_units.h"
#include "model/memory_module.h"
#include "model/memory_words.h"
#include "model/operating_unit.h"
#include "model/system_bus.h"

namespace drimo {

// The whole simulated machine: processor, memory module with its image, the system bus and the
// I/O units. A value-initialised Machine is in the simulator's default start state (about 130 KB,
// so hold it on the heap: std::make_unique<Machine>()).
struct Machine {
    Cpu cpu;
    MemoryModule mem;
    MemoryWords memory;
    SystemBus bus;
    IoUnits io;
};

}  // namespace drimo
