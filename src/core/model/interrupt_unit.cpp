/*
 * Models the processor's interrupt unit as combinational steps and clock-edge steps that share
 * cpu.irq, cpu.sig, PSW and the bus lines. Requests on intr1..3 reach SINTR either straight from
 * the lines or through the PINTR latches, depending on PSW bit E. On ldprcod they load the PRIRR
 * flip-flops, which IMR masks and the priority coder ranks against the PSW level to form prirr,
 * prekid and the inta lines; the entry number then goes onto IBUS. At the edge a level is cleared
 * only when clirr names the level that PSW showed before that edge.
 */
#include "core/model/interrupt_unit.h"

#include "core/model/operating_unit.h"
#include "core/model/system_bus.h"

namespace drimo {

namespace {

// clear(k): clirr clears only the level that PSW showed before the edge.
bool ClearLevel(const Cpu& cpu, int k) {
    return cpu.sig.clirr == 1 && cpu.PswLevelSample == k;
}

// Set/clear flip-flop of the processor: keeps its value when both or neither act.
void SetClear(uint8_t& ff, bool set, bool clear) {
    if (set && !clear) ff = 1;
    if (clear && !set) ff = 0;
}

}  // namespace

// Example: (true, true, false) gives 3, (false, false, true) gives 1, and all false gives 0.
int PriorityCode(bool third, bool second, bool first) {
    return third ? 3 : second ? 2 : first ? 1 : 0;
}

void Int_MaskableRequests(Cpu& cpu, const SystemBus& bus) {
    InterruptUnit& u = cpu.irq;
    // Called several times a pass: the three levels are written out rather than looped over.
    if (Bit(cpu.PSW, psw::E) == 1) {
        u.SINTR[1] = u.PINTR[1];
        u.SINTR[2] = u.PINTR[2];
        u.SINTR[3] = u.PINTR[3];
    } else {
        const BusLines& l = bus.lines;
        const BusDriven& d = bus.driven;
        u.SINTR[1] = LineActiveLow(l.intr1, d.intr1) ? 1 : 0;
        u.SINTR[2] = LineActiveLow(l.intr2, d.intr2) ? 1 : 0;
        u.SINTR[3] = LineActiveLow(l.intr3, d.intr3) ? 1 : 0;
    }
}

void Int_CopyRequests(Cpu& cpu) {
    cpu.irq.TRINMSample = cpu.irq.TRINM;
    cpu.HaltFlagSample = cpu.HaltFlag;
}

void Int_RequestLogic(Cpu& cpu) {
    InterruptUnit& u = cpu.irq;
    const uint8_t ld = cpu.sig.ldprcod;
    // A level is loaded only on ldprcod, so a request that arrives between two ldprcod pulses
    // waits in SINTR.
    for (int k = 1; k <= 3; ++k) u.PRIRRLoad[k] = (ld == 1 && u.SINTR[k] == 1) ? 1 : 0;
    u.PRINMLoad = (ld == 1 && u.TRINMSample == 1) ? 1 : 0;
}

void Int_Priority(Cpu& cpu, SystemBus& bus) {
    InterruptUnit& u = cpu.irq;
    for (int k = 1; k <= 3; ++k) u.irm[k] = (cpu.IMR[k] == 1 && u.PRIRR[k] == 1) ? 1 : 0;
    const int level = PriorityCode(u.irm[3] == 1, u.irm[2] == 1, u.irm[1] == 1);
    // Splits the level into two bits: level 2 gives prl1 = 1 and prl0 = 0.
    u.prl1 = static_cast<uint8_t>(level >> 1);
    u.prl0 = static_cast<uint8_t>(level & 1);
    u.imrprirr = level != 0 ? 1 : 0;
    // The request must be strictly above the PSW level. With L1 = 1 and L0 = 0, pswLevel is 2, so
    // a level-2 request is not accepted and a level-3 request is.
    const int pswLevel = 2 * Bit(cpu.PSW, psw::L1) + Bit(cpu.PSW, psw::L0);
    u.accprirr = level > pswLevel ? 1 : 0;
    CpuSignals& s = cpu.sig;
    s.prirr = (u.accprirr == 1 && Bit(cpu.PSW, psw::I) == 1 && u.imrprirr == 1) ? 1 : 0;
    s.prekid = (Bit(cpu.PSW, psw::T) == 1 || u.PRINS == 1 || s.prirr == 1 || u.PRINM == 1 ||
                u.PRADR == 1 || u.PRCOD == 1)
                   ? 1
                   : 0;

    BusLines& l = bus.lines;
    // While inta is 0, all three acknowledge lines are forced to 0.
    if (cpu.bcu.inta == 0) {
        l.inta1 = l.inta2 = l.inta3 = 0;
    } else if (level != 0) {
        // With no masked request the acknowledge lines stay as they were.
        l.inta1 = level == 1 ? 1 : 0;
        l.inta2 = level == 2 ? 1 : 0;
        l.inta3 = level == 3 ? 1 : 0;
    }
}

void Int_EntryOnIbus(Cpu& cpu) {
    const InterruptUnit& u = cpu.irq;
    if (cpu.sig.BRUNMSKout == 1) {
        // PRCOD gives 3, PRADR gives 2, PRINM gives 1, and none gives 0. If BRUMASKout is also 1,
        // the write below overwrites this one.
        cpu.IBUS = static_cast<uint16_t>(PriorityCode(u.PRCOD == 1, u.PRADR == 1, u.PRINM == 1));
    }
    if (cpu.sig.BRUMASKout == 1) {
        // The entry follows the accepted level, the one acknowledged and written into PSW: a
        // masked request beside it must not send the processor to its handler.
        cpu.IBUS = static_cast<uint16_t>(4 + 2 * u.prl1 + u.prl0);
    }
}

void Int_LoadMask(Cpu& cpu) {
    // The mask loads only when the low four bits of the sampled IRH are all zero. IMR[0..3] then
    // take IBUS bits 0..3, element 0 included.
    cpu.sel.IMRIMin = (cpu.sig.INTREGin == 1 && (cpu.IRHSample & 0xF) == 0) ? 1 : 0;
    if (cpu.sel.IMRIMin == 1) {
        for (int j = 0; j <= 3; ++j) cpu.IMR[j] = Bit(cpu.IBUS, j);
    }
}

void Int_LineSync(Cpu& cpu, const SystemBus& bus) {
    const BusLines& l = bus.lines;
    const BusDriven& d = bus.driven;
    SetClear(cpu.irq.PINTR[1], LineActiveLow(l.intr1, d.intr1), ClearLevel(cpu, 1));
    SetClear(cpu.irq.PINTR[2], LineActiveLow(l.intr2, d.intr2), ClearLevel(cpu, 2));
    SetClear(cpu.irq.PINTR[3], LineActiveLow(l.intr3, d.intr3), ClearLevel(cpu, 3));
}

void Int_RequestFlops(Cpu& cpu) {
    InterruptUnit& u = cpu.irq;
    // If PRIRRLoad and the clear act at the same edge, the flip-flop keeps its old value.
    for (int k = 1; k <= 3; ++k) SetClear(u.PRIRR[k], u.PRIRRLoad[k] == 1, ClearLevel(cpu, k));
}

void Int_InternalFlops(Cpu& cpu, const SystemBus& bus) {
    InterruptUnit& u = cpu.irq;
    const CpuSignals& s = cpu.sig;
    const bool grop = cpu.dec.IllegalInstruction == 1;
    // TRINM takes inm compared with 1, not through LineActiveLow as the intr lines are.
    SetClear(u.TRINM, bus.lines.inm == 1, s.clinm == 1);
    // Reads TRINMSample, the copy made before the edge, so a TRINM set at this same edge reaches
    // PRINM only at a later ldprcod.
    SetClear(u.PRINM, s.ldprcod == 1 && u.TRINMSample == 1, s.clinm == 1);
    // Each ldprcod rewrites PRCOD to the illegal-instruction flag. If clprcod acts together with
    // an ldprcod that sets it, the flip-flop holds.
    SetClear(u.PRCOD, s.ldprcod == 1 && grop, s.clprcod == 1 || (s.ldprcod == 1 && !grop));
    SetClear(u.PRADR, s.stpradr == 1, s.clpradr == 1);
    SetClear(u.PRINS, s.stprins == 1, s.clprins == 1);
}

}  // namespace drimo
