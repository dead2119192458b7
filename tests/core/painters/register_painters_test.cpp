/*
 * Tests several window painters against a full processor snapshot: the register file, SP/PC, the
 * instruction register, the PSW flag slices and the general registers. Snap holds a machine, a
 * signal table with every entry "0" plus register defaults, and a pen at its defaults. Decode sets
 * one decoder output and the mnemonic. Paint derives the bit views from the current table and
 * machine, points the view at all three, and runs one painter on a fresh FormState. Cases change
 * entries and cpu signals before calling Paint, because Paint reads them only then.
 */
#include "core/painters/register_painters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/model/machine.h"
#include "core/painters/snapshot_entries.h"
#include "core/sim/bit_views.h"
#include "core/windows/option_mark.h"

namespace drimo {
namespace {

// A processor state, its signal table and the bit views taken from them, as after a step.
struct Snap {
    std::unique_ptr<Machine> m = std::make_unique<Machine>();
    SignalTableText table{};
    BitViews bits;
    std::string mnemonic;
    SnapshotView view;
    PainterPen pen;
    Snap() {
        // Every entry starts at "0", so an unset one-bit entry reads inactive, and the register
        // entries then get four hex digits.
        for (std::string& e : table) e = "0";
        table[entry::IRH] = "0000";
        table[entry::IRL] = "0000";
        table[entry::SP] = "0100";
        table[entry::PC] = "0200";
        table[entry::X] = "0000";
        table[entry::Y] = "0000";
        table[entry::PSW] = "0000";
        // 1234 is what the bus value labels show whenever IBUS is driven.
        table[entry::IBUS] = "1234";
        table[entry::AluResult] = "0000";
        table[entry::IMR] = "F";
        // Cases that need a floating bus clear the IBUS flag after construction.
        view.DriveAll();
        pen.SetDefault();
        pen.ApplyDefault();
    }
    // Decodes instruction k (decoder element) with its mnemonic.
    void Decode(int k, std::string name) {
        // Clearing every output first leaves only element k set. With k = 0 no output is set,
        // which the illegal code rows use.
        m->cpu.dec.DecoderOutputs.fill(0);
        if (k > 0) m->cpu.dec.DecoderOutputs[static_cast<std::size_t>(k)] = 1;
        mnemonic = std::move(name);
    }
    // Bits are split from the table and machine at the time of the call, so edits made between two
    // paints of one Snap are seen by the second. Each call paints a new FormState, so no earlier
    // colours carry over.
    FormState Paint(WindowPainter paint) {
        std::string shown;
        Sim_SplitSignalBits(bits, shown, table, *m);
        view.signalTable = &table;
        view.machine = m.get();
        view.bits = &bits;
        view.mnemonic = mnemonic;
        FormState form;
        paint(PaintContext{view, pen, 0}, form);
        return form;
    }
};

// Red means an ActiveColour border and Blue an InactiveColour one. An olive highZ border is
// neither.
bool Red(const FormState& f, const char* control) {
    return f.BorderColor(control) == ActiveColour;
}
bool Blue(const FormState& f, const char* control) {
    return f.BorderColor(control) == InactiveColour;
}

// Decoder output indexes that Decode sets for each instruction.
constexpr int kAdd = 17, kSub = 18, kLoad = 30, kStore = 31, kInc = 35, kDec = 36, kNop = 55;

TEST(RegisterFilePainter, IndicatorLinesAtTheOverflowBoundaries) {
    const struct {
        const char* what;
        int op;
        const char* x;
        const char* y;
        const char* f;
        const char* c16;
        bool v, c, z, n;
    } cases[] = {
        {"INC 7FFF", kInc, "7FFF", "0000", "8000", "0", true, false, false, true},
        {"INC FFFF", kInc, "FFFF", "0000", "0000", "1", false, true, true, false},
        {"DEC 8000", kDec, "8000", "0000", "7FFF", "1", true, false, false, false},
        {"DEC 0000", kDec, "0000", "0000", "FFFF", "0", false, true, false, true},
        {"ADD 7FFF+0001", kAdd, "7FFF", "0001", "8000", "0", true, false, false, true},
        {"SUB 8000-0001", kSub, "8000", "0001", "7FFF", "1", true, false, false, false},
        {"illegal code", 0, "7FFF", "0000", "8000", "1", false, false, false, true},
    };
    // Each row sets X, Y, the ALU result and entry 135 (c16), then reads the V, C, Z and N lines
    // Line15 to Line18. For example, INC 7FFF gives 8000, so V and N are red while C and Z are
    // blue. With no instruction decoded, V and C stay blue even though c16 is "1", while N still
    // follows bit 15 of 8000.
    for (const auto& c : cases) {
        Snap s;
        s.Decode(c.op, "X");
        s.table[entry::X] = c.x;
        s.table[entry::Y] = c.y;
        s.table[entry::AluResult] = c.f;
        // Entry 135 carries the c16 column.
        s.table[135] = c.c16;
        const FormState f = s.Paint(Paint_RegisterFile);
        EXPECT_EQ(Red(f, "Line15"), c.v) << c.what << " IV";
        EXPECT_EQ(Red(f, "Line16"), c.c) << c.what << " IC";
        EXPECT_EQ(Red(f, "Line17"), c.z) << c.what << " IZ";
        EXPECT_EQ(Red(f, "Line18"), c.n) << c.what << " IN";
        // The arrow takes the colour of its line.
        EXPECT_EQ(f.Find("Label17")->foreColor, f.BorderColor("Line15")) << c.what;
    }
}

TEST(RegisterFilePainter, CarryKeptByLoadFollowsC16ByAdd) {
    Snap s;
    s.table[entry::PSW] = "0004";  // C set
    // With LOAD, Line16 shows the C already held in PSW 0004, so it is red. With ADD it follows
    // c16, set to "0" here, so the same PSW gives blue.
    s.Decode(kLoad, "LOAD");
    EXPECT_TRUE(Red(s.Paint(Paint_RegisterFile), "Line16"));
    s.Decode(kAdd, "ADD");
    s.table[135] = "0";
    EXPECT_TRUE(Blue(s.Paint(Paint_RegisterFile), "Line16"));
}

TEST(RegisterFilePainter, ControlLinesAndTheBus) {
    Snap s;
    // PRREGin, regsel3 and entries 27 and 28 light their own wires. The floating IBUS turns the
    // bus value label to highZ and the bus wire olive.
    s.m->cpu.sig.PRREGin = 1;
    s.m->cpu.sig.regsel3 = 1;
    s.table[27] = "1";  // stpswe
    s.table[28] = "1";  // clpswe
    s.view.Flag(BusLine::IBUS) = 0;
    const FormState f = s.Paint(Paint_RegisterFile);
    EXPECT_TRUE(Red(f, "Line7"));
    EXPECT_EQ(f.Find("Label11")->foreColor, ActiveColour);
    EXPECT_TRUE(Red(f, "Line4"));
    EXPECT_TRUE(Blue(f, "Line2"));
    EXPECT_TRUE(Red(f, "Line26"));
    EXPECT_TRUE(Red(f, "Line30"));
    EXPECT_TRUE(Blue(f, "Line23"));
    EXPECT_EQ(f.Find("Label3(37)")->caption, "highZ");
    EXPECT_EQ(f.BorderColor("Line14(0)"), HighImpedanceColour);
    // The heads of M each way, into the register file and out of it, float with the bus.
    for (const char* head : {"Label21(0)", "Label21(1)"})
        EXPECT_EQ(f.Find(head)->foreColor, HighImpedanceColour) << head;
    // Every section that ends with ResetGreen must leave green at 0 after the whole painter runs.
    EXPECT_EQ(s.pen.PenColour.green, 0);

    // The same Snap repainted with IBUS driven shows 1234 and BusValueColour on the controls that
    // were olive.
    s.view.Flag(BusLine::IBUS) = 1;
    const FormState g = s.Paint(Paint_RegisterFile);
    EXPECT_EQ(g.Find("Label3(37)")->caption, "1234");
    EXPECT_EQ(g.BorderColor("Line14(0)"), BusValueColour);
    for (const char* head : {"Label21(0)", "Label21(1)"})
        EXPECT_EQ(g.Find(head)->foreColor, BusValueColour) << head;
}

TEST(SpPcPainter, SelectOfSpByTheRegisterNumber) {
    const struct {
        const char* irh;
        int prregIn, prregOut, spIn;
        bool select, spRegIn, spRegOut, spImIn;
    } cases[] = {
        {"8000", 1, 0, 0, true, true, false, true},     // IRH3..0 = 0000: SP
        {"8000", 1, 1, 0, true, true, true, true},      // both directions
        {"8001", 1, 0, 0, false, false, false, false},  // 0001: the PSW, not SP
        {"8001", 0, 0, 1, false, false, false, true},   // SPin alone
    };
    // IRH bits 3 to 0 pick the register: 0000 selects SP and 0001 the PSW. The SP select and load
    // lines need PRREGin, Line15(0) also needs PRREGout, and SPin alone lights only Line11.
    for (const auto& c : cases) {
        Snap s;
        s.table[entry::IRH] = c.irh;
        s.m->cpu.sig.PRREGin = static_cast<uint8_t>(c.prregIn);
        s.m->cpu.sig.PRREGout = static_cast<uint8_t>(c.prregOut);
        s.m->cpu.sig.SPin = static_cast<uint8_t>(c.spIn);
        const FormState f = s.Paint(Paint_SpPc);
        EXPECT_EQ(Red(f, "Line7(0)"), c.select) << c.irh;
        // The select shape's fill must match its line, whichever colour that is.
        EXPECT_EQ(f.Find("Shape3(0)")->fillColor, f.BorderColor("Line7(0)")) << c.irh;
        EXPECT_EQ(Red(f, "Line9(0)"), c.spRegIn) << c.irh;
        EXPECT_EQ(Red(f, "Line15(0)"), c.spRegOut) << c.irh;
        EXPECT_EQ(Red(f, "Line11"), c.spImIn) << c.irh;
        // Line20 is red exactly when IRH is 8001.
        EXPECT_EQ(Red(f, "Line20"), std::string(c.irh) == "8001") << c.irh;
        // Constant wires.
        EXPECT_TRUE(Red(f, "Line1(0)"));
        EXPECT_TRUE(Red(f, "Line27(0)"));
        EXPECT_TRUE(Blue(f, "Line9(1)"));
    }
}

TEST(SpPcPainter, RegistersShownWhileTheBusFloats) {
    Snap s;
    s.view.Flag(BusLine::IBUS) = 0;
    // A set HaltFlag must show as a red Line7(3).
    s.m->cpu.HaltFlag = 1;
    FormState f = s.Paint(Paint_SpPc);
    // The bus labels float while SP (0100) and PC (0200) still show their table values in
    // Label3(11) and Label3(10).
    EXPECT_EQ(f.Find("Label3(8)")->caption, "highZ");
    EXPECT_EQ(f.Find("Label3(9)")->caption, "highZ");
    EXPECT_EQ(f.BorderColor("Line2(15)"), HighImpedanceColour);
    EXPECT_EQ(f.Find("Label3(11)")->caption, "0100");
    EXPECT_EQ(f.Find("Label3(10)")->caption, "0200");
    EXPECT_TRUE(Red(f, "Line7(3)"));
    EXPECT_EQ(s.pen.PenColour.green, 0);
    // A second paint of the same snapshot changes nothing.
    FormState again = f;
    // The pen is reset the same way the constructor does. Painting over the already painted copy
    // must then give the same borders, so a second paint of one snapshot has no drift.
    s.pen.SetDefault();
    s.pen.ApplyDefault();
    Paint_SpPc(PaintContext{s.view, s.pen, 0}, again);
    EXPECT_EQ(again.BorderColor("Line10(0)"), f.BorderColor("Line10(0)"));
    EXPECT_EQ(again.BorderColor("Line16(5)"), f.BorderColor("Line16(5)"));
}

TEST(InstructionRegisterPainter, TheDecodedMnemonic) {
    const struct {
        int op;
        const char* name;
        const char* load;
        bool other;
        const char* shown;
    } cases[] = {
        {kLoad, "LOAD", "Line35", false, "MVRRR"},
        {kStore, "STORE", "Line34", false, "MVRRR"},
        {kNop, "NOP", "Line33", false, "MVRRR"},
        {kAdd, "ADD", "", true, "ADD"},
        {23, "MVRRR", "", true, "MVRRR"},
        {0, "grop", "", false, "MVRRR"},  // an illegal code
    };
    // Label3(13) shows the mnemonic only in the ADD and code 23 rows; LOAD, STORE, NOP and code 0
    // show MVRRR. LOAD, STORE and NOP each light their own load line, ADD and code 23 light Line8,
    // and code 0 lights none.
    for (const auto& c : cases) {
        Snap s;
        s.Decode(c.op, c.name);
        const FormState f = s.Paint(Paint_InstructionRegister);
        EXPECT_EQ(f.Find("Label3(13)")->caption, c.shown) << c.name;
        EXPECT_EQ(Red(f, "Line8"), c.other) << c.name;
        for (const char* line : {"Line35", "Line34", "Line33"}) {
            EXPECT_EQ(Red(f, line), std::string(line) == c.load) << c.name << " " << line;
        }
    }
}

TEST(InstructionRegisterPainter, RegistersShownWhileTheBusFloats) {
    Snap s;
    s.table[entry::IRH] = "9F12";
    s.table[entry::IRL] = "00AB";
    // IRHin must light Line21 and Line57(0). IRH 9F12 appears in Label3(10) and Label3(12), and
    // IRL 00AB in Label3(11).
    s.m->cpu.sig.IRHin = 1;
    s.view.Flag(BusLine::IBUS) = 0;
    FormState f = s.Paint(Paint_InstructionRegister);
    EXPECT_EQ(f.Find("Label3(8)")->caption, "highZ");
    EXPECT_EQ(f.Find("Label3(9)")->caption, "highZ");
    EXPECT_EQ(f.BorderColor("Line6(6)"), HighImpedanceColour);
    EXPECT_EQ(f.Find("Label3(10)")->caption, "9F12");
    EXPECT_EQ(f.Find("Label3(12)")->caption, "9F12");
    EXPECT_EQ(f.Find("Label3(11)")->caption, "00AB");
    EXPECT_TRUE(Red(f, "Line21"));
    EXPECT_TRUE(Red(f, "Line57(0)"));
    // Repainted with IBUS driven, the bus label shows 1234 and the bus wire takes BusValueColour.
    s.view.Flag(BusLine::IBUS) = 1;
    f = s.Paint(Paint_InstructionRegister);
    EXPECT_EQ(f.Find("Label3(9)")->caption, "1234");
    EXPECT_EQ(f.BorderColor("Line2(13)"), BusValueColour);
}

}  // namespace
}  // namespace drimo

