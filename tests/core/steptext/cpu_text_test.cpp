/*
 * Checks the CPU step texts that StepTexts::Text_GetStepText builds from a language ("S", "S_CE"
 * or "E"), a control-unit kind and a counter value, all packed into the inputs by CpuAt. The tests
 * compare whole expected texts, the heading line at the edges of each phase, and the lone error
 * message for counter values that have no listing entry. They also check that each kind reads its
 * own counter field, and that kinds 0 and 1 at the same step differ only in the listing lines and
 * the footer. A fresh StepTexts is built for every call, so no result can depend on an earlier
 * call.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/steptext/step_texts.h"
#include "tests/core/steptext/text_helpers.h"

namespace drimo {
namespace {

using test::Blanks;
using test::CpuAt;
using test::Lines;

// One expected text for a single combination of language, unit kind and counter value; name is
// streamed with a failure so the failing row can be found in the table.
struct TextCase {
    const char* name;
    const char* language;
    // The footer line of each expected text shows what kind selects: 0 gives the hardwired footer,
    // 1 mixed microprogramming, 2 vertical microprogramming and 3 nanoprogramming.
    int kind;
    // The counter value. Kinds 0 and 1 print it as two hex digits after "T = " or "mPC = ", and
    // kinds 2 and 3 print it as three digits (0x32 prints as "032"). Values with no entry give
    // only the error message checked further down.
    int step;
    std::string expected;
};

// kFlags, kInterrupt and kFetchLong are reused word for word in several Serbian cases, so changing
// one of these wordings changes what every case that uses it expects.
const std::string kFlags = "* postavljanje indikatora N, Z, C i V u PSW";
const std::string kInterrupt =
    "* uslovni skok na sekvencu za obradu prekida, ako je stigao zahtev za prekidom";
// Expected as a single line despite its length, which shows that comment lines are emitted without
// wrapping.
const std::string kFetchLong =
    "* visestruki uslovni skok na sekvencu za fazu izvrsavanja instrukcije koja se u tom "
    "trenutku nalazi u registru IRH (ako je instrukcija 16-bitna), ili IRH i IRL (ako je "
    "instrukcija 32-bitna). Skace se na osnovu toga koji od signala dekodovanih instrukcija "
    "LOAD, STORE, ..., NOP ima aktivnu vrednost";

// The expected texts follow a fixed order: the listing line, any continuation line, the phase
// heading (such as "* STORE instrukcija"), the comment lines, and a "** " footer that names the
// unit. The case names mark the edge cases: a step with no heading, no comment, a comment carried
// onto an unstarred line, the last legal value before a gap, and a listing line that keeps a
// trailing blank. Kind 1 rewrites kind 0's "T = 7E   breql, stpcnt9A" as "mPC = 7E   breql,
// madr9A". English keeps at most one comment, so "kind 0 step 21 E" has only "* go to - T=C3",
// where the Serbian text has three comments.
const TextCase kCases[] = {
    // Hardwired and mixed-microprogrammed units, Serbian.
    {"kind 0 step 06 S", "S", 0, 0x06,
     Lines({"T = 06   inc, ALUSHIFTout, PCin", "* Faza citanja instrukcije",
            "* inkrementiranje vrednosti PC", "** Ozicena realizacija upravljacke jedinice"})},
    {"kind 0 step 00 S_CE", "S_CE", 0, 0x00,
     Lines({"T = 00   PCout, MARin, Xin", "* Faza čitanja instrukcije", "* PC u MAR i X",
            "** Ožičena realizacija upravljačke jedinice"})},
    {"kind 1 step 03 S", "S", 1, 0x03,
     Lines({"mPC = 03   inc, ALUSHIFTout, PCin, MARin, Xin,", Blanks(19) + "brnotldst32, madr07",
            "* Faza citanja instrukcije",
            "* inkrementiranje vrednosti PC i uslovni skok (preskakanje citanja druge reci) ako "
            "instrukcija nije 32-bitna",
            "** Mesovito mikroprogramiranje upravljacke jedinice"})},
    {"kind 1 step 03 S_CE", "S_CE", 1, 0x03,
     Lines({"mPC = 03   inc, ALUSHIFTout, PCin, MARin, Xin,", Blanks(19) + "brnotldst32, madr07",
            "* Faza čitanja instrukcije",
            "* inkrementiranje vrednosti PC i uslovni skok (preskakanje čitanja druge reči) ako "
            "instrukcija nije 32-bitna",
            "** Mešovito mikroprogramiranje upravljačke jedinice"})},
    {"kind 1 step 25 S", "S", 1, 0x25,
     Lines({"mPC = 25   trans,ALUSHIFTout,REGin,regsel2", Blanks(19) + "ldpsw, brprekid, madrC3",
            "* MVRRL instrukcija", kFlags, kInterrupt,
            "** Mesovito mikroprogramiranje upravljacke jedinice"})},
    {"kind 1 step 7E S", "S", 1, 0x7E,
     Lines({"mPC = 7E   breql, madr9A", "* BEQL instrukcija",
            "* uslovni skok na sekvencu mikroprograma -            mPC = 9A",
            "** Mesovito mikroprogramiranje upravljacke jedinice"})},
    {"kind 0 step 7E S", "S", 0, 0x7E,
     Lines({"T = 7E   breql, stpcnt9A", "* BEQL instrukcija",
            "* uslovni skok na sekvencu mikroprograma - T=9A",
            "** Ozicena realizacija upravljacke jedinice"})},
    {"kind 0 step 21 S", "S", 0, 0x21,
     Lines({"T = 21   stpradr, brbezusl, stpcntC3", "* STORE instrukcija", "* upis 1 u PRADR",
            "* bezuslovni skok na sekvencu           mikroprograma - T=C3",
            "* neposredno adresiranje za odredisni operand - greska u nacinu adresiranja",
            "** Ozicena realizacija upravljacke jedinice"})},
    {"kind 1 step 21 S_CE", "S_CE", 1, 0x21,
     Lines({"mPC = 21   stpradr, brbezusl, madrC3", "* STORE instrukcija", "* upis 1 u PRADR",
            "* bezuslovni skok na sekvencu mikroprograma -        mPC = C3",
            "* neposredno adresiranje za odredišni operand - greška u načinu adresiranja",
            "** Mešovito mikroprogramiranje upravljačke jedinice"})},
    {"kind 0 step 09 S (no heading)", "S", 0, 0x09,
     Lines({"T = 09   brop", kFetchLong, "* pocetak izvsavanja instrukcije",
            "** Ozicena realizacija upravljacke jedinice"})},
    {"kind 0 step 1A S (no comment)", "S", 0, 0x1A,
     Lines({"T = 1A   IRLout, Yin", "* STORE instrukcija",
            "** Ozicena realizacija upravljacke jedinice"})},
    {"kind 0 step 07 S (carried-on comment)", "S", 0, 0x07,
     Lines({"T = 07   ldprcod", "* Faza citanja instrukcije",
            "* upis 1 u PRCOD ako je kod instrukcije nelegalan;", "u suprotnom upis 0",
            "** Ozicena realizacija upravljacke jedinice"})},
    {"kind 0 step E5 S (last legal before the gap)", "S", 0, 0xE5,
     Lines({"T = E5   clpswi, clpswt,", Blanks(13) + "brbezusl, stpcnt00",
            "* Obrada zahteva za prekidom",
            "* brisanje indikatora I i T registra PSW, povratak na pocetak i citanje prve "
            "instrukcije prekidne rutine",
            "** Ozicena realizacija upravljacke jedinice"})},
    {"kind 0 step F0 S_CE (HALT)", "S_CE", 0, 0xF0,
     Lines({"T = F0   sthalt,", Blanks(13) + "brbezusl, stpcnt00", "* HALT instrukcija",
            "* zaustavljanje upravljačke jedinice",
            "** Ožičena realizacija upravljačke jedinice"})},
    {"kind 0 step DE S_CE", "S_CE", 0, 0xDE,
     Lines({"T = DE   BRUMASKout, Yin, clirr,", Blanks(13) + "brbezusl, stpcntE1",
            "* Obrada zahteva za prekidom",
            "* broj ulaza za maskirajuće prekide je fiksan         (PSWP=0), pa se generiše "
            "hardverski",
            "** Ožičena realizacija upravljačke jedinice"})},

    // English.
    {"kind 0 step 09 E", "E", 0, 0x09,
     Lines({"T = 09   brop", "* Instruction fetch is finished", "** Control unit: Hardwiring"})},
    {"kind 0 step 12 E", "E", 0, 0x12,
     Lines({"T = 12   trans, ldpsw,", Blanks(13) + "brbezusl, stpcnt15", "* LOAD instruction",
            "* setting flags N, Z, C and V from PSW", "** Control unit: Hardwiring"})},
    {"kind 1 step 12 E", "E", 1, 0x12,
     Lines({"mPC = 12   trans, ldpsw,", Blanks(19) + "brbezusl, madr15", "* LOAD instruction",
            "* setting flags N, Z, C and V from PSW", "** Control unit: Mixed microprogramming"})},
    {"kind 1 step 7E E", "E", 1, 0x7E,
     Lines({"mPC = 7E   breql, madr9A", "* BEQL instruction", "* go to on condition - mPC = 9A",
            "** Control unit: Mixed microprogramming"})},
    {"kind 0 step 21 E", "E", 0, 0x21,
     Lines({"T = 21   stpradr, brbezusl, stpcntC3", "* STORE instruction", "* go to - T=C3",
            "** Control unit: Hardwiring"})},
    {"kind 1 step 25 E", "E", 1, 0x25,
     Lines({"mPC = 25   trans,ALUSHIFTout,REGin,regsel2", Blanks(19) + "ldpsw, brprekid, madrC3",
            "* MVRRL instruction", "* setting flags N, Z, C and V from PSW",
            "** Control unit: Mixed microprogramming"})},
    {"kind 0 step D6 E", "E", 0, 0xD6,
     Lines({"T = D6   BRUNMSKout, Yin,", Blanks(13) + "brbezusl, stpcntE1",
            "* Interrupt request arrangement", "* interrupt after all instruction (Trap)",
            "** Control unit: Hardwiring"})},
    {"kind 0 step 9A E (no comment)", "E", 0, 0x9A,
     Lines({"T = 9A   IRHout, Xin", "* JMP instruction", "** Control unit: Hardwiring"})},
    {"kind 1 step F0 E", "E", 1, 0xF0,
     Lines({"mPC = F0   sthalt,", Blanks(19) + "brbezusl, madr00", "* HALT instruction",
            "** Control unit: Mixed microprogramming"})},
    {"kind 0 step DA E (ldpswl sets no flags)", "E", 0, 0xDA,
     Lines({"T = DA   ldpswl,", Blanks(13) + "brnotpswp, stpcntDE",
            "* Interrupt request arrangement", "** Control unit: Hardwiring"})},

    // Vertical and nanoprogrammed units.
    {"kind 3 mPC 000 S", "S", 3, 0,
     Lines({"mPC = 000  N00 * V0A * PCout, MARin", "* Faza citanja instrukcije", "* PC u MAR",
            "** Vertikalno nanoprogramiranje upravljacke jedinice"})},
    {"kind 2 mPC 000 S", "S", 2, 0,
     Lines({"mPC = 000 * V0A * PCout, MARin", "* Faza citanja instrukcije", "* PC u MAR",
            "** Vertikalno mikroprogramiranje upravljacke jedinice"})},
    {"kind 3 mPC 000 S_CE", "S_CE", 3, 0,
     Lines({"mPC = 000  N00 * V0A * PCout, MARin", "* Faza čitanja instrukcije", "* PC u MAR",
            "** Vertikalno nanoprogramiranje upravljačke jedinice"})},
    {"kind 2 mPC 032 S", "S", 2, 0x32,
     Lines({"mPC = 032 * V25 * trans, ALUSHIFTout, REGin,", Blanks(27) + "regsel2, ldpsw",
            "* MVRRL instrukcija", kFlags,
            "** Vertikalno mikroprogramiranje upravljacke jedinice"})},
    {"kind 3 mPC 032 S", "S", 3, 0x32,
     Lines({"mPC = 032  N21 * V25 * trans, ALUSHIFTout, REGin,", Blanks(37) + "regsel2, ldpsw",
            "* MVRRL instrukcija", kFlags,
            "** Vertikalno nanoprogramiranje upravljacke jedinice"})},
    {"kind 3 mPC 00D S (no heading)", "S", 3, 0x0D,
     Lines({"mPC = 00D  N09 * brop", kFetchLong, "* pocetak izvsavanja instrukcije",
            "** Vertikalno nanoprogramiranje upravljacke jedinice"})},
    {"kind 3 mPC 130 S (last entry)", "S", 3, 0x130,
     Lines({"mPC = 130  N18 * brbezusl, madr000", "* HALT instrukcija",
            "** Vertikalno nanoprogramiranje upravljacke jedinice"})},
    {"kind 3 mPC 005 S (no comment)", "S", 3, 0x05,
     Lines({"mPC = 005  N00 * V0A * PCout, MARin", "* Faza citanja instrukcije",
            "** Vertikalno nanoprogramiranje upravljacke jedinice"})},
    {"kind 3 mPC 012 S (line ends in a blank)", "S", 3, 0x12,
     Lines({"mPC = 012  N0E * V03 * IRLout, Yin ", "* LOAD instrukcija", "* pomeraj iz IRL u Y",
            "** Vertikalno nanoprogramiranje upravljacke jedinice"})},
    {"kind 2 mPC 0D7 S", "S", 2, 0xD7,
     Lines({"mPC = 0D7 * V4E * MDRout,PCin", "* RTS instrukcija", "* MDR u PC",
            "** Vertikalno mikroprogramiranje upravljacke jedinice"})},
    {"kind 3 mPC 00B S (carried-on comment)", "S", 3, 0x0B,
     Lines({"mPC = 00B  N07 * V5F * ldprcod", "* Faza citanja instrukcije",
            "* upis 1 u PRCOD ako je kod instrukcije nelegalan;", "u suprotnom upis 0",
            "** Vertikalno nanoprogramiranje upravljacke jedinice"})},
    {"kind 3 mPC 129 S", "S", 3, 0x129,
     Lines({"mPC = 129  N72 * V5D * IVTPout, Xin", "* Obrada zahteva za prekidom",
            "* odredjivanje adrese prekidne rutine, upis u PC", "* adresa IV tabele u X",
            "** Vertikalno nanoprogramiranje upravljacke jedinice"})},
    {"kind 3 mPC 129 S_CE (worded differently)", "S_CE", 3, 0x129,
     Lines({"mPC = 129  N72 * V5D * IVTPout, Xin", "* Obrada zahteva za prekidom",
            "* određivanje adrese prekidne rutine i upis u PC", "* adresa IV tabele u X",
            "** Vertikalno nanoprogramiranje upravljačke jedinice"})},
    {"kind 2 mPC 0A9 S", "S", 2, 0xA9,
     Lines({"mPC = 0A9 * breql, madr0C5", "* BEQL instrukcija",
            "* uslovni skok na sekvencu mikroprograma na          mPC = 0C5",
            "** Vertikalno mikroprogramiranje upravljacke jedinice"})},
    {"kind 2 mPC 00D E", "E", 2, 0x0D,
     Lines({"mPC = 00D * brop", "* Instruction fetch is finished",
            "** Control unit: Vertical microprogramming"})},
    {"kind 3 mPC 032 E", "E", 3, 0x32,
     Lines({"mPC = 032  N21 * V25 * trans, ALUSHIFTout, REGin,", Blanks(37) + "regsel2, ldpsw",
            "* MVRRL instruction", "** Control unit: Nanoprogramming"})},
    {"kind 2 mPC 032 E", "E", 2, 0x32,
     Lines({"mPC = 032 * V25 * trans, ALUSHIFTout, REGin,", Blanks(27) + "regsel2, ldpsw",
            "* MVRRL instruction", "** Control unit: Vertical microprogramming"})},
    {"kind 2 mPC 0CC E", "E", 2, 0xCC,
     Lines({"mPC = 0CC * brbezusl, madr0FA", "* INT instruction", "* go to - mPC = 0FA",
            "** Control unit: Vertical microprogramming"})},
    {"kind 2 mPC 0A9 E", "E", 2, 0xA9,
     Lines({"mPC = 0A9 * breql, madr0C5", "* BEQL instruction", "* go to on condition - mPC = 0C5",
            "** Control unit: Vertical microprogramming"})},
    {"kind 3 mPC 02E E (no comment in STORE)", "E", 3, 0x2E,
     Lines({"mPC = 02E  N20 * brbezusl, madr0FA", "* STORE instruction",
            "** Control unit: Nanoprogramming"})},
};

// Runs the whole table. A failure prints the case name, and the loop goes on to the remaining
// cases.
TEST(CpuStepText, ExamplesInEveryLanguage) {
    for (const TextCase& c : kCases) {
        // Constructed inside the loop so that each case starts from a new object.
        StepTexts texts;
        EXPECT_EQ(texts.Text_GetStepText("CPU", 0, CpuAt(c.language, c.kind, c.step)), c.expected)
            << c.name;
    }
}

// An edge case for the phase headings: the Serbian heading expected at a counter value just inside
// a phase's range.
struct PhaseCase {
    int kind;
    int step;
    const char* heading;
};

// Each pair of neighbouring rows sits on the two sides of a phase boundary; for example kind 0
// changes from NOP at 0xC2 to interrupt handling at 0xC3. Kinds 2 and 3 share address edges: both
// give a NOP heading at 249 and interrupt handling from 250 to 302.
TEST(CpuStepText, PhaseHeadingsAtTheRangeEdges) {
    const PhaseCase cases[] = {
        {0, 0x08, "* Faza citanja instrukcije"},
        {0, 0x0A, "* LOAD instrukcija"},
        {0, 0xC2, "* NOP instrukcija"},
        {0, 0xC3, "* Obrada zahteva za prekidom"},
        {1, 0xA1, "* INT instrukcija"},
        {1, 0xB4, "* JMPRIND instrukcija"},
        {3, 12, "* Faza citanja instrukcije"},
        {3, 14, "* LOAD instrukcija"},
        {2, 249, "* NOP instrukcija"},
        {3, 250, "* Obrada zahteva za prekidom"},
        {3, 302, "* Obrada zahteva za prekidom"},
        {2, 303, "* HALT instrukcija"},
    };
    // Only language "S" is used, because the expected headings are the plain-ASCII Serbian forms.
    for (const PhaseCase& c : cases) {
        StepTexts texts;
        const auto lines =
            test::SplitLines(texts.Text_GetStepText("CPU", 0, CpuAt("S", c.kind, c.step)));
        // When the listing spills onto a continuation line, that line starts with blanks and the
        // heading moves from index 1 to index 2. lines.at then throws if the text is shorter than
        // expected.
        const std::size_t at = lines[1].starts_with(" ") ? 2 : 1;
        EXPECT_EQ(lines.at(at), c.heading) << "kind " << c.kind << " step " << c.step;
    }
}

// A counter value that has no listing entry for its kind, with the exact message that must form
// the whole text.
struct IllegalCase {
    const char* language;
    int kind;
    int step;
    const char* message;
};

// The error text has no listing line and no footer. Kind 0 names the step counter, and kinds 1 to
// 3 name the microprogram counter. The rows cover values inside the gaps of the kind 0 table
// (0xA0, 0xB8, 0xE6 to 0xEF), values past the end (0xF1, 305, 511) and negative values down to
// -32768.
TEST(CpuStepText, IllegalCounterIsTheMessageAlone) {
    const IllegalCase cases[] = {
        {"S", 0, 0xA0, "Nedozvoljeno stanje brojaca koraka !"},
        {"S_CE", 0, 0xB8, "Nedozvoljeno stanje brojača koraka !"},
        {"E", 0, 0xBA, "Step COUNTER error !"},
        {"S", 0, 0xBC, "Nedozvoljeno stanje brojaca koraka !"},
        {"S", 0, 0xE6, "Nedozvoljeno stanje brojaca koraka !"},
        {"E", 0, 0xEF, "Step COUNTER error !"},
        {"S", 0, 0xF1, "Nedozvoljeno stanje brojaca koraka !"},
        {"S", 0, -1, "Nedozvoljeno stanje brojaca koraka !"},
        {"S", 0, -32768, "Nedozvoljeno stanje brojaca koraka !"},
        {"S", 1, 0xA0, "Nedozvoljeno stanje mikroprogramskog brojaca !"},
        {"S_CE", 1, 0xA0, "Nedozvoljeno stanje mikroprogramskog brojača !"},
        {"E", 1, 0xF1, "Microprogramming COUNTER error !"},
        {"S", 2, 305, "Nedozvoljeno stanje mikroprogramskog brojaca !"},
        {"S_CE", 3, -1, "Nedozvoljeno stanje mikroprogramskog brojača !"},
        {"E", 2, 305, "Microprogramming COUNTER error !"},
        {"E", 3, -1, "Microprogramming COUNTER error !"},
        {"S", 3, 511, "Nedozvoljeno stanje mikroprogramskog brojaca !"},
    };
    // Each row is a new call on a new StepTexts, and a failure prints the language, kind and step
    // instead of a name.
    for (const IllegalCase& c : cases) {
        StepTexts texts;
        EXPECT_EQ(texts.Text_GetStepText("CPU", 0, CpuAt(c.language, c.kind, c.step)), c.message)
            << c.language << " kind " << c.kind << " step " << c.step;
    }
}

// CpuAt places 0x06 in the counter that kind 0 reads. Setting only mPC to 0 must leave the kind 0
// text at "T = 06 " and move the kind 1 text to "mPC = 00 ", which shows that each kind selects
// its own input field.
TEST(CpuStepText, EachKindReadsItsOwnCounter) {
    StepTextInputs in = CpuAt("S", 0, 0x06);
    in.mPC = 0x00;
    StepTexts texts;
    // The trailing blank in the prefix keeps "T = 06" from matching a longer value that starts
    // with the same digits.
    EXPECT_TRUE(texts.Text_GetStepText("CPU", 0, in).starts_with("T = 06 "));
    in.ControlUnitKind = 1;
    EXPECT_TRUE(texts.Text_GetStepText("CPU", 0, in).starts_with("mPC = 00 "));
}

TEST(CpuStepText, MixedUnitRewritesOnlyTheListingLines) {
    // The branch comment of a continued branch line keeps its own blanks; only the listing moves.
    StepTexts texts;
    // Step 0x0B has a continuation line and two comments in the step-counter listing, so it tests
    // both the rewritten branch line and comments that must stay untouched.
    const auto kind0 = test::SplitLines(texts.Text_GetStepText("CPU", 0, CpuAt("S", 0, 0x0B)));
    const auto kind1 = test::SplitLines(texts.Text_GetStepText("CPU", 0, CpuAt("S", 1, 0x0B)));
    // The two kinds must yield the same number of lines; otherwise the index-by-index comparison
    // below would pair the wrong lines.
    ASSERT_EQ(kind0.size(), kind1.size());
    // The label grows from "T = " to "mPC = ", and the branch target "stpcnt10" becomes "madr10"
    // on the continuation line, which is re-indented to 19 blanks.
    EXPECT_EQ(kind1[0], "mPC = 0B   REGout, regsel2, MARin,");
    EXPECT_EQ(kind1[1], Blanks(19) + "brbezusl, madr10");
    // The comparison starts after the two listing lines and stops before the last line, because
    // the footer names a different unit for each kind. Every heading and comment line in between
    // must match byte for byte.
    for (std::size_t i = 2; i + 1 < kind0.size(); ++i) EXPECT_EQ(kind0[i], kind1[i]) << i;
}

}  // namespace
}  // namespace drimo
