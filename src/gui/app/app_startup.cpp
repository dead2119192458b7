// The shell at start-up and exit: the splash, the main window and its permanent windows, the
// start window, the display switches and the language.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "core/app/app_title.h"
#include "core/windows/page_options.h"
#include "gui/app/app_shell.h"
#include "gui/app/file_commands.h"
#include "gui/app/labels.h"
#include "gui/app/main_window.h"
#include "gui/app/qt_host.h"
#include "gui/app/qt_text.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/side_panel.h"
#include "gui/app/small_windows.h"
#include "gui/app/start_window.h"
#include "gui/app/status_window.h"
#include "gui/app/step_panel.h"
#include "gui/windows/pinned_frame.h"

namespace drimo::gui {

// ---- start-up and exit -------------------------------------------------------------------

void AppShell::ShowSplash() {
    if (!splash_) splash_ = std::make_unique<SplashWindow>();
    splash_->setTexts(language(), startup_.st.VersionLabel, startup_.st.LabMode == "DA");
    splash_->show();
    splash_->raise();
    splash_->repaint();
}

void AppShell::StartTimer(SplashTimer timer, int ms) {
    QTimer& t = timer == SplashTimer::Timer3   ? timer3_
                : timer == SplashTimer::Timer1 ? timer1_
                                               : timer2_;
    t.start(options_.immediateTimers ? 0 : ms);
}

void AppShell::StopTimer(SplashTimer timer) {
    (timer == SplashTimer::Timer3   ? timer3_
     : timer == SplashTimer::Timer1 ? timer1_
                                    : timer2_)
        .stop();
}

void AppShell::ShowMessage(const std::string& text, const std::string& title) {
    inform(QString::fromStdString(text), QString::fromStdString(title), QMessageBox::NoIcon);
}

void AppShell::UnloadSplash() {
    if (splash_) splash_->hide();
    // The program's window takes the keys once start-up is over: where no window manager
    // activates a new window, no key reached the start window or the credits until a click.
    if (main_ && main_->isVisible()) main_->activateWindow();
}

void AppShell::ShowStartWindow() {
    if (!main_) loadMainWindow();
    if (ended_) return;
    loadStartWindow();
    activateStartWindow();
}

void AppShell::loadMainWindow() {
    main_ = std::make_unique<MainWindow>();
    main_->childArea()->setModalWindow([this] { return modalWindow(); });
    main_->childArea()->setKeysHome([this] { return keysHome(); });
    main_->childArea()->setTabRow([this] { return tabRow(); });
    watchDialogActivation();
    lang_.AppTitle = App_MakeTitle(language(), options_.labMode, lang_.AppTitle);
    main_->setTitle(lang_.AppTitle);

    if (!options_.instanceLock.empty()) {
        lock_ = std::make_unique<QLockFile>(QString::fromStdString(options_.instanceLock));
        lock_->setStaleLockTime(0);
        if (!lock_->tryLock(0)) {
            if (auto msg = SecondInstanceMessage(language(), lang_.AppTitle))
                inform(QString::fromStdString(*msg), QString::fromStdString(lang_.AppTitle),
                       QMessageBox::Critical);
            // Ends at once: no exit procedure, the main window is never shown.
            ended_ = true;
            timer1_.stop();
            main_->allowClose();
            Q_EMIT programEnded();
            return;
        }
    }

    menus_ = MenuModel();
    // The menu bar mirrors the model: every change of an item shows at once, whichever command
    // or window made it.
    menus_.SetListener([this] { main_->syncMenus(menus_); });
    main_->syncMenus(menus_);
    schematics_ = std::make_unique<ShellSchematics>(main_->childArea(), *this);
    showMapCover();  // covered from its load
    side_ = new SidePanel;
    status_ = new StatusWindow;
    addChild(side_, 9660, 3350, 2190, 4490, false);
    addChild(status_, 30, 7865, 11820, 480, false);

    connect(main_.get(), &MainWindow::menuTriggered, this, &AppShell::menuCommand);
    connect(main_.get(), &MainWindow::exitRequested, this, &AppShell::App_Exit);
    connect(main_.get(), &MainWindow::utilityMenuOpened, this,
            [this] { menus_.Menu_UtilityOpened(menuInputs()); });
    connect(side_, &SidePanel::toggleRequested, this, &AppShell::Step_ToggleParameters);
    connect(side_, &SidePanel::mapClicked, this, [this](int label) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        jumpTo(CpuMapWindow(label, state_->Working().ControlUnitKind));
        QApplication::restoreOverrideCursor();
    });
    connect(status_, &StatusWindow::clicked, this, [this] {
        // The next clock stop is the one the graph computed last; while the graph is off it
        // keeps the value it had.
        Sim_DrawClockGraph();
        simulation().Sim_ShowNextClockStop();
    });
    linkCountBoxes();
    main_->show();
}