namespace drimo {
namespace {

TEST(PswFlagsItpePainter, SelectLinesAndMultiplexerOutputs) {
    const struct {
        const char* what;
        int entry;     // set or clear entry made "1", 0 for none
        int entry2;    // a second one
        bool pswImIn;  // PSWin
        bool busDriven;
        const char* psw;  // PSW: I and P set unless said
        const char* line;
        bool red;
    } cases[] = {
        {"stpswi sets I's select bit 1", 24, 0, false, true, "0000", "Line29(2)", true},
        {"stpswi makes I's output 1", 24, 0, false, true, "0000", "Line42", true},
        {"clpswi selects bit 0", 21, 0, false, true, "8000", "Line30(2)", true},
        {"clpswi makes I's output 0", 21, 0, false, true, "8000", "Line42", false},
        {"other slices follow their flag", 24, 0, false, true, "2000", "Line48", true},
        {"set and clear of E: both selects", 27, 28, false, true, "0000", "Line29(6)", true},
        {"set and clear of E: bit 0 too", 27, 28, false, true, "0000", "Line30(6)", true},
        {"set and clear of E: the set wins", 27, 28, false, true, "0000", "Line63", true},
        {"PSWIMin: I takes M15", 0, 0, true, true, "0000", "Line42", true},
        {"PSWIMin: T takes M14", 0, 0, true, true, "0000", "Line26", false},
        {"PSWIMin lights every select", 0, 0, true, true, "0000", "Line30(7)", true},
        {"PSWIMin on a floating bus: output still red", 0, 0, true, false, "0000", "Line42", true},
    };
    // Each row sets its set or clear entries, PSWin and the bus flag, then checks one line. With
    // both set and clear of E given, both selects and the bit 0 input light, and the output is
    // still red. PSWin lights every select, and I's output is red even on a floating bus.
    for (const auto& c : cases) {
        Snap s;
        s.table[entry::PSW] = c.psw;
        s.table[entry::IBUS] = "9000";  // M15 and M12
        // An entry of 0 in the row means none is set.
        if (c.entry != 0) s.table[static_cast<std::size_t>(c.entry)] = "1";
        if (c.entry2 != 0) s.table[static_cast<std::size_t>(c.entry2)] = "1";
        s.m->cpu.sig.PSWin = c.pswImIn ? 1 : 0;
        s.view.Flag(BusLine::IBUS) = c.busDriven ? 1 : 0;
        const FormState f = s.Paint(Paint_PswFlagsItpe);
        EXPECT_EQ(f.BorderColor(c.line), c.red ? ActiveColour : InactiveColour) << c.what;
        // Green must be 0 after every row, whatever path the painter took.
        EXPECT_EQ(s.pen.PenColour.green, 0) << c.what;
    }
}

TEST(PswFlagsItpePainter, FloatingBusBitsAreOlive) {
    Snap s;
    // The IBUS bits and Shape3(6) must be olive on a floating bus. The flip-flop outputs still
    // follow PSW 8000.
    s.table[entry::IBUS] = "F000";
    s.table[entry::PSW] = "8000";
    s.view.Flag(BusLine::IBUS) = 0;
    const FormState f = s.Paint(Paint_PswFlagsItpe);
    for (const char* c : {"Line36", "Line34", "Line54", "Line17", "Line43", "Line65"})
        EXPECT_EQ(f.BorderColor(c), HighImpedanceColour) << c;
    EXPECT_EQ(f.Find("Shape3(6)")->fillColor, HighImpedanceColour);
    // The flip-flop outputs are plain wires.
    EXPECT_EQ(f.BorderColor("Line46"), ActiveColour);
    EXPECT_EQ(f.BorderColor("Line21"), InactiveColour);
}

}  // namespace
}  // namespace drimo

