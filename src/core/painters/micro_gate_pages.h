#pragma once
// The gate pages of the microprogrammed control units: every generated control signal drawn as
// one AND gate over bits of the current microinstruction (an inverted input where the bit must be
// 0), or as one straight line when it is a single bit. One table per form drives both its layout
// and its painter; the branch gates are derived from the model's own branch numbering, and a test
// holds every gate against the model's decoder.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/model/cpu_signals.h"
#include "core/model/micro_word.h"

namespace drimo {

struct GateInput {
    std::string_view line;
    int bit = 0;  // CW<bit>
    bool inverted = false;
};

inline constexpr int kMaxGateInputs = 6;

// Where a gate's output takes its colour from: a signal entry, or a processor signal integer.
struct GateSource {
    int entry = 0;
    std::uint8_t CpuSignals::*field = nullptr;
};

constexpr GateSource EntrySource(int entry) {
    return {entry, nullptr};
}
constexpr GateSource FieldSource(std::uint8_t CpuSignals::*field) {
    return {0, field};
}

// A row with its caption, column, colour source, output line and signal; the rest is the
// caller's. Row is a gate page's or an operation page's row.
template <class Row>
constexpr Row RowHead(std::string_view caption, int column, GateSource source,
                      std::string_view output, MicroSignal micro) {
    Row r;
    r.caption = caption;
    r.column = column;
    r.source = source;
    r.output = output;
    r.micro = micro;
    return r;
}

struct GateRow {
    std::string_view caption;  // its name label
    int column = 0;            // from 0, left to right; rows stack down a column in table order
    GateSource source;
    std::string_view output;  // the gate's output line, or the single line
    std::array<GateInput, kMaxGateInputs> inputs{};
    int inputCount = 0;  // 0: a single-bit signal, whose bit is singleBit
    int singleBit = -1;
    // The decoder's own signal (mixed pages), or the branch signal from 0 (branch pages).
    MicroSignal micro = MicroSignal::PCout;
    int branch = -1;

    std::span<const GateInput> Inputs() const {
        return std::span<const GateInput>(inputs.data(), static_cast<std::size_t>(inputCount));
    }
};

struct GatePage {
    std::string_view form;
    int columns = 5;
    int height = 0;  // client height of the form, twips
    std::span<const GateRow> rows;
};

// The eight gate pages: 1162p, 1162, 1163p, 1163, 1164p, 1164, 1174p, 1174.
std::span<const GatePage> MicroGatePages();
const GatePage* FindMicroGatePage(std::string_view form);

// The lines a gate page's painter writes: outputs and inputs.
std::vector<std::string_view> GatePageLines(const GatePage& page);

}  // namespace drimo
