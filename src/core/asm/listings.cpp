// The numbered program view and the cross-reference listing.
#include <string>

#include "core/asm/assembler.h"
#include "core/asm/utf.h"
#include "core/model/notation.h"

namespace drimo {
namespace {

// Builds one review row with the first column starting at index 23 and the second at index 35. For
// example, "x.0010" is 6 characters, so the line is 29 long and gets 6 more blanks. A first column
// longer than 12 characters pushes the second column right with no blank between them.
void Entry(std::string& out, const std::string& first, const std::string& second) {
    std::string line(23, ' ');
    line += first;
    if (line.size() < 35) line.append(35 - line.size(), ' ');
    line += second;
    out += line + "\r\n";
}

// An empty body adds nothing, so a review with no entries also loses its heading. The underline is
// one dash longer than the heading.
void Section(std::string& out, const std::string& heading, const std::string& body) {
    if (body.empty()) return;
    out += heading + "\r\n" + std::string(heading.size() + 1, '-') + "\r\n" + body + "\r\n";
}

// The editor shows `text`; the assembler's menus are usable only over the program itself.
Assembler::ViewChange& Shown(Assembler::ViewChange& change, const std::string& text,
                             bool asmMenusEnabled) {
    // Setting replaceText tells the caller to put editorText into the editor, not to keep what it
    // shows.
    change.replaceText = true;
    change.editorText = text;
    change.asmMenusEnabled = asmMenusEnabled;
    return change;
}

}  // namespace

// If the cross-reference is shown, it is first toggled off through ASM_ToggleCrossReference. That
// call hands back SavedEditorText, so the numbering works on the program and not on the listing.
// EditorChangeArmed is cleared at entry and cleared again after that nested toggle.
Assembler::ViewChange Assembler::ASM_ToggleNumberedView(const std::string& editorText) {
    EditorChangeArmed = 0;
    ViewChange change;
    // Read as CR LF lines; the editor takes either line end back.
    std::string text = WithCrLfLineEnds(editorText);
    if (ShownView == ListingView::CrossReference) {
        change = ASM_ToggleCrossReference(editorText);
        EditorChangeArmed = 0;
        text = change.editorText;
    }
    // This branch is reached only when the numbered view was already shown. After a
    // cross-reference is switched off, ShownView is None and numbering goes ahead.
    if (ShownView == ListingView::Numbered) {
        ShownView = ListingView::None;
        return Shown(change, SavedEditorText, true);
    }
    // Nothing to number unless a line break stands before the last character.
    const size_t cr = text.find('\r');
    // For example, "NOP\r" has its CR at 3 with size 4, so nothing is numbered. "NOP\r\n" has 3 +
    // 1 < 5, so it is numbered. On refusal EditorChangeArmed is set to 1 and the view state is
    // left as it was.
    if (text.empty() || cr == std::string::npos || cr + 1 >= text.size()) {
        EditorChangeArmed = 1;
        return change;
    }
    ShownView = ListingView::Numbered;
    ResetReading();
    SavedEditorText = text;
    SourceText = Utf8ToU32(text);
    // The reader needs a final line break to number the last line; the saved text keeps none.
    if (SourceText.size() < 2 || SourceText.compare(SourceText.size() - 2, 2, U"\r\n") != 0)
        SourceText += U"\r\n";
    ListingText.clear();
    for (;;) {
        // LineNumber rises before each read. Mode 2 is a listing read: ASM_ReadLine keeps '!'
        // comments and returns the line without normalising it. Status 4 means the reader ran past
        // the end of the text, and that partial line is not numbered.
        ++LineNumber;
        ASM_ReadLine(2);
        if (ReadStatus == 4) break;
        std::string number = std::to_string(LineNumber % 100000);
        number.insert(0, 5 - number.size(), '0');
        std::string raw = CurrentLine;
        if (raw == "\r") raw.clear();  // an empty line holds only its own CR
        ListingText += number + "    " + raw + "\r\n";
    }
    // The numbered view leaves no error positions for the Find commands, whatever it read.
    FatalCount = 0;
    WarningCount = 0;
    FatalPositions.fill(0);
    WarningPositions.fill(0);
    return Shown(change, ListingText, false);
}

// This mirrors ASM_ToggleNumberedView, including the nested toggle-off of the other view. There is
// no check for an empty text, so the cross-reference can be shown over any editor content.
Assembler::ViewChange Assembler::ASM_ToggleCrossReference(const std::string& editorText) {
    EditorChangeArmed = 0;
    ViewChange change;
    std::string text = WithCrLfLineEnds(editorText);
    if (ShownView == ListingView::Numbered) {
        change = ASM_ToggleNumberedView(editorText);
        EditorChangeArmed = 0;
        text = change.editorText;
    }
    if (ShownView == ListingView::CrossReference) {
        ShownView = ListingView::None;
        return Shown(change, SavedEditorText, true);
    }
    ShownView = ListingView::CrossReference;
    SavedEditorText = text;
    // The listing comes from the assembler's tables as they stand, not from the editor text saved
    // above.
    ListingText = BuildCrossReference();
    return Shown(change, ListingText, false);
}

// Sections appear in a fixed order: labels, registers, constants, directives, operations. Each
// section is omitted when it has no rows. The three name tables are read from index 1 through
// their capacity inclusive.
std::string Assembler::BuildCrossReference() const {
    std::string out;
    std::string body;
    for (int i = 1; i <= kLabelCapacity; ++i) {
        const LabelEntry& e = LabelTable[static_cast<size_t>(i)];
        // An Address above -1 marks a used entry. Fmt_LongToHex4 gives the last four hexadecimal
        // digits, so address 16 prints as "x.0010".
        if (e.Address > -1) Entry(body, "x." + Fmt_LongToHex4(e.Address), e.Name);
    }
    Section(out,
            Tr("Pregled labela:        adresa      ime labele",
               "Pregled labela:        adresa      ime labele",
               "Labels review:         address     label name"),
            body);
    body.clear();
    for (int i = 1; i <= kRegisterNameCapacity; ++i) {
        const RegisterNameEntry& e = RegisterNameTable[static_cast<size_t>(i)];
        if (e.Register > -1) Entry(body, "R" + std::to_string(e.Register), e.Name);
    }
    Section(out,
            Tr("Pregled registara:     registar    simbolicko ime registra",
               "Pregled registara:     registar    simbolicko ime registra",
               "Registers review:      register    symbolic register name"),
            body);
    body.clear();
    for (int i = 1; i <= kConstantNameCapacity; ++i) {
        const ConstantNameEntry& e = ConstantNameTable[static_cast<size_t>(i)];
        // Constants use -1 in Bits to mark a free entry, so any other value, zero included, is
        // listed.
        if (e.Bits != -1) Entry(body, "x." + Fmt_LongToHex4(e.Bits), e.Name);
    }
    Section(out,
            Tr("Pregled konstanti:     vrednost    simbolicko ime konstante",
               "Pregled konstanti:     vrednost    simbolicko ime konstante",
               "Constant review:       value       symbolic constant name"),
            body);
    body.clear();
    // Only the five directive slots are scanned, and a directive appears only when its count is
    // above zero.
    for (size_t i = 0; i < 5; ++i)
        if (DirectiveCounts[i] > 0)
            Entry(body, DirectiveTable[i], std::to_string(DirectiveCounts[i]));
    Section(out,
            Tr("Pregled direktiva:     direktiva   broj pojavljivanja",
               "Pregled direktiva:     direktiva   broj pojavljivanja",
               "Directives review:     directive   instance number"),
            body);
    body.clear();
    // An operation is listed only when it has a name and was counted at least once.
    for (size_t g = 0; g < kOperandGroups; ++g)
        for (size_t s = 0; s < kGroupSlots; ++s)
            if (OperationCounts[g][s] > 0 && !OperationTable[g][s].empty())
                Entry(body, OperationTable[g][s], std::to_string(OperationCounts[g][s]));
    Section(out,
            Tr("Pregled operacija:     operacija   broj pojavljivanja",
               "Pregled operacija:     operacija   broj pojavljivanja",
               "Operations review:     operation   instance number"),
            body);
    return out;
}

}  // namespace drimo
