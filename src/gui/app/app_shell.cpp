#include "gui/app/app_shell.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "core/app/app_title.h"
#include "gui/app/file_commands.h"
#include "gui/app/labels.h"
#include "gui/app/main_window.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/side_panel.h"
#include "gui/app/small_windows.h"
#include "gui/app/start_window.h"
#include "gui/app/status_window.h"
#include "gui/app/step_panel.h"
#include "core/painters/take_snapshot.h"

namespace drimo::gui {

namespace {

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), int(s.size()));
}

bool IsPagedWindow(int code) {
    return code == 1112 || code == 11212 || code == 11213 || code == 11214;
}

}  // namespace

AppShell::AppShell(ShellOptions options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      startup_(*this, options_.programFolder, options_.labMode) {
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

void AppShell::setStepEngine(StepEngine* engine) {
    engine_ = engine ? engine : &nullEngine_;
    Parameters* p = engine_->Params();
    params_ = p ? p : &ownParams_;
    if (schematics_) schematics_->windows().display = &Display();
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
    t.start(ms);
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
    lang_.CurrentLanguage = startup_.st.settings.CurrentLanguage;
    lang_.AppTitle = App_MakeTitle(lang_.CurrentLanguage, options_.labMode, lang_.AppTitle);
    main_->setTitle(lang_.AppTitle);

    if (!options_.instanceLock.empty()) {
        lock_ = std::make_unique<QLockFile>(QString::fromStdString(options_.instanceLock));
        lock_->setStaleLockTime(0);
        if (!lock_->tryLock(0)) {
            if (auto msg = SecondInstanceMessage(lang_.CurrentLanguage, lang_.AppTitle))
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
    schematics_->windows().display = &Display();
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
        jumpTo(CpuMapWindow(label, params_->WorkingParameters.ControlUnitKind));
        QApplication::restoreOverrideCursor();
    });
    auto nextStop = [this] {
        if (engine_->Running() || status_->nextStopShown()) return;
        Sim_DrawClockGraph();
        status_->showNextClockStop(QString::fromStdString(
            NextClockStopText(side_->graph()->layoutData().NextEdgeCode, lang_.CurrentLanguage)));
    };
    connect(status_, &StatusWindow::clicked, this, nextStop);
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
        connect(w, &StartWindow::command, this, &AppShell::startWindowCommand);
    } else {
        sub = subWindowOf("s3_1");
        PlaceTw(sub, 500, 350, 8800, 5400);
        fitFrameAround(sub, 8800, 5400);
    }
    if (StartWindowInitialised_ == 0) {
        Cfg_SetDefaults(*params_, *this);  // Cfg_InitAtFirstShow
        StartWindowInitialised_ = 1;
        // Step_RunAndRefresh("Azuriranje"): the displays are valid at time 0.
        engine_->Sim_ClockLoop("Azuriranje");
        engine_->Sim_FillSignalTable();
        SetSimulationAdvanced(1);
        Display().DisplayValid = 1;
        SetFirstPass(1);
        engine_->Sim_SplitSignalBits();
    }
    w->applyLanguage(lang_.CurrentLanguage);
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
    if (name == "Command1")
        Step_StartSimulation();
    else if (name == "Command3")
        App_Exit();
    else if (name == "Command_Open") {
        StartWindow* w = startWindow();
        if (w->taskList()->currentText() == w->taskName()) {
            const bool e = lang_.CurrentLanguage == "E";
            inform(
                e ? "LAB task is already active (Open) !" : "Trazena LAB vezba je aktivna (Open) !",
                e ? "Complete Initialization - Open_LAB QVZ"
                  : "Kompletna inicijalizacija - Open_LAB QVZ",
                QMessageBox::Information);
            return;
        }
        App_ShowCredits();
        Lab_OpenTask();
    } else if (name == "Command4") {
        App_OpenCompleteInit();
    }
    // The other two system dialogs come with their own windows.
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
    drimo::Lang_Apply(language, lang_, *this);
    startup_.st.settings.CurrentLanguage = lang_.CurrentLanguage;
}

bool AppShell::AskYesNo(const std::string& text, const std::string& title) {
    return askYesNo(QString::fromStdString(text), QString::fromStdString(title));
}

void AppShell::StopAllRuns() {
    ExitRequest_ = true;
    engine_->RequestExit();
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
    startup_.App_Exit(ActiveWindowCode_);
}

// ---- menus -------------------------------------------------------------------------------

MenuInputs AppShell::menuInputs() const {
    return {engine_->sys_time(), startup_.st.StatisticsFlag};
}

void AppShell::syncMenus() {
    if (main_) main_->syncMenus(menus_);
}

void AppShell::menuCommand(const QString& qname) {
    const std::string name = qname.toStdString();
    Settings& s = startup_.st.settings;
    if (completeInitMenu(name)) return;
    if (fileCommands().menuCommand(name)) {
        syncMenus();
        return;
    }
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
        else if (Display().SidePanelView == "Parameters" && ActiveWindowCode_ != 1000)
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
        if (status_->timeText() != "0") {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            engine_->Step_ClearCmd();
            afterStep();
            QApplication::restoreOverrideCursor();
        }
    } else if (name == "M_Step_Clk") {
        engine_->Step_ClkPlusCmd();
        afterStep();
    } else if (name == "M_Step_Ins") {
        engine_->Step_InsPlusCmd();
        afterStep();
    } else if (name == "M_Step_Prg") {
        engine_->Step_PrgPlusCmd();
        afterStep();
    } else if (name == "M_Step_Demo") {
        engine_->Step_DemoCmd();
        afterStep();
    } else if (name == "M_Utility_Statistics") {
        menus_.Menu_StatisticsSwitch(engine_->sys_time(), startup_.st.StatisticsFlag);
        s.StatisticsFlag = startup_.st.StatisticsFlag;
    } else if (name == "M_Utility_Memorydump" || name == "M_Utility_Show_Registers" ||
               name == "M_Utility_Show_Signals" || name == "M_Utility_Change_Show_Signals_List") {
        Win_ModalEnter();
        Win_OpenMore();
        if (name == "M_Utility_Show_Signals") openShowSignals();
        if (name == "M_Utility_Change_Show_Signals_List") openSignalListDialog();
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
    // A schematic window became the active one: its code is the navigation's.
    ActiveWindowCode_ = schematics_->windows().nav.ActiveWindowCode;
    if (!IsPagedWindow(code))
        if (StepPanel* p = stepPanel()) {
            p->button("Command9")->hide();
            p->showLabels();
        }
    Win_SetTitles(code);
}

void AppShell::showPageOptions() {
    // Step_ShowPageOptions: the Set button and the page names of the paged window in
    // TargetWindowCode, with its remembered page selected.
    const int code = schematics_->windows().nav.TargetWindowCode;
    TargetWindowCode_ = code;
    StepPanel* p = stepPanel();
    if (!p || !IsPagedWindow(code)) return;
    p->button("Command9")->setText("&Set");
    p->button("Command9")->show();
    const int16_t page = code == 1112    ? Display().GprPage
                         : code == 11212 ? Display().FlogPage
                         : code == 11213 ? Display().FshfPage
                                         : Display().FzonePage;
    const int count = code == 1112 || code == 11212 ? 4 : 2;
    if (page >= 1 && page <= count) p->option(page)->setChecked(true);
}

void AppShell::leavePageMode() {
    if (StepPanel* p = stepPanel()) {
        p->button("Command9")->hide();
        p->button("Command9")->setText("&Set");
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
    ActiveWindowCode_ = code;
    if (schematics_) schematics_->windows().nav.ActiveWindowCode = static_cast<int16_t>(code);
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
    const auto& w = params_->WorkingParameters;
    const int n = int(w.UnitCount[IoGroup::DMA] > 0) + int(w.UnitCount[IoGroup::KP1] > 0) +
                  int(w.UnitCount[IoGroup::KP2] > 0);
    side_->placeFrames(n);
    const bool cpu = Display().SidePanelView == "CPU";
    side_->frame("Frame_CPU")->setVisible(cpu);
    side_->frame("Frame_Parametri")->setVisible(!cpu);
    side_->frame("Frame_Graf")->setVisible(!cpu && menus_.Item("M_View_SignalGraph").checked);
    menus_.Item("M_View_Parameters_CPU").caption = cpu ? "&Parameters" : "CPU &hierar.";
    if (StepPanel* p = stepPanel())
        p->button("Command2")->setText(cpu ? "Parameters" : "CPU hierar.");
    Sim_DrawClockGraph();
}

void AppShell::Step_StartSimulation() {
    engine_->Sim_ClockLoop("Azuriranje");
    engine_->Sim_FillSignalTable();
    engine_->Sim_SplitSignalBits();
    syncWindowSettings();
    takeSnapshot();
    schematics_->openSystemWindow();  // window 1 and the STEP panel
    ActiveWindowCode_ = 1;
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
    FirstPass_ = 0;
    StepPanel* p = stepPanel();
    if (!p) {
        p = new StepPanel;
        addChild(p, geometry_.Left, 6240, 9600, 1590, false);
        connect(p, &StepPanel::command, this, &AppShell::stepPanelCommand);
        connect(p, &StepPanel::optionChosen, this, [this](int k) {
            int16_t* page = ActiveWindowCode_ == 1112    ? &Display().GprPage
                            : ActiveWindowCode_ == 11212 ? &Display().FlogPage
                            : ActiveWindowCode_ == 11213 ? &Display().FshfPage
                            : ActiveWindowCode_ == 11214 ? &Display().FzonePage
                                                         : nullptr;
            const int count = ActiveWindowCode_ == 1112 || ActiveWindowCode_ == 11212 ? 4 : 2;
            if (page && k <= count) *page = static_cast<int16_t>(k);
        });
        connect(&p->timer1(), &QTimer::timeout, this, [this] {
            if (StepPanel* sp = stepPanel()) sp->button("Command5")->setEnabled(true);
            if (StepPanel* sp = stepPanel()) sp->timer1().stop();
        });
    }
    StepPanelOpen_ = 1;
    StepTextInputs in = engine_->TextInputs();
    in.CurrentLanguage = lang_.CurrentLanguage;  // the text follows the user's language
    stepTexts_.Text_RebuildCpuText(in);
    p->setStepText(QString::fromStdString(stepTexts_.CpuStepText));
    refreshStepLabels();
    p->button("Command2")->setText(Display().SidePanelView == "CPU" ? "Parameters" : "CPU hierar.");
    subWindowOf("v3_34")->show();
}

void AppShell::refreshStepLabels() {
    StepPanel* p = stepPanel();
    if (!p) return;
    p->setClock(QString::fromStdString(engine_->ClockLabel()));
    p->setPc("PC = " + QString::fromStdString(engine_->PcHex()));
    p->setCounter(QString::fromStdString(engine_->CounterText()));
}

void AppShell::stepPanelCommand(const QString& name) {
    if (name == "Command1")
        engine_->Step_ClkPlusCmd();
    else if (name == "Command4")
        engine_->Step_InsPlusCmd();
    else if (name == "Command6")
        engine_->Step_PrgPlusCmd();
    else if (name == "Command3") {
        if (status_->timeText() != "0") engine_->Step_ClearCmd();
    } else if (name == "Command5")
        Step_MoreCmd();
    else if (name == "Command7")
        inform(StepHelpText(lang_.CurrentLanguage), "STEP / Help", QMessageBox::Information);
    else if (name == "Command8")
        Step_UpCmd();
    else if (name == "Command2")
        Step_ToggleParameters();
    else if (name == "Command10")
        Step_MainCmd();
    else if (name == "Command9" && IsPagedWindow(ActiveWindowCode_)) {
        togglePageOptions();
    }
    if (name == "Command1" || name == "Command4" || name == "Command6" || name == "Command3")
        afterStep();
    refreshStepLabels();
}

void AppShell::afterStep() {
    // The clock-stop display, the labels, the step text and the open window follow every step.
    hostRepaint();
    Sim_ShowClockStop();
    refreshStepLabels();
    drimo::Win_RefreshStepText(ActiveWindowCode_, SelectedUnit_, *this);
}

void AppShell::togglePageOptions() {
    {
        StepPanel* p = stepPanel();
        QPushButton* set = p->button("Command9");
        if (set->text() != "&Set") {
            set->setText("&Set");
            p->showLabels();
        } else {
            set->setText("U&nset");
            std::array<QString, 4> caps;
            switch (ActiveWindowCode_) {
                case 1112:
                    caps = {"R0 - R3", "R4 - R7", "R8 - R11", "R12 - R15"};
                    break;
                case 11212:
                    caps = {"FLOG 0-3", "FLOG 4-7", "FLOG 8-11", "FLOG 12-15"};
                    break;
                case 11213:
                    caps = {"FSHF 1-7", "FSHF 8-14", "", ""};
                    break;
                default:
                    caps = {"FZONE 0-3", "FZONE 4-7", "", ""};
                    break;
            }
            p->showPageOptions(caps,
                               ActiveWindowCode_ == 1112 || ActiveWindowCode_ == 11212 ? 4 : 2);
        }
    }
    refreshStepLabels();
}

void AppShell::Step_MainCmd() {
    if (engine_->Running()) engine_->RequestStop();
    const int remembered = ActiveWindowCode_;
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
    if (ActiveWindowCode_ == 1 && engine_->Running()) return;
    syncWindowSettings();
    schematics_->windows().Win_Up();
    ActiveWindowCode_ = schematics_->windows().nav.ActiveWindowCode;
    syncMenus();
}

void AppShell::jumpTo(int code) {
    // The side panel's processor map: marks the processor and opens the window in place of the
    // open one.
    schematics_->Win_MarkSystemMap(1);
    TargetWindowCode_ = code;
    if (code == 0 || ActiveWindowCode_ == code) return;
    syncWindowSettings();
    schematics_->windows().nav.TargetWindowCode = static_cast<int16_t>(code);
    schematics_->windows().JumpToTarget();
    ActiveWindowCode_ = schematics_->windows().nav.ActiveWindowCode;
}

void AppShell::syncWindowSettings() {
    // What the windows read of the configuration and the run.
    drimo::WindowSettings& w = schematics_->windows().settings;
    const auto& p = params_->WorkingParameters;
    w.UnitCount = {p.UnitCount[IoGroup::KP1], p.UnitCount[IoGroup::KP2], p.UnitCount[IoGroup::DMA]};
    w.ControlUnitKind = p.ControlUnitKind;
    w.CurrentLanguage = lang_.CurrentLanguage;
    w.FaultUnitOn = p.FaultUnitOn;
    w.DisplayValid = Display().DisplayValid;
    schematics_->windows().nav.FirstPass = FirstPass_;
    schematics_->windows().display = &Display();
    schematics_->windows().nav.RunMode = engine_->Running() ? "Clk+" : "";
}

void AppShell::Step_ToggleParameters() {
    if (!side_) return;
    QWidget* par = side_->frame("Frame_Parametri");
    StepPanel* p = stepPanel();
    if (par->isHidden()) {
        par->show();
        if (menus_.Item("M_View_SignalGraph").checked) side_->frame("Frame_Graf")->show();
        side_->frame("Frame_CPU")->hide();
        if (p) p->button("Command2")->setText("CPU hierar.");
        menus_.Item("M_View_Parameters_CPU").caption = "CPU &hierar.";
        Display().SidePanelView = "Parameters";
    } else {
        par->hide();
        side_->frame("Frame_Graf")->hide();
        side_->frame("Frame_CPU")->show();
        if (p) p->button("Command2")->setText("Parameters");
        menus_.Item("M_View_Parameters_CPU").caption = "&Parameters";
        Display().SidePanelView = "CPU";
    }
    syncMenus();
}

// ---- utility windows ---------------------------------------------------------------------

void AppShell::Step_MoreCmd() {
    if (engine_->Running()) {
        engine_->RequestStop();
        return;
    }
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
    if (auto* a = ActiveForm(*this, ActiveWindowCode_)) a->setEnabled(false);
    if (StepPanelOpen_ == 1) subWindowOf("v3_34")->setEnabled(false);
    side_->setEnabled(false);
    if (QMdiSubWindow* m = systemMapSub()) m->setEnabled(false);
    status_->setEnabled(false);
    syncMenus();
}

void AppShell::Win_ModalLeave() {
    menus_.Menu_RestoreAll(menuInputs());
    if (auto* a = ActiveForm(*this, ActiveWindowCode_)) a->setEnabled(true);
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
    if (auto* a = ActiveForm(*this, ActiveWindowCode_)) a->setEnabled(false);
    if (subWindowOf("v3_32")) return;
    auto* w = new QWidget;
    w->setObjectName("v3_32");
    auto* close = new QPushButton("&Close", w);
    close->setObjectName("Command2");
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
    Win_SetTitles(ActiveWindowCode_);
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

void AppShell::takeSnapshot() {
    // The painters read the signal table the last step filled, with the machine's bus and chain
    // state of the same moment.
    schematics_->signalTable() = Display().SignalTable;
    if (const Machine* m = engine_->SimMachine())
        Paint_TakeSnapshot(*m, schematics_->signalTable(), schematics_->snapshot());
}

void AppShell::hostRepaint() {
    if (!schematics_) return;
    takeSnapshot();
    schematics_->windows().settings.DisplayValid = Display().DisplayValid;
    schematics_->repaintCurrentWindow();
}

void AppShell::hostRefreshStepText() {
    drimo::Win_RefreshStepText(ActiveWindowCode_, SelectedUnit_, *this);
}

void AppShell::hostSetTitles() {
    Win_SetTitles(ActiveWindowCode_);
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
    drimo::Win_SetTitles(code, SelectedUnit_, engine_->Running() ? "Clk+" : "", *this);
}

void AppShell::SetStatusTitles(const std::string& component, const std::string& section) {
    status_->setTitles(QString::fromStdString(component), QString::fromStdString(section));
}

void AppShell::MarkHierarchy(const std::array<bool, kHierarchyLabelCount>& red) {
    side_->markHierarchy(red);
}

std::string AppShell::GetStepText(std::string_view unit, int device) {
    StepTextInputs in = engine_->TextInputs();
    in.CurrentLanguage = lang_.CurrentLanguage;
    return stepTexts_.Text_GetStepText(unit, device, in);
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
    const std::string label = status_->timeText().toStdString();
    const ClockGraphLayout g =
        Sim_PlaceClockPulses(clockTable_, params_->WorkingParameters, ShownTimeFromLabel(label),
                             label == "0", lang_.CurrentLanguage);
    side_->graph()->setLayoutData(g);
}

void AppShell::RefreshSnapshot() {
    engine_->Sim_FillSignalTable();
    engine_->Sim_SplitSignalBits();
}

void AppShell::Sim_BuildClockTable() {
    if (ConfigHost* h = engine_->MachineHost()) h->Sim_BuildClockTable();
    clockTable_ = drimo::Sim_BuildClockTable(params_->WorkingParameters);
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
    schematics_->windows().settings.CurrentLanguage = std::string(language);
    if (schematics_->mapView()) schematics_->mapView()->update();
}

void AppShell::SetGraphRowNames(std::string_view kp1, std::string_view kp2) {
    if (side_) side_->setGraphRowNames(Q(kp1), Q(kp2));
    Sim_DrawClockGraph();
}

void AppShell::Sim_ShowClockStop() {
    if (!status_) return;
    std::pair<std::string, std::string> shown;
    if (engine_->ClockStop(lang_.CurrentLanguage, shown)) {
        status_->setClockStop(QString::fromStdString(shown.first),
                              QString::fromStdString(shown.second));
        side_->setTime(QString::fromStdString(shown.second));
        Sim_DrawClockGraph();
        return;
    }
    const int t = engine_->sys_time();
    const int step =
        params_->WorkingParameters.TimeStep > 0 ? params_->WorkingParameters.TimeStep : 10;
    const int last = t == 0 ? 0 : t - step;
    std::string units;
    if (last != 0) {
        const bool e = lang_.CurrentLanguage == "E";
        const std::pair<ClockGroup, const char*> groups[5] = {{ClockGroup::CPU, "CPU"},
                                                              {ClockGroup::MEM, "MEM"},
                                                              {ClockGroup::DMA, "DMA"},
                                                              {ClockGroup::KP1, e ? "PC1" : "KP1"},
                                                              {ClockGroup::KP2, e ? "PC2" : "KP2"}};
        for (const auto& [g, n] : groups) {
            const int p = params_->WorkingParameters.ClockPeriod[g];
            if (!GroupPresent(params_->WorkingParameters, g) || p <= 0 || last % p != 0) continue;
            units += units.empty() ? n : std::string(", ") + n;
        }
    }
    const QString time = QString::number(last / 10);
    status_->setClockStop(QString::fromStdString(units.empty() ? "-" : units), time);
    side_->setTime(time);
    Sim_DrawClockGraph();
}

void AppShell::SetGraphTimeLabel(std::string_view caption) {
    if (side_) side_->setTime(Q(caption));
}

// The machine side goes to the simulator when there is one.
DisplayState& AppShell::Display() {
    if (ConfigHost* h = engine_->MachineHost()) return h->Display();
    return display_;
}
MemoryImages& AppShell::Memory() {
    if (ConfigHost* h = engine_->MachineHost()) return h->Memory();
    return memory_;
}
#define DRIMO_FORWARD(call) \
    if (ConfigHost* h = engine_->MachineHost()) h->call
void AppShell::CuM_InitControlStore() {
    DRIMO_FORWARD(CuM_InitControlStore());
}
void AppShell::CuV_InitControlStore() {
    DRIMO_FORWARD(CuV_InitControlStore());
}
void AppShell::CuN_InitNanoStore() {
    DRIMO_FORWARD(CuN_InitNanoStore());
}
void AppShell::Sig_InitNameTables() {
    DRIMO_FORWARD(Sig_InitNameTables());
}
void AppShell::SetFirstPass(int16_t v) {
    FirstPass_ = v;
    DRIMO_FORWARD(SetFirstPass(v));
}
void AppShell::SetSimulationAdvanced(int16_t v) {
    DRIMO_FORWARD(SetSimulationAdvanced(v));
}
void AppShell::Clear_RestoreProcessor(const CpuStartValues& v) {
    DRIMO_FORWARD(Clear_RestoreProcessor(v));
}
void AppShell::Clear_RestoreMemoryModule(const MemModuleStartValues& v) {
    DRIMO_FORWARD(Clear_RestoreMemoryModule(v));
}
void AppShell::Clear_RestoreBusAndRun(const BusRunStartValues& v) {
    DRIMO_FORWARD(Clear_RestoreBusAndRun(v));
}
void AppShell::Clear_RestoreDevices(const std::array<DeviceState, kDeviceCount>& v) {
    DRIMO_FORWARD(Clear_RestoreDevices(v));
}
void AppShell::Clear_RestoreDaisyChainIn(const std::array<int16_t, 4>& v) {
    DRIMO_FORWARD(Clear_RestoreDaisyChainIn(v));
}
void AppShell::Clear_RestoreKpUnits(const std::array<KpState, kKpUnitCount>& v) {
    DRIMO_FORWARD(Clear_RestoreKpUnits(v));
}
void AppShell::Clear_RestoreDmaUnits(const std::array<DmaState, kDmaUnitCount>& v) {
    DRIMO_FORWARD(Clear_RestoreDmaUnits(v));
}
void AppShell::Clear_RestoreControlUnit(const ControlUnitStartValues& v) {
    DRIMO_FORWARD(Clear_RestoreControlUnit(v));
}
#undef DRIMO_FORWARD

bool AppShell::StatisticsMenuChecked() const {
    return menus_.Item("M_Utility_Statistics").checked;
}

void AppShell::SetStatisticsMenuChecked(bool checked) {
    menus_.Item("M_Utility_Statistics").checked = checked;
    syncMenus();
}

}  // namespace drimo::gui
