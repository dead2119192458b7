/*
 * Tests for SignalRecorder, which writes one record per tick of 10 time units into a statistics
 * file in a chosen folder, and for the code around it. Each record takes 38 bytes on disk: the two
 * bytes 36 and 0, then the 36-character text from Sig_FormatRecord. Records are read back by
 * number from 1, and the display's StatRecordCount counts them. Rig joins a Simulation to a
 * ScriptedHost, points the recorder at a folder and turns statistics on with "DA", and Clocks
 * resumes each clock command until it stops running. Other tests check context-file round trips,
 * failing writes, the record limit, list edits during a run, and that the fast loop records
 * exactly what the plain loop does.
 */
#include "core/signals/signal_recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "core/app/simulation.h"
#include "core/asm/assembler.h"
#include "core/signals/signal_list_editor.h"
#include "core/signals/signal_names.h"
#include "core/signals/timing_diagram.h"
#include "core/statefiles/context_io.h"
#include "tests/core/platform/scripted_host.h"
#include "tests/core/sim/io_programs.h"
#include "tests/core/statefiles/file_size_limit.h"
#include "tests/core/statefiles/temp_dir.h"

namespace drimo {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedHost;
using testing::TempDir;

std::string Bytes(const fs::path& p) {
    // A stream that fails to open gives an empty string.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts line steps so a test can see that a diagram was drawn without a real surface.
struct CountingCanvas : DiagramCanvas {
    int steps = 0;
    void setPen(int, int, int, int) override {}
    void moveTo(int, int) override {}
    void lineStep(int, int) override { ++steps; }
};

struct Rig {
    ScriptedHost host;
    Simulation s{host};
    explicit Rig(const fs::path& folder) {
        s.signalRecorder.file().setFolder(folder);
        s.Cfg_SetDefaults();
        s.StatisticsSetting = "DA";
        s.StatisticsMenuCheck = true;
        // The yield budget is set high here; the tests that need a run to yield lower it.
        s.slice.maxYields = 1 << 30;
        // Clearing the host's log means the message counts below see only calls made by the test.
        host.calls.clear();
    }
    void Clocks(int n) {
        for (int i = 0; i < n; ++i) {
            CommandResult r = s.Step_ClkPlusCmd();
            while (r == CommandResult::Running) r = s.Resume();
        }
    }
    std::string Record(int k) { return s.signalRecorder.Stat_ReadRecord(k).value_or("<none>"); }
};

TEST(SignalRecorder, FormatFollowsTheRecordLayout) {
    std::array<int, 18> levels{0, 0, 2, 1, 0, 0, 0, 0, 2};
    // The layout is a two-digit clock code, two bus characters, 18 level digits from index 4
    // (first list 4 to 12, second 13 to 21), then " step time" padded with spaces. Here that is
    // "1420", "002100002", nine zeros, " 3 30" and nine spaces, 36 characters in all.
    auto text = Sig_FormatRecord(14, false, true, levels, 3, 30);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "1420002100002000000000 3 30         ");
    EXPECT_EQ(text->size(), 36u);
    // This step and time would need 43 characters, and the call gives no text.
    EXPECT_FALSE(Sig_FormatRecord(31, true, true, levels, 1234567, 123456789012LL));
    std::array<uint8_t, 5> flags{0, 1, 1, 0, 1};  // CPU, MEM, KP1, KP2, DMA
    EXPECT_EQ(Sig_ClockCode(flags), 14);
    EXPECT_EQ(Sig_ClockCode({1, 1, 1, 1, 1}), 31);
}

TEST(SignalRecorder, FirstClkPlusWritesFourRecordsByteForByte) {
    TempDir dir;
    Rig r(dir.path());
    r.Clocks(1);
    EXPECT_EQ(r.s.sim.display.StatRecordCount, 4);
    const fs::path file = r.s.signalRecorder.file().path();
    ASSERT_EQ(file.parent_path(), dir.path());
    const std::string bytes = Bytes(file);
    // Record k starts at byte 38 * (k - 1) with the two bytes 36 and 0.
    ASSERT_EQ(bytes.size(), 4u * 38u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(bytes[static_cast<std::size_t>(38 * k)], 36);
        EXPECT_EQ(bytes[static_cast<std::size_t>(38 * k + 1)], 0);
    }
    // The fourth tick is the first that carries a clock code; the first three give "00".
    const char* codes[] = {"00", "00", "00", "14"};
    for (int k = 1; k <= 4; ++k) {
        const std::string rec = r.Record(k);
        EXPECT_EQ(rec.substr(0, 2), codes[k - 1]) << k;
        EXPECT_EQ(rec.substr(13, 9), "000000000") << k;  // empty second list
        // The step is 0, and the time 10 * (k - 1) fills the rest up to 36 characters.
        EXPECT_EQ(rec.substr(22),
                  " 0 " + std::to_string(10 * (k - 1)) +
                      std::string(36 - 25 - std::to_string(10 * (k - 1)).size(), ' '))
            << k;
    }
    // Three more records go after the first four.
    r.Clocks(1);  // goes on at record 5, nothing emptied
    EXPECT_EQ(r.s.sim.display.StatRecordCount, 7);
    EXPECT_EQ(r.Record(1).substr(0, 2), "00");
}

TEST(SignalRecorder, TimeZeroEmptiesOurOwnFileAndExitDeletesIt) {
    TempDir dir;
    fs::path file;
    {
        Rig r(dir.path());
        r.Clocks(3);
        file = r.s.signalRecorder.file().path();
        EXPECT_GT(fs::file_size(file), 38u);
        // The host answers yes to the Clear command's question; Clear sets the count to -1 until
        // the next clock.
        r.host.answers = {true};
        r.s.Step_ClearCmd();
        while (r.s.Running()) r.s.Resume();
        EXPECT_EQ(r.s.sim.display.StatRecordCount, -1);
        r.Clocks(1);
        // The next clock starts over in the same file, which is cut back to the four new records.
        EXPECT_EQ(fs::file_size(file), 4u * 38u);
        EXPECT_EQ(r.s.signalRecorder.file().path(), file);
    }
    // Destroying the Simulation removes the file it recorded into.
    EXPECT_FALSE(fs::exists(file));
}

TEST(SignalRecorder, NeverTouchesAFileOrLinkStandingAtTheOldName) {
    TempDir dir;
    const fs::path victim = dir / "victim.txt";
    std::ofstream(victim) << "keep me";
    // A link under the name STAT.DAT points at a file that must stay as it is.
    fs::create_symlink(victim, dir / "STAT.DAT");
    {
        Rig r(dir.path());
        r.Clocks(2);
        EXPECT_NE(r.s.signalRecorder.file().path().filename(), "STAT.DAT");
        EXPECT_FALSE(fs::is_symlink(r.s.signalRecorder.file().path()));
    }
    EXPECT_EQ(Bytes(victim), "keep me");
    EXPECT_TRUE(fs::is_symlink(dir / "STAT.DAT"));
}

TEST(SignalRecorder, AFailureSwitchesRecordingOffAndIsToldOnce) {
    TempDir dir;
    // A folder that does not exist makes the file fail to open. Recording goes off ("NE"), the
    // count stays 0, and the host is told once, in one of the two languages.
    Rig r(dir / "missing-folder");
    r.Clocks(3);
    EXPECT_EQ(r.s.StatisticsSetting, "NE");
    EXPECT_EQ(r.s.sim.display.StatRecordCount, 0);
    int told = 0;
    for (const std::string& c : r.host.calls)
        if (c.find("statistics file could not") != std::string::npos ||
            c.find("datoteka nije mogla") != std::string::npos)
            ++told;
    EXPECT_EQ(told, 1);
}

TEST(SignalRecorder, ContextFileWithRecordsRoundTripsByteForByte) {
    TempDir dir;
    const fs::path first = dir / "run.qvz";
    {
        Rig r(dir / ".");
        r.Clocks(30);
        // Thirty clocks give more than 80 records, enough for a diagram.
        ASSERT_GT(r.s.sim.display.StatRecordCount, 80);
        ASSERT_EQ(SaveQVZ(first.string(), r.s.params, r.s).result, 1);
    }
    const fs::path second = dir / "again.qvz";
    TempDir other;
    Rig back(other.path());
    // The loading side starts with recording off, so the "DA" and mark checked below come from the
    // file.
    back.s.StatisticsSetting = "NE";
    back.s.StatisticsMenuCheck = false;
    ASSERT_EQ(OpenQVZ(first.string(), back.s.params, back.s, "NE", "S").result, 1);
    EXPECT_EQ(back.s.StatisticsSetting, "DA");
    EXPECT_TRUE(back.s.StatisticsMenuCheck);
    // The next record goes right after the loaded ones.
    EXPECT_EQ(back.s.signalRecorder.Stat_Position(), back.s.sim.display.StatRecordCount + 1);
    // Its diagram is drawn from the records it brought.
    DiagramInputs in;
    in.zoom = 6;
    in.clockCode = "3-md1";
    in.recordCount = back.s.sim.display.StatRecordCount;
    // Takes the position of the last screen at zoom 6, so drawing runs up to the last record.
    in.position = Sig_LastPosition(in.recordCount, 6);
    in.firstCount = back.s.sim.display.Signals.FirstScreenCount;
    in.readRecord = [&](int32_t n) { return back.s.signalRecorder.Stat_ReadRecord(n); };
    CountingCanvas p1, p2;
    DiagramLabels labels;
    DiagramDrawer drawer;
    EXPECT_TRUE(drawer.Sig_DrawScreen(in, p1, p2, labels));
    EXPECT_TRUE(drawer.lastRecordReached());
    EXPECT_GT(p1.steps, 500);
    EXPECT_TRUE(labels.at("Shape2(0)").visible);
    ASSERT_EQ(SaveQVZ(second.string(), back.s.params, back.s).result, 1);
    // Saving again must reproduce the first file byte for byte, records included.
    EXPECT_EQ(Bytes(first), Bytes(second));
    // Recording goes on after the loaded records.
    const int32_t n = back.s.sim.display.StatRecordCount;
    back.Clocks(1);
    // New clocks append after the loaded records instead of starting over.
    EXPECT_GT(back.s.sim.display.StatRecordCount, n);
}

TEST(SignalRecorder, AnyStatisticsFlagTextIsReadAndOnlyDaMeansOn) {
    TempDir dir;
    const fs::path file = dir / "a.qvz";
    Rig r(dir.path());
    r.Clocks(2);
    r.s.StatisticsSetting = "NE";  // no record lines follow the flag
    ASSERT_EQ(SaveQVZ(file.string(), r.s.params, r.s).result, 1);
    std::string text = Bytes(file);
    std::size_t at = 0;
    int replaced = 0;
    // Changes the flag in the two places where it stands before "True", with no record lines to
    // shift.
    while ((at = text.find("\r\nNE\r\nTrue\r\n", at)) != std::string::npos) {
        text.replace(at + 2, 2, "ja");
        ++replaced;
    }
    ASSERT_EQ(replaced, 2);
    std::ofstream(file, std::ios::binary) << text;
    Rig back(dir.path());
    ASSERT_EQ(OpenQVZ(file.string(), back.s.params, back.s, "NE", "S").result, 1);
    // The flag text is loaded as it stands, and since it is not "DA" no file is ever made.
    EXPECT_EQ(back.s.StatisticsSetting, "ja");
    back.Clocks(1);
    EXPECT_EQ(back.s.signalRecorder.file().path(), fs::path());  // nothing recorded
}

}  // namespace
}  // namespace drimo

