#include <benchmark/benchmark.h>

#include <memory>

#include "model/machine.h"
#include "sim/io_groups.h"
#include "sim/propagation.h"

// The I/O part of one clock-loop pass with all twelve units present and ticking: edges, then
// each group's combinational steps and propagation. A DMA memory-to-memory burst keeps the units
// busy; it is restarted whenever it completes.
static void BM_IoGroupsFullConfiguration(benchmark::State& state) {
    auto m = std::make_unique<drimo::Machine>();
    m->io.UnitCount = {4, 4, 4};
    m->bus.lines.RDBUS = m->bus.lines.WRBUS = m->bus.lines.FCBUS = 1;
    drimo::DmaState& dma = m->io.dma[9].st;
    const drimo::IoTicks ticks{true, true, true};
    for (auto _ : state) {
        if (dma.DmaWCR == 0) {
            dma.DmaWCR = 64;
            dma.DmaCR = 0x00B4;
        }
        m->bus.lines.hlda = drimo::LineActiveLow(m->bus.lines.hldr, m->bus.driven.hldr) ? 1 : 0;
        drimo::Sim_IoClockEdges(*m, ticks);
        drimo::Mem_ClockEdge(m->mem, m->bus, m->memory.MemoryRows);
        drimo::Mem_Combinational(m->mem, m->bus);
        if (m->mem.sig.MemFcbusEnable == 1) m->bus.lines.FCBUS = m->mem.sig.MemFcbusOut;
        drimo::Sim_Propagate(*m, drimo::kBlockMemory);
        drimo::Sim_StepIoGroups(*m, false, ticks);
        drimo::Sim_Propagate(*m, drimo::kBlockNone);
        benchmark::DoNotOptimize(m->bus.DBUS);
    }
}
BENCHMARK(BM_IoGroupsFullConfiguration);