namespace drimo {
namespace {

TEST(PswFlagsNzcvPainter, MultiplexerSelectsByLdpswAndPswIn) {
    const struct {
        const char* what;
        bool ldpsw, pswIn, driven;
        bool v;  // V's multiplexer output
    } cases[] = {
        {"neither: the flag", false, false, true, true},
        {"PSWIMin: bus bit M3", false, true, true, false},
        {"ldpsw: the generated IV", true, false, true, false},
        {"both: the constant 0", true, true, true, false},
        {"PSWIMin, bus floating: M3 still red or blue", false, true, false, false},
    };
    // PSW 0008 sets V, and IBUS 0007 clears M3. V's output is red only when neither select is on.
    // PSWin picks M3 (blue), ldpsw picks the generated IV (blue with this zeroed table), and both
    // together give 0.
    for (const auto& c : cases) {
        Snap s;
        s.table[entry::PSW] = "0008";   // V set
        s.table[entry::IBUS] = "0007";  // M3 clear, M2..M0 set
        s.m->cpu.sig.ldpsw = c.ldpsw ? 1 : 0;
        s.m->cpu.sig.PSWin = c.pswIn ? 1 : 0;
        s.view.Flag(BusLine::IBUS) = c.driven ? 1 : 0;
        const FormState f = s.Paint(Paint_PswFlagsNzcv);
        EXPECT_EQ(f.BorderColor("Line42"), c.v ? ActiveColour : InactiveColour) << c.what;
        EXPECT_EQ(f.BorderColor("Line29(0)"), c.ldpsw ? ActiveColour : InactiveColour) << c.what;
        EXPECT_EQ(f.BorderColor("Line30(7)"), c.pswIn ? ActiveColour : InactiveColour) << c.what;
        // Line38 is blue and Shape3(3) red while IBUS is driven. Both turn olive once it floats.
        EXPECT_EQ(f.BorderColor("Line38"), c.driven ? InactiveColour : HighImpedanceColour)
            << c.what;
        EXPECT_EQ(f.Find("Shape3(3)")->fillColor, c.driven ? ActiveColour : HighImpedanceColour)
            << c.what;
        // With both selects every output is blue.
        if (c.ldpsw && c.pswIn) {
            for (const char* out : {"Line26", "Line48", "Line9"})
                EXPECT_EQ(f.BorderColor(out), InactiveColour) << c.what << out;
        }
        EXPECT_EQ(s.pen.PenColour.green, 0) << c.what;
    }
}

}  // namespace
}  // namespace drimo

