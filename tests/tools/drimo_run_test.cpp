// Runs the built drimo_run on small programs and checks how each run ends: its exit status and
// what it says.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/core/statefiles/temp_dir.h"
#include "tests/core/statefiles/unending_files.h"

namespace drimo {
namespace {

using testing::TempDir;
using testing::UnendingFiles;

// status holds the tool's exit code, or -1 when the shell did not exit normally; out and err hold
// the whole of each stream as read back from its file.
struct RunResult {
    int status = -1;
    std::string out, err;
};

// Runs the tool through the shell from inside dir, so bare program names in args resolve there;
// args is pasted unquoted, so the shell splits it into words. Each call overwrites out.txt and
// err.txt before reading them back.
RunResult RunTool(const TempDir& dir, const std::string& args) {
    const std::string out = (dir / "out.txt").string(), err = (dir / "err.txt").string();
    const std::string command = std::string("cd '") + dir.path().string() + "' && '" +
                                DRIMO_RUN_PATH + "' " + args + " >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    RunResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = TempDir::ReadBytes(out);
    r.err = TempDir::ReadBytes(err);
    return r;
}

TEST(DrimoRun, ExitStatusTellsHowTheRunEnded) {
    TempDir dir;
    // The sources end their lines with \r\n, the line ending the assembler's own sources use.
    TempDir::WriteBytes(dir / "halt.asm", "        ORG = x.100\r\n        HALT\r\n        END\r\n");
    TempDir::WriteBytes(dir / "loop.asm",
                        "        ORG = x.100\r\nL:      JMP L\r\n        END\r\n");
    TempDir::WriteBytes(dir / "empty.asm", "");
    std::string longSource;
    while (longSource.size() <= 27500) longSource += "; a comment line of the program\r\n";
    TempDir::WriteBytes(dir / "long.asm", longSource);
    TempDir::WriteBytes(dir / "fatal.asm",
                        "        ORG = x.100\r\n        FOO R1\r\n        END\r\n");
    TempDir::WriteBytes(dir / "bad.qvz", " 0 \r\nnot a context\r\n");

    struct Case {
        const char* args;
        int status;
        // Searched as a substring of the output and error streams joined, so one case can match
        // either stream.
        const char* says;  // in the output or the error stream
    };
    // Status 0 is a halt, 1 the time stop, 3 the clock limit, and 2 a refused command line or
    // program; both a non-number and zero are refused for -c.
    const Case cases[] = {
        {"-w 100:2 halt.asm", 0, "[0101] = 0150\nCentral Processing Unit is halted (halt=1) !\n"},
        {"-l S halt.asm", 0, "\nProcesor je zaustavljen (halt=1) !\n"},
        {"-t 100 loop.asm", 1, "time = 110\n"},
        {"-c 50 loop.asm", 3, "clock limit of 50 processor clocks"},
        {"empty.asm", 2, "Nothing to compile !"},
        {"long.asm", 2, "larger than 27500 characters"},
        {"fatal.asm", 2, "Fatal error found. Assembly aborted !"},
        {"missing.asm", 2, "cannot read missing.asm"},
        {"missing.mem", 2, "Datoteka missing.mem ne postoji !"},
        {"bad.qvz", 2, "Datoteka sadržaja konteksta QVZ nije ispravna !"},
        {"-c x halt.asm", 2, "usage:"},
        {"-c 0 halt.asm", 2, "usage:"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunTool(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out << r.err;
        EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << c.args << "\n"
                                                                   << r.out << r.err;
        // A refused run must print nothing, since the registers are printed only after a program
        // has loaded.
        if (c.status == 2) {
            EXPECT_EQ(r.out, "") << c.args << ": nothing was run";
        }
    }
}

// A program that is a pipe or a device: the run is refused at once with the reader's message,
// nothing is run, and the tool's memory stays that of the largest file of the kind.
TEST(DrimoRun, APipeOrADeviceIsRefusedAtOnce) {
    TempDir dir;
    const UnendingFiles mem(dir.path(), ".mem"), qvz(dir.path(), ".qvz"), asm_(dir.path(), ".asm");
    // Stops the test when the writer for the .qvz files is not open, since the .qvz cases below
    // use those files.
    ASSERT_GE(qvz.writer(), 0);
    // Messages shared by the cases whose reader reaches the end of what the file gives.
    const std::string memPastEnd = "Greška:    OpenMem", qvzPastEnd = "greška = 2  -  Err = 62";
    struct Case {
        const char* args;
        std::string says;  // in the error stream
    };
    const Case cases[] = {
        {"idle.mem", memPastEnd},
        {"silent.mem", memPastEnd},
        {"zero.mem", "Datoteka zero.mem nije tekstualna datoteka !"},
        {"random.mem", "Datoteka random.mem nije tekstualna datoteka !"},
        {"idle.qvz", qvzPastEnd},
        {"silent.qvz", qvzPastEnd},
        {"zero.qvz", "Datoteka zero.qvz nije tekstualna datoteka !"},
        {"random.qvz", "Datoteka random.qvz nije tekstualna datoteka !"},
        {"idle.asm", "Nothing to compile !"},
        {"silent.asm", "Nothing to compile !"},
        {"zero.asm", "The file zero.asm is not a text file !"},
        {"-l S random.asm", "Datoteka random.asm nije tekstualna datoteka !"},
        {"nodriver.mem", "Putanja nodriver.mem nije regularna !"},
        {"nodriver.qvz", "Putanja nodriver.qvz nije regularna !"},
        {"nodriver.asm", "cannot read nodriver.asm"},
        // The kernel's messages are no program of any kind.
        {"kmsg.mem", ""},
        {"kmsg.qvz", ""},
        {"kmsg.asm", ""},
    };
    for (const Case& c : cases) {
        // A device node and the kernel's messages only where this user may make or read them.
        const std::string file = std::string(c.args).substr(std::string(c.args).rfind(' ') + 1);
        // is_symlink is checked too because exists follows links and is false for a dangling one;
        // only a path with neither is skipped.
        if ((file.starts_with("nodriver") || file.starts_with("kmsg")) &&
            !std::filesystem::is_symlink(dir / file) && !std::filesystem::exists(dir / file))
            continue;
        const RunResult r = RunTool(dir, c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out << r.err;
        // An empty says matches any error stream, so the kmsg cases check only the status and the
        // empty output.
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.args << ": nothing was run";
    }
}

}  // namespace
}  // namespace drimo
