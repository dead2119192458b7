/*
 * Tests for the painters of the peripheral device windows and the memory module windows. Each test
 * sets device or memory state by hand, runs the device's combinational step so its signals follow
 * that state, paints a window into a fresh FormState, and checks border colours, captions and
 * visibility against the model's signals. Fixture takes its snapshot once in its constructor; the
 * hand-built tests then change the machine and paint without taking it again. RunRig instead runs
 * real programs, and after every clock it fills the signal table, takes a new snapshot and paints
 * every device and memory window.
 */
#include "core/painters/device_memory_painters.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/model/machine.h"
#include "core/model/notation.h"
#include "core/painters/snapshot_entries.h"
#include "core/painters/take_snapshot.h"
#include "tests/core/sim/io_programs.h"

namespace drimo {
namespace {

// A machine with the devices and the memory at rest, a snapshot of it and the pen.
struct Fixture {
    // A default machine, with every device and the memory module at rest, as the hand-built tests
    // start from.
    Machine m;
    // The signal table the snapshot is taken from; the constructor sets every entry to "0" before
    // taking the snapshot.
    SignalTableText table{};
    SnapshotView snap;
    PainterPen pen;
    // snap.language points at this member, so a test can assign a new language between two paints
    // and the second paint uses it without a new snapshot.
    std::string language = "S";
    // The table is filled before the snapshot is taken, and the language pointer is set after it,
    // in the same order RunRig uses. The pen is reset to its default so that each test's colour
    // checks start from the same pen.
    Fixture() {
        for (auto& e : table) e = "0";
        Paint_TakeSnapshot(m, table, snap);
        snap.language = &language;
        pen.SetDefault();
        pen.ApplyDefault();
    }
    // No range check: callers pass only the device indices in kUnits.
    PeripheralDevice& Dev(int d) { return m.io.dev[static_cast<std::size_t>(d)]; }
    // The device's signals as its own combinational step makes them from the state set.
    void Evaluate(int d) { Dev_Combinational(m.io, d); }
    // Each call paints into a new FormState, so no caption or colour from an earlier paint can
    // carry over. The unit is narrowed to int16_t to fit PaintContext.
    FormState Paint(WindowPainter painter, int unit) {
        FormState f{"v3_test"};
        painter(PaintContext{snap, pen, static_cast<std::int16_t>(unit)}, f);
        return f;
    }
};

// Red means the control's border has the active colour.
bool Red(const FormState& f, std::string_view c) {
    return f.BorderColor(c) == ActiveColour;
}
// Blue means the border has the inactive colour, which is not the same as high impedance or a bus
// value colour.
bool Blue(const FormState& f, std::string_view c) {
    return f.BorderColor(c) == InactiveColour;
}
// A missing control or a caption that was never written gives "<unset>", so a caption check fails
// with a readable value instead of dereferencing null.
std::string Caption(const FormState& f, std::string_view c) {
    const ControlState* s = f.Find(c);
    return s != nullptr && s->caption ? *s->caption : std::string("<unset>");
}
// A control whose visibility was never set counts as hidden.
bool Visible(const FormState& f, std::string_view c) {
    const ControlState* s = f.Find(c);
    return s != nullptr && s->visible.value_or(false);
}

// One device of each kind, so every device test runs once for each kind.
constexpr int kUnits[] = {1, 5, 9};  // a KP1, a KP2 and a DMA unit's device

// In English, 1 to 3 take st, nd and rd while 11, 12 and 13 take th. S and S_CE both give "n.
// razred". A language outside these, here "X", gives an empty caption.
TEST(DeviceEntryCaption, EveryEntryInEachLanguage) {
    const struct {
        int entry;
        const char* language;
        const char* caption;
    } cases[] = {
        {0, "E", "0th part"},       {1, "E", "1st part"},
        {2, "E", "2nd part"},       {3, "E", "3rd part"},
        {4, "E", "4th part"},       {11, "E", "11th part"},
        {12, "E", "12th part"},     {13, "E", "13th part"},
        {15, "E", "15th part"},     {0, "S", "0. razred"},
        {1, "S_CE", "1. razred"},   {12, "S", "12. razred"},
        {15, "S_CE", "15. razred"}, {3, "X", ""},
    };
    // The entry and the language are streamed with the message so that a failing case can be
    // identified.
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceEntryCaption(c.entry, c.language), c.caption)
            << c.entry << " " << c.language;
    }
}

// Entry 2 is painted twice from the same snapshot, once per language. The register name, V(2) and
// the labels that carry only the number do not depend on the language.
TEST(DeviceRegistersPainter, EntryCaptionsFollowTheLanguageAndTheEntry) {
    for (int unit : kUnits) {
        Fixture fx;
        fx.Dev(unit).st.DeviceEntry = 2;
        fx.Evaluate(unit);
        // Changing the language after Evaluate needs no new evaluation, because the language only
        // affects captions.
        fx.language = "E";
        FormState e = fx.Paint(Paint_DeviceRegisters, unit);
        EXPECT_EQ(Caption(e, "Label7(0)"), "2nd part") << unit;
        fx.language = "S_CE";
        FormState s = fx.Paint(Paint_DeviceRegisters, unit);
        EXPECT_EQ(Caption(s, "Label7(0)"), "2. razred") << unit;
        EXPECT_EQ(Caption(s, "Label16(0)"), "REG2");
        EXPECT_EQ(Caption(s, "Label1(3)"), "V(2)");
        for (const char* c : {"Label1(44)", "Label1(48)", "Label1(0)", "Label1(38)", "Label1(45)"})
            EXPECT_EQ(Caption(s, c), "2") << c;
    }
}

