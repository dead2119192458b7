/*
 * Gives the schematic windows pointers into the simulation this object owns, and finds a window's
 * page through the simulator's display state.
 */
#include "core/app/app_state.h"

#include "core/windows/page_options.h"

namespace drimo {

void AppState::Attach(SchematicWindows& windows) {
    windows.display = &simulation.sim.display;
    windows.runMode = &simulation.runMode;
    windows.firstPass = &simulation.sim.FirstPass;
    windows.language = &simulation.CurrentLanguage;
    windows.painter = &painter;
    windows.params = &simulation.params.WorkingParameters;
}

int16_t* AppState::PageOf(int windowCode) {
    return PageGlobal(simulation.sim.display, windowCode);
}

}  // namespace drimo
