/*
 * Builds the credit and identity texts for a language code. The credit names come from
 * App_BuildCreditTexts; captions and labels depend only on whether the code is "E". The longer
 * texts split three ways, and only "S_CE" gets the spellings with diacritics.
 */
#include "core/app/identity_texts.h"

namespace drimo {

// Any code other than "E", including an empty or unknown one, gets the Serbian Latin credits.
std::array<std::string, 3> App_BuildCreditTexts(const std::string& language) {
    if (language == "E")
        return {"the QVZ system design team", "the DRIMO simulator team", "the lab course team"};
    return {"autorski tim QVZ sistema", "autorski tim DRIMO simulatora",
            "tim laboratorijskih vezbi"};
}

IdentityTexts App_IdentityTexts(const std::string& language) {
    const auto names = App_BuildCreditTexts(language);
    IdentityTexts t;
    // names[1] holds the simulator credit and names[0] the system credit, following the array's
    // order.
    t.simulatorAuthor = names[1];
    t.systemAuthor = names[0];
    // Only "E" is tested here, so "S" and "S_CE" share the same captions and labels.
    t.versionCaption = language == "E" ? "Version:" : "Verzija:";
    t.dateCaption = language == "E" ? "Date:" : "Datum:";
    t.date = language == "E" ? "October 2011" : "Oktobar 2011";
    t.simulatorLabel = language == "E" ? "DRIMO project:" : "DRIMO projekat:";
    t.systemLabel = language == "E" ? "QVZ project:" : "QVZ projekat:";
    if (language == "E") {
        t.description =
            "A package that simulates and animates the work of the QVZ system with a RISC-type "
            "processor of non-pipelined organisation";
        t.institution = "Computer laboratory  -  the DRIMO simulator project";
        t.closing = "Made for teaching and for learning on one's own";
        t.labCredit = "Lab tasks by the QVZ, DRIMO and lab course teams";
    } else if (language == "S_CE") {
        t.description =
            "Programski paket za simulaciju i animaciju rada sistema QVZ sa procesorom RISC tipa "
            "neprotočne organizacije";
        t.institution = "Računarska laboratorija  -  projekat simulatora DRIMO";
        t.closing = "Namenjeno nastavi i samostalnom učenju";
        t.labCredit = "Laboratorijske vežbe: timovi QVZ, DRIMO i kursa";
    } else {
        t.description =
            "Programski paket za simulaciju i animaciju rada sistema QVZ sa procesorom RISC tipa "
            "neprotocne organizacije";
        t.institution = "Racunarska laboratorija  -  projekat simulatora DRIMO";
        t.closing = "Namenjeno nastavi i samostalnom ucenju";
        t.labCredit = "Laboratorijske vezbe: timovi QVZ, DRIMO i kursa";
    }
    return t;
}

}  // namespace drimo
