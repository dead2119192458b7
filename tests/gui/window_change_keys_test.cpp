// The keys after a window change: whichever way the student goes from window to window (a block
// clicked, UP, the menu's Up, a double-click, the CPU hierarchy, the system map), into the unit
// windows of the daisy chains, the windows with a strip, the memory dump and the system dialogs,
// and after a message box in the middle of a run, the keys rest on a control that shows them,
// Tab and Shift+Tab go on from it, and Return does only what that control shows.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "core/app/simulation.h"
#include "core/asm/assembler.h"
#include "core/config/config_host.h"
#include "gui/app/app_shell.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/partial_init_dialog.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/side_panel.h"
#include "gui/app/start_window.h"
#include "gui/app/step_panel.h"
#include "gui/config/complete_init_dialog.h"
#include "gui/regedit/show_change_dialog.h"
#include "gui/windows/schematic_view.h"
#include "tests/gui/shell_rig.h"
#include "tests/gui/x_server.h"

using namespace drimo;
using namespace drimo::gui;
using namespace drimo::gui::testing;

namespace {

QString Name(const QWidget* w) {
    if (!w) return "nothing";
    QString name = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty())
        name += " \"" + b->text() + "\"";
    return name;
}

// A widget that holds controls rather than being one: a child window's frame, the area, a
// window's content, or a bare panel.
bool Container(const QWidget* w) {
    if (qobject_cast<const QMdiSubWindow*>(w) || qobject_cast<const QMdiArea*>(w)) return true;
    if (w->parentWidget() && (qobject_cast<const QMdiSubWindow*>(w->parentWidget()) ||
                              qobject_cast<const QMdiArea*>(w->parentWidget()->parentWidget())))
        return true;
    const char* type = w->metaObject()->className();
    return qstrcmp(type, "QWidget") == 0 || qstrcmp(type, "QFrame") == 0;
}

