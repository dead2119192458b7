#pragma once
// The peripheral device of one I/O unit (181, 1811, 1812, 18121, 1813) and the memory module
// (19, 191, 192). The device painters take the DeviceNumber (1 to 12) they show; the memory
// painters take none.

#include <string>
#include <string_view>
#include <vector>

#include "core/painters/window_painter.h"

namespace drimo {

void Paint_DeviceOverview(const PaintContext& ctx, FormState& form);
void Paint_DeviceEntryNumber(const PaintContext& ctx, FormState& form);
void Paint_DeviceUnitCounter(const PaintContext& ctx, FormState& form);
void Paint_DeviceUnitSignals(const PaintContext& ctx, FormState& form);
void Paint_DeviceRegisters(const PaintContext& ctx, FormState& form);
void Paint_MemOverview(const PaintContext& ctx, FormState& form);
void Paint_MemBusUnit(const PaintContext& ctx, FormState& form);
void Paint_MemControlUnit(const PaintContext& ctx, FormState& form);

// The caption of the device's current entry in window 1813: "3. razred" in both Serbian
// languages, "3rd part" in English; empty for any other language (the caption stays).
std::string DeviceEntryCaption(int entry, std::string_view language);

// Every control these painters write, for the layouts' completeness check.
std::vector<std::string_view> DeviceMemoryControls(std::string_view form);

}  // namespace drimo
