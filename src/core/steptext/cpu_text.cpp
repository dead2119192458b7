// Composition of the processor's step texts in the three languages. The Serbian text with
// diacritics is the text without them, with the words of the word table rewritten.
#include "core/steptext/cpu_text.h"

#include <string_view>
#include <vector>

#include "core/steptext/cpu_phases.h"
#include "core/steptext/step_counter_listing.h"
#include "core/steptext/vertical_listing.h"

namespace drimo {
namespace {

constexpr std::string_view kCrLf = "\r\n";

struct KindTexts {
    std::string_view trailerS;
    std::string_view trailerE;
    std::string_view illegalS;
    std::string_view illegalE;
};

constexpr KindTexts kKinds[4] = {
    {"** Ozicena realizacija upravljacke jedinice", "** Control unit: Hardwiring",
     "Nedozvoljeno stanje brojaca koraka !", "Step COUNTER error !"},
    {"** Mesovito mikroprogramiranje upravljacke jedinice",
     "** Control unit: Mixed microprogramming", "Nedozvoljeno stanje mikroprogramskog brojaca !",
     "Microprogramming COUNTER error !"},
    {"** Vertikalno mikroprogramiranje upravljacke jedinice",
     "** Control unit: Vertical microprogramming", "Nedozvoljeno stanje mikroprogramskog brojaca !",
     "Microprogramming COUNTER error !"},
    {"** Vertikalno nanoprogramiranje upravljacke jedinice", "** Control unit: Nanoprogramming",
     "Nedozvoljeno stanje mikroprogramskog brojaca !", "Microprogramming COUNTER error !"},
};

// A jump comment names its target in the notation of the control unit: the listing holds the
// hardwired form, the mixed-microprogrammed unit shows the other.
struct JumpForm {
    std::string_view hardwired;
    std::string_view mixed;
};

constexpr JumpForm kJumpForms[] = {
    {"* bezuslovni skok na sekvencu           mikroprograma - T=C3",
     "* bezuslovni skok na sekvencu mikroprograma -        mPC = C3"},
    {"* uslovni skok na sekvencu mikroprograma - T=9A",
     "* uslovni skok na sekvencu mikroprograma -            mPC = 9A"},
    {"* bezuslovni skok na sekvencu           mikroprograma - T=9E",
     "* bezuslovni skok na sekvencu mikroprograma -        mPC = 9E"},
    {"* go to - T=C3", "* go to - mPC = C3"},
    {"* go to on condition - T=9A", "* go to on condition - mPC = 9A"},
    {"* go to - T=9E", "* go to - mPC = 9E"},
};

std::string_view JumpFormOf(std::string_view line, int kind) {
    if (kind != 1) return line;
    for (const JumpForm& f : kJumpForms) {
        if (f.hardwired == line) return f.mixed;
    }
    return line;
}

// One comment, heading, trailer or message line in the language; listing lines never pass here.
std::string InLanguage(std::string_view serbian, TextLanguage language) {
    return language == TextLanguage::Sce ? ToSce(serbian) : std::string(serbian);
}

std::string IllegalCounter(TextLanguage language, int kind) {
    const KindTexts& k = kKinds[kind];
    return language == TextLanguage::E ? std::string(k.illegalE) : InLanguage(k.illegalS, language);
}

std::string Trailer(TextLanguage language, int kind) {
    const KindTexts& k = kKinds[kind];
    return language == TextLanguage::E ? std::string(k.trailerE) : InLanguage(k.trailerS, language);
}

// The heading line of a phase; empty when the phase has none (the end of the fetch in Serbian).
std::string Heading(TextLanguage language, Phase phase) {
    const bool english = language == TextLanguage::E;
    switch (phase.kind) {
        case PhaseKind::Fetch:
            return english ? "* Instruction fetch"
                           : InLanguage("* Faza citanja instrukcije", language);
        case PhaseKind::FetchEnd:
            return english ? "* Instruction fetch is finished" : "";
        case PhaseKind::Instruction:
            return "* " + std::string(phase.mnemonic) + (english ? " instruction" : " instrukcija");
        case PhaseKind::Interrupt:
            return english ? "* Interrupt request arrangement" : "* Obrada zahteva za prekidom";
        case PhaseKind::None:
            break;
    }
    return "";
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += kCrLf;
        text += lines[i];
    }
    return text;
}

void ReplaceFirst(std::string& text, std::string_view what, std::string_view with) {
    const std::size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
}

}  // namespace

std::string ComposeStepCounterText(TextLanguage language, int kind, int step) {
    if (kind != 0 && kind != 1) return {};
    const StepCounterEntry* entry = FindStepCounterEntry(step);
    if (entry == nullptr) return IllegalCounter(language, kind);

    std::vector<std::string> lines;
    lines.emplace_back(entry->listing);
    if (!entry->continuation.empty()) {
        lines.push_back(std::string(entry->continuationIndent, ' ') +
                        std::string(entry->continuation));
    }
    if (std::string heading = Heading(language, StepCounterPhase(step)); !heading.empty()) {
        lines.push_back(std::move(heading));
    }
    if (language == TextLanguage::E) {
        if (!entry->english.empty()) lines.emplace_back(JumpFormOf(entry->english, kind));
    } else {
        for (std::string_view comment : entry->comments) {
            if (!comment.empty()) lines.push_back(InLanguage(JumpFormOf(comment, kind), language));
        }
    }
    lines.push_back(Trailer(language, kind));

    std::string text = Join(lines);
    if (kind == 1) {
        // The microprogram notation of the same listing: branch targets are microprogram
        // addresses, a continued branch line moves right under the wider label.
        ReplaceFirst(text, "stpcnt", "madr");
        ReplaceFirst(text, "    br", "          br");
        text.replace(0, 4, "mPC = ");
    }
    return text;
}

std::string ComposeVerticalText(TextLanguage language, int kind, int mpc) {
    if (kind != 2 && kind != 3) return {};
    if (mpc < 0 || mpc >= static_cast<int>(kVerticalEntryCount)) {
        return IllegalCounter(language, kind);
    }
    const VerticalEntry& entry = VerticalListing()[static_cast<std::size_t>(mpc)];

    std::vector<std::string> lines;
    lines.emplace_back(entry.listing);
    if (!entry.continuation.empty()) {
        lines.push_back(std::string(kind == 2 ? 27 : 37, ' ') + std::string(entry.continuation));
    }
    if (std::string heading = Heading(language, VerticalPhase(mpc)); !heading.empty()) {
        lines.push_back(std::move(heading));
    }
    if (language == TextLanguage::E) {
        if (!entry.english.empty()) lines.emplace_back(entry.english);
    } else {
        for (std::size_t i = 0; i < entry.comments.size(); ++i) {
            if (entry.comments[i].empty()) continue;
            // The one line whose wording differs between the two Serbian forms.
            if (language == TextLanguage::Sce && mpc == 0x129 && i == 0) {
                lines.emplace_back("* određivanje adrese prekidne rutine i upis u PC");
            } else {
                lines.push_back(InLanguage(entry.comments[i], language));
            }
        }
    }
    lines.push_back(Trailer(language, kind));

    std::string text = Join(lines);
    // The vertically microprogrammed unit has no nanomemory: drop the nano field " Nnn ".
    if (kind == 2) text.erase(10, 5);
    return text;
}

}  // namespace drimo
