/*
 * Checks how Step_DescribeOperation rewrites a running operation label from the control unit's
 * counter, and how OperationName maps a kind and counter to its sequence name. The label is passed
 * in and changed in place, so each call's result depends on the label left by the call before. An
 * OperationTrail records counters with Note and later replays them with ApplyTo. The random test
 * checks that describing once after a trail gives the same label as describing after every run.
 */
#include "core/sim/operation_description.h"

#include <gtest/gtest.h>

#include "core/sim/simulator.h"

namespace drimo {
namespace {

TEST(OperationDescription, Sequences) {
    // One call of Step_DescribeOperation, with the label expected once it returns.
    struct Step {
        const char* counterText;
        int kind;
        int counter;
        const char* label;
    };
    // Steps run in order on one label that starts as start. This is how "LOAD" comes to be joined
    // to "Interrupt request arrangement" with "\r\n" after C3.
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
    // The label is not reset between a case's steps, so each expectation also checks the
    // carry-over.
    for (const Case& c : cases) {
        std::string label = c.start;
        for (const Step& s : c.steps) {
            Step_DescribeOperation(label, s.counterText, s.kind, s.counter);
            EXPECT_EQ(label, s.label) << c.name << " at " << s.counterText;
        }
    }
}

// OperationName takes only the kind and counter, with no previous label, so counters 0xB8 and 0xF1
// give "---" rather than a name.
TEST(OperationDescription, EveryStepHasTheNameOfItsSequence) {
    EXPECT_EQ(OperationName(0, 0x09), "Instruction fetch");
    EXPECT_EQ(OperationName(0, 0x16), "LOAD");
    EXPECT_EQ(OperationName(0, 0x99), "BNVF");
    EXPECT_EQ(OperationName(0, 0xB8), "---");
    EXPECT_EQ(OperationName(0, 0xF1), "---");
    EXPECT_EQ(OperationName(2, 0x0FA), "Interrupt request arrangement");
    EXPECT_EQ(OperationName(2, 0x00D), "Instruction fetch");
}

// The trail that a run leaves between two descriptions gives the label that describing after
// every run would have given: random walks over the counter ranges that matter (fetch,
// instructions, the interrupt handling, HALT, counters in no range), from every kind of label.
TEST(OperationDescription, TheTrailOfRunsDescribesAsEveryRunWould) {
    // Hardwired counters: named ranges plus counters that belong to none, such as 0xA0, 0xE8 and
    // 0x1FF.
    const int hardwired[] = {0x00, 0x05, 0x0A, 0x44, 0x9A, 0xA0,
                             0xC3, 0xC4, 0xE5, 0xE8, 0xF0, 0x1FF};
    // Vertical counters for kinds 2 and 3, with -1 as a counter outside every range.
    const int vertical[] = {0x000, 0x00D, 0x00E, 0x05E, 0x0C5, 0x0FA, 0x12E, 0x12F, 0x131, -1};
    const char* const starts[] = {"---", "Instruction fetch", "LOAD",
                                  "ADD \r\nInterrupt request arrangement",
                                  "Interrupt request arrangement"};
    // A fixed-seed linear congruential generator makes every run repeat the same walks, so a
    // failure can be reproduced from the printed counters.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        // The upper bits of the seed, reduced modulo n, give an index from 0 to n-1.
        return (seed >> 16) % n;
    };
    // Kinds 0 and 1 walk the hardwired table, and kinds 2 and 3 walk the vertical table.
    for (int kind = 0; kind <= 3; ++kind) {
        const bool v = kind >= 2;
        const int* counters = v ? vertical : hardwired;
        const uint32_t count = v ? std::size(vertical) : std::size(hardwired);
        for (int walk = 0; walk < 2000; ++walk) {
            std::string everyRun = starts[next(std::size(starts))];
            std::string byTrail = everyRun;
            OperationTrail trail;
            // Each walk takes 1 to 8 steps.
            const uint32_t length = 1 + next(8);
            std::string path;
            int counter = 0;
            for (uint32_t k = 0; k < length; ++k) {
                counter = counters[next(count)];
                path += std::to_string(counter) + " ";
                Step_DescribeOperation(everyRun, "x", kind, counter);
                trail.Note(kind, counter);
            }
            // The trail is replayed once and left empty, then the last counter is described
            // normally; the result must match the label that was rewritten at every step.
            trail.ApplyTo(byTrail);
            EXPECT_TRUE(trail.Empty());
            Step_DescribeOperation(byTrail, "x", kind, counter);
            ASSERT_EQ(byTrail, everyRun) << "kind " << kind << ", counters " << path;
        }
    }
}

}  // namespace
}  // namespace drimo
