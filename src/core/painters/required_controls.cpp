#include "core/painters/required_controls.h"

#include "core/painters/overview_painters.h"
#include "core/painters/register_painters.h"
#include "core/painters/signal_pages.h"

namespace drimo {

std::vector<std::string_view> RequiredControls(std::string_view form) {
    std::vector<std::string_view> names;
    for (const PaintSection& s : OverviewSections(form)) {
        names.insert(names.end(), s.controls.begin(), s.controls.end());
        if (!s.valueLabel.empty()) names.push_back(s.valueLabel);
        names.insert(names.end(), s.moreValueLabels.begin(), s.moreValueLabels.end());
    }
    for (const PaintSection& s : RegisterSections(form)) {
        names.insert(names.end(), s.controls.begin(), s.controls.end());
        if (!s.valueLabel.empty()) names.push_back(s.valueLabel);
        names.insert(names.end(), s.moreValueLabels.begin(), s.moreValueLabels.end());
    }
    for (std::string_view n : RegisterValueLabels(form)) names.push_back(n);
    if (form == "v3_1153") {
        for (const SignalPageRow& row : HardwiredPuSignalsPage1()) {
            for (std::string_view n : {row.nameLabel, row.line, row.gate, row.collapsedLabel}) {
                if (!n.empty()) names.push_back(n);
            }
            for (const SignalPageInput& in : row.inputs) {
                if (!in.line.empty()) names.push_back(in.line);
            }
        }
    }
    return names;
}

}  // namespace drimo
