/*
 * Adapts the schematic windows' host to the shell: each override forwards to one AppShell method
 * with its argument unchanged. The class keeps no state except the shell reference, and the base
 * gets the shell's state at construction.
 */
#include "gui/app/shell_schematics.h"

#include "gui/app/app_shell.h"

namespace drimo::gui {

// Only a reference to the shell is kept, so the shell must outlive this object.
ShellSchematics::ShellSchematics(QMdiArea* area, AppShell& shell)
    : SchematicHost(area, shell.state()), shell_(shell) {}

void ShellSchematics::Win_SetTitles(std::int16_t code) {
    shell_.schematicActivated(code);
}
void ShellSchematics::RebuildCpuStepText() {
    shell_.hostRefreshStepText();
}
void ShellSchematics::UnloadUtilityWindows() {
    shell_.hostCloseUtilityWindows();
}
void ShellSchematics::ShowStepPanel() {
    shell_.showStepPanel();
}
void ShellSchematics::UnloadStepPanel() {
    shell_.unloadStepPanel();
}
void ShellSchematics::Step_ShowPageOptions() {
    shell_.showPageOptions();
}
void ShellSchematics::LeavePageMode() {
    shell_.leavePageMode();
}
void ShellSchematics::PageChosen(std::int16_t code) {
    shell_.pageChosen(code);
}
void ShellSchematics::LeaveSimulationView() {
    shell_.leaveSimulationView();
}
void ShellSchematics::OpenMemoryDump() {
    shell_.openMemoryDump();
}

}  // namespace drimo::gui
