#include "core/sim/operation_description.h"

#include <gtest/gtest.h>

#include "core/sim/simulator.h"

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

}  // namespace
}  // namespace drimo
