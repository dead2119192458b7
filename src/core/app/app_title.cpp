#include "core/app/app_title.h"

namespace drimo {

std::string_view SystemLongName(std::string_view language) {
    // Tested in the order S_CE, E, S, as every other language-chosen text.
    if (language == "S_CE") return "DRIMO - didaktički računarski sistem QVZ";
    if (language == "E") return "DRIMO - didactic computer system QVZ";
    if (language == "S") return "DRIMO - didakticki racunarski sistem QVZ";
    return {};
}

std::string App_MakeTitle(std::string_view language, bool labMode, const std::string& previous) {
    const std::string_view name = SystemLongName(language);
    if (name.empty()) return previous;
    std::string title(name);
    if (labMode) title += "  -  LAB1";
    return title;
}

}  // namespace drimo
