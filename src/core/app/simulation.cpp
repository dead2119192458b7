/*
 * Implements the Simulation object's working parts: the STEP panel labels, the wrappers around the
 * simulator's clock loop, the end-of-instruction tests, the clock graph hint and the bridges that
 * the configuration and context hosts call. The two clock-loop wrappers copy the memory access
 * time and the statistics check mark into the model before a run, and report recorder trouble
 * through TellRecordingFailure after it. Labels are computed from the working parameters and the
 * machine, then pushed through the Host. WriteCounter sets the counter label and then describes
 * the operation from that same text. phase_, demoActive_ and runMode together decide whether
 * something runs, and RequestExit clears all of them at once.
 */
#include "core/app/simulation.h"

#include <algorithm>
#include <charconv>

#include "core/lang/language.h"
#include "core/model/notation.h"
#include "core/painters/take_snapshot.h"
#include "core/signals/signal_names.h"
#include "core/sim/machine_start.h"
#include "core/sim/operation_description.h"

namespace drimo {

namespace {

// The clock loop refuses a configuration that could never end a run.
constexpr Texts3 kNoClockStop{
    "Simulacija nije moguca: nijedna prisutna grupa jedinica nema ukljucen stop takta !",
    "Simulacija nije moguća: nijedna prisutna grupa jedinica nema uključen stop takta !",
    "Simulation is not possible: no present unit group has its clock stop set !"};
// Shown by Refused when the loop reports a non-positive TimeStep, in the language that PickText
// selects.
constexpr Texts3 kBadTimeStep{"Simulacija nije moguca: sistemski takt (TimeStep) nije pozitivan !",
                              "Simulacija nije moguća: sistemski takt (TimeStep) nije pozitivan !",
                              "Simulation is not possible: the system clock (TimeStep) is not "
                              "positive !"};

// Rounds toward negative infinity, where C++ division truncates toward zero: for -7/2 the quotient
// is -3 with remainder -1, the signs differ, so q becomes -4, while 7/2 stays 3. b must not be
// zero, and both callers return early when the period is not positive.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

// Any other language code gives an empty view, and ShowHalt then shows nothing.
std::string_view HaltMessage(std::string_view language) {
    if (language == "S" || language == "S_CE") return "Procesor je zaustavljen (halt=1) !";
    if (language == "E") return "Central Processing Unit is halted (halt=1) !";
    return {};
}

// The simulator and the snapshot keep pointers to members of this same object, so they stay valid
// for its lifetime; the deleted copy operations keep them from pointing into another Simulation.
Simulation::Simulation(Host& host) : host_(host) {
    sim.language = &CurrentLanguage;
    pen.SetDefault();
    snapshot.signalTable = &sim.display.SignalTable;
    snapshot.language = &CurrentLanguage;
    sim.recorder = &signalRecorder;
}

void Simulation::Sig_InitNameTables() {
    // The free function reports failure by returning false, and only then is the message shown.
    if (!drimo::Sig_InitNameTables(sim.display)) host_.ShowMessage(kStartScreensOrderMessage);
}

std::optional<FileError> Simulation::Stat_Rebuild(const std::vector<std::string>& records) {
    // A failed rebuild is reported as an Other file error with code 75.
    if (signalRecorder.Stat_Rebuild(records)) return std::nullopt;
    return FileError{FileErrorKind::Other, 75, "statistics file"};
}

// ---- start-up --------------------------------------------------------------------------------

void Simulation::Cfg_SetDefaults() {
    // The step texts get their defaults first; the configuration defaults, which work through this
    // object, come after.
    texts.Text_SetDefaults();
    drimo::Cfg_SetDefaults(params, *this);
}

// ---- run state -------------------------------------------------------------------------------

bool Simulation::Running() const {
    // Also true while only runMode is set, even with no session phase and no Demo.
    return phase_ != Phase::Idle || demoActive_ || runMode != RunMode::None;
}

// Maps the run mode to its StopRequest slot; None and any other mode give -1, so Step_MoreCmd
// returns false.
int Simulation::StopIndex(RunMode mode) const {
    switch (mode) {
        case RunMode::PrgPlus:
            return kStopPrg;
        case RunMode::InsPlus:
            return kStopIns;
        case RunMode::ClkPlus:
            return kStopClk;
        case RunMode::Demo:
            return kStopDemo;
        default:
            return -1;
    }
}

bool Simulation::Step_MoreCmd() {
    const int index = StopIndex(runMode);
    // A mode set while the phase is Idle and Demo is off still returns false, so the caller opens
    // the More window instead.
    if (index < 0 || (phase_ == Phase::Idle && !demoActive_)) return false;
    // Only raises the flag; the running loop sees it at its next check and stops there.
    Stop(index) = 1;
    return true;
}

void Simulation::RequestExit() {
    ExitRequest = 1;
    // All four StopRequest slots are set, so whichever loop is running sees its stop.
    sim.display.StopRequest = {1, 1, 1, 1};
    // Every loop that sees the request returns at once; nothing is repainted or unlocked.
    if (phase_ != Phase::Idle) host_.StopTimer(HostTimer::RunSession);
    if (demoActive_) host_.StopTimer(HostTimer::Demo);
    // The timers are stopped before this line because each test reads the old phase_ and
    // demoActive_.
    phase_ = Phase::Idle;
    demoActive_ = false;
}

// An empty box is written back as "0". The value is capped at 32767 while reading: "12a5" gives
// 12, and "99999" gives 32767.
int Simulation::CountFromBox(std::string& box, uint8_t checked) const {
    if (box.empty()) box = "0";
    // Typed digits only; a pasted text counts up to its first other character.
    int n = 0;
    for (char c : box) {
        if (c < '0' || c > '9') break;
        n = std::min(n * 10 + (c - '0'), 32767);
    }
    // An unchecked box or a zero count both give 1, so a run always makes at least one step.
    if (checked != 1 || n == 0) n = 1;
    return n;
}

// ---- labels ----------------------------------------------------------------------------------

int64_t Simulation::Step_ClockNumber() const {
    // Counts CPU clock edges since the first one: with TimeStep 1, shift 0, period 10 and sys_time
    // 21, d = 20, FloorDiv gives 2, and n = 3. A time before the first edge gives a negative n,
    // which is clamped to 0.
    const ParameterSet& w = params.WorkingParameters;
    const int64_t period = w.ClockPeriod[ClockGroup::CPU];
    // A non-positive period gives 0 and keeps FloorDiv from dividing by zero.
    if (period <= 0) return 0;
    const int64_t n =
        1 + FloorDiv(sim.sys_time - w.TimeStep - w.ClockShift[ClockGroup::CPU], period);
    return std::max<int64_t>(n, 0);
}

std::string Simulation::Step_ClockLabel() const {
    const int64_t n = Step_ClockNumber();
    // The prefix shrinks as the number grows: "Tclk = 42", then "Tclk=123456", then bare digits
    // above 999999.
    if (n <= 9999) return "Tclk = " + std::to_string(n);
    if (n <= 999999) return "Tclk=" + std::to_string(n);
    return std::to_string(n);
}

std::string Simulation::PcLabel() const {
    return "PC = " + Fmt_LongToHex4(machine->cpu.PC);
}

static int CurrentMpc(const Machine& m) {
    return m.mcu.mPC;
}

std::string Simulation::CounterLabel() const {
    // Kind 0, the hardwired unit, shows its step counter T; the other kinds show the microprogram
    // counter mPC.
    if (Kind() == 0) return "T = " + Fmt_LongToHex(machine->cuo.StepCounter);
    return "mPC = " + Fmt_LongToHex(CurrentMpc(*machine));
}

void Simulation::WriteClockAndPc() {
    host_.SetStepLabel(StepLabel::ClockNumber, Step_ClockLabel());
    host_.SetStepLabel(StepLabel::Pc, PcLabel());
}

void Simulation::WriteCounter() {
    const std::string counter = CounterLabel();
    host_.SetStepLabel(StepLabel::Counter, counter);
    DescribeOperation(counter);
}

void Simulation::DescribeOperation(std::string_view counterText) {
    // The runs made since the label was last described come first, as if it had been described
    // after each of them.
    sim.operationTrail.ApplyTo(sim.OperationLabel);
    // Reads the same counter that CounterLabel printed, so the text and the value agree.
    const int value = Kind() == 0 ? machine->cuo.StepCounter : CurrentMpc(*machine);
    Step_DescribeOperation(sim.OperationLabel, counterText, Kind(), value);
    host_.SetStepLabel(StepLabel::Operation, sim.OperationLabel);
}

// After each clock of Clk+ and each Demo tick: the snapshot, then the panel. The hardwired unit's
// step text is built before its counter label, the microprogrammed units' after it.
void Simulation::ShowOneClock() {
    // The signal table is filled before the bits are split and before the labels and step text
    // read the state.
    Sim_FillSignalTable();
    // TextInputs passes this flag to the step texts, and TakeSnapshot copies it to the painters.
    sim.SimulationAdvanced = 1;
    sim.display.DisplayValid = 1;
    Sim_SplitSignalBits();
    host_.SetTimeLabels(sim.TimeText, sim.ClockStopList);
    WriteClockAndPc();
    if (Kind() == 0) {
        host_.RefreshStepText();
        WriteCounter();
    } else {
        WriteCounter();
        host_.RefreshStepText();
    }
}

// Writes the same labels as ShowOneClock without filling the signal table or refreshing the step
// text.
void Simulation::WriteRunLabels() {
    host_.SetTimeLabels(sim.TimeText, sim.ClockStopList);
    WriteClockAndPc();
    WriteCounter();
}

void Simulation::ResetPen() {
    pen.SetDefault();
    pen.ApplyDefault();
}

void Simulation::ShowHalt() {
    const std::string_view text = HaltMessage(CurrentLanguage);
    if (!text.empty()) host_.ShowMessage(text);
}

void Simulation::HideNextClockStop() {
    host_.HideNextClockStop();
    // Stops the hint's timer together with the hint; clearing hintShown_ lets
    // Sim_ShowNextClockStop show it again.
    host_.StopTimer(HostTimer::NextClockStopHint);
    hintShown_ = false;
}

// ---- the clock loop --------------------------------------------------------------------------

LoopOutcome Simulation::RunClockLoop(ClockMode mode) {
    // Copied before every run, so a changed working parameter takes effect on the next run.
    machine->mem.MemAccessTime = params.WorkingParameters.MemAccessTime;
    // The check mark has one owner (the window system's menu, or this object without windows).
    sim.StatisticsChecked = StatisticsMenuChecked() ? 1 : 0;
    const LoopOutcome outcome = sim.Sim_ClockLoop(*machine, mode);
    TellRecordingFailure();
    return outcome;
}

LoopOutcome Simulation::RunClockLoopToSliceCheck(int& runs) {
    machine->mem.MemAccessTime = params.WorkingParameters.MemAccessTime;
    sim.StatisticsChecked = StatisticsMenuChecked() ? 1 : 0;
    // SliceEnds looks at the clock only every 16th run, and the runs before cannot end it.
    const int c = yieldsInSlice_;
    // yieldsInSlice_ = 5 gives 11 runs, which brings the count to 16, the next multiple where
    // SliceEnds checks. With maxYields 1 and a count of 0, one run is made. When maxYields is
    // already reached, the floor of 1 still makes one run.
    const int maxRuns = std::max(1, std::min(slice.maxYields - c, 16 - (c & 15)));
    const LoopOutcome outcome = sim.Sim_ClockLoopRuns(*machine, maxRuns, runs);
    TellRecordingFailure();
    return outcome;
}

void Simulation::TellRecordingFailure() {
    // On a write failure the mark is cleared both at its owner and in the simulator's copy, so
    // recording stops before the user and the host are told.
    if (signalRecorder.TakeFailure()) {
        SetStatisticsMenuChecked(false);
        sim.StatisticsChecked = 0;
        host_.ShowMessage(Sig_RecordingFailedMessage(CurrentLanguage));
        host_.StatisticsFailed();
    }
    if (signalRecorder.TakeLimitReached()) {
        // Recording stops with the mark; the flag stays, so the records written can still be
        // shown, and Clear puts the mark back for a new recording.
        SetStatisticsMenuChecked(false);
        sim.StatisticsChecked = 0;
        // The message carries the recorder's limit.
        host_.ShowMessage(Sig_RecordingLimitMessage(CurrentLanguage, signalRecorder.recordLimit()));
    }
}

void Simulation::FlushSignalRecords() {
    // Writes the records kept in memory, then reports any write failure or reached limit.
    signalRecorder.Stat_Flush();
    TellRecordingFailure();
}

void Simulation::Sim_ClockLoop(ClockMode mode) {
    const LoopOutcome outcome = RunClockLoop(mode);
    // A whole run from the configuration side: the loop, the flush, the time labels, then any
    // refusal message. The result of Refused is not used here.
    FlushSignalRecords();
    host_.SetTimeLabels(sim.TimeText, sim.ClockStopList);
    Refused(outcome);
}

// Returns true only for the two refusal outcomes, after showing their message.
bool Simulation::Refused(LoopOutcome outcome) {
    if (outcome == LoopOutcome::RefusedNoClockStop) {
        host_.ShowMessage(PickText(CurrentLanguage, kNoClockStop));
        return true;
    }
    if (outcome == LoopOutcome::RefusedTimeStep) {
        host_.ShowMessage(PickText(CurrentLanguage, kBadTimeStep));
        return true;
    }
    return false;
}

bool Simulation::CpuEdgeTest() const {
    const ParameterSet& w = params.WorkingParameters;
    const int64_t period = w.ClockPeriod[ClockGroup::CPU];
    if (period <= 0) return false;
    // Uses the same offset as Step_ClockNumber. An edge is an exact multiple: with period 10, d =
    // 20 and d = -10 pass, and d = 15 fails. FloorDiv keeps this exact for negative d.
    const int64_t d = sim.sys_time - w.TimeStep - w.ClockShift[ClockGroup::CPU];
    return d == period * FloorDiv(d, period);
}

bool Simulation::EndOfInstruction() const {
    if (!CpuEdgeTest()) return false;
    const HardwiredCu& cu = machine->cuo;
    // For the hardwired unit, the unconditional branch signal and val00 must both be 1.
    if (Kind() == 0) return cu[HwBranch::brbezusl] == 1 && cu[HwVal::val00] == 1;
    // Kinds 1 to 3: the microinstruction branches unconditionally to address 0, read from its
    // branch address field CW7..CW0 (mixed) or CW8..CW0 (vertical); an empty CW has no field.
    const MicroprogramCu& mu = machine->mcu;
    if (cu[HwBranch::brbezusl] != 1 || mu.MicroInstructionWidth == 0) return false;
    // A zero in the masked field means a branch to microaddress 0.
    const uint64_t field = Kind() == kKindMixed ? 0xFFu : 0x1FFu;
    return (mu.MicroInstruction & field) == 0;
}

bool Simulation::InstructionEnded() const {
    if (!EndOfInstruction()) return false;
    // HALT's last step can pass the end test before the clock edge that sets the halt flag:
    // its runs go on until the processor has halted.
    const Cpu& c = machine->cpu;
    // Every instruction but a HALT whose halt flag is still 0 ends here.
    return !(c.dec.DecoderOutputNumber == dec::HALT && c.HaltFlag == 0);
}

// ---- clock graph -----------------------------------------------------------------------------

void Simulation::Sim_BuildClockTable() {
    // Rebuilt from the working parameters; Sim_DrawClockGraph reads this cached table.
    clockTable_ = drimo::Sim_BuildClockTable(params.WorkingParameters);
}

ClockGraphLayout Simulation::Sim_DrawClockGraph() {
    const ClockGraphLayout g = Sim_PlaceClockPulses(clockTable_, params.WorkingParameters,
                                                    ShownTimeFromLabel(sim.TimeText),
                                                    sim.TimeText == "0", CurrentLanguage);
    // Cached so that Sim_ShowNextClockStop shows the edge found by the last drawn graph.
    nextEdgeCode_ = g.NextEdgeCode;
    return g;
}

void Simulation::Sim_ShowNextClockStop() {
    const bool running = runMode == RunMode::PrgPlus || runMode == RunMode::InsPlus ||
                         runMode == RunMode::ClkPlus || runMode == RunMode::Demo;
    // No hint during Prg+, Ins+, Clk+ or Demo, and no second one while one is shown.
    if (running || hintShown_) return;
    host_.ShowNextClockStop(NextClockStopText(nextEdgeCode_, CurrentLanguage));
    hintShown_ = true;
    // Its tick after 1500 ms calls EndNextClockStop, which hides the hint.
    host_.StartTimer(HostTimer::NextClockStopHint, 1500);
}

void Simulation::EndNextClockStop() {
    HideNextClockStop();
}

void Simulation::SetGraphTimeLabel(std::string_view caption) {
    // Stored in sim.TimeText, which ClearAvailable and the clock graph read.
    sim.TimeText = caption;
    host_.SetTimeLabels(sim.TimeText, sim.ClockStopList);
}

void Simulation::TakeSnapshot() {
    Paint_TakeSnapshot(*machine, sim.display.SignalTable, snapshot, &sim.views,
                       sim.display.MnemonicView);
    // Copied after the paint snapshot is taken, then the window pages are copied.
    snapshot.simulationAdvanced = sim.SimulationAdvanced;
    SnapshotPages();
}

void Simulation::SnapshotPages() {
    snapshot.gprPage = sim.display.GprPage;
    snapshot.flogPage = sim.display.FlogPage;
    snapshot.fshfPage = sim.display.FshfPage;
    snapshot.fzonePage = sim.display.FzonePage;
}

// ---- step texts ------------------------------------------------------------------------------

StepTextInputs Simulation::TextInputs() const {
    StepTextInputs in;
    in.CurrentLanguage = CurrentLanguage;
    in.SimulationAdvanced = sim.SimulationAdvanced;
    in.ControlUnitKind = Kind();
    // The step counters are narrowed to int16_t for the step text inputs.
    in.T = static_cast<int16_t>(machine->cuo.StepCounter);
    in.mPC = static_cast<int16_t>(CurrentMpc(*machine));
    in.MemStep = machine->mem.MemStepCounter;
    const IoUnits& io = machine->io;
    // Devices are numbered from 1: the first kKpUnitCount are kp units and the rest dma units, and
    // every device gets its own state step counter.
    for (int d = 1; d <= kDeviceCount; ++d) {
        const auto i = static_cast<std::size_t>(d);
        if (d <= kKpUnitCount) {
            in.KpStepPer[i] = io.kp[i].st.CNTkp;
            in.KpStepBus[i] = io.kp[i].st.CNTkc;
        } else {
            in.DmaStepPer[i] = io.dma[i].st.DmaStepPer;
            in.DmaStepBus[i] = io.dma[i].st.DmaStepBus;
            in.DmaStepMem[i] = io.dma[i].st.DmaStepMem;
        }
        in.DeviceState[i] = io.dev[i].st.DeviceStepCounter;
    }
    return in;
}

std::optional<std::string> Simulation::StepTextForWindow(int windowCode, int selectedUnit) {
    auto text = texts.Text_ForWindow(windowCode, selectedUnit, TextInputs());
    return text;
}

// ---- the machine and its start values ---------------------------------------------------------

void Simulation::RestoreMachine(const StartValueStore& start) {
    // Passes runMode along with the machine and simulator so that the mode is restored too.
    RestoreMachineFromStart(start, *machine, sim, runMode);
}

void Simulation::TakeMachine(StartValueStore& out) {
    // Passes runMode into the store as well, mirroring RestoreMachine.
    TakeMachineIntoStart(*machine, sim, runMode, out);
}

}  // namespace drimo
