#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/config/clock_mode.h"
#include "core/config/parameters.h"
#include "core/model/word_access.h"

namespace drimo {

struct WindowGeometry {
    int32_t Height = 0, Width = 0, Left = 0, Top = 0;  // twips
    bool operator==(const WindowGeometry&) const = default;
};

struct PenColour {
    int red = 0, green = 0, blue = 0;
    bool operator==(const PenColour&) const = default;
};

// What the window system does for the defaults and Clear: the statistics item's check mark and
// the system window's place.
class ConfigWindows {
  public:
    virtual ~ConfigWindows() = default;
    virtual bool StatisticsMenuChecked() const = 0;  // "&Do Statistics for Show signals utility"
    virtual void SetStatisticsMenuChecked(bool checked) = 0;
    virtual void SetWindowGeometry(const WindowGeometry& geometry) = 0;
};

// What the defaults and Clear need of the simulator, besides the window system: the display
// items, the memory, the clock loop and the live machine. The simulator fills it in; tests use a
// recording fake, so the order of these calls is checked. The control stores are constant data,
// built when compiled, so their initialisation steps are not called.
class ConfigHost : public ConfigWindows {
  public:
    virtual std::string StatisticsFlag() const = 0;  // the recording switch, "DA" or "NE"
    // The live display items that have start values.
    virtual DisplayState& Display() = 0;
    // The memory images: live, backup and the start image that Clear restores.
    virtual MemoryImages& Memory() = 0;

    virtual void SetGraphTimeLabel(std::string_view caption) = 0;  // Label8 of v3_graf
    virtual void SetHighImpedancePen(const PenColour& pen) = 0;

    // Signal recording: the signal name tables.
    virtual void Sig_InitNameTables() = 0;

    // Clock loop and snapshot.
    virtual void Sim_BuildClockTable() = 0;
    virtual void Sim_ClockLoop(ClockMode mode) = 0;
    virtual void Sim_FillSignalTable() = 0;
    virtual void Sim_SplitSignalBits() = 0;
    virtual void SetFirstPass(int16_t value) = 0;
    virtual void SetSimulationAdvanced(int16_t value) = 0;

    // The machine's part of the start values into the live machine (RestoreMachineFromStart).
    virtual void RestoreMachine(const StartValueStore& start) = 0;
};

// Returns the simulator to its start values. The caller follows it with an update pass.
void Cfg_ClearSimulation(Parameters& params, ConfigHost& host);

// Gives the whole simulator its initial state and ends with Clear and one update pass.
void Cfg_SetDefaults(Parameters& params, ConfigHost& host);

inline constexpr std::string_view kInitialCpuStepText = "*** Početno stanje simulatora ***";

}  // namespace drimo