// One device state that exercises the register table, the valid table and the internal bus all at
// once.
TEST(DeviceRegistersPainter, TablesValuesAndTheInternalBus) {
    Fixture fx;
    PeripheralDevice& d = fx.Dev(9);
    // Register 0 and register 15 hold different words, so the checks below can tell the two ends
    // of the table apart.
    d.st.DeviceRegisters[0] = 0x1234;
    d.st.DeviceRegisters[15] = 0xBEEF;
    d.st.DeviceValid[15] = 1;
    d.st.DeviceEntry = 15;
    d.st.DeviceStepCounter = 1;
    d.st.DeviceRQ = 1;  // TIME is 0: this step reads register 15 out
    d.st.UnitDRAUX = 0x00AB;
    d.st.DevicePRP = 0x0011;
    fx.Evaluate(9);
    // Everything below assumes REGout. Asserting it first means a change in the model fails here,
    // not as a list of unrelated colour mismatches.
    ASSERT_EQ(d.sig.REGout, 1);
    const FormState f = fx.Paint(Paint_DeviceRegisters, 9);
    // The value table runs from Label7(30) for register 0 to Label7(45) for register 15. The valid
    // table runs from Label7(46) for entry 0, not valid so "0", to Label7(61) for entry 15, valid
    // so "1".
    EXPECT_EQ(Caption(f, "Label7(30)"), "1234");
    EXPECT_EQ(Caption(f, "Label7(45)"), "BEEF");
    EXPECT_EQ(Caption(f, "Label7(46)"), "0");
    EXPECT_EQ(Caption(f, "Label7(61)"), "1");
    // Label7(3) shows the word of the current entry, which is 15 here.
    EXPECT_EQ(Caption(f, "Label7(3)"), "BEEF");
    EXPECT_EQ(Caption(f, "Label16(0)"), "REG15");
    EXPECT_EQ(Caption(f, "Label7(7)"), "00AB");
    EXPECT_EQ(Caption(f, "Label7(9)"), "0011");
    // REGout with V(15): the register drives the internal bus; entry 15 is valid, so Vr is on.
    EXPECT_EQ(Caption(f, "Label7(12)"), "BEEF");
    EXPECT_EQ(f.BorderColor("Line2(0)"), BusValueColour);
    EXPECT_TRUE(Red(f, "Line2(5)"));
    EXPECT_TRUE(Red(f, "Line32(3)"));  // Vr
    EXPECT_TRUE(Red(f, "Line34(2)"));
    EXPECT_TRUE(Red(f, "Line32(5)"));  // V(n) always
    EXPECT_TRUE(Red(f, "Line7(2)"));   // Vm of entry 15
    EXPECT_TRUE(Blue(f, "Line10"));    // stVm only with REGin
    // Painting must leave the pen's green component at 0.
    EXPECT_EQ(fx.pen.PenColour.green, 0);
    // A read of an entry not valid (its word put there by hand) drives the bus all the same:
    // PRP takes the word.
    d.st.DeviceValid[15] = 0;
    fx.Evaluate(9);
    const FormState g = fx.Paint(Paint_DeviceRegisters, 9);
    EXPECT_EQ(Caption(g, "Label7(12)"), "BEEF");
    EXPECT_EQ(g.BorderColor("Line2(0)"), BusValueColour);
    EXPECT_TRUE(Red(g, "Line2(5)"));
    EXPECT_TRUE(Red(g, "Line32(7)"));  // V(n) into the driver's gate
    EXPECT_TRUE(Blue(g, "Line32(3)"));
    // The clock edge loads PRP from the internal bus, which shows that the bus word seen above is
    // what the device reads out.
    Dev_ClockEdge(fx.m.io, 9);
    EXPECT_EQ(d.st.DevicePRP, 0xBEEF);
    // Without REGout the bus floats.
    fx.Evaluate(9);
    const FormState h = fx.Paint(Paint_DeviceRegisters, 9);
    EXPECT_EQ(Caption(h, "Label7(12)"), "highZ");
    EXPECT_EQ(h.BorderColor("Line2(0)"), HighImpedanceColour);
    EXPECT_TRUE(Blue(h, "Line2(5)"));
}

// The device has 16 entries, so entry 40 reads no register. The name caption still follows the
// entry number, while the value shows "----".
TEST(DeviceRegistersPainter, AnEntryOutOfRangeReadsNoRegister) {
    Fixture fx;
    fx.Dev(1).st.DeviceEntry = 40;  // only a file can hold this
    fx.Evaluate(1);
    const FormState f = fx.Paint(Paint_DeviceRegisters, 1);
    EXPECT_EQ(Caption(f, "Label16(0)"), "REG40");
    EXPECT_EQ(Caption(f, "Label7(3)"), "----");
}

