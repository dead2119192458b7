// Every child window keeps the place the program gives it: neither the mouse, the frame's menu
// nor the keyboard moves, sizes, minimises or maximises it.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "core/statefiles/settings_file.h"
#include "core/windows/window_table.h"
#include "gui/app/main_window.h"
#include "gui/app/more_window.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/small_windows.h"
#include "gui/asm/editor_window.h"
#include "gui/regedit/show_change_dialog.h"
#include "gui/windows/pinned_frame.h"
#include "gui/windows/schematic_view.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;
using namespace drimo::gui::testing;

namespace {

struct Rig : ShellRig<> {
    explicit Rig(const char* lang) : ShellRig(lang, {.immediateTimers = true, .answer = false}) {}
    void clocks(int n) {
        for (int i = 0; i < n; ++i) clk();
    }
    MoreWindow* more() const {
        QMdiSubWindow* s = shell->subWindowOf("v3_32");
        return s ? qobject_cast<MoreWindow*>(s->widget()) : nullptr;
    }
    QMdiSubWindow* showChange() const {
        for (QMdiSubWindow* s : shell->mainWindow()->childArea()->subWindowList())
            if (qobject_cast<ShowChangeDialog*>(s->widget())) return s;
        return nullptr;
    }
};

void Send(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons held) {
    QMouseEvent e(type, at, to->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(to, &e);
}

// A drag as the student makes it: the pointer rests on the point, the button goes down, the
// pointer moves in steps and the button comes up.
void Drag(QWidget* w, QPoint from, QPoint by) {
    Send(w, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    Send(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        Send(w, QEvent::MouseMove, from + by * i / 4, Qt::NoButton, Qt::LeftButton);
    Send(w, QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
}

struct Place {
    QRect geometry;
    Qt::WindowStates state;
    bool visible;
    bool operator==(const Place&) const = default;
};
Place PlaceOf(const QMdiSubWindow* s) {
    return {s->geometry(), s->windowState() & ~Qt::WindowActive, s->isVisible()};
}

// Tries every way of the frame to move, size, minimise or maximise the window, and finds it
// where it was each time. `closable`: whether its frame may offer closing.
void CheckKeepsItsPlace(QMdiSubWindow* sub, bool closable) {
    QVERIFY(sub);
    const QString name = sub->objectName() + "/" + sub->windowTitle();
    const Place before = PlaceOf(sub);
    QVERIFY2(before.visible && before.state == Qt::WindowNoState, qPrintable(name));

    const Qt::WindowFlags f = sub->windowFlags();
    for (Qt::WindowType hint : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                Qt::WindowShadeButtonHint, Qt::WindowStaysOnTopHint}) {
        QVERIFY2(!(f & hint), qPrintable(name));
    }
    const bool framed = !(f & Qt::FramelessWindowHint);
    if (!closable || !framed) QVERIFY2(!(f & Qt::WindowCloseButtonHint), qPrintable(name));

    // The frame's menu: nothing but "Close", and that only where the frame may close.
    if (QMenu* menu = sub->systemMenu()) {
        for (QAction* a : menu->actions()) {
            QVERIFY2(closable && !a->isSeparator(), qPrintable(name + ": " + a->text()));
            QVERIFY2(a->shortcuts().contains(QKeySequence(QKeySequence::Close)),
                     qPrintable(name + ": " + a->text()));
        }
    }

    // The title bar and the lower right corner, dragged; the title bar double-clicked.
    const QWidget* inner = sub->widget();
    const QPoint title(sub->width() / 2, inner->y() / 2);
    const QPoint corner(sub->width() - 2, sub->height() - 2);
    if (framed) {
        Drag(sub, title, QPoint(60, 45));
        QVERIFY2(PlaceOf(sub) == before, qPrintable(name + " dragged by its title bar"));
        Send(sub, QEvent::MouseButtonDblClick, title, Qt::LeftButton, Qt::LeftButton);
        Send(sub, QEvent::MouseButtonRelease, title, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::sendPostedEvents();
        QVERIFY2(PlaceOf(sub) == before, qPrintable(name + " double-clicked on its title"));
    }
    Drag(sub, corner, QPoint(-50, -40));
    QVERIFY2(PlaceOf(sub) == before, qPrintable(name + " sized by its corner"));
    QVERIFY2(sub->cursor().shape() == Qt::ArrowCursor, qPrintable(name + " border cursor"));

    // The keyboard moves a frame only after "Move" of its menu; the arrows try anyway.
    sub->setFocus();
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down}) QTest::keyClick(sub, k);
    QVERIFY2(PlaceOf(sub) == before, qPrintable(name + " moved by the keyboard"));

    // Any other way in finds the window back in its place.
    sub->showMinimized();
    QCoreApplication::sendPostedEvents();
    QVERIFY2(PlaceOf(sub) == before, qPrintable(name + " minimised"));
    sub->showMaximized();
    QCoreApplication::sendPostedEvents();
    QVERIFY2(PlaceOf(sub) == before, qPrintable(name + " maximised"));
}

}  // namespace

class PinnedWindowsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Every kind of child window, in the state the student meets it.
    void everyChildWindowKeepsItsPlace() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        AppShell& s = *r.shell;
        CheckKeepsItsPlace(s.subWindowOf("s3_1"), false);
        for (const char* panel : {"v3_graf", "v3_stts"})
            CheckKeepsItsPlace(s.subWindowOf(panel), false);

        s.Step_StartSimulation();
        for (const char* w : {"v3_1", "v3_34", "v3_sist"})
            CheckKeepsItsPlace(s.subWindowOf(w), false);
        s.jumpTo(1121);
        CheckKeepsItsPlace(s.subWindowOf("v3_1121"), false);
        r.clocks(3);

        // The utility windows close by their frames.
        s.Step_MoreCmd();
        CheckKeepsItsPlace(s.subWindowOf("v3_32"), true);
        r.more()->button("Command6")->click();
        CheckKeepsItsPlace(s.subWindowOf("v3_33"), true);
        s.subWindowOf("v3_33")->close();
        QTRY_VERIFY(!s.subWindowOf("v3_33"));
        s.Step_MoreCmd();
        r.more()->button("Command7")->click();
        CheckKeepsItsPlace(s.subWindowOf("v3_35"), true);
        s.subWindowOf("v3_35")->close();
        QTRY_VERIFY(!s.subWindowOf("v3_35"));
        s.Step_MoreCmd();
        r.more()->button("Command8")->click();
        CheckKeepsItsPlace(s.subWindowOf("v3_351"), true);
        s.subWindowOf("v3_351")->close();
        QTRY_VERIFY(!s.subWindowOf("v3_351"));
        s.menuCommand("M_Help_About");
        CheckKeepsItsPlace(s.subWindowOf("v3_41"), true);
        s.subWindowOf("v3_41")->close();
        QTRY_VERIFY(!s.subWindowOf("v3_41"));

        // Show/Change, over the start window.
        s.Step_MainCmd();
        s.fileCommands().openShowChange("");
        CheckKeepsItsPlace(r.showChange(), true);
    }

