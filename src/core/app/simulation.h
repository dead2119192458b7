#pragma once
// The simulator as the program uses it: the parameters, the machine, the clock loop with its
// snapshot and the step texts in one object, with the stepping commands Clk+, Ins+, Prg+, Demo
// and Clear. Everything it asks of the user interface goes through the Host.
//
// Long commands are run sessions. A command returns Running at the first point where it lets
// window events through; it has then started the RunSession timer, and the user interface calls
// Resume on each tick until Resume returns Done. There is no nested event loop. While a command
// runs, every other stepping command is refused; More (Step_MoreCmd) only asks it to stop.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/config/config_host.h"
#include "core/config/parameters.h"
#include "core/model/machine.h"
#include "core/painters/pen.h"
#include "core/painters/snapshot_view.h"
#include "core/platform/host.h"
#include "core/signals/signal_list_editor.h"
#include "core/signals/signal_recorder.h"
#include "core/sim/clock_graph.h"
#include "core/sim/run_mode.h"
#include "core/sim/simulator.h"
#include "core/statefiles/context_io.h"
#include "core/steptext/step_texts.h"

namespace drimo {

enum class CommandResult {
    Done,     // the command has ended (or did nothing)
    Running,  // the command goes on: call Resume on the RunSession timer's tick
    Refused,  // another command is running; nothing was done
};

// How much work Resume does before it lets window events through: at most `maxYields` of the
// points where a run yields, and about `maxTime`. A point where no event can be waiting changes
// nothing, so doing several of them in one go is the same run, only faster.
struct RunSlice {
    int maxYields = 1 << 30;
    std::chrono::microseconds maxTime{15000};
};

// The halt message by language ("S" and "S_CE" Serbian, "E" English, nothing for other codes).
std::string_view HaltMessage(std::string_view language);

class Simulation : public ContextHost {
  public:
    explicit Simulation(Host& host);
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // ---- state (read freely; change only through the commands and the dialogs) ----
    Parameters params;
    std::unique_ptr<Machine> machine = std::make_unique<Machine>();
    Simulator sim{params.WorkingParameters};
    StepTexts texts{sim.display.CpuStepText};

    // The user's language; everything else reads it here.
    std::string CurrentLanguage = "S";

    // The side panel's counts: " n * (Clk+)  stop :" and " n * (Ins+)  stop :" with their boxes.
    uint8_t ClkCountChecked = 0;
    std::string ClkCountText = "0";
    uint8_t InsCountChecked = 0;
    std::string InsCountText = "0";
    // The time stop ("(Prg+) time stop :") is sim.TimeStopChecked and sim.TimeStopText.

    RunMode runMode = RunMode::None;
    int16_t ExitRequest = 0;
    // The pen every painter uses and the snapshot they read, taken after each step.
    PainterPen pen;
    SnapshotView snapshot;
    // The recording switch, "DA" while signals are recorded; the menus and the start-up read it
    // here.
    std::string StatisticsSetting = "NE";
    // Without windows (headless runs and tests) the window system's side is kept here.
    WindowGeometry SystemWindowGeometry;
    bool StatisticsMenuCheck = false;
    // Records every simulated tick into the statistics file while the check mark is on.
    SignalRecorder signalRecorder{sim.display, params.WorkingParameters, StatisticsSetting};
    SignalDialogState signalDialog;  // the signal-list dialog's state between openings

    // The window system's side of the defaults and Clear; nullptr when there are no windows.
    ConfigWindows* windows = nullptr;

    // How much a Resume does; tests set maxYields to 1 to see every yield point.
    RunSlice slice;

    // ---- start-up ----
    // The defaults of the whole simulator, ending with Clear and one update pass.
    void Cfg_SetDefaults();

