/*
 * Converts between the forms a value takes on screen and in files: arrays of 0/1 cells, binary
 * text, hexadecimal text and 16-bit words. Array and word conversions go through an unsigned value
 * that HexDigits or WordToHex/WordToBits turn back into fixed-width text. The parsers return
 * nullopt for text of the wrong length or with a bad digit.
 */
#include "core/model/notation.h"

namespace drimo {
namespace {

constexpr std::string_view kNibbleBits[16] = {
    "0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111",
    "1000", "1001", "1010", "1011", "1100", "1101", "1110", "1111",
};

// Hex digits of the low `digits` nibbles of value, most significant first.
std::string HexDigits(unsigned value, int digits) {
    std::string out(static_cast<std::size_t>(digits), '0');
    for (int i = 0; i < digits; ++i)
        out[static_cast<std::size_t>(i)] = HexDigitChar(value >> (4 * (digits - 1 - i)));
    return out;
}

// Element i sets bit i, so element 0 is the least significant; any element other than 1 counts as
// 0.
unsigned BitArrayValue(std::span<const int16_t> bits) {
    unsigned v = 0;
    for (std::size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == 1) v |= 1u << i;
    return v;
}

// Sum of digit * 2^position over the text, modulo 2^32.
uint32_t BinaryDigitSum(std::string_view bits) {
    uint32_t sum = 0;
    const std::size_t n = bits.size();
    for (std::size_t i = 0; i < n && i < 32; ++i) {
        const char c = bits[n - 1 - i];
        if (c >= '0' && c <= '9') sum += static_cast<uint32_t>(c - '0') << i;
    }
    return sum;
}

}  // namespace

std::string Fmt_Bits8ToHex(std::span<const int16_t, 8> bits) {
    return HexDigits(BitArrayValue(bits), 2);
}

std::string Fmt_Bits16ToHex(std::span<const int16_t, 16> bits) {
    return HexDigits(BitArrayValue(bits), 4);
}

std::string Fmt_Bits4ToHex(std::span<const int16_t, 4> bits) {
    return HexDigits(BitArrayValue(bits), 1);
}

std::string Fmt_BinToHex4(std::string_view bits) {
    return WordToHex(BitsToWord(bits));
}

std::string Fmt_HexDigitToBin4(std::string_view digit) {
    if (digit.size() != 1) return {};
    // A blank reads as 0, so a display slot that has not been filled in yields "0000".
    if (digit[0] == ' ') return "0000";
    const int v = HexDigitValue(digit[0]);
    if (v < 0) return {};
    return std::string(kNibbleBits[v]);
}

std::string Fmt_HexToBin16(std::string_view hex) {
    if (hex.empty() || hex.size() > 4) return {};
    std::string out;
    out.reserve(16);
    // Each missing leading digit adds "0000": "A" becomes twelve zeros followed by 1010.
    for (std::size_t missing = hex.size(); missing < 4; ++missing) out += "0000";
    for (char c : hex) out += Fmt_HexDigitToBin4(std::string_view(&c, 1));
    return out;
}

// Keeps the low 16 bits of the two's-complement value: -1 gives "FFFF".
std::string Fmt_LongToHex4(int32_t value) {
    return WordToHex(static_cast<uint16_t>(static_cast<uint32_t>(value)));
}

std::string Fmt_LongToHex(int32_t value) {
    std::string s = Fmt_LongToHex4(value);
    const std::size_t first = s.find_first_not_of('0');
    // Leading zeros are dropped, but 0 still gives "0" rather than an empty string.
    return first == std::string::npos ? std::string("0") : s.substr(first);
}

std::string Fmt_ByteToBin8(int16_t value) {
    // Only the low byte is used: -1 gives "11111111".
    const unsigned byte = static_cast<uint16_t>(value) & 0xFFu;
    return std::string(kNibbleBits[byte >> 4]) + std::string(kNibbleBits[byte & 0xFu]);
}

std::string Fmt_IntToBin9(int16_t value) {
    // Only the low nine bits are used, written most significant first: 0x130 gives "100110000".
    const unsigned v = static_cast<uint16_t>(value) & 0x1FFu;
    std::string out(9, '0');
    for (int i = 0; i < 9; ++i)
        out[static_cast<std::size_t>(i)] = ((v >> (8 - i)) & 1u) ? '1' : '0';
    return out;
}

std::string Fmt_BinIncDec(std::string_view bits, std::string_view mode) {
    // Only the low 16 bits survive the final conversion, so the sum is kept modulo 2^16.
    unsigned v = 0;
    const std::size_t n = bits.size();
    for (std::size_t i = 0; i < n && i < 16; ++i)
        if (bits[n - 1 - i] == '1') v |= 1u << i;
    // Any mode other than "inc" or "dec" returns the value unchanged. "dec" on all zeros wraps to
    // sixteen ones.
    if (mode == "dec")
        v -= 1;
    else if (mode == "inc")
        v += 1;
    return WordToBits(static_cast<uint16_t>(v));
}

bool Fmt_IsHex(std::string_view text) {
    // Empty text counts as hexadecimal.
    for (char c : text)
        if (HexDigitValue(c) < 0) return false;
    return true;
}

int32_t Fmt_BinToLong(std::string_view bits) {
    return static_cast<int32_t>(BinaryDigitSum(bits));
}

int16_t Fmt_BinToInt(std::string_view bits) {
    // The low 16 bits are read as a signed value: sixteen ones give -1.
    return static_cast<int16_t>(static_cast<uint16_t>(BinaryDigitSum(bits)));
}

void Fmt_PadHex4(HexEntryState& entry) {
    // The entry is padded in place, and only its last four digits are used: "12345" is read as
    // 2345.
    if (entry.HexEntry.size() < 4) entry.HexEntry.insert(0, 4 - entry.HexEntry.size(), '0');
    const std::string_view last4 =
        std::string_view(entry.HexEntry).substr(entry.HexEntry.size() - 4);
    unsigned value = 0;
    for (char c : last4) {
        const int d = HexDigitValue(c);
        // A bad digit among those four resets the bits, the value and the text to zero.
        if (d < 0) {
            entry.HexEntryBits = "0000000000000000";
            entry.HexEntryValue = 0;
            entry.HexEntryText = "0000";
            return;
        }
        value = value * 16 + static_cast<unsigned>(d);
    }
    entry.HexEntryBits = WordToBits(static_cast<uint16_t>(value));
    entry.HexEntryValue = static_cast<int32_t>(value);
    entry.HexEntryText = WordToHex(static_cast<uint16_t>(value));
}

std::string WordToHex(uint16_t word) {
    std::string out(4, '0');
    WriteHex4(word, out.data());
    return out;
}

std::string WordToBits(uint16_t word) {
    std::string out(16, '0');
    WriteBits16(word, out.data());
    return out;
}

std::optional<uint16_t> ParseHexWord(std::string_view text) {
    // Requires exactly four digits, whereas ParseHexAddress accepts one to four.
    if (text.size() != 4) return std::nullopt;
    return ParseHexAddress(text);
}

std::optional<uint16_t> ParseHexAddress(std::string_view text) {
    if (text.empty() || text.size() > 4) return std::nullopt;
    unsigned v = 0;
    for (char c : text) {
        const int d = HexDigitValue(c);
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<unsigned>(d);
    }
    return static_cast<uint16_t>(v);
}

std::optional<uint16_t> ParseBitAddress(std::string_view text) {
    // Accepts one to sixteen characters, each of which must be '0' or '1'.
    if (text.empty() || text.size() > 16) return std::nullopt;
    for (char c : text)
        if (c != '0' && c != '1') return std::nullopt;
    return BitsToWord(text);
}

}  // namespace drimo
