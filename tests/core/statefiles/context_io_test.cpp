/*
 * Checks the context files by saving a simulator, reading the file into a fresh one and saving
 * again, then comparing the two files byte for byte and reading chosen lines by section start and
 * offset. A file saved after time zero holds block A, then block B line for line, then the
 * statistics records. Damaged files are built by replacing one line or cutting the file short, and
 * each must fail at a given stage and error code with the simulator left as it was. Other tests
 * cover delimited fields, failing writes, clock stops, a failed statistics rebuild and copying the
 * live state to the start values.
 */
#include "core/statefiles/context_io.h"

#include <gtest/gtest.h>

#include "core/statefiles/file_messages.h"
#include "tests/core/statefiles/fake_context_host.h"
#include "tests/core/statefiles/file_size_limit.h"
#include "tests/core/statefiles/temp_dir.h"

namespace drimo {
namespace {

using testing::FakeContextHost;
using testing::TempDir;

// First line of each section of block A, counting the file's lines from 1.
enum SectionStart : int {
    kS2 = 130,
    kS3 = 185,
    kS4 = 211,
    kS5 = 412,
    kS6 = 429,
    kS7 = 562,
    kS8 = 574,
    kS9 = 591,
    kS10 = 1047,
    kS11 = 1051,
    kS12 = 1235,
    kS13 = 1419,
    kS14 = 2561,
};

// Index in the file's lines of line k of a section of block A.
std::size_t At(int section, int k) {
    return static_cast<std::size_t>(section + k - 2);
}

// Each line ends at "\r\n" and the pair is dropped, so "a\r\nb\r\n" gives {"a", "b"} with no empty
// last entry.
std::vector<std::string> SplitCrLf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", from);
        lines.push_back(bytes.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}
// Every line, the last too, gets "\r\n", so joining split lines gives back a file whose every line
// ended that way.
std::string JoinCrLf(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

using Simulator = testing::ContextSimulator;

// Each test gets its own TempDir, and Path names a file inside it.
struct ContextFiles : ::testing::Test {
    TempDir dir;
    std::string Path(const std::string& name) { return (dir / name).string(); }

    // Saves, reads into a fresh simulator, saves again: the two files must be the same bytes.
    std::string RoundTrip(Simulator& sim, Simulator& back) {
        // The returned bytes are the first file's, for tests that check its lines; result 1 means
        // the read succeeded, and a failure streams the error text and any file error detail.
        const std::string first = Path("first.qvz"), second = Path("second.qvz");
        EXPECT_TRUE(SaveQVZ(first, sim.params, sim.host).ok());
        StateFileReport r = OpenQVZ(first, back.params, back.host, "NE", "S");
        EXPECT_EQ(r.result, 1) << r.errorText << (r.fileError ? r.fileError->detail : "");
        EXPECT_TRUE(SaveQVZ(second, back.params, back.host).ok());
        const std::string bytes = TempDir::ReadBytes(first);
        EXPECT_EQ(bytes, TempDir::ReadBytes(second));
        return bytes;
    }
};

// MnemonicView is changed in the reading simulator first, so SameState passing shows the read
// overwrote it from the file.
TEST_F(ContextFiles, SavedAtTimeZeroAfterTheDefaults) {
    Simulator sim, back;
    back.host.live.MnemonicView = "changed";
    const std::vector<std::string> lines = SplitCrLf(RoundTrip(sim, back));
    // At time zero the file has the time line and block A only: no block B and no records.
    ASSERT_EQ(lines.size(), 1u + kContextBlockLines);
    // Non-negative numbers are written with a blank on each side; a negative one, as on the
    // statistics count line, has only the trailing blank.
    EXPECT_EQ(lines[0], " 0 ");
    EXPECT_EQ(lines[At(kS2, 1)], " 0 ");    // hardwired control unit
    EXPECT_EQ(lines[At(kS2, 39)], " 60 ");  // CPU clock period
    EXPECT_EQ(lines[At(kS3, 1)], "Parameters");
    EXPECT_EQ(lines[At(kS5, 7)], "default");
    EXPECT_EQ(lines[At(kS6, 5)], "0000000100000000");  // PC
    EXPECT_EQ(lines[At(kS7, 4)], " 100 ");
    EXPECT_EQ(lines[At(kS14, 1)], "-1 ");
    EXPECT_EQ(lines[At(kS14, 2)], "NE");
    EXPECT_EQ(lines[At(kS14, 3)], "False");

    // The live state equals the start values, and both equal those of the saving simulator.
    EXPECT_TRUE(back.host.SameState(sim.host));
    EXPECT_EQ(back.params.StartValues, sim.params.StartValues);
    EXPECT_EQ(back.params.WorkingParameters, sim.params.WorkingParameters);
}

// A simulator some clocks on, recording signals, with a file name holding a comma.
void AdvanceWithRecording(Simulator& sim, int records) {
    // Sets a value in each part of the host, so a round trip shows that part survives.
    FakeContextHost& h = sim.host;
    h.sysTime = 120;
    h.cpu.sys_time = 120;
    h.cpu.GPR[1] = 0x0005;
    h.cpu.PC = 0x0104;
    h.cpu.DecoderOutputs[7] = 1;
    h.controlUnit.StepCounter = 12;
    h.memModule.MemStepCounter = 2;
    h.kp[0].CNTkp = 7;
    h.dma[3].DmaStepMem = 18;
    h.devices[11].DeviceEntry = 15;
    h.memory.MemoryRows.SetWord(0x0151, 0x0003);
    h.live.SignalTable[152] = "120";
    h.live.SignalTable[78] = "0104";
    h.live.MnemonicView = "ADD";
    // The module file name holds a comma, backslashes and quotes, and must come back as the whole
    // line.
    h.live.ModuleFileNames[1] = "C:\\lab, 2\\\"p\".cpu";
    h.live.ModuleFromFile[1] = 1;
    h.live.CpuSubBlock = 5;
    h.statisticsFlag = "DA";
    h.statisticsChecked = true;
    h.statRecords.clear();
    for (int k = 1; k <= records; ++k) {
        // Each record is k % 2, then "01 1  0", then 29 ones, 37 characters in all: k = 1 gives
        // "101 1  0" followed by the ones.
        h.statRecords.push_back(std::to_string(k % 2) + "01 1  0" + std::string(29, '1'));
    }
    // The write position is one past the last record, as Stat_Rebuild leaves it after a read.
    h.statPosition = records + 1;
    h.live.StatRecordCount = records;
    // The working MEM clock is changed apart from the start values, so the check below shows
    // WorkingParameters travel on their own.
    sim.params.WorkingParameters.ClockPeriod[ClockGroup::MEM] = 40;
    sim.params.WorkingParameters.ClockShift[ClockGroup::MEM] = 40;
}

TEST_F(ContextFiles, SavedAfterSomeClocksWithRecording) {
    Simulator sim, back;
    AdvanceWithRecording(sim, 3);
    const std::vector<std::string> lines = SplitCrLf(RoundTrip(sim, back));
    // One time line, two blocks and the 3 records.
    ASSERT_EQ(lines.size(), 1u + 2 * kContextBlockLines + 3);
    EXPECT_EQ(lines[0], " 120 ");
    // Block A still holds the start values: no records, start time 0.
    EXPECT_EQ(lines[At(kS14, 1)], "-1 ");
    EXPECT_EQ(lines[At(kS6, 104)], " 0 ");
    const std::size_t b = kContextBlockLines;  // block B follows block A line for line
    // The same line is the time in each block: 0 in block A, 120 in block B.
    EXPECT_EQ(lines[At(kS6, 104) + b], " 120 ");
    EXPECT_EQ(lines[At(kS5, 8) + b], "C:\\lab, 2\\\"p\".cpu");
    EXPECT_EQ(lines[At(kS14, 1) + b], " 3 ");
    EXPECT_EQ(lines[At(kS14, 3) + b], "True");

    EXPECT_TRUE(back.host.SameState(sim.host));
    EXPECT_EQ(back.host.live, sim.host.live);
    EXPECT_EQ(back.host.cpu, sim.host.cpu);
    EXPECT_EQ(back.host.statRecords, sim.host.statRecords);
    EXPECT_EQ(back.params.StartValues, sim.params.StartValues);
    EXPECT_EQ(back.params.WorkingParameters.ClockShift[ClockGroup::MEM], 40);
    EXPECT_EQ(back.params.WorkingParameters, sim.params.WorkingParameters);
}

// A run past 2^31 time units (and past 2^32) is saved and read back at its own time, so the
// clock phase and the shown time go on where they were.
TEST_F(ContextFiles, ALongRunKeepsItsTime) {
    // Just past 2^31 (2^31 + 2), just past 2^32 (2^32 + 4), and 2^40: each must be written in full
    // and read back unchanged.
    for (const int64_t time : {int64_t{2147483650}, int64_t{4294967300}, int64_t{1} << 40}) {
        Simulator sim, back;
        AdvanceWithRecording(sim, 0);
        sim.host.sysTime = time;
        sim.host.cpu.sys_time = time;
        const std::vector<std::string> lines = SplitCrLf(RoundTrip(sim, back));
        const std::string shown = " " + std::to_string(time) + " ";
        EXPECT_EQ(lines[0], shown) << time;
        EXPECT_EQ(lines[At(kS6, 104) + kContextBlockLines], shown) << time;
        EXPECT_EQ(back.host.sysTime, time);
        EXPECT_EQ(back.host.cpu.sys_time, time);
    }
}

// 40000 does not fit in 16 bits, so the record count must be read wider than that.
TEST_F(ContextFiles, MoreThan32767StatisticsRecordsReadBack) {
    Simulator sim, back;
    AdvanceWithRecording(sim, 40000);
    RoundTrip(sim, back);
    EXPECT_EQ(back.host.statRecords.size(), 40000u);
    EXPECT_EQ(back.host.live.StatRecordCount, 40000);
}

TEST_F(ContextFiles, RecordCountThatDisagreesWithTheFileIsNeverWritten) {
    Simulator sim;
    AdvanceWithRecording(sim, 3);
    // Position 3 says two records are written while StatRecordCount says 3, so the save is refused
    // and the earlier file keeps its bytes.
    sim.host.statPosition = 3;  // two records written, three counted
    const std::string path = Path("old.qvz");
    TempDir::WriteBytes(path, "old\r\n");
    StateFileReport r = SaveQVZ(path, sim.params, sim.host);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.notices, std::vector<std::string>{kContextSaveInvalid});
    EXPECT_EQ(TempDir::ReadBytes(path), "old\r\n");
}

TEST_F(ContextFiles, EmptyPathAndMissingFile) {
    Simulator sim;
    const Simulator before = sim;
    // An empty path gives -1 and no message; a missing file gives 0 with a message whose title and
    // text depend on the last two arguments.
    EXPECT_EQ(OpenQVZ("", sim.params, sim.host, "NE", "S").result, -1);
    StateFileReport r = OpenQVZ(Path("none.qvz"), sim.params, sim.host, "NE", "S");
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.errorTitle, kContextInfoTitle);
    EXPECT_EQ(r.errorText, "Datoteka " + Path("none.qvz") +
                               " ne postoji !\r\n\r\nDatoteka nije ucitana: simulator i vase "
                               "izmene su ostali kakvi su bili !");
    StateFileReport lab = OpenQVZ(Path("none.qvz"), sim.params, sim.host, "DA", "E");
    EXPECT_EQ(lab.errorTitle, kContextLabInfoTitle);
    EXPECT_EQ(lab.errorText, "LAB task is not available ! File does not exist !");
    EXPECT_TRUE(sim.host.SameState(before.host));
}

TEST_F(ContextFiles, DamagedFilesLeaveTheSimulatorAsItWas) {
    Simulator saving;
    AdvanceWithRecording(saving, 2);
    const std::string good = Path("good.qvz");
    ASSERT_TRUE(SaveQVZ(good, saving.params, saving.host).ok());
    const std::vector<std::string> lines = SplitCrLf(TempDir::ReadBytes(good));
    const int b = kContextBlockLines;

    // stage is the stage the read reports; err is the code in the message.
    struct Case {
        const char* name;
        int line;  // 1-based; 0 cuts the file short instead
        std::string text;
        int stage;
        int err;  // 0: a refused memory record
    };
    // Lines are 1-based file lines, and those with + b reach into block B or the records; "control
    // unit kind 7" replaces line kS2, the line the first test reads as " 0 " at At(kS2, 1).
    const Case cases[] = {
        {"cut short in block B", 0, "", 10, kErrPastEnd},
        {"bad character in a memory line", 5, "#2047/0x", 2, 0},
        {"memory line of the wrong length", 129 + b, "#2047/0", 11, 0},
        {"control unit kind 7", kS2, " 7 ", 3, kErrOutOfRange},
        {"not a number", kS2 + 1, " 5x ", 3, kErrBadValue},
        {"unit count 5", kS2 + 49, " 5 ", 4, kErrOutOfRange},
        {"clock period 0", kS2 + 38, " 0 ", 4, kErrOutOfRange},
        {"period not whole clocks", kS2 + 40, " 35 ", 4, kErrOutOfRange},
        {"time step 0", kS2 + 53, " 0 ", 4, kErrOutOfRange},
        {"side panel view", kS3, "Both", 4, kErrBadValue},
        {"sub-block 6", kS3 + 15, " 6 ", 5, kErrOutOfRange},
        {"page 5", kS3 + 21, " 5 ", 5, kErrOutOfRange},
        {"snapshot word of 5 digits", kS4 + 76, "01234", 6, kErrBadValue},
        {"snapshot bit not binary", kS4 + 10, "x", 6, kErrBadValue},
        {"register of 15 bits", kS6, "000000000000000", 7, kErrBadValue},
        {"register with a 2", kS6 + 8, "0000000000000002", 7, kErrBadValue},
        {"bus line 2", kS6 + 31, " 2 ", 71, kErrOutOfRange},
        {"memory step 3", kS7 + 7, " 3 ", 72, kErrOutOfRange},
        {"run mode", kS8 + 15, "Run", 73, kErrBadValue},
        {"device ENTRY 16", kS9 + 32, " 16 ", 73, kErrOutOfRange},
        {"controller step 8", kS11 + 17, " 8 ", 8, kErrOutOfRange},
        {"DMA memory step 19", kS12 + 35, " 19 ", 9, kErrOutOfRange},
        {"signal count 105", kS13 + 1, " 105 ", 10, kErrOutOfRange},
        {"control word of 15 bits", kS13 + 1139, std::string(15, '1'), 10, kErrBadValue},
        {"mPC beyond the store", kS13 + 1140, " 600 ", 10, kErrOutOfRange},
        {"statistics count", kS14 + b, "-2 ", 11, kErrOutOfRange},
        {"count beyond the records", kS14 + b, " 9 ", 11, kErrPastEnd},
        {"record too long", kS14 + 3 + b, std::string(39, '1'), 11, kErrBadValue},
        {"negative time", 1, "-5 ", 2, kErrBadValue},
    };
    for (const Case& c : cases) {
        std::vector<std::string> damaged = lines;
        if (c.line == 0) {
            // Dropping the last 500 lines ends the file early, so the read runs past its end at
            // stage 10.
            damaged.resize(damaged.size() - 500);
        } else {
            // c.line counts from 1, hence the - 1.
            damaged[static_cast<std::size_t>(c.line - 1)] = c.text;
        }
        const std::string path = Path("damaged.qvz");
        TempDir::WriteBytes(path, JoinCrLf(damaged));

        Simulator sim;
        // A record the file would replace, so a failed read that still rebuilt the statistics
        // would show in SameState.
        sim.host.statRecords = {"keep"};
        const Simulator before = sim;
        StateFileReport r = OpenQVZ(path, sim.params, sim.host, "NE", "E");
        EXPECT_EQ(r.result, 0) << c.name;
        EXPECT_EQ(r.stage, c.stage) << c.name;
        // The message ends by saying that nothing was loaded, never that defaults are set.
        const std::string notLoaded(Context_NotLoadedText("E", false));
        // A refused memory record is reported as two notices, the second ending with the
        // not-loaded text, and carries no file error.
        if (c.err == 0) {
            ASSERT_EQ(r.notices.size(), 2u) << c.name;
            EXPECT_EQ(r.notices[1], std::string(kContextRefused) + "\r\n\r\n" + notLoaded)
                << c.name;
            EXPECT_FALSE(r.fileError.has_value()) << c.name;
        } else {
            const std::string expected =
                "greška = " + std::to_string(c.stage) + "  -  Err = " + std::to_string(c.err);
            EXPECT_NE(r.errorText.find(expected), std::string::npos) << c.name << r.errorText;
            EXPECT_TRUE(r.errorText.ends_with("\r\n\r\n" + notLoaded)) << c.name;
            EXPECT_EQ(r.errorText.find("default"), std::string::npos) << c.name;
        }
        // The damage may sit late in block B or the records, and even then no part of the host,
        // the start values or the working parameters may change.
        EXPECT_TRUE(sim.host.SameState(before.host)) << c.name;
        EXPECT_EQ(sim.params.StartValues, before.params.StartValues) << c.name;
        EXPECT_EQ(sim.params.WorkingParameters, before.params.WorkingParameters) << c.name;
    }
}

// Every line is one delimited field: a comma ends it, quotes delimit it, blanks around a number
// go. Texts free to hold commas (file and signal names) keep their whole line.
TEST_F(ContextFiles, LinesAreReadAsDelimitedFields) {
    Simulator saving;
    const std::string path = Path("plain.qvz");
    ASSERT_TRUE(SaveQVZ(path, saving.params, saving.host).ok());
    const std::vector<std::string> lines = SplitCrLf(TempDir::ReadBytes(path));
    std::vector<std::string> clean = lines, fields = lines;
    clean[At(kS2, 1)] = " 2 ";
    fields[At(kS2, 1)] = " 2,3 ";
    clean[At(kS2, 2)] = " 3 ";
    fields[At(kS2, 2)] = "\"3\"";
    clean[At(kS3, 1)] = "CPU";
    fields[At(kS3, 1)] = "\"CPU\",Parameters";
    fields[0] = lines[0] + ",7";
    fields[4] = "\"" + lines[4] + "\"";
    fields[At(kS6, 1)] = "  " + lines[At(kS6, 1)] + " ,1";

    auto readAndSave = [&](const std::vector<std::string>& file, const std::string& name) {
        TempDir::WriteBytes(Path(name), JoinCrLf(file));
        Simulator sim;
        StateFileReport r = OpenQVZ(Path(name), sim.params, sim.host, "NE", "S");
        EXPECT_EQ(r.result, 1) << name << r.errorText;
        // At(kS2, 1) is the control unit kind, read as 2 from both " 2 " and " 2,3 ".
        EXPECT_EQ(sim.params.StartValues.ControlUnitKind, 2) << name;
        EXPECT_TRUE(SaveQVZ(Path("again-" + name), sim.params, sim.host).ok());
        return TempDir::ReadBytes(Path("again-" + name));
    };
    const std::string fromClean = readAndSave(clean, "clean.qvz");
    // The clean file saves back to itself, so its lines are already in the written form.
    EXPECT_EQ(fromClean, JoinCrLf(clean));
    // Equal bytes show the field shapes were read to the same simulator as the clean lines.
    EXPECT_EQ(readAndSave(fields, "fields.qvz"), fromClean);
}

// The stage is 1 until the file is open and 2 from then on.
TEST_F(ContextFiles, WriteFailingOnceTheFileIsOpenReportsStageTwo) {
    Simulator sim;
    StateFileReport r;
    {
        // The size limit lets the file open but makes writing fail; the assertion keeps the test
        // from passing without it.
        testing::FileSizeLimit full(1024);
        ASSERT_TRUE(full.active());
        r = SaveQVZ(Path("full.qvz"), sim.params, sim.host);
    }
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.stage, 2);
    EXPECT_NE(r.errorText.find("da_li_pada = 2"), std::string::npos) << r.errorText;
    // A save that fails after the file is open leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(Path("full.qvz")));

