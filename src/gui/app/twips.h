#pragma once
#include <QWidget>
#include <QtGlobal>

namespace drimo::gui {

// Window geometry is given in twips (1440 to the inch); at the reference 96 dpi one pixel is 15.
constexpr int kTwipsPerPixel = 15;
constexpr int TwipsToPixels(int twips) {
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

// Places a control by its left, top, width and height in twips.
inline void PlaceTw(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                   TwipsToPixels(height));
}

}  // namespace drimo::gui
