/*
 * Turns the instruction word in IRH into one of sixty decoder outputs. DecodeOutputNumber picks
 * the number from the word's four hexadecimal digits, and DecoderMnemonic names it. Cpu_Decode
 * writes both into cpu.dec, together with the one-hot array and the illegal flag.
 */
#include "core/model/decoder.h"

#include <array>

#include "core/model/operating_unit.h"

namespace drimo {

namespace {

// Ten outputs a row: 0 (illegal), 1..9, 10..19, ...
// clang-format off
constexpr std::array<const char*, kDecoderOutputCount + 1> kMnemonics{
    "grop",
    "BEQL", "BNEQ", "BGRT", "BGRE", "BLSS", "BLEQ", "BGRTU", "BGREU", "BLSSU",
    "BLEQU", "BNEG", "BNNG", "BOVF", "BNVF", "", "", "ADD", "SUB", "AND",
    "OR", "XOR", "MVRRL", "MVRRR", "MVRPL", "MVRPR", "MVRIL", "MVRIR", "CMP", "TST",
    "LOAD", "STORE", "CLR", "PUSH", "POP", "INC", "DEC", "NOT", "ASR", "LSR",
    "ROR", "RORC", "SL", "ROL", "ROLC", "RTS", "RTI", "INTD", "INTE", "TRPD",
    "TRPE", "VARD", "VARE", "EDGD", "EDGE", "NOP", "JMP", "INT", "JSR", "JMPRIND",
    "HALT"};
// clang-format on

// Third digit of F8xx: the one-operand and stack instructions; 0 where the code is illegal.
constexpr std::array<uint8_t, 16> kF8Group{32, 0,  33, 34, 35, 36, 37, 0,
                                           38, 39, 40, 41, 42, 0,  43, 44};
// Fourth digit of FC0x: the instructions without operands; 0 where the code is illegal.
constexpr std::array<uint8_t, 16> kFC0Group{45, 46, 0,  0,  0,  0,  0,  0,
                                            47, 48, 49, 50, 51, 52, 53, 54};

}  // namespace

// Worked examples: 0x0300 has d1 0 and d2 3 and gives output 4 (BGRE). 0xE3xx gives 22 + 3 = 25
// (MVRPR). 0xF5xx has d2 >> 2 equal to 1 and gives 31 (STORE). 0xFFFE gives 60 (HALT), and 0xFFFF
// gives 55 (NOP).
int DecodeOutputNumber(uint16_t irh) {
    const int d1 = irh >> 12;
    const int d2 = (irh >> 8) & 0xF;
    const int d3 = (irh >> 4) & 0xF;
    const int d4 = irh & 0xF;
    switch (d1) {
        case 0x0:
            // The branch group: digits 0 to D give outputs 1 to 14, so 15 and 16 are never
            // produced, and digits E and F are illegal.
            return d2 <= 0xD ? d2 + 1 : 0;
        case 0x2:
            return d2 == 0xC ? 56 : d2 == 0xD ? 57 : d2 == 0xE ? 58 : 0;
        case 0x3:
            return d2 == 0xC ? 59 : 0;
        case 0x4:
            return 17;
        case 0x5:
            return 18;
        case 0x8:
            return 19;
        case 0x9:
            return 20;
        case 0xA:
            return 21;
        case 0xE:
            if (d2 <= 0x5) return 22 + d2;
            return d2 == 0xE ? 28 : d2 == 0xF ? 29 : 0;
        case 0xF:
            if ((d2 >> 2) == 0) return 30;  // bits 11, 10 = 00
            if ((d2 >> 2) == 1) return 31;  // bits 11, 10 = 01
            // Only the F8 and FC0 groups look at further digits; a table entry of 0 makes the word
            // illegal.
            if (d2 == 0x8) return kF8Group[d3];
            if (d2 == 0xC) return d3 == 0 ? kFC0Group[d4] : 0;
            if (d2 == 0xF && d3 == 0xF) return d4 == 0xE ? 60 : d4 == 0xF ? 55 : 0;
            return 0;
        default:
            return 0;
    }
}

const char* DecoderMnemonic(int outputNumber) {
    // A number outside 0..60 falls back to grop instead of reading past the table.
    if (outputNumber < 0 || outputNumber > kDecoderOutputCount) return kMnemonics[0];
    return kMnemonics[static_cast<size_t>(outputNumber)];
}

void Cpu_Decode(Cpu& cpu) {
    Decoder& d = cpu.dec;
    // Cleared first so that the bit set for the previous instruction does not stay on beside the
    // new one.
    d.DecoderOutputs.fill(0);
    const int n = DecodeOutputNumber(cpu.IRH);
    d.DecoderOutputNumber = static_cast<uint8_t>(n);
    if (n != 0) d.DecoderOutputs[static_cast<size_t>(n)] = 1;
    d.Mnemonic = DecoderMnemonic(n);
    d.IllegalInstruction = n == 0 ? 1 : 0;
}

}  // namespace drimo
