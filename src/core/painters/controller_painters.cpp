#include "core/painters/controller_painters.h"

#include <initializer_list>

#include "core/model/machine.h"
#include "core/model/notation.h"
#include "core/painters/controller_gate_pages.h"
#include "core/painters/snapshot_entries.h"

namespace drimo {

namespace {

using SV = std::string_view;
using Controls = std::initializer_list<SV>;

// One section of the family: the pen from the test, then every control of the wire.
void Paint(PainterPen& pen, FormState& form, bool red, Controls controls) {
    Pen_SetFromTest(pen, red);
    for (SV c : controls) Pen_PaintControl(pen, form, c);
}

// A line that may be left undriven: red or blue by its level, olive while nobody drives it.
void PaintShared(PainterPen& pen, FormState& form, bool red, bool driven, Controls controls) {
    Pen_SetFromTest(pen, red);
    Pen_SetHighZIfUndriven(pen, driven);
    for (SV c : controls) Pen_PaintControl(pen, form, c);
    Pen_ResetGreen(pen);
}

void PaintBus(PainterPen& pen, FormState& form, const SnapshotView& s, BusLine line, int entry,
              SV valueLabel, Controls controls) {
    Pen_ShowBusValue(pen, form, s.Driven(line), s.Entry(entry), valueLabel);
    for (SV c : controls) Pen_PaintControl(pen, form, c);
    Pen_ResetGreen(pen);
}

bool English(const SnapshotView& s) {
    return s.Language() == "E";
}

bool FirstOfGroup(int d) {
    return d == 1 || d == 5;
}

// The acknowledge that enters unit d: the chain's input for the first unit of a group, the
// previous unit's intaout otherwise.
bool ChainInput(const SnapshotView& s, int d) {
    const Machine* m = s.machine;
    if (m == nullptr || !IsKpUnit(d)) return false;
    if (d == 1) return m->io.chain.kp1 == 1;
    if (d == 5) return m->io.chain.kp2 == 1;
    return s.kpIntaOut[static_cast<std::size_t>(d - 1)] == 1;
}

bool IntaOut(const SnapshotView& s, int d) {
    return IsKpUnit(d) && s.kpIntaOut[static_cast<std::size_t>(d)] == 1;
}

// The group's interrupt line: its level and whether some unit of the group drives it.
struct IntrLine {
    bool high = false;
    bool driven = false;
};
IntrLine GroupIntr(const SnapshotView& s, int d) {
    const Machine* m = s.machine;
    const bool second = d > 4;
    IntrLine l;
    l.driven = s.Driven(second ? BusLine::intr2 : BusLine::intr1);
    if (m != nullptr) l.high = (second ? m->bus.lines.intr2 : m->bus.lines.intr1) == 1;
    return l;
}

SV IntrCaption(int d) {
    return d > 4 ? "intr2 - CPU" : "intr1 - CPU";
}

std::string IntainCaption(int d, bool english) {
    if (d == 1) return "inta1 - CPU";
    if (d == 5) return "inta2 - CPU";
    return english ? "intain - PC" : "intain - KP";
}

SV IntaoutCaption(bool english) {
    return english ? "intaout - PC" : "intaout - KP";
}

std::string Hex4(std::uint16_t v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s(4, '0');
    for (int i = 3; i >= 0; --i) {
        s[static_cast<std::size_t>(i)] = kDigits[v & 0xF];
        v = static_cast<std::uint16_t>(v >> 4);
    }
    return s;
}

// The last two digits of a 32-bit value's four, as the switches and the counter show them.
std::string Hex2Low(std::int32_t v) {
    return Hex4(static_cast<std::uint16_t>(static_cast<std::uint32_t>(v) & 0xFFFF)).substr(2);
}

}  // namespace

std::string ControllerName(int d, std::string_view language) {
    if (!IsKpUnit(d)) return {};
    std::string name = language == "E" ? "PC" : "KP";
    name += d > 4 ? "2." : "1.";
    name += static_cast<char>('0' + (d - 1) % 4 + 1);
    return name;
}

void Paint_PerConOverview(const PaintContext& ctx, FormState& form) {
    const SnapshotView& s = ctx.snapshot;
    PainterPen& pen = ctx.pen;
    const int d = ctx.unit;
    const bool english = English(s);
    const Machine* m = s.machine;
    const KpUnitView u = SelectedKpUnit(ctx);
    const bool known = m != nullptr && IsKpUnit(d);
    const auto dn = static_cast<std::size_t>(known ? d : 0);

    form.SetCaption("Label1(29)", IntrCaption(d));
    const int group = d > 4 ? kGroupKp2 : kGroupKp1;
    const bool single = m != nullptr && m->io.UnitCount[static_cast<std::size_t>(group)] == 1;
    form.SetCaption("Label1(1)", single ? std::string() : ControllerName(d, s.Language()));
    Paint(pen, form, u.sig.reqrd == 1, {"Line1(36)", "Line1(37)", "Label11(3)"});
    Paint(pen, form, u.dev.reqrd_done == 1, {"Line1(32)", "Line1(33)", "Label4(2)"});
    Paint(pen, form, u.sig.reqwr == 1, {"Line1(38)", "Line1(39)", "Label11(4)"});
    Paint(pen, form, u.dev.reqwr_done == 1, {"Line1(30)", "Line1(31)", "Label4(1)"});
    Paint(pen, form, u.sig.pstart == 1, {"Line1(15)", "Label10"});
    const IntrLine intr = GroupIntr(s, d);
    PaintShared(pen, form, intr.high, intr.driven, {"Line1(11)", "Label24(5)"});
    Paint(pen, form, ChainInput(s, d), {"Line1(13)", "Label11(1)"});
    form.SetCaption("Label1(3)", IntainCaption(d, english));
    Paint(pen, form, IntaOut(s, d), {"Line1(8)", "Label24(3)"});
    form.SetCaption("Label1(5)", IntaoutCaption(english));
    // Line1(23) is FCBUS's branch out of the interface.
    PaintShared(pen, form, s.EntryIsOne(entry::FCBUS), s.Driven(BusLine::FCBUS),
                {"Line1(28)", "Line1(29)", "Line1(23)", "Label44"});
    PaintShared(pen, form, s.EntryIsOne(entry::RDBUS), s.Driven(BusLine::RDBUS),
                {"Line1(9)", "Line1(24)", "Line1(25)", "Label24(2)"});
    PaintShared(pen, form, s.EntryIsOne(entry::WRBUS), s.Driven(BusLine::WRBUS),
                {"Line1(10)", "Line1(26)", "Line1(27)", "Label24(1)"});
    // The controller drives DBUS when the processor reads its registers: its branch carries a
    // head each way, Label29(5) toward the bus.
    PaintBus(pen, form, s, BusLine::DBUS, entry::DBUS, "Label7(24)",
             {"Line1(3)", "Line1(35)", "Line1(12)", "Line13(0)", "Line13(1)", "Label29(1)",
              "Label29(5)"});
    PaintBus(pen, form, s, BusLine::ABUS, entry::ABUS, "Label7(1)",
             {"Line1(2)", "Line1(34)", "Line1(1)", "Label29(0)"});
    form.SetCaption("Label7(3)", Hex4(known ? m->io.dev[dn].st.DevicePRP : 0));
    form.SetCaption("Label7(2)", Hex4(known ? m->io.dev[dn].st.UnitDRAUX : 0));
}

void Paint_PerConBusUnit(const PaintContext& ctx, FormState& form) {
    const SnapshotView& s = ctx.snapshot;
    PainterPen& pen = ctx.pen;
    const int d = ctx.unit;
    const bool english = English(s);
    const Machine* m = s.machine;
    const KpUnitView u = SelectedKpUnit(ctx);
    const KpSignals& g = u.sig;

    form.SetCaption("Label1(29)", IntrCaption(d));
    for (SV c : {"Line3", "Line6", "Line16", "Line17"}) form.SetBorderColor(c, ActiveColour);

    // An undriven ABUS reads as all ones, as the unit's decoding takes it.
    const bool abusDriven = s.Driven(BusLine::ABUS);
    const std::uint16_t abus = m != nullptr && abusDriven ? m->bus.ABUS : 0xFFFF;
    const auto bit = [&](int k) { return ((abus >> k) & 1) != 0; };
    const auto abusLine = [&](int k, Controls c) { PaintShared(pen, form, bit(k), abusDriven, c); };
    abusLine(15, {"Line22(15)"});
    abusLine(14, {"Line22(14)"});
    abusLine(13, {"Line22(10)"});
    abusLine(12, {"Line22(11)"});
    abusLine(11, {"Line22(5)", "Line22(6)", "Line22(7)"});
    abusLine(6, {"Line22(8)"});
    abusLine(5, {"Line22(33)"});
    abusLine(4, {"Line22(34)"});
    abusLine(3, {"Line22(36)"});
    abusLine(2, {"Line22(35)"});
    const bool low = abusDriven && ((abus >> 2) & 0xF) == 0;
    Paint(pen, form, low, {"Line10(3)", "Line10(4)", "Line10(5)"});
    abusLine(1, {"Line20(0)"});
    abusLine(0, {"Line19(1)"});
    if (abusDriven) {
        std::string six;
        for (int k = 11; k >= 6; --k) six += bit(k) ? '1' : '0';
        form.SetCaption("Label2(38)", six);
    } else {
        form.SetCaption("Label2(38)", "highZ");
    }
    // The drawing takes each select into both ORs: Line23(20) to (26) and the dots Shape7(1) to
    // (7) are those branches.
    Paint(pen, form, g.selCR == 1,
          {"Line23(5)", "Line23(11)", "Line28", "Line23(20)", "Line23(21)", "Shape7(1)",
           "Shape7(2)"});
    Paint(pen, form, g.selSR == 1, {"Line23(6)", "Line27(0)", "Line23(22)", "Shape7(3)"});
    Paint(pen, form, g.selIER == 1,
          {"Line23(4)", "Line23(7)", "Line26(0)", "Line23(23)", "Line23(24)", "Shape7(4)",
           "Shape7(5)"});
    Paint(pen, form, g.selDR == 1,
          {"Line23(3)", "Line23(8)", "Line25(0)", "Line23(25)", "Line23(26)", "Shape7(6)",
           "Shape7(7)"});
    Paint(pen, form, g.selCR == 1 || g.selIER == 1 || g.selDR == 1,
          {"Line23(12)", "Line23(13)", "Line23(14)"});
    Paint(pen, form, g.selCR == 1 || g.selSR == 1 || g.selIER == 1 || g.selDR == 1,
          {"Line23(16)", "Line23(17)", "Line23(18)"});
    const bool high = !abusDriven || ((abus >> 12) & 0xF) == 0xF;
    Paint(pen, form, high, {"Line22(20)"});
    const int address =
        m != nullptr && IsKpUnit(d) ? m->io.UnitAddress[static_cast<std::size_t>(d)] & 0x3F : 0;
    std::string a;
    for (int k = 5; k >= 0; --k) a += ((address >> k) & 1) != 0 ? '1' : '0';
    form.SetCaption("Label2(4)", a);
    Paint(pen, form, a[0] == '1', {"Line22(12)", "Line22(13)", "Line22(16)"});
    Paint(pen, form, a[5] == '1', {"Line22(17)", "Line22(18)", "Line22(19)"});
    const auto equal = [&](int k) { return bit(k) == (((address >> (k - 6)) & 1) != 0); };
    Paint(pen, form, equal(11), {"Line22(21)", "Line22(22)", "Line22(23)"});
    Paint(pen, form, equal(10), {"Line22(32)"});
    Paint(pen, form, equal(9), {"Line22(31)"});
    Paint(pen, form, equal(8), {"Line22(30)"});
    Paint(pen, form, equal(7), {"Line22(29)"});
    Paint(pen, form, equal(6), {"Line22(24)", "Line22(25)", "Line22(26)"});
    Paint(pen, form, g.select == 1,
          {"Line22(0)", "Line22(1)", "Line22(2)", "Line22(3)", "Line22(27)", "Line22(28)",
           "Shape4(6)", "Shape7(0)"});
    Paint(pen, form, g.rdbus == 1, {"Line11"});
    Paint(pen, form, g.wrbus == 1, {"Line7"});
    Paint(pen, form, g.select == 1 && g.rdbus == 1, {"Line1"});
    Paint(pen, form, g.select == 1 && g.wrbus == 1, {"Line2"});
    Paint(pen, form, g.OEfcbus == 1, {"Line21(0)"});
    Paint(pen, form, g.fcbus == 1, {"Line27(2)"});
    // FCBUS is driven open-collector: the unit pulls it only while it answers.
    Paint(pen, form, g.fcbus == 1 && g.OEfcbus == 1,
          {"Line29(0)", "Line29(1)", "Line29(2)", "Shape9(0)"});
    Paint(pen, form, g.q.rds == 1, {"Line8(0)"});
    Paint(pen, form, g.q.wrs == 1, {"Line5(0)", "Line5(3)", "Line5(4)"});
    Paint(pen, form, g.intas == 1, {"Line19(0)", "Label11(0)"});
    // CR1 does not reach the interrupt service: the control unit folds it into stintr.
    Paint(pen, form, g.stFFintr == 1, {"Line10(31)", "Label4(1)"});
    Paint(pen, form, g.CR3 == 1, {"Line10(1)", "Label4(2)"});
    Paint(pen, form, g.clFFintr == 1, {"Line10(2)", "Label4(3)"});
    const IntrLine intr = GroupIntr(s, d);
    PaintShared(pen, form, intr.high, intr.driven, {"Line12(11)", "Label24(5)"});
    Paint(pen, form, ChainInput(s, d), {"Line19(13)", "Label11(1)"});
    form.SetCaption("Label1(16)", IntainCaption(d, english));
    Paint(pen, form, IntaOut(s, d), {"Line18(8)", "Label24(3)"});
    // Written in every language: a window that once showed English must not keep it.
    form.SetCaption("Label1(5)", IntaoutCaption(english));
    PaintShared(pen, form, s.EntryIsOne(entry::FCBUS), s.Driven(BusLine::FCBUS), {"Line21(1)"});
    PaintShared(pen, form, s.EntryIsOne(entry::RDBUS), s.Driven(BusLine::RDBUS), {"Line24"});
    PaintShared(pen, form, s.EntryIsOne(entry::WRBUS), s.Driven(BusLine::WRBUS), {"Line14"});
}

void Paint_PerConInterruptService(const PaintContext& ctx, FormState& form) {
    const SnapshotView& s = ctx.snapshot;
    PainterPen& pen = ctx.pen;
    const int d = ctx.unit;
    const Machine* m = s.machine;
    const KpUnitView u = SelectedKpUnit(ctx);
    const KpSignals& g = u.sig;
    const KpState& q = g.q;

    form.SetCaption("Label6(0)", IntrCaption(d));
    for (SV c : {"Line3", "Line10", "Line12", "Line19", "Line23", "Line44", "Line16(0)",
                 "Line16(2)", "Line17(1)", "Line17(2)", "Line17(3)"}) {
        form.SetBorderColor(c, ActiveColour);
    }
    const bool cr3 = g.CR3 == 1;
    const bool zero = PulseRunOut(q);
    const bool levelClear = cr3 && g.clFFintr == 1;
    const bool pulseClear = !cr3 && zero;
    Paint(pen, form, q.DstFFintr == 0, {"Line24(1)", "Line24(2)", "Line24(3)"});
    Paint(pen, form, g.stFFintr == 1 && q.DstFFintr == 0, {"Line24(0)"});
    Paint(pen, form, g.stFFintr == 1,
          {"Line8(0)", "Line24(4)", "Line24(5)", "Line24(6)", "Line24(7)", "Shape4(9)"});
    Paint(pen, form, g.clFFintr == 1, {"Line9(3)"});
    Paint(pen, form, cr3, {"Line9(1)", "Line9(10)", "Line9(11)", "Line9(12)", "Shape4(1)"});
    Paint(pen, form, zero, {"Line41(1)", "Line41(2)", "Line41(3)", "Shape4(10)"});
    // The acknowledge reaching the unit that holds the chain ends its request too.
    const bool chainIn = ChainInput(s, d);
    const bool answered = RequestAnswered(chainIn ? 1 : 0, q.INTR);
    Paint(pen, form, levelClear, {"Line9(2)"});
    Paint(pen, form, pulseClear, {"Line9(4)", "Line9(5)", "Line9(7)"});
    Paint(pen, form, chainIn, {"Line47(0)"});
    Paint(pen, form, q.INTR == 1, {"Line47(1)"});
    Paint(pen, form, answered, {"Line48(0)", "Line48(1)", "Line48(2)"});
    Paint(pen, form, levelClear || pulseClear || answered, {"Line8(1)", "Line8(2)", "Line8(9)"});
    Paint(pen, form, q.FFintr == 1 && q.FFinta == 0,
          {"Line1(0)", "Line1(1)", "Line1(2)", "Line1(3)", "Line1(5)", "Line5(11)", "Shape4(2)",
           "Shape4(8)"});
    Paint(pen, form, q.DFFinta == 1 && q.FFinta == 0,
          {"Line13(0)", "Line13(1)", "Line13(2)", "Line13(3)", "Line13(4)"});
    Paint(pen, form, q.FFintr == 1, {"Line20"});
    // The drawing's branch into the counter's ld and dec has a dot of its own, Shape4(4); the
    // line driver's enable, Line7(8), branches at Shape9(0).
    Paint(pen, form, q.intr == 1,
          {"Line7(0)", "Line7(1)", "Line7(2)", "Line7(3)", "Line7(4)", "Line7(5)", "Line7(6)",
           "Line7(8)", "Shape4(7)", "Shape4(4)", "Shape9(0)"});
    // The counter takes the switches while no request is up and counts a request's clocks down
    // to 0, where it stays: its ld through an inverter, its dec through the AND with the zero
    // output inverted.
    Paint(pen, form, q.intr == 0, {"Line49(0)"});
    Paint(pen, form, q.intr == 1 && !zero, {"Line49(1)"});
    Paint(pen, form, q.INTR == 1, {"Line6(0)", "Line6(1)", "Line6(2)", "Shape4(6)"});
    // Line5(1) is the drawing's branch of FFinta into the intaout gate.
    Paint(pen, form, q.FFinta == 1,
          {"Line5(0)", "Line5(1)", "Line5(2)", "Line5(4)", "Line5(5)", "Line5(6)", "Line5(7)",
           "Line8(3)", "Line8(4)", "Line8(5)", "Shape4(0)", "Shape4(3)", "Shape4(5)"});
    Paint(pen, form, q.DFFinta == 1, {"Line5(8)"});
    const auto dn = static_cast<std::size_t>(m != nullptr && IsKpUnit(d) ? d : 0);
    form.SetCaption("Label7(1)", Hex2Low(m != nullptr ? m->io.IntrPulse[dn] : 0));
    form.SetCaption("Label7(0)", Hex2Low(q.PulseCounter));
    Paint(pen, form, chainIn, {"Line2(0)", "Line2(1)"});
    Paint(pen, form, IntaOut(s, d), {"Line6(4)"});
    Paint(pen, form, g.intas == 1, {"Line6(3)"});
    const IntrLine intr = GroupIntr(s, d);
    PaintShared(pen, form, intr.high, intr.driven, {"Line7(7)"});
    form.SetCaption("Label1(15)", FirstOfGroup(d) ? "CPU" : English(s) ? "PC" : "KP");
    // The chain input's name, at FFinta and at the gate that answers the request.
    for (SV label : {"Label1(28)", "Label1(29)"}) {
        if (d == 1) form.SetCaption(label, "inta1");
        if (d == 5) form.SetCaption(label, "inta2");
    }
}

std::vector<std::string_view> ControllerControls(std::string_view form) {
    // What a paint of the first unit writes: the painters write every control on every call.
    static const auto record = [](WindowPainter paint) {
        const SnapshotView snapshot;
        PainterPen pen;
        FormState state;
        paint(PaintContext{snapshot, pen, 1}, state);
        std::vector<std::string> names;
        for (const auto& [name, control] : state.controls()) names.push_back(name);
        return names;
    };
    static const std::vector<std::string> k18 = record(Paint_PerConOverview);
    static const std::vector<std::string> k183 = record(Paint_PerConBusUnit);
    static const std::vector<std::string> k1831 = record(Paint_PerConInterruptService);
    const std::vector<std::string>* names = form == "v3_18"     ? &k18
                                            : form == "v3_183"  ? &k183
                                            : form == "v3_1831" ? &k1831
                                                                : nullptr;
    if (names == nullptr) return {};
    return {names->begin(), names->end()};
}

}  // namespace drimo
