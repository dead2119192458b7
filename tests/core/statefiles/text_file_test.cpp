#include "core/statefiles/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

#include "tests/core/statefiles/temp_dir.h"
#include "tests/core/statefiles/unending_files.h"

namespace drimo {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::UnendingFiles;

// Far above every file these tests write.
constexpr std::size_t kAmple = 1 << 20;

TEST(Cp1250, SerbianLettersBothWays) {
    // č ć đ š ž and their capitals, the letters the Serbian texts need.
    const std::string bytes = "\xE8\xE6\xF0\x9A\x9E\xC8\xC6\xD0\x8A\x8E";
    const std::string utf8 = "čćđšžČĆĐŠŽ";
    EXPECT_EQ(Cp1250ToUtf8(bytes), utf8);
    EXPECT_EQ(Utf8ToCp1250(utf8), bytes);
}

TEST(Cp1250, EveryByteSurvivesARoundTrip) {
    for (int b = 0; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(one)), one) << "byte " << b;
    }
    EXPECT_EQ(Cp1250ToUtf8("\x80"), "€");
    EXPECT_EQ(Cp1250ToUtf8("\xFF"), "˙");
}

TEST(Cp1250, MissingCharactersAndBadUtf8BecomeQuestionMarks) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"cyrillic", "Жa", "?a"},
        {"emoji (4 bytes)", "x😀y", "x?y"},
        {"lone continuation byte",
         "a\x80"
         "b",
         "a?b"},
        {"truncated sequence at end", "a\xC4", "a?"},
        {"overlong slash", "\xC0\xAF", "??"},
        {"lead byte followed by ASCII",
         "\xC4"
         "A",
         "?A"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1250(c.in), c.out) << c.name;
}

TEST(TextFile, ReadsCrLfAndLfAndALastLineWithoutEnd) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"mixed, no end on last", "a\r\nb\nc", {"a", "b", "c"}},
        {"empty lines kept", "\r\n\r\nx\r\n", {"", "", "x"}},
        {"empty file", "", {}},
        {"Windows-1250 letters",
         "\"S_CE\"\r\n\x8A"
         "ema\r\n",
         {"\"S_CE\"", "Šema"}},
    };
    for (const Case& c : cases) {
        fs::path p = dir / "in.txt";
        TempDir::WriteBytes(p, c.bytes);
        TextLines r = ReadTextLines(p, kAmple);
        ASSERT_TRUE(r.ok()) << c.name;
        EXPECT_EQ(r.lines, c.lines) << c.name;
    }
}

TEST(TextFile, ReadErrorsAreClassified) {
    TempDir dir;
    TextLines missing = ReadTextLines(dir / "nothing.cfg", kAmple);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error->kind, FileErrorKind::NotFound);
    EXPECT_EQ(missing.error->number, 53);

    TextLines noFolder = ReadTextLines(dir / "no_such_folder" / "x.cfg", kAmple);
    ASSERT_FALSE(noFolder.ok());
    EXPECT_EQ(noFolder.error->kind, FileErrorKind::PathNotValid);
    EXPECT_EQ(noFolder.error->number, 76);

    TextLines folder = ReadTextLines(dir.path(), kAmple);
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error->kind, FileErrorKind::PathNotValid);

    EXPECT_FALSE(ReadTextLines("", kAmple).ok());
}

TEST(TextFile, WritesWindows1250WithCrLf) {
    TempDir dir;
    fs::path p = dir / "out.cfg";
    ASSERT_FALSE(WriteTextLinesAtomic(p, {"\"S_CE\"", "Šema č", ""}).has_value());
    EXPECT_EQ(TempDir::ReadBytes(p),
              "\"S_CE\"\r\n\x8A"
              "ema \xE8\r\n\r\n");
    TextLines back = ReadTextLines(p, kAmple);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.lines, (std::vector<std::string>{"\"S_CE\"", "Šema č", ""}));
}

TEST(TextFile, WriteReplacesOldFileAndLeavesNoTemporaryFiles) {
    TempDir dir;
    fs::path p = dir / "out.cfg";
    TempDir::WriteBytes(p, "a much longer old content\r\nline two\r\nline three\r\n");
    ASSERT_FALSE(WriteTextLinesAtomic(p, {"new"}).has_value());
    EXPECT_EQ(TempDir::ReadBytes(p), "new\r\n");
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1);
}

