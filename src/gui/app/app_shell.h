#pragma once
#include <QLockFile>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>

#include "core/app/languages.h"
#include "core/app/menu_state.h"
#include "core/app/startup.h"
#include "gui/app/step_engine.h"
#include "core/app/window_titles.h"
#include "core/config/config_host.h"
#include "core/config/parameters.h"
#include "core/model/word_access.h"
#include "core/sim/clock_graph.h"
#include "core/steptext/step_texts.h"

class QMdiSubWindow;

namespace drimo::gui {

class MainWindow;
class SplashWindow;
class StartWindow;
class StatusWindow;
class SidePanel;
class StepPanel;
class ShellSchematics;
class ProtocolSubWindow;
class FileCommands;
class CompleteInitDialog;

struct ShellOptions {
    std::string programFolder;  // where the program file lives
    bool labMode = true;
    std::string instanceLock;  // lock file of the single-instance check; empty: no check
};

// The application shell: start-up and exit, the main window with its menus, the start window,
// the permanent child windows, the STEP panel and the window titles. It carries out the core's
// start-up sequence, titles and languages on Qt widgets.
class AppShell : public QObject,
                 public StartupHost,
                 public TitleShell,
                 public LanguageShell,
                 public ConfigHost {
    Q_OBJECT
  public:
    explicit AppShell(ShellOptions options, QObject* parent = nullptr);
    ~AppShell() override;

    void start();
    // The simulator behind the shell; its parameters become the shell's.
    void setStepEngine(StepEngine* engine);

    // State the tests and the commands read.
    MainWindow* mainWindow() const { return main_.get(); }
    StartWindow* startWindow() const;
    StatusWindow* statusWindow() const { return status_; }
    SidePanel* sidePanel() const { return side_; }
    StepPanel* stepPanel() const;
    QWidget* splash() const;
    QMdiSubWindow* subWindowOf(const QString& form) const;
    const MenuModel& menus() const { return menus_; }
    const StartupState& startup() const { return startup_.st; }
    const std::string& language() const { return lang_.CurrentLanguage; }
    int ActiveWindowCode() const { return ActiveWindowCode_; }
    bool ended() const { return ended_; }

    // Commands.
    void Step_StartSimulation();
    void Step_MainCmd();
    void Step_UpCmd();
    void Step_MoreCmd();
    void Step_ToggleParameters();
    void Win_ModalEnter();
    void Win_ModalLeave();
    void Win_OpenMore();
    void App_Exit();
    void menuCommand(const QString& name);
    // The utility windows of signal recording (gui/signals/signal_windows.cpp).
    void openShowSignals();
    void openSignalListDialog();
    void statisticsFailed();
    void jumpTo(int code);

    // What the stepping commands ask of the windows and menus (the Host's Qt side).
    QWidget* mainWindowWidget() const;
    void hostMessage(const QString& text);
    bool hostQuestion(const QString& title, const QString& text);
    void hostDisableMenus();
    void hostRestoreMenus();
    void hostRepaint();
    void takeSnapshot();
    void hostRefreshStepText();
    void hostSetTitles();
    void hostCloseUtilityWindows();
    void afterHostStep();

    // What the schematic windows ask of the shell.
    void schematicActivated(int code);
    void showPageOptions();
    void leavePageMode();
    void showStepPanel();
    void unloadStepPanel();
    void leaveSimulationView();
    ShellSchematics* schematics() const { return schematics_.get(); }
    FileCommands& fileCommands();
    // The Complete Initialization dialog (gui/app/shell_complete_init.cpp).
    void App_OpenCompleteInit();
    bool completeInitMenu(const std::string& name);
    CompleteInitDialog* completeInit() const;

  Q_SIGNALS:
    void programEnded();

  protected:
    // Message boxes; tests override them to answer and record.
    virtual void inform(const QString& text, const QString& title, QMessageBox::Icon icon);
    virtual bool askYesNo(const QString& text, const QString& title);

    // StartupHost.
    void ShowSplash() override;
    void StartTimer(SplashTimer timer, int ms) override;
    void StopTimer(SplashTimer timer) override;
    void ShowMessage(const std::string& text, const std::string& title) override;
    void SetHelpFile(const std::string& path) override { helpFile_ = path; }
    void ShowStartWindow() override;
    void App_ShowCredits() override {}
    void Lab_OpenTask() override {}
    void UnloadSplash() override;
    void ApplySwitches(const Settings& settings) override;
    void TickLanguage(std::string_view language) override;
    void Lang_Apply(std::string_view language) override;
    int Ed_AskSave() override;
    void MarkEditorChanged() override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    void StopAllRuns() override;
    void CloseStatFile() override {}
    void EndProgram() override;

    // TitleShell.
    void SetStatusTitles(const std::string& component, const std::string& section) override;
    void MarkHierarchy(const std::array<bool, kHierarchyLabelCount>& red) override;
    std::string GetStepText(std::string_view unit, int device) override;
    void SetStepText(const std::string& text) override;
    bool ClockBarTicked() const override;
    void Cfg_SwitchClockBar(std::string_view mode) override;
    void Sim_DrawClockGraph() override;
    void RefreshSnapshot() override;

    // LanguageShell.
    void SetAppTitle(const std::string& title) override;
    void ApplyStartWindowLanguage(std::string_view language) override;
    void ApplySystemWindowLanguage(std::string_view language) override;
    void SetGraphRowNames(std::string_view kp1, std::string_view kp2) override;
    void Sim_ShowClockStop() override;

    // ConfigHost: the user-interface side here, the machine side from the simulator.
    DisplayState& Display() override;
    MemoryImages& Memory() override;
    void SetGraphTimeLabel(std::string_view caption) override;
    std::string StatisticsFlag() const override { return startup_.st.StatisticsFlag; }
    bool StatisticsMenuChecked() const override;
    void SetStatisticsMenuChecked(bool checked) override;
    void SetWindowGeometry(const drimo::WindowGeometry& g) override { geometry_ = g; }
    void SetHighImpedancePen(const PenColour&) override {}
    void CuM_InitControlStore() override;
    void CuV_InitControlStore() override;
    void CuN_InitNanoStore() override;
    void Sig_InitNameTables() override;
    void Sim_BuildClockTable() override;
    void Sim_ClockLoop(std::string_view mode) override { engine_->Sim_ClockLoop(mode); }
    void Sim_FillSignalTable() override { engine_->Sim_FillSignalTable(); }
    void Sim_SplitSignalBits() override { engine_->Sim_SplitSignalBits(); }
    void SetFirstPass(int16_t v) override;
    void SetSimulationAdvanced(int16_t v) override;
    void Clear_RestoreProcessor(const CpuStartValues& v) override;
    void Clear_RestoreMemoryModule(const MemModuleStartValues& v) override;
    void Clear_RestoreBusAndRun(const BusRunStartValues& v) override;
    void Clear_RestoreDevices(const std::array<DeviceState, kDeviceCount>& v) override;
    void Clear_RestoreDaisyChainIn(const std::array<int16_t, 4>& v) override;
    void Clear_RestoreKpUnits(const std::array<KpState, kKpUnitCount>& v) override;
    void Clear_RestoreDmaUnits(const std::array<DmaState, kDmaUnitCount>& v) override;
    void Clear_RestoreControlUnit(const ControlUnitStartValues& v) override;

  public:
    Parameters& parameters() { return *params_; }

  private:
    void loadMainWindow();
    void loadStartWindow();
    void activateStartWindow();
    void Win_SetTitles(int code);
    void syncMenus();
    MenuInputs menuInputs() const;
    QMdiSubWindow* addChild(QWidget* w, int left, int top, int width, int height, bool framed,
                            const QString& caption = {});
    void unloadForm(const QString& form);
    void fitFrameAround(QMdiSubWindow* sub, int width, int height);
    void setActive(int code);
    void coverSystemMap(bool covered);
    QMdiSubWindow* systemMapSub() const;
    void syncWindowSettings();
    void Step_OpenPanel();
    void refreshStepLabels();
    void afterStep();
    void togglePageOptions();
    void showSideFrames();
    void stepPanelCommand(const QString& name);
    void startWindowCommand(const QString& name);
    void closeMoreWindow();
    void setStatusBar(bool on);

    ShellOptions options_;
    StartupSequence startup_;
    MenuModel menus_;
    LanguageState lang_;
    Parameters ownParams_;
    Parameters* params_ = &ownParams_;
    DisplayState display_;
    MemoryImages memory_;
    drimo::WindowGeometry geometry_{6180, 9600, 30, 30};
    StepTexts stepTexts_;
    ClockTable clockTable_;
    StepEngine nullEngine_;
    StepEngine* engine_ = &nullEngine_;
    std::unique_ptr<QLockFile> lock_;

    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<SplashWindow> splash_;
    StatusWindow* status_ = nullptr;
    SidePanel* side_ = nullptr;
    std::unique_ptr<ShellSchematics> schematics_;
    std::unique_ptr<FileCommands> fileCommands_;
    QPointer<QMdiSubWindow> completeInitSub_;
    bool clockBarOn_ = true;
    QTimer timer3_, timer1_, timer2_;
    std::string helpFile_;

    int ActiveWindowCode_ = 0;
    int TargetWindowCode_ = 0;
    int SelectedUnit_ = 0;
    int FirstPass_ = 0;
    int StartWindowInitialised_ = 0;
    int StepPanelOpen_ = 0;
    bool ExitRequest_ = false;
    bool ended_ = false;
};

}  // namespace drimo::gui