    // The system dialogs and the editor have no frame, and no border to size them by either.
    void framelessDialogsKeepTheirPlace() {
        {
            Rig r("E");
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            r.shell->App_OpenCompleteInit();
            CheckKeepsItsPlace(r.shell->subWindowOf("s3_2"), false);
        }
        {
            Rig r("E");
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            r.shell->App_OpenPartialInit();
            CheckKeepsItsPlace(r.shell->subWindowOf("s3_12"), false);
        }
        {
            Rig r("E");
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            r.shell->menuCommand("M_Utility_Show_Change_EAL");
            EditorWindow* editor = r.shell->fileCommands().editor();
            QVERIFY(editor);
            CheckKeepsItsPlace(qobject_cast<QMdiSubWindow*>(editor->parentWidget()), false);
        }
    }

    // Lab mode: the credits over the start window at start-up.
    void creditsKeepTheirPlace() {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("bin");
        QDir(dir.path()).mkpath("q7cfg");
        Cfg_WriteDefault(dir.filePath("q7cfg").toStdString() + "/q7.cfg", "S");
        TestShell shell(ShellOptions{dir.filePath("bin").toStdString(), true, "", true});
        shell.start();
        QTRY_VERIFY_WITH_TIMEOUT(shell.subWindowOf("s3_drimo"), 5000);
        CheckKeepsItsPlace(shell.subWindowOf("s3_drimo"), true);
        CheckKeepsItsPlace(shell.subWindowOf("s3_1"), false);
        shell.subWindowOf("s3_drimo")->close();
        QTRY_VERIFY(!shell.subWindowOf("s3_drimo"));
        QVERIFY(shell.subWindowOf("s3_1")->isEnabled());
    }

