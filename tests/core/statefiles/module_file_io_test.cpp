/*
 * Tests opening and saving of state files for the processor (.cpu), I/O controller groups (.kp),
 * DMA units (.dma) and memory (.mem) on real files in a temporary folder. The fixture holds a
 * Machine, Parameters and StagingSets, and At bundles them with a time into the StateSet that the
 * save functions take. Per the comment in the processor test, a save applies the staging copy
 * before writing the record line of the live registers, and a memory file is 128 such lines. An
 * open fills staging registers, or MemoryBackup, and in the damaged cases here it leaves them as
 * they were. Every call returns a StateFileReport with result, notices (a fault message followed
 * by a refusal text), an optional fileError with errorTitle and errorText, and the stage reached.
 */
#include "core/statefiles/module_file_io.h"

#include <gtest/gtest.h>

#include "core/statefiles/module_file.h"
#include "tests/core/statefiles/file_size_limit.h"
#include "tests/core/statefiles/temp_dir.h"

namespace drimo {
namespace {

using testing::TempDir;

struct ModuleFileIo : ::testing::Test {
    TempDir dir;
    Machine m;
    Parameters p;
    StagingSets staging;
    StateSet At(int64_t time) { return StateSet{m, p, time, staging}; }
    std::string Path(const std::string& name) { return (dir / name).string(); }
};

// The processor as the defaults leave it: PC and SP 0100, PSW A000, IVTP 000C, mask all set.
constexpr const char* kDefaultCpuRecord = "#263/01#15/01#8/0101#25/011001111";

// The fixed record traced: #263/0 then "1" sets position 264, the 0x0100 bit of SP (257-272); 15
// zeros then "1" at 280 sets PC to 0x0100; 8 zeros, then "101" starts PSW at 289, giving A000; 25
// zeros reach 316, and "11001111" ends IVTP with 1100 (000C) and gives IMR 1111, 324 in all.
TEST_F(ModuleFileIo, DefaultProcessorRecord) {
    const std::string path = Path("a.cpu");
    StateSet s = At(0);
    Reg_TakeCpu(s);
    ASSERT_TRUE(SaveCPU(path, s).ok());
    // Save ends each record line with "\r\n".
    EXPECT_EQ(TempDir::ReadBytes(path), std::string(kDefaultCpuRecord) + "\r\n");
}

TEST_F(ModuleFileIo, ProcessorFileFillsOnlyItsStagingRegisters) {
    StateSet s = At(0);
    Reg_TakeCpu(s);
    m.cpu.GPR[7] = 0xA5A5;
    m.cpu.IMR = {1, 0, 1, 0};
    m.cpu.X = 0x1111;
    ASSERT_TRUE(SaveCPU(Path("b.cpu"), s).ok());  // applies the staging copy first
    // The first save applied the staging copy to the live registers, so the values are set again
    // before the save whose file is read back.
    m.cpu.GPR[7] = 0xA5A5;
    m.cpu.IMR = {1, 0, 1, 0};
    StateSet s2 = At(5);
    Reg_TakeCpu(s2);
    ASSERT_TRUE(SaveCPU(Path("b.cpu"), s2).ok());

    StagingSets fresh;
    fresh.Cpu.X = 0x7777;
    // X is seeded in the fresh staging set and stays 0x7777 after the open, so X is not part of
    // the processor record.
    ASSERT_TRUE(OpenCPU(Path("b.cpu"), fresh).ok());
    EXPECT_EQ(fresh.Cpu.R[7], 0xA5A5);
    EXPECT_EQ(fresh.Cpu.PC, 0x0100);
    EXPECT_EQ(fresh.Cpu.IMR, (std::array<int16_t, 4>{0, 1, 0, 1}));  // bit 3 first
    EXPECT_EQ(fresh.Cpu.X, 0x7777);
}

TEST_F(ModuleFileIo, DamagedProcessorFilesLeaveTheStagingCopy) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> notices;
        bool fileError;
    };
    // An empty file is a file error (read past the end, Err 62) rather than a record fault; every
    // other case gives the fault message followed by kOpenCpuRefused.
    const Case cases[] = {
        {"empty file", "", {}, true},
        {"wrong length", "#323/0\r\n", {"Nije korektna duzina sloga !", kOpenCpuRefused}, false},
        {"bad character",
         "#300/0x#23/0\r\n",
         {"Nije korektan redovan karakter !", kOpenCpuRefused},
         false},
        // The comma ends the field: only "#100/0" is the record.
        {"comma in the line",
         "#100/0,#224/0\r\n",
         {"Nije korektna duzina sloga !", kOpenCpuRefused},
         false},
        {"quote left open",
         "\"#300/0,#24/0\r\n",
         {"Nije korektan redovan karakter !", kOpenCpuRefused},
         false},
        {"cut short", "#263/01#15/0", {"Nije korektna duzina sloga !", kOpenCpuRefused}, false},
    };
    for (const Case& c : cases) {
        const std::string path = Path("bad.cpu");
        TempDir::WriteBytes(path, c.bytes);
        StagingSets st;
        st.Cpu.R[0] = 0x5555;
        // The copy taken before the open is what the staging registers must equal afterwards,
        // whatever the fault.
        const StagingSets before = st;
        StateFileReport r = OpenCPU(path, st);
        EXPECT_EQ(r.result, 0) << c.name;
        EXPECT_EQ(r.notices, c.notices) << c.name;
        EXPECT_EQ(r.fileError.has_value(), c.fileError) << c.name;
        EXPECT_EQ(st.Cpu, before.Cpu) << c.name;
        // Only file errors fill the title and text: "Da li ...", the operation OpenCPU and stage 2
        // with error 62.
        if (c.fileError) {
            EXPECT_EQ(r.errorTitle, "Da li ...");
            EXPECT_NE(r.errorText.find("OpenCPU"), std::string::npos);
            EXPECT_NE(r.errorText.find("da_li_pada = 2 Err = 62"), std::string::npos);
        }
    }
}

