// The Show/Change dialog as the user drives it: memory pages, registers in binary and
// hexadecimal, accepting and rejecting, module files, and leaving the dialog.
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <array>

#include "core/app/simulation.h"
#include "core/statefiles/module_file_io.h"
#include "core/statefiles/settings_file.h"
#include "gui/app/app_shell.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/partial_init_dialog.h"
#include "gui/app/start_window.h"
#include "gui/app/step_panel.h"
#include "gui/config/complete_init_dialog.h"
#include "gui/regedit/show_change_dialog.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;
using namespace drimo::gui::testing;

namespace {

class ShowChangeScript : public ScriptedDialogs {
  public:
    QList<bool> answers;  // Yes/No questions; none left answers No
    QStringList asked;

    SaveAnswer askSave(QWidget*, const QString&, const QString&) override {
        return SaveAnswer::Cancel;
    }
    bool askYesNo(QWidget*, const QString& title, const QString& text) override {
        asked << title + ": " + text;
        return !answers.isEmpty() && answers.takeFirst();
    }
    bool askRetry(QWidget*, const QString& title, const QString& text) override {
        shown << title + ": " + text;
        return true;
    }
};

struct Rig : DialogRig<ShowChangeScript> {
    explicit Rig(const char* language = "E")
        : DialogRig(language, {.immediateTimers = true, .answer = true}) {}
    Simulation& sim() { return shell->simulation(); }
    ShowChangeDialog* open(const std::string& frame) {
        shell->fileCommands().openShowChange(frame);
        return shell->fileCommands().showChange();
    }
    StagingSets& staging() { return shell->fileCommands().staging(); }
    ShowChangeDialog* dlg() { return shell->fileCommands().showChange(); }
    QLineEdit* box(const QString& name) { return dlg()->findChild<QLineEdit*>(name); }
    QPushButton* button(const QString& name) { return dlg()->findChild<QPushButton*>(name); }
    QRadioButton* option(const QString& name) { return dlg()->findChild<QRadioButton*>(name); }
    QCheckBox* check(const QString& name) { return dlg()->findChild<QCheckBox*>(name); }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Typed by the user over the whole box.
    void type(const QString& name, const QString& keys) {
        QLineEdit* b = box(name);
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Backspace);
        QTest::keyClicks(b, keys);
    }
    void leave(const QString& name) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box(name), &out);
    }
    QString page() {
        QStringList words;
        for (int k = 32; k < 36; ++k) words << box(QString("Text1_%1").arg(k))->text();
        return words.join(' ');
    }
};

}  // namespace

class ShowChangeTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void memoryPageNavigation() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.sim().Memory().MemoryRows.SetWord(0x0003, 0xBEEF);
        r.open("MEM");
        QCOMPARE(r.page(), QString("0000 0008 0010 0018"));
        QCOMPARE(r.box("Text1_3")->text(), QString("BEEF"));
        QCOMPARE(r.box("Text6")->text(), QString("0000"));
        QVERIFY(!r.button("Command8")->isEnabled());  // the dialog is locked

        r.button("Command12")->click();  // Lower at 0000: nothing
        QCOMPARE(r.page(), QString("0000 0008 0010 0018"));
        r.button("Command13")->click();
        QCOMPARE(r.page(), QString("0008 0010 0018 0020"));
        r.button("Command12")->click();
        QCOMPARE(r.page(), QString("0000 0008 0010 0018"));

        struct GoCase {
            const char* entry;
            const char* page;
            const char* goBox;
        };
        for (const GoCase& c :
             {GoCase{"F000", "EFE0 EFE8 EFF0 EFF8", "F000"},
              GoCase{"7", "0000 0008 0010 0018", "7"}, GoCase{"", "0000 0008 0010 0018", ""},
              GoCase{"EFD8", "EFD8 EFE0 EFE8 EFF0", "EFD8"},
              GoCase{"x1", "EFD8 EFE0 EFE8 EFF0", "HEX?"},
              GoCase{"HEX?", "EFD8 EFE0 EFE8 EFF0", "HEX?"}}) {
            r.box("Text6")->setText(c.entry);
            r.button("Command23")->click();
            QCOMPARE(r.page(), QString(c.page));
            QCOMPARE(r.box("Text6")->text(), QString(c.goBox));
        }
        r.button("Command13")->click();  // EFD8 up to EFE0
        QCOMPARE(r.page(), QString("EFE0 EFE8 EFF0 EFF8"));
        r.button("Command13")->click();  // the highest page stays
        QCOMPARE(r.page(), QString("EFE0 EFE8 EFF0 EFF8"));
        r.box("Text1_32")->setText("efe0");  // lower case does not stop Higher
        r.button("Command13")->click();
        QCOMPARE(r.page(), QString("EFE8 EFF0 EFF8 F000"));

        // Keys: hex digits only; a typed letter is written back as four digits.
        r.box("Text6")->setText("0");
        r.button("Command23")->click();
        r.type("Text1_0", "xz a!");
        QCOMPARE(r.box("Text1_0")->text(), QString("a"));
        r.type("Text1_1", "12345");
        QCOMPARE(r.box("Text1_1")->text(), QString("1234"));
        r.type("Text1_2", "");
        r.leave("Text1_2");
        QCOMPARE(r.box("Text1_2")->text(), QString("0000"));
        r.button("Command13")->click();  // written back before the page moves
        const MemoryImage& mem = r.sim().Memory().MemoryRows;
        QCOMPARE(mem.WordText(0), std::string_view("000A"));
        QCOMPARE(mem.Word(1), uint16_t(0x1234));
        QCOMPARE(mem.Word(2), uint16_t(0));
        // A word typed and followed by Go is lost.
        r.type("Text1_0", "7");
        r.box("Text6")->setText("0");
        r.button("Command23")->click();
        QCOMPARE(mem.Word(8), uint16_t(0));
        // A row address retyped copies the row there.
        r.type("Text1_32", "0100");
        r.button("Command13")->click();
        QCOMPARE(mem.Word(0x100), uint16_t(0x000A));
        QCOMPARE(mem.Word(0x101), uint16_t(0x1234));
        QCOMPARE(r.page(), QString("0108 0110 0118 0120"));
    }

    void memoryCloseAnsweredNoAtTimeZero() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        MemoryImages& m = r.sim().Memory();
        const MemoryImage before = m.MemoryRows;
        r.open("MEM");
        r.type("Text1_5", "abcd");
        // Save without the file answered No: memory keeps the word, the backup the old contents.
        r.dialogs.answers << false;
        r.button("Command19")->click();
        QCOMPARE(r.dialogs.asked.size(), 1);
        QVERIFY(r.dialogs.asked[0].contains("MEMORY"));
        QCOMPARE(m.MemoryRows.Word(5), uint16_t(0xABCD));
        r.dialogs.answers << false;
        r.button("Command1")->click();
        QCOMPARE(r.dialogs.asked.size(), 2);
        QVERIFY(m.MemoryRows == before);
        QVERIFY(m.MemoryBackup == before);
        QVERIFY(m.InitialMemoryImage == before);
        QVERIFY(!r.dlg()->frameOpen());
        QVERIFY(r.button("Command8")->isEnabled());

        // Yes keeps the word and makes it the initial image.
        r.button("Command2")->click();
        r.type("Text1_5", "abcd");
        r.dialogs.answers << true;
        r.button("Command1")->click();
        QCOMPARE(m.MemoryRows.Word(5), uint16_t(0xABCD));
        QVERIFY(m.InitialMemoryImage == m.MemoryRows);
    }

    void registersInBinaryAndHex() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        Cpu& cpu = r.sim().machine->cpu;
        cpu.GPR[3] = 0x8001;
        r.open("CPU");
        QCOMPARE(r.box("Text5_3")->text(), QString("1000000000000001"));
        QCOMPARE(r.box("Text5_3")->maxLength(), 16);
        // Typing "101" in binary stores the register at once; the box keeps the three digits.
        r.type("Text5_1", "1021x");
        QCOMPARE(r.box("Text5_1")->text(), QString("101"));
        QCOMPARE(r.sim().params.StartValues.Cpu.GPR[1], uint16_t(0));
        // Hex: every register as four digits, nothing changed by the switch (the 16-digit text
        // is replaced before the limit goes down to 4).
        r.option("Option5_1")->click();
        QCOMPARE(r.box("Text5_1")->text(), QString("0005"));
        QCOMPARE(r.box("Text5_3")->text(), QString("8001"));
        QCOMPARE(r.box("Text5_3")->maxLength(), 4);
        r.type("Text5_2", "a");
        r.type("Text5_22", "11");  // IMR bits 1 and 0
        r.type("Text5_16", "ffff1");
        QCOMPARE(r.box("Text5_16")->text(), QString("ffff"));
        // Emptying a box and leaving it brings the live value back.
        r.type("Text5_3", "");
        r.leave("Text5_3");
        QCOMPARE(r.box("Text5_3")->text(), QString("8001"));
        r.option("Option5_0")->click();
        QCOMPARE(r.box("Text5_2")->text(), QString("0000000000001010"));
        QCOMPARE(cpu.GPR[1], uint16_t(0));  // nothing live until accepted

        r.dialogs.answers << true;
        r.button("Command9")->click();
        QVERIFY(r.dialogs.asked.last().endsWith("registers of CPU ?"));
        QCOMPARE(cpu.GPR[1], uint16_t(5));
        QCOMPARE(cpu.GPR[2], uint16_t(0xA));
        QCOMPARE(cpu.GPR[3], uint16_t(0x8001));
        QCOMPARE(cpu.SP, uint16_t(0xFFFF));
        QCOMPARE(cpu.IMR[0], int16_t(1));
        QCOMPARE(cpu.IMR[1], int16_t(1));
        QCOMPARE(cpu.IMR[3], int16_t(0));
        QCOMPARE(r.sim().params.StartValues.Cpu.GPR[1], uint16_t(5));  // time 0: a start value

        // Rejected: the live registers stay; a Close without a change asks nothing.
        r.button("Command3")->click();
        r.type("Text5_1", "111");
        r.dialogs.answers << false;
        r.button("Command9")->click();
        QCOMPARE(cpu.GPR[1], uint16_t(5));
        const int asked = r.dialogs.asked.size();
        r.button("Command3")->click();
        r.button("Command9")->click();
        QCOMPARE(r.dialogs.asked.size(), asked);
    }

    void formatFollowsTheDialogChoice() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.sim().machine->cpu.PC = 0x0100;
        r.open("");
        r.option("Option6_1")->click();
        QCOMPARE(r.sim().sim.display.ShowChangeHexFormat, int16_t(1));
        r.button("Command3")->click();
        QVERIFY(r.option("Option5_1")->isChecked());
        QCOMPARE(r.box("Text5_17")->text(), QString("0100"));
        QVERIFY(!r.dlg()->findChild<QGroupBox*>("FrameBinHex")->isEnabled());
        r.button("Command9")->click();
        QVERIFY(r.dialogs.asked.isEmpty());
    }

    void timeOnRoundsWithTheStep() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        Parameters& p = r.sim().params;
        p.WorkingParameters.TimeStep = 20;
        p.WorkingParameters.FaultUnitOn = 1;
        r.open("CPU");
        r.type("Text5_31", "5");
        QCOMPARE(p.EditedParameters.time_ON, 50);
        r.leave("Text5_31");
        QCOMPARE(r.box("Text5_31")->text(), QString("4"));
        QCOMPARE(p.EditedParameters.time_ON, 40);
        // Nine digits: ten times them stays within 32 bits.
        r.type("Text5_31", "999999999");
        QVERIFY(p.EditedParameters.time_ON > 0);
        QCOMPARE(p.EditedParameters.time_ON % 10, 0);
        // A step of 0 leaves the entry as typed.
        p.EditedParameters.TimeStep = 0;
        r.type("Text5_31", "7");
        r.leave("Text5_31");
        QCOMPARE(r.box("Text5_31")->text(), QString("7"));
        r.dialogs.answers << false;
        r.button("Command9")->click();
    }

    void peripheralControllerFrame() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        Parameters& p = r.sim().params;
        p.WorkingParameters.UnitCount[IoGroup::KP1] = 2;
        p.WorkingParameters.UnitCount[IoGroup::KP2] = 0;
        r.open("");
        QVERIFY(!r.button("Command6")->isEnabled());
        r.button("Command5")->click();
        QCOMPARE(r.dlg()->findChild<QLabel*>("Label2_30")->text(), QString("KP1.1"));
        QVERIFY(!r.option("Option2_2")->isEnabled());
        QVERIFY(!r.button("Command24")->isEnabled());
        // Bin: 101 typed in the data box stores DR = 5; Hex then shows 0005.
        r.type("Text3_2", "101");
        QCOMPARE(r.staging().Kp[1].DR, uint16_t(5));
        r.option("Option1_1")->click();
        QCOMPARE(r.box("Text3_2")->text(), QString("0005"));
        // Hex: 1f in the interrupt-entry box; Bin shows 00011111, Hex again 1F.
        r.type("Text3_3", "1f");
        r.option("Option1_0")->click();
        QCOMPARE(r.box("Text3_3")->text(), QString("00011111"));
        r.option("Option1_1")->click();
        QCOMPARE(r.box("Text3_3")->text(), QString("1F"));
        // A second unit collects its own edits.
        r.option("Option2_1")->click();
        QCOMPARE(r.dlg()->findChild<QLabel*>("Label2_30")->text(), QString("KP1.2"));
        r.type("Text4_5", "12");
        r.type("Text7_5", "1");
        r.dialogs.answers << true;
        r.button("Command11")->click();
        QCOMPARE(r.dialogs.asked.size(), 1);
        QVERIFY(r.dialogs.asked[0].contains("Peripheral_Device_KP1.x"));
        const IoUnits& io = r.sim().machine->io;
        QCOMPARE(io.kp[1].st.KpDR, uint16_t(5));
        QCOMPARE(io.kp[1].st.KpIER, uint16_t(0x1F));
        QCOMPARE(io.dev[2].st.DeviceRegisters[5], uint16_t(0x12));
        QCOMPARE(io.dev[2].st.DeviceValid[5], int16_t(1));
    }

    void bothControllerGroupsAskSeparately() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        Parameters& p = r.sim().params;
        p.WorkingParameters.UnitCount[IoGroup::KP1] = 4;
        p.WorkingParameters.UnitCount[IoGroup::KP2] = 1;
        r.open("KP1");
        r.option("Option2_2")->click();
        r.type("Text3_0", "1");          // KP1.3 CR
        r.button("Command24")->click();  // to KP2.x: only KP2.1 exists
        QCOMPARE(r.dlg()->findChild<QLabel*>("Label2_30")->text(), QString("KP2.1"));
        QVERIFY(!r.option("Option2_1")->isEnabled());
        QCOMPARE(r.dlg()->findChild<QLabel*>("Label2_34")->text(), QString("KP1.x"));
        r.type("Text3_1", "11");  // KP2.1 SR
        QCOMPARE(r.staging().Kp[3].CR, uint16_t(1));
        // Save without the file, both answered No: the frame stays; Close asks both again.
        r.dialogs.answers << false << false;
        r.button("Command20")->click();
        QCOMPARE(r.dialogs.asked.size(), 2);
        QVERIFY(r.dlg()->frameOpen());
        r.dialogs.answers << false << true;
        r.button("Command11")->click();
        QCOMPARE(r.dialogs.asked.size(), 4);
        QVERIFY(r.dialogs.asked[2].startsWith("Show / Change KP1.x"));
        QVERIFY(r.dialogs.asked[3].startsWith("Show / Change KP2.x"));
        const IoUnits& io = r.sim().machine->io;
        QCOMPARE(io.kp[3].st.KpCR, uint16_t(0));  // KP1.x declined
        QCOMPARE(io.kp[5].st.KpSR, uint16_t(3));  // KP2.x accepted
    }

    void dmaFrameAndAStaleUnit() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        Parameters& p = r.sim().params;
        p.WorkingParameters.UnitCount[IoGroup::DMA] = 2;
        p.WorkingParameters.UnitCount[IoGroup::KP1] = 1;
        r.open("DMA");
        QVERIFY(!r.option("Option4_2")->isEnabled());
        r.option("Option4_1")->click();
        QCOMPARE(r.staging().ShowChangeUnit, int16_t(10));
        r.type("Text2_1", "10100");  // SR5 and SR3
        QCOMPARE(r.staging().Dma[10].SR, uint16_t(0b101000));
        r.type("Text2_1", "11");
        QCOMPARE(r.staging().Dma[10].SR, uint16_t(0b11));
        r.type("Text2_6", "1");
        r.dialogs.answers << true;
        r.button("Command10")->click();
        QCOMPARE(r.sim().machine->io.dma[10].st.DmaSR, uint16_t(3));
        QCOMPARE(r.sim().machine->io.dma[10].st.DmaWCR, uint16_t(1));
        // The KP frame opened while ShowChangeUnit still names DMA1.2 writes no staging
        // register of another unit and finds nothing changed.
        r.button("Command5")->click();
        QCOMPARE(r.staging().ShowChangeUnit, int16_t(1));
        const int asked = r.dialogs.asked.size();
        r.button("Command11")->click();
        QCOMPARE(r.dialogs.asked.size(), asked);
        // DMA1.2 was chosen; with one unit left the frame shows DMA1.1 and changes nothing.
        p.WorkingParameters.UnitCount[IoGroup::DMA] = 1;
        r.button("Command4")->click();
        QCOMPARE(r.dlg()->findChild<QLabel*>("Label2_31")->text(), QString("DMA1.1"));
        QVERIFY(r.option("Option4_0")->isChecked());
        r.button("Command10")->click();
        QCOMPARE(r.dialogs.asked.size(), asked);
    }

    // Every caption and box of the DMA and controller frames stands clear of the others, and
    // every caption's text fits its label; the controller frame draws its rectangle about the
    // two number-form options.
    void controllerFramesTextsStandClear_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("frame");
        for (const char* lang : {"S_CE", "S", "E"})
            for (const char* frame : {"DMA", "KP1"})
                QTest::newRow(qPrintable(QString("%1 %2").arg(lang, frame))) << lang << frame;
    }
    void controllerFramesTextsStandClear() {
        QFETCH(QString, language);
        QFETCH(QString, frame);
        Rig r(qPrintable(language));
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.open(frame.toStdString());
        QGroupBox* f = r.dlg()->openFrame();
        QVERIFY(f);
        struct Shown {
            QString name;
            QRect rect;
        };
        QList<Shown> shown;
        for (QWidget* w : f->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(f)) continue;
            const QRect g(w->mapTo(f, QPoint(0, 0)), w->size());
            const QString name =
                w->objectName() + " '" +
                (qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text() : "") + "'";
            if (auto* l = qobject_cast<QLabel*>(w)) {
                if (l->text().isEmpty()) continue;
                const QRect t = l->style()->itemTextRect(l->fontMetrics(), l->contentsRect(),
                                                         l->alignment(), true, l->text());
                QVERIFY2(l->contentsRect().contains(t), qPrintable(name));  // fits its label
                shown << Shown{name, t.translated(g.topLeft())};
            } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
                // Its text shows whole as well.
                QVERIFY2(e->fontMetrics().horizontalAdvance(e->text()) + 8 <= e->width(),
                         qPrintable(e->objectName()));
                shown << Shown{w->objectName(), g};
            }
        }
        for (qsizetype i = 0; i < shown.size(); ++i)
            for (qsizetype j = i + 1; j < shown.size(); ++j)
                QVERIFY2(!shown[i].rect.intersects(shown[j].rect),
                         qPrintable(shown[i].name + " / " + shown[j].name));
        if (frame == "KP1") {
            auto* shape = f->findChild<QFrame*>("Shape2_0");
            QVERIFY(shape && shape->isVisibleTo(f));
            for (const char* option : {"Option1_0", "Option1_1"}) {
                QWidget* o = r.option(option);
                QVERIFY(shape->geometry().contains(o->geometry()));
            }
        }
        if (qEnvironmentVariableIsSet("DRIMO_SHOT"))
            r.dlg()->grab().save(
                QString("%1/%2-%3.png").arg(qEnvironmentVariable("DRIMO_SHOT"), language, frame));
    }

    void moduleFileSavedFromTheDialogReadsBack() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        Cpu& cpu = r.sim().machine->cpu;
        r.shell->menuCommand("M_File_Save_CPU_file");  // opens the CPU frame
        QVERIFY(r.dlg() && r.dlg()->frameOpen());
        r.type("Text5_17", "10000000");  // PC 0080
        r.check("Check3")->setChecked(true);
        const QString file = r.path("m.cpu");
        r.dialogs.paths << file;
        r.button("Command21")->click();
        QVERIFY(r.dialogs.asked.isEmpty());  // saving to a file asks nothing
        QVERIFY(QFile::exists(file));
        QCOMPARE(cpu.PC, uint16_t(0x80));  // and applies
        QVERIFY(r.dlg()->frameOpen());     // the frame stays open
        r.button("Command9")->click();
        cpu.PC = 0x1234;
        StagingSets st;
        QVERIFY(OpenCPU(file.toStdString(), st).ok());
        QCOMPARE(st.Cpu.PC, uint16_t(0x80));
        // A cancelled save dialog changes nothing.
        r.button("Command3")->click();
        r.type("Text5_17", "1");
        r.check("Check3")->setChecked(true);
        r.button("Command21")->click();
        QCOMPARE(cpu.PC, uint16_t(0x1234));
        r.dialogs.answers << false;
        r.button("Command9")->click();
    }

    void closingByTheFrameLeavesProperly() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.open("CPU");
        QCOMPARE(r.shell->ActiveWindowCode(), 10003);
        QVERIFY(!r.shell->menus().Item("M_File_Save_CPU_file").enabled);
        r.type("Text5_4", "1");
        r.dialogs.answers << true;
        QPointer<ShowChangeDialog> d = r.dlg();
        qobject_cast<QMdiSubWindow*>(d->parentWidget())->close();
        QCOMPARE(r.dialogs.asked.size(), 1);  // the frame's own question
        QCOMPARE(r.sim().machine->cpu.GPR[4], uint16_t(1));
        QTRY_VERIFY(d.isNull());
        QVERIFY(r.shell->menus().Item("M_File_Save_CPU_file").enabled);
        QCOMPARE(r.shell->ActiveWindowCode(), 1000);
    }

    // Each way out of a system dialog brings the start window back as it was first shown, its
    // frame and client area whole.
    void startWindowComesBackWhole() {
        const char* exits[] = {"show/change exit", "show/change frame", "partial exit",
                               "complete exit"};
        for (const char* how : exits) {
            Rig r;
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            QMdiSubWindow* start = r.shell->subWindowOf("s3_1");
            const QRect frame = start->geometry();
            const QSize client = start->widget()->size();
            const QString h(how);
            if (h.startsWith("show/change")) {
                r.open("");
                if (h.endsWith("exit"))
                    r.button("Command8")->click();
                else
                    qobject_cast<QMdiSubWindow*>(r.dlg()->parentWidget())->close();
            } else if (h == "partial exit") {
                r.shell->startWindow()->button(start_button::kPartialInit)->click();
                r.shell->partialInit()->findChild<QPushButton*>("Command1")->click();
            } else {
                r.shell->startWindow()->button(start_button::kCompleteInit)->click();
                r.shell->completeInit()->button("Command26")->click();
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(r.shell->ActiveWindowCode(), 1000);
            start = r.shell->subWindowOf("s3_1");
            QVERIFY2(start && start->isVisible(), how);
            QVERIFY2(start->geometry() == frame, how);
            QVERIFY2(start->widget()->size() == client, how);
        }
    }

    // One system dialog at a time, in every order: each opening unloads the other two without a
    // question, and the active window code is the dialog's.
    void oneSystemDialogAtATime() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        enum Dlg { ShowChange, Partial, Complete };
        const auto open = [&](Dlg d) {
            if (d == ShowChange) r.shell->menuCommand("M_Utility_Show_Change");
            if (d == Partial) r.shell->menuCommand("M_Utility_Partial_Init");
            if (d == Complete) r.shell->menuCommand("M_Utility_Complete_Init");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        const int codes[] = {10003, 10002, 2000};
        std::array<Dlg, 3> order{ShowChange, Partial, Complete};
        std::sort(order.begin(), order.end());
        do {
            for (Dlg d : order) {
                open(d);
                QCOMPARE(r.shell->ActiveWindowCode(), codes[d]);
                QCOMPARE(r.dlg() != nullptr, d == ShowChange);
                QCOMPARE(r.shell->partialInit() != nullptr, d == Partial);
                QCOMPARE(r.shell->completeInit() != nullptr, d == Complete);
                QVERIFY(!r.shell->menus().Item("M_File_Save_CPU_file").enabled);
                QMdiSubWindow* start = r.shell->subWindowOf("s3_1");
                QVERIFY(!start || !start->isVisible());
            }
            // Back to the start window through the open dialog's own exit.
            if (r.dlg()) r.button("Command8")->click();
            if (r.shell->partialInit())
                r.shell->partialInit()->findChild<QPushButton*>("Command1")->click();
            if (r.shell->completeInit()) r.shell->completeInit()->button("Command26")->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(r.shell->ActiveWindowCode(), 1000);
        } while (std::next_permutation(order.begin(), order.end()));
        QVERIFY(r.dialogs.asked.isEmpty());
        QVERIFY(r.shell->messages.isEmpty());
    }

    // A register changed in an open frame, then another dialog opened: no question, the live
    // register unchanged, the edit still in the staging copy.
    void unloadedWithAFrameOpenAppliesNothing() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.open("CPU");
        r.type("Text5_4", "101");
        r.leave("Text5_4");
        QCOMPARE(r.staging().Cpu.R[4], uint16_t(5));
        r.shell->menuCommand("M_Utility_Partial_Init");
        QTRY_VERIFY(r.dlg() == nullptr);
        QVERIFY(r.dialogs.asked.isEmpty());
        QCOMPARE(r.sim().machine->cpu.GPR[4], uint16_t(0));
        QCOMPARE(r.shell->ActiveWindowCode(), 10002);
    }

    // "Save QVZ" leaves through Complete Initialization, which stays open whether or not a file
    // is written.
    void saveQvzGoesThroughCompleteInitialization() {
        for (bool withFile : {true, false}) {
            Rig r;
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            const QString file = r.path("state.qvz");
            r.open("");
            if (withFile) r.dialogs.paths << file;
            r.button("Command18")->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(r.dlg() == nullptr);
            QVERIFY(r.shell->completeInit() != nullptr);
            QCOMPARE(r.shell->ActiveWindowCode(), 2000);
            QCOMPARE(QFile::exists(file), withFile);
            QVERIFY(!r.shell->menus().Item("M_File_Save_CPU_file").enabled);
            QMdiSubWindow* start = r.shell->subWindowOf("s3_1");
            QVERIFY(!start || !start->isVisible());
        }
    }

    // Each system dialog brought back to the front is the active window again.
    void activationSetsTheWindowCode() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        const std::pair<const char*, int> dialogs[] = {{start_button::kShowChange, 10003},
                                                       {start_button::kPartialInit, 10002},
                                                       {start_button::kCompleteInit, 2000}};
        QMdiArea* area = r.shell->mainWindow()->childArea();
        for (const auto& [button, code] : dialogs) {
            r.shell->startWindow()->button(button)->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QMdiSubWindow* sub = area->activeSubWindow();
            QVERIFY(sub);
            // Another window has taken the focus and its code.
            r.shell->state().navigation.ActiveWindowCode = 33;
            area->setActiveSubWindow(r.shell->subWindowOf("v3_sist"));
            area->setActiveSubWindow(sub);
            QCOMPARE(r.shell->ActiveWindowCode(), code);
        }
    }

    // The Show registers window's "Change" goes on to the Show/Change dialog over the start
    // window.
    void changeFromShowRegisters() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->Step_StartSimulation();
        r.shell->menuCommand("M_Utility_Show_Registers");
        QMdiSubWindow* regs = r.shell->subWindowOf("v3_33");
        QVERIFY(regs);
        regs->widget()->findChild<QPushButton*>("Command2")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(r.shell->subWindowOf("v3_33") == nullptr);
        QVERIFY(r.dlg() != nullptr);
        QVERIFY(r.dlg()->isVisible());
        QCOMPARE(r.shell->ActiveWindowCode(), 10003);
        QVERIFY(!r.shell->menus().Item("M_File_Save_CPU_file").enabled);
    }

    // Every numeric box of the four frames, in both number forms: a text that is not the box's
    // digits, pasted as the keys cannot type it, is refused without a word, and the box goes on
    // showing what is stored, which is what the next opening shows.
    void everyBoxShowsWhatItStores_data() {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("hex");
        for (const char* frame : {"MEM", "CPU", "DMA", "KP1", "KP2"})
            for (bool hex : {false, true}) {
                if (QString(frame) == "MEM" && hex) continue;  // always hexadecimal
                QTest::newRow(qPrintable(QString("%1 %2").arg(frame, hex ? "Hex" : "Bin")))
                    << frame << hex;
            }
    }
    void everyBoxShowsWhatItStores() {
        QFETCH(QString, frame);
        QFETCH(bool, hex);
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        ParameterSet& w = r.sim().params.WorkingParameters;
        w.UnitCount[IoGroup::KP2] = 1;
        w.FaultUnitOn = 1;
        r.sim().sim.display.ShowChangeHexFormat = hex ? 1 : 0;
        r.sim().machine->cpu.GPR[5] = 0x1234;
        r.sim().params.WorkingParameters.time_ON = 1230;
        ShowChangeDialog* d = r.open(frame.toStdString());
        QVERIFY(d && d->frameOpen());
        QGroupBox* f = d->openFrame();
        QList<QLineEdit*> boxes;
        for (QLineEdit* b : f->findChildren<QLineEdit*>())
            if (b->isVisibleTo(f) && !b->isReadOnly() && b->objectName() != "Text6") boxes << b;
        QCOMPARE(boxes.size(), frame == "MEM"   ? 36
                               : frame == "CPU" ? 28
                               : frame == "DMA" ? 39
                                                : 36);
        QMap<QString, QString> shown;
        for (QLineEdit* b : boxes) {
            const QString before = b->text();
            for (const char* text : {"g19", "-1", " "}) {
                b->selectAll();
                QGuiApplication::clipboard()->setText(text);
                b->paste();
                QVERIFY2(b->text() == before,
                         qPrintable(b->objectName() + ": " + text + " -> " + b->text()));
            }
            shown.insert(b->objectName(), b->text());
        }
        QVERIFY2(r.dialogs.shown.isEmpty(), qPrintable(r.dialogs.shown.join('\n')));
        // Closed, answering Yes to any question, and opened again: every box as it was shown.
        for (int i = 0; i < 4; ++i) r.dialogs.answers << true;
        for (const char* close : {"Command1", "Command9", "Command10", "Command11"})
            if (QPushButton* b = f->findChild<QPushButton*>(close)) b->click();
        QVERIFY(!d->frameOpen());
        d->openFrame(frame.toStdString());
        for (QLineEdit* b : boxes)
            QVERIFY2(b->text() == shown.value(b->objectName()),
                     qPrintable(b->objectName() + ": " + shown.value(b->objectName()) + " / " +
                                b->text()));
    }

    // A time_ON whose tenfold the 32-bit time cannot hold is refused with a word, typed or
    // pasted; the largest one that fits is kept as typed.
    void timeOnOutOfRangeIsRefusedAndTold() {
        for (const char* lang : {"E", "S_CE"}) {
            Rig r(lang);
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            Parameters& p = r.sim().params;
            p.WorkingParameters.FaultUnitOn = 1;
            r.open("CPU");
            QLineEdit* box = r.box("Text5_31");
            r.type("Text5_31", "999999999");
            QCOMPARE(box->text(), QString("99999999"));
            QCOMPARE(p.EditedParameters.time_ON, 999999990);
            QTRY_COMPARE(r.dialogs.shown.size(), 1);
            QVERIFY2(r.dialogs.shown[0].startsWith("Show / Change CPU: ") &&
                         r.dialogs.shown[0].contains("999999999") &&
                         r.dialogs.shown[0].contains("214748364"),
                     qPrintable(r.dialogs.shown[0]));
            if (QString(lang) == "S_CE")
                QVERIFY(r.dialogs.shown[0].contains(QString::fromUtf8("najveća")));
            box->selectAll();
            QGuiApplication::clipboard()->setText("214748365");
            box->paste();
            QCOMPARE(box->text(), QString("99999999"));
            QTRY_COMPARE(r.dialogs.shown.size(), 2);
            r.type("Text5_31", "214748364");
            QCOMPARE(box->text(), QString("214748364"));
            QCOMPARE(p.EditedParameters.time_ON, 2147483640);
            r.leave("Text5_31");
            r.dialogs.answers << true;
            r.button("Command9")->click();
            QCOMPARE(p.WorkingParameters.time_ON, 2147483640);
            r.button("Command3")->click();
            QCOMPARE(box->text(), QString("214748364"));
            r.button("Command9")->click();
            QCOMPARE(r.dialogs.shown.size(), 2);
        }
    }

    // Every caption of the processor frame stands clear of the box beside it, with a gap, and
    // every box shows its text whole, in both forms (the suite also runs at twice the scale).
    void cpuFrameCaptionsStandClearOfTheirBoxes() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.sim().params.WorkingParameters.FaultUnitOn = 1;
        ShowChangeDialog* d = r.open("CPU");
        QGroupBox* f = d->openFrame();
        QVERIFY(f);
        for (bool hex : {false, true}) {
            r.option(hex ? "Option5_1" : "Option5_0")->click();
            if (qEnvironmentVariableIsSet("DRIMO_SHOT"))
                d->grab().save(QString("%1/cpu-frame-%2.png")
                                   .arg(qEnvironmentVariable("DRIMO_SHOT"), hex ? "hex" : "bin"));
            QList<QRect> boxes;
            for (QLineEdit* e : f->findChildren<QLineEdit*>()) {
                if (!e->isVisibleTo(f)) continue;
                QVERIFY2(e->fontMetrics().horizontalAdvance(e->text()) + 8 <= e->width(),
                         qPrintable(e->objectName()));
                boxes << QRect(e->mapTo(f, QPoint(0, 0)), e->size());
            }
            for (QLabel* l : f->findChildren<QLabel*>()) {
                if (!l->isVisibleTo(f) || l->text().isEmpty()) continue;
                const QRect t = l->style()->itemTextRect(l->fontMetrics(), l->contentsRect(),
                                                         l->alignment(), true, l->text());
                QVERIFY2(l->contentsRect().contains(t), qPrintable(l->text()));
                // At least a character's gap between a caption and any box.
                const int gap = l->fontMetrics().horizontalAdvance(' ');
                const QRect text = t.translated(l->mapTo(f, QPoint(0, 0)));
                for (const QRect& b : boxes)
                    QVERIFY2(!text.adjusted(-gap, 0, gap, 0).intersects(b), qPrintable(l->text()));
            }
        }
        r.button("Command9")->click();
    }

    // The processor frame's outline holds exactly the registers a CPU file holds.
    void cpuOutlineEnclosesTheFileRegisters() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.open("CPU");
        QGroupBox* frame = r.dlg()->openFrame();
        QVERIFY(frame);
        QRect line[6];
        for (int i = 0; i < 6; ++i) {
            auto* l = frame->findChild<QWidget*>(QString("Line1_%1").arg(i));
            QVERIFY(l);
            line[i] = l->geometry();
        }
        // top, right, step in, inner side, bottom, left: a closed outline of two rectangles.
        const QRect upper(QPoint(line[5].left(), line[0].top()),
                          QPoint(line[1].right(), line[2].bottom()));
        const QRect lower(QPoint(line[5].left(), line[2].top()),
                          QPoint(line[3].right(), line[4].bottom()));
        // Each line meets the next one.
        const auto meet = [](QRect a, QRect b) { return a.adjusted(-1, -1, 1, 1).intersects(b); };
        for (int i = 0; i < 6; ++i)
            QVERIFY2(meet(line[i], line[(i + 1) % 6]), qPrintable(QString::number(i)));
        const auto inside = [&](const QString& box) {
            const QRect g = frame->findChild<QLineEdit*>(box)->geometry();
            return upper.contains(g) || lower.contains(g);
        };
        for (int i = 0; i <= 17; ++i)
            QVERIFY2(inside(QString("Text5_%1").arg(i)), qPrintable(QString::number(i)));
        for (int i : {22, 23, 24})
            QVERIFY2(inside(QString("Text5_%1").arg(i)), qPrintable(QString::number(i)));
        for (int i : {18, 19, 20, 21, 25, 26, 27, 28})
            QVERIFY2(!inside(QString("Text5_%1").arg(i)), qPrintable(QString::number(i)));
        for (QWidget* w : {static_cast<QWidget*>(frame->findChild<QGroupBox*>("Frame3")),
                           static_cast<QWidget*>(frame->findChild<QGroupBox*>("Frame4"))})
            QVERIFY(!upper.intersects(w->geometry()) && !lower.intersects(w->geometry()));
        QLabel* caption = frame->findChild<QLabel*>("Label1_40");
        QVERIFY(caption->geometry().top() > line[4].bottom());
        QVERIFY(lower.contains(frame->findChild<QLabel*>("Label1_41")->geometry()));
        r.button("Command9")->click();
    }

    // The program closed with each frame open and one of its boxes holding the focus. Under the
    // sanitizers this fails on any call into the dialog while it is destroyed.
    void closingTheProgramWithAFocusedBox() {
        for (const char* frame : {"MEM", "CPU", "DMA", "KP1", "KP2"}) {
            Rig r;
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            r.sim().params.WorkingParameters.UnitCount[IoGroup::KP2] = 1;
            ShowChangeDialog* d = r.open(frame);
            QVERIFY2(d && d->frameOpen(), frame);
            QLineEdit* box = nullptr;
            for (QLineEdit* b : d->openFrame()->findChildren<QLineEdit*>()) {
                if (b->isVisible() && b->isEnabled() && !b->isReadOnly()) {
                    box = b;
                    break;
                }
            }
            QVERIFY2(box, frame);
            box->activateWindow();
            box->setFocus();
            QTRY_VERIFY2(box->hasFocus(), frame);
            r.shell.reset();
        }
    }

    void exitAndStepUseTheChanges() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        // The first instruction reads mem[R4 + 0150]: a word and R4 changed here decide R1.
        r.open("");
        r.button("Command2")->click();
        r.box("Text6")->setText("0150");
        r.button("Command23")->click();
        r.type("Text1_1", "42");
        r.dialogs.answers << true;
        r.button("Command1")->click();
        r.button("Command3")->click();
        r.type("Text5_4", "1");
        r.dialogs.answers << true;
        r.button("Command9")->click();
        r.button("Command8")->click();
        QTRY_VERIFY(r.dlg() == nullptr);
        QCOMPARE(r.shell->ActiveWindowCode(), 1000);
        QVERIFY(r.shell->menus().Item("M_File_Save_CPU_file").enabled);

        r.shell->Step_StartSimulation();
        r.shell->stepPanel()->button("Command4")->click();  // Ins+
        QTRY_VERIFY_WITH_TIMEOUT(!r.shell->simulation().Running(), 5000);
        QCOMPARE(r.sim().machine->cpu.GPR[1], uint16_t(0x42));
        // Clear brings the changed word and register back: they were made at time 0.
        QCOMPARE(r.sim().Memory().InitialMemoryImage.Word(0x151), uint16_t(0x42));
        QCOMPARE(r.sim().params.StartValues.Cpu.GPR[4], uint16_t(1));
    }
};

QTEST_MAIN(ShowChangeTest)
#include "show_change_test.moc"
