// What the STEP panel and the side panel show depends only on the machine, not on the command
// that brought it there: Ins+, Prg+ (at every slice end) and Demo show what stepping one clock at
// a time with Clk+ shows at the same time, and all of them halt alike. Run for every
// control-unit kind on the default program and on two lab programs.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>

#include "../platform/scripted_host.h"
#include "core/app/simulation.h"
#include "core/sim/machine_start.h"
#include "core/statefiles/context_io.h"

namespace drimo {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedHost;

// Everything the two panels show that the core works out.
struct PanelView {
    std::string clock, pc, counter, operation, time, clockStops, cpuText, memText;
    int nextEdge = 0;
    bool operator==(const PanelView&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PanelView& v) {
    return out << "{" << v.clock << " | " << v.pc << " | " << v.counter << " | " << v.operation
               << " | time " << v.time << " | " << v.clockStops << " | edge " << v.nextEdge << "}";
}

constexpr int kNoLab = -1;
const char* const kLabs[] = {"Vezba1_1.qvz", "Vezba2_7.qvz"};

struct Rig {
    ScriptedHost host;
    Simulation s{host};

    // The program: the defaults' (lab < 0) or a lab task's, under `kind`, cleared to its start.
    Rig(int lab, int kind) {
        s.CurrentLanguage = "E";
        s.Cfg_SetDefaults();
        if (lab >= 0) {
            const fs::path qvz = fs::path(DRIMO_LAB_TASKS) / kLabs[lab];
            EXPECT_TRUE(OpenQVZ(qvz.string(), s.params, s, "DA", "E").ok()) << qvz;
        }
        s.params.StartValues.ControlUnitKind = kind;
        Cfg_ClearSimulation(s.params, s);
        s.Sim_ClockLoop(ClockMode::Azuriranje);
        // A run never yields inside by itself: only where a test asks.
        s.slice.maxYields = 1 << 30;
        s.slice.maxTime = std::chrono::hours(1);
        host.calls.clear();
    }

    // The labels as the last command left them; the step texts and the clock graph's next
    // stop made from the machine now.
    PanelView Labels(bool withTexts) {
        PanelView v;
        v.clock = host.labels[static_cast<int>(StepLabel::ClockNumber)];
        v.pc = host.labels[static_cast<int>(StepLabel::Pc)];
        v.counter = host.labels[static_cast<int>(StepLabel::Counter)];
        v.operation = host.labels[static_cast<int>(StepLabel::Operation)];
        v.time = host.time;
        v.clockStops = s.sim.ClockStopList;
        v.nextEdge = s.Sim_DrawClockGraph().NextEdgeCode;
        if (withTexts) {
            v.cpuText = s.texts.Text_GetStepText("CPU", 0, s.TextInputs());
            v.memText = s.texts.Text_GetStepText("MEM", 0, s.TextInputs());
        }
        host.calls.clear();
        return v;
    }

    CommandResult Drive(CommandResult r) {
        for (int guard = 0; r == CommandResult::Running && guard < 1000000; ++guard) r = s.Resume();
        return r;
    }

    StartValueStore Machine() const {
        StartValueStore out = s.params.StartValues;
        TakeMachineIntoStart(*s.machine, s.sim, RunMode::None, out);
        return out;
    }
    bool Halted() const { return s.machine->cpu.HaltFlag == 1; }
};

constexpr int kMostClocks = 20000;

// The reference: Clk+ one clock at a time up to the halt, with the panels after each.
struct Reference {
    std::map<int64_t, PanelView> byTime;
    int64_t haltTime = -1;
    int64_t haltClock = 0;
    StartValueStore machine;
    MemoryImage memory;
};

Reference StepByClock(int lab, int kind) {
    Rig r(lab, kind);
    Reference ref;
    for (int k = 0; k < kMostClocks && !r.Halted(); ++k) {
        EXPECT_EQ(r.s.Step_ClkPlusCmd(), CommandResult::Done);
        ref.byTime[r.s.sim.sys_time] = r.Labels(true);
    }
    EXPECT_TRUE(r.Halted()) << "the program halts under Clk+";
    ref.haltTime = r.s.sim.sys_time;
    ref.haltClock = r.s.Step_ClockNumber();
    ref.machine = r.Machine();
    ref.memory = r.s.machine->memory.MemoryRows;
    return ref;
}

// The panels agree with the reference's at the same time; false at the first divergence.
bool ExpectSame(const Reference& ref, int64_t time, const PanelView& seen, bool withTexts,
                const char* how) {
    const auto at = ref.byTime.find(time);
    if (at == ref.byTime.end()) {
        ADD_FAILURE() << how << " stopped at " << time << ", where Clk+ never did";
        return false;
    }
    PanelView expected = at->second;
    if (!withTexts) expected.cpuText = expected.memText = "";
    EXPECT_EQ(seen, expected) << how << " at time " << time;
    if (seen.cpuText != expected.cpuText || seen.memText != expected.memText)
        ADD_FAILURE() << how << " at time " << time << ": the step texts differ";
    return seen == expected;
}

void ExpectSameHalt(const Reference& ref, const Rig& r, const char* how) {
    EXPECT_TRUE(r.Halted()) << how;
    EXPECT_EQ(r.s.sim.sys_time, ref.haltTime) << how;
    EXPECT_EQ(r.s.Step_ClockNumber(), ref.haltClock) << how;
    EXPECT_TRUE(r.Machine() == ref.machine) << how << ": registers and flip-flops";
    EXPECT_TRUE(r.s.machine->memory.MemoryRows == ref.memory) << how << ": memory";
}

class SteppingAgreement : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(SteppingAgreement, EveryCommandShowsWhatClkPlusShowsAndHaltsAlike) {
    const auto [lab, kind] = GetParam();
    const Reference ref = StepByClock(lab, kind);
    ASSERT_FALSE(::testing::Test::HasFailure());

