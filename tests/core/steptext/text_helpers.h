#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/steptext/step_texts.h"

namespace drimo::test {

// Lines joined by CR LF, as the step texts hold them.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    bool first = true;
    for (std::string_view line : lines) {
        if (!first) text += "\r\n";
        text += line;
        first = false;
    }
    return text;
}

inline std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find("\r\n", start);
        lines.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return lines;
        start = at + 2;
    }
}

// Inputs of a processor that has simulated a clock, at one step value. The counter that the
// kind does not read holds an illegal value, so reading the wrong one shows.
inline StepTextInputs CpuAt(std::string_view language, int kind, int step) {
    StepTextInputs in;
    in.CurrentLanguage = language;
    in.SimulationAdvanced = 1;
    in.ControlUnitKind = kind;
    in.T = static_cast<std::int16_t>(kind == 0 ? step : -1);
    in.mPC = static_cast<std::int16_t>(kind == 0 ? -1 : step);
    return in;
}

}  // namespace drimo::test
