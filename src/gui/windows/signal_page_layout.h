#pragma once
#include <QByteArray>
#include <QString>
#include <span>
#include <string_view>

#include "core/painters/signal_pages.h"

namespace drimo::gui {

// The layout of a control-unit signal page, written from its table: columns of OR gates (or
// direct lines), each input beginning at its decoder-output caption "T<step>", the gate's output
// running right to the signal's name. One item per line, as the hand-drawn layouts.
// `directHeight` is the height a direct line takes (twips), smaller on the fuller pages. A new
// column starts at each signal of the form's `columnHeads` (without heads, each row goes into the
// first column with room left). A collapsed input stands between two vertical-ellipsis marks,
// named `Image3(k)` above and `Image2(k)` below for the k its form's `marks` give its caption.
QByteArray SignalPageLayout(const QString& form, std::span<const drimo::SignalPageRow> rows,
                            int directHeight = 360);

struct EllipsisMarks {
    std::string_view collapsedLabel;
    int k;
};

// The forms whose layouts are generated, with their tables.
struct GeneratedForm {
    const char* form;
    std::span<const drimo::SignalPageRow> (*rows)();
    int directHeight = 360;
    std::span<const std::string_view> columnHeads;
    std::span<const EllipsisMarks> marks;
};
std::span<const GeneratedForm> GeneratedForms();

}  // namespace drimo::gui
