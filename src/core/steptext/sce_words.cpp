// Serbian with diacritics from Serbian without: the fixed table of words that the step texts use.
#include <algorithm>
#include <cctype>
#include <utility>

#include "core/steptext/text_language.h"

namespace drimo {
namespace {

// Sorted by the plain word, for binary search.
constexpr std::pair<std::string_view, std::string_view> kWords[] = {
    {"Mesovito", "Mešovito"},
    {"Ozicena", "Ožičena"},
    {"Skace", "Skače"},
    {"Visestruki", "Višestruki"},
    {"azuriranja", "ažuriranja"},
    {"azuriranje", "ažuriranje"},
    {"brojaca", "brojača"},
    {"citanja", "čitanja"},
    {"citanje", "čitanje"},
    {"generise", "generiše"},
    {"greska", "greška"},
    {"izvorisni", "izvorišni"},
    {"izvrsavanja", "izvršavanja"},
    {"izvsavanja", "izvšavanja"},
    {"jos", "još"},
    {"maskirajuce", "maskirajuće"},
    {"maskirajuci", "maskirajući"},
    {"nacin", "način"},
    {"nacina", "načina"},
    {"nacinu", "načinu"},
    {"nemaskirajuci", "nemaskirajući"},
    {"odredisni", "odredišni"},
    {"odredjivanje", "određivanje"},
    {"opste", "opšte"},
    {"pocetak", "početak"},
    {"prosiren", "proširen"},
    {"prosirenja", "proširenja"},
    {"prosirenje", "proširenje"},
    {"rec", "reč"},
    {"reci", "reči"},
    {"sadrzaj", "sadržaj"},
    {"sadrzajem", "sadržajem"},
    {"salje", "šalje"},
    {"sledece", "sledeće"},
    {"smestanja", "smeštanja"},
    {"smestanje", "smeštanje"},
    {"spoljasnji", "spoljašnji"},
    {"tekucoj", "tekućoj"},
    {"unutrasnji", "unutrašnji"},
    {"upravljacke", "upravljačke"},
    {"visestruki", "višestruki"},
};

// Word characters are letters and digits by std::isalnum. The cast to unsigned char keeps bytes
// above 0x7F, which are negative as plain char, in the range isalnum accepts. In the default C
// locale such bytes, and the underscore, end a word.
bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Binary search with std::lower_bound, which needs kWords sorted in plain byte order, capitals
// first ("Visestruki" before "azuriranja"). Only an exact, case-sensitive match is rewritten, so
// "Citanje" stays as it is. Any word not in the table comes back unchanged.
std::string_view Replacement(std::string_view word) {
    const auto* it =
        std::lower_bound(std::begin(kWords), std::end(kWords), word,
                         [](const auto& e, std::string_view w) { return e.first < w; });
    return it != std::end(kWords) && it->first == word ? it->second : word;
}

}  // namespace

// Walks the text once, copying each non-word byte as it is and passing each maximal run of word
// characters through Replacement; "* citanje iz memorije" becomes "* čitanje iz memorije". The
// reserve only sizes the first buffer, since each diacritic adds a byte in UTF-8.
std::string ToSce(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 8);
    std::size_t i = 0;
    while (i < s.size()) {
        if (!IsWordChar(s[i])) {
            out += s[i++];
            continue;
        }
        std::size_t j = i;
        while (j < s.size() && IsWordChar(s[j])) ++j;
        out += Replacement(s.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace drimo
