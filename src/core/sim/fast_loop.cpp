// The "Simulacija" run that does only the work that can change something. It makes the same
// passes as the plain loop, with the same unit steps; it leaves out passes without any edge when
// they would change nothing, a stretch of them at once, and a unit's bus-facing step when the
// unit's inputs are as that step last saw them.
#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "core/model/machine.h"
#include "core/sim/bus_drivers.h"
#include "core/sim/io_unit_steps.h"
#include "core/sim/propagation.h"
#include "core/sim/simulator.h"

namespace drimo {

namespace {

// Everything a unit's bus-facing step reads from the bus, in one word: the address while it can
// select an I/O unit (bits 0-12), the read and write strobes (13, 14), function complete (15), the
// start bit of a control-register write (16), DBUS (17-32) and whether it is driven (33-40). The
// combinational step reads the low 17 bits; the data-register input reads DBUS and its drive.
constexpr uint64_t kViewFc = uint64_t{1} << 15;
constexpr int kViewDbusShift = 17;
constexpr uint64_t kViewCombMask = (uint64_t{1} << kViewDbusShift) - 1;

inline uint64_t SlaveView(const SystemBus& b) {
    uint64_t v = 0;
    if (b.driven.ABUS == 1 && (b.ABUS >> 12) == 0xF) v = 0x1000U | (b.ABUS & 0xFFFU);
    const bool rd = LineActiveLow(b.lines.RDBUS, b.driven.RDBUS) && b.driven.ABUS == 1;
    const bool wr = LineActiveLow(b.lines.WRBUS, b.driven.WRBUS) && b.driven.DBUS == 1;
    const bool fc = LineActiveLow(b.lines.FCBUS, b.driven.FCBUS);
    v |= uint64_t{rd} << 13 | uint64_t{wr} << 14 | uint64_t{fc} << 15;
    v |= uint64_t{Io_NewCR2(b.DBUS, b.driven.DBUS)} << 16;
    v |= uint64_t{b.DBUS} << kViewDbusShift | uint64_t{b.driven.DBUS} << (kViewDbusShift + 16);
    return v;
}

static_assert(sizeof(BusDriven) == 10 && std::has_unique_object_representations_v<BusDriven>,
              "the drive flags are added word by word");

void AddDrives(BusDriven& d, const BusDriven& more) {
    uint64_t a = 0, b = 0;
    uint16_t a2 = 0, b2 = 0;
    std::memcpy(&a, &d, 8);
    std::memcpy(&b, &more, 8);
    std::memcpy(&a2, reinterpret_cast<const char*>(&d) + 8, 2);
    std::memcpy(&b2, reinterpret_cast<const char*>(&more) + 8, 2);
    a |= b;
    a2 = static_cast<uint16_t>(a2 | b2);
    std::memcpy(static_cast<void*>(&d), &a, 8);
    std::memcpy(reinterpret_cast<char*>(&d) + 8, &a2, 2);
}

}  // namespace

const LoopPlan& Simulator::Plan() {
    LoopPlan& p = cache_.plan;
    const ConfigItems& config = *working_;
    if (p.valid && p.config == config) return p;
    p.config = config;
    p.valid = true;
    for (int g = 0; g < 3; ++g) p.counts[static_cast<std::size_t>(g)] = IoCount(g);
    p.tickingGroups = 0;
    p.stopGroups = 0;
    for (int g = 0; g < kClockGroupTotal; ++g) {
        const bool present = g < kClockKp1 || IoCount(g - kClockKp1) > 0;
        if (present && Period(g) > 0) p.tickingGroups |= static_cast<uint8_t>(1U << g);
        if (working_->ClockStop.values[static_cast<std::size_t>(g)] == 1)
            p.stopGroups |= static_cast<uint8_t>(1U << g);
    }
    for (int g = 0; g < kClockGroupTotal; ++g) {
        if ((p.tickingGroups >> g & 1U) != 0 && working_->TimeStep > 0)
            p.advance[static_cast<std::size_t>(g)] = working_->TimeStep % Period(g);
    }
    cache_.phaseValid = false;
    cache_.listsMade = 0;
    cache_.settledMachine = nullptr;  // the units' bus-facing steps have not met the new plan
    for (KpCombMemo& c : cache_.kpComb) c.Clear();
    for (DmaCombMemo& c : cache_.dmaComb) c.Clear();
    p.usableClockStop = HasUsableClockStop();
    p.passLimit = PassLimit();
    return p;
}

uint8_t Simulator::FaultLine(int64_t t) const {
    const int64_t on = working_->time_ON;
    const int64_t span = 3 * static_cast<int64_t>(Period(kClockCpu));
    return (working_->FaultUnitOn == 1 && on != 0 && on <= t && t < on + span) ? 1 : 0;
}

// A pass without an edge evaluates no unit: it sets inm, FCBUS from the memory, the chain inputs
// and the request lines, and propagates. When none of these would change, its propagation
// meets the bus the last pass's final propagation left, and every bus-facing step gives again
// what it gave then: the pass changes nothing.
bool Simulator::EdgeFreePassChangesNothing(const Machine& m, uint8_t inm) const {
    const BusLines& l = m.bus.lines;
    if (l.inm != inm) return false;
    if (m.mem.sig.MemFcbusEnable == 1 && l.FCBUS != (m.mem.sig.MemFcbusOut != 0 ? 1 : 0))
        return false;
    const DaisyChainIn& c = m.io.chain;
    if (c.kp1 != l.inta1 || c.kp2 != l.inta2 || c.dma != l.inta3 || c.dmaGrant != l.hlda)
        return false;
    // A request line is low when any unit of a present group asks, the group's absent units too.
    const std::array<int, 3>& counts = cache_.plan.counts;
    const auto& kp = m.io.kp;
    const auto& dma = m.io.dma;
    const bool kp1 = counts[0] > 0 && (kp[1].st.intr == 1 || kp[2].st.intr == 1 ||
                                       kp[3].st.intr == 1 || kp[4].st.intr == 1);
    if (l.intr1 != (kp1 ? 0 : 1)) return false;
    const bool kp2 = counts[1] > 0 && (kp[5].st.intr == 1 || kp[6].st.intr == 1 ||
                                       kp[7].st.intr == 1 || kp[8].st.intr == 1);
    if (l.intr2 != (kp2 ? 0 : 1)) return false;
    const bool dmaIntr = counts[2] > 0 && (dma[9].st.intr == 1 || dma[10].st.intr == 1 ||
                                           dma[11].st.intr == 1 || dma[12].st.intr == 1);
    const bool dmaHold = counts[2] > 0 && (dma[9].st.hldr == 1 || dma[10].st.hldr == 1 ||
                                           dma[11].st.hldr == 1 || dma[12].st.hldr == 1);
    return l.intr3 == (dmaIntr ? 0 : 1) && l.hldr == (dmaHold ? 0 : 1);
}

// The pass at sys_time has no edge and changes nothing, nor does any later pass while it has no
// edge and meets the fault unit's line as this one does. Leaves out with this pass the later ones
// before `edge` (no group has an edge before it), at most `most` in all and none after the one
// at stopAt; moves the time on to the last one left out and returns how many it left out after
// this one.
int64_t Simulator::SkipEdgeFreeStretch(int64_t edge, int64_t stopAt, int64_t most) {
    const int64_t step = working_->TimeStep;
    int64_t end = edge;  // the stretch is the passes before this time
    const int64_t on = working_->time_ON;
    if (working_->FaultUnitOn == 1 && on != 0) {
        const int64_t off = on + 3 * static_cast<int64_t>(Period(kClockCpu));
        if (sys_time < on) {
            end = std::min(end, on);
        } else if (sys_time < off) {
            end = std::min(end, off);
        }
    }
    if (stopAt >= sys_time) end = std::min(end, stopAt + 1);
    const int64_t span = end - sys_time;
    int64_t passes = 1;  // within the span; most stretches are two or three passes long
    if (span > 2 * step) {
        passes = span / step + (span % step != 0 ? 1 : 0);
    } else if (span > step) {
        passes = 2;
    }
    const int64_t more = std::min(passes, most) - 1;
    sys_time += more * step;
    return more;
}

namespace {

// Appends the bytes of v at p.
template <class T>
unsigned char* Put(unsigned char* p, const T& v) {
    std::memcpy(p, &v, sizeof(T));
    return p + sizeof(T);
}
template <class T>
const unsigned char* Take(const unsigned char* p, T& v) {
    std::memcpy(&v, p, sizeof(T));
    return p + sizeof(T);
}
// The bytes of every value in turn, from p on.
template <class... T>
void PutAll(unsigned char* p, const T&... v) {
    ((p = Put(p, v)), ...);
}
template <class... T>
void TakeAll(const unsigned char* p, T&... v) {
    ((p = Take(p, v)), ...);
}

}  // namespace

void Simulator::KpCombinational(Machine& m, int d) {
    const auto i = static_cast<std::size_t>(d);
    PeripheralController& u = m.io.kp[i];
    PeripheralDevice& dev = m.io.dev[i];
    KpCombMemo& memo = cache_.kpComb[i];

    const uint64_t view = SlaveView(m.bus) & kViewCombMask & ~kViewFc;
    CombRest& rest = cache_.rest[i];
    if (AtRest(d, view)) {
        if (u.st.out.dbusDrive == 1) m.bus.DBUS = rest.dbus;
        return;
    }
    std::array<unsigned char, sizeof(KpCombMemo::state)> state;
    PutAll(state.data(), u.st, dev.st);

    const KpCombMemo::Entry* e = memo.Keep(state) ? memo.Find(view) : nullptr;
    const KpBusOutputs out = u.st.out;
    if (e != nullptr) {
        const uint16_t drInput = u.sig.KpDrInput;
        uint16_t dbus = 0;
        TakeAll(e->out.data(), u.sig, dev.in, u.st.out, dev.sig, dbus);
        u.sig.KpDrInput = drInput;
        if (u.st.out.dbusDrive == 1) m.bus.DBUS = dbus;
    } else {
        drimo::Kp_Combinational(m.io, m.bus, d);
        drimo::Dev_Combinational(m.io, d);
        PutAll(memo.Store(view).out.data(), u.sig, dev.in, u.st.out, dev.sig, m.bus.DBUS);
    }
    const bool same = u.st.out == out;
    if (!same) cache_.unitDrivesValid = false;
    CombinationalDone(d, view);
    cache_.edgeQuiet[i] = false;
    rest = {same, view, m.bus.DBUS, 0};
}

void Simulator::DmaCombinational(Machine& m, int d) {
    const auto i = static_cast<std::size_t>(d);
    DmaController& u = m.io.dma[i];
    PeripheralDevice& dev = m.io.dev[i];
    DmaCombMemo& memo = cache_.dmaComb[i];

    const uint64_t view = SlaveView(m.bus) & kViewCombMask;
    CombRest& rest = cache_.rest[i];
    if (AtRest(d, view)) {
        if (u.st.out.dbusDrive == 1) m.bus.DBUS = rest.dbus;
        if (u.st.out.abusDrive == 1) m.bus.ABUS = rest.abus;
        return;
    }
    std::array<unsigned char, sizeof(DmaCombMemo::state)> state;
    PutAll(state.data(), u.st, dev.st);

    const DmaCombMemo::Entry* e = memo.Keep(state) ? memo.Find(view) : nullptr;
    const DmaBusOutputs out = u.st.out;
    if (e != nullptr) {
        const uint16_t drInput = u.sig.DmaDrInput;
        uint16_t dbus = 0, abus = 0;
        TakeAll(e->out.data(), u.sig, dev.in, u.st.out, dev.sig, dbus, abus);
        u.sig.DmaDrInput = drInput;
        if (u.st.out.dbusDrive == 1) m.bus.DBUS = dbus;
        if (u.st.out.abusDrive == 1) m.bus.ABUS = abus;
    } else {
        drimo::Dma_Combinational(m.io, m.bus, d);
        drimo::Dev_Combinational(m.io, d);
        PutAll(memo.Store(view).out.data(), u.sig, dev.in, u.st.out, dev.sig, m.bus.DBUS,
               m.bus.ABUS);
    }
    const bool same = u.st.out == out;
    if (!same) cache_.unitDrivesValid = false;
    CombinationalDone(d, view);
    cache_.edgeQuiet[i] = false;
    rest = {same, view, m.bus.DBUS, m.bus.ABUS};
}

// Whether the unit's combinational step would give again only what it gave last: it met its
// own outputs then, nothing else has changed the unit since, the bus reads as it did then and
// the unit's signals were last taken from that same bus. The data-register input is kept up
// apart, by the propagation.
bool Simulator::AtRest(int d, uint64_t view) const {
    const auto i = static_cast<std::size_t>(d);
    const CombRest& r = cache_.rest[i];
    const UnitBusMemo& b = cache_.units[i];
    return r.valid && r.view == view && b.valid && b.view == view;
}

namespace {

template <class T, std::size_t N>
bool SameAs(const std::array<unsigned char, N>& bytes, const T& v) {
    static_assert(sizeof(T) == N);
    return std::memcmp(bytes.data(), &v, N) == 0;
}
template <class T, std::size_t N>
void Keep(std::array<unsigned char, N>& bytes, const T& v) {
    static_assert(sizeof(T) == N);
    std::memcpy(bytes.data(), &v, N);
}

// The edge's inputs as the memo holds them; true when they are the ones it holds.
template <class Memo, class Unit>
bool EdgeMet(const Memo& e, const Unit& u, const PeripheralDevice& dev, uint32_t bus,
             uint16_t chain) {
    return e.valid && e.bus == bus && e.chain == chain && SameAs(e.unit, u) && SameAs(e.dev, dev);
}

// Runs the edge; remembers its inputs when it changed nothing (the edges write only the two
// states, so the unit and the device after it are as it read them). Returns whether it changed
// something.
template <class Memo, class Unit, class Edge>
bool RunEdge(Memo& e, Unit& u, PeripheralDevice& dev, uint32_t bus, uint16_t chain, Edge edge) {
    decltype(e.unit) unit;
    decltype(e.dev) device;
    Keep(unit, u);
    Keep(device, dev);
    edge();
    if (!(SameAs(unit, u) && SameAs(device, dev))) {
        e.valid = false;
        return true;
    }
    e.valid = true;
    e.bus = bus;
    e.chain = chain;
    e.unit = unit;
    e.dev = device;
    return false;
}

// DBUS with its drive, for an edge that loads a register from it.
uint32_t EdgeDbus(bool loads, const SystemBus& b) {
    return loads ? (uint32_t{b.DBUS} | uint32_t{b.driven.DBUS} << 16 | 1U << 24) : 0;
}

}  // namespace

void Simulator::KpEdge(Machine& m, int d) {
    const auto i = static_cast<std::size_t>(d);
    PeripheralController& u = m.io.kp[i];
    PeripheralDevice& dev = m.io.dev[i];
    const uint8_t chainIn = d == 1   ? m.io.chain.kp1
                            : d == 5 ? m.io.chain.kp2
                                     : m.io.kp[i - 1].sig.intaout;
    const uint32_t bus = EdgeDbus(u.sig.CRin == 1 || u.sig.IERin == 1, m.bus);
    KpEdgeMemo& e = cache_.kpEdge[i];
    if (cache_.edgeQuiet[i] && e.valid && e.bus == bus && e.chain == chainIn) return;
    cache_.edgeQuiet[i] = true;
    if (EdgeMet(e, u, dev, bus, chainIn)) return;
    const bool changed = RunEdge(e, u, dev, bus, chainIn, [&] {
        drimo::Kp_ClockEdge(m.io, m.bus, d);
        drimo::Dev_ClockEdge(m.io, d);
    });
    if (changed) cache_.Forget(d);
}

void Simulator::DmaEdge(Machine& m, int d) {
    const auto i = static_cast<std::size_t>(d);
    DmaController& u = m.io.dma[i];
    PeripheralDevice& dev = m.io.dev[i];
    const SystemBus& b = m.bus;
    const DmaSignals& s = u.sig;
    const uint8_t intaIn = d == 9 ? m.io.chain.dma : m.io.dma[i - 1].sig.intaout;
    const uint8_t grantIn = d == 9 ? m.io.chain.dmaGrant : m.io.dma[i - 1].sig.hldaout;
    const bool loads = s.CRin == 1 || s.IERin == 1 || s.WCRin == 1 || s.AR1in == 1 || s.AR2in == 1;
    // Besides DBUS, the bus request and grant lines and function complete.
    const uint32_t bus = EdgeDbus(loads, b) | uint32_t{b.lines.hldr} << 25 |
                         uint32_t{b.driven.hldr} << 26 | uint32_t{b.lines.hlda} << 27 |
                         uint32_t{b.lines.FCBUS} << 28 | uint32_t{b.driven.FCBUS} << 29;
    const auto chain = static_cast<uint16_t>(intaIn | grantIn << 8);
    DmaEdgeMemo& e = cache_.dmaEdge[i];
    if (cache_.edgeQuiet[i] && e.valid && e.bus == bus && e.chain == chain) return;
    cache_.edgeQuiet[i] = true;
    if (EdgeMet(e, u, dev, bus, chain)) return;
    const bool changed = RunEdge(e, u, dev, bus, chain, [&] {
        drimo::Dma_ClockEdge(m.io, m.bus, d);
        drimo::Dev_ClockEdge(m.io, d);
    });
    if (changed) cache_.Forget(d);
}

// A combinational step reads the bus as the bus-facing step does and sets what that step sets,
// so the step has run with the view the combinational step met. The data-register input may now
// come from elsewhere.
void Simulator::CombinationalDone(int d, uint64_t view) {
    UnitBusMemo& u = cache_.units[static_cast<std::size_t>(d)];
    u.valid = true;
    u.view = view;
    u.drValid = false;
    cache_.groupValid[static_cast<std::size_t>((d - 1) / 4)] = false;
    cache_.drValid = false;
}

// A unit's bus-facing step, run only when the bus as the step reads it changed since it last ran.
// DBUS itself reaches only the data-register input, which SelectDr keeps up.
void Simulator::UpdateUnit(Machine& m, int d, uint64_t view, UnitBusStep update) {
    UnitBusMemo& u = cache_.units[static_cast<std::size_t>(d)];
    const uint64_t own = view & kViewCombMask;
    if (u.valid && u.view == own) return;
    update(m.io, m.bus, d);
    cache_.edgeQuiet[static_cast<std::size_t>(d)] = false;
    u.valid = true;
    u.view = own;
    u.drValid = true;
    u.drView = view >> kViewDbusShift;
}

// The bus-facing steps of a group's present units, all skipped while each last ran with view.
void Simulator::UpdateGroup(Machine& m, int group, uint64_t view, UnitBusStep update) {
    const auto g = static_cast<std::size_t>(group);
    if (cache_.plan.counts[g] == 0) return;
    if (cache_.groupValid[g] && cache_.groupView[g] == (view & kViewCombMask)) return;
    const int first = 4 * group + 1;
    for (int d = first; d < first + cache_.plan.counts[g]; ++d) UpdateUnit(m, d, view, update);
    cache_.groupValid[g] = true;
    cache_.groupView[g] = view & kViewCombMask;
}

// The data-register input alone: it reads DBUS and whether it is driven.
void Simulator::SelectDr(Machine& m, int d, uint64_t drView, UnitBusStep select) {
    UnitBusMemo& u = cache_.units[static_cast<std::size_t>(d)];
    if (u.drValid && u.drView == drView) return;
    select(m.io, m.bus, d);
    cache_.edgeQuiet[static_cast<std::size_t>(d)] = false;
    u.drValid = true;
    u.drView = drView;
}

// Sim_Propagate with the drives of the units the run never evaluates taken as they were at its
// start, and each unit's bus-facing step run only when its inputs changed.
void Simulator::FastPropagate(Machine& m, int k) {
    const std::array<int, 3>& counts = cache_.plan.counts;
    if (!cache_.processorDrivesValid) {
        cache_.processorDrives = ProcessorAndMemoryDrives(m);
        cache_.processorDrivesValid = true;
    }
    if (!cache_.unitDrivesValid) {
        BusDriven units = cache_.absentDrives;
        for (int d = 1; d <= counts[0]; ++d)
            AddKpDrives(units, m.io.kp[static_cast<std::size_t>(d)].st.out, d);
        for (int d = 5; d <= counts[1] + 4; ++d)
            AddKpDrives(units, m.io.kp[static_cast<std::size_t>(d)].st.out, d);
        for (int d = 9; d <= counts[2] + 8; ++d)
            AddDmaDrives(units, m.io.dma[static_cast<std::size_t>(d)].st.out);
        cache_.unitDrives = units;
        cache_.unitDrivesValid = true;
    }
    BusDriven driven = cache_.processorDrives;
    AddDrives(driven, cache_.unitDrives);
    m.bus.driven = driven;

    if (k != kBlockCpu) Cpu_UpdateFromBus(m.cpu, m.bus);
    if (k != kBlockMemory) Mem_UpdateFromBus(m.mem, m.bus);
    IoUnits& io = m.io;
    const uint64_t view = SlaveView(m.bus);
    const uint64_t kpView = view & ~kViewFc;  // a controller does not read function complete
    const uint64_t drView = view >> kViewDbusShift;
    if (k != kBlockKp1) {
        io.chain.kp1 = m.bus.lines.inta1;
        UpdateGroup(m, kGroupKp1, kpView, Kp_UpdateFromBus);
    }
    if (k != kBlockKp2) {
        io.chain.kp2 = m.bus.lines.inta2;
        UpdateGroup(m, kGroupKp2, kpView, Kp_UpdateFromBus);
    }
    const bool drSame = cache_.drValid && cache_.drView == drView;
    if (!drSame) {
        for (int d = 1; d <= counts[0]; ++d) SelectDr(m, d, drView, Kp_SelectDrInput);
        for (int d = 5; d <= counts[1] + 4; ++d) SelectDr(m, d, drView, Kp_SelectDrInput);
    }
    if (k != kBlockDma) {
        io.chain.dma = m.bus.lines.inta3;
        io.chain.dmaGrant = m.bus.lines.hlda;
        UpdateGroup(m, kGroupDma, view, Dma_UpdateFromBus);
    }
    if (!drSame) {
        for (int d = 9; d <= counts[2] + 8; ++d) SelectDr(m, d, drView, Dma_SelectDrInput);
        cache_.drValid = true;
        cache_.drView = drView;
    }
}

LoopOutcome Simulator::FastRun(Machine& m, int maxRuns, int& runs) {
    const int64_t step = working_->TimeStep;
    if (step <= 0) return LoopOutcome::RefusedTimeStep;
    const LoopPlan& plan = Plan();
    if (!plan.usableClockStop) return LoopOutcome::RefusedNoClockStop;
    Sim_TakeIoConfiguration(m, *working_);

    cache_.ForgetAll();
    BusDriven absent;
    for (int g = 0; g < 3; ++g) {
        for (int i = plan.counts[static_cast<std::size_t>(g)] + 1; i <= 4; ++i) {
            const int d = 4 * g + i;
            if (g < 2) {
                AddKpDrives(absent, m.io.kp[static_cast<std::size_t>(d)].st.out, d);
            } else {
                AddDmaDrives(absent, m.io.dma[static_cast<std::size_t>(d)].st.out);
            }
        }
    }
    cache_.absentDrives = absent;

    // The time box cannot change during a run: read it once, as Sim_TimeStopCheck reads it.
    bool stopArmed = TimeStopChecked == 1;
    int64_t stopAt = 0;
    for (char c : TimeStopText) {
        if (c < '0' || c > '9') break;
        if (stopAt > (INT64_MAX - 9) / 100) {
            stopArmed = false;
            break;
        }
        stopAt = stopAt * 10 + (c - '0');
    }
    stopAt *= 10;

    // A pass may be left out only after a pass of this loop has settled the bus: the last call
    // on this machine at this time, or a pass of this run.
    bool settled = cache_.settledMachine == &m && cache_.settledTime == sys_time;
    bool observed = PassesObserved();

    // Where the time stands in each group's period. A run that starts where the last one ended
    // under the same plan takes them over.
    std::array<int64_t, kClockGroupTotal>& phase = cache_.phase;
    if (!cache_.phaseValid || cache_.phaseTime != sys_time) {
        for (int g = 0; g < kClockGroupTotal; ++g) {
            if ((plan.tickingGroups >> g & 1U) == 0) continue;
            const int64_t p = Period(g);
            phase[static_cast<std::size_t>(g)] = (sys_time % p + p) % p;
        }
    }
    // Per group the first multiple of its period at or after the pass that follows the last pass
    // that looked at the groups (at or after sys_time before the first), and the first of these:
    // a group has its edges only there, so the passes before `nextEdge` have none and need not
    // look.
    std::array<int64_t, kClockGroupTotal> edgeAt{};
    int64_t nextEdge = INT64_MAX;
    for (unsigned bits = plan.tickingGroups; bits != 0; bits &= bits - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(bits));
        const int64_t p = Period(static_cast<int>(i));
        edgeAt[i] = sys_time + (phase[i] == 0 ? 0 : p - phase[i]);
        nextEdge = std::min(nextEdge, edgeAt[i]);
    }

