// The built-in lab tasks: each context file is what its source builds, and each task runs to
// its halt with the state its comments promise.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/app/lab_task_build.h"
#include "core/app/simulation.h"
#include "core/model/notation.h"
#include "core/platform/null_host.h"
#include "core/statefiles/context_io.h"
#include "core/statefiles/lab_task_list.h"
#include "tests/core/statefiles/temp_dir.h"

namespace drimo {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode so line endings are compared as stored; a file that cannot
// be opened reads as empty.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The entries are sorted because directory order is unspecified, which keeps test order and traces
// the same from run to run.
std::vector<fs::path> TaskSources() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(DRIMO_LAB_TASKS))
        if (e.path().extension() == ".asm") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// A promise names PC, SP, PSW, a register such as "R3" (GPR[3]), or a memory word.
uint16_t Actual(const Simulation& sim, const std::string& what) {
    const Cpu& c = sim.machine->cpu;
    if (what == "PC") return c.PC;
    if (what == "SP") return c.SP;
    if (what == "PSW") return c.PSW;
    if (what.size() > 1 && what[0] == 'R')
        return c.GPR[static_cast<std::size_t>(std::stoi(what.substr(1)))];
    // "[X.HHHH]"
    const auto a = static_cast<uint16_t>(std::stoul(what.substr(3, 4), nullptr, 16));
    // For "[X.0100]", the four characters from position 3 are "0100", so the word at 0x0100 is
    // read.
    return sim.machine->memory.MemoryRows.Word(a);
}

TEST(LabTasks, TheDefaultSetHasThirteenSources) {
    const auto sources = TaskSources();
    ASSERT_EQ(sources.size(), 13u);
    LabTaskList defaults;
    // Only the file names are used here; each is looked up in DRIMO_LAB_TASKS together with its
    // .asm source.
    Lab_BuildDefaultSet("/q7cfg/", "S", defaults);
    for (int k = 0; k < 13; ++k) {
        const fs::path qvz = fs::path(DRIMO_LAB_TASKS) / defaults.LabTaskFiles[k];
        EXPECT_TRUE(fs::exists(qvz)) << qvz;
        EXPECT_TRUE(fs::exists(fs::path(qvz).replace_extension(".asm"))) << qvz;
    }
}

TEST(LabTasks, EachContextFileIsWhatItsSourceBuilds) {
    testing::TempDir dir;
    for (const fs::path& src : TaskSources()) {
        SCOPED_TRACE(src.filename().string());
        const fs::path out = dir / src.filename().replace_extension(".qvz").string();
        ASSERT_EQ(Lab_BuildTaskFile(src.string(), out.string()), "");
        const fs::path shipped = fs::path(src).replace_extension(".qvz");
        // The rebuilt file must match the shipped one byte for byte; the message gives the command
        // that rebuilds it.
        EXPECT_TRUE(Bytes(out) == Bytes(shipped))
            << "rebuild it: drimo_labtask " << src << " " << shipped;
    }
}

