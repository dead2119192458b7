/*
 * Tests the painter model. A PaintSection with a test function colours its group from any
 * predicate over the snapshot. Paint_TakeSnapshot fills a SnapshotView from a Machine. The view
 * reads table entries as 16-bit words and single bits. Each case builds a fresh PainterFixture, so
 * one case's pen and form writes cannot leak into the next.
 */
#include <gtest/gtest.h>

#include "core/model/machine.h"
#include "core/painters/paint_sections.h"
#include "core/painters/pen.h"
#include "core/painters/snapshot_entries.h"
#include "core/painters/take_snapshot.h"
#include "tests/core/painters/painter_fixture.h"

namespace drimo {
namespace {

// The group a section colours: the shape takes the colour as its fill and the line as its border
// colour.
constexpr std::string_view kGate[] = {"Shape7", "Line4(2)"};

using Fixture = testing::PainterFixture;

// A gate whose output is 1 only when both its inputs are, read from two entries.
bool BothStrobes(const SnapshotView& s, int) {
    // The unit argument is unused, so only the two table entries decide the result.
    return s.EntryIsOne(entry::RDBUS) && s.EntryIsOne(entry::WRBUS);
}
// A condition on the selected unit and a processor signal integer.
bool UnitRequests(const SnapshotView& s, int unit) {
    // The null check comes first so a snapshot without a machine never dereferences it, and only
    // units 1 to 8 index kp.
    return s.machine != nullptr && unit >= 1 && unit <= 8 &&
           s.machine->io.kp[static_cast<std::size_t>(unit)].sig.intaout == 1 &&
           s.machine->cpu.sig.PCout == 1;
}

TEST(PainterModel, ASectionPaintsAnyFunctionOfTheSnapshot) {
    const struct {
        const char* rd;
        const char* wr;
        Rgb colour;
    } cases[] = {{"1", "1", ActiveColour}, {"1", "0", InactiveColour}, {"0", "1", InactiveColour}};
    for (const auto& c : cases) {
        Fixture f;
        f.table[entry::RDBUS] = c.rd;
        f.table[entry::WRBUS] = c.wr;
        PaintSection s{SectionSource::Test, 0, kNoUndrivenCheck, "", kGate, "", SectionThen::None};
        s.test = BothStrobes;
        RunPaintSection(f.ctx(), f.form, s);
        EXPECT_EQ(f.form.BorderColor("Line4(2)"), c.colour) << c.rd << c.wr;
        EXPECT_EQ(f.form.Find("Shape7")->fillColor, c.colour) << c.rd << c.wr;
    }
}

TEST(PainterModel, TestsReadTheMachineAndTheSelectedUnit) {
    Machine m;
    m.io.kp[3].sig.intaout = 1;
    m.cpu.sig.PCout = 1;
    SignalTableText table{};
    for (int unit : {3, 4}) {
        Fixture f;
        // The snapshot points at m. Only kp[3] has intaout set, so unit 3 lights the line and unit
        // 4 leaves it inactive.
        Paint_TakeSnapshot(m, table, f.snap);
        PaintSection s{SectionSource::Test, 0, kNoUndrivenCheck, "", kGate, "", SectionThen::None};
        s.test = UnitRequests;
        RunPaintSection(f.ctx(static_cast<std::int16_t>(unit)), f.form, s);
        EXPECT_EQ(f.form.BorderColor("Line4(2)"), unit == 3 ? ActiveColour : InactiveColour)
            << unit;
    }
    // Without a machine (nothing simulated yet) the test is simply false.
    Fixture f;
    PaintSection s{SectionSource::Test, 0, kNoUndrivenCheck, "", kGate, "", SectionThen::None};
    s.test = UnitRequests;
    // Unit 3 passes the range check, so the inactive colour here comes only from the missing
    // machine.
    RunPaintSection(f.ctx(3), f.form, s);
    EXPECT_EQ(f.form.BorderColor("Line4(2)"), InactiveColour);
}

TEST(PainterModel, TheSnapshotCarriesStepCounterMpcAndBitViews) {
    Machine m;
    m.cuo.T = 5;
    m.mcu.mPC = 0x1A3;
    SignalTableText table{};
    SnapshotView v;
    Paint_TakeSnapshot(m, table, v);
    EXPECT_EQ(v.machine, &m);
    EXPECT_EQ(v.stepCounter, 5);
    EXPECT_EQ(v.mpc, 0x1A3);
    // Paint_TakeSnapshot alone leaves bits null. The register tests fill bits through
    // Sim_SplitSignalBits instead.
    EXPECT_EQ(v.bits, nullptr);
}

TEST(PainterModel, WordsAndBitsOfEntries) {
    SignalTableText table{};
    SnapshotView v;
    v.signalTable = &table;
    const struct {
        const char* text;
        std::optional<std::uint16_t> word;
    } cases[] = {{"A5F0", 0xA5F0},      {"0000", 0},          {"highZ", std::nullopt},
                 {"", std::nullopt},    {"12", std::nullopt}, {"12G4", std::nullopt},
                 {"-123", std::nullopt}};
    // Word accepts four hex digits. Short text, a non-hex character, a sign, highZ and the empty
    // text all give nullopt.
    for (const auto& c : cases) {
        table[entry::DBUS] = c.text;
        EXPECT_EQ(v.Word(entry::DBUS), c.word) << c.text;
    }
    // 8001 has bits 15 and 0 set. Bit 1 reads false, and so does bit 16, which lies past the
    // 16-bit word.
    table[entry::Register(15)] = "8001";
    EXPECT_TRUE(v.Bit(entry::Register(15), 0));
    EXPECT_FALSE(v.Bit(entry::Register(15), 1));
    EXPECT_TRUE(v.Bit(entry::Register(15), 15));
    EXPECT_FALSE(v.Bit(entry::Register(15), 16));
    // A negative entry index also gives nullopt.
    EXPECT_EQ(v.Word(-1), std::nullopt);
}

TEST(PainterModel, ABusShowsItsValueInEveryValueLabel) {
    constexpr std::string_view kMore[] = {"Label31", "Label32"};
    for (std::uint8_t driven : {1, 0}) {
        Fixture f;
        f.table[entry::ABUS] = "0100";
        // The ABUS flag says whether the bus is driven. An undriven bus shows highZ in place of
        // its table value.
        f.snap.Flag(BusLine::ABUS) = driven;
        PaintSection s{SectionSource::Bus,
                       entry::ABUS,
                       static_cast<int>(BusLine::ABUS),
                       "",
                       kGate,
                       "Label30",
                       SectionThen::ResetGreen};
        // The bus value goes to these labels as well as to the primary value label Label30.
        s.moreValueLabels = kMore;
        RunPaintSection(f.ctx(), f.form, s);
        for (const char* label : {"Label30", "Label31", "Label32"}) {
            EXPECT_EQ(f.form.Find(label)->caption, driven ? "0100" : "highZ") << label;
        }
    }
}

}  // namespace
}  // namespace drimo
