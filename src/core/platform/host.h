#pragma once
// What the core asks of the user interface. The Qt program implements it with widgets; tests
// implement it with a scripted fake that answers the questions and records every call, so the
// order of the calls a command makes can be checked.
//
// The core never waits inside a call: a question returns its answer at once, and a long command
// returns to the event loop at each point where it lets window events through (see
// Simulation::Resume), asking for the run timer to bring it back.

#include <string>
#include <string_view>

namespace drimo {

// The captions of the STEP panel and the side panel that the stepping commands write.
enum class StepLabel {
    ClockNumber,  // Label3D1: "Tclk = 12"
    Pc,           // Label3D5: "PC = 0104"
    Counter,      // Label3D2: "T = A" or "mPC = 12C"
    StepText,     // Text1: the current-step text or "*** Prg+ ***"
    Operation,    // the side panel's operation label beside "inst. ="
};

// The buttons of the STEP panel that take the focus when a long run ends.
enum class StepButton { ClkPlus, InsPlus, PrgPlus };

enum class HostTimer {
    RunSession,         // interval 0: call Simulation::Resume on its tick until the command ends
    Demo,               // 50 ms: call Simulation::Step_DemoTick on its tick
    MoreHoldOff,        // 750 ms: its tick enables the More button again and stops the timer
    NextClockStopHint,  // 1500 ms: its tick calls Simulation::EndNextClockStop
};

class Host {
  public:
    virtual ~Host() = default;

    // ---- messages and questions ----
    // An information box with an OK button and no title of its own.
    virtual void ShowMessage(std::string_view text) = 0;
    // A question with Yes and No, the question icon and No as the default; true for Yes.
    virtual bool AskYesNo(std::string_view title, std::string_view text) = 0;
    // The standard open dialog; the empty string when the user cancels.
    virtual std::string ChooseFile(std::string_view title, std::string_view filter) = 0;

    // ---- the STEP panel ----
    virtual void SetStepLabel(StepLabel label, std::string_view text) = 0;
    // Lock for a long run: disable every button but More, caption More "Stop" and give it the
    // focus; `lockUp` disables "UP" too.
    virtual void LockStepPanel(bool lockUp) = 0;
    // Unlock after a long run: caption More "More" (disabled and the MoreHoldOff timer started
    // when `holdOffMore`), enable every button ("UP" too when `enableUp`), bring the main window
    // to the front and give the focus to `focus`.
    virtual void UnlockStepPanel(bool holdOffMore, bool enableUp, StepButton focus) = 0;

    // ---- menus ----
    virtual void DisableMenus() = 0;  // the six top menus
    virtual void RestoreMenus() = 0;  // File, View, Window, Help; Step and Utility as remembered

    // ---- windows ----
    // Repaint the open schematic window from the snapshot (the repaint dispatch).
    virtual void RepaintCurrentWindow() = 0;
    // Refresh the STEP panel's step text for the active window and redraw the clock graph; the
    // window asks the simulation for the text (Simulation::StepTextForWindow, ClockGraph).
    virtual void RefreshStepText() = 0;
    // Set the status titles of the active window.
    virtual void SetWindowTitles() = 0;
    // Close the More window and the Show signals window when they are open.
    virtual void CloseMoreAndSignalWindows() = 0;
    // The status window's time label (and its copy on the side panel), and its clock-stop list.
    virtual void SetTimeLabels(std::string_view timeText, std::string_view clockStopList) = 0;
    // The next-clock-stop hint of the status window: shown with its text, or put out of view.
    virtual void ShowNextClockStop(std::string_view text) = 0;
    virtual void HideNextClockStop() = 0;

    // ---- timers ----
    virtual void StartTimer(HostTimer timer, int intervalMs) = 0;
    virtual void StopTimer(HostTimer timer) = 0;
    // Signal recording failed and switched itself off: "S&how signals" follows.
    virtual void StatisticsFailed() {}
};

}  // namespace drimo
