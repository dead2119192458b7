/*
 * Finds, reads and falls back from the lab task list, and answers questions about the selected
 * task's file and the texts shown when a lab is opened. The probes report each language's list as
 * "S-DA,"/"E-DA," plus its path, or as "S-NE"/"E-NE". Lab_ChooseListPath turns the two probe
 * strings into one path, and Lab_ReadTaskList reads that path field by field into a LabTaskList.
 * Any failure while reading replaces the list with the built-in 13-task set and adds a notice.
 * Lab_FindTaskFile then looks for the file of LabTaskIndex in LabTaskFolder, trying the other name
 * prefix when the listed name is missing.
 */
#include "core/statefiles/lab_task_list.h"

#include <cctype>

#include "core/lang/language.h"
#include "core/statefiles/delimited_fields.h"
#include "core/statefiles/settings_file.h"
#include "core/statefiles/site_file.h"
#include "core/statefiles/text_file.h"

namespace drimo {
namespace {

// Shown only when the count field is outside 1 to kMaxLabTasks; kMessageB and the default set
// follow it.
constexpr Texts3 kMessageA = {"Ulazna datoteka ima vise od 200 slogova/linija !",
                              "Ulazna datoteka ima vise od 200 slogova/linija !",
                              "There are more than 200 records/rows !"};
// Added by every failure path of Lab_ReadTaskList, just before the default set is built.
constexpr Texts3 kMessageB = {"Postavlja se podrazumevajuci skup vezbi !",
                              "Postavlja se podrazumevajuci skup vezbi !",
                              "Default assembly of tasks are being set !"};

// Only the error code matters and the size is thrown away, so a length that cannot be read counts
// the same as a missing file.
bool FileLengthReadable(const std::string& path) {
    std::error_code ec;
    (void)std::filesystem::file_size(path, ec);
    return !ec;
}

// The found form joins the prefix, "-DA," and the path, e.g. folder "cfg/" with the Serbian list
// gives "S-DA,cfg/q7_LAB1.cfg".
std::string Probe(const std::string& configFolder, const char* fileName, const char* prefix) {
    std::string path = EnsureFolderSeparator(configFolder) + fileName;
    if (FileLengthReadable(path)) return std::string(prefix) + "-DA," + path;
    return std::string(prefix) + "-NE";
}

bool IsSerbian(const std::string& language) {
    return language == "S" || language == "S_CE";
}

}  // namespace

std::string Lab_ProbeListS(const std::string& configFolder) {
    return Probe(configFolder, kLabListFileS, "S");
}

std::string Lab_ProbeListE(const std::string& configFolder) {
    return Probe(configFolder, kLabListFileE, "E");
}

std::string Lab_ChooseListPath(const std::string& language, const std::string& probeS,
                               const std::string& probeE) {
    const bool foundS = probeS.rfind("S-DA", 0) == 0;
    const bool foundE = probeE.rfind("E-DA", 0) == 0;
    // The path starts at index 5, after the five characters of "S-DA," or "E-DA,"; a probe of five
    // characters or fewer gives an empty path.
    const std::string pathS = probeS.size() > 5 ? probeS.substr(5) : "";
    const std::string pathE = probeE.size() > 5 ? probeE.substr(5) : "";
    std::string chosen;
    // A Serbian language takes the Serbian list, or the English one only when the Serbian probe
    // was exactly "S-NE"; "E" does the mirror. Any other language string leaves the result empty.
    if (IsSerbian(language) && foundS) chosen = pathS;
    if (language == "E" && foundE) chosen = pathE;
    // Worked example: language "E", probeE "E-NE" and probeS "S-DA,cfg/q7_LAB1.cfg" choose
    // "cfg/q7_LAB1.cfg".
    if (language == "E" && probeE == "E-NE" && foundS) chosen = pathS;
    if (IsSerbian(language) && probeS == "S-NE" && foundE) chosen = pathE;
    return chosen;
}

void Lab_BuildDefaultSet(const std::string& configFolder, const std::string& language,
                         LabTaskList& list) {
    // Each row pairs a name suffix with a file suffix, and both get the language's prefix: English
    // row 0 gives name "Task 1 - 1" and file "Task1_1.qvz", Serbian "Vezba 1 - 1" and
    // "Vezba1_1.qvz".
    static constexpr const char* kSuffixes[13][2] = {
        {" 1 - 1", "1_1.qvz"}, {" 2 - 1", "2_1.qvz"}, {" 2 - 2", "2_2.qvz"}, {" 2 - 3", "2_3.qvz"},
        {" 2 - 4", "2_4.qvz"}, {" 2 - 5", "2_5.qvz"}, {" 2 - 6", "2_6.qvz"}, {" 2 - 7", "2_7.qvz"},
        {" 2 - 8", "2_8.qvz"}, {" 3 - 1", "3_1.qvz"}, {" 4 - 1", "4_1.qvz"}, {" 4 - 2", "4_2.qvz"},
        {" 4 - 3", "4_3.qvz"}};
    const std::string prefix(PickText(language, {"Vezba", "Vezba", "Task"}));
    const std::string lead(
        PickText(language, {"Odabrana je vezba: ", "Odabrana je vezba: ", "Selected task: "}));
    // Only the first 13 entries of the arrays are written; later entries keep what they held. The
    // index selects the first task.
    list.LabTaskFolder = EnsureFolderSeparator(configFolder);
    list.LabTaskCount = 13;
    list.LabTaskIndex = 1;
    for (int k = 0; k < 13; ++k) {
        list.LabTaskNames[k] = prefix + kSuffixes[k][0];
        list.LabTaskTexts[k] = lead + list.LabTaskNames[k];
        list.LabTaskFiles[k] = prefix + kSuffixes[k][1];
    }
}

std::vector<std::string> Lab_ReadTaskList(const std::string& path, const std::string& configFolder,
                                          const std::string& language, LabTaskList& list) {
    std::vector<std::string> messages;
    // fail keeps any messages already added, so a count out of range yields kMessageA then
    // kMessageB. Fields stored before a failure are overwritten by the default set for the folder,
    // count, index and first 13 entries.
    auto fail = [&] {
        messages.emplace_back(PickText(language, kMessageB));
        Lab_BuildDefaultSet(configFolder, language, list);
        return messages;
    };
    if (path.empty()) return fail();
    // kConfigFileMaxBytes caps the read; a file error of any kind ends in the default set, with no
    // file-error box.
    TextLines text = ReadTextLines(path, kConfigFileMaxBytes);
    if (!text.ok()) return fail();
    // Fields are taken in order across all lines: folder, count, starting index, then name, text
    // and file for each task.
    FieldReader reader(DelimitedFields(text.lines));

    auto folder = reader.Next();
    if (!folder) return fail();
    list.LabTaskFolder = EnsureFolderSeparator(*folder);

    auto countField = reader.Next();
    if (!countField) return fail();
    auto count = LeadingNumberAsInt16(*countField);
    if (!count) return fail();
    // The upper bound is the array size, so the loop below never writes past the end of the task
    // arrays.
    if (*count < 1 || *count > kMaxLabTasks) {
        messages.emplace_back(PickText(language, kMessageA));
        return fail();
    }
    list.LabTaskCount = *count;

    auto indexField = reader.Next();
    if (!indexField) return fail();
    auto index = LeadingNumberAsInt16(*indexField);
    if (!index) return fail();
    // An index outside 1 to the count is replaced by 1 instead of failing, e.g. count 5 with index
    // 7 selects task 1.
    list.LabTaskIndex = (*index >= 1 && *index <= *count) ? *index : 1;

    // A file with fewer than 3 + 3 × count fields fails at the first missing field; fields after
    // the last task are ignored.
    for (int k = 0; k < *count; ++k) {
        auto name = reader.Next();
        if (!name) return fail();
        list.LabTaskNames[k] = *name;
        auto taskText = reader.Next();
        if (!taskText) return fail();
        list.LabTaskTexts[k] = *taskText;
        auto file = reader.Next();
        if (!file) return fail();
        list.LabTaskFiles[k] = *file;
    }
    // Empty on success: a good list shows no message.
    return messages;
}

}  // namespace drimo

