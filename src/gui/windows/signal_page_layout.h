#pragma once
#include <QByteArray>
#include <QString>
#include <span>

#include "core/painters/signal_pages.h"

namespace drimo::gui {

// The layout of a control-unit signal page, written from its table: columns of OR gates (or
// direct lines), each input beginning at its decoder-output caption "T<step>", the gate's output
// running right to the signal's name. One item per line, as the hand-drawn layouts.
// `directHeight` is the height a direct line takes (twips), smaller on the fuller pages.
QByteArray SignalPageLayout(const QString& form, std::span<const drimo::SignalPageRow> rows,
                            int directHeight = 360);

// The forms whose layouts are generated, with their tables.
struct GeneratedForm {
    const char* form;
    std::span<const drimo::SignalPageRow> (*rows)();
    int directHeight = 360;
};
std::span<const GeneratedForm> GeneratedForms();

}  // namespace drimo::gui
