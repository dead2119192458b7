/*
 * Tests the settings file. Cfg_WriteDefault lays out a quoted default file, and Cfg_ReadLanguage
 * then Cfg_ReadSwitches fill a Settings from it. Cfg_SaveOnExit rewrites the file only when the
 * current values differ from those at start. Every test works on one file in a fresh TempDir,
 * written with WriteTextLinesAtomic and read back with ReadTextLines, so what is compared is the
 * decoded lines. Table cases carry a name that is streamed into each failure.
 */
#include "core/statefiles/settings_file.h"

#include <gtest/gtest.h>

#include "core/statefiles/text_file.h"
#include "tests/core/statefiles/temp_dir.h"

namespace drimo {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Wraps a string in double quotes, the form in which the settings writer stores every line:
// Q("DA") gives "\"DA\"".
std::string Q(const std::string& s) {
    return "\"" + s + "\"";
}

// A comment rule of 62 characters; quoted it is 64, and with CR LF it is 66 bytes.
const std::string kRule = "!" + std::string(61, '-');

// The lines of a default file with the given language and switches, each one quoted; the parameter
// defaults are the values a fresh Settings reads back from an empty file.
std::vector<std::string> QuotedDefault(const std::string& lang = "S", const std::string& a = "DA",
                                       const std::string& b = "DA", const std::string& c = "DA") {
    std::vector<std::string> out;
    for (const auto& l : Cfg_DefaultLines(lang, a, b, c)) out.push_back(Q(l));
    return out;
}

class SettingsFileTest : public ::testing::Test {
  protected:
    // The write error is only an EXPECT, so a failed write is reported and the case still runs.
    fs::path Write(const std::vector<std::string>& lines) {
        EXPECT_FALSE(WriteTextLinesAtomic(path, lines).has_value());
        return path;
    }
    std::vector<std::string> Lines() { return ReadTextLines(path, kConfigFileMaxBytes).lines; }

