// The message text of the assembler: appended lines, the two- and three-line reports of
// Warnings and Fatal errors, the syntax hints, and the counts and stored positions of both.
#include <string>

#include "core/asm/assembler.h"

namespace drimo {
namespace {

// Counts the characters of UTF-8 text by counting every byte that is not a continuation byte
// (10xxxxxx). For example "Ač" is three bytes (0x41, 0xC4, 0x8D) and gives 2, so the 64000 limit
// is kept in characters, not bytes.
size_t Utf8Chars(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The separator line of 91 dashes set above the overflow notice; the static_assert fails the build
// if its length changes.
constexpr std::string_view kDashes =
    "-------------------------------------------------------------------------------------------";
static_assert(kDashes.size() == 91);

// One syntax form. ASM_AddSyntaxHint finds an entry by searching `names` for the blank-enclosed
// upper-case name, so a name only matches whole.
struct SyntaxEntry {
    std::string_view names;  // blank-separated, each name enclosed in blanks
    std::string_view sr;     // text after the mnemonic (or the whole text for directives)
    std::string_view en;
    bool prefixName;  // instruction forms start with the mnemonic itself
};

// The syntax forms; "m" of an instruction form is the mnemonic.
constexpr SyntaxEntry kSyntax[] = {
    {" DEFREG ", "DEFREG ime_registra = registar", "DEFREG register_name = register", false},
    {" DEFCON ", "DEFCON ime_konstante = {broj | ime_konstante}",
     "DEFCON constant_name = {number | constant_name}", false},
    {" DC ", "DC konstanta [, adresa]", "DC constant [, address]", false},
    {" ORG ", "ORG = konstanta", "ORG = constant", false},
    {" END ", "END", "END", false},
    {" ADD SUB AND OR XOR ", " regstar1, registar2, registar3", " regster1, register2, register3",
     true},
    {" LDIMM LDMEM STMEM ", " konstanta1, registar1", " constant1, register1", true},
    {" LDRI STRI ", " [registar1], registar2   or  @ (registar1), registar2",
     " [register1], register2   or  @ (register1), register2", true},
    {" LDRID STRID ", " [registar1]konstanta1, registar2  or  @ (registar1)konstanta1, registar2",
     " [register1]constant1, register2  or  @ (register1)constant1, register2", true},
    {" MVRRL MVRRR CMP TST ", " regstar1, registar2", " regster1, register2", true},
    {" MVRPL MVRPR ", " regstar1, {SP | PSW}", " regster1, {SP | PSW}", true},
    {" MVRIL MVRIR ", " regstar1, {IMR | IVTP}", " regster1, {IMR | IVTP}", true},
    {" CLR PUSH POP INC DEC NOT ASR LSR ROR RORC SL ROL ROLC JMPRIND ", " regstar1", " regster1",
     true},
    {" RTS RTI INTD INTE TRPD TRPE VARD VARE EDGD EDGE NOP HALT ", "", "", true},
    {" BEQL BNEQ BGRT BGRE BLSS BLEQ BGRTU BGREU BLSSU BLEQU BNEG BNNG BOVF BNVF JMP INT JSR ",
     " {broj | ime_konstante | labela}", " {number | constant_name | label}", true},
};

}  // namespace

// Only the second byte of a two-byte sequence is changed, since each lower-case letter handled
// here shares its lead byte with its upper-case form. All other bytes pass through unchanged,
// including other multi-byte letters.
std::string AsmUpper(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        // ASCII lower case lies 32 above upper case, e.g. 'q' (113) becomes 'Q' (81).
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 32);
        } else if (c == 0xC4 && i + 1 < out.size()) {
            // č ć đ (U+010D, U+0107, U+0111) -> Č Ć Đ: odd code points to even
            const auto d = static_cast<unsigned char>(out[i + 1]);
            if (d == 0x8D || d == 0x87 || d == 0x91) out[i + 1] = static_cast<char>(d - 1);
            // Steps past the continuation byte so it is never read again as a lead byte of its
            // own.
            ++i;
        } else if (c == 0xC5 && i + 1 < out.size()) {
            const auto d = static_cast<unsigned char>(out[i + 1]);  // š ž
            if (d == 0xA1 || d == 0xBE) out[i + 1] = static_cast<char>(d - 1);
            ++i;
        }
    }
    return out;
}

// "S_CE" gets the Central European spelling and "E" the English one. Every other value, "S"
// included, gets the plain Serbian text without diacritics.
std::string Assembler::Tr(std::string_view s, std::string_view sce, std::string_view e) const {
    if (CurrentLanguage == "S_CE") return std::string(sce);
    if (CurrentLanguage == "E") return std::string(e);
    return std::string(s);
}

