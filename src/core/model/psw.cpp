/*
 * Computes the PSW for the next clock edge. Alu_Indicators derives N, Z, C and V from the ALU
 * result and the decoded instruction. Psw_Next merges them with IBUS, the interrupt priority level
 * and the set and clear signals into NextPsw, which becomes PSW at every edge.
 */
#include "core/model/psw.h"

#include "core/model/operating_unit.h"

namespace drimo {

void Alu_Indicators(Cpu& cpu) {
    const uint16_t f = cpu.AluResult;
    const uint8_t f15 = Bit(f, 15);
    const uint8_t x15 = Bit(cpu.X, 15);
    const uint8_t y15 = Bit(cpu.Y, 15);
    const uint8_t c16 = cpu.alu.C16;
    Indicators& in = cpu.ind;
    in.IN = f15;
    in.IZ = f == 0 ? 1 : 0;

    uint8_t ic = 0;
    uint8_t iv = 0;
    const int n = cpu.dec.DecoderOutputNumber;
    switch (n) {
        // V is set when both operands share a sign the result lacks: 0x7FFF + 0x0001 = 0x8000
        // gives V 1 and C 0.
        case dec::ADD:
            ic = c16;
            iv = ((x15 && y15 && !f15) || (!x15 && !y15 && f15)) ? 1 : 0;
            break;
        case dec::INC:
            ic = c16;
            // Only 0x7FFF + 1 = 0x8000 meets this test.
            iv = (!x15 && f15) ? 1 : 0;
            break;
        // C is the inverted carry out, so it marks a borrow.
        case dec::SUB:
            ic = c16 ? 0 : 1;
            iv = ((x15 && !y15 && !f15) || (!x15 && y15 && f15)) ? 1 : 0;
            break;
        case dec::DEC:
            ic = c16 ? 0 : 1;
            iv = (x15 && !f15) ? 1 : 0;
            break;
        case dec::CMP:
            ic = c16 ? 0 : 1;
            break;
        case dec::SL:
        case dec::ROL:
        case dec::ROLC:
            ic = x15;
            break;
        case dec::ASR:
        case dec::LSR:
        case dec::ROR:
        case dec::RORC:
            ic = Bit(cpu.X, 0);
            break;
        // Any other instruction gets C 0, and V is 0 except for the four arithmetic cases above.
        default:
            // Logic, moves, TST, LOAD, STORE and the stack group keep the carry.
            if ((n >= dec::AND && n <= dec::XOR) || (n >= dec::MVRRL && n <= dec::MVRIR) ||
                (n >= dec::TST && n <= dec::POP) || n == dec::NOT) {
                ic = Bit(cpu.PSW, psw::C);
            }
            break;
    }
    in.IC = ic;
    in.IV = iv;
}

void Psw_Next(Cpu& cpu) {
    const CpuSignals& s = cpu.sig;
    const uint16_t psw = cpu.PSW;
    const uint16_t ibus = cpu.IBUS;
    const uint8_t regIn = (s.PSWin == 1 || (s.PRREGin == 1 && (cpu.IRH & 0xF) == 0x1)) ? 1 : 0;
    cpu.sel.PSWIMin = (s.PRREGin == 1 && (cpu.IRH & 0xF) == 0x1) ? 1 : 0;
    cpu.sel.PSWREGin = regIn;

    uint16_t next = 0;
    // Selector 0 keeps the old bits, 1 takes IBUS and 2 takes the indicators; with both ldpsw and
    // regIn on, neither source is taken and these bits come out 0.
    switch (2 * s.ldpsw + regIn) {  // N, Z, C, V
        case 0:
            next |= psw & 0x000F;
            break;
        case 1:
            next |= ibus & 0x000F;
            break;
        case 2:
            next |= static_cast<uint16_t>(cpu.ind.IN << psw::N | cpu.ind.IZ << psw::Z |
                                          cpu.ind.IC << psw::C | cpu.ind.IV << psw::V);
            break;
        default:
            break;
    }
    switch (2 * s.ldpswl + regIn) {  // L1, L0
        case 0:
            next |= psw & 0x0030;
            break;
        case 1:
            next |= ibus & 0x0030;
            break;
        case 2:
            // L1 and L0 take the interrupt unit's priority level.
            next |= static_cast<uint16_t>(cpu.irq.prl1 << psw::L1 | cpu.irq.prl0 << psw::L0);
            break;
        default:
            break;
    }
    // The four flags I, T, P, E, each set, cleared or loaded from IBUS.
    const auto flag = [&](int bit, uint8_t st, uint8_t cl) {
        uint8_t b = Bit(psw, bit);
        // A flag changes only when exactly one of the IBUS load, set and clear is on; any two of
        // them together leave it as it was.
        if (regIn == 1 && st == 0 && cl == 0) {
            b = Bit(ibus, bit);
        } else if (regIn == 0 && st == 1 && cl == 0) {
            b = 1;
        } else if (regIn == 0 && st == 0 && cl == 1) {
            b = 0;
        }
        next |= static_cast<uint16_t>(b << bit);
    };
    flag(psw::I, s.stpswi, s.clpswi);
    flag(psw::T, s.stpswt, s.clpswt);
    flag(psw::P, s.stpswp, s.clpswp);
    flag(psw::E, s.stpswe, s.clpswe);
    cpu.NextPsw = next;  // bits 11..6 are always 0
}

}  // namespace drimo
