// Generated interrupt-driven programs, run to their halt under every control-unit kind at their
// drawn timings and held to what interrupts and DMA transfers must do (interrupt_rules.h,
// transfer_rules.h); each rule is shown to fail on the machine's older behaviour, replayed here.
// DRIMO_PROGRAM_SWEEP=<count> runs a larger sweep, DRIMO_PROGRAM_FIRST=<index> from a program on.
#include "tests/core/sim/generated_io_programs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/model/interrupt_unit.h"
#include "core/model/io_unit_logic.h"
#include "core/sim/io_unit_steps.h"
#include "tests/core/sim/io_programs.h"
#include "tests/core/sim/transfer_rules.h"
#include "tests/core/sweep_spread.h"

namespace drimo {
namespace {

using testing::GeneratedProgram;
using testing::InterruptRules;
using testing::ProgramPlan;
using testing::Rule;
using testing::TransferRules;

constexpr uint32_t kSeed = 20261214;
constexpr int kKinds[] = {0, 1, 2, 3};
// The time a program may take: many times the guess at its length, and at least 150000
// processor clocks at the default clock.
int64_t TimeLimit(const GeneratedProgram& p) {
    return std::max<int64_t>(150000 * 60, 10 * testing::EstimatedTime(p));
}
// A shorter limit for the older behaviour's runs, which may not halt: still more than twice the
// longest the guess has fallen short by.
int64_t ReplayLimit(const GeneratedProgram& p) {
    return 20000 * 60 + 4 * testing::EstimatedTime(p);
}

struct Outcome {
    bool halted = false;
    std::string breaks;
    std::vector<Rule> broken;
    std::vector<uint16_t> memory;
    std::vector<uint16_t> loaded;
};

// Stand-ins for the machine's older behaviour: the first two applied after every pass, the
// last two at the units' edges.
enum class OldBehaviour {
    None,
    // The fixed entry of a maskable interrupt taken from the requests without the mask.
    UnmaskedEntry,
    // A request in pulse mode ended only when its counter is exactly 0, the counter counting on
    // below 0 while a request in level mode is held.
    ExactPulseEnd,
    // A DMA unit's FFC took function complete whether or not the unit was bus master.
    FfcOfAnyMaster,
    // The acknowledge left the request of the unit holding the chain on its line.
    AcknowledgeKeepsRequest,
};

// The units' edges as they were: each runs the present edge, then puts back what the old one
// did differently.
class OldUnitEdges final : public IoUnitModel {
  public:
    explicit OldUnitEdges(OldBehaviour old) : old_(old) {}
    void Kp_ClockEdge(Machine& m, int d) override {
        PeripheralController& u = m.io.kp[static_cast<size_t>(d)];
        const int16_t intr = u.st.intr;
        steps().Kp_ClockEdge(m, d);
        KeepRequest(u.st, intr, u.sig);
    }
    void Dma_ClockEdge(Machine& m, int d) override {
        DmaController& u = m.io.dma[static_cast<size_t>(d)];
        const int16_t intr = u.st.intr;
        steps().Dma_ClockEdge(m, d);
        KeepRequest(u.st, intr, u.sig);
        // The edge reads the bus as the pass before left it, as the present edge does.
        if (old_ == OldBehaviour::FfcOfAnyMaster)
            u.st.FFC = LineActiveLow(m.bus.lines.FCBUS, m.bus.driven.FCBUS) ? 1 : 0;
    }
    void Kp_Combinational(Machine& m, int d) override { steps().Kp_Combinational(m, d); }
    void Dma_Combinational(Machine& m, int d) override { steps().Dma_Combinational(m, d); }
    void Dev_ClockEdge(Machine& m, int d) override { steps().Dev_ClockEdge(m, d); }
    void Dev_Combinational(Machine& m, int d) override { steps().Dev_Combinational(m, d); }

