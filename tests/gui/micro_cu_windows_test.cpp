/*
 * Checks the schematic windows of the microprogrammed control unit kinds. ActiveView turns the
 * navigator's active window code into the view of that window's form. OpenByMouse reaches a window
 * only by clicking blocks in the views, as a student would. The first test opens each listed
 * window and checks that its form and companion share one frame titled with the window's status
 * title. The second test runs 120 clocks under each kind and checks the shown mPC and load value
 * against the machine.
 */
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "core/model/machine.h"
#include "core/platform/null_host.h"
#include "gui/app/main_window.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/step_panel.h"
#include "gui/config/complete_init_dialog.h"
#include "gui/windows/schematic_host.h"
#include "gui/windows/schematic_view.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;
using namespace drimo::gui::testing;

namespace {

SchematicView* ActiveView(SchematicHost& host) {
    // Returns null when no schematic window has the active code; otherwise returns the view
    // registered under that window's form name.
    const SchematicWindow* w = FindSchematicWindow(host.windows().nav.ActiveWindowCode);
    return w ? host.view(QString::fromUtf8(w->form.data(), int(w->form.size()))) : nullptr;
}

// A block that lists the memory instead of opening a window.
bool OpensNoWindow(const QString& form, const QString& block) {
    // False when the form is unknown or has no block of that name; only the first block whose
    // control matches decides.
    const SchematicWindow* w = FindWindowByForm(form.toStdString());
    if (w == nullptr) return false;
    for (const WindowBlock& b : w->blocks) {
        if (QString::fromUtf8(b.control.data(), int(b.control.size())) == block)
            return b.child == kChildMemoryDump;
    }
    return false;
}

// Walks the window tree by clicking blocks until `target` is the open window.
bool OpenByMouse(SchematicHost& host, int target) {
    // The search is depth-first and recursive, so the std::function is captured by reference so
    // that it can call itself. Each level clicks every acting block of the active view in turn and
    // recurses into whatever window opened. When that branch does not lead to the target, the test
    // double-clicks the new view at (2,2) to return before it tries the next block.
    std::function<bool(int)> go = [&](int code) -> bool {
        if (code == target) return true;
        SchematicView* v = ActiveView(host);
        for (const QString& b : v->blockNames()) {
            if (!host.windows().BlockActs(v->form().toStdString(), b.toStdString())) continue;
            if (OpensNoWindow(v->form(), b)) continue;
            QTest::mouseClick(v, Qt::LeftButton, {}, v->blockCentre(b));
            // Deleted widgets are flushed here so that ActiveView does not hand back a view the
            // click has just closed.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (go(host.windows().nav.ActiveWindowCode)) return true;
            QTest::mouseDClick(ActiveView(host), Qt::LeftButton, {}, QPoint(2, 2));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The view is fetched again because returning may have rebuilt it.
            v = ActiveView(host);
        }
        return false;
    };
    // The walk starts at window code 1, so a target of 1 succeeds at once without a click.
    return go(1);
}

struct Rig : DialogRig<> {
    // Timers fire immediately, so clocks and dialogs finish without real waiting.
    explicit Rig(const char* lang) : DialogRig(lang, {.immediateTimers = true}) {}
    Simulation& sim() { return shell->simulation(); }
};

QString Caption(SchematicHost& host, const char* form, const char* label) {
    const FormState* f = host.windows().Form(form);
    const ControlState* c = f ? f->Find(label) : nullptr;
    // A missing form, control or caption gives "?", which toInt reads as 0.
    return c && c->caption ? QString::fromStdString(*c->caption) : QString("?");
}

bool Red(SchematicHost& host, const char* form, const char* line) {
    const FormState* f = host.windows().Form(form);
    // True only when the form exists and the line's border has ActiveColour.
    return f && f->BorderColor(line) == ActiveColour;
}

}  // namespace

class MicroCuWindowsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // A two-form window is one frame carrying the window's title, the strip inside it too.
    void stripFramesCarryTheirWindowsTitle() {
        // Each pair is a window code and the control unit kind that must be set for the walk to
        // reach it.
        const std::pair<int, int> windows[] = {{1162, 1}, {1163, 1}, {1164, 1}, {1174, 2}};
        for (auto [code, kind] : windows) {
            MainWindow main;
            NullHost quiet;
            AppState state(quiet);
            SchematicHost host(main.childArea(), state);
            // The kind is set before the system window opens, so the walk sees that kind's
            // windows.
            state.params().WorkingParameters.ControlUnitKind = static_cast<int16_t>(kind);
            main.show();
            host.openSystemWindow();
            QVERIFY(OpenByMouse(host, code));
            const SchematicWindow* w = FindSchematicWindow(code);
            const QString title =
                QString::fromUtf8(w->statusTitle.data(), int(w->statusTitle.size()));
            QMdiSubWindow* frame = nullptr;
            // Both forms must climb to the same QMdiSubWindow. The first one sets frame, and the
            // second must match it.
            for (std::string_view form : {w->form, w->companion}) {
                SchematicView* v = host.view(QString::fromUtf8(form.data(), int(form.size())));
                QVERIFY(v && v->parentWidget());
                QMdiSubWindow* sub = nullptr;
                // The view may sit inside wrappers, so the loop climbs until it meets the first
                // QMdiSubWindow.
                for (QWidget* p = v->parentWidget(); p && !sub; p = p->parentWidget())
                    sub = qobject_cast<QMdiSubWindow*>(p);
                QVERIFY(sub);
                QVERIFY(frame == nullptr || frame == sub);
                frame = sub;
                QCOMPARE(sub->windowTitle(), title);
                // The drawing fits inside its frame, so a strip's last row is never cut off.
                QVERIFY(v->geometry().bottom() < v->parentWidget()->height());
            }
        }
    }

    // Under each microprogrammed kind the overview and the next-mPC window follow Clk+: the shown
    // mPC is the machine's, and the next processor clock does what the "ld" and "inc" lines
    // showed.
    void overviewFollowsClkPlus() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->answer = true;
        for (int kind : {1, 2, 3}) {
            r.shell->menuCommand("M_Utility_Complete_Init");
            CompleteInitDialog* d = r.shell->completeInit();
            QVERIFY(d);
            // Command26 closes the dialog, and QTRY waits until the shell no longer holds it.
            d->kindButton(kind)->click();
            d->button("Command26")->click();
            QTRY_VERIFY(!r.shell->completeInit());
            r.shell->Step_StartSimulation();
            // Kinds 1, 2 and 3 give overview codes 116, 117 and 118, matching the form names
            // below.
            const int overview = 115 + kind;
            r.shell->jumpTo(overview);
            SchematicHost& host = *r.shell->schematics();
            QCOMPARE(int(host.windows().nav.ActiveWindowCode), overview);
            const char* form = kind == 1 ? "v3_116" : kind == 2 ? "v3_117" : "v3_118";
            const char* mpcLabel = kind == 1   ? "Label3(28)"
                                   : kind == 2 ? "Label3(40)"
                                               : "Label3(78)";
            const char* loadLabel = kind == 1   ? "Label3(27)"
                                    : kind == 2 ? "Label3(75)"
                                                : "Label3(77)";
            int loads = 0;
            for (int stop = 0; stop < 120; ++stop) {
                // The line colour and the load caption are read before the clock, so they state
                // what this tick is expected to do.
                const bool ld = Red(host, form, "Line39");
                const int load = Caption(host, form, loadLabel).toInt(nullptr, 16);
                r.clk();
                const int mpc = r.sim().machine->mcu.mPC;
                // The captions are hexadecimal, so "1F" must equal an mPC of 31.
                QCOMPARE(Caption(host, form, mpcLabel).toInt(nullptr, 16), mpc);
                // A load is checked only when the line was red and this tick was a processor clock
                // (TickFlags[kClockCpu] == 1).
                if (ld && r.sim().sim.TickFlags[kClockCpu] == 1) {
                    QCOMPARE(mpc, load);
                    ++loads;
                }
            }
            // Without at least one load, the mPC-equals-load check would never have run.
            QVERIFY(loads > 0);
            // The test returns to the main command before the next kind is initialised.
            r.shell->Step_MainCmd();
        }
    }
};

QTEST_MAIN(MicroCuWindowsTest)
#include "micro_cu_windows_test.moc"
