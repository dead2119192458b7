// The shell's side of the signal-recording windows: opening, the closing protocols, and the
// recording switch. The windows themselves take the core objects as references.
#include "gui/signals/signal_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "gui/app/app_shell.h"
#include "gui/app/main_window.h"
#include "gui/app/qt_host.h"
#include "gui/app/small_windows.h"
#include "gui/app/status_window.h"
#include "gui/signals/show_signals_window.h"
#include "gui/signals/signal_list_dialog.h"

namespace drimo::gui {

void QtHost::StatisticsFailed() {
    shell_.statisticsFailed();
}

void AppShell::statisticsFailed() {
    // The recording switch lives with the simulation; the menus read it there.
    menus_.Menu_StatisticsFailed(simulation().StatisticsSetting);
    startup_.st.settings.StatisticsFlag = simulation().StatisticsSetting;
}

void AppShell::openShowSignals() {
    Simulation& sim = simulation();
    // The flag, not the mark: a recording stopped at the file's limit is still shown.
    if (!sim.ClearAvailable() || sim.StatisticsSetting != "DA") return;
    if (QMdiSubWindow* open = subWindowOf("v3_35")) {
        if (auto* w = qobject_cast<ShowSignalsWindow*>(open->widget())) w->Sig_ShowSignals();
        return;
    }
    // Modal as the other windows over the More window: More waits under it, and goes with it.
    if (QMdiSubWindow* more = subWindowOf("v3_32")) more->setEnabled(false);
    auto* w = new ShowSignalsWindow(sim.signalRecorder, sim.sim.display,
                                    sim.params.WorkingParameters, language());
    w->appTitle = lang_.AppTitle;
    auto close = [this] {
        Win_ModalLeave();
        Win_SetTitles(ActiveWindowCode());
        unloadForm("v3_32");
        unloadForm("v3_35");
    };
    w->onClose = close;
    w->onDrawFailed = [this](const QString& title, const QString& text) {
        statisticsFailed();
        inform(text, title, QMessageBox::Warning);
    };
    auto* sub = static_cast<ProtocolSubWindow*>(
        addChild(w, geometry_.Left, geometry_.Top, geometry_.Width, geometry_.Height, true, " "));
    // Closing by the frame runs the same protocol as "&Close".
    sub->onUserClose = close;
    fitFrameAround(sub, geometry_.Width, geometry_.Height);
    main_->childArea()->setActiveSubWindow(sub);
    Win_SetTitles(35);
    w->Sig_ShowSignals();
}

void AppShell::openSignalListDialog() {
    if (subWindowOf("v3_351")) return;
    if (QMdiSubWindow* more = subWindowOf("v3_32")) more->setEnabled(false);
    Simulation& sim = simulation();
    const auto& units = sim.params.WorkingParameters.UnitCount;
    auto* w = new SignalListDialog(sim.sim.display, sim.params.StartValues.Display,
                                   sim.signalDialog, language(), units[IoGroup::DMA],
                                   units[IoGroup::KP1], units[IoGroup::KP2]);
    auto close = [this] {
        Win_ModalLeave();
        Win_SetTitles(ActiveWindowCode());
        unloadForm("v3_351");
        unloadForm("v3_32");
    };
    w->onClose = close;
    w->message = [this](const QString& text) {
        inform(text, QString::fromStdString(lang_.AppTitle), QMessageBox::Information);
    };
    w->ask = [this](const QString& title, const QString& text) { return askYesNo(text, title); };
    w->simulationShown = [&sim] {
        return sim.sim.SimulationAdvanced != 0 && sim.sim.display.DisplayValid != 0;
    };
    w->clearSimulation = [this] {
        simulation().Sig_ListsClear();
        afterStep();
    };
    auto* sub = static_cast<ProtocolSubWindow*>(
        addChild(w, 2120, 1075, 7450, 5105, true, w->windowTitle()));
    sub->onUserClose = close;
    main_->childArea()->setActiveSubWindow(sub);
    Win_SetTitles(351);
}

}  // namespace drimo::gui