// DeviceTime 256 against an access time of 255 puts both above one byte. Each is shown by its last
// two hex digits: 255 is "00FF", shown as "FF", and 256 is "0100", shown as "00".
TEST(DeviceOverviewPainter, CaptionsValuesAndTheRequestFlipFlopInputs) {
    for (int unit : kUnits) {
        Fixture fx;
        PeripheralDevice& d = fx.Dev(unit);
        d.st.DeviceEntry = 15;
        d.st.DevicePRP = 0x0011;
        d.st.DeviceTime = 256;
        fx.m.io.DeviceAccessTime[static_cast<std::size_t>(unit)] = 255;
        // A read request and pstart in the same step: stRQ is red, but the set input stays blue
        // and the clear is red, because the stop wins.
        d.in.reqrd = 1;
        d.in.pstart = 1;  // a stop in the same step as the request
        fx.Evaluate(unit);
        FormState f = fx.Paint(Paint_DeviceOverview, unit);
        EXPECT_EQ(Caption(f, "Label1(40)"), "V(15) = 1");
        EXPECT_EQ(Caption(f, "Label7(11)"), "0011");
        EXPECT_EQ(Caption(f, "Label7(1)"), "FF");
        EXPECT_EQ(Caption(f, "Label7(0)"), "00");
        EXPECT_TRUE(Red(f, "Line9(3)")) << unit;  // stRQ
        EXPECT_TRUE(Blue(f, "Line16"));           // no set while stopping
        EXPECT_TRUE(Red(f, "Line8(2)"));          // cleared by the stop
        EXPECT_TRUE(Red(f, "Line44(1)"));
        EXPECT_TRUE(Blue(f, "Line1(20)"));  // clVm: no write request
        EXPECT_TRUE(Blue(f, "Line1(14)"));  // Vmp: entry 15 never written
        // Another unit's device is not touched by this one's state.
        const int other = unit == 9 ? 1 : 9;
        FormState g = fx.Paint(Paint_DeviceOverview, other);
        EXPECT_EQ(Caption(g, "Label1(40)"), "V(0) = 1");
        EXPECT_TRUE(Blue(g, "Line9(3)"));
    }
}

// The lines the device's control unit reads enter its block under heads of their colour: RQ and
// access in window 181, the steps T0 to T2 in window 1812; those it drives to TIME and to RQ's
// gates leave it under heads of their colour.
TEST(DeviceOverviewPainter, HeadsIntoTheControlUnitFollowTheirLines) {
    // Each pair names a line in window 181 and the head that must carry that line's colour.
    const std::pair<const char*, const char*> k181[] = {
        {"Line7(1)", "Label24(1)"},  {"Line41(1)", "Label24(2)"}, {"Line1(17)", "Label9(9)"},
        {"Line1(18)", "Label9(10)"}, {"Line9(3)", "Label9(11)"},  {"Line9(4)", "Label9(12)"}};
    // The same kind of pairs for window 1812: the T0 line and two outputs of the control unit.
    const std::pair<const char*, const char*> k1812[] = {
        {"Line42", "Label24(4)"}, {"Line54(6)", "Label24(5)"}, {"Line54(9)", "Label24(6)"}};
    // 3 steps × 2 RQ values × 2 times = 12 states, each with a new Fixture so no state leaks
    // between them.
    for (int T = 0; T <= 2; ++T)
        for (int rq = 0; rq <= 1; ++rq)
            for (int time : {0, 3}) {
                Fixture fx;
                PeripheralDevice& d = fx.Dev(9);
                d.st.DeviceStepCounter = static_cast<std::int16_t>(T);
                d.st.DeviceRQ = static_cast<std::int16_t>(rq);
                d.st.DeviceTime = time;
                fx.Evaluate(9);
                const std::string at = "T" + std::to_string(T) + " RQ" + std::to_string(rq) +
                                       " time" + std::to_string(time);
                // Both windows are painted from one evaluation, so their heads are compared
                // against the same signals.
                const FormState o = fx.Paint(Paint_DeviceOverview, 9);
                const FormState c = fx.Paint(Paint_DeviceUnitCounter, 9);
                EXPECT_EQ(Red(o, "Line7(1)"), rq == 1) << at;
                EXPECT_EQ(Red(o, "Line41(1)"), time == 0) << at;
                EXPECT_EQ(Red(c, "Line42"), T == 0) << at;
                for (const auto& [line, head] : k181) {
                    ASSERT_NE(o.Find(head), nullptr) << head;
                    EXPECT_EQ(o.Find(head)->foreColor, o.BorderColor(line)) << head << " " << at;
                }
                for (const auto& [line, head] : k1812) {
                    ASSERT_NE(c.Find(head), nullptr) << head;
                    EXPECT_EQ(c.Find(head)->foreColor, c.BorderColor(line)) << head << " " << at;
                }
            }
}

