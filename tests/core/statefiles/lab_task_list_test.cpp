/*
 * Tests Lab_ReadTaskList, which fills a LabTaskList from a list file or falls back to a built-in
 * set of 13 tasks, and the helpers that choose which list file to read. A list file is a folder
 * line, a task count, a default task index, then three lines per task: name, text and file.
 * Lab_ReadTaskList returns the messages to show, which is empty when the list was taken. When the
 * list is rejected, the result ends with the default-set message, after an over-count message for
 * some bad counts. Lab_ProbeListS and Lab_ProbeListE report presence as "S-DA,path" or "S-NE"
 * strings, and Lab_ChooseListPath takes those strings with the language and returns the path to
 * read, or an empty string.
 */
#include "core/statefiles/lab_task_list.h"

#include <gtest/gtest.h>

#include "core/statefiles/site_file.h"
#include "core/statefiles/text_file.h"
#include "tests/core/statefiles/temp_dir.h"

namespace drimo {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// kA_ comes only for counts 0, 101, non-numeric or negative, but not for 40000; kB_ comes whenever
// the default set is put in place.
const std::string kA_S = "Ulazna datoteka ima vise od 200 slogova/linija !";
const std::string kB_S = "Postavlja se podrazumevajuci skup vezbi !";
const std::string kA_E = "There are more than 200 records/rows !";
const std::string kB_E = "Default assembly of tasks are being set !";

class LabListTest : public ::testing::Test {
  protected:
    // Writes through WriteTextLinesAtomic and fails the test if it returns an error; the name
    // defaults to the Serbian list file name.
    std::string Write(const std::vector<std::string>& lines, const char* name = kLabListFileS) {
        fs::path p = dir / name;
        EXPECT_FALSE(WriteTextLinesAtomic(p, lines).has_value());
        return p.string();
    }
    // records may differ from count so that a list promising more tasks than it holds can be
    // built; name and text lines are quoted, the file line is not.
    std::vector<std::string> ListWithTasks(const std::string& count, int records,
                                           const std::string& index = "1") {
        std::vector<std::string> lines = {"\"C:\\Lab\"", count, index};
        for (int k = 1; k <= records; ++k) {
            lines.push_back("\"Task " + std::to_string(k) + "\"");
            lines.push_back("\"Text, " + std::to_string(k) + "\"");
            lines.push_back("t" + std::to_string(k) + ".qvz");
        }
        return lines;
    }

