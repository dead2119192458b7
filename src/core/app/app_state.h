#pragma once
// The running program's state in one object. Each piece has exactly one owner here: the
// parameters, the machine, the simulator with FirstPass, the step texts, the run mode, the
// language, the pen and the painters' snapshot (all in the simulation), and the window
// navigation with the open window and the selected units. The user interface holds only its
// widgets; it reads this object and calls its operations, and the windows read it through the
// pointers Attach gives them.

#include <string>

#include "core/app/simulation.h"
#include "core/painters/paint_dispatch.h"
#include "core/windows/schematic_windows.h"

namespace drimo {

class AppState {
  public:
    explicit AppState(Host& host) : simulation(host) {}
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    Simulation simulation;
    NavigationState navigation;
    // The windows' painting on activation, from the simulation's snapshot and pen.
    ActivationPainter painter{simulation.snapshot, simulation.pen};

    const std::string& Language() const { return simulation.CurrentLanguage; }
    int ActiveWindowCode() const { return navigation.ActiveWindowCode; }
    int SelectedUnit() const { return navigation.SelectedUnit; }
    Parameters& params() { return simulation.params; }
    const ParameterSet& Working() const { return simulation.params.WorkingParameters; }

    // Points the windows at this state: navigation, display items, run mode, FirstPass,
    // language, working parameters, and the painting from the snapshot with the pen.
    void Attach(SchematicWindows& windows);

    // The page of a paged window the STEP panel's options choose; nullptr for other windows.
    int16_t* PageOf(int windowCode);
};

}  // namespace drimo
