#pragma once
// What a state-file reader or writer hands back to the user interface: its result, the notices
// to show one after another, and, for a file error, the text of the error box. The core shows
// nothing itself; the caller chooses the box by the operation.
#include <optional>
#include <string>
#include <vector>

#include "core/statefiles/text_file.h"

namespace drimo {

struct StateFileReport {
    // Readers: 1 read, 0 not read. The context reader gives -1 for an empty path.
    int result = 0;
    // Shown in order, each with an OK button, no icon and the application title.
    std::vector<std::string> notices;
    // A file error. For module files the text is offered with Retry and Cancel (title
    // kModuleFileErrorTitle): Retry calls the routine again, Cancel abandons the operation.
    // For context files it is shown with OK and the information icon.
    std::optional<FileError> fileError;
    std::string errorText;
    std::string errorTitle;
    int stage = 0;  // progress stage at the failure

    bool ok() const { return result == 1; }
};

}  // namespace drimo
