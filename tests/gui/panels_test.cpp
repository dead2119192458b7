// What the STEP panel, the side panel and the system window's clock bar show as a student uses
// them: on opening, after a step, after Clear, and as windows with pages come and go.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "core/app/simulation.h"
#include "core/windows/form_state.h"
#include "gui/app/main_window.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/side_panel.h"
#include "gui/app/status_window.h"
#include "gui/app/step_panel.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;
using namespace drimo::gui::testing;

namespace {

// The side panel's map labels by their index.
constexpr int kGpr = 1;
constexpr int kShiftBlock = 11;

// Records the pointer shown while the shell asks a question.
class CursorShell : public TestShell {
  public:
    using TestShell::TestShell;
    QList<Qt::CursorShape> cursorsAtQuestions;

  protected:
    bool askYesNo(const QString& text, const QString& title) override {
        const QCursor* c = QApplication::overrideCursor();
        cursorsAtQuestions << (c ? c->shape() : Qt::ArrowCursor);
        return TestShell::askYesNo(text, title);
    }
};

// The simulation view of the default configuration, English texts.
template <class Shell = TestShell>
struct Rig : ShellRig<Shell> {
    Rig() : ShellRig<Shell>("E", {.immediateTimers = true, .answer = true}) {
        QTRY_VERIFY_WITH_TIMEOUT(this->ready(), 5000);
        this->shell->Step_StartSimulation();
    }
    StepPanel* panel() const { return this->shell->stepPanel(); }
    SidePanel* side() const { return this->shell->sidePanel(); }
    // The clock bar's three indicators of group i (0 cpu .. 4 kp2), now, at the next stop and
    // the clock stop: "g" green, "r" red, "?" never coloured.
    QString bar(int i) const {
        const FormState& map = this->shell->schematics()->systemMap().form();
        QString out;
        for (const char* shape : {"Shape9", "Shape7", "Shape8"}) {
            const ControlState* c = map.Find(std::string(shape) + "(" + std::to_string(i) + ")");
            if (!c || !c->borderColor || !c->fillColor || *c->borderColor != *c->fillColor)
                out += "?";
            else if (*c->borderColor == MakeRgb(0, 128, 0))
                out += "g";
            else if (*c->borderColor == MakeRgb(255, 0, 0))
                out += "r";
            else
                out += "?";
        }
        return out;
    }
    QStringList optionCaptions() const {
        QStringList out;
        for (int k = 1; k <= 4; ++k)
            if (panel()->option(k)->isVisible()) out << panel()->option(k)->text();
        return out;
    }
    int markedOption() const {
        for (int k = 1; k <= 4; ++k)
            if (panel()->option(k)->isChecked()) return k;
        return 0;
    }
};

}  // namespace

class PanelsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // At time 0 no group has an edge to show, and the next stop (30) is no edge of the
    // processor, whose period is 60. After one Clk+ (time 30) every 30-unit group has an edge
    // and the processor none; at the next stop (60) all of them have one. Every clock stop is
    // set.
    void clockBarFollowsTheShownTime() {
        Rig r;
        const QStringList atZero{"rrg", "rgg", "rgg", "rgg"};
        for (int i = 0; i < 4; ++i) QCOMPARE(r.bar(i), atZero[i]);
        r.clk();
        QCOMPARE(r.shell->statusWindow()->timeText(), QString("3"));
        const QStringList afterOne{"rgg", "ggg", "ggg", "ggg"};
        for (int i = 0; i < 4; ++i) QCOMPARE(r.bar(i), afterOne[i]);
    }

    // Opening the panel describes the operation at once; while nothing has been simulated
    // (as the defaults leave the machine) the counter and the operation read "---".
    void openingThePanelDescribesTheOperation() {
        Rig r;
        QCOMPARE(r.panel()->counterText(), QString("T = 0"));
        QCOMPARE(r.side()->operationText(), QString("Instruction fetch"));
        r.panel()->button(step_button::kMain)->click();
        r.shell->simulation().sim.SimulationAdvanced = 0;
        r.shell->Step_StartSimulation();
        QCOMPARE(r.panel()->counterText(), QString("---"));
        QCOMPARE(r.side()->operationText(), QString("---"));
        QCOMPARE(r.panel()->pcText(), QString("PC = 0100"));
        r.panel()->button(step_button::kParameters)->click();  // a later command keeps "---"
        QCOMPARE(r.panel()->counterText(), QString("---"));
    }

    // The options offer the pages of the window that is open, whichever paged window came
    // before, and keep showing while they were shown.
    void pageOptionsFollowTheOpenWindow() {
        Rig r;
        Q_EMIT r.side()->mapClicked(kGpr);
        QCOMPARE(r.shell->ActiveWindowCode(), 1112);
        r.panel()->button(step_button::kSetPage)->click();
        const QStringList registers{"R0 - R3", "R4 - R7", "R8 - R11", "R12 - R15"};
        QCOMPARE(r.optionCaptions(), registers);
        Q_EMIT r.side()->mapClicked(kShiftBlock);
        QCOMPARE(r.shell->ActiveWindowCode(), 11213);
        QCOMPARE(r.optionCaptions(), (QStringList{"FSHF 1-7", "FSHF 8-14"}));
        QCOMPARE(r.markedOption(), 1);
        Q_EMIT r.side()->mapClicked(kGpr);
        QCOMPARE(r.optionCaptions(), registers);
    }

    // Clear returns the page to its start value; the panel marks the page the window shows.
    void clearLeavesTheMarkOnTheWindowsPage() {
        Rig r;
        Q_EMIT r.side()->mapClicked(kGpr);
        r.panel()->button(step_button::kSetPage)->click();
        r.panel()->option(3)->click();
        QCOMPARE(int(r.shell->simulation().sim.display.GprPage), 3);
        r.clk();
        r.panel()->button(step_button::kClear)->click();
        QTRY_COMPARE(r.shell->statusWindow()->timeText(), QString("0"));
        QCOMPARE(int(r.shell->simulation().snapshot.gprPage), 1);
        QCOMPARE(r.markedOption(), 1);
    }

    // The words on the strip at the bottom of the map switch the view as the strip does; a
    // click beside every block opens the processor's window, a click on a block its own.
    void processorMapClicks() {
        Rig r;
        r.shell->Step_ToggleParameters();
        QWidget* cpu = r.side()->frame("Frame_CPU");
        QVERIFY(cpu->isVisible());
        // The click goes to what the window system finds at the words' place.
        auto* words = r.side()->findChild<QLabel*>("Label3_7");
        const QPoint at = words->geometry().center();
        QWidget* hit = cpu->childAt(at);
        QVERIFY(hit);
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(cpu, at));
        QVERIFY(!cpu->isVisible());
        QVERIFY(r.side()->frame("Frame_Parametri")->isVisible());
        r.shell->Step_ToggleParameters();

        auto* gpr = r.side()->findChild<QLabel*>(QString("Label1_%1").arg(kGpr));
        QTest::mouseClick(gpr, Qt::LeftButton, {}, gpr->rect().center());
        QCOMPARE(r.shell->ActiveWindowCode(), 1112);
        QPoint blank;
        for (int y = cpu->height() / 2; y < cpu->height() && blank.isNull(); y += 3)
            for (int x = cpu->width() - 4; x > cpu->width() / 2 && blank.isNull(); x -= 3)
                if (!cpu->childAt(x, y)) blank = QPoint(x, y);
        QVERIFY(!blank.isNull());
        QTest::mouseClick(cpu, Qt::LeftButton, {}, blank);
        QCOMPARE(r.shell->ActiveWindowCode(), 11);
    }

    // Clk+ with its count ticked and an empty box counts 1 and shows the "0" it read; the time
    // stop's box starts at "0".
    void boxesShowWhatTheCommandsRead() {
        Rig r;
        QCOMPARE(r.side()->prgTimeStop()->text(), QString("0"));
        r.side()->clkCheck()->setChecked(true);
        r.side()->clkCount()->clear();
        r.clk();
        QCOMPARE(r.side()->clkCount()->text(), QString("0"));
        QCOMPARE(r.shell->statusWindow()->timeText(), QString("3"));
    }

    // With the graph switched off the next clock stop keeps the value the graph gave it last.
    void nextClockStopKeepsItsValueWhileTheGraphIsOff() {
        Rig r;
        r.shell->mainWindow()->action("M_View_SignalGraph")->trigger();  // off, at time 0
        r.clk();
        QTest::mouseClick(r.shell->statusWindow(), Qt::LeftButton);
        QVERIFY(r.shell->statusWindow()->nextStopShown());
        QCOMPARE(r.shell->statusWindow()->nextStopText(), QString("MEM, DMA, PC1"));
    }

    // Clear shows the hourglass while it works, its question included.
    void clearShowsTheHourglass() {
        Rig<CursorShell> r;
        r.clk();
        r.panel()->button(step_button::kClear)->click();
        QCOMPARE(r.shell->cursorsAtQuestions, QList<Qt::CursorShape>{Qt::WaitCursor});
        QVERIFY(!QApplication::overrideCursor());
    }

    // "Interrupt request arrangement" under an instruction's name starts a line of its own; in
    // the size of "inst. =" it takes two, and the whole text stays inside the label and its ink
    // above the clock graph, with all three I/O groups' rows too.
    void interruptHandlingFitsTheLabel() {
        Rig r;
        auto* label = r.side()->findChild<QLabel*>("Label9");
        r.side()->setOperation("LOAD \r\nInterrupt request arrangement");
        QCOMPARE(r.side()->operationText(), QString("LOAD \r\nInterrupt request arrangement"));
        const int height = label->heightForWidth(label->width());
        QCOMPARE(height / label->fontMetrics().lineSpacing(), 3);
        QVERIFY(height <= label->height());
        // The lowest inked row of the text, on the parameters' frame alone.
        r.side()->placeFrames(3);
        QWidget* frame = r.side()->frame("Frame_Parametri");
        const QImage image = frame->grab().toImage();
        int lowest = -1;
        for (int y = label->y(); y < image.height(); ++y)
            for (int x = label->x(); x < label->geometry().right(); ++x)
                if (qGray(image.pixel(x, y)) < 100) lowest = y;
        const int graphTop = r.side()->frame("Frame_Graf")->geometry().top();
        QVERIFY2(frame->mapTo(r.side(), QPoint(0, lowest)).y() < graphTop,
                 qPrintable(QString("%1 %2").arg(lowest).arg(graphTop)));
        r.side()->setOperation("LOAD");
        QCOMPARE(label->heightForWidth(label->width()) / label->fontMetrics().lineSpacing(), 1);
    }

    // The operation is written as "inst. =" and the time are: the same face and size, its first
    // line on the baseline of "inst. =".
    void theOperationIsWrittenAsItsCaption() {
        Rig r;
        QWidget* frame = r.side()->frame("Frame_Parametri");
        auto* caption = frame->findChild<QLabel*>("Label6");
        auto* time = frame->findChild<QLabel*>("Label8");
        auto* operation = frame->findChild<QLabel*>("Label9");
        QCOMPARE(caption->text(), QString("inst. ="));
        QCOMPARE(operation->font(), caption->font());
        QCOMPARE(time->font(), caption->font());
        r.side()->setOperation("LOAD");
        // The lowest inked row of "inst. =" and of "LOAD" (neither has a descender) is the
        // baseline of each.
        const QImage image = frame->grab().toImage();
        auto lowestInk = [&](const QRect& area) {
            int lowest = -1;
            for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
                for (int x = area.left(); x <= area.right() && x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 100) lowest = y;
            return lowest;
        };
        const QRect beside(caption->geometry().right() + 1, operation->geometry().top(),
                           frame->width() - caption->geometry().right() - 1,
                           operation->fontMetrics().lineSpacing());
        const int captionBase = lowestInk(caption->geometry());
        QVERIFY(captionBase > 0);
        QCOMPARE(lowestInk(beside), captionBase);
    }

    // Nine digits, the most the time box takes, show whole.
    void timeBoxShowsNineDigits() {
        Rig r;
        QLineEdit* box = r.side()->prgTimeStop();
        box->setText("999999999");
        QStyleOptionFrame opt;
        opt.initFrom(box);
        opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
        const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
        const int inner = 2;  // the line edit's own margin on each side
        QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) + 2 * inner <= contents.width(),
                 qPrintable(QString::number(contents.width())));
    }
};

QTEST_MAIN(PanelsTest)
#include "panels_test.moc"
