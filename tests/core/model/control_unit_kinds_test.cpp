// The same programs under the four control-unit kinds: each kind runs its own steps, but the
// machine must end every program in the same state.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../sim/sim_fixture.h"
#include "core/model/machine.h"
#include "core/model/micro_cu.h"
#include "core/model/notation.h"
#include "core/model/word_access.h"
#include "core/sim/simulator.h"

namespace drimo {
namespace {

// Reg rows and Mem rows use where; Pc and Sp rows ignore it and pass 0.
struct Expect {
    enum What { Reg, Mem, Pc, Sp } what;
    uint16_t where;  // register number or address
    uint16_t value;
};

// The memory words are loaded before the run, and the expectations are checked once the program
// halts under the hardwired kind.
struct Program {
    const char* name;
    std::vector<MemoryWord> words;
    std::vector<Expect> expect;
};

// The interrupt vector table (IVTP 000C) sends every entry to a HALT at 0180.
std::vector<MemoryWord> WithTrapHandler(std::vector<MemoryWord> words) {
    // Fills the sixteen entries 000C through 001B with 0180 and places 0xFFFE at 0180, so a
    // program that traps halts there and PC reads 0181 afterwards, as the trap programs expect.
    for (uint16_t a = 0x000C; a < 0x001C; ++a) words.push_back({a, 0x0180});
    words.push_back({0x0180, 0xFFFE});
    return words;
}

// Built once in a function-local static and returned by reference, so every test shares the same
// programs.
const std::vector<Program>& Programs() {
    // Worked values for the arithmetic program: R3 = 0x1234 + 0x0F0F = 0x2143, and NOT gives
    // 0xDEBC; R4 = 0x1234 - 0x0F0F = 0x0325, and SL gives 0x064A; R5 = 0x1234 AND 0x0F0F = 0x0204,
    // and ASR gives 0x0102. In PUSH and POP, R1 goes to 00FF and R2 to 00FE, so the POPs swap them
    // and SP returns to 0100.
    static const std::vector<Program> programs = {
        {"default program",
         {kDefaultProgram.begin(), kDefaultProgram.end()},
         {{Expect::Reg, 1, 0x0001}, {Expect::Reg, 2, 0x0002}, {Expect::Mem, 0x0151, 0x0001}}},
        {"arithmetic",
         {{0x0100, 0xF301}, {0x0101, 0x1234},  // R1 := 1234
          {0x0102, 0xF302}, {0x0103, 0x0F0F},  // R2 := 0F0F
          {0x0104, 0x4321},                    // ADD  R3 := R1 + R2
          {0x0105, 0x5412},                    // SUB  R4 := R1 - R2
          {0x0106, 0x8512},                    // AND  R5
          {0x0107, 0x9612},                    // OR   R6
          {0x0108, 0xA712},                    // XOR  R7
          {0x0109, 0xF841},                    // INC  R1
          {0x010A, 0xF852},                    // DEC  R2
          {0x010B, 0xF863},                    // NOT  R3
          {0x010C, 0xF8C4},                    // SL   R4
          {0x010D, 0xF885},                    // ASR  R5
          {0x010E, 0xF896},                    // LSR  R6
          {0x010F, 0xF8A7},                    // ROR  R7
          {0x0110, 0xF8B7},                    // RORC R7
          {0x0111, 0xF8E1},                    // ROL  R1
          {0x0112, 0xF8F1},                    // ROLC R1
          {0x0113, 0xF808},                    // CLR  R8
          {0x0114, 0xE091},                    // MVRRL R9 := R1
          {0x0115, 0xE2A1},                    // MVRPL R10 := PSW
          {0x0116, 0xEF12},                    // TST
          {0x0117, 0xEE12},                    // CMP
          {0x0118, 0xFFFF},                    // NOP
          {0x0119, 0xFFFE}},
         {{Expect::Reg, 3, 0xDEBC},
          {Expect::Reg, 4, 0x064A},
          {Expect::Reg, 5, 0x0102},
          {Expect::Reg, 6, 0x0F9F},
          {Expect::Reg, 8, 0x0000},
          {Expect::Reg, 2, 0x0F0E},
          {Expect::Pc, 0, 0x011A}}},
        {"branch taken",
         {{0x0100, 0xF301},
          {0x0101, 0x0005},
          {0x0102, 0xF302},
          {0x0103, 0x0005},
          {0x0104, 0xEE12},  // CMP R1, R2
          {0x0105, 0x0002},  // BEQL over the next load
          {0x0106, 0xF303},
          {0x0107, 0x0001},
          {0x0108, 0xF304},
          {0x0109, 0x0002},
          {0x010A, 0xFFFE}},
         {{Expect::Reg, 3, 0x0000}, {Expect::Reg, 4, 0x0002}}},
        {"branch not taken",
         {{0x0100, 0xF301},
          {0x0101, 0x0005},
          {0x0102, 0xF302},
          {0x0103, 0x0006},
          {0x0104, 0xEE12},
          {0x0105, 0x0002},
          {0x0106, 0xF303},
          {0x0107, 0x0001},
          {0x0108, 0xF304},
          {0x0109, 0x0002},
          {0x010A, 0xFFFE}},
         {{Expect::Reg, 3, 0x0001}, {Expect::Reg, 4, 0x0002}}},
        {"LOAD in every addressing mode",
         {{0x0100, 0xF305},
          {0x0101, 0x0150},  // R5 := 0150
          {0x0102, 0xF051},  // R1 := mem[R5]
          {0x0103, 0xF152},
          {0x0104, 0x0001},  // R2 := mem[R5 + 1]
          {0x0105, 0xF203},
          {0x0106, 0x0152},  // R3 := mem[0152]
          {0x0107, 0xF304},
          {0x0108, 0xBEEF},  // R4 := BEEF
          {0x0109, 0xFFFE},
          {0x0150, 0x1111},
          {0x0151, 0x2222},
          {0x0152, 0x3333}},
         {{Expect::Reg, 1, 0x1111},
          {Expect::Reg, 2, 0x2222},
          {Expect::Reg, 3, 0x3333},
          {Expect::Reg, 4, 0xBEEF}}},
        {"STORE in every addressing mode",
         {{0x0100, 0xF305},
          {0x0101, 0x0150},
          {0x0102, 0xF301},
          {0x0103, 0xAAAA},
          {0x0104, 0xF302},
          {0x0105, 0xBBBB},
          {0x0106, 0xF303},
          {0x0107, 0xCCCC},
          {0x0108, 0xF451},  // mem[R5] := R1
          {0x0109, 0xF552},
          {0x010A, 0x0004},  // mem[R5 + 4] := R2
          {0x010B, 0xF603},
          {0x010C, 0x0160},  // mem[0160] := R3
          {0x010D, 0xFFFE}},
         {{Expect::Mem, 0x0150, 0xAAAA},
          {Expect::Mem, 0x0154, 0xBBBB},
          {Expect::Mem, 0x0160, 0xCCCC}}},
        {"STORE immediate raises the addressing interrupt",
         WithTrapHandler({{0x0100, 0xF301},
                          {0x0101, 0x1234},
                          {0x0102, 0xF701},
                          {0x0103, 0x5555},
                          {0x0104, 0xFFFE}}),
         {{Expect::Pc, 0, 0x0181},
          {Expect::Sp, 0, 0x00FE},
          {Expect::Mem, 0x00FF, 0x0102},
          {Expect::Mem, 0x00FE, 0xA000}}},
        {"PUSH and POP",
         {{0x0100, 0xF301},
          {0x0101, 0xAAAA},
          {0x0102, 0xF302},
          {0x0103, 0x5555},
          {0x0104, 0xF821},
          {0x0105, 0xF822},  // PUSH R1, PUSH R2
          {0x0106, 0xF833},
          {0x0107, 0xF834},  // POP R3, POP R4
          {0x0108, 0xFFFE}},
         {{Expect::Reg, 3, 0x5555},
          {Expect::Reg, 4, 0xAAAA},
          {Expect::Sp, 0, 0x0100},
          {Expect::Mem, 0x00FF, 0xAAAA},
          {Expect::Mem, 0x00FE, 0x5555}}},
        {"JSR and RTS",
         {{0x0100, 0xF301},
          {0x0101, 0x0001},
          {0x0102, 0x2E0D},  // JSR 0110
          {0x0103, 0xF302},
          {0x0104, 0x0007},
          {0x0105, 0xFFFE},
          {0x0110, 0xF841},   // INC R1
          {0x0111, 0xFC00}},  // RTS
         {{Expect::Reg, 1, 0x0002},
          {Expect::Reg, 2, 0x0007},
          {Expect::Sp, 0, 0x0100},
          {Expect::Mem, 0x00FF, 0x0103}}},
        {"JMP and JMPRIND",
         {{0x0100, 0x2C03},  // JMP 0104
          {0x0101, 0xF303},
          {0x0102, 0x0009},
          {0x0103, 0xFFFE},
          {0x0104, 0xF305},
          {0x0105, 0x0110},
          {0x0106, 0x3C05},  // PC := R5
          {0x0110, 0xFFFE}},
         {{Expect::Reg, 3, 0x0000}, {Expect::Pc, 0, 0x0111}}},
        {"INT and RTI",
         {{0x0100, 0x2D05},  // INT, entry 5
          {0x0101, 0xFFFE},
          {0x0011, 0x0190},  // entry 5 of the vector table
          {0x0190, 0xF301},
          {0x0191, 0x0042},
          {0x0192, 0xFC01}},  // RTI
         {{Expect::Reg, 1, 0x0042},
          {Expect::Pc, 0, 0x0102},
          {Expect::Sp, 0, 0x0100},
          {Expect::Mem, 0x00FF, 0x0101}}},
        {"illegal operation code",
         WithTrapHandler({{0x0100, 0x1234}, {0x0101, 0xFFFE}}),
         {{Expect::Pc, 0, 0x0181}, {Expect::Mem, 0x00FF, 0x0100}}},
        {"HALT", {{0x0100, 0xFFFE}}, {{Expect::Pc, 0, 0x0101}}},
    };
    return programs;
}

// The simulator after its defaults, with `words` in an otherwise empty memory, run under one
// control-unit kind.
struct KindRun : testing::DefaultRig {
    // Counts the Sim_Step calls made by Halts, so the step totals of different kinds can be
    // compared.
    int runs = 0;

