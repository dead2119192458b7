/*
 * Moves the three I/O groups through each pass of the clock loop: KP1 holds units 1 to 4, KP2
 * holds units 5 to 8 and DMA holds units 9 to 12. The configuration step fills the unit counts and
 * the per-device settings. The clock-edge step runs, for each present unit of a ticking group, the
 * unit's edge and then its device's edge. Sim_StepIoGroups handles KP1, then KP2, then DMA. Each
 * group latches its chain inputs from the acknowledge lines, sets its wired request lines, and
 * runs its units' combinational steps before propagating its block, so each group reads the lines
 * as the group before it and its propagation left them.
 */
#include "sim/io_groups.h"

#include <algorithm>

#include "config/parameters.h"
#include "model/machine.h"
#include "sim/propagation.h"

namespace drimo {

void Sim_TakeIoConfiguration(Machine& m, const ConfigItems& config) {
    IoUnits& io = m.io;
    const IoGroup groups[] = {IoGroup::KP1, IoGroup::KP2, IoGroup::DMA};
    for (int g = 0; g < 3; ++g) {
        // Counts out of range are clamped, so 6 becomes 4 and -1 becomes 0; index g follows the
        // order KP1, KP2, DMA of groups[].
        const int count = std::clamp<int>(config.UnitCount[groups[g]], 0, 4);
        io.UnitCount[static_cast<size_t>(g)] = static_cast<uint8_t>(count);
    }
    // Only entries 1 to kIoDeviceCount are written; entry 0 of the machine's arrays is left as it
    // is.
    for (int d = 1; d <= kIoDeviceCount; ++d) {
        const size_t i = static_cast<size_t>(d);
        io.UnitAddress[i] = config.UnitAddress[d];
        io.IntrPulse[i] = config.IntrPulse[d];
        io.DeviceAccessTime[i] = config.DeviceAccessTime[d];
    }
}

void Sim_IoClockEdges(Machine& m, IoTicks ticks) {
    IoUnits& io = m.io;
    for (int d = 1; d <= 8; ++d) {
        // A unit whose group has no edge in this pass is skipped, even when it is present.
        const bool tick = d <= 4 ? ticks.kp1 : ticks.kp2;
        if (tick && Io_UnitPresent(io, d)) {
            Kp_ClockEdge(io, m.bus, d);
            // The device's edge comes after its unit's edge, so it meets whatever that edge wrote.
            Dev_ClockEdge(io, d);
        }
    }
    // The DMA group's edge is independent of the KP groups' edges; with no DMA tick only KP units
    // have run.
    if (!ticks.dma) return;
    for (int d = 9; d <= 12; ++d) {
        if (Io_UnitPresent(io, d)) {
            Dma_ClockEdge(io, m.bus, d);
            Dev_ClockEdge(io, d);
        }
    }
}

namespace {

void StepKpGroup(Machine& m, bool update, bool tick, int first, UnitGroup group) {
    IoUnits& io = m.io;
    BusLines& lines = m.bus.lines;
    const bool kp1 = group == kGroupKp1;
    (kp1 ? io.chain.kp1 : io.chain.kp2) = kp1 ? lines.inta1 : lines.inta2;
    // A wired line: every unit's request counts, present or not, while the group has units.
    uint8_t line = 1;
    // The line is active low: it is 1 unless a unit in any of the group's four slots has intr ==
    // 1. A group with no units leaves it at 1, whatever state its slots hold.
    if (io.UnitCount[group] > 0) {
        for (int d = first; d < first + 4; ++d) {
            if (io.kp[static_cast<size_t>(d)].st.intr == 1) line = 0;
        }
    }
    (kp1 ? lines.intr1 : lines.intr2) = line;
    for (int d = first; d < first + 4; ++d) {
        if ((update || tick) && Io_UnitPresent(io, d)) {
            Kp_Combinational(io, m.bus, d);
            Dev_Combinational(io, d);
            const KpBusOutputs& out = io.kp[static_cast<size_t>(d)].st.out;
            // When more than one unit drives FCBUS, the one with the highest number wins, because
            // it writes last.
            if (out.fcbusDrive == 1) lines.FCBUS = out.fcbusValue;
        }
    }
    // The group's propagation runs only when its units could have been stepped and the group has
    // units.
    if ((update || tick) && io.UnitCount[group] > 0) {
        Sim_Propagate(m, kp1 ? kBlockKp1 : kBlockKp2);
    }
}

void StepDmaGroup(Machine& m, bool update, bool tick) {
    IoUnits& io = m.io;
    BusLines& lines = m.bus.lines;
    // Both DMA chain inputs are latched: inta3 feeds the interrupt chain and hlda feeds the grant
    // chain.
    io.chain.dma = lines.inta3;
    io.chain.dmaGrant = lines.hlda;
    // Both lines are wired and active low, so any DMA slot that requests pulls its line to 0.
    uint8_t intr = 1, hold = 1;
    if (io.UnitCount[kGroupDma] > 0) {
        for (int d = 9; d <= 12; ++d) {
            const DmaState& st = io.dma[static_cast<size_t>(d)].st;
            if (st.intr == 1) intr = 0;
            if (st.hldr == 1) hold = 0;
        }
    }
    lines.intr3 = intr;
    lines.hldr = hold;
    for (int d = 9; d <= 12; ++d) {
        if ((update || tick) && Io_UnitPresent(io, d)) {
            Dma_Combinational(io, m.bus, d);
            Dev_Combinational(io, d);
            const DmaBusOutputs& out = io.dma[static_cast<size_t>(d)].st.out;
            if (out.rdbusDrive == 1) lines.RDBUS = out.rdbusValue;
            if (out.wrbusDrive == 1) lines.WRBUS = out.wrbusValue;
            if (out.fcbusDrive == 1) lines.FCBUS = out.fcbusValue;
        }
    }
    if ((update || tick) && io.UnitCount[kGroupDma] > 0) Sim_Propagate(m, kBlockDma);
}

}  // namespace

void Sim_StepIoGroups(Machine& m, bool update, IoTicks ticks) {
    StepKpGroup(m, update, ticks.kp1, 1, kGroupKp1);
    StepKpGroup(m, update, ticks.kp2, 5, kGroupKp2);
    StepDmaGroup(m, update, ticks.dma);
}

}  // namespace drimo