    {  // Ins+, one instruction at a time.
        Rig r(lab, kind);
        bool agree = true;  // compared up to the first divergence, then run on to the halt
        for (int k = 0; k < kMostClocks && !r.Halted(); ++k) {
            ASSERT_EQ(r.Drive(r.s.Step_InsPlusCmd()), CommandResult::Done);
            const PanelView seen = r.Labels(true);
            if (agree) agree = ExpectSame(ref, r.s.sim.sys_time, seen, true, "Ins+");
        }
        ExpectSameHalt(ref, r, "Ins+");
    }
    // Prg+, with slices that end at many different points of the instructions.
    for (int yields : {1, 7, 37}) {
        Rig r(lab, kind);
        r.s.slice.maxYields = yields;
        CommandResult c = r.s.Step_PrgPlusCmd();
        bool agree = true;
        for (int guard = 0; c == CommandResult::Running && guard < 1000000; ++guard) {
            const PanelView seen = r.Labels(false);
            if (agree) agree = ExpectSame(ref, r.s.sim.sys_time, seen, false, "a Prg+ slice end");
            c = r.s.Resume();
        }
        EXPECT_EQ(c, CommandResult::Done);
        ExpectSameHalt(ref, r, "Prg+");
    }
    {  // Demo, tick by tick, from the Step menu.
        Rig r(lab, kind);
        ASSERT_EQ(r.s.DemoMenuCommand(), CommandResult::Running);
        bool agree = true;
        for (int k = 0; k < kMostClocks && r.s.Running(); ++k) {
            r.s.Step_DemoTick();
            if (!r.s.Running()) break;  // the tick that saw the halt
            const PanelView seen = r.Labels(true);
            if (agree) agree = ExpectSame(ref, r.s.sim.sys_time, seen, true, "Demo");
        }
        ExpectSameHalt(ref, r, "Demo");
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
    const int lab = std::get<0>(info.param);
    std::string name = lab == kNoLab ? "DefaultProgram" : fs::path(kLabs[lab]).stem().string();
    return name + "_Kind" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(ProgramsAndKinds, SteppingAgreement,
                         ::testing::Combine(::testing::Values(kNoLab, 0, 1),
                                            ::testing::Values(0, 1, 2, 3)),
                         CaseName);

// Clear sets what has a start value and nothing else: the control signals and the other values
// the passes compute stay as the last pass left them, so the clock edge Demo makes right after
// its Clear meets the signals of the update pass before it.
TEST(SteppingAgreement, ClearKeepsWhatTheLastPassComputed) {
    for (int kind = 0; kind <= 3; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        Rig r(kNoLab, kind);
        const Cpu& cpu = r.s.machine->cpu;
        // The update pass at the start: the fetch's first step drives the PC out.
        ASSERT_EQ(cpu.sig.PCout, 1);
        for (int k = 0; k < 9; ++k) r.s.Step_ClkPlusCmd();  // part-way into an instruction

        const CpuSignals signals = cpu.sig;
        const AluOps ops = cpu.ops;
        const HardwiredCu cu = r.s.machine->cuo;
        const MicroprogramCu mu = r.s.machine->mcu;
        const MemSignals mem = r.s.machine->mem.sig;
        Cfg_ClearSimulation(r.s.params, r.s);

        EXPECT_EQ(cpu.PC, 0x0100);  // the start values are back
        EXPECT_EQ(r.s.machine->cuo.StepCounter, 0);
        EXPECT_EQ(r.s.sim.sys_time, 0);
        EXPECT_EQ(std::memcmp(&cpu.sig, &signals, sizeof signals), 0) << "control signals";
        EXPECT_EQ(cpu.ops.op, ops.op);
        const HardwiredCu& cuAfter = r.s.machine->cuo;
        EXPECT_EQ(cuAfter.br, cu.br);
        EXPECT_EQ(cuAfter.val, cu.val);
        EXPECT_EQ(cuAfter.ldCNT, cu.ldCNT);
        EXPECT_EQ(cuAfter.incCNT, cu.incCNT);
        EXPECT_EQ(cuAfter.T, cu.T);
        const MicroprogramCu& muAfter = r.s.machine->mcu;
        EXPECT_EQ(muAfter.ldmPC, mu.ldmPC);
        EXPECT_EQ(muAfter.incmPC, mu.incmPC);
        EXPECT_EQ(muAfter.MpcLoadValue, mu.MpcLoadValue);
        // The memory's own start values (DBUS and FCBUS drive, FCBUS level) are set; its other
        // signals stay.
        EXPECT_EQ(r.s.machine->mem.sig.rdbus, mem.rdbus);
        EXPECT_EQ(r.s.machine->mem.sig.select, mem.select);
        EXPECT_EQ(r.s.machine->mem.sig.ldCNT, mem.ldCNT);

        // Clear, the update pass, Clear again (as Demo makes them): the signals are the update
        // pass's, the fetch's first step.
        r.s.Sim_ClockLoop(ClockMode::Azuriranje);
        const CpuSignals updated = cpu.sig;
        Cfg_ClearSimulation(r.s.params, r.s);
        EXPECT_EQ(std::memcmp(&cpu.sig, &updated, sizeof updated), 0);
        EXPECT_EQ(cpu.sig.PCout, 1);
    }
}

}  // namespace
}  // namespace drimo
