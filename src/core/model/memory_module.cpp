/*
 * Models the memory module as a bus slave whose work is split into a combinational pass and a
 * clock edge. Mem_Combinational samples the bus and derives the control signals from the step
 * counter, RD, WR and TIME. It then drives DBUS and FCBUS. Mem_ClockEdge uses only those stored
 * signals to move the step and access-time counters, latch RD and WR, and read or write the image.
 * The pass must therefore run before the edge in each clock.
 */
#include "core/model/memory_module.h"

#include "core/model/system_bus.h"

namespace drimo {

// Pairs each signal's name with a member pointer, so callers can read the flags by name in this
// fixed order.
const std::array<MemSignalName, 15> kMemSignalNames{{
    {"rdbus", &MemSignals::rdbus},
    {"wrbus", &MemSignals::wrbus},
    {"select", &MemSignals::select},
    {"rds", &MemSignals::rds},
    {"wrs", &MemSignals::wrs},
    {"rw", &MemSignals::rw},
    {"decCNT", &MemSignals::decCNT},
    {"ldCNT", &MemSignals::ldCNT},
    {"access", &MemSignals::access},
    {"fcbus", &MemSignals::fcbus},
    {"OEfcbus", &MemSignals::OEfcbus},
    {"OEdata", &MemSignals::OEdata},
    {"PDRin", &MemSignals::PDRin},
    {"incCNTm", &MemSignals::incCNTm},
    {"ldCNTm", &MemSignals::ldCNTm},
}};

void Mem_UpdateFromBus(MemoryModule& mem, const SystemBus& bus) {
    MemSignals& s = mem.sig;
    // A strobe counts only while somebody drives it: a WRBUS resting at 0 must not turn the
    // memory's own drive of DBUS during a read into a write.
    s.rdbus = (LineActiveLow(bus.lines.RDBUS, bus.driven.RDBUS) && bus.driven.ABUS == 1) ? 1 : 0;
    s.wrbus = (LineActiveLow(bus.lines.WRBUS, bus.driven.WRBUS) && bus.driven.DBUS == 1) ? 1 : 0;
    // The top 4096 addresses belong to the I/O units.
    s.select = (bus.driven.ABUS == 1 && (bus.ABUS >> 12) != 0xF) ? 1 : 0;
}

void Mem_Combinational(MemoryModule& mem, SystemBus& bus) {
    MemSignals& s = mem.sig;
    mem.MemStep = mem.MemStepCounter;
    const int step = mem.MemStep;
    s.access = mem.TIME == 0 ? 1 : 0;
    Mem_UpdateFromBus(mem, bus);
    s.rds = mem.RD;
    s.wrs = mem.WR;
    s.rw = (s.rds == 1 || s.wrs == 1) ? 1 : 0;
    s.OEdata = (s.rds == 1 && step == 2) ? 1 : 0;
    s.PDRin = (s.access == 1 && s.rds == 1 && step == 1) ? 1 : 0;
    s.decCNT = (s.access == 0 && step == 1) ? 1 : 0;
    s.ldCNT = (s.rw == 1 && step == 0) ? 1 : 0;
    s.fcbus = (s.rw == 1 && step == 2) ? 1 : 0;
    s.OEfcbus = (step == 1 || step == 2) ? 1 : 0;
    s.ldCNTm = (s.rw == 0 && step == 2) ? 1 : 0;
    // The step counter goes from 0 to 1 when an access starts. It goes from 1 to 2 once TIME has
    // reached 0. ldCNTm returns it to 0 from step 2 once RD and WR are both clear.
    s.incCNTm = ((s.access == 1 && step == 1) || (s.rw == 1 && step == 0)) ? 1 : 0;

    s.MemDbusEnable = 0;
    if (s.OEdata == 1) {
        bus.DBUS = mem.PDR;
        s.MemDbusEnable = 1;
    }
    s.MemFcbusEnable = 0;
    if (s.OEfcbus == 1) {
        s.MemFcbusOut = s.fcbus == 1 ? 0 : 1;  // FCBUS is active low
        s.MemFcbusEnable = 1;
    }
}

void Mem_ClockEdge(MemoryModule& mem, const SystemBus& bus, MemoryImage& rows) {
    const MemSignals& s = mem.sig;
    if (s.ldCNTm == 1) mem.MemStepCounter = 0;
    if (s.incCNTm == 1) ++mem.MemStepCounter;
    if (s.decCNT == 1) --mem.TIME;
    if (s.ldCNT == 1) mem.TIME = mem.MemAccessTime;
    mem.RD = (s.select == 1 && s.rdbus == 1) ? 1 : 0;
    mem.WR = (s.select == 1 && s.wrbus == 1) ? 1 : 0;
    if (s.PDRin == 1) mem.PDR = rows.Word(bus.ABUS);
    // The write waits until TIME has counted down to 0, and it is skipped in the clock that
    // reloads TIME.
    if (s.ldCNT == 0 && s.access == 1 && s.wrs == 1) rows.SetWord(bus.ABUS, bus.DBUS);
}

}  // namespace drimo
