#include "core/asm/source_file.h"

#include "core/asm/assembler.h"

namespace drimo {

SourceFileRead Asm_ReadSourceFile(const std::string& path) {
    SourceFileRead read;
    std::error_code ec;
    // An empty pipe or a device would replace the text by nothing, or by what never ends.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return read;
    FileBytes file = ReadFileBytes(path, kSourceLimit, OverLimit::TakeHead);
    if (!file.ok()) {
        if (file.error->kind == FileErrorKind::TooLarge)
            read.outcome = SourceFileRead::Outcome::TooLarge;
        read.error = std::move(file.error);
        return read;
    }
    if (file.stalled) return read;
    std::string& bytes = file.bytes;
    if (file.cut) {
        for (int i = 0; i < 10 && !bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\n');
             ++i)
            bytes.pop_back();
    }
    read.outcome = file.cut ? SourceFileRead::Outcome::Cut : SourceFileRead::Outcome::Read;
    read.text = Cp1250ToUtf8(bytes);
    return read;
}

}  // namespace drimo