// Appends one message line, separated by CR LF from what is already there. The limit is checked
// before appending, so one append can carry the text past 64000 characters, and the next call
// writes the overflow notice instead of its line.
void Assembler::ASM_AppendMessage(std::string_view text) {
    // The window may set the text itself (the help texts); count it afresh then.
    if (AsmMessageText.size() != messageBytes_) messageChars_ = Utf8Chars(AsmMessageText);
    // Re-arms the notice once the text is back under the limit, e.g. after the window replaced it
    // and it was recounted above.
    if (messageChars_ <= kMessageLimit) MessageOverflow = 0;
    // An empty text takes the line without a leading CR LF.
    if (AsmMessageText.empty()) {
        AsmMessageText = text;
        messageChars_ = Utf8Chars(text);
        messageBytes_ = AsmMessageText.size();
        return;
    }
    // For example, at 63990 characters a 100-character line is still appended (64092), and the
    // next call finds 64092 > 64000 and writes the notice.
    if (messageChars_ <= kMessageLimit) {
        AsmMessageText += "\r\n";
        AsmMessageText += text;
        // The 2 counts the CR LF separator.
        messageChars_ += 2 + Utf8Chars(text);
        messageBytes_ = AsmMessageText.size();
        return;
    }
    // Past the limit the new line is dropped, but the byte size is still recorded so the next call
    // does not recount the whole text.
    messageBytes_ = AsmMessageText.size();
    // The notice is written once per overflow; later lines are dropped silently.
    if (MessageOverflow != 0) return;
    const std::string first =
        Tr("Tekst poruke ima vise od 64000 karaktera, te se dalje ispisivanje poruke obustavlja !",
           "Tekst poruke ima više od 64000 karaktera, te se dalje ispisivanje poruke obustavlja !",
           "There are more than 64000 characters. Further generation of messages is stoped !");
    const std::string second =
        Tr("Popravite Fatal i Warning greske i startujte prevodjenje ponovo !",
           "Popravite Fatal i Warning greške i startujte prevodjenje ponovo !",
           "Fix Fatal/Warning errors and start compilation again !");
    const std::string notice = "\r\n\r\n" + std::string(kDashes) + "\r\n" + first + "\r\n" + second;
    AsmMessageText += notice;
    messageChars_ += Utf8Chars(notice);
    messageBytes_ = AsmMessageText.size();
    MessageOverflow = 1;
}

std::string Assembler::Indent() const {
    const std::string digits = std::to_string(LineNumber);
    size_t n = digits.size() - 1;
    if (IsSerbian()) n += 2;
    return std::string(n, ' ');
}

// Counts a Fatal error and stores where the current line starts at that count's 1-based index, but
// only for the first 15. Later errors are still counted without a position.
void Assembler::CountFatal() {
    ++FatalCount;
    if (FatalCount <= kFatalPositionsKept)
        FatalPositions[static_cast<size_t>(FatalCount)] = LineStartPos;
}

// Same for Warnings, keeping the first 100 positions.
void Assembler::CountWarning() {
    ++WarningCount;
    if (WarningCount <= kWarningPositionsKept)
        WarningPositions[static_cast<size_t>(WarningCount)] = LineStartPos;
}

// Writes "line N: " with ReportLine, then the tabbed and indented text, then the syntax hint as a
// third line when asked. Afterwards it counts the report as Fatal or Warning at the current line
// start.
void Assembler::Report(std::string_view line2, bool withSyntax, std::string_view syntaxName,
                       bool isFatal) {
    const std::string indent = Indent();
    ASM_AppendMessage((IsSerbian() ? "linija " : "line ") + std::to_string(LineNumber) + ": " +
                      ReportLine);
    ASM_AppendMessage("\t" + indent + std::string(line2));
    if (withSyntax) ASM_AddSyntaxHint(syntaxName);
    if (isFatal)
        CountFatal();
    else
        CountWarning();
}

// Warns that the rest of the line was ignored after a good directive ("d") or instruction ("i").
// Any other kind writes and counts nothing.
void Assembler::ASM_WarnRestIgnored(std::string_view name, std::string_view kind) {
    const std::string n(name);
    std::string text;
    if (kind == "d") {
        text = Tr(
            "Warning: Direktiva " + n + " je ispravno procitana, a nastavak linije se ignorise !",
            "Warning: Direktiva " + n + " je ispravno pročitana, a nastavak linije se ignoriše !",
            "Warning: Directive " + n + " is good. Rest of line is ignored !");
    } else if (kind == "i") {
        text = Tr(
            "Warning: Instrukcija " + n + " je ispravno procitana, a nastavak linije se ignorise !",
            "Warning: Instrukcija " + n + " je ispravno pročitana, a nastavak linije se ignoriše !",
            "Warning: Instruction " + n + " is good. Rest of line is ignored !");
    } else {
        return;
    }
    Report(text, true, name, false);
}

