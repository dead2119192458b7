/*
 * Holds the main window's menu items as named states copied from the constant tree kTree, and
 * changes them by rules tied to the run. Each public change ends with changed(), which calls the
 * listener once. The private helpers item, enableLanguages and tickLanguage change state without
 * telling it, so several steps reach the menu bar as one update. MenuStateFlags outlive
 * Menu_DisableAll: the switching procedures record in them which simulation items were on, and
 * Menu_RestoreAll enables only those again. Items are found by linear search on their names, and a
 * name not in the tree throws out_of_range.
 */
#include "core/app/menu_state.h"

#include <algorithm>
#include <stdexcept>

namespace drimo {

namespace {

// The fields after the parent are enabled, checked and labHidden, with defaults true, false and
// false. So {..., "M_File", true, false, true} is an enabled, unticked item hidden in lab mode,
// and {..., "", false} is a top menu that starts disabled.
constexpr MenuItemDef kTree[] = {
    {"M_File", "&File", ""},
    {"M_File_Open_CPU_file", "Open CPU file", "M_File", true, false, true},
    {"M_File_Open_MEM_file", "Open MEM file", "M_File", true, false, true},
    {"M_File_Open_DMA_file", "Open DMA file", "M_File", true, false, true},
    {"M_File_Open_KP1_file", "Open KP1 file", "M_File", true, false, true},
    {"M_File_Open_KP2_file", "Open KP2 file", "M_File", true, false, true},
    {"M_File_separator4", "-", "M_File", true, false, true},
    {"M_File_Open_QVZ_file", "Open QVZ file", "M_File", true, false, true},
    {"M_File_separator3", "-", "M_File", true, false, true},
    {"M_File_Save_CPU_file", "Save CPU file", "M_File", true, false, true},
    {"M_File_Save_MEM_file", "Save MEM file", "M_File", true, false, true},
    {"M_File_Save_DMA_file", "Save DMA file", "M_File", true, false, true},
    {"M_File_Save_KP1_file", "Save KP1 file", "M_File", true, false, true},
    {"M_File_Save_KP2_file", "Save KP2 file", "M_File", true, false, true},
    {"M_File_separator2", "-", "M_File", true, false, true},
    {"M_File_Save_QVZ_file", "Save QVZ file", "M_File", true, false, true},
    {"M_File_separator1", "-", "M_File", true, false, true},
    {"M_File_Exit", "E&xit", "M_File"},
    {"M_View", "&View", ""},
    {"M_View_ClockBar", "&Clock bar on system window", "M_View", true, true},
    {"M_View_SignalGraph", "Cl&ock signal graph", "M_View", true, true},
    {"M_View_separator1", "-", "M_View"},
    {"M_View_Parameters_CPU", "C&PU hierar.", "M_View", false},
    {"M_View_separator2", "-", "M_View"},
    {"M_View_Serbian", "&Serbian", "M_View", true, true},
    {"M_View_SerbianCE", "Se&rbian (Win3.1x CE)", "M_View"},
    {"M_View_English", "&English", "M_View"},
    {"M_Step", "&Step", "", false},
    {"M_Step_Up", "&Up", "M_Step"},
    {"M_Step_Main", "Mai&n", "M_Step"},
    {"M_Step_separator1", "-", "M_Step"},
    {"M_Step_More", "&More", "M_Step"},
    {"M_Step_Clear", "C&lear", "M_Step"},
    {"M_Step_separator2", "-", "M_Step"},
    {"M_Step_Clk", "&Clk+", "M_Step"},
    {"M_Step_Ins", "&Ins+", "M_Step"},
    {"M_Step_Prg", "&Prg+", "M_Step"},
    {"M_Step_separator3", "-", "M_Step"},
    {"M_Step_Demo", "&Demo", "M_Step"},
    {"M_Utility", "&Utility", "", false},
    {"M_Utility_Statistics", "&Do Statistics for Show signals utility", "M_Utility", true, true,
     true},
    {"M_Utility_separator1", "-", "M_Utility", true, false, true},
    {"M_Utility_Memorydump", "&Memory dump", "M_Utility", false},
    {"M_Utility_Show_Registers", "&Show registers", "M_Utility", false},
    {"M_Utility_Show_Signals", "S&how signals", "M_Utility", false},
    {"M_Utility_Change_Show_Signals_List", "&Change show signals list", "M_Utility", false, false,
     true},
    {"M_Utility_separator2", "-", "M_Utility", true, false, true},
    {"M_Utility_Complete_Init", "Complete &Initialization", "M_Utility", false, false, true},
    {"M_Utility_Partial_Init", "&Partial Initialization", "M_Utility", false, false, true},
    {"M_Utility_Show_Change", "Sho&w/Change", "M_Utility", false, false, true},
    {"M_Utility_separator3", "-", "M_Utility", true, false, true},
    {"M_Utility_Show_Change_EAL", "Editor/&Asembler/Loader", "M_Utility", false, false, true},
    {"M_Window", "&Window", ""},
    {"M_Move_Window_Top_Left", "&Move window Top-Left", "M_Window"},
    {"M_Window_Status_bar", "&Status bar", "M_Window", true, true},
    {"M_Help", "&Help", ""},
    {"M_Help_Help", "&Help", "M_Help"},
    {"M_Help_separator1", "-", "M_Help"},
    {"M_Help_About", "&About", "M_Help"},
};

// Entry k-1 here is simulation item k of MenuStateFlags; Menu_EnableSimulation and Menu_RestoreAll
// address items by that number, so this order must stay matched to the flags.
constexpr std::string_view kSimulationItems[] = {
    "M_Step",
    "M_Utility",
    "M_Utility_Statistics",
    "M_Utility_Memorydump",
    "M_Utility_Show_Registers",
    "M_Utility_Show_Signals",
    "M_Utility_Change_Show_Signals_List",
    "M_Utility_Complete_Init",
    "M_Utility_Partial_Init",
    "M_Utility_Show_Change",
    "M_Utility_Show_Change_EAL",
    "M_View_Parameters_CPU",
};

constexpr std::string_view kFileItems[] = {
    "M_File_Open_CPU_file", "M_File_Open_MEM_file", "M_File_Open_DMA_file", "M_File_Open_KP1_file",
    "M_File_Open_KP2_file", "M_File_Open_QVZ_file", "M_File_Save_CPU_file", "M_File_Save_MEM_file",
    "M_File_Save_DMA_file", "M_File_Save_KP1_file", "M_File_Save_KP2_file", "M_File_Save_QVZ_file",
};

constexpr std::string_view kLanguageItems[] = {"M_View_Serbian", "M_View_SerbianCE",
                                               "M_View_English"};
// Parallel to kLanguageItems: the code at index i belongs to the item at index i.
constexpr std::string_view kLanguageCodes[] = {"S", "S_CE", "E"};

// Only these six top menus are disabled by Menu_DisableAll; their items keep their own states.
constexpr std::string_view kTopMenus[] = {"M_File",    "M_View",   "M_Step",
                                          "M_Utility", "M_Window", "M_Help"};

}  // namespace

std::span<const MenuItemDef> MenuTree() {
    return kTree;
}
std::span<const std::string_view> SimulationItems() {
    return kSimulationItems;
}
std::span<const std::string_view> FileItems() {
    return kFileItems;
}

// Linear match on the code; an unknown code gives an empty view, which callers can test with
// empty().
std::string_view LanguageItem(std::string_view code) {
    for (size_t i = 0; i < 3; ++i)
        if (kLanguageCodes[i] == code) return kLanguageItems[i];
    return {};
}

std::string_view LanguageOfItem(std::string_view item) {
    for (size_t i = 0; i < 3; ++i)
        if (kLanguageItems[i] == item) return kLanguageCodes[i];
    return {};
}

MenuModel::MenuModel() {
    // Items are copied in tree order, so ItemAt's index equals the MenuTree() index, and all of
    // them start visible.
    items_.reserve(std::size(kTree));
    // Afterwards the statistics item's place is found once, so StatisticsChecked reads it without
    // a search; that loop relies on the name being present in kTree.
    for (const MenuItemDef& d : kTree)
        items_.emplace_back(std::string(d.name),
                            MenuItemState{std::string(d.caption), d.enabled, d.checked, true});
    while (items_[statisticsItem_].first != "M_Utility_Statistics") ++statisticsItem_;
}

bool MenuModel::Has(std::string_view name) const {
    return std::any_of(items_.begin(), items_.end(),
                       [&](const auto& p) { return p.first == name; });
}

const MenuItemState& MenuModel::Item(std::string_view name) const {
    for (const auto& [n, s] : items_)
        if (n == name) return s;
    // An unknown name throws instead of returning a default, so a misspelled item name fails
    // loudly at its first use.
    throw std::out_of_range("no menu item " + std::string(name));
}

MenuItemState& MenuModel::item(std::string_view name) {
    // The non-const lookup reuses the const one, so there is a single search and a single
    // out_of_range path; the object itself is non-const in this call.
    return const_cast<MenuItemState&>(static_cast<const MenuModel*>(this)->Item(name));
}

void MenuModel::SetEnabled(std::string_view name, bool enabled) {
    item(name).enabled = enabled;
    changed();
}

void MenuModel::SetChecked(std::string_view name, bool checked) {
    item(name).checked = checked;
    changed();
}

void MenuModel::SetCaption(std::string_view name, std::string caption) {
    item(name).caption = std::move(caption);
    changed();
}

// Any flag other than 1 disables the three language items; no listener call is made, so callers
// notify after their other changes.
void MenuModel::enableLanguages(int flag) {
    for (std::string_view n : kLanguageItems) item(n).enabled = flag == 1;
}

void MenuModel::Menu_EnableLanguages(int flag) {
    enableLanguages(flag);
    changed();
}

void MenuModel::Menu_EnableSimulation(int flag, const MenuInputs& in) {
    // set keeps flag k and the enabled state of simulation item k in step, with k from 1 to 12.
    auto set = [&](int k, bool on) {
        MenuStateFlags[k] = on ? 1 : 0;
        item(kSimulationItems[k - 1]).enabled = on;
    };
    if (flag == 1) {
        // Switching the simulation on disables the language items.
        enableLanguages(0);
        set(1, true);
        set(2, true);
        // Statistics (item 3) is enabled only at time 0; at any other time flag 3 and the item
        // keep the state they had.
        if (in.sys_time == 0) set(3, true);
        // Flags 4 and 5 are set here, and their items, Memory dump and Show registers, are enabled
        // directly below.
        MenuStateFlags[4] = 1;
        MenuStateFlags[5] = 1;
        // Show signals and its list editor (items 6 and 7) come on only while recording is "DA";
        // otherwise they keep their previous state.
        if (in.StatisticsFlag == "DA") {
            set(6, true);
            set(7, true);
        }
        item("M_Utility_Memorydump").enabled = true;
        item("M_Utility_Show_Registers").enabled = true;
        for (int k = 8; k <= 11; ++k) set(k, true);
        set(12, true);
    } else {
        enableLanguages(1);
        // Switching off clears all twelve flags, disables all twelve items and enables the
        // languages again.
        for (int k = 1; k <= 12; ++k) set(k, false);
    }
    changed();
}

void MenuModel::Menu_EnableFileItems(int flag) {
    // File items and language items go on and off together: flag 1 enables both, and any other
    // value disables both.
    enableLanguages(flag == 1 ? 1 : 0);
    for (std::string_view n : kFileItems) item(n).enabled = flag == 1;
    changed();
}

void MenuModel::Menu_DisableAll() {
    // Child items are not touched, so when Menu_RestoreAll re-enables the top menus, the children
    // show their earlier states.
    for (std::string_view n : kTopMenus) item(n).enabled = false;
    changed();
}

void MenuModel::Menu_RestoreAll(const MenuInputs& in) {
    // Only enables: an item whose condition fails keeps the state it has.
    auto enableIf = [&](std::string_view n, bool cond) {
        if (cond) item(n).enabled = true;
    };
    // File, View, Window and Help always come back; Step, Utility and their items only when their
    // flag says so.
    item("M_File").enabled = true;
    item("M_View").enabled = true;
    enableIf("M_Step", MenuStateFlags[1] == 1);
    enableIf("M_Utility", MenuStateFlags[2] == 1);
    // Statistics also needs time 0, and Show signals needs recording "DA", the same conditions
    // that Menu_EnableSimulation applies.
    enableIf("M_Utility_Statistics", MenuStateFlags[3] == 1 && in.sys_time == 0);
    enableIf("M_Utility_Memorydump", MenuStateFlags[4] == 1);
    enableIf("M_Utility_Show_Registers", MenuStateFlags[5] == 1);
    enableIf("M_Utility_Show_Signals", MenuStateFlags[6] == 1 && in.StatisticsFlag == "DA");
    enableIf("M_Utility_Change_Show_Signals_List", MenuStateFlags[7] == 1);
    // Flags 8 to 12 reach the initialization, Show/Change, editor and CPU hierarchy items through
    // kSimulationItems.
    for (int k = 8; k <= 12; ++k) enableIf(kSimulationItems[k - 1], MenuStateFlags[k] == 1);
    item("M_Window").enabled = true;
    item("M_Help").enabled = true;
    changed();
}

void MenuModel::Menu_UtilityOpened(const MenuInputs& in) {
    // At time 0 or before, Statistics can be switched and Show signals is off.
    if (in.sys_time <= 0) {
        MenuStateFlags[3] = 1;
        item("M_Utility_Statistics").enabled = true;
        MenuStateFlags[6] = 0;
        item("M_Utility_Show_Signals").enabled = false;
    } else {
        MenuStateFlags[3] = 0;
        item("M_Utility_Statistics").enabled = false;
        // After time 0, Show signals follows the recording flag; a flag that is neither "NE" nor
        // "DA" leaves item 6 and its flag unchanged.
        if (in.StatisticsFlag == "NE") {
            MenuStateFlags[6] = 0;
            item("M_Utility_Show_Signals").enabled = false;
        } else if (in.StatisticsFlag == "DA") {
            MenuStateFlags[6] = 1;
            item("M_Utility_Show_Signals").enabled = true;
        }
    }
    changed();
}

void MenuModel::Menu_StatisticsSwitch(int64_t sysTime, std::string& statisticsFlag) {
    MenuItemState& stats = item("M_Utility_Statistics");
    // Unticking switches recording to "NE" at any time and turns off both Show signals and its
    // list editor.
    if (stats.checked) {
        stats.checked = false;
        statisticsFlag = "NE";
        MenuStateFlags[6] = 0;
        item("M_Utility_Show_Signals").enabled = false;
        MenuStateFlags[7] = 0;
        item("M_Utility_Change_Show_Signals_List").enabled = false;
    } else if (sysTime <= 0) {  // recording can be switched on only at time 0
        stats.checked = true;
        statisticsFlag = "DA";
        MenuStateFlags[6] = 1;
        item("M_Utility_Show_Signals").enabled = true;
        // "&Change show signals list" comes back only with the next start of the simulation.
    }
    // Called even when the click changed nothing, which is the case of an unticked item after time
    // 0.
    changed();
}

void MenuModel::Menu_StatisticsFailed(std::string& statisticsFlag) {
    // The mark follows the switch: a mark left on would have the clock loop go on observing
    // every pass for a recording that no longer happens.
    item("M_Utility_Statistics").checked = false;
    // Same end state as unticking in Menu_StatisticsSwitch, but reached whatever the tick and the
    // time were.
    statisticsFlag = "NE";
    MenuStateFlags[6] = 0;
    item("M_Utility_Show_Signals").enabled = false;
    MenuStateFlags[7] = 0;
    item("M_Utility_Change_Show_Signals_List").enabled = false;
    changed();
}

void MenuModel::HideLabItems() {
    // Only visibility changes: a hidden item may still be enabled, and SetEnabled or Toggle still
    // act on it.
    for (const MenuItemDef& d : kTree)
        if (d.labHidden) item(d.name).visible = false;
    changed();
}

void MenuModel::tickLanguage(std::string_view code) {
    // Each tick is set from a comparison, so exactly one item is ticked for a known code and none
    // for an unknown one.
    for (size_t i = 0; i < 3; ++i) item(kLanguageItems[i]).checked = kLanguageCodes[i] == code;
}

void MenuModel::TickLanguage(std::string_view code) {
    tickLanguage(code);
    changed();
}

bool MenuModel::ChooseLanguage(std::string_view name) {
    const std::string_view code = LanguageOfItem(name);
    // An empty code means the name is not a language item, and the test comes first, so Item is
    // never asked about such a name. Both cases return false with no listener call.
    if (code.empty() || Item(name).checked) return false;
    TickLanguage(code);
    return true;
}

// Flips the tick whatever kind of item it is; no rule of the simulation is applied.
bool MenuModel::Toggle(std::string_view name) {
    MenuItemState& s = item(name);
    s.checked = !s.checked;
    changed();
    return s.checked;
}

}  // namespace drimo
