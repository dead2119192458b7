#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "core/painters/dma_painters.h"
#include "core/painters/pen.h"
#include "core/statefiles/settings_file.h"
#include "gui/app/app_shell.h"
#include "gui/app/main_window.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/step_panel.h"
#include "gui/windows/item_facing.h"
#include "gui/windows/layout.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

struct Rig : testing::ShellRig<> {
    Rig() : ShellRig("E", {true}) {}
};

}  // namespace

class DmaWindowsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Every tie of a flip-flop to "1" and every reset input under its inversion circle is
    // painted as the constant it is, as the controllers' pages paint theirs: a grey tie beside
    // red ones reads as a line nobody drives.
    void everyLineAtABlockHasAHead();
    void theControlSignalAreasAreFramed();
    void everyTieIsPainted() {
        QStringList faults;
        for (const char* form : {"v3_17", "v3_173", "v3_1731", "v3_1732", "v3_1733", "v3_174",
                                 "v3_1741", "v3_175", "v3_1751", "v3_176", "v3_1761", "v3_1762"}) {
            const std::optional<Layout> lay = LoadLayout(form);
            QVERIFY(lay);
            const std::span<const std::string> painted = DmaWindowControls(form);
            for (const LayoutItem& w : lay->items) {
                if (w.kind != LayoutItem::Kind::Wire || w.slant) continue;
                bool tie = false;
                for (const LayoutItem& t : lay->items) {
                    const bool one = t.kind == LayoutItem::Kind::Text && t.caption == "1";
                    const bool circle = t.kind == LayoutItem::Kind::Shape && t.shape == "ellipse";
                    if (!one && !circle) continue;
                    const QRectF near = t.rect.adjusted(-30, -30, 30, 30);
                    for (const QPointF& end : {w.points.first(), w.points.last()})
                        tie = tie || near.contains(end);
                }
                if (!tie) continue;
                const bool named = std::find(painted.begin(), painted.end(),
                                             w.name.toStdString()) != painted.end();
                if (!named)
                    faults << QString("%1: the tie %2 at (%3, %4) is not painted")
                                  .arg(form, w.name.isEmpty() ? "(unnamed)" : w.name)
                                  .arg(w.points.first().x())
                                  .arg(w.points.first().y());
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // The hold page of the only DMA unit, opened through the tree in the running program, is
    // painted on opening and after every Clk+: nobody requests the bus, so the shared hldr line
    // is olive and the received hldr blue, and the line goes to the processor alone.
    void holdPageFollowsEveryClock() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        SchematicWindows& win = r.shell->schematics()->windows();
        win.BlockClick("v3_1", "Image7");
        QCOMPARE(win.nav.ActiveWindowCode, std::int16_t{17});
        win.BlockClick("v3_17", "Image3");
        win.BlockClick("v3_173", "Image3");
        QCOMPARE(win.nav.ActiveWindowCode, std::int16_t{1732});
        const FormState* f = win.Form("v3_1732");
        QVERIFY(f);
        QCOMPARE(*f->Find("Label1(35)")->caption, std::string("CPU"));
        QCOMPARE(*f->Find("Label1(15)")->caption, std::string("CPU"));
        for (int clock = 1; clock <= 8; ++clock) {
            r.clk();
            f = win.Form("v3_1732");
            QVERIFY(f);
            QCOMPARE(f->BorderColor("Line7(7)"), std::optional<Rgb>(HighImpedanceColour));
            QCOMPARE(f->BorderColor("Line7(1)"), std::optional<Rgb>(InactiveColour));
            QCOMPARE(f->BorderColor("Line3"), std::optional<Rgb>(ActiveColour));
        }
        // DRIMO_WINDOW_GRAB=<file.png> saves what the window looks like after the last clock.
        const QString grab = qEnvironmentVariable("DRIMO_WINDOW_GRAB");
        if (!grab.isEmpty() && r.shell->schematics()->view("v3_1732")) {
            r.shell->mainWindow()->show();
            r.shell->mainWindow()->grab().save(grab);
        }
    }
};

// Every one-bit line that meets a block of a DMA page (a signal going in or coming out) shows
// the way it goes with a head, as its neighbours do.
void DmaWindowsTest::everyLineAtABlockHasAHead() {
    QStringList faults;
    for (const char* form : {"v3_17", "v3_172", "v3_173", "v3_174", "v3_175", "v3_176"}) {
        const std::optional<Layout> lay = LoadLayout(form);
        QVERIFY(lay);
        for (const LayoutItem& b : lay->items) {
            if (b.kind != LayoutItem::Kind::Image) continue;
            for (const LayoutItem& w : lay->items) {
                if (w.kind != LayoutItem::Kind::Wire || w.slant || !w.visible) continue;
                for (const QPointF& end : {w.points.first(), w.points.last()}) {
                    const QRectF edge = b.rect.adjusted(-15, -15, 15, 15);
                    const QRectF inner = b.rect.adjusted(15, 15, -15, -15);
                    if (!edge.contains(end) || inner.contains(end)) continue;
                    // The line the wire belongs to: the wires that go on from it end to end.
                    QVector<const LayoutItem*> line{&w};
                    for (int k = 0; k < line.size(); ++k)
                        for (const LayoutItem& o : lay->items)
                            if (o.kind == LayoutItem::Kind::Wire && !o.slant &&
                                !line.contains(&o) &&
                                (o.points.contains(line[k]->points.first()) ||
                                 o.points.contains(line[k]->points.last())))
                                line.push_back(&o);
                    bool head = false;
                    for (const LayoutItem& a : lay->items) {
                        if (a.kind != LayoutItem::Kind::Label || !IsArrow(a.caption)) continue;
                        for (const LayoutItem* l : line)
                            for (int k = 0; k + 1 < l->points.size(); ++k)
                                head = head || QRectF(l->points[k], l->points[k + 1])
                                                   .normalized()
                                                   .adjusted(-30, -30, 30, 30)
                                                   .contains(a.rect.center());
                    }
                    if (!head)
                        faults << QString("%1: %2 meets %3 at (%4, %5) without a head")
                                      .arg(form, w.name.isEmpty() ? "(unnamed)" : w.name, b.name)
                                      .arg(end.x())
                                      .arg(end.y());
                }
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
}

// The master's and the peripheral side's control units frame the generation of their own
// signals with its title: every gate of the page inside, the operating unit's block outside.
void DmaWindowsTest::theControlSignalAreasAreFramed() {
    for (const char* form : {"v3_174", "v3_176"}) {
        const std::optional<Layout> lay = LoadLayout(form);
        QVERIFY(lay);
        // The frame: thin static wires that go on from each other round to where they began.
        QPolygonF frame;
        for (const LayoutItem& w : lay->items) {
            if (w.kind != LayoutItem::Kind::Wire || !w.name.isEmpty() || w.pen != 1) continue;
            if (!frame.isEmpty() && frame.last() != w.points.first()) continue;
            frame += frame.isEmpty() ? w.points : QPolygonF(w.points.mid(1));
        }
        QVERIFY2(frame.size() > 3 && frame.first() == frame.last(),
                 qPrintable(QString(form) + ": no closed frame"));
        const LayoutItem* title = lay->find("Label3(22)");
        QVERIFY(title);
        QVERIFY2(frame.containsPoint(title->rect.center(), Qt::OddEvenFill),
                 qPrintable(QString(form) + ": the title stands outside the frame"));
        const LayoutItem* block = lay->find("Image2");
        QVERIFY(block);
        QVERIFY2(!frame.containsPoint(block->rect.center(), Qt::OddEvenFill),
                 qPrintable(QString(form) + ": the operating unit's block is inside the frame"));
        for (const LayoutItem& g : lay->items)
            if (g.kind == LayoutItem::Kind::Gate)
                QVERIFY2(frame.containsPoint(g.rect.center(), Qt::OddEvenFill),
                         qPrintable(QString("%1: the gate at (%2, %3) stands outside the frame")
                                        .arg(form)
                                        .arg(g.rect.x())
                                        .arg(g.rect.y())));
    }
}

QTEST_MAIN(DmaWindowsTest)
#include "dma_windows_test.moc"
