#include "core/app/simulation.h"

#include <algorithm>
#include <charconv>

#include "core/lang/language.h"
#include "core/model/notation.h"
#include "core/painters/take_snapshot.h"
#include "core/sim/machine_start.h"
#include "core/sim/operation_description.h"

namespace drimo {

namespace {

constexpr std::string_view kInsBanner = "*** Ins+ ***";
constexpr std::string_view kPrgBanner = "*** Prg+ ***";

constexpr Texts3 kClearQuestion{"Ponistava se tekuca simulacija ?",
                                "Poništava se tekuća simulacija ?",
                                "Are you sure you want to CLEAR (reset) current simulaton ?"};

// The clock loop refuses a configuration that could never end a run.
constexpr Texts3 kNoClockStop{
    "Simulacija nije moguca: nijedna prisutna grupa jedinica nema ukljucen stop takta !",
    "Simulacija nije moguća: nijedna prisutna grupa jedinica nema uključen stop takta !",
    "Simulation is not possible: no present unit group has its clock stop set !"};
constexpr Texts3 kBadTimeStep{"Simulacija nije moguca: sistemski takt (TimeStep) nije pozitivan !",
                              "Simulacija nije moguća: sistemski takt (TimeStep) nije pozitivan !",
                              "Simulation is not possible: the system clock (TimeStep) is not "
                              "positive !"};

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

std::string_view HaltMessage(std::string_view language) {
    if (language == "S" || language == "S_CE") return "Procesor je zaustavljen (halt=1) !";
    if (language == "E") return "Central Processing Unit is halted (halt=1) !";
    return {};
}

Simulation::Simulation(Host& host) : host_(host) {
    sim.language = &CurrentLanguage;
    pen.SetDefault();
    snapshot.signalTable = &sim.display.SignalTable;
}

// ---- start-up --------------------------------------------------------------------------------

void Simulation::Cfg_SetDefaults() {
    texts.Text_SetDefaults();
    drimo::Cfg_SetDefaults(params, *this);
    texts.CpuStepText = sim.display.CpuStepText;
}

// ---- run state -------------------------------------------------------------------------------

bool Simulation::Running() const {
    return phase_ != Phase::Idle || demoActive_ || runMode != RunMode::None;
}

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
    if (index < 0 || (phase_ == Phase::Idle && !demoActive_)) return false;
    Stop(index) = 1;
    return true;
}

void Simulation::RequestExit() {
    ExitRequest = 1;
    sim.display.StopRequest = {1, 1, 1, 1};
    // Every loop that sees the request returns at once; nothing is repainted or unlocked.
    if (phase_ != Phase::Idle) host_.StopTimer(HostTimer::RunSession);
    if (demoActive_) host_.StopTimer(HostTimer::Demo);
    phase_ = Phase::Idle;
    demoActive_ = false;
}

int Simulation::CountFromBox(std::string& box, uint8_t checked) const {
    if (box.empty()) box = "0";
    // Typed digits only; a pasted text counts up to its first other character.
    int n = 0;
    for (char c : box) {
        if (c < '0' || c > '9') break;
        n = std::min(n * 10 + (c - '0'), 32767);
    }
    if (checked != 1 || n == 0) n = 1;
    return n;
}

// ---- labels ----------------------------------------------------------------------------------

int32_t Simulation::Step_ClockNumber() const {
    const ParameterSet& w = params.WorkingParameters;
    const int64_t period = w.ClockPeriod[ClockGroup::CPU];
    if (period <= 0) return 0;
    const int64_t n =
        1 + FloorDiv(sim.sys_time - w.TimeStep - w.ClockShift[ClockGroup::CPU], period);
    if (n < 0) return 0;
    return static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX));
}

std::string Simulation::Step_ClockLabel() const {
    const int32_t n = Step_ClockNumber();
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
    const int value = Kind() == 0 ? machine->cuo.StepCounter : CurrentMpc(*machine);
    Step_DescribeOperation(sim.OperationLabel, counter, Kind(), value);
    host_.SetStepLabel(StepLabel::Operation, sim.OperationLabel);
}

// After each clock of Clk+ and each Demo tick: the snapshot, then the panel. The hardwired unit's
// step text is built before its counter label, the microprogrammed units' after it.
void Simulation::ShowOneClock() {
    Sim_FillSignalTable();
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
    host_.StopTimer(HostTimer::NextClockStopHint);
    hintShown_ = false;
}

// ---- the clock loop --------------------------------------------------------------------------

