/*
 * Tests the cross-reference text from BuildCrossReference and the two listing views toggled in the
 * editor. ASM_ToggleCrossReference and ASM_ToggleNumberedView save the editor text when a view is
 * shown and give it back when the view is toggled off. Their result tells whether to replace the
 * text and whether the assembler menus stay enabled. Switching from one view to the other passes
 * through no view, so the saved program text survives. Showing the numbered view also clears the
 * counts and positions used by the Find error commands.
 */
#include <gtest/gtest.h>

#include "asm_test_util.h"
#include "core/asm/find.h"

namespace drimo::test {
namespace {

// A cross-reference row: 23 blanks, the first column padded to column 35, then the second column
// and CR LF. For "R3" that is 23 + 2 characters plus 10 blanks.
std::string Entry(const std::string& first, const std::string& second) {
    std::string line(23, ' ');
    line += first;
    line.resize(35, ' ');
    return line + second + "\r\n";
}

// ORG x.100 and one-word ADD put START at x.0100 and LOOP at x.0101. The program fills every
// section of the cross reference.
const std::string kProgram = Src({
    "DEFREG acc = R3",
    "DEFREG big = R12",
    "DEFCON max = -1",
    "DEFCON hund = 100",
    "ORG = x.100",
    "start: ADD acc, acc, big",
    "loop: BEQL start",
    "DC 5",
    "END",
});

// Each rule of dashes matches its heading's length (46, 58, 51). Constants show as four hex
// digits, so -1 becomes x.FFFF and 100 becomes x.0064. Labels come out upper case, while register
// and constant names keep their spelling. Directives follow a fixed order, defreg, defcon, dc,
// org, end, not source order.
TEST(AsmListings, CrossReferenceInEnglish) {
    AsmRun r(kProgram, "E");
    const std::string expected =
        "Labels review:         address     label name\r\n" + std::string(46, '-') + "\r\n" +
        Entry("x.0100", "START") + Entry("x.0101", "LOOP") + "\r\n" +
        "Registers review:      register    symbolic register name\r\n" + std::string(58, '-') +
        "\r\n" + Entry("R3", "acc") + Entry("R12", "big") + "\r\n" +
        "Constant review:       value       symbolic constant name\r\n" + std::string(58, '-') +
        "\r\n" + Entry("x.FFFF", "max") + Entry("x.0064", "hund") + "\r\n" +
        "Directives review:     directive   instance number\r\n" + std::string(51, '-') + "\r\n" +
        Entry("defreg", "2") + Entry("defcon", "2") + Entry("dc", "1") + Entry("org", "1") +
        Entry("end", "1") + "\r\n" + "Operations review:     operation   instance number\r\n" +
        std::string(51, '-') + "\r\n" + Entry("add", "1") + Entry("beql", "1") + "\r\n";
    EXPECT_EQ(r.a.BuildCrossReference(), expected);
    EXPECT_EQ(Entry("R3", "acc"), std::string(23, ' ') + "R3" + std::string(10, ' ') + "acc\r\n");
}

TEST(AsmListings, CrossReferenceHeadingsInSerbian) {
    AsmRun r(kProgram, "S");
    const std::string x = r.a.BuildCrossReference();
    for (const char* heading : {"Pregled labela:        adresa      ime labele\r\n",
                                "Pregled registara:     registar    simbolicko ime registra\r\n",
                                "Pregled konstanti:     vrednost    simbolicko ime konstante\r\n",
                                "Pregled direktiva:     direktiva   broj pojavljivanja\r\n",
                                "Pregled operacija:     operacija   broj pojavljivanja\r\n"})
        EXPECT_NE(x.find(heading), std::string::npos) << heading;
}

// A program of one NOP has no labels, registers or constants, so the text starts at the directives
// section. A fresh Assembler yields an empty string.
TEST(AsmListings, EmptySectionsAreLeftOut) {
    AsmRun r("NOP\r\n");
    const std::string x = r.a.BuildCrossReference();
    EXPECT_EQ(x.rfind("Directives review:", 0), 0u);  // the end of the text counts as END
    EXPECT_EQ(Assembler().BuildCrossReference(), "");
}

// The first toggle shows the cross reference, disables the assembler menus and sets
// EditorChangeArmed to 0. The second gives back the saved program and sets ShownView to None.
TEST(AsmListings, CrossReferenceToggleGivesTheTextBack) {
    AsmRun r(kProgram, "E");
    auto shown = r.a.ASM_ToggleCrossReference(kProgram);
    EXPECT_TRUE(shown.replaceText);
    EXPECT_FALSE(shown.asmMenusEnabled);
    EXPECT_EQ(shown.editorText, r.a.BuildCrossReference());
    EXPECT_EQ(r.a.EditorChangeArmed, 0);
    auto left = r.a.ASM_ToggleCrossReference(shown.editorText);
    EXPECT_EQ(left.editorText, kProgram);
    EXPECT_TRUE(left.asmMenusEnabled);
    EXPECT_EQ(r.a.ShownView, Assembler::ListingView::None);
}

// Each line gets a five-digit number and four blanks, keeps tabs and comments, and ends with CR
// LF, the last one included.
TEST(AsmListings, NumberedView) {
    const std::string text = "ADD R1, R2, R3\r\n\r\n! note\r\n\tNOP ! x\r\nA\r\nB\r\nHALT";
    // The run leaves one Fatal error so that clearing by the numbered view can be seen.
    AsmRun r("NOP x\r\nADD\r\n", "E");
    ASSERT_EQ(r.a.FatalCount, 1);
    auto shown = r.a.ASM_ToggleNumberedView(text);
    EXPECT_EQ(shown.editorText,
              "00001    ADD R1, R2, R3\r\n00002    \r\n00003    ! note\r\n00004    \tNOP ! x\r\n"
              "00005    A\r\n00006    B\r\n00007    HALT\r\n");
    // Showing the numbered program forgets the stored error positions.
    EXPECT_EQ(r.a.FatalCount, 0);
    EXPECT_EQ(r.a.WarningCount, 0);
    EXPECT_FALSE(Ed_FindFatalError(r.a).has_value());
    // The other view passes through "no view": the saved text comes back first.
    auto cross = r.a.ASM_ToggleCrossReference(shown.editorText);
    EXPECT_EQ(r.a.ShownView, Assembler::ListingView::CrossReference);
    auto back = r.a.ASM_ToggleCrossReference(cross.editorText);
    EXPECT_EQ(back.editorText, text);
}

// A text with LF line ends is numbered line by line; it comes back with CR LF, the same lines
// for the editor.
TEST(AsmListings, NumberedViewOfLfLines) {
    // LF line ends are accepted on input; the view uses CR LF, and toggling off gives back CR LF
    // lines.
    Assembler a;
    const auto shown = a.ASM_ToggleNumberedView("NOP\nHALT");
    EXPECT_EQ(shown.editorText, "00001    NOP\r\n00002    HALT\r\n");
    EXPECT_EQ(a.ASM_ToggleNumberedView(shown.editorText).editorText, "NOP\r\nHALT");
}

// Text with no line break is not numbered: replaceText is false and EditorChangeArmed stays 1.
// Empty text behaves the same, while one line ending in CR LF is numbered.
TEST(AsmListings, NumberedViewNeedsALineBreak) {
    Assembler a;
    const auto change = a.ASM_ToggleNumberedView("NOP");
    EXPECT_FALSE(change.replaceText);
    EXPECT_EQ(a.EditorChangeArmed, 1);
    EXPECT_FALSE(a.ASM_ToggleNumberedView("").replaceText);
    EXPECT_EQ(a.ASM_ToggleNumberedView("NOP\r\n").editorText, "00001    NOP\r\n");
}

}  // namespace
}  // namespace drimo::test

