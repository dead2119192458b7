#pragma once
#include <QByteArray>

#include "core/painters/micro_gate_pages.h"
#include "core/painters/micro_op_pages.h"

namespace drimo::gui {

// The layout of a microprogrammed unit's gate page, written from its table: columns of AND
// gates, each input beginning at its caption "CW<bit>" and ending at the gate (or at the input
// bar of a gate of three inputs or more), an inversion circle where the bit must be 0, the output
// running right under the signal's name; a single-bit signal is one straight line.
QByteArray GatePageLayout(const drimo::GatePage& page);

// The layout of a vertical unit's operation page: the same columns with OR gates, each input
// beginning at its decoder output "V<nn>", a grouped input at "V" and its live value label.
QByteArray OpPageLayout(const drimo::OpPage& page);

}  // namespace drimo::gui
