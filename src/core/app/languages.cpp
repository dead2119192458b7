/*
 * Supplies the permanent screen texts for each language code and switches them. The lookups
 * written out here map "E" to English and "S_CE" to Serbian with diacritics; any other code falls
 * to Serbian without diacritics. Lang_Apply records the code, rebuilds the title and pushes the
 * texts through the LanguageShell that the window layer implements. MessageButtonCaption gives the
 * captions of message-box buttons by the same codes.
 */
#include "core/app/languages.h"

#include "core/app/app_title.h"
#include "core/lang/language.h"

namespace drimo {

std::array<std::string_view, 5> StartWindowTitleLines(std::string_view language) {
    if (language == "S_CE")
        return {"Računarska laboratorija", "Projekat simulatora DRIMO", "DRIMO",
                "Arhitektura i organizacija računara - LAB 1",
                "Programski paket za simulaciju i animaciju rada računarskog sistema QVZ"};
    if (language == "E")
        return {"Computer laboratory", "The DRIMO simulator project", "DRIMO",
                "Computer Architecture and Organization - LAB 1",
                "A package for simulating and animating the QVZ computer system"};
    // Any code other than "S_CE" and "E" gets the Serbian lines without diacritics, "S" and
    // unknown codes alike.
    return {"Racunarska laboratorija", "Projekat simulatora DRIMO", "DRIMO",
            "Arhitektura i organizacija racunara - LAB 1",
            "Programski paket za simulaciju i animaciju rada racunarskog sistema QVZ"};
}

std::string_view StartWindowFrameCaption(std::string_view language) {
    // The two Serbian entries are the same text, since the caption holds no letters that take
    // diacritics.
    return PickText(language, {" Vezba ", " Vezba ", " Task "});
}

std::string_view StartWindowTaskHeading(std::string_view language) {
    return PickText(language, {"Izbor vezbe", "Izbor vezbe", "Task selection"});
}

std::string TranslateTaskName(std::string_view language, const std::string& caption) {
    // Only the built-in task's default name is swapped: under "E", "Ugradjena vezba" becomes
    // "Built-in task". A task's own name comes back unchanged, as does any caption under an
    // unknown code.
    if (language == "E")
        return caption == kDefaultTaskNameS ? std::string(kDefaultTaskNameE) : caption;
    if (language == "S" || language == "S_CE")
        return caption == kDefaultTaskNameE ? std::string(kDefaultTaskNameS) : caption;
    return caption;
}

std::string TranslateTaskText(std::string_view language, const std::string& caption) {
    // Same rule as TranslateTaskName, applied to the task's descriptive text.
    if (language == "E")
        return caption == kDefaultTaskTextS ? std::string(kDefaultTaskTextE) : caption;
    if (language == "S" || language == "S_CE")
        return caption == kDefaultTaskTextE ? std::string(kDefaultTaskTextS) : caption;
    return caption;
}

std::array<std::string_view, 12> SystemWindowCaptions(std::string_view language) {
    if (language == "E")
        return {"CPU",    "MEMORY", "PERIPHERY 1", "PERIPHERY 2", "PC 1.1", "PC 1.2",
                "PC 1.3", "PC 1.4", "PC 2.1",      "PC 2.2",      "PC 2.3", "PC 2.4"};
    // Both Serbian codes and any unknown code share these captions.
    return {"PROCESOR", "MEMORIJA", "PERIFERIJA 1", "PERIFERIJA 2", "KP 1.1", "KP 1.2",
            "KP 1.3",   "KP 1.4",   "KP 2.1",       "KP 2.2",       "KP 2.3", "KP 2.4"};
}

std::array<std::string_view, 2> GraphRowNames(std::string_view language) {
    // Only "E" gets the English row names; every other code gets the Serbian ones.
    if (language == "E") return {"pc1", "pc2"};
    return {"kp1", "kp2"};
}

void Lang_Apply(std::string_view code, std::string& currentLanguage, LanguageState& state,
                LanguageShell& shell) {
    currentLanguage = std::string(code);
    // The title is built from the new code, the lab mode and the old title, and it is set on the
    // shell even when the code is not a known language.
    state.AppTitle = App_MakeTitle(code, state.labMode, state.AppTitle);
    shell.SetAppTitle(state.AppTitle);
    // Window texts and graph row names switch only for a recognized code, so an unknown code
    // leaves them in the previous language.
    if (IsLanguageCode(code)) {
        shell.ApplyStartWindowLanguage(code);
        shell.ApplySystemWindowLanguage(code);
        const auto rows = GraphRowNames(code);
        shell.SetGraphRowNames(rows[0], rows[1]);
    }
    // The clock-stop display is rewritten in every case, after the other texts.
    shell.Sim_ShowClockStop();
}

std::string_view MessageButtonCaption(std::string_view language, MessageButton button) {
    const bool ce = language == "S_CE";
    // Any code other than the two Serbian ones takes the English captions; the access-key
    // ampersands sit on different letters in each language.
    if (language != "S" && !ce) {
        switch (button) {
            case MessageButton::Yes:
                return "&Yes";
            case MessageButton::No:
                return "&No";
            case MessageButton::Ok:
                return "OK";
            case MessageButton::Cancel:
                return "Cancel";
            case MessageButton::Retry:
                return "&Retry";
        }
    }
    switch (button) {
        case MessageButton::Yes:
            return "&Da";
        case MessageButton::No:
            return "&Ne";
        case MessageButton::Ok:
            return "U redu";
        case MessageButton::Cancel:
            // Only Cancel and Retry differ between the two Serbian codes, since only they hold
            // letters with diacritics.
            return ce ? "Otkaži" : "Otkazi";
        case MessageButton::Retry:
            return ce ? "&Pokušaj ponovo" : "&Pokusaj ponovo";
    }
    // Reached only for a button value outside the enum, which gives an empty caption.
    return {};
}

}  // namespace drimo
