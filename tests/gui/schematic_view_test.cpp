#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include <functional>
#include <set>

#include "app/main_window.h"
#include "windows/schematic_host.h"
#include "windows/schematic_view.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

SchematicView* ActiveView(SchematicHost& host) {
    const SchematicWindow* w = FindSchematicWindow(host.windows().nav.ActiveWindowCode);
    return w ? host.view(QString::fromUtf8(w->form.data(), int(w->form.size()))) : nullptr;
}

void Click(SchematicView* v, const QString& block) {
    QTest::mouseClick(v, Qt::LeftButton, {}, v->blockCentre(block));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class SchematicViewTest : public QObject {
    Q_OBJECT
private slots:
    // Every window of the tree opens in the view by clicking its block and closes by a
    // double-click, for every control-unit kind.
    void everyWindowOpensByMouseAndGoesUp() {
        std::set<int> reached;
        const UnitCounts configs[] = {{1, 1, 1}, {4, 4, 4}};
        for (int kind = 0; kind <= 3; ++kind) {
            for (const UnitCounts& n : configs) {
                MainWindow main;
                SchematicHost host(main.childArea());
                host.windows().settings.UnitCount = n;
                host.windows().settings.ControlUnitKind = kind;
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
                        if (!host.windows().BlockActs(form.toStdString(), b.toStdString())) continue;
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

    void viewScalesWithoutLosingProportions() {
        MainWindow main;
        SchematicHost host(main.childArea());
        host.openSystemWindow();
        SchematicView* v = host.view("v3_1");
        QVERIFY(v);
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
