// The STEP panel: opening it, its labels, its buttons and the page options of paged windows.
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

namespace {

std::array<QString, 4> PageCaptions(int code) {
    const PageOptions pages = PageOptionsOf(code);
    std::array<QString, 4> caps;
    for (std::size_t k = 0; k < caps.size(); ++k) caps[k] = Q(pages.captions[k]);
    return caps;
}

}  // namespace

void AppShell::showPageOptions() {
    // Step_ShowPageOptions: the Set button and the page names of the paged window in
    // TargetWindowCode, with its remembered page selected. Whichever group shows stays.
    const int code = state_->navigation.TargetWindowCode;
    simulation().SnapshotPages();  // the window is painted next, from the page it is given here
    StepPanel* p = stepPanel();
    if (!p || !IsPagedWindow(code) || state_->PageOf(code) == nullptr) return;
    p->button(step_button::kSetPage)->setText(step_button::kSetCaption);
    p->button(step_button::kSetPage)->show();
    p->setPageCaptions(PageCaptions(code), PageOptionsOf(code).count);
    markPanelPage(code);
}

void AppShell::markPanelPage(int code) {
    // The panel's options read the page where it is kept, as the window does.
    const int16_t* page = state_->PageOf(code);
    StepPanel* p = stepPanel();
    if (p && page && *page >= 1 && *page <= PageOptionsOf(code).count)
        p->option(*page)->setChecked(true);
}

void AppShell::pageChosen(int code) {
    markPanelPage(code);
    hostRepaint();
}

void AppShell::leavePageMode() {
    if (StepPanel* p = stepPanel()) {
        p->button(step_button::kSetPage)->hide();
        p->button(step_button::kSetPage)->setText(step_button::kSetCaption);
        p->showLabels();
    }
}

void AppShell::showStepPanel() {
    if (stepPanel()) {
        subWindowOf("v3_34")->show();
        subWindowOf("v3_34")->raise();
    } else {
        Step_OpenPanel();
    }
    // A paged window just shown took the keys to its page options, its only control: after a
    // window change they belong on the STEP panel, where the student goes on.
    if (!IsPagedWindow(ActiveWindowCode())) return;
    QWidget* focus = QApplication::focusWidget();
    QMdiSubWindow* shown = formOf(ActiveWindowCode());
    if (focus && shown && shown->isAncestorOf(focus))
        if (QWidget* home = keysHome()) home->setFocus(Qt::OtherFocusReason);
}

void AppShell::unloadStepPanel() {
    unloadForm("v3_34");
}

void AppShell::Step_OpenPanel() {
    StepPanel* p = stepPanel();
    if (!p) {
        p = new StepPanel;
        addChild(p, geometry_.Left, 6240, 9600, 1590, false);
        connect(p, &StepPanel::command, this, &AppShell::stepPanelCommand);
        connect(p, &StepPanel::optionChosen, this, [this](int k) {
            const int code = ActiveWindowCode();
            int16_t* page = state_->PageOf(code);
            if (page && k <= PageOptionsOf(code).count) {
                *page = static_cast<int16_t>(k);
                hostRepaint();  // the window follows its new page at once
            }
        });
    }
    StepPanelOpen_ = 1;
    simulation().Step_OpenPanel();
    p->button(step_button::kParameters)
        ->setText(Display().SidePanelView == "CPU" ? "Parameters" : "CPU hierar.");
    subWindowOf("v3_34")->show();
}

void AppShell::refreshStepLabels() {
    StepPanel* p = stepPanel();
    if (!p) return;
    const Simulation& sim = simulation();
    p->setClock(QString::fromStdString(sim.Step_ClockLabel()));
    p->setPc(QString::fromStdString(sim.PcLabel()));
    p->setCounter(QString::fromStdString(sim.ShownCounterLabel()));
}

void AppShell::stepPanelCommand(const QString& name) {
    Simulation& sim = simulation();
    if (name == step_button::kClkPlus)
        sim.Step_ClkPlusCmd();
    else if (name == step_button::kInsPlus)
        sim.Step_InsPlusCmd();
    else if (name == step_button::kPrgPlus)
        sim.Step_PrgPlusCmd();
    else if (name == step_button::kClear) {
        if (sim.ClearAvailable()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            sim.Step_ClearCmd();
            afterStepCommand();
            QApplication::restoreOverrideCursor();
        }
    } else if (name == step_button::kMore)
        Step_MoreCmd();
    else if (name == step_button::kHelp)
        inform(StepHelpText(language()), "STEP / Help", QMessageBox::Information);
    else if (name == step_button::kUp)
        Step_UpCmd();
    else if (name == step_button::kParameters)
        Step_ToggleParameters();
    else if (name == step_button::kMain)
        Step_MainCmd();
    else if (name == step_button::kSetPage && IsPagedWindow(ActiveWindowCode())) {
        togglePageOptions();
    }
    if (name == step_button::kClkPlus || name == step_button::kInsPlus ||
        name == step_button::kPrgPlus)
        afterStepCommand();
    refreshStepLabels();
}

void AppShell::afterStep() {
    // The clock-stop display, the labels, the step text and the open window follow every step;
    // so do the side panel's boxes, which a run may have filled, and the page a Clear reset.
    hostRepaint();
    Sim_ShowClockStop();
    refreshStepLabels();
    hostRefreshStepText();
    showCountBoxes();
    if (IsPagedWindow(ActiveWindowCode())) markPanelPage(ActiveWindowCode());
}

void AppShell::afterStepCommand() {
    // A run that goes on in slices is shown by its own end; shown after its first slice, the
    // window would be painted only to be painted over, and the step text would replace the
    // run's banner. Demo shows its cleared start at once: its ticks come 50 ms apart.
    if (running() && simulation().runMode != RunMode::Demo) {
        afterStepAtRunEnd_ = true;
        return;
    }
    afterStep();
}

void AppShell::togglePageOptions() {
    {
        StepPanel* p = stepPanel();
        QPushButton* set = p->button(step_button::kSetPage);
        if (set->text() != step_button::kSetCaption) {
            set->setText(step_button::kSetCaption);
            p->showLabels();
        } else {
            set->setText(step_button::kUnsetCaption);
            const int code = ActiveWindowCode();
            p->showPageOptions(PageCaptions(code), PageOptionsOf(code).count);
        }
    }
    refreshStepLabels();
}

}  // namespace drimo::gui
