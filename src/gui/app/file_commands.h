#pragma once
// The File menu's open and save commands for module and context files, and the Utility menu's
// Editor/Assembler/Loader. What lasts the whole run (the assembler, the find settings, the last
// edited file, the staging registers) lives here; what the commands need of the rest of the
// program comes in through the hooks.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "core/asm/assembler.h"
#include "core/asm/find.h"
#include "core/regedit/staging.h"
#include "core/statefiles/file_report.h"
#include "gui/asm/editor_dialogs.h"
#include "gui/asm/editor_window.h"

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace drimo {
class Simulation;
}

namespace drimo::gui {

class ShowChangeDialog;

struct FileCommandHooks {
    // What the file dialogs and message boxes stand over, and give the keys back to.
    std::function<QWidget*()> dialogParent;
    std::function<QMdiArea*()> area;
    std::function<Simulation*()> simulation;  // nullptr: no simulator behind the program
    std::function<std::string()> language;
    std::function<QString()> appTitle;
    std::function<QString()> timeCaption;
    std::function<void()> mainCmd;     // back to the start window
    std::function<void()> modalEnter;  // the rest of the program disabled
    std::function<void()> modalLeave;
    std::function<void()> refresh;          // after a file changed the machine
    std::function<void()> endProgram;       // at once, without the exit procedure
    std::function<void()> showChangeEnter;  // the Show/Change dialog comes up
    std::function<void()> showChangeLeave;  // it has been left
    // The dialog's "Save QVZ", once it has been left: through Complete Initialization.
    std::function<void()> saveContext;
    std::function<void()> coverSystemFrames;  // after a menu entry has opened the dialog
    std::function<void()> returnFocus;        // the editor has gone: the keys go back
};

class FileCommands : public QObject {
    Q_OBJECT
  public:
    explicit FileCommands(FileCommandHooks hooks, QObject* parent = nullptr);
    ~FileCommands() override;

    // Carries out a menu item it knows; false for any other.
    bool menuCommand(const std::string& name);

    void openEditor();
    // The Show/Change dialog, opened with the frame of "MEM", "CPU", "DMA", "KP1", "KP2" or none.
    void openShowChange(const std::string& frame);
    ShowChangeDialog* showChange() const;
    // Another system dialog opens: the Show/Change dialog goes without a word.
    void unloadShowChange();
    EditorWindow* editor() const { return editor_; }
    // The save question of the open editor (0 go on, 1 cancelled, 2 not saved).
    int Ed_AskSave();

    // Opens a context file into the machine: 1 when it was read, 0 when no file was chosen and
    // -1 when it was refused. Module files are read by Partial Initialization (readModule).
    int openContextFile();
    // "CPU", "MEM", "DMA", "KP1", "KP2" or "QVZ".
    void saveFile(const std::string& kind);
    // A module file ("MEM", "CPU", "DMA", "KP1", "KP2") read into its staging copy only (memory
    // into MemoryBackup); the path read, or "" when none was chosen or it was refused.
    std::string readModule(const std::string& kind);

    // Tests answer the dialogs.
    void setDialogs(EditorDialogs* dialogs) { dialogs_ = dialogs ? dialogs : &qtDialogs_; }
    Assembler& assembler() { return assembler_; }
    StagingSets& staging() { return staging_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Shows the notices and the error box of a report; false when the program must end.
    // A module file's error box offers Retry and Cancel. Cancel ends the program, except after
    // reading (`reading`) a file that opened but is damaged: then it gives up the file and says
    // nothing changed.
    void show(const StateFileReport& report, bool moduleFile, bool reading = false);

    FileCommandHooks hooks_;
    EditorDialogs qtDialogs_;
    EditorDialogs* dialogs_ = &qtDialogs_;
    Assembler assembler_;
    FindState find_;
    std::string lastEditorFile_;
    StagingSets staging_;
    QPointer<EditorWindow> editor_;
    // A plain widget pointer: the filter still sees events while the frame is being destroyed,
    // when it is no longer a sub-window.
    QPointer<QWidget> editorSub_;
    QPointer<ShowChangeDialog> showChange_;
};

}  // namespace drimo::gui
