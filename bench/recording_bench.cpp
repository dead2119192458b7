/*
 * Times the clock loop over the default program with signal recording off and on. Each iteration
 * is one Sim_Step on a copy of the start machine, and a halt puts that copy back to the start
 * state with the timer paused. The flag string handed to the recorder is checked after the runs.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/core/sim/sim_fixture.h"
#include "core/signals/signal_names.h"
#include "core/signals/signal_recorder.h"

namespace {

// Runs of the clock loop over the default program with signal recording off (0) and on (1):
// what one record per tick costs.
void BM_ClockLoopRecording(benchmark::State& state) {
    drimo::testing::DefaultRig start;
    // The name tables are filled before the recorder is built from this display.
    drimo::Sig_InitNameTables(start.sim.display);
    auto m = std::make_unique<drimo::Machine>(*start.m);
    drimo::Simulator sim = start.sim;
    std::string flag = "DA";
    drimo::SignalRecorder recorder(sim.display, start.working(), flag);
    sim.recorder = state.range(0) != 0 ? &recorder : nullptr;
    sim.StatisticsChecked = 1;
    int64_t passes = 0;
    for (auto _ : state) {
        const int64_t before = sim.sys_time;
        sim.Sim_Step(*m);
        passes += (sim.sys_time - before) / sim.params().TimeStep;
        if (m->cpu.HaltFlag == 1) {
            state.PauseTiming();
            *m = *start.m;
            sim.sys_time = 0;
            state.ResumeTiming();
        }
    }
    state.counters["passes/s"] =
        benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kIsRate);
    // The flag string is passed to the recorder by reference; if it no longer reads "DA" after the
    // runs, the benchmark is reported as failed.
    if (flag != "DA") state.SkipWithError("recording failed");
}
BENCHMARK(BM_ClockLoopRecording)->Arg(0)->Arg(1);

}  // namespace
