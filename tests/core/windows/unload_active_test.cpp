/*
 * Checks Win_UnloadActive after JumpToTarget has brought window 1163 up directly. The companion
 * form must be unloaded before the main form. For each of the other listed codes, written straight
 * into nav, no unload may be reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/windows/schematic_windows.h"

namespace drimo {
namespace {

struct Unloads : WindowShell {
    std::vector<std::string> unloaded;
    void FormUnloaded(std::string_view f) override { unloaded.emplace_back(f); }
};

TEST(WinUnloadActive, UnloadsTheActiveWindowCompanionFirstAndIgnoresOtherCodes) {
    Unloads shell;
    SchematicWindows win{shell};
    win.OpenSystemWindow();
    win.nav.TargetWindowCode = 1163;
    win.JumpToTarget();
    ASSERT_TRUE(win.IsLoaded("v3_1163p"));
    shell.unloaded.clear();
    win.Win_UnloadActive();
    EXPECT_EQ(shell.unloaded, (std::vector<std::string>{"v3_1163p", "v3_1163"}));
    for (int code : {0, 1000, 2000, 10002, 10003, 32, 33, 35, 51, 351}) {
        shell.unloaded.clear();
        win.nav.ActiveWindowCode = static_cast<std::int16_t>(code);
        win.Win_UnloadActive();
        EXPECT_TRUE(shell.unloaded.empty()) << code;
    }
}

}  // namespace
}  // namespace drimo
