/*
 * Adapts the I/O units' free step functions to the IoUnitModel interface. Each override unpacks
 * the Machine into its I/O units and bus (a device step gets only the I/O units) and passes the
 * unit number d through unchanged. The file also takes the I/O part of the configuration by
 * clamping the counts and bulk-copying the per-device arrays. Instance hands out one shared
 * object.
 */
#include "core/sim/io_unit_steps.h"

#include <algorithm>

#include "core/config/parameters.h"
#include "core/model/machine.h"

namespace drimo {

void Sim_TakeIoConfiguration(Machine& m, const ConfigItems& config) {
    IoUnits& io = m.io;
    const IoGroup groups[] = {IoGroup::KP1, IoGroup::KP2, IoGroup::DMA};
    for (int g = 0; g < 3; ++g) {
        // The count is clamped to 0..4 before it is narrowed to uint8_t, so a large value cannot
        // wrap.
        const int count = std::clamp<int>(config.UnitCount[groups[g]], 0, 4);
        io.UnitCount[static_cast<size_t>(g)] = static_cast<uint8_t>(count);
    }
    // Device d of the configuration is entry d - 1; the machine's entry 0 is unused. Copied
    // whole: this is done at the start of every run.
    static_assert(sizeof(config.UnitAddress.values) == kIoDeviceCount * sizeof(int32_t));
    // The store's entry 0 lands in the machine's entry 1; the static_assert ties the copy length
    // to kIoDeviceCount entries.
    std::copy(config.UnitAddress.values.begin(), config.UnitAddress.values.end(),
              io.UnitAddress.begin() + 1);
    std::copy(config.IntrPulse.values.begin(), config.IntrPulse.values.end(),
              io.IntrPulse.begin() + 1);
    std::copy(config.DeviceAccessTime.values.begin(), config.DeviceAccessTime.values.end(),
              io.DeviceAccessTime.begin() + 1);
}

// A function-local static is initialised once, and that initialisation is thread-safe from C++11
// onward.
IoUnitSteps& IoUnitSteps::Instance() {
    static IoUnitSteps steps;  // no state: one serves every simulator
    return steps;
}

// drimo:: selects the free function of the same name; without it the call would resolve to this
// member.
void IoUnitSteps::Kp_ClockEdge(Machine& m, int d) {
    drimo::Kp_ClockEdge(m.io, m.bus, d);
}
void IoUnitSteps::Kp_Combinational(Machine& m, int d) {
    drimo::Kp_Combinational(m.io, m.bus, d);
}
void IoUnitSteps::Dma_ClockEdge(Machine& m, int d) {
    drimo::Dma_ClockEdge(m.io, m.bus, d);
}
void IoUnitSteps::Dma_Combinational(Machine& m, int d) {
    drimo::Dma_Combinational(m.io, m.bus, d);
}
void IoUnitSteps::Dev_ClockEdge(Machine& m, int d) {
    drimo::Dev_ClockEdge(m.io, d);
}
void IoUnitSteps::Dev_Combinational(Machine& m, int d) {
    drimo::Dev_Combinational(m.io, d);
}

}  // namespace drimo
