#pragma once
// A painter's surroundings with nothing drawn yet: an empty signal table behind the snapshot, the
// pen at its defaults and a form that records what is drawn on it.

#include <cstdint>

#include "core/painters/paint_sections.h"
#include "core/painters/pen.h"

namespace drimo::testing {

struct PainterFixture {
    SignalTableText table{};
    SnapshotView snap;
    PainterPen pen;
    RecordingFormState form{"v3_test"};
    PainterFixture() {
        snap.signalTable = &table;
        pen.SetDefault();
        pen.ApplyDefault();
    }
    PaintContext ctx(std::int16_t unit = 0) { return PaintContext{snap, pen, unit}; }
};

}  // namespace drimo::testing
