#pragma once

// The I/O side as far as the bus and the clock loop see it. The controllers themselves come
// later; until then every group has UnitCount 0 and all bus outputs are inactive.

#include <array>
#include <cstdint>

namespace drimo {

struct SystemBus;

// Bus outputs of a peripheral controller (DeviceNumber 1..8).
struct KpBusOutputs {
    uint8_t intr = 0;       // 1 pulls the group's interrupt line to 0
    uint8_t intrDrive = 0;  // the interrupt line counts as driven
    uint8_t dbusDrive = 0;
    uint8_t fcbusDrive = 0;
    uint8_t fcbusValue = 0;
};

// Bus outputs of a DMA controller (DeviceNumber 9..12).
struct DmaBusOutputs {
    uint8_t intr = 0;
    uint8_t intrDrive = 0;
    uint8_t hldr = 0;  // 1 pulls hldr to 0
    uint8_t hldrDrive = 0;
    uint8_t abusDrive = 0;
    uint8_t dbusDrive = 0;
    uint8_t rdbusDrive = 0, rdbusValue = 0;
    uint8_t wrbusDrive = 0, wrbusValue = 0;
    uint8_t fcbusDrive = 0, fcbusValue = 0;
};

// The inputs of the three interrupt chains and of the DMA bus-grant chain.
struct DaisyChainIn {
    uint8_t kp1 = 0;       // from inta1
    uint8_t kp2 = 0;       // from inta2
    uint8_t dma = 0;       // from inta3
    uint8_t dmaGrant = 0;  // from hlda
};

enum UnitGroup : int { kGroupKp1 = 0, kGroupKp2 = 1, kGroupDma = 2 };

struct IoUnits {
    std::array<uint8_t, 3> UnitCount{};   // by UnitGroup, 0..4
    std::array<KpBusOutputs, 9> kp{};     // indexed by DeviceNumber 1..8
    std::array<DmaBusOutputs, 13> dma{};  // indexed by DeviceNumber 9..12
    DaisyChainIn chain;
};

// Bus-facing re-evaluation of one unit after another block changed the bus.
void Kp_UpdateFromBus(IoUnits& io, const SystemBus& bus, int device);
void Kp_SelectDrInput(IoUnits& io, const SystemBus& bus, int device);
void Dma_UpdateFromBus(IoUnits& io, const SystemBus& bus, int device);
void Dma_SelectDrInput(IoUnits& io, const SystemBus& bus, int device);

}  // namespace drimo
