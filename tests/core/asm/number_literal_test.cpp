/*
 * Checks ASM_ParseNumber against a table of literal texts, each paired with the outcome it must
 * give: a value, an illegal literal or an overflow. The texts cover decimal, x., o. and b.
 * prefixes in either case, a leading minus, leading zeros, bare prefixes and the empty text. All
 * four result fields are checked for every row, so a failing literal must also leave its bits at 0
 * and raise exactly one of the two flags.
 */
#include "core/asm/number_literal.h"

#include <gtest/gtest.h>

#include <string>

namespace drimo {
namespace {

// Expected outcome for one literal. Exactly one of ok, LiteralIllegal and LiteralOverflow must be
// set to match it.
enum class Want { Value, Illegal, Overflow };

struct Case {
    const char* text;
    Want want;
    uint16_t value;
};

TEST(NumberLiteral, LiteralCases) {
    // Negative literals wrap to 16 bits, so -1 gives 0xFFFF and -x.7FFF gives 0x8001. -32769 and
    // -x.8001 fall below -32768 and overflow.
    const Case cases[] = {
        {"65535", Want::Value, 0xFFFF},
        {"65536", Want::Overflow, 0},
        {"007", Want::Value, 7},
        {"-1", Want::Value, 0xFFFF},
        {"-32768", Want::Value, 0x8000},
        {"-32769", Want::Overflow, 0},
        {"-0", Want::Value, 0},
        {"x.FFFF", Want::Value, 0xFFFF},
        {"X.ffff", Want::Value, 0xFFFF},
        {"x.0FFFF", Want::Value, 0xFFFF},
        {"x.10000", Want::Overflow, 0},
        {"-x.10", Want::Value, 0xFFF0},
        {"-x.8000", Want::Value, 0x8000},
        {"-x.7FFF", Want::Value, 0x8001},
        {"-x.8001", Want::Overflow, 0},
        {"-x.FFFF", Want::Overflow, 0},
        {"o.177777", Want::Value, 0xFFFF},
        {"O.17", Want::Value, 15},
        {"o.200000", Want::Overflow, 0},
        {"o.8", Want::Illegal, 0},
        {"b.101", Want::Value, 5},
        {"B.1", Want::Value, 1},
        {"b.00000000000000001", Want::Value, 1},
        {"b.10000000000000000", Want::Overflow, 0},
        {"b.2", Want::Illegal, 0},
        {"x.1G", Want::Illegal, 0},
        {"12a", Want::Illegal, 0},
        {"1.5", Want::Illegal, 0},
        {"0x10", Want::Illegal, 0},
        {"x.-5", Want::Illegal, 0},
        {"--5", Want::Illegal, 0},
        {"x.", Want::Value, 0},
        {"o.", Want::Value, 0},
        {"b.", Want::Value, 0},
        {"-", Want::Value, 0},
        {"", Want::Value, 0},
        {"99999999999999999999999999", Want::Overflow, 0},
        {"-99999999999999999999999999", Want::Overflow, 0},
    };
    for (const Case& c : cases) {
        // Tags each failure with the literal text, so the failing row can be found.
        SCOPED_TRACE(c.text);
        const LiteralResult r = ASM_ParseNumber(c.text);
        EXPECT_EQ(r.ok, c.want == Want::Value);
        EXPECT_EQ(r.LiteralIllegal, c.want == Want::Illegal ? 1 : 0);
        EXPECT_EQ(r.LiteralOverflow, c.want == Want::Overflow ? 1 : 0);
        EXPECT_EQ(r.LiteralBits, c.value);
    }
}

}  // namespace
}  // namespace drimo
