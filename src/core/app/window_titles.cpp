/*
 * Derives everything a window change shows from its window code: the two status titles, the
 * step-text unit, red labels in the CPU hierarchy, and the CPU window a hierarchy label leads to.
 * Codes are sorted into CPU, DMA, peripheral-controller, device and memory windows by the range
 * predicates below, and every lookup that finds nothing falls back to "-", nullopt, 0 or an empty
 * caption. Win_SetTitles applies these in order through the TitleShell: titles, hierarchy marks,
 * step text with clock bar and graph, and a snapshot refresh in run modes.
 */
#include "core/app/window_titles.h"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "core/windows/window_table.h"

namespace drimo {

namespace {

// Both helpers are inclusive: Between(code, 111, 118) holds for 111 and 118.
bool In(int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}
bool Between(int code, int lo, int hi) {
    return code >= lo && code <= hi;
}

// Only listed codes count, so 1123, which lies between 1122 and 1131, is not a CPU window.
bool IsCpuWindow(int code) {
    return code == 11 || Between(code, 111, 118) || Between(code, 1111, 1116) ||
           In(code, {1121, 1122}) || Between(code, 1131, 1133) || Between(code, 1141, 1143) ||
           Between(code, 1151, 1155) || Between(code, 1161, 1164) || Between(code, 1171, 1174) ||
           Between(code, 11211, 11214) || In(code, {11411, 11412});
}
bool IsDmaWindow(int code) {
    return code == 17 || Between(code, 172, 176) || Between(code, 1721, 1723) ||
           Between(code, 1731, 1733) || In(code, {1741, 1751, 1761, 1762});
}
bool IsKpWindow(int code) {
    return code == 18 || Between(code, 182, 185) || In(code, {1821, 1822, 1831, 1841, 1851});
}
bool IsDeviceWindow(int code) {
    return In(code, {181, 1811, 1812, 1813, 18121});
}
bool IsMemWindow(int code) {
    return In(code, {19, 191, 192});
}

struct Title {
    int code;
    std::string_view text;
};

// A fallback looked up last by SectionTitle for codes no predicate claims.
constexpr Title kSection[] = {
    {0, "Complete Initialization"},
    {1, "System"},
    {32, "Show memory locations, registers and signals"},
    {33, "Show registers"},
    {35, "Show signals"},
    {51, "Show / Change - MEM - Editor/Assembler/Loader"},
    {351, "Lists of signals"},
    {2000, "Complete Initialization - system"},
    {10002, "Partial Initialization"},
    {10003, "Show / Change"},
};

// The index into this array is the label index used by kMarks, Win_MarkHierarchy and CpuMapWindow;
// 31 is "PU" and 32 is "CPU".
constexpr std::string_view kLabels[kHierarchyLabelCount] = {
    "RF",        "GPR",    "SP,PC,H", "IRH,IRL",   "VCZN", "ITPE", "L0,L1", "EU",  "ALU",
    "AB",        "LB",     "SB",      "MB",        "GI",   "BCU",  "AR,DR", "ARB", "CTRL",
    "PSW",       "ISU",    "MI",      "MR",        "MIR",  "IA",   "II",    "CU",  "GCS PU p1",
    "GCS PU p2", "GCS CU", "Branch",  "New value", "PU",   "CPU"};

struct Mark {
    int code;
    int first;
    int second;  // -1 for none
};

// Several codes share a label, e.g. 1151, 1161 and 1171 all light index 30, "New value"; code 11
// lights both "CPU" and "PU".
constexpr Mark kMarks[] = {
    {11, 32, 31},    {111, 0, 18},    {112, 7, -1},    {113, 14, -1},   {114, 19, -1},
    {115, 25, -1},   {116, 25, -1},   {117, 25, -1},   {118, 25, -1},   {1111, 2, -1},
    {1112, 1, -1},   {1113, 4, -1},   {1114, 6, -1},   {1115, 5, -1},   {1116, 3, -1},
    {1121, 8, -1},   {11211, 9, -1},  {11212, 10, -1}, {11213, 11, -1}, {11214, 12, -1},
    {1122, 13, -1},  {1131, 15, -1},  {1132, 16, -1},  {1133, 17, -1},  {1141, 20, -1},
    {11411, 22, -1}, {11412, 21, -1}, {1142, 24, -1},  {1143, 23, -1},  {1151, 30, -1},
    {1161, 30, -1},  {1171, 30, -1},  {1152, 27, -1},  {1162, 27, -1},  {1172, 27, -1},
    {1153, 26, -1},  {1163, 26, -1},  {1173, 26, -1},  {1154, 28, -1},  {1164, 28, -1},
    {1174, 28, -1},  {1155, 29, -1},
};

std::string_view Find(std::span<const Title> table, int code) {
    for (const Title& t : table)
        if (t.code == code) return t.text;
    // "-" is the same placeholder ComponentTitle returns for an unknown code.
    return "-";
}

}  // namespace

std::string ComponentTitle(int code, int selectedUnit) {
    // Codes 1 and 2000 share the system title; other codes take the window table's status title
    // for the selected unit.
    if (code == 1 || code == 2000) return std::string(kSystemTitle);
    // The schematic windows' titles are the window table's.
    if (const SchematicWindow* w = FindSchematicWindow(code))
        return std::string(SchematicStatusTitle(*w, selectedUnit));
    return "-";
}

// The banner code is tested first; device windows take the DMA text when the selected unit is
// above 8, e.g. unit 9.
std::string SectionTitle(int code, int selectedUnit) {
    if (code == 1000) return std::string(kCourseBanner);
    if (IsCpuWindow(code)) return "Central Processing Unit";
    if (IsDmaWindow(code)) return "DMA controller with Peripheral device";
    if (IsKpWindow(code)) return "Peripheral controller with Peripheral device";
    if (IsDeviceWindow(code))
        return selectedUnit > 8 ? "DMA controller with Peripheral device"
                                : "Peripheral controller with Peripheral device";
    if (IsMemWindow(code)) return "Memory";
    if (In(code, {131, 132})) return "'Daisy chain' Peripheral controller devices ";
    if (code == 133) return "'Daisy chain' DMA devices ";
    return std::string(Find(kSection, code));
}

std::optional<StepTextUnit> StepTextUnitOf(int code, int selectedUnit) {
    // The daisy-chain windows 131..133 show the CPU step text; codes outside every class give
    // nullopt and leave the step text as it is.
    if (code == 1 || IsCpuWindow(code) || Between(code, 131, 133)) return StepTextUnit{"CPU", 0};
    if (IsDmaWindow(code)) return StepTextUnit{"DMA", selectedUnit};
    if (IsKpWindow(code)) return StepTextUnit{"KP", selectedUnit};
    if (IsMemWindow(code)) return StepTextUnit{"MEM", 0};
    if (IsDeviceWindow(code)) return StepTextUnit{"PER", selectedUnit};
    return std::nullopt;
}

int HierarchyCode(int code) {
    // Windows outside the CPU tree are marked as window 1, and kMarks has no row for 1, so e.g.
    // code 17 lights no label.
    return code == 1 || IsCpuWindow(code) ? code : 1;
}

std::string_view HierarchyLabelCaption(int index) {
    return index >= 0 && index < kHierarchyLabelCount ? kLabels[index] : std::string_view{};
}

std::array<bool, kHierarchyLabelCount> Win_MarkHierarchy(int code) {
    std::array<bool, kHierarchyLabelCount> red{};
    // Every matching row adds its labels.
    for (const Mark& m : kMarks) {
        if (m.code != code) continue;
        red[m.first] = true;
        if (m.second >= 0) red[m.second] = true;
    }
    return red;
}

// Out-of-range labels give 0; kind selects one of four variants and falls back to 0 when out of
// range, with kind 3 repeating kind 2's windows.
int CpuMapWindow(int labelIndex, int kind) {
    static constexpr int kFixed[kHierarchyLabelCount] = {
        111,   1112,  1111, 1116, 1113, 1115, 1114, 112,  1121, 11211, 11212,
        11213, 11214, 1122, 113,  1131, 1132, 1133, 111,  114,  1141,  11412,
        11411, 1143,  1142, 0,    0,    0,    0,    1155, 0,    11,    11};
    if (labelIndex < 0 || labelIndex >= kHierarchyLabelCount) return 0;
    if (kind < 0 || kind > 3) kind = 0;
    static constexpr int kNewValue[4] = {1151, 1161, 1171, 1171};
    static constexpr int kPage1[4] = {1153, 1163, 1173, 1173};
    static constexpr int kPage2[4] = {1152, 1162, 1172, 1172};
    static constexpr int kCu[4] = {1154, 1164, 1174, 1174};
    // Index 25 with kind 2 gives 117, and index 26 with kind 1 gives 1163; other indices ignore
    // kind, so 18 and 31 lead to 111 and 11.
    switch (labelIndex) {
        case 25:
            return 115 + kind;
        case 26:
            return kPage1[kind];
        case 27:
            return kPage2[kind];
        case 28:
            return kCu[kind];
        case 30:
            return kNewValue[kind];
        default:
            return kFixed[labelIndex];
    }
}

void Win_RefreshStepText(int code, int selectedUnit, TitleShell& shell) {
    if (auto u = StepTextUnitOf(code, selectedUnit))
        shell.SetStepText(shell.GetStepText(u->unit, u->device));
    // The clock bar is re-switched from its tick box and the graph redrawn even when the step text
    // is left unchanged.
    shell.Cfg_SwitchClockBar(shell.ClockBarTicked() ? "Pali" : "Gasi");
    shell.Sim_DrawClockGraph();
}

void Win_SetTitles(int code, int selectedUnit, std::string_view runMode, TitleShell& shell) {
    shell.SetStatusTitles(ComponentTitle(code, selectedUnit), SectionTitle(code, selectedUnit));
    shell.MarkHierarchy(Win_MarkHierarchy(HierarchyCode(code)));
    Win_RefreshStepText(code, selectedUnit, shell);
    // Only these four run modes refresh the snapshot; any other mode leaves it as it was.
    if (runMode == "Demo" || runMode == "Clk+" || runMode == "Ins+" || runMode == "Prg+")
        shell.RefreshSnapshot();
}

}  // namespace drimo
