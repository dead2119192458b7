#include <benchmark/benchmark.h>

#include "../tests/core/sim/sim_fixture.h"

// Runs of the clock loop with all twelve I/O units present while a DMA memory-to-memory burst
// keeps the bus busy; the block is restarted whenever it completes. The processor runs the
// default program and is put back to its start when it halts.
static void BM_ClockLoopFullConfiguration(benchmark::State& state) {
    drimo::testing::DefaultRig rig;
    rig.working().UnitCount.values = {4, 4, 4};
    drimo::Machine& m = *rig.m;
    const drimo::Cpu startCpu = m.cpu;
    drimo::DmaState& dma = m.io.dma[9].st;
    for (auto _ : state) {
        if (dma.DmaWCR == 0) {
            dma.DmaAR1 = 0x0300;
            dma.DmaAR2 = 0x0400;
            dma.DmaWCR = 64;
            dma.DmaCR = 0x00B4;
        }
        if (m.cpu.HaltFlag == 1) m.cpu = startCpu;
        rig.sim.Sim_Step(m);
        benchmark::DoNotOptimize(m.bus.DBUS);
    }
}
BENCHMARK(BM_ClockLoopFullConfiguration);
