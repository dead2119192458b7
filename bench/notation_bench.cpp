#include <benchmark/benchmark.h>

#include "app/app_title.h"

// Placeholder until the clock loop exists: keeps the benchmark program building.
static void BM_Title(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(drimo::App_MakeTitle("E", true, ""));
}
BENCHMARK(BM_Title);
