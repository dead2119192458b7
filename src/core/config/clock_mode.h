#pragma once
#include <string_view>

namespace drimo {

// The two modes of the clock loop.
enum class ClockMode {
    Simulacija,  // advance time pass by pass until a clock stop or the time stop
    Azuriranje,  // one pass at the present time: every combinational value, no edge
};

// "Simulacija" or "Azuriranje", as the clock loop's mode is named in texts.
constexpr std::string_view ClockModeName(ClockMode mode) {
    return mode == ClockMode::Simulacija ? "Simulacija" : "Azuriranje";
}

}  // namespace drimo
