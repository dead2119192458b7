#pragma once
// Every text file the program reads or writes goes through here: files are single-byte
// Windows-1250 text with CR LF line ends; inside the program text is UTF-8.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drimo {

// The classes of file failure that the messages distinguish.
enum class FileErrorKind {
    NotFound,           // the file does not exist (its folder does)
    DriveNotAvailable,  // the drive or device of the path is not there
    ReadOnly,           // access refused, e.g. a read-only file or folder
    PathNotValid,       // the folder does not exist, or the path names no file
    TooLarge,           // the file holds more than any file of its kind can
    NotText,            // the file holds a NUL byte, which no text file has (a device)
    Other,              // anything else (I/O error, disk full, ...)
};

struct FileError {
    FileErrorKind kind = FileErrorKind::Other;
    // The number the messages show: 53, 68, 75 and 76 for the named classes, the operating
    // system's error number (or 57, device I/O error, when there is none) for Other.
    int number = 57;
    std::string detail;      // the operating system's own words, for logs and "any other" texts
    bool afterOpen = false;  // the file was open when it failed (reading, writing, closing)
    std::uint64_t limitBytes = 0;  // TooLarge: the most a file of its kind may hold
    // The stage a file routine's message names: 1 before its file was open, 2 after.
    int stage() const { return afterOpen ? 2 : 1; }
};

struct TextLines {
    std::vector<std::string> lines;  // UTF-8, without line ends
    std::optional<FileError> error;  // set when the file could not be read; lines then empty
    bool ok() const { return !error.has_value(); }
};

// What a file gave a reader: its bytes as they are, or why there are none.
struct FileBytes {
    std::string bytes;
    std::optional<FileError> error;  // set when the file could not be read; bytes then empty
    // The file had nothing more to give without having ended (a pipe whose writer writes
    // nothing, a terminal, /proc/kmsg): bytes holds what it gave before.
    bool stalled = false;
    // Only with OverLimit::TakeHead: the file is longer than the limit, bytes holds its head.
    bool cut = false;
    bool ok() const { return !error.has_value(); }
};

// What a reader does with a file whose length, as the file system gives it, is above its
// limit: refuse it as TooLarge, or take its first maxBytes (the editor's rule for long texts).
// A file that gives more than its limit while its length said otherwise (a device, a pipe, a
// file under /proc) is refused either way: it may never end.
enum class OverLimit { Refuse, TakeHead };

// Whether a NUL byte refuses the file as NotText as soon as it is read: a device such as
// /dev/zero or /dev/urandom is then refused at its first bytes, not at the limit.
enum class Content { Any, Text };

// Reads a file without ever waiting for it: a pipe, a device or a /proc entry with nothing to
// give ends the reading there, as if the file ended. At most maxBytes + 1 bytes are read; a
// file that has more is refused with TooLarge, so no file costs more memory than the largest
// one of its kind. Errors found after the file was opened have afterOpen set, and so has a
// device that would not open, told as a path that names no file.
FileBytes ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes,
                        OverLimit overLimit = OverLimit::Refuse, Content content = Content::Any);

// Reads the whole text file, as ReadFileBytes with maxBytes, the most a file of its kind
// holds, and Content::Text. Lines end in CR LF or LF; a last line without a line end still
// counts, and a line end at the very end of the file adds no empty line. An empty file has no
// lines.
TextLines ReadTextLines(const std::filesystem::path& path, std::size_t maxBytes);

// Writes every line followed by CR LF (`lineEnd`: an editor text read with LF line ends keeps
// them). The text goes to a new file beside the target, which is then renamed over the target,
// so a failure leaves the old file as it was. A target without write permission is refused as
// ReadOnly even where the folder would allow the rename.
std::optional<FileError> WriteTextLinesAtomic(const std::filesystem::path& path,
                                              const std::vector<std::string>& lines,
                                              std::string_view lineEnd = "\r\n");

// Byte-for-byte decoding; the five bytes Windows-1250 leaves undefined map to U+0081 etc.
// so that they survive a round trip.
std::string Cp1250ToUtf8(std::string_view bytes);
// Characters Windows-1250 lacks, and bytes that are not valid UTF-8, become "?".
std::string Utf8ToCp1250(std::string_view utf8);

// The class and number for an error code reported for `path`.
FileError ClassifyFileError(const std::filesystem::path& path, std::error_code ec);

}  // namespace drimo
