/*
 * Describes in constant tables how five overview windows are painted, and runs those tables. Each
 * PaintSection pairs a source of state (a snapshot entry, a bus, or a per-unit output such as
 * KpIntaOut, DmaIntaOut, DmaHldaOut or HldrLevel) with the controls it colours, an extra label for
 * buses, and a SectionThen step. Each Paint_ function hands one table to RunPaintSections, and
 * OverviewSections returns that same table for the form's name, so the painted controls and the
 * listed ones come from one place. Where drawings coincide, the lists of control names are shared
 * between tables.
 */
#include "core/painters/overview_painters.h"

#include "core/painters/paint_sections.h"
#include "core/painters/snapshot_entries.h"

namespace drimo {

namespace {

using SV = std::string_view;
using S = SectionSource;
using T = SectionThen;
// kNone fills the third field of a section given no undriven check in place of a bus line. The
// hlda, inm and inta entries and every KpIntaOut, DmaIntaOut and DmaHldaOut section use it.
constexpr int kNone = kNoUndrivenCheck;
// Converts a BusLine to the int that the third field holds. It is constexpr so that the tables
// stay constant.
constexpr int I(BusLine b) {
    return static_cast<int>(b);
}

// ---- v3_1, the system window ----
constexpr SV kSysFcbus[] = {"Line10(0)", "Line10(2)", "Line10(3)", "Line10(4)", "Line10(5)",
                            "Line10(6)", "Line10(7)", "Line10(8)", "Line10(9)", "Label38",
                            "Label10",   "Label39",   "Label41",   "Line11(2)", "Line11(3)",
                            "Label35",   "Label36"};
// The first name in this list, Line8(0), is also the fourth field of the RDBUS section. kSysWrbus
// and the intr and inta lists are paired with their sections the same way, through their first
// name.
constexpr SV kSysRdbus[] = {"Line8(0)", "Line8(2)", "Line8(3)", "Line8(4)", "Line8(5)", "Line8(6)",
                            "Line8(7)", "Line8(8)", "Line8(9)", "Line9(2)", "Line9(3)", "Label18",
                            "Label20",  "Label31",  "Label33",  "Label42",  "Label44"};
constexpr SV kSysWrbus[] = {"Line6(0)", "Line6(2)", "Line6(3)", "Line6(4)", "Line6(5)", "Line6(6)",
                            "Line6(7)", "Line6(8)", "Line6(9)", "Line7(2)", "Line7(3)", "Label11",
                            "Label17",  "Label19",  "Label32",  "Label40",  "Label43"};
constexpr SV kSysHldr[] = {"Line12(0)", "Line12(2)", "Line12(3)", "Label3"};
constexpr SV kSysHlda[] = {"Line12(1)", "Line12(4)", "Line12(5)", "Label28"};
constexpr SV kSysInm[] = {"Line2(12)", "Label23"};
constexpr SV kSysIntr3[] = {"Line2(6)", "Line2(15)", "Line2(16)", "Label27"};
constexpr SV kSysIntr2[] = {"Line2(4)", "Line2(5)", "Line2(8)", "Line2(19)", "Line3(3)", "Label26"};
constexpr SV kSysIntr1[] = {"Line2(3)", "Line2(11)", "Line2(21)",
                            "Line3(2)", "Line3(10)", "Label25"};
constexpr SV kSysInta3[] = {"Line2(23)", "Line2(24)", "Line2(18)", "Label12"};
constexpr SV kSysInta2[] = {"Line2(13)", "Line2(14)", "Line2(9)",
                            "Line2(20)", "Line3(6)",  "Label13"};
constexpr SV kSysInta1[] = {"Line2(2)", "Line2(10)", "Line2(22)",
                            "Line3(0)", "Line3(12)", "Label14"};
// The DBUS and ABUS lists mix drawn lines with indexed Label29 heads. Their sections are S::Bus
// and add one more label (Label30, Label45) outside the list.
constexpr SV kSysDbus[] = {"Line4(0)",   "Line5(0)",   "Line5(5)",   "Line5(6)",   "Line5(12)",
                           "Line5(13)",  "Line13(8)",  "Line13(9)",  "Line13(10)", "Line13(11)",
                           "Line13(14)", "Line13(15)", "Line13(18)", "Line13(19)", "Line13(24)",
                           "Line13(25)", "Label29(1)", "Label29(2)", "Label29(4)", "Label29(6)",
                           "Label29(8)"};
constexpr SV kSysAbus[] = {"Line4(1)",   "Line5(2)",   "Line5(3)",   "Line5(9)",
                           "Line5(10)",  "Line5(11)",  "Line13(4)",  "Line13(5)",
                           "Line13(6)",  "Line13(7)",  "Line13(16)", "Line13(17)",
                           "Line13(22)", "Line13(23)", "Label29(7)", "Label29(5)"};

// Every table in this file has exactly one section with a RestoreDefault variant. In this table it
// is inta1, the last entry before the two buses.
constexpr PaintSection kSystemSections[] = {
    {S::Entry, entry::FCBUS, I(BusLine::FCBUS), "", kSysFcbus, "", T::ResetGreen},
    {S::Entry, entry::RDBUS, I(BusLine::RDBUS), "Line8(0)", kSysRdbus, "", T::ResetGreen},
    {S::Entry, entry::WRBUS, I(BusLine::WRBUS), "Line6(0)", kSysWrbus, "", T::ResetGreen},
    {S::Entry, entry::hldr, I(BusLine::hldr), "", kSysHldr, "", T::ResetGreen},
    {S::Entry, entry::hlda, kNone, "", kSysHlda, "", T::None},
    {S::Entry, entry::inm, kNone, "", kSysInm, "", T::None},
    {S::Entry, entry::intr3, I(BusLine::intr3), "Line2(6)", kSysIntr3, "", T::ResetGreen},
    {S::Entry, entry::intr2, I(BusLine::intr2), "Line2(4)", kSysIntr2, "", T::ResetGreen},
    {S::Entry, entry::intr1, I(BusLine::intr1), "Line2(3)", kSysIntr1, "", T::ResetGreen},
    {S::Entry, entry::inta3, kNone, "Line2(23)", kSysInta3, "", T::None},
    {S::Entry, entry::inta2, kNone, "Line2(13)", kSysInta2, "", T::None},
    {S::Entry, entry::inta1, kNone, "Line2(2)", kSysInta1, "", T::RestoreDefault},
    {S::Bus, entry::DBUS, I(BusLine::DBUS), "", kSysDbus, "Label30", T::ResetGreen},
    {S::Bus, entry::ABUS, I(BusLine::ABUS), "", kSysAbus, "Label45", T::ResetGreen},
};

// ---- v3_11, the processor overview ----
constexpr SV kCpuFcbus[] = {"Line9(0)", "Line9(1)", "Label24(5)"};
// On the processor overview each signal is one or two lines plus a single indexed Label24.
constexpr SV kCpuRdbus[] = {"Line6(0)", "Line6(1)", "Label24(1)"};
constexpr SV kCpuWrbus[] = {"Line12(0)", "Line12(1)", "Label24(0)"};
constexpr SV kCpuHldr[] = {"Line22", "Label24(6)"};
constexpr SV kCpuHlda[] = {"Line23", "Label24(4)"};
constexpr SV kCpuInm[] = {"Line21", "Label24(7)"};
constexpr SV kCpuInta1[] = {"Line19", "Label24(13)"};
constexpr SV kCpuInta2[] = {"Line18", "Label24(12)"};
constexpr SV kCpuInta3[] = {"Line17", "Label24(3)"};
constexpr SV kCpuIntr1[] = {"Line15", "Label24(11)"};
constexpr SV kCpuIntr2[] = {"Line14", "Label24(10)"};
constexpr SV kCpuIntr3[] = {"Line13", "Label24(8)"};
// The control list for the IBUS section, which pairs it with Label22.
constexpr SV kCpuM[] = {"Line5",      "Line11(0)",  "Line11(1)",  "Line11(2)",  "Line11(3)",
                        "Label20(0)", "Label20(1)", "Label20(2)", "Label20(3)", "Label21(0)",
                        "Label21(1)", "Label21(2)", "Label21(3)"};
constexpr SV kCpuDbus[] = {"Line4", "Line7", "Label21(5)", "Label20(4)"};
constexpr SV kCpuAbus[] = {"Line2", "Line8", "Label21(4)"};

// These are the system window's signals plus IBUS. None of the sections here sets the fourth
// field, and the RestoreDefault step is combined with the green reset on intr3.
constexpr PaintSection kCpuSections[] = {
    {S::Entry, entry::FCBUS, I(BusLine::FCBUS), "", kCpuFcbus, "", T::ResetGreen},
    {S::Entry, entry::RDBUS, I(BusLine::RDBUS), "", kCpuRdbus, "", T::ResetGreen},
    {S::Entry, entry::WRBUS, I(BusLine::WRBUS), "", kCpuWrbus, "", T::ResetGreen},
    {S::Entry, entry::hldr, I(BusLine::hldr), "", kCpuHldr, "", T::ResetGreen},
    {S::Entry, entry::hlda, kNone, "", kCpuHlda, "", T::None},
    {S::Entry, entry::inm, kNone, "", kCpuInm, "", T::None},
    {S::Entry, entry::inta1, kNone, "", kCpuInta1, "", T::None},
    {S::Entry, entry::inta2, kNone, "", kCpuInta2, "", T::None},
    {S::Entry, entry::inta3, kNone, "", kCpuInta3, "", T::None},
    {S::Entry, entry::intr1, I(BusLine::intr1), "", kCpuIntr1, "", T::ResetGreen},
    {S::Entry, entry::intr2, I(BusLine::intr2), "", kCpuIntr2, "", T::ResetGreen},
    {S::Entry, entry::intr3, I(BusLine::intr3), "", kCpuIntr3, "", T::ResetGreenRestoreDefault},
    {S::Bus, entry::IBUS, I(BusLine::IBUS), "", kCpuM, "Label22", T::ResetGreen},
    {S::Bus, entry::DBUS, I(BusLine::DBUS), "", kCpuDbus, "Label27", T::ResetGreen},
    {S::Bus, entry::ABUS, I(BusLine::ABUS), "", kCpuAbus, "Label26", T::ResetGreen},
};

// ---- v3_131, v3_132 and v3_133: the same bus drawing around four units ----
constexpr SV kGrpFcbus[] = {"Line10(0)", "Line10(1)", "Line10(2)", "Line10(3)", "Line11(0)",
                            "Line11(1)", "Line11(2)", "Line11(3)", "Line10(4)", "Label34",
                            "Label35",   "Label36",   "Label37"};
// Line8(1) is the second name here, and it is the fourth field of the RDBUS section in all three
// group tables. Line6(1) plays the same part for WRBUS.
constexpr SV kGrpRdbus[] = {"Line8(0)", "Line8(1)", "Line8(2)", "Line8(3)", "Line9(0)",
                            "Line9(1)", "Line9(2)", "Line9(3)", "Line8(4)", "Label16",
                            "Label18",  "Label20",  "Label22"};
constexpr SV kGrpWrbus[] = {"Line6(0)", "Line6(1)", "Line6(2)", "Line6(3)", "Line7(0)",
                            "Line7(1)", "Line7(2)", "Line7(3)", "Line6(4)", "Label15",
                            "Label17",  "Label19",  "Label21"};
constexpr SV kGrpInta[] = {"Line2(22)", "Label14"};
// Each link list is one line and one label. Every group table pairs the three link lists with
// three per-unit sections whose index differs by group: 1 to 3 in group 1, 5 to 7 in group 2, and
// 9 to 11 in the DMA group.
constexpr SV kGrpLink12[] = {"Line17", "Label2"};
constexpr SV kGrpLink23[] = {"Line18", "Label3"};
constexpr SV kGrpLink34[] = {"Line19", "Label4"};
// The leftmost unit's drop carries its head too (Label44(6)): it requests as the others do; the
// line reaches the processor under a head (Label44(8)).
constexpr SV kGrpIntr[] = {"Line22",     "Line26(0)",  "Line26(1)",  "Line26(2)",  "Line26(3)",
                           "Label44(0)", "Label44(1)", "Label44(2)", "Label44(6)", "Label44(8)"};
// Shared by all three group tables for DBUS. The DMA group swaps in its own ABUS list, adding four
// Label29 heads as the note on DMA drops describes.
constexpr SV kGrpDbus[] = {"Line4(0)",   "Line5(4)",   "Line5(5)",   "Line5(6)",   "Line5(8)",
                           "Line13(0)",  "Line13(1)",  "Line13(2)",  "Line13(3)",  "Line13(8)",
                           "Line13(9)",  "Line13(10)", "Line13(11)", "Label29(0)", "Label29(1)",
                           "Label29(2)", "Label29(3)"};
constexpr SV kGrpAbus[] = {"Line4(1)",   "Line5(1)",   "Line5(2)",  "Line5(3)",  "Line5(7)",
                           "Line13(4)",  "Line13(5)",  "Line13(6)", "Line13(7)", "Line13(12)",
                           "Line13(13)", "Line13(20)", "Line13(21)"};

// Group 1 and group 2 share every control list. They differ only in the inta and intr entries they
// read and in the KpIntaOut indices. In both, the DBUS section ends with T::None while the ABUS
// section resets green.
constexpr PaintSection kGroup1Sections[] = {
    {S::Entry, entry::FCBUS, I(BusLine::FCBUS), "", kGrpFcbus, "", T::ResetGreen},
    {S::Entry, entry::RDBUS, I(BusLine::RDBUS), "Line8(1)", kGrpRdbus, "", T::ResetGreen},
    {S::Entry, entry::WRBUS, I(BusLine::WRBUS), "Line6(1)", kGrpWrbus, "", T::ResetGreen},
    {S::Entry, entry::inta1, kNone, "", kGrpInta, "", T::None},
    {S::KpIntaOut, 1, kNone, "", kGrpLink12, "", T::None},
    {S::KpIntaOut, 2, kNone, "", kGrpLink23, "", T::None},
    {S::KpIntaOut, 3, kNone, "", kGrpLink34, "", T::None},
    {S::Entry, entry::intr1, I(BusLine::intr1), "", kGrpIntr, "", T::ResetGreenRestoreDefault},
    {S::Bus, entry::DBUS, I(BusLine::DBUS), "", kGrpDbus, "Label30", T::None},
    {S::Bus, entry::ABUS, I(BusLine::ABUS), "", kGrpAbus, "Label45", T::ResetGreen},
};

constexpr PaintSection kGroup2Sections[] = {
    {S::Entry, entry::FCBUS, I(BusLine::FCBUS), "", kGrpFcbus, "", T::ResetGreen},
    {S::Entry, entry::RDBUS, I(BusLine::RDBUS), "Line8(1)", kGrpRdbus, "", T::ResetGreen},
    {S::Entry, entry::WRBUS, I(BusLine::WRBUS), "Line6(1)", kGrpWrbus, "", T::ResetGreen},
    {S::Entry, entry::inta2, kNone, "", kGrpInta, "", T::None},
    {S::KpIntaOut, 5, kNone, "", kGrpLink12, "", T::None},
    {S::KpIntaOut, 6, kNone, "", kGrpLink23, "", T::None},
    {S::KpIntaOut, 7, kNone, "", kGrpLink34, "", T::None},
    {S::Entry, entry::intr2, I(BusLine::intr2), "", kGrpIntr, "", T::ResetGreenRestoreDefault},
    {S::Bus, entry::DBUS, I(BusLine::DBUS), "", kGrpDbus, "Label30", T::None},
    {S::Bus, entry::ABUS, I(BusLine::ABUS), "", kGrpAbus, "Label45", T::ResetGreen},
};

// The DMA group's interrupt request uses its own drops, Line26(4) to Line26(7), with their labels.
// kDmaHldr lists exactly the same controls that kGrpIntr uses for the controller groups' intr
// line.
constexpr SV kDmaIntr3[] = {"Line27",     "Line26(4)",  "Line26(5)",  "Line26(6)",  "Line26(7)",
                            "Label44(3)", "Label44(4)", "Label44(5)", "Label44(7)", "Label44(9)"};
constexpr SV kDmaHldr[] = {"Line22",     "Line26(0)",  "Line26(1)",  "Line26(2)",  "Line26(3)",
                           "Label44(0)", "Label44(1)", "Label44(2)", "Label44(6)", "Label44(8)"};
// A DMA unit drives ABUS, RDBUS and WRBUS as bus master and FCBUS when the processor reads or
// writes its registers, so each of its drops carries a second head onto the bus, painted with it.
constexpr SV kDmaFcbus[] = {"Line10(0)",  "Line10(1)", "Line10(2)", "Line10(3)",  "Line11(0)",
                            "Line11(1)",  "Line11(2)", "Line11(3)", "Line10(4)",  "Label34",
                            "Label35",    "Label36",   "Label37",   "Label41(0)", "Label41(1)",
                            "Label41(2)", "Label41(3)"};
constexpr SV kDmaRdbus[] = {"Line8(0)",   "Line8(1)",  "Line8(2)", "Line8(3)",   "Line9(0)",
                            "Line9(1)",   "Line9(2)",  "Line9(3)", "Line8(4)",   "Label16",
                            "Label18",    "Label20",   "Label22",  "Label33(0)", "Label33(1)",
                            "Label33(2)", "Label33(3)"};
constexpr SV kDmaWrbus[] = {"Line6(0)",   "Line6(1)",  "Line6(2)", "Line6(3)",   "Line7(0)",
                            "Line7(1)",   "Line7(2)",  "Line7(3)", "Line6(4)",   "Label15",
                            "Label17",    "Label19",   "Label21",  "Label32(0)", "Label32(1)",
                            "Label32(2)", "Label32(3)"};
constexpr SV kDmaAbus[] = {"Line4(1)",   "Line5(1)",   "Line5(2)",   "Line5(3)",   "Line5(7)",
                           "Line13(4)",  "Line13(5)",  "Line13(6)",  "Line13(7)",  "Line13(12)",
                           "Line13(13)", "Line13(20)", "Line13(21)", "Label29(4)", "Label29(5)",
                           "Label29(6)", "Label29(7)"};
// The hlda entry paints Line2(5) with Label11, and each DmaHldaOut section paints one grant link.
constexpr SV kDmaHlda[] = {"Line2(5)", "Label11"};
constexpr SV kDmaGrant12[] = {"Line21", "Label10"};
constexpr SV kDmaGrant23[] = {"Line20", "Label9"};
constexpr SV kDmaGrant34[] = {"Line1", "Label1"};

// Unlike the controller groups, this table reads hldr through HldrLevel with index 0, checked
// against the hldr bus line. Its RestoreDefault step sits on the last DmaHldaOut section rather
// than on the interrupt entry.
constexpr PaintSection kDmaGroupSections[] = {
    {S::Entry, entry::FCBUS, I(BusLine::FCBUS), "", kDmaFcbus, "", T::ResetGreen},
    {S::Entry, entry::RDBUS, I(BusLine::RDBUS), "Line8(1)", kDmaRdbus, "", T::ResetGreen},
    {S::Entry, entry::WRBUS, I(BusLine::WRBUS), "Line6(1)", kDmaWrbus, "", T::ResetGreen},
    {S::Entry, entry::inta3, kNone, "", kGrpInta, "", T::None},
    {S::DmaIntaOut, 9, kNone, "", kGrpLink12, "", T::None},
    {S::DmaIntaOut, 10, kNone, "", kGrpLink23, "", T::None},
    {S::DmaIntaOut, 11, kNone, "", kGrpLink34, "", T::None},
    {S::Entry, entry::intr3, I(BusLine::intr3), "", kDmaIntr3, "", T::ResetGreen},
    {S::HldrLevel, 0, I(BusLine::hldr), "", kDmaHldr, "", T::ResetGreen},
    {S::Entry, entry::hlda, kNone, "", kDmaHlda, "", T::None},
    {S::DmaHldaOut, 9, kNone, "", kDmaGrant12, "", T::None},
    {S::DmaHldaOut, 10, kNone, "", kDmaGrant23, "", T::None},
    {S::DmaHldaOut, 11, kNone, "", kDmaGrant34, "", T::RestoreDefault},
    {S::Bus, entry::DBUS, I(BusLine::DBUS), "", kGrpDbus, "Label30", T::None},
    {S::Bus, entry::ABUS, I(BusLine::ABUS), "", kDmaAbus, "Label45", T::ResetGreen},
};

}  // namespace

// Each painter passes its whole static table to RunPaintSections; the table's static storage keeps
// the span valid.
void Paint_System(const PaintContext& ctx, FormState& form) {
    RunPaintSections(ctx, form, kSystemSections);
}
void Paint_CpuOverview(const PaintContext& ctx, FormState& form) {
    RunPaintSections(ctx, form, kCpuSections);
}
void Paint_ControllerGroup1(const PaintContext& ctx, FormState& form) {
    RunPaintSections(ctx, form, kGroup1Sections);
}
void Paint_ControllerGroup2(const PaintContext& ctx, FormState& form) {
    RunPaintSections(ctx, form, kGroup2Sections);
}
void Paint_DmaGroup(const PaintContext& ctx, FormState& form) {
    RunPaintSections(ctx, form, kDmaGroupSections);
}

// Matches the name exactly against the five forms painted above and returns the same table the
// matching Paint_ function runs. Any other name gives an empty span.
std::span<const PaintSection> OverviewSections(std::string_view form) {
    if (form == "v3_1") return kSystemSections;
    if (form == "v3_11") return kCpuSections;
    if (form == "v3_131") return kGroup1Sections;
    if (form == "v3_132") return kGroup2Sections;
    if (form == "v3_133") return kDmaGroupSections;
    return {};
}

}  // namespace drimo
