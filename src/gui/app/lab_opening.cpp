// Opening a lab task from the start window, with the credits window shown beside it.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/app/simulation.h"
#include "core/statefiles/context_io.h"
#include "core/statefiles/lab_task_list.h"
#include "gui/app/app_shell.h"
#include "gui/app/credits_window.h"
#include "gui/app/main_window.h"
#include "gui/app/side_panel.h"
#include "gui/app/small_windows.h"
#include "gui/app/start_window.h"
#include "gui/app/status_window.h"
#include "gui/app/twips.h"

namespace drimo::gui {

namespace {
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
bool LocksStartWindow(int code) {
    return code == 0 || code == 1000 || code == 2000 || code == 10002 || code == 10003;
}
}  // namespace

void AppShell::App_ShowCredits() {
    if (credits_) return;
    if (LocksStartWindow(ActiveWindowCode())) {
        focusBeforeModal_ = QApplication::focusWidget();
        menus_.Menu_DisableAll();
        if (QMdiSubWindow* s = subWindowOf("s3_1")) s->setEnabled(false);
    } else {
        Win_ModalEnter();
    }
    auto* w = new CreditsWindow(language());
    credits_ = addChild(w, 1775, 3000, 7875, 3000, true, Q(lang_.AppTitle));
    connect(w, &CreditsWindow::closed, this, &AppShell::App_CloseCredits);
    // Its frame's close does what OK does.
    static_cast<ProtocolSubWindow*>(credits_.data())->onUserClose = [this] { App_CloseCredits(); };
    credits_->show();
    credits_->raise();
}

void AppShell::App_CloseCredits() {
    // The OK button and the window's unload may both come here; the second finds nothing to do.
    if (!credits_) return;
    if (LocksStartWindow(ActiveWindowCode())) {
        menus_.Menu_RestoreAll(menuInputs());
        if (QMdiSubWindow* s = subWindowOf("s3_1")) s->setEnabled(true);
    } else {
        Win_ModalLeave();
    }
    QMdiSubWindow* c = credits_;
    credits_ = nullptr;
    c->hide();
    c->deleteLater();
    Win_ReturnFocus();
}

void AppShell::Lab_OpenTask() {
    StartWindow* w = startWindow();
    if (!w) return;
    Simulation* sim = &simulation();
    LabTaskList& labs = startup_.st.labs;
    const std::string& lang = language();
    const QString title = Q(Lab_OpenTitle(lang));
    const std::string chosen = w->taskList()->currentText().toStdString();
    labs.LabTaskIndex = 0;
    for (int k = 1; k <= labs.LabTaskCount; ++k) {
        if (labs.LabTaskNames[static_cast<std::size_t>(k - 1)] == chosen) {
            labs.LabTaskIndex = k;
            break;
        }
    }
    if (labs.LabTaskIndex == 0) {
        inform(Q(Lab_NotAvailable(lang, 1)), title, QMessageBox::Warning);
        return;
    }
    const auto k = static_cast<std::size_t>(labs.LabTaskIndex - 1);
    std::string file;
    if (Lab_FindTaskFile(labs, &file) == "NE") {
        inform(Q(Lab_NotAvailable(lang, 2)), title, QMessageBox::Warning);
        return;
    }
    const std::string path = labs.LabTaskFolder + file;
    const QString oldName = w->taskName();
    const QString oldText = w->taskText();
    w->setTask(Q(labs.LabTaskNames[k]), Q(labs.LabTaskTexts[k]));
    if (!startup_.st.StartState.empty() && sim->SysTime() != 0) {
        if (!askYesNo(Q(Lab_ClearQuestion(lang)), title)) {
            w->setTask(oldName, oldText);
            return;
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A task that fails to open leaves the defaults in its place, and the message says so.
    const StateFileReport report =
        OpenQVZ(path, sim->params, *sim, startup_.st.LabMode, lang, true);
    QApplication::restoreOverrideCursor();
    for (const std::string& n : report.notices)
        inform(Q(n), Q(lang_.AppTitle), QMessageBox::NoIcon);
    if (report.fileError)
        inform(Q(report.errorText),
               Q(report.errorTitle.empty() ? kContextLabInfoTitle : report.errorTitle),
               QMessageBox::Information);
    // A task that did not open leaves the defaults; the start window still names it, and "Open"
    // may try it again, as the machine holds no task.
    labs.heldTask = report.ok() ? labs.LabTaskIndex : 0;
    if (!report.ok()) sim->Cfg_SetDefaults();
    sim->ForgetOperation();  // the name the previous task left means nothing here
    sim->params.Cfg_TakeClocksToEdit();
    sim->params.Cfg_TakeTimesToEdit();
    sim->Sim_ClockLoop(ClockMode::Azuriranje);
    sim->Sim_FillSignalTable();
    sim->Sim_SplitSignalBits();
    if (side_) {
        const bool parameters = Display().SidePanelView == "Parameters";
        side_->frame("Frame_Parametri")->setVisible(parameters);
        side_->frame("Frame_Graf")
            ->setVisible(parameters && menus_.Item("M_View_SignalGraph").checked);
        side_->frame("Frame_CPU")->setVisible(!parameters);
        menus_.SetCaption("M_View_Parameters_CPU", parameters ? "CPU &hierar." : "&Parameters");
    }
    sim->Sim_BuildClockTable();
    sim->SetGraphTimeLabel(sim->sim.TimeText);
    hostRepaint();
    refreshStepLabels();
}

}  // namespace drimo::gui
