#pragma once
#include "core/platform/host.h"

namespace drimo {

// A host with no user interface: every question is answered No and everything else is dropped.
// Headless runs (command-line aids, benchmarks) use it and override what they want to see.
class NullHost : public Host {
  public:
    void ShowMessage(std::string_view) override {}
    bool AskYesNo(std::string_view, std::string_view) override { return false; }
    std::string ChooseFile(std::string_view, std::string_view) override { return {}; }
    void SetStepLabel(StepLabel, std::string_view) override {}
    void LockStepPanel(bool) override {}
    void UnlockStepPanel(bool, bool, StepButton) override {}
    void DisableMenus() override {}
    void RestoreMenus() override {}
    void RepaintCurrentWindow() override {}
    void RefreshStepText() override {}
    void SetWindowTitles() override {}
    void CloseMoreAndSignalWindows() override {}
    void SetTimeLabels(std::string_view, std::string_view) override {}
    void ShowNextClockStop(std::string_view) override {}
    void HideNextClockStop() override {}
    void StartTimer(HostTimer, int) override {}
    void StopTimer(HostTimer) override {}
};

}  // namespace drimo
