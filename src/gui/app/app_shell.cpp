#include "gui/app/app_shell.h"

#include <QApplication>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "core/app/app_title.h"
#include "core/windows/page_options.h"
#include "gui/app/file_commands.h"
#include "gui/app/labels.h"
#include "gui/app/main_window.h"
#include "gui/app/message_box.h"
#include "gui/app/program_icon.h"
#include "gui/app/qt_host.h"
#include "gui/app/qt_text.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/side_panel.h"
#include "gui/app/small_windows.h"
#include "gui/app/start_window.h"
#include "gui/app/status_window.h"
#include "gui/app/step_panel.h"
#include "gui/regedit/show_change_dialog.h"
#include "gui/windows/schematic_view.h"

namespace drimo::gui {

static QMdiSubWindow* ActiveForm(const AppShell& shell, int code) {
    if (code == 0 || code == 1000) return shell.subWindowOf("s3_1");
    if (code >= 1 && code < 100000 && code != 51 && code != 2000 && code != 10002 && code != 10003)
        return shell.subWindowOf(QString("v3_%1").arg(code));
    return nullptr;
}

AppShell::AppShell(ShellOptions options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      startup_(*this, options_.programFolder, options_.labMode),
      host_(std::make_unique<QtHost>(*this)),
      state_(std::make_unique<AppState>(*host_)) {
    SetProgramIcon();
    host_->attach(&state_->simulation);
    state_->simulation.windows = this;
    startup_.language = &state_->simulation.CurrentLanguage;
    startup_.statisticsFlag = &state_->simulation.StatisticsSetting;
    startup_.statisticsFile = &state_->simulation.signalRecorder.file();
    lang_.labMode = options_.labMode;
    for (QTimer* t : {&timer3_, &timer1_, &timer2_}) t->setSingleShot(true);
    connect(&timer3_, &QTimer::timeout, this, [this] { startup_.Timer3(); });
    connect(&timer1_, &QTimer::timeout, this, [this] { startup_.Timer1(); });
    connect(&timer2_, &QTimer::timeout, this, [this] { startup_.Timer2(); });
}

AppShell::~AppShell() {
    if (main_) {
        // The windows go before the main window does, and ask the shell nothing more.
        main_->childArea()->setModalWindow(nullptr);
        main_->childArea()->setKeysHome(nullptr);
        QObject::disconnect(main_->childArea(), nullptr, this, nullptr);
        main_->allowClose();
    }
}

void AppShell::start() {
    startup_.SplashLoad();
}

StartWindow* AppShell::startWindow() const {
    return main_ ? main_->findChild<StartWindow*>("s3_1") : nullptr;
}
StepPanel* AppShell::stepPanel() const {
    // Asked several times per slice of a long run: the search of the whole window tree is done
    // once. An unloaded panel loses its name at once, as the search would see.
    if (stepPanel_ && stepPanel_->objectName() == QLatin1StringView("v3_34")) return stepPanel_;
    stepPanel_ = main_ ? main_->findChild<StepPanel*>("v3_34") : nullptr;
    return stepPanel_;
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

// In the middle of the window the student is looking at, not across the edges of the windows
// around it.
void AppShell::inform(const QString& text, const QString& title, QMessageBox::Icon icon) {
    ShowMessageBox(main_.get(), icon, title, text, QMessageBox::Ok, QMessageBox::Ok,
                   QMessageBox::Ok, language(), openWindow());
}

bool AppShell::askYesNo(const QString& text, const QString& title) {
    return ShowMessageBox(main_.get(), QMessageBox::Question, title, text,
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::No,
                          language(), openWindow()) == QMessageBox::Yes;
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

void AppShell::leaveSimulationView() {
    // Up from window 1: the start window, the side panel's frames hidden, simulation menus off.
    setActive(1000);
    loadStartWindow();
    activateStartWindow();
    side_->frame("Frame_CPU")->hide();
    side_->frame("Frame_Parametri")->hide();
    side_->frame("Frame_Graf")->hide();
    menus_.Menu_EnableSimulation(0, menuInputs());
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
    showMapCover();
}

void AppShell::showMapCover() {
    SchematicView* view = schematics_ ? schematics_->mapView() : nullptr;
    if (!view) return;
    if (!mapCover_) {
        // An empty frame in front of the whole window, past its edges: no caption, picture or
        // edge of the map shows through, and no click reaches them.
        auto* cover = new QFrame(view);
        cover->setObjectName("Frame99");
        cover->setAutoFillBackground(true);
        cover->setAttribute(Qt::WA_NoMousePropagation);
        PlaceTw(cover, -500, -500, 5000, 6400);
        mapCover_ = cover;
    }
    mapCover_->setVisible(schematics_->systemMap().covered());
    mapCover_->raise();
    view->update();
}

void AppShell::Win_CoverSystemFrames() {
    if (side_) side_->setCovered(true);
    coverSystemMap(true);
}

void AppShell::watchDialogActivation() {
    // A system dialog clicked back into focus is the active window again, as on opening.
    connect(main_->childArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (sub == nullptr || !sub->isVisible()) return;
        // A window beneath the modal one is never the window shown; the area gives the keys
        // back to the modal window.
        if (QMdiSubWindow* modal = modalWindow(); modal && sub != modal) return;
        int code = 0;
        if (sub == completeInitSub_) code = 2000;
        if (sub == partialInitSub_) code = 10002;
        if (ShowChangeDialog* d = fileCommands().showChange(); d && d->parentWidget() == sub)
            code = 10003;
        if (code == 0 || code == ActiveWindowCode()) return;
        setActive(code);
        Win_SetTitles(code);
    });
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
    menus_.SetCaption("M_View_Parameters_CPU", cpu ? "&Parameters" : "CPU &hierar.");
    if (StepPanel* p = stepPanel())
        p->button(step_button::kParameters)->setText(cpu ? "Parameters" : "CPU hierar.");
    Sim_DrawClockGraph();
}

void AppShell::Step_StartSimulation() {
    Simulation& sim = simulation();
    sim.Sim_ClockLoop(ClockMode::Azuriranje);
    sim.Sim_FillSignalTable();
    sim.Sim_SplitSignalBits();
    sim.TakeSnapshot();
    schematics_->openSystemWindow();  // window 1 and the STEP panel
    showMapCover();                   // window 1 uncovered the map
    // Window 1 uncovers the side panel.
    side_->setCovered(false);
    showSideFrames();
    Win_SetTitles(1);
    Step_OpenPanel();
    menus_.Menu_EnableSimulation(1, menuInputs());
    // The keys wait where the student goes on, on Clk+, not on the read-only Sequence text
    // that comes first in the panel's order.
    if (StepPanel* p = stepPanel())
        p->button(step_button::kClkPlus)->setFocus(Qt::OtherFocusReason);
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
}

void AppShell::Step_UpCmd() {
    if (ActiveWindowCode() == 1 && running()) return;
    schematics_->windows().Win_Up();
}

void AppShell::jumpTo(int code) {
    // The side panel's processor map: marks the processor and opens the window in place of the
    // open one.
    schematics_->Win_MarkSystemMap(1);
    state_->navigation.TargetWindowCode = static_cast<int16_t>(code);
    if (code == 0 || ActiveWindowCode() == code) return;
    schematics_->windows().JumpToTarget();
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
        menus_.SetCaption("M_View_Parameters_CPU", "CPU &hierar.");
        Display().SidePanelView = "Parameters";
    } else {
        par->hide();
        side_->frame("Frame_Graf")->hide();
        side_->frame("Frame_CPU")->show();
        if (p) p->button(step_button::kParameters)->setText("Parameters");
        menus_.SetCaption("M_View_Parameters_CPU", "&Parameters");
        Display().SidePanelView = "CPU";
    }
}

// ---- utility windows ---------------------------------------------------------------------

void AppShell::Step_MoreCmd() {
    if (simulation().Step_MoreCmd()) return;  // a long run was asked to stop
    Win_ModalEnter();
    Win_OpenMore();
}

void AppShell::Win_ModalEnter() {
    focusBeforeModal_ = QApplication::focusWidget();
    menus_.Menu_DisableAll();
    if (auto* a = ActiveForm(*this, ActiveWindowCode())) a->setEnabled(false);
    if (StepPanelOpen_ == 1) subWindowOf("v3_34")->setEnabled(false);
    side_->setEnabled(false);
    if (QMdiSubWindow* m = systemMapSub()) m->setEnabled(false);
    status_->setEnabled(false);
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
}

QMdiSubWindow* AppShell::formOf(int code) const {
    switch (code) {
        case 2000:
            return completeInitSub_;
        case 10002:
            return partialInitSub_;
        case 10003:
        case 51: {
            QWidget* w = nullptr;
            if (!fileCommands_) return nullptr;
            if (code == 51 && fileCommands_->editor()) w = fileCommands_->editor();
            if (code == 10003) w = fileCommands_->showChange();
            return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
        }
        default:
            return ActiveForm(*this, code);
    }
}

QMdiSubWindow* AppShell::openWindow() const {
    // A window that keeps the keys and the mouse is the one the student is in, whatever the
    // window code says while its activation is still on its way.
    if (QMdiSubWindow* modal = modalWindow()) return modal;
    QMdiSubWindow* open = formOf(ActiveWindowCode());
    return open && open->isVisible() ? open : nullptr;
}

QMdiSubWindow* AppShell::modalWindow() const {
    const auto shown = [](QMdiSubWindow* s) { return s && s->isVisible() ? s : nullptr; };
    // Over everything else: the credits and About; then the windows opened over More, More,
    // the editor over Show/Change, and the system dialogs.
    if (QMdiSubWindow* s = shown(credits_)) return s;
    for (const char* form : {"v3_41", "v3_33", "v3_35", "v3_351", "v3_32"})
        if (QMdiSubWindow* s = shown(subWindowOf(form))) return s;
    for (int code : {51, 10003, 2000, 10002})
        if (QMdiSubWindow* s = shown(formOf(code))) return s;
    // While the start window covers the system window and the side panel, nothing beneath it
    // is there to be used: the keys stay with it too.
    if (schematics_ && schematics_->systemMap().covered()) return shown(subWindowOf("s3_1"));
    return nullptr;
}

void AppShell::Win_ReturnFocus() {
    if (!main_) return;
    QWidget* before = focusBeforeModal_;
    focusBeforeModal_ = nullptr;
    auto usable = [](QWidget* w) { return w && w->isVisible() && w->isEnabled(); };
    QMdiSubWindow* from = nullptr;
    for (QWidget* p = before; p && !from; p = p->parentWidget())
        from = qobject_cast<QMdiSubWindow*>(p);
    if (usable(before) && usable(from) && from->mdiArea() == main_->childArea()) {
        main_->childArea()->setActiveSubWindow(from);
        before->setFocus(Qt::OtherFocusReason);
        return;
    }
    QMdiSubWindow* shown = formOf(ActiveWindowCode());
    if (!usable(shown)) return;
    main_->childArea()->setActiveSubWindow(shown);
    QWidget* focus = QApplication::focusWidget();
    if (focus && shown->isAncestorOf(focus)) return;
    // The control it had last, or its first one: the keys are on a control the student can use.
    // A paged window's page options are no such control: the area gives the keys to the STEP
    // panel.
    QWidget* last = shown->widget()->focusWidget();
    if (!last || !last->isVisible() || !last->isEnabled())
        last = IsPagedWindow(ActiveWindowCode()) ? nullptr : FirstControl(shown->widget());
    (last ? last : shown->widget())->setFocus(Qt::OtherFocusReason);
}

QWidget* AppShell::keysHome() const {
    // The window shown keeps the keys where it had them, or on its first control; a schematic
    // window has none of its own, and the STEP panel under it takes them, on the control used
    // last, or on Clk+.
    const auto home = [](QMdiSubWindow* sub, std::initializer_list<QWidget*> choices) -> QWidget* {
        if (!sub || !sub->isVisible() || !sub->isEnabled() || !sub->widget()) return nullptr;
        for (QWidget* w : choices)
            if (ShowsKeys(w) && sub->isAncestorOf(w)) return w;
        return FirstControl(sub->widget());
    };
    // A paged window's own page options are reached by Tab, but are no home.
    if (QMdiSubWindow* shown = formOf(ActiveWindowCode());
        shown && !IsPagedWindow(ActiveWindowCode()))
        if (QWidget* w = home(shown, {shown->widget() ? shown->widget()->focusWidget() : nullptr}))
            return w;
    StepPanel* p = stepPanel();
    if (!p) return nullptr;
    return home(subWindowOf("v3_34"), {p->lastKeys(), p->button(step_button::kClkPlus)});
}

QList<QWidget*> AppShell::tabRow() const {
    // Beside a schematic window the student works the STEP panel, the counts and time stop of
    // the side panel and the window's page options as one row: Tab goes on from each to the
    // next, in that order, and Shift+Tab back.
    StepPanel* p = stepPanel();
    if (!p || !p->isVisible()) return {};
    QList<QWidget*> row{p};
    if (side_) row << side_;
    if (QMdiSubWindow* shown = formOf(ActiveWindowCode()); shown && shown->widget())
        row << shown->widget();
    return row;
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
}

void AppShell::hostRestoreMenus() {
    menus_.Menu_RestoreAll(menuInputs());
}

void AppShell::hostRepaint() {
    if (!schematics_) return;
    // The painters read the signal table the last step filled, with the machine's bus and chain
    // state of the same moment.
    simulation().TakeSnapshot();
    schematics_->repaintCurrentWindow();
}

void AppShell::hostRepaintRunFrame() {
    if (!schematics_) return;
    simulation().TakeSnapshot();
    schematics_->repaintRunFrame();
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
    if (afterStepAtRunEnd_ && !running()) {
        afterStepAtRunEnd_ = false;
        afterStep();
    }
}

void AppShell::linkCountBoxes() {
    // The count boxes and the time stop of the side panel write what the user types into the
    // simulation, which owns them.
    showCountBoxes();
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

void AppShell::showCountBoxes() {
    if (!side_) return;
    const Simulation& sim = simulation();
    // A box is written only when it differs, so its cursor stays where the user left it.
    const auto show = [](QLineEdit* box, const std::string& text) {
        const QString t = QString::fromStdString(text);
        if (box->text() != t) box->setText(t);
    };
    side_->clkCheck()->setChecked(sim.ClkCountChecked == 1);
    show(side_->clkCount(), sim.ClkCountText);
    side_->insCheck()->setChecked(sim.InsCountChecked == 1);
    show(side_->insCount(), sim.InsCountText);
    side_->prgCheck()->setChecked(sim.sim.TimeStopChecked == 1);
    show(side_->prgTimeStop(), sim.sim.TimeStopText);
}

bool AppShell::StatisticsMenuChecked() const {
    return menus_.StatisticsChecked();
}

void AppShell::SetStatisticsMenuChecked(bool checked) {
    menus_.SetChecked("M_Utility_Statistics", checked);
}

}  // namespace drimo::gui
