/*
 * Runs the processor's operating unit as two passes over one Cpu record. Cpu_Combinational
 * recomputes the decoded selects, the IBUS source and the next values from the current registers.
 * Cpu_ClockEdge then loads registers and flip-flops from what that pass left. Cpu_UpdateFromBus
 * re-reads bus values that another unit may have written since.
 */
#include "core/model/operating_unit.h"

#include "core/model/system_bus.h"

namespace drimo {

namespace {

// Later tests override earlier ones, so regsel1 wins over regsel2 and regsel2 over regsel3.
// Example: IRH 0x0A53 with regsel2 gives (0x0A53 >> 4) & 0xF = 5.
int RegisterNumberOf(uint16_t irh, const CpuSignals& s) {
    int base = 0;
    if (s.regsel3 == 1) base = 8;
    if (s.regsel2 == 1) base = 4;
    if (s.regsel1 == 1) base = 0;
    return (irh >> base) & 0xF;
}

}  // namespace

int Cpu_RegisterNumber(const Cpu& cpu) {
    return RegisterNumberOf(cpu.IRH, cpu.sig);
}

void Cpu_BusMux(Cpu& cpu, SystemBus& bus) {
    const CpuSignals& s = cpu.sig;
    DecodedSelects& d = cpu.sel;
    const int low = cpu.IRH & 0xF;

    // Each active source overwrites IBUS, so when two are on, the later one in this function is
    // what IBUS holds.
    if (s.PCout == 1) cpu.IBUS = cpu.PC;

    // PRREG with IRH bits 3..0 equal to 0 addresses SP and with 1 addresses PSW; INTREG with 0
    // addresses the mask and with 1 addresses IVTP.
    d.SPIMin = (s.PRREGin == 1 && low == 0x0) ? 1 : 0;
    d.SPIMout = (s.PRREGout == 1 && low == 0x0) ? 1 : 0;
    d.SPREGin = (s.SPin == 1 || d.SPIMin == 1) ? 1 : 0;
    d.SPREGout = (s.SPout == 1 || d.SPIMout == 1) ? 1 : 0;
    if (d.SPREGout == 1) cpu.IBUS = cpu.SP;

    if (s.IRHout == 1) cpu.IBUS = cpu.IRH;
    if (s.IRLout == 1) cpu.IBUS = cpu.IRL;
    if (s.Xout == 1) cpu.IBUS = cpu.X;
    if (s.Yout == 1) cpu.IBUS = cpu.Y;

    d.PSWIMout = (s.PRREGout == 1 && low == 0x1) ? 1 : 0;
    d.PSWREGout = (s.PSWout == 1 || d.PSWIMout == 1) ? 1 : 0;
    cpu.PswLevelSample = static_cast<uint8_t>(2 * Bit(cpu.PSW, psw::L1) + Bit(cpu.PSW, psw::L0));
    if (d.PSWREGout == 1) cpu.IBUS = cpu.PSW;

    if (s.REGout == 1) cpu.IBUS = cpu.GPR[static_cast<size_t>(Cpu_RegisterNumber(cpu))];

    // MAR reaches ABUS only when it is not on IBUS and a bus read or write output is enabled;
    // otherwise ABUS keeps its last value.
    if (s.MARout == 1) {
        cpu.IBUS = cpu.MAR;
    } else if (cpu.bcu.OEread == 1 || cpu.bcu.OEwrite == 1) {
        bus.ABUS = cpu.MAR;
    }
    if (s.MDRout == 1) {
        cpu.IBUS = cpu.MDR;
    } else if (cpu.bcu.OEwrite == 1) {
        bus.DBUS = cpu.MDR;
    }

    d.IMRIMout = (s.INTREGout == 1 && low == 0x0) ? 1 : 0;
    if (d.IMRIMout == 1) {
        // The mask register is four bits wide: the rest of IBUS keeps what it holds.
        cpu.IBUS = static_cast<uint16_t>((cpu.IBUS & 0xFFF0u) | cpu.IMR[3] << 3 | cpu.IMR[2] << 2 |
                                         cpu.IMR[1] << 1 | cpu.IMR[0]);
    }

    cpu.sig.IVTPIMin = (s.INTREGin == 1 && low == 0x1) ? 1 : 0;
    d.IVTPIMout = (s.INTREGout == 1 && low == 0x1) ? 1 : 0;
    cpu.sig.IVTPREGout = (s.IVTPout == 1 || d.IVTPIMout == 1) ? 1 : 0;
    if (cpu.sig.IVTPREGout == 1) cpu.IBUS = cpu.IVTP;
}

void Cpu_Combinational(Cpu& cpu, SystemBus& bus) {
    // Psw_Next reads the final IBUS, so it follows Cpu_BusMux and the interrupt entry, and the
    // indicators need the ALU result selected just before them.
    Cpu_Decode(cpu);
    Bcu_Control(cpu, bus);
    Int_CopyRequests(cpu);
    Int_RequestLogic(cpu);
    Cpu_BusMux(cpu, bus);
    Int_Priority(cpu, bus);
    Int_EntryOnIbus(cpu);
    Alu_Select(cpu);
    Alu_Indicators(cpu);
    Psw_Next(cpu);
    Bcu_MdrSelect(cpu, bus);
}

void Cpu_LoadRegisters(Cpu& cpu) {
    const CpuSignals& s = cpu.sig;
    if (s.IRHin == 1) cpu.IRH = cpu.IBUS;
    if (s.IRLin == 1) cpu.IRL = cpu.IBUS;
    if (s.IVTPIMin == 1) cpu.IVTP = cpu.IBUS;
    if (s.MARin == 1) cpu.MAR = cpu.IBUS;
    // MDR loads MdrInput, not IBUS, for both load signals.
    if (s.MDRin == 1 || cpu.bcu.ldMDR == 1) cpu.MDR = cpu.MdrInput;
    if (s.PCin == 1) cpu.PC = cpu.IBUS;
    // sthalt wins when both halt signals are on.
    if (s.sthalt == 1) {
        cpu.HaltFlag = 1;
    } else if (s.clhalt == 1) {
        cpu.HaltFlag = 0;
    }
    // PSW is loaded on every edge; bits that no signal changes come back unchanged through
    // NextPsw.
    cpu.PSW = cpu.NextPsw;
    // The register number comes from IRH as just loaded.
    if (s.REGin == 1) cpu.GPR[static_cast<size_t>(Cpu_RegisterNumber(cpu))] = cpu.IBUS;
    if (cpu.sel.SPREGin == 1) cpu.SP = cpu.IBUS;
    if (s.Xin == 1) cpu.X = cpu.IBUS;
    if (s.Yin == 1) cpu.Y = cpu.IBUS;
}

void Cpu_ClockEdge(Cpu& cpu, SystemBus& bus) {
    Bcu_ClockEdge(cpu, bus);
    Cpu_LoadRegisters(cpu);
    Int_LoadMask(cpu);
    Int_LineSync(cpu, bus);
    Int_RequestFlops(cpu);
    Bcu_HoldAck(cpu, bus);
    Bcu_CycleFlops(cpu);
    Int_InternalFlops(cpu, bus);
}

void Cpu_UpdateFromBus(Cpu& cpu, const SystemBus& bus) {
    Int_MaskableRequests(cpu, bus);
    // While MDRin is 1, the MdrInput chosen in the pass is kept.
    if (cpu.sig.MDRin == 0) cpu.MdrInput = bus.DBUS;
}

}  // namespace drimo
