/*
 * Tests each interrupt unit painter by writing signal entries and bus drive flags into a UnitSnap,
 * painting one window and comparing part colours and captions with per-case expectations. Most
 * tests are tables of cases, each painted on a fresh UnitSnap. The bus tests reuse one snap and
 * paint it both driven and floating. Several tests also check that the pen's green is 0 after
 * painting and that clocks keep colour 0. One test checks that the maskable priority code agrees
 * between the address window and the maskable interrupt window.
 */
#include "core/painters/interrupt_painters.h"

#include <gtest/gtest.h>

#include "tests/core/painters/unit_snap.h"

namespace drimo {
namespace {

using namespace testing;

// Signal table indices used by these tests; PRIRR1 to PRIRR3 are the three consecutive entries
// from kPrirr1 on.
constexpr int kInta = 126, kPrirr1 = 137, kPrinm = 140, kPrirr = 141, kPradr = 142;
constexpr int kPrcod = 143, kPrins = 144, kAccprirr = 145, kGrop = 146, kTrinm = 151;
constexpr int kIntregOut = 62, kIvtpOut = 65, kIntregIn = 66, kLdprcod = 67, kClirr = 70;
constexpr int kClinm = 71, kClprcod = 72;

TEST(InterruptServiceUnitPainter, RequestsMaskAndPriority) {
    const struct {
        const char* what;
        const char* imr;
        const char* prirr;  // PRIRR1..3
        const char* psw;
        Rgb irm1, irm2, irm3, prl1, prl0, prekid;
    } cases[] = {
        {"nothing pending", "F", "000", "0000", B, B, B, B, B, B},
        {"PRIRR2 masked off", "B", "010", "0000", B, B, B, B, B, B},
        {"irm1 and irm3", "F", "101", "0000", R, B, R, R, R, B},
        {"PSW T alone", "F", "000", "4000", B, B, B, B, B, R},
    };
    for (const auto& c : cases) {
        UnitSnap s;
        // IMR is a hex mask with bit k for PRIRRk, so "B" (1011) masks off PRIRR2 only.
        s[entry::IMR] = c.imr;
        // Each character of prirr goes to its own entry, PRIRR1 first.
        for (int k = 0; k < 3; ++k) s[kPrirr1 + k] = std::string(1, c.prirr[k]);
        // PSW 4000 sets bit 14, T. With pending requests but PSW 0000, prekid stays off.
        s[entry::PSW] = c.psw;
        const FormState f = s.Paint(Paint_InterruptServiceUnit);
        EXPECT_EQ(Colour(f, "Line17"), c.irm1) << c.what;
        EXPECT_EQ(Colour(f, "Label6(5)"), c.irm2) << c.what;
        EXPECT_EQ(Colour(f, "Line19"), c.irm3) << c.what;
        // irm1 and irm3 pending give priority code 3, so both prl bits light.
        EXPECT_EQ(Colour(f, "Line5"), c.prl1) << c.what;
        EXPECT_EQ(Colour(f, "Label4(5)"), c.prl0) << c.what;
        EXPECT_EQ(Colour(f, "Line10"), c.prekid) << c.what;
        EXPECT_EQ(Colour(f, "Line12(2)"), c.prekid) << c.what;  // PSWT
        // These parts stay B in every case.
        for (const char* l : {"Line11(0)", "Line3(0)", "Line13(3)", "Line14(1)", "Line15(2)"})
            EXPECT_EQ(Colour(f, l), B) << c.what << " " << l;
    }
}

TEST(InterruptServiceUnitPainter, FloatingRequestLinesAndTheBus) {
    UnitSnap s;
    s[entry::intr1] = s[entry::intr2] = s[entry::intr3] = "1";
    s[entry::IRH] = "1234";
    s[entry::IBUS] = "ABCD";
    // intr2 and the bus are left undriven, so their parts turn O and the two captions read highZ,
    // while intr1 and intr3 stay R.
    s.view.Flag(BusLine::intr2) = 0;
    s.view.Flag(BusLine::IBUS) = 0;
    const FormState f = s.Paint(Paint_InterruptServiceUnit);
    EXPECT_EQ(Colour(f, "Line2(10)"), R);
    EXPECT_EQ(Colour(f, "Line2(9)"), O);
    EXPECT_EQ(Colour(f, "Label4(2)"), O);
    EXPECT_EQ(Colour(f, "Line2(8)"), R);
    EXPECT_EQ(Caption(f, "Label7"), "highZ");
    EXPECT_EQ(Caption(f, "Label8"), "highZ");
    // Both taps of M with their heads each way float with the bus, and turn silver with it.
    constexpr const char* kTaps[] = {"Line22(0)",  "Line22(1)",  "Line23(0)",  "Line23(1)",
                                     "Label29(0)", "Label29(1)", "Label29(2)", "Label29(3)"};
    for (const char* c : kTaps) EXPECT_EQ(Colour(f, c), O) << c;
    // IRH is shown whatever the bus state.
    EXPECT_EQ(Caption(f, "Label3(1)"), "1234");
    EXPECT_EQ(s.pen.PenColour.green, 0);
    // Driving the bus again on the same snap shows its value and turns the taps Si.
    s.view.Flag(BusLine::IBUS) = 1;
    const FormState g = s.Paint(Paint_InterruptServiceUnit);
    EXPECT_EQ(Caption(g, "Label8"), "ABCD");
    for (const char* c : kTaps) EXPECT_EQ(Colour(g, c), Si) << c;
}

TEST(MaskableInterruptPainter, ComparatorAndGateAsTheProcessorComputedThem) {
    const struct {
        const char* what;
        const char* imr;
        const char* prirr;
        const char* psw;  // I is bit 15, L1 L0 bits 5 and 4
        const char* acc;
        const char* out;
        Rgb imrprirr, prl1, prl0, acc_, gate, pswI;
    } cases[] = {
        {"all masked off", "0", "111", "0000", "0", "0", B, B, B, B, B, B},
        {"irm1 at level 1", "F", "100", "8010", "0", "0", R, B, R, B, B, R},
        {"irm2 and irm3 at level 2", "F", "011", "8020", "1", "1", R, R, R, R, R, R},
        {"I off", "F", "001", "0000", "1", "0", R, R, R, R, B, B},
    };
    for (const auto& c : cases) {
        UnitSnap s;
        s[entry::IMR] = c.imr;
        for (int k = 0; k < 3; ++k) s[kPrirr1 + k] = std::string(1, c.prirr[k]);
        s[entry::PSW] = c.psw;
        s[kAccprirr] = c.acc;
        s[kPrirr] = c.out;
        // INTA is set in every case.
        s[kInta] = "1";
        const FormState f = s.Paint(Paint_MaskableInterrupt);
        // Line8(1) follows the PRIRR1 entry alone, before masking.
        EXPECT_EQ(Colour(f, "Line8(1)"), c.prirr[0] == '1' ? R : B) << c.what;
        // The heads at the mask gates are painted with their lines.
        for (const char* head : {"Label3(9)", "Label3(10)", "Label3(11)"})
            EXPECT_EQ(Colour(f, head), std::string(c.imr) == "F" ? R : B) << c.what << head;
        for (int k = 0; k < 3; ++k) {
            const std::string head = "Label3(" + std::to_string(12 + k) + ")";
            EXPECT_EQ(Colour(f, head), c.prirr[k] == '1' ? R : B) << c.what << head;
        }
        // Line16 lights when any pending request has its mask bit set, so IMR 0 leaves it B.
        EXPECT_EQ(Colour(f, "Line16"), c.imrprirr) << c.what;
        EXPECT_EQ(Colour(f, "Line20(2)"), c.prl1) << c.what;
        EXPECT_EQ(Colour(f, "Label3(4)"), c.prl1) << c.what;
        EXPECT_EQ(Colour(f, "Line19(0)"), c.prl0) << c.what;
        EXPECT_EQ(Colour(f, "Line18(2)"), c.acc_) << c.what;
        EXPECT_EQ(Colour(f, "Label3(8)"), c.gate) << c.what;
        // Line17(1) follows PSW bit 15, set in 8010 and 8020.
        EXPECT_EQ(Colour(f, "Line17(1)"), c.pswI) << c.what;
        // Decoder output 0 and coder input 0 are always off, the coder's enable always on.
        EXPECT_EQ(Colour(f, "Line28"), B) << c.what;
        EXPECT_EQ(Colour(f, "Line15(1)"), B) << c.what;
        EXPECT_EQ(Colour(f, "Line29"), R) << c.what;
    }
}

TEST(MaskableRequestRegisterPainter, RowsOfTheRequestLines) {
    const struct {
        const char* what;
        int driven;
        const char* level;
        int pswE;
        int pintr;
        Rgb bus, active, sintr, load;
    } cases[] = {
        {"nobody requests", 0, "1", 0, 0, O, B, B, B},
        {"pulled low, E 0", 1, "0", 0, 0, B, R, R, R},
        {"pulled low, E 1, no edge yet", 1, "0", 1, 0, B, R, B, B},
        {"idle, E 1, edge latched", 1, "1", 1, 1, R, B, R, R},
    };
    for (const auto& c : cases) {
        UnitSnap s;
        s[entry::intr2] = c.level;
        s.view.Flag(BusLine::intr2) = static_cast<std::uint8_t>(c.driven);
        // PSW 1000 sets bit 12, E.
        s[entry::PSW] = c.pswE ? "1000" : "0000";
        s[149] = c.pintr ? "1" : "0";
        // SINTR as the unit takes it: the line while E is 0, the edge flip-flop while it is 1.
        s.m->cpu.irq.SINTR[2] =
            static_cast<std::uint8_t>(c.pswE ? c.pintr : (c.driven && c.level[0] == '0' ? 1 : 0));
        // LDPRCOD is on in every case, so the load line matches SINTR in each.
        s[kLdprcod] = "1";
        const FormState f = s.Paint(Paint_MaskableRequestRegister);
        // An undriven line reads O on the bus. A driven low line lights the active parts, and the
        // bus line is R only when driven high.
        EXPECT_EQ(Colour(f, "Line24(1)"), c.bus) << c.what;
        EXPECT_EQ(Colour(f, "Line6(9)"), c.active) << c.what;
        EXPECT_EQ(Colour(f, "Shape3(2)"), c.active) << c.what;
        EXPECT_EQ(Colour(f, "Line4(16)"), c.sintr) << c.what;
        EXPECT_EQ(Colour(f, "Line4(19)"), c.load) << c.what;
        EXPECT_EQ(Colour(f, "Line4(20)"), B) << c.what;  // the other rows' loads
        // Line2(9) follows PSW E.
        EXPECT_EQ(Colour(f, "Line2(9)"), c.pswE ? R : B) << c.what;
        EXPECT_EQ(Colour(f, "Line2(2)"), 0u) << c.what;  // clocks keep their design colour
        EXPECT_EQ(s.pen.PenColour.green, 0) << c.what;
    }
}

TEST(MaskableRequestRegisterPainter, ClirrClearsTheRowOfThePswLevel) {
    const struct {
        const char* psw;
        const char* clirr;
        Rgb level3, level2, level1;
    } cases[] = {
        {"0020", "1", B, R, B}, {"0030", "1", R, B, B}, {"0010", "1", B, B, R},
        {"0000", "1", B, B, B}, {"0020", "0", B, B, B},
    };
    for (const auto& c : cases) {
        UnitSnap s;
        s[entry::PSW] = c.psw;
        s[kClirr] = c.clirr;
        const FormState f = s.Paint(Paint_MaskableRequestRegister);
        EXPECT_EQ(Colour(f, "Line4(22)"), c.level3) << c.psw << c.clirr;
        EXPECT_EQ(Colour(f, "Shape3(3)"), c.level2) << c.psw << c.clirr;
        EXPECT_EQ(Colour(f, "Line4(10)"), c.level1) << c.psw << c.clirr;
        // Line8(4) follows CLIRR itself at every level.
        EXPECT_EQ(Colour(f, "Line8(4)"), c.clirr[0] == '1' ? R : B) << c.psw << c.clirr;
    }
}

TEST(MaskRegisterPainter, SelectLoadDriveAndTheBits) {
    const struct {
        const char* what;
        const char* irh;
        const char* in;
        const char* out;
        Rgb select, load, drive, irh0;
    } cases[] = {
        {"selected, load", "1230", "1", "0", R, R, B, B},
        {"IRH 0001, load", "1231", "1", "0", B, B, B, R},
        {"selected, drive", "0000", "0", "1", R, B, R, B},
    };
    for (const auto& c : cases) {
        UnitSnap s;
        s[entry::IRH] = c.irh;
        s[kIntregIn] = c.in;
        s[kIntregOut] = c.out;
        // IMR 8 sets only bit 3, so only the IMR3 line lights.
        s[entry::IMR] = "8";
        const FormState f = s.Paint(Paint_MaskRegister);
        EXPECT_EQ(Colour(f, "Line8"), c.select) << c.what;
        EXPECT_EQ(Colour(f, "Line9(0)"), c.load) << c.what;
        for (const char* l : {"Line16(0)", "Line16(5)", "Line16(10)", "Shape4(12)"})
            EXPECT_EQ(Colour(f, l), c.drive) << c.what << " " << l;
        EXPECT_EQ(Colour(f, "Line20"), c.irh0) << c.what;
        EXPECT_EQ(Colour(f, "Line2(3)"), R) << c.what;  // IMR3
        for (const char* l : {"Line2(4)", "Line2(8)", "Line2(10)"})
            EXPECT_EQ(Colour(f, l), B) << c.what << " " << l;
    }
}

TEST(MaskRegisterPainter, FloatingBusBits) {
    UnitSnap s;
    // 0005 has bits 0 and 2 set, so while driven M0 reads R and M1 and M3 read B. Undriven, every
    // bit reads O and the caption reads highZ.
    s[entry::IBUS] = "0005";
    for (int driven : {1, 0}) {
        s.view.Flag(BusLine::IBUS) = static_cast<std::uint8_t>(driven);
        const FormState f = s.Paint(Paint_MaskRegister);
        EXPECT_EQ(Colour(f, "Line2(14)"), driven ? R : O);  // M0
        EXPECT_EQ(Colour(f, "Shape4(8)"), driven ? B : O);  // M1
        EXPECT_EQ(Colour(f, "Line6(3)"), driven ? B : O);   // M3
        EXPECT_EQ(Caption(f, "Label8"), driven ? "0005" : "highZ");
        EXPECT_EQ(Colour(f, "Line6(13)"), driven ? Si : O);
        EXPECT_EQ(Colour(f, "Line6(2)"), 0u);  // the clock is never written
        EXPECT_EQ(s.pen.PenColour.green, 0);
    }
}

TEST(InternalInterruptPainter, FlipFlopInputs) {
    const struct {
        const char* what;
        const char* ld;
        const char* grop;
        const char* clprcod;
        const char* trinm;
        Rgb set, noGrop, clear, trinm_, prinmIn, grop_;
    } cases[] = {
        {"load, no error", "1", "0", "0", "0", B, R, R, B, B, B},
        {"load, error", "1", "1", "0", "0", R, B, B, B, B, R},
        {"load, error, clprcod", "1", "1", "1", "0", R, B, R, B, B, R},
        {"clprcod alone", "0", "0", "1", "0", B, B, R, B, B, B},
        {"TRINM without load", "0", "0", "0", "1", B, B, B, R, B, B},
        {"TRINM with load", "1", "0", "0", "1", B, R, R, R, R, B},
    };
    for (const auto& c : cases) {
        UnitSnap s;
        s[kLdprcod] = c.ld;
        s[kGrop] = c.grop;
        s[kClprcod] = c.clprcod;
        s[kTrinm] = c.trinm;
        // IRH is shown whatever the other entries.
        s[entry::IRH] = "FEDC";
        const FormState f = s.Paint(Paint_InternalInterrupt);
        EXPECT_EQ(Colour(f, "Line7(1)"), c.set) << c.what;
        EXPECT_EQ(Colour(f, "Line8"), c.noGrop) << c.what;
        EXPECT_EQ(Colour(f, "Line4(5)"), c.clear) << c.what;
        EXPECT_EQ(Colour(f, "Line5(0)"), c.trinm_) << c.what;
        EXPECT_EQ(Colour(f, "Line7(0)"), c.prinmIn) << c.what;
        EXPECT_EQ(Colour(f, "Shape3"), c.grop_) << c.what;
        EXPECT_EQ(Caption(f, "Label3(46)"), "FEDC") << c.what;
        EXPECT_EQ(Colour(f, "Line2(5)"), 0u) << c.what;  // a clock
        EXPECT_EQ(Colour(f, "Line2(14)"), R) << c.what;  // an mr input
    }
    // CLINM alone lights the five Line4 clear lines and Shape4(2).
    UnitSnap s;
    s[kClinm] = "1";
    const FormState f = s.Paint(Paint_InternalInterrupt);
    for (const char* l : {"Line4(0)", "Line4(1)", "Line4(2)", "Line4(3)", "Line4(4)", "Shape4(2)"})
        EXPECT_EQ(Colour(f, l), R) << l;
}

TEST(InterruptAddressPainter, DecoderAndIvtpEnables) {
    const struct {
        const char* what;
        const char* irh;
        const char* in;
        const char* out;
        const char* ivtpOut;
        Rgb decoded, imIn, regOut, imOut;
    } cases[] = {
        {"0001 with INTREGin", "0001", "1", "0", "0", R, R, B, B},
        {"0011 with INTREGin", "0003", "1", "0", "0", B, B, B, B},
        {"0001 with INTREGout", "0001", "0", "1", "0", R, B, R, R},
        {"IVTPout alone", "0000", "0", "0", "1", B, B, B, R},
    };
    for (const auto& c : cases) {
        UnitSnap s;
        s[entry::IRH] = c.irh;
        s[kIntregIn] = c.in;
        s[kIntregOut] = c.out;
        s[kIvtpOut] = c.ivtpOut;
        const FormState f = s.Paint(Paint_InterruptAddress);
        EXPECT_EQ(Colour(f, "Line8"), c.decoded) << c.what;
        EXPECT_EQ(Colour(f, "Shape4(2)"), c.decoded) << c.what;
        EXPECT_EQ(Colour(f, "Line9(1)"), c.imIn) << c.what;
        EXPECT_EQ(Colour(f, "Line15(0)"), c.regOut) << c.what;
        EXPECT_EQ(Colour(f, "Line16(5)"), c.imOut) << c.what;
        // Line12 follows INTREGin with or without the decode.
        EXPECT_EQ(Colour(f, "Line12"), c.in[0] == '1' ? R : B) << c.what;
    }
}

// Each encoder gives the priority code of the inputs it is drawn with: the masked requests for the
// maskable one (a request whose mask bit is 0 raises no code), PRCOD over PRADR over PRINM for the
// internal one, whose input 0, PSWT, gives the code of no input.
TEST(InterruptAddressPainter, EncodersGiveThePriorityCodeOfTheirInputs) {
    const struct {
        const char* what;
        const char* imr;
        const char* prirr;     // PRIRR1..3
        const char* internal;  // PRCOD, PRADR, PRINM
        const char* psw;
        Rgb irm2, mask1, mask0, inner1, inner0;
    } cases[] = {
        {"PRIRR2 masked off", "B", "010", "000", "0000", B, B, B, B, B},
        {"PRIRR2 masked off, irm1", "B", "110", "000", "0000", B, B, R, B, B},
        {"PRIRR1 and PRIRR2", "F", "110", "000", "0000", R, R, B, B, B},
        {"all three", "F", "111", "000", "0000", R, R, R, B, B},
        {"PRIRR3 masked off, irm2", "7", "011", "000", "0000", R, R, B, B, B},
        {"PRCOD and PRINM", "F", "000", "101", "0000", B, B, B, R, R},
        {"PRADR and PRINM", "F", "000", "011", "0000", B, B, B, R, B},
        {"PRINM", "F", "000", "001", "0000", B, B, B, B, R},
        {"PSWT alone", "F", "000", "000", "4000", B, B, B, B, B},
    };
    // With IMR 7 (bit 3 clear) and PRIRR2 and PRIRR3 pending, PRIRR3 is masked and the code is 2,
    // so mask1 is R and mask0 is B. Internally PRCOD gives code 3, PRADR 2 and PRINM 1.
    for (const auto& c : cases) {
        UnitSnap s;
        s[entry::IMR] = c.imr;
        for (int k = 0; k < 3; ++k) s[kPrirr1 + k] = std::string(1, c.prirr[k]);
        s[kPrcod] = std::string(1, c.internal[0]);
        s[kPradr] = std::string(1, c.internal[1]);
        s[kPrinm] = std::string(1, c.internal[2]);
        s[entry::PSW] = c.psw;
        const FormState f = s.Paint(Paint_InterruptAddress);
        EXPECT_EQ(Colour(f, "Line30(1)"), c.irm2) << c.what;
        EXPECT_EQ(Colour(f, "Line25(1)"), c.mask1) << c.what;
        EXPECT_EQ(Colour(f, "Line26(1)"), c.mask0) << c.what;
        EXPECT_EQ(Colour(f, "Line25(0)"), c.inner1) << c.what;
        EXPECT_EQ(Colour(f, "Line26(0)"), c.inner0) << c.what;
        // The PSWT line is R only in the 4000 case.
        EXPECT_EQ(Colour(f, "Line32(0)"), c.psw[0] == '4' ? R : B) << c.what;  // PSWT
        EXPECT_EQ(Colour(f, "Line24(1)"), R) << c.what;  // the constant 1 for M2
        EXPECT_EQ(Colour(f, "Line32(1)"), B) << c.what;
        // The maskable code is the level window 1141 shows as prl1 prl0.
        const FormState mi = s.Paint(Paint_MaskableInterrupt);
        EXPECT_EQ(Colour(mi, "Line20(0)"), c.mask1) << c.what;
        EXPECT_EQ(Colour(mi, "Line19(0)"), c.mask0) << c.what;
    }
}

TEST(InterruptAddressPainter, BusBitsAndValues) {
    UnitSnap s;
    // 8005 has bits 15, 2 and 0 set, so while driven M15 and M0 read R and M1 reads B. IVTP's
    // caption does not depend on the bus flag.
    s[entry::IBUS] = "8005";
    s[entry::IVTP] = "000C";
    for (int driven : {1, 0}) {
        s.view.Flag(BusLine::IBUS) = static_cast<std::uint8_t>(driven);
        const FormState f = s.Paint(Paint_InterruptAddress);
        EXPECT_EQ(Colour(f, "Line27(13)"), driven ? R : O);  // M15
        EXPECT_EQ(Colour(f, "Shape4(6)"), driven ? R : O);   // M0
        EXPECT_EQ(Colour(f, "Line27(3)"), driven ? B : O);   // M1
        EXPECT_EQ(Colour(f, "Line2(0)"), driven ? Si : O);
        EXPECT_EQ(Caption(f, "Label7(2)"), driven ? "8005" : "highZ");
        EXPECT_EQ(Caption(f, "Label7(1)"), "000C");
        EXPECT_EQ(s.pen.PenColour.green, 0);
        // Painting the same snap again gives the same look, so one paint leaves nothing in the
        // snap that changes the next.
        EXPECT_TRUE(SameLook(f, s.Paint(Paint_InterruptAddress)));
    }
}

}  // namespace
}  // namespace drimo
