/*
 * Tests memory files: the "compile_make" and "compile_update" commands of ASM_Prevodjenje, reading
 * and writing with Asm_ReadMemFile and Asm_WriteMemFile, their error boxes, and the proposed file
 * names. Both commands get file paths from a callback given a MemFileDialog; an empty path counts
 * as cancelled. "compile_make" builds the image over zeros, "compile_update" over a file first
 * opened. The built image goes to MemoryBackup and the file, while the live MemoryRows stay
 * unchanged. The fixture gives each test its own temporary directory.
 */
#include "core/asm/mem_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "asm_test_util.h"
#include "core/statefiles/module_file.h"
#include "core/statefiles/text_file.h"
#include "tests/core/statefiles/file_size_limit.h"

namespace drimo::test {
namespace {

namespace fs = std::filesystem;

class AsmMemFile : public ::testing::Test {
  protected:
    // The directory is named after the test and removed before creation, so leftovers from an
    // earlier run cannot affect the result.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("drimo_asm_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

// ORG x.100 places the two LDIMM words at x.100 and x.101 and HALT at x.102, while DC writes the
// top address x.EFFF.
const std::string kProgram = Src({"ORG = x.100", "LDIMM x.1234, R5", "HALT", "DC x.ABCD, x.EFFF"});

TEST_F(AsmMemFile, MakeWritesTheProgramOverZerosAndReadsBack) {
    const std::string path = Path("prog.mem");
    MemFileDialog asked;
    AsmRun r(kProgram, "E");
    // A word placed in live memory before the command must not reach the file, so word 7 reads
    // back as 0.
    r.mem.MemoryRows.SetWord(7, 0x7777);
    const MemoryImage liveBefore = r.mem.MemoryRows;
    // The callback records the dialog it was given and returns the path to save to. The proposed
    // name comes from the editor label.
    const auto outcome = r.a.ASM_Prevodjenje("compile_make", kProgram, r.mem, 0,
                                             "C:\\WORK\\PROG.ASM", [&](const MemFileDialog& d) {
                                                 asked = d;
                                                 return path;
                                             });
    EXPECT_TRUE(outcome.boxes.empty());
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.title, "Save MEM file");
    EXPECT_EQ(asked.fileName, "C:\\WORK\\PROG.mem");
    EXPECT_TRUE(r.mem.MemoryRows == liveBefore);  // the live memory is as it was

    const TextLines lines = ReadTextLines(path, kMemFileMaxBytes);
    // The file holds 128 text lines.
    ASSERT_EQ(lines.lines.size(), 128u);
    EXPECT_EQ(lines.lines[1], "#2048/0");

    MemoryImage back;
    EXPECT_TRUE(Asm_ReadMemFile(path, back).empty());
    EXPECT_EQ(back.Word(0x100), 0xF305);
    EXPECT_EQ(back.Word(0x101), 0x1234);
    EXPECT_EQ(back.Word(0x102), 0xFFFE);
    EXPECT_EQ(back.Word(0xEFFF), 0xABCD);
    EXPECT_EQ(back.Word(7), 0);
    EXPECT_TRUE(back == r.mem.MemoryBackup);  // the image built for the file
}

// The base file has words 3 and x.100 set. Two dialogs are expected: an open one, answered with
// base, then a save one proposing base's name, answered with out. Word 3 survives from base, and
// word x.100 is overwritten by the program.
TEST_F(AsmMemFile, UpdateLoadsOverTheChosenFile) {
    const std::string base = Path("base.mem");
    const std::string out = Path("out.mem");
    MemoryImage start;
    start.SetWord(3, 0x0333);
    start.SetWord(0x100, 0x1111);
    ASSERT_TRUE(Asm_WriteMemFile(base, start).empty());
    AsmRun r(kProgram, "E");
    std::vector<MemFileDialog> asked;
    r.a.ASM_Prevodjenje("compile_update", kProgram, r.mem, 0, "Untitled",
                        [&](const MemFileDialog& d) {
                            asked.push_back(d);
                            return d.save ? out : base;
                        });
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].title, "Open MEM file");
    EXPECT_EQ(asked[1].fileName, base);
    MemoryImage back;
    ASSERT_TRUE(Asm_ReadMemFile(out, back).empty());
    EXPECT_EQ(back.Word(3), 0x0333);
    EXPECT_EQ(back.Word(0x100), 0xF305);
}

