// The menu bar mirrors the program's menu state: after every command, every window and dialog
// opened or closed, by every way a student has into it (a start window button, a menu item, the
// keyboard), each menu item is enabled, visible and ticked exactly as the menu state says, and
// the menu state itself follows its rules for system dialogs and utility windows.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <vector>

#include "core/app/menu_state.h"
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

// Converts a menu item's name into the QString form the main window looks actions up by; the size
// is passed explicitly because a string_view need not end in a null character.
QString Name(std::string_view n) {
    return QString::fromUtf8(n.data(), int(n.size()));
}

// Where the menu bar and the menu state part, or empty.
QString MenuDivergence(const AppShell& s) {
    // Walks every item of MenuTree, comparing the action of the same name with the menu state's
    // entry; it returns at the first mismatch, so a report names one item only.
    for (const MenuItemDef& d : MenuTree()) {
        const QAction* a = s.mainWindow()->action(Name(d.name));
        const MenuItemState& m = s.menus().Item(d.name);
        // A hidden item cannot be used: the window system counts it as disabled.
        if (a->isEnabled() != (m.enabled && m.visible))
            return QString("%1 enabled %2, state %3")
                .arg(Name(d.name))
                .arg(a->isEnabled())
                .arg(m.enabled);
        // Visibility is compared on its own: the enabled check above already folds visibility in,
        // so this catches an item shown or hidden against the state whatever its enabled flag.
        if (a->isVisible() != m.visible)
            return QString("%1 visible %2, state %3")
                .arg(Name(d.name))
                .arg(a->isVisible())
                .arg(m.visible);
        // Only checkable actions carry a tick, so the state's checked flag is ignored for plain
        // items; a ticked state on a non-checkable action passes.
        if (a->isCheckable() && a->isChecked() != m.checked)
            return QString("%1 ticked %2, state %3")
                .arg(Name(d.name))
                .arg(a->isChecked())
                .arg(m.checked);
    }
    // An empty string means the bar and the state agree; callers test isEmpty rather than a
    // separate flag.
    return {};
}

// A form counts as shown only when the shell has a sub-window for it and that window is visible; a
// sub-window that is kept but hidden reads as not shown.
bool Shown(const AppShell& s, const char* form) {
    QMdiSubWindow* w = s.subWindowOf(form);
    return w && w->isVisible();
}

// The menu state's own rules: no file or language item while a system dialog is open, no top
// menu while a utility window is open.
QString RuleBroken(AppShell& s) {
    const MenuModel& m = s.menus();
    // s3_2, s3_12 and s3_13 are the forms the cases below open as Complete Initialization, Partial
    // Initialization and Show/Change; any one of them open is enough to apply the dialog rule.
    const bool dialog = Shown(s, "s3_2") || Shown(s, "s3_12") || Shown(s, "s3_13");
    if (dialog) {
        // Every file item must be off; the first one found enabled is the one reported.
        for (std::string_view f : FileItems())
            if (m.Item(f).enabled) return Name(f) + " on over a system dialog";
        for (const char* l : {"M_View_Serbian", "M_View_SerbianCE", "M_View_English"})
            if (m.Item(l).enabled) return QString(l) + " on over a system dialog";
    }
    // The editor counts as a utility window whenever the file commands hold one, visible or not;
    // the other forms count only while shown.
    const bool utility = s.fileCommands().editor() != nullptr || Shown(s, "v3_32") ||
                         Shown(s, "v3_33") || Shown(s, "v3_35") || Shown(s, "v3_351") ||
                         Shown(s, "v3_41") || Shown(s, "s3_drimo");
    // Under a utility window the whole bar must be off: all six top menus are checked, not their
    // items.
    if (utility)
        for (const char* top : {"M_File", "M_View", "M_Step", "M_Utility", "M_Window", "M_Help"})
            if (m.Item(top).enabled) return QString(top) + " on under a utility window";
    // Empty when both rules hold, and also when neither kind of window is open.
    return {};
}

