/*
 * Turns 16-bit register values into the text of a Show/Change box and back, checks typed text
 * against a box's form, and converts the decimal time_ON entry to and from its tenfold stored
 * value. BoxText and BoxValue are inverses for each BoxKind within the digits the box shows,
 * BoxLimit and BoxAccepts give the key filter that BoxCheck applies to a whole text, and the
 * TimeOn functions handle the one decimal box apart, clamping wide arithmetic so that no entry
 * overflows 32 bits.
 */
#include "core/regedit/box_text.h"

#include <algorithm>
#include <limits>

#include "core/model/notation.h"

namespace drimo {
namespace {

uint32_t Mask(int bits) {
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}

// Each step keeps only the low 16 bits, so a long text keeps its last 16 digits. Any character
// other than '1' counts as 0: ParseBin("1x1", 8) gives 0b101 = 5.
uint16_t ParseBin(std::string_view text, int bits) {
    uint32_t v = 0;
    for (char c : text) v = ((v << 1) | (c == '1' ? 1u : 0u)) & 0xFFFFu;
    return static_cast<uint16_t>(v & Mask(bits));
}

// A character HexDigitValue rejects (negative result) counts as 0, and only the last four digits
// survive the 16-bit mask. For example, "1F" with 8 bits gives 0x1F.
uint16_t ParseHex(std::string_view text, int bits) {
    uint32_t v = 0;
    for (char c : text) {
        const int d = HexDigitValue(c);
        v = ((v << 4) | static_cast<uint32_t>(d < 0 ? 0 : d)) & 0xFFFFu;
    }
    return static_cast<uint16_t>(v & Mask(bits));
}

std::string Bin(uint16_t value, int bits) {
    std::string s;
    for (int k = bits - 1; k >= 0; --k) s += ((value >> k) & 1u) ? '1' : '0';
    return s;
}

// Writes the high digit first; each digit is taken from the value shifted right by 4·k.
std::string Hex(uint16_t value, int digits) {
    std::string s;
    for (int k = digits - 1; k >= 0; --k)
        s += HexDigitChar(static_cast<unsigned>(value) >> (4 * k));
    return s;
}

}  // namespace

std::string BoxText(BoxKind kind, int width, uint16_t value, bool hex) {
    switch (kind) {
        case BoxKind::Word:
            return hex ? Hex(value, 4) : Bin(value, 16);
        case BoxKind::Entry8:
            return hex ? Hex(value, 2) : Bin(value, 8);
        case BoxKind::Fixed:
            return Bin(value, width);
        case BoxKind::DmaStatus:
            // Bit 2 is not shown: the text is bits 5,4,3 then bits 1,0. For 43 (101011), 43>>3 = 5
            // gives "101" and the low bits give "11", so the text is "10111".
            return Bin(static_cast<uint16_t>(value >> 3), 3) + Bin(value, 2);
        case BoxKind::Valid:
            return value != 0 ? "1" : "0";
    }
    return {};
}

uint16_t BoxValue(BoxKind kind, int width, std::string_view text, bool hex) {
    switch (kind) {
        case BoxKind::Word:
            return hex ? ParseHex(text, 16) : ParseBin(text, 16);
        case BoxKind::Entry8:
            return hex ? ParseHex(text, 8) : ParseBin(text, 8);
        case BoxKind::Fixed:
            return ParseBin(text, width);
        case BoxKind::DmaStatus: {
            const uint16_t d = ParseBin(text, 5);  // d1..d5 = SR5 SR4 SR3 SR1 SR0
            // Puts the first three digits back at bits 5..3 and the last two at bits 1..0. "10111"
            // gives d = 23, (23>>2)<<3 = 40, and 40|3 = 43, so BoxText round-trips.
            return static_cast<uint16_t>(((d >> 2) << 3) | (d & 3u));
        }
        case BoxKind::Valid:
            return text == "1" ? 1 : 0;
    }
    return 0;
}

int BoxLimit(BoxKind kind, int width, bool hex) {
    switch (kind) {
        case BoxKind::Word:
            return hex ? 4 : 16;
        case BoxKind::Entry8:
            return hex ? 2 : 8;
        case BoxKind::Fixed:
            return width;
        case BoxKind::DmaStatus:
            return 5;
        case BoxKind::Valid:
            return 1;
    }
    return 0;
}

bool BoxAccepts(BoxKind kind, bool hex, char c) {
    // Hexadecimal digits pass only for Word and Entry8 boxes. Fixed, DmaStatus and Valid boxes
    // take 0 and 1 even when Hex is chosen.
    if (hex && BoxFollowsFormat(kind)) return HexDigitValue(c) >= 0;
    return c == '0' || c == '1';
}

// Checks the length first, then each character. An empty text passes both checks.
BoxFit BoxCheck(BoxKind kind, int width, bool hex, std::string_view text) {
    if (static_cast<int>(text.size()) > BoxLimit(kind, width, hex)) return BoxFit::BadText;
    for (char c : text)
        if (!BoxAccepts(kind, hex, c)) return BoxFit::BadText;
    return BoxFit::Fits;
}

BoxFit TimeOnCheck(std::string_view text) {
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return BoxFit::BadText;
        // Clamps at one past the maximum, so a long run of digits cannot overflow; it still
        // reports OutOfRange. "214748365" exceeds kTimeOnBoxMax = 214748364.
        v = std::min<int64_t>(v * 10 + (c - '0'), int64_t{kTimeOnBoxMax} + 1);
    }
    return v > kTimeOnBoxMax ? BoxFit::OutOfRange : BoxFit::Fits;
}

std::string TimeOnRangeMessage(std::string_view language, std::string_view text) {
    const std::string value(text), most = std::to_string(kTimeOnBoxMax);
    // "E" gets English, "S_CE" gets the text with diacritics, and any other language gets the
    // plain Latin form.
    if (language == "E")
        return "The value " + value + " is too large for time_ON: the largest value is " + most +
               ".";
    if (language == "S_CE")
        return "Vrednost " + value + " je prevelika za time_ON: najveća vrednost je " + most + ".";
    return "Vrednost " + value + " je prevelika za time_ON: najveca vrednost je " + most + ".";
}

int32_t TimeOnFromBox(std::string_view text) {
    int64_t v = 0;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max() / 10 * 10;
    for (char c : text) {
        // Non-digits are skipped rather than ending the number, so "12a3" reads as 123 and gives
        // 1230. An empty text gives 0.
        if (c < '0' || c > '9') continue;
        v = v * 10 + (c - '0');
        // Stops at 2147483640, the largest multiple of 10 in the int32 range, as soon as ten times
        // the digits so far would pass it.
        if (v * 10 > kMax) return static_cast<int32_t>(kMax);
    }
    return static_cast<int32_t>(v * 10);
}

std::string TimeOnRoundedBox(std::string_view text, int32_t step) {
    const int64_t tenfold = TimeOnFromBox(text);
    // An entry that is already a whole number of steps comes back as typed, leading zeros
    // included.
    if (step <= 0 || tenfold % step == 0) return std::string(text);
    // Rounds the tenfold value down to a multiple of step and writes a tenth of it. For example,
    // "123" with step 50 gives 1230, then 1200, then "120".
    const int64_t m = tenfold - tenfold % step;
    return std::to_string(m / 10);
}

}  // namespace drimo
