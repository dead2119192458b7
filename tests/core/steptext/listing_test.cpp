// The fixed listings against the counts they are known to have, and the reach of the control
// units: every step that a control unit can enter has a full text in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <queue>
#include <set>
#include <string>

#include "core/steptext/cpu_phases.h"
#include "core/steptext/step_counter_listing.h"
#include "core/steptext/step_texts.h"
#include "core/steptext/vertical_listing.h"
#include "tests/core/steptext/text_helpers.h"

namespace drimo {
namespace {

// The three languages that every reachable step must support, in the order they are tried.
constexpr const char* kLanguages[] = {"S", "S_CE", "E"};

// Counts the comment slots that hold text. Empty slots are unused, so an entry with one comment
// and two empty slots counts as 1.
std::size_t CommentCount(const StepCounterEntry& e) {
    return static_cast<std::size_t>(
        std::count_if(e.comments.begin(), e.comments.end(), [](auto c) { return !c.empty(); }));
}

// The same count for the vertical listing's entry type. The code repeats the step-counter overload
// so that each entry type gets a plain function.
std::size_t CommentCount(const VerticalEntry& e) {
    return static_cast<std::size_t>(
        std::count_if(e.comments.begin(), e.comments.end(), [](auto c) { return !c.empty(); }));
}

// True only when every byte is below 128, so any multibyte UTF-8 character, such as a letter with
// a diacritic, makes it false.
bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 128; });
}

// Builds an expected set inline, so an EXPECT_EQ on a whole set reports every missing or extra
// step at once.
std::set<int> Steps(std::initializer_list<int> steps) {
    return std::set<int>(steps);
}

// Entries that are not in none, two or three carry exactly one comment. With 227 entries, 54
// continuations and these three sets fixed, adding, removing or re-commenting an entry changes at
// least one of the counts checked here.
TEST(StepCounterListing, HasTheKnownShape) {
    const auto listing = StepCounterListing();
    ASSERT_EQ(listing.size(), 227u);
    std::set<int> none, two, three;
    int continued = 0;
    for (const StepCounterEntry& e : listing) {
        char label[16];
        // For step 0x0B the label is "T = 0B   ". The listing line must begin with its own step in
        // two upper-case hex digits followed by three blanks.
        std::snprintf(label, sizeof label, "T = %02X   ", e.step);
        EXPECT_TRUE(e.listing.starts_with(label)) << e.listing;
        if (!e.continuation.empty()) {
            ++continued;
            // The continuation indent is checked only when a continuation exists, and it must lie
            // between 13 and 19.
            EXPECT_TRUE(e.continuationIndent >= 13 && e.continuationIndent <= 19) << e.listing;
        }
        const std::size_t n = CommentCount(e);
        if (n == 0) none.insert(e.step);
        if (n == 2) two.insert(e.step);
        if (n == 3) three.insert(e.step);
        for (std::string_view c : e.comments) {
            // The mixed unit's rewriting must never reach into a comment.
            EXPECT_EQ(c.find("stpcnt"), std::string_view::npos) << e.listing;
            EXPECT_EQ(c.find("    br"), std::string_view::npos) << e.listing;
            EXPECT_TRUE(IsAscii(c)) << e.listing;
        }
    }
    EXPECT_EQ(continued, 54);
    EXPECT_EQ(none, Steps({0x1A, 0x1B, 0x1D, 0x20, 0x24, 0x27, 0x2D, 0x33, 0x36, 0x38, 0x3F, 0x44,
                           0x45, 0x48, 0x49, 0x4C, 0x4D, 0x50, 0x53, 0x56, 0x57, 0x5A, 0x5B, 0x5E,
                           0x5F, 0x62, 0x63, 0x66, 0x69, 0x6C, 0x6F, 0x72, 0x75, 0x78, 0x7B, 0x9C,
                           0xA3, 0xA4, 0xAD, 0xB1, 0xB4, 0xCA, 0xCB, 0xCE, 0xCF, 0xE0}));
    EXPECT_EQ(three, Steps({0x21, 0x2E, 0x34}));
    EXPECT_EQ(two,
              Steps({0x07, 0x09, 0x0B, 0x0F, 0x25, 0x28, 0x2B, 0x31, 0x3A, 0x40, 0x42, 0x46, 0x4A,
                     0x4E, 0x51, 0x54, 0x58, 0x5C, 0x60, 0x64, 0x67, 0x6A, 0x6D, 0x70, 0x73, 0x76,
                     0x79, 0x7C, 0xA1, 0xA7, 0xAA, 0xB3, 0xB6, 0xB7, 0xB9, 0xBB, 0xBD, 0xBE, 0xBF,
                     0xC0, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDF, 0xE1, 0xE3}));
}