// The middle row shows one entry, and its feed line is Line43(n + 2), so entry 12 feeds
// Line43(14). Entries 0, 2 and 14 all draw the row as entry 2 on Line43(4), with nothing before
// it, but only entry 2 makes that line red. Entry 13 has nothing after it.
TEST(DeviceEntryNumberPainter, TheMiddleRowStandsForOneEntry) {
    const struct {
        int n;
        const char* middle;
        bool before, after;
        const char* feedLine;
        bool feedRed;
    } cases[] = {
        {0, "2", false, true, "Line43(4)", false},   {2, "2", false, true, "Line43(4)", true},
        {3, "3", true, true, "Line43(5)", true},     {12, "12", true, true, "Line43(14)", true},
        {13, "13", true, false, "Line43(15)", true}, {14, "2", false, true, "Line43(4)", false},
    };
    // Each case runs on all three kinds of device, so the row does not depend on the device's
    // kind.
    for (int unit : kUnits) {
        for (const auto& c : cases) {
            Fixture fx;
            fx.Dev(unit).st.DeviceEntry = static_cast<std::int16_t>(c.n);
            fx.Evaluate(unit);
            const FormState f = fx.Paint(Paint_DeviceEntryNumber, unit);
            for (const char* l : {"Label1(24)", "Label1(27)", "Label1(37)"})
                EXPECT_EQ(Caption(f, l), c.middle) << c.n;
            for (const char* i : {"Image5(2)", "Image5(3)", "Image5(5)"})
                EXPECT_EQ(Visible(f, i), c.before) << c.n << i;
            for (const char* i : {"Image5(0)", "Image5(1)", "Image5(4)"})
                EXPECT_EQ(Visible(f, i), c.after) << c.n << i;
            // Exactly one of Line43(4) to Line43(15) is visible for any entry.
            for (int k = 4; k <= 15; ++k) {
                const std::string line = "Line43(" + std::to_string(k) + ")";
                EXPECT_EQ(Visible(f, line), line == c.feedLine) << c.n << line;
            }
            EXPECT_EQ(Red(f, c.feedLine), c.feedRed) << c.n;
            EXPECT_EQ(Red(f, "Line36(7)"), c.feedRed) << c.n;
            EXPECT_EQ(Red(f, "Shape9(0)"), c.feedRed) << c.n;
            // These lines are fixed for every entry on an idle device: Line9(6) is red, and
            // Line46(6), Vmp and the Vr lines are blue.
            EXPECT_TRUE(Red(f, "Line9(6)"));
            EXPECT_TRUE(Blue(f, "Line46(6)"));
            EXPECT_TRUE(Blue(f, "Line16(15)"));  // Vmp
            for (const char* vr : {"Line16(0)", "Line16(2)", "Line16(5)", "Line16(4)", "Line16(3)"})
                EXPECT_TRUE(Blue(f, vr)) << vr;
        }
    }
}

// Entry 10 pins one pattern of counter bits and decoder outputs: the listed lines are red and the
// others blue.
TEST(DeviceEntryNumberPainter, EntryCounterBitsAndDecoderOutputs) {
    Fixture fx;
    fx.Dev(5).st.DeviceEntry = 10;
    fx.Evaluate(5);
    const FormState f = fx.Paint(Paint_DeviceEntryNumber, 5);
    for (const char* on : {"Line28", "Line39(1)", "Line25(1)", "Line46(3)", "Line48"})
        EXPECT_TRUE(Red(f, on)) << on;
    for (const char* off : {"Line26", "Line38", "Line27", "Line46(2)", "Line47", "Line36(0)"})
        EXPECT_TRUE(Blue(f, off)) << off;
}