    // Sets the kind in both the working set and the start values, and fills memory with only the
    // program's words. It then runs one Azuriranje clock loop before any step is taken.
    KindRun(int kind, const std::vector<MemoryWord>& words) {
        working().ControlUnitKind = kind;
        params.StartValues.ControlUnitKind = kind;
        m->memory.MemoryRows.Clear();
        for (const MemoryWord& w : words) m->memory.MemoryRows.SetWord(w.address, w.value);
        m->memory.InitialMemoryImage = m->memory.MemoryRows;  // what Clear brings back
        sim.Sim_ClockLoop(*m, ClockMode::Azuriranje);
    }
    // Steps until HaltFlag is set or maxRuns steps are taken, then fills the signal table; it
    // returns false when the limit comes first, so a program that never halts fails the test
    // rather than hanging.
    bool Halts(int maxRuns = 50000) {
        while (m->cpu.HaltFlag == 0 && runs < maxRuns) {
            sim.Sim_Step(*m);
            ++runs;
        }
        sim.Sim_FillSignalTable(*m);
        return m->cpu.HaltFlag == 1;
    }
    // Runs until the next CPU clock edge.
    void RunToCpuEdge() {
        // Steps at least once, so a call made right at an edge moves on to the next edge instead
        // of returning at once.
        do {
            sim.Sim_Step(*m);
        } while (sim.TickFlags[kClockCpu] == 0);
    }
};

// Appends " name a vs b" in hex for each general register, named CPU register and memory word on
// which the two machines differ, in that order; IMR is only named. An empty string means the
// machines agree on all of these.
std::string Differences(const Machine& a, const Machine& b) {
    std::ostringstream out;
    auto word = [&](const char* name, uint16_t x, uint16_t y) {
        if (x != y) out << " " << name << " " << WordToHex(x) << " vs " << WordToHex(y);
    };
    for (int r = 0; r < 16; ++r) {
        const std::string name = "R" + std::to_string(r);
        word(name.c_str(), a.cpu.GPR[static_cast<std::size_t>(r)],
             b.cpu.GPR[static_cast<std::size_t>(r)]);
    }
    word("PC", a.cpu.PC, b.cpu.PC);
    word("SP", a.cpu.SP, b.cpu.SP);
    word("PSW", a.cpu.PSW, b.cpu.PSW);
    word("IRH", a.cpu.IRH, b.cpu.IRH);
    word("IRL", a.cpu.IRL, b.cpu.IRL);
    word("IVTP", a.cpu.IVTP, b.cpu.IVTP);
    word("X", a.cpu.X, b.cpu.X);
    word("Y", a.cpu.Y, b.cpu.Y);
    word("MAR", a.cpu.MAR, b.cpu.MAR);
    word("MDR", a.cpu.MDR, b.cpu.MDR);
    if (a.cpu.IMR != b.cpu.IMR) out << " IMR";
    for (int addr = 0; addr < MemoryImage::kWordCount; ++addr) {
        const auto w = static_cast<uint16_t>(addr);
        if (a.memory.MemoryRows.Word(w) != b.memory.MemoryRows.Word(w)) {
            out << " mem[" << WordToHex(w) << "] " << WordToHex(a.memory.MemoryRows.Word(w))
                << " vs " << WordToHex(b.memory.MemoryRows.Word(w));
        }
    }
    return out.str();
}

// The hardwired run is checked against the program's expectations and becomes the reference; each
// kind from kKindMixed through kKindNano must then halt with no Differences from it.
TEST(ControlUnitKinds, ProgramsEndAlikeUnderAllFourKinds) {
    for (const Program& p : Programs()) {
        KindRun hardwired(0, p.words);
        ASSERT_TRUE(hardwired.Halts()) << p.name << ": kind 0 never halts";
        const Machine& ref = *hardwired.m;
        for (const Expect& e : p.expect) {
            uint16_t got = 0;
            switch (e.what) {
                case Expect::Reg:
                    got = ref.cpu.GPR[e.where];
                    break;
                case Expect::Mem:
                    got = ref.memory.MemoryRows.Word(e.where);
                    break;
                case Expect::Pc:
                    got = ref.cpu.PC;
                    break;
                case Expect::Sp:
                    got = ref.cpu.SP;
                    break;
            }
            // Failure messages print the Expect kind as its enum number.
            EXPECT_EQ(WordToHex(got), WordToHex(e.value))
                << p.name << ": item " << e.what << " " << WordToHex(e.where);
        }
        // Indexed by kind number; index 0 stays zero because the hardwired count is read from its
        // own run.
        std::array<int, 4> runs{};
        for (int kind = kKindMixed; kind <= kKindNano; ++kind) {
            // A fresh rig for each kind, so every run starts from defaults with only the program
            // in memory.
            KindRun run(kind, p.words);
            ASSERT_TRUE(run.Halts()) << p.name << ": kind " << kind << " never halts";
            EXPECT_EQ(Differences(ref, *run.m), "") << p.name << ": kind " << kind;
            runs[static_cast<std::size_t>(kind)] = run.runs;
        }
        // The mixed unit keeps the hardwired unit's steps, one for one; the vertical units take
        // more, and the same number as each other.
        EXPECT_EQ(runs[1], hardwired.runs) << p.name;
        EXPECT_GT(runs[2], hardwired.runs) << p.name;
        EXPECT_EQ(runs[3], runs[2]) << p.name;
    }
}

// After HALT the counter makes one more move if the run goes on, then rests.
TEST(ControlUnitKinds, CounterAfterTheHalt) {
    // atHalt is mPC when HaltFlag is first seen; oneEdgeLater is where it must sit after the next
    // CPU edge and still after three more. For example, the mixed kind moves from 0x00 to 0x01,
    // while the vertical kinds move from 0x130 to 0x000.
    struct Case {
        int kind;
        int atHalt, oneEdgeLater;
    } const cases[] = {
        {kKindMixed, 0x00, 0x01},
        {kKindVertical, 0x130, 0x000},
        {kKindNano, 0x130, 0x000},
    };
    for (const Case& c : cases) {
        // A program of one word, 0xFFFE at 0100.
        KindRun run(c.kind, {{0x0100, 0xFFFE}});
        ASSERT_TRUE(run.Halts());
        EXPECT_EQ(run.m->mcu.mPC, c.atHalt) << "kind " << c.kind;
        run.RunToCpuEdge();
        EXPECT_EQ(run.m->mcu.mPC, c.oneEdgeLater) << "kind " << c.kind;
        for (int i = 0; i < 3; ++i) run.RunToCpuEdge();
        EXPECT_EQ(run.m->mcu.mPC, c.oneEdgeLater) << "kind " << c.kind;
    }
}

// Steps until IRH holds 0xF301, then checks the signal table. Entry 190 must hold the
// micro-instruction text without its first character, and entries 191 to 194 must hold counters 8
// characters wide for the mixed kind and 9 for the vertical kinds, with entry 191 showing mPC in
// binary.
TEST(ControlUnitKinds, SnapshotOfTheMicroprogrammedUnits) {
    struct Case {
        int kind;
        std::size_t cwChars, counterChars;
    } const cases[] = {
        {kKindMixed, 51, 8},
        {kKindVertical, 15, 9},
        {kKindNano, 15, 9},
    };
    for (const Case& c : cases) {
        KindRun run(c.kind, {{0x0100, 0xF301}, {0x0101, 0x0005}, {0x0102, 0xFFFE}});
        while (run.m->cpu.IRH != 0xF301) run.sim.Sim_Step(*run.m);
        run.sim.Sim_FillSignalTable(*run.m);
        const auto& t = run.sim.display.SignalTable;
        const std::string at = "kind " + std::to_string(c.kind);
        EXPECT_EQ(t[190].size(), c.cwChars) << at;
        EXPECT_EQ(t[190], MicroInstructionText(run.m->mcu).substr(1)) << at;
        for (int e = 191; e <= 194; ++e) EXPECT_EQ(t[e].size(), c.counterChars) << at << " " << e;
        const std::string mpc =
            c.counterChars == 8 ? Fmt_ByteToBin8(run.m->mcu.mPC) : Fmt_IntToBin9(run.m->mcu.mPC);
        EXPECT_EQ(t[191], mpc) << at;
        EXPECT_EQ(t[194], c.counterChars == 8 ? "00001010" : "000001110") << at;  // KMOP of LOAD
        EXPECT_EQ(t[195], "0") << at;  // val signals belong to kind 0
    }
}

}  // namespace
}  // namespace drimo
