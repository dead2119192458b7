#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/asm/assembler.h"
#include "core/statefiles/settings_file.h"
#include "gui/app/app_shell.h"
#include "gui/app/main_window.h"
#include "gui/app/qt_host.h"
#include "gui/app/shell_schematics.h"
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
    // The simulation view with `source` loaded, its runs cut into many slices whatever the
    // machine's speed.
    Simulation& startLongRun(const std::string& source) {
        shell->Step_StartSimulation();
        load(source);
        Simulation& sim = shell->simulation();
        sim.slice.maxYields = 50;
        return sim;
    }
    // A program assembled into memory in place of the default one.
    void load(const std::string& source) {
        Simulation& sim = shell->simulation();
        Assembler a;
        a.ASM_Prevodjenje("compile_load", source, sim.machine->memory);
        QCOMPARE(a.FatalCount, 0);
        sim.Sim_ClockLoop(ClockMode::Azuriranje);
    }
    // The panel and the status line show the machine as it stands.
    void checkLabelsShowTheMachine() {
        const Simulation& sim = shell->simulation();
        StepPanel* p = panel();
        QCOMPARE(p->pcText(), QString::fromStdString(sim.PcLabel()));
        QCOMPARE(p->clockText(), QString::fromStdString(sim.Step_ClockLabel()));
        QCOMPARE(p->counterText(), QString::fromStdString(sim.CounterLabel()));
        QCOMPARE(shell->statusWindow()->timeText(), QString::fromStdString(sim.sim.TimeText));
    }
};

// The captions the painters gave the controls of a form.
QStringList Captions(const FormState& form) {
    QStringList out;
    for (const auto& [name, control] : form.controls())
        if (control.caption) out << QString::fromStdString(name + "=" + *control.caption);
    return out;
}

// `count` passes of an add loop, then HALT; a count of 0 runs until stopped (R2 stays 0, so the
// sum never reaches zero).
std::string CountingLoop(int count) {
    return "        ORG = x.100\r\n"
           "        LDIMM 1, R1\r\n"
           "        LDIMM " +
           std::string(count == 0 ? "0" : "1") +
           ", R2\r\n"
           "        LDRID [R4]x.0150, R3\r\n"
           "LOOP:   ADD R3, R2, R3\r\n"
           "        BNEQ LOOP\r\n"
           "        HALT\r\n"
           "        DC " +
           std::to_string(count == 0 ? 1 : -count) + ", x.150\r\n        END\r\n";
}

// Records, with each message, how the STEP panel stood while it showed.
class PanelAtMessageShell : public TestShell {
  public:
    using TestShell::TestShell;
    QStringList panelAtMessage;

  protected:
    void inform(const QString& text, const QString& title, QMessageBox::Icon icon) override {
        if (StepPanel* p = stepPanel()) {
            QStringList enabled;
            for (QPushButton* b : p->findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled()) enabled << b->objectName() + "=" + b->text();
            enabled.sort();
            panelAtMessage << enabled.join(" ");
        }
        TestShell::inform(text, title, icon);
    }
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

