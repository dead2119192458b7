/*
 * Checks how Paint_CurrentWindow routes window codes to the open forms it finds through a
 * FormLookup. Also checks which of its two unit arguments PainterUnitArgument returns for a window
 * code.
 */
#include "core/painters/paint_dispatch.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace drimo {
namespace {

// Serves forms from a map keyed by name. The std::less<> comparator lets find take the string_view
// directly, and an unknown name yields nullptr.
struct Forms : FormLookup {
    std::map<std::string, RecordingFormState, std::less<>> open;
    FormState* Form(std::string_view f) override {
        auto it = open.find(f);
        return it == open.end() ? nullptr : &it->second;
    }
};

TEST(PaintCurrentWindow, PaintsTheActiveWindowOnly) {
    SignalTableText table{};
    SnapshotView snap;
    snap.signalTable = &table;
    PainterPen pen;
    Forms forms;
    forms.open.emplace("v3_1", RecordingFormState("v3_1"));
    forms.open.emplace("v3_11", RecordingFormState("v3_11"));
    // Afterwards v3_11 must hold writes and v3_1 none, so none of these codes paints v3_1.
    for (int code : {0, 1000, 2000, 10002, 10003, 32, 33, 35, 351, 51, 11}) {
        Paint_CurrentWindow({static_cast<std::int16_t>(code), 0, 0}, snap, pen, forms);
    }
    EXPECT_TRUE(forms.open.at("v3_1").writes().empty());
    EXPECT_FALSE(forms.open.at("v3_11").writes().empty());
}

TEST(PaintCurrentWindow, UnitWindowsGetTheirUnit) {
    struct Case {
        int code;
        int expected;
    };
    // In these cases, codes 17 and 1762 get the second argument (11), the codes starting 18 get
    // the first (6), and 19, 131 and 1 get 0.
    const Case cases[] = {{17, 11},  {1762, 11}, {18, 6},  {181, 6}, {18121, 6},
                          {1813, 6}, {19, 0},    {131, 0}, {1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(PainterUnitArgument(c.code, 6, 11), c.expected) << c.code;
    }
}

}  // namespace
}  // namespace drimo
