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

// Bit d: unit d is present, for the units per I/O group in counts (0..4).
inline uint32_t PresentUnits(const std::array<int, 3>& counts) {
    uint32_t units = 0;
    for (std::size_t g = 0; g < 3; ++g) units |= ((1U << counts[g]) - 1U) << (4 * g + 1);
    return units;
}

// Values that stay the same for every run under one configuration.
struct LoopPlan {
    ConfigItems config;  // what they were computed from
    bool valid = false;
    std::array<int, 3> counts{};  // units per I/O group, 0..4
    uint32_t presentUnits = 0;    // PresentUnits(counts)
    uint8_t tickingGroups = 0;    // bit g: group g can have an edge (present, period > 0)
    uint8_t stopGroups = 0;       // bit g: ClockStop of group g is set
    bool usableClockStop = false;
    int64_t passLimit = 0;
};

// Per unit: how far its bus-facing fields (the address decode, the strobes, the write rule's
// outputs and the data-register input) follow the bus. The loop does not run the bus-facing steps
// at every propagation: it notes the bus of each propagation per group (PassCache::groupView) and
// brings a unit's fields up to it only where something reads them: the unit's own clock edge and
// combinational step, and the end of a run. The steps read only the bus view and the unit's own
// signals, which only the unit's own steps change; so the fields come out as running the step at
// every propagation leaves them. Counts are propagations of the run, 0 for none.
struct UnitBusMemo {
    bool valid = false;  // the fields apart from the data-register input follow view
    uint64_t view = 0;
    bool drValid = false;  // the data-register input: follows drView with the present signals
    uint64_t drView = 0;
    uint64_t madeAt = 0;  // the fields were made from the bus of this count
    uint64_t drAt = 0;    // the data-register input was, from the bus of this count
};

