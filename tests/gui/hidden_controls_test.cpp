// Only what the student sees takes the keys: in every window that lays controls over others or
// hides some of them, Tab and Shift+Tab go round visible, enabled controls that nothing covers
// and that show when they have the keys, so Space and Enter never reach a control out of sight.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>

#include "core/app/simulation.h"
#include "core/statefiles/settings_file.h"
#include "gui/app/app_shell.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/more_window.h"
#include "gui/app/partial_init_dialog.h"
#include "gui/app/side_panel.h"
#include "gui/app/start_window.h"
#include "gui/app/step_panel.h"
#include "gui/config/complete_init_dialog.h"
#include "gui/regedit/show_change_dialog.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;
using namespace drimo::gui::testing;

namespace {

// Resolves a form name to its widget: the start window and the Show/Change dialog come from the
// shell directly, and any other name is looked up as a sub-window of the main window's area. An
// unknown or closed form gives nullptr.
QWidget* Form(AppShell& s, const char* form) {
    if (QString(form) == "s3_1") return s.startWindow();
    if (QString(form) == "s3_13") return s.fileCommands().showChange();
    QMdiSubWindow* w = s.subWindowOf(form);
    return w ? w->widget() : nullptr;
}

// Searches the form's whole tree for a child of type T with that object name. It gives nullptr
// when the form is not open or has no such child, so callers that dereference the result count on
// the form being shown.
template <class T = QPushButton>
T* Control(AppShell& s, const char* form, const char* name) {
    QWidget* f = Form(s, form);
    return f ? f->findChild<T*>(name) : nullptr;
}

// A button pressed with the keys, as a student who went to it with Tab: where the keys go next
// is the program's doing.
void Click(AppShell& s, const char* form, const char* name) {
    // A QVERIFY2 here fails the test but returns only from Click, so the case's later steps still
    // run. The button must be visible and enabled, because a student could not reach it otherwise.
    QAbstractButton* b = Control<QAbstractButton>(s, form, name);
    QVERIFY2(b && b->isVisible() && b->isEnabled(), name);
    b->setFocus(Qt::TabFocusReason);
    QVERIFY2(QApplication::focusWidget() == b, name);
    // Space goes to the main window's handle, not to the button, so the press lands wherever the
    // keys really are, as it would for a student.
    QTest::keyClick(s.mainWindow()->windowHandle(), Qt::Key_Space);
    SettleWindows();
}

// Labels a widget for fault messages by its object name, or by its class name when it has none,
// with a button's text added in quotes. An unnamed line edit shows as "QLineEdit", and null shows
// as "nothing".
QString Name(QWidget* w) {
    if (!w) return "nothing";
    QString name = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty())
        name += " \"" + b->text() + "\"";
    return name;
}

// The window's content that holds a control: the child of its sub-window, or its top level.
QWidget* Content(QWidget* w) {
    // Stops at the first ancestor whose parent is a sub-window, or at the first top-level window.
    // Giving back the widget a sub-window holds keeps a control's search inside its own window,
    // not the whole main window.
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(p->parentWidget())) return p;
        if (p->isWindow()) return p;
    }
    return w;
}

// What is wrong with the control that has the keys: hidden, disabled, or under another one.
QString Fault(QWidget* focus) {
    // The checks run in order, and the first one that applies is reported. An empty string means
    // the control is fine.
    if (!focus) return "the keys on nothing";
    if (!focus->isVisible()) return Name(focus) + " hidden";
    if (!focus->isEnabled()) return Name(focus) + " disabled";
    QWidget* root = Content(focus);
    // Only the control's centre is tested. childAt gives the deepest visible widget there, so a
    // widget that is neither the control nor inside it lies over that point. A control covered
    // only away from its centre passes.
    const QPoint centre = focus->mapTo(root, focus->rect().center());
    QWidget* hit = root->childAt(centre);
    if (hit && hit != focus && !focus->isAncestorOf(hit))
        return Name(focus) + " under " + Name(hit);
    return {};
}

