/*
 * Carries out the File and Utility menu commands. menuCommand maps a menu name onto opening the
 * Show/Change dialog or a save. openShowChange and openEditor build those windows as pinned
 * sub-windows of the program's area, and the read and save methods move module and context files
 * between disk, the staging copies and the machine. Every dialog goes through dialogs_ and every
 * file result through show(). The event filter refuses frame closes while the editor is open, and
 * the editor's closed signal undoes what openEditor set up.
 */
#include "gui/app/file_commands.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/app/simulation.h"
#include "core/statefiles/context_io.h"
#include "core/statefiles/file_messages.h"
#include "core/statefiles/module_file_io.h"
#include "gui/app/twips.h"
#include "gui/asm/editor_window.h"
#include "gui/regedit/show_change_dialog.h"
#include "gui/windows/pinned_frame.h"

namespace drimo::gui {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

struct FileKind {
    const char* kind;
    const char* filter;
};

// Filters are description|pattern pairs for dialogs_. KP1 and KP2 share the .kp filter, and
// menuCommand builds its save item names from these kinds.
constexpr FileKind kKinds[] = {
    {"CPU", "CPU Files (*.cpu)|*.cpu|All Files (*.*)|*.*"},
    {"MEM", "MEM Files (*.mem)|*.mem|All Files (*.*)|*.*"},
    {"DMA", "DMA Files (*.dma)|*.dma|All Files (*.*)|*.*"},
    {"KP1", "KP Files (*.kp)|*.kp|All Files (*.*)|*.*"},
    {"KP2", "KP Files (*.kp)|*.kp|All Files (*.*)|*.*"},
    {"QVZ", "QVZ Files (*.qvz)|*.qvz|All Files (*.*)|*.*"},
};

const char* FilterOf(const std::string& kind) {
    for (const FileKind& k : kKinds)
        if (kind == k.kind) return k.filter;
    return "All Files (*.*)|*.*";
}

// The KP groups read, for example, "Open KP1.x file"; the others read like "Open MEM file".
QString OpenTitle(const std::string& kind) {
    if (kind == "KP1" || kind == "KP2") return Q("Open " + kind + ".x file");
    return Q("Open " + kind + " file");
}

}  // namespace

FileCommands::FileCommands(FileCommandHooks hooks, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)) {
    qtDialogs_.language = hooks_.language;
}

FileCommands::~FileCommands() = default;

// Each handled item first goes back to the start window through mainCmd. The EAL item opens
// Show/Change and then the editor from it. A module save opens Show/Change, since a module is
// saved from its frame, and opens that frame only when none is open yet.
bool FileCommands::menuCommand(const std::string& name) {
    if (name == "M_Utility_Show_Change_EAL") {
        hooks_.mainCmd();
        openShowChange("MEM");
        // Covered first: the editor, once open, may show a message about its last file.
        if (hooks_.coverSystemFrames) hooks_.coverSystemFrames();
        if (showChange_) showChange_->openEditorFromMem();
        return true;
    }
    if (name == "M_Utility_Show_Change") {
        hooks_.mainCmd();
        openShowChange("");
        if (hooks_.coverSystemFrames) hooks_.coverSystemFrames();
        return true;
    }
    for (const FileKind& k : kKinds) {
        if (name == std::string("M_File_Save_") + k.kind + "_file") {
            hooks_.mainCmd();
            // A module is saved from its Show/Change frame; the context file directly.
            if (std::string(k.kind) == "QVZ") {
                saveFile(k.kind);
            } else {
                openShowChange("");
                if (hooks_.coverSystemFrames) hooks_.coverSystemFrames();
                if (showChange_ && !showChange_->frameOpen()) showChange_->openFrame(k.kind);
            }
            return true;
        }
    }
    return false;
}

// ---- the editor ----------------------------------------------------------------------------

