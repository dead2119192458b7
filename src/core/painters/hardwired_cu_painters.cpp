/*
 * Paints three windows of the hardwired control unit from a snapshot: the branch gates shared by
 * all control-unit kinds (1155), the generation of the step counter's load candidates (1151) and
 * the unit's overview (115). Each painter reads SignalTable entries through EntryIsOne and Entry,
 * plus the snapshot's bit views, sets the pen from a test and paints a fixed list of named
 * controls with it. The pen keeps its state from one Paint call to the next, so each painter ends
 * with Pen_RestoreDefault. HardwiredCuControls builds its lists from the same constant tables, so
 * a control added to a painter must also go into the matching group array or gate table.
 */
#include "core/painters/hardwired_cu_painters.h"

#include <span>

#include "core/model/machine.h"
#include "core/painters/counter_input_lines.h"
#include "core/sim/bit_views.h"

namespace drimo {

namespace {

using SV = std::string_view;

// Sets the pen once from the test and gives every listed control that colour; an empty span only
// changes the pen.
void Paint(PainterPen& pen, FormState& form, bool on, std::span<const SV> controls) {
    Pen_SetFromTest(pen, on);
    for (SV c : controls) Pen_PaintControl(pen, form, c);
}

// The bit views, or all-zero views when the snapshot carries none.
const BitViews& Views(const SnapshotView& s) {
    // A function-local static, so the reference returned stays valid after the call; it is built
    // once, the first time a snapshot arrives without bits.
    static const BitViews kNone{};
    return s.bits != nullptr ? *s.bits : kNone;
}

// ---- window 1155 ----

enum class Cond : std::uint8_t { Ldst32, Prekid, Entry, Flags, Pswp };
// One AND gate of window 1155: the branch signal in SignalTable entry `entry`, ANDed with the
// condition that `cond` and `source` select, drives the lines in `out`. A gate drawn with a single
// output line leaves out[1] and out[2] empty.
struct BranchGate {
    int entry;  // the branch signal
    SV branchLine;
    Cond cond;
    int source;  // SignalTable entry or BranchConditionsView element
    SV condLine;
    SV out[3];
};

// Branch entries 160 to 181, one gate each. Entry rows take their condition from SignalTable
// entries 140 to 144, Flags rows from BranchConditionsView elements 1 to 14, and the Ldst32,
// Prekid and Pswp rows ignore `source`.
constexpr BranchGate kBranchGates[] = {
    {160, "Line2", Cond::Ldst32, 0, "Line3", {"Line46"}},
    {161, "Line4", Cond::Prekid, 0, "Line5", {"Line47(0)", "Line47(1)", "Line47(2)"}},
    {162, "Line6", Cond::Entry, 141, "Line7", {"Line48(0)", "Line48(1)", "Line48(2)"}},
    {163, "Line8", Cond::Entry, 140, "Line9", {"Line49(0)", "Line49(1)", "Line49(2)"}},
    {164, "Line10", Cond::Entry, 143, "Line11", {"Line50(0)", "Line50(1)", "Line50(2)"}},
    {165, "Line12", Cond::Entry, 142, "Line13", {"Line51(0)", "Line51(1)", "Line51(2)"}},
    {166, "Line14", Cond::Entry, 144, "Line15", {"Line52(0)", "Line52(1)", "Line52(2)"}},
    {167, "Line16", Cond::Flags, 1, "Line17", {"Line53(0)", "Line53(1)", "Line53(2)"}},
    {168, "Line18", Cond::Flags, 2, "Line19", {"Line54(0)", "Line54(1)", "Line54(2)"}},
    {169, "Line20", Cond::Flags, 3, "Line21", {"Line55(0)", "Line55(1)", "Line55(2)"}},
    {170, "Line22", Cond::Flags, 4, "Line23", {"Line56(0)", "Line56(1)", "Line56(2)"}},
    {171, "Line24", Cond::Flags, 5, "Line25", {"Line57(0)", "Line57(1)", "Line57(2)"}},
    {172, "Line26", Cond::Flags, 6, "Line27", {"Line58(0)", "Line58(1)", "Line58(2)"}},
    {173, "Line28", Cond::Flags, 7, "Line29", {"Line59(0)", "Line59(1)", "Line59(2)"}},
    {174, "Line30", Cond::Flags, 8, "Line31", {"Line60(0)", "Line60(1)", "Line60(2)"}},
    {175, "Line32", Cond::Flags, 9, "Line33", {"Line61(0)", "Line61(1)", "Line61(2)"}},
    {176, "Line34", Cond::Flags, 10, "Line35", {"Line62(0)", "Line62(1)", "Line62(2)"}},
    {177, "Line36", Cond::Flags, 11, "Line37", {"Line63(0)", "Line63(1)", "Line63(2)"}},
    {178, "Line38", Cond::Flags, 12, "Line39", {"Line64(0)", "Line64(1)", "Line64(2)"}},
    {179, "Line40", Cond::Flags, 13, "Line41", {"Line65(0)", "Line65(1)", "Line65(2)"}},
    {180, "Line42", Cond::Flags, 14, "Line43", {"Line66(0)", "Line66(1)", "Line66(2)"}},
    {181, "Line44", Cond::Pswp, 0, "Line45", {"Line67(0)", "Line67(1)", "Line67(2)"}},
};
// The two lines outside the gate table, painted from entries 159 and 158.
constexpr SV kBrbezusl[] = {"Line70"};
constexpr SV kBranch[] = {"Line69"};

// Gives the output span's length from out[1]: the first gate lists only "Line46", so it gets 1,
// and every other gate gets 3. A gate with exactly two lines would lose its second one.
std::span<const SV> Outs(const BranchGate& g) {
    return {g.out, g.out[1].empty() ? 1U : 3U};
}

// ---- window 1151 ----

constexpr SV kMpEnable[] = {"Line2"};
// val00, val07 and valE1 each have their own line (entries 195, 196 and 212), while entries 197 to
// 211 all share kOtherVals.
constexpr SV kVal00[] = {"Line24"};
constexpr SV kVal07[] = {"Line23"};
constexpr SV kOtherVals[] = {"Line9"};
constexpr SV kValE1[] = {"Line22"};
// The same dot name goes to PaintCounterInputLines and to CounterInputLineControls, so the painter
// and the control list agree.
constexpr SV kBropDot = "Shape4(0)";
constexpr SV k1151Captions[] = {"Label3(2)", "Label3(3)", "Label3(4)",
                                "Label3(5)", "Label3(6)", "Label3(8)"};
// Indexed by k - 197 for entries 197 to 211, so it must keep exactly 15 names in entry order.
constexpr SV kValNames[] = {"val10", "val15", "val1D", "val22", "val9A", "val9E", "valC3", "valC6",
                            "valC9", "valD7", "valD8", "valD9", "valDA", "valDE", "valDF"};

// ---- window 115 ----

constexpr SV kT0[] = {"Line54(0)", "Line54(2)", "Line54(3)", "Line54(4)",
                      "Shape4(2)", "Label2(7)", "Label2(8)"};
// Exactly one of kT0, kTi and kT255 is active: T0 for a step value of 0, Ti for 1 to 254, T255 for
// 255.
constexpr SV kTi[] = {"Line54(5)", "Line54(6)",  "Line54(7)", "Line54(8)",
                      "Shape4(4)", "Label2(26)", "Label2(27)"};
constexpr SV kT255[] = {"Line55(0)", "Line54(1)", "Line55(2)", "Line55(3)",
                        "Shape4(0)", "Label2(2)", "Label2(9)"};
// Given the active border directly on every paint, without reading any signal.
constexpr SV kTiedHigh[] = {"Line1(8)", "Line78"};
constexpr SV kHalt[] = {"Line7(1)", "Line7(2)", "Line7(3)", "Shape4(5)"};
// Active when any of brop (182), branch (158), bradrld (183) or bradrst (184) is on.
constexpr SV kLdRequest[] = {"Line47(0)", "Line47(1)", "Line47(2)", "Line47(3)", "Shape4(1)"};
constexpr SV kCounterLoad[] = {"Line39"};
constexpr SV kCounterInc[] = {"Line38"};
constexpr SV kBrop[] = {"Line44", "Line61", "Label2(15)"};
constexpr SV kBradrld[] = {"Line42", "Line60", "Label2(14)"};
constexpr SV kBradrst[] = {"Line43", "Line59", "Label2(13)"};
constexpr SV kBranchSig[] = {"Line45", "Line62", "Label2(16)"};
constexpr SV kRun[] = {"Line46(0)", "Line46(1)", "Line46(2)", "Shape4(3)"};
constexpr SV kOutVal00[] = {"Line57", "Label2(12)"};
constexpr SV kOutVal07[] = {"Line56", "Label2(11)"};
constexpr SV kOutValE1[] = {"Line58", "Label2(10)"};
constexpr SV kInPrekid[] = {"Line67", "Label2(1)"};
constexpr SV kInPrirr[] = {"Line77", "Label2(17)"};
constexpr SV kInPrinm[] = {"Line76", "Label2(21)"};
constexpr SV kInPrins[] = {"Line75", "Label2(20)"};
constexpr SV kInPradr[] = {"Line74", "Label2(19)"};
constexpr SV kInPrcod[] = {"Line73", "Label2(18)"};
constexpr SV kInLdst32[] = {"Line72", "Label2(0)"};
constexpr SV kInPswp[] = {"Line71", "Label2(25)"};
constexpr SV kInEql[] = {"Line70", "Label2(24)"};
constexpr SV kInNeq[] = {"Line69", "Label2(23)"};
constexpr SV kInNvf[] = {"Line68", "Label2(22)"};
constexpr SV k115Captions[] = {"Label3(12)", "Label3(13)", "Label3(14)"};

// Every group of window 115 in one list, so HardwiredCuControls can flatten it. The captions that
// Paint_HardwiredCu sets with SetCaption are included through k115Captions.
constexpr std::span<const SV> k115Groups[] = {
    kT0,         kTi,       kT255,     kTiedHigh, kHalt,      kLdRequest, kCounterLoad,
    kCounterInc, kBrop,     kBradrld,  kBradrst,  kBranchSig, kRun,       kOutVal00,
    kOutVal07,   kOutValE1, kInPrekid, kInPrirr,  kInPrinm,   kInPrins,   kInPradr,
    kInPrcod,    kInLdst32, kInPswp,   kInEql,    kInNeq,     kInNvf,     k115Captions};
// Includes kMpEnable ("Line2"), which the painter colours with SetBorderColor rather than through
// the pen.
constexpr std::span<const SV> k1151Groups[] = {kMpEnable,  kVal00, kVal07,
                                               kOtherVals, kValE1, k1151Captions};

}  // namespace

// Only the last eight characters count. For example "00000101" sets bits 0 and 2 and gives 5;
// "101" also gives 5; an empty text gives 0.
int BitString8Value(std::string_view bits) {
    int v = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        // Bit k is the (k + 1)-th character from the right.
        if (k < bits.size() && bits[bits.size() - 1 - k] == '1') v |= 1 << k;
    }
    return v;
}

