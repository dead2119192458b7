/*
 * Paints the six windows of the interrupt unit: its overview (114), the maskable interrupts
 * (1141), the request register (11411), the mask register (11412), the internal and non-maskable
 * interrupts (1142) and the interrupt address (1143). Most windows are constant arrays of
 * PaintSection, built with Wire or Floating and run by RunPaintSections; each section pairs a list
 * of controls with a SnapshotTest and an optional pen step taken afterwards. The two register
 * windows are painted step by step from the RequestRow and MaskBitColumn tables, which accessor
 * functions also hand out. InterruptControls rebuilds each window's control list from the same
 * tables for a completeness check, so every painted name has to be reachable from it.
 */
#include "core/painters/interrupt_painters.h"

#include <array>
#include <initializer_list>

#include "core/model/interrupt_unit.h"
#include "core/painters/snapshot_entries.h"
#include "core/painters/unit_signal_tests.h"

namespace drimo {

namespace {

using namespace unit_tests;
using SV = std::string_view;
using S = SectionSource;
using T = SectionThen;
// kNone marks a section with no undriven-line check; kM is the IBUS bus line as an int, for the
// bus sections.
constexpr int kNone = kNoUndrivenCheck;
constexpr int kM = static_cast<int>(BusLine::IBUS);

// A section coloured by its test alone, with no undriven-line check. By default no pen step
// follows it.
constexpr PaintSection Wire(std::span<const SV> controls, SnapshotTest test, T then = T::None) {
    return {S::Test, 0, kNone, "", controls, "", then, test};
}
// Like Wire, but passes `line` as the section's undriven check. By default it is followed by
// ResetGreen, as the hand-painted bus lines below are after Pen_SetHighZIfUndriven, so the high-Z
// state does not carry into the next section.
constexpr PaintSection Floating(std::span<const SV> controls, SnapshotTest test, BusLine line,
                                T then = T::ResetGreen) {
    return {S::Test, 0, static_cast<int>(line), "", controls, "", then, test};
}

// For each section, in order: its controls, its valueLabel when that is not empty, and its
// moreValueLabels.
void Append(std::vector<SV>& out, std::span<const PaintSection> sections) {
    for (const PaintSection& s : sections) {
        out.insert(out.end(), s.controls.begin(), s.controls.end());
        if (!s.valueLabel.empty()) out.push_back(s.valueLabel);
        out.insert(out.end(), s.moreValueLabels.begin(), s.moreValueLabels.end());
    }
}

// Bit K of the M bus view; the address window uses K from 1 to 16.
template <int K>
bool MBit(const SnapshotView& s, int u) {
    return View<&BitViews::BitViewM, K>(s, u);
}
// Bit K of the IRH view; the address window uses K from 1 to 4 for IRH0 to IRH3.
template <int K>
bool IrhBit(const SnapshotView& s, int u) {
    return View<&BitViews::BitViewIrh, K>(s, u);
}
// Ignores the unit argument, and is false when the snapshot carries no bit views.
bool Prekid(const SnapshotView& s, int /*unit*/) {
    return s.bits != nullptr && s.bits->PrekidView == 1;
}

// ---- v3_114, the unit's overview ----
constexpr SV kIsInta[] = {"Line4", "Label5(7)"};
constexpr SV kIsPswI[] = {"Line8", "Label5(6)"};
constexpr SV kIsPswL1[] = {"Line7", "Label5(5)"};
constexpr SV kIsPswL0[] = {"Line6", "Label5(4)"};
constexpr SV kIsPrl1[] = {"Line5", "Label4(0)"};
constexpr SV kIsPrl0[] = {"Line9", "Label4(5)"};
constexpr SV kIsPrirr[] = {"Line11(0)", "Line11(1)", "Line11(2)", "Label4(11)", "Shape4(2)"};
constexpr SV kIsPrekid[] = {"Line10", "Label4(10)"};
constexpr SV kIsPrinm[] = {"Line3(0)",  "Line3(1)",  "Line3(2)",  "Line3(3)",
                           "Label4(9)", "Label5(3)", "Shape4(7)", "Shape4(8)"};
constexpr SV kIsPradr[] = {"Line13(0)", "Line13(1)",  "Line13(2)", "Line13(3)",
                           "Label4(8)", "Label5(12)", "Shape4(6)", "Shape4(0)"};
constexpr SV kIsPrcod[] = {"Line14(0)", "Line14(1)",  "Line14(2)", "Line14(3)",
                           "Label4(7)", "Label5(13)", "Shape4(5)", "Shape4(1)"};
constexpr SV kIsPrins[] = {"Line15(0)", "Line15(1)", "Line15(2)",
                           "Line15(3)", "Label4(6)", "Shape4(4)"};
constexpr SV kIsPswT[] = {"Line12(0)", "Line12(1)", "Line12(2)", "Label5(2)", "Shape4(3)"};
constexpr SV kIsIrm1[] = {"Line17", "Label6(6)"};
constexpr SV kIsIrm2[] = {"Line16", "Label6(5)"};
constexpr SV kIsIrm3[] = {"Line19", "Label6(4)"};
constexpr SV kIsInta1[] = {"Line2(5)", "Label5(10)"};
constexpr SV kIsInta2[] = {"Line2(6)", "Label5(9)"};
constexpr SV kIsInta3[] = {"Line2(7)", "Label5(8)"};
constexpr SV kIsIntr1[] = {"Line2(10)", "Label4(1)"};
constexpr SV kIsIntr2[] = {"Line2(9)", "Label4(2)"};
constexpr SV kIsIntr3[] = {"Line2(8)", "Label4(3)"};
constexpr SV kIsInm[] = {"Line2(14)", "Label4(4)"};
// Both taps go both ways: IMR drives M from the maskable block and IVTP loads from it in the
// address block; Label29(2) and Label29(3) point the other way.
constexpr SV kIsM[] = {"Line20(0)",  "Line20(1)",  "Line20(2)",  "Line20(8)",
                       "Line22(0)",  "Line22(1)",  "Line23(0)",  "Line23(1)",
                       "Label29(0)", "Label29(1)", "Label29(2)", "Label29(3)"};
constexpr SV kIsMLabels[] = {"Label8"};

// The three request lines use Floating because their bus lines can go undriven. The last section
// restores the default pen, so these sections can be followed by the IRH caption and the bus
// section.
constexpr PaintSection kIsuSections[] = {
    Wire(kIsInta, One<e::inta>),
    Wire(kIsPswI, Psw<16>),
    Wire(kIsPswL1, Psw<6>),
    Wire(kIsPswL0, Psw<5>),
    Wire(kIsPrl1, Priority<0>),
    Wire(kIsPrl0, Priority<1>),
    Wire(kIsPrirr, One<e::prirr>),
    Wire(kIsPrekid, Prekid),
    Wire(kIsPrinm, One<e::PRINM>),
    Wire(kIsPradr, One<e::PRADR>),
    Wire(kIsPrcod, One<e::PRCOD>),
    Wire(kIsPrins, One<e::PRINS>),
    Wire(kIsPswT, Psw<15>),
    Wire(kIsIrm1, Masked<1>),
    Wire(kIsIrm2, Masked<2>),
    Wire(kIsIrm3, Masked<3>),
    Wire(kIsInta1, One<entry::inta1>),
    Wire(kIsInta2, One<entry::inta2>),
    Wire(kIsInta3, One<entry::inta3>),
    Floating(kIsIntr1, One<entry::intr1>, BusLine::intr1),
    Floating(kIsIntr2, One<entry::intr2>, BusLine::intr2),
    Floating(kIsIntr3, One<entry::intr3>, BusLine::intr3),
    Wire(kIsInm, One<entry::inm>, T::RestoreDefault),
};
// The M bus section, read from the IBUS entry, with Label7 as its value label and Label8 as a
// further label. Paint_InterruptServiceUnit runs it after the IRH caption.
constexpr PaintSection kIsuBus[] = {
    {S::Bus, entry::IBUS, kM, "", kIsM, "Label7", T::ResetGreen, nullptr, kIsMLabels},
};

// ---- v3_1141, maskable interrupts ----
constexpr SV kMiConstRed[] = {"Line29"};
// The red constant is painted with Always and the blue one with Never, on every paint.
constexpr SV kMiConstBlue[] = {"Line28", "Line15(1)"};
// The mask bits and the request flip-flops come from their blocks into the mask gates, each
// under a head at the gate.
constexpr SV kMiImr1[] = {"Line5(0)", "Line5(1)", "Label3(9)"};
constexpr SV kMiImr2[] = {"Line3(0)", "Line3(1)", "Label3(10)"};
constexpr SV kMiImr3[] = {"Line2(0)", "Line2(1)", "Label3(11)"};
constexpr SV kMiPrirr1[] = {"Line8(0)", "Line8(1)", "Label3(12)"};
constexpr SV kMiPrirr2[] = {"Line7(0)", "Line7(1)", "Label3(13)"};
constexpr SV kMiPrirr3[] = {"Line6(0)", "Line6(1)", "Label3(14)"};
constexpr SV kMiIrm1[] = {"Line14(0)", "Line14(1)", "Line14(2)",
                          "Line14(3)", "Shape4(5)", "Shape4(9)"};
constexpr SV kMiIrm2[] = {"Line13(0)", "Line13(1)", "Line13(2)",
                          "Line13(3)", "Shape4(6)", "Shape4(10)"};
constexpr SV kMiIrm3[] = {"Line12(0)", "Line12(1)", "Line12(2)", "Shape4(7)", "Shape4(11)"};
constexpr SV kMiImrPrirr[] = {"Line16"};
constexpr SV kMiPrl0[] = {"Line19(0)", "Line19(1)", "Line19(2)", "Label3(0)",
                          "Label3(1)", "Label3(2)", "Shape4(0)", "Shape4(3)"};
constexpr SV kMiPrl1[] = {"Line20(0)", "Line20(1)", "Line20(2)", "Label3(3)",
                          "Label3(4)", "Label3(5)", "Shape4(1)", "Shape4(2)"};
constexpr SV kMiPswI[] = {"Line17(0)", "Line17(1)"};
constexpr SV kMiAccprirr[] = {"Line18(0)", "Line18(1)", "Line18(2)"};
constexpr SV kMiPswL0[] = {"Line24", "Label3(6)"};
constexpr SV kMiPswL1[] = {"Line23", "Label3(7)"};
constexpr SV kMiPrirr[] = {"Line22", "Label3(8)"};
constexpr SV kMiInta[] = {"Line21(0)", "Line21(1)"};
constexpr SV kMiInta1[] = {"Line27"};
constexpr SV kMiInta2[] = {"Line26"};
constexpr SV kMiInta3[] = {"Line25"};

// As in windows 114 and 1143, prl1 follows Priority<0> and prl0 follows Priority<1>, so the
// template argument is not the prl digit. The last section both resets green and restores the
// default pen.
constexpr PaintSection kMaskableSections[] = {
    Wire(kMiConstRed, Always),
    Wire(kMiConstBlue, Never),
    Wire(kMiImr1, Imr<2>),
    Wire(kMiImr2, Imr<3>),
    Wire(kMiImr3, Imr<4>),
    Wire(kMiPrirr1, One<e::PRIRR1>),
    Wire(kMiPrirr2, One<e::PRIRR1 + 1>),
    Wire(kMiPrirr3, One<e::PRIRR1 + 2>),
    Wire(kMiIrm1, Masked<1>),
    Wire(kMiIrm2, Masked<2>),
    Wire(kMiIrm3, Masked<3>),
    // The OR gate of the three masked requests.
    Wire(kMiImrPrirr, AnyMasked),
    Wire(kMiPrl0, Priority<1>),
    Wire(kMiPrl1, Priority<0>),
    Wire(kMiPswI, Psw<16>),
    Wire(kMiAccprirr, One<e::accprirr>),
    Wire(kMiPswL0, Psw<5>),
    Wire(kMiPswL1, Psw<6>),
    Wire(kMiPrirr, One<e::prirr>),
    Wire(kMiInta, One<e::inta>),
    Wire(kMiInta1, One<entry::inta1>),
    Wire(kMiInta2, One<entry::inta2>),
    Wire(kMiInta3, One<entry::inta3>, T::ResetGreenRestoreDefault),
};

// ---- v3_11411, the request register ----
constexpr RequestRow kRequestRows[] = {
    {3,
     entry::intr3,
     e::PINTR1 + 2,
     e::PRIRRCopy1 + 2,
     BusLine::intr3,
     "DMA1.x",
     "Label3(60)",
     "Line24(2)",
     {"Line6(0)", "Line6(4)", "Line6(7)"},
     "Shape3(0)",
     "Line5(0)",
     "Line4(15)",
     "Line4(20)",
     "Line9(0)",
     {"Line4(0)", "Line4(1)", "Line4(2)", "Line4(3)", "Line4(4)", "Line4(21)", "Line4(22)"},
     "Shape3(1)",
     "Line2(25)",
     {"Line2(0)", "Line2(4)", "Line2(8)"},
     {"Line2(1)", "Line2(3)"},
     {"Line2(2)", "Line2(5)"},
     "Line11(0)",
     "Line12(0)",
     "Line8(0)",
     "Line10(0)",
     true,
     true,
     "Label3(9)",
     1575,
     "Label3(30)"},
    {2,
     entry::intr2,
     e::PINTR1 + 1,
     e::PRIRRCopy1 + 1,
     BusLine::intr2,
     "KP2.x",
     "Label3(67)",
     "Line24(1)",
     {"Line6(1)", "Line6(8)", "Line6(9)"},
     "Shape3(2)",
     "Line5(1)",
     "Line4(16)",
     "Line4(19)",
     "Line9(1)",
     {"Line4(5)", "Line4(6)", "Line4(7)", "Line4(8)", "Line4(9)", "Line4(23)", "Line4(24)"},
     "Shape3(3)",
     "Line2(9)",
     {"Line2(12)", "Line2(16)", "Line2(19)"},
     {"Line2(13)", "Line2(15)"},
     {"Line2(11)", "Line2(14)"},
     "Line11(1)",
     "Line12(1)",
     "Line8(1)",
     "Line10(2)",
     true,
     false,
     "Label3(25)",
     3465,
     "Label3(50)"},
    {1,
     entry::intr1,
     e::PINTR1,
     e::PRIRRCopy1,
     BusLine::intr1,
     "KP1.x",
     "Label3(68)",
     "Line24(0)",
     {"Line6(10)", "Line6(13)", "Line6(14)"},
     "Shape3(4)",
     "Line5(2)",
     "Line4(17)",
     "Line4(18)",
     "Line9(2)",
     {"Line4(10)", "Line4(11)", "Line4(12)", "Line4(13)", "Line4(14)", "Line4(25)", "Line4(26)"},
     "Shape3(5)",
     "Line2(20)",
     {"Line2(23)", "Line2(26)", "Line2(32)"},
     {"Line2(29)", "Line2(31)"},
     {"Line2(22)", "Line2(30)"},
     "Line11(2)",
     "Line12(2)",
     "Line8(2)",
     "Line10(5)",
     false,
     true,
     "Label3(59)",
     5355,
     "Label3(52)"},
};
// The shared trunks of clirr and ldprcod, top to bottom, with their dots.
constexpr SV kRrClirrTrunk[] = {"Line8(3)", "Line8(4)", "Shape3(8)", "Shape3(9)"};
// The ldprcod trunk is painted under the same single ldprcod pen as every row's ldprcod stub.
constexpr SV kRrLdprcodTrunk[] = {"Line10(7)", "Line10(8)", "Shape3(6)", "Shape3(7)"};

// The rows are stored from level 3 down to level 1, so level 3 maps to index 0 and level 1 to
// index 2. Any level outside 1 to 3 indexes out of range.
const RequestRow& Row(int level) {
    return kRequestRows[static_cast<std::size_t>(3 - level)];
}
// The request is active low: the row's intr entry must read exactly "0" and its bus line must be
// driven. An undriven line, or any other text in the entry, leaves the row inactive.
bool RowRequestActive(const SnapshotView& s, int level) {
    const RequestRow& r = Row(level);
    return s.Entry(r.intrEntry) == "0" && s.Driven(r.line);
}
// Reads the CPU's SINTR flip-flop for the level directly from the machine; with no machine it is
// false.
bool Sintr(const SnapshotView& s, int level) {
    return s.machine != nullptr && s.machine->cpu.irq.SINTR[static_cast<std::size_t>(level)] == 1;
}
// True when clirr is on and PSW bits 6 and 5 match the row's l1 and l0 flags. A PSW element that
// is '\0' blocks the clear even for a row whose flags are both false.
bool RowClear(const SnapshotView& s, int level) {
    const RequestRow& r = Row(level);
    return s.EntryIsOne(e::clirr) && Psw<6>(s, 0) == r.l1 && Psw<5>(s, 0) == r.l0 &&
           s.bits != nullptr && s.bits->BitViewPsw[6] != '\0' && s.bits->BitViewPsw[5] != '\0';
}

// Paints in four passes: the constants, then each row's bus line, then each row's own logic, then
// the shared select, clirr, PSW-level and ldprcod lines. The lambda sets the pen for one group;
// bare Pen_SetFromTest calls are used where one test colours several groups.
void PaintRequestRegister(const PaintContext& ctx, FormState& form) {
    const SnapshotView& s = ctx.snapshot;
    PainterPen& pen = ctx.pen;
    const auto paint = [&](bool holds, std::initializer_list<SV> controls) {
        Pen_SetFromTest(pen, holds);
        for (SV c : controls) Pen_PaintControl(pen, form, c);
    };
    for (const RequestRow& r : kRequestRows) {
        // constOne and constMr are drawn active on every paint.
        for (SV c : r.constOne) paint(true, {c});
        for (SV c : r.constMr) paint(true, {c});
    }
    for (const RequestRow& r : kRequestRows) {
        // The bus line takes the colour of its entry, or high-Z when undriven; ResetGreen after
        // each line keeps that state from spreading to the next row.
        Pen_SetFromTest(pen, s.EntryIsOne(r.intrEntry));
        Pen_SetHighZIfUndriven(pen, s.Driven(r.line));
        Pen_PaintControl(pen, form, r.busLine);
        Pen_ResetGreen(pen);
    }
    for (const RequestRow& r : kRequestRows) {
        const bool active = RowRequestActive(s, r.level);
        paint(active, {r.active[0], r.active[1], r.active[2], r.activeDot});
        paint(s.EntryIsOne(r.prirrEntry), {r.prirr});
        paint(s.EntryIsOne(r.pintrEntry), {r.pintr});
        paint(Sintr(s, r.level), {r.sintr});
        // A row loads only when ldprcod is on and that row's SINTR is set.
        paint(s.EntryIsOne(e::ldprcod) && Sintr(s, r.level), {r.load});
        // One pen colours every clear segment and the clear dot of this row.
        Pen_SetFromTest(pen, RowClear(s, r.level));
        for (SV c : r.clear) Pen_PaintControl(pen, form, c);
        Pen_PaintControl(pen, form, r.clearDot);
    }
    // Every row's select line follows PSW bit 13.
    for (const RequestRow& r : kRequestRows) paint(Psw<13>(s, 0), {r.select});
    Pen_SetFromTest(pen, s.EntryIsOne(e::clirr));
    for (const RequestRow& r : kRequestRows) Pen_PaintControl(pen, form, r.clirr);
    for (SV c : kRrClirrTrunk) Pen_PaintControl(pen, form, c);
    for (const RequestRow& r : kRequestRows) paint(Psw<6>(s, 0), {r.pswL1});
    for (const RequestRow& r : kRequestRows) paint(Psw<5>(s, 0), {r.pswL0});
    Pen_SetFromTest(pen, s.EntryIsOne(e::ldprcod));
    for (const RequestRow& r : kRequestRows) Pen_PaintControl(pen, form, r.ldprcod);
    for (SV c : kRrLdprcodTrunk) Pen_PaintControl(pen, form, c);
    // Both steps are needed: one restores the default pen and the other clears green, so the next
    // window starts from a plain pen.
    Pen_RestoreDefault(pen);
    Pen_ResetGreen(pen);
}

// ---- v3_11412, the mask register ----
constexpr MaskBitColumn kMaskColumns[] = {
    {3,
     "Line2(3)",
     "Line3(0)",
     {"Line2(0)", "Line2(2)", "Line2(6)", "Line6(3)", "Line6(5)"},
     {"Shape4(0)", "Shape4(4)"},
     {"Line16(1)", "Line16(2)"},
     "Shape4(5)"},
    {2,
     "Line2(4)",
     "Line3(1)",
     {"Line2(1)", "Line2(5)", "Line2(7)", "Line6(0)", "Line6(4)"},
     {"Shape4(1)", "Shape4(3)"},
     {"Line16(3)", "Line16(4)"},
     "Shape4(6)"},
    {1,
     "Line2(8)",
     "Line3(2)",
     {"Line2(9)", "Line2(13)", "Line6(1)", "Line6(6)", "Line6(7)"},
     {"Shape4(8)", "Shape4(10)"},
     {"Line16(5)", "Line16(6)"},
     "Shape4(7)"},
    {0,
     "Line2(10)",
     "Line3(3)",
     {"Line2(11)", "Line2(12)", "Line2(14)", "Line6(8)", "Line6(9)"},
     {"Shape4(9)", "Shape4(11)"},
     {"Line16(7)", "Line16(8)"},
     "Shape4(12)"},
};
// IMRIMout from its gate, and on to the buffer of the twelve upper bits.
constexpr SV kMrEnableRest[] = {"Line16(0)", "Line16(9)", "Line16(10)"};
constexpr SV kMrIrh[] = {"Line17", "Line18", "Line19", "Line20"};  // IRH3..IRH0
constexpr SV kMrSelect[] = {"Line7(0)", "Line7(1)", "Line7(2)", "Line8", "Shape4(2)"};
constexpr SV kMrBus[] = {"Line2(17)", "Line6(10)", "Line6(11)", "Line6(12)", "Line6(13)"};

// The mask register is selected when the IRH low digit is '0'; loading adds INTREGin and driving
// adds INTREGout. The IVTP tests below use digit '1'.
bool MaskSelected(const SnapshotView& s, int u) {
    return IrhLowDigit<'0'>(s, u);
}
bool MaskLoad(const SnapshotView& s, int u) {
    return MaskSelected(s, u) && One<e::INTREGin>(s, u);
}
bool MaskDrive(const SnapshotView& s, int u) {
    return MaskSelected(s, u) && One<e::INTREGout>(s, u);
}
// `k` must lie between 0 and 16; only the character '1' counts as set.
bool ViewBit(const std::array<char, 17>& v, int k) {
    return v[static_cast<std::size_t>(k)] == '1';
}

// Line1(0) is a constant painted active on every call.
void PaintMaskRegister(const PaintContext& ctx, FormState& form) {
    const SnapshotView& s = ctx.snapshot;
    PainterPen& pen = ctx.pen;
    const auto paint = [&](bool holds, std::initializer_list<SV> controls) {
        Pen_SetFromTest(pen, holds);
        for (SV c : controls) Pen_PaintControl(pen, form, c);
    };
    paint(true, {"Line1(0)"});
    paint(One<e::INTREGin>(s, 0), {"Line12"});
    paint(One<e::INTREGout>(s, 0), {"Line13"});
    for (const MaskBitColumn& c : kMaskColumns) {
        // Column `bit` reads view element bit + 1, so mask bit 0 reads BitViewImr[1]. The columns
        // are stored for bits 3, 2, 1, 0.
        paint(s.bits != nullptr && s.bits->BitViewImr[static_cast<std::size_t>(c.bit + 1)] == '1',
              {c.mask, c.toBuffer});
    }
    // kMrIrh is ordered IRH3 to IRH0, so k = 0 reads element 4 and k = 3 reads element 1.
    for (int k = 0; k < 4; ++k) {
        paint(s.bits != nullptr && ViewBit(s.bits->BitViewIrh, 4 - k),
              {kMrIrh[static_cast<std::size_t>(k)]});
    }
    Pen_SetFromTest(pen, MaskSelected(s, 0));
    for (SV c : kMrSelect) Pen_PaintControl(pen, form, c);
    paint(MaskLoad(s, 0), {"Line9(0)"});
    // The single drive test colours kMrEnableRest and every column's enable lines and dot.
    Pen_SetFromTest(pen, MaskDrive(s, 0));
    for (SV c : kMrEnableRest) Pen_PaintControl(pen, form, c);
    for (const MaskBitColumn& c : kMaskColumns) {
        for (SV l : c.enable) Pen_PaintControl(pen, form, l);
        Pen_PaintControl(pen, form, c.enableDot);
    }
    // Each column's M bus segments take element bit + 1 of the M view, or high-Z when IBUS is
    // undriven; ResetGreen runs per column.
    for (const MaskBitColumn& c : kMaskColumns) {
        Pen_SetFromTest(pen, s.bits != nullptr && ViewBit(s.bits->BitViewM, c.bit + 1));
        Pen_SetHighZIfUndriven(pen, s.Driven(BusLine::IBUS));
        for (SV l : c.bus) Pen_PaintControl(pen, form, l);
        for (SV d : c.dots) Pen_PaintControl(pen, form, d);
        Pen_ResetGreen(pen);
    }
    Pen_RestoreDefault(pen);
    // kMrBus is painted with whatever pen Pen_ShowBusValue leaves, so it has to stay after that
    // call.
    Pen_ShowBusValue(pen, form, s.Driven(BusLine::IBUS), s.Entry(entry::IBUS), "Label8");
    for (SV c : kMrBus) Pen_PaintControl(pen, form, c);
    Pen_ResetGreen(pen);
}

// ---- v3_1142, internal and non-maskable interrupts ----
constexpr SV kIiConst[] = {"Line2(0)", "Line2(4)",  "Line2(7)",  "Line2(10)", "Line2(13)",
                           "Line2(8)", "Line2(14)", "Line2(11)", "Line2(3)",  "Line2(1)"};
constexpr SV kIiLdprcod[] = {"Line10(0)", "Line10(1)", "Line10(2)", "Line13(0)",
                             "Line13(1)", "Line13(2)", "Line13(3)", "Shape4(0)"};
constexpr SV kIiInm[] = {"Line6(0)"};
constexpr SV kIiClinm[] = {"Line4(0)", "Line4(1)", "Line4(2)", "Line4(3)", "Line4(4)", "Shape4(2)"};
constexpr SV kIiSetPrcod[] = {"Line7(1)"};
constexpr SV kIiNoGrop[] = {"Line8"};
constexpr SV kIiTrinm[] = {"Line5(0)"};
constexpr SV kIiPrinmIn[] = {"Line7(0)"};
constexpr SV kIiPrcod[] = {"Line9(1)"};
constexpr SV kIiPrinm[] = {"Line9(0)"};
constexpr SV kIiPradr[] = {"Line9(2)"};
constexpr SV kIiPrins[] = {"Line9(3)"};
constexpr SV kIiGrop[] = {"Line12(0)", "Line12(1)", "Line12(2)", "Shape3"};
constexpr SV kIiClprcod[] = {"Line11(0)", "Line11(1)", "Line11(2)"};
constexpr SV kIiClearPrcod[] = {"Line4(5)"};
constexpr SV kIiStpradr[] = {"Line7(2)"};
constexpr SV kIiClpradr[] = {"Line4(6)"};
constexpr SV kIiStprins[] = {"Line7(3)"};
constexpr SV kIiClprins[] = {"Line4(7)"};

// Setting PRCOD needs both grop and ldprcod.
bool SetPrcod(const SnapshotView& s, int u) {
    return One<e::grop>(s, u) && One<e::ldprcod>(s, u);
}
// This is a load while grop is 0; ClearPrcod uses it, so such a load clears PRCOD as well.
bool NoGropLoad(const SnapshotView& s, int u) {
    return Zero<e::grop>(s, u) && One<e::ldprcod>(s, u);
}
// PRINM's input gate needs both TRINM and ldprcod.
bool PrinmIn(const SnapshotView& s, int u) {
    return One<e::TRINM>(s, u) && One<e::ldprcod>(s, u);
}
// PRCOD clears either on clprcod or on a load without grop.
bool ClearPrcod(const SnapshotView& s, int u) {
    return One<e::clprcod>(s, u) || NoGropLoad(s, u);
}

// The last section restores the default pen, and Paint_InternalInterrupt resets green after the
// caption.
constexpr PaintSection kInternalSections[] = {
    Wire(kIiConst, Always),
    Wire(kIiLdprcod, One<e::ldprcod>),
    Wire(kIiInm, One<entry::inm>),
    Wire(kIiClinm, One<e::clinm>),
    Wire(kIiSetPrcod, SetPrcod),
    Wire(kIiNoGrop, NoGropLoad),
    Wire(kIiTrinm, One<e::TRINM>),
    Wire(kIiPrinmIn, PrinmIn),
    Wire(kIiPrcod, One<e::PRCOD>),
    Wire(kIiPrinm, One<e::PRINM>),
    Wire(kIiPradr, One<e::PRADR>),
    Wire(kIiPrins, One<e::PRINS>),
    Wire(kIiGrop, One<e::grop>),
    Wire(kIiClprcod, One<e::clprcod>),
    Wire(kIiClearPrcod, ClearPrcod),
    Wire(kIiStpradr, One<e::stpradr>),
    Wire(kIiClpradr, One<e::clpradr>),
    Wire(kIiStprins, One<e::stprins>),
    Wire(kIiClprins, One<e::clprins>, T::RestoreDefault),
};

// ---- v3_1143, the interrupt address ----
constexpr SV kIaConstRed[] = {"Line1(0)", "Line28(0)", "Line28(1)", "Line24(1)"};
constexpr SV kIaConstBlue[] = {"Line23(0)", "Line23(1)", "Line23(2)", "Line24(0)", "Line32(1)"};
constexpr SV kIaIntregIn[] = {"Line12"};
constexpr SV kIaIntregOut[] = {"Line13"};
constexpr SV kIaIvtpOut[] = {"Line14(0)", "Line14(1)", "Line14(2)"};
constexpr SV kIaIrh3[] = {"Line17"};
constexpr SV kIaIrh2[] = {"Line18"};
constexpr SV kIaIrh1[] = {"Line19"};
constexpr SV kIaIrh0[] = {"Line20"};
constexpr SV kIaIvtpRegOut[] = {"Line15(0)"};
constexpr SV kIaIvtpImIn[] = {"Line9(1)"};
constexpr SV kIaIvtpImOut[] = {"Line16(0)", "Line16(2)", "Line16(5)"};
constexpr SV kIaDecoded[] = {"Line7(0)", "Line7(1)", "Line7(2)", "Line8", "Shape4(2)"};
constexpr SV kIaIrm3[] = {"Line29(1)"};
constexpr SV kIaIrm2[] = {"Line30(1)"};
constexpr SV kIaIrm1[] = {"Line31(1)"};
constexpr SV kIaPrcod[] = {"Line29(0)"};
constexpr SV kIaPradr[] = {"Line30(0)"};
constexpr SV kIaPrinm[] = {"Line31(0)"};
constexpr SV kIaPswT[] = {"Line32(0)"};
constexpr SV kIaMaskCode1[] = {"Line25(1)"};
constexpr SV kIaMaskCode0[] = {"Line26(1)"};
constexpr SV kIaInnerCode1[] = {"Line25(0)"};
constexpr SV kIaInnerCode0[] = {"Line26(0)"};
constexpr SV kIaBruMask[] = {"Line22(9)",  "Line22(10)", "Line22(11)", "Line22(12)", "Line22(13)",
                             "Line22(14)", "Line22(15)", "Line22(16)", "Line22(17)", "Line22(18)",
                             "Line22(19)", "Shape4(11)", "Shape4(12)", "Shape4(13)", "Shape4(14)"};
constexpr SV kIaBruNmsk[] = {"Line22(0)", "Line22(1)",  "Line22(2)",  "Line22(3)",
                             "Line22(4)", "Line22(5)",  "Line22(6)",  "Line22(7)",
                             "Line22(8)", "Shape4(19)", "Shape4(20)", "Shape4(21)"};
constexpr SV kIaM15Mask[] = {"Line27(9)", "Line27(13)", "Shape4(10)"};
constexpr SV kIaM3Mask[] = {"Line27(16)", "Line27(17)", "Shape4(9)"};
constexpr SV kIaM2Mask[] = {"Line27(14)", "Line27(10)", "Shape4(8)"};
constexpr SV kIaM1Mask[] = {"Line27(11)", "Line27(15)", "Shape4(7)"};
constexpr SV kIaM0Mask[] = {"Line27(8)", "Line27(12)", "Shape4(6)"};
constexpr SV kIaM15Inner[] = {"Line27(5)", "Line27(1)", "Shape4(18)"};
constexpr SV kIaM2Inner[] = {"Line27(6)", "Line27(2)", "Shape4(17)"};
constexpr SV kIaM1Inner[] = {"Line27(7)", "Line27(3)", "Shape4(16)"};
constexpr SV kIaM0Inner[] = {"Line27(4)", "Line27(0)", "Shape4(15)"};
constexpr SV kIaBus[] = {"Line2(0)", "Line2(2)", "Line2(6)", "Line6(3)", "Line6(5)"};

// Bit B of the internal encoder's code: the unit's priority coder over PRCOD, PRADR and PRINM;
// PSWT, its input 0, gives the code of no request, 00.
template <int B>
bool InternalCode(const SnapshotView& s, int u) {
    // Takes PRCOD, PRADR and PRINM in that order. B selects one bit of the code: a code of 2 makes
    // InternalCode<1> true and InternalCode<0> false.
    const int code = PriorityCode(One<e::PRCOD>(s, u), One<e::PRADR>(s, u), One<e::PRINM>(s, u));
    return ((code >> B) & 1) != 0;
}
// IVTP drives out when the IRH low digit is '1' and INTREGout is on.
bool IvtpRegOut(const SnapshotView& s, int u) {
    return IrhLowDigit<'1'>(s, u) && One<e::INTREGout>(s, u);
}
// Loading IVTP needs INTREGin together with IRH low digit '1'.
bool IvtpImIn(const SnapshotView& s, int u) {
    return One<e::INTREGin>(s, u) && IrhLowDigit<'1'>(s, u);
}
// The IVTP output line lights for the register path or for IVTPout alone.
bool IvtpImOut(const SnapshotView& s, int u) {
    return IvtpRegOut(s, u) || One<e::IVTPout>(s, u);
}

// The mask and inner M taps are Floating on IBUS, so they go high-Z when the bus is undriven. The
// last of them resets green and restores the default pen before the bus section with its Label7(2)
// value.
constexpr PaintSection kAddressSections[] = {
    Wire(kIaConstRed, Always),
    Wire(kIaConstBlue, Never),
    Wire(kIaIntregIn, One<e::INTREGin>),
    Wire(kIaIntregOut, One<e::INTREGout>),
    Wire(kIaIvtpOut, One<e::IVTPout>),
    Wire(kIaIrh3, IrhBit<4>),
    Wire(kIaIrh2, IrhBit<3>),
    Wire(kIaIrh1, IrhBit<2>),
    Wire(kIaIrh0, IrhBit<1>),
    Wire(kIaIvtpRegOut, IvtpRegOut),
    Wire(kIaIvtpImIn, IvtpImIn),
    Wire(kIaIvtpImOut, IvtpImOut),
    Wire(kIaDecoded, IrhLowDigit<'1'>),
    Wire(kIaIrm3, Masked<3>),
    Wire(kIaIrm2, Masked<2>),
    Wire(kIaIrm1, Masked<1>),
    Wire(kIaPrcod, One<e::PRCOD>),
    Wire(kIaPradr, One<e::PRADR>),
    Wire(kIaPrinm, One<e::PRINM>),
    Wire(kIaPswT, Psw<15>),
    // Each encoder gives the priority code of the inputs it is drawn with: the maskable one that
    // of the masked requests irm3 to irm1, the level 1141 shows as prl1 prl0.
    Wire(kIaMaskCode1, Priority<0>),
    Wire(kIaMaskCode0, Priority<1>),
    Wire(kIaInnerCode1, InternalCode<1>),
    Wire(kIaInnerCode0, InternalCode<0>),
    Wire(kIaBruMask, One<e::BRUMASKout>),
    Wire(kIaBruNmsk, One<e::BRUNMSKout>),
    Floating(kIaM15Mask, MBit<16>, BusLine::IBUS),
    Floating(kIaM3Mask, MBit<4>, BusLine::IBUS),
    Floating(kIaM2Mask, MBit<3>, BusLine::IBUS),
    Floating(kIaM1Mask, MBit<2>, BusLine::IBUS),
    Floating(kIaM0Mask, MBit<1>, BusLine::IBUS),
    Floating(kIaM15Inner, MBit<16>, BusLine::IBUS),
    Floating(kIaM2Inner, MBit<3>, BusLine::IBUS),
    Floating(kIaM1Inner, MBit<2>, BusLine::IBUS),
    Floating(kIaM0Inner, MBit<1>, BusLine::IBUS, T::ResetGreenRestoreDefault),
    {S::Bus, entry::IBUS, kM, "", kIaBus, "Label7(2)", T::ResetGreen},
};

}  // namespace

// These accessors return spans and views over the file's constant tables, so the layouts name the
// same controls as the painters.
std::span<const RequestRow> RequestRows() {
    return kRequestRows;
}

RequestTrunks RequestRegisterTrunks() {
    return {kRrClirrTrunk, kRrLdprcodTrunk};
}

MaskRegisterLines MaskRegisterControlLines() {
    return {kMrEnableRest, kMrIrh, kMrSelect, kMrBus};
}

std::span<const MaskBitColumn> MaskBitColumns() {
    return kMaskColumns;
}

// Runs the overview sections, sets the IRH caption, and then runs the bus section;
// InterruptControls lists them in the same order.
void Paint_InterruptServiceUnit(const PaintContext& ctx, FormState& form) {
    RunPaintSections(ctx, form, kIsuSections);
    form.SetCaption("Label3(1)", ctx.snapshot.Entry(entry::IRH));
    RunPaintSections(ctx, form, kIsuBus);
}

void Paint_MaskableInterrupt(const PaintContext& ctx, FormState& form) {
    RunPaintSections(ctx, form, kMaskableSections);
}

void Paint_MaskableRequestRegister(const PaintContext& ctx, FormState& form) {
    PaintRequestRegister(ctx, form);
}

void Paint_MaskRegister(const PaintContext& ctx, FormState& form) {
    PaintMaskRegister(ctx, form);
}

void Paint_InternalInterrupt(const PaintContext& ctx, FormState& form) {
    RunPaintSections(ctx, form, kInternalSections);
    form.SetCaption("Label3(46)", ctx.snapshot.Entry(entry::IRH));
    // kInternalSections ends by restoring the default pen but not by resetting green, so the reset
    // is done here.
    Pen_ResetGreen(ctx.pen);
}

void Paint_InterruptAddress(const PaintContext& ctx, FormState& form) {
    RunPaintSections(ctx, form, kAddressSections);
    form.SetCaption("Label7(1)", ctx.snapshot.Entry(entry::IVTP));
    Pen_ResetGreen(ctx.pen);
}

// Picks the list by form name; any other name gives an empty vector. For v3_11411 and v3_11412 the
// fields and literal names are listed by hand and must mirror what PaintRequestRegister and
// PaintMaskRegister paint.
std::vector<SV> InterruptControls(std::string_view form) {
    std::vector<SV> out;
    if (form == "v3_114") {
        Append(out, kIsuSections);
        out.push_back("Label3(1)");
        Append(out, kIsuBus);
    } else if (form == "v3_1141") {
        Append(out, kMaskableSections);
    } else if (form == "v3_11411") {
        for (const RequestRow& r : kRequestRows) {
            out.insert(out.end(), {r.busLine, r.activeDot, r.pintr, r.sintr, r.load, r.prirr,
                                   r.clearDot, r.select, r.pswL1, r.pswL0, r.clirr, r.ldprcod});
            out.insert(out.end(), std::begin(r.active), std::end(r.active));
            out.insert(out.end(), std::begin(r.clear), std::end(r.clear));
            out.insert(out.end(), std::begin(r.constOne), std::end(r.constOne));
            out.insert(out.end(), std::begin(r.constMr), std::end(r.constMr));
        }
        out.insert(out.end(), std::begin(kRrClirrTrunk), std::end(kRrClirrTrunk));
        out.insert(out.end(), std::begin(kRrLdprcodTrunk), std::end(kRrLdprcodTrunk));
    } else if (form == "v3_11412") {
        out.insert(out.end(), {"Line1(0)", "Line12", "Line13", "Line9(0)", "Label8"});
        for (const MaskBitColumn& c : kMaskColumns) {
            out.insert(out.end(), {c.mask, c.toBuffer});
            out.insert(out.end(), std::begin(c.bus), std::end(c.bus));
            out.insert(out.end(), std::begin(c.dots), std::end(c.dots));
            out.insert(out.end(), std::begin(c.enable), std::end(c.enable));
            out.push_back(c.enableDot);
        }
        out.insert(out.end(), std::begin(kMrEnableRest), std::end(kMrEnableRest));
        out.insert(out.end(), std::begin(kMrIrh), std::end(kMrIrh));
        out.insert(out.end(), std::begin(kMrSelect), std::end(kMrSelect));
        out.insert(out.end(), std::begin(kMrBus), std::end(kMrBus));
    } else if (form == "v3_1142") {
        Append(out, kInternalSections);
        out.push_back("Label3(46)");
    } else if (form == "v3_1143") {
        Append(out, kAddressSections);
        out.push_back("Label7(1)");
    }
    return out;
}

}  // namespace drimo
