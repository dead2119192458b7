/*
 * Tests for Sig_InitNameTables, which fills a DisplayState's signal lists according to
 * Broj_startnih_ekrana and returns false for an unaccepted count. The tests also cover
 * Sig_PlainName, which strips screen marks. Defaults builds the tables for a given count and
 * expects success.
 */
#include "core/signals/signal_names.h"

#include <gtest/gtest.h>

namespace drimo {
namespace {

DisplayState Defaults(int screens) {
    DisplayState d;
    d.Broj_startnih_ekrana = static_cast<int16_t>(screens);
    EXPECT_TRUE(Sig_InitNameTables(d));
    return d;
}

TEST(SignalNames, DefaultsWithOneStartScreen) {
    const DisplayState d = Defaults(1);
    const SignalLists& s = d.Signals;
    EXPECT_EQ(s.CpuSignalCount, 104);
    EXPECT_EQ(s.CpuSignalNames[0], "read (1)");
    EXPECT_EQ(s.CpuSignalNames[8], "WRBUS (1)");
    EXPECT_EQ(s.CpuSignalNames[9], "enrwi");
    EXPECT_EQ(s.CpuSignalNames[103], "stprins");
    EXPECT_EQ(s.CpuSignalNames[70], "AlushifTout");
    EXPECT_EQ(s.CpuSignalNames[93], "BrunmsKout");
    EXPECT_EQ(s.CpuSignalNames[94], "BrumasKout");
    EXPECT_EQ(s.FirstScreenCount, 9);
    EXPECT_EQ(s.SecondScreenCount, 0);
    EXPECT_EQ(s.ModuleSignalCount, 15);
    EXPECT_EQ(s.ModuleSignalList[0], "rdbus");
    EXPECT_EQ(s.ModuleSignalList[14], "ldCNTm");
    EXPECT_EQ(s.SignalListsState, 1);
    // ModuleListInitialised set to 1 is what keeps a later call from rebuilding the module list.
    EXPECT_EQ(d.ModuleListInitialised, 1);
    for (const auto& unit : s.DmaSignalNames) {
        EXPECT_EQ(unit.front(), "reqrd");
        EXPECT_EQ(unit.back(), "C0km");
    }
    for (const auto& unit : s.KpSignalNames) {
        EXPECT_EQ(unit.front(), "reqrd");
        EXPECT_EQ(unit.back(), "C0kc");
    }
}

TEST(SignalNames, TwoStartScreensMarkAndFillTheSecondList) {
    const DisplayState d = Defaults(2);
    // With two start screens, names 9 to 16 are marked for the second screen and make up its eight
    // entries.
    for (int i = 9; i <= 16; ++i) EXPECT_TRUE(d.Signals.CpuSignalNames[i].ends_with(" (2)")) << i;
    EXPECT_EQ(d.Signals.SecondScreenCount, 8);
    EXPECT_EQ(d.Signals.SecondScreenList[0], "enrwi");
    EXPECT_EQ(d.Signals.SecondScreenList[7], "ldMDR");
}

TEST(SignalNames, BadStartScreenCountIsReportedAndKeepsTheSecondList) {
    DisplayState d;
    d.Broj_startnih_ekrana = 3;
    d.Signals.CpuSignalNames[9] = "kept";
    d.Signals.SecondScreenCount = 4;
    // With count 3 the call fails but still sets the first list to nine, while the second list and
    // its marks keep what they held.
    EXPECT_FALSE(Sig_InitNameTables(d));
    EXPECT_EQ(d.Signals.CpuSignalNames[9], "kept");
    EXPECT_EQ(d.Signals.SecondScreenCount, 4);
    EXPECT_EQ(d.Signals.FirstScreenCount, 9);
}

TEST(SignalNames, ModuleListIsBuiltOnlyOnce) {
    // Calling again with the list already built keeps the module list as edited. It also leaves
    // second-list places beyond the count untouched.
    DisplayState d = Defaults(1);
    d.Signals.ModuleSignalCount = 59;
    d.Signals.ModuleSignalList[0] = "x";
    d.Signals.SecondScreenList[5] = "beyond";
    EXPECT_TRUE(Sig_InitNameTables(d));
    EXPECT_EQ(d.Signals.ModuleSignalCount, 59);
    EXPECT_EQ(d.Signals.ModuleSignalList[0], "x");
    EXPECT_EQ(d.Signals.SecondScreenList[5], "beyond");
}

TEST(SignalNames, PlainNameDropsEveryTrailingMark) {
    // Marks are removed however many there are; a "+" inside the name stays.
    EXPECT_EQ(Sig_PlainName("run (2) (1)"), "run");
    EXPECT_EQ(Sig_PlainName("run"), "run");
    EXPECT_EQ(Sig_PlainName("inta_i+1 (1)"), "inta_i+1");
}

}  // namespace
}  // namespace drimo
