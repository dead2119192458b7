#include <string>

#include "config/dialog_rules.h"

namespace drimo {

namespace {
// Far above anything a box may hold, far below where times 48 overflows 64 bits.
constexpr int64_t kBoxSaturation = 1'000'000'000'000'000;
}  // namespace

std::optional<int64_t> BoxDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > kBoxSaturation) value = kBoxSaturation;
    }
    return value;
}

std::optional<int32_t> BoxAddress(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    for (char c : text) {
        if (c != '0' && c != '1') return std::nullopt;
        value = ((value << 1) | (c - '0')) & 0x3F;  // the rightmost character is bit 0
    }
    return value;
}

std::string AddressText(int32_t address) {
    std::string bits(6, '0');
    for (int i = 0; i < 6; ++i) {
        if ((address >> (5 - i)) & 1) bits[static_cast<std::size_t>(i)] = '1';
    }
    return bits;
}

std::string TimeBoxText(int64_t timeUnits) {
    return std::to_string(timeUnits / 10);
}

}  // namespace drimo
