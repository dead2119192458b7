/*
 * Tests the hardwired control unit. It first checks the static step table kHwStepMasks, which
 * holds 256 steps, each with branch, val, pu and alu bit masks. It then checks the combinational
 * pass CuO_Combinational, which takes StepCounter, IRH and PSW, generates signals, and decides
 * whether CuO_ClockEdge loads CounterInput (ldCNT) or increments (incCNT). Multi-way targets come
 * from CuO_Kmop, CuO_Kmadrld and CuO_Kmadrst as pure functions of IRH. CuRig drives one pass at a
 * chosen step, and the last two tests run the whole machine through DefaultRig and Sim_Step and
 * compare the default program's step trace.
 */
#include "core/model/hardwired_cu.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../sim/sim_fixture.h"
#include "core/model/hardwired_signal_table.h"
#include "core/model/machine.h"

namespace drimo {
namespace {

using B = HwBranch;
using V = HwVal;

TEST(HardwiredTable, BranchStepsNameExactlyOneTarget) {
    // brop, bradrld and bradrst are multi-way: their target comes from the Kmop/Kmadr functions,
    // not from a val signal. Any other branch signal needs exactly one val signal to name its
    // target, and a step with no such branch must carry no val at all.
    const uint32_t multiway = (1u << static_cast<int>(B::brop)) |
                              (1u << static_cast<int>(B::bradrld)) |
                              (1u << static_cast<int>(B::bradrst));
    for (int t = 0; t < 256; ++t) {
        const HwStepMask& m = kHwStepMasks[static_cast<std::size_t>(t)];
        const bool branches = (m.branch & ~multiway) != 0;
        // __builtin_popcount is a GCC/Clang builtin, so these checks need one of those compilers.
        const int vals = __builtin_popcount(m.val);
        if (branches) {
            EXPECT_EQ(vals, 1) << "step " << std::hex << t;
        } else {
            EXPECT_EQ(vals, 0) << "step " << std::hex << t;
        }
    }
}

TEST(HardwiredTable, BusCycleStepsOnlyWait) {
    uint64_t cycle = 0;
    // Finds the pu bits of read, write and intack by matching member pointers in kHwPuSignals, so
    // the test does not depend on where they sit in the mask.
    for (int i = 0; i < kHwPuCount; ++i) {
        const auto f = kHwPuSignals[static_cast<std::size_t>(i)].field;
        if (f == &CpuSignals::read || f == &CpuSignals::write || f == &CpuSignals::intack)
            cycle |= uint64_t{1} << i;
    }
    // Exactly three bits must match; a missing or repeated entry would make the mask wrong.
    ASSERT_EQ(__builtin_popcountll(cycle), 3);
    int cycleSteps = 0;
    for (int t = 0; t < 256; ++t) {
        const HwStepMask& m = kHwStepMasks[static_cast<std::size_t>(t)];
        if ((m.pu & cycle) == 0) continue;
        ++cycleSteps;
        // A step that drives a bus cycle may not branch; the counter only waits there and then
        // increments (see BusStepWaitsForFunctionComplete).
        EXPECT_EQ(m.branch, 0u) << "step " << std::hex << t;
    }
    // Fourteen steps in all drive a bus cycle; only the total is checked.
    EXPECT_EQ(cycleSteps, 8 + 5 + 1);
}

TEST(HardwiredTable, UnlistedStepsAreEmpty) {
    // These steps must have no bits set in any of the four masks.
    const int empty[] = {0xA0, 0xB8, 0xBA, 0xBC, 0xE6, 0xEF, 0xF1, 0xFF};
    for (int t : empty) {
        const HwStepMask& m = kHwStepMasks[static_cast<std::size_t>(t)];
        EXPECT_TRUE(m.branch == 0 && m.val == 0 && m.pu == 0 && m.alu == 0) << std::hex << t;
    }
}

// Runs one combinational pass at step t with a given IRH and PSW.
struct CuRig {
    std::unique_ptr<Machine> m = std::make_unique<Machine>();
    void At(uint16_t t, uint16_t irh = 0, uint16_t pswValue = 0xA000) {
        m->cuo.StepCounter = t;
        m->cpu.IRH = irh;
        m->cpu.PSW = pswValue;
        CuO_Combinational(m->cuo, m->cpu);
    }
};

TEST(HardwiredCu, MultiWayTargets) {
    struct Case {
        uint16_t irh;
        uint16_t kmop;
    } cases[] = {
        {0x0000, 0x7E}, {0x0D00, 0x98}, {0x0E00, 0x00}, {0x2C00, 0x9A}, {0x2D00, 0xA1},
        {0x2E00, 0xA2}, {0x3C00, 0xB4}, {0x4121, 0x44}, {0x5000, 0x48}, {0x8000, 0x56},
        {0x9000, 0x5A}, {0xA000, 0x5E}, {0xE000, 0x24}, {0xE500, 0x33}, {0xEE00, 0x4C},
        {0xEF00, 0x62}, {0xF141, 0x0A}, {0xF302, 0x0A}, {0xF601, 0x17}, {0xF800, 0x42},
        {0xF810, 0x00}, {0xF8F0, 0x7B}, {0xFC00, 0xA7}, {0xFC01, 0xAC}, {0xFC0F, 0xC0},
        {0xFC02, 0x00}, {0xFFFE, 0xF0}, {0xFFFF, 0xC1}, {0x1000, 0x00}, {0xB000, 0x00},
    };
    // Codes with no instruction, e.g. 0x0E00, 0xF810, 0x1000 and 0xB000, give target 0x00. The
    // decoder test treats the same codes as illegal.
    for (const Case& c : cases) EXPECT_EQ(CuO_Kmop(c.irh), c.kmop) << std::hex << c.irh;
    // The LOAD address-mode target varies with IRH bits 9..8: 0xF000 gives 0x0B, 0xF100 gives
    // 0x0C, 0xF200 gives 0x0F and 0xF300 gives 0x13.
    EXPECT_EQ(CuO_Kmadrld(0xF000), 0x0B);
    EXPECT_EQ(CuO_Kmadrld(0xF100), 0x0C);
    EXPECT_EQ(CuO_Kmadrld(0xF200), 0x0F);
    EXPECT_EQ(CuO_Kmadrld(0xF300), 0x13);
    EXPECT_EQ(CuO_Kmadrst(0xF400), 0x18);
    EXPECT_EQ(CuO_Kmadrst(0xF700), 0x21);
}

TEST(HardwiredCu, Ldst32OnlyForLoadStoreWithASecondWord) {
    struct Case {
        uint16_t irh;
        uint8_t ldst32;
    } cases[] = {{0xF000, 0}, {0xF141, 1}, {0xF302, 1}, {0xF601, 1},
                 {0xF400, 0}, {0xF800, 0}, {0x4121, 0}, {0xFFFE, 0}};
    CuRig r;
    for (const Case& c : cases) {
        // ldst32 is read at step 03, the step where the default program's trace splits into
        // one-word (03 to 07) and two-word (03 to 04) fetches.
        r.At(0x03, c.irh);
        EXPECT_EQ(r.m->cuo.ldst32, c.ldst32) << std::hex << c.irh;
    }
}

TEST(HardwiredCu, LoadsAndIncrements) {
    CuRig r;
    // brop, bradrld, bradrst load whatever branch says.
    r.At(0x09, 0x4121);
    // A multi-way load at step 09 leaves branch at 0 while ldCNT is 1; ADD 0x4121 loads CuO_Kmop's
    // 0x44.
    EXPECT_EQ(r.m->cuo.branch, 0);
    EXPECT_EQ(r.m->cuo.ldCNT, 1);
    EXPECT_EQ(r.m->cuo.CounterInput, 0x44);
    // 0xF302 reaches bradrld at step 0A and loads Kmadrld's 0x13 for the 0xF3xx mode.
    r.At(0x0A, 0xF302);
    EXPECT_EQ(r.m->cuo.CounterInput, 0x13);
    // At step 17 the store path for 0xF601 goes to 0x1C, the same memdir path the default program
    // takes.
    r.At(0x17, 0xF601);
    EXPECT_EQ(r.m->cuo.CounterInput, 0x1C);
    // A false condition increments: BEQL at 7E with Z = 0 goes on to 7F.
    r.At(0x7E, 0x0000, 0xA000);
    EXPECT_EQ(r.m->cuo.branch, 0);
    EXPECT_EQ(r.m->cuo.incCNT, 1);
    CuO_ClockEdge(r.m->cuo);
    // The edge applies incCNT: 0x7E + 1 = 0x7F.
    EXPECT_EQ(r.m->cuo.StepCounter, 0x7F);
    // ... and with Z = 1 it branches to 9A.
    r.At(0x7E, 0x0000, 0xA002);
    EXPECT_EQ(r.m->cuo.branch, 1);
    EXPECT_EQ(r.m->cuo.CounterInput, 0x9A);
    // 7F branches to 9E unconditionally.
    r.At(0x7F);
    EXPECT_EQ(r.m->cuo.CounterInput, 0x9E);
    EXPECT_EQ(r.m->cuo.ldCNT, 1);
}

TEST(HardwiredCu, BranchWithoutTargetLoadsZero) {
    CuRig r;
    r.At(0xF0);  // HALT: brbezusl with val00
    EXPECT_EQ(r.m->cuo.branch, 1);
    EXPECT_EQ(r.m->cuo.KMBRANCH, 0);
    EXPECT_EQ(r.m->cpu.sig.sthalt, 1);
    // Forcing a branch at a step with no val signal: the counter loads 00.
    r.m->cuo.StepCounter = 0xA0;
    CuO_StepCopy(r.m->cuo);
    CuO_CuSignals(r.m->cuo);
    r.m->cuo.br.fill(0);
    r.m->cuo[B::brbezusl] = 1;
    CuO_BranchTaken(r.m->cuo, r.m->cpu);
    CuO_NextValue(r.m->cuo, r.m->cpu);
    CuO_LoadInc(r.m->cuo, r.m->cpu);
    CuO_ClockEdge(r.m->cuo);
    // With no val signal the target is 0, so the taken branch lands on step 00.
    EXPECT_EQ(r.m->cuo.StepCounter, 0x00);
}

TEST(HardwiredCu, StepsBeyondFFGenerateNothingAndCountOn) {
    CuRig r;
    // 0x1FF lies past the 256-entry table. No signals come out and the counter still increments to
    // 0x200, so StepCounter is not held to 8 bits.
    r.At(0x1FF, 0x4121);
    EXPECT_EQ(r.m->cpu.sig.PCout, 0);
    EXPECT_EQ(r.m->cuo.branch, 0);
    EXPECT_EQ(r.m->cuo.incCNT, 1);
    CuO_ClockEdge(r.m->cuo);
    EXPECT_EQ(r.m->cuo.StepCounter, 0x200);
}

TEST(HardwiredCu, HaltedCounterNeverMoves) {
    CuRig r;
    // With HaltFlagSample set, neither load nor increment fires at any of these steps, and each
    // edge leaves the counter where it was.
    r.m->cpu.HaltFlagSample = 1;
    for (uint16_t t : {0x00, 0x09, 0x7F, 0xA0}) {
        r.At(t, 0x4121);
        EXPECT_EQ(r.m->cuo.ldCNT + r.m->cuo.incCNT, 0) << std::hex << t;
        CuO_ClockEdge(r.m->cuo);
        EXPECT_EQ(r.m->cuo.StepCounter, t);
    }
    r.At(0x00);
    // The halt freezes only the counter; step 00 still drives PCout.
    EXPECT_EQ(r.m->cpu.sig.PCout, 1);  // step 00 keeps generating its signals
}

TEST(HardwiredCu, BusStepWaitsForFunctionComplete) {
    CuRig r;
    // Step 01 drives read and holds the counter until bcu.DFFC is 1; FFC alone does not release
    // it.
    r.At(0x01);
    EXPECT_EQ(r.m->cpu.sig.read, 1);
    EXPECT_EQ(r.m->cuo.incCNT, 0);
    r.m->cpu.bcu.FFC = 1;
    r.m->cpu.bcu.DFFC = 0;
    r.At(0x01);
    EXPECT_EQ(r.m->cuo.incCNT, 0);
    r.m->cpu.bcu.FFC = 0;
    r.m->cpu.bcu.DFFC = 1;
    r.At(0x01);
    EXPECT_EQ(r.m->cuo.incCNT, 1);
    // Not while the bus is being given away.
    r.m->cpu.bcu.FHOLD = 1;
    r.m->cpu.bcu.hlda = 1;
    r.At(0x01);
    EXPECT_EQ(r.m->cuo.incCNT, 0);
}

TEST(HardwiredCu, IllegalCodeBranchesToInterruptAtStep08) {
    CuRig r;
    // With PRCOD set and illegal code 0x1000, KMOP is 0 and step 08 branches to 0xC3, the same
    // target that prekid gives at step 15 below.
    r.m->cpu.irq.PRCOD = 1;
    r.At(0x08, 0x1000);
    EXPECT_EQ(r.m->cuo.KMOP, 0);
    EXPECT_EQ(r.m->cuo.branch, 1);
    EXPECT_EQ(r.m->cuo.CounterInput, 0xC3);
}

TEST(HardwiredCu, SignalsNotGeneratedAreHeldAtZero) {
    CuRig r;
    r.m->cpu.sig.Xout = r.m->cpu.sig.Yout = r.m->cpu.sig.MARout = 1;
    r.m->cpu.ops[AluOp::ones] = 1;
    r.m->cpu.sig.clhalt = 1;
    r.At(0x44, 0x4121);
    EXPECT_EQ(r.m->cpu.sig.Xout, 0);
    EXPECT_EQ(r.m->cpu.sig.Yout, 0);
    EXPECT_EQ(r.m->cpu.sig.MARout, 0);
    EXPECT_EQ(r.m->cpu.ops[AluOp::ones], 0);
    EXPECT_EQ(r.m->cpu.sig.clhalt, 0);
    EXPECT_EQ(r.m->cpu.sig.REGout, 1);
    EXPECT_EQ(r.m->cpu.sig.Xin, 1);
    EXPECT_EQ(r.m->cpu.sig.regsel1, 1);
}

TEST(HardwiredCu, InterruptConditionFromMaskedLevels) {
    CuRig r;
    // At step D5 a pending level-2 request gives prirr = 1 and target 0xDA. Clearing IMR[2] masks
    // it. PSW level 2 (0x20) then blocks it because an equal level is not accepted.
    r.m->cpu.irq.PRIRR[2] = 1;
    r.At(0xD5, 0, 0xA000);  // I = 1, level 0
    EXPECT_EQ(r.m->cuo.prirr, 1);
    EXPECT_EQ(r.m->cuo.CounterInput, 0xDA);
    r.m->cpu.IMR[2] = 0;
    r.At(0xD5, 0, 0xA000);
    EXPECT_EQ(r.m->cuo.prirr, 0);
    r.m->cpu.IMR[2] = 1;
    r.At(0xD5, 0, 0xA020);  // accepted level 2 already
    EXPECT_EQ(r.m->cuo.prirr, 0);
    // PSW 0x4000 sets only T, which alone raises prekid and sends step 15 to 0xC3.
    r.At(0x15, 0, 0x4000);  // T = 1: prekid
    EXPECT_EQ(r.m->cuo.prekid, 1);
    EXPECT_EQ(r.m->cuo.CounterInput, 0xC3);
}

// The steps each instruction of the default program goes through, read after every run of the
// clock loop (each bus wait collapsed into one entry).
TEST(HardwiredCu, DefaultProgramStepSequences) {
    testing::DefaultRig rig;
    // The counter is recorded only when it changes, so a bus wait shows up once. The 2000-entry
    // cap stops a run that never halts.
    std::vector<int> steps{rig.m->cuo.StepCounter};
    while (rig.m->cpu.HaltFlag == 0 && steps.size() < 2000) {
        rig.sim.Sim_Step(*rig.m);
        if (rig.m->cuo.StepCounter != steps.back()) steps.push_back(rig.m->cuo.StepCounter);
    }
    // One-word instructions skip steps 04 to 06, and two-word ones pass through them.
    const std::vector<int> fetch1 = {0x00, 0x01, 0x02, 0x03, 0x07, 0x08, 0x09};
    const std::vector<int> fetch2 = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09};
    std::vector<int> expected;
    auto add = [&](const std::vector<int>& f, std::initializer_list<int> rest) {
        expected.insert(expected.end(), f.begin(), f.end());
        expected.insert(expected.end(), rest);
    };
    add(fetch2, {0x0A, 0x0C, 0x0D, 0x0E, 0x10, 0x11, 0x12, 0x15, 0x16});  // LOAD rindpom
    add(fetch2, {0x0A, 0x13, 0x14, 0x15, 0x16});                          // LOAD nepsrd
    add(fetch1, {0x44, 0x45, 0x46, 0x47});                                // ADD: -1
    add(fetch1, {0x88, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F});              // BLEQ taken
    add(fetch1, {0x44, 0x45, 0x46, 0x47});                                // ADD: 1
    add(fetch1, {0x88, 0x89, 0x9E, 0x9F});                                // BLEQ not taken
    add(fetch2, {0x17, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x22, 0x23});        // STORE memdir
    // HALT at F0 branches with no target, so the trace ends on step 00.
    add(fetch1, {0xF0, 0x00});                                            // HALT
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(rig.m->cpu.HaltFlag, 1);
}

TEST(HardwiredCu, AfterHaltOneMoreEdgeMovesToStep01ThenRests) {
    testing::DefaultRig rig;
    // After the halt the counter sits at 00. Twelve more runs must leave it at 01 with neither
    // load nor increment active: it moves once, then stops.
    rig.RunToHalt();
    ASSERT_EQ(rig.m->cpu.HaltFlag, 1);
    EXPECT_EQ(rig.m->cuo.StepCounter, 0x00);
    for (int run = 0; run < 12; ++run) rig.sim.Sim_Step(*rig.m);
    EXPECT_EQ(rig.m->cuo.StepCounter, 0x01);
    EXPECT_EQ(rig.m->cuo.ldCNT + rig.m->cuo.incCNT, 0);
}

}  // namespace
}  // namespace drimo
