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

// Per unit: the bus as its bus-facing step last saw it, in the one word that holds all the step
// reads (see the loop's SlaveView). The step reads only that and the unit's own state, which only
// the unit's own steps change; so while the view is the same, running it again gives what it
// already gave.
struct UnitBusMemo {
    bool valid = false;
    uint64_t view = 0;
    bool drValid = false;  // the data-register input alone: DBUS and whether it is driven
    uint64_t drView = 0;
};

// A unit's combinational step together with its device's, remembered by everything the two read:
// the unit's and the device's clocked state and what the unit takes from the bus (the address
// while it can select an I/O unit, the strobes, function complete and the start bit a control
// register write carries). The data-register input passes through unchanged. The same inputs give
// the same signals, device inputs, bus outputs and bus value, so a step met again is replayed
// instead of evaluated. Only the configuration (addresses, pulse lengths, access times) is not in
// the key: a new plan clears every entry.
// The entries hold one clocked state, compared once per step, and the bus views met with it: an
// idle unit keeps its state for long and meets a handful of bus views over and over.
template <std::size_t StateSize, std::size_t OutSize>
struct StepMemo {
    struct Entry {
        bool valid = false;
        uint64_t view = 0;
        std::array<unsigned char, OutSize> out{};
    };
    bool stateValid = false;
    std::array<unsigned char, StateSize> state{};
    std::array<Entry, 16> entries;
    void Clear() { stateValid = false; }
    // Whether the entries were made with this state; if not, they are dropped and the state taken.
    bool Keep(const std::array<unsigned char, StateSize>& s) {
        if (stateValid && state == s) return true;
        state = s;
        stateValid = true;
        for (Entry& e : entries) e.valid = false;
        return false;
    }
    static std::size_t Slot(uint64_t view) {
        return static_cast<std::size_t>((view >> 13 ^ view ^ view >> 4 ^ view >> 8) & 15U);
    }
    // The entry remembered for view under the kept state, or nullptr.
    const Entry* Find(uint64_t view) const {
        const Entry& e = entries[Slot(view)];
        return e.valid && e.view == view ? &e : nullptr;
    }
    // The entry a new view takes; its outputs are the caller's to fill.
    Entry& Store(uint64_t view) {
        Entry& e = entries[Slot(view)];
        e.valid = true;
        e.view = view;
        return e;
    }
};

using KpCombMemo = StepMemo<sizeof(KpState) + sizeof(DeviceState),
                            sizeof(KpSignals) + sizeof(DeviceInputs) + sizeof(KpBusOutputs) +
                                sizeof(DeviceSignals) + 2>;
using DmaCombMemo = StepMemo<sizeof(DmaState) + sizeof(DeviceState),
                             sizeof(DmaSignals) + sizeof(DeviceInputs) + sizeof(DmaBusOutputs) +
                                 sizeof(DeviceSignals) + 4>;

// The inputs of a unit's clock edge (with its device's) that last changed nothing: the unit's and
// the device's state and signals, the device inputs, what the edge reads of the bus and the chain
// inputs. The edge reads nothing else, so met again it changes nothing again and is left out. An
// idle unit meets the same inputs edge after edge. Kept as bytes: compared byte by byte.
template <class Unit>
struct EdgeMemo {
    bool valid = false;
    uint32_t bus = 0;
    uint16_t chain = 0;
    std::array<unsigned char, sizeof(Unit)> unit{};  // state and signals
    std::array<unsigned char, sizeof(PeripheralDevice)> dev{};
};
using KpEdgeMemo = EdgeMemo<PeripheralController>;
using DmaEdgeMemo = EdgeMemo<DmaController>;

// A unit's combinational step that met its own outputs again: the unit and its device are as
// the step left them and, while nothing but the step itself has touched them since (an edge that
// changed something forgets it), the step met with the same bus gives it all again. Only the bus
// value it drives is to be put back.
struct CombRest {
    bool valid = false;
    uint64_t view = 0;
    uint16_t dbus = 0;
    uint16_t abus = 0;
};

struct PassCache {
    LoopPlan plan;
    std::array<UnitBusMemo, kIoDeviceCount + 1> units;
    std::array<KpCombMemo, 9> kpComb;     // DeviceNumber 1..8
    std::array<DmaCombMemo, 13> dmaComb;  // DeviceNumber 9..12
    std::array<KpEdgeMemo, 9> kpEdge;     // DeviceNumber 1..8
    std::array<DmaEdgeMemo, 13> dmaEdge;  // DeviceNumber 9..12
    std::array<CombRest, kIoDeviceCount + 1> rest;
    // Per unit: its last edge changed nothing and no step has written the unit or its device
    // since, so they are still the bytes its edge memo holds.
    std::array<bool, kIoDeviceCount + 1> edgeQuiet{};
    BusDriven absentDrives;  // the drives of the units a run never evaluates
    // The drives of the processor and the memory, which only their own steps change.
    BusDriven processorDrives;
    bool processorDrivesValid = false;
    // The drives of all I/O units, which only the units' combinational steps change.
    BusDriven unitDrives;
    bool unitDrivesValid = false;
    // Per I/O group: every present unit's bus-facing step last ran with groupView. And every
    // present unit's data-register input was last taken with drView.
    std::array<uint64_t, 3> groupView{};
    std::array<bool, 3> groupValid{};
    uint64_t drView = 0;
    bool drValid = false;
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
    // After a step of the unit itself.
    void Forget(int device) {
        units[static_cast<std::size_t>(device)].valid = false;
        units[static_cast<std::size_t>(device)].drValid = false;
        groupValid[static_cast<std::size_t>((device - 1) / 4)] = false;
        drValid = false;
        rest[static_cast<std::size_t>(device)].valid = false;
        edgeQuiet[static_cast<std::size_t>(device)] = false;
    }
    void ForgetAll() {
        for (UnitBusMemo& u : units) u.valid = u.drValid = false;
        for (CombRest& r : rest) r.valid = false;
        edgeQuiet.fill(false);
        groupValid.fill(false);
        drValid = false;
        processorDrivesValid = false;
        unitDrivesValid = false;
    }
};

}  // namespace drimo
