#include <QtTest>
#include <functional>
#include <set>
#include <tuple>

#include "core/painters/paint_dispatch.h"
#include "core/painters/painter_registry.h"
#include "core/painters/required_controls.h"
#include "core/windows/schematic_windows.h"
#include "core/windows/window_captions.h"
#include "core/windows/window_table.h"
#include "gui/windows/circuit_check.h"
#include "gui/windows/controller_gate_layout.h"
#include "gui/windows/gate_page_layout.h"
#include "gui/windows/general_register_layout.h"
#include "gui/windows/io_register_page_layout.h"
#include "gui/windows/layout.h"
#include "gui/windows/layout_check.h"
#include "gui/windows/signal_page_layout.h"
#include "tests/gui/layout_fixtures.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

// A layout of one item, for the checker's fixtures.
std::optional<Layout> One(const QString& items) {
    QString error;
    auto lay = ParseLayout(
        ("{\"format\": 2, \"form\": \"fixture\", \"items\": [" + items + "]}").toUtf8(), &error);
    if (!lay) qWarning() << error;
    return lay;
}

// Snapshots that drive every painter through its branches: all driven, nothing driven, and
// everything at 1.
std::vector<SnapshotView> Snapshots(SignalTableText& ones, SignalTableText& zeros) {
    for (auto& e : ones) e = "1";
    for (auto& e : zeros) e = "0";
    SnapshotView driven;
    driven.signalTable = &zeros;
    driven.DriveAll();
    SnapshotView undriven;
    undriven.signalTable = &ones;
    SnapshotView high;
    high.signalTable = &ones;
    high.DriveAll();
    high.hldrLevel = 1;
    high.kpIntaOut.fill(1);
    high.dmaIntaOut.fill(1);
    high.dmaHldaOut.fill(1);
    return {driven, undriven, high};
}

}  // namespace

class LayoutsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void everyLayoutParsesAndBelongsToAWindow() {
        const QStringList forms = DrawnForms();
        QVERIFY(!forms.isEmpty());
        for (const QString& form : forms) {
            QString error;
            const auto lay = LoadLayout(form, &error);
            QVERIFY2(lay.has_value(), qPrintable(form + ": " + error));
            QCOMPARE(lay->form, form);
            QVERIFY2(FindWindowByForm(form.toStdString()) != nullptr || form == "v3_sist",
                     qPrintable(form));
        }
    }

    // No window of the tree is left without its drawing: each form and companion strip loads.
    void everyWindowOfTheTreeHasItsDrawing() {
        int forms = 0;
        for (const SchematicWindow& w : SchematicWindowTable()) {
            for (std::string_view f : {w.form, w.companion}) {
                if (f.empty()) continue;
                const QString form = QString::fromUtf8(f.data(), static_cast<int>(f.size()));
                QString error;
                QVERIFY2(LoadLayout(form, &error).has_value(), qPrintable(form + ": " + error));
                ++forms;
            }
        }
        QCOMPARE(forms, 83);
    }

    // Every unknown key or bad value is refused, naming the file and the item.
    void malformedLayoutsAreRefusedWithAMessage() {
        const auto bad = ParserFixtures();
        const LayoutSource forms = [](const QString& form) -> std::optional<QByteArray> {
            QFile f(":/forms/" + form + ".json");
            if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
            return f.readAll();
        };
        (void)DrawnForms();  // registers the resources
        for (const auto& b : bad) {
            QString error;
            QVERIFY2(!ParseLayout(b.text.toUtf8(), &error, "fixture.json", forms).has_value(),
                     qPrintable(b.text));
            QVERIFY2(error.startsWith("fixture.json: ") || error.startsWith("nothing_here"),
                     qPrintable(error));
            QVERIFY2(error.contains(b.message), qPrintable(error + "  <- " + b.text));
        }
    }

    // Groups move what they hold; "names" makes one control per segment.
    void groupsAndSegmentNamesExpand() {
        const auto lay = One(kGroupDrawing);
        QVERIFY(lay);
        QCOMPARE(lay->find("A")->points, QPolygonF({QPointF(150, 300), QPointF(450, 300)}));
        QCOMPARE(lay->find("B")->points, QPolygonF({QPointF(450, 300), QPointF(450, 450)}));
        QCOMPARE(lay->find("L")->rect, QRectF(150, 315, 300, 180));
        QCOMPARE(lay->find("L")->text("E"), QString("c"));
        QCOMPARE(lay->find("L")->text("S"), QString("č"));
        // A bus named segment by segment is stored as a bus with one name: silver until painted.
        const auto buses = One(
            R"({"kind": "bus", "names": ["P", "Q"], "points": [[150, 300], [450, 300], [450, 600]]},
               {"kind": "bus", "name": "R", "points": [[900, 300], [900, 600]]})");
        QVERIFY(buses);
        QCOMPARE(buses->find("R")->colour, QColor(192, 192, 192));
        QCOMPARE(buses->find("P")->colour, QColor(192, 192, 192));
        QCOMPARE(buses->find("Q")->colour, QColor(192, 192, 192));
    }

    // An option button keeps the place it is given, off the grid or not, with its caption in
    // each language.
    void optionsReadAsGiven() {
        const auto lay = One(
            R"({"kind": "option", "name": "Option3D2", "rect": [3780, 5460, 1240, 225], "caption": {"S_CE": "č", "E": "c"}, "enabled": false})");
        QVERIFY(lay);
        const LayoutItem* o = lay->find("Option3D2");
        QVERIFY(o && o->kind == LayoutItem::Kind::Option);
        QCOMPARE(o->rect, QRectF(3780, 5460, 1240, 225));
        QCOMPARE(o->text("E"), QString("c"));
        QCOMPARE(o->text("S_CE"), QString("č"));
        QVERIFY(!o->enabled);
        QVERIFY(o->rect.contains(o->optionMark()) && o->rect.contains(o->optionCaption()));
        QVERIFY(o->optionMark().right() < o->optionCaption().left());
        QCOMPARE(CheckLayout(*lay), QStringList());
    }

    // Window 132 is window 131 with its own unit names and captions, nothing else.
    void anExtendingLayoutIsItsBasePlusItsDifferences() {
        const auto base = LoadLayout("v3_131");
        const auto ext = LoadLayout("v3_132");
        QVERIFY(base && ext);
        QCOMPARE(ext->form, QString("v3_132"));
        QCOMPARE(ext->items.size(), base->items.size());
        int differ = 0;
        for (int i = 0; i < base->items.size(); ++i) {
            const LayoutItem& a = base->items[i];
            const LayoutItem& b = ext->items[i];
            QCOMPARE(a.rect, b.rect);
            QCOMPARE(a.points, b.points);
            if (a.name != b.name || a.caption != b.caption) ++differ;
        }
        QCOMPARE(differ, 15);
        QCOMPARE(ext->find("Label5(14)")->caption, QString("PER7"));  // 131's Label5(38), renamed
        QCOMPARE(ext->find("Label5(12)")->caption, QString("2"));     // 131's Label5(14), renamed
        QVERIFY(ext->find("Label5(38)") == nullptr);
    }

    // A generated layout is what its table gives today (regenerate with drimo_render --generate).
    void generatedLayoutsAreTheirTablesDrawings() {
        for (const GeneratedForm& g : GeneratedForms()) {
            QFile f(QString(":/forms/") + g.form + ".json");
            QVERIFY2(f.open(QIODevice::ReadOnly), g.form);
            QCOMPARE(f.readAll(), SignalPageLayout(g.form, g.rows(), g.directHeight));
            const auto lay = LoadLayout(g.form);
            QVERIFY(lay);
            for (const SignalPageRow& row : g.rows()) {
                const LayoutItem* line =
                    lay->find(QString::fromUtf8(row.line.data(), int(row.line.size())));
                QVERIFY2(line && line->kind == LayoutItem::Kind::Wire, row.line.data());
                for (const SignalPageInput& in : row.inputs) {
                    if (!in.line.empty())
                        QVERIFY(lay->find(QString::fromUtf8(in.line.data(), int(in.line.size()))));
                }
            }
        }
    }

    // The microprogrammed units' gate pages are their tables' drawings too.
    // The general-register window is drawn from the table its painter colours from: the
    // committed file is the generator's output (regenerate with drimo_render --generate).
    void generalRegisterWindowIsItsTablesDrawing() {
        QFile f(":/forms/v3_1112.json");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), GeneralRegisterLayout());
    }

    void gatePagesAreTheirTablesDrawings() {
        for (const GatePage& page : MicroGatePages()) {
            const QString form = QString::fromUtf8(page.form.data(), int(page.form.size()));
            QFile f(":/forms/" + form + ".json");
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(form));
            QCOMPARE(f.readAll(), GatePageLayout(page));
        }
        for (const OpPage& page : MicroOpPages()) {
            const QString form = QString::fromUtf8(page.form.data(), int(page.form.size()));
            QFile f(":/forms/" + form + ".json");
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(form));
            QCOMPARE(f.readAll(), OpPageLayout(page));
        }
        for (const GateNetPage& page : ControllerGatePages()) {
            const QString form = QString::fromUtf8(page.form.data(), int(page.form.size()));
            QFile f(":/forms/" + form + ".json");
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(form));
            QCOMPARE(f.readAll(), ControllerGateLayout(page));
        }
    }

    // The register pages of the DMA and peripheral controllers are their tables' drawings, and
    // every control their painters write is drawn.
    void registerPagesAreTheirTablesDrawings() {
        QCOMPARE(IoRegisterPages().size(), std::size_t{7});
        for (const IoRegisterPage& page : IoRegisterPages()) {
            const QString form = QString::fromUtf8(page.form.data(), int(page.form.size()));
            QFile f(":/forms/" + form + ".json");
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(form));
            QCOMPARE(f.readAll(), IoRegisterPageLayout(page));
            const auto lay = LoadLayout(form);
            QVERIFY(lay);
            for (std::string_view n : IoRegisterPageControls(page)) {
                const QString name = QString::fromUtf8(n.data(), int(n.size()));
                QVERIFY2(lay->find(name), qPrintable(form + ": " + name));
            }
        }
    }

    // The checker over every drawn window: tidy, complete and readable, but for the findings the
    // allowance table names with their reasons; each allowance still covers a finding.
    void everyLayoutPassesTheChecker() {
        QStringList all;
        std::set<std::pair<QString, QString>> used;
        for (const QString& form : DrawnForms()) {
            const auto lay = LoadLayout(form);
            QVERIFY(lay);
            const QStringList found = CheckLayout(*lay);
            for (const QString& f : WithoutAllowances(form, found)) all << form + ": " + f;
            for (const LayoutAllowance& a : LayoutAllowances()) {
                if (form == a.form && !found.filter(QString::fromUtf8(a.finding)).isEmpty())
                    used.insert({a.form, a.finding});
            }
        }
        QVERIFY2(all.isEmpty(), qPrintable("\n" + all.join("\n")));
        for (const LayoutAllowance& a : LayoutAllowances()) {
            QVERIFY2(
                used.count({a.form, a.finding}) == 1,
                qPrintable(QString("an allowance no finding needs: ") + a.form + ": " + a.finding));
            QVERIFY(QString(a.why).size() > 10);
        }
    }

    // A caption that reads as a comparison, standing in a plain box, is refused in a text, a label
    // or the caption of a box that is no comparator, whatever its language; a level tied to a
    // name, an assignment, a transfer, a pin or a signal name is no comparison, and a lone "<" or
    // ">" is an arrow head where a line reaches it.
    void comparisonsWrittenAsTextAreRefused() {
        const QString rect = R"({"kind": "rect", "rect": [300, 1380, 1800, 360]}, )";
        const QString shape = R"({"kind": "shape", "rect": [300, 1380, 1800, 360]}, )";
        const QString alu = R"({"kind": "box", "box": "alu", "rect": [300, 1380, 1800, 360]}, )";
        // A text or label across the box, its caption written as JSON.
        const auto text = [](const QString& kind, const QString& caption) {
            return QString(R"({"kind": "%1", "rect": [315, 1485, 1770, 150], "%2": %3, "size": 7,
                              "align": "center"})")
                .arg(kind, kind == "text" ? "text" : "caption", caption);
        };
        const auto quoted = [](const QString& caption) { return QString(R"("%1")").arg(caption); };
        // An arrow head ending a wire that enters the box.
        const QString arrowOnWire =
            R"({"kind": "wire", "points": [[150, 1560], [450, 1560]]},
               {"kind": "label", "rect": [450, 1500, 120, 120], "caption": ">"})";
        const QString arrowBackOnWire =
            R"({"kind": "wire", "points": [[150, 1560], [570, 1560]]},
               {"kind": "label", "rect": [450, 1500, 120, 120], "caption": "<"})";
        const struct {
            QString items;
            bool refused;
        } cases[] = {
            {rect + text("text", quoted("0?")), true},
            {rect + text("text", quoted("A=B")), true},
            {rect + text("text", quoted("A>B")), true},
            {rect + text("text", quoted("A < B")), true},
            {rect + text("text", quoted("CMP")), true},
            {rect + text("text", quoted("= 0")), true},
            {rect + text("text", quoted("=")), true},
            {rect + text("text", quoted("= 1111")), true},
            {rect + text("text", quoted("≠")), true},
            {rect + text("text", quoted("A ≤ B")), true},
            {rect + text("text", quoted("≥ 0")), true},
            {rect + text("text", quoted("==")), true},
            {rect + text("text", quoted("A = B")), true},
            {rect + text("label", quoted("COMP")), true},
            {rect + text("label", quoted("cmp")), true},
            {rect + text("label", quoted("Comparator")), true},
            {rect + text("text", quoted("<")), true},
            {rect + text("label", quoted(">")), true},
            {shape + text("label", quoted("A=B")), true},
            {alu + text("text", quoted("A>B")), true},
            {R"({"kind": "box", "box": "alu", "rect": [300, 1380, 1800, 360], "caption": "CMP"})",
             true},
            {rect + text("text", R"({"S_CE": "Z", "S": "Z", "E": "Z = 0?"})"), true},
            {rect + text("text", quoted("R1 := R2 + 1")), false},
            {rect + text("text", quoted("V() = 1")), false},
            {rect + text("text", quoted("mr = 1")), false},
            {rect + text("text", quoted("( 2 - 2 ) x 16")), false},
            {rect + text("text", quoted("X =")), false},
            {rect + text("text", quoted("A -> B")), false},
            {rect + text("text", quoted("IR<15..8>")), false},
            {rect + text("label", quoted("hldr - CPU")), false},
            {rect + text("label", quoted("intr1.2")), false},
            {rect + text("label", quoted("clk")), false},
            {rect + text("label", quoted("COMPUTER")), false},
            {rect + arrowOnWire, false},
            {rect + arrowBackOnWire, false},
            // Outside any box, or in a comparator, it is a comparator's name or its sign.
            {text("text", quoted("A > B")), false},
            {R"({"kind": "box", "box": "comparator", "rect": [300, 1380, 1800, 360]}, )" +
                 text("text", quoted("A = B")),
             false},
        };
        for (const auto& c : cases) {
            const auto lay = One(c.items);
            QVERIFY2(lay, qPrintable(c.items));
            const QStringList found = CheckLayout(*lay).filter("which is no comparator");
            QVERIFY2(found.isEmpty() != c.refused,
                     qPrintable(c.items + "\n" + CheckLayout(*lay).join("\n")));
        }
    }

    // A flip-flop or register drawn as a plain box (a wedge on its edge, a "clk" or "mr" pin name
    // inside) is read by nothing; drawn as a register it is, and a "clk" or wedge beside it or
    // in a large frame around it is no such box.
    void clockedElementsDrawnAsBoxesAreRefused() {
        const QString rect = R"({"kind": "rect", "rect": [1500, 600, 900, 900]}, )";
        const QString wedge =
            R"({"kind": "wire", "points": [[1500, 990], [1590, 1050]], "slant": true},
                                 {"kind": "wire", "points": [[1590, 1050], [1500, 1110]], "slant": true})";
        const auto pin = [](const char* name) {
            return QString(
                       R"({"kind": "text", "rect": [1530, 1260, 300, 150], "text": "%1", "size": 7})")
                .arg(name);
        };
        const struct {
            QString items;
            bool refused;
        } cases[] = {
            {rect + wedge, true},
            {rect + pin("clk"), true},
            {rect + pin("mr"), true},
            {R"({"kind": "shape", "rect": [1500, 600, 900, 900]}, )" + pin("mr"), true},
            {R"({"kind": "register", "rect": [1500, 600, 900, 900], "pins": ["D", "clk"]})", false},
            {rect + pin("R"), false},
            // Inside a large frame, beside the box it labels: the frame is no element.
            {R"({"kind": "rect", "rect": [300, 300, 6000, 3000]},
                {"kind": "register", "rect": [1500, 600, 900, 900], "pins": ["D", "clk"]},
                {"kind": "text", "rect": [900, 1500, 300, 150], "text": "CLK", "size": 7})",
             false},
        };
        for (const auto& c : cases) {
            const auto lay = One(c.items);
            QVERIFY2(lay, qPrintable(c.items));
            const QStringList found = CheckLayout(*lay).filter("a clocked element is drawn");
            QVERIFY2(found.isEmpty() != c.refused,
                     qPrintable(c.items + "\n" + CheckLayout(*lay).join("\n")));
        }
    }

    // Each broken fixture is refused with its own finding.
    void theCheckerRefusesBrokenFixtures() {
        const auto bad = CheckerFixtures();
        QStringList missed;
        for (const auto& b : bad) {
            const auto lay = One(b.text);
            QVERIFY2(lay, qPrintable(b.text));
            const QStringList faults = CheckLayout(*lay);
            if (!faults.join("\n").contains(b.message))
                missed << b.message + " not in:\n" + faults.join("\n");
        }
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join("\n\n")));
        // And the same drawing done right passes.
        const auto good = One(kBlock + kGoodDrawing);
        QVERIFY(good);
        QCOMPARE(CheckLayout(*good), QStringList());
        // Heads at both ends of a line that passes through into a block are no second head.
        const auto through = One(kBlock + kPassThrough);
        QVERIFY(through);
        QVERIFY2(CheckLayout(*through).isEmpty(), qPrintable(CheckLayout(*through).join("\n")));
        const auto gates = One(kBlock + ", " + kGoodGates);
        QVERIFY(gates);
        QVERIFY2(CheckLayout(*gates).isEmpty(), qPrintable(CheckLayout(*gates).join("\n")));
        const auto compared = One(kBlock + kComparisonInAComparator);
        QVERIFY(compared);
        QVERIFY2(CheckLayout(*compared).isEmpty(), qPrintable(CheckLayout(*compared).join("\n")));
        // A drawing taller than its window.
        const auto tall = ParseLayout(kTooTall.toUtf8(), nullptr);
        QVERIFY(tall);
        QVERIFY2(CheckLayout(*tall).join("\n").contains(
                     "v3_19: the drawing (9600 x 6765) does not fit its window (9600 x 6180)"),
                 qPrintable(CheckLayout(*tall).join("\n")));
        // A window that counts its barred outputs, drawing none.
        const auto outputs = ParseLayout(kUnbarredOutputs.toUtf8(), nullptr);
        QVERIFY(outputs);
        QVERIFY2(CheckLayout(*outputs).join("\n").contains(
                     "v3_1133: 0 barred \"Q\" drawn, where the window has 3"),
                 qPrintable(CheckLayout(*outputs).join("\n")));
        // A width mark the painter colours shows a value colour on static drawing.
        const auto mark = ParseLayout(kPaintedWidthMark.toUtf8(), nullptr);
        QVERIFY(mark);
        QVERIFY2(CheckLayout(*mark).join("\n").contains(
                     "Line22(1): a width mark the painter colours, at 5100,420"),
                 qPrintable(CheckLayout(*mark).join("\n")));
        // A unit's own active-high hldr barred like the bus line.
        const auto own = ParseLayout(kOwnSignalBarred.toUtf8(), nullptr);
        QVERIFY(own);
        QVERIFY2(CheckLayout(*own).join("\n").contains(
                     "v3_1732: 2 barred \"hldr\" drawn, where the window has 1"),
                 qPrintable(CheckLayout(*own).join("\n")));
        const auto strip = ParseLayout(kStripUnderItsForm.toUtf8(), nullptr);
        QVERIFY(strip);
        QVERIFY2(CheckLayout(*strip).join("\n").contains(
                     "v3_1174p: the strip's drawing reaches 65 twips under its form"),
                 qPrintable(CheckLayout(*strip).join("\n")));
        // A reset input meeting its register without the inversion circle.
        const auto reset = ParseLayout(kResetWithoutCircle.toUtf8(), nullptr);
        QVERIFY(reset);
        const QString resets = CheckLayout(*reset).join("\n");
        QVERIFY2(resets.contains("text \"mr\" at 810,1350: the reset input wire at 750,1230 "
                                 "meets register at 300,600 at 750,1230 without its inversion "
                                 "circle"),
                 qPrintable(resets));
        QVERIFY2(!resets.contains("2610,1350"), qPrintable(resets));
        // Every window draws it so, the I/O units' too; a circle nearer the name than another
        // pin's wire is the name's.
        const auto ioReset = ParseLayout(kIoResetWithoutCircle.toUtf8(), nullptr);
        QVERIFY(ioReset);
        const QString ioResets = CheckLayout(*ioReset).join("\n");
        QVERIFY2(
            ioResets.contains("text \"mr=1\" at 570,1335: the reset input wire at 525,1320 "
                              "meets rect at 300,600 at 525,1320 without its inversion circle"),
            qPrintable(ioResets));
        QVERIFY2(!ioResets.contains("2190,1110"), qPrintable(ioResets));
        // A register's own reset pin: its wire ends on the circle the register draws, once.
        const auto pins = ParseLayout(kRegisterResetPins.toUtf8(), nullptr);
        QVERIFY(pins);
        const QString pinFaults = CheckLayout(*pins).join("\n");
        for (const char* expected :
             {"register at 600,300: the reset input wire at 300,750 runs through its inversion "
              "circle to the edge at 600,750",
              "register at 2400,300: no wire ends on the inversion circle of its reset at "
              "2310,750",
              "shape at 4110,705: a second inversion circle over the reset of register at "
              "4200,300"})
            QVERIFY2(pinFaults.contains(expected), qPrintable(expected + ("\n" + pinFaults)));
        QVERIFY2(!pinFaults.contains("6000,300") && !pinFaults.contains("5910,750"),
                 qPrintable(pinFaults));
        // A window that leaves out what its Part names.
        const auto bare = ParseLayout(R"({"format": 2, "form": "v3_11", "items": []})", nullptr);
        QVERIFY(bare);
        const QString found = CheckLayout(*bare).join("\n");
        QVERIFY2(found.contains("Image4: named for the window but not drawn"), qPrintable(found));
        QVERIFY2(found.contains("Label27: named for the window but not drawn"), qPrintable(found));
    }

    void paintersWriteOnlyControlsTheirLayoutHas() {
        SignalTableText ones, zeros;
        const auto snaps = Snapshots(ones, zeros);
        for (const QString& form : DrawnForms()) {
            const auto lay = LoadLayout(form);
            QVERIFY(lay);
            const WindowPainter paint = FindPainter(form.toStdString());
            if (paint == nullptr) continue;
            for (const SnapshotView& snap : snaps) {
                PainterPen pen;
                pen.SetDefault();
                pen.ApplyDefault();
                RecordingFormState state(form.toStdString());
                paint(PaintContext{snap, pen, 9}, state);
                for (const auto& w : state.writes()) {
                    QVERIFY2(lay->find(QString::fromStdString(w.control)) != nullptr,
                             qPrintable(form + " lacks " + QString::fromStdString(w.control)));
                }
            }
        }
    }

    // Opens every window by its blocks, in every language and with several unit counts, and
    // checks that whatever Load, the group preparation and the painters wrote is drawn.
    void windowHandlersWriteOnlyDrawnControls() {
        QHash<QString, Layout> layouts;
        for (const QString& form : DrawnForms()) layouts.insert(form, *LoadLayout(form));
        SignalTableText ones;
        for (auto& e : ones) e = "1";
        SnapshotView snap;
        snap.signalTable = &ones;
        PainterPen pen;
        ActivationPainter painter{snap, pen};
        struct Shell : WindowShell {
        } shell;
        const UnitCounts configs[] = {{0, 0, 0}, {1, 1, 1}, {2, 3, 4}, {4, 4, 1}};
        for (const char* lang : {"S", "S_CE", "E"}) {
            for (const UnitCounts& n : configs) {
                for (int kind = 0; kind <= 3; ++kind) {
                    std::set<int> seen;
                    std::function<void(SchematicWindows&, int)> check = [&](SchematicWindows& win,
                                                                            int) {
                        for (const std::string& f : win.LoadedForms()) {
                            const QString form = QString::fromStdString(f);
                            if (!layouts.contains(form)) continue;
                            for (const auto& [name, st] : win.Form(f)->controls()) {
                                QVERIFY2(
                                    layouts[form].find(QString::fromStdString(name)),
                                    qPrintable(form + " lacks " + QString::fromStdString(name) +
                                               " (" + lang + ")"));
                            }
                        }
                    };
                    // Breadth-first over the tree; each window reached by replaying its path.
                    std::vector<std::vector<std::pair<std::string, std::string>>> paths{{}};
                    for (std::size_t i = 0; i < paths.size(); ++i) {
                        const std::string language(lang);
                        SchematicWindows win(shell);
                        win.settings.UnitCount = n;
                        win.settings.ControlUnitKind = kind;
                        win.language = &language;
                        win.painter = &painter;
                        win.OpenSystemWindow();
                        for (const auto& [f, b] : paths[i]) win.BlockClick(f, b);
                        const int code = win.nav.ActiveWindowCode;
                        check(win, code);
                        const SchematicWindow& w = *FindSchematicWindow(code);
                        for (const WindowBlock& b : w.blocks) {
                            if (!win.BlockActs(w.form, b.control)) continue;
                            SchematicWindows probe(shell);
                            probe.settings = win.settings;
                            probe.language = &language;
                            probe.painter = &painter;
                            probe.OpenSystemWindow();
                            for (const auto& [f, bb] : paths[i]) probe.BlockClick(f, bb);
                            probe.BlockClick(w.form, b.control);
                            if (seen.insert(probe.nav.ActiveWindowCode).second) {
                                auto next = paths[i];
                                next.emplace_back(std::string(w.form), std::string(b.control));
                                paths.push_back(next);
                            }
                        }
                    }
                }
            }
        }
    }

    // The layout holds each stored caption; the caption tables only what Load changes, on labels
    // the layout draws.
    void captionTablesChangeOnlyDrawnLabels() {
        for (const QString& form : DrawnForms()) {
            const auto lay = LoadLayout(form);
            const SchematicWindow* w = FindWindowByForm(form.toStdString());
            if (w == nullptr) continue;
            for (const CaptionChange& c : WindowCaptions(w->code)) {
                const LayoutItem* lc =
                    lay->find(QString::fromUtf8(c.control.data(), int(c.control.size())));
                QVERIFY2(lc && lc->kind == LayoutItem::Kind::Label,
                         qPrintable(form + " " +
                                    QString::fromUtf8(c.control.data(), int(c.control.size()))));
                QVERIFY2(lc->captions.isEmpty(),
                         "a changed caption has its other languages in one place only");
            }
        }
    }

    // The static texts every I/O window shows: each unit's drops in 133, the chain's legend in 17
    // and 1831 (with the next unit named at 17's outputs), every valid-bit row's select in 1811,
    // the clock of the step counters of 184 and 185.
    void theIoWindowsDrawTheirStaticTexts() {
        struct Row {
            const char* form;
            const char* text;
            int count;
        };
        const Row rows[] = {
            {"v3_133", "intr", 4}, {"v3_133", "hldr", 5},  {"v3_133", "DBUS  ABUS", 4},
            {"v3_17", "i", 1},     {"v3_17", "i+1", 3},    {"v3_1831", "CPU - inta", 1},
            {"v3_1831", "i", 1},   {"v3_1831", "i+1", 1},  {"v3_1811", "Vw0", 1},
            {"v3_1811", "Vw1", 1}, {"v3_1811", "Vw14", 1}, {"v3_1811", "Vw15", 1},
            {"v3_184", "CLK", 1},  {"v3_184", "clk", 1},   {"v3_185", "CLK", 1},
            {"v3_185", "clk", 1},
        };
        for (const Row& r : rows) {
            const auto lay = LoadLayout(r.form);
            QVERIFY(lay);
            int found = 0;
            for (const LayoutItem& it : lay->items) found += it.isText() && it.caption == r.text;
            QVERIFY2(found == r.count, qPrintable(QString("%1: %2 \"%3\", not %4")
                                                      .arg(r.form)
                                                      .arg(found)
                                                      .arg(r.text)
                                                      .arg(r.count)));
        }
        // 191's access-time counter names its four pins inside its box.
        const auto time = LoadLayout("v3_191");
        QVERIFY(time);
        QRectF box;
        for (const LayoutItem& it : time->items) {
            if (it.kind == LayoutItem::Kind::Register && it.caption == "TIME") box = it.rect;
        }
        QVERIFY(!box.isEmpty());
        QStringList pins;
        for (const LayoutItem& it : time->items)
            if (it.isText() && box.contains(it.rect)) pins << it.caption;
        for (const char* pin : {"ld", "dec", "clk", "mr"})
            QVERIFY2(pins.contains(pin), qPrintable(QString("TIME lacks ") + pin));
        // 18's interface names its three chain pins inside its block, and 181 names the entry
        // selects the entry-number block sends to the registers.
        const std::tuple<const char*, const char*, const char*> inside[] = {
            {"v3_18", "Image3", "intr"},
            {"v3_18", "Image3", "intain"},
            {"v3_18", "Image3", "intaout"},
            {"v3_181", nullptr, "V(0)...V(15)"},
        };
        for (const auto& [form, block, text] : inside) {
            const auto lay = LoadLayout(form);
            QVERIFY(lay);
            const QRectF within = block ? lay->find(block)->rect : QRectF(0, 0, 9600, 6180);
            int found = 0;
            for (const LayoutItem& it : lay->items)
                found += it.isText() && it.caption == text && within.contains(it.rect);
            QVERIFY2(found == 1,
                     qPrintable(QString("%1: %2 \"%3\"").arg(form).arg(found).arg(text)));
        }
        // A chain position is no pin: 17's "i" stands in its legend, outside every block, and
        // 173's under the title of its interrupt block, clear of the lines at either edge.
        const auto overview = LoadLayout("v3_17");
        QVERIFY(overview);
        for (const LayoutItem& it : overview->items) {
            if (!it.isText() || it.caption != "i") continue;
            for (const LayoutItem& b : overview->items)
                QVERIFY2(b.kind != LayoutItem::Kind::Image || !b.rect.intersects(it.rect),
                         qPrintable("v3_17: \"i\" inside " + b.name));
        }
        const auto busUnit = LoadLayout("v3_173");
        QVERIFY(busUnit);
        const LayoutItem* index = busUnit->find("Label1(7)");
        const LayoutItem* service = busUnit->find("Image1");
        QVERIFY(index && service);
        const double third = service->rect.width() / 3;
        QVERIFY(index->rect.left() > service->rect.left() + third &&
                index->rect.right() < service->rect.right() - third);
        QVERIFY(index->rect.top() >= busUnit->find("Label2(26)")->rect.bottom());
    }

    // 1731's Or gate that clears FFintr is read as wired to FFintr's R input, not joined by a
    // name of its own.
    void theClearOfFFintrIsWiredToItsFlipFlop() {
        const auto lay = LoadLayout("v3_1731");
        QVERIFY(lay);
        const Circuit c = ReadCircuit(*lay);
        int clear = -1;
        for (const Circuit::Gate& g : c.gates)
            if (lay->items[g.item].gate == "or") clear = g.output;
        QVERIFY(clear >= 0);
        bool reaches = false;
        for (int item : c.netItems[clear]) reaches = reaches || lay->items[item].name == "Line8(9)";
        QVERIFY(reaches);
        for (const LayoutItem& it : lay->items) QVERIFY(!it.isText() || it.caption != "clrintr");
    }

    // Every control the window's Part names as painted is drawn.
    void requiredControlsAreDrawn() {
        int checked = 0;
        for (const QString& form : DrawnForms()) {
            const auto lay = LoadLayout(form);
            for (std::string_view name : RequiredControls(form.toStdString())) {
                ++checked;
                QVERIFY2(lay->find(QString::fromUtf8(name.data(), int(name.size()))),
                         qPrintable(form + " lacks " +
                                    QString::fromUtf8(name.data(), int(name.size()))));
            }
        }
        QVERIFY(checked > 300);
    }

    void blocksAreDrawnAsBlocks() {
        for (const QString& form : DrawnForms()) {
            const auto lay = LoadLayout(form);
            const SchematicWindow* w = FindWindowByForm(form.toStdString());
            if (w && w->form == form.toStdString()) {
                for (const WindowBlock& b : w->blocks) {
                    const LayoutItem* c =
                        lay->find(QString::fromUtf8(b.control.data(), int(b.control.size())));
                    QVERIFY2(
                        c && c->kind == LayoutItem::Kind::Image,
                        qPrintable(form + " block " +
                                   QString::fromUtf8(b.control.data(), int(b.control.size()))));
                }
            }
        }
    }
};

QTEST_MAIN(LayoutsTest)
#include "layouts_test.moc"