LoopOutcome Simulation::RunClockLoop(ClockMode mode) {
    machine->mem.MemAccessTime = params.WorkingParameters.MemAccessTime;
    return sim.Sim_ClockLoop(*machine, mode);
}

void Simulation::Sim_ClockLoop(ClockMode mode) {
    const LoopOutcome outcome = RunClockLoop(mode);
    host_.SetTimeLabels(sim.TimeText, sim.ClockStopList);
    Refused(outcome);
}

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
    const int64_t d = sim.sys_time - w.TimeStep - w.ClockShift[ClockGroup::CPU];
    return d == period * FloorDiv(d, period);
}

bool Simulation::EndOfInstruction() const {
    if (!CpuEdgeTest()) return false;
    const HardwiredCu& cu = machine->cuo;
    if (Kind() == 0) return cu[HwBranch::brbezusl] == 1 && cu[HwVal::val00] == 1;
    // Kinds 1 to 3: the microinstruction branches unconditionally to address 0, read from its
    // branch address field CW7..CW0 (mixed) or CW8..CW0 (vertical); an empty CW has no field.
    const MicroprogramCu& mu = machine->mcu;
    if (cu[HwBranch::brbezusl] != 1 || mu.MicroInstructionWidth == 0) return false;
    const uint64_t field = Kind() == kKindMixed ? 0xFFu : 0x1FFu;
    return (mu.MicroInstruction & field) == 0;
}

bool Simulation::InstructionEnded() const {
    if (!EndOfInstruction()) return false;
    // HALT's last step can pass the end test before the clock edge that sets the halt flag:
    // its runs go on until the processor has halted.
    const Cpu& c = machine->cpu;
    return !(c.dec.DecoderOutputNumber == dec::HALT && c.HaltFlag == 0);
}

// ---- run sessions ----------------------------------------------------------------------------

void Simulation::StartSlice() {
    yieldsInSlice_ = 0;
    sliceStart_ = std::chrono::steady_clock::now();
}

bool Simulation::SliceEnds() {
    ++yieldsInSlice_;
    if (yieldsInSlice_ >= slice.maxYields) return true;
    if ((yieldsInSlice_ & 15) != 0) return false;
    return std::chrono::steady_clock::now() - sliceStart_ >= slice.maxTime;
}

CommandResult Simulation::Yield(Phase next) {
    phase_ = next;
    host_.StartTimer(HostTimer::RunSession, 0);
    return CommandResult::Running;
}

CommandResult Simulation::Resume() {
    if (phase_ == Phase::Idle) return CommandResult::Done;
    host_.StopTimer(HostTimer::RunSession);
    // The program is closing: nothing more of the run is done.
    if (ExitRequest == 1) {
        phase_ = Phase::Idle;
        return CommandResult::Done;
    }
    StartSlice();
    switch (phase_) {
        case Phase::ClkTop:
        case Phase::ClkAfterYield1:
        case Phase::ClkAfterYield2:
            return AdvanceClk();
        case Phase::InsTop:
        case Phase::InsInnerAfterYield:
            return AdvanceIns();
        case Phase::PrgAfterYield:
            return AdvancePrg();
        case Phase::Idle:
            break;
    }
    return CommandResult::Done;
}

// ---- Clk+ ------------------------------------------------------------------------------------

CommandResult Simulation::Step_ClkPlusCmd() {
    if (Running()) return CommandResult::Refused;
    host_.DisableMenus();
    runMode = RunMode::ClkPlus;
    sim.FirstPass = 1;
    Step_ClkPlusStart();
    StartSlice();
    return AdvanceClk();
}

void Simulation::Step_ClkPlusStart() {
    n_ = CountFromBox(ClkCountText, ClkCountChecked);
    if (runMode == RunMode::Clear) n_ = 1;
    HideNextClockStop();
    // A long run locks the panel before it first lets events through, so no queued click can
    // start another command inside it.
    if (n_ > 10) {
        host_.LockStepPanel(true);
        Stop(kStopClk) = 0;
        runMode = RunMode::ClkPlus;
    }
    i_ = 1;
    phase_ = Phase::ClkTop;
}

