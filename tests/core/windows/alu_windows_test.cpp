#include <gtest/gtest.h>

#include <string>

#include "core/painters/paint_dispatch.h"
#include "core/windows/detail_frames.h"
#include "core/windows/schematic_windows.h"
#include "tests/core/windows/windows_rig.h"

namespace drimo {
namespace {

// The windows below the executing unit, opened by clicks from the system window.
struct AluRig : testing::WindowsRig<> {
    DisplayState display;
    AluRig() {
        display.DisplayValid = 1;
        win.display = &display;
        for (std::string& e : table) e = "0";
        win.OpenSystemWindow();
    }
    void OpenAluBlock() {
        win.BlockClick("v3_1", "Image5");
        win.BlockClick("v3_11", "Image5");
        win.BlockClick("v3_112", "Image2");
        ASSERT_EQ(win.nav.ActiveWindowCode, 1121);
    }
};

std::string Caption(FormState* f, const char* c) {
    const ControlState* s = f ? f->Find(c) : nullptr;
    return s && s->caption ? *s->caption : std::string("<none>");
}

// A remembered page out of range (0 from a context file, or any other) is brought to 1 when the
// window activates, and the window is painted as page 1: captions, connections and its options.
TEST(AluWindows, APageOutOfRangeBecomesPageOneOnActivation) {
    const struct {
        const char* block;
        const char* form;
        std::int16_t DisplayState::*page;
        int SnapshotView::*shown;
        const char* label;
        const char* caption;
    } windows[] = {
        {"Image4", "v3_11212", &DisplayState::FlogPage, &SnapshotView::flogPage, "Label3(0)", "X3"},
        {"Image5", "v3_11213", &DisplayState::FshfPage, &SnapshotView::fshfPage, "Label2(53)",
         "X8"},
        {"Image6", "v3_11214", &DisplayState::FzonePage, &SnapshotView::fzonePage, "Label2(7)",
         "X3"},
    };
    for (const auto& w : windows) {
        for (int bad : {0, 5, -3}) {
            AluRig rig;
            rig.display.*w.page = static_cast<std::int16_t>(bad);
            rig.snap.*w.shown = bad;
            rig.OpenAluBlock();
            rig.win.BlockClick("v3_1121", w.block);
            EXPECT_EQ(rig.display.*w.page, 1) << w.form << " " << bad;
            FormState* f = rig.win.Form(w.form);
            ASSERT_NE(f, nullptr) << w.form;
            EXPECT_EQ(Caption(f, w.label), w.caption) << w.form << " " << bad;
            ASSERT_NE(f->Find("Option3D1"), nullptr) << w.form;
            EXPECT_EQ(f->Find("Option3D1")->fillStyle, 0) << w.form << " " << bad;
            EXPECT_EQ(f->Find("Option3D2")->fillStyle, 1) << w.form << " " << bad;
        }
    }
    // A page in range is kept.
    AluRig rig;
    rig.display.FlogPage = 3;
    rig.snap.flogPage = 3;
    rig.OpenAluBlock();
    rig.win.BlockClick("v3_1121", "Image4");
    EXPECT_EQ(rig.display.FlogPage, 3);
    EXPECT_EQ(Caption(rig.win.Form("v3_11212"), "Label3(0)"), "X11");
}

bool Visible(FormState* f, const std::string& c) {
    const ControlState* s = f->Find(c);
    return s && s->visible && *s->visible;
}
int Fill(FormState* f, const std::string& c) {
    const ControlState* s = f->Find(c);
    return s && s->fillStyle ? *s->fillStyle : 1;
}

// Each part of the ALU block window opens its explanation frame in place and closes it again;
// at most one frame is open.
TEST(AluWindows, ExplanationFramesOpenAndCloseInPlace) {
    AluRig rig;
    rig.OpenAluBlock();
    FormState* f = rig.win.Form("v3_1121");
    const char* areas[] = {"Image7", "Image2", "Image8", "Image9", "Image10"};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(rig.win.BlockActs("v3_1121", areas[k - 1]));
        rig.win.BlockClick("v3_1121", areas[k - 1]);
        EXPECT_EQ(rig.win.nav.ActiveWindowCode, 1121);
        for (int j = 1; j <= 5; ++j) {
            EXPECT_EQ(Visible(f, "Frame" + std::to_string(j)), j == k) << k << " " << j;
            EXPECT_EQ(Fill(f, "Shape1(" + std::to_string(3 + j) + ")"), j == k ? 7 : 1);
            EXPECT_EQ(Visible(f, "Line34(" + std::to_string(2 * j - 2) + ")"), j == k);
            EXPECT_EQ(Visible(f, "Line34(" + std::to_string(2 * j - 1) + ")"), j == k);
        }
    }
    rig.win.BlockClick("v3_1121", "Image10");
    for (int j = 1; j <= 5; ++j) EXPECT_FALSE(Visible(f, "Frame" + std::to_string(j))) << j;
    EXPECT_EQ(Fill(f, "Shape1(8)"), 1);
    // The same control on another window is no frame.
    EXPECT_EQ(DetailFramePart("v3_112", "Image2"), 0);
    EXPECT_EQ(DetailFramePart("v3_1121", "Image3"), 0);
}

}  // namespace
}  // namespace drimo
