#include "gui/app/qt_host.h"

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>

#include "gui/app/app_shell.h"
#include "gui/app/side_panel.h"
#include "gui/app/status_window.h"
#include "gui/app/step_panel.h"
#include "gui/signals/signal_windows.h"

namespace drimo::gui {

namespace {
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), int(s.size()));
}
}  // namespace

QtHost::QtHost(AppShell& shell) : shell_(shell) {
    screenClock_.start();
    for (HostTimer t : {HostTimer::RunSession, HostTimer::Demo, HostTimer::MoreHoldOff,
                        HostTimer::NextClockStopHint}) {
        auto* timer = new QTimer(this);
        timers_[t] = timer;
        connect(timer, &QTimer::timeout, this, [this, t] {
            if (!simulation_) return;
            switch (t) {
                case HostTimer::RunSession:
                    if (simulation_->Resume() != CommandResult::Running) {
                        StopTimer(t);
                    } else if (screenClock_.hasExpired(kScreenIntervalMs)) {
                        // A long run shows the machine as it goes, at about the screen's rate.
                        screenClock_.restart();
                        simulation_->Sim_FillSignalTable();
                        shell_.hostRepaint();
                    }
                    shell_.afterHostStep();
                    break;
                case HostTimer::Demo:
                    StopTimer(t);  // the tick starts it again to go on
                    simulation_->Step_DemoTick();
                    shell_.afterHostStep();
                    break;
                case HostTimer::MoreHoldOff:
                    if (StepPanel* p = shell_.stepPanel()) p->button("Command5")->setEnabled(true);
                    StopTimer(t);
                    break;
                case HostTimer::NextClockStopHint:
                    simulation_->Sim_EndNextClockStop();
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
    return QFileDialog::getOpenFileName(shell_.mainWindowWidget(), Q(title), {}, Q(filter))
        .toStdString();
}

void QtHost::SetStepLabel(StepLabel label, std::string_view text) {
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
    p->update();  // painted with the next event pass, not three times per slice
}

void QtHost::LockStepPanel(bool lockUp) {
    StepPanel* p = shell_.stepPanel();
    if (!p) return;
    for (const char* b : {"Command1", "Command4", "Command6", "Command3", "Command2", "Command7",
                          "Command10", "Command9"})
        p->button(b)->setEnabled(false);
    if (lockUp) p->button("Command8")->setEnabled(false);
    QPushButton* more = p->button("Command5");
    more->setEnabled(true);
    more->setText("Stop");
    more->setFocus();
}

void QtHost::UnlockStepPanel(bool holdOffMore, bool enableUp, StepButton focus) {
    StepPanel* p = shell_.stepPanel();
    if (!p) return;
    QPushButton* more = p->button("Command5");
    more->setText("More");
    if (holdOffMore) {
        more->setEnabled(false);
        StartTimer(HostTimer::MoreHoldOff, 750);
    }
    for (const char* b : {"Command1", "Command4", "Command6", "Command3", "Command2", "Command7",
                          "Command10", "Command9"})
        p->button(b)->setEnabled(true);
    if (enableUp) p->button("Command8")->setEnabled(true);
    if (QWidget* w = shell_.mainWindowWidget()) w->raise();
    const char* f = focus == StepButton::ClkPlus   ? "Command1"
                    : focus == StepButton::InsPlus ? "Command4"
                                                   : "Command6";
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

SimulationEngine::SimulationEngine(AppShell& shell)
    : shell_(shell), host_(shell), simulation_(host_) {
    host_.attach(&simulation_);
}

std::string SimulationEngine::PcHex() const {
    const std::string pc = simulation_.PcLabel();  // "PC = 0100"
    return pc.size() >= 4 ? pc.substr(pc.size() - 4) : pc;
}

void SimulationEngine::sync() {
    simulation_.CurrentLanguage = shell_.language();
    simulation_.ActiveWindowCode = shell_.ActiveWindowCode();
    syncStatistics(shell_, simulation_);
    if (SidePanel* p = shell_.sidePanel()) {
        simulation_.ClkCountChecked = p->clkCheck()->isChecked();
        simulation_.ClkCountText = p->clkCount()->text().toStdString();
        simulation_.InsCountChecked = p->insCheck()->isChecked();
        simulation_.InsCountText = p->insCount()->text().toStdString();
        simulation_.sim.TimeStopChecked = p->prgCheck()->isChecked();
        simulation_.sim.TimeStopText = p->prgTimeStop()->text().toStdString();
    }
}

void SimulationEngine::Step_ClkPlusCmd() {
    sync();
    simulation_.Step_ClkPlusCmd();
}
void SimulationEngine::Step_InsPlusCmd() {
    sync();
    simulation_.Step_InsPlusCmd();
}
void SimulationEngine::Step_PrgPlusCmd() {
    sync();
    simulation_.Step_PrgPlusCmd();
}
void SimulationEngine::Step_DemoCmd() {
    sync();
    simulation_.Step_DemoMenuCmd();
}
void SimulationEngine::Step_ClearCmd() {
    sync();
    simulation_.Step_ClearCmd();
}

bool SimulationEngine::ClockStop(std::string_view language,
                                 std::pair<std::string, std::string>& shown) {
    simulation_.sim.CurrentLanguage = std::string(language);
    simulation_.sim.Sim_ShowClockStop();
    shown = {simulation_.sim.ClockStopList, simulation_.sim.TimeText};
    return true;
}

}  // namespace drimo::gui
