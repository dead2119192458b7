/*
 * Paints the bus control unit window v3_113 and its three child windows from constant tables of
 * paint sections. Each section names form controls and gives either a test on the snapshot or a
 * bus entry to show, and RunPaintSections draws each table in its listed order. Small predicates
 * combine snapshot entries into the signals of derived wires, such as an OR of read and intack, an
 * fc that is active when zero, or a granted hold. A few controls are written outside the tables:
 * the overview's three-line trunk, and the MAR, MDR and MDR-input captions. BusControlControls
 * lists each form's controls by walking the same tables, so any control painted by hand must also
 * be added there by hand.
 */
#include "core/painters/bus_control_painters.h"

#include <span>

#include "core/painters/snapshot_entries.h"
#include "core/painters/unit_signal_tests.h"

namespace drimo {

namespace {

using namespace unit_tests;
using SV = std::string_view;
using S = SectionSource;
using T = SectionThen;
// Wire sections pass this, so none of them has a bus line whose undriven state recolours it;
// Floating and Bus pass a real line instead.
constexpr int kNone = kNoUndrivenCheck;

// The section's line field is an int, and this converts a BusLine for it inside the constexpr
// tables.
constexpr int Line(BusLine l) {
    return static_cast<int>(l);
}

// A wire section is lit by its test alone: no entry index, no undriven line and no labels. Its
// trailing step is None unless one is given.
constexpr PaintSection Wire(std::span<const SV> controls, SnapshotTest test, T then = T::None) {
    return {S::Test, 0, kNone, "", controls, "", then, test};
}
// A shared system-bus line: olive while nobody drives it.
constexpr PaintSection Floating(std::span<const SV> controls, SnapshotTest test, BusLine line) {
    // Unlike Wire, this names the line for the undriven check, and it always ends with
    // T::ResetGreen.
    return {S::Test, 0, Line(line), "", controls, "", T::ResetGreen, test};
}
// A bus section reads the snapshot entry at entryIndex for the given line. Its label and extra
// labels land in the fields that Append lists after the section's controls.
constexpr PaintSection Bus(int entryIndex, BusLine line, std::span<const SV> controls, SV label,
                           std::span<const SV> more = {}, T then = T::None) {
    return {S::Bus, entryIndex, Line(line), "", controls, label, then, nullptr, more};
}

// Until the simulation has advanced at all, run is shown active whatever its entry holds; after
// that it follows e::run.
bool Run(const SnapshotView& s, int u) {
    return s.simulationAdvanced == 0 || One<e::run>(s, u);
}
// True only while none of read, write and intack is one. The unit argument goes unused but keeps
// the shape that a section test takes.
bool NoCycleAsked(const SnapshotView& s, int /*unit*/) {
    return !s.EntryIsOne(e::read) && !s.EntryIsOne(e::write) && !s.EntryIsOne(e::intack);
}

// ---- v3_113, the unit between the internal bus and the system bus ----
constexpr SV kOvInta[] = {"Line6", "Label24(7)"};
constexpr SV kOvRead[] = {"Line17", "Label24(2)"};
constexpr SV kOvWrite[] = {"Line16", "Label24(4)"};
constexpr SV kOvIntack[] = {"Line15", "Label24(5)"};
constexpr SV kOvRun[] = {"Line14", "Label24(0)"};
constexpr SV kOvRdbus[] = {"Line9(0)", "Line9(1)", "Label24(8)"};
constexpr SV kOvWrbus[] = {"Line10(0)", "Line10(1)", "Label24(9)"};
constexpr SV kOvFcbus[] = {"Line11(0)", "Line11(1)", "Label24(1)"};
constexpr SV kOvHldr[] = {"Line13", "Label24(3)"};
constexpr SV kOvHlda[] = {"Line12", "Label24(6)"};
// This is a single control, not a section. Paint_BusControlUnit colours it by hand between the two
// overview tables, and BusControlControls pushes it at the same point.
constexpr SV kOvTrunk = "Line3";
// MARout and MDRout drive M from the register block: its branch carries a head each way,
// Label29(1) toward the bus.
constexpr SV kOvM[] = {"Line5(1)",  "Line5(8)",   "Line19(1)",
                       "Line20(0)", "Label29(0)", "Label29(1)"};
constexpr SV kOvDbus[] = {"Line4", "Line7", "Label20(1)", "Label21(1)"};
constexpr SV kOvAbus[] = {"Line2", "Line8", "Label21(0)"};

// The wires and the buses are kept in separate tables so that the trunk can be painted after the
// wires and before the buses.
constexpr PaintSection kOverviewWires[] = {
    Wire(kOvInta, One<e::inta>),
    Wire(kOvRead, One<e::read>),
    Wire(kOvWrite, One<e::write>),
    Wire(kOvIntack, One<e::intack>),
    Wire(kOvRun, Run),
    Floating(kOvRdbus, One<entry::RDBUS>, BusLine::RDBUS),
    Floating(kOvWrbus, One<entry::WRBUS>, BusLine::WRBUS),
    Floating(kOvFcbus, One<entry::FCBUS>, BusLine::FCBUS),
    Floating(kOvHldr, One<entry::hldr>, BusLine::hldr),
    Wire(kOvHlda, One<entry::hlda>, T::RestoreDefault),
};
constexpr PaintSection kOverviewBuses[] = {
    Bus(entry::IBUS, BusLine::IBUS, kOvM, "Label30"),
    Bus(entry::DBUS, BusLine::DBUS, kOvDbus, "Label3"),
    Bus(entry::ABUS, BusLine::ABUS, kOvAbus, "Label2", {}, T::ResetGreen),
};

// ---- v3_1131, MAR and MDR ----
// The copy of DFFC below takes FFC as DFFC does, its "1" and "mr" held inactive.
constexpr SV kMmConst[] = {"Line6(2)", "Line1(0)", "Line1(8)", "Line15", "Line16"};
constexpr SV kMmMdrIn[] = {"Line13", "Line18(0)", "Line18(1)", "Shape4(0)"};
constexpr SV kMmReadOrIntack[] = {"Line20(0)", "Line20(1)", "Line20(2)"};
constexpr SV kMmRead[] = {"Line29"};
constexpr SV kMmIntack[] = {"Line28"};
constexpr SV kMmFfc[] = {"Line19", "Line14"};
constexpr SV kMmDffc[] = {"Line30(0)", "Line30(1)", "Line30(2)"};
constexpr SV kMmMarIn[] = {"Line21"};
constexpr SV kMmMarOut[] = {"Line7"};
constexpr SV kMmOeWrite[] = {"Line11", "Line26"};
constexpr SV kMmOeRead[] = {"Line12"};
constexpr SV kMmLdMdr[] = {"Line17"};
constexpr SV kMmMdrLoad[] = {"Line9"};
constexpr SV kMmMdrOut[] = {"Line10"};
constexpr SV kMmAbusEnable[] = {"Line8(0)"};
constexpr SV kMmM[] = {"Line2(0)",   "Line2(1)",   "Line2(8)",  "Line2(15)",
                       "Label29(0)", "Label29(2)", "Label29(3)"};
constexpr SV kMmMLabels[] = {"Label22(5)", "Label22(6)", "Label22(7)"};
constexpr SV kMmDbus[] = {"Line2(13)", "Line2(14)", "Label29(1)", "Label29(4)"};
constexpr SV kMmDbusLabels[] = {"Label22(10)"};
constexpr SV kMmAbus[] = {"Line2(6)", "Label29(5)"};
constexpr SV kMmValueLabels[] = {"Label22(12)", "Label22(11)", "Label22(13)"};

// Reads ldMDR directly from the machine's bus control unit rather than from a snapshot entry. With
// no machine attached it counts as inactive.
bool LdMdr(const SnapshotView& s, int /*unit*/) {
    return s.machine != nullptr && s.machine->cpu.bcu.ldMDR == 1;
}
// MDR's load wire lights for either source of a load: MDRin or ldMDR.
bool MdrLoad(const SnapshotView& s, int u) {
    return One<e::MDRin>(s, u) || LdMdr(s, u);
}
bool ReadOrIntack(const SnapshotView& s, int u) {
    return One<e::read>(s, u) || One<e::intack>(s, u);
}
// One address-bus enable wire serves both directions, so either OE signal lights it.
bool AbusEnable(const SnapshotView& s, int u) {
    return One<e::OEread>(s, u) || One<e::OEwrite>(s, u);
}

// The three bus sections come after every wire. The MAR, MDR and MDR-input captions are not
// sections here; Paint_MarMdr writes them once this table has run.
constexpr PaintSection kMarMdrSections[] = {
    Wire(kMmConst, Always),
    Wire(kMmMdrIn, One<e::MDRin>),
    Wire(kMmReadOrIntack, ReadOrIntack),
    Wire(kMmRead, One<e::read>),
    Wire(kMmIntack, One<e::intack>),
    Wire(kMmFfc, One<e::FFC>),
    Wire(kMmDffc, One<e::DFFC>),
    Wire(kMmMarIn, One<e::MARin>),
    Wire(kMmMarOut, One<e::MARout>),
    Wire(kMmOeWrite, One<e::OEwrite>),
    Wire(kMmOeRead, One<e::OEread>),
    Wire(kMmLdMdr, LdMdr),
    Wire(kMmMdrLoad, MdrLoad),
    Wire(kMmMdrOut, One<e::MDRout>),
    Wire(kMmAbusEnable, AbusEnable, T::RestoreDefault),
    Bus(entry::IBUS, BusLine::IBUS, kMmM, "Label22(4)", kMmMLabels),
    Bus(entry::DBUS, BusLine::DBUS, kMmDbus, "Label22(9)", kMmDbusLabels),
    Bus(entry::ABUS, BusLine::ABUS, kMmAbus, "Label22(8)", {}, T::ResetGreen),
};

// ---- v3_1132, synchronisation and arbitration ----
constexpr SV kSaConst[] = {"Line17(0)", "Line19(0)", "Line17(1)", "Line19(1)",
                           "Line17(2)", "Line19(2)", "Line17(3)", "Line19(3)"};
constexpr SV kSaFcbus[] = {"Line24"};
// fc at the input of FFC, and its copy below the arbitration block, into the gate that passes it.
constexpr SV kSaFc[] = {"Line30", "Line29"};
// FFC takes fc only while a cycle of the processor's own is open (its six cycle flip-flops, "rd,
// wr, ack"): while a DMA unit has the bus, FCBUS answers that unit.
constexpr SV kSaCycleOpen[] = {"Line39"};
constexpr SV kSaFfcInput[] = {"Line40"};
constexpr SV kSaFfc[] = {"Line20(0)", "Line20(1)", "Shape4(5)"};
constexpr SV kSaFfcNot[] = {"Line21(0)", "Line21(1)", "Line21(2)", "Line21(3)", "Line21(4)"};
constexpr SV kSaDffc[] = {"Line22", "Line20(2)", "Shape4(6)"};
constexpr SV kSaEnFfc[] = {"Line25(0)", "Line25(1)", "Line25(2)", "Line12", "Shape4(4)"};
constexpr SV kSaWfc[] = {"Line26(0)", "Line26(1)", "Line26(2)", "Line13", "Shape4(3)"};
constexpr SV kSaRun[] = {"Line27", "Shape4(7)", "Line14(0)", "Line14(1)", "Line14(2)"};
constexpr SV kSaHldaIn[] = {"Line16"};
constexpr SV kSaOeRead[] = {"Line4(0)"};
constexpr SV kSaOeWrite[] = {"Line5"};
constexpr SV kSaRead[] = {"Line3(0)", "Line3(1)"};
constexpr SV kSaWrite[] = {"Line2(0)", "Line2(1)", "Line2(2)", "Line2(3)"};
constexpr SV kSaIntack[] = {"Line28(0)", "Line28(1)", "Line28(2)"};
constexpr SV kSaHldr[] = {"Line10"};
constexpr SV kSaHldrNot[] = {"Line37"};
constexpr SV kSaFhold[] = {"Line15", "Line32"};
constexpr SV kSaHoldGranted[] = {"Line34", "Line35", "Line36"};
constexpr SV kSaFcPassed[] = {"Line1"};
constexpr SV kSaFholdNot[] = {"Line9(0)", "Line9(1)", "Line9(2)", "Shape4(2)"};
constexpr SV kSaHlda[] = {"Line7", "Line33"};
constexpr SV kSaHldaNot[] = {"Line8(0)", "Line8(1)", "Line8(2)"};
constexpr SV kSaEnrwi[] = {"Line23(0)", "Line23(1)", "Line6(0)", "Line6(1)",  "Line6(2)",
                           "Line6(3)",  "Line6(4)",  "Line6(5)", "Shape4(0)", "Shape4(1)"};

// fc counts as asserted only while FCBUS is driven and its entry reads zero. An undriven FCBUS
// never asserts it, whatever its entry holds.
bool FcAsserted(const SnapshotView& s, int u) {
    return s.Driven(BusLine::FCBUS) && Zero<entry::FCBUS>(s, u);
}
// A processor cycle is open while any of the six cycle flip-flops is one: rd, wr and the
// acknowledge cycle, each with its lock.
bool CycleOpen(const SnapshotView& s, int u) {
    return One<e::rd>(s, u) || One<e::rdLock>(s, u) || One<e::wr>(s, u) || One<e::wrLock>(s, u) ||
           One<e::intackCycle>(s, u) || One<e::intackLock>(s, u);
}
// The AND gate in front of FFC. For example, fc asserted with rd at 1 lights it, while fc asserted
// with all six flip-flops at 0 does not.
bool FfcInput(const SnapshotView& s, int u) {
    return FcAsserted(s, u) && CycleOpen(s, u);
}
// The run wire is lit either by run itself or by the idle condition that kSaWfc shows.
bool SaRun(const SnapshotView& s, int u) {
    return One<e::run>(s, u) || NoCycleAsked(s, u);
}
// hlda's input is FHOLD gated by the same run-or-idle condition that SaRun gives.
bool HldaInput(const SnapshotView& s, int u) {
    return One<e::FHOLD>(s, u) && SaRun(s, u);
}
// The hold counts as granted only when FHOLD and hlda are both one.
bool HoldGranted(const SnapshotView& s, int u) {
    return One<e::FHOLD>(s, u) && One<entry::hlda>(s, u);
}
// fc passes the gate unless the hold is granted. With FHOLD 1 and hlda 1, an asserted fc still
// leaves this wire dark.
bool FcPassed(const SnapshotView& s, int u) {
    return FcAsserted(s, u) && !HoldGranted(s, u);
}
// hldr counts as asserted only when its level is 0 and some unit actually drives the line.
bool HldrAsserted(const SnapshotView& s, int /*unit*/) {
    return s.hldrLevel == 0 && s.Driven(BusLine::hldr);
}
// The enrwi wire is lit by enrwi itself, or by either FHOLD or hlda being zero.
bool Enrwi(const SnapshotView& s, int u) {
    return One<e::enrwi>(s, u) || Zero<e::FHOLD>(s, u) || Zero<entry::hlda>(s, u);
}

// The hldr section is spelled out in full because it takes its colour from S::HldrLevel rather
// than from a test function.
constexpr PaintSection kSyncArbitrationSections[] = {
    Wire(kSaConst, Always),
    Floating(kSaFcbus, One<entry::FCBUS>, BusLine::FCBUS),
    Wire(kSaFc, FcAsserted),
    Wire(kSaCycleOpen, CycleOpen),
    Wire(kSaFfcInput, FfcInput),
    Wire(kSaFfc, One<e::FFC>),
    Wire(kSaFfcNot, Zero<e::FFC>),
    Wire(kSaDffc, One<e::DFFC>),
    Wire(kSaEnFfc, One<e::enFFC>),
    Wire(kSaWfc, NoCycleAsked),
    Wire(kSaRun, SaRun),
    Wire(kSaHldaIn, HldaInput),
    Wire(kSaOeRead, One<e::OEread>),
    Wire(kSaOeWrite, One<e::OEwrite>),
    Wire(kSaRead, One<e::read>),
    Wire(kSaWrite, One<e::write>),
    Wire(kSaIntack, One<e::intack>),
    {S::HldrLevel, 0, Line(BusLine::hldr), "", kSaHldr, "", T::ResetGreen},
    Wire(kSaHldrNot, HldrAsserted),
    Wire(kSaFhold, One<e::FHOLD>),
    Wire(kSaHoldGranted, HoldGranted),
    Wire(kSaFcPassed, FcPassed),
    Wire(kSaFholdNot, Zero<e::FHOLD>),
    Wire(kSaHlda, One<entry::hlda>),
    Wire(kSaHldaNot, Zero<entry::hlda>),
    Wire(kSaEnrwi, Enrwi, T::ResetGreenRestoreDefault),
};

// ---- v3_1133, the read, write and acknowledge cycles ----
constexpr SV kBcConst[] = {"Line3(0)", "Line2(0)", "Line3(1)", "Line2(1)", "Line3(2)", "Line2(2)",
                           "Line3(3)", "Line2(3)", "Line3(4)", "Line2(4)", "Line3(5)", "Line2(5)"};
constexpr SV kBcEnrwi[] = {"Line11(0)", "Line11(1)", "Line11(2)", "Line11(3)",
                           "Line11(4)", "Shape4(0)", "Shape4(1)"};
constexpr SV kBcRead[] = {"Line8"};
constexpr SV kBcWrite[] = {"Line9"};
constexpr SV kBcIntack[] = {"Line10"};
constexpr SV kBcFfc[] = {"Line17(0)", "Line17(1)", "Line17(2)",
                         "Line17(3)", "Shape4(5)", "Shape4(6)"};
constexpr SV kBcEnFfc[] = {"Line15(0)", "Line15(1)", "Line15(2)", "Line15(3)",
                           "Line15(4)", "Shape4(8)", "Shape4(9)"};
constexpr SV kBcOeRead[] = {"Line27"};
constexpr SV kBcOeWrite[] = {"Line28"};
constexpr SV kBcRdbus[] = {"Line21(2)"};
constexpr SV kBcWrbus[] = {"Line22(1)"};
constexpr SV kBcInta[] = {"Line25"};
constexpr SV kBcRdLockNot[] = {"Line12(0)", "Line12(1)", "Line12(2)", "Line12(3)", "Line12(4)"};
constexpr SV kBcWrLockNot[] = {"Line13(0)", "Line13(1)", "Line13(2)", "Line13(3)", "Line13(4)"};
constexpr SV kBcAckLockNot[] = {"Line14(0)", "Line14(1)", "Line14(2)", "Line14(3)", "Line14(4)"};
constexpr SV kBcSetRd[] = {"Line5"};
constexpr SV kBcSetWr[] = {"Line6"};
constexpr SV kBcSetAck[] = {"Line7", "Line24(0)", "Line24(1)", "Shape4(7)"};
constexpr SV kBcRd[] = {"Line20", "Line21(0)", "Line21(1)", "Shape4(2)"};
constexpr SV kBcWr[] = {"Line19", "Line22(0)", "Line22(2)", "Shape4(3)"};
constexpr SV kBcAck[] = {"Line18", "Line23(0)", "Line23(1)", "Shape4(4)"};

// Works like Run, but for enrwi: it shows active until the simulation first advances.
bool BcEnrwi(const SnapshotView& s, int u) {
    return s.simulationAdvanced == 0 || One<e::enrwi>(s, u);
}
// The set input of a cycle flip-flop needs enrwi, the request and a clear lock. For example, enrwi
// 1, read 1 and rdLock 0 light the rd set wire; once rdLock is 1 it goes dark.
template <int Request, int Lock>
bool Starts(const SnapshotView& s, int u) {
    return One<e::enrwi>(s, u) && One<Request>(s, u) && Zero<Lock>(s, u);
}

constexpr PaintSection kBcuControlSections[] = {
    Wire(kBcConst, Always),
    Wire(kBcEnrwi, BcEnrwi),
    Wire(kBcRead, One<e::read>),
    Wire(kBcWrite, One<e::write>),
    Wire(kBcIntack, One<e::intack>),
    Wire(kBcFfc, One<e::FFC>),
    Wire(kBcEnFfc, One<e::enFFC>),
    Wire(kBcOeRead, One<e::OEread>),
    Wire(kBcOeWrite, One<e::OEwrite>),
    Floating(kBcRdbus, One<entry::RDBUS>, BusLine::RDBUS),
    Floating(kBcWrbus, One<entry::WRBUS>, BusLine::WRBUS),
    Wire(kBcInta, One<e::inta>),
    Wire(kBcRdLockNot, Zero<e::rdLock>),
    Wire(kBcWrLockNot, Zero<e::wrLock>),
    Wire(kBcAckLockNot, Zero<e::intackLock>),
    Wire(kBcSetRd, Starts<e::read, e::rdLock>),
    Wire(kBcSetWr, Starts<e::write, e::wrLock>),
    Wire(kBcSetAck, Starts<e::intack, e::intackLock>),
    Wire(kBcRd, One<e::rd>),
    Wire(kBcWr, One<e::wr>),
    Wire(kBcAck, One<e::intackCycle>, T::ResetGreenRestoreDefault),
};

// Collects, in table order, each section's controls, then its value label if that label is not
// empty, then its extra value labels.
void Append(std::vector<SV>& out, std::span<const PaintSection> sections) {
    for (const PaintSection& s : sections) {
        out.insert(out.end(), s.controls.begin(), s.controls.end());
        if (!s.valueLabel.empty()) out.push_back(s.valueLabel);
        out.insert(out.end(), s.moreValueLabels.begin(), s.moreValueLabels.end());
    }
}

// The value MDR would load: the selected bus's value, or "1111" while that bus floats.
void ShowMdrInput(const SnapshotView& s, FormState& form) {
    // MDRin selects the internal bus IBUS; otherwise DBUS is selected. For example, MDRin 0 with a
    // DBUS flag of 1 captions DBUS's entry.
    const bool fromM = s.EntryIsOne(e::MDRin);
    const BusLine line = fromM ? BusLine::IBUS : BusLine::DBUS;
    const int flag = s.Flag(line);
    // Any flag other than 0 or 1 leaves the caption as the last paint set it.
    if (flag == 1) {
        form.SetCaption("Label22(13)", s.Entry(fromM ? entry::IBUS : entry::DBUS));
    } else if (flag == 0) {
        form.SetCaption("Label22(13)", "1111");
    }
}

}  // namespace

void Paint_BusControlUnit(const PaintContext& ctx, FormState& form) {
    RunPaintSections(ctx, form, kOverviewWires);
    // The three-line trunk floats only when none of its lines is driven.
    const SnapshotView& s = ctx.snapshot;
    if (!s.Driven(BusLine::RDBUS) && !s.Driven(BusLine::WRBUS) && !s.Driven(BusLine::FCBUS)) {
        ctx.pen.PenColour = ctx.pen.HighImpedancePen;
    } else {
        Pen_SetBusValue(ctx.pen);
    }
    Pen_PaintControl(ctx.pen, form, kOvTrunk);
    // Resets the pen so the trunk's colour does not carry over into kOverviewBuses.
    Pen_ResetGreen(ctx.pen);
    RunPaintSections(ctx, form, kOverviewBuses);
}

void Paint_MarMdr(const PaintContext& ctx, FormState& form) {
    RunPaintSections(ctx, form, kMarMdrSections);
    // The three captions are set after the sections, in the order kMmValueLabels lists them.
    form.SetCaption("Label22(12)", ctx.snapshot.Entry(entry::MAR));
    form.SetCaption("Label22(11)", ctx.snapshot.Entry(entry::MDR));
    ShowMdrInput(ctx.snapshot, form);
    Pen_ResetGreen(ctx.pen);
}

void Paint_SyncArbitration(const PaintContext& ctx, FormState& form) {
    RunPaintSections(ctx, form, kSyncArbitrationSections);
}

void Paint_BcuControl(const PaintContext& ctx, FormState& form) {
    RunPaintSections(ctx, form, kBcuControlSections);
}

// Returns an empty vector for any form not named here. For v3_1131, kMmValueLabels is appended
// because those captions are written outside the section table.
std::vector<SV> BusControlControls(std::string_view form) {
    std::vector<SV> out;
    if (form == "v3_113") {
        Append(out, kOverviewWires);
        out.push_back(kOvTrunk);
        Append(out, kOverviewBuses);
    } else if (form == "v3_1131") {
        Append(out, kMarMdrSections);
        out.insert(out.end(), std::begin(kMmValueLabels), std::end(kMmValueLabels));
    } else if (form == "v3_1132") {
        Append(out, kSyncArbitrationSections);
    } else if (form == "v3_1133") {
        Append(out, kBcuControlSections);
    }
    return out;
}

}  // namespace drimo
