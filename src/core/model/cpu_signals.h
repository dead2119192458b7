#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace drimo {

// The operating-unit control signals, each 0 or 1. The control unit writes them in every CPU
// pass; run, enFFC, prekid, prirr, IVTPIMin and IVTPREGout are written by the operating unit
// itself. The members keep the order of the signal block.
struct CpuSignals {
    uint8_t clhalt = 0, sthalt = 0;
    uint8_t PCin = 0, PCout = 0;
    uint8_t SPin = 0, SPout = 0;
    uint8_t IRHin = 0, IRHout = 0;
    uint8_t IRLin = 0, IRLout = 0;
    uint8_t PRREGin = 0, PRREGout = 0;
    uint8_t REGin = 0, REGout = 0;
    uint8_t regsel1 = 0, regsel2 = 0, regsel3 = 0;
    uint8_t PSWin = 0, PSWout = 0;
    uint8_t ldpsw = 0, ldpswl = 0;
    uint8_t clpswi = 0, clpswt = 0, clpswp = 0, clpswe = 0;
    uint8_t stpswi = 0, stpswt = 0, stpswp = 0, stpswe = 0;
    uint8_t Xin = 0, Xout = 0, Yin = 0, Yout = 0;
    // (the twenty ALU operations sit here in the signal block; they are held in AluOps)
    uint8_t ALUSHIFTout = 0;
    uint8_t read = 0, write = 0, intack = 0;
    uint8_t run = 0;
    uint8_t MARin = 0, MARout = 0, MDRin = 0, MDRout = 0;
    uint8_t ldprcod = 0, clirr = 0, clinm = 0, stprins = 0, clprins = 0, clprcod = 0, stpradr = 0,
            clpradr = 0;
    uint8_t INTREGin = 0, INTREGout = 0;
    uint8_t BRUNMSKout = 0, BRUMASKout = 0;
    uint8_t prekid = 0, prirr = 0;
    uint8_t IVTPIMin = 0, IVTPREGout = 0;
    uint8_t IVTPout = 0;
    uint8_t enFFC = 0;
};

// Display and look-up names of the CpuSignals members, in block order.
struct CpuSignalName {
    std::string_view name;
    uint8_t CpuSignals::*field;
};
extern const std::array<CpuSignalName, 60> kCpuSignalNames;

// The twenty ALU operations, numbered 1 to 20 as in the operation array. Four of the names are
// C++ operator words and carry a trailing underscore here; AluOpName gives the shown name.
// clang-format off
enum class AluOp : uint8_t {
    add = 1, sub, inc, dec, trans,       // arithmetic block
    and_, or_, xor_, not_,               // logic block
    sl, rol, rolc, asr, lsr, ror, rorc,  // shift block
    zero, ones, zeroext, signext         // mixed block
};
// clang-format on
inline constexpr int kAluOpCount = 20;

// "add", "sub", ..., "and", "or", "xor", "not", ..., "signext"; empty outside 1..20.
std::string_view AluOpName(int number);

// The ALU operation signals, each 0 or 1, indexed 1 to 20 (element 0 is unused).
struct AluOps {
    std::array<uint8_t, kAluOpCount + 1> op{};
    uint8_t& operator[](AluOp o) { return op[static_cast<int>(o)]; }
    uint8_t operator[](AluOp o) const { return op[static_cast<int>(o)]; }
};

}  // namespace drimo