// What keeps the widget with the keys from showing them to the student; empty when nothing.
QString Unseen(const QWidget* focus, const QWidget* main) {
    if (!focus) return "the keys on nothing";
    if (focus->window() != main) return "the keys in another window, " + Name(focus);
    if (Container(focus)) return "the keys on the frame or container " + Name(focus);
    if (!focus->isVisible()) return "the keys on the hidden " + Name(focus);
    if (!focus->isEnabled()) return "the keys on the disabled " + Name(focus);
    if ((focus->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
        return "the keys on " + Name(focus) + ", which Tab never stops at";
    return {};
}

void Key(QWidget* main, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(main->windowHandle(), key, modifiers);
    SettleWindows();
}

// Where the keys are after a window change: on a control that shows them, from which Tab goes
// to another that shows them, and Shift+Tab back. The faults found, one line each.
QStringList KeysFaults(AppShell& s, const QString& state) {
    QWidget* main = s.mainWindow();
    QWidget* home = QApplication::focusWidget();
    if (const QString f = Unseen(home, main); !f.isEmpty()) return {state + ": " + f};
    const QImage homeLook = home->grab().toImage();
    Key(main, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    if (next == home) return {state + ": Tab leaves the keys on " + Name(home)};
    if (const QString f = Unseen(next, main); !f.isEmpty()) return {state + ", Tab: " + f};
    QStringList faults;
    if (home->grab().toImage() == homeLook)
        faults << state + ": the keys on " + Name(home) + " did not show";
    const QImage nextLook = next->grab().toImage();
    Key(main, Qt::Key_Backtab, Qt::ShiftModifier);
    QWidget* back = QApplication::focusWidget();
    if (back != home)
        faults << QString("%1: Shift+Tab after Tab goes from %2 to %3, not back to %4")
                      .arg(state, Name(next), Name(back), Name(home));
    else if (next->grab().toImage() == nextLook)
        faults << state + ": the keys on " + Name(next) + " did not show";
    return faults;
}

QAbstractButton* PanelButton(AppShell& s, const char* name) {
    return s.stepPanel() ? s.stepPanel()->button(name) : nullptr;
}

// A button pressed as a student who went to it by Tab.
void PressByKeys(AppShell& s, QAbstractButton* b) {
    QVERIFY2(b && b->isVisible() && b->isEnabled(), qPrintable(Name(b)));
    b->setFocus(Qt::TabFocusReason);
    Key(s.mainWindow(), Qt::Key_Space);
}

void ClickAt(QWidget* w, QPoint at) {
    QVERIFY(w && w->isVisible());
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    SettleWindows();
}

// A block of the open window clicked with the mouse.
void ClickBlock(AppShell& s, const char* form, const char* block) {
    SchematicView* v = s.schematics()->view(form);
    QVERIFY2(v, form);
    ClickAt(v, v->blockCentre(block));
}

// A point of the window's drawing that is no block: a double-click there is Up.
void DoubleClickBackground(AppShell& s, const char* form) {
    SchematicView* v = s.schematics()->view(form);
    QVERIFY2(v, form);
    QTest::mouseDClick(v, Qt::LeftButton, {}, QPoint(4, 4));
    SettleWindows();
}

struct Step {
    const char* name;
    std::function<void(AppShell&)> act;
    int code;  // the window shown after it
    // The STEP panel's button that has the keys: the one the student used, or the one used
    // next; none: any control.
    const char* keysOn = nullptr;
};

// The ways from window to window, one after the other, as a student goes.
std::vector<Step> Walk() {
    return {
        {"Simulation pressed by the keys",
         [](AppShell& s) { PressByKeys(s, s.startWindow()->button(start_button::kSimulation)); }, 1,
         step_button::kClkPlus},
        {"PROCESOR clicked", [](AppShell& s) { ClickBlock(s, "v3_1", "Image5"); }, 11},
        {"the register file clicked", [](AppShell& s) { ClickBlock(s, "v3_11", "Image4"); }, 111},
        {"the next block, a paged window", [](AppShell& s) { ClickBlock(s, "v3_111", "Image2"); },
         1112},
        {"the page button pressed by its letter",
         [](AppShell& s) {
             QAbstractButton* set = PanelButton(s, step_button::kSetPage);
             const QKeySequence letter = QKeySequence::mnemonic(set->text());
             QVERIFY(!letter.isEmpty());
             Key(s.mainWindow(), letter[0].key(), letter[0].keyboardModifiers());
             QTRY_VERIFY(s.stepPanel()->pageOptionsShown());
         },
         1112},
        {"UP clicked",
         [](AppShell& s) {
             QAbstractButton* up = PanelButton(s, step_button::kUp);
             ClickAt(up, up->rect().center());
         },
         111, step_button::kUp},
        {"UP pressed by the keys",
         [](AppShell& s) { PressByKeys(s, PanelButton(s, step_button::kUp)); }, 11,
         step_button::kUp},
        {"a block after UP by the keys", [](AppShell& s) { ClickBlock(s, "v3_11", "Image6"); },
         113},
        {"a double-click on the window", [](AppShell& s) { DoubleClickBackground(s, "v3_113"); },
         11},
        {"the menu's Up",
         [](AppShell& s) {
             s.mainWindow()->action("M_Step_Up")->trigger();
             SettleWindows();
         },
         1},
        {"the system map's processor",
         [](AppShell& s) {
             SchematicView* map = s.schematics()->mapView();
             ClickAt(map, map->blockCentre("Image1(0)"));
         },
         11},
        {"the system map's memory",
         [](AppShell& s) {
             SchematicView* map = s.schematics()->mapView();
             ClickAt(map, map->blockCentre("Image1(1)"));
         },
         19},
        {"the CPU hierarchy's register file",
         [](AppShell& s) {
             if (!s.sidePanel()->frame("Frame_CPU")->isVisible()) {
                 QAbstractButton* b = PanelButton(s, step_button::kParameters);
                 ClickAt(b, b->rect().center());
             }
             auto* gpr = s.sidePanel()->findChild<QWidget*>("Label1_1");
             ClickAt(gpr, gpr->rect().center());
         },
         1112},
        {"the CPU hierarchy's processor",
         [](AppShell& s) {
             auto* cpu = s.sidePanel()->findChild<QWidget*>("Label1_32");
             ClickAt(cpu, cpu->rect().center());
         },
         11},
        {"the DMA unit clicked",
         [](AppShell& s) {
             s.mainWindow()->action("M_Step_Up")->trigger();
             SettleWindows();
             ClickBlock(s, "v3_1", "Image7");
         },
         17},
        {"UP clicked to window 1",
         [](AppShell& s) {
             QAbstractButton* up = PanelButton(s, step_button::kUp);
             ClickAt(up, up->rect().center());
         },
         1, step_button::kUp},
        {"UP clicked to the start window",
         [](AppShell& s) {
             QAbstractButton* up = PanelButton(s, step_button::kUp);
             ClickAt(up, up->rect().center());
         },
         1000},
    };
}

// A button of a window pressed by the keys.
void PressIn(AppShell& s, QWidget* window, const char* name) {
    QVERIFY2(window, name);
    PressByKeys(s, window->findChild<QAbstractButton*>(name));
}

QWidget* Content(AppShell& s, const char* form) {
    QMdiSubWindow* sub = s.subWindowOf(form);
    return sub ? sub->widget() : nullptr;
}

void MenuUp(AppShell& s) {
    s.mainWindow()->action("M_Step_Up")->trigger();
    SettleWindows();
}

// Four units in every group and the microprogrammed control unit, as Complete Initialization
// leaves them (lab mode has no such dialog).
void FourUnitsMicroprogrammed(AppShell& s) {
    Parameters& par = s.parameters();
    par.EditedParameters = par.WorkingParameters;
    for (IoGroup g : {IoGroup::KP1, IoGroup::KP2, IoGroup::DMA})
        par.EditedParameters.UnitCount[g] = 4;
    par.EditedParameters.ControlUnitKind = 1;
    par.Cfg_ApplyToStartValues();
    par.Cfg_CommitStartValues();
    Cfg_ClearSimulation(par, s.simulation());
}

// The windows the first walk does not reach: the system dialogs (outside lab mode), the unit
// windows under the daisy chains, the windows with a strip and the memory dump's More. Four
// units in every group and the microprogrammed control unit are set on the way, by the
// dialog outside lab mode.
std::vector<Step> FurtherWalk(bool lab) {
    std::vector<Step> outside = {
        {"Complete Initialization pressed by the keys",
         [](AppShell& s) { PressByKeys(s, s.startWindow()->button(start_button::kCompleteInit)); },
         2000},
        {"its services by the keys", [](AppShell& s) { PressIn(s, s.completeInit(), "Command6"); },
         2000},
        {"its configuration by the keys",
         [](AppShell& s) { PressIn(s, s.completeInit(), "Command6"); }, 2000},
        {"four units in every chain clicked",
         [](AppShell& s) {
             CompleteInitDialog* d = s.completeInit();
             for (IoGroup g : {IoGroup::KP1, IoGroup::KP2, IoGroup::DMA})
                 for (int k = s.parameters().EditedParameters.UnitCount[g] + 1; k <= 4; ++k)
                     ClickAt(d->unitPicture(g, k), QPoint(5, 5));
         },
         2000},
        {"the microprogrammed control unit by the keys",
         [](AppShell& s) { PressByKeys(s, s.completeInit()->kindButton(1)); }, 2000},
        {"Complete Initialization left by the keys",
         [](AppShell& s) { PressIn(s, s.completeInit(), "Command26"); }, 1000},
        {"Partial Initialization pressed by the keys",
         [](AppShell& s) { PressByKeys(s, s.startWindow()->button(start_button::kPartialInit)); },
         10002},
        {"its Exit by the keys, a memory word staged",
         [](AppShell& s) {
             MemoryImages& m = s.simulation().Memory();
             m.MemoryBackup.SetWord(0x10, uint16_t(m.MemoryRows.Word(0x10) ^ 1));
             PressIn(s, s.partialInit(), "Command1");
             QVERIFY(s.partialInit()->acceptShown());
         },
         10002},
        {"its OK by the keys", [](AppShell& s) { PressIn(s, s.partialInit(), "Command10"); }, 1000},
        {"Show/Change pressed by the keys",
         [](AppShell& s) { PressByKeys(s, s.startWindow()->button(start_button::kShowChange)); },
         10003},
        {"its memory by the keys",
         [](AppShell& s) { PressIn(s, s.fileCommands().showChange(), "Command2"); }, 10003},
        {"the memory closed by the keys",
         [](AppShell& s) { PressIn(s, s.fileCommands().showChange(), "Command1"); }, 10003},
        {"its controllers by the keys",
         [](AppShell& s) { PressIn(s, s.fileCommands().showChange(), "Command5"); }, 10003},
        {"the controllers closed by the keys",
         [](AppShell& s) { PressIn(s, s.fileCommands().showChange(), "Command11"); }, 10003},
        {"Show/Change left by the keys",
         [](AppShell& s) { PressIn(s, s.fileCommands().showChange(), "Command8"); }, 1000},
    };
    std::vector<Step> inside = {
        {"Simulation pressed by the keys",
         [lab](AppShell& s) {
             if (lab) FourUnitsMicroprogrammed(s);
             PressByKeys(s, s.startWindow()->button(start_button::kSimulation));
         },
         1, step_button::kClkPlus},
        {"the first controller chain clicked", [](AppShell& s) { ClickBlock(s, "v3_1", "Image2"); },
         131},
        {"its second unit clicked", [](AppShell& s) { ClickBlock(s, "v3_131", "Image3(2)"); }, 18},
        {"UP clicked from the unit",
         [](AppShell& s) {
             QAbstractButton* up = PanelButton(s, step_button::kUp);
             ClickAt(up, up->rect().center());
         },
         131, step_button::kUp},
        {"the second controller chain clicked",
         [](AppShell& s) {
             MenuUp(s);
             ClickBlock(s, "v3_1", "Image3");
         },
         132},
        {"its third unit clicked", [](AppShell& s) { ClickBlock(s, "v3_132", "Image3(3)"); }, 18},
        {"a double-click on the unit's window",
         [](AppShell& s) { DoubleClickBackground(s, "v3_18"); }, 132},
        {"the DMA chain clicked",
         [](AppShell& s) {
             MenuUp(s);
             ClickBlock(s, "v3_1", "Image7");
         },
         133},
        {"its fourth unit clicked", [](AppShell& s) { ClickBlock(s, "v3_133", "Image3(4)"); }, 17},
        {"UP pressed by the keys from the unit",
         [](AppShell& s) { PressByKeys(s, PanelButton(s, step_button::kUp)); }, 133,
         step_button::kUp},
        {"the control unit clicked",
         [](AppShell& s) {
             MenuUp(s);
             ClickBlock(s, "v3_1", "Image5");
             ClickBlock(s, "v3_11", "Image8");
         },
         116},
        {"a window with a strip clicked", [](AppShell& s) { ClickBlock(s, "v3_116", "Image10"); },
         1162},
        {"a double-click on its strip", [](AppShell& s) { DoubleClickBackground(s, "v3_1162p"); },
         116},
        {"another window with a strip clicked",
         [](AppShell& s) { ClickBlock(s, "v3_116", "Image9"); }, 1163},
        {"UP clicked from the strip's window",
         [](AppShell& s) {
             QAbstractButton* up = PanelButton(s, step_button::kUp);
             ClickAt(up, up->rect().center());
         },
         116, step_button::kUp},
        {"the third window with a strip clicked",
         [](AppShell& s) { ClickBlock(s, "v3_116", "Image12"); }, 1164},
        {"the system map's memory",
         [](AppShell& s) {
             SchematicView* map = s.schematics()->mapView();
             ClickAt(map, map->blockCentre("Image1(1)"));
         },
         19},
        {"the memory's RAM clicked: the dump in More",
         [](AppShell& s) {
             MemoryImage& m = s.simulation().Memory().MemoryRows;
             for (int a = 0; a < 0xF000; ++a) m.SetWord(static_cast<uint16_t>(a), 0x1111);
             ClickBlock(s, "v3_19", "Image1");
             QVERIFY(s.subWindowOf("v3_32"));
         },
         19},
        {"the dump's next page by the keys",
         [](AppShell& s) { PressIn(s, Content(s, "v3_32"), "Command5"); }, 19},
        {"the dump closed by the keys",
         [](AppShell& s) { PressIn(s, Content(s, "v3_32"), "Command3"); }, 19},
        {"the dump again by the keys",
         [](AppShell& s) { PressIn(s, Content(s, "v3_32"), "Command4"); }, 19},
        {"More closed by the keys",
         [](AppShell& s) {
             PressIn(s, Content(s, "v3_32"), "Command2");
             QVERIFY(!s.subWindowOf("v3_32"));
         },
         19},
    };
    if (lab) return inside;
    outside.insert(outside.end(), inside.begin(), inside.end());
    return outside;
}

// Each step of a walk taken, and where the keys are after it; the faults found, one line each.
QStringList WalkFaults(AppShell& s, const std::vector<Step>& walk, bool lab) {
    QStringList failures;
    for (const Step& step : walk) {
        const QString state = QString(step.name) + (lab ? " (lab mode)" : "");
        step.act(s);
        SettleWindows();
        if (s.ActiveWindowCode() != step.code) {
            failures << state + QString(": window %1").arg(s.ActiveWindowCode());
            break;
        }
        if (step.keysOn && QApplication::focusWidget() != PanelButton(s, step.keysOn))
            failures << QString("%1: the keys on %2, not on %3")
                            .arg(state, Name(QApplication::focusWidget()),
                                 Name(PanelButton(s, step.keysOn)));
        failures << KeysFaults(s, state);
    }
    return failures;
}

// A shell whose messages are real message boxes, as the student sees them.
class BoxShell : public TestShell {
  public:
    using TestShell::TestShell;
    bool boxes = false;  // from the run on; start-up's messages are only recorded

  protected:
    void inform(const QString& text, const QString& title, QMessageBox::Icon icon) override {
        messages << title + ": " + text;
        if (boxes) AppShell::inform(text, title, icon);
    }
};

// The STEP panel's buttons that a key press clicked.
struct ClickLog {
    QStringList clicked;
    QList<QMetaObject::Connection> links;
    explicit ClickLog(StepPanel* p) {
        for (QPushButton* b : p->findChildren<QPushButton*>())
            links << QObject::connect(b, &QPushButton::clicked,
                                      [this, b] { clicked << b->objectName(); });
    }
    ~ClickLog() {
        for (const auto& l : links) QObject::disconnect(l);
    }
};

// Return pressed where the keys are: it presses the button that has them, or nothing when
// they are on no button; the fault, or nothing.
QString ReturnFault(AppShell& s, const QString& state) {
    QWidget* focus = QApplication::focusWidget();
    if (const QString f = Unseen(focus, s.mainWindow()); !f.isEmpty()) return state + ": " + f;
    ClickLog log(s.stepPanel());
    auto* button = qobject_cast<QAbstractButton*>(focus);
    Key(s.mainWindow(), Qt::Key_Return);
    const QStringList want = button ? QStringList{button->objectName()} : QStringList{};
    if (log.clicked == want) return {};
    return QString("%1: Return on %2 pressed %3")
        .arg(state, Name(focus), log.clicked.isEmpty() ? "nothing" : log.clicked.join(", "));
}

// Answers each message box with Return, as the student who reads it and goes on, and then
// tries Return again while the run goes on.
class BoxAnswerer : public QObject {
  public:
    int answered = 0;
    QStringList faults;
    bool triedInRun = false;
    BoxAnswerer(AppShell& s, QString state) : s_(s), state_(std::move(state)) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            QTest::keyClick(box, Qt::Key_Return);
            ++answered;
            // Once the box has gone and the run has had its turn again.
            QTimer::singleShot(0, this, [this] {
                if (!s_.simulation().Running() || triedInRun) return;
                triedInRun = true;
                // The window system's turn: the main window active again.
                if (!QTest::qWaitForWindowActive(s_.mainWindow(), 2000))
                    faults << state_ + ": the main window never active again after the box";
                if (const QString f = ReturnFault(s_, state_ + ", in the run after the box");
                    !f.isEmpty())
                    faults << f;
            });
        });
        timer_.start();
    }

  private:
    AppShell& s_;
    QString state_;
    QTimer timer_;
};

}  // namespace

class WindowChangeKeysTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Every way from window to window, in lab mode and outside it.
    void theKeysRestOnAControlThatShowsThemAfterEveryWindowChange() {
        QStringList failures;
        for (bool lab : {false, true}) {
            StartedProgram p(lab);
            QVERIFY(p.up());
            AppShell& s = *p.shell;
            if (lab) {
                QMdiSubWindow* credits = s.subWindowOf("s3_drimo");
                QVERIFY(credits);
                PressByKeys(s, credits->widget()->findChild<QPushButton*>("Command1"));
            }
            failures << WalkFaults(s, Walk(), lab);
        }
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join("\n")));
    }

    // Once start-up is over the program's window has the keys, on a control that shows them,
    // also where no window manager activates a new window: left to the window system, no key
    // reached the start window, or the credits, until a click.
    void theKeysAreThereOnceTheProgramHasStarted() {
        for (bool lab : {false, true}) {
            StartedProgram p(lab);
            AppShell& s = *p.shell;
            QTRY_VERIFY_WITH_TIMEOUT(s.startWindow() && s.startup().StartState == ">1", 5000);
            SettleWindows();
            const QString mode = lab ? " (lab mode)" : "";
            QVERIFY2(QTest::qWaitForWindowActive(s.mainWindow(), 2000),
                     qPrintable("the main window is not active" + mode));
            const QString f = Unseen(QApplication::focusWidget(), s.mainWindow());
            QVERIFY2(f.isEmpty(), qPrintable(f + mode));
        }
    }

    // The same on a real X server with no window manager, where the offscreen platform would
    // activate every window by itself: this program runs that test again there.
    void theKeysAreThereOnceTheProgramHasStartedWithoutAWindowManager() {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty())
            QSKIP(
                "Xvfb is not installed (scripts/deps.sh installs it): start-up was not tried "
                "without a window manager");
        QProcess server;
        StartXvfb(server, xvfb, "1280x1024");
        const auto stop = qScopeGuard([&] {
            server.terminate();
            server.waitForFinished(5000);
        });
        const QString display = XvfbDisplay(server);
        QVERIFY2(!display.isEmpty(),
                 qPrintable("Xvfb did not start: " + server.readAllStandardError()));
        QProcess run;
        EndsWithThisTest(run);
        run.setProcessEnvironment(OnDisplay(display));
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {"theKeysAreThereOnceTheProgramHasStarted"});
        QVERIFY(run.waitForFinished(120000));
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
                 qPrintable(QString::fromUtf8(run.readAll())));
    }

    // The same, on the ways to the windows the first walk leaves out.
    void theKeysRestOnAControlAfterTheUnitStripDumpAndDialogWindows() {
        QStringList failures;
        for (bool lab : {false, true}) {
            StartedProgram p(lab);
            QVERIFY(p.up());
            AppShell& s = *p.shell;
            p.shell->answer = true;  // the configuration changed: the simulation is cleared
            if (lab) {
                QMdiSubWindow* credits = s.subWindowOf("s3_drimo");
                QVERIFY(credits);
                PressByKeys(s, credits->widget()->findChild<QPushButton*>("Command1"));
            }
            failures << WalkFaults(s, FurtherWalk(lab), lab);
        }
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join("\n")));
    }

    // The STEP panel, the side panel's counts and time stop and a paged window's own page
    // options are one row for Tab: Tab from Clk+ goes round them all, the side panel's in the
    // order they stand, and back to Clk+, and Shift+Tab the same way back. By keys alone the
    // student sets a count for Clk+ and runs it, and chooses a page of the window.
    void tabGoesRoundTheCountsAndThePageOptions() {
        for (bool lab : {false, true}) {
            const QString mode = lab ? " (lab mode)" : "";
            StartedProgram p(lab);
            QVERIFY(p.up());
            AppShell& s = *p.shell;
            QWidget* main = s.mainWindow();
            if (lab)
                PressByKeys(
                    s, s.subWindowOf("s3_drimo")->widget()->findChild<QPushButton*>("Command1"));
            PressByKeys(s, s.startWindow()->button(start_button::kSimulation));
            QAbstractButton* clk = PanelButton(s, step_button::kClkPlus);
            QCOMPARE(QApplication::focusWidget(), clk);
            // Once round from Clk+, one way or the other; a stop where the keys do not show
            // ends it with nothing after it.
            const auto round = [&](Qt::Key key) {
                QList<QWidget*> seen;
                for (int i = 0; i < 60; ++i) {
                    Key(main, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                    QWidget* w = QApplication::focusWidget();
                    if (w == clk) return seen;
                    seen << w;
                    if (!Unseen(w, main).isEmpty()) break;
                }
                return seen << nullptr;
            };
            const auto reversed = [](QList<QWidget*> l) {
                std::reverse(l.begin(), l.end());
                return l;
            };
            const auto names = [](const QList<QWidget*>& l) {
                QStringList n;
                for (QWidget* w : l) n << Name(w);
                return n.join(", ");
            };
            SidePanel* side = s.sidePanel();
            const QList<QWidget*> counts = {side->clkCount(), side->insCount(), side->prgTimeStop(),
                                            side->clkCheck(), side->insCheck(), side->prgCheck()};
            // The side panel's controls in a row after the STEP panel's, then `tail`; the fault
            // found, or nothing.
            const auto rowFault = [&](const QString& state, const QList<QWidget*>& tail) {
                const QList<QWidget*> ahead = round(Qt::Key_Tab);
                const QList<QWidget*> back = round(Qt::Key_Backtab);
                const qsizetype first = ahead.indexOf(counts.first());
                if (first < 0 || ahead.mid(first, counts.size() + tail.size()) != counts + tail)
                    return state + ": Tab goes " + names(ahead);
                if (back != reversed(ahead)) return state + ": Shift+Tab goes " + names(back);
                return QString();
            };
            const QString window1 = rowFault("window 1" + mode, {});
            QVERIFY2(window1.isEmpty(), qPrintable(window1));
            const auto tabTo = [&](QWidget* to, Qt::Key key) {
                for (int i = 0; i < 60 && QApplication::focusWidget() != to; ++i)
                    Key(main, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                return QApplication::focusWidget() == to;
            };

            // A count of three for Clk+, typed, ticked and run with the keys alone.
            QVERIFY(tabTo(side->clkCount(), Qt::Key_Tab));
            Key(main, Qt::Key_End);
            Key(main, Qt::Key_Backspace);
            Key(main, Qt::Key_3);
            Key(main, Qt::Key_Tab);
            Key(main, Qt::Key_Tab);
            Key(main, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), side->clkCheck());
            Key(main, Qt::Key_Space);
            QVERIFY(tabTo(clk, Qt::Key_Backtab));
            QCOMPARE(QString::fromStdString(s.simulation().ClkCountText), QString("3"));
            // Return on Clk+ runs three clocks, as three single Clk+ do: the first run also
            // starts the machine, so the second is measured.
            const auto run = [&](const std::function<void()>& press) -> int64_t {
                const int64_t before = s.simulation().sim.sys_time;
                press();
                if (!QTest::qWaitFor([&] { return !s.simulation().Running(); })) return -1;
                return s.simulation().sim.sys_time - before;
            };
            const auto returnKey = [&] { Key(main, Qt::Key_Return); };
            run(returnKey);
            const int64_t byKeys = run(returnKey);
            QCOMPARE(QApplication::focusWidget(), clk);
            side->clkCheck()->setChecked(false);
            const int64_t single = run([&] {
                for (int i = 0; i < 3; ++i) {
                    clk->click();
                    QVERIFY(QTest::qWaitFor([&] { return !s.simulation().Running(); }));
                }
            });
            QVERIFY(single > 0);
            QCOMPARE(byKeys, single);

            // A paged window: its page options come last in the row, and the arrows choose.
            ClickBlock(s, "v3_1", "Image5");
            ClickBlock(s, "v3_11", "Image4");
            ClickBlock(s, "v3_111", "Image2");
            QCOMPARE(s.ActiveWindowCode(), 1112);
            QWidget* options = s.schematics()->view("v3_1112")->optionKeys();
            QVERIFY(options);
            QVERIFY2(s.stepPanel()->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(Name(QApplication::focusWidget())));
            clk->setFocus(Qt::TabFocusReason);
            const QString paged = rowFault("window 1112" + mode, {options});
            QVERIFY2(paged.isEmpty(), qPrintable(paged));
            QVERIFY(tabTo(options, Qt::Key_Tab));
            const QStringList shown = KeysFaults(s, "the page options" + mode);
            QVERIFY2(shown.isEmpty(), qPrintable(shown.join("\n")));
            QCOMPARE(*s.state().PageOf(1112), int16_t(1));
            Key(main, Qt::Key_Down);
            QCOMPARE(*s.state().PageOf(1112), int16_t(2));
            QVERIFY(s.stepPanel()->option(2)->isChecked());
            Key(main, Qt::Key_Up);
            QCOMPARE(*s.state().PageOf(1112), int16_t(1));
            QCOMPARE(QApplication::focusWidget(), options);
        }
    }

    // A click on a window's drawing beside its blocks changes no window and leaves the keys on
    // its frame; Tab and Shift+Tab go on from there to the controls all the same.
    void tabGoesOnFromAWindowsFrame() {
        StartedProgram p(false);
        QVERIFY(p.up());
        AppShell& s = *p.shell;
        PressByKeys(s, s.startWindow()->button(start_button::kSimulation));
        ClickBlock(s, "v3_1", "Image5");
        QMdiSubWindow* frame = s.subWindowOf("v3_11");
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            SchematicView* v = s.schematics()->view("v3_11");
            ClickAt(v, QPoint(4, 4));
            QCOMPARE(s.ActiveWindowCode(), 11);
            QCOMPARE(QApplication::focusWidget(), frame);
            Key(s.mainWindow(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            const QString f = Unseen(QApplication::focusWidget(), s.mainWindow());
            QVERIFY2(f.isEmpty(), qPrintable(f));
        }
    }

    // The check refuses the keys where the student cannot see them or cannot go on from them:
    // on the frame of the window a block click opened, as the old program left them, on the
    // drawing or the panel that holds the buttons, on a hidden or a disabled button, on a label,
    // on a label that takes the keys without showing them, and on a control Tab does not leave.
    void theCheckRefusesKeysThatRestWhereNothingShowsThem() {
        StartedProgram p(false);
        QVERIFY(p.up());
        AppShell& s = *p.shell;
        PressByKeys(s, s.startWindow()->button(start_button::kSimulation));
        ClickBlock(s, "v3_1", "Image5");
        QWidget* main = s.mainWindow();
        SchematicView* drawing = s.schematics()->view("v3_11");
        QMdiSubWindow* frame = s.subWindowOf("v3_11");
        QAbstractButton* set = PanelButton(s, step_button::kSetPage);
        QAbstractButton* clk = PanelButton(s, step_button::kClkPlus);
        QVERIFY(frame && drawing && set->isHidden());
        QVERIFY(Unseen(clk, main).isEmpty());
        QVERIFY(Unseen(frame, main).contains("frame or container"));
        QVERIFY(Unseen(s.stepPanel(), main).contains("frame or container"));
        QVERIFY(Unseen(set, main).contains("hidden"));
        QVERIFY(Unseen(drawing, main).contains("frame or container"));
        QWidget* pc = s.stepPanel()->findChild<QWidget*>("Label3D5");
        QVERIFY(Unseen(pc, main).contains("Tab never stops"));
        clk->setEnabled(false);
        QVERIFY(Unseen(clk, main).contains("disabled"));
        clk->setEnabled(true);

        // The old program: the keys left on the frame of the window a block click opened.
        ChildArea* area = s.mainWindow()->childArea();
        area->setKeysHome(nullptr);
        ClickBlock(s, "v3_11", "Image4");
        QCOMPARE(QApplication::focusWidget(), s.subWindowOf("v3_111"));
        const QStringList onFrame = KeysFaults(s, "the old program");
        QVERIFY2(onFrame.size() == 1 && onFrame[0].contains("frame or container"),
                 qPrintable(onFrame.join("\n")));
        area->setKeysHome([&s] { return s.keysHome(); });
        s.mainWindow()->action("M_Step_Up")->trigger();
        SettleWindows();
        QVERIFY(KeysFaults(s, "home again").isEmpty());

        // A label made to take the keys, which it never shows.
        const Qt::FocusPolicy policy = pc->focusPolicy();
        pc->setFocusPolicy(Qt::StrongFocus);
        pc->setFocus(Qt::OtherFocusReason);
        const QStringList unshown = KeysFaults(s, "label");
        QVERIFY2(unshown.size() == 1 && unshown[0].contains("did not show"),
                 qPrintable(unshown.join("\n")));
        pc->setFocusPolicy(policy);

        // Tab swallowed on its way: the keys stay where they are.
        struct EatTab : QObject {
            bool eventFilter(QObject*, QEvent* e) override {
                return e->type() == QEvent::KeyPress &&
                       static_cast<QKeyEvent*>(e)->key() == Qt::Key_Tab;
            }
        } eat;
        clk->setFocus(Qt::TabFocusReason);
        qApp->installEventFilter(&eat);
        const QStringList stuck = KeysFaults(s, "stuck");
        qApp->removeEventFilter(&eat);
        QVERIFY2(stuck.size() == 1 && stuck[0].contains("Tab leaves the keys"),
                 qPrintable(stuck.join("\n")));
    }

    // A message box in the middle of a run (the statistics file full) closed with Return: the
    // keys come back to a control that shows them, Return presses that control only, while the
    // run goes on and after it, and Tab goes on from there.
    void theKeysComeBackToAControlAfterAMessageBoxInARun() {
        struct Run {
            const char* name;
            const char* button;
            QLineEdit* (SidePanel::*count)() const;  // the box of the run's count, if any
            QCheckBox* (SidePanel::*check)() const;
            bool goesOn;  // long enough to go on after the box
        };
        const Run runs[] = {
            {"Clk+ n", step_button::kClkPlus, &SidePanel::clkCount, &SidePanel::clkCheck, false},
            {"Ins+ n", step_button::kInsPlus, &SidePanel::insCount, &SidePanel::insCheck, true},
            {"Prg+", step_button::kPrgPlus, nullptr, nullptr, true},
        };
        QStringList failures;
        for (bool lab : {false, true})
            for (const Run& run : runs) {
                const QString state = QString(run.name) + (lab ? " (lab mode)" : "");
                QTemporaryDir dir;
                QDir(dir.path()).mkpath("bin");
                QDir(dir.path()).mkpath("q7cfg");
                Cfg_WriteDefault(dir.filePath(lab ? "q7cfg" : "bin").toStdString() + "/q7.cfg",
                                 "E");
                BoxShell s({dir.filePath("bin").toStdString(), lab, "", true});
                s.start();
                QTRY_VERIFY_WITH_TIMEOUT(s.startWindow() && s.startup().StartState == ">1", 5000);
                s.mainWindow()->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(s.mainWindow()));
                SettleWindows();
                if (lab)
                    PressByKeys(
                        s,
                        s.subWindowOf("s3_drimo")->widget()->findChild<QPushButton*>("Command1"));
                PressByKeys(s, s.startWindow()->button(start_button::kSimulation));
                ClickBlock(s, "v3_1", "Image5");
                // A program that runs until it is stopped, its runs cut into many slices.
                Simulation& sim = s.simulation();
                Assembler a;
                a.ASM_Prevodjenje("compile_load", "ORG = x.100\r\nLOOP: JMP LOOP\r\nEND\r\n",
                                  sim.machine->memory);
                QCOMPARE(a.FatalCount, 0);
                sim.Sim_ClockLoop(ClockMode::Azuriranje);
                sim.slice.maxYields = 50;
                sim.signalRecorder.setRecordLimit(30);
                if (run.count) {
                    SidePanel* side = s.sidePanel();
                    if (!side->frame("Frame_Parametri")->isVisible())
                        PressByKeys(s, PanelButton(s, step_button::kParameters));
                    (side->*run.count)()->setText("9999");
                    (side->*run.check)()->setChecked(true);
                }
                BoxAnswerer answerer(s, state);
                s.boxes = true;
                PressByKeys(s, PanelButton(s, run.button));
                // Ended by Return on Stop; else, once its faults are known, by the button.
                if (!QTest::qWaitFor([&] { return !sim.Running() || !answerer.faults.isEmpty(); },
                                     20000))
                    failures << state + ": Return on Stop did not stop the run";
                if (sim.Running()) PanelButton(s, step_button::kMore)->click();
                QTRY_VERIFY_WITH_TIMEOUT(!sim.Running(), 20000);
                SettleWindows();
                if (answerer.answered < 1 || s.messages.filter("limit").isEmpty()) {
                    failures << QString("%1: %2 message boxes: %3")
                                    .arg(state)
                                    .arg(answerer.answered)
                                    .arg(s.messages.join(" | "));
                    continue;
                }
                if (run.goesOn && !answerer.triedInRun)
                    failures << state + ": the run had ended before Return was tried in it";
                failures << answerer.faults;
                if (const QString f = ReturnFault(s, state + ", after the run"); !f.isEmpty())
                    failures << f;
                // Return started the run again, which goes on until it is stopped.
                if (sim.Running()) PanelButton(s, step_button::kMore)->click();
                QTRY_VERIFY_WITH_TIMEOUT(!sim.Running(), 20000);
                SettleWindows();
                failures << KeysFaults(s, state + ", after the run");
            }
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join("\n")));
    }
};

QTEST_MAIN(WindowChangeKeysTest)
#include "window_change_keys_test.moc"
