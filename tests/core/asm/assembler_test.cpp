// The driver, the directives, the encoding and both passes, seen from whole programs.
#include <gtest/gtest.h>

#include "asm_test_util.h"

namespace drimo::test {
namespace {

const std::string kDefaultProgram = Src({
    "! the program the simulator starts with",
    "        ORG = x.100",
    "        LDRID [R4]x.0150, R1",
    "        LDIMM 2, R2",
    "LOOP:   ADD R1, R2, R1",
    "        BLEQ LOOP",
    "        STMEM x.0151, R1",
    "        HALT",
    "        DC -3, x.150",
    "        END",
});

// Assembling the default program with compile_load must give the same memory as
// Mem_WriteDefaultImage, word for word. The ASSERT stops at the first differing address.
TEST(AsmDriver, DefaultMemoryImageWordForWord) {
    AsmRun r(kDefaultProgram, "E", "compile_load");
    MemoryImages defaults;
    Mem_WriteDefaultImage(defaults);
    for (int a = 0; a < MemoryImage::kWordCount; ++a) {
        const auto address = static_cast<uint16_t>(a);
        ASSERT_EQ(r.mem.MemoryRows.Word(address), defaults.MemoryRows.Word(address)) << a;
    }
    EXPECT_TRUE(r.mem.MemoryRows == defaults.MemoryRows);
    EXPECT_EQ(r.Lines(), (std::vector<std::string>{"First assembler pass SUCCESSFUL !",
                                                   "Second assembler pass SUCCESSFUL !",
                                                   "'Load' assembler pass SUCCESSFUL !",
                                                   "New memory initial state set (time=0) !"}));
    // At system time 0 a successful load copies the rows into both the backup and the initial
    // image.
    EXPECT_EQ(r.mem.MemoryBackup, r.mem.MemoryRows);
    EXPECT_EQ(r.mem.InitialMemoryImage, r.mem.MemoryRows);
    EXPECT_TRUE(r.outcome.crossReferenceEnabled);
    EXPECT_TRUE(r.outcome.caretToStart);
}

TEST(AsmDriver, LoadAfterTheStartKeepsTheInitialImage) {
    // With system time 120 the load message is the last line, no initial-state line follows, and
    // the initial image keeps 0 at 0x100.
    AsmRun r(kDefaultProgram, "S_CE", "compile_load", 120);
    EXPECT_EQ(r.Lines().back(), "'Load' prolaz asemblera uspešno je završen !");
    EXPECT_EQ(r.mem.InitialMemoryImage.Word(0x100), 0);
}

TEST(AsmDriver, SourceChecksStopBeforeTheReset) {
    Assembler a;
    MemoryImages mem;
    a.ASM_Prevodjenje("syntax", "NOP x\r\n", mem);
    // One warning left over from the first run shows whether the next run resets the counters.
    ASSERT_EQ(a.WarningCount, 1);
    // An empty source is rejected before the reset: WarningCount keeps the earlier 1, and
    // caretToStart stays false.
    auto o = a.ASM_Prevodjenje("syntax", "", mem);
    EXPECT_EQ(a.AsmMessageText, "Nothing to compile !");
    EXPECT_EQ(a.WarningCount, 1);
    EXPECT_FALSE(o.caretToStart);
    // 27501 characters are rejected, while exactly 27500 below passes, so the limit is inclusive.
    a.ASM_Prevodjenje("syntax", std::string(27501, ' '), mem);
    EXPECT_EQ(a.AsmMessageText,
              "Micro-program source files larger than 27500 characters cannot be compiled !");
    a.CurrentLanguage = "S_CE";
    a.ASM_Prevodjenje("syntax", std::string(27500, ' '), mem);
    EXPECT_EQ(MessageLines(a).front(), "Prvi prolaz asemblera uspešno je završen !");
}

// A text read from a file with LF line ends reaches the assembler with them: it assembles as
// the same lines with CR LF, and the limit counts it as it stands.
TEST(AsmDriver, LfLineEndsAssembleAsCrLfLines) {
    std::string lf = kDefaultProgram;
    // Erases only the CR of each CR LF, leaving bare LF line ends.
    for (size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
    AsmRun crlf(kDefaultProgram, "E", "compile_load");
    AsmRun bare(lf, "E", "compile_load");
    EXPECT_EQ(bare.Lines(), crlf.Lines());
    EXPECT_EQ(bare.mem.MemoryRows, crlf.mem.MemoryRows);

    // Error positions count the lines as CR LF, as the editor places its caret from them.
    AsmRun errors("NOP\nFOO 1\nNOP\nBAR\n");
    AsmRun same("NOP\r\nFOO 1\r\nNOP\r\nBAR\r\n");
    EXPECT_EQ(errors.Lines(), same.Lines());
    EXPECT_EQ(errors.a.FatalPositions, same.a.FatalPositions);

    // Each line is 10 characters, so 2750 lines reach exactly kSourceLimit. One more LF gives
    // 27501 and is rejected, showing that the limit counts the LF text and not a CR LF expansion
    // of it.
    std::string full;
    while (full.size() < kSourceLimit) full += "      NOP\n";
    ASSERT_EQ(full.size(), kSourceLimit);
    EXPECT_EQ(AsmRun(full).Lines(),
              (std::vector<std::string>{"First assembler pass SUCCESSFUL !",
                                        "Second assembler pass SUCCESSFUL !"}));
    EXPECT_EQ(AsmRun(full + "\n").Lines(),
              (std::vector<std::string>{
                  "Micro-program source files larger than 27500 characters cannot be compiled !"}));
}

TEST(AsmDriver, ClearKeepsTheLastRun) {
    // "NOP x" leaves one warning, which the clear must not reset.
    AsmRun r("NOP x\r\nNOP\r\n", "E", "compile_load");
    r.mem.MemoryRows.SetWord(7, 9);
    // clear zeroes every word but leaves WarningCount from the last run. The message follows
    // CurrentLanguage at the time of the call.
    r.a.ASM_Prevodjenje("clear", "", r.mem);
    EXPECT_EQ(r.a.AsmMessageText, "Memory cleared (all locations = 0) !");
    EXPECT_EQ(r.mem.MemoryRows.Word(7), 0);
    EXPECT_EQ(r.a.WarningCount, 1);
    r.a.CurrentLanguage = "S";
    r.a.ASM_Prevodjenje("clear", "", r.mem);
    EXPECT_EQ(r.a.AsmMessageText, "Memorija je obrisana !");
}

TEST(AsmDriver, ClearCompileLoadClearsOnlyAfterASuccessfulPassTwo) {
    AsmRun bad("ADD\r\n", "E", "clear_compile_load");
    bad.mem.MemoryRows.SetWord(3, 3);
    // ADD without operands is fatal, so pass two never succeeds and the 3 at address 3 stays.
    bad.a.ASM_Prevodjenje("clear_compile_load", "ADD\r\n", bad.mem);
    EXPECT_EQ(bad.mem.MemoryRows.Word(3), 3);
    // NOP succeeds: memory is cleared, so word 3 becomes 0, and then NOP (0xFFFF) is loaded at 0.
    // The clear notice is the third message line, after the two pass messages.
    bad.a.ASM_Prevodjenje("clear_compile_load", "NOP\r\n", bad.mem);
    EXPECT_EQ(bad.mem.MemoryRows.Word(3), 0);
    EXPECT_EQ(bad.mem.MemoryRows.Word(0), 0xFFFF);
    EXPECT_EQ(MessageLines(bad.a)[2], "Memory cleared (all locations = 0) !");
}

TEST(AsmDriver, EndOfTextActsAsEndWithNothingAfterIt) {
    // A fresh assembler whose first run dispatches no line at all.
    AsmRun r("! comment only\r\n\r\n", "E");
    EXPECT_EQ(r.a.WarningCount, 0);
    EXPECT_EQ(r.Lines().front(), "First assembler pass SUCCESSFUL !");
    EXPECT_EQ(r.a.DirectiveCounts[4], 1);
    EXPECT_EQ(r.a.EndSeen, 1);
    EXPECT_FALSE(r.outcome.crossReferenceEnabled);
}

TEST(AsmDriver, LinesAfterEndAreReadOnlyAfterAFatal) {
    // After END the ADD line is not read, so no fatal. In failed, the fatal ADD before END makes
    // the lines after END get read, and SUB adds the second fatal.
    AsmRun clean("END\r\nADD\r\n");
    EXPECT_EQ(clean.a.FatalCount, 0);
    AsmRun failed("ADD\r\nEND\r\nSUB\r\n");
    EXPECT_EQ(failed.a.FatalCount, 2);
    EXPECT_EQ(failed.Lines().back(), "Fatal errors found. Assembly aborted !");
}

TEST(AsmDriver, ElevenFatalErrorsAbortPassOne) {
    std::string eleven;
    // Twelve fatal lines: counting stops at 11, when the limit message aborts pass one, so the
    // twelfth line is never reached.
    for (int i = 0; i < 12; ++i) eleven += "ADD\r\n";
    AsmRun r(eleven);
    EXPECT_EQ(r.a.FatalCount, 11);
    const auto lines = r.Lines();
    EXPECT_EQ(lines[lines.size() - 2], "Fatal errors limit (10) exceeded. Compilation aborted !");
    EXPECT_EQ(lines.back(), "Fatal errors found. Assembly aborted !");
    AsmRun s(eleven, "S_CE");
    EXPECT_EQ(s.Lines()[s.Lines().size() - 2],
              "Ima više od 10 Fatal grešaka. Dalje prevodjenje se obustavlja !");
    EXPECT_EQ(s.Lines().back(), "Otkrivene su Fatal greške. Dalji rad asemblera se obustavlja !");

    // Ten fatals stay within the limit: no limit notice, only the pass-one failure and the abort
    // line.
    std::string ten;
    for (int i = 0; i < 10; ++i) ten += "ADD\r\n";
    AsmRun t(ten);
    const auto tl = t.Lines();
    EXPECT_EQ(tl[tl.size() - 2], "First assembler pass UNSUCCESSFUL !");
    EXPECT_EQ(tl.back(), "Fatal errors found. Assembly aborted !");
}

TEST(AsmEncoding, EveryOperation) {
    struct Case {
        const char* line;
        std::vector<uint16_t> words;
    };
    // Three-register forms put the operation in the top nibble and the registers in the next
    // three, e.g. ADD R1, R2, R3 gives 0x4123. Branch offsets are the low byte in two's
    // complement: -2 gives 0xFE, and x.FF80 and -128 both give 0x80. Two-word forms carry their
    // operand in the second word, and LDRID with no displacement still writes a 0 word.
    const Case cases[] = {
        {"ADD R1, R2, R3", {0x4123}},
        {"SUB R1, R2, R3", {0x5123}},
        {"AND R1, R2, R3", {0x8123}},
        {"OR R1, R2, R3", {0x9123}},
        {"XOR R1, R2, R3", {0xA123}},
        {"LDIMM x.1234, R5", {0xF305, 0x1234}},
        {"LDMEM 5, R2", {0xF202, 5}},
        {"STMEM 5, R2", {0xF602, 5}},
        {"LDRI [R1], R2", {0xF012}},
        {"STRI (R1), R2", {0xF412}},
        {"LDRID [R4]x.0150, R1", {0xF141, 0x0150}},
        {"STRID (R1]7, R2", {0xF512, 7}},
        {"LDRID [R1], R2", {0xF112, 0}},
        {"MVRRL R1, R2", {0xE012}},
        {"MVRRR R1, R2", {0xE112}},
        {"MVRPL R1, psw", {0xE211}},
        {"MVRPR R7, PSW", {0xE371}},
        {"MVRIL R2, IVTP", {0xE421}},
        {"MVRIL R2, IMR", {0xE420}},
        {"MVRIR R1, imr", {0xE510}},
        {"CMP R1, R2", {0xEE12}},
        {"TST R1, R2", {0xEF12}},
        {"CLR R1", {0xF801}},
        {"PUSH R1", {0xF821}},
        {"POP R1", {0xF831}},
        {"INC R1", {0xF841}},
        {"DEC R1", {0xF851}},
        {"NOT R1", {0xF861}},
        {"ASR R1", {0xF881}},
        {"LSR R1", {0xF891}},
        {"ROR R1", {0xF8A1}},
        {"RORC R1", {0xF8B1}},
        {"SL R1", {0xF8C1}},
        {"ROL R1", {0xF8E1}},
        {"ROLC R15", {0xF8FF}},
        {"RTS", {0xFC00}},
        {"RTI", {0xFC01}},
        {"INTD", {0xFC08}},
        {"INTE", {0xFC09}},
        {"TRPD", {0xFC0A}},
        {"TRPE", {0xFC0B}},
        {"VARD", {0xFC0C}},
        {"VARE", {0xFC0D}},
        {"EDGD", {0xFC0E}},
        {"EDGE", {0xFC0F}},
        {"NOP", {0xFFFF}},
        {"HALT", {0xFFFE}},
        {"BEQL -2", {0x00FE}},
        {"BNEQ 1", {0x0101}},
        {"BGRT 1", {0x0201}},
        {"BGRE 1", {0x0301}},
        {"BLSS 1", {0x0401}},
        {"BLEQ -2", {0x05FE}},
        {"BGRTU 1", {0x0601}},
        {"BGREU 1", {0x0701}},
        {"BLSSU 1", {0x0801}},
        {"BLEQU 1", {0x0901}},
        {"BNEG 1", {0x0A01}},
        {"BNNG 1", {0x0B01}},
        {"BOVF 1", {0x0C01}},
        {"BNVF 1", {0x0D01}},
        {"JMP 1", {0x2C01}},
        {"INT 1", {0x2D01}},
        {"JSR 1", {0x2E01}},
        {"JMPRIND R9", {0x3C09}},
        {"add r1,r2,r3", {0x4123}},
        {"ADD R0, R15, 7", {0x40F7}},
        {"BEQL 127", {0x007F}},
        {"BEQL -128", {0x0080}},
        {"BEQL x.FF80", {0x0080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // ORG = x.100 puts the first word at 0x100. LocationCounter must then advance by the word
        // count, 1 or 2.
        AsmRun r(std::string("ORG = x.100\r\n") + c.line + "\r\n", "E", "compile_load");
        EXPECT_EQ(r.a.FatalCount, 0);
        for (size_t i = 0; i < c.words.size(); ++i)
            EXPECT_EQ(r.mem.MemoryRows.Word(0x100 + i), c.words[i]);
        EXPECT_EQ(r.a.LocationCounter, 0x100 + static_cast<int>(c.words.size()));
    }
}

TEST(AsmEncoding, OperationCountsIncludeFailingLines) {
    // The first ADD is fatal but is still counted, so OperationCounts[0][0] reaches 2. Lower-case
    // nop is counted as well.
    AsmRun r("ADD R1, R2\r\nADD R1, R2, R3\r\nnop\r\n");
    EXPECT_EQ(r.a.OperationCounts[0][0], 2);
    EXPECT_EQ(r.a.OperationCounts[9][10], 1);
}

TEST(AsmDirectives, DefregAndRegisterNames) {
    // Names are matched case-sensitively: R1 now means register 2 while r1 keeps register 1, and
    // ACC is unknown although acc is defined. b = acc resolves to 3, so ADD R1, r1, b encodes as
    // 0x4213.
    AsmRun r(Src({"DEFREG R1 = R2", "DEFREG acc = R3", "DEFREG b = acc", "ADD R1, r1, b",
                  "ADD acc, 0, 0", "ADD ACC, 0, 0"}),
             "E", "syntax");
    EXPECT_EQ(r.a.RegisterNameCount, 3);
    EXPECT_EQ(r.a.RegisterNameTable[3].Register, 3);
    EXPECT_EQ(r.a.FatalCount, 1);  // ACC is no register
    EXPECT_EQ(r.a.ObjectCode.At(0).bits.word, 0x4213);
    EXPECT_EQ(r.a.ObjectCode.At(1).bits.word, 0x4300);
}

TEST(AsmDirectives, NameChecksComeBeforeTheWarning) {
    // For each bad name the Check_IME notice comes first, then the echoed line, then the warning
    // with its syntax line.
    AsmRun r(Src({"DEFREG 1x = R1", "DEFCON a.b = 5"}), "S_CE");
    const auto l = r.Lines();
    EXPECT_EQ(l[0], "Nedozvoljeni vodeci karakter (Check_IME) --> 1");
    EXPECT_EQ(l[1], "linija 1: DEFREG 1x = R1");
    EXPECT_EQ(l[2], "\t  Warning: Neispravno Novo ime registra !   Direktiva se ignoriše !");
    EXPECT_EQ(l[3], "\t  Sintaksa: DEFREG ime_registra = registar");
    EXPECT_EQ(l[4], "Nedozvoljeni prateci karakter (Check_IME) --> .");
    EXPECT_EQ(l[6], "\t  Warning: Neispravno Ime konstante !   Direktiva se ignoriše !");
    AsmRun e(Src({"DEFREG 1x = R1", "DEFCON a.b = 5"}), "E");
    EXPECT_EQ(e.Lines()[0], "Illegal leading character (Check_IME) --> 1");
    EXPECT_EQ(e.Lines()[2], "\tWarning: Illegal new register name ! Directive is ignored !");
    EXPECT_EQ(e.Lines()[4], "Illegal trailing character (Check_IME) --> .");
    EXPECT_EQ(e.Lines()[6], "\tWarning: Illegal constant name ! Directive is ignored !");
}

TEST(AsmDirectives, DuplicatesAndCapacity) {
    // "a" plus 33 r_ names is 34 register names against 32 places, and "k" plus 257 constants is
    // 258 against 256. The counts still reach 34 and 258, while each table's two entries past
    // capacity draw one warning each.
    std::string src = Src({"DEFREG a = 1", "DEFREG a = 2", "DEFCON k = 1", "DEFCON k = 2"});
    for (int i = 0; i < 33; ++i) src += "DEFREG r_" + std::to_string(i) + " = 1\r\n";
    for (int i = 0; i < 257; ++i) src += "DEFCON c" + std::to_string(i) + " = 1\r\n";
    AsmRun r(src, "E");
    const auto l = r.Lines();
    EXPECT_EQ(l[1], "\tWarning: Duplicate new register name definition ! Directive is ignored !");
    EXPECT_EQ(l[4], "\tWarning: Duplicate constant name definition ! Directive is ignored !");
    EXPECT_EQ(r.a.RegisterNameCount, 34);
    EXPECT_EQ(r.a.ConstantNameCount, 258);
    EXPECT_NE(r.a.AsmMessageText.find(
                  "Warning: Maximum number of register declarations (32) exceeded ! Directive is "
                  "ignored !"),
              std::string::npos);
    EXPECT_NE(r.a.AsmMessageText.find(
                  "Warning: Maximum number of constant names (256) exceeded ! Directive is "
                  "ignored !"),
              std::string::npos);
    EXPECT_EQ(r.a.WarningCount, 6);  // two duplicates, two of each table beyond its size
}

TEST(AsmDirectives, Defcon) {
    // N = x.10 is 16, M copies N, P refers to the undefined Q and is ignored, and x is -1. LDIMM M
    // fills words 0 and 1, so word 1 is 16. LDIMM x fills words 2 and 3, so word 3 is 0xFFFF.
    AsmRun r(Src({"DEFCON N = x.10", "DEFCON M = N", "DEFCON P = Q", "DEFCON x = -1", "LDIMM M, R1",
                  "LDIMM x, R2"}),
             "E", "compile_load");
    EXPECT_EQ(r.a.ConstantNameTable[2].Bits, 16);
    // The text carries CR LF, TAB and eight blanks before the notice.
    EXPECT_EQ(r.Lines()[1], "\tWarning: Illegal constant reference !");
    EXPECT_EQ(r.Lines()[2], "\t         Directive is ignored !");
    EXPECT_EQ(r.mem.MemoryRows.Word(1), 16);
    EXPECT_EQ(r.mem.MemoryRows.Word(3), 0xFFFF);
}

TEST(AsmDirectives, Dc) {
    // Only the first and last DC produce records. x.F000 is out of range, and a missing comma or
    // address after the comma each draw a warning. "DC 9" writes at the location counter 0 and
    // moves it to 1.
    AsmRun r(Src({"DC -1, x.100", "DC 7, x.F000", "DC 7 x.100", "DC 7,", "DC 9"}), "E",
             "compile_load");
    EXPECT_EQ(r.mem.MemoryRows.Word(0x100), 0xFFFF);
    EXPECT_EQ(r.mem.MemoryRows.Word(0), 9);
    EXPECT_EQ(r.a.WarningCount, 3);
    EXPECT_EQ(r.a.ObjectRecordCount, 2);
    EXPECT_EQ(r.a.LocationCounter, 1);
    EXPECT_NE(r.a.AsmMessageText.find("\tWarning: Incorrect directive coding, or address range "
                                      "overflow (0-61439 / x.0000-x.EFFF) !\r\n\t         "
                                      "Directive is ignored !"),
              std::string::npos);

    // The first DC fills 61439, the last valid address. The second, at 61440, is refused with a
    // warning but still moves the counter to 61441, leaving one record.
    AsmRun edge(Src({"ORG = 61439", "DC 5", "DC 5"}), "E");
    EXPECT_EQ(edge.a.LocationCounter, 61441);
    EXPECT_EQ(edge.a.ObjectRecordCount, 1);
    EXPECT_EQ(edge.a.WarningCount, 1);
}

TEST(AsmDirectives, OrgAndEnd) {
    struct Case {
        const char* line;
        int counter;
        int warnings;
    };
    // A rejected ORG leaves the counter at 0. "100 200" sets 100 and still warns about the extra
    // text.
    const Case cases[] = {{"ORG = x.EFFF", 0xEFFF, 0}, {"ORG = x.F000", 0, 1},
                          {"ORG = -1", 0, 1},          {"ORG x.100", 0, 1},
                          {"ORG = 100 200", 100, 1},   {"ORG =", 0, 1}};
    for (const Case& c : cases) {
        AsmRun r(std::string(c.line) + "\r\n");
        EXPECT_EQ(r.a.LocationCounter, c.counter) << c.line;
        EXPECT_EQ(r.a.WarningCount, c.warnings) << c.line;
    }
    AsmRun over("ORG = x.F000\r\n", "S_CE");
    EXPECT_EQ(over.Lines()[1],
              "\t  Warning: Prekoračenje vrednosti adrese (0/61439, x.0/x.EFFF) !");
    // The Serbian text indents the continuation with TAB and 11 blanks.
    EXPECT_EQ(over.Lines()[2], "\t" + std::string(8 + 3, ' ') + "Direktiva se ignoriše !");
    // END with trailing text warns once, and the ADD after it is not read, so no fatal.
    AsmRun end("END extra\r\nADD\r\n");
    EXPECT_EQ(end.a.EndSeen, 1);
    EXPECT_EQ(end.a.WarningCount, 1);
    EXPECT_EQ(end.a.FatalCount, 0);
}

TEST(AsmLabels, DuplicateAndCapacity) {
    // Labels are matched without regard to case, and the message shows the name upper-cased. A
    // label alone on a line is still declared.
    AsmRun dup(Src({"loop: NOP", "LOOP: NOP"}), "E");
    EXPECT_EQ(dup.Lines()[1], "\tFatal: Duplicate label definition (label: LOOP) !");
    AsmRun dupS(Src({"loop: NOP", "LOOP: NOP"}), "S_CE");
    EXPECT_EQ(dupS.Lines()[1], "\t  Fatal: Ponovljena deklaracija labele (labela: LOOP) !");
    AsmRun alone("LOOP:\r\n");
    EXPECT_EQ(alone.a.LabelCount, 1);

    std::string many;
    for (int i = 0; i < 1001; ++i) many += "L" + std::to_string(i) + ": NOP\r\n";
    Assembler a;
    MemoryImages mem;
    // Cut to the 27500-character limit so the run is not refused for its size.
    a.ASM_Prevodjenje("syntax", many.substr(0, 27500), mem);
    // The source limit allows about 2700 such lines; the 1001st declaration fails.
    EXPECT_EQ(a.LabelCount, 1000);
    EXPECT_NE(a.AsmMessageText.find("Fatal: Maximum number of labels (1000) exceeded !"),
              std::string::npos);
}

TEST(AsmBranches, BackwardLabelsAndRange) {
    // L is at 0x10 and BEQL at 0x12. The offset is the target minus the address after the branch:
    // 0x10 - 0x13 = -3, i.e. 0xFD.
    AsmRun back(Src({"ORG = x.10", "L: NOP", "NOP", "BEQL L"}), "E", "compile_load");
    EXPECT_EQ(back.mem.MemoryRows.Word(0x12), 0x00FD);  // d = -3

    std::string far = "L: NOP\r\nORG = 200\r\nBEQL L\r\n";
    AsmRun f(far, "E");
    EXPECT_EQ(f.Lines()[1],
              "\tFatal: Illegal range in label address generation (-128/127, -x.80/x.7F) !");
    AsmRun fs(far, "S_CE");
    EXPECT_EQ(fs.Lines()[1],
              "\t  Fatal: Neispravan opseg pri generisanju adrese labele (-128/127, -x.80/x.7F) !");

    // L is at 129. BNEQ at 1 gives 129 - 2 = 127, which fits; BEQL at 0 gives 129 - 1 = 128, which
    // does not.
    AsmRun limit(Src({"ORG = 129", "L: NOP", "ORG = 1", "BNEQ L", "ORG = 0", "BEQL L"}), "E",
                 "compile_load");
    EXPECT_EQ(limit.a.FatalCount, 1);  // from 1 to 129 is 127; from 0 it is 128
}

TEST(AsmPass2, ForwardLabelsArePatched) {
    // next is at 3 and later at 5. BEQL at 0 gets 3 - 1 = 2, JMP at 1 gets 3 - 2 = 1, and BNEQ at
    // 4 gets 5 - 5 = 0. next and NEXT share one undefined-label entry, so the count is 2.
    AsmRun r(Src({"BEQL next", "JMP NEXT", "NOP", "next: HALT", "BNEQ later", "later: NOP"}), "E",
             "compile_load");
    EXPECT_EQ(r.a.UndefinedLabelCount, 2);
    EXPECT_EQ(r.mem.MemoryRows.Word(0), 0x0002);
    EXPECT_EQ(r.mem.MemoryRows.Word(1), 0x2C01);
    EXPECT_EQ(r.mem.MemoryRows.Word(4), 0x0100);  // d = 0
    EXPECT_EQ(r.a.UndefinedLabelTable[1].Address, 3);
    // The record text is four digits of record number, four hex digits of address, the record
    // kind, and the word in 16 binary digits; here 0x2C01.
    EXPECT_EQ(r.a.ObjectCode.At(1).Text(), "00010001K0010110000000001");
}

TEST(AsmPass2, LabelRecordsBeforePass2) {
    Assembler a;
    MemoryImages mem;
    a.ASM_Prevodjenje("syntax", "ADD\r\nBEQL fwd\r\n", mem);  // the Fatal keeps pass 2 away
    // With pass two not run, the forward reference still holds its pass-one L record with a zero
    // word.
    EXPECT_EQ(a.ObjectCode.At(0).Text(), "00000000L0000000000000001");
}

TEST(AsmPass2, ForwardRangeLimit) {
    // far is at 128 and the branch at 0, so 128 - 1 = 127 is the largest forward reach. ORG = 129
    // makes it 128 and fails.
    std::string ok = "BEQL far\r\nORG = 128\r\nfar: NOP\r\n";  // d = 128 - 1 = 127
    AsmRun r(ok, "E", "compile_load");
    EXPECT_EQ(r.mem.MemoryRows.Word(0), 0x007F);
    AsmRun bad("BEQL far\r\nORG = 129\r\nfar: NOP\r\n", "E");
    EXPECT_EQ(bad.Lines()[1],
              "Fatal: Illegal range during label address generation (-128/127, -x.80/x.7F) !");
    EXPECT_EQ(bad.Lines()[2], "Second assembler pass UNSUCCESSFUL !");
    AsmRun badS("BEQL far\r\nORG = 129\r\nfar: NOP\r\n", "S_CE");
    EXPECT_EQ(badS.Lines()[1],
              "Fatal: Neispravan opseg pri generisanju adrese labele (-128/127, -x.80/x.7F) !");
    EXPECT_EQ(badS.Lines()[2], "Neuspešan 2. prolaz asemblera !");
    // The branch is at 10 and back at 5, so d = 5 - 11 = -6, i.e. 0xFA.
    AsmRun lower(Src({"ORG = 10", "BEQL back", "ORG = 5", "back: NOP"}), "E", "compile_load");
    EXPECT_EQ(lower.mem.MemoryRows.Word(10), 0x00FA);  // d = 5 - 11 = -6
}

TEST(AsmPass2, UndeclaredLabels) {
    AsmRun r(Src({"here: NOP", "JMP next"}), "E", "compile_load");
    EXPECT_EQ(r.Lines(), (std::vector<std::string>{"First assembler pass SUCCESSFUL !",
                                                   "Fatal: (2nd pass) Undeclared label NEXT !",
                                                   "Second assembler pass UNSUCCESSFUL !"}));
    // Pass two failed, so nothing is loaded and word 1 stays 0.
    EXPECT_EQ(r.mem.MemoryRows.Word(1), 0);
    AsmRun s(Src({"here: NOP", "JMP next"}), "S_CE");
    EXPECT_EQ(s.Lines()[1], "Fatal: (2. prolaz) Labela NEXT nije deklarisana !");
    EXPECT_EQ(s.Lines()[2], "Neuspešan 2. prolaz asemblera !");

    // With no label declared at all, a different fatal is reported.
    AsmRun none("JMP next\r\n", "E");
    EXPECT_EQ(none.Lines()[1],
              "Fatal: (2nd pass) The number of declared labels is 0 and there is a reference to a "
              "label !");
    AsmRun noneS("JMP next\r\n", "S_CE");
    EXPECT_EQ(
        noneS.Lines()[1],
        "Fatal: (2. prolaz) Broj deklarisanih labela je 0, a postoje referenciranja labela !");

    std::string twelve = "x: NOP\r\n";
    for (int i = 0; i < 12; ++i) twelve += "JMP u" + std::to_string(i) + "\r\n";
    // Twelve undeclared references stop at 11 fatals, giving 13 lines: the pass-one success,
    // eleven fatals and the pass-two failure.
    AsmRun t(twelve);
    EXPECT_EQ(t.a.FatalCount, 11);
    EXPECT_EQ(t.Lines().size(), 13u);  // M5, eleven messages, M10
}

TEST(AsmPass2, UndefinedLabelCapacity) {
    Assembler a;
    MemoryImages mem;
    std::string src;
    for (int i = 0; i < 1001; ++i) src += "JMP u" + std::to_string(i) + "\r\n";
    // 1000 undefined-label entries fill the table; the 1001st adds a single fatal.
    a.ASM_Prevodjenje("syntax", src.substr(0, 27500), mem);
    EXPECT_EQ(a.UndefinedLabelCount, 1000);
    EXPECT_EQ(a.FatalCount, 1);
    EXPECT_NE(a.AsmMessageText.find(
                  "Fatal: Maximum number of 'first pass undefined labels' (1000) exceeded !"),
              std::string::npos);
}

TEST(AsmObjectCode, RecordAccess) {
    Assembler a;
    // The kind letter is stored upper-cased. The word 0x4123 appears as 16 binary digits after the
    // four-digit record number and the hex address 0100.
    EXPECT_TRUE(a.ASM_f_Mem("wr", 5, 0x100, 'k', {0x4123, 0}));
    EXPECT_TRUE(a.ASM_f_Mem("rd", 5, 0));
    EXPECT_EQ(a.CurrentObjectRecord.Text(), "00050100K0100000100100011");
    EXPECT_TRUE(a.ASM_f_Mem("wr", 6, 0x101, 'L', {0x0000, 3}));
    a.ASM_f_Mem("rd", 6, 0);
    EXPECT_EQ(a.CurrentObjectRecord.Text(), "00060101L0000000000000003");
    // A record never written reads back as 25 zeros.
    EXPECT_TRUE(a.ASM_f_Mem("rd", 200, 0));
    EXPECT_EQ(a.CurrentObjectRecord.Text(), std::string(25, '0'));
    // 61439 is the highest record number and address accepted. Beyond it the write fails without
    // adding any message text.
    EXPECT_TRUE(a.ASM_f_Mem("wr", 61439, 0xEFFF, 'K', {}));
    EXPECT_FALSE(a.ASM_f_Mem("wr", 61440, 0, 'K', {}));
    EXPECT_FALSE(a.ASM_f_Mem("wr", 0, 61440, 'K', {}));
    EXPECT_EQ(a.AsmMessageText, "");
    // Actions are case-sensitive; an unknown one fails and writes a message.
    EXPECT_FALSE(a.ASM_f_Mem("RD", 0, 0));
    EXPECT_EQ(a.AsmMessageText, "Illegal procedure opeartion ASM_f_Mem: action = RD !");
}

TEST(AsmObjectCode, LaterRecordForTheSameAddressWins) {
    // Two records for address 7: the one loaded later, 2, is what memory keeps.
    AsmRun r(Src({"DC 1, 7", "DC 2, 7"}), "E", "compile_load");
    EXPECT_EQ(r.mem.MemoryRows.Word(7), 2);
}

}  // namespace
}  // namespace drimo::test

namespace drimo::test {
namespace {

TEST(AsmLoader, AFailedLoadWritesNothing) {
    AsmRun r(Src({"NOP", "HALT"}), "E", "syntax");
    MemoryImage rows;
    rows.SetWord(0, 0x1234);
    // The record count is pushed past what the table can name, so the load fails before touching
    // rows.
    r.a.ObjectRecordCount = 61441;  // more records than the table can name
    EXPECT_FALSE(r.a.ASM_LoadObjectCode(rows));
    EXPECT_EQ(rows.Word(0), 0x1234);
    EXPECT_EQ(r.Lines().back(), "Object code reading failure !");
}

TEST(AsmLoader, ProgramWithoutRecordsStillCopiesTheBackup) {
    // ORG alone creates no records. Loading still leaves other words as they were (word 9 keeps 9)
    // and copies the rows into the backup.
    AsmRun r("ORG = 5\r\n", "E", "syntax");
    r.mem.MemoryRows.SetWord(9, 9);
    r.a.ASM_Prevodjenje("compile_load", "ORG = 5\r\n", r.mem);
    EXPECT_EQ(r.mem.MemoryRows.Word(9), 9);
    EXPECT_TRUE(r.mem.MemoryBackup == r.mem.MemoryRows);
}

}  // namespace
}  // namespace drimo::test
