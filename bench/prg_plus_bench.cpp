// Prg+ of a long-running loop, as the STEP panel's Prg+ runs it (run session, labels at each
// slice's end, snapshot at the halt), per control-unit kind and configuration, with the clock
// loop that skips what changes nothing and, side by side, with the plain loop it must match.
// Reported as simulated instructions and simulated time units per second: skipping passes
// cannot flatter either.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/prg_plus_loop.h"
#include "core/app/simulation.h"
#include "core/platform/null_host.h"

namespace {

using namespace drimo;

using bench::kInstructions;

// state.range(0): control-unit kind; state.range(1): 1 for every I/O group full (four units);
// state.range(2): 0 for the plain loop, 1 for the fast one.
void BM_PrgPlusLoop(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const bool fullIo = state.range(1) == 1;
    const bool fast = state.range(2) == 1;
    NullHost host;
    auto sim = std::make_unique<Simulation>(host);
    sim->Cfg_SetDefaults();
    bench::PrepareLoop(*sim, kind, fullIo);
    sim->slice.maxTime = std::chrono::hours(1);
    sim->sim.referenceLoop = !fast;

    int64_t passes = 0, instructions = 0, timeUnits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Clear without the question: the start values back, then the update pass.
        Cfg_ClearSimulation(sim->params, *sim);
        sim->Sim_ClockLoop(ClockMode::Azuriranje);
        state.ResumeTiming();
        CommandResult r = sim->Step_PrgPlusCmd();
        while (r == CommandResult::Running) r = sim->Resume();
        state.PauseTiming();
        if (sim->machine->cpu.HaltFlag != 1) {
            state.SkipWithError("the loop did not reach its halt");
            break;
        }
        passes += sim->sim.sys_time / sim->params.WorkingParameters.TimeStep;
        timeUnits += sim->sim.sys_time;
        instructions += kInstructions;
        state.ResumeTiming();
    }
    state.counters["passes/s"] =
        benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsRate);
    state.counters["instr/s"] =
        benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
    state.counters["units/s"] =
        benchmark::Counter(static_cast<double>(timeUnits), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrgPlusLoop)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}, {0, 1}})
    ->ArgNames({"kind", "fullIo", "fast"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