    // dir is declared before path, so it is built first and path can be formed from it.
    TempDir dir;
    fs::path path = dir / "q7.cfg";
};

// Ten lines: a rule, four comment lines, a rule, then the language and the three switches in that
// order.
TEST_F(SettingsFileTest, DefaultFileHasItsTenQuotedLines) {
    ASSERT_TRUE(Cfg_WriteDefault(path));
    const std::vector<std::string> expected = {
        Q(kRule),
        Q("! 1.: Jezik?: -E-, -S-, -S_CE- (mora biti prvi parametar)"),
        Q("! 2.: Ukljucen -Clock Bar-?: -DA-, -NE-"),
        Q("! 3.: Ukljucen -Clock Signal grafik-?: -DA-, -NE-"),
        Q("! 4.: Ukljucen -Status bar-?: -DA-, -NE-"),
        Q(kRule),
        Q("S"),
        Q("DA"),
        Q("DA"),
        Q("DA")};
    EXPECT_EQ(Lines(), expected);
    // The raw bytes show the quoting and the CR LF line end: 64 quoted characters plus 2 give the
    // 66 compared.
    EXPECT_EQ(TempDir::ReadBytes(path).substr(0, 66), Q(kRule) + "\r\n");
}

TEST_F(SettingsFileTest, ReadsLanguageAndSwitches) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string language;
        bool applied;
        std::string clockBar, graph, statusBar;
    };
    // The cases show the reading rules. The first line that is not a comment is the language. Only
    // an exact known code is taken, so "e" falls back to "S". The next three lines are the
    // switches in order, whatever they hold, and each keeps its default unless the text is exactly
    // "DA" or "NE". In "bad switch text left alone", "ne" and "x" are skipped, which leaves clock
    // bar and status bar at "DA". A single line of commas splits into values.
    const Case cases[] = {
        {"default file", QuotedDefault(), "S", true, "DA", "DA", "DA"},
        {"changed values", QuotedDefault("S_CE", "NE", "DA", "NE"), "S_CE", true, "NE", "DA", "NE"},
        {"english unquoted", {"!x", "E", "NE", "NE", "NE"}, "E", true, "NE", "NE", "NE"},
        {"lower-case language", {"!x", "e", "NE", "NE", "NE"}, "S", true, "NE", "NE", "NE"},
        {"s_ce lower case", {"s_ce", "DA", "DA", "DA"}, "S", true, "DA", "DA", "DA"},
        {"bad switch text left alone", {"S", "ne", "NE", "x"}, "S", true, "DA", "NE", "DA"},
        // A comment after the language is read as the clock bar value; values shift.
        {"comment between", {"E", "!c", "NE", "NE", "DA"}, "E", true, "DA", "NE", "NE"},
        {"only comments and language", {"!a", "E"}, "E", false, "DA", "DA", "DA"},
        {"language deleted", {"!a", "NE", "NE", "NE"}, "S", false, "NE", "NE", "DA"},
        {"empty file", {}, "S", false, "DA", "DA", "DA"},
        {"only comments", {"!a", "!b"}, "S", false, "DA", "DA", "DA"},
        {"one line of commas", {"E,NE,DA,NE"}, "E", true, "NE", "DA", "NE"},
        {"garbage", {"\x01\x02\"", "\xFF\xFE", "#"}, "S", false, "DA", "DA", "DA"},
    };
    for (const Case& c : cases) {
        Write(c.lines);
        Settings s;
        // Preset to "NE" so the check can tell whether a successful switch read set it to "DA".
        s.StatisticsFlag = "NE";
        // The language must be read first; both the current and the start language get the result.
        Cfg_ReadLanguage(path, s);
        EXPECT_EQ(s.CurrentLanguage, c.language) << c.name;
        EXPECT_EQ(s.StartLanguage, c.language) << c.name;
        EXPECT_EQ(Cfg_ReadSwitches(path, s), c.applied) << c.name;
        EXPECT_EQ(s.ClockBarSetting, c.clockBar) << c.name;
        EXPECT_EQ(s.SignalGraphSetting, c.graph) << c.name;
        EXPECT_EQ(s.StatusBarSetting, c.statusBar) << c.name;
        // Only when all four values were found are the start copies set, together with the
        // statistics flag. In "language deleted" the switches are still changed, but the start
        // copies stay at their defaults.
        if (c.applied) {
            EXPECT_EQ(s.ClockBarAtStart, c.clockBar) << c.name;
            EXPECT_EQ(s.StatusBarAtStart, c.statusBar) << c.name;
            EXPECT_EQ(s.StatisticsFlag, "DA") << c.name;
        } else {
            EXPECT_EQ(s.ClockBarAtStart, "DA") << c.name;
            EXPECT_EQ(s.StatisticsFlag, "NE") << c.name << ": not set when not applied";
        }
    }
}

// Without a file, both readers put back the defaults over the preset values, report nothing
// applied and create no file.
TEST_F(SettingsFileTest, MissingFileGivesDefaults) {
    Settings s;
    s.CurrentLanguage = "E";
    s.ClockBarSetting = "NE";
    Cfg_ReadLanguage(path, s);
    EXPECT_FALSE(Cfg_ReadSwitches(path, s));
    EXPECT_EQ(s.CurrentLanguage, "S");
    EXPECT_EQ(s.ClockBarSetting, "DA");
    EXPECT_FALSE(fs::exists(path));
}

// A Settings whose start values stay at their defaults, so any argument that differs counts as a
// change at exit.
Settings Changed(const std::string& lang, const std::string& clockBar = "DA",
                 const std::string& graph = "DA", const std::string& status = "DA") {
    Settings s;  // values at start are the defaults
    s.CurrentLanguage = lang;
    s.ClockBarSetting = clockBar;
    s.SignalGraphSetting = graph;
    s.StatusBarSetting = status;
    return s;
}

// With nothing changed, the save does not read the file at all, so even bytes that are not text
// survive.
TEST_F(SettingsFileTest, NoChangeLeavesEvenADamagedFileUntouched) {
    TempDir::WriteBytes(path, "garbage\x01");
    EXPECT_EQ(Cfg_SaveOnExit(path, Settings{}), SettingsSaveResult::Unchanged);
    EXPECT_EQ(TempDir::ReadBytes(path), "garbage\x01");
}

