#pragma once
#include <cstdint>

#include "core/painters/pen.h"
#include "core/painters/snapshot_view.h"
#include "core/windows/form_state.h"

namespace drimo {

// What every painter gets: the snapshot to read, the shared pen, and for the windows of one DMA
// unit, controller or device the DeviceNumber they show (0 elsewhere).
struct PaintContext {
    const SnapshotView& snapshot;
    PainterPen& pen;
    std::int16_t unit = 0;
};

// A painter writes colours, captions and visibility of its own form, and the pen; nothing else.
using WindowPainter = void (*)(const PaintContext&, FormState&);

}  // namespace drimo
