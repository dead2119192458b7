/*
 * Reads and writes memory files through the module-file text helpers. Each of kMemFileLines
 * records is one delimited field holding run-length-encoded hexadecimal digits for kMemRowsPerLine
 * rows of MemoryImage::kRowChars characters. Reading decodes every record into a scratch image and
 * copies it to the caller only after the last record succeeds. Writing joins the rows of each
 * record, encodes it, and passes all lines to an atomic writer. Both return message boxes, with an
 * empty list meaning success; memory rows are numbered from 1.
 */
#include "core/asm/mem_file.h"

#include <string_view>

#include "core/statefiles/delimited_fields.h"
#include "core/statefiles/file_messages.h"
#include "core/statefiles/module_file.h"
#include "core/statefiles/run_length.h"
#include "core/statefiles/text_file.h"

namespace drimo {
namespace {

constexpr int kLines = kMemFileLines;
constexpr int kRowsPerLine = kMemRowsPerLine;

// The file-error box of the memory-file reader and writer: the module files' own texts.
AsmBox FileErrorBox(const FileError& error, std::string_view routine, const std::string& path,
                    int stage) {
    return {ModFile_ErrorText(routine, path, stage, error), std::string(kModuleFileErrorTitle),
            AsmBox::Kind::Error};
}

}  // namespace

std::vector<AsmBox> Asm_ReadMemFile(const std::string& path, MemoryImage& image) {
    const TextLines file = ReadTextLines(path, kMemFileMaxBytes);
    // A failure to open or read the file is reported with the stage the error itself carries.
    if (!file.ok()) return {FileErrorBox(*file.error, "OpenMem", path, file.error->stage())};
    // Each record is read as one delimited field, like every module file.
    FieldReader fields(DelimitedFields(file.lines));
    MemoryImage read;
    for (int i = 0; i < kLines; ++i) {
        const std::optional<std::string> record = fields.Next();
        if (!record) {
            // The file ends before its last record: reading past the end of the file.
            return {FileErrorBox(FileErrorPastEnd(), "OpenMem", path, 2)};
        }
        const ModRecordResult<std::string> line = MemFile_DecodeLine(*record);
        if (!line.ok()) {
            // A record that does not decode yields two plain boxes, the run-length fault text and
            // a general notice. The caller's image stays untouched.
            return {AsmBox{std::string(Rle_FaultMessage(line.fault)), "", AsmBox::Kind::Plain},
                    AsmBox{"Datoteka sadržaja memorije nije ispravna !", "", AsmBox::Kind::Plain}};
        }
        const std::string& digits = line.value;
        for (int j = 0; j < kRowsPerLine; ++j) {
            const std::string_view row = std::string_view(digits).substr(
                static_cast<size_t>(j) * MemoryImage::kRowChars, MemoryImage::kRowChars);
            // Record i, slot j maps to row i * kRowsPerLine + j + 1. With 16 rows a record, record
            // 1 slot 0 is row 17.
            read.SetRowText(i * kRowsPerLine + j + 1, row);
        }
    }
    image = read;
    return {};
}

std::vector<AsmBox> Asm_WriteMemFile(const std::string& path, const MemoryImage& image) {
    std::vector<std::string> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        std::string digits;
        // Reserves room for one record's digits before they are joined.
        digits.reserve(kRleLengthMem);
        for (int j = 0; j < kRowsPerLine; ++j) digits += image.RowText(i * kRowsPerLine + j + 1);
        lines.push_back(MemFile_EncodeLine(digits));
    }
    // Any write error becomes a single box carrying the writer's stage.
    if (const auto error = WriteTextLinesAtomic(path, lines))
        return {FileErrorBox(*error, "SaveMem", path, error->stage())};
    return {};
}

}  // namespace drimo