QMdiSubWindow* AppShell::addChild(QWidget* w, int left, int top, int width, int height, bool framed,
                                  const QString& caption) {
    auto* sub = new ProtocolSubWindow;
    sub->setWidget(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (!framed) sub->setWindowFlags(Qt::FramelessWindowHint);
    sub->setWindowTitle(caption.isEmpty() ? w->objectName() : caption);
    main_->childArea()->addSubWindow(sub, framed ? Qt::SubWindow : Qt::FramelessWindowHint);
    // Every child window keeps the place the program gives it.
    PinSubWindow(sub, framed);
    PlaceTw(sub, left, top, width, height);
    sub->show();
    return sub;
}

void AppShell::fitFrameAround(QMdiSubWindow* sub, int width, int height) {
    // The window's controls are placed in its client area: the title bar and border come on top.
    const QSize inner = sub->widget()->size();
    const int dx = sub->width() - inner.width(), dy = sub->height() - inner.height();
    sub->resize(TwipsToPixels(width) + dx, TwipsToPixels(height) + dy);
}

void AppShell::unloadForm(const QString& form) {
    if (auto* s = subWindowOf(form)) {
        const bool hadKeys = main_->childArea()->activeSubWindow() == s;
        // Gone for every lookup at once; the widgets go when control returns to the loop.
        s->widget()->setObjectName(QString());
        s->hide();
        if (auto* p = qobject_cast<ProtocolSubWindow*>(s))
            p->unload();
        else
            s->close();
        if (hadKeys) Win_ReturnFocus();
    }
    if (form == "v3_34") StepPanelOpen_ = 0;
}

void AppShell::loadStartWindow() {
    StartWindow* w = startWindow();
    QMdiSubWindow* sub = nullptr;
    if (!w) {
        w = new StartWindow;
        sub = addChild(w, 500, 350, 8800, 5400, true, "DRIMO");
        // It has no closing protocol, so its frame offers no closing.
        PinSubWindow(sub, false);
        fitFrameAround(sub, 8800, 5400);
        // The start window is the way into the program and out of it: closing its frame is
        // refused (it has no closing protocol), so the user is never stranded.
        connect(w, &StartWindow::command, this, &AppShell::startWindowCommand);
    } else {
        sub = subWindowOf("s3_1");
        // A hidden frame has not laid out its border and title bar: shown first, it is measured
        // as it is drawn.
        sub->show();
        PlaceTw(sub, 500, 350, 8800, 5400);
        fitFrameAround(sub, 8800, 5400);
    }
    if (StartWindowInitialised_ == 0) {
        Simulation& sim = simulation();
        sim.Cfg_SetDefaults();  // Cfg_InitAtFirstShow
        StartWindowInitialised_ = 1;
        // Step_RunAndRefresh("Azuriranje"): the displays are valid at time 0.
        sim.Sim_ClockLoop(ClockMode::Azuriranje);
        sim.Sim_FillSignalTable();
        sim.SetSimulationAdvanced(1);
        Display().DisplayValid = 1;
        sim.SetFirstPass(1);
        sim.Sim_SplitSignalBits();
    }
    w->applyLanguage(language());
    if (simulation().StatisticsSetting != "DA") menus_.SetEnabled("M_Utility_Show_Signals", false);
    if (startup_.st.LabMode == "DA") {
        std::vector<std::string> names;
        for (int k = 0; k < startup_.st.labs.LabTaskCount; ++k)
            names.push_back(startup_.st.labs.LabTaskNames[k]);
        w->showLabFrame(names, startup_.st.labs.LabTaskIndex);
        menus_.HideLabItems();
    }
    sub->show();
    main_->childArea()->setActiveSubWindow(sub);
}

void AppShell::activateStartWindow() {
    setActive(1000);
    Win_SetTitles(1000);
    side_->setCovered(true);
    coverSystemMap(true);
}

void AppShell::startWindowCommand(const QString& name) {
    if (name == start_button::kSimulation)
        Step_StartSimulation();
    else if (name == start_button::kExit)
        App_Exit();
    else if (name == start_button::kOpenTask) {
        StartWindow* w = startWindow();
        const LabTaskList& labs = startup_.st.labs;
        const bool held = labs.heldTask > 0 && labs.heldTask <= labs.LabTaskCount &&
                          w->taskList()->currentText().toStdString() ==
                              labs.LabTaskNames[static_cast<std::size_t>(labs.heldTask - 1)];
        if (w->taskList()->currentText() == w->taskName() && held) {
            const bool e = language() == "E";
            inform(
                e ? "LAB task is already active (Open) !" : "Trazena LAB vezba je aktivna (Open) !",
                e ? "Complete Initialization - Open_LAB QVZ"
                  : "Kompletna inicijalizacija - Open_LAB QVZ",
                QMessageBox::Information);
            return;
        }
        App_ShowCredits();
        Lab_OpenTask();
    } else if (name == start_button::kShowChange) {
        fileCommands().openShowChange("");
    } else if (name == start_button::kCompleteInit) {
        App_OpenCompleteInit();
    } else if (name == start_button::kPartialInit) {
        App_OpenPartialInit();
    }
}

void AppShell::ApplySwitches(const Settings& s) {
    if (ended_ || !side_) return;  // a second instance ends before its windows exist
    menus_.SetChecked("M_View_ClockBar", s.ClockBarSetting == "DA");
    menus_.SetChecked("M_View_SignalGraph", s.SignalGraphSetting == "DA");
    menus_.SetChecked("M_Utility_Statistics", s.StatisticsFlag == "DA");
    simulation().StatisticsSetting = s.StatisticsFlag;
    Cfg_SwitchClockBar(s.ClockBarSetting == "DA" ? "Pali" : "Gasi");
    side_->frame("Frame_Graf")->setVisible(s.SignalGraphSetting == "DA");
    setStatusBar(s.StatusBarSetting == "DA");
}

void AppShell::setStatusBar(bool on) {
    menus_.SetChecked("M_Window_Status_bar", on);
    startup_.st.settings.StatusBarSetting = on ? "DA" : "NE";
    if (!main_) return;
    main_->setStatusBarTicked(on);
    // The status window is the strip the switch names.
    if (status_ && status_->parentWidget()) status_->parentWidget()->setVisible(on);
    main_->resize(main_->width(),
                  TwipsToPixels(on ? kMainHeightWithStatus : kMainHeightWithoutStatus));
}

void AppShell::TickLanguage(std::string_view language) {
    if (ended_ || !side_) return;  // a second instance ends before its windows exist
    menus_.TickLanguage(language);
}

void AppShell::Lang_Apply(std::string_view language) {
    if (ended_ || !side_) return;      // a second instance ends before its windows exist
    const std::string code(language);  // may view the language it replaces
    drimo::Lang_Apply(code, simulation().CurrentLanguage, lang_, *this);
}

bool AppShell::AskYesNo(const std::string& text, const std::string& title) {
    return askYesNo(QString::fromStdString(text), QString::fromStdString(title));
}

void AppShell::StopAllRuns() {
    simulation().RequestExit();
}

void AppShell::EndProgram() {
    ended_ = true;
    if (main_) {
        main_->allowClose();
        main_->close();
    }
    Q_EMIT programEnded();
}

void AppShell::App_Exit() {
    startup_.App_Exit(ActiveWindowCode());
}

}  // namespace drimo::gui
