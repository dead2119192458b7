/*
 * Opens and closes the five explanation frames of the ALU block window by writing a FormState.
 * Only a marker's cross-hatch records which frame is open, so a marker that was never written
 * counts as closed.
 */
#include "core/windows/detail_frames.h"

#include <string>

namespace drimo {

namespace {

constexpr int kFillTransparent = 1;
constexpr int kFillCross = 7;

std::string Marker(int part) {
    // Part 1 is Shape1(4) and part 5 is Shape1(8).
    return "Shape1(" + std::to_string(3 + part) + ")";
}
std::string Frame(int part) {
    return "Frame" + std::to_string(part);
}
void ShowCallouts(FormState& form, int part, bool shown) {
    // Each part owns two callout lines: part 1 has Line34(0) and Line34(1), and part 5 has
    // Line34(8) and Line34(9).
    form.SetVisible("Line34(" + std::to_string(2 * part - 2) + ")", shown);
    form.SetVisible("Line34(" + std::to_string(2 * part - 1) + ")", shown);
}

}  // namespace

void SwitchDetailFrame(FormState& form, int part) {
    if (part < 1 || part > 5) return;
    const ControlState* marker = form.Find(Marker(part));
    if (marker != nullptr && marker->fillStyle == kFillCross) {
        form.SetFillStyle(Marker(part), kFillTransparent);
        form.SetVisible(Frame(part), false);
        ShowCallouts(form, part, false);
        return;
    }
    // Opening a part rewrites all five parts, so whichever frame was open closes.
    for (int j = 1; j <= 5; ++j) {
        form.SetFillStyle(Marker(j), j == part ? kFillCross : kFillTransparent);
        form.SetVisible(Frame(j), j == part);
        ShowCallouts(form, j, j == part);
    }
}

}  // namespace drimo
