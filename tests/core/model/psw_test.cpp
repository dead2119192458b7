/*
 * Checks two stages of flag logic. Alu_Indicators derives N, Z, C and V from the instruction
 * decoded from IRH, the ALU operation set in cpu.ops and the operands X and Y. Psw_Next then
 * combines PSW, IBUS, the indicators, the accepted interrupt level and the set and clear signals
 * into NextPsw. Indicator cases must run Cpu_Decode, Alu_Select and Alu_Indicators in that order.
 */
#include "core/model/psw.h"

#include <gtest/gtest.h>

#include "core/model/operating_unit.h"

namespace drimo {
namespace {

// IRH picks the instruction, op the ALU result, and n, z, c and v are the expected indicators.
struct IndicatorCase {
    const char* name;
    uint16_t irh;
    AluOp op;
    uint16_t x, y;
    uint8_t carry;  // PSW C before
    uint8_t n, z, c, v;
};

// ADD 0x7FFF + 1 gives 0x8000, so N and V are set. Compare uses subtraction but never sets V, and
// logic and transfer operations carry the old C through. JMP and an illegal code give only Z
// whatever the ALU adds; HALT gives all zero.
const IndicatorCase kIndicatorCases[] = {
    {"ADD signed overflow", 0x4000, AluOp::add, 0x7FFF, 0x0001, 0, 1, 0, 0, 1},
    {"ADD carry and overflow", 0x4000, AluOp::add, 0x8000, 0x8000, 0, 0, 1, 1, 1},
    {"ADD plain", 0x4000, AluOp::add, 0x0001, 0x0001, 1, 0, 0, 0, 0},
    {"INC overflow", 0xF840, AluOp::inc, 0x7FFF, 0, 0, 1, 0, 0, 1},
    {"INC wrap", 0xF840, AluOp::inc, 0xFFFF, 0, 0, 0, 1, 1, 0},
    {"SUB overflow", 0x5000, AluOp::sub, 0x8000, 0x0001, 0, 0, 0, 0, 1},
    {"SUB borrow", 0x5000, AluOp::sub, 0x0003, 0x0005, 0, 1, 0, 1, 0},
    {"SUB negative minus positive", 0x5000, AluOp::sub, 0x7FFF, 0xFFFF, 0, 1, 0, 1, 1},
    {"CMP never overflows", 0xEE00, AluOp::sub, 0x8000, 0x0001, 0, 0, 0, 0, 0},
    {"CMP borrow", 0xEE00, AluOp::sub, 0x0003, 0x0005, 0, 1, 0, 1, 0},
    {"CMP equal", 0xEE00, AluOp::sub, 0x1234, 0x1234, 1, 0, 1, 0, 0},
    {"DEC of zero", 0xF850, AluOp::dec, 0x0000, 0, 0, 1, 0, 1, 0},
    {"DEC overflow", 0xF850, AluOp::dec, 0x8000, 0, 1, 0, 0, 0, 1},
    {"SL out of bit 15", 0xF8C0, AluOp::sl, 0x8000, 0, 0, 0, 1, 1, 0},
    {"ROL", 0xF8E0, AluOp::rol, 0x4000, 0, 1, 1, 0, 0, 0},
    {"ROLC", 0xF8F0, AluOp::rolc, 0x8000, 0, 1, 0, 0, 1, 0},
    {"ASR out of bit 0", 0xF880, AluOp::asr, 0x0001, 0, 0, 0, 1, 1, 0},
    {"LSR", 0xF890, AluOp::lsr, 0x0002, 0, 1, 0, 0, 0, 0},
    {"ROR", 0xF8A0, AluOp::ror, 0x0001, 0, 0, 1, 0, 1, 0},
    {"RORC", 0xF8B0, AluOp::rorc, 0x0001, 0, 1, 1, 0, 1, 0},
    {"AND keeps C", 0x8000, AluOp::and_, 0x0F0F, 0xF0F0, 1, 0, 1, 1, 0},
    {"TST keeps C", 0xEF00, AluOp::trans, 0x8000, 0, 1, 1, 0, 1, 0},
    {"LOAD keeps C 0", 0xF000, AluOp::trans, 0x0001, 0, 0, 0, 0, 0, 0},
    {"STORE keeps C", 0xF400, AluOp::trans, 0x0001, 0, 1, 0, 0, 1, 0},
    {"MVRIR keeps C", 0xE500, AluOp::trans, 0x0001, 0, 1, 0, 0, 1, 0},
    {"POP keeps C", 0xF830, AluOp::trans, 0x0001, 0, 1, 0, 0, 1, 0},
    {"NOT keeps C", 0xF860, AluOp::not_, 0x0000, 0, 1, 1, 0, 1, 0},
    {"JMP gives 0", 0x2C00, AluOp::add, 0xFFFF, 0x0001, 1, 0, 1, 0, 0},
    {"HALT gives 0", 0xFFFE, AluOp::trans, 0x0001, 0, 1, 0, 0, 0, 0},
    {"illegal code", 0x1234, AluOp::add, 0x7FFF, 0x8001, 1, 0, 1, 0, 0},
};

TEST(Indicators, ByDecodedInstruction) {
    for (const IndicatorCase& c : kIndicatorCases) {
        Cpu cpu;
        cpu.IRH = c.irh;
        cpu.ops[c.op] = 1;
        cpu.X = c.x;
        cpu.Y = c.y;
        // 0x0004 is PSW's C bit, which the operations that keep C read back.
        cpu.PSW = c.carry ? 0x0004 : 0x0000;
        Cpu_Decode(cpu);
        Alu_Select(cpu);
        Alu_Indicators(cpu);
        EXPECT_EQ(cpu.ind.IN, c.n) << c.name;
        EXPECT_EQ(cpu.ind.IZ, c.z) << c.name;
        EXPECT_EQ(cpu.ind.IC, c.c) << c.name;
        EXPECT_EQ(cpu.ind.IV, c.v) << c.name;
    }
}

struct PswCase {
    const char* name;
    void (*set)(Cpu&);
    uint16_t psw, ibus, next;
};

// Bits 11..6 are never kept or loaded, and PRREGin with IRH 0001 loads PSW like PSWin. ldpsw and
// ldpswl replace the low four bits and bits 5..4, so 0x8015 with level 10 becomes 0x8025. With
// both the set and clear signal for a bit, or with a load, the old bit is kept.
const PswCase kPswCases[] = {
    {"nothing active clears bits 11..6", [](Cpu&) {}, 0xFFFF, 0x0000, 0xF03F},
    {"PSWin from IBUS FFFF", [](Cpu& c) { c.sig.PSWin = 1; }, 0x0000, 0xFFFF, 0xF03F},
    {"PRREGin with 0001 loads like PSWin",
     [](Cpu& c) {
         c.sig.PRREGin = 1;
         c.IRH = 0xF001;
     },
     0x0000, 0xB035, 0xB035},
    {"PRREGin with 0000 is not PSW",
     [](Cpu& c) {
         c.sig.PRREGin = 1;
         c.IRH = 0xF000;
     },
     0xA000, 0xFFFF, 0xA000},
    {"ldpsw with PSWin clears NZCV",
     [](Cpu& c) {
         c.sig.ldpsw = 1;
         c.sig.PSWin = 1;
     },
     0x0000, 0xFFFF, 0xF030},
    {"ldpswl with PSWin clears L1 L0",
     [](Cpu& c) {
         c.sig.ldpswl = 1;
         c.sig.PSWin = 1;
     },
     0x0000, 0xFFFF, 0xF00F},
    {"ldpsw takes the indicators",
     [](Cpu& c) {
         c.sig.ldpsw = 1;
         c.ind = {1, 0, 1, 1};
     },
     0x8032, 0xFFFF, 0x803D},
    {"ldpswl takes the accepted level",
     [](Cpu& c) {
         c.sig.ldpswl = 1;
         c.irq.prl1 = 1;
         c.irq.prl0 = 0;
     },
     0x8015, 0xFFFF, 0x8025},
    {"stpswi", [](Cpu& c) { c.sig.stpswi = 1; }, 0x0000, 0xFFFF, 0x8000},
    {"clpswi", [](Cpu& c) { c.sig.clpswi = 1; }, 0xF000, 0x0000, 0x7000},
    {"stpswi with clpswi keeps I",
     [](Cpu& c) {
         c.sig.stpswi = 1;
         c.sig.clpswi = 1;
     },
     0x8000, 0x0000, 0x8000},
    {"PSWin with stpswi keeps I",
     [](Cpu& c) {
         c.sig.PSWin = 1;
         c.sig.stpswi = 1;
     },
     0x8000, 0x0000, 0x8000},
    {"PSWin with clpswt keeps T, loads the rest",
     [](Cpu& c) {
         c.sig.PSWin = 1;
         c.sig.clpswt = 1;
     },
     0x4000, 0xB00F, 0xF00F},
    {"stpswt stpswp stpswe",
     [](Cpu& c) {
         c.sig.stpswt = 1;
         c.sig.stpswp = 1;
         c.sig.stpswe = 1;
     },
     0x0000, 0x0000, 0x7000},
    {"clpswt clpswp clpswe",
     [](Cpu& c) {
         c.sig.clpswt = 1;
         c.sig.clpswp = 1;
         c.sig.clpswe = 1;
     },
     0xF03F, 0xFFFF, 0x803F},
};

TEST(PswNext, LoadSetAndClearRules) {
    for (const PswCase& c : kPswCases) {
        Cpu cpu;
        cpu.PSW = c.psw;
        cpu.IBUS = c.ibus;
        c.set(cpu);
        Psw_Next(cpu);
        EXPECT_EQ(cpu.NextPsw, c.next) << c.name;
    }
}

// An illegal code with AluOp::zero gives Z alone, and ldpsw replaces all four low bits, clearing
// the N, C and V that PSW 0x000F held.
TEST(PswNext, IllegalCodeWithLdpswKeepsNAndZFromResult) {
    Cpu cpu;
    cpu.IRH = 0x1234;
    cpu.ops[AluOp::zero] = 1;
    cpu.sig.ldpsw = 1;
    cpu.PSW = 0x000F;
    Cpu_Decode(cpu);
    Alu_Select(cpu);
    Alu_Indicators(cpu);
    Psw_Next(cpu);
    EXPECT_EQ(cpu.NextPsw, 0x0002);  // Z only
}

}  // namespace
}  // namespace drimo
