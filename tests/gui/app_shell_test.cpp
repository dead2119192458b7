#include "gui/app/app_shell.h"

#include <QAction>
#include <QDir>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/app/main_window.h"
#include "core/app/menu_state.h"
#include "gui/app/qt_host.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/side_panel.h"
#include "gui/app/small_windows.h"
#include "gui/app/start_window.h"
#include "gui/app/status_window.h"
#include "gui/app/step_panel.h"
#include "core/statefiles/settings_file.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

// Answers the message boxes and records them, so start-up runs without a user.
class TestShell : public AppShell {
  public:
    using AppShell::AppShell;
    QStringList messages;
    bool answer = false;
    using AppShell::askYesNo;

  protected:
    void inform(const QString& text, const QString& title, QMessageBox::Icon) override {
        messages << title + ": " + text;
    }
    bool askYesNo(const QString& text, const QString& title) override {
        messages << title + "? " + text;
        return answer;
    }
};

// A simulator that counts clocks, to watch the STEP panel follow the commands.
class CountingEngine : public StepEngine {
  public:
    int clocks = 0;
    QStringList calls;
    int sys_time() const override { return clocks * 10; }
    int SimulationAdvanced() const override { return clocks > 0; }
    std::string PcHex() const override { return clocks ? "0102" : "0100"; }
    std::string CounterText() const override {
        return clocks ? "T = " + std::to_string(clocks % 4) : "---";
    }
    std::string ClockLabel() const override { return "Tclk = " + std::to_string(clocks); }
    void Step_ClkPlusCmd() override { ++clocks, calls << "Clk+"; }
    void Step_InsPlusCmd() override { clocks += 4, calls << "Ins+"; }
    void Step_PrgPlusCmd() override { clocks += 40, calls << "Prg+"; }
    void Step_ClearCmd() override { clocks = 0, calls << "Clear"; }
};

struct Folders {
    QTemporaryDir dir;
    QString bin() const { return dir.filePath("bin"); }
    QString cfg() const { return dir.filePath("q7cfg"); }
    Folders(const char* lang, bool lab) {
        QDir(dir.path()).mkpath("bin");
        QDir(dir.path()).mkpath("q7cfg");
        Cfg_WriteDefault((lab ? cfg() : bin()).toStdString() + "/q7.cfg", lang);
    }
};

QString MapCaption(AppShell& s, const char* control) {
    const drimo::ControlState* c = s.schematics()->systemMap().form().Find(control);
    return c && c->caption ? QString::fromStdString(*c->caption) : QString();
}

bool StartedUp(const AppShell& s) {
    return s.startWindow() && s.startup().StartState == ">1" && s.splash() &&
           !s.splash()->isVisible();
}

QString ActionText(const AppShell& s, const char* name) {
    return s.mainWindow()->action(name)->text();
}

}  // namespace

class AppShellTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void labStartReachesStartWindow() {
        Folders f("S", true);
        TestShell shell({f.bin().toStdString(), true, ""});
        shell.start();
        QVERIFY(shell.splash()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        QCOMPARE(shell.ActiveWindowCode(), 1000);
        QVERIFY(shell.mainWindow()->windowTitle().endsWith("  -  LAB1"));
        // No task list in the folder: the default set, announced once.
        QCOMPARE(shell.messages,
                 QStringList{"DRIMO - LAB1: Postavlja se podrazumevajuci skup vezbi !"});
        StartWindow* w = shell.startWindow();
        QVERIFY(w->taskFrame()->isVisible());
        QCOMPARE(w->taskList()->count(), 13);
        QCOMPARE(w->taskList()->currentIndex(), 0);
        QVERIFY(!w->button("Command4")->isVisible());
        QVERIFY(!shell.mainWindow()->action("M_File_Open_CPU_file")->isVisible());
        QVERIFY(shell.mainWindow()->action("M_File_Exit")->isVisible());
        QVERIFY(shell.mainWindow()->action("M_Utility_Show_Signals")->isVisible());
        QVERIFY(!shell.mainWindow()->action("M_Utility_Complete_Init")->isVisible());
        QCOMPARE(shell.statusWindow()->sectionTitle(),
                 QString("Computer Architecture and Organization - Lab 1"));
        // The statistics file's place is chosen by the site file, inside the lab folder.
        QVERIFY(!shell.startup().site.StatFilePath.empty());
    }

    void nonLabStartReachesStartWindow() {
        Folders f("E", false);
        TestShell shell({f.bin().toStdString(), false, ""});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        QVERIFY(shell.messages.isEmpty());
        QCOMPARE(shell.mainWindow()->windowTitle(),
                 QString("DRIMO - didactic computer system QVZ"));
        StartWindow* w = shell.startWindow();
        QVERIFY(!w->taskFrame()->isVisible());
        QVERIFY(w->button("Command4")->isVisible());
        QVERIFY(shell.mainWindow()->action("M_File_Open_CPU_file")->isVisible());
        QVERIFY(shell.mainWindow()->action("M_View_English")->isChecked());
        QVERIFY(!shell.mainWindow()->action("M_View_Serbian")->isChecked());
        QCOMPARE(MapCaption(shell, "Label1"), QString("CPU"));
    }

