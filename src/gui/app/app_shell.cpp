#include "gui/app/app_shell.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "core/app/app_title.h"
#include "core/windows/page_options.h"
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

namespace drimo::gui {

namespace {

bool IsPagedWindow(int code) {
    const SchematicWindow* w = FindSchematicWindow(code);
    return w != nullptr && w->paged;
}

}  // namespace

AppShell::AppShell(ShellOptions options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      startup_(*this, options_.programFolder, options_.labMode),
      host_(std::make_unique<QtHost>(*this)),
      state_(std::make_unique<AppState>(*host_)) {
    host_->attach(&state_->simulation);
    state_->simulation.windows = this;
    lang_.labMode = options_.labMode;
    for (QTimer* t : {&timer3_, &timer1_, &timer2_}) t->setSingleShot(true);
    connect(&timer3_, &QTimer::timeout, this, [this] { startup_.Timer3(); });
    connect(&timer1_, &QTimer::timeout, this, [this] { startup_.Timer1(); });
    connect(&timer2_, &QTimer::timeout, this, [this] { startup_.Timer2(); });
}

AppShell::~AppShell() {
    if (main_) main_->allowClose();
}

void AppShell::start() {
    startup_.SplashLoad();
}

StartWindow* AppShell::startWindow() const {
    return main_ ? main_->findChild<StartWindow*>("s3_1") : nullptr;
}
StepPanel* AppShell::stepPanel() const {
    return main_ ? main_->findChild<StepPanel*>("v3_34") : nullptr;
}
QWidget* AppShell::splash() const {
    return splash_.get();
}

QMdiSubWindow* AppShell::subWindowOf(const QString& form) const {
    if (!main_) return nullptr;
    for (QMdiSubWindow* s : main_->childArea()->subWindowList())
        if ((s->widget() && s->widget()->objectName() == form) ||
            (s->objectName() == form && s->isVisible()))
            return s;
    return nullptr;
}

// ---- message boxes -----------------------------------------------------------------------

void AppShell::inform(const QString& text, const QString& title, QMessageBox::Icon icon) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, main_.get());
    box.exec();
}

bool AppShell::askYesNo(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                    main_.get());
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// ---- start-up and exit -------------------------------------------------------------------

void AppShell::ShowSplash() {
    if (!splash_) splash_ = std::make_unique<SplashWindow>();
    splash_->setTexts(startup_.st.settings.CurrentLanguage, startup_.st.VersionLabel,
                      startup_.st.LabMode == "DA");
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
}

void AppShell::ShowStartWindow() {
    if (!main_) loadMainWindow();
    if (ended_) return;
    loadStartWindow();
    activateStartWindow();
}

void AppShell::loadMainWindow() {
    main_ = std::make_unique<MainWindow>();
    simulation().CurrentLanguage = startup_.st.settings.CurrentLanguage;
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
    schematics_ = std::make_unique<ShellSchematics>(main_->childArea(), *this);
    side_ = new SidePanel;
    status_ = new StatusWindow;
    addChild(side_, 9660, 3350, 2190, 4490, false);
    addChild(status_, 30, 7865, 11820, 480, false);

    connect(main_.get(), &MainWindow::menuTriggered, this, &AppShell::menuCommand);
    connect(main_.get(), &MainWindow::exitRequested, this, &AppShell::App_Exit);
    connect(main_.get(), &MainWindow::utilityMenuOpened, this, [this] {
        menus_.Menu_UtilityOpened(menuInputs());
        syncMenus();
    });
    connect(side_, &SidePanel::toggleRequested, this, &AppShell::Step_ToggleParameters);
    connect(side_, &SidePanel::mapClicked, this, [this](int label) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        jumpTo(CpuMapWindow(label, state_->Working().ControlUnitKind));
        QApplication::restoreOverrideCursor();
    });
    connect(status_, &StatusWindow::clicked, this, [this] {
        // The next clock stop is the simulation's; the graph computes it.
        simulation().Sim_DrawClockGraph();
        simulation().Sim_ShowNextClockStop();
    });
    linkCountBoxes();
    syncMenus();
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
        // Gone for every lookup at once; the widgets go when control returns to the loop.
        s->widget()->setObjectName(QString());
        s->hide();
        if (auto* p = qobject_cast<ProtocolSubWindow*>(s))
            p->unload();
        else
            s->close();
    }
    if (form == "v3_34") StepPanelOpen_ = 0;
}

