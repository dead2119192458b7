#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace drimo {

inline constexpr int kSignalTableSize = 213;
using SignalTableText = std::array<std::string, kSignalTableSize>;

// The ten shared lines and buses that can be left undriven.
enum class BusLine : std::uint8_t { IBUS, ABUS, DBUS, RDBUS, WRBUS, FCBUS, hldr, intr1, intr2, intr3 };
inline constexpr int kBusLineCount = 10;

// What a painter may read of the machine after a step. The simulator fills it; painters only read.
// Everything defaults to "nothing computed yet": empty entries, undriven lines, chains not 1.
struct SnapshotView {
    const SignalTableText* signalTable = nullptr;
    std::array<std::uint8_t, kBusLineCount> busDriven{};
    int hldrLevel = 0;                   // the bus-request line itself (active low)
    std::array<int, 13> kpIntaOut{};     // by DeviceNumber 1..8
    std::array<int, 13> dmaIntaOut{};    // by DeviceNumber 9..12
    std::array<int, 13> dmaHldaOut{};    // by DeviceNumber 9..12

    std::string_view Entry(int index) const {
        if (signalTable == nullptr || index < 0 || index >= kSignalTableSize) return {};
        return (*signalTable)[static_cast<std::size_t>(index)];
    }
    bool EntryIsOne(int index) const { return Entry(index) == "1"; }
    bool Driven(BusLine line) const { return busDriven[static_cast<std::size_t>(line)] == 1; }
};

}  // namespace drimo
