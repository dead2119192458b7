#pragma once
#include <span>
#include <string_view>

#include "core/painters/window_painter.h"

namespace drimo {

struct PainterEntry {
    std::string_view form;  // main form or upper strip
    std::string_view name;  // the painter's own name, for messages
    WindowPainter paint;    // nullptr until the window's painter exists
};

// One row per form that has a painter: the 80 windows and the four upper strips.
std::span<const PainterEntry> PainterTable();

// The painter of a form, or nullptr when the form has none (yet).
WindowPainter FindPainter(std::string_view form);

}  // namespace drimo
