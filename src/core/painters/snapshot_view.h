#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/config/parameters.h"
#include "core/model/system_bus.h"

namespace drimo {

using SignalTableText = std::array<std::string, kSignalTableSize>;

// The ten shared lines and buses that can be left undriven.
enum class BusLine : std::uint8_t { IBUS, ABUS, DBUS, RDBUS, WRBUS, FCBUS, hldr, intr1, intr2, intr3 };
inline constexpr int kBusLineCount = 10;

// What a painter may read of the machine after a step. The simulator fills it; painters only read.
// Everything defaults to "nothing computed yet": empty entries, undriven lines, chains not 1.
struct SnapshotView {
    const SignalTableText* signalTable = nullptr;
    BusDriven busDriven{};
    int hldrLevel = 0;                   // the bus-request line itself (active low)
    std::array<int, 13> kpIntaOut{};     // by DeviceNumber 1..8
    std::array<int, 13> dmaIntaOut{};    // by DeviceNumber 9..12
    std::array<int, 13> dmaHldaOut{};    // by DeviceNumber 9..12

    std::string_view Entry(int index) const {
        if (signalTable == nullptr || index < 0 || index >= kSignalTableSize) return {};
        return (*signalTable)[static_cast<std::size_t>(index)];
    }
    bool EntryIsOne(int index) const { return Entry(index) == "1"; }
    bool Driven(BusLine line) const { return Flag(line) == 1; }

    std::uint8_t& Flag(BusLine line) {
        switch (line) {
            case BusLine::IBUS: return busDriven.IBUS;
            case BusLine::ABUS: return busDriven.ABUS;
            case BusLine::DBUS: return busDriven.DBUS;
            case BusLine::RDBUS: return busDriven.RDBUS;
            case BusLine::WRBUS: return busDriven.WRBUS;
            case BusLine::FCBUS: return busDriven.FCBUS;
            case BusLine::hldr: return busDriven.hldr;
            case BusLine::intr1: return busDriven.intr1;
            case BusLine::intr2: return busDriven.intr2;
            case BusLine::intr3: break;
        }
        return busDriven.intr3;
    }
    std::uint8_t Flag(BusLine line) const { return const_cast<SnapshotView*>(this)->Flag(line); }
    void DriveAll(std::uint8_t driven = 1) {
        for (int i = 0; i < kBusLineCount; ++i) Flag(static_cast<BusLine>(i)) = driven;
    }
};

}  // namespace drimo
