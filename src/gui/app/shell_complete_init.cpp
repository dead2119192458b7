// The shell's side of the Complete Initialization dialog: opening it from the start window and
// the menus, and what it is given of the program.
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "core/app/simulation.h"
#include "gui/app/app_shell.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/start_window.h"
#include "gui/app/twips.h"
#include "gui/config/complete_init_dialog.h"
#include "gui/windows/pinned_frame.h"

namespace drimo::gui {

namespace {

// Only Exit leaves the dialog: the window's own close keys do nothing.
class DialogSubWindow : public QMdiSubWindow {
  protected:
    // Ignoring every close event keeps the sub-window open against the title bar and the close
    // shortcuts. The dialog is removed only through the left hook or unloadCompleteInit.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

}  // namespace

// Null when the dialog is not open, or when the sub-window holds some other widget.
CompleteInitDialog* AppShell::completeInit() const {
    return completeInitSub_ ? qobject_cast<CompleteInitDialog*>(completeInitSub_->widget())
                            : nullptr;
}

// Any other name returns false and is left unhandled. Each of the three names it takes opens the
// dialog and covers the system frames before doing any file step.
bool AppShell::completeInitMenu(const std::string& name) {
    if (name != "M_Utility_Complete_Init" && name != "M_File_Open_QVZ_file" &&
        name != "M_File_Save_QVZ_file")
        return false;
    Step_MainCmd();
    App_OpenCompleteInit();
    Win_CoverSystemFrames();
    if (name == "M_File_Open_QVZ_file") {
        // Only a result of 1 from openContextFile refreshes the dialog; any other result leaves
        // its fields as they were.
        if (fileCommands().openContextFile() == 1)
            if (CompleteInitDialog* d = completeInit()) d->refreshFromWorking();
    } else if (name == "M_File_Save_QVZ_file") {
        // The working set as it stands: the dialog has just taken it to edit.
        fileCommands().saveFile("QVZ");
    }
    return true;
}

// The dialog is hidden at once and deleted later by the event loop. Clearing the pointer makes
// completeInit() null from here on, so the next open builds a new dialog.
void AppShell::unloadCompleteInit() {
    if (!completeInitSub_) return;
    completeInitSub_->hide();
    completeInitSub_->deleteLater();
    completeInitSub_ = nullptr;
}

void AppShell::App_OpenCompleteInit() {
    Simulation* sim = &simulation();
    // Opening again only raises the existing dialog, without running the setup below a second
    // time.
    if (completeInit()) {
        completeInitSub_->raise();
        return;
    }
    // The setup before the dialog appears: the clock view is updated, File items are switched with
    // 0 (the left hook switches them back with 1), code 2000 is made active, and the Partial
    // Initialization and Show/Change windows are unloaded so that only one of these dialogs is
    // open.
    sim->Sim_ClockLoop(ClockMode::Azuriranje);
    menus_.Menu_EnableFileItems(0);
    setActive(2000);
    Win_SetTitles(2000);
    unloadPartialInit();
    fileCommands().unloadShowChange();

    CompleteInitHooks h;
    h.language = [this] { return language(); };
    // The dialog's hooks pass the title first, while the shell's askYesNo and inform take the text
    // first.
    h.ask = [this](const QString& title, const QString& text) { return askYesNo(text, title); };
    h.inform = [this](const QString& title, const QString& text) {
        inform(text, title, QMessageBox::Information);
    };
    h.openContext = [this] { return fileCommands().openContextFile(); };
    h.saveContext = [this] { fileCommands().saveFile("QVZ"); };
    // After a configuration is applied, the system map is laid out again for the new unit count
    // and fault-unit setting. The clock bar is then switched by the menu's tick, the map is
    // repainted if it is shown, and the clock table is rebuilt.
    h.configurationApplied = [this] {
        const WindowSettings& w = schematics_->windows().Settings();
        schematics_->systemMap().Cfg_LayoutSystemWindow(w.UnitCount, w.FaultUnitOn);
        schematics_->systemMap().Cfg_SwitchClockBar(ClockBarTicked() ? "Pali" : "Gasi",
                                                    w.UnitCount);
        if (schematics_->mapView()) schematics_->mapView()->update();
        simulation().Sim_BuildClockTable();
    };
    h.refresh = [this, sim] {
        sim->Sim_ClockLoop(ClockMode::Azuriranje);
        sim->Sim_FillSignalTable();
        sim->Sim_SplitSignalBits();
        sim->SetGraphTimeLabel(sim->sim.TimeText);
        Sim_ShowClockStop();
        hostRepaint();
        refreshStepLabels();
    };
    h.sidePanelFromDisplay = [this] { showSideFrames(); };
    // deleteLater defers destruction because the dialog itself calls this hook. The start window,
    // hidden at opening, is moved back to its place and shown, and code 1000 becomes active again.
    h.left = [this] {
        if (completeInitSub_) {
            completeInitSub_->hide();
            completeInitSub_->deleteLater();
        }
        completeInitSub_ = nullptr;
        if (QMdiSubWindow* s = subWindowOf("s3_1")) {
            s->move(TwipsToPixels(500), TwipsToPixels(350));
            s->show();
        }
        setActive(1000);
        Win_SetTitles(1000);
        if (StartWindow* w = startWindow()) w->button("Command4")->setFocus();
        menus_.Menu_EnableFileItems(1);
        simulation().Sim_ClockLoop(ClockMode::Azuriranje);
    };

    // The dialog goes into a frameless MDI sub-window sized to it. completeInitSub_ is the single
    // handle that completeInit(), unloadCompleteInit and the left hook all go through.
    auto* dialog = new CompleteInitDialog(*sim, std::move(h));
    auto* sub = new DialogSubWindow;
    sub->setObjectName("s3_2");
    sub->setWidget(dialog);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(QString::fromStdString(main_->title()));
    main_->childArea()->addSubWindow(sub, Qt::FramelessWindowHint);
    PinSubWindow(sub, false);
    sub->move(TwipsToPixels(30), TwipsToPixels(30));
    sub->resize(dialog->size());
    completeInitSub_ = sub;
    // The start window moves out of sight while the dialog is open.
    if (QMdiSubWindow* s = subWindowOf("s3_1")) s->hide();
    sub->show();
    sub->raise();
}

}  // namespace drimo::gui