// Each line is one delimited field: quotes delimit it, a comma ends it, blanks before it go.
TEST_F(ModuleFileIo, RecordLinesAreReadAsOneDelimitedField) {
    const std::string record = kDefaultCpuRecord;
    StagingSets plain;
    TempDir::WriteBytes(Path("plain.cpu"), record + "\r\n");
    // The plain record gives the reference values, and every variant of the line must decode to
    // the same registers.
    ASSERT_TRUE(OpenCPU(Path("plain.cpu"), plain).ok());
    for (const std::string& line : {"\"" + record + "\"", record + ",junk", "  " + record + "  ",
                                    "\"" + record + "\",x", "\"" + record + "\"junk"}) {
        TempDir::WriteBytes(Path("field.cpu"), line + "\r\n");
        StagingSets st;
        StateFileReport r = OpenCPU(Path("field.cpu"), st);
        EXPECT_TRUE(r.ok()) << line;
        EXPECT_EQ(st.Cpu, plain.Cpu) << line;
    }
    std::string mem = "\"#2044/0abCd\"\r\n";
    for (int i = 2; i <= 128; ++i) mem += i % 2 == 0 ? "#2048/0,\r\n" : " #2048/0\r\n";
    TempDir::WriteBytes(Path("field.mem"), mem);
    MemoryImages memory;
    ASSERT_TRUE(OpenMem(Path("field.mem"), memory).ok());
    EXPECT_EQ(memory.MemoryBackup.WordText(511), "abCd");
}

// The stage is 1 until the file is open and 2 from then on.
TEST_F(ModuleFileIo, WriteFailingOnceTheFileIsOpenReportsStageTwo) {
    MemoryImages memory;
    Mem_WriteDefaultImage(memory);
    StateFileReport r;
    {
        // The default memory file's first line is 61 bytes with its "\r\n", so the limit of 64 is
        // passed on the second line, after the file is open; the limit is undone when the block
        // ends.
        testing::FileSizeLimit full(64);
        ASSERT_TRUE(full.active());
        r = SaveMem(Path("full.mem"), memory);
    }
    EXPECT_EQ(r.result, 0);
    ASSERT_TRUE(r.fileError.has_value());
    EXPECT_EQ(r.stage, 2);
    EXPECT_NE(r.errorText.find("da_li_pada = 2"), std::string::npos) << r.errorText;

    // A folder that does not exist makes the open itself fail, so the stage stays 1.
    StateFileReport unopened = SaveMem(Path("missing/x.mem"), memory);
    EXPECT_EQ(unopened.result, 0);
    EXPECT_EQ(unopened.stage, 1);
}

TEST_F(ModuleFileIo, MissingFileAndEmptyPath) {
    StagingSets st;
    StateFileReport r = OpenCPU(Path("none.cpu"), st);
    EXPECT_EQ(r.result, 0);
    ASSERT_TRUE(r.fileError.has_value());
    EXPECT_EQ(r.errorText, "Datoteka " + Path("none.cpu") + " ne postoji !");

    // An empty path gives result 0 with neither a file error nor notices.
    StateFileReport empty = OpenCPU("", st);
    EXPECT_EQ(empty.result, 0);
    EXPECT_FALSE(empty.fileError.has_value());
    EXPECT_TRUE(empty.notices.empty());
}

