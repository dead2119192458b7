#pragma once
// The lab task list "q7_LAB1.cfg" (Serbian) or "q7_LAB1e.cfg" (English): the folder of the task
// files, the task count, the task selected at first and three lines per task. A list that cannot
// be used gives the built-in set of 13 tasks.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace drimo {

inline constexpr int kMaxLabTasks = 100;
inline constexpr const char* kLabListFileS = "q7_LAB1.cfg";
inline constexpr const char* kLabListFileE = "q7_LAB1e.cfg";
inline constexpr const char* kLabMessageTitle = "DRIMO - LAB1";

struct LabTaskList {
    std::string LabTaskFolder;  // ends in a separator
    int LabTaskCount = 0;       // 0 outside lab mode
    int LabTaskIndex = 1;       // 1-based
    std::array<std::string, kMaxLabTasks> LabTaskNames;
    std::array<std::string, kMaxLabTasks> LabTaskTexts;
    std::array<std::string, kMaxLabTasks> LabTaskFiles;
    // The task whose file the machine was last loaded from (1-based), 0 when it holds none: only
    // that task is "already active".
    int heldTask = 0;
};

// "S-DA," and the full path of the Serbian list when it exists, else "S-NE".
std::string Lab_ProbeListS(const std::string& configFolder);
// "E-DA," and the full path of the English list when it exists, else "E-NE".
std::string Lab_ProbeListE(const std::string& configFolder);

// The list to read for the language, from the two probe results; empty when neither was found.
std::string Lab_ChooseListPath(const std::string& language, const std::string& probeS,
                               const std::string& probeE);

// Reads the list at path (which may be empty) into list, or builds the default set. Returns the
// messages to show in order, each in a box with an OK button, no icon and kLabMessageTitle.
std::vector<std::string> Lab_ReadTaskList(const std::string& path, const std::string& configFolder,
                                          const std::string& language, LabTaskList& list);

// The built-in set of 13 tasks in the given language, in configFolder.
void Lab_BuildDefaultSet(const std::string& configFolder, const std::string& language,
                         LabTaskList& list);

}  // namespace drimo

namespace drimo {

// "DA" when the length of the file at path can be read, "NE" on any error.
std::string Lab_FileExists(const std::string& path);

// Which file of task LabTaskIndex exists: "DA" under its own name, "DA-T" or "DA-V" under the
// name with the other prefix ("Vezba" and "Task", any letter case), "NE" for none. The name
// found goes to foundName.
std::string Lab_FindTaskFile(const LabTaskList& list, std::string* foundName = nullptr);

// The title and the texts of the opening's messages and question.
std::string Lab_OpenTitle(const std::string& language);
std::string Lab_NotAvailable(const std::string& language, int which);  // which 1 or 2
std::string Lab_ClearQuestion(const std::string& language);

}  // namespace drimo
