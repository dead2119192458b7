#pragma once
#include <string>
#include <string_view>

namespace drimo {

// The long name of the simulated system in one language ("S", "S_CE" or "E").
// An unknown code gives an empty string.
std::string_view SystemLongName(std::string_view language);

// The application title: the long name, with "  -  LAB1" after it in lab mode.
// For an unknown language the previous title stands.
std::string App_MakeTitle(std::string_view language, bool labMode, const std::string& previous);

}  // namespace drimo
