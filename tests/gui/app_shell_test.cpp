/*
 * Runs the whole application shell against a scratch folder that holds a default settings file.
 * Each test waits until the splash has gone and the start window reports start state ">1". It then
 * drives menus, start-window and STEP-panel buttons, the side panel and window frames, and checks
 * captions, enabled states, the active window code and the messages the shell recorded. TimedShell
 * also records every timer interval asked for, Folders builds the bin and q7cfg folders, and
 * Unusable sums up whether the program can still be used after a step. Message boxes are answered
 * by zero-delay timers that poll for a modal widget, so they must be armed before the action that
 * opens the box.
 */
#include "gui/app/app_shell.h"

#include <QAction>
#include <QDir>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>
#include <functional>

#include "core/app/app_title.h"
#include "core/app/menu_state.h"
#include "core/app/startup.h"
#include "core/statefiles/settings_file.h"
#include "gui/app/about_window.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/qt_host.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/side_panel.h"
#include "gui/app/small_windows.h"
#include "gui/app/start_window.h"
#include "gui/app/status_window.h"
#include "gui/app/step_panel.h"
#include "gui/config/complete_init_dialog.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;
using namespace drimo::gui::testing;

namespace {

// The recording shell that also notes the timers' intervals and lets the tests ask its questions.
class TimedShell : public TestShell {
  public:
    using TestShell::TestShell;
    // Intervals in milliseconds, in the order StartTimer was called. A test clears the list just
    // before the step it measures, so the list then holds only that step's timers;
    // exitAsksAndEndsAfterTheSplash expects exactly {kTimer2Ms}.
    QList<int> timerIntervals;  // as asked, before a test host makes them immediate
    using AppShell::askYesNo;

  protected:
    // Appends the interval before handing the timer on to TestShell, so the value is kept as the
    // shell asked for it, whatever the host then does with it.
    void StartTimer(SplashTimer timer, int ms) override {
        timerIntervals << ms;
        TestShell::StartTimer(timer, ms);
    }
};

// Owns a QTemporaryDir with both a bin and a q7cfg folder, and the shell is always given bin. Each
// test declares its Folders before the shell, so the folder outlives the shell and is removed with
// it at the end of the test.
struct Folders {
    QTemporaryDir dir;
    QString bin() const { return dir.filePath("bin"); }
    QString cfg() const { return dir.filePath("q7cfg"); }
    Folders(const char* lang, bool lab) {
        QDir(dir.path()).mkpath("bin");
        QDir(dir.path()).mkpath("q7cfg");
        // The default settings file goes where the mode looks for it. Folders("S", true) writes
        // <tmp>/q7cfg/q7.cfg, and Folders("E", false) writes <tmp>/bin/q7.cfg, the file
        // exitSavesTheLanguageInUse reads back.
        Cfg_WriteDefault((lab ? cfg() : bin()).toStdString() + "/q7.cfg", lang);
    }
};

// Reads the caption from the system map's form state, not from a widget. A missing control or an
// unset caption gives an empty QString, so a comparison fails instead of dereferencing nothing.
QString MapCaption(AppShell& s, const char* control) {
    const drimo::ControlState* c = s.schematics()->systemMap().form().Find(control);
    return c && c->caption ? QString::fromStdString(*c->caption) : QString();
}

// The start-up condition the tests poll with QTRY. It needs the start window, start state ">1",
// and a splash that exists and is hidden again; a splash still showing means start-up has not
// finished.
bool StartedUp(const AppShell& s) {
    return s.startWindow() && s.startup().StartState == ">1" && s.splash() &&
           !s.splash()->isVisible();
}

// Expects the named action to exist on the main window.
QString ActionText(const AppShell& s, const char* name) {
    return s.mainWindow()->action(name)->text();
}

// The dialogs of the file commands and Show/Change answered at once: No, and Cancel for a save.
class Declining : public ScriptedDialogs {
  public:
    // Answers a save question with Cancel, so nothing is written or discarded by the cases that
    // raise one.
    SaveAnswer askSave(QWidget*, const QString&, const QString&) override {
        return SaveAnswer::Cancel;
    }
    // Answers every yes/no question with No, and answers askRetry with true. Installed on the file
    // commands in everyWindowClosedByItsFrameLeavesTheProgramUsable, so the cases run without a
    // modal box waiting for a user.
    bool askYesNo(QWidget*, const QString&, const QString&) override { return false; }
    bool askRetry(QWidget*, const QString&, const QString&) override { return true; }
};

// Why the program cannot be used as it stands, or empty: the menus a user always has, the
// permanent windows, no utility window left behind, and the active window there and enabled.
QString Unusable(AppShell& s) {
    // The checks run in a fixed order and the first failure is returned as the reason. File, View,
    // Window and Help must stay enabled in every state these tests reach.
    for (const char* menu : {"M_File", "M_View", "M_Window", "M_Help"})
        if (!s.mainWindow()->action(menu)->isEnabled()) return QString(menu) + " disabled";
    // Only the main window is checked for visibility here; a hidden or disabled main window makes
    // everything below it unreachable.
    if (!s.mainWindow()->isVisible() || !s.mainWindow()->isEnabled()) return "main window";
    // The side panel and the status window only need to be enabled; whether they are shown depends
    // on the status-bar item, which statusAndClockBarItemsShowAndHideWhatTheyName switches.
    if (!s.sidePanel()->isEnabled() || !s.statusWindow()->isEnabled()) return "side or status";
    // The system map subwindow must exist and be enabled whatever window is active.
    if (QMdiSubWindow* m = s.subWindowOf("v3_sist"); !m || !m->isEnabled()) return "system map";
    // These forms are the ones the frame-close cases open: More (v3_32), Show registers (v3_33),
    // Show signals (v3_35), the signal list editor (v3_351), About (v3_41) and the credits
    // (s3_drimo). Any of them still present counts as left open, even when hidden.
    for (const char* left : {"v3_32", "v3_33", "v3_35", "v3_351", "v3_41", "s3_drimo"})
        if (s.subWindowOf(left)) return QString(left) + " left open";
    // Maps the active window code to the form that must be in front. 1000 is s3_1, 2000 is s3_2,
    // 10002 is s3_12 and 10003 is s3_13; any other code n is v3_n, so code 1154 must find v3_1154.
    const int code = s.ActiveWindowCode();
    QMdiSubWindow* active = nullptr;
    if (code == 1000)
        active = s.subWindowOf("s3_1");
    else if (code == 2000)
        active = s.subWindowOf("s3_2");
    else if (code == 10002)
        active = s.subWindowOf("s3_12");
    else if (code == 10003)
        active = s.subWindowOf("s3_13");
    else
        active = s.subWindowOf(QString("v3_%1").arg(code));
    // A null subwindow covers a code whose form was never opened or was already deleted.
    if (!active || !active->isVisible() || !active->isEnabled())
        return QString("active window %1 missing or disabled").arg(code);
    // Only codes under 1000 require the STEP panel. Code 1, the system window, needs it; code
    // 1000, the start window, has none.
    if (code < 1000 && (!s.stepPanel() || !s.stepPanel()->isEnabled())) return "STEP panel";
    return {};
}

// A message box the program is showing, closed by its frame once it is up.
void CloseTheNextMessageBoxByItsFrame(QStringList* seen) {
    // The zero-delay timer fires once the next event loop runs, such as the message box's own
    // exec, and reschedules itself until a modal widget exists. This is why it is armed before the
    // call that shows the box.
    QTimer::singleShot(0, [seen] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return CloseTheNextMessageBoxByItsFrame(seen);
        // The title is noted before the close, so the test can tell which box it was.
        if (seen) *seen << box->windowTitle();
        // close() acts like the frame's close button; the tests rely on this counting as No for
        // the exit question.
        box->close();
    });
}

