// The main window's menus: their states and the dispatch of their items.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "core/app/app_title.h"
#include "core/windows/page_options.h"
#include "gui/app/app_shell.h"
#include "gui/app/file_commands.h"
#include "gui/app/labels.h"
#include "gui/app/main_window.h"
#include "gui/app/qt_host.h"
#include "gui/app/qt_text.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/side_panel.h"
#include "gui/app/small_windows.h"
#include "gui/app/start_window.h"
#include "gui/app/status_window.h"
#include "gui/app/step_panel.h"

namespace drimo::gui {

// ---- menus -------------------------------------------------------------------------------

MenuInputs AppShell::menuInputs() const {
    // The system time and the statistics setting, which the menu model needs whenever it
    // recomputes which items are enabled.
    return {simulation().sim.sys_time, simulation().StatisticsSetting};
}

// Dispatches a menu item by its object name. The init dialogs and the file commands get the first
// chance, then an exact match in the table, then a language item, then the first table prefix the
// name starts with. The step labels are refreshed on every path except the three early returns,
// including when nothing matched.
void AppShell::menuCommand(const QString& qname) {
    using Handler = void (*)(AppShell&, const std::string&);
    struct Row {
        std::string_view item;  // an item, or a menu's prefix ending in "_" for its other items
        Handler run;
    };
    // Runs a stepping command on the simulation, then afterStepCommand, which calls afterStep now
    // or once the run the command started has ended.
    static constexpr auto step = [](AppShell& a, CommandResult (Simulation::*command)()) {
        (a.simulation().*command)();
        a.afterStepCommand();
    };
    // Puts the program into its modal state before More opens, so menus, frames and the active
    // window are disabled beneath it.
    static constexpr auto openMore = [](AppShell& a, const std::string&) {
        a.Win_ModalEnter();
        a.Win_OpenMore();
    };
    auto toMain = [](AppShell& a, const std::string&) { a.Step_MainCmd(); };
    static const Row kRows[] = {
        {"M_Help_About", [](AppShell& a, const std::string&) { a.App_ShowAbout(); }},
        {"M_File_Exit", [](AppShell& a, const std::string&) { a.App_Exit(); }},
        {"M_View_ClockBar",
         [](AppShell& a, const std::string& name) {
             // Toggle returns the item's new check state, which sets both the clock bar mode and
             // the saved setting.
             const bool on = a.menus_.Toggle(name);
             a.Cfg_SwitchClockBar(on ? "Pali" : "Gasi");
             a.startup_.st.settings.ClockBarSetting = on ? "DA" : "NE";
             if (on) a.Sim_DrawClockGraph();
         }},
        {"M_View_SignalGraph",
         [](AppShell& a, const std::string& name) {
             const bool on = a.menus_.Toggle(name);
             a.startup_.st.settings.SignalGraphSetting = on ? "DA" : "NE";
             // Unchecking hides the graph at once. Checking shows it only when the side panel
             // shows Parameters and the start window (code 1000) is not the active one.
             if (!on)
                 a.side_->frame("Frame_Graf")->hide();
             else if (a.Display().SidePanelView == "Parameters" && a.ActiveWindowCode() != 1000)
                 a.side_->frame("Frame_Graf")->show();
             if (on) a.Sim_DrawClockGraph();
         }},
        {"M_View_Parameters_CPU",
         [](AppShell& a, const std::string&) { a.Step_ToggleParameters(); }},
        {"M_Step_Up", [](AppShell& a, const std::string&) { a.Step_UpCmd(); }},
        {"M_Step_Main", toMain},
        {"M_Step_More", [](AppShell& a, const std::string&) { a.Step_MoreCmd(); }},
        {"M_Step_Clear",
         [](AppShell& a, const std::string&) {
             // Does nothing when Clear is unavailable. Otherwise the wait cursor covers both the
             // clear and the redraw after it.
             if (!a.simulation().ClearAvailable()) return;
             QApplication::setOverrideCursor(Qt::WaitCursor);
             a.simulation().Step_ClearCmd();
             a.afterStep();
             QApplication::restoreOverrideCursor();
         }},
        {"M_Step_Clk",
         [](AppShell& a, const std::string&) { step(a, &Simulation::Step_ClkPlusCmd); }},
        {"M_Step_Ins",
         [](AppShell& a, const std::string&) { step(a, &Simulation::Step_InsPlusCmd); }},
        {"M_Step_Prg",
         [](AppShell& a, const std::string&) { step(a, &Simulation::Step_PrgPlusCmd); }},
        {"M_Step_Demo",
         [](AppShell& a, const std::string&) { step(a, &Simulation::DemoMenuCommand); }},
        {"M_Utility_Statistics",
         [](AppShell& a, const std::string&) {
             Simulation& sim = a.simulation();
             a.menus_.Menu_StatisticsSwitch(sim.sim.sys_time, sim.StatisticsSetting);
             // The saved flag is read after the switch, so it records the setting the switch left.
             a.startup_.st.settings.StatisticsFlag = sim.StatisticsSetting;
         }},
        {"M_Utility_Memorydump",
         [](AppShell& a, const std::string& name) {
             // Each utility window enters the modal state and opens More first, then opens its own
             // view.
             openMore(a, name);
             a.moreWindowDump();
         }},
        {"M_Utility_Show_Registers",
         [](AppShell& a, const std::string& name) {
             openMore(a, name);
             a.openRegisterView();
         }},
        {"M_Utility_Show_Signals",
         [](AppShell& a, const std::string& name) {
             openMore(a, name);
             a.openShowSignals();
         }},
        {"M_Utility_Change_Show_Signals_List",
         [](AppShell& a, const std::string& name) {
             openMore(a, name);
             a.openSignalListDialog();
         }},
        {"M_Move_Window_Top_Left", [](AppShell& a, const std::string&) { a.main_->move(0, 0); }},
        {"M_Window_Status_bar",
         [](AppShell& a, const std::string& name) {
             // The new status bar state is the opposite of the item's current check mark.
             a.setStatusBar(!a.menus_.Item(name).checked);
         }},
        // The system dialogs of the other File and Utility items come with their own windows.
        {"M_File_", toMain},
        {"M_Utility_", toMain},
    };

    const std::string name = qname.toStdString();
    // The File menu's open and save commands and the editor come first.
    if (completeInitMenu(name)) return;
    if (partialInitMenu(name)) return;
    if (fileCommands().menuCommand(name)) {
        return;
    }
    const Row* row = nullptr;
    // Names in the table are unique, so at most one row matches.
    for (const Row& r : kRows)
        if (r.item == name) row = &r;
    if (row != nullptr) {
        row->run(*this, name);
    } else if (!LanguageOfItem(name).empty()) {
        // A language item switches the language only when the menu model accepts the choice.
        if (menus_.ChooseLanguage(name)) Lang_Apply(LanguageOfItem(name));
    } else {
        // Only rows ending in '_' act as prefixes. A name such as "M_File_Print" that matched
        // nothing above starts with "M_File_", so it returns to the main view through
        // Step_MainCmd. A name with no such prefix does nothing.
        for (const Row& r : kRows)
            if (r.item.back() == '_' && name.rfind(r.item, 0) == 0) {
                r.run(*this, name);
                break;
            }
    }
    refreshStepLabels();
}

}  // namespace drimo::gui
