/*
 * Paints seven windows by colouring named form controls from one snapshot: the executing unit, the
 * ALU, its arithmetic, logic, shift and mixed blocks, and the indicator generator. Each painter
 * wraps the context's pen and the form in a Brush, then for each group of wires or labels sets the
 * pen from one test and paints the group. Captions are filled from snapshot entries, from the
 * machine's ALU state, or from sums recomputed out of the per-bit views. The logic, shift and
 * mixed painters draw one page of bits, chosen by the snapshot's page fields, and then show that
 * page's labels and option marks. AluControls runs every painter once on an empty snapshot to list
 * the controls each window writes.
 */
#include "core/painters/alu_painters.h"

#include <array>
#include <initializer_list>
#include <map>
#include <string>

#include "core/model/machine.h"
#include "core/model/notation.h"
#include "core/painters/snapshot_entries.h"
#include "core/sim/bit_views.h"
#include "core/windows/option_mark.h"
#include "core/windows/page_options.h"

namespace drimo {

namespace {

using SV = std::string_view;
using Names = std::vector<std::string>;

// Snapshot entries of the executing unit.
namespace eu {
// Indices into the snapshot entries, tested with EntryIsOne; trans through signext are consecutive
// (35 to 54), which the AnyEntry ranges depend on.
constexpr int Xout = 30, Yout = 31, ALUSHIFTout = 32, Xin = 33, Yin = 34;
constexpr int trans = 35, add = 36, sub = 37, inc = 38, dec = 39;
constexpr int and_ = 40, or_ = 41, xor_ = 42, not_ = 43;
constexpr int sl = 44, rol = 45, rolc = 46, asr = 47, lsr = 48, ror = 49, rorc = 50;
constexpr int zero = 51, ones = 52, zeroext = 53, signext = 54;
constexpr int C16 = 135;
}  // namespace eu

// Decoder elements of the instructions the indicator logic tests.
namespace op {
// Indices into DecoderOutputsView; AND to MVRIR (19 to 27) and TST to POP (29 to 34) are
// consecutive runs that the indicator painter sums over.
constexpr int ADD = 17, SUB = 18, AND = 19, OR = 20, XOR = 21, MVRRL = 22, MVRRR = 23, MVRPL = 24,
              MVRPR = 25, MVRIL = 26, MVRIR = 27, CMP = 28, TST = 29, LOAD = 30, STORE = 31,
              CLR = 32, PUSH = 33, POP = 34, INC = 35, DEC = 36, NOT = 37, ASR = 38, LSR = 39,
              ROR = 40, RORC = 41, SL = 42, ROL = 43, ROLC = 44;
}  // namespace op

// Control-array element name: Item("Line30", 2) gives "Line30(2)".
std::string Item(SV array, int i) {
    return std::string(array) + "(" + std::to_string(i) + ")";
}
std::string Line(int n) {
    return "Line" + std::to_string(n);
}
// Items first..last of a control array.
Names Items(SV array, int first, int last) {
    Names out;
    // Inclusive at both ends: Items("Line17", 0, 18) names 19 controls.
    for (int i = first; i <= last; ++i) out.push_back(Item(array, i));
    return out;
}
// a is taken by value, so the caller's list is left unchanged.
Names Join(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

enum class View { X, Y, F, Psw };

// Element k (1..16, bit k - 1) of a per-bit view; the empty text when no views were taken or the
// element lies outside the word, so a short entry never reads past its end.
char ViewChar(const SnapshotView& s, View v, int element) {
    // The '\0' result makes both Is1 and Is0 false, so a missing or out-of-range bit takes neither
    // a 1 path nor a 0 path.
    if (s.bits == nullptr || element < 1 || element > 16) return '\0';
    const auto k = static_cast<std::size_t>(element);
    switch (v) {
        case View::X:
            return s.bits->BitViewX[k];
        case View::Y:
            return s.bits->BitViewY[k];
        case View::F:
            return s.bits->BitViewF[k];
        case View::Psw:
            // Psw leaves the switch and is read after it.
            break;
    }
    return s.bits->BitViewPsw[k];
}
bool Is1(const SnapshotView& s, View v, int element) {
    return ViewChar(s, v, element) == '1';
}
bool Is0(const SnapshotView& s, View v, int element) {
    return ViewChar(s, v, element) == '0';
}
// Decoder outputs are indexed 1 to 60; any index outside that range, or a snapshot without views,
// counts as not decoded.
bool Decoded(const SnapshotView& s, int k) {
    return s.bits != nullptr && k >= 1 && k <= 60 &&
           s.bits->DecoderOutputsView[static_cast<std::size_t>(k)] == 1;
}
// Returns the raw output so callers can add outputs together; an index outside 1..60 contributes 0
// to such a sum.
int DecodedValue(const SnapshotView& s, int k) {
    return s.bits != nullptr && k >= 1 && k <= 60
               ? s.bits->DecoderOutputsView[static_cast<std::size_t>(k)]
               : 0;
}
// The new indicators as the indicator generator makes them, by name.
bool NewFlag(const SnapshotView& s, char flag) {
    if (s.bits == nullptr) return false;
    // Slots in NewFlagsView: V is 0, C is 1, Z is 2, and any other letter maps to 3 (callers pass
    // N for it).
    const std::size_t i = flag == 'V' ? 0 : flag == 'C' ? 1 : flag == 'Z' ? 2 : 3;
    return s.bits->NewFlagsView[i] == '1';
}

// The pen and the form of one painter call.
class Brush {
  public:
    // Holds references, so the context and the form must outlive the Brush; the pen it changes is
    // the context's own pen, which painters also set directly between Brush calls.
    Brush(const PaintContext& ctx, FormState& form) : pen_(ctx.pen), form_(form) {}

    void Test(bool holds) { Pen_SetFromTest(pen_, holds); }
    void Paint(SV control) { Pen_PaintControl(pen_, form_, control); }
    // Every control in the list is painted with the pen exactly as this one test left it.
    void Section(bool holds, std::initializer_list<SV> controls) {
        Test(holds);
        for (SV c : controls) Paint(c);
    }
    void Section(bool holds, const Names& controls) {
        Test(holds);
        for (const std::string& c : controls) Paint(c);
    }
    // A group written only when its first control does not already carry the pen.
    void Guarded(bool holds, const Names& controls) {
        Test(holds);
        // The pen is set even when the group is skipped. Only the first control is compared, so
        // when it already has the pen colour, the other controls of the group are not repainted
        // either.
        if (controls.empty() || form_.BorderColor(controls.front()) == pen_.PenColour.rgb()) return;
        for (const std::string& c : controls) Paint(c);
    }
    // Lines tied to a constant take their colour directly; the pen stays as it is.
    void Fixed(Rgb colour, const Names& lines) {
        // Calls SetBorderColor directly instead of Pen_PaintControl, so the pen keeps whatever
        // colour the previous test gave it.
        for (const std::string& l : lines) form_.SetBorderColor(l, colour);
    }
    // The closing pair used at the end of a painter: the default pen first, then the green reset.
    void End() {
        Pen_RestoreDefault(pen_);
        Pen_ResetGreen(pen_);
    }

  private:
    PainterPen& pen_;
    FormState& form_;
};

// ---- executing unit ------------------------------------------------------------------------

struct OperationWire {
    int entry;
    SV line;
    SV arrow;
};
// Each executing-unit operation lights one wire and one arrow label when its entry is 1.
constexpr OperationWire kEuOperations[] = {
    {eu::trans, "Line16", "Label3"},    {eu::add, "Line17", "Label4"},
    {eu::sub, "Line18", "Label5"},      {eu::inc, "Line19", "Label6"},
    {eu::dec, "Line20", "Label7"},      {eu::and_, "Line21", "Label8"},
    {eu::or_, "Line22", "Label9"},      {eu::xor_, "Line23", "Label10"},
    {eu::not_, "Line24", "Label11"},    {eu::sl, "Line25", "Label12"},
    {eu::rol, "Line26", "Label13"},     {eu::rolc, "Line32", "Label14"},
    {eu::asr, "Line31", "Label15"},     {eu::lsr, "Line30", "Label16"},
    {eu::ror, "Line29", "Label17"},     {eu::rorc, "Line28", "Label18"},
    {eu::zero, "Line27", "Label19"},    {eu::ones, "Line35", "Label20"},
    {eu::zeroext, "Line34", "Label22"}, {eu::signext, "Line33", "Label23"},
};

// ---- ALU block -----------------------------------------------------------------------------

struct AluOperation {
    int entry;
    SV lines;
    SV arrow;
};
// trans enters no block: the adder adds nothing to X under it, and it reaches only the gate that
// takes the arithmetic block's result.
constexpr AluOperation kArithmeticOps[] = {{eu::add, "Line5", "Label4"},
                                           {eu::sub, "Line6", "Label5"},
                                           {eu::inc, "Line7", "Label6"},
                                           {eu::dec, "Line8", "Label7"}};
// The block tables pair an entry with a Line array and an arrow label; PaintOperations paints
// items 0 and 1 of that array together with the arrow.
constexpr AluOperation kLogicOps[] = {{eu::and_, "Line13", "Label10"},
                                      {eu::or_, "Line12", "Label11"},
                                      {eu::xor_, "Line11", "Label12"},
                                      {eu::not_, "Line10", "Label13"}};
constexpr AluOperation kShiftOps[] = {
    {eu::sl, "Line20", "Label14"},  {eu::rol, "Line19", "Label15"}, {eu::rolc, "Line18", "Label16"},
    {eu::asr, "Line17", "Label17"}, {eu::lsr, "Line16", "Label18"}, {eu::ror, "Line15", "Label19"},
    {eu::rorc, "Line14", "Label20"}};
constexpr AluOperation kMixedOps[] = {{eu::zero, "Line24", "Label21"},
                                      {eu::ones, "Line23", "Label22"},
                                      {eu::zeroext, "Line22", "Label23"},
                                      {eu::signext, "Line21", "Label24"}};

// For example, an active add paints Line5(0), Line5(1) and Label4, and an inactive add paints the
// same three with the pen for a false test.
void PaintOperations(const SnapshotView& s, Brush& b, std::span<const AluOperation> ops) {
    for (const AluOperation& o : ops) {
        const std::string a = std::string(o.lines);
        b.Section(s.EntryIsOne(o.entry), Names{Item(a, 0), Item(a, 1), std::string(o.arrow)});
    }
}

// Inclusive range of snapshot entries; it is only meaningful because each block's operation
// entries are numbered consecutively.
bool AnyEntry(const SnapshotView& s, int first, int last) {
    for (int e = first; e <= last; ++e) {
        if (s.EntryIsOne(e)) return true;
    }
    return false;
}

// Takes a pointer to an AluState member so one helper can format FART, FLOG, FSHF or FZONE; when
// no machine is attached, the caption is 0000.
std::string ClassResult(const SnapshotView& s, std::uint16_t AluState::*result) {
    return s.machine ? Fmt_LongToHex4(s.machine->cpu.alu.*result) : std::string("0000");
}

// ---- arithmetic block ----------------------------------------------------------------------

// Per bit k - 1 (element k): the Y input group, the direct and complement path outputs and the
// B input of the adder.
struct ArithmeticBit {
    int yLines;
    int direct;
    int complement;
    int bInput;
};
// Index 0 is unused so that the rows line up with elements 1..16; for example, element 1 (bit 0)
// uses Line16, Line62, Line63 and Line27.
constexpr ArithmeticBit kArithmeticBits[17] = {
    {0, 0, 0, 0},     {16, 62, 63, 27}, {9, 46, 47, 71},  {15, 60, 61, 26}, {8, 44, 45, 70},
    {14, 58, 59, 25}, {7, 42, 43, 69},  {13, 56, 57, 24}, {6, 40, 41, 68},  {19, 54, 55, 23},
    {5, 38, 39, 67},  {12, 52, 53, 22}, {4, 36, 37, 66},  {11, 50, 51, 21}, {3, 34, 35, 65},
    {10, 48, 49, 20}, {2, 32, 33, 64},
};

Names ArithmeticYGroup(int k) {
    const std::string lines = Line(kArithmeticBits[k].yLines);
    // The top bit's Y group skips item 1 and uses item 3 instead; each bit also lights Shape(22 -
    // k)(0), so element 1 takes Shape21(0) and element 16 takes Shape6(0).
    Names g = k == 16 ? Names{Item(lines, 0), Item(lines, 2), Item(lines, 3)} : Items(lines, 0, 2);
    g.push_back(Item("Shape" + std::to_string(22 - k), 0));
    return g;
}

// Moves elements 1..16 of b into bits 0..15 before formatting; element 0 is ignored.
std::string Hex16(const std::array<int, 17>& b) {
    std::array<std::int16_t, 16> bits{};
    for (std::size_t k = 1; k <= 16; ++k) bits[k - 1] = static_cast<std::int16_t>(b[k]);
    return Fmt_Bits16ToHex(bits);
}

// ---- logic block ---------------------------------------------------------------------------

constexpr SV kLogicYBranch[] = {"Line12(4)", "Line10(4)", "Line10(5)", "Line12(5)"};
// The operand names of the slices, left to right: X at the input and the three gates, Y at the
// input and two gates.
constexpr std::array<std::array<SV, 4>, 4> kLogicXLabels = {{
    {"Label3(0)", "Label3(4)", "Label3(5)", "Label3(7)"},
    {"Label3(1)", "Label3(8)", "Label3(9)", "Label3(10)"},
    {"Label3(2)", "Label3(12)", "Label3(13)", "Label3(14)"},
    {"Label3(3)", "Label3(16)", "Label3(17)", "Label3(18)"},
}};
constexpr std::array<std::array<SV, 3>, 4> kLogicYLabels = {{
    {"Label4(0)", "Label4(4)", "Label4(5)"},
    {"Label4(1)", "Label4(7)", "Label4(8)"},
    {"Label4(2)", "Label4(10)", "Label4(11)"},
    {"Label4(3)", "Label4(13)", "Label4(14)"},
}};

// Slice k uses items 3k to 3k + 2, so slice 2 takes items 6, 7 and 8.
Names Triple(SV array, int k) {
    return Items(array, 3 * k, 3 * k + 2);
}

// ---- shift block ---------------------------------------------------------------------------

struct ShiftSection {
    std::vector<int> operandLines;
    int rightPath;  // 0: none
    int leftPath;   // 0: none
};
// One row per drawn section. A page shows nine sections: bits 0 to 8 on page 1 and bits 7 to 15 on
// page 2. A path of 0 means the section has no wire in that direction.
const ShiftSection kShiftSections[9] = {
    {{82}, 0, 64},      {{72}, 0, 70},      {{83, 84}, 63, 62},
    {{73, 74}, 69, 68}, {{78, 79}, 61, 60}, {{75, 76}, 67, 66},
    {{80, 81}, 55, 54}, {{77}, 65, 0},      {{71}, 35, 0},
};

// ---- mixed block ---------------------------------------------------------------------------

struct MixedCell {
    int operand1, operand2;  // items of Line10 and Line9
    int signext;
    int zeroext;
    int output;
};
// One cell per drawn value, in falling order: cell 0 is value 4 on page 1 and value 8 on page 2.
constexpr MixedCell kMixedCells[4] = {
    {2, 2, 22, 21, 41}, {3, 3, 18, 17, 44}, {4, 4, 14, 13, 43}, {0, 0, 29, 28, 42}};

bool InRange(int page, int count) {
    return page >= 1 && page <= count;
}

// The window's own page options show which page is drawn.
void MarkPage(FormState& form, int page, int count) {
    // Option k is marked exactly when k equals the page; controls are taken in order from
    // kPageOptionControls.
    for (int k = 1; k <= count; ++k)
        MarkOption(form, kPageOptionControls[static_cast<std::size_t>(k - 1)], k == page);
}

}  // namespace

// A page outside the range, including an unset 0, falls back to 1; the ShowPage functions apply
// the same clamp again.
int LogicPageOf(const SnapshotView& s) {
    return InRange(s.flogPage, 4) ? s.flogPage : 1;
}
int ShiftPageOf(const SnapshotView& s) {
    return InRange(s.fshfPage, 2) ? s.fshfPage : 1;
}
int MixedPageOf(const SnapshotView& s) {
    return InRange(s.fzonePage, 2) ? s.fzonePage : 1;
}

void Paint_ExecutingUnit(const PaintContext& ctx, FormState& form) {
    const SnapshotView& s = ctx.snapshot;
    Brush b(ctx, form);
    // The inverted resets of Y and X are tied to 1.
    b.Fixed(ActiveColour, {"Line1(0)", "Line1(8)"});
    b.Section(s.EntryIsOne(eu::Xin), {"Line37"});
    b.Section(s.EntryIsOne(eu::Xout), {"Line39(0)", "Line39(1)"});
    b.Section(s.EntryIsOne(eu::Yin), {"Line38"});
    b.Section(s.EntryIsOne(eu::Yout), {"Line40(0)", "Line40(1)"});
    b.Section(s.EntryIsOne(eu::ALUSHIFTout), {"Line41(0)", "Line41(1)"});
    // PSW element 3 is the same input that the ALU, shift and indicator painters test.
    b.Section(Is1(s, View::Psw, 3), {"Line44", "Line11(0)", "Line11(1)", "Label24", "Label37"});
    b.Section(s.EntryIsOne(eu::C16), {"Line10", "Label25"});
    // Element 16 is bit 15 of X and element 1 is bit 0.
    b.Section(Is1(s, View::X, 16), {"Line9", "Label26"});
    b.Section(Is1(s, View::X, 1), {"Line8", "Label27"});
    b.Section(Is1(s, View::Y, 16), {"Line7", "Label28"});
    b.Section(Decoded(s, op::LOAD), {"Line12", "Label33"});
    b.Section(Decoded(s, op::STORE), {"Line13", "Label34"});
    b.Section(Decoded(s, op::MVRRL), {"Line14", "Label35"});
    b.Section(Decoded(s, op::ROLC), {"Line15", "Label36"});
    for (const OperationWire& o : kEuOperations)
        b.Section(s.EntryIsOne(o.entry), {o.line, o.arrow});
    b.Section(NewFlag(s, 'N'), {"Line3(0)", "Label29"});
    b.Section(NewFlag(s, 'Z'), {"Line4(0)", "Label30"});
    b.Section(NewFlag(s, 'C'), {"Line5(0)", "Label31"});
    b.Section(NewFlag(s, 'V'), {"Line6(0)", "Label32"});
    // The pen is restored before the bus is handled, so when IBUS is neither 0 nor 1 the bus wires
    // are painted with the default pen.
    Pen_RestoreDefault(ctx.pen);

    const std::uint8_t driven = s.Flag(BusLine::IBUS);
    // 1 shows the bus value with the bus pen and 0 shows highZ with the high-impedance pen; any
    // other value leaves both captions as they were.
    if (driven == 1) {
        form.SetCaption("Label2(70)", s.Entry(entry::IBUS));
        form.SetCaption("Label2(72)", s.Entry(entry::IBUS));
        Pen_SetBusValue(ctx.pen);
    } else if (driven == 0) {
        form.SetCaption("Label2(70)", "highZ");
        form.SetCaption("Label2(72)", "highZ");
        ctx.pen.PenColour = ctx.pen.HighImpedancePen;
    }
    // These bus wires take whatever pen the IBUS check left.
    for (SV l : {"Line2(0)", "Line2(1)", "Line2(2)", "Line2(3)", "Line2(4)", "Line2(15)",
                 "Line2(16)", "Line2(17)"})
        b.Paint(l);
    Pen_ResetGreen(ctx.pen);
    form.SetCaption("Label2(75)", s.Entry(entry::X));
    form.SetCaption("Label2(74)", s.Entry(entry::Y));
    form.SetCaption("Label2(73)", s.Entry(entry::AluResult));
    Pen_ResetGreen(ctx.pen);
}

void Paint_AluBlock(const PaintContext& ctx, FormState& form) {
    const SnapshotView& s = ctx.snapshot;
    Brush b(ctx, form);
    PaintOperations(s, b, kArithmeticOps);
    // trans has no block table of its own, so its single line is painted here.
    b.Section(s.EntryIsOne(eu::trans), {"Line9(0)"});
    // A block's enable wires light when any of its operations is active, for example add to dec
    // for the arithmetic block.
    b.Section(AnyEntry(s, eu::trans, eu::dec),
              {"Line27(0)", "Line27(1)", "Line27(2)", "Line25(7)"});
    b.Section(AnyEntry(s, eu::and_, eu::not_),
              {"Line30(0)", "Line30(1)", "Line30(2)", "Line25(9)"});
    b.Section(AnyEntry(s, eu::sl, eu::rorc), {"Line29(0)", "Line29(1)", "Line29(2)", "Line25(12)"});
    b.Section(AnyEntry(s, eu::zero, eu::signext),
              {"Line28(0)", "Line28(1)", "Line28(2)", "Line25(15)"});
    PaintOperations(s, b, kLogicOps);
    PaintOperations(s, b, kShiftOps);
    PaintOperations(s, b, kMixedOps);
    b.Section(Is1(s, View::Psw, 3), {"Line33", "Label9"});
    b.Section(s.EntryIsOne(eu::C16), {"Line2", "Label29"});
    Pen_RestoreDefault(ctx.pen);
    form.SetCaption("Label3(68)", s.Entry(entry::X));
    form.SetCaption("Label3(67)", s.Entry(entry::Y));
    form.SetCaption("Label3(77)", s.Entry(entry::AluResult));
    // These four captions come from the machine's ALU state rather than the snapshot entries.
    form.SetCaption("Label3(72)", ClassResult(s, &AluState::FART));
    form.SetCaption("Label3(70)", ClassResult(s, &AluState::FLOG));
    form.SetCaption("Label3(69)", ClassResult(s, &AluState::FSHF));
    form.SetCaption("Label3(71)", ClassResult(s, &AluState::FZONE));
    Pen_ResetGreen(ctx.pen);
}

void Paint_ArithmeticBlock(const PaintContext& ctx, FormState& form) {
    const SnapshotView& s = ctx.snapshot;
    Brush b(ctx, form);
    const bool add = s.EntryIsOne(eu::add), sub = s.EntryIsOne(eu::sub);
    const bool inc = s.EntryIsOne(eu::inc), dec = s.EntryIsOne(eu::dec);
    b.Section(inc, {"Line74"});
    b.Section(sub, {"Line31", "Line75"});
    b.Section(add, {"Line28"});
    // Guarded groups are left alone when their first control already carries the pen.
    b.Guarded(dec, Names{"Line30(0)", "Line30(1)", "Line30(2)", "Shape22"});
    b.Section(s.EntryIsOne(eu::C16), {"Line72", "Label8"});
    // inc and sub share the carry-in wire; the adder below starts with a carry of 1 for exactly
    // these two operations.
    b.Section(inc || sub, {"Line76"});
    // dec and add pass Y through unchanged, while dec and sub pass its complement. Because dec
    // enables both paths, every known Y bit reaches B as 1, so B is FFFF under dec.
    b.Guarded(dec || add, Join(Items("Line17", 0, 18), Items("Shape5", 0, 14)));
    b.Guarded(dec || sub, Join(Items("Line18", 0, 18), Items("Shape4", 0, 14)));
    for (int k = 1; k <= 16; ++k) b.Guarded(Is1(s, View::Y, k), ArithmeticYGroup(k));

    // B(k): bit k - 1 of the adder's second operand, then of the sum.
    std::array<int, 17> B{};
    for (int k = 1; k <= 16; ++k) {
        // Complement path: a 0 bit of Y under dec or sub gives B = 1, so sub with Y = 0001 gives B
        // = FFFE.
        const bool path = Is0(s, View::Y, k) && (dec || sub);
        b.Section(path, {Line(kArithmeticBits[k].complement)});
        B[static_cast<std::size_t>(k)] = path ? 1 : 0;
    }
    for (int k = 1; k <= 16; ++k) {
        // Direct path: a 1 bit of Y under dec or add also gives 1; under inc both paths are off,
        // so B stays 0000.
        const bool path = Is1(s, View::Y, k) && (dec || add);
        b.Guarded(path, Items(Line(kArithmeticBits[k].direct), 0, 2));
        if (path) B[static_cast<std::size_t>(k)] = 1;
    }
    // Each bit's B input wire is lit from the combined value, after both paths have been applied.
    for (int k = 1; k <= 16; ++k)
        b.Section(B[static_cast<std::size_t>(k)] == 1, {Line(kArithmeticBits[k].bInput)});
    Pen_RestoreDefault(ctx.pen);
    form.SetCaption("Label3(48)", s.Entry(entry::X));
    form.SetCaption("Label3(51)", s.Entry(entry::Y));
    // B is shown here before the adder loop below overwrites it in place with the sum.
    form.SetCaption("Label3(49)", Hex16(B));
    // The adder, bit 0 first; a bit that is neither "0" nor "1" leaves its place as it was.
    int c = inc || sub ? 1 : 0;
    // Later tests see the values that earlier tests wrote, but any re-match gives the same sum and
    // carry. Example, inc with X = 0001: B = 0000 and c = 1; bit 0 gives sum 0 with carry 1, bit 1
    // gives sum 1 with carry 0, so the result is 0002.
    for (int k = 1; k <= 16; ++k) {
        int& bk = B[static_cast<std::size_t>(k)];
        const bool x1 = Is1(s, View::X, k), x0 = Is0(s, View::X, k);
        if (x1 && bk == 1) {
            bk = c;
            c = 1;
        }
        if (x0 && bk == 0) {
            bk = c;
            c = 0;
        }
        if (x1 && bk == 0 && c == 0) {
            bk = 1;
            c = 0;
        }
        if (x1 && bk == 0 && c == 1) {
            bk = 0;
            c = 1;
        }
        if (x0 && bk == 1 && c == 0) {
            bk = 1;
            c = 0;
        }
        if (x0 && bk == 1 && c == 1) {
            bk = 0;
            c = 1;
        }
    }
    // Label3(50) gets the sum; the carry out of bit 15 is not shown from this loop.
    form.SetCaption("Label3(50)", Hex16(B));
    Pen_ResetGreen(ctx.pen);
}

void Flog_ShowPage(int page, FormState& form) {
    if (!InRange(page, 4)) page = 1;
    // page % 4 picks which item of wires 43..46 is visible: page 1 shows item 1 and page 4 shows
    // item 0, matching the result bus painting.
    const int shown = page % 4;
    for (int wire = 43; wire <= 46; ++wire) {
        for (int m = 0; m < 4; ++m) form.SetVisible(Item(Line(wire), m), m == shown);
    }
    // Slices run left to right from the high bit, so page 2 labels X7, X6, X5 and X4.
    const int base = 4 * (page - 1);
    for (std::size_t slice = 0; slice < 4; ++slice) {
        const std::string bit = std::to_string(base + 3 - static_cast<int>(slice));
        for (SV l : kLogicXLabels[slice]) form.SetCaption(l, "X" + bit);
        for (SV l : kLogicYLabels[slice]) form.SetCaption(l, "Y" + bit);
    }
    // Image3(0) and Image3(3) are hidden on page 4, and Image3(1) and Image3(2) on page 1.
    form.SetVisible("Image3(0)", page != 4);
    form.SetVisible("Image3(3)", page != 4);
    form.SetVisible("Image3(1)", page != 1);
    form.SetVisible("Image3(2)", page != 1);
    MarkPage(form, page, 4);
}

void Paint_LogicBlock(const PaintContext& ctx, FormState& form) {
    const SnapshotView& s = ctx.snapshot;
    Brush b(ctx, form);
    const int n = LogicPageOf(s);
    std::array<bool, 4> X{}, Y{}, V{}, O{};
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Slice k draws element 4n - k, so page 1 draws elements 4 down to 1 (bits 3 to 0) from
        // left to right.
        X[i] = Is1(s, View::X, 4 * n - k);
        b.Guarded(X[i], Names{Item("Line20", k), Item("Line13", k), Item("Line11", k),
                              Item("Line11", k + 4), Item("Line8", k), Item("Line7", k),
                              Item("Shape4", 2 * k + 1)});
    }
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        Y[i] = Is1(s, View::Y, 4 * n - k);
        b.Guarded(Y[i], Names{Item("Line10", k), std::string(kLogicYBranch[i]), Item("Line12", k),
                              Item("Line9", k), Item("Line6", k), Item("Shape4", 2 * k)});
    }
    const bool notOp = s.EntryIsOne(eu::not_), xorOp = s.EntryIsOne(eu::xor_);
    const bool orOp = s.EntryIsOne(eu::or_), andOp = s.EntryIsOne(eu::and_);
    b.Guarded(notOp, Items("Line19", 0, 3));
    b.Guarded(xorOp, Items("Line18", 0, 11));
    b.Guarded(orOp, Items("Line17", 0, 11));
    b.Guarded(andOp, Items("Line16", 0, 3));
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // O collects the slice output: NOT sets it first, then XOR, OR and AND can each turn it
        // on.
        O[i] = notOp && !X[i];
        b.Guarded(O[i], Triple("Line24", k));
    }
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // V is the exclusive-or of the two operands, built from its two one-sided terms.
        const bool first = !X[i] && Y[i], second = X[i] && !Y[i];
        V[i] = first;
        b.Guarded(first, Triple("Line15", k));
        if (second) V[i] = true;
        b.Section(second, {Item("Line14", k)});
        b.Section(V[i], {Item("Line5", k)});
        const bool xorPath = xorOp && V[i];
        if (xorPath) O[i] = true;
        b.Guarded(xorPath, Triple("Line23", k));
        b.Section(X[i] || Y[i], {Item("Line4", k)});
        const bool orPath = orOp && (X[i] || Y[i]);
        if (orPath) O[i] = true;
        b.Guarded(orPath, Triple("Line22", k));
        b.Section(X[i] && Y[i], {Item("Line3", k)});
        const bool andPath = andOp && X[i] && Y[i];
        if (andPath) O[i] = true;
        b.Guarded(andPath, Triple("Line21", k));
        b.Section(O[i], {Item("Line2", k)});
    }
    // The whole result bus, from the operand views as they read.
    for (int i = 1; i <= 16; ++i) {
        // Unlike the slices, this uses Is0 as well, so a bit that is neither 0 nor 1 never lights
        // a NOT or XOR term.
        const bool x1 = Is1(s, View::X, i), x0 = Is0(s, View::X, i);
        const bool y1 = Is1(s, View::Y, i), y0 = Is0(s, View::Y, i);
        const bool f = (x0 && notOp) || (y1 && x0 && xorOp) || (y0 && x1 && xorOp) ||
                       ((y1 || x1) && orOp) || (y1 && x1 && andOp);
        const int bit = i - 1;
        // Bit b lights item (b / 4 + 1) % 4 of Line(46 - b % 4) and Line(42 - b); for example, bit
        // 5 uses Line45(2) and Line37.
        b.Section(f, {Item(Line(43 + 3 - bit % 4), (bit / 4 + 1) % 4), Line(42 - bit)});
    }
    b.End();
    // The page controls are set after painting, so they match the page the bits were drawn for.
    Flog_ShowPage(n, form);
}