// The captions of the next message box's buttons, read once it is up; then it is closed by its
// frame.
void ReadTheNextMessageBox(QStringList* captions) {
    // Only a QMessageBox is read; any other modal widget, or none, just polls again on the next
    // turn of the loop.
    QTimer::singleShot(0, [captions] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return ReadTheNextMessageBox(captions);
        // Captions are collected in this fixed order, not in the box's layout order. The save
        // question therefore gives Yes, No, Cancel, and the retry box gives Cancel, Retry, as the
        // expected lists in messageButtonsFollowTheLanguage are written.
        for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok,
                                              QMessageBox::Cancel, QMessageBox::Retry})
            if (QAbstractButton* button = box->button(b)) *captions << button->text();
        // Closing through the frame rather than a button leaves the answer to the box's own close
        // handling.
        box->close();
    });
}
}  // namespace

class AppShellTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void labStartReachesStartWindow() {
        // Lab mode with a default Serbian settings file placed in q7cfg.
        Folders f("S", true);
        TimedShell shell({f.bin().toStdString(), true, "", true});
        shell.start();
        // Right after start the splash is already up, before any start-up timer has fired.
        QVERIFY(shell.splash()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        // 1000 is the start window's code, the one Unusable maps to s3_1.
        QCOMPARE(shell.ActiveWindowCode(), 1000);
        // In lab mode the title carries the "  -  LAB1" suffix after the program name.
        QVERIFY(shell.mainWindow()->windowTitle().endsWith("  -  LAB1"));
        // No task list in the folder: the default set, announced once. The first task opens at
        // start-up, and its file is not in this folder.
        QCOMPARE(shell.messages,
                 (QStringList{"DRIMO - LAB1: Postavlja se podrazumevajuci skup vezbi !",
                              "Kompletna inicijalizacija - Open_LAB QVZ: Trazena LAB vezba nije "
                              "na raspolaganju (2) !"}));
        StartWindow* w = shell.startWindow();
        QVERIFY(w->taskFrame()->isVisible());
        // Without a task list in the folder, the default set has 13 tasks and the first one is
        // selected.
        QCOMPARE(w->taskList()->count(), 13);
        QCOMPARE(w->taskList()->currentIndex(), 0);
        // Command4 and the CPU-file menu item are hidden in lab mode and shown outside it, as
        // nonLabStartReachesStartWindow checks.
        QVERIFY(!w->button("Command4")->isVisible());
        QVERIFY(!shell.mainWindow()->action("M_File_Open_CPU_file")->isVisible());
        QVERIFY(shell.mainWindow()->action("M_File_Exit")->isVisible());
        QVERIFY(shell.mainWindow()->action("M_Utility_Show_Signals")->isVisible());
        // Complete Initialization is not offered as a menu item in lab mode.
        QVERIFY(!shell.mainWindow()->action("M_Utility_Complete_Init")->isVisible());
        QCOMPARE(shell.statusWindow()->sectionTitle(),
                 QString("Computer Architecture and Organization - Lab 1"));
        // The statistics file's place is chosen by the site file, inside the lab folder.
        QVERIFY(!shell.startup().site.StatFilePath.empty());
    }

    void nonLabStartReachesStartWindow() {
        // Outside lab mode an English start announces nothing, so the recorded message list stays
        // empty.
        Folders f("E", false);
        TimedShell shell({f.bin().toStdString(), false, "", true});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        QVERIFY(shell.messages.isEmpty());
        QCOMPARE(shell.mainWindow()->windowTitle(), QString("DRIMO didactic computer system"));
        StartWindow* w = shell.startWindow();
        QVERIFY(!w->taskFrame()->isVisible());
        QVERIFY(w->button("Command4")->isVisible());
        QVERIFY(shell.mainWindow()->action("M_File_Open_CPU_file")->isVisible());
        QVERIFY(shell.mainWindow()->action("M_View_English")->isChecked());
        QVERIFY(!shell.mainWindow()->action("M_View_Serbian")->isChecked());
        // The system map's first label follows the language of the settings file.
        QCOMPARE(MapCaption(shell, "Label1"), QString("CPU"));
    }

