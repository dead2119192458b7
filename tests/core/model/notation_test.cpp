/*
 * Pins down the text conversions between bit strings, hex strings, integers and 16-bit words. Each
 * test loops over a table of inputs and expected outputs, and streams the input so that a failure
 * names its case. The cases fix how each function treats empty, short, overlong and malformed
 * text, which differs from one function to another. Several tests cross-check two routes to the
 * same result. The last test round-trips sampled words through both hex and bit text.
 */
#include "core/model/notation.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace drimo {
namespace {

// Full 16-character words of all zero and all one bits, shared by several tables.
const std::string k16Zeros(16, '0');
const std::string k16Ones(16, '1');

// A bit string shorter than 16 is widened with copies of its first character, and only '1' counts
// as set. So "10" becomes 1111111111111110, which is FFFE, while "x1" and "01" widen with zeros to
// 0001. Longer strings keep their rightmost 16 characters.
TEST(Notation, BinToHex4ReadsShortStringsByTheirFirstCharacter) {
    struct Case {
        std::string bits, hex;
    } const cases[] = {
        {"0000000010100101", "00A5"},
        {"", "0000"},
        {"01", "0001"},
        {"1", "FFFF"},
        {"10", "FFFE"},
        {"0101", "0005"},
        {"1010", "FFFA"},
        {"1111"
         "0000000010100101",
         "00A5"},  // 20 characters: the rightmost 16 count
        {"0000"
         "1000000000000001",
         "8001"},
        {"x01z00000000000Q", "2000"},  // only '1' is a set bit, also in first place
        {"x1", "0001"},
        {k16Ones, "FFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fmt_BinToHex4(c.bits), c.hex) << "bits \"" << c.bits << "\"";
        // Both routes must agree on every case, so BitsToWord has to use the same widening rule as
        // Fmt_BinToHex4.
        EXPECT_EQ(WordToHex(BitsToWord(c.bits)), c.hex) << "BitsToWord of \"" << c.bits << "\"";
    }
}

// k counts from the least significant bit of the widened word. "10" widens to 1111111111111110, so
// bit 0 is 0 and bit 15 is 1. The 18-character case reads bit 15 from its rightmost 16 characters,
// which are all zero.
TEST(Notation, BitAtFollowsTheShortStringRule) {
    struct Case {
        std::string bits;
        int k, bit;
    } const cases[] = {
        {"10", 0, 0}, {"10", 1, 1}, {"10", 15, 1}, {"01", 15, 0},
        {"", 0, 0},   {"1", 7, 1},  {"0x", 0, 0},  {"100000000000000000", 15, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BitAt(c.bits, c.k), c.bit) << "bit " << c.k << " of \"" << c.bits << "\"";
}

// Input is left-padded to four digits and each digit becomes four bits, in either case. An
// unreadable digit contributes nothing, so "G" pads to "000G" and yields only twelve zeros. Empty
// text and more than four digits give an empty result.
TEST(Notation, HexToBin16) {
    struct Case {
        std::string hex, bits;
    } const cases[] = {
        {"A", "0000000000001010"},
        {"00a5", "0000000010100101"},
        {"1F", "0000000000011111"},
        {"8000", "1000000000000000"},
        {"fFfF", k16Ones},
        {"", ""},
        {"12345", ""},
        {"12G4", "000100100100"},  // the bad digit's group is missing
        {"G", "000000000000"},
        {" 1", "0000000000000001"},  // a blank reads as 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fmt_HexToBin16(c.hex), c.bits) << "hex \"" << c.hex << "\"";
}

// Exactly one character is converted. A blank reads as 0000, while another non-hex character,
// empty text or two characters gives an empty string.
TEST(Notation, HexDigitToBin4) {
    struct Case {
        std::string digit, bits;
    } const cases[] = {
        {" ", "0000"}, {"0", "0000"}, {"f", "1111"}, {"F", "1111"}, {"9", "1001"},
        {"a", "1010"}, {"G", ""},     {"", ""},      {"12", ""},    {"-", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fmt_HexDigitToBin4(c.digit), c.bits) << "digit \"" << c.digit << "\"";
}

// Both keep only the low 16 bits, so 65536 and INT32_MIN give zero and 0x12345 gives 2345.
// Fmt_LongToHex drops leading zeros but keeps a single 0.
TEST(Notation, LongToHex4AndLongToHex) {
    struct Case {
        int32_t value;
        std::string hex4, hex;
    } const cases[] = {
        {255, "00FF", "FF"},      {65536, "0000", "0"},
        {-1, "FFFF", "FFFF"},     {0, "0000", "0"},
        {240, "00F0", "F0"},      {4096, "1000", "1000"},
        {-2, "FFFE", "FFFE"},     {0x12345, "2345", "2345"},
        {INT32_MIN, "0000", "0"}, {INT32_MAX, "FFFF", "FFFF"},
        {10, "000A", "A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fmt_LongToHex4(c.value), c.hex4) << "Fmt_LongToHex4(" << c.value << ")";
        EXPECT_EQ(Fmt_LongToHex(c.value), c.hex) << "Fmt_LongToHex(" << c.value << ")";
    }
}

// Fmt_ByteToBin8 keeps the low 8 bits: 300 is 0x12C, so it writes 0x2C as 00101100.
TEST(Notation, ByteToBin8AndIntToBin9) {
    struct Case {
        int16_t value;
        std::string bits;
    } const bytes[] = {
        {5, "00000101"}, {300, "00101100"}, {-1, "11111111"}, {0, "00000000"}, {255, "11111111"},
    };
    for (const auto& c : bytes)
        EXPECT_EQ(Fmt_ByteToBin8(c.value), c.bits) << "Fmt_ByteToBin8(" << c.value << ")";

    // Nine zero-padded bits; 304 is 0x130, written as 100110000.
    Case const nines[] = {
        {0, "000000000"},  {304, "100110000"}, {511, "111111111"},
        {15, "000001111"}, {255, "011111111"}, {256, "100000000"},
    };
    for (const auto& c : nines)
        EXPECT_EQ(Fmt_IntToBin9(c.value), c.bits) << "Fmt_IntToBin9(" << c.value << ")";
}

// The result is 16 characters in every case. "inc" and "dec" wrap between all zeros and all ones,
// and any other mode only pads the value.
TEST(Notation, BinIncDecWrapsModulo65536) {
    struct Case {
        std::string bits, mode, result;
    } const cases[] = {
        {k16Zeros, "dec", k16Ones},
        {k16Ones, "inc", k16Zeros},
        {"101", "other", "0000000000000101"},
        {"101", "", "0000000000000101"},
        {"101", "inc", "0000000000000110"},
        {"1", "dec", k16Zeros},  // read over its length, not by the short-string rule
        {"0000000011111111", "inc", "0000000100000000"},
        {"", "inc", "0000000000000001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fmt_BinIncDec(c.bits, c.mode), c.result)
            << "\"" << c.bits << "\" mode \"" << c.mode << "\"";
}

// Element i is bit i, least significant first, and only the value 1 sets it. In b8odd the 2 and -1
// are ignored, which leaves bits 2, 3, 4, 5 and 7, giving 0xBC.
TEST(Notation, BitArraysCountOnlyTheValueOne) {
    const std::array<int16_t, 8> b8{1, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(Fmt_Bits8ToHex(b8), "85");
    const std::array<int16_t, 8> b8odd{2, -1, 1, 1, 1, 1, 0, 1};
    EXPECT_EQ(Fmt_Bits8ToHex(b8odd), "BC");

    std::array<int16_t, 16> b16{};
    b16[0] = 1;
    b16[4] = 1;
    b16[15] = 1;
    b16[14] = 7;
    EXPECT_EQ(Fmt_Bits16ToHex(b16), "8011");

    struct Case {
        std::array<int16_t, 4> bits;
        std::string hex;
    } const fours[] = {
        {{1, 0, 0, 0}, "1"}, {{0, 0, 0, 1}, "8"}, {{1, 0, 1, 0}, "5"},
        {{0, 1, 0, 1}, "A"}, {{1, 1, 1, 1}, "F"}, {{2, 0, 0, 0}, "0"},
    };
    for (const auto& c : fours)
        EXPECT_EQ(Fmt_Bits4ToHex(c.bits), c.hex)
            << "elements " << c.bits[0] << c.bits[1] << c.bits[2] << c.bits[3];
}

// Empty text counts as hex, but a blank does not, even though Fmt_HexDigitToBin4 reads a blank as
// 0000.
TEST(Notation, IsHex) {
    struct Case {
        std::string text;
        bool hex;
    } const cases[] = {
        {"", true}, {"7fA0", true}, {"12G", false}, {" ", false}, {"0123456789abcdefABCDEF", true}};
    for (const auto& c : cases) EXPECT_EQ(Fmt_IsHex(c.text), c.hex) << "\"" << c.text << "\"";
}

// These read the string at its own length with non-'1' characters as 0, so "1" is 1 and "1x0" is
// 4. Fmt_BinToInt keeps the low 16 bits as a signed value.
TEST(Notation, BinToLongAndBinToInt) {
    struct Case {
        std::string bits;
        int32_t asLong;
        int16_t asInt;
    } const cases[] = {
        {"", 0, 0},
        {k16Zeros, 0, 0},
        {k16Ones, 65535, -1},  // beyond the 16-bit result: wraps, never stops
        {"0" + std::string(15, '1'), 32767, 32767},
        {"111111", 63, 63},
        {"0001", 1, 1},
        {"1", 1, 1},
        {"1" + std::string(31, '0'), INT32_MIN, 0},
        {"1x0", 4, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fmt_BinToLong(c.bits), c.asLong) << "Fmt_BinToLong(\"" << c.bits << "\")";
        EXPECT_EQ(Fmt_BinToInt(c.bits), c.asInt) << "Fmt_BinToInt(\"" << c.bits << "\")";
    }
    // A very long text must not overflow a shift.
    EXPECT_EQ(Fmt_BinToLong(std::string(100, '1')), -1);
}

// A short entry is left-padded to four characters. The other fields are filled from the rightmost
// four characters only when all of them are hex; otherwise they become zero, so " 1" pads to "00
// 1" and is rejected. The stale presets prove that every field is overwritten.
TEST(Notation, PadHex4GivesTheWholeConversionOrAllZero) {
    struct Case {
        std::string entry, padded, bits;
        int32_t value;
        std::string text;
    } const cases[] = {
        {"7f", "007f", "0000000001111111", 127, "007F"},
        {"12x4", "12x4", k16Zeros, 0, "0000"},
        {"12345", "12345", "0010001101000101", 0x2345, "2345"},
        {"", "0000", k16Zeros, 0, "0000"},
        {"x1234", "x1234", "0001001000110100", 0x1234, "1234"},
        {" 1", "00 1", k16Zeros, 0, "0000"},
        {"ffff", "ffff", k16Ones, 65535, "FFFF"},
    };
    for (const auto& c : cases) {
        HexEntryState s;
        s.HexEntry = c.entry;
        s.HexEntryBits = "stale";
        s.HexEntryValue = 99;
        s.HexEntryText = "stale";
        Fmt_PadHex4(s);
        EXPECT_EQ(s.HexEntry, c.padded) << "entry \"" << c.entry << "\"";
        EXPECT_EQ(s.HexEntryBits, c.bits) << "entry \"" << c.entry << "\"";
        EXPECT_EQ(s.HexEntryValue, c.value) << "entry \"" << c.entry << "\"";
        EXPECT_EQ(s.HexEntryText, c.text) << "entry \"" << c.entry << "\"";
    }
}

// ParseHexWord needs exactly four hex digits, and ParseHexAddress takes one to four.
// ParseBitAddress takes up to 16 characters of 0 and 1, widened by the first-character rule.
TEST(Notation, StrictParsersRefuseWhatTheyCannotReadExactly) {
    struct Case {
        std::string text;
        std::optional<uint16_t> word, address, bitAddress;
    } const cases[] = {
        {"0000", 0x0000, 0x0000, 0x0000},
        {"ffFF", 0xFFFF, 0xFFFF, std::nullopt},
        {"1", std::nullopt, 0x0001, 0xFFFF},  // a lone "1" as a bit string is all ones
        {"01", std::nullopt, 0x0001, 0x0001},
        {"00011111", std::nullopt, std::nullopt, 0x001F},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"12345", std::nullopt, std::nullopt, std::nullopt},
        {"12G4", std::nullopt, std::nullopt, std::nullopt},
        {" 12", std::nullopt, std::nullopt, std::nullopt},
        {"0x12", std::nullopt, std::nullopt, std::nullopt},
        {"10000000000000001", std::nullopt, std::nullopt, std::nullopt},  // 17 bits
        {"1000000000000001", std::nullopt, std::nullopt, 0x8001},
        {"1021", 0x1021, 0x1021, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseHexWord(c.text), c.word) << "ParseHexWord(\"" << c.text << "\")";
        EXPECT_EQ(ParseHexAddress(c.text), c.address) << "ParseHexAddress(\"" << c.text << "\")";
        EXPECT_EQ(ParseBitAddress(c.text), c.bitAddress) << "ParseBitAddress(\"" << c.text << "\")";
    }
}

// Samples every 0x0123-th word. It checks that hex and bit text each invert exactly, and that
// converting directly between the two text forms matches going through the word.
TEST(Notation, WordTextRoundTrip) {
    for (uint32_t w = 0; w <= 0xFFFF; w += 0x0123) {
        const auto word = static_cast<uint16_t>(w);
        EXPECT_EQ(ParseHexWord(WordToHex(word)), word) << w;
        EXPECT_EQ(BitsToWord(WordToBits(word)), word) << w;
        EXPECT_EQ(Fmt_HexToBin16(WordToHex(word)), WordToBits(word)) << w;
        EXPECT_EQ(Fmt_BinToHex4(WordToBits(word)), WordToHex(word)) << w;
    }
}

}  // namespace
}  // namespace drimo
