/*
 * Checks the instruction decoder. Each test writes a 16-bit code into cpu.IRH, calls Cpu_Decode,
 * and reads back cpu.dec: the output number, the mnemonic, the illegal flag and the one-hot
 * DecoderOutputs array. One test pins chosen codes, one sweeps all 65536 codes for the one-hot
 * rules, and one shows that a later decode clears the earlier output. The same Cpu is reused
 * across decodes, so every check also relies on Cpu_Decode resetting what the previous call left.
 */
#include "core/model/decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/model/operating_unit.h"

namespace drimo {
namespace {

// One expected decode. An output of 0 means illegal, and the table test expects IllegalInstruction
// = 1 for it; every such row here uses the mnemonic "grop".
struct DecodeCase {
    uint16_t code;
    int output;  // 0: illegal
    const char* mnemonic;
};

// Several ranges are probed at both ends, such as 0x4000 and 0x4FFF both as ADD (17), and 0xF000
// and 0xF3FF both as LOAD (30), so a change in which bits are decoded shows up at an edge of the
// range.
constexpr DecodeCase kCases[] = {
    {0x0000, 1, "BEQL"},   {0x0123, 2, "BNEQ"},     {0x0D00, 14, "BNVF"},  {0x0E00, 0, "grop"},
    {0x0F00, 0, "grop"},   {0x4000, 17, "ADD"},     {0x4FFF, 17, "ADD"},   {0x5A5A, 18, "SUB"},
    {0x8000, 19, "AND"},   {0x9000, 20, "OR"},      {0xA123, 21, "XOR"},   {0x1234, 0, "grop"},
    {0x6000, 0, "grop"},   {0x7000, 0, "grop"},     {0xB000, 0, "grop"},   {0xC000, 0, "grop"},
    {0xD000, 0, "grop"},   {0xE000, 22, "MVRRL"},   {0xE1FF, 23, "MVRRR"}, {0xE200, 24, "MVRPL"},
    {0xE300, 25, "MVRPR"}, {0xE400, 26, "MVRIL"},   {0xE500, 27, "MVRIR"}, {0xE600, 0, "grop"},
    {0xED00, 0, "grop"},   {0xEE00, 28, "CMP"},     {0xEF00, 29, "TST"},   {0xF000, 30, "LOAD"},
    {0xF3FF, 30, "LOAD"},  {0xF400, 31, "STORE"},   {0xF7FF, 31, "STORE"}, {0xF800, 32, "CLR"},
    {0xF810, 0, "grop"},   {0xF820, 33, "PUSH"},    {0xF830, 34, "POP"},   {0xF840, 35, "INC"},
    {0xF850, 36, "DEC"},   {0xF860, 37, "NOT"},     {0xF870, 0, "grop"},   {0xF880, 38, "ASR"},
    {0xF890, 39, "LSR"},   {0xF8A0, 40, "ROR"},     {0xF8B0, 41, "RORC"},  {0xF8C0, 42, "SL"},
    {0xF8D0, 0, "grop"},   {0xF8E0, 43, "ROL"},     {0xF8F0, 44, "ROLC"},  {0xFC00, 45, "RTS"},
    {0xFC01, 46, "RTI"},   {0xFC02, 0, "grop"},     {0xFC07, 0, "grop"},   {0xFC08, 47, "INTD"},
    {0xFC09, 48, "INTE"},  {0xFC0A, 49, "TRPD"},    {0xFC0B, 50, "TRPE"},  {0xFC0C, 51, "VARD"},
    {0xFC0D, 52, "VARE"},  {0xFC0E, 53, "EDGD"},    {0xFC0F, 54, "EDGE"},  {0xFC10, 0, "grop"},
    {0xFFFE, 60, "HALT"},  {0xFFFF, 55, "NOP"},     {0xFFFD, 0, "grop"},   {0xFFEF, 0, "grop"},
    {0xF900, 0, "grop"},   {0xFA00, 0, "grop"},     {0xFB00, 0, "grop"},   {0xFD00, 0, "grop"},
    {0xFE00, 0, "grop"},   {0x2C00, 56, "JMP"},     {0x2D00, 57, "INT"},   {0x2E00, 58, "JSR"},
    {0x2B00, 0, "grop"},   {0x3C00, 59, "JMPRIND"}, {0x3D00, 0, "grop"},
};

// Gives four uppercase hex digits, e.g. 0x0D00 becomes "0D00", so a failed expectation names the
// code; the 8-byte buffer holds the four digits and the terminator.
std::string Hex(uint16_t v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", v);
    return buf;
}

TEST(Decoder, DecodesTheInstructionTable) {
    Cpu cpu;
    for (const DecodeCase& c : kCases) {
        cpu.IRH = c.code;
        Cpu_Decode(cpu);
        EXPECT_EQ(cpu.dec.DecoderOutputNumber, c.output) << Hex(c.code);
        EXPECT_STREQ(cpu.dec.Mnemonic, c.mnemonic) << Hex(c.code);
        EXPECT_EQ(cpu.dec.IllegalInstruction, c.output == 0 ? 1 : 0) << Hex(c.code);
        if (c.output != 0) {
            // Only legal codes have a slot to check; slot 0 is never set, which the sweep asserts.
            EXPECT_EQ(cpu.dec.DecoderOutputs[c.output], 1) << Hex(c.code);
        }
    }
}

TEST(Decoder, EveryCodeGivesAtMostOneOutputAndNeverFifteenOrSixteen) {
    Cpu cpu;
    // The counter is uint32_t because a uint16_t would wrap from 0xFFFF to 0 and the loop would
    // never end.
    for (uint32_t code = 0; code <= 0xFFFF; ++code) {
        cpu.IRH = static_cast<uint16_t>(code);
        Cpu_Decode(cpu);
        int active = 0;
        // Outputs are counted from index 1 through kDecoderOutputCount inclusive, so the array
        // holds one more entry than the count.
        for (int i = 1; i <= kDecoderOutputCount; ++i) active += cpu.dec.DecoderOutputs[i];
        ASSERT_EQ(cpu.dec.DecoderOutputs[0], 0) << Hex(cpu.IRH);
        // Outputs 15 and 16 must never fire for any code; the numbering jumps from BNVF (14) to
        // ADD (17).
        ASSERT_EQ(cpu.dec.DecoderOutputs[15] + cpu.dec.DecoderOutputs[16], 0) << Hex(cpu.IRH);
        // A legal code lights exactly one output and an illegal one lights none.
        ASSERT_EQ(active, cpu.dec.IllegalInstruction == 1 ? 0 : 1) << Hex(cpu.IRH);
        if (active == 0) {
            ASSERT_STREQ(cpu.dec.Mnemonic, "grop") << Hex(cpu.IRH);
        }
    }
}

TEST(Decoder, NewCodeClearsTheOldOutput) {
    Cpu cpu;
    // ADD (output 17) then HALT (output 60): the second decode must clear 17 rather than add to
    // what is already set.
    cpu.IRH = 0x4000;
    Cpu_Decode(cpu);
    cpu.IRH = 0xFFFE;
    Cpu_Decode(cpu);
    EXPECT_EQ(cpu.dec.DecoderOutputs[17], 0);
    EXPECT_EQ(cpu.dec.DecoderOutputs[60], 1);
}

}  // namespace
}  // namespace drimo
