#pragma once
#include <cstdint>
#include <string_view>

#include "core/painters/window_painter.h"

namespace drimo {

struct RepaintTarget {
    std::int16_t ActiveWindowCode = 0;
    std::int16_t SelectedUnit = 0;
    std::int16_t SelectedDmaUnit = 0;
};

// Repaints the open window after a step: its painter, for a two-form window the upper strip's
// first. Codes that are not schematic windows paint nothing. The window that is open decides,
// not the configuration.
void Paint_CurrentWindow(const RepaintTarget& target, const SnapshotView& snapshot, PainterPen& pen,
                         FormLookup& forms);

// The unit number the painter of a window is given.
std::int16_t PainterUnitArgument(int code, std::int16_t selectedUnit, std::int16_t selectedDmaUnit);

// Paints an activated form with its painter, from the snapshot and with the shared pen.
class ActivationPainter : public FormPainter {
  public:
    ActivationPainter(const SnapshotView& snapshot, PainterPen& pen)
        : snapshot_(snapshot), pen_(pen) {}
    void PaintForm(std::string_view form, int windowCode, std::int16_t selectedUnit,
                   std::int16_t selectedDmaUnit, FormState& state) override;

  private:
    const SnapshotView& snapshot_;
    PainterPen& pen_;
};

}  // namespace drimo