namespace drimo {

std::string Lab_FileExists(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(std::filesystem::path(path), ec);
    (void)size;
    return ec ? "NE" : "DA";
}

// The index is checked only against the array bounds; foundName is written only when a file is
// found.
std::string Lab_FindTaskFile(const LabTaskList& list, std::string* foundName) {
    if (list.LabTaskIndex < 1 || list.LabTaskIndex > kMaxLabTasks) return "NE";
    const std::string& name = list.LabTaskFiles[static_cast<std::size_t>(list.LabTaskIndex - 1)];
    auto upperPrefix = [&](std::size_t n) {
        std::string p = name.substr(0, n);
        for (char& c : p) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return p;
    };
    auto found = [&](const std::string& n, const char* result) {
        if (foundName) *foundName = n;
        return std::string(result);
    };
    // An empty name skips the direct check; the prefix comparisons then fail, so it gives "NE".
    if (!name.empty() && Lab_FileExists(list.LabTaskFolder + name) == "DA")
        return found(name, "DA");
    // Worked example: if "vezba2_1.qvz" is absent, its upper-cased prefix is "VEZBA", so
    // "Task2_1.qvz" is tried and, when present, gives "DA-T". The rest of the name keeps its case.
    if (upperPrefix(5) == "VEZBA") {
        const std::string candidate = "Task" + name.substr(5);
        return Lab_FileExists(list.LabTaskFolder + candidate) == "DA" ? found(candidate, "DA-T")
                                                                      : "NE";
    }
    // Mirror case: if "TASK3_1.qvz" is missing, "Vezba3_1.qvz" is tried and gives "DA-V".
    if (upperPrefix(4) == "TASK") {
        const std::string candidate = "Vezba" + name.substr(4);
        return Lab_FileExists(list.LabTaskFolder + candidate) == "DA" ? found(candidate, "DA-V")
                                                                      : "NE";
    }
    return "NE";
}

std::string Lab_OpenTitle(const std::string& language) {
    return language == "E" ? "Complete Initialization - Open_LAB QVZ"
                           : "Kompletna inicijalizacija - Open_LAB QVZ";
}

// which appears in the text as a decimal number.
std::string Lab_NotAvailable(const std::string& language, int which) {
    const std::string n = std::to_string(which);
    return language == "E" ? "LAB task is not available (" + n + ") !"
                           : "Trazena LAB vezba nije na raspolaganju (" + n + ") !";
}

std::string Lab_ClearQuestion(const std::string& language) {
    if (language == "E")
        return "OPEN_Lab function needs clearing of the current simulation !\r\n"
               "Would you like to CLEAR (reset) current simulation ?";
    // "S_CE" gets the Serbian text written with diacritic letters, and any other non-"E" language
    // gets the same words without them.
    if (language == "S_CE")
        return "Kompletiranje OPEN_Lab funkcije zahteva poništavanje tekuće simulacije !\r\n"
               "Da li treba aktivirati OPEN_Lab operaciju (Da/Ne) ?";
    return "Kompletiranje OPEN_Lab funkcije zahteva ponistavanje tekuce simulacije !\r\n"
           "Da li treba aktivirati OPEN_Lab operaciju (Da/Ne) ?";
}

}  // namespace drimo