namespace drimo {
namespace {

// The time field of a record's text.
int64_t TimeOf(const std::string& rec) {
    const std::size_t a = rec.find(' ', 23);  // after the step value
    return std::stoll(rec.substr(a + 1, rec.find(' ', a + 1) - a - 1));
}

TEST(SignalRecorder, ReadersSeeEveryTickUpToTheLastAtEachYieldOfALongRun) {
    TempDir dir;
    Rig r(dir.path());
    // A loop that runs long enough to fill several blocks of records.
    Assembler a;
    // The source lines end in CRLF.
    a.ASM_Prevodjenje("compile_load",
                      "        ORG = x.100\r\nLOOP:   LDIMM 1, R2\r\n        JMP LOOP\r\n"
                      "        END\r\n",
                      r.s.machine->memory, 0);
    Cfg_ClearSimulation(r.s.params, r.s);
    r.s.Sim_ClockLoop(ClockMode::Azuriranje);
    // With this yield budget the 1500-clock run hands back control several times before it ends.
    r.s.slice.maxYields = 400;
    r.s.ClkCountText = "1500";
    r.s.ClkCountChecked = 1;
    int yields = 0;
    auto check = [&] {
        const int32_t count = r.s.sim.display.StatRecordCount;
        // The run has recorded every tick before the time it stopped at.
        ASSERT_EQ(count, r.s.sim.sys_time / 10);
        ASSERT_EQ(r.s.signalRecorder.Stat_Position(), count + 1);
        // Written out: the file itself holds every record so far.
        ASSERT_EQ(fs::file_size(r.s.signalRecorder.file().path()), 38u * count);
        // The last record is the tick just before the stop time.
        EXPECT_EQ(TimeOf(r.Record(count)), r.s.sim.sys_time - 10);
        DiagramInputs in;
        in.zoom = 6;
        in.clockCode = "3-md1";
        in.recordCount = count;
        in.position = Sig_LastPosition(count, 6);
        in.firstCount = r.s.sim.display.Signals.FirstScreenCount;
        in.readRecord = [&](int32_t n) { return r.s.signalRecorder.Stat_ReadRecord(n); };
        CountingCanvas p1, p2;
        DiagramLabels labels;
        DiagramDrawer drawer;
        EXPECT_TRUE(drawer.Sig_DrawScreen(in, p1, p2, labels));
        EXPECT_TRUE(drawer.lastRecordReached());
    };
    CommandResult res = r.s.Step_ClkPlusCmd();
    while (res == CommandResult::Running) {
        ++yields;
        check();
        res = r.s.Resume();
    }
    check();
    EXPECT_GT(yields, 3);
    // More than two buffer blocks prove the writes at each yield crossed block boundaries.
    ASSERT_GT(r.s.sim.display.StatRecordCount, 2 * kStatBufferRecords);
    const std::string bytes = Bytes(r.s.signalRecorder.file().path());
    for (int32_t k = 1; k <= r.s.sim.display.StatRecordCount; ++k) {
        const std::size_t at = static_cast<std::size_t>(k - 1) * 38;
        ASSERT_EQ(bytes[at], 36) << k;
        ASSERT_EQ(bytes[at + 1], 0) << k;
        // Every record in the file has its prefix and the time of tick k - 1.
        ASSERT_EQ(TimeOf(bytes.substr(at + 2, 36)), 10 * (k - 1)) << k;
    }
}

TEST(SignalRecorder, AWriteFailingAtAnyBlockSwitchesRecordingOffAndIsToldOnce) {
    // Limits below one block (noticed when the run ends) and past it (noticed in the run).
    for (const int32_t limitRecords : {300, kStatBufferRecords + 200}) {
        TempDir dir;
        Rig r(dir.path());
        r.s.ClkCountText = std::to_string(limitRecords);  // about two records a clock
        r.s.ClkCountChecked = 1;
        {
            // The file may hold limitRecords records plus 10 bytes, less than another record. 300
            // runs out inside the first buffer block, and the other limit runs out past it.
            testing::FileSizeLimit full(static_cast<rlim_t>(limitRecords) * 38 + 10);
            ASSERT_TRUE(full.active());
            r.Clocks(1);
        }
        EXPECT_EQ(r.s.StatisticsSetting, "NE") << limitRecords;
        // The count stops at the last record that fit, and reading one more gives nothing.
        EXPECT_EQ(r.s.sim.display.StatRecordCount, limitRecords);
        EXPECT_EQ(r.s.signalRecorder.Stat_Position(), limitRecords + 1);
        EXPECT_EQ(TimeOf(r.Record(limitRecords)), 10 * (limitRecords - 1));
        EXPECT_EQ(r.Record(limitRecords + 1), "<none>");
        int told = 0;
        for (const std::string& c : r.host.calls)
            if (c.find("statistics file could not") != std::string::npos ||
                c.find("datoteka nije mogla") != std::string::npos)
                ++told;
        EXPECT_EQ(told, 1);
        const auto size = fs::file_size(r.s.signalRecorder.file().path());
        r.s.ClkCountText = "5";
        r.Clocks(1);  // nothing more is recorded
        // Later clocks leave the file and the count as they were.
        EXPECT_EQ(fs::file_size(r.s.signalRecorder.file().path()), size);
        EXPECT_EQ(r.s.sim.display.StatRecordCount, limitRecords);
    }
}

TEST(SignalRecorder, TheFileStopsAtItsLimitKeepsItsRecordsAndIsToldOnce) {
    // A limit inside the first block and one past it: the run goes on without recording.
    for (const int32_t limit : {40, kStatBufferRecords + 60}) {
        TempDir dir;
        Rig r(dir.path());
        // The recorder's own limit stops recording without an error: the setting stays "DA", but
        // the mark goes off and the loop no longer observes each pass.
        r.s.signalRecorder.setRecordLimit(limit);
        r.s.ClkCountText = std::to_string(limit);  // about two records a clock
        r.s.ClkCountChecked = 1;
        r.Clocks(1);
        // The run goes on past the limit, so the records stop before the run does.
        ASSERT_GT(r.s.sim.sys_time / 10, limit) << limit;
        EXPECT_EQ(r.s.sim.display.StatRecordCount, limit) << limit;
        EXPECT_EQ(TimeOf(r.Record(limit)), 10 * (limit - 1)) << limit;
        EXPECT_EQ(TimeOf(r.Record(1)), 0) << limit;
        EXPECT_EQ(r.Record(limit + 1), "<none>") << limit;
        EXPECT_EQ(fs::file_size(r.s.signalRecorder.file().path()),
                  static_cast<std::uintmax_t>(limit) * 38)
            << limit;
        // Recording is off, the records stay on show.
        EXPECT_FALSE(r.s.StatisticsMenuChecked()) << limit;
        EXPECT_EQ(r.s.StatisticsSetting, "DA") << limit;
        EXPECT_FALSE(r.s.sim.PassesObserved()) << limit;
        // The message names the size the file stopped at.
        const std::string size = Sig_StatSizeText(int64_t{limit} * 38);
        auto told = [&] {
            int n = 0;
            for (const std::string& c : r.host.calls)
                if (c.find("limit of " + size + ":") != std::string::npos ||
                    c.find("granicu od " + size + ":") != std::string::npos)
                    ++n;
            return n;
        };
        EXPECT_EQ(told(), 1) << limit;
        r.Clocks(1);  // nothing more is recorded, nothing more is said
        EXPECT_EQ(fs::file_size(r.s.signalRecorder.file().path()),
                  static_cast<std::uintmax_t>(limit) * 38)
            << limit;
        EXPECT_EQ(r.s.sim.display.StatRecordCount, limit) << limit;
        EXPECT_EQ(told(), 1) << limit;
        // Clear puts the mark back and a new recording starts from time 0.
        r.host.answers.push_back(true);
        ASSERT_EQ(r.s.Step_ClearCmd(), CommandResult::Done);
        EXPECT_TRUE(r.s.StatisticsMenuChecked()) << limit;
        r.s.ClkCountText = "3";
        r.Clocks(1);
        EXPECT_GT(r.s.sim.display.StatRecordCount, 1) << limit;
        EXPECT_LE(r.s.sim.display.StatRecordCount, limit) << limit;
        EXPECT_EQ(TimeOf(r.Record(1)), 0) << limit;
    }
    // The largest file is 100 MiB of whole records: 104857600 / 38 gives 2759410.
    EXPECT_EQ(kStatMaxRecords, 100 * 1024 * 1024 / 38);
}

TEST(SignalRecorder, TheLimitMessageNamesTheLimitTheFileStopsAt) {
    struct Case {
        int64_t bytes;
        const char* text;
    };
    // Sizes round to the nearest whole unit: 104857580 bytes is just under 100 MiB and shows as
    // "100 MB", and one byte under 1.5 MiB still shows "1 MB". 41192 bytes give "40 KB" and 114
    // bytes stay in B.
    for (const Case c : {Case{int64_t{kStatMaxRecords} * 38, "100 MB"}, Case{40 * 38, "1 KB"},
                         Case{1084 * 38, "40 KB"}, Case{3 * 38, "114 B"},
                         Case{int64_t{1024} * 1024 * 3 / 2 - 1, "1 MB"}})
        EXPECT_EQ(Sig_StatSizeText(c.bytes), c.text) << c.bytes;
    for (const char* language : {"S", "S_CE", "E"}) {
        // Each language's message names the largest size followed by a colon.
        const std::string m = Sig_RecordingLimitMessage(language, kStatMaxRecords);
        EXPECT_NE(m.find(" 100 MB:"), std::string::npos) << language << ": " << m;
    }
}

// Stands between the loop and the recorder: writes what each tick's record must be when the
// names are looked up on that very tick, and counts the ticks handed on while nothing records.
struct ReferenceRecorder : TickRecorder {
    SignalRecorder& real;
    const DisplayState& display;
    const ParameterSet& working;
    std::vector<std::string> records;  // by record number - 1
    // Counts ticks the loop passes on while the real recorder is off; the failure tests expect
    // none.
    int idleTicks = 0;
    ReferenceRecorder(SignalRecorder& r, const DisplayState& d, const ParameterSet& w)
        : real(r), display(d), working(w) {}
    void LoopStarting() override { real.LoopStarting(); }
    bool Recording() const override { return real.Recording(); }
    void Sig_RecordTick(const Simulator& sim, const Machine& m) override {
        // Whether recording is on is read before the tick is handed on, so a tick that switches
        // recording off still gets a reference record.
        if (!real.Recording()) ++idleTicks;
        const bool on = real.Recording();
        real.Sig_RecordTick(sim, m);
        if (!on) return;
        const SignalLists& l = display.Signals;
        std::array<int, 18> levels{};
        for (std::size_t i = 0; i < 9; ++i) {
            levels[i] = Sig_ValueByName(l.FirstScreenList[i], kSignalModuleCpu, m, sim);
            levels[9 + i] =
                Sig_ValueByName(l.SecondScreenList[i], display.SecondScreenModule, m, sim);
        }
        // The step column is the T counter for control unit kind 0 and mPC for any other kind.
        const int64_t step = working.ControlUnitKind == 0 ? static_cast<int64_t>(m.cuo.T)
                                                          : static_cast<int64_t>(m.mcu.mPC);
        const auto text = Sig_FormatRecord(Sig_ClockCode(sim.TickFlags), m.bus.driven.ABUS == 1,
                                           m.bus.driven.DBUS == 1, levels, step, sim.sys_time);
        ASSERT_TRUE(text);
        // Tick k sits at index sys_time / 10, which is record k + 1, so a later rewrite of the
        // same tick replaces its text.
        const auto k = static_cast<std::size_t>(sim.sys_time / 10);
        if (records.size() <= k) records.resize(k + 1);
        records[k] = *text;
    }
};

TEST(SignalRecorder, RecordsStayByteForByteWhenTheListsChangeBetweenLoopsAndYields) {
    TempDir dir;
    Rig r(dir.path());
    ReferenceRecorder ref(r.s.signalRecorder, r.s.sim.display, r.s.params.WorkingParameters);
    r.s.sim.recorder = &ref;
    DisplayState& d = r.s.sim.display;
    SignalLists& l = d.Signals;
    // The edits a user makes in the list dialog, after Clear and by a context file: other
    // names, a marked or unknown name, an empty place, another module for the second list.
    int edit = 0;
    auto change = [&] {
        ++edit;
        for (std::size_t i = 0; i < 9; ++i) {
            // For edit 1 the first list takes table places 7, 10, ..., 31; for later edits the
            // places shift by 7 each time.
            const std::size_t at = (static_cast<std::size_t>(edit) * 7 + i * 3) % 104;
            l.FirstScreenList[i] = std::string(kCpuSignalNameTable[at]);
        }
        // One place gets a name that is not in any table and another a changed name; the reference
        // must give both the same levels as the real recorder.
        l.FirstScreenList[static_cast<std::size_t>(edit) % 9] = "nosuch";
        l.FirstScreenList[static_cast<std::size_t>(edit + 4) % 9] += "*";
        // Odd edits read the second list from the memory module and even ones from the processor.
        const bool mem = edit % 2 == 1;
        d.SecondScreenModule = mem ? kSignalModuleMem : kSignalModuleCpu;
        for (std::size_t i = 0; i < 9; ++i)
            l.SecondScreenList[i] =
                mem ? std::string(kMemSignalNameTable[(i + static_cast<std::size_t>(edit)) % 15])
                    : std::string(
                          kCpuSignalNameTable[(i * 11 + static_cast<std::size_t>(edit)) % 104]);
        // The last place is emptied and the count set to 8, so an empty name is recorded too.
        l.SecondScreenList[8].clear();
        l.SecondScreenCount = 8;
        SignalListsChanged(d);  // as every writer of the lists does
    };
    r.Clocks(3);
    for (int round = 0; round < 6; ++round) {
        change();
        r.Clocks(2);
    }
    {  // the list dialog, emptied and accepted
        SignalDialogState state;
        SignalListEditor editor(d, r.s.params.StartValues.Display, state, "S", 1, 1, 0);
        editor.Open();
        editor.ClearAll();
        editor.Store();
        r.Clocks(2);
        // An emptied first list gives zeros in all nine of its level digits.
        EXPECT_EQ(r.Record(d.StatRecordCount).substr(4, 9), "000000000");
    }
    // A longer run that lets window events through every few passes; the dialog may edit then.
    r.s.slice.maxYields = 50;
    r.s.ClkCountText = "400";
    r.s.ClkCountChecked = 1;
    int yields = 0;
    CommandResult res = r.s.Step_ClkPlusCmd();
    while (res == CommandResult::Running) {
        // Every third yield edits the lists in the middle of the run.
        if (++yields % 3 == 0) change();
        res = r.s.Resume();
    }
    ASSERT_GT(yields, 6);
    ASSERT_EQ(r.s.StatisticsSetting, "DA");
    const int32_t count = d.StatRecordCount;
    // Each record the recorder wrote has exactly one reference text.
    ASSERT_EQ(static_cast<std::size_t>(count), ref.records.size());
    std::set<std::string> levelColumns;
    for (int32_t k = 1; k <= count; ++k) {
        const std::string rec = r.Record(k);
        ASSERT_EQ(rec, ref.records[static_cast<std::size_t>(k - 1)]) << k;
        levelColumns.insert(rec.substr(4, 18));
    }
    EXPECT_GT(levelColumns.size(), 10u);  // the edits show in the records
}

TEST(SignalRecorder, AfterAFailureTheMarkIsOffAndTheLoopNoLongerObservesEveryPass) {
    // Failing at the run's end and in the middle of the run.
    for (const int32_t limitRecords : {300, kStatBufferRecords + 200}) {
        TempDir dir;
        Rig r(dir.path());
        ReferenceRecorder ref(r.s.signalRecorder, r.s.sim.display, r.s.params.WorkingParameters);
        r.s.sim.recorder = &ref;
        // Two blocks of clocks make sure both limits are reached within the first clock command.
        r.s.ClkCountText = std::to_string(2 * kStatBufferRecords);
        r.s.ClkCountChecked = 1;
        {
            testing::FileSizeLimit full(static_cast<rlim_t>(limitRecords) * 38 + 10);
            ASSERT_TRUE(full.active());
            r.Clocks(1);
        }
        ASSERT_EQ(r.s.StatisticsSetting, "NE") << limitRecords;
        EXPECT_FALSE(r.s.StatisticsMenuChecked()) << limitRecords;
        // A failure inside the run stops the observing at once; one at the end has nothing
        // left to stop.
        EXPECT_EQ(ref.idleTicks, 0) << limitRecords;
        r.Clocks(1);
        // After one more clock the loop still neither checks statistics nor observes each pass,
        // and the count stays at the limit.
        EXPECT_EQ(r.s.sim.StatisticsChecked, 0) << limitRecords;
        EXPECT_FALSE(r.s.sim.PassesObserved()) << limitRecords;
        EXPECT_EQ(ref.idleTicks, 0) << limitRecords;
        EXPECT_EQ(r.s.sim.display.StatRecordCount, limitRecords);
    }
}

TEST(SignalRecorder, EveryWriterOfTheRecordedListsMarksThemChanged) {
    TempDir dir;
    Rig r(dir.path());
    r.Clocks(2);
    // The saved file gives the context-file writer below something to load.
    ASSERT_EQ(SaveQVZ((dir / "c.qvz").string(), r.s.params, r.s).result, 1);
    DisplayState& d = r.s.sim.display;
    const std::vector<std::pair<const char*, std::function<void()>>> writers = {
        {"name tables", [&] { r.s.Sig_InitNameTables(); }},
        {"clear", [&] { Cfg_ClearSimulation(r.s.params, r.s); }},
        {"list dialog",
         [&] {
             SignalDialogState state;
             SignalListEditor e(d, r.s.params.StartValues.Display, state, "S", 1, 1, 0);
             e.Open();
             e.Store();
         }},
        {"context file",
         [&] {
             ASSERT_EQ(OpenQVZ((dir / "c.qvz").string(), r.s.params, r.s, "NE", "S").result, 1);
         }},
    };
    for (const auto& [name, write] : writers) {
        // Each writer must move the lists' revision, so the recorder can tell the names have
        // changed.
        const uint64_t before = d.ListsRevision.value;
        write();
        EXPECT_NE(d.ListsRevision.value, before) << name;
    }
    // A copy keeps the mark, a new display never shares it.
    const DisplayState copy = d;
    EXPECT_EQ(copy.ListsRevision.value, d.ListsRevision.value);
    // A copy keeps the revision, but a newly built display must not match this one's.
    EXPECT_NE(DisplayState{}.ListsRevision.value, d.ListsRevision.value);
}

// The loop that leaves out what changes nothing records every tick as the plain loop does, idle
// and working I/O units alike.
TEST(SignalRecorder, TheFastLoopRecordsEveryTickAsThePlainLoop) {
    // The loop runs about forty times from -40 up to zero and then halts.
    const std::string loop = testing::Lines(
        {"        ORG = x.100", "        LDIMM 1, R2", "        LDRID [R4]x.0150, R1",
         "LOOP:   ADD R1, R2, R1", "        BNEQ LOOP", "        HALT", "        DC -40, x.150",
         "        END"});
    struct Case {
        std::string source;
        // A nonzero value switches the fault unit on at that time and runs 60 clocks instead of
        // running to HALT.
        int64_t faultAt = 0;  // the fault unit's line rises here, in a pass without an edge
    };
    const Case cases[] = {{loop},
                          {testing::DmaBlock("x.B4")},
                          {testing::DmaBlock("x.25")},
                          {testing::KpInterrupt("x.F102", "x.F100")},
                          {loop, 1250}};
    // Both control unit kinds, with the default unit counts and with four units in each group, are
    // run over every program.
    for (const int kind : {0, 2}) {
        for (const bool fullIo : {false, true}) {
            for (const Case& c : cases) {
                std::vector<std::string> records[2];
                int64_t time[2] = {0, 0};
                // Run 0 uses the fast loop and run 1 the plain reference loop, each in its own
                // folder so their files stay apart.
                for (int plain = 0; plain < 2; ++plain) {
                    TempDir dir;
                    Rig r(dir.path());
                    StartValueStore& v = r.s.params.StartValues;
                    v.ControlUnitKind = kind;
                    if (fullIo) {
                        for (IoGroup g : {IoGroup::KP1, IoGroup::KP2, IoGroup::DMA})
                            v.UnitCount[g] = 4;
                    }
                    Cfg_ClearSimulation(r.s.params, r.s);
                    // The lines a pass without an edge can still move, a pass after a unit asks.
                    SignalLists& l = r.s.sim.display.Signals;
                    // The lists are set after Cfg_ClearSimulation so the clear cannot replace
                    // them, then marked changed.
                    l.FirstScreenList = {"RDBUS", "FCBUS", "hldr",  "hlda", "intr1",
                                         "intr3", "inta1", "inta3", "inm"};
                    l.SecondScreenList = {"read",  "write", "wfc",    "run",   "enrwi",
                                          "ldMDR", "MDRin", "intack", "OEread"};
                    l.FirstScreenCount = l.SecondScreenCount = 9;
                    r.s.sim.display.SecondScreenModule = kSignalModuleCpu;
                    SignalListsChanged(r.s.sim.display);
                    Assembler a;
                    a.ASM_Prevodjenje("compile_load", c.source, r.s.machine->memory);
                    ASSERT_EQ(a.FatalCount, 0);
                    r.s.Sim_ClockLoop(ClockMode::Azuriranje);
                    r.s.sim.referenceLoop = plain == 1;
                    if (c.faultAt != 0) {
                        r.s.params.WorkingParameters.FaultUnitOn = 1;
                        r.s.params.WorkingParameters.time_ON = c.faultAt;
                        r.Clocks(60);
                    } else {
                        CommandResult res = r.s.Step_PrgPlusCmd();
                        while (res == CommandResult::Running) res = r.s.Resume();
                        ASSERT_EQ(r.s.machine->cpu.HaltFlag, 1);
                    }
                    time[plain] = r.s.sim.sys_time;
                    for (int32_t k = 1; k <= r.s.sim.display.StatRecordCount; ++k)
                        records[plain].push_back(r.Record(k));
                }
                SCOPED_TRACE("kind " + std::to_string(kind) + (fullIo ? ", 4/4/4, " : ", ") +
                             c.source.substr(0, 60) + (c.faultAt != 0 ? ", fault unit" : ""));
                // Both loops must stop at the same time and write the same number of records with
                // the same text.
                EXPECT_EQ(time[0], time[1]);
                ASSERT_GT(records[1].size(), 100U);
                ASSERT_EQ(records[0].size(), records[1].size());
                for (std::size_t k = 0; k < records[1].size(); ++k)
                    ASSERT_EQ(records[0][k], records[1][k]) << "record " << k + 1;
            }
        }
    }
}

}  // namespace
}  // namespace drimo
