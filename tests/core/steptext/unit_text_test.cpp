/*
 * These tests fix the exact text the memory, DMA, peripheral controller (KP) and device (PER)
 * builders produce, line by line and joined by CR LF. Each text depends on its step counters and
 * the language. The helpers Simulated, Dma and Kp fill a StepTextInputs with SimulationAdvanced
 * set to 1 and the counters of one device index, so Text_GetStepText always rebuilds. The expected
 * texts spell out the indents as counts of blanks, and these differ by unit and language.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/steptext/step_texts.h"
#include "tests/core/steptext/text_helpers.h"

namespace drimo {
namespace {

using test::Blanks;
using test::Lines;

// SimulationAdvanced must be 1, or Text_GetStepText would return the stored field instead of
// building one.
StepTextInputs Simulated(std::string_view language) {
    StepTextInputs in;
    in.CurrentLanguage = language;
    in.SimulationAdvanced = 1;
    return in;
}

struct MemCase {
    const char* language;
    int step;
    std::string expected;
};

// The memory text is chosen by MemStep and language alone. Steps 1 and 2 end in an empty line,
// that is a trailing CR LF. Steps 3 and -1 have no text, and the result is "" rather than the old
// field.
TEST(MemStepText, EveryStepInEveryLanguage) {
    // The S wait text is named once because it is also the shape the S_CE case takes, apart from
    // its accented letters.
    const std::string waitS = Lines(
        {"T = 00   if (rw, ldTIME)", "* Faza cekanja na zahtev mastera na magistrali",
         "* Ako ima zahteva za obradom (rw=1) postavlja", "  se ldTIME i prelazi na stanje T=01"});
    const MemCase cases[] = {
        {"S", 0, waitS},
        {"S_CE", 0,
         Lines({"T = 00   if (rw, ldTIME)", "* Faza čekanja na zahtev mastera na magistrali",
                "* Ako ima zahteva za obradom (rw=1) postavlja",
                "  se ldTIME i prelazi na stanje T=01"})},
        {"E", 0,
         Lines({"T = 00   if (rw, ldTIME)", "* Waiting for bus master request",
                "* If there is bus master request (rw=1)",
                "  set signal ldTIME=1 and go to T=01 state"})},
        {"E", 1,
         Lines({"T = 01   OEfcbus, if (access*rds, PDRin),",
                Blanks(26) + "if (not(access), decTIME)",
                "* Read bus cycle (rds=1) or write bus cycle (wrs=1)", ""})},
        {"S_CE", 1,
         Lines({"T = 01   OEfcbus, if (access*rds, PDRin),",
                Blanks(26) + "if (not(access), decTIME)",
                "* Obrada ciklusa čitanja (rds=1) ili upisa (wrs=1)", ""})},
        {"E", 2,
         Lines({"T = 02   OEfcbus, if (rw, fcbus), if (rds, OEdata)",
                "* Read bus cycle (rds=1) or write bus cycle (wrs=1)", ""})},
        {"S", 2,
         Lines({"T = 02   OEfcbus, if (rw, fcbus), if (rds, OEdata)",
                "* Obrada ciklusa citanja (rds=1) ili upisa (wrs=1)", ""})},
        {"S", 3, ""},
        {"E", -1, ""},
    };
    for (const MemCase& c : cases) {
        StepTexts texts;
        // "old" is seeded so a case that expects "" proves the field was overwritten, not left
        // alone.
        texts.MemStepText = "old";
        StepTextInputs in = Simulated(c.language);
        in.MemStep = c.step;
        EXPECT_EQ(texts.Text_GetStepText("MEM", 0, in), c.expected)
            << c.language << " step " << c.step;
        // The returned text is also what the field now holds.
        EXPECT_EQ(texts.MemStepText, c.expected) << c.language << " step " << c.step;
    }
}

// Each counter array is indexed by device number, so the n given here must be the device asked of
// Text_GetStepText.
StepTextInputs Dma(std::string_view language, int n, int tper, int tbus, int tmem, int tdevice) {
    StepTextInputs in = Simulated(language);
    in.DmaStepPer[static_cast<std::size_t>(n)] = tper;
    in.DmaStepBus[static_cast<std::size_t>(n)] = tbus;
    in.DmaStepMem[static_cast<std::size_t>(n)] = tmem;
    in.DeviceState[static_cast<std::size_t>(n)] = tdevice;
    return in;
}

struct UnitCase {
    const char* name;
    StepTextInputs in;
    int device;
    std::string expected;
};

// The header shows each counter as two upper-case hex digits: Tmem 16 gives "10", 12 gives "0C",
// 29 gives "1D" and 11 gives "0B". A Tmem with no memory action, 12 or 29 here, drops the DmaMEM
// line entirely. Tdevice 3 leaves only the device prefix. DmaPer, DmaCPU and DmaMEM continuations
// start at 25 blanks, except DmaPer at Tper 4 (24) and the long DmaMEM condition at Tmem 1 (60).
TEST(DmaStepText, Examples) {
    // The device line at Tdevice 0 in S, continued at 24 blanks, is shared by every S case whose
    // device is idle.
    const std::string device0S = "Periferija: T=00  if (reqrd, (stRQ, ldTIME)),\r\n" + Blanks(24) +
                                 "if (reqwr, (stRQ, ldTIME))";
    const UnitCase cases[] = {
        {"all steps 0, S", Dma("S", 9, 0, 0, 0, 0), 9,
         Lines({"Tper=00, Tbus=00, Tmem=00, Tdevice=00",
                "DmaPer:   T=00  if (CR2*not(done)*pm, stRDDRper),",
                Blanks(25) + "if (CR2*not(done)*mp, clWRDRper)",
                "DmaCPU:  T=00  if ((rds+wrs+intas), OEfcbus)",
                "DmaMEM: T=00  if (CR2*done, stSR0),", Blanks(25) + "if (CR2*done*CR1, stintr)",
                device0S})},
        {"Tmem 16 shows 10 and five lines", Dma("S", 10, 2, 0, 16, 0), 10,
         Lines({"Tper=02, Tbus=00, Tmem=10, Tdevice=00", "DmaPer:   T=02  -",
                "DmaCPU:  T=00  if ((rds+wrs+intas), OEfcbus)",
                "DmaMEM: T=10  decWCR, if (not(CR7), clhold),",
                Blanks(25) + "if (not(CR6)*CR5, incAR1),", Blanks(25) + "if (CR6*CR5, decAR1),",
                Blanks(25) + "if (not(CR6), incAR2),", Blanks(25) + "if (CR6, decAR2)", device0S})},
        {"Tmem 12 has no lines", Dma("S", 11, 7, 0, 12, 0), 11,
         Lines({"Tper=07, Tbus=00, Tmem=0C, Tdevice=00", "DmaPer:   T=07  -",
                "DmaCPU:  T=00  if ((rds+wrs+intas), OEfcbus)", device0S})},
        {"Tmem 29 shows 1D", Dma("S", 12, 3, 0, 29, 0), 12,
         Lines({"Tper=03, Tbus=00, Tmem=1D, Tdevice=00", "DmaPer:   T=03  ldDRAUX",
                "DmaCPU:  T=00  if ((rds+wrs+intas), OEfcbus)", device0S})},
        {"Tmem 1 breaks at 60 blanks", Dma("S", 9, 2, 0, 1, 0), 9,
         Lines({"Tper=02, Tbus=00, Tmem=01, Tdevice=00", "DmaPer:   T=02  -",
                "DmaCPU:  T=00  if ((rds+wrs+intas), OEfcbus)",
                "DmaMEM: T=01  if (CR2*not(RDDR)*not(hldas),", Blanks(60) + "sthold)", device0S})},
        {"E with Tdevice 2", Dma("E", 9, 1, 3, 5, 2), 9,
         Lines({"Tper=01, Tbus=03, Tmem=05, Tdevice=02", "DmaPer:   T=01  reqrd",
                "DmaCPU:  T=03  OEfcbus, if (intas, fcbus),", Blanks(25) + "if (intas, IERout),",
                Blanks(25) + "if (not(intas), clintr)", "DmaMEM: T=05  -",
                "Peripheral: T=02  if (not(access)*RQ, decTIME),",
                Blanks(26) + "if (access*RQ, reqwr_done),",
                Blanks(26) + "if (access*RQ, (REGin, clRQ)),",
                Blanks(26) + "if (access*RQ, incENTRY)"})},
        {"Tdevice 3 ends with the prefix", Dma("S_CE", 9, 1, 0, 11, 3), 9,
         Lines({"Tper=01, Tbus=00, Tmem=0B, Tdevice=03", "DmaPer:   T=01  reqrd",
                "DmaCPU:  T=00  if ((rds+wrs+intas), OEfcbus)", "DmaMEM: T=0B  -",
                "Periferija: "})},
        {"Tper 4 continues at 24 blanks", Dma("S", 9, 4, 1, 5, 0), 9,
         Lines({"Tper=04, Tbus=01, Tmem=05, Tdevice=00", "DmaPer:   T=04  if (CR2*RDDR, ldDR),",
                Blanks(24) + "if (RDDR, clRDDRper)", "DmaCPU:  T=01  OEfcbus, if (rds, fcbus),",
                Blanks(25) + "if (rds*selCR, CRout),", Blanks(25) + "if (rds*selSR, SRout),",
                Blanks(25) + "if (rds*selIER, IERout),", Blanks(25) + "if (rds*selWCR, WCRout)",
                "DmaMEM: T=05  -", device0S})},
    };
    for (const UnitCase& c : cases) {
        StepTexts texts;
        EXPECT_EQ(texts.Text_GetStepText("DMA", c.device, c.in), c.expected) << c.name;
    }
}

// The KP has no memory counter, so its header holds three counters.
StepTextInputs Kp(std::string_view language, int n, int tper, int tbus, int tdevice) {
    StepTextInputs in = Simulated(language);
    in.KpStepPer[static_cast<std::size_t>(n)] = tper;
    in.KpStepBus[static_cast<std::size_t>(n)] = tbus;
    in.DeviceState[static_cast<std::size_t>(n)] = tdevice;
    return in;
}

// The KP header prints counters in decimal: Tper 12 shows as "12", not "0C". A Tper outside 0 to
// 7, as in the third case, drops the KonPer line. KonPer and KonCPU continuations sit at 24
// blanks. The device's continuations sit at 24 blanks in S and at 26 in E, matching the longer
// "Peripheral: " prefix.
TEST(KpStepText, Examples) {
    const UnitCase cases[] = {
        {"controller 3, all steps 0, S", Kp("S", 3, 0, 0, 0), 3,
         Lines({"Tper=00, Tbus=00, Tdevice=00", "KonPer:   T=00  if (CR2*not(CR0), stSR0),",
                Blanks(24) + "if (CR2*not(CR0), clWRDRper),",
                Blanks(24) + "if (CR2*CR1*not(CR0), stintr),",
                Blanks(24) + "if (CR2*CR0, stRDDRper)",
                "KonCPU:  T=00  if ((rds+wrs+intas), OEfcbus)",
                "Periferija: T=00  if (reqrd, (stRQ, ldTIME)),",
                Blanks(24) + "if (reqwr, (stRQ, ldTIME))"})},
        {"Tper 5, Tbus 2, E", Kp("E", 8, 5, 2, 1), 8,
         Lines({"Tper=05, Tbus=02, Tdevice=01", "KonPer:   T=05  if (CR2*WRDR, (DRAUXin, stSR0)),",
                Blanks(24) + "if (CR2*WRDR, clWRDRper),", Blanks(24) + "if (CR2*CR1*WRDR, stintr)",
                "KonCPU:  T=02  OEfcbus, if (wrs, fcbus),", Blanks(24) + "if (wrs*selCR, CRin),",
                Blanks(24) + "if (wrs*selDR, DRin),", Blanks(24) + "if (wrs*selIER, IERin),",
                Blanks(24) + "if (not(wrs)*selDR, clSR0bus),",
                Blanks(24) + "if (not(wrs)*selDR, stWRDRbus)",
                "Peripheral: T=01  if (not(access)*RQ, decTIME),",
                Blanks(26) + "if (access*RQ, reqrd_done),",
                Blanks(26) + "if (access*RQ, (REGout, ldPRP)),",
                Blanks(26) + "if (access*RQ, clRQ),", Blanks(26) + "if (access*RQ, incENTRY)"})},
        {"Tper outside 0..7, decimal steps", Kp("S", 1, 12, 3, 2), 1,
         Lines({"Tper=12, Tbus=03, Tdevice=02", "KonCPU:  T=03  OEfcbus, if (intas, fcbus),",
                Blanks(24) + "if (intas, IERout),", Blanks(24) + "if (not(intas), clintr)",
                "Periferija: T=02  if (not(access)*RQ, decTIME),",
                Blanks(24) + "if (access*RQ, reqwr_done),",
                Blanks(24) + "if (access*RQ, (REGin, clRQ)),",
                Blanks(24) + "if (access*RQ, incENTRY)"})},
    };
    for (const UnitCase& c : cases) {
        StepTexts texts;
        EXPECT_EQ(texts.Text_GetStepText("KP", c.device, c.in), c.expected) << c.name;
    }
}

// One StepTexts serves all three calls, since each call rebuilds the field from the inputs. S_CE
// continues at 24 blanks.
TEST(DeviceStepText, Examples) {
    StepTextInputs in = Simulated("S_CE");
    in.DeviceState[11] = 1;
    StepTexts texts;
    EXPECT_EQ(
        texts.Text_GetStepText("PER", 11, in),
        Lines({"Periferija: T=01  if (not(access)*RQ, decTIME),",
               Blanks(24) + "if (access*RQ, reqrd_done),",
               Blanks(24) + "if (access*RQ, (REGout, ldPRP)),",
               Blanks(24) + "if (access*RQ, clRQ),", Blanks(24) + "if (access*RQ, incENTRY)"}));

    in.CurrentLanguage = "E";
    in.DeviceState[4] = 3;
    // Device state 3 in E yields just the prefix with its trailing blank.
    EXPECT_EQ(texts.Text_GetStepText("PER", 4, in), "Peripheral: ");

    // An unknown language code has neither prefix nor indent.
    in.CurrentLanguage = "X";
    in.DeviceState[4] = 0;
    EXPECT_EQ(texts.Text_GetStepText("PER", 4, in),
              "T=00  if (reqrd, (stRQ, ldTIME)),\r\nif (reqwr, (stRQ, ldTIME))");
}

// A device number outside the unit's range gives "" and replaces the old field. DMA answers to 9
// to 12, so 0, 8, 13, -1 and 32767 fail. The KP rejects 0 and 9, while 1, 3 and 8 work above. PER
// rejects 0 and 13, while 4 and 11 work above.
TEST(UnitStepText, DeviceNumberOutsideTheUnitsRangeGivesAnEmptyText) {
    const StepTextInputs in = Simulated("S");
    for (int n : {0, 8, 13, -1, 32767}) {
        StepTexts texts;
        texts.DmaStepText = "old";
        EXPECT_EQ(texts.Text_GetStepText("DMA", n, in), "") << n;
    }
    for (int n : {0, 9, -3}) {
        StepTexts texts;
        texts.KpStepText = "old";
        EXPECT_EQ(texts.Text_GetStepText("KP", n, in), "") << n;
    }
    for (int n : {0, 13}) {
        StepTexts texts;
        texts.DeviceStepText = "old";
        EXPECT_EQ(texts.Text_GetStepText("PER", n, in), "") << n;
    }
}

}  // namespace
}  // namespace drimo