// The vertical listing has no step field. An entry's position is its address, so the entry at
// index 0x32 must begin with "mPC = 032  N".
TEST(VerticalListing, HasTheKnownShape) {
    const auto listing = VerticalListing();
    std::set<int> none, two;
    int continued = 0, operations = 0;
    for (std::size_t m = 0; m < listing.size(); ++m) {
        const VerticalEntry& e = listing[m];
        char label[16];
        std::snprintf(label, sizeof label, "mPC = %03X  N", static_cast<unsigned>(m));
        EXPECT_TRUE(e.listing.starts_with(label)) << e.listing;
        // Indices 14 to 16 follow the two digits after N. In "mPC = 032  N21 * V25 * ..." they
        // hold " * ", and index 17 holds 'V' only when a V field follows; 172 entries have one.
        EXPECT_EQ(e.listing.substr(14, 3), " * ") << e.listing;
        if (e.listing.substr(17, 1) == "V") ++operations;
        if (!e.continuation.empty()) ++continued;
        const std::size_t n = CommentCount(e);
        if (n == 0) none.insert(static_cast<int>(m));
        if (n == 2) two.insert(static_cast<int>(m));
        for (std::string_view c : e.comments) EXPECT_TRUE(IsAscii(c)) << e.listing;
    }
    EXPECT_EQ(continued, 23);
    EXPECT_EQ(operations, 172);
    EXPECT_EQ(none.size(), 76u);
    EXPECT_EQ(two, Steps({0x00B, 0x00D, 0x00F, 0x015, 0x02D, 0x03E, 0x046, 0x0D3, 0x111, 0x113,
                          0x116, 0x119, 0x11C, 0x11E, 0x126, 0x129, 0x12B}));
    // These addresses must be among the 76 entries without comments; 0x005 and 0x130 are the "no
    // comment" and "last entry" cases of the CPU text table.
    for (int m : {0x005, 0x010, 0x0DB, 0x11D, 0x128, 0x130}) EXPECT_TRUE(none.contains(m)) << m;
}

// Targets named on a listing line: the hex digits after "stpcnt" (2) or "madr" (3).
std::set<int> NamedTargets(std::string_view line, std::string_view marker, int digits) {
    // With the marker "stpcnt" and 2 digits, the line "stpradr, brbezusl, stpcntC3" gives {0xC3}.
    // Searching again from one past each match finds every target on a line.
    std::set<int> targets;
    for (std::size_t at = line.find(marker); at != std::string_view::npos;
         at = line.find(marker, at + 1)) {
        targets.insert(
            std::stoi(std::string(line.substr(at + marker.size(), digits)), nullptr, 16));
    }
    return targets;
}

// Every step value that a control unit enters from step 0: the next step unless the step
// branches unconditionally, every branch target, and for the multi-way branches every entry
// of the instruction decoder (the first step of each instruction) or of the addressing decoder.
template <typename Listing, typename PhaseOf>
std::set<int> Reachable(int count, Listing line, PhaseOf phase, std::string_view marker, int digits,
                        std::set<int> loadModes, std::set<int> storeModes) {
    // The first value of each run of Instruction-phase steps that share a mnemonic counts as the
    // start of an instruction. These are the entries that the multi-way branch " brop" can jump
    // to.
    std::set<int> instructionStarts;
    for (int v = 0; v < count; ++v) {
        const Phase p = phase(v);
        if (p.kind == PhaseKind::Instruction && (v == 0 || phase(v - 1).mnemonic != p.mnemonic)) {
            instructionStarts.insert(v);
        }
    }
    std::set<int> seen;
    std::queue<int> work;
    work.push(0);
    while (!work.empty()) {
        const int v = work.front();
        work.pop();
        // A value is expanded only the first time it is seen. An insert that fails means the value
        // was already queued and handled, which stops loops in the listing from running forever.
        if (!seen.insert(v).second) continue;
        const std::string text = line(v);
        // An empty line is still recorded in seen, so the caller can check every reached value and
        // report an illegal one.
        if (text.empty()) continue;  // not a legal step: reported by the caller
        std::set<int> next = NamedTargets(text, marker, digits);
        // Only an unconditional branch stops the fall-through to v + 1; a conditional branch adds
        // both its target and the next step.
        if (text.find("brbezusl") == std::string::npos) next.insert(v + 1);
        // These checks look at the end of the joined line, so the multi-way branch must be the
        // last word of the step for its targets to be added.
        if (text.ends_with(" brop"))
            next.insert(instructionStarts.begin(), instructionStarts.end());
        if (text.ends_with(" bradrld")) next.insert(loadModes.begin(), loadModes.end());
        if (text.ends_with(" bradrst")) next.insert(storeModes.begin(), storeModes.end());
        for (int n : next) work.push(n);
    }
    return seen;
}

