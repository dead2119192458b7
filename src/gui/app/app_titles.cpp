// The status window's titles, the step text, the clock graph and the texts that follow the
// language.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "core/app/app_title.h"
#include "core/windows/page_options.h"
#include "gui/app/app_shell.h"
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

// ---- titles ------------------------------------------------------------------------------

void AppShell::Win_SetTitles(int code) {
    // Hands the core the window code, the selected unit and the run mode's name, with this shell
    // as the host it draws on.
    drimo::Win_SetTitles(code, state_->SelectedUnit(), RunModeName(simulation().runMode), *this);
}

void AppShell::SetStatusTitles(const std::string& component, const std::string& section) {
    status_->setTitles(QString::fromStdString(component), QString::fromStdString(section));
}

void AppShell::MarkHierarchy(const std::array<bool, kHierarchyLabelCount>& red) {
    side_->markHierarchy(red);
}

// The text depends on the unit, the device and the simulation's current text inputs.
std::string AppShell::GetStepText(std::string_view unit, int device) {
    Simulation& sim = simulation();
    return sim.texts.Text_GetStepText(unit, device, sim.TextInputs());
}

void AppShell::SetStepText(const std::string& text) {
    if (StepPanel* p = stepPanel()) p->setStepText(QString::fromStdString(text));
}

// ApplySwitches sets this tick from ClockBarSetting, so the menu item is where the switch is kept.
bool AppShell::ClockBarTicked() const {
    return menus_.Item("M_View_ClockBar").checked;
}

// Without the schematics nothing changes. The system map switches its bar using the windows' unit
// count, then the map view repaints.
void AppShell::Cfg_SwitchClockBar(std::string_view mode) {
    if (!schematics_) return;
    schematics_->systemMap().Cfg_SwitchClockBar(mode, schematics_->windows().Settings().UnitCount);
    if (schematics_->mapView()) schematics_->mapView()->update();
}

// Does nothing while there is no side panel or the signal graph item is unticked, so the graph
// keeps its last layout. Otherwise one layout is computed and goes to both the side panel's graph
// and the system map's clock bar.
void AppShell::Sim_DrawClockGraph() {
    if (!side_ || !menus_.Item("M_View_SignalGraph").checked) return;
    const ClockGraphLayout graph = simulation().Sim_DrawClockGraph();
    side_->graph()->setLayoutData(graph);
    if (!schematics_) return;
    schematics_->systemMap().PaintClockBar(graph);
    if (schematics_->mapView()) schematics_->mapView()->update();
}

// Same order as at the first showing of the start window: the signal table is filled before its
// bits are split.
void AppShell::RefreshSnapshot() {
    simulation().Sim_FillSignalTable();
    simulation().Sim_SplitSignalBits();
}

// ---- language ----------------------------------------------------------------------------

void AppShell::SetAppTitle(const std::string& title) {
    if (main_) main_->setTitle(title);
}

void AppShell::ApplyStartWindowLanguage(std::string_view language) {
    if (StartWindow* w = startWindow()) w->applyLanguage(std::string(language));
}

void AppShell::ApplySystemWindowLanguage(std::string_view language) {
    if (!schematics_) return;
    // The map reloads in the new language and repaints, if its view exists.
    schematics_->systemMap().Load(language);
    if (schematics_->mapView()) schematics_->mapView()->update();
}

// The graph is redrawn so that the new row names show. This happens only while the graph is
// ticked.
void AppShell::SetGraphRowNames(std::string_view kp1, std::string_view kp2) {
    if (side_) side_->setGraphRowNames(Q(kp1), Q(kp2));
    Sim_DrawClockGraph();
}

void AppShell::Sim_ShowClockStop() {
    if (!status_) return;
    Simulator& sim = simulation().sim;
    // The texts this leaves in ClockStopList and TimeText go to the status window, and the time
    // also goes to the side panel.
    sim.Sim_ShowClockStop();  // in the language in use now
    status_->setClockStop(QString::fromStdString(sim.ClockStopList),
                          QString::fromStdString(sim.TimeText));
    side_->setTime(QString::fromStdString(sim.TimeText));
    Sim_DrawClockGraph();
}

}  // namespace drimo::gui
