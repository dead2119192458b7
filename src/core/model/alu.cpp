#include "core/model/alu.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "core/model/operating_unit.h"

namespace drimo {

namespace {

// The operation bytes as three words (the last bytes padded with 0), so that each block's test
// "is any of my operations 1" takes a few word operations.
using OpWords = std::array<uint64_t, 3>;
static_assert(sizeof(AluOps) <= sizeof(OpWords));

// 0xFF in the bytes of operations first..last.
constexpr OpWords BlockMask(int first, int last) {
    OpWords m{};
    for (int i = first; i <= last; ++i) {
        m[static_cast<std::size_t>(i / 8)] |= uint64_t{0xFF} << (8 * (i % 8));
    }
    return m;
}

// 0x80 in every byte that is exactly 1, 0 in the others: b ^ 1 is 0 just there, and the sum below
// sets the top bit of every byte that is not 0 without carrying into the next byte.
OpWords BytesEqualToOne(const AluOps& ops) {
    OpWords w{};
    std::memcpy(w.data(), ops.op.data(), sizeof ops.op);
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
    for (uint64_t& v : w) {
        const uint64_t z = v ^ kOnes;
        v = ~(((z & kLow7) + kLow7) | z) & ~kLow7;
    }
    return w;
}

bool AnyOf(const OpWords& ones, const OpWords& block) {
    return ((ones[0] & block[0]) | (ones[1] & block[1]) | (ones[2] & block[2])) != 0;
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
    static constexpr OpWords kArith = BlockMask(1, 5), kLogic = BlockMask(6, 9),
                             kShift = BlockMask(10, 16), kMixed = BlockMask(17, 20);
    const OpWords ones = BytesEqualToOne(cpu.ops);
    int block = 0;  // the highest block with an active operation wins
    if (AnyOf(ones, kArith)) block = 1;
    if (AnyOf(ones, kLogic)) block = 2;
    if (AnyOf(ones, kShift)) block = 3;
    if (AnyOf(ones, kMixed)) block = 4;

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
