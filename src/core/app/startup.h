#pragma once
// Start-up and exit as a sequence of timed steps. The splash window drives it: its load, three
// one-shot timers and its unload each call one step; everything the steps need of windows,
// timers and message boxes goes through StartupHost, so the order is testable without widgets.
#include <optional>
#include <string>
#include <string_view>

#include "core/signals/statistics_file.h"
#include "core/statefiles/lab_task_list.h"
#include "core/statefiles/settings_file.h"
#include "core/statefiles/site_file.h"

namespace drimo {

enum class SplashTimer { Timer3, Timer1, Timer2 };

inline constexpr int kTimer3Ms = 100;
inline constexpr int kTimer1Ms = 650;
inline constexpr int kTimer2Ms = 1750;

class StartupHost {
  public:
    virtual ~StartupHost() = default;
    virtual void ShowSplash() = 0;  // place, texts of CurrentLanguage, paint at once
    virtual void StartTimer(SplashTimer timer, int ms) = 0;
    virtual void StopTimer(SplashTimer timer) = 0;
    virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
    virtual void SetHelpFile(const std::string& path) = 0;
    virtual void ShowStartWindow() = 0;  // its first load brings up the main window
    virtual void App_ShowCredits() = 0;
    virtual void Lab_OpenTask() = 0;
    virtual void UnloadSplash() = 0;
    virtual void ApplySwitches(const Settings& settings) = 0;
    virtual void TickLanguage(std::string_view language) = 0;
    virtual void Lang_Apply(std::string_view language) = 0;
    // Exit.
    virtual int Ed_AskSave() = 0;  // EditorPromptAnswer: 0 go on, 1 cancelled, 2 not saved
    virtual void MarkEditorChanged() = 0;
    virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
    virtual void StopAllRuns() = 0;  // ExitRequest and the four StopRequest flags
    virtual void CloseStatFile() = 0;
    virtual void EndProgram() = 0;
};

struct StartupState {
    std::string StartState;  // empty until the splash closes, then ">1"
    std::string LabMode;     // "DA" or "NE"
    std::string VersionLabel;
    std::string ConfigFolder;
    std::string SettingsFilePath;
    std::string SiteFilePath;
    std::string HelpFile;
    Settings settings;
    SiteState site;
    bool siteRead = false;
    LabTaskList labs;
};

inline constexpr std::string_view kVersionLabel = "6.200.omra.open - 800*600";

// The configuration folder: "q7cfg" beside the program's folder in lab mode, the program's own
// folder otherwise; always ends in a separator.
std::string ConfigFolderFor(const std::string& programFolder, bool labMode);

class StartupSequence {
  public:
    // programFolder: the folder of the program file as the platform reports it.
    StartupSequence(StartupHost& host, std::string programFolder, bool labMode = true)
        : host_(host), programFolder_(std::move(programFolder)), labMode_(labMode) {}

    StartupState st;
    // The program's language, where its owner keeps it: the settings file's language is read
    // into it at the first load of the splash and written from it at exit. Without an owner the
    // settings' own field serves.
    std::string* language = nullptr;
    const std::string& Language() const {
        return language ? *language : st.settings.CurrentLanguage;
    }
    // The recording switch, where its owner keeps it ("DA" from the first load of the splash),
    // and the statistics file, whose folder the site file chooses. Either may be absent.
    std::string* statisticsFlag = nullptr;
    StatisticsFile* statisticsFile = nullptr;

    void SplashLoad();
    void Timer3();
    void Timer1();
    void SplashUnload();
    // activeWindowCode: ActiveWindowCode at the moment of the exit.
    void App_Exit(int activeWindowCode);
    void Timer2();

  private:
    void ReadSite();

    StartupHost& host_;
    std::string programFolder_;
    bool labMode_;
};

// The message of a second start of the program, or nullopt for an unknown language (the
// program then ends without one).
std::optional<std::string> SecondInstanceMessage(std::string_view language,
                                                 const std::string& appTitle);

// The main window's height after the user resized it to `height` twips.
int MainWindowHeightAfterResize(int height, bool statusBarTicked);

inline constexpr int kMainHeightWithStatus = 9200;
inline constexpr int kMainHeightWithoutStatus = 8670;
inline constexpr int kMainWidth = 12000;

}  // namespace drimo
