/*
 * Table tests for splitting a line into delimited fields and for reading a leading number as a
 * 16-bit integer.
 */
#include "core/statefiles/delimited_fields.h"

#include <gtest/gtest.h>

namespace drimo {
namespace {

// An unclosed quote takes the rest of the line, text after a closing quote is dropped up to the
// comma, and an empty line gives one empty field.
TEST(DelimitedFields, SplitsLikeTheFileReaders) {
    struct Case {
        const char* line;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"\"! a, b\"", {"! a, b"}},
        {"  \"S_CE\"  ", {"S_CE"}},
        {"DA,NE", {"DA", "NE"}},
        {"  x  , y ", {"x", "y"}},
        {"", {""}},
        {" 0 ", {"0"}},
        {"\"open", {"open"}},
        {"\"a\"junk,b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"#324/0", {"#324/0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitDelimitedFields(c.line), c.fields) << c.line;
}

// Halves go to the even neighbour (2.5 to 2, 3.5 to 4); text with no number gives 0; values
// outside the int16 range give nullopt, including 32767.5, which rounds to 32768.
TEST(DelimitedFields, LeadingNumberRoundsHalfToEvenAndChecksRange) {
    struct Case {
        const char* text;
        std::optional<std::int16_t> value;
    };
    const Case cases[] = {
        {"13", 13},
        {"  7", 7},
        {"abc", 0},
        {"", 0},
        {"12abc", 12},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"0.49", 0},
        {"-5", -5},
        {"1e2", 100},
        {"32767", 32767},
        {"-32768", -32768},
        {"40000", std::nullopt},
        {"32767.5", std::nullopt},
        {"1e400", std::nullopt},
        {"+4", 4},
    };
    for (const Case& c : cases) EXPECT_EQ(LeadingNumberAsInt16(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace drimo
