/*
 * Drives SchematicWindows through a FakeShell that records what the windows report: shown and
 * unloaded forms, status titles, system-map marks, page choices and step-text rebuilds. Rig writes
 * the unit counts and control-unit kind before opening the system window, so each test starts at
 * window 1 with those settings. Replay repeats block clicks to reach deeper windows. Results are
 * compared with the window table, through FindSchematicWindow and ExpectedChild, and with fixed
 * codes and control states. The tree walk also proves that every table window can be reached and
 * left again by Up.
 */
#include "core/windows/schematic_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/painters/paint_dispatch.h"
#include "tests/core/windows/windows_rig.h"

namespace drimo {
namespace {

// Every override appends to a list, so tests can compare the exact order of shell calls; events
// holds show, unload and mode messages in one sequence.
struct FakeShell : WindowShell {
    std::vector<std::string> events;
    int stepTextRebuilds = 0;
    std::vector<int> titles;
    std::vector<int> marks;
    void FormShown(std::string_view f) override { events.push_back("show " + std::string(f)); }
    void FormUnloaded(std::string_view f) override { events.push_back("unload " + std::string(f)); }
    void Win_SetTitles(std::int16_t code) override { titles.push_back(code); }
    void Win_MarkSystemMap(std::int16_t code) override { marks.push_back(code); }
    void RebuildCpuStepText() override { ++stepTextRebuilds; }
    void UnloadUtilityWindows() override { events.push_back("utility closed"); }
    void LeavePageMode() override { events.push_back("page mode off"); }
    void PageChosen(std::int16_t code) override {
        events.push_back("page of " + std::to_string(code));
    }
    void LeaveSimulationView() override { events.push_back("start window"); }
};

using Click = std::pair<std::string, std::string>;  // form, block

// The settings are written before OpenSystemWindow so the first window loads with these counts and
// this kind.
struct Rig : testing::WindowsRig<FakeShell> {
    Rig(UnitCounts counts, int kind) {
        win.settings.UnitCount = counts;
        win.settings.ControlUnitKind = kind;
        win.OpenSystemWindow();
    }
    // Each pair names the form that receives the click and the block on it; the clicks are applied
    // in order, starting from the system window.
    void Replay(const std::vector<Click>& path) {
        for (const auto& [form, block] : path) win.BlockClick(form, block);
    }
    // The loaded form names are returned as a set, so comparisons ignore load order.
    std::set<std::string> Loaded() const {
        auto v = win.LoadedForms();
        return {v.begin(), v.end()};
    }
};

// Returns the forms a window occupies: its own form, plus its companion when the table gives one.
// The lookup result is used directly, so code must be a table code.
std::set<std::string> FormsOf(int code) {
    const SchematicWindow* w = FindSchematicWindow(code);
    std::set<std::string> s{std::string(w->form)};
    if (!w->companion.empty()) s.insert(std::string(w->companion));
    return s;
}

// Turns the table's symbolic child values into the code a click should reach. The
// control-unit-kind child gives 115 + kind, so kind 2 gives 117. A group child gives the direct
// window when its count is exactly 1 (18 for the KP groups, 17 for DMA), and the group window 131,
// 132 or 133 otherwise. With counts {2,3,2}, the KP1 child is 131. Any other value is already the
// code.
int ExpectedChild(const SchematicWindow& w, const WindowBlock& b, const UnitCounts& n, int kind) {
    switch (b.child) {
        case kChildByControlUnitKind:
            return 115 + kind;
        case kChildKp1Group:
            return n[0] == 1 ? 18 : 131;
        case kChildKp2Group:
            return n[1] == 1 ? 18 : 132;
        case kChildDmaGroup:
            return n[2] == 1 ? 17 : 133;
        default:
            (void)w;
            return b.child;
    }
}

// Walks the whole tree from the system window by block clicks, for every control-unit kind and
// several unit configurations: each click opens the table's child in place of its parent, and
// Up from the child comes back to exactly the parent.
TEST(SchematicWindows, EveryWindowOpensFromItsParentAndGoesBackUp) {
    // The configurations mix counts of 0, 1 and more, so ExpectedChild chooses both the direct
    // windows and the group windows.
    const UnitCounts configs[] = {{1, 1, 1}, {4, 4, 4}, {2, 3, 2}, {0, 0, 0}, {3, 1, 1}};
    std::set<int> reached;
    for (int kind = 0; kind <= 3; ++kind) {
        for (const UnitCounts& n : configs) {
            // The walk is breadth-first: each queue entry holds a window code and the click path
            // from window 1. The seen set explores each code once per kind and configuration.
            std::deque<std::pair<int, std::vector<Click>>> queue{{1, {}}};
            std::set<int> seen{1};
            while (!queue.empty()) {
                auto [code, path] = queue.front();
                queue.pop_front();
                reached.insert(code);
                const SchematicWindow& w = *FindSchematicWindow(code);
                for (const WindowBlock& b : w.blocks) {
                    if (b.child == kChildMemoryDump) continue;  // a listing, not a window
                    // A fresh Rig replays the full path for every block, so each block is tried
                    // from an untouched state and not after the sibling clicks.
                    Rig rig(n, kind);
                    rig.Replay(path);
                    ASSERT_EQ(rig.win.nav.ActiveWindowCode, code);
                    const std::string at = "kind " + std::to_string(kind) + " counts " +
                                           std::to_string(n[0]) + std::to_string(n[1]) +
                                           std::to_string(n[2]) + ": " + std::string(w.form) + "." +
                                           std::string(b.control);
                    // A block that BlockActs reports as inactive must leave the active window
                    // unchanged when clicked, and nothing deeper is explored from it.
                    if (!rig.win.BlockActs(w.form, b.control)) {
                        rig.win.BlockClick(w.form, b.control);
                        EXPECT_EQ(rig.win.nav.ActiveWindowCode, code) << at << " must do nothing";
                        continue;
                    }
                    const int child = ExpectedChild(w, b, n, kind);
                    rig.win.BlockClick(w.form, b.control);
                    EXPECT_EQ(rig.win.nav.ActiveWindowCode, child) << at;
                    // After the click only the child's forms may be loaded; the parent and any
                    // companion must be gone.
                    EXPECT_EQ(rig.Loaded(), FormsOf(child)) << at;
                    // A double-click on the child's form acts as Up and must bring back exactly
                    // the parent's forms.
                    rig.win.DoubleClick(FindSchematicWindow(child)->form);
                    EXPECT_EQ(rig.win.nav.ActiveWindowCode, code) << at << " then Up";
                    EXPECT_EQ(rig.Loaded(), FormsOf(code)) << at << " then Up";
                    // Only a child not seen before is queued, with its path extended by this
                    // click.
                    if (seen.insert(child).second) {
                        auto next = path;
                        next.emplace_back(std::string(w.form), std::string(b.control));
                        queue.emplace_back(child, std::move(next));
                    }
                }
            }
        }
    }
    // Every table code must be reached under some kind and configuration.
    for (const SchematicWindow& w : SchematicWindowTable()) {
        EXPECT_TRUE(reached.count(w.code)) << w.code << " is never reached";
    }
}

// While RunMode::Demo is set, Up and a double-click both keep window 1. With RunMode::None, Up
// goes to kStartWindowCode and leaves no form loaded.
TEST(SchematicWindows, UpFromTheSystemWindowLeavesForTheStartWindowUnlessARunIsGoing) {
    Rig rig({1, 0, 1}, 0);
    rig.runMode = RunMode::Demo;
    rig.win.Step_UpCmdAlias();
    EXPECT_EQ(rig.win.nav.ActiveWindowCode, 1);
    rig.win.DoubleClick("v3_1");  // the top diagram has no double-click
    EXPECT_EQ(rig.win.nav.ActiveWindowCode, 1);
    rig.runMode = RunMode::None;
    rig.win.Step_UpCmdAlias();
    EXPECT_EQ(rig.win.nav.ActiveWindowCode, kStartWindowCode);
    EXPECT_TRUE(rig.Loaded().empty());
}

// Opening window 11 must show v3_11 first, then close the utility windows, then unload v3_1, and
// must title the status with 11.
TEST(SchematicWindows, ChildIsShownBeforeTheParentUnloads) {
    Rig rig({1, 0, 1}, 0);
    rig.shell.events.clear();
    rig.win.BlockClick("v3_1", "Image5");
    EXPECT_EQ(rig.shell.events,
              (std::vector<std::string>{"show v3_11", "utility closed", "unload v3_1"}));
    EXPECT_EQ(rig.shell.titles.back(), 11);
}

// With kind 1, window 116's Image12 opens 1164, which has a companion. The main form is shown
// first, then the companion, each at a fixed geometry. A double-click on the companion goes Up to
// 116 and leaves only 116's forms loaded.
TEST(SchematicWindows, CompanionStripIsPlacedShownAndGoesUpWithItsWindow) {
    Rig rig({1, 0, 1}, 1);
    rig.Replay({{"v3_1", "Image5"}, {"v3_11", "Image8"}});
    ASSERT_EQ(rig.win.nav.ActiveWindowCode, 116);
    rig.shell.events.clear();
    rig.win.BlockClick("v3_116", "Image12");
    EXPECT_EQ(rig.shell.events[0], "show v3_1164");
    EXPECT_EQ(rig.shell.events[1], "show v3_1164p");
    EXPECT_EQ(rig.win.Form("v3_1164p")->geometry(), (FormGeometry{45, 45, 9570, 2300}));
    EXPECT_EQ(rig.win.Form("v3_1164")->geometry(), (FormGeometry{45, 2330, 9570, 3860}));
    rig.win.DoubleClick("v3_1164p");
    EXPECT_EQ(rig.win.nav.ActiveWindowCode, 116);
    EXPECT_EQ(rig.Loaded(), FormsOf(116));
}

// All five flags start at 1 and firstPass is 1. Opening 111 rebuilds the step text once, clears
// every flag but the first and sets CpuSubBlock to 1. Win_Up then resets CpuSubBlock to 0.
TEST(SchematicWindows, CpuSubBlockMarking) {
    Rig rig({1, 0, 1}, 0);
    rig.win.display->SubBlockTextFlags = {1, 1, 1, 1, 1};  // as the defaults leave them
    rig.win.BlockClick("v3_1", "Image5");
    *rig.win.firstPass = 1;  // a step has just run
    rig.shell.stepTextRebuilds = 0;
    rig.win.BlockClick("v3_11", "Image4");  // flag already 1: marked by the navigation only
    EXPECT_EQ(rig.shell.stepTextRebuilds, 1);
    EXPECT_EQ(rig.win.display->SubBlockTextFlags, (std::array<int16_t, 5>{1, 0, 0, 0, 0}));
    EXPECT_EQ(rig.win.display->CpuSubBlock, 1);
    rig.win.Win_Up();
    EXPECT_EQ(rig.win.display->CpuSubBlock, 0);
    // This sub-block's flag was cleared by the first opening, so opening it rebuilds the text
    // (count 2). A second opening with no step in between does not rebuild, and the flag stays 1.
    rig.win.BlockClick("v3_11", "Image5");
    EXPECT_EQ(rig.shell.stepTextRebuilds, 2);
    rig.win.Win_Up();
    rig.win.BlockClick("v3_11", "Image5");
    EXPECT_EQ(rig.shell.stepTextRebuilds, 2) << "second opening before the next step";
    EXPECT_EQ(rig.win.display->SubBlockTextFlags, (std::array<int16_t, 5>{1, 1, 0, 0, 0}));
}

// With DisplayValid 0, window 11's Label22 gets no state, so Find returns nullptr. With 1 it is
// painted. The status title is set in both cases.
TEST(SchematicWindows, ActivatePaintsOnlyWhileTheSnapshotIsValid) {
    for (int valid : {0, 1}) {
        Rig rig({1, 0, 1}, 0);
        rig.win.display->DisplayValid = static_cast<int16_t>(valid);
        rig.win.BlockClick("v3_1", "Image5");
        const ControlState* bus = rig.win.Form("v3_11")->Find("Label22");
        EXPECT_EQ(bus != nullptr, valid == 1) << "DisplayValid " << valid;
        EXPECT_EQ(rig.shell.titles.back(), 11);
    }
}

TEST(SchematicWindows, SystemWindowLoadFollowsUnitCountsAndLanguage) {
    Rig rig({0, 1, 3}, 0);
    // The language is set after Rig has already opened the system window, so Win_Up and a second
    // OpenSystemWindow are needed for the load to use "E".
    rig.language = "E";
    rig.win.Win_Up();
    rig.win.OpenSystemWindow();
    const FormState& f = *rig.win.Form("v3_1");
    // With counts {0,1,3}, the empty KP1 group still reads PC1 but is disabled, KP2 reads PC2 and
    // the three DMA units read DMA1.x.
    EXPECT_EQ(f.Find("Label5(5)")->caption, "PC1");
    EXPECT_EQ(f.Find("Label5(5)")->enabled, false);
    EXPECT_EQ(f.Find("Label5(9)")->caption, "PC2");
    EXPECT_EQ(f.Find("Label5(19)")->caption, "DMA1.x");
    EXPECT_EQ(f.Find("Label5(49)")->visible, true);
    EXPECT_EQ(f.Find("Label5(21)")->caption, "CPU");
    EXPECT_FALSE(rig.win.BlockActs("v3_1", "Image2"));
    // KP2 has a single unit, so Image3 opens 18 directly with unit 5 selected, and the map is
    // marked 5.
    rig.win.BlockClick("v3_1", "Image3");
    EXPECT_EQ(rig.win.nav.ActiveWindowCode, 18);
    EXPECT_EQ(rig.win.nav.SelectedUnit, 5);
    EXPECT_EQ(rig.shell.marks.back(), 5);
}

// In S, single-unit groups on window 11 read KP1, KP2 and DMA; in E they read PC1, PC2 and DMA. In
// E with {2,0,3} both controller groups get ".x" and the DMA caption stays stored. S_CE writes
// none of the three.
TEST(SchematicWindows, CpuWindowUnitGroupNames) {
    struct Case {
        UnitCounts n;
        const char* lang;
        const char* kp1;
        const char* kp2;
        const char* dma;
    };
    const Case cases[] = {{{1, 1, 1}, "S", "KP1", "KP2", "DMA"},
                          {{1, 1, 1}, "E", "PC1", "PC2", "DMA"},
                          {{2, 0, 3}, "E", "PC1.x", "PC2.x", nullptr},
                          {{2, 0, 3}, "S_CE", nullptr, nullptr, nullptr}};
    for (const Case& c : cases) {
        Rig rig(c.n, 0);
        rig.language = c.lang;
        rig.win.BlockClick("v3_1", "Image5");
        const FormState& f = *rig.win.Form("v3_11");
        // cap gives "(stored)" when the control has no state or the load wrote no caption to it.
        const auto cap = [&](const char* name) -> std::string {
            const ControlState* s = f.Find(name);
            return s && s->caption ? *s->caption : std::string("(stored)");
        };
        EXPECT_EQ(cap("Label29(37)"), c.kp1 ? c.kp1 : "(stored)") << c.lang;
        EXPECT_EQ(cap("Label29(0)"), c.kp2 ? c.kp2 : "(stored)") << c.lang;
        EXPECT_EQ(cap("Label23"), c.dma ? c.dma : "(stored)") << c.lang;
    }
}

// Only the units present in a group can be opened, whatever the count; the others are greyed.
TEST(SchematicWindows, GroupPreparationMakesExactlyThePresentUnitsClickable) {
    // The rig opens 133 with four DMA units, then lowers the count to n and reruns
    // Win_PrepareDmaGroup, so that call alone decides which unit blocks act.
    for (int n = 0; n <= 4; ++n) {
        Rig rig({4, 1, 4}, 0);
        rig.win.BlockClick("v3_1", "Image7");
        ASSERT_EQ(rig.win.nav.ActiveWindowCode, 133);
        rig.win.settings.UnitCount = {4, 1, n};
        rig.language = "E";
        rig.win.Win_PrepareDmaGroup();
        const FormState& f = *rig.win.Form("v3_133");
        const char* labels[] = {"Label5(14)", "Label5(15)", "Label5(13)", "Label5(50)"};
        // Unit i's picture acts, and its label is enabled, exactly when i <= n. Every label reads
        // DMA1.i whatever n is, and an enabled left unset counts as enabled.
        for (int i = 1; i <= 4; ++i) {
            const std::string pic = "Image3(" + std::to_string(i) + ")";
            EXPECT_EQ(rig.win.BlockActs("v3_133", pic), i <= n) << "n " << n << " unit " << i;
            const ControlState* l = f.Find(labels[i - 1]);
            EXPECT_EQ(l->caption, "DMA1." + std::to_string(i));
            EXPECT_EQ(l->enabled.value_or(true), i <= n) << "n " << n << " unit " << i;
        }
        // Label5(49) is hidden and the map is marked 29 for every n, including 0.
        EXPECT_EQ(f.Find("Label5(49)")->visible, false);
        EXPECT_EQ(rig.shell.marks.back(), 29);
    }
}

// The units are numbered per group: with four KP2 units, Image3(3) on 132 selects unit 7, so KP2
// starts at 5 and DMA at 9. The DMA selection is also stored in SelectedDmaUnit, and window 181
// opened from 17 is titled 181.
TEST(SchematicWindows, UnitClickSelectsTheUnitBeforeItsWindowPaints) {
    Rig rig({1, 4, 4}, 0);
    rig.win.BlockClick("v3_1", "Image3");
    ASSERT_EQ(rig.win.nav.ActiveWindowCode, 132);
    rig.win.BlockClick("v3_132", "Image3(3)");
    EXPECT_EQ(rig.win.nav.ActiveWindowCode, 18);
    EXPECT_EQ(rig.win.nav.SelectedUnit, 7);
    EXPECT_EQ(rig.shell.marks.back(), 53);
    rig.win.Win_Up();
    rig.win.Win_Up();
    rig.win.BlockClick("v3_1", "Image7");
    rig.win.BlockClick("v3_133", "Image3(1)");
    EXPECT_EQ(rig.win.nav.SelectedUnit, 9);
    EXPECT_EQ(rig.win.nav.SelectedDmaUnit, 9);
    EXPECT_EQ(rig.shell.marks.back(), 21);
    rig.win.BlockClick("v3_17", "Image1");
    EXPECT_EQ(rig.shell.titles.back(), 181);
    rig.win.Win_Up();
    EXPECT_EQ(rig.win.nav.ActiveWindowCode, 17);
}

// Reaching paged window 1112 sets TargetWindowCode to 1112. Up must tell the shell to leave page
// mode before anything else.
TEST(SchematicWindows, UpFromAPagedWindowLeavesThePageMode) {
    Rig rig({1, 0, 1}, 0);
    rig.Replay({{"v3_1", "Image5"}, {"v3_11", "Image4"}, {"v3_111", "Image2"}});
    ASSERT_EQ(rig.win.nav.ActiveWindowCode, 1112);
    EXPECT_EQ(rig.win.nav.TargetWindowCode, 1112);
    rig.shell.events.clear();
    rig.win.Win_Up();
    EXPECT_EQ(rig.shell.events.front(), "page mode off");
}

// A paged window's own options keep the page where it is owned; anything else leaves it.
TEST(SchematicWindows, PageOptionsOfAWindowKeepItsPage) {
    // A local DisplayState with page 1 replaces the rig's, so GprPage can be read after each
    // click.
    Rig rig({1, 0, 1}, 0);
    DisplayState display;
    display.GprPage = 1;
    display.DisplayValid = 1;
    rig.win.display = &display;
    rig.Replay({{"v3_1", "Image5"}, {"v3_11", "Image4"}, {"v3_111", "Image2"}});
    ASSERT_EQ(rig.win.nav.ActiveWindowCode, 1112);
    struct Case {
        const char* form;
        const char* control;
        int page;     // the page after the click
        bool chosen;  // the shell heard of it
    };
    // The cases run in order on one rig, so each page follows from the row before. Option3D4
    // reports its page each time, even when chosen twice. Option3D5, an image, and an option on
    // window 111 keep page 4 and report nothing.
    const Case cases[] = {
        {"v3_1112", "Option3D3", 3, true},  {"v3_1112", "Option3D1", 1, true},
        {"v3_1112", "Option3D4", 4, true},  {"v3_1112", "Option3D4", 4, true},
        {"v3_1112", "Option3D5", 4, false}, {"v3_1112", "Image6(0)", 4, false},
        {"v3_111", "Option3D2", 4, false},
    };
    for (const Case& c : cases) {
        rig.shell.events.clear();
        rig.win.OptionClick(c.form, c.control);
        EXPECT_EQ(display.GprPage, c.page) << c.form << " " << c.control;
        // chosen means the shell heard exactly one page choice, for 1112, and no other event.
        EXPECT_EQ(rig.shell.events == std::vector<std::string>{"page of 1112"}, c.chosen)
            << c.form << " " << c.control;
    }
}

}  // namespace
}  // namespace drimo