    TempDir dir;
    // The default set takes this folder, so the tests compare LabTaskFolder against it to
    // recognise a fallback.
    std::string folder = EnsureFolderSeparator(dir.path().string());
    LabTaskList list;
};

TEST_F(LabListTest, DefaultSetInBothLanguages) {
    // An empty path gives the English default set with only kB_E; its files run from Task1_1.qvz
    // at index 0 to Task4_3.qvz at index 12.
    EXPECT_EQ(Lab_ReadTaskList("", folder, "E", list), std::vector<std::string>{kB_E});
    EXPECT_EQ(list.LabTaskCount, 13);
    EXPECT_EQ(list.LabTaskIndex, 1);
    EXPECT_EQ(list.LabTaskFolder, folder);
    EXPECT_EQ(list.LabTaskNames[0], "Task 1 - 1");
    EXPECT_EQ(list.LabTaskTexts[0], "Selected task: Task 1 - 1");
    EXPECT_EQ(list.LabTaskFiles[0], "Task1_1.qvz");
    EXPECT_EQ(list.LabTaskFiles[12], "Task4_3.qvz");

    LabTaskList s;
    // A path that does not exist behaves like the empty one; with "S_CE" the names are Serbian,
    // index 9 being "Vezba 3 - 1".
    EXPECT_EQ(Lab_ReadTaskList((dir / "none.cfg").string(), folder, "S_CE", s),
              std::vector<std::string>{kB_S});
    EXPECT_EQ(s.LabTaskNames[9], "Vezba 3 - 1");
    EXPECT_EQ(s.LabTaskTexts[9], "Odabrana je vezba: Vezba 3 - 1");
    EXPECT_EQ(s.LabTaskFiles[9], "Vezba3_1.qvz");
}

TEST_F(LabListTest, ReadsAList) {
    // The quoted folder "C:\Lab" gets a trailing backslash, the quotes around names and texts go,
    // and the comma inside "Text, 2" stays part of the text.
    auto messages = Lab_ReadTaskList(Write(ListWithTasks("2", 2, "2")), folder, "S", list);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(list.LabTaskFolder, "C:\\Lab\\");
    EXPECT_EQ(list.LabTaskCount, 2);
    EXPECT_EQ(list.LabTaskIndex, 2);
    EXPECT_EQ(list.LabTaskNames[1], "Task 2");
    EXPECT_EQ(list.LabTaskTexts[1], "Text, 2");
    EXPECT_EQ(list.LabTaskFiles[1], "t2.qvz");

    LabTaskList full;
    // A count of 100 is still accepted, while 101 below is rejected.
    EXPECT_TRUE(Lab_ReadTaskList(Write(ListWithTasks("100", 100)), folder, "S", full).empty());
    EXPECT_EQ(full.LabTaskCount, 100);
    EXPECT_EQ(full.LabTaskFiles[99], "t100.qvz");
}

TEST_F(LabListTest, BadListsGiveTheDefaultSetWithTheirMessages) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string language;
        std::vector<std::string> messages;
        int index;
    };
    // A default index of 0 or past the count falls back to 1 without any message and keeps the
    // list; 2.5 rounds to 2; 99999 rejects the whole list.
    const Case cases[] = {
        {"count 0", ListWithTasks("0", 0), "S", {kA_S, kB_S}, 1},
        {"count 101", ListWithTasks("101", 101), "E", {kA_E, kB_E}, 1},
        {"count abc", ListWithTasks("abc", 1), "S", {kA_S, kB_S}, 1},
        {"count -3", ListWithTasks("-3", 1), "S", {kA_S, kB_S}, 1},
        {"count 40000", ListWithTasks("40000", 1), "E", {kB_E}, 1},
        {"five promised, four given", ListWithTasks("5", 4), "S", {kB_S}, 1},
        {"ends after the count", {"x", "3"}, "S", {kB_S}, 1},
        {"empty file", {}, "E", {kB_E}, 1},
        {"default index 0", ListWithTasks("3", 3, "0"), "S", {}, 1},
        {"default index past count", ListWithTasks("3", 3, "4"), "S", {}, 1},
        {"default index 2.5 rounds to 2", ListWithTasks("3", 3, "2.5"), "S", {}, 2},
        {"default index 99999", ListWithTasks("3", 3, "99999"), "S", {kB_S}, 1},
    };
    for (const Case& c : cases) {
        LabTaskList l;
        EXPECT_EQ(Lab_ReadTaskList(Write(c.lines), folder, c.language, l), c.messages) << c.name;
        EXPECT_EQ(l.LabTaskIndex, c.index) << c.name;
        // Only a rejected list, which is the one with messages, is checked for the default set's
        // count and folder.
        if (!c.messages.empty()) {
            EXPECT_EQ(l.LabTaskCount, 13) << c.name;
            EXPECT_EQ(l.LabTaskFolder, folder) << c.name;
        }
    }
}

TEST_F(LabListTest, ChoiceByLanguageAndPresence) {
    // Before the file is written the probe says "S-NE"; afterwards "S-DA," followed by the path.
    EXPECT_EQ(Lab_ProbeListS(folder), "S-NE");
    std::string s = Write({"x"}, kLabListFileS);
    EXPECT_EQ(Lab_ProbeListS(folder), "S-DA," + s);
    EXPECT_EQ(Lab_ProbeListE(folder), "E-NE");
    // English interface with only the Serbian list: the Serbian list is read.
    EXPECT_EQ(Lab_ChooseListPath("E", Lab_ProbeListS(folder), Lab_ProbeListE(folder)), s);
    std::string e = Write({"x"}, kLabListFileE);
    struct Case {
        std::string language, probeS, probeE, chosen;
    };
    // "E" prefers the English list and "S" the Serbian one; "S_CE" uses the English list when the
    // Serbian one is absent; no list at all, or an unknown language such as "X", gives an empty
    // path.
    const Case cases[] = {
        {"E", "S-DA," + s, "E-DA," + e, e},  {"S", "S-DA," + s, "E-DA," + e, s},
        {"S_CE", "S-NE", "E-DA," + e, e},    {"S", "S-NE", "E-NE", ""},
        {"X", "S-DA," + s, "E-DA," + e, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lab_ChooseListPath(c.language, c.probeS, c.probeE), c.chosen) << c.language;
    }
}

}  // namespace
}  // namespace drimo
