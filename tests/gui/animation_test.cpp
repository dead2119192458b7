#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/painters/pen.h"
#include "core/statefiles/settings_file.h"
#include "core/windows/option_mark.h"
#include "gui/app/app_shell.h"
#include "gui/app/main_window.h"
#include "gui/app/qt_host.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/side_panel.h"
#include "gui/app/start_window.h"
#include "gui/app/status_window.h"
#include "gui/app/step_panel.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

struct Rig : testing::ShellRig<> {
    Rig() : ShellRig("E", {true}) {}
    const FormState& system() const { return *shell->schematics()->windows().Form("v3_1"); }
    const Machine& machine() { return *shell->simulation().machine; }
};

// The address bus of the system window as it is drawn: its value label and one of its lines.
struct AbusLook {
    std::string caption;
    std::optional<Rgb> colour;
};
AbusLook Abus(const FormState& f) {
    const ControlState* label = f.Find("Label45");
    return {label && label->caption ? *label->caption : std::string(), f.BorderColor("Line4(1)")};
}

}  // namespace

class AnimationTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // After every Clk+ the system window shows the address bus as the machine has it: the value
    // on silver while the processor drives it, "highZ" in olive while nobody does.
    void systemWindowFollowsEveryClock() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        const Rgb olive = MakeRgb(128, 128, 0);
        bool sawDriven = false, sawHighZ = false;
        for (int clock = 1; clock <= 12; ++clock) {
            r.clk();
            const AbusLook look = Abus(r.system());
            const bool driven = r.machine().bus.driven.ABUS == 1;
            const std::string entry = r.shell->simulation().sim.display.SignalTable[153];
            QVERIFY2(look.caption == (driven ? entry : "highZ"),
                     qPrintable(QString("clock %1: %2").arg(clock).arg(look.caption.c_str())));
            QVERIFY2(look.colour == (driven ? BusValueColour : olive),
                     qPrintable(QString("clock %1").arg(clock)));
            (driven ? sawDriven : sawHighZ) = true;
        }
        QVERIFY(sawDriven);
        QVERIFY(sawHighZ);
    }

    // The instruction register window, opened from the system window, shows after every Clk+
    // the registers the machine holds and names the instruction its decoder decoded.
    void instructionRegisterWindowFollowsEveryClock() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        SchematicWindows& win = r.shell->schematics()->windows();
        win.BlockClick("v3_1", "Image5");
        win.BlockClick("v3_11", "Image4");
        win.BlockClick("v3_111", "Image7");
        QVERIFY(win.Form("v3_1116"));
        bool sawMnemonic = false;
        for (int clock = 1; clock <= 12; ++clock) {
            r.clk();
            const FormState& f = *win.Form("v3_1116");
            const auto& table = r.shell->simulation().sim.display.SignalTable;
            const ControlState* irh = f.Find("Label3(10)");
            QVERIFY2(irh && irh->caption == table[75], qPrintable(QString("clock %1").arg(clock)));
            const ControlState* name = f.Find("Label3(13)");
            QVERIFY(name && name->caption);
            const std::string& decoded = r.shell->simulation().sim.display.MnemonicView;
            if (*name->caption == decoded && decoded != "MVRRR") sawMnemonic = true;
        }
        QVERIFY(sawMnemonic);
        // DRIMO_WINDOW_GRAB=<file.png> saves what the window looks like after the last clock.
        const QString grab = qEnvironmentVariable("DRIMO_WINDOW_GRAB");
        if (!grab.isEmpty() && r.shell->schematics()->view("v3_1116")) {
            r.shell->mainWindow()->show();
            r.shell->schematics()->view("v3_1116")->grab().save(grab);
        }
    }

    // The general-register window shows the registers of its page after every Clk+, and choosing
    // a page on the STEP panel shows that page's registers at once, without a step.
    void generalRegisterWindowPagesThrough() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        SchematicWindows& win = r.shell->schematics()->windows();
        win.BlockClick("v3_1", "Image5");
        win.BlockClick("v3_11", "Image4");
        win.BlockClick("v3_111", "Image2");
        QVERIFY(win.Form("v3_1112"));
        const auto& table = r.shell->simulation().sim.display.SignalTable;
        for (int clock = 1; clock <= 6; ++clock) {
            r.clk();
            const ControlState* row0 = win.Form("v3_1112")->Find("Label7(26)");
            QVERIFY2(row0 && row0->caption == table[79],
                     qPrintable(QString("clock %1").arg(clock)));
        }
        StepPanel* panel = r.shell->stepPanel();
        QVERIFY(panel);
        for (int page = 4; page >= 1; --page) {
            panel->option(page)->click();
            const FormState& f = *win.Form("v3_1112");
            const int base = 4 * (page - 1);
            QCOMPARE(*f.Find("Label16(0)")->caption, "R" + std::to_string(base));
            QCOMPARE(*f.Find("Label7(17)")->caption, table[static_cast<std::size_t>(82 + base)]);
            QCOMPARE(*f.Find("Line54(" + std::to_string(base) + ")")->visible, true);
            QCOMPARE(r.shell->simulation().sim.display.GprPage, static_cast<int16_t>(page));
            // DRIMO_WINDOW_GRAB=<name> saves each page as <name>_<page>.png.
            const QString grab = qEnvironmentVariable("DRIMO_WINDOW_GRAB");
            if (!grab.isEmpty() && r.shell->schematics()->view("v3_1112")) {
                r.shell->mainWindow()->show();
                r.shell->schematics()->view("v3_1112")->grab().save(grab +
                                                                    QString("_%1.png").arg(page));
            }
        }
    }

    // The general-register window's own page options choose the page by mouse: the rows and
    // values of that page show at once, its option is the marked one and the STEP panel's
    // option follows; a page chosen on the panel marks the window's option.
    void generalRegisterPageOptionsByMouse() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        SchematicWindows& win = r.shell->schematics()->windows();
        win.BlockClick("v3_1", "Image5");
        win.BlockClick("v3_11", "Image4");
        win.BlockClick("v3_111", "Image2");
        for (int clock = 1; clock <= 4; ++clock) r.clk();
        r.shell->mainWindow()->show();
        SchematicView* v = r.shell->schematics()->view("v3_1112");
        StepPanel* panel = r.shell->stepPanel();
        QVERIFY(v && panel);
        QVERIFY(QTest::qWaitForWindowExposed(v));
        const auto& table = r.shell->simulation().sim.display.SignalTable;
        const auto shows = [&](int page) {
            const FormState& f = *win.Form("v3_1112");
            const int base = 4 * (page - 1);
            QCOMPARE(r.shell->simulation().sim.display.GprPage, static_cast<int16_t>(page));
            QCOMPARE(*f.Find("Label16(0)")->caption, "R" + std::to_string(base));
            QCOMPARE(*f.Find("Label7(26)")->caption, table[static_cast<std::size_t>(79 + base)]);
            for (int k = 1; k <= 4; ++k) {
                QCOMPARE(OptionMarked(f.Find("Option3D" + std::to_string(k))), k == page);
            }
            QVERIFY(panel->option(page)->isChecked());
        };
        shows(1);
        for (int page : {3, 2, 4}) {
            QTest::mouseClick(v, Qt::LeftButton, {},
                              v->optionCentre(QString("Option3D%1").arg(page)));
            shows(page);
            QCOMPARE(int(win.nav.ActiveWindowCode), 1112);  // a page, not a way out
        }
        panel->option(1)->click();
        shows(1);
        const QString grab = qEnvironmentVariable("DRIMO_WINDOW_GRAB");
        if (!grab.isEmpty()) v->grab().save(grab);
    }

    // At the default size the system window leaves the STEP panel, the side panel, the system
    // map and the status window uncovered. DRIMO_SHELL_GRAB=<file.png> saves what it looks like.
    void systemWindowFitsBesideThePanels() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        for (int i = 0; i < 3; ++i) r.clk();
        QMainWindow* main = r.shell->mainWindow();
        QVERIFY(main);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QMdiSubWindow* sub =
            r.shell->schematics()->view("v3_1")
                ? qobject_cast<QMdiSubWindow*>(r.shell->schematics()->view("v3_1")->parentWidget())
                : nullptr;
        QVERIFY(sub);
        const QRect frame(sub->mapTo(main, QPoint(0, 0)), sub->size());
        auto rectOf = [&](QWidget* w) {
            if (auto* s = qobject_cast<QMdiSubWindow*>(w->parentWidget())) w = s;
            return QRect(w->mapTo(main, QPoint(0, 0)), w->size());
        };
        QList<QPair<QString, QWidget*>> others = {
            {"STEP panel", r.shell->stepPanel()},
            {"side panel", r.shell->sidePanel()},
            {"status window", r.shell->statusWindow()},
        };
        if (SchematicView* map = r.shell->schematics()->mapView())
            others.append({"system map", map});
        for (const auto& [name, w] : others) {
            if (!w || !w->isVisible()) continue;
            QVERIFY2(!frame.intersects(rectOf(w)),
                     qPrintable(QString("%1 overlaps: %2,%3 %4x%5 vs %6,%7 %8x%9")
                                    .arg(name)
                                    .arg(frame.x())
                                    .arg(frame.y())
                                    .arg(frame.width())
                                    .arg(frame.height())
                                    .arg(rectOf(w).x())
                                    .arg(rectOf(w).y())
                                    .arg(rectOf(w).width())
                                    .arg(rectOf(w).height())));
        }
        const QString grab = qEnvironmentVariable("DRIMO_SHELL_GRAB");
        if (!grab.isEmpty()) main->grab().save(grab);
    }
};

QTEST_MAIN(AnimationTest)
#include "animation_test.moc"
