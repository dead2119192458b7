#pragma once
#include <string>
#include <string_view>

#include "core/steptext/text_language.h"

namespace drimo {

// The memory module's text for its control-unit step (0 to 2); empty for any other step.
// Step 0 ends without CR LF, steps 1 and 2 end with it.
std::string ComposeMemText(TextLanguage language, int memStep);

// The device section that ends the DMA and controller texts and is the whole device text: the
// language's prefix ("Periferija: " or "Peripheral: ") and the lines of the device's step, the
// last without CR LF. `languageCode` is the raw code: an unknown one has no prefix and no indent.
std::string ComposeDeviceSection(std::string_view languageCode, int tdevice);

// A DMA controller's text: its four step counters, the current lines of its three control units
// (peripheral side, processor side, bus master) and the device section.
std::string ComposeDmaText(std::string_view languageCode, int tper, int tbus, int tmem,
                           int tdevice);

// A peripheral controller's text: its three step counters, the current lines of its two control
// units (device side, processor side) and the device section.
std::string ComposeKpText(std::string_view languageCode, int tper, int tbus, int tdevice);

}  // namespace drimo
