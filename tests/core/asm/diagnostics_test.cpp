// Exact report lines of every Fatal error and Warning, in English and in Serbian.
#include <gtest/gtest.h>

#include "asm_test_util.h"

namespace drimo::test {
namespace {

// One row per one-line program: the source text, the expected second and third report lines in
// English and in Serbian with diacritics, and the kind of diagnostic it must raise.
struct ReportCase {
    const char* line;
    const char* e2;    // line 2 in English, after TAB
    const char* e3;    // syntax line in English, after TAB ("" when none)
    const char* sce2;  // line 2 in Serbian with diacritics, after TAB and two blanks
    const char* sce3;
    // True expects FatalCount 1 and WarningCount 0, false expects the reverse, so each row must
    // raise exactly one diagnostic.
    bool fatal;
};

const ReportCase kCases[] = {
    // Instruction codes 1, 2, 4, 5, 7, 8 and the code-0 texts.
    {"ADD R1, X, R3", "Fatal: Illegal register reference !",
     "Syntax: ADD regster1, register2, register3", "Fatal: Neispravan poziv registra !",
     "Sintaksa: ADD regstar1, registar2, registar3", true},
    {"ADD R1 R2, R3", "Fatal: Required ',' missing !", "Syntax: ADD regster1, register2, register3",
     "Fatal: Nema obaveznog znaka ',' !", "Sintaksa: ADD regstar1, registar2, registar3", true},
    {"LDIMM 12a, R1", "Fatal: Illegal constant reference !", "Syntax: LDIMM constant1, register1",
     "Fatal: Neispravan poziv konstante !", "Sintaksa: LDIMM konstanta1, registar1", true},
    {"LDMEM 70000, R1",
     "Fatal: Base range overflow (-32768/32767, 0/65535, -x.8000/x.7FFF, x.0/x.FFFF) !",
     "Syntax: LDMEM constant1, register1",
     "Fatal: Prekoračenje osnovnog opsega (-32768/32767, 0/65535, -x.8000/x.7FFF, x.0/x.FFFF) !",
     "Sintaksa: LDMEM konstanta1, registar1", true},
    {"LDRI [R3), R4", "Fatal: Incorrect reference of register for indirect register addressing !",
     "Syntax: LDRI [register1], register2   or  LDRI (register1), register2",
     "Fatal: Neispravan poziv registra za indirektno registarsko adresiranje !",
     "Sintaksa: LDRI [registar1], registar2   or  LDRI (registar1), registar2", true},
    {"BEQL 128", "Fatal: Illegal constant reference (-128/127, -x.80/x.7F) !",
     "Syntax: BEQL {number | constant_name | label}",
     "Fatal: Neispravan opseg konstante (-128/127, -x.80/x.7F) !",
     "Sintaksa: BEQL {broj | ime_konstante | labela}", true},
    {"LDRID R3x.10, R4",
     "Fatal: Incorrect reference of register and constant for indirect register addressing with "
     "displacement !",
     "Syntax: LDRID [register1]constant1, register2  or  LDRID (register1)constant1, register2",
     "Fatal: Neispravan poziv registra i konstante za indirektno registarsko adresiranje sa "
     "pomerajem !",
     "Sintaksa: LDRID [registar1]konstanta1, registar2  or  LDRID (registar1)konstanta1, "
     "registar2",
     true},
    {"STRID [Q]5, R4",
     "Fatal: Incorrect reference of register for indirect register addressing with displacement !",
     "Syntax: STRID [register1]constant1, register2  or  STRID (register1)constant1, register2",
     "Fatal: Neispravan poziv registra za indirektno registarsko adresiranje sa pomerajem !",
     "Sintaksa: STRID [registar1]konstanta1, registar2  or  STRID (registar1)konstanta1, "
     "registar2",
     true},
    {"MVRPL R1, PC", "Fatal: Only SP and PSW registers are allowed !",
     "Syntax: MVRPL regster1, {SP | PSW}", "Fatal: Dozvoljeni su pozivi samo registara SP i PSW !",
     "Sintaksa: MVRPL regstar1, {SP | PSW}", true},
    {"MVRIR R1, SP", "Fatal: Only IMR and IVTP registers are allowed !",
     "Syntax: MVRIR regster1, {IMR | IVTP}",
     "Fatal: Dozvoljeni su pozivi samo registara IMR i IVTP !",
     "Sintaksa: MVRIR regstar1, {IMR | IVTP}", true},
    {"ADD R1, R2", "Fatal: Incomplete ADD instruction !",
     "Syntax: ADD regster1, register2, register3", "Fatal: Nekompletna ADD instrukcija !",
     "Sintaksa: ADD regstar1, registar2, registar3", true},
    // Label errors: one line of text, no syntax line.
    {"LOOP:", "Fatal: Unknown instruction 'LOOP/#' !", "",
     "Fatal: Nepoznata instrukcija 'LOOP/#' !", "", true},
    {"L1: DC 5", "Fatal: Unknown instruction 'L1/DC' !", "",
     "Fatal: Nepoznata instrukcija 'L1/DC' !", "", true},
    {"mov R1, R2", "Fatal: Unknown instruction 'mov/R1' !", "",
     "Fatal: Nepoznata instrukcija 'mov/R1' !", "", true},
    // Warnings.
    {"NOP extra", "Warning: Instruction NOP is good. Rest of line is ignored !", "Syntax: NOP",
     "Warning: Instrukcija NOP je ispravno pročitana, a nastavak linije se ignoriše !",
     "Sintaksa: NOP", false},
    {"END extra", "Warning: Directive END is good. Rest of line is ignored !", "Syntax: END",
     "Warning: Direktiva END je ispravno pročitana, a nastavak linije se ignoriše !",
     "Sintaksa: END", false},
    {"DC 7,", "Warning: Incomplete DC directive ! Directive is ignored !",
     "Syntax: DC constant [, address]",
     "Warning: Nekompletna DC direktiva ! Direktiva se ignoriše !",
     "Sintaksa: DC konstanta [, adresa]", false},
    {"DC 7 x.100", "Warning: Required ',' missing ! Directive is ignored !",
     "Syntax: DC constant [, address]",
     "Warning: Nema obaveznog znaka ',' !   Direktiva se ignoriše !",
     "Sintaksa: DC konstanta [, adresa]", false},
    {"ORG x.100", "Warning: Required '=' missing ! Directive is ignored !",
     "Syntax: ORG = constant", "Warning: Nema obaveznog znaka '=' !   Direktiva se ignoriše !",
     "Sintaksa: ORG = konstanta", false},
    {"DEFREG a = X", "Warning: Illegal register reference ! Directive is ignored !",
     "Syntax: DEFREG register_name = register",
     "Warning: Neispravan poziv registra !   Direktiva se ignoriše !",
     "Sintaksa: DEFREG ime_registra = registar", false},
};

void CheckReport(const ReportCase& c, const std::string& language) {
    AsmRun r(std::string(c.line) + "\r\n", language);
    const bool e = language == "E";
    const auto lines = r.Lines();
    // ASSERT only leaves this helper, not the test, but it keeps lines[2] from being read on a
    // short report.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(e ? "line 1: " : "linija 1: ") + c.line);
    EXPECT_EQ(lines[1], std::string(e ? "\t" : "\t  ") + (e ? c.e2 : c.sce2));
    const std::string syntax = e ? c.e3 : c.sce3;
    if (!syntax.empty())
        EXPECT_EQ(lines[2], std::string(e ? "\t" : "\t  ") + syntax);
    else
        EXPECT_EQ(lines[2], e ? "First assembler pass UNSUCCESSFUL !"
                              : "Prvi prolaz asemblera NIJE uspešno završen !");
    // Both counters are checked so that a row raising a Warning and a Fatal together is caught.
    EXPECT_EQ(r.a.FatalCount, c.fatal ? 1 : 0);
    EXPECT_EQ(r.a.WarningCount, c.fatal ? 0 : 1);
}

// Each row runs in "E" and in "S_CE". SCOPED_TRACE tags every failure with the source line,
// because an ASSERT in CheckReport ends only that call and the loop goes on.
TEST(Diagnostics, ExactReportLinesInEnglishAndSerbian) {
    for (const ReportCase& c : kCases) {
        SCOPED_TRACE(c.line);
        CheckReport(c, "E");
        CheckReport(c, "S_CE");
    }
}

TEST(Diagnostics, SerbianWithoutDiacritics) {
    AsmRun r("NOP extra\r\nLDMEM 70000, R1\r\n", "S");
    const auto lines = r.Lines();
    EXPECT_EQ(
        lines[1],
        "\t  Warning: Instrukcija NOP je ispravno procitana, a nastavak linije se ignorise !");
    EXPECT_EQ(lines[4],
              "\t  Fatal: Prekoracenje osnovnog opsega (-32768/32767, 0/65535, -x.8000/x.7FFF, "
              "x.0/x.FFFF) !");
    EXPECT_EQ(lines.back(), "Otkrivena je Fatal greska. Dalji rad asemblera se obustavlja !");
}

TEST(Diagnostics, IndentationFollowsLineNumberAndLanguage) {
    struct Case {
        int line;
        const char* language;
        const char* prefix;
    };
    const Case cases[] = {{7, "S_CE", "\t  Warning"},
                          {12, "S_CE", "\t   Warning"},
                          {12, "E", "\t Warning"},
                          {7, "E", "\tWarning"}};
    for (const Case& c : cases) {
        std::string src;
        // c.line - 1 empty lines place "NOP x" on line c.line.
        for (int i = 1; i < c.line; ++i) src += "\r\n";
        src += "NOP x\r\n";
        AsmRun r(src, c.language);
        // rfind with position 0 is a starts-with test: it yields 0 only when the prefix sits at
        // the very start.
        EXPECT_EQ(r.Lines()[1].rfind(c.prefix, 0), 0u) << c.line << c.language;
    }
}

// ORG puts the location counter at x.EFFF. LDIMM needs two words, so its second word goes to 61440
// (x.F000), one past the allowed 0–61439.
TEST(Diagnostics, StoreFailureNamesTheAddress) {
    AsmRun e("ORG = x.EFFF\r\nLDIMM 1, R1\r\n", "E");
    // The message carries its own line break before the address.
    EXPECT_EQ(e.Lines()[1],
              "\tFatal: Incorrect operation code, or address range overflow (0-61439 / "
              "x.0000-x.EFFF) !");
    // The address line after the message is indented by two TABs and two blanks in both languages.
    EXPECT_EQ(e.Lines()[2], "\t\t  Target address: 61440 !");
    // The counter still advances past both words, from x.EFFF to x.F001, even though the second
    // store failed.
    EXPECT_EQ(e.a.LocationCounter, 0xF001);
    // The object code keeps the instruction's entry for address x.EFFF despite the failure.
    EXPECT_EQ(e.a.ObjectCode.At(0).Text(), "0000EFFFK1111001100000001");
    AsmRun s("ORG = x.EFFF\r\nLDIMM 1, R1\r\n", "S_CE");
    EXPECT_EQ(
        s.Lines()[1],
        "\t  Fatal: Neispravno kodiranje operacije ili prekoračenje opsega za adresu (0-61439 / "
        "x.0000-x.EFFF) !");
    EXPECT_EQ(s.Lines()[2], "\t\t  Adresa upisa: 61440 !");
}

// Drives the reporting methods directly on a bare Assembler, with LineNumber set by hand, for a
// kind of 3 and for calls that raise nothing.
TEST(Diagnostics, CodeThreeAndUnknownKinds) {
    Assembler a;
    a.LineNumber = 1;
    EXPECT_EQ(a.ASM_FailInstruction("ZZZ", 3, ""), "Instruction coding failure !");
    // Kind 3 returns the coding failure text and appends "Unknown instruction" as the syntax hint,
    // the third message line.
    EXPECT_EQ(MessageLines(a)[2], "\tSyntax: Unknown instruction !");
    a.CurrentLanguage = "S_CE";
    EXPECT_EQ(a.ASM_FailInstruction("ZZZ", 3, ""), "Neuspešno kodiranje instrukcije !");
    // An unknown mnemonic cannot be encoded, so the call returns false.
    EXPECT_FALSE(a.ASM_EncodeInstruction("ZZZ", "", "", "", 'K'));
    // The count is saved first so that only the change made by the next two calls is measured.
    const int fatals = a.FatalCount;
    a.ASM_WarnRestIgnored("NOP", "x");
    a.ASM_ReportIncomplete("NOP", "D");
    EXPECT_EQ(a.FatalCount, fatals);
    EXPECT_EQ(a.WarningCount, 0);
}

// With SyntaxListMode 1 the hint is written without the "Sintaksa: " label, and the lowercase key
// "org" still yields the ORG hint.
TEST(Diagnostics, SyntaxListModeDropsTheLabel) {
    Assembler a;
    a.CurrentLanguage = "S_CE";
    a.SyntaxListMode = 1;
    a.ASM_AddSyntaxHint("org");
    EXPECT_EQ(a.AsmMessageText, "\tORG = konstanta");
}

// Each "NOP x\r\n" is 7 characters long. WarningPositions is indexed from 1, so entry 100 holds
// the start of the 100th line, 99 × 7 = 693, while the count still reaches 101.
TEST(Diagnostics, PositionsKeepOnlyTheFirstOnes) {
    std::string src;
    for (int i = 0; i < 101; ++i) src += "NOP x\r\n";
    AsmRun r(src);
    EXPECT_EQ(r.a.WarningCount, 101);
    EXPECT_EQ(r.a.WarningPositions[100], 99 * 7);
}

// 1200 warning reports exceed 64000 characters. Message text then ends with one notice, while
// warnings are still counted.
TEST(Diagnostics, MessageTextStopsAfterOneNotice) {
    std::string src;
    for (int i = 0; i < 1200; ++i) src += "NOP xxxxxxxx\r\n";
    AsmRun r(src, "E");
    const std::string& t = r.a.AsmMessageText;
    // The notice is a blank line, a rule of 91 dashes and two sentences, with "stoped" spelled as
    // the assembler writes it.
    const std::string tail = "\r\n\r\n" + std::string(91, '-') +
                             "\r\nThere are more than 64000 characters. Further generation of "
                             "messages is stoped !\r\nFix Fatal/Warning errors and start "
                             "compilation again !";
    ASSERT_GE(t.size(), tail.size());
    EXPECT_EQ(t.substr(t.size() - tail.size()), tail);
    // The text may pass 64000 only by less than 400 characters, so generation stops soon after the
    // limit.
    EXPECT_LT(t.size(), 64000u + 400u);
    EXPECT_EQ(r.a.WarningCount, 1200);
    EXPECT_EQ(r.a.MessageOverflow, 1);
}

}  // namespace
}  // namespace drimo::test

