#pragma once
#include <QByteArray>

namespace drimo::gui {

// The layouts of the request register window (v3_11411) and the mask register window
// (v3_11412), drawn from the row and bit tables their painters use. One item per line, as the
// hand-drawn layouts.
QByteArray RequestRegisterLayout();
QByteArray MaskRegisterLayout();

}  // namespace drimo::gui