// Shows only the low 8 bits: 419 gives (419 >> 4) & 0xF = 10 and 419 & 0xF = 3, so "A3"; 10 gives
// "0A".
std::string Hex2(int value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[(value >> 4) & 0xF], kDigits[value & 0xF]};
}

// The tests run in order and the first one on wins, so with 182 and 183 both on the result is 193.
int SelectedCounterInput(const SnapshotView& s) {
    if (s.EntryIsOne(182)) return 193;
    if (s.EntryIsOne(183)) return 191;
    if (s.EntryIsOne(184)) return 192;
    return 194;
}

// For each gate it paints the branch line, the condition line and the gate's output, then the two
// shared lines. Each Paint call sets the pen afresh, so only the final restore depends on the
// order.
void Paint_CuBranch(const PaintContext& ctx, FormState& form) {
    const SnapshotView& s = ctx.snapshot;
    const BitViews& v = Views(s);
    PainterPen& pen = ctx.pen;
    for (const BranchGate& g : kBranchGates) {
        const bool branch = s.EntryIsOne(g.entry);
        bool cond = false, gate = false;
        switch (g.cond) {
            case Cond::Ldst32:
                // LDST32 enters the gate inverted, so the output is on when the branch is on and
                // LDST32 is not 1.
                cond = v.Ldst32View == 1;
                gate = branch && !cond;
                break;
            case Cond::Prekid:
                cond = v.PrekidView == 1;
                gate = branch && cond;
                break;
            case Cond::Entry:
                cond = s.EntryIsOne(g.source);
                gate = branch && cond;
                break;
            case Cond::Flags:
                // `source` indexes BranchConditionsView directly; the table only uses elements 1
                // to 14.
                cond = v.BranchConditionsView[static_cast<std::size_t>(g.source)] == 1;
                gate = branch && cond;
                break;
            case Cond::Pswp:
                // The inverted input needs PSWP exactly 0; an empty element is neither.
                cond = v.BitViewPsw[14] == '1';
                gate = branch && v.BitViewPsw[14] == '0';
                break;
        }
        // One-element arrays let single names go through the span-taking Paint.
        const SV branchLine[] = {g.branchLine};
        const SV condLine[] = {g.condLine};
        Paint(pen, form, branch, branchLine);
        Paint(pen, form, cond, condLine);
        Paint(pen, form, gate, Outs(g));
    }
    Paint(pen, form, s.EntryIsOne(159), kBrbezusl);
    Paint(pen, form, s.EntryIsOne(158), kBranch);
    Pen_RestoreDefault(pen);
}

