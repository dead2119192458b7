/*
 * Resolves Up for a window code: it gives the parent window, the forms to unload, and any extra
 * step the caller must take. Each rule covers a range of sibling codes. Windows 17, 18, 181, 1155
 * and 1171 to 1174 pick their parent from the unit counts, the selected unit or the control unit
 * kind. A code that no rule matches, or a rule whose condition fails, returns a step with changes
 * false.
 */
#include "core/windows/parent_rule.h"

namespace drimo {

namespace {

using SV = std::string_view;
// Each list holds the forms its rule unloads and is named after the first window of its range. The
// caller's UnloadForm ignores forms that are not loaded, so a list can name every sibling,
// whichever one is open.
constexpr SV kU1[] = {"v3_1", "v3_34"};
constexpr SV kU11[] = {"v3_11", "v3_19"};
constexpr SV kU17[] = {"v3_17"};
constexpr SV kU18[] = {"v3_18"};
constexpr SV kU111[] = {"v3_111", "v3_112", "v3_113", "v3_114",
                        "v3_115", "v3_116", "v3_117", "v3_118"};
constexpr SV kU131[] = {"v3_131", "v3_132", "v3_133"};
constexpr SV kU172[] = {"v3_172", "v3_173", "v3_174", "v3_175", "v3_176"};
constexpr SV kU181[] = {"v3_181"};
constexpr SV kU182[] = {"v3_182", "v3_183", "v3_184", "v3_185"};
constexpr SV kU191[] = {"v3_191", "v3_192"};
constexpr SV kU1111[] = {"v3_1111", "v3_1112", "v3_1113", "v3_1114", "v3_1115", "v3_1116"};
constexpr SV kU1121[] = {"v3_1121", "v3_1122"};
constexpr SV kU1131[] = {"v3_1131", "v3_1132", "v3_1133"};
constexpr SV kU1141[] = {"v3_1141", "v3_1142", "v3_1143"};
constexpr SV kU1151[] = {"v3_1151", "v3_1152", "v3_1153", "v3_1154"};
constexpr SV kU1155[] = {"v3_1155"};
constexpr SV kU1161[] = {"v3_1161",  "v3_1162", "v3_1162p", "v3_1163",
                         "v3_1163p", "v3_1164", "v3_1164p"};
constexpr SV kU1171[] = {"v3_1171", "v3_1172", "v3_1173", "v3_1174", "v3_1174p"};
constexpr SV kU1721[] = {"v3_1721", "v3_1722", "v3_1723"};
constexpr SV kU1731[] = {"v3_1731", "v3_1732", "v3_1733"};
constexpr SV kU1741[] = {"v3_1741"};
constexpr SV kU1751[] = {"v3_1751"};
constexpr SV kU1761[] = {"v3_1761", "v3_1762"};
constexpr SV kU1811[] = {"v3_1811", "v3_1812", "v3_1813"};
constexpr SV kU1821[] = {"v3_1821", "v3_1822"};
constexpr SV kU1831[] = {"v3_1831"};
constexpr SV kU1841[] = {"v3_1841"};
constexpr SV kU1851[] = {"v3_1851"};
constexpr SV kU11211[] = {"v3_11211", "v3_11212", "v3_11213", "v3_11214"};
constexpr SV kU11411[] = {"v3_11411", "v3_11412"};
constexpr SV kU18121[] = {"v3_18121"};

// Any step built here has changes set. A rule that returns the default ParentStep leaves the
// windows alone.
ParentStep To(int parent, std::span<const SV> unload) {
    ParentStep s;
    s.changes = true;
    s.parent = static_cast<std::int16_t>(parent);
    s.unload = unload;
    return s;
}

bool In(int code, int lo, int hi) {
    return code >= lo && code <= hi;
}

}  // namespace

ParentStep ParentWindowRule(int code, int selectedUnit, const UnitCounts& counts,
                            int controlUnitKind) {
    // The counts are indexed by DeviceGroup: 0 is the first controller group, 1 the second, 2 DMA.
    const int kp1 = counts[static_cast<int>(DeviceGroup::Kp1)];
    const int kp2 = counts[static_cast<int>(DeviceGroup::Kp2)];
    const int dma = counts[static_cast<int>(DeviceGroup::Dma)];
    ParentStep s;
    if (code == 1) return To(kStartWindowCode, kU1);
    if (code == 11 || code == 19) return To(1, kU11);
    // Window 17 goes up to the system window when there is one DMA unit, to group window 133 when
    // there are several, and nowhere when there are none.
    if (code == 17) {
        if (dma == 1) return To(1, kU17);
        if (dma > 1) {
            s = To(133, kU17);
            s.prepare = GroupPreparation::DmaGroup;
        }
        return s;
    }
    if (code == 18) {
        // Units 1 to 4 belong to the first controller group and units above 4 to the second. With
        // selectedUnit 3 and kp1 1, no row matches, so Up does nothing.
        if (selectedUnit == 1 && kp1 == 1) return To(1, kU18);
        if (selectedUnit < 5 && kp1 > 1) {
            s = To(131, kU18);
            s.prepare = GroupPreparation::ControllerGroup1;
            return s;
        }
        if (selectedUnit == 5 && kp2 == 1) return To(1, kU18);
        if (selectedUnit > 4 && kp2 > 1) {
            s = To(132, kU18);
            s.prepare = GroupPreparation::ControllerGroup2;
        }
        return s;
    }
    // Leaving a CPU sub-block window or a device group window sets resetCpuSubBlock, which the
    // caller turns into CpuSubBlock 0.
    if (In(code, 111, 118)) {
        s = To(11, kU111);
        s.resetCpuSubBlock = true;
        return s;
    }
    if (In(code, 131, 133)) {
        s = To(1, kU131);
        s.resetCpuSubBlock = true;
        return s;
    }
    if (In(code, 172, 176)) return To(17, kU172);
    // Window 181 goes up to 17 when the selected unit is above 8, and to 18 otherwise.
    if (code == 181) return To(selectedUnit > 8 ? 17 : 18, kU181);
    if (In(code, 182, 185)) return To(18, kU182);
    if (In(code, 191, 192)) return To(19, kU191);
    if (In(code, 1111, 1116)) return To(111, kU1111);
    if (In(code, 1121, 1122)) return To(112, kU1121);
    if (In(code, 1131, 1133)) return To(113, kU1131);
    if (In(code, 1141, 1143)) return To(114, kU1141);
    if (In(code, 1151, 1154)) return To(115, kU1151);
    if (code == 1155) {
        // Control unit kinds 0 to 3 lead back to windows 115 to 118; for example, kind 2 goes to
        // 117. Any other kind makes Up do nothing.
        if (In(controlUnitKind, 0, 3)) return To(115 + controlUnitKind, kU1155);
        return s;
    }
    if (In(code, 1161, 1164)) return To(116, kU1161);
    // Only kind 2 returns to 117; every other kind, including values outside 0 to 3, returns to
    // 118.
    if (In(code, 1171, 1174)) return To(controlUnitKind == 2 ? 117 : 118, kU1171);
    if (In(code, 1721, 1723)) return To(172, kU1721);
    if (In(code, 1731, 1733)) return To(173, kU1731);
    if (code == 1741) return To(174, kU1741);
    if (code == 1751) return To(175, kU1751);
    if (In(code, 1761, 1762)) return To(176, kU1761);
    if (In(code, 1811, 1813)) return To(181, kU1811);
    if (In(code, 1821, 1822)) return To(182, kU1821);
    if (code == 1831) return To(183, kU1831);
    if (code == 1841) return To(184, kU1841);
    if (code == 1851) return To(185, kU1851);
    if (In(code, 11211, 11214)) return To(1121, kU11211);
    if (In(code, 11411, 11412)) return To(1141, kU11411);
    if (code == 18121) return To(1812, kU18121);
    return s;
}

}  // namespace drimo
