/*
 * Checks how App_MakeTitle builds the main title: the lab suffix, the same long name that
 * ComponentTitle uses, and that an unknown language keeps the title it is given.
 */
#include "core/app/app_title.h"

#include <gtest/gtest.h>

#include "core/app/window_titles.h"

namespace drimo {
namespace {

TEST(AppTitle, LabModeAddsSuffixWithTwoBlanksEachSide) {
    EXPECT_EQ(App_MakeTitle("E", true, ""), "DRIMO didactic computer system  -  LAB1");
    EXPECT_EQ(App_MakeTitle("E", false, ""), "DRIMO didactic computer system");
}

TEST(AppTitle, TitleBarAndSystemTitleNameTheSystemAlike) {
    // The status window's system title is "QVZ - " and the English long name.
    EXPECT_EQ(ComponentTitle(1, 0), "QVZ - " + std::string(SystemLongName("E")));
    EXPECT_EQ(ComponentTitle(1, 0), "QVZ - " + App_MakeTitle("E", false, ""));
}

TEST(AppTitle, UnknownLanguageKeepsPreviousTitle) {
    EXPECT_EQ(App_MakeTitle("X", true, "old"), "old");
    // S and S_CE must give different titles, so neither falls back on the other.
    EXPECT_NE(App_MakeTitle("S", false, "old"), App_MakeTitle("S_CE", false, "old"));
}

}  // namespace
}  // namespace drimo
