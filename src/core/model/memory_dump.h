#pragma once
// The text of one page of the memory dump shown in the More window.
//
// The dump lists the words 0000 to EFFF (the I/O area above is never listed), eight words a
// line, with runs of all-zero lines collapsed behind a separator. A page ends after the first
// row at which it holds more than 316 lines; the window then offers Continue with the address
// of the next row. Texts are the same in every language; lines end with CR LF.

#include <cstdint>
#include <string>

#include "core/model/memory_image.h"

namespace drimo {

struct MemoryDumpPage {
    std::string Text1;      // the whole text of the page, heading first
    bool pageFull = false;  // show Continue (Command5), Label4 and the address box Text2
    std::string Text2;      // when pageFull: HexWord of the first word of the next page
};

// The face the dump is shown in. The blanks before a word were counted for a proportional face
// in which the letters D, A, B, C and E are wider than a digit: fewer blanks before such words.
// In a fixed-pitch face every character is as wide as a digit, so every word gets four blanks
// and the columns line up exactly.
enum class DumpFace { Proportional, FixedPitch };

// Builds the page that starts after row `DumpPosition` (0 for address 0000). When the page is
// full, DumpPosition becomes the last row shown; otherwise it is left as it was.
MemoryDumpPage Mem_DumpText(const MemoryImage& rows, int32_t& DumpPosition,
                            DumpFace face = DumpFace::Proportional);

}  // namespace drimo
