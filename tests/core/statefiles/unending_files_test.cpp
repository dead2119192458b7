// Every reader of a file that the user names, given a pipe, a device or /proc/kmsg in its place:
// each returns at once with its message and changes nothing. A reader that waits hangs here.
#include "tests/core/statefiles/unending_files.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/asm/mem_file.h"
#include "core/asm/source_file.h"
#include "core/statefiles/context_io.h"
#include "core/statefiles/file_messages.h"
#include "core/statefiles/lab_task_list.h"
#include "core/statefiles/module_file_io.h"
#include "core/statefiles/settings_file.h"
#include "core/statefiles/site_file.h"
#include "tests/core/statefiles/fake_context_host.h"
#include "tests/core/statefiles/temp_dir.h"

namespace drimo {
namespace {

using testing::TempDir;
using testing::UnendingFiles;
using Gives = UnendingFiles::Gives;

// What a reader did with a file: whether it took it, whether everything it may change is as it
// was, what the user is shown, and the progress stage of a file error (0: none).
struct Outcome {
    bool read = false;
    bool unchanged = false;
    std::string shown;
    int stage = 0;
};

Outcome FromReport(const StateFileReport& r, bool unchanged) {
    Outcome o{r.ok(), unchanged, r.errorText, r.fileError ? r.stage : 0};
    for (const std::string& n : r.notices) o.shown += n + "\n";
    return o;
}

bool SameStaging(const StagingSets& a, const StagingSets& b) {
    return a.Cpu == b.Cpu && a.Dma == b.Dma && a.Kp == b.Kp && a.Device == b.Device;
}

Outcome ReadModule(const std::function<StateFileReport(StagingSets&)>& open) {
    StagingSets staging;
    staging.Cpu.R[3] = 0x1234;
    staging.Kp[2].DR = 0x0042;
    staging.Dma[10].WCR = 0x0007;
    const StagingSets before = staging;
    const StateFileReport r = open(staging);
    return FromReport(r, SameStaging(staging, before));
}

MemoryImage Marked() {
    MemoryImage image;
    image.SetWord(0x0100, 0xBEEF);
    return image;
}

using Simulator = testing::ContextSimulator;

Outcome ReadContext(const std::string& path, std::string_view labMode) {
    Simulator sim;
    sim.host.statRecords = {"keep"};
    const Simulator before = sim;
    const StateFileReport r = OpenQVZ(path, sim.params, sim.host, labMode, "E");
    return FromReport(r, sim.host.SameState(before.host) &&
                             sim.params.StartValues == before.params.StartValues &&
                             sim.params.WorkingParameters == before.params.WorkingParameters);
}

struct Kind {
    const char* name;
    const char* extension;
    std::function<Outcome(const std::string&)> read;
    std::string empty;    // part of what an empty file is told
    std::string endless;  // part of what /dev/zero and /dev/urandom are told
    std::string refused;  // part of what a device that does not open is told
};

std::vector<Kind> Kinds() {
    const std::string pastEnd = "da_li_pada = 2 Err = 62";
    const std::string notText = " nije tekstualna datoteka !", noFile = " nije regularna !";
    return {
        {"OpenCPU", ".cpu",
         [](const std::string& p) {
             return ReadModule([&](StagingSets& s) { return OpenCPU(p, s); });
         },
         pastEnd, notText, noFile},
        {"OpenDMA", ".dma",
         [](const std::string& p) {
             return ReadModule([&](StagingSets& s) { return OpenDMA(p, s); });
         },
         pastEnd, notText, noFile},
        {"OpenPER", ".kp",
         [](const std::string& p) {
             return ReadModule([&](StagingSets& s) { return OpenPER(p, 2, s); });
         },
         pastEnd, notText, noFile},
        {"OpenMem", ".mem",
         [](const std::string& p) {
             MemoryImages memory;
             memory.MemoryBackup = Marked();
             const StateFileReport r = OpenMem(p, memory);
             return FromReport(r, memory.MemoryBackup == Marked() &&
                                      memory.MemoryRows == MemoryImages{}.MemoryRows);
         },
         pastEnd, notText, noFile},
        {"OpenQVZ", ".qvz", [](const std::string& p) { return ReadContext(p, "NE"); },
         "greška = 2  -  Err = 62", notText, noFile},
        {"OpenQVZ of a lab task", ".qvz", [](const std::string& p) { return ReadContext(p, "DA"); },
         "LAB task is not available ! File OPEN Error: 62 !",
         "LAB task is not available ! File is not a text file !",
         "LAB task is not available ! Path is not correct !"},
        {"the assembler's memory file", ".mem",
         [](const std::string& p) {
             MemoryImage image = Marked();
             const std::vector<AsmBox> boxes = Asm_ReadMemFile(p, image);
             Outcome o{boxes.empty(), image == Marked(), "", 0};
             for (const AsmBox& b : boxes) o.shown += b.text + "\n";
             if (o.shown.find("da_li_pada = 1") != std::string::npos) o.stage = 1;
             return o;
         },
         pastEnd, notText, noFile},
    };
}

TEST(UnendingFiles, EveryReaderAnswersAtOnceAndChangesNothing) {
    for (const Kind& kind : Kinds()) {
        TempDir dir;
        const UnendingFiles files(dir.path(), kind.extension);
        ASSERT_GE(files.sources().size(), 4u);
        for (const UnendingFiles::Source& source : files.sources()) {
            const std::string where = std::string(kind.name) + ", " + source.name;
            const Outcome o = kind.read(source.path.string());
            EXPECT_FALSE(o.read) << where;
            EXPECT_TRUE(o.unchanged) << where;
            EXPECT_FALSE(o.shown.empty()) << where;
            // A file error after the file opened never ends the program: only stage 1 may.
            EXPECT_NE(o.stage, 1) << where << ": " << o.shown;
            const std::string* says = source.gives == Gives::Nothing   ? &kind.empty
                                      : source.gives == Gives::Endless ? &kind.endless
                                      : source.gives == Gives::Refused ? &kind.refused
                                                                       : nullptr;
            if (says) {
                EXPECT_NE(o.shown.find(*says), std::string::npos) << where << ": " << o.shown;
            }
        }
    }
}

// A processor file at its kind's limit is read; one byte more, in a file or in a pipe, and it
// is refused as too large, in the module files' box, after the file was opened.
TEST(UnendingFiles, AModuleFileJustUnderItsLimitIsReadAndJustOverIsRefused) {
    TempDir dir;
    const UnendingFiles files(dir.path(), ".cpu");
    ASSERT_GE(files.writer(), 0);
    const std::string file = (dir / "big.cpu").string(), pipe = (dir / "silent.cpu").string();
    std::string bytes = "#324/0\r\n";
    bytes.resize(kModuleFileMaxBytes, '\n');  // lines after the record are never read
    for (const std::string& path : {file, pipe}) {
        TempDir::WriteBytes(file, bytes);
        ASSERT_EQ(::write(files.writer(), bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
        StagingSets staging;
        EXPECT_TRUE(OpenCPU(path, staging).ok()) << path;

        TempDir::WriteBytes(file, bytes + "\n");
        ASSERT_EQ(::write(files.writer(), (bytes + "\n").data(), bytes.size() + 1),
                  static_cast<ssize_t>(bytes.size() + 1));
        staging.Cpu.PC = 0x0200;
        const StagingSets before = staging;
        const StateFileReport r = OpenCPU(path, staging);
        EXPECT_FALSE(r.ok()) << path;
        ASSERT_TRUE(r.fileError.has_value()) << path;
        EXPECT_EQ(r.fileError->kind, FileErrorKind::TooLarge) << path;
        EXPECT_EQ(r.stage, 2) << path;
        EXPECT_EQ(r.errorText, "Datoteka " + path + " je prevelika: više od " +
                                   std::to_string(kModuleFileMaxBytes) + " bajtova !");
        EXPECT_TRUE(SameStaging(staging, before)) << path;
        char rest[4096];
        while (::read(files.writer(), rest, sizeof rest) > 0) {
        }
    }
}

// The editor reads only a regular file that ends: anything else is not opened, and a long file
// gives its head without the half line end at its cut.
TEST(UnendingFiles, TheEditorReadsOnlyFilesThatEnd) {
    TempDir dir;
    const UnendingFiles files(dir.path(), ".asm");
    for (const UnendingFiles::Source& source : files.sources()) {
        const SourceFileRead r = Asm_ReadSourceFile(source.path.string());
        EXPECT_TRUE(
            r.outcome == SourceFileRead::Outcome::CannotOpen ||
            (source.gives == Gives::Unknown && r.outcome == SourceFileRead::Outcome::TooLarge))
            << source.name;
        EXPECT_TRUE(r.text.empty()) << source.name;
    }
    std::string text(kSourceLimit - 2, 'x');
    text += "\r\n\r\nNEXT LINE";
    TempDir::WriteBytes(dir / "long.asm", text);
    const SourceFileRead cut = Asm_ReadSourceFile((dir / "long.asm").string());
    EXPECT_EQ(cut.outcome, SourceFileRead::Outcome::Cut);
    EXPECT_EQ(cut.text, std::string(kSourceLimit - 2, 'x'));

    TempDir::WriteBytes(dir / "short.asm", "\x8A\r\n");
    const SourceFileRead whole = Asm_ReadSourceFile((dir / "short.asm").string());
    EXPECT_EQ(whole.outcome, SourceFileRead::Outcome::Read);
    EXPECT_EQ(whole.text, "Š\r\n");
    EXPECT_EQ(Asm_ReadSourceFile((dir / "none.asm").string()).outcome,
              SourceFileRead::Outcome::CannotOpen);
}

// The settings, site and lab task list files read at start-up fall back to their defaults. The
// kernel's messages, where some wait, are read as a file that holds no setting.
TEST(UnendingFiles, StartUpFilesFallBackToTheirDefaults) {
    TempDir dir;
    const UnendingFiles files(dir.path(), ".cfg");
    for (const UnendingFiles::Source& source : files.sources()) {
        Settings settings;
        settings.CurrentLanguage = "E";
        Cfg_ReadLanguage(source.path, settings);
        EXPECT_EQ(settings.CurrentLanguage, "S") << source.name;
        const bool switchesRead = Cfg_ReadSwitches(source.path, settings);
        EXPECT_EQ(
            settings.ClockBarSetting + settings.SignalGraphSetting + settings.StatusBarSetting,
            "DADADA")
            << source.name;
        if (source.gives == Gives::Unknown) continue;
        EXPECT_FALSE(switchesRead) << source.name;

        const StatFileCandidates candidates{"L/STAT.DAT", "D/STAT.DAT", "C/STAT.DAT"};
        const SiteState site =
            Cfg_ReadSite(source.path, true, candidates, [](const std::string&) { return "DA"; });
        EXPECT_EQ(site.SiteMode, "Net") << source.name;
        EXPECT_EQ(site.StatFilePath, "L/STAT.DAT") << source.name;

        LabTaskList list;
        const std::string folder = EnsureFolderSeparator(dir.path().string());
        EXPECT_EQ(Lab_ReadTaskList(source.path.string(), folder, "E", list),
                  std::vector<std::string>{"Default assembly of tasks are being set !"})
            << source.name;
        EXPECT_EQ(list.LabTaskCount, 13) << source.name;
    }
}

}  // namespace
}  // namespace drimo
