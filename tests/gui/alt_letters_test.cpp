// One owner for each Alt and letter in the main window: the menus' titles, the STEP panel's
// buttons and every other control shown in it underline each letter once, in every language,
// in lab mode and outside it, whatever windows are open: the system dialogs (Show/Change with
// each of its frames, Complete Initialization in both its views, Partial Initialization with its
// accept frame) among them.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <map>

#include "core/app/simulation.h"
#include "gui/app/app_shell.h"
#include "gui/app/main_window.h"
#include "gui/app/partial_init_dialog.h"
#include "gui/app/start_window.h"
#include "gui/app/step_panel.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;
using namespace drimo::gui::testing;

namespace {

// The letter a caption underlines, upper case; none when it has no mnemonic.
QChar Letter(const QString& caption) {
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (key.isEmpty()) return {};
    return QChar(key[0].key()).toUpper();
}

bool Usable(const QWidget* w) {
    return w->isVisible() && w->isEnabled();
}

// Every owner of an Alt and letter that the student can reach in the main window now: the
// titles of the menu bars shown and enabled, and the buttons, labels with a buddy and group
// boxes shown and enabled. By letter, the owners' names.
std::map<QChar, QStringList> AltOwners(MainWindow* main) {
    std::map<QChar, QStringList> owners;
    for (QMenuBar* bar : main->findChildren<QMenuBar*>()) {
        if (!Usable(bar)) continue;
        for (QAction* a : bar->actions())
            if (a->isVisible() && a->isEnabled())
                if (const QChar c = Letter(a->text()); !c.isNull())
                    owners[c] << "menu \"" + a->text() + "\"";
    }
    for (QWidget* w : main->findChildren<QWidget*>()) {
        if (!Usable(w)) continue;
        QString caption;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) caption = b->text();
        if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) caption = l->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) caption = g->title();
        if (const QChar c = Letter(caption); !c.isNull())
            owners[c] << w->objectName() + " \"" + caption + "\"";
    }
    return owners;
}

// The letters with more than one owner, one line each.
QStringList Clashes(MainWindow* main, const QString& state) {
    QStringList out;
    for (const auto& [letter, who] : AltOwners(main))
        if (who.size() > 1)
            out << QString("%1: Alt+%2 owned by %3").arg(state, letter, who.join(", "));
    return out;
}

// A button pressed as by the mouse.
void Press(AppShell& s, const char* form, const char* name) {
    QMdiSubWindow* sub = s.subWindowOf(form);
    QPushButton* b = sub ? sub->widget()->findChild<QPushButton*>(name) : nullptr;
    QVERIFY2(b && Usable(b), name);
    b->click();
    SettleWindows();
}

struct State {
    const char* name;
    std::function<void(AppShell&)> go;  // from the state before
    bool free = false;                  // outside lab mode only
};

}  // namespace

class AltLettersTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void eachAltLetterHasOneOwner() {
        const State states[] = {
            {"the start window", [](AppShell&) {}},
            {"window 1",
             [](AppShell& s) { s.startWindow()->button(start_button::kSimulation)->click(); }},
            {"a paged window", [](AppShell& s) { s.jumpTo(1112); }},
            {"its page options", [](AppShell& s) { Press(s, "v3_34", step_button::kSetPage); }},
            {"More", [](AppShell& s) { Press(s, "v3_34", step_button::kMore); }},
            {"the memory dump", [](AppShell& s) { Press(s, "v3_32", "Command4"); }},
            {"More closed", [](AppShell& s) { Press(s, "v3_32", "Command2"); }},
            {"Show registers", [](AppShell& s) { s.menuCommand("M_Utility_Show_Registers"); }},
            {"Show registers closed", [](AppShell& s) { Press(s, "v3_33", "Command1"); }},
            {"the start window again", [](AppShell& s) { Press(s, "v3_34", step_button::kMain); }},
            {"Show/Change", [](AppShell& s) { Press(s, "s3_1", start_button::kShowChange); }, true},
            {"Show/Change, memory", [](AppShell& s) { Press(s, "s3_13", "Command2"); }, true},
            {"Show/Change, processor",
             [](AppShell& s) {
                 Press(s, "s3_13", "Command1");
                 Press(s, "s3_13", "Command3");
             },
             true},
            {"Show/Change, DMA",
             [](AppShell& s) {
                 Press(s, "s3_13", "Command9");
                 Press(s, "s3_13", "Command4");
             },
             true},
            {"Show/Change, controllers",
             [](AppShell& s) {
                 Press(s, "s3_13", "Command10");
                 Press(s, "s3_13", "Command5");
             },
             true},
            {"Show/Change left",
             [](AppShell& s) {
                 Press(s, "s3_13", "Command11");
                 Press(s, "s3_13", "Command8");
             },
             true},
            {"Complete Initialization",
             [](AppShell& s) { Press(s, "s3_1", start_button::kCompleteInit); }, true},
            {"Complete Initialization, services", [](AppShell& s) { Press(s, "s3_2", "Command6"); },
             true},
            {"Complete Initialization left", [](AppShell& s) { Press(s, "s3_2", "Command26"); },
             true},
            {"Partial Initialization",
             [](AppShell& s) { Press(s, "s3_1", start_button::kPartialInit); }, true},
            {"Partial Initialization, the accept frame",
             [](AppShell& s) {
                 // A staged memory word that differs from the live one.
                 MemoryImages& m = s.simulation().Memory();
                 m.MemoryBackup.SetWord(0x10, uint16_t(m.MemoryRows.Word(0x10) ^ 1));
                 Press(s, "s3_12", "Command1");
                 QVERIFY(s.partialInit() && s.partialInit()->acceptShown());
             },
             true},
        };
        QStringList failures;
        int seen = 0;
        for (bool lab : {false, true})
            for (const char* lang : {"S", "S_CE", "E"}) {
                QTemporaryDir dir;
                QDir(dir.path()).mkpath("bin");
                QDir(dir.path()).mkpath("q7cfg");
                Cfg_WriteDefault(dir.filePath(lab ? "q7cfg" : "bin").toStdString() + "/q7.cfg",
                                 lang);
                TestShell s({dir.filePath("bin").toStdString(), lab, "", true});
                s.start();
                QTRY_VERIFY_WITH_TIMEOUT(s.startWindow() && s.startup().StartState == ">1", 5000);
                SettleWindows();
                if (lab) Press(s, "s3_drimo", "Command1");
                for (const State& st : states) {
                    if (st.free && lab) continue;
                    st.go(s);
                    SettleWindows();
                    const QString state =
                        QString("%1, %2%3").arg(st.name, lang, lab ? ", lab mode" : "");
                    failures << Clashes(s.mainWindow(), state);
                    ++seen;
                }
            }
        QCOMPARE(seen, 6 * 10 + 3 * 11);
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join("\n")));
    }

    // The STEP panel's page button answers to its own letter, and the Step menu to its own:
    // Alt+S opens the menu, the button's letters show and hide the page options.
    void theSetButtonAndTheStepMenuEachTakeTheirOwnLetter() {
        StartedProgram p(false);
        QVERIFY(p.up());
        AppShell& s = *p.shell;
        s.startWindow()->button(start_button::kSimulation)->click();
        SettleWindows();
        s.jumpTo(1112);
        SettleWindows();
        StepPanel* panel = s.stepPanel();
        QPushButton* set = panel->button(step_button::kSetPage);
        QVERIFY(Usable(set) && !panel->pageOptionsShown());
        QWindow* window = s.mainWindow()->windowHandle();
        // The button's own letter, Set's and then Unset's; a button pressed by its letter
        // shows the press a moment before it acts.
        const auto pressByLetter = [&] {
            QTest::keyClick(window, Qt::Key(Letter(set->text()).unicode()), Qt::AltModifier);
        };
        pressByLetter();
        QTRY_VERIFY(panel->pageOptionsShown());
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(set->text(), QString(step_button::kUnsetCaption));
        pressByLetter();
        QTRY_VERIFY(!panel->pageOptionsShown());
        QCOMPARE(set->text(), QString(step_button::kSetCaption));

        QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
        SettleWindows();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu, s.mainWindow()->menu("M_Step"));
        menu->close();
        SettleWindows();
        QVERIFY(!panel->pageOptionsShown());
    }

    // The check refuses a letter with two owners: the page button underlining S again, as the
    // Step menu does.
    void theCheckRefusesTwoOwnersOfALetter() {
        StartedProgram p(false);
        QVERIFY(p.up());
        AppShell& s = *p.shell;
        s.startWindow()->button(start_button::kSimulation)->click();
        SettleWindows();
        s.jumpTo(1112);
        SettleWindows();
        QVERIFY(Clashes(s.mainWindow(), "paged").isEmpty());
        s.stepPanel()->button(step_button::kSetPage)->setText("&Set");
        const QStringList clashes = Clashes(s.mainWindow(), "paged");
        QCOMPARE(clashes.size(), 1);
        QVERIFY2(clashes[0].contains("Alt+S") && clashes[0].contains("menu \"&Step\"") &&
                     clashes[0].contains("Command9 \"&Set\""),
                 qPrintable(clashes[0]));
    }
};

QTEST_MAIN(AltLettersTest)
#include "alt_letters_test.moc"