void Fshf_ShowPage(int page, FormState& form) {
    if (!InRange(page, 2)) page = 1;
    // Items 7..13 of Line85 show on page 1 and items 0..6 on page 2.
    for (int j = 0; j <= 13; ++j) form.SetVisible(Item("Line85", j), (j >= 7) == (page == 1));
    const int base = page == 1 ? 1 : 8;
    // Labels 45..53 name nine consecutive bits: X0..X8 on page 1 and X7..X15 on page 2, matching
    // the shift sections.
    for (int i = 45; i <= 53; ++i)
        form.SetCaption(Item("Label2", i), "X" + std::to_string(base - 1 + i - 45));
    // Labels 54..58 repeat bits base + 1 to base + 5 in this order, so on page 1 label 57 reads X4
    // and label 56 reads X5.
    constexpr std::array<int, 5> kRepeats = {54, 55, 57, 56, 58};
    for (std::size_t r = 0; r < kRepeats.size(); ++r)
        form.SetCaption(Item("Label2", kRepeats[r]),
                        "X" + std::to_string(base + 1 + static_cast<int>(r)));
    form.SetVisible("Image3(0)", page == 1);
    form.SetVisible("Image3(1)", page == 2);
    MarkPage(form, page, 2);
}

void Paint_ShiftBlock(const PaintContext& ctx, FormState& form) {
    const SnapshotView& s = ctx.snapshot;
    Brush b(ctx, form);
    const int page = ShiftPageOf(s);
    // This lambda takes a bit number 0..15, while Is1 takes an element number 1..16.
    const auto X = [&](int bit) { return Is1(s, View::X, bit + 1); };
    const bool psw = Is1(s, View::Psw, 3);
    const bool sl = s.EntryIsOne(eu::sl), rol = s.EntryIsOne(eu::rol),
               rolc = s.EntryIsOne(eu::rolc);
    const bool asr = s.EntryIsOne(eu::asr), lsr = s.EntryIsOne(eu::lsr),
               ror = s.EntryIsOne(eu::ror), rorc = s.EntryIsOne(eu::rorc);

    b.Fixed(InactiveColour,
            Join(Names{"Line42", "Line25"}, Join(Items("Line32", 0, 2), Items("Line50", 0, 2))));
    const bool shright = asr || lsr || ror || rorc;
    const bool shleft = sl || rol || rolc;
    b.Section(psw, {"Line46", "Line29"});
    b.Section(rorc, {"Line47", "Line90"});
    b.Section(asr, {"Line45", "Line89"});
    b.Section(lsr, {"Line43", "Line88"});
    b.Section(ror, {"Line41", "Line87"});
    b.Section(X(15), {"Line44", "Line27"});
    b.Section(X(14), {"Line53"});
    b.Section(X(1), {"Line36(8)"});
    b.Section(X(0), {"Line40"});
    b.Section(rolc, {"Line24", "Line91"});
    b.Section(rol, {"Line28", "Line92"});
    b.Section(sl, {"Line26", "Line93"});
    b.Guarded(shright, Join(Names{"Line34", "Line96", "Line36(0)"},
                            Join(Items("Line36", 2, 7), Names{"Line36(9)"})));
    b.Guarded(shleft, Join(Names{"Line95"}, Items("Line59", 0, 8)));
    b.Guarded(psw && rolc, Items("Line30", 0, 2));
    b.Section(X(15) && rol, {"Line31"});
    // IL is the bit that enters at the low end on a left shift: X15 under rol, the PSW bit under
    // rolc, and 0 for sl.
    const bool IL = (X(15) && rol) || (psw && rolc);
    b.Section(IL, {"Line33"});

    std::array<bool, 16> F{};
    // F[0] gets IL on a left shift, or X1 on a right shift.
    F[0] = shleft && IL;
    b.Section(F[0], {"Line37"});
    b.Guarded(shright && X(1), Items("Line38", 0, 2));
    if (shright && X(1)) F[0] = true;
    b.Guarded(psw && rorc, Items("Line48", 0, 2));
    b.Section(X(15) && asr, {"Line49"});
    b.Guarded(X(0) && ror, Items("Line51", 0, 2));
    // IR enters at the high end on a right shift: X15 for asr, the PSW bit for rorc, X0 for ror,
    // and 0 for lsr.
    const bool IR = (X(15) && asr) || (psw && rorc) || (X(0) && ror);
    b.Section(IR, {"Line52"});
    F[15] = shright && IR;
    b.Guarded(F[15], Items("Line57", 0, 2));
    b.Section(shleft && X(14), {"Line56"});
    if (shleft && X(14)) F[15] = true;

    for (int sec = 1; sec <= 9; ++sec) {
        const ShiftSection& cell = kShiftSections[sec - 1];
        const int bit = page == 1 ? sec - 1 : sec + 6;
        Names operand;
        for (int l : cell.operandLines) operand.push_back(Line(l));
        b.Section(X(bit), operand);
        if (cell.rightPath != 0) b.Section(shright && X(bit), {Line(cell.rightPath)});
        if (cell.leftPath != 0) b.Guarded(shleft && X(bit), Items(Line(cell.leftPath), 0, 2));
    }
    // Middle bits take the neighbour above on a right shift and the neighbour below on a left
    // shift; for example, sl with X3 = 1 sets F4.
    for (int j = 1; j <= 14; ++j) {
        const auto i = static_cast<std::size_t>(j);
        F[i] = shright && X(j + 1);
        if (shleft && X(j - 1)) F[i] = true;
    }
    const int base = page == 1 ? 0 : 7;
    // Seven result wires per page: page 1 shows F1..F7 on Line9 down to Line3, and page 2 shows
    // F8..F14 on the same wires.
    for (int c = 1; c <= 7; ++c) b.Section(F[static_cast<std::size_t>(base + c)], {Line(10 - c)});
    b.Guarded(F[0], Items("Line58", 0, 3));
    for (int j = 1; j <= 14; ++j)
        b.Section(F[static_cast<std::size_t>(j)], {Line(24 - j), Item("Line85", 14 - j)});
    b.Guarded(F[15], Items("Line39", 0, 3));
    b.End();
    Fshf_ShowPage(page, form);
}

