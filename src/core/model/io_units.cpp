/*
 * Sets the default I/O configuration, tells which units exist under the group counts, gives
 * range-checked access to device registers, and re-evaluates a controller's bus-facing inputs
 * after the bus changes. Each UpdateFromBus first decodes the address and strobes, then applies
 * the CR write rule, then selects the DR input. The write rule's start result fans out to the
 * status-bit clear signals of that kind of unit, and the rule itself sets the restart error and
 * the stop.
 */
#include "core/model/io_units.h"

#include "core/model/io_unit_logic.h"
#include "core/model/system_bus.h"

namespace drimo {

IoUnits::IoUnits() {
    UnitCount = {1, 0, 1};
    for (int d = 1; d <= kIoDeviceCount; ++d) {
        const size_t i = static_cast<size_t>(d);
        // Peripheral controllers 1..8 get group addresses 4..11 and DMA units 9..12 get 0..3; for
        // example, device 1 gets 4 and device 9 gets 0.
        UnitAddress[i] = d <= 8 ? d + 3 : d - 9;
        IntrPulse[i] = 5;
        DeviceAccessTime[i] = 5;
    }
    for (int d = 1; d <= 8; ++d) kp[static_cast<size_t>(d)].st.KpSR = 0x0001;
    for (int d = 9; d <= 12; ++d) dma[static_cast<size_t>(d)].st.DmaSR = 0x0001;
}

bool Io_UnitPresent(const IoUnits& io, int device) {
    // With the default UnitCount {1, 0, 1}, only devices 1 and 9 are present; device 5 needs a
    // kGroupKp2 count of at least 1.
    if (device >= 1 && device <= 4) return device <= io.UnitCount[kGroupKp1];
    if (device >= 5 && device <= 8) return device - 4 <= io.UnitCount[kGroupKp2];
    if (device >= 9 && device <= 12) return device - 8 <= io.UnitCount[kGroupDma];
    return false;
}

static bool DeviceEntryExists(int device, int entry) {
    // Ranges are device 1..12 and entry 0..15; anything else gives nullptr from the accessors
    // below.
    return IsIoDevice(device) && entry >= 0 && entry < kDeviceRegisterCount;
}

uint16_t* Dev_Register(IoUnits& io, int device, int entry) {
    if (!DeviceEntryExists(device, entry)) return nullptr;
    return &io.dev[static_cast<size_t>(device)].st.DeviceRegisters[static_cast<size_t>(entry)];
}

const uint16_t* Dev_Register(const IoUnits& io, int device, int entry) {
    if (!DeviceEntryExists(device, entry)) return nullptr;
    return &io.dev[static_cast<size_t>(device)].st.DeviceRegisters[static_cast<size_t>(entry)];
}

int16_t* Dev_Valid(IoUnits& io, int device, int entry) {
    if (!DeviceEntryExists(device, entry)) return nullptr;
    return &io.dev[static_cast<size_t>(device)].st.DeviceValid[static_cast<size_t>(entry)];
}

bool DeviceRegisterFromFlatIndex(int flat, int& device, int& entry) {
    // Valid indices are 1..192.
    if (flat < 1 || flat > kIoDeviceCount * kDeviceRegisterCount) return false;
    // Inverts device + 12 × entry. Flat 14 gives entry 13 / 12 = 1 and device 14 − 12 = 2; flat 12
    // gives entry 0 and device 12.
    entry = (flat - 1) / kIoDeviceCount;
    device = flat - kIoDeviceCount * entry;
    return true;
}

uint8_t Io_NewCR2(const SystemBus& bus) {
    // Reads DBUS together with its driven flag, so an undriven bus gives a start bit of 1.
    return Io_NewCR2(bus.DBUS, bus.driven.DBUS);
}

// ---- Peripheral controllers ----------------------------------------------------------------

void Kp_SelectDrInput(IoUnits& io, const SystemBus& bus, int device) {
    if (!IsKpUnit(device)) return;
    KpSignals& s = io.kp[static_cast<size_t>(device)].sig;
    // Gives the device's pin line while DRain is set, otherwise DBUS, or 0 when DBUS is undriven.
    s.KpDrInput = io_logic::DrInput(s.DRain, io.dev[static_cast<size_t>(device)].in.PinLine, bus);
}

void Kp_ApplyWriteRule(IoUnits& io, const SystemBus& bus, int device) {
    PeripheralController& u = io.kp[static_cast<size_t>(device)];
    KpSignals& s = u.sig;
    // A start clears SR0, SR1 and SR2 at once.
    s.clSR0 = s.clSR1 = s.clSR2 =
        io_logic::ApplyWriteRule(u, io.dev[static_cast<size_t>(device)], bus).start;
}

void Kp_UpdateFromBus(IoUnits& io, const SystemBus& bus, int device) {
    if (!IsKpUnit(device)) return;
    // The decode runs on every call, so the select and strobe signals follow the current ABUS and
    // its driven flag.
    io_logic::KpBusInputs(io.kp[static_cast<size_t>(device)].sig, bus,
                          io.UnitAddress[static_cast<size_t>(device)]);
    Kp_ApplyWriteRule(io, bus, device);
    Kp_SelectDrInput(io, bus, device);
}

// ---- DMA controllers -----------------------------------------------------------------------

void Dma_SelectDrInput(IoUnits& io, const SystemBus& bus, int device) {
    if (!IsDmaUnit(device)) return;
    DmaSignals& s = io.dma[static_cast<size_t>(device)].sig;
    s.DmaDrInput = io_logic::DrInput(s.DRain, io.dev[static_cast<size_t>(device)].in.PinLine, bus);
}

void Dma_ApplyWriteRule(IoUnits& io, const SystemBus& bus, int device) {
    DmaController& u = io.dma[static_cast<size_t>(device)];
    DmaSignals& s = u.sig;
    // On a start the DMA unit clears SR0, SR1, SR3, SR4 and SR5; it has no SR2 signal.
    s.clSR0 = s.clSR1 = s.clSR3 = s.clSR4 = s.clSR5 =
        io_logic::ApplyWriteRule(u, io.dev[static_cast<size_t>(device)], bus).start;
}

void Dma_UpdateFromBus(IoUnits& io, const SystemBus& bus, int device) {
    if (!IsDmaUnit(device)) return;
    // DMA decoding also sets fc from FCBUS, which the unit watches for its own transfers as bus
    // master.
    io_logic::DmaBusInputs(io.dma[static_cast<size_t>(device)].sig, bus,
                           io.UnitAddress[static_cast<size_t>(device)]);
    Dma_ApplyWriteRule(io, bus, device);
    Dma_SelectDrInput(io, bus, device);
}

}  // namespace drimo