namespace drimo::test {
namespace {

// A text whose lines end in a bare CR must not keep the reader going round at its end.
TEST(AsmListings, BareCarriageReturnsEndTheListing) {
    // Bare CRs still end the numbering. The same text assembled gives two Fatal errors.
    Assembler a;
    const auto change = a.ASM_ToggleNumberedView("A\r\rB\r");
    EXPECT_TRUE(change.replaceText);
    AsmRun r("A\r\rB\r");
    EXPECT_EQ(r.a.FatalCount, 2);
}

// The numbered view leaves the Find error commands nothing to visit, also when its own pass
// met lines that the reader refuses.
TEST(AsmListings, NumberedViewLeavesNoErrorPositions) {
    // After a run that left Fatal errors, the numbered view's own pass over lines with bare CRs
    // still leaves both counts at zero and nothing for either Find command.
    AsmRun r("NOP\r\nBAD\r\n");
    ASSERT_GT(r.a.FatalCount, 0);
    r.a.ASM_ToggleNumberedView("A\r\rB\r\nC\r\n");
    EXPECT_EQ(r.a.FatalCount, 0);
    EXPECT_EQ(r.a.WarningCount, 0);
    EXPECT_FALSE(Ed_FindFatalError(r.a).has_value());
    EXPECT_FALSE(Ed_FindWarningError(r.a).has_value());
}

}  // namespace
}  // namespace drimo::test
