/*
 * Parses one literal into a 16-bit word: an optional minus, an optional base letter followed by a
 * dot, then digits. Decimal digits are accumulated with a cap. Other bases are expanded to bits,
 * and at most 16 significant bits are allowed. Sign ranges are checked last, and negatives are
 * stored in two's complement. A failure returns ok false, LiteralBits 0 and exactly one flag set.
 */
#include "core/asm/number_literal.h"

#include <string>

namespace drimo {
namespace {

LiteralResult Illegal() {
    LiteralResult r;
    r.LiteralIllegal = 1;
    return r;
}

LiteralResult Overflow() {
    LiteralResult r;
    r.LiteralOverflow = 1;
    return r;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

LiteralResult ASM_ParseNumber(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    char base = 'd';
    // A prefix counts only when the second character is '.'. An unknown letter such as "z." leaves
    // the base decimal, and the text then fails as illegal.
    if (text.size() >= 2 && text[1] == '.') {
        const char p = text[0];
        if (p == 'B' || p == 'b') base = 'b';
        if (p == 'O' || p == 'o') base = 'o';
        if (p == 'X' || p == 'x') base = 'x';
        if (base != 'd') text.remove_prefix(2);
    }

    uint32_t v = 0;  // capped just above the largest value any sign allows
    if (base == 'd') {
        for (char c : text) {
            if (c < '0' || c > '9') return Illegal();
            v = v * 10 + static_cast<uint32_t>(c - '0');
            // The cap keeps v above every allowed value without letting a long digit string
            // overflow uint32_t.
            if (v > 70000) v = 70000;
        }
    } else {
        // Turn the digits into bits, then apply the 16-significant-bit rule.
        std::string bits;
        for (char c : text) {
            int d = -1;
            int width = 1;
            if (base == 'b') {
                d = (c == '0' || c == '1') ? c - '0' : -1;
            } else if (base == 'o') {
                d = (c >= '0' && c <= '7') ? c - '0' : -1;
                width = 3;
            } else {
                d = HexDigit(c);
                width = 4;
            }
            if (d < 0) return Illegal();
            for (int b = width - 1; b >= 0; --b) bits.push_back(((d >> b) & 1) ? '1' : '0');
        }
        if (bits.size() > 16) {
            // Leading zero bits are allowed; only a '1' before the last 16 bits overflows.
            // "x.0FFFF" is 20 bits with its first '1' at index 4, which is not below 4, so it
            // becomes 0xFFFF. "o.177777" is 18 bits with its first '1' at index 2, so it also
            // gives 0xFFFF.
            if (bits.find('1') < bits.size() - 16) return Overflow();
            bits.erase(0, bits.size() - 16);
        }
        for (char c : bits) v = v * 2 + static_cast<uint32_t>(c - '0');
    }

    // Positive values may reach 65535, negative ones 32768. For example, "-1" gives 0xFFFF,
    // "-32768" gives 0x8000, and "-x.FFFF" overflows because 65535 > 32768.
    if (!negative && v > 65535) return Overflow();
    if (negative && v > 32768) return Overflow();
    LiteralResult r;
    r.ok = true;
    r.LiteralBits = static_cast<uint16_t>(negative ? (65536u - v) & 0xFFFFu : v);
    return r;
}

}  // namespace drimo