  private:
    static IoUnitSteps& steps() { return IoUnitSteps::Instance(); }
    // The request as the old edge left it, from its value before the edge: set from FFintr,
    // cleared only by the acknowledge's end (CR3 = 1) or the counter (CR3 = 0).
    template <class State, class Signals>
    void KeepRequest(State& st, int16_t intr, const Signals& s) const {
        if (old_ != OldBehaviour::AcknowledgeKeepsRequest) return;
        const State& q = s.q;
        if (q.FFintr == 1 && q.FFinta == 0) intr = 1;
        if ((s.CR3 == 1 && s.clFFintr == 1) || (s.CR3 == 0 && q.intr == 1 && PulseRunOut(q)))
            intr = 0;
        st.intr = intr;
    }
    OldBehaviour old_;
};

// Both sets of rules watch every pass; the interrupt rules' stand-in runs first.
struct ProgramRules final : TickRecorder {
    InterruptRules interrupts;
    TransferRules transfers;
    explicit ProgramRules(std::vector<testing::HandlerSite> handlers)
        : interrupts(std::move(handlers)) {}
    void Sig_RecordTick(const Simulator& sim, const Machine& m) override {
        interrupts.Sig_RecordTick(sim, m);
        transfers.Sig_RecordTick(sim, m);
    }
};

struct Runner : testing::ProgramLoadingRig {
    ProgramRules rules;
    std::vector<uint16_t> loaded;  // memory as the program was loaded
    std::array<int32_t, kIoDeviceCount + 1> oldCounter{};
    std::array<KpState, 9> kpBefore{};
    std::array<DmaState, 13> dmaBefore{};
    std::unique_ptr<OldUnitEdges> oldEdges;

    Runner(const GeneratedProgram& p, const ProgramPlan& plan, int kind) : rules(plan.handlers) {
        working().ControlUnitKind = kind;
        working().UnitCount.values =
            p.full ? std::array<int16_t, 3>{4, 4, 4} : std::array<int16_t, 3>{1, 0, 1};
        // Runs end at the processor's edges only.
        for (int g = 0; g < kClockGroupTotal; ++g)
            working().ClockStop.values[static_cast<size_t>(g)] = g == kClockCpu ? 1 : 0;
        const testing::Timing& t = p.timing;
        for (int g = 0; g < kClockGroupTotal; ++g) {
            working().ClockPeriod.values[static_cast<size_t>(g)] = t.period[static_cast<size_t>(g)];
            working().ClockShift.values[static_cast<size_t>(g)] = t.period[static_cast<size_t>(g)];
        }
        working().MemAccessTime = m->mem.MemAccessTime = t.memAccess;
        for (int d = 1; d <= kIoDeviceCount; ++d) {
            working().DeviceAccessTime[d] = t.deviceAccess[static_cast<size_t>(d)];
            working().IntrPulse[d] = t.pulse[static_cast<size_t>(d)];
            for (int e = 0; e < 16; ++e) *Dev_Register(m->io, d, e) = testing::DeviceWord(d, e);
        }
        Load(plan.source);
        for (uint32_t a = 0; a < 0x10000; ++a)
            loaded.push_back(m->memory.MemoryRows.Word(static_cast<uint16_t>(a)));
        sim.recorder = &rules;
        sim.StatisticsChecked = 1;
    }

