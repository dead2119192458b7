/*
 * Checks the signal table of text entries that Sim_FillSignalTable fills from a Machine: its
 * defaults, how each entry is formatted, and how the processor kind limits which entries are
 * rewritten. The last two tests use the DefaultRig fixture and compare the simulator's own
 * snapshot with the live machine after runs.
 */
#include <gtest/gtest.h>

#include "core/model/notation.h"
#include "sim_fixture.h"

namespace drimo {
namespace {

// Before any fill, some entries hold zero strings of fixed width and others are empty.
TEST(SignalTable, DefaultsBeforeTheFirstFill) {
    const SignalTable t = SignalTableDefaults();
    EXPECT_EQ(t[99], "0000");
    EXPECT_EQ(t[152], "0000000000");
    EXPECT_EQ(t[153], "0");
    EXPECT_EQ(t[2], "0");
    EXPECT_EQ(t[104], "0000");
    EXPECT_EQ(t[212], "0");
    for (int i : {0, 1, 185, 189, 190, 194})
        EXPECT_TRUE(t[static_cast<std::size_t>(i)].empty()) << i;
}

// The four IMR bits become one hex digit with bit 0 lowest: {0,0,0,1} sets only bit 3, giving 8,
// and {1,1,1,0} gives 1+2+4 = 7.
TEST(SignalTable, MaskRegisterIsOneDigit) {
    struct Case {
        std::array<uint8_t, 4> imr;  // bits 0..3
        const char* digit;
    } cases[] = {
        {{0, 0, 0, 1}, "8"}, {{1, 1, 1, 0}, "7"}, {{1, 1, 1, 1}, "F"}, {{0, 0, 0, 0}, "0"}};
    auto m = std::make_unique<Machine>();
    SignalTable t = SignalTableDefaults();
    for (const Case& c : cases) {
        m->cpu.IMR = c.imr;
        // The third argument is the time, written as a decimal string, and the fourth is the
        // processor kind.
        Sim_FillSignalTable(t, *m, 0, 0);
        EXPECT_EQ(t[99], c.digit);
    }
}

// Word values become four uppercase hex digits (0x00ab becomes "00AB"), single signals become "0"
// or "1", and T and KMOP become eight binary digits (0x9B becomes "10011011").
TEST(SignalTable, FormsOfTheEntries) {
    auto m = std::make_unique<Machine>();
    m->cpu.IBUS = 0xBEEF;
    m->cpu.GPR[15] = 0x00ab;
    m->bus.ABUS = 0xF100;
    m->cpu.sig.Xin = 1;
    m->cpu.ops[AluOp::signext] = 1;
    m->cuo.StepCounter = 0;
    m->cuo.T = 0x9B;
    m->cuo.KMOP = 0x44;
    m->cuo.val[static_cast<std::size_t>(HwVal::valE1)] = 1;
    m->cuo.br[static_cast<std::size_t>(HwBranch::bradrst)] = 1;
    SignalTable t = SignalTableDefaults();
    Sim_FillSignalTable(t, *m, 1234, 0);
    EXPECT_EQ(t[102], "BEEF");
    EXPECT_EQ(t[94], "00AB");
    EXPECT_EQ(t[101], "A000");
    EXPECT_EQ(t[78], "0100");
    EXPECT_EQ(t[153], "F100");
    EXPECT_EQ(t[33], "1");
    EXPECT_EQ(t[34], "0");
    EXPECT_EQ(t[54], "1");
    EXPECT_EQ(t[152], "1234");
    EXPECT_EQ(t[190], "10011011");
    EXPECT_EQ(t[193], "01000100");
    EXPECT_EQ(t[212], "1");
    EXPECT_EQ(t[184], "1");
    EXPECT_TRUE(t[185].empty());

    // A kind outside 0..3 leaves the hardwired unit's entries as they were.
    m->cuo.T = 0;
    m->cuo.val.fill(0);
    // Kind 4 is outside 0..3, so entries 190 and 212 keep their earlier text even though T and val
    // were cleared.
    Sim_FillSignalTable(t, *m, 1234, 4);
    EXPECT_EQ(t[190], "10011011");
    EXPECT_EQ(t[212], "1");
    // A microprogrammed kind writes 190..194 its own way and leaves the val signals.
    Sim_FillSignalTable(t, *m, 1234, 1);
    EXPECT_EQ(t[190], "");  // CW empty, as after Clear
    EXPECT_EQ(t[191], "00000000");
    EXPECT_EQ(t[194], "01000100");
    EXPECT_EQ(t[212], "1");
}

TEST(SignalTable, BusLinesAreStoredAsTheirLevel) {
    testing::DefaultRig rig;
    rig.m->io.kp[1].st.intr = 1;
    // Setting PulseCounter to 5 keeps the request active through the step, so the fill sees it.
    rig.m->io.kp[1].st.PulseCounter = 5;  // the pulse outlasts the run
    rig.sim.Sim_ClockLoop(*rig.m, ClockMode::Azuriranje);
    rig.sim.Sim_Step(*rig.m);
    rig.sim.Sim_FillSignalTable(*rig.m);
    // Entries store the line's level, so an active intr1 shows as "0" while the neighbouring entry
    // stays "1".
    EXPECT_EQ(rig.sim.display.SignalTable[132], "0");  // intr1 active
    EXPECT_EQ(rig.sim.display.SignalTable[133], "1");
}

// After every run the snapshot shows the live machine.
TEST(SignalTable, SnapshotFollowsEveryRunToTheHalt) {
    testing::DefaultRig rig;
    // The run limit stops a program that never halts from looping forever, and the check after the
    // loop catches that case.
    for (int run = 0; rig.m->cpu.HaltFlag == 0 && run < 2000; ++run) {
        rig.sim.Sim_Step(*rig.m);
        rig.sim.Sim_FillSignalTable(*rig.m);
        const Machine& m = *rig.m;
        const SignalTable& t = rig.sim.display.SignalTable;
        ASSERT_EQ(t[78], WordToHex(m.cpu.PC)) << run;
        ASSERT_EQ(t[75], WordToHex(m.cpu.IRH)) << run;
        ASSERT_EQ(t[80], WordToHex(m.cpu.GPR[1])) << run;
        ASSERT_EQ(t[101], WordToHex(m.cpu.PSW)) << run;
        ASSERT_EQ(t[97], WordToHex(m.cpu.MAR)) << run;
        ASSERT_EQ(t[98], WordToHex(m.cpu.MDR)) << run;
        ASSERT_EQ(t[103], WordToHex(m.bus.DBUS)) << run;
        ASSERT_EQ(t[152], std::to_string(rig.sim.sys_time)) << run;
        // T is narrowed to int16_t to match Fmt_ByteToBin8's parameter.
        ASSERT_EQ(t[190], Fmt_ByteToBin8(static_cast<int16_t>(m.cuo.T))) << run;
        ASSERT_EQ(t[59], std::to_string(m.cpu.sig.read)) << run;
        ASSERT_EQ(t[108], std::to_string(m.bus.lines.RDBUS)) << run;
        ASSERT_EQ(t[158], std::to_string(m.cuo.branch)) << run;
    }
    EXPECT_EQ(rig.m->cpu.HaltFlag, 1);
    // The default program halts and leaves 0001 in memory word 0x0151.
    EXPECT_EQ(rig.m->memory.MemoryRows.WordText(0x0151), "0001");
}

}  // namespace
}  // namespace drimo
