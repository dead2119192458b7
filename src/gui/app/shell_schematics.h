#pragma once
#include "gui/windows/schematic_host.h"

namespace drimo::gui {

class AppShell;

// The schematic windows as the shell hosts them: what navigation asks of the shell (titles, the
// STEP panel, leaving the simulation view) goes to the shell.
class ShellSchematics : public SchematicHost {
    Q_OBJECT
  public:
    ShellSchematics(QMdiArea* area, AppShell& shell);

    void Win_SetTitles(std::int16_t code) override;
    void RebuildCpuStepText() override;
    void UnloadUtilityWindows() override;
    void ShowStepPanel() override;
    void UnloadStepPanel() override;
    void Step_ShowPageOptions() override;
    void LeavePageMode() override;
    void PageChosen(std::int16_t code) override;
    void LeaveSimulationView() override;
    void OpenMemoryDump() override;

  private:
    AppShell& shell_;
};

}  // namespace drimo::gui
