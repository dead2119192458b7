/*
 * Paints the lines that the windows forming the control unit's next counter value share, and lists
 * the controls it writes. Each line is a fixed group of control names, coloured by one test
 * through the pen. The tests read the snapshot's bit views and its bus entries 182 to 184. kGroups
 * gathers the same groups, so CounterInputLineControls names what PaintCounterInputLines paints;
 * the caller's brop dot and the mnemonic label are added by hand.
 */
#include "core/painters/counter_input_lines.h"

#include <span>

#include "core/sim/bit_views.h"

namespace drimo {

namespace {

using SV = std::string_view;

constexpr SV kRegind[] = {"Line28", "Line32"};
constexpr SV kRindpom[] = {"Line27", "Line30"};
constexpr SV kMemdir[] = {"Line25", "Line29"};
constexpr SV kNepsrd[] = {"Line26", "Line31"};
constexpr SV kLoad[] = {"Line35"};
constexpr SV kStore[] = {"Line34"};
constexpr SV kOtherOps[] = {"Line8"};
constexpr SV kNop[] = {"Line33"};
constexpr SV kBradrst[] = {"Line48"};
constexpr SV kBradrld[] = {"Line49"};
constexpr SV kBrop[] = {"Line50(0)", "Line50(1)", "Line50(2)"};
constexpr SV kSelect0[] = {"Line12(1)"};
constexpr SV kSelect1[] = {"Line12(0)"};
constexpr SV kMnemonic = "Label3(7)";

// Every group PaintCounterInputLines paints. A group added there must be added here too, or the
// controls list misses it.
constexpr std::span<const SV> kGroups[] = {kRegind, kRindpom,  kMemdir, kNepsrd,  kLoad,
                                           kStore,  kOtherOps, kNop,    kBradrst, kBradrld,
                                           kBrop,   kSelect0,  kSelect1};

void Paint(PainterPen& pen, FormState& form, bool on, std::span<const SV> controls) {
    Pen_SetFromTest(pen, on);
    for (SV c : controls) Pen_PaintControl(pen, form, c);
}

}  // namespace

void PaintCounterInputLines(const SnapshotView& s, PainterPen& pen, FormState& form,
                            std::string_view bropDot) {
    static const BitViews kNone{};
    // Without bit views, every line is tested against a default-constructed BitViews.
    const BitViews& v = s.bits != nullptr ? *s.bits : kNone;
    const std::span<const SV> modes[] = {kRegind, kRindpom, kMemdir, kNepsrd};
    for (std::size_t i = 0; i < 4; ++i) Paint(pen, form, v.AddressingModeView[i] == 1, modes[i]);

    const auto& d = v.DecoderOutputsView;
    Paint(pen, form, d[30] == 1, kLoad);
    Paint(pen, form, d[31] == 1, kStore);
    bool other = false;
    // Any decoder output from 1 to 60 lights the other-operations line, except 30, 31 and 55,
    // which have lines of their own. Index 0 is not looked at.
    for (std::size_t k = 1; k <= 60; ++k) {
        if (k != 30 && k != 31 && k != 55 && d[k] == 1) other = true;
    }
    Paint(pen, form, other, kOtherOps);
    // The mnemonic shows only when another operation is decoded and the snapshot carries one;
    // otherwise the label reads MVRRR.
    form.SetCaption(kMnemonic, other && !s.mnemonic.empty() ? s.mnemonic : SV("MVRRR"));
    Paint(pen, form, d[55] == 1, kNop);

    const bool brop = s.EntryIsOne(182), bradrld = s.EntryIsOne(183), bradrst = s.EntryIsOne(184);
    Paint(pen, form, bradrst, kBradrst);
    Paint(pen, form, bradrld, kBradrld);
    const SV dot[] = {bropDot};
    Paint(pen, form, brop, kBrop);
    Paint(pen, form, brop, dot);
    // Each select is on for its own branch or for brop, so brop sets both selects at once.
    Paint(pen, form, bradrst || brop, kSelect0);
    Paint(pen, form, bradrld || brop, kSelect1);
}

std::vector<std::string_view> CounterInputLineControls(std::string_view bropDot) {
    std::vector<std::string_view> names;
    for (std::span<const SV> g : kGroups) names.insert(names.end(), g.begin(), g.end());
    names.push_back(bropDot);
    names.push_back(kMnemonic);
    return names;
}

}  // namespace drimo