// An empty path stands for a cancelled dialog; each command then ends the message text with a
// notice in the current language.
TEST_F(AsmMemFile, CancelledDialogsAndBadFiles) {
    AsmRun r(kProgram, "E");
    r.a.ASM_Prevodjenje("compile_make", kProgram, r.mem, 0, "Untitled",
                        [](const MemFileDialog&) { return std::string(); });
    EXPECT_EQ(r.Lines().back(), "Output file not created !");
    r.a.CurrentLanguage = "S_CE";
    r.a.ASM_Prevodjenje("compile_update", kProgram, r.mem, 0, "Untitled",
                        [](const MemFileDialog&) { return std::string(); });
    EXPECT_EQ(r.Lines().back(), "Izlazna datoteka nije promenjena !");

    const std::string bad = Path("bad.mem");
    {
        std::ofstream f(bad, std::ios::binary);
        // The second line is a malformed entry.
        f << "#2048/0\r\n#20x8/0\r\n";
    }
    const MemoryImage backupBefore = r.mem.MemoryBackup;
    const auto outcome = r.a.ASM_Prevodjenje("compile_update", kProgram, r.mem, 0, "Untitled",
                                             [&](const MemFileDialog&) { return bad; });
    // A malformed file gives two boxes while the assembler pass itself still succeeds, and
    // MemoryBackup keeps its earlier image.
    ASSERT_EQ(outcome.boxes.size(), 2u);
    EXPECT_EQ(outcome.boxes[0].text, "Nije korektan brojac !");
    EXPECT_EQ(outcome.boxes[1].text, "Datoteka sadržaja memorije nije ispravna !");
    EXPECT_EQ(r.Lines().back(), "Drugi prolaz asemblera uspešno je završen !");
    EXPECT_TRUE(r.mem.MemoryBackup == backupBefore);

    const std::string missing = Path("none.mem");
    MemoryImage image;
    // A missing file gives one box titled "Da li ..." that names the path.
    const auto boxes = Asm_ReadMemFile(missing, image);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Datoteka " + missing + " ne postoji !");
    EXPECT_EQ(boxes[0].title, "Da li ...");

    const std::string shortFile = Path("short.mem");
    {
        std::ofstream f(shortFile, std::ios::binary);
        f << "#2048/0\r\n";
    }
    const auto shortBoxes = Asm_ReadMemFile(shortFile, image);
    ASSERT_EQ(shortBoxes.size(), 1u);
    // A file with only its first line fails while reading, shown as stage 2 with the error number.
    EXPECT_EQ(shortBoxes[0].text,
              "Greška:    OpenMem\r\n\r\nGreška pri radu sa datotekom: \r\n        " + shortFile +
                  "   !\r\nda_li_pada = 2 Err = 62");
}

// The memory file is open when the write fails: stage 2.
TEST_F(AsmMemFile, WriteFailingOnceTheFileIsOpenShowsStageTwo) {
    // FileSizeLimit caps file size for its scope, so the write fails once the file is already
    // open. The box reports stage 2, and no partial file is left.
    MemoryImage image;
    std::vector<AsmBox> boxes;
    {
        drimo::testing::FileSizeLimit full(64);
        ASSERT_TRUE(full.active());
        boxes = Asm_WriteMemFile(Path("full.mem"), image);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("da_li_pada = 2 Err = "), std::string::npos) << boxes[0].text;
    EXPECT_FALSE(fs::exists(Path("full.mem")));
}

// The text after the last dot of the final name becomes ".mem"; a name with no dot gets "a.mem",
// and dots in directory names do not count. "Untitled" is the one case without the "a": it gets
// ".mem".
TEST(AsmMemFileNames, Proposals) {
    const std::pair<const char*, const char*> cases[] = {
        {"Untitled", "Untitled.mem"},
        {"C:\\WORK\\PROG.ASM", "C:\\WORK\\PROG.mem"},
        {"C:\\WORK\\A.B.ASM", "C:\\WORK\\A.B.mem"},
        {"C:\\WORK\\PROG", "C:\\WORK\\PROGa.mem"},
        {"C:\\WORK.1\\PROG", "C:\\WORK.1\\PROGa.mem"},
        {"/home/u.d/prog", "/home/u.d/proga.mem"},
        {"/home/u/prog.asm", "/home/u/prog.mem"},
    };
    for (const auto& [label, proposal] : cases)
        EXPECT_EQ(Assembler::ProposedMemFileName(label), proposal) << label;
}

}  // namespace
}  // namespace drimo::test
