#pragma once
// The first checks of the fast loop's unit steps, inline where a pass calls them: an idle unit is
// met at every edge of its group, and for it the check is all there is. The rest of each step is
// in fast_loop.cpp.

#include <cstdint>

#include "core/model/machine.h"
#include "core/sim/simulator.h"

namespace drimo {

namespace fast_view {

// The bus view's bit that says the address can select an I/O unit (see SlaveView).
inline constexpr uint64_t kViewIo = uint64_t{1} << 12;

// What a DMA unit's edge reads of the bus besides DBUS: whether the bus request and function
// complete are active, and the processor's grant as the loop took it.
inline uint32_t DmaEdgeLines(const Machine& m) {
    const SystemBus& b = m.bus;
    return uint32_t{LineActiveLow(b.lines.hldr, b.driven.hldr)} << 25 |
           uint32_t{m.io.chain.dmaGrant} << 26 |
           uint32_t{LineActiveLow(b.lines.FCBUS, b.driven.FCBUS)} << 27;
}

}  // namespace fast_view

inline void Simulator::NoteRunEnd(const Machine& m) {
    const int kind = working_->ControlUnitKind;
    operationTrail.Note(kind, kind == 0 ? m.cuo.StepCounter : m.mcu.mPC);
}

// The view the unit's bus-facing fields follow once caught up: the last propagation that reached
// its group, or what they were made from; kViewIo (as if addressed) when that is not known.
inline uint64_t Simulator::FieldsView(int d) const {
    const UnitBusMemo& u = cache_.units[static_cast<std::size_t>(d)];
    const auto g = static_cast<std::size_t>((d - 1) / 4);
    if (cache_.groupAt[g] > u.madeAt) return cache_.groupView[g];
    return u.valid ? u.view : fast_view::kViewIo;
}

// Left out while it would give what it gave last: the unit met its own outputs then, nothing but
// the bus has changed since, and in its state the step reads nothing of the bus but what goes to
// the bus-facing fields (CombRest). Those fields need not be set here: every pass ends with a
// propagation that reaches every group, and they are made from its bus before anything reads them.
inline void Simulator::KpCombinational(Machine& m, int d) {
    const auto i = static_cast<std::size_t>(d);
    const CombRest& rest = cache_.rest[i];
    if (rest.valid && rest.anyView) {
        if (m.io.kp[i].st.out.dbusDrive == 1) m.bus.DBUS = rest.dbus;
        return;
    }
    KpCombinationalStep(m, d);
}

inline void Simulator::DmaCombinational(Machine& m, int d) {
    const auto i = static_cast<std::size_t>(d);
    const CombRest& rest = cache_.rest[i];
    if (rest.valid && rest.anyView) {
        const DmaBusOutputs& out = m.io.dma[i].st.out;
        if (out.dbusDrive == 1) m.bus.DBUS = rest.dbus;
        if (out.abusDrive == 1) m.bus.ABUS = rest.abus;
        return;
    }
    DmaCombinationalStep(m, d);
}

// An edge met again with the same inputs is left out. While the unit is quiet (its last edge
// changed nothing and no step but the bus-facing one has written it since) only what the edge
// reads of the bus, of the bus-facing fields and of the chain can have changed: for a plain unit
// (EdgeMemo::plain) that is whether it is addressed and the chain input.
inline void Simulator::KpEdge(Machine& m, int d) {
    const auto i = static_cast<std::size_t>(d);
    const KpEdgeMemo& e = cache_.kpEdge[i];
    if (cache_.edgeQuiet[i] && e.plain) {
        const uint8_t chainIn = d == 1   ? m.io.chain.kp1
                                : d == 5 ? m.io.chain.kp2
                                         : m.io.kp[i - 1].sig.intaout;
        if (e.chain == chainIn && (FieldsView(d) & fast_view::kViewIo) == 0) return;
    }
    KpEdgeStep(m, d);
}

inline void Simulator::DmaEdge(Machine& m, int d) {
    const auto i = static_cast<std::size_t>(d);
    const DmaEdgeMemo& e = cache_.dmaEdge[i];
    if (cache_.edgeQuiet[i] && e.plain) {
        const uint8_t intaIn = d == 9 ? m.io.chain.dma : m.io.dma[i - 1].sig.intaout;
        const uint8_t grantIn = d == 9 ? m.io.chain.dmaGrant : m.io.dma[i - 1].sig.hldaout;
        const auto chain = static_cast<uint16_t>(intaIn | grantIn << 8);
        if (e.chain == chain && e.bus == fast_view::DmaEdgeLines(m) &&
            (FieldsView(d) & fast_view::kViewIo) == 0)
            return;
    }
    DmaEdgeStep(m, d);
}

}  // namespace drimo
