#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace drimo {

// The three languages of the step texts. A language code that is none of them builds nothing.
enum class TextLanguage { S, Sce, E };

// "S_CE" is tested first, then "E", then "S", as everywhere in the user interface.
constexpr std::optional<TextLanguage> TextLanguageOf(std::string_view code) {
    if (code == "S_CE") return TextLanguage::Sce;
    if (code == "E") return TextLanguage::E;
    if (code == "S") return TextLanguage::S;
    return std::nullopt;
}

// The Serbian texts are kept without diacritics; this writes the whole words of the fixed word
// table with them (UTF-8). Words are runs of ASCII letters and digits.
std::string ToSce(std::string_view s);

}  // namespace drimo
