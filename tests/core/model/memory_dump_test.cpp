/*
 * Tests the text that Mem_DumpText builds from a memory image. The text is a heading followed by
 * lines of eight hex words, each line prefixed with its address. A run of zero lines shows only
 * its first line and a separator, and the last line of the area, EFF8, is always shown. The gap
 * before each word depends on the word's letters, except in the fixed-pitch face, where every gap
 * is four blanks. The position argument counts rows of 32 words, four lines each, from 0 up to
 * 1920, where the area ends at F000. A full page sets pageFull, advances the position to the next
 * row and puts that row's address in Text2.
 */
#include "core/model/memory_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/model/word_access.h"

namespace drimo {
namespace {

// Heading: a title, a line break and a blank line.
const std::string kHead = "memory dump:\r\n\r\n";
// Fourteen blanks, then 42 dashes with single blanks between them: 14 + 83 = 97 characters, plus
// CRLF.
const std::string kSep =
    std::string(14, ' ') +
    "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -\r\n";

// A line of eight zero words: one blank, the address, ')', then eight four-blank gaps each
// followed by a word: 6 + 64 + 2 = 72 characters.
std::string ZeroLine(const std::string& address) {
    std::string s = " " + address + ")";
    for (int k = 0; k < 8; ++k) s += "    0000";
    return s + "\r\n";
}

// A data line from (gap, word) pairs.
std::string DataLine(const std::string& address,
                     const std::vector<std::pair<int, std::string>>& words) {
    // Each word is given its own gap, for lines whose gaps vary.
    std::string s = " " + address + ")";
    for (const auto& [gap, word] : words)
        s += std::string(static_cast<std::size_t>(gap), ' ') + word;
    return s + "\r\n";
}

TEST(MemoryDump, SeparatorIsFourteenBlanksAndFortyTwoDashes) {
    EXPECT_EQ(kSep.size(), 97u + 2u);
    EXPECT_EQ(std::count(kSep.begin(), kSep.end(), '-'), 42);
}

// The whole area is one zero run, and position stays 0 when the page is not full.
TEST(MemoryDump, AllZeroMemoryShowsFirstAndLastLine) {
    MemoryImage image;
    int32_t position = 0;
    const MemoryDumpPage page = Mem_DumpText(image, position);
    EXPECT_EQ(page.Text1, kHead + ZeroLine("0000") + kSep + ZeroLine("EFF8"));
    EXPECT_FALSE(page.pageFull);
    EXPECT_EQ(position, 0);
}

TEST(MemoryDump, DefaultImage) {
    MemoryImages memory;
    Mem_WriteDefaultImage(memory);
    int32_t position = 0;
    const MemoryDumpPage page = Mem_DumpText(memory.MemoryRows, position);
    // Zero runs are cut by line, not by row: the run from 0110 to 0148 shows only 0110 and a
    // separator, even though 0110 shares a row with the data at 0100.
    const std::string expected = kHead + ZeroLine("0000") + kSep +
                                 DataLine("0100", {{4, "F141"},
                                                   {4, "0150"},
                                                   {4, "F302"},
                                                   {4, "0002"},
                                                   {4, "4121"},
                                                   {4, "05FE"},
                                                   {4, "F601"},
                                                   {4, "0151"}}) +
                                 DataLine("0108", {{4, "FFFE"},
                                                   {4, "0000"},
                                                   {4, "0000"},
                                                   {4, "0000"},
                                                   {4, "0000"},
                                                   {4, "0000"},
                                                   {4, "0000"},
                                                   {4, "0000"}}) +
                                 ZeroLine("0110") + kSep +
                                 DataLine("0150", {{4, "FFFD"},
                                                   {4, "0000"},
                                                   {4, "0000"},
                                                   {4, "0000"},
                                                   {4, "0000"},
                                                   {4, "0000"},
                                                   {4, "0000"},
                                                   {4, "0000"}}) +
                                 ZeroLine("0158") + kSep + ZeroLine("EFF8");
    EXPECT_EQ(page.Text1, expected);
    EXPECT_FALSE(page.pageFull);
}

// The gap before the second copy of a word depends on its letters: for example DD00 takes 3
// blanks, DDDD 2, and D000 and FFFF keep 4. The first word after ')' keeps 4 in every case.
TEST(MemoryDump, GapsDependOnTheLettersOfTheWord) {
    struct Case {
        const char* word;
        int gap;
    } const cases[] = {
        {"DD00", 3}, {"DDD0", 2}, {"AB12", 4}, {"ABC1", 3}, {"DDDD", 2}, {"D0A0", 3},
        {"D000", 4}, {"EEE0", 3}, {"FFFF", 4}, {"D0F0", 4}, {"0DE0", 3}, {"ABEC", 3},
    };
    for (const auto& c : cases) {
        MemoryImage image;
        // Address and word are hex strings; nullopt means the write was accepted.
        ASSERT_EQ(Mem_WriteWord(image, "0001", c.word), std::nullopt);
        ASSERT_EQ(Mem_WriteWord(image, "0000", c.word), std::nullopt);
        int32_t position = 0;
        const std::string text = Mem_DumpText(image, position).Text1;
        const std::string line = DataLine("0000", {{4, c.word},
                                                   {c.gap, c.word},
                                                   {4, "0000"},
                                                   {4, "0000"},
                                                   {4, "0000"},
                                                   {4, "0000"},
                                                   {4, "0000"},
                                                   {4, "0000"}});
        EXPECT_EQ(text.substr(kHead.size(), line.size()), line) << c.word;
        // Shown in a fixed-pitch face every word keeps four blanks.
        position = 0;
        const std::string fixed = Mem_DumpText(image, position, DumpFace::FixedPitch).Text1;
        const std::string even = DataLine("0000", {{4, c.word},
                                                   {4, c.word},
                                                   {4, "0000"},
                                                   {4, "0000"},
                                                   {4, "0000"},
                                                   {4, "0000"},
                                                   {4, "0000"},
                                                   {4, "0000"}});
        EXPECT_EQ(fixed.substr(kHead.size(), even.size()), even) << c.word;
    }
}

// In the fixed-pitch face the separator ends with the last column of the words: no wider than
// the lines it separates, its dashes under the words.
TEST(MemoryDump, FixedPitchSeparatorEndsWithTheLastColumn) {
    MemoryImages memory;
    Mem_WriteDefaultImage(memory);
    int32_t position = 0;
    const std::string text = Mem_DumpText(memory.MemoryRows, position, DumpFace::FixedPitch).Text1;
    std::vector<std::string> separators, lines;
    // Splits on CRLF; a line with ')' at index 5 is a data line.
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
        const std::string line = text.substr(at, end - at);
        if (line.find('-') != std::string::npos)
            separators.push_back(line);
        else if (line.size() > 5 && line[5] == ')')
            lines.push_back(line);
    }
    ASSERT_EQ(separators.size(), 3u);
    ASSERT_FALSE(lines.empty());
    const size_t lastColumn = lines.front().size();
    const size_t firstWord = lines.front().find_first_not_of(' ', 6);
    for (const std::string& l : lines) EXPECT_EQ(l.size(), lastColumn) << l;
    for (const std::string& sep : separators) {
        EXPECT_EQ(sep.size(), lastColumn);
        EXPECT_EQ(sep.back(), '-');
        EXPECT_GE(sep.find('-'), firstWord);
        EXPECT_LE(sep.find('-'), firstWord + 3);
    }
}

TEST(MemoryDump, ASingleZeroGroupBetweenDataHasNoSeparator) {
    MemoryImage image;
    ASSERT_EQ(Mem_WriteWord(image, "0000", "1111"), std::nullopt);
    ASSERT_EQ(Mem_WriteWord(image, "0010", "2222"), std::nullopt);
    int32_t position = 0;
    const std::string text = Mem_DumpText(image, position).Text1;
    const std::string zeros = "    0000    0000    0000    0000    0000    0000    0000";
    EXPECT_EQ(text.substr(0, kHead.size() + 3 * (6 + 64 + 2)),
              kHead + " 0000)    1111" + zeros + "\r\n" + ZeroLine("0008") + " 0010)    2222" +
                  zeros + "\r\n");
}

TEST(MemoryDump, LastRowOfTheAreaClosesTheRunOnlyAtEFF8) {
    MemoryImage image;
    ASSERT_EQ(Mem_WriteWord(image, "EFD8", "0D0D"), std::nullopt);
    int32_t position = 1918;
    const std::string text = Mem_DumpText(image, position).Text1;
    EXPECT_EQ(text, kHead + ZeroLine("EFC0") +  // row 1919 starts with zeros
                        kSep +
                        DataLine("EFD8", {{4, "0D0D"},
                                          {4, "0000"},
                                          {4, "0000"},
                                          {4, "0000"},
                                          {4, "0000"},
                                          {4, "0000"},
                                          {4, "0000"},
                                          {4, "0000"}}) +
                        ZeroLine("EFE0") + kSep + ZeroLine("EFF8"));
}

TEST(MemoryDump, FullPageStopsAfterTheRowThatPassesTheLimit) {
    MemoryImage image;
    // Filling every word below F000 leaves no zero runs, so every row prints all four of its
    // lines.
    for (uint32_t a = 0; a < 0xF000; ++a) image.SetWord(static_cast<uint16_t>(a), 0x1234);
    int32_t position = 0;
    MemoryDumpPage page = Mem_DumpText(image, position);
    // Four lines a row: 316 lines after row 79, 320 after row 80.
    EXPECT_TRUE(page.pageFull);
    // The page stops after row 79, so the next position is row 80, whose address is 80 * 32 =
    // 0x0A00, the value in Text2.
    EXPECT_EQ(position, 80);
    EXPECT_EQ(page.Text2, "0A00");
    const std::string notice =
        "  *****   Ova lista nije konačna. Za nastavak pritisnite Continue   *****\r\n\r\n";
    ASSERT_EQ(page.Text1.substr(0, kHead.size() + notice.size()), kHead + notice);
    const std::string tail = "\r\n" + std::string(15, ' ') +
                             "*****   Za nastavak liste pritisnuti taster Continue   *****";
    ASSERT_GE(page.Text1.size(), tail.size());
    EXPECT_EQ(page.Text1.substr(page.Text1.size() - tail.size()), tail);
    const std::string body = page.Text1.substr(kHead.size() + notice.size());
    std::size_t lines = 0;
    for (std::size_t p = body.find("\r\n"); p != std::string::npos; p = body.find("\r\n", p + 2))
        ++lines;
    // 80 rows * 4 lines = 320.
    EXPECT_EQ(lines, 320u + 1u);  // the page's lines and the blank line before the closing notice
    EXPECT_EQ(body.substr(0, 7), " 0000) ");
    EXPECT_NE(body.find(" 09F8) "), std::string::npos);
    EXPECT_EQ(body.find(" 0A00) "), std::string::npos);

    // Continue starts at the next row.
    page = Mem_DumpText(image, position);
    EXPECT_EQ(page.Text1.substr(kHead.size() + notice.size(), 7), " 0A00) ");
    EXPECT_EQ(position, 160);

    // The last page ends at EFFF without a page break.
    position = 1900;
    page = Mem_DumpText(image, position);
    EXPECT_FALSE(page.pageFull);
    EXPECT_EQ(position, 1900);
    EXPECT_EQ(page.Text1.substr(page.Text1.size() - 40, 40).find("EFF8)"), std::string::npos);
    EXPECT_NE(page.Text1.find(" EFF8)    1234"), std::string::npos);
    EXPECT_EQ(page.Text1.find("F000)"), std::string::npos);
}

// From row 1920 on, the area is past its end, so only the heading appears, even with a nonzero
// word at FFFF.
TEST(MemoryDump, PositionAtOrPastTheIoAreaGivesOnlyTheHeading) {
    MemoryImage image;
    image.SetWord(0xFFFF, 1);
    for (int32_t start : {1920, 1921, 5000}) {
        int32_t position = start;
        const MemoryDumpPage page = Mem_DumpText(image, position);
        EXPECT_EQ(page.Text1, kHead) << start;
        EXPECT_FALSE(page.pageFull) << start;
        EXPECT_EQ(position, start);
    }
}

}  // namespace
}  // namespace drimo
