/*
 * Names the unit groups on five bus control and interrupt windows from the configured unit counts.
 * A fixed table gives, for each window code, the labels that carry group names. Find picks that
 * window's row, and ApplyUnitGroupLabels rewrites the captions in the given form.
 */
#include "core/windows/unit_group_labels.h"

#include <array>

namespace drimo {

namespace {

struct GroupLabels {
    int code;
    std::array<std::string_view, 2> dma;
    std::string_view kp1;
    std::string_view kp2;
};

// Each row holds a window code, up to two DMA labels, then the KP1 and KP2 labels; an empty name
// means the window has no such label.
constexpr GroupLabels kWindows[] = {
    {113, {"Label11(9)", ""}, "", ""},
    {1132, {"Label2(18)", "Label2(21)"}, "", ""},
    {114, {"Label3(40)", ""}, "Label3(39)", "Label3(19)"},
    {1141, {"Label2(33)", ""}, "Label2(37)", "Label2(50)"},
    {11411, {"Label3(60)", ""}, "Label3(68)", "Label3(67)"},
};

const GroupLabels* Find(int code) {
    for (const GroupLabels& g : kWindows) {
        if (g.code == code) return &g;
    }
    return nullptr;
}

}  // namespace

void ApplyUnitGroupLabels(int code, std::string_view language, const UnitCounts& counts,
                          FormState& form) {
    const GroupLabels* g = Find(code);
    if (g == nullptr) return;
    const bool english = language == "E";
    // counts[2] is the DMA count; any count but one leaves the DMA labels as drawn.
    if (counts[2] == 1) {
        for (std::string_view label : g->dma) {
            if (!label.empty()) form.SetCaption(label, "DMA");
        }
    }
    const struct {
        std::string_view label;
        int count;
        std::string_view one, oneE, manyE;
    } kp[] = {{g->kp1, counts[0], "KP1", "PC1", "PC1.x"},
              {g->kp2, counts[1], "KP2", "PC2", "PC2.x"}};
    for (const auto& k : kp) {
        if (k.label.empty()) continue;
        // English writes the group name first, and a count of one then overwrites it. Example:
        // window 114 with counts {1,0,1} ends with Label3(39) "PC1" and Label3(19) "PC2.x".
        if (english) form.SetCaption(k.label, k.manyE);
        if (k.count == 1) form.SetCaption(k.label, english ? k.oneE : k.one);
    }
}

}  // namespace drimo
