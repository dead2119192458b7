/*
 * Models a DMA controller in two halves that run once per clock. Dma_Combinational reads the
 * latched DmaState and the system bus, derives the signals of three step-counter machines (DmaPer
 * toward the device, DmaCpu answering the processor, DmaMem mastering memory), and drives the bus.
 * It keeps those signals in u.sig. Dma_ClockEdge then applies u.sig to the registers, flags and
 * counters, so a unit's combinational pass must come before its edge. The interrupt acknowledge
 * and the hold grant pass along a chain: unit 9 takes the chain's own lines, and every later unit
 * takes the outputs of unit d-1.
 */
#include <cstddef>
#include <utility>

#include "core/model/io_unit_logic.h"
#include "core/model/io_units.h"
#include "core/model/system_bus.h"

namespace drimo {

namespace {

using io_logic::Bit;

uint8_t B(bool v) {
    return v ? 1 : 0;
}

// DmaPer: the peripheral side.
void DmaPer(DmaSignals& s) {
    // Traced paths. With mp, step 0 loads 5. Step 5 waits for WRDR and loads the address register.
    // Step 6 raises reqwr, and step 7 waits for wdone, then loads 5 again, or 0 when done. With
    // pm, step 0 counts to 1, and step 1 raises reqrd. Step 2 waits for rdone, and step 3 sends
    // DevicePRP toward UnitDRAUX. Step 4 loads DR when RDDR is set, then loads 1, or 0 once WCR is
    // zero.
    const bool run = s.CR2 == 1;
    const bool done = s.done == 1;
    const bool RDDR = s.q.RDDR == 1;
    const bool WRDR = s.q.WRDR == 1;
    const int T = s.q.DmaStepPer;
    switch (T) {
        case 0:
            s.stRDDRkp = B(run && s.pm == 1);
            s.clWRDR = B(run && s.mp == 1 && !done);
            break;
        case 1:
            s.reqrd = 1;
            break;
        case 3:
            s.ADRpin = 1;
            break;
        case 4:
            s.DRain = B(run && RDDR);
            s.clRDDR = B(RDDR);
            break;
        case 5:
            s.ADRin = B(run && WRDR);
            s.clWRDR = B(WRDR);
            break;
        case 6:
            s.reqwr = 1;
            break;
        default:
            break;
    }
    // A cleared CR2 in any step from 1 to 7 loads 0, because every C bit needs run. Step 0 simply
    // stays.
    const bool stopped = !run && T >= 1 && T <= 7;
    s.ldCNTkp = B((T == 0 && run && s.mp == 1 && !done) || (T == 4 && run && RDDR) ||
                  (T == 7 && run && s.wdone == 1) || stopped);
    s.incCNTkp = B((T == 0 && run && s.pm == 1 && !done) || (T == 1 && run) ||
                   (T == 2 && run && s.rdone == 1) || (T == 3 && run) || (T == 5 && run && WRDR) ||
                   (T == 6 && run));
    s.C2kp = B((T == 0 && run && s.mp == 1 && !done) || (T == 7 && run && s.wdone == 1 && !done));
    s.C1kp = 0;
    // C1kp stays 0, so the only load targets are 0, 1 and 5. For example, C2kp and C0kp both set
    // give 4 + 1 = 5 at the edge.
    s.C0kp = B(s.C2kp == 1 || (T == 4 && run && RDDR && !done));
}

// DmaCPU: the bus slave that answers the processor.
void DmaCpu(DmaSignals& s) {
    // From step 0, a read strobe counts to 1, a write loads 2 (C1kc), and an acknowledge loads 3
    // (C1kc and C0kc). Each of steps 1 to 3 holds while its strobe stays, and loads 0 once the
    // strobe drops, because the C bits are then 0.
    const bool rds = s.q.rds == 1;
    const bool wrs = s.q.wrs == 1;
    const bool intas = s.intas == 1;
    const int T = s.q.DmaStepBus;
    switch (T) {
        case 0:
            // The fcbus output is enabled from the first step of any request; its active level is
            // asserted only in steps 1 to 3.
            s.OEfcbus = B(rds || wrs || intas);
            break;
        case 1:
            s.OEfcbus = 1;
            if (rds) {
                s.fcbus = 1;
                s.CRout = s.selCR;
                s.SRout = s.selSR;
                s.IERout = s.selIER;
                s.WCRout = s.selWCR;
            }
            break;
        case 2:
            s.OEfcbus = 1;
            if (wrs) {
                s.fcbus = 1;
                s.CRin = s.selCR;
                s.IERin = s.selIER;
                s.WCRin = s.selWCR;
                s.AR1in = s.selAR1;
                s.AR2in = s.selAR2;
            }
            break;
        case 3:
            s.OEfcbus = 1;
            if (intas) {
                s.fcbus = 1;
                s.IERout = 1;
            } else {
                // When the acknowledge ends in step 3, clFFintr is raised in the same pass in
                // which the counter loads 0.
                s.clFFintr = 1;
            }
            break;
        default:
            break;
    }
    s.C1kc = B(T == 0 && (intas || wrs));
    s.C0kc = B(T == 0 && intas);
    s.ldCNTkc =
        B((T == 0 && (wrs || intas)) || (T == 1 && !rds) || (T == 2 && !wrs) || (T == 3 && !intas));
    s.incCNTkc = B(T == 0 && rds);
}

// DmaMEM: the bus master.
void DmaMem(DmaSignals& s) {
    // Traced paths. pm runs 0, 1 (wait for RDDR clear, request hold), 2 (write DR to AR2), 3
    // (count the word), then 4 and 5. mp runs 0, 7 (wait for WRDR clear), 8 (read AR1), 9, 10 and
    // 11. mm runs 0, 13, 14 (read), 15 (write), 16, 17 and 18.
    const bool run = s.CR2 == 1;
    const bool done = s.done == 1;
    const bool hldas = s.hldas == 1;
    const bool burst = s.CR7 == 1;
    const bool down = s.CR6 == 1;
    const bool stepSource = s.CR5 == 1;
    const int T = s.q.DmaStepMem;
    // load holds the counter target. -1 means no load, 0 returns to idle, and other values are
    // encoded on C3..C0 below.
    int load = -1;  // -1: no load
    bool inc = false;
    switch (T) {
        case 0:
            // In step 0, a WCR of zero sets SR0, and also the interrupt flip-flop when CR1 is set.
            // With words left, the mode picks the path.
            s.stSR0 = B(run && done);
            s.stFFintr = B(run && done && s.CR1 == 1);
            if (run && !done) {
                if (s.mp == 1) load = 7;
                if (s.mm == 1) load = 13;
                if (s.pm == 1) inc = true;
            }
            break;
        case 1:
            s.sthold = B(run && s.q.RDDR == 0 && !hldas);
            if (!run)
                load = 0;
            else if (s.q.RDDR == 0)
                inc = true;
            break;
        case 2:
        case 15:
            // The strobe is asserted only while the grant is held. The counter advances on enFFC,
            // the end of the memory's function-complete answer, so the step repeats until then.
            if (hldas) s.write = s.AR2out = s.DRout = 1;
            inc = hldas && s.enFFC == 1;
            break;
        case 8:
        case 14:
            if (hldas) s.read = s.AR1out = 1;
            inc = hldas && s.enFFC == 1;
            break;
        case 3:
            // One word is done here: WCR counts down, RDDR is set again for the next device read,
            // and AR2 steps down when CR6 is set, up otherwise.
            s.decWCR = s.stRDDRkm = 1;
            s.clhold = B(!burst);
            s.incAR2 = B(!down);
            s.decAR2 = B(down);
            inc = true;
            break;
        case 9:
            s.decWCR = s.stWRDR = 1;
            s.clhold = B(!burst);
            s.incAR1 = B(!down);
            s.decAR1 = B(down);
            inc = true;
            break;
        case 16:
            s.decWCR = 1;
            s.clhold = B(!burst);
            // With CR5 clear, the source address stays fixed.
            s.incAR1 = B(!down && stepSource);
            s.decAR1 = B(down && stepSource);
            s.incAR2 = B(!down);
            s.decAR2 = B(down);
            inc = true;
            break;
        case 4:
        case 10:
        case 17:
            // In burst mode, hold is kept across words and dropped only when done. Otherwise it is
            // dropped after each word, and step 5, 11 or 18 waits for the grant to go before
            // requesting again.
            s.clhold = B(burst && done);
            if (done)
                load = 0;
            else if (burst)
                load = T == 4 ? 1 : T == 10 ? 7 : (stepSource ? 14 : 15);
            else
                inc = true;
            break;
        case 5:
        case 11:
            if (!run)
                load = 0;
            else if (!hldas)
                load = T == 5 ? 1 : 7;
            break;
        case 7:
            s.sthold = B(run && s.q.WRDR == 0 && !hldas);
            if (!run)
                load = 0;
            else if (s.q.WRDR == 0)
                inc = true;
            break;
        case 13:
            s.sthold = B(run);
            if (run)
                inc = true;
            else
                load = 0;
            break;
        case 18:
            s.sthold = B(run && !hldas);
            if (!run)
                load = 0;
            else if (!hldas)
                load = stepSource ? 14 : 15;
            break;
        default:
            break;  // 6, 12 and anything else: stay
    }
    s.incCNTkm = B(inc);
    s.ldCNTkm = B(load >= 0);
    // Load 0 and no load both encode as 0; ldCNTkm tells them apart. C4km is always 0, so a load
    // reaches 15 at most. For example, 13 is 1101, which sets C3, C2 and C0, and the edge rebuilds
    // 8 + 4 + 1. Steps 16 to 18 are reached only by counting.
    const int v = load > 0 ? load : 0;
    s.C4km = 0;
    s.C3km = Bit(static_cast<uint16_t>(v), 3);
    s.C2km = Bit(static_cast<uint16_t>(v), 2);
    s.C1km = Bit(static_cast<uint16_t>(v), 1);
    s.C0km = Bit(static_cast<uint16_t>(v), 0);
}

// If inc and dec are both 1 they cancel. 0xFFFF + 1 wraps to 0.
uint16_t StepAddress(uint16_t a, uint8_t inc, uint8_t dec) {
    // Modulo 2^16, like the register itself.
    if (inc == 1) a = static_cast<uint16_t>(a + 1);
    if (dec == 1) a = static_cast<uint16_t>(a - 1);
    return a;
}

// Bit 2 and the bits above 5 read as 0. For example, sr0 = 1 and sr4 = 1 give 0x11.
uint16_t ComposeSR(uint8_t sr0, uint8_t sr1, uint8_t sr3, uint8_t sr4, uint8_t sr5) {
    return static_cast<uint16_t>(sr5 << 5 | sr4 << 4 | sr3 << 3 | sr1 << 1 | sr0);
}

}  // namespace

// Returns without touching anything for a device that is not a DMA unit. Every signal is
// recomputed from zero on each pass, so a signal holds only for the pass whose conditions raise
// it.
void Dma_Combinational(IoUnits& io, SystemBus& bus, int device) {
    if (!IsDmaUnit(device)) return;
    const size_t d = static_cast<size_t>(device);
    DmaController& u = io.dma[d];
    PeripheralDevice& dev = io.dev[d];
    const DmaState& st = u.st;
    DmaSignals s;  // every signal 0, then set where its condition holds

    // 1
    io_logic::DeviceDone(dev.st, s.rdone, s.wdone);
    s.SR0 = Bit(st.DmaSR, 0);
    s.SR1 = Bit(st.DmaSR, 1);
    s.SR3 = Bit(st.DmaSR, 3);
    s.SR4 = Bit(st.DmaSR, 4);
    s.SR5 = Bit(st.DmaSR, 5);
    s.NewCR2 = Io_NewCR2(bus.DBUS, bus.driven.DBUS);
    // 2
    s.q = st;
    s.IntrPulse = io.IntrPulse[d];
    // The device's pin input mirrors UnitDRAUX as latched; the edge loads UnitDRAUX on ADRin or
    // ADRpin.
    dev.in.PinLine = dev.st.UnitDRAUX;
    // intas means this unit both requests (INTRm) and received the acknowledge. intaout below
    // passes the acknowledge on when the unit does not request. hldas and hldaout split the hold
    // grant the same way, and enrw lets the strobes out only while this unit holds the bus.
    s.intas = B(st.INTRm == 1 && st.FFinta == 1);
    s.hldas = B(st.hldr == 1 && st.FFhlda == 1);
    s.enrw = s.hldas;
    s.hldaout = B(st.hldr == 0 && st.FFhlda == 1);
    s.CR0 = Bit(st.DmaCR, 0);
    s.CR1 = Bit(st.DmaCR, 1);
    s.CR2 = Bit(st.DmaCR, 2);
    s.CR3 = Bit(st.DmaCR, 3);
    s.CR4 = Bit(st.DmaCR, 4);
    s.CR5 = Bit(st.DmaCR, 5);
    s.CR6 = Bit(st.DmaCR, 6);
    s.CR7 = Bit(st.DmaCR, 7);
    s.DmaDrInput = u.sig.DmaDrInput;  // set by the propagation pass
    // 3, 5: address decode, strobes, function complete.
    io_logic::DmaBusInputs(s, bus, io.UnitAddress[d]);
    // 4
    s.done = B(st.DmaWCR == 0);
    // 5
    s.intaout = B(st.INTRm == 0 && st.FFinta == 1);
    // enFFC is 1 for the one pass after function complete falls, because DFFC holds FFC from the
    // previous edge.
    s.enFFC = B(s.enrw == 1 && st.DFFC == 1 && st.FFC == 0);
    // 6
    s.mp = B(s.CR4 == 0 && s.CR0 == 0);
    s.pm = B(s.CR4 == 0 && s.CR0 == 1);
    s.mm = B(s.CR4 == 1);
    // 7
    DmaPer(s);
    DmaCpu(s);
    DmaMem(s);
    // 8
    s.DmaAdrInput = s.ADRpin == 1 ? dev.st.DevicePRP : st.DmaDR;

    // Stored before Dma_ApplyWriteRule, which is handed io rather than s. The SR set signals below
    // are then taken from the stored copy.
    u.sig = s;
    dev.in.reqrd = s.reqrd;
    dev.in.reqwr = s.reqwr;

    // 9
    Dma_ApplyWriteRule(io, bus, device);
    DmaSignals& w = u.sig;
    // SR3, SR4 and SR5 record a processor access to WCR, or a write to AR1 or AR2, made while a
    // block is running and SR0 is still clear.
    const bool midBlock = w.SR0 == 0 && w.CR2 == 1;
    w.stSR3 = B(midBlock && (w.WCRin == 1 || w.WCRout == 1));
    w.stSR4 = B(midBlock && w.AR1in == 1);
    w.stSR5 = B(midBlock && w.AR2in == 1);

    // 10: DBUS, a later source replacing an earlier one.
    DmaBusOutputs& out = u.st.out;
    out.dbusDrive = 0;
    // Order decides overlaps: a later enabled source overwrites DBUS, so SR beats DR, which beats
    // WCR, IER and CR.
    const std::pair<uint8_t, uint16_t> dbusSources[] = {
        {w.CRout, st.DmaCR},
        {w.IERout, st.DmaIER},
        {w.WCRout, st.DmaWCR},
        {w.DRout, st.DmaDR},
        {w.SRout, ComposeSR(w.SR0, w.SR1, w.SR3, w.SR4, w.SR5)},
    };
    for (const auto& [enable, value] : dbusSources) {
        if (enable == 1) {
            out.dbusDrive = 1;
            bus.DBUS = value;
        }
    }
    // 11: ABUS.
    out.abusDrive = 0;
    // If both address registers were enabled, AR2 would win; no DmaMem step enables both.
    if (w.AR1out == 1) {
        out.abusDrive = 1;
        bus.ABUS = st.DmaAR1;
    }
    if (w.AR2out == 1) {
        out.abusDrive = 1;
        bus.ABUS = st.DmaAR2;
    }
    // 12: strobes, function complete, request lines.
    w.OEread = B(w.read == 1 && w.enrw == 1);
    w.OEwrite = B(w.write == 1 && w.enrw == 1);
    out.rdbusDrive = w.OEread;
    // The strobes and function complete are active low, so rd at 1 drives 0. The value keeps its
    // last setting while the line is not driven.
    if (w.OEread == 1) out.rdbusValue = st.rd == 1 ? 0 : 1;
    out.wrbusDrive = w.OEwrite;
    if (w.OEwrite == 1) out.wrbusValue = st.wr == 1 ? 0 : 1;
    out.fcbusDrive = w.OEfcbus;
    if (w.OEfcbus == 1) out.fcbusValue = w.fcbus == 1 ? 0 : 1;
    // hldr and intr come from the latched state, so a change made at an edge shows on the bus from
    // the next pass.
    out.hldrDrive = B(st.hldr == 1);
    out.intrDrive = B(st.intr == 1);
}

// Applies the signals stored by this unit's last Dma_Combinational. q is the state that pass saw,
// so the flip-flops that feed each other (hold, rd issue, FFC) are read as they were before the
// edge, while st is written.
void Dma_ClockEdge(IoUnits& io, const SystemBus& bus, int device) {
    if (!IsDmaUnit(device)) return;
    const size_t d = static_cast<size_t>(device);
    DmaController& u = io.dma[d];
    DmaState& st = u.st;
    const DmaSignals& s = u.sig;
    const DmaState& q = s.q;

    // 1: step counters.
    io_logic::StepCounter(st.DmaStepPer, s.ldCNTkp, s.incCNTkp, 4 * s.C2kp + 2 * s.C1kp + s.C0kp);
    io_logic::StepCounter(st.DmaStepBus, s.ldCNTkc, s.incCNTkc, 2 * s.C1kc + s.C0kc);
    io_logic::StepCounter(st.DmaStepMem, s.ldCNTkm, s.incCNTkm,
                          16 * s.C4km + 8 * s.C3km + 4 * s.C2km + 2 * s.C1km + s.C0km);
    // 2: DR, from the device or from the first clock of the memory's answer.
    if (s.DRain == 1 || (q.FFC == 1 && s.read == 1 && q.DFFC == 0)) st.DmaDR = s.DmaDrInput;
    // 3
    if (s.ADRin == 1 || s.ADRpin == 1) io.dev[d].st.UnitDRAUX = s.DmaAdrInput;
    // 4-5
    if (io_logic::CrLoads(s.CRin, q.FFldCR, s.CR2, bus)) {
        st.DmaCR = static_cast<uint16_t>(bus.DBUS & 0xFF);
    }
    st.FFldCR = s.CRin;
    // 6-9
    if (s.IERin == 1) st.DmaIER = static_cast<uint16_t>(bus.DBUS & 0xFF);
    if (s.WCRin == 1) st.DmaWCR = bus.DBUS;
    // A load and a count in the same edge count down the loaded value, and 0 minus 1 wraps to
    // 0xFFFF.
    if (s.decWCR == 1) st.DmaWCR = static_cast<uint16_t>(st.DmaWCR - 1);
    if (s.AR1in == 1) st.DmaAR1 = bus.DBUS;
    st.DmaAR1 = StepAddress(st.DmaAR1, s.incAR1, s.decAR1);
    if (s.AR2in == 1) st.DmaAR2 = bus.DBUS;
    st.DmaAR2 = StepAddress(st.DmaAR2, s.incAR2, s.decAR2);
    // 10: a clear wins over a set.
    uint8_t sr0 = Bit(st.DmaSR, 0), sr1 = Bit(st.DmaSR, 1), sr3 = Bit(st.DmaSR, 3);
    uint8_t sr4 = Bit(st.DmaSR, 4), sr5 = Bit(st.DmaSR, 5);
    if (s.stSR0 == 1) sr0 = 1;
    if (s.stSR1 == 1) sr1 = 1;
    if (s.stSR3 == 1) sr3 = 1;
    if (s.stSR4 == 1) sr4 = 1;
    if (s.stSR5 == 1) sr5 = 1;
    if (s.clSR0 == 1) sr0 = 0;
    if (s.clSR1 == 1) sr1 = 0;
    if (s.clSR3 == 1) sr3 = 0;
    if (s.clSR4 == 1) sr4 = 0;
    if (s.clSR5 == 1) sr5 = 0;
    // Rebuilding through ComposeSR clears bit 2 and the bits above 5 at every edge.
    st.DmaSR = ComposeSR(sr0, sr1, sr3, sr4, sr5);
    // 11
    if (s.stRDDRkp == 1 || s.stRDDRkm == 1) st.RDDR = 1;
    if (s.stWRDR == 1) st.WRDR = 1;
    // As with SR, a clear in the same edge overrides a set.
    if (s.clRDDR == 1) st.RDDR = 0;
    if (s.clWRDR == 1) st.WRDR = 0;

    // 12: bus control unit.
    st.rds = B(s.rdbus == 1 && s.select == 1);
    st.wrs = B(s.wrbus == 1 && s.select == 1);

    // Unit 9 takes the acknowledge from the chain itself. Each other unit takes intaout from unit
    // d-1, computed in that unit's combinational pass.
    const uint8_t intaIn = device == 9 ? io.chain.dma : io.dma[d - 1].sig.intaout;
    io_logic::InterruptClockEdge(st, s, intaIn, st.INTRm);

    // A request that would make an idle hldr line active waits while the processor's hlda is
    // still up: that grant answered a request already withdrawn, and the processor may be in a
    // cycle of its own until its next clock takes hlda away. hlda is read as the loop took it
    // before this pass, as every other input of the edge is: at an edge the processor shares,
    // its new hlda is not yet there to be seen.
    const bool hldrActive = LineActiveLow(bus.lines.hldr, bus.driven.hldr);
    const bool mayRequest = q.FFhlda == 0 && (hldrActive || io.chain.dmaGrant == 0);
    // A hold request waits in FFhold until mayRequest, then moves to hldr. clhold is applied last,
    // so it wins over a set in the same edge.
    if (s.sthold == 1) st.FFhold = 1;
    if (q.FFhold == 1 && mayRequest) st.FFhold = 0;
    if (q.FFhold == 1 && mayRequest) st.hldr = 1;
    if (s.clhold == 1) st.hldr = 0;

    const uint8_t grantIn = device == 9 ? io.chain.dmaGrant : io.dma[d - 1].sig.hldaout;
    // The grant follows the same chain as the acknowledge. FFhlda latches it only while the hldr
    // line is active.
    st.FFhlda = B(hldrActive && grantIn == 1);

    // rdIssued limits each cycle to a single rd pulse. rd rises once, rdIssued follows an edge
    // later, FFC drops rd, and enFFC rearms both flags for the next cycle.
    if (s.OEread == 1 && q.rdIssued == 0) st.rd = 1;
    if (s.OEwrite == 1 && q.wrIssued == 0) st.wr = 1;
    if (q.FFC == 1) st.rd = st.wr = 0;
    if (q.rd == 1) st.rdIssued = 1;
    if (q.wr == 1) st.wrIssued = 1;
    if (s.enFFC == 1) st.rdIssued = st.wrIssued = 0;

    // Function complete answers only the unit's own cycles: while another master owns the bus,
    // its answers are no end of a cycle of this unit's.
    st.FFC = B(s.enrw == 1 && LineActiveLow(bus.lines.FCBUS, bus.driven.FCBUS));
    st.DFFC = q.FFC;
    // FDFFC marks an edge at which function complete answered a read.
    st.FDFFC = B(q.FFC == 1 && s.read == 1);
}

}  // namespace drimo