    // A window with an upper strip is one frame with one title, the strip in it over the top of
    // the main form; dragging or double-clicking the strip's part cannot pull them apart.
    void stripAndMainFormAreOneWindow() {
        const std::pair<int, int> windows[] = {{1162, 1}, {1163, 1}, {1164, 1}, {1174, 2}};
        for (auto [code, kind] : windows) {
            Rig r("E");
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            r.shell->simulation().params.WorkingParameters.ControlUnitKind = std::int16_t(kind);
            r.shell->Step_StartSimulation();
            r.shell->jumpTo(code);
            const SchematicWindow* w = FindSchematicWindow(code);
            const QString form = QString::fromUtf8(w->form.data(), int(w->form.size()));
            const QString strip = QString::fromUtf8(w->companion.data(), int(w->companion.size()));
            SchematicView* main = r.shell->schematics()->view(form);
            SchematicView* top = r.shell->schematics()->view(strip);
            QVERIFY(main && top);
            auto* sub = qobject_cast<QMdiSubWindow*>(main->parentWidget()->parentWidget());
            QVERIFY(sub);
            QVERIFY(top->parentWidget() == main->parentWidget());
            QCOMPARE(sub->windowTitle(),
                     QString::fromUtf8(w->statusTitle.data(), int(w->statusTitle.size())));
            // No second frame anywhere holds either form.
            int frames = 0;
            for (QMdiSubWindow* s : r.shell->mainWindow()->childArea()->subWindowList())
                if (s->isVisible() && (s->isAncestorOf(main) || s->isAncestorOf(top))) ++frames;
            QCOMPARE(frames, 1);
            // The strip on top, over the main form's upper edge, both inside the frame.
            QVERIFY(top->geometry().top() < main->geometry().top());
            QVERIFY(top->geometry().bottom() >= main->geometry().top() - 1);
            QVERIFY(main->geometry().bottom() < main->parentWidget()->height() + 1);
            QCOMPARE(main->parentWidget()->children().last(), top);
            if (qEnvironmentVariableIsSet("DRIMO_SHOT"))
                sub->grab().save(qEnvironmentVariable("DRIMO_SHOT") + "/" + form + ".png");
            CheckKeepsItsPlace(sub, false);
            QCOMPARE(top->parentWidget(), main->parentWidget());
            // The strip goes up as the main form does, and both go with the frame.
            QTest::mouseDClick(top, Qt::LeftButton, {}, QPoint(3, 3));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!r.shell->schematics()->view(form) && !r.shell->schematics()->view(strip));
            QVERIFY(r.shell->ActiveWindowCode() != code);
        }
    }

    // Show signals is modal: it cannot be put out of the way, and while it is open the
    // simulation does not step and the More window under it offers nothing.
    void showSignalsStaysInFrontOfTheSimulation() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        AppShell& s = *r.shell;
        s.Step_StartSimulation();
        r.clocks(4);
        s.Step_MoreCmd();
        r.more()->button("Command7")->click();
        QMdiSubWindow* sub = s.subWindowOf("v3_35");
        QVERIFY(sub);
        CheckKeepsItsPlace(sub, true);
        const auto clock = s.simulation().SysTime();
        QPushButton* clk = s.stepPanel()->button("Command1");
        QTest::mouseClick(clk, Qt::LeftButton);
        QCOMPARE(s.simulation().SysTime(), clock);
        QVERIFY(!clk->isEnabled());
        QVERIFY(!s.mainWindow()->action("M_Step")->isEnabled());
        // The list editor of the More window below cannot be reached, nor the diagrams again.
        QVERIFY(!s.subWindowOf("v3_32")->isEnabled());
        QVERIFY(!r.more()->button("Command8")->isEnabled());
        QTest::mouseClick(r.more()->button("Command8"), Qt::LeftButton);
        QVERIFY(!s.subWindowOf("v3_351"));
        QVERIFY(!s.mainWindow()->action("M_Step")->isEnabled());
        // Its own closing gives the simulation back, with nothing left behind.
        sub->close();
        QTRY_VERIFY(!s.subWindowOf("v3_35"));
        QVERIFY(!s.subWindowOf("v3_32"));
        QVERIFY(clk->isEnabled());
        r.clk();
        QVERIFY(s.simulation().SysTime() > clock);
    }
};

QTEST_MAIN(PinnedWindowsTest)
#include "pinned_windows_test.moc"
