#include <gtest/gtest.h>

#include "asm_test_util.h"
#include "core/asm/utf.h"

namespace drimo::test {
namespace {

// Reads the first line of a text the way pass 1 does.
Assembler ReadFirst(const std::string& text) {
    Assembler a;
    a.SourceText = Utf8ToU32(text);
    a.LineNumber = 1;
    a.ASM_ReadLine(1);
    return a;
}

// Collects tokens up to the "#" the tokenizer returns at the end of the line. The limit of 20
// stops the loop if "#" never comes.
std::vector<std::string> Tokens(Assembler& a) {
    std::vector<std::string> out;
    a.TokenPos = 1;
    for (int i = 0; i < 20; ++i) {
        out.push_back(a.ASM_NextToken());
        if (out.back() == "#") break;
    }
    return out;
}

TEST(SourceLines, Normalisation) {
    struct Case {
        const char* raw;
        const char* line;
        const char* report;
    };
    // Commas get a blank on each side and runs of blanks shrink to one. A minus is joined to what
    // follows it, so "-  12" becomes "-12" and "- - 5" becomes "--5". ReportLine keeps inner
    // blanks and tabs as typed.
    const Case cases[] = {
        {"ADD R1,R2,R3", "ADD R1 , R2 , R3", "ADD R1,R2,R3"},
        {"DEFCON max=-  12", "DEFCON max = -12", "DEFCON max=-  12"},
        {"LDIMM  -  x.10,R2 ! load", "LDIMM -x.10 , R2", "LDIMM  -  x.10,R2"},
        {"\tNOP\t\tHALT\t", "NOP HALT", "NOP\t\tHALT"},
        {"DC - - 5", "DC --5", "DC - - 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        // Each raw line gets the CR LF line break the reader expects.
        Assembler a = ReadFirst(std::string(c.raw) + "\r\n");
        EXPECT_EQ(a.ReadStatus, 0);
        EXPECT_EQ(a.CurrentLine, c.line);
        EXPECT_EQ(a.ReportLine, c.report);
    }
}

TEST(SourceLines, TokensEndWithHash) {
    Assembler a = ReadFirst("ADD R1,R2,R3\r\n");
    EXPECT_EQ(Tokens(a), (std::vector<std::string>{"ADD", "R1", ",", "R2", ",", "R3", "#"}));
}

TEST(SourceLines, StatusOfCommentAndEmptyLines) {
    // Status 3 marks a line holding only a comment or nothing at all. Blanks before the comment
    // instead give status 0 with an empty CurrentLine.
    EXPECT_EQ(ReadFirst("! only a comment\r\n").ReadStatus, 3);
    EXPECT_EQ(ReadFirst("\r\n").ReadStatus, 3);
    Assembler blanks = ReadFirst("    ! comment\r\n");
    EXPECT_EQ(blanks.ReadStatus, 0);
    EXPECT_EQ(blanks.CurrentLine, "");
}

TEST(SourceLines, EndOfTextLeavesLineFeed) {
    Assembler a = ReadFirst("NOP\r\n");
    // The second read finds no more text, so it gives status 4 and CurrentLine holds a single line
    // feed.
    a.ASM_ReadLine(1);
    EXPECT_EQ(a.ReadStatus, 4);
    EXPECT_EQ(a.CurrentLine, "\n");
}

TEST(SourceLines, ReaderFatalsAreBareLinesWithStoredPosition) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"NOP\r\nADD R1, #2 #\r\n", "Fatal: Illegal character --> #"},
        {"NOP\r\nNOP\rX\r\n", "Fatal: Illegal newline character !"},
        {"NOP\r\nLDIMM 5, R1 \xC4\x8D\r\n", "Fatal: Illegal character --> \xC4\x8D"},
        {"NOP\r\nNOP\nNOP\r\n", "Fatal: Illegal character --> \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AsmRun r(c.text);
        // The reader's message is the first output line, with no line number attached.
        EXPECT_EQ(r.Lines().front(), c.message);
        EXPECT_EQ(r.a.FatalCount, 1);
        EXPECT_EQ(r.a.FatalPositions[1], 5);  // the second line starts after "NOP" CR LF
    }
}

TEST(SourceLines, SerbianReaderTexts) {
    // Under "S_CE" the same two faults give their messages in that language: the lone CR first,
    // then the "#" on the next line.
    AsmRun r("NOP\rX\r\nA#\r\n", "S_CE");
    EXPECT_EQ(r.Lines()[0], "Fatal: Nedozvoljeni karakter za novi red !");
    EXPECT_EQ(r.Lines()[1], "Fatal: Nedozvoljeni karakter --> #");
}

TEST(SourceLines, LastLineWithoutLineBreakAssemblesTheSame) {
    AsmRun with("NOP\r\nHALT\r\n", "E", "compile_load");
    AsmRun without("NOP\r\nHALT", "E", "compile_load");
    EXPECT_EQ(with.a.AsmMessageText, without.a.AsmMessageText);
    EXPECT_EQ(with.mem.MemoryRows, without.mem.MemoryRows);
    // Even without a final CR LF, the second line is assembled into row 1.
    EXPECT_EQ(without.mem.MemoryRows.Word(1), 0xFFFE);
}

TEST(SourceLines, DispatchMatchesAnyCaseAndTakesLabels) {
    // Directives and mnemonics must match in lower, mixed and upper case; each spelling must leave
    // 0xFFFF at address 5.
    for (const char* text : {"org = 5\r\nnop\r\n", "Org = 5\r\nNop\r\n", "ORG = 5\r\nNOP\r\n"}) {
        AsmRun r(text, "E", "compile_load");
        EXPECT_EQ(r.mem.MemoryRows.Word(5), 0xFFFF) << text;
    }
    // A label is taken with or without a colon after it.
    for (const char* text : {"LOOP: ADD R1, R2, R3\r\n", "LOOP ADD R1, R2, R3\r\n"}) {
        AsmRun r(text);
        EXPECT_EQ(r.a.LabelCount, 1) << text;
        EXPECT_EQ(r.a.LabelTable[1].Name, "LOOP");
        EXPECT_EQ(r.a.FatalCount, 0);
    }
}

}  // namespace
}  // namespace drimo::test
