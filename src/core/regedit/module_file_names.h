#pragma once
// The names of the module files whose contents the machine took over, as the context file keeps
// them beside the state they describe.
#include <cstdint>
#include <string>

#include "core/config/parameters.h"

namespace drimo {

// Modules in the order the names are kept: MEM, CPU, DMA, KP1, KP2, FAULT.
enum class ModuleName { Mem, Cpu, Dma, Kp1, Kp2, Fault };

// A module file was applied to the live state: its name becomes the live one and, while the
// simulated time is 0 (the applied state is then also the start state), the start one as well.
void KeepModuleFileName(DisplayState& live, Parameters& params, int64_t sysTime, ModuleName module,
                        const std::string& name);

}  // namespace drimo
