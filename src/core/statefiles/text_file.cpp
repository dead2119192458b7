/*
 * Reads and writes the program's text files as single-byte text, converting between those bytes
 * and the in-memory UTF-8 through the 128-entry kHighHalf table. ReadFileBytes opens a file
 * without blocking and reads it in chunks under a byte limit. It reports any failure as a
 * FileError built by ClassifyFileError or Named, with afterOpen telling whether the file had been
 * opened. ReadTextLines splits those bytes into converted lines. WriteTextLinesAtomic converts
 * lines back, writes them to a uniquely named file beside the target and renames it over the
 * target, so the target is untouched until the rename.
 */
#include "core/statefiles/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

namespace drimo {
namespace {

namespace fs = std::filesystem;

// Unicode code points of the bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Writes one to three UTF-8 bytes, enough for any value below 0x10000; its only caller passes
// kHighHalf entries, all of which are below that. For example, 0x00E9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A linear search of the 128 entries, where entry i stands for byte 0x80 + i. A code point found
// nowhere, such as any from a four-byte sequence, becomes '?'.
char EncodeCodePoint(char32_t c) {
    if (c < 0x80) return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
        if (kHighHalf[i] == c) return static_cast<char>(0x80 + i);
    }
    return '?';
}

// Each kind carries a fixed number; TooLarge, NotText and Other keep 57.
FileError Named(FileErrorKind kind, std::string detail) {
    int number = 57;
    switch (kind) {
        case FileErrorKind::NotFound:
            number = 53;
            break;
        case FileErrorKind::DriveNotAvailable:
            number = 68;
            break;
        case FileErrorKind::ReadOnly:
            number = 75;
            break;
        case FileErrorKind::PathNotValid:
            number = 76;
            break;
        case FileErrorKind::TooLarge:
        case FileErrorKind::NotText:
        case FileErrorKind::Other:
            break;
    }
    return FileError{kind, number, std::move(detail)};
}

// Callers clear errno before the failing call, so a zero errno means the call set none and the
// fallback code is used.
std::error_code LastErrno(std::errc fallback) {
    int e = errno;
    return e != 0 ? std::error_code(e, std::generic_category()) : std::make_error_code(fallback);
}

// An error while checking counts as no folder.
bool DirectoryExists(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

}  // namespace

// Bytes below 0x80 pass through, and every other byte maps through kHighHalf, so no input byte is
// dropped or rejected.
std::string Cp1250ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out += ch;
        } else {
            AppendUtf8(out, kHighHalf[b - 0x80]);
        }
    }
    return out;
}

// Decodes one UTF-8 sequence at a time and maps it back to one byte. A bad lead byte, a cut-off or
// broken sequence, or an overlong form gives one '?' and moves on by a single byte. For example,
// C0 AF decodes to 0x2F, below the 0x80 minimum for two bytes, so it gives '?', and the stray AF
// then gives a second '?'.
std::string Utf8ToCp1250(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out += s[i++];
            continue;
        }
        std::size_t len = 0;
        char32_t c = 0;
        if ((b & 0xE0) == 0xC0) {
            len = 2;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            c = b & 0x07;
        }
        // A sequence that would run past the end of s is invalid.
        bool valid = len != 0 && i + len <= s.size();
        for (std::size_t k = 1; valid && k < len; ++k) {
            auto cont = static_cast<unsigned char>(s[i + k]);
            if ((cont & 0xC0) != 0x80) {
                valid = false;
            } else {
                c = (c << 6) | (cont & 0x3F);
            }
        }
        // Overlong forms are not valid UTF-8 and must not smuggle in ASCII.
        static constexpr char32_t kMinForLen[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && c < kMinForLen[len]) valid = false;
        if (!valid) {
            out += '?';
            ++i;
            continue;
        }
        out += EncodeCodePoint(c);
        i += len;
    }
    return out;
}

