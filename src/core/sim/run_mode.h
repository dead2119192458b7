#pragma once
#include <optional>
#include <string_view>

namespace drimo {

// The command in progress.
enum class RunMode { None, ClkPlus, InsPlus, PrgPlus, Demo, Clear, ClearNe };
// "", "Clk+", "Ins+", "Prg+", "Demo", "Clear", "Clear_ne": the form state files hold.
std::string_view RunModeName(RunMode mode);
std::optional<RunMode> RunModeFromName(std::string_view name);
// One of the stepping commands runs (Clear's update pass and its refusal are not counted).
constexpr bool IsSteppingMode(RunMode mode) {
    return mode == RunMode::ClkPlus || mode == RunMode::InsPlus || mode == RunMode::PrgPlus ||
           mode == RunMode::Demo;
}

}  // namespace drimo
