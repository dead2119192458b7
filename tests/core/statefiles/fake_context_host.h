#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/statefiles/context_io.h"
#include "tests/core/config/fake_config_host.h"

namespace drimo::testing {

// A simulator stand-in for the context files: the live machine is the fake's own start-shaped
// copy, and the statistics file a list of records with a write position.
class FakeContextHost : public FakeConfigHostOf<ContextHost> {
  public:
    int64_t sysTime = 0;
    std::vector<std::string> statRecords;
    int32_t statPosition = 1;
    std::optional<FileError> rebuildError;
    int rebuilds = 0;

    int64_t SysTime() const override { return sysTime; }
    void SetSysTime(int64_t t) override { sysTime = t; }
    void SetStatisticsFlag(const std::string& flag) override { statisticsFlag = flag; }
    void TakeMachine(StartValueStore& out) override {
        out.Cpu = cpu;
        out.ControlUnit = controlUnit;
        out.MemModule = memModule;
        out.BusRun = busRun;
        out.Devices = devices;
        out.DaisyChainIn = daisyChainIn;
        out.Kp = kp;
        out.Dma = dma;
    }
    int32_t Stat_Position() override { return statPosition; }
    std::optional<std::string> Stat_ReadRecord(int32_t k) override {
        if (k < 1 || static_cast<std::size_t>(k) > statRecords.size()) return std::nullopt;
        return statRecords[static_cast<std::size_t>(k) - 1];
    }
    std::optional<FileError> Stat_Rebuild(const std::vector<std::string>& records) override {
        if (rebuildError) return rebuildError;
        ++rebuilds;
        statRecords = records;
        statPosition = static_cast<int32_t>(records.size()) + 1;
        return std::nullopt;
    }

    // Everything a file could change, for before-and-after comparisons.
    bool SameState(const FakeContextHost& o) const {
        return sysTime == o.sysTime && statRecords == o.statRecords &&
               statPosition == o.statPosition && statisticsFlag == o.statisticsFlag &&
               statisticsChecked == o.statisticsChecked && live == o.live &&
               memory.MemoryRows == o.memory.MemoryRows &&
               memory.InitialMemoryImage == o.memory.InitialMemoryImage &&
               memory.MemoryBackup == o.memory.MemoryBackup && cpu == o.cpu &&
               controlUnit == o.controlUnit && memModule == o.memModule && busRun == o.busRun &&
               devices == o.devices && daisyChainIn == o.daisyChainIn && kp == o.kp && dma == o.dma;
    }
};

// A simulator on its defaults, as the context files see it.
struct ContextSimulator {
    Parameters params;
    FakeContextHost host;
    ContextSimulator() {
        host.builtLists = SampleSignalLists();
        Cfg_SetDefaults(params, host);
    }
};

}  // namespace drimo::testing