    void menuTreeCaptionsAndStates() {
        Folders f("S", false);
        TestShell shell({f.bin().toStdString(), false, ""});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        MainWindow* m = shell.mainWindow();
        for (const MenuItemDef& d : MenuTree()) {
            const QString name = QString::fromUtf8(d.name.data(), int(d.name.size()));
            QAction* a = m->action(name);
            QVERIFY2(a, qPrintable(name));
            if (d.caption != "-")
                QCOMPARE(a->text(), QString::fromUtf8(d.caption.data(), int(d.caption.size())));
            QCOMPARE(a->isEnabled(), shell.menus().Item(d.name).enabled);
        }
        QVERIFY(!m->action("M_Step")->isEnabled());
        QVERIFY(!m->action("M_Utility")->isEnabled());
        QVERIFY(m->action("M_View_English")->isEnabled());

        shell.startWindow()->button("Command1")->click();  // Simulation
        QCOMPARE(shell.ActiveWindowCode(), 1);
        QVERIFY(m->action("M_Step")->isEnabled());
        QVERIFY(m->action("M_Utility")->isEnabled());
        QVERIFY(m->action("M_View_Parameters_CPU")->isEnabled());
        QVERIFY(!m->action("M_View_English")->isEnabled());
        for (int k = 1; k <= 12; ++k) QCOMPARE(shell.menus().MenuStateFlags[k], 1);
        StepPanel* p = shell.stepPanel();
        QVERIFY(p && p->isVisible());
        QCOMPARE(p->pcText(), QString("PC = 0000"));
        QCOMPARE(p->counterText(), QString("---"));
        QCOMPARE(shell.statusWindow()->sectionTitle(), QString("System"));
        QVERIFY(shell.sidePanel()->frame("Frame_Parametri")->isVisible());
        QVERIFY(shell.sidePanel()->frame("Frame_Graf")->isVisible());
        QVERIFY(!shell.sidePanel()->frame("Frame99")->isVisible());

        // Parameters / CPU hierarchy from the STEP panel.
        p->button("Command2")->click();
        QVERIFY(shell.sidePanel()->frame("Frame_CPU")->isVisible());
        QCOMPARE(ActionText(shell, "M_View_Parameters_CPU"), QString("&Parameters"));
        QCOMPARE(p->button("Command2")->text(), QString("Parameters"));

        // Clear while the time reads "0" asks nothing.
        p->button("Command3")->click();
        QVERIFY(shell.messages.isEmpty());

        p->button("Command10")->click();  // Main
        QCOMPARE(shell.ActiveWindowCode(), 1000);
        QVERIFY(!shell.stepPanel());
        QVERIFY(!shell.subWindowOf("v3_1"));
        QVERIFY(!m->action("M_Step")->isEnabled());
        QVERIFY(m->action("M_View_English")->isEnabled());
        QVERIFY(!shell.sidePanel()->frame("Frame_CPU")->isVisible());
    }

    void upFromWindowOneReturnsToStartWindow() {
        Folders f("S", false);
        TestShell shell({f.bin().toStdString(), false, ""});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        shell.Step_StartSimulation();
        shell.stepPanel()->button("Command8")->click();  // UP
        QCOMPARE(shell.ActiveWindowCode(), 1000);
        QVERIFY(!shell.stepPanel());
        QVERIFY(!shell.mainWindow()->action("M_Step")->isEnabled());
        QVERIFY(!shell.sidePanel()->frame("Frame_Parametri")->isVisible());
    }

    void cpuMapJumpsAndMarksHierarchy() {
        Folders f("S", false);
        TestShell shell({f.bin().toStdString(), false, ""});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        shell.Step_StartSimulation();
        shell.Step_ToggleParameters();
        Q_EMIT shell.sidePanel()->mapClicked(28);  // "GCS CU" with the hardwired unit
        QCOMPARE(shell.ActiveWindowCode(), 1154);
        QVERIFY(shell.subWindowOf("v3_1154"));
        QVERIFY(!shell.subWindowOf("v3_1"));
        QCOMPARE(shell.statusWindow()->componentTitle(),
                 QString("CU - Generation of control signals for CU"));
        auto* gcs = shell.sidePanel()->findChild<QLabel*>("Label1_28");
        QVERIFY(gcs->styleSheet().contains("255,0,0"));
    }