void Fzone_ShowPage(int page, FormState& form) {
    if (!InRange(page, 2)) page = 1;
    for (int wire = 45; wire <= 48; ++wire) {
        form.SetVisible(Item(Line(wire), 0), page == 1);
        form.SetVisible(Item(Line(wire), 1), page == 2);
    }
    // Page 1 labels X3 to X0 and page 2 labels X7 to X4, in both label rows.
    const int base = page == 1 ? 0 : 4;
    for (int i = 0; i < 4; ++i) {
        const std::string name = "X" + std::to_string(base + 3 - i);
        form.SetCaption(Item("Label2", 7 + i), name);
        form.SetCaption(Item("Label2", 11 + i), name);
    }
    form.SetVisible("Image3(0)", page == 1);
    form.SetVisible("Image3(1)", page == 2);
    MarkPage(form, page, 2);
}

void Paint_MixedBlock(const PaintContext& ctx, FormState& form) {
    const SnapshotView& s = ctx.snapshot;
    Brush b(ctx, form);
    const int page = MixedPageOf(s);
    const auto X = [&](int bit) { return Is1(s, View::X, bit + 1); };
    const bool zero = s.EntryIsOne(eu::zero), ones = s.EntryIsOne(eu::ones);
    const bool zeroext = s.EntryIsOne(eu::zeroext), signext = s.EntryIsOne(eu::signext);

    b.Fixed(ActiveColour, Items("Line8", 0, 4));
    b.Fixed(InactiveColour, Join(Items("Line7", 0, 4), Names{"Line9(1)"}));
    b.Fixed(InactiveColour, Items("Line25", 0, 2));
    for (int i = 0; i <= 2; ++i) {
        b.Fixed(InactiveColour, {Item("Line23", i), Item("Line19", i), Item("Line15", i),
                                 Item("Line30", i), Item("Line26", i)});
    }
    // Values 1..8 are FZONE0..FZONE7, value 9 the one value of the high byte.
    std::array<bool, 10> v{};
    // The array already starts at 0, so zero changes nothing; ones sets all nine values to 1,
    // including the high byte.
    if (zero) v.fill(false);
    if (ones) v.fill(true);
    // The extensions copy X0..X7 into values 1..8; the high byte is 1 only for signext with X7
    // set.
    if (zeroext || signext) {
        for (int k = 1; k <= 8; ++k) v[static_cast<std::size_t>(k)] = X(k - 1);
        v[9] = signext && X(7);
    }
    b.Section(X(7), {"Line10(1)"});
    b.Guarded(signext, Join(Items("Line6", 0, 5),
                            Names{"Shape4(0)", "Shape4(4)", "Shape4(8)", "Shape4(12)"}));
    b.Guarded(zeroext, Join(Items("Line5", 0, 5),
                            Names{"Shape4(1)", "Shape4(5)", "Shape4(9)", "Shape4(13)"}));
    b.Guarded(ones, Names{"Line4(0)", "Line4(1)", "Line4(3)", "Line4(4)", "Line4(5)", "Line4(6)",
                          "Shape4(2)", "Shape4(6)", "Shape4(10)", "Shape4(14)"});
    b.Guarded(zero, Join(Items("Line3", 0, 5),
                         Names{"Shape4(3)", "Shape4(7)", "Shape4(11)", "Shape4(15)"}));
    b.Section(signext && X(7), {"Line12"});
    Names onesOut;
    for (int i = 0; i <= 2; ++i) {
        for (SV a : {"Line24", "Line20", "Line16", "Line31", "Line27"})
            onesOut.push_back(Item(a, i));
    }
    b.Guarded(ones, onesOut);
    for (int cell = 0; cell < 4; ++cell) {
        const MixedCell& c = kMixedCells[cell];
        // Each later cell is one value lower: page 1 draws values 4 to 1 and page 2 draws values 8
        // to 5.
        const int value = (page == 1 ? 4 : 8) - cell;
        const bool x = X(value - 1);
        b.Section(x, {Item("Line10", c.operand1), Item("Line9", c.operand2)});
        b.Section(signext && x, {Line(c.signext)});
        b.Guarded(zeroext && x, Items(Line(c.zeroext), 0, 2));
        b.Section(v[static_cast<std::size_t>(value)], {Line(c.output)});
    }
    b.Guarded(v[9], Join(Items("Line32", 0, 8), Items("Shape4", 16, 22)));
    // Value v lights Line(41 - v) and one item of Line(45 + (8 - v) % 4), item 1 when v >= 5 and
    // item 0 otherwise; for example, v = 8 uses Line33 and Line45(1), and v = 4 uses Line37 and
    // Line45(0).
    for (int value = 8; value >= 1; --value) {
        b.Section(v[static_cast<std::size_t>(value)],
                  {Line(41 - value), Item(Line(45 + (8 - value) % 4), value >= 5 ? 1 : 0)});
    }
    b.End();
    Fzone_ShowPage(page, form);
}

