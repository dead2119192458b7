#pragma once
#include <QElapsedTimer>
#include <QTimer>
#include <map>

#include "core/app/simulation.h"
#include "core/platform/host.h"
#include "gui/app/step_engine.h"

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
    QElapsedTimer screenClock_;  // since the last repaint inside a long run
};

// The stepping commands of the simulation behind the shell's StepEngine.
class SimulationEngine : public StepEngine {
  public:
    explicit SimulationEngine(AppShell& shell);

    Simulation& simulation() { return simulation_; }
    QtHost& host() { return host_; }

    void Sim_ClockLoop(std::string_view mode) override { simulation_.Sim_ClockLoop(mode); }
    void Sim_FillSignalTable() override { simulation_.Sim_FillSignalTable(); }
    void Sim_SplitSignalBits() override { simulation_.Sim_SplitSignalBits(); }
    StepTextInputs TextInputs() const override { return simulation_.TextInputs(); }
    int sys_time() const override { return static_cast<int>(simulation_.sim.sys_time); }
    int SimulationAdvanced() const override { return simulation_.sim.SimulationAdvanced; }
    const Simulator* SimState() const override { return &simulation_.sim; }
    std::string PcHex() const override;
    std::string CounterText() const override { return simulation_.CounterLabel(); }
    std::string ClockLabel() const override { return simulation_.Step_ClockLabel(); }
    bool Running() const override { return simulation_.Running(); }
    void Step_ClkPlusCmd() override;
    void Step_InsPlusCmd() override;
    void Step_PrgPlusCmd() override;
    void Step_DemoCmd() override;
    void Step_ClearCmd() override;
    void RequestStop() override { simulation_.Step_MoreCmd(); }
    ConfigHost* MachineHost() override { return &simulation_; }
    Parameters* Params() override { return &simulation_.params; }
    const Machine* SimMachine() const override { return simulation_.machine.get(); }
    const BitViews* SimViews() const override { return &simulation_.sim.views; }
    bool ClockStop(std::string_view language, std::pair<std::string, std::string>& shown) override;
    // Exit: every run stops where it is.
    void RequestExit() { simulation_.RequestExit(); }

  private:
    void sync();  // what the simulation reads of the shell

    AppShell& shell_;
    QtHost host_;
    Simulation simulation_;
};

}  // namespace drimo::gui
