// The clock loop skips work that cannot change anything; every visible result must stay that of
// the plain loop that runs every pass in full. Each case runs twice from one start state, once
// per loop, and the two are compared after every run: time, edges, the snapshot and its views,
// the clock-stop display and the whole machine apart from its memory, which is compared at the
// end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "core/app/simulation.h"
#include "core/asm/assembler.h"
#include "core/platform/null_host.h"
#include "tests/core/sim/io_programs.h"
#include "tests/core/sweep_spread.h"

namespace drimo {
namespace {

using testing::DmaBlock;
using testing::KpInterrupt;
using testing::kReadFromDevice;
using testing::Lines;

// A count-down loop: two setup instructions, ADD and BNEQ per turn, then STMEM and HALT.
const std::string kLoop = Lines({
    "        ORG = x.100",
    "        LDRID [R4]x.0150, R1",
    "        LDIMM 1, R2",
    "LOOP:   ADD R1, R2, R1",
    "        BNEQ LOOP",
    "        STMEM x.0151, R1",
    "        HALT",
    "        DC -12, x.150",
    "        END",
});

const std::string kDmaInterrupt = Lines({
    "        ORG = x.E",
    "        DC x.180",
    "        ORG = x.100",
    "        EDGE",
    "        LDIMM 2, R1",
    "        STMEM x.F002, R1",
    "        LDIMM x.300, R1",
    "        STMEM x.F005, R1",
    "        LDIMM x.400, R1",
    "        STMEM x.F006, R1",
    "        LDIMM 1, R1",
    "        STMEM x.F004, R1",
    "        LDIMM x.B6, R1",
    "        STMEM x.F000, R1",
    "LOOP:   JMP LOOP",
    "        ORG = x.180",
    "        LDIMM x.99, R5",
    "        STMEM x.0210, R5",
    "        HALT",
    "        END",
});

// The program with a count-down of `turns` turns first: every unit idles through it, then the
// program wakes one.
std::string AfterIdle(const std::string& source, int turns = 10) {
    const std::string start = "ORG = x.100";
    const std::string end = "END";
    std::string out = source;
    const std::size_t at = out.find('\n', out.find(start)) + 1;
    out.insert(at, Lines({
                       "        LDRID [R6]x.0170, R7",
                       "        LDIMM 1, R8",
                       "IDLE:   ADD R7, R8, R7",
                       "        BNEQ IDLE",
                   }));
    out.insert(out.rfind(end) - 8,
               Lines({"        ORG = x.170", "        DC -" + std::to_string(turns)}));
    return out;
}

// The program with its DMA1.1 registers (group address 0) moved to DMA1.3 (group address 2).
std::string AtDma13(std::string source) {
    for (std::size_t at = source.find("x.F00"); at != std::string::npos;
         at = source.find("x.F00", at))
        source.replace(at + 4, 1, "8");
    return source;
}

// The processor reads the status registers of units that have never run, in the order that
// leaves the default configuration's units first, then a DMA unit's word count.
const std::string kReadIdleStatus = Lines({
    "        ORG = x.100",
    "        LDMEM x.F101, R2",
    "        STMEM x.0200, R2",
    "        LDMEM x.F001, R2",
    "        STMEM x.0201, R2",
    "        LDMEM x.F281, R2",
    "        STMEM x.0202, R2",
    "        LDMEM x.F0C1, R2",
    "        STMEM x.0203, R2",
    "        LDMEM x.F0C4, R2",
    "        STMEM x.0204, R2",
    "        HALT",
    "        END",
});

// Words written to stopped units and read back: the DR of KP1.1 and KP2.4, DMA1.4's word count.
const std::string kWriteReadStopped = Lines({
    "        ORG = x.100",
    "        LDIMM x.1234, R1",
    "        STMEM x.F103, R1",
    "        LDMEM x.F103, R2",
    "        STMEM x.0200, R2",
    "        LDIMM x.5678, R1",
    "        STMEM x.F2C3, R1",
    "        LDMEM x.F2C3, R2",
    "        STMEM x.0201, R2",
    "        LDIMM 7, R1",
    "        STMEM x.F0C4, R1",
    "        LDMEM x.F0C4, R2",
    "        STMEM x.0202, R2",
    "        HALT",
    "        END",
});

// DMA1.3 steals cycles for a block from its device while DMA1.1 copies a block in a burst; the
// program waits for both.
const std::string kTwoDmaUnits = Lines({
    "        ORG = x.100",
    "        LDIMM x.500, R1",
    "        STMEM x.F086, R1",
    "        LDIMM 3, R1",
    "        STMEM x.F084, R1",
    "        LDIMM x.25, R1",
    "        STMEM x.F080, R1",
    "        LDIMM x.300, R1",
    "        STMEM x.F005, R1",
    "        LDIMM x.400, R1",
    "        STMEM x.F006, R1",
    "        LDIMM 3, R1",
    "        STMEM x.F004, R1",
    "        LDIMM x.B4, R1",
    "        STMEM x.F000, R1",
    "        LDIMM 1, R3",
    "WAIT1:  LDMEM x.F001, R2",
    "        AND R2, R3, R2",
    "        BEQL WAIT1",
    "WAIT3:  LDMEM x.F081, R2",
    "        AND R2, R3, R2",
    "        BEQL WAIT3",
    "        HALT",
    "        ORG = x.300",
    "        DC x.1111",
    "        DC x.2222",
    "        DC x.3333",
    "        END",
});

struct Case {
    const char* name;
    std::string source;  // empty: the default program
    std::function<void(testing::DefaultRig&)> setup;
    int maxRuns = 3000;
    bool halts = true;  // the fault unit's request has no handler to end in
};

// A change done to both machines before run `at`, as a window may make it between two runs.
struct Poke {
    int at = -1;
    std::function<void(Machine&)> apply;
};

void FillDevices(testing::DefaultRig& rig) {
    for (int d = 1; d <= kIoDeviceCount; ++d)
        for (int e = 0; e < 4; ++e)
            *Dev_Register(rig.m->io, d, e) = static_cast<uint16_t>(0xB000 + 16 * d + e);
}

// Edges every 120 time units (CPU every 240): runs of eleven passes without an edge between them.
void LongPeriods(testing::DefaultRig& r) {
    r.working().ClockPeriod.values = {240, 120, 120, 120, 120};
    r.working().ClockStop.values = {1, 0, 0, 0, 0};
}

// A time stop at time 10 * n.
std::function<void(testing::DefaultRig&)> TimeStopAt(const char* n) {
    return [n](testing::DefaultRig& r) {
        r.sim.TimeStopChecked = 1;
        r.sim.TimeStopText = n;
    };
}

std::vector<Case> Cases() {
    return {
        {"default program", "", nullptr},
        {"default program, fault unit", "",
         [](testing::DefaultRig& r) {
             r.working().FaultUnitOn = 1;
             r.working().time_ON = 730;
         },
         3000, false},
        {"default program, time stop", "",
         [](testing::DefaultRig& r) {
             r.sim.TimeStopChecked = 1;
             r.sim.TimeStopText = "47";
         }},
        {"default program, odd periods", "",
         [](testing::DefaultRig& r) {
             r.working().ClockPeriod.values = {70, 40, 50, 90, 110};
             r.working().ClockStop.values = {1, 0, 0, 1, 0};
         }},
        {"loop", kLoop, nullptr},
        {"controller input", kReadFromDevice, FillDevices},
        {"DMA burst", DmaBlock("x.B4"), nullptr},
        {"DMA cycle stealing, device to memory", DmaBlock("x.25"), FillDevices},
        {"KP1.1 interrupt", KpInterrupt("x.F102", "x.F100"), FillDevices},
        {"KP1.3 interrupt", KpInterrupt("x.F182", "x.F180"), FillDevices, 1500},
        {"DMA1.1 interrupt", kDmaInterrupt, nullptr},
        {"KP1.1 interrupt after idling", AfterIdle(KpInterrupt("x.F102", "x.F100")), FillDevices},
        {"DMA burst after idling", AfterIdle(DmaBlock("x.B4")), nullptr},
        {"long periods", "", LongPeriods},
        {"long periods, time stop between edges", "",
         [](testing::DefaultRig& r) {
             LongPeriods(r);
             TimeStopAt("123")(r);
         }},
        {"long periods, time stop at an edge", "",
         [](testing::DefaultRig& r) {
             LongPeriods(r);
             TimeStopAt("132")(r);
         }},
        // The fault unit's line rises at 1250 and falls at 1970, each between two edges; the
        // time stop just after shows the bus there.
        {"long periods, fault unit switching on", "",
         [](testing::DefaultRig& r) {
             LongPeriods(r);
             r.working().FaultUnitOn = 1;
             r.working().time_ON = 1250;
             TimeStopAt("127")(r);
         },
         3000, false},
        {"long periods, fault unit switching off", "",
         [](testing::DefaultRig& r) {
             LongPeriods(r);
             r.working().FaultUnitOn = 1;
             r.working().time_ON = 1250;
             TimeStopAt("199")(r);
         },
         3000, false},
        {"periods whose edges do not line up", "",
         [](testing::DefaultRig& r) {
             r.working().ClockPeriod.values = {70, 30, 50, 40, 20};
             r.working().ClockStop.values = {1, 0, 0, 0, 0};
         }},
        // The memory's phase steps 0, 20, 40, 10, 30: it wraps twice between two edges.
        {"time step that does not divide the memory's period", "",
         [](testing::DefaultRig& r) {
             r.working().TimeStep = 20;
             r.working().ClockPeriod.values = {200, 50, 400, 400, 400};
             r.working().ClockStop.values = {1, 0, 0, 0, 0};
         }},
        {"time step above some periods", DmaBlock("x.25"),
         [](testing::DefaultRig& r) {
             FillDevices(r);
             r.working().TimeStep = 40;
             r.working().ClockPeriod.values = {80, 30, 50, 70, 60};
             r.working().ClockStop.values = {1, 0, 0, 0, 0};
         }},
        // The times fall between the multiples of the time step: KP1, the only stopping group,
        // never has an edge, and every run ends at the pass limit (six passes), some of them
        // between two edges.
        {"pass limit", "",
         [](testing::DefaultRig& r) {
             r.working().TimeStep = 20;
             r.working().ClockPeriod.values = {30, 50, 80, 40, 60};
             r.working().ClockStop.values = {0, 0, 1, 0, 0};
             r.sim.sys_time = 10;
         },
         200, false},
        // No group has an edge at all: each run is one long stretch without edges, cut by the
        // pass limit.
        {"pass limit, no edges", "",
         [](testing::DefaultRig& r) {
             r.working().TimeStep = 20;
             r.working().ClockPeriod.values = {0, 0, 80, 0, 0};
             r.working().ClockStop.values = {0, 0, 1, 0, 0};
             r.sim.sys_time = 10;
         },
         50, false},
        {"DMA cycle stealing, odd periods", DmaBlock("x.25"),
         [](testing::DefaultRig& r) {
             FillDevices(r);
             r.working().ClockPeriod.values = {70, 40, 50, 90, 110};
             r.working().ClockStop.values = {1, 0, 0, 0, 0};
         }},
    };
}

// Every unit of a full configuration idles while the program counts down, then the program
// addresses or wakes units past the first of their groups. Under the default configuration the
// program waits for an absent unit; it is compared as far as the runs go.
struct WakingCase {
    Case c;
    Poke poke;
};
std::vector<WakingCase> WakingCases() {
    return {
        {{"status of idle units read", AfterIdle(kReadIdleStatus, 3), nullptr, 2500, true}, {}},
        {{"words written to stopped units, read back", AfterIdle(kWriteReadStopped, 3), nullptr,
          2500, true},
         {}},
        {{"KP2.4 interrupt through idle KP2.1 to KP2.3",
          AfterIdle(KpInterrupt("x.F2C2", "x.F2C0"), 3), FillDevices, 2500, true},
         {}},
        {{"DMA1.3 interrupt through idle DMA1.1 and DMA1.2", AfterIdle(AtDma13(kDmaInterrupt), 3),
          nullptr, 2500, true},
         {}},
        {{"DMA1.3 cycle stealing after idling", AfterIdle(AtDma13(DmaBlock("x.25")), 3),
          FillDevices, 2500, true},
         {}},
        {{"DMA1.1 burst and DMA1.3 cycle stealing at once", kTwoDmaUnits, FillDevices, 2500, true},
         {}},
        {{"KP1.3 started between runs, as from a window", kLoop, FillDevices, 2500, true},
         {150, [](Machine& m) { m.io.kp[3].st.KpCR = 0x5; }}},
        {{"DMA1.4 word count set between runs, then read", AfterIdle(kReadIdleStatus, 3), nullptr,
          2500, true},
         {30, [](Machine& m) { m.io.dma[12].st.DmaWCR = 0x77; }}},
    };
}

struct Config {
    const char* name;
    int16_t kp1, kp2, dma;
};
constexpr Config kConfigs[] = {{"default", 1, 0, 1}, {"4/4/4", 4, 4, 4}};

template <class T>
bool SameBytes(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The first difference between the two machines and simulators, or "".
std::string Difference(const Simulator& fast, const Machine& mf, const Simulator& ref,
                       const Machine& mr) {
    if (fast.sys_time != ref.sys_time)
        return "sys_time " + std::to_string(fast.sys_time) + " vs " + std::to_string(ref.sys_time);
    if (fast.TickFlags != ref.TickFlags) return "TickFlags";
    if (fast.UnitTick != ref.UnitTick) return "UnitTick";
    if (fast.ClockStopList != ref.ClockStopList) return "clock stop list";
    if (fast.TimeText != ref.TimeText) return "time text";
    if (fast.display.StopRequest != ref.display.StopRequest) return "stop requests";
    for (std::size_t i = 0; i < fast.display.SignalTable.size(); ++i) {
        if (fast.display.SignalTable[i] != ref.display.SignalTable[i])
            return "snapshot entry " + std::to_string(i) + ": " + fast.display.SignalTable[i] +
                   " vs " + ref.display.SignalTable[i];
    }
    if (!SameBytes(fast.views, ref.views)) return "bit views";
    if (!SameBytes(mf.cpu, mr.cpu)) return "processor";
    if (!SameBytes(mf.cuo, mr.cuo)) return "hardwired unit";
    if (!SameBytes(mf.mcu, mr.mcu)) return "microprogram unit";
    if (!SameBytes(mf.mem, mr.mem)) return "memory module";
    if (!SameBytes(mf.bus, mr.bus)) return "bus";
    if (!SameBytes(mf.io.chain, mr.io.chain)) return "chain inputs";
    // The units field by field: their padding is nobody's state.
    for (int d = 1; d <= 8; ++d) {
        const PeripheralController &a = mf.io.kp[d], &b = mr.io.kp[d];
        if (!(a.st == b.st && a.sig == b.sig)) return "controller " + std::to_string(d);
    }
    for (int d = 9; d <= 12; ++d) {
        const DmaController &a = mf.io.dma[d], &b = mr.io.dma[d];
        if (!(a.st == b.st && a.sig == b.sig)) return "DMA unit " + std::to_string(d);
    }
    for (int d = 1; d <= 12; ++d) {
        const PeripheralDevice &a = mf.io.dev[d], &b = mr.io.dev[d];
        if (!(a.st == b.st && a.sig == b.sig && a.in == b.in)) return "device " + std::to_string(d);
    }
    return "";
}

// Runs the case under both loops from one start, comparing after every run; returns whether the
// plain loop's processor halted.
bool MatchRunByRun(int kind, const Config& cfg, const Case& c, const Poke& poke = {}) {
    testing::DefaultRig rig;
    rig.working().ControlUnitKind = kind;
    rig.working().UnitCount.values = {cfg.kp1, cfg.kp2, cfg.dma};
    if (!c.source.empty()) {
        Assembler a;
        a.CurrentLanguage = "E";
        a.ASM_Prevodjenje("compile_load", c.source, rig.m->memory);
        EXPECT_EQ(a.FatalCount, 0) << a.AsmMessageText;
        if (a.FatalCount != 0) return false;
    }
    if (c.setup) c.setup(rig);
    rig.sim.Sim_ClockLoop(*rig.m, ClockMode::Azuriranje);

    auto mr = std::make_unique<Machine>(*rig.m);
    Simulator ref = rig.sim;
    ref.referenceLoop = true;
    Simulator& fast = rig.sim;
    Machine& mf = *rig.m;
    std::string language = "S";
    fast.language = ref.language = &language;

    int runs = 0;
    for (; runs < c.maxRuns && mr->cpu.HaltFlag == 0; ++runs) {
        // The language names the controller groups in the clock-stop list.
        if (runs == 40) language = "E";
        // A configuration changed between runs, with no update pass after it.
        if (runs == 60 && cfg.kp1 == 1) rig.working().UnitCount.values = {2, 1, 2};
        if (runs == poke.at) {
            poke.apply(mf);
            poke.apply(*mr);
        }
        const LoopOutcome a = fast.Sim_Step(mf);
        const LoopOutcome b = ref.Sim_Step(*mr);
        EXPECT_EQ(a, b) << "run " << runs;
        if (a != b) return false;
        // In the spread sweeps the two are compared every fifth run; both still make every run.
        if (testing::Sampled(runs, 5)) {
            for (Simulator* s : {&fast, &ref}) {
                Machine& m = s == &fast ? mf : *mr;
                s->Sim_FillSignalTable(m);
                s->Sim_SplitSignalBits(m);
            }
            const std::string diff = Difference(fast, mf, ref, *mr);
            EXPECT_EQ(diff, "") << "after run " << runs;
            if (!diff.empty()) return false;
        }
        // A time stop holds the Prg+ request until a command clears it.
        fast.display.StopRequest[kStopPrg] = ref.display.StopRequest[kStopPrg] = 0;
    }
    EXPECT_GT(runs, 10);
    EXPECT_EQ(mf.cpu.HaltFlag, mr->cpu.HaltFlag);
    EXPECT_TRUE(mf.memory.MemoryRows == mr->memory.MemoryRows);
    // The update pass after the run shows the same as well.
    fast.Sim_ClockLoop(mf, ClockMode::Azuriranje);
    ref.Sim_ClockLoop(*mr, ClockMode::Azuriranje);
    EXPECT_EQ(Difference(fast, mf, ref, *mr), "");
    return mr->cpu.HaltFlag == 1;
}

// The spread sweeps take one combination in seven: seven is prime to the 24 cases and the two
// configurations, so every case, configuration and kind still runs.
TEST(LoopEquivalence, FastLoopMatchesThePlainLoopAfterEveryClk) {
    int combination = 0;
    for (int kind = 0; kind <= 3; ++kind)
        for (const Config& cfg : kConfigs)
            for (const Case& c : Cases()) {
                if (!testing::Sampled(combination++, 7)) continue;
                SCOPED_TRACE(std::string(c.name) + ", kind " + std::to_string(kind) + ", " +
                             cfg.name);
                MatchRunByRun(kind, cfg, c);
            }
}

// Units that idle, then wake or are addressed, where the loop leaves their steps out while they
// idle; the full configuration runs every program to its end. The spread sweeps take one
// combination in three, which meets every case, configuration and kind.
TEST(LoopEquivalence, IdleUnitsThatWakeMatchThePlainLoop) {
    int combination = 0;
    for (int kind : {0, 2})
        for (const Config& cfg : kConfigs)
            for (const WakingCase& w : WakingCases()) {
                if (!testing::Sampled(combination++, 3)) continue;
                SCOPED_TRACE(std::string(w.c.name) + ", kind " + std::to_string(kind) + ", " +
                             cfg.name);
                const bool halted = MatchRunByRun(kind, cfg, w.c, w.poke);
                if (cfg.kp2 == 4) {
                    EXPECT_TRUE(halted);
                }
            }
}

// Buses a unit at group address `address` may meet: none driven, a memory read and write, and each
// of its register addresses read and written (with the start bit set and clear), with function
// complete active and not.
std::vector<SystemBus> BusesAround(int32_t address, int registers) {
    std::vector<SystemBus> out;
    auto add = [&](uint16_t abus, bool rd, bool wr, uint16_t dbus, bool fc) {
        SystemBus b;
        b.lines.RDBUS = b.lines.WRBUS = b.lines.FCBUS = b.lines.hldr = 1;
        b.ABUS = abus;
        b.driven.ABUS = 1;
        b.DBUS = dbus;
        b.driven.DBUS = wr ? 1 : 0;
        b.lines.RDBUS = rd ? 0 : 1;
        b.driven.RDBUS = rd ? 1 : 0;
        b.lines.WRBUS = wr ? 0 : 1;
        b.driven.WRBUS = wr ? 1 : 0;
        b.lines.FCBUS = fc ? 0 : 1;
        b.driven.FCBUS = fc ? 1 : 0;
        out.push_back(b);
    };
    out.push_back(SystemBus{});
    add(0x0150, true, false, 0, false);
    add(0x0150, false, true, 0x0004, true);
    const auto base =
        static_cast<uint16_t>(0xF000U | (static_cast<uint32_t>(address) & 0x3FU) << 6);
    for (int r = 0; r < registers; ++r) {
        const auto a = static_cast<uint16_t>(base + r);
        add(a, true, false, 0, false);
        add(a, true, false, 0, true);
        add(a, false, true, 0x0004, false);
        add(a, false, true, 0x0000, true);
    }
    return out;
}

// What a unit's combinational step gives, but for its bus-facing fields.
struct KpStepResult {
    KpSignals sig;
    KpBusOutputs out;
    DeviceSignals devSig;
    DeviceInputs devIn;
    uint16_t dbus = 0;
    bool operator==(const KpStepResult&) const = default;
};
struct DmaStepResult {
    DmaSignals sig;
    DmaBusOutputs out;
    DeviceSignals devSig;
    DeviceInputs devIn;
    uint16_t dbus = 0, abus = 0;
    bool operator==(const DmaStepResult&) const = default;
};

KpStepResult KpStepWith(const IoUnits& start, SystemBus bus, int d) {
    IoUnits io = start;
    Kp_Combinational(io, bus, d);
    Dev_Combinational(io, d);
    const auto i = static_cast<std::size_t>(d);
    KpStepResult r{io.kp[i].sig, io.kp[i].st.out, io.dev[i].sig, io.dev[i].in, 0};
    KpSignals& s = r.sig;
    s.select = s.selCR = s.selSR = s.selIER = s.selDR = s.rdbus = s.wrbus = s.NewCR2 = 0;
    if (r.out.dbusDrive == 1) r.dbus = bus.DBUS;
    return r;
}

DmaStepResult DmaStepWith(const IoUnits& start, SystemBus bus, int d) {
    IoUnits io = start;
    Dma_Combinational(io, bus, d);
    Dev_Combinational(io, d);
    const auto i = static_cast<std::size_t>(d);
    DmaStepResult r{io.dma[i].sig, io.dma[i].st.out, io.dev[i].sig, io.dev[i].in, 0, 0};
    DmaSignals& s = r.sig;
    s.select = s.selCR = s.selSR = s.selIER = s.selWCR = s.selAR1 = s.selAR2 = 0;
    s.rdbus = s.wrbus = s.fc = s.NewCR2 = 0;
    if (r.out.dbusDrive == 1) r.dbus = bus.DBUS;
    if (r.out.abusDrive == 1) r.abus = bus.ABUS;
    return r;
}

// The fast loop leaves a unit's combinational step out, whatever the bus, while the unit keeps a
// state it holds free of the bus. Every state the units take in the programs, with every bus
// around it: where the state is said to be free, the step gives the same but for the bus-facing
// fields.
TEST(LoopEquivalence, StatesFreeOfTheBusGiveTheSameForAnyBus) {
    const std::string sources[] = {kReadIdleStatus,
                                   kWriteReadStopped,
                                   kReadFromDevice,
                                   DmaBlock("x.25"),
                                   DmaBlock("x.B4"),
                                   kDmaInterrupt,
                                   KpInterrupt("x.F2C2", "x.F2C0")};
    std::set<std::string> met;
    int checked = 0;
    for (const std::string& source : sources) {
        testing::DefaultRig rig;
        rig.working().UnitCount.values = {4, 4, 4};
        Assembler a;
        a.ASM_Prevodjenje("compile_load", source, rig.m->memory);
        FillDevices(rig);
        rig.sim.referenceLoop = true;
        rig.sim.Sim_ClockLoop(*rig.m, ClockMode::Azuriranje);
        for (int run = 0; run < 2500 && rig.m->cpu.HaltFlag == 0; ++run) {
            rig.sim.Sim_Step(*rig.m);
            const IoUnits& io = rig.m->io;
            for (int d = 1; d <= kIoDeviceCount; ++d) {
                const auto i = static_cast<std::size_t>(d);
                const bool kp = d <= 8;
                if (kp ? !KpStepFreeOfBus(io.kp[i].st) : !DmaStepFreeOfBus(io.dma[i].st)) continue;
                std::string key(reinterpret_cast<const char*>(&io.dev[i].st), sizeof(DeviceState));
                key +=
                    kp ? std::string(reinterpret_cast<const char*>(&io.kp[i].st), sizeof(KpState))
                       : std::string(reinterpret_cast<const char*>(&io.dma[i].st),
                                     sizeof(DmaState));
                key += static_cast<char>(d);
                if (!met.insert(key).second) continue;
                ++checked;
                const std::vector<SystemBus> buses = BusesAround(io.UnitAddress[i], kp ? 4 : 8);
                for (const SystemBus& b : buses) {
                    if (kp) {
                        ASSERT_TRUE(KpStepWith(io, b, d) == KpStepWith(io, buses[0], d))
                            << "controller " << d << ", run " << run;
                    } else {
                        ASSERT_TRUE(DmaStepWith(io, b, d) == DmaStepWith(io, buses[0], d))
                            << "DMA unit " << d << ", run " << run;
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 50);
}

// Several runs in one call, as Prg+ makes them, against the plain loop called run by run: the same
// runs, left at the same run (halt, time stop), with the same results. The spread sweeps take
// one combination in seven, others than the run-by-run comparison takes.
TEST(LoopEquivalence, RunsInOneCallMatchTheRunsOneByOne) {
    int combination = 0;
    for (int kind = 0; kind <= 3; ++kind)
        for (const Config& cfg : kConfigs)
            for (const Case& c : Cases()) {
                if (!testing::Sampled(combination++, 7, 1)) continue;
                SCOPED_TRACE(std::string(c.name) + ", kind " + std::to_string(kind) + ", " +
                             cfg.name);
                testing::DefaultRig rig;
                rig.working().ControlUnitKind = kind;
                rig.working().UnitCount.values = {cfg.kp1, cfg.kp2, cfg.dma};
                if (!c.source.empty()) {
                    Assembler a;
                    a.ASM_Prevodjenje("compile_load", c.source, rig.m->memory);
                    ASSERT_EQ(a.FatalCount, 0) << a.AsmMessageText;
                }
                if (c.setup) c.setup(rig);
                rig.sim.Sim_ClockLoop(*rig.m, ClockMode::Azuriranje);

                auto mr = std::make_unique<Machine>(*rig.m);
                Simulator ref = rig.sim;
                ref.referenceLoop = true;
                Simulator& fast = rig.sim;
                Machine& mf = *rig.m;

                int total = 0;
                for (int call = 0; total < c.maxRuns && mr->cpu.HaltFlag == 0; ++call) {
                    const int most = 1 + call % 16;
                    int runs = 0;
                    const LoopOutcome a = fast.Sim_ClockLoopRuns(mf, most, runs);
                    LoopOutcome b = LoopOutcome::ClockStop;
                    int refRuns = 0;
                    do {
                        b = ref.Sim_Step(*mr);
                        ++refRuns;
                    } while (refRuns < most && b == LoopOutcome::ClockStop &&
                             mr->cpu.HaltFlag == 0 && ref.display.StopRequest[kStopPrg] == 0);
                    ASSERT_EQ(a, b) << "call " << call;
                    ASSERT_EQ(runs, refRuns) << "call " << call;
                    total += runs;
                    for (Simulator* s : {&fast, &ref}) {
                        Machine& m = s == &fast ? mf : *mr;
                        s->Sim_FillSignalTable(m);
                        s->Sim_SplitSignalBits(m);
                    }
                    ASSERT_EQ(Difference(fast, mf, ref, *mr), "") << "after call " << call;
                    fast.display.StopRequest[kStopPrg] = ref.display.StopRequest[kStopPrg] = 0;
                }
                EXPECT_GT(total, 10);
                EXPECT_TRUE(mf.memory.MemoryRows == mr->memory.MemoryRows);
            }
}

// Two simulations of one program, four KP1 and two DMA units: sims[0] runs the fast loop,
// sims[1] the plain one.
struct SimulationPair {
    NullHost hosts[2];
    std::unique_ptr<Simulation> sims[2];
    SimulationPair(int kind, const std::string& source, bool longPeriods = false) {
        for (int i = 0; i < 2; ++i) {
            sims[i] = std::make_unique<Simulation>(hosts[i]);
            Simulation& s = *sims[i];
            s.Cfg_SetDefaults();
            s.params.StartValues.ControlUnitKind = kind;
            s.params.StartValues.UnitCount[IoGroup::KP1] = 4;
            s.params.StartValues.UnitCount[IoGroup::DMA] = 2;
            if (longPeriods) s.params.StartValues.ClockPeriod.values = {240, 120, 120, 120, 120};
            Assembler a;
            a.ASM_Prevodjenje("compile_load", source, s.machine->memory, 0);
            Cfg_ClearSimulation(s.params, s);
            s.Sim_ClockLoop(ClockMode::Azuriranje);
            s.sim.referenceLoop = i == 1;
        }
    }
};

// Prg+ as the STEP panel runs it, in slices of a few runs and in one: the same halt, time, clock
// number and snapshot at every point where the run lets the windows in. The spread sweeps take
// one combination in eleven, prime to each loop's size.
TEST(LoopEquivalence, PrgPlusGivesTheSameResultsAtEverySliceEnd) {
    const std::string sources[] = {kLoop, kReadFromDevice, DmaBlock("x.25"), kDmaInterrupt};
    int combination = 0;
    for (int kind = 0; kind <= 3; ++kind)
        for (const std::string& source : sources)
            for (int maxYields : {1, 7, 1 << 30})
                for (int variant = 0; variant < 4; ++variant) {
                    if (!testing::Sampled(combination++, 11)) continue;
                    const bool timeStop = (variant & 1) != 0;
                    const bool longPeriods = (variant & 2) != 0;  // the stop between two edges
                    SCOPED_TRACE("kind " + std::to_string(kind) + ", slices of " +
                                 std::to_string(maxYields) + (timeStop ? ", time stop" : "") +
                                 (longPeriods ? ", long periods" : ""));
                    SimulationPair pair(kind, source, longPeriods);
                    auto& sims = pair.sims;
                    for (int i = 0; i < 2; ++i) {
                        Simulation& s = *sims[i];
                        s.slice.maxYields = maxYields;
                        s.slice.maxTime = std::chrono::hours(1);
                        s.sim.TimeStopChecked = timeStop ? 1 : 0;
                        s.sim.TimeStopText = "1234";
                    }
                    CommandResult r[2];
                    for (int i = 0; i < 2; ++i) r[i] = sims[i]->Step_PrgPlusCmd();
                    for (int slice = 0;; ++slice) {
                        ASSERT_EQ(r[0], r[1]) << "slice " << slice;
                        const Simulator &f = sims[0]->sim, &p = sims[1]->sim;
                        ASSERT_EQ(f.sys_time, p.sys_time) << "slice " << slice;
                        ASSERT_EQ(f.TimeText, p.TimeText) << "slice " << slice;
                        ASSERT_EQ(f.ClockStopList, p.ClockStopList) << "slice " << slice;
                        ASSERT_EQ(sims[0]->Step_ClockNumber(), sims[1]->Step_ClockNumber());
                        ASSERT_EQ(sims[0]->machine->cpu.HaltFlag, sims[1]->machine->cpu.HaltFlag);
                        if (r[0] != CommandResult::Running || slice > 200000) break;
                        for (int i = 0; i < 2; ++i) r[i] = sims[i]->Resume();
                    }
                    EXPECT_EQ(sims[0]->sim.display.SignalTable, sims[1]->sim.display.SignalTable);
                    EXPECT_TRUE(sims[0]->machine->memory.MemoryRows ==
                                sims[1]->machine->memory.MemoryRows);
                    if (!timeStop) {
                        EXPECT_EQ(sims[0]->machine->cpu.HaltFlag, 1);
                    }
                }
}

// The programs that halt do so within the runs given, so the comparison covers a whole program.
TEST(LoopEquivalence, TheProgramsReachTheirEnds) {
    for (const Config& cfg : kConfigs)
        for (const Case& c : Cases()) {
            if (!c.halts || (std::string(c.name) == "KP1.3 interrupt" && cfg.kp1 < 3)) continue;
            SCOPED_TRACE(std::string(c.name) + ", " + cfg.name);
            testing::DefaultRig rig;
            rig.working().UnitCount.values = {cfg.kp1, cfg.kp2, cfg.dma};
            if (!c.source.empty()) {
                Assembler a;
                a.ASM_Prevodjenje("compile_load", c.source, rig.m->memory);
            }
            if (c.setup) c.setup(rig);
            rig.sim.Sim_ClockLoop(*rig.m, ClockMode::Azuriranje);
            EXPECT_LT(rig.RunToHalt(c.maxRuns), c.maxRuns);
            if (std::string(c.name).starts_with("DMA cycle")) {
                EXPECT_EQ(rig.m->memory.MemoryRows.Word(0x0500), 0) << "word count";
                EXPECT_EQ(rig.m->memory.MemoryRows.Word(0x0501), 1) << "status: complete";
            }
        }
}

// Clk+ and Ins+ as the STEP panel runs them: the clock number after each command.
TEST(LoopEquivalence, ClkAndInsGiveTheSameClockNumbers) {
    const std::string sources[] = {kLoop, kReadFromDevice, DmaBlock("x.25")};
    for (int kind = 0; kind <= 3; ++kind)
        for (const std::string& source : sources)
            for (bool ins : {false, true}) {
                SCOPED_TRACE("kind " + std::to_string(kind) + (ins ? ", Ins+" : ", Clk+"));
                SimulationPair pair(kind, source);
                auto& sims = pair.sims;
                for (int step = 0; step < 400 && sims[1]->machine->cpu.HaltFlag == 0; ++step) {
                    int64_t numbers[2];
                    for (int i = 0; i < 2; ++i) {
                        Simulation& s = *sims[i];
                        CommandResult r = ins ? s.Step_InsPlusCmd() : s.Step_ClkPlusCmd();
                        while (r == CommandResult::Running) r = s.Resume();
                        numbers[i] = s.Step_ClockNumber();
                    }
                    ASSERT_EQ(numbers[0], numbers[1]) << "command " << step;
                    ASSERT_EQ(sims[0]->sim.display.SignalTable, sims[1]->sim.display.SignalTable)
                        << "command " << step;
                }
            }
}

}  // namespace
}  // namespace drimo
