// The register pages during real transfers, checked after every clock against the machine: a
// DMA block in burst memory to memory and from the device by cycle stealing, and a controller
// of each group reading words from its device.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/painters/io_register_pages.h"
#include "core/painters/paint_dispatch.h"
#include "core/painters/painter_registry.h"
#include "core/painters/snapshot_entries.h"
#include "core/painters/take_snapshot.h"
#include "core/windows/schematic_windows.h"
#include "tests/core/sim/io_programs.h"

namespace drimo {
namespace {

// kRed and kBlue are the only two colours Of yields. Every line assertion below compares a painted
// border against Of applied to a machine signal, so a 1 must paint red and a 0 blue.
constexpr Rgb kRed = MakeRgb(255, 0, 0);
constexpr Rgb kBlue = MakeRgb(0, 0, 255);

// Formats a word as exactly four upper-case hex digits, the form the register captions take. For
// example, 0x42 gives "0042" and 0xBEE2 gives "BEE2". The buffer holds the four digits plus the
// terminator.
std::string Hex(std::uint16_t w) {
    char s[5];
    std::snprintf(s, sizeof s, "%04X", w);
    return s;
}

// One painted form. Line and Caption dereference Find directly, so the named control must exist on
// the form; an unset colour reads as 0 and an unset caption as "".
struct Painted {
    FormState form;
    Rgb Line(const char* c) const { return form.Find(c)->borderColor.value_or(0); }
    std::string Caption(const char* c) const { return form.Find(c)->caption.value_or(""); }
};

// Step runs one clock and then rebuilds the signal table, splits its bits and takes a new
// snapshot, in that order. Every page painted after Step therefore shows the state of that same
// clock.
struct RunRig : testing::ProgramLoadingRig {
    SnapshotView view;
    PainterPen pen;
    void Step() {
        sim.Sim_Step(*m);
        sim.Sim_FillSignalTable(*m);
        sim.Sim_SplitSignalBits(*m);
        Paint_TakeSnapshot(*m, sim.display.SignalTable, view, &sim.views);
    }
    // A fresh FormState per call means nothing painted for an earlier clock survives into this
    // one.
    Painted Paint(const char* form, int unit) {
        Painted p{FormState(form)};
        FindPainter(form)(PaintContext{view, pen, static_cast<std::int16_t>(unit)}, p.form);
        return p;
    }
    // True when the given clock group had an edge in the step just run.
    bool Ticked(int group) const { return sim.TickFlags[static_cast<std::size_t>(group)] == 1; }
};

Rgb Of(bool on) {
    return on ? kRed : kBlue;
}

// DR's load line is red exactly in the clocks whose next edge of the unit loads DR from its
// multiplexer: DR changes only after a red clock, and after each one it holds the multiplexer's
// word of that clock. The other pages show the unit's registers and signals every clock.
void FollowDmaTransfer(const char* cr, int& loads) {
    RunRig rig;
    rig.working().UnitCount.values = {1, 0, 1};
    // The device's four registers get distinct words, so each word that reaches DR can be told
    // apart.
    for (int e = 0; e < 4; ++e) *Dev_Register(rig.m->io, 9, e) = static_cast<uint16_t>(0xD0 + e);
    rig.Load(testing::DmaBlock(cr));
    const DmaController& dma = rig.m->io.dma[9];
    // red, crLoad and input hold what was painted and seen in the previous clock, and dr and
    // crValue hold the registers before the step. Each register change is therefore judged against
    // the load line painted one clock earlier.
    bool red = false, crLoad = false;
    std::uint16_t input = 0, dr = dma.st.DmaDR, crValue = dma.st.DmaCR;
    int clock = 0;
    // The run ends at halt or after 50000 clocks; the ASSERT_LT after the loop fails the test if
    // the cap is what stopped it.
    for (; rig.m->cpu.HaltFlag == 0 && clock < 50000; ++clock) {
        rig.Step();
        // Changes are judged only in clocks where the DMA group had an edge, since only those can
        // load the unit's registers.
        if (rig.Ticked(kClockDma)) {
            if (dma.st.DmaDR != dr) {
                EXPECT_TRUE(red) << cr << " clock " << clock;
            }
            // A red clock must leave DR holding the multiplexer word captured in that clock. For
            // example, if input was 0x00D1, DR must now read 00D1.
            if (red) {
                EXPECT_EQ(dma.st.DmaDR, input) << cr << " clock " << clock;
            }
            if (dma.st.DmaCR != crValue) {
                EXPECT_TRUE(crLoad) << cr << " clock " << clock;
            }
        }
        // Updated after the checks so the next clock compares against this clock's values.
        dr = dma.st.DmaDR;
        crValue = dma.st.DmaCR;
        const Painted data = rig.Paint("v3_1722", 9);
        // The load line is read from the painted page rather than the signal, because that line is
        // what is being tested; loads returns the count of red clocks to the caller.
        red = data.Line("Line9(0)") == kRed;
        loads += red ? 1 : 0;
        input = dma.sig.DmaDrInput;
        ASSERT_EQ(data.Line("Line13(0)"), Of(dma.sig.DRain == 1)) << cr << " clock " << clock;
        ASSERT_EQ(data.Caption("Label7(1)"), Hex(dma.st.DmaDR)) << clock;

        const Painted file = rig.Paint("v3_172", 9);
        ASSERT_EQ(file.Caption("Label7(1)"), Hex(dma.st.DmaCR)) << clock;
        ASSERT_EQ(file.Line("Line33(0)"), Of(dma.sig.CRin == 1)) << clock;
        ASSERT_EQ(file.Line("Line13(13)"), Of(dma.sig.mp == 1)) << clock;
        ASSERT_EQ(file.Line("Line7(0)"), Of(dma.st.RDDR == 1)) << clock;
        crLoad = file.Line("Line6(1)") == kRed;

        const Painted status = rig.Paint("v3_1721", 9);
        ASSERT_EQ(status.Line("Line7(1)"), Of((dma.st.DmaSR & 1) != 0)) << clock;
        ASSERT_EQ(status.Line("Line16(0)"), Of(dma.sig.stSR0 == 1)) << clock;

        const Painted counters = rig.Paint("v3_1723", 9);
        ASSERT_EQ(counters.Caption("Label7(1)"), Hex(dma.st.DmaWCR)) << clock;
        ASSERT_EQ(counters.Caption("Label7(17)"), Hex(dma.st.DmaAR1)) << clock;
        ASSERT_EQ(counters.Caption("Label7(10)"), Hex(dma.st.DmaAR2)) << clock;
        ASSERT_EQ(counters.Line("Line33(8)"), Of(dma.sig.done == 1)) << clock;
        ASSERT_EQ(counters.Line("Line16(1)"), Of(dma.sig.AR1out == 1)) << clock;
        // The ABUS caption is the snapshot's ABUS entry while the bus is driven, and "highZ"
        // otherwise.
        ASSERT_EQ(counters.Caption("Label7(6)"), rig.view.Driven(BusLine::ABUS)
                                                     ? std::string(rig.view.Entry(entry::ABUS))
                                                     : "highZ")
            << clock;
    }
    ASSERT_LT(clock, 50000) << cr;
    // Halting is not enough: bit 0 of SR must be set at the end.
    EXPECT_EQ(dma.st.DmaSR & 1, 1) << cr << ": the block was done";
}

TEST(IoRegisterPagesRun, DmaBlockMemoryToMemoryInABurst) {
    int loads = 0;
    FollowDmaTransfer("x.B4", loads);
    // At least three red clocks, one for each word the block moves through DR.
    EXPECT_GE(loads, 3) << "DR took each word of the block";
}

TEST(IoRegisterPagesRun, DmaBlockFromTheDeviceByCycleStealing) {
    int loads = 0;
    FollowDmaTransfer("x.25", loads);
    EXPECT_GE(loads, 3);
}

// A controller of each group reads two words from its device; its pages follow it every clock.
TEST(IoRegisterPagesRun, ControllersReadFromTheirDevices) {
    // Units 1 and 5 sit on either side of the group split below: up to 4 uses kClockKp1, and above
    // 4 uses kClockKp2.
    for (int unit : {1, 5}) {
        SCOPED_TRACE("unit " + std::to_string(unit));
        RunRig rig;
        std::string source = testing::kReadFromDevice;
        if (unit == 5) {
            rig.working().UnitCount.values = {1, 1, 1};
            // The search starts again after each replacement. The loop ends because the
            // replacement text no longer contains the searched text.
            for (std::size_t at; (at = source.find("x.F10")) != std::string::npos;)
                source.replace(at, 5, "x.F20");
        }
        *Dev_Register(rig.m->io, unit, 0) = 0xBEE1;
        *Dev_Register(rig.m->io, unit, 1) = 0xBEE2;
        rig.Load(source);
        const PeripheralController& kp = rig.m->io.kp[static_cast<std::size_t>(unit)];
        const int group = unit <= 4 ? kClockKp1 : kClockKp2;
        bool red = false;
        std::uint16_t dr = kp.st.KpDR;
        int loads = 0, clock = 0;
        for (; rig.m->cpu.HaltFlag == 0 && clock < 50000; ++clock) {
            rig.Step();
            // Here only a change of DR is tied to a red line; a red line with an unchanged DR is
            // not a failure.
            if (rig.Ticked(group) && kp.st.KpDR != dr) {
                EXPECT_TRUE(red) << clock;
            }
            dr = kp.st.KpDR;
            const Painted data = rig.Paint("v3_1822", unit);
            red = data.Line("Line9(0)") == kRed;
            loads += red ? 1 : 0;
            // The load line is red exactly when either DR load signal, DRin or DRain, is 1.
            ASSERT_EQ(red, kp.sig.DRin == 1 || kp.sig.DRain == 1) << clock;
            ASSERT_EQ(data.Caption("Label7(1)"), Hex(kp.st.KpDR)) << clock;
            // The multiplexer caption reads "1111" only while DRain is 0 and DBUS is undriven;
            // otherwise it shows the multiplexer input word.
            ASSERT_EQ(data.Caption("Label7(12)"),
                      kp.sig.DRain == 0 && !rig.view.Driven(BusLine::DBUS) ? "1111"
                                                                           : Hex(kp.sig.KpDrInput))
                << clock;
            ASSERT_EQ(data.Line("Line1(1)"), Of(kp.sig.reqrd == 1)) << clock;

            const Painted status = rig.Paint("v3_1821", unit);
            ASSERT_EQ(status.Line("Line7(1)"), Of((kp.st.KpSR & 1) != 0)) << clock;
            ASSERT_EQ(status.Line("Line16(1)"), Of(kp.sig.SRout == 1)) << clock;
            ASSERT_EQ(status.Caption("Label7(1)"), Hex(kp.st.KpIER)) << clock;

            const Painted file = rig.Paint("v3_182", unit);
            ASSERT_EQ(file.Caption("Label7(1)"), Hex(kp.st.KpCR)) << clock;
            ASSERT_EQ(file.Line("Line33(1)"), Of(kp.sig.CRin == 1)) << clock;
            ASSERT_EQ(file.Line("Line7(0)"), Of(kp.st.RDDR == 1)) << clock;
        }
        ASSERT_LT(clock, 50000);
        // After halt, memory word 0x0201 must hold the second device word, 0xBEE2, which the
        // program stored there.
        EXPECT_EQ(rig.m->memory.MemoryRows.Word(0x0201), 0xBEE2);
        EXPECT_GE(loads, 2);
    }
}

// A page opened for one unit and then for another is built afresh: nothing written for the
// first unit stays.
TEST(IoRegisterPagesRun, PagesAreBuiltAfreshAtEveryOpening) {
    // An empty shell is enough for the window code to open and navigate forms.
    struct Shell : WindowShell {
    } shell;
    SchematicWindows win(shell);
    Machine m;
    SignalTableText table{};
    SnapshotView snap;
    snap.signalTable = &table;
    snap.machine = &m;
    PainterPen pen;
    ActivationPainter painter{snap, pen};
    std::string language = "S";
    RunMode runMode = RunMode::None;
    win.language = &language;
    win.runMode = &runMode;
    win.painter = &painter;
    win.settings.UnitCount = {1, 0, 4};
    // Unit 10's state is set before any window opens, so the first page can only show it if it
    // reads the machine of the unit it was opened for.
    m.io.dma[10].sig.DRain = 1;
    m.io.dma[10].sig.DmaDrInput = 0x1234;
    win.OpenSystemWindow();
    // Clicks through the same four blocks each time; the only difference is the unit picture
    // chosen on the second click. The path must end on window 1722, whose form is returned.
    const auto open = [&](const char* unitPicture) {
        win.BlockClick("v3_1", "Image7");
        win.BlockClick("v3_133", unitPicture);
        win.BlockClick("v3_17", "Image2");
        win.BlockClick("v3_172", "Image3");
        EXPECT_EQ(win.nav.ActiveWindowCode, 1722);
        return win.Form("v3_1722");
    };
    // This opening shows unit 10: the 1234 caption and the red line come from the state set above.
    FormState* page = open("Image3(2)");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(*page->Find("Label7(12)")->caption, "1234");
    EXPECT_EQ(*page->Find("Line13(0)")->borderColor, kRed);
    page->SetVisible("Label7(12)", false);  // what no painter of the page undoes
    // Goes up at most four levels back to the top window; the assert stops the test if that level
    // was not reached.
    for (int up = 0; up < 4 && win.nav.ActiveWindowCode != 1; ++up) win.Win_Up();
    ASSERT_EQ(win.nav.ActiveWindowCode, 1);
    page = open("Image3(1)");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(win.nav.SelectedDmaUnit, 9);
    // An unset visible flag shows the form was rebuilt rather than reused, since no painter of
    // this page would clear it.
    EXPECT_FALSE(page->Find("Label7(12)")->visible.has_value());
    // Unit 9 has no DRain and DBUS is undriven, so the caption falls back to "1111" and the line
    // turns blue.
    EXPECT_EQ(*page->Find("Label7(12)")->caption, "1111");
    EXPECT_EQ(*page->Find("Line13(0)")->borderColor, kBlue);
}

}  // namespace
}  // namespace drimo
