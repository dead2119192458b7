/*
 * Checks the hardwired control unit painters by filling a signal table snapshot, running one
 * painter into a recording form and reading back part border colours and captions. Fixture owns
 * the table, bit views and machine that the snapshot points into. After every painter, its Paint
 * checks that the pen's red and blue are back at their defaults. The signal page tests compare
 * each page's row data with HardwiredSteps and with the steps the page draws. They then light the
 * pages step by step, first from hand-set steps and then from stepping the default program. The
 * remaining tests pin the branch window, the next-step counter and the unit window, one painted
 * case at a time.
 */
#include "core/painters/hardwired_cu_painters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>
#include <string>

#include "../platform/scripted_host.h"
#include "core/app/simulation.h"
#include "core/model/machine.h"
#include "core/painters/signal_page_painters.h"
#include "core/painters/take_snapshot.h"
#include "core/sim/bit_views.h"
#include "tests/core/painters/signal_page_inputs.h"
#include "tests/core/sweep_spread.h"

namespace drimo {
namespace {

// Writes the low eight bits of v, most significant first, so 0x9E gives "10011110"; higher bits
// are dropped. It fills the eight-bit value entries 191 to 194.
std::string Bits8(int v) {
    std::string s;
    for (int b = 7; b >= 0; --b) s += ((v >> b) & 1) ? '1' : '0';
    return s;
}

// A snapshot of zeros with bit views, a machine and the pen, painted into a recording form.
struct Fixture {
    SignalTableText table{};
    BitViews bits{};
    Machine machine{};
    // The constructor wires the snapshot to this Fixture's own members, so each test builds a
    // fresh Fixture in place.
    SnapshotView snap;
    PainterPen pen;
    explicit Fixture() {
        // Every entry starts as "0", so any signal a painter reads is off unless a test sets it.
        for (auto& e : table) e = "0";
        // Entries 190 to 194 are read as eight-bit text: the step in 190 and the four next-step
        // values in 191 to 194. They start as eight zeros.
        for (int k = 190; k <= 194; ++k) table[static_cast<std::size_t>(k)] = "00000000";
        // Step 255 is the value the stepping test skips and at which every collapsed caption reads
        // x. No step is active unless a test sets another.
        bits.StepValueT = 255;
        snap.signalTable = &table;
        snap.bits = &bits;
        snap.machine = &machine;
        // SetDefault then ApplyDefault put the pen in its default colour, which Paint's checks
        // expect to find again after the painter returns.
        pen.SetDefault();
        pen.ApplyDefault();
    }
    void Set(int e, std::string_view v) { table[static_cast<std::size_t>(e)] = v; }
    // Paints one fresh form named form with offset 0. The two checks fail the calling test if a
    // painter leaves the pen's red or blue changed.
    RecordingFormState Paint(const char* form, WindowPainter painter) {
        RecordingFormState f{form};
        painter(PaintContext{snap, pen, 0}, f);
        EXPECT_EQ(pen.PenColour.red, pen.PenDefaultRed);
        EXPECT_EQ(pen.PenColour.blue, pen.PenDefaultBlue);
        return f;
    }
};

// Red and Blue test for ActiveColour and InactiveColour exactly, so a part drawn in any other
// colour fails both.
bool Red(const FormState& f, std::string_view c) {
    return f.BorderColor(c) == ActiveColour;
}
bool Blue(const FormState& f, std::string_view c) {
    return f.BorderColor(c) == InactiveColour;
}
// Tells an absent part ("missing") from one with no caption ("?"), so a wrong name never passes as
// an empty caption.
std::string Caption(const FormState& f, std::string_view c) {
    const auto* s = f.Find(c);
    return s != nullptr ? std::string(s->caption.value_or("?")) : "missing";
}

// ---- the generated signal pages ----

struct PageCase {
    const char* form;
    // Returns the page's row table; each row carries its signal, gate, line, labels and input
    // lines with their steps.
    std::span<const SignalPageRow> (*rows)();
    WindowPainter paint;
    // Expected number of rows on the page.
    std::size_t signals;
    std::size_t inputs;  // named input lines: single and collapsed
};
// One entry per generated page: its form name, row table and painter, plus the row and input
// counts the first test checks.
const PageCase kPages[] = {
    {"v3_1152", HardwiredPuSignalsPage2, Paint_HardwiredCuPuSignalsPage2, 41, 77},
    {"v3_1153", HardwiredPuSignalsPage1, Paint_HardwiredCuPuSignalsPage1, 28, 77},
    {"v3_1154", HardwiredCuOwnSignals, Paint_HardwiredCuOwnSignals, 44, 51},
};

TEST(HardwiredSignalPages, EveryPageDrawsTheModelsStepsAndNamesEachControlOnce) {
    for (const PageCase& p : kPages) {
        const auto rows = p.rows();
        EXPECT_EQ(rows.size(), p.signals) << p.form;
        // Names are collected across all rows of one page, so a control reused on two rows of the
        // same page fails, while different pages may share names.
        std::set<std::string> names;
        std::size_t inputs = 0;
        for (const SignalPageRow& row : rows) {
            const std::vector<int> steps = HardwiredSteps(row);
            ASSERT_FALSE(steps.empty()) << p.form << " " << row.signal;
            // singles are the steps drawn as separate inputs; collapsed is set when a run of steps
            // shares one collapsed input.
            const auto [singles, collapsed] = testing::DrawnStepsOf(row);
            for (const SignalPageInput& in : row.inputs) {
                if (!in.line.empty()) {
                    ++inputs;
                    EXPECT_TRUE(names.insert(std::string(in.line)).second) << in.line;
                }
            }
            for (std::string_view n : {row.nameLabel, row.line, row.gate, row.collapsedLabel}) {
                if (!n.empty()) {
                    EXPECT_TRUE(names.insert(std::string(n)).second) << n;
                }
            }
            // An uncollapsed row draws every step it emits. A collapsed row draws only its first
            // two and last two steps, so steps {1, 5, 9, 20, 30} must draw as {1, 5, 20, 30}. It
            // also needs at least five steps and a label for the rest.
            if (!collapsed) {
                EXPECT_EQ(steps, singles) << p.form << " " << row.signal;
            } else {
                ASSERT_GE(steps.size(), 5U) << row.signal;
                const std::vector<int> ends = {steps[0], steps[1], steps[steps.size() - 2],
                                               steps.back()};
                EXPECT_EQ(singles, ends) << p.form << " " << row.signal;
                EXPECT_FALSE(row.collapsedLabel.empty()) << row.signal;
            }
        }
        // Only inputs with a line name are counted, so the totals in kPages exclude unnamed
        // inputs.
        EXPECT_EQ(inputs, p.inputs) << p.form;
    }
}

// At every step exactly the gates of the signals the decoder emits there have a lit input, one
// each, and a collapsed input names the step. The spread sweeps give each page step 0 and one
// step in three, starting elsewhere on each page, so every step is still met on some page.
TEST(HardwiredSignalPages, EveryStepLightsExactlyTheGatesOfItsSignals) {
    for (int page = 0; page < static_cast<int>(std::size(kPages)); ++page) {
        const PageCase& p = kPages[static_cast<std::size_t>(page)];
        // Stops before 255, the no-step value.
        for (int t = 0; t < 255; t = testing::NextSampled(page, t, 3)) {
            Fixture fx;
            fx.bits.StepValueT = t;
            const RecordingFormState f = fx.Paint(p.form, p.paint);
            for (const SignalPageRow& row : p.rows()) {
                // Rows without a gate are direct lines with nothing to light here; the stepping
                // test below checks them by step.
                if (row.gate.empty()) continue;
                const std::vector<int> steps = HardwiredSteps(row);
                const bool emits = std::find(steps.begin(), steps.end(), t) != steps.end();
                int lit = 0;
                for (const SignalPageInput& in : row.inputs) {
                    // A bool adds as 0 or 1, so lit counts every active input of the row.
                    lit += Red(f, in.line);
                    if (in.step == kCollapsedInput && Red(f, in.line)) {
                        char hex[4];
                        // The collapsed label shows t in uppercase hex without padding: t = 58
                        // gives "3A" and t = 5 gives "5". Four bytes hold the at most two digits
                        // and the terminator.
                        std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(t));
                        EXPECT_EQ(Caption(f, row.collapsedLabel), hex);
                    }
                }
                // An emitting row has exactly one lit input and a silent row none, which also
                // catches two inputs lit for the same step.
                EXPECT_EQ(lit, emits ? 1 : 0) << p.form << " " << row.signal << " T" << t;
            }
        }
    }
}

TEST(HardwiredSignalPages, CollapsedInputsOfTheControlUnitPage) {
    struct Case {
        int t;
        const char* brbezusl;
        const char* brprekid;
        const char* val00;
        const char* valC3;
    };
    // 3A: only the interrupt tests; BC is in no sequence; BD ends an instruction.
    const Case cases[] = {{0x3A, "x", "3A", "x", "3A"},
                          {0xBC, "x", "x", "x", "x"},
                          {0xBD, "BD", "x", "BD", "x"},
                          {255, "x", "x", "x", "x"}};
    // x is the caption of a collapsed label whose run does not contain the current step, as at
    // 255.
    for (const Case& c : cases) {
        Fixture fx;
        fx.bits.StepValueT = c.t;
        const RecordingFormState f = fx.Paint("v3_1154", Paint_HardwiredCuOwnSignals);
        EXPECT_EQ(Caption(f, "Label2(20)"), c.brbezusl) << c.t;
        EXPECT_EQ(Caption(f, "Label2(1)"), c.brprekid) << c.t;
        EXPECT_EQ(Caption(f, "Label2(56)"), c.val00) << c.t;
        EXPECT_EQ(Caption(f, "Label2(134)"), c.valC3) << c.t;
    }
    Fixture fx;
    fx.bits.StepValueT = 3;
    fx.Set(196, "1");  // val07, a direct line, follows its entry
    const RecordingFormState f = fx.Paint("v3_1154", Paint_HardwiredCuOwnSignals);
    EXPECT_TRUE(Red(f, "Line38"));
    EXPECT_TRUE(Red(f, "Line31"));
    EXPECT_TRUE(Blue(f, "Line40"));  // brnotldst32's line follows its entry, not its inputs
}

TEST(HardwiredSignalPages, Page2SignalLinesFollowTheProcessorsSignalsAndEntries) {
    Fixture fx;
    // Step 121 is 0x79, which is why Label2(102) must read "79" below.
    fx.bits.StepValueT = 121;
    // PCout comes from the machine's processor signals, not from the table.
    fx.machine.cpu.sig.PCout = 1;
    fx.Set(22, "1");    // clpswt
    fx.Set(62, "yes");  // INTREGout: anything but "1" is off
    const RecordingFormState f = fx.Paint("v3_1152", Paint_HardwiredCuPuSignalsPage2);
    EXPECT_TRUE(Red(f, "Line7"));
    EXPECT_TRUE(Red(f, "Line93"));
    EXPECT_TRUE(Blue(f, "Line99"));
    EXPECT_TRUE(Blue(f, "Line1"));
    EXPECT_TRUE(Red(f, "Line63"));
    EXPECT_TRUE(Red(f, "Line88"));
    EXPECT_TRUE(Red(f, "Line67"));
    EXPECT_EQ(Caption(f, "Label2(102)"), "79");
    // Collapsed labels whose runs do not include step 121 read x.
    for (const char* l : {"Label2(9)", "Label2(92)", "Label2(112)", "Label2(134)"})
        EXPECT_EQ(Caption(f, l), "x") << l;
}

// Stepping the default program, every signal line of the three pages is lit exactly when one of
// its gate's inputs is (or, for a direct line, at its step).
TEST(HardwiredSignalPages, SteppingTheDefaultProgramLightsTheSignalsOfEachStep) {
    // Runs the simulation with its default configuration; each clock must finish as Done or the
    // test stops.
    testing::ScriptedHost host;
    Simulation s{host};
    s.Cfg_SetDefaults();
    SnapshotView v;
    PainterPen pen;
    pen.SetDefault();
    int checked = 0;
    for (int clock = 0; clock < 400; ++clock) {
        ASSERT_EQ(s.Step_ClkPlusCmd(), CommandResult::Done);
        // Refreshes the snapshot v and the bit views from the machine and the display's signal
        // table after every clock.
        Paint_TakeSnapshot(*s.machine, s.sim.display.SignalTable, v, &s.sim.views);
        const int t = s.sim.views.StepValueT;
        // Clocks that leave no step are skipped.
        if (t == 255) continue;
        for (const PageCase& p : kPages) {
            RecordingFormState f{p.form};
            p.paint(PaintContext{v, pen, 0}, f);
            for (const SignalPageRow& row : p.rows()) {
                bool input = false;
                // A direct line has one input and is lit only at that input's step. A gated line
                // must be lit exactly when any of its inputs is.
                if (row.gate.empty()) {
                    input = row.inputs.front().step == t;
                } else {
                    for (const SignalPageInput& in : row.inputs) input = input || Red(f, in.line);
                }
                EXPECT_EQ(Red(f, row.line), input)
                    << p.form << " " << row.signal << " T" << t << " clock " << clock;
            }
        }
        ++checked;
    }
    // Requires more than 100 clocks with a real step, so the comparison cannot pass by skipping
    // every clock.
    EXPECT_GT(checked, 100);
}

// ---- window 1155 ----

TEST(CuBranch, InvertedGatesAndPlainConditions) {
    struct Case {
        int ldst32;
        char pswp;
        bool ldst32Line, ldst32Gate, pswpLine, pswpGate;
    };
    // The inverted gate lights only when its condition reads 0. A PSW bit of '\0' is neither '0'
    // nor '1', so both the pswp line and its gate stay off.
    const Case cases[] = {{0, '0', false, true, false, true},
                          {1, '1', true, false, true, false},
                          {0, '\0', false, true, false, false}};
    for (const Case& c : cases) {
        Fixture fx;
        // Entries 160 and 181 are set in every case, which keeps Line2 and Line44 lit whatever the
        // conditions.
        fx.Set(160, "1");
        fx.Set(181, "1");
        fx.bits.Ldst32View = static_cast<uint8_t>(c.ldst32);
        fx.bits.BitViewPsw[14] = c.pswp;
        const RecordingFormState f = fx.Paint("v3_1155", Paint_CuBranch);
        EXPECT_TRUE(Red(f, "Line2"));
        EXPECT_EQ(Red(f, "Line3"), c.ldst32Line);
        EXPECT_EQ(Red(f, "Line46"), c.ldst32Gate);
        EXPECT_TRUE(Red(f, "Line44"));
        EXPECT_EQ(Red(f, "Line45"), c.pswpLine);
        for (const char* o : {"Line67(0)", "Line67(1)", "Line67(2)"})
            EXPECT_EQ(Red(f, o), c.pswpGate) << o;
    }
}

TEST(CuBranch, GateNeedsBothInputsAndBranchLineFollowsTheUnit) {
    Fixture fx;
    fx.bits.BranchConditionsView[7] = 1;  // grtu holds
    fx.bits.BranchConditionsView[1] = 1;  // eql holds
    fx.Set(167, "1");                     // breql
    fx.Set(159, "1");                     // brbezusl
    const RecordingFormState f = fx.Paint("v3_1155", Paint_CuBranch);
    EXPECT_TRUE(Red(f, "Line29"));
    EXPECT_TRUE(Blue(f, "Line28"));
    EXPECT_TRUE(Blue(f, "Line59(1)"));
    EXPECT_TRUE(Red(f, "Line53(2)"));
    EXPECT_TRUE(Red(f, "Line70"));
    EXPECT_TRUE(Blue(f, "Line69"));  // entry 158 as the unit set it, not recomputed
}

// ---- window 1151 ----

TEST(HardwiredNextCounter, SharedConstantLineNamesTheHighestSignalOn) {
    struct Case {
        std::vector<int> on;
        bool red;
        const char* name;
    };
    // Entries 195, 196 and 212 do not feed Line9, and with no feeding entry on the caption stays
    // at valC3. With 199 and 206 on it reads valD7, and 203 with 199 reads valC3 whichever is set
    // first.
    const Case cases[] = {{{}, false, "valC3"},        {{203}, true, "valC3"},
                          {{199, 206}, true, "valD7"}, {{203, 199}, true, "valC3"},
                          {{203, 210}, true, "valDE"}, {{195, 196, 212}, false, "valC3"}};
    for (const Case& c : cases) {
        Fixture fx;
        for (int e : c.on) fx.Set(e, "1");
        const RecordingFormState f = fx.Paint("v3_1151", Paint_HardwiredCuNextCounter);
        EXPECT_EQ(Red(f, "Line9"), c.red);
        EXPECT_EQ(Caption(f, "Label3(8)"), c.name);
        // Line2 is lit in every case, including when all listed entries are off.
        EXPECT_TRUE(Red(f, "Line2"));
    }
}

TEST(HardwiredNextCounter, InstructionLinesAndMnemonic) {
    Fixture fx;
    fx.bits.DecoderOutputsView[30] = 1;  // LOAD
    RecordingFormState f = fx.Paint("v3_1151", Paint_HardwiredCuNextCounter);
    EXPECT_TRUE(Red(f, "Line35"));
    EXPECT_TRUE(Blue(f, "Line8"));
    // With decoder output 30 on and no mnemonic set, the caption reads MVRRR.
    EXPECT_EQ(Caption(f, "Label3(7)"), "MVRRR");
    // The fixture and its bit views carry over between paints, so each step clears the output the
    // previous one set.
    fx.bits.DecoderOutputsView[30] = 0;
    fx.bits.DecoderOutputsView[60] = 1;
    fx.snap.mnemonic = "HALT";
    f = fx.Paint("v3_1151", Paint_HardwiredCuNextCounter);
    EXPECT_TRUE(Red(f, "Line8"));
    EXPECT_EQ(Caption(f, "Label3(7)"), "HALT");
    fx.bits.DecoderOutputsView[60] = 0;  // an illegal code decodes to nothing
    f = fx.Paint("v3_1151", Paint_HardwiredCuNextCounter);
    EXPECT_TRUE(Blue(f, "Line8"));
    // With no decoder output on, the caption is MVRRR again though the mnemonic is still HALT, so
    // the mnemonic alone does not set it.
    EXPECT_EQ(Caption(f, "Label3(7)"), "MVRRR");
}

TEST(HardwiredNextCounter, SelectsAndValues) {
    struct Case {
        const char* brop;
        const char* bradrld;
        const char* bradrst;
        bool select0, select1;
        const char* selected;
    };
    // bradrst alone lights select0 and picks 22 from entry 192. bradrld alone lights select1 and
    // picks 11 from entry 191. brop lights both and picks 44 from entry 193. With none set, the
    // caption is 9E from entry 194.
    const Case cases[] = {{"0", "0", "0", false, false, "9E"},
                          {"0", "0", "1", true, false, "22"},
                          {"0", "1", "0", false, true, "11"},
                          {"1", "1", "1", true, true, "44"},
                          {"0", "1", "1", true, true, "11"}};  // the unit's own priority
    for (const Case& c : cases) {
        Fixture fx;
        fx.Set(182, c.brop);
        fx.Set(183, c.bradrld);
        fx.Set(184, c.bradrst);
        fx.Set(191, Bits8(0x11));
        fx.Set(192, Bits8(0x22));
        fx.Set(193, Bits8(0x44));
        fx.Set(194, Bits8(0x9E));
        const RecordingFormState f = fx.Paint("v3_1151", Paint_HardwiredCuNextCounter);
        EXPECT_EQ(Red(f, "Line12(1)"), c.select0);
        EXPECT_EQ(Red(f, "Line12(0)"), c.select1);
        EXPECT_EQ(Caption(f, "Label3(3)"), c.selected);
        // The four value captions read their entries whatever is selected.
        EXPECT_EQ(Caption(f, "Label3(2)"), "11");
        EXPECT_EQ(Caption(f, "Label3(5)"), "22");
        EXPECT_EQ(Caption(f, "Label3(6)"), "44");
        EXPECT_EQ(Caption(f, "Label3(4)"), "9E");
    }
}

// ---- window 115 ----

TEST(HardwiredCu, DecoderOutputsAndStepCaption) {
    struct Case {
        const char* t;
        bool t0, ti, t255;
        const char* step;
        const char* value;
    };
    // A step of 0 or 255 shows Ti; any other shows T and the decimal step, with a two-digit hex
    // value, so "00001110" gives T14 and 0E. An empty text reads as 0.
    const Case cases[] = {{"00000000", true, false, false, "Ti", "00"},
                          {"11111111", false, false, true, "Ti", "FF"},
                          {"00000001", false, true, false, "T1", "01"},
                          {"00001110", false, true, false, "T14", "0E"},
                          {"11111110", false, true, false, "T254", "FE"},
                          {"1", false, true, false, "T1", "01"},  // a short text: missing bits 0
                          {"", true, false, false, "Ti", "00"}};
    for (const Case& c : cases) {
        Fixture fx;
        fx.Set(190, c.t);
        const RecordingFormState f = fx.Paint("v3_115", Paint_HardwiredCu);
        EXPECT_EQ(Red(f, "Line54(0)"), c.t0) << c.t;
        EXPECT_EQ(Red(f, "Shape4(4)"), c.ti) << c.t;
        EXPECT_EQ(Red(f, "Line55(0)"), c.t255) << c.t;
        EXPECT_EQ(Caption(f, "Label3(12)"), c.step) << c.t;
        EXPECT_EQ(Caption(f, "Label3(13)"), c.value) << c.t;
        // These two lines stay lit in every case.
        EXPECT_TRUE(Red(f, "Line1(8)"));
        EXPECT_TRUE(Red(f, "Line78"));
    }
}

TEST(HardwiredCu, LoadAndIncrement) {
    struct Case {
        int advanced, halted;
        const char* run;
        const char* branch;
        bool ld, load, inc, runLine, halt;
    };
    // In these cases Line47(3) follows branch entry 158. Line39 lights only when the branch meets
    // a lit run line and no halt, and Line38 lights when the branch is off and the run line is
    // lit.
    const Case cases[] = {
        {1, 0, "1", "0", false, false, true, true, false},
        {1, 0, "1", "1", true, true, false, true, false},
        {1, 0, "0", "1", true, false, false, false, false},
        {0, 0, "0", "0", false, false, true, true, false},  // before the first clock
        {1, 1, "1", "1", true, false, false, true, true},   // halted
    };
    for (const Case& c : cases) {
        Fixture fx;
        // With simulationAdvanced 0, the run line is drawn lit even with entry 113 at "0".
        fx.snap.simulationAdvanced = c.advanced;
        fx.machine.cpu.HaltFlag = static_cast<uint8_t>(c.halted);
        fx.Set(113, c.run);
        fx.Set(158, c.branch);
        const RecordingFormState f = fx.Paint("v3_115", Paint_HardwiredCu);
        EXPECT_EQ(Red(f, "Line47(3)"), c.ld);
        EXPECT_EQ(Red(f, "Line39"), c.load);
        EXPECT_EQ(Red(f, "Line38"), c.inc);
        EXPECT_EQ(Red(f, "Line46(2)"), c.runLine);
        EXPECT_EQ(Red(f, "Shape4(5)"), c.halt);
        EXPECT_EQ(Red(f, "Line45"), std::string(c.branch) == "1");
    }
}

TEST(HardwiredCu, SelectedInputFollowsBrop) {
    Fixture fx;
    // brop and bradrld are both set; Label3(14) reading 44 from entry 193 shows brop wins, as in
    // the counter window.
    fx.Set(182, "1");
    fx.Set(183, "1");
    fx.Set(193, Bits8(0x44));
    fx.Set(191, Bits8(0x11));
    const RecordingFormState f = fx.Paint("v3_115", Paint_HardwiredCu);
    EXPECT_EQ(Caption(f, "Label3(14)"), "44");
    // Label2(15) is checked by its text colour rather than its border.
    EXPECT_EQ(f.Find("Label2(15)")->foreColor, ActiveColour);
}

TEST(HardwiredCu, ValueHelpers) {
    // Characters other than '1' count as 0, so "0x1" reads 1.
    EXPECT_EQ(BitString8Value("10000001"), 0x81);
    EXPECT_EQ(BitString8Value("0x1"), 1);
    EXPECT_EQ(BitString8Value("111111111"), 0xFF);  // only the last eight count
    // Hex2 gives two uppercase digits.
    EXPECT_EQ(Hex2(0xAB), "AB");
}

}  // namespace
}  // namespace drimo