// The device's control unit windows draw the model's gates: every state of the device, each
// drawn term and output against the signal the model forms.
TEST(DeviceUnitPainters, DrawnGatesAgreeWithTheModelInEveryState) {
    // 3 units × 3 steps × 2 RQ values × 2 times × 3 requests = 108 states, checked at the end as 3
    // × 36.
    int states = 0;
    for (int unit : kUnits)
        for (int T = 0; T <= 2; ++T)
            for (int rq = 0; rq <= 1; ++rq)
                for (int time : {0, 3})
                    for (int req = 0; req <= 2; ++req) {
                        Fixture fx;
                        PeripheralDevice& d = fx.Dev(unit);
                        d.st.DeviceStepCounter = static_cast<std::int16_t>(T);
                        d.st.DeviceRQ = static_cast<std::int16_t>(rq);
                        d.st.DeviceTime = time;
                        // req 0 is no request, 1 is a read and 2 is a write. The two are never
                        // raised together.
                        d.in.reqrd = req == 1 ? 1 : 0;
                        d.in.reqwr = req == 2 ? 1 : 0;
                        fx.Evaluate(unit);
                        const DeviceSignals& s = d.sig;
                        const FormState c = fx.Paint(Paint_DeviceUnitCounter, unit);
                        const FormState g = fx.Paint(Paint_DeviceUnitSignals, unit);
                        const std::string at = std::to_string(unit) + " T" + std::to_string(T) +
                                               " RQ" + std::to_string(rq) + " time" +
                                               std::to_string(time) + " req" + std::to_string(req);
                        // The counter's load is an OR of drawn terms. Any one red term must match
                        // ldCNT, and so must the OR's output line below.
                        const bool anyTerm = Red(c, "Line54(3)") || Red(c, "Line54(7)") ||
                                             Red(c, "Line54(10)") || Red(c, "Line54(20)") ||
                                             Red(c, "Line54(23)");
                        EXPECT_EQ(anyTerm, s.ldCNT == 1) << at;
                        EXPECT_EQ(Red(c, "Line47(0)"), s.ldCNT == 1) << at;
                        EXPECT_EQ(Red(c, "Line46(1)"), s.incCNT == 1) << at;
                        EXPECT_EQ(Red(c, "Line37(0)"), s.bv1 == 1) << at;
                        EXPECT_EQ(Red(c, "Line54(3)"), s.bv1 == 1) << at;
                        EXPECT_TRUE(Red(c, "Line44(8)") && Red(c, "Line78"));
                        EXPECT_TRUE(Blue(c, "Line36") && Blue(c, "Line55(0)"));
                        // The junctions the drawing adds follow their nets.
                        EXPECT_EQ(Red(c, "Shape9(0)"), req == 1) << at;
                        EXPECT_EQ(Red(c, "Shape9(1)"), req == 2) << at;
                        EXPECT_EQ(Red(c, "Shape9(3)"), time == 0) << at;
                        EXPECT_EQ(Red(c, "Shape9(4)"), rq == 1) << at;
                        EXPECT_EQ(Red(g, "Shape9(0)"), s.reqrd_done == 1) << at;
                        const bool decTerms = Red(g, "Line54(17)") || Red(g, "Line54(11)");
                        EXPECT_EQ(decTerms, s.decTIME == 1) << at;
                        EXPECT_EQ(Red(g, "Line54(10)"), s.decTIME == 1) << at;
                        EXPECT_EQ(Red(g, "Line54(30)"),
                                  s.reqrd_done == 1 && s.REGout == 1 && s.ldPRP == 1)
                            << at;
                        EXPECT_EQ(Red(g, "Line54(26)"), s.reqwr_done == 1 && s.REGin == 1) << at;
                        EXPECT_EQ(Red(g, "Line54(33)"), s.incENTRY == 1 && s.clRQ == 1) << at;
                        EXPECT_EQ(Red(g, "Line55(5)"), s.ldTIME == 1 && s.stRQ == 1) << at;
                        // A read starts in T0 whether or not its entry was ever written.
                        EXPECT_EQ(Red(g, "Line54(28)"), T == 0 && req == 1) << at;
                        EXPECT_EQ(Red(g, "Line54(3)"), T == 0 && req == 2) << at;
                        ++states;
                    }
    // Guards the loop bounds, so a sweep that silently shrinks fails here.
    EXPECT_EQ(states, 3 * 36);
}

// Line52 is the counter's low bit (red at 1 and 3) and Line53 its high bit (red at 2 and 3).
// Line55(0) stays blue even at 3.
TEST(DeviceUnitPainters, CounterOutputsFollowTheCounter) {
    for (int value = 0; value <= 3; ++value) {
        Fixture fx;
        fx.Dev(9).st.DeviceStepCounter = static_cast<std::int16_t>(value);
        fx.Evaluate(9);
        const FormState f = fx.Paint(Paint_DeviceUnitCounter, 9);
        EXPECT_EQ(Red(f, "Line52"), value == 1 || value == 3) << value;
        EXPECT_EQ(Red(f, "Line53"), value >= 2) << value;
        EXPECT_TRUE(Blue(f, "Line55(0)")) << value;  // T3 never lights
    }
}

// Device 1 has a pending read, yet units 0, 13 and -1 paint step 0 red and the read-request line
// Line54(35) blue, so nothing is read from device 1 or from outside the array.
TEST(DevicePainters, AUnitOutsideTheTwelvePaintsAsAnIdleDevice) {
    Fixture fx;
    fx.Dev(1).in.reqrd = 1;
    fx.Evaluate(1);
    for (int unit : {0, 13, -1}) {
        const FormState f = fx.Paint(Paint_DeviceUnitCounter, unit);
        EXPECT_TRUE(Red(f, "Line54(0)")) << unit;  // step 0
        EXPECT_TRUE(Blue(f, "Line54(35)")) << unit;
        const FormState r = fx.Paint(Paint_DeviceRegisters, unit);
        EXPECT_EQ(Caption(r, "Label16(0)"), "REG0");
    }
}