CommandResult Simulation::AdvanceClk() {
    const bool longRun = n_ > 10;
    for (;;) {
        switch (phase_) {
            case Phase::ClkTop:
                if (i_ > n_) {
                    ClkEnd();
                    return CommandResult::Done;
                }
                if (longRun && SliceEnds()) return Yield(Phase::ClkAfterYield1);
                [[fallthrough]];
            case Phase::ClkAfterYield1: {
                if (longRun && Stop(kStopClk) == 1) {
                    ClkEnd();
                    return CommandResult::Done;
                }
                if (machine->cpu.HaltFlag == 1) {
                    if (runMode != RunMode::Clear) ShowHalt();
                    ClkEnd();
                    return CommandResult::Done;
                }
                if (runMode != RunMode::Clear) {
                    if (Refused(RunClockLoop(ClockMode::Simulacija))) {
                        ClkEnd();
                        return CommandResult::Done;
                    }
                } else {
                    RunClockLoop(ClockMode::Azuriranje);
                    host_.SetWindowTitles();
                }
                ShowOneClock();
                if (longRun && SliceEnds()) return Yield(Phase::ClkAfterYield2);
                [[fallthrough]];
            }
            case Phase::ClkAfterYield2:
                if (longRun && Stop(kStopClk) == 1) {
                    ClkEnd();
                    return CommandResult::Done;
                }
                ++i_;
                phase_ = Phase::ClkTop;
                break;
            default:
                return CommandResult::Done;
        }
    }
}

void Simulation::ClkEnd() {
    const bool longRun = n_ > 10;
    const bool wrapped = runMode == RunMode::ClkPlus;  // the command, not Clear's update pass
    phase_ = Phase::Idle;
    ResetPen();
    host_.RepaintCurrentWindow();
    runMode = RunMode::None;
    Stop(kStopClk) = 0;
    if (longRun) host_.UnlockStepPanel(true, true, StepButton::ClkPlus);
    if (wrapped) host_.RestoreMenus();
}

// ---- Ins+ ------------------------------------------------------------------------------------

CommandResult Simulation::Step_InsPlusCmd() {
    if (Running()) return CommandResult::Refused;
    host_.DisableMenus();
    sim.FirstPass = 1;
    runMode = RunMode::InsPlus;
    n_ = CountFromBox(InsCountText, InsCountChecked);
    HideNextClockStop();
    i_ = 1;
    phase_ = Phase::InsTop;
    StartSlice();
    return AdvanceIns();
}

CommandResult Simulation::AdvanceIns() {
    for (;;) {
        if (phase_ == Phase::InsTop) {
            if (i_ > n_) break;
            if (Stop(kStopIns) == 1) break;
            if (machine->cpu.HaltFlag == 1) {
                ShowHalt();
                break;
            }
            if (i_ == 1) host_.LockStepPanel(false);
            if (Refused(RunClockLoop(ClockMode::Simulacija))) break;
            sim.SimulationAdvanced = 1;
            sim.display.DisplayValid = 1;
            Stop(kStopIns) = 0;
            runMode = RunMode::InsPlus;
            host_.SetStepLabel(StepLabel::StepText, kInsBanner);
            WriteRunLabels();
        } else {
            // Back from a yield inside the instruction.
            if (Stop(kStopIns) == 1) break;
        }
        bool halted = false;
        bool stopped = false;
        while (!InstructionEnded()) {
            RunClockLoop(ClockMode::Simulacija);
            const bool ends = SliceEnds();
            halted = machine->cpu.HaltFlag == 1;
            if (ends || halted) WriteRunLabels();
            if (halted) {
                Sim_FillSignalTable();
                Sim_SplitSignalBits();
                if (Kind() <= 1) {
                    host_.RefreshStepText();
                } else {
                    // The vertical units' text, in the user's language.
                    texts.Text_RebuildCpuText(TextInputs());
                    sim.display.CpuStepText = texts.CpuStepText;
                    host_.SetStepLabel(StepLabel::StepText, texts.CpuStepText);
                }
                host_.RepaintCurrentWindow();
                ShowHalt();
                break;
            }
            if (ends) return Yield(Phase::InsInnerAfterYield);
            if (Stop(kStopIns) == 1) {
                stopped = true;
                break;
            }
        }
        if (halted || stopped || Stop(kStopIns) == 1) break;
        ++i_;
        phase_ = Phase::InsTop;
    }
    InsEnd();
    return CommandResult::Done;
}

void Simulation::InsEnd() {
    phase_ = Phase::Idle;
    Sim_FillSignalTable();
    Sim_SplitSignalBits();
    WriteRunLabels();
    host_.RefreshStepText();
    host_.RepaintCurrentWindow();
    const bool stoppedByUser = Stop(kStopIns) == 1;
    runMode = RunMode::None;
    Stop(kStopIns) = 0;
    host_.UnlockStepPanel(!stoppedByUser, true, StepButton::InsPlus);
    host_.RestoreMenus();
}

