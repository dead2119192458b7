/*
 * Drives Simulation through ScriptedHost, which records each host call as a string and keeps the
 * labels, the shown time, the timer states and the queued yes/no answers. Step commands return
 * Done, Running or Refused. Running means the command yields, and Rig::Drive keeps calling Resume
 * until it ends. Step_MoreCmd acts as Stop during a run. With the default parameters one clock
 * advances the time by 30, and the host shows the time divided by 10. The tests check call order,
 * halt and stop handling, time stops, reset to start values, and that a restored machine or saved
 * context runs on clock for clock like the original.
 */
#include "core/app/simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "../platform/scripted_host.h"
#include "core/asm/assembler.h"

namespace drimo {
namespace {

using testing::ScriptedHost;

// A loop of `count` passes (count up from -count to 0), then HALT.
std::string LoopProgram(int count) {
    // The source uses CR LF line endings. std::to_string writes the count as a negative decimal,
    // for example "DC -5, x.150".
    return "        ORG = x.100\r\n"
           "        LDRID [R4]x.0150, R1\r\n"
           "        LDIMM 1, R2\r\n"
           "LOOP:   ADD R1, R2, R1\r\n"
           "        BNEQ LOOP\r\n"
           "        HALT\r\n"
           "        DC " +
           std::to_string(-count) + ", x.150\r\n        END\r\n";
}

// Sets the defaults before setting maxYields, then clears the host log so each test sees only its
// own calls.
struct Rig {
    ScriptedHost host;
    Simulation s{host};
    explicit Rig(int maxYields = 1) {
        s.Cfg_SetDefaults();
        s.slice.maxYields = maxYields;
        host.calls.clear();
    }
    // Assembles straight into machine memory and runs an Azuriranje pass so the displays match the
    // new program before the log is cleared.
    void Load(const std::string& source) {
        Assembler a;
        a.ASM_Prevodjenje("compile_load", source, s.machine->memory, s.sim.sys_time);
        s.Sim_ClockLoop(ClockMode::Azuriranje);
        host.calls.clear();
    }
    // The limit bounds a run that never finishes; it then returns Running instead of hanging the
    // test.
    CommandResult Drive(CommandResult r, int limit = 10000000) {
        while (r == CommandResult::Running && limit-- > 0) r = s.Resume();
        return r;
    }
    // The kind goes into the start values, and Cfg_ClearSimulation applies it to the machine.
    void SetKind(int kind) {
        s.params.StartValues.ControlUnitKind = kind;
        Cfg_ClearSimulation(s.params, s);
        s.Sim_ClockLoop(ClockMode::Azuriranje);
        host.calls.clear();
    }
    // sys_time stands one TimeStep ahead of the last simulated clock. After one Clk+ this gives
    // 30.
    int64_t LastTime() const { return s.sim.sys_time - s.params.WorkingParameters.TimeStep; }
};

TEST(Simulation, ClockNumberAndLabel) {
    Rig r;
    struct Case {
        int64_t sysTime;
        int64_t number;
        const char* label;
    };
    // The number is 0 up to time 40, then 1 at 70 and one more for each 60: at 130, (130 - 70) /
    // 60 + 1 = 2. At 10000 the label loses its spaces, and from 1000000 only the digits remain.
    // The same holds past 2^31 and 2^32.
    const Case cases[] = {{0, 0, "Tclk = 0"},
                          {40, 0, "Tclk = 0"},
                          {70, 1, "Tclk = 1"},
                          {130, 2, "Tclk = 2"},
                          {70 + 60 * 9998, 9999, "Tclk = 9999"},
                          {70 + 60 * 9999, 10000, "Tclk=10000"},
                          {70 + 60 * 999999LL, 1000000, "1000000"},
                          {70 + 60 * 2147483647LL, 2147483648LL, "2147483648"},
                          {70 + 60 * 4294967296LL, 4294967297LL, "4294967297"}};
    for (const Case& c : cases) {
        r.s.sim.sys_time = c.sysTime;
        EXPECT_EQ(r.s.Step_ClockNumber(), c.number) << c.sysTime;
        EXPECT_EQ(r.s.Step_ClockLabel(), c.label) << c.sysTime;
    }
}

// A single clock needs no lock or timer. The menus are disabled around the clock, and the time
// shows as "Time=3", that is 30 / 10.
TEST(Simulation, ClkPlusOneClockCallSequence) {
    Rig r;
    EXPECT_EQ(r.s.Step_ClkPlusCmd(), CommandResult::Done);
    EXPECT_EQ(r.LastTime(), 30);
    EXPECT_EQ(r.host.calls,
              (std::vector<std::string>{
                  "DisableMenus", "HideNextClockStop", "StopTimer(NextClockStopHint)", "Time=3",
                  "Label ClockNumber=Tclk = 0", "Label Pc=PC = 0100", "RefreshStepText",
                  "Label Counter=T = 0", "Label Operation=" + r.s.sim.OperationLabel, "Repaint",
                  "RestoreMenus"}));
    EXPECT_EQ(r.s.runMode, RunMode::None);
    EXPECT_EQ(r.s.sim.SimulationAdvanced, 1);
    r.s.Step_ClkPlusCmd();
    EXPECT_EQ(r.LastTime(), 60);
    EXPECT_EQ(r.host.labels[0], "Tclk = 1");
}

// An unchecked box ignores its text. Empty or "0" still runs one clock and rewrites the text to
// "0". "2x" runs 2 clocks and keeps its text. Up to 10 clocks finish in the call itself.
TEST(Simulation, ClkPlusCountBox) {
    struct Case {
        uint8_t checked;
        const char* text;
        int clocks;
        const char* after;
    };
    const Case cases[] = {{1, "", 1, "0"},  {1, "0", 1, "0"},    {0, "7", 1, "7"},
                          {1, "3", 3, "3"}, {1, "10", 10, "10"}, {1, "2x", 2, "2x"}};
    for (const Case& c : cases) {
        Rig r;
        r.s.ClkCountChecked = c.checked;
        r.s.ClkCountText = c.text;
        EXPECT_EQ(r.s.Step_ClkPlusCmd(), CommandResult::Done) << c.text;
        EXPECT_EQ(r.host.Count("Repaint"), 1) << c.text;
        EXPECT_EQ(r.host.Count("RefreshStepText"), c.clocks) << c.text;
        EXPECT_EQ(r.host.Count("LockStepPanel"), 0) << c.text;  // up to 10: no Stop button
        EXPECT_EQ(r.host.Count("StartTimer(RunSession"), 0) << c.text;
        EXPECT_EQ(r.s.ClkCountText, c.after);
    }
}

// Past 10 clocks the panel is locked and the run yields through a zero-delay RunSession timer.
// While it runs, the other commands are refused and leave no host call.
TEST(Simulation, LongClkPlusLocksBeforeItsFirstYieldAndStops) {
    Rig r;
    r.s.ClkCountChecked = 1;
    r.s.ClkCountText = "11";
    ASSERT_EQ(r.s.Step_ClkPlusCmd(), CommandResult::Running);
    EXPECT_EQ(r.host.calls.back(), "StartTimer(RunSession,0)");
    EXPECT_EQ(r.host.Count("LockStepPanel(up)"), 1);
    const auto& calls = r.host.calls;
    const auto lock = std::find(calls.begin(), calls.end(), "LockStepPanel(up)");
    const auto yield = std::find(calls.begin(), calls.end(), "StartTimer(RunSession,0)");
    EXPECT_LT(lock - calls.begin(), yield - calls.begin());  // locked before it first yields
    // A queued click on another command is refused while this one runs.
    const auto before = r.host.calls.size();
    EXPECT_EQ(r.s.Step_InsPlusCmd(), CommandResult::Refused);
    EXPECT_EQ(r.s.Step_ClearCmd(), CommandResult::Refused);
    EXPECT_EQ(r.s.DemoMenuCommand(), CommandResult::Refused);
    EXPECT_EQ(r.host.calls.size(), before);

    // The first yield comes after the first clock; Stop there ends the run with that one.
    EXPECT_TRUE(r.s.Step_MoreCmd());
    EXPECT_EQ(r.Drive(CommandResult::Running), CommandResult::Done);
    EXPECT_EQ(r.LastTime(), 30);
    EXPECT_EQ(r.host.Count("UnlockStepPanel(hold,up,Clk+)"), 1);
    EXPECT_EQ(r.host.calls.back(), "RestoreMenus");
    EXPECT_EQ(r.s.runMode, RunMode::None);
    EXPECT_EQ(r.s.sim.display.StopRequest[kStopClk], 0);
    EXPECT_FALSE(r.s.Step_MoreCmd());  // nothing runs: More opens its window
}

// A long Clk+ on a halted processor tells the halt before it locks anything: the message
// stands over a panel with its buttons as they were, and the unlock after it holds More off
// and gives the focus to Clk+, under every kind of control unit.
TEST(Simulation, LongClkPlusOnAHaltedProcessorTellsTheHaltBeforeItLocks) {
    for (int kind = 0; kind <= 3; ++kind) {
        for (int maxYields : {1, 1000}) {
            Rig r(1000);
            r.SetKind(kind);
            ASSERT_EQ(r.Drive(r.s.Step_PrgPlusCmd()), CommandResult::Done);
            ASSERT_EQ(r.s.machine->cpu.HaltFlag, 1) << "kind " << kind;
            r.s.slice.maxYields = maxYields;
            r.s.ClkCountChecked = 1;
            r.s.ClkCountText = "20";
            const int64_t t = r.s.sim.sys_time;
            r.host.calls.clear();
            EXPECT_EQ(r.Drive(r.s.Step_ClkPlusCmd()), CommandResult::Done) << "kind " << kind;
            EXPECT_EQ(r.s.sim.sys_time, t) << "kind " << kind;
            EXPECT_EQ(r.host.Only({"DisableMenus", "LockStepPanel", "ShowMessage", "Repaint",
                                   "UnlockStepPanel", "RestoreMenus"}),
                      (std::vector<std::string>{
                          "DisableMenus", "ShowMessage(Procesor je zaustavljen (halt=1) !)",
                          "Repaint", "UnlockStepPanel(hold,up,Clk+)", "RestoreMenus"}))
                << "kind " << kind << ", yields " << maxYields;
            EXPECT_EQ(r.s.runMode, RunMode::None);
            EXPECT_EQ(r.s.sim.display.StopRequest[kStopClk], 0);
        }
    }
}

// The first Resume does one clock and yields, so Stop leaves one clock (LastTime 30) and one
// repaint. Left alone, the run does all 50: 30 * 50 = 1500.
TEST(Simulation, LongClkPlusStopAfterTheClockInProgress) {
    Rig r;
    r.s.ClkCountChecked = 1;
    r.s.ClkCountText = "50";
    ASSERT_EQ(r.s.Step_ClkPlusCmd(), CommandResult::Running);
    ASSERT_EQ(r.s.Resume(), CommandResult::Running);  // one clock, then the yield after it
    r.s.Step_MoreCmd();
    EXPECT_EQ(r.Drive(CommandResult::Running), CommandResult::Done);
    EXPECT_EQ(r.LastTime(), 30);
    EXPECT_EQ(r.host.Count("Repaint"), 1);

    // Run to its count: 50 clocks.
    Rig full;
    full.s.ClkCountChecked = 1;
    full.s.ClkCountText = "50";
    EXPECT_EQ(full.Drive(full.s.Step_ClkPlusCmd()), CommandResult::Done);
    EXPECT_EQ(full.host.Count("RefreshStepText"), 50);
    EXPECT_EQ(full.LastTime(), 30 * 50);
}

// Code "X" has no halt text, so nothing is shown, but the panel is still unlocked.
TEST(Simulation, HaltMessageByLanguage) {
    struct Case {
        const char* language;
        const char* message;  // nullptr: none
    };
    const Case cases[] = {{"S", "Procesor je zaustavljen (halt=1) !"},
                          {"S_CE", "Procesor je zaustavljen (halt=1) !"},
                          {"E", "Central Processing Unit is halted (halt=1) !"},
                          {"X", nullptr}};
    for (const Case& c : cases) {
        Rig r(1000);
        r.s.CurrentLanguage = c.language;
        EXPECT_EQ(r.Drive(r.s.Step_PrgPlusCmd()), CommandResult::Done);
        ASSERT_EQ(r.s.machine->cpu.HaltFlag, 1) << c.language;
        const auto shown = r.host.Only({"ShowMessage"});
        if (c.message) {
            EXPECT_EQ(shown,
                      std::vector<std::string>{"ShowMessage(" + std::string(c.message) + ")"})
                << c.language;
        } else {
            EXPECT_TRUE(shown.empty()) << c.language;
        }
        EXPECT_EQ(r.host.Count("UnlockStepPanel(hold,up,Prg+)"), 1) << c.language;
    }
}

// The program stores 0001 at 0x0151. Signal table entry 152 holds the time as decimal text. The
// halt unlock uses "hold".
TEST(Simulation, PrgPlusRunsTheDefaultProgramToItsHalt) {
    Rig r;
    const CommandResult first = r.s.Step_PrgPlusCmd();
    EXPECT_EQ(first, CommandResult::Running);
    EXPECT_EQ(r.host.calls[0], "DisableMenus");
    EXPECT_EQ(r.host.calls[1], "LockStepPanel");
    EXPECT_EQ(r.Drive(first), CommandResult::Done);
    EXPECT_EQ(r.s.machine->memory.MemoryRows.WordText(0x0151), "0001");
    EXPECT_EQ(r.host.Count("Repaint"), 1);
    EXPECT_EQ(
        r.host.Only({"Repaint", "ShowMessage", "UnlockStepPanel", "RestoreMenus"}),
        (std::vector<std::string>{"Repaint", "ShowMessage(Procesor je zaustavljen (halt=1) !)",
                                  "UnlockStepPanel(hold,up,Prg+)", "RestoreMenus"}));
    EXPECT_EQ(r.s.sim.display.SignalTable[152], std::to_string(r.s.sim.sys_time));

    // Halted: a message only, nothing locked, simulated or repainted.
    r.host.calls.clear();
    const int64_t t = r.s.sim.sys_time;
    EXPECT_EQ(r.s.Step_PrgPlusCmd(), CommandResult::Done);
    EXPECT_EQ(r.s.sim.sys_time, t);
    EXPECT_EQ(r.host.calls, (std::vector<std::string>{
                                "DisableMenus", "ShowMessage(Procesor je zaustavljen (halt=1) !)",
                                "RestoreMenus"}));
    // Clk+ on a halted processor: the message, no clock, the window still repainted.
    r.host.calls.clear();
    r.s.Step_ClkPlusCmd();
    EXPECT_EQ(r.s.sim.sys_time, t);
    EXPECT_EQ(r.host.Only({"ShowMessage", "Repaint"}).size(), 2u);
    EXPECT_EQ(r.s.runMode, RunMode::None);
}

// A user stop leaves the processor running and shows no message. It unlocks with "nohold", unlike
// the "hold" after a halt, and clears the Prg stop request.
TEST(Simulation, PrgPlusStoppedByTheUser) {
    Rig r;
    r.Load(LoopProgram(30000));
    CommandResult res = r.s.Step_PrgPlusCmd();
    for (int k = 0; k < 20; ++k) res = r.s.Resume();
    ASSERT_EQ(res, CommandResult::Running);
    EXPECT_TRUE(r.s.Step_MoreCmd());
    EXPECT_EQ(r.s.Resume(), CommandResult::Done);
    EXPECT_EQ(r.s.machine->cpu.HaltFlag, 0);
    EXPECT_EQ(r.host.Count("ShowMessage"), 0);
    EXPECT_EQ(r.host.Count("UnlockStepPanel(nohold,up,Prg+)"), 1);
    EXPECT_EQ(r.s.sim.display.StopRequest[kStopPrg], 0);
}

// The stop text is in tenths of the time, so "50" stops at 500, as the inline comment notes. In
// the second case, stop text "1" means time 10, which is already passed after one Clk+ (30), so it
// never fires.
TEST(Simulation, PrgPlusEndsAtTheTimeStop) {
    Rig r(1000);
    r.Load(LoopProgram(30000));
    r.s.sim.TimeStopChecked = 1;
    r.s.sim.TimeStopText = "50";  // time 500
    EXPECT_EQ(r.Drive(r.s.Step_PrgPlusCmd()), CommandResult::Done);
    EXPECT_EQ(r.LastTime(), 500);
    EXPECT_EQ(r.host.Count("ShowMessage"), 0);
    EXPECT_EQ(r.host.Count("UnlockStepPanel(nohold,up,Prg+)"), 1);
    EXPECT_EQ(r.host.labels[0], r.s.Step_ClockLabel());

    // A time already passed: runs on to the halt.
    Rig late(100000);
    late.s.sim.TimeStopChecked = 1;
    late.s.sim.TimeStopText = "1";
    late.s.Step_ClkPlusCmd();
    late.Drive(late.s.Step_PrgPlusCmd());
    EXPECT_EQ(late.s.machine->cpu.HaltFlag, 1);
}

// 999999999 * 10 = 9999999990, which is beyond 32 bits. The check fires at the full value but not
// at that value taken modulo 2^32. The stop request is reset in between because firing sets it.
TEST(Simulation, TimeStopOfNineDigitsIsComputedWide) {
    Rig r;
    r.s.sim.TimeStopChecked = 1;
    r.s.sim.TimeStopText = "999999999";
    EXPECT_EQ(r.s.sim.Sim_TimeStopCheck(9999999990LL), kTimeStopFired);
    r.s.sim.display.StopRequest[kStopPrg] = 0;
    EXPECT_EQ(r.s.sim.Sim_TimeStopCheck(9999999990LL % (1LL << 32)), "");
}

// Both rigs use three yields, so the results do not depend on slicing. Three Ins+ in one command
// land where three single ones do, with one lock, one repaint and three step-text labels.
TEST(Simulation, InsPlusEndsAtTheEndOfEachInstruction) {
    Rig one(3);
    Rig three(3);
    three.s.InsCountChecked = 1;
    three.s.InsCountText = "3";
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(one.Drive(one.s.Step_InsPlusCmd()), CommandResult::Done);
        EXPECT_TRUE(one.s.EndOfInstruction()) << "instruction " << k;
        EXPECT_EQ(one.s.machine->cuo.StepCounter != 0, true);
        EXPECT_EQ(one.host.calls.back(), "RestoreMenus");
    }
    EXPECT_EQ(three.Drive(three.s.Step_InsPlusCmd()), CommandResult::Done);
    EXPECT_EQ(three.s.sim.sys_time, one.s.sim.sys_time);
    EXPECT_EQ(three.s.machine->cpu.PC, one.s.machine->cpu.PC);
    EXPECT_EQ(three.host.Count("Repaint"), 1);
    EXPECT_EQ(three.host.Count("LockStepPanel"), 1);
    EXPECT_EQ(three.host.Count("UnlockStepPanel(hold,up,Ins+)"), 1);
    EXPECT_EQ(three.host.Count("Label StepText=*** Ins+ ***"), 3);
}

// Records PC and R1 after each kind-0 Ins+, capped at 40 entries. The counter label under kinds 1
// to 3 shows mPC.
TEST(Simulation, InsPlusStepsTheDefaultProgramAlikeUnderEveryKind) {
    // The instruction boundaries of kind 0: PC and R1 after each Ins+, up to the HALT.
    Rig hard(1000);
    std::vector<std::pair<uint16_t, int>> pcs;
    while (hard.s.machine->cpu.HaltFlag == 0 && pcs.size() < 40) {
        hard.Drive(hard.s.Step_InsPlusCmd());
        pcs.push_back({hard.s.machine->cpu.PC, hard.s.machine->cpu.GPR[1]});
    }
    ASSERT_EQ(hard.s.machine->cpu.HaltFlag, 1);
    // The instructions before the HALT must end alike under every kind.
    const std::size_t beforeHalt = pcs.size() - 1;
    for (int kind = 1; kind <= 3; ++kind) {
        Rig r(1000);
        r.SetKind(kind);
        for (std::size_t k = 0; k < beforeHalt; ++k) {
            r.Drive(r.s.Step_InsPlusCmd());
            ASSERT_EQ(r.s.machine->cpu.HaltFlag, 0) << "kind " << kind << " instruction " << k;
            EXPECT_TRUE(r.s.EndOfInstruction()) << "kind " << kind << " instruction " << k;
            EXPECT_EQ(r.s.machine->cpu.PC, pcs[k].first) << "kind " << kind << " instruction " << k;
            EXPECT_EQ(r.s.machine->cpu.GPR[1], pcs[k].second) << "kind " << kind;
            EXPECT_TRUE(r.host.labels[2].rfind("mPC = ", 0) == 0) << r.host.labels[2];
        }
        for (int guard = 0; guard < 3 && r.s.machine->cpu.HaltFlag == 0; ++guard)
            r.Drive(r.s.Step_InsPlusCmd());
        EXPECT_EQ(r.s.machine->cpu.HaltFlag, 1) << "kind " << kind;
        EXPECT_EQ(r.host.Count("ShowMessage"), 1) << "kind " << kind;
        EXPECT_EQ(r.s.machine->memory.MemoryRows.WordText(0x0151), "0001") << "kind " << kind;
    }
}

// Ins+ on the HALT instruction runs until the processor has halted, under every kind: no Ins+
// ends with HALT decoded and the processor still running. The text shown with the halt message
// is in the user's language.
TEST(Simulation, InsPlusOnHaltGoesOnToTheHaltUnderEveryKind) {
    for (int kind = 0; kind <= 3; ++kind) {
        Rig r(1000);
        r.s.CurrentLanguage = "E";
        r.SetKind(kind);
        int count = 0;
        while (r.s.machine->cpu.HaltFlag == 0 && count++ < 100) {
            r.Drive(r.s.Step_InsPlusCmd());
            const Cpu& c = r.s.machine->cpu;
            EXPECT_FALSE(c.dec.DecoderOutputNumber == dec::HALT && c.HaltFlag == 0)
                << "kind " << kind << " Ins+ " << count << " stopped before the halt";
        }
        ASSERT_EQ(r.s.machine->cpu.HaltFlag, 1) << "kind " << kind;
        EXPECT_EQ(r.host.Count("ShowMessage(Central Processing Unit is halted (halt=1) !)"), 1)
            << "kind " << kind;
        // For kinds 2 and 3 the step text built in English must differ from the Serbian one and
        // match the display.
        if (kind >= 2) {
            StepTexts serbian, english;
            serbian.Text_BuildCpuVerticalS(r.s.TextInputs());
            english.Text_BuildCpuVerticalE(r.s.TextInputs());
            ASSERT_NE(serbian.CpuStepText, english.CpuStepText);
            EXPECT_EQ(r.s.sim.display.CpuStepText, english.CpuStepText) << "kind " << kind;
        }
        // A further Ins+ shows the message at once and simulates nothing.
        const int64_t t = r.s.sim.sys_time;
        r.Drive(r.s.Step_InsPlusCmd());
        EXPECT_EQ(r.s.sim.sys_time, t);
        EXPECT_EQ(r.host.Count("ShowMessage"), 2) << "kind " << kind;
    }
}

// With only the MEM clock stop on, Ins+ still stops at a CPU edge that ends the instruction.
TEST(Simulation, InsPlusWithTheMemoryClockStopOnlyStillEndsAtACpuEdge) {
    Rig r;
    for (ClockGroup g : kClockGroups) r.s.params.WorkingParameters.ClockStop[g] = 0;
    r.s.params.WorkingParameters.ClockStop[ClockGroup::MEM] = 1;
    for (int k = 0; k < 3; ++k) {
        r.Drive(r.s.Step_InsPlusCmd());
        EXPECT_TRUE(r.s.CpuEdgeTest());
        EXPECT_TRUE(r.s.EndOfInstruction());
    }
}

// Once halted, each further Ins+ only repeats the message and simulates no time.
TEST(Simulation, InsPlusToTheHaltAndStopInside) {
    Rig r(1000);
    int guard = 0;
    while (r.s.machine->cpu.HaltFlag == 0 && guard++ < 100) r.Drive(r.s.Step_InsPlusCmd());
    ASSERT_EQ(r.s.machine->cpu.HaltFlag, 1);
    EXPECT_EQ(r.host.Count("ShowMessage"), 1);
    r.host.calls.clear();
    const int64_t t = r.s.sim.sys_time;
    r.s.Step_InsPlusCmd();
    EXPECT_EQ(r.s.sim.sys_time, t);
    EXPECT_EQ(r.host.Count("ShowMessage"), 1);

    // Stop in the middle of an instruction: the machine stays there; More is enabled at once.
    Rig mid;
    ASSERT_EQ(mid.s.Step_InsPlusCmd(), CommandResult::Running);
    mid.s.Step_MoreCmd();
    EXPECT_EQ(mid.s.Resume(), CommandResult::Done);
    EXPECT_FALSE(mid.s.EndOfInstruction());
    EXPECT_EQ(mid.host.Count("UnlockStepPanel(nohold,up,Ins+)"), 1);
}

// With no queued answer, the host answers No. Clear then closes only the More and signal windows
// and leaves time and signals untouched.
TEST(Simulation, ClearQuestionByLanguageAndNo) {
    struct Case {
        const char* language;
        const char* question;
    };
    const Case cases[] = {{"S_CE", "Poništava se tekuća simulacija ?"},
                          {"E", "Are you sure you want to CLEAR (reset) current simulaton ?"},
                          {"S", "Ponistava se tekuca simulacija ?"}};
    for (const Case& c : cases) {
        Rig r;
        r.s.CurrentLanguage = c.language;
        r.s.Step_ClkPlusCmd();
        const int64_t t = r.s.sim.sys_time;
        const auto table = r.s.sim.display.SignalTable;
        r.host.calls.clear();
        EXPECT_EQ(r.s.Step_ClearCmd(), CommandResult::Done);
        EXPECT_EQ(r.host.calls, (std::vector<std::string>{
                                    "AskYesNo(STEP / Clear|" + std::string(c.question) + ")=No",
                                    "CloseMoreAndSignalWindows"}))
            << c.language;
        EXPECT_EQ(r.s.sim.sys_time, t);
        EXPECT_EQ(r.s.sim.display.SignalTable, table);
        EXPECT_EQ(r.s.runMode, RunMode::None);
    }
}

// Loading a program changes the start memory, so Cfg_SetDefaults restores the default before the
// 37 clocks. After a Yes, the labels, the time and the step text match a fresh rig. Both rigs are
// then compared clock by clock up to the halt.
TEST(Simulation, ClearAfterClocksRestoresTheStateOfTheDefaults) {
    Rig fresh(1000);
    Rig used(1000);
    used.Load(LoopProgram(5));  // changes the start memory too; load the default back below
    used.s.Cfg_SetDefaults();
    used.s.ClkCountChecked = 1;
    used.s.ClkCountText = "37";
    used.Drive(used.s.Step_ClkPlusCmd());
    used.s.ClkCountChecked = 0;
    ASSERT_NE(used.s.sim.sys_time, 0);
    used.host.answers = {true};
    used.host.calls.clear();
    used.s.CurrentLanguage = "E";
    used.s.Step_ClearCmd();
    EXPECT_EQ(
        used.host.calls.front(),
        "AskYesNo(STEP / Clear|Are you sure you want to CLEAR (reset) current simulaton ?)=Yes");
    EXPECT_EQ(used.host.labels[2], "T = 0");
    EXPECT_EQ(used.host.labels[1], "PC = 0100");
    EXPECT_EQ(used.host.labels[0], "Tclk = 0");
    EXPECT_EQ(used.host.time, "0");
    EXPECT_EQ(used.s.sim.sys_time, 0);
    EXPECT_EQ(used.s.texts.CpuStepText, "*** Simulator initialization ***");
    EXPECT_EQ(used.s.sim.display.SignalTable, fresh.s.sim.display.SignalTable);
    EXPECT_EQ(used.s.sim.display.SubBlockTextFlags, fresh.s.sim.display.SubBlockTextFlags);
    // Both run on alike, clock for clock.
    for (int k = 0; k < 5000 && fresh.s.machine->cpu.HaltFlag == 0; ++k) {
        fresh.s.Step_ClkPlusCmd();
        used.s.Step_ClkPlusCmd();
        for (int i = 0; i < kSignalTableSize; ++i)
            ASSERT_EQ(used.s.sim.display.SignalTable[i], fresh.s.sim.display.SignalTable[i])
                << "entry " << i << " after clock " << k << " t " << used.s.sim.sys_time << "/"
                << fresh.s.sim.sys_time << " T " << used.s.machine->cuo.StepCounter << "/"
                << fresh.s.machine->cuo.StepCounter;
        ASSERT_EQ(used.s.sim.sys_time, fresh.s.sim.sys_time);
    }
    EXPECT_EQ(used.s.machine->cpu.HaltFlag, 1);
    EXPECT_TRUE(used.s.machine->memory.MemoryRows == fresh.s.machine->memory.MemoryRows);
}

// Each start value must land in its machine field. PINTR {0,1,0} becomes PINTR[2] = 1 and PRIRR
// {0,0,1} becomes PRIRR[3] = 1, one place up, while IMR keeps its indices. PC and PSW come from
// the defaults.
TEST(Simulation, ClearPutsEachStartFlipFlopIntoItsPlaceInTheMachine) {
    Rig r;
    CpuStartValues& c = r.s.params.StartValues.Cpu;
    c.FfcReadFlipFlop = 1;
    c.HldaFlipFlop = 1;
    c.BusCycleFlipFlops = {1, 0, 1, 0, 1, 0};
    c.PINTR = {0, 1, 0};
    c.PRIRR = {0, 0, 1};
    c.IMR = {1, 0, 1, 0};
    c.PRINS = 1;
    c.GPR[7] = 0x1234;
    c.sys_time = 0;
    r.s.params.StartValues.MemModule.MemWriteLatch = 1;
    r.s.params.StartValues.MemModule.PDR = 0xBEEF;
    r.s.params.StartValues.ControlUnit.StepCounter = 0x0A;
    Cfg_ClearSimulation(r.s.params, r.s);
    const Cpu& cpu = r.s.machine->cpu;
    struct Case {
        const char* name;
        int got, want;
    };
    const Case cases[] = {
        {"ReadDataLatch", cpu.bcu.ReadDataLatch, 1},
        {"hlda", cpu.bcu.hlda, 1},
        {"rd", cpu.bcu.rd, 1},
        {"ReadLock", cpu.bcu.ReadLock, 0},
        {"wr", cpu.bcu.wr, 1},
        {"IntackCycle", cpu.bcu.IntackCycle, 1},
        {"PINTR2", cpu.irq.PINTR[2], 1},
        {"PRIRR3", cpu.irq.PRIRR[3], 1},
        {"PRIRR1", cpu.irq.PRIRR[1], 0},
        {"IMR1", cpu.IMR[1], 0},
        {"IMR2", cpu.IMR[2], 1},
        {"PRINS", cpu.irq.PRINS, 1},
        {"R7", cpu.GPR[7], 0x1234},
        {"PC", cpu.PC, 0x0100},
        {"PSW", cpu.PSW, 0xA000},
        {"RDBUS", r.s.machine->bus.lines.RDBUS, 1},
        {"WR", r.s.machine->mem.WR, 1},
        {"PDR", r.s.machine->mem.PDR, 0xBEEF},
        {"StepCounter", r.s.machine->cuo.StepCounter, 0x0A},
    };
    for (const Case& k : cases) EXPECT_EQ(k.got, k.want) << k.name;
}

// The instruction that crosses time 500 runs to its end. The time stop shows no message under
// Ins+.
TEST(Simulation, InsPlusGoesOnPastTheTimeStopToTheEndOfItsInstruction) {
    Rig r(1000);
    r.s.sim.TimeStopChecked = 1;
    r.s.sim.TimeStopText = "50";  // time 500
    bool crossed = false;
    for (int k = 0; k < 20 && !crossed; ++k) {
        const int64_t before = r.LastTime();
        r.Drive(r.s.Step_InsPlusCmd());
        crossed = before < 500 && r.LastTime() > 500;
        EXPECT_TRUE(r.s.EndOfInstruction()) << "instruction " << k;
    }
    EXPECT_TRUE(crossed);
    EXPECT_EQ(r.host.Count("ShowMessage"), 0);
}

// 253 clocks stop inside the loop. TakeMachine copies the live state into the store, and b starts
// from it with a's memory as its initial image. After both refresh, they must match at every clock
// up to the halt.
TEST(Simulation, TakenMachineRestoredElsewhereRunsOnAlike) {
    Rig a(1000);
    a.Load(LoopProgram(10));
    a.s.ClkCountChecked = 1;
    a.s.ClkCountText = "253";  // in the middle of the loop, with bus cycles in flight
    a.Drive(a.s.Step_ClkPlusCmd());
    a.s.ClkCountChecked = 0;
    ASSERT_EQ(a.s.machine->cpu.HaltFlag, 0);
    ASSERT_NE(a.s.machine->cpu.GPR[1], 0);
    StartValueStore taken = a.s.params.StartValues;
    a.s.TakeMachine(taken);

    Rig b(1000);
    b.s.params.StartValues = taken;
    b.s.machine->memory.InitialMemoryImage = a.s.machine->memory.MemoryRows;
    Cfg_ClearSimulation(b.s.params, b.s);
    b.s.Sim_ClockLoop(ClockMode::Azuriranje);
    a.s.Sim_ClockLoop(ClockMode::Azuriranje);
    EXPECT_EQ(b.s.sim.sys_time, a.s.sim.sys_time);
    for (int k = 0; k < 5000 && a.s.machine->cpu.HaltFlag == 0; ++k) {
        a.s.Step_ClkPlusCmd();
        b.s.Step_ClkPlusCmd();
        for (int i = 0; i < kSignalTableSize; ++i)
            ASSERT_EQ(b.s.sim.display.SignalTable[i], a.s.sim.display.SignalTable[i])
                << "entry " << i << " after clock " << k;
    }
    EXPECT_EQ(b.s.machine->cpu.HaltFlag, 1);
    EXPECT_TRUE(b.s.machine->memory.MemoryRows == a.s.machine->memory.MemoryRows);
}

TEST(Simulation, ContextFileSavedMidRunOpensAndRunsOnAlike) {
    Rig a(1000);
    a.s.ClkCountChecked = 1;
    a.s.ClkCountText = "101";
    a.Drive(a.s.Step_ClkPlusCmd());
    a.s.ClkCountChecked = 0;
    ASSERT_EQ(a.s.machine->cpu.HaltFlag, 0);
    // Written under the test temp directory and removed at the end.
    const std::string path = ::testing::TempDir() + "simulation_midrun.qvz";
    ASSERT_TRUE(SaveQVZ(path, a.s.params, a.s).ok());

    Rig b(1000);
    const StateFileReport read = OpenQVZ(path, b.s.params, b.s, "NE", "E");
    ASSERT_TRUE(read.ok()) << read.errorText;
    b.s.Sim_ClockLoop(ClockMode::Azuriranje);
    a.s.Sim_ClockLoop(ClockMode::Azuriranje);
    EXPECT_EQ(b.s.sim.sys_time, a.s.sim.sys_time);
    for (int k = 0; k < 5000 && a.s.machine->cpu.HaltFlag == 0; ++k) {
        a.s.Step_ClkPlusCmd();
        b.s.Step_ClkPlusCmd();
        for (int i = 0; i < kSignalTableSize; ++i) {
            if (i == 102) continue;  // the internal bus's held value is not in the file
            ASSERT_EQ(b.s.sim.display.SignalTable[i], a.s.sim.display.SignalTable[i])
                << "entry " << i << " after clock " << k;
        }
    }
    EXPECT_EQ(b.s.machine->cpu.HaltFlag, 1);
    EXPECT_TRUE(b.s.machine->memory.MemoryRows == a.s.machine->memory.MemoryRows);
    std::remove(path.c_str());
}

// With nothing simulated, Clear neither asks nor runs the update pass, and it ends with no run
// mode.
TEST(Simulation, ClearWithNothingSimulatedAsksNothing) {
    Rig r;
    EXPECT_EQ(r.s.Step_ClearCmd(), CommandResult::Done);
    EXPECT_EQ(r.host.Count("AskYesNo"), 0);
    EXPECT_EQ(r.host.Count("SetWindowTitles"), 0);  // "Clear_ne": no update pass
    EXPECT_EQ(r.s.runMode, RunMode::None);
}

// The Demo timer fires every 50, and each tick runs one clock (30) and repaints. After Stop, the
// next tick only stops the timer, unlocks and restores the menus.
TEST(Simulation, DemoTicksUntilStop) {
    Rig r;
    ASSERT_EQ(r.s.DemoMenuCommand(), CommandResult::Running);
    EXPECT_EQ(r.host.Count("AskYesNo"), 0);  // time label "0": no question
    EXPECT_TRUE(r.host.demoTimerOn);
    EXPECT_EQ(r.host.calls.back(), "StartTimer(Demo,50)");
    EXPECT_EQ(r.host.Count("LockStepPanel"), 1);
    EXPECT_EQ(r.s.Step_ClkPlusCmd(), CommandResult::Refused);
    r.host.calls.clear();
    r.s.Step_DemoTick();
    r.s.Step_DemoTick();
    EXPECT_EQ(r.LastTime(), 60);
    EXPECT_EQ(r.host.Count("Repaint"), 2);  // after every run
    EXPECT_EQ(r.host.calls.back(), "StartTimer(Demo,50)");
    EXPECT_TRUE(r.s.Step_MoreCmd());
    r.host.calls.clear();
    r.s.Step_DemoTick();
    EXPECT_EQ(r.LastTime(), 60);  // no run after the Stop was seen
    EXPECT_EQ(r.host.calls, (std::vector<std::string>{
                                "StopTimer(Demo)", "UnlockStepPanel(hold,Clk+)", "RestoreMenus"}));
    EXPECT_FALSE(r.host.demoTimerOn);
    EXPECT_EQ(r.s.runMode, RunMode::None);
}

// After one clock, Demo asks first. With no queued answer it is declined, leaving that one call.
// With Yes it restarts at time 0 and ticks to the halt, bounded by 1000 ticks.
TEST(Simulation, DemoAsksWhenSimulatedAndEndsAtTheHalt) {
    Rig no;
    no.s.Step_ClkPlusCmd();
    no.host.calls.clear();
    EXPECT_EQ(no.s.DemoMenuCommand(), CommandResult::Done);
    EXPECT_EQ(no.host.calls.size(), 1u);
    EXPECT_EQ(no.host.calls[0].rfind("AskYesNo(STEP/DEMO / Clear|", 0), 0u);
    EXPECT_EQ(no.s.runMode, RunMode::None);

    Rig yes;
    yes.s.Step_ClkPlusCmd();
    yes.host.answers = {true};
    ASSERT_EQ(yes.s.DemoMenuCommand(), CommandResult::Running);
    EXPECT_EQ(yes.s.sim.sys_time, 0);  // restarted from the start values
    int ticks = 0;
    while (yes.host.demoTimerOn && ticks < 1000) {
        yes.s.Step_DemoTick();
        ++ticks;
    }
    EXPECT_EQ(yes.s.machine->cpu.HaltFlag, 1);
    EXPECT_EQ(yes.host.Count("ShowMessage(Procesor je zaustavljen"), 1);
    EXPECT_EQ(yes.host.calls.back(), "RestoreMenus");
}

// An exit request ends the run on its next Resume with no repaint, unlock or menu restore, and the
// run timer is off.
TEST(Simulation, ExitDuringARunEndsItWithoutRepaintOrUnlock) {
    Rig r;
    ASSERT_EQ(r.s.Step_PrgPlusCmd(), CommandResult::Running);
    r.host.calls.clear();
    r.s.RequestExit();
    EXPECT_EQ(r.s.Resume(), CommandResult::Done);
    EXPECT_EQ(r.host.Count("Repaint"), 0);
    EXPECT_EQ(r.host.Count("UnlockStepPanel"), 0);
    EXPECT_EQ(r.host.Count("RestoreMenus"), 0);
    EXPECT_FALSE(r.host.runTimerOn);

    Rig clk;
    clk.s.ClkCountChecked = 1;
    clk.s.ClkCountText = "20";
    ASSERT_EQ(clk.s.Step_ClkPlusCmd(), CommandResult::Running);
    clk.host.calls.clear();
    clk.s.RequestExit();  // sets every stop request too; the exit is seen first
    EXPECT_EQ(clk.s.Resume(), CommandResult::Done);
    EXPECT_EQ(clk.host.Count("Repaint"), 0);
    EXPECT_EQ(clk.host.Count("RestoreMenus"), 0);
}

// With every clock stop off, each command shows the message, simulates nothing and leaves nothing
// running.
TEST(Simulation, NoUsableClockStopIsReported) {
    Rig r;
    for (ClockGroup g : kClockGroups) r.s.params.WorkingParameters.ClockStop[g] = 0;
    r.s.CurrentLanguage = "E";
    EXPECT_EQ(r.s.Step_ClkPlusCmd(), CommandResult::Done);
    EXPECT_EQ(r.s.sim.sys_time, 0);
    EXPECT_EQ(r.host.Count("ShowMessage(Simulation is not possible"), 1);
    EXPECT_EQ(r.Drive(r.s.Step_PrgPlusCmd()), CommandResult::Done);
    EXPECT_EQ(r.host.Count("ShowMessage(Simulation is not possible"), 2);
    EXPECT_EQ(r.Drive(r.s.Step_InsPlusCmd()), CommandResult::Done);
    EXPECT_EQ(r.host.Count("ShowMessage(Simulation is not possible"), 3);
    EXPECT_EQ(r.s.sim.sys_time, 0);
    EXPECT_FALSE(r.s.Running());
}

// The hint is shown once, with a 1500 timer, and a second click while it is shown adds nothing.
// EndNextClockStop lets it show again, and a click during a run is ignored.
TEST(Simulation, NextClockStopHint) {
    Rig r;
    r.s.Sim_DrawClockGraph();
    EXPECT_EQ(r.s.NextEdgeCode(), 1110);
    r.s.Sim_ShowNextClockStop();
    r.s.Sim_ShowNextClockStop();  // already shown: nothing
    EXPECT_EQ(r.host.calls, (std::vector<std::string>{"ShowNextClockStop(MEM, DMA, KP1)",
                                                      "StartTimer(NextClockStopHint,1500)"}));
    r.s.EndNextClockStop();
    r.s.Step_ClkPlusCmd();
    r.s.Sim_DrawClockGraph();
    EXPECT_EQ(r.s.NextEdgeCode(), 11110);
    // While a run is in progress the click does nothing.
    r.s.Step_PrgPlusCmd();
    r.host.calls.clear();
    r.s.Sim_ShowNextClockStop();
    EXPECT_TRUE(r.host.calls.empty());
}

// The machine's time passes 2^31 and 2^32 time units in a long run: the status line, the clock
// graph and the clock bar read it whole, and stand as at the same place in the clocks' cycle
// early in the run.
TEST(Simulation, ClockGraphAfterALongRun) {
    Rig r;
    const int64_t step = r.s.params.WorkingParameters.TimeStep;
    auto at = [&](int64_t shown) {
        // Sets sys_time one step ahead, so shown is the time of the last clock.
        r.s.sim.sys_time = shown + step;
        r.s.sim.Sim_ShowClockStop();
        return std::pair{r.s.sim.ClockStopList, r.s.Sim_DrawClockGraph()};
    };
    for (int64_t t0 : {30, 60, 90}) {
        const auto early = at(t0);
        for (int64_t base : {int64_t{1} << 31, int64_t{1} << 32, int64_t{1} << 40}) {
            // Rounds base up to a multiple of 60: for base 2^31 and t0 30, (2147483648 + 59) / 60
            // = 35791395, and t = 2147483700 + 30.
            const int64_t t = t0 + 60 * ((base + 59) / 60);  // the clocks' whole cycle is 60
            const auto late = at(t);
            EXPECT_EQ(late.first, early.first) << t;
            EXPECT_TRUE(late.second == early.second) << t;
            EXPECT_EQ(r.s.sim.TimeText, std::to_string(t / 10)) << t;
        }
    }
    // The status line names every group at 60; the graph has their pulses at the red line and
    // the bar's "edge now" marks green.
    const auto both = at(60 + 60 * ((int64_t{1} << 32) / 60 + 1));
    EXPECT_EQ(both.first, "CPU, MEM, DMA, KP1");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(both.second.edgeNow[i]) << i;
    for (int row = 0; row < 4; ++row) EXPECT_EQ(both.second.pulseX[row][0], 610) << row;
}

// The step counter and mPC show in hex: 10 is "A" and 300 is "12C". Every run mode survives a
// round trip through its name, and an unmatched name such as "clk+" gives no value.
TEST(Simulation, CounterLabelAndRunModeNames) {
    Rig r;
    r.s.machine->cuo.StepCounter = 10;
    EXPECT_EQ(r.s.CounterLabel(), "T = A");
    r.s.params.WorkingParameters.ControlUnitKind = 2;
    r.s.machine->mcu.mPC = 300;
    EXPECT_EQ(r.s.CounterLabel(), "mPC = 12C");
    for (RunMode m : {RunMode::None, RunMode::ClkPlus, RunMode::InsPlus, RunMode::PrgPlus,
                      RunMode::Demo, RunMode::Clear, RunMode::ClearNe})
        EXPECT_EQ(RunModeFromName(RunModeName(m)), m);
    EXPECT_EQ(RunModeName(RunMode::ClearNe), "Clear_ne");
    EXPECT_FALSE(RunModeFromName("clk+").has_value());
}

}  // namespace
}  // namespace drimo
