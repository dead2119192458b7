#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/sim/clock_graph.h"
#include "core/windows/form_state.h"
#include "core/windows/schematic_windows.h"

namespace drimo {

// The permanent block map v3_sist beside the schematic windows: it marks the component whose
// window is open and jumps to a component's window when its picture is clicked.
class SystemMap {
  public:
    explicit SystemMap(SchematicWindows& windows) : windows_(windows), form_("v3_sist") {}

    FormState& form() { return form_; }
    const FormState& form() const { return form_; }

    // Load: covered, captions for the language.
    void Load(std::string_view language);
    // Which blocks, groups and units show and can be clicked, from the unit counts.
    void Cfg_LayoutSystemWindow(const UnitCounts& counts, int faultUnitOn);
    void Win_MarkSystemMap(std::int16_t code);
    // The clock bar, rows 0 cpu, 1 mem, 2 dma, 3 kp1, 4 kp2 of Shape7..Shape9: "Gasi" hides
    // them all, "Pali" shows the processor's and the memory's and those of the present groups;
    // any other mode changes nothing.
    void Cfg_SwitchClockBar(std::string_view mode, const UnitCounts& counts);
    // Colours the clock bar from the clock graph of the shown time, while the bar is shown:
    // Shape9 an edge now, Shape7 an edge at the next clock stop, Shape8 a set clock stop; green
    // when it holds, red otherwise.
    void PaintClockBar(const ClockGraphLayout& graph);
    void Cover();
    void Uncover();
    bool covered() const { return covered_; }

    bool PictureActs(int index) const;
    void ClickPicture(int index);
    void ClickBackground();

    // Mark outlines that a component code fills; empty for codes that mark nothing.
    static std::span<const std::string_view> MarkedBy(int code);

  private:
    SchematicWindows& windows_;
    FormState form_;
    bool covered_ = true;
    bool marked_ = false;
    std::array<bool, 20> enabled_{};
};

}  // namespace drimo