    void utilityWindowClosedByTitleBarGivesTheProgramBack() {
        Folders f("S", false);
        TestShell shell({f.bin().toStdString(), false, ""});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        shell.Step_StartSimulation();
        shell.stepPanel()->button("Command5")->click();  // More
        QMdiSubWindow* more = shell.subWindowOf("v3_32");
        QVERIFY(more);
        QVERIFY(!shell.mainWindow()->action("M_File")->isEnabled());
        QVERIFY(!shell.sidePanel()->isEnabled());
        QVERIFY(!shell.subWindowOf("v3_34")->isEnabled());
        QCOMPARE(shell.statusWindow()->sectionTitle(),
                 QString("Show memory locations, registers and signals"));
        more->close();  // the title bar's close button
        QTRY_VERIFY(!shell.subWindowOf("v3_32"));
        QVERIFY(shell.mainWindow()->action("M_File")->isEnabled());
        QVERIFY(shell.mainWindow()->action("M_Step")->isEnabled());
        QVERIFY(shell.sidePanel()->isEnabled());
        QVERIFY(shell.subWindowOf("v3_34")->isEnabled());
        QVERIFY(shell.subWindowOf("v3_1")->isEnabled());
        QCOMPARE(shell.statusWindow()->sectionTitle(), QString("System"));
    }

    void languageItemsSwitchTheTexts() {
        Folders f("S", true);
        TestShell shell({f.bin().toStdString(), true, ""});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        shell.mainWindow()->action("M_View_English")->trigger();
        QCOMPARE(shell.language(), std::string("E"));
        QCOMPARE(shell.mainWindow()->windowTitle(),
                 QString("DRIMO - didactic computer system QVZ  -  LAB1"));
        QCOMPARE(shell.startWindow()->taskFrame()->title(), QString(" Task "));
        QVERIFY(shell.mainWindow()->action("M_View_English")->isChecked());
        QVERIFY(!shell.mainWindow()->action("M_View_Serbian")->isChecked());
        QCOMPARE(MapCaption(shell, "Label11(0)"), QString("PC 1.1"));
    }

