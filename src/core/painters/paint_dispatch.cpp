/*
 * Routes repainting to the painters registered by form name. The window code is looked up with
 * FindSchematicWindow, and each painter gets a PaintContext holding the snapshot, the shared pen
 * and a unit argument chosen by the window's UnitArgument.
 */
#include "core/painters/paint_dispatch.h"

#include "core/painters/painter_registry.h"
#include "core/windows/window_table.h"

namespace drimo {

namespace {
// Does nothing when no painter is registered for the form or when forms has no state for it.
void PaintForm(std::string_view form, const PaintContext& ctx, FormLookup& forms) {
    WindowPainter paint = FindPainter(form);
    if (paint == nullptr) return;
    if (FormState* state = forms.Form(form)) paint(ctx, *state);
}
}  // namespace

// Unknown codes, and enum values outside the listed cases, give 0.
std::int16_t PainterUnitArgument(int code, std::int16_t selectedUnit,
                                 std::int16_t selectedDmaUnit) {
    const SchematicWindow* w = FindSchematicWindow(code);
    if (w == nullptr) return 0;
    switch (w->unit) {
        case UnitArgument::None:
            return 0;
        case UnitArgument::SelectedDmaUnit:
            return selectedDmaUnit;
        case UnitArgument::SelectedUnit:
            return selectedUnit;
    }
    return 0;
}

void Paint_CurrentWindow(const RepaintTarget& target, const SnapshotView& snapshot, PainterPen& pen,
                         FormLookup& forms) {
    const SchematicWindow* w = FindSchematicWindow(target.ActiveWindowCode);
    if (w == nullptr) return;
    const PaintContext ctx{
        snapshot, pen, PainterUnitArgument(w->code, target.SelectedUnit, target.SelectedDmaUnit)};
    // The companion form is painted before the main form, and both use the same context.
    if (!w->companion.empty()) PaintForm(w->companion, ctx, forms);
    PaintForm(w->form, ctx, forms);
}

void ActivationPainter::PaintForm(std::string_view form, int windowCode, std::int16_t selectedUnit,
                                  std::int16_t selectedDmaUnit, FormState& state) {
    if (WindowPainter paint = FindPainter(form)) {
        const PaintContext ctx{snapshot_, pen_,
                               PainterUnitArgument(windowCode, selectedUnit, selectedDmaUnit)};
        paint(ctx, state);
    }
}

}  // namespace drimo
