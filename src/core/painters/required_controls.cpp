/*
 * Collects, for one form name, every control name that the window's painters write, by asking each
 * painter group for its list and appending the results in a fixed order. Overview and register
 * sections come first, then the flat lists of each unit. After those comes whichever generated
 * page (hardwired signal page, micro gate page, micro op page, I/O register page or controller
 * gate net) matches the form. Names are appended as found, with no sorting and no removal of
 * duplicates, so a name listed by two groups appears twice.
 */
#include "core/painters/required_controls.h"

#include "core/painters/alu_painters.h"
#include "core/painters/bus_control_painters.h"
#include "core/painters/controller_gate_pages.h"
#include "core/painters/controller_painters.h"
#include "core/painters/device_memory_painters.h"
#include "core/painters/dma_painters.h"
#include "core/painters/hardwired_cu_painters.h"
#include "core/painters/interrupt_painters.h"
#include "core/painters/io_register_pages.h"
#include "core/painters/micro_cu_painters.h"
#include "core/painters/micro_gate_pages.h"
#include "core/painters/micro_op_pages.h"
#include "core/painters/overview_painters.h"
#include "core/painters/register_painters.h"
#include "core/painters/signal_pages.h"

namespace drimo {

std::vector<std::string_view> RequiredControls(std::string_view form) {
    std::vector<std::string_view> names;
    // A section contributes its listed controls plus its value labels. An empty valueLabel means
    // the section writes no main value label, so it is skipped rather than pushed as an empty
    // name.
    for (const PaintSection& s : OverviewSections(form)) {
        names.insert(names.end(), s.controls.begin(), s.controls.end());
        if (!s.valueLabel.empty()) names.push_back(s.valueLabel);
        names.insert(names.end(), s.moreValueLabels.begin(), s.moreValueLabels.end());
    }
    // Register sections are read the same way as overview sections: their controls, the main value
    // label when it is non-empty, then the extra value labels.
    for (const PaintSection& s : RegisterSections(form)) {
        names.insert(names.end(), s.controls.begin(), s.controls.end());
        if (!s.valueLabel.empty()) names.push_back(s.valueLabel);
        names.insert(names.end(), s.moreValueLabels.begin(), s.moreValueLabels.end());
    }
    // The register group keeps its extra value labels and its page-rewritten controls outside its
    // sections, so both lists are appended here as well.
    for (std::string_view n : RegisterValueLabels(form)) names.push_back(n);
    for (std::string_view n : RegisterPageControls(form)) names.push_back(n);
    for (std::string_view n : HardwiredCuControls(form)) names.push_back(n);
    for (std::string_view n : AluControls(form)) names.push_back(n);
    for (std::string_view n : BusControlControls(form)) names.push_back(n);
    for (std::string_view n : InterruptControls(form)) names.push_back(n);
    for (std::string_view n : DeviceMemoryControls(form)) names.push_back(n);
    for (std::string_view n : MicroCuControls(form)) names.push_back(n);
    // Only the three hardwired signal forms pick a table: v3_1152 takes page 2, v3_1153 takes page
    // 1 and v3_1154 takes the unit's own signals. For any other form the span stays empty and the
    // loop below adds nothing.
    std::span<const SignalPageRow> page;
    if (form == "v3_1152") page = HardwiredPuSignalsPage2();
    if (form == "v3_1153") page = HardwiredPuSignalsPage1();
    if (form == "v3_1154") page = HardwiredCuOwnSignals();
    {
        for (const SignalPageRow& row : page) {
            // Single-input rows have an empty gate, and rows without a collapsed input have an
            // empty collapsed label, so empty names are dropped here instead of being listed.
            for (std::string_view n : {row.nameLabel, row.line, row.gate, row.collapsedLabel}) {
                if (!n.empty()) names.push_back(n);
            }
            // Single-input rows name an empty input line, and that line is filtered out in the
            // same way.
            for (const SignalPageInput& in : row.inputs) {
                if (!in.line.empty()) names.push_back(in.line);
            }
        }
    }
    // Each lookup returns null for a form that has no page of its kind; when a page exists, its
    // name list is built as a new vector and copied onto the end.
    if (const GatePage* gates = FindMicroGatePage(form)) {
        const std::vector<std::string_view> lines = GatePageLines(*gates);
        names.insert(names.end(), lines.begin(), lines.end());
    }
    if (const OpPage* ops = FindMicroOpPage(form)) {
        const std::vector<std::string_view> controls = OpPageControls(*ops);
        names.insert(names.end(), controls.begin(), controls.end());
    }
    if (const IoRegisterPage* ioPage = FindIoRegisterPage(form)) {
        const std::vector<std::string_view> controls = IoRegisterPageControls(*ioPage);
        names.insert(names.end(), controls.begin(), controls.end());
    }
    for (const std::string& n : DmaWindowControls(form)) names.push_back(n);
    for (std::string_view n : ControllerControls(form)) names.push_back(n);
    if (const GateNetPage* gates = FindControllerGatePage(form)) {
        const std::vector<std::string_view> controls = GateNetPageControls(*gates);
        names.insert(names.end(), controls.begin(), controls.end());
    }
    return names;
}

}  // namespace drimo