// Checks the menus at every step of a walk and at every box the program shows on the way.
struct Walk {
    // The first failure seen; once it is set, later checks return at once, so the earliest
    // mismatch of a walk is the one kept.
    QString failure;
    // The case and mode, e.g. "statistics switch (free)", put in front of every failure text.
    QString where;
    // Called after each step and from every box and file dialog hook, so the menus are also
    // checked while something modal is up.
    void check(const QString& at) {
        // Does nothing until the shell is attached, which happens only after start-up, so boxes
        // shown while the program starts are not checked.
        if (!failure.isEmpty() || !shell) return;
        QString why = MenuDivergence(*shell);
        // The rules are looked at only when the bar matches the state, so a mirror fault is
        // reported before a rule fault.
        if (why.isEmpty()) why = RuleBroken(*shell);
        // E.g. "languages and ticks (lab) / clock bar: M_View_ClockBar ticked 1, state 0".
        if (!why.isEmpty()) failure = where + " / " + at + ": " + why;
    }
    // Null until start-up has finished.
    AppShell* shell = nullptr;
};

// Hooks the shell's own message and question boxes so the menus are checked while each box is up,
// before TestShell handles it.
class WatchedShell : public TestShell {
  public:
    using TestShell::TestShell;
    // Null outside a walk; cleared before the shell is torn down.
    Walk* walk = nullptr;

  protected:
    void inform(const QString& text, const QString& title, QMessageBox::Icon icon) override {
        // Checked before the base class runs, so the state looked at is the one with the box about
        // to show.
        if (walk) walk->check("message " + title);
        TestShell::inform(text, title, icon);
    }
    bool askYesNo(const QString& text, const QString& title) override {
        if (walk) walk->check("question " + title);
        // The answer is left to TestShell; only the check is added.
        return TestShell::askYesNo(text, title);
    }
};

// Every file dialog and box is a moment the menus are looked at; they are all cancelled.
class WatchedDialogs : public ScriptedDialogs {
  public:
    // Must be set before any dialog is asked for: these overrides call through it without a null
    // test.
    Walk* walk = nullptr;
    QString openFileName(QWidget* p, const QString& title, const QString& filter) override {
        // The check comes first, then ScriptedDialogs gives the answer.
        walk->check("open dialog " + title);
        return ScriptedDialogs::openFileName(p, title, filter);
    }
    QString saveFileName(QWidget* p, const QString& title, const QString& filter,
                         const QString& name) override {
        walk->check("save dialog " + title);
        return ScriptedDialogs::saveFileName(p, title, filter, name);
    }
    // Shows nothing and always answers No, so a changed file is left unsaved and the command goes
    // on.
    SaveAnswer askSave(QWidget*, const QString& title, const QString&) override {
        walk->check("save question " + title);
        return SaveAnswer::No;
    }
    // Always answers no after the check.
    bool askYesNo(QWidget*, const QString& title, const QString&) override {
        walk->check("question " + title);
        return false;
    }
};

// The start window s3_1 is not an MDI sub-window, so its buttons come from the start window
// itself; other forms are searched by object name among their child push buttons, and a form not
// open gives null.
QPushButton* Button(AppShell& s, const char* form, const char* name) {
    if (QString(form) == "s3_1") return s.startWindow()->button(name);
    QMdiSubWindow* w = s.subWindowOf(form);
    return w ? w->widget()->findChild<QPushButton*>(name) : nullptr;
}

// The ways a student gives a command.
enum class Way { Mouse, Keys };

// Finds the top menu holding an item through its parent in MenuTree; null when the name is not in
// the tree.
QMenu* TopMenuOf(AppShell& s, const QString& item) {
    for (const MenuItemDef& d : MenuTree())
        if (Name(d.name) == item) return s.mainWindow()->menu(Name(d.parent));
    return nullptr;
}