void FileCommands::openEditor() {
    // One editor at a time: a call while one is open, or with no simulator, does nothing.
    if (editor_) return;
    Simulation* sim = hooks_.simulation();
    if (!sim) return;
    // The memory and time lambdas call the simulation hook again at each use instead of keeping
    // sim.
    EditorContext ctx{assembler_,
                      find_,
                      lastEditorFile_,
                      *dialogs_,
                      [this]() -> MemoryImages& { return hooks_.simulation()->Memory(); },
                      [this] { return hooks_.simulation()->SysTime(); },
                      hooks_.language,
                      hooks_.timeCaption,
                      hooks_.appTitle};
    // The memory as it stands becomes what Clear restores while nothing has been simulated.
    MemoryImages& m = sim->Memory();
    // At time 0 the current rows become the initial image; once time has run, the stored initial
    // image is kept.
    if (sim->SysTime() == 0) m.InitialMemoryImage = m.MemoryRows;
    auto* editor = new EditorWindow(std::move(ctx));
    editor_ = editor;
    auto* sub = new QMdiSubWindow;
    sub->setWidget(editor);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowFlags(Qt::FramelessWindowHint);
    sub->setWindowTitle(editor->windowTitle());
    // Frameless and pinned at 50,50 twips; modalEnter disables the rest of the program before the
    // window shows.
    hooks_.area()->addSubWindow(sub, Qt::FramelessWindowHint);
    PinSubWindow(sub, false);
    PlaceTw(sub, 50, 50, 11800, 7355);
    editorSub_ = sub;
    // The window is left through its own commands only, never closed by its frame's keys.
    sub->installEventFilter(this);
    hooks_.modalEnter();
    sub->show();
    sub->raise();
    editor->source()->setFocus();
    // Undoes openEditor: the frame hides and is deleted later, and editor_ is cleared before
    // modalLeave and refresh, so from then on the filter lets Show/Change close. The dialog
    // underneath is entered again and told how the editor left.
    connect(editor, &EditorWindow::closed, this, [this](bool toMain) {
        // Exit and Main both go back to the start window, where the editor was opened from.
        if (editorSub_) {
            editorSub_->hide();
            editorSub_->deleteLater();
        }
        editor_ = nullptr;
        hooks_.modalLeave();
        hooks_.refresh();
        if (showChange_) {
            if (hooks_.showChangeEnter) hooks_.showChangeEnter();
            showChange_->editorClosed(toMain);
        }
        if (hooks_.returnFocus) hooks_.returnFocus();
    });
    editor->loadLastFile();
}

ShowChangeDialog* FileCommands::showChange() const {
    return showChange_;
}

// The pointer is cleared here as well as by the dialog's leave callback, so the next
// openShowChange builds a new dialog.
void FileCommands::unloadShowChange() {
    if (showChange_) showChange_->unloadQuietly();
    showChange_ = nullptr;
}

// The enter hook runs on each call, even when the dialog already exists. The dialog is built once
// and reused until its leave callback clears showChange_. A frame already open stays, and `frame`
// is then ignored.
void FileCommands::openShowChange(const std::string& frame) {
    Simulation* sim = hooks_.simulation();
    if (!sim) return;
    if (hooks_.showChangeEnter) hooks_.showChangeEnter();
    if (!showChange_) {
        // Reports go to show() as module files; leaving clears the pointer and runs the leave
        // hook; Save QVZ uses saveContext when set, else saves directly; the editor opens through
        // openEditor.
        ShowChangeContext ctx{*sim,
                              staging_,
                              *dialogs_,
                              hooks_.language,
                              [this](const StateFileReport& r) { show(r, true); },
                              [this] {
                                  showChange_ = nullptr;
                                  if (hooks_.showChangeLeave) hooks_.showChangeLeave();
                              },
                              [this] {
                                  if (hooks_.saveContext)
                                      hooks_.saveContext();
                                  else
                                      saveFile("QVZ");
                              },
                              [this] { openEditor(); }};
        auto* dialog = new ShowChangeDialog(std::move(ctx));
        auto* sub = new QMdiSubWindow;
        sub->setWidget(dialog);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(dialog->windowTitle());
        hooks_.area()->addSubWindow(sub);
        PinSubWindow(sub, true);
        PlaceTw(sub, 350, 200, 9000, 5800);
        // Made at least the dialog's size plus 12 by 36 pixels; for example, a 600×400 dialog
        // gives at least 612×436.
        sub->resize(sub->sizeHint().expandedTo(dialog->size() + QSize(12, 36)));
        sub->installEventFilter(this);
        showChange_ = dialog;
    }
    QWidget* sub = showChange_->parentWidget();
    sub->show();
    sub->raise();
    if (!showChange_->frameOpen()) showChange_->openFrame(frame);
}

