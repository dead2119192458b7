/*
 * Runs start-up and exit as a chain of steps that the splash window and its timers call in turn,
 * sharing the StartupState `st` and reaching windows and timers only through `host_`. The chain
 * runs SplashLoad, Timer3, Timer1 and then SplashUnload: paths and language are set first, then
 * the lab task list and help file, then the start window, then switches, site and language. An
 * empty `st.StartState` marks the first pass, and SplashUnload sets it to ">1". App_Exit reuses
 * SplashLoad with the state already set, so only the splash shows, and Timer2 then ends the
 * program.
 */
#include "core/app/startup.h"

#include <filesystem>
#include <system_error>

#include "core/lang/language.h"

namespace drimo {

// Lab mode puts "q7cfg" after the last separator and reuses that separator, so "/opt/drimo/bin"
// gives "/opt/drimo/q7cfg/"; a folder with no separator gives "q7cfg/".
std::string ConfigFolderFor(const std::string& programFolder, bool labMode) {
    if (!labMode) return EnsureFolderSeparator(programFolder);
    const size_t last = programFolder.find_last_of("\\/");
    if (last == std::string::npos) return "q7cfg/";
    const char sep = programFolder[last];
    return programFolder.substr(0, last + 1) + "q7cfg" + sep;
}

void StartupSequence::SplashLoad() {
    // First pass only; at exit StartState is ">1", so this block and the Timer3 start are skipped
    // and the splash is only shown again.
    if (st.StartState.empty()) {
        st.LabMode = labMode_ ? "DA" : "NE";
        st.VersionLabel = std::string(kVersionLabel);
        if (statisticsFlag) *statisticsFlag = "DA";
        st.ConfigFolder = ConfigFolderFor(programFolder_, labMode_);
        st.SettingsFilePath = st.ConfigFolder + kSettingsFileName;
        st.SiteFilePath = st.ConfigFolder + kSiteFileName;
        // The language is read before ShowSplash because the splash paints its texts in the
        // current language.
        Cfg_ReadLanguage(st.SettingsFilePath, st.settings);
        if (language) *language = st.settings.CurrentLanguage;
    }
    host_.ShowSplash();
    if (st.StartState.empty()) host_.StartTimer(SplashTimer::Timer3, kTimer3Ms);
}

void StartupSequence::Timer3() {
    host_.StopTimer(SplashTimer::Timer3);
    // Runs only on the first pass in lab mode; each message the task-list reader returns is shown
    // in its own message box.
    if (st.StartState.empty() && st.LabMode == "DA") {
        const std::string path = Lab_ChooseListPath(Language(), Lab_ProbeListS(st.ConfigFolder),
                                                    Lab_ProbeListE(st.ConfigFolder));
        for (const std::string& m : Lab_ReadTaskList(path, st.ConfigFolder, Language(), st.labs))
            host_.ShowMessage(m, kLabMessageTitle);
    }
    if (st.StartState.empty()) {
        // ConfigFolder ends in its separator, so "/opt/drimo/q7cfg/" yields
        // "/opt/drimo/q7cfg/q7help/q7_help.hlp"; '/' serves only when the folder is empty.
        const char sep = st.ConfigFolder.empty() ? '/' : st.ConfigFolder.back();
        st.HelpFile = st.ConfigFolder + "q7help" + sep + "q7_help.hlp";
        host_.SetHelpFile(st.HelpFile);
    }
    host_.StartTimer(SplashTimer::Timer1, kTimer1Ms);
}

void StartupSequence::ReadSite() {
    st.site = Cfg_ReadSite(st.SiteFilePath, st.LabMode == "DA",
                           DefaultStatFileCandidates(st.ConfigFolder));
    // Both Timer1 (in lab mode) and SplashUnload may call this, and `siteRead` keeps the file from
    // being read twice.
    st.siteRead = true;
    // The file is made in the folder of the place the site file chose; with none, in the user's
    // temporary folder.
    if (statisticsFile) {
        const std::string& chosen = st.site.StatFilePath;
        statisticsFile->setFolder(chosen.empty() ? std::filesystem::path()
                                                 : std::filesystem::path(chosen).parent_path());
    }
}

void StartupSequence::Timer1() {
    host_.StopTimer(SplashTimer::Timer1);
    host_.ShowStartWindow();
    // In lab mode the credits and the lab task open while the splash is still up, before it is
    // unloaded below.
    if (st.LabMode == "DA") {
        // A lab task carries recorded statistics, so the place of the statistics file must be
        // known before the task is opened.
        if (st.StartState.empty() && !st.siteRead) ReadSite();
        host_.App_ShowCredits();
        host_.Lab_OpenTask();
    }
    host_.UnloadSplash();
    // SplashUnload is called directly after the host unloads the splash, so the first-pass work
    // there always follows Timer1.
    SplashUnload();
}

void StartupSequence::SplashUnload() {
    if (st.StartState.empty()) {
        if (Cfg_ReadSwitches(st.SettingsFilePath, st.settings)) host_.ApplySwitches(st.settings);
        if (!st.siteRead) ReadSite();
        host_.TickLanguage(Language());
        host_.Lang_Apply(Language());
    }
    // From here on, any later SplashLoad skips the first-pass work.
    st.StartState = ">1";
}

void StartupSequence::App_Exit(int activeWindowCode) {
    // With 51 active, the editor is asked first: answer 1 (cancelled) abandons the exit, and
    // answer 2 (not saved) marks the editor changed before going on.
    if (activeWindowCode == 51) {
        const int answer = host_.Ed_AskSave();
        if (answer == 1) return;
        if (answer == 2) host_.MarkEditorChanged();
    }
    const std::string_view lang = Language();
    const std::string text(PickText(lang, {"Da li zelite da prekinete rad programa ?",
                                           "Da li želite da prekinete rad programa ?",
                                           "Are you sure you want to close the program?"}));
    const std::string title(PickText(lang, {"Kraj rada", "Kraj rada", "Close the DRIMO"}));
    // A "no" returns before any run is stopped, so the program continues untouched.
    if (!host_.AskYesNo(text, title)) return;
    host_.StopAllRuns();
    // From here on every failure is ignored and the next step runs.
    // The statistics file is deleted by its owner, and only when this run created it; a file
    // that merely stands at the chosen path is never touched.
    host_.CloseStatFile();
    // The owner's language is copied back into the settings so the saved file keeps the language
    // in use at exit.
    if (language) st.settings.CurrentLanguage = *language;
    // Settings are not written in lab mode or when the site file chose "Net" mode.
    if (st.LabMode != "DA" && st.site.SiteMode != "Net")
        Cfg_SaveOnExit(st.SettingsFilePath, st.settings);
    // Setting StartState first makes SplashLoad only show the splash; Timer2 then ends the
    // program, and a Timer1 still pending is stopped so the start chain cannot resume.
    st.StartState = ">1";
    SplashLoad();
    host_.StartTimer(SplashTimer::Timer2, kTimer2Ms);
    host_.StopTimer(SplashTimer::Timer1);
}

void StartupSequence::Timer2() {
    host_.StopTimer(SplashTimer::Timer2);
    host_.UnloadSplash();
    host_.EndProgram();
}

std::optional<std::string> SecondInstanceMessage(std::string_view language,
                                                 const std::string& appTitle) {
    // An unknown language code gives no message at all.
    if (!IsLanguageCode(language)) return std::nullopt;
    return "Program '" + appTitle +
           std::string(PickText(language, {"' je vec startovan !", "' je već startovan !",
                                           "' is already started !"}));
}

// Heights from 8670 to 9200 are kept; any other is snapped to the status bar's state, e.g. 8000
// with the bar ticked gives 9200, and 9500 without it gives 8670.
int MainWindowHeightAfterResize(int height, bool statusBarTicked) {
    if (height < kMainHeightWithoutStatus || height > kMainHeightWithStatus)
        return statusBarTicked ? kMainHeightWithStatus : kMainHeightWithoutStatus;
    return height;
}

}  // namespace drimo
