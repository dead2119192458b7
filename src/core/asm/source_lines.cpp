// Cutting the source into lines, normalising a line's spacing, handing out its tokens and
// deciding whether it is a directive, an instruction or a label.
#include <string>

#include "core/asm/assembler.h"
#include "core/asm/utf.h"

namespace drimo {
namespace {

// After normalisation only blanks, TAB, '!', brackets, the listed punctuation, digits and ASCII
// letters may appear. Any other character, non-ASCII letters included, is fatal.
bool Allowed(char32_t c) {
    if (c == U'\t' || c == U' ' || c == U'!') return true;
    if (c == U'(' || c == U')' || c == U'[' || c == U']') return true;
    if (c == U',' || c == U'-' || c == U'.' || c == U':' || c == U'=' || c == U'_') return true;
    if (c >= U'0' && c <= U'9') return true;
    if (c >= U'A' && c <= U'Z') return true;
    return c >= U'a' && c <= U'z';
}

bool Blank(char32_t c) {
    return c == U' ' || c == U'\t';
}

}  // namespace

// A position beyond the end yields the last character of the text.
char32_t Assembler::TakeChar() {
    // Indexes SourceText from 0. SourcePos grows on every call, even past the end, so ASM_ReadLine
    // detects the end by SourcePos > length. An empty text yields 0.
    const auto n = static_cast<int>(SourceText.size());
    char32_t c = 0;
    if (n > 0) c = SourcePos < n ? SourceText[static_cast<size_t>(SourcePos)] : SourceText.back();
    ++SourcePos;
    return c;
}

// A fatal message sets ReadStatus to 1 and counts the error.
void Assembler::ReaderFatal(const std::string& text) {
    ASM_AppendMessage("Fatal: " + text);
    ReadStatus = 1;
    CountFatal();
}

// Reads from SourcePos up to CR LF. Mode 1 drops '!' comments and normalises the line; any other
// mode returns the raw line for listings. ReadStatus ends as 0 for a normal line, 1 for a fatal
// error, 3 for an empty line in mode 1, and 4 when the text ended without a CR.
void Assembler::ASM_ReadLine(int lineReadMode) {
    const bool listing = lineReadMode != 1;
    const auto length = static_cast<int>(SourceText.size());
    ReadStatus = 0;
    LineStartPos = SourcePos;
    std::u32string line;
    bool comment = false;

    char32_t c = TakeChar();
    if (c == U'!' && !listing)
        comment = true;
    else
        line.push_back(c);
    while (c != U'\r') {
        c = TakeChar();
        // Once past the end, the repeated last character is not added. For "AB", the reads give A,
        // then B, then pass the end, so CurrentLine is "AB" with status 4.
        if (SourcePos > length) {
            ReadStatus = 4;
            CurrentLine = U32ToUtf8(line);
            return;
        }
        if (c == U'!' && !listing) comment = true;
        // The CR itself is never kept. In mode 1, everything from '!' onward is dropped.
        if (c != U'\r' && !comment) line.push_back(c);
    }
    const char32_t after = TakeChar();
    // The character after CR has already been consumed, so an error here still moves the reader
    // past it.
    if (after != U'\n') {
        CurrentLine = U32ToUtf8(line);
        ReaderFatal(Tr("Nedozvoljeni karakter za novi red !", "Nedozvoljeni karakter za novi red !",
                       "Illegal newline character !"));
        // A text can only end in CR here if it was not prepared by the driver; never read on.
        if (SourcePos > length) ReadStatus = 4;
        return;
    }
    if (listing) {
        CurrentLine = U32ToUtf8(line);
        return;
    }
    // In mode 1, a line made only of a comment is also empty here.
    if (line.empty() || line == U"\r") {
        CurrentLine = U32ToUtf8(line);
        ReadStatus = 3;
        return;
    }

    // Trim blanks and TABs at both ends.
    size_t b = 0;
    while (b < line.size() && Blank(line[b])) ++b;
    size_t e = line.size();
    while (e > b && Blank(line[e - 1])) --e;
    line = line.substr(b, e - b);
    // ReportLine keeps the trimmed line before the spacing changes below.
    ReportLine = U32ToUtf8(line);

    // "=" and "," become tokens of their own; runs of blanks shrink to one; a "-" swallows
    // the blanks after it.
    std::u32string spaced;
    for (char32_t ch : line) {
        // For example, "A=B,C" becomes "A = B , C".
        if (ch == U'=' || ch == U',') {
            spaced.push_back(U' ');
            spaced.push_back(ch);
            spaced.push_back(U' ');
        } else {
            spaced.push_back(ch);
        }
    }
    std::u32string single;
    for (char32_t ch : spaced) {
        if (Blank(ch)) {
            if (single.empty() || single.back() != U' ') single.push_back(U' ');
        } else {
            single.push_back(ch);
        }
    }
    std::u32string joined;
    bool afterMinus = false;
    // For example, "R1 , - 5" becomes "R1 , -5", so a sign stays attached to its number.
    for (char32_t ch : single) {
        if (ch == U'-') {
            afterMinus = true;
            joined.push_back(ch);
        } else if (ch == U' ' && afterMinus) {
            continue;
        } else {
            afterMinus = false;
            joined.push_back(ch);
        }
    }
    for (char32_t ch : joined) {
        // On failure CurrentLine holds the normalised line and ReadStatus is 1.
        if (!Allowed(ch)) {
            CurrentLine = U32ToUtf8(joined);
            std::string bad;
            AppendUtf8(bad, ch);
            ReaderFatal(Tr("Nedozvoljeni karakter --> ", "Nedozvoljeni karakter --> ",
                           "Illegal character --> ") +
                        bad);
            return;
        }
    }
    CurrentLine = U32ToUtf8(joined);
}

// TokenPos is 1-based. Each call returns the text up to the next blank and moves past that blank,
// and "#" means no token is left. For "MOV R1 , R2", the first call returns "MOV" and sets
// TokenPos to 5.
std::string Assembler::ASM_NextToken() {
    const auto length = static_cast<int>(CurrentLine.size());
    if (TokenPos < 1) TokenPos = 1;
    if (TokenPos > length) return "#";
    const size_t start = static_cast<size_t>(TokenPos - 1);
    const size_t blank = CurrentLine.find(' ', start);
    if (blank == std::string::npos) {
        TokenPos = length + 1;
        return CurrentLine.substr(start);
    }
    TokenPos = static_cast<int>(blank) + 2;
    return CurrentLine.substr(start, blank - start);
}

// The match ignores case and returns the first match in row order, with 1-based group and slot
// numbers.
bool Assembler::FindMnemonic(const std::string& token, int& group, int& slot) const {
    const std::string upper = AsmUpper(token);
    for (int g = 0; g < kOperandGroups; ++g) {
        for (int s = 0; s < kGroupSlots; ++s) {
            const std::string& cell =
                OperationTable[static_cast<size_t>(g)][static_cast<size_t>(s)];
            if (!cell.empty() && AsmUpper(cell) == upper) {
                group = g + 1;
                slot = s + 1;
                return true;
            }
        }
    }
    return false;
}

// The first token is tried as one of the five directives, numbered from 1, then as a mnemonic.
// Anything else is declared as a label.
void Assembler::ASM_DispatchLine() {
    if (CurrentLine.empty()) return;
    TokenPos = 1;
    std::string token = ASM_NextToken();
    const std::string upper = AsmUpper(token);
    for (int i = 0; i < 5; ++i) {
        const std::string& d = DirectiveTable[static_cast<size_t>(i)];
        if (!d.empty() && AsmUpper(d) == upper) {
            ASM_ParseDirective(i + 1);
            return;
        }
    }
    int group = 0;
    int slot = 0;
    if (FindMnemonic(token, group, slot)) {
        ASM_ParseInstruction(group, slot);
        return;
    }
    // "LOOP:" is declared as "LOOP". No further tokens of a label line are read here.
    if (!token.empty() && token.back() == ':') token.pop_back();
    ASM_DeclareLabel(token);
}

}  // namespace drimo
