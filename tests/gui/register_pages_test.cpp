// The register pages in the running program: a DMA block copied while window 1722 is open,
// stepped with Clk+ as a user would.
#include <QPushButton>
#include <QtTest>

#include "core/asm/assembler.h"
#include "gui/app/main_window.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/step_panel.h"
#include "gui/windows/schematic_view.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

// DMA1.1 copies three words in a burst from 0300 to 0400; the program waits for SR0.
const char* const kDmaBurst[] = {"        ORG = x.100",
                                 "        LDIMM x.300, R1",
                                 "        STMEM x.F005, R1",
                                 "        LDIMM x.400, R1",
                                 "        STMEM x.F006, R1",
                                 "        LDIMM 3, R1",
                                 "        STMEM x.F004, R1",
                                 "        LDIMM x.B4, R1",
                                 "        STMEM x.F000, R1",
                                 "        LDIMM 1, R3",
                                 "WAIT:   LDMEM x.F001, R2",
                                 "        AND R2, R3, R2",
                                 "        BEQL WAIT",
                                 "        HALT",
                                 "        ORG = x.300",
                                 "        DC x.1111",
                                 "        DC x.2222",
                                 "        DC x.3333",
                                 "        END"};

// Joins the listing's lines into one source text, ending every line, the last one included, with a
// CR LF pair, because the assembler takes the whole program as a single string.
std::string Source() {
    std::string s;
    for (const char* line : kDmaBurst) {
        s.append(line);
        s.append("\r\n");
    }
    return s;
}

}  // namespace

// Drives the running program through its shell: start the simulation, assemble and load the DMA
// program into the machine's memory, open the register window by block clicks, then step clock by
// clock and check the window against the controller's state.
class RegisterPagesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void dataRegistersFollowADmaBlockClockByClock() {
        testing::ShellRig<> r("E", {true});
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        Simulation& sim = r.shell->simulation();
        Assembler a;
        a.ASM_Prevodjenje("compile_load", Source(), sim.machine->memory);
        QCOMPARE(a.FatalCount, 0);
        sim.Sim_ClockLoop(ClockMode::Azuriranje);

        SchematicWindows& win = r.shell->schematics()->windows();
        win.BlockClick("v3_1", "Image7");  // one DMA unit: its window directly
        QCOMPARE(int(win.nav.ActiveWindowCode), 17);
        // Two more block clicks go down from window 17 through the v3_172 form to window 1722, the
        // page that shows DR.
        win.BlockClick("v3_17", "Image2");
        win.BlockClick("v3_172", "Image3");
        QCOMPARE(int(win.nav.ActiveWindowCode), 1722);

        const DmaController& dma = sim.machine->io.dma[9];
        int loads = 0;
        // Stops when the CPU halts or after 3000 clocks, so a program that never halts ends the
        // loop and then fails the HaltFlag check instead of hanging the test.
        for (int clock = 1; clock <= 3000 && sim.machine->cpu.HaltFlag == 0; ++clock) {
            r.clk();
            const FormState& page = *win.Form("v3_1722");
            char dr[5];
            // Formats DR as four uppercase hex digits, so 0x2222 becomes "2222", the same text the
            // label must show after this clock; five bytes hold the digits and the terminator.
            std::snprintf(dr, sizeof dr, "%04X", dma.st.DmaDR);
            QCOMPARE(QString::fromStdString(*page.Find("Label7(1)")->caption), QString(dr));
            // A red Line9(0) counts as one DR load; three words are copied, so at least three
            // loads are expected.
            if (page.Find("Line9(0)")->borderColor == MakeRgb(255, 0, 0)) {
                ++loads;
                // DRIMO_WINDOW_GRAB=<file.png> saves the window the first time DR loads.
                const QString grab = qEnvironmentVariable("DRIMO_WINDOW_GRAB");
                if (loads == 1 && !grab.isEmpty()) {
                    r.shell->mainWindow()->show();
                    r.shell->schematics()->view("v3_1722")->grab().save(grab);
                }
            }
        }
        QCOMPARE(int(sim.machine->cpu.HaltFlag), 1);
        // The third source word, 3333 from 0302, must be at 0402, which shows the whole burst
        // reached its destination.
        QCOMPARE(sim.machine->memory.MemoryRows.Word(0x0402), std::uint16_t{0x3333});
        QVERIFY(loads >= 3);
    }
};

QTEST_MAIN(RegisterPagesTest)
#include "register_pages_test.moc"