TEST(TextFile, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    fs::path p = dir / "locked.cfg";
    TempDir::WriteBytes(p, "old\r\n");
    fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    auto err = WriteTextLinesAtomic(p, {"new"});
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(err->kind, FileErrorKind::ReadOnly);
    EXPECT_EQ(err->number, 75);
    EXPECT_EQ(TempDir::ReadBytes(p), "old\r\n");

    auto noFolder = WriteTextLinesAtomic(dir / "missing" / "x.qvz", {"x"});
    ASSERT_TRUE(noFolder.has_value());
    EXPECT_EQ(noFolder->kind, FileErrorKind::PathNotValid);

    auto onFolder = WriteTextLinesAtomic(dir.path() / "", {"x"});
    ASSERT_TRUE(onFolder.has_value());
    EXPECT_EQ(onFolder->kind, FileErrorKind::PathNotValid);
}

// A pipe at the path stays a pipe: the write is refused, not replaced by a regular file.
TEST(TextFile, WriteRefusesAPathThatIsNotARegularFile) {
    TempDir dir;
    const fs::path p = dir / "pipe.asm";
    ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
    const auto err = WriteTextLinesAtomic(p, {"x"});
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(err->kind, FileErrorKind::PathNotValid);
    EXPECT_TRUE(fs::is_fifo(p));
}

// No text file holds a NUL byte: a text reader refuses it, a reader of any bytes takes it.
TEST(TextFile, ANulByteIsNoText) {
    TempDir dir;
    TempDir::WriteBytes(dir / "nul.cfg", std::string("\"E\"\r\n\0\r\n", 7));
    const TextLines text = ReadTextLines(dir / "nul.cfg", kAmple);
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error->kind, FileErrorKind::NotText);
    EXPECT_TRUE(text.error->afterOpen);
    const FileBytes bytes = ReadFileBytes(dir / "nul.cfg", kAmple);
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(bytes.bytes.size(), 7u);
}

// Pipes, devices and /proc/kmsg end the reading at once: what has nothing to give reads as
// empty, what never ends is refused once it passes the limit, and nothing is waited for.
TEST(TextFile, FilesThatNeverEndOrNeverAnswerReturnAtOnce) {
    TempDir dir;
    const UnendingFiles files(dir.path(), ".txt");
    ASSERT_GE(files.sources().size(), 4u);
    for (const UnendingFiles::Source& source : files.sources()) {
        const TextLines r = ReadTextLines(source.path, 1000);
        switch (source.gives) {
            case UnendingFiles::Gives::Nothing:
                ASSERT_TRUE(r.ok()) << source.name << ": " << r.error->detail;
                EXPECT_TRUE(r.lines.empty()) << source.name;
                break;
            case UnendingFiles::Gives::Endless: {
                // Refused at its first bytes as no text; read as any bytes, at the limit.
                ASSERT_FALSE(r.ok()) << source.name;
                EXPECT_EQ(r.error->kind, FileErrorKind::NotText) << source.name;
                EXPECT_TRUE(r.error->afterOpen) << source.name;
                EXPECT_TRUE(r.lines.empty()) << source.name;
                const FileBytes bytes = ReadFileBytes(source.path, 1000);
                ASSERT_FALSE(bytes.ok()) << source.name;
                EXPECT_EQ(bytes.error->kind, FileErrorKind::TooLarge) << source.name;
                EXPECT_EQ(bytes.error->limitBytes, 1000u) << source.name;
                EXPECT_TRUE(bytes.error->afterOpen) << source.name;
                break;
            }
            case UnendingFiles::Gives::Refused:
                ASSERT_FALSE(r.ok()) << source.name;
                EXPECT_EQ(r.error->kind, FileErrorKind::PathNotValid) << source.name;
                EXPECT_TRUE(r.error->afterOpen) << source.name;
                break;
            case UnendingFiles::Gives::Unknown:
                // Whatever the kernel had waiting, then nothing: read, or refused as too long.
                if (!r.ok()) {
                    EXPECT_EQ(r.error->kind, FileErrorKind::TooLarge) << source.name;
                }
                break;
        }
    }
    if (!files.hasKmsg()) std::cout << "[ note ] /proc/kmsg is not readable here: not tried\n";
}

