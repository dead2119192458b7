// The ALU windows on a real run: every clock, what they draw agrees with what the model computed.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/model/notation.h"
#include "core/painters/alu_painters.h"
#include "core/painters/take_snapshot.h"
#include "tests/core/sim/io_programs.h"
#include "tests/core/sweep_spread.h"

namespace drimo {
namespace {

// Only the border colour is compared with the active colour, so a control that is lit by its fore
// colour alone reads as not lit here.
bool Red(const FormState& f, const std::string& c) {
    return f.BorderColor(c) == ActiveColour;
}
// An absent control, or one with no caption, yields an empty string, so a comparison with a
// four-digit hex value fails instead of dereferencing nothing.
std::string Caption(const FormState& f, const std::string& c) {
    const ControlState* s = f.Find(c);
    return s && s->caption ? *s->caption : std::string();
}
bool BitOf(unsigned v, int b) {
    return ((v >> b) & 1) != 0;
}

// The operands sit on the 16-bit boundaries: 7FFF + 1 gives 8000 and 8000 - 1 gives 7FFF. The flag
// loads therefore change N, Z, C and V, and every listed operation runs at least once before HALT.
const std::string kAluProgram = testing::Lines({
    "        ORG = x.100",
    "        LDIMM x.7FFF, R1",
    "        LDIMM 1, R2",
    "        LDIMM x.8000, R5",
    "        ADD R1, R2, R3",
    "        SUB R5, R2, R4",
    "        AND R1, R5, R6",
    "        OR R1, R5, R6",
    "        XOR R3, R1, R6",
    "        NOT R6",
    "        INC R1",
    "        INC R1",
    "        DEC R4",
    "        DEC R5",
    "        ASR R5",
    "        LSR R3",
    "        ROR R2",
    "        RORC R2",
    "        SL R3",
    "        ROL R3",
    "        ROLC R3",
    "        HALT",
    "        END",
});

TEST(AluWindowsOnTheMachine, EveryClockAgreesWithTheModel) {
    testing::ProgramLoadingRig rig;
    rig.Load(kAluProgram);
    // Indexed by entry minus 35: entries 35 to 54 are the twenty ALU operation signals in this
    // order, so entry 36 is "add" and entry 54 is "signext".
    const char* names[] = {"trans", "add",  "sub",  "inc",  "dec",     "and",    "or",
                           "xor",   "not",  "sl",   "rol",  "rolc",    "asr",    "lsr",
                           "ror",   "rorc", "zero", "ones", "zeroext", "signext"};
    std::set<std::string> seen;
    int flagLoads = 0;
    // Holds the indicators painted at the previous clock, packed as N = 1, Z = 2, C = 4 and V = 8.
    // shownValid stays false until one clock has been painted, so the first clock is never checked
    // against it.
    unsigned shownFlags = 0;
    bool shownValid = false;
    PainterPen pen;
    pen.SetDefault();
    testing::ClockSpread<unsigned> spread(7);
    // The bound of 5000 clocks ends a run that never halts. The HaltFlag check after the loop then
    // reports it.
    for (int clock = 0; clock < 5000 && rig.m->cpu.HaltFlag == 0; ++clock) {
        // The PSW is taken before the step. A change in its low four bits during this clock marks
        // a flag load.
        const unsigned pswBefore = rig.m->cpu.PSW;
        // Step, fill the signal table, then split the bits, in that order. The snapshot reads the
        // table and the bit views, so both must come from this clock.
        rig.sim.Sim_Step(*rig.m);
        rig.sim.Sim_FillSignalTable(*rig.m);
        rig.sim.Sim_SplitSignalBits(*rig.m);
        const Machine& m = *rig.m;
        // A flag load takes exactly the indicators the windows showed before the clock.
        if (shownValid && (m.cpu.PSW & 0xF) != (pswBefore & 0xF)) {
            EXPECT_EQ(m.cpu.PSW & 0xF, shownFlags) << "clock " << clock;
            ++flagLoads;
        }
        SnapshotView v;
        Paint_TakeSnapshot(m, rig.sim.display.SignalTable, v, &rig.sim.views);
        // The pages turn every clock: the logic page cycles 1 to 4, the shift page 1 and 2, and
        // the mixed page runs 2 and 1 in the opposite phase. Clock 7, for example, shows logic
        // page 4, shift page 2 and mixed page 1.
        v.flogPage = 1 + clock % 4;
        v.fshfPage = 1 + clock % 2;
        v.fzonePage = 2 - clock % 2;
        for (int e = 35; e <= 54; ++e) {
            if (v.EntryIsOne(e)) seen.insert(names[e - 35]);
        }
        const std::string at = "clock " + std::to_string(clock);
        pen.ApplyDefault();
        const PaintContext ctx{v, pen, 0};
        FormState eu, alu, arith, logic, shift, mixed, gi;
        // The spread sweeps paint the windows at the first clock of each operation and one clock
        // in seven, prime to the turns of the pages; the indicators every clock, as the next
        // clock's flag load is checked against them.
        unsigned operations = 0;
        // Bit k is set when entry 35 + k is one. A clock running only add (entry 36) gives 2. The
        // spread uses this value to notice when the operation changes.
        for (int e = 35; e <= 54; ++e) operations |= (v.EntryIsOne(e) ? 1u : 0u) << (e - 35);
        const bool painted = spread.Sampled(clock, operations);
        if (painted) {
            Paint_ExecutingUnit(ctx, eu);
            Paint_AluBlock(ctx, alu);
            Paint_ArithmeticBlock(ctx, arith);
            Paint_LogicBlock(ctx, logic);
            Paint_ShiftBlock(ctx, shift);
            Paint_MixedBlock(ctx, mixed);

            EXPECT_EQ(Caption(eu, "Label2(73)"), v.Entry(104)) << at;
            EXPECT_EQ(Caption(alu, "Label3(72)"), Fmt_LongToHex4(m.cpu.alu.FART)) << at;
            // The arithmetic result is checked only while add, sub, inc or dec (entries 36 to 39)
            // is active.
            if (v.EntryIsOne(36) || v.EntryIsOne(37) || v.EntryIsOne(38) || v.EntryIsOne(39)) {
                EXPECT_EQ(Caption(arith, "Label3(50)"), Fmt_LongToHex4(m.cpu.alu.FART)) << at;
                EXPECT_EQ(Red(arith, "Line72"), m.cpu.alu.C16 == 1) << at;
            }
            // Bit b maps to controls as follows. On the logic bus it is Line(42 - b), so bit 15 is
            // Line27. In the shift block, bits 0 and 15 have their own lines and the rest use
            // Line(24 - b). In the mixed block the low byte is Line(40 - b) and the high byte is
            // Line32(b - 7), so bit 8 is Line32(1).
            for (int b = 0; b < 16; ++b) {
                EXPECT_EQ(Red(logic, "Line" + std::to_string(42 - b)), BitOf(m.cpu.alu.FLOG, b))
                    << at << " FLOG" << b;
                const bool fshf = b == 0    ? Red(shift, "Line58(0)")
                                  : b == 15 ? Red(shift, "Line39(0)")
                                            : Red(shift, "Line" + std::to_string(24 - b));
                EXPECT_EQ(fshf, BitOf(m.cpu.alu.FSHF, b)) << at << " FSHF" << b;
                const bool fzone = b < 8 ? Red(mixed, "Line" + std::to_string(40 - b))
                                         : Red(mixed, "Line32(" + std::to_string(b - 7) + ")");
                EXPECT_EQ(fzone, BitOf(m.cpu.alu.FZONE, b)) << at << " FZONE" << b;
            }
        }
        // The indicator window is painted every clock, even when the others are skipped, because
        // the next clock's flag load is checked against it.
        Paint_IndicatorGeneration(ctx, gi);
        // The executing unit and the gate-level window show the same four indicators.
        const bool n = Red(gi, "Line4"), z = Red(gi, "Line87"), c = Red(gi, "Line50(0)"),
                   ov = Red(gi, "Line86");
        if (painted) {
            EXPECT_EQ(Red(eu, "Line3(0)"), n) << at;
            EXPECT_EQ(Red(eu, "Line4(0)"), z) << at;
            EXPECT_EQ(Red(eu, "Line5(0)"), c) << at;
            EXPECT_EQ(Red(eu, "Line6(0)"), ov) << at;
        }
        shownFlags = (n ? 1u : 0u) | (z ? 2u : 0u) | (c ? 4u : 0u) | (ov ? 8u : 0u);
        shownValid = true;
    }
    EXPECT_EQ(rig.m->cpu.HaltFlag, 1);
    for (const char* op : {"add", "sub", "and", "or", "xor", "not", "inc", "dec", "asr", "lsr",
                           "ror", "rorc", "sl", "rol", "rolc"})
        EXPECT_TRUE(seen.count(op)) << op << " never ran";
    // At least eight clocks must change the low four PSW bits, so the flag check above actually
    // ran.
    EXPECT_GE(flagLoads, 8);
}

}  // namespace
}  // namespace drimo
