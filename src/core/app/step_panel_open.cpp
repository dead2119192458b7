// What the STEP panel and the operation label show as the panel opens, and when a new state
// has been loaded.
#include "core/app/simulation.h"

namespace drimo {

std::string Simulation::ShownCounterLabel() const {
    return sim.SimulationAdvanced == 0 ? std::string("---") : CounterLabel();
}

void Simulation::Step_OpenPanel() {
    sim.display.StepPanelShown = 1;
    sim.FirstPass = 0;
    // The builders leave the text as it is while nothing has been simulated.
    texts.Text_RebuildCpuText(TextInputs());
    host_.SetStepLabel(StepLabel::StepText, texts.CpuStepText);
    WriteClockAndPc();
    if (sim.SimulationAdvanced == 0) {
        host_.SetStepLabel(StepLabel::Counter, "---");
        DescribeOperation("---");
    } else {
        WriteCounter();
    }
}

void Simulation::ForgetOperation() {
    // Runs noted under the old state are spent too.
    DescribeOperation("---");
}

}  // namespace drimo
