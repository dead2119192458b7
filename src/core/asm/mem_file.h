#pragma once
// Memory files (".mem") as the assembler makes and updates them: 128 run-length records of
// 2048 hexadecimal digits, 16 memory rows a record.
#include <string>
#include <vector>

#include "core/asm/assembler.h"
#include "core/model/memory_image.h"

namespace drimo {

// Reads a memory file into `image`, which changes only when the whole file is valid. Returns
// the messages for the user; none means success.
std::vector<AsmBox> Asm_ReadMemFile(const std::string& path, MemoryImage& image);

// Writes `image` as a memory file; the old file is replaced only by a complete new one.
// Returns the messages for the user; none means success.
std::vector<AsmBox> Asm_WriteMemFile(const std::string& path, const MemoryImage& image);

}  // namespace drimo