    void Replay(OldBehaviour old) {
        if (old == OldBehaviour::None) return;
        if (old == OldBehaviour::FfcOfAnyMaster || old == OldBehaviour::AcknowledgeKeepsRequest) {
            oldEdges = std::make_unique<OldUnitEdges>(old);
            sim.ioUnits = oldEdges.get();
            return;
        }
        // What the loop knows of the units between passes must not hide the stand-in's changes.
        sim.referenceLoop = true;
        for (int d = 1; d <= kIoDeviceCount; ++d)
            oldCounter[static_cast<size_t>(d)] = m->io.IntrPulse[static_cast<size_t>(d)];
        rules.interrupts.standIn = [this, old] {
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

    Outcome Run(int64_t timeLimit) {
        while (m->cpu.HaltFlag == 0 && sim.sys_time < timeLimit) {
            int runs = 0;
            sim.Sim_ClockLoopRuns(*m, 2000, runs);
        }
        rules.interrupts.Finish();
        rules.transfers.Finish(*m);
        Outcome o;
        o.halted = m->cpu.HaltFlag != 0;
        o.breaks = rules.interrupts.Report() + rules.transfers.Report();
        for (const auto* w : {static_cast<const testing::RuleWatcher*>(&rules.interrupts),
                              static_cast<const testing::RuleWatcher*>(&rules.transfers)})
            for (const auto& b : w->Breaks()) o.broken.push_back(b.rule);
        o.memory.resize(0x10000);
        for (uint32_t a = 0; a < 0x10000; ++a)
            o.memory[a] = m->memory.MemoryRows.Word(static_cast<uint16_t>(a));
        o.loaded = std::move(loaded);
        return o;
    }
};

Outcome RunProgram(const GeneratedProgram& p, const ProgramPlan& plan, int kind,
                   OldBehaviour old = OldBehaviour::None, int64_t timeLimit = 0) {
    Runner r(p, plan, kind);
    r.Replay(old);
    return r.Run(timeLimit != 0 ? timeLimit : TimeLimit(p));
}

// The addresses whose words may differ between two runs of a program whose requests all arrive:
// the processor's scratch words, those the plan gives two lists for, and those it does not know
// (a controller's second round, which a stop and a request raised just before it shape).
std::vector<bool> TimingDependent(const ProgramPlan& plan) {
    std::vector<bool> out(0x10000, false);
    for (uint32_t a = 0; a < out.size(); ++a) out[a] = testing::IsScratch(a);
    for (const auto& [first, second] : plan.either)
        for (const auto* words : {&first, &second})
            for (const auto& [address, word] : *words) out[address] = true;
    for (const auto& [first, last] : plan.unknown)
        for (uint32_t a = first; a <= last; ++a) out[a] = true;
    return out;
}

// The first address, of those that do not depend on the timing, where two runs left different
// words, or -1.
int FirstDifference(const ProgramPlan& plan, const std::vector<uint16_t>& a,
                    const std::vector<uint16_t>& b) {
    const std::vector<bool> skipped = TimingDependent(plan);
    for (size_t i = 0; i < a.size(); ++i)
        if (!skipped[i] && a[i] != b[i]) return static_cast<int>(i);
    return -1;
}

// The first address the plan leaves out where the run did not leave the word as loaded, or -1.
int FirstUnplannedWord(const ProgramPlan& plan, const Outcome& o) {
    std::vector<bool> planned = TimingDependent(plan);
    for (const auto& [first, last] : plan.unknown)
        for (uint32_t a = first; a <= last; ++a) planned[a] = true;
    for (const auto& [address, word] : plan.expected) planned[address] = true;
    for (size_t a = 0; a < planned.size(); ++a)
        if (!planned[a] && o.memory[a] != o.loaded[a]) return static_cast<int>(a);
    return -1;
}

std::string Word(int v) {
    return testing::Hex(static_cast<unsigned>(v));
}

int SweepSize() {
    if (const char* n = std::getenv("DRIMO_PROGRAM_SWEEP")) return std::max(1, std::atoi(n));
    return 40;
}
// Where the sweep starts: DRIMO_PROGRAM_FIRST=<index> runs again the programs from one on.
int SweepFirst() {
    if (const char* n = std::getenv("DRIMO_PROGRAM_FIRST")) return std::max(0, std::atoi(n));
    return 0;
}

// Runs program `index` of the sweep under every kind and holds it to the rules and its plan.
void CheckProgram(int index) {
    const GeneratedProgram p = testing::Generate(kSeed, index);
    const ProgramPlan plan = testing::Plan(p);
    SCOPED_TRACE(p.name + "\n" + plan.source);
    std::vector<uint16_t> first;
    for (int kind : kKinds) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const Outcome o = RunProgram(p, plan, kind);
        EXPECT_TRUE(o.halted) << "no halt within time " << TimeLimit(p);
        EXPECT_EQ(o.breaks, "");
        for (const auto& [address, word] : plan.expected)
            EXPECT_EQ(Word(o.memory[address]), Word(word)) << "at " << Word(address);
        for (const auto& [first, second] : plan.either) {
            const auto left = [&](const ProgramPlan::Words& words) {
                for (const auto& [address, word] : words)
                    if (o.memory[address] != word) return false;
                return true;
            };
            EXPECT_TRUE(left(first) || left(second))
                << "the words from " << Word(first.front().first) << " are neither list";
        }
        const int changed = FirstUnplannedWord(plan, o);
        EXPECT_EQ(changed, -1) << "a word the program does not write changed at " << Word(changed);
        if (!testing::TimingFree(p)) continue;
        if (first.empty()) {
            first = o.memory;
            continue;
        }
        const int at = FirstDifference(plan, first, o.memory);
        EXPECT_EQ(at, -1) << "memory differs from kind 0's at " << Word(at) << ": "
                          << Word(o.memory[static_cast<size_t>(at < 0 ? 0 : at)]) << " for "
                          << Word(first[static_cast<size_t>(at < 0 ? 0 : at)]);
    }
}

TEST(GeneratedIoPrograms, EveryProgramKeepsTheRules) {
    const int count = SweepSize();
    for (int index = SweepFirst(); index < count; ++index) {
        if (!testing::Sampled(index, 5)) continue;
        CheckProgram(index);
        if (HasFailure()) return;
    }
}

// Programs of the larger sweep that once broke a rule, run in every build. 2977: a memory four
// times slower than a controller, still driving FCBUS after its cycle, hid the controller's
// answer between the controller's clocks; the processor ended its read of DR before the
// controller saw it end, and the controller never took the word as read. 8939 and 8965: a
// controller stopped and started again reads its second round from R0 or R1, or first gives the
// word it had fetched before the stop, so that round's words may differ between the kinds.
TEST(GeneratedIoPrograms, ProgramsThatOnceBrokeARule) {
    for (int index : {2977, 8939, 8965}) CheckProgram(index);
}

// The programs are laid out so that a handler's start is reached only by its entry.
TEST(GeneratedIoPrograms, HandlersStartWhereNoCodeRunsInto) {
    for (int index = 0; index < 40; ++index) {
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

// Several programs of the test run read a controller's DR beside a memory far slower than the
// controller, the processor at its fastest and the controller's clocks falling between its own.
// There a controller's answer on FCBUS put on the line only at the controller's clocks was hidden
// by the memory's, which stands for a memory clock after each cycle: the processor ended its read
// before the controller saw it end, and the program hung or read a word again.
TEST(GeneratedIoPrograms, SeveralProgramsReadAControllerBesideASlowMemory) {
    int programs = 0;
    for (int index = 0; index < 40; ++index) {
        const GeneratedProgram p = testing::Generate(kSeed, index);
        const auto& period = p.timing.period;
        programs += std::any_of(p.actors.begin(), p.actors.end(), [&](const testing::Actor& a) {
            const int32_t unit = period[static_cast<size_t>(testing::ClockGroupOf(a.device))];
            return a.transfer == testing::Transfer::KpIn && !testing::MayBeMissed(p, a) &&
                   period[kClockCpu] == 20 && period[kClockMem] >= 400 && unit <= 110 &&
                   unit % 20 != 0;
        });
    }
    EXPECT_GE(programs, 3);
}

// Each rule, and the halt, fails on the older behaviour for some program of the sweep: the
// fixed entry without the mask, the pulse that ended only at exactly 0, the DMA unit's FFC
// that took any master's function complete, and the acknowledge that left the request it
// answered on the line.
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
        {OldBehaviour::FfcOfAnyMaster, {Rule::BlockWords, Rule::BusCycleEnds}, true},
        {OldBehaviour::AcknowledgeKeepsRequest,
         {Rule::AnsweredRequest, Rule::AcknowledgeAnswered},
         true},
    };
    for (const Want& w : wants) {
        std::vector<Rule> missing = w.rules;
        bool haltMissing = w.noHalt;
        for (int index = 0; index < SweepSize() && (!missing.empty() || haltMissing); ++index) {
            const GeneratedProgram p = testing::Generate(kSeed, index);
            const Outcome o = RunProgram(p, testing::Plan(p), 0, w.old, ReplayLimit(p));
            for (Rule r : o.broken) std::erase(missing, r);
            if (!o.halted) haltMissing = false;
        }
        for (Rule r : missing) ADD_FAILURE() << testing::RuleName(r) << " never fails";
        EXPECT_FALSE(haltMissing) << "every program halts";
    }
}

}  // namespace
}  // namespace drimo
