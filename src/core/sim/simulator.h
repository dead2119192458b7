#pragma once
// The simulator: simulated time, the run state, the signal snapshot and its views, and the
// display values the clock loop writes (the clock-stop list, the time text, the clock-graph
// markers, the operation label). The machine it drives is passed in; the user interface mirrors
// these fields and never hands the core a widget.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/config/clock_mode.h"
#include "core/config/parameters.h"
#include "core/sim/bit_views.h"
#include "core/sim/operation_description.h"
#include "core/sim/pass_cache.h"
#include "core/sim/signal_table.h"
#include "core/sim/unit_models.h"

namespace drimo {

struct Machine;

// How a run of the clock loop ended.
enum class LoopOutcome {
    Updated,    // an "Azuriranje" pass
    ClockStop,  // a group with its clock stop set had an edge
    TimeStop,   // the "(Prg+) time stop" fired
    // Guards against a configuration that could never end a run; nothing was run.
    RefusedNoClockStop,  // no present group with a nonzero period has its clock stop set
    RefusedTimeStep,     // TimeStep is 0 or negative
    // Passes ran but no stopping group can have an edge from this time on (sys_time is not on
    // the time grid of any stopping group, as only a loaded state can make it).
    PassLimit,
};

// The five clock groups, in the order of TickFlags and of the ClockGroup values.
enum ClockGroupIndex : int {
    kClockCpu = 0,
    kClockMem = 1,
    kClockKp1 = 2,
    kClockKp2 = 3,
    kClockDma = 4
};
inline constexpr int kClockGroupTotal = 5;

// The four per-command stop requests, as DisplayState keeps them.
enum StopRequestIndex : int { kStopPrg = 0, kStopIns = 1, kStopClk = 2, kStopDemo = 3 };

inline constexpr std::string_view kTimeStopFired = "Prekid";

class Simulator {
  public:
    // The loop reads the working parameters; the configuration owns and fills them.
    explicit Simulator(const ParameterSet& workingParameters);
    const ParameterSet& params() const { return *working_; }
    // The user's language, read where its owner keeps it ("S" when none is given); names the
    // KP/PC groups.
    const std::string* language = nullptr;
    std::string_view Language() const { return language ? std::string_view(*language) : "S"; }

    // ---- time and run state ----
    int64_t sys_time = 0;  // time units; 64-bit so a long run cannot overflow
    std::array<uint8_t, kClockGroupTotal> TickFlags{};  // edges of the last pass
    std::array<uint8_t, 13> UnitTick{};                 // per DeviceNumber 1..12, last pass
    int16_t SimulationAdvanced = 0;
    int16_t FirstPass = 0;
    uint8_t StatisticsChecked = 0;  // the check mark of the statistics item

    // ---- the side panel's time stop ("(Prg+) time stop :") ----
    uint8_t TimeStopChecked = 0;     // Check1
    std::string TimeStopText = "0";  // Text1: digits only

    // ---- what the status window and the side panel show after every run ----
    std::string ClockStopList = "-";  // Label4 of the status window
    std::string TimeText = "0";       // Label8 of the status window and of the side panel
    // Left (twips) of the clock-graph markers Shape7..Shape11, elements 0..8 each.
    std::array<std::array<int32_t, 9>, 5> ClockGraphMarkerLeft;
    static constexpr int32_t kMarkerRestLeft = 2310;

    std::string OperationLabel = "---";  // Label9 of the side panel ("inst. =")
    // The counter at the end of every "Simulacija" run since OperationLabel was last described.
    OperationTrail operationTrail;

    // ---- the live display items with start values: the snapshot (SignalTable),
    // DisplayValid, the stop requests, the processor sub-block marks, ... ----
    DisplayState display;
    BitViews views;

    // ---- units outside the processor and the memory (optional) ----
    IoUnitModel* ioUnits = nullptr;  // nullptr: the I/O units themselves (IoUnitSteps)
    TickRecorder* recorder = nullptr;

    // Runs every pass in full and every bus-facing step in every propagation: the loop in its
    // plainest form, which the faster one must match exactly. For comparison only. A run with
    // an I/O model of its own (ioUnits) is always run this way.
    bool referenceLoop = false;