    // ---- the stepping commands (Step menu and STEP panel) ----
    CommandResult Step_ClkPlusCmd();
    CommandResult Step_InsPlusCmd();
    CommandResult Step_PrgPlusCmd();
    // The Step menu's Demo: Clear's question (when something has been simulated), the update
    // pass, then the ticks of the Demo timer.
    CommandResult DemoMenuCommand();
    // The Clear command; the callers call it only while ClearAvailable.
    CommandResult Step_ClearCmd();
    // The Clear that accepted new signal lists make: no question, then the update passes.
    void Sig_ListsClear();
    // The time label does not read "0": something has been simulated since the last Clear.
    bool ClearAvailable() const { return sim.TimeText != "0"; }
    // Goes on with the running command up to its next yield; Done once it has ended.
    CommandResult Resume();
    // One tick of the Demo timer.
    void Step_DemoTick();
    // More while a long run is locked in: asks the running command to stop and returns true.
    // Returns false when nothing runs (the caller then opens the More window).
    bool Step_MoreCmd();
    // The program is closing: every run stops where it is, with no repaint or unlock.
    void RequestExit();
    bool Running() const;

    // ---- the STEP panel labels ----
    int64_t Step_ClockNumber() const;
    std::string Step_ClockLabel() const;
    std::string PcLabel() const;
    std::string CounterLabel() const;
    // The operation label ("inst. =") after the counter label reads counterText: what the runs
    // made since it was last described and the present counter give it ("---" clears it).
    void DescribeOperation(std::string_view counterText);
    // The counter label as the STEP panel shows it: "---" while nothing has been simulated
    // since start-up or Clear.
    std::string ShownCounterLabel() const;
    // Fills the STEP panel as it opens: the step text, the clock number, the PC, the counter
    // and the operation beside "inst. =", all through the host.
    void Step_OpenPanel();
    // A new state has been loaded (a lab task): the operation label forgets the name the old
    // state left, so the next description starts afresh.
    void ForgetOperation();

    // ---- clock graph and next clock stop ----
    const ClockTable& clockTable() const { return clockTable_; }
    int NextEdgeCode() const { return nextEdgeCode_; }
    // The graph around the shown time; also updates NextEdgeCode. The side panel calls it only
    // while the clock signal graph is switched on.
    ClockGraphLayout Sim_DrawClockGraph();
    // A click on the status window: shows the next clock stop for 1.5 s, unless a run is in
    // progress or it is already shown.
    void Sim_ShowNextClockStop();
    // The tick of the NextClockStopHint timer.
    void EndNextClockStop();

    // The painters' snapshot of the machine as the last step left it.
    void TakeSnapshot();
    // The pages of the paged windows as their owner holds them now, for a window that activates
    // after its page was set without a step (a context file, the STEP panel).
    void SnapshotPages();

    // ---- step texts ----
    StepTextInputs TextInputs() const;
    // The STEP panel text of a window: the text of the unit it shows, or nothing.
    std::optional<std::string> StepTextForWindow(int windowCode, int selectedUnit);

    // ---- the clock loop with what every run brings along ----
    // Keeps the machine in step with the working parameters the model reads itself.
    LoopOutcome RunClockLoop(ClockMode mode);
    // "Simulacija" runs up to the next one after which the slice may end; `runs` made.
    LoopOutcome RunClockLoopToSliceCheck(int& runs);

