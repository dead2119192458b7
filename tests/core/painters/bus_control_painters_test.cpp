/*
 * Tests four bus control painters: Paint_BusControlUnit, Paint_MarMdr, Paint_SyncArbitration and
 * Paint_BcuControl. Each case builds a UnitSnap, writes "0" or "1" strings into signal entries by
 * number, and sets per-line driven flags and the simulationAdvanced count on its view. It then
 * paints into a FormState and checks the colour or caption of named controls. Most cases start
 * from a fresh UnitSnap so nothing carries over, except where a test repaints the same snapshot on
 * purpose to see one change.
 */
#include "core/painters/bus_control_painters.h"

#include <gtest/gtest.h>

#include "tests/core/painters/unit_snap.h"

namespace drimo {
namespace {

using namespace testing;

// Entry numbers for UnitSnap's subscript; entries 119 to 124 and 126 are used by bare number
// further down.
constexpr int kRead = 59, kWrite = 60, kIntack = 61, kMdrIn = 58, kFfc = 110, kRun = 113;
constexpr int kOeWrite = 114, kOeRead = 115, kFhold = 117, kEnrwi = 118, kRdLock = 120;

// Before the first clock (advanced 0) Run paints the same colour whether its entry is "0" or "1".
// Only once advanced is 1 does "0" change the colour, as the third case shows.
TEST(BusControlUnitPainter, RunIsActiveUntilTheFirstClock) {
    const struct {
        int advanced;
        const char* run;
        // Expected colour for both Line14 and Label24(0), which always agree.
        Rgb colour;
    } cases[] = {{0, "0", R}, {0, "1", R}, {1, "0", B}, {1, "1", R}};
    for (const auto& c : cases) {
        UnitSnap s;
        s.view.simulationAdvanced = c.advanced;
        s[kRun] = c.run;
        const FormState f = s.Paint(Paint_BusControlUnit);
        // Streaming advanced and run names the failing case, since the table rows have no
        // description field.
        EXPECT_EQ(Colour(f, "Line14"), c.colour) << c.advanced << c.run;
        EXPECT_EQ(Colour(f, "Label24(0)"), c.colour) << c.advanced << c.run;
    }
}

// The control-bus lines are active low and float when nobody drives them; the trunk floats only
// when all three do.
TEST(BusControlUnitPainter, ControlBusLinesAndTheirTrunk) {
    // rd, wr and fc are the driven flags given to the view; the line levels themselves are all
    // held at "1".
    const struct {
        const char* what;
        int rd, wr, fc;  // driven flags
        Rgb rdbus, wrbus, fcbus, trunk;
    } cases[] = {
        {"all driven, idle high", 1, 1, 1, R, R, R, Si},
        {"RDBUS and WRBUS floating", 0, 0, 1, O, O, R, Si},
        {"all floating", 0, 0, 0, O, O, O, O},
        {"only WRBUS driven", 0, 1, 0, O, R, O, Si},
    };
    for (const auto& c : cases) {
        UnitSnap s;
        // Every entry is held at "1", so only the driven flags differ between cases. In the fourth
        // case only WRBUS is driven, which is enough to keep the trunk off O.
        s[entry::RDBUS] = s[entry::WRBUS] = s[entry::FCBUS] = "1";
        s.view.Flag(BusLine::RDBUS) = static_cast<std::uint8_t>(c.rd);
        s.view.Flag(BusLine::WRBUS) = static_cast<std::uint8_t>(c.wr);
        s.view.Flag(BusLine::FCBUS) = static_cast<std::uint8_t>(c.fc);
        const FormState f = s.Paint(Paint_BusControlUnit);
        EXPECT_EQ(Colour(f, "Line9(1)"), c.rdbus) << c.what;
        EXPECT_EQ(Colour(f, "Label24(8)"), c.rdbus) << c.what;
        EXPECT_EQ(Colour(f, "Line10(0)"), c.wrbus) << c.what;
        EXPECT_EQ(Colour(f, "Line11(0)"), c.fcbus) << c.what;
        EXPECT_EQ(Colour(f, "Line3"), c.trunk) << c.what;
        // Every paint must leave the pen's green component at 0, whichever lines floated.
        EXPECT_EQ(s.pen.PenColour.green, 0) << c.what;
    }
}

// Each bus is given its own value and flag, so that floating IBUS can be seen not to change how
// DBUS and ABUS are painted.
TEST(BusControlUnitPainter, HoldLinesAndTheThreeBusesJudgedApart) {
    UnitSnap s;
    s[entry::hldr] = "1";
    s[entry::hlda] = "1";
    s[entry::IBUS] = "1234";
    s[entry::DBUS] = "BEEF";
    s[entry::ABUS] = "0100";
    // Only hldr and IBUS are flagged undriven. hlda, DBUS and ABUS keep the view's default flags,
    // and the captions below show DBUS and ABUS painted with their values.
    s.view.Flag(BusLine::hldr) = 0;
    s.view.Flag(BusLine::IBUS) = 0;
    FormState f = s.Paint(Paint_BusControlUnit);
    EXPECT_EQ(Colour(f, "Line13"), O);
    EXPECT_EQ(Colour(f, "Label24(3)"), O);
    EXPECT_EQ(Colour(f, "Line12"), R);
    // With IBUS undriven the caption shows "highZ" instead of its entry's "1234".
    EXPECT_EQ(Caption(f, "Label30"), "highZ");
    // M's branch into the register block, with its head each way, floats with the bus.
    constexpr const char* kM[] = {"Line5(1)",  "Line5(8)",   "Line19(1)",
                                  "Line20(0)", "Label29(0)", "Label29(1)"};
    for (const char* c : kM) EXPECT_EQ(Colour(f, c), O) << c;
    EXPECT_EQ(Caption(f, "Label3"), "BEEF");
    EXPECT_EQ(Colour(f, "Label21(1)"), Si);
    EXPECT_EQ(Caption(f, "Label2"), "0100");
    EXPECT_EQ(Colour(f, "Line8"), Si);

    // Driven again: the digits and silver come back; the same snapshot paints the same window.
    s.view.Flag(BusLine::IBUS) = 1;
    // The same snapshot is repainted after only the IBUS flag changes, so any difference comes
    // from that flag alone.
    f = s.Paint(Paint_BusControlUnit);
    EXPECT_EQ(Caption(f, "Label30"), "1234");
    for (const char* c : kM) EXPECT_EQ(Colour(f, c), Si) << c;
    // Two paints of an unchanged snapshot must match, so painting keeps no state between calls.
    EXPECT_TRUE(SameLook(f, s.Paint(Paint_BusControlUnit)));
}

// The MDRin entry chooses MDR's source: "1" selects M (IBUS) and "0" selects DBUS. Label22(13)
// shows the chosen source's value, or "1111" when that source floats. For example, the third case
// has MDRin "0" with DBUS driven, so it shows "00C3".
TEST(MarMdrPainter, TheValueMdrWouldLoad) {
    const struct {
        const char* what;
        const char* mdrIn;
        int m, dbus;  // driven flags
        const char* mLabels;
        const char* dbusLabels;
        // Expected caption of Label22(13), the value MDR would load.
        const char* input;
    } cases[] = {
        {"from M, M floating", "1", 0, 1, "highZ", "00C3", "1111"},
        {"from M, M driven", "1", 1, 1, "1234", "00C3", "1234"},
        {"from DBUS, driven", "0", 1, 1, "1234", "00C3", "00C3"},
        {"from DBUS, floating", "0", 1, 0, "1234", "highZ", "1111"},
    };
    for (const auto& c : cases) {
        UnitSnap s;
        s[kMdrIn] = c.mdrIn;
        s[entry::IBUS] = "1234";
        s[entry::DBUS] = "00C3";
        s[entry::MAR] = "0F00";
        s[entry::MDR] = "0A0A";
        s.view.Flag(BusLine::IBUS) = static_cast<std::uint8_t>(c.m);
        s.view.Flag(BusLine::DBUS) = static_cast<std::uint8_t>(c.dbus);
        // MAR and MDR keep their own values ("0F00", "0A0A") in every case, whatever the buses do.
        const FormState f = s.Paint(Paint_MarMdr);
        for (const char* l : {"Label22(4)", "Label22(5)", "Label22(6)", "Label22(7)"})
            EXPECT_EQ(Caption(f, l), c.mLabels) << c.what << " " << l;
        EXPECT_EQ(Caption(f, "Label22(9)"), c.dbusLabels) << c.what;
        EXPECT_EQ(Caption(f, "Label22(10)"), c.dbusLabels) << c.what;
        EXPECT_EQ(Caption(f, "Label22(13)"), c.input) << c.what;
        EXPECT_EQ(Caption(f, "Label22(12)"), "0F00") << c.what;
        EXPECT_EQ(Caption(f, "Label22(11)"), "0A0A") << c.what;
        // Line2(15) is judged only by the IBUS flag.
        EXPECT_EQ(Colour(f, "Line2(15)"), c.m ? Si : O) << c.what;
        // Every head of a bus takes the bus's pen, those at MDR's output stubs as MAR's.
        for (const char* h : {"Label29(0)", "Label29(2)", "Label29(3)"})
            EXPECT_EQ(Colour(f, h), c.m ? Si : O) << c.what << " " << h;
        for (const char* h : {"Label29(1)", "Label29(4)"})
            EXPECT_EQ(Colour(f, h), c.dbus ? Si : O) << c.what << " " << h;
    }
}

// ldMDR is written on the bcu field directly rather than through a signal entry, while OEread goes
// through entry kOeRead.
TEST(MarMdrPainter, LoadAndBufferGates) {
    UnitSnap s;
    s.m->cpu.bcu.ldMDR = 1;
    s[kOeRead] = "1";
    FormState f = s.Paint(Paint_MarMdr);
    EXPECT_EQ(Colour(f, "Line17"), R);
    EXPECT_EQ(Colour(f, "Line9"), R);
    EXPECT_EQ(Colour(f, "Line13"), B);
    EXPECT_EQ(Colour(f, "Line8(0)"), R);
    EXPECT_EQ(Colour(f, "Line26"), B);
    EXPECT_EQ(Colour(f, "Line1(8)"), R);  // mr, always
    // ldMDR and OEread are cleared and intack is set in one step, so Line9 flips back while
    // Line20(2) is lit by intack alone.
    s.m->cpu.bcu.ldMDR = 0;
    s[kOeRead] = "0";
    s[kIntack] = "1";
    f = s.Paint(Paint_MarMdr);
    EXPECT_EQ(Colour(f, "Line9"), B);
    EXPECT_EQ(Colour(f, "Line20(2)"), R);  // read or intack
    EXPECT_EQ(Colour(f, "Line29"), B);
}

// The second drawing of DFFC below the load gate takes FFC as DFFC does, its "1" and "mr" held.
TEST(MarMdrPainter, TheCopyOfDffcTakesFfc) {
    // Each FFC value gets a fresh snapshot: Line19 and Line14 follow FFC, while Line15 and Line16
    // stay the same for both.
    for (const char* ffc : {"0", "1"}) {
        UnitSnap s;
        s[kFfc] = ffc;
        const FormState f = s.Paint(Paint_MarMdr);
        const Rgb in = ffc[0] == '1' ? R : B;
        EXPECT_EQ(Colour(f, "Line19"), in) << ffc;
        EXPECT_EQ(Colour(f, "Line14"), in) << ffc;
        EXPECT_EQ(Colour(f, "Line15"), R) << ffc;
        EXPECT_EQ(Colour(f, "Line16"), R) << ffc;
    }
}

// FCBUS is active low. Undriven, Line24 floats (O); driven "0" lights Line30; driven "1" lights
// Line24 instead. Line1 is lit only in the asserted case where fhold and hlda are both "0".
TEST(SyncArbitrationPainter, FcbusAndHldrLines) {
    const struct {
        const char* what;
        int fcDriven;
        const char* fcbus;
        const char* fhold;
        const char* hlda;
        // Expected colours for Line24, Line30 (also used for its copy Line29) and Line1.
        Rgb line24, line30, line1;
    } cases[] = {
        {"FCBUS floating", 0, "0", "0", "0", O, B, B},
        {"FCBUS asserted", 1, "0", "0", "0", B, R, R},
        {"FCBUS asserted, bus granted", 1, "0", "1", "1", B, R, B},
        {"FCBUS idle", 1, "1", "0", "0", R, B, B},
    };
    for (const auto& c : cases) {
        UnitSnap s;
        s.view.Flag(BusLine::FCBUS) = static_cast<std::uint8_t>(c.fcDriven);
        s[entry::FCBUS] = c.fcbus;
        s[kFhold] = c.fhold;
        s[entry::hlda] = c.hlda;
        const FormState f = s.Paint(Paint_SyncArbitration);
        EXPECT_EQ(Colour(f, "Line24"), c.line24) << c.what;
        EXPECT_EQ(Colour(f, "Line30"), c.line30) << c.what;
        // The copy of fc below the arbitration block reads as fc does.
        EXPECT_EQ(Colour(f, "Line29"), c.line30) << c.what;
        EXPECT_EQ(Colour(f, "Line1"), c.line1) << c.what;
    }
    // All four combinations of hldr level and driven flag are tried. Line10 shows the level when
    // driven and O otherwise. Line37 is lit only when hldr is driven low.
    for (int level : {0, 1}) {
        for (int driven : {0, 1}) {
            UnitSnap s;
            s.view.hldrLevel = level;
            s.view.Flag(BusLine::hldr) = static_cast<std::uint8_t>(driven);
            const FormState f = s.Paint(Paint_SyncArbitration);
            EXPECT_EQ(Colour(f, "Line10"), driven ? (level ? R : B) : O) << level << driven;
            EXPECT_EQ(Colour(f, "Line37"), driven && level == 0 ? R : B) << level << driven;
            EXPECT_EQ(s.pen.PenColour.green, 0);
        }
    }
}

// FFC takes fc only while one of the six cycle flip-flops is set: an answer on FCBUS to a DMA
// unit's cycle, still low after the unit let the bus go, is not the processor's.
TEST(SyncArbitrationPainter, FfcTakesFcOnlyInACycleOfItsOwn) {
    const struct {
        const char* what;
        int fcDriven;
        const char* fcbus;
        // Expected colours follow: Line39 marks a cycle flip-flop as set, and Line40 is FFC's
        // input.
        int cycleFlop;  // the set one of entries 119 to 124, 0 for none
        Rgb open, input;
    } cases[] = {
        {"answer with no cycle open", 1, "0", 0, B, B},
        {"answer to rd", 1, "0", 119, R, R},
        {"answer while the read lock holds", 1, "0", kRdLock, R, R},
        {"answer to the acknowledge", 1, "0", 123, R, R},
        {"write open, FCBUS idle", 1, "1", 121, R, B},
        {"read open, FCBUS floating", 0, "0", 119, R, B},
    };
    for (const auto& c : cases) {
        UnitSnap s;
        s.view.Flag(BusLine::FCBUS) = static_cast<std::uint8_t>(c.fcDriven);
        s[entry::FCBUS] = c.fcbus;
        // All six flip-flop entries are written every case, so only the chosen one is "1" and none
        // keep a default.
        for (int k = 119; k <= 124; ++k) s[k] = k == c.cycleFlop ? "1" : "0";
        const FormState f = s.Paint(Paint_SyncArbitration);
        // Line39 is lit whenever any one of the flip-flops is set. Line40 is lit only when, in
        // addition, FCBUS is driven "0". The last two cases show an open cycle alone is not
        // enough.
        EXPECT_EQ(Colour(f, "Line39"), c.open) << c.what;
        EXPECT_EQ(Colour(f, "Line40"), c.input) << c.what;
    }
}

// Traced from the table: WFC is lit exactly when read is "0", and run stays lit except with read
// "1" and run "0". The enrwi lines go dark only with enrwi "0" and hlda "1"; with hlda "0" they
// stay lit whatever enrwi is.
TEST(SyncArbitrationPainter, RunWfcHldaInputAndEnrwi) {
    const struct {
        const char* what;
        const char* read;
        const char* run;
        const char* fhold;
        const char* hlda;
        const char* enrwi;
        Rgb wfc, run_, hldaIn, enrwiLines;
    } cases[] = {
        {"no cycle, run 0", "0", "0", "1", "1", "1", R, R, R, R},
        {"no cycle, no hold", "0", "0", "0", "0", "0", R, R, B, R},
        {"read, run 0", "1", "0", "1", "0", "0", B, B, B, R},
        {"read, run 1", "1", "1", "1", "0", "0", B, R, R, R},
        {"hold granted, enrwi 0", "1", "1", "1", "1", "0", B, R, R, B},
        {"hold granted, enrwi 1", "1", "1", "1", "1", "1", B, R, R, R},
    };
    for (const auto& c : cases) {
        UnitSnap s;
        s[kRead] = c.read;
        s[kRun] = c.run;
        s[kFhold] = c.fhold;
        s[entry::hlda] = c.hlda;
        s[kEnrwi] = c.enrwi;
        const FormState f = s.Paint(Paint_SyncArbitration);
        EXPECT_EQ(Colour(f, "Line26(2)"), c.wfc) << c.what;
        EXPECT_EQ(Colour(f, "Line14(1)"), c.run_) << c.what;
        EXPECT_EQ(Colour(f, "Line16"), c.hldaIn) << c.what;
        EXPECT_EQ(Colour(f, "Line6(5)"), c.enrwiLines) << c.what;
        EXPECT_EQ(Colour(f, "Shape4(1)"), c.enrwiLines) << c.what;
        // Line17(3) is lit in every case, independent of the inputs varied here.
        EXPECT_EQ(Colour(f, "Line17(3)"), R) << c.what;  // constant 1
    }
}

// With advanced 0 the enrwi lines are lit even though the entry is "0". The set-rd gate (Line5) is
// lit only with enrwi "1", read "1" and the lock "0". Setting the lock darkens both Line5 and
// Line12(0).
TEST(BcuControlPainter, EnrwiBeforeTheFirstClockAndTheSetGates) {
    const struct {
        const char* what;
        int advanced;
        const char* enrwi;
        const char* read;
        const char* lock;
        Rgb enrwiLines, setRd, lockNot;
    } cases[] = {
        {"before the first clock", 0, "0", "1", "0", R, B, R},
        {"read starts", 1, "1", "1", "0", R, R, R},
        {"read locked", 1, "1", "1", "1", R, B, B},
        {"bus taken", 1, "0", "1", "0", B, B, R},
    };
    for (const auto& c : cases) {
        UnitSnap s;
        s.view.simulationAdvanced = c.advanced;
        s[kEnrwi] = c.enrwi;
        s[kRead] = c.read;
        s[kRdLock] = c.lock;
        const FormState f = s.Paint(Paint_BcuControl);
        EXPECT_EQ(Colour(f, "Line11(4)"), c.enrwiLines) << c.what;
        EXPECT_EQ(Colour(f, "Line5"), c.setRd) << c.what;
        EXPECT_EQ(Colour(f, "Line12(0)"), c.lockNot) << c.what;
        // Line8 is lit in every case.
        EXPECT_EQ(Colour(f, "Line8"), R) << c.what;
    }
}

// Entries 119 and 126 are set by number, and RDBUS is the only line flagged undriven.
TEST(BcuControlPainter, DriversAndTheAcknowledge) {
    UnitSnap s;
    s[entry::RDBUS] = "1";
    s[119] = "1";  // rd
    s[kWrite] = "1";
    s[kOeWrite] = "1";
    s[kFfc] = "1";
    s[126] = "1";  // inta
    s.view.Flag(BusLine::RDBUS) = 0;
    const FormState f = s.Paint(Paint_BcuControl);
    // Only the undriven RDBUS branch floats; Line21(0) still shows the entry's "1".
    EXPECT_EQ(Colour(f, "Line21(2)"), O);
    EXPECT_EQ(Colour(f, "Line21(0)"), R);
    EXPECT_EQ(Colour(f, "Line22(1)"), B);  // WRBUS driven low
    EXPECT_EQ(Colour(f, "Line28"), R);
    EXPECT_EQ(Colour(f, "Shape4(6)"), R);
    // inta from its own entry; the OR gate's inputs from theirs.
    EXPECT_EQ(Colour(f, "Line25"), R);
    EXPECT_EQ(Colour(f, "Line24(1)"), B);
    EXPECT_EQ(Colour(f, "Line23(1)"), B);
    // After this paint the whole pen colour, not just its green part, must be the triple {0, 0,
    // 255}.
    EXPECT_EQ(s.pen.PenColour, (PenParts{0, 0, 255}));
}

}  // namespace
}  // namespace drimo
