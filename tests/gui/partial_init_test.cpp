#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/app/simulation.h"
#include "core/statefiles/context_io.h"
#include "core/statefiles/module_file_io.h"
#include "core/statefiles/settings_file.h"
#include "core/statefiles/text_file.h"
#include "gui/app/app_shell.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/partial_init_dialog.h"
#include "gui/app/start_window.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;
using namespace drimo::gui::testing;

namespace {

// The shell's own message boxes, unscripted.
struct Rig : ShellRig<AppShell> {
    Rig() : ShellRig("E", {.immediateTimers = true}) {}
    Simulation& sim() { return shell->simulation(); }
};

// Everything a module file could change, as a whole.
struct Snapshot {
    StagingSets regs;
    MemoryImage memory;
    bool operator==(const Snapshot& o) const {
        return regs.Cpu == o.regs.Cpu && regs.Dma == o.regs.Dma && regs.Kp == o.regs.Kp &&
               regs.Device == o.regs.Device && memory == o.memory;
    }
};

Snapshot Take(Simulation& sim) {
    Snapshot s;
    StateSet st{*sim.machine, sim.params, sim.SysTime(), s.regs};
    Reg_TakeCpu(st);
    for (int u = 9; u <= 12; ++u) Reg_TakeDma(st, u);
    for (int u = 1; u <= 8; ++u) Reg_TakeKp(st, u);
    s.memory = sim.Memory().MemoryRows;
    return s;
}

// A DMA file whose four records all differ from the live units and from each other.
std::string ReadDmaFile(StagingSets& staging) {
    for (int u = 9; u <= 12; ++u) {
        staging.Dma[u].AR1 = static_cast<uint16_t>(0x1000 * u);
        staging.Device[u].Registers[0] = static_cast<uint16_t>(0x20 + u);
        staging.Device[u].Valid[0] = 1;
    }
    return "/tmp/four.dma";
}

// Scripted file dialogs whose file error box is answered Cancel.
struct CancelRetryDialogs : ScriptedDialogs {
    int retryAsked = 0;
    bool askRetry(QWidget*, const QString&, const QString&) override {
        ++retryAsked;
        return false;
    }
};

// Scripted file dialogs that note the title of every open dialog asked for.
struct TitledDialogs : ScriptedDialogs {
    QStringList titles;
    QString openFileName(QWidget* parent, const QString& title, const QString& filter) override {
        titles << title;
        return ScriptedDialogs::openFileName(parent, title, filter);
    }
};

}  // namespace

class PartialInitTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void opensFromTheStartWindowAndLeavesAtOnceWhenNothingDiffers() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        const Snapshot before = Take(r.sim());
        r.shell->startWindow()->button(start_button::kPartialInit)->click();
        PartialInitDialog* d = r.shell->partialInit();
        QVERIFY(d);
        d->button("Command1")->click();
        QVERIFY(!r.shell->partialInit());
        QVERIFY(Take(r.sim()) == before);
    }

    void aDmaRecordGoesIntoTheChosenUnitAndNothingElseChanges() {
        // record: the record list entry chosen for DMA1.1 (0 its own record, 2 DMA1.3's).
        for (int record : {0, 2}) {
            Rig r;
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            QCOMPARE(int(r.sim().machine->io.UnitCount[kGroupDma]), 1);
            StagingSets& staging = r.shell->fileCommands().staging();
            bool left = false;
            PartialInitHooks h;
            h.readModule = [&](const std::string& kind) {
                return kind == "DMA" ? ReadDmaFile(staging) : std::string();
            };
            h.left = [&] { left = true; };
            PartialInitDialog d(r.sim(), staging, h);
            const Snapshot before = Take(r.sim());
            d.button("Command4")->click();  // DMA1.x
            d.button("Command1")->click();  // Exit
            QVERIFY(d.acceptShown());
            QCOMPARE(QString::fromStdString(d.changeMask()), QString("00111100000000"));
            // Every unit that differs is ticked; only the configured one can be changed and
            // take a record.
            QVERIFY(d.check("Check5_0")->isChecked());
            QVERIFY(d.check("Check5_0")->isEnabled());
            for (const char* other : {"Check5_1", "Check5_2", "Check5_3"}) {
                QCheckBox* box = d.check(other);
                QVERIFY(!box->isEnabled());
                QVERIFY(box->isChecked());
                QTest::mouseClick(box, Qt::LeftButton);
                QVERIFY(box->isChecked());
            }
            QVERIFY(!d.check("Check2")->isEnabled());  // no memory file read
            QVERIFY(!d.check("Check3")->isEnabled());
            d.combo("Combo1_0")->setCurrentIndex(record);
            d.button("Command10")->click();  // OK
            QVERIFY(left);

            Snapshot expected = before;
            expected.regs.Dma[9] = staging.Dma[9 + record];
            expected.regs.Device[9] = staging.Device[9 + record];
            const Snapshot after = Take(r.sim());
            QCOMPARE(after.regs.Dma[9].AR1, uint16_t(0x1000 * (9 + record)));
            QVERIFY(after == expected);
        }
    }

    void saveQvzLeavesAndSavesTheContextEvenAfterCancel() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        StagingSets& staging = r.shell->fileCommands().staging();
        int saved = 0;
        bool left = false;
        PartialInitHooks h;
        h.readModule = [&](const std::string&) { return ReadDmaFile(staging); };
        h.left = [&] { left = true; };
        h.saveContext = [&] { saved += left ? 1 : 100; };
        PartialInitDialog d(r.sim(), staging, h);
        d.button("Command4")->click();
        d.button("Command12")->click();
        QVERIFY(d.acceptShown());
        QCOMPARE(saved, 0);
        d.button("Command9")->click();
        QCOMPARE(saved, 1);
    }

    // The names of the files applied are the machine's: the dialog shows them when it opens
    // again, in its rows and in the accept frame, and a context file saved afterwards keeps them.
    void appliedFileNamesAreKeptShownAndSaved() {
        DialogRig<> r("E", {.immediateTimers = true});
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        Simulation& sim = r.shell->simulation();
        // A processor file that differs from the live processor.
        const QString cpuFile = r.dir.filePath("cpu1.cpu");
        {
            Machine m;
            Parameters p;
            StagingSets st;
            StateSet s{m, p, 0, st};
            Reg_TakeCpu(s);
            st.Cpu.R[5] = 0x1234;
            QVERIFY(SaveCPU(cpuFile.toStdString(), s).ok());
        }
        auto tail = [](QLabel* l) { return l->text().right(8); };

        r.shell->startWindow()->button(start_button::kPartialInit)->click();
        PartialInitDialog* d = r.shell->partialInit();
        QCOMPARE(d->fileLabel("Label9")->text(), QString("default"));
        r.dialogs.paths << cpuFile;
        d->button("Command3")->click();  // CPU
        QCOMPARE(tail(d->fileLabel("Label9")), QString("cpu1.cpu"));
        QCOMPARE(tail(d->fileLabel("Label19")), QString("cpu1.cpu"));
        d->button("Command1")->click();  // Exit
        QVERIFY(d->acceptShown());
        QVERIFY(d->fileLabel("Label19")->isVisible());
        QVERIFY(d->fileLabel("Label19")->isEnabled());
        QVERIFY(!d->fileLabel("Label18")->isEnabled());  // no memory file read
        QVERIFY(!d->fileLabel("Label15")->isEnabled());
        QCOMPARE(d->fileLabel("Label18")->text(), QString("default"));
        QVERIFY(d->check("Check3")->isChecked());
        d->button("Command10")->click();  // OK
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!r.shell->partialInit());
        const std::string path = cpuFile.toStdString();
        QCOMPARE(sim.Display().ModuleFileNames[1], path);
        QCOMPARE(sim.Display().ModuleFileNames[0], std::string("default"));

        // Opened again: the applied name, and leaving without a file keeps it.
        r.shell->startWindow()->button(start_button::kPartialInit)->click();
        d = r.shell->partialInit();
        QCOMPARE(tail(d->fileLabel("Label9")), QString("cpu1.cpu"));
        QCOMPARE(tail(d->fileLabel("Label19")), QString("cpu1.cpu"));
        QCOMPARE(d->fileLabel("Label8")->text(), QString("default"));
        d->button("Command1")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(sim.Display().ModuleFileNames[1], path);

        // Saved with the context file.
        const QString qvz = r.dir.filePath("state.qvz");
        r.dialogs.paths << qvz;
        r.shell->menuCommand("M_File_Save_QVZ_file");
        TextLines text = ReadTextLines(qvz.toStdString(), kContextFileMaxBytes);
        QVERIFY(text.ok());
        ContextParseResult parsed = Context_ParseFile(text.lines);
        QVERIFY(parsed.file);
        const std::array<std::string, 6> saved = parsed.file->A.Values.Display.ModuleFileNames;
        QCOMPARE(saved[1], path);
        for (int i : {0, 2, 3, 4, 5}) QCOMPARE(saved[i], std::string("default"));
    }

    // A damaged module file (here one that ends too soon) gives an error box; Cancel there gives
    // up the file and says so in the user's language: the program goes on with the machine and
    // the dialog as they were.
    void cancelOnADamagedFileKeepsTheProgramAndTheMachine() {
        struct Case {
            const char* lang;
            const char* button;
            const char* content;
            const char* told;
        };
        const Case cases[] = {
            {"E", "Command2", "#2048/0\r\n", "The file was not loaded"},
            {"S", "Command3", "", "Datoteka nije ucitana"},
            {"S_CE", "Command2", "#2048/0\r\n", "Datoteka nije učitana"},
        };
        for (const Case& c : cases) {
            DialogRig<CancelRetryDialogs> r(c.lang, {.immediateTimers = true});
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            QSignalSpy ended(r.shell.get(), &AppShell::programEnded);
            Simulation& sim = r.shell->simulation();
            const QString bad = r.dir.filePath("short.file");
            {
                QFile f(bad);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(c.content);
            }
            const Snapshot before = Take(sim);

            r.shell->startWindow()->button(start_button::kPartialInit)->click();
            PartialInitDialog* d = r.shell->partialInit();
            QVERIFY(d);
            r.dialogs.paths << bad;
            d->button(c.button)->click();
            QVERIFY2(r.dialogs.retryAsked == 1, c.lang);
            QVERIFY2(ended.isEmpty(), c.lang);
            QVERIFY2(r.dialogs.shown.filter(QString::fromUtf8(c.told)).size() == 1,
                     qPrintable(r.dialogs.shown.join(" | ")));
            QVERIFY(r.shell->partialInit() == d);
            QCOMPARE(d->fileLabel("Label8")->text(), QString("default"));
            QCOMPARE(d->fileLabel("Label9")->text(), QString("default"));
            d->button("Command1")->click();
            QVERIFY2(Take(sim) == before, c.lang);
        }
    }

    // The File menu's module items go on to the file's open dialog even for a group without
    // units; its file is read, shown as differing, and no unit takes it over.
    void fileMenuOpensTheDialogForAGroupWithoutUnits() {
        const struct {
            const char* item;
            int group;
            const char* title;
            const char* label;
            const char* button;
            const char* module;  // the group's box in the accept frame
            const char* units;   // its unit boxes, without the index
        } cases[] = {{"M_File_Open_KP1_file", kGroupKp1, "Open KP1.x file", "Label11", "Command5",
                      "Check6", "Check7_"},
                     {"M_File_Open_KP2_file", kGroupKp2, "Open KP2.x file", "Label12", "Command6",
                      "Check8", "Check9_"},
                     {"M_File_Open_DMA_file", kGroupDma, "Open DMA file", "Label10", "Command4",
                      "Check4", "Check5_"}};
        for (const auto& c : cases) {
            DialogRig<TitledDialogs> r("E", {.immediateTimers = true});
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            Simulation& sim = r.shell->simulation();
            // A file of the whole group, every unit different from the live one.
            const QString file = r.dir.filePath("group.file");
            {
                Machine m;
                Parameters p;
                StagingSets st;
                StateSet s{m, p, 0, st};
                for (int u = 1; u <= 8; ++u) Reg_TakeKp(s, u);
                for (int u = 9; u <= 12; ++u) Reg_TakeDma(s, u);
                for (int u = 1; u <= 8; ++u) st.Kp[u].CR = static_cast<uint16_t>(0x100 + u);
                for (int u = 9; u <= 12; ++u) st.Dma[u].AR1 = static_cast<uint16_t>(0x100 + u);
                const bool dma = c.group == kGroupDma;
                st.ShowChangeUnit = static_cast<int16_t>(dma ? 9 : c.group == kGroupKp1 ? 1 : 5);
                QVERIFY(dma ? SaveDMA(file.toStdString(), s).ok()
                            : SavePer(file.toStdString(), c.group == kGroupKp1 ? 1 : 2, s).ok());
            }
            // The configuration without the group's units.
            sim.params.WorkingParameters.UnitCount[static_cast<IoGroup>(c.group)] = 0;
            sim.machine->io.UnitCount[static_cast<std::size_t>(c.group)] = 0;
            r.dialogs.paths << file;
            r.shell->menuCommand(c.item);
            QCOMPARE(r.dialogs.titles, QStringList{c.title});
            // Reading the file changed nothing live.
            const Snapshot before = Take(sim);
            PartialInitDialog* d = r.shell->partialInit();
            QVERIFY(d);
            QVERIFY(!d->button(c.button)->isEnabled());
            QVERIFY(d->fileLabel(c.label)->text().endsWith("group.file"));
            // Exit: the accept frame shows every unit of the file as differing, greyed out, as
            // no unit of the group can take it; Restore proposes the same, and OK takes none.
            d->button("Command1")->click();
            QVERIFY(d->acceptShown());
            for (bool restored : {false, true}) {
                if (restored) d->button("Command11")->click();
                QVERIFY(d->check(c.module)->isChecked());
                QVERIFY(!d->check(c.module)->isEnabled());
                for (int k = 0; k < 4; ++k) {
                    QCheckBox* unit = d->check(c.units + QString::number(k));
                    QVERIFY(unit->isChecked());
                    QVERIFY(!unit->isEnabled());
                }
            }
            d->button("Command10")->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!r.shell->partialInit());
            QVERIFY2(Take(sim) == before, c.item);
        }
    }

    // Exit pressed with the keys: they go on to the accept frame's first choice, so the next
    // Enter neither cancels nor applies unasked.
    void exitByTheKeysLeavesThemOnTheAcceptFramesFirstChoice() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.shell->mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(r.shell->mainWindow()));
        r.shell->startWindow()->button(start_button::kPartialInit)->click();
        PartialInitDialog* d = r.shell->partialInit();
        QVERIFY(d);
        MemoryImages& m = r.sim().Memory();
        m.MemoryBackup.SetWord(0x10, uint16_t(m.MemoryRows.Word(0x10) ^ 1));
        QWindow* window = r.shell->mainWindow()->windowHandle();
        d->button("Command1")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QCoreApplication::processEvents();
        QVERIFY(d->acceptShown());
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && d->isAncestorOf(focus) && focus->isVisible() && focus->isEnabled());
        QVERIFY2(focus == d->button("Command11"),  // no box can be chosen: Restore
                 qPrintable(focus->objectName()));
        QTest::keyClick(window, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(r.shell->partialInit(), d);
        QVERIFY(d->acceptShown());
    }

    void cancelAndUntickedGroupsApplyNothing() {
        for (const char* how : {"cancel", "untick", "untick the group"}) {
            Rig r;
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            StagingSets& staging = r.shell->fileCommands().staging();
            PartialInitHooks h;
            h.readModule = [&](const std::string&) { return ReadDmaFile(staging); };
            PartialInitDialog d(r.sim(), staging, h);
            const Snapshot before = Take(r.sim());
            d.button("Command4")->click();
            d.button("Command1")->click();
            if (QString(how) == "cancel") {
                d.button("Command9")->click();
            } else if (QString(how) == "untick") {
                // The other units of the file differ as well, greyed out: the group stays
                // ticked, and no unit of it is taken.
                QTest::mouseClick(d.check("Check5_0"), Qt::LeftButton);
                QVERIFY(d.check("Check4")->isChecked());
                d.button("Command10")->click();
            } else {
                QTest::mouseClick(d.check("Check4"), Qt::LeftButton);
                for (int k = 0; k < 4; ++k)
                    QVERIFY(!d.check(QString("Check5_%1").arg(k))->isChecked());
                d.button("Command10")->click();
            }
            QVERIFY2(Take(r.sim()) == before, how);
        }
    }
};

QTEST_MAIN(PartialInitTest)
#include "partial_init_test.moc"
