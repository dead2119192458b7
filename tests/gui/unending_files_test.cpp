// Choosing a file that never ends or never answers (/proc/kmsg, a pipe, a link to /dev/zero or
// /dev/urandom) in Open QVZ, the File menu's Open CPU file, Partial Initialization's MEM and the
// editor's Open: each gives its message at once and changes nothing, the unsaved text in the
// editor included, and the program neither ends nor stops answering. A reader that waits cannot
// report itself, so the choices run in a copy of this program, which this one watches.
#include "tests/core/statefiles/unending_files.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>
#include <functional>

#include "core/app/simulation.h"
#include "gui/app/partial_init_dialog.h"
#include "gui/app/start_window.h"
#include "gui/asm/editor_window.h"
#include "tests/gui/shell_rig.h"
#include "tests/gui/watched_run.h"

using namespace drimo;
using namespace drimo::gui;
using namespace drimo::gui::testing;
using Gives = drimo::testing::UnendingFiles::Gives;

namespace {

constexpr const char* kChildVariable = "DRIMO_UNENDING_FILES_CHILD";

// Every box recorded; the save question answered No, the file error box Cancel (the answer that
// would end the program after a file that did not open).
struct Answers : ScriptedDialogs {
    SaveAnswer askSave(QWidget*, const QString& title, const QString& text) override {
        shown << "save? " + title + ": " + text;
        return SaveAnswer::No;
    }
    bool askRetry(QWidget*, const QString& title, const QString& text) override {
        shown << "retry? " + title + ": " + text;
        return false;
    }
};

struct Rig : DialogRig<Answers> {
    Rig() : DialogRig("E", {.immediateTimers = true, .answer = true}) {}
    Simulation& sim() { return shell->simulation(); }
};

// What a file could change: the machine's registers and memories, the staging registers, the
// start values and the working parameters, and the time.
struct Snapshot {
    int64_t time = 0;
    Cpu cpu;
    MemoryImages memory;
    StagingSets staging;
    Parameters params;
    bool operator==(const Snapshot& o) const {
        return time == o.time && cpu.GPR == o.cpu.GPR && cpu.PC == o.cpu.PC &&
               cpu.PSW == o.cpu.PSW && memory.MemoryRows == o.memory.MemoryRows &&
               memory.MemoryBackup == o.memory.MemoryBackup &&
               memory.InitialMemoryImage == o.memory.InitialMemoryImage &&
               staging.Cpu == o.staging.Cpu && staging.Dma == o.staging.Dma &&
               staging.Kp == o.staging.Kp && staging.Device == o.staging.Device &&
               params.StartValues == o.params.StartValues &&
               params.WorkingParameters == o.params.WorkingParameters;
    }
};

Snapshot Take(Rig& r) {
    Simulation& sim = r.sim();
    return {sim.SysTime(), sim.machine->cpu, sim.Memory(), r.shell->fileCommands().staging(),
            sim.params};
}

struct Place {
    const char* name;
    // Brings the program to where the file is chosen, as the user would.
    std::function<void(Rig&)> open;
    // Chooses `path` there; the rig's dialogs answer.
    std::function<void(Rig&, const QString&)> choose;
    // Besides the snapshot: what else must stay as it was, as a text.
    std::function<QString(Rig&)> kept;
};

const QString kWork = "MY UNSAVED WORK";

QString FileRow(Rig& r, const char* label) {
    PartialInitDialog* d = r.shell->partialInit();
    return d ? d->fileLabel(label)->text() : QString("no dialog");
}

std::vector<Place> Places() {
    auto menu = [](const char* item) {
        return [item](Rig& r, const QString& path) {
            r.dialogs.paths << path;
            r.shell->menuCommand(item);
        };
    };
    return {
        {"File menu, Open QVZ file",
         // Complete Initialization, which the item opens, takes the working values to edit.
         [](Rig& r) { r.shell->menuCommand("M_File_Open_QVZ_file"); }, menu("M_File_Open_QVZ_file"),
         [](Rig&) { return QString(); }},
        {"File menu, Open CPU file",
         // Partial Initialization, which the item opens, takes the live registers to stage.
         [](Rig& r) { r.shell->menuCommand("M_File_Open_CPU_file"); }, menu("M_File_Open_CPU_file"),
         [](Rig& r) { return FileRow(r, "Label9"); }},
        {"Partial Initialization, MEM",
         [](Rig& r) { r.shell->startWindow()->button(start_button::kPartialInit)->click(); },
         [](Rig& r, const QString& path) {
             PartialInitDialog* d = r.shell->partialInit();
             if (!d) return;
             r.dialogs.paths << path;
             d->button("Command2")->click();
         },
         [](Rig& r) { return FileRow(r, "Label8"); }},
        {"editor, Open",
         [](Rig& r) {
             r.shell->menuCommand("M_Utility_Show_Change_EAL");
             if (EditorWindow* e = r.shell->fileCommands().editor()) {
                 e->source()->moveCursor(QTextCursor::End);
                 e->source()->insertPlainText(kWork);
             }
         },
         [](Rig& r, const QString& path) {
             EditorWindow* e = r.shell->fileCommands().editor();
             if (!e) return;
             r.dialogs.paths << path;
             e->action("mnuFOpen")->trigger();
         },
         [](Rig& r) {
             EditorWindow* e = r.shell->fileCommands().editor();
             return e ? e->fileLabel() + ": " + e->source()->toPlainText() : QString("no editor");
         }},
    };
}

// What the user must be told, by source: an empty file's refusal, no text, or anything.
QString Expected(const Place& place, Gives gives) {
    const bool editor = QString(place.name).startsWith("editor");
    if (gives == Gives::Unknown) return {};
    if (editor) return "Can't open file: ";
    if (gives == Gives::Endless) return " nije tekstualna datoteka !";
    if (gives == Gives::Refused) return " nije regularna !";
    return QString(place.name).contains("QVZ") ? "greška = 2  -  Err = 62" : "Err = 62";
}

// Each place with each file, in turn, a line out before each; faults are lines of their own.
int RunEveryChoice() {
    QTextStream out(stdout);
    QTemporaryDir dir;
    const drimo::testing::UnendingFiles files(dir.path().toStdString(), ".file");
    std::vector<std::pair<QString, Gives>> sources;
    for (const auto& s : files.sources())
        sources.emplace_back(QString::fromStdString(s.path.string()), s.gives);
    if (files.hasKmsg()) sources.emplace_back("/proc/kmsg", Gives::Unknown);
    out << "sources: " << sources.size() << Qt::endl;
    for (const Place& place : Places()) {
        for (const auto& [path, gives] : sources) {
            const QString name = QString(place.name) + " with " + path;
            out << "choosing: " << name << Qt::endl;
            Rig r;
            if (!QTest::qWaitFor([&] { return r.ready(); }, 5000)) {
                out << "fault: " << name << ": the program did not start" << Qt::endl;
                continue;
            }
            QSignalSpy ended(r.shell.get(), &AppShell::programEnded);
            place.open(r);
            SettleWindows();
            r.dialogs.shown.clear();
            const Snapshot before = Take(r);
            const QString keptBefore = place.kept(r);
            place.choose(r, path);
            SettleWindows();
            const QString kept = place.kept(r);
            const QString told = r.dialogs.shown.join(" | ");
            if (!ended.isEmpty()) out << "fault: " << name << ": the program ended" << Qt::endl;
            if (!(Take(r) == before)) out << "fault: " << name << ": something changed" << Qt::endl;
            const QString expected = Expected(place, gives);
            const QStringList boxes =
                r.dialogs.shown.filter(QRegularExpression("^(?!save\\? )"));  // not the question
            if (boxes.isEmpty())
                out << "fault: " << name << ": nothing was told" << Qt::endl;
            else if (!told.contains(expected))
                out << "fault: " << name << ": told " << told << Qt::endl;
            if (kept != keptBefore)
                out << "fault: " << name << ": " << keptBefore << " became " << kept << Qt::endl;
            if (QString(place.name).startsWith("editor") && kept != "Untitled: " + kWork)
                out << "fault: " << name << ": the editor holds " << kept << Qt::endl;
            out << "told: " << name << ": " << told.left(300) << Qt::endl;
        }
    }
    out << "done" << Qt::endl;
    return 0;
}

}  // namespace

class UnendingFilesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void everyChoiceIsToldAtOnceAndChangesNothing() {
        const WatchedRun run = RunWatched(kChildVariable, "choosing: ");
        QVERIFY2(run.faults.isEmpty(), qPrintable(run.faults.join("\n")));
        // Four places, each with at least the two pipes and the two devices.
        QVERIFY2(run.out.count("told: ") >= 16, qPrintable(run.out));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChildVariable)) return RunEveryChoice();
    UnendingFilesTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "unending_files_test.moc"
