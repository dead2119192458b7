// The memory module's RAM block and the device windows' forms, as the windows handle them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/machine.h"
#include "core/painters/paint_dispatch.h"
#include "core/painters/take_snapshot.h"
#include "core/windows/schematic_windows.h"
#include "tests/core/windows/windows_rig.h"

namespace drimo {
namespace {

struct Shell : WindowShell {
    std::vector<std::string> events;
    void OpenMemoryDump() override { events.push_back("dump"); }
    void FormUnloaded(std::string_view f) override { events.push_back("unload " + std::string(f)); }
};

struct Rig : testing::WindowsRig<Shell> {
    Machine m;
    Rig() {
        win.settings.UnitCount = {4, 4, 4};
        Paint_TakeSnapshot(m, table, snap);
        snap.language = &language;
        win.OpenSystemWindow();
    }
};

TEST(MemoryWindow, TheRamBlockListsTheMemoryUnlessAStepRuns) {
    const struct {
        RunMode mode;
        bool dump;
    } cases[] = {{RunMode::None, true},     {RunMode::Clear, true}, {RunMode::ClearNe, true},
                 {RunMode::PrgPlus, false}, {RunMode::Demo, false}, {RunMode::ClkPlus, false},
                 {RunMode::InsPlus, false}};
    for (const auto& c : cases) {
        Rig rig;
        rig.win.BlockClick("v3_1", "Image4");
        ASSERT_EQ(rig.win.nav.ActiveWindowCode, 19);
        rig.runMode = c.mode;
        rig.win.BlockClick("v3_19", "Image1");
        const bool dumped = !rig.shell.events.empty() && rig.shell.events.back() == "dump";
        EXPECT_EQ(dumped, c.dump) << static_cast<int>(c.mode);
        // The memory window stays open under the listing.
        EXPECT_EQ(rig.win.nav.ActiveWindowCode, 19);
        EXPECT_TRUE(rig.win.IsLoaded("v3_19"));
        const ControlState* p = rig.win.Form("v3_19")->Find("Image1");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->pointer, MousePointer::Crosshair);
    }
}

// A device window opened for one unit and then for another starts from its stored look: what
// the painter wrote for the first unit is gone.
TEST(DeviceWindows, FormsAreBuiltAfreshForEveryUnit) {
    Rig rig;
    rig.m.io.dev[10].st.DeviceEntry = 7;
    rig.m.io.dev[10].sig.CurrentEntry = 7;
    rig.win.BlockClick("v3_1", "Image7");  // DMA group
    rig.win.BlockClick("v3_133", "Image3(2)");
    rig.win.BlockClick("v3_17", "Image1");
    ASSERT_EQ(rig.win.nav.ActiveWindowCode, 181);
    ASSERT_EQ(rig.win.nav.SelectedUnit, 10);
    rig.win.BlockClick("v3_181", "Image1");
    ASSERT_EQ(rig.win.nav.ActiveWindowCode, 1811);
    EXPECT_EQ(*rig.win.Form("v3_1811")->Find("Label1(24)")->caption, "7");
    EXPECT_TRUE(*rig.win.Form("v3_1811")->Find("Line43(9)")->visible);
    rig.win.Step_UpCmdAlias();
    rig.win.Step_UpCmdAlias();
    EXPECT_EQ(rig.win.nav.ActiveWindowCode, 17);
    rig.win.Step_UpCmdAlias();
    rig.win.Step_UpCmdAlias();
    // Unit 1 behind KP1.1: its device is at entry 0.
    rig.win.BlockClick("v3_1", "Image2");
    rig.win.BlockClick("v3_131", "Image3(1)");
    rig.win.BlockClick("v3_18", "Image1");
    ASSERT_EQ(rig.win.nav.ActiveWindowCode, 181);
    ASSERT_EQ(rig.win.nav.SelectedUnit, 1);
    rig.win.BlockClick("v3_181", "Image1");
    const FormState& f = *rig.win.Form("v3_1811");
    EXPECT_EQ(*f.Find("Label1(24)")->caption, "2");
    EXPECT_FALSE(*f.Find("Line43(9)")->visible);
    rig.win.Step_UpCmdAlias();
    rig.win.Step_UpCmdAlias();
    EXPECT_EQ(rig.win.nav.ActiveWindowCode, 18);
}

}  // namespace
}  // namespace drimo
