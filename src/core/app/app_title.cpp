#include "core/app/app_title.h"

#include "core/app/window_titles.h"

namespace drimo {

std::string_view SystemLongName(std::string_view language) {
    // Tested in the order S_CE, E, S, as every other language-chosen text. The English name is
    // the one the system title of the status window shows after "QVZ - " in every language.
    static_assert(kSystemTitle.starts_with(kSystemTitlePrefix));
    if (language == "S_CE") return "DRIMO didaktički računarski sistem";
    if (language == "E") return kSystemTitle.substr(kSystemTitlePrefix.size());
    if (language == "S") return "DRIMO didakticki racunarski sistem";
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
