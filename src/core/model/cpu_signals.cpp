/*
 * Binds each CPU signal name to its CpuSignals member through a member pointer, so code can read
 * or set a named signal on any CpuSignals object. Also maps ALU operation numbers to their
 * mnemonics.
 */
#include "core/model/cpu_signals.h"

namespace drimo {

// Holds exactly 60 names, in a fixed order. run and enFFC are listed here as well, although
// Bcu_Control recomputes both on every pass.
const std::array<CpuSignalName, 60> kCpuSignalNames{{
    {"clhalt", &CpuSignals::clhalt},
    {"sthalt", &CpuSignals::sthalt},
    {"PCin", &CpuSignals::PCin},
    {"PCout", &CpuSignals::PCout},
    {"SPin", &CpuSignals::SPin},
    {"SPout", &CpuSignals::SPout},
    {"IRHin", &CpuSignals::IRHin},
    {"IRHout", &CpuSignals::IRHout},
    {"IRLin", &CpuSignals::IRLin},
    {"IRLout", &CpuSignals::IRLout},
    {"PRREGin", &CpuSignals::PRREGin},
    {"PRREGout", &CpuSignals::PRREGout},
    {"REGin", &CpuSignals::REGin},
    {"REGout", &CpuSignals::REGout},
    {"regsel1", &CpuSignals::regsel1},
    {"regsel2", &CpuSignals::regsel2},
    {"regsel3", &CpuSignals::regsel3},
    {"PSWin", &CpuSignals::PSWin},
    {"PSWout", &CpuSignals::PSWout},
    {"ldpsw", &CpuSignals::ldpsw},
    {"ldpswl", &CpuSignals::ldpswl},
    {"clpswi", &CpuSignals::clpswi},
    {"clpswt", &CpuSignals::clpswt},
    {"clpswp", &CpuSignals::clpswp},
    {"clpswe", &CpuSignals::clpswe},
    {"stpswi", &CpuSignals::stpswi},
    {"stpswt", &CpuSignals::stpswt},
    {"stpswp", &CpuSignals::stpswp},
    {"stpswe", &CpuSignals::stpswe},
    {"Xin", &CpuSignals::Xin},
    {"Xout", &CpuSignals::Xout},
    {"Yin", &CpuSignals::Yin},
    {"Yout", &CpuSignals::Yout},
    {"ALUSHIFTout", &CpuSignals::ALUSHIFTout},
    {"read", &CpuSignals::read},
    {"write", &CpuSignals::write},
    {"intack", &CpuSignals::intack},
    {"run", &CpuSignals::run},
    {"MARin", &CpuSignals::MARin},
    {"MARout", &CpuSignals::MARout},
    {"MDRin", &CpuSignals::MDRin},
    {"MDRout", &CpuSignals::MDRout},
    {"ldprcod", &CpuSignals::ldprcod},
    {"clirr", &CpuSignals::clirr},
    {"clinm", &CpuSignals::clinm},
    {"stprins", &CpuSignals::stprins},
    {"clprins", &CpuSignals::clprins},
    {"clprcod", &CpuSignals::clprcod},
    {"stpradr", &CpuSignals::stpradr},
    {"clpradr", &CpuSignals::clpradr},
    {"INTREGin", &CpuSignals::INTREGin},
    {"INTREGout", &CpuSignals::INTREGout},
    {"BRUNMSKout", &CpuSignals::BRUNMSKout},
    {"BRUMASKout", &CpuSignals::BRUMASKout},
    {"prekid", &CpuSignals::prekid},
    {"prirr", &CpuSignals::prirr},
    {"IVTPIMin", &CpuSignals::IVTPIMin},
    {"IVTPREGout", &CpuSignals::IVTPREGout},
    {"IVTPout", &CpuSignals::IVTPout},
    {"enFFC", &CpuSignals::enFFC},
}};

std::string_view AluOpName(int number) {
    // Entry 0 is empty so that an operation number indexes the table directly: 1 gives "add" and
    // 13 gives "asr".
    static constexpr std::array<std::string_view, kAluOpCount + 1> kNames{
        "",    "add",  "sub", "inc", "dec", "trans", "and",  "or",   "xor",     "not",    "sl",
        "rol", "rolc", "asr", "lsr", "ror", "rorc",  "zero", "ones", "zeroext", "signext"};
    // Zero, negative numbers and numbers above kAluOpCount give an empty view instead of reading
    // past the table.
    if (number < 1 || number > kAluOpCount) return {};
    return kNames[static_cast<size_t>(number)];
}

}  // namespace drimo
