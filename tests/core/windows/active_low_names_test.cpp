#include "core/windows/active_low_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "core/windows/window_table.h"

namespace drimo {
namespace {

TEST(ActiveLowNames, TheBarCoversTheNameATextStartsWith) {
    // A sentence's full stop is no part of the name.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"mr", "mr"},           {"mr = 1", "mr"},    {"mr=1", "mr"},
        {"hldr - CPU", "hldr"}, {"intr3.", "intr3"}, {"intr1.2", "intr1.2"},
        {"  RDBUS", "RDBUS"},   {"- CPU", ""},       {"", ""},
    };
    for (const auto& [text, name] : cases) EXPECT_EQ(LeadingName(text), name) << text;
}

TEST(ActiveLowNames, MrAndTheBusLinesAreBarredInEveryWindow) {
    EXPECT_EQ(BarredCount("v3_1111", "mr"), kEveryOne);
    EXPECT_EQ(BarredCount("v3_192", "mr"), kEveryOne);
    // A bus line reads the same wherever a window names it: the system and processor
    // overviews, the interrupt windows and the peripheral controller too.
    for (std::string_view form :
         {"v3_1", "v3_11", "v3_113", "v3_114", "v3_11411", "v3_18", "v3_183", "v3_1831", "v3_19"}) {
        for (std::string_view name :
             {"RDBUS", "WRBUS", "FCBUS", "hldr", "intr1", "intr2", "intr3"}) {
            EXPECT_EQ(BarredCount(form, name), kEveryOne) << form << " " << name;
        }
    }
    // The hold service reads hldr back through an inverter: that name is the unit's own signal,
    // active at 1, so one of its two names is barred. The window's entry holds over the one for
    // every window.
    EXPECT_EQ(BarredCount("v3_1732", "hldr"), 1);
    // A unit's drop onto its request line is barred where it stands for the line: in the group
    // windows and at the bus interface of the DMA and the peripheral controller alike.
    EXPECT_EQ(BarredCount("v3_131", "intr"), kEveryOne);
    EXPECT_EQ(BarredCount("v3_17", "intr"), kEveryOne);
    EXPECT_EQ(BarredCount("v3_18", "intr"), kEveryOne);
    EXPECT_EQ(BarredCount("v3_1831", "intr"), 0);
    EXPECT_EQ(BarredCount("v3_1133", kInvertedOutput), 3);
    EXPECT_EQ(BarredCount("v3_1131", kInvertedOutput), 0);
    EXPECT_EQ(BarredCount("v3_1", "hlda"), 0);
}

// Each entry names a window of the tree once; an inverted output is always counted, since every
// window that has one draws plain outputs too.
TEST(ActiveLowNames, EveryEntryNamesAWindowOnce) {
    std::set<std::pair<std::string_view, std::string_view>> seen;
    for (const ActiveLowName& n : ActiveLowNames()) {
        EXPECT_TRUE(seen.insert({n.form, n.name}).second) << n.form << " " << n.name;
        EXPECT_FALSE(n.name.empty());
        EXPECT_TRUE(n.barred == kEveryOne || n.barred > 0) << n.form << " " << n.name;
        if (n.name == kInvertedOutput) {
            EXPECT_GT(n.barred, 0) << n.form;
        }
        if (n.form.empty()) continue;
        const SchematicWindow* w = FindWindowByForm(n.form);
        ASSERT_NE(w, nullptr) << n.form;
        EXPECT_EQ(w->form, n.form);
    }
}

}  // namespace
}  // namespace drimo
