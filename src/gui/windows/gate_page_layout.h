#pragma once
#include <QByteArray>

#include "core/painters/micro_gate_pages.h"

namespace drimo::gui {

// The layout of a microprogrammed unit's gate page, written from its table: columns of AND
// gates, each input beginning at its caption "CW<bit>" and ending at the gate (or at the input
// bar of a gate of three inputs or more), an inversion circle where the bit must be 0, the output
// running right under the signal's name; a single-bit signal is one straight line.
QByteArray GatePageLayout(const drimo::GatePage& page);

}  // namespace drimo::gui
