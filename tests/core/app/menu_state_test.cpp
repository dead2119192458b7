/*
 * Tests MenuModel, which holds enabled, checked and visible state and a caption for every item of
 * MenuTree, plus the MenuStateFlags array, and tells a listener of each change. The rule methods
 * take MenuInputs of a time and a statistics flag ("DA" or "NE"). Menu_EnableSimulation records in
 * the flags what it switched on. Menu_RestoreAll re-enables only what those flags remember, and
 * Menu_UtilityOpened settles the statistics items from the current time. The order of calls
 * matters: the signal-list editor comes back only with a new Menu_EnableSimulation, not with a
 * statistics switch or a restore.
 */
#include "core/app/menu_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace drimo {
namespace {

// Reads only the enabled state. Visibility and the tick mark are separate fields, checked directly
// where a test needs them.
bool On(const MenuModel& m, std::string_view n) {
    return m.Item(n).enabled;
}

// Every MenuTree entry must exist in a fresh model. At creation the simulation menus are off,
// Serbian and Statistics are ticked, and no flag is set.
TEST(MenuState, TreeAsCreated) {
    MenuModel m;
    // In display order, six top menus; the first and last entries and the lab marks.
    int tops = 0, lab = 0;
    for (const MenuItemDef& d : MenuTree()) {
        if (d.parent.empty()) ++tops;
        if (d.labHidden) ++lab;
        EXPECT_TRUE(m.Has(d.name)) << d.name;
    }
    EXPECT_EQ(tops, 6);
    // 16 + 9 entries carry the labHidden mark.
    EXPECT_EQ(lab, 16 + 9);
    EXPECT_EQ(MenuTree().front().name, "M_File");
    EXPECT_EQ(MenuTree().back().name, "M_Help_About");
    EXPECT_FALSE(On(m, "M_Step"));
    EXPECT_FALSE(On(m, "M_Utility"));
    EXPECT_FALSE(On(m, "M_View_Parameters_CPU"));
    EXPECT_TRUE(m.Item("M_View_Serbian").checked);
    EXPECT_TRUE(m.Item("M_Utility_Statistics").checked);
    // Flags 0 to 12 all start at 0, so a restore before any simulation start enables nothing.
    for (int k = 0; k <= 12; ++k) EXPECT_EQ(m.MenuStateFlags[k], 0);
}

// The loop filters on visibility, not enablement: HideLabItems hides items, and it leaves only
// Exit under File and three entries under Utility.
TEST(MenuState, LabModeLeavesExitAndThreeUtilityItems) {
    MenuModel m;
    m.HideLabItems();
    std::vector<std::string> file, util;
    for (const MenuItemDef& d : MenuTree()) {
        if (!m.Item(d.name).visible) continue;
        if (d.parent == "M_File") file.emplace_back(d.name);
        if (d.parent == "M_Utility") util.emplace_back(d.name);
    }
    EXPECT_EQ(file, std::vector<std::string>{"M_File_Exit"});
    EXPECT_EQ(util, (std::vector<std::string>{"M_Utility_Memorydump", "M_Utility_Show_Registers",
                                              "M_Utility_Show_Signals"}));
}

// With mode 1, Statistics is enabled only at time 0, whatever the flag. Show_Signals and the list
// editor follow the "DA" flag at any time. Flags 3 and 6 record the Statistics and Show_Signals
// outcomes as 1 or 0.
TEST(MenuState, EnableSimulationByTimeAndStatistics) {
    struct Case {
        const char* name;
        int time;
        const char* stats;
        bool statistics, showSignals, list;
    };
    const Case cases[] = {
        {"time 0, DA", 0, "DA", true, true, true},
        {"time 30, DA", 30, "DA", false, true, true},
        {"time 0, NE", 0, "NE", true, false, false},
        {"time 30, NE", 30, "NE", false, false, false},
    };
    // Each case uses a fresh model so that no state carries over between rows.
    for (const Case& c : cases) {
        MenuModel m;
        m.SetEnabled("M_Utility_Statistics", false);  // as left by an earlier run
        m.Menu_EnableSimulation(1, {c.time, c.stats});
        EXPECT_EQ(On(m, "M_Utility_Statistics"), c.statistics) << c.name;
        EXPECT_EQ(m.MenuStateFlags[3], c.statistics ? 1 : 0) << c.name;
        EXPECT_EQ(On(m, "M_Utility_Show_Signals"), c.showSignals) << c.name;
        EXPECT_EQ(On(m, "M_Utility_Change_Show_Signals_List"), c.list) << c.name;
        EXPECT_EQ(m.MenuStateFlags[6], c.showSignals ? 1 : 0) << c.name;
        for (std::string_view n :
             {"M_Step", "M_Utility", "M_Utility_Memorydump", "M_Utility_Show_Registers",
              "M_Utility_Complete_Init", "M_Utility_Show_Change_EAL", "M_View_Parameters_CPU"})
            EXPECT_TRUE(On(m, n)) << c.name << " " << n;
        // The three language items are disabled while the simulation is on, in every case.
        for (std::string_view n : {"M_View_Serbian", "M_View_SerbianCE", "M_View_English"})
            EXPECT_FALSE(On(m, n)) << c.name << " " << n;
    }
}

// A mode of 2 acts as 0: flags 1 to 12 clear, and the language items come back.
TEST(MenuState, OffFlagOfTwoCountsAsOffAndClearsEveryFlag) {
    MenuModel m;
    m.Menu_EnableSimulation(1, {0, "DA"});
    m.Menu_EnableSimulation(2, {0, "DA"});
    for (size_t k = 1; k <= 12; ++k) {
        EXPECT_EQ(m.MenuStateFlags[k], 0) << k;
        // SimulationItems()[k - 1] is the item recorded by flag k. For example, flag 1 pairs with
        // index 0.
        EXPECT_FALSE(On(m, SimulationItems()[k - 1])) << k;
    }
    EXPECT_TRUE(On(m, "M_View_English"));
}

// Menu_DisableAll switches off all six top menus, and Menu_RestoreAll brings them back from the
// flags. The time passed to Menu_RestoreAll does not re-decide Statistics. Menu_UtilityOpened
// does: at 30 Statistics is off and Show_Signals is on, and at 0 the reverse.
TEST(MenuState, DisableAllThenRestoreAllGivesBackRememberedItems) {
    MenuModel m;
    m.Menu_EnableSimulation(1, {0, "DA"});
    m.Menu_DisableAll();
    for (std::string_view n : {"M_File", "M_View", "M_Step", "M_Utility", "M_Window", "M_Help"})
        EXPECT_FALSE(On(m, n)) << n;
    // A Clk+ run moved the time from 0 to 30: the statistics item stays as it was ...
    m.SetEnabled("M_Utility_Statistics", false);
    m.Menu_RestoreAll({30, "DA"});
    for (std::string_view n : {"M_File", "M_View", "M_Step", "M_Utility", "M_Window", "M_Help"})
        EXPECT_TRUE(On(m, n)) << n;
    EXPECT_FALSE(On(m, "M_Utility_Statistics"));
    // ... and opening the Utility menu settles it.
    m.SetEnabled("M_Utility_Statistics", true);
    m.Menu_UtilityOpened({30, "DA"});
    EXPECT_FALSE(On(m, "M_Utility_Statistics"));
    EXPECT_TRUE(On(m, "M_Utility_Show_Signals"));
    m.Menu_UtilityOpened({0, "DA"});
    EXPECT_TRUE(On(m, "M_Utility_Statistics"));
    EXPECT_FALSE(On(m, "M_Utility_Show_Signals"));
}

// Menu_RestoreAll never disables anything. With every flag 0, M_Step stays off and the directly
// enabled Memorydump stays on.
TEST(MenuState, RestoreAllOnlyEnables) {
    MenuModel m;  // all flags 0
    m.SetEnabled("M_Utility_Memorydump", true);
    m.Menu_RestoreAll({0, "DA"});
    EXPECT_FALSE(On(m, "M_Step"));
    EXPECT_TRUE(On(m, "M_Utility_Memorydump"));
}

// When ticked, the switch unticks Statistics and sets "NE" at any time. When unticked, it re-ticks
// and sets "DA" only at time 0. Flag 6 follows Show_Signals, and flag 7 follows the list editor.
TEST(MenuState, StatisticsSwitch) {
    MenuModel m;
    m.Menu_EnableSimulation(1, {0, "DA"});
    std::string flag = "DA";
    m.Menu_StatisticsSwitch(30, flag);  // ticked: unticks at any time
    EXPECT_EQ(flag, "NE");
    EXPECT_FALSE(m.Item("M_Utility_Statistics").checked);
    EXPECT_FALSE(On(m, "M_Utility_Show_Signals"));
    EXPECT_FALSE(On(m, "M_Utility_Change_Show_Signals_List"));
    m.Menu_StatisticsSwitch(30, flag);  // not ticked, time above 0: nothing
    EXPECT_EQ(flag, "NE");
    EXPECT_FALSE(m.Item("M_Utility_Statistics").checked);
    m.Menu_StatisticsSwitch(0, flag);  // time 0: on again
    EXPECT_EQ(flag, "DA");
    EXPECT_TRUE(On(m, "M_Utility_Show_Signals"));
    EXPECT_EQ(m.MenuStateFlags[6], 1);
    // The list editor stays off until the simulation starts again, after a dialog too.
    EXPECT_FALSE(On(m, "M_Utility_Change_Show_Signals_List"));
    EXPECT_EQ(m.MenuStateFlags[7], 0);
    m.Menu_DisableAll();
    m.Menu_RestoreAll({0, "DA"});
    EXPECT_FALSE(On(m, "M_Utility_Change_Show_Signals_List"));
    m.Menu_UtilityOpened({0, "DA"});
    EXPECT_FALSE(On(m, "M_Utility_Change_Show_Signals_List"));
    m.Menu_EnableSimulation(1, {0, "DA"});
    EXPECT_TRUE(On(m, "M_Utility_Change_Show_Signals_List"));
    EXPECT_EQ(m.MenuStateFlags[7], 1);
}

// Menu_StatisticsFailed behaves like switching off: the flag becomes "NE", the tick goes and
// Show_Signals is disabled.
TEST(MenuState, AStatisticsFailureTakesTheMarkOffWithTheSwitch) {
    MenuModel m;
    m.Menu_EnableSimulation(1, {0, "DA"});
    std::string flag = "DA";
    // Guarantees the tick is on before the failure is applied, whatever EnableSimulation left.
    if (!m.StatisticsChecked()) m.Menu_StatisticsSwitch(0, flag);
    ASSERT_TRUE(m.StatisticsChecked());
    m.Menu_StatisticsFailed(flag);
    EXPECT_EQ(flag, "NE");
    EXPECT_FALSE(m.StatisticsChecked());
    EXPECT_FALSE(On(m, "M_Utility_Show_Signals"));
    // The list editor's entry in More is off while recording is: the menu item agrees.
    EXPECT_FALSE(On(m, "M_Utility_Change_Show_Signals_List"));
    m.Menu_StatisticsSwitch(0, flag);  // one click at time 0 switches it on again
    EXPECT_EQ(flag, "DA");
    EXPECT_TRUE(m.StatisticsChecked());
    // The list editor comes back with the next start of the simulation, not with the switch.
    EXPECT_FALSE(On(m, "M_Utility_Change_Show_Signals_List"));
    m.Menu_EnableSimulation(1, {0, "DA"});
    EXPECT_TRUE(On(m, "M_Utility_Change_Show_Signals_List"));
}

// Mode 0 disables every FileItems entry and the language items but leaves Exit enabled. Mode 1
// re-enables both groups.
TEST(MenuState, FileItemsSwitchLanguagesToo) {
    MenuModel m;
    m.Menu_EnableFileItems(0);
    for (std::string_view n : FileItems()) EXPECT_FALSE(On(m, n)) << n;
    EXPECT_FALSE(On(m, "M_View_Serbian"));
    EXPECT_TRUE(On(m, "M_File_Exit"));
    m.Menu_EnableFileItems(1);
    for (std::string_view n : FileItems()) EXPECT_TRUE(On(m, n)) << n;
    EXPECT_TRUE(On(m, "M_View_English"));
}

// ChooseLanguage returns false and changes nothing if the item is already ticked. Otherwise it
// ticks that item and unticks the other two. TickLanguage takes a language code instead of an item
// name.
TEST(MenuState, LanguageItemsTickExactlyOne) {
    MenuModel m;
    EXPECT_FALSE(m.ChooseLanguage("M_View_Serbian"));  // ticked already: nothing
    EXPECT_TRUE(m.ChooseLanguage("M_View_English"));
    EXPECT_TRUE(m.Item("M_View_English").checked);
    EXPECT_FALSE(m.Item("M_View_Serbian").checked);
    EXPECT_FALSE(m.Item("M_View_SerbianCE").checked);
    EXPECT_FALSE(m.ChooseLanguage("M_View_English"));
    m.TickLanguage("S_CE");
    EXPECT_TRUE(m.Item("M_View_SerbianCE").checked);
    EXPECT_FALSE(m.Item("M_View_English").checked);
}

// Every change of the model reaches its listener, which the menu bar mirrors from: each rule and
// each single change, and nothing else.
TEST(MenuState, EveryChangeIsToldToTheListener) {
    // Times 0 and 30. The statistics lambdas share the flag string by reference, so it can change
    // between them.
    const MenuInputs at0{0, "DA"}, later{30, "DA"};
    std::string flag = "DA";
    // Each entry applies one kind of change to a fresh model, listing every public mutator and
    // rule method.
    const std::pair<const char*, std::function<void(MenuModel&)>> changes[] = {
        {"simulation on", [&](MenuModel& m) { m.Menu_EnableSimulation(1, at0); }},
        {"simulation off", [&](MenuModel& m) { m.Menu_EnableSimulation(0, at0); }},
        {"file items off", [](MenuModel& m) { m.Menu_EnableFileItems(0); }},
        {"languages off", [](MenuModel& m) { m.Menu_EnableLanguages(0); }},
        {"disable all", [](MenuModel& m) { m.Menu_DisableAll(); }},
        {"restore all", [&](MenuModel& m) { m.Menu_RestoreAll(later); }},
        {"utility opened", [&](MenuModel& m) { m.Menu_UtilityOpened(later); }},
        {"statistics switch", [&](MenuModel& m) { m.Menu_StatisticsSwitch(0, flag); }},
        {"statistics failed", [&](MenuModel& m) { m.Menu_StatisticsFailed(flag); }},
        {"lab items hidden", [](MenuModel& m) { m.HideLabItems(); }},
        {"language ticked", [](MenuModel& m) { m.TickLanguage("E"); }},
        {"language chosen", [](MenuModel& m) { m.ChooseLanguage("M_View_English"); }},
        {"toggle", [](MenuModel& m) { m.Toggle("M_View_ClockBar"); }},
        {"enabled", [](MenuModel& m) { m.SetEnabled("M_Help", false); }},
        {"ticked", [](MenuModel& m) { m.SetChecked("M_Window_Status_bar", false); }},
        {"caption", [](MenuModel& m) { m.SetCaption("M_View_Parameters_CPU", "&Parameters"); }},
    };
    for (const auto& [what, change] : changes) {
        MenuModel m;
        int told = 0;
        m.SetListener([&] { ++told; });
        change(m);
        // At least once, since one rule may change many items and may notify for each.
        EXPECT_GE(told, 1) << what;
    }
    MenuModel m;
    int told = 0;
    m.SetListener([&] { ++told; });
    // A choice that changes nothing and a plain read must both stay silent.
    EXPECT_FALSE(m.ChooseLanguage("M_View_Serbian"));  // ticked already: no change
    (void)m.Item("M_File");
    EXPECT_EQ(told, 0);
}

}  // namespace
}  // namespace drimo
