/*
 * Tests Ed_Find and the Find error commands. Ed_Find takes a FindState, the editor text and the
 * current selection start and length. It returns the new selection, or a message box when no
 * further match exists; FindRestart -1 marks a search just opened. Ed_FindWarningError and
 * Ed_FindFatalError step through positions recorded by an assembler run with an index that wraps
 * to the first position. "clear" keeps that index; a new compiling command resets it.
 */
#include "core/asm/find.h"

#include <gtest/gtest.h>

#include "asm_test_util.h"

namespace drimo::test {
namespace {

// Searching down, the next search starts one character after the selection start, so overlapping
// matches at 0, 1 and 2 are all found. The fourth search fails and leaves the selection at 2.
TEST(AsmFind, DownMovesOnOverlappingMatches) {
    FindState s;
    s.FindText = "aa";
    s.FindRestart = -1;  // the frame was just opened
    FindResult r = Ed_Find(s, "aaaa", 0, 0);
    EXPECT_EQ(r.selStart, 0);
    EXPECT_EQ(r.selLength, 2);
    r = Ed_Find(s, "aaaa", r.selStart, r.selLength);
    EXPECT_EQ(r.selStart, 1);
    r = Ed_Find(s, "aaaa", r.selStart, r.selLength);
    EXPECT_EQ(r.selStart, 2);
    r = Ed_Find(s, "aaaa", r.selStart, r.selLength);
    ASSERT_TRUE(r.box.has_value());
    EXPECT_EQ(r.box->text, "Cannot find \"aa\"");
    EXPECT_EQ(r.box->title, "Editor/Assembler/Loader");
    EXPECT_EQ(r.selStart, 2);
}

// FindDirection 0 searches up. With the caret at 3, the "b" at index 2 is not found, while with
// the caret at 2 the "x" at index 0 is.
TEST(AsmFind, UpStartsBeforeTheCaret) {
    FindState s;
    s.FindDirection = 0;
    s.FindText = "b";
    s.FindRestart = -1;
    EXPECT_TRUE(Ed_Find(s, "xab", 3, 0).box.has_value());
    s.FindText = "x";
    s.FindRestart = -1;
    const FindResult r = Ed_Find(s, "xab", 2, 0);
    EXPECT_FALSE(r.box.has_value());
    EXPECT_EQ(r.selStart, 0);
}

// Matching ignores case by default: "ldimm" finds "LDIMM" at 5, after the 5 characters of
// "NOP\r\n". FindRestart is set to -1 again before each new search.
TEST(AsmFind, MatchCase) {
    FindState s;
    s.FindText = "ldimm";
    s.FindRestart = -1;
    EXPECT_EQ(Ed_Find(s, "NOP\r\nLDIMM 1, R1", 0, 0).selStart, 5);
    s.FindMatchCase = 1;
    s.FindRestart = -1;
    EXPECT_TRUE(Ed_Find(s, "NOP\r\nLDIMM 1, R1", 0, 0).box.has_value());
}

// "! " and four letters are 6 characters and CR LF 2 more, so NOP starts at 8, though the four
// letters take more bytes than characters.
TEST(AsmFind, PositionsCountCharactersNotBytes) {
    FindState s;
    s.FindText = "nop";
    s.FindRestart = -1;
    EXPECT_EQ(Ed_Find(s, "! čćšž\r\nNOP", 0, 0).selStart, 8);
}

// Warnings sit at 0 ("NOP x"), 12 (after 7 + 5 characters) and 19 (after 7 more); the fourth call
// wraps to 0.
TEST(AsmFind, WarningPositionsCycle) {
    AsmRun r("NOP x\r\nNOP\r\nNOP y\r\nEND z\r\n");
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) seen.push_back(*Ed_FindWarningError(r.a));
    EXPECT_EQ(seen, (std::vector<int>{0, 12, 19, 0}));
    EXPECT_FALSE(Ed_FindFatalError(r.a).has_value());
    // "clear" keeps the positions; a new compiling command starts at the first again.
    r.a.ASM_Prevodjenje("clear", "", r.mem);
    EXPECT_EQ(*Ed_FindWarningError(r.a), 12);
    r.a.ASM_Prevodjenje("syntax", "NOP x\r\nNOP\r\nNOP y\r\n", r.mem);
    EXPECT_EQ(*Ed_FindWarningError(r.a), 0);
}

// Only slots 1 to kFatalPositionsKept hold positions, so with 40 Fatal errors the i-th call
// returns (i - 1) % kFatalPositionsKept + 1.
TEST(AsmFind, FatalIndexStaysWithinTheKeptPositions) {
    Assembler a;
    a.FatalCount = 40;  // more Fatal errors than positions kept
    for (int k = 1; k <= kFatalPositionsKept; ++k) a.FatalPositions[static_cast<size_t>(k)] = k;
    for (int i = 1; i <= 40; ++i) {
        const auto pos = Ed_FindFatalError(a);
        ASSERT_TRUE(pos.has_value());
        EXPECT_EQ(*pos, (i - 1) % kFatalPositionsKept + 1) << i;
    }
}

// The undefined label y fails in the second pass. Its position is 0 on every call.
TEST(AsmFind, SecondPassFatalsPointAtTheStart) {
    AsmRun r("x: NOP\r\nJMP y\r\n");
    ASSERT_EQ(r.a.FatalCount, 1);
    EXPECT_EQ(*Ed_FindFatalError(r.a), 0);
    EXPECT_EQ(*Ed_FindFatalError(r.a), 0);
}

}  // namespace
}  // namespace drimo::test
