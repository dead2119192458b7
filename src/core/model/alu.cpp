#include "core/model/alu.h"

#include "core/model/operating_unit.h"

namespace drimo {

namespace {

bool AnyOf(const AluOps& ops, int first, int last) {
    for (int i = first; i <= last; ++i) {
        if (ops.op[static_cast<size_t>(i)] == 1) return true;
    }
    return false;
}

}  // namespace

void Alu_Arith(Cpu& cpu) {
    const AluOps& o = cpu.ops;
    AluState& a = cpu.alu;
    a.C0 = (o[AluOp::sub] == 1 || o[AluOp::inc] == 1) ? 1 : 0;
    // Operand B: Y for add, not Y for sub, all ones for dec, zero otherwise.
    const bool complementLow = o[AluOp::dec] == 1 || o[AluOp::sub] == 1;  // Yi = 0 gives 1
    const bool passHigh = o[AluOp::dec] == 1 || o[AluOp::add] == 1;       // Yi = 1 gives 1
    const uint16_t b =
        static_cast<uint16_t>((complementLow ? ~cpu.Y : 0u) | (passHigh ? cpu.Y : 0u));
    const uint32_t sum = uint32_t{cpu.X} + uint32_t{b} + a.C0;
    a.FART = static_cast<uint16_t>(sum);
    a.C16 = static_cast<uint8_t>((sum >> 16) & 1u);
    if (o[AluOp::trans] == 1) {
        a.FART = cpu.X;
        a.C16 = 0;
    }
}

void Alu_Logic(Cpu& cpu) {
    const AluOps& o = cpu.ops;
    uint16_t f = 0;
    if (o[AluOp::not_] == 1) {
        f = static_cast<uint16_t>(~cpu.X);
    } else if (o[AluOp::xor_] == 1) {
        f = cpu.X ^ cpu.Y;
    } else if (o[AluOp::or_] == 1) {
        f = cpu.X | cpu.Y;
    } else if (o[AluOp::and_] == 1) {
        f = cpu.X & cpu.Y;
    }
    cpu.alu.FLOG = f;
}

void Alu_Shift(Cpu& cpu) {
    const AluOps& o = cpu.ops;
    const uint16_t x = cpu.X;
    const uint8_t carry = Bit(cpu.PSW, psw::C);
    const bool shright =
        o[AluOp::asr] == 1 || o[AluOp::lsr] == 1 || o[AluOp::ror] == 1 || o[AluOp::rorc] == 1;
    const bool shleft = o[AluOp::sl] == 1 || o[AluOp::rol] == 1 || o[AluOp::rolc] == 1;
    const bool inRight = (o[AluOp::rorc] == 1 && carry == 1) ||
                         (o[AluOp::asr] == 1 && Bit(x, 15) == 1) ||
                         (o[AluOp::ror] == 1 && Bit(x, 0) == 1);
    const bool inLeft =
        (o[AluOp::rolc] == 1 && carry == 1) || (o[AluOp::rol] == 1 && Bit(x, 15) == 1);
    uint16_t f = 0;
    if (shright) f = static_cast<uint16_t>((inRight ? 0x8000u : 0u) | (x >> 1));
    // A left shift replaces a right one computed in the same pass.
    if (shleft) f = static_cast<uint16_t>((x << 1) | (inLeft ? 1u : 0u));
    cpu.alu.FSHF = f;
}

void Alu_Mixed(Cpu& cpu) {
    const AluOps& o = cpu.ops;
    uint16_t f = 0;
    if (o[AluOp::zero] == 1) {
        f = 0;
    } else if (o[AluOp::ones] == 1) {
        f = 0xFFFF;
    } else if (o[AluOp::zeroext] == 1) {
        f = cpu.X & 0x00FF;
    } else if (o[AluOp::signext] == 1) {
        f = static_cast<uint16_t>((cpu.X & 0x0080) ? (0xFF00u | (cpu.X & 0xFFu)) : (cpu.X & 0xFFu));
    }
    cpu.alu.FZONE = f;
}

void Alu_Select(Cpu& cpu) {
    int block = 0;  // the highest block with an active operation wins
    if (AnyOf(cpu.ops, 1, 5)) block = 1;
    if (AnyOf(cpu.ops, 6, 9)) block = 2;
    if (AnyOf(cpu.ops, 10, 16)) block = 3;
    if (AnyOf(cpu.ops, 17, 20)) block = 4;

    AluState& a = cpu.alu;
    a.FART = a.FLOG = a.FSHF = a.FZONE = 0;
    Alu_Arith(cpu);
    Alu_Logic(cpu);
    Alu_Shift(cpu);
    Alu_Mixed(cpu);

    switch (block) {
        case 1:
            cpu.AluResult = a.FART;
            break;
        case 2:
            cpu.AluResult = a.FLOG;
            break;
        case 3:
            cpu.AluResult = a.FSHF;
            break;
        case 4:
            cpu.AluResult = a.FZONE;
            break;
        default:
            cpu.AluResult = 0;
            break;
    }
    if (cpu.sig.ALUSHIFTout == 1) cpu.IBUS = cpu.AluResult;
}

}  // namespace drimo
