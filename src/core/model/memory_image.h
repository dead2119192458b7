#pragma once
// One image of the 65536-word memory.
//
// The simulation reads and writes words as uint16_t; files, the memory dump and the editor see
// the image as 2048 rows of 128 hexadecimal characters (32 four-digit words a row, lowest
// address first; word a lies in row a / 32 + 1). Both views are kept side by side and in step,
// so a word access never parses text and a row comes back exactly as it was put in, letter
// case included (rows read from a file may hold lower-case digits).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace drimo {

class MemoryImage {
  public:
    static constexpr int kRowCount = 2048;
    static constexpr int kWordsPerRow = 32;
    static constexpr int kRowChars = 128;
    static constexpr int kWordCount = 65536;

    // Every word 0000.
    MemoryImage();

    // Row number (1 to 2048) of a word address.
    static constexpr int RowOf(uint16_t address) { return address / kWordsPerRow + 1; }

    uint16_t Word(uint16_t address) const { return words_[address]; }
    // Writes the word; its four characters in the row become upper-case digits.
    void SetWord(uint16_t address, uint16_t value);

    // The four characters stored for the word, in their stored letter case.
    std::string_view WordText(uint16_t address) const;
    // Stores four hex digits of either case as given. Anything else is refused (false) and
    // changes nothing.
    bool SetWordText(uint16_t address, std::string_view digits);

    // Row 1 to 2048: its 128 characters. Another row number gives the empty view.
    std::string_view RowText(int row) const;
    // Replaces row 1 to 2048 with 128 hex digits of either case, kept as given; an empty text
    // is an empty row, which reads as 128 "0". A wrong length, a character that is not a hex
    // digit or a row number outside 1 to 2048 is refused (false) and changes nothing.
    bool SetRowText(int row, std::string_view text);

    // Every row becomes 128 "0".
    void Clear();

    bool RowEquals(const MemoryImage& other, int row) const {
        return RowText(row) == other.RowText(row);
    }
    // Compares the texts, so rows differing only in letter case differ.
    bool operator==(const MemoryImage& other) const { return text_ == other.text_; }

  private:
    std::vector<uint16_t> words_;
    std::string text_;  // 2048 * 128 characters, row 1 first
};

}  // namespace drimo
