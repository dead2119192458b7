// The control units write their signals as precomputed rows of bytes. Each row must write
// exactly the members the decoders name, with the decoded values, and leave every other member
// as it was: the operating unit writes those itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/hardwired_cu.h"
#include "core/model/machine.h"
#include "core/model/micro_cu.h"
#include "core/model/micro_stores.h"

namespace drimo {
namespace {

constexpr uint8_t kUntouched = 2;  // neither 0 nor 1: a member nobody wrote keeps it

void MarkAll(Cpu& cpu) {
    for (const CpuSignalName& n : kCpuSignalNames) cpu.sig.*n.field = kUntouched;
    cpu.ops.op.fill(kUntouched);
}

uint8_t Field(const Cpu& cpu, std::string_view name) {
    for (const CpuSignalName& n : kCpuSignalNames)
        if (n.name == name) return cpu.sig.*n.field;
    ADD_FAILURE() << "no signal " << name;
    return 0xFF;
}

// Every step, and one beyond FF that only a loaded state can hold.
TEST(HardwiredSignalRows, EachStepWritesItsDecodedSignalsAndNothingElse) {
    auto m = std::make_unique<Machine>();
    for (int t = 0; t <= 0x100; ++t) {
        SCOPED_TRACE("step " + std::to_string(t));
        const HwStepMask mask =
            t <= 0xFF ? kHwStepMasks[static_cast<std::size_t>(t)] : HwStepMask{};
        HardwiredCu cu;
        cu.T = static_cast<uint16_t>(t);
        Cpu& cpu = m->cpu;
        MarkAll(cpu);
        CuO_PuSignals(cu, cpu);

        CpuSignals expected;
        for (const CpuSignalName& n : kCpuSignalNames) expected.*n.field = kUntouched;
        for (int i = 0; i < kHwPuCount; ++i)
            expected.*kHwPuSignals[static_cast<std::size_t>(i)].field =
                static_cast<uint8_t>((mask.pu >> i) & 1u);
        expected.clhalt = expected.Xout = expected.Yout = expected.MARout = 0;
        for (const CpuSignalName& n : kCpuSignalNames)
            EXPECT_EQ(cpu.sig.*n.field, expected.*n.field) << n.name;

        std::array<uint8_t, kAluOpCount + 1> ops{};
        ops.fill(kUntouched);
        for (int i = 0; i < kHwAluCount; ++i)
            ops[static_cast<std::size_t>(kHwAluOps[static_cast<std::size_t>(i)])] =
                static_cast<uint8_t>((mask.alu >> i) & 1u);
        ops[static_cast<std::size_t>(AluOp::ones)] = 0;
        EXPECT_EQ(cpu.ops.op, ops);

        CuO_BranchSignals(cu);
        CuO_CuSignals(cu);
        for (int i = 0; i < kHwBranchCount; ++i)
            EXPECT_EQ(cu.br[static_cast<std::size_t>(i)], (mask.branch >> i) & 1u)
                << "branch " << i;
        for (int i = 0; i < kHwValCount; ++i)
            EXPECT_EQ(cu.val[static_cast<std::size_t>(i)], (mask.val >> i) & 1u) << "val " << i;
    }
}

// The MicroSignal names in their order, up to the ALU operations and after them.
constexpr std::string_view kMicroNames[] = {
    "PCout",      "SPout",      "PRREGout", "IRHout",      "IRLout",  "REGout",  "PSWout",
    "PCin",       "SPin",       "PRREGin",  "IRHin",       "IRLin",   "REGin",   "PSWin",
    "regsel1",    "regsel2",    "regsel3",  "ldpsw",       "ldpswl",  "clpswi",  "clpswt",
    "clpswp",     "clpswe",     "stpswi",   "stpswt",      "stpswp",  "stpswe",  "sthalt",
    "clhalt",     "Xout",       "Yout",     "ALUSHIFTout", "Xin",     "Yin",     "MARout",
    "MDRout",     "MARin",      "MDRin",    "read",        "write",   "intack",  "INTREGout",
    "BRUNMSKout", "BRUMASKout", "IVTPout",  "INTREGin",    "ldprcod", "stpradr", "stprins",
    "clirr",      "clinm",      "clprcod",  "clpradr",     "clprins",
};
static_assert(std::size(kMicroNames) == kMicroSignalCount - kAluOpCount);

// Each decoded word sets the members of its signals to 1, the other decoded members to 0, and
// leaves the members no microinstruction drives: single signals, every word of both stores.
TEST(MicroSignalRows, EachWordWritesTheMembersOfItsSignals) {
    std::vector<MicroControl> words;
    for (int s = 0; s < kMicroSignalCount; ++s) {
        MicroControl c;
        c.signalSet.Set(static_cast<MicroSignal>(s));
        words.push_back(c);
    }
    words.push_back(MicroControl{});
    for (const MixedStoreWord& w : ControlStoreDecoded) words.push_back(w.control);
    for (const VerticalStoreWord& w : VerticalStoreDecoded) words.push_back(w.control);

    auto m = std::make_unique<Machine>();
    for (std::size_t k = 0; k < words.size(); ++k) {
        SCOPED_TRACE("word " + std::to_string(k));
        m->mcu.cw = words[k];
        MarkAll(m->cpu);
        CuM_Decode(m->mcu, m->cuo, m->cpu);
        const MicroSignalSet& set = words[k].signalSet;

        std::vector<std::string_view> driven;
        int name = 0;
        for (int s = 0; s < kMicroSignalCount; ++s) {
            const uint8_t want = set.Has(static_cast<MicroSignal>(s)) ? 1 : 0;
            if (s >= kMicroAluFirst && s < kMicroAluFirst + kAluOpCount) {
                EXPECT_EQ(m->cpu.ops.op[static_cast<std::size_t>(s - kMicroAluFirst + 1)], want);
                continue;
            }
            const std::string_view n = kMicroNames[name++];
            driven.push_back(n);
            EXPECT_EQ(Field(m->cpu, n), want) << n;
        }
        EXPECT_EQ(m->cpu.ops.op[0], kUntouched);
        for (const CpuSignalName& n : kCpuSignalNames) {
            if (std::find(driven.begin(), driven.end(), n.name) == driven.end()) {
                EXPECT_EQ(m->cpu.sig.*n.field, kUntouched) << n.name;
            }
        }
    }
}

}  // namespace
}  // namespace drimo
