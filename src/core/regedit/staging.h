#pragma once
// The staging copy of the register state. Values typed into Show/Change or read from a module
// file land here first; they reach the live machine only through an apply, and while the
// simulated time is 0 an apply also makes them start values, so that Clear brings them back.
#include <array>
#include <cstdint>
#include <string>

#include "core/config/parameters.h"
#include "core/model/machine.h"

namespace drimo {

struct CpuStagingRegisters {
    std::array<uint16_t, 16> R{};  // R0..R15
    uint16_t SP = 0, PC = 0, X = 0, Y = 0, IRH = 0, IRL = 0, MAR = 0, MDR = 0;
    uint16_t IBUS = 0, DBUS = 0, ABUS = 0, ALUSHIFT = 0, IVTP = 0, PSW = 0;
    std::array<int16_t, 4> IMR{};  // bit 3 first, bit 0 last
    bool operator==(const CpuStagingRegisters&) const = default;
};

struct DmaStagingRegisters {
    uint16_t CR = 0, SR = 0, DR = 0, IER = 0, AR1 = 0, AR2 = 0, WCR = 0;
    bool operator==(const DmaStagingRegisters&) const = default;
};

struct KpStagingRegisters {
    uint16_t CR = 0, SR = 0, DR = 0, IER = 0;
    bool operator==(const KpStagingRegisters&) const = default;
};

struct DeviceStagingRegisters {
    std::array<uint16_t, 16> Registers{};
    std::array<int16_t, 16> Valid{};  // 0 or 1
    bool operator==(const DeviceStagingRegisters&) const = default;
};

// The staging copy itself. Its time_ON is the edited time_ON of the parameters.
struct StagingSets {
    CpuStagingRegisters Cpu;
    std::array<DmaStagingRegisters, 13> Dma{};        // DeviceNumber 9..12
    std::array<KpStagingRegisters, 9> Kp{};           // DeviceNumber 1..8
    std::array<DeviceStagingRegisters, 13> Device{};  // DeviceNumber 1..12
    std::string UnitChangeFlags;                      // last unit of the group first
    int16_t ShowChangeUnit = 0;  // DeviceNumber shown in the DMA or KP frame of Show/Change
};

// The three copies together: live state, start values (in the parameters) and staging copy.
struct StateSet {
    Machine& live;
    Parameters& params;  // StartValues; working time_ON is live, edited time_ON is staging
    int64_t sys_time;
    StagingSets& staging;
};

void Reg_TakeCpu(StateSet& s);
// 1 when any staging field, buses and time_ON included, differs from the live one.
int16_t Reg_CompareCpu(StateSet& s);
// time_ON is rounded down to whole system clocks on the way (a step of 0 or less leaves it).
void Reg_ApplyCpu(StateSet& s);

void Reg_TakeDma(StateSet& s, int unit);  // unit 9..12; another number does nothing
int16_t Reg_CompareDma(StateSet& s);
// Staging record `record` into live unit `unit` (both 9..12); other numbers do nothing.
void Reg_ApplyDma(StateSet& s, int unit, int record);

void Reg_TakeKp(StateSet& s, int unit);  // unit 1..8
// group 1 examines KP1.1..KP1.4, any other value KP2.1..KP2.4.
int16_t Reg_CompareKp(StateSet& s, int group);
void Reg_ApplyKp(StateSet& s, int unit, int record);  // both 1..8

}  // namespace drimo
