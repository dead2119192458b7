// The built-in lab tasks opened from the start window, as a student opens them, in each
// language, and run to their halt.
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>

#include "core/app/lab_task_build.h"
#include "core/app/simulation.h"
#include "core/statefiles/settings_file.h"
#include "gui/app/app_shell.h"
#include "gui/app/main_window.h"
#include "gui/app/more_window.h"
#include "gui/app/side_panel.h"
#include "gui/app/start_window.h"
#include "gui/app/status_window.h"
#include "gui/app/step_panel.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;
using namespace drimo::gui::testing;

namespace {

const QString kLabs = QStringLiteral(DRIMO_SOURCE_DIR "/src/gui/q7cfg/labs");

// Lab mode with the shipped task files in the configuration folder and no task list: the
// built-in set of 13 tasks.
struct Rig {
    QTemporaryDir dir;
    std::unique_ptr<TestShell> shell;
    QString cfg() const { return dir.filePath("q7cfg"); }
    explicit Rig(const char* lang, const QStringList& skip = {}) {
        QDir(dir.path()).mkpath("bin");
        QDir(dir.path()).mkpath("q7cfg");
        Cfg_WriteDefault(cfg().toStdString() + "/q7.cfg", lang);
        for (const QString& f : QDir(kLabs).entryList({"*.qvz"}))
            if (!skip.contains(f)) QFile::copy(kLabs + "/" + f, cfg() + "/" + f);
        shell = std::make_unique<TestShell>(
            ShellOptions{dir.filePath("bin").toStdString(), true, "", true});
        shell->answer = true;
        shell->start();
    }
    bool ready() const { return shell->startWindow() && shell->startup().StartState == ">1"; }
    Simulation& sim() { return shell->simulation(); }
    QMdiSubWindow* credits() const { return shell->subWindowOf("s3_drimo"); }
    void closeCredits() {
        QTRY_VERIFY(credits());
        credits()->widget()->findChild<QPushButton*>("Command1")->click();
        QTRY_VERIFY(!credits());
    }
    void open(int index) {
        StartWindow* w = shell->startWindow();
        w->taskList()->setCurrentIndex(index);
        w->button("Command_Open")->click();
    }
};

}  // namespace

class LabTasksTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void everyTaskOpensAndRunsInEachLanguage_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("S") << "S"
                           << "Vezba";
        QTest::newRow("S_CE") << "S_CE"
                              << "Vezba";
        QTest::newRow("E") << "E"
                           << "Task";  // opens the files by the other prefix
    }
    void everyTaskOpensAndRunsInEachLanguage() {
        QFETCH(QString, lang);
        QFETCH(QString, prefix);
        Rig r(lang.toUtf8().constData());
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.closeCredits();  // shown at start-up while the first task opened
        StartWindow* w = r.shell->startWindow();
        QCOMPARE(w->taskList()->count(), 13);
        QCOMPARE(w->taskName(), prefix + " 1 - 1");
        const QStringList sources = QDir(kLabs).entryList({"*.asm"}, QDir::Files, QDir::Name);
        QCOMPARE(sources.size(), 13);
        for (int k = 0; k < 13; ++k) {
            const QString name = w->taskList()->itemText(k);
            if (k > 0) {
                r.open(k);
                r.closeCredits();
            }
            QCOMPARE(w->taskName(), name);
            const LabTaskSource task = Lab_ReadTaskSource((kLabs + "/" + sources[k]).toStdString());
            QCOMPARE(r.sim().params.WorkingParameters.ControlUnitKind, task.controlUnitKind);
            QCOMPARE(r.sim().machine->cpu.PC, uint16_t(0x0100));
            r.shell->Step_StartSimulation();
            r.shell->stepPanel()->button("Command6")->click();  // Prg+
            QTRY_VERIFY_WITH_TIMEOUT(!r.shell->simulation().Running(), 20000);
            QCOMPARE(r.sim().machine->cpu.HaltFlag, 1);
            for (const LabTaskPromise& p : task.promises) {
                if (p.what.size() > 1 && p.what[0] == 'R') {
                    const auto n = static_cast<std::size_t>(std::stoi(p.what.substr(1)));
                    QCOMPARE(r.sim().machine->cpu.GPR[n], p.value);
                }
            }
            r.shell->Step_MainCmd();
        }
    }

    // Every task records its signals: opened with Open, then Simulation and Clk+, the Utility
    // menu offers "Show signals" and More its diagram row, and the diagram opens.
    void everyOpenedTaskOffersItsTimingDiagram() {
        Rig r("S");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.closeCredits();
        StartWindow* w = r.shell->startWindow();
        MainWindow* main = r.shell->mainWindow();
        for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0}) {
            const QString name = w->taskList()->itemText(k);
            r.open(k);
            r.closeCredits();
            QCOMPARE(w->taskName(), name);
            w->button(start_button::kSimulation)->click();
            for (int i = 0; i < 3; ++i) {
                r.shell->stepPanel()->button(step_button::kClkPlus)->click();
                QTRY_VERIFY(!r.sim().Running());
            }
            QMenu* utility = main->menu("M_Utility");
            utility->popup(main->mapToGlobal(QPoint(0, 0)));
            QAction* show = main->action("M_Utility_Show_Signals");
            QVERIFY2(show->isVisible() && show->isEnabled(), qPrintable(name));
            utility->hide();
            show->trigger();
            QTRY_VERIFY2(r.shell->subWindowOf("v3_35"), qPrintable(name));
            r.shell->subWindowOf("v3_35")->close();  // by the frame
            QTRY_VERIFY(!r.shell->subWindowOf("v3_35"));

            r.shell->stepPanel()->button(step_button::kMore)->click();
            QMdiSubWindow* more = r.shell->subWindowOf("v3_32");
            QVERIFY(more);
            QVERIFY2(qobject_cast<MoreWindow*>(more->widget())->button("Command7")->isEnabled(),
                     qPrintable(name));
            more->close();
            QTRY_VERIFY(!r.shell->subWindowOf("v3_32"));
            r.shell->stepPanel()->button(step_button::kMain)->click();
            QTRY_VERIFY(r.shell->startWindow());
        }
    }

    void noToTheClearQuestionKeepsTheTaskAndItsCaptions() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.closeCredits();
        r.shell->Step_StartSimulation();
        r.shell->stepPanel()->button("Command1")->click();  // Clk+: time is no longer 0
        QTRY_VERIFY(!r.shell->simulation().Running());
        r.shell->Step_MainCmd();
        const int64_t time = r.sim().sim.sys_time;
        r.shell->answer = false;
        r.shell->messages.clear();
        r.open(3);
        QCOMPARE(r.shell->messages.size(), 1);
        QVERIFY(r.shell->messages[0].startsWith(
            "Complete Initialization - Open_LAB QVZ? OPEN_Lab function needs clearing"));
        QCOMPARE(r.shell->startWindow()->taskName(), QString("Task 1 - 1"));
        QCOMPARE(r.sim().sim.sys_time, time);
        // The credits were shown all the same, and keep the start window locked until closed.
        QVERIFY(r.credits());
        QVERIFY(!r.shell->subWindowOf("s3_1")->isEnabled());
        r.closeCredits();
        QVERIFY(r.shell->subWindowOf("s3_1")->isEnabled());
        r.shell->answer = true;
        r.open(3);
        r.closeCredits();
        QCOMPARE(r.shell->startWindow()->taskName(), QString("Task 2 - 3"));
        QCOMPARE(r.sim().sim.sys_time, int64_t(0));
    }

    // A task opened at time 0 shows its own operation beside "inst. =", none the previous
    // task left there.
    void aNewTaskShowsNoOperationOfThePreviousOne() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.closeCredits();
        r.shell->Step_StartSimulation();
        // Clk+ until the processor executes an instruction.
        const auto executing = [&] {
            const QString op = r.shell->sidePanel()->operationText();
            return op != "---" && op != "Instruction fetch";
        };
        for (int i = 0; i < 200 && !executing(); ++i) {
            r.shell->stepPanel()->button("Command1")->click();
            QTRY_VERIFY(!r.shell->simulation().Running());
        }
        QVERIFY(executing());
        r.shell->Step_MainCmd();
        r.open(3);
        r.closeCredits();
        QCOMPARE(r.sim().sim.sys_time, int64_t(0));
        r.shell->Step_StartSimulation();
        QCOMPARE(r.shell->sidePanel()->operationText(), QString("Instruction fetch"));
    }

    void aMissingOrBrokenTaskFileIsReportedAndCanBeRetried() {
        Rig r("S", {"Vezba2_1.qvz", "Vezba2_2.qvz"});
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.closeCredits();
        StartWindow* w = r.shell->startWindow();
        r.shell->messages.clear();
        r.open(1);  // no file under either prefix
        r.closeCredits();
        QCOMPARE(r.shell->messages,
                 QStringList{"Kompletna inicijalizacija - Open_LAB QVZ: Trazena LAB vezba nije "
                             "na raspolaganju (2) !"});
        QCOMPARE(w->taskName(), QString("Vezba 1 - 1"));

        // A file that cannot be read: the defaults, and the start window names the task that
        // failed. The machine holds no task then, so no task is refused as already active: the
        // task open before, nor the failed one once its file is mended.
        QFile bad(r.cfg() + "/Vezba2_2.qvz");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a context file\r\n");
        bad.close();
        r.shell->messages.clear();
        r.open(2);
        r.closeCredits();
        QVERIFY(!r.shell->messages.isEmpty());
        QCOMPARE(w->taskName(), QString("Vezba 2 - 2"));
        QCOMPARE(r.sim().machine->cpu.PC, uint16_t(0x0100));
        const MemoryImage defaults = r.sim().Memory().MemoryRows;
        r.shell->messages.clear();
        r.open(0);
        r.closeCredits();
        QCOMPARE(r.shell->messages, QStringList{});
        QCOMPARE(w->taskName(), QString("Vezba 1 - 1"));
        QVERIFY(r.sim().Memory().MemoryRows != defaults);  // the task's program
        r.open(2);                                         // still broken
        r.closeCredits();
        QCOMPARE(w->taskName(), QString("Vezba 2 - 2"));
        QFile::remove(r.cfg() + "/Vezba2_2.qvz");
        QVERIFY(QFile::copy(kLabs + "/Vezba2_2.qvz", r.cfg() + "/Vezba2_2.qvz"));
        r.shell->messages.clear();
        r.open(2);
        r.closeCredits();
        QCOMPARE(w->taskName(), QString("Vezba 2 - 2"));
        QVERIFY(r.shell->messages.isEmpty());
        // Now it is held: the same task again is only reported.
        r.open(2);
        QCOMPARE(r.shell->messages,
                 QStringList{"Kompletna inicijalizacija - Open_LAB QVZ: Trazena LAB vezba je "
                             "aktivna (Open) !"});
        QVERIFY(!r.credits());
    }
};

QTEST_MAIN(LabTasksTest)
#include "lab_tasks_test.moc"