    // Whether something watches every pass of a run, so that none may be skipped. A new
    // observer of single passes must be added here.
    bool PassesObserved() const {
        return StatisticsChecked == 1 && recorder != nullptr && recorder->Recording();
    }

    LoopOutcome Sim_ClockLoop(Machine& m, ClockMode mode);
    LoopOutcome Sim_Step(Machine& m) { return Sim_ClockLoop(m, ClockMode::Simulacija); }
    // Up to maxRuns "Simulacija" runs in turn, as as many calls of Sim_ClockLoop would make them;
    // it leaves after a run that ends otherwise than at a clock stop, halts the processor or
    // requests the Prg+ stop. `runs` tells how many runs were made.
    LoopOutcome Sim_ClockLoopRuns(Machine& m, int maxRuns, int& runs);
    // "Prekid" when the time stop fires at pass time t, else the empty text.
    std::string_view Sim_TimeStopCheck(int64_t t);
    void Sim_ShowClockStop();
    void Sim_FillSignalTable(const Machine& m);
    void Sim_SplitSignalBits(const Machine& m);

    // Something other than the loop has set the machine's state (Clear, a context file): the
    // next run settles the bus again before it leaves out any pass.
    void MachineSetElsewhere() { cache_.settledMachine = nullptr; }

    // Whether a "Simulacija" run with the present parameters can end by a clock stop.
    bool HasUsableClockStop() const;
    // Whether group g has an edge at time t.
    bool GroupTicks(int g, int64_t t) const;

  private:
    // One pass; `fast` re-runs the bus-facing steps of the units only where their inputs changed.
    // knownTicks: the edges of the pass as bits by group, or -1 to work them out from the time.
    void RunPass(Machine& m, bool simulate, bool fast, int knownTicks);
    // The run as the plain loop makes it, pass by pass; the update pass is always made so.
    LoopOutcome PlainRun(Machine& m, bool simulate);
    // A "Simulacija" run that skips the passes and the steps that cannot change anything.
    LoopOutcome FastRun(Machine& m, int maxRuns, int& runs);
    // Notes where and when a run that was made left the machine; returns outcome.
    LoopOutcome Settle(Machine& m, LoopOutcome outcome);
    // The end of a "Simulacija" run: its counter goes to the operation trail (fast_steps.h).
    inline void NoteRunEnd(const Machine& m);
    void ShowClockStopAfterRun(uint8_t listed);
    void FastPropagate(Machine& m, int k);
    // A unit's combinational step with its device's, replayed where met before. The four below
    // are defined in fast_steps.h.
    inline void KpCombinational(Machine& m, int d);
    // A unit's clock edge with its device's, left out where met before without a change.
    inline void KpEdge(Machine& m, int d);
    inline void DmaEdge(Machine& m, int d);
    inline void DmaCombinational(Machine& m, int d);
    // The parts of the four above past their first check.
    void KpCombinationalStep(Machine& m, int d);
    void DmaCombinationalStep(Machine& m, int d);
    void KpEdgeStep(Machine& m, int d);
    void DmaEdgeStep(Machine& m, int d);
    void CombinationalDone(int d, uint64_t view);
    // A unit's bus-facing fields brought up to the bus the plain loop's propagations have shown
    // it; the data-register input alone; every present unit's.
    void CatchUp(Machine& m, int d);
    void CatchUpDr(Machine& m, int d);
    void CatchUpAll(Machine& m);
    inline uint64_t FieldsView(int d) const;
    uint64_t EdgeFields(Machine& m, int d, uint8_t crIn, bool drLoads);
    const LoopPlan& Plan();
    uint8_t FaultLine(int64_t t) const;
    bool EdgeFreePassChangesNothing(const Machine& m, uint8_t inm) const;
    int64_t SkipEdgeFreeStretch(int64_t edge, int64_t stopAt, int64_t most);
    int64_t PassLimit() const;
    int32_t Period(int g) const {
        return working_->ClockPeriod.values[static_cast<std::size_t>(g)];
    }
    int IoCount(int group) const;
    std::array<int, 3> IoCounts() const;  // IoCount of the three groups

    const ParameterSet* working_;
    PassCache cache_;
};

}  // namespace drimo
