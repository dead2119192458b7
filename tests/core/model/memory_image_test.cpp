/*
 * Checks the text-backed memory image and the word-access helpers built on it. A row is 128 hex
 * digits, or 32 words of four digits, and is stored exactly as given, letter case included. Tests
 * fill images through SetRowText, SetWord and Mem_WriteWord, then read back with RowText, Word,
 * WordText and Mem_ReadWord. Refused input is checked by comparing the whole image with a copy
 * taken beforehand. Because case is part of the stored text, equality and RowEquals can tell apart
 * rows whose word values agree.
 */
#include "core/model/memory_image.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/model/notation.h"
#include "core/model/word_access.h"

namespace drimo {
namespace {

// A row of 128 zero digits. An emptied row reads back as this, and so does every untouched row of
// the default image.
const std::string kZeroRow(128, '0');

// Draws each of the 128 digits from both letter cases with the seeded generator, so a round trip
// also shows that case survives.
std::string RandomRow(std::mt19937& rng) {
    static constexpr std::string_view digits = "0123456789abcdefABCDEF";
    // The range is inclusive, so indices run from 0 to 21 and every listed digit can be drawn.
    std::uniform_int_distribution<std::size_t> pick(0, digits.size() - 1);
    std::string row(128, '0');
    for (char& c : row) c = digits[pick(rng)];
    return row;
}

TEST(MemoryImage, RowsRoundTripExactlyWithTheirLetterCase) {
    std::mt19937 rng(1234);
    std::vector<std::string> rows;
    MemoryImage image;
    // Rows are numbered from 1, not 0, through kRowCount.
    for (int r = 1; r <= MemoryImage::kRowCount; ++r) {
        rows.push_back(RandomRow(rng));
        ASSERT_TRUE(image.SetRowText(r, rows.back())) << "row " << r;
    }
    for (int r = 1; r <= MemoryImage::kRowCount; ++r) {
        ASSERT_EQ(image.RowText(r), rows[static_cast<std::size_t>(r - 1)]) << "row " << r;
        for (int w = 0; w < MemoryImage::kWordsPerRow; ++w) {
            // The word address is (r-1)*32 + w. For example, row 2, word 3 is address 35 (0x0023),
            // and its digits start at offset 12 of the row text.
            const auto a = static_cast<uint16_t>((r - 1) * 32 + w);
            const std::string digits =
                rows[static_cast<std::size_t>(r - 1)].substr(static_cast<std::size_t>(4 * w), 4);
            ASSERT_EQ(image.Word(a), *ParseHexWord(digits)) << "word " << WordToHex(a);
            ASSERT_EQ(image.WordText(a), digits) << "word " << WordToHex(a);
        }
    }
    // A copy is an independent image with the same text.
    MemoryImage copy = image;
    EXPECT_TRUE(copy == image);
    // Word 0 lies in row 1, so only row 1 stops matching while row 2 still does.
    copy.SetWord(0, static_cast<uint16_t>(image.Word(0) + 1));
    EXPECT_FALSE(copy == image);
    EXPECT_TRUE(copy.RowEquals(image, 2));
    EXPECT_FALSE(copy.RowEquals(image, 1));
}

TEST(MemoryImage, WritingAWordKeepsTheRestOfItsRowAsStored) {
    MemoryImage image;
    const std::string row = "abcd" + std::string(120, 'e') + "Ff01";
    ASSERT_TRUE(image.SetRowText(7, row));
    // 6*32+1 = 193 (0x00C1) is word 1 of row 7, at digits 4 to 7. Only those digits change, and
    // the lower-case digits around them keep their case.
    image.SetWord(6 * 32 + 1, 0xBEEF);
    EXPECT_EQ(image.RowText(7), "abcdBEEF" + std::string(116, 'e') + "Ff01");
    // 0x00DF = 223 = 6*32+31 is the last word of row 7. A successful write returns nullopt, and
    // the value text keeps its lower case.
    EXPECT_EQ(Mem_WriteWord(image, "00DF", "0a0b"), std::nullopt);
    EXPECT_EQ(image.RowText(7), "abcdBEEF" + std::string(116, 'e') + "0a0b");
    EXPECT_EQ(image.Word(0x00DF), 0x0A0B);
    // Letter case makes rows differ even where the words are equal.
    MemoryImage upper;
    ASSERT_TRUE(upper.SetRowText(7, "ABCDBEEF" + std::string(116, 'E') + "0A0B"));
    // The words are equal, but only the letter case of the text differs.
    EXPECT_FALSE(upper.RowEquals(image, 7));
}

TEST(MemoryImage, RefusedRowsChangeNothing) {
    MemoryImage image;
    image.SetWord(0x0040, 0x1234);
    const MemoryImage before = image;
    struct Case {
        const char* what;
        int row;
        std::string text;
    } const cases[] = {
        {"127 characters", 3, std::string(127, '1')},
        {"129 characters", 3, std::string(129, '1')},
        {"a blank", 3, std::string(127, '1') + " "},
        {"a non-hex letter", 3, "g" + std::string(127, '1')},
        {"row 0", 0, kZeroRow},
        {"row 2049", 2049, kZeroRow},
    };
    // Each case is refused: the length is not 128, there is a blank or a non-hex letter, or the
    // row lies outside 1 to 2048. The image must still equal the copy taken before.
    for (const auto& c : cases) {
        EXPECT_FALSE(image.SetRowText(c.row, c.text)) << c.what;
        EXPECT_TRUE(image == before) << c.what;
    }
    // Rows outside the valid range read back as empty text rather than zeros.
    EXPECT_EQ(image.RowText(0), "");
    EXPECT_EQ(image.RowText(2049), "");
    // An empty row reads as zeros.
    EXPECT_TRUE(image.SetRowText(3, ""));
    EXPECT_EQ(image.RowText(3), kZeroRow);
    EXPECT_EQ(image.Word(0x0040), 0);
}

TEST(WordAccess, AddressesPlaceWordsInTheirRows) {
    MemoryImage image;
    // Mem_ReadWord takes its address as a bit string, while Mem_WriteWord takes hex.
    EXPECT_EQ(Mem_ReadWord(image, "0000000000000000").word, "0000");
    ASSERT_EQ(Mem_WriteWord(image, "FFFF", "1A2B"), std::nullopt);
    // 0xFFFF = 65535 = 2047*32+31 is the last word of row 2048, at offset 124.
    EXPECT_EQ(image.RowText(2048).substr(124), "1A2B");
    ASSERT_EQ(Mem_WriteWord(image, "0", "C3D4"), std::nullopt);
    EXPECT_EQ(image.RowText(1).substr(0, 4), "C3D4");
    // Hex "1f" is 31, the last word of row 1. The 8-bit string "00011111" on the next line names
    // the same word.
    ASSERT_EQ(Mem_WriteWord(image, "1f", "0123"), std::nullopt);
    EXPECT_EQ(Mem_ReadWord(image, "00011111").word, "0123");  // 8-character address: row 1
    EXPECT_EQ(image.RowText(1).substr(124), "0123");

    // "1", "01" and "0001" all name word 0001.
    for (const char* address : {"1", "01", "001", "0001"}) {
        MemoryImage m;
        ASSERT_EQ(Mem_WriteWord(m, address, "ABCD"), std::nullopt) << address;
        EXPECT_EQ(m.Word(1), 0xABCD) << address;
        EXPECT_EQ(Mem_ReadWord(m, "0000000000000001").word, "ABCD") << address;
    }
    // A short bit-string address whose first character is "1" reads as all ones above it.
    EXPECT_EQ(Mem_ReadWord(image, "1").word, "1A2B");
    // The word comes back as stored, lower case included.
    ASSERT_EQ(Mem_WriteWord(image, "0150", "fffd"), std::nullopt);
    // Fmt_HexToBin16 turns the hex address into the 16-bit string the read expects.
    EXPECT_EQ(Mem_ReadWord(image, Fmt_HexToBin16("0150")).word, "fffd");
}

TEST(WordAccess, BadAddressesAndValuesAreRefusedAndChangeNothing) {
    MemoryImage image;
    ASSERT_TRUE(image.SetRowText(1, "abcd" + std::string(124, '0')));
    const MemoryImage before = image;
    struct Case {
        std::string address, value;
        MemFailure failure;
        const char* code;
    } const writes[] = {
        {"", "1234", MemFailure::BadAddress, "M2"},
        {"12345", "1234", MemFailure::BadAddress, "M2"},
        {"12G4", "1234", MemFailure::BadAddress, "M2"},  // would otherwise land on 0124
        {" 12", "1234", MemFailure::BadAddress, "M2"},
        {"0x1", "1234", MemFailure::BadAddress, "M2"},
        {"0001", "123", MemFailure::BadValue, "M2A"},
        {"0001", "12345", MemFailure::BadValue, "M2A"},
        {"0001", "12g4", MemFailure::BadValue, "M2A"},
        {"0001", "", MemFailure::BadValue, "M2A"},
        {"0001", " 123", MemFailure::BadValue, "M2A"},
    };
    for (const auto& c : writes) {
        const auto e = Mem_WriteWord(image, c.address, c.value);
        ASSERT_TRUE(e.has_value()) << "address \"" << c.address << "\" value \"" << c.value << "\"";
        EXPECT_EQ(e->failure, c.failure)
            << "address \"" << c.address << "\" value \"" << c.value << "\"";
        EXPECT_EQ(e->code, c.code) << "address \"" << c.address << "\" value \"" << c.value << "\"";
        EXPECT_TRUE(image == before)
            << "address \"" << c.address << "\" value \"" << c.value << "\"";
    }
    // The read addresses contain a digit other than 0 or 1, have 17 characters, hold a blank, or
    // are empty. Each fails with M1, echoes its input and returns no word.
    for (const std::string address : {"", "0000000000000012", "10000000000000000", "0 1"}) {
        const MemReadResult r = Mem_ReadWord(image, address);
        ASSERT_FALSE(r.ok()) << "read \"" << address << "\"";
        EXPECT_EQ(r.error->code, "M1") << "read \"" << address << "\"";
        EXPECT_EQ(r.error->input, address);
        EXPECT_EQ(r.word, "");
    }
}

TEST(WordAccess, ErrorReportNamesWhereTheWriteStopped) {
    MemoryImage image;
    ASSERT_TRUE(image.SetRowText(2,
                                 "1111"
                                 "2222"
                                 "3333" +
                                     std::string(116, '0')));
    // Address 0x22 = 34 is word 2 of row 2, and the 'x' makes the value refused. The report gives
    // the address in decimal, the first 50 digits of the row, and the 8 digits before the word.
    const auto e = Mem_WriteWord(image, "22", "12x4");
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(Mem_ErrorReport(*e, 130),
              "Greška:    M2A\n\n"
              "Greška pri radu sa datotekom sadržaja memorije\n\n"
              "adr = 34   adrd = 2\n\n"
              "adrw = 2   sys_time = 130\n\n"
              "value$_50 = 111122223333" +
                  std::string(38, '0') +
                  "\n\n"
                  "pom$ = 11112222");

    // "2" is not a bit string, so the read fails and its report carries zeros and an empty row
    // text.
    const MemReadResult r = Mem_ReadWord(image, "2");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(Mem_ErrorReport(*r.error, 0),
              "Greška:    M1\n\n"
              "Greška pri radu sa datotekom sadržaja memorije\n\n"
              "adr = 0   adrd = 0\n\n"
              "adrw = 0   sys_time = 0\n\n"
              "value$_50 = ");
}

TEST(WordAccess, DefaultImage) {
    MemoryImages memory;
    // Written first so the later checks show that loading the default clears what was there.
    ASSERT_EQ(Mem_WriteWord(memory.MemoryRows, "2000", "1234"), std::nullopt);  // cleared first
    int hookCalls = 0;
    // The hook runs exactly once, after the start image has been copied.
    Mem_LoadDefaultImage(memory, [&] {
        ++hookCalls;
        // The start image is in place before the simulation is brought to its start values.
        EXPECT_TRUE(memory.InitialMemoryImage == memory.MemoryRows);
    });
    EXPECT_EQ(hookCalls, 1);
    // 0x0150 = 336 = 10*32+16 is word 16 of row 11, which is why offset 64 of row 11 reads FFFD
    // below.
    EXPECT_EQ(Mem_ReadWord(memory.MemoryRows, Fmt_HexToBin16("0150")).word, "FFFD");
    EXPECT_EQ(Mem_ReadWord(memory.MemoryRows, Fmt_HexToBin16("0109")).word, "0000");
    EXPECT_EQ(memory.MemoryRows.RowText(9),
              "F141"
              "0150"
              "F302"
              "0002"
              "4121"
              "05FE"
              "F601"
              "0151"
              "FFFE" +
                  std::string(92, '0'));
    EXPECT_EQ(memory.MemoryRows.RowText(11).substr(64, 8), "FFFD0000");
    // Only rows 9 and 11 hold nonzero words after loading.
    for (int r = 1; r <= MemoryImage::kRowCount; ++r) {
        const bool zero = memory.MemoryRows.RowText(r) == kZeroRow;
        EXPECT_EQ(zero, r != 9 && r != 11) << "row " << r;
    }
    EXPECT_TRUE(memory.InitialMemoryImage == memory.MemoryRows);
    // Loading leaves the backup image empty.
    EXPECT_TRUE(memory.MemoryBackup == MemoryImage());

    // Mem_Clear empties only the live rows, so the start image keeps the default.
    Mem_Clear(memory.MemoryRows);
    EXPECT_TRUE(memory.MemoryRows == MemoryImage());
    EXPECT_FALSE(memory.InitialMemoryImage == MemoryImage());
    // A null hook is accepted, and the start image is still set.
    Mem_LoadDefaultImage(memory, nullptr);  // no start hook: the image alone
    EXPECT_TRUE(memory.InitialMemoryImage == memory.MemoryRows);
}

}  // namespace
}  // namespace drimo
