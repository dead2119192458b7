#pragma once
// The simulator after its defaults: the configuration's Cfg_SetDefaults run against a fresh
// machine and a simulator, with the default program in memory and one update pass made.

#include <memory>
#include <string>
#include <string_view>

#include "core/config/config_host.h"
#include "core/model/machine.h"
#include "core/sim/machine_start.h"
#include "core/sim/simulator.h"

namespace drimo::testing {

struct DefaultRig : ConfigHost {
    Parameters params;
    std::unique_ptr<Machine> m = std::make_unique<Machine>();
    Simulator sim{params.WorkingParameters};

    DefaultRig() { Cfg_SetDefaults(params, *this); }

    ParameterSet& working() { return params.WorkingParameters; }

    // Runs the clock loop until the processor halts, filling the snapshot after each run as
    // Clk+ does; returns the number of runs.
    int RunToHalt(int maxRuns = 10000) {
        int runs = 0;
        while (m->cpu.HaltFlag == 0 && runs < maxRuns) {
            sim.Sim_Step(*m);
            sim.Sim_FillSignalTable(*m);
            sim.Sim_SplitSignalBits(*m);
            ++runs;
        }
        return runs;
    }

    // ---- ConfigHost: what the defaults and Clear reach of the simulator ----
    DisplayState& Display() override { return sim.display; }
    MemoryImages& Memory() override { return m->memory; }
    void SetGraphTimeLabel(std::string_view) override {}
    std::string StatisticsFlag() const override { return "NE"; }
    bool StatisticsMenuChecked() const override { return false; }
    void SetStatisticsMenuChecked(bool) override {}
    void SetWindowGeometry(const WindowGeometry&) override {}
    void SetHighImpedancePen(const PenColour&) override {}
    void Sig_InitNameTables() override {}
    void Sim_BuildClockTable() override {}
    void Sim_ClockLoop(ClockMode mode) override { sim.Sim_ClockLoop(*m, mode); }
    void Sim_FillSignalTable() override { sim.Sim_FillSignalTable(*m); }
    void Sim_SplitSignalBits() override { sim.Sim_SplitSignalBits(*m); }
    void SetFirstPass(int16_t value) override { sim.FirstPass = value; }
    void SetSimulationAdvanced(int16_t value) override { sim.SimulationAdvanced = value; }
    void RestoreMachine(const StartValueStore& start) override {
        RestoreMachineFromStart(start, *m, sim, runMode);
    }
    RunMode runMode = RunMode::None;
};

}  // namespace drimo::testing
