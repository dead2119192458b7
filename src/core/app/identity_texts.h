#pragma once
// The identity texts that the splash and the About box show, by language, and the names of the
// credits. The names are roles, not persons.
#include <array>
#include <string>

namespace drimo {

struct IdentityTexts {
    std::string description;  // what the package does
    std::string simulatorLabel, simulatorAuthor;
    std::string systemLabel, systemAuthor;
    std::string dateCaption, date;
    std::string versionCaption;
    std::string institution;  // the line of the maker
    std::string closing;      // the closing line outside lab mode
    std::string labCredit;    // the closing line in lab mode
};

// Names 1 to 3: the system project, the simulator project, the third author of the lab tasks.
std::array<std::string, 3> App_BuildCreditTexts(const std::string& language);

IdentityTexts App_IdentityTexts(const std::string& language);

}  // namespace drimo
