#pragma once

#include <array>
#include <cstdint>

#include "core/model/alu.h"
#include "core/model/bus_control_unit.h"
#include "core/model/cpu_signals.h"
#include "core/model/decoder.h"
#include "core/model/interrupt_unit.h"
#include "core/model/psw.h"

namespace drimo {

struct SystemBus;

// Register selects decoded from the control signals and IRH bits 3..0, recomputed in every
// combinational pass. IVTPIMin and IVTPREGout are kept in CpuSignals.
struct DecodedSelects {
    uint8_t SPIMin = 0, SPIMout = 0;
    uint8_t SPREGin = 0, SPREGout = 0;
    uint8_t PSWIMin = 0, PSWIMout = 0;
    uint8_t PSWREGin = 0, PSWREGout = 0;
    uint8_t IMRIMin = 0, IMRIMout = 0;
    uint8_t IVTPIMout = 0;
};

// The processor's operating unit: registers, control signals and every piece of its datapath.
// Plain data, so a reader can copy it as a snapshot. The start values are the simulator defaults.
struct Cpu {
    uint16_t PC = 0x0100;
    uint16_t SP = 0x0100;
    uint16_t IRH = 0;
    uint16_t IRL = 0;
    std::array<uint16_t, 16> GPR{};  // R0..R15
    uint16_t PSW = 0xA000;           // I and P set
    uint16_t X = 0;
    uint16_t Y = 0;
    uint16_t MAR = 0;
    uint16_t MDR = 0;
    uint16_t IVTP = 0x000C;
    std::array<uint8_t, 4> IMR{1, 1, 1, 1};  // IMR0..IMR3

    uint16_t IBUS = 0;          // keeps its value while nobody drives it
    uint16_t AluResult = 0;     // "F", "FALU"
    uint16_t NextPsw = 0xA000;  // equals PSW until a pass computes it
    uint16_t MdrInput = 0;

    uint8_t HaltFlag = 0;
    uint8_t HaltFlagSample = 0;

    CpuSignals sig;
    AluOps ops;
    DecodedSelects sel;
    Decoder dec;
    AluState alu;
    Indicators ind;
    BusControlUnit bcu;
    InterruptUnit irq;

    // Samples for the clock edge that are not kept by a sub-unit.
    uint16_t IRHSample = 0;
    uint8_t PswLevelSample = 0;  // 2*L1 + L0 of PSW
};

// The general-purpose register number that REGin/REGout address (regsel1 over regsel2 over
// regsel3; bits 3..0 with none).
int Cpu_RegisterNumber(const Cpu& cpu);

// The combinational pass: decoder, bus control, interrupts, IBUS sources, ALU, PSW, MDR input.
void Cpu_Combinational(Cpu& cpu, SystemBus& bus);
// The clock edge: loads every register and flip-flop from the values of the last pass.
void Cpu_ClockEdge(Cpu& cpu, SystemBus& bus);
// What the processor re-reads after another unit has changed the bus.
void Cpu_UpdateFromBus(Cpu& cpu, const SystemBus& bus);

// Steps of the two passes that belong to the operating unit itself.
void Cpu_BusMux(Cpu& cpu, SystemBus& bus);
void Cpu_LoadRegisters(Cpu& cpu);

inline uint8_t Bit(uint16_t value, int k) {
    return static_cast<uint8_t>((value >> k) & 1u);
}

}  // namespace drimo
