/*
 * Provides a recording test double for the configuration host and a builder for sample signal
 * lists. Each override in FakeConfigHostOf appends the call's name to calls and stores its
 * argument in a public field. The machine parts that RestoreMachine copies, and the live display,
 * sit in fields a test can seed before the call and read after it. SampleSignalLists fills every
 * list with predictable names, so comparisons reveal where each list came from.
 */
#pragma once
#include <string>
#include <vector>

#include "core/config/config_host.h"

namespace drimo::testing {

// Records every call by name and keeps a live machine of its own, so a test can see both the
// order of the calls and what Clear put back. Base lets a wider host interface reuse it.
template <typename Base = ConfigHost>
class FakeConfigHostOf : public Base {
  public:
    std::vector<std::string> calls;
    DisplayState live;
    std::string statisticsFlag = "NE";
    bool statisticsChecked = false;
    // Sentinel starting values: a test that reads anything else knows that SetGraphTimeLabel or
    // Sig_InitNameTables wrote it.
    std::string graphLabel = "---";
    WindowGeometry geometry;
    PenColour pen;
    int16_t brojAtNameTables = -99;
    // Both start at 1, so a call that sets them to 0 shows up.
    int16_t firstPass = 1, simulationAdvanced = 1;

    MemoryImages memory;
    CpuStartValues cpu;
    ControlUnitStartValues controlUnit;
    MemModuleStartValues memModule;
    BusRunStartValues busRun;
    std::array<DeviceState, kDeviceCount> devices{};
    std::array<int16_t, 4> daisyChainIn{};
    std::array<KpState, kKpUnitCount> kp{};
    std::array<DmaState, kDmaUnitCount> dma{};

    // What the signal-name tables build (stands in for the signal recording subsystem).
    SignalLists builtLists;

    // These return references, so whatever the code under test writes through Display() and
    // Memory() lands directly in live and memory.
    DisplayState& Display() override { return live; }
    MemoryImages& Memory() override { return memory; }
    void SetGraphTimeLabel(std::string_view caption) override {
        calls.push_back("SetGraphTimeLabel(" + std::string(caption) + ")");
        graphLabel = caption;
    }
    std::string StatisticsFlag() const override { return statisticsFlag; }
    bool StatisticsMenuChecked() const override { return statisticsChecked; }
    void SetStatisticsMenuChecked(bool checked) override {
        calls.push_back("SetStatisticsMenuChecked");
        statisticsChecked = checked;
    }
    void SetWindowGeometry(const WindowGeometry& g) override {
        calls.push_back("SetWindowGeometry");
        geometry = g;
    }
    void SetHighImpedancePen(const PenColour& p) override {
        calls.push_back("SetHighImpedancePen");
        pen = p;
    }
    // Records the start-screen count as it stands at this moment before replacing the live lists
    // with builtLists, so later changes to live.Broj_startnih_ekrana do not alter
    // brojAtNameTables.
    void Sig_InitNameTables() override {
        calls.push_back("Sig_InitNameTables");
        brojAtNameTables = live.Broj_startnih_ekrana;
        live.Signals = builtLists;
    }
    void Sim_BuildClockTable() override { calls.push_back("Sim_BuildClockTable"); }
    // The mode is recorded by its ClockModeName, so the expected call list can tell clock loops of
    // different modes apart.
    void Sim_ClockLoop(ClockMode mode) override {
        calls.push_back("Sim_ClockLoop(" + std::string(ClockModeName(mode)) + ")");
    }
    void Sim_FillSignalTable() override { calls.push_back("Sim_FillSignalTable"); }
    void Sim_SplitSignalBits() override { calls.push_back("Sim_SplitSignalBits"); }
    void SetFirstPass(int16_t v) override {
        calls.push_back("SetFirstPass");
        firstPass = v;
    }
    void SetSimulationAdvanced(int16_t v) override {
        calls.push_back("SetSimulationAdvanced");
        simulationAdvanced = v;
    }
    // Copies each machine part from the start values into the fake's own fields; the display is
    // not touched here.
    void RestoreMachine(const StartValueStore& s) override {
        calls.push_back("RestoreMachine");
        cpu = s.Cpu;
        memModule = s.MemModule;
        busRun = s.BusRun;
        devices = s.Devices;
        daisyChainIn = s.DaisyChainIn;
        kp = s.Kp;
        dma = s.Dma;
        controlUnit = s.ControlUnit;
    }
};

using FakeConfigHost = FakeConfigHostOf<ConfigHost>;

// Signal lists as the name tables would build them, with recognisable names.
inline SignalLists SampleSignalLists() {
    SignalLists l;
    // The counts are fixed numbers set beside the names, not derived from the array sizes.
    l.SignalListsState = 1;
    l.CpuSignalCount = 104;
    l.FirstScreenCount = 9;
    l.SecondScreenCount = 9;
    l.ModuleSignalCount = 15;
    for (std::size_t i = 0; i < l.CpuSignalNames.size(); ++i)
        l.CpuSignalNames[i] = "cpu" + std::to_string(i);
    for (std::size_t i = 0; i < l.FirstScreenList.size(); ++i)
        l.FirstScreenList[i] = "f" + std::to_string(i);
    for (std::size_t i = 0; i < l.SecondScreenList.size(); ++i)
        l.SecondScreenList[i] = "s" + std::to_string(i);
    for (std::size_t i = 0; i < l.MemSignalNames.size(); ++i)
        l.MemSignalNames[i] = "mem" + std::to_string(i);
    // The first 15 module entries copy the memory signal names, matching ModuleSignalCount of 15;
    // each DMA and KP unit gets one repeated name.
    for (std::size_t i = 0; i < 15; ++i) l.ModuleSignalList[i] = l.MemSignalNames[i];
    for (auto& unit : l.DmaSignalNames) unit.fill("dma");
    for (auto& unit : l.KpSignalNames) unit.fill("kp");
    return l;
}

}  // namespace drimo::testing
