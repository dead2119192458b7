#pragma once

#include <array>
#include <cstdint>

namespace drimo {

struct Cpu;

inline constexpr int kDecoderOutputCount = 60;

// Decoder output numbers used by the indicator generation and the windows.
namespace dec {
inline constexpr int ADD = 17, SUB = 18, AND = 19, OR = 20, XOR = 21;
inline constexpr int MVRRL = 22, MVRIR = 27, CMP = 28, TST = 29, LOAD = 30, STORE = 31;
inline constexpr int CLR = 32, PUSH = 33, POP = 34, INC = 35, DEC = 36, NOT = 37;
inline constexpr int ASR = 38, LSR = 39, ROR = 40, RORC = 41, SL = 42, ROL = 43, ROLC = 44;
inline constexpr int HALT = 60;
}  // namespace dec

// The instruction decoder's outputs for the word in IRH.
struct Decoder {
    // One-hot, indexed 1 to 60 (element 0 unused); all 0 for an illegal code. 15 and 16 are
    // never 1.
    std::array<uint8_t, kDecoderOutputCount + 1> DecoderOutputs{};
    // The active output number, 0 for an illegal code (the one-hot above, as a number).
    uint8_t DecoderOutputNumber = 0;
    const char* Mnemonic = "";       // "grop" for an illegal code
    uint8_t IllegalInstruction = 0;  // shown as grop
};

// The output number (1..60) for an instruction word, 0 when the code is illegal.
int DecodeOutputNumber(uint16_t irh);
// The mnemonic of output number 1..60; "grop" for 0.
const char* DecoderMnemonic(int outputNumber);

// Step 1 of the combinational pass: decodes IRH.
void Cpu_Decode(Cpu& cpu);

}  // namespace drimo
