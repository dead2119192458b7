/*
 * Tests Cfg_ReadSite, which reads a site mode and a site STAT.DAT path and then picks the first
 * writable STAT.DAT place among fixed candidates, and App_ProbeWritable, the real writability
 * probe. SiteFileTest swaps in a probe that answers from a table and records each path asked. This
 * lets the cases fix which places count as writable and check the order in which they are tried.
 */
#include "core/statefiles/site_file.h"

#include <gtest/gtest.h>

#include <map>

#include "core/statefiles/text_file.h"
#include "tests/core/statefiles/temp_dir.h"

namespace drimo {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// "DA" for an existing file or a creatable one in an existing folder, without changing its
// content. "NE" for a missing folder, a folder, an empty path or a write-protected file.
TEST(SiteProbe, LeavesAnExistingFileAlone) {
    TempDir dir;
    fs::path stat = dir / "STAT.DAT";
    TempDir::WriteBytes(stat, "recorded statistics");
    EXPECT_EQ(App_ProbeWritable(stat.string()), "DA");
    EXPECT_EQ(TempDir::ReadBytes(stat), "recorded statistics");
    int files = 0;
    // Only STAT.DAT may remain, so any probe file created was removed again.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1) << "the probe file is removed";

    EXPECT_EQ(App_ProbeWritable((dir / "new.dat").string()), "DA");
    EXPECT_FALSE(fs::exists(dir / "new.dat"));
    EXPECT_EQ(App_ProbeWritable((dir / "missing" / "STAT.DAT").string()), "NE");
    EXPECT_EQ(App_ProbeWritable(dir.path().string()), "NE") << "a folder";
    EXPECT_EQ(App_ProbeWritable(""), "NE");

    fs::permissions(stat, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(App_ProbeWritable(stat.string()), "NE") << "write-protected file";
}

class SiteFileTest : public ::testing::Test {
  protected:
    // Probes answer from a table; every probed path is remembered.
    WritableProbe Probe() {
        // Captures this, so the fixture must outlive each probe; a probe is made for each
        // Cfg_ReadSite call.
        return [this](const std::string& p) {
            probed.push_back(p);
            return writable.count(p) ? std::string("DA") : std::string("NE");
        };
    }
    void Write(const std::vector<std::string>& lines) {
        ASSERT_FALSE(WriteTextLinesAtomic(path, lines).has_value());
    }

    TempDir dir;
    fs::path path = dir / "q7const.cfg";
    // Local, then the d: and c: Temp places, in the order they are offered.
    StatFileCandidates cand{"L\\STAT.DAT", "d:\\Temp\\STAT.DAT", "c:\\Temp\\STAT.DAT"};
    std::map<std::string, bool> writable;
    std::vector<std::string> probed;
};

TEST_F(SiteFileTest, ChoosesStatFilePath) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;  // empty: no file
        bool labMode;
        std::vector<std::string> writable;
        std::string mode;
        std::string stat;
    };
    const std::string L = cand.local, D = cand.tempD, C = cand.tempC;
    // Lab mode makes "Net" the default mode and other runs "Local". A mode other than exact
    // "Local" or "Net" keeps that default. "Net" tries the site path, then d:, then c:, and never
    // chooses the local path. "Local" tries the site path last. An empty result means nothing was
    // writable.
    const Case cases[] = {
        {"local wins whatever the site path",
         {"!c", "Local", "S\\STAT.DAT"},
         true,
         {L, "S\\STAT.DAT"},
         "Local",
         L},
        {"local order: site path last",
         {"Local", "S\\STAT.DAT"},
         false,
         {"S\\STAT.DAT"},
         "Local",
         "S\\STAT.DAT"},
        {"net: site path first",
         {"Net", "S\\STAT.DAT"},
         false,
         {L, D, "S\\STAT.DAT"},
         "Net",
         "S\\STAT.DAT"},
        {"net with unwritable site path takes d:",
         {"Net", "S\\STAT.DAT"},
         false,
         {L, D, C},
         "Net",
         D},
        {"net: never the local path", {"Net", "S\\STAT.DAT"}, false, {L}, "Net", ""},
        {"lower-case net keeps the default",
         {"net", "S\\STAT.DAT"},
         true,
         {"S\\STAT.DAT"},
         "Net",
         "S\\STAT.DAT"},
        {"lower-case net keeps the default (local)",
         {"net", "S\\STAT.DAT"},
         false,
         {C},
         "Local",
         C},
        {"no file: local path", {}, true, {L, D}, "Net", L},
        {"no file: a Temp place", {}, false, {C}, "Local", C},
        {"no file, nothing writable", {}, false, {}, "Local", ""},
        {"ends before site path: mode kept", {"!c", "Local"}, true, {D}, "Local", D},
    };
    for (const Case& c : cases) {
        // Removed each time so that a case with no lines really has no file.
        fs::remove(path);
        if (!c.lines.empty()) Write(c.lines);
        writable.clear();
        for (const auto& w : c.writable) writable[w] = true;
        SiteState s = Cfg_ReadSite(path, c.labMode, cand, Probe());
        EXPECT_EQ(s.SiteMode, c.mode) << c.name;
        EXPECT_EQ(s.StatFilePath, c.stat) << c.name;
    }
}

// With the table empty, nothing is writable, so every candidate is probed and the full order is
// visible.
TEST_F(SiteFileTest, ProbesInOrder) {
    Write({"Net", "S\\STAT.DAT"});
    Cfg_ReadSite(path, true, cand, Probe());
    EXPECT_EQ(probed,
              (std::vector<std::string>{cand.local, cand.tempD, cand.tempC, "S\\STAT.DAT"}));
}

// A missing config file outside lab mode gives "Local", and the real probe finds the temp folder
// writable, so the local candidate wins.
TEST(SiteFile, RealProbeFindsTheLocalFolder) {
    TempDir dir;
    StatFileCandidates cand = DefaultStatFileCandidates(dir.path().string());
    EXPECT_EQ(cand.local, (dir / "STAT.DAT").string());
    SiteState s = Cfg_ReadSite(dir / "q7const.cfg", false, cand);
    EXPECT_EQ(s.StatFilePath, cand.local);
    // A path that already ends in a separator comes back unchanged, whichever separator it uses.
    EXPECT_EQ(EnsureFolderSeparator("C:\\Sim\\q7cfg\\"), "C:\\Sim\\q7cfg\\");
    EXPECT_EQ(EnsureFolderSeparator("/a/"), "/a/");
}

}  // namespace
}  // namespace drimo