// For a missing file, the parent decides the kind: an existing or empty parent means NotFound, and
// a root name whose root folder is missing means DriveNotAvailable. Anything else is PathNotValid.
// For example, "x:\a\b.cfg" with no folder at "x:\" gives DriveNotAvailable wherever paths have
// root names.
FileError ClassifyFileError(const fs::path& path, std::error_code ec) {
    const std::string detail = ec.message();
    if (ec == std::errc::no_such_file_or_directory) {
        fs::path parent = path.parent_path();
        if (parent.empty() || DirectoryExists(parent))
            return Named(FileErrorKind::NotFound, detail);
        if (path.has_root_name() && !DirectoryExists(path.root_name() / path.root_directory())) {
            return Named(FileErrorKind::DriveNotAvailable, detail);
        }
        return Named(FileErrorKind::PathNotValid, detail);
    }
    if (ec == std::errc::no_such_device || ec == std::errc::no_such_device_or_address) {
        return Named(FileErrorKind::DriveNotAvailable, detail);
    }
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
        ec == std::errc::read_only_file_system) {
        return Named(FileErrorKind::ReadOnly, detail);
    }
    if (ec == std::errc::not_a_directory || ec == std::errc::filename_too_long ||
        ec == std::errc::invalid_argument || ec == std::errc::is_a_directory) {
        return Named(FileErrorKind::PathNotValid, detail);
    }
    // An unlisted error keeps its own value as the number, or 57 when that value is 0.
    return FileError{FileErrorKind::Other, ec.value() != 0 ? ec.value() : 57, detail};
}

FileBytes ReadFileBytes(const fs::path& path, std::size_t maxBytes, OverLimit overLimit,
                        Content content) {
    FileBytes result;
    // Every failure clears bytes and both flags, so a failed result carries no partial data.
    auto fail = [&](FileError error, bool afterOpen) {
        error.afterOpen = afterOpen;
        result.error = std::move(error);
        result.bytes.clear();
        result.stalled = result.cut = false;
        return result;
    };
    auto tooLarge = [&] {
        FileError error =
            Named(FileErrorKind::TooLarge, "more than " + std::to_string(maxBytes) + " bytes");
        error.limitBytes = maxBytes;
        return fail(std::move(error), true);
    };
    if (path.empty()) return fail(Named(FileErrorKind::PathNotValid, "empty path"), false);
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    // A status call that succeeds on a path that does not exist gets a no-such-file code, so it
    // classifies like a missing file.
    if (ec || !fs::exists(st)) {
        return fail(ClassifyFileError(
                        path, ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory)),
                    false);
    }
    if (fs::is_directory(st))
        return fail(Named(FileErrorKind::PathNotValid, "is a directory"), false);
    if (fs::is_socket(st)) return fail(Named(FileErrorKind::PathNotValid, "is a socket"), false);

    // Without O_NONBLOCK a pipe would hold the open until a writer came, and the reads until
    // it wrote.
    errno = 0;
    // O_CLOEXEC keeps the descriptor out of any child process.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        FileError error = ClassifyFileError(path, LastErrno(std::errc::io_error));
        // A device that will not open (no driver, no terminal, no access) names no file, and
        // is past the stage at which a file that is not there ends the program.
        if (fs::is_character_file(st) || fs::is_block_file(st))
            return fail(Named(FileErrorKind::PathNotValid, error.detail), true);
        return fail(std::move(error), false);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    // fstat looks at the file actually opened, which may differ from what status saw before the
    // open.
    if (::fstat(fd, &info) != 0) {
        return fail(ClassifyFileError(path, LastErrno(std::errc::io_error)), true);
    }
    if (S_ISDIR(info.st_mode))
        return fail(Named(FileErrorKind::PathNotValid, "is a directory"), false);
    constexpr std::size_t kChunk = 64 * 1024;
    // One byte past the limit tells a file that is longer than its kind allows.
    std::size_t want = maxBytes + 1;
    // Only regular files report a size, and an oversize one is settled before any read. For
    // example, with maxBytes 262144 and a 300000-byte file, Refuse returns TooLarge; otherwise
    // exactly 262144 bytes are read and cut is set.
    if (S_ISREG(info.st_mode)) {
        const auto length = static_cast<std::uintmax_t>(std::max<off_t>(info.st_size, 0));
        if (length > maxBytes) {
            if (overLimit == OverLimit::Refuse) return tooLarge();
            want = maxBytes;
            result.cut = true;
        }
        // Room for the read that finds the end too, so that it does not move the whole file.
        result.bytes.reserve(
            static_cast<std::size_t>(std::min<std::uintmax_t>(length + kChunk, want)));
    }
    while (result.bytes.size() < want) {
        const std::size_t had = result.bytes.size();
        // Grows the buffer by up to one chunk, reads into the new part, then shrinks the buffer to
        // what was actually read.
        result.bytes.resize(had + std::min(kChunk, want - had));
        const ssize_t n = ::read(fd, result.bytes.data() + had, result.bytes.size() - had);
        // errno is saved at once, because the resize after the read could change it.
        const int readErrno = errno;
        result.bytes.resize(had + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        if (n > 0) {
            // Only the bytes just read are searched for a NUL.
            if (content == Content::Text && result.bytes.find('\0', had) != std::string::npos)
                return fail(Named(FileErrorKind::NotText, "holds a NUL byte"), true);
            continue;
        }
        if (n == 0) break;
        if (readErrno == EINTR) continue;
        // A pipe or device with no data ready ends the read with what it already holds, marked
        // stalled, instead of waiting.
        if (readErrno == EAGAIN || readErrno == EWOULDBLOCK) {
            result.stalled = true;
            break;
        }
        return fail(ClassifyFileError(path, std::error_code(readErrno, std::generic_category())),
                    true);
    }
    // Reached when a non-regular file, or a regular file that grew during the read, supplied more
    // than maxBytes.
    if (result.bytes.size() > maxBytes) return tooLarge();
    return result;
}

