/*
 * Builds, at compile time, the hardwired control unit's table: for each of the 256 values of the
 * step T, bitmasks of which branch, val, operating-unit and ALU signals are 1. Each signal is
 * listed with the steps at which it is active, written as a string of hexadecimal pairs.
 * BuildMasks parses these strings with ForEachStep and, for list entry i, sets bit i of the
 * matching mask. PuFields and AluList export, in the same order, the CpuSignals member or ALU
 * operation that each bit stands for. Thus kHwPuSignals[i] and kHwAluOps[i] name bit i of
 * kHwStepMasks[T].pu and .alu.
 */
#include "core/model/hardwired_signal_table.h"

#include <string_view>

namespace drimo {

namespace {

// Each list is the steps at which a signal is 1, as two-digit hexadecimal numbers.
struct StepList {
    std::string_view steps;
};

// Entry i sets bit i of HwStepMask.branch, so the order of this list fixes the bit numbers, and
// one step may appear in several lists.
constexpr std::array<StepList, kHwBranchCount> kBranchSteps = {{
    // brbezusl
    {"0B 0E 12 16 18 1B 20 21 23 26 29 2C 2F 32 35 3B 41 43 47 4B 4F 52 55 59 5D 61 65 68 6B 6E "
     "71 74 77 7A 7D 7F 81 83 85 87 89 8B 8D 8F 91 93 95 97 99 9F A1 A6 AB B3 B5 B6 B7 B9 BB BD "
     "BE BF C0 C2 C5 D6 D7 D8 D9 DD DE E5 F0"},
    {"03 C7"},  // brnotldst32
    {"15 22 25 28 2B 2E 31 34 3A 40 42 46 4A 4E 51 54 58 5C 60 64 67 6A 6D 70 73 76 79 7C 9E AA "
     "B4 C1"},     // brprekid
    {"D5"},        // brprirr
    {"D4"},        // brprinm
    {"08 C4 D2"},  // brprcod
    {"C3 D3"},     // brpradr
    {"D1"},        // brprins
    {"7E"},
    {"80"},
    {"82"},
    {"84"},
    {"86"},
    {"88"},
    {"8A"},  // breql .. brgrtu
    {"8C"},
    {"8E"},
    {"90"},
    {"92"},
    {"94"},
    {"96"},
    {"98"},  // brgreu .. brnvf
    {"DA"},  // brnotpswp
    {"09"},  // brop
    {"0A"},  // bradrld
    {"17"},  // bradrst
}};

// Same scheme for .val. For example, step 0B sets val bit 2 (the entry "0B 0E") as well as branch
// bit 0.
constexpr std::array<StepList, kHwValCount> kValSteps = {{
    // val00
    {"16 23 26 29 2C 2F 32 35 3B 41 43 47 4B 4F 52 55 59 5D 61 65 68 6B 6E 71 74 77 7A 7D 9F AB "
     "B3 B5 B6 B7 B9 BB BD BE BF C0 C2 E5 F0"},
    {"03"},                                            // val07
    {"0B 0E"},                                         // val10
    {"12"},                                            // val15
    {"18 1B"},                                         // val1D
    {"20"},                                            // val22
    {"7E 80 82 84 86 88 8A 8C 8E 90 92 94 96 98 A6"},  // val9A
    {"7F 81 83 85 87 89 8B 8D 8F 91 93 95 97 99"},     // val9E
    // valC3
    {"08 15 21 22 25 28 2B 2E 31 34 3A 40 42 46 4A 4E 51 54 58 5C 60 64 67 6A 6D 70 73 76 79 7C "
     "9E A1 AA B4 C1"},
    {"C3 C4"},              // valC6
    {"C5 C7"},              // valC9
    {"D4"},                 // valD7
    {"D3"},                 // valD8
    {"D2"},                 // valD9
    {"D5"},                 // valDA
    {"DA"},                 // valDE
    {"D1"},                 // valDF
    {"D6 D7 D8 D9 DD DE"},  // valE1
}};

struct PuSteps {
    uint8_t CpuSignals::*field;
    std::string_view steps;
};

// Fifty signals are listed, more than a 32-bit mask holds, which is why .pu is built with
// uint64_t. sthalt must stay last for the static_assert below.
constexpr std::array<PuSteps, kHwPuCount> kPuSteps = {{
    {&CpuSignals::PCout, "00 9C A4 C6 CB"},
    {&CpuSignals::PCin, "03 06 9D AA B3 B4 C7 C8 E4"},
    {&CpuSignals::SPout, "36 3C A2 A7 AC B0 C9 CD"},
    {&CpuSignals::SPin, "37 3D A3 A8 AD B1 CA CE"},
    {&CpuSignals::IRHin, "02"},
    {&CpuSignals::IRHout, "9A DF"},
    {&CpuSignals::IRLin, "05"},
    {&CpuSignals::IRLout, "0D 0F 13 1A 1C"},
    {&CpuSignals::PRREGout, "2A"},
    {&CpuSignals::PRREGin, "2E"},
    {&CpuSignals::REGout,
     "0B 0C 18 19 1D 24 27 2D 33 38 44 45 48 49 4C 4D 50 53 56 57 5A 5B 5E 5F 62 63 66 69 6C 6F "
     "72 75 78 7B B4"},
    {&CpuSignals::REGin, "11 13 25 28 2B 31 3F 42 46 4A 51 54 58 5C 60 67 6A 6D 70 73 76 79 7C"},
    {&CpuSignals::regsel1,
     "11 13 1D 24 28 38 3F 42 44 49 4D 50 51 53 54 56 5A 5E 62 66 67 69 6A 6C 6D 6F 70 72 73 75 "
     "76 78 79 7B 7C B4"},
    {&CpuSignals::regsel2, "0B 0C 18 19 25 27 2B 2D 31 33 45 48 4C 57 5B 5F 63"},
    {&CpuSignals::regsel3, "46 4A 58 5C 60"},
    {&CpuSignals::PSWout, "CF"},
    {&CpuSignals::PSWin, "AF"},
    {&CpuSignals::Xin,
     "00 03 0C 11 13 19 1D 24 27 2A 2D 30 33 36 38 3C 3F 44 48 4C 50 53 56 5A 5E 62 66 69 6C 6F "
     "72 75 78 7B 9A 9C A2 A7 AC B0 C6 C7 C9 CD DC DF E1"},
    {&CpuSignals::Yin, "0D 1A 45 49 4D 57 5B 5F 63 9B D6 D7 D8 D9 DD DE E0"},
    {&CpuSignals::ALUSHIFTout,
     "03 06 0E 1B 25 28 2B 2E 31 34 37 3D 42 46 4A 51 54 58 5C 60 67 6A 6D 70 73 76 79 7C 9B 9D "
     "A3 A8 AD B1 C7 C8 CA CE DD E0 E2"},
    {&CpuSignals::MARin, "00 03 0B 0E 0F 18 1B 1C 37 3C A3 A7 AC B0 CA CE E2"},
    {&CpuSignals::MDRin, "1D 38 A4 CB CF"},
    {&CpuSignals::MDRout, "02 05 11 3F AA AF B3 DC E4"},
    {&CpuSignals::ldpsw,
     "12 14 1E 25 28 2B 2E 31 34 3A 40 42 46 4A 4E 51 54 58 5C 60 64 67 6A 6D 70 73 76 79 7C"},
    {&CpuSignals::ldpswl, "DA"},
    {&CpuSignals::clpswi, "B6 E5"},
    {&CpuSignals::clpswt, "B9 E5"},
    {&CpuSignals::clpswp, "BD"},
    {&CpuSignals::clpswe, "BF"},
    {&CpuSignals::stpswi, "B7"},
    {&CpuSignals::stpswt, "BB"},
    {&CpuSignals::stpswp, "BE"},
    {&CpuSignals::stpswe, "C0"},
    {&CpuSignals::read, "01 04 10 3E A9 AE B2 E3"},
    {&CpuSignals::write, "1F 39 A5 CC D0"},
    {&CpuSignals::intack, "DB"},
    {&CpuSignals::ldprcod, "07"},
    {&CpuSignals::stpradr, "21"},
    {&CpuSignals::stprins, "A1"},
    {&CpuSignals::clirr, "DD DE"},
    {&CpuSignals::clinm, "D7"},
    {&CpuSignals::clprcod, "D9"},
    {&CpuSignals::clpradr, "D8"},
    {&CpuSignals::clprins, "E0"},
    {&CpuSignals::INTREGin, "34"},
    {&CpuSignals::INTREGout, "30"},
    {&CpuSignals::BRUNMSKout, "D6 D7 D8 D9"},
    {&CpuSignals::BRUMASKout, "DE"},
    {&CpuSignals::IVTPout, "E1"},
    {&CpuSignals::sthalt, "F0"},
}};

struct AluSteps {
    AluOp op;
    std::string_view steps;
};

// Nineteen operations appear, and ones is driven at no step. Bit i stands for kAluSteps[i].op, not
// for the AluOp number.
constexpr std::array<AluSteps, kHwAluCount> kAluSteps = {{
    {AluOp::add, "0E 1B 46 9D E2"},
    {AluOp::sub, "4A 4E"},
    {AluOp::inc, "03 06 3D 51 A8 AD B1"},
    {AluOp::dec, "37 54 A3 C7 C8 CA CE"},
    {AluOp::trans, "12 14 1E 25 28 2B 2E 31 34 3A 40"},
    {AluOp::and_, "58 64"},
    {AluOp::or_, "5C"},
    {AluOp::xor_, "60"},
    {AluOp::not_, "67"},
    {AluOp::sl, "76"},
    {AluOp::rol, "79"},
    {AluOp::rolc, "7C"},
    {AluOp::asr, "6A"},
    {AluOp::lsr, "6D"},
    {AluOp::ror, "70"},
    {AluOp::rorc, "73"},
    {AluOp::zero, "42"},
    {AluOp::zeroext, "DD E0"},
    {AluOp::signext, "9B"},
}};

// Only digits and uppercase A to F count; a lowercase letter gives -1, so its pair is skipped.
constexpr int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Calls f(step) for every two-digit number of a list.
template <typename F>
constexpr void ForEachStep(std::string_view list, F f) {
    // A character that does not begin a hex pair is skipped on its own, so spaces separate
    // entries, and a trailing lone character is dropped. For example, "7E" gives 7 * 16 + 14 =
    // 126.
    for (std::size_t i = 0; i + 1 < list.size();) {
        const int hi = HexValue(list[i]);
        const int lo = HexValue(list[i + 1]);
        if (hi >= 0 && lo >= 0) {
            f(hi * 16 + lo);
            i += 2;
        } else {
            ++i;
        }
    }
}

constexpr std::array<HwStepMask, 256> BuildMasks() {
    // Value-initialized, so a step listed nowhere, such as every step above F0, keeps all masks 0.
    std::array<HwStepMask, 256> m{};
    for (int i = 0; i < kHwBranchCount; ++i) {
        // 1u << i limits each of these lists to fewer than 32 entries; branch has 26, val 18 and
        // ALU 19.
        ForEachStep(kBranchSteps[i].steps,
                    [&](int t) { m[static_cast<std::size_t>(t)].branch |= 1u << i; });
    }
    for (int i = 0; i < kHwValCount; ++i) {
        ForEachStep(kValSteps[i].steps,
                    [&](int t) { m[static_cast<std::size_t>(t)].val |= 1u << i; });
    }
    for (int i = 0; i < kHwPuCount; ++i) {
        ForEachStep(kPuSteps[i].steps,
                    [&](int t) { m[static_cast<std::size_t>(t)].pu |= uint64_t{1} << i; });
    }
    for (int i = 0; i < kHwAluCount; ++i) {
        ForEachStep(kAluSteps[i].steps,
                    [&](int t) { m[static_cast<std::size_t>(t)].alu |= 1u << i; });
    }
    return m;
}

constexpr std::array<HwPuSignal, kHwPuCount> PuFields() {
    std::array<HwPuSignal, kHwPuCount> f{};
    // Copies the member pointers so that a caller can map pu bit i to its CpuSignals field without
    // the step strings.
    for (int i = 0; i < kHwPuCount; ++i) f[i].field = kPuSteps[i].field;
    return f;
}

constexpr std::array<AluOp, kHwAluCount> AluList() {
    std::array<AluOp, kHwAluCount> f{};
    for (int i = 0; i < kHwAluCount; ++i) f[i] = kAluSteps[i].op;
    return f;
}

// Evaluated by the compiler, so the string parsing costs nothing at run time and the asserts below
// can check the result.
constexpr std::array<HwStepMask, 256> kMasks = BuildMasks();

// HALT is the only step with sthalt, and F0 is the last step any sequence uses.
static_assert(kMasks[0xF0].pu == uint64_t{1} << (kHwPuCount - 1));
// Steps past F0 carry no branch or operating-unit signal; F1 is checked as a sample.
static_assert(kMasks[0xF1].branch == 0 && kMasks[0xF1].pu == 0);

}  // namespace

const std::array<HwPuSignal, kHwPuCount> kHwPuSignals = PuFields();
const std::array<AluOp, kHwAluCount> kHwAluOps = AluList();
const std::array<HwStepMask, 256> kHwStepMasks = kMasks;

}  // namespace drimo