void Paint_IndicatorGeneration(const PaintContext& ctx, FormState& form) {
    const SnapshotView& s = ctx.snapshot;
    Brush b(ctx, form);
    const auto d = [&](int k) { return Decoded(s, k); };
    constexpr int kGroupInputs[16] = {
        op::LOAD, op::STORE, op::MVRRL, op::MVRRR, op::MVRPL, op::MVRPR, op::MVRIL, op::MVRIR,
        op::PUSH, op::POP,   op::CLR,   op::AND,   op::OR,    op::XOR,   op::TST,   op::NOT};
    // Sixteen instruction inputs, on Line6 to Line21 in the order of kGroupInputs.
    for (int i = 0; i < 16; ++i) b.Section(d(kGroupInputs[i]), {Line(6 + i)});
    // group counts the active decoder outputs among AND..MVRIR, TST..POP and NOT, the same sixteen
    // as kGroupInputs; the PSW carry path requires exactly one.
    int group = 0;
    for (int k = op::AND; k <= op::MVRIR; ++k) group += DecodedValue(s, k);
    for (int k = op::TST; k <= op::POP; ++k) group += DecodedValue(s, k);
    group += DecodedValue(s, op::NOT);
    const bool psw = Is1(s, View::Psw, 3);
    const bool x15 = Is1(s, View::X, 16), x15is0 = Is0(s, View::X, 16);
    const bool y15 = Is1(s, View::Y, 16), y15is0 = Is0(s, View::Y, 16);
    const bool f15 = Is1(s, View::F, 16), f15is0 = Is0(s, View::F, 16);
    // c16is0 compares the entry text with "0", so an entry that is neither 0 nor 1 leaves both
    // flags false.
    const bool c16 = s.EntryIsOne(eu::C16), c16is0 = s.Entry(eu::C16) == "0";
    const bool leftShift = d(op::SL) || d(op::ROL) || d(op::ROLC);
    const bool subtraction = d(op::DEC) || d(op::SUB) || d(op::CMP);
    const bool rightShift = d(op::ASR) || d(op::LSR) || d(op::ROR) || d(op::RORC);
    bool carry = false, overflow = false;

    b.Section(group == 1, {"Line39"});
    b.Section(psw, {"Line35"});
    // For these instructions the PSW bit is passed on to the new carry unchanged.
    b.Section(psw && group == 1, Items("Line48", 0, 2));
    carry = carry || (psw && group == 1);
    b.Section(leftShift, {"Line37"});
    b.Section(subtraction, {"Line41"});
    b.Section(rightShift, {"Line42"});
    b.Section(d(op::ADD), {"Line33", "Line78"});
    b.Section(d(op::INC), {"Line51(1)", "Line32", "Line69"});
    b.Section(d(op::SUB), {"Line26", "Line79"});
    b.Section(d(op::DEC), {"Line25", "Line70", "Line51(0)"});
    b.Section(d(op::INC) || d(op::ADD), {"Line38"});
    b.Section(d(op::SL), {"Line22"});
    b.Section(d(op::ROL), {"Line23"});
    b.Section(d(op::ROLC), {"Line24"});
    b.Section(d(op::CMP), {"Line27"});
    b.Section(d(op::ASR), {"Line28"});
    b.Section(d(op::LSR), {"Line29"});
    b.Section(d(op::ROR), {"Line30"});
    b.Section(d(op::RORC), {"Line31"});
    b.Section(c16, {"Line34", "Line40"});
    b.Section(Is1(s, View::X, 1), {"Line43"});
    b.Section(x15, {"Line5(0)", "Line5(1)", "Line36", "Line53", "Line56", "Line59", "Line62",
                    "Line65", "Line67"});
    b.Section(y15, {"Line54", "Line57", "Line60", "Line63"});
    // IN is F15 itself; it and the other indicators leave the window under heads.
    b.Section(f15, {"Line2(0)", "Line2(1)", "Line4", "Label3(0)", "Line55", "Line58", "Line61",
                    "Line64", "Line66", "Line68", "Line103"});
    for (int e = 15; e >= 1; --e) b.Section(Is1(s, View::F, e), {Line(87 + e)});

    // The other carry paths are the adder carry for inc and add, X15 for left shifts, a C16 of 0
    // for dec, sub and cmp, and X0 (element 1) for right shifts.
    const bool path2 = c16 && (d(op::INC) || d(op::ADD));
    b.Section(path2, Items("Line47", 0, 2));
    const bool path3 = x15 && leftShift;
    b.Section(path3, Items("Line46", 0, 2));
    const bool path4 = c16is0 && subtraction;
    b.Section(path4, Items("Line45", 0, 2));
    const bool path5 = Is1(s, View::X, 1) && rightShift;
    b.Section(path5, {"Line44(1)"});
    carry = carry || path2 || path3 || path4 || path5;

    // The sign patterns of ADD, then of SUB.
    const bool add1 = y15 && x15 && f15is0, add2 = y15is0 && x15is0 && f15;
    b.Section(add1, {"Line76"});
    b.Section(add2, Items("Line75", 0, 2));
    b.Section(add1 || add2, {"Line77"});
    // add overflows when both operand signs agree and the result sign differs; 7FFF + 0001 = 8000
    // matches add2.
    const bool addOverflow = (add1 || add2) && d(op::ADD);
    b.Section(addOverflow, Items("Line85", 0, 2));
    // inc overflows only from a non-negative X to a negative F (7FFF to 8000); dec overflows only
    // in the opposite direction.
    const bool incOverflow = f15 && x15is0 && d(op::INC);
    b.Section(incOverflow, {"Line1(1)", "Line1(2)", "Line1(3)"});
    const bool decOverflow = f15is0 && x15 && d(op::DEC);
    b.Section(decOverflow, {"Line1(0)", "Line1(4)", "Line1(5)"});
    // sub overflows when the signs of X and Y differ and F takes Y's sign; 8000 - 0001 = 7FFF
    // matches sub1.
    const bool sub1 = y15is0 && x15 && f15is0, sub2 = y15 && x15is0 && f15;
    b.Section(sub1, {"Line74"});
    b.Section(sub2, Items("Line73", 0, 2));
    b.Section(sub1 || sub2, {"Line80"});
    const bool subOverflow = (sub1 || sub2) && d(op::SUB);
    b.Section(subOverflow, {"Line84"});
    overflow = addOverflow || incOverflow || decOverflow || subOverflow;

    b.Section(carry, Join(Items("Line50", 0, 2), Names{"Label3(2)"}));
    b.Section(overflow, {"Line86", "Label3(3)"});
    // Zero is set unless some F element reads 1, so elements that are neither 0 nor 1 count as 0.
    bool zero = true;
    for (int e = 1; e <= 16; ++e) zero = zero && !Is1(s, View::F, e);
    b.Section(zero, {"Line87", "Label3(1)"});
    b.End();
}

