/*
 * Paints schematic wires and buses from PaintSection records and runs lists of them in order. Each
 * section sets the shared pen from its source, may swap in the high-impedance colour, and paints
 * its controls one by one or as a group guarded by a representative. It then applies its
 * SectionThen step to the pen. The pen carries over from one section to the next, so the order of
 * a list matters.
 */
#include "core/painters/paint_sections.h"

namespace drimo {

namespace {
// An index below 0 or above 12 reads as inactive, so nothing outside the 13 elements is ever read.
bool ChainIsOne(const std::array<int, 13>& chain, int d) {
    return d >= 0 && d < static_cast<int>(chain.size()) && chain[static_cast<std::size_t>(d)] == 1;
}
}  // namespace

void RunPaintSection(const PaintContext& ctx, FormState& form, const PaintSection& s) {
    const SnapshotView& snap = ctx.snapshot;
    PainterPen& pen = ctx.pen;
    switch (s.source) {
        case SectionSource::Entry:
            Pen_SetFromTest(pen, snap.EntryIsOne(s.index));
            break;
        case SectionSource::KpIntaOut:
            Pen_SetFromTest(pen, ChainIsOne(snap.kpIntaOut, s.index));
            break;
        case SectionSource::DmaIntaOut:
            Pen_SetFromTest(pen, ChainIsOne(snap.dmaIntaOut, s.index));
            break;
        case SectionSource::DmaHldaOut:
            Pen_SetFromTest(pen, ChainIsOne(snap.dmaHldaOut, s.index));
            break;
        case SectionSource::HldrLevel:
            Pen_SetFromTest(pen, snap.hldrLevel == 1);
            break;
        case SectionSource::Bus:
            Pen_ShowBusValue(pen, form, snap.Driven(static_cast<BusLine>(s.undriven)),
                             snap.Entry(s.index), s.valueLabel);
            for (std::string_view label : s.moreValueLabels) {
                Pen_ShowBusValue(pen, form, snap.Driven(static_cast<BusLine>(s.undriven)),
                                 snap.Entry(s.index), label);
            }
            break;
        case SectionSource::Test:
            // A Test section with no test function paints as inactive (blue).
            Pen_SetFromTest(pen, s.test != nullptr && s.test(snap, ctx.unit));
            break;
    }
    // Bus sections are left out here because Pen_ShowBusValue already picked silver or
    // high-impedance from the same driven test.
    if (s.source != SectionSource::Bus && s.undriven != kNoUndrivenCheck) {
        Pen_SetHighZIfUndriven(pen, snap.Driven(static_cast<BusLine>(s.undriven)));
    }
    // With an empty skipOn every control is written each time. Otherwise the whole group is left
    // untouched when its representative already has the pen's colour.
    if (s.skipOn.empty()) {
        for (std::string_view c : s.controls) Pen_PaintControl(pen, form, c);
    } else {
        Pen_PaintGroup(pen, form, s.skipOn, s.controls);
    }
    switch (s.then) {
        case SectionThen::None:
            break;
        case SectionThen::ResetGreen:
            Pen_ResetGreen(pen);
            break;
        case SectionThen::RestoreDefault:
            Pen_RestoreDefault(pen);
            break;
        case SectionThen::ResetGreenRestoreDefault:
            Pen_ResetGreen(pen);
            Pen_RestoreDefault(pen);
            break;
    }
}

void RunPaintSections(const PaintContext& ctx, FormState& form,
                      std::span<const PaintSection> sections) {
    // Sections run in array order and share ctx.pen, so one section's SectionThen step decides the
    // red, green and blue the next one starts from.
    for (const PaintSection& s : sections) RunPaintSection(ctx, form, s);
}

}  // namespace drimo
