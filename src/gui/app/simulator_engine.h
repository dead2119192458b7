/*
 * Declares the engine that owns the parameters, the Machine on the heap and the Simulator. It
 * answers both the shell's StepEngine calls and the machine-side ConfigHost calls. Most calls pass
 * straight to the simulator or the machine, and many ConfigHost calls have empty bodies that
 * change nothing. MachineHost returns the engine itself, so the shell reaches the ConfigHost side
 * through the StepEngine interface.
 */
#pragma once
#include <memory>

#include "app/step_engine.h"
#include "config/config_host.h"
#include "config/parameters.h"
#include "model/machine.h"
#include "sim/simulator.h"

namespace drimo::gui {

// The simulated machine behind the shell: the update pass, the snapshot and the values of the
// STEP panel and the status window come from it. The stepping commands are not here yet.
class SimulatorEngine : public StepEngine, public ConfigHost {
  public:
    SimulatorEngine();

    Machine& machine() { return *m_; }
    Simulator& simulator() { return sim_; }

    // StepEngine
    void Sim_ClockLoop(std::string_view mode) override;
    void Sim_FillSignalTable() override { sim_.Sim_FillSignalTable(*m_); }
    void Sim_SplitSignalBits() override { sim_.Sim_SplitSignalBits(*m_); }
    StepTextInputs TextInputs() const override;
    // Narrows the simulator's time to int.
    int sys_time() const override { return static_cast<int>(sim_.sys_time); }
    int SimulationAdvanced() const override { return sim_.SimulationAdvanced; }
    std::string PcHex() const override;
    std::string CounterText() const override;
    std::string ClockLabel() const override;
    ConfigHost* MachineHost() override { return this; }
    Parameters* Params() override { return &params_; }
    bool ClockStop(std::string_view language, std::pair<std::string, std::string>& shown) override;

    // ConfigHost: the machine side (the shell handles the rest).
    DisplayState& Display() override { return sim_.display; }
    MemoryImages& Memory() override { return m_->memory; }
    // This and the other calls with empty bodies below have no effect on this engine.
    void SetGraphTimeLabel(std::string_view) override {}
    std::string StatisticsFlag() const override { return "DA"; }
    bool StatisticsMenuChecked() const override { return true; }
    void SetStatisticsMenuChecked(bool) override {}
    void SetWindowGeometry(const WindowGeometry&) override {}
    void SetHighImpedancePen(const PenColour&) override {}
    void CuM_InitControlStore() override {}
    void CuV_InitControlStore() override {}
    void CuN_InitNanoStore() override {}
    void Sig_InitNameTables() override {}
    void Sim_BuildClockTable() override {}
    // SetSimulationAdvanced writes the same simulator field that SimulationAdvanced, CounterText
    // and TextInputs read.
    void SetFirstPass(int16_t v) override { sim_.FirstPass = v; }
    void SetSimulationAdvanced(int16_t v) override { sim_.SimulationAdvanced = v; }
    void Clear_RestoreProcessor(const CpuStartValues& start) override;
    void Clear_RestoreMemoryModule(const MemModuleStartValues&) override;
    void Clear_RestoreBusAndRun(const BusRunStartValues&) override;
    void Clear_RestoreDevices(const std::array<DeviceState, kDeviceCount>&) override {}
    void Clear_RestoreDaisyChainIn(const std::array<int16_t, 4>&) override {}
    void Clear_RestoreKpUnits(const std::array<KpState, kKpUnitCount>&) override {}
    void Clear_RestoreDmaUnits(const std::array<DmaState, kDmaUnitCount>&) override {}
    void Clear_RestoreControlUnit(const ControlUnitStartValues& start) override;

  private:
    // Declaration order matters: params_ is built before sim_, whose constructor binds to
    // params_.WorkingParameters.
    Parameters params_;
    // The machine lives on the heap. machine() and the ConfigHost calls hand out references into
    // it, which stay valid for the engine's lifetime.
    std::unique_ptr<Machine> m_ = std::make_unique<Machine>();
    Simulator sim_;
};

}  // namespace drimo::gui
