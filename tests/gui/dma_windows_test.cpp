#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "core/painters/pen.h"
#include "core/statefiles/settings_file.h"
#include "gui/app/app_shell.h"
#include "gui/app/main_window.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/step_panel.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

struct Rig : testing::ShellRig<> {
    Rig() : ShellRig("E", {true}) {}
};

}  // namespace

class DmaWindowsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The hold page of the only DMA unit, opened through the tree in the running program, is
    // painted on opening and after every Clk+: nobody requests the bus, so the shared hldr line
    // is olive and the received hldr blue, and the line goes to the processor alone.
    void holdPageFollowsEveryClock() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        SchematicWindows& win = r.shell->schematics()->windows();
        win.BlockClick("v3_1", "Image7");
        QCOMPARE(win.nav.ActiveWindowCode, std::int16_t{17});
        win.BlockClick("v3_17", "Image3");
        win.BlockClick("v3_173", "Image3");
        QCOMPARE(win.nav.ActiveWindowCode, std::int16_t{1732});
        const FormState* f = win.Form("v3_1732");
        QVERIFY(f);
        QCOMPARE(*f->Find("Label1(35)")->caption, std::string("CPU"));
        QCOMPARE(*f->Find("Label1(15)")->caption, std::string("CPU"));
        for (int clock = 1; clock <= 8; ++clock) {
            r.clk();
            f = win.Form("v3_1732");
            QVERIFY(f);
            QCOMPARE(f->BorderColor("Line7(7)"), std::optional<Rgb>(HighImpedanceColour));
            QCOMPARE(f->BorderColor("Line7(1)"), std::optional<Rgb>(InactiveColour));
            QCOMPARE(f->BorderColor("Line3"), std::optional<Rgb>(ActiveColour));
        }
        // DRIMO_WINDOW_GRAB=<file.png> saves what the window looks like after the last clock.
        const QString grab = qEnvironmentVariable("DRIMO_WINDOW_GRAB");
        if (!grab.isEmpty() && r.shell->schematics()->view("v3_1732")) {
            r.shell->mainWindow()->show();
            r.shell->mainWindow()->grab().save(grab);
        }
    }
};

QTEST_MAIN(DmaWindowsTest)
#include "dma_windows_test.moc"
