#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "core/config/config_host.h"
#include "core/config/parameters.h"
#include "core/steptext/step_texts.h"

namespace drimo {
struct Machine;
class Simulator;
struct BitViews;
}  // namespace drimo

namespace drimo::gui {

// What the shell asks of the simulator: the update pass, the stepping commands and the values
// the STEP panel shows. Until the stepping commands are wired in, the default does nothing and
// shows the state at time 0.
class StepEngine {
  public:
    virtual ~StepEngine() = default;
    virtual void Sim_ClockLoop(std::string_view /*mode*/) {}
    virtual void Sim_FillSignalTable() {}
    virtual void Sim_SplitSignalBits() {}
    virtual StepTextInputs TextInputs() const { return {}; }
    virtual int sys_time() const { return 0; }
    virtual int SimulationAdvanced() const { return 0; }
    virtual std::string PcHex() const { return "0000"; }
    // "T = ..." or "mPC = ..." once a clock has been simulated.
    virtual std::string CounterText() const { return "---"; }
    virtual std::string ClockLabel() const { return "Tclk = 0"; }
    virtual bool Running() const { return false; }
    virtual void Step_ClkPlusCmd() {}
    virtual void Step_InsPlusCmd() {}
    virtual void Step_PrgPlusCmd() {}
    virtual void Step_DemoCmd() {}
    virtual void Step_ClearCmd() {}
    virtual void RequestStop() {}                  // the StopRequest of the running command
    virtual void RequestExit() { RequestStop(); }  // the program is closing: every run stops

    // The machine side of the defaults and Clear, when a simulator is there; the shell keeps
    // the user-interface side.
    virtual ConfigHost* MachineHost() { return nullptr; }
    // The simulated machine the painters' snapshot is taken from, when there is one.
    virtual const Machine* SimMachine() const { return nullptr; }
    // The simulator's per-bit views and run state of the same moment, when there is one.
    virtual const Simulator* SimState() const { return nullptr; }
    // The per-bit views of the same moment, when the simulator keeps them.
    virtual const BitViews* SimViews() const { return nullptr; }
    // The parameters the simulator runs on, when it owns them.
    virtual Parameters* Params() { return nullptr; }
    // Rewrites and returns the clock-stop display (units, time); false: the shell's own.
    virtual bool ClockStop(std::string_view /*language*/, std::pair<std::string, std::string>&) {
        return false;
    }
};

}  // namespace drimo::gui
