/*
 * StepTexts keeps one explanation text per unit in its CpuStepText, MemStepText, KpStepText,
 * DmaStepText and DeviceStepText fields. Text_GetStepText rebuilds the asked unit's field from a
 * StepTextInputs and returns it, but only once SimulationAdvanced says a clock has run. Before
 * that it hands back whatever the field holds. These tests cover that guard, the initialization
 * text, the choice of CPU builder by ControlUnitKind and language, and the mapping of window codes
 * to units. They also cover Text_ForWindow and the sub-block flags of Text_MarkCpuBlock.
 */
#include "core/steptext/step_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/core/steptext/text_helpers.h"

namespace drimo {
namespace {

using test::CpuAt;

// The exact unit names Text_GetStepText answers to; the rebuild guard below is checked for each of
// them.
constexpr const char* kUnits[] = {"CPU", "MEM", "KP", "DMA", "PER"};

// With no clock simulated, the fields hold what Text_SetDefaults put there: the same start text
// for the processor in all three languages, and empty text for the other units whatever device
// number is asked.
TEST(StepTexts, BeforeAnyClockTheProcessorShowsTheStartTextAndTheOthersNothing) {
    for (const char* language : {"S", "S_CE", "E"}) {
        StepTexts texts;
        texts.Text_SetDefaults();
        StepTextInputs in;
        in.CurrentLanguage = language;
        EXPECT_EQ(texts.Text_GetStepText("CPU", 0, in), "*** Početno stanje simulatora ***")
            << language;
        EXPECT_EQ(texts.Text_GetStepText("MEM", 0, in), "") << language;
        EXPECT_EQ(texts.Text_GetStepText("KP", 1, in), "") << language;
        EXPECT_EQ(texts.Text_GetStepText("DMA", 9, in), "") << language;
        EXPECT_EQ(texts.Text_GetStepText("PER", 1, in), "") << language;
    }
}

// Steps -1 and 400 are outside any table, so a build that ran despite SimulationAdvanced being 0
// would show up as a changed text rather than pass unnoticed.
TEST(StepTexts, NothingIsRebuiltWhileNoClockHasBeenSimulated) {
    for (int kind = 0; kind <= 3; ++kind) {
        for (int step : {0x06, 0xA0, -1, 400}) {
            StepTexts texts;
            StepTextInputs in = CpuAt("E", kind, step);
            // CpuAt sets SimulationAdvanced to 1; it is cleared here so only the guard decides.
            in.SimulationAdvanced = 0;
            texts.CpuStepText = "kept";
            texts.MemStepText = texts.KpStepText = texts.DmaStepText = texts.DeviceStepText =
                "kept";
            for (const char* unit : kUnits) {
                // DMA is asked for device 9, a number it answers to (the unit tests take 9 to 12).
                // The other units take 1.
                EXPECT_EQ(texts.Text_GetStepText(unit, unit == std::string("DMA") ? 9 : 1, in),
                          "kept")
                    << unit << " kind " << kind << " step " << step;
            }
            // The builders called directly obey the same guard, not only Text_GetStepText.
            texts.Text_BuildCpuS(in);
            texts.Text_BuildCpuVerticalSce(in);
            texts.Text_BuildMemE(in);
            EXPECT_EQ(texts.CpuStepText, "kept");
            EXPECT_EQ(texts.MemStepText, "kept");
        }
    }
}

// An unknown language code "X" writes nothing, so the CPU text stays "before". The default inputs
// have no clock simulated, so Text_GetStepText just returns what the clear left.
TEST(StepTexts, ClearWritesTheInitializationTextOfTheLanguage) {
    struct Case {
        const char* language;
        const char* expected;
    };
    const Case cases[] = {{"E", "*** Simulator initialization ***"},
                          {"S", "*** Inicijalizacija simulatora ***"},
                          {"S_CE", "*** Inicijalizacija simulatora ***"},
                          {"X", "before"}};
    for (const Case& c : cases) {
        StepTexts texts;
        texts.CpuStepText = "before";
        texts.Text_SetInitializationText(c.language);
        StepTextInputs in;
        in.CurrentLanguage = c.language;
        EXPECT_EQ(texts.Text_GetStepText("CPU", 0, in), c.expected) << c.language;
    }
}

// The clear rewrites only the CPU text. The memory text built at MemStep 2 survives, and with no
// clock afterwards it is returned unchanged even though MemStep is now 0.
TEST(StepTexts, AfterClearTheMemoryKeepsTheTextOfTheLastStep) {
    StepTexts texts;
    StepTextInputs in = CpuAt("E", 0, 0);
    in.MemStep = 2;
    const std::string last = texts.Text_GetStepText("MEM", 0, in);
    ASSERT_FALSE(last.empty());
    texts.Text_SetInitializationText("E");
    in.SimulationAdvanced = 0;
    in.MemStep = 0;
    EXPECT_EQ(texts.Text_GetStepText("MEM", 0, in), last);
    EXPECT_EQ(texts.Text_GetStepText("CPU", 0, in), "*** Simulator initialization ***");
}

// Each pair of kind and language picks its own builder, whose text ends in a line naming the
// control unit; the S_CE trailers carry accented letters where S has none.
TEST(StepTexts, ChoosesTheBuilderByKindAndLanguage) {
    struct Case {
        const char* language;
        int kind;
        const char* trailer;
    };
    const Case cases[] = {
        {"S", 0, "** Ozicena realizacija upravljacke jedinice"},
        {"S_CE", 1, "** Mešovito mikroprogramiranje upravljačke jedinice"},
        {"E", 1, "** Control unit: Mixed microprogramming"},
        {"S", 2, "** Vertikalno mikroprogramiranje upravljacke jedinice"},
        {"S_CE", 3, "** Vertikalno nanoprogramiranje upravljačke jedinice"},
        {"E", 3, "** Control unit: Nanoprogramming"},
    };
    for (const Case& c : cases) {
        StepTexts texts;
        // CpuAt puts 0x10 in T for kind 0 and in mPC for the other kinds, leaving -1 in the
        // counter the kind should not read.
        const std::string text = texts.Text_GetStepText("CPU", 0, CpuAt(c.language, c.kind, 0x10));
        EXPECT_TRUE(text.ends_with(c.trailer)) << c.language << " kind " << c.kind << ": " << text;
    }
}

// Kind 4, a lowercase "s" and "EN" match no builder, so the stored texts come back untouched. Unit
// names are compared exactly: case and a trailing blank matter. An unknown unit yields "" and
// writes no field.
TEST(StepTexts, UnknownKindLanguageOrUnitChangesNothing) {
    StepTexts texts;
    texts.CpuStepText = "cpu";
    texts.MemStepText = "mem";
    EXPECT_EQ(texts.Text_GetStepText("CPU", 0, CpuAt("S", 4, 0)), "cpu");
    EXPECT_EQ(texts.Text_GetStepText("CPU", 0, CpuAt("s", 0, 0)), "cpu");
    EXPECT_EQ(texts.Text_GetStepText("MEM", 0, CpuAt("EN", 0, 0)), "mem");
    for (const char* unit : {"cpu", "Mem", "", "SYS", "CPU "}) {
        EXPECT_EQ(texts.Text_GetStepText(unit, 9, CpuAt("S", 0, 0)), "") << unit;
    }
    EXPECT_EQ(texts.CpuStepText, "cpu");
    EXPECT_EQ(texts.MemStepText, "mem");
    EXPECT_EQ(texts.DmaStepText, "");
}

// All DMA devices share one field, so building device 12 after device 10 leaves device 12's text,
// with its Tper of 6 shown as "06".
TEST(StepTexts, OneDmaTextHoldsTheUnitLastBuilt) {
    StepTexts texts;
    StepTextInputs in = CpuAt("S", 0, 0);
    in.DmaStepPer[10] = 1;
    in.DmaStepPer[12] = 6;
    texts.Text_GetStepText("DMA", 10, in);
    texts.Text_GetStepText("DMA", 12, in);
    EXPECT_TRUE(texts.DmaStepText.starts_with("Tper=06,")) << texts.DmaStepText;
}

// Opening the STEP panel, the halt of Ins+ under the vertical units and the sub-block marks all
// rebuild the processor's text; each must speak the user's language.
TEST(StepTexts, EveryRebuildOfTheProcessorTextFollowsTheLanguage) {
    // Text_RebuildCpuText, Text_MarkCpuBlock with its first-change argument 1, and a plain
    // Text_GetStepText must all produce the same processor text for each kind.
    for (int kind = 0; kind <= 3; ++kind) {
        const StepTextInputs in = CpuAt("E", kind, 0x10);
        StepTexts panel;
        panel.Text_RebuildCpuText(in);
        EXPECT_TRUE(panel.CpuStepText.find("** Control unit: ") != std::string::npos)
            << "kind " << kind << ": " << panel.CpuStepText;

        StepTexts marked;
        std::array<std::int16_t, 5> flags{1, 1, 1, 1, 1};
        marked.Text_MarkCpuBlock(in, 1, 2, flags);
        EXPECT_EQ(marked.CpuStepText, panel.CpuStepText) << "kind " << kind;

        StepTexts shown;
        EXPECT_EQ(shown.Text_GetStepText("CPU", 0, in), panel.CpuStepText) << "kind " << kind;
    }
}

// The flags array holds one entry per sub-block, 1 to 5. A first call after a step (1) clears all
// five and then clears sub-block 3's entry; calls with 0 clear only the entry of the given
// sub-block. Numbers outside 1 to 5 touch nothing.
TEST(StepTexts, MarkCpuBlockKeepsOneFlagPerSubBlock) {
    StepTexts texts;
    const StepTextInputs in = CpuAt("S", 0, 0);
    std::array<std::int16_t, 5> flags{1, 1, 1, 1, 1};  // sub-block n at n - 1
    texts.Text_MarkCpuBlock(in, 1, 3, flags);          // first window change after a step
    EXPECT_EQ(flags, (std::array<std::int16_t, 5>{0, 0, 1, 0, 0}));

    texts.Text_MarkCpuBlock(in, 0, 5, flags);
    EXPECT_EQ(flags, (std::array<std::int16_t, 5>{0, 0, 1, 0, 1}));

    texts.Text_MarkCpuBlock(in, 0, 0, flags);  // no sub-block: no mark
    EXPECT_EQ(flags, (std::array<std::int16_t, 5>{0, 0, 1, 0, 1}));

    texts.Text_MarkCpuBlock(in, 0, 9, flags);  // not a sub-block: nothing to mark
    EXPECT_EQ(flags, (std::array<std::int16_t, 5>{0, 0, 1, 0, 1}));
}

// Any code not listed as a unit window maps to "". Neighbours differ: 11 is CPU but 12 is not,
// 11412 is CPU but 11413 is not, and 176 is DMA but 171 is not.
TEST(StepTexts, WindowsMapToTheirUnits) {
    struct Case {
        int code;
        const char* unit;
    };
    const Case cases[] = {
        {1, "CPU"},     {11, "CPU"},   {118, "CPU"},  {131, "CPU"},   {133, "CPU"},   {1116, "CPU"},
        {1122, "CPU"},  {1155, "CPU"}, {1174, "CPU"}, {11214, "CPU"}, {11412, "CPU"}, {19, "MEM"},
        {191, "MEM"},   {192, "MEM"},  {17, "DMA"},   {176, "DMA"},   {1723, "DMA"},  {1762, "DMA"},
        {18, "KP"},     {185, "KP"},   {1822, "KP"},  {1851, "KP"},   {181, "PER"},   {1813, "PER"},
        {18121, "PER"}, {12, ""},      {119, ""},     {171, ""},      {1117, ""},     {35, ""},
        {351, ""},      {1000, ""},    {0, ""},       {11413, ""},    {1752, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Text_UnitOfWindow(c.code), c.unit) << c.code;
}

// Window 35 maps to no unit, so there is no text. Window 18 is the KP, so device 2 is used and
// KpStepPer[2] of 3 shows as "Tper=03,". Window 11 is the CPU, whose text ignores the device and
// shows T of 0x06 as "06".
TEST(StepTexts, WindowTextUsesTheSelectedUnitOnlyForUnitWindows) {
    StepTexts texts;
    StepTextInputs in = CpuAt("S", 0, 0x06);
    in.KpStepPer[2] = 3;
    EXPECT_EQ(texts.Text_ForWindow(35, 2, in), std::nullopt);
    const auto kp = texts.Text_ForWindow(18, 2, in);
    ASSERT_TRUE(kp.has_value());
    EXPECT_TRUE(kp->starts_with("Tper=03,")) << *kp;
    const auto cpu = texts.Text_ForWindow(11, 2, in);
    ASSERT_TRUE(cpu.has_value());
    EXPECT_TRUE(cpu->starts_with("T = 06 ")) << *cpu;
}

}  // namespace
}  // namespace drimo
