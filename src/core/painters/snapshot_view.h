#pragma once
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/config/parameters.h"
#include "core/model/system_bus.h"

namespace drimo {

struct Machine;
struct BitViews;

using SignalTableText = std::array<std::string, kSignalTableSize>;

// The ten shared lines and buses that can be left undriven.
enum class BusLine : std::uint8_t {
    IBUS,
    ABUS,
    DBUS,
    RDBUS,
    WRBUS,
    FCBUS,
    hldr,
    intr1,
    intr2,
    intr3
};
inline constexpr int kBusLineCount = 10;

// What a painter may read of the machine after a step. The simulator fills it; painters only read.
// Everything defaults to "nothing computed yet": empty entries, undriven lines, chains not 1.
struct SnapshotView {
    const SignalTableText* signalTable = nullptr;
    BusDriven busDriven{};
    int hldrLevel = 0;                 // the bus-request line itself (active low)
    std::array<int, 13> kpIntaOut{};   // by DeviceNumber 1..8
    std::array<int, 13> dmaIntaOut{};  // by DeviceNumber 9..12
    std::array<int, 13> dmaHldaOut{};  // by DeviceNumber 9..12

    // The machine at the moment of the snapshot, for what the table does not carry: the
    // processor's signal integers, register values, the state of the selected unit. Read only.
    const Machine* machine = nullptr;
    const BitViews* bits = nullptr;  // the per-bit views of the same moment, when taken
    std::string_view mnemonic{};     // the decoder's name of the instruction in IRH
    int stepCounter = 0;             // T of the hardwired unit
    int mpc = 0;                     // mPC of the microprogrammed units
    int simulationAdvanced = 1;      // 0 until a clock has been simulated after start or Clear
    int gprPage = 1;                 // the page of the general-register window, 1 to 4
    int flogPage = 1;                // the pages of the ALU's logic, shift and mixed windows
    int fshfPage = 1;
    int fzonePage = 1;
    // The user's language where its owner keeps it, for the captions that follow it.
    const std::string* language = nullptr;

    std::string_view Language() const {
        return language != nullptr ? std::string_view(*language) : std::string_view("S_CE");
    }

    std::string_view Entry(int index) const {
        if (signalTable == nullptr || index < 0 || index >= kSignalTableSize) return {};
        return (*signalTable)[static_cast<std::size_t>(index)];
    }
    bool EntryIsOne(int index) const { return Entry(index) == "1"; }
    // A register or bus entry as a number; nullopt when it is not four hexadecimal digits.
    std::optional<std::uint16_t> Word(int index) const {
        const std::string_view e = Entry(index);
        unsigned v = 0;
        const auto r = std::from_chars(e.data(), e.data() + e.size(), v, 16);
        if (e.size() != 4 || r.ec != std::errc() || r.ptr != e.data() + e.size())
            return std::nullopt;
        return static_cast<std::uint16_t>(v);
    }
    // Bit k (0 = least significant) of a word entry; false when the entry is no word.
    bool Bit(int index, int k) const {
        const auto w = Word(index);
        return w && k >= 0 && k < 16 && ((*w >> k) & 1) != 0;
    }
    bool Driven(BusLine line) const { return Flag(line) == 1; }

    std::uint8_t& Flag(BusLine line) {
        switch (line) {
            case BusLine::IBUS:
                return busDriven.IBUS;
            case BusLine::ABUS:
                return busDriven.ABUS;
            case BusLine::DBUS:
                return busDriven.DBUS;
            case BusLine::RDBUS:
                return busDriven.RDBUS;
            case BusLine::WRBUS:
                return busDriven.WRBUS;
            case BusLine::FCBUS:
                return busDriven.FCBUS;
            case BusLine::hldr:
                return busDriven.hldr;
            case BusLine::intr1:
                return busDriven.intr1;
            case BusLine::intr2:
                return busDriven.intr2;
            case BusLine::intr3:
                break;
        }
        return busDriven.intr3;
    }
    std::uint8_t Flag(BusLine line) const { return const_cast<SnapshotView*>(this)->Flag(line); }
    void DriveAll(std::uint8_t driven = 1) {
        for (int i = 0; i < kBusLineCount; ++i) Flag(static_cast<BusLine>(i)) = driven;
    }
};

}  // namespace drimo
