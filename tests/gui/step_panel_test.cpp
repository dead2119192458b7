#include "gui/app/step_panel.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

using namespace drimo::gui;

// The page options of a paged window take the place of the two counter labels: they lie over
// no box or label that stays shown, and the boxes come back with the labels.
class StepPanelTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void pageOptionsLieClearOfWhatStaysShown() {
        StepPanel panel;
        panel.resize(700, 110);
        panel.show();
        panel.showPageOptions({"R0 - R3", "R4 - R7", "R8 - R11", "R12 - R15"}, 4);
        const auto options = panel.findChildren<QRadioButton*>();
        QCOMPARE(options.size(), 4);
        QList<QWidget*> shown;
        for (QWidget* w : panel.findChildren<QWidget*>()) {
            if (w->isVisible() && !qobject_cast<QRadioButton*>(w) &&
                (qobject_cast<QFrame*>(w) || qobject_cast<QLabel*>(w)))
                shown << w;
        }
        for (QRadioButton* o : options) {
            QVERIFY2(o->isVisible(), qPrintable(o->objectName()));
            for (QWidget* w : shown) {
                if (w->parentWidget() != &panel) continue;
                QVERIFY2(!o->geometry().intersects(w->geometry()),
                         qPrintable(o->objectName() + " over " + w->objectName()));
            }
            for (QRadioButton* other : options) {
                if (other != o) QVERIFY(!o->geometry().intersects(other->geometry()));
            }
        }
        panel.showLabels();
        for (const char* box : {"Shape3_0", "Shape3_1", "Shape3_2"}) {
            QWidget* w = panel.findChild<QWidget*>(box);
            QVERIFY2(w && w->isVisible(), box);
        }
        for (QRadioButton* o : options) QVERIFY(!o->isVisible());
    }
};

QTEST_MAIN(StepPanelTest)
#include "step_panel_test.moc"
