// Generated interrupt-driven programs, run to their halt under every control-unit kind and held
// to what interrupts must do (interrupt_rules.h); each rule is shown to fail on the machine's
// older behaviour, replayed here. DRIMO_PROGRAM_SWEEP=<count> runs a larger sweep.
#include "tests/core/sim/generated_io_programs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/model/interrupt_unit.h"
#include "tests/core/sim/io_programs.h"
#include "tests/core/sweep_spread.h"

namespace drimo {
namespace {

using testing::GeneratedProgram;
using testing::InterruptRules;
using testing::ProgramPlan;
using testing::Rule;

constexpr uint32_t kSeed = 20261214;
constexpr int kKinds[] = {0, 1, 2, 3};
// Processor clocks a program may take: the longest of the sweep needs a small part of it.
constexpr int64_t kClockLimit = 150000;
// The stack and the words below it hold the interrupted addresses, which differ between kinds.
constexpr uint16_t kStackLow = 0x00C0, kStackHigh = 0x00FF;

struct Outcome {
    bool halted = false;
    std::string breaks;
    std::vector<Rule> broken;
    std::vector<uint16_t> memory;
};

// Stand-ins for the machine's older behaviour, applied after every pass.
enum class OldBehaviour {
    None,
    // The fixed entry of a maskable interrupt taken from the requests without the mask.
    UnmaskedEntry,
    // A request in pulse mode ended only when its counter is exactly 0, the counter counting on
    // below 0 while a request in level mode is held.
    ExactPulseEnd,
};

struct Runner : testing::ProgramLoadingRig {
    InterruptRules rules;
    std::array<int32_t, kIoDeviceCount + 1> oldCounter{};
    std::array<KpState, 9> kpBefore{};
    std::array<DmaState, 13> dmaBefore{};

    Runner(const GeneratedProgram& p, const ProgramPlan& plan, int kind) : rules(plan.handlers) {
        working().ControlUnitKind = kind;
        working().UnitCount.values =
            p.full ? std::array<int16_t, 3>{4, 4, 4} : std::array<int16_t, 3>{1, 0, 1};
        // Runs end at the processor's edges only.
        for (int g = 0; g < kClockGroupTotal; ++g)
            working().ClockStop.values[static_cast<size_t>(g)] = g == kClockCpu ? 1 : 0;
        for (int d = 1; d <= kIoDeviceCount; ++d)
            for (int e = 0; e < 16; ++e) *Dev_Register(m->io, d, e) = testing::DeviceWord(d, e);
        Load(plan.source);
        sim.recorder = &rules;
        sim.StatisticsChecked = 1;
    }

    void Replay(OldBehaviour old) {
        if (old == OldBehaviour::None) return;
        // What the loop knows of the units between passes must not hide the stand-in's changes.
        sim.referenceLoop = true;
        for (int d = 1; d <= kIoDeviceCount; ++d)
            oldCounter[static_cast<size_t>(d)] = m->io.IntrPulse[static_cast<size_t>(d)];
        rules.standIn = [this, old] {
            if (old == OldBehaviour::UnmaskedEntry) UnmaskedEntry();
            if (old == OldBehaviour::ExactPulseEnd) ExactPulseEnd();
        };
    }

    void UnmaskedEntry() {
        Cpu& cpu = m->cpu;
        if (cpu.sig.BRUMASKout != 1) return;
        const auto& r = cpu.irq.PRIRR;
        cpu.IBUS = static_cast<uint16_t>(4 + PriorityCode(r[3] == 1, r[2] == 1, r[1] == 1));
    }

    // At each edge of a unit: the counter as it used to count, and a request the new rule ended
    // below 0 put back.
    template <class State>
    void OldPulse(State& st, const State& before, uint16_t cr, int d) {
        int32_t& counter = oldCounter[static_cast<size_t>(d)];
        const bool cleared = before.intr == 1 && st.intr == 0;
        if (cleared && Bit(cr, 3) == 0 && counter < 0) st.intr = 1;
        counter = before.intr == 1 ? counter - 1 : m->io.IntrPulse[static_cast<size_t>(d)];
        st.PulseCounter = counter;
    }
    void ExactPulseEnd() {
        const auto& ticks = sim.TickFlags;
        for (int d = 1; d <= kIoDeviceCount; ++d) {
            const auto at = static_cast<size_t>(d);
            if (ticks[testing::ClockGroupOf(d)] == 0 || !Io_UnitPresent(m->io, d)) continue;
            if (d <= 8) {
                OldPulse(m->io.kp[at].st, kpBefore[at], kpBefore[at].KpCR, d);
                kpBefore[at] = m->io.kp[at].st;
            } else {
                OldPulse(m->io.dma[at].st, dmaBefore[at], dmaBefore[at].DmaCR, d);
                dmaBefore[at] = m->io.dma[at].st;
            }
        }
    }

