/*
 * Implements the engine's StepEngine and ConfigHost calls on top of the owned Machine and
 * Simulator. The clock loop and signal work go to the simulator, and the STEP panel texts are
 * built from the machine state and the working parameters. The Clear_Restore calls put parts of
 * the machine back to default-constructed values.
 */
#include "app/simulator_engine.h"

#include <cmath>

#include "model/notation.h"

namespace drimo::gui {

SimulatorEngine::SimulatorEngine() : sim_(params_.WorkingParameters) {}

void SimulatorEngine::Sim_ClockLoop(std::string_view mode) {
    // Any mode other than exactly "Simulacija" runs the loop in Azuriranje mode.
    sim_.Sim_ClockLoop(*m_, mode == "Simulacija" ? ClockMode::Simulacija : ClockMode::Azuriranje);
}

StepTextInputs SimulatorEngine::TextInputs() const {
    StepTextInputs in;
    in.SimulationAdvanced = sim_.SimulationAdvanced;
    in.ControlUnitKind = params_.WorkingParameters.ControlUnitKind;
    // The step counter is narrowed to 16 signed bits.
    in.T = static_cast<int16_t>(m_->cuo.StepCounter);
    return in;
}

std::string SimulatorEngine::PcHex() const {
    return Fmt_LongToHex4(m_->cpu.PC);
}

std::string SimulatorEngine::CounterText() const {
    if (sim_.SimulationAdvanced == 0) return "---";
    if (params_.WorkingParameters.ControlUnitKind == 0)
        return "T = " + Fmt_LongToHex(m_->cuo.StepCounter);
    return "mPC = " + Fmt_LongToHex(0);
}

std::string SimulatorEngine::ClockLabel() const {
    // CPU clocks counted from clock 1 at the CPU's shift.
    const auto& w = params_.WorkingParameters;
    const double period = w.ClockPeriod[ClockGroup::CPU] > 0 ? w.ClockPeriod[ClockGroup::CPU] : 1;
    // Example: sys_time 250, TimeStep 10, CPU shift 40 and period 100 give x = 2 and n = 3. A
    // non-positive period is read as 1.
    const double x =
        (static_cast<double>(sim_.sys_time) - w.TimeStep - w.ClockShift[ClockGroup::CPU]) / period;
    int64_t n = 1 + static_cast<int64_t>(std::floor(x));
    if (n < 0) n = 0;
    // Shorter prefixes leave room for longer numbers. Past six digits only the number is shown,
    // and a negative count shows as 0.
    if (n <= 9999) return "Tclk = " + std::to_string(n);
    if (n <= 999999) return "Tclk=" + std::to_string(n);
    return std::to_string(n);
}

bool SimulatorEngine::ClockStop(std::string_view language,
                                std::pair<std::string, std::string>& shown) {
    sim_.CurrentLanguage = std::string(language);
    sim_.Sim_ShowClockStop();
    // Returns true after copying out the clock-stop list and time text the simulator built for
    // this language.
    shown = {sim_.ClockStopList, sim_.TimeText};
    return true;
}

void SimulatorEngine::Clear_RestoreProcessor(const CpuStartValues& start) {
    m_->cpu = Cpu{};
    m_->bus = SystemBus{};
    sim_.sys_time = start.sys_time;
}

void SimulatorEngine::Clear_RestoreMemoryModule(const MemModuleStartValues&) {
    m_->mem = MemoryModule{};
}

void SimulatorEngine::Clear_RestoreBusAndRun(const BusRunStartValues&) {
    sim_.TickFlags.fill(0);
}

void SimulatorEngine::Clear_RestoreControlUnit(const ControlUnitStartValues& start) {
    m_->cuo = HardwiredCu{};
    m_->cuo.StepCounter = static_cast<uint16_t>(start.StepCounter);
}

}  // namespace drimo::gui
