#include "core/statefiles/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/core/statefiles/temp_dir.h"

namespace drimo {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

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
        TextLines r = ReadTextLines(p);
        ASSERT_TRUE(r.ok()) << c.name;
        EXPECT_EQ(r.lines, c.lines) << c.name;
    }
}

TEST(TextFile, ReadErrorsAreClassified) {
    TempDir dir;
    TextLines missing = ReadTextLines(dir / "nothing.cfg");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error->kind, FileErrorKind::NotFound);
    EXPECT_EQ(missing.error->number, 53);

    TextLines noFolder = ReadTextLines(dir / "no_such_folder" / "x.cfg");
    ASSERT_FALSE(noFolder.ok());
    EXPECT_EQ(noFolder.error->kind, FileErrorKind::PathNotValid);
    EXPECT_EQ(noFolder.error->number, 76);

    TextLines folder = ReadTextLines(dir.path());
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error->kind, FileErrorKind::PathNotValid);

    EXPECT_FALSE(ReadTextLines("").ok());
}

TEST(TextFile, WritesWindows1250WithCrLf) {
    TempDir dir;
    fs::path p = dir / "out.cfg";
    ASSERT_FALSE(WriteTextLinesAtomic(p, {"\"S_CE\"", "Šema č", ""}).has_value());
    EXPECT_EQ(TempDir::ReadBytes(p),
              "\"S_CE\"\r\n\x8A"
              "ema \xE8\r\n\r\n");
    TextLines back = ReadTextLines(p);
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

}  // namespace
}  // namespace drimo
