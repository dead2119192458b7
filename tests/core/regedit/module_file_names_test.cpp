#include "core/regedit/module_file_names.h"

#include <gtest/gtest.h>

namespace drimo {
namespace {

// An applied file's name is the live one; at time 0 it is the start one too, so that a context
// file saved then (which holds the start state only) names it, and Clear keeps it.
TEST(ModuleFileNames, AppliedNameIsLiveAndAtTimeZeroAlsoStart) {
    struct Case {
        int64_t time;
        bool start;
    };
    for (const Case& c : {Case{0, true}, Case{7, false}}) {
        DisplayState live;
        Parameters params;
        live.ModuleFileNames.fill("default");
        params.StartValues.Display.ModuleFileNames.fill("default");
        KeepModuleFileName(live, params, c.time, ModuleName::Kp1, "C:\\lab\\p.kp");
        EXPECT_EQ(live.ModuleFileNames[3], "C:\\lab\\p.kp") << "time " << c.time;
        EXPECT_EQ(params.StartValues.Display.ModuleFileNames[3],
                  c.start ? "C:\\lab\\p.kp" : "default")
            << "time " << c.time;
        for (int i : {0, 1, 2, 4, 5}) EXPECT_EQ(live.ModuleFileNames[i], "default") << i;
    }
}

}  // namespace
}  // namespace drimo
