#pragma once
// Where the view draws the texts it places itself, so the layout checker measures what a
// student sees: the bar over an active-low name and the pin names of a register.
#include <QFont>
#include <QRectF>
#include <QString>
#include <QVector>

#include "gui/windows/layout.h"

namespace drimo::gui {

// The font a text or label item is drawn in: DejaVu Sans, or Sans Mono, at its size and weight.
QFont ItemFont(const LayoutItem& item);

// One line of a caption as the view wraps it in its box: its text, where its letters stand (cap
// height), and whether it ends where the caption itself breaks.
struct WrappedLine {
    QString text;
    QRectF letters;
    bool hardEnd = false;
};
QVector<WrappedLine> WrapCaption(const LayoutItem& item, const QString& caption, const QRectF& box);

// The bar over the name a text starts with, in twips: just above the name's letters and as wide
// as they are. A text drawn word-wrapped in `box` with `align` carries it on its first line.
// Empty when the text starts with no name.
QRectF OverlineBar(const QFont& font, const QRectF& box, Qt::Alignment align, const QString& text);

// Whether a text a generator writes into window `form` carries its bar: the name it starts with
// is barred in every text of that window.
bool BarredInEveryText(const QString& form, const QString& text);

// The font of register pin names.
QFont PinFont();

// One pin name of a register as drawn: inputs at the left edge, outputs ("Q", "notQ") at the
// right edge level with the input listed before them; "mr" and "notQ" (drawn "Q") carry a bar.
// The reset "mr" is active low: it also has its inversion circle outside the left edge, and its
// wire ends on the circle's outer side.
struct DrawnPin {
    QString key;   // as the layout lists it
    QString text;  // as drawn
    QRectF box;    // where it is drawn (twips), aligned left for inputs, right for outputs
    Qt::Alignment align;
    bool barred = false;
    bool clock = false;  // the clock input: a wedge, no text
    double y = 0;        // the pin's height on the edge
    QRectF circle;       // the inversion circle of "mr", left of the edge; empty for the others
};
QVector<DrawnPin> RegisterPins(const LayoutItem& reg);

// Whether a register pin is an output, drawn at the right edge.
bool IsOutputPin(const QString& pin);

}  // namespace drimo::gui