// ---- Prg+ ------------------------------------------------------------------------------------

CommandResult Simulation::Step_PrgPlusCmd() {
    if (Running()) return CommandResult::Refused;
    host_.DisableMenus();
    sim.FirstPass = 1;
    runMode = RunMode::PrgPlus;
    if (machine->cpu.HaltFlag == 1) {
        ShowHalt();
        runMode = RunMode::None;
        host_.RestoreMenus();
        return CommandResult::Done;
    }
    host_.LockStepPanel(false);
    HideNextClockStop();
    sim.SimulationAdvanced = 1;
    sim.display.DisplayValid = 1;
    Stop(kStopPrg) = 0;
    host_.SetStepLabel(StepLabel::StepText, kPrgBanner);
    WriteRunLabels();
    phase_ = Phase::PrgAfterYield;
    StartSlice();
    return AdvancePrg();
}

CommandResult Simulation::AdvancePrg() {
    if (Stop(kStopPrg) != 1) {
        for (;;) {
            if (machine->cpu.HaltFlag == 1) break;
            if (Refused(RunClockLoop(ClockMode::Simulacija))) {
                Stop(kStopPrg) = 1;  // ends like a Stop: no halt message
                break;
            }
            const bool ends = SliceEnds();
            if (ends || Stop(kStopPrg) == 1 || machine->cpu.HaltFlag == 1) WriteRunLabels();
            if (ends) return Yield(Phase::PrgAfterYield);
            if (Stop(kStopPrg) == 1) break;
        }
    }
    PrgEnd();
    return CommandResult::Done;
}

void Simulation::PrgEnd() {
    phase_ = Phase::Idle;
    Sim_FillSignalTable();
    Sim_SplitSignalBits();
    host_.RefreshStepText();
    host_.RepaintCurrentWindow();
    const bool halted = Stop(kStopPrg) == 0;
    if (halted) ShowHalt();
    runMode = RunMode::None;
    Stop(kStopPrg) = 0;
    host_.UnlockStepPanel(halted, true, StepButton::PrgPlus);
    host_.RestoreMenus();
}

// ---- Clear -----------------------------------------------------------------------------------

void Simulation::ClearActions() {
    host_.SetStepLabel(StepLabel::Counter, "---");
    Step_DescribeOperation(sim.OperationLabel, "---", Kind(), 0);
    host_.SetStepLabel(StepLabel::Operation, sim.OperationLabel);
    drimo::Cfg_ClearSimulation(params, *this);
    WriteClockAndPc();
    texts.CpuStepText = sim.display.CpuStepText;
    texts.Text_SetInitializationText(CurrentLanguage);
    sim.display.CpuStepText = texts.CpuStepText;
    host_.SetStepLabel(StepLabel::StepText, texts.CpuStepText);
    sim.FirstPass = 1;
    sim.SimulationAdvanced = 0;
    Sim_ClockLoop(ClockMode::Azuriranje);
    Sim_FillSignalTable();
    Sim_SplitSignalBits();
    host_.RepaintCurrentWindow();
}

void Simulation::Step_Clear() {
    if (sim.display.DisplayValid == 0) return;
    if (sim.SimulationAdvanced == 0 ||
        !host_.AskYesNo("STEP / Clear", PickText(CurrentLanguage, kClearQuestion))) {
        runMode = RunMode::ClearNe;
        return;
    }
    ClearActions();
}

void Simulation::Step_ClearBeforeDemo() {
    if (sim.display.DisplayValid == 0) return;
    if (sim.SimulationAdvanced != 0 &&
        !host_.AskYesNo("STEP/DEMO / Clear", PickText(CurrentLanguage, kClearQuestion))) {
        runMode = RunMode::ClearNe;
        return;
    }
    ClearActions();
}

CommandResult Simulation::Step_ClearCmd() {
    if (Running()) return CommandResult::Refused;
    Step_Clear();
    if (runMode == RunMode::ClearNe) {
        runMode = RunMode::None;
    } else {
        runMode = RunMode::Clear;
        sim.FirstPass = 1;
        Step_ClkPlusStart();
        AdvanceClk();
    }
    host_.CloseMoreAndSignalWindows();
    return CommandResult::Done;
}

// ---- Demo ------------------------------------------------------------------------------------

