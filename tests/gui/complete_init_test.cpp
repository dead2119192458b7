/*
 * Qt Test cases that drive the Complete Initialization dialog through a DialogRig-based shell, as
 * a user would: they open it from the Utility menu, type into period and access boxes, tick stop
 * boxes, click or key unit pictures, and press Exit, Restore, Save QVZ or Open QVZ. After each
 * action they compare three parameter sets with what is expected: EditedParameters (what the
 * dialog holds), WorkingParameters (what the dialog applies) and StartValues. They also check the
 * simulation time text, the shell's message list and the drawn pixels. Every test builds its own
 * Rig and waits for ready() before opening the dialog, and sets the answer to any yes/no question
 * and the file a file dialog returns before the click that asks for them. The helpers in the
 * anonymous namespace turn keyboard edits and picture states into short strings, so whole states
 * can be compared at once.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>
#include <cmath>

#include "core/app/simulation.h"
#include "core/app/system_map.h"
#include "core/statefiles/settings_file.h"
#include "gui/app/app_shell.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/qt_host.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/status_window.h"
#include "gui/app/step_panel.h"
#include "gui/asm/editor_dialogs.h"
#include "gui/config/complete_init_dialog.h"
#include "gui/windows/layout.h"
#include "gui/windows/schematic_view.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;
using namespace drimo::gui::testing;

namespace {

struct Rig : DialogRig<> {
    // Every test sets the rig's immediateTimers option; the language code ("E", "S" or "S_CE"
    // here) picks the texts the assertions compare against.
    explicit Rig(const char* lang) : DialogRig(lang, {.immediateTimers = true}) {}
    Simulation& sim() { return shell->simulation(); }
    ParameterSet& working() { return sim().params.WorkingParameters; }
    // Goes through the same menu command a user picks. shell->completeInit() is then the open
    // dialog, and the tests read its return to nullptr as the sign that Exit closed the dialog.
    CompleteInitDialog* open() {
        shell->menuCommand("M_Utility_Complete_Init");
        return shell->completeInit();
    }
    // The dialog opened in the main window made active, as the student at the keyboard has it;
    // nullptr when the program did not come up.
    CompleteInitDialog* openWithTheKeys() {
        // Activation is tried only after the rig reports ready, waiting at most 5 s for it.
        if (!QTest::qWaitFor([this] { return ready(); }, 5000)) return nullptr;
        shell->mainWindow()->activateWindow();
        // Keys are sent to the main window's QWindow, so they reach the dialog only if that window
        // is active; otherwise nullptr makes the caller's QVERIFY(d) fail instead of the keys
        // going nowhere.
        if (!QTest::qWaitForWindowActive(shell->mainWindow())) return nullptr;
        CompleteInitDialog* d = open();
        // Lets pending window and focus events run, so QApplication::focusWidget() already names a
        // control inside the dialog.
        SettleWindows();
        return d;
    }
    // One Clk+ from the simulation view, so the shown time no longer reads "0".
    void advance() {
        shell->Step_StartSimulation();
        shell->stepPanel()->button("Command1")->click();
        // Waits until the single step has finished running before the time text is read.
        QTRY_VERIFY(!sim().Running());
        // A non-zero time lets later checks tell whether an Exit cleared the simulation, since
        // clearing puts the text back to "0".
        QVERIFY(sim().sim.TimeText != "0");
    }
};

// Clears the box through key events and then types each character, so the box's input filtering
// applies: for "a5x" only "5" is left.
void Type(QLineEdit* box, const QString& keys) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, keys);
}

// Sends a synthetic FocusOut with Tab as the reason instead of moving the focus. The dialog's
// on-leave rounding, clamping and fallback then run without depending on which widget would take
// the focus next.
void Leave(QWidget* box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

// The pictures of the configuration in the order they read: the fault unit at the top, then
// each chain from left to right, unit 4 to unit 1.
QList<UnitPicture*> PicturesAsTheyRead(const CompleteInitDialog* d) {
    // Thirteen pictures in all: the fault unit, then DMA, KP2 and KP1, each counted down from unit
    // 4. tabReachesThePicturesAsTheyRead compares the Tab order with this list.
    QList<UnitPicture*> out{d->faultPicture()};
    for (IoGroup g : {IoGroup::DMA, IoGroup::KP2, IoGroup::KP1})
        for (int k = 4; k >= 1; --k) out << d->unitPicture(g, k);
    return out;
}

// Everything a click on the picture changes, in the picture and in the services behind it.
QString PictureState(Rig& r, CompleteInitDialog* d) {
    // Reads the edited set, which each click changes at once; the working set changes only when
    // the dialog applies it.
    const ParameterSet& e = r.sim().params.EditedParameters;
    QString s = QString("KP1 %1, KP2 %2, DMA %3, fault %4, crossed ")
                    .arg(e.UnitCount[IoGroup::KP1])
                    .arg(e.UnitCount[IoGroup::KP2])
                    .arg(e.UnitCount[IoGroup::DMA])
                    .arg(e.FaultUnitOn);
    // One character per picture, 'x' when crossed and '-' otherwise. With the defaults (KP1 and
    // DMA one unit each, KP2 none, no fault unit) this part reads xxxx-xxxxxxx-.
    for (UnitPicture* p : PicturesAsTheyRead(d)) s += p->crossed() ? 'x' : '-';
    // A bool goes through QString::arg's integer overload, so each button shows as 1 or 0.
    s += QString(", Restore %1, Restore all %2")
             .arg(d->button("Command1")->isEnabled())
             .arg(d->button("Command2")->isEnabled());
    return s;
}

// The rows of the services the student can use: the clock rows and the access rows.
QString ServiceRows(CompleteInitDialog* d) {
    QString s;
    // One character per clock group in kClockGroups order: 'c' if its period box is enabled, '.'
    // if it is greyed.
    for (ClockGroup g : kClockGroups) s += d->periodBox(g)->isEnabled() ? 'c' : '.';
    // Then one character per device numbered 1 to kDeviceCount for its access-time box, and last
    // the TimeOn box, passed as device 0, as 't'.
    for (int device = 1; device <= kDeviceCount; ++device)
        s += d->accessBox(AccessBox::AccessTime, device)->isEnabled() ? 'a' : '.';
    s += d->accessBox(AccessBox::TimeOn, 0)->isEnabled() ? 't' : '.';
    return s;
}

}  // namespace

// Each private slot is one Qt Test function; a slot whose name ends in _data supplies rows, and
// its namesake runs once per row, reading them through QFETCH.
class CompleteInitTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Groups are passed as int and cast to ClockGroup, with 0 CPU, 1 MEM, 2 KP1 and 4 DMA as named
    // below. In every row the stored period is ten times the shown one: typed 50 shows 48 and
    // stores 480, while 0 or an empty box falls back to the working value 6, stored as 60.
    void periodBoxesAreRoundedAndClampedWhenLeft_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        const int cpu = 0, mem = 1, kp1 = 2, dma = 4;
        QTest::newRow("MEM 1 -> 2") << mem << "1"
                                    << "2" << 20;
        QTest::newRow("KP1 50 -> 48") << kp1 << "50"
                                      << "48" << 480;
        QTest::newRow("DMA 9999 -> 48") << dma << "9999"
                                        << "48" << 480;
        QTest::newRow("CPU 7 stays") << cpu << "7"
                                     << "7" << 70;
        QTest::newRow("CPU 0 -> working") << cpu << "0"
                                          << "6" << 60;
        QTest::newRow("CPU empty -> working") << cpu << ""
                                              << "6" << 60;
        QTest::newRow("letters are not typed") << mem << "a5x"
                                               << "5" << 50;
    }
    void periodBoxesAreRoundedAndClampedWhenLeft() {
        QFETCH(int, group);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        CompleteInitDialog* d = r.open();
        QVERIFY(d);
        // The period boxes belong to the services view, so the dialog is switched there first.
        d->switchView();
        const auto g = static_cast<ClockGroup>(group);
        QLineEdit* box = d->periodBox(g);
        Type(box, typed);
        // While the box is empty and still has the focus, Restore of the clocks (Command3) is
        // already enabled; the fallback to the working value happens only on leaving.
        if (typed.isEmpty()) QVERIFY(d->button("Command3")->isEnabled());
        Leave(box);
        QCOMPARE(box->text(), shown);
        QCOMPARE(r.sim().params.EditedParameters.ClockPeriod[g], stored);
        // Restore of the clocks and Restore all both follow the comparison with the working set.
        // In the "CPU 0" row the stored 60 equals the working value, so both end up disabled.
        QCOMPARE(d->button("Command3")->isEnabled(), stored != r.working().ClockPeriod[g]);
        QCOMPARE(d->button("Command2")->isEnabled(), stored != r.working().ClockPeriod[g]);
    }

    void pastedTextThatIsNoNumberCountsAsEmpty() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        CompleteInitDialog* d = r.open();
        d->switchView();
        QLineEdit* box = d->periodBox(ClockGroup::CPU);
        box->setText("1e9");  // not through the keys
        // Text set this way is never taken as a number: the edited CPU period keeps its 60 while
        // the box shows "1e9".
        QCOMPARE(r.sim().params.EditedParameters.ClockPeriod[ClockGroup::CPU], 60);
        // Only on leaving does the box fall back to the text of the working value.
        Leave(box);
        QCOMPARE(box->text(), QString("6"));
        QLineEdit* access = d->accessBox(AccessBox::AccessTime, 3);
        // Device 3's access box falls back the same way: its text and its edited value both end at
        // the working access time read before the edit.
        const int before = r.working().DeviceAccessTime[3];
        access->setText("x7");
        Leave(access);
        QCOMPARE(access->text(), QString::number(before));
        QCOMPARE(r.sim().params.EditedParameters.DeviceAccessTime[3], before);
    }

    void cpuPeriodAboveTwiceTheDmaPeriodIsLoweredAtExitWithOneMessage() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        CompleteInitDialog* d = r.open();
        d->switchView();
        // CPU period 8 is stored as 80, which is more than twice the DMA period; the test never
        // changes the DMA period.
        Type(d->periodBox(ClockGroup::CPU), "8");
        Leave(d->periodBox(ClockGroup::CPU));
        // Clears the earlier messages, so the comparison sees only what Exit (Command26) says:
        // exactly one message.
        r.shell->messages.clear();
        d->button("Command26")->click();
        QCOMPARE(r.shell->messages,
                 QStringList{"Complete Initialization: CLKcpu > 2 * CLKdma !\r\nCLKcpu becomes "
                             "2*CLKdma !"});
        QTRY_VERIFY(!r.shell->completeInit());
        // The expected 60 is twice the unchanged DMA period, and the CPU clock shift is set to the
        // same value.
        QCOMPARE(r.working().ClockPeriod[ClockGroup::CPU], 60);
        QCOMPARE(r.working().ClockShift[ClockGroup::CPU], 60);
    }

    void theLastTickedStopCannotBeUnticked() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        CompleteInitDialog* d = r.open();
        d->switchView();
        // All four stops start ticked, which is also the state Restore brings back below.
        // Unticking three of them leaves MEM as the only ticked stop.
        for (ClockGroup g : {ClockGroup::CPU, ClockGroup::KP1, ClockGroup::DMA})
            d->stopBox(g)->click();
        // The last ticked stop is disabled so it cannot be unticked, and it stays ticked.
        QVERIFY(!d->stopBox(ClockGroup::MEM)->isEnabled());
        QVERIFY(d->stopBox(ClockGroup::MEM)->isChecked());
        QVERIFY(d->stopBox(ClockGroup::CPU)->isEnabled());
        // Ticking CPU again gives MEM a ticked partner, so MEM becomes enabled again.
        d->stopBox(ClockGroup::CPU)->click();
        QVERIFY(d->stopBox(ClockGroup::MEM)->isEnabled());
        QVERIFY(d->button("Command3")->isEnabled());
        d->button("Command3")->click();  // Restore
        for (ClockGroup g : {ClockGroup::CPU, ClockGroup::MEM, ClockGroup::KP1, ClockGroup::DMA})
            QVERIFY(d->stopBox(g)->isChecked());
        // With every stop back to its working state, neither Restore of the clocks nor Restore all
        // has anything left to undo.
        QVERIFY(!d->button("Command3")->isEnabled());
        QVERIFY(!d->button("Command2")->isEnabled());
    }

    // The S_CE question uses letters with diacritics and the S question the same words in plain
    // ASCII; each row's lang picks the texts the shell shows.
    void structuralChangeAsksAndNoKeepsTheDialog_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("question");
        QTest::newRow("E") << "E"
                           << "Complete Initialization - Exit? Changes needs clearing of the "
                              "current simulation !\r\nWould you like to CLEAR (reset) current "
                              "simulation ?";
        QTest::newRow("S_CE") << "S_CE"
                              << "Kompletna inicijalizacija - Exit? Učinjene promene parametara "
                                 "zahtevaju poništavanje tekuće simulacija. Da li treba prihvatiti "
                                 "promene (Da/Ne) ?";
        QTest::newRow("S") << "S"
                           << "Kompletna inicijalizacija - Exit? Ucinjene promene parametara "
                              "zahtevaju ponistavanje tekuce simulacija. Da li treba prihvatiti "
                              "promene (Da/Ne) ?";
    }
    void structuralChangeAsksAndNoKeepsTheDialog() {
        QFETCH(QString, lang);
        QFETCH(QString, question);
        Rig r(lang.toUtf8().constData());
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        // Advances one clock, so a later clear shows as the time text going back to "0".
        r.advance();
        CompleteInitDialog* d = r.open();
        QVERIFY(d);
        // KP2 starts with no units, so a click on unit 1, the chain's end, adds one. This changes
        // the configuration and enables Restore of the configuration (Command1).
        QTest::mouseClick(d->unitPicture(IoGroup::KP2, 1), Qt::LeftButton);
        QVERIFY(d->button("Command1")->isEnabled());
        r.shell->messages.clear();
        // With answer false, the shell's yes/no question returns no: the dialog stays open,
        // nothing is applied and the simulation keeps its time.
        r.shell->answer = false;
        d->button("Command26")->click();
        QCOMPARE(r.shell->messages, QStringList{question});
        QCOMPARE(r.shell->completeInit(), d);  // still open
        QCOMPARE(r.working().UnitCount[IoGroup::KP2], int16_t(0));
        QVERIFY(r.sim().sim.TimeText != "0");

        // Answering yes applies the new count to both the working set and StartValues and clears
        // the simulation, which puts the time back to "0".
        r.shell->answer = true;
        d->button("Command26")->click();
        QTRY_VERIFY(!r.shell->completeInit());
        QCOMPARE(r.working().UnitCount[IoGroup::KP2], int16_t(1));
        QCOMPARE(r.sim().params.StartValues.UnitCount[IoGroup::KP2], int16_t(1));
        QCOMPARE(QString::fromStdString(r.sim().sim.TimeText), QString("0"));
    }

    // A Restore pressed with the keys greys out and passes them on to a control that stays
    // enabled, never to Exit: the next Enter leaves nobody out of the dialog.
    void restoreGreyedOutKeepsTheKeysInTheDialog_data() {
        // services picks the view in which a change is made before Restore is pressed; Command2 is
        // Restore all in both views.
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("services");
        QTest::newRow("Restore all, configuration") << "Command2" << false;
        QTest::newRow("Restore of the configuration") << "Command1" << false;
        QTest::newRow("Restore all, services") << "Command2" << true;
        QTest::newRow("Restore of the clocks") << "Command3" << true;
    }
    void restoreGreyedOutKeepsTheKeysInTheDialog() {
        QFETCH(QString, button);
        QFETCH(bool, services);
        Rig r("E");
        CompleteInitDialog* d = r.openWithTheKeys();
        QVERIFY(d);
        if (services) {
            // Command6 shows the services view. There, unticking the CPU stop is a change that
            // Restore of the clocks and Restore all can undo.
            d->button("Command6")->click();
            d->stopBox(ClockGroup::CPU)->click();
        } else {
            QTest::mouseClick(d->unitPicture(IoGroup::KP2, 1), Qt::LeftButton);
        }
        QPushButton* restore = d->button(button.toUtf8().constData());
        QVERIFY(restore->isVisible() && restore->isEnabled());
        // Gives the button the focus as Tab would, so the Space below presses it through the
        // keyboard.
        restore->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), restore);
        QWindow* window = r.shell->mainWindow()->windowHandle();
        // Key events go to the main window's QWindow, which passes them to the focus widget, as a
        // real keyboard does.
        QTest::keyClick(window, Qt::Key_Space);
        QVERIFY(!restore->isEnabled());
        QVERIFY(!d->button("Command2")->isEnabled());
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && d->isAncestorOf(focus));
        QVERIFY2(focus != d->button("Command26"), "the keys went to Exit");
        QVERIFY(focus->isVisible() && focus->isEnabled());
        // Return on the new focus widget must not trigger Exit; processEvents lets any close it
        // caused run before the check.
        QTest::keyClick(window, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(r.shell->completeInit(), d);  // still open
    }

    void stopOnlyChangeReachesTheWorkingSetWithoutClear() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        // Advances the clock, so an unwanted clear would show in the time text.
        r.advance();
        const std::string time = r.sim().sim.TimeText;
        CompleteInitDialog* d = r.open();
        d->switchView();
        // KP1's stop starts ticked, so one click unticks it: a change to the clock stops only.
        d->stopBox(ClockGroup::KP1)->click();
        r.shell->messages.clear();
        d->button("Command26")->click();
        // No question is asked, because a change to the stops alone needs no clearing.
        QVERIFY(r.shell->messages.isEmpty());
        QTRY_VERIFY(!r.shell->completeInit());
        // Exit applies the stop to the working set without clearing, so the time text stays what
        // it was.
        QCOMPARE(r.working().ClockStop[ClockGroup::KP1], 0);
        QCOMPARE(r.sim().params.StartValues.ClockStop[ClockGroup::KP1], 1);  // not committed
        QCOMPARE(r.sim().sim.TimeText, time);
        // The services view is remembered for the next opening.
        d = r.open();
        QVERIFY(d->servicesShown());
    }

    void saveQvzWithTheFileDialogCancelledKeepsTheChangesApplied() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.advance();
        CompleteInitDialog* d = r.open();
        // DMA has one unit, so unit 2 is the chain's end and the click adds it: a structural
        // change.
        QTest::mouseClick(d->unitPicture(IoGroup::DMA, 2), Qt::LeftButton);
        r.shell->answer = true;
        r.dialogs.paths.clear();  // the file dialog is cancelled
        // Save QVZ (Command8) first asks whether to apply and clear. answer true accepts, and the
        // empty path list then cancels the file dialog.
        d->button("Command8")->click();
        // The one message is the SaveQVZ question; the change it applied stays in place although
        // nothing was saved.
        QCOMPARE(r.shell->messages.size(), 1);
        QVERIFY(r.shell->messages[0].startsWith("Complete Initialization - SaveQVZ? "));
        QCOMPARE(r.working().UnitCount[IoGroup::DMA], int16_t(2));
        QCOMPARE(QString::fromStdString(r.sim().sim.TimeText), QString("0"));
        QCOMPARE(r.shell->completeInit(), d);  // the dialog stays open
        // The edited and working sets now agree, so Restore of the configuration has nothing to
        // undo.
        QVERIFY(!d->button("Command1")->isEnabled());
        // No .qvz file appears, either in the rig's directory or in its bin subdirectory.
        QVERIFY(QDir(r.dir.path()).entryList({"*.qvz"}, QDir::Files).isEmpty());
        QVERIFY(QDir(r.dir.filePath("bin")).entryList({"*.qvz"}, QDir::Files).isEmpty());
    }

    void saveThenOpenQvzBringsTheConfigurationBack() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        CompleteInitDialog* d = r.open();
        // KP2 gets its first unit, and control unit kind 2 is picked before saving.
        QTest::mouseClick(d->unitPicture(IoGroup::KP2, 1), Qt::LeftButton);
        d->kindButton(2)->click();
        const QString path = r.dir.filePath("a.qvz");
        // The rig's file dialog returns this path, so the save writes a.qvz.
        r.dialogs.paths = {path};
        d->button("Command8")->click();
        QVERIFY(QFile::exists(path));
        // Saving applies the edits as well, so the working kind is already 2 before Exit.
        QCOMPARE(r.working().ControlUnitKind, 2);
        d->button("Command26")->click();
        QTRY_VERIFY(!r.shell->completeInit());

        // Back to the defaults by hand, then the file restores the saved configuration.
        d = r.open();
        // With one KP2 unit, unit 1 is the chain's end, so this click removes it.
        QTest::mouseClick(d->unitPicture(IoGroup::KP2, 1), Qt::LeftButton);
        d->kindButton(0)->click();
        d->button("Command26")->click();
        QTRY_VERIFY(!r.shell->completeInit());
        QCOMPARE(r.working().UnitCount[IoGroup::KP2], int16_t(0));
        d = r.open();
        r.dialogs.paths = {path};
        // Open QVZ (Command7) loads a.qvz into the working set and the edited set together and
        // leaves the dialog open.
        d->button("Command7")->click();
        QCOMPARE(r.working().UnitCount[IoGroup::KP2], int16_t(1));
        QCOMPARE(r.working().ControlUnitKind, 2);
        QCOMPARE(r.sim().params.EditedParameters.UnitCount[IoGroup::KP2], int16_t(1));
        QCOMPARE(r.shell->completeInit(), d);
        QVERIFY(!d->unitPicture(IoGroup::KP2, 1)->crossed());
        // The edited and working sets agree again, so Restore all is disabled.
        QVERIFY(!d->button("Command2")->isEnabled());
    }

    void openQvzOfADamagedFileSaysNothingWasLoaded_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("fromFileMenu");
        QTest::addColumn<QString>("said");
        // The same refusal in each language; the S_CE text uses diacritics that the plain S text
        // spells without.
        const QString e =
            "The file was not loaded: the simulator and your changes are as they were !";
        const QString s =
            "Datoteka nije ucitana: simulator i vase izmene su ostali kakvi su bili !";
        const QString sce = QString::fromUtf8(
            "Datoteka nije učitana: simulator i vaše izmene su ostali kakvi su "
            "bili !");
        QTest::newRow("E, dialog") << "E" << false << e;
        QTest::newRow("S, File menu") << "S" << true << s;
        QTest::newRow("S_CE, dialog") << "S_CE" << false << sce;
        QTest::newRow("S_CE, File menu") << "S_CE" << true << sce;
    }

    void openQvzOfADamagedFileSaysNothingWasLoaded() {
        QFETCH(QString, lang);
        QFETCH(bool, fromFileMenu);
        QFETCH(QString, said);
        Rig r(lang.toUtf8().constData());
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        // The file holds a few numbers but not a whole context file, so loading it has to fail.
        const QString path = r.dir.filePath("bad.qvz");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("12\r\n 1 \r\n 2 \r\n");
        f.close();
        // A copy of the working set, used to show that the failed load left it equal.
        const ParameterSet working = r.working();
        r.dialogs.paths = {path};
        // The load is tried both from the File menu and from the dialog's Open QVZ button; in both
        // cases the dialog is expected open afterwards.
        if (fromFileMenu) {
            r.shell->menuCommand("M_File_Open_QVZ_file");
        } else {
            r.open()->button("Command7")->click();
        }
        QVERIFY(r.shell->completeInit());
        QVERIFY(r.working() == working);
        // The last message says what happened; none speaks of defaults.
        QVERIFY(!r.dialogs.shown.isEmpty());
        // Only the last shown message has to end with the refusal, but every message is searched
        // for "default", so none of them claims a fallback.
        QVERIFY2(r.dialogs.shown.last().endsWith(said), qPrintable(r.dialogs.shown.last()));
        for (const QString& m : r.dialogs.shown) QVERIFY2(!m.contains("default"), qPrintable(m));
    }

    void openQvzOfADamagedFileLeavesTheMachineAsItWas() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        const QString path = r.dir.filePath("bad.qvz");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Text that is no context file at all, a second kind of damage.
        f.write("this is no context file\r\n1,2,3\r\n");
        f.close();
        const ParameterSet working = r.working();
        // StartValues and the memory rows are copied too, so the checks below cover all three.
        const StartValueStore start = r.sim().params.StartValues;
        const MemoryImage memory = r.sim().Memory().MemoryRows;
        CompleteInitDialog* d = r.open();
        QTest::mouseClick(d->faultPicture(), Qt::LeftButton);  // an edit of the user's
        r.dialogs.paths = {path};
        d->button("Command7")->click();
        QVERIFY(!r.dialogs.shown.isEmpty());
        QVERIFY(r.working() == working);
        QVERIFY(r.sim().params.StartValues == start);
        QVERIFY(r.sim().Memory().MemoryRows == memory);
        // The fault unit the click switched on stays on in the edited set, and its picture stays
        // uncrossed: a failed load keeps the user's edit.
        QCOMPARE(r.sim().params.EditedParameters.FaultUnitOn, int16_t(1));
        QVERIFY(!d->faultPicture()->crossed());
    }

    void openQvzCancelledChangesNothing() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        CompleteInitDialog* d = r.open();
        d->switchView();
        d->stopBox(ClockGroup::KP1)->click();
        // An empty path list cancels the file dialog.
        r.dialogs.paths.clear();
        d->button("Command7")->click();
        // Cancelling keeps the services view and the unticked KP1 stop.
        QVERIFY(d->servicesShown());
        QCOMPARE(r.sim().params.EditedParameters.ClockStop[ClockGroup::KP1], 0);
    }

    void chainAndFaultClicksKeepTheChosenKind() {
        Rig r("S_CE");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        CompleteInitDialog* d = r.open();
        // Returns which of the labels Shape10 to Shape13 is visible, as kind 0 to 3; it returns -1
        // when none is and -2 as soon as a second one shows.
        auto markedKind = [d] {
            int marked = -1;
            for (int k = 0; k < 4; ++k)
                if (!d->findChild<QLabel*>(QString("Shape%1").arg(10 + k))->isHidden()) {
                    if (marked >= 0) return -2;  // two marks
                    marked = k;
                }
            return marked;
        };
        // Every chain, adding to four and taking back to none, and the fault unit both ways.
        for (int kind : {1, 2, 3}) {
            d->kindButton(kind)->click();
            QCOMPARE(markedKind(), kind);
            for (IoGroup g : {IoGroup::KP2, IoGroup::KP1, IoGroup::DMA}) {
                // Adds units from the current count up to four, each click landing on the chain's
                // end. For the later kinds every count has gone back to 0, so this adds units 1 to
                // 4.
                for (int k = r.sim().params.EditedParameters.UnitCount[g] + 1; k <= 4; ++k) {
                    QTest::mouseClick(d->unitPicture(g, k), Qt::LeftButton);
                    QCOMPARE(markedKind(), kind);
                    QCOMPARE(r.sim().params.EditedParameters.ControlUnitKind, kind);
                }
                // Then removes them from unit 4 down to 1, which leaves the chain empty; the mark
                // must survive every step.
                for (int k = 4; k >= 1; --k) {
                    QTest::mouseClick(d->unitPicture(g, k), Qt::LeftButton);
                    QCOMPARE(markedKind(), kind);
                }
            }
            // Two fault clicks switch the fault unit on and off again.
            QTest::mouseClick(d->faultPicture(), Qt::LeftButton);
            QTest::mouseClick(d->faultPicture(), Qt::LeftButton);
            QCOMPARE(markedKind(), kind);
            // Switching the view away and back must keep the mark as well.
            d->switchView();
            d->switchView();
            QCOMPARE(markedKind(), kind);
            // The chains now differ from the working set, since KP1 went from one unit to none, so
            // Restore of the configuration stays enabled.
            QVERIFY(d->button("Command1")->isEnabled());
        }
        // The chosen kind is the one applied.
        r.shell->answer = true;
        d->button("Command26")->click();
        QTRY_VERIFY(!r.shell->completeInit());
        // The last kind chosen, 3, is applied together with the emptied chains.
        QCOMPARE(r.working().ControlUnitKind, 3);
        QCOMPARE(r.working().UnitCount[IoGroup::KP1], int16_t(0));
    }

    void eachControlUnitKindRunsTheDefaultProgramToItsHalt() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->answer = true;
        // Kind 0 comes last, so the loop ends on the default kind.
        for (int kind : {1, 2, 3, 0}) {
            CompleteInitDialog* d = r.open();
            QVERIFY(d);
            d->kindButton(kind)->click();
            // answer is true for the whole loop, so each Exit applies the kind even when it asks
            // to clear.
            d->button("Command26")->click();
            QTRY_VERIFY(!r.shell->completeInit());
            QCOMPARE(r.working().ControlUnitKind, kind);
            r.shell->Step_StartSimulation();
            r.shell->stepPanel()->button("Command6")->click();  // Prg+
            // Waits up to 60 s for the program to stop running; a CPU halt flag of 1 then shows
            // the program reached its halt.
            QTRY_VERIFY_WITH_TIMEOUT(!r.sim().Running(), 60000);
            QCOMPARE(int(r.sim().machine->cpu.HaltFlag), 1);
            // Leaves the simulation view, so the next round can open the dialog from the menu
            // again.
            r.shell->Step_MainCmd();
        }
    }

    void fourUnitsInEveryGroupOpenTheDaisyChainWindows() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        CompleteInitDialog* d = r.open();
        // Fills KP1, KP2 and DMA up to four units each, clicking only chain ends.
        for (IoGroup g : {IoGroup::KP1, IoGroup::KP2, IoGroup::DMA})
            for (int k = r.working().UnitCount[g] + 1; k <= 4; ++k)
                QTest::mouseClick(d->unitPicture(g, k), Qt::LeftButton);
        QTest::mouseClick(d->unitPicture(IoGroup::KP1, 3), Qt::LeftButton);  // not the end: nothing
        for (IoGroup g : {IoGroup::KP1, IoGroup::KP2, IoGroup::DMA})
            QCOMPARE(r.sim().params.EditedParameters.UnitCount[g], int16_t(4));
        d->button("Command26")->click();
        QTRY_VERIFY(!r.shell->completeInit());
        // Starting the simulation lays out the system map whose pictures are clicked next.
        r.shell->Step_StartSimulation();
        SystemMap& map = r.shell->schematics()->systemMap();
        // Group pictures: KP1 (13), KP2 (14), DMA (19); the single blocks are covered.
        const std::pair<int, int> groups[] = {{13, 131}, {14, 132}, {19, 133}};
        for (auto [picture, window] : groups) {
            // Each group picture must respond, and a click on it must make the window paired with
            // it the active window.
            QVERIFY(map.PictureActs(picture));
            map.ClickPicture(picture);
            QCOMPARE(int(r.shell->schematics()->windows().nav.ActiveWindowCode), window);
        }
        QVERIFY(!map.PictureActs(3));
        QVERIFY(map.PictureActs(8));  // KP1.4
    }

    void pictureLabelsTheChainLinksAndTheMemory_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("memory");
        QTest::newRow("E") << "E"
                           << "MEMORY";
        QTest::newRow("S") << "S"
                           << "MEMORIJA";
        QTest::newRow("S_CE") << "S_CE"
                              << "MEMORIJA";
    }

    void pictureLabelsTheChainLinksAndTheMemory() {
        QFETCH(QString, lang);
        QFETCH(QString, memory);
        Rig r(lang.toUtf8().constData());
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        CompleteInitDialog* d = r.open();
        QMap<QString, int> count;
        // Counts visible labels by their text, so hidden duplicates do not raise the totals.
        for (QLabel* l : d->findChildren<QLabel*>())
            if (!l->isHidden()) ++count[l->text()];
        // Twelve units, each with its acknowledge in and request out; four DMA units with the
        // bus grant in and the bus request out.
        QCOMPARE(count.value("intain"), 12);
        QCOMPARE(count.value("intr"), 12);
        QCOMPARE(count.value("hldain"), 4);
        QCOMPARE(count.value("hldr"), 4);
        // The memory block's label must read the language's word and be visible inside the dialog,
        // not merely unhidden.
        auto* block = d->findChild<QLabel*>("Label5(17)");
        QVERIFY(block);
        QCOMPARE(block->text(), memory);
        QVERIFY(!block->isHidden());
        QVERIFY(block->isVisibleTo(d));
    }

    // DMA 4, KP1 0, KP2 3: the system window greys what is absent and names every DMA unit,
    // while the start window covers it and in the simulation view.
    void systemWindowShowsWhatIsPresent_data() {
        QTest::addColumn<QString>("lang");
        QTest::newRow("E") << "E";
        QTest::newRow("S_CE") << "S_CE";
    }

    void systemWindowShowsWhatIsPresent() {
        QFETCH(QString, lang);
        Rig r(lang.toUtf8().constData());
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        {
            // Before any configuration is laid out, nothing reads as absent.
            const SystemMap& map = r.shell->schematics()->systemMap();
            for (const char* l : {"Label3", "Label4"}) {
                // A control counts as absent only if the map's form holds an explicit disabled
                // state for it; with no entry it reads as present.
                const ControlState* c = map.form().Find(l);
                QVERIFY2(!(c && c->enabled == false), l);
            }
        }
        CompleteInitDialog* d = r.open();
        // DMA gets units 2 to 4, four in all; KP1 loses its single unit; and KP2 gains units 1 to
        // 3.
        for (int k = 2; k <= 4; ++k)
            QTest::mouseClick(d->unitPicture(IoGroup::DMA, k), Qt::LeftButton);
        QTest::mouseClick(d->unitPicture(IoGroup::KP1, 1), Qt::LeftButton);
        for (int k = 1; k <= 3; ++k)
            QTest::mouseClick(d->unitPicture(IoGroup::KP2, k), Qt::LeftButton);
        r.shell->answer = true;
        d->button("Command26")->click();
        QTRY_VERIFY(!r.shell->completeInit());
        auto* view = qobject_cast<SchematicView*>(r.shell->subWindowOf("v3_sist")->widget());
        QVERIFY(view && view->layout());
        const SystemMap& map = r.shell->schematics()->systemMap();
        // A caption set by the map's form wins; otherwise the layout's text for the current
        // language is used.
        auto caption = [&](const char* name) {
            const ControlState* c = map.form().Find(name);
            if (c && c->caption) return QString::fromStdString(*c->caption);
            const LayoutItem* item = view->layout()->find(name);
            return item ? item->text(lang) : QString();
        };
        // Enabled unless the form marks the control as disabled.
        auto enabled = [&](const char* name) {
            const ControlState* c = map.form().Find(name);
            return !(c && c->enabled == false);
        };
        // Uses the form's visibility when it sets one, and the layout's otherwise.
        auto shown = [&](const char* name) {
            const ControlState* c = map.form().Find(name);
            return c && c->visible ? *c->visible : view->layout()->find(name)->visible;
        };
        // The same checks run twice: first while the start window covers the map, then in the
        // simulation view, where it is no longer covered.
        for (bool covered : {true, false}) {
            if (!covered) r.shell->Step_StartSimulation();
            QCOMPARE(map.covered(), covered);
            const char* dma[] = {"Label11(2)", "Label12(2)", "Label13(2)", "Label14(2)"};
            for (int k = 0; k < 4; ++k) {
                QCOMPARE(caption(dma[k]), QString("DMA 1.%1").arg(k + 1));
                QVERIFY(enabled(dma[k]));
            }
            QVERIFY(!enabled("Label4"));      // PERIFERIJA 1: no units
            QVERIFY(enabled("Label11(1)"));   // KP2.1
            QVERIFY(enabled("Label13(1)"));   // KP2.3
            QVERIFY(!enabled("Label14(1)"));  // KP2.4 absent
            QVERIFY(!shown("Dot1(7)"));       // no fault unit, no joint on the bus
        }
    }

    // The rules box shows its two columns lined up: every rule (and the note's text) starts at
    // one x, measured with the face and tab stops of the box.
    void rulesColumnsLineUp_data() {
        QTest::addColumn<QString>("lang");
        for (const char* lang : {"S_CE", "S", "E"}) QTest::newRow(lang) << lang;
    }
    void rulesColumnsLineUp() {
        QFETCH(QString, lang);
        Rig r(qPrintable(lang));
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        CompleteInitDialog* d = r.open();
        QPlainTextEdit* box = d->rulesBox();
        QSet<int> starts;
        int lines = 0;
        // The width left for text inside the box: its width minus both frames, the width of a
        // vertical scroll bar and the document margin on each side.
        const qreal room = box->width() - 2 * box->frameWidth() -
                           box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) -
                           2 * box->document()->documentMargin();
        for (const QString& line : box->toPlainText().split('\n')) {
            // The second column: after the blanks that follow the first colon, or after the
            // blanks of a line that continues the one above.
            const int lead = static_cast<int>(line.indexOf(QRegularExpression("[^ \t]")));
            int at = -1;
            // A line indented by more than eight characters continues the one above, so its column
            // starts at its first non-blank. Otherwise the column starts after the blanks that
            // follow the first colon: in "Rule:  text", lead is 0 and the match ends at 7, the
            // index of "t".
            if (lead > 8) {
                at = lead;
            } else if (lead >= 0) {
                const QRegularExpressionMatch m =
                    QRegularExpression(":[ \t]+(?=\\S)").match(line, lead);
                if (m.hasMatch()) at = static_cast<int>(m.capturedEnd());
            }
            // Lines with neither, blank ones included (lead -1), are not rules and are skipped.
            if (at < 0) continue;
            QTextLayout layout(line, box->font());
            layout.setTextOption(box->document()->defaultTextOption());
            layout.beginLayout();
            QTextLine l = layout.createLine();
            l.setLineWidth(100000);
            layout.endLayout();
            starts << qRound(l.cursorToX(at));
            ++lines;
            // Whole lines: no sideways scrolling needed.
            QVERIFY2(l.naturalTextWidth() < room, qPrintable(line));
        }
        QCOMPARE(lines, lang == "E" ? 13 : 14);
        // Every measured start must round to the same x, so the set holds one value.
        QVERIFY2(starts.size() == 1, qPrintable(QString::number(starts.size())));
        // With DRIMO_SHOT set, a picture of the services view is saved to that directory.
        if (qEnvironmentVariableIsSet("DRIMO_SHOT")) {
            d->findChild<QPushButton*>("Command6")->click();
            QApplication::processEvents();
            d->grab().save(qEnvironmentVariable("DRIMO_SHOT") + "/ci-services-" + lang + ".png");
        }
    }

    // The long access headings break between their two parts, never inside "[modul clk]", and
    // every line fits its label.
    void accessHeadingsBreakBetweenTheirParts() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        CompleteInitDialog* d = r.open();
        int found = 0;
        for (QLabel* l : d->findChildren<QLabel*>()) {
            const QString text = l->text();
            // Only the access headings contain "[modul", and exactly two of them are expected.
            if (!text.contains("[modul")) continue;
            ++found;
            // Wraps the text by words at the label's content width, as the label does.
            QTextLayout layout(text, l->font());
            QTextOption o(l->alignment());
            o.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(o);
            layout.beginLayout();
            QStringList shown;
            qreal height = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(l->contentsRect().width());
                QVERIFY(line.naturalTextWidth() <= l->contentsRect().width());
                shown << text.mid(line.textStart(), line.textLength()).trimmed();
                height += line.height();
            }
            layout.endLayout();
            QCOMPARE(shown.size(), 2);
            // The second line, with no-break spaces read as spaces, must be the whole bracketed
            // part; a break inside it would leave part of it on the first line.
            QCOMPARE(shown[1].replace(QChar(0xA0), ' '), QString("[modul clk]"));
            // The lines' total height must fit the label as well, or the second line would be cut
            // off.
            QVERIFY(height <= l->contentsRect().height());
        }
        QCOMPARE(found, 2);
    }

    // An absent unit's caption stays readable: no red of the cross crosses it, and it is drawn
    // dark on a light ground.
    void absentUnitsKeepReadableCaptions_data() {
        QTest::addColumn<QString>("lang");
        for (const char* lang : {"S_CE", "S", "E"}) QTest::newRow(lang) << lang;
    }
    void absentUnitsKeepReadableCaptions() {
        QFETCH(QString, lang);
        Rig r(qPrintable(lang));
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        CompleteInitDialog* d = r.open();
        const bool e = lang == "E";
        // With the defaults KP2 has no units and KP1 one.
        const std::pair<UnitPicture*, QString> absent[] = {
            {d->unitPicture(IoGroup::KP2, 1), e ? "PC2.1" : "KP2.1"},
            {d->unitPicture(IoGroup::KP1, 4), e ? "PC1.4" : "KP1.4"},
            {d->unitPicture(IoGroup::DMA, 2), "DMA1.2"},
            {d->faultPicture(), "F"}};
        for (const auto& [pic, caption] : absent) {
            QVERIFY(pic->crossed());
            // Measures the caption in a 7.5 pt bold copy of the picture's font and scans its
            // bounding box, centred in the picture.
            QFont f = pic->font();
            f.setPointSizeF(7.5);
            f.setBold(true);
            const QRect text = QFontMetrics(f).boundingRect(pic->rect(), Qt::AlignCenter, caption);
            // The grab is scaled back to the widget's size, so its pixels line up with the
            // rectangle on high-density screens.
            const QImage image = pic->grab().toImage().scaled(pic->size());
            int red = 0, dark = 0;
            for (int y = text.top(); y <= text.bottom(); ++y)
                for (int x = text.left(); x <= text.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Counts pixels that are strongly red with weak green and blue, and dark
                    // pixels whose lightness is under 100 of 255.
                    if (c.red() > 150 && c.green() < 110 && c.blue() < 110) ++red;
                    if (c.lightness() < 100) ++dark;
                }
            QVERIFY2(red == 0, qPrintable(caption));
            // More than ten dark pixels show that the caption's letters are drawn.
            QVERIFY2(dark > 10, qPrintable(caption));
        }
        if (qEnvironmentVariableIsSet("DRIMO_SHOT"))
            d->grab().save(qEnvironmentVariable("DRIMO_SHOT") + "/ci-picture-" + lang + ".png");
    }

    // A student with only the keyboard reaches every picture of the configuration by Tab, in the
    // order the picture reads and before the buttons beside it, and sees which one has the keys.
    void tabReachesThePicturesAsTheyRead() {
        Rig r("E");
        CompleteInitDialog* d = r.openWithTheKeys();
        QVERIFY(d);
        QWindow* window = r.shell->mainWindow()->windowHandle();
        // The focus starts inside the dialog, and that widget marks where one full round of Tab
        // ends.
        QWidget* first = QApplication::focusWidget();
        QVERIFY(first && d->isAncestorOf(first));
        QList<QWidget*> order{first};
        QStringList unseen;
        // At most 60 Tabs, ending early once the focus comes back to the first widget.
        for (int i = 0; i < 60; ++i) {
            QWidget* from = QApplication::focusWidget();
            // The focused picture is grabbed before Tab and again after the focus has left it;
            // identical images mean the focus was never drawn on it.
            const QImage before = from->grab().toImage();
            QTest::keyClick(window, Qt::Key_Tab);
            SettleWindows();
            if (qobject_cast<UnitPicture*>(from) && from->grab().toImage() == before)
                unseen << from->objectName();
            QWidget* to = QApplication::focusWidget();
            QVERIFY(to && d->isAncestorOf(to));
            if (to == first) break;
            order << to;
        }
        QVERIFY2(unseen.isEmpty(), qPrintable("the keys did not show on " + unseen.join(", ")));
        QList<UnitPicture*> pictures;
        // Keeps only the pictures from the Tab order, which must match the reading order exactly.
        for (QWidget* w : order)
            if (auto* p = qobject_cast<UnitPicture*>(w)) pictures << p;
        QCOMPARE(pictures, PicturesAsTheyRead(d));
        // The configuration first, then the buttons of the right-hand column.
        const qsizetype last = order.indexOf(pictures.last());
        // The widget reached right after the last picture must be Save QVZ (Command8).
        QCOMPARE(order.value(last + 1), static_cast<QWidget*>(d->button("Command8")));
    }

    // The focus frame reads as plainly on a present (green) picture as on an absent (grey) one:
    // the pixels the keys change stand out from the fill they are drawn on, all round the
    // picture.
    void theFocusFrameContrastsWithEveryFill() {
        Rig r("E");
        CompleteInitDialog* d = r.openWithTheKeys();
        QVERIFY(d);
        // With the defaults KP1 and DMA have one unit, KP2 none, and the fault unit is absent.
        const QList<UnitPicture*> pictures = {d->unitPicture(IoGroup::KP1, 1),
                                              d->unitPicture(IoGroup::DMA, 1),
                                              d->unitPicture(IoGroup::KP2, 1), d->faultPicture()};
        QCOMPARE(QString("%1%2%3%4")
                     .arg(pictures[0]->crossed())
                     .arg(pictures[1]->crossed())
                     .arg(pictures[2]->crossed())
                     .arg(pictures[3]->crossed()),
                 QString("0011"));
        // The focus goes to Save QVZ, so no picture has it when the plain images are grabbed.
        d->button("Command8")->setFocus(Qt::TabFocusReason);
        SettleWindows();
        // Relative luminance of an sRGB colour as WCAG defines it: each channel is linearised,
        // then weighted 0.2126, 0.7152 and 0.0722.
        const auto luminance = [](const QColor& c) {
            const auto channel = [](double v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
                   0.0722 * channel(c.blueF());
        };
        // Contrast ratio between 1 and 21; for white against black it is (1 + 0.05) / (0 + 0.05) =
        // 21.
        const auto contrast = [&](const QColor& a, const QColor& b) {
            const double la = luminance(a), lb = luminance(b);
            return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
        };
        for (UnitPicture* pic : pictures) {
            const QImage plain = pic->grab().toImage().scaled(pic->size());
            pic->setFocus(Qt::TabFocusReason);
            SettleWindows();
            const QImage focused = pic->grab().toImage().scaled(pic->size());
            if (qEnvironmentVariableIsSet("DRIMO_SHOT"))
                d->grab().save(qEnvironmentVariable("DRIMO_SHOT") + "/ci-focus-" +
                               pic->objectName() + ".png");
            // Moves the focus off again, so the next picture's plain image has no frame.
            d->button("Command8")->setFocus(Qt::TabFocusReason);
            SettleWindows();
            // Each side of the frame: the rows or columns the keys change, and how many of
            // their pixels contrast with the fill under them by 3:1 or more (as a control's
            // outline should).
            const int w = pic->width(), h = pic->height();
            int strong[4] = {0, 0, 0, 0};
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Only pixels the focus changed count. Each is compared with the same pixel
                    // unfocused, that is, with the fill under the frame.
                    if (focused.pixel(x, y) == plain.pixel(x, y)) continue;
                    const double c = contrast(focused.pixelColor(x, y), plain.pixelColor(x, y));
                    if (c < 3) continue;
                    // A pixel counts for each side whose outer quarter holds it, so a corner pixel
                    // counts twice.
                    if (y < h / 4) ++strong[0];
                    if (y >= h - h / 4) ++strong[1];
                    if (x < w / 4) ++strong[2];
                    if (x >= w - w / 4) ++strong[3];
                }
            const QString found = QString("%1: %2 %3 %4 %5 strong pixels top, bottom, left, right")
                                      .arg(pic->objectName())
                                      .arg(strong[0])
                                      .arg(strong[1])
                                      .arg(strong[2])
                                      .arg(strong[3]);
            // A frame all round: most of each side's length, not a few stray dots.
            QVERIFY2(strong[0] >= w / 2 && strong[1] >= w / 2, qPrintable(found));
            // For a 60 by 40 picture, top and bottom each need 30 strong pixels and left and right
            // each need 20.
            QVERIFY2(strong[2] >= h / 2 && strong[3] >= h / 2, qPrintable(found));
        }
    }

    // Space or Enter on a picture does what a click does: a chain grows or shrinks at its end
    // only, the fault unit switches, the crosses and Restore follow, and the services enable
    // the same rows.
    void spaceOrEnterOnAPictureDoesWhatAClickDoes() {
        // With the defaults KP1 has one unit, KP2 none, DMA one, and no fault unit.
        const struct {
            IoGroup group;  // the fault unit when `fault`
            int k;
            bool fault;
            Qt::Key key;
            const char* after;  // the edited KP1, KP2 and DMA counts and the fault switch
        } steps[] = {
            {IoGroup::KP2, 1, false, Qt::Key_Space, "1 1 1 0"},
            {IoGroup::KP2, 3, false, Qt::Key_Space, "1 1 1 0"},  // not the end: nothing
            {IoGroup::KP1, 1, false, Qt::Key_Return, "0 1 1 0"},
            {IoGroup::DMA, 2, false, Qt::Key_Space, "0 1 2 0"},
            {IoGroup::DMA, 3, false, Qt::Key_Enter, "0 1 3 0"},
            {IoGroup::DMA, 3, false, Qt::Key_Space, "0 1 2 0"},
            {IoGroup::DMA, 1, true, Qt::Key_Space, "0 1 2 1"},
            {IoGroup::DMA, 1, true, Qt::Key_Return, "0 1 2 0"},
            {IoGroup::DMA, 1, true, Qt::Key_Space, "0 1 2 1"},
            {IoGroup::KP2, 2, false, Qt::Key_Space, "0 2 2 1"},
        };
        // Index false collects the mouse run and index true the keyboard run; each run starts from
        // a fresh rig.
        QStringList seen[2];
        QString rows[2];
        // Both runs take the same steps from KP1 1, KP2 0, DMA 1, fault 0. KP2.1 adds a unit and
        // KP2.3 is not an end. KP1.1 removes its unit, and DMA grows to 3 and shrinks back to 2.
        // The fault unit switches on, off and on, and KP2.2 adds a second KP2 unit.
        for (const bool keys : {false, true}) {
            Rig r("E");
            CompleteInitDialog* d = r.openWithTheKeys();
            QVERIFY(d);
            QWindow* window = r.shell->mainWindow()->windowHandle();
            for (const auto& step : steps) {
                UnitPicture* p =
                    step.fault ? d->faultPicture() : d->unitPicture(step.group, step.k);
                if (keys) {
                    // With the keys, the picture gets the focus and the key goes in through the
                    // main window; Key_Enter is tried as well as Key_Return and Space.
                    p->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(window, step.key);
                } else {
                    QTest::mouseClick(p, Qt::LeftButton);
                }
                // Lets the step's repaint and focus changes finish before the state is read.
                SettleWindows();
                const ParameterSet& e = r.sim().params.EditedParameters;
                QCOMPARE(QString("%1 %2 %3 %4")
                             .arg(e.UnitCount[IoGroup::KP1])
                             .arg(e.UnitCount[IoGroup::KP2])
                             .arg(e.UnitCount[IoGroup::DMA])
                             .arg(e.FaultUnitOn),
                         QString(step.after));
                // Records the full picture state after every step, so the two runs can be compared
                // step by step.
                seen[keys] << PictureState(r, d);
            }
            // The services, reached by the keys too, enable the rows of the units now fitted.
            if (keys) {
                d->button("Command6")->setFocus(Qt::TabFocusReason);
                QTest::keyClick(window, Qt::Key_Space);
            } else {
                QTest::mouseClick(d->button("Command6"), Qt::LeftButton);
            }
            QVERIFY(d->servicesShown());
            rows[keys] = ServiceRows(d);
        }
        // The keyboard run must pass through every state, and end with the same services rows,
        // exactly as the mouse run did.
        QCOMPARE(seen[true], seen[false]);
        QCOMPARE(rows[true], rows[false]);
        // KP1 none, KP2 two, DMA two, the fault unit fitted: CPU, MEM, KP2 and DMA clock rows.
        QCOMPARE(rows[true], QString("cc.cc") + "...." + "aa.." + "aa.." + "t");
    }

    void rulesTextAndCaptionsFollowTheLanguage() {
        // RulesText takes a language code and returns the rules as text with CRLF line ends.
        QCOMPARE(RulesText("E").size() > 0, true);
        for (const char* lang : {"E", "S", "S_CE"}) {
            const QString text = QString::fromStdString(RulesText(lang));
            QVERIFY(text.endsWith("\r\n"));
            // The E text has one line fewer than the S and S_CE texts.
            QCOMPARE(text.count("\r\n"), QString(lang) == "E" ? 16 : 17);
        }
        // S_CE keeps the diacritics that S writes without.
        QVERIFY(QString::fromStdString(RulesText("S_CE")).contains("neće"));
        QVERIFY(QString::fromStdString(RulesText("S")).contains("nece"));
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        CompleteInitDialog* d = r.open();
        QVERIFY(d->rulesBox()->isReadOnly());
        // Closing the dialog's sub-window s3_2 is refused, so the dialog is still the open one
        // afterwards.
        QVERIFY(!r.shell->subWindowOf("s3_2")->close());  // only Exit leaves
        QCOMPARE(r.shell->completeInit(), d);
        QCOMPARE(d->findChild<QLabel*>("Label23(0)")->text(), QString("- hardwiring"));
        QCOMPARE(d->findChild<QLabel*>("Label5(18)")->text(), QString("PC1.x"));
    }
};

// QTEST_MAIN creates the application object and runs every test slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(CompleteInitTest)
#include "complete_init_test.moc"
