/*
 * Checks the start-up and exit sequence against a host that records every call it receives as
 * text, so each test can compare the exact order of splash, timer, window and language calls. A
 * StartupSequence is built on that host with a program folder and a lab flag. SplashLoad, Timer3
 * and Timer1 drive start-up, and App_Exit and Timer2 drive closing. The fixture writes settings
 * files in a temporary folder, either the program folder or a q7cfg folder beside it in lab mode,
 * and the tests read them back to see what exit saved. Tables check the free helpers for the
 * configuration folder, the second-instance message and the main window height.
 */
#include "core/app/startup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/core/statefiles/temp_dir.h"

namespace drimo {
namespace {

using ::testing::ElementsAre;

// Each host callback becomes one entry in calls, and the public fields set before a call choose
// what Ed_AskSave and AskYesNo return.
class RecordingHost : public StartupHost {
  public:
    std::vector<std::string> calls;
    // Returned by Ed_AskSave. In the exit tests, 1 ends App_Exit right after the save question,
    // while 2 marks the editor changed and goes on to the confirmation.
    int editorAnswer = 0;
    // Returned by AskYesNo. False makes App_Exit stop after the confirmation question.
    bool confirm = true;
    // Set only after the sequence is built, so that Lab_OpenTask can look at its state. Tests that
    // leave it null record a plain "open task".
    StartupSequence* seq = nullptr;
    void ShowSplash() override { calls.push_back("splash"); }
    void StartTimer(SplashTimer t, int ms) override {
        calls.push_back("start " + Name(t) + " " + std::to_string(ms));
    }
    void StopTimer(SplashTimer t) override { calls.push_back("stop " + Name(t)); }
    void ShowMessage(const std::string& text, const std::string&) override {
        calls.push_back("message " + text);
    }
    void SetHelpFile(const std::string&) override { calls.push_back("help"); }
    void ShowStartWindow() override { calls.push_back("start window"); }
    void App_ShowCredits() override { calls.push_back("credits"); }
    void Lab_OpenTask() override {
        // The statistics file's place must be chosen by now.
        calls.push_back(seq && seq->st.siteRead ? "open task (site read)" : "open task");
    }
    void UnloadSplash() override { calls.push_back("unload splash"); }
    void ApplySwitches(const Settings&) override { calls.push_back("switches"); }
    void TickLanguage(std::string_view l) override { calls.push_back("tick " + std::string(l)); }
    void Lang_Apply(std::string_view l) override { calls.push_back("lang " + std::string(l)); }
    int Ed_AskSave() override {
        calls.push_back("ask save");
        return editorAnswer;
    }
    void MarkEditorChanged() override { calls.push_back("editor changed"); }
    bool AskYesNo(const std::string& text, const std::string& title) override {
        calls.push_back("ask " + title + ": " + text);
        return confirm;
    }
    void StopAllRuns() override { calls.push_back("stop runs"); }
    void CloseStatFile() override { calls.push_back("close stat"); }
    void EndProgram() override { calls.push_back("end"); }

