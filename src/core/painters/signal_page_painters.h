#pragma once
#include "core/painters/signal_pages.h"
#include "core/painters/window_painter.h"

namespace drimo {

// The step value the signal pages light their inputs by: the bit views' StepValueT when the
// snapshot carries them, else the step counter's entry; 255 (no input lit) while the counter is
// 0 and PCout is 0, or when the entry is no step.
int SnapshotStepValueT(const SnapshotView& snapshot);

// The gate display rule of the hardwired unit's signal pages: every signal line from its entry,
// then every gate input from the step value, a collapsed input showing the step it stands for.
void PaintSignalPage(const PaintContext& ctx, FormState& form, std::span<const SignalPageRow> rows);

void Paint_HardwiredCuPuSignalsPage1(const PaintContext& ctx, FormState& form);
void Paint_HardwiredCuPuSignalsPage2(const PaintContext& ctx, FormState& form);
void Paint_HardwiredCuOwnSignals(const PaintContext& ctx, FormState& form);

}  // namespace drimo
