// The executing-unit and ALU windows in the running program: opened by mouse, their explanation
// frames and page options clicked, and their values followed through a run.
#include <QtTest>

#include "core/windows/option_mark.h"
#include "gui/app/main_window.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/step_panel.h"
#include "gui/windows/schematic_view.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

struct Rig : testing::ShellRig<> {
    Rig() : ShellRig("E", {true}) {}
    SchematicWindows& win() { return shell->schematics()->windows(); }
    SchematicView* view(const char* form) { return shell->schematics()->view(form); }
    // Clicks a block of a shown window where the student would.
    void click(const char* form, const char* block) {
        SchematicView* v = view(form);
        QVERIFY2(v, form);
        QVERIFY(QTest::qWaitForWindowExposed(v));
        QTest::mouseClick(v, Qt::LeftButton, {}, v->blockCentre(block));
    }
    const ControlState* control(const char* form, const std::string& c) {
        const FormState* f = win().Form(form);
        return f ? f->Find(c) : nullptr;
    }
    std::string caption(const char* form, const char* c) {
        const ControlState* s = control(form, c);
        return s && s->caption ? *s->caption : std::string();
    }
};

}  // namespace

class AluWindowsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void framesOpenAndCloseByMouse() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        r.shell->mainWindow()->show();
        r.click("v3_1", "Image5");
        r.click("v3_11", "Image5");
        r.click("v3_112", "Image2");
        QCOMPARE(int(r.win().nav.ActiveWindowCode), 1121);
        r.click("v3_1121", "Image8");
        QCOMPARE(int(r.win().nav.ActiveWindowCode), 1121);
        QVERIFY(r.control("v3_1121", "Frame3") && *r.control("v3_1121", "Frame3")->visible);
        // DRIMO_WINDOW_GRAB=<name> saves the window with its frame open as <name>_frame.png.
        const QString grab = qEnvironmentVariable("DRIMO_WINDOW_GRAB");
        if (!grab.isEmpty()) r.view("v3_1121")->grab().save(grab + "_frame.png");
        r.click("v3_1121", "Image7");
        QVERIFY(!*r.control("v3_1121", "Frame3")->visible);
        QVERIFY(*r.control("v3_1121", "Frame1")->visible);
        r.click("v3_1121", "Image7");
        QVERIFY(!*r.control("v3_1121", "Frame1")->visible);
        // The combining block's frame is no way out: the logic block opens from its picture.
        r.click("v3_1121", "Image4");
        QCOMPARE(int(r.win().nav.ActiveWindowCode), 11212);
    }

    // A page left at 0 (as a context file may leave it) shows as page 1 with its option marked;
    // the window's own options then choose the page by mouse.
    void logicBlockPagesFromZero() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        r.shell->mainWindow()->show();
        r.shell->simulation().sim.display.FlogPage = 0;
        r.win().BlockClick("v3_1", "Image5");
        r.win().BlockClick("v3_11", "Image5");
        r.win().BlockClick("v3_112", "Image2");
        r.win().BlockClick("v3_1121", "Image4");
        QCOMPARE(r.shell->simulation().sim.display.FlogPage, int16_t(1));
        QCOMPARE(r.caption("v3_11212", "Label3(0)"), std::string("X3"));
        QVERIFY(OptionMarked(r.control("v3_11212", "Option3D1")));
        SchematicView* v = r.view("v3_11212");
        QVERIFY(v && QTest::qWaitForWindowExposed(v));
        QTest::mouseClick(v, Qt::LeftButton, {}, v->optionCentre("Option3D3"));
        QCOMPARE(r.shell->simulation().sim.display.FlogPage, int16_t(3));
        QCOMPARE(r.caption("v3_11212", "Label3(0)"), std::string("X11"));
        QVERIFY(OptionMarked(r.control("v3_11212", "Option3D3")));
        QVERIFY(*r.control("v3_11212", "Line43(3)")->visible);
        QCOMPARE(int(r.win().nav.ActiveWindowCode), 11212);
        const QString grab = qEnvironmentVariable("DRIMO_WINDOW_GRAB");
        if (!grab.isEmpty()) v->grab().save(grab + "_page3.png");
    }

    // A page set where it is kept without a step (as a context file sets it) is the page the
    // window shows when it opens.
    void shiftBlockOpensOnItsKeptPage() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        r.win().BlockClick("v3_1", "Image5");
        r.win().BlockClick("v3_11", "Image5");
        r.win().BlockClick("v3_112", "Image2");
        r.shell->simulation().sim.display.FshfPage = 2;
        r.win().BlockClick("v3_1121", "Image5");
        QCOMPARE(r.caption("v3_11213", "Label2(53)"), std::string("X15"));
        QVERIFY(OptionMarked(r.control("v3_11213", "Option3D2")));
        QVERIFY(r.shell->stepPanel()->option(2)->isChecked());
    }

    // Through a run, the executing unit shows the snapshot's registers and result, and the ALU
    // block the model's class results.
    void executingUnitFollowsTheRun() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        r.win().BlockClick("v3_1", "Image5");
        r.win().BlockClick("v3_11", "Image5");
        const auto& table = r.shell->simulation().sim.display.SignalTable;
        for (int clock = 1; clock <= 40; ++clock) {
            r.clk();
            QCOMPARE(r.caption("v3_112", "Label2(75)"), table[95]);
            QCOMPARE(r.caption("v3_112", "Label2(74)"), table[96]);
            QCOMPARE(r.caption("v3_112", "Label2(73)"), table[104]);
        }
    }
};

QTEST_MAIN(AluWindowsTest)
#include "alu_windows_test.moc"
