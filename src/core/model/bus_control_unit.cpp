#include "core/model/bus_control_unit.h"

#include "core/model/operating_unit.h"
#include "core/model/system_bus.h"

namespace drimo {

void Bcu_Control(Cpu& cpu, SystemBus& bus) {
    BusControlUnit& b = cpu.bcu;
    CpuSignals& s = cpu.sig;
    b.enrwi = (b.hlda == 1 && b.FHOLD == 1) ? 0 : 1;
    b.OEread = (b.enrwi == 1 && s.read == 1) ? 1 : 0;
    b.OEwrite = (b.enrwi == 1 && s.write == 1) ? 1 : 0;
    s.enFFC = (b.enrwi == 1 && b.DFFC == 1 && b.FFC == 0) ? 1 : 0;
    b.wfc = (s.read == 1 || s.write == 1 || s.intack == 1) ? 0 : 1;
    s.run = (s.enFFC == 1 || b.wfc == 1) ? 1 : 0;

    if (b.OEread == 1) bus.lines.RDBUS = b.rd == 1 ? 0 : 1;
    if (b.OEwrite == 1) bus.lines.WRBUS = b.wr == 1 ? 0 : 1;

    b.inta = ((b.enrwi == 1 && s.intack == 1 && b.IntackLock == 0) || b.IntackCycle == 1) ? 1 : 0;

    b.FFCSample = b.FFC;
    b.enFFCSample = s.enFFC;
    b.FHOLDSample = b.FHOLD;
    b.rdSample = b.rd;
    b.ReadLockSample = b.ReadLock;
    b.wrSample = b.wr;
    b.WriteLockSample = b.WriteLock;
    b.IntackCycleSample = b.IntackCycle;
    b.IntackLockSample = b.IntackLock;

    // The interrupt unit's samples are taken here as well.
    cpu.IRHSample = cpu.IRH;
    for (int k = 1; k <= 3; ++k) cpu.irq.PRIRRCopy[k] = cpu.irq.PRIRR[k];
    Int_MaskableRequests(cpu, bus);
}

void Bcu_MdrSelect(Cpu& cpu, const SystemBus& bus) {
    BusControlUnit& b = cpu.bcu;
    const CpuSignals& s = cpu.sig;
    b.ldMDR = ((s.read == 1 || s.intack == 1) && b.FFCSample == 1 && b.DFFC == 0) ? 1 : 0;
    cpu.MdrInput = s.MDRin == 1 ? cpu.IBUS : bus.DBUS;
}

void Bcu_ClockEdge(Cpu& cpu, const SystemBus& bus) {
    BusControlUnit& b = cpu.bcu;
    const CpuSignals& s = cpu.sig;
    b.DFFC = b.FFCSample;
    // Only an answer to a cycle of the processor's own counts: while a DMA unit has the bus,
    // FCBUS answers that unit.
    const bool cycleOpen = b.rd == 1 || b.ReadLock == 1 || b.wr == 1 || b.WriteLock == 1 ||
                           b.IntackCycle == 1 || b.IntackLock == 1;
    b.FFC = cycleOpen && LineActiveLow(bus.lines.FCBUS, bus.driven.FCBUS) ? 1 : 0;
    b.ReadDataLatch = ((s.read == 1 || s.intack == 1) && b.FFCSample == 1) ? 1 : 0;
    b.FHOLD = LineActiveLow(bus.lines.hldr, bus.driven.hldr) ? 1 : 0;
}

void Bcu_HoldAck(Cpu& cpu, SystemBus& bus) {
    BusControlUnit& b = cpu.bcu;
    if (cpu.sig.run == 1 && b.FHOLDSample == 1) {
        b.hlda = bus.lines.hlda = 1;
    } else if (b.FHOLDSample == 0) {
        b.hlda = bus.lines.hlda = 0;
    }
}

namespace {

// One bus-cycle pair: the cycle flip-flop starts on a request unless its lock is set, and ends
// with FFC; the lock follows the cycle flip-flop and falls with enFFC.
void CyclePair(const BusControlUnit& b, uint8_t request, uint8_t sampledF, uint8_t sampledL,
               uint8_t& f, uint8_t& lock) {
    if (b.enrwi == 1 && request == 1 && sampledL == 0) {
        if (b.FFCSample == 0) f = 1;
    } else if (b.FFCSample == 1) {
        f = 0;
    }
    if (sampledF == 1) {
        if (b.enFFCSample == 0) lock = 1;
    } else if (b.enFFCSample == 1) {
        lock = 0;
    }
}

}  // namespace

void Bcu_CycleFlops(Cpu& cpu) {
    BusControlUnit& b = cpu.bcu;
    const CpuSignals& s = cpu.sig;
    CyclePair(b, s.read, b.rdSample, b.ReadLockSample, b.rd, b.ReadLock);
    CyclePair(b, s.write, b.wrSample, b.WriteLockSample, b.wr, b.WriteLock);
    CyclePair(b, s.intack, b.IntackCycleSample, b.IntackLockSample, b.IntackCycle, b.IntackLock);
}

}  // namespace drimo
