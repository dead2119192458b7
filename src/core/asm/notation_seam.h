#pragma once
// The notation helpers the assembler uses. They belong to the model; until they are on main
// this seam carries stand-ins with the same names and behaviour.
#include <cstdint>
#include <string>
#include <string_view>

#if __has_include("model/notation.h")
#include "model/notation.h"
#else
namespace drimo {

// Exactly 4 upper-case hexadecimal digits: the last 4 of the value's form.
inline std::string Fmt_LongToHex4(int32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const auto v = static_cast<uint32_t>(value);
    std::string out(4, '0');
    for (int i = 0; i < 4; ++i) out[3 - i] = kDigits[(v >> (4 * i)) & 0xF];
    return out;
}

// 1 to 4 hexadecimal digits to their bits; "0" for each missing digit in front; other
// lengths give "".
inline std::string Fmt_HexToBin16(std::string_view text) {
    if (text.empty() || text.size() > 4) return {};
    std::string out(4 - text.size(), '0');
    for (char c : text) {
        int v = 0;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        for (int b = 3; b >= 0; --b) out.push_back(((v >> b) & 1) ? '1' : '0');
    }
    return out;
}

}  // namespace drimo
#endif
