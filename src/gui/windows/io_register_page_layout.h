#pragma once
#include <QByteArray>

#include "core/painters/io_register_pages.h"

namespace drimo::gui {

// The layout of a register page of a DMA or peripheral controller, written from its table: the
// parts, the routed nets with their controls, the captions measured in the drawing font, the
// value labels. One item per line, as the hand-drawn layouts.
QByteArray IoRegisterPageLayout(const drimo::IoRegisterPage& page);

}  // namespace drimo::gui
