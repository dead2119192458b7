#include "core/app/app_state.h"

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
    DisplayState& d = simulation.sim.display;
    switch (windowCode) {
        case 1112:
            return &d.GprPage;
        case 11212:
            return &d.FlogPage;
        case 11213:
            return &d.FshfPage;
        case 11214:
            return &d.FzonePage;
        default:
            return nullptr;
    }
}

}  // namespace drimo
