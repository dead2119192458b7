#pragma once
#include <string_view>

namespace drimo {

// A text that exists in the three user-interface languages.
struct Texts3 {
    std::string_view s;    // "S": Serbian without diacritics
    std::string_view sce;  // "S_CE": Serbian with diacritics (UTF-8 here, Windows-1250 in files)
    std::string_view e;    // "E": English
};

// Languages are tested in the order S_CE, E, S; any other code falls back to S.
constexpr std::string_view PickText(std::string_view language, const Texts3& t) {
    if (language == "S_CE") return t.sce;
    if (language == "E") return t.e;
    return t.s;
}

constexpr bool IsLanguageCode(std::string_view code) {
    return code == "S" || code == "S_CE" || code == "E";
}

}  // namespace drimo
