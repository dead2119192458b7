#include <string>

#include "core/config/dialog_rules.h"
#include "core/model/notation.h"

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
    for (char c : text) {
        if (c != '0' && c != '1') return std::nullopt;
    }
    // A longer pasted text keeps only the six bits an address has.
    return Fmt_BinToInt(text) & 0x3F;
}

std::string AddressText(int32_t address) {
    return Fmt_ByteToBin8(static_cast<int16_t>(address & 0xFF)).substr(2);
}

std::string TimeBoxText(int64_t timeUnits) {
    return std::to_string(timeUnits / 10);
}

}  // namespace drimo
