/*
 * Checks that each window of the bus control and interrupt units opens by block clicks and, after
 * each of eight Clk+ steps, shows in its value label the signal table's text for its entry. For
 * every window a new Rig is built and given up to 5 s to become ready. Then the simulation starts,
 * the block path is clicked and the clock is stepped. Windows with no label are checked only for
 * having painted controls.
 */
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/painters/pen.h"
#include "core/statefiles/settings_file.h"
#include "gui/app/app_shell.h"
#include "gui/app/main_window.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/start_window.h"
#include "gui/app/step_panel.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

struct Rig : testing::ShellRig<> {
    Rig() : ShellRig("E", {true}) {}
    const Machine& machine() { return *shell->simulation().machine; }
    const SignalTableText& table() { return shell->simulation().sim.display.SignalTable; }
};

// A missing control or caption yields "(stored)" rather than an empty string, and the failure
// message shows that text.
std::string Caption(const FormState& f, const char* control) {
    const ControlState* c = f.Find(control);
    return c && c->caption ? *c->caption : std::string("(stored)");
}

// A window of the group, the clicks that open it from the processor window, and a value label
// with the entry it shows (or -1 for none).
struct Window {
    const char* form;
    std::vector<std::pair<const char*, const char*>> path;
    const char* label;
    // Index into the signal table read at each clock; -1 goes with a null label, which skips the
    // value comparison.
    int entry;
};

}  // namespace

class BusInterruptWindowsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Each window of the bus control and interrupt units opens from its parent in the running
    // program and, after every Clk+, shows the values of the snapshot.
    void everyWindowOpensAndFollowsTheClock() {
        const Window windows[] = {
            {"v3_113", {{"v3_11", "Image6"}}, "Label2", 153},
            {"v3_1131", {{"v3_11", "Image6"}, {"v3_113", "Image6"}}, "Label22(12)", 97},
            {"v3_1132", {{"v3_11", "Image6"}, {"v3_113", "Image8"}}, nullptr, -1},
            {"v3_1133", {{"v3_11", "Image6"}, {"v3_113", "Image7"}}, nullptr, -1},
            {"v3_114", {{"v3_11", "Image7"}}, "Label3(1)", 75},
            {"v3_1141", {{"v3_11", "Image7"}, {"v3_114", "Image8"}}, nullptr, -1},
            {"v3_11411",
             {{"v3_11", "Image7"}, {"v3_114", "Image8"}, {"v3_1141", "Image4"}},
             nullptr,
             -1},
            {"v3_11412",
             {{"v3_11", "Image7"}, {"v3_114", "Image8"}, {"v3_1141", "Image3"}},
             "Label8",
             102},
            {"v3_1142", {{"v3_11", "Image7"}, {"v3_114", "Image9(1)"}}, "Label3(46)", 75},
            {"v3_1143", {{"v3_11", "Image7"}, {"v3_114", "Image10"}}, "Label7(1)", 100},
        };
        for (const Window& w : windows) {
            // A new rig per window, so each window starts from a new shell rather than from the
            // previous window's clicks and clocks.
            Rig r;
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            r.shell->Step_StartSimulation();
            SchematicWindows& win = r.shell->schematics()->windows();
            // This click in v3_1 comes before every path, and each path's first click is in v3_11.
            win.BlockClick("v3_1", "Image5");
            for (const auto& [form, block] : w.path) win.BlockClick(form, block);
            // Fails with the form's name if the clicks did not open it.
            QVERIFY2(win.Form(w.form) != nullptr, w.form);
            for (int clock = 1; clock <= 8; ++clock) {
                r.clk();
                const FormState& f = *win.Form(w.form);
                // Something is painted on every clock: the painter ran.
                QVERIFY2(!f.controls().empty(), w.form);
                if (w.label == nullptr) continue;
                std::string want = r.table()[static_cast<std::size_t>(w.entry)];
                // IBUS not driven (driven flag other than 1) means entry 102 must read "highZ"
                // whatever the table holds.
                if (w.entry == 102 && r.machine().bus.driven.IBUS != 1) want = "highZ";
                // Likewise for ABUS and entry 153: with driven.ABUS at 0 the label must show
                // "highZ".
                if (w.entry == 153 && r.machine().bus.driven.ABUS != 1) want = "highZ";
                QVERIFY2(Caption(f, w.label) == want,
                         qPrintable(QString("%1 clock %2: %3")
                                        .arg(w.form)
                                        .arg(clock)
                                        .arg(Caption(f, w.label).c_str())));
            }
            // DRIMO_WINDOW_GRAB=<folder> saves what each window looks like after the last clock.
            const QString grab = qEnvironmentVariable("DRIMO_WINDOW_GRAB");
            // Grabs only when the variable names a folder and a view exists for the form; the main
            // window is shown before the grab.
            if (!grab.isEmpty() && r.shell->schematics()->view(w.form)) {
                r.shell->mainWindow()->show();
                r.shell->schematics()->view(w.form)->grab().save(grab + "/" + w.form + ".png");
            }
        }
    }
};

QTEST_MAIN(BusInterruptWindowsTest)
#include "bus_interrupt_windows_test.moc"