    // Each MenuTree entry must have an action of the same name. Its caption is compared unless the
    // entry is the "-" separator, and its enabled state must mirror the menu model's flag for that
    // name.
    void menuTreeCaptionsAndStates() {
        Folders f("S", false);
        TimedShell shell({f.bin().toStdString(), false, "", true});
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
        // At the start window, Step and Utility are off and the language items are on; Simulation
        // turns both round.
        QVERIFY(!m->action("M_Step")->isEnabled());
        QVERIFY(!m->action("M_Utility")->isEnabled());
        QVERIFY(m->action("M_View_English")->isEnabled());

        shell.startWindow()->button("Command1")->click();  // Simulation
        QCOMPARE(shell.ActiveWindowCode(), 1);
        QVERIFY(m->action("M_Step")->isEnabled());
        QVERIFY(m->action("M_Utility")->isEnabled());
        QVERIFY(m->action("M_View_Parameters_CPU")->isEnabled());
        QVERIFY(!m->action("M_View_English")->isEnabled());
        // Entering the simulation sets menu state flags 1 to 12 to 1.
        for (int k = 1; k <= 12; ++k) QCOMPARE(shell.menus().MenuStateFlags[k], 1);
        StepPanel* p = shell.stepPanel();
        QVERIFY(p && p->isVisible());
        // At time 0 the panel shows the reset program counter and a zero step counter.
        QCOMPARE(p->pcText(), QString("PC = 0100"));
        QCOMPARE(p->counterText(), QString("T = 0"));
        QCOMPARE(shell.statusWindow()->sectionTitle(), QString("System"));
        QVERIFY(shell.sidePanel()->frame("Frame_Parametri")->isVisible());
        QVERIFY(shell.sidePanel()->frame("Frame_Graf")->isVisible());
        QVERIFY(!shell.sidePanel()->frame("Frame99")->isVisible());

        // Parameters / CPU hierarchy from the STEP panel.
        p->button("Command2")->click();
        // Command2 toggles the side panel to the CPU hierarchy frame.
        QVERIFY(shell.sidePanel()->frame("Frame_CPU")->isVisible());
        // The menu item keeps its Alt letter in "&Parameters", while the STEP button shows the
        // bare word.
        QCOMPARE(ActionText(shell, "M_View_Parameters_CPU"), QString("&Parameters"));
        QCOMPARE(p->button("Command2")->text(), QString("Parameters"));

        // Clear while the time reads "0" asks nothing.
        p->button("Command3")->click();
        // Because the time reads "0", Clear runs without a question, so no message is recorded.
        QVERIFY(shell.messages.isEmpty());

        p->button("Command10")->click();  // Main
        QCOMPARE(shell.ActiveWindowCode(), 1000);
        // Leaving the simulation deletes the STEP panel and the system window's subwindow, not
        // just hides them.
        QVERIFY(!shell.stepPanel());
        QVERIFY(!shell.subWindowOf("v3_1"));
        QVERIFY(!m->action("M_Step")->isEnabled());
        QVERIFY(m->action("M_View_English")->isEnabled());
        // The CPU frame shown earlier is hidden again on the way back to the start window.
        QVERIFY(!shell.sidePanel()->frame("Frame_CPU")->isVisible());
    }

    void upFromWindowOneReturnsToStartWindow() {
        Folders f("S", false);
        TimedShell shell({f.bin().toStdString(), false, "", true});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        shell.Step_StartSimulation();
        shell.stepPanel()->button("Command8")->click();  // UP
        // UP from window 1 lands on the start window, code 1000, with the same teardown as Main.
        QCOMPARE(shell.ActiveWindowCode(), 1000);
        QVERIFY(!shell.stepPanel());
        QVERIFY(!shell.mainWindow()->action("M_Step")->isEnabled());
        QVERIFY(!shell.sidePanel()->frame("Frame_Parametri")->isVisible());
    }

    void cpuMapJumpsAndMarksHierarchy() {
        Folders f("S", false);
        TimedShell shell({f.bin().toStdString(), false, "", true});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        shell.Step_StartSimulation();
        shell.Step_ToggleParameters();
        Q_EMIT shell.sidePanel()->mapClicked(28);  // "GCS CU" with the hardwired unit
        // The map click jumps straight to window 1154 and closes the system window's subwindow on
        // the way.
        QCOMPARE(shell.ActiveWindowCode(), 1154);
        QVERIFY(shell.subWindowOf("v3_1154"));
        QVERIFY(!shell.subWindowOf("v3_1"));
        QCOMPARE(shell.statusWindow()->componentTitle(),
                 QString("CU - Generation of control signals for CU"));
        auto* gcs = shell.sidePanel()->findChild<QLabel*>("Label1_28");
        // The clicked map entry is marked by a red style sheet colour on its side-panel label.
        QVERIFY(gcs->styleSheet().contains("255,0,0"));
    }

    void utilityWindowClosedByTitleBarGivesTheProgramBack() {
        Folders f("S", false);
        TimedShell shell({f.bin().toStdString(), false, "", true});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        shell.Step_StartSimulation();
        shell.stepPanel()->button("Command5")->click();  // More
        QMdiSubWindow* more = shell.subWindowOf("v3_32");
        QVERIFY(more);
        // While More is open, the File menu, the side panel and the STEP panel are disabled, so
        // only More takes input.
        QVERIFY(!shell.mainWindow()->action("M_File")->isEnabled());
        QVERIFY(!shell.sidePanel()->isEnabled());
        QVERIFY(!shell.subWindowOf("v3_34")->isEnabled());
        QCOMPARE(shell.statusWindow()->sectionTitle(),
                 QString("Show memory locations, registers and signals"));
        // A frame close has to run More's own closing steps; the checks below require that every
        // window disabled for it is enabled again.
        more->close();  // the title bar's close button
        QTRY_VERIFY(!shell.subWindowOf("v3_32"));
        QVERIFY(shell.mainWindow()->action("M_File")->isEnabled());
        QVERIFY(shell.mainWindow()->action("M_Step")->isEnabled());
        QVERIFY(shell.sidePanel()->isEnabled());
        QVERIFY(shell.subWindowOf("v3_34")->isEnabled());
        QVERIFY(shell.subWindowOf("v3_1")->isEnabled());
        // The status section title also goes back from the More title to System.
        QCOMPARE(shell.statusWindow()->sectionTitle(), QString("System"));
    }

    void languageItemsSwitchTheTexts() {
        Folders f("S", true);
        TimedShell shell({f.bin().toStdString(), true, "", true});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        // Switching to English in lab mode keeps the LAB1 suffix in the title.
        shell.mainWindow()->action("M_View_English")->trigger();
        QCOMPARE(shell.language(), std::string("E"));
        QCOMPARE(shell.mainWindow()->windowTitle(),
                 QString("DRIMO didactic computer system  -  LAB1"));
        QCOMPARE(shell.startWindow()->taskFrame()->title(), QString(" Task "));
        QVERIFY(shell.mainWindow()->action("M_View_English")->isChecked());
        QVERIFY(!shell.mainWindow()->action("M_View_Serbian")->isChecked());
        // The system map's captions switch along with the menus and the start window.
        QCOMPARE(MapCaption(shell, "Label11(0)"), QString("PC 1.1"));
    }

