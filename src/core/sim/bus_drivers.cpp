#include "core/sim/bus_drivers.h"

#include "core/model/machine.h"

namespace drimo {

BusDriven ProcessorDrives(const Machine& m) {
    const CpuSignals& s = m.cpu.sig;
    const DecodedSelects& sel = m.cpu.sel;
    const BusControlUnit& bcu = m.cpu.bcu;
    BusDriven d;  // every flag 0, then set by any of its sources

    const bool imrOut = s.INTREGout == 1 && (m.cpu.IRH & 0xF) == 0;
    if (imrOut || s.REGout == 1 || sel.SPREGout == 1 || sel.PSWREGout == 1 || s.PCout == 1 ||
        s.IRHout == 1 || s.IRLout == 1 || s.Xout == 1 || s.Yout == 1 || s.ALUSHIFTout == 1 ||
        s.MDRout == 1 || s.MARout == 1 || s.IVTPREGout == 1 || s.BRUNMSKout == 1 ||
        s.BRUMASKout == 1) {
        d.IBUS = 1;
    }
    if (bcu.OEread == 1 || bcu.OEwrite == 1) d.ABUS = 1;
    if (bcu.OEwrite == 1) d.DBUS = 1;
    if (bcu.OEread == 1) d.RDBUS = 1;
    if (bcu.OEwrite == 1) d.WRBUS = 1;
    return d;
}

void Sim_BusDrivers(Machine& m) {
    BusDriven d = ProcessorDrives(m);
    AddMemoryDrives(d, m.mem.sig);
    // Every controller counts, present or not: one that is absent keeps its last outputs.
    for (int u = 1; u <= 8; ++u) AddKpDrives(d, m.io.kp[static_cast<size_t>(u)].st.out, u);
    for (int u = 9; u <= 12; ++u) AddDmaDrives(d, m.io.dma[static_cast<size_t>(u)].st.out);
    m.bus.driven = d;
}

}  // namespace drimo
