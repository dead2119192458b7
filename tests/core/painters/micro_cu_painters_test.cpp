/*
 * Tests the painters of the microprogrammed control-unit windows: the overviews v3_116, v3_117 and
 * v3_118 and the next-mPC windows v3_1161 and v3_1171. Painted builds a snapshot by hand with
 * every signal-table entry "0", sets the entries a case names, paints one form into a
 * RecordingFormState and reads back border colours and captions. KindRun instead runs a whole
 * Simulation under one ControlUnitKind, steps it with Clk+ and retakes the snapshot after each
 * step, so the painted captions and gate lines can be compared with the machine's mPC,
 * microinstruction and NanoAddress. The hand-built tests cover write counts, captions taken from
 * entries 190 to 194, the selectors 182 to 184 and the gates in front of mPC; the parameterized
 * tests cover kinds 1 to 3.
 */
#include "core/painters/micro_cu_painters.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "core/app/simulation.h"
#include "core/config/config_host.h"
#include "core/model/machine.h"
#include "core/painters/painter_registry.h"
#include "core/painters/take_snapshot.h"
#include "core/platform/null_host.h"
#include "core/sim/bit_views.h"
#include "core/sim/simulator.h"

namespace drimo {
namespace {

// The three overviews have six-character names and the two next-mPC windows have seven;
// LoadValueFollowsTheSelectors uses that length to tell them apart.
constexpr const char* kForms[] = {"v3_116", "v3_117", "v3_118", "v3_1161", "v3_1171"};

// A form painted from a snapshot built by hand: every entry "0" but those named.
struct Painted {
    // One text per signal-table entry, indexed by entry number; the painters read the control word
    // from entry 190 and mPC from entry 191.
    SignalTableText table{};
    Machine machine;
    BitViews views{};
    SnapshotView snap;
    PainterPen pen;
    std::string name;
    RecordingFormState form;
    // Every entry starts as "0", so an entry a case does not name reads as off. The snapshot
    // points at this object's own table, machine and views, so a copy would still read the
    // original's members.
    explicit Painted(const char* formName) : name(formName), form(formName) {
        for (auto& e : table) e = "0";
        snap.signalTable = &table;
        snap.machine = &machine;
        snap.bits = &views;
        pen.SetDefault();
        pen.ApplyDefault();
    }
    // Returns *this so calls chain as in p.Set(190, w).Set(191, m).Paint().
    Painted& Set(int entry, std::string text) {
        table[static_cast<std::size_t>(entry)] = std::move(text);
        return *this;
    }
    Painted& On(std::initializer_list<int> entries) {
        for (int e : entries) Set(e, "1");
        return *this;
    }
    // ClearWrites runs first, so writes() holds only this call's writes; the painter is looked up
    // by form name on every call.
    Painted& Paint() {
        form.ClearWrites();
        FindPainter(name)(PaintContext{snap, pen, 0}, form);
        return *this;
    }
    // A control whose border is neither colour, or that was never written, gives false from both
    // Red and Blue.
    bool Red(std::string_view c) const { return form.BorderColor(c) == ActiveColour; }
    bool Blue(std::string_view c) const { return form.BorderColor(c) == InactiveColour; }
    // Returns "missing" when the form has no such control and "?" when the control exists but has
    // no caption.
    std::string Caption(std::string_view label) const {
        const auto* c = form.Find(label);
        return c != nullptr ? std::string(c->caption.value_or("?")) : "missing";
    }
};

// Builds the all-ones high part of a control word; for example, Ones(43) plus eight characters
// makes a 51-character mixed word.
std::string Ones(std::size_t n) {
    return std::string(n, '1');
}

// Every control of the form's list is written on every call, each property once, nothing else
// is written, and the pen ends at its default.
TEST(MicroCuPainters, EveryControlWrittenOncePerCall) {
    // The pen is first set to an odd colour so the test can show that painting leaves red and blue
    // at their defaults and does not touch green. The pair set catches a second write of the same
    // property to one control; the two control sets must be equal, so no listed control is skipped
    // and no unlisted one is written.
    for (const char* f : kForms) {
        Painted p(f);
        p.pen.PenColour = {17, 23, 99};
        p.Paint();
        std::set<std::pair<std::string, int>> seen;
        std::set<std::string> written;
        for (const auto& w : p.form.writes()) {
            EXPECT_TRUE(seen.insert({w.control, static_cast<int>(w.property)}).second)
                << f << " writes " << w.control << " twice";
            written.insert(w.control);
        }
        std::set<std::string> listed;
        for (std::string_view c : MicroCuControls(f)) listed.insert(std::string(c));
        EXPECT_EQ(written, listed) << f;
        EXPECT_EQ(p.pen.PenColour.red, 0) << f;
        EXPECT_EQ(p.pen.PenColour.blue, 255) << f;
        EXPECT_EQ(p.pen.PenColour.green, 23) << f;  // never written
    }
    // 6 captions and 55 colours on 116, 7 and 55 on 117, 8 and 56 on 118.
    const std::pair<const char*, std::size_t> counts[] = {
        {"v3_116", 61}, {"v3_117", 62}, {"v3_118", 64}};
    // Each Painted here is a temporary, so its snapshot's pointers stay valid for the whole
    // expression.
    for (const auto& [f, n] : counts) EXPECT_EQ(Painted(f).Paint().form.writes().size(), n) << f;
}

TEST(MicroCuPainters, MixedCaptions) {
    // Entry 190 is the 51-bit mixed word written CW50 first.
    Painted p("v3_116");
    // CW50..CW13 all ones, CW12..CW8 all ones, CW7..CW0 = 5A.
    p.Set(190, Ones(43) + "01011010").Set(191, "11111111").Paint();
    // The whole word is 51 bits in 13 hex digits, so the top digit holds only three bits: 43 ones
    // followed by 01011010 gives 7FFFFFFFFFF5A.
    EXPECT_EQ(p.Caption("Label3(29)"), "7FFFFFFFFFF5A");
    // CW50..CW13 is 38 ones, which is 10 digits with 3 in the top two-bit digit.
    EXPECT_EQ(p.Caption("Label3(25)"), "3FFFFFFFFF");
    EXPECT_EQ(p.Caption("Label3(26)"), "1F");
    EXPECT_EQ(p.Caption("Label3(30)"), "5A");
    EXPECT_EQ(p.Caption("Label3(28)"), "FF");
    EXPECT_EQ(p.Caption("Label3(27)"), "5A");  // no selector: the address field
    // A short or empty word reads as zeros where it has no character.
    p.Set(190, "101").Set(191, "").Paint();
    EXPECT_EQ(p.Caption("Label3(29)"), "0000000000005");
    EXPECT_EQ(p.Caption("Label3(28)"), "00");
}

TEST(MicroCuPainters, VerticalAndNanoCaptions) {
    // The vertical and nano forms show the same fields under different labels. A 15-bit word of
    // ones shows 7FFF, and a 9-bit mPC of ones shows 1FF.
    for (const char* f : {"v3_117", "v3_118"}) {
        const bool nano = std::string_view(f) == "v3_118";
        Painted p(f);
        p.Set(190, Ones(15)).Set(191, "111111111").Paint();
        EXPECT_EQ(p.Caption(nano ? "Label3(80)" : "Label3(27)"), "7FFF") << f;
        EXPECT_EQ(p.Caption(nano ? "Label3(84)" : "Label3(37)"), "7FFF") << f;
        EXPECT_EQ(p.Caption(nano ? "Label3(81)" : "Label3(30)"), "1FF") << f;
        EXPECT_EQ(p.Caption(nano ? "Label3(82)" : "Label3(28)"), "3F") << f;
        EXPECT_EQ(p.Caption(nano ? "Label3(83)" : "Label3(29)"), "3F") << f;
        EXPECT_EQ(p.Caption(nano ? "Label3(78)" : "Label3(40)"), "1FF") << f;
        // CW8 = 1 and CW7..CW0 = A5, no selector: the load value is the address field.
        p.Set(190, "000000110100101").Set(191, "000000000").Paint();
        EXPECT_EQ(p.Caption(nano ? "Label3(77)" : "Label3(75)"), "1A5") << f;
        EXPECT_EQ(p.Caption(nano ? "Label3(78)" : "Label3(40)"), "000") << f;
        if (nano) {
            EXPECT_EQ(p.Caption("Label3(79)"), "00");
            // The nano address comes from the machine, not from the table: 125 is shown as 7D.
            p.machine.mcu.NanoAddress = 125;
            p.Paint();
            EXPECT_EQ(p.Caption("Label3(79)"), "7D");
        }
    }
}

// The load value and the multiplexer's selects over every combination of the three selectors.
// With bradrld and bradrst both on and brop off (the decoder never raises two) the value is the
// one the control unit itself would load: value A.
TEST(MicroCuPainters, LoadValueFollowsTheSelectors) {
    // output is the label that shows the load value; shown maps the entry the multiplexer selects
    // to the caption expected for it.
    struct Form {
        const char* form;
        const char* output;
        std::map<int, std::string> shown;  // by the entry selected
    };
    const Form forms[] = {
        {"v3_116", "Label3(27)", {{190, "21"}, {192, "AA"}, {193, "BB"}, {194, "CC"}}},
        {"v3_117", "Label3(75)", {{190, "121"}, {192, "1AA"}, {193, "0BB"}, {194, "1CC"}}},
        {"v3_118", "Label3(77)", {{190, "121"}, {192, "1AA"}, {193, "0BB"}, {194, "1CC"}}},
        {"v3_1161", "Label3(2)", {{190, "21"}, {192, "AA"}, {193, "BB"}, {194, "CC"}}},
        {"v3_1171", "Label3(3)", {{190, "121"}, {192, "1AA"}, {193, "0BB"}, {194, "1CC"}}},
    };
    for (const Form& f : forms) {
        // A two-digit expected caption marks an eight-bit mixed address field; the vertical forms
        // show nine bits in three digits.
        const bool mixed = f.shown.at(190).size() == 2;
        // Bit 0 of bits is brop, bit 1 is bradrld and bit 2 is bradrst, so all 8 combinations are
        // painted.
        for (int bits = 0; bits < 8; ++bits) {
            const bool brop = (bits & 1) != 0, bradrld = (bits & 2) != 0, bradrst = (bits & 4) != 0;
            Painted p(f.form);
            // In the mixed word the low 8 bits are 00100001, which is 21. In the vertical word the
            // last nine characters are 100100001, which is 121. Entries 192 to 194 hold AA, BB and
            // CC, with a ninth bit of 1, 0 and 1 in the vertical case.
            p.Set(190, mixed ? std::string(43, '1') + "00100001" : "100000100100001");
            p.Set(192, mixed ? "10101010" : "110101010").Set(193, mixed ? "10111011" : "010111011");
            p.Set(194, mixed ? "11001100" : "111001100");
            p.Set(182, brop ? "1" : "0").Set(183, bradrld ? "1" : "0");
            p.Set(184, bradrst ? "1" : "0").Paint();
            // brop wins over bradrld, which wins over bradrst; with none of them on, the address
            // field in entry 190 is shown. For example, bits = 6 expects entry 192.
            const int want = brop ? 194 : bradrld ? 192 : bradrst ? 193 : 190;
            EXPECT_EQ(p.Caption(f.output), f.shown.at(want)) << f.form << " selectors " << bits;
            if (std::string_view(f.form).size() == 7) {  // a next-mPC window
                // Each select line is red for the OR shown, so brop lights both lines and so do
                // bradrld and bradrst together.
                EXPECT_EQ(p.Red("Line12(1)"), bradrst || brop) << f.form << " " << bits;
                EXPECT_EQ(p.Red("Line12(0)"), bradrld || brop) << f.form << " " << bits;
                EXPECT_EQ(p.Red("Line50(1)"), brop);
                EXPECT_EQ(p.Red("Shape4(1)"), brop);
                // Shape4(1) is filled in the same colour as its border.
                EXPECT_EQ(p.form.Find("Shape4(1)")->fillColor, p.form.BorderColor("Shape4(1)"));
                EXPECT_EQ(p.Red("Line2"), true);
            } else {
                // On an overview, Line47(2) is red whenever any selector is on.
                EXPECT_EQ(p.Red("Line47(2)"), bits != 0) << f.form << " " << bits;
            }
        }
    }
}

// The two gates in front of mPC: cases of the load condition, run, halt and the first clock.
TEST(MicroCuPainters, MpcGateLines) {
    // advanced, halted, run and branch are inputs; ld, inc and runLine are the expected states of
    // Line39, Line38 and Line46(0). The table gives ld = advanced, not halted, run and branch; inc
    // = not advanced, or not halted, run and no branch; runLine = run or not advanced.
    struct Case {
        const char* what;
        bool advanced, halted, run, branch;
        bool ld, inc, runLine;
    };
    const Case cases[] = {
        {"increment", true, false, true, false, false, true, true},
        {"load", true, false, true, true, true, false, true},
        {"waiting for the bus", true, false, false, true, false, false, false},
        {"waiting, no branch", true, false, false, false, false, false, false},
        {"halted", true, true, true, false, false, false, true},
        {"halted with a branch", true, true, true, true, false, false, true},
        {"before the first clock", false, false, false, false, false, true, true},
        {"before the first clock, branch", false, false, false, true, false, true, true},
        {"halted before the first clock", false, true, true, false, false, true, true},
    };
    for (const char* f : {"v3_116", "v3_117", "v3_118"}) {
        const std::string_view halt = "Shape4(5)";
        for (const Case& c : cases) {
            Painted p(f);
            // simulationAdvanced = 0 is the state before the first clock: inc is then on and ld is
            // off, whatever halt, run and branch say.
            p.snap.simulationAdvanced = c.advanced ? 1 : 0;
            p.machine.cpu.HaltFlag = c.halted ? 1 : 0;
            // Entry 113 is the run input and entry 158 the branch input; Line47(0) and Line62
            // follow the branch entry alone, and Shape4(5) follows HaltFlag.
            p.Set(113, c.run ? "1" : "0").Set(158, c.branch ? "1" : "0").Paint();
            EXPECT_EQ(p.Red("Line39"), c.ld) << f << " " << c.what;
            EXPECT_EQ(p.Red("Line38"), c.inc) << f << " " << c.what;
            EXPECT_EQ(p.Red("Line46(0)"), c.runLine) << f << " " << c.what;
            EXPECT_EQ(p.Red("Line47(0)"), c.branch) << f << " " << c.what;
            EXPECT_EQ(p.Red(halt), c.halted) << f << " " << c.what;
            EXPECT_EQ(p.Red("Line62"), c.branch) << f << " " << c.what;
            // Tied lines: CW's "mr" and "ld" high, the memories' "wr" low.
            EXPECT_TRUE(p.Red("Line1(8)") && p.Red("Line78(2)") && p.Blue("Line78(0)"));
        }
    }
}

TEST(MicroCuPainters, NextMpcInstructionLines) {
    for (const char* f : {"v3_1161", "v3_1171"}) {
        Painted p(f);
        // Decoder output 30 lights Line35. The caption reads "MVRRR" although the mnemonic is
        // LOAD, so Label3(7) is not a copy of snap.mnemonic.
        p.views.DecoderOutputsView[30] = 1;
        p.snap.mnemonic = "LOAD";
        p.Paint();
        EXPECT_TRUE(p.Red("Line35"));
        EXPECT_TRUE(p.Blue("Line8"));
        EXPECT_EQ(p.Caption("Label3(7)"), "MVRRR");
        // Output 30 is cleared so that only output 12 is raised.
        p.views.DecoderOutputsView[30] = 0;
        p.views.DecoderOutputsView[12] = 1;
        p.snap.mnemonic = "ADD";
        // Addressing-mode view 2 lights Line25 and Line29, while Line28 and Line32 stay blue.
        p.views.AddressingModeView[2] = 1;
        p.Paint();
        EXPECT_TRUE(p.Blue("Line35"));
        EXPECT_TRUE(p.Red("Line8"));
        EXPECT_EQ(p.Caption("Label3(7)"), "ADD");
        EXPECT_TRUE(p.Red("Line25") && p.Red("Line29"));
        EXPECT_TRUE(p.Blue("Line28") && p.Blue("Line32"));
    }
    // A value of the vertical units with bit 8: "103"; the mixed window shows only bits 7..0.
    Painted v("v3_1171");
    // Entry 192 holds 100000011, which is 103. Entry 190 ends in 100000101, so its address field
    // is 105.
    v.Set(192, "100000011").Set(190, "000000100000101").Paint();
    EXPECT_EQ(v.Caption("Label3(2)"), "103");
    EXPECT_EQ(v.Caption("Label3(4)"), "105");
    Painted m("v3_1161");
    // Only the low eight bits 00001010 of the mixed word show, as "0A".
    m.Set(190, Ones(43) + "00001010").Paint();
    EXPECT_EQ(m.Caption("Label3(3)"), "0A");
}

// ---- the windows against the running machine ----

struct KindRun {
    NullHost host;
    Simulation s{host};
    SnapshotView snap;
    PainterPen pen;
    // ControlUnitKind is written into params before Cfg_ClearSimulation is given them. The clock
    // loop then runs once before the first snapshot is taken.
    explicit KindRun(int kind) {
        s.Cfg_SetDefaults();
        s.params.StartValues.ControlUnitKind = kind;
        Cfg_ClearSimulation(s.params, s);
        s.Sim_ClockLoop(ClockMode::Azuriranje);
        Take();
        pen.SetDefault();
    }
    // Must follow every step; otherwise snap still shows the previous stop.
    void Take() { Paint_TakeSnapshot(*s.machine, s.sim.display.SignalTable, snap, &s.sim.views); }
    // Returns false when the step does not finish with Done; in that case the snapshot is not
    // retaken.
    bool Clock() {
        if (s.Step_ClkPlusCmd() != CommandResult::Done) return false;
        Take();
        return true;
    }
    // The predicate is checked before stepping, so a stop that already matches returns at once.
    // The search gives up after 4000 clocks or on a failed step.
    bool StepUntil(const std::function<bool(const SnapshotView&)>& found) {
        for (int clock = 0; clock < 4000; ++clock) {
            if (found(snap)) return true;
            if (!Clock()) return false;
        }
        return false;
    }
    // Uses a fresh form on each call, so writes from earlier paints never mix in; the pen is reset
    // to its default before painting.
    RecordingFormState Paint(const char* form) {
        RecordingFormState f{form};
        pen.ApplyDefault();
        FindPainter(form)(PaintContext{snap, pen, 0}, f);
        return f;
    }
};

// Any kind other than 1 or 2 maps to the nano overview; NextMpc below tells only kind 1 apart.
const char* Overview(int kind) {
    return kind == 1 ? "v3_116" : kind == 2 ? "v3_117" : "v3_118";
}
const char* NextMpc(int kind) {
    return kind == 1 ? "v3_1161" : "v3_1171";
}
const char* MpcLabel(int kind) {
    return kind == 1 ? "Label3(28)" : kind == 2 ? "Label3(40)" : "Label3(78)";
}
const char* LoadLabel(int kind) {
    return kind == 1 ? "Label3(27)" : kind == 2 ? "Label3(75)" : "Label3(77)";
}
const char* WordLabel(int kind) {
    return kind == 1 ? "Label3(29)" : kind == 2 ? "Label3(37)" : "Label3(80)";
}

// Fills a fixed number of digits from the right and drops bits above digits × 4; for example,
// Hex(0x5A, 4) gives "005A".
std::string Hex(uint64_t v, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = kDigits[v & 15];
    return s;
}
// std::stoi throws std::invalid_argument on an empty or non-hex caption, so a caption that was
// never written fails the test.
int ParseHex(const std::string& s) {
    return std::stoi(s, nullptr, 16);
}

class MicroKinds : public testing::TestWithParam<int> {};

// The overview shows the machine's word and mPC at a fetch word, a branch word and an ALU word,
// and the next-mPC window agrees with it on the load value.
TEST_P(MicroKinds, OverviewShowsTheCurrentWord) {
    const int kind = GetParam();
    KindRun run(kind);
    // Paints both windows at the current stop. The word is masked to 51 bits (13 digits) for kind
    // 1 and to 15 bits (4 digits) otherwise; for kind 3 the nano address is checked too.
    const auto check = [&](const char* what) {
        const RecordingFormState o = run.Paint(Overview(kind));
        const RecordingFormState n = run.Paint(NextMpc(kind));
        const MicroprogramCu& mu = run.s.machine->mcu;
        const uint64_t word = kind == 1 ? mu.MicroInstruction & ((uint64_t{1} << 51) - 1)
                                        : mu.MicroInstruction & 0x7FFF;
        EXPECT_EQ(o.Find(WordLabel(kind))->caption.value_or(""), Hex(word, kind == 1 ? 13 : 4))
            << what;
        EXPECT_EQ(ParseHex(std::string(o.Find(MpcLabel(kind))->caption.value_or(""))), mu.mPC)
            << what;
        // Compares the optional captions themselves, so both being unset would also count as
        // equal.
        EXPECT_EQ(o.Find(LoadLabel(kind))->caption,
                  n.Find(kind == 1 ? "Label3(2)" : "Label3(3)")->caption)
            << what;
        if (kind == 3) {
            EXPECT_EQ(ParseHex(std::string(o.Find("Label3(79)")->caption.value_or(""))),
                      mu.NanoAddress)
                << what;
        }
    };
    // Entry 59 is the read signal, which the fetch word raises.
    ASSERT_TRUE(run.StepUntil([](const SnapshotView& s) { return s.EntryIsOne(59); }));
    check("fetch");
    // Each search starts at the previous stop; entries 182 to 184 are the three selectors.
    ASSERT_TRUE(run.StepUntil([](const SnapshotView& s) {
        return s.EntryIsOne(182) || s.EntryIsOne(183) || s.EntryIsOne(184);
    }));
    check("multi-way branch");
    // At a multi-way branch word, at least one select line of the next-mPC window is red.
    const RecordingFormState n = run.Paint(NextMpc(kind));
    EXPECT_TRUE(n.BorderColor("Line12(0)") == ActiveColour ||
                n.BorderColor("Line12(1)") == ActiveColour);
    // Entries 36, 38 and 39 are add, inc and dec; entry 158 below is the branch input.
    ASSERT_TRUE(run.StepUntil([](const SnapshotView& s) {
        return s.EntryIsOne(36) || s.EntryIsOne(38) || s.EntryIsOne(39);
    }));
    check("ALU word");
    ASSERT_TRUE(run.StepUntil([](const SnapshotView& s) { return s.EntryIsOne(158); }));
    check("taken branch");
}

// For a few hundred clock stops the next processor clock does what the overview's "ld" and "inc"
// lines showed: mPC takes the shown load value, or its successor, or stays.
TEST_P(MicroKinds, NextClockDoesWhatTheGatesShow) {
    const int kind = GetParam();
    KindRun run(kind);
    // Takes one Clk+ step before the loop starts sampling the gates.
    ASSERT_TRUE(run.Clock());
    int loads = 0, incs = 0, holds = 0;
    for (int clock = 0; clock < 600; ++clock) {
        const RecordingFormState o = run.Paint(Overview(kind));
        const bool ld = o.BorderColor("Line39") == ActiveColour;
        const bool inc = o.BorderColor("Line38") == ActiveColour;
        // The overview must never show ld and inc at once.
        ASSERT_FALSE(ld && inc);
        const int load = ParseHex(std::string(o.Find(LoadLabel(kind))->caption.value_or("")));
        const int before = run.s.machine->mcu.mPC;
        // A halted machine ends the loop before it steps.
        if (run.s.machine->cpu.HaltFlag == 1) break;
        ASSERT_TRUE(run.Clock()) << "clock " << clock;
        const int after = run.s.machine->mcu.mPC;
        // Clk+ stops at the edges of every clock; mPC moves only at the processor's.
        if (run.s.sim.TickFlags[kClockCpu] != 1) {
            EXPECT_EQ(after, before) << "clock " << clock;
            continue;
        }
        // mPC wraps at 8 bits for kind 1 and at 9 bits otherwise; for example, incrementing FF
        // under kind 1 gives 0.
        const int mask = kind == 1 ? 0xFF : 0x1FF;
        if (ld) {
            EXPECT_EQ(after, load) << "clock " << clock;
            ++loads;
        } else if (inc) {
            EXPECT_EQ(after, (before + 1) & mask) << "clock " << clock;
            ++incs;
        } else {
            EXPECT_EQ(after, before) << "clock " << clock;
            ++holds;
        }
    }
    // The thresholds make sure that load, increment and hold were each actually exercised, not
    // just passed over.
    EXPECT_GT(loads, 10);
    EXPECT_GT(incs, 10);
    EXPECT_GT(holds, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MicroKinds, testing::Values(1, 2, 3));

}  // namespace
}  // namespace drimo
