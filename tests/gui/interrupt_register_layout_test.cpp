#include "gui/windows/interrupt_register_layout.h"

#include <QtTest>

#include "core/painters/interrupt_painters.h"
#include "gui/windows/layout.h"

using namespace drimo;
using namespace drimo::gui;

// The request and mask register windows are drawn from the tables their painters read: the
// committed layouts are the generator's output (regenerate with drimo_render --generate).
class InterruptRegisterLayoutTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void committedLayoutsAreTheGeneratorsOutput() {
        (void)DrawnForms();  // registers the resources
        const struct {
            const char* form;
            QByteArray generated;
        } forms[] = {{"v3_11411", RequestRegisterLayout()}, {"v3_11412", MaskRegisterLayout()}};
        for (const auto& f : forms) {
            QFile committed(QString(":/forms/") + f.form + ".json");
            QVERIFY2(committed.open(QIODevice::ReadOnly), f.form);
            QCOMPARE(committed.readAll(), f.generated);
        }
    }

    // Each row of the request register is drawn once, with its group label.
    void everyRowIsDrawn() {
        const auto lay = LoadLayout("v3_11411");
        QVERIFY(lay);
        for (const RequestRow& r : RequestRows()) {
            const auto name = [](std::string_view s) {
                return QString::fromUtf8(s.data(), int(s.size()));
            };
            const LayoutItem* group = lay->find(name(r.groupLabel));
            QVERIFY(group && group->kind == LayoutItem::Kind::Label);
            QCOMPARE(group->caption, name(r.group));
            QVERIFY(lay->find(name(r.busLine)) != nullptr);
            QCOMPARE(int(lay->find(name(r.pswLabel))->rect.top()), r.pswLabelTop);
        }
    }
};

QTEST_MAIN(InterruptRegisterLayoutTest)
#include "interrupt_register_layout_test.moc"