// An incomplete directive is only a Warning and is dropped, while an incomplete instruction is a
// Fatal error. Other kinds report nothing.
void Assembler::ASM_ReportIncomplete(std::string_view name, std::string_view kind) {
    const std::string n(name);
    if (kind == "d") {
        Report(Tr("Warning: Nekompletna " + n + " direktiva ! Direktiva se ignorise !",
                  "Warning: Nekompletna " + n + " direktiva ! Direktiva se ignoriše !",
                  "Warning: Incomplete " + n + " directive ! Directive is ignored !"),
               true, name, false);
    } else if (kind == "i") {
        Report(Tr("Fatal: Nekompletna " + n + " instrukcija !",
                  "Fatal: Nekompletna " + n + " instrukcija !",
                  "Fatal: Incomplete " + n + " instruction !"),
               true, name, true);
    }
}

void Assembler::ASM_WarnDirective(std::string_view name, std::string_view text) {
    const std::string t(text);
    Report(Tr("Warning: " + t + "   Direktiva se ignorise !",
              "Warning: " + t + "   Direktiva se ignoriše !",
              "Warning: " + t + " Directive is ignored !"),
           true, name, false);
}

// Codes 1 to 5, 7 and 8 replace the caller's text with a fixed one; any other code keeps the given
// text. Reports it as a Fatal error with a syntax hint and returns the text used, without the
// "Fatal: " prefix.
std::string Assembler::ASM_FailInstruction(std::string_view name, int errorCode,
                                           std::string_view text) {
    std::string t(text);
    switch (errorCode) {
        case 1:
            t = Tr("Neispravan poziv registra !", "Neispravan poziv registra !",
                   "Illegal register reference !");
            break;
        case 2:
            t = Tr("Nema obaveznog znaka ',' !", "Nema obaveznog znaka ',' !",
                   "Required ',' missing !");
            break;
        case 3:
            t = Tr("Neuspesno kodiranje instrukcije !", "Neuspešno kodiranje instrukcije !",
                   "Instruction coding failure !");
            break;
        case 4:
            t = Tr("Neispravan poziv konstante !", "Neispravan poziv konstante !",
                   "Illegal constant reference !");
            break;
        case 5:
            t =
                Tr("Prekoracenje osnovnog opsega (-32768/32767, 0/65535, -x.8000/x.7FFF, "
                   "x.0/x.FFFF) !",
                   "Prekoračenje osnovnog opsega (-32768/32767, 0/65535, -x.8000/x.7FFF, "
                   "x.0/x.FFFF) !",
                   "Base range overflow (-32768/32767, 0/65535, -x.8000/x.7FFF, x.0/x.FFFF) !");
            break;
        case 7:
            t = Tr("Neispravan poziv registra za indirektno registarsko adresiranje !",
                   "Neispravan poziv registra za indirektno registarsko adresiranje !",
                   "Incorrect reference of register for indirect register addressing !");
            break;
        case 8:
            t = Tr("Neispravan opseg konstante (-128/127, -x.80/x.7F) !",
                   "Neispravan opseg konstante (-128/127, -x.80/x.7F) !",
                   "Illegal constant reference (-128/127, -x.80/x.7F) !");
            break;
        default:
            break;
    }
    Report("Fatal: " + t, true, name, true);
    return t;
}

// A Fatal error for the whole line, with no syntax hint.
void Assembler::ASM_FailLine(std::string_view text) {
    Report("Fatal: " + std::string(text), false, {}, true);
}

// Adds the syntax form of a name as a message line. Matching is case-insensitive and whole-name
// because the key is enclosed in blanks: "or" finds " OR " in the ADD group and is not taken as
// part of "XOR" or "ROR".
void Assembler::ASM_AddSyntaxHint(std::string_view name) {
    const std::string upper = AsmUpper(name);
    const std::string key = " " + upper + " ";
    std::string syntax =
        Tr("Sintaksa analizirane instrukcije nije poznata !",
           "Sintaksa analizirane instrukcije nije poznata !", "Unknown instruction !");
    for (const SyntaxEntry& e : kSyntax) {
        // An empty name matches nothing and keeps the "unknown" text.
        if (upper.empty() || e.names.find(key) == std::string_view::npos) continue;
        // Both Serbian settings use the Serbian form; only "E" takes the English one.
        std::string form(CurrentLanguage == "E" ? e.en : e.sr);
        if (e.prefixName) {
            // "@" marks the second place where the mnemonic is repeated.
            const size_t at = form.find('@');
            // For LDRI the English form becomes "LDRI [register1], register2   or  LDRI
            // (register1), register2".
            if (at != std::string::npos) form.replace(at, 1, upper);
            form = upper + form;
        }
        syntax = form;
        // The first matching entry wins.
        break;
    }
    // In list mode the form stands alone after the tab, with no indent or "Syntax: " prefix.
    if (SyntaxListMode == 1) {
        ASM_AppendMessage("\t" + syntax);
    } else {
        ASM_AppendMessage("\t" + Indent() + (IsSerbian() ? "Sintaksa: " : "Syntax: ") + syntax);
    }
}

}  // namespace drimo