// A menu item chosen as a student can: the menu and the item must be there and enabled. With
// the keys: Alt and the menu's letter, the arrows down to the item, Enter.
bool Choose(AppShell& s, const char* item, Way way) {
    MainWindow* m = s.mainWindow();
    QAction* a = m->action(item);
    QMenu* top = TopMenuOf(s, item);
    // A disabled or hidden top menu cannot be opened by a student, so the item is refused even if
    // it is itself enabled.
    if (!a || !top || !top->menuAction()->isEnabled() || !top->menuAction()->isVisible())
        return false;
    if (way == Way::Mouse) {
        // Emitting aboutToShow runs whatever the program connects to the menu opening, so the
        // item's state is read after any refresh done at that moment.
        Q_EMIT top->aboutToShow();  // opening the menu
        if (!a->isEnabled() || !a->isVisible()) return false;
        a->trigger();
        return true;
    }
    // The menu's letter is the character after '&' in its title, uppercased: "&Step" gives 'S';
    // with no '&', indexOf gives -1 and the first character is taken.
    const QString caption = top->title();
    const QChar letter = caption.at(caption.indexOf('&') + 1).toUpper();
    // The offscreen platform leaves a closed menu as the active window; a student's keys go to
    // the main window.
    QApplication::setActiveWindow(m);
    if (!QTest::qWaitForWindowActive(m)) return false;
    // Uppercase letters share their codes with Qt::Key_A to Qt::Key_Z, so the character converts
    // straight to a key; Alt with it opens the menu by its mnemonic.
    QTest::keyClick(m, Qt::Key(letter.unicode()), Qt::AltModifier);
    // No active popup means the mnemonic opened no menu, so the item is counted as unreachable.
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!popup) return false;
    // Presses Down until the item is highlighted; the cap of 30 ends the loop when the item can
    // never be reached.
    for (int n = 0; n < 30 && popup->activeAction() != a; ++n) QTest::keyClick(popup, Qt::Key_Down);
    if (popup->activeAction() != a) {
        // The popup is closed so it does not stay open into the next step.
        popup->close();
        return false;
    }
    // Return triggers the highlighted item as Enter would.
    QTest::keyClick(popup, Qt::Key_Return);
    return true;
}

// A button pressed as a student can: by the mouse, or with the keys onto it and Space.
bool Press(AppShell& s, const char* form, const char* name, Way way = Way::Mouse) {
    QPushButton* b = Button(s, form, name);
    // Refused when missing, hidden or disabled, as a student could not press it.
    if (!b || !b->isVisible() || !b->isEnabled()) return false;
    if (way == Way::Mouse) {
        // click() emits the button's clicked signal as a mouse press would.
        b->click();
    } else {
        // Focus as Tab would give it, then Space, which a push button takes as a press.
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Space);
    }
    return true;
}

// Closes a sub-window as its frame's close button would; false when the form is not shown.
bool CloseFrame(AppShell& s, const char* form) {
    QMdiSubWindow* w = s.subWindowOf(form);
    if (!w || !w->isVisible()) return false;
    // Returns true even if the window turns the close down; the check that follows then sees
    // whatever state it left.
    w->close();
    return true;
}

// Triggers an item of the editor's own menu, not the main menu bar; false when there is no editor
// or no such action.
bool EditorItem(AppShell& s, const char* item) {
    EditorWindow* e = s.fileCommands().editor();
    if (!e || !e->action(item)) return false;
    e->action(item)->trigger();
    return true;
}

// The end of a run the command started (a long run yields to the event loop between clocks).
bool RunEnded(AppShell& s) {
    // Polls up to 500 times at 10 ms, about 5 s, letting events run in between; a run still going
    // after that counts as failed.
    for (int n = 0; n < 500 && s.simulation().Running(); ++n) QTest::qWait(10);
    return !s.simulation().Running();
}

bool Clk(AppShell& s) {
    // Command1 on the v3_34 form, then the wait for the run to end.
    return Press(s, "v3_34", "Command1") && RunEnded(s);
}

using Step = std::function<bool(AppShell&)>;
// One walk: a name, the modes it runs in and its steps in order.
struct Case {
    const char* name;
    // Each entry is a separate run from a fresh start: true runs it in lab mode, false as a free
    // build; `both` runs it twice.
    std::vector<bool> modes;  // lab mode, free build
    // Each step returns false when a student could not take it, which ends the case with a
    // failure.
    std::vector<std::pair<const char*, Step>> steps;
};

