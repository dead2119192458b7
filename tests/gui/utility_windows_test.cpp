// The More window with the memory dump, and the Show registers window over it.
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "core/app/simulation.h"
#include "core/model/notation.h"
#include "core/model/word_access.h"
#include "core/statefiles/settings_file.h"
#include "gui/app/about_window.h"
#include "gui/app/app_shell.h"
#include "gui/app/main_window.h"
#include "gui/app/more_window.h"
#include "gui/app/registers_window.h"
#include "gui/app/start_window.h"
#include "gui/app/step_panel.h"
#include "gui/app/twips.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;
using namespace drimo::gui::testing;

namespace {

// Every Yes/No question answered Yes.
struct Rig : ShellRig<> {
    // Language "E", with timers that fire at once and every Yes/No question answered Yes. more()
    // and registers() return null when their sub-window is closed or holds another widget.
    explicit Rig(const char* lang) : ShellRig(lang, {.immediateTimers = true, .answer = true}) {}
    MoreWindow* more() const {
        QMdiSubWindow* s = shell->subWindowOf("v3_32");
        return s ? qobject_cast<MoreWindow*>(s->widget()) : nullptr;
    }
    RegistersWindow* registers() const {
        QMdiSubWindow* s = shell->subWindowOf("v3_33");
        return s ? qobject_cast<RegistersWindow*>(s->widget()) : nullptr;
    }
    Cpu& cpu() { return shell->simulation().machine->cpu; }
};

// Example: the line " 0100) 1111 …" trims to "0100)…", and its first four characters parse as hex
// with ')' after them, so "0100" is returned. A "- -" separator line or a notice line fails the
// parse and is skipped. An empty string means no line of words was found.
QString FirstAddress(const QString& dump) {
    // The first line of words: " HHHH)" and the eight words.
    for (const QString& line : dump.split('\n')) {
        const QString t = line.trimmed();
        bool ok = false;
        // Lines shorter than four characters leave ok false, so t[4] is never read on them.
        if (t.size() >= 4) t.left(4).toUInt(&ok, 16);
        if (ok && t.size() > 4 && t[4] == ')') return t.left(4);
    }
    return {};
}

}  // namespace

class UtilityWindowsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void morePagesThroughTheDump() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        MemoryImage& m = r.shell->simulation().Memory().MemoryRows;
        // Every word below 0xF000 is nonzero, so the dump runs to more than one page and the
        // address box offers a next row.
        for (int a = 0; a < 0xF000; ++a) m.SetWord(static_cast<uint16_t>(a), 0x1111);
        QVERIFY(r.shell->subWindowOf("s3_1")->isEnabled());
        r.shell->menuCommand("M_Utility_Memorydump");
        MoreWindow* w = r.more();
        QVERIFY(w);
        // While More is open, the program's own window s3_1 is disabled. It is enabled again only
        // after More closes.
        QVERIFY(!r.shell->subWindowOf("s3_1")->isEnabled());  // program switched off
        QVERIFY(w->dumpText()->isVisibleTo(w));
        QCOMPARE(FirstAddress(w->dumpText()->toPlainText()), QString("0000"));
        QVERIFY(w->addressBox()->isVisibleTo(w));
        QVERIFY(w->dumpPosition() > 0);
        const QString next = w->addressBox()->text();
        // The offered address is 32 times the dump position in four hex digits. For example, a
        // position of 8 gives 32 × 8 = 256, shown as "0100".
        QCOMPARE(next, QString::fromStdString(Fmt_LongToHex4(32 * w->dumpPosition())));
        w->button("Command5")->click();  // Continue at the row offered
        QCOMPARE(FirstAddress(w->dumpText()->toPlainText()), next);
        // A typed address: the page starts at the row that holds it.
        w->addressBox()->setText("1");
        w->button("Command5")->click();
        QCOMPARE(FirstAddress(w->dumpText()->toPlainText()), QString("0000"));
        w->button("Command3")->click();  // close the dump
        QVERIFY(!w->dumpText()->isVisibleTo(w));
        // Closing the dump also resets the position, so the next dump begins from the first row
        // again.
        QCOMPARE(w->dumpPosition(), 0);
        w->button("Command2")->click();
        QVERIFY(!r.more());
        QVERIFY(r.shell->subWindowOf("s3_1")->isEnabled());
    }

    // Every line of a page fits the dump box: no sideways scrolling, neither on a page with
    // separators nor on a full page with its Continue notices.
    void theDumpFitsTheBoxWidth() {
        MemoryImages defaults;
        Mem_WriteDefaultImage(defaults);
        MemoryImage full;
        for (int a = 0; a < 0xF000; ++a) full.SetWord(static_cast<uint16_t>(a), 0x1111);
        for (const MemoryImage* m : {&defaults.MemoryRows, &full}) {
            MoreWindow w(*m, MoreOptions{});
            w.resize(TwipsToPixels(7575), TwipsToPixels(3270));
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.showDump();
            QApplication::processEvents();
            QPlainTextEdit* box = w.dumpText();
            const QString text = box->toPlainText();
            QVERIFY(text.contains(m == &full ? "Continue" : "- -"));
            qreal widest = 0;
            for (const QString& line : text.split('\n'))
                widest = qMax(widest, QFontMetricsF(box->font()).horizontalAdvance(line));
            // The widest line, measured in the box's own font, must fit the viewport less the
            // document margin on both sides. The scroll bar check below confirms the same result
            // from Qt's side.
            QVERIFY2(widest <= box->viewport()->width() - 2 * box->document()->documentMargin(),
                     qPrintable(QString("%1 %2").arg(widest).arg(box->viewport()->width())));
            QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
        }
    }

    void dumpColumnsLineUpInEveryRow() {
        // Words and addresses with the wide letters and without them, on lines of their own.
        MemoryImage m;
        // Three stretches of eight words are written: 0x1111 to 0x8888 at 0x0100, the listed words
        // at 0xDDD8, and the same words reversed at 0xABC0. Together they mix narrow and wide hex
        // letters in both the addresses and the words.
        const char* words[] = {"1111", "DDDD", "ABCE", "0D0A", "DD00", "EEE0", "F1F1", "DDD0"};
        for (int k = 0; k < 8; ++k) {
            m.SetWord(static_cast<uint16_t>(0x0100 + k), static_cast<uint16_t>(0x1111 * (k + 1)));
            m.SetWord(static_cast<uint16_t>(0xDDD8 + k),
                      static_cast<uint16_t>(QString(words[k]).toUInt(nullptr, 16)));
            m.SetWord(static_cast<uint16_t>(0xABC0 + k),
                      static_cast<uint16_t>(QString(words[7 - k]).toUInt(nullptr, 16)));
        }
        MoreWindow w(m, MoreOptions{});
        w.showDump();
        const QFontMetricsF fm(w.dumpText()->font());
        // The x of the address and of every word, measured in the face the box shows.
        QList<QList<qreal>> rows;
        // Only word lines match this pattern: a space, a four-digit address and ')', then eight
        // four-digit words. Separators and notices are skipped.
        const QRegularExpression line("^ [0-9A-F]{4}\\)( +[0-9A-F]{4}){8}$");
        for (const QString& l : w.dumpText()->toPlainText().split('\n')) {
            if (!line.match(l).hasMatch()) continue;
            QList<qreal> xs;
            // A column starts at each character that is neither a space nor ')' and that follows a
            // space. The leading space keeps the address at index 1, so each row gives nine x
            // positions.
            for (qsizetype i = 0; i < l.size(); ++i)
                if (l[i] != ' ' && l[i] != ')' && (i == 0 || l[i - 1] == ' '))
                    xs << fm.horizontalAdvance(l.left(i));
            QCOMPARE(xs.size(), 9);
            rows << xs;
        }
        QVERIFY(rows.size() >= 5);
        // Every row must put each of its nine columns within half a pixel of the first row's,
        // whatever letters the row holds.
        for (const QList<qreal>& xs : rows)
            for (int c = 0; c < 9; ++c) QVERIFY(qAbs(xs[c] - rows[0][c]) < 0.5);
    }

    // After a long run the time is past 2^31: the Utility menu still sees a time after 0, so
    // statistics cannot be switched on mid-run and the timing diagrams stay offered.
    void theUtilityMenuAfterALongRun() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        r.clk();
        const MenuModel& m = r.shell->menus();
        // The menu's enabled and checked states are read only after this signal, which stands for
        // the user opening the Utility menu.
        Q_EMIT r.shell->mainWindow()->utilityMenuOpened();
        const bool signalsOffered = m.Item("M_Utility_Show_Signals").enabled;
        QVERIFY(!m.Item("M_Utility_Statistics").enabled);
        // Cut to 32 bits, these times become negative (2^31+30 and 3·2^31) or zero (2^32). A menu
        // that read the time that way would treat the run as not yet started.
        const int64_t times[] = {(int64_t{1} << 31) + 30, int64_t{1} << 32, int64_t{3} << 31};
        for (const int64_t t : times) {
            r.shell->simulation().sim.sys_time = t;
            Q_EMIT r.shell->mainWindow()->utilityMenuOpened();
            QVERIFY2(!m.Item("M_Utility_Statistics").enabled, qPrintable(QString::number(t)));
            QCOMPARE(m.Item("M_Utility_Show_Signals").enabled, signalsOffered);
        }
        // Switched off it may be; switched on again only at time 0.
        for (const int64_t t : times) {
            r.shell->simulation().sim.sys_time = t;
            // If statistics are on, the first command turns them off and the second tries to turn
            // them on again. If they are off, the single command tries to turn them on. Either
            // way, past time 0 they must end up off.
            const bool on = m.Item("M_Utility_Statistics").checked;
            r.shell->menuCommand("M_Utility_Statistics");
            if (on) r.shell->menuCommand("M_Utility_Statistics");
            QVERIFY2(!m.Item("M_Utility_Statistics").checked, qPrintable(QString::number(t)));
        }
    }

    void showRegistersFollowsTheSteps() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        StepPanel* p = r.shell->stepPanel();
        QString lastPc;
        for (int step = 0; step < 3; ++step) {
            p->button("Command4")->click();  // Ins+
            // The Ins+ run must finish before the registers are read; otherwise PC and the GPRs
            // could still be changing.
            QTRY_VERIFY_WITH_TIMEOUT(!r.shell->simulation().Running(), 5000);
            r.shell->menuCommand("M_Utility_Show_Registers");
            RegistersWindow* w = r.registers();
            QVERIFY(w);
            QVERIFY(!r.shell->subWindowOf("v3_32")->isEnabled());  // More below it, disabled
            const Cpu& c = r.cpu();
            QCOMPARE(w->value("PC"), QString::fromStdString(Fmt_LongToHex4(c.PC)));
            // Each Ins+ step must move PC, so the window shows new values rather than the ones
            // from its first opening.
            QVERIFY(w->value("PC") != lastPc);
            lastPc = w->value("PC");
            for (int i = 0; i < 16; ++i)
                QCOMPARE(
                    w->value(QString("R%1").arg(i)),
                    QString::fromStdString(Fmt_LongToHex4(c.GPR[static_cast<std::size_t>(i)])));
            QCOMPARE(w->value("IRH"), QString::fromStdString(Fmt_LongToHex4(c.IRH)));
            QCOMPARE(w->value("PSW").size(), 16);
            // Closing the registers window takes the More window under it away as well, so both
            // lookups return null.
            w->findChild<QPushButton*>("Command1")->click();  // Close: both windows go
            QVERIFY(!r.registers());
            QVERIFY(!r.more());
        }
    }

    void registerUnitsByLanguage() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->menuCommand("M_Utility_Show_Registers");
        RegistersWindow* w = r.registers();
        QVERIFY(w);
        // The defaults: one KP1 unit and one DMA unit.
        QCOMPARE(w->unitFrame()->title(), QString(" PC1.1 "));
        QVERIFY(w->option(0)->isChecked());
        QVERIFY(w->option(0)->isEnabled() && w->option(8)->isEnabled());
        QVERIFY(!w->option(1)->isEnabled() && !w->option(4)->isEnabled());
        QVERIFY(!w->findChild<QLineEdit*>("WCR")->isVisibleTo(w));
        w->option(8)->click();
        QCOMPARE(w->unitFrame()->title(), QString(" DMA1.1 "));
        // The WCR box is shown only when the DMA unit (option 8) is selected.
        QVERIFY(w->findChild<QLineEdit*>("WCR")->isVisibleTo(w));
        QCOMPARE(w->value("ABUS"), QString("highZ"));
        QCOMPARE(w->value("IMR"), QString("1111"));
    }

    // The bit registers CR and SR are marked "bin." beside their boxes, on their rows, clear of
    // every other control of the unit frame, for a controller and a DMA unit alike.
    void controllerBitRegistersAreMarkedBinary() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->menuCommand("M_Utility_Show_Registers");
        RegistersWindow* w = r.registers();
        QVERIFY(w);
        QGroupBox* frame = w->unitFrame();
        for (int option : {0, 8}) {
            w->option(option)->click();
            QList<QLabel*> marks;
            // Exactly two visible "bin." labels are expected in each unit's frame, one each for CR
            // and SR.
            for (QLabel* l : frame->findChildren<QLabel*>())
                if (l->text() == "bin." && l->isVisibleTo(w)) marks << l;
            QCOMPARE(marks.size(), 2);
            for (const char* name : {"CR", "SR"}) {
                const QRect box = frame->findChild<QLineEdit*>(name)->geometry();
                QLabel* mark = nullptr;
                // A mark belongs to a box if its left edge lies 0 to 8 px right of the box's right
                // edge and the vertical centres of the two are within 3 px.
                for (QLabel* l : marks)
                    if (l->geometry().left() >= box.right() &&
                        l->geometry().left() <= box.right() + 8 &&
                        std::abs(l->geometry().center().y() - box.center().y()) <= 3)
                        mark = l;
                QVERIFY2(mark, name);
                QVERIFY(mark->fontMetrics().horizontalAdvance("bin.") <= mark->width());
                QVERIFY(frame->contentsRect().contains(mark->geometry()));
                // Only direct children of the frame are checked for overlap; hidden ones are
                // ignored.
                for (QWidget* c : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (c != mark && c->isVisibleTo(w))
                        QVERIFY2(!c->geometry().intersects(mark->geometry()),
                                 qPrintable(QString(name) + " mark over " + c->objectName()));
            }
        }
    }

    // With I/O units the window takes the schematic windows' place; with none, its small size
    // with the buttons in the bottom row. Either way every control lies inside it and the buttons
    // clear the processor frame.
    void showRegistersSizeFollowsTheUnits() {
        for (bool units : {true, false}) {
            Rig r("E");
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            // Zero units in all three groups means the registers window is expected in its small
            // layout.
            if (!units) r.shell->simulation().machine->io.UnitCount = {0, 0, 0};
            r.shell->menuCommand("M_Utility_Show_Registers");
            RegistersWindow* w = r.registers();
            QVERIFY(w);
            // The expected sub-window geometries in the MDI area: the full schematic place with
            // units, and a smaller rectangle at 130,124 without them.
            const QRect place = units ? QRect(2, 2, 640, 412) : QRect(130, 124, 507, 287);
            QCOMPARE(r.shell->subWindowOf("v3_33")->geometry(), place);
            QCOMPARE(w->unitFrame()->isVisibleTo(w), units);
            QCOMPARE(w->option(0)->isVisibleTo(w), units);
            auto* close = w->findChild<QPushButton*>("Command1");
            auto* change = w->findChild<QPushButton*>("Command2");
            if (!units) {
                QCOMPARE(close->geometry().topLeft(), QPoint(400, 225));
                QCOMPARE(change->geometry().topLeft(), QPoint(25, 225));
            }
            const QRect cpu = w->findChild<QWidget*>("Frame1")->geometry();
            for (QPushButton* b : {close, change}) QVERIFY(!b->geometry().intersects(cpu));
            // Every visible direct child must lie wholly inside the window, so no control is
            // clipped in either layout.
            for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (c->isVisibleTo(w))
                    QVERIFY2(w->rect().contains(c->geometry()), qPrintable(c->objectName()));
            close->click();
            QVERIFY(!r.registers());
        }
    }

    void aboutShowsTheIdentityAndGivesTheProgramBack() {
        Rig r("E");
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->menuCommand("M_Help_About");
        QMdiSubWindow* sub = r.shell->subWindowOf("v3_41");
        QVERIFY(sub);
        auto* w = qobject_cast<AboutWindow*>(sub->widget());
        QCOMPARE(w->text("Label12"), QString("Date:"));
        QCOMPARE(w->text("Label13"), QString("Version:"));
        QCOMPARE(w->text("Label5"), QString("October 2011"));
        QCOMPARE(w->text("Label3"), QString("DRIMO project:"));
        // Like More, the About window disables the program's window s3_1 until its Close button is
        // pressed.
        QVERIFY(!r.shell->subWindowOf("s3_1")->isEnabled());
        w->findChild<QPushButton*>("Command1")->click();
        QVERIFY(!r.shell->subWindowOf("v3_41"));
        QVERIFY(r.shell->subWindowOf("s3_1")->isEnabled());
    }
};

QTEST_MAIN(UtilityWindowsTest)
#include "utility_windows_test.moc"
