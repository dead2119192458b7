#pragma once

#include <cstdint>

namespace drimo {

struct Cpu;

// The four ALU blocks' results and the adder carries, recomputed in every combinational pass.
struct AluState {
    uint16_t FART = 0;   // arithmetic block
    uint16_t FLOG = 0;   // logic block
    uint16_t FSHF = 0;   // shift block
    uint16_t FZONE = 0;  // mixed block
    uint8_t C0 = 0;      // carry into bit 0 of the adder
    uint8_t C16 = 0;     // carry out of bit 15 of the adder
};

// Step 8 of the combinational pass: all four blocks, AluResult, and IBUS when ALUSHIFTout.
void Alu_Select(Cpu& cpu);
void Alu_Arith(Cpu& cpu);
void Alu_Logic(Cpu& cpu);
void Alu_Shift(Cpu& cpu);
void Alu_Mixed(Cpu& cpu);

}  // namespace drimo
