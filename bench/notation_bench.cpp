#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/model/memory_image.h"
#include "core/model/notation.h"

// The word paths the clock loop takes: no text is parsed or built.
static void BM_MemoryWordReadWrite(benchmark::State& state) {
    drimo::MemoryImage image;
    uint16_t a = 0;
    for (auto _ : state) {
        image.SetWord(a, static_cast<uint16_t>(image.Word(static_cast<uint16_t>(a + 1)) + 1));
        a = static_cast<uint16_t>(a + 7);
    }
    benchmark::DoNotOptimize(image.Word(0));
}
BENCHMARK(BM_MemoryWordReadWrite);

// Writing a register into a snapshot buffer.
static void BM_WriteBits16(benchmark::State& state) {
    char out[16];
    uint16_t w = 0;
    for (auto _ : state) {
        drimo::WriteBits16(w++, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_WriteBits16);

static void BM_BinToHex4(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(drimo::Fmt_BinToHex4("0000000010100101"));
}
BENCHMARK(BM_BinToHex4);
