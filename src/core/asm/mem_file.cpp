#include "asm/mem_file.h"

namespace drimo {

// Filled in once the run-length records and the text-file helpers are on main.
MemFileResult MemFile_Read(const std::string& /*path*/, MemWords& /*image*/) { return {}; }
MemFileResult MemFile_Write(const std::string& /*path*/, const MemWords& /*image*/) { return {}; }

}  // namespace drimo