    // ---- ConfigHost ----
    DisplayState& Display() override { return sim.display; }
    MemoryImages& Memory() override { return machine->memory; }
    void SetGraphTimeLabel(std::string_view caption) override;
    // The recording switch has one owner, this object; the check mark and the system window's
    // place go to `windows` when the program has windows.
    std::string StatisticsFlag() const override { return StatisticsSetting; }
    bool StatisticsMenuChecked() const override {
        return windows ? windows->StatisticsMenuChecked() : StatisticsMenuCheck;
    }
    void SetStatisticsMenuChecked(bool checked) override {
        if (windows)
            windows->SetStatisticsMenuChecked(checked);
        else
            StatisticsMenuCheck = checked;
    }
    void SetWindowGeometry(const WindowGeometry& g) override {
        if (windows)
            windows->SetWindowGeometry(g);
        else
            SystemWindowGeometry = g;
    }
    void SetHighImpedancePen(const PenColour& p) override {
        pen.HighImpedancePen = {p.red, p.green, p.blue};
    }
    void Sig_InitNameTables() override;
    void Sim_BuildClockTable() override;
    void Sim_ClockLoop(ClockMode mode) override;
    void Sim_FillSignalTable() override { sim.Sim_FillSignalTable(*machine); }
    void Sim_SplitSignalBits() override { sim.Sim_SplitSignalBits(*machine); }
    void SetFirstPass(int16_t value) override { sim.FirstPass = value; }
    void SetSimulationAdvanced(int16_t value) override { sim.SimulationAdvanced = value; }
    void RestoreMachine(const StartValueStore& start) override;

    // ---- ContextHost: the context files ----
    int64_t SysTime() const override { return sim.sys_time; }
    void SetSysTime(int64_t time) override { sim.sys_time = time; }
    void SetStatisticsFlag(const std::string& flag) override { StatisticsSetting = flag; }
    // The reverse of RestoreMachine: the live machine in the start values' shape.
    void TakeMachine(StartValueStore& out) override;
    // The statistics file of the signal recorder.
    int32_t Stat_Position() override { return signalRecorder.Stat_Position(); }
    std::optional<std::string> Stat_ReadRecord(int32_t k) override {
        return signalRecorder.Stat_ReadRecord(k);
    }
    std::optional<FileError> Stat_Rebuild(const std::vector<std::string>& records) override;

    // Whether the processor stands at the end of an instruction: the last clock loop run ended
    // at a CPU clock edge and the control unit branches unconditionally to the first fetch step.
    bool CpuEdgeTest() const;
    bool EndOfInstruction() const;
    // Ins+ ends its instruction here: the end test holds, and a HALT has halted the processor.
    bool InstructionEnded() const;

  private:
    enum class Phase {
        Idle,
        ClkTop,          // before the first yield of clock i
        ClkAfterYield1,  // after the yield before the halt test
        ClkAfterYield2,  // after the yield that follows the labels
        InsTop,
        InsInnerAfterYield,
        PrgAfterYield,
    };

    CommandResult AdvanceClk();
    CommandResult AdvanceIns();
    CommandResult AdvancePrg();
    CommandResult Yield(Phase next);
    bool SliceEnds();
    void StartSlice();
    // The recorder keeps its records in memory while a slice runs: they go to the file when
    // the slice ends, and a failed write is told then.
    void FlushSignalRecords();
    void TellRecordingFailure();

    void StartClkPlus();  // the first steps of Step_ClkPlus, then AdvanceClk
    void ClkEnd();
    void InsEnd();
    void PrgEnd();
    void Step_Clear();
    void Step_ClearBeforeDemo();
    void ClearActions();
    void Step_DemoStart();
    void DemoEnd();

    // The run failed to start: the configuration leaves nothing that can end it.
    bool Refused(LoopOutcome outcome);
    void HideNextClockStop();
    void ShowHalt();
    void WriteClockAndPc();
    void WriteCounter();  // the counter label and the operation description
    void WriteRunLabels();
    void ShowOneClock();
    void ResetPen();
    int StopIndex(RunMode mode) const;
    int CountFromBox(std::string& box, uint8_t checked) const;
    int Kind() const { return params.WorkingParameters.ControlUnitKind; }
    int16_t& Stop(int index) { return sim.display.StopRequest[static_cast<std::size_t>(index)]; }

    Host& host_;
    ClockTable clockTable_;
    int nextEdgeCode_ = 0;
    bool hintShown_ = false;
    bool demoActive_ = false;

    // The run session.
    Phase phase_ = Phase::Idle;
    int n_ = 0, i_ = 0;
    int yieldsInSlice_ = 0;
    std::chrono::steady_clock::time_point sliceStart_;
};

}  // namespace drimo
