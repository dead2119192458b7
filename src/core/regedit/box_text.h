#pragma once
// How a register box of Show/Change writes a value as text and reads a text back. A box shows
// its register in binary or hexadecimal; a short entry gives the low-order digits and the
// missing high-order digits count as 0. Characters that are not digits of the box's form count
// as 0, so pasted text never reaches a register as anything but a 16-bit value.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace drimo {

enum class BoxKind {
    Word,       // 16 binary or 4 hexadecimal digits
    Entry8,     // the low byte: 8 binary or 2 hexadecimal digits
    Fixed,      // the low `width` bits, binary in either form
    DmaStatus,  // SR5 SR4 SR3 SR1 SR0, binary in either form
    Valid,      // one digit 0 or 1
};

// The text the program writes into the box.
std::string BoxText(BoxKind kind, int width, uint16_t value, bool hex);
// The value the box's text stands for.
uint16_t BoxValue(BoxKind kind, int width, std::string_view text, bool hex);
// The most characters the box takes.
int BoxLimit(BoxKind kind, int width, bool hex);
// Whether a typed character passes the box's key filter (Backspace is let through apart).
bool BoxAccepts(BoxKind kind, bool hex, char c);
// Whether the box follows the Bin/Hex choice.
inline bool BoxFollowsFormat(BoxKind kind) {
    return kind == BoxKind::Word || kind == BoxKind::Entry8;
}

// Whether a box's text stands for a value the box can hold. An empty text fits: it changes
// nothing, and the box is filled again when it is left.
enum class BoxFit {
    Fits,
    BadText,     // a character that is not one of the box's digits, or too many of them
    OutOfRange,  // digits whose value the stored field cannot hold
};
BoxFit BoxCheck(BoxKind kind, int width, bool hex, std::string_view text);

// The largest time_ON entry: ten times it is the most a signed 32-bit time can hold.
inline constexpr int32_t kTimeOnBoxMax = std::numeric_limits<int32_t>::max() / 10;
BoxFit TimeOnCheck(std::string_view text);
// Told when an entry above kTimeOnBoxMax is refused, by language.
std::string TimeOnRangeMessage(std::string_view language, std::string_view text);

// The time_ON box: tenths of the time units, decimal. The stored value is ten times the entry,
// computed wide and kept within the signed 32-bit range.
int32_t TimeOnFromBox(std::string_view text);
// The entry rounded down so that ten times it is a whole number of steps; `step` of 0 or less
// leaves the entry as it is. Nothing to rewrite gives the text unchanged.
std::string TimeOnRoundedBox(std::string_view text, int32_t step);

}  // namespace drimo