namespace drimo::test {
namespace {

// The remaining Warning texts of the directives, as line 2 of their report.
TEST(Diagnostics, DirectiveWarningTextsInBothLanguages) {
    // Source line and the expected message in English and in S_CE. Two-line messages carry their
    // own CR LF and a continuation indented under the text.
    struct Case {
        const char* source;
        const char* e;
        const char* sce;
    };
    const Case cases[] = {
        {"DEFCON a = Q",
         "\tWarning: Illegal constant reference !\r\n\t         Directive is ignored !",
         "\t  Warning: Neispravan poziv konstante !\r\n\t           Direktiva se ignoriše !"},
        {"DC 70000",
         "\tWarning: Base range overflow (-32768/32767, 0/65535, -x.8000/x.7FFF, x.0/x.FFFF) "
         "!\r\n\t         Directive is ignored !",
         "\t  Warning: Prekoračenje osnovnog opsega (-32768/32767, 0/65535, -x.8000/x.7FFF, "
         "x.0/x.FFFF) !\r\n\t           Direktiva se ignoriše !"},
        {"DC 1, x.F000",
         "\tWarning: Incorrect directive coding, or address range overflow (0-61439 / "
         "x.0000-x.EFFF) !\r\n\t         Directive is ignored !",
         "\t  Warning: Neispravno kodiranje direktive ili prekoračenje opsega za adresu (0-61439 / "
         "x.0000-x.EFFF) !\r\n\t           Direktiva se ignoriše !"},
        {"ORG = x.F000",
         "\tWarning: Address range overflow (0/61439, x.0/x.EFFF) !\r\n\t         Directive is "
         "ignored !",
         "\t  Warning: Prekoračenje vrednosti adrese (0/61439, x.0/x.EFFF) !\r\n\t           "
         "Direktiva se ignoriše !"},
        {"DEFCON a 5", "\tWarning: Required '=' missing ! Directive is ignored !",
         "\t  Warning: Nema obaveznog znaka '=' !   Direktiva se ignoriše !"},
        {"DEFREG 1 = R1", "\tWarning: Illegal new register name ! Directive is ignored !",
         "\t  Warning: Neispravno Novo ime registra !   Direktiva se ignoriše !"},
        {"DEFCON", "\tWarning: Incomplete DEFCON directive ! Directive is ignored !",
         "\t  Warning: Nekompletna DEFCON direktiva ! Direktiva se ignoriše !"},
        {"ORG = 5 6", "\tWarning: Directive ORG is good. Rest of line is ignored !",
         "\t  Warning: Direktiva ORG je ispravno pročitana, a nastavak linije se ignoriše !"},
    };
    // The reports are searched as substrings of AsmMessageText, because the expected text spans
    // the echo line and a multi-line message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        AsmRun e(std::string(c.source) + "\r\n", "E");
        EXPECT_NE(e.a.AsmMessageText.find(std::string("line 1: ") + c.source + "\r\n" + c.e),
                  std::string::npos)
            << e.a.AsmMessageText;
        AsmRun s(std::string(c.source) + "\r\n", "S_CE");
        EXPECT_NE(s.a.AsmMessageText.find(std::string("linija 1: ") + c.source + "\r\n" + c.sce),
                  std::string::npos)
            << s.a.AsmMessageText;
        // The single-warning check is made on the English run only.
        EXPECT_EQ(e.a.WarningCount, 1);
    }
}

}  // namespace
}  // namespace drimo::test
