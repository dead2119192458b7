#pragma once
// The operation pages of the vertical and nanoprogrammed units: every processing-unit signal as
// an OR gate of the operation decoder's outputs V<n> that raise it (a grouped input standing for
// the rest of them), or as one line when a single operation raises it. One table per form drives
// its layout and its painter; the grouped sets come from the model's own operation table.

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "core/painters/micro_gate_pages.h"

namespace drimo {

inline constexpr int kGroupedOp = -1;
inline constexpr int kMaxOpInputs = 12;

struct OpInput {
    std::string_view line;
    int op = 0;  // the operation number, or kGroupedOp
};

struct OpRow {
    std::string_view caption;
    int column = 0;
    GateSource source;
    std::string_view output;  // the gate's output, or the single line
    MicroSignal micro = MicroSignal::PCout;
    std::string_view groupLabel;  // the grouped input's value label, or empty
    std::array<OpInput, kMaxOpInputs> inputs{};
    int inputCount = 0;  // 0: a single line from operation singleOp
    int singleOp = -1;

    std::span<const OpInput> Inputs() const {
        return std::span<const OpInput>(inputs.data(), static_cast<std::size_t>(inputCount));
    }
};

struct OpPage {
    std::string_view form;
    std::span<const OpRow> rows;
};

// Windows 1172 and 1173.
std::span<const OpPage> MicroOpPages();
const OpPage* FindMicroOpPage(std::string_view form);

// The operations that raise the row's signal in the model.
std::vector<int> ModelOperations(const OpRow& row);
// Those the grouped input stands for: the model's operations without a line of their own.
std::vector<int> GroupedOperations(const OpRow& row);

// The controls a page's painter writes.
std::vector<std::string_view> OpPageControls(const OpPage& page);

}  // namespace drimo
