/*
 * Drives the v3_sist block map through its FormState: Load covers it and writes captions, and
 * Cfg_LayoutSystemWindow fills `enabled_` and shows frames or single blocks from the unit counts.
 * A click passes PictureActs (not covered, picture enabled), then its kTargets row sets the
 * navigation state, marks the component and asks SchematicWindows to jump. Win_MarkSystemMap
 * clears every mark outline, cross-fills the code's outlines and records in `marked_` whether
 * anything is marked, which gates background clicks. The clock bar is shown or hidden by
 * Cfg_SwitchClockBar and coloured by PaintClockBar.
 */
#include "core/app/system_map.h"

#include <array>
#include <string>

#include "core/painters/painter_registry.h"

namespace drimo {

namespace {

using SV = std::string_view;

// The first five entries are the block outlines; then each group k owns four unit outlines
// starting at index 5 + 4k, Shape11(k) .. Shape14(k).
constexpr SV kAllMarks[] = {"Shape1",     "Shape2",     "Shape3",     "Shape4",     "Shape5",
                            "Shape11(0)", "Shape12(0)", "Shape13(0)", "Shape14(0)", "Shape11(1)",
                            "Shape12(1)", "Shape13(1)", "Shape14(1)", "Shape11(2)", "Shape12(2)",
                            "Shape13(2)", "Shape14(2)"};
constexpr int kFillTransparent = 1;
constexpr int kFillCross = 7;

// One row per picture: unit and DMA unit to select (-1 leaves the selection), the window code to
// open, and the mark code for Win_MarkSystemMap.
struct Target {
    std::int16_t unit;     // -1: unchanged
    std::int16_t dmaUnit;  // -1: unchanged
    std::int16_t window;
    std::int16_t mark;
};

// By picture index Image1(0) .. Image1(19).
constexpr Target kTargets[20] = {
    {-1, -1, 11, 1}, {-1, -1, 19, 3},  {9, 9, 17, 2},    {1, -1, 18, 4},    {5, -1, 18, 5},
    {1, -1, 18, 41}, {2, -1, 18, 42},  {3, -1, 18, 43},  {4, -1, 18, 44},   {5, -1, 18, 51},
    {6, -1, 18, 52}, {7, -1, 18, 53},  {8, -1, 18, 54},  {-1, -1, 131, 49}, {-1, -1, 132, 59},
    {9, 9, 17, 21},  {10, 10, 17, 22}, {11, 11, 17, 23}, {12, 12, 17, 24},  {-1, -1, 133, 29},
};

// Picture(3) gives "Image1(3)".
std::string Picture(int i) {
    return "Image1(" + std::to_string(i) + ")";
}

// The caption of unit u (1..4) in group frame k (0 KP1, 1 KP2, 2 DMA): Label11(k) .. Label14(k).
std::string UnitLabel(int u, std::size_t k) {
    // UnitLabel(2, 1) gives "Label12(1)".
    return "Label" + std::to_string(10 + u) + "(" + std::to_string(k) + ")";
}

constexpr SV kFaultJoint = "Dot1(7)";

}  // namespace

// Single units give a one-element slice, e.g. 43 gives group(0) from offset 2, "Shape13(0)"; 49,
// 59 and 29 give a whole group of four; any other code, including 0, gives an empty span.
std::span<const std::string_view> SystemMap::MarkedBy(int code) {
    static constexpr SV kBlocks[] = {"Shape1", "Shape2", "Shape3", "Shape4", "Shape5"};
    auto group = [](int k) { return std::span<const SV>(kAllMarks + 5 + 4 * k, 4); };
    if (code >= 1 && code <= 5) return std::span<const SV>(kBlocks + code - 1, 1);
    if (code >= 41 && code <= 44) return group(0).subspan(static_cast<std::size_t>(code - 41), 1);
    if (code >= 51 && code <= 54) return group(1).subspan(static_cast<std::size_t>(code - 51), 1);
    if (code >= 21 && code <= 24) return group(2).subspan(static_cast<std::size_t>(code - 21), 1);
    if (code == 49) return group(0);
    if (code == 59) return group(1);
    if (code == 29) return group(2);
    return {};
}

// Covering and clearing the marks happen before the language check, so an unknown language leaves
// the map covered and unmarked with its captions unchanged.
void SystemMap::Load(std::string_view language) {
    Cover();
    Win_MarkSystemMap(0);
    const bool english = language == "E";
    if (!english && language != "S" && language != "S_CE") return;
    form_.SetCaption("Label1", english ? "CPU" : "PROCESOR");
    form_.SetCaption("Label2", english ? "MEMORY" : "MEMORIJA");
    form_.SetCaption("Label4", english ? "PERIPHERY 1" : "PERIFERIJA 1");
    form_.SetCaption("Label5", english ? "PERIPHERY 2" : "PERIFERIJA 2");
    // Only groups 0 and 1 get unit captions, numbered from 1: group 0 unit 1 reads "KP 1.1" or "PC
    // 1.1".
    for (std::size_t g = 0; g < 2; ++g) {
        for (int u = 1; u <= 4; ++u) {
            form_.SetCaption(UnitLabel(u, g), std::string(english ? "PC " : "KP ") +
                                                  std::to_string(g + 1) + "." + std::to_string(u));
        }
    }
}

void SystemMap::Cfg_LayoutSystemWindow(const UnitCounts& counts, int faultUnitOn) {
    enabled_.fill(false);
    // The first two pictures are enabled whatever the counts.
    enabled_[0] = enabled_[1] = true;
    // Group k: its single block picture, its group picture and its unit pictures.
    struct Group {
        // Picture indices into Image1: the group's single-block picture, its group picture and its
        // first of four unit pictures.
        int count, single, groupPicture, firstUnit;
        SV frame, caption, mark;
    };
    const Group groups[] = {{counts[0], 3, 13, 5, "Frame1(0)", "Label4", "Shape4"},
                            {counts[1], 4, 14, 9, "Frame1(1)", "Label5", "Shape5"},
                            {counts[2], 2, 19, 15, "Frame1(2)", "Label3", "Shape2"}};
    for (std::size_t k = 0; k < 3; ++k) {
        const Group& g = groups[k];
        // The group's frame lies over its single block and hides it.
        const bool many = g.count >= 2;
        form_.SetVisible(g.frame, many);
        form_.SetVisible(Picture(g.single), !many);
        form_.SetVisible(g.caption, !many);
        form_.SetVisible(g.mark, !many);
        // A group without units reads as absent, and so does each absent unit of a row.
        form_.SetEnabled(g.caption, g.count >= 1);
        // With one unit the single block is the clickable picture; with none it stays visible but
        // disabled and its caption is greyed.
        enabled_[static_cast<std::size_t>(g.single)] = g.count == 1;
        enabled_[static_cast<std::size_t>(g.groupPicture)] = many;
        for (int u = 0; u < 4; ++u) {
            enabled_[static_cast<std::size_t>(g.firstUnit + u)] = many && u < g.count;
            form_.SetEnabled(UnitLabel(u + 1, k), u < g.count);
        }
    }
    // Every picture's enabled state and pointer are rewritten, so one left enabled by an earlier
    // layout is reset; only enabled pictures get the crosshair.
    for (int i = 0; i < 20; ++i) {
        const bool on = enabled_[static_cast<std::size_t>(i)];
        form_.SetEnabled(Picture(i), on);
        form_.SetMousePointer(Picture(i), on ? MousePointer::Crosshair : MousePointer::Default);
    }
    // The fault unit with its stub and the dot where the stub joins the bus.
    for (SV c : {SV("Label7"), SV("Shape10"), SV("Line1(7)"), kFaultJoint})
        form_.SetVisible(c, faultUnitOn != 0);
}

void SystemMap::Win_MarkSystemMap(std::int16_t code) {
    for (SV s : kAllMarks) form_.SetFillStyle(s, kFillTransparent);
    // A code that marks nothing, such as 0, leaves every outline transparent and clears `marked_`.
    const auto marked = MarkedBy(code);
    for (SV s : marked) form_.SetFillStyle(s, kFillCross);
    marked_ = !marked.empty();
}

void SystemMap::Cover() {
    covered_ = true;
    form_.SetVisible("Frame99", true);
}

void SystemMap::Uncover() {
    covered_ = false;
    form_.SetVisible("Frame99", false);
}

bool SystemMap::PictureActs(int index) const {
    // The bounds check also guards the kTargets and `enabled_` lookups in ClickPicture.
    return !covered_ && index >= 0 && index < 20 && enabled_[static_cast<std::size_t>(index)];
}

void SystemMap::ClickPicture(int index) {
    if (!PictureActs(index)) return;
    NavigationState& nav = windows_.nav;
    const Target& t = kTargets[index];
    if (t.unit >= 0) nav.SelectedUnit = t.unit;
    if (t.dmaUnit >= 0) nav.SelectedDmaUnit = t.dmaUnit;
    nav.TargetWindowCode = t.window;
    Win_MarkSystemMap(t.mark);
    // A different window is jumped to; clicking another unit while unit window 17 or 18 is already
    // active only re-activates it.
    if (nav.ActiveWindowCode != nav.TargetWindowCode) {
        windows_.JumpToTarget();
    } else if (nav.ActiveWindowCode == 17 || nav.ActiveWindowCode == 18) {
        // The unit window stays open and shows the unit just chosen.
        windows_.Activate(nav.ActiveWindowCode == 17 ? "v3_17" : "v3_18");
    }
}

void SystemMap::ClickBackground() {
    // The background returns to window 1 only while the map is uncovered and something is marked.
    if (covered_ || !marked_) return;
    windows_.nav.TargetWindowCode = 1;
    if (windows_.nav.ActiveWindowCode != 1) windows_.JumpToTarget();
}

void SystemMap::Cfg_SwitchClockBar(std::string_view mode, const UnitCounts& counts) {
    if (mode != "Pali" && mode != "Gasi") return;
    const bool on = mode == "Pali";
    // Rows 2, 3 and 4 follow counts[2], counts[0] and counts[1], the same order of groups used by
    // the layout.
    const bool shown[5] = {on, on, on && counts[2] > 0, on && counts[0] > 0, on && counts[1] > 0};
    for (int i = 0; i < 5; ++i)
        for (const char* shape : {"Shape7", "Shape8", "Shape9"})
            form_.SetVisible(std::string(shape) + "(" + std::to_string(i) + ")", shown[i]);
}

void SystemMap::PaintClockBar(const ClockGraphLayout& graph) {
    const ControlState* first = form_.Find("Shape7(0)");
    // Row 0 shows whenever the bar is on, so its visibility stands for the whole bar; a missing
    // control also skips painting.
    if (first == nullptr || !first->visible.value_or(false)) return;
    constexpr Rgb kGreen = MakeRgb(0, 128, 0), kRed = MakeRgb(255, 0, 0);
    const auto paint = [this](const char* shape, int i, bool holds) {
        const std::string name = std::string(shape) + "(" + std::to_string(i) + ")";
        form_.SetBorderColor(name, holds ? kGreen : kRed);
        form_.SetFillColor(name, holds ? kGreen : kRed);
    };
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        paint("Shape9", i, graph.edgeNow[k]);
        paint("Shape7", i, graph.edgeAtStop[k]);
        paint("Shape8", i, graph.stopSet[k]);
    }
}

}  // namespace drimo
