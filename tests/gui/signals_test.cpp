/*
 * GUI tests for the Show signals window, the signal list dialog and how the application shell
 * wires them up. Two setups are used. Recorded writes a made-up run through a SignalRecorder and
 * is handed to a ShowSignalsWindow or dialog built alone. Rig starts a whole shell whose steps are
 * driven by clicks on the step panel. Windows are found by their form names: "v3_35" for Show
 * signals, "v3_351" for the list dialog and "v3_32" for More. The windows' callbacks are replaced
 * by lambdas that append to a string list, so the tests can compare both the messages and the
 * order of calls. Setting DRIMO_SHOT saves screenshots to that folder.
 */
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/signals/signal_names.h"
#include "core/statefiles/settings_file.h"
#include "core/windows/schematic_windows.h"
#include "gui/app/app_shell.h"
#include "gui/app/main_window.h"
#include "gui/app/more_window.h"
#include "gui/app/qt_host.h"
#include "gui/app/small_windows.h"
#include "gui/app/start_window.h"
#include "gui/app/status_window.h"
#include "gui/app/step_panel.h"
#include "gui/app/twips.h"
#include "gui/signals/show_signals_window.h"
#include "gui/signals/signal_list_dialog.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;
using namespace drimo::gui::testing;

namespace {

// The shell's timers fire at once and its answer to questions starts as false; tests that need a
// Yes set shell->answer to true.
struct Rig : ShellRig<> {
    explicit Rig(const char* lang) : ShellRig(lang, {.immediateTimers = true, .answer = false}) {}
    // Each click of Command1 is one step, and the wait for Running to go false comes before the
    // next click, so n steps finish in order. A timed-out wait returns only from this helper.
    void clocks(int n) {
        for (int i = 0; i < n; ++i) {
            shell->stepPanel()->button("Command1")->click();
            QTRY_VERIFY(!shell->simulation().Running());
        }
    }
    // Returns null when no "v3_35" sub-window is open or its widget is not a ShowSignalsWindow.
    ShowSignalsWindow* window() const {
        QMdiSubWindow* s = shell->subWindowOf("v3_35");
        return s ? qobject_cast<ShowSignalsWindow*>(s->widget()) : nullptr;
    }
};

// Records of a made-up run in a recorder's own file.
struct Recorded {
    DisplayState display;
    ParameterSet working;
    std::string flag = "DA";
    // The recorder holds display, working and flag, which are declared before it and so are
    // constructed first; moving the recorder above them would hand it unconstructed objects.
    SignalRecorder recorder{display, working, flag};
    explicit Recorded(int ticks) {
        // Set before the name tables are built from display.
        display.Broj_startnih_ekrana = 2;
        Sig_InitNameTables(display);
        // Period and shift of 60 with a time step of 10 make one clock every six ticks, which
        // matches the records below.
        working.ClockPeriod[ClockGroup::CPU] = 60;
        working.ClockShift[ClockGroup::CPU] = 60;
        working.TimeStep = 10;
        std::vector<std::string> records;
        for (int t = 0; t < ticks; ++t) {
            std::array<int, 18> levels{};
            levels[0] = (t / 4) % 2;
            levels[9] = (t / 3) % 2;
            // The code adds 16 at every sixth tick and 8 at every third, skipping tick 0. For
            // example, t = 3 gives 8, t = 6 gives 24 and t = 0 gives 0. Levels 0 and 9 flip every
            // four and every three ticks, and the time is 10 per tick.
            const int code = (t > 0 && t % 6 == 0 ? 16 : 0) + (t > 0 && t % 3 == 0 ? 8 : 0);
            // The result is dereferenced unchecked, so any record the formatter refuses stops the
            // rig.
            records.push_back(*Sig_FormatRecord(code, t % 5 < 3, true, levels, t % 7, 10 * t));
        }
        recorder.Stat_Rebuild(records);
        // Set apart from the rebuild, to the number of records written.
        display.StatRecordCount = ticks;
    }
};

// The rectangle, in the window, in which a label draws its text.
QRect TextRect(const QLabel* l) {
    // itemTextRect places the text inside the contents rect by alignment. Translating by pos moves
    // it into the parent's coordinates, which are the window's only for direct children.
    const QRect r = l->style()->itemTextRect(l->fontMetrics(), l->contentsRect(), l->alignment(),
                                             true, l->text());
    return r.translated(l->pos());
}

}  // namespace

class SignalsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void windowOpensAtTheLastPositionAndLabelsTheClocks() {
        // Ticks 6, 12, …, 96 carry code 16, so 100 ticks give the 16 clocks the field shows at the
        // last position, 2.
        Recorded rec(100);
        ShowSignalsWindow w(rec.recorder, rec.display, rec.working, "E");
        w.resize(640, 412);
        w.Sig_ShowSignals();
        QCOMPARE(w.label("Label1(48)")->text(), QString("1x"));
        QCOMPARE(w.clockField()->text(), QString("16"));
        QCOMPARE(w.navigation().position, 2);
        QCOMPARE(w.label("Label1(14)")->text(), QString("8"));
        QCOMPARE(w.label("Label1(4)")->text(), QString("read"));
        QVERIFY(!w.label("Label1(4)")->isHidden());
        QVERIFY(!w.marker(0)->isHidden());
        QVERIFY(!w.secondScreenShown());
        w.Sig_ToggleScreen();
        QVERIFY(w.secondScreenShown());
        QCOMPARE(w.label("Label1(52)")->text(), QString("2"));
        // Forward at the last position does not redraw and keeps the position.
        const int draws = w.redrawCount();
        // Forward at position 2 leaves the redraw count unchanged; back jumps to position 0, at
        // clock 1, with exactly one redraw.
        w.button("Command2")->click();
        QCOMPARE(w.redrawCount(), draws);
        QCOMPARE(w.navigation().position, 2);
        w.button("Command1")->click();
        QCOMPARE(w.navigation().position, 0);
        QCOMPARE(w.clockField()->text(), QString("1"));
        QCOMPARE(w.redrawCount(), draws + 1);
        QVERIFY(w.secondScreenShown());  // the screen shown does not change
        if (qEnvironmentVariableIsSet("DRIMO_SHOT"))
            w.grab().save(qEnvironmentVariable("DRIMO_SHOT") + "/diagram.png");
    }

    // A bus line's name is barred on either screen; a DMA unit's own hldr, its bus request and
    // active at 1, stays plain on the second screen.
    void onlyTheBusLinesNamesAreBarred() {
        Recorded rec(20);
        // A line counts as a bar only if the widget exists and is not hidden.
        const auto bar = [](const ShowSignalsWindow& w, const char* line) {
            const QWidget* b = w.findChild<QWidget*>(line);
            return b != nullptr && !b->isHidden();
        };
        {
            ShowSignalsWindow w(rec.recorder, rec.display, rec.working, "E");
            QCOMPARE(w.label("Label1(6)")->text(), QString("RDBUS"));
            QVERIFY(bar(w, "Line3"));
            QVERIFY(!bar(w, "Line4"));  // "read"
            QCOMPARE(w.label("Label1(44)")->text(), QString("hldr"));
            QVERIFY(bar(w, "Line13"));
            QVERIFY(!bar(w, "Line14"));  // "FHOLD"
        }
        // The second screen is switched to module 9 with hldr and FFhold in its list. The window
        // is then built anew, because the first one read the display when it was constructed.
        rec.display.SecondScreenModule = 9;
        rec.display.Signals.SecondScreenList[3] = "hldr";
        rec.display.Signals.SecondScreenList[4] = "FFhold";
        ShowSignalsWindow w(rec.recorder, rec.display, rec.working, "E");
        QCOMPARE(w.label("Label1(44)")->text(), QString("hldr"));
        QVERIFY(!w.label("Label1(44)")->isHidden());
        QVERIFY(!bar(w, "Line13"));
        QVERIFY(bar(w, "Line3"));
    }

    // Past a million clocks and ticks the rows show the last six digits and, at the right
    // edge, the millions: every caption of the clock rows is whole inside the window.
    void millionsCaptionsFitTheWindow() {
        // Recorded(0) supplies the settings and name tables with no records; the run below
        // replaces them.
        Recorded rec(0);
        // The CPU shift of -120000000 and times starting at 20000000 put both the clock counts and
        // the ticks past a million, so both rows carry a "+2mil" caption.
        rec.working.ClockShift[ClockGroup::CPU] = -120000000;
        std::vector<std::string> records;
        for (int t = 0; t < 100; ++t) {
            std::array<int, 18> levels{};
            const int code = t > 0 && t % 6 == 0 ? 16 : 0;
            records.push_back(
                *Sig_FormatRecord(code, true, true, levels, t % 7, 20000000 + 10 * int64_t{t}));
        }
        rec.recorder.Stat_Rebuild(records);
        rec.display.StatRecordCount = 100;
        ShowSignalsWindow w(rec.recorder, rec.display, rec.working, "E");
        const WindowGeometry g = WindowSettings{}.Geometry;
        // The window is sized to the default stored geometry, converted from twips, so the
        // captions are checked at the size the program opens with.
        w.resize(TwipsToPixels(g.Width), TwipsToPixels(g.Height));
        w.Sig_ShowSignals();
        QCOMPARE(w.label("Label11(11)")->text(), QString("+2mil"));
        QCOMPARE(w.label("Label1(25)")->text(), QString("+2mil"));
        // The rows are found by their top in twips, converted the same way as the labels'
        // placement, so the comparison is exact in pixels.
        for (const int top : {60, 270}) {  // the time row and the Tclk row
            QList<QRect> shown;
            for (QLabel* l : w.findChildren<QLabel*>()) {
                // Only visible, non-empty labels that are direct children of the window and stand
                // on this row are checked, which keeps TextRect's coordinates in the window's own
                // frame.
                if (l->parentWidget() != &w || l->isHidden() || l->text().isEmpty() ||
                    l->y() != TwipsToPixels(top))
                    continue;
                const QRect r = TextRect(l);
                // Each caption's text must lie wholly between x = 0 and the window's width, and
                // must not overlap any caption already seen on the row.
                QVERIFY2(r.left() >= 0 && r.right() < w.width(),
                         qPrintable(l->objectName() + " " + l->text()));
                for (const QRect& other : shown)
                    QVERIFY2(!other.intersects(r), qPrintable(l->objectName() + " " + l->text()));
                shown << r;
            }
            // More than two captions must have been found, so the row was really checked.
            QVERIFY(shown.size() > 2);
        }
    }

    void unreadableRecordsCloseTheWindowWithTheMessage() {
        Recorded rec(40);
        // With the recorder's file removed, the records cannot be read when the window draws.
        rec.recorder.file().Remove();
        ShowSignalsWindow w(rec.recorder, rec.display, rec.working, "E");
        QStringList calls;
        // The failure message must come first and the close after it, each exactly once.
        w.onDrawFailed = [&](const QString& title, const QString& text) {
            calls << title + ": " + text;
        };
        w.onClose = [&] { calls << "close"; };
        w.Sig_ShowSignals();
        QCOMPARE(calls, QStringList({"DRIMO - Show signals...: There are some problems with "
                                     "'Show signals' function !",
                                     "close"}));
    }

    void frameClosingRunsTheClosingProtocol() {
        Recorded rec(30);
        QMdiArea area;
        // Owned by the sub-window once it is set as its widget, and the sub-window is in turn
        // owned by the area.
        auto* w = new ShowSignalsWindow(rec.recorder, rec.display, rec.working, "S");
        int closed = 0;
        w->onClose = [&] { ++closed; };
        auto* sub = new ProtocolSubWindow;
        sub->setWidget(w);
        // The closure is copied as it stands at this point, so onClose must be set before this
        // line.
        sub->onUserClose = w->onClose;
        area.addSubWindow(sub);
        sub->show();
        sub->close();
        QTRY_COMPARE(closed, 1);
        // The frame's close only calls the protocol, whose callback here just counts, so the
        // sub-window stays shown.
        QVERIFY(!sub->isHidden());  // the protocol unloads it, not the frame
    }

    void dialogStoresListsEvenWhenNothingWasSimulated() {
        DisplayState live, start;
        live.Broj_startnih_ekrana = 1;
        Sig_InitNameTables(live);
        start = live;
        SignalDialogState state;
        // live and start start out equal. After OK they must still be equal, because the lists are
        // stored in both.
        SignalListDialog d(live, start, state, "E", 1, 1, 0);
        QStringList calls;
        d.message = [&](const QString& t) { calls << t; };
        d.ask = [&](const QString&, const QString&) {
            calls << "ask";
            return true;
        };
        // Nothing is shown as simulated, so OK goes straight to clearing and closing without
        // asking; no "ask" entry appears.
        d.simulationShown = [] { return false; };
        d.clearSimulation = [&] { calls << "clear"; };
        d.onClose = [&] { calls << "close"; };
        // The first list offers all 104 names.
        QCOMPARE(d.list(1)->count(), 104);
        d.resize(497, 340);
        if (qEnvironmentVariableIsSet("DRIMO_SHOT"))
            d.grab().save(qEnvironmentVariable("DRIMO_SHOT") + "/dialog.png");
        d.list(1)->item(20)->setSelected(true);  // "inta1"
        // Adding to the first screen while it is full is refused with the message, and nothing
        // moves.
        d.button("Command2")->click();           // first list is full
        QCOMPARE(calls, QStringList({"First screen list is full. Transfer is interrupted."}));
        d.list(2)->item(0)->setSelected(true);
        // The removed name returns to the top of the first list, and the first screen then counts
        // 8.
        d.button("Command3")->click();  // remove "read"
        QCOMPARE(d.list(1)->item(0)->text(), QString("read"));
        d.list(1)->item(20)->setSelected(true);
        d.button("Command5")->click();  // "inta1" to the second list
        // A name moved to the second screen stays in the source list, marked with " (2)".
        QCOMPARE(d.list(1)->item(20)->text(), QString("inta1 (2)"));
        calls.clear();
        d.button("Command12")->click();  // OK
        QCOMPARE(calls, QStringList({"clear", "close"}));
        QCOMPARE(live.Signals.FirstScreenCount, 8);
        QCOMPARE(live.Signals.SecondScreenCount, 1);
        QCOMPARE(QString::fromStdString(live.Signals.SecondScreenList[0]), QString("inta1"));
        QCOMPARE(live.Signals.SignalListsState, 2);
        QCOMPARE(start.Signals, live.Signals);
    }

    // A mode chosen and cancelled does not outlive the dialog: each opening shows the mode it
    // works in, and the second screen's "Add --->" moves a name from the list it shows. Walked
    // from either stored mode: the processor mode, and the module mode stored by an OK.
    void everyOpeningOfTheListDialogActsAsItShows() {
        // Each pass starts a fresh shell, so the mode stored by one pass does not carry into the
        // other.
        for (bool storedModule : {false, true}) {
            Rig r("S");
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            // Yes to every question, so the OK below accepts the clearing of the simulation.
            r.shell->answer = true;
            r.shell->Step_StartSimulation();
            auto open = [&]() -> SignalListDialog* {
                r.shell->menuCommand("M_Utility_Change_Show_Signals_List");
                QMdiSubWindow* s = r.shell->subWindowOf("v3_351");
                return s ? qobject_cast<SignalListDialog*>(s->widget()) : nullptr;
            };
            const char* where = storedModule ? "module mode stored" : "processor mode stored";
            SignalListDialog* d = open();
            QVERIFY2(d, where);
            if (storedModule) {
                // Option 1 is the module mode. Its first module name is added to the second
                // screen's list, and OK stores the module mode.
                d->option(1)->click();
                d->list(4)->item(0)->setSelected(true);
                d->button("Command5")->click();
                QCOMPARE(d->list(3)->count(), 1);
                d->button("Command12")->click();  // OK, and Yes to the clearing
                QTRY_VERIFY(!r.shell->subWindowOf("v3_351"));
                QVERIFY(r.shell->simulation().sim.display.SecondScreenModule > 0);
                d = open();
                QVERIFY2(d, where);
            }
            QCOMPARE(d->option(1)->isChecked(), storedModule);
            // Switching to the other mode and then cancelling must leave the stored mode in place
            // for the next opening.
            d->option(storedModule ? 0 : 1)->click();  // the other mode, then Cancel
            d->button("Command1")->click();
            QTRY_VERIFY(!r.shell->subWindowOf("v3_351"));
            d = open();
            QVERIFY2(d, where);
            QCOMPARE(d->option(0)->isChecked(), !storedModule);
            QCOMPARE(d->option(1)->isChecked(), storedModule);
            // The source is list 4 in module mode and list 1 in processor mode. It must be visible
            // and enabled, or "Add --->" would take a name from a list the user cannot see.
            QListWidget* source = d->list(storedModule ? 4 : 1);
            QVERIFY2(source->isVisibleTo(d) && source->isEnabled(), where);
            const int before = d->list(3)->count();
            source->item(1)->setSelected(true);
            const QString name = source->item(1)->text();
            d->button("Command5")->click();
            QCOMPARE(d->list(3)->count(), before + 1);
            // The source entry's text must begin with the name added to the second screen.
            QVERIFY2(name.startsWith(d->list(3)->item(before)->text()), where);
            QCOMPARE(source->item(1)->text(), name + " (2)");
            d->button("Command1")->click();
            QTRY_VERIFY(!r.shell->subWindowOf("v3_351"));
        }
    }

    // The recording switch has one owner: a switch a context file brings (through the
    // simulation) is what the Utility menu shows, with no copy left behind in the shell.
    void utilityMenuFollowsTheSimulationsRecordingSwitch() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        r.clocks(2);
        Simulation& sim = r.shell->simulation();
        // The menu reads the switch from the simulation only when it opens, so the signal is
        // emitted after each change. "NE" disables Show signals and "DA" enables it.
        sim.SetStatisticsFlag("NE");
        QCOMPARE(sim.StatisticsFlag(), std::string("NE"));
        Q_EMIT r.shell->mainWindow()->utilityMenuOpened();
        QVERIFY(!r.shell->menus().Item("M_Utility_Show_Signals").enabled);
        sim.SetStatisticsFlag("DA");
        Q_EMIT r.shell->mainWindow()->utilityMenuOpened();
        QVERIFY(r.shell->menus().Item("M_Utility_Show_Signals").enabled);
    }

    // A run past the statistics file's limit stops recording once, says so once, and what was
    // recorded is still shown; the Utility menu and More agree on the signal entries.
    void recordingStoppedAtTheLimitIsStillShown() {
        Rig r("S");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        Simulation& sim = r.shell->simulation();
        // A limit of 30 records with 40 clocks makes sure the limit is reached during the run.
        sim.signalRecorder.setRecordLimit(30);
        r.shell->Step_StartSimulation();
        r.clocks(40);
        QCOMPARE(sim.sim.display.StatRecordCount, 30);
        // Reaching the limit turns the Statistics item off, and a message containing "granicu" is
        // shown once. Five more clocks add neither records nor messages.
        QVERIFY(!r.shell->menus().Item("M_Utility_Statistics").checked);
        QCOMPARE(r.shell->messages.filter("granicu").size(), 1);
        r.clocks(5);
        QCOMPARE(r.shell->messages.filter("granicu").size(), 1);
        QCOMPARE(sim.sim.display.StatRecordCount, 30);
        Q_EMIT r.shell->mainWindow()->utilityMenuOpened();
        QVERIFY(r.shell->menus().Item("M_Utility_Show_Signals").enabled);
        QVERIFY(r.shell->menus().Item("M_Utility_Change_Show_Signals_List").enabled);
        r.shell->Win_OpenMore();
        auto* more = qobject_cast<MoreWindow*>(r.shell->subWindowOf("v3_32")->widget());
        QVERIFY(more);
        // More's signal buttons are enabled, like the Utility menu entries, and Command7 opens the
        // window with the 30 records kept.
        QVERIFY(more->button("Command7")->isEnabled());
        QVERIFY(more->button("Command8")->isEnabled());
        more->button("Command7")->click();
        ShowSignalsWindow* w = r.window();
        QVERIFY(w);
        QCOMPARE(w->navigation().recordCount, 30);
        QVERIFY(!w->marker(0)->isHidden());
        // The limit message is the only one mentioning Show signals, so opening the window raised
        // no error.
        QCOMPARE(r.shell->messages.filter("Show signals").size(), 1);  // only the limit
    }

    // Every window, the Show signals window with its empty caption too, carries the program's
    // icon, never the toolkit's.
    void everyWindowCarriesTheProgramIcon() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.isNull());
        // The icon must offer 16, 32 and 256 pixel sizes, and its 16-pixel image must not be
        // transparent at its centre.
        for (int size : {16, 32, 256}) QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        const QImage small = icon.pixmap(16, 16).toImage();
        QVERIFY(small.pixelColor(8, 8).alpha() > 0);  // drawn, not empty
        r.shell->Step_StartSimulation();
        r.clocks(3);
        r.shell->menuCommand("M_Utility_Show_Signals");
        QVERIFY(r.window());
        int windows = 0;
        // Identity is checked by cache key, so each window must carry the application's icon
        // itself, not an equal-looking one.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible()) continue;
            QCOMPARE(top->windowIcon().cacheKey(), icon.cacheKey());
            ++windows;
        }
        for (QMdiSubWindow* sub : r.shell->mainWindow()->childArea()->subWindowList()) {
            QCOMPARE(sub->windowIcon().cacheKey(), icon.cacheKey());
            ++windows;
        }
        // Visible top-level windows and all sub-windows together must number more than three, so
        // the check covered more than the main window.
        QVERIFY(windows > 3);
    }

    void statisticsRunAndShowSignalsFromTheMenu() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        // Statistics is on by default once the simulation starts.
        QVERIFY(r.shell->menus().Item("M_Utility_Statistics").checked);
        r.clocks(40);
        const int32_t count = r.shell->simulation().sim.display.StatRecordCount;
        // 40 clocks must leave more than 60 records, so there are more records than clocks.
        QVERIFY(count > 60);
        r.shell->menuCommand("M_Utility_Show_Signals");
        ShowSignalsWindow* w = r.window();
        QVERIFY(w);
        QVERIFY(r.shell->messages.isEmpty());
        QVERIFY(!w->marker(0)->isHidden());
        // Step stays disabled while Show signals is open. Closing it by the frame closes the
        // window, leaves More closed and enables Step again.
        QVERIFY(!r.shell->mainWindow()->action("M_Step")->isEnabled());
        if (qEnvironmentVariableIsSet("DRIMO_SHOT"))
            w->grab().save(qEnvironmentVariable("DRIMO_SHOT") + "/program.png");
        r.shell->subWindowOf("v3_35")->close();  // by the frame
        QTRY_VERIFY(!r.window());
        QVERIFY(!r.shell->subWindowOf("v3_32"));
        QVERIFY(r.shell->mainWindow()->action("M_Step")->isEnabled());
    }
};

// QTEST_MAIN builds the application object and runs every private slot in declaration order.
QTEST_MAIN(SignalsTest)
#include "signals_test.moc"