// What a silent writer wrote before it stopped is read; the reader does not wait for the rest.
TEST(TextFile, APipeGivesWhatItHasAndIsNotWaitedFor) {
    TempDir dir;
    const UnendingFiles files(dir.path(), ".txt");
    ASSERT_GE(files.writer(), 0);
    ASSERT_EQ(::write(files.writer(), "one\r\ntwo", 8), 8);
    const FileBytes r = ReadFileBytes(dir / "silent.txt", 1000);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.bytes, "one\r\ntwo");
    EXPECT_TRUE(r.stalled);
    const FileBytes idle = ReadFileBytes(dir / "idle.txt", 1000);
    ASSERT_TRUE(idle.ok());
    EXPECT_FALSE(idle.stalled) << "a pipe without a writer has ended";
}

// The limit holds for a regular file, judged by its length, and for a pipe, judged by what it
// gives; a file of exactly the limit is read.
TEST(TextFile, AFileJustUnderTheLimitIsReadAndJustOverIsRefused) {
    TempDir dir;
    const UnendingFiles files(dir.path(), ".txt");
    ASSERT_GE(files.writer(), 0);
    const std::string line = std::string(98, 'x') + "\r\n";
    std::string atLimit;
    for (int i = 0; i < 10; ++i) atLimit += line;  // 1000 bytes
    struct Case {
        const char* name;
        std::string bytes;
        bool read;
    };
    const Case cases[] = {
        {"at the limit", atLimit, true},
        {"one byte over", atLimit + "y", false},
        {"far over", atLimit + atLimit, false},
    };
    for (const Case& c : cases) {
        TempDir::WriteBytes(dir / "file.txt", c.bytes);
        ASSERT_EQ(::write(files.writer(), c.bytes.data(), c.bytes.size()),
                  static_cast<ssize_t>(c.bytes.size()));
        for (const char* name : {"file.txt", "silent.txt"}) {
            const TextLines r = ReadTextLines(dir / name, 1000);
            EXPECT_EQ(r.ok(), c.read) << c.name << ", " << name;
            if (c.read) {
                EXPECT_EQ(r.lines.size(), 10u) << c.name << ", " << name;
            } else {
                EXPECT_EQ(r.error->kind, FileErrorKind::TooLarge) << c.name << ", " << name;
            }
        }
        // Empties the pipe of what the reader left in it.
        char rest[4096];
        while (::read(files.writer(), rest, sizeof rest) > 0) {
        }
    }
}

// The reader takes no more than one byte past the limit: what lies beyond stays unread, so no
// file costs more memory than the largest of its kind.
TEST(TextFile, NothingPastOneByteOverTheLimitIsRead) {
    TempDir dir;
    const UnendingFiles files(dir.path(), ".txt");
    ASSERT_GE(files.writer(), 0);
    const std::string bytes(3000, 'z');
    ASSERT_EQ(::write(files.writer(), bytes.data(), bytes.size()), 3000);
    const FileBytes r = ReadFileBytes(dir / "silent.txt", 1000);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error->kind, FileErrorKind::TooLarge);
    EXPECT_TRUE(r.bytes.empty());
    char rest[4096];
    EXPECT_EQ(::read(files.writer(), rest, sizeof rest), 3000 - 1001);
}

// The editor's rule for a long text: the head of a regular file whose length is over the limit;
// a pipe that gives more than the limit is refused all the same, since it may never end.
TEST(TextFile, TakingTheHeadCutsOnlyAFileWhoseLengthIsOverTheLimit) {
    TempDir dir;
    const UnendingFiles files(dir.path(), ".txt");
    ASSERT_GE(files.writer(), 0);
    const std::string bytes = std::string(1000, 'a') + "bc";
    TempDir::WriteBytes(dir / "long.txt", bytes);
    const FileBytes head = ReadFileBytes(dir / "long.txt", 1000, OverLimit::TakeHead);
    ASSERT_TRUE(head.ok());
    EXPECT_TRUE(head.cut);
    EXPECT_EQ(head.bytes, std::string(1000, 'a'));

    ASSERT_EQ(::write(files.writer(), bytes.data(), bytes.size()), 1002);
    const FileBytes piped = ReadFileBytes(dir / "silent.txt", 1000, OverLimit::TakeHead);
    ASSERT_FALSE(piped.ok());
    EXPECT_EQ(piped.error->kind, FileErrorKind::TooLarge);

    const FileBytes zero = ReadFileBytes(dir / "zero.txt", 1000, OverLimit::TakeHead);
    ASSERT_FALSE(zero.ok());
    EXPECT_EQ(zero.error->kind, FileErrorKind::TooLarge);
}

}  // namespace
}  // namespace drimo
