#include "core/painters/signal_pages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/core/painters/signal_page_inputs.h"

namespace drimo {
namespace {

// The page draws exactly the steps at which the model's decoder emits each signal: singles as
// their own inputs, the rest behind one collapsed input between the two lowest and two highest.
TEST(SignalPages, Page1DrawsTheModelsStepsForEverySignal) {
    const auto rows = HardwiredPuSignalsPage1();
    ASSERT_EQ(rows.size(), 28U);
    for (const SignalPageRow& row : rows) {
        const std::vector<int> steps = HardwiredSteps(row);
        ASSERT_FALSE(steps.empty()) << row.signal;
        const auto [singles, collapsed] = testing::DrawnStepsOf(row);
        if (row.gate.empty()) {
            EXPECT_EQ(steps, singles) << row.signal << " is a direct line from its one step";
        } else if (!collapsed) {
            EXPECT_EQ(steps, singles) << row.signal;
        } else {
            ASSERT_GE(steps.size(), 5U) << row.signal;
            const std::vector<int> ends = {steps[0], steps[1], steps[steps.size() - 2],
                                           steps.back()};
            EXPECT_EQ(singles, ends) << row.signal;
            EXPECT_FALSE(row.collapsedLabel.empty()) << row.signal;
        }
    }
}

TEST(SignalPages, EveryControlIsNamedOnce) {
    std::set<std::string> names;
    std::size_t inputs = 0;
    for (const SignalPageRow& row : HardwiredPuSignalsPage1()) {
        for (std::string_view n : {row.nameLabel, row.line, row.gate, row.collapsedLabel}) {
            if (n.empty()) continue;
            EXPECT_TRUE(names.insert(std::string(n)).second) << n;
        }
        for (const SignalPageInput& in : row.inputs) {
            if (in.line.empty()) continue;
            ++inputs;
            EXPECT_TRUE(names.insert(std::string(in.line)).second) << in.line;
        }
    }
    EXPECT_EQ(inputs, 77U);  // 72 single inputs and 5 collapsed ones
}

}  // namespace
}  // namespace drimo
