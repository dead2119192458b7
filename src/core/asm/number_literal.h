#pragma once
// Number literals of the assembly language: decimal, x. hexadecimal, o. octal, b. binary,
// with an optional minus sign in front of the prefix.
#include <cstdint>
#include <string_view>

namespace drimo {

struct LiteralResult {
    bool ok = false;
    uint16_t LiteralBits = 0;  // the 16-bit word (0 after a failure)
    int LiteralIllegal = 0;    // a character that is no digit of the base
    int LiteralOverflow = 0;   // a value out of range
};

LiteralResult ASM_ParseNumber(std::string_view text);

}  // namespace drimo
