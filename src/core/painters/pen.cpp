/*
 * Drives the shared PainterPen and writes its colour onto form controls. The setters change
 * PenColour, and the painters copy PenColour's rgb into a control's border, fill or text colour.
 */
#include "core/painters/pen.h"

namespace drimo {

// Only red and blue change: true gives (255, g, 0) and false gives (0, g, 255). Green must already
// be 0 for the pure active or inactive colour.
void Pen_SetFromTest(PainterPen& pen, bool holds) {
    pen.PenColour.red = holds ? 255 : 0;
    pen.PenColour.blue = holds ? 0 : 255;
}

void Pen_SetHighZIfUndriven(PainterPen& pen, bool driven) {
    // Replaces the whole colour, green included (128 with the default pen). That is why sections
    // that may go high-impedance end with ResetGreen.
    if (!driven) pen.PenColour = pen.HighImpedancePen;
}

void Pen_SetBusValue(PainterPen& pen) {
    pen.PenColour = PenParts{192, 192, 192};
}

void Pen_ResetGreen(PainterPen& pen) {
    pen.PenColour.green = 0;
}

void Pen_RestoreDefault(PainterPen& pen) {
    pen.PenColour.red = pen.PenDefaultRed;
    pen.PenColour.blue = pen.PenDefaultBlue;
}

void Pen_PaintLine(const PainterPen& pen, FormState& form, std::string_view line) {
    form.SetBorderColor(line, pen.PenColour.rgb());
}

void Pen_PaintShape(const PainterPen& pen, FormState& form, std::string_view shape) {
    form.SetBorderColor(shape, pen.PenColour.rgb());
    form.SetFillColor(shape, pen.PenColour.rgb());
}

void Pen_PaintGlyph(const PainterPen& pen, FormState& form, std::string_view label) {
    form.SetForeColor(label, pen.PenColour.rgb());
}

void Pen_PaintControl(const PainterPen& pen, FormState& form, std::string_view control) {
    if (control.starts_with("Shape")) {
        Pen_PaintShape(pen, form, control);
    } else if (control.starts_with("Label")) {
        Pen_PaintGlyph(pen, form, control);
    } else {
        Pen_PaintLine(pen, form, control);
    }
}

void Pen_PaintGroup(const PainterPen& pen, FormState& form, std::string_view representative,
                    std::span<const std::string_view> controls) {
    // Example: if the pen is red and the representative's border is already red, the group was
    // last written red, so nothing is written.
    if (form.BorderColor(representative) == pen.PenColour.rgb()) return;
    for (std::string_view c : controls) Pen_PaintControl(pen, form, c);
}

void Pen_ShowBusValue(PainterPen& pen, FormState& form, bool driven, std::string_view entry,
                      std::string_view valueLabel) {
    if (driven) {
        form.SetCaption(valueLabel, entry);
        Pen_SetBusValue(pen);
    } else {
        form.SetCaption(valueLabel, "highZ");
        pen.PenColour = pen.HighImpedancePen;
    }
}

}  // namespace drimo