TEST_F(ModuleFileIo, RetryAfterTheFileAppearsReads) {
    const std::string path = Path("later.cpu");
    StagingSets st;
    EXPECT_TRUE(OpenCPU(path, st).fileError.has_value());
    // "#324/0" is a valid all-zero processor record; the earlier failed open does not stop this
    // read.
    TempDir::WriteBytes(path, "#324/0\r\n");
    EXPECT_TRUE(OpenCPU(path, st).ok());
}

TEST_F(ModuleFileIo, ControllerFileFillsTheGroupChosen) {
    IoGroupModuleRegisters units;
    for (int k = 0; k < 4; ++k) {
        units[k].CR = static_cast<uint16_t>(0x10 + k);
        units[k].DeviceRegs[15] = static_cast<uint16_t>(0xA000 + k);
        units[k].DeviceValid[15] = 1;
    }
    // The group file holds the four units in order; OpenPER with group 2 places them at Kp and
    // Device indices 5 to 8.
    TempDir::WriteBytes(Path("g.kp"), ModFile_EncodePer(units) + "\r\n");
    StagingSets st;
    ASSERT_TRUE(OpenPER(Path("g.kp"), 2, st).ok());
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(st.Kp[5 + k].CR, 0x10 + k) << k;
        EXPECT_EQ(st.Device[5 + k].Registers[15], 0xA000 + k) << k;
        EXPECT_EQ(st.Device[5 + k].Valid[15], 1) << k;
        // Group 1 units, indices 1 to 4, keep their default-constructed values.
        EXPECT_EQ(st.Kp[1 + k], KpStagingRegisters{}) << k;  // KP1.x untouched
    }
}

TEST_F(ModuleFileIo, DmaFileFillsAllFourUnits) {
    IoGroupModuleRegisters units;
    for (int k = 0; k < 4; ++k) units[k].WCR = static_cast<uint16_t>(0x100 + k);
    TempDir::WriteBytes(Path("a.dma"), ModFile_EncodeDma(units) + "\r\n");
    StagingSets st;
    ASSERT_TRUE(OpenDMA(Path("a.dma"), st).ok());
    // DMA units sit at indices 9 to 12 of the staging sets.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(st.Dma[9 + k].WCR, 0x100 + k) << k;

    // 1535 is one short of the 1536-character DMA record, so the length fault is reported and Dma
    // stays as it was.
    TempDir::WriteBytes(Path("b.dma"), "#1535/0\r\n");
    const StagingSets before = st;
    StateFileReport r = OpenDMA(Path("b.dma"), st);
    EXPECT_EQ(r.notices,
              (std::vector<std::string>{"Nije korektna duzina sloga !", kOpenDmaRefused}));
    EXPECT_EQ(st.Dma, before.Dma);
    // The first line is 1344 copies of "2", the full length of a controller record; they pass the
    // check but read as clear bits, so CR is 0.
    TempDir::WriteBytes(Path("c.kp"), "#1344/2\r\n#1/");
    EXPECT_TRUE(OpenPER(Path("c.kp"), 1, st).ok());  // any digit passes; only "1" is a set bit
    EXPECT_EQ(st.Kp[1].CR, 0);
}

TEST_F(ModuleFileIo, UnitFilesApplyThenWriteTheLiveRegisters) {
    StateSet s = At(0);
    for (int u = 1; u <= 8; ++u) Reg_TakeKp(s, u);
    for (int u = 9; u <= 12; ++u) Reg_TakeDma(s, u);
    // SavePer for group 2 still applies Kp[2], a group 1 unit, as the check on m.io.kp[2] shows,
    // while the file carries only the group 2 units.
    staging.Kp[6].DR = 0x6666;        // KP2.2, applied before the write
    staging.Kp[2].DR = 0x2222;        // KP1.2, applied but not in the KP2.x file
    staging.Device[12].Valid[0] = 1;  // DMA1.4
    staging.Device[12].Registers[0] = 0xC0DE;
    ASSERT_TRUE(SavePer(Path("g2.kp"), 2, s).ok());
    ASSERT_TRUE(SaveDMA(Path("all.dma"), s).ok());
    EXPECT_EQ(m.io.kp[2].st.KpDR, 0x2222);
    EXPECT_EQ(p.StartValues.Kp[5].KpDR, 0x6666);

    StagingSets back;
    // Reading the group 2 file into group 1 shifts each unit down by four: KP2.2's DR lands in
    // Kp[2].
    ASSERT_TRUE(OpenPER(Path("g2.kp"), 1, back).ok());  // read into the other group
    EXPECT_EQ(back.Kp[2].DR, 0x6666);
    EXPECT_EQ(back.Kp[1].SR, m.io.kp[5].st.KpSR);
    ASSERT_TRUE(OpenDMA(Path("all.dma"), back).ok());
    // The device register's value and its valid bit both survive the DMA save and open.
    EXPECT_EQ(back.Device[12].Registers[0], 0xC0DE);
    EXPECT_EQ(back.Device[12].Valid[0], 1);
    for (int u = 9; u <= 12; ++u) EXPECT_EQ(back.Dma[u], staging.Dma[u]) << u;
}

