#include "core/painters/dma_painters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/model/machine.h"
#include "core/painters/dma_paint_rules.h"
#include "core/painters/dma_unit_painters.h"
#include "core/painters/paint_dispatch.h"
#include "core/painters/snapshot_entries.h"
#include "core/painters/take_snapshot.h"
#include "core/windows/schematic_windows.h"
#include "tests/core/sim/io_programs.h"
#include "tests/core/sweep_spread.h"
#include "tests/core/windows/windows_rig.h"

namespace drimo {
namespace {

// A machine with four DMA units and an empty signal table; the snapshot is taken on Paint.
struct Rig {
    Machine m;
    SignalTableText table{};
    SnapshotView snap;
    PainterPen pen;
    Rig() {
        m.io.UnitCount[kGroupDma] = 4;
        pen.SetDefault();
        pen.ApplyDefault();
    }
    FormState Paint(WindowPainter paint, int unit) {
        Paint_TakeSnapshot(m, table, snap);
        FormState form("v3_test");
        paint(PaintContext{snap, pen, static_cast<std::int16_t>(unit)}, form);
        return form;
    }
};

std::string Caption(const FormState& f, std::string_view c) {
    const ControlState* s = f.Find(c);
    return s != nullptr && s->caption ? *s->caption : std::string("<unset>");
}
Rgb Colour(const FormState& f, std::string_view c) {
    const ControlState* s = f.Find(c);
    if (s == nullptr) return 0xFFFFFFFF;
    if (s->borderColor) return *s->borderColor;
    return s->foreColor.value_or(0xFFFFFFFF);
}
Rgb Of(bool v) {
    return v ? ActiveColour : InactiveColour;
}

// The chain inputs and their captions: the first unit listens to the processor, every other
// unit to the one before it, whatever the processor's lines do.
TEST(DmaPainters, ChainInputsComeFromTheProcessorOrThePreviousUnit) {
    const struct {
        int unit;
        uint8_t cpuInta, cpuHlda, prevInta, prevHlda;
        const char* intaCaption;
        const char* hldaCaption;
        bool intaRed, hldaRed;
    } cases[] = {
        {9, 1, 0, 0, 1, "inta3 - CPU", "hldain - CPU", true, false},
        {9, 0, 1, 1, 0, "inta3 - CPU", "hldain - CPU", false, true},
        {12, 1, 1, 0, 0, "intain - DMA", "hldain - DMA", false, false},
        {12, 0, 0, 1, 1, "intain - DMA", "hldain - DMA", true, true},
    };
    for (const auto& c : cases) {
        Rig r;
        r.m.io.chain.dma = c.cpuInta;
        r.m.io.chain.dmaGrant = c.cpuHlda;
        r.m.io.dma[11].sig.intaout = c.prevInta;
        r.m.io.dma[11].sig.hldaout = c.prevHlda;
        const FormState f17 = r.Paint(Paint_DmaOverview, c.unit);
        EXPECT_EQ(Caption(f17, "Label1(35)"), c.intaCaption) << c.unit;
        EXPECT_EQ(Caption(f17, "Label1(31)"), c.hldaCaption) << c.unit;
        EXPECT_EQ(Caption(f17, "Label1(34)"), "intaout - DMA");
        EXPECT_EQ(Colour(f17, "Line1(13)"), Of(c.intaRed)) << c.unit;
        EXPECT_EQ(Colour(f17, "Label11(1)"), Of(c.intaRed)) << c.unit;
        EXPECT_EQ(Colour(f17, "Line1(5)"), Of(c.hldaRed)) << c.unit;
        const FormState f173 = r.Paint(Paint_DmaBusUnit, c.unit);
        EXPECT_EQ(Caption(f173, "Label1(10)"), c.intaCaption) << c.unit;
        EXPECT_EQ(Caption(f173, "Label1(2)"), c.hldaCaption) << c.unit;
        EXPECT_EQ(Colour(f173, "Line19(13)"), Of(c.intaRed)) << c.unit;
        EXPECT_EQ(Colour(f173, "Line19(2)"), Of(c.hldaRed)) << c.unit;
        // The chain index "i" is hidden before the first unit only.
        const ControlState* i = f173.Find("Label1(7)");
        EXPECT_EQ(i != nullptr && i->visible == false, c.unit == 9);
        const FormState f1731 = r.Paint(Paint_DmaInterruptService, c.unit);
        EXPECT_EQ(Caption(f1731, "Label1(15)"), c.unit == 9 ? "CPU" : "DMA");
        EXPECT_EQ(Caption(f1731, "Label1(28)"), c.unit == 9 ? "inta3" : "<unset>");
        EXPECT_EQ(Colour(f1731, "Line2(0)"), Of(c.intaRed)) << c.unit;
        const FormState f1732 = r.Paint(Paint_DmaHoldService, c.unit);
        EXPECT_EQ(Caption(f1732, "Label1(15)"), c.unit == 9 ? "CPU" : "DMA");
        EXPECT_EQ(Colour(f1732, "Line2(0)"), Of(c.hldaRed)) << c.unit;
    }
}

TEST(DmaPainters, TheOverviewNamesTheUnitOnlyAmongSeveral) {
    for (const auto& [count, unit, name] :
         {std::tuple{1, 9, ""}, std::tuple{4, 11, "DMA1.3"}, std::tuple{2, 9, "DMA1.1"}}) {
        Rig r;
        r.m.io.UnitCount[kGroupDma] = static_cast<uint8_t>(count);
        EXPECT_EQ(Caption(r.Paint(Paint_DmaOverview, unit), "Label1(5)"), name) << count;
    }
}

// hldr and intr3 are driven only while some unit pulls them low: olive without a request,
// blue with one, never red; the sections after an olive one are pure red or blue again.
TEST(DmaPainters, RequestLinesAreOliveWhileNobodyPullsThem) {
    for (bool requesting : {false, true}) {
        Rig r;
        r.m.bus.lines.hldr = requesting ? 0 : 1;
        r.m.bus.lines.intr3 = requesting ? 0 : 1;
        r.m.bus.driven.hldr = requesting ? 1 : 0;
        r.m.bus.driven.intr3 = requesting ? 1 : 0;
        r.m.io.chain.dmaGrant = 1;
        const Rgb line = requesting ? InactiveColour : HighImpedanceColour;
        const FormState f17 = r.Paint(Paint_DmaOverview, 9);
        EXPECT_EQ(Colour(f17, "Line1(0)"), line);
        EXPECT_EQ(Colour(f17, "Label24(0)"), line);
        EXPECT_EQ(Colour(f17, "Line1(11)"), line);
        EXPECT_EQ(Colour(f17, "Line1(5)"), ActiveColour);  // the section after hldr
        const FormState f173 = r.Paint(Paint_DmaBusUnit, 9);
        EXPECT_EQ(Colour(f173, "Line12(0)"), line);
        EXPECT_EQ(Colour(f173, "Line12(11)"), line);
        EXPECT_EQ(Colour(f173, "Line19(2)"), ActiveColour);
        const FormState f1732 = r.Paint(Paint_DmaHoldService, 9);
        EXPECT_EQ(Colour(f1732, "Line7(7)"), line);
        // The received line and the grant gate follow a driven low line only.
        EXPECT_EQ(Colour(f1732, "Line7(1)"), Of(requesting));
        EXPECT_EQ(Colour(f1732, "Line7(3)"), Of(requesting));
        EXPECT_EQ(Colour(r.Paint(Paint_DmaInterruptService, 9), "Line7(7)"), line);
        EXPECT_EQ(r.pen.PenColour.green, 0);
    }
}

TEST(DmaPainters, AnUndrivenBusReadsHighZ) {
    Rig r;
    r.table[entry::DBUS] = "1234";
    r.table[entry::ABUS] = "F040";
    r.m.bus.driven.DBUS = 0;
    r.m.bus.driven.ABUS = 1;
    r.m.io.dev[9].st.DevicePRP = 0xBEEF;
    const FormState f = r.Paint(Paint_DmaOverview, 9);
    EXPECT_EQ(Caption(f, "Label7(24)"), "highZ");
    EXPECT_EQ(Colour(f, "Line1(35)"), HighImpedanceColour);
    EXPECT_EQ(Colour(f, "Label29(1)"), HighImpedanceColour);
    EXPECT_EQ(Caption(f, "Label7(1)"), "F040");
    EXPECT_EQ(Colour(f, "Line1(34)"), BusValueColour);
    // The register file's drop onto ABUS (AR1 and AR2 drive it) and its head show the bus.
    EXPECT_EQ(Colour(f, "Line1(14)"), BusValueColour);
    EXPECT_EQ(Colour(f, "Line13(2)"), BusValueColour);
    EXPECT_EQ(Caption(f, "Label7(3)"), "BEEF");
    EXPECT_EQ(Caption(f, "Label7(2)"), "0000");
    EXPECT_EQ(Colour(f, "Line1(24)"), HighImpedanceColour);  // RDBUS nobody drives
}

// The address decoding of window 173, with the unit's own select signals from the model.
TEST(DmaPainters, TheBusUnitDecodesTheAddressAsTheUnitDoes) {
    const struct {
        const char* abus;  // empty: undriven
        int groupAddress;
        bool select, selCR, out3, out7, zeros, ones, bit6;
        const char* upper;
    } cases[] = {
        {"F000", 0, true, true, false, false, true, true, true, "000000"},
        {"F003", 0, true, false, true, false, true, true, true, "000000"},
        {"F007", 0, true, false, false, true, true, true, true, "000000"},
        {"F040", 0, false, false, false, false, true, true, false, "000001"},
        {"F040", 1, true, true, false, false, true, true, true, "000001"},
        {"E000", 0, false, false, false, false, true, false, true, "000000"},
        {"F008", 0, false, false, false, false, false, true, true, "000000"},
        {"", 1, false, false, false, false, false, true, true, "highZ"},
    };
    for (const auto& c : cases) {
        Rig r;
        const bool driven = c.abus[0] != '\0';
        r.table[entry::ABUS] = driven ? c.abus : "0000";
        r.m.bus.driven.ABUS = driven ? 1 : 0;
        r.m.io.UnitAddress[9] = c.groupAddress;
        const uint16_t abus = driven ? static_cast<uint16_t>(std::stoi(c.abus, nullptr, 16)) : 0;
        const DmaSelect sel = Io_DecodeDma(abus, driven ? 1 : 0, c.groupAddress);
        DmaSignals& s = r.m.io.dma[9].sig;
        s.select = sel.select;
        s.selCR = sel.selCR;
        s.selSR = sel.selSR;
        s.selIER = sel.selIER;
        s.selWCR = sel.selWCR;
        s.selAR1 = sel.selAR1;
        s.selAR2 = sel.selAR2;
        const FormState f = r.Paint(Paint_DmaBusUnit, 9);
        EXPECT_EQ(Colour(f, "Line9(1)"), Of(c.select)) << c.abus << " " << c.groupAddress;
        EXPECT_EQ(Colour(f, "Line28"), Of(c.selCR)) << c.abus;
        EXPECT_EQ(Colour(f, "Line25(0)"), Of(c.out3)) << c.abus;
        EXPECT_EQ(Colour(f, "Line9(6)"), Of(c.out7)) << c.abus;
        EXPECT_EQ(Colour(f, "Line10(3)"), Of(c.zeros)) << c.abus;
        EXPECT_EQ(Colour(f, "Line22(20)"), Of(c.ones)) << c.abus;
        EXPECT_EQ(Colour(f, "Line22(24)"), Of(c.bit6)) << c.abus << " " << c.groupAddress;
        EXPECT_EQ(Caption(f, "Label2(38)"), c.upper) << c.abus;
        EXPECT_EQ(Caption(f, "Label2(4)"), c.groupAddress == 1 ? "000001" : "000000");
        EXPECT_EQ(Colour(f, "Line22(15)"), driven ? Of(abus >> 15 & 1) : HighImpedanceColour);
        // Each comparator agrees with the unit's address bit; an undriven line counts as 1.
        if (!driven) {
            EXPECT_EQ(Colour(f, "Line22(21)"), Of(false));  // address bit 5 is 0
            EXPECT_EQ(Colour(f, "Line22(24)"), Of(c.groupAddress & 1));
        }
        EXPECT_EQ(Colour(f, "Line22(17)"), Of(c.groupAddress & 1));
    }
}

// The unit pulls FCBUS only while it answers: its open-collector driver's input and enable are
// fcbus and OEfcbus together, whatever it drives otherwise.
TEST(DmaPainters, TheFcbusDriverPullsOnlyWhileTheUnitAnswers) {
    for (int fc : {0, 1})
        for (int oe : {0, 1}) {
            Rig r;
            DmaSignals& s = r.m.io.dma[9].sig;
            s.fcbus = static_cast<uint8_t>(fc);
            s.OEfcbus = static_cast<uint8_t>(oe);
            const FormState f = r.Paint(Paint_DmaBusUnit, 9);
            const std::string at = "fcbus " + std::to_string(fc) + " OEfcbus " + std::to_string(oe);
            EXPECT_EQ(Colour(f, "Line27(2)"), Of(fc == 1)) << at;
            EXPECT_EQ(Colour(f, "Line21(0)"), Of(oe == 1)) << at;
            for (const char* pull : {"Line29(0)", "Line29(1)", "Line29(2)"})
                EXPECT_EQ(Colour(f, pull), Of(fc == 1 && oe == 1)) << pull << " " << at;
        }
}

TEST(DmaPainters, TheInterruptCounterShowsItsLowByte) {
    const struct {
        int32_t pulse, counter;
        const char* pulseText;
        const char* counterText;
    } cases[] = {
        {5, 5, "05", "05"}, {300, -1, "2C", "FF"}, {5, -2, "05", "FE"}, {0, 0, "00", "00"}};
    for (const auto& c : cases) {
        Rig r;
        r.m.io.IntrPulse[10] = c.pulse;
        r.m.io.dma[10].sig.q.PulseCounter = c.counter;
        const FormState f = r.Paint(Paint_DmaInterruptService, 10);
        EXPECT_EQ(Caption(f, "Label7(1)"), c.pulseText);
        EXPECT_EQ(Caption(f, "Label7(0)"), c.counterText);
        // The zero detector and the timed clear with CR3 = 0: a count below 0, which only a
        // file gives, has run out as well.
        EXPECT_EQ(Colour(f, "Line41(1)"), Of(c.counter <= 0));
        EXPECT_EQ(Colour(f, "Line8(1)"), Of(c.counter <= 0));
    }
}

// Every step and input set of the peripheral-side unit: the drawn inner gates of the
// "clWRDRper" OR agree with the unit's own signal, and every output is the unit's.
TEST(DmaPainters, ThePeripheralSideSignalsAgreeWithTheUnitEverywhere) {
    int cases = 0;
    for (int step = 0; step < 8; ++step) {
        for (int bits = 0; bits < 64; ++bits) {
            Rig r;
            DmaState& st = r.m.io.dma[9].st;
            st.DmaStepPer = static_cast<int16_t>(step);
            const int mode = bits & 3;  // 0 mp, 1 pm, 2 and 3 mm
            if (mode == 3) continue;
            st.DmaCR = static_cast<uint16_t>(((bits >> 2) & 1) << 2 | (mode == 1 ? 1 : 0) |
                                             (mode == 2 ? 0x10 : 0));
            st.DmaWCR = (bits & 8) != 0 ? 0 : 3;
            st.RDDR = static_cast<int16_t>((bits >> 4) & 1);
            st.WRDR = static_cast<int16_t>((bits >> 5) & 1);
            Dma_Combinational(r.m.io, r.m.bus, 9);
            const DmaSignals& g = r.m.io.dma[9].sig;
            const FormState f = r.Paint(Paint_DmaPeripheralUnitSignals, 9);
            const std::string at =
                "step " + std::to_string(step) + " inputs " + std::to_string(bits);
            const bool inner =
                Colour(f, "Line54(71)") == ActiveColour || Colour(f, "Line54(74)") == ActiveColour;
            EXPECT_EQ(inner, g.clWRDR == 1) << at;
            EXPECT_EQ(Colour(f, "Line54(46)"), Of(g.clWRDR == 1)) << at;
            EXPECT_EQ(Colour(f, "Line54(45)"), Of(g.stRDDRkp == 1)) << at;
            EXPECT_EQ(Colour(f, "Line54(2)"), Of(g.DRain == 1)) << at;
            EXPECT_EQ(Colour(f, "Line54(17)"), Of(g.ADRin == 1)) << at;
            EXPECT_EQ(Colour(f, "Line54(29)"), Of(g.clRDDR == 1)) << at;
            EXPECT_EQ(Colour(f, "Line54(7)"), Of(g.reqrd == 1)) << at;
            EXPECT_EQ(Colour(f, "Line55(5)"), Of(g.reqwr == 1)) << at;
            EXPECT_EQ(Colour(f, "Line54(51)"), Of(g.ADRpin == 1)) << at;
            // Each output's head at its name has the output's colour.
            const char* const outputs[][2] = {
                {"Line54(7)", "Label24(0)"},  {"Line54(51)", "Label24(1)"},
                {"Line55(5)", "Label24(2)"},  {"Line54(45)", "Label24(3)"},
                {"Line54(46)", "Label24(4)"}, {"Line54(2)", "Label24(5)"},
                {"Line54(29)", "Label24(6)"}, {"Line54(17)", "Label24(7)"}};
            for (const auto& [line, head] : outputs)
                EXPECT_EQ(Colour(f, head), Colour(f, line)) << at << " " << head;
            ++cases;
        }
    }
    EXPECT_EQ(cases, 8 * 48);
}

// The sequencing gates of the peripheral side: for every step, start bit, transfer kind, word
// count, flip-flop and device answer, the drawn gates into each OR give the unit's own load,
// increment and load value, and the counter bits and decoder outputs show its step. The spread
// sweeps take one case in seven, prime to the three modes, device answers and other inputs.
TEST(DmaPainters, ThePeripheralSideCounterAgreesWithTheUnitEverywhere) {
    int cases = 0;
    for (int step = 0; step < 8; ++step) {
        for (int bits = 0; bits < 9 * 16; ++bits) {
            if (!testing::Sampled(step * 9 * 16 + bits, 7)) continue;
            Rig r;
            DmaState& st = r.m.io.dma[9].st;
            const int mode = bits % 3;          // mp, pm, mm
            const int device = (bits / 3) % 3;  // idle, read done, write done
            const int rest = bits / 9;
            st.DmaStepPer = static_cast<int16_t>(step);
            st.DmaCR = static_cast<uint16_t>((rest & 1) << 2 | (mode == 1 ? 1 : 0) |
                                             (mode == 2 ? 0x10 : 0));
            st.DmaWCR = (rest & 2) != 0 ? 0 : 3;
            st.RDDR = static_cast<int16_t>((rest >> 2) & 1);
            st.WRDR = static_cast<int16_t>((rest >> 3) & 1);
            DeviceState& dev = r.m.io.dev[9].st;
            dev.DeviceRQ = device != 0 ? 1 : 0;
            dev.DeviceTime = 0;
            dev.DeviceStepCounter = static_cast<int16_t>(device);
            Dev_Combinational(r.m.io, 9);
            Dma_Combinational(r.m.io, r.m.bus, 9);
            const DmaSignals& g = r.m.io.dma[9].sig;
            const FormState f = r.Paint(Paint_DmaPeripheralUnitCounter, 9);
            const std::string at =
                "step " + std::to_string(step) + " inputs " + std::to_string(bits);
            const auto red = [&](const char* c) { return Colour(f, c) == ActiveColour; };
            EXPECT_EQ(
                red("Line54(63)") || red("Line54(52)") || red("Line54(58)") || red("Line54(59)"),
                g.ldCNTkp == 1)
                << at;
            EXPECT_EQ(
                red("Line54(12)") || red("Line54(10)") || red("Line54(20)") || red("Line54(23)"),
                g.incCNTkp == 1)
                << at;
            EXPECT_EQ(red("Line54(34)") || red("Line54(33)"), g.C2kp == 1) << at;
            EXPECT_EQ(red("Line37(0)") || red("Line54(70)"), g.C0kp == 1) << at;
            EXPECT_EQ(red("Line47(1)"), g.ldCNTkp == 1) << at;
            EXPECT_EQ(red("Line46(1)"), g.incCNTkp == 1) << at;
            EXPECT_EQ(red("Line36(0)"), g.C0kp == 1) << at;
            EXPECT_FALSE(g.ldCNTkp == 1 && g.incCNTkp == 1) << at;
            EXPECT_EQ((red("Line53") ? 4 : 0) + (red("Line2(0)") ? 2 : 0) + (red("Line52") ? 1 : 0),
                      step)
                << at;
            const char* stubs[] = {"Line54(44)", "Line54(42)", "Line54(0)",  "Line54(5)",
                                   "Line54(1)",  "Line54(47)", "Line54(48)", "Line54(49)"};
            for (int k = 0; k < 8; ++k) EXPECT_EQ(red(stubs[k]), k == step) << at << " T" << k;
            EXPECT_EQ(Colour(f, "Line2(1)"), InactiveColour);
            EXPECT_EQ(Colour(f, "Line78"), ActiveColour);
            ++cases;
        }
    }
    EXPECT_EQ(cases, testing::SampledCount(8 * 9 * 16, 7));
}

// The slave unit over every step and request: the drawn gates into the ldCNT and bv1 OR gates
// give the unit's own load and load value.
TEST(DmaPainters, TheSlaveCounterAgreesWithTheUnitEverywhere) {
    for (int step = 0; step < 4; ++step) {
        for (int bits = 0; bits < 8; ++bits) {
            Rig r;
            DmaState& st = r.m.io.dma[9].st;
            st.DmaStepBus = static_cast<int16_t>(step);
            st.rds = static_cast<int16_t>(bits & 1);
            st.wrs = static_cast<int16_t>((bits >> 1) & 1);
            st.INTRm = st.FFinta = static_cast<int16_t>((bits >> 2) & 1);
            Dma_Combinational(r.m.io, r.m.bus, 9);
            const DmaSignals& g = r.m.io.dma[9].sig;
            const FormState f = r.Paint(Paint_DmaSlaveUnitCounter, 9);
            const auto red = [&](const char* c) { return Colour(f, c) == ActiveColour; };
            const std::string at =
                "step " + std::to_string(step) + " requests " + std::to_string(bits);
            EXPECT_EQ(red("Line54(3)") || red("Line54(7)") || red("Line54(10)") ||
                          red("Line54(20)") || red("Line54(23)"),
                      g.ldCNTkc == 1)
                << at;
            EXPECT_EQ(red("Line54(33)") || red("Line54(36)"), g.C1kc == 1) << at;
            EXPECT_EQ(red("Line47(0)"), g.ldCNTkc == 1) << at;
            EXPECT_EQ(red("Line37(0)"), g.C1kc == 1) << at;
            EXPECT_EQ(red("Line36(0)"), g.C0kc == 1) << at;
            EXPECT_EQ(red("Line54(43)"), g.incCNTkc == 1) << at;
            EXPECT_EQ((red("Line53") ? 2 : 0) + (red("Line52") ? 1 : 0), step) << at;
            EXPECT_EQ(red("Line42"), step == 0) << at;
        }
    }
}

// The slave unit's operating-unit signals over every step, request and register address.
TEST(DmaPainters, TheSlaveSignalsAgreeWithTheUnitEverywhere) {
    const char* registerLines[][2] = {{"Line54(43)", "CRout"}, {"Line54(26)", "SRout"},
                                      {"Line1", "WCRout"},     {"Line54(39)", "CRin"},
                                      {"Line54(45)", "IERin"}, {"Line2", "WCRin"},
                                      {"Line5", "AR1in"},      {"Line4", "AR2in"}};
    for (int step = 0; step < 4; ++step) {
        for (int bits = 0; bits < 64; ++bits) {
            Rig r;
            DmaState& st = r.m.io.dma[9].st;
            st.DmaStepBus = static_cast<int16_t>(step);
            st.rds = static_cast<int16_t>(bits & 1);
            st.wrs = static_cast<int16_t>((bits >> 1) & 1);
            st.INTRm = st.FFinta = static_cast<int16_t>((bits >> 2) & 1);
            r.m.bus.ABUS = static_cast<uint16_t>(0xF000 | (bits >> 3));
            r.m.bus.driven.ABUS = 1;
            Dma_Combinational(r.m.io, r.m.bus, 9);
            const DmaSignals& g = r.m.io.dma[9].sig;
            const FormState f = r.Paint(Paint_DmaSlaveUnitSignals, 9);
            const auto red = [&](const char* c) { return Colour(f, c) == ActiveColour; };
            const std::string at =
                "step " + std::to_string(step) + " inputs " + std::to_string(bits);
            EXPECT_EQ(red("Line54(30)") || red("Line54(35)"), g.IERout == 1) << at;
            EXPECT_EQ(red("Line54(55)") || red("Line54(52)") || red("Line54(49)"), g.fcbus == 1)
                << at;
            EXPECT_EQ(red("Line54(67)") || step != 0, g.OEfcbus == 1) << at;
            EXPECT_EQ(red("Line54(38)"), g.IERout == 1) << at;
            EXPECT_EQ(red("Line54(48)"), g.fcbus == 1) << at;
            EXPECT_EQ(red("Line54(60)"), g.OEfcbus == 1) << at;
            EXPECT_EQ(red("Line54(2)"), g.clFFintr == 1) << at;
            const uint8_t model[] = {g.CRout, g.SRout, g.WCRout, g.CRin,
                                     g.IERin, g.WCRin, g.AR1in,  g.AR2in};
            for (int k = 0; k < 8; ++k) {
                EXPECT_EQ(red(registerLines[k][0]), model[k] == 1)
                    << at << " " << registerLines[k][1];
            }
        }
    }
}

// The master unit's counter window over every step and input set: the seven drawn terms give
// the unit's own increment, the generic decoder output names the step between T1 and T30. The
// spread sweeps give each step set 0 and a stride of 89, prime to the three modes, through the
// rest that starts elsewhere on each step.
TEST(DmaPainters, TheMasterCounterAgreesWithTheUnitEverywhere) {
    for (int step = 0; step < 32; ++step) {
        for (int bits = 0; bits < 3 * 128; bits = testing::NextSampled(step, bits, 89)) {
            Rig r;
            DmaState& st = r.m.io.dma[9].st;
            const int mode = bits % 3;  // mp, pm, mm
            const int rest = bits / 3;
            st.DmaStepMem = static_cast<int16_t>(step);
            st.DmaCR = static_cast<uint16_t>((rest & 1) << 2 | ((rest >> 1) & 1) << 7 |
                                             (mode == 1 ? 1 : 0) | (mode == 2 ? 0x10 : 0));
            st.DmaWCR = (rest & 4) != 0 ? 0 : 3;
            st.RDDR = static_cast<int16_t>((rest >> 3) & 1);
            st.WRDR = static_cast<int16_t>((rest >> 4) & 1);
            st.hldr = st.FFhlda = static_cast<int16_t>((rest >> 5) & 1);
            st.DFFC = static_cast<int16_t>((rest >> 6) & 1);
            Dma_Combinational(r.m.io, r.m.bus, 9);
            const DmaSignals& g = r.m.io.dma[9].sig;
            const FormState f = r.Paint(Paint_DmaMasterUnitCounter, 9);
            const auto red = [&](const char* c) { return Colour(f, c) == ActiveColour; };
            const std::string at =
                "step " + std::to_string(step) + " inputs " + std::to_string(bits);
            EXPECT_EQ(red("Line54(10)") || red("Line54(7)") || red("Line46(17)") ||
                          red("Line46(33)") || red("Line46(25)") || red("Line54(46)") ||
                          red("Line46(30)"),
                      g.incCNTkm == 1)
                << at;
            EXPECT_EQ(red("Line46(1)"), g.incCNTkm == 1) << at;
            EXPECT_EQ(red("Line47(0)"), g.ldCNTkm == 1) << at;
            EXPECT_EQ(red("Line6(0)"), g.C0km == 1) << at;
            EXPECT_EQ(red("Line6(3)"), g.C3km == 1) << at;
            EXPECT_EQ(Colour(f, "Line37(4)"), InactiveColour) << at;
            const bool middle = step > 1 && step < 30;
            EXPECT_EQ(red("Line54(45)"), middle) << at;
            EXPECT_EQ(Caption(f, "Label3(51)"), middle ? "T" + std::to_string(step) : "Ti");
            EXPECT_EQ(*f.Find("Image3(0)")->visible, step != 2);
            EXPECT_EQ(*f.Find("Image3(3)")->visible, step != 29);
            EXPECT_EQ((red("Line5") ? 16 : 0) + (red("Line4") ? 8 : 0) + (red("Line3") ? 4 : 0) +
                          (red("Line53") ? 2 : 0) + (red("Line52") ? 1 : 0),
                      step)
                << at;
            if (bits != 0) continue;
            EXPECT_EQ(red("Line54(0)"), step == 0);
            EXPECT_EQ(red("Line54(1)"), step == 30);
            EXPECT_EQ(red("Line55(0)"), step == 31);
        }
    }
}

// The load value network of the master unit over every step and input set: each output OR's
// drawn inputs give the unit's own load signal and load value bits. The spread sweeps give each
// step set 0 and a stride of 11 through the rest that starts elsewhere on each step, so every set
// is still met at some step.
TEST(DmaPainters, TheMasterLoadValueNetworkAgreesWithTheUnitEverywhere) {
    for (int step = 0; step < 32; ++step) {
        for (int bits = 0; bits < 3 * 32; bits = testing::NextSampled(step, bits, 11)) {
            Rig r;
            DmaState& st = r.m.io.dma[9].st;
            const int mode = bits % 3;  // mp, pm, mm
            const int rest = bits / 3;
            st.DmaStepMem = static_cast<int16_t>(step);
            st.DmaCR = static_cast<uint16_t>((rest & 1) << 2 | ((rest >> 1) & 1) << 5 |
                                             ((rest >> 2) & 1) << 7 | (mode == 1 ? 1 : 0) |
                                             (mode == 2 ? 0x10 : 0));
            st.DmaWCR = (rest & 8) != 0 ? 0 : 3;
            st.hldr = st.FFhlda = static_cast<int16_t>((rest >> 4) & 1);
            Dma_Combinational(r.m.io, r.m.bus, 9);
            const DmaSignals& g = r.m.io.dma[9].sig;
            const FormState f = r.Paint(Paint_DmaMasterUnitBranch, 9);
            const auto red = [&](const char* c) { return Colour(f, c) == ActiveColour; };
            const std::string at =
                "step " + std::to_string(step) + " inputs " + std::to_string(bits);
            EXPECT_EQ(red("Line6(13)") || red("Line105(3)") || red("Line105(0)"), g.C3km == 1)
                << at;
            EXPECT_EQ(red("Line6(92)") || red("Line104(10)") || red("Line104(6)"), g.C2km == 1)
                << at;
            EXPECT_EQ(red("Line6(27)") || red("Line104(10)") || red("Line104(6)"), g.C1km == 1)
                << at;
            EXPECT_EQ(red("Line54(53)") || red("Line103(1)") || red("Line102(1)"), g.C0km == 1)
                << at;
            EXPECT_EQ(red("Line54(0)") || red("Line54(10)") || red("Line100(7)") ||
                          red("Line100(10)") || red("Line101(15)") || red("Line101(2)"),
                      g.ldCNTkm == 1)
                << at;
            EXPECT_EQ(red("Line54(15)"), g.ldCNTkm == 1) << at;
            EXPECT_EQ(red("Line6(14)"), g.C3km == 1) << at;
            EXPECT_EQ(red("Line6(44)"), g.C0km == 1) << at;
        }
    }
}

// The master unit's operating-unit signals over every step and input set: the drawn gates into
// the sthold and clhold OR gates give the unit's own signals, and every output is the unit's.
// The spread sweeps give each step set 0 and a stride of 97 through the rest that starts
// elsewhere on each step.
TEST(DmaPainters, TheMasterSignalsAgreeWithTheUnitEverywhere) {
    for (int step = 0; step < 32; ++step) {
        for (int bits = 0; bits < 512; bits = testing::NextSampled(step, bits, 97)) {
            Rig r;
            DmaState& st = r.m.io.dma[9].st;
            st.DmaStepMem = static_cast<int16_t>(step);
            st.DmaCR = static_cast<uint16_t>((bits & 1) << 1 | ((bits >> 1) & 1) << 2 |
                                             ((bits >> 2) & 1) << 5 | ((bits >> 3) & 1) << 6 |
                                             ((bits >> 4) & 1) << 7 | 0x10);
            st.DmaWCR = (bits & 32) != 0 ? 0 : 3;
            st.RDDR = static_cast<int16_t>((bits >> 6) & 1);
            st.WRDR = static_cast<int16_t>((bits >> 7) & 1);
            st.hldr = st.FFhlda = static_cast<int16_t>((bits >> 8) & 1);
            Dma_Combinational(r.m.io, r.m.bus, 9);
            const DmaSignals& g = r.m.io.dma[9].sig;
            const FormState f = r.Paint(Paint_DmaMasterUnitSignals, 9);
            const auto red = [&](const char* c) { return Colour(f, c) == ActiveColour; };
            const std::string at =
                "step " + std::to_string(step) + " inputs " + std::to_string(bits);
            EXPECT_EQ(red("Line54(71)") || red("Line54(86)") || red("Line100(0)"), g.sthold == 1)
                << at;
            EXPECT_EQ(red("Line101(5)") || red("Line101(8)"), g.clhold == 1) << at;
            const struct {
                const char* line;
                uint8_t value;
            } outputs[] = {
                {"Line54(55)", g.sthold}, {"Line54(41)", g.clhold},   {"Line54(39)", g.write},
                {"Line54(4)", g.read},    {"Line54(64)", g.decAR2},   {"Line54(79)", g.incAR2},
                {"Line54(38)", g.decWCR}, {"Line54(35)", g.decAR1},   {"Line54(30)", g.incAR1},
                {"Line54(67)", g.stSR0},  {"Line54(60)", g.stFFintr}, {"Line54(36)", g.stRDDRkm},
                {"Line54(2)", g.stWRDR}};
            for (const auto& o : outputs)
                EXPECT_EQ(red(o.line), o.value == 1) << at << " " << o.line;
            // The drawn inner gates of the address steps agree with the unit too.
            EXPECT_EQ(red("Line103(2)") && !red("Line54(72)"), g.incAR2 == 1) << at;
            EXPECT_EQ(red("Line107(6)") && red("Line54(0)"), g.decAR1 == 1) << at;
        }
    }
}

// The bus-master page over every state of its flip-flops, every master step and every state of
// FCBUS: what the drawn set and clear gates show is what the flip-flops hold after the unit's
// next clock edge, and FFC takes function complete only through the AND with "enrw, hldas" (an
// answer to another master's cycle is none of the unit's). The spread sweeps take one case in
// seven, which starts at another state on each step.
TEST(DmaPainters, TheBusMasterGatesPredictTheNextEdge) {
    int state = 0;
    for (int step : {0, 2, 8, 14, 15}) {
        for (int bits = 0; bits < 512; ++bits) {
            if (!testing::Sampled(state++, 7)) continue;
            Rig r;
            DmaState& st = r.m.io.dma[9].st;
            st.DmaStepMem = static_cast<int16_t>(step);
            st.DmaCR = 0x14;
            st.DmaWCR = 3;
            st.rd = static_cast<int16_t>(bits & 1);
            st.wr = static_cast<int16_t>((bits >> 1) & 1);
            st.rdIssued = static_cast<int16_t>((bits >> 2) & 1);
            st.wrIssued = static_cast<int16_t>((bits >> 3) & 1);
            st.FFC = static_cast<int16_t>((bits >> 4) & 1);
            st.DFFC = static_cast<int16_t>((bits >> 5) & 1);
            st.hldr = st.FFhlda = static_cast<int16_t>((bits >> 6) & 1);
            r.m.bus.lines.FCBUS = static_cast<uint8_t>((bits >> 7) & 1);
            r.m.bus.driven.FCBUS = static_cast<uint8_t>((bits >> 8) & 1);
            Dma_Combinational(r.m.io, r.m.bus, 9);
            const FormState f = r.Paint(Paint_DmaBusMaster, 9);
            const auto red = [&](const char* c) { return Colour(f, c) == ActiveColour; };
            const DmaState q = st;
            Dma_ClockEdge(r.m.io, r.m.bus, 9);
            const std::string at =
                "step " + std::to_string(step) + " state " + std::to_string(bits);
            EXPECT_EQ(st.rd == 1, (red("Line5") || q.rd == 1) && q.FFC == 0) << at;
            EXPECT_EQ(st.wr == 1, (red("Line6") || q.wr == 1) && q.FFC == 0) << at;
            EXPECT_EQ(st.rdIssued == 1, (q.rdIssued == 1 || q.rd == 1) && !red("Line25(0)")) << at;
            EXPECT_EQ(st.wrIssued == 1, (q.wrIssued == 1 || q.wr == 1) && !red("Line25(0)")) << at;
            EXPECT_EQ(st.DFFC == 1, red("Line10(1)")) << at;
            EXPECT_EQ(st.FFC == 1, red("Line43")) << at;
            EXPECT_EQ(red("Line43"), red("Line30") && red("Line42")) << at;
        }
    }
}

// The clear of the request flip-flop ("FFintr" on the page) over every state of the request, the
// chain input and the two clears: the drawn OR, with the set through enintr, is what the flip-flop
// holds after the unit's next edge. The acknowledge that reaches the unit holding the chain
// (INTR) clears it in either mode, and its gate is red exactly then.
TEST(DmaPainters, TheClearOfTheRequestPredictsTheNextEdge) {
    for (int bits = 0; bits < 256; ++bits) {
        const auto bit = [&](int k) { return static_cast<int16_t>((bits >> k) & 1); };
        // Idle, the counter holds the pulse length: it reads 0 only under a request.
        if (bit(0) == 0 && bit(7) == 1) continue;
        Rig r;
        r.m.io.IntrPulse[9] = 5;
        DmaState& st = r.m.io.dma[9].st;
        st.intr = bit(0);
        st.INTRm = bit(1);
        r.m.io.chain.dma = static_cast<uint8_t>(bit(2));
        st.FFintr = bit(3);
        st.FFinta = bit(4);
        st.DmaCR = bit(5) == 1 ? 0x8 : 0;
        st.DmaStepBus = bit(6) == 1 ? 3 : 0;
        st.PulseCounter = bit(7) == 1 ? 0 : 3;
        Dma_Combinational(r.m.io, r.m.bus, 9);
        const FormState f = r.Paint(Paint_DmaInterruptService, 9);
        const auto red = [&](const char* c) { return Colour(f, c) == ActiveColour; };
        const DmaState q = st;
        Dma_ClockEdge(r.m.io, r.m.bus, 9);
        EXPECT_EQ(st.intr == 1, (q.intr == 1 || red("Line1(0)")) && !red("Line8(1)")) << bits;
        EXPECT_EQ(red("Line48(0)"), bit(2) == 1 && bit(1) == 1) << bits;
    }
}

// The pulse counter of the interrupt page: its ld (the request inverted) and its dec (the request
// and the counter not yet at 0) are what it does at the next edge, and it stops at 0 under a
// request held longer than its pulse.
TEST(DmaPainters, TheInterruptCounterInputsPredictTheNextEdge) {
    for (int intr : {0, 1}) {
        for (int counter : {0, 1, 3, 5}) {
            Rig r;
            r.m.io.IntrPulse[9] = 5;
            DmaState& st = r.m.io.dma[9].st;
            st.intr = static_cast<int16_t>(intr);
            st.PulseCounter = counter;
            st.DmaCR = 0x8;  // a held request: the counter alone does not end it
            Dma_Combinational(r.m.io, r.m.bus, 9);
            const FormState f = r.Paint(Paint_DmaInterruptService, 9);
            const auto red = [&](const char* c) { return Colour(f, c) == ActiveColour; };
            Dma_ClockEdge(r.m.io, r.m.bus, 9);
            const std::string at = std::to_string(intr) + "/" + std::to_string(counter);
            EXPECT_EQ(red("Line49"), intr == 0) << at;
            EXPECT_EQ(red("Line51"), counter == 0) << at;
            EXPECT_EQ(red("Line50"), red("Line7(6)") && !red("Line51")) << at;
            const int next = red("Line49") ? 5 : red("Line50") ? counter - 1 : counter;
            EXPECT_EQ(st.PulseCounter, next) << at;
        }
    }
}

// The grant gate of the hold page is what FFhlda takes at the next edge, for every grant input,
// line level and request.
TEST(DmaPainters, TheHoldPageGrantGatePredictsTheNextEdge) {
    for (int bits = 0; bits < 16; ++bits) {
        Rig r;
        r.m.io.chain.dmaGrant = static_cast<uint8_t>(bits & 1);
        r.m.bus.lines.hldr = static_cast<uint8_t>((bits >> 1) & 1);
        r.m.bus.driven.hldr = static_cast<uint8_t>((bits >> 2) & 1);
        r.m.io.dma[9].st.hldr = static_cast<int16_t>((bits >> 3) & 1);
        Dma_Combinational(r.m.io, r.m.bus, 9);
        const FormState f = r.Paint(Paint_DmaHoldService, 9);
        Dma_ClockEdge(r.m.io, r.m.bus, 9);
        EXPECT_EQ(r.m.io.dma[9].st.FFhlda == 1, Colour(f, "Line7(3)") == ActiveColour) << bits;
    }
}

// enhold of the hold page is what sets FFhold (the unit's hldr) and clears Phold at the next
// edge, for every request, own grant, line level and processor's grant; and the OR into it shows
// the received hldr and the processor's hlda. Unit 10's chain input (unit 9's hldaout) is no
// processor's grant: it holds nothing back.
TEST(DmaPainters, TheHoldPageEnholdPredictsTheNextEdge) {
    for (int unit : {9, 10}) {
        for (int bits = 0; bits < 64; ++bits) {
            const auto bit = [&](int k) { return static_cast<uint8_t>((bits >> k) & 1); };
            Rig r;
            r.m.io.chain.dmaGrant = bit(0);
            r.m.bus.lines.hldr = bit(1);
            r.m.bus.driven.hldr = bit(2);
            DmaState& st = r.m.io.dma[static_cast<std::size_t>(unit)].st;
            st.FFhold = bit(3);
            st.FFhlda = bit(4);
            r.m.io.dma[9].sig.hldaout = bit(5);
            Dma_Combinational(r.m.io, r.m.bus, unit);
            const DmaSignals& s = r.m.io.dma[static_cast<std::size_t>(unit)].sig;
            ASSERT_EQ(s.sthold + s.clhold, 0);
            const FormState f = r.Paint(Paint_DmaHoldService, unit);
            Dma_ClockEdge(r.m.io, r.m.bus, unit);
            const std::string at = std::to_string(unit) + "/" + std::to_string(bits);
            const bool enhold = Colour(f, "Line1(0)") == ActiveColour;
            EXPECT_EQ(st.hldr == 1, enhold) << at;
            EXPECT_EQ(bit(3) == 1 && st.FFhold == 0, enhold) << at;
            EXPECT_EQ(Colour(f, "Line5(11)"), Colour(f, "Line1(0)")) << at;
            const bool active = bit(1) == 0 && bit(2) == 1;
            EXPECT_EQ(Colour(f, "Line40"), Of(active)) << at;
            EXPECT_EQ(Colour(f, "Line41"), Of(bit(0) == 1)) << at;
            EXPECT_EQ(Colour(f, "Line42"), Of(active || bit(0) == 0)) << at;
        }
    }
}

// ---- The forms are loaded afresh when their window opens ----

struct WindowRig : testing::WindowsRig<> {
    Machine m;
    explicit WindowRig(int dmaUnits) : WindowsRig("S_CE") {
        win.settings.UnitCount = {1, 0, static_cast<int16_t>(dmaUnits)};
        Paint_TakeSnapshot(m, table, snap);
        win.OpenSystemWindow();
    }
    void OpenDma(int unit) {
        win.nav.SelectedDmaUnit = static_cast<std::int16_t>(unit);
        win.nav.SelectedUnit = static_cast<std::int16_t>(unit);
        win.nav.TargetWindowCode = 17;
        win.JumpToTarget();
    }
};

TEST(DmaWindows, AFormOpenedForAnotherUnitForgetsWhatThePainterSetBefore) {
    WindowRig rig(4);
    rig.OpenDma(9);
    rig.win.BlockClick("v3_17", "Image3");
    ASSERT_EQ(rig.win.nav.ActiveWindowCode, 173);
    const ControlState* i = rig.win.Form("v3_173")->Find("Label1(7)");
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->visible, false);
    rig.win.Step_UpCmdAlias();
    rig.OpenDma(10);
    rig.win.BlockClick("v3_17", "Image3");
    ASSERT_EQ(rig.win.nav.ActiveWindowCode, 173);
    i = rig.win.Form("v3_173")->Find("Label1(7)");
    EXPECT_TRUE(i == nullptr || i->visible != false);
    EXPECT_EQ(*rig.win.Form("v3_173")->Find("Label1(10)")->caption, "intain - DMA");
}

// The hldr caption of the hold page names the DMA units only when there are several, in every
// language.
TEST(DmaWindows, TheHoldPageNamesTheRequestersByTheUnitCount) {
    const struct {
        int units;
        const char* language;
        const char* caption;
    } cases[] = {{1, "S_CE", "CPU"},       {1, "S", "CPU"},       {1, "E", "CPU"},
                 {3, "S_CE", "CPU i DMA"}, {3, "S", "CPU i DMA"}, {3, "E", "CPU and DMA"}};
    for (const auto& c : cases) {
        WindowRig rig(c.units);
        rig.language = c.language;
        rig.OpenDma(9);
        rig.win.BlockClick("v3_17", "Image3");
        rig.win.BlockClick("v3_173", "Image3");
        ASSERT_EQ(rig.win.nav.ActiveWindowCode, 1732);
        EXPECT_EQ(*rig.win.Form("v3_1732")->Find("Label1(35)")->caption, c.caption)
            << c.units << " " << c.language;
    }
}

// ---- Real transfers, checked every clock ----

struct TransferRun : testing::ProgramLoadingRig {
    SnapshotView snap;
    PainterPen pen;
    FormState f17{"v3_17"}, f173{"v3_173"}, f1731{"v3_1731"}, f1732{"v3_1732"}, f1733{"v3_1733"};
    FormState f174{"v3_174"}, f1741{"v3_1741"}, f175{"v3_175"}, f1751{"v3_1751"};
    FormState f176{"v3_176"}, f1761{"v3_1761"}, f1762{"v3_1762"};
    void Paint() {
        Paint_TakeSnapshot(*m, sim.display.SignalTable, snap);
        const PaintContext ctx{snap, pen, 9};
        Paint_DmaOverview(ctx, f17);
        Paint_DmaBusUnit(ctx, f173);
        Paint_DmaInterruptService(ctx, f1731);
        Paint_DmaHoldService(ctx, f1732);
        Paint_DmaBusMaster(ctx, f1733);
        Paint_DmaPeripheralUnitCounter(ctx, f174);
        Paint_DmaPeripheralUnitSignals(ctx, f1741);
        Paint_DmaSlaveUnitCounter(ctx, f175);
        Paint_DmaSlaveUnitSignals(ctx, f1751);
        Paint_DmaMasterUnitCounter(ctx, f176);
        Paint_DmaMasterUnitSignals(ctx, f1761);
        Paint_DmaMasterUnitBranch(ctx, f1762);
    }
};

Rgb SharedLine(uint8_t level, uint8_t driven) {
    return driven == 0 ? HighImpedanceColour : Of(level == 1);
}

TEST(DmaWindows, TransfersAreDrawnAsTheUnitDoesThemEveryClock) {
    const struct {
        const char* cr;
        const char* name;
    } modes[] = {{"x.B4", "memory to memory, burst"},
                 {"x.34", "memory to memory, cycle stealing"},
                 {"x.25", "device to memory, cycle stealing"}};
    for (const auto& mode : modes) {
        TransferRun r;
        r.Load(testing::DmaBlock(mode.cr));
        int holding = 0, reads = 0, writes = 0, steps = 0;
        Rgb lastRdSet = InactiveColour, lastRdsIn = InactiveColour;
        Rgb lastRds = InactiveColour, lastRd = InactiveColour;
        std::set<int> stepsSeen;
        for (; r.m->cpu.HaltFlag == 0 && steps < 20000; ++steps) {
            r.sim.Sim_Step(*r.m);
            r.sim.Sim_FillSignalTable(*r.m);
            r.Paint();
            const DmaSignals& s = r.m->io.dma[9].sig;
            const DmaState& q = s.q;
            const BusLines& lines = r.m->bus.lines;
            const BusDriven& driven = r.m->bus.driven;
            const std::string at = std::string(mode.name) + " at step " + std::to_string(steps);
            // Flip-flops and signals as the unit holds them.
            ASSERT_EQ(Colour(r.f1732, "Line7(0)"), Of(q.hldr == 1)) << at;
            ASSERT_EQ(Colour(r.f1732, "Line20"), Of(q.FFhold == 1)) << at;
            ASSERT_EQ(Colour(r.f1732, "Line6(3)"), Of(s.hldas == 1)) << at;
            ASSERT_EQ(Colour(r.f1733, "Line20"), Of(q.rd == 1)) << at;
            ASSERT_EQ(Colour(r.f1733, "Line19"), Of(q.wr == 1)) << at;
            ASSERT_EQ(Colour(r.f1733, "Line27"), Of(s.OEread == 1)) << at;
            ASSERT_EQ(Colour(r.f1733, "Line25(0)"), Of(s.enFFC == 1)) << at;
            ASSERT_EQ(Colour(r.f173, "Line9(1)"), Of(s.select == 1)) << at;
            ASSERT_EQ(Colour(r.f1731, "Line7(0)"), Of(q.intr == 1)) << at;
            // The three control units: their load and increment wires and their steps.
            ASSERT_EQ(Colour(r.f174, "Line47(1)"), Of(s.ldCNTkp == 1)) << at;
            ASSERT_EQ(Colour(r.f174, "Line46(1)"), Of(s.incCNTkp == 1)) << at;
            ASSERT_EQ(Colour(r.f174, "Line54(44)"), Of(q.DmaStepPer == 0)) << at;
            ASSERT_EQ(Colour(r.f1741, "Line54(7)"), Of(s.reqrd == 1)) << at;
            ASSERT_EQ(Colour(r.f1741, "Line54(2)"), Of(s.DRain == 1)) << at;
            ASSERT_EQ(Colour(r.f175, "Line47(0)"), Of(s.ldCNTkc == 1)) << at;
            ASSERT_EQ(Colour(r.f175, "Line54(43)"), Of(s.incCNTkc == 1)) << at;
            ASSERT_EQ(Colour(r.f1751, "Line54(60)"), Of(s.OEfcbus == 1)) << at;
            ASSERT_EQ(Colour(r.f1751, "Line2"), Of(s.WCRin == 1)) << at;
            ASSERT_EQ(Colour(r.f176, "Line46(1)"), Of(s.incCNTkm == 1)) << at;
            ASSERT_EQ(Colour(r.f176, "Line47(0)"), Of(s.ldCNTkm == 1)) << at;
            ASSERT_EQ(Colour(r.f1761, "Line54(4)"), Of(s.read == 1)) << at;
            ASSERT_EQ(Colour(r.f1761, "Line54(39)"), Of(s.write == 1)) << at;
            ASSERT_EQ(Colour(r.f1761, "Line54(55)"), Of(s.sthold == 1)) << at;
            ASSERT_EQ(Colour(r.f1762, "Line54(15)"), Of(s.ldCNTkm == 1)) << at;
            ASSERT_EQ(Colour(r.f1762, "Line6(44)"), Of(s.C0km == 1)) << at;
            stepsSeen.insert(q.DmaStepMem);
            // The shared lines by their level, olive while nobody drives them.
            ASSERT_EQ(Colour(r.f17, "Line1(0)"), SharedLine(lines.hldr, driven.hldr)) << at;
            ASSERT_EQ(Colour(r.f17, "Line1(11)"), SharedLine(lines.intr3, driven.intr3)) << at;
            ASSERT_EQ(Colour(r.f1733, "Line21(2)"), SharedLine(lines.RDBUS, driven.RDBUS)) << at;
            ASSERT_EQ(Colour(r.f1733, "Line22(1)"), SharedLine(lines.WRBUS, driven.WRBUS)) << at;
            ASSERT_EQ(Colour(r.f1733, "Line24"), SharedLine(lines.FCBUS, driven.FCBUS)) << at;
            ASSERT_EQ(Caption(r.f17, "Label7(1)"),
                      driven.ABUS == 1 ? DmaHex4(r.m->bus.ABUS) : std::string("highZ"))
                << at;
            // A flip-flop changes only to what its drawn input showed before the change.
            const Rgb rds = Colour(r.f173, "Line8(0)");
            if (steps > 0 && rds != lastRds) {
                ASSERT_EQ(rds, lastRdsIn) << at;
            }
            const Rgb rd = Colour(r.f1733, "Line20");
            if (steps > 0 && rd == ActiveColour && lastRd != ActiveColour) {
                ASSERT_EQ(lastRdSet, ActiveColour) << at;
            }
            lastRds = rds;
            lastRdsIn = Colour(r.f173, "Line1");
            lastRd = rd;
            lastRdSet = Colour(r.f1733, "Line5");
            holding += s.hldas;
            reads += s.read & s.hldas;
            writes += s.write & s.hldas;
        }
        EXPECT_EQ(r.m->cpu.HaltFlag, 1) << mode.name;
        EXPECT_GT(holding, 0) << mode.name;
        EXPECT_GT(writes, 0) << mode.name;
        if (std::string(mode.cr) != "x.25") {
            EXPECT_GT(reads, 0) << mode.name;
        }
        EXPECT_EQ(r.pen.PenColour.green, 0) << mode.name;
        EXPECT_GT(stepsSeen.size(), 5u) << mode.name;
    }
}

}  // namespace
}  // namespace drimo
