// Where the keys go when a dialog or a utility window closes: to the button its closing names,
// or back to the window the student came from, and never to a child nobody chose.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "core/statefiles/settings_file.h"
#include "gui/app/app_shell.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/start_window.h"
#include "gui/app/step_panel.h"
#include "gui/asm/editor_window.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;
using namespace drimo::gui::testing;

namespace {

// The start window "s3_1" is reached through the shell's own accessor, and every other form
// through its MDI sub-window's child buttons, looked up by object name; a form that is not open
// gives nullptr.
QPushButton* Button(AppShell& s, const char* form, const char* name) {
    if (QString(form) == "s3_1") return s.startWindow()->button(name);
    QMdiSubWindow* w = s.subWindowOf(form);
    return w ? w->widget()->findChild<QPushButton*>(name) : nullptr;
}

// A button pressed with the keys, as the student who had the focus on it.
void Key(AppShell& s, const char* form, const char* name) {
    // The button must be visible and enabled; otherwise QVERIFY2 records the failure and returns
    // before any key is sent.
    QPushButton* b = Button(s, form, name);
    QVERIFY2(b && b->isVisible() && b->isEnabled(), name);
    // The focus is moved as Tab would move it, so that the Space that follows presses the button
    // the way a keyboard user does.
    b->setFocus(Qt::TabFocusReason);
    QTest::keyClick(b, Qt::Key_Space);
}

// Events are processed, then pending deleteLater deletions are delivered, then events are
// processed again, so focus moves caused by a closed window being destroyed have happened before
// anything is checked.
void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Walks up the parent chain to the nearest QMdiSubWindow; a widget outside every sub-window gives
// nullptr.
QMdiSubWindow* SubOf(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* s = qobject_cast<QMdiSubWindow*>(w)) return s;
    return nullptr;
}

// Used only in failure messages, as "object name in form name".
QString Describe(QWidget* w) {
    if (!w) return "nothing";
    QMdiSubWindow* s = SubOf(w);
    return QString("%1 in %2")
        .arg(w->objectName(), s && s->widget() ? s->widget()->objectName() : "no window");
}

// One way into and out of a dialog, run on a fresh shell; lab picks where the configuration is
// written and is passed to the shell as well.
struct Case {
    const char* name;
    bool lab;
    // Runs after the shell is ready; the focus it leaves is the one reported as "came from".
    std::function<void(AppShell&)> before;  // to the window the student is in
    std::function<void(AppShell&)> open;
    std::function<void(AppShell&)> close;
    // The window and the button that get the keys; no button: the one the student was on.
    const char* window;
    const char* button;
};

}  // namespace

class DialogFocusTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Each case starts from a fresh temporary directory and a new shell, so no focus or window
    // state carries over from the case before.
    void closingLeavesTheKeysWhereTheStudentExpectsThem() {
        auto simulation = [](AppShell& s) { Key(s, "s3_1", start_button::kSimulation); };
        // Presses Command1 on the STEP panel and waits until the simulation is no longer running.
        auto clk = [](AppShell& s) {
            Key(s, "v3_34", "Command1");
            QTRY_VERIFY(!s.simulation().Running());
        };
        // Closes the form's sub-window itself, as its frame's close does, instead of pressing any
        // of its buttons.
        auto frame = [](const char* form) {
            return [form](AppShell& s) {
                QMdiSubWindow* w = s.subWindowOf(form);
                QVERIFY2(w, form);
                w->close();
            };
        };
        auto key = [](const char* form, const char* name) {
            return [form, name](AppShell& s) { Key(s, form, name); };
        };
        // Triggers the main window's menu action with that object name.
        auto menu = [](const char* item) {
            return [item](AppShell& s) { s.mainWindow()->action(item)->trigger(); };
        };
        // In the "credits at start-up" case, lab is true and nothing is opened, so s3_drimo is
        // already showing when the shell starts; the lab cases that go elsewhere dismiss it first
        // in their before step.
        auto nothing = [](AppShell&) {};
        const Case cases[] = {
            {"Show/Change, Exit", false, nothing, key("s3_1", start_button::kShowChange),
             key("s3_13", "Command8"), "s3_1", start_button::kShowChange},
            {"Show/Change, its frame", false, nothing, key("s3_1", start_button::kShowChange),
             frame("s3_13"), "s3_1", start_button::kShowChange},
            {"Show/Change from the menu, Exit", false, simulation, menu("M_Utility_Show_Change"),
             key("s3_13", "Command8"), "s3_1", start_button::kShowChange},
            {"Partial Initialization, Exit", false, nothing,
             key("s3_1", start_button::kPartialInit), key("s3_12", "Command1"), "s3_1",
             start_button::kPartialInit},
            {"Complete Initialization, Exit", false, nothing,
             key("s3_1", start_button::kCompleteInit), key("s3_2", "Command26"), "s3_1",
             start_button::kCompleteInit},
            {"editor, <Exit>", false, key("s3_1", start_button::kShowChange),
             [](AppShell& s) {
                 Key(s, "s3_13", "Command2");  // MEM
                 Key(s, "s3_13", "Command14");
             },
             [](AppShell& s) { s.fileCommands().editor()->action("mnuExit")->trigger(); }, "s3_13",
             nullptr},
            {"editor, its frame", false, key("s3_1", start_button::kShowChange),
             [](AppShell& s) {
                 Key(s, "s3_13", "Command2");
                 Key(s, "s3_13", "Command14");
             },
             [](AppShell& s) { s.fileCommands().editor()->parentWidget()->close(); }, "s3_13",
             nullptr},
            {"credits at start-up, OK", true, nothing, nothing, key("s3_drimo", "Command1"), "s3_1",
             nullptr},
            {"credits of Open, its frame", true, key("s3_drimo", "Command1"),
             [](AppShell& s) {
                 // A task is chosen in the list before Open is pressed.
                 s.startWindow()->taskList()->setCurrentIndex(2);
                 Key(s, "s3_1", start_button::kOpenTask);
             },
             frame("s3_drimo"), "s3_1", start_button::kOpenTask},
            {"More from the STEP panel, Close", false, simulation, key("v3_34", "Command5"),
             key("v3_32", "Command2"), "v3_34", "Command5"},
            {"More, its frame", true,
             [&](AppShell& s) {
                 Key(s, "s3_drimo", "Command1");
                 simulation(s);
             },
             key("v3_34", "Command5"), frame("v3_32"), "v3_34", "Command5"},
            {"Show registers from More", false, simulation,
             [](AppShell& s) {
                 Key(s, "v3_34", "Command5");
                 Key(s, "v3_32", "Command6");
             },
             key("v3_33", "Command1"), "v3_34", "Command5"},
            {"Show registers from the menu, its frame", false, simulation,
             menu("M_Utility_Show_Registers"), frame("v3_33"), "v3_34", nullptr},
            {"Show signals, Close", false,
             [&](AppShell& s) {
                 simulation(s);
                 clk(s);
             },
             menu("M_Utility_Show_Signals"), key("v3_35", "Command3"), "v3_34", "Command1"},
            {"About over the simulation, OK", false, simulation, menu("M_Help_About"),
             key("v3_41", "Command1"), "v3_34", nullptr},
            {"About at the start window, its frame", false, nothing, menu("M_Help_About"),
             frame("v3_41"), "s3_1", nullptr},
        };
        QStringList failures;
        for (const Case& c : cases) {
            QTemporaryDir dir;
            QDir(dir.path()).mkpath("bin");
            QDir(dir.path()).mkpath("q7cfg");
            // The default configuration goes into q7cfg for lab cases and into bin otherwise.
            Cfg_WriteDefault(dir.filePath(c.lab ? "q7cfg" : "bin").toStdString() + "/q7.cfg", "E");
            TestShell shell({dir.filePath("bin").toStdString(), c.lab, "", true});
            shell.start();
            // The test waits until the start window exists and the start state has reached ">1"
            // before any key is sent.
            QTRY_VERIFY_WITH_TIMEOUT(shell.startWindow() && shell.startup().StartState == ">1",
                                     5000);
            // The main window must be the active window before the test starts; without it,
            // focusWidget() would not follow the presses.
            shell.mainWindow()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(shell.mainWindow()));
            Settle();
            c.before(shell);
            Settle();
            // QPointer becomes null if the widget is deleted on the way, and Describe then prints
            // "nothing".
            QPointer<QWidget> from = QApplication::focusWidget();
            c.open(shell);
            Settle();
            c.close(shell);
            Settle();
            QMdiSubWindow* active = shell.mainWindow()->childArea()->activeSubWindow();
            QWidget* focus = QApplication::focusWidget();
            QMdiSubWindow* want = shell.subWindowOf(c.window);
            const QString what = QString("%1: keys on %2").arg(c.name, Describe(focus));
            const QString came = what + ", came from " + Describe(from);
            // The wanted window must be open and active; only then is the focus checked: it must
            // lie inside that sub-window and, when a button is named, be exactly that button.
            if (!want || active != want)
                failures << QString("%1, active window %2")
                                .arg(came, active && active->widget()
                                               ? active->widget()->objectName()
                                               : "none");
            else if (!focus || SubOf(focus) != want ||
                     (c.button && focus != Button(shell, c.window, c.button)))
                failures << came;
        }
        // All cases run before this single check, so one failing run lists every case that went
        // wrong, one per line.
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join("\n")));
    }
};

QTEST_MAIN(DialogFocusTest)
#include "dialog_focus_test.moc"
