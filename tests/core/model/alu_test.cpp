/*
 * Drives Alu_Select on a Cpu whose operation flags, X, Y and PSW carry bit are chosen per case,
 * then checks the result, the carry out C16 and other ALU outputs. The table test sets each listed
 * flag to 1, so rows with several flags show which operation wins when more than one is selected.
 * Further tests cover the adder's output when no arithmetic operation is chosen, the carry into
 * bit zero, when the result reaches IBUS, and the operation names.
 */
#include "core/model/alu.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/model/operating_unit.h"

namespace drimo {
namespace {

struct AluCase {
    const char* name;
    std::initializer_list<AluOp> ops;
    uint16_t x, y;
    // Sets PSW to 0x0004 when 1, and to 0 otherwise.
    uint8_t carry;  // PSW C
    uint16_t result;
    uint8_t c16;
};

// Worked rows: 0x1234 + 0x0101 gives 0x1335 with no carry, and 0x8000 + 0x8000 wraps to 0 with C16
// 1. Sub leaves C16 at 1 when no borrow occurs (5 - 3) and at 0 when one does (3 - 5). Rows with
// several operations show the winner: not beats xor, sl beats lsr, zero beats ones, the logic
// block beats add, a shift beats logic, and in the last row ones beats the rest.
const AluCase kCases[] = {
    {"add", {AluOp::add}, 0x1234, 0x0101, 0, 0x1335, 0},
    {"add 8000+8000", {AluOp::add}, 0x8000, 0x8000, 0, 0x0000, 1},
    {"sub 5-3", {AluOp::sub}, 0x0005, 0x0003, 0, 0x0002, 1},
    {"sub 3-5", {AluOp::sub}, 0x0003, 0x0005, 0, 0xFFFE, 0},
    {"sub equal", {AluOp::sub}, 0x7777, 0x7777, 0, 0x0000, 1},
    {"inc FFFF", {AluOp::inc}, 0xFFFF, 0x1234, 0, 0x0000, 1},
    {"inc", {AluOp::inc}, 0x00FF, 0, 0, 0x0100, 0},
    {"dec 0000", {AluOp::dec}, 0x0000, 0x1234, 0, 0xFFFF, 0},
    {"dec", {AluOp::dec}, 0x0100, 0, 0, 0x00FF, 1},
    {"trans", {AluOp::trans}, 0xBEEF, 0xFFFF, 1, 0xBEEF, 0},
    {"and", {AluOp::and_}, 0xF0F0, 0xFF00, 0, 0xF000, 0},
    {"or", {AluOp::or_}, 0xF0F0, 0x0F00, 0, 0xFFF0, 0},
    {"xor", {AluOp::xor_}, 0xF0F0, 0xFF00, 0, 0x0FF0, 0},
    {"not", {AluOp::not_}, 0xF0F0, 0xFF00, 0, 0x0F0F, 0},
    {"not over xor", {AluOp::not_, AluOp::xor_}, 0x00FF, 0xFFFF, 0, 0xFF00, 0},
    {"sl", {AluOp::sl}, 0xC001, 0, 1, 0x8002, 0},
    {"rol", {AluOp::rol}, 0x8001, 0, 0, 0x0003, 0},
    {"rolc carry 1", {AluOp::rolc}, 0x8000, 0, 1, 0x0001, 0},
    {"rolc carry 0", {AluOp::rolc}, 0x8000, 0, 0, 0x0000, 0},
    {"asr", {AluOp::asr}, 0x8001, 0, 0, 0xC000, 0},
    {"lsr", {AluOp::lsr}, 0x8000, 0, 1, 0x4000, 0},
    {"ror", {AluOp::ror}, 0x0001, 0, 0, 0x8000, 0},
    {"rorc carry 0", {AluOp::rorc}, 0x0001, 0, 0, 0x0000, 0},
    {"rorc carry 1", {AluOp::rorc}, 0x0002, 0, 1, 0x8001, 0},
    {"left over right", {AluOp::lsr, AluOp::sl}, 0x0003, 0, 0, 0x0006, 0},
    {"zero", {AluOp::zero}, 0x1234, 0, 0, 0x0000, 0},
    {"ones", {AluOp::ones}, 0x1234, 0, 0, 0xFFFF, 0},
    {"zeroext", {AluOp::zeroext}, 0xFF80, 0, 0, 0x0080, 0},
    {"signext negative", {AluOp::signext}, 0x1280, 0, 0, 0xFF80, 0},
    {"signext positive", {AluOp::signext}, 0xFF7F, 0, 0, 0x007F, 0},
    {"zero over ones", {AluOp::zero, AluOp::ones}, 0x1234, 0, 0, 0x0000, 0},
    {"none", {}, 0x1234, 0x5678, 1, 0x0000, 0},
    {"add with and: logic block", {AluOp::add, AluOp::and_}, 0x00FF, 0x0F0F, 0, 0x000F, 0},
    {"shift over logic", {AluOp::and_, AluOp::sl}, 0x0001, 0x0001, 0, 0x0002, 0},
    {"mixed over all", {AluOp::add, AluOp::not_, AluOp::sl, AluOp::ones}, 1, 1, 0, 0xFFFF, 0},
};

TEST(Alu, OperationTable) {
    for (const AluCase& c : kCases) {
        Cpu cpu;
        // A fresh Cpu for each row, so no flag or register carries over from the previous row.
        for (AluOp o : c.ops) cpu.ops[o] = 1;
        cpu.X = c.x;
        cpu.Y = c.y;
        cpu.PSW = c.carry ? 0x0004 : 0x0000;
        Alu_Select(cpu);
        EXPECT_EQ(cpu.AluResult, c.result) << c.name;
        EXPECT_EQ(cpu.alu.C16, c.c16) << c.name;
    }
}

// With no operation chosen the adder output still follows X (FART equals 0xABCD) while the
// selected result stays 0.
TEST(Alu, AdderRunsWithoutArithmeticOperation) {
    Cpu cpu;
    cpu.X = 0xABCD;
    cpu.Y = 0x1111;
    Alu_Select(cpu);
    EXPECT_EQ(cpu.alu.FART, 0xABCD);
    EXPECT_EQ(cpu.alu.C16, 0);
    EXPECT_EQ(cpu.AluResult, 0x0000);
}

// 0xFFFF + 1 gives an adder output of 0 with carry 1, while the result follows the AND block:
// 0xFFFF AND 0x0001 = 0x0001.
TEST(Alu, AddStillProducesCarryWhenLogicBlockIsSelected) {
    Cpu cpu;
    cpu.ops[AluOp::add] = 1;
    cpu.ops[AluOp::and_] = 1;
    cpu.X = 0xFFFF;
    cpu.Y = 0x0001;
    Alu_Select(cpu);
    EXPECT_EQ(cpu.alu.FART, 0x0000);
    EXPECT_EQ(cpu.alu.C16, 1);
    EXPECT_EQ(cpu.AluResult, 0x0001);
}

// Among these five operations, C0 is 1 only for sub and inc.
TEST(Alu, CarryIntoBitZeroOnlyForSubAndInc) {
    struct {
        AluOp op;
        uint8_t c0;
    } cases[] = {
        {AluOp::add, 0}, {AluOp::sub, 1}, {AluOp::inc, 1}, {AluOp::dec, 0}, {AluOp::trans, 0}};
    for (auto c : cases) {
        Cpu cpu;
        cpu.ops[c.op] = 1;
        Alu_Select(cpu);
        EXPECT_EQ(cpu.alu.C0, c.c0) << AluOpName(static_cast<int>(c.op));
    }
}

// The result goes onto IBUS only when sig.ALUSHIFTout is 1; before that, IBUS keeps 0x1234.
TEST(Alu, DrivesIbusOnlyWithAluShiftOut) {
    Cpu cpu;
    cpu.ops[AluOp::ones] = 1;
    cpu.IBUS = 0x1234;
    Alu_Select(cpu);
    EXPECT_EQ(cpu.IBUS, 0x1234);
    cpu.sig.ALUSHIFTout = 1;
    Alu_Select(cpu);
    EXPECT_EQ(cpu.IBUS, 0xFFFF);
}

// Names are looked up by number from 1 through 20; 0 and 21 lie outside that range and give an
// empty string.
TEST(Alu, OperationNames) {
    EXPECT_EQ(AluOpName(1), "add");
    EXPECT_EQ(AluOpName(static_cast<int>(AluOp::and_)), "and");
    EXPECT_EQ(AluOpName(static_cast<int>(AluOp::not_)), "not");
    EXPECT_EQ(AluOpName(20), "signext");
    EXPECT_EQ(AluOpName(0), "");
    EXPECT_EQ(AluOpName(21), "");
}

}  // namespace
}  // namespace drimo
