#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace drimo {

inline constexpr std::int16_t kStartWindowCode = 1000;

// Unit counts of the three device groups, in this order.
enum class DeviceGroup : std::uint8_t { Kp1 = 0, Kp2 = 1, Dma = 2 };
using UnitCounts = std::array<int, 3>;

enum class GroupPreparation : std::uint8_t { None, ControllerGroup1, ControllerGroup2, DmaGroup };

// One row of the Up rule, resolved for the current selection and configuration.
struct ParentStep {
    bool changes = false;  // false: Up leaves every window as it is
    std::int16_t parent = 0;
    bool resetCpuSubBlock = false;
    GroupPreparation prepare = GroupPreparation::None;
    std::span<const std::string_view> unload;  // after the parent is shown, in this order
};

// Where Up goes from `code`. Window 1 goes to the start window (1000).
ParentStep ParentWindowRule(int code, int selectedUnit, const UnitCounts& counts,
                            int controlUnitKind);

}  // namespace drimo
