#pragma once
// Reading an assembly source into the editor: the whole file, or the first kSourceLimit
// characters of a longer one.
#include <string>

#include "core/statefiles/text_file.h"

namespace drimo {

struct SourceFileRead {
    enum class Outcome {
        Read,        // text holds the whole file
        Cut,         // the file is longer than kSourceLimit: text holds its head
        CannotOpen,  // not a file the editor reads; error says why where there is one
        TooLarge,    // it gave more than kSourceLimit bytes while its length said less
    };
    Outcome outcome = Outcome::CannotOpen;
    std::string text;  // UTF-8, with the file's own line ends
    std::optional<FileError> error;
};

// Only a regular file is read, and one that would keep the editor waiting (/proc/kmsg) is not:
// the editor's text is replaced only by a file that has ended. A cut text loses up to 10 CR and
// LF characters at its end, so that it does not end in half a line end.
SourceFileRead Asm_ReadSourceFile(const std::string& path);

}  // namespace drimo
