#include "sim/operation_description.h"

#include <gtest/gtest.h>

#include "sim/cpu_block_flags.h"
#include "sim/simulator.h"

namespace drimo {
namespace {

TEST(OperationDescription, Sequences) {
    struct Step {
        const char* counterText;
        int kind;
        int counter;
        const char* label;
    };
    struct Case {
        const char* name;
        const char* start;
        std::vector<Step> steps;
    } cases[] = {
        {"fetch then LOAD", "---", {{"0", 0, 0x00, "Instruction fetch"}, {"A", 0, 0x0A, "LOAD"}}},
        {"interrupt after LOAD",
         "Instruction fetch",
         {{"A", 0, 0x0A, "LOAD"},
          {"C3", 0, 0xC3, "LOAD \r\nInterrupt request arrangement"},
          {"C4", 0, 0xC4, "LOAD \r\nInterrupt request arrangement"},
          {"E5", 0, 0xE5, "LOAD \r\nInterrupt request arrangement"},
          {"0", 0, 0x00, "Instruction fetch"}}},
        {"illegal code from the fetch",
         "Instruction fetch",
         {{"C3", 0, 0xC3, "Interrupt request arrangement"}}},
        {"instruction name stays", "ADD", {{"88", 0, 0x88, "ADD"}}},
        {"halt", "---", {{"F0", 0, 0xF0, "HALT"}, {"12F", 2, 0x12F, "HALT"}}},
        {"outside every range", "LOAD", {{"A0", 0, 0xA0, "---"}}},
        {"outside, from a name", "JMP", {{"E8", 0, 0xE8, "---"}}},
        {"counter text ---", "STORE", {{"---", 0, 0x17, "---"}}},
        {"vertical column", "---", {{"5E", 3, 0x5E, "ADD"}, {"131", 2, 0x131, "---"}}},
        {"mixed uses the hardwired column", "---", {{"44", 1, 0x44, "ADD"}}},
    };
    for (const Case& c : cases) {
        std::string label = c.start;
        for (const Step& s : c.steps) {
            Step_DescribeOperation(label, s.counterText, s.kind, s.counter);
            EXPECT_EQ(label, s.label) << c.name << " at " << s.counterText;
        }
    }
}

TEST(OperationDescription, EveryStepHasTheNameOfItsSequence) {
    EXPECT_EQ(OperationName(0, 0x09), "Instruction fetch");
    EXPECT_EQ(OperationName(0, 0x16), "LOAD");
    EXPECT_EQ(OperationName(0, 0x99), "BNVF");
    EXPECT_EQ(OperationName(0, 0xB8), "---");
    EXPECT_EQ(OperationName(0, 0xF1), "---");
    EXPECT_EQ(OperationName(2, 0x0FA), "Interrupt request arrangement");
    EXPECT_EQ(OperationName(2, 0x00D), "Instruction fetch");
}

TEST(CpuBlockFlags, MarksEachSubBlockOncePerStep) {
    ParameterSet working;
    Simulator sim{working};
    auto& flags = sim.display.SubBlockTextFlags;  // sub-block n at n - 1
    flags = {1, 1, 1, 1, 1};
    int rebuilds = 0;
    auto rebuild = [&](int) { ++rebuilds; };
    sim.FirstPass = 1;
    sim.display.CpuSubBlock = 0;
    Text_MarkCpuBlock(sim, rebuild);  // the first window change after a step
    EXPECT_EQ(flags, (std::array<int16_t, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(rebuilds, 1);
    sim.FirstPass = 0;

    // The window tree calls it only while the block's flag is 0, then sets the flag.
    auto openBlock = [&](int block) {
        sim.display.CpuSubBlock = static_cast<int16_t>(block);
        const auto i = static_cast<std::size_t>(block - 1);
        if (flags[i] == 0) Text_MarkCpuBlock(sim, rebuild);
        flags[i] = 1;
    };
    openBlock(3);
    openBlock(3);
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(flags, (std::array<int16_t, 5>{0, 0, 1, 0, 0}));
}

TEST(CpuBlockFlags, RebuildsByKind) {
    ParameterSet working;
    working.ControlUnitKind = 2;
    Simulator sim{working};
    int seen = -1;
    Text_MarkCpuBlock(sim, [&](int kind) { seen = kind; });
    EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace drimo
