// The program's file dialogs in folders whose files never finish reading: typing /proc/ and then
// /proc/version into the editor's Open and Save As, the File menu's Open and Save, or the dialog
// the simulation asks for, leaves the program answering. The toolkit's dialog named each file's
// type by reading it, and read /proc/kmsg (readable to root) for ever. A run that stops
// answering cannot report itself, so this program runs the dialogs in a copy of itself and
// watches it. For every user, a file whose content alone tells its type shows that no dialog
// reads a file to name it.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "gui/app/qt_host.h"
#include "gui/asm/editor_dialogs.h"
#include "gui/asm/editor_window.h"
#include "tests/gui/shell_rig.h"
#include "tests/gui/watched_run.h"

using namespace drimo;
using namespace drimo::gui;
using namespace drimo::gui::testing;

namespace {

constexpr const char* kChildVariable = "DRIMO_FILE_DIALOG_CHILD";

// Runs `open`, which shows a file dialog, and hands the dialog to `step` at each turn of the
// event loop until `step` returns true; then cancels the dialog. False when no dialog showed.
bool WithFileDialog(const std::function<void()>& open,
                    const std::function<bool(QFileDialog*)>& step) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        seen = true;
        if (step(dialog)) {
            poll.stop();
            dialog->reject();
        }
    });
    poll.start();
    open();
    return seen;
}

// Types `/proc/`, waits for the dialog's list of /proc, and goes on to `/proc/version`.
std::function<bool(QFileDialog*)> TypeProcPaths() {
    return [stage = 0](QFileDialog* dialog) mutable {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* model = dialog->findChild<QFileSystemModel*>();
        if (!name || !model) return true;
        if (stage == 0) {
            name->setFocus();
            QTest::keyClicks(name, "/proc/");
            stage = 1;
        } else if (stage == 1) {
            const QModelIndex proc = model->index("/proc");
            if (model->canFetchMore(proc)) model->fetchMore(proc);
            if (model->rowCount(proc) == 0) return false;
            QTest::keyClicks(name, "version");
            stage = 2;
        } else {
            // The event loop has turned with the file's name typed.
            return name->text() == "/proc/version";
        }
        return false;
    };
}

// Each dialog of the program shown and typed into in turn, in a program of its own, a line out
// before and after each one. The watching test reads the lines.
int RunEveryDialog() {
    QTextStream out(stdout);
    const struct {
        const char* name;
        std::function<void(TestShell&)> open;
    } dialogs[] = {
        {"File menu, Open QVZ file", [](TestShell& s) { s.menuCommand("M_File_Open_QVZ_file"); }},
        {"File menu, Open MEM file", [](TestShell& s) { s.menuCommand("M_File_Open_MEM_file"); }},
        {"File menu, Save QVZ file", [](TestShell& s) { s.menuCommand("M_File_Save_QVZ_file"); }},
        {"editor, Open",
         [](TestShell& s) {
             s.menuCommand("M_Utility_Show_Change_EAL");
             s.fileCommands().editor()->action("mnuFOpen")->trigger();
         }},
        {"editor, Save As",
         [](TestShell& s) {
             s.menuCommand("M_Utility_Show_Change_EAL");
             s.fileCommands().editor()->action("mnuFSaveAs")->trigger();
         }},
        {"the simulation's file choice",
         [](TestShell& s) { s.host().ChooseFile("Open", "All Files (*)"); }},
    };
    for (const auto& d : dialogs) {
        out << "showing: " << d.name << Qt::endl;
        StartedProgram program(false);
        if (!program.up()) {
            out << "fault: the program did not start" << Qt::endl;
            continue;
        }
        if (!WithFileDialog([&] { d.open(*program.shell); }, TypeProcPaths()))
            out << "fault: " << d.name << ": no file dialog showed" << Qt::endl;
        out << "answered: " << d.name << Qt::endl;
    }
    out << "done" << Qt::endl;
    return 0;
}

}  // namespace

class FileDialogTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The dialog names a file's type by its name: a file without a telling name is not read to
    // find out what it holds.
    void typesComeFromTheNamesAlone() {
        QTemporaryDir dir;
        const QString notes = dir.filePath("notes");
        QFile f(notes);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho the type of this file shows only to a reader\n");
        f.close();
        QMimeDatabase types;
        const QString byName =
            types.mimeTypeForFile("notes", QMimeDatabase::MatchExtension).comment();
        QVERIFY2(types.mimeTypeForFile(notes).comment() != byName,
                 "the fixture's content names no type of its own");
        EditorDialogs dialogs;
        const std::function<void()> opens[] = {
            [&] { dialogs.openFileName(nullptr, "Open", "All Files (*)|*"); },
            [&] { dialogs.saveFileName(nullptr, "Save As", "All Files (*)|*"); },
        };
        for (const auto& open : opens) {
            QString shown;
            QVERIFY(WithFileDialog(open, [&](QFileDialog* dialog) {
                auto* model = dialog->findChild<QFileSystemModel*>();
                if (!model) return true;
                if (dialog->directory().absolutePath() != dir.path())
                    dialog->setDirectory(dir.path());
                shown = model->type(model->index(notes));
                return !shown.isEmpty();
            }));
            QCOMPARE(shown, byName);
        }
    }

    // Each file dialog of the program, typed into under /proc, in a copy of this program: each
    // closes again and the copy goes on to the next.
    void typingPathsUnderProcLeavesTheProgramAnswering() {
        const WatchedRun run = RunWatched(kChildVariable, "showing: ");
        QVERIFY2(run.faults.isEmpty(), qPrintable(run.faults.join("\n")));
        const QString& out = run.out;
        for (const char* name :
             {"File menu, Open QVZ file", "File menu, Open MEM file", "File menu, Save QVZ file",
              "editor, Open", "editor, Save As", "the simulation's file choice"})
            QVERIFY2(out.contains(QString("answered: ") + name), name);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChildVariable)) return RunEveryDialog();
    FileDialogTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "file_dialog_test.moc"
