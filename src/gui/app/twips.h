#pragma once
#include <QtGlobal>

namespace drimo::gui {

// Window geometry is given in twips (1440 to the inch); at the reference 96 dpi one pixel is 15.
constexpr int kTwipsPerPixel = 15;
constexpr int TwipsToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

}  // namespace drimo::gui
