#pragma once
// Memory files (".mem"): 128 run-length records of 2048 hexadecimal digits, 16 memory rows a
// record, CR LF line ends.
#include <string>
#include <vector>

#include "asm/asm_memory.h"
#include "asm/assembler.h"

namespace drimo {

struct MemFileResult {
    bool ok = false;
    std::vector<AsmBox> boxes;  // what went wrong, for the caller to show
};

// Reads a memory file. `image` changes only when the whole file is valid.
MemFileResult MemFile_Read(const std::string& path, MemWords& image);

// Writes `image` as a memory file, replacing the old one only when the new one is complete.
MemFileResult MemFile_Write(const std::string& path, const MemWords& image);

}  // namespace drimo
