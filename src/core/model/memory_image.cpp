/*
 * Keeps the memory as a word array and a parallel hex text, and every setter updates both. SetWord
 * formats the value into the text. The text setters check their input before writing either view,
 * so a refused input leaves both unchanged.
 */
#include "core/model/memory_image.h"

#include <algorithm>

#include "core/model/notation.h"

namespace drimo {

MemoryImage::MemoryImage()
    : words_(kWordCount, 0), text_(static_cast<std::size_t>(kRowCount) * kRowChars, '0') {}

void MemoryImage::SetWord(uint16_t address, uint16_t value) {
    words_[address] = value;
    // Word a takes characters 4a to 4a+3 of the text. For example, address 0x0021 starts at
    // character 132, which lies in row 2.
    WriteHex4(value, text_.data() + static_cast<std::size_t>(address) * 4);
}

std::string_view MemoryImage::WordText(uint16_t address) const {
    return std::string_view(text_).substr(static_cast<std::size_t>(address) * 4, 4);
}

bool MemoryImage::SetWordText(uint16_t address, std::string_view digits) {
    const auto value = ParseHexWord(digits);
    if (!value) return false;
    words_[address] = *value;
    std::copy(digits.begin(), digits.end(),
              text_.begin() + static_cast<std::ptrdiff_t>(address) * 4);
    return true;
}

std::string_view MemoryImage::RowText(int row) const {
    if (row < 1 || row > kRowCount) return {};
    return std::string_view(text_).substr(static_cast<std::size_t>(row - 1) * kRowChars, kRowChars);
}

bool MemoryImage::SetRowText(int row, std::string_view text) {
    if (row < 1 || row > kRowCount) return false;
    // The length and hex checks finish before any write; the loop below relies on them when it
    // dereferences each parse result.
    if (!text.empty() && (text.size() != kRowChars || !Fmt_IsHex(text))) return false;
    // Index of the row's first word: row 2 gives 32, and its text starts at 32 * 4 = 128.
    const std::size_t first = static_cast<std::size_t>(row - 1) * kWordsPerRow;
    if (text.empty()) {
        std::fill_n(words_.begin() + static_cast<std::ptrdiff_t>(first), kWordsPerRow, uint16_t{0});
        std::fill_n(text_.begin() + static_cast<std::ptrdiff_t>(first) * 4, kRowChars, '0');
        return true;
    }
    for (std::size_t w = 0; w < kWordsPerRow; ++w)
        words_[first + w] = *ParseHexWord(text.substr(w * 4, 4));
    std::copy(text.begin(), text.end(), text_.begin() + static_cast<std::ptrdiff_t>(first) * 4);
    return true;
}

void MemoryImage::Clear() {
    std::fill(words_.begin(), words_.end(), uint16_t{0});
    std::fill(text_.begin(), text_.end(), '0');
}

}  // namespace drimo
