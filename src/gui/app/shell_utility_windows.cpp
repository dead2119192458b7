// The shell's side of the More window and of the Show registers window.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/app/simulation.h"
#include "gui/app/about_window.h"
#include "gui/app/app_shell.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/more_window.h"
#include "gui/app/registers_window.h"
#include "gui/app/small_windows.h"
#include "gui/app/status_window.h"

namespace drimo::gui {

// Before More opens, the active window is disabled: the start window for codes 0 and 1000, or the
// window v3_<code> for other codes below 100000, so code 5 disables v3_5. The codes 51, 2000,
// 10002 and 10003 are set for the modal file dialogs, Complete Initialization, Partial
// Initialization and Show/Change, and are skipped here.
void AppShell::Win_OpenMore() {
    const int code = ActiveWindowCode();
    if (code == 0 || code == 1000) {
        if (QMdiSubWindow* a = subWindowOf("s3_1")) a->setEnabled(false);
    } else if (code < 100000 && code != 51 && code != 2000 && code != 10002 && code != 10003) {
        if (QMdiSubWindow* a = subWindowOf(QString("v3_%1").arg(code))) a->setEnabled(false);
    }
    // A More window that is already open is left as it is, but only after the disabling above has
    // run.
    if (subWindowOf("v3_32")) return;
    MoreOptions o;
    o.language = language();
    o.labMode = startup_.st.LabMode == "DA";
    o.timeIsZero = simulation().SysTime() == 0;
    // Recording switched off at the file's limit keeps the flag: what it wrote can be shown.
    o.statistics = simulation().StatisticsSetting == "DA";
    auto* w = new MoreWindow(simulation().Memory().MemoryRows, o);
    // addChild's result is cast to ProtocolSubWindow so that closing by the title bar can be
    // routed.
    auto* sub =
        static_cast<ProtocolSubWindow*>(addChild(w, 2050, 2600, 7575, 3270, true, "More ..."));
    // Closing by the title bar runs the same protocol as the Close button.
    sub->onUserClose = [this] { closeMoreWindow(); };
    connect(w, &MoreWindow::closeRequested, this, &AppShell::closeMoreWindow);
    connect(w, &MoreWindow::registersRequested, this, &AppShell::openRegisterView);
    connect(w, &MoreWindow::signalsRequested, this, &AppShell::openShowSignals);
    connect(w, &MoreWindow::signalListRequested, this, &AppShell::openSignalListDialog);
    main_->childArea()->setActiveSubWindow(sub);
    Win_SetTitles(32);
}

// The modal state is entered first and then More is opened. moreWindowDump finds the window by
// name, so the dump is shown whether More was just made or was already open.
void AppShell::openMemoryDump() {
    Win_ModalEnter();
    Win_OpenMore();
    moreWindowDump();
}

void AppShell::moreWindowDump() {
    if (QMdiSubWindow* more = subWindowOf("v3_32"))
        if (auto* w = qobject_cast<MoreWindow*>(more->widget())) w->showDump();
}

// Only one registers window is open at a time. The More window stays disabled under it until
// closeRegisterView unloads both.
void AppShell::openRegisterView() {
    if (subWindowOf("v3_33")) return;
    if (QMdiSubWindow* more = subWindowOf("v3_32")) more->setEnabled(false);
    auto* w = new RegistersWindow(*simulation().machine, language(), startup_.st.LabMode == "DA");
    // With no units the window gets the fixed small place; otherwise it gets the place kept in
    // geometry_.
    const WindowGeometry place =
        w->small() ? WindowGeometry{.Height = 4300, .Width = 7600, .Left = 1950, .Top = 1860}
                   : geometry_;
    auto* sub = static_cast<ProtocolSubWindow*>(
        addChild(w, place.Left, place.Top, place.Width, place.Height, true, w->windowTitle()));
    sub->onUserClose = [this] { closeRegisterView(false); };
    connect(w, &RegistersWindow::closeRequested, this, [this] { closeRegisterView(false); });
    connect(w, &RegistersWindow::changeRequested, this, [this] { closeRegisterView(true); });
    main_->childArea()->setActiveSubWindow(sub);
    Win_SetTitles(33);
}

// Close and Change both end the modal state and unload the registers and More windows. Change then
// goes on to the Show/Change dialog with an empty argument.
void AppShell::closeRegisterView(bool change) {
    Win_ModalLeave();
    Win_SetTitles(ActiveWindowCode());
    unloadForm("v3_33");
    unloadForm("v3_32");
    if (change) {
        Step_MainCmd();
        fileCommands().openShowChange("");
        Win_CoverSystemFrames();
    }
}

void AppShell::App_ShowAbout() {
    if (subWindowOf("v3_41")) return;
    Win_ModalEnter();
    auto* w = new AboutWindow(language(), startup_.st.VersionLabel, startup_.st.LabMode == "DA");
    auto* sub = static_cast<ProtocolSubWindow*>(addChild(w, 2800, 1700, 6715, 4510, true, "About"));
    // One lambda serves both the title bar and the closed signal, so either way the window leaves
    // the modal state entered above.
    auto close = [this] {
        Win_ModalLeave();
        unloadForm("v3_41");
    };
    sub->onUserClose = close;
    connect(w, &AboutWindow::closed, this, close);
    main_->childArea()->setActiveSubWindow(sub);
}

}  // namespace drimo::gui
