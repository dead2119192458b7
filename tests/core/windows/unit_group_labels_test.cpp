// The bus control and interrupt windows name their unit groups by the unit counts and the language
// when they load, and replace their captions for "S" and "E".
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/painters/paint_dispatch.h"
#include "core/windows/schematic_windows.h"

namespace drimo {
namespace {

// Records the pointers of window 114's two-picture block at the moment the child is shown.
struct QuietShell : WindowShell {
    // Opened sets win before any click. Until then FormShown ignores every call, and it also
    // ignores showings while v3_114 is not loaded.
    SchematicWindows* win = nullptr;
    std::vector<MousePointer> atShow;
    void FormShown(std::string_view form) override {
        // Only the showing of v3_1142 is recorded. A control with no state or no pointer set is
        // recorded as Default.
        if (form != "v3_1142" || win == nullptr || win->Form("v3_114") == nullptr) return;
        for (const char* half : {"Image9(0)", "Image9(1)"}) {
            const ControlState* c = win->Form("v3_114")->Find(half);
            atShow.push_back(c && c->pointer ? *c->pointer : MousePointer::Default);
        }
    }
};

// Opens a window by its path of block clicks from the system window.
struct Opened {
    // shell is declared before win, so it is constructed before win receives it.
    QuietShell shell;
    SchematicWindows win{shell};
    // win keeps the address of this member, so an Opened must stay where it was built.
    std::string language;
    Opened(UnitCounts counts, std::string lang,
           const std::vector<std::pair<const char*, const char*>>& path)
        : language(std::move(lang)) {
        shell.win = &win;
        win.language = &language;
        win.settings.UnitCount = counts;
        win.OpenSystemWindow();
        // Every path starts at window 11, because the system window's Image5 is clicked before the
        // given path.
        win.BlockClick("v3_1", "Image5");
        for (const auto& [form, block] : path) win.BlockClick(form, block);
    }
    std::string Caption(const char* form, const char* control) {
        const ControlState* s = win.Form(form)->Find(control);
        // "(stored)" marks a control whose load wrote no caption; Top and Width likewise give
        // nullopt when the control has no state.
        return s && s->caption ? *s->caption : std::string("(stored)");
    }
    std::optional<int> Top(const char* form, const char* control) {
        const ControlState* s = win.Form(form)->Find(control);
        return s ? s->top : std::nullopt;
    }
    std::optional<int> Width(const char* form, const char* control) {
        const ControlState* s = win.Form(form)->Find(control);
        return s ? s->width : std::nullopt;
    }
};

// The paths go from window 11 to 114, then to 1141, then to 11411.
const std::vector<std::pair<const char*, const char*>> k114 = {{"v3_11", "Image7"}};
const std::vector<std::pair<const char*, const char*>> k1141 = {{"v3_11", "Image7"},
                                                                {"v3_114", "Image8"}};
const std::vector<std::pair<const char*, const char*>> k11411 = {
    {"v3_11", "Image7"}, {"v3_114", "Image8"}, {"v3_1141", "Image4"}};

// Each row opens 114, 1141 and 11411 under the same counts and language. Groups with one unit are
// named KP1, KP2 or PC1, PC2 and DMA, and in E a count of 2 adds ".x". Counts of 0, and DMA counts
// of 0 or 4, keep the stored caption. Unlike window 11, S_CE still names the groups here.
TEST(UnitGroupLabels, ControllerAndDmaGroupsByCountAndLanguage) {
    const struct {
        UnitCounts n;
        const char* lang;
        const char* kp1;
        const char* kp2;
        const char* dma;
    } cases[] = {
        {{1, 2, 1}, "E", "PC1", "PC2.x", "DMA"},
        {{2, 1, 0}, "E", "PC1.x", "PC2", "(stored)"},
        {{1, 0, 4}, "S", "KP1", "(stored)", "(stored)"},
        {{0, 1, 1}, "S_CE", "(stored)", "KP2", "DMA"},
    };
    for (const auto& c : cases) {
        Opened a(c.n, c.lang, k114);
        EXPECT_EQ(a.Caption("v3_114", "Label3(39)"), c.kp1) << c.lang;
        EXPECT_EQ(a.Caption("v3_114", "Label3(19)"), c.kp2) << c.lang;
        EXPECT_EQ(a.Caption("v3_114", "Label3(40)"), c.dma) << c.lang;
        Opened b(c.n, c.lang, k1141);
        EXPECT_EQ(b.Caption("v3_1141", "Label2(37)"), c.kp1) << c.lang;
        EXPECT_EQ(b.Caption("v3_1141", "Label2(33)"), c.dma) << c.lang;
        Opened d(c.n, c.lang, k11411);
        EXPECT_EQ(d.Caption("v3_11411", "Label3(67)"), c.kp2) << c.lang;
        EXPECT_EQ(d.Caption("v3_11411", "Label3(60)"), c.dma) << c.lang;
    }
    // Windows 113 and 1132 name the DMA group only when there is exactly one DMA unit; 0 or 2
    // units keep the stored text, in E and in S.
    for (int dma : {0, 1, 2}) {
        Opened bcu({1, 0, dma}, "E", {{"v3_11", "Image6"}});
        const char* want = dma == 1 ? "DMA" : "(stored)";
        EXPECT_EQ(bcu.Caption("v3_113", "Label11(9)"), want);
        Opened sa({1, 0, dma}, "S", {{"v3_11", "Image6"}, {"v3_113", "Image8"}});
        EXPECT_EQ(sa.Caption("v3_1132", "Label2(18)"), want);
        EXPECT_EQ(sa.Caption("v3_1132", "Label2(21)"), want);
    }
}

// E replaces Label11 captions on 113 and moves some of them. S sets other captions and leaves
// positions unset. On 1131, English gives the four internal-bus labels one caption and a width of
// 975. S_CE leaves 114's Label2(0) stored.
TEST(UnitGroupLabels, CaptionsAndMovesByLanguage) {
    Opened e({1, 0, 1}, "E", {{"v3_11", "Image6"}});
    EXPECT_EQ(e.Caption("v3_113", "Label11(0)"), "address bus ABUS");
    EXPECT_EQ(e.Top("v3_113", "Label11(0)"), 370);
    EXPECT_EQ(e.Top("v3_113", "Label11(3)"), 4830);
    Opened s({1, 0, 1}, "S", {{"v3_11", "Image6"}});
    EXPECT_EQ(s.Caption("v3_113", "Label11(3)"), "upravljacka jedinica");
    EXPECT_EQ(s.Caption("v3_113", "Label11(0)"), "(stored)");
    EXPECT_EQ(s.Top("v3_113", "Label11(3)"), std::nullopt);
    Opened mm({1, 0, 1}, "E", {{"v3_11", "Image6"}, {"v3_113", "Image6"}});
    for (const char* bus : {"Label2(1)", "Label2(2)", "Label2(5)", "Label2(6)"}) {
        EXPECT_EQ(mm.Caption("v3_1131", bus), "internal bus M15 ... M0") << bus;
        EXPECT_EQ(mm.Width("v3_1131", bus), 975) << bus;
    }
    Opened ce({1, 0, 1}, "S_CE", k114);
    EXPECT_EQ(ce.Caption("v3_114", "Label2(0)"), "(stored)");
    Opened ie({1, 0, 1}, "E", {{"v3_11", "Image7"}, {"v3_114", "Image10"}});
    EXPECT_EQ(ie.Caption("v3_1143", "Label2(1)"), "internal bus");
    // Either half of the two-picture block opens the internal interrupts.
    for (const char* half : {"Image9(0)", "Image9(1)"}) {
        // Both halves open 1142, and by the time it is shown both halves of the block already
        // carry the Hourglass pointer.
        Opened h({1, 0, 1}, "E", {{"v3_11", "Image7"}, {"v3_114", half}});
        EXPECT_EQ(h.win.nav.ActiveWindowCode, 1142) << half;
        EXPECT_EQ(h.Caption("v3_1142", "Label3(27)"), "Nonmaskable Interrupt");
        EXPECT_EQ(h.shell.atShow,
                  (std::vector<MousePointer>{MousePointer::Hourglass, MousePointer::Hourglass}))
            << half;
    }
}

}  // namespace
}  // namespace drimo
