// The program's modal windows keep the student inside them: the window keys, Tab round their
// controls, clicks on the windows beneath and the letters of the main menu's greyed titles
// neither reach, raise nor activate another window, and the status line keeps the window's
// position.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>
#include <functional>

#include "core/statefiles/settings_file.h"
#include "gui/app/app_shell.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/start_window.h"
#include "gui/app/status_window.h"
#include "gui/app/step_panel.h"
#include "gui/asm/editor_window.h"
#include "gui/regedit/show_change_dialog.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;
using namespace drimo::gui::testing;

namespace {

// Used for failure text. A null window gives "none", and an unnamed inner widget falls back to the
// frame's own name.
QString NameOf(const QMdiSubWindow* s) {
    if (!s) return "none";
    return s->widget() && !s->widget()->objectName().isEmpty() ? s->widget()->objectName()
                                                               : s->objectName();
}

// Finds the nearest QMdiSubWindow at or above w, or null when w is outside every frame.
QMdiSubWindow* SubOf(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* s = qobject_cast<QMdiSubWindow*>(w)) return s;
    return nullptr;
}

QMdiSubWindow* TopWindow(AppShell& s) {
    QMdiSubWindow* top = nullptr;
    // StackingOrder runs from bottom to top, so the last visible entry is the topmost frame. Null
    // is returned when no frame is visible.
    for (QMdiSubWindow* w : s.mainWindow()->childArea()->subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible()) top = w;
    return top;
}

QPushButton* Button(AppShell& s, const char* form, const char* name) {
    // The start window and Show/Change are reached through their owners rather than by
    // subWindowOf. Any other form searches the widget of its frame, giving null when the form is
    // not open.
    if (QString(form) == "s3_1") return s.startWindow()->button(name);
    if (QString(form) == "s3_13")
        return s.fileCommands().showChange()->findChild<QPushButton*>(name);
    QMdiSubWindow* w = s.subWindowOf(form);
    return w ? w->widget()->findChild<QPushButton*>(name) : nullptr;
}

void Click(AppShell& s, const char* form, const char* name) {
    QPushButton* b = Button(s, form, name);
    // A failed check returns from Click only, so the calling test carries on to its next step.
    QVERIFY2(b && b->isVisible() && b->isEnabled(), name);
    b->click();
    SettleWindows();
}

struct Key {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // For example, a window with 4 tab-stop controls gets 6 presses.
    int times;  // 0: once round the window's controls and twice more
};

// Tab and Shift+Tab must circle inside the modal window. The window-switching keys (Ctrl+Tab,
// Ctrl+F6 and their Shift forms) are pressed 3 times each and must switch nothing.
const Key kKeys[] = {
    {"Tab", Qt::Key_Tab, Qt::NoModifier, 0},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 0},
    {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 3},
    {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 3},
    {"Ctrl+F6", Qt::Key_F6, Qt::ControlModifier, 3},
    {"Ctrl+Shift+F6", Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier, 3},
};

int ControlCount(QWidget* w) {
    int n = 0;
    // A control counts only if it accepts Tab focus and is visible and enabled; nested children
    // are included.
    for (QWidget* c : w->findChildren<QWidget*>())
        if ((c->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && c->isVisible() && c->isEnabled())
            ++n;
    return n;
}

// A text box that takes Tab as a character keeps the keys on itself.
bool TakesTab(QWidget* w) {
    // Both plain and rich text boxes are checked. A visible one with tabChangesFocus false takes
    // Tab as a character.
    for (auto* e : w->findChildren<QPlainTextEdit*>())
        if (e->isVisible() && !e->tabChangesFocus()) return true;
    for (auto* e : w->findChildren<QTextEdit*>())
        if (e->isVisible() && !e->tabChangesFocus()) return true;
    return false;
}

struct Case {
    const char* name;
    // This is passed to StartedProgram and decides whether the program starts in lab mode with its
    // credits window.
    bool lab;
    // Drives the freshly started program until the modal window is open.
    std::function<void(AppShell&)> open;
    const char* modal;  // the form of the modal window
};

// What must hold after each key and click: the modal window active, on top and holding the
// keys, the status line and the window shown as they were.
struct Expect {
    // The values are taken just after the modal window opens, and each later check compares
    // against them.
    QMdiSubWindow* modal;
    QString position;
    int code;
    // Collects every mismatch rather than stopping at the first one; an empty string means all
    // held.
    QString check(AppShell& s) const {
        QStringList wrong;
        QMdiSubWindow* active = s.mainWindow()->childArea()->activeSubWindow();
        if (active != modal) wrong << "active " + NameOf(active);
        if (TopWindow(s) != modal) wrong << "on top " + NameOf(TopWindow(s));
        QWidget* focus = QApplication::focusWidget();
        // No focus at all fails just as focus in another frame does.
        if (!focus || SubOf(focus) != modal)
            wrong << QString("keys on %1 in %2")
                         .arg(focus ? focus->objectName() : "nothing", NameOf(SubOf(focus)));
        if (s.statusWindow()->sectionTitle() != position)
            wrong << "position '" + s.statusWindow()->sectionTitle() + "'";
        if (s.ActiveWindowCode() != code)
            wrong << QString("window code %1").arg(s.ActiveWindowCode());
        return wrong.join(", ");
    }
};

}  // namespace

class ModalWindowsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void windowKeysAndTabStayInTheModalWindow() {
        const auto simulation = [](AppShell& s) { Click(s, "s3_1", start_button::kSimulation); };
        // Command1 of the STEP panel runs one clock, and the wait lets it finish before the next
        // step.
        const auto clk = [](AppShell& s) {
            Click(s, "v3_34", "Command1");
            QTRY_VERIFY(!s.simulation().Running());
        };
        // Returns a closure, so one call can serve directly as a Case's open step, as for About,
        // or be called at once inside another.
        const auto menu = [](const char* item) {
            return [item](AppShell& s) {
                s.mainWindow()->action(item)->trigger();
                SettleWindows();
            };
        };
        const auto editorFromMem = [](AppShell& s) {
            Click(s, "s3_1", start_button::kShowChange);
            Click(s, "s3_13", "Command2");   // MEM
            Click(s, "s3_13", "Command14");  // Editor / Assembler / Loader
        };
        // Each case opens one modal window along one route: from the start window, from a menu
        // over a running simulation, or from inside another modal window.
        const Case cases[] = {
            {"editor from Show/Change, MEM", false, editorFromMem, "v3_51"},
            {"editor from the Utility menu", false,
             [&](AppShell& s) {
                 simulation(s);
                 menu("M_Utility_Show_Change_EAL")(s);
             },
             "v3_51"},
            {"Show/Change from the start window", false,
             [](AppShell& s) { Click(s, "s3_1", start_button::kShowChange); }, "s3_13"},
            {"Show/Change from the menu, CPU frame", false,
             [&](AppShell& s) {
                 simulation(s);
                 menu("M_Utility_Show_Change")(s);
                 Click(s, "s3_13", "Command3");
             },
             "s3_13"},
            {"Complete Initialization from the start window", false,
             [](AppShell& s) { Click(s, "s3_1", start_button::kCompleteInit); }, "s3_2"},
            {"Complete Initialization from the menu", false,
             [&](AppShell& s) {
                 simulation(s);
                 menu("M_Utility_Complete_Init")(s);
             },
             "s3_2"},
            {"Partial Initialization from the start window", false,
             [](AppShell& s) { Click(s, "s3_1", start_button::kPartialInit); }, "s3_12"},
            {"Partial Initialization from the menu", false,
             [&](AppShell& s) {
                 simulation(s);
                 menu("M_Utility_Partial_Init")(s);
             },
             "s3_12"},
            {"More from the STEP panel", false,
             [&](AppShell& s) {
                 simulation(s);
                 Click(s, "v3_34", "Command5");
             },
             "v3_32"},
            {"Show registers from More", false,
             [&](AppShell& s) {
                 simulation(s);
                 Click(s, "v3_34", "Command5");
                 Click(s, "v3_32", "Command6");
             },
             "v3_33"},
            {"Show signals", false,
             [&](AppShell& s) {
                 simulation(s);
                 clk(s);
                 menu("M_Utility_Show_Signals")(s);
             },
             "v3_35"},
            {"signal list", false,
             [&](AppShell& s) {
                 simulation(s);
                 Click(s, "v3_34", "Command5");
                 Click(s, "v3_32", "Command8");
             },
             "v3_351"},
            {"About at the start window", false, menu("M_Help_About"), "v3_41"},
            {"About over the simulation", true,
             [&](AppShell& s) {
                 Click(s, "s3_drimo", "Command1");
                 simulation(s);
                 menu("M_Help_About")(s);
             },
             "v3_41"},
            {"About over Show/Change", false,
             [&](AppShell& s) {
                 Click(s, "s3_1", start_button::kShowChange);
                 menu("M_Help_About")(s);
             },
             "v3_41"},
            {"the start window", false, [](AppShell&) {}, "s3_1"},
            {"the start window after the credits", true,
             [](AppShell& s) { Click(s, "s3_drimo", "Command1"); }, "s3_1"},
            {"credits at start-up", true, [](AppShell&) {}, "s3_drimo"},
            {"credits of Open", true,
             [](AppShell& s) {
                 Click(s, "s3_drimo", "Command1");
                 s.startWindow()->taskList()->setCurrentIndex(2);
                 Click(s, "s3_1", start_button::kOpenTask);
             },
             "s3_drimo"},
        };
        // Failures are gathered across all cases and reported by one check at the end, so an early
        // failure does not hide the others.
        QStringList failures;
        for (const Case& c : cases) {
            // Each case starts its own program, so no case inherits windows from the one before.
            StartedProgram p(c.lab);
            QVERIFY2(p.up(), c.name);
            AppShell& s = *p.shell;
            c.open(s);
            SettleWindows();
            QMdiSubWindow* modal = s.subWindowOf(c.modal);
            // The editor and Show/Change are found through their owners, whose parent widget is
            // their frame. That frame replaces the lookup by form name.
            if (QString(c.modal) == "v3_51" && s.fileCommands().editor())
                modal = qobject_cast<QMdiSubWindow*>(s.fileCommands().editor()->parentWidget());
            if (QString(c.modal) == "s3_13" && s.fileCommands().showChange())
                modal = qobject_cast<QMdiSubWindow*>(s.fileCommands().showChange()->parentWidget());
            if (!modal || !modal->isVisible()) {
                failures << QString("%1: %2 not open").arg(c.name, c.modal);
                continue;
            }
            // The position and window code are recorded as they are once the window is open; every
            // later key and click must leave them unchanged.
            const Expect expect{modal, s.statusWindow()->sectionTitle(), s.ActiveWindowCode()};
            // A window that is wrong right after opening is reported once and not tested further.
            if (const QString w = expect.check(s); !w.isEmpty()) {
                failures << QString("%1, opened: %2").arg(c.name, w);
                continue;
            }
            const int controls = ControlCount(modal);
            // Keys go to the main window's QWindow, so Qt routes them by focus as a real keyboard
            // would.
            QWindow* window = s.mainWindow()->windowHandle();
            for (const Key& k : kKeys) {
                QSet<QWidget*> visited;
                const int times = k.times ? k.times : controls + 2;
                QString wrong;
                // Pressing stops at the first wrong state, and every focused widget is recorded.
                for (int i = 0; i < times && wrong.isEmpty(); ++i) {
                    QTest::keyClick(window, k.key, k.modifiers);
                    SettleWindows();
                    wrong = expect.check(s);
                    visited << QApplication::focusWidget();
                }
                if (!wrong.isEmpty())
                    failures << QString("%1, %2: %3").arg(c.name, k.name, wrong);
                else if (!k.times && controls > 1 && !TakesTab(modal) && visited.size() < 2)
                    failures << QString("%1, %2: the keys do not move").arg(c.name, k.name);
            }
            // Clicks on every window beneath, on its title bar and inside it.
            for (QMdiSubWindow* other : s.mainWindow()->childArea()->subWindowList()) {
                if (other == modal || !other->isVisible()) continue;
                const QString name = NameOf(other);
                // The three points are the middle of the title strip, the centre of the frame and
                // a point near the right end of the title strip.
                const QPoint points[] = {QPoint(other->width() / 2, 4),
                                         QPoint(other->width() / 2, other->height() / 2),
                                         QPoint(other->width() - 8, 6)};
                QWidget* inner = other->widget();
                // Holds the control under the centre of the inner widget, which may be null; null
                // targets are skipped below.
                QWidget* control = inner ? inner->childAt(inner->rect().center()) : nullptr;
                const std::pair<QWidget*, QPoint> clicks[] = {
                    {other, points[0]},
                    {other, points[1]},
                    {other, points[2]},
                    {inner, inner ? inner->rect().center() : QPoint()},
                    {control, control ? control->rect().center() : QPoint()}};
                // Only the first failure is recorded for each window beneath.
                for (const auto& [to, at] : clicks) {
                    if (!to) continue;
                    QTest::mouseClick(to, Qt::LeftButton, {}, at);
                    SettleWindows();
                    if (const QString w = expect.check(s); !w.isEmpty()) {
                        failures << QString("%1, click on %2: %3").arg(c.name, name, w);
                        break;
                    }
                    // A click on a window beneath must not close it either.
                    if (!other->isVisible()) {
                        failures << QString("%1, click on %2 closed it").arg(c.name, name);
                        break;
                    }
                }
                // As the pointer clicks, through the main window, where the window shows.
                for (const QPoint& at : points) {
                    // The second pass clicks through the main window only where the point is not
                    // covered, that is, where the widget found belongs to this window beneath.
                    const QPoint inMain = other->mapTo(s.mainWindow(), at);
                    QWidget* under = s.mainWindow()->childAt(inMain);
                    if (!under || SubOf(under) != other) continue;
                    QTest::mouseClick(window, Qt::LeftButton, {}, inMain);
                    SettleWindows();
                    if (const QString w = expect.check(s); !w.isEmpty()) {
                        failures << QString("%1, pointer on %2: %3").arg(c.name, name, w);
                        break;
                    }
                }
            }
            // The test takes the next-stop display as the sign that a click reached the status
            // window.
            if (s.statusWindow()->nextStopShown())
                failures << QString("%1: the status window took a click").arg(c.name);
            // Alt and the letter of a greyed title of the main menu: no title is highlighted
            // and the keys stay in the modal window (whose own menu may open by the letter).
            QMenuBar* bar = s.mainWindow()->menuBar();
            for (QAction* title : bar->actions()) {
                // Only visible titles that are greyed are tried.
                if (!title->isVisible() || title->isEnabled()) continue;
                // mnemonic gives the Alt+letter of the title's & letter, and its first element
                // supplies the key and the modifiers.
                const QKeySequence key = QKeySequence::mnemonic(title->text());
                QTest::keyClick(window, key[0].key(), key[0].keyboardModifiers());
                SettleWindows();
                const QString name = QString(title->text()).remove('&');
                // An active action on the bar means a title was highlighted.
                if (bar->activeAction())
                    failures << QString("%1, Alt+%2: %3 highlighted")
                                    .arg(c.name, name.left(1), bar->activeAction()->text());
                // A popup is always closed so the next title starts clean. It is reported only
                // when it is one of the main bar's menus, because the modal window's own menu may
                // open by the letter.
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    if (auto* m = qobject_cast<QMenu*>(popup);
                        m && bar->actions().contains(m->menuAction()))
                        failures << QString("%1, Alt+%2: the greyed %3 opened")
                                        .arg(c.name, name.left(1), name);
                    popup->close();
                    SettleWindows();
                }
                if (const QString w = expect.check(s); !w.isEmpty())
                    failures << QString("%1, Alt+%2: %3").arg(c.name, name.left(1), w);
            }
        }
        // The message starts with a newline, so each failure is printed on its own line.
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join("\n")));
    }

    // The editor is left only by its Exit and Main: Show/Change under it does not close by its
    // frame, and the start window stays away.
    void showChangeWaitsUnderTheEditor() {
        StartedProgram p(false);
        QVERIFY(p.up());
        AppShell& s = *p.shell;
        Click(s, "s3_1", start_button::kShowChange);
        Click(s, "s3_13", "Command2");
        Click(s, "s3_13", "Command14");
        EditorWindow* editor = s.fileCommands().editor();
        QVERIFY(editor);
        auto* dialog = qobject_cast<QMdiSubWindow*>(s.fileCommands().showChange()->parentWidget());
        // close returns false when the frame refuses to close, and Show/Change must then stay open
        // under the editor.
        QVERIFY(!dialog->close());
        SettleWindows();
        QVERIFY(s.fileCommands().showChange());
        QVERIFY(dialog->isVisible());
        QCOMPARE(s.fileCommands().editor(), editor);
        QVERIFY(!s.subWindowOf("s3_1")->isVisible());
        // Code 51 belongs to the editor, form v3_51.
        QCOMPARE(s.ActiveWindowCode(), 51);
        // The Utility menu stays disabled while the editor is up.
        QVERIFY(!s.mainWindow()->action("M_Utility")->isEnabled());
        // Its own Exit gives Show/Change back, which then closes by its frame.
        editor->action("mnuExit")->trigger();
        SettleWindows();
        QVERIFY(!s.fileCommands().editor());
        // After Exit, Show/Change becomes the active frame again.
        QCOMPARE(s.mainWindow()->childArea()->activeSubWindow(), dialog);
        dialog->close();
        SettleWindows();
        QVERIFY(!s.fileCommands().showChange());
        // The start window returns only once Show/Change has gone.
        QVERIFY(s.subWindowOf("s3_1")->isVisible());
    }

    // Lab mode: once the credits of the start-up are closed with OK, the keys are on a control of
    // the start window, and Space presses it.
    void creditsLeaveTheKeysOnAControl() {
        StartedProgram p(true);
        QVERIFY(p.up());
        AppShell& s = *p.shell;
        QMdiSubWindow* credits = s.subWindowOf("s3_drimo");
        QVERIFY(credits);
        QPushButton* ok = Button(s, "s3_drimo", "Command1");
        // The OK button of the credits must hold the keys before anything is pressed.
        QCOMPARE(QApplication::focusWidget(), ok);
        QWindow* window = s.mainWindow()->windowHandle();
        QTest::keyClick(window, Qt::Key_Space);
        SettleWindows();
        QVERIFY(!s.subWindowOf("s3_drimo"));
        auto* focus = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QVERIFY2(focus && SubOf(focus) == s.subWindowOf("s3_1"),
                 qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                        : "nothing"));
        // Focus must land specifically on the Simulation button, so the second Space opens window
        // code 1.
        QCOMPARE(focus, s.startWindow()->button(start_button::kSimulation));
        QTest::keyClick(window, Qt::Key_Space);
        SettleWindows();
        QCOMPARE(s.ActiveWindowCode(), 1);
    }
    // Enter presses the button that has the keys, as Space does, in every window of the
    // program; a button beneath a modal window stays out of reach.
    void enterPressesTheButtonThatHasTheKeys() {
        struct Press {
            const char* form;
            const char* button;
            Qt::Key key;
            // A null entry skips the closed-window check for that press.
            const char* gone;  // the window the press closes, or nullptr
            // Compared exactly after each press.
            int code;          // the window code after the press
        };
        struct Walk {
            const char* name;
            bool lab;
            std::vector<Press> presses;
        };
        const Walk walks[] = {
            {"lab mode, credits then Simulation",
             true,
             {{"s3_drimo", "Command1", Qt::Key_Return, "s3_drimo", 1000},
              {"s3_1", start_button::kSimulation, Qt::Key_Enter, nullptr, 1}}},
            {"Show/Change and its Exit",
             false,
             {{"s3_1", start_button::kShowChange, Qt::Key_Return, "s3_1", 10003},
              {"s3_13", "Command8", Qt::Key_Return, nullptr, 1000}}},
        };
        for (const Walk& w : walks) {
            StartedProgram p(w.lab);
            QVERIFY2(p.up(), w.name);
            AppShell& s = *p.shell;
            for (const Press& press : w.presses) {
                QPushButton* b = Button(s, press.form, press.button);
                QVERIFY2(b && b->isVisible() && b->isEnabled(), press.button);
                // Focus is placed on the button and then verified, so the key press tests only the
                // pressing and not the moving of focus.
                b->setFocus(Qt::TabFocusReason);
                SettleWindows();
                QCOMPARE(QApplication::focusWidget(), b);
                // Both Return and Enter appear among the walks, so both keys are covered.
                QTest::keyClick(s.mainWindow()->windowHandle(), press.key);
                SettleWindows();
                const QString what = QString("%1, %2").arg(w.name, press.button);
                // The window counts as gone when it is either absent or hidden.
                if (press.gone)
                    QVERIFY2(!s.subWindowOf(press.gone) || !s.subWindowOf(press.gone)->isVisible(),
                             qPrintable(what));
                QVERIFY2(s.ActiveWindowCode() == press.code,
                         qPrintable(what + QString(": window code %1").arg(s.ActiveWindowCode())));
            }
        }
        // The credits hold the keys: Enter on the start window's button beneath does nothing.
        StartedProgram p(true);
        QVERIFY(p.up());
        AppShell& s = *p.shell;
        QPushButton* beneath = Button(s, "s3_1", start_button::kSimulation);
        beneath->setFocus(Qt::OtherFocusReason);
        // Here the key goes straight to the covered button rather than through the window. The
        // credits must stay visible and the code must not become 1, the code that pressing
        // Simulation gives.
        QTest::keyClick(beneath, Qt::Key_Return);
        SettleWindows();
        QVERIFY(s.subWindowOf("s3_drimo") && s.subWindowOf("s3_drimo")->isVisible());
        QVERIFY(s.ActiveWindowCode() != 1);
    }
};

QTEST_MAIN(ModalWindowsTest)
#include "modal_windows_test.moc"
