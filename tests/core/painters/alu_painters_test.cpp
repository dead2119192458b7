/*
 * Unit tests for the ALU window painters. Each test builds a Snap, which holds a signal table of
 * text entries, bit views split from it, a machine, a snapshot view and a pen. A test sets a few
 * entries or decoder outputs, paints one window into a FormState, and checks the colours, captions
 * and visibility of named controls. Set and Decode only change the Snap's data; each Paint
 * re-splits the bit views from the table, so changes between paints are seen by the next paint.
 * The cases cover 16-bit boundaries, page selection, malformed entries and repaints of an
 * unchanged snapshot.
 */
#include "core/painters/alu_painters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/model/machine.h"
#include "core/painters/snapshot_entries.h"
#include "core/sim/bit_views.h"

namespace drimo {
namespace {

// Snapshot entry indexes: the twenty ALU operation signals occupy 35 to 54, and kC16 is the entry
// the painters read as the C16 carry.
constexpr int kTrans = 35, kAdd = 36, kSub = 37, kInc = 38, kDec = 39, kAnd = 40, kOr = 41,
              kXor = 42, kNot = 43, kSl = 44, kRol = 45, kRolc = 46, kAsr = 47, kLsr = 48,
              kRor = 49, kRorc = 50, kZero = 51, kOnes = 52, kZeroext = 53, kSignext = 54,
              kC16 = 135;
// Decoder elements.
constexpr int dADD = 17, dSUB = 18, dCMP = 28, dCLR = 32, dINC = 35, dDEC = 36, dROR = 40,
              dLOAD = 30;

// A signal table with every one-bit entry at "0", its bit views and a machine, as after a step.
struct Snap {
    std::unique_ptr<Machine> m = std::make_unique<Machine>();
    SignalTableText table{};
    BitViews bits;
    std::string mnemonic;
    SnapshotView view;
    PainterPen pen;
    Snap() {
        // Every entry starts as "0". The multi-digit entries start as "0000", so a test only needs
        // to set what it exercises.
        for (std::string& e : table) e = "0";
        for (int e : {entry::X, entry::Y, entry::PSW, entry::IBUS, entry::AluResult, entry::IRH})
            table[static_cast<std::size_t>(e)] = "0000";
        view.DriveAll();
        pen.SetDefault();
        pen.ApplyDefault();
    }
    // Returns the Snap so calls chain. Nothing is split or painted until Paint.
    Snap& Set(int e, const std::string& v) {
        table[static_cast<std::size_t>(e)] = v;
        return *this;
    }
    // Clears all decoder outputs first, so only element k is set afterwards. With k of 0 or below
    // nothing is set, which is how the tests model no decoded instruction.
    Snap& Decode(int k) {
        m->cpu.dec.DecoderOutputs.fill(0);
        if (k > 0) m->cpu.dec.DecoderOutputs[static_cast<std::size_t>(k)] = 1;
        return *this;
    }
    // Splits the bit views from the current table on every call, then points the view at the
    // Snap's own table, machine and bits. This overload paints into a caller's form, which lets a
    // RecordingFormState be passed and painted twice.
    void Paint(WindowPainter paint, FormState& form) {
        Sim_SplitSignalBits(bits, mnemonic, table, *m);
        view.signalTable = &table;
        view.machine = m.get();
        view.bits = &bits;
        paint(PaintContext{view, pen, 0}, form);
    }
    FormState Paint(WindowPainter paint) {
        FormState form;
        Paint(paint, form);
        return form;
    }
};

// An absent control is not red. The border colour is used when it is set, otherwise the fore
// colour, so lines and text labels are judged alike.
bool Red(const FormState& f, const std::string& c) {
    const ControlState* s = f.Find(c);
    if (s == nullptr) return false;
    const auto colour = s->borderColor ? s->borderColor : s->foreColor;
    return colour == ActiveColour;
}
// Also false for an absent control, so Blue is not the negation of Red. An absent control fails
// both checks.
bool Blue(const FormState& f, const std::string& c) {
    const ControlState* s = f.Find(c);
    if (s == nullptr) return false;
    const auto colour = s->borderColor ? s->borderColor : s->foreColor;
    return colour == InactiveColour;
}
std::string Caption(const FormState& f, const std::string& c) {
    const ControlState* s = f.Find(c);
    return s && s->caption ? *s->caption : std::string("<none>");
}
bool Shown(const FormState& f, const std::string& c) {
    const ControlState* s = f.Find(c);
    // Unset visibility counts as hidden, so Shown is true only when visibility was written as
    // true.
    return s && s->visible && *s->visible;
}
// For example, Item("Line18", 3) gives "Line18(3)".
std::string Item(const char* a, int i) {
    return std::string(a) + "(" + std::to_string(i) + ")";
}

// ---- executing unit -------------------------------------------------------------------------

TEST(ExecutingUnitPainter, IdleAndBusStates) {
    Snap s;
    s.Set(entry::X, "1234").Set(entry::Y, "00FF").Set(entry::AluResult, "8000");
    // With the IBUS flag at 0 the bus labels read "highZ" and the bus line takes the
    // high-impedance colour. The X, Y and result labels show the table text as written.
    s.view.Flag(BusLine::IBUS) = 0;
    FormState f = s.Paint(Paint_ExecutingUnit);
    EXPECT_TRUE(Red(f, "Line1(0)"));
    EXPECT_TRUE(Red(f, "Line1(8)"));
    for (const char* c :
         {"Line16", "Line33", "Line37", "Line39(1)", "Line41(0)", "Line12", "Label3", "Label23"})
        EXPECT_TRUE(Blue(f, c)) << c;
    EXPECT_EQ(Caption(f, "Label2(70)"), "highZ");
    EXPECT_EQ(Caption(f, "Label2(72)"), "highZ");
    EXPECT_EQ(f.BorderColor("Line2(17)"), HighImpedanceColour);
    EXPECT_EQ(Caption(f, "Label2(75)"), "1234");
    EXPECT_EQ(Caption(f, "Label2(74)"), "00FF");
    EXPECT_EQ(Caption(f, "Label2(73)"), "8000");
    EXPECT_EQ(s.pen.PenColour.green, 0);

    // The same Snap is repainted with the bus driven, PSW 0004, add and rorc active and LOAD
    // decoded, so the bus labels switch to the IBUS text "ABCD".
    s.view.Flag(BusLine::IBUS) = 1;
    s.Set(entry::IBUS, "ABCD").Set(entry::PSW, "0004").Set(kAdd, "1").Set(kRorc, "1");
    s.Decode(dLOAD);
    f = s.Paint(Paint_ExecutingUnit);
    EXPECT_EQ(Caption(f, "Label2(70)"), "ABCD");
    EXPECT_EQ(Caption(f, "Label2(72)"), "ABCD");
    EXPECT_EQ(f.BorderColor("Line2(0)"), BusValueColour);
    for (const char* c : {"Line44", "Line11(0)", "Line11(1)", "Label24", "Label37", "Line17",
                          "Label4", "Line28", "Label18", "Line12", "Label33"})
        EXPECT_TRUE(Red(f, c)) << c;
    EXPECT_TRUE(Blue(f, "Line13"));
}

// The indicator outputs of the executing unit follow the model, so they agree with the PSW.
TEST(ExecutingUnitPainter, IndicatorsAtTheOverflowAndCarryBoundaries) {
    // The cases trace the carry rule: for INC and ADD, C equals C16, while for DEC and SUB it is
    // the inverse of C16. INC FFFF with C16 1 gives 0000, so Z and C are set. DEC 0000 with C16 0
    // gives FFFF, so N and C are set. INC 7FFF gives 8000, so N and V are set with C clear.
    const struct {
        const char* what;
        int op;
        const char *x, *y, *f, *c16;
        bool n, z, c, v;
    } cases[] = {
        {"INC 7FFF", dINC, "7FFF", "0000", "8000", "0", true, false, false, true},
        {"INC FFFF", dINC, "FFFF", "0000", "0000", "1", false, true, true, false},
        {"DEC 8000", dDEC, "8000", "0000", "7FFF", "1", false, false, false, true},
        {"DEC 0000", dDEC, "0000", "0000", "FFFF", "0", true, false, true, false},
        {"ADD 7FFF+0001", dADD, "7FFF", "0001", "8000", "0", true, false, false, true},
        {"SUB 8000-0001", dSUB, "8000", "0001", "7FFF", "1", false, false, false, true},
    };
    for (const auto& c : cases) {
        // A fresh Snap per case keeps one case's entries and decoder outputs from leaking into the
        // next.
        Snap s;
        s.Decode(c.op).Set(entry::X, c.x).Set(entry::Y, c.y).Set(entry::AluResult, c.f);
        s.Set(kC16, c.c16);
        const FormState eu = s.Paint(Paint_ExecutingUnit);
        const FormState gi = s.Paint(Paint_IndicatorGeneration);
        EXPECT_EQ(Red(eu, "Line3(0)"), c.n) << c.what;
        EXPECT_EQ(Red(eu, "Line4(0)"), c.z) << c.what;
        EXPECT_EQ(Red(eu, "Line5(0)"), c.c) << c.what;
        EXPECT_EQ(Red(eu, "Line6(0)"), c.v) << c.what;
        // The gate-level window computes the same four values on its own.
        EXPECT_EQ(Red(gi, "Line4"), c.n) << c.what;
        EXPECT_EQ(Red(gi, "Line87"), c.z) << c.what;
        EXPECT_EQ(Red(gi, "Line50(0)"), c.c) << c.what;
        EXPECT_EQ(Red(gi, "Line86"), c.v) << c.what;
    }
}

// ---- ALU block ------------------------------------------------------------------------------

TEST(AluBlockPainter, OperationsClassesAndResults) {
    // Each case gives an operation entry, its two-part line, its arrow label and its
    // enable-element group.
    const struct {
        int op;
        const char* line;
        const char* arrow;
        const char* enable;
    } cases[] = {{kAdd, "Line5", "Label4", "Line27"},      {kXor, "Line11", "Label12", "Line30"},
                 {kNot, "Line10", "Label13", "Line30"},    {kRorc, "Line14", "Label20", "Line29"},
                 {kSl, "Line20", "Label14", "Line29"},     {kOnes, "Line23", "Label22", "Line28"},
                 {kSignext, "Line21", "Label24", "Line28"}};
    for (const auto& c : cases) {
        Snap s;
        s.Set(c.op, "1");
        const FormState f = s.Paint(Paint_AluBlock);
        // Counts every control whose border or fore colour is active, so any stray lit control
        // changes the total.
        int red = 0;
        for (const auto& [name, state] : f.controls())
            red += state.borderColor == ActiveColour || state.foreColor == ActiveColour;
        EXPECT_EQ(red, 7) << c.line;  // two lines, the arrow, four enable elements
        EXPECT_TRUE(Red(f, Item(c.line, 0)) && Red(f, Item(c.line, 1)) && Red(f, c.arrow));
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(Red(f, Item(c.enable, i))) << c.enable;
    }
    {
        // trans reaches only the gate that takes the arithmetic result: the adder adds nothing
        // to X under it, so no line of it enters the block.
        Snap s;
        s.Set(kTrans, "1");
        const FormState f = s.Paint(Paint_AluBlock);
        int red = 0;
        for (const auto& [name, state] : f.controls())
            red += state.borderColor == ActiveColour || state.foreColor == ActiveColour;
        EXPECT_EQ(red, 5);  // its line and the four enable elements
        EXPECT_TRUE(Red(f, "Line9(0)") && Red(f, "Line25(7)"));
        // Find returning null means the painter never wrote these controls under trans, not merely
        // that it painted them inactive.
        EXPECT_EQ(f.Find("Line9(1)"), nullptr);
        EXPECT_EQ(f.Find("Label8"), nullptr);
    }
    // The result captions come from the model fields FART, FLOG, FSHF and FZONE as four hex
    // digits, so FSHF 0xA shows "000A". The X, Y and result captions come from the table, which is
    // why Label3(77) shows "0000" while FART is 1234.
    Snap s;
    s.m->cpu.alu.FART = 0x1234;
    s.m->cpu.alu.FLOG = 0x00F0;
    s.m->cpu.alu.FSHF = 0xA;
    s.m->cpu.alu.FZONE = 0xFFFF;
    s.Set(entry::X, "1234").Set(entry::Y, "0001").Set(entry::AluResult, "0000");
    s.Set(entry::PSW, "0004").Set(kC16, "1");
    const FormState f = s.Paint(Paint_AluBlock);
    EXPECT_EQ(Caption(f, "Label3(72)"), "1234");
    EXPECT_EQ(Caption(f, "Label3(70)"), "00F0");
    EXPECT_EQ(Caption(f, "Label3(69)"), "000A");
    EXPECT_EQ(Caption(f, "Label3(71)"), "FFFF");
    EXPECT_EQ(Caption(f, "Label3(68)"), "1234");
    EXPECT_EQ(Caption(f, "Label3(67)"), "0001");
    EXPECT_EQ(Caption(f, "Label3(77)"), "0000");
    EXPECT_TRUE(Red(f, "Line33") && Red(f, "Label9") && Red(f, "Line2") && Red(f, "Label29"));
    // No operation entry is set in this Snap, so the trans line that was red above is now
    // inactive.
    EXPECT_TRUE(Blue(f, "Line25(7)"));
}

// ---- arithmetic block -----------------------------------------------------------------------

TEST(ArithmeticBlockPainter, SecondOperandAndSum) {
    // b is the second operand the adder receives, and sum is X + b plus a carry-in. For sub 0005 -
    // 0003, b = ~0003 = FFFC and 0005 + FFFC + 1 = 0002. For dec 0000, b = FFFF with no carry-in,
    // so the sum is FFFF. Ops that use no operand show b 0000 and X as the sum.
    const struct {
        int op;
        const char *x, *y, *b, *sum;
    } cases[] = {
        {kAdd, "FFFF", "0001", "0001", "0000"},   {kSub, "0005", "0003", "FFFC", "0002"},
        {kInc, "FFFF", "1234", "0000", "0000"},   {kDec, "0000", "5555", "FFFF", "FFFF"},
        {kTrans, "00C3", "5555", "0000", "00C3"}, {kAnd, "8001", "FFFF", "0000", "8001"},
        {kSub, "8000", "0001", "FFFE", "7FFF"},
    };
    for (const auto& c : cases) {
        Snap s;
        s.Set(c.op, "1").Set(entry::X, c.x).Set(entry::Y, c.y);
        const FormState f = s.Paint(Paint_ArithmeticBlock);
        EXPECT_EQ(Caption(f, "Label3(49)"), c.b) << c.op << " " << c.x << " " << c.y;
        EXPECT_EQ(Caption(f, "Label3(50)"), c.sum) << c.op << " " << c.x << " " << c.y;
        EXPECT_EQ(Caption(f, "Label3(48)"), c.x);
        EXPECT_EQ(Caption(f, "Label3(51)"), c.y);
        // Line76 is lit exactly for sub and inc, the two cases whose sums above need a carry-in of
        // 1.
        EXPECT_EQ(Red(f, "Line76"), c.op == kSub || c.op == kInc) << c.op;
    }
    // add FFFF + 0001: only the bit 0 direct path and B0 among paths and B inputs.
    Snap s;
    // FFFF + 0001 with C16 1: only bit 0 of Y is set, so only its B input and direct path are lit.
    s.Set(kAdd, "1").Set(entry::X, "FFFF").Set(entry::Y, "0001").Set(kC16, "1");
    const FormState f = s.Paint(Paint_ArithmeticBlock);
    EXPECT_TRUE(Red(f, "Line62(0)") && Red(f, "Line27") && Red(f, "Line72") && Red(f, "Label8"));
    EXPECT_TRUE(Blue(f, "Line63") && Blue(f, "Line71") && Blue(f, "Line46(0)"));
    EXPECT_TRUE(Red(f, "Line17(18)") && Red(f, "Shape5(14)") && Blue(f, "Line18(0)"));
}

TEST(ArithmeticBlockPainter, RepaintingAnUnchangedSnapshotSkipsTheGuardedGroups) {
    Snap s;
    s.Set(kDec, "1").Set(entry::X, "0000").Set(entry::Y, "A5A5");
    // Records each write, so the second paint can be checked for what it wrote and not just for
    // the final state.
    RecordingFormState f;
    s.Paint(Paint_ArithmeticBlock, f);
    const FormState first = f;
    // Only the repaint's writes remain after this, so the loop below sees nothing from the first
    // paint.
    f.ClearWrites();
    s.Paint(Paint_ArithmeticBlock, f);
    for (const auto& w : f.writes()) {
        EXPECT_NE(w.control, "Line30(0)");
        EXPECT_NE(w.control, "Line17(5)");
        EXPECT_NE(w.control, "Line16(1)");
        EXPECT_NE(w.control, "Line62(2)");
    }
    // The guarded groups are skipped on the repaint, yet the form must end up the same as after
    // the first paint.
    EXPECT_EQ(f.controls().size(), first.controls().size());
    for (const auto& [name, state] : first.controls()) {
        EXPECT_EQ(f.Find(name)->borderColor, state.borderColor) << name;
        EXPECT_EQ(f.Find(name)->caption, state.caption) << name;
    }
}

// Short or overlong entries are read digit by digit from the right and never past their end.
TEST(ArithmeticBlockPainter, ShortAndLongEntriesAreReadSafely) {
    // Only the digits present are read, from the right. Each is complemented for sub, positions
    // with no digit show 0, and digits beyond four are ignored. So "1" gives 000E, "" gives 0000,
    // and "12345" keeps 2345 and gives DCBA.
    const struct {
        const char* y;
        const char* b;
    } cases[] = {{"1", "000E"}, {"", "0000"}, {"12345", "DCBA"}};
    for (const auto& c : cases) {
        Snap s;
        s.Set(kSub, "1").Set(entry::X, c.y).Set(entry::Y, c.y);
        const FormState f = s.Paint(Paint_ArithmeticBlock);
        EXPECT_EQ(Caption(f, "Label3(49)"), c.b) << '"' << c.y << '"';
        const FormState eu = s.Paint(Paint_ExecutingUnit);
        // The executing unit shows the raw entry text unchanged, even when it is short or
        // overlong.
        EXPECT_EQ(Caption(eu, "Label2(75)"), c.y);
        // The other painters are run on the same malformed entries with no expectations; each
        // paint just has to complete.
        s.Set(kSub, "0").Set(kXor, "1");
        s.Paint(Paint_LogicBlock);
        s.Paint(Paint_ShiftBlock);
        s.Paint(Paint_MixedBlock);
        s.Paint(Paint_IndicatorGeneration);
    }
    // Without bit views nothing reads as a bit.
    Snap s;
    // Paint is never called, so view.bits stays unset and sub is not read as one. b shows 0000
    // instead of the FFFF that sub of 0000 would give.
    s.Set(kSub, "1").Set(entry::Y, "0000");
    FormState f;
    s.view.signalTable = &s.table;
    Paint_ArithmeticBlock(PaintContext{s.view, s.pen, 0}, f);
    EXPECT_EQ(Caption(f, "Label3(49)"), "0000");
}

// ---- logic block ----------------------------------------------------------------------------

TEST(LogicBlockPainter, XorOnPageOne) {
    Snap s;
    // 0005 XOR 0003 = 0006: bit 0 has both inputs set, bit 1 only Y and bit 2 only X.
    s.Set(kXor, "1").Set(entry::X, "0005").Set(entry::Y, "0003");
    const FormState f = s.Paint(Paint_LogicBlock);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(Red(f, Item("Line18", i)));
    EXPECT_TRUE(Blue(f, "Line19(0)") && Blue(f, "Line17(0)") && Blue(f, "Line16(0)"));
    // Slice 3 is bit 0 (X 1, Y 1).
    EXPECT_TRUE(Red(f, "Line20(3)") && Red(f, "Line10(3)") && Red(f, "Line4(3)") &&
                Red(f, "Line3(3)"));
    EXPECT_TRUE(Blue(f, "Line15(9)") && Blue(f, "Line14(3)") && Blue(f, "Line5(3)") &&
                Blue(f, "Line2(3)"));
    // Slice 2 is bit 1 (X 0, Y 1), slice 1 bit 2 (X 1, Y 0).
    EXPECT_TRUE(Red(f, "Line15(6)") && Red(f, "Line5(2)") && Red(f, "Line23(6)") &&
                Red(f, "Line2(2)"));
    EXPECT_TRUE(Red(f, "Line14(1)") && Red(f, "Line5(1)") && Red(f, "Line23(3)") &&
                Red(f, "Line2(1)"));
    EXPECT_TRUE(Blue(f, "Line2(0)"));
    // The bus shows 0006.
    for (int b = 0; b < 16; ++b)
        EXPECT_EQ(Red(f, "Line" + std::to_string(42 - b)), b == 1 || b == 2) << b;
    EXPECT_TRUE(Red(f, "Line45(1)") && Red(f, "Line44(1)") && Blue(f, "Line46(1)"));
}

TEST(LogicBlockPainter, FunctionsOfEachOperationOnTheBus) {
    const struct {
        std::vector<int> ops;
        unsigned expected;
    } cases[] = {{{kAnd}, 0x1234 & 0x0F0F},      {{kOr}, 0x1234 | 0x0F0F},
                 {{kXor}, 0x1234 ^ 0x0F0F},      {{kNot}, 0xEDCB},
                 {{kAnd, kOr}, 0x1234 | 0x0F0F}, {{}, 0}};
    for (const auto& c : cases) {
        for (int page = 1; page <= 4; ++page) {
            Snap s;
            for (int op : c.ops) s.Set(op, "1");
            s.Set(entry::X, "1234").Set(entry::Y, "0F0F");
            s.view.flogPage = page;
            const FormState f = s.Paint(Paint_LogicBlock);
            for (int b = 0; b < 16; ++b) {
                const bool one = ((c.expected >> b) & 1) != 0;
                EXPECT_EQ(Red(f, "Line" + std::to_string(42 - b)), one) << page << " bit " << b;
            }
            // The slices show the page's bits: slice k is bit 4 (page - 1) + 3 - k.
            for (int k = 0; k < 4; ++k) {
                // For example, page 1 slice 3 is bit 0 and page 4 slice 0 is bit 15.
                const int bit = 4 * (page - 1) + 3 - k;
                EXPECT_EQ(Red(f, Item("Line2", k)), ((c.expected >> bit) & 1) != 0);
                EXPECT_EQ(Red(f, Item("Line20", k)), ((0x1234 >> bit) & 1) != 0);
            }
        }
    }
}

// A page out of range (0 from a file, or any other) is painted as page 1, captions included.
TEST(LogicBlockPainter, PageOutOfRangeIsPaintedAsPageOne) {
    // Pages 0, 5 and -3 must match page 1: slice 0 is captioned X3 (bit 3), and the first page
    // option has fill style 0 while the second has 1.
    for (int page : {0, 5, -3, 1}) {
        Snap s;
        s.Set(kOr, "1").Set(entry::X, "0001").Set(entry::Y, "0000");
        s.view.flogPage = page;
        const FormState f = s.Paint(Paint_LogicBlock);
        EXPECT_TRUE(Red(f, "Line20(3)")) << page;
        EXPECT_EQ(Caption(f, "Label3(0)"), "X3") << page;
        EXPECT_EQ(Caption(f, "Label4(3)"), "Y0") << page;
        EXPECT_TRUE(Shown(f, "Line43(1)") && !Shown(f, "Line43(2)") && !Shown(f, "Line43(0)"));
        EXPECT_TRUE(Shown(f, "Image3(0)") && !Shown(f, "Image3(1)"));
        EXPECT_EQ(f.Find("Option3D1")->fillStyle, 0) << page;
        EXPECT_EQ(f.Find("Option3D2")->fillStyle, 1) << page;
    }
    Snap s;
    s.view.flogPage = 4;
    // Page 4 puts bits 15 to 12 in the slices, so slice 0 is captioned X15.
    const FormState f = s.Paint(Paint_LogicBlock);
    EXPECT_EQ(Caption(f, "Label3(0)"), "X15");
    EXPECT_EQ(Caption(f, "Label4(14)"), "Y12");
    EXPECT_TRUE(Shown(f, "Line46(0)") && !Shown(f, "Line46(1)"));
    EXPECT_TRUE(!Shown(f, "Image3(3)") && Shown(f, "Image3(2)"));
    EXPECT_EQ(f.Find("Option3D4")->fillStyle, 0);
}

// ---- shift block ----------------------------------------------------------------------------

unsigned ShiftOf(int op, unsigned x, bool carry) {
    const unsigned msb = (x >> 15) & 1, lsb = x & 1;
    switch (op) {
        case kSl:
            return (x << 1) & 0xFFFF;
        case kRol:
            return ((x << 1) | msb) & 0xFFFF;
        case kRolc:
            return ((x << 1) | (carry ? 1 : 0)) & 0xFFFF;
        case kAsr:
            return (x >> 1) | (msb << 15);
        case kLsr:
            return x >> 1;
        case kRor:
            return (x >> 1) | (lsb << 15);
        case kRorc:
            return (x >> 1) | ((carry ? 1u : 0u) << 15);
        default:
            return 0;
    }
}

TEST(ShiftBlockPainter, EveryShiftOnBothPages) {
    for (int op : {kSl, kRol, kRolc, kAsr, kLsr, kRor, kRorc, 0}) {
        // 8001 sets both end bits, FFFF and 0000 are the extremes, and 4AA5 is a mixed pattern.
        for (unsigned x : {0x8001u, 0x4AA5u, 0xFFFFu, 0x0000u}) {
            for (bool carry : {false, true}) {
                for (int page : {1, 2}) {
                    Snap s;
                    if (op != 0) s.Set(op, "1");
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "%04X", x);
                    // PSW 0004 carries the carry bit that ROLC and RORC shift in.
                    s.Set(entry::X, hex).Set(entry::PSW, carry ? "0004" : "0000");
                    s.view.fshfPage = page;
                    const FormState f = s.Paint(Paint_ShiftBlock);
                    const unsigned r = ShiftOf(op, x, carry);
                    const std::string at =
                        std::to_string(op) + " " + hex + " page " + std::to_string(page);
                    // Bit 0 is Line58(0) and bit 15 is Line39(3). The middle bits appear both on
                    // Line(24 - j) and on Line85(14 - j), so bit 1 is Line23 and Line85(13).
                    EXPECT_EQ(Red(f, "Line58(0)"), (r & 1) != 0) << at;
                    EXPECT_EQ(Red(f, "Line39(3)"), ((r >> 15) & 1) != 0) << at;
                    for (int j = 1; j <= 14; ++j) {
                        EXPECT_EQ(Red(f, "Line" + std::to_string(24 - j)), ((r >> j) & 1) != 0)
                            << at << " F" << j;
                        EXPECT_EQ(Red(f, Item("Line85", 14 - j)), ((r >> j) & 1) != 0);
                    }
                    // The seven page cells Line9 down to Line3 show bits base + 1 to base + 7:
                    // bits 1 to 7 on page 1 and bits 8 to 14 on page 2.
                    const int base = page == 1 ? 0 : 7;
                    for (int c = 1; c <= 7; ++c)
                        EXPECT_EQ(Red(f, "Line" + std::to_string(10 - c)),
                                  ((r >> (base + c)) & 1) != 0)
                            << at << " cell " << c;
                }
            }
        }
    }
}

TEST(ShiftBlockPainter, EndGatesAndPageCaptions) {
    Snap s;
    // ROL of 8000 moves bit 15 round into bit 0, which lights the end gates on that path.
    s.Set(kRol, "1").Set(entry::X, "8000");
    FormState f = s.Paint(Paint_ShiftBlock);
    EXPECT_TRUE(Red(f, "Line31") && Red(f, "Line33") && Red(f, "Line37"));
    EXPECT_TRUE(Blue(f, "Line42") && Blue(f, "Line25") && Blue(f, "Line50(1)"));
    EXPECT_EQ(Caption(f, "Label2(45)"), "X0");
    EXPECT_EQ(Caption(f, "Label2(57)"), "X4");
    EXPECT_TRUE(Shown(f, "Line85(7)") && !Shown(f, "Line85(6)"));
    Snap t;
    t.Set(kRorc, "1").Set(entry::PSW, "0004");
    // The out-of-range page 0 is painted as page 1.
    t.view.fshfPage = 0;  // out of range: page 1
    f = t.Paint(Paint_ShiftBlock);
    EXPECT_TRUE(Red(f, "Line48(0)") && Red(f, "Line52") && Red(f, "Line57(2)"));
    EXPECT_TRUE(Shown(f, "Image3(0)") && !Shown(f, "Image3(1)"));
    t.view.fshfPage = 2;
    f = t.Paint(Paint_ShiftBlock);
    EXPECT_EQ(Caption(f, "Label2(53)"), "X15");
    EXPECT_EQ(Caption(f, "Label2(58)"), "X13");
    EXPECT_TRUE(Shown(f, "Line85(0)") && !Shown(f, "Line85(13)"));
    EXPECT_EQ(f.Find("Option3D2")->fillStyle, 0);
}

// ---- mixed block ----------------------------------------------------------------------------

TEST(MixedBlockPainter, EachOperationOnBothPages) {
    const struct {
        int op;
        const char* x;
        unsigned r;
    } cases[] = {{kZero, "FFFF", 0x0000},    {kOnes, "0000", 0xFFFF},    {kZeroext, "12A5", 0x00A5},
                 {kSignext, "12A5", 0xFFA5}, {kSignext, "FF25", 0x0025}, {0, "FFFF", 0x0000}};
    for (const auto& c : cases) {
        for (int page : {1, 2, 7}) {
            Snap s;
            if (c.op != 0) s.Set(c.op, "1");
            s.Set(entry::X, c.x);
            s.view.fzonePage = page;
            const FormState f = s.Paint(Paint_MixedBlock);
            const std::string at =
                std::to_string(c.op) + " " + c.x + " page " + std::to_string(page);
            // The low byte is on Line(40 - b), and bit 15 is on both Line32(0) and Shape4(22).
            for (int b = 0; b < 8; ++b)
                EXPECT_EQ(Red(f, "Line" + std::to_string(40 - b)), ((c.r >> b) & 1) != 0) << at;
            EXPECT_EQ(Red(f, "Line32(0)"), ((c.r >> 15) & 1) != 0) << at;
            EXPECT_EQ(Red(f, "Shape4(22)"), ((c.r >> 15) & 1) != 0) << at;
            // Cell A shows bit 3 on page 1 and bit 7 on page 2.
            const int bit = page == 2 ? 7 : 3;
            EXPECT_EQ(Red(f, "Line41"), ((c.r >> bit) & 1) != 0) << at;
            // These three controls must look the same whatever the operation, operand and page.
            EXPECT_TRUE(Red(f, "Line8(4)") && Blue(f, "Line7(0)") && Blue(f, "Line25(2)"));
            EXPECT_EQ(Caption(f, "Label2(7)"), page == 2 ? "X7" : "X3");
            EXPECT_EQ(Shown(f, "Line45(1)"), page == 2);
        }
    }
}

// ---- indicator generation -------------------------------------------------------------------

TEST(IndicatorGenerationPainter, CarryAndOverflowPaths) {
    Snap s;
    // CLR is painted with the PSW carry bit set and then clear, to see which lines follow the
    // carry.
    s.Decode(dCLR).Set(entry::PSW, "0004");
    FormState f = s.Paint(Paint_IndicatorGeneration);
    for (const char* c : {"Line16", "Line39", "Line35", "Line48(1)", "Line50(2)"})
        EXPECT_TRUE(Red(f, c)) << c;
    s.Set(entry::PSW, "0000");
    f = s.Paint(Paint_IndicatorGeneration);
    EXPECT_TRUE(Red(f, "Line16") && Red(f, "Line39") && Blue(f, "Line48(0)"));

    Snap cmp;
    // CMP 8000 - 0001 gives 7FFF with C16 0. Line86 is the overflow output, as in the
    // executing-unit cases.
    cmp.Decode(dCMP).Set(entry::X, "8000").Set(entry::Y, "0001").Set(entry::AluResult, "7FFF");
    cmp.Set(kC16, "0");
    f = cmp.Paint(Paint_IndicatorGeneration);
    EXPECT_TRUE(Red(f, "Line27") && Red(f, "Line41") && Red(f, "Line45(0)") && Red(f, "Line74"));
    EXPECT_TRUE(Blue(f, "Line84") && Blue(f, "Line86"));

    Snap ror;
    // ROR of 0001 shifts bit 0 out, so the carry line Line50(0) is lit.
    ror.Decode(dROR).Set(entry::X, "0001");
    f = ror.Paint(Paint_IndicatorGeneration);
    for (const char* c : {"Line30", "Line42", "Line43", "Line44(1)", "Line50(0)"})
        EXPECT_TRUE(Red(f, c)) << c;

    // A C16 entry that is neither "0" nor "1" lights neither the carry nor the borrow.
    Snap odd;
    odd.Decode(dSUB).Set(kC16, "2");
    f = odd.Paint(Paint_IndicatorGeneration);
    EXPECT_TRUE(Blue(f, "Line45(0)") && Blue(f, "Line47(0)") && Blue(f, "Line50(0)"));

    // No decoded instruction: the result lines still show the result.
    Snap none;
    none.Decode(0).Set(entry::AluResult, "8000").Set(entry::X, "8000").Set(entry::Y, "8000");
    f = none.Paint(Paint_IndicatorGeneration);
    EXPECT_TRUE(Red(f, "Line103") && Red(f, "Line4") && Blue(f, "Line87"));
    EXPECT_TRUE(Blue(f, "Line50(0)") && Blue(f, "Line86"));
    // The sign patterns follow the bits whatever the instruction; only ADD passes them on.
    none.Set(entry::AluResult, "0000");
    f = none.Paint(Paint_IndicatorGeneration);
    EXPECT_TRUE(Red(f, "Line76") && Red(f, "Line77") && Red(f, "Line87"));
    EXPECT_TRUE(Blue(f, "Line85(0)") && Blue(f, "Line86"));
    none.Decode(dADD);
    f = none.Paint(Paint_IndicatorGeneration);
    EXPECT_TRUE(Red(f, "Line85(2)") && Red(f, "Line86"));
}

// Each indicator leaves the window under a head of its line's colour.
TEST(IndicatorGenerationPainter, HeadsFollowTheIndicatorLines) {
    // Each indicator line is paired with its head label, in the order N, Z, C and V.
    const std::pair<const char*, const char*> heads[] = {{"Line4", "Label3(0)"},
                                                         {"Line87", "Label3(1)"},
                                                         {"Line50(2)", "Label3(2)"},
                                                         {"Line86", "Label3(3)"}};
    Snap clr, neg, add;
    clr.Decode(dCLR).Set(entry::PSW, "0004").Set(entry::AluResult, "0000");
    neg.Decode(0).Set(entry::AluResult, "8000").Set(entry::X, "8000").Set(entry::Y, "8000");
    add.Decode(dADD).Set(entry::AluResult, "0000").Set(entry::X, "8000").Set(entry::Y, "8000");
    add.Set(kC16, "1");
    int red = 0;
    for (Snap* s : {&clr, &neg, &add}) {
        const FormState f = s->Paint(Paint_IndicatorGeneration);
        for (const auto& [line, head] : heads) {
            ASSERT_NE(f.Find(head), nullptr) << head;
            EXPECT_EQ(f.Find(head)->foreColor, f.BorderColor(line)) << head;
            red += Red(f, head);
        }
    }
    // At least one head must be lit, so the colour equality cannot pass merely because every
    // control is inactive.
    EXPECT_GT(red, 0);
}

TEST(AluPainters, EveryPainterNamesItsControls) {
    for (const char* form :
         {"v3_112", "v3_1121", "v3_11211", "v3_11212", "v3_11213", "v3_11214", "v3_1122"}) {
        // Each ALU form lists more than twenty controls. v3_115 lists none, and the gate-level
        // form lists exactly 123.
        EXPECT_GT(AluControls(form).size(), 20u) << form;
    }
    EXPECT_TRUE(AluControls("v3_115").empty());
    const auto gi = AluControls("v3_1122");
    EXPECT_EQ(gi.size(), 123u);
}

}  // namespace
}  // namespace drimo