    void exitAsksAndEndsAfterTheSplash() {
        Folders f("S", false);
        TimedShell shell({f.bin().toStdString(), false, "", true});
        QSignalSpy ended(&shell, &AppShell::programEnded);
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        // Until answer is set true the recorded question is declined. The main window stays
        // visible and programEnded is not emitted.
        shell.mainWindow()->close();  // the user's close asks
        QCOMPARE(shell.messages.size(), 1);
        QVERIFY(shell.messages[0].startsWith("Kraj rada? "));
        QVERIFY(shell.mainWindow()->isVisible());
        QCOMPARE(ended.count(), 0);
        shell.answer = true;
        // Cleared here so the list holds only the timers the exit asks for.
        shell.timerIntervals.clear();
        shell.startWindow()->button("Command3")->click();  // Exit
        // Exit shows the splash again; programEnded waits for the exit timer rather than being
        // emitted at once.
        QVERIFY(shell.splash()->isVisible());
        QCOMPARE(ended.count(), 0);  // not at once
        // The exit splash stays for the one exit timer's 1750 ms, nothing more.
        QCOMPARE(shell.timerIntervals, QList<int>{kTimer2Ms});
        QCOMPARE(kTimer2Ms, 1750);
        // The 5000 ms wait is well above the 1750 ms exit timer.
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 5000);
    }

    // The language chosen in the View menu is the one the settings file keeps at exit.
    void exitSavesTheLanguageInUse() {
        Folders f("S", false);
        TimedShell shell({f.bin().toStdString(), false, "", true});
        QSignalSpy ended(&shell, &AppShell::programEnded);
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        // English chosen from the View menu, after start-up read Serbian from the file.
        shell.mainWindow()->action("M_View_English")->trigger();
        QCOMPARE(shell.language(), std::string("E"));
        shell.answer = true;
        shell.startWindow()->button("Command3")->click();  // Exit
        // The exit question is already in the chosen language.
        QVERIFY(shell.messages.last().startsWith("Close the DRIMO? "));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 5000);
        Settings saved;
        // Outside lab mode the settings file is the one Folders wrote in bin.
        Cfg_ReadLanguage(f.bin().toStdString() + "/q7.cfg", saved);
        QCOMPARE(saved.CurrentLanguage, std::string("E"));
    }

    // The message of a second start, as the box shows it: the text exact, on one line, so its
    // final "!" is never wrapped onto a line of its own.
    void secondInstanceMessageStandsOnOneLine() {
        // Runs once per language. A QLockFile held on the lock path makes the new shell find
        // another instance already running.
        for (const char* lang : {"S", "S_CE", "E"}) {
            Folders f(lang, true);
            const QString lockPath = f.dir.filePath("drimo.lock");
            QLockFile held(lockPath);
            QVERIFY(held.tryLock(0));
            // A plain AppShell, unlike the recording shells, shows the message in a real box,
            // which read inspects.
            AppShell shell({f.bin().toStdString(), true, lockPath.toStdString(), true});
            QString shown;
            QStringList lines;
            // The function captures itself by reference so it can reschedule itself until a
            // message box with its text label is up.
            std::function<void()> read = [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                auto* label = box ? box->findChild<QLabel*>("qt_msgbox_label") : nullptr;
                if (!label) return QTimer::singleShot(0, read);
                // Lab mode tells first of the lab task list it did not find.
                const bool theOne = label->text().startsWith("Program '");
                // Only the second-instance box is measured; earlier boxes are accepted and
                // skipped.
                if (theOne) {
                    shown = label->text();
                    // A QTextLayout with word wrap at the label's content width breaks the text
                    // the way the label does. Each line's text is collected, and more than one
                    // line means the message wraps.
                    QTextLayout layout(shown, label->font());
                    QTextOption option;
                    option.setWrapMode(QTextOption::WordWrap);
                    layout.setTextOption(option);
                    layout.beginLayout();
                    for (QTextLine line = layout.createLine(); line.isValid();
                         line = layout.createLine()) {
                        // Each line gets the label's full width before its text range is read.
                        line.setLineWidth(label->contentsRect().width());
                        lines << shown.mid(line.textStart(), line.textLength());
                    }
                    layout.endLayout();
                }
                // Accepting the box lets start-up carry on; for the awaited box, start-up ends and
                // emits programEnded.
                box->accept();
                // Only a box other than the awaited one leads to another poll, so polling stops
                // after the wanted message.
                if (!theOne) QTimer::singleShot(0, read);
            };
            QTimer::singleShot(0, read);
            QSignalSpy ended(&shell, &AppShell::programEnded);
            shell.start();
            QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 5000);
            // The expected text is built from the same title the program uses for the language in
            // lab mode.
            const std::string title = App_MakeTitle(lang, true, "");
            QCOMPARE(shown, QString::fromStdString(*SecondInstanceMessage(lang, title)));
            QVERIFY2(lines.size() == 1, qPrintable(lines.join(" | ")));
        }
    }

    // While the start window or a system dialog is in front, the system window shows its cover
    // alone: one colour from edge to edge, no caption or edge of the map through it.
    void systemWindowIsCoveredWholeOutsideTheSimulation() {
        Folders f("E", false);
        TimedShell shell({f.bin().toStdString(), false, "", true});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        // Counts the distinct pixel colours in a grab of the system map's widget: 1 means a single
        // uniform cover, and more than 2 means the map itself is drawn.
        const auto colours = [&] {
            QMdiSubWindow* map = shell.subWindowOf("v3_sist");
            const QImage image = map->widget()->grab().toImage();
            QSet<QRgb> seen;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) seen << image.pixel(x, y);
            return seen.size();
        };
        QCOMPARE(colours(), 1);
        shell.Step_StartSimulation();
        // Once the simulation starts, the map shows through.
        QVERIFY(colours() > 2);  // the map itself
        // Opening Complete Initialization from the menu covers the map again.
        shell.menuCommand("M_Utility_Complete_Init");
        QCOMPARE(colours(), 1);
        shell.completeInit()->findChild<QPushButton*>("Command26")->click();
        // The closed dialog is deleted later, so deferred deletions are flushed before the next
        // grab.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(colours(), 1);  // the start window in front
        shell.Step_StartSimulation();
        QVERIFY(colours() > 2);
        shell.menuCommand("M_Utility_Show_Change");
        QCOMPARE(colours(), 1);
    }

    void secondInstanceEndsWithMessage() {
        // Like the lab case above, but outside lab mode and with a recording shell, so the message
        // is compared as recorded text.
        Folders f("E", false);
        const QString lockPath = f.dir.filePath("drimo.lock");
        QLockFile held(lockPath);
        QVERIFY(held.tryLock(0));
        TimedShell shell({f.bin().toStdString(), false, lockPath.toStdString(), true});
        QSignalSpy ended(&shell, &AppShell::programEnded);
        shell.start();
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 5000);
        QCOMPARE(shell.messages,
                 QStringList{"DRIMO didactic computer system: Program 'DRIMO didactic "
                             "computer system' is already started !"});
        // A second instance ends before any start window is made.
        QVERIFY(!shell.startWindow());
    }

    void sidePanelBoxesTakeDigitsOnlyAndStatusShowsNextStop() {
        Folders f("E", false);
        TimedShell shell({f.bin().toStdString(), false, "", true});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        shell.Step_StartSimulation();
        // The side panel's clock-count box takes digits only.
        QLineEdit* box = shell.sidePanel()->clkCount();
        box->clear();
        QTest::keyClicks(box, "12a34");
        // The letter is dropped, so "12a34" becomes "1234".
        QCOMPARE(box->text(), QString("1234"));
        QTest::keyClicks(box, "5");
        // A fifth digit is refused, so the box holds at most four digits.
        QCOMPARE(box->text(), QString("1234"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString("123"));
        // At time 0 the next clock stop has mem, dma and the first controller group.
        QTest::mouseClick(shell.statusWindow(), Qt::LeftButton);
        QVERIFY(shell.statusWindow()->nextStopShown());
        QCOMPARE(shell.statusWindow()->nextStopText(), QString("MEM, DMA, PC1"));
        // The next-stop text hides on its own within 3 seconds, without further input.
        QTRY_VERIFY_WITH_TIMEOUT(!shell.statusWindow()->nextStopShown(), 3000);
    }

    void pagedWindowOffersItsPages() {
        Folders f("S", false);
        TimedShell shell({f.bin().toStdString(), false, "", true});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        shell.Step_StartSimulation();
        Q_EMIT shell.sidePanel()->mapClicked(11);  // "SB": the shift block, two pages
        QCOMPARE(shell.ActiveWindowCode(), 11213);
        StepPanel* p = shell.stepPanel();
        // On a paged window the STEP panel shows Command9, the Set/Unset page button.
        QVERIFY(p->button("Command9")->isVisible());
        p->button("Command9")->click();
        // Pressing it turns the caption to Unset, with its own Alt letter n, and shows one option
        // per page.
        QCOMPARE(p->button("Command9")->text(), QString("U&nset"));
        QVERIFY(p->option(2)->isVisible());
        // The shift block has two pages, so option 3 stays hidden.
        QVERIFY(!p->option(3)->isVisible());
        QCOMPARE(p->option(1)->text(), QString("FSHF 1-7"));
        p->button("Command9")->click();
        // Pressing again hides the page options.
        QVERIFY(!p->option(1)->isVisible());
        Q_EMIT shell.sidePanel()->mapClicked(2);  // "SP,PC,H": not paged
        // A window without pages hides the page button.
        QVERIFY(!p->button("Command9")->isVisible());
    }

    void stepButtonsRunTheCommandsAndRefreshTheLabels() {
        Folders f("S", false);
        TimedShell shell({f.bin().toStdString(), false, "", true});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        shell.Step_StartSimulation();
        StepPanel* p = shell.stepPanel();
        Simulation& sim = shell.simulation();
        QCOMPARE(p->pcText(), QString("PC = 0100"));
        // Ins+ runs up to the first instruction. The run is asynchronous, so the test waits until
        // Running() is false before reading any label.
        p->button("Command4")->click();  // Ins+: the first instruction
        QTRY_VERIFY(!sim.Running());
        // Each STEP label must equal the simulation's own label text, not a fixed string.
        QCOMPARE(p->pcText(), QString::fromStdString(sim.PcLabel()));
        QVERIFY(p->pcText() != "PC = 0100");
        QCOMPARE(p->clockText(), QString::fromStdString(sim.Step_ClockLabel()));
        QCOMPARE(p->counterText(), QString::fromStdString(sim.CounterLabel()));
        const QString time = shell.statusWindow()->timeText();
        // The Step menu's Clk item advances the time as the STEP button does.
        shell.mainWindow()->action("M_Step_Clk")->trigger();
        QTRY_VERIFY(!sim.Running());
        QVERIFY(shell.statusWindow()->timeText() != time);
        QCOMPARE(p->clockText(), QString::fromStdString(sim.Step_ClockLabel()));
        // Clear asks, then goes back to time 0.
        shell.answer = true;
        // With a nonzero time, Clear asks once; with answer true it resets to time 0 and the reset
        // program counter.
        p->button("Command3")->click();
        QTRY_COMPARE(shell.statusWindow()->timeText(), QString("0"));
        QCOMPARE(p->pcText(), QString("PC = 0100"));
        QCOMPARE(shell.messages.size(), 1);
        p->button("Command3")->click();  // the time reads "0": nothing is asked
        // The second Clear finds the time at "0" and asks nothing, so still one message.
        QCOMPARE(shell.messages.size(), 1);
    }

    void simulationShowsTheDefaultProgramAtTimeZero() {
        Folders f("E", false);
        TimedShell shell({f.bin().toStdString(), false, "", true});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        shell.Step_StartSimulation();
        StepPanel* p = shell.stepPanel();
        // Straight after Simulation, before any step, every counter reads zero.
        QCOMPARE(p->pcText(), QString("PC = 0100"));
        QCOMPARE(p->counterText(), QString("T = 0"));
        QCOMPARE(p->clockText(), QString("Tclk = 0"));
        QCOMPARE(shell.statusWindow()->timeText(), QString("0"));
        // The processor's step text of the first step, in the user's language.
        QVERIFY(p->stepText().startsWith("T = 00   PCout, MARin, Xin"));
        QVERIFY(p->stepText().contains("Instruction fetch"));
    }

    // The windows of a controller, a DMA unit and their devices show their own unit: the step
    // text of the selected unit after Clk+, and titles that name the unit's kind.
    void unitWindowsShowTheirOwnUnit() {
        Folders f("E", false);
        TimedShell shell({f.bin().toStdString(), false, "", true});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        shell.Step_StartSimulation();
        StepPanel* p = shell.stepPanel();
        auto clk = [&] {
            // The step text is blanked before each clock, so non-empty text afterwards was written
            // by that clock.
            p->setStepText("");
            p->button("Command1")->click();
            QTRY_VERIFY(!shell.simulation().Running());
        };
        // In window 18, PERIPHERY 1, selected unit 1 is the one whose step text the panel shows.
        shell.schematics()->windows().BlockClick("v3_1", "Image2");  // PERIPHERY 1, one unit
        QCOMPARE(shell.ActiveWindowCode(), 18);
        QCOMPARE(shell.state().SelectedUnit(), 1);
        clk();
        QVERIFY2(!p->stepText().isEmpty(), "controller 1's step text");
        QCOMPARE(shell.statusWindow()->sectionTitle(),
                 QString("Peripheral controller with Peripheral device"));
        shell.schematics()->windows().BlockClick("v3_18", "Image1");  // its device
        QCOMPARE(shell.statusWindow()->componentTitle(), QString("PerCon - Peripheral device"));

        // Two UPs lead back to window 1, the system window.
        shell.Step_UpCmd();
        shell.Step_UpCmd();
        QCOMPARE(shell.ActiveWindowCode(), 1);
        shell.schematics()->windows().BlockClick("v3_1", "Image7");  // the DMA unit
        QCOMPARE(shell.ActiveWindowCode(), 17);
        clk();
        QVERIFY2(!p->stepText().isEmpty(), "the DMA unit's step text");
        shell.schematics()->windows().BlockClick("v3_17", "Image1");  // its device
        // The DMA unit's device opens window 181, with titles naming the DMA controller's kind.
        QCOMPARE(shell.ActiveWindowCode(), 181);
        QCOMPARE(shell.statusWindow()->componentTitle(), QString("DMA - Peripheral device"));
        QCOMPARE(shell.statusWindow()->sectionTitle(),
                 QString("DMA controller with Peripheral device"));
        clk();
        QVERIFY2(!p->stepText().isEmpty(), "the DMA unit's device step text");
    }

    // Closing the start window by its frame is refused: the user is never left without it.
    void startWindowFrameCloseIsRefused() {
        Folders f("S", false);
        TimedShell shell({f.bin().toStdString(), false, "", true});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        QMdiSubWindow* sub = shell.subWindowOf("s3_1");
        QVERIFY(sub);
        // The frame close is refused, so the start window survives.
        sub->close();
        // The short wait lets any deferred close handling run before the checks.
        QTest::qWait(20);
        QVERIFY(shell.startWindow());
        QVERIFY(shell.subWindowOf("s3_1")->isVisible());
        // The refused close leaves the start window fully usable.
        shell.startWindow()->button("Command1")->click();  // Simulation still starts
        QCOMPARE(shell.ActiveWindowCode(), 1);
    }

    // Every window and dialog the program shows, closed by its frame (the title bar's close
    // button or the window system's close): it runs the window's own closing protocol, or the
    // close is refused, and the program can be used afterwards.
    void everyWindowClosedByItsFrameLeavesTheProgramUsable() {
        struct Case {
            const char* name;
            bool lab;
            std::function<QWidget*(TimedShell&)> open;
            // Whether the frame close is refused, so the widget must still be visible afterwards.
            bool refused;
            int codeAfter;  // the active window afterwards
        };
        // Each builder returns a function that puts the program in a state and returns the widget
        // to close. sub only looks up a form that is already open, such as start-up's s3_1 or the
        // system map.
        auto sub = [](const char* form) {
            return [form](TimedShell& s) -> QWidget* { return s.subWindowOf(form); };
        };
        // Starts the simulation, runs the extra steps, then returns the given form's subwindow.
        auto inSimulation = [](std::function<void(TimedShell&)> then, const char* form) {
            return [then, form](TimedShell& s) -> QWidget* {
                s.Step_StartSimulation();
                then(s);
                return s.subWindowOf(form);
            };
        };
        auto menu = [](const char* item, const char* form) {
            return [item, form](TimedShell& s) -> QWidget* {
                s.menuCommand(item);
                return s.subWindowOf(form);
            };
        };
        auto start = [](const char* button, const char* form) {
            return [button, form](TimedShell& s) -> QWidget* {
                s.startWindow()->button(button)->click();
                return s.subWindowOf(form);
            };
        };
        // Advances one clock and waits for the asynchronous run to finish.
        auto clk = [](TimedShell& s) {
            s.stepPanel()->button("Command1")->click();
            QTRY_VERIFY(!s.simulation().Running());
        };
        const Case cases[] = {
            {"start window", false, sub("s3_1"), true, 1000},
            {"credits at start-up", true, sub("s3_drimo"), false, 1000},
            {"credits of an opened task", true,
             [&](TimedShell& s) -> QWidget* {
                 // The credits shown at start-up are closed by their only push button and deleted.
                 // Then task index 2 is opened, which shows the credits again for the frame close
                 // to act on.
                 s.subWindowOf("s3_drimo")->widget()->findChild<QPushButton*>()->click();
                 QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                 s.startWindow()->taskList()->setCurrentIndex(2);
                 s.startWindow()->button("Command_Open")->click();
                 return s.subWindowOf("s3_drimo");
             },
             false, 1000},
            {"About", false, menu("M_Help_About", "v3_41"), false, 1000},
            {"About over the system window", false,
             inSimulation([](TimedShell& s) { s.menuCommand("M_Help_About"); }, "v3_41"), false, 1},
            {"More", false, inSimulation([](TimedShell& s) { s.Step_MoreCmd(); }, "v3_32"), false,
             1},
            {"Show registers", false,
             inSimulation([](TimedShell& s) { s.menuCommand("M_Utility_Show_Registers"); },
                          "v3_33"),
             false, 1},
            {"Show signals", false,
             inSimulation(
                 [&](TimedShell& s) {
                     // A clock is run before Show signals.
                     clk(s);
                     s.menuCommand("M_Utility_Show_Signals");
                 },
                 "v3_35"),
             false, 1},
            {"signal list editor", false,
             inSimulation(
                 [](TimedShell& s) { s.menuCommand("M_Utility_Change_Show_Signals_List"); },
                 "v3_351"),
             false, 1},
            {"Complete Initialization", false, start(start_button::kCompleteInit, "s3_2"), true,
             2000},
            {"Partial Initialization", false, start(start_button::kPartialInit, "s3_12"), true,
             10002},
            {"Show/Change", false, start(start_button::kShowChange, "s3_13"), false, 1000},
            {"Show/Change with a frame open", false, menu("M_File_Save_CPU_file", "s3_13"), false,
             1000},
            {"Editor/Assembler/Loader", false,
             [](TimedShell& s) -> QWidget* {
                 s.menuCommand("M_Utility_Show_Change_EAL");
                 // The editor is not found by form name; its parent widget is what the frame close
                 // acts on.
                 return s.fileCommands().editor()->parentWidget();
             },
             false, 10003},
            {"system window", false, inSimulation([](TimedShell&) {}, "v3_1"), true, 1},
            {"a unit's window", false,
             inSimulation(
                 [](TimedShell& s) { s.schematics()->windows().BlockClick("v3_1", "Image7"); },
                 "v3_17"),
             true, 17},
            {"system map", false, sub("v3_sist"), true, 1000},
            {"STEP panel", false, inSimulation([](TimedShell&) {}, "v3_34"), true, 1},
            {"side panel", false, inSimulation([](TimedShell&) {}, "v3_graf"), true, 1},
            {"status window", false, sub("v3_stts"), true, 1000},
        };
        // Each case gets its own folders and shell, so no case inherits windows from an earlier
        // one.
        for (const Case& c : cases) {
            Folders f("S", c.lab);
            TimedShell shell({f.bin().toStdString(), c.lab, "", true});
            Declining dialogs;
            // The declining dialogs are installed before start, so every question the file
            // commands ask in a case is answered at once.
            shell.fileCommands().setDialogs(&dialogs);
            shell.start();
            QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
            // QPointer becomes null if the widget is deleted on close, so "!w || !w->isVisible()"
            // accepts both a hidden window and a deleted one.
            QPointer<QWidget> w = c.open(shell);
            QVERIFY2(w && w->isVisible(), c.name);
            w->close();
            QCoreApplication::processEvents();
            // Windows that close with deleteLater are really gone before the active code and
            // Unusable are checked.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (c.refused)
                QVERIFY2(w && w->isVisible(), c.name);
            else
                QVERIFY2(!w || !w->isVisible(), c.name);
            // The code after the close shows which window took over, e.g. 1000 after closing About
            // from the start window and 1 when About was over the system window.
            QVERIFY2(shell.ActiveWindowCode() == c.codeAfter,
                     qPrintable(QString("%1: code %2").arg(c.name).arg(shell.ActiveWindowCode())));
            const QString why = Unusable(shell);
            QVERIFY2(why.isEmpty(), qPrintable(QString(c.name) + ": " + why));
        }
    }

    // The top-level windows: the splash closed during start-up, the main window's close answered
    // by closing the question's frame, and an information box closed by its frame.
    void topLevelWindowsClosedByTheirFrame() {
        Folders f("E", false);
        // A plain AppShell with its fourth argument false, so the splash, questions and message
        // boxes here are real windows.
        AppShell shell({f.bin().toStdString(), false, "", false});
        QSignalSpy ended(&shell, &AppShell::programEnded);
        shell.start();
        QVERIFY(shell.splash()->isVisible());
        // Closing the splash by its frame in the middle of start-up must still reach the start
        // window.
        shell.splash()->close();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        QVERIFY(Unusable(shell).isEmpty());

        // The exit question closed by its frame is "No".
        QStringList seen;
        // Armed before the close, since the exit question's event loop is what runs the timer.
        CloseTheNextMessageBoxByItsFrame(&seen);
        shell.mainWindow()->close();
        // The exit question closed by its frame counts as No: the program goes on and stays
        // usable.
        QCOMPARE(seen, QStringList{"Close the DRIMO"});
        QCOMPARE(ended.count(), 0);
        QVERIFY2(Unusable(shell).isEmpty(), qPrintable(Unusable(shell)));

        // The STEP panel's help, an information box.
        shell.Step_StartSimulation();
        CloseTheNextMessageBoxByItsFrame(&seen);
        // The STEP panel's help is an information box with its own title.
        shell.stepPanel()->button(step_button::kHelp)->click();
        QCOMPARE(seen.last(), QString("STEP / Help"));
        QVERIFY2(Unusable(shell).isEmpty(), qPrintable(Unusable(shell)));
        QCOMPARE(ended.count(), 0);
    }

    // The splash and the About box carry the same identity texts in every language, with the
    // lab-mode mark in lab mode only.
    void splashAndAboutShowTheSameIdentityTexts() {
        // Splash and About are built standalone for each language and mode, so no shell is
        // involved.
        for (const char* lang : {"S", "S_CE", "E"}) {
            for (bool lab : {true, false}) {
                const QString what = QString("%1 %2").arg(lang).arg(lab ? "lab" : "free");
                SplashWindow splash;
                splash.setTexts(lang, std::string(kVersionLabel), lab);
                AboutWindow about(lang, std::string(kVersionLabel), lab);
                for (const char* label :
                     {"Label1", "Label3", "Label10", "Label18", "Label19", "Label12", "Label5",
                      "Label13", "Label6", "Label8", "Label9"}) {
                    // Each of the eleven shared labels must be non-empty in the splash and must
                    // match the About box exactly.
                    QVERIFY2(!splash.text(label).isEmpty(), qPrintable(what + " " + label));
                    QVERIFY2(splash.text(label) == about.text(label),
                             qPrintable(what + " " + label + ": " + splash.text(label)));
                }
                // Label17 shows only in lab mode, and its text matches About's Label15 in both
                // modes.
                QCOMPARE(splash.findChild<QLabel*>("Label17")->isVisibleTo(&splash), lab);
                QCOMPARE(splash.text("Label17"), about.text("Label15"));
            }
        }
        SplashWindow splash;
        splash.setTexts("E", std::string(kVersionLabel), false);
        // English captions are fixed here as exact strings, and Label6 shows the version label.
        QCOMPARE(splash.text("Label3"), QString("DRIMO project:"));
        QCOMPARE(splash.text("Label12"), QString("Date:"));
        QCOMPARE(splash.text("Label6"), QString::fromStdString(std::string(kVersionLabel)));
    }

    // The buttons of every question and message speak the user's language, in the shell's
    // boxes and in those of the editor and the file commands.
    void messageButtonsFollowTheLanguage() {
        struct Case {
            const char* lang;
            // Each list is in the order ReadTheNextMessageBox collects captions: Yes, No, Ok,
            // Cancel, Retry.
            QStringList yesNo, ok, saveQuestion, retry;
        };
        const Case cases[] = {
            {"S",
             {"&Da", "&Ne"},
             {"U redu"},
             {"&Da", "&Ne", "Otkazi"},
             {"Otkazi", "&Pokusaj ponovo"}},
            {"S_CE",
             {"&Da", "&Ne"},
             {"U redu"},
             {"&Da", "&Ne", "Otkaži"},
             {"Otkaži", "&Pokušaj ponovo"}},
            {"E", {"&Yes", "&No"}, {"OK"}, {"&Yes", "&No", "Cancel"}, {"Cancel", "&Retry"}},
        };
        for (const Case& c : cases) {
            Folders f(c.lang, false);
            // A plain AppShell, so the boxes are real and their buttons can be read.
            AppShell shell({f.bin().toStdString(), false, "", true});
            QSignalSpy ended(&shell, &AppShell::programEnded);
            shell.start();
            QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
            QStringList captions;
            ReadTheNextMessageBox(&captions);
            shell.mainWindow()->close();  // the exit question, closed by its frame: No
            QCOMPARE(captions, c.yesNo);
            shell.Step_StartSimulation();
            captions.clear();
            ReadTheNextMessageBox(&captions);
            shell.stepPanel()->button(step_button::kHelp)->click();
            QCOMPARE(captions, c.ok);

            // The editor's dialogs take their language from a callback, apart from the shell's
            // language.
            EditorDialogs dialogs;
            dialogs.language = [&c] { return std::string(c.lang); };
            captions.clear();
            ReadTheNextMessageBox(&captions);
            // The save box closed by its frame answers Cancel.
            QCOMPARE(dialogs.askSave(shell.mainWindow(), "t", "x"), SaveAnswer::Cancel);
            QCOMPARE(captions, c.saveQuestion);
            captions.clear();
            ReadTheNextMessageBox(&captions);
            // A file error box closed by its frame gives up the file and leaves the program
            // running.
            QVERIFY(dialogs.askRetry(shell.mainWindow(), "t", "x"));
            // askRetry is expected to return true when its box is closed by the frame.
            QCOMPARE(captions, c.retry);
            // None of the four boxes ends the program.
            QCOMPARE(ended.count(), 0);
        }
    }

    void mainWindowFrameStartsTopLeftAsTheMoveItemPlacesIt() {
        Folders f("S", false);
        TimedShell shell({f.bin().toStdString(), false, "", true});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        MainWindow* m = shell.mainWindow();
        // At start the main window's frame, not its client area, sits at the screen's top-left
        // corner.
        QCOMPARE(m->frameGeometry().topLeft(), QPoint(0, 0));
        m->move(40, 50);
        // After a move, the Move item puts the frame back at 0,0.
        m->action("M_Move_Window_Top_Left")->trigger();
        QCOMPARE(m->frameGeometry().topLeft(), QPoint(0, 0));
    }

    void statusAndClockBarItemsShowAndHideWhatTheyName() {
        Folders f("S", false);
        TimedShell shell({f.bin().toStdString(), false, "", true});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        QAction* item = shell.mainWindow()->action("M_Window_Status_bar");
        QVERIFY(item->isChecked());
        QVERIFY(shell.statusWindow()->isVisible());
        // The Status bar item shows and hides the status window, and its check mark follows.
        item->trigger();
        QVERIFY(!item->isChecked());
        QVERIFY(!shell.statusWindow()->isVisible());
        item->trigger();
        QVERIFY(item->isChecked());
        QVERIFY(shell.statusWindow()->isVisible());

        // The clock bar item switches the clock bar of the system map.
        auto barShown = [&] {
            // The clock bar is read from the system map's form state, where both a visible flag
            // and a true value are needed.
            const ControlState* c = shell.schematics()->systemMap().form().Find("Shape7(0)");
            return c && c->visible && *c->visible;
        };
        QAction* bar = shell.mainWindow()->action("M_View_ClockBar");
        QVERIFY(bar->isChecked());
        QVERIFY(barShown());
        bar->trigger();
        QVERIFY(!bar->isChecked());
        QVERIFY(!barShown());
        bar->trigger();
        QVERIFY(barShown());
    }

    // The clock-stop names switch with the language at once, and stay switched when the
    // simulation view is entered again.
    void clockStopNamesFollowTheLanguage() {
        Folders f("S", false);
        TimedShell shell({f.bin().toStdString(), false, "", true});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        shell.Step_StartSimulation();
        shell.stepPanel()->button("Command1")->click();
        QTRY_VERIFY(!shell.simulation().Running());
        // Serbian names the first controller group KP1.
        QCOMPARE(shell.statusWindow()->clockStopText(), QString("MEM, DMA, KP1"));
        shell.stepPanel()->button("Command10")->click();  // Main
        // The language is switched at the start window, where the language items are enabled.
        shell.mainWindow()->action("M_View_English")->trigger();
        // The status text switches to PC1 at once, without entering the simulation again.
        QCOMPARE(shell.statusWindow()->clockStopText(), QString("MEM, DMA, PC1"));
        shell.Step_StartSimulation();
        // Re-entering the simulation keeps the English names instead of rebuilding them in
        // Serbian.
        QCOMPARE(shell.statusWindow()->clockStopText(), QString("MEM, DMA, PC1"));
    }

    void stepHelpText() {
        // The English help splits into exactly 20 CRLF-separated lines; a trailing CRLF would add
        // an empty twenty-first.
        const QStringList e = StepHelpText("E").split("\r\n");
        QCOMPARE(e.size(), 20);
        QCOMPARE(e[3], QString("                      - Change content of the auxiliary"));
        // The Serbian text ends without a CRLF.
        QVERIFY(!StepHelpText("S").endsWith("\r\n"));
        // An unknown language code gives empty help text.
        QVERIFY(StepHelpText("X").isEmpty());
    }

    // Under a real X server (DRIMO_SCREENSHOT=path), the program as a user sees it after
    // Simulation: main window, system window, side panel, STEP panel and status window.
    void layoutDoesNotOverlap() {
        // DRIMO_SCREENSHOT_LANG picks the language, and "S" is used when it is not set.
        const QByteArray lang = qEnvironmentVariable("DRIMO_SCREENSHOT_LANG", "S").toUtf8();
        Folders f(lang.constData(), true);
        TimedShell shell({f.bin().toStdString(), true, "", true});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(StartedUp(shell), 5000);
        shell.Step_StartSimulation();
        shell.Step_ToggleParameters();  // the CPU map, with the system window marked
        QList<QRect> rects;
        // The schematic window's drawing keeps its full client area, so its frame reaches a little
        // below the STEP panel's top edge; the STEP panel stays in front of it.
        QMdiSubWindow* sys = shell.subWindowOf("v3_1");
        QVERIFY(sys && sys->isVisible());
        // The STEP panel's top lies more than 300 pixels below the system window's top, so the
        // system window keeps most of the height above it.
        QVERIFY(shell.subWindowOf("v3_34")->geometry().top() > sys->geometry().top() + 300);
        // The four permanent subwindows must each lie inside the MDI viewport and must not overlap
        // any of those checked before them.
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
            // The half-second wait lets the windows paint before the external import command
            // captures the root window.
            QTest::qWait(500);
            QProcess::execute("import", {"-window", "root", shot});
        }
    }
};

// QTEST_MAIN builds the QApplication and runs each private slot of AppShellTest in turn.
QTEST_MAIN(AppShellTest)
#include "app_shell_test.moc"
