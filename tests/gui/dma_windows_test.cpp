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
#include "gui/windows/layout_check.h"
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
    // is olive and the received hldr blue, the processor's hlda is down, and the line goes to the
    // processor alone.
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
            // With the processor's hlda down nothing holds a request back.
            QCOMPARE(f->BorderColor("Line40"), std::optional<Rgb>(InactiveColour));
            QCOMPARE(f->BorderColor("Line41"), std::optional<Rgb>(InactiveColour));
            QCOMPARE(f->BorderColor("Line42"), std::optional<Rgb>(ActiveColour));
        }
        // DRIMO_WINDOW_GRAB=<file.png> saves what the window looks like after the last clock.
        const QString grab = qEnvironmentVariable("DRIMO_WINDOW_GRAB");
        if (!grab.isEmpty() && r.shell->schematics()->view("v3_1732")) {
            r.shell->mainWindow()->show();
            r.shell->mainWindow()->grab().save(grab);
        }
    }
};

// The lines a block of a DMA page drives, by one of their wires' names or a bus's id: the
// block's window makes them, so they leave the block; `both`: it also reads them, and they show
// both ways. Every other line at a block enters it.
struct Driven {
    const char* form;
    const char* block;
    const char* line;
    bool both = false;
};
const Driven kDriven[] = {
    {"v3_17", "Image2", "Line1(12)", true},  // DBUS: the registers read it and drive it
    {"v3_17", "Image2", "Line1(14)"},        // ABUS, from AR1 and AR2
    {"v3_17", "Image2", "POUT"},
    {"v3_17", "Image2", "Line1(15)"},        // pstop
    {"v3_17", "Image3", "Line1(29)", true},  // FCBUS
    {"v3_17", "Image3", "Line1(9)", true},   // RDBUS: read as a slave, driven as master
    {"v3_17", "Image3", "Line1(10)", true},  // WRBUS
    {"v3_17", "Image3", "Line1(0)"},         // hldr
    {"v3_17", "Image3", "Line1(4)"},         // hldaout
    {"v3_17", "Image3", "Line1(11)"},        // intr
    {"v3_17", "Image3", "Line1(8)"},         // intaout
    {"v3_17", "Image1", "Line1(32)"},        // reqrd_done
    {"v3_17", "Image1", "Line1(30)"},        // reqwr_done
    {"v3_17", "Image4", "Line1(36)"},        // reqrd
    {"v3_17", "Image4", "Line1(38)"},        // reqwr
    {"v3_172", "Image1", "Line2(0)", true},  // DBUS
    {"v3_172", "Image3", "Line2(1)", true},  // DBUS
    {"v3_172", "Image5", "Line2(6)", true},  // DBUS
    {"v3_172", "Image5", "Line13(5)"},       // done
    {"v3_172", "Image5", "Line1(2)"},        // ABUS
    {"v3_173", "Image6", "Line10(4)"},       // enFFC
    {"v3_173", "Image6", "Line10(7)"},       // OEread: read and enrw, made in the block
    {"v3_173", "Image6", "Line10(8)"},       // OEwrite
    {"v3_173", "Image6", "Line18(2)"},       // RDBUS
    {"v3_173", "Image6", "Line18(1)"},       // WRBUS
    {"v3_173", "Image3", "Line19(3)"},       // hldas, enrw
    {"v3_173", "Image3", "Line12(0)"},       // hldr
    {"v3_173", "Image3", "Line18(0)"},       // hldaout
    {"v3_173", "Image1", "Line19(0)"},       // intas
    {"v3_173", "Image1", "Line12(11)"},      // intr3
    {"v3_173", "Image1", "Line18(8)"},       // intaout
    {"v3_176", "Image4", "Line6(3)"},        // bv3
    {"v3_176", "Image4", "Line6(2)"},        // bv2
    {"v3_176", "Image4", "Line6(1)"},        // bv1
    {"v3_176", "Image4", "Line6(0)"},        // bv0
    {"v3_176", "Image4", "Line47(0)"},       // ldCNT
};