// Counts the visible, enabled descendants that take focus from Tab. It does not look at whether
// they are covered. Walk uses the count to bound its presses and to tell whether a window has
// several stops.
int Stops(QWidget* window) {
    int n = 0;
    for (QWidget* c : window->findChildren<QWidget*>())
        if ((c->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && c->isVisible() && c->isEnabled())
            ++n;
    return n;
}

// A window's round options by group: those of one parent that take one another's check.
QList<QList<QRadioButton*>> OptionGroups(QWidget* window) {
    // Auto-exclusive buttons share their check only with siblings, so grouping by parent widget
    // gives the groups. Hidden or disabled options are left out, and the groups come back in map
    // order, not screen order.
    QMap<QWidget*, QList<QRadioButton*>> byParent;
    for (QRadioButton* r : window->findChildren<QRadioButton*>())
        if (r->isVisible() && r->isEnabled() && r->autoExclusive())
            byParent[r->parentWidget()] << r;
    return byParent.values();
}

// Every visible option is reached: Tab comes to its group, and the arrow keys go from there to
// each option of the group, whatever was chosen before.
QStringList OptionFaults(AppShell& s, const QString& state, const QString& key, QWidget* content,
                         const QSet<QWidget*>& reached) {
    QStringList faults;
    QWindow* window = s.mainWindow()->windowHandle();
    for (const QList<QRadioButton*>& group : OptionGroups(content)) {
        // Tab brings the keys to a single option of a group, so the walk needs to have reached at
        // least one of them. If several were reached, the last in the group's order is the entry.
        QRadioButton* entry = nullptr;
        for (QRadioButton* r : group)
            if (reached.contains(r)) entry = r;
        if (!entry) {
            faults << QString("%1, %2: never reaches %3").arg(state, key, Name(group.first()));
            continue;
        }
        QSet<QWidget*> arrowed{entry};
        // From the entry, each arrow is pressed as many times as the group has options, and every
        // control the keys land on is gathered. In a group of three entered at the middle one,
        // Down three times and then Up three times must between them land on all three.
        for (Qt::Key arrow : {Qt::Key_Down, Qt::Key_Up}) {
            entry->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < int(group.size()); ++i) {
                QTest::keyClick(window, arrow);
                SettleWindows();
                arrowed << QApplication::focusWidget();
            }
        }
        for (QRadioButton* r : group)
            if (!arrowed.contains(r))
                faults << QString("%1, the arrows from %2: never reach %3")
                              .arg(state, Name(entry), Name(r));
    }
    return faults;
}

// Tab, then Shift+Tab, once round the window and a little more; the faults met on the way.
QStringList Walk(AppShell& s, const QString& state) {
    QStringList faults;
    QWindow* window = s.mainWindow()->windowHandle();
    // The bound is one press per Tab stop of the whole main window, plus two. That is enough for a
    // full round of any one window and a step past where it wraps.
    const int times = Stops(s.mainWindow()) + 2;
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Key& k : {Key{"Tab", Qt::Key_Tab, Qt::NoModifier},
                         Key{"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier}}) {
        // The control holding the keys must already be fine before a direction starts. If it is
        // not, the fault is recorded and break ends both directions. Shift+Tab starts from
        // wherever the Tab walk left the keys.
        if (const QString f = Fault(QApplication::focusWidget()); !f.isEmpty()) {
            faults << QString("%1, before %2: %3").arg(state, k.name, f);
            break;
        }
        // The window being walked is fixed from where the keys start. It bounds the "stay on"
        // check and the search for option groups.
        QWidget* content = Content(QApplication::focusWidget());
        QStringList seen;
        QSet<QWidget*> reached;
        bool faulty = false;
        // How the control that Tab gave the keys looked: it looks otherwise once they have gone
        // on.
        QPointer<QWidget> last;
        // A control is grabbed while it has the keys, and grabbed again after they leave. If the
        // two pictures match, it never showed that it had the keys. QPointer turns null if that
        // control is destroyed meanwhile, which skips the check.
        QImage lastLook;
        for (int i = 0; i < times; ++i) {
            QTest::keyClick(window, k.key, k.modifiers);
            SettleWindows();
            QWidget* focus = QApplication::focusWidget();
            seen << Name(focus);
            reached << focus;
            QString f = Fault(focus);
            if (f.isEmpty() && last && last != focus && last->isVisible() &&
                last->grab().toImage() == lastLook)
                f = "the keys on " + Name(last) + " did not show";
            last = focus;
            lastLook = focus ? focus->grab().toImage() : QImage();
            // The first fault ends this direction. Its message gives the number of presses and
            // every name seen so far, for example "More, Tab 3 times (A, B, C): C hidden".
            if (!f.isEmpty()) {
                faults << QString("%1, %2 %3 times (%4): %5")
                              .arg(state, k.name)
                              .arg(i + 1)
                              .arg(seen.join(", "), f);
                faulty = true;
                break;
            }
        }
        // A window of several controls lets the keys go round them.
        if (!faulty && Stops(content) > 1 && QSet<QString>(seen.begin(), seen.end()).size() < 2)
            faults << QString("%1, %2: the keys stay on %3").arg(state, k.name, seen.value(0));
        // Options are checked only after a clean walk, since a broken walk's set of reached
        // controls is incomplete.
        if (!faulty) faults << OptionFaults(s, state, k.name, content, reached);
    }
    return faults;
}

// One window state to walk. lab starts the program in lab mode, and it adds a press of Command1 on
// s3_drimo before open runs. form and control, when set, name where the keys are put before the
// walk.
struct Case {
    const char* name;
    bool lab;
    std::function<void(AppShell&)> open;
    // Where the keys start, when not where the opening left them: a form and a control.
    const char* form = nullptr;
    const char* control = nullptr;
};

}  // namespace

class HiddenControlsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Each case runs in a program of its own, so no state carries from one case to the next.
    // Faults are gathered across all cases and reported together. A program that fails to start
    // still stops the whole test at once.
    void theKeysVisitOnlyWhatIsSeen() {
        // Each lambda captures the ones before it by value and replays their clicks, so a later
        // case repeats the whole path to its window.
        const auto simulation = [](AppShell& s) { Click(s, "s3_1", start_button::kSimulation); };
        const auto more = [=](AppShell& s) {
            simulation(s);
            Click(s, "v3_34", "Command5");
        };
        const auto dump = [=](AppShell& s) {
            more(s);
            Click(s, "v3_32", "Command4");
        };
        // Memory full of words: the first page fills, with the address box and Continue.
        const auto fullDump = [=](AppShell& s) {
            // Every word below 0xF000 is written as a nonzero value before the dump opens, so the
            // first page fills. The check below then confirms Continue is shown.
            MemoryImage& m = s.simulation().Memory().MemoryRows;
            for (int a = 0; a < 0xF000; ++a) m.SetWord(static_cast<uint16_t>(a), 0x1111);
            dump(s);
            QVERIFY(Control(s, "v3_32", "Command5")->isVisible());
        };
        const auto registers = [=](AppShell& s) {
            more(s);
            Click(s, "v3_32", "Command6");
        };
        const auto showChange = [](const char* frame) {
            return [frame](AppShell& s) {
                Click(s, "s3_1", start_button::kShowChange);
                Click(s, "s3_13", frame);
            };
        };
        const Case cases[] = {
            {"More", true, more},
            {"More, memory dump", true, dump},
            {"More, memory dump", false, dump},
            {"More, memory dump from the menu", false,
             [=](AppShell& s) {
                 simulation(s);
                 s.menuCommand("M_Utility_Memorydump");
                 SettleWindows();
             }},
            {"More, a full page of the dump", true, fullDump},
            {"More, the dump's next page", true,
             [=](AppShell& s) {
                 fullDump(s);
                 Click(s, "v3_32", "Command5");
             }},
            {"More, the dump closed", true,
             [=](AppShell& s) {
                 dump(s);
                 Click(s, "v3_32", "Command3");
             }},
            {"Show registers, a controller", true, registers},
            {"Show registers, a DMA controller", false,
             [=](AppShell& s) {
                 registers(s);
                 Click(s, "v3_33", "Option1_8");
             }},
            {"Show registers, no I/O unit", false,
             [=](AppShell& s) {
                 simulation(s);
                 // The unit counts are set to zero after the simulation starts but before More and
                 // the registers window open, so the window is built with no I/O unit.
                 s.simulation().machine->io.UnitCount = {0, 0, 0};
                 Click(s, "v3_34", "Command5");
                 Click(s, "v3_32", "Command6");
             }},
            {"the STEP panel", true, simulation, "v3_34", "Command1"},
            {"the STEP panel's text", true, simulation, "v3_34", "Text1"},
            {"the side panel's parameters", true,
             [=](AppShell& s) {
                 simulation(s);
                 if (s.sidePanel()->frame("Frame_Parametri")->isHidden())
                     Click(s, "v3_34", "Command2");
             },
             "v3_graf", "Text2"},
            {"the STEP panel with the page options", true,
             [=](AppShell& s) {
                 simulation(s);
                 s.jumpTo(1112);
                 SettleWindows();
                 Click(s, "v3_34", "Command9");
             },
             "v3_34", "Command1"},
            {"the STEP panel after the page options", true,
             [=](AppShell& s) {
                 simulation(s);
                 s.jumpTo(1112);
                 SettleWindows();
                 Click(s, "v3_34", "Command9");
                 Click(s, "v3_34", "Command8");  // UP
             },
             "v3_34", "Command1"},
            // The fourth option chosen on one window, then a window of two pages opened from
            // the processor map: its two options take the keys.
            {"the STEP panel's two page options after a fourth", true,
             [=](AppShell& s) {
                 simulation(s);
                 s.jumpTo(1112);
                 SettleWindows();
                 Click(s, "v3_34", "Command9");
                 Click(s, "v3_34", "Option4");
                 s.jumpTo(11213);
                 SettleWindows();
             },
             "v3_34", "Command1"},
            {"the STEP panel's two page options, hidden and shown again by Set", true,
             [=](AppShell& s) {
                 simulation(s);
                 s.jumpTo(11212);
                 SettleWindows();
                 Click(s, "v3_34", "Command9");
                 Click(s, "v3_34", "Option4");
                 s.jumpTo(11214);
                 SettleWindows();
                 Click(s, "v3_34", "Command9");
                 Click(s, "v3_34", "Command9");
                 Click(s, "v3_34", "Command9");
                 // Three more presses of Set must end with the page options shown again. Otherwise
                 // the case would not walk the state it names.
                 QVERIFY(s.stepPanel()->pageOptionsShown());
             },
             "v3_34", "Command1"},
            {"Show signals", false,
             [=](AppShell& s) {
                 simulation(s);
                 Click(s, "v3_34", "Command1");
                 // QTRY_VERIFY waits, turning the event loop, until the run started by STEP has
                 // stopped. Only then is the signals window opened from the menu.
                 QTRY_VERIFY(!s.simulation().Running());
                 s.menuCommand("M_Utility_Show_Signals");
                 SettleWindows();
             }},
            {"the signal lists", false,
             [=](AppShell& s) {
                 more(s);
                 Click(s, "v3_32", "Command8");
             }},
            {"the signal lists, a module", false,
             [=](AppShell& s) {
                 more(s);
                 Click(s, "v3_32", "Command8");
                 Click(s, "v3_351", "Option1(1)");
             }},
            {"Partial Initialization, the accept frame", false,
             [](AppShell& s) {
                 Click(s, "s3_1", start_button::kPartialInit);
                 // A staged memory word that differs from the live one.
                 MemoryImages& m = s.simulation().Memory();
                 // XOR with 1 flips the lowest bit, so the staged word differs from the live one
                 // whatever it held. A live word of 0x0000 is staged as 0x0001.
                 m.MemoryBackup.SetWord(0x10, uint16_t(m.MemoryRows.Word(0x10) ^ 1));
                 // Exit pressed with the keys.
                 Control(s, "s3_12", "Command1")->setFocus(Qt::TabFocusReason);
                 QTest::keyClick(s.mainWindow()->windowHandle(), Qt::Key_Space);
                 SettleWindows();
                 QVERIFY(s.partialInit() && s.partialInit()->acceptShown());
             }},
            {"the start window", true, [](AppShell&) {}},
            {"Complete Initialization, configuration", false,
             [](AppShell& s) { Click(s, "s3_1", start_button::kCompleteInit); }},
            {"Complete Initialization, services", false,
             [](AppShell& s) {
                 Click(s, "s3_1", start_button::kCompleteInit);
                 Click(s, "s3_2", "Command6");
             }},
            {"Show/Change, memory", false, showChange("Command2")},
            {"Show/Change, processor", false, showChange("Command3")},
            {"Show/Change, DMA", false, showChange("Command4")},
            {"Show/Change, controllers", false, showChange("Command5")},
        };
        QStringList failures;
        for (const Case& c : cases) {
            StartedProgram p(c.lab);
            QVERIFY2(p.up(), c.name);
            AppShell& s = *p.shell;
            // In lab mode the first window's Command1 is pressed with the keys before the case
            // opens its windows.
            if (c.lab) Click(s, "s3_drimo", "Command1");
            c.open(s);
            SettleWindows();
            // The form's sub-window is made active before the control takes the keys. Otherwise
            // focus given inside an inactive sub-window may not become the application's focus
            // widget.
            if (c.form) {
                QWidget* start = Control<QWidget>(s, c.form, c.control);
                QVERIFY2(start && start->isVisible(), c.control);
                s.mainWindow()->childArea()->setActiveSubWindow(s.subWindowOf(c.form));
                start->setFocus(Qt::TabFocusReason);
                SettleWindows();
            }
            // This label starts every fault message for the case, and it tells the lab and plain
            // runs of one window apart.
            const QString state = QString(c.name) + (c.lab ? " (lab mode)" : "");
            failures << Walk(s, state);
        }
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join("\n")));
    }
};

QTEST_MAIN(HiddenControlsTest)
#include "hidden_controls_test.moc"