void AppShell::loadStartWindow() {
    StartWindow* w = startWindow();
    QMdiSubWindow* sub = nullptr;
    if (!w) {
        w = new StartWindow;
        sub = addChild(w, 500, 350, 8800, 5400, true, "DRIMO");
        fitFrameAround(sub, 8800, 5400);
        // The start window is the way into the program and out of it: closing its frame is
        // refused, as the main window's own close is, so the user is never stranded.
        static_cast<ProtocolSubWindow*>(sub)->onUserClose = [] {};
        connect(w, &StartWindow::command, this, &AppShell::startWindowCommand);
    } else {
        sub = subWindowOf("s3_1");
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
    if (startup_.st.StatisticsFlag != "DA") menus_.Item("M_Utility_Show_Signals").enabled = false;
    if (startup_.st.LabMode == "DA") {
        std::vector<std::string> names;
        for (int k = 0; k < startup_.st.labs.LabTaskCount; ++k)
            names.push_back(startup_.st.labs.LabTaskNames[k]);
        w->showLabFrame(names, startup_.st.labs.LabTaskIndex);
        menus_.HideLabItems();
    }
    syncMenus();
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
        if (w->taskList()->currentText() == w->taskName()) {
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
    }
    // The three system dialogs come with their own windows.
}

void AppShell::ApplySwitches(const Settings& s) {
    if (ended_ || !side_) return;  // a second instance ends before its windows exist
    menus_.Item("M_View_ClockBar").checked = s.ClockBarSetting == "DA";
    menus_.Item("M_View_SignalGraph").checked = s.SignalGraphSetting == "DA";
    menus_.Item("M_Utility_Statistics").checked = s.StatisticsFlag == "DA";
    startup_.st.StatisticsFlag = s.StatisticsFlag;
    Cfg_SwitchClockBar(s.ClockBarSetting == "DA" ? "Pali" : "Gasi");
    side_->frame("Frame_Graf")->setVisible(s.SignalGraphSetting == "DA");
    setStatusBar(s.StatusBarSetting == "DA");
    syncMenus();
}

void AppShell::setStatusBar(bool on) {
    menus_.Item("M_Window_Status_bar").checked = on;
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
    syncMenus();
}

void AppShell::Lang_Apply(std::string_view language) {
    if (ended_ || !side_) return;  // a second instance ends before its windows exist
    drimo::Lang_Apply(language, simulation().CurrentLanguage, lang_, *this);
    startup_.st.settings.CurrentLanguage = this->language();
}

bool AppShell::AskYesNo(const std::string& text, const std::string& title) {
    return askYesNo(QString::fromStdString(text), QString::fromStdString(title));
}

void AppShell::StopAllRuns() {
    ExitRequest_ = true;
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

// ---- menus -------------------------------------------------------------------------------

MenuInputs AppShell::menuInputs() const {
    return {static_cast<int>(simulation().sim.sys_time), startup_.st.StatisticsFlag};
}

void AppShell::syncMenus() {
    if (main_) main_->syncMenus(menus_);
}

void AppShell::menuCommand(const QString& qname) {
    const std::string name = qname.toStdString();
    Settings& s = startup_.st.settings;
    if (name == "M_File_Exit") {
        App_Exit();
    } else if (name.rfind("M_File_", 0) == 0) {
        // The system dialogs that open and save the files come with their own windows.
        Step_MainCmd();
    } else if (name == "M_View_ClockBar") {
        const bool on = menus_.Toggle(name);
        Cfg_SwitchClockBar(on ? "Pali" : "Gasi");
        s.ClockBarSetting = on ? "DA" : "NE";
        if (on) Sim_DrawClockGraph();
    } else if (name == "M_View_SignalGraph") {
        const bool on = menus_.Toggle(name);
        s.SignalGraphSetting = on ? "DA" : "NE";
        if (!on)
            side_->frame("Frame_Graf")->hide();
        else if (Display().SidePanelView == "Parameters" && ActiveWindowCode() != 1000)
            side_->frame("Frame_Graf")->show();
        if (on) Sim_DrawClockGraph();
    } else if (name == "M_View_Parameters_CPU") {
        Step_ToggleParameters();
    } else if (!LanguageOfItem(name).empty()) {
        if (menus_.ChooseLanguage(name)) Lang_Apply(LanguageOfItem(name));
    } else if (name == "M_Step_Up") {
        Step_UpCmd();
    } else if (name == "M_Step_Main") {
        Step_MainCmd();
    } else if (name == "M_Step_More") {
        Step_MoreCmd();
    } else if (name == "M_Step_Clear") {
        if (simulation().ClearAvailable()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            simulation().Step_ClearCmd();
            afterStep();
            QApplication::restoreOverrideCursor();
        }
    } else if (name == "M_Step_Clk") {
        simulation().Step_ClkPlusCmd();
        afterStep();
    } else if (name == "M_Step_Ins") {
        simulation().Step_InsPlusCmd();
        afterStep();
    } else if (name == "M_Step_Prg") {
        simulation().Step_PrgPlusCmd();
        afterStep();
    } else if (name == "M_Step_Demo") {
        simulation().Step_DemoMenuCmd();
        afterStep();
    } else if (name == "M_Utility_Statistics") {
        menus_.Menu_StatisticsSwitch(static_cast<int>(simulation().sim.sys_time),
                                     startup_.st.StatisticsFlag);
        s.StatisticsFlag = startup_.st.StatisticsFlag;
    } else if (name == "M_Utility_Memorydump" || name == "M_Utility_Show_Registers" ||
               name == "M_Utility_Show_Signals" || name == "M_Utility_Change_Show_Signals_List") {
        Win_ModalEnter();
        Win_OpenMore();
    } else if (name.rfind("M_Utility_", 0) == 0) {
        Step_MainCmd();
    } else if (name == "M_Move_Window_Top_Left") {
        main_->move(0, 0);
    } else if (name == "M_Window_Status_bar") {
        setStatusBar(!menus_.Item(name).checked);
    }
    syncMenus();
    refreshStepLabels();
}

// ---- simulation view ---------------------------------------------------------------------

void AppShell::schematicActivated(int code) {
    // A schematic window became the active one.
    if (!IsPagedWindow(code))
        if (StepPanel* p = stepPanel()) {
            p->button(step_button::kSetPage)->hide();
            p->showLabels();
        }
    Win_SetTitles(code);
}

void AppShell::showPageOptions() {
    // Step_ShowPageOptions: the Set button and the page names of the paged window in
    // TargetWindowCode, with its remembered page selected.
    const int code = state_->navigation.TargetWindowCode;
    StepPanel* p = stepPanel();
    const int16_t* page = state_->PageOf(code);
    if (!p || !IsPagedWindow(code) || page == nullptr) return;
    p->button(step_button::kSetPage)->setText("&Set");
    p->button(step_button::kSetPage)->show();
    if (*page >= 1 && *page <= PageOptionsOf(code).count) p->option(*page)->setChecked(true);
}

void AppShell::leavePageMode() {
    if (StepPanel* p = stepPanel()) {
        p->button(step_button::kSetPage)->hide();
        p->button(step_button::kSetPage)->setText("&Set");
        p->showLabels();
    }
}

void AppShell::showStepPanel() {
    if (stepPanel()) {
        subWindowOf("v3_34")->show();
        subWindowOf("v3_34")->raise();
    } else {
        Step_OpenPanel();
    }
}

void AppShell::unloadStepPanel() {
    unloadForm("v3_34");
}

void AppShell::leaveSimulationView() {
    // Up from window 1: the start window, the side panel's frames hidden, simulation menus off.
    setActive(1000);
    loadStartWindow();
    activateStartWindow();
    side_->frame("Frame_CPU")->hide();
    side_->frame("Frame_Parametri")->hide();
    side_->frame("Frame_Graf")->hide();
    menus_.Menu_EnableSimulation(0, menuInputs());
    syncMenus();
}

void AppShell::setActive(int code) {
    state_->navigation.ActiveWindowCode = static_cast<int16_t>(code);
}

void AppShell::coverSystemMap(bool covered) {
    if (!schematics_) return;
    if (covered)
        schematics_->systemMap().Cover();
    else
        schematics_->systemMap().Uncover();
    if (schematics_->mapView()) schematics_->mapView()->update();
}

QMdiSubWindow* AppShell::systemMapSub() const {
    if (!main_) return nullptr;
    for (QMdiSubWindow* s : main_->childArea()->subWindowList())
        if (s->objectName() == "v3_sist") return s;
    return nullptr;
}

void AppShell::showSideFrames() {
    const auto& w = state_->Working();
    const int n = int(w.UnitCount[IoGroup::DMA] > 0) + int(w.UnitCount[IoGroup::KP1] > 0) +
                  int(w.UnitCount[IoGroup::KP2] > 0);
    side_->placeFrames(n);
    const bool cpu = Display().SidePanelView == "CPU";
    side_->frame("Frame_CPU")->setVisible(cpu);
    side_->frame("Frame_Parametri")->setVisible(!cpu);
    side_->frame("Frame_Graf")->setVisible(!cpu && menus_.Item("M_View_SignalGraph").checked);
    menus_.Item("M_View_Parameters_CPU").caption = cpu ? "&Parameters" : "CPU &hierar.";
    if (StepPanel* p = stepPanel())
        p->button(step_button::kParameters)->setText(cpu ? "Parameters" : "CPU hierar.");
    Sim_DrawClockGraph();
}

void AppShell::Step_StartSimulation() {
    Simulation& sim = simulation();
    sim.Sim_ClockLoop(ClockMode::Azuriranje);
    sim.Sim_FillSignalTable();
    sim.Sim_SplitSignalBits();
    syncWindowSettings();
    sim.TakeSnapshot();
    schematics_->openSystemWindow();  // window 1 and the STEP panel
    // Window 1 uncovers the side panel.
    side_->setCovered(false);
    showSideFrames();
    Win_SetTitles(1);
    Step_OpenPanel();
    menus_.Menu_EnableSimulation(1, menuInputs());
    syncMenus();
}

void AppShell::Step_OpenPanel() {
    Display().StepPanelShown = 1;
    simulation().sim.FirstPass = 0;
    StepPanel* p = stepPanel();
    if (!p) {
        p = new StepPanel;
        addChild(p, geometry_.Left, 6240, 9600, 1590, false);
        connect(p, &StepPanel::command, this, &AppShell::stepPanelCommand);
        connect(p, &StepPanel::optionChosen, this, [this](int k) {
            const int code = ActiveWindowCode();
            int16_t* page = state_->PageOf(code);
            if (page && k <= PageOptionsOf(code).count) *page = static_cast<int16_t>(k);
        });
        connect(&p->timer1(), &QTimer::timeout, this, [this] {
            if (StepPanel* sp = stepPanel()) sp->button(step_button::kMore)->setEnabled(true);
            if (StepPanel* sp = stepPanel()) sp->timer1().stop();
        });
    }
    StepPanelOpen_ = 1;
    Simulation& sim = simulation();
    sim.texts.Text_RebuildCpuText(sim.TextInputs());  // in the user's language
    p->setStepText(QString::fromStdString(sim.texts.CpuStepText));
    refreshStepLabels();
    p->button(step_button::kParameters)
        ->setText(Display().SidePanelView == "CPU" ? "Parameters" : "CPU hierar.");
    subWindowOf("v3_34")->show();
}

void AppShell::refreshStepLabels() {
    StepPanel* p = stepPanel();
    if (!p) return;
    const Simulation& sim = simulation();
    p->setClock(QString::fromStdString(sim.Step_ClockLabel()));
    p->setPc(QString::fromStdString(sim.PcLabel()));
    p->setCounter(QString::fromStdString(sim.CounterLabel()));
}

void AppShell::stepPanelCommand(const QString& name) {
    Simulation& sim = simulation();
    if (name == step_button::kClkPlus)
        sim.Step_ClkPlusCmd();
    else if (name == step_button::kInsPlus)
        sim.Step_InsPlusCmd();
    else if (name == step_button::kPrgPlus)
        sim.Step_PrgPlusCmd();
    else if (name == step_button::kClear) {
        if (sim.ClearAvailable()) sim.Step_ClearCmd();
    } else if (name == step_button::kMore)
        Step_MoreCmd();
    else if (name == step_button::kHelp)
        inform(StepHelpText(language()), "STEP / Help", QMessageBox::Information);
    else if (name == step_button::kUp)
        Step_UpCmd();
    else if (name == step_button::kParameters)
        Step_ToggleParameters();
    else if (name == step_button::kMain)
        Step_MainCmd();
    else if (name == step_button::kSetPage && IsPagedWindow(ActiveWindowCode())) {
        togglePageOptions();
    }
    if (name == step_button::kClkPlus || name == step_button::kInsPlus ||
        name == step_button::kPrgPlus || name == step_button::kClear)
        afterStep();
    refreshStepLabels();
}

void AppShell::afterStep() {
    // The clock-stop display, the labels, the step text and the open window follow every step.
    hostRepaint();
    Sim_ShowClockStop();
    refreshStepLabels();
    hostRefreshStepText();
}

void AppShell::togglePageOptions() {
    {
        StepPanel* p = stepPanel();
        QPushButton* set = p->button(step_button::kSetPage);
        if (set->text() != "&Set") {
            set->setText("&Set");
            p->showLabels();
        } else {
            set->setText("U&nset");
            const PageOptions pages = PageOptionsOf(ActiveWindowCode());
            std::array<QString, 4> caps;
            for (std::size_t k = 0; k < caps.size(); ++k) caps[k] = Q(pages.captions[k]);
            p->showPageOptions(caps, pages.count);
        }
    }
    refreshStepLabels();
}

void AppShell::Step_MainCmd() {
    if (running()) simulation().Step_MoreCmd();
    const int remembered = ActiveWindowCode();
    setActive(1000);
    loadStartWindow();
    activateStartWindow();
    schematics_->Win_MarkSystemMap(0);
    menus_.Menu_EnableSimulation(0, menuInputs());
    setActive(remembered);
    schematics_->windows().Win_UnloadActive();
    setActive(1);
    schematics_->windows().Win_UnloadActive();  // the top block diagram
    setActive(1000);
    side_->frame("Frame_CPU")->hide();
    side_->frame("Frame_Graf")->hide();
    side_->frame("Frame_Parametri")->hide();
    unloadForm("v3_34");
    syncMenus();
}

void AppShell::Step_UpCmd() {
    if (ActiveWindowCode() == 1 && running()) return;
    syncWindowSettings();
    schematics_->windows().Win_Up();
    syncMenus();
}

void AppShell::jumpTo(int code) {
    // The side panel's processor map: marks the processor and opens the window in place of the
    // open one.
    schematics_->Win_MarkSystemMap(1);
    state_->navigation.TargetWindowCode = static_cast<int16_t>(code);
    if (code == 0 || ActiveWindowCode() == code) return;
    syncWindowSettings();
    schematics_->windows().JumpToTarget();
}

void AppShell::syncWindowSettings() {
    // What the windows read of the configuration.
    state_->UpdateWindowSettings(schematics_->windows());
}

void AppShell::Step_ToggleParameters() {
    if (!side_) return;
    QWidget* par = side_->frame("Frame_Parametri");
    StepPanel* p = stepPanel();
    if (par->isHidden()) {
        par->show();
        if (menus_.Item("M_View_SignalGraph").checked) side_->frame("Frame_Graf")->show();
        side_->frame("Frame_CPU")->hide();
        if (p) p->button(step_button::kParameters)->setText("CPU hierar.");
        menus_.Item("M_View_Parameters_CPU").caption = "CPU &hierar.";
        Display().SidePanelView = "Parameters";
    } else {
        par->hide();
        side_->frame("Frame_Graf")->hide();
        side_->frame("Frame_CPU")->show();
        if (p) p->button(step_button::kParameters)->setText("Parameters");
        menus_.Item("M_View_Parameters_CPU").caption = "&Parameters";
        Display().SidePanelView = "CPU";
    }
    syncMenus();
}

// ---- utility windows ---------------------------------------------------------------------

void AppShell::Step_MoreCmd() {
    if (simulation().Step_MoreCmd()) return;  // a long run was asked to stop
    Win_ModalEnter();
    Win_OpenMore();
}

static QMdiSubWindow* ActiveForm(AppShell& shell, int code) {
    if (code == 0 || code == 1000) return shell.subWindowOf("s3_1");
    if (code >= 1 && code < 100000 && code != 51 && code != 2000 && code != 10002 && code != 10003)
        return shell.subWindowOf(QString("v3_%1").arg(code));
    return nullptr;
}

void AppShell::Win_ModalEnter() {
    menus_.Menu_DisableAll();
    if (auto* a = ActiveForm(*this, ActiveWindowCode())) a->setEnabled(false);
    if (StepPanelOpen_ == 1) subWindowOf("v3_34")->setEnabled(false);
    side_->setEnabled(false);
    if (QMdiSubWindow* m = systemMapSub()) m->setEnabled(false);
    status_->setEnabled(false);
    syncMenus();
}

void AppShell::Win_ModalLeave() {
    menus_.Menu_RestoreAll(menuInputs());
    if (auto* a = ActiveForm(*this, ActiveWindowCode())) a->setEnabled(true);
    if (StepPanelOpen_ == 1) {
        subWindowOf("v3_34")->setEnabled(true);
        subWindowOf("v3_34")->repaint();
    }
    side_->setEnabled(true);
    if (QMdiSubWindow* m = systemMapSub()) m->setEnabled(true);
    status_->setEnabled(true);
    syncMenus();
}

void AppShell::Win_OpenMore() {
    if (auto* a = ActiveForm(*this, ActiveWindowCode())) a->setEnabled(false);
    if (subWindowOf("v3_32")) return;
    auto* w = new QWidget;
    w->setObjectName("v3_32");
    auto* close = new QPushButton("&Close", w);
    close->setObjectName("Command2");  // the More window's own Close
    PlaceTw(close, 6195, 2310, 1065, 330);
    auto* sub =
        static_cast<ProtocolSubWindow*>(addChild(w, 2050, 2600, 7575, 3270, true, "More ..."));
    // Closing by the title bar runs the same protocol as the Close button.
    sub->onUserClose = [this] { closeMoreWindow(); };
    connect(close, &QPushButton::clicked, this, &AppShell::closeMoreWindow);
    main_->childArea()->setActiveSubWindow(sub);
    Win_SetTitles(32);
}

void AppShell::closeMoreWindow() {
    Win_ModalLeave();
    Win_SetTitles(ActiveWindowCode());
    unloadForm("v3_32");
}

// ---- what the stepping commands ask ----------------------------------------------------

QWidget* AppShell::mainWindowWidget() const {
    return main_.get();
}

void AppShell::hostMessage(const QString& text) {
    inform(text, QString::fromStdString(lang_.AppTitle), QMessageBox::Information);
}

bool AppShell::hostQuestion(const QString& title, const QString& text) {
    return askYesNo(text, title);
}

void AppShell::hostDisableMenus() {
    menus_.Menu_DisableAll();
    syncMenus();
}

void AppShell::hostRestoreMenus() {
    menus_.Menu_RestoreAll(menuInputs());
    syncMenus();
}

void AppShell::hostRepaint() {
    if (!schematics_) return;
    // The painters read the signal table the last step filled, with the machine's bus and chain
    // state of the same moment.
    simulation().TakeSnapshot();
    schematics_->repaintCurrentWindow();
}

void AppShell::hostRefreshStepText() {
    drimo::Win_RefreshStepText(ActiveWindowCode(), state_->SelectedUnit(), *this);
}

void AppShell::hostSetTitles() {
    Win_SetTitles(ActiveWindowCode());
}

void AppShell::hostCloseUtilityWindows() {
    unloadForm("v3_32");
    unloadForm("v3_35");
}

void AppShell::afterHostStep() {
    syncMenus();
}

// ---- titles ------------------------------------------------------------------------------

void AppShell::Win_SetTitles(int code) {
    drimo::Win_SetTitles(code, state_->SelectedUnit(), RunModeName(simulation().runMode), *this);
}

void AppShell::SetStatusTitles(const std::string& component, const std::string& section) {
    status_->setTitles(QString::fromStdString(component), QString::fromStdString(section));
}

void AppShell::MarkHierarchy(const std::array<bool, kHierarchyLabelCount>& red) {
    side_->markHierarchy(red);
}

std::string AppShell::GetStepText(std::string_view unit, int device) {
    Simulation& sim = simulation();
    return sim.texts.Text_GetStepText(unit, device, sim.TextInputs());
}

void AppShell::SetStepText(const std::string& text) {
    if (StepPanel* p = stepPanel()) p->setStepText(QString::fromStdString(text));
}

bool AppShell::ClockBarTicked() const {
    return menus_.Item("M_View_ClockBar").checked;
}

void AppShell::Cfg_SwitchClockBar(std::string_view mode) {
    clockBarOn_ = mode == "Pali";
}

void AppShell::Sim_DrawClockGraph() {
    if (!side_ || !menus_.Item("M_View_SignalGraph").checked) return;
    side_->graph()->setLayoutData(simulation().Sim_DrawClockGraph());
}

void AppShell::RefreshSnapshot() {
    simulation().Sim_FillSignalTable();
    simulation().Sim_SplitSignalBits();
}

// ---- language ----------------------------------------------------------------------------

void AppShell::SetAppTitle(const std::string& title) {
    if (main_) main_->setTitle(title);
}

void AppShell::ApplyStartWindowLanguage(std::string_view language) {
    if (StartWindow* w = startWindow()) w->applyLanguage(std::string(language));
}

void AppShell::ApplySystemWindowLanguage(std::string_view language) {
    if (!schematics_) return;
    schematics_->systemMap().Load(language);
    if (schematics_->mapView()) schematics_->mapView()->update();
}

void AppShell::SetGraphRowNames(std::string_view kp1, std::string_view kp2) {
    if (side_) side_->setGraphRowNames(Q(kp1), Q(kp2));
    Sim_DrawClockGraph();
}

void AppShell::Sim_ShowClockStop() {
    if (!status_) return;
    Simulator& sim = simulation().sim;
    sim.Sim_ShowClockStop();  // in the language in use now
    status_->setClockStop(QString::fromStdString(sim.ClockStopList),
                          QString::fromStdString(sim.TimeText));
    side_->setTime(QString::fromStdString(sim.TimeText));
    Sim_DrawClockGraph();
}

void AppShell::linkCountBoxes() {
    // The count boxes and the time stop of the side panel write what the user types into the
    // simulation, which owns them.
    Simulation& sim = simulation();
    side_->clkCheck()->setChecked(sim.ClkCountChecked == 1);
    side_->clkCount()->setText(QString::fromStdString(sim.ClkCountText));
    side_->insCheck()->setChecked(sim.InsCountChecked == 1);
    side_->insCount()->setText(QString::fromStdString(sim.InsCountText));
    side_->prgCheck()->setChecked(sim.sim.TimeStopChecked == 1);
    side_->prgTimeStop()->setText(QString::fromStdString(sim.sim.TimeStopText));
    connect(side_->clkCheck(), &QCheckBox::toggled, this,
            [this](bool on) { simulation().ClkCountChecked = on; });
    connect(side_->clkCount(), &QLineEdit::textChanged, this,
            [this](const QString& t) { simulation().ClkCountText = t.toStdString(); });
    connect(side_->insCheck(), &QCheckBox::toggled, this,
            [this](bool on) { simulation().InsCountChecked = on; });
    connect(side_->insCount(), &QLineEdit::textChanged, this,
            [this](const QString& t) { simulation().InsCountText = t.toStdString(); });
    connect(side_->prgCheck(), &QCheckBox::toggled, this,
            [this](bool on) { simulation().sim.TimeStopChecked = on; });
    connect(side_->prgTimeStop(), &QLineEdit::textChanged, this,
            [this](const QString& t) { simulation().sim.TimeStopText = t.toStdString(); });
}

bool AppShell::StatisticsMenuChecked() const {
    return menus_.Item("M_Utility_Statistics").checked;
}

void AppShell::SetStatisticsMenuChecked(bool checked) {
    menus_.Item("M_Utility_Statistics").checked = checked;
    syncMenus();
}

}  // namespace drimo::gui