    void exitAsksAndEndsAfterTheSplash() {
        Folders f("S", false);
        TestShell shell({f.bin().toStdString(), false, ""});
        QSignalSpy ended(&shell, &AppShell::programEnded);
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        shell.mainWindow()->close();  // the user's close asks
        QCOMPARE(shell.messages.size(), 1);
        QVERIFY(shell.messages[0].startsWith("Kraj rada? "));
        QVERIFY(shell.mainWindow()->isVisible());
        QCOMPARE(ended.count(), 0);
        shell.answer = true;
        shell.startWindow()->button("Command3")->click();  // Exit
        QVERIFY(shell.splash()->isVisible());
        QCOMPARE(ended.count(), 0);  // not at once
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 5000);
    }

    void secondInstanceEndsWithMessage() {
        Folders f("E", false);
        const QString lockPath = f.dir.filePath("drimo.lock");
        QLockFile held(lockPath);
        QVERIFY(held.tryLock(0));
        TestShell shell({f.bin().toStdString(), false, lockPath.toStdString()});
        QSignalSpy ended(&shell, &AppShell::programEnded);
        shell.start();
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 5000);
        QCOMPARE(shell.messages,
                 QStringList{"DRIMO - didactic computer system QVZ: Program 'DRIMO - didactic "
                             "computer system QVZ' is already started !"});
        QVERIFY(!shell.startWindow());
    }

    void sidePanelBoxesTakeDigitsOnlyAndStatusShowsNextStop() {
        Folders f("E", false);
        TestShell shell({f.bin().toStdString(), false, ""});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        shell.Step_StartSimulation();
        QLineEdit* box = shell.sidePanel()->clkCount();
        box->clear();
        QTest::keyClicks(box, "12a34");
        QCOMPARE(box->text(), QString("1234"));
        QTest::keyClicks(box, "5");
        QCOMPARE(box->text(), QString("1234"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString("123"));
        // At time 0 the next clock stop has mem, dma and the first controller group.
        QTest::mouseClick(shell.statusWindow(), Qt::LeftButton);
        QVERIFY(shell.statusWindow()->nextStopShown());
        QCOMPARE(shell.statusWindow()->nextStopText(), QString("MEM, DMA, PC1"));
        QTRY_VERIFY_WITH_TIMEOUT(!shell.statusWindow()->nextStopShown(), 3000);
    }

    void pagedWindowOffersItsPages() {
        Folders f("S", false);
        TestShell shell({f.bin().toStdString(), false, ""});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        shell.Step_StartSimulation();
        Q_EMIT shell.sidePanel()->mapClicked(11);  // "SB": the shift block, two pages
        QCOMPARE(shell.ActiveWindowCode(), 11213);
        StepPanel* p = shell.stepPanel();
        QVERIFY(p->button("Command9")->isVisible());
        p->button("Command9")->click();
        QCOMPARE(p->button("Command9")->text(), QString("U&nset"));
        QVERIFY(p->option(2)->isVisible());
        QVERIFY(!p->option(3)->isVisible());
        QCOMPARE(p->option(1)->text(), QString("FSHF 1-7"));
        p->button("Command9")->click();
        QVERIFY(!p->option(1)->isVisible());
        Q_EMIT shell.sidePanel()->mapClicked(2);  // "SP,PC,H": not paged
        QVERIFY(!p->button("Command9")->isVisible());
    }

    void stepButtonsRunTheCommandsAndRefreshTheLabels() {
        Folders f("S", false);
        TestShell shell({f.bin().toStdString(), false, ""});
        CountingEngine engine;
        shell.setStepEngine(&engine);
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        shell.Step_StartSimulation();
        StepPanel* p = shell.stepPanel();
        QCOMPARE(p->pcText(), QString("PC = 0100"));
        p->button("Command1")->click();
        QCOMPARE(p->clockText(), QString("Tclk = 1"));
        QCOMPARE(p->counterText(), QString("T = 1"));
        QCOMPARE(p->pcText(), QString("PC = 0102"));
        p->button("Command4")->click();
        QCOMPARE(p->clockText(), QString("Tclk = 5"));
        p->button("Command6")->click();
        QCOMPARE(p->clockText(), QString("Tclk = 45"));
        shell.mainWindow()->action("M_Step_Clk")->trigger();
        QCOMPARE(p->clockText(), QString("Tclk = 46"));
        QCOMPARE(shell.statusWindow()->timeText(), QString("45"));
        // Clear runs once the time reads other than "0".
        p->button("Command3")->click();
        QCOMPARE(shell.statusWindow()->timeText(), QString("0"));
        p->button("Command3")->click();
        QCOMPARE(engine.calls, (QStringList{"Clk+", "Ins+", "Prg+", "Clk+", "Clear"}));
    }

    void simulationShowsTheDefaultProgramAtTimeZero() {
        Folders f("E", false);
        TestShell shell({f.bin().toStdString(), false, ""});
        SimulationEngine engine(shell);
        shell.setStepEngine(&engine);
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        shell.Step_StartSimulation();
        StepPanel* p = shell.stepPanel();
        QCOMPARE(p->pcText(), QString("PC = 0100"));
        QCOMPARE(p->counterText(), QString("T = 0"));
        QCOMPARE(p->clockText(), QString("Tclk = 0"));
        QCOMPARE(shell.statusWindow()->timeText(), QString("0"));
        // The processor's step text of the first step, in the user's language.
        QVERIFY(p->stepText().startsWith("T = 00   PCout, MARin, Xin"));
        QVERIFY(p->stepText().contains("Instruction fetch"));
    }

    void stepHelpText() {
        const QStringList e = StepHelpText("E").split("\r\n");
        QCOMPARE(e.size(), 20);
        QCOMPARE(e[3], QString("                      - Change content of the auxiliary"));
        QVERIFY(!StepHelpText("S").endsWith("\r\n"));
        QVERIFY(StepHelpText("X").isEmpty());
    }

    // Under a real X server (DRIMO_SCREENSHOT=path), the program as a user sees it after
    // Simulation: main window, system window, side panel, STEP panel and status window.
    void layoutDoesNotOverlap() {
        const QByteArray lang = qEnvironmentVariable("DRIMO_SCREENSHOT_LANG", "S").toUtf8();
        Folders f(lang.constData(), true);
        TestShell shell({f.bin().toStdString(), true, ""});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        shell.Step_StartSimulation();
        shell.Step_ToggleParameters();  // the CPU map, with the system window marked
        QList<QRect> rects;
        // The schematic window's drawing keeps its full client area, so its frame reaches a little
        // below the STEP panel's top edge; the STEP panel stays in front of it.
        QMdiSubWindow* sys = shell.subWindowOf("v3_1");
        QVERIFY(sys && sys->isVisible());
        QVERIFY(shell.subWindowOf("v3_34")->geometry().top() > sys->geometry().top() + 300);
        for (const char* form : {"v3_34", "v3_stts", "v3_graf", "v3_sist"}) {
            QMdiSubWindow* s = shell.subWindowOf(form);
            QVERIFY2(s && s->isVisible(), form);
            const QRect r = s->geometry();
            QVERIFY2(shell.mainWindow()->childArea()->viewport()->rect().contains(r), form);
            for (const QRect& o : rects) QVERIFY2(!o.intersects(r), form);
            rects << r;
        }
        const QString shot = qEnvironmentVariable("DRIMO_SCREENSHOT");
        if (!shot.isEmpty()) {
            QTest::qWait(500);
            QProcess::execute("import", {"-window", "root", shot});
        }
    }
};

QTEST_MAIN(AppShellTest)
#include "app_shell_test.moc"