    // A Prg+ that needs many slices keeps its banner while it runs and ends with the panel, the
    // status line and the step text showing the halted machine.
    void longPrgPlusEndsShowingTheMachine() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        Simulation& sim = r.startLongRun(CountingLoop(300));
        StepPanel* p = r.panel();
        p->button("Command6")->click();
        QVERIFY(sim.Running());
        QCOMPARE(p->stepText(), QString("*** Prg+ ***"));
        QCoreApplication::processEvents();
        QVERIFY(sim.Running());
        QCOMPARE(p->stepText(), QString("*** Prg+ ***"));
        QTRY_VERIFY_WITH_TIMEOUT(!sim.Running(), 20000);
        QCOMPARE(int(sim.machine->cpu.HaltFlag), 1);
        r.checkLabelsShowTheMachine();
        QVERIFY(p->clockText() != QString("Tclk = 0"));
        sim.texts.Text_RebuildCpuText(sim.TextInputs());
        QCOMPARE(p->stepText(),
                 QString::fromStdString(sim.texts.CpuStepText).replace("\r\n", "\n"));
        QCOMPARE(r.shell->messages.size(), 1);  // the halt message, once
    }

    // Stop during a Prg+ that would never end: the run ends at the next slice, without the halt
    // message, the panel unlocks and shows where the machine stopped, and nothing runs on.
    void stopEndsAPrgPlusThatNeverHalts() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        Simulation& sim = r.startLongRun(CountingLoop(0));
        StepPanel* p = r.panel();
        p->button("Command6")->click();
        QVERIFY(sim.Running());
        QPushButton* stop = p->button("Command5");
        QCOMPARE(stop->text(), QString("Stop"));
        QVERIFY(stop->isEnabled());
        QVERIFY(!p->button("Command6")->isEnabled());
        const auto started = sim.sim.sys_time;
        QTRY_VERIFY(sim.sim.sys_time > started + 10000);  // it goes on between window events
        stop->click();
        QTRY_VERIFY_WITH_TIMEOUT(!sim.Running(), 5000);
        QCOMPARE(int(sim.machine->cpu.HaltFlag), 0);
        QVERIFY(r.shell->messages.isEmpty());
        QCOMPARE(stop->text(), QString("More"));
        QVERIFY(p->button("Command6")->isEnabled());
        r.checkLabelsShowTheMachine();
        const auto stopped = sim.sim.sys_time;
        QTest::qWait(50);
        QCOMPARE(sim.sim.sys_time, stopped);
        r.checkLabelsShowTheMachine();
    }

    // A long run shows the open window as it goes: it is painted again while the run is still
    // going, and the frames leave the run's banner in place.
    void longRunRepaintsTheOpenWindowAsItGoes() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        Simulation& sim = r.startLongRun(CountingLoop(0));
        const FormState& system = *r.shell->schematics()->windows().Form("v3_1");
        const QStringList before = Captions(system);
        r.panel()->button("Command6")->click();
        QTRY_VERIFY_WITH_TIMEOUT(sim.Running() && Captions(system) != before, 5000);
        QCOMPARE(r.panel()->stepText(), QString("*** Prg+ ***"));
        r.panel()->button("Command5")->click();  // Stop
        QTRY_VERIFY_WITH_TIMEOUT(!sim.Running(), 5000);
    }

    // Clk+ for 20 clocks on a halted processor: the halt message stands over the panel as the
    // student left it, and afterwards the panel is whole again with the keys on Clk+.
    void longClkPlusOnAHaltedProcessorLeavesThePanelAlone() {
        struct HaltRig : ShellRig<PanelAtMessageShell> {
            HaltRig() : ShellRig("E", {.immediateTimers = true, .answer = false}) {}
        } r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        Simulation& sim = r.shell->simulation();
        StepPanel* p = r.shell->stepPanel();
        p->button("Command6")->click();  // Prg+ to the halt
        QTRY_VERIFY_WITH_TIMEOUT(!sim.Running(), 20000);
        QCOMPARE(int(sim.machine->cpu.HaltFlag), 1);
        QTRY_VERIFY(p->button("Command5")->isEnabled());
        r.shell->panelAtMessage.clear();
        r.shell->messages.clear();
        sim.ClkCountChecked = 1;
        sim.ClkCountText = "20";
        const auto t = sim.sim.sys_time;
        p->button("Command1")->click();
        QTRY_VERIFY(!sim.Running());
        QCOMPARE(r.shell->messages.size(), 1);
        QVERIFY(r.shell->messages[0].endsWith(": Central Processing Unit is halted (halt=1) !"));
        QStringList whole{
            "Command1=Clk+", "Command10=Main", "Command3=Clear",
            "Command4=Ins+", "Command5=More",  "Command6=Prg+",
            "Command7=Help", "Command8=UP",    "Command2=" + p->button("Command2")->text()};
        whole.sort();
        QCOMPARE(r.shell->panelAtMessage, QStringList{whole.join(" ")});
        QCOMPARE(sim.sim.sys_time, t);
        QCOMPARE(p->button("Command5")->text(), QString("More"));
        QCOMPARE(p->window()->focusWidget(), p->button("Command1"));
        QTRY_VERIFY(p->button("Command5")->isEnabled());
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
