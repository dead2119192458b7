/*
 * Paints the three control-unit overview windows and the two next-mPC windows from a snapshot, and
 * lists every control those painters write. An overview first writes hex captions taken from
 * entries 190 and 191 and from the selected mPC input. It then colours groups of lines, dots and
 * arrowheads through the shared pen, each group by one test. SelectedMpcInput and MpcGateLines
 * serve both the captions and the colouring, so the shown value and the drawn gates agree.
 * MicroCuControls repeats the painters' writes group by group, so a control added to a painter
 * must be added there as well.
 */
#include "core/painters/micro_cu_painters.h"

#include <array>
#include <span>

#include "core/model/machine.h"
#include "core/painters/counter_input_lines.h"
#include "core/sim/bit_views.h"

namespace drimo {

namespace {

using SV = std::string_view;

// Sets the pen once and then paints each control in that colour. The pen keeps that colour
// afterwards, so a lone Pen_PaintControl that follows takes the colour of the Paint before it.
void Paint(PainterPen& pen, FormState& form, bool on, std::span<const SV> controls) {
    Pen_SetFromTest(pen, on);
    for (SV c : controls) Pen_PaintControl(pen, form, c);
}

// A snapshot without bit views reads as a default BitViews, so the condition tests below need no
// null checks.
const BitViews& Views(const SnapshotView& s) {
    static const BitViews kNone{};
    return s.bits != nullptr ? *s.bits : kNone;
}

// Bit k of a bit-string entry: its (k + 1)-th character from the right, 0 where it has none.
bool BitOf(SV bits, int k) {
    // Reads from the right, so bits "0110" give k = 1 → index 2 → '1', true. For k = 4 the index
    // is past the end, which gives false.
    const auto i = static_cast<std::size_t>(k);
    return i < bits.size() && bits[bits.size() - 1 - i] == '1';
}

// `digits` upper-case hexadecimal digits of bits low .. low + count - 1 of an entry.
std::string HexOfBits(SV bits, int low, int count, int digits) {
    // Digit d gathers bits low + 4d .. low + 4d + 3 but stops at `count`, and digit 0 goes last.
    // Bits "101101" with low 0, count 5, digits 2: bits 0..3 give 1 + 4 + 8 = 13 → 'D', bit 4 is
    // '0', and bit 5 is cut off, so the result is "0D".
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(static_cast<std::size_t>(digits), '0');
    for (int d = 0; d < digits; ++d) {
        int v = 0;
        for (int b = 0; b < 4; ++b) {
            const int k = d * 4 + b;
            if (k < count && BitOf(bits, low + k)) v |= 1 << b;
        }
        out[static_cast<std::size_t>(digits - 1 - d)] = kDigits[v];
    }
    return out;
}

// ---- the overviews ----

// The control names of one overview where the three forms differ.
struct OverviewForm {
    SV form;
    // 1 for the mixed overview, 2 for the vertical one, 3 for the nano one. It picks the captions
    // written and the extra "Line78(3)".
    int kind;
    // The third form has these two dot names swapped relative to the other two.
    SV loadDot, runDot;
    // The arrowheads of brop, bradrld, bradrst and branch where they leave the control unit's
    // signal block.
    std::array<SV, 4> outArrows;
    // The arrowheads of prekid, prirr, PRINM, PRINS, PRADR, PRCOD, ldst32, PSWP, eql, neq, nvf.
    std::array<SV, 11> inArrows;
};

// Overview(kind) indexes this array by kind - 1, so the rows must stay in kind order 1, 2, 3.
constexpr OverviewForm kOverviews[] = {
    {"v3_116",
     1,
     "Shape4(0)",
     "Shape4(1)",
     {"Label2(1)", "Label2(0)", "Label2(7)", "Label2(2)"},
     {"Label2(17)", "Label2(22)", "Label2(21)", "Label2(20)", "Label2(19)", "Label2(18)",
      "Label2(16)", "Label2(15)", "Label2(14)", "Label2(13)", "Label2(12)"}},
    {"v3_117",
     2,
     "Shape4(0)",
     "Shape4(1)",
     {"Label2(6)", "Label2(5)", "Label2(15)", "Label2(7)"},
     {"Label2(21)", "Label2(26)", "Label2(25)", "Label2(24)", "Label2(23)", "Label2(22)",
      "Label2(16)", "Label2(20)", "Label2(19)", "Label2(18)", "Label2(17)"}},
    {"v3_118",
     3,
     "Shape4(1)",
     "Shape4(0)",
     {"Label4(8)", "Label4(7)", "Label4(6)", "Label4(9)"},
     {"Label2(8)", "Label2(13)", "Label2(12)", "Label2(11)", "Label2(10)", "Label2(9)", "Label2(7)",
      "Label2(6)", "Label2(5)", "Label2(3)", "Label2(16)"}},
};

constexpr SV kHalt[] = {"Line7(1)", "Line7(2)", "Line7(3)", "Shape4(5)"};
constexpr SV kLoadConditionLines[] = {"Line47(0)", "Line47(1)", "Line47(2)", "Line47(3)"};
constexpr SV kRunLines[] = {"Line46(0)", "Line46(1)", "Line46(2)"};
// brop, bradrld, bradrst, branch: at the OR's input, then leaving the signal block.
constexpr SV kBranchIn[] = {"Line44", "Line42", "Line43", "Line45"};
constexpr SV kBranchOut[] = {"Line61", "Line60", "Line59", "Line62"};
// Index i matches kBranchIn[i], kBranchOut[i] and outArrows[i]. 182, 183 and 184 are also the
// entries SelectedMpcInput tests.
constexpr int kBranchEntries[] = {182, 183, 184, 158};
// prekid, prirr, PRINM, PRINS, PRADR, PRCOD, ldst32, PSWP, eql, neq, nvf.
constexpr SV kConditionLines[] = {"Line67", "Line77", "Line76", "Line75", "Line74", "Line73",
                                  "Line72", "Line71", "Line70", "Line69", "Line68"};

// The captions each overview writes, in the order written.
constexpr SV kMixedCaptions[] = {"Label3(29)", "Label3(30)", "Label3(26)",
                                 "Label3(25)", "Label3(28)", "Label3(27)"};
// Lists the same names as WriteVerticalCaptions with nano false, and kNanoCaptions lists them with
// nano true, in the order they are written.
constexpr SV kVerticalCaptions[] = {"Label3(27)", "Label3(37)", "Label3(30)", "Label3(28)",
                                    "Label3(29)", "Label3(40)", "Label3(75)"};
constexpr SV kNanoCaptions[] = {"Label3(80)", "Label3(84)", "Label3(81)", "Label3(82)",
                                "Label3(83)", "Label3(78)", "Label3(79)", "Label3(77)"};

// Expects kind 1 to 3; nothing checks the range.
const OverviewForm& Overview(int kind) {
    return kOverviews[kind - 1];
}

// Splits control word 190 into its full 51 bits (13 digits), bits 0..7, bits 8..12 and bits
// 13..50; 38 bits need 10 digits.
void WriteMixedCaptions(const SnapshotView& s, FormState& form) {
    const SV cw = s.Entry(190);
    form.SetCaption("Label3(29)", HexOfBits(cw, 0, 51, 13));
    form.SetCaption("Label3(30)", HexOfBits(cw, 0, 8, 2));
    form.SetCaption("Label3(26)", HexOfBits(cw, 8, 5, 2));
    form.SetCaption("Label3(25)", HexOfBits(cw, 13, 38, 10));
    form.SetCaption("Label3(28)", HexOfBits(s.Entry(191), 0, 8, 2));
    form.SetCaption("Label3(27)", HexOfBits(s.Entry(SelectedMpcInput(s)), 0, 8, 2));
}

// `word` holds bits 0..14 and `high` bits 9..14, and each goes to two labels. With nano set, the
// nano form's label names replace the vertical form's.
void WriteVerticalCaptions(const SnapshotView& s, FormState& form, bool nano) {
    const SV cw = s.Entry(190);
    const std::string word = HexOfBits(cw, 0, 15, 4);
    const std::string high = HexOfBits(cw, 9, 6, 2);
    form.SetCaption(nano ? "Label3(80)" : "Label3(27)", word);
    form.SetCaption(nano ? "Label3(84)" : "Label3(37)", word);
    form.SetCaption(nano ? "Label3(81)" : "Label3(30)", NineBitText(cw));
    form.SetCaption(nano ? "Label3(82)" : "Label3(28)", high);
    form.SetCaption(nano ? "Label3(83)" : "Label3(29)", high);
    form.SetCaption(nano ? "Label3(78)" : "Label3(40)", HexOfBits(s.Entry(191), 0, 9, 3));
    if (nano) {
        // Without a machine the nano address caption reads "00". Otherwise it shows only the low
        // byte, as two hex digits.
        const int n = s.machine != nullptr ? s.machine->mcu.NanoAddress : 0;
        static constexpr char kDigits[] = "0123456789ABCDEF";
        form.SetCaption("Label3(79)", std::string{kDigits[(n >> 4) & 0xF], kDigits[n & 0xF]});
    }
    form.SetCaption(nano ? "Label3(77)" : "Label3(75)", NineBitText(s.Entry(SelectedMpcInput(s))));
}

// One routine for the three overviews: the captions by kind, then the colour sections, which
// differ only in the names of a few dots and arrowheads.
void PaintOverview(const PaintContext& ctx, FormState& form, const OverviewForm& f) {
    const SnapshotView& s = ctx.snapshot;
    const BitViews& v = Views(s);
    PainterPen& pen = ctx.pen;
    if (f.kind == 1) {
        WriteMixedCaptions(s, form);
    } else {
        WriteVerticalCaptions(s, form, f.kind == 3);
    }
    // CW's "mr" and "ld" are tied high, the memories' "wr" low.
    form.SetBorderColor("Line1(8)", ActiveColour);
    form.SetBorderColor("Line78(2)", ActiveColour);
    form.SetBorderColor("Line78(0)", InactiveColour);
    if (f.kind == 3) form.SetBorderColor("Line78(3)", InactiveColour);

    // Reads the halt flip-flop directly, the same source MpcGateLines uses.
    const bool halted = s.machine != nullptr && s.machine->cpu.HaltFlag == 1;
    const MpcGates gates = MpcGateLines(s);
    Paint(pen, form, halted, kHalt);
    Paint(pen, form, gates.loadCondition, kLoadConditionLines);
    // Takes the load-condition colour left on the pen by the line before.
    Pen_PaintControl(pen, form, f.loadDot);
    Paint(pen, form, gates.ld, std::array<SV, 1>{"Line39"});
    Paint(pen, form, gates.inc, std::array<SV, 1>{"Line38"});
    // A branch entry colours its line into the OR, its line leaving the signal block and that
    // line's arrowhead together.
    for (std::size_t i = 0; i < 4; ++i) {
        const SV lines[] = {kBranchIn[i], kBranchOut[i], f.outArrows[i]};
        Paint(pen, form, s.EntryIsOne(kBranchEntries[i]), lines);
    }
    // The run lines are active before the simulation has advanced, or while entry 113 is one;
    // runDot then takes that colour.
    Paint(pen, form, s.simulationAdvanced == 0 || s.EntryIsOne(113), kRunLines);
    Pen_PaintControl(pen, form, f.runDot);
    // Kept in the order of kConditionLines and inArrows, since the loop below pairs them by index.
    const bool conditions[] = {v.PrekidView == 1,
                               s.EntryIsOne(141),
                               s.EntryIsOne(140),
                               s.EntryIsOne(144),
                               s.EntryIsOne(142),
                               s.EntryIsOne(143),
                               v.Ldst32View == 1,
                               v.BitViewPsw[14] == '1',
                               v.BranchConditionsView[1] == 1,
                               v.BranchConditionsView[2] == 1,
                               v.BranchConditionsView[14] == 1};
    for (std::size_t i = 0; i < 11; ++i) {
        const SV lines[] = {kConditionLines[i], f.inArrows[i]};
        Paint(pen, form, conditions[i], lines);
    }
    // Returns the pen to its default so whatever paints next does not start in the last
    // condition's colour.
    Pen_RestoreDefault(pen);
}

// ---- the next-mPC windows ----

// The next-mPC windows number the dot on the brop line 1 (the hardwired unit's window, 0).
constexpr SV kMpBropDot = "Shape4(1)";

// The value labels of a next-mPC window: the address field, value B, value A, the opcode entry
// and the multiplexer's output.
struct NextMpcLabels {
    SV field, valueB, valueA, opcode, output;
};
// The two next-mPC windows place the same five values on differently numbered labels.
constexpr NextMpcLabels kLabels1161{"Label3(3)", "Label3(4)", "Label3(6)", "Label3(5)",
                                    "Label3(2)"};
constexpr NextMpcLabels kLabels1171{"Label3(4)", "Label3(5)", "Label3(2)", "Label3(6)",
                                    "Label3(3)"};

// nineBits selects NineBitText, as the vertical unit's window uses; otherwise each value is two
// hex digits of its low byte. The counter input lines are painted and the pen reset before any
// caption is written.
void PaintNextMpc(const PaintContext& ctx, FormState& form, const NextMpcLabels& labels,
                  bool nineBits) {
    const SnapshotView& s = ctx.snapshot;
    PainterPen& pen = ctx.pen;
    form.SetBorderColor("Line2", ActiveColour);
    PaintCounterInputLines(s, pen, form, kMpBropDot);
    Pen_RestoreDefault(pen);
    const auto text = [&](int entry) {
        return nineBits ? NineBitText(s.Entry(entry)) : HexOfBits(s.Entry(entry), 0, 8, 2);
    };
    form.SetCaption(labels.valueA, text(192));
    form.SetCaption(labels.valueB, text(193));
    form.SetCaption(labels.opcode, text(194));
    form.SetCaption(labels.field, text(190));
    form.SetCaption(labels.output, text(SelectedMpcInput(s)));
}

}  // namespace

// Priority runs 182, then 183, then 184, then the address field 190. For example, with both 182
// and 184 one the result is 194; with only 158 one it falls through to 190.
int SelectedMpcInput(const SnapshotView& s) {
    if (s.EntryIsOne(182)) return 194;
    if (s.EntryIsOne(183)) return 192;
    if (s.EntryIsOne(184)) return 193;
    return 190;
}

std::string NineBitText(std::string_view bits) {
    // Bit 8 followed by the low byte: bit 8 set with a low byte of 0x3A gives "13A".
    return (BitOf(bits, 8) ? "1" : "0") + HexOfBits(bits, 0, 8, 2);
}

MpcGates MpcGateLines(const SnapshotView& s) {
    MpcGates g;
    g.loadCondition =
        s.EntryIsOne(182) || s.EntryIsOne(158) || s.EntryIsOne(183) || s.EntryIsOne(184);
    // The gates take the halt flip-flop itself: the window shows what the drawn gates do.
    const bool halted = s.machine != nullptr && s.machine->cpu.HaltFlag == 1;
    // Running means not halted and entry 113 is one.
    const bool go = !halted && s.EntryIsOne(113);
    g.ld = go && g.loadCondition;
    // Load and increment exclude each other once running. Before the simulation has advanced, inc
    // is shown active even while halted. Halted after advancing, both are inactive.
    g.inc = s.simulationAdvanced == 0 || (go && !g.loadCondition);
    return g;
}

void Paint_MixedCu(const PaintContext& ctx, FormState& form) {
    // The overview wrappers pass kinds 1, 2 and 3, which Overview turns into rows of kOverviews.
    PaintOverview(ctx, form, Overview(1));
}
void Paint_VerticalCu(const PaintContext& ctx, FormState& form) {
    PaintOverview(ctx, form, Overview(2));
}
void Paint_NanoCu(const PaintContext& ctx, FormState& form) {
    PaintOverview(ctx, form, Overview(3));
}
void Paint_MixedCuNextMpc(const PaintContext& ctx, FormState& form) {
    PaintNextMpc(ctx, form, kLabels1161, false);
}
void Paint_VerticalCuNextMpc(const PaintContext& ctx, FormState& form) {
    PaintNextMpc(ctx, form, kLabels1171, true);
}

// Lists the controls in the groups and order the matching painter writes them. A form name
// matching neither an overview nor a next-mPC window gives an empty list.
std::vector<std::string_view> MicroCuControls(std::string_view form) {
    std::vector<SV> names;
    const auto add = [&](std::span<const SV> group) {
        names.insert(names.end(), group.begin(), group.end());
    };
    for (const OverviewForm& f : kOverviews) {
        if (form != f.form) continue;
        add(f.kind == 1   ? std::span<const SV>(kMixedCaptions)
            : f.kind == 2 ? std::span<const SV>(kVerticalCaptions)
                          : std::span<const SV>(kNanoCaptions));
        names.push_back("Line1(8)");
        names.push_back("Line78(2)");
        names.push_back("Line78(0)");
        // Mirrors the extra inactive line painted only for the nano overview.
        if (f.kind == 3) names.push_back("Line78(3)");
        add(kHalt);
        add(kLoadConditionLines);
        names.push_back(f.loadDot);
        names.push_back("Line39");
        names.push_back("Line38");
        add(kBranchIn);
        add(kBranchOut);
        add(f.outArrows);
        add(kRunLines);
        names.push_back(f.runDot);
        add(kConditionLines);
        add(f.inArrows);
    }
    // The next-mPC windows add their border line, the counter input controls and their five
    // labels.
    if (form == "v3_1161" || form == "v3_1171") {
        names.push_back("Line2");
        const std::vector<SV> lines = CounterInputLineControls(kMpBropDot);
        names.insert(names.end(), lines.begin(), lines.end());
        const NextMpcLabels& l = form == "v3_1161" ? kLabels1161 : kLabels1171;
        for (SV n : {l.field, l.valueB, l.valueA, l.opcode, l.output}) names.push_back(n);
    }
    return names;
}

}  // namespace drimo