// Sixty lines are five comments, four values and 51 extra lines. The rewrite keeps only the first
// 50. Fifty comments and no values become 44 comments plus four appended values, 48 lines in all.
TEST_F(SettingsFileTest, RewriteRules) {
    std::vector<std::string> sixty;
    for (int i = 0; i < 5; ++i) sixty.push_back(Q("!c" + std::to_string(i)));
    for (const char* v : {"S", "DA", "DA", "DA"}) sixty.push_back(Q(v));
    for (int i = 9; i < 60; ++i) sixty.push_back("extra" + std::to_string(i));

    std::vector<std::string> fiftyComments;
    for (int i = 0; i < 50; ++i) fiftyComments.push_back(Q("!c" + std::to_string(i)));
    std::vector<std::string> kept44(fiftyComments.begin(), fiftyComments.begin() + 44);
    for (const char* v : {"E", "NE", "DA", "DA"}) kept44.push_back(Q(v));

    struct Case {
        const char* name;
        std::vector<std::string> before;
        Settings settings;
        std::vector<std::string> after;
    };
    // The first 50 input lines, with the language, which follows the five comments, replaced. The
    // switches stay because Changed("E") keeps them at "DA".
    std::vector<std::string> sixtyAfter(sixty.begin(), sixty.begin() + 50);
    sixtyAfter[5] = Q("E");

    // Comments are quoted again, a trailing quoted line loses its quotes, and a file with fewer
    // than four values keeps its comments and appends all four.
    const Case cases[] = {
        {"values replaced in place, comments quoted again",
         {"!a", "\"! b\"", "S", "!mid", "DA", "DA", "DA", "\"tail, x\""},
         Changed("E", "NE", "DA", "NE"),
         {Q("!a"), Q("! b"), Q("E"), Q("!mid"), Q("NE"), Q("DA"), Q("NE"), "tail, x"}},
        {"sixty lines keep the first fifty", sixty, Changed("E"), sixtyAfter},
        {"fifty comments become 44 and four values", fiftyComments, Changed("E", "NE"), kept44},
        {"three values only: comments then four values",
         {"!a", "DA", "!b", "NE", "NE"},
         Changed("E"),
         {Q("!a"), Q("!b"), Q("E"), Q("DA"), Q("DA"), Q("DA")}},
        {"empty file", {}, Changed("S_CE"), {Q("S_CE"), Q("DA"), Q("DA"), Q("DA")}},
    };
    for (const Case& c : cases) {
        Write(c.before);
        EXPECT_EQ(Cfg_SaveOnExit(path, c.settings), SettingsSaveResult::Rewritten) << c.name;
        EXPECT_EQ(Lines(), c.after) << c.name;
    }
}

// A missing file is replaced by the default layout carrying the changed values, which the readers
// then return.
TEST_F(SettingsFileTest, MissingFileAtExitKeepsTheChangedSettings) {
    EXPECT_EQ(Cfg_SaveOnExit(path, Changed("E", "NE", "NE", "DA")),
              SettingsSaveResult::DefaultWritten);
    EXPECT_EQ(Lines(), QuotedDefault("E", "NE", "NE", "DA"));
    Settings back;
    Cfg_ReadLanguage(path, back);
    ASSERT_TRUE(Cfg_ReadSwitches(path, back));
    EXPECT_EQ(back.CurrentLanguage, "E");
    EXPECT_EQ(back.ClockBarSetting, "NE");
    EXPECT_EQ(back.SignalGraphSetting, "NE");
}

TEST_F(SettingsFileTest, UnwritableFileIsLeftAsItWas) {
    Write(QuotedDefault());
    // With write permission removed, the save must report Failed and leave every byte as it was.
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string before = TempDir::ReadBytes(path);
    EXPECT_EQ(Cfg_SaveOnExit(path, Changed("E")), SettingsSaveResult::Failed);
    EXPECT_EQ(TempDir::ReadBytes(path), before);
}

}  // namespace
}  // namespace drimo
