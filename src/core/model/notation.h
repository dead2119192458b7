#pragma once
// The one place where machine values turn into text and back.
//
// Registers, buses and words are uint16_t inside the core. At the edges (files, the signal
// snapshot, painters, step texts, dialogs) they are written as a BitString ("0"/"1" characters,
// most significant bit first) or a HexWord (four hexadecimal digits, upper case on output, either
// case on input). Every such conversion in the program goes through this module so that the
// rules below hold everywhere, in particular the rule for short bit strings:
//
//   Bit k of a BitString is the first character of its rightmost k + 1 characters. A string
//   shorter than k + 1 characters therefore reads its missing high positions as its own first
//   character ("01" is 0001, "1" is FFFF, "10" is FFFE); the empty string reads as all zeros.
//   Only the character '1' counts as a set bit.
//
// The Fmt_* conversions never fail: a bad character contributes nothing or zero, exactly as each
// function says. Code that must refuse bad input (an address typed by a user, a word from a
// file) uses the Parse* helpers, which return std::nullopt instead of guessing.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace drimo {

using BitString = std::string;
using HexWord = std::string;

// ---- bit arrays -------------------------------------------------------------------------
// A bit array holds one bit per element, element 0 being bit 0 (the least significant).
// Only the value 1 counts as set; any other value counts as 0. (Callers that keep the
// classic 1-based layout pass a span starting at element 1.)

// Two upper-case hex digits of bits 7..0.
std::string Fmt_Bits8ToHex(std::span<const int16_t, 8> bits);
// Four upper-case hex digits (a HexWord) of bits 15..0.
std::string Fmt_Bits16ToHex(std::span<const int16_t, 16> bits);
// One upper-case hex digit of bits 3..0.
std::string Fmt_Bits4ToHex(std::span<const int16_t, 4> bits);

// ---- bit strings and hex words ----------------------------------------------------------

// HexWord of the rightmost 16 bit positions of `bits`, by the short-string rule.
std::string Fmt_BinToHex4(std::string_view bits);
// One character to its 4 bits: " " and "0" give "0000", a hex digit of either case its bits;
// anything else (another character, the empty string, two or more characters) gives "".
std::string Fmt_HexDigitToBin4(std::string_view digit);
// 1 to 4 hex digits to a 16-character BitString, zero-extended in front. Any other length gives
// "". A character that is not a hex digit (the blank excepted, which reads as 0) loses its
// 4-bit group, so "12G4" gives the 12 characters "000100100100".
std::string Fmt_HexToBin16(std::string_view hex);
// HexWord of the value modulo 65536 (-1 gives "FFFF").
std::string Fmt_LongToHex4(int32_t value);
// As Fmt_LongToHex4 without leading zeros, at least one digit (0 gives "0").
std::string Fmt_LongToHex(int32_t value);
// 8-character BitString of the low byte (-1 gives "11111111").
std::string Fmt_ByteToBin8(int16_t value);
// 9-character BitString of a value 0 to 511. Other values give their low 9 bits.
std::string Fmt_IntToBin9(int16_t value);
// The value of `bits` (read over its whole length, rightmost character weighing 1) plus one
// for mode "inc", minus one for "dec", unchanged for any other mode, as a 16-character
// BitString; wraps modulo 65536.
std::string Fmt_BinIncDec(std::string_view bits, std::string_view mode);
// True when every character is a hex digit of either case; true for the empty string.
bool Fmt_IsHex(std::string_view text);

// Value of a text of "0"/"1" characters, rightmost first: each decimal digit d adds
// d * 2^position, any other character adds nothing. The sum wraps in the result's width instead
// of overflowing, so Fmt_BinToInt("1111111111111111") is -1.
int32_t Fmt_BinToLong(std::string_view bits);
int16_t Fmt_BinToInt(std::string_view bits);

// ---- hex entry boxes --------------------------------------------------------------------
// The state behind an address box of the memory editor and of the memory dump. The caller owns
// it (one per box or dialog), writes HexEntry and calls Fmt_PadHex4.
struct HexEntryState {
    std::string HexEntry;       // the typed text; padded in place to at least 4 characters
    std::string HexEntryBits;   // 16-character BitString of the entry
    int32_t HexEntryValue = 0;  // 0 to 65535
    std::string HexEntryText;   // the entry as an upper-case HexWord
};

// Pads HexEntry with leading zeros to 4 characters ("0000" when empty; a longer entry stays and
// only its rightmost 4 characters count) and converts it. Any character among those 4 that is
// not a hex digit makes all three results zero ("0000000000000000", 0, "0000").
void Fmt_PadHex4(HexEntryState& entry);

// ---- fast word helpers (no allocation) --------------------------------------------------

// Value 0..15 of a hex digit of either case, -1 for any other character.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Upper-case hex digit of the low 4 bits.
constexpr char HexDigitChar(unsigned nibble) {
    return "0123456789ABCDEF"[nibble & 0xFu];
}

// Bit k (0 = least significant) of a BitString by the short-string rule: 0 or 1.
constexpr int BitAt(std::string_view bits, int k) {
    if (bits.empty() || k < 0) return 0;
    const std::size_t n = bits.size();
    const char c =
        n >= static_cast<std::size_t>(k) + 1 ? bits[n - 1 - static_cast<std::size_t>(k)] : bits[0];
    return c == '1' ? 1 : 0;
}

// The 16-bit value of a BitString by the short-string rule (the value Fmt_BinToHex4 writes).
constexpr uint16_t BitsToWord(std::string_view bits) {
    unsigned v = 0;
    for (int k = 0; k < 16; ++k) v |= static_cast<unsigned>(BitAt(bits, k)) << k;
    return static_cast<uint16_t>(v);
}

// Writes the four upper-case hex digits of `word` to out[0..3].
constexpr void WriteHex4(uint16_t word, char* out) {
    for (int i = 0; i < 4; ++i) out[i] = HexDigitChar(static_cast<unsigned>(word) >> (12 - 4 * i));
}

// Writes the 16 bits of `word`, bit 15 first, to out[0..15].
constexpr void WriteBits16(uint16_t word, char* out) {
    for (int i = 0; i < 16; ++i) out[i] = ((word >> (15 - i)) & 1u) ? '1' : '0';
}

// HexWord and 16-character BitString of a word.
std::string WordToHex(uint16_t word);
std::string WordToBits(uint16_t word);

// ---- strict parsing, for text that must be refused when it is bad -----------------------

// Exactly four hex digits of either case.
std::optional<uint16_t> ParseHexWord(std::string_view text);
// One to four hex digits of either case (a memory address as the loader and editor write it).
std::optional<uint16_t> ParseHexAddress(std::string_view text);
// One to sixteen "0"/"1" characters; a short string reads by the short-string rule.
std::optional<uint16_t> ParseBitAddress(std::string_view text);

}  // namespace drimo