// With nothing driven, the bus captions read "highZ" even though ABUS still holds an old word. PDR
// is a register, not a bus, so it still shows CAFE.
TEST(MemoryPainters, BusLinesValuesAndFixedLines) {
    Fixture fx;
    // Nothing drives ABUS, DBUS or the control lines.
    fx.snap.DriveAll(0);
    fx.m.bus.ABUS = 0xF000;  // a stale value
    fx.m.mem.PDR = 0xCAFE;
    FormState o = fx.Paint(Paint_MemOverview, 0);
    EXPECT_EQ(Caption(o, "Label7(1)"), "highZ");
    EXPECT_EQ(Caption(o, "Label7(2)"), "highZ");
    EXPECT_EQ(Caption(o, "Label7(24)"), "highZ");
    EXPECT_EQ(Caption(o, "Label7(26)"), "CAFE");
    EXPECT_EQ(o.BorderColor("Line1(34)"), HighImpedanceColour);
    EXPECT_EQ(o.BorderColor("Line1(24)"), HighImpedanceColour);  // RDBUS whatever it reads
    EXPECT_TRUE(Red(o, "Line1(11)"));
    FormState b = fx.Paint(Paint_MemBusUnit, 0);
    for (const char* a : {"Line22(4)", "Line22(5)", "Line22(6)", "Line22(7)"})
        EXPECT_EQ(b.BorderColor(a), HighImpedanceColour) << a;
    EXPECT_TRUE(Blue(b, "Line22(0)"));

    // An I/O address on a driven ABUS.
    fx.snap.DriveAll(1);
    fx.table[entry::ABUS] = "F102";
    fx.m.bus.ABUS = 0xF102;
    // Brings the memory module's view of the bus up to date before painting.
    Mem_UpdateFromBus(fx.m.mem, fx.m.bus);
    o = fx.Paint(Paint_MemOverview, 0);
    EXPECT_EQ(Caption(o, "Label7(1)"), "F102");
    // Label7(2) shows only the leading hex digit of F102.
    EXPECT_EQ(Caption(o, "Label7(2)"), "F");
    EXPECT_EQ(o.BorderColor("Line1(34)"), BusValueColour);
    b = fx.Paint(Paint_MemBusUnit, 0);
    for (const char* a : {"Line22(4)", "Line22(5)", "Line22(6)", "Line22(7)"})
        EXPECT_TRUE(Red(b, a)) << a;
    // F102 sets the four address lines Line22(4) to Line22(7), but the module is not selected.
    EXPECT_TRUE(Blue(b, "Line22(0)"));  // not selected
    EXPECT_TRUE(Red(b, "Line44(8)"));

    // 300 is 0x12C, shown by its last two digits as "2C". TIME 5 is shown as "05".
    fx.m.mem.MemAccessTime = 300;
    fx.m.mem.TIME = 5;
    b = fx.Paint(Paint_MemBusUnit, 0);
    EXPECT_EQ(Caption(b, "Label7(26)"), "2C");
    EXPECT_EQ(Caption(b, "Label7(0)"), "05");
}

// The module pulls FCBUS only while it answers: its open-collector driver's input and enable are
// fcbus and OEfcbus together, whatever it drives otherwise.
TEST(MemoryPainters, TheFcbusDriverPullsOnlyWhileTheModuleAnswers) {
    // All four combinations of fcbus and OEfcbus. The three pull lines are red only when both are
    // 1.
    for (int fc : {0, 1})
        for (int oe : {0, 1}) {
            Fixture fx;
            fx.m.mem.sig.fcbus = static_cast<std::uint8_t>(fc);
            fx.m.mem.sig.OEfcbus = static_cast<std::uint8_t>(oe);
            const FormState b = fx.Paint(Paint_MemBusUnit, 0);
            const std::string at = "fcbus " + std::to_string(fc) + " OEfcbus " + std::to_string(oe);
            EXPECT_EQ(Red(b, "Line27(2)"), fc == 1) << at;
            EXPECT_EQ(Red(b, "Line21(0)"), oe == 1) << at;
            for (const char* pull : {"Line28(0)", "Line28(1)", "Line28(2)"})
                EXPECT_EQ(Red(b, pull), fc == 1 && oe == 1) << pull << " " << at;
        }
}

// The control unit's lines into PDR's load and the data driver's enable leave its block under
// heads of their own colour.
TEST(MemoryPainters, TheControlUnitsLinesIntoTheOperatingUnitLeaveUnderHeads) {
    // All four combinations of PDRin and OEdata, each checked on its line and on the line's head.
    for (int pdr : {0, 1})
        for (int oe : {0, 1}) {
            Fixture fx;
            fx.m.mem.sig.PDRin = static_cast<std::uint8_t>(pdr);
            fx.m.mem.sig.OEdata = static_cast<std::uint8_t>(oe);
            const FormState o = fx.Paint(Paint_MemOverview, 0);
            const std::string at = "PDRin " + std::to_string(pdr) + " OEdata " + std::to_string(oe);
            EXPECT_EQ(Red(o, "Line1(9)"), pdr == 1) << at;
            EXPECT_EQ(Red(o, "Line1(0)"), oe == 1) << at;
            for (const auto& [line, head] :
                 {std::pair{"Line1(9)", "Label24(1)"}, std::pair{"Line1(0)", "Label24(2)"}}) {
                ASSERT_NE(o.Find(head), nullptr) << head;
                EXPECT_EQ(o.Find(head)->foreColor, o.BorderColor(line)) << head << " " << at;
            }
        }
}

