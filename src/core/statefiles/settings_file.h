#pragma once
// The settings file "q7.cfg": comment lines beginning with "!", then the interface language and
// the three display switches (clock bar, clock signal graph, status bar). No reader or writer
// here shows a message: every failure falls back to the defaults.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace drimo {

inline constexpr const char* kSettingsFileName = "q7.cfg";

// The most the settings, site and lab task list files may hold before they are refused unread.
// The program writes at most 50 short lines of settings; a task list of 100 tasks, three lines
// each, stays far below this too.
inline constexpr std::size_t kConfigFileMaxBytes = 256 * 1024;

struct Settings {
    std::string CurrentLanguage = "S";
    std::string StartLanguage = "S";
    std::string ClockBarSetting = "DA";
    std::string SignalGraphSetting = "DA";
    std::string StatusBarSetting = "DA";
    std::string ClockBarAtStart = "DA";
    std::string SignalGraphAtStart = "DA";
    std::string StatusBarAtStart = "DA";
    std::string StatisticsFlag = "DA";
};

// The ten lines of the default file, without their quotes; the last four are the values.
std::vector<std::string> Cfg_DefaultLines(const std::string& language = "S",
                                          const std::string& clockBar = "DA",
                                          const std::string& signalGraph = "DA",
                                          const std::string& statusBar = "DA");

// Sets CurrentLanguage and StartLanguage from the file ("S" when missing or not exactly
// "S", "S_CE" or "E").
void Cfg_ReadLanguage(const std::filesystem::path& path, Settings& settings);

// Reads the three switches. Returns true when all three were read: the caller then applies
// them (and StatisticsFlag) to the menus and windows; false leaves the user interface as built.
bool Cfg_ReadSwitches(const std::filesystem::path& path, Settings& settings);

// Writes the default file with the given values (the defaults when none are given).
bool Cfg_WriteDefault(const std::filesystem::path& path, const std::string& language = "S",
                      const std::string& clockBar = "DA", const std::string& signalGraph = "DA",
                      const std::string& statusBar = "DA");

enum class SettingsSaveResult {
    Unchanged,       // nothing changed since start: the file was not touched
    Rewritten,       // the file was rewritten with the current values
    DefaultWritten,  // the file could not be read or rewritten: a default file with the
                     // current values was written
    Failed,          // nothing could be written
};

// Rewrites the file at exit when the language or a switch differs from its value at start.
SettingsSaveResult Cfg_SaveOnExit(const std::filesystem::path& path, const Settings& settings);

// The rewrite of Cfg_SaveOnExit on the fields as read (at most 50), without the file.
std::vector<std::string> Cfg_RewriteSettingsLines(const std::vector<std::string>& fields,
                                                  const Settings& settings);

}  // namespace drimo