namespace drimo {
namespace {

TEST(PswFlagsL1L0Painter, TransferDecodeAndLevelMultiplexers) {
    const struct {
        const char* what;
        const char* irh;
        int prregIn, pswIn, ldpswl;
        const char* line;
        bool red;
    } cases[] = {
        {"0001 with PRREGin: decode", "0001", 1, 0, 0, "Line7(0)", true},
        {"0001 with PRREGin: PSWREGin", "0001", 1, 0, 0, "Line9(0)", true},
        {"0001 with PRREGin: PSWIMin", "0001", 1, 0, 0, "Line11", true},
        {"0011 with PRREGin: no decode", "0003", 1, 0, 0, "Line7(0)", false},
        {"0011 with PRREGin: PRREGin", "0003", 1, 0, 0, "Line12", true},
        {"0011 with PRREGin: IRH1", "0003", 1, 0, 0, "Line19", true},
        {"0011 with PRREGin: no PSWIMin", "0003", 1, 0, 0, "Line30(0)", false},
        {"PSWin alone: PSWIMin group", "0003", 0, 1, 0, "Line30(3)", true},
        {"PSWin alone: no PSWREGin", "0003", 0, 1, 0, "Line9(0)", false},
        {"ldpswl with PSWIMin: L1 output 0", "0003", 0, 1, 1, "Line26", false},
        {"ldpswl alone: L1 takes prl1", "0003", 0, 0, 1, "Line26", true},
        {"ldpswl alone: L0 takes prl0", "0003", 0, 0, 1, "Line42", false},
    };
    // With PRREGin, IRH 0001 decodes the PSW as target and lights Line7(0), Line9(0) and Line11,
    // while 0003 does not decode and lights Line12 and Line19 instead. With ldpswl alone, L1 takes
    // prl1 (red) and L0 takes prl0 (blue). Adding PSWin forces L1 to 0.
    for (const auto& c : cases) {
        Snap s;
        s.table[entry::IRH] = c.irh;
        s.table[entry::PSW] = "0000";
        s.m->cpu.sig.PRREGin = static_cast<uint8_t>(c.prregIn);
        s.m->cpu.sig.PSWin = static_cast<uint8_t>(c.pswIn);
        s.m->cpu.sig.ldpswl = static_cast<uint8_t>(c.ldpswl);
        s.table[138] = "1";  // a level-2 request, unmasked: prl1 "1", prl0 "0"
        const FormState f = s.Paint(Paint_PswFlagsL1L0);
        EXPECT_EQ(f.BorderColor(c.line), c.red ? ActiveColour : InactiveColour) << c.what;
    }
}

TEST(PswFlagsL1L0Painter, BranchConditionsAndTheFloatingBus) {
    Snap s;
    s.table[entry::PSW] = "0002";  // Z
    s.view.Flag(BusLine::IBUS) = 0;
    // Per these expectations, PSW 0002 (Z) lights PSWZ and eql and leaves Line1(5) blue, and
    // Line1(6) is red because V is 0. The bus-fed lines are olive.
    const FormState f = s.Paint(Paint_PswFlagsL1L0);
    EXPECT_EQ(f.BorderColor("Line1(1)"), ActiveColour);  // PSWZ
    EXPECT_EQ(f.BorderColor("Line1(4)"), ActiveColour);  // eql
    EXPECT_EQ(f.BorderColor("Line1(5)"), InactiveColour);
    EXPECT_EQ(f.BorderColor("Line1(6)"), ActiveColour);  // nvf with V = 0
    for (const char* c : {"Line38", "Line32", "Line43", "Line25"})
        EXPECT_EQ(f.BorderColor(c), HighImpedanceColour) << c;
    EXPECT_EQ(s.pen.PenColour.green, 0);
}

TEST(GeneralRegisterPainter, RegisterNumberFromTheSelectLines) {
    const struct {
        const char* what;
        uint8_t regsel1, regsel2, regsel3;
        const char* irh;
        int number;
    } cases[] = {
        {"no select: the constant 0 whatever IRH holds", 0, 0, 0, "0FFF", 0},
        {"regsel1: IRH bits 3 to 0", 1, 0, 0, "0A95", 5},
        {"regsel2: IRH bits 7 to 4", 0, 1, 0, "0A95", 9},
        {"regsel3: IRH bits 11 to 8", 0, 0, 1, "0A95", 10},
        {"regsel1 and regsel2 act as regsel3", 1, 1, 0, "0A95", 10},
    };
    // The decoder output line for each register number, indexed 0 to 15.
    const char* outputs[16] = {"Line36", "Line39", "Line40", "Line41", "Line42", "Line43",
                               "Line44", "Line45", "Line46", "Line47", "Line48", "Line49",
                               "Line50", "Line51", "Line52", "Line53"};
    // For IRH 0A95, regsel1 gives 5, regsel2 gives 9, and regsel3 gives 10 (A). Both regsel1 and
    // regsel2 act as regsel3, and no select gives 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Snap s;
        s.m->cpu.sig.regsel1 = c.regsel1;
        s.m->cpu.sig.regsel2 = c.regsel2;
        s.m->cpu.sig.regsel3 = c.regsel3;
        s.table[entry::IRH] = c.irh;
        const FormState f = s.Paint(Paint_GeneralRegisters);
        for (int k = 0; k < 16; ++k) {
            const std::string item = "Line54(" + std::to_string(k) + ")";
            EXPECT_EQ(Red(f, outputs[k]), k == c.number) << k;
            EXPECT_EQ(Red(f, item.c_str()), k == c.number) << k;
        }
        // Line26(0), Line25, Line27(0) and Line28(4) show bits 0 to 3 of the chosen number; for 10
        // (1010), only Line25 and Line28(4) are red.
        EXPECT_EQ(Red(f, "Line26(0)"), (c.number & 1) != 0);
        EXPECT_EQ(Red(f, "Line25"), (c.number & 2) != 0);
        EXPECT_EQ(Red(f, "Line27(0)"), (c.number & 4) != 0);
        EXPECT_EQ(Red(f, "Line28(4)"), (c.number & 8) != 0);
        // These two lines keep the same colour in every row.
        EXPECT_TRUE(Blue(f, "Line10(3)"));
        EXPECT_TRUE(Red(f, "Line9(4)"));
    }
}

TEST(GeneralRegisterPainter, PageRows) {
    const char* rowSelect[4] = {"Line32(0)", "Line37(0)", "Line38(0)", "Line35(0)"};
    const char* load[4] = {"Line11(0)", "Line11(1)", "Line11(2)", "Line11(3)"};
    const char* enable[4] = {"Line16(5)", "Line16(0)", "Line16(1)", "Line16(2)"};
    const char* values[4] = {"Label7(26)", "Label7(25)", "Label7(24)", "Label7(17)"};
    const struct {
        const char* what;
        int page;
        const char* irh;  // regsel1 takes the number from bits 3 to 0
        int selectedRow;  // -1: the selected register is on another page
    } cases[] = {
        {"R0 on page 1", 1, "0000", 0},    {"R5 on page 2", 2, "0005", 1},
        {"R15 on page 4", 4, "000F", 3},   {"R5 off page 1", 1, "0005", -1},
        {"R12 off page 3", 3, "000C", -1}, {"a page out of range shows page 1", 9, "0002", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Snap s;
        for (int r = 0; r < 16; ++r) {
            char v[5];
            // The five-char buffer holds four hex digits and the terminator. Values 1000 to 100F
            // make each label reveal which register it shows.
            std::snprintf(v, sizeof v, "%04X", 0x1000 + r);
            s.table[static_cast<std::size_t>(entry::R0 + r)] = v;
        }
        // regsel1 takes the number from IRH bits 3 to 0. REGin and REGout both set make the
        // selected row light its select, load and enable lines.
        s.m->cpu.sig.regsel1 = 1;
        s.m->cpu.sig.REGin = 1;
        s.m->cpu.sig.REGout = 1;
        s.table[entry::IRH] = c.irh;
        s.view.gprPage = c.page;
        const FormState f = s.Paint(Paint_GeneralRegisters);
        // A page outside 1 to 4 is expected to show page 1, so page 9 gives base 0 and R2 sits in
        // row 2. For page 2, base is 4, so R5 is row 1 and Label7(25) shows 1005.
        const int page = c.page >= 1 && c.page <= 4 ? c.page : 1;
        const int base = 4 * (page - 1);
        for (int j = 0; j < 4; ++j) {
            SCOPED_TRACE(j);
            const bool on = j == c.selectedRow;
            EXPECT_EQ(Red(f, rowSelect[j]), on);
            EXPECT_EQ(Red(f, load[j]), on);
            EXPECT_EQ(Red(f, enable[j]), on);
            char v[5];
            std::snprintf(v, sizeof v, "%04X", 0x1000 + base + j);
            EXPECT_EQ(f.Find(values[j])->caption, v);
            const std::string name = "R" + std::to_string(base + j);
            EXPECT_EQ(f.Find("Label16(" + std::to_string(j) + ")")->caption, name);
        }
        // The labels name the first register's in and the last register's out for the page, e.g.
        // R4in and R7out on page 2.
        EXPECT_EQ(f.Find("Label7(23)")->caption, "R" + std::to_string(base) + "in");
        EXPECT_EQ(f.Find("Label7(22)")->caption, "R" + std::to_string(base + 3) + "out");
        for (int k = 0; k < 16; ++k) {
            const std::string item = "Line54(" + std::to_string(k) + ")";
            EXPECT_EQ(f.Find(item)->visible, k >= base && k < base + 4) << k;
        }
        // The left arrow image is hidden on page 1 and the right one on page 4, and only the
        // option for the shown page is marked.
        EXPECT_EQ(f.Find("Image6(0)")->visible, page != 1);
        EXPECT_EQ(f.Find("Image6(1)")->visible, page != 4);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(OptionMarked(f.Find("Option3D" + std::to_string(k))), k == page) << k;
        }
    }
}

TEST(GeneralRegisterPainter, RegistersShownWhileTheBusFloats) {
    Snap s;
    s.view.Flag(BusLine::IBUS) = 0;
    s.view.gprPage = 4;
    // Page 4 starts at R12, so ABCD appears in the first row's label Label7(26).
    s.table[entry::R0 + 12] = "ABCD";
    FormState f = s.Paint(Paint_GeneralRegisters);
    EXPECT_EQ(f.Find("Label7(27)")->caption, "highZ");
    EXPECT_EQ(f.Find("Label7(30)")->caption, "highZ");
    EXPECT_EQ(f.BorderColor("Line2(12)"), HighImpedanceColour);
    EXPECT_EQ(f.BorderColor("Line6(10)"), HighImpedanceColour);
    EXPECT_EQ(f.Find("Label7(26)")->caption, "ABCD");
    EXPECT_EQ(s.pen.PenColour.green, 0);
    // Repainted with IBUS driven, both bus labels show 1234.
    s.view.Flag(BusLine::IBUS) = 1;
    f = s.Paint(Paint_GeneralRegisters);
    EXPECT_EQ(f.Find("Label7(27)")->caption, "1234");
    EXPECT_EQ(f.Find("Label7(30)")->caption, "1234");
}

}  // namespace
}  // namespace drimo
