#pragma once

// The circuits the peripheral controller and the DMA controller both have: their bus-slave inputs,
// the control-register write rule and the interrupt request with its acknowledge chain. Each is
// written once, over the unit's own state and signals; what differs between the two kinds (which
// registers a write selects, which status bits a start clears, the CR width) stays with the unit.
// Internal to the model: only the I/O unit sources include this.

#include <cstdint>

#include "core/model/io_units.h"
#include "core/model/system_bus.h"

namespace drimo::io_logic {

inline uint8_t Bit(uint16_t word, int k) {
    return static_cast<uint8_t>((word >> k) & 1U);
}

// A step counter: load, then count.
inline void StepCounter(int16_t& counter, uint8_t load, uint8_t inc, int value) {
    if (load == 1) counter = static_cast<int16_t>(value);
    if (inc == 1) ++counter;
}

// The device's answer, from its flip-flops: its own combinational step runs after the unit's.
inline void DeviceDone(const DeviceState& d, uint8_t& rdone, uint8_t& wdone) {
    const bool ready = d.DeviceRQ == 1 && d.DeviceTime == 0;
    rdone = (ready && d.DeviceStepCounter == 1) ? 1 : 0;
    wdone = (ready && d.DeviceStepCounter == 2) ? 1 : 0;
}

// A read or write strobe counts only with the bus it qualifies driven.
inline uint8_t Strobe(uint8_t level, uint8_t lineDriven, uint8_t busDriven) {
    return (LineActiveLow(level, lineDriven) && busDriven == 1) ? 1 : 0;
}

template <class Signals>
void BusStrobes(Signals& s, const SystemBus& bus) {
    s.rdbus = Strobe(bus.lines.RDBUS, bus.driven.RDBUS, bus.driven.ABUS);
    s.wrbus = Strobe(bus.lines.WRBUS, bus.driven.WRBUS, bus.driven.DBUS);
}

// Address decode and strobes: what a unit takes from the bus as a slave.
inline void KpBusInputs(KpSignals& s, const SystemBus& bus, int32_t unitAddress) {
    const KpSelect sel = Io_DecodeKp(bus.ABUS, bus.driven.ABUS, unitAddress);
    s.select = sel.select;
    s.selCR = sel.selCR;
    s.selSR = sel.selSR;
    s.selIER = sel.selIER;
    s.selDR = sel.selDR;
    BusStrobes(s, bus);
}

// The DMA unit also watches function complete, for its own transfers as master.
inline void DmaBusInputs(DmaSignals& s, const SystemBus& bus, int32_t unitAddress) {
    const DmaSelect sel = Io_DecodeDma(bus.ABUS, bus.driven.ABUS, unitAddress);
    s.select = sel.select;
    s.selCR = sel.selCR;
    s.selSR = sel.selSR;
    s.selIER = sel.selIER;
    s.selWCR = sel.selWCR;
    s.selAR1 = sel.selAR1;
    s.selAR2 = sel.selAR2;
    BusStrobes(s, bus);
    s.fc = LineActiveLow(bus.lines.FCBUS, bus.driven.FCBUS) ? 1 : 0;
}

// The DR input: the device's pins while DRain, else DBUS (0 while nobody drives it).
inline uint16_t DrInput(uint8_t DRain, uint16_t pinLine, const SystemBus& bus) {
    if (DRain == 1) return pinLine;
    if (bus.driven.DBUS == 1) return bus.DBUS;
    return 0;
}

// The control-register write rule acts only in the first clock of a CR load; it reads the FFldCR
// flip-flop itself and the copy of CR2. Sets the restart error and the stop; the caller clears
// the status bits its kind of unit clears on a start.
struct WriteRule {
    uint8_t start = 0, restart = 0, stop = 0;
};
template <class Unit>
WriteRule ApplyWriteRule(Unit& u, PeripheralDevice& dev, const SystemBus& bus) {
    auto& s = u.sig;
    s.NewCR2 = Io_NewCR2(bus.DBUS, bus.driven.DBUS);
    WriteRule r;
    if (s.CRin == 1 && u.st.FFldCR == 0) {
        if (s.CR2 == 0 && s.NewCR2 == 1) r.start = 1;
        if (s.CR2 == 1 && s.NewCR2 == 1) r.restart = 1;
        if (s.CR2 == 1 && s.NewCR2 == 0) r.stop = 1;
    }
    s.stSR1 = r.restart;
    s.pstart = r.stop;
    dev.in.pstart = r.stop;
    return r;
}

// Whether CR takes DBUS at this edge: only in the first clock of a write, and not on a restart
// of a running unit.
inline bool CrLoads(uint8_t CRin, int16_t FFldCR, uint8_t CR2, const SystemBus& bus) {
    return CRin == 1 && FFldCR == 0 && !(Io_NewCR2(bus.DBUS, bus.driven.DBUS) == 1 && CR2 == 1);
}

// The interrupt request at the clock edge: one request per rising edge of stFFintr, put on the
// line while no acknowledge passes through this unit; held until the acknowledge (CR3 = 1) or
// for the pulse length. Then the acknowledge chain: `chainIn` is the acknowledge from the unit
// before; `requestLatch` (INTR, INTRm) marks the request this unit keeps from the chain.
template <class State, class Signals>
void InterruptClockEdge(State& st, const Signals& s, uint8_t chainIn, int16_t& requestLatch) {
    const State& q = s.q;
    const bool answered = RequestAnswered(chainIn, requestLatch);
    st.DstFFintr = s.stFFintr;
    if (s.stFFintr == 1 && q.DstFFintr == 0) st.FFintr = 1;
    if (q.FFintr == 1 && q.FFinta == 0) {
        st.FFintr = 0;
        st.intr = 1;
    }
    // The counter ends a pulse that is on the line; a request set at this edge stays for at
    // least one clock, so a pulse length of 0 still gives one. A request held in level mode has
    // run its count out: a stop or a switch to pulse mode ends it at the next edge.
    if ((s.CR3 == 1 && s.clFFintr == 1) || (s.CR3 == 0 && q.intr == 1 && PulseRunOut(q))) {
        st.intr = 0;
    }
    // The answer ends the request in either mode: the line is free before the processor clears
    // its latch, however slow this unit's clock or long its pulse, so the request is not taken
    // a second time.
    if (answered) st.intr = 0;
    if (q.intr == 1) {
        // The counter stops at 0: a request held longer than its pulse keeps it there.
        if (st.PulseCounter > 0) --st.PulseCounter;
    } else {
        st.PulseCounter = s.IntrPulse;
    }

    st.FFinta = chainIn == 1 ? 1 : 0;
    st.DFFinta = q.FFinta;
    if (q.DFFinta == 1 && q.FFinta == 0) requestLatch = 0;
    if (q.FFintr == 1 && q.FFinta == 0) requestLatch = 1;
}

}  // namespace drimo::io_logic
