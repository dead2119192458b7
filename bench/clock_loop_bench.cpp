#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "../tests/core/sim/sim_fixture.h"

// Counts heap allocations, so the benchmarks can show that a run of the clock loop makes none.
static std::atomic<long> g_allocations{0};

// The counting operator new hands out malloc memory, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using drimo::ClockMode;
using drimo::Machine;
using drimo::Simulator;
// The simulator after its defaults: the default program in memory, one update pass made.
using Start = drimo::testing::DefaultRig;

// Runs of the clock loop ("Simulacija") over the default program, as Clk+ drives it; restarts
// from the start state whenever the processor halts. Arguments: the control-unit kind, 1 for
// every I/O group full, 1 for the fast loop (0: the plain loop it must match).
void BM_ClockLoopRuns(benchmark::State& state) {
    Start start;
    start.working().ControlUnitKind = static_cast<int32_t>(state.range(0));
    if (state.range(1) == 1) start.working().UnitCount.values = {4, 4, 4};
    start.sim.Sim_ClockLoop(*start.m, ClockMode::Azuriranje);
    auto m = std::make_unique<Machine>(*start.m);
    Simulator sim = start.sim;
    sim.referenceLoop = state.range(2) == 0;
    int64_t passes = 0, timeUnits = 0;
    long allocations = 0;
    for (auto _ : state) {
        const int64_t before = sim.sys_time;
        const long a0 = g_allocations;
        sim.Sim_Step(*m);
        allocations += g_allocations - a0;
        passes += (sim.sys_time - before) / sim.params().TimeStep;
        timeUnits += sim.sys_time - before;
        if (m->cpu.HaltFlag == 1) {
            state.PauseTiming();
            *m = *start.m;
            sim.sys_time = 0;
            state.ResumeTiming();
        }
    }
    state.counters["passes/s"] =
        benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsRate);
    state.counters["units/s"] =
        benchmark::Counter(static_cast<double>(timeUnits), benchmark::Counter::kIsRate);
    state.counters["allocs/run"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ClockLoopRuns)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}, {0, 1}})
    ->ArgNames({"kind", "fullIo", "fast"});

// The default program from the start state to its halt, with the snapshot filled after each
// run as Clk+ does.
void BM_DefaultProgramToHalt(benchmark::State& state) {
    Start start;
    auto m = std::make_unique<Machine>();
    int64_t passes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        *m = *start.m;
        Simulator sim = start.sim;
        state.ResumeTiming();
        while (m->cpu.HaltFlag == 0) {
            sim.Sim_Step(*m);
            sim.Sim_FillSignalTable(*m);
            sim.Sim_SplitSignalBits(*m);
        }
        passes += sim.sys_time / sim.params().TimeStep;
        benchmark::DoNotOptimize(sim.display.SignalTable[152]);
    }
    state.counters["passes/s"] =
        benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DefaultProgramToHalt)->Unit(benchmark::kMicrosecond);

// One "Azuriranje" pass with its snapshot and views.
void BM_UpdatePass(benchmark::State& state) {
    Start start;
    for (auto _ : state) start.sim.Sim_ClockLoop(*start.m, ClockMode::Azuriranje);
}
BENCHMARK(BM_UpdatePass);

}  // namespace