// "Line2", the enable line, always gets the active border. The candidate lines are delegated to
// PaintCounterInputLines, and the captions are written after the pen restore because they do not
// use it.
void Paint_HardwiredCuNextCounter(const PaintContext& ctx, FormState& form) {
    const SnapshotView& s = ctx.snapshot;
    PainterPen& pen = ctx.pen;
    form.SetBorderColor("Line2", ActiveColour);
    PaintCounterInputLines(s, pen, form, kBropDot);
    Paint(pen, form, s.EntryIsOne(195), kVal00);
    Paint(pen, form, s.EntryIsOne(196), kVal07);
    // The shared line names the highest of its signals that is on.
    SV name;
    // Later entries overwrite earlier ones, so the highest entry that is on wins. With 199 and 205
    // on, name becomes kValNames[205 - 197] = "valC9".
    for (int k = 197; k <= 211; ++k) {
        if (s.EntryIsOne(k)) name = kValNames[k - 197];
    }
    Paint(pen, form, !name.empty(), kOtherVals);
    // When none of 197 to 211 is on, the shared line is drawn inactive but its caption still falls
    // back to "valC3".
    form.SetCaption("Label3(8)", name.empty() ? SV("valC3") : name);
    Paint(pen, form, s.EntryIsOne(212), kValE1);
    Pen_RestoreDefault(pen);
    form.SetCaption("Label3(2)", Hex2(BitString8Value(s.Entry(191))));
    form.SetCaption("Label3(5)", Hex2(BitString8Value(s.Entry(192))));
    form.SetCaption("Label3(6)", Hex2(BitString8Value(s.Entry(193))));
    form.SetCaption("Label3(4)", Hex2(BitString8Value(s.Entry(194))));
    // Label3(3) repeats whichever of the four candidates above SelectedCounterInput picks.
    form.SetCaption("Label3(3)", Hex2(BitString8Value(s.Entry(SelectedCounterInput(s)))));
}

