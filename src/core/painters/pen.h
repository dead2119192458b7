#pragma once
#include <span>
#include <string_view>

#include "core/windows/form_state.h"

namespace drimo {

// The four colours of the schematic windows: every wire and bus shows its value by one of them.
inline constexpr Rgb ActiveColour = MakeRgb(255, 0, 0);
inline constexpr Rgb InactiveColour = MakeRgb(0, 0, 255);
inline constexpr Rgb HighImpedanceColour = MakeRgb(128, 128, 0);
inline constexpr Rgb BusValueColour = MakeRgb(192, 192, 192);

struct PenParts {
    int red = 0;
    int green = 0;
    int blue = 0;
    Rgb rgb() const { return MakeRgb(red, green, blue); }
    friend bool operator==(const PenParts&, const PenParts&) = default;
};

// The pen shared by all painters for the whole run. Painters set only red and blue for one-bit
// wires, so every painter leaves green at 0 for the next one.
struct PainterPen {
    PenParts PenColour;
    int PenDefaultRed = 0;
    int PenDefaultBlue = 0;
    PenParts HighImpedancePen{128, 128, 0};

    // What the stepping commands do before they repaint.
    void SetDefault() {
        PenDefaultRed = 0;
        PenDefaultBlue = 255;
    }
    void ApplyDefault() {
        PenColour.red = PenDefaultRed;
        PenColour.blue = PenDefaultBlue;
    }
};

void Pen_SetFromTest(PainterPen& pen, bool holds);
void Pen_SetHighZIfUndriven(PainterPen& pen, bool driven);
void Pen_SetBusValue(PainterPen& pen);
void Pen_ResetGreen(PainterPen& pen);
void Pen_RestoreDefault(PainterPen& pen);
void Pen_PaintLine(const PainterPen& pen, FormState& form, std::string_view line);
void Pen_PaintShape(const PainterPen& pen, FormState& form, std::string_view shape);
void Pen_PaintGlyph(const PainterPen& pen, FormState& form, std::string_view label);

// Paints a control by the kind its name gives: a line's border, a shape's border and fill, a
// label's text colour.
void Pen_PaintControl(const PainterPen& pen, FormState& form, std::string_view control);

// RepaintSkip: the group is written only when its representative line does not already carry
// the pen; every write covers the whole group, so one read tells for all.
void Pen_PaintGroup(const PainterPen& pen, FormState& form, std::string_view representative,
                    std::span<const std::string_view> controls);

// The bus value rule: a driven bus shows its value in silver, an undriven one "highZ" in olive.
void Pen_ShowBusValue(PainterPen& pen, FormState& form, bool driven, std::string_view entry,
                      std::string_view valueLabel);

}  // namespace drimo
