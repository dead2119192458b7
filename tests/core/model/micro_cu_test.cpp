#include "core/model/micro_cu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/hardwired_cu.h"
#include "core/model/machine.h"
#include "core/model/micro_stores.h"

namespace drimo {
namespace {

std::string Hex3(int v) {
    std::string s(3, '0');
    for (int i = 2; i >= 0; --i, v >>= 4)
        s[static_cast<std::size_t>(i)] = HexDigitChar(static_cast<unsigned>(v));
    return s;
}

// A machine whose control unit runs alone: no bus cycle ever completes, nothing is halted
// unless a test says so.
struct UnitRig {
    std::unique_ptr<Machine> m = std::make_unique<Machine>();
    MicroprogramCu& mu = m->mcu;

    void Pass(int kind) {
        if (kind == kKindMixed) {
            CuM_Combinational(mu, m->cuo, m->cpu);
        } else {
            CuV_Combinational(mu, m->cuo, m->cpu, kind);
        }
    }
    // Passes and edges from mPC `start`; the mPC after each edge.
    std::vector<int> Sequence(int kind, int start, int edges) {
        mu.mPC = static_cast<int16_t>(start);
        mu.ldmPC = 1;  // as after the edge that brought mPC there
        std::vector<int> seen;
        for (int i = 0; i < edges; ++i) {
            Pass(kind);
            CuM_ClockEdge(mu);
            seen.push_back(mu.mPC);
        }
        return seen;
    }
};

// Each mixed word performs the hardwired unit's step at its address: the same operating-unit,
// ALU and branch signals, and the branch address of the step's val signal. The one difference
// by design: a mixed word without another ALU operation has trans.
TEST(MixedStore, EachWordGivesTheHardwiredSignalsOfItsStep) {
    for (int a = 0; a < kControlStoreSize; ++a) {
        UnitRig hw;
        hw.m->cuo.T = static_cast<uint16_t>(a);
        CuO_BranchSignals(hw.m->cuo);
        CuO_CuSignals(hw.m->cuo);
        CuO_PuSignals(hw.m->cuo, hw.m->cpu);
        CuO_NextValue(hw.m->cuo, hw.m->cpu);

        UnitRig mixed;
        mixed.mu.mPC = static_cast<int16_t>(a);
        mixed.mu.ldmPC = 1;
        CuM_CopyMpc(mixed.mu);
        CuM_Fetch(mixed.mu);
        CuM_Decode(mixed.mu, mixed.m->cuo, mixed.m->cpu);

        const std::string at = "step " + Hex3(a);
        for (const CpuSignalName& s : kCpuSignalNames) {
            EXPECT_EQ(mixed.m->cpu.sig.*s.field, hw.m->cpu.sig.*s.field) << at << " " << s.name;
        }
        bool otherOp = false;
        for (int op = 1; op <= kAluOpCount; ++op) {
            if (op == static_cast<int>(AluOp::trans)) continue;
            const auto i = static_cast<std::size_t>(op);
            otherOp = otherOp || hw.m->cpu.ops.op[i] == 1;
            EXPECT_EQ(mixed.m->cpu.ops.op[i], hw.m->cpu.ops.op[i]) << at << " " << AluOpName(op);
        }
        const int trans = hw.m->cpu.ops[AluOp::trans] == 1 || !otherOp ? 1 : 0;
        EXPECT_EQ(mixed.m->cpu.ops[AluOp::trans], trans) << at << " trans";
        EXPECT_EQ(mixed.m->cuo.br, hw.m->cuo.br) << at << " branch signals";
        bool anyVal = false;
        for (uint8_t v : hw.m->cuo.val) anyVal = anyVal || v == 1;
        if (anyVal) {
            EXPECT_EQ(mixed.mu.cw.address, hw.m->cuo.KMBRANCH) << at << " target";
        }
    }
}

TEST(MicroCu, FirstPassAfterClearFetchesWordZero) {
    for (int kind = kKindMixed; kind <= kKindNano; ++kind) {
        UnitRig r;
        ASSERT_EQ(r.mu.MicroInstructionWidth, 0);
        r.mu.ldmPC = 0;
        r.mu.incmPC = 0;
        r.Pass(kind);
        const std::string text = MicroInstructionText(r.mu);
        if (kind == kKindMixed) {
            EXPECT_EQ(text.size(), 52u);
            EXPECT_EQ(r.mu.MicroInstruction, 0x1000402000000u);
            EXPECT_EQ(r.m->cpu.ops[AluOp::trans], 1);
        } else {
            EXPECT_EQ(text, "0000000000001010") << "kind " << kind;  // 000A: PCout, MARin
            EXPECT_EQ(r.mu.VerticalOperation, 10);
            EXPECT_EQ(r.m->cpu.ops[AluOp::trans], 0);
        }
        EXPECT_EQ(r.m->cpu.sig.PCout, 1) << "kind " << kind;
        EXPECT_EQ(r.m->cpu.sig.MARin, 1) << "kind " << kind;
        EXPECT_EQ(r.mu.incmPC, 1) << "kind " << kind;
    }
}

// Clear in the middle of a run: mPC and CW take their start values, the load and increment
// decided before stay, and the next pass fetches word 0.
TEST(MicroCu, ClearBringsBackTheStartValues) {
    for (int kind = kKindMixed; kind <= kKindNano; ++kind) {
        UnitRig r;
        r.m->cpu.IRH = 0x4121;
        r.Sequence(kind, 0x05, 3);
        ASSERT_NE(r.mu.mPC, 0);
        ASSERT_NE(MicroInstructionText(r.mu), "");
        const uint8_t ld = r.mu.ldmPC, inc = r.mu.incmPC;
        CuM_RestoreStart(r.mu, 0, "");
        EXPECT_EQ(r.mu.mPC, 0);
        EXPECT_EQ(MicroInstructionText(r.mu), "");
        EXPECT_EQ(r.mu.ldmPC, ld);
        EXPECT_EQ(r.mu.incmPC, inc);
        r.mu.ldmPC = r.mu.incmPC = 0;
        r.Pass(kind);
        EXPECT_EQ(r.m->cpu.sig.PCout, 1) << "kind " << kind;
        // A start text that cannot be a CW leaves CW empty.
        CuM_RestoreStart(r.mu, 7, "012");
        EXPECT_EQ(r.mu.mPC, 7);
        EXPECT_EQ(MicroInstructionText(r.mu), "") << "kind " << kind;
    }
}

TEST(MicroCu, WordStaysUntilTheCounterMoves) {
    UnitRig r;
    r.mu.mPC = 0x001;
    r.mu.ldmPC = 1;
    r.Pass(kKindVertical);  // 0009: PCout, Xin
    EXPECT_EQ(r.mu.MicroInstruction, 0x0009u);
    // No advance: the next pass keeps CW even though mPC now names another word.
    r.mu.mPC = 0x002;
    r.mu.ldmPC = 0;
    r.mu.incmPC = 0;
    r.Pass(kKindVertical);
    EXPECT_EQ(r.mu.MicroInstruction, 0x0009u);
    EXPECT_EQ(r.m->cpu.sig.Xin, 1);
}

TEST(MicroCu, WaitsForTheBusCycleAndTheHalt) {
    struct Case {
        const char* name;
        uint8_t FFC, DFFC, FHOLD, hlda, halt;
        uint8_t advances;
    } const cases[] = {
        {"cycle running", 1, 0, 0, 0, 0, 0},
        {"function complete still set", 1, 1, 0, 0, 0, 0},
        {"cycle just completed", 0, 1, 0, 0, 0, 1},
        {"completed but bus given away", 0, 1, 1, 1, 0, 0},
        {"completed, halted", 0, 1, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        for (int kind = kKindMixed; kind <= kKindNano; ++kind) {
            UnitRig r;
            Cpu& cpu = r.m->cpu;
            cpu.bcu.FFC = c.FFC;
            cpu.bcu.DFFC = c.DFFC;
            cpu.bcu.FHOLD = c.FHOLD;
            cpu.bcu.hlda = c.hlda;
            cpu.HaltFlagSample = c.halt;
            // The fetch's read: step 01 of the mixed unit, 002 of the vertical ones.
            const int start = kind == kKindMixed ? 0x01 : 0x002;
            r.mu.mPC = static_cast<int16_t>(start);
            r.mu.incmPC = 1;
            r.Pass(kind);
            ASSERT_EQ(cpu.sig.read, 1) << c.name;
            EXPECT_EQ(r.mu.incmPC, c.advances) << c.name << ", kind " << kind;
            EXPECT_EQ(r.mu.ldmPC, 0) << c.name << ", kind " << kind;
            CuM_ClockEdge(r.mu);
            EXPECT_EQ(r.mu.mPC, start + c.advances) << c.name << ", kind " << kind;
        }
    }
}

TEST(MicroCu, HaltedUnitNeverMoves) {
    UnitRig r;
    r.m->cpu.HaltFlagSample = 1;
    for (int kind = kKindMixed; kind <= kKindNano; ++kind) {
        r.mu.mPC = 0x09;  // a brop step of the mixed unit, an operation of the vertical ones
        for (int i = 0; i < 3; ++i) {
            r.Pass(kind);
            CuM_ClockEdge(r.mu);
        }
        EXPECT_EQ(r.mu.mPC, 0x09) << "kind " << kind;
    }
}

TEST(MicroCu, VerticalSequences) {
    struct Case {
        const char* name;
        int kind;
        uint16_t irh;
        int start;
        std::vector<int> after;
    } const cases[] = {
        // SL: 09D REGout regsel1 Xin, 09E sl, 09F brprekid (no interrupt: on), 0A0 back to 000.
        {"SL", kKindVertical, 0xF8C1, 0x09D, {0x09E, 0x09F, 0x0A0, 0x000}},
        {"SL, nano", kKindNano, 0xF8C1, 0x09D, {0x09E, 0x09F, 0x0A0, 0x000}},
        {"LOAD immediate", kKindVertical, 0xF301, 0x00E, {0x01B}},
        {"LOAD register indirect", kKindNano, 0xF051, 0x00E, {0x00F}},
        {"STORE memory direct", kKindVertical, 0xF601, 0x020, {0x027}},
        {"opcode jump ADD", kKindVertical, 0x4121, 0x00D, {0x05E}},
        {"opcode jump HALT", kKindNano, 0xFFFE, 0x00D, {0x12F, 0x130, 0x000}},
        {"illegal opcode", kKindVertical, 0xFFFD, 0x00D, {0x000}},
        {"BEQL not taken", kKindVertical, 0x0005, 0x0A9, {0x0AA, 0x0C9}},
        {"mixed SL", kKindMixed, 0xF8C1, 0x75, {0x76, 0x77, 0x00}},
        {"mixed opcode jump HALT", kKindMixed, 0xFFFE, 0x09, {0xF0, 0x00}},
    };
    for (const Case& c : cases) {
        UnitRig r;
        r.m->cpu.IRH = c.irh;
        // PSW Z clear: BEQL is not taken.
        r.m->cpu.PSW = 0xA000;
        EXPECT_EQ(r.Sequence(c.kind, c.start, static_cast<int>(c.after.size())), c.after) << c.name;
    }
}

TEST(MicroCu, BranchTakenOnItsCondition) {
    UnitRig r;
    r.m->cpu.IRH = 0x0005;
    r.m->cpu.PSW = 0xA002;  // Z
    EXPECT_EQ(r.Sequence(kKindVertical, 0x0A9, 1), std::vector<int>{0x0C5});
    EXPECT_EQ(r.m->cuo.branch, 1);
}

TEST(MicroCu, MultiWayTargetsOfTheVerticalUnits) {
    struct Case {
        uint16_t irh;
        uint16_t kmop;
    } const cases[] = {
        {0x0000, 0x0A9}, {0x0D00, 0x0C3}, {0x0E00, 0},     {0x2C00, 0x0C5}, {0x2D00, 0x0CB},
        {0x2E00, 0x0CD}, {0x2B00, 0},     {0x3C00, 0x0E5}, {0x4FFF, 0x05E}, {0x5000, 0x063},
        {0x8000, 0x075}, {0x9000, 0x07A}, {0xA000, 0x07F}, {0xE000, 0x031}, {0xE500, 0x045},
        {0xE600, 0},     {0xEE00, 0x068}, {0xEF00, 0x084}, {0xF3FF, 0x00E}, {0xF400, 0x020},
        {0xF800, 0x05B}, {0xF810, 0},     {0xF820, 0x049}, {0xF830, 0x052}, {0xF8F0, 0x0A5},
        {0xFC00, 0x0D3}, {0xFC01, 0x0DA}, {0xFC02, 0},     {0xFC08, 0x0E8}, {0xFC0F, 0x0F6},
        {0xFC10, 0},     {0xFFFF, 0x0F8}, {0xFFFE, 0x12F}, {0xFFFD, 0},     {0x1234, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CuV_Kmop(c.irh), c.kmop) << std::hex << c.irh;
    EXPECT_EQ(CuO_Kmop(0xFFFE), 240);
    EXPECT_EQ(CuV_Kmop(0xFFFE), 303);
    // The mode targets follow IRH bits 9 and 8 for every instruction.
    const uint16_t ld[4] = {0x00F, 0x011, 0x015, 0x01B}, st[4] = {0x021, 0x023, 0x027, 0x02D};
    for (uint16_t m = 0; m < 4; ++m) {
        EXPECT_EQ(CuV_Kmadrld(static_cast<uint16_t>(0x4000 | m << 8)), ld[m]);
        EXPECT_EQ(CuV_Kmadrst(static_cast<uint16_t>(0xF000 | m << 8)), st[m]);
    }
}

TEST(MicroCu, OpcodeWordLoadsEvenThoughBranchStaysZero) {
    UnitRig r;
    r.m->cpu.IRH = 0x4121;
    r.mu.mPC = 0x09;
    r.mu.ldmPC = 1;
    r.Pass(kKindMixed);
    EXPECT_EQ(r.m->cuo.branch, 0);
    EXPECT_EQ(r.m->cuo[HwBranch::brop], 1);
    EXPECT_EQ(r.mu.ldmPC, 1);
    EXPECT_EQ(r.mu.MpcLoadValue, 0x44);
}

// The two vertical kinds fetch the same word at every address of the microprogram.
TEST(MicroCu, VerticalAndNanoFetchTheSameWords) {
    for (int a = 0; a <= kVerticalProgramEnd; ++a) {
        UnitRig v, n;
        v.mu.mPC = n.mu.mPC = static_cast<int16_t>(a);
        v.mu.ldmPC = n.mu.ldmPC = 1;
        CuM_CopyMpc(v.mu);
        CuM_CopyMpc(n.mu);
        CuV_Fetch(v.mu);
        CuN_Fetch(n.mu);
        EXPECT_EQ(v.mu.MicroInstruction, n.mu.MicroInstruction) << Hex3(a);
        EXPECT_EQ(v.mu.cw, n.mu.cw) << Hex3(a);
        EXPECT_EQ(n.mu.NanoAddress, NanoIndexAt(a)) << Hex3(a);
    }
}

// A counter brought in from a file may lie beyond its store: no word is fetched, nothing is
// driven, and the counter moves on.
TEST(MicroCu, CounterBeyondTheStoreFetchesNothing) {
    struct Case {
        int kind;
        int16_t mpc;
    } const cases[] = {
        {kKindMixed, 244},     {kKindMixed, 255},    {kKindMixed, 32767},
        {kKindMixed, -1},      {kKindVertical, 306}, {kKindVertical, 511},
        {kKindVertical, -300}, {kKindNano, 312},     {kKindNano, -32768},
    };
    for (const Case& c : cases) {
        UnitRig r;
        r.m->cpu.sig.PCout = 1;
        r.m->cuo.br[0] = 1;
        r.mu.mPC = c.mpc;
        r.mu.incmPC = 1;
        r.Pass(c.kind);
        EXPECT_EQ(r.m->cpu.sig.PCout, 0) << c.mpc;
        EXPECT_EQ(r.m->cuo.br[0], 0) << c.mpc;
        EXPECT_EQ(r.mu.incmPC, 1) << c.mpc;
        CuM_ClockEdge(r.mu);
        EXPECT_EQ(r.mu.mPC, static_cast<int16_t>(c.mpc + 1)) << c.mpc;
    }
    // Within the nano index table but past the program: entries 131 to 137 name word 00.
    UnitRig r;
    r.mu.mPC = 0x131;
    r.mu.incmPC = 1;
    r.Pass(kKindNano);
    EXPECT_EQ(r.mu.NanoAddress, 0);
    EXPECT_EQ(r.mu.MicroInstruction, 0x000Au);
}

TEST(MicroCu, MicroInstructionText) {
    UnitRig r;
    EXPECT_TRUE(SetMicroInstructionText(r.mu, "0111111000000000"));  // 7E00: brbezusl to 000
    r.mu.mPC = 5;  // not 0, no load or increment: CW is kept and read as it stands
    r.Pass(kKindVertical);
    EXPECT_EQ(r.m->cuo[HwBranch::brbezusl], 1);
    EXPECT_EQ(r.mu.VerticalOperation, kBranchWordOperation);
    std::string tail = "x";
    MicroInstructionTail(r.mu, 15, tail);
    EXPECT_EQ(tail, "111111000000000");

    // The same 16 bits read by the mixed unit: a different decode, made when it is needed.
    r.mu.ldmPC = r.mu.incmPC = 0;
    r.Pass(kKindMixed);
    EXPECT_EQ(r.m->cuo[HwBranch::brbezusl], 0);

    const std::string bad[] = {"01", "0111111000000002", std::string(53, '0')};
    for (const std::string& b : bad) {
        EXPECT_FALSE(SetMicroInstructionText(r.mu, b)) << b;
        EXPECT_EQ(MicroInstructionText(r.mu), "0111111000000000") << b;
    }
    EXPECT_TRUE(SetMicroInstructionText(r.mu, ""));
    r.mu.ldmPC = r.mu.incmPC = 0;
    r.Pass(kKindVertical);
    EXPECT_EQ(r.m->cpu.sig.IRHout, 0);  // an empty CW is not operation 0
    EXPECT_EQ(r.m->cuo[HwBranch::brbezusl], 0);
    EXPECT_EQ(MicroInstructionText(r.mu), "");
}

}  // namespace
}  // namespace drimo
