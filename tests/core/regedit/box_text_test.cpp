/*
 * Tests the register-editor box text rules. BoxValue reads text into a value and BoxText writes a
 * value back padded to BoxLimit; the two must round-trip. BoxAccepts filters single keys and
 * BoxCheck judges whole texts as Fits or BadText. The TimeOn helpers convert the time_ON box,
 * which holds tenths of the stored value, check its range, round it to a time step and build the
 * range message.
 */
#include "core/regedit/box_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace drimo {
namespace {

struct BoxCase {
    BoxKind kind;
    int width;
    const char* text;
    bool hex;
    uint16_t value;
};

// Short texts fill the low-order digits. Invalid hex characters count as 0, so "zz12" reads as
// 0x0012.
TEST(BoxText, ShortEntriesAreLowOrderDigits) {
    const BoxCase cases[] = {
        {BoxKind::Word, 16, "101", false, 5},
        {BoxKind::Word, 16, "a", true, 0x000A},
        {BoxKind::Word, 16, "", true, 0},
        {BoxKind::Entry8, 8, "1f", true, 0x001F},
        {BoxKind::Entry8, 8, "11111111", false, 0x00FF},
        {BoxKind::Fixed, 4, "11", false, 3},                // IMR bits 1 and 0
        {BoxKind::DmaStatus, 5, "11", false, 0b11},         // SR1, SR0
        {BoxKind::DmaStatus, 5, "10100", false, 0b101000},  // SR5, SR3; SR2 stays 0
        {BoxKind::Valid, 1, "1", false, 1},
        {BoxKind::Word, 16, "zz12", true, 0x0012},  // pasted junk counts as 0
    };
    for (const BoxCase& c : cases)
        EXPECT_EQ(BoxValue(c.kind, c.width, c.text, c.hex), c.value) << c.text;
}

TEST(BoxText, WrittenTextsReadBackInBothForms) {
    for (uint16_t v : {uint16_t{0}, uint16_t{5}, uint16_t{0x8001}, uint16_t{0xFFFF}})
        for (bool hex : {false, true}) {
            // Written text always has exactly BoxLimit digits, and reading it back gives the same
            // value in both binary and hex.
            const std::string t = BoxText(BoxKind::Word, 16, v, hex);
            EXPECT_EQ(static_cast<int>(t.size()), BoxLimit(BoxKind::Word, 16, hex));
            EXPECT_EQ(BoxValue(BoxKind::Word, 16, t, hex), v);
        }
    EXPECT_EQ(BoxText(BoxKind::Entry8, 8, 0x1F, true), "1F");
    EXPECT_EQ(BoxText(BoxKind::Entry8, 8, 0x1F, false), "00011111");
    // 0b101011 has bits 5, 4, 3, 1, 0 equal to 1, 0, 1, 1, 1; bit 2 is dropped, giving "10111".
    EXPECT_EQ(BoxText(BoxKind::DmaStatus, 5, 0b101011, false), "10111");
}

TEST(BoxText, KeyFilter) {
    EXPECT_TRUE(BoxAccepts(BoxKind::Word, true, 'f'));
    EXPECT_FALSE(BoxAccepts(BoxKind::Word, false, '2'));
    // Fixed boxes reject hex letters even in hex mode, so they stay binary.
    EXPECT_FALSE(BoxAccepts(BoxKind::Fixed, true, 'a'));  // control boxes stay binary
    EXPECT_FALSE(BoxAccepts(BoxKind::Word, true, ' '));
}

TEST(BoxText, ABoxHoldsOnlyWhatItsValueCanStandFor) {
    struct Case {
        BoxKind kind;
        int width;
        bool hex;
        const char* text;
        BoxFit fit;
    };
    // Empty text fits. Text too long for the width, a digit outside the base, or a leading space
    // is BadText.
    const Case cases[] = {
        {BoxKind::Word, 16, false, "", BoxFit::Fits},
        {BoxKind::Word, 16, false, "1010101010101010", BoxFit::Fits},
        {BoxKind::Word, 16, false, "10101010101010101", BoxFit::BadText},
        {BoxKind::Word, 16, false, "12", BoxFit::BadText},
        {BoxKind::Word, 16, true, "beEF", BoxFit::Fits},
        {BoxKind::Word, 16, true, "1g", BoxFit::BadText},
        {BoxKind::Word, 16, true, "12345", BoxFit::BadText},
        {BoxKind::Entry8, 8, true, "ff", BoxFit::Fits},
        {BoxKind::Entry8, 8, true, "fff", BoxFit::BadText},
        {BoxKind::Entry8, 8, false, "111111111", BoxFit::BadText},
        {BoxKind::Fixed, 4, true, "1111", BoxFit::Fits},
        {BoxKind::Fixed, 4, true, "a", BoxFit::BadText},
        {BoxKind::Fixed, 4, false, "11111", BoxFit::BadText},
        {BoxKind::DmaStatus, 5, false, "10101", BoxFit::Fits},
        {BoxKind::DmaStatus, 5, true, "101010", BoxFit::BadText},
        {BoxKind::Valid, 1, false, "1", BoxFit::Fits},
        {BoxKind::Valid, 1, false, "2", BoxFit::BadText},
        {BoxKind::Valid, 1, false, "10", BoxFit::BadText},
        {BoxKind::Word, 16, false, " 1", BoxFit::BadText},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoxCheck(c.kind, c.width, c.hex, c.text), c.fit)
            << static_cast<int>(c.kind) << " " << c.hex << " '" << c.text << "'";
    // The box value is multiplied by 10, and 214748364 × 10 = 2147483640 still fits in int32.
    // 214748365 × 10 = 2147483650 does not, so it is OutOfRange, as is any longer run of digits.
    EXPECT_EQ(TimeOnCheck(""), BoxFit::Fits);
    EXPECT_EQ(TimeOnCheck("214748364"), BoxFit::Fits);
    EXPECT_EQ(TimeOnFromBox("214748364"), 2147483640);
    EXPECT_EQ(TimeOnCheck("214748365"), BoxFit::OutOfRange);
    EXPECT_EQ(TimeOnCheck("999999999"), BoxFit::OutOfRange);
    EXPECT_EQ(TimeOnCheck("99999999999999999999999"), BoxFit::OutOfRange);
    // Non-digits, including a minus sign, are BadText rather than out of range.
    EXPECT_EQ(TimeOnCheck("12a"), BoxFit::BadText);
    EXPECT_EQ(TimeOnCheck("-5"), BoxFit::BadText);
    EXPECT_EQ(TimeOnRangeMessage("E", "999999999"),
              "The value 999999999 is too large for time_ON: the largest value is 214748364.");
    // Other language codes give other message texts, checked here by the number they must contain,
    // in two spellings.
    EXPECT_NE(TimeOnRangeMessage("S_CE", "5").find("najveća vrednost je 214748364"),
              std::string::npos);
    EXPECT_NE(TimeOnRangeMessage("S", "5").find("najveca vrednost je 214748364"),
              std::string::npos);
}

TEST(BoxText, TimeOnIsComputedWide) {
    EXPECT_EQ(TimeOnFromBox("5"), 50);
    // Oversized input is clamped to the largest multiple of 10 within int32 instead of
    // overflowing.
    EXPECT_EQ(TimeOnFromBox("999999999"), std::numeric_limits<int32_t>::max() / 10 * 10);
    // 5 is 50 in the stored unit; with a step of 20 it becomes 40, shown as "4". With a step of
    // 10, 50 already fits and stays "5".
    EXPECT_EQ(TimeOnRoundedBox("5", 20), "4");
    EXPECT_EQ(TimeOnRoundedBox("5", 10), "5");
    // A step of zero or less leaves the text unchanged.
    EXPECT_EQ(TimeOnRoundedBox("7", 0), "7");  // no step: nothing to round to
    EXPECT_EQ(TimeOnRoundedBox("7", -3), "7");
}

}  // namespace
}  // namespace drimo