    TickFlags.fill(0);
    uint8_t lastTicks = 0;
    LoopOutcome outcome = LoopOutcome::ClockStop;
    runs = 1;
    for (int64_t pass = 0;; ++pass) {
        if ((lastTicks & plan.stopGroups) != 0) {
            // The next run starts here as a call of its own would: nothing but the loop has
            // touched the machine, so what the run start takes over is as this run left it.
            if (runs < maxRuns && !observed && m.cpu.HaltFlag != 1 &&
                display.StopRequest[kStopPrg] == 0) {
                ++runs;
                lastTicks = 0;
                pass = -1;
                continue;
            }
            outcome = LoopOutcome::ClockStop;
            break;
        }
        if (pass >= plan.passLimit) {
            outcome = LoopOutcome::PassLimit;
            break;
        }
        uint8_t ticks = 0;
        if (sys_time >= nextEdge) {
            nextEdge = INT64_MAX;
            for (unsigned bits = plan.tickingGroups; bits != 0; bits &= bits - 1) {
                const int g = std::countr_zero(bits);
                const int64_t p = Period(g);
                int64_t& at = edgeAt[static_cast<std::size_t>(g)];
                // Only where the time step does not divide the period can a pass go past a
                // multiple, or the next pass fall beyond the next multiple.
                if (at < sys_time) at += (sys_time - at + p - 1) / p * p;
                if (at == sys_time) {
                    if (sys_time != 0) ticks |= static_cast<uint8_t>(1U << g);
                    at += p;
                }
                const int64_t after = sys_time + step;
                if (at < after) at += (after - at + p - 1) / p * p;
                nextEdge = std::min(nextEdge, at);
            }
        }
        if (ticks == 0 && settled && !observed &&
            EdgeFreePassChangesNothing(m, FaultLine(sys_time))) {
            // This pass changes nothing, so the next one meets the same machine: it changes
            // nothing either while it has no edge and the fault unit's line stays. Leave out the
            // whole stretch at once, up to the pass limit and the time stop. TickFlags and
            // UnitTick are as each of these passes leaves them.
            pass += SkipEdgeFreeStretch(nextEdge, stopArmed ? stopAt : -1, plan.passLimit - pass);
            TickFlags = {};
            UnitTick = {};
        } else {
            RunPass(m, true, true, ticks);
            settled = true;
            if (observed) {
                recorder->Sig_RecordTick(*this, m);
                cache_.ForgetAll();           // the observer may have changed any unit
                observed = PassesObserved();  // a failed write ends the recording
            }
        }
        lastTicks = ticks;
        sys_time += step;
        const int64_t passTime = sys_time - step;
        if (display.StopRequest[kStopPrg] == 0 && passTime != 0) {
            if (TimeStopText.empty()) TimeStopText.push_back('0');
            if (stopArmed && stopAt == passTime) {
                display.StopRequest[kStopPrg] = 1;
                outcome = LoopOutcome::TimeStop;
                break;
            }
        }
    }

    for (unsigned bits = plan.tickingGroups; bits != 0; bits &= bits - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(bits));
        const int64_t p = Period(static_cast<int>(i));
        const int64_t at = edgeAt[i];
        if (at == sys_time) {
            phase[i] = 0;
        } else {
            phase[i] = at > sys_time ? p - (at - sys_time) : (sys_time - at) % p;
        }
    }
    cache_.phaseValid = true;
    cache_.phaseTime = sys_time;
    ShowClockStopAfterRun(sys_time - step >= 1 ? lastTicks : 0);
    SimulationAdvanced = 1;
    display.DisplayValid = 1;
    return outcome;
}

}  // namespace drimo
