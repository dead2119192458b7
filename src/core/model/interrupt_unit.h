#pragma once

#include <array>
#include <cstdint>

namespace drimo {

struct Cpu;
struct SystemBus;

// The interrupt unit. Arrays of the three maskable levels are indexed 1 to 3 (element 0 unused).
struct InterruptUnit {
    std::array<uint8_t, 4> SINTR{};      // combinational: request k as the unit takes it
    std::array<uint8_t, 4> PINTR{};      // flip-flops: latched request line k
    std::array<uint8_t, 4> PRIRR{};      // flip-flops: accepted maskable request of level k
    std::array<uint8_t, 4> PRIRRCopy{};  // copies made in the combinational pass
    std::array<uint8_t, 4> PRIRRLoad{};  // load inputs of PRIRR k
    std::array<uint8_t, 4> irm{};        // masked request k
    uint8_t imrprirr = 0;
    uint8_t prl1 = 0, prl0 = 0;  // accepted level, two bits
    uint8_t accprirr = 0;

    // Internal-interrupt flip-flops.
    uint8_t TRINM = 0;
    uint8_t PRINM = 0;
    uint8_t PRCOD = 0;
    uint8_t PRADR = 0;
    uint8_t PRINS = 0;
    uint8_t PRINMLoad = 0;  // load input of PRINM

    uint8_t TRINMSample = 0;
};

// The priority coder of the unit: the number of the highest of three requests that is set (3 for
// `third`), 0 when none is. It forms the accepted level and both entry numbers, and the windows
// draw the same coder.
int PriorityCode(bool third, bool second, bool first);

// SINTR1..3 from the lines (E = 0) or the latches (E = 1).
void Int_MaskableRequests(Cpu& cpu, const SystemBus& bus);
// Combinational steps 3, 4, 6 and 7.
void Int_CopyRequests(Cpu& cpu);
void Int_RequestLogic(Cpu& cpu);
void Int_Priority(Cpu& cpu, SystemBus& bus);
void Int_EntryOnIbus(Cpu& cpu);
// Clock-edge steps 3, 4, 5 and 8.
void Int_LoadMask(Cpu& cpu);
void Int_LineSync(Cpu& cpu, const SystemBus& bus);
void Int_RequestFlops(Cpu& cpu);
void Int_InternalFlops(Cpu& cpu, const SystemBus& bus);

}  // namespace drimo
