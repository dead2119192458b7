#pragma once
// The microprogram memories of the three microprogrammed control units: the mixed unit's
// ControlStore, the vertical unit's VerticalStore, and the nanoprogrammed unit's NanoIndexTable
// with its NanoStore. They never change, so they are constants: the strings exactly as the
// windows list them (each source file holds one store), and the same words decoded at compile
// time. The per-pass fetch only indexes the decoded arrays.

#include <array>
#include <cstdint>
#include <string_view>

#include "core/model/micro_word.h"
#include "core/model/notation.h"

namespace drimo {

// Strings, and words (or entries) per string. Word address a lies in string a / per-string,
// at position a % per-string; string k of the listings is element k - 1.
inline constexpr int kControlStoreStrings = 61, kControlStorePerString = 4;
inline constexpr int kVerticalStoreStrings = 34, kVerticalStorePerString = 9;
inline constexpr int kNanoIndexStrings = 24, kNanoIndexPerString = 13;
inline constexpr int kNanoStoreStrings = 14, kNanoStorePerString = 9;

inline constexpr int kControlStoreSize = kControlStoreStrings * kControlStorePerString;     // 244
inline constexpr int kVerticalStoreSize = kVerticalStoreStrings * kVerticalStorePerString;  // 306
inline constexpr int kNanoIndexSize = kNanoIndexStrings * kNanoIndexPerString;              // 312
inline constexpr int kNanoStoreSize = kNanoStoreStrings * kNanoStorePerString;              // 126

// The last address of the vertical microprogram (HALT's branch back to 000).
inline constexpr int kVerticalProgramEnd = 0x130;

extern const std::array<std::string_view, kControlStoreStrings> ControlStore;
extern const std::array<std::string_view, kVerticalStoreStrings> VerticalStore;
extern const std::array<std::string_view, kNanoIndexStrings> NanoIndexTable;
extern const std::array<std::string_view, kNanoStoreStrings> NanoStore;

struct MixedStoreWord {
    uint64_t word = 0;  // the 13 digits as a 52-bit value
    MicroControl control;
};
struct VerticalStoreWord {
    uint16_t word = 0;
    MicroControl control;
};

extern const std::array<MixedStoreWord, kControlStoreSize> ControlStoreDecoded;
extern const std::array<VerticalStoreWord, kVerticalStoreSize> VerticalStoreDecoded;
extern const std::array<uint8_t, kNanoIndexSize> NanoIndexDecoded;
extern const std::array<VerticalStoreWord, kNanoStoreSize> NanoStoreDecoded;

// Checked look-ups: nullptr (or the empty text) for an address outside the store, which only a
// counter brought in from a file can hold.
const MixedStoreWord* ControlStoreWordAt(int address);
const VerticalStoreWord* VerticalStoreWordAt(int address);
const VerticalStoreWord* NanoStoreWordAt(int nanoAddress);
int NanoIndexAt(int address);  // -1 outside the table

std::string_view ControlStoreWordText(int address);   // 13 digits
std::string_view VerticalStoreWordText(int address);  // 4 digits
std::string_view NanoIndexText(int address);          // 2 digits
std::string_view NanoStoreWordText(int nanoAddress);  // 4 digits

namespace store_text {

// Cuts item `index` (digits wide, one blank between items) out of a store whose strings hold
// perString items. Evaluated at compile time: a string of the wrong layout stops the build.
template <std::size_t N>
constexpr std::string_view Item(const std::array<std::string_view, N>& strings, int perString,
                                int digits, int index) {
    const std::string_view s = strings[static_cast<std::size_t>(index / perString)];
    const auto width = static_cast<std::size_t>(perString * (digits + 1) - 1);
    if (s.size() != width) throw "store string of the wrong length";
    const auto at = static_cast<std::size_t>((index % perString) * (digits + 1));
    if (at > 0 && s[at - 1] != ' ') throw "store items not separated by one blank";
    return s.substr(at, static_cast<std::size_t>(digits));
}

constexpr uint64_t HexValue(std::string_view digits) {
    uint64_t v = 0;
    for (const char c : digits) {
        const int d = HexDigitValue(c);
        if (d < 0 || (c >= 'a' && c <= 'f')) throw "not an upper-case hexadecimal digit";
        v = v * 16 + static_cast<uint64_t>(d);
    }
    return v;
}

}  // namespace store_text

}  // namespace drimo
