/*
 * Connects the simulation's host calls to the Qt windows held by the AppShell. Messages, questions
 * and file choices go to the shell's dialogs, and label texts go to the step panel, the side panel
 * or the status window. A missing panel is skipped quietly. One QTimer per HostTimer is made in
 * the constructor and started or stopped by name through StartTimer and StopTimer. Their shared
 * slot does nothing until simulation_ is set, and it drives run sessions, demo ticks, the More
 * hold-off and the end of the next-clock-stop hint.
 */
#include "gui/app/qt_host.h"

#include <QApplication>
#include <QPushButton>

#include "gui/app/app_shell.h"
#include "gui/app/file_dialog.h"
#include "gui/app/qt_text.h"
#include "gui/app/side_panel.h"
#include "gui/app/status_window.h"
#include "gui/app/step_panel.h"

namespace drimo::gui {

QtHost::QtHost(AppShell& shell) : shell_(shell) {
    // Each of the four timers is made once here and owned by the host as its Qt parent.
    for (HostTimer t : {HostTimer::RunSession, HostTimer::Demo, HostTimer::MoreHoldOff,
                        HostTimer::NextClockStopHint}) {
        auto* timer = new QTimer(this);
        timers_[t] = timer;
        connect(timer, &QTimer::timeout, this, [this, t] {
            if (!simulation_) return;
            switch (t) {
                case HostTimer::RunSession:
                    // Each tick resumes the run once; when it is no longer running the timer
                    // stops, and screenClock_ is reset so the next run starts timing afresh.
                    if (simulation_->Resume() != CommandResult::Running) {
                        StopTimer(t);
                        screenClock_.invalidate();
                    } else if (!screenClock_.isValid()) {
                        // The first yield of a run: the window still shows the state the run
                        // started from, so the first frame is due a screen interval from here.
                        screenClock_.start();
                    } else if (screenClock_.hasExpired(kScreenIntervalMs)) {
                        // A long run shows the machine as it goes, at about the screen's rate.
                        screenClock_.restart();
                        // The signal table is filled before the frame is repainted.
                        simulation_->Sim_FillSignalTable();
                        shell_.hostRepaintRunFrame();
                    }
                    // The shell is told after every run tick, whether or not a frame was drawn.
                    shell_.afterHostStep();
                    break;
                case HostTimer::Demo:
                    StopTimer(t);  // the tick starts it again to go on
                    simulation_->Step_DemoTick();
                    shell_.afterHostStep();
                    break;
                case HostTimer::MoreHoldOff:
                    // Fires once, some time after UnlockStepPanel held More off, and turns the
                    // button back on.
                    if (StepPanel* p = shell_.stepPanel())
                        p->button(step_button::kMore)->setEnabled(true);
                    StopTimer(t);
                    break;
                case HostTimer::NextClockStopHint:
                    // This timer is not stopped here, so it keeps firing until StopTimer is called
                    // for it.
                    simulation_->EndNextClockStop();
                    break;
            }
        });
    }
}

bool QtHost::timerActive(HostTimer timer) const {
    return timers_.at(timer)->isActive();
}

void QtHost::ShowMessage(std::string_view text) {
    shell_.hostMessage(Q(text));
}

bool QtHost::AskYesNo(std::string_view title, std::string_view text) {
    return shell_.hostQuestion(Q(title), Q(text));
}

std::string QtHost::ChooseFile(std::string_view title, std::string_view filter) {
    return ChooseFileName(shell_.mainWindowWidget(), FileChoice::Open, Q(title), Q(filter))
        .toStdString();
}

void QtHost::SetStepLabel(StepLabel label, std::string_view text) {
    // The operation text goes to the side panel; the other labels go to the step panel, and
    // unknown labels are ignored.
    if (label == StepLabel::Operation) {
        if (shell_.sidePanel()) shell_.sidePanel()->setOperation(Q(text));
        return;
    }
    StepPanel* p = shell_.stepPanel();
    if (!p) return;
    switch (label) {
        case StepLabel::ClockNumber:
            p->setClock(Q(text));
            break;
        case StepLabel::Pc:
            p->setPc(Q(text));
            break;
        case StepLabel::Counter:
            p->setCounter(Q(text));
            break;
        case StepLabel::StepText:
            p->setStepText(Q(text));
            break;
        default:
            break;
    }
    // Each label schedules its own repaint for the next event pass, and only when its text
    // changed; the rest of the panel is left alone.
}

void QtHost::LockStepPanel(bool lockUp) {
    StepPanel* p = shell_.stepPanel();
    if (!p) return;
    for (const char* b :
         {step_button::kClkPlus, step_button::kInsPlus, step_button::kPrgPlus, step_button::kClear,
          step_button::kParameters, step_button::kHelp, step_button::kMain, step_button::kSetPage})
        p->button(b)->setEnabled(false);
    // Up is disabled only when lockUp is set; otherwise it keeps its state.
    if (lockUp) p->button(step_button::kUp)->setEnabled(false);
    QPushButton* more = p->button(step_button::kMore);
    // During a run, More turns into Stop and takes the keys.
    more->setEnabled(true);
    more->setText("Stop");
    more->setFocus();
}

void QtHost::UnlockStepPanel(bool holdOffMore, bool enableUp, StepButton focus) {
    StepPanel* p = shell_.stepPanel();
    if (!p) return;
    QPushButton* more = p->button(step_button::kMore);
    more->setText("More");
    // With hold-off, More stays disabled for 750 ms until the MoreHoldOff timer turns it back on.
    if (holdOffMore) {
        more->setEnabled(false);
        StartTimer(HostTimer::MoreHoldOff, 750);
    }
    for (const char* b :
         {step_button::kClkPlus, step_button::kInsPlus, step_button::kPrgPlus, step_button::kClear,
          step_button::kParameters, step_button::kHelp, step_button::kMain, step_button::kSetPage})
        p->button(b)->setEnabled(true);
    if (enableUp) p->button(step_button::kUp)->setEnabled(true);
    if (QWidget* w = shell_.mainWindowWidget()) w->raise();
    // Any focus value other than ClkPlus or InsPlus puts the keys on PrgPlus.
    const char* f = focus == StepButton::ClkPlus   ? step_button::kClkPlus
                    : focus == StepButton::InsPlus ? step_button::kInsPlus
                                                   : step_button::kPrgPlus;
    p->button(f)->setFocus();
}

void QtHost::DisableMenus() {
    shell_.hostDisableMenus();
}
void QtHost::RestoreMenus() {
    shell_.hostRestoreMenus();
}
void QtHost::RepaintCurrentWindow() {
    shell_.hostRepaint();
}
void QtHost::RefreshStepText() {
    shell_.hostRefreshStepText();
}
void QtHost::SetWindowTitles() {
    shell_.hostSetTitles();
}
void QtHost::CloseMoreAndSignalWindows() {
    shell_.hostCloseUtilityWindows();
}

void QtHost::SetTimeLabels(std::string_view timeText, std::string_view clockStopList) {
    // The status window gets the clock-stop list and the time, and the side panel gets the time
    // alone.
    if (StatusWindow* s = shell_.statusWindow()) s->setClockStop(Q(clockStopList), Q(timeText));
    if (SidePanel* p = shell_.sidePanel()) p->setTime(Q(timeText));
}

void QtHost::ShowNextClockStop(std::string_view text) {
    if (StatusWindow* s = shell_.statusWindow()) s->showNextClockStop(Q(text));
}

void QtHost::HideNextClockStop() {
    if (StatusWindow* s = shell_.statusWindow()) s->hideNextClockStop();
}

void QtHost::StartTimer(HostTimer timer, int intervalMs) {
    timers_.at(timer)->start(intervalMs);
}
void QtHost::StopTimer(HostTimer timer) {
    timers_.at(timer)->stop();
}

}  // namespace drimo::gui
