#include <benchmark/benchmark.h>

#include <memory>

#include "core/model/machine.h"
#include "core/sim/propagation.h"

// One CPU clock and one memory clock of a read cycle, with the propagation steps the clock loop
// runs after each block: the per-pass cost of the datapath.
static void BM_CpuAndMemoryPass(benchmark::State& state) {
    auto m = std::make_unique<drimo::Machine>();
    m->cpu.MAR = 0x0150;
    m->cpu.sig.read = 1;
    m->cpu.sig.ALUSHIFTout = 1;
    m->cpu.ops[drimo::AluOp::add] = 1;
    for (auto _ : state) {
        drimo::Cpu_ClockEdge(m->cpu, m->bus);
        drimo::Mem_ClockEdge(m->mem, m->bus, m->memory.MemoryRows);
        drimo::Cpu_Combinational(m->cpu, m->bus);
        drimo::Sim_Propagate(*m, drimo::kBlockCpu);
        drimo::Mem_Combinational(m->mem, m->bus);
        drimo::Sim_Propagate(*m, drimo::kBlockMemory);
        drimo::Sim_Propagate(*m, drimo::kBlockNone);
        m->cpu.X++;
    }
    benchmark::DoNotOptimize(m->cpu.IBUS);
}
BENCHMARK(BM_CpuAndMemoryPass);
