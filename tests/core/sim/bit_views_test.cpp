/*
 * Tests that Sim_SplitSignalBits turns signal-table entries and machine signals into per-bit
 * views. Each test sets entries of `t` or fields of the machine, calls Split, and checks the
 * resulting views. Because gtest builds a new fixture per test, every test starts from
 * SignalTableDefaults and a fresh Machine. Views are only recomputed inside Split, so every change
 * must be followed by another Split before checking.
 */
#include "core/sim/bit_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/model/machine.h"

namespace drimo {
namespace {

struct Views : ::testing::Test {
    std::unique_ptr<Machine> m = std::make_unique<Machine>();
    SignalTable t = SignalTableDefaults();
    BitViews v;
    std::string mnemonic;
    void Split() { Sim_SplitSignalBits(v, mnemonic, t, *m); }
    // Element k holds bit k-1 and element 0 is skipped. A zero char prints as '.', so a short
    // entry such as "3" shows as "............0011", with only the four low elements filled.
    static std::string Bits(const std::array<char, 17>& a) {  // bit 15 first
        std::string s;
        for (int k = 16; k >= 1; --k)
            s += a[static_cast<std::size_t>(k)] ? a[static_cast<std::size_t>(k)] : '.';
        return s;
    }
};

TEST_F(Views, InstructionRegisterF300) {
    t[75] = "F300";
    Split();
    EXPECT_EQ(Bits(v.BitViewIrh), "1111001100000000");
    // IrhHexDigits holds the digits lowest first from index 1, so "F300" reads back as "003F".
    EXPECT_EQ(std::string(v.IrhHexDigits.begin() + 1, v.IrhHexDigits.end()), "003F");
    EXPECT_EQ(v.AddressingModeView, (std::array<uint8_t, 4>{0, 0, 0, 1}));
    EXPECT_EQ(v.Ldst32View, 1);
}

TEST_F(Views, ShortOrNonHexEntriesGiveEmptyElements) {
    // "0000" in 99 before the first fill is not one digit: the mask view is empty.
    Split();
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(v.BitViewImr[static_cast<std::size_t>(i)], '\0') << i;
    t[95] = "";
    t[96] = "3";
    t[104] = "G0";
    Split();
    EXPECT_EQ(Bits(v.BitViewX), "................");
    EXPECT_EQ(Bits(v.BitViewY), "............0011");
    EXPECT_EQ(Bits(v.BitViewF), "............0000");
    t[99] = "A";
    Split();
    EXPECT_EQ(std::string(v.BitViewImr.begin() + 1, v.BitViewImr.end()), "0101");
}

TEST_F(Views, NewFlagsOfInc) {
    m->cpu.dec.DecoderOutputs[35] = 1;  // INC
    t[95] = "FFFF";
    t[104] = "0000";
    t[135] = "1";
    Split();
    EXPECT_EQ(std::string(v.NewFlagsView.begin(), v.NewFlagsView.end()), "0110");  // V C Z N
    // With this case 7FFF + 1 gives 8000: the sign changes, so V and N are set while C and Z stay
    // clear.
    t[95] = "7FFF";
    t[104] = "8000";
    t[135] = "0";
    Split();
    EXPECT_EQ(std::string(v.NewFlagsView.begin(), v.NewFlagsView.end()), "1001");
}

TEST_F(Views, BranchConditionsFromPsw) {
    t[101] = "0006";  // C = 1, Z = 1
    Split();
    EXPECT_EQ(v.BranchConditionsView[7], 0);   // grtu
    EXPECT_EQ(v.BranchConditionsView[10], 1);  // lequ
    EXPECT_EQ(v.BranchConditionsView[1], 1);   // eql
    EXPECT_EQ(v.BranchConditionsView[2], 0);   // neq
}

TEST_F(Views, MaskedRequestsAndPriorityCode) {
    t[99] = "F";
    t[137] = "1";
    t[139] = "1";
    Split();
    EXPECT_EQ(v.MaskedRequestsView[2], 1);
    EXPECT_EQ(v.MaskedRequestsView[3], 0);
    EXPECT_EQ(v.MaskedRequestsView[4], 1);
    EXPECT_EQ(v.IntPriorityCodeView, (std::array<char, 2>{'1', '1'}));
    t[99] = "7";  // level 3 masked out
    Split();
    EXPECT_EQ(v.IntPriorityCodeView, (std::array<char, 2>{'0', '1'}));
}

TEST_F(Views, InterruptCondition) {
    Split();
    EXPECT_EQ(v.PrekidView, 0);
    t[101] = "4000";  // T
    Split();
    EXPECT_EQ(v.PrekidView, 1);
    t[101] = "0000";
    t[141] = "1";
    Split();
    EXPECT_EQ(v.PrekidView, 1);
}

TEST_F(Views, PswDriveLines) {
    t[75] = "0001";
    m->cpu.sig.PRREGin = 1;
    Split();
    EXPECT_EQ(v.PswInView, '1');
    EXPECT_EQ(v.PswOutView, '0');
    t[75] = "0000";
    Split();
    EXPECT_EQ(v.PswInView, '0');
}

TEST_F(Views, StepValue) {
    struct Case {
        const char* entry;
        uint8_t pcout;
        int value;
    } cases[] = {{"00000000", 0, 255}, {"00000000", 1, 0}, {"10011011", 0, 0x9B},
                 {"1", 0, 128},        {"", 0, 255},       {"111111111", 1, 255}};
    // These cases show that a binary entry fills a byte from its top bit, so "1" gives 128. A zero
    // value gives 255 when PCout is 0, and the empty entry does too.
    for (const Case& c : cases) {
        t[190] = c.entry;
        m->cpu.sig.PCout = c.pcout;
        Split();
        EXPECT_EQ(v.StepValueT, c.value) << '"' << c.entry << "\" PCout " << int(c.pcout);
    }
}

}  // namespace
}  // namespace drimo
