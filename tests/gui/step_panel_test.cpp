#include "gui/app/step_panel.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>
#include <cstdlib>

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

    // At the panel's own size every option shows whole: its mark and caption within its place,
    // and its place within the panel.
    void pageOptionsFitThePanel() {
        StepPanel panel;
        panel.resize(TwipsToPixels(9600), TwipsToPixels(1590));
        panel.show();
        panel.showPageOptions({"FLOG 0-3", "FLOG 4-7", "FLOG 8-11", "FLOG 12-15"}, 4);
        for (int k = 1; k <= 4; ++k) {
            QRadioButton* o = panel.option(k);
            QVERIFY2(o->sizeHint().height() <= o->height(), qPrintable(o->text()));
            QVERIFY2(o->sizeHint().width() <= o->width(), qPrintable(o->text()));
            QVERIFY2(panel.rect().contains(o->geometry()), qPrintable(o->text()));
        }
    }

    // The step texts line up by blanks: in the box's font a continued line starts under the
    // signals it continues (within two or three letters; a fixed-pitch face puts it four to
    // fifteen letters off), and the longest lines of signals fit the box.
    void sequenceTextLinesUp() {
        StepPanel panel;
        panel.resize(TwipsToPixels(9600), TwipsToPixels(1590));
        panel.show();
        auto* box = panel.findChild<QPlainTextEdit*>("Text1");
        const QFontMetrics m(box->font());
        struct Case {
            const char* signalsAfter;  // the line's head up to its first signal
            int blanks;                // the blanks before the continued signals
        };
        const Case cases[] = {
            {"T = 03   ", 13},                // hardwired and mixed units
            {"Periferija: T=00  ", 24},       // a device, "S" and "S_CE"
            {"Peripheral: T=00  ", 26},       // a device, "E"
            {"KonCPU:  T=03  ", 24},          // a peripheral controller
            {"mPC = 060 * V35 * ", 27},       // vertical microprogrammed unit
            {"mPC = 05B  N2B * V32 * ", 37},  // nanoprogrammed unit
        };
        for (const Case& c : cases) {
            const int head = m.horizontalAdvance(c.signalsAfter);
            const int blanks = m.horizontalAdvance(QString(c.blanks, ' '));
            QVERIFY2(
                std::abs(head - blanks) <= m.averageCharWidth() * 5 / 2,
                qPrintable(QString("%1: %2 against %3").arg(c.signalsAfter).arg(head).arg(blanks)));
        }
        const int width = box->viewport()->width() - 2 * int(box->document()->documentMargin());
        for (const char* line : {"T = 73   rorc, ALUSHIFTout, REGin, regsel1, ldpsw,",
                                 "mPC = 03A  N21 * V25 * trans, ALUSHIFTout, REGin,",
                                 "                          if (access*RQ, (REGout, ldPRP)),"})
            QVERIFY2(m.horizontalAdvance(line) <= width, line);
    }

    // The keys that move through a text scroll it; nothing typed gets in.
    void sequenceTextScrollsByKeyboard() {
        StepPanel panel;
        panel.resize(TwipsToPixels(9600), TwipsToPixels(1590));
        panel.show();
        auto* box = panel.findChild<QPlainTextEdit*>("Text1");
        QStringList lines;
        for (int i = 0; i < 40; ++i) lines << QString("T = %1   PCout, MARin, Xin").arg(i);
        panel.setStepText(lines.join("\r\n"));
        QScrollBar* bar = box->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(box, Qt::Key_PageDown);
        QVERIFY(bar->value() > 0);
        const int paged = bar->value();
        QTest::keyClick(box, Qt::Key_Down);
        QVERIFY(bar->value() > paged);
        QTest::keyClick(box, Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
        QTest::keyClicks(box, "x");
        QCOMPARE(panel.stepText(), lines.join("\n"));
    }
};

QTEST_MAIN(StepPanelTest)
#include "step_panel_test.moc"