std::vector<std::string_view> AluControls(std::string_view form) {
    // Every painter writes all of its controls on every call, so one call on an empty snapshot
    // names them all.
    static const std::map<std::string, std::vector<std::string>, std::less<>> kAll = [] {
        std::map<std::string, std::vector<std::string>, std::less<>> all;
        const std::pair<SV, WindowPainter> painters[] = {
            {"v3_112", Paint_ExecutingUnit},       {"v3_1121", Paint_AluBlock},
            {"v3_11211", Paint_ArithmeticBlock},   {"v3_11212", Paint_LogicBlock},
            {"v3_11213", Paint_ShiftBlock},        {"v3_11214", Paint_MixedBlock},
            {"v3_1122", Paint_IndicatorGeneration}};
        for (const auto& [name, paint] : painters) {
            SnapshotView snap;
            PainterPen pen;
            FormState state;
            // Window 0 is used; after the call, the painter's form state holds every control it
            // wrote.
            paint(PaintContext{snap, pen, 0}, state);
            auto& names = all[std::string(name)];
            for (const auto& [control, value] : state.controls()) names.push_back(control);
        }
        return all;
    }();
    std::vector<std::string_view> out;
    // An unknown form name gives an empty list; the returned views point into the static map, so
    // they stay valid.
    if (auto it = kAll.find(form); it != kAll.end()) {
        for (const std::string& n : it->second) out.push_back(n);
    }
    return out;
}

}  // namespace drimo
