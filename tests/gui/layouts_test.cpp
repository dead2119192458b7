#include <QtTest>

#include <functional>
#include <set>

#include "core/painters/painter_registry.h"
#include "core/painters/paint_dispatch.h"
#include "core/windows/schematic_windows.h"
#include "core/windows/window_captions.h"
#include "gui/windows/layout.h"
#include "core/windows/window_table.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

bool IsArrowCaption(const QString& c) { return c == "<" || c == ">" || c == "^" || c == "v"; }

QRectF Bounds(const LayoutControl& c) {
    if (c.kind == LayoutControl::Kind::Line) {
        return QRectF(c.line.p1(), c.line.p2()).normalized();
    }
    return c.rect;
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

    void malformedLayoutsAreRefusedWithAMessage() {
        const char* bad[] = {
            "", "[]", "{\"width\": 9600}", "{\"form\":\"v3_1\",\"controls\":[{\"type\":\"line\"}]}",
            "{\"form\":\"v3_1\",\"controls\":[{\"name\":\"A\",\"type\":\"blob\"}]}",
            "{\"form\":\"v3_1\",\"controls\":[{\"name\":\"A\",\"type\":\"line\"},{\"name\":\"A\",\"type\":\"line\"}]}",
            "{\"form\":\"v3_1\",\"static\":[{\"kind\":\"poly\",\"points\":[[1,2]]}]}",
            "{\"form\":\"v3_1\",\"controls\":[{\"name\":\"A\",\"type\":\"line\",\"colour\":\"nope\"}]}",
        };
        for (const char* json : bad) {
            QString error;
            QVERIFY2(!ParseLayout(QByteArray(json), &error).has_value(), json);
            QVERIFY2(!error.isEmpty(), json);
        }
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
        struct Shell : WindowShell {} shell;
        const UnitCounts configs[] = {{0, 0, 0}, {1, 1, 1}, {2, 3, 4}, {4, 4, 1}};
        for (const char* lang : {"S", "S_CE", "E"}) {
            for (const UnitCounts& n : configs) {
                for (int kind = 0; kind <= 3; ++kind) {
                    std::set<int> seen;
                    std::function<void(SchematicWindows&, int)> check = [&](SchematicWindows& win, int) {
                        for (const std::string& f : win.LoadedForms()) {
                            const QString form = QString::fromStdString(f);
                            if (!layouts.contains(form)) continue;
                            for (const auto& [name, st] : win.Form(f)->controls()) {
                                QVERIFY2(layouts[form].find(QString::fromStdString(name)),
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

    // Forms store their captions with diacritics; Load replaces them for the other languages.
    void storedCaptionsAreTheCaptionTablesStoredTexts() {
        for (const QString& form : DrawnForms()) {
            const auto lay = LoadLayout(form);
            const SchematicWindow* w = FindWindowByForm(form.toStdString());
            if (w == nullptr) continue;
            for (const CaptionChange& c : WindowCaptions(w->code)) {
                const LayoutControl* lc = lay->find(QString::fromUtf8(c.control.data(), int(c.control.size())));
                QVERIFY2(lc, qPrintable(form + " " + QString::fromUtf8(c.control.data(), int(c.control.size()))));
                QCOMPARE(lc->caption, QString::fromUtf8(c.stored.data(), int(c.stored.size())));
            }
        }
    }

    void blocksAreDrawnAndEverythingLiesInTheClientArea() {
        for (const QString& form : DrawnForms()) {
            const auto lay = LoadLayout(form);
            const SchematicWindow* w = FindWindowByForm(form.toStdString());
            if (w && w->form == form.toStdString()) {
                for (const WindowBlock& b : w->blocks) {
                    const LayoutControl* c = lay->find(QString::fromUtf8(b.control.data(), int(b.control.size())));
                    QVERIFY2(c && c->kind == LayoutControl::Kind::Image,
                             qPrintable(form + " block " + QString::fromUtf8(b.control.data(), int(b.control.size()))));
                }
            }
            const QRectF area(0, 0, lay->width, lay->height);
            const auto inside = [&](const QRectF& r) {
                return area.contains(r.topLeft()) && area.contains(r.bottomRight());
            };
            for (const LayoutControl& c : lay->controls) {
                QVERIFY2(inside(Bounds(c)), qPrintable(form + " " + c.name + " outside"));
            }
            for (const LayoutItem& it : lay->items) {
                const QRectF r = it.kind == "line" ? QRectF(it.line.p1(), it.line.p2()).normalized()
                                 : it.kind == "poly" ? it.points.boundingRect()
                                                     : it.rect;
                QVERIFY2(inside(r), qPrintable(form + " static " + it.kind + " outside"));
            }
        }
    }

    void textsDoNotOverlapEachOtherOrStraddleABlock() {
        for (const QString& form : DrawnForms()) {
            const auto lay = LoadLayout(form);
            // Texts inside a frame and texts outside it are never shown together.
            QVector<QPair<QString, QRectF>> texts;
            QHash<QString, QString> frameOf;
            QVector<QPair<QString, QRectF>> blocks;
            for (const LayoutControl& c : lay->controls) {
                if (c.kind == LayoutControl::Kind::Label && !IsArrowCaption(c.caption)) {
                    texts.append({c.name, c.rect});
                    frameOf.insert(c.name, c.parent);
                }
                if (c.kind == LayoutControl::Kind::Image) {
                    blocks.append({c.name, c.rect});
                    frameOf.insert(c.name, c.parent);
                }
            }
            for (const LayoutItem& it : lay->items) {
                if (it.kind == "text") texts.append({"static \"" + it.text + "\"", it.rect});
            }
            for (int i = 0; i < texts.size(); ++i) {
                for (int j = i + 1; j < texts.size(); ++j) {
                    if (frameOf.value(texts[i].first) != frameOf.value(texts[j].first)) continue;
                    const QRectF o = texts[i].second.intersected(texts[j].second);
                    QVERIFY2(o.width() <= 1 || o.height() <= 1,
                             qPrintable(form + ": " + texts[i].first + " overlaps " + texts[j].first));
                }
                for (const auto& b : blocks) {
                    if (frameOf.value(texts[i].first) != frameOf.value(b.first)) continue;
                    const QRectF o = texts[i].second.intersected(b.second);
                    // A pixel of slack: some places are given, not drawn on the grid.
                    const bool inside = b.second.adjusted(-15, -15, 15, 15).contains(texts[i].second);
                    QVERIFY2(o.isEmpty() || inside,
                             qPrintable(form + ": " + texts[i].first + " straddles " + b.first));
                }
            }
        }
    }
};

QTEST_MAIN(LayoutsTest)
#include "layouts_test.moc"