// Every line that meets a block of a DMA page (a signal going in or coming out) shows the way it
// goes with a head, as its neighbours do: away from the block where the block's window drives
// it, into the block where the window only reads it, both ways where it does both.
void DmaWindowsTest::everyLineAtABlockHasAHead() {
    QStringList faults;
    QSet<QString> used;
    for (const char* form : {"v3_17", "v3_172", "v3_173", "v3_174", "v3_175", "v3_176"}) {
        const std::optional<Layout> lay = LoadLayout(form);
        QVERIFY(lay);
        const QVector<ArrowHead> heads = ArrowHeads(*lay);
        const auto called = [](const LayoutItem& it, const QString& n) {
            return it.name == n || it.id == n;
        };
        for (const LayoutItem& b : lay->items) {
            if (b.kind != LayoutItem::Kind::Image) continue;
            for (const LayoutItem& w : lay->items) {
                if (!w.isWire() || w.slant || !w.visible) continue;
                for (const QPointF& end : {w.points.first(), w.points.last()}) {
                    const QRectF edge = b.rect.adjusted(-15, -15, 15, 15);
                    const QRectF inner = b.rect.adjusted(15, 15, -15, -15);
                    if (!edge.contains(end) || inner.contains(end)) continue;
                    // The line the wire belongs to: the wires that go on from it end to end.
                    QVector<const LayoutItem*> line{&w};
                    for (int k = 0; k < line.size(); ++k)
                        for (const LayoutItem& o : lay->items)
                            if (o.kind == w.kind && !o.slant && !line.contains(&o) &&
                                (o.points.contains(line[k]->points.first()) ||
                                 o.points.contains(line[k]->points.last())))
                                line.push_back(&o);
                    // Its segments, each turned to run away from the block.
                    QVector<QLineF> away;
                    QVector<QPointF> reached{end};
                    for (int k = 0; k < reached.size(); ++k)
                        for (const LayoutItem* l : line)
                            for (int s = 0; s + 1 < l->points.size(); ++s) {
                                const QPointF a = l->points[s], c = l->points[s + 1];
                                if (a == reached[k] && !reached.contains(c)) {
                                    away.push_back(QLineF(a, c));
                                    reached.push_back(c);
                                } else if (c == reached[k] && !reached.contains(a)) {
                                    away.push_back(QLineF(c, a));
                                    reached.push_back(a);
                                }
                            }
                    bool in = false, out = false;
                    for (const ArrowHead& h : heads) {
                        const QPointF way = h.caption == ">"   ? QPointF(1, 0)
                                            : h.caption == "<" ? QPointF(-1, 0)
                                            : h.caption == "^" ? QPointF(0, -1)
                                                               : QPointF(0, 1);
                        for (const QLineF& s : away) {
                            const QPointF along = (s.p2() - s.p1()) / s.length();
                            const double dot = QPointF::dotProduct(way, along);
                            if (std::fabs(dot) < 0.9) continue;
                            if (!QRectF(s.p1(), s.p2())
                                     .normalized()
                                     .adjusted(-30, -30, 30, 30)
                                     .contains(h.tip))
                                continue;
                            (dot > 0 ? out : in) = true;
                            break;
                        }
                    }
                    const Driven* driven = nullptr;
                    for (const Driven& d : kDriven)
                        for (const LayoutItem* l : line)
                            if (QString(d.form) == form && b.name == d.block && called(*l, d.line))
                                driven = &d;
                    if (driven) used.insert(QString("%1 %2 %3").arg(form, b.name, driven->line));
                    const bool leaves = driven != nullptr;
                    const bool enters = !leaves || driven->both;
                    QString fault;
                    if (leaves && !out) fault = "leaves it without a head that says so";
                    if (enters && !in) fault = "enters it without a head that says so";
                    if (!leaves && out) fault = "enters it under a head pointing away from it";
                    if (!enters && in) fault = "leaves it under a head pointing into it";
                    if (!fault.isEmpty())
                        faults << QString("%1: %2 meets %3 at (%4, %5) and %6")
                                      .arg(form, w.name.isEmpty() ? w.id : w.name, b.name)
                                      .arg(end.x())
                                      .arg(end.y())
                                      .arg(fault);
                }
            }
        }
    }
    for (const Driven& d : kDriven)
        if (!used.contains(QString("%1 %2 %3").arg(d.form, d.block, d.line)))
            faults << QString("%1: %2 does not meet %3").arg(d.form, d.line, d.block);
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
