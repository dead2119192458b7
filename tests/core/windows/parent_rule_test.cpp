/*
 * Checks ParentWindowRule, which takes a window code, the selected unit, the unit counts and the
 * control-unit kind and returns a ParentStep. The ParentStep says whether Up changes the window,
 * which parent it reaches, which group preparation runs, whether the CPU sub-block is reset and
 * which forms unload. Every test calls the rule directly, so the expected values pin down the
 * rule's decisions apart from any loaded window.
 */
#include "core/windows/parent_rule.h"

#include <gtest/gtest.h>

namespace drimo {
namespace {

// Each row gives the four inputs and the expected outcome; the parent column is compared only when
// changes is true, so rows with changes false are not checked on it.
TEST(ParentWindowRule, CasesThatDependOnSelectionAndConfiguration) {
    struct Case {
        int code, unit;
        UnitCounts counts;
        int kind;
        bool changes;
        int parent;
        GroupPreparation prepare;
    };
    using G = GroupPreparation;
    // The rows show the parent following the counts. Code 17 with unit 9 and a DMA count of 1 goes
    // to 1. With a DMA count of 3 (unit 11) it goes to 133 with DmaGroup preparation, and with a
    // DMA count of 0 it does not change. Window 1155 goes to 115 plus kind, so kind 3 gives 118.
    const Case cases[] = {
        {1, 0, {1, 0, 1}, 0, true, 1000, G::None},
        {11, 0, {1, 0, 1}, 0, true, 1, G::None},
        {19, 0, {1, 0, 1}, 0, true, 1, G::None},
        {17, 9, {1, 0, 1}, 0, true, 1, G::None},
        {17, 11, {1, 0, 3}, 0, true, 133, G::DmaGroup},
        {17, 9, {1, 0, 0}, 0, false, 0, G::None},
        {18, 3, {4, 0, 1}, 0, true, 131, G::ControllerGroup1},
        {18, 6, {1, 2, 1}, 0, true, 132, G::ControllerGroup2},
        {18, 5, {1, 1, 1}, 0, true, 1, G::None},
        {18, 1, {1, 0, 1}, 0, true, 1, G::None},
        {18, 2, {1, 0, 1}, 0, false, 0, G::None},
        {18, 5, {1, 0, 1}, 0, false, 0, G::None},
        {181, 10, {1, 0, 2}, 0, true, 17, G::None},
        {181, 8, {1, 4, 1}, 0, true, 18, G::None},
        {181, 9, {1, 0, 1}, 0, true, 17, G::None},
        {1155, 0, {1, 0, 1}, 0, true, 115, G::None},
        {1155, 0, {1, 0, 1}, 1, true, 116, G::None},
        {1155, 0, {1, 0, 1}, 2, true, 117, G::None},
        {1155, 0, {1, 0, 1}, 3, true, 118, G::None},
        {1172, 0, {1, 0, 1}, 2, true, 117, G::None},
        {1172, 0, {1, 0, 1}, 3, true, 118, G::None},
        {1174, 0, {1, 0, 1}, 0, true, 118, G::None},
        {18121, 0, {1, 0, 1}, 0, true, 1812, G::None},
        {11213, 0, {1, 0, 1}, 0, true, 1121, G::None},
        {1000, 0, {1, 0, 1}, 0, false, 0, G::None},
        {51, 0, {1, 0, 1}, 0, false, 0, G::None},
    };
    for (const Case& c : cases) {
        const ParentStep s = ParentWindowRule(c.code, c.unit, c.counts, c.kind);
        // The label names the row, because one test reports every failing row of the table.
        const std::string at = "code " + std::to_string(c.code) + " unit " +
                               std::to_string(c.unit) + " kind " + std::to_string(c.kind);
        EXPECT_EQ(s.changes, c.changes) << at;
        if (c.changes) {
            EXPECT_EQ(s.parent, c.parent) << at;
        }
        EXPECT_EQ(s.prepare, c.prepare) << at;
    }
}

// Each code in the first list must set resetCpuSubBlock, and each code in the second must leave it
// clear even with unit 9 selected.
TEST(ParentWindowRule, CpuSubBlockResetOnlyLeavingProcessorUnitsAndGroups) {
    for (int code : {111, 112, 118, 131, 133}) {
        EXPECT_TRUE(ParentWindowRule(code, 0, {1, 0, 1}, 0).resetCpuSubBlock) << code;
    }
    for (int code : {11, 1111, 1155, 17}) {
        EXPECT_FALSE(ParentWindowRule(code, 9, {1, 0, 1}, 0).resetCpuSubBlock) << code;
    }
}

// Code 1163 with kind 1 must list seven forms to unload, in a fixed order: v3_1162p is at index 2
// and v3_1164p at index 6.
TEST(ParentWindowRule, UpFromAMixedControlUnitPageUnloadsAllSevenForms) {
    const ParentStep s = ParentWindowRule(1163, 0, {1, 0, 1}, 1);
    ASSERT_EQ(s.unload.size(), 7u);
    EXPECT_EQ(s.unload[2], "v3_1162p");
    EXPECT_EQ(s.unload[6], "v3_1164p");
}

}  // namespace
}  // namespace drimo
