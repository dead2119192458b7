// The shell's side of the Partial Initialization dialog: opening it from the start window, the
// Utility menu and the File items that open a module file.
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "core/app/simulation.h"
#include "gui/app/app_shell.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/partial_init_dialog.h"
#include "gui/app/start_window.h"
#include "gui/app/twips.h"
#include "gui/windows/pinned_frame.h"

namespace drimo::gui {

namespace {

// Only Exit or the accept frame leave the dialog.
class PartialSubWindow : public QMdiSubWindow {
  protected:
    // Ignoring the close event means the title bar and close shortcuts have no effect.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

}  // namespace

PartialInitDialog* AppShell::partialInit() const {
    return partialInitSub_ ? qobject_cast<PartialInitDialog*>(partialInitSub_->widget()) : nullptr;
}

// The kind is taken from the menu name: "M_File_Open_KP2_file" yields "KP2". Any name other than
// the Utility item that matches no module returns false and is not handled.
bool AppShell::partialInitMenu(const std::string& name) {
    static const char* const kModules[] = {"MEM", "CPU", "DMA", "KP1", "KP2"};
    std::string kind;
    for (const char* k : kModules)
        if (name == std::string("M_File_Open_") + k + "_file") kind = k;
    if (name != "M_Utility_Partial_Init" && kind.empty()) return false;
    Step_MainCmd();
    App_OpenPartialInit();
    Win_CoverSystemFrames();
    // A module file opened from the File menu goes straight on to its open dialog.
    if (!kind.empty())
        if (PartialInitDialog* d = partialInit()) d->openModule(kind);
    return true;
}

// This follows the same pattern as unloadCompleteInit: hide now, delete later, and clear the
// pointer so the next open builds the dialog again.
void AppShell::unloadPartialInit() {
    if (!partialInitSub_) return;
    partialInitSub_->hide();
    partialInitSub_->deleteLater();
    partialInitSub_ = nullptr;
}

void AppShell::App_OpenPartialInit() {
    // A dialog that is already open is only raised.
    if (partialInit()) {
        partialInitSub_->raise();
        return;
    }
    Simulation* sim = &simulation();
    sim->Sim_ClockLoop(ClockMode::Azuriranje);
    menus_.Menu_EnableFileItems(0);
    // Code 10002 marks this dialog as active. The Show/Change and Complete Initialization windows
    // are unloaded first, so that only one of these dialogs is open.
    setActive(10002);
    Win_SetTitles(10002);
    fileCommands().unloadShowChange();
    unloadCompleteInit();

    PartialInitHooks h;
    h.readModule = [this](const std::string& kind) { return fileCommands().readModule(kind); };
    // On leaving, the start window is shown again with focus on its Partial Initialization button
    // and the File items come back. The signal table is refilled and split before repainting, so
    // the schematics show any module that was read.
    h.left = [this] {
        if (partialInitSub_) {
            partialInitSub_->hide();
            partialInitSub_->deleteLater();
        }
        partialInitSub_ = nullptr;
        if (QMdiSubWindow* s = subWindowOf("s3_1")) s->show();
        setActive(1000);
        Win_SetTitles(1000);
        if (StartWindow* w = startWindow()) w->button(start_button::kPartialInit)->setFocus();
        menus_.Menu_EnableFileItems(1);
        Simulation& s = simulation();
        s.Sim_ClockLoop(ClockMode::Azuriranje);
        s.Sim_FillSignalTable();
        s.Sim_SplitSignalBits();
        hostRepaint();
        refreshStepLabels();
    };

    // App_OpenCompleteInit unloads this dialog through unloadPartialInit, so saving the context
    // moves from Partial Initialization to Complete Initialization.
    h.saveContext = [this] {
        App_OpenCompleteInit();
        fileCommands().saveFile("QVZ");
    };

    // The dialog reads modules through readModule and works on the staging area it shares with the
    // file commands.
    auto* dialog = new PartialInitDialog(*sim, fileCommands().staging(), std::move(h));
    auto* sub = new PartialSubWindow;
    sub->setObjectName("s3_12");
    sub->setWidget(dialog);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(QString::fromStdString(main_->title()));
    main_->childArea()->addSubWindow(sub, Qt::FramelessWindowHint);
    PinSubWindow(sub, false);
    sub->move(TwipsToPixels(350), TwipsToPixels(200));
    sub->resize(dialog->size());
    partialInitSub_ = sub;
    if (QMdiSubWindow* s = subWindowOf("s3_1")) s->hide();
    sub->show();
    sub->raise();
}

}  // namespace drimo::gui
