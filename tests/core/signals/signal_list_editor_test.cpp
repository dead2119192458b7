/*
 * Tests for SignalListEditor, the dialog logic that edits which signal names the two diagram
 * screens show. Rig sets Broj_startnih_ekrana, builds the default name tables, and copies the live
 * DisplayState into the start one; Open builds an editor over both and calls Open to load the
 * lists. list1 holds the processor names, with " (1)" or " (2)" marks for each screen list that
 * holds the name. list2 is the first screen list, list3 the second, and list4 the names of the
 * module chosen in the combo. The tests check the marks, the nine-entry capacity, mode and module
 * choice, and that Store writes both live and start states.
 */
#include "core/signals/signal_list_editor.h"

#include <gtest/gtest.h>

#include "core/signals/signal_names.h"

namespace drimo {
namespace {

struct Rig {
    DisplayState live, start;
    SignalDialogState state;
    // Copying live into start after the tables are built makes the two equal, so a freshly opened
    // editor reports no change.
    explicit Rig(int screens = 1) {
        live.Broj_startnih_ekrana = static_cast<int16_t>(screens);
        Sig_InitNameTables(live);
        start = live;
    }
    // The defaults give one DMA unit, one unit in the first KP group and none in the second, which
    // makes the combo "MEM", "DMA1.1", "KP1.1".
    SignalListEditor Open(std::string lang = "S", int dma = 1, int kp1 = 1, int kp2 = 0) {
        SignalListEditor e(live, start, state, std::move(lang), dma, kp1, kp2);
        e.Open();
        return e;
    }
};

// Compares names with their marks stripped, so "run (2) (1)" is found as "run"; gives -1 when no
// entry matches.
int IndexOf(const EntryList& l, std::string_view text) {
    for (std::size_t i = 0; i < l.size(); ++i)
        if (Sig_PlainName(l[i].text) == text) return static_cast<int>(i);
    return -1;
}

TEST(SignalListEditor, OpensWithTheStoredListsAndMarks) {
    Rig r;
    SignalListEditor e = r.Open();
    // With one start screen there are 104 processor names, 9 of them in the first list, an empty
    // second list, and the 15 memory module names in list4.
    EXPECT_EQ(e.list1.size(), 104u);
    EXPECT_EQ(e.list1[0].text, "read (1)");
    EXPECT_EQ(e.list2.size(), 9u);
    EXPECT_TRUE(e.list3.empty());
    EXPECT_EQ(e.list4.size(), 15u);
    EXPECT_EQ(e.combo, (std::vector<std::string>{"MEM", "DMA1.1", "KP1.1"}));
    EXPECT_FALSE(e.ListsChanged());
}

// After ClearAll the first list is empty and holds at most nine names. Of the ten selected
// entries, indices 10 to 18 go in. Index 19 stays selected and unmarked, and the call returns the
// Serbian-language message.
TEST(SignalListEditor, FullFirstListStopsTheTransferOnce) {
    Rig r;
    SignalListEditor e = r.Open();
    e.ClearAll();
    for (int i = 10; i < 20; ++i) e.list1[static_cast<std::size_t>(i)].selected = true;
    EXPECT_EQ(e.AddFirst(), "Lista za prvi ekran je puna. Prenos je obustavljen.");
    EXPECT_EQ(e.list2.size(), 9u);
    EXPECT_TRUE(e.list1[19].selected);
    EXPECT_EQ(e.list1[19].text, "intr3");
    EXPECT_EQ(e.list1[10].text, "run (1)");
    // The English editor adds one name and then tries fourteen more. That would give 15 entries in
    // the second list, so the English message comes back.
    SignalListEditor en = r.Open("E");
    en.list1[30].selected = true;
    EXPECT_EQ(en.AddSecond(), "");
    for (int i = 31; i < 45; ++i) en.list1[static_cast<std::size_t>(i)].selected = true;
    EXPECT_EQ(en.AddSecond(), "Second screen list is full. Transfer is interrupted.");
}

// Each addition appends a mark in the order it happens, and the same name can sit in a list twice.
// Removing one copy from the first list drops one " (1)".
TEST(SignalListEditor, MarksFollowTheOrderOfAdditionsAndRemovals) {
    Rig r;
    SignalListEditor e = r.Open();
    e.ClearAll();
    const auto run = static_cast<std::size_t>(IndexOf(e.list1, "run"));
    e.list1[run].selected = true;
    e.AddSecond();
    e.list1[run].selected = true;
    e.AddFirst();
    EXPECT_EQ(e.list1[run].text, "run (2) (1)");
    e.list1[run].selected = true;
    e.AddFirst();
    EXPECT_EQ(e.list1[run].text, "run (2) (1) (1)");
    EXPECT_EQ(e.list2.size(), 2u);
    e.list2.back().selected = true;
    e.RemoveFirst();
    EXPECT_EQ(e.list1[run].text, "run (2) (1)");
    e.RemoveFirst();  // nothing selected: nothing happens
    EXPECT_EQ(e.list2.size(), 1u);
}

// Entries 2 and 3 move up together and stay selected, and the former entry 1 drops below them. Up
// on entry 0 changes nothing, and Down then moves it to 1.
TEST(SignalListEditor, UpAndDownMoveSelectedBlocks) {
    Rig r;
    SignalListEditor e = r.Open();
    e.list2[2].selected = e.list2[3].selected = true;
    e.Up(e.list2);
    EXPECT_EQ(e.list2[1].text, "RDBUS");
    EXPECT_EQ(e.list2[2].text, "FCBUS");
    EXPECT_TRUE(e.list2[1].selected && e.list2[2].selected && !e.list2[3].selected);
    for (auto& x : e.list2) x.selected = false;
    e.list2[0].selected = true;
    e.Up(e.list2);
    EXPECT_EQ(e.list2[0].text, "read");
    e.Down(e.list2);
    EXPECT_EQ(e.list2[1].text, "read");
}

TEST(SignalListEditor, SwitchingModeEmptiesTheSecondListAndItsMarks) {
    Rig r;
    SignalListEditor e = r.Open();
    const auto run = static_cast<std::size_t>(IndexOf(e.list1, "run"));
    e.list1[run].selected = true;
    e.AddSecond();
    // Switching the second list to module mode empties it and removes every " (2)" mark from
    // list1.
    e.ChooseMode(1);
    EXPECT_TRUE(e.list3.empty());
    EXPECT_EQ(e.list1[run].text, "run");
    EXPECT_TRUE(e.moduleEnabled);
    // Combo entry 1 is DMA1.1, module number 9, and its table has 105 names.
    e.ChooseModule(1);  // DMA1.1
    EXPECT_EQ(e.state().SelectedSignalModule, 9);
    EXPECT_EQ(e.list4.size(), 105u);
    const auto rd = static_cast<std::size_t>(IndexOf(e.list4, "rd"));
    const auto rds = static_cast<std::size_t>(IndexOf(e.list4, "rds"));
    e.list4[rd].selected = e.list4[rds].selected = true;
    e.AddSecond();
    e.list3[0].selected = true;  // "rds" comes first in the table
    e.RemoveSecond();
    // Only the removed name loses its mark; "rd" keeps its " (2)".
    EXPECT_EQ(e.list4[rds].text, "rds");
    EXPECT_EQ(e.list4[rd].text, "rd (2)");
}

// A mode chosen and cancelled is gone at the next opening: the mode shown there is the mode
// the second list's "Add --->" takes its names from, in both stored modes.
TEST(SignalListEditor, EveryOpeningActsInTheModeItShows) {
    struct Case {
        const char* name;
        bool storedModule;  // the lists were stored in the module mode
    };
    // Each case uses a new Rig, so only the first case's Store affects its later openings.
    for (const Case c : {Case{"stored CPU mode", false}, Case{"stored module mode", true}}) {
        Rig r;
        if (c.storedModule) {
            SignalListEditor e = r.Open();
            e.ChooseMode(1);
            e.ChooseModule(0);  // the memory module
            e.list4[0].selected = true;
            e.AddSecond();
            e.Store();
            // The memory module is stored as module number 13.
            ASSERT_EQ(r.live.SecondScreenModule, 13) << c.name;
        }
        {
            SignalListEditor e = r.Open();
            ASSERT_EQ(e.moduleEnabled, c.storedModule) << c.name;
            // The editor is dropped without Store, so the chosen mode must not reach the next
            // opening.
            e.ChooseMode(c.storedModule ? 0 : 1);  // the other mode, then Cancel
        }
        SignalListEditor e = r.Open();
        EXPECT_EQ(e.moduleEnabled, c.storedModule) << c.name;
        EXPECT_EQ(e.state().SecondScreenMode, c.storedModule ? 1 : 0) << c.name;
        // Add from the list the mode shows.
        EntryList& source = c.storedModule ? e.list4 : e.list1;
        // Index 1 of list4 and index 30 of list1 are not in any list before this addition, so the
        // new " (2)" mark can be checked with ends_with.
        const std::size_t pick = c.storedModule ? 1 : 30;
        const std::string name(Sig_PlainName(source[pick].text));
        source[pick].selected = true;
        const std::size_t before = e.list3.size();
        EXPECT_EQ(e.AddSecond(), "") << c.name;
        ASSERT_EQ(e.list3.size(), before + 1) << c.name;
        EXPECT_EQ(e.list3.back().text, name) << c.name;
        EXPECT_TRUE(source[pick].text.ends_with(" (2)")) << c.name;
    }
}

TEST(SignalListEditor, EnglishControllerEntriesMapLikeSerbianOnes) {
    Rig r;
    // English names, one DMA unit and two units in the first KP group, which give the combo a
    // fourth entry.
    SignalListEditor e = r.Open("E", 1, 2, 0);
    // The English combo shows "PC1.2" where the module mapping below uses "KP1.2", and both lead
    // to module 2.
    EXPECT_EQ(e.combo[3], "PC1.2");
    e.ChooseMode(1);
    e.ChooseModule(3);
    EXPECT_EQ(e.state().SelectedSignalModule, 2);
    EXPECT_EQ(e.list4.size(), 59u);
    // Module numbers are KP1.x to x, KP2.x to 4 + x and DMA1.x to 8 + x, so KP2.4 is 8 and DMA1.3
    // is 11. An empty entry gives -1.
    EXPECT_EQ(Sig_ModuleOfEntry("KP1.2"), 2);
    EXPECT_EQ(Sig_ModuleOfEntry("KP2.4"), 8);
    EXPECT_EQ(Sig_ModuleOfEntry("DMA1.3"), 11);
    EXPECT_EQ(Sig_ModuleOfEntry(""), -1);
}

TEST(SignalListEditor, StoreKeepsTheListsAndTheModuleForTheNextOpening) {
    Rig r;
    SignalListEditor e = r.Open();
    e.ChooseMode(1);
    // Combo index 2 is module number 1, and its list4 holds 59 names.
    e.ChooseModule(2);  // KP1.1
    e.list4[0].selected = true;
    e.AddSecond();
    ASSERT_TRUE(e.ListsChanged());
    e.Store();
    EXPECT_EQ(r.live.SecondScreenModule, 1);
    EXPECT_EQ(r.live.SavedSignalModule, 1);
    EXPECT_EQ(r.live.Signals.SecondScreenCount, 1);
    EXPECT_EQ(r.live.Signals.SecondScreenList[0], "reqrd");
    // The mark is written only into unit index 0's name table; unit index 1's table stays
    // unmarked.
    EXPECT_EQ(r.live.Signals.KpSignalNames[0][0], "reqrd (2)");
    EXPECT_EQ(r.live.Signals.KpSignalNames[1][0], "reqrd");
    // Store writes the same lists into the start state, so the stored choice survives as the start
    // value.
    EXPECT_EQ(r.start.Signals, r.live.Signals);
    EXPECT_EQ(r.start.SecondScreenModule, 1);
    SignalListEditor again = r.Open();
    // Reopening selects the combo entry from the stored module and enables module mode.
    EXPECT_EQ(again.comboIndex, 2);
    EXPECT_TRUE(again.moduleEnabled);
    EXPECT_EQ(again.list4[0].text, "reqrd (2)");
    EXPECT_FALSE(again.ListsChanged());
}

TEST(SignalListEditor, DefaultAndRestore) {
    Rig r;
    SignalListEditor e = r.Open();
    e.ClearAll();
    EXPECT_TRUE(e.ListsChanged());
    // Restore brings back the lists as they were at opening, so nothing counts as changed.
    e.Restore();
    EXPECT_FALSE(e.ListsChanged());
    EXPECT_EQ(e.list1[0].text, "read (1)");
    // Default rebuilds the default tables: nine names marked for the first screen and an empty
    // second list.
    e.Default();
    EXPECT_EQ(e.list1.size(), 104u);
    EXPECT_EQ(e.list2.size(), 9u);
    EXPECT_TRUE(e.list3.empty());
    int marks = 0;
    for (const auto& x : e.list1) marks += x.text.ends_with(" (1)");
    EXPECT_EQ(marks, 9);
}

}  // namespace
}  // namespace drimo
