#include "core/app/app_title.h"

#include <gtest/gtest.h>

namespace drimo {
namespace {

TEST(AppTitle, LabModeAddsSuffixWithTwoBlanksEachSide) {
    EXPECT_EQ(App_MakeTitle("E", true, ""), "DRIMO - didactic computer system QVZ  -  LAB1");
    EXPECT_EQ(App_MakeTitle("E", false, ""), "DRIMO - didactic computer system QVZ");
}

TEST(AppTitle, UnknownLanguageKeepsPreviousTitle) {
    EXPECT_EQ(App_MakeTitle("X", true, "old"), "old");
    EXPECT_NE(App_MakeTitle("S", false, "old"), App_MakeTitle("S_CE", false, "old"));
}

}  // namespace
}  // namespace drimo
