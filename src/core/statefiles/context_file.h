#pragma once
// The context file (".qvz"): line 1 the simulated time, block A the start values and, when the
// time is not 0, block B the live state. Both blocks have one layout, walked item by item in a
// fixed order by the writer and the reader alike. Values are one to a line: numbers as " 5 " or
// "-1 ", texts as they are. The reader takes every line whole, so a comma in a stored file name
// is part of the name, and it checks every value before anything is used.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/config/parameters.h"
#include "core/model/memory_image.h"
#include "core/statefiles/run_length.h"
#include "core/statefiles/text_file.h"

namespace drimo {

inline constexpr int kContextBlockLines = 2562;  // without the statistics records

// One block: the memory image, every item of sections 2 to 13 in the shape of the start values
// (Values.Display.StatRecordCount is the record count N), and the statistics lines.
struct ContextBlock {
    MemoryImage Memory;
    StartValueStore Values;
    std::string StatisticsFlag = "NE";     // "DA" or "NE"
    std::string CheckMark = "False";       // "True", "False" or, read from a file, anything
    std::vector<std::string> StatRecords;  // written only when the flag is "DA" and N > -1
};

struct ContextFile {
    int64_t Time = 0;  // line 1
    ContextBlock A;
    std::optional<ContextBlock> B;  // present exactly when Time is not 0
};

// The lines of a file, without line ends.
std::vector<std::string> Context_FormatFile(const ContextFile& file);

// Why a file was refused: a memory line that failed its record check (fault set), or any other
// failure with the progress stage at which it was found and an error number.
struct ContextParseFailure {
    int stage = 2;
    RleFault fault = RleFault::None;
    FileError error;
};

struct ContextParseResult {
    std::optional<ContextFile> file;
    std::optional<ContextParseFailure> failure;
};

// Reads and checks a whole file. Nothing outside the result is touched.
ContextParseResult Context_ParseFile(const std::vector<std::string>& lines);

// Error numbers of content failures, as the messages show them.
inline constexpr int kErrBadValue = 13;   // not a value of the item's kind
inline constexpr int kErrOutOfRange = 6;  // a number outside its item's range
inline constexpr int kErrPastEnd = 62;    // the file ends early

// Number form of the file: " 5 " for 5, "-1 " for -1.
std::string Context_NumberLine(int64_t value);

}  // namespace drimo
