// The shell's side of the file commands and the editor: what they are given of the program.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "core/app/simulation.h"
#include "gui/app/app_shell.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/start_window.h"
#include "gui/app/status_window.h"

namespace drimo::gui {

FileCommands& AppShell::fileCommands() {
    if (!fileCommands_) {
        FileCommandHooks h;
        // The file commands' dialogs and boxes stand over the dialog that asked for them (the
        // File menu opens one first), as the program's other boxes do.
        h.dialogParent = [this]() -> QWidget* {
            QMdiSubWindow* open = openWindow();
            return open ? static_cast<QWidget*>(open) : main_.get();
        };
        h.area = [this] { return main_->childArea(); };
        h.simulation = [this] { return &simulation(); };
        h.language = [this] { return language(); };
        h.appTitle = [this] { return QString::fromStdString(main_->title()); };
        h.timeCaption = [this] { return status_ ? status_->timeText() : QString("0"); };
        h.mainCmd = [this] { Step_MainCmd(); };
        h.modalEnter = [this] {
            Win_ModalEnter();
            setActive(51);
            hostSetTitles();
        };
        h.modalLeave = [this] {
            setActive(1000);
            hostSetTitles();
            Win_ModalLeave();
        };
        h.refresh = [this] {
            Simulation& sim = simulation();
            sim.Sim_ClockLoop(ClockMode::Azuriranje);
            sim.Sim_FillSignalTable();
            sim.Sim_SplitSignalBits();
            sim.SetGraphTimeLabel(sim.sim.TimeText);
            hostRepaint();
            refreshStepLabels();
        };
        h.endProgram = [this] { EndProgram(); };
        h.showChangeEnter = [this] {
            simulation().Sim_ClockLoop(ClockMode::Azuriranje);
            menus_.Menu_EnableFileItems(0);
            setActive(10003);
            unloadPartialInit();
            unloadCompleteInit();
            if (QMdiSubWindow* start = subWindowOf("s3_1")) start->hide();
            hostSetTitles();
        };
        h.saveContext = [this] {
            App_OpenCompleteInit();
            fileCommands().saveFile("QVZ");
        };
        h.coverSystemFrames = [this] { Win_CoverSystemFrames(); };
        h.showChangeLeave = [this, refresh = h.refresh] {
            loadStartWindow();
            activateStartWindow();
            // The start window comes back with the keys on the button that opens the dialog.
            if (QPushButton* b = startWindow()->button(start_button::kShowChange); b->isVisible())
                b->setFocus(Qt::OtherFocusReason);
            refresh();
            menus_.Menu_EnableFileItems(1);
        };
        h.returnFocus = [this] { Win_ReturnFocus(); };
        fileCommands_ = std::make_unique<FileCommands>(std::move(h));
    }
    return *fileCommands_;
}

int AppShell::Ed_AskSave() {
    return fileCommands_ ? fileCommands_->Ed_AskSave() : 0;
}

void AppShell::MarkEditorChanged() {
    if (fileCommands_ && fileCommands_->editor()) fileCommands_->editor()->markChanged();
}

}  // namespace drimo::gui
