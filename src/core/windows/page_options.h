#pragma once
#include <array>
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

// The remembered page of a paged window, where the display items keep it; nullptr for any other
// window.
inline std::int16_t* PageGlobalOf(DisplayState& d, int windowCode) {
    switch (windowCode) {
        case 1112:
            return &d.GprPage;
        case 11212:
            return &d.FlogPage;
        case 11213:
            return &d.FshfPage;
        case 11214:
            return &d.FzonePage;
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
