/*
 * Checks the static tables behind the windows. SchematicWindowTable is checked for codes, forms,
 * companions, child links, unit arguments and paged flags. The file also checks
 * SchematicStatusTitle for unit windows, the forms of PainterTable, and the captions written per
 * language by ApplyWindowCaptions and WindowCaptions. Captions are applied into empty FormStates,
 * so each assertion sees only what one call wrote.
 */
#include "core/windows/window_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/painters/painter_registry.h"
#include "core/windows/window_captions.h"

namespace drimo {
namespace {

// There are 79 windows with unique codes. Each form is "v3_" plus the code and each window has a
// status title. Each companion is the form plus "p" and has a placement. Both lookups must return
// the table entry itself, compared by address.
TEST(SchematicWindowTable, HoldsTheSeventyNineWindowsNamedByTheirCodes) {
    const auto table = SchematicWindowTable();
    EXPECT_EQ(table.size(), 79u);
    std::set<int> codes;
    int companions = 0;
    for (const SchematicWindow& w : table) {
        EXPECT_TRUE(codes.insert(w.code).second) << "duplicate " << w.code;
        EXPECT_EQ(w.form, "v3_" + std::to_string(w.code));
        EXPECT_FALSE(w.statusTitle.empty()) << w.code;
        if (!w.companion.empty()) {
            ++companions;
            EXPECT_EQ(w.companion, std::string(w.form) + "p");
            EXPECT_NE(FindCompanionPlacement(w.code), nullptr) << w.code;
        }
        EXPECT_EQ(FindSchematicWindow(w.code), &w);
        EXPECT_EQ(FindWindowByForm(w.form), &w);
    }
    // Four windows have companions, and codes 1000 and 13 are not in the table.
    EXPECT_EQ(companions, 4);
    EXPECT_EQ(FindSchematicWindow(1)->form, "v3_1");
    EXPECT_EQ(FindSchematicWindow(1000), nullptr);
    EXPECT_EQ(FindSchematicWindow(13), nullptr);
}

TEST(SchematicWindowTable, EveryBlockOpensAWindowOfTheTable) {
    for (const SchematicWindow& w : SchematicWindowTable()) {
        for (const WindowBlock& b : w.blocks) {
            // Negative children are skipped; every other child must be a code in the table.
            if (b.child < 0) continue;
            EXPECT_NE(FindSchematicWindow(b.child), nullptr) << w.code << " " << b.control;
        }
    }
}

// Windows 17 and the ranges below it take SelectedDmaUnit, windows 18, 181 to 185, 1811 to 1851
// and 18121 take SelectedUnit, and all others take no unit. Exactly four windows are paged.
TEST(SchematicWindowTable, PagedAndUnitWindows) {
    std::set<int> paged;
    for (const SchematicWindow& w : SchematicWindowTable()) {
        if (w.paged) paged.insert(w.code);
        const bool dma =
            w.code == 17 || (w.code >= 172 && w.code <= 176) || (w.code >= 1721 && w.code <= 1762);
        const bool unit = w.code == 18 || (w.code >= 181 && w.code <= 185) ||
                          (w.code >= 1811 && w.code <= 1851) || w.code == 18121;
        const UnitArgument expected = dma    ? UnitArgument::SelectedDmaUnit
                                      : unit ? UnitArgument::SelectedUnit
                                             : UnitArgument::None;
        EXPECT_EQ(w.unit, expected) << w.code;
    }
    EXPECT_EQ(paged, (std::set<int>{1112, 11212, 11213, 11214}));
}

TEST(SchematicWindowTable, DeviceWindowTitlesFollowTheSelectedUnit) {
    // The same window gets its title prefix from the selected unit: unit 10 gives DMA and unit 8
    // gives PerCon.
    EXPECT_EQ(SchematicStatusTitle(*FindSchematicWindow(181), 10), "DMA - Peripheral device");
    EXPECT_EQ(SchematicStatusTitle(*FindSchematicWindow(181), 8), "PerCon - Peripheral device");
    EXPECT_EQ(SchematicStatusTitle(*FindSchematicWindow(18121), 9),
              "DMA - Peripheral device - control unit");
    EXPECT_EQ(SchematicStatusTitle(*FindSchematicWindow(1155), 9), "CU - Branch");
}

// Each painter row names a distinct form that FindWindowByForm knows, 84 forms in all.
TEST(PainterTable, OneRowPerFormOfTheTree) {
    std::set<std::string_view> forms;
    for (const PainterEntry& p : PainterTable()) {
        EXPECT_TRUE(forms.insert(p.form).second) << p.form;
        EXPECT_NE(FindWindowByForm(p.form), nullptr) << p.form;
    }
    EXPECT_EQ(forms.size(), 84u);
}

// For window 11, E writes captions and positions, and S writes captions but leaves Label7 without
// state. S_CE and an unknown language write nothing.
TEST(WindowCaptions, EnglishAndPlainSerbianReplaceStoredTexts) {
    FormState e, s, sce, other;
    ApplyWindowCaptions(11, "E", e);
    ApplyWindowCaptions(11, "S", s);
    ApplyWindowCaptions(11, "S_CE", sce);
    ApplyWindowCaptions(11, "X", other);
    EXPECT_EQ(e.Find("Label2")->caption, "Control Unit");
    EXPECT_EQ(e.Find("Label11")->left, 7250);
    EXPECT_EQ(e.Find("Label5")->top, 2380);
    EXPECT_EQ(s.Find("Label2")->caption, "Upravljacka jedinica");
    EXPECT_EQ(s.Find("Label7"), nullptr) << "S keeps texts without diacritics";
    EXPECT_TRUE(sce.controls().empty());
    EXPECT_TRUE(other.controls().empty());
    FormState dma;
    ApplyWindowCaptions(133, "E", dma);
    EXPECT_EQ(dma.Find("Label6")->top, 4185);
    EXPECT_EQ(dma.Find("Label8(0)")->caption, "control bus");
}

// The register-file, flag and ALU windows move these captions in English and nowhere else.
TEST(WindowCaptions, EnglishMovesOfTheProcessorWindows) {
    struct Move {
        int code;
        const char* control;
        bool left;
        int english;
    };
    // Each row gives the window, the label, whether the English move sets left or top, and the
    // English value. The S call must leave that coordinate unset wherever it touches the control
    // at all.
    const Move moves[] = {
        {111, "Label3(42)", true, 8685},    {1111, "Label18(0)", false, 2580},
        {1111, "Label18(1)", false, 920},   {1113, "Label18(2)", false, 3190},
        {1115, "Label3(25)", false, 2480},  {1115, "Label3(27)", false, 5585},
        {1116, "Label18(2)", false, 1240},  {1121, "Label3(59)", false, 2600},
        {1121, "Label2(2)", false, 3540},   {1121, "Label2(3)", false, 4875},
        {11211, "Label3(31)", false, 5465},
    };
    for (const Move& m : moves) {
        FormState e, s;
        ApplyWindowCaptions(m.code, "E", e);
        ApplyWindowCaptions(m.code, "S", s);
        const ControlState* moved = e.Find(m.control);
        ASSERT_NE(moved, nullptr) << m.code << " " << m.control;
        EXPECT_EQ(m.left ? moved->left : moved->top, m.english) << m.code << " " << m.control;
        const ControlState* kept = s.Find(m.control);
        if (kept != nullptr) {
            EXPECT_EQ(m.left ? kept->left : kept->top, std::nullopt) << m.code << " " << m.control;
        }
    }
    // S still captions 1111's Label18(5), without moving it.
    FormState s;
    ApplyWindowCaptions(1111, "S", s);
    EXPECT_EQ(s.Find("Label18(5)")->caption, "upravljacka jedinica");
}

// The next-mPC windows move two block captions in English only; the overviews' tables differ
// in which label names which block.
TEST(WindowCaptions, MicroprogrammedUnits) {
    // 1161 and 1171 use the same label names for the mPC captions and moves, while the memory
    // caption sits on Label3(9) for 116 and 117 and on Label3(40) for 118.
    for (int code : {1161, 1171}) {
        FormState e, s;
        ApplyWindowCaptions(code, "E", e);
        ApplyWindowCaptions(code, "S", s);
        EXPECT_EQ(e.Find("Label4(3)")->top, 1900) << code;
        EXPECT_EQ(e.Find("Label4(5)")->top, 3460) << code;
        EXPECT_EQ(e.Find("Label4(4)")->caption, "microprogramming counter of control unit (mPC)");
        EXPECT_EQ(s.Find("Label4(5)")->top, std::nullopt) << code;
        EXPECT_EQ(s.Find("Label4(4)")->caption, "mikroprogramski brojac mPC");
    }
    const std::pair<int, const char*> memories[] = {
        {116, "Label3(9)"}, {117, "Label3(9)"}, {118, "Label3(40)"}};
    for (const auto& [code, label] : memories) {
        FormState e;
        ApplyWindowCaptions(code, "E", e);
        EXPECT_EQ(e.Find(label)->caption, "microprogramming memory") << code;
        EXPECT_EQ(e.Find("Label3(5)")->caption, "Generation of control signals for Control unit");
    }
}

// The control units' overviews title their two signal-generating blocks with single blanks in
// English: the wrapped title shows every blank, and three of them read as a gap in the middle.
TEST(WindowCaptions, ControlUnitBlockTitlesReadWithSingleBlanks) {
    for (int code : {115, 116, 117, 118}) {
        FormState e;
        ApplyWindowCaptions(code, "E", e);
        // The exact string comparison fails on any doubled blank inside the title.
        EXPECT_EQ(e.Find("Label3(4)")->caption, "Generation of control signals for Processing unit")
            << code;
        EXPECT_EQ(e.Find("Label3(5)")->caption, "Generation of control signals for Control unit")
            << code;
    }
}

// Every byte of each S and E caption of these windows must be below 0x80, which is plain ASCII.
TEST(WindowCaptions, PlainSerbianTextsHaveNoDiacritics) {
    for (int code : {1, 11, 131, 132, 133, 116, 117, 118, 1161, 1171}) {
        for (const CaptionChange& c : WindowCaptions(code)) {
            for (unsigned char ch : c.s) EXPECT_LT(ch, 0x80) << code << " " << c.control;
            for (unsigned char ch : c.e) EXPECT_LT(ch, 0x80) << code << " " << c.control;
        }
    }
}

}  // namespace
}  // namespace drimo
