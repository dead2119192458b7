#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace drimo {

// Child codes that are decided when the block is clicked, not fixed.
inline constexpr std::int16_t kChildByControlUnitKind = -1;  // 115..118
inline constexpr std::int16_t kChildKp1Group = -2;           // 18 or 131 by the KP1 count
inline constexpr std::int16_t kChildKp2Group = -3;           // 18 or 132 by the KP2 count
inline constexpr std::int16_t kChildDmaGroup = -4;           // 17 or 133 by the DMA count
inline constexpr std::int16_t kChildMemoryDump = -5;         // the memory listing in More

// A clickable block picture and the window it opens.
struct WindowBlock {
    std::string_view control;
    std::int16_t child;
    std::int16_t unit = 0;        // DeviceNumber a device picture selects, 0 for none
    bool storedCrosshair = true;  // device pictures 3 and 4 are stored without it
};

// Which unit number a window's painter is given.
enum class UnitArgument : std::uint8_t { None, SelectedDmaUnit, SelectedUnit };

struct SchematicWindow {
    std::int16_t code;
    std::string_view form;
    std::string_view companion;  // upper strip shown with the window, or empty
    std::string_view statusTitle;
    std::string_view statusTitleDma;  // device windows reached from a DMA unit, or empty
    std::span<const WindowBlock> blocks;
    UnitArgument unit;
    bool paged;
};

// The 79 schematic windows below the system window.
std::span<const SchematicWindow> SchematicWindowTable();

// The system window v3_1 (code 1), the root of the tree; its blocks open the top windows.
const SchematicWindow& SystemWindowEntry();

// Any of the 80 codes (1 and the 79), or nullptr.
const SchematicWindow* FindSchematicWindow(int code);

// The window whose form (main or companion strip) has this name, or nullptr.
const SchematicWindow* FindWindowByForm(std::string_view form);

// The component title of the status window; English in every language.
std::string_view SchematicStatusTitle(const SchematicWindow& w, int selectedUnit);

// Where a two-form window puts its upper strip and itself, as offsets from the common window
// geometry (twips).
struct CompanionPlacement {
    std::int16_t code;
    int stripLeft, stripTop, stripHeight, stripWidth;
    int mainLeft, mainTop, mainHeight, mainWidth;
};
const CompanionPlacement* FindCompanionPlacement(int code);

}  // namespace drimo
