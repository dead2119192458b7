#pragma once

#include <cstdint>

namespace drimo {

struct Cpu;

// PSW bit positions.
namespace psw {
inline constexpr int I = 15, T = 14, P = 13, E = 12, L1 = 5, L0 = 4, V = 3, C = 2, Z = 1, N = 0;
}

// The generated condition indicators.
struct Indicators {
    uint8_t IN = 0, IZ = 0, IC = 0, IV = 0;
};

// Step 9 of the combinational pass: IN, IZ, IC, IV from the ALU and the decoded instruction.
void Alu_Indicators(Cpu& cpu);
// Step 10: PSWREGin and NextPsw, from the final IBUS.
void Psw_Next(Cpu& cpu);

}  // namespace drimo
