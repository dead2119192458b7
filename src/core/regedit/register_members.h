#pragma once
// The processor registers that the live machine, the start values and the staging copy all
// hold, as one table of members: Clear, the context writer and the staging sets copy them by
// this table, so a register is listed once.
#include <cstdint>
#include <string_view>

#include "core/config/parameters.h"
#include "core/model/machine.h"
#include "core/regedit/staging.h"

namespace drimo {

struct CpuRegisterMember {
    std::string_view name;
    uint16_t Cpu::*live;
    uint16_t CpuStartValues::*start;
    uint16_t CpuStagingRegisters::*staging;
};

inline constexpr CpuRegisterMember kCpuRegisterMembers[] = {
    {"IRH", &Cpu::IRH, &CpuStartValues::IRH, &CpuStagingRegisters::IRH},
    {"IRL", &Cpu::IRL, &CpuStartValues::IRL, &CpuStagingRegisters::IRL},
    {"PC", &Cpu::PC, &CpuStartValues::PC, &CpuStagingRegisters::PC},
    {"SP", &Cpu::SP, &CpuStartValues::SP, &CpuStagingRegisters::SP},
    {"PSW", &Cpu::PSW, &CpuStartValues::PSW, &CpuStagingRegisters::PSW},
    {"X", &Cpu::X, &CpuStartValues::X, &CpuStagingRegisters::X},
    {"Y", &Cpu::Y, &CpuStartValues::Y, &CpuStagingRegisters::Y},
    {"MAR", &Cpu::MAR, &CpuStartValues::MAR, &CpuStagingRegisters::MAR},
    {"MDR", &Cpu::MDR, &CpuStartValues::MDR, &CpuStagingRegisters::MDR},
    {"IVTP", &Cpu::IVTP, &CpuStartValues::IVTP, &CpuStagingRegisters::IVTP},
};

}  // namespace drimo
