/*
 * Holds the fixed tree of schematic windows as constexpr data with static storage, so every
 * pointer and span handed out stays valid for the whole run. Each SchematicWindow names its form,
 * an optional companion strip, its status titles and the clickable blocks it holds. Each
 * WindowBlock leads to a child window, either by code or by a negative sentinel that is resolved
 * at click time. The system window (code 1) is kept apart from kTable, and every lookup tests it
 * first before scanning kTable in order. Placement offsets for windows that have a companion strip
 * sit in their own table, keyed by the same codes.
 */
#include "core/windows/window_table.h"

#include <array>

namespace drimo {

namespace {

using B = WindowBlock;
using U = UnitArgument;

// Three of the five blocks carry sentinels (KP1, KP2, DMA group), so the window they open is
// picked when clicked; Image4 and Image5 open windows 19 and 11 directly.
constexpr B kSystemBlocks[] = {{"Image2", kChildKp1Group},
                               {"Image3", kChildKp2Group},
                               {"Image4", 19},
                               {"Image5", 11},
                               {"Image7", kChildDmaGroup}};
// Image8 has no fixed child: kChildByControlUnitKind picks one of the control unit windows when
// clicked, and 115, 116, 117 and 118 all have entries in kTable.
constexpr B k11[] = {{"Image4", 111},
                     {"Image5", 112},
                     {"Image6", 113},
                     {"Image7", 114},
                     {"Image8", kChildByControlUnitKind}};
constexpr B k111[] = {{"Image1", 1113}, {"Image2", 1112}, {"Image3", 1114},
                      {"Image4", 1115}, {"Image5", 1111}, {"Image7", 1116}};
constexpr B k112[] = {{"Image2", 1121}, {"Image6", 1122}};
constexpr B k1121[] = {{"Image3", 11211}, {"Image4", 11212}, {"Image5", 11213}, {"Image6", 11214}};
constexpr B k113[] = {{"Image6", 1131}, {"Image7", 1133}, {"Image8", 1132}};
// Image9(0) and Image9(1) are two elements of one indexed picture; both open 1142, since a child
// code may repeat across blocks.
constexpr B k114[] = {
    {"Image8", 1141}, {"Image9(0)", 1142}, {"Image9(1)", 1142}, {"Image10", 1143}};
constexpr B k1141[] = {{"Image3", 11412}, {"Image4", 11411}};
// Image11 opens 1155 here and in k116 and k117, so the branch window is shared; the other four
// children differ for each control unit variant.
constexpr B k115[] = {
    {"Image8", 1151}, {"Image9", 1153}, {"Image10", 1152}, {"Image11", 1155}, {"Image12", 1154}};
constexpr B k116[] = {
    {"Image8", 1161}, {"Image9", 1163}, {"Image10", 1162}, {"Image11", 1155}, {"Image12", 1164}};
constexpr B k117[] = {
    {"Image8", 1171}, {"Image9", 1173}, {"Image10", 1172}, {"Image11", 1155}, {"Image12", 1174}};
// The unit field gives the device number each picture selects, here 1 to 4. storedCrosshair is
// false for pictures 3 and 4 only, as the header rule states.
constexpr B k131[] = {{"Image3(1)", 18, 1, true},
                      {"Image3(2)", 18, 2, true},
                      {"Image3(3)", 18, 3, false},
                      {"Image3(4)", 18, 4, false}};
// Same layout as k131, with units 5 to 8.
constexpr B k132[] = {{"Image3(1)", 18, 5, true},
                      {"Image3(2)", 18, 6, true},
                      {"Image3(3)", 18, 7, false},
                      {"Image3(4)", 18, 8, false}};
// These blocks open 17 rather than 18 and select units 9 to 12. Any unit above 8 makes
// SchematicStatusTitle prefer the DMA title.
constexpr B k133[] = {{"Image3(1)", 17, 9, true},
                      {"Image3(2)", 17, 10, true},
                      {"Image3(3)", 17, 11, false},
                      {"Image3(4)", 17, 12, false}};
// Image1 opens 181, the same device window that k18's Image1 opens, so 181 can be reached from
// both DMA and PerCon windows.
constexpr B k17[] = {{"Image1", 181}, {"Image2", 172}, {"Image3", 173},
                     {"Image4", 174}, {"Image5", 175}, {"Image6", 176}};
constexpr B k172[] = {{"Image1", 1721}, {"Image3", 1722}, {"Image5", 1723}};
constexpr B k173[] = {{"Image1", 1731}, {"Image3", 1732}, {"Image6", 1733}};
constexpr B k174[] = {{"Image2", 1741}};
constexpr B k175[] = {{"Image2", 1751}};
constexpr B k176[] = {{"Image2", 1761}, {"Image4", 1762}};
constexpr B k18[] = {
    {"Image1", 181}, {"Image2", 182}, {"Image3", 183}, {"Image4", 184}, {"Image5", 185}};
constexpr B k181[] = {{"Image1", 1811}, {"Image2", 1812}, {"Image8", 1813}};
constexpr B k1812[] = {{"Image2", 18121}};
constexpr B k182[] = {{"Image1", 1821}, {"Image3", 1822}};
constexpr B k183[] = {{"Image1", 1831}};
constexpr B k184[] = {{"Image2", 1841}};
constexpr B k185[] = {{"Image2", 1851}};
// Image1 carries kChildMemoryDump, which is not a window code, so FindSchematicWindow returns
// nullptr for it.
constexpr B k19[] = {{"Image1", kChildMemoryDump}, {"Image2", 192}, {"Image3", 191}};

// Leaf windows use this empty span; an empty blocks span means the window has nothing clickable.
constexpr std::span<const B> kNone{};

// Titles shared by several entries below; where a second title is given, it is used only as the
// DMA variant in SchematicStatusTitle.
constexpr std::string_view kCu = "CU - Control Unit";
constexpr std::string_view kNewMpc = "CU - Generation of new value for mPC";
constexpr std::string_view kPage2 = "CU - Generation of control signals for PU - page 2";
constexpr std::string_view kPage1 = "CU - Generation of control signals for PU - page 1";
constexpr std::string_view kCuOwn = "CU - Generation of control signals for CU";
constexpr std::string_view kDevice = "PerCon - Peripheral device";
constexpr std::string_view kDeviceDma = "DMA - Peripheral device";
constexpr std::string_view kDeviceCu = "PerCon - Peripheral device - control unit";
constexpr std::string_view kDeviceCuDma = "DMA - Peripheral device - control unit";
constexpr std::string_view kGroupTitle = "PerCon - 'daisy chain' Peripheral controller devices";

// Has empty companion and empty titles. It is left out of kTable, so SchematicWindowTable never
// lists it and only the two Find functions reach it.
constexpr SchematicWindow kSystemWindow{1, "v3_1", "", "", "", kSystemBlocks, U::None, false};

// The lookups scan this array linearly, so order only matters if a code were duplicated, in which
// case the first match wins. Window 118 reuses k117, so its blocks open the 117x windows. The last
// field is true only for 1112, 11212, 11213 and 11214.
constexpr SchematicWindow kTable[] = {
    {11, "v3_11", "", "CPU - Central Processing Unit", "", k11, U::None, false},
    {111, "v3_111", "", "RF - Register File", "", k111, U::None, false},
    {1111, "v3_1111", "", "SP and PC - Stack pointer and Program counter", "", kNone, U::None,
     false},
    {1112, "v3_1112", "", "GPR - General Purpose Registers", "", kNone, U::None, true},
    {1113, "v3_1113", "", "PSW - V, C, Z and N flags", "", kNone, U::None, false},
    {1114, "v3_1114", "", "PSW - L0, L1 flags", "", kNone, U::None, false},
    {1115, "v3_1115", "", "PSW - I, T, P and E flags", "", kNone, U::None, false},
    {1116, "v3_1116", "", "IRH and IRL - Instruction register, high and low parts", "", kNone,
     U::None, false},
    {112, "v3_112", "", "EU - Executing Unit", "", k112, U::None, false},
    {1121, "v3_1121", "", "ALU - ALU block", "", k1121, U::None, false},
    {11211, "v3_11211", "", "ALU - Arithmetic block", "", kNone, U::None, false},
    {11212, "v3_11212", "", "ALU - Logic block", "", kNone, U::None, true},
    {11213, "v3_11213", "", "ALU - Shift block", "", kNone, U::None, true},
    {11214, "v3_11214", "", "ALU - Mixed block", "", kNone, U::None, true},
    {1122, "v3_1122", "", "GI - Generation of Indicators", "", kNone, U::None, false},
    {113, "v3_113", "", "BCU - Bus Control Unit", "", k113, U::None, false},
    {1131, "v3_1131", "", "BCU - MAR and MDR Registers", "", kNone, U::None, false},
    {1132, "v3_1132", "", "BCU - Synchronization and Arbitration", "", kNone, U::None, false},
    {1133, "v3_1133", "", "BCU - Control", "", kNone, U::None, false},
    {114, "v3_114", "", "ISU - Interrupt Service Unit", "", k114, U::None, false},
    {1141, "v3_1141", "", "MI - Maskable Interrupt", "", k1141, U::None, false},
    {11411, "v3_11411", "", "MIR - Maskable Interrupt Register", "", kNone, U::None, false},
    {11412, "v3_11412", "", "MR - Mask Register", "", kNone, U::None, false},
    {1142, "v3_1142", "", "II - Internal Interrupt", "", kNone, U::None, false},
    {1143, "v3_1143", "", "IA - Interrupt Address", "", kNone, U::None, false},
    {115, "v3_115", "", kCu, "", k115, U::None, false},
    {1151, "v3_1151", "", "CU - Generation of new value for COUNTER", "", kNone, U::None, false},
    {1152, "v3_1152", "", kPage2, "", kNone, U::None, false},
    {1153, "v3_1153", "", kPage1, "", kNone, U::None, false},
    {1154, "v3_1154", "", kCuOwn, "", kNone, U::None, false},
    {1155, "v3_1155", "", "CU - Branch", "", kNone, U::None, false},
    {116, "v3_116", "", kCu, "", k116, U::None, false},
    {1161, "v3_1161", "", kNewMpc, "", kNone, U::None, false},
    {1162, "v3_1162", "v3_1162p", kPage2, "", kNone, U::None, false},
    {1163, "v3_1163", "v3_1163p", kPage1, "", kNone, U::None, false},
    {1164, "v3_1164", "v3_1164p", kCuOwn, "", kNone, U::None, false},
    {117, "v3_117", "", kCu, "", k117, U::None, false},
    {1171, "v3_1171", "", kNewMpc, "", kNone, U::None, false},
    {1172, "v3_1172", "", kPage2, "", kNone, U::None, false},
    {1173, "v3_1173", "", kPage1, "", kNone, U::None, false},
    {1174, "v3_1174", "v3_1174p", kCuOwn, "", kNone, U::None, false},
    {118, "v3_118", "", kCu, "", k117, U::None, false},
    {131, "v3_131", "", kGroupTitle, "", k131, U::None, false},
    {132, "v3_132", "", kGroupTitle, "", k132, U::None, false},
    {133, "v3_133", "", "DMA - 'daisy chain' DMA devices ", "", k133, U::None, false},
    {17, "v3_17", "", "DMA - Direct memory access controller", "", k17, U::SelectedDmaUnit, false},
    {172, "v3_172", "", "DMA - Register File (CR)", "", k172, U::SelectedDmaUnit, false},
    {1721, "v3_1721", "", "DMA - Register File (SR and IER)", "", kNone, U::SelectedDmaUnit, false},
    {1722, "v3_1722", "", "DMA - Register File (DR and ADR)", "", kNone, U::SelectedDmaUnit, false},
    {1723, "v3_1723", "", "DMA - Register File (WCR, AR1 and AR2)", "", kNone, U::SelectedDmaUnit,
     false},
    {173, "v3_173", "", "DMA - Bus Control Unit", "", k173, U::SelectedDmaUnit, false},
    {1731, "v3_1731", "", "DMA - Bus Control Unit - Interrupt Service", "", kNone,
     U::SelectedDmaUnit, false},
    {1732, "v3_1732", "", "DMA - Bus Control Unit - hold and hlda service", "", kNone,
     U::SelectedDmaUnit, false},
    {1733, "v3_1733", "", "DMA - Bus Control Unit - DMA master", "", kNone, U::SelectedDmaUnit,
     false},
    {174, "v3_174", "", "DMA - Control Unit DMA-Peripheral device", "", k174, U::SelectedDmaUnit,
     false},
    {1741, "v3_1741", "", "DMA - Control Unit DMA-Peripheral device", "", kNone, U::SelectedDmaUnit,
     false},
    {175, "v3_175", "", "DMA - Control Unit DMA Slave", "", k175, U::SelectedDmaUnit, false},
    {1751, "v3_1751", "", "DMA - Control Unit DMA Slave", "", kNone, U::SelectedDmaUnit, false},
    {176, "v3_176", "", "DMA - Control Unit DMA Master", "", k176, U::SelectedDmaUnit, false},
    {1761, "v3_1761", "", "DMA - Control Unit DMA Master", "", kNone, U::SelectedDmaUnit, false},
    {1762, "v3_1762", "", "DMA - Control Unit DMA Master", "", kNone, U::SelectedDmaUnit, false},
    {18, "v3_18", "", "PerCon - Peripheral controller", "", k18, U::SelectedUnit, false},
    {181, "v3_181", "", kDevice, kDeviceDma, k181, U::SelectedUnit, false},
    {1811, "v3_1811", "", kDevice, kDeviceDma, kNone, U::SelectedUnit, false},
    {1812, "v3_1812", "", kDeviceCu, kDeviceCuDma, k1812, U::SelectedUnit, false},
    {18121, "v3_18121", "", kDeviceCu, kDeviceCuDma, kNone, U::SelectedUnit, false},
    {1813, "v3_1813", "", kDevice, kDeviceDma, kNone, U::SelectedUnit, false},
    {182, "v3_182", "", "PerCon - Register File (CR)", "", k182, U::SelectedUnit, false},
    {1821, "v3_1821", "", "PerCon - Register File (SR and IER)", "", kNone, U::SelectedUnit, false},
    {1822, "v3_1822", "", "PerCon - Register File (DR and ADR)", "", kNone, U::SelectedUnit, false},
    {183, "v3_183", "", "PerCon - Bus Control Unit", "", k183, U::SelectedUnit, false},
    {1831, "v3_1831", "", "PerCon - Bus Control Unit - Interrupt Service", "", kNone,
     U::SelectedUnit, false},
    {184, "v3_184", "", "PerCon - Control Unit Peripheral controller-Peripheral device", "", k184,
     U::SelectedUnit, false},
    {1841, "v3_1841", "", "PerCon - Control Unit Peripheral controller-Peripheral device", "",
     kNone, U::SelectedUnit, false},
    {185, "v3_185", "", "PerCon - Control Unit Peripheral controller-Processor", "", k185,
     U::SelectedUnit, false},
    {1851, "v3_1851", "", "PerCon - Control Unit Peripheral controller-Processor", "", kNone,
     U::SelectedUnit, false},
    {19, "v3_19", "", "MEM - Memory module", "", k19, U::None, false},
    {191, "v3_191", "", "MEM - Bus control unit", "", kNone, U::None, false},
    {192, "v3_192", "", "MEM - Control unit", "", kNone, U::None, false},
};

// Offsets in twips from the shared window geometry, strip first and then main form. For 1162, the
// strip is at (15, 15) with height 1660 and width 9570, and the main form is at left 15, top 1680,
// with height 4470. Only the four windows with a companion form appear here.
constexpr CompanionPlacement kPlacements[] = {
    {1162, 15, 15, 1660, 9570, 15, 1680, 4470, 9570},
    {1163, 15, 15, 2300, 9570, 15, 2300, 3860, 9570},
    {1164, 15, 15, 2300, 9570, 15, 2300, 3860, 9570},
    {1174, 15, 15, 2400, 9570, 15, 2320, 3840, 9570},
};

}  // namespace

// Returns kTable alone; the system window must be fetched through SystemWindowEntry.
std::span<const SchematicWindow> SchematicWindowTable() {
    return kTable;
}

// A reference is safe to return because the object is a namespace-scope constexpr.
const SchematicWindow& SystemWindowEntry() {
    return kSystemWindow;
}

// Code 1 is answered without scanning. Sentinel child codes are negative and no entry has a
// negative code, so passing one yields nullptr.
const SchematicWindow* FindSchematicWindow(int code) {
    if (code == 1) return &kSystemWindow;
    for (const SchematicWindow& w : kTable) {
        if (w.code == code) return &w;
    }
    return nullptr;
}

// The companion comparison is guarded by !empty, so entries without a strip never match on it.
// Both "v3_1162" and "v3_1162p" therefore return entry 1162. No entry has an empty form, so an
// empty name yields nullptr.
const SchematicWindow* FindWindowByForm(std::string_view form) {
    if (form == kSystemWindow.form) return &kSystemWindow;
    for (const SchematicWindow& w : kTable) {
        if (w.form == form || (!w.companion.empty() && w.companion == form)) return &w;
    }
    return nullptr;
}

// The DMA title is used only when one exists and the unit is above 8. For window 181, unit 10
// gives "DMA - Peripheral device" and unit 3 gives the PerCon title. Windows with no DMA title
// return statusTitle for every unit.
std::string_view SchematicStatusTitle(const SchematicWindow& w, int selectedUnit) {
    if (!w.statusTitleDma.empty() && selectedUnit > 8) return w.statusTitleDma;
    return w.statusTitle;
}

// Returns nullptr for any code outside kPlacements, which includes every window whose companion
// field is empty.
const CompanionPlacement* FindCompanionPlacement(int code) {
    for (const CompanionPlacement& p : kPlacements) {
        if (p.code == code) return &p;
    }
    return nullptr;
}

}  // namespace drimo
