/*
 * Converts run modes to the names shown for them, and names back to run modes.
 */
#include "core/sim/run_mode.h"

namespace drimo {

std::string_view RunModeName(RunMode mode) {
    switch (mode) {
        case RunMode::None:
            return "";
        case RunMode::ClkPlus:
            return "Clk+";
        case RunMode::InsPlus:
            return "Ins+";
        case RunMode::PrgPlus:
            return "Prg+";
        case RunMode::Demo:
            return "Demo";
        case RunMode::Clear:
            return "Clear";
        case RunMode::ClearNe:
            return "Clear_ne";
    }
    // A value outside the listed enumerators gets the empty name.
    return "";
}

// Searches through RunModeName itself, so the two directions agree: the empty name gives None, and
// an unknown name gives no value.
std::optional<RunMode> RunModeFromName(std::string_view name) {
    for (RunMode m : {RunMode::None, RunMode::ClkPlus, RunMode::InsPlus, RunMode::PrgPlus,
                      RunMode::Demo, RunMode::Clear, RunMode::ClearNe}) {
        if (RunModeName(m) == name) return m;
    }
    return std::nullopt;
}

}  // namespace drimo