CommandResult Simulation::Step_DemoMenuCmd() {
    if (Running()) return CommandResult::Refused;
    if (sim.TimeText != "0") Step_ClearBeforeDemo();
    if (runMode == RunMode::ClearNe) {
        runMode = RunMode::None;
        return CommandResult::Done;
    }
    runMode = RunMode::Clear;
    sim.FirstPass = 1;
    Step_ClkPlusStart();
    AdvanceClk();
    host_.CloseMoreAndSignalWindows();
    // The Demo wrapper.
    host_.DisableMenus();
    runMode = RunMode::Demo;
    sim.FirstPass = 1;
    Step_DemoStart();
    return CommandResult::Running;
}

void Simulation::Step_DemoStart() {
    drimo::Cfg_ClearSimulation(params, *this);
    HideNextClockStop();
    host_.LockStepPanel(false);
    Stop(kStopDemo) = 0;
    runMode = RunMode::Demo;
    demoActive_ = true;
    host_.StartTimer(HostTimer::Demo, 50);
}

// A tick runs between window events, which stands for its yields: a Stop that comes in while
// it works is seen by the next tick, and no run starts after it has been seen.
void Simulation::Step_DemoTick() {
    if (!demoActive_) return;
    host_.StopTimer(HostTimer::Demo);
    if (ExitRequest == 1) return;
    if (Stop(kStopDemo) == 0) {
        if (machine->cpu.HaltFlag == 1) {
            ShowHalt();
            Stop(kStopDemo) = 1;
        }
        if (Stop(kStopDemo) == 0) {
            if (Refused(RunClockLoop(ClockMode::Simulacija))) {
                Stop(kStopDemo) = 1;
            } else {
                ShowOneClock();
                ResetPen();
                host_.RepaintCurrentWindow();
            }
        }
        if (Stop(kStopDemo) == 0) {
            host_.StartTimer(HostTimer::Demo, 50);
            return;
        }
    }
    DemoEnd();
}

void Simulation::DemoEnd() {
    demoActive_ = false;
    host_.UnlockStepPanel(true, false, StepButton::ClkPlus);
    runMode = RunMode::None;
    Stop(kStopDemo) = 0;
    host_.RestoreMenus();
}

// ---- clock graph -----------------------------------------------------------------------------

void Simulation::Sim_BuildClockTable() {
    clockTable_ = drimo::Sim_BuildClockTable(params.WorkingParameters);
}

ClockGraphLayout Simulation::Sim_DrawClockGraph() {
    const ClockGraphLayout g = Sim_PlaceClockPulses(clockTable_, params.WorkingParameters,
                                                    ShownTimeFromLabel(sim.TimeText),
                                                    sim.TimeText == "0", CurrentLanguage);
    nextEdgeCode_ = g.NextEdgeCode;
    return g;
}

void Simulation::Sim_ShowNextClockStop() {
    const bool running = runMode == RunMode::PrgPlus || runMode == RunMode::InsPlus ||
                         runMode == RunMode::ClkPlus || runMode == RunMode::Demo;
    if (running || hintShown_) return;
    host_.ShowNextClockStop(NextClockStopText(nextEdgeCode_, CurrentLanguage));
    hintShown_ = true;
    host_.StartTimer(HostTimer::NextClockStopHint, 1500);
}

void Simulation::Sim_EndNextClockStop() {
    HideNextClockStop();
}

void Simulation::SetGraphTimeLabel(std::string_view caption) {
    sim.TimeText = caption;
    host_.SetTimeLabels(sim.TimeText, sim.ClockStopList);
}

void Simulation::TakeSnapshot() {
    Paint_TakeSnapshot(*machine, sim.display.SignalTable, snapshot);
}

// ---- step texts ------------------------------------------------------------------------------

StepTextInputs Simulation::TextInputs() const {
    StepTextInputs in;
    in.CurrentLanguage = CurrentLanguage;
    in.SimulationAdvanced = sim.SimulationAdvanced;
    in.ControlUnitKind = Kind();
    in.T = static_cast<int16_t>(machine->cuo.StepCounter);
    in.mPC = static_cast<int16_t>(CurrentMpc(*machine));
    in.MemStep = machine->mem.MemStepCounter;
    const IoUnits& io = machine->io;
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
    sim.display.CpuStepText = texts.CpuStepText;
    return text;
}

// ---- the machine and its start values ---------------------------------------------------------

void Simulation::RestoreMachine(const StartValueStore& start) {
    RestoreMachineFromStart(start, *machine, sim, runMode);
}

void Simulation::TakeMachine(StartValueStore& out) {
    TakeMachineIntoStart(*machine, sim, runMode, out);
}

}  // namespace drimo
