#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/config_host.h"
#include "core/sim/run_mode.h"
#include "core/windows/form_state.h"
#include "core/windows/parent_rule.h"
#include "core/windows/window_table.h"

namespace drimo {

// What the windows read of the configuration and the shell when they load, activate and
// navigate. The owner keeps it current.
struct WindowSettings {
    UnitCounts UnitCount{1, 0, 1};  // KP1, KP2, DMA
    int ControlUnitKind = 0;
    int FaultUnitOn = 0;
    WindowGeometry Geometry{6180, 9600, 30, 30};  // Height, Width, Left, Top
};

// Where the windows are in the tree; survives window changes.
struct NavigationState {
    std::int16_t ActiveWindowCode = 0;
    std::int16_t TargetWindowCode = 0;
    std::int16_t SelectedUnit = 0;
    std::int16_t SelectedDmaUnit = 0;
};

// What window navigation asks of the rest of the program. Every call has a harmless default,
// so a test overrides only what it watches.
class WindowShell {
  public:
    virtual ~WindowShell() = default;
    virtual void FormShown(std::string_view /*form*/) {}
    virtual void FormUnloaded(std::string_view /*form*/) {}
    virtual void Win_SetTitles(std::int16_t /*code*/) {}
    virtual void Win_MarkSystemMap(std::int16_t /*code*/) {}
    virtual void RebuildCpuStepText() {}
    virtual void UnloadUtilityWindows() {}  // More (v3_32) and Show signals (v3_35)
    virtual void ShowStepPanel() {}
    virtual void UnloadStepPanel() {}
    virtual void Step_ShowPageOptions() {}
    // The STEP panel leaves its page mode: Set button hidden, page options closed.
    virtual void LeavePageMode() {}
    // A page option drawn on the open paged window has set its page: the window repaints from
    // the new page and the STEP panel's page options follow it.
    virtual void PageChosen(std::int16_t /*code*/) {}
    // Up from window 1: start window, side panel frames hidden, simulation menus off.
    virtual void LeaveSimulationView() {}
    // The memory listing: menus and windows disabled, the More window open at address 0000
    // with its end-of-view button and the first page of the dump.
    virtual void OpenMemoryDump() {}
};

// The schematic windows as the core sees them: which forms are open, their state, and what the
// window events (Load, Activate, block click, double-click, Up) do to them.
class SchematicWindows : public FormLookup {
    NavigationState ownNav_;  // used only when no owner is given

  public:
    explicit SchematicWindows(WindowShell& shell) : shell_(shell) { ownDisplay_.DisplayValid = 1; }
    // Navigates in the program's own navigation state.
    SchematicWindows(WindowShell& shell, NavigationState& navigation)
        : nav(navigation), shell_(shell) {
        ownDisplay_.DisplayValid = 1;
    }

    NavigationState& nav = ownNav_;
    // What the windows read of the configuration: from `params` when the program gives its
    // working parameters, else `settings` as set (tests and standalone views).
    WindowSettings settings;
    const ParameterSet* params = nullptr;
    WindowSettings Settings() const;
    FormPainter* painter = nullptr;  // paints an activated form while DisplayValid is set
    // The CPU sub-block and its step-text marks live with the simulator's display items, which
    // Clear resets and the context file carries; the shell points this at them.
    DisplayState* display = &ownDisplay_;
    // The program's run mode, FirstPass and language, read where their owner keeps them.
    const RunMode* runMode = &ownRunMode_;
    std::int16_t* firstPass = &ownFirstPass_;
    const std::string* language = &ownLanguage_;

    // Open forms.
    FormState* Form(std::string_view form) override;
    bool IsLoaded(std::string_view form) const { return forms_.count(std::string(form)) > 0; }
    std::vector<std::string> LoadedForms() const;

    // Opens window 1, the entry into the simulation view.
    void OpenSystemWindow();

    // Window events.
    void Activate(std::string_view form);
    void BlockClick(std::string_view form, std::string_view control);
    void DoubleClick(std::string_view form);
    // An option button drawn on a window: a paged window's Option3D1 to Option3D4 choose its page.
    void OptionClick(std::string_view form, std::string_view control);

    // Shell navigation.
    void Step_UpCmdAlias();
    void Win_Up();
    void Win_AfterNavigate();
    void Text_MarkCpuBlock();
    void Win_PrepareControllerGroup1();
    void Win_PrepareControllerGroup2();
    void Win_PrepareDmaGroup();

    // The system map's jump: opens TargetWindowCode in place of the open window, without the
    // housekeeping of a block click. Group windows are prepared after they are shown.
    void JumpToTarget();
    // Unloads the window of ActiveWindowCode (companion strip first); other codes: nothing.
    void Win_UnloadActive();

    // Whether a click on this block would do anything now (the view shows the crosshair).
    bool BlockActs(std::string_view form, std::string_view control) const;

  private:
    DisplayState ownDisplay_;
    RunMode ownRunMode_ = RunMode::None;
    std::int16_t ownFirstPass_ = 0;
    std::string ownLanguage_ = "S";
    void ShowWindow(std::int16_t code);
    void ShowForm(std::string_view form);
    void UnloadForm(std::string_view form);
    void UnloadWindow(const SchematicWindow& w);
    void Load(std::string_view form, FormState& state);
    void LoadSystemWindow(FormState& state);
    void LoadCpuWindow(FormState& state);
    void LoadUnitGroupLabels(FormState& state);
    void LoadDmaHoldWindow(FormState& state);
    void PrepareGroup(int code);
    void MemoryDump(FormState& form, std::string_view picture);
    bool StepRunning() const;
    MousePointer PointerOf(std::string_view form, const WindowBlock& block) const;

    WindowShell& shell_;
    std::map<std::string, std::unique_ptr<FormState>, std::less<>> forms_;
};

}  // namespace drimo