    // Any timer that is neither Timer3 nor Timer1 is named T2.
    static std::string Name(SplashTimer t) {
        return t == SplashTimer::Timer3 ? "T3" : t == SplashTimer::Timer1 ? "T1" : "T2";
    }
};

TEST(ConfigFolder, Rules) {
    struct Case {
        const char* program;
        bool lab;
        const char* folder;
    };
    const Case cases[] = {
        {"C:\\Sim\\Bin", true, "C:\\Sim\\q7cfg\\"},    {"C:\\", true, "C:\\q7cfg\\"},
        {"C:\\Sim\\Bin", false, "C:\\Sim\\Bin\\"},     {"C:\\Sim\\Bin\\", false, "C:\\Sim\\Bin\\"},
        {"/opt/drimo/bin", true, "/opt/drimo/q7cfg/"}, {"/opt/drimo/bin", false, "/opt/drimo/bin/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConfigFolderFor(c.program, c.lab), c.folder) << c.program << " " << c.lab;
}

class StartupTest : public ::testing::Test {
  protected:
    testing::TempDir dir;
    // Creates the folder on every call, so a test can use it before anything has been written
    // there.
    std::filesystem::path bin() {
        auto p = dir / "bin";
        std::filesystem::create_directories(p);
        return p;
    }
    // ASSERT_TRUE inside a void helper leaves only the helper on failure; the calling test keeps
    // running.
    void WriteSettings(const std::filesystem::path& folder, const std::string& lang) {
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(Cfg_WriteDefault(folder / kSettingsFileName, lang));
    }
};

// Outside lab mode the settings come from the program folder and LabMode reads NE. The start
// window follows Timer1 with no credits and no task opened.
TEST_F(StartupTest, NonLabStartReadsNoTaskListAndOpensNoTask) {
    WriteSettings(bin(), "E");
    RecordingHost h;
    StartupSequence s(h, bin().string(), false);
    h.seq = &s;
    s.SplashLoad();
    EXPECT_EQ(s.st.LabMode, "NE");
    EXPECT_EQ(s.st.settings.CurrentLanguage, "E");
    s.Timer3();
    s.Timer1();
    // Timer3 is started at 100 ms and Timer1 at 650 ms, with the help file set between them. The
    // language is ticked in the menu before it is applied.
    EXPECT_THAT(h.calls,
                ElementsAre("splash", "start T3 100", "stop T3", "help", "start T1 650", "stop T1",
                            "start window", "unload splash", "switches", "tick E", "lang E"));
    // Start-up ends with StartState ">1", and siteRead is set even though no task was opened.
    EXPECT_EQ(s.st.StartState, ">1");
    EXPECT_TRUE(s.st.siteRead);
}

TEST_F(StartupTest, LabStartOpensDefaultTaskAfterTheSiteIsRead) {
    // No task list in the configuration folder: the default set and its message.
    WriteSettings(dir / "q7cfg", "S");
    RecordingHost h;
    StartupSequence s(h, bin().string(), true);
    h.seq = &s;
    s.SplashLoad();
    // The expected folder is q7cfg beside bin, ending in a single '/'.
    EXPECT_EQ(s.st.ConfigFolder, (dir / "q7cfg").string() + "/");
    s.Timer3();
    // Timer3 reads the task list; with none in the folder, the default set counts 13 tasks.
    EXPECT_EQ(s.st.labs.LabTaskCount, 13);
    s.Timer1();
    // Only the tail from the start window onward is compared, because the calls before it include
    // the default-set message, whose text is not checked.
    const auto it = std::find(h.calls.begin(), h.calls.end(), "start window");
    ASSERT_NE(it, h.calls.end());
    // In lab mode the credits come before the task. "(site read)" shows the statistics site had
    // been read before Lab_OpenTask ran.
    EXPECT_THAT(std::vector<std::string>(it, h.calls.end()),
                ElementsAre("start window", "credits", "open task (site read)", "unload splash",
                            "switches", "tick S", "lang S"));
    EXPECT_FALSE(s.st.site.StatFilePath.empty());
}

// The question is refused after the editor answered 2: exit marks the editor changed, asks once
// and changes nothing. Code 51 gives a different title and text from code 1 in a later test.
TEST_F(StartupTest, ExitRefusedChangesNothing) {
    RecordingHost h;
    h.confirm = false;
    StartupSequence s(h, bin().string(), false);
    s.SplashLoad();
    h.calls.clear();
    h.editorAnswer = 2;
    s.App_Exit(51);
    EXPECT_THAT(h.calls, ElementsAre("ask save", "editor changed",
                                     "ask Kraj rada: Da li zelite da prekinete rad programa ?"));
    EXPECT_TRUE(s.st.StartState.empty());
}

// Editor answer 1 ends App_Exit right after the save question, before any confirmation. SplashLoad
// is not even needed for this.
TEST_F(StartupTest, ExitWithEditorSaveCancelledAsksNothingMore) {
    RecordingHost h;
    h.editorAnswer = 1;
    StartupSequence s(h, bin().string(), false);
    h.calls.clear();
    s.App_Exit(51);
    EXPECT_THAT(h.calls, ElementsAre("ask save"));
}

TEST_F(StartupTest, ConfirmedExitLeavesForeignStatFileSavesSettingsAndEndsOnTimer2) {
    WriteSettings(bin(), "S");
    RecordingHost h;
    StartupSequence s(h, bin().string(), false);
    s.SplashLoad();
    s.Timer3();
    s.Timer1();
    const auto stat = dir / "STAT.DAT";
    std::ofstream(stat) << "x";
    // The statistics path points to a file the test made, not one this run created.
    s.st.site.StatFilePath = stat.string();
    s.st.settings.CurrentLanguage = "E";
    h.calls.clear();
    s.App_Exit(1);
    // A confirmed exit stops runs, closes the statistics, shows the splash again and starts Timer2
    // at 1750 ms. Stopping T1 is part of the same sequence.
    EXPECT_THAT(h.calls,
                ElementsAre("ask Close the DRIMO: Are you sure you want to close the program?",
                            "stop runs", "close stat", "splash", "start T2 1750", "stop T1"));
    // A file this run did not create stays where it is.
    EXPECT_TRUE(std::filesystem::exists(stat));
    // Reading the program folder's settings back shows that exit saved E, the language set after
    // start, over the S written before.
    Settings back;
    Cfg_ReadLanguage(bin() / kSettingsFileName, back);
    EXPECT_EQ(back.CurrentLanguage, "E");
    h.calls.clear();
    // Timer2 finishes the close: it stops itself, unloads the splash and ends the program.
    s.Timer2();
    EXPECT_THAT(h.calls, ElementsAre("stop T2", "unload splash", "end"));
}

TEST_F(StartupTest, LabModeNeverRewritesSettingsAndEmptyStatPathIsQuiet) {
    WriteSettings(dir / "q7cfg", "S");
    RecordingHost h;
    StartupSequence s(h, bin().string(), true);
    s.SplashLoad();
    s.st.site.StatFilePath.clear();
    s.st.settings.CurrentLanguage = "E";
    // The exit goes through with an empty statistics path.
    s.App_Exit(1);
    Settings back;
    Cfg_ReadLanguage(dir / "q7cfg" / kSettingsFileName, back);
    // The configuration folder's file still holds S, although the language had been changed to E
    // before exit.
    EXPECT_EQ(back.CurrentLanguage, "S");
    EXPECT_EQ(std::count(h.calls.begin(), h.calls.end(), "start T3 100"), 1);  // not at exit
}

TEST(MainWindowRules, SecondInstanceAndResize) {
    // The message is chosen by language code, and the S and S_CE texts differ only in one accented
    // letter. The unknown code X yields no message.
    EXPECT_EQ(*SecondInstanceMessage("E", "T"), "Program 'T' is already started !");
    EXPECT_EQ(*SecondInstanceMessage("S", "T"), "Program 'T' je vec startovan !");
    EXPECT_EQ(*SecondInstanceMessage("S_CE", "T"), "Program 'T' je već startovan !");
    EXPECT_FALSE(SecondInstanceMessage("X", "T").has_value());
    // With the flag true, 8000 becomes 9200 but 8900 stays as it is. With the flag false, both
    // 8000 and 9500 become 8670.
    EXPECT_EQ(MainWindowHeightAfterResize(8000, true), 9200);
    EXPECT_EQ(MainWindowHeightAfterResize(8000, false), 8670);
    EXPECT_EQ(MainWindowHeightAfterResize(9500, false), 8670);
    EXPECT_EQ(MainWindowHeightAfterResize(8900, true), 8900);
}

}  // namespace
}  // namespace drimo
