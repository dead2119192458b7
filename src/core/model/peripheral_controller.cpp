/*
 * Simulates a peripheral controller as two step-counter machines sharing one KpSignals record.
 * KonPer moves words between the controller and its device, and KonCpu answers processor reads,
 * writes and interrupt acknowledges on the system bus. Kp_Combinational builds fresh signals from
 * the latched state, runs both machines, applies the write rule and drives DBUS, FCBUS and the
 * interrupt line, storing the result in sig. Kp_ClockEdge applies those stored signals to the
 * counters, registers and flags, so it reads what the last combinational pass for that device
 * left.
 */
#include <cstddef>

#include "core/model/io_unit_logic.h"
#include "core/model/io_units.h"
#include "core/model/system_bus.h"

namespace drimo {

namespace {

using io_logic::Bit;

// KonPer, the controller-to-device control unit.
void KonPer(KpSignals& s) {
    const bool run = s.CR2 == 1;
    const bool input = s.CR0 == 1;
    const uint8_t cr1 = s.CR1;
    // A load with no C bit set sends CNTkp to 0; this relies on the signal record starting all
    // zeros.
    auto stop = [&] { s.ldCNTkp = 1; };  // load 0
    // The edge loads 4*C2kp + 2*C1kp + C0kp, so C2kp with C0kp gives 5 and C0kp alone gives 1.
    // Input mode (CR0 = 1) cycles through steps 1..4 and output mode through 5..7. Clearing CR2
    // returns any step but 0 to 0.
    switch (s.q.CNTkp) {
        case 0:
            // For output, SR0 is set and WRDR cleared, so step 5 waits for the processor to write
            // DR.
            if (run && !input) {
                s.stSR0 = 1;
                s.clWRDR = 1;
                s.stFFintr = cr1;
                s.ldCNTkp = s.C2kp = s.C0kp = 1;  // to 5
            } else if (run) {
                s.stRDDRkp = 1;
                s.incCNTkp = 1;
            }
            break;
        case 1:
            s.reqrd = 1;
            run ? void(s.incCNTkp = 1) : stop();
            break;
        case 2:
            if (!run)
                stop();
            else if (s.rdone == 1)
                s.incCNTkp = 1;
            break;
        case 3:
            // ADRpin makes DRAUX take the device's PRP word at the edge.
            s.ADRpin = 1;
            run ? void(s.incCNTkp = 1) : stop();
            break;
        case 4:
            if (!run) {
                stop();
            } else if (s.q.RDDR == 1) {
                s.DRain = s.stSR0 = s.clRDDR = 1;
                s.stFFintr = cr1;
                s.ldCNTkp = s.C0kp = 1;  // to 1
            }
            break;
        case 5:
            if (!run) {
                stop();
            } else if (s.q.WRDR == 1) {
                // With ADRpin at 0, DRAUX takes DR, and steps 6 and 7 ask the device to write it.
                s.ADRin = s.stSR0 = s.clWRDR = 1;
                s.stFFintr = cr1;
                s.incCNTkp = 1;
            }
            break;
        case 6:
            s.reqwr = 1;
            run ? void(s.incCNTkp = 1) : stop();
            break;
        case 7:
            if (!run)
                stop();
            else if (s.wdone == 1)
                s.ldCNTkp = s.C2kp = s.C0kp = 1;  // to 5
            break;
        default:
            break;  // a step no load reaches: stay
    }
}

// KonCPU, the controller-to-processor control unit.
void KonCpu(KpSignals& s) {
    const uint8_t rds = static_cast<uint8_t>(s.q.rds);
    const uint8_t wrs = static_cast<uint8_t>(s.q.wrs);
    // The edge loads 2*C1kc + C0kc, so from step 0 an acknowledge goes to 3, a write to 2, and a
    // read steps to 1. Steps 1..3 hold FCBUS while their strobe lasts and return to 0 once it
    // drops.
    switch (s.q.CNTkc) {
        case 0:
            // Branch bits formed as in the DMA unit's slave.
            s.OEfcbus = (rds == 1 || wrs == 1 || s.intas == 1) ? 1 : 0;
            s.C1kc = (s.intas == 1 || wrs == 1) ? 1 : 0;
            s.C0kc = s.intas;
            s.ldCNTkc = s.C1kc;
            s.incCNTkc = rds;
            break;
        case 1:
            s.OEfcbus = 1;
            // When a read of DR ends, RDDR is set and SR0 cleared, which lets KonPer's step 4 go
            // on.
            if (rds == 1) {
                s.fcbus = 1;
                s.CRout = s.selCR;
                s.SRout = s.selSR;
                s.DRout = s.selDR;
                s.IERout = s.selIER;
            } else {
                s.stRDDRkc = s.clSR0kc = s.selDR;
                s.ldCNTkc = 1;
            }
            break;
        case 2:
            s.OEfcbus = 1;
            if (wrs == 1) {
                s.fcbus = 1;
                s.CRin = s.selCR;
                s.DRin = s.selDR;
                s.IERin = s.selIER;
            } else {
                // A finished DR write sets WRDR, which releases KonPer's step 5.
                s.stWRDR = s.clSR0kc = s.selDR;
                s.ldCNTkc = 1;
            }
            break;
        case 3:
            s.OEfcbus = 1;
            if (s.intas == 1) {
                s.fcbus = 1;
                // The acknowledged controller puts its IER contents on DBUS.
                s.IERout = 1;
            } else {
                s.clFFintr = 1;
                s.ldCNTkc = 1;
            }
            break;
        default:
            break;
    }
}

}  // namespace

void Kp_Combinational(IoUnits& io, SystemBus& bus, int device) {
    if (!IsKpUnit(device)) return;
    const size_t d = static_cast<size_t>(device);
    PeripheralController& u = io.kp[d];
    PeripheralDevice& dev = io.dev[d];
    KpSignals s;  // every signal 0, then set where its condition holds

    // 1-2: the device's answer, the copies.
    io_logic::DeviceDone(dev.st, s.rdone, s.wdone);
    s.q = u.st;
    s.IntrPulse = io.IntrPulse[d];
    s.SR0 = Bit(u.st.KpSR, 0);
    s.SR1 = Bit(u.st.KpSR, 1);
    s.SR2 = Bit(u.st.KpSR, 2);
    s.CR0 = Bit(u.st.KpCR, 0);
    s.CR1 = Bit(u.st.KpCR, 1);
    s.CR2 = Bit(u.st.KpCR, 2);
    s.CR3 = Bit(u.st.KpCR, 3);
    dev.in.PinLine = dev.st.UnitDRAUX;
    // intas means an acknowledge has reached a controller with its own request; intaout below
    // passes it on when there is none.
    s.intas = (s.q.FFinta == 1 && s.q.INTR == 1) ? 1 : 0;
    s.KpDrInput = u.sig.KpDrInput;  // set by the propagation pass

    // 3: address decode, strobes.
    io_logic::KpBusInputs(s, bus, io.UnitAddress[d]);
    // The selects are copied only in steps 1 and 2, while a read or write is under way.
    if (s.q.CNTkc == 1 || s.q.CNTkc == 2) {
        s.stepSelCR = s.selCR;
        s.stepSelSR = s.selSR;
        s.stepSelIER = s.selIER;
        s.stepSelDR = s.selDR;
    }

    // 4: the acknowledge goes on past a controller without a request of its own.
    s.intaout = (s.q.FFinta == 1 && s.q.INTR == 0) ? 1 : 0;

    // 5-6: the two control units.
    KonPer(s);
    KonCpu(s);

    // 7: DRAUX input.
    s.KpAdrInput = s.ADRpin == 1 ? dev.st.DevicePRP : u.st.KpDR;

    // The signals are stored before the write rule runs because Kp_ApplyWriteRule works on u.sig,
    // and w then sees its changes.
    u.sig = s;
    dev.in.reqrd = s.reqrd;
    dev.in.reqwr = s.reqwr;

    // 8: start, restart error, stop.
    Kp_ApplyWriteRule(io, bus, device);
    // Access error: while the controller runs with SR0 clear, a DR read in input mode or a DR
    // write in output mode sets SR2.
    KpSignals& w = u.sig;

    // 9: access error.
    w.stSR2 =
        (w.CR2 == 1 && w.SR0 == 0 && ((w.DRout == 1 && w.CR0 == 1) || (w.DRin == 1 && w.CR0 == 0)))
            ? 1
            : 0;

    // 10-12: bus outputs.
    KpBusOutputs& out = u.st.out;
    out.dbusDrive = 0;
    // Sources overwrite DBUS in this order, so a later active one wins; SR goes out as its three
    // low bits.
    if (w.CRout == 1) {
        bus.DBUS = u.st.KpCR;
        out.dbusDrive = 1;
    }
    if (w.DRout == 1) {
        bus.DBUS = u.st.KpDR;
        out.dbusDrive = 1;
    }
    if (w.IERout == 1) {
        bus.DBUS = u.st.KpIER;
        out.dbusDrive = 1;
    }
    if (w.SRout == 1) {
        bus.DBUS = static_cast<uint16_t>(u.st.KpSR & 0x7);
        out.dbusDrive = 1;
    }
    out.fcbusDrive = w.OEfcbus;
    // FCBUS is active low, so fcbus 1 drives 0; the last value stays while the line is not driven.
    if (w.OEfcbus == 1) out.fcbusValue = w.fcbus == 1 ? 0 : 1;
    out.intrDrive = u.st.intr == 1 ? 1 : 0;
}

void Kp_ClockEdge(IoUnits& io, const SystemBus& bus, int device) {
    if (!IsKpUnit(device)) return;
    const size_t d = static_cast<size_t>(device);
    PeripheralController& u = io.kp[d];
    KpState& st = u.st;
    const KpSignals& s = u.sig;

    io_logic::StepCounter(st.CNTkp, s.ldCNTkp, s.incCNTkp, 4 * s.C2kp + 2 * s.C1kp + s.C0kp);
    io_logic::StepCounter(st.CNTkc, s.ldCNTkc, s.incCNTkc, 2 * s.C1kc + s.C0kc);
    if (s.DRin == 1 || s.DRain == 1) st.KpDR = s.KpDrInput;
    if (s.ADRin == 1 || s.ADRpin == 1) io.dev[d].st.UnitDRAUX = s.KpAdrInput;
    if (io_logic::CrLoads(s.CRin, st.FFldCR, s.CR2, bus)) {
        st.KpCR = static_cast<uint16_t>(bus.DBUS & 0xF);
    }
    if (s.IERin == 1) st.KpIER = static_cast<uint16_t>(bus.DBUS & 0xFF);

    // Sets come before clears, so a flag both set and cleared in one cycle ends at 0; the same
    // holds for RDDR and WRDR below.
    uint8_t sr0 = Bit(st.KpSR, 0), sr1 = Bit(st.KpSR, 1), sr2 = Bit(st.KpSR, 2);
    if (s.stSR0 == 1) sr0 = 1;
    if (s.stSR1 == 1) sr1 = 1;
    if (s.stSR2 == 1) sr2 = 1;
    if (s.clSR0 == 1 || s.clSR0kc == 1) sr0 = 0;
    if (s.clSR1 == 1) sr1 = 0;
    if (s.clSR2 == 1) sr2 = 0;
    st.KpSR = static_cast<uint16_t>(sr2 << 2 | sr1 << 1 | sr0);

    if (s.stRDDRkp == 1 || s.stRDDRkc == 1) st.RDDR = 1;
    if (s.stWRDR == 1) st.WRDR = 1;
    if (s.clRDDR == 1) st.RDDR = 0;
    if (s.clWRDR == 1) st.WRDR = 0;

    // rds and wrs latch this cycle's select and strobes for KonCpu's next pass.
    st.rds = (s.select == 1 && s.rdbus == 1) ? 1 : 0;
    st.wrs = (s.select == 1 && s.wrbus == 1) ? 1 : 0;

    // The acknowledge runs as a daisy chain: controllers 1 and 5 take it from the bus chain
    // inputs, and each other controller takes the intaout of the one before it.
    const uint8_t chainIn = device == 1   ? io.chain.kp1
                            : device == 5 ? io.chain.kp2
                                          : io.kp[d - 1].sig.intaout;
    io_logic::InterruptClockEdge(st, s, chainIn, st.INTR);
    // This cycle's CRin is kept for the next edge's CrLoads test.
    st.FFldCR = s.CRin;
}

}  // namespace drimo
