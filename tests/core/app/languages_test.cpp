/*
 * Checks the language layer: Lang_Apply stores the new code in the caller's string and tells a
 * LanguageShell what to update, while the translation helpers swap built-in task labels between
 * the Serbian and English defaults and the caption helpers give per-language window text.
 * RecordingLanguage logs each shell call as one short string, so the order and arguments of a
 * whole update can be checked in one assertion.
 */
#include "core/app/languages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace drimo {
namespace {

// Records every override in call order. The strings it builds, such as "rows pc1pc2", are the
// exact values the test compares against.
class RecordingLanguage : public LanguageShell {
  public:
    std::vector<std::string> calls;
    void SetAppTitle(const std::string& t) override { calls.push_back("title " + t); }
    void ApplyStartWindowLanguage(std::string_view l) override {
        calls.push_back("start " + std::string(l));
    }
    void ApplySystemWindowLanguage(std::string_view l) override {
        calls.push_back("system " + std::string(l));
    }
    void SetGraphRowNames(std::string_view a, std::string_view b) override {
        calls.push_back("rows " + std::string(a) + std::string(b));
    }
    void Sim_ShowClockStop() override { calls.push_back("clock stop"); }
};

// With labMode set, the title ends in "LAB1". The known code "E" reaches both windows and the
// graph rows. The unknown "X" is still stored, but it gets only the title and the clock stop.
TEST(Languages, ApplyKnownAndUnknownCodes) {
    using ::testing::ElementsAre;
    LanguageState st;
    st.labMode = true;
    RecordingLanguage r;
    std::string language = "S";
    Lang_Apply("E", language, st, r);
    EXPECT_EQ(language, "E");
    EXPECT_THAT(r.calls, ElementsAre("title DRIMO didactic computer system  -  LAB1", "start E",
                                     "system E", "rows pc1pc2", "clock stop"));
    r.calls.clear();
    Lang_Apply("X", language, st, r);
    EXPECT_EQ(language, "X");
    EXPECT_THAT(r.calls,
                ElementsAre("title DRIMO didactic computer system  -  LAB1", "clock stop"));
}

// Only the exact default names and texts are swapped in either direction, and S_CE maps to the
// same Serbian label as S. Any other name, such as "Vezba 3", passes through unchanged.
TEST(Languages, TaskLabelsTranslateOnlyTheDefaults) {
    EXPECT_EQ(TranslateTaskName("E", "Ugradjena vezba"), "Built-in task");
    EXPECT_EQ(TranslateTaskName("S_CE", "Built-in task"), "Ugradjena vezba");
    EXPECT_EQ(TranslateTaskName("E", "Vezba 3"), "Vezba 3");
    EXPECT_EQ(TranslateTaskText("E", "Instrukcije procesora (ugradjena vezba)"),
              "CPU instructions (built-in task)");
    EXPECT_EQ(TranslateTaskText("S", "CPU instructions (built-in task)"),
              "Instrukcije procesora (ugradjena vezba)");
}

// S and S_CE share the system window captions but differ in the first start-window title line.
// Index 4 of the English captions is "PC 1.1".
TEST(Languages, SerbianFormsShareSystemCaptions) {
    EXPECT_EQ(SystemWindowCaptions("S"), SystemWindowCaptions("S_CE"));
    EXPECT_EQ(SystemWindowCaptions("E")[4], "PC 1.1");
    EXPECT_EQ(StartWindowFrameCaption("E"), " Task ");
    EXPECT_EQ(StartWindowTaskHeading("S_CE"), "Izbor vezbe");
    EXPECT_NE(StartWindowTitleLines("S")[0], StartWindowTitleLines("S_CE")[0]);
}

}  // namespace
}  // namespace drimo
