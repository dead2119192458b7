// The run sessions of the stepping commands: Clk+, Ins+, Prg+, Clear and Demo, each going on
// from one yield to the next on the RunSession timer.
#include "core/app/simulation.h"
#include "core/lang/language.h"
#include "core/model/decoder.h"
#include "core/sim/operation_description.h"

namespace drimo {

namespace {

// Shown on the step label while an Ins+ run is going on.
constexpr std::string_view kInsBanner = "*** Ins+ ***";
constexpr std::string_view kPrgBanner = "*** Prg+ ***";

// Plain Serbian, Serbian with diacritics, then English, for PickText to choose from by the current
// language.
constexpr Texts3 kClearQuestion{"Ponistava se tekuca simulacija ?",
                                "Poništava se tekuća simulacija ?",
                                "Are you sure you want to CLEAR (reset) current simulaton ?"};

}  // namespace

// ---- run sessions ----------------------------------------------------------------------------

void Simulation::StartSlice() {
    // A slice is the work done between two timer yields; its count and start time restart at each
    // command start and at each Resume.
    yieldsInSlice_ = 0;
    sliceStart_ = std::chrono::steady_clock::now();
}

bool Simulation::SliceEnds() {
    ++yieldsInSlice_;
    if (yieldsInSlice_ >= slice.maxYields) return true;
    // The clock is read only on every 16th call: at counts 16, 32, 48 and so on, the time since
    // StartSlice is compared with slice.maxTime. maxYields ends the slice whatever the time.
    if ((yieldsInSlice_ & 15) != 0) return false;
    return std::chrono::steady_clock::now() - sliceStart_ >= slice.maxTime;
}

// Records are flushed and the phase is saved, so Resume re-enters the loop at the right point. The
// zero-delay RunSession timer returns control to the host until it fires, so Stop clicks and
// repaints get through between slices.
CommandResult Simulation::Yield(Phase next) {
    FlushSignalRecords();
    phase_ = next;
    host_.StartTimer(HostTimer::RunSession, 0);
    return CommandResult::Running;
}

CommandResult Simulation::Resume() {
    // A timer that fires after the run has ended finds Idle and does nothing.
    if (phase_ == Phase::Idle) return CommandResult::Done;
    // The timer is stopped first, so it runs again only if this slice yields once more.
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
    // Only one run session at a time: a command given while one runs is refused and changes
    // nothing.
    if (Running()) return CommandResult::Refused;
    host_.DisableMenus();
    runMode = RunMode::ClkPlus;
    sim.FirstPass = 1;
    StartClkPlus();
    StartSlice();
    return AdvanceClk();
}

void Simulation::StartClkPlus() {
    // n_ comes from the Clk count box; a Clear update pass always runs exactly one clock.
    n_ = CountFromBox(ClkCountText, ClkCountChecked);
    if (runMode == RunMode::Clear) n_ = 1;
    HideNextClockStop();
    i_ = 1;
    phase_ = Phase::ClkTop;
}

CommandResult Simulation::AdvanceClk() {
    // Only runs of more than 10 clocks yield, watch Stop and lock the step panel. With n_ = 5, all
    // five clocks run in this one call; with n_ = 50, the run may come back through Resume many
    // times.
    const bool longRun = n_ > 10;
    for (;;) {
        switch (phase_) {
            case Phase::ClkTop:
                if (i_ > n_) {
                    ClkEnd();
                    return CommandResult::Done;
                }
                // No events come in before the first clock has locked the panel, so no queued
                // click reaches a button that the lock is about to disable.
                if (longRun && i_ > 1 && SliceEnds()) return Yield(Phase::ClkAfterYield1);
                [[fallthrough]];
            case Phase::ClkAfterYield1: {
                // Stop is checked only in long runs, since short ones never let events in to
                // deliver it.
                if (longRun && Stop(kStopClk) == 1) {
                    ClkEnd();
                    return CommandResult::Done;
                }
                // A halted processor is told before anything is locked: the message stands over
                // the panel as the student left it.
                if (machine->cpu.HaltFlag == 1) {
                    if (runMode != RunMode::Clear) ShowHalt();
                    ClkEnd();
                    return CommandResult::Done;
                }
                // The panel is locked and the Stop flag cleared once, at the first clock of a long
                // run and after the halt check.
                if (longRun && i_ == 1) {
                    host_.LockStepPanel(true);
                    Stop(kStopClk) = 0;
                    runMode = RunMode::ClkPlus;
                }
                // A clock of the Clk+ command may be refused, which ends the run. Clear's update
                // pass does not check its result and refreshes the window titles instead.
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
                // The yield comes after the clock is shown, so a resumed run starts with the Stop
                // check of ClkAfterYield2 before the clock is counted.
                if (longRun && SliceEnds()) return Yield(Phase::ClkAfterYield2);
                [[fallthrough]];
            }
            case Phase::ClkAfterYield2:
                if (longRun && Stop(kStopClk) == 1) {
                    ClkEnd();
                    return CommandResult::Done;
                }
                // i_ counts the clocks done, and the loop ends at ClkTop once i_ exceeds n_.
                ++i_;
                phase_ = Phase::ClkTop;
                break;
            default:
                return CommandResult::Done;
        }
    }
}

void Simulation::ClkEnd() {
    FlushSignalRecords();
    const bool longRun = n_ > 10;
    // Read before runMode is reset below; only the Clk+ command restores the menus, because the
    // callers of Clear's update pass have not disabled them at that point.
    const bool wrapped = runMode == RunMode::ClkPlus;  // the command, not Clear's update pass
    phase_ = Phase::Idle;
    ResetPen();
    host_.RepaintCurrentWindow();
    runMode = RunMode::None;
    Stop(kStopClk) = 0;
    // The panel is unlocked only for long runs, the only runs that lock it.
    if (longRun) host_.UnlockStepPanel(true, true, StepButton::ClkPlus);
    if (wrapped) host_.RestoreMenus();
}

// ---- Ins+ ------------------------------------------------------------------------------------

CommandResult Simulation::Step_InsPlusCmd() {
    if (Running()) return CommandResult::Refused;
    host_.DisableMenus();
    sim.FirstPass = 1;
    runMode = RunMode::InsPlus;
    // n_ comes from the Ins count box and counts whole instructions, not clocks.
    n_ = CountFromBox(InsCountText, InsCountChecked);
    HideNextClockStop();
    i_ = 1;
    phase_ = Phase::InsTop;
    StartSlice();
    return AdvanceIns();
}

CommandResult Simulation::AdvanceIns() {
    for (;;) {
        // At InsTop a new instruction starts: count, Stop and halt are checked, then its first
        // clock runs, and the inner loop below runs its remaining clocks.
        if (phase_ == Phase::InsTop) {
            if (i_ > n_) break;
            if (Stop(kStopIns) == 1) break;
            if (machine->cpu.HaltFlag == 1) {
                ShowHalt();
                break;
            }
            // The panel is locked once, at the first instruction.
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
        // Clocks run one per pass until the instruction is complete, and each counts toward the
        // slice.
        while (!InstructionEnded()) {
            RunClockLoop(ClockMode::Simulacija);
            const bool ends = SliceEnds();
            halted = machine->cpu.HaltFlag == 1;
            // Labels are written only when the slice ends or the processor halts, not after every
            // clock.
            if (ends || halted) WriteRunLabels();
            if (halted) {
                Sim_FillSignalTable();
                Sim_SplitSignalBits();
                // Kinds 0 and 1 refresh the step text through the host; higher kinds rebuild the
                // CPU text in the user's language and set it directly.
                if (Kind() <= 1) {
                    host_.RefreshStepText();
                } else {
                    // The vertical units' text, in the user's language.
                    texts.Text_RebuildCpuText(TextInputs());
                    host_.SetStepLabel(StepLabel::StepText, texts.CpuStepText);
                }
                host_.RepaintCurrentWindow();
                ShowHalt();
                break;
            }
            // Yields in the middle of an instruction; Resume comes back with InsInnerAfterYield,
            // checks Stop and continues the same instruction's inner loop.
            if (ends) return Yield(Phase::InsInnerAfterYield);
            if (Stop(kStopIns) == 1) {
                stopped = true;
                break;
            }
        }
        // With n_ = 3, the outer loop makes three passes of one whole instruction each, unless a
        // halt or Stop breaks out first.
        if (halted || stopped || Stop(kStopIns) == 1) break;
        ++i_;
        phase_ = Phase::InsTop;
    }
    InsEnd();
    return CommandResult::Done;
}

void Simulation::InsEnd() {
    FlushSignalRecords();
    phase_ = Phase::Idle;
    Sim_FillSignalTable();
    Sim_SplitSignalBits();
    WriteRunLabels();
    host_.RefreshStepText();
    host_.RepaintCurrentWindow();
    // Read before the Stop flag is cleared below; the first argument to UnlockStepPanel is false
    // only when the user's Stop ended the run.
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
    // A halted processor is reported at once, and the menus come back without the panel ever being
    // locked.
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
            int runs = 1;
            // Runs clocks up to the next slice check and reports in runs how many clock-loop runs
            // it made; a refusal ends the run the way a Stop does.
            if (Refused(RunClockLoopToSliceCheck(runs))) {
                Stop(kStopPrg) = 1;  // ends like a Stop: no halt message
                break;
            }
            // With runs = 5, four are added here and SliceEnds adds the fifth, so the counter
            // grows by 5, as if each run had been counted on its own.
            yieldsInSlice_ += runs - 1;  // the runs before the last, none of which ends the slice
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
    FlushSignalRecords();
    phase_ = Phase::Idle;
    Sim_FillSignalTable();
    Sim_SplitSignalBits();
    host_.RefreshStepText();
    host_.RepaintCurrentWindow();
    // The loop ends only by halt, with Stop still 0, or by a Stop set by the user or a refusal; so
    // Stop 0 here means halt and brings the halt message.
    const bool halted = Stop(kStopPrg) == 0;
    if (halted) ShowHalt();
    runMode = RunMode::None;
    Stop(kStopPrg) = 0;
    host_.UnlockStepPanel(halted, true, StepButton::PrgPlus);
    host_.RestoreMenus();
}

// ---- Clear -----------------------------------------------------------------------------------

void Simulation::ClearActions() {
    // The counter and the operation description are blanked before the simulation is cleared.
    host_.SetStepLabel(StepLabel::Counter, "---");
    DescribeOperation("---");
    drimo::Cfg_ClearSimulation(params, *this);
    WriteClockAndPc();
    texts.Text_SetInitializationText(CurrentLanguage);
    host_.SetStepLabel(StepLabel::StepText, texts.CpuStepText);
    sim.FirstPass = 1;
    sim.SimulationAdvanced = 0;
    // One update pass of the clock loop runs with FirstPass set and SimulationAdvanced at 0, then
    // the signal table is rebuilt from it.
    Sim_ClockLoop(ClockMode::Azuriranje);
    Sim_FillSignalTable();
    Sim_SplitSignalBits();
    host_.RepaintCurrentWindow();
}

void Simulation::Step_Clear() {
    // Before the display is valid there is nothing to clear, and the call returns without touching
    // runMode.
    if (sim.display.DisplayValid == 0) return;
    // With nothing advanced, Clear counts as declined without a question; otherwise a No answer
    // declines it. ClearNe tells the caller to skip the update pass.
    if (sim.SimulationAdvanced == 0 ||
        !host_.AskYesNo("STEP / Clear", PickText(CurrentLanguage, kClearQuestion))) {
        runMode = RunMode::ClearNe;
        return;
    }
    ClearActions();
}

void Simulation::Step_ClearBeforeDemo() {
    if (sim.display.DisplayValid == 0) return;
    // Unlike Step_Clear, this clears an unadvanced simulation without asking; only an advanced one
    // brings the question.
    if (sim.SimulationAdvanced != 0 &&
        !host_.AskYesNo("STEP/DEMO / Clear", PickText(CurrentLanguage, kClearQuestion))) {
        runMode = RunMode::ClearNe;
        return;
    }
    ClearActions();
}

// Clears without any question, then runs the one-clock update pass; it does nothing while a
// session runs.
void Simulation::Sig_ListsClear() {
    if (Running()) return;
    ClearActions();
    runMode = RunMode::Clear;
    sim.FirstPass = 1;
    StartClkPlus();
    AdvanceClk();
}

CommandResult Simulation::Step_ClearCmd() {
    if (Running()) return CommandResult::Refused;
    Step_Clear();
    // A declined Clear goes back to None; any other outcome, including a display not yet valid,
    // runs the one-clock update pass in Clear mode.
    if (runMode == RunMode::ClearNe) {
        runMode = RunMode::None;
    } else {
        runMode = RunMode::Clear;
        sim.FirstPass = 1;
        StartClkPlus();
        AdvanceClk();
    }
    host_.CloseMoreAndSignalWindows();
    return CommandResult::Done;
}

// ---- Demo ------------------------------------------------------------------------------------

CommandResult Simulation::DemoMenuCommand() {
    if (Running()) return CommandResult::Refused;
    // At time "0" no Clear question is asked, and the update pass below still runs.
    if (sim.TimeText != "0") Step_ClearBeforeDemo();
    if (runMode == RunMode::ClearNe) {
        runMode = RunMode::None;
        return CommandResult::Done;
    }
    runMode = RunMode::Clear;
    sim.FirstPass = 1;
    StartClkPlus();
    AdvanceClk();
    host_.CloseMoreAndSignalWindows();
    // The Demo wrapper.
    host_.DisableMenus();
    // Menus are disabled only after the update pass, whose ClkEnd restores menus only for Clk+.
    runMode = RunMode::Demo;
    sim.FirstPass = 1;
    Step_DemoStart();
    // Running: the demo goes on from Demo timer ticks, not from this call.
    return CommandResult::Running;
}

void Simulation::Step_DemoStart() {
    // The simulation is cleared again right before the demo begins, after the update pass run by
    // DemoMenuCommand.
    drimo::Cfg_ClearSimulation(params, *this);
    HideNextClockStop();
    host_.LockStepPanel(false);
    Stop(kStopDemo) = 0;
    runMode = RunMode::Demo;
    // demoActive_ makes a tick that arrives after DemoEnd return at once.
    demoActive_ = true;
    host_.StartTimer(HostTimer::Demo, 50);
}

// A tick runs between window events, which stands for its yields: a Stop that comes in while
// it works is seen by the next tick, and no run starts after it has been seen.
void Simulation::Step_DemoTick() {
    if (!demoActive_) return;
    host_.StopTimer(HostTimer::Demo);
    // During program exit the tick stops here; the timer is already stopped, and no further clock
    // runs.
    if (ExitRequest == 1) return;
    if (Stop(kStopDemo) == 0) {
        // A halt is reported once and turned into a Stop, so the same tick ends the demo.
        if (machine->cpu.HaltFlag == 1) {
            ShowHalt();
            Stop(kStopDemo) = 1;
        }
        if (Stop(kStopDemo) == 0) {
            // Exactly one clock per tick, and records are flushed whether or not it was refused.
            const bool refused = Refused(RunClockLoop(ClockMode::Simulacija));
            FlushSignalRecords();
            if (refused) {
                Stop(kStopDemo) = 1;
            } else {
                ShowOneClock();
                ResetPen();
                host_.RepaintCurrentWindow();
            }
        }
        // Only a demo that is still unstopped re-arms the timer; any Stop, halt or refusal falls
        // through to DemoEnd.
        if (Stop(kStopDemo) == 0) {
            host_.StartTimer(HostTimer::Demo, 50);
            return;
        }
    }
    DemoEnd();
}

void Simulation::DemoEnd() {
    // Cleared first, so a tick already queued finds the demo inactive.
    demoActive_ = false;
    host_.UnlockStepPanel(true, false, StepButton::ClkPlus);
    runMode = RunMode::None;
    Stop(kStopDemo) = 0;
    host_.RestoreMenus();
}

}  // namespace drimo