bool FileCommands::eventFilter(QObject* watched, QEvent* event) {
    // A close of the editor's frame is refused and handed to Ed_Close(false), which decides how
    // the editor leaves.
    if (watched == editorSub_ && event->type() == QEvent::Close && editor_) {
        event->ignore();
        editor_->Ed_Close(false);
        return true;
    }
    // Show/Change waits under the editor, which is left only by its own Exit and Main.
    if (editor_ && showChange_ && watched == showChange_->parentWidget() &&
        event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

int FileCommands::Ed_AskSave() {
    return editor_ ? editor_->Ed_AskSave() : 0;
}

// ---- module and context files --------------------------------------------------------------

void FileCommands::show(const StateFileReport& report, bool moduleFile, bool reading) {
    QWidget* parent = hooks_.dialogParent();
    const QString app = hooks_.appTitle();
    for (const std::string& n : report.notices)
        dialogs_->inform(parent, app, Q(n), QMessageBox::NoIcon);
    if (!report.fileError) return;
    if (!moduleFile) {
        dialogs_->inform(parent,
                         Q(report.errorTitle.empty() ? kContextInfoTitle : report.errorTitle),
                         Q(report.errorText), QMessageBox::Information);
        return;
    }
    const QString title =
        report.errorTitle.empty() ? Q(std::string(kModuleFileErrorTitle)) : Q(report.errorTitle);
    if (dialogs_->askRetry(parent, title, Q(report.errorText))) return;
    // A read below stage 2, and any failed module save (reading is false), falls through and ends
    // the program.
    if (reading && report.stage >= 2) {
        // The file opened but its content is damaged: nothing has changed, and ending the
        // program here would lose the user's work for a bad file.
        const std::string language = hooks_.language ? hooks_.language() : std::string("S");
        dialogs_->inform(parent, app, Q(std::string(Context_NotLoadedText(language, false))),
                         QMessageBox::Information);
        return;
    }
    dialogs_->inform(parent, app, "Prekid rada programa !", QMessageBox::Information);
    hooks_.endProgram();
}

// Returns 0 for no simulator or a cancelled dialog, -1 when the report failed and 1 after a read.
// The wait cursor is restored before any box shows.
int FileCommands::openContextFile() {
    Simulation* sim = hooks_.simulation();
    if (!sim) return 0;
    QWidget* parent = hooks_.dialogParent();
    const std::string path =
        dialogs_->openFileName(parent, QString("Open QVZ file"), FilterOf("QVZ")).toStdString();
    if (path.empty()) return 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const StateFileReport report = OpenQVZ(path, sim->params, *sim, "NE", hooks_.language());
    QApplication::restoreOverrideCursor();
    show(report, false);
    if (!report.ok()) return -1;
    sim->ForgetOperation();  // a name from the state before means nothing here
    hooks_.refresh();
    return 1;
}

// QVZ and a missing simulator return "" without a dialog. Each reader touches one staging copy,
// saved first and put back when the report fails: MEM the MemoryBackup, CPU the CPU registers, DMA
// and KP the whole staging set.
std::string FileCommands::readModule(const std::string& kind) {
    Simulation* sim = hooks_.simulation();
    if (!sim || kind == "QVZ") return {};
    QWidget* parent = hooks_.dialogParent();
    const std::string path =
        dialogs_->openFileName(parent, OpenTitle(kind), FilterOf(kind)).toStdString();
    if (path.empty()) return {};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StateFileReport report;
    // The readers fill only the staging copies; the live machine is left to the caller.
    if (kind == "MEM") {
        MemoryImages& m = sim->Memory();
        const MemoryImage before = m.MemoryBackup;
        report = OpenMem(path, m);
        if (!report.ok()) m.MemoryBackup = before;
    } else if (kind == "CPU") {
        const CpuStagingRegisters before = staging_.Cpu;
        report = OpenCPU(path, staging_);
        if (!report.ok()) staging_.Cpu = before;
    } else {
        const StagingSets before = staging_;
        report = kind == "DMA" ? OpenDMA(path, staging_)
                               : OpenPER(path, kind == "KP1" ? 1 : 2, staging_);
        if (!report.ok()) staging_ = before;
    }
    QApplication::restoreOverrideCursor();
    show(report, true, true);
    return report.ok() ? path : std::string();
}

// The state set joins the live machine, parameters, time and staging copies. QVZ and MEM save
// straight from the simulation; the other kinds save through s.
void FileCommands::saveFile(const std::string& kind) {
    Simulation* sim = hooks_.simulation();
    if (!sim) return;
    QWidget* parent = hooks_.dialogParent();
    const std::string path =
        dialogs_->saveFileName(parent, Q("Save " + kind + " file"), FilterOf(kind)).toStdString();
    if (path.empty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StateSet s{*sim->machine, sim->params, sim->SysTime(), staging_};
    StateFileReport report;
    // The staging registers take the live values first, so the writers' apply changes nothing.
    if (kind == "QVZ") {
        report = SaveQVZ(path, sim->params, *sim);
    } else if (kind == "MEM") {
        report = SaveMem(path, sim->Memory());
    } else if (kind == "CPU") {
        Reg_TakeCpu(s);
        report = SaveCPU(path, s);
    } else if (kind == "DMA") {
        // DMA takes units 9 to 12 and sets the Show/Change unit to 9. The KP branch takes all
        // units 1 to 8 for either group, then sets the unit to 1 for KP1 and 5 otherwise.
        for (int u = 9; u <= 12; ++u) Reg_TakeDma(s, u);
        staging_.ShowChangeUnit = 9;
        report = SaveDMA(path, s);
    } else {
        for (int u = 1; u <= 8; ++u) Reg_TakeKp(s, u);
        const int group = kind == "KP1" ? 1 : 2;
        staging_.ShowChangeUnit = static_cast<int16_t>(group == 1 ? 1 : 5);
        report = SavePer(path, group, s);
    }
    QApplication::restoreOverrideCursor();
    // Only QVZ reports as a context file. The others get the module box, whose Cancel ends the
    // program since reading is false.
    show(report, kind != "QVZ");
}

}  // namespace drimo::gui
