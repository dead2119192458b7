#pragma once
// The menus of the main window as data: the tree with each item's state when the window is
// created, and the rules that switch items on and off as the run moves between the start
// window, the simulation, the system dialogs and running commands. The Qt menu bar mirrors it:
// every change is told to one listener, which brings the menu bar in line at once.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace drimo {

struct MenuItemDef {
    std::string_view name;
    std::string_view caption;  // "-" for a separator
    std::string_view parent;   // empty for the six top menus
    bool enabled = true;
    bool checked = false;
    bool labHidden = false;  // hidden by the start window in lab mode
};

// The whole tree in display order: each top menu followed by its items.
std::span<const MenuItemDef> MenuTree();

struct MenuItemState {
    std::string caption;
    bool enabled = true;
    bool checked = false;
    bool visible = true;
};

// What the rules read of the run.
struct MenuInputs {
    int64_t sys_time = 0;  // the machine's time, whole: a long run passes 2^31
    std::string_view StatisticsFlag = "DA";
};

class MenuModel {
  public:
    MenuModel();

    // Flag k (1..12) remembers whether simulation item k is to be enabled again by
    // Menu_RestoreAll; element 0 is unused.
    std::array<int, 13> MenuStateFlags{};

    // Called after every change of an item; the menu bar that mirrors the model sets it.
    void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }

    const MenuItemState& Item(std::string_view name) const;
    // Single changes; each is told to the listener.
    void SetEnabled(std::string_view name, bool enabled);
    void SetChecked(std::string_view name, bool checked);
    void SetCaption(std::string_view name, std::string caption);
    // The item at a place of MenuTree(), without a search by name.
    const MenuItemState& ItemAt(std::size_t treeIndex) const { return items_[treeIndex].second; }
    bool Has(std::string_view name) const;
    // The tick of "&Do Statistics for Show signals utility" without a search by name: every
    // run of the clock loop reads it.
    bool StatisticsChecked() const { return items_[statisticsItem_].second.checked; }

    // Switching procedures: 1 switches on, any other value off.
    void Menu_EnableSimulation(int flag, const MenuInputs& in);
    void Menu_EnableFileItems(int flag);
    void Menu_EnableLanguages(int flag);
    void Menu_DisableAll();
    void Menu_RestoreAll(const MenuInputs& in);

    // Each time the Utility menu is opened.
    void Menu_UtilityOpened(const MenuInputs& in);
    // Click of "&Do Statistics for Show signals utility"; may change statisticsFlag.
    void Menu_StatisticsSwitch(int64_t sysTime, std::string& statisticsFlag);
    // A statistics-file error: recording and its mark off, "S&how signals" off.
    void Menu_StatisticsFailed(std::string& statisticsFlag);

    // The items the start window hides in lab mode; nothing shows them again.
    void HideLabItems();

    // Exactly one language item ticked: the one of the code ("S", "S_CE", "E").
    void TickLanguage(std::string_view code);
    // A click on a language item: false when it is ticked already (nothing to do); otherwise it
    // ticks itself, unticks the other two and the caller applies the language.
    bool ChooseLanguage(std::string_view item);

    // Simple tick toggles of the View and Window items; return the new tick.
    bool Toggle(std::string_view name);

  private:
    MenuItemState& item(std::string_view name);
    void enableLanguages(int flag);
    void tickLanguage(std::string_view code);
    void changed() const {
        if (listener_) listener_();
    }

    std::vector<std::pair<std::string, MenuItemState>> items_;
    std::function<void()> listener_;
    std::size_t statisticsItem_ = 0;
};

// The twelve simulation items, in the order of MenuStateFlags 1..12.
std::span<const std::string_view> SimulationItems();
// The twelve file items that the dialogs switch, in their order.
std::span<const std::string_view> FileItems();
// The language item of a code, or empty.
std::string_view LanguageItem(std::string_view code);
// The code of a language item, or empty.
std::string_view LanguageOfItem(std::string_view item);

}  // namespace drimo