// A full text has at least three lines: a listing line with the kind's label, at least one heading
// or comment line, and a "** " footer. An error message alone fails the size check.
void ExpectFullTextInEveryLanguage(int kind, int step) {
    for (const char* language : kLanguages) {
        StepTexts texts;
        const auto lines =
            test::SplitLines(texts.Text_GetStepText("CPU", 0, test::CpuAt(language, kind, step)));
        ASSERT_GE(lines.size(), 3u) << language << " kind " << kind << " step " << step;
        EXPECT_TRUE(lines.front().starts_with(kind == 0 ? "T = " : "mPC = "))
            << language << " kind " << kind << " step " << step;
        EXPECT_TRUE(lines.back().starts_with("** "))
            << language << " kind " << kind << " step " << step;
        // Only English must be pure ASCII; the "S_CE" texts legitimately contain diacritic
        // letters.
        if (std::string_view(language) == "E") {
            for (const auto& l : lines) EXPECT_TRUE(IsAscii(l)) << l;
        }
    }
}

TEST(StepTextReach, EveryStepTheStepCounterUnitsReachHasATextInEveryLanguage) {
    // Joins the listing line and its continuation with one blank. This lets NamedTargets and the
    // ends_with checks in Reachable see a branch that sits on the continuation line, as in
    // "brbezusl, madr10".
    const auto line = [](int v) -> std::string {
        const StepCounterEntry* e = FindStepCounterEntry(v);
        if (e == nullptr) return "";
        return std::string(e->listing) + (e->continuation.empty() ? "" : " ") +
               std::string(e->continuation);
    };
    // The scan covers values 0 to 240 (0xF0). Together with the non-null check below, reaching
    // exactly 227 values, the listing size, means every entry is reachable and every reachable
    // value has an entry.
    const auto reach = Reachable(241, line, StepCounterPhase, "stpcnt", 2, {0x0B, 0x0C, 0x0F, 0x13},
                                 {0x18, 0x19, 0x1C, 0x21});
    EXPECT_EQ(reach.size(), 227u);
    for (int v : reach) {
        EXPECT_NE(FindStepCounterEntry(v), nullptr) << "reachable step " << v << " has no entry";
        // Kinds 0 and 1 both read the step-counter listing, so each reachable step is checked
        // under both kinds.
        ExpectFullTextInEveryLanguage(0, v);
        ExpectFullTextInEveryLanguage(1, v);
    }
}

TEST(StepTextReach, EveryVerticalAddressTheUnitsReachHasATextInEveryLanguage) {
    const auto line = [](int v) -> std::string {
        if (v < 0 || v >= static_cast<int>(kVerticalEntryCount)) return "";
        const VerticalEntry& e = VerticalListing()[static_cast<std::size_t>(v)];
        return std::string(e.listing) + (e.continuation.empty() ? "" : " ") +
               std::string(e.continuation);
    };
    // The vertical addresses run from 0 to 304 (0x130). A reach of exactly 305, with every value
    // below 305, means every entry is reached.
    const auto reach = Reachable(305, line, VerticalPhase, "madr", 3, {0x00F, 0x011, 0x015, 0x01B},
                                 {0x021, 0x023, 0x027, 0x02D});
    EXPECT_EQ(reach.size(), 305u);
    for (int v : reach) {
        EXPECT_LT(v, 305) << "reachable address " << v << " has no entry";
        ExpectFullTextInEveryLanguage(2, v);
        ExpectFullTextInEveryLanguage(3, v);
    }
}

TEST(StepTextLanguages, SerbianFormsDifferOnlyInTheTableWordsAndEnglishHasOneComment) {
    for (int kind = 0; kind <= 3; ++kind) {
        // Kinds 0 and 1 share 241 counter values, and kinds 2 and 3 share 305 addresses; the
        // values with no entry are included on purpose.
        const int count = kind < 2 ? 241 : 305;
        for (int v = 0; v < count; ++v) {
            StepTexts s, sce, e;
            const auto ls =
                test::SplitLines(s.Text_GetStepText("CPU", 0, test::CpuAt("S", kind, v)));
            const auto lsce =
                test::SplitLines(sce.Text_GetStepText("CPU", 0, test::CpuAt("S_CE", kind, v)));
            const auto le =
                test::SplitLines(e.Text_GetStepText("CPU", 0, test::CpuAt("E", kind, v)));
            ASSERT_EQ(ls.size(), lsce.size()) << "kind " << kind << " step " << v;
            // A one-line text is the error message for a value with no entry; the size check above
            // already requires the same for "S_CE".
            if (ls.size() == 1) continue;  // an illegal value: the message alone
            EXPECT_EQ(ls.front(), lsce.front()) << "kind " << kind << " step " << v;
            EXPECT_EQ(ls.size() > 1, le.size() > 1) << "kind " << kind << " step " << v;
            // Lines that start with "* " count as comments unless they are headings. Headings are
            // the instruction lines, the fetch-phase lines and the interrupt heading, so English
            // may add at most one comment below its heading.
            const auto comments = std::count_if(le.begin(), le.end(), [](const std::string& l) {
                return l.starts_with("* ") && !l.ends_with(" instruction") &&
                       !l.starts_with("* Instruction fetch") &&
                       l != "* Interrupt request arrangement";
            });
            EXPECT_LE(comments, 1) << "kind " << kind << " step " << v;
        }
    }
}

}  // namespace
}  // namespace drimo