// The step and the counter get the same value here. Unlike the device's counter, Line55(0), the
// step 3 line, lights at 3.
TEST(MemoryPainters, ControlUnitCounterAndStep) {
    for (int value = 0; value <= 3; ++value) {
        Fixture fx;
        fx.m.mem.MemStepCounter = static_cast<std::uint8_t>(value);
        fx.m.mem.MemStep = static_cast<std::uint8_t>(value);
        const FormState f = fx.Paint(Paint_MemControlUnit, 0);
        EXPECT_EQ(Red(f, "Line52"), value == 1 || value == 3) << value;
        EXPECT_EQ(Red(f, "Line53"), value >= 2) << value;
        EXPECT_EQ(Red(f, "Line55(0)"), value == 3) << value;
        EXPECT_EQ(Red(f, "Line54(0)"), value == 0) << value;
        EXPECT_TRUE(Red(f, "Line78") && Blue(f, "Line37") && Blue(f, "Line36"));
    }
}

// ---- real programs, every clock ----

struct RunRig : testing::ProgramLoadingRig {
    // Taken again on every clock in CheckClock, unlike the Fixture's single snapshot.
    SnapshotView snap;
    PainterPen pen;
    // English, because the entry caption is compared with DeviceEntryCaption(n, "E").
    std::string language = "E";

    // Same as Fixture::Paint, but painting from the rig's snapshot of the running machine.
    FormState Paint(WindowPainter painter, int unit) {
        FormState f{"v3_test"};
        painter(PaintContext{snap, pen, static_cast<std::int16_t>(unit)}, f);
        return f;
    }

