/*
 * Tests that map a window code plus a unit number to its status-bar titles, step-text unit, CPU
 * hierarchy marks and map window. They also check the order in which Win_SetTitles drives a
 * TitleShell. A recording shell turns each virtual call into a text line, so one ElementsAre match
 * fixes both which calls happen and their sequence. Each table-driven loop streams the code and
 * unit into its failure message, so a failing row names itself.
 */
#include "core/app/window_titles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/windows/window_table.h"

namespace drimo {
namespace {

TEST(WindowTitles, TitleTable) {
    struct Case {
        int code, unit;
        const char* component;
        const char* section;
    };
    // The unit picks between the DMA and PerCon variants of one code: 181 gives DMA with unit 10
    // and PerCon with unit 3, and 18121/1812 split the same way with units 9 and 8. Code 4242 has
    // no entry, and both titles come back as "-".
    const Case cases[] = {
        {0, 0, "-", "Complete Initialization"},
        {1, 0, "QVZ - DRIMO didactic computer system", "System"},
        {2000, 0, "QVZ - DRIMO didactic computer system", "Complete Initialization - system"},
        {1000, 0, "-", "Computer Architecture and Organization - Lab 1"},
        {11, 0, "CPU - Central Processing Unit", "Central Processing Unit"},
        {1155, 0, "CU - Branch", "Central Processing Unit"},
        {1152, 0, "CU - Generation of control signals for PU - page 2", "Central Processing Unit"},
        {1173, 0, "CU - Generation of control signals for PU - page 1", "Central Processing Unit"},
        {133, 0, "DMA - 'daisy chain' DMA devices ", "'Daisy chain' DMA devices "},
        {132, 0, "PerCon - 'daisy chain' Peripheral controller devices",
         "'Daisy chain' Peripheral controller devices "},
        {181, 10, "DMA - Peripheral device", "DMA controller with Peripheral device"},
        {181, 3, "PerCon - Peripheral device", "Peripheral controller with Peripheral device"},
        {18121, 9, "DMA - Peripheral device - control unit",
         "DMA controller with Peripheral device"},
        {1812, 8, "PerCon - Peripheral device - control unit",
         "Peripheral controller with Peripheral device"},
        {1762, 0, "DMA - Control Unit DMA Master", "DMA controller with Peripheral device"},
        {1851, 0, "PerCon - Control Unit Peripheral controller-Processor",
         "Peripheral controller with Peripheral device"},
        {192, 0, "MEM - Control unit", "Memory"},
        {33, 0, "-", "Show registers"},
        {51, 0, "-", "Show / Change - MEM - Editor/Assembler/Loader"},
        {10003, 0, "-", "Show / Change"},
        {4242, 0, "-", "-"},
    };
    for (const Case& c : cases) {
        // Both titles are compared as C strings turned into std::string, so trailing blanks such
        // as the one after "devices " are part of the expected text.
        EXPECT_EQ(ComponentTitle(c.code, c.unit), c.component) << c.code << "/" << c.unit;
        EXPECT_EQ(SectionTitle(c.code, c.unit), c.section) << c.code << "/" << c.unit;
    }
}

TEST(WindowTitles, StepTextUnits) {
    struct Case {
        int code, unit;
        // A nullptr name is checked as an empty optional, and the loop then skips the unit and
        // device comparisons.
        const char* name;  // nullptr: text left alone
        int device;
    };
    // CPU and MEM rows expect device 0 whatever unit is passed. DMA, KP and PER rows expect the
    // unit back as the device, e.g. {17, 10} gives DMA with device 10.
    const Case cases[] = {
        {1, 5, "CPU", 0},     {132, 5, "CPU", 0},  {11412, 5, "CPU", 0},  {17, 10, "DMA", 10},
        {1733, 9, "DMA", 9},  {18, 2, "KP", 2},    {191, 2, "MEM", 0},    {181, 10, "PER", 10},
        {18121, 3, "PER", 3}, {33, 3, nullptr, 0}, {1000, 3, nullptr, 0}, {51, 3, nullptr, 0},
    };
    for (const Case& c : cases) {
        // ASSERT rather than EXPECT below, because dereferencing an empty optional would be
        // undefined.
        auto u = StepTextUnitOf(c.code, c.unit);
        if (!c.name) {
            EXPECT_FALSE(u.has_value()) << c.code;
            continue;
        }
        ASSERT_TRUE(u.has_value()) << c.code;
        EXPECT_EQ(u->unit, c.name) << c.code;
        EXPECT_EQ(u->device, c.device) << c.code;
    }
}

// Collects the caption of every label that Win_MarkHierarchy marks, in label index order, so a
// comparison fixes both the set and its order.
std::vector<std::string> Red(int code) {
    std::vector<std::string> out;
    const auto red = Win_MarkHierarchy(code);
    for (int i = 0; i < kHierarchyLabelCount; ++i)
        if (red[i]) out.emplace_back(HierarchyLabelCaption(i));
    return out;
}

TEST(CpuHierarchy, MarksTable) {
    using V = std::vector<std::string>;
    // Codes 1, 19 and 1000 mark nothing. HierarchyCode folds 132 and 17 onto 1, while 1174 maps to
    // itself.
    EXPECT_EQ(Red(1), V{});
    EXPECT_EQ(Red(19), V{});
    EXPECT_EQ(Red(1000), V{});
    EXPECT_EQ(Red(11), (V{"PU", "CPU"}));
    EXPECT_EQ(Red(111), (V{"RF", "PSW"}));
    // 1173 and 1153 are two different codes that both mark the same "GCS PU p1" label.
    EXPECT_EQ(Red(1173), V{"GCS PU p1"});
    EXPECT_EQ(Red(1153), V{"GCS PU p1"});
    EXPECT_EQ(Red(1155), V{"Branch"});
    EXPECT_EQ(Red(11211), V{"AB"});
    EXPECT_EQ(Red(11411), V{"MIR"});
    EXPECT_EQ(Red(11412), V{"MR"});
    EXPECT_EQ(HierarchyCode(132), 1);
    EXPECT_EQ(HierarchyCode(17), 1);
    EXPECT_EQ(HierarchyCode(1174), 1174);
}

TEST(CpuHierarchy, MapOpensTheWindowOfItsLabel) {
    // CpuMapWindow takes a label index and a unit. Label 28 opens 1174 with unit 2 but 1154 with
    // unit 0, so the unit can change the window that a label opens.
    EXPECT_EQ(CpuMapWindow(28, 2), 1174);  // "GCS CU"
    EXPECT_EQ(CpuMapWindow(28, 0), 1154);
    EXPECT_EQ(CpuMapWindow(18, 0), 111);  // "PSW" and "RF" both open 111
    EXPECT_EQ(CpuMapWindow(0, 0), 111);
    EXPECT_EQ(CpuMapWindow(31, 0), 11);  // "PU" and "CPU" both open 11
    EXPECT_EQ(CpuMapWindow(32, 3), 11);
    EXPECT_EQ(CpuMapWindow(25, 3), 118);
    EXPECT_EQ(CpuMapWindow(30, 3), 1171);
    EXPECT_EQ(CpuMapWindow(29, 1), 1155);
    // Each map window marks the label that opened it.
    for (int i = 0; i < kHierarchyLabelCount; ++i) {
        const int code = CpuMapWindow(i, 1);
        EXPECT_TRUE(Win_MarkHierarchy(code)[i] || code == 111 || code == 11) << i;
    }
}

// Records each TitleShell call as one text line in calls. Only the getters return values.
class RecordingTitles : public TitleShell {
  public:
    std::vector<std::string> calls;
    bool clockBar = true;
    void SetStatusTitles(const std::string& c, const std::string& s) override {
        calls.push_back("titles " + c + " | " + s);
    }
    void MarkHierarchy(const std::array<bool, kHierarchyLabelCount>& red) override {
        int n = 0;
        for (bool r : red) n += r;
        calls.push_back("mark " + std::to_string(n));
    }
    // Returns the unit name followed by the device number, so the later "text ..." entry shows
    // which unit and device Win_SetTitles asked for, e.g. "PER10".
    std::string GetStepText(std::string_view unit, int device) override {
        return std::string(unit) + std::to_string(device);
    }
    void SetStepText(const std::string& text) override { calls.push_back("text " + text); }
    // Set clockBar before calling Win_SetTitles; it decides what ClockBarTicked reports.
    bool ClockBarTicked() const override { return clockBar; }
    void Cfg_SwitchClockBar(std::string_view mode) override {
        calls.push_back("bar " + std::string(mode));
    }
    void Sim_DrawClockGraph() override { calls.push_back("graph"); }
    void RefreshSnapshot() override { calls.push_back("snapshot"); }
};

TEST(WindowTitles, SetTitlesOrderAndSnapshotOnlyWhileRunning) {
    using ::testing::ElementsAre;
    RecordingTitles t;
    // Expected order: titles, hierarchy marks, step text, clock bar mode, graph redraw, then
    // snapshot. With the bar ticked the mode passed is "Pali".
    Win_SetTitles(181, 10, "Prg+", t);
    EXPECT_THAT(t.calls, ElementsAre("titles DMA - Peripheral device | DMA controller with "
                                     "Peripheral device",
                                     "mark 0", "text PER10", "bar Pali", "graph", "snapshot"));
    RecordingTitles u;
    u.clockBar = false;
    // Code 33 has no step-text unit, so no "text" call appears. With the bar unticked the mode is
    // "Gasi", and this run, which also differs in code and mode text, ends at "graph" with no
    // snapshot.
    Win_SetTitles(33, 0, "Clear", u);
    EXPECT_THAT(u.calls, ElementsAre("titles - | Show registers", "mark 0", "bar Gasi", "graph"));
}

}  // namespace
}  // namespace drimo

namespace drimo {
namespace {

// Every schematic window's component title is the window table's, for controller and DMA units.
TEST(WindowTitles, ComponentTitlesComeFromTheWindowTable) {
    // Units 1, 5, 9 and 12 cover both sides of the unit split seen in the title table, and each is
    // checked against SchematicStatusTitle for every table row.
    for (const SchematicWindow& w : SchematicWindowTable()) {
        for (int unit : {1, 5, 9, 12}) {
            EXPECT_EQ(ComponentTitle(w.code, unit), SchematicStatusTitle(w, unit))
                << w.code << " unit " << unit;
        }
    }
    // The same code 1812 yields the DMA title with unit 9 and the PerCon title with unit 2. Code
    // 42 falls outside the table and gives "-".
    EXPECT_EQ(ComponentTitle(1812, 9), "DMA - Peripheral device - control unit");
    EXPECT_EQ(ComponentTitle(1812, 2), "PerCon - Peripheral device - control unit");
    EXPECT_EQ(ComponentTitle(42, 1), "-");
}

}  // namespace
}  // namespace drimo
