/*
 * Paints the hardwired control unit's signal pages from a snapshot. PaintSignalPage first lights
 * each row's signal line, taken from a snapshot entry or from the live CPU signal field. It then
 * lights each gate input whose step equals the step value that SnapshotStepValueT reads. A
 * collapsed input stands for the signal's steps that have no input of their own; these come from
 * HardwiredSteps, and the input's caption shows the step in hex. The three Paint_ functions only
 * bind one page's row table, and the pen is returned to its default when painting ends.
 */
#include "core/painters/signal_page_painters.h"

#include <algorithm>
#include <cstdio>

#include "core/model/machine.h"
#include "core/painters/pen.h"
#include "core/painters/snapshot_entries.h"
#include "core/sim/bit_views.h"

namespace drimo {

int SnapshotStepValueT(const SnapshotView& s) {
    if (s.bits != nullptr) return s.bits->StepValueT;
    // Without bit views the counter is parsed from its entry, which must be exactly eight '0' or
    // '1' characters with the most significant bit first. For example, "00010110" gives 22, and
    // any other length or character yields 255.
    const std::string_view e = s.Entry(entry::StepCounterBits);
    if (e.size() != 8) return 255;
    int v = 0;
    for (char c : e) {
        if (c != '0' && c != '1') return 255;
        v = v * 2 + (c - '0');
    }
    const bool pcOut = s.machine != nullptr && s.machine->cpu.sig.PCout == 1;
    // A counter of 0 counts as a real step only while PCout is 1. Otherwise 255 is returned, and
    // no input in the page tables carries that step.
    return v == 0 && !pcOut ? 255 : v;
}

void PaintSignalPage(const PaintContext& ctx, FormState& form,
                     std::span<const SignalPageRow> rows) {
    const SnapshotView& snap = ctx.snapshot;
    PainterPen& pen = ctx.pen;
    for (const SignalPageRow& row : rows) {
        // Rows marked kFromSignals read the CPU signal through their member pointer. A missing
        // machine or a null field leaves the line unlit.
        const bool on = row.entry != kFromSignals
                            ? snap.EntryIsOne(row.entry)
                            : snap.machine != nullptr && row.field != nullptr &&
                                  snap.machine->cpu.sig.*row.field == 1;
        Pen_SetFromTest(pen, on);
        Pen_PaintLine(pen, form, row.line);
    }
    // The step value is read once here and is shared by every gate input on the page.
    const int t = SnapshotStepValueT(snap);
    for (const SignalPageRow& row : rows) {
        // Rows without a gate, which are the single-input rows, get no inputs drawn.
        if (row.gate.empty()) continue;
        for (const SignalPageInput& in : row.inputs) {
            bool lit = in.step == t;
            // For example, suppose a Xin row has inputs at steps 0x00, 0x03 and a collapsed input.
            // If t is 0x10 and 0x10 is one of Xin's steps, the collapsed input lights and its
            // caption becomes "10". If t is 0x03, Line11 lights instead and the caption falls back
            // to "x".
            if (in.step == kCollapsedInput) {
                // Every step of the signal that no single input of the gate shows.
                const std::vector<int> steps = HardwiredSteps(row);
                const bool single =
                    std::any_of(row.inputs.begin(), row.inputs.end(),
                                [t](const SignalPageInput& i) { return i.step == t; });
                lit = !single && std::find(steps.begin(), steps.end(), t) != steps.end();
                char hex[4];
                // Masking t to one byte keeps the text to at most two hex digits, which fits the
                // four-byte buffer along with its terminator.
                std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(t & 0xFF));
                form.SetCaption(row.collapsedLabel,
                                lit ? std::string_view(hex) : std::string_view("x"));
            }
            Pen_SetFromTest(pen, lit);
            Pen_PaintLine(pen, form, in.line);
        }
    }
    Pen_RestoreDefault(pen);
}

void Paint_HardwiredCuPuSignalsPage1(const PaintContext& ctx, FormState& form) {
    PaintSignalPage(ctx, form, HardwiredPuSignalsPage1());
}

void Paint_HardwiredCuPuSignalsPage2(const PaintContext& ctx, FormState& form) {
    PaintSignalPage(ctx, form, HardwiredPuSignalsPage2());
}

void Paint_HardwiredCuOwnSignals(const PaintContext& ctx, FormState& form) {
    PaintSignalPage(ctx, form, HardwiredCuOwnSignals());
}

}  // namespace drimo
