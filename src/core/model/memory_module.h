#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/model/memory_image.h"

namespace drimo {

struct SystemBus;

// The memory module's named signals and its three bus outputs, each 0 or 1.
struct MemSignals {
    uint8_t rdbus = 0, wrbus = 0, select = 0;
    uint8_t rds = 0, wrs = 0, rw = 0;
    uint8_t decCNT = 0;  // drawn as "decTIME"
    uint8_t ldCNT = 0;   // drawn as "ldTIME"
    uint8_t access = 0;
    uint8_t fcbus = 0, OEfcbus = 0, OEdata = 0;
    uint8_t PDRin = 0;
    uint8_t incCNTm = 0;         // drawn as "incCNT"
    uint8_t ldCNTm = 0;          // drawn as "ldCNT"
    uint8_t MemDbusEnable = 0;   // the memory drives DBUS
    uint8_t MemFcbusEnable = 0;  // the memory drives FCBUS
    uint8_t MemFcbusOut = 0;     // the level it puts on FCBUS
};

// Names of the fifteen named signals, in list order (without the three bus outputs).
struct MemSignalName {
    std::string_view name;
    uint8_t MemSignals::*field;
};
extern const std::array<MemSignalName, 15> kMemSignalNames;

// The memory module: the bus slave for 0000..EFFF with its access-time counter and a three-step
// control unit.
struct MemoryModule {
    uint8_t MemStepCounter = 0;  // 0..2
    uint8_t MemStep = 0;         // copy taken at the start of every combinational pass
    int32_t TIME = 0;            // access-time down-counter
    int32_t MemAccessTime = 5;   // in memory clocks; set by whoever configures the machine
    uint8_t RD = 0, WR = 0;
    uint16_t PDR = 0;
    MemSignals sig;
};

void Mem_Combinational(MemoryModule& mem, SystemBus& bus);
// Reads and writes the live memory (MemoryRows).
void Mem_ClockEdge(MemoryModule& mem, const SystemBus& bus, MemoryImage& rows);
void Mem_UpdateFromBus(MemoryModule& mem, const SystemBus& bus);

}  // namespace drimo