void Paint_HardwiredCu(const PaintContext& ctx, FormState& form) {
    const SnapshotView& s = ctx.snapshot;
    const BitViews& v = Views(s);
    PainterPen& pen = ctx.pen;
    form.SetCaption("Label3(14)", Hex2(BitString8Value(s.Entry(SelectedCounterInput(s)))));
    // Entry 190 is the step value. For "00000111", n = 7, so Label3(13) shows "07", Label3(12)
    // shows "T7" and kTi is active. For n = 0 or 255 the caption reads "Ti" while kT0 or kT255 is
    // painted.
    const int n = BitString8Value(s.Entry(190));
    form.SetCaption("Label3(13)", Hex2(n));
    form.SetCaption("Label3(12)", n == 0 || n == 255 ? std::string("Ti") : "T" + std::to_string(n));
    Paint(pen, form, n == 0, kT0);
    Paint(pen, form, n >= 1 && n <= 254, kTi);
    Paint(pen, form, n == 255, kT255);
    for (SV c : kTiedHigh) form.SetBorderColor(c, ActiveColour);
    // Without a machine in the snapshot the unit counts as not halted.
    const bool halted = s.machine != nullptr && s.machine->cpu.HaltFlag == 1;
    const bool run = s.EntryIsOne(113);
    // Before the simulation has advanced, the increment and run lines are drawn active whatever
    // the signals say.
    const bool advanced = s.simulationAdvanced != 0;
    Paint(pen, form, halted, kHalt);
    const bool ld =
        s.EntryIsOne(182) || s.EntryIsOne(158) || s.EntryIsOne(183) || s.EntryIsOne(184);
    Paint(pen, form, ld, kLdRequest);
    // Once the simulation has advanced, load and increment never light together: both need not
    // halted and run, then load needs a request and increment needs none.
    Paint(pen, form, !halted && run && ld, kCounterLoad);
    Paint(pen, form, !advanced || (!halted && run && !ld), kCounterInc);
    Paint(pen, form, s.EntryIsOne(182), kBrop);
    Paint(pen, form, s.EntryIsOne(183), kBradrld);
    Paint(pen, form, s.EntryIsOne(184), kBradrst);
    Paint(pen, form, s.EntryIsOne(158), kBranchSig);
    Paint(pen, form, !advanced || run, kRun);
    Paint(pen, form, s.EntryIsOne(195), kOutVal00);
    Paint(pen, form, s.EntryIsOne(196), kOutVal07);
    Paint(pen, form, s.EntryIsOne(212), kOutValE1);
    Paint(pen, form, v.PrekidView == 1, kInPrekid);
    Paint(pen, form, s.EntryIsOne(141), kInPrirr);
    Paint(pen, form, s.EntryIsOne(140), kInPrinm);
    Paint(pen, form, s.EntryIsOne(144), kInPrins);
    Paint(pen, form, s.EntryIsOne(142), kInPradr);
    Paint(pen, form, s.EntryIsOne(143), kInPrcod);
    Paint(pen, form, v.Ldst32View == 1, kInLdst32);
    Paint(pen, form, v.BitViewPsw[14] == '1', kInPswp);
    // Elements 1, 2 and 14 are the same ones the Flags gates for entries 167, 168 and 180 read in
    // window 1155.
    Paint(pen, form, v.BranchConditionsView[1] == 1, kInEql);
    Paint(pen, form, v.BranchConditionsView[2] == 1, kInNeq);
    Paint(pen, form, v.BranchConditionsView[14] == 1, kInNvf);
    Pen_RestoreDefault(pen);
}

// Returns the names for one window, chosen by form name; any other name gives an empty vector.
// Duplicates are not removed, and for v3_1155 each gate contributes its branch line, its condition
// line and then its outputs.
std::vector<std::string_view> HardwiredCuControls(std::string_view form) {
    std::vector<SV> names;
    const auto addAll = [&](std::span<const std::span<const SV>> groups) {
        for (std::span<const SV> g : groups) names.insert(names.end(), g.begin(), g.end());
    };
    if (form == "v3_115") addAll(k115Groups);
    if (form == "v3_1151") {
        addAll(k1151Groups);
        const std::vector<SV> lines = CounterInputLineControls(kBropDot);
        names.insert(names.end(), lines.begin(), lines.end());
    }
    if (form == "v3_1155") {
        for (const BranchGate& g : kBranchGates) {
            names.push_back(g.branchLine);
            names.push_back(g.condLine);
            for (SV o : Outs(g)) names.push_back(o);
        }
        names.push_back(kBrbezusl[0]);
        names.push_back(kBranch[0]);
    }
    return names;
}

}  // namespace drimo
