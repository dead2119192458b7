/*
 * Tests the rules behind the address, access-time, pulse, memory-access and time-ON boxes of the
 * configuration dialog. Each test starts from the defaults, with the clock and time items taken
 * from the working set into the edited set. It then either calls Cfg_MakeAddressUnique directly or
 * plays a box edit through Cfg_AccessBoxChanged followed by Cfg_AccessBoxLeft. The checks cover
 * the text the box shows after leaving, the value stored in EditedParameters, and whether restore
 * is enabled. In these cases restore is enabled exactly when some access item differs from the
 * working one.
 */
#include <gtest/gtest.h>

#include "core/config/config_host.h"
#include "core/config/dialog_rules.h"
#include "fake_config_host.h"

namespace drimo {
namespace {

// Every test here opens like the dialog: the defaults are set, then the working clocks and times
// are taken into the edited set before any box is touched.
struct AccessFixture : ::testing::Test {
    Parameters params;
    testing::FakeConfigHost host;
    AccessFixture() {
        Cfg_SetDefaults(params, host);
        params.Cfg_TakeClocksToEdit();
        params.Cfg_TakeTimesToEdit();
    }
    // Plays a box edit in the order the dialog sees it, the change first and then leaving the box.
    // Only the leave result is returned.
    BoxUpdate TypeAndLeave(AccessBox box, int device, std::string_view text) {
        Cfg_AccessBoxChanged(params, box, device, text);
        return Cfg_AccessBoxLeft(params, box, device, text);
    }
};

TEST_F(AccessFixture, DuplicateAddressTakesTheSmallestFreeOne) {
    // Defaults use 0..11. KP1.1 typed KP1.2's address: its own old address 4 is now free.
    params.EditedParameters.UnitAddress[1] = 5;
    // Unit 1's old address 4 is now the smallest one no unit holds, so unit 1 takes it and unit 2
    // keeps 5.
    EXPECT_EQ(Cfg_MakeAddressUnique(params, 1), 4);
    EXPECT_EQ(params.EditedParameters.UnitAddress[1], 4);
    EXPECT_EQ(params.EditedParameters.UnitAddress[2], 5);
}

TEST_F(AccessFixture, TwelfthUnitNeverGoesAboveEleven) {
    for (int d = 1; d <= 11; ++d) params.EditedParameters.UnitAddress[d] = d - 1;
    params.EditedParameters.UnitAddress[12] = 7;
    // Units 1 to 11 hold 0 to 10, so unit 12 gives way to 11, the smallest free address.
    // AddressText shows 11 as the six binary digits of 1011 padded with zeros.
    EXPECT_EQ(Cfg_MakeAddressUnique(params, 12), 11);
    EXPECT_EQ(AddressText(11), "001011");
}

TEST_F(AccessFixture, UniqueAddressIsLeftAlone) {
    params.EditedParameters.UnitAddress[6] = 63;
    const PerDevice<int32_t> before = params.EditedParameters.UnitAddress;
    // No other unit holds 63, so the address comes back unchanged and no unit moves.
    EXPECT_EQ(Cfg_MakeAddressUnique(params, 6), 63);
    EXPECT_EQ(params.EditedParameters.UnitAddress, before);
}

TEST_F(AccessFixture, AbsentUnitsTakePartInTheComparison) {
    // KP2.4 is absent with the default counts but still holds 11.
    params.EditedParameters.UnitAddress[1] = 11;
    // 11 clashes with KP2.4's address, so unit 1 moves to its freed old address 4.
    EXPECT_EQ(Cfg_MakeAddressUnique(params, 1), 4);
}

TEST_F(AccessFixture, AddressBoxes) {
    struct Case {
        const char* name;
        int device;
        const char* typed;
        const char* shown;
        int32_t stored;
    };
    // Typed text is binary, so "101" stores 5. "0" clashes with DMA1.1 and gives way to the
    // smallest free address, 4. "12" holds a non-binary digit and is handled like an empty box,
    // which shows the working address.
    const Case cases[] = {
        {"free address", 1, "101", "000101", 5},  // after KP1.2 moved to 40 below
        {"duplicate of DMA1.1", 1, "0", "000100", 4},
        {"empty box takes the working address", 3, "", "000110", 6},
        {"pasted text counts as empty", 3, "12", "000110", 6},
        {"six digits", 12, "111111", "111111", 63},
    };
    for (const Case& c : cases) {
        // Each case resets the edited clock items and moves KP1.2 to 40, which frees address 5 and
        // keeps the access items different from the working set.
        params.Cfg_TakeClocksToEdit();
        params.EditedParameters.UnitAddress[2] = 40;
        const BoxUpdate u = TypeAndLeave(AccessBox::Address, c.device, c.typed);
        EXPECT_EQ(u.text, c.shown) << c.name;
        EXPECT_EQ(params.EditedParameters.UnitAddress[c.device], c.stored) << c.name;
        EXPECT_TRUE(u.restoreEnabled) << c.name;  // KP1.2 differs in every case
    }
}

TEST_F(AccessFixture, UnitNumbersOutsideOneToTwelveChangeNothing) {
    const ParameterSet before = params.EditedParameters;
    for (int unit : {0, 13, -1}) {
        // Units 0, 13 and -1 make Cfg_MakeAddressUnique return 0. Neither box call may write
        // anything into the edited set.
        EXPECT_EQ(Cfg_MakeAddressUnique(params, static_cast<int16_t>(unit)), 0) << unit;
        Cfg_AccessBoxChanged(params, AccessBox::IntrPulse, unit, "7");
        Cfg_AccessBoxLeft(params, AccessBox::Address, unit, "");
    }
    EXPECT_EQ(params.EditedParameters, before);
}

TEST_F(AccessFixture, TypingAnAddressStoresItAtOnce) {
    // A change alone already stores the parsed address and reports restore enabled, before the box
    // is left.
    EXPECT_TRUE(Cfg_AccessBoxChanged(params, AccessBox::Address, 1, "101"));
    EXPECT_EQ(params.EditedParameters.UnitAddress[1], 5);
}

TEST_F(AccessFixture, TimeOnBox) {
    struct Case {
        int32_t step;
        const char* typed;
        const char* shown;
        int32_t stored;
    };
    // A typed count is multiplied by 10 and rounded down to a whole system clock. With step 20,
    // "37" means 370, which falls to 360 and shows as 36. Empty or non-numeric text takes the
    // working value 0.
    const Case cases[] = {
        {10, "37", "37", 370},
        {20, "37", "36", 360},
        {10, "0", "0", 0},
        {10, "", "0", 0},    // the working value
        {10, "3x", "0", 0},  // not a number: as empty
        // Nine digits times 10 overflowed 32 bits: kept at the largest whole system clock.
        {10, "999999999", "214748364", 2147483640},
        {10, "214748365", "214748364", 2147483640},
        {10, "214748364", "214748364", 2147483640},
    };
    for (const Case& c : cases) {
        params.WorkingParameters.TimeStep = c.step;
        params.Cfg_TakeClocksToEdit();
        params.Cfg_TakeTimesToEdit();
        const BoxUpdate u = TypeAndLeave(AccessBox::TimeOn, 0, c.typed);
        EXPECT_EQ(u.text, c.shown) << "step " << c.step << " typed \"" << c.typed << "\"";
        EXPECT_EQ(params.EditedParameters.time_ON, c.stored)
            << "step " << c.step << " typed \"" << c.typed << "\"";
        // Restore is enabled just when the stored time differs from the working time_ON of 0.
        EXPECT_EQ(u.restoreEnabled, c.stored != 0) << "typed \"" << c.typed << "\"";
    }
}

// Each case names the item it writes through a pointer to member: single for items with one value,
// perUnit for items indexed by device.
TEST_F(AccessFixture, NumberBoxes) {
    struct Case {
        const char* name;
        AccessBox box;
        int device;
        const char* typed;
        const char* shown;
        int32_t stored;
        int32_t ParameterSet::*single;  // null for per-unit items
        PerDevice<int32_t> ParameterSet::*perUnit;
    };
    // Empty or non-numeric text brings back 5, the working value of these items. An eleven-digit
    // memory access time is stored as the 32-bit maximum 2147483647, while the box keeps the typed
    // text.
    const Case cases[] = {
        {"access time 0", AccessBox::AccessTime, 3, "0", "0", 0, nullptr,
         &ParameterSet::DeviceAccessTime},
        {"emptied KP1.3 access time", AccessBox::AccessTime, 3, "", "5", 5, nullptr,
         &ParameterSet::DeviceAccessTime},
        {"emptied DMA1.3 access time", AccessBox::AccessTime, 11, "", "5", 5, nullptr,
         &ParameterSet::DeviceAccessTime},
        {"pulse", AccessBox::IntrPulse, 12, "9999", "9999", 9999, nullptr,
         &ParameterSet::IntrPulse},
        {"pasted pulse", AccessBox::IntrPulse, 12, "1 2", "5", 5, nullptr,
         &ParameterSet::IntrPulse},
        {"memory access", AccessBox::MemAccessTime, 0, "12", "12", 12, &ParameterSet::MemAccessTime,
         nullptr},
        {"huge pasted memory access", AccessBox::MemAccessTime, 0, "99999999999", "99999999999",
         2147483647, &ParameterSet::MemAccessTime, nullptr},
    };
    for (const Case& c : cases) {
        params.Cfg_TakeTimesToEdit();
        const BoxUpdate u = TypeAndLeave(c.box, c.device, c.typed);
        EXPECT_EQ(u.text, c.shown) << c.name;
        const int32_t stored = c.single ? params.EditedParameters.*c.single
                                        : (params.EditedParameters.*c.perUnit)[c.device];
        EXPECT_EQ(stored, c.stored) << c.name;
        EXPECT_EQ(u.restoreEnabled, c.stored != 5) << c.name;
    }
}

TEST_F(AccessFixture, EmptyBoxKeepsTheValueAndEnablesRestoreUntilLeft) {
    // An emptied box stores nothing and 5 stays, yet the change reports restore enabled. Once the
    // box is left with the value unchanged, restore is disabled.
    EXPECT_TRUE(Cfg_AccessBoxChanged(params, AccessBox::AccessTime, 3, ""));
    EXPECT_EQ(params.EditedParameters.DeviceAccessTime[3], 5);
    EXPECT_FALSE(Cfg_AccessBoxLeft(params, AccessBox::AccessTime, 3, "").restoreEnabled);
}

TEST_F(AccessFixture, RestoreReturnsEveryAccessItem) {
    // Each of the five box kinds gets one edit, so restore has to undo all of them.
    TypeAndLeave(AccessBox::AccessTime, 1, "7");
    TypeAndLeave(AccessBox::Address, 9, "111000");
    TypeAndLeave(AccessBox::IntrPulse, 10, "1");
    TypeAndLeave(AccessBox::MemAccessTime, 0, "8");
    TypeAndLeave(AccessBox::TimeOn, 0, "5");
    EXPECT_TRUE(Cfg_CheckAccessChanges(params));
    Cfg_RestoreAccess(params);
    EXPECT_FALSE(Cfg_CheckAccessChanges(params));
    EXPECT_EQ(params.EditedParameters, params.WorkingParameters);
}

}  // namespace
}  // namespace drimo