// A unit's combinational step together with its device's, remembered by everything the two read:
// the unit's and the device's clocked state and what the unit takes from the bus (the address
// while it can select an I/O unit, the strobes, function complete and the start bit a control
// register write carries). The data-register input passes through unchanged. The same inputs give
// the same signals, device inputs, bus outputs and bus value, so a step met again is replayed
// instead of evaluated. Only the configuration (addresses, pulse lengths, access times) is not in
// the key: a new plan clears every entry.
// The entries are kept per clocked state, for a few states, with the bus views met in each: an
// idle unit keeps its state for long and meets a handful of bus views over and over, and an idle
// DMA unit's function-complete latch takes four states in turn at every memory access.
template <std::size_t StateSize, std::size_t OutSize>
struct StepMemo {
    static constexpr std::size_t kStateSize = StateSize;
    struct Entry {
        bool valid = false;
        uint64_t view = 0;
        std::array<unsigned char, OutSize> out{};
    };
    struct Slot {
        bool valid = false;
        std::array<unsigned char, StateSize> state{};
        std::array<Entry, 8> entries;
    };
    std::array<Slot, 4> slots;
    std::size_t current = 0;  // the slot of the state last kept
    std::size_t next = 0;     // the slot a new state takes
    void Clear() {
        for (Slot& slot : slots) slot.valid = false;
    }
    // Whether entries were made with this state; if not, a slot is cleared for it. Either way the
    // state's slot is the one Find and Store use.
    bool Keep(const std::array<unsigned char, StateSize>& s) {
        if (slots[current].valid && slots[current].state == s) return true;
        for (std::size_t k = 0; k < slots.size(); ++k) {
            if (slots[k].valid && slots[k].state == s) {
                current = k;
                return true;
            }
        }
        current = next;
        next = (next + 1) % slots.size();
        Slot& slot = slots[current];
        slot.valid = true;
        slot.state = s;
        for (Entry& e : slot.entries) e.valid = false;
        return false;
    }
    static std::size_t Index(uint64_t view) {
        return static_cast<std::size_t>((view >> 13 ^ view ^ view >> 4 ^ view >> 8) & 7U);
    }
    // The entry remembered for view under the kept state, or nullptr.
    const Entry* Find(uint64_t view) const {
        const Entry& e = slots[current].entries[Index(view)];
        return e.valid && e.view == view ? &e : nullptr;
    }
    // Any entry remembered under the kept state, or nullptr.
    const Entry* Any() const {
        for (const Entry& e : slots[current].entries)
            if (e.valid) return &e;
        return nullptr;
    }
    // The entry a new view takes; its outputs are the caller's to fill.
    Entry& Store(uint64_t view) {
        Entry& e = slots[current].entries[Index(view)];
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
// idle unit meets the same inputs edge after edge. Kept as bytes: compared byte by byte. `fields`
// holds what the edge reads of the unit's bus-facing fields, for the check that needs no bytes.
template <class Unit>
struct EdgeMemo {
    bool valid = false;
    uint32_t bus = 0;
    uint16_t chain = 0;
    uint64_t fields = 0;
    // The unit's signals let the edge read no DBUS and, of its bus-facing fields, only the strobes
    // while it is addressed; and it was not addressed. Then, while the unit stays quiet, the edge
    // reads nothing new unless it is addressed or a chain input or (for a DMA unit) a line changes.
    bool plain = false;
    bool bytes = false;                              // the two below are held
    std::array<unsigned char, sizeof(Unit)> unit{};  // state and signals
    std::array<unsigned char, sizeof(PeripheralDevice)> dev{};
};
using KpEdgeMemo = EdgeMemo<PeripheralController>;
using DmaEdgeMemo = EdgeMemo<DmaController>;

// A DMA unit's clock edges met while its signals follow from its state alone (its combinational
// step met its own outputs, and gives the same for any bus: CombRest::anyView): by the unit's and
// the device's state, what the edge reads of the bus, of the bus-facing fields and of the chain,
// the states the edge left. The edge reads nothing else, so met again it leaves them again. An
// idle DMA unit's function-complete latch follows the processor's memory cycles through four
// states, each met again and again. The configuration the signals hold is in the units' bytes,
// whose change clears the table (PassCache::ForgetAll).
struct DmaEdgeTurns {
    static constexpr std::size_t kStateSize = sizeof(DmaState) + sizeof(DeviceState);
    struct Turn {
        bool valid = false;
        uint64_t fields = 0;
        uint32_t bus = 0;
        uint16_t chain = 0;
        std::array<unsigned char, kStateSize> from{}, to{};
    };
    std::array<Turn, 8> turns;
    std::size_t next = 0;
    void Clear() {
        for (Turn& t : turns) t.valid = false;
    }
    const Turn* Find(const std::array<unsigned char, kStateSize>& from, uint64_t fields,
                     uint32_t bus, uint16_t chain) const {
        for (const Turn& t : turns) {
            if (t.valid && t.fields == fields && t.bus == bus && t.chain == chain && t.from == from)
                return &t;
        }
        return nullptr;
    }
    void Add(const std::array<unsigned char, kStateSize>& from, uint64_t fields, uint32_t bus,
             uint16_t chain, const std::array<unsigned char, kStateSize>& to) {
        turns[next] = {true, fields, bus, chain, from, to};
        next = (next + 1) % turns.size();
    }
};

// In these states a unit's combinational step gives the same whatever the bus, apart from the
// bus-facing fields. A controller's KonCPU reads the register selects only in its steps 1 and 2,
// and every other part of the step, its bus outputs with them, reads the clocked states alone:
// in step 0 no register is put out or loaded, so the write rule acts on no CR write.
inline bool KpStepFreeOfBus(const KpState& st) {
    return st.CNTkc == 0;
}
// Likewise the DMA unit's DmaCPU, the only part that reads the selects, in its step 0; DmaPER and
// DmaMEM read the clocked states and what the step derives from them, function complete not at
// all (the clock edge takes it from the bus itself).
inline bool DmaStepFreeOfBus(const DmaState& st) {
    return st.DmaStepBus == 0;
}

// A unit's combinational step that met its own outputs again: the unit and its device are as
// the step left them and, while nothing but the step itself has touched them since (an edge that
// changed something forgets it), the step met with the same bus gives it all again, apart from
// the bus-facing fields, which follow the bus that step met (UnitBusMemo). Only the bus value it
// drives is to be put back. `anyView`: in the unit's present state the step gives the same
// whatever the bus, apart from those fields.
struct CombRest {
    bool valid = false;
    uint64_t view = 0;
    uint16_t dbus = 0;
    uint16_t abus = 0;
    bool anyView = false;
};

struct PassCache {
    LoopPlan plan;
    std::array<UnitBusMemo, kIoDeviceCount + 1> units;
    std::array<KpCombMemo, 9> kpComb;       // DeviceNumber 1..8
    std::array<DmaCombMemo, 13> dmaComb;    // DeviceNumber 9..12
    std::array<KpEdgeMemo, 9> kpEdge;       // DeviceNumber 1..8
    std::array<DmaEdgeMemo, 13> dmaEdge;    // DeviceNumber 9..12
    std::array<DmaEdgeTurns, 13> dmaTurns;  // DeviceNumber 9..12
    std::array<CombRest, kIoDeviceCount + 1> rest;
    // Per unit: its last edge changed nothing and no step has written the unit or its device
    // since, so they are still the bytes its edge memo holds.
    std::array<bool, kIoDeviceCount + 1> edgeQuiet{};
    BusDriven absentDrives;  // the drives of the units a run never evaluates
    // The drives of the processor, which only its own steps change.
    BusDriven processorDrives;
    bool processorDrivesValid = false;
    // The drives of all I/O units, which only the units' combinational steps change.
    BusDriven unitDrives;
    bool unitDrivesValid = false;
    // The propagations of the run, counted; per I/O group the bus view of the last one that ran
    // the group's bus-facing steps, and its count; the view of the very last one, whose DBUS every
    // data-register input follows.
    uint64_t propagations = 0;
    std::array<uint64_t, 3> groupView{};
    std::array<uint64_t, 3> groupAt{};
    uint64_t lastView = 0;
    // The I/O units as the last run of this loop left them, on that machine: a run that finds them
    // so keeps what it knows of them (nothing else writes the units' memos' inputs).
    std::array<unsigned char, sizeof(IoUnits)> keptUnits{};
    const Machine* keptFor = nullptr;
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
    // After an edge that changed the unit: its bus-facing fields are to be made again from the
    // next bus noted, even one that reads as the last.
    void Forget(int device) {
        units[static_cast<std::size_t>(device)].valid = false;
        rest[static_cast<std::size_t>(device)].valid = false;
        edgeQuiet[static_cast<std::size_t>(device)] = false;
    }
    // At the start of a run, and after anything outside the loop may have changed the units: their
    // fields are as the plain loop leaves them, with nothing noted since. `unitsAsLeft`: the units
    // are byte for byte as the loop left them, with the configuration they read, so what is known
    // of their steps still holds.
    void ForgetAll(bool unitsAsLeft = false) {
        for (UnitBusMemo& u : units) {
            if (unitsAsLeft) {
                u.madeAt = u.drAt = 0;
            } else {
                u = UnitBusMemo{};
            }
        }
        if (!unitsAsLeft) {
            for (CombRest& r : rest) r.valid = false;
            edgeQuiet.fill(false);
            for (DmaEdgeTurns& t : dmaTurns) t.Clear();
        }
        propagations = 0;
        groupAt.fill(0);
        processorDrivesValid = false;
        unitDrivesValid = false;
    }
};

}  // namespace drimo
