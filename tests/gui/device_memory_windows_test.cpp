#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "gui/app/main_window.h"
#include "gui/app/more_window.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/step_panel.h"
#include "gui/windows/layout.h"
#include "gui/windows/layout_check.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

struct Rig : testing::ShellRig<> {
    Rig() : ShellRig("E", {true}) {}
    SchematicWindows& win() { return shell->schematics()->windows(); }
    const Machine& machine() { return *shell->simulation().machine; }
    QString title(const char* form) {
        QMdiSubWindow* s = shell->subWindowOf(form);
        return s ? s->windowTitle() : QString();
    }
};

bool Red(const FormState& f, std::string_view c) {
    return f.BorderColor(c) == ActiveColour;
}

}  // namespace

class DeviceMemoryWindowsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Every line between the memory's control unit and the rest of the module shows its way by
    // a head, PDR's load and the data driver's enable as well as the lines into the bus control
    // unit: the control unit makes them all.
    void everyLineOfTheControlUnitShowsItsWay() {
        const auto lay = LoadLayout("v3_19");
        QVERIFY(lay);
        const LayoutItem* block = lay->find("Image2");
        QVERIFY(block);
        const QVector<ArrowHead> heads = ArrowHeads(*lay);
        QStringList faults;
        int lines = 0;
        for (const LayoutItem& w : lay->items) {
            if (w.kind != LayoutItem::Kind::Wire || w.slant || w.points.size() < 2) continue;
            const auto atBlock = [&](const QPointF& p) {
                return p.y() == block->rect.top() && p.x() >= block->rect.left() &&
                       p.x() <= block->rect.right();
            };
            if (!atBlock(w.points.first()) && !atBlock(w.points.last())) continue;
            ++lines;
            // The line: the wires that go on from it end to end.
            QVector<const LayoutItem*> line{&w};
            for (int k = 0; k < line.size(); ++k)
                for (const LayoutItem& o : lay->items)
                    if (o.kind == LayoutItem::Kind::Wire && !o.slant && !line.contains(&o) &&
                        (o.points.contains(line[k]->points.first()) ||
                         o.points.contains(line[k]->points.last())))
                        line.push_back(&o);
            bool head = false;
            for (const ArrowHead& h : heads)
                for (const LayoutItem* l : line)
                    for (int k = 0; k + 1 < l->points.size(); ++k)
                        head = head || QRectF(l->points[k], l->points[k + 1])
                                           .normalized()
                                           .adjusted(-30, -30, 30, 30)
                                           .contains(h.tip);
            if (!head) faults << w.name + " leaves the control unit without a head";
        }
        QVERIFY2(lines >= 8, qPrintable(QString::number(lines)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The RAM block of the memory window lists the memory from address 0000 in the More
    // window; the memory window stays open, disabled, beneath it.
    void ramBlockOpensTheMemoryListing() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        r.win().BlockClick("v3_1", "Image4");
        QCOMPARE(int(r.win().nav.ActiveWindowCode), 19);
        r.win().BlockClick("v3_19", "Image1");
        QMdiSubWindow* more = r.shell->subWindowOf("v3_32");
        QVERIFY(more);
        auto* w = qobject_cast<MoreWindow*>(more->widget());
        QVERIFY(w);
        QVERIFY(w->dumpText()->isVisible());
        QVERIFY(w->dumpText()->toPlainText().contains("0000"));
        QVERIFY(r.win().IsLoaded("v3_19"));
        QVERIFY(!r.shell->subWindowOf("v3_19")->isEnabled());
    }

    // The device windows of a controller's device and of a DMA unit's device: titles and Up
    // follow the unit, and the control unit window follows the device at every Clk+.
    void deviceWindowsFollowTheirUnit() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        r.win().BlockClick("v3_1", "Image7");  // one DMA unit: its window directly
        QCOMPARE(int(r.win().nav.ActiveWindowCode), 17);
        r.win().BlockClick("v3_17", "Image1");
        QCOMPARE(int(r.win().nav.SelectedUnit), 9);
        QCOMPARE(r.title("v3_181"), QString("DMA - Peripheral device"));
        r.win().BlockClick("v3_181", "Image2");
        QCOMPARE(r.title("v3_1812"), QString("DMA - Peripheral device - control unit"));
        for (int clock = 0; clock < 4; ++clock) {
            r.clk();
            const FormState& f = *r.win().Form("v3_1812");
            const DeviceSignals& s = r.machine().io.dev[9].sig;
            QCOMPARE(Red(f, "Line54(0)"), s.Tdevice == 0);
            QCOMPARE(Red(f, "Line46(2)"), s.q.DeviceRQ == 1);
        }
        // DRIMO_WINDOW_GRAB=<file.png> saves what the window looks like after the last clock.
        const QString grab = qEnvironmentVariable("DRIMO_WINDOW_GRAB");
        if (!grab.isEmpty() && r.shell->schematics()->view("v3_1812")) {
            r.shell->mainWindow()->show();
            r.shell->mainWindow()->grab().save(grab);
        }
        r.win().Step_UpCmdAlias();
        r.win().Step_UpCmdAlias();
        QCOMPARE(int(r.win().nav.ActiveWindowCode), 17);
        r.win().Step_UpCmdAlias();
        r.win().BlockClick("v3_1", "Image2");  // one KP1 unit: its window directly
        QCOMPARE(int(r.win().nav.ActiveWindowCode), 18);
        r.win().BlockClick("v3_18", "Image1");
        QCOMPARE(int(r.win().nav.SelectedUnit), 1);
        QCOMPARE(r.title("v3_181"), QString("PerCon - Peripheral device"));
        r.win().BlockClick("v3_181", "Image8");
        const FormState& regs = *r.win().Form("v3_1813");
        QCOMPARE(*regs.Find("Label7(0)")->caption, std::string("0th part"));
        QCOMPARE(*regs.Find("Label7(12)")->caption, std::string("highZ"));
        r.win().Step_UpCmdAlias();
        r.win().Step_UpCmdAlias();
        QCOMPARE(int(r.win().nav.ActiveWindowCode), 18);
    }
};

QTEST_MAIN(DeviceMemoryWindowsTest)
#include "device_memory_windows_test.moc"
