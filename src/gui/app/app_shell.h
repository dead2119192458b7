#pragma once
#include <QLockFile>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>

#include "core/app/app_state.h"
#include "core/app/languages.h"
#include "core/app/menu_state.h"
#include "core/app/startup.h"
#include "core/app/window_titles.h"
#include "core/config/config_host.h"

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
class PartialInitDialog;
class QtHost;

struct ShellOptions {
    std::string programFolder;  // where the program file lives
    bool labMode = true;
    std::string instanceLock;  // lock file of the single-instance check; empty: no check
    // Test hosts: the start-up and exit timers fire at once, in the next turn of the event loop.
    bool immediateTimers = false;
};

// The application shell: start-up and exit, the main window with its menus, the start window,
// the permanent child windows, the STEP panel and the window titles. It carries out the core's
// start-up sequence, titles and languages on Qt widgets; every value it shows is read from the
// program's state (AppState), and it keeps none of its own.
class AppShell : public QObject,
                 public StartupHost,
                 public TitleShell,
                 public LanguageShell,
                 public ConfigWindows {
    Q_OBJECT
  public:
    explicit AppShell(ShellOptions options, QObject* parent = nullptr);
    ~AppShell() override;

    void start();

    // The program's state.
    AppState& state() { return *state_; }
    const AppState& state() const { return *state_; }
    Simulation& simulation() { return state_->simulation; }
    const Simulation& simulation() const { return state_->simulation; }
    QtHost& host() { return *host_; }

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
    const std::string& language() const { return state_->Language(); }
    int ActiveWindowCode() const { return state_->ActiveWindowCode(); }
    bool ended() const { return ended_; }

    // Commands.
    void Step_StartSimulation();
    void Step_MainCmd();
    void Step_UpCmd();
    void Step_MoreCmd();
    void Step_ToggleParameters();
    void Win_ModalEnter();
    void Win_ModalLeave();
    // The keys go back to the window the student came from, when it is still there, or else to
    // the window now shown: never to whichever child the window system picks next.
    void Win_ReturnFocus();
    void Win_OpenMore();
    void App_Exit();
    void menuCommand(const QString& name);
    // The utility windows of signal recording (gui/signals/signal_windows.cpp).
    void openShowSignals();
    void openSignalListDialog();
    void statisticsFailed();
    void jumpTo(int code);
    // Where the keys go when a window change leaves them where nothing shows them: the shown
    // window's control, or the STEP panel's beside a schematic window.
    QWidget* keysHome() const;
    // The windows whose controls Tab goes round as one row: beside a schematic window, the STEP
    // panel, the side panel and the window's own page options; empty elsewhere.
    QList<QWidget*> tabRow() const;

    // What the stepping commands ask of the windows and menus (the Host's Qt side).
    QWidget* mainWindowWidget() const;
    void hostMessage(const QString& text);
    bool hostQuestion(const QString& title, const QString& text);
    void hostDisableMenus();
    void hostRestoreMenus();
    void hostRepaint();
    // A frame inside a long run: the open window only, the others have not changed.
    void hostRepaintRunFrame();
    void hostRefreshStepText();
    void hostSetTitles();
    void hostCloseUtilityWindows();
    void afterHostStep();

    // What the schematic windows ask of the shell.
    void schematicActivated(int code);
    void showPageOptions();
    // A page option on the paged window chose its page: the window and the STEP panel follow.
    void pageChosen(int code);
    void leavePageMode();
    void showStepPanel();
    void unloadStepPanel();
    void leaveSimulationView();
    void openMemoryDump();
    ShellSchematics* schematics() const { return schematics_.get(); }
    FileCommands& fileCommands();
    // The Complete Initialization dialog (gui/app/shell_complete_init.cpp).
    void App_OpenCompleteInit();
    bool completeInitMenu(const std::string& name);
    bool partialInitMenu(const std::string& name);
    void App_OpenPartialInit();
    PartialInitDialog* partialInit() const;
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
    void App_ShowCredits() override;  // gui/app/lab_opening.cpp
    void Lab_OpenTask() override;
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

    // ConfigWindows: the window system's side of the defaults and Clear.
    bool StatisticsMenuChecked() const override;
    void SetStatisticsMenuChecked(bool checked) override;
    void SetWindowGeometry(const drimo::WindowGeometry& g) override { geometry_ = g; }

  public:
    Parameters& parameters() { return state_->params(); }

  private:
    void loadMainWindow();
    void loadStartWindow();
    void activateStartWindow();
    void Win_SetTitles(int code);
    MenuInputs menuInputs() const;
    QMdiSubWindow* addChild(QWidget* w, int left, int top, int width, int height, bool framed,
                            const QString& caption = {});
    void unloadForm(const QString& form);
    void fitFrameAround(QMdiSubWindow* sub, int width, int height);
    void setActive(int code);
    void coverSystemMap(bool covered);
    // The system window's cover shown while its map is covered.
    void showMapCover();
    // The system window and the side panel covered while a system dialog is open.
    void Win_CoverSystemFrames();
    // One system dialog at a time: opening one unloads the others without a word.
    void unloadCompleteInit();
    void unloadPartialInit();
    void watchDialogActivation();
    QMdiSubWindow* systemMapSub() const;
    // The child window of a window code: the start window, a system dialog, the editor or a
    // schematic window; nullptr for the utility windows.
    QMdiSubWindow* formOf(int code) const;
    // The window the student is looking at, shown; nullptr when there is none. The program's
    // message boxes and the file commands' dialogs stand over it.
    QMdiSubWindow* openWindow() const;
    // The modal window the student is in, the one opened last over the others; nullptr when
    // none is open.
    QMdiSubWindow* modalWindow() const;
    void Step_OpenPanel();
    void refreshStepLabels();
    void afterStep();
    // After a stepping command: afterStep now, or when the run it started has ended.
    void afterStepCommand();
    void togglePageOptions();
    void showSideFrames();
    void stepPanelCommand(const QString& name);
    void startWindowCommand(const QString& name);
    void closeMoreWindow();
    void moreWindowDump();  // gui/app/shell_utility_windows.cpp
    void openRegisterView();
    void closeRegisterView(bool change);
    void App_ShowAbout();
    void App_CloseCredits();
    void setStatusBar(bool on);
    DisplayState& Display() { return state_->simulation.sim.display; }
    bool running() const { return state_->simulation.Running(); }
    void linkCountBoxes();
    // The side panel's boxes and check marks show the values the simulation holds.
    void showCountBoxes();
    // The STEP panel's page option marks the page the window `code` shows.
    void markPanelPage(int code);

    ShellOptions options_;
    StartupSequence startup_;
    MenuModel menus_;
    LanguageState lang_;
    drimo::WindowGeometry geometry_{6180, 9600, 30, 30};
    std::unique_ptr<QtHost> host_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<QLockFile> lock_;

    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<SplashWindow> splash_;
    StatusWindow* status_ = nullptr;
    SidePanel* side_ = nullptr;
    std::unique_ptr<ShellSchematics> schematics_;
    std::unique_ptr<FileCommands> fileCommands_;
    QPointer<QMdiSubWindow> completeInitSub_;
    QPointer<QMdiSubWindow> partialInitSub_;
    QTimer timer3_, timer1_, timer2_;
    std::string helpFile_;
    QPointer<QMdiSubWindow> credits_;
    QPointer<QWidget> mapCover_;
    // Where the keys were when a utility window switched the program off.
    QPointer<QWidget> focusBeforeModal_;
    mutable QPointer<StepPanel> stepPanel_;  // the last one found; checked by name on use
    bool afterStepAtRunEnd_ = false;

    int StartWindowInitialised_ = 0;
    int StepPanelOpen_ = 0;
    bool ended_ = false;
};

}  // namespace drimo::gui