    Outcome Run(int64_t clockLimit) {
        const int64_t period = working().ClockPeriod.values[kClockCpu];
        while (m->cpu.HaltFlag == 0 && sim.sys_time < clockLimit * period) {
            int runs = 0;
            sim.Sim_ClockLoopRuns(*m, 2000, runs);
        }
        rules.Finish();
        Outcome o;
        o.halted = m->cpu.HaltFlag != 0;
        o.breaks = rules.Report();
        for (const auto& b : rules.Breaks()) o.broken.push_back(b.rule);
        o.memory.resize(0x10000);
        for (uint32_t a = 0; a < 0x10000; ++a)
            o.memory[a] = m->memory.MemoryRows.Word(static_cast<uint16_t>(a));
        return o;
    }
};

Outcome RunProgram(const GeneratedProgram& p, const ProgramPlan& plan, int kind,
                   OldBehaviour old = OldBehaviour::None, int64_t clockLimit = kClockLimit) {
    Runner r(p, plan, kind);
    r.Replay(old);
    return r.Run(clockLimit);
}

// The first address outside the stack where two runs left different words, or -1.
int FirstDifference(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if ((i < kStackLow || i > kStackHigh) && a[i] != b[i]) return static_cast<int>(i);
    return -1;
}

std::string Word(int v) {
    return testing::Hex(static_cast<unsigned>(v));
}

int SweepSize() {
    if (const char* n = std::getenv("DRIMO_PROGRAM_SWEEP")) return std::max(1, std::atoi(n));
    return 40;
}

TEST(GeneratedIoPrograms, EveryProgramKeepsTheInterruptRules) {
    const int count = SweepSize();
    for (int index = 0; index < count; ++index) {
        if (!testing::Sampled(index, 5)) continue;
        const GeneratedProgram p = testing::Generate(kSeed, index);
        const ProgramPlan plan = testing::Plan(p);
        SCOPED_TRACE(p.name + "\n" + plan.source);
        std::vector<uint16_t> first;
        for (int kind : kKinds) {
            SCOPED_TRACE("kind " + std::to_string(kind));
            const Outcome o = RunProgram(p, plan, kind);
            EXPECT_TRUE(o.halted) << "no halt within " << kClockLimit << " clocks";
            EXPECT_EQ(o.breaks, "");
            for (const auto& [address, word] : plan.expected)
                EXPECT_EQ(Word(o.memory[address]), Word(word)) << "at " << Word(address);
            if (!testing::TimingFree(p)) continue;
            if (first.empty()) {
                first = o.memory;
                continue;
            }
            const int at = FirstDifference(first, o.memory);
            EXPECT_EQ(at, -1) << "memory differs from kind 0's at " << Word(at) << ": "
                              << Word(o.memory[static_cast<size_t>(at < 0 ? 0 : at)]) << " for "
                              << Word(first[static_cast<size_t>(at < 0 ? 0 : at)]);
        }
        if (HasFailure()) return;
    }
}

// The programs are laid out so that a handler's start is reached only by its entry.
TEST(GeneratedIoPrograms, HandlersStartWhereNoCodeRunsInto) {
    for (int index = 0; index < 20; ++index) {
        const GeneratedProgram p = testing::Generate(kSeed, index);
        testing::ProgramLoadingRig rig;
        rig.working().UnitCount.values = {4, 4, 4};
        const ProgramPlan plan = testing::Plan(p);
        rig.Load(plan.source);
        for (const auto& h : plan.handlers) {
            EXPECT_EQ(rig.m->memory.MemoryRows.Word(static_cast<uint16_t>(h.start - 1)), 0)
                << p.name << " " << Word(h.start);
        }
    }
}

// Each rule, and the halt, fails on the older behaviour for some program of the sweep: the
// fixed entry without the mask, and the pulse that ended only at exactly 0.
TEST(GeneratedIoPrograms, EachRuleFailsOnTheOldBehaviour) {
    // The stand-ins run no code the sweep above does not; the plain build shows the rules fail.
    if (testing::kSpreadSweeps) GTEST_SKIP();
    struct Want {
        OldBehaviour old;
        std::vector<Rule> rules;
        bool noHalt;
    };
    const Want wants[] = {
        {OldBehaviour::UnmaskedEntry, {Rule::AcceptedLevel, Rule::ClearedRequest}, false},
        {OldBehaviour::ExactPulseEnd, {Rule::AcknowledgeAnswered, Rule::PulseReleased}, true},
    };
    for (const Want& w : wants) {
        std::vector<Rule> missing = w.rules;
        bool haltMissing = w.noHalt;
        for (int index = 0; index < SweepSize() && (!missing.empty() || haltMissing); ++index) {
            const GeneratedProgram p = testing::Generate(kSeed, index);
            const Outcome o = RunProgram(p, testing::Plan(p), 0, w.old, 20000);
            for (Rule r : o.broken) std::erase(missing, r);
            if (!o.halted) haltMissing = false;
        }
        for (Rule r : missing) ADD_FAILURE() << testing::RuleName(r) << " never fails";
        EXPECT_FALSE(haltMissing) << "every program halts";
    }
}

}  // namespace
}  // namespace drimo
