#pragma once
// How the shell opens the signal-recording windows and shares the recording switch with the
// simulation.

namespace drimo {
class Simulation;
}

namespace drimo::gui {

class AppShell;

// Before a command: the recording switch, the check mark and the statistics folder of the
// shell go to the simulation.
void syncStatistics(AppShell& shell, Simulation& simulation);

}  // namespace drimo::gui
