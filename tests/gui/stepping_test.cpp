#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/statefiles/settings_file.h"
#include "gui/app/app_shell.h"
#include "gui/app/main_window.h"
#include "gui/app/qt_host.h"
#include "gui/app/start_window.h"
#include "gui/app/status_window.h"
#include "gui/app/step_panel.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;
using namespace drimo::gui::testing;

namespace {

// The program on the default configuration, in the simulation view.
struct Rig : ShellRig<> {
    explicit Rig(const char* lang) : ShellRig(lang, {.immediateTimers = true, .answer = false}) {}
    StepPanel* panel() const { return shell->stepPanel(); }
};

}  // namespace

class SteppingTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void clkInsAndPrgUpdateTheStepPanel() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        StepPanel* p = r.panel();
        QCOMPARE(p->pcText(), QString("PC = 0100"));
        QCOMPARE(p->clockText(), QString("Tclk = 0"));

        // The first clock stop is the 30-unit groups' edge at time 30; the processor's first
        // clock comes at 60.
        p->button("Command1")->click();  // Clk+
        QTRY_VERIFY(!r.shell->simulation().Running());
        QCOMPARE(r.shell->statusWindow()->timeText(), QString("3"));
        QCOMPARE(p->clockText(), QString("Tclk = 0"));
        p->button("Command1")->click();
        QTRY_VERIFY(!r.shell->simulation().Running());
        QCOMPARE(r.shell->statusWindow()->timeText(), QString("6"));
        QCOMPARE(p->clockText(), QString("Tclk = 1"));
        QVERIFY(p->counterText().startsWith("T = "));

        const QString pcBefore = p->pcText();
        p->button("Command4")->click();  // Ins+
        QTRY_VERIFY_WITH_TIMEOUT(!r.shell->simulation().Running(), 5000);
        QVERIFY(p->pcText() != pcBefore);

        p->button("Command6")->click();  // Prg+: runs to the halt on the run timer
        QTRY_VERIFY_WITH_TIMEOUT(!r.shell->simulation().Running(), 20000);
        QVERIFY(r.shell->simulation().machine->cpu.HaltFlag == 1);
        QVERIFY(r.shell->mainWindow()->action("M_Step")->isEnabled());
        QCOMPARE(p->button("Command5")->text(), QString("More"));
        QVERIFY(p->button("Command1")->isEnabled());
    }

    void clearAsksOnceTimeHasRun() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        StepPanel* p = r.panel();
        p->button("Command3")->click();  // time reads "0": nothing
        QVERIFY(r.shell->messages.isEmpty());
        p->button("Command1")->click();
        QTRY_VERIFY(!r.shell->simulation().Running());
        r.shell->answer = false;
        p->button("Command3")->click();
        QCOMPARE(r.shell->messages.size(), 1);
        QVERIFY(r.shell->messages[0].startsWith("STEP / Clear? "));
        QCOMPARE(r.shell->statusWindow()->timeText(), QString("3"));  // No: nothing cleared
        r.shell->answer = true;
        p->button("Command3")->click();
        QTRY_COMPARE(r.shell->statusWindow()->timeText(), QString("0"));
        QCOMPARE(p->pcText(), QString("PC = 0100"));
    }
};

QTEST_MAIN(SteppingTest)
#include "stepping_test.moc"
