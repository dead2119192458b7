#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "core/config/parameters.h"
#include "core/windows/window_table.h"

namespace drimo {

// The pages of a paged window as the STEP panel offers them: how many, and their captions.
struct PageOptions {
    int count = 0;
    std::array<std::string_view, 4> captions{};
};

// The page options of a window; count 0 for a window without pages.
constexpr PageOptions PageOptionsOf(int windowCode) {
    switch (windowCode) {
        case 1112:
            return {4, {"R0 - R3", "R4 - R7", "R8 - R11", "R12 - R15"}};
        case 11212:
            return {4, {"FLOG 0-3", "FLOG 4-7", "FLOG 8-11", "FLOG 12-15"}};
        case 11213:
            return {2, {"FSHF 1-7", "FSHF 8-14", "", ""}};
        case 11214:
            return {2, {"FZONE 0-3", "FZONE 4-7", "", ""}};
        default:
            return {};
    }
}

// The page options drawn on a paged window, for pages 1 to 4.
inline constexpr std::array<std::string_view, 4> kPageOptionControls = {"Option3D1", "Option3D2",
                                                                        "Option3D3", "Option3D4"};

// The page a window's own page option stands for, 1 to 4; 0 when the control is none of them.
constexpr int PageOptionNumber(std::string_view control) {
    for (std::size_t k = 0; k < kPageOptionControls.size(); ++k) {
        if (control == kPageOptionControls[k]) return static_cast<int>(k) + 1;
    }
    return 0;
}

// Where the page a paged window shows is kept (with the display items, which outlive the
// window); nullptr for a window without pages.
inline std::int16_t* PageGlobal(DisplayState& display, int windowCode) {
    switch (windowCode) {
        case 1112:
            return &display.GprPage;
        case 11212:
            return &display.FlogPage;
        case 11213:
            return &display.FshfPage;
        case 11214:
            return &display.FzonePage;
        default:
            return nullptr;
    }
}

// Whether the window table marks the window as paged.
inline bool IsPagedWindow(int windowCode) {
    const SchematicWindow* w = FindSchematicWindow(windowCode);
    return w != nullptr && w->paged;
}

}  // namespace drimo