    // The directory does not exist, so the file never opens and the stage stays 1.
    StateFileReport unopened = SaveQVZ(Path("missing/x.qvz"), sim.params, sim.host);
    EXPECT_EQ(unopened.result, 0);
    EXPECT_EQ(unopened.stage, 1);
}

TEST_F(ContextFiles, NoUsableClockStopIsRefused) {
    Simulator saving;
    const std::string path = Path("nostop.qvz");
    ASSERT_TRUE(SaveQVZ(path, saving.params, saving.host).ok());
    std::vector<std::string> lines = SplitCrLf(TempDir::ReadBytes(path));
    // Stops only on the KP2 group, which has no units.
    for (int g = 0; g < 5; ++g) lines[static_cast<std::size_t>(kS2 + 38 + 2 * g)] = " 0 ";
    lines[static_cast<std::size_t>(kS2 + 38 + 2 * 3)] = " 1 ";
    TempDir::WriteBytes(path, JoinCrLf(lines));
    Simulator sim;
    StateFileReport r = OpenQVZ(path, sim.params, sim.host, "NE", "S");
    EXPECT_EQ(r.result, 0);
    // The read fails at stage 4.
    EXPECT_EQ(r.stage, 4);
}

TEST_F(ContextFiles, StatisticsFileThatCannotBeRebuilt) {
    Simulator saving, sim;
    AdvanceWithRecording(saving, 2);
    const std::string path = Path("stats.qvz");
    ASSERT_TRUE(SaveQVZ(path, saving.params, saving.host).ok());
    // Stat_Rebuild returns this error before touching the records or the write position.
    sim.host.rebuildError = FileError{FileErrorKind::Other, 75, "denied"};
    const Simulator before = sim;
    StateFileReport r = OpenQVZ(path, sim.params, sim.host, "NE", "S");
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.stage, 11);
    EXPECT_TRUE(sim.host.SameState(before.host));
}

TEST_F(ContextFiles, CopyToInitialMakesTheLiveStateTheStartValues) {
    Simulator sim;
    AdvanceWithRecording(sim, 2);
    sim.host.live.CpuStepText = "step";
    // The live machine, display text, working clock and memory rows become the start values and
    // the initial memory image.
    Context_CopyToInitial(sim.params, sim.host);
    EXPECT_EQ(sim.params.StartValues.Cpu.GPR[1], 0x0005);
    EXPECT_EQ(sim.params.StartValues.Cpu.sys_time, 120);
    EXPECT_EQ(sim.params.StartValues.Display.CpuStepText, "step");
    EXPECT_EQ(sim.params.StartValues.ClockPeriod[ClockGroup::MEM], 40);
    EXPECT_EQ(sim.host.memory.InitialMemoryImage, sim.host.memory.MemoryRows);
}

}  // namespace
}  // namespace drimo
