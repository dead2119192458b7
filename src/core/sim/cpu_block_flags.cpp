#include "sim/cpu_block_flags.h"

#include "sim/simulator.h"

namespace drimo {

void Text_MarkCpuBlock(Simulator& sim, const std::function<void(int kind)>& rebuildCpuText) {
    if (rebuildCpuText) rebuildCpuText(sim.params().ControlUnitKind);
    auto& flags = sim.display.SubBlockTextFlags;  // sub-block n at n - 1
    if (sim.FirstPass == 1) flags.fill(0);
    // Sub-block 0 (none) has no flag of its own.
    const int block = sim.display.CpuSubBlock;
    if (block >= 1 && block <= 5) flags[static_cast<std::size_t>(block - 1)] = 1;
}

}  // namespace drimo
