#pragma once
// Finding text in the source box, and stepping through the lines of the last run's Warnings
// and Fatal errors. Positions are caret positions: characters before the caret.
#include <optional>
#include <string>

#include "core/asm/assembler.h"

namespace drimo {

struct FindState {
    std::string FindText;
    int FindMatchCase = 0;
    int FindDirection = 1;  // 0 Up, 1 Down
    int FindLastPosition = 0;
    int FindRestart = 0;  // -1 after the find frame was opened
};

struct FindResult {
    int selStart = 0;  // the selection of the source box afterwards
    int selLength = 0;
    std::optional<AsmBox> box;  // "Cannot find ..." when nothing was found
};

// Searches FindText in the editor text from the current selection.
FindResult Ed_Find(FindState& state, const std::string& editorText, int selStart, int selLength);

// The caret position of the next stored Fatal error / Warning, or nothing when there is none.
std::optional<int> Ed_FindFatalError(Assembler& assembler);
std::optional<int> Ed_FindWarningError(Assembler& assembler);

}  // namespace drimo