// Lines end at "\n", and one "\r" just before it is dropped. Text after the last "\n" forms a
// line, but a final "\n" adds no empty line, and an empty file gives no lines. For example,
// "a\r\nb\n" gives "a" and "b".
TextLines ReadTextLines(const fs::path& path, std::size_t maxBytes) {
    TextLines result;
    FileBytes file = ReadFileBytes(path, maxBytes, OverLimit::Refuse, Content::Text);
    if (!file.ok()) {
        result.error = std::move(file.error);
        return result;
    }
    const std::string& bytes = file.bytes;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos) end = bytes.size();
        std::size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        result.lines.push_back(Cp1250ToUtf8(std::string_view(bytes).substr(start, stop - start)));
        start = next;
    }
    return result;
}

std::optional<FileError> WriteTextLinesAtomic(const fs::path& path,
                                              const std::vector<std::string>& lines,
                                              std::string_view lineEnd) {
    // A path such as "dir/" has no file name to write to.
    if (path.empty() || !path.has_filename()) {
        return Named(FileErrorKind::PathNotValid, "no file name");
    }
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    // A missing target is accepted; any other status error ends the write before anything is
    // created.
    if (ec && ec != std::errc::no_such_file_or_directory) return ClassifyFileError(path, ec);
    if (!ec && fs::exists(st)) {
        if (fs::is_directory(st)) return Named(FileErrorKind::PathNotValid, "is a directory");
        // The rename would put a regular file in the place of a device, a pipe or a socket.
        if (!fs::is_regular_file(st))
            return Named(FileErrorKind::PathNotValid, "not a regular file");
        // A rename would replace a write-protected file whenever the folder is writable.
        if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) {
            return Named(FileErrorKind::ReadOnly, "file is read-only");
        }
    }
    fs::path folder = path.parent_path();
    // The folder is not created, and a missing one fails like a missing file.
    if (!folder.empty() && !DirectoryExists(folder)) {
        return ClassifyFileError(path, std::make_error_code(std::errc::no_such_file_or_directory));
    }

    std::string body;
    for (const std::string& line : lines) {
        body += Utf8ToCp1250(line);
        // lineEnd follows every line, including the last.
        body += lineEnd;
    }

    std::random_device rd;
    std::mt19937_64 gen((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
    fs::path temp;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%016llx.tmp",
                      static_cast<unsigned long long>(gen()));
        // The temporary file takes the target's name plus a random suffix, so the rename stays
        // within one folder. Up to 16 names are tried, and a name that exists or cannot be checked
        // is skipped.
        fs::path candidate = path;
        candidate += suffix;
        if (!fs::exists(candidate, ec) && !ec) {
            temp = candidate;
            break;
        }
    }
    if (temp.empty()) return Named(FileErrorKind::Other, "no free temporary name");

    errno = 0;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            // The error is classified against the target path, so it reads as a failure on that
            // file.
            FileError err = ClassifyFileError(path, LastErrno(std::errc::io_error));
            fs::remove(temp, ec);
            return err;
        }
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        out.flush();
        out.close();
        // Checking fail() after close catches an error from write, flush or close alike.
        if (out.fail()) {
            FileError err = ClassifyFileError(path, LastErrno(std::errc::io_error));
            err.afterOpen = true;
            fs::remove(temp, ec);
            return err;
        }
    }
    // The rename replaces the target in one step, and the temporary file is removed whenever an
    // earlier step or the rename itself fails.
    fs::rename(temp, path, ec);
    if (ec) {
        FileError err = ClassifyFileError(path, ec);
        err.afterOpen = true;
        std::error_code ignored;
        fs::remove(temp, ignored);
        return err;
    }
    return std::nullopt;
}

}  // namespace drimo
