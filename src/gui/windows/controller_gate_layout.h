#pragma once
#include <QByteArray>

#include "core/painters/controller_gate_pages.h"

namespace drimo::gui {

// The layout of a controller control unit's gate page, written from its table: the input rails
// down the left (from the step decoder or entering at the top), the gates in rows to their right
// with a tap and a junction dot where each input leaves its rail, the OR of each group behind an
// input bar, and each output leaving under its name (on 184 and 185 back to the step counter).
QByteArray ControllerGateLayout(const drimo::GateNetPage& page);

}  // namespace drimo::gui
