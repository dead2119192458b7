#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "core/painters/window_painter.h"

namespace drimo {

// Where a section's wire takes its value.
enum class SectionSource : std::uint8_t {
    Entry,      // SignalTable entry equal to "1"
    KpIntaOut,  // chain element equal to 1
    DmaIntaOut,
    DmaHldaOut,
    HldrLevel,  // the hldr line level equal to 1
    Bus,        // bus value rule: entry shown in the value label
    Test,       // any function of the snapshot
};

// A condition a section paints from: any combination of entries, signal integers, bit views,
// the step counter or the selected unit's state.
using SnapshotTest = bool (*)(const SnapshotView& snapshot, int unit);

enum class SectionThen : std::uint8_t {
    None,
    ResetGreen,
    RestoreDefault,
    ResetGreenRestoreDefault
};

inline constexpr int kNoUndrivenCheck = -1;

// One wire or bus of a window, painted the family's way. Most window painters are a fixed list
// of these, run once each in order.
struct PaintSection {
    SectionSource source;
    int index;                // entry or chain element
    int undriven;             // BusLine checked, or kNoUndrivenCheck
    std::string_view skipOn;  // RepaintSkip representative, empty for none
    std::span<const std::string_view> controls;
    std::string_view valueLabel;  // bus sections only
    SectionThen then;
    SnapshotTest test = nullptr;                          // Test sections only
    std::span<const std::string_view> moreValueLabels{};  // bus sections: further value labels
};

void RunPaintSection(const PaintContext& ctx, FormState& form, const PaintSection& section);
void RunPaintSections(const PaintContext& ctx, FormState& form,
                      std::span<const PaintSection> sections);

}  // namespace drimo
