#include "gui/windows/schematic_view.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>
#include <functional>
#include <set>

#include "core/platform/null_host.h"
#include "core/windows/form_state.h"
#include "core/windows/option_mark.h"
#include "core/windows/window_table.h"
#include "gui/app/main_window.h"
#include "gui/windows/schematic_host.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

// The configuration the windows read: the program state's working parameters.
void SetUnits(AppState& state, UnitCounts n, int kind) {
    ParameterSet& p = state.params().WorkingParameters;
    p.UnitCount[IoGroup::KP1] = n[0];
    p.UnitCount[IoGroup::KP2] = n[1];
    p.UnitCount[IoGroup::DMA] = n[2];
    p.ControlUnitKind = kind;
}

SchematicView* ActiveView(SchematicHost& host) {
    const SchematicWindow* w = FindSchematicWindow(host.windows().nav.ActiveWindowCode);
    return w ? host.view(QString::fromUtf8(w->form.data(), int(w->form.size()))) : nullptr;
}

void Click(SchematicView* v, const QString& block) {
    QTest::mouseClick(v, Qt::LeftButton, {}, v->blockCentre(block));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One form of a block and two option buttons, one of them inside the block.
class OptionSource : public ViewSource {
  public:
    FormState form{"fx"};
    const FormState* State(const QString&) const override { return &form; }
    QStringList Blocks(const QString&) const override { return {"B"}; }
    bool Acts(const QString&, const QString&) const override { return true; }
};

const char* const kOptionForm = R"({"format": 2, "form": "fx", "items": [
    {"kind": "image", "name": "B", "rect": [3000, 3000, 3000, 1500], "caption": "B"},
    {"kind": "option", "name": "O1", "rect": [3780, 3250, 1240, 225], "caption": "one"},
    {"kind": "option", "name": "O2", "rect": [300, 300, 1240, 225], "caption": "two"}]})";

}  // namespace

// A block that lists the memory instead of opening a window.
static bool IsListingBlock(const QString& form, const QString& block) {
    const SchematicWindow* w = FindWindowByForm(form.toStdString());
    if (w == nullptr) return false;
    for (const WindowBlock& b : w->blocks) {
        if (QString::fromUtf8(b.control.data(), int(b.control.size())) == block)
            return b.child == kChildMemoryDump;
    }
    return false;
}

class SchematicViewTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Every window of the tree opens in the view by clicking its block and closes by a
    // double-click, for every control-unit kind.
    void everyWindowOpensByMouseAndGoesUp() {
        std::set<int> reached;
        const UnitCounts configs[] = {{1, 1, 1}, {4, 4, 4}};
        for (int kind = 0; kind <= 3; ++kind) {
            for (const UnitCounts& n : configs) {
                MainWindow main;
                NullHost quiet;
                AppState state(quiet);
                SchematicHost host(main.childArea(), state);
                SetUnits(state, n, kind);
                main.show();
                host.openSystemWindow();
                std::set<int> seen;
                // Depth-first walk: open each block, look at the child, go back up.
                std::function<void(int)> walk = [&](int code) {
                    reached.insert(code);
                    seen.insert(code);
                    SchematicView* v = ActiveView(host);
                    QVERIFY(v);
                    QVERIFY(v->isVisible());
                    for (const QString& b : v->blockNames()) {
                        SchematicView* parent = ActiveView(host);
                        const QString form = parent->form();
                        if (!host.windows().BlockActs(form.toStdString(), b.toStdString()))
                            continue;
                        if (IsListingBlock(form, b)) {
                            // The RAM block lists the memory; its window stays open.
                            Click(parent, b);
                            QCOMPARE(int(host.windows().nav.ActiveWindowCode), code);
                            QVERIFY(host.view(form));
                            continue;
                        }
                        Click(parent, b);  // closes the parent's view
                        const int child = host.windows().nav.ActiveWindowCode;
                        QVERIFY2(child != code, qPrintable(form + " " + b));
                        QVERIFY(host.view(form) == nullptr);
                        if (!seen.count(child)) walk(child);
                        SchematicView* cv = ActiveView(host);
                        QVERIFY(cv);
                        QTest::mouseDClick(cv, Qt::LeftButton, {}, QPoint(2, 2));
                        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                        QCOMPARE(int(host.windows().nav.ActiveWindowCode), code);
                    }
                };
                walk(1);
            }
        }
        for (const SchematicWindow& w : SchematicWindowTable()) {
            QVERIFY2(reached.count(w.code), qPrintable(QString::number(w.code)));
        }
    }

    // A look at one window on a real display: DRIMO_LOOK_AT=<code> [DRIMO_LOOK_LANGUAGE=E]
    // [DRIMO_LOOK_SCALE=2] keeps it on screen for a few seconds so a screenshot can be taken.
    void lookAtAWindow() {
        const int target = qEnvironmentVariableIntValue("DRIMO_LOOK_AT");
        if (target == 0) QSKIP("set DRIMO_LOOK_AT to look at a window");
        MainWindow main;
        NullHost quiet;
        AppState state(quiet);
        SchematicHost host(main.childArea(), state);
        SetUnits(state, {4, 4, 3}, qEnvironmentVariableIntValue("DRIMO_LOOK_KIND"));
        if (qEnvironmentVariableIsSet("DRIMO_LOOK_LANGUAGE")) {
            state.simulation.CurrentLanguage =
                qEnvironmentVariable("DRIMO_LOOK_LANGUAGE").toStdString();
        }
        const int scale = std::max(1, qEnvironmentVariableIntValue("DRIMO_LOOK_SCALE"));
        main.resize(main.width() * scale, main.height() * scale);
        main.show();
        host.openSystemWindow();
        // Some lines driven and at 1, so the look shows all four colours.
        state.simulation.snapshot.DriveAll();
        state.simulation.snapshot.Flag(BusLine::RDBUS) = 0;
        state.simulation.sim.display.SignalTable[103] = "1A2B";
        state.simulation.sim.display.SignalTable[153] = "F0C4";
        for (int i : {105, 108, 128, 132, 134})
            state.simulation.sim.display.SignalTable[std::size_t(i)] = "1";
        state.simulation.snapshot.kpIntaOut[1] = 1;
        std::function<bool(int)> go = [&](int code) -> bool {
            if (code == target) return true;
            SchematicView* v = ActiveView(host);
            for (const QString& b : v->blockNames()) {
                if (!host.windows().BlockActs(v->form().toStdString(), b.toStdString())) continue;
                Click(v, b);
                if (go(host.windows().nav.ActiveWindowCode)) return true;
                QTest::mouseDClick(ActiveView(host), Qt::LeftButton, {}, QPoint(2, 2));
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                v = ActiveView(host);
            }
            return false;
        };
        QVERIFY(go(1));
        QMdiSubWindow* sub = main.childArea()->activeSubWindow();
        if (sub) sub->resize(sub->size() * scale);
        host.repaintCurrentWindow();
        QTest::qWait(4000);
    }

    // Window 1's frame carries the system's name, not the name of its form.
    void systemWindowFrameIsNamedAfterTheSystem() {
        MainWindow main;
        NullHost quiet;
        AppState state(quiet);
        SchematicHost host(main.childArea(), state);
        main.show();
        host.openSystemWindow();
        SchematicView* v = ActiveView(host);
        QVERIFY(v && v->parentWidget());
        QCOMPARE(v->parentWidget()->windowTitle(), QString("QVZ - DRIMO didactic computer system"));
    }

    // A click on an option button goes to the window's handler, even over a block; a block still
    // navigates; a double-click on an option is no Up; a disabled option takes no click. The
    // mark is filled while the form says the option is chosen.
    void optionButtonsClickAndShowTheirMark() {
        OptionSource source;
        SchematicView v("fx", ParseLayout(kOptionForm, nullptr), source);
        QVERIFY(v.layout());
        v.resize(640, 412);
        QStringList heard;
        v.onOptionClick = [&](const QString& f, const QString& o) { heard << "option " + f + o; };
        v.onBlockClick = [&](const QString& f, const QString& b) { heard << "block " + f + b; };
        v.onDoubleClick = [&](const QString& f) { heard << "up " + f; };
        QTest::mouseClick(&v, Qt::LeftButton, {}, v.optionCentre("O2"));
        QTest::mouseClick(&v, Qt::LeftButton, {}, v.optionCentre("O1"));
        QTest::mouseClick(&v, Qt::LeftButton, {}, v.blockCentre("B") + QPoint(0, 30));
        QTest::mouseDClick(&v, Qt::LeftButton, {}, v.optionCentre("O2"));
        source.form.SetEnabled("O2", false);
        QTest::mouseClick(&v, Qt::LeftButton, {}, v.optionCentre("O2"));
        QCOMPARE(heard, QStringList({"option fxO2", "option fxO1", "block fxB"}));

        const auto markAt = [&](const QString& o) {
            return QColor(v.grab().toImage().pixel(v.optionCentre(o))).lightness();
        };
        QVERIFY(markAt("O2") > 200);  // a fresh form has none chosen
        MarkOption(source.form, "O2", true);
        MarkOption(source.form, "O1", false);
        QVERIFY(markAt("O2") < 120);
        QVERIFY(markAt("O1") > 200);
        MarkOption(source.form, "O2", false);
        QVERIFY(markAt("O2") > 200);
    }

    // Static drawing inside a frame shows only while the frame does.
    void staticDrawingFollowsItsFrame() {
        OptionSource source;
        SchematicView v("fx",
                        ParseLayout(R"({"format": 2, "form": "fx", "items": [
            {"kind": "frame", "name": "F", "rect": [3000, 3000, 600, 600], "visible": false},
            {"kind": "dot", "at": [3300, 3300], "size": 300, "parent": "F"}]})",
                                    nullptr),
                        source);
        QVERIFY(v.layout());
        v.resize(640, 412);
        const QPoint at(3300 * 640 / 9600, 3300 * 412 / 6180);  // the view's scale
        const auto lightness = [&] { return QColor(v.grab().toImage().pixel(at)).lightness(); };
        QVERIFY(lightness() > 200);
        source.form.SetVisible("F", true);
        QVERIFY(lightness() < 120);
    }

    // A register draws its active-low reset "mr" with its inversion circle outside its edge, as
    // a hand-drawn reset is; its other pins have none.
    void aRegisterDrawsItsResetCircle() {
        OptionSource source;
        QString error;
        auto lay =
            ParseLayout(R"({"format": 2, "form": "fx", "width": 3000, "height": 1200, "items": [
            {"kind": "register", "rect": [1200, 300, 900, 630], "caption": "R",
             "pins": ["ld", "clk", "mr"]}]})",
                        &error);
        QVERIFY2(lay, qPrintable(error));
        SchematicView v("fx", lay, source);
        v.resize(600, 240);
        const QImage image = v.grab().toImage();
        const auto at = [&](int x, int y) {
            return QColor(image.pixel(x * 600 / 3000, y * 240 / 1200)).lightness();
        };
        // mr is the third of three pins: its circle spans 780 to 870 left of the edge at 1200.
        QVERIFY2(at(1155, 781) < 150, "the circle's top");
        QVERIFY2(at(1112, 825) < 150, "the circle's outer side");
        QVERIFY2(at(1155, 825) > 200, "the circle's inside");
        QVERIFY2(at(1155, 362) > 200 && at(1112, 405) > 200, "no circle at ld");
    }

    // A junction dot of the static drawing shows the colour its painted wire has: a painter
    // colours lines, and the dot on a line follows it. A dot where a line taps a bus keeps the
    // bus's dark edge, and a named dot is its painter's.
    void aJunctionDotShowsItsWiresColour() {
        OptionSource source;
        QString error;
        auto lay =
            ParseLayout(R"({"format": 2, "form": "fx", "width": 3000, "height": 1200, "items": [
            {"kind": "wire", "name": "W", "points": [[300, 600], [2700, 600]]},
            {"kind": "wire", "name": "T", "points": [[1500, 600], [1500, 1050]]},
            {"kind": "dot", "at": [1500, 600], "size": 180},
            {"kind": "bus", "name": "M", "points": [[2400, 150], [2400, 1050]]},
            {"kind": "wire", "name": "U", "points": [[1800, 300], [2400, 300]]},
            {"kind": "dot", "at": [2400, 300], "size": 150},
            {"kind": "shape", "name": "D", "rect": [1050, 555, 90, 90], "shape": "dot"}]})",
                        &error);
        QVERIFY2(lay, qPrintable(error));
        for (const char* n : {"W", "T", "U"}) source.form.SetBorderColor(n, ActiveColour);
        SchematicView v("fx", lay, source);
        v.resize(600, 240);
        const auto at = [&](int x, int y) {
            return QColor(v.grab().toImage().pixel(x * 600 / 3000, y * 240 / 1200));
        };
        // The dot's edge, beyond the wire's stroke: red like the wire.
        const QColor dot = at(1560, 660);
        QVERIFY2(dot.red() > 200 && dot.green() < 80 && dot.blue() < 80, qPrintable(dot.name()));
        const QColor tap = at(2350, 350);  // beside the bus and the wire, on the tap's dot
        QVERIFY2(tap.red() < 120, qPrintable(tap.name()));
        source.form.SetBorderColor("D", InactiveColour);
        source.form.SetFillColor("D", InactiveColour);
        const QColor own = at(1095, 630);
        QVERIFY2(own.blue() > 200 && own.red() < 80, qPrintable(own.name()));
    }

    // A wire drawn in pieces, one control a piece, shows no darker mark where the pieces meet,
    // at any scale.
    void wirePiecesJoinWithoutDarkMarks() {
        OptionSource source;
        QString error;
        auto lay =
            ParseLayout(R"({"format": 2, "form": "fx", "width": 3000, "height": 1200, "items": [
            {"kind": "wire", "names": ["W1", "W2"], "points": [[300, 600], [1500, 600], [2700, 600]]},
            {"kind": "wire", "names": ["V1", "V2"], "points": [[300, 900], [2100, 900], [2100, 300]]}]})",
                        &error);
        QVERIFY2(lay, qPrintable(error));
        for (const char* n : {"W1", "W2", "V1", "V2"}) source.form.SetBorderColor(n, ActiveColour);
        SchematicView v("fx", lay, source);
        for (int width : {211, 263, 317}) {
            v.resize(width, width * 1200 / 3000);
            const QImage img = v.grab().toImage();
            const double s = width / 3000.0;
            // Each row across the straight wire: as red at the join as half way along a piece.
            const int join = static_cast<int>(1500 * s), along = static_cast<int>(800 * s);
            for (int y = 0; y < img.height(); ++y) {
                const QColor a(img.pixel(join, y)), b(img.pixel(along, y));
                if (y > 750 * s) break;  // the second wire
                QVERIFY2(std::abs(a.green() - b.green()) <= 8,
                         qPrintable(QString("width %1, row %2: %3 at the join, %4 along")
                                        .arg(width)
                                        .arg(y)
                                        .arg(a.name(), b.name())));
            }
        }
    }

    void viewScalesWithoutLosingProportions() {
        MainWindow main;
        NullHost quiet;
        AppState state(quiet);
        SchematicHost host(main.childArea(), state);
        host.openSystemWindow();
        SchematicSource source(host.windows());
        SchematicView own("v3_1", LoadLayout("v3_1"), source);
        SchematicView* v = &own;
        for (QSize size : {QSize(640, 412), QSize(1280, 824), QSize(300, 500)}) {
            v->resize(size);
            const QImage img = v->grab().toImage();
            QCOMPARE(img.size(), size);
            const QPoint c = v->blockCentre("Image5");
            QVERIFY(v->rect().contains(c));
        }
    }
};

QTEST_MAIN(SchematicViewTest)
#include "schematic_view_test.moc"
