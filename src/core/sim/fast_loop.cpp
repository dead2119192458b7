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
#include "core/sim/fast_steps.h"
#include "core/sim/io_unit_steps.h"
#include "core/sim/propagation.h"
#include "core/sim/simulator.h"

namespace drimo {

namespace {

using fast_view::DmaEdgeLines;
using fast_view::kViewIo;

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

// A bus with the given view: every bus-facing step reads it as it read the bus the view was
// taken from. An address that selects no I/O unit reads as 0 (driven while a read strobe is).
SystemBus ViewBus(uint64_t v) {
    SystemBus b;
    const auto rd = static_cast<uint8_t>(v >> 13 & 1U);
    const auto wr = static_cast<uint8_t>(v >> 14 & 1U);
    const auto fc = static_cast<uint8_t>(v >> 15 & 1U);
    if ((v & kViewIo) != 0) b.ABUS = static_cast<uint16_t>(0xF000U | (v & 0xFFFU));
    b.driven.ABUS = (v & kViewIo) != 0 || rd == 1 ? 1 : 0;
    b.DBUS = static_cast<uint16_t>(v >> kViewDbusShift);
    b.driven.DBUS = static_cast<uint8_t>(v >> (kViewDbusShift + 16));
    b.lines.RDBUS = rd == 1 ? 0 : 1;
    b.driven.RDBUS = rd;
    b.lines.WRBUS = wr == 1 ? 0 : 1;  // a write strobe counts only with DBUS driven: it is
    b.driven.WRBUS = wr;
    b.lines.FCBUS = fc == 1 ? 0 : 1;
    b.driven.FCBUS = fc;
    return b;
}

// The part of the view a unit's combinational step and its bus-facing step read apart from DBUS:
// a controller does not read function complete.
uint64_t OwnView(int d, uint64_t view) {
    return view & kViewCombMask & (d <= 8 ? ~kViewFc : ~uint64_t{0});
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
    p.counts = IoCounts();
    p.presentUnits = PresentUnits(p.counts);
    p.tickingGroups = 0;
    p.stopGroups = 0;
    for (int g = 0; g < kClockGroupTotal; ++g) {
        const bool present = g < kClockKp1 || IoCount(g - kClockKp1) > 0;
        if (present && Period(g) > 0) p.tickingGroups |= static_cast<uint8_t>(1U << g);
        if (working_->ClockStop.values[static_cast<std::size_t>(g)] == 1)
            p.stopGroups |= static_cast<uint8_t>(1U << g);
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

// A pass without an edge evaluates no unit: it sets inm, FCBUS from the memory and from the
// units that drive it, the chain inputs and the request lines, and propagates. When none of these
// would change, its propagation meets the bus the last pass's final propagation left, and every
// bus-facing step gives again what it gave then: the pass changes nothing.
bool Simulator::EdgeFreePassChangesNothing(const Machine& m, uint8_t inm) const {
    const BusLines& l = m.bus.lines;
    if (l.inm != inm) return false;
    // FCBUS as its drivers put it on the line: active where any answers; -1 where none drives.
    int fcbus = m.mem.sig.MemFcbusEnable == 1 ? (m.mem.sig.MemFcbusOut != 0 ? 1 : 0) : -1;
    const std::array<int, 3>& present = cache_.plan.counts;
    for (int g = 0; g < 3; ++g) {
        for (int d = 4 * g + 1; d <= 4 * g + present[static_cast<std::size_t>(g)]; ++d) {
            const auto i = static_cast<std::size_t>(d);
            const bool drives =
                d <= 8 ? m.io.kp[i].st.out.fcbusDrive == 1 : m.io.dma[i].st.out.fcbusDrive == 1;
            const uint8_t value =
                d <= 8 ? m.io.kp[i].st.out.fcbusValue : m.io.dma[i].st.out.fcbusValue;
            if (drives) fcbus = fcbus == 0 ? 0 : value;
        }
    }
    if (fcbus >= 0 && l.FCBUS != fcbus) return false;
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

void Simulator::KpCombinationalStep(Machine& m, int d) {
    const auto i = static_cast<std::size_t>(d);
    PeripheralController& u = m.io.kp[i];
    PeripheralDevice& dev = m.io.dev[i];
    KpCombMemo& memo = cache_.kpComb[i];

    const uint64_t view = OwnView(d, SlaveView(m.bus));
    CombRest& rest = cache_.rest[i];
    if (rest.valid && rest.view == view) {
        if (u.st.out.dbusDrive == 1) m.bus.DBUS = rest.dbus;
        return;
    }
    std::array<unsigned char, KpCombMemo::kStateSize> state;
    PutAll(state.data(), u.st, dev.st);

    const KpCombMemo::Entry* e = memo.Keep(state) ? memo.Find(view) : nullptr;
    // In a state whose step reads nothing of the bus but for the bus-facing fields, an entry made
    // with another bus gives the same, with those fields as that bus set them.
    if (e == nullptr && KpStepFreeOfBus(u.st)) e = memo.Any();
    const uint64_t fieldsView = e != nullptr ? e->view : view;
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
    CombinationalDone(d, fieldsView);
    rest = {same, fieldsView, m.bus.DBUS, 0, same && KpStepFreeOfBus(u.st)};
}

void Simulator::DmaCombinationalStep(Machine& m, int d) {
    const auto i = static_cast<std::size_t>(d);
    DmaController& u = m.io.dma[i];
    PeripheralDevice& dev = m.io.dev[i];
    DmaCombMemo& memo = cache_.dmaComb[i];

    const uint64_t view = OwnView(d, SlaveView(m.bus));
    CombRest& rest = cache_.rest[i];
    if (rest.valid && rest.view == view) {
        if (u.st.out.dbusDrive == 1) m.bus.DBUS = rest.dbus;
        if (u.st.out.abusDrive == 1) m.bus.ABUS = rest.abus;
        return;
    }
    std::array<unsigned char, DmaCombMemo::kStateSize> state;
    PutAll(state.data(), u.st, dev.st);

    const DmaCombMemo::Entry* e = memo.Keep(state) ? memo.Find(view) : nullptr;
    // In a state whose step reads nothing of the bus but for the bus-facing fields, an entry made
    // with another bus gives the same, with those fields as that bus set them.
    if (e == nullptr && DmaStepFreeOfBus(u.st)) e = memo.Any();
    const uint64_t fieldsView = e != nullptr ? e->view : view;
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
    CombinationalDone(d, fieldsView);
    rest = {same, fieldsView, m.bus.DBUS, m.bus.ABUS, same && DmaStepFreeOfBus(u.st)};
}

// A combinational step that ran sets the bus-facing fields as the bus-facing step does with the
// bus it met, and passes the data-register input through. That input may not have been brought
// up to the last propagation: no matter, as a propagation follows the step in its pass, and takes
// the input anew with the step's new signals before anything reads it. The unit's other signals
// may have changed: its edge is to be checked in full.
void Simulator::CombinationalDone(int d, uint64_t view) {
    UnitBusMemo& u = cache_.units[static_cast<std::size_t>(d)];
    u.valid = true;
    u.view = view;
    u.madeAt = cache_.propagations;
    u.drValid = false;
    u.drAt = cache_.propagations;
    cache_.edgeQuiet[static_cast<std::size_t>(d)] = false;
}

// The unit's bus-facing fields as the plain loop has them now: made from the last propagation that
// reached its group, the data-register input from the very last propagation. (The bus a
// combinational step met is never the latest here: a propagation reaching every group follows it
// in its pass.)
void Simulator::CatchUp(Machine& m, int d) {
    const auto i = static_cast<std::size_t>(d);
    UnitBusMemo& u = cache_.units[i];
    const auto g = static_cast<std::size_t>((d - 1) / 4);
    if (cache_.groupAt[g] > u.madeAt) {
        const uint64_t full = cache_.groupView[g];
        const uint64_t own = OwnView(d, full);
        if (!(u.valid && u.view == own)) {
            // The data-register input is not this bus's to set: it follows the last propagation.
            const SystemBus b = ViewBus(full);
            if (d <= 8) {
                KpSignals& s = m.io.kp[i].sig;
                const uint16_t drInput = s.KpDrInput;
                Kp_UpdateFromBus(m.io, b, d);
                s.KpDrInput = drInput;
            } else {
                DmaSignals& s = m.io.dma[i].sig;
                const uint16_t drInput = s.DmaDrInput;
                Dma_UpdateFromBus(m.io, b, d);
                s.DmaDrInput = drInput;
            }
            u.valid = true;
            u.view = own;
        }
        u.madeAt = cache_.groupAt[g];
    }
    CatchUpDr(m, d);
}

void Simulator::CatchUpDr(Machine& m, int d) {
    UnitBusMemo& u = cache_.units[static_cast<std::size_t>(d)];
    if (cache_.propagations <= u.drAt) return;
    const uint64_t dr = cache_.lastView >> kViewDbusShift;
    if (!(u.drValid && u.drView == dr)) {
        const SystemBus b = ViewBus(cache_.lastView);
        if (d <= 8) {
            Kp_SelectDrInput(m.io, b, d);
        } else {
            Dma_SelectDrInput(m.io, b, d);
        }
        u.drValid = true;
        u.drView = dr;
    }
    u.drAt = cache_.propagations;
}

void Simulator::CatchUpAll(Machine& m) {
    const std::array<int, 3>& counts = cache_.plan.counts;
    for (int g = 0; g < 3; ++g)
        for (int d = 4 * g + 1; d <= 4 * g + counts[static_cast<std::size_t>(g)]; ++d)
            CatchUp(m, d);
}

// What a unit's clock edge reads of its bus-facing fields, as they stand once caught up: whether
// it is addressed with a strobe (rds, wrs), the start bit while a CR write is on (the write rule,
// whose outputs are all 0 without one) and the data-register input while DR loads. Made from the
// view the fields follow, or read from the fields when no bus has reached them in this run.
// `drLoads`: the edge loads DR from the data-register input, which is then brought up.
uint64_t Simulator::EdgeFields(Machine& m, int d, uint8_t crIn, bool drLoads) {
    const auto i = static_cast<std::size_t>(d);
    const UnitBusMemo& u = cache_.units[i];
    const auto g = static_cast<std::size_t>((d - 1) / 4);
    const bool kp = d <= 8;
    uint8_t select = 0, rd = 0, wr = 0, newCr2 = 0;
    if (cache_.groupAt[g] > u.madeAt || u.valid) {
        const uint64_t v = FieldsView(d);
        if ((v & kViewIo) != 0) {
            const auto abus = static_cast<uint16_t>(0xF000U | (v & 0xFFFU));
            const int32_t address = m.io.UnitAddress[i];
            select =
                kp ? Io_DecodeKp(abus, 1, address).select : Io_DecodeDma(abus, 1, address).select;
        }
        rd = static_cast<uint8_t>(v >> 13 & 1U);
        wr = static_cast<uint8_t>(v >> 14 & 1U);
        newCr2 = static_cast<uint8_t>(v >> 16 & 1U);
    } else if (kp) {
        const KpSignals& s = m.io.kp[i].sig;
        select = s.select, rd = s.rdbus, wr = s.wrbus, newCr2 = s.NewCR2;
    } else {
        const DmaSignals& s = m.io.dma[i].sig;
        select = s.select, rd = s.rdbus, wr = s.wrbus, newCr2 = s.NewCR2;
    }
    uint64_t key = select == 1 ? 1U | rd << 1 | wr << 2 : 0U;
    if (crIn == 1) key |= uint64_t{newCr2} << 3 | 1U << 4;
    if (drLoads) {
        CatchUpDr(m, d);
        const uint16_t input = kp ? m.io.kp[i].sig.KpDrInput : m.io.dma[i].sig.DmaDrInput;
        key |= uint64_t{input} << 8 | 1U << 5;
    }
    return key;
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
    return e.valid && e.bytes && e.bus == bus && e.chain == chain && SameAs(e.unit, u) &&
           SameAs(e.dev, dev);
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
    e.bytes = true;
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

void Simulator::KpEdgeStep(Machine& m, int d) {
    const auto i = static_cast<std::size_t>(d);
    PeripheralController& u = m.io.kp[i];
    PeripheralDevice& dev = m.io.dev[i];
    const uint8_t chainIn = d == 1   ? m.io.chain.kp1
                            : d == 5 ? m.io.chain.kp2
                                     : m.io.kp[i - 1].sig.intaout;
    const KpSignals& s = u.sig;
    const bool loads = s.CRin == 1 || s.IERin == 1;
    const bool drLoads = s.DRin == 1 || s.DRain == 1;
    const uint32_t bus = EdgeDbus(loads, m.bus);
    const uint64_t fields = EdgeFields(m, d, s.CRin, drLoads);
    KpEdgeMemo& e = cache_.kpEdge[i];
    if (cache_.edgeQuiet[i] && e.valid && e.bus == bus && e.chain == chainIn && e.fields == fields)
        return;
    CatchUp(m, d);
    cache_.edgeQuiet[i] = true;
    e.fields = fields;
    e.plain = !loads && !drLoads && s.CRin == 0 && fields == 0;
    if (EdgeMet(e, u, dev, bus, chainIn)) return;
    const bool changed = RunEdge(e, u, dev, bus, chainIn, [&] {
        drimo::Kp_ClockEdge(m.io, m.bus, d);
        drimo::Dev_ClockEdge(m.io, d);
    });
    if (changed) cache_.Forget(d);
}

void Simulator::DmaEdgeStep(Machine& m, int d) {
    const auto i = static_cast<std::size_t>(d);
    DmaController& u = m.io.dma[i];
    PeripheralDevice& dev = m.io.dev[i];
    const DmaSignals& s = u.sig;
    const uint8_t intaIn = d == 9 ? m.io.chain.dma : m.io.dma[i - 1].sig.intaout;
    const uint8_t grantIn = d == 9 ? m.io.chain.dmaGrant : m.io.dma[i - 1].sig.hldaout;
    const bool loads = s.CRin == 1 || s.IERin == 1 || s.WCRin == 1 || s.AR1in == 1 || s.AR2in == 1;
    const bool drLoads = s.DRain == 1 || (s.q.FFC == 1 && s.read == 1 && s.q.DFFC == 0);
    const uint32_t bus = EdgeDbus(loads, m.bus) | DmaEdgeLines(m);
    const auto chain = static_cast<uint16_t>(intaIn | grantIn << 8);
    const uint64_t fields = EdgeFields(m, d, s.CRin, drLoads);
    DmaEdgeMemo& e = cache_.dmaEdge[i];
    if (cache_.edgeQuiet[i] && e.valid && e.bus == bus && e.chain == chain && e.fields == fields)
        return;
    const bool plain = !loads && !drLoads && s.CRin == 0 && fields == 0;
    // While the unit's signals follow from its state, an edge met before in that state is taken
    // from the table of turns; the edge does not run, so its fields need not be brought up.
    const CombRest& rest = cache_.rest[i];
    const bool byState = rest.valid && rest.anyView;
    DmaEdgeTurns& turns = cache_.dmaTurns[i];
    std::array<unsigned char, DmaEdgeTurns::kStateSize> from;
    if (byState) {
        PutAll(from.data(), u.st, dev.st);
        if (const DmaEdgeTurns::Turn* t = turns.Find(from, fields, bus, chain)) {
            if (t->to == from) {
                // Quiet, with the inputs that matter; the bytes are not kept.
                e.valid = true;
                e.bus = bus;
                e.chain = chain;
                e.fields = fields;
                e.plain = plain;
                e.bytes = false;
                cache_.edgeQuiet[i] = true;
                return;
            }
            TakeAll(t->to.data(), u.st, dev.st);
            e.valid = false;
            cache_.Forget(d);
            return;
        }
    }
    CatchUp(m, d);
    cache_.edgeQuiet[i] = true;
    e.fields = fields;
    e.plain = plain;
    if (EdgeMet(e, u, dev, bus, chain)) {
        if (byState) turns.Add(from, fields, bus, chain, from);
        return;
    }
    const bool changed = RunEdge(e, u, dev, bus, chain, [&] {
        drimo::Dma_ClockEdge(m.io, m.bus, d);
        drimo::Dev_ClockEdge(m.io, d);
    });
    if (byState) {
        std::array<unsigned char, DmaEdgeTurns::kStateSize> to;
        PutAll(to.data(), u.st, dev.st);
        turns.Add(from, fields, bus, chain, to);
    }
    if (changed) cache_.Forget(d);
}

// Sim_Propagate with the drives of the units the run never evaluates taken as they were at its
// start; the units' bus-facing steps are not run here but noted, per group, with the bus they
// would meet (CatchUp runs them where their fields are read).
void Simulator::FastPropagate(Machine& m, int k) {
    const std::array<int, 3>& counts = cache_.plan.counts;
    if (!cache_.processorDrivesValid) {
        cache_.processorDrives = ProcessorDrives(m);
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
    AddMemoryDrives(driven, m.mem.sig);
    AddDrives(driven, cache_.unitDrives);
    m.bus.driven = driven;

    if (k != kBlockCpu) Cpu_UpdateFromBus(m.cpu, m.bus);
    if (k != kBlockMemory) Mem_UpdateFromBus(m.mem, m.bus);
    IoUnits& io = m.io;
    const uint64_t view = SlaveView(m.bus);
    const uint64_t at = ++cache_.propagations;
    cache_.lastView = view;
    if (k != kBlockKp1) {
        io.chain.kp1 = m.bus.lines.inta1;
        cache_.groupView[kGroupKp1] = view;
        cache_.groupAt[kGroupKp1] = at;
    }
    if (k != kBlockKp2) {
        io.chain.kp2 = m.bus.lines.inta2;
        cache_.groupView[kGroupKp2] = view;
        cache_.groupAt[kGroupKp2] = at;
    }
    if (k != kBlockDma) {
        io.chain.dma = m.bus.lines.inta3;
        io.chain.dmaGrant = m.bus.lines.hlda;
        cache_.groupView[kGroupDma] = view;
        cache_.groupAt[kGroupDma] = at;
    }
}

LoopOutcome Simulator::FastRun(Machine& m, int maxRuns, int& runs) {
    const int64_t step = working_->TimeStep;
    if (step <= 0) return LoopOutcome::RefusedTimeStep;
    const LoopPlan& plan = Plan();
    if (!plan.usableClockStop) return LoopOutcome::RefusedNoClockStop;
    Sim_TakeIoConfiguration(m, *working_);

    cache_.ForgetAll(cache_.keptFor == &m &&
                     std::memcmp(cache_.keptUnits.data(), &m.io, sizeof(IoUnits)) == 0);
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
            if (runs < maxRuns && m.cpu.HaltFlag != 1 && display.StopRequest[kStopPrg] == 0) {
                NoteRunEnd(m);  // the last run is noted by the caller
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
        if (ticks == 0 && settled && EdgeFreePassChangesNothing(m, FaultLine(sys_time))) {
            // This pass changes nothing, so the next one meets the same machine: it changes
            // nothing either while it has no edge and the fault unit's line stays. Leave out the
            // whole stretch at once, up to the pass limit and the time stop; while the passes
            // are recorded, only this one, recorded from the machine as it leaves it unchanged.
            // TickFlags and UnitTick are as each of these passes leaves them.
            if (!observed)
                pass +=
                    SkipEdgeFreeStretch(nextEdge, stopArmed ? stopAt : -1, plan.passLimit - pass);
            TickFlags = {};
            UnitTick = {};
        } else {
            RunPass(m, true, true, ticks);
            settled = true;
        }
        if (observed) {
            // The recorder only reads: what is known of the units still holds after it.
            CatchUpAll(m);
            recorder->Sig_RecordTick(*this, m);
            observed = PassesObserved();  // a failed write ends the recording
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

    CatchUpAll(m);
    std::memcpy(cache_.keptUnits.data(), &m.io, sizeof(IoUnits));
    cache_.keptFor = &m;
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