    // One clock of any group, then the windows of `unit`'s device and of the memory are
    // painted and held against the machine. Returns false once the processor has halted.
    void CheckClock(int unit) {
        // The step runs first, then the signal table is filled, then the snapshot is taken from
        // that table, so every window shows this clock's signals.
        sim.Sim_Step(*m);
        sim.Sim_FillSignalTable(*m);
        Paint_TakeSnapshot(*m, sim.display.SignalTable, snap);
        snap.language = &language;
        const PeripheralDevice& d = m->io.dev[static_cast<std::size_t>(unit)];
        const DeviceSignals& s = d.sig;
        const FormState c = Paint(Paint_DeviceUnitCounter, unit);
        // ASSERTs stop the clock at the first mismatch. RunChecked then sees the fatal failure and
        // stops running.
        ASSERT_EQ(Red(c, "Line47(0)"), s.ldCNT == 1);
        ASSERT_EQ(Red(c, "Line46(1)"), s.incCNT == 1);
        ASSERT_EQ(Red(c, "Line54(0)"), s.Tdevice == 0);
        ASSERT_EQ(Red(c, "Line54(35)"), d.in.reqrd == 1);
        ASSERT_EQ(Red(c, "Line54(2)"), d.in.reqwr == 1);
        const FormState g = Paint(Paint_DeviceUnitSignals, unit);
        ASSERT_EQ(Red(g, "Line54(10)"), s.decTIME == 1);
        ASSERT_EQ(Red(g, "Line54(30)"), s.REGout == 1);
        ASSERT_EQ(Red(g, "Line54(26)"), s.REGin == 1);
        const FormState o = Paint(Paint_DeviceOverview, unit);
        ASSERT_EQ(Red(o, "Line7(0)"), s.q.DeviceRQ == 1);
        ASSERT_EQ(Red(o, "Line1(19)"), d.in.reqrd == 1);
        ASSERT_EQ(Red(o, "Line1(1)"), d.in.reqwr == 1);
        ASSERT_EQ(Caption(o, "Label7(11)"), Fmt_LongToHex4(d.st.DevicePRP));
        ASSERT_EQ(Caption(o, "Label7(2)"), Fmt_LongToHex4(d.st.UnitDRAUX));
        // The time is shown by its last two hex digits, like the hand-built DeviceTime check of
        // 256 as "00".
        ASSERT_EQ(Caption(o, "Label7(0)"), Fmt_LongToHex4(d.st.DeviceTime).substr(2));
        const FormState r = Paint(Paint_DeviceRegisters, unit);
        // The entry comes from the model's signal and indexes the register table without a range
        // check.
        const int n = s.CurrentEntry;
        ASSERT_EQ(Caption(r, "Label7(3)"),
                  Fmt_LongToHex4(d.st.DeviceRegisters[static_cast<std::size_t>(n)]));
        ASSERT_EQ(Caption(r, "Label7(0)"), DeviceEntryCaption(n, "E"));
        ASSERT_EQ(Red(r, "Line33(0)"), s.REGin == 1);
        const FormState e = Paint(Paint_DeviceEntryNumber, unit);
        ASSERT_EQ(Red(e, "Line43(2)"), s.incENTRY == 1);
        const MemoryModule& mem = m->mem;
        const FormState m19 = Paint(Paint_MemOverview, 0);
        ASSERT_EQ(Caption(m19, "Label7(26)"), Fmt_LongToHex4(mem.PDR));
        ASSERT_EQ(Red(m19, "Line1(9)"), mem.sig.PDRin == 1);
        ASSERT_EQ(Red(m19, "Line1(4)"), mem.sig.rds == 1);
        // The data bus caption is the word only while something drives DBUS, and "highZ"
        // otherwise.
        ASSERT_EQ(Caption(m19, "Label7(24)"),
                  m->bus.driven.DBUS == 1 ? Fmt_LongToHex4(m->bus.DBUS) : "highZ");
        const FormState m191 = Paint(Paint_MemBusUnit, 0);
        ASSERT_EQ(Caption(m191, "Label7(0)"), Fmt_LongToHex4(mem.TIME).substr(2));
        ASSERT_EQ(Red(m191, "Line22(0)"), mem.sig.select == 1);
        const FormState m192 = Paint(Paint_MemControlUnit, 0);
        ASSERT_EQ(Red(m192, "Line54(36)"), mem.sig.ldCNT == 1);
        ASSERT_EQ(Red(m192, "Line47(2)"), mem.sig.ldCNTm == 1);
        ASSERT_EQ(Red(m192, "Line46(1)"), mem.sig.incCNTm == 1);
        ASSERT_EQ(Red(m192, "Line54(34)"), mem.sig.PDRin == 1);
        // The counters total the whole run, including the clocks after the halt, for the tests'
        // end checks.
        ++clocks;
        if (mem.sig.rds == 1) ++memReads;
        if (mem.sig.wrs == 1) ++memWrites;
        if (s.REGin == 1) ++deviceWrites;
        if (s.REGout == 1) ++deviceReads;
    }
    // Runs up to 20000 clocks until the processor halts, requires the halt, then runs `after` more
    // clocks. The early returns are needed because an ASSERT inside CheckClock only leaves
    // CheckClock.
    void RunChecked(int unit, int after) {
        for (int i = 0; i < 20000 && m->cpu.HaltFlag == 0; ++i) {
            CheckClock(unit);
            if (::testing::Test::HasFatalFailure()) return;
        }
        ASSERT_EQ(m->cpu.HaltFlag, 1);
        for (int i = 0; i < after; ++i) {
            CheckClock(unit);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
    // Clocks run, memory reads and writes, and device register writes (REGin) and reads (REGout).
    int clocks = 0, memReads = 0, memWrites = 0, deviceWrites = 0, deviceReads = 0;
};

// KP1.1 in output mode: the processor writes two words to DR; the controller hands each to
// its device, which stores them in its entries 0 and 1.
const std::string kWriteToDevice = testing::Lines({
    "        ORG = x.100",
    "        LDIMM 4, R1",
    "        STMEM x.F100, R1",
    "        LDIMM 1, R3",
    "WAIT:   LDMEM x.F101, R2",
    "        AND R2, R3, R2",
    "        BEQL WAIT",
    "        LDIMM x.1234, R4",
    "        STMEM x.F103, R4",
    "WAIT2:  LDMEM x.F101, R2",
    "        AND R2, R3, R2",
    "        BEQL WAIT2",
    "        LDIMM x.5678, R4",
    "        STMEM x.F103, R4",
    "        STMEM x.0300, R4",
    "        LDMEM x.0300, R5",
    "        HALT",
    "        END",
});

// The 600 clocks after the halt give the controller and its device time to finish handing over the
// second word before the counts are read.
TEST(DeviceMemoryPaintersOnARun, AControllerWritesToItsDevice) {
    RunRig rig;
    rig.Load(kWriteToDevice);
    rig.RunChecked(1, 600);
    // A fatal failure inside RunChecked does not end this test by itself, so the test returns
    // here.
    if (HasFatalFailure()) return;
    const DeviceState& d = rig.m->io.dev[1].st;
    EXPECT_EQ(d.DeviceRegisters[0], 0x1234);
    EXPECT_EQ(d.DeviceRegisters[1], 0x5678);
    // Entry 1 counts as written once the second word is stored.
    EXPECT_EQ(d.DeviceValid[1], 1);
    // One device register write per word the processor sends.
    EXPECT_EQ(rig.deviceWrites, 2);
    EXPECT_GT(rig.memReads, 10);
    EXPECT_GT(rig.memWrites, 0);
}

// Unit 9's device feeds a DMA block, with 50 clocks after the halt.
TEST(DeviceMemoryPaintersOnARun, ADmaUnitReadsFromItsDevice) {
    RunRig rig;
    rig.Load(testing::DmaBlock("x.25"));
    rig.RunChecked(9, 50);
    if (HasFatalFailure()) return;
    // The unit reads one word ahead of the block it moves.
    EXPECT_GE(rig.deviceReads, 3);
    // The test expects each device read to advance the entry by one from 0, so the entry ends
    // equal to the number of reads.
    EXPECT_EQ(rig.m->io.dev[9].st.DeviceEntry, rig.deviceReads);
    EXPECT_GT(rig.memWrites, 3);
}

}  // namespace
}  // namespace drimo
