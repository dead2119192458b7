// The assembler driver: one command string at a time, pass 1 line by line, pass 2, then the
// load into memory or the memory file.
#include <string>

#include "core/asm/assembler.h"
#include "core/asm/utf.h"

namespace drimo {

// Clears every table and counter before a compile. The label loops start at 1 because these tables
// are used 1-based, and the constructor sizes them kLabelCapacity + 1 so that slot 0 is never
// used. The register and constant name tables are cleared whole, slot 0 included.
void Assembler::ResetForRun() {
    for (int i = 1; i <= kLabelCapacity; ++i) {
        LabelTable[static_cast<size_t>(i)] = {};
        UndefinedLabelTable[static_cast<size_t>(i)] = {};
    }
    for (auto& e : RegisterNameTable) e = {};
    for (auto& e : ConstantNameTable) e = {};
    ObjectCode.Reset();
    ObjectRecordCount = 0;
    LocationCounter = 0;
    ResetReading();
    DirectiveCounts.fill(0);
    for (auto& g : OperationCounts) g.fill(0);
}

// Moves reading back to the start of SourceText and zeroes the label, name and error counts
// together with the stored error positions. ResetForRun calls it, so it has to run after
// SourceText holds the new text.
void Assembler::ResetReading() {
    SourcePos = 0;
    LineStartPos = 0;
    LineNumber = 0;
    EndSeen = 0;
    LabelCount = 0;
    UndefinedLabelCount = 0;
    RegisterNameCount = 0;
    ConstantNameCount = 0;
    FatalCount = 0;
    WarningCount = 0;
    FatalPositions.fill(0);
    WarningPositions.fill(0);
}

// Handles one command string. "clear" only empties memory. Any command other than the five compile
// commands returns a default outcome with the message pane not shown. A compile command normalises
// the editor text, runs pass 1 line by line and runs pass 2 only when pass 1 found no Fatal error.
// After that it makes or updates the memory file, or loads the object code into memory.
AsmCommandOutcome Assembler::ASM_Prevodjenje(const std::string& command,
                                             const std::string& editorText, MemoryImages& memory,
                                             int64_t sysTime, const std::string& fileLabel,
                                             const MemFileDialogFn& dialog) {
    AsmCommand = command;
    AsmCommandOutcome outcome;
    // Keeps MemoryBackup equal to the cleared rows, so a later restore from the backup does not
    // bring back the old contents.
    const auto clearMemory = [&] {
        Mem_Clear(memory.MemoryRows);
        memory.MemoryBackup = memory.MemoryRows;
    };
    const std::string m1 = Tr("Memorija je obrisana !", "Memorija je obrisana !",
                              "Memory cleared (all locations = 0) !");

    if (command == "clear") {
        clearMemory();
        AsmMessageText.clear();
        messageChars_ = 0;
        outcome.messagePaneShown = true;
        ASM_AppendMessage(m1);
        return outcome;
    }

    // These resets happen for every command except "clear", including commands that are then
    // ignored. Zeroing the find indexes makes the next Fatal/Warning search start again at the
    // first stored position.
    MessageOverflow = 0;
    FatalFindIndex = 0;
    WarningFindIndex = 0;
    const bool compiling = command == "syntax" || command == "compile_make" ||
                           command == "compile_update" || command == "compile_load" ||
                           command == "clear_compile_load";
    if (!compiling) return outcome;

    AsmMessageText.clear();
    messageChars_ = 0;
    outcome.messagePaneShown = true;

    // The text is converted to UTF-32 so that its size and positions count characters, not UTF-8
    // bytes; "š" counts as 1, not 2.
    std::u32string text = Utf8ToU32(editorText);
    if (text.empty()) {
        ASM_AppendMessage(Tr("Nema teksta za prevodjenje !", "Nema teksta za prevodjenje !",
                             "Nothing to compile !"));
        return outcome;
    }
    if (text.size() > kSourceLimit) {
        ASM_AppendMessage(
            Tr("Nije moguce prevodjenje izvornog mikroprograma koji ima vise od 27500 karaktera !",
               "Nije moguće prevodjenje izvornog mikroprograma koji ima više od 27500 karaktera !",
               "Micro-program source files larger than 27500 characters cannot be compiled !"));
        return outcome;
    }
    // The limit counts the text as the editor and its file hold it; a text with LF line ends is
    // read as CR LF lines.
    if (text.find(U'\r') == std::u32string::npos && text.find(U'\n') != std::u32string::npos)
        text = Utf8ToU32(WithCrLfLineEnds(editorText));
    // Makes sure the last line ends in CR LF so the line reader sees it as complete. For example,
    // "END" becomes "END\r\n", and a one-character text is always extended. Text that already
    // mixes CR and LF was left unconverted above.
    if (text.size() < 2 || text.compare(text.size() - 2, 2, U"\r\n") != 0) text += U"\r\n";
    SourceText = std::move(text);

    // This must come after SourceText is set, since ResetReading points reading back at position 0
    // of the new text.
    ResetForRun();

    const std::string m4 = Tr("Ima vise od 10 Fatal gresaka. Dalje prevodjenje se obustavlja !",
                              "Ima više od 10 Fatal grešaka. Dalje prevodjenje se obustavlja !",
                              "Fatal errors limit (10) exceeded. Compilation aborted !");
    const std::string m5 =
        Tr("Prvi prolaz asemblera uspesno je zavrsen !",
           "Prvi prolaz asemblera uspešno je završen !", "First assembler pass SUCCESSFUL !");
    // Pass 1. Status 0 dispatches the line. Status 1 skips dispatch but still checks the error
    // limit. Status 4 is the end of the text. The loop aborts once FatalCount exceeds 10, that is,
    // on the 11th Fatal error.
    for (;;) {
        ++LineNumber;
        ASM_ReadLine(1);
        if (ReadStatus == 0) {
            ASM_DispatchLine();
            if (FatalCount > 10) {
                ASM_AppendMessage(m4);
                break;
            }
        } else if (ReadStatus == 1) {
            if (FatalCount > 10) {
                ASM_AppendMessage(m4);
                break;
            }
        } else if (ReadStatus == 4) {
            if (FatalCount == 0) {
                // The end of the text acts as an END line with nothing after it.
                TokenPos = static_cast<int>(CurrentLine.size()) + 1;
                ASM_ParseDirective(5);
                ASM_AppendMessage(m5);
            } else {
                ASM_AppendMessage(Tr("Prvi prolaz asemblera NIJE uspesno zavrsen !",
                                     "Prvi prolaz asemblera NIJE uspešno završen !",
                                     "First assembler pass UNSUCCESSFUL !"));
            }
            break;
        }
        // Only this exit, an END line read with no Fatal errors, enables the cross reference;
        // reaching the end of the text without END does not.
        if (EndSeen == 1 && FatalCount == 0) {
            ASM_AppendMessage(m5);
            outcome.crossReferenceEnabled = true;
            break;
        }
        if (FatalCount > 10) {
            ASM_AppendMessage(m4);
            break;
        }
    }

    // After an abort at the limit FatalCount is above 1, so the run ends in the plural "errors
    // found" message and pass 2 is skipped.
    if (FatalCount == 0) {
        if (!ASM_RunPass2()) {
            ASM_AppendMessage(Tr("Neuspesan 2. prolaz asemblera !",
                                 "Neuspešan 2. prolaz asemblera !",
                                 "Second assembler pass UNSUCCESSFUL !"));
        } else {
            ASM_AppendMessage(Tr("Drugi prolaz asemblera uspesno je zavrsen !",
                                 "Drugi prolaz asemblera uspešno je završen !",
                                 "Second assembler pass SUCCESSFUL !"));
            // For "syntax" nothing more happens after a successful pass 2.
            if (command == "compile_make") {
                ASM_MakeMemFile(fileLabel, dialog, memory, outcome);
            } else if (command == "compile_update") {
                ASM_UpdateMemFile(dialog, memory, outcome);
            } else if (command == "compile_load" || command == "clear_compile_load") {
                // Clearing first leaves every location the program does not write at zero.
                if (command == "clear_compile_load") {
                    clearMemory();
                    ASM_AppendMessage(m1);
                }
                // The backup is updated only when the load succeeds; after a failed load the
                // backup keeps its earlier contents.
                if (ASM_LoadObjectCode(memory.MemoryRows)) {
                    outcome.loaded = true;
                    memory.MemoryBackup = memory.MemoryRows;
                    ASM_AppendMessage(Tr("'Load' prolaz asemblera uspesno je zavrsen !",
                                         "'Load' prolaz asemblera uspešno je završen !",
                                         "'Load' assembler pass SUCCESSFUL !"));
                    // Before the simulation starts, the loaded program is what Clear restores.
                    if (sysTime == 0) {
                        memory.InitialMemoryImage = memory.MemoryRows;
                        ASM_AppendMessage(
                            Tr("Postavljeno je novo pocetno stanje memorije (time=0) !",
                               "Postavljeno je novo početno stanje memorije (time=0) !",
                               "New memory initial state set (time=0) !"));
                    }
                } else {
                    ASM_AppendMessage(Tr("Neuspesan 'Load' objektnog koda !",
                                         "Neuspešan 'Load' objektnog koda !",
                                         "'Load' assembler pass UNSUCCESSFUL !"));
                }
            }
        }
    } else if (FatalCount == 1) {
        ASM_AppendMessage(Tr("Otkrivena je Fatal greska. Dalji rad asemblera se obustavlja !",
                             "Otkrivena je Fatal greška. Dalji rad asemblera se obustavlja !",
                             "Fatal error found. Assembly aborted !"));
    } else {
        ASM_AppendMessage(Tr("Otkrivene su Fatal greske. Dalji rad asemblera se obustavlja !",
                             "Otkrivene su Fatal greške. Dalji rad asemblera se obustavlja !",
                             "Fatal errors found. Assembly aborted !"));
    }
    // Set on every compile run that got past the empty-text and size checks, whatever the result.
    outcome.caretToStart = true;
    return outcome;
}

}  // namespace drimo
