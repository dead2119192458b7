#pragma once
// What the clock loop keeps between passes so that it does only the work that can change
// something: the per-configuration values of a run, and per I/O unit the bus as the unit's
// bus-facing step last saw it. Owned by the simulator; never shown, never stored in a file.

#include <array>
#include <cstdint>
#include <string>

#include "core/config/parameters.h"
#include "core/model/io_units.h"
#include "core/model/system_bus.h"

namespace drimo {

struct Machine;

// Values that stay the same for every run under one configuration.
struct LoopPlan {
    ConfigItems config;  // what they were computed from
    bool valid = false;
    std::array<int, 3> counts{};  // units per I/O group, 0..4
    uint8_t tickingGroups = 0;    // bit g: group g can have an edge (present, period > 0)
    uint8_t stopGroups = 0;       // bit g: ClockStop of group g is set
    bool usableClockStop = false;
    int64_t passLimit = 0;
    std::array<int64_t, 5> advance{};  // TimeStep modulo each ticking group's period
};

// Per unit: the version of the bus and chain inputs its bus-facing step was last run with. The
// step reads only those and the unit's own state, which only the unit's own steps change; so
// while the inputs are the same, running it again gives what it already gave.
struct UnitBusMemo {
    bool valid = false;
    uint64_t version = 0;
    bool drValid = false;  // the data-register input alone: DBUS and whether it is driven
    uint16_t dbus = 0;
    uint8_t dbusDriven = 0;
};

// A unit's combinational step together with its device's, remembered by everything the two read:
// the unit's and the device's clocked state, the data-register input the propagation left, and
// what the unit takes from the bus and the chains (its address decode, the start bit a control
// register write carries, every control line, the drive flags, the chain inputs and what the
// unit before it in its chain passes on). ABUS and DBUS themselves are not in the key: the step
// reads them only through the decode and the start bit. The same
// inputs give the same signals, device inputs, bus outputs and bus value, so a step met again is
// replayed instead of evaluated. Only the configuration (addresses, pulse lengths, access times)
// is not in the key: a new plan clears every entry.
template <std::size_t KeySize, std::size_t OutSize>
struct StepMemo {
    struct Entry {
        bool valid = false;
        std::array<unsigned char, KeySize> key{};
        std::array<unsigned char, OutSize> out{};
    };
    std::array<Entry, 4> entries;  // an idle unit meets a few bus states over and over
    unsigned next = 0;
    void Clear() {
        for (Entry& e : entries) e.valid = false;
    }
    // The entry remembered for key, or nullptr.
    const Entry* Find(const std::array<unsigned char, KeySize>& key) const {
        for (const Entry& e : entries)
            if (e.valid && e.key == key) return &e;
        return nullptr;
    }
    // The entry a new key takes, the oldest one in turn; its outputs are the caller's to fill.
    Entry& Store(const std::array<unsigned char, KeySize>& key) {
        Entry& e = entries[next++ % entries.size()];
        e.valid = true;
        e.key = key;
        return e;
    }
};

inline constexpr std::size_t kKpViewSize =
    6 + sizeof(BusLines) + sizeof(BusDriven) + sizeof(DaisyChainIn) + 1;
inline constexpr std::size_t kDmaViewSize =
    8 + sizeof(BusLines) + sizeof(BusDriven) + sizeof(DaisyChainIn) + 2;
using KpCombMemo = StepMemo<sizeof(KpState) + sizeof(DeviceState) + 2 + kKpViewSize,
                            sizeof(KpSignals) + sizeof(DeviceInputs) + sizeof(KpBusOutputs) +
                                sizeof(DeviceSignals) + 2>;
using DmaCombMemo = StepMemo<sizeof(DmaState) + sizeof(DeviceState) + 2 + kDmaViewSize,
                             sizeof(DmaSignals) + sizeof(DeviceInputs) + sizeof(DmaBusOutputs) +
                                 sizeof(DeviceSignals) + 4>;

struct PassCache {
    LoopPlan plan;
    std::array<UnitBusMemo, kIoDeviceCount + 1> units;
    std::array<KpCombMemo, 9> kpComb;     // DeviceNumber 1..8
    std::array<DmaCombMemo, 13> dmaComb;  // DeviceNumber 9..12
    // The bus and chain inputs as last looked at, and a count that goes up whenever they are
    // found changed.
    SystemBus seenBus;
    DaisyChainIn seenChain;
    uint64_t busVersion = 1;
    BusDriven absentDrives;  // the drives of the units a run never evaluates
    // The drives of the processor and the memory, which only their own steps change.
    BusDriven processorDrives;
    bool processorDrivesValid = false;
    // The drives of all I/O units, which only the units' own steps change.
    BusDriven unitDrives;
    bool unitDrivesValid = false;
    // The machine as the last loop call left it, at that time: a run that starts there takes
    // the settled bus as it is.
    const Machine* settledMachine = nullptr;
    int64_t settledTime = 0;
    // Where sys_time stands in each group's period, valid at phaseTime under the present plan.
    std::array<int64_t, 5> phase{};
    int64_t phaseTime = 0;
    bool phaseValid = false;
    // The clock-stop lists made so far, by the set of listed groups, in listLanguage.
    uint32_t listsMade = 0;  // bit n: lists[n] is made
    std::string listLanguage;
    std::array<std::string, 32> lists;
    void Forget(int device) {
        unitDrivesValid = false;
        units[static_cast<std::size_t>(device)].valid = false;
        units[static_cast<std::size_t>(device)].drValid = false;
    }
    void ForgetAll() {
        for (UnitBusMemo& u : units) u.valid = u.drValid = false;
        processorDrivesValid = false;
        unitDrivesValid = false;
    }
};

}  // namespace drimo
