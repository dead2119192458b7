/*
 * Tests the gate pages (the mixed pages v3_1162 to v3_1164 and their "p" strips, and the vertical
 * branch pair v3_1174p/v3_1174) and the operation pages v3_1172 and v3_1173. GateOpen evaluates a
 * GateRow's inputs against a control word and is the reference on both sides: against the model's
 * decoders (DecodeMixedWord, DecodeVerticalWord, ModelOperations) and against what a painted page
 * lights. Painted and OpPainted paint a page from a hand-built table whose entry 190 is the
 * control word. KindRun paints the same pages against the running simulator, and ShownSignals
 * checks every row's output and inputs against the word the snapshot holds.
 */
#include "core/painters/micro_gate_painters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "core/app/simulation.h"
#include "core/config/config_host.h"
#include "core/model/machine.h"
#include "core/model/micro_stores.h"
#include "core/painters/painter_registry.h"
#include "core/painters/pen.h"
#include "core/painters/take_snapshot.h"
#include "core/platform/null_host.h"

namespace drimo {
namespace {

// A gate is an AND of its inputs: each bit must read 1, or 0 when the input is inverted, and the
// first input at the wrong level closes the gate. A row with no inputs returns true, so callers
// test singleBit themselves.
bool GateOpen(const GateRow& r, uint64_t word) {
    for (const GateInput& in : r.Inputs()) {
        if ((((word >> in.bit) & 1U) != 0) == in.inverted) return false;
    }
    return true;
}

// Every gate of the mixed pages opens for exactly the field values for which the model's decoder
// raises its signal.
TEST(MicroGatePages, MixedGatesAgreeWithTheDecoder) {
    for (const char* form : {"v3_1162p", "v3_1162", "v3_1163p", "v3_1163"}) {
        for (const GateRow& r : FindMicroGatePage(form)->rows) {
            // A single-bit row must be raised by its bit alone and not by the zero word.
            if (r.inputCount == 0) {
                const uint64_t w = uint64_t{1} << r.singleBit;
                EXPECT_TRUE(DecodeMixedWord(w).signalSet.Has(r.micro)) << r.caption;
                EXPECT_FALSE(DecodeMixedWord(0).signalSet.Has(r.micro)) << r.caption;
                continue;
            }
            // Finds the span of the row's input bits, then tries every value of that field with
            // all other bits zero. For example, inputs on bits 22 and 23 give v = 0..3, shifted to
            // bit 22.
            int low = 63, high = 0;
            for (const GateInput& in : r.Inputs()) {
                low = std::min(low, in.bit);
                high = std::max(high, in.bit);
            }
            for (uint64_t v = 0; v < (uint64_t{1} << (high - low + 1)); ++v) {
                const uint64_t w = v << low;
                EXPECT_EQ(GateOpen(r, w), DecodeMixedWord(w).signalSet.Has(r.micro))
                    << form << " " << r.caption << " field " << v;
            }
        }
    }
}

// The branch decoders: all 26 signals drawn once over each pair, and each gate opens for the one
// code that raises its signal in the model, mixed and vertical alike.
TEST(MicroGatePages, BranchGatesAgreeWithTheDecoders) {
    const std::pair<const char*, const char*> pairs[] = {{"v3_1164p", "v3_1164"},
                                                         {"v3_1174p", "v3_1174"}};
    for (const auto& [strip, main] : pairs) {
        // Only the second pair is vertical: its words carry bit 14 and a five-bit code at bits
        // 13..9, which is why its gates have 6 inputs. Mixed words put the code at bits 12..8,
        // giving 5 inputs.
        const bool vertical = std::string_view(strip) == "v3_1174p";
        std::set<int> seen;
        for (const char* form : {strip, main}) {
            for (const GateRow& r : FindMicroGatePage(form)->rows) {
                // seen is shared by the strip and the main page, so each branch number may appear
                // only once across the pair.
                EXPECT_TRUE(seen.insert(r.branch).second) << form << " " << r.caption;
                // A branch's signal entry is 159 plus its number, which is why BranchWord below
                // scans entries 159 to 184.
                EXPECT_EQ(r.source.entry, 159 + r.branch);
                EXPECT_EQ(r.inputCount, vertical ? 6 : 5);
                for (unsigned code = 0; code < 32; ++code) {
                    const uint64_t w = vertical ? (uint64_t{1} << 14) | (uint64_t{code} << 9)
                                                : uint64_t{code} << 8;
                    const int decoded = vertical
                                            ? DecodeVerticalWord(static_cast<uint16_t>(w)).branch
                                            : DecodeMixedWord(w).branch;
                    EXPECT_EQ(GateOpen(r, w), decoded == r.branch) << form << " " << code;
                }
                if (vertical) {  // an operation word opens no branch gate
                    // (1 << 14) − 1 has bit 14 clear and every lower bit set.
                    EXPECT_FALSE(GateOpen(r, (uint64_t{1} << 14) - 1)) << r.caption;
                }
            }
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(kMicroBranchCount));
    }
    EXPECT_EQ(FindMicroGatePage("v3_1164")->rows[11].caption, "brnng");
}

// A form painted from a snapshot built by hand: the control word and some entries.
struct Painted {
    // The constructor paints straight away, with the word in entry 190 and the named entries set
    // to "1"; the name must be a gate page, because the page it finds is dereferenced.
    SignalTableText table{};
    SnapshotView snap;
    PainterPen pen;
    RecordingFormState form;
    Painted(const char* name, std::string word, std::initializer_list<int> ones) : form(name) {
        for (auto& e : table) e = "0";
        table[190] = std::move(word);
        for (int e : ones) table[static_cast<std::size_t>(e)] = "1";
        snap.signalTable = &table;
        pen.SetDefault();
        pen.ApplyDefault();
        PaintGatePage(PaintContext{snap, pen, 0}, form, *FindMicroGatePage(name));
    }
    bool Red(std::string_view line) const { return form.BorderColor(line) == ActiveColour; }
};

// Character 0 is CW50, so bit b sits at index 50 − b; for example, {22} sets index 28.
std::string MixedBits(std::initializer_list<int> ones) {
    std::string w(51, '0');
    for (int b : ones) w[static_cast<std::size_t>(50 - b)] = '1';
    return w;
}

TEST(MicroGatePainters, OutputsFollowTheirSignalsAndInputsTheRawBits) {
    // Bus-cycle field 01 (read), yet the read entry is off: the output stays blue.
    Painted a("v3_1163", MixedBits({22}), {});
    EXPECT_FALSE(a.Red("Line71"));
    EXPECT_FALSE(a.Red("Line69"));  // CW23, inverted, bit 0
    EXPECT_TRUE(a.Red("Line70"));   // CW22
    EXPECT_TRUE(a.Red("Line79"));   // CW22 on intack's gate too
    // The entry alone lights the output.
    Painted b("v3_1163", MixedBits({}), {59});
    EXPECT_TRUE(b.Red("Line71"));
    EXPECT_EQ(b.pen.PenColour.red, 0);
    EXPECT_EQ(b.pen.PenColour.blue, 255);
}

TEST(MicroGatePainters, ShortOrOddControlWordsReadAsZero) {
    // Any character other than '1' reads as 0, and a three-character word fills only CW2..CW0.
    Painted p("v3_1164", "1x1", {});
    for (std::string_view l : GatePageLines(*FindMicroGatePage("v3_1164")))
        EXPECT_FALSE(p.Red(l)) << l;
    // Exactly one write per line of the page, and nothing else.
    EXPECT_EQ(p.form.writes().size(), GatePageLines(*FindMicroGatePage("v3_1164")).size());
}

// The simulator run under one control-unit kind, stopped at a word the test asks for.
struct KindRun {
    NullHost host;
    Simulation s{host};
    SnapshotView snap;
    PainterPen pen;
    explicit KindRun(int kind) {
        s.Cfg_SetDefaults();
        s.params.StartValues.ControlUnitKind = kind;
        Cfg_ClearSimulation(s.params, s);
        s.Sim_ClockLoop(ClockMode::Azuriranje);
        Take();
        pen.SetDefault();
    }
    void Take() { Paint_TakeSnapshot(*s.machine, s.sim.display.SignalTable, snap, &s.sim.views); }
    bool StepUntil(const std::function<bool(const SnapshotView&)>& found) {
        for (int clock = 0; clock < 4000; ++clock) {
            if (found(snap)) return true;
            if (s.Step_ClkPlusCmd() != CommandResult::Done) return false;
            Take();
        }
        return false;
    }
    // Paints every gate page and checks that it shows exactly the decoded word: an output red
    // when, and only when, its gate opens for the bits of the word, inputs as the bits. Returns
    // the captions of the red outputs.
    std::set<std::string> ShownSignals(std::initializer_list<const char*> forms) {
        // The word is built from entry 190's text, first character most significant and any
        // non-'1' as 0; for example, "101" gives 5. Single-bit rows are compared on their bit
        // because GateOpen opens a row with no inputs. Input lines are compared with the raw bits,
        // whether inverted or not.
        std::set<std::string> red;
        uint64_t word = 0;
        const std::string_view cw = snap.Entry(190);
        for (char c : cw) word = word * 2 + (c == '1' ? 1 : 0);
        for (const char* name : forms) {
            RecordingFormState form{name};
            pen.ApplyDefault();
            FindPainter(name)(PaintContext{snap, pen, 0}, form);
            for (const GateRow& r : FindMicroGatePage(name)->rows) {
                const bool shown = form.BorderColor(r.output) == ActiveColour;
                const bool open =
                    r.inputCount == 0 ? ((word >> r.singleBit) & 1U) != 0 : GateOpen(r, word);
                EXPECT_EQ(shown, open) << name << " " << r.caption << " word " << cw;
                if (shown) red.insert(std::string(r.caption));
                for (const GateInput& in : r.Inputs()) {
                    EXPECT_EQ(form.BorderColor(in.line) == ActiveColour,
                              ((word >> in.bit) & 1U) != 0)
                        << name << " " << in.line;
                }
            }
        }
        return red;
    }
};

bool BranchWord(const SnapshotView& s) {
    for (int e = 159; e <= 184; ++e)
        if (s.EntryIsOne(e)) return true;
    return false;
}
bool AluWord(const SnapshotView& s) {
    return s.EntryIsOne(36) || s.EntryIsOne(38) || s.EntryIsOne(39);  // add, inc, dec
}

const std::initializer_list<const char*> kMixedForms = {"v3_1162p", "v3_1162",  "v3_1163p",
                                                        "v3_1163",  "v3_1164p", "v3_1164"};
const std::initializer_list<const char*> kVerticalForms = {"v3_1174p", "v3_1174"};

TEST(MicroGatePainters, MixedFetchWordShowsItsSignals) {
    KindRun run(1);
    ASSERT_TRUE(run.StepUntil([](const SnapshotView& s) { return s.EntryIsOne(59); }));
    const auto red = run.ShownSignals(kMixedForms);
    EXPECT_TRUE(red.count("read"));
    EXPECT_EQ(red.count("write"), 0U);
}

TEST(MicroGatePainters, MixedBranchWordShowsOneBranchSignal) {
    KindRun run(1);
    ASSERT_TRUE(run.StepUntil(BranchWord));
    const auto red = run.ShownSignals({"v3_1164p", "v3_1164"});
    EXPECT_EQ(red.size(), 1U);
    // Its result is discarded, but its expectations still check every mixed page at this branch
    // word.
    run.ShownSignals(kMixedForms);
}

TEST(MicroGatePainters, MixedAluWordShowsItsOperation) {
    KindRun run(1);
    ASSERT_TRUE(run.StepUntil(AluWord));
    const auto red = run.ShownSignals(kMixedForms);
    // Exactly one of the three ALU operations is lit.
    EXPECT_TRUE(red.count("add") + red.count("inc") + red.count("dec") == 1U);
}

class VerticalKinds : public testing::TestWithParam<int> {};

TEST_P(VerticalKinds, BranchPagesShowExactlyTheDecodedBranch) {
    // The run starts at the fetch word, and each later search starts where the previous one
    // stopped.
    KindRun run(GetParam());
    // The fetch word and an ALU word are operation words: no branch gate opens.
    EXPECT_TRUE(run.ShownSignals(kVerticalForms).empty());
    ASSERT_TRUE(run.StepUntil(AluWord));
    EXPECT_TRUE(run.ShownSignals(kVerticalForms).empty());
    ASSERT_TRUE(run.StepUntil(BranchWord));
    EXPECT_EQ(run.ShownSignals(kVerticalForms).size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Kinds, VerticalKinds, testing::Values(2, 3));

}  // namespace
}  // namespace drimo

namespace drimo {
namespace {

// The operation pages draw exactly the model's operations: every line's operation raises its
// signal, and with the grouped input every operation that does is shown.
TEST(MicroOpPages, InputsAreTheModelsOperations) {
    for (const OpPage& page : MicroOpPages()) {
        // The page v3_1172 has 41 rows and every other operation page has 28.
        EXPECT_EQ(page.rows.size(), page.form == "v3_1172" ? 41U : 28U);
        for (const OpRow& r : page.rows) {
            // drawn collects the row's single operation, each input's operation except the grouped
            // marker, and the operations behind the grouped input. It is sorted, while model is
            // compared as returned, so ModelOperations must return ascending order for the two to
            // be equal.
            const std::vector<int> model = ModelOperations(r);
            std::vector<int> drawn;
            if (r.inputCount == 0) drawn.push_back(r.singleOp);
            for (const OpInput& in : r.Inputs()) {
                if (in.op != kGroupedOp) drawn.push_back(in.op);
            }
            for (int op : GroupedOperations(r)) drawn.push_back(op);
            std::sort(drawn.begin(), drawn.end());
            EXPECT_EQ(drawn, model) << page.form << " " << r.caption;
            // A row carries a group label exactly when it has grouped operations.
            EXPECT_EQ(r.groupLabel.empty(), GroupedOperations(r).empty()) << r.caption;
        }
    }
}

struct OpPainted {
    SignalTableText table{};
    SnapshotView snap;
    PainterPen pen;
    const char* page;
    RecordingFormState form;
    // The word becomes a 15-character text, bit 14 first; for example, 0x24 becomes
    // 000000000100100.
    OpPainted(const char* name, unsigned word, std::initializer_list<int> ones)
        : page(name), form(name) {
        for (auto& e : table) e = "0";
        std::string bits;
        for (int b = 14; b >= 0; --b) bits += ((word >> b) & 1U) != 0 ? '1' : '0';
        table[190] = bits;
        for (int e : ones) table[static_cast<std::size_t>(e)] = "1";
        snap.signalTable = &table;
        pen.SetDefault();
        pen.ApplyDefault();
        PaintOpPage(PaintContext{snap, pen, 0}, form, *FindMicroOpPage(name));
    }
    bool Red(std::string_view line) const { return form.BorderColor(line) == ActiveColour; }
    std::string Caption(std::string_view label) const {
        return std::string(form.Find(label)->caption.value_or("?"));
    }
    // Counts the red input lines over every row of the page; each bool adds 0 or 1.
    int RedInputs() const {
        int n = 0;
        for (const OpRow& r : FindMicroOpPage(page)->rows)
            for (const OpInput& in : r.Inputs()) n += Red(in.line);
        return n;
    }
};

TEST(MicroOpPainters, Page2EdgeCases) {
    struct Case {
        unsigned op;
        std::vector<const char*> red;
        const char* a;
        const char* b;
        const char* c;
    };
    // Each case gives an operation code, the input lines it must light and the captions of three
    // labels, where "x" means not shown. A caption shows no leading zero, as 0x08 gives "8". Codes
    // 0x50 and 0x7F light nothing.
    const Case cases[] = {
        {0x08, {"Line7", "Line47", "Line6"}, "8", "x", "x"},
        {0x24, {"Line89", "Line6", "Line61"}, "24", "24", "x"},
        {0x27, {"Line90"}, "x", "x", "27"},
        {0x3B, {"Line90"}, "x", "x", "3B"},
        {0x69, {"Line117", "Line118", "Line64"}, "x", "x", "x"},
        {0x21, {"Line13", "Line92"}, "x", "x", "x"},
        {0x50, {}, "x", "x", "x"},
        {0x7F, {}, "x", "x", "x"},
    };
    for (const Case& c : cases) {
        OpPainted p("v3_1172", c.op, {});
        for (const char* l : c.red) EXPECT_TRUE(p.Red(l)) << c.op << " " << l;
        // The count must match the listed lines, so no other input is red.
        EXPECT_EQ(p.RedInputs(), static_cast<int>(c.red.size())) << c.op;
        EXPECT_EQ(p.Caption("Label2(9)"), c.a) << c.op;
        EXPECT_EQ(p.Caption("Label2(92)"), c.b) << c.op;
        EXPECT_EQ(p.Caption("Label2(223)"), c.c) << c.op;
        EXPECT_EQ(p.pen.PenColour.blue, 255);
    }
}

TEST(MicroOpPainters, BranchWordAndUnconfirmedZeroShowNoOperation) {
    // Bit 14 makes a branch word, so no operation input lights.
    EXPECT_EQ(OpPainted("v3_1172", 0x4000 | 0x0A, {}).RedInputs(), 0);  // a branch word
    EXPECT_EQ(OpPainted("v3_1172", 0, {33}).RedInputs(), 0);            // Xin, but no IRHout
    EXPECT_EQ(OpPainted("v3_1173", 0, {}).RedInputs(), 0);
    // Entry 59 lights read's own line, but operation 0x56 lights no input line.
    OpPainted p("v3_1173", 0x56, {59});
    EXPECT_TRUE(p.Red("Line82"));  // read's own line, by its signal
    EXPECT_EQ(p.RedInputs(), 0);
}

// Under kinds 2 and 3 the pages light exactly the decoder outputs of the operation the model
// executes, and every signal line follows the decoded signal.
TEST_P(VerticalKinds, OperationPagesShowTheExecutedOperation) {
    KindRun run(GetParam());
    for (int clock = 0; clock < 60; ++clock) {
        // The output line is checked only when the shown operation is not 255.
        const int n = ShownOperation(run.snap);
        for (const OpPage& page : MicroOpPages()) {
            RecordingFormState form{std::string(page.form)};
            run.pen.ApplyDefault();
            FindPainter(page.form)(PaintContext{run.snap, run.pen, 0}, form);
            for (const OpRow& r : page.rows) {
                const std::vector<int> ops = ModelOperations(r);
                const bool raised = std::find(ops.begin(), ops.end(), n) != ops.end();
                // raised is computed first, but single-line rows are skipped.
                if (r.inputCount == 0) continue;  // a single line shows its signal only
                bool anyInput = false;
                for (const OpInput& in : r.Inputs())
                    anyInput = anyInput || form.BorderColor(in.line) == ActiveColour;
                EXPECT_EQ(anyInput, raised) << page.form << " " << r.caption << " op " << n;
                if (n != 255 && raised) {
                    EXPECT_EQ(form.BorderColor(r.output), ActiveColour) << r.caption << " " << n;
                }
            }
        }
        // Every one of the 60 steps must finish with Done, and the snapshot is retaken after each
        // one.
        ASSERT_EQ(run.s.Step_ClkPlusCmd(), CommandResult::Done);
        run.Take();
    }
}

}  // namespace
}  // namespace drimo
