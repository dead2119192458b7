#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "core/painters/window_painter.h"

namespace drimo {

// Where a section's wire takes its value.
enum class SectionSource : std::uint8_t {
    Entry,       // SignalTable entry equal to "1"
    KpIntaOut,   // chain element equal to 1
    DmaIntaOut,
    DmaHldaOut,
    HldrLevel,   // the hldr line level equal to 1
    Bus,         // bus value rule: entry shown in the value label
};

enum class SectionThen : std::uint8_t { None, ResetGreen, RestoreDefault, ResetGreenRestoreDefault };

inline constexpr int kNoUndrivenCheck = -1;

// One wire or bus of a window, painted the family's way. Most window painters are a fixed list
// of these, run once each in order.
struct PaintSection {
    SectionSource source;
    int index;                       // entry or chain element
    int undriven;                    // BusLine checked, or kNoUndrivenCheck
    std::string_view skipOn;         // RepaintSkip representative, empty for none
    std::span<const std::string_view> controls;
    std::string_view valueLabel;     // bus sections only
    SectionThen then;
};

void RunPaintSection(const PaintContext& ctx, FormState& form, const PaintSection& section);
void RunPaintSections(const PaintContext& ctx, FormState& form,
                      std::span<const PaintSection> sections);

}  // namespace drimo
