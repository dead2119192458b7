#pragma once
#include <QElapsedTimer>
#include <QTimer>
#include <map>

#include "core/app/simulation.h"
#include "core/platform/host.h"

namespace drimo::gui {

class AppShell;

// The Qt side of the Host: what the stepping commands ask of the windows, the menus and the
// timers, carried out on the shell's widgets.
class QtHost : public QObject, public Host {
    Q_OBJECT
  public:
    explicit QtHost(AppShell& shell);
    void attach(Simulation* simulation) { simulation_ = simulation; }

    void ShowMessage(std::string_view text) override;
    bool AskYesNo(std::string_view title, std::string_view text) override;
    std::string ChooseFile(std::string_view title, std::string_view filter) override;
    void SetStepLabel(StepLabel label, std::string_view text) override;
    void LockStepPanel(bool lockUp) override;
    void UnlockStepPanel(bool holdOffMore, bool enableUp, StepButton focus) override;
    void DisableMenus() override;
    void RestoreMenus() override;
    void RepaintCurrentWindow() override;
    void RefreshStepText() override;
    void SetWindowTitles() override;
    void CloseMoreAndSignalWindows() override;
    void SetTimeLabels(std::string_view timeText, std::string_view clockStopList) override;
    void ShowNextClockStop(std::string_view text) override;
    void HideNextClockStop() override;
    void StartTimer(HostTimer timer, int intervalMs) override;
    void StopTimer(HostTimer timer) override;
    void StatisticsFailed() override;

    bool timerActive(HostTimer timer) const;

  private:
    AppShell& shell_;
    Simulation* simulation_ = nullptr;
    std::map<HostTimer, QTimer*> timers_;
    static constexpr int kScreenIntervalMs = 40;
    QElapsedTimer screenClock_;  // since the last frame of a long run; invalid between runs
};

}  // namespace drimo::gui
