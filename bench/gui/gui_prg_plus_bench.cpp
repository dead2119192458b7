// Prg+ of the same long-running loop through the program's windows (offscreen) and headless,
// side by side: the windows may add at most a tenth to the run.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <string>

#include "bench/prg_plus_loop.h"
#include "core/app/simulation.h"
#include "core/platform/null_host.h"
#include "core/statefiles/settings_file.h"
#include "gui/app/app_shell.h"
#include "gui/app/step_panel.h"

namespace {

using namespace drimo;
using namespace drimo::gui;

using bench::kInstructions;
using bench::PrepareLoop;

// The shell with its messages kept instead of shown.
class QuietShell : public AppShell {
  public:
    using AppShell::AppShell;

  protected:
    // The empty body means no dialog box can block a timed run, and askYesNo answers yes to every
    // question without waiting for input.
    void inform(const QString&, const QString&, QMessageBox::Icon) override {}
    bool askYesNo(const QString&, const QString&) override { return true; }
};

// kIsRate divides the total by the measured time. For example, ten iterations of the
// 4004-instruction loop over 0.4 s report about 100100 instr/s.
void Report(benchmark::State& state, int64_t instructions) {
    state.counters["instr/s"] =
        benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
}

// state.range(0): control-unit kind; state.range(1): every I/O group full; state.range(2):
// signals recorded into the statistics file.
void BM_PrgPlusHeadless(benchmark::State& state) {
    NullHost host;
    auto sim = std::make_unique<Simulation>(host);
    sim->Cfg_SetDefaults();
    // Turns recording on through both the stored setting and the menu state, the same pair the
    // windows benchmark switches off.
    if (state.range(2) == 1) {
        sim->StatisticsSetting = "DA";
        sim->SetStatisticsMenuChecked(true);
    }
    // The loop is assembled once, outside the timed region.
    PrepareLoop(*sim, static_cast<int>(state.range(0)), state.range(1) == 1);
    int64_t instructions = 0;
    for (auto _ : state) {
        // Clearing and the update pass run with the timer paused, so only the Prg+ run itself is
        // timed.
        state.PauseTiming();
        Cfg_ClearSimulation(sim->params, *sim);
        sim->Sim_ClockLoop(ClockMode::Azuriranje);
        state.ResumeTiming();
        CommandResult r = sim->Step_PrgPlusCmd();
        while (r == CommandResult::Running) r = sim->Resume();
        instructions += kInstructions;
    }
    Report(state, instructions);
}

void BM_PrgPlusWindows(benchmark::State& state) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("bin");
    // A default configuration in language "E" is written under the temporary directory's "bin"
    // before the shell reads that directory.
    Cfg_WriteDefault(dir.filePath("bin").toStdString() + "/q7.cfg", "E");
    QuietShell shell(ShellOptions{dir.filePath("bin").toStdString(), false, ""});
    shell.start();
    // Spins the event loop until the start window exists and reports the start state ">1"; the
    // simulation is started only after that.
    while (!(shell.startWindow() && shell.startup().StartState == ">1"))
        QApplication::processEvents();
    shell.Step_StartSimulation();
    Simulation& sim = shell.simulation();
    // The default settings record; off as the menu item switches it off.
    if (state.range(2) == 0) {
        sim.StatisticsSetting = "NE";
        sim.SetStatisticsMenuChecked(false);
    }
    PrepareLoop(sim, static_cast<int>(state.range(0)), state.range(1) == 1);
    // Prg+ is driven through the panel's own button, so the run takes the same path as a user's
    // click.
    QPushButton* prg = shell.stepPanel()->button("Command6");
    int64_t instructions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Cfg_ClearSimulation(sim.params, sim);
        sim.Sim_ClockLoop(ClockMode::Azuriranje);
        // Pending window events are handled before timing resumes, so the repaint after the update
        // pass is not charged to the run.
        QApplication::processEvents();
        state.ResumeTiming();
        prg->click();
        while (sim.Running()) QApplication::processEvents(QEventLoop::AllEvents, 5);
        state.PauseTiming();
        // The halt is checked with the timer paused; on a missing halt, SkipWithError and break
        // end this benchmark's run.
        if (sim.machine->cpu.HaltFlag != 1) {
            state.SkipWithError("the loop did not reach its halt");
            break;
        }
        instructions += kInstructions;
        state.ResumeTiming();
    }
    Report(state, instructions);
}

// Both benchmarks use the same grid (kinds 0 and 2, fullIo, rec), so each headless case has a
// windowed case to compare with.
BENCHMARK(BM_PrgPlusHeadless)
    ->ArgsProduct({{0, 2}, {0, 1}, {0, 1}})
    ->ArgNames({"kind", "fullIo", "rec"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrgPlusWindows)
    ->ArgsProduct({{0, 2}, {0, 1}, {0, 1}})
    ->ArgNames({"kind", "fullIo", "rec"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The platform is set before QApplication is built, because Qt picks it at construction; no
    // display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