TEST(LabTasks, EachTaskRunsToItsHaltWithThePromisedState) {
    for (const fs::path& src : TaskSources()) {
        SCOPED_TRACE(src.filename().string());
        const LabTaskSource task = Lab_ReadTaskSource(src.string());
        ASSERT_EQ(task.error, "");
        ASSERT_GE(task.promises.size(), 2u) << "a task promises what its run leaves";
        NullHost host;
        Simulation sim(host);
        sim.CurrentLanguage = "E";
        sim.Cfg_SetDefaults();
        const fs::path qvz = fs::path(src).replace_extension(".qvz");
        ASSERT_TRUE(OpenQVZ(qvz.string(), sim.params, sim, "DA", "E").ok());
        EXPECT_EQ(sim.params.WorkingParameters.ControlUnitKind, task.controlUnitKind);
        EXPECT_EQ(sim.machine->cpu.PC, 0x0100);
        // The task records its signals for the timing diagram, with no records of its own yet.
        EXPECT_EQ(sim.StatisticsFlag(), "DA");
        EXPECT_TRUE(sim.StatisticsMenuChecked());
        EXPECT_EQ(sim.params.StartValues.Display.StatRecordCount, -1);
        sim.Sim_ClockLoop(ClockMode::Azuriranje);
        // A 50 ms slice makes each call return Running, so the loop resumes up to 100000 times
        // before requiring Done.
        sim.slice.maxTime = std::chrono::milliseconds(50);
        CommandResult r = sim.Step_PrgPlusCmd();
        for (int guard = 0; r == CommandResult::Running && guard < 100000; ++guard)
            r = sim.Resume();
        ASSERT_EQ(r, CommandResult::Done);
        EXPECT_EQ(sim.machine->cpu.HaltFlag, 1);
        EXPECT_GT(sim.sim.display.StatRecordCount, 0);
        // Both values are formatted as four hex digits so a failure shows them in the same form.
        for (const LabTaskPromise& p : task.promises)
            EXPECT_EQ(Fmt_LongToHex4(Actual(sim, p.what)), Fmt_LongToHex4(p.value)) << p.what;
    }
}

TEST(LabTasks, ASourceThatDoesNotAssembleWritesNothing) {
    testing::TempDir dir;
    const fs::path src = dir / "bad.asm";
    // The unknown mnemonic must fail assembly; then a KIND of 7 and a missing source must each
    // return an error too.
    std::ofstream(src) << "        ORG = x.100\r\n        FROB R1\r\n        END\r\n";
    const fs::path out = dir / "bad.qvz";
    EXPECT_NE(Lab_BuildTaskFile(src.string(), out.string()), "");
    EXPECT_FALSE(fs::exists(out));
    std::ofstream(dir / "kind.asm") << "!# KIND = 7\r\n        HALT\r\n";
    EXPECT_NE(Lab_BuildTaskFile((dir / "kind.asm").string(), out.string()), "");
    EXPECT_NE(Lab_BuildTaskFile((dir / "missing.asm").string(), out.string()), "");
    EXPECT_FALSE(fs::exists(out));
}

TEST(LabTasks, FindTaskFileTriesTheOtherPrefix) {
    testing::TempDir dir;
    std::ofstream(dir / "Task1_1.qvz") << "x";
    std::ofstream(dir / "Vezba2_1.qvz") << "x";
    std::ofstream(dir / "own.qvz") << "x";
    LabTaskList list;
    // The folder ends in a slash because file names are appended to it.
    list.LabTaskFolder = dir.path().string() + "/";
    list.LabTaskCount = 1;
    list.LabTaskIndex = 1;
    struct Case {
        const char* file;
        const char* result;
        const char* found;
    };
    // A missing file is looked up under the other prefix, in any letter case: DA-T means it was
    // found as Task, DA-V as Vezba, and NE means nothing was found.
    const Case cases[] = {
        {"own.qvz", "DA", "own.qvz"},
        {"Vezba1_1.qvz", "DA-T", "Task1_1.qvz"},
        {"VEZBA1_1.qvz", "DA-T", "Task1_1.qvz"},
        {"Task2_1.qvz", "DA-V", "Vezba2_1.qvz"},
        {"tAsK2_1.qvz", "DA-V", "Vezba2_1.qvz"},
        {"Vezba9_9.qvz", "NE", ""},
        {"Tas", "NE", ""},
        {"", "NE", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        list.LabTaskFiles[0] = c.file;
        std::string found;
        EXPECT_EQ(Lab_FindTaskFile(list, &found), c.result);
        EXPECT_EQ(found, c.found);
    }
    // An index of 0 finds nothing, and an empty path does not exist.
    list.LabTaskIndex = 0;
    EXPECT_EQ(Lab_FindTaskFile(list), "NE");
    EXPECT_EQ(Lab_FileExists((dir / "none").string()), "NE");
    EXPECT_EQ(Lab_FileExists(""), "NE");
}

}  // namespace
}  // namespace drimo