TEST_F(ModuleFileIo, DefaultMemoryFile) {
    MemoryImages memory;
    Mem_WriteDefaultImage(memory);
    const std::string path = Path("d.mem");
    ASSERT_TRUE(SaveMem(path, memory).ok());
    std::string expected = "#1024/0F1410150F3020002412105FEF6010151FFFE#284/0FFFD#700/0\r\n";
    for (int i = 2; i <= 128; ++i) expected += "#2048/0\r\n";
    EXPECT_EQ(TempDir::ReadBytes(path), expected);

    MemoryImages other;
    ASSERT_TRUE(OpenMem(path, other).ok());
    // The open fills MemoryBackup with what was saved and leaves MemoryRows default.
    EXPECT_EQ(other.MemoryBackup, memory.MemoryRows);
    EXPECT_EQ(other.MemoryRows, MemoryImages{}.MemoryRows);  // the live memory is not touched
}

TEST_F(ModuleFileIo, MemoryFileKeepsLetterCase) {
    std::string bytes = "#2044/0abCd\r\n";
    for (int i = 2; i <= 128; ++i) bytes += "#2048/0\r\n";
    TempDir::WriteBytes(Path("c.mem"), bytes);
    MemoryImages memory;
    ASSERT_TRUE(OpenMem(Path("c.mem"), memory).ok());
    EXPECT_EQ(memory.MemoryBackup.WordText(511), "abCd");
}

TEST_F(ModuleFileIo, DamagedMemoryFiles) {
    MemoryImages memory;
    memory.MemoryRows.SetWord(0x0010, 0x1234);
    memory.MemoryBackup.SetWord(0x0020, 0x9999);  // an earlier file not yet applied
    std::string good;
    // "#2047/01" is 2047 zeros and a "1", a valid 2048-character line.
    for (int i = 1; i <= 128; ++i) good += "#2047/01\r\n";

    // Cut short: a file error; MemoryBackup stays as it was, not half read.
    {
        std::string bytes;
        for (int i = 1; i <= 60; ++i) bytes += "#2047/01\r\n";
        TempDir::WriteBytes(Path("short.mem"), bytes);
        MemoryImages m2 = memory;
        // Only 60 of 128 lines: reading past the end is a file error naming OpenMem, and both
        // images stay as they were.
        StateFileReport r = OpenMem(Path("short.mem"), m2);
        EXPECT_EQ(r.result, 0);
        ASSERT_TRUE(r.fileError.has_value());
        EXPECT_NE(r.errorText.find("OpenMem"), std::string::npos);
        EXPECT_EQ(m2.MemoryBackup, memory.MemoryBackup);
        EXPECT_EQ(m2.MemoryRows, memory.MemoryRows);
    }
    // A bad line 50: two notices, and MemoryBackup equals MemoryRows again.
    {
        std::string bytes;
        for (int i = 1; i <= 128; ++i) bytes += i == 50 ? "#2047/0G\r\n" : "#2047/01\r\n";
        TempDir::WriteBytes(Path("bad.mem"), bytes);
        MemoryImages m2 = memory;
        StateFileReport r = OpenMem(Path("bad.mem"), m2);
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.notices,
                  (std::vector<std::string>{"Nije korektan redovan karakter !", kOpenMemRefused}));
        // The refused file resets MemoryBackup to MemoryRows, dropping the unapplied 0x9999.
        EXPECT_EQ(m2.MemoryBackup, memory.MemoryRows);
        EXPECT_EQ(m2.MemoryRows, memory.MemoryRows);
    }
}

}  // namespace
}  // namespace drimo