// The lambdas copy the pointers; they point at string literals, so they stay valid for the whole
// test.
Step Pressing(const char* form, const char* name, Way way = Way::Mouse) {
    return [=](AppShell& s) { return Press(s, form, name, way); };
}
Step Choosing(const char* item, Way way = Way::Mouse) {
    return [=](AppShell& s) { return Choose(s, item, way); };
}
Step Closing(const char* form) {
    return [=](AppShell& s) { return CloseFrame(s, form); };
}
// The start window's Simulation button by the mouse, the first step of most cases.
const Step kSimulation = Pressing("s3_1", start_button::kSimulation);
// A stepping command from the menus, waited for to its end.
Step Running(const char* item, Way way = Way::Mouse) {
    // Menu choice and wait must both succeed; a run that never ends fails the step.
    return [=](AppShell& s) { return Choose(s, item, way) && RunEnded(s); };
}
const Step kClk = [](AppShell& s) { return Clk(s); };

}  // namespace

class MenuMirrorTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs every case in each of its modes and reports all failures together at the end, so one
    // broken case does not hide the others.
    void menusMirrorTheMenuStateAtEveryStep() {
        const std::vector<bool> both{true, false}, free{false}, lab{true};
        const Way K = Way::Keys;
        // Each case starts from a newly started program, so no state carries over between cases or
        // modes.
        const std::vector<Case> cases = {
            // Partial Initialization, by each way in and each way out.
            {"partial init from the start window",
             free,
             {{"open", Pressing("s3_1", start_button::kPartialInit)},
              {"exit", Pressing("s3_12", "Command1")}}},
            {"partial init from the start window by the keys",
             free,
             {{"open", Pressing("s3_1", start_button::kPartialInit, K)},
              {"MEM", Pressing("s3_12", "Command2")},
              {"save QVZ", Pressing("s3_12", "Command12")},
              {"exit complete init", Pressing("s3_2", "Command26")}}},
            {"partial init from the Utility menu",
             free,
             {{"simulation", kSimulation},
              {"open", Choosing("M_Utility_Partial_Init")},
              {"exit", Pressing("s3_12", "Command1")}}},
            {"partial init from the Utility menu by the keys",
             free,
             {{"simulation", kSimulation},
              {"open", Choosing("M_Utility_Partial_Init", K)},
              {"exit", Pressing("s3_12", "Command1", K)}}},
            {"partial init from File, Open MEM file",
             free,
             {{"open", Choosing("M_File_Open_MEM_file")}, {"exit", Pressing("s3_12", "Command1")}}},
            {"partial init from File, Open KP2 file by the keys",
             free,
             {{"simulation", kSimulation},
              {"open", Choosing("M_File_Open_KP2_file", K)},
              {"exit", Pressing("s3_12", "Command1")}}},
            // Complete Initialization.
            {"complete init from the start window",
             free,
             {{"open", Pressing("s3_1", start_button::kCompleteInit)},
              {"frame", Closing("s3_2")},
              {"exit", Pressing("s3_2", "Command26")}}},
            {"complete init from the Utility menu by the keys",
             free,
             {{"simulation", kSimulation},
              {"open", Choosing("M_Utility_Complete_Init", K)},
              {"exit", Pressing("s3_2", "Command26", K)}}},
            {"complete init from File, Open QVZ file",
             free,
             {{"open", Choosing("M_File_Open_QVZ_file")}, {"exit", Pressing("s3_2", "Command26")}}},
            {"complete init from File, Save QVZ file by the keys",
             free,
             {{"open", Choosing("M_File_Save_QVZ_file", K)},
              {"exit", Pressing("s3_2", "Command26")}}},
            // Show/Change and the editor.
            {"show/change from the start window, left by its frame",
             free,
             {{"open", Pressing("s3_1", start_button::kShowChange)}, {"frame", Closing("s3_13")}}},
            {"show/change from the start window by the keys",
             free,
             {{"open", Pressing("s3_1", start_button::kShowChange, K)},
              {"CPU", Pressing("s3_13", "Command3")},
              {"close CPU", Pressing("s3_13", "Command9")},
              {"exit", Pressing("s3_13", "Command8")}}},
            {"show/change from the Utility menu, Save QVZ",
             free,
             {{"simulation", kSimulation},
              {"open", Choosing("M_Utility_Show_Change")},
              {"save QVZ", Pressing("s3_13", "Command18")},
              {"exit complete init", Pressing("s3_2", "Command26")}}},
            {"show/change from File, Save CPU file by the keys",
             free,
             {{"open", Choosing("M_File_Save_CPU_file", K)}, {"frame", Closing("s3_13")}}},
            {"editor from the Utility menu, <Exit>",
             free,
             {{"simulation", kSimulation},
              {"open", Choosing("M_Utility_Show_Change_EAL")},
              {"exit", [](AppShell& s) { return EditorItem(s, "mnuExit"); }},
              {"close MEM", Pressing("s3_13", "Command1")},
              {"exit show/change", Pressing("s3_13", "Command8")}}},
            {"editor from Show/Change, <Main>",
             free,
             {{"open", Pressing("s3_1", start_button::kShowChange)},
              {"MEM", Pressing("s3_13", "Command2")},
              {"editor", Pressing("s3_13", "Command14")},
              {"main", [](AppShell& s) { return EditorItem(s, "mnuMain"); }}}},
            {"editor closed by its frame",
             free,
             {{"open", Choosing("M_File_Save_MEM_file")},
              {"editor", Pressing("s3_13", "Command14")},
              {"frame",
               [](AppShell& s) {
                   // False without an editor, since there is no frame to close.
                   if (!s.fileCommands().editor()) return false;
                   // Closes the editor's parent widget, its frame, instead of using any editor
                   // command.
                   s.fileCommands().editor()->parentWidget()->close();
                   return true;
               }},
              {"close MEM", Pressing("s3_13", "Command1")},
              {"exit", Pressing("s3_13", "Command8")}}},
            // The utility windows.
            {"More from the STEP panel and its rows",
             both,
             {{"simulation", kSimulation},
              {"clk", kClk},
              {"more", Pressing("v3_34", "Command5")},
              {"registers", Pressing("v3_32", "Command6")},
              {"close registers", Pressing("v3_33", "Command1")},
              {"more again", Choosing("M_Step_More")},
              {"signals", Pressing("v3_32", "Command7")},
              {"close signals", Pressing("v3_35", "Command3")},
              {"more by the keys", Choosing("M_Step_More", K)},
              {"frame", Closing("v3_32")}}},
            {"signal list from More and the Utility menu",
             free,
             {{"simulation", kSimulation},
              {"more", Pressing("v3_34", "Command5")},
              {"list", Pressing("v3_32", "Command8")},
              {"cancel", Pressing("v3_351", "Command1")},
              {"menu", Choosing("M_Utility_Change_Show_Signals_List", K)},
              {"frame", Closing("v3_351")}}},
            {"Show registers from the Utility menu, Change",
             free,
             {{"simulation", kSimulation},
              {"open", Choosing("M_Utility_Show_Registers")},
              {"change", Pressing("v3_33", "Command2")},
              {"exit show/change", Pressing("s3_13", "Command8")}}},
            {"Show registers and memory dump by the keys",
             both,
             {{"simulation", kSimulation},
              {"open", Choosing("M_Utility_Show_Registers", K)},
              {"frame", Closing("v3_33")},
              {"dump", Choosing("M_Utility_Memorydump", K)},
              {"close", Pressing("v3_32", "Command2")}}},
            {"Show signals from the Utility menu",
             both,
             {{"simulation", kSimulation},
              {"clk", kClk},
              {"open", Choosing("M_Utility_Show_Signals")},
              {"frame", Closing("v3_35")},
              {"by the keys", Choosing("M_Utility_Show_Signals", K)},
              {"close", Pressing("v3_35", "Command3")}}},
            {"About at the start window and over the simulation",
             both,
             {{"open", Choosing("M_Help_About")},
              {"ok", Pressing("v3_41", "Command1")},
              {"simulation", kSimulation},
              {"by the keys", Choosing("M_Help_About", K)},
              {"frame", Closing("v3_41")}}},
            {"credits at start-up and from Open",
             lab,
             {{"ok", Pressing("s3_drimo", "Command1")},
              {"open task",
               [](AppShell& s) {
                   // Picks the task list's third entry before Open Task; the case then expects the
                   // credits window to be up again and closes it by its frame.
                   s.startWindow()->taskList()->setCurrentIndex(2);
                   return Press(s, "s3_1", start_button::kOpenTask);
               }},
              {"frame", Closing("s3_drimo")}}},
            // The STEP panel, the Step menu, the switches and the languages.
            {"STEP panel, Step menu and Up",
             both,
             {{"simulation", kSimulation},
              {"clk from the menu", Running("M_Step_Clk")},
              {"ins by the keys", Running("M_Step_Ins", K)},
              {"main", Pressing("v3_34", "Command10")},
              {"simulation again", Pressing("s3_1", start_button::kSimulation, K)},
              {"up", Pressing("v3_34", "Command8")}}},
            {"statistics switch",
             free,
             {{"simulation", kSimulation},
              {"off", Choosing("M_Utility_Statistics")},
              {"on", Choosing("M_Utility_Statistics")},
              {"clk", kClk},
              // After time 0 the item is off: the keys cannot reach it.
              {"no switch at a later time",
               [](AppShell& s) { return !Choose(s, "M_Utility_Statistics", Way::Keys); }},
              {"show signals", Choosing("M_Utility_Show_Signals", K)},
              {"close signals", Pressing("v3_35", "Command3")}}},
            {"languages and ticks",
             both,
             {{"english", Choosing("M_View_English")},
              {"english again", Choosing("M_View_English")},
              {"serbian CE by the keys", Choosing("M_View_SerbianCE", K)},
              {"clock bar", Choosing("M_View_ClockBar")},
              {"status bar", Choosing("M_Window_Status_bar", K)}}},
        };

        // All failures across cases and modes, one line each.
        QStringList failures;
        for (const Case& c : cases) {
            for (bool labMode : c.modes) {
                const QString where = QString("%1 (%2)").arg(c.name, labMode ? "lab" : "free");
                Walk walk;
                walk.where = where;
                WatchedDialogs dialogs;
                dialogs.walk = &walk;
                // A fresh temporary folder each run; in lab mode the default settings file goes to
                // q7cfg, otherwise to bin, which is the folder the shell is given.
                QTemporaryDir dir;
                QDir(dir.path()).mkpath("bin");
                QDir(dir.path()).mkpath("q7cfg");
                Cfg_WriteDefault(dir.filePath(labMode ? "q7cfg" : "bin").toStdString() + "/q7.cfg",
                                 "E");
                WatchedShell shell({dir.filePath("bin").toStdString(), labMode, "", true});
                // Set before start so every file dialog from the first one on goes through the
                // watched dialogs.
                shell.fileCommands().setDialogs(&dialogs);
                shell.start();
                // Waits up to 5 s for the start window and the start state ">1" before anything is
                // checked.
                QTRY_VERIFY_WITH_TIMEOUT(shell.startWindow() && shell.startup().StartState == ">1",
                                         5000);
                // Lets pending events run so the first check sees settled menus.
                QCoreApplication::processEvents();
                // The walk is attached only now, after start-up, for both the shell's boxes and
                // the file dialogs.
                walk.shell = &shell;
                shell.walk = &walk;
                walk.check("start-up");
                // Lab mode starts with the credits window over the start window.
                if (labMode && QString(c.name).indexOf("credits") < 0) {
                    QVERIFY2(Press(shell, "s3_drimo", "Command1"), qPrintable(where));
                    QCoreApplication::processEvents();
                    // processEvents does not deliver deferred deletes, so they are sent explicitly
                    // and windows closed through deleteLater are gone before the check.
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    walk.check("credits closed");
                }
                for (const auto& [label, step] : c.steps) {
                    // On a failed step the menus are checked first, so a mirror fault wins over
                    // "no way to"; then the case stops, since later steps depend on this one.
                    if (!step(shell)) {
                        walk.check(label);
                        if (walk.failure.isEmpty()) walk.failure = where + ": no way to " + label;
                        break;
                    }
                    QCoreApplication::processEvents();
                    // Same deferred-delete flush as after the credits, before each step's check.
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    walk.check(label);
                }
                // Unhooked so boxes shown while the shell is torn down are not checked.
                shell.walk = nullptr;
                if (!walk.failure.isEmpty()) failures << walk.failure;
            }
        }
        // One verification lists every failure, each on its own line.
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join("\n")));
    }
};

// QTEST_MAIN supplies main, creating the application object and running the test's slots.
QTEST_MAIN(MenuMirrorTest)
#include "menu_mirror_test.moc"
