#pragma once
// The records of the module files, as plain values: the processor file (".cpu"), the DMA file
// (".dma"), the controller-group file (".kp", either group) and the lines of the memory file
// (".mem"). Reading and writing the files themselves, and moving values in and out of the
// machine, is left to the callers.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/statefiles/run_length.h"

namespace drimo {

inline constexpr int kMemFileLines = 128;
inline constexpr int kMemRowsPerLine = 16;

// The most a module file may hold before it is refused unread. The program writes a record no
// longer than the text it stands for, followed by CR LF: at most 1538 bytes for the one-record
// files (".dma" the longest) and 128 lines of at most 2050 bytes for a memory file. The rest
// is room for records edited by hand and lines after the last one, which no reader takes.
inline constexpr std::size_t kModuleFileMaxBytes = 16 * 1024;
inline constexpr std::size_t kMemFileMaxBytes = 4 * kMemFileLines * (kRleLengthMem + 2);

struct CpuModuleRegisters {
    std::array<uint16_t, 16> R{};  // R0 to R15
    uint16_t SP = 0;
    uint16_t PC = 0;
    uint16_t PSW = 0;
    uint16_t IVTP = 0;
    std::array<uint8_t, 4> IMR{};  // IMR[k] is IMR bit k, 0 or 1
};

// One DMA controller or peripheral controller with the registers of its device. The controller
// record has no AR1, AR2 and WCR: they are written for DMA units only.
struct IoUnitModuleRegisters {
    uint16_t CR = 0;
    uint16_t SR = 0;
    std::array<uint8_t, 16> DeviceValid{};  // valid bit of device register i, 0 or 1
    std::array<uint16_t, 16> DeviceRegs{};
    uint16_t DR = 0;
    uint16_t IER = 0;
    uint16_t AR1 = 0;
    uint16_t AR2 = 0;
    uint16_t WCR = 0;
};

using IoGroupModuleRegisters = std::array<IoUnitModuleRegisters, 4>;

// The expanded texts (one character a bit, most significant first) and their records.
std::string ModFile_CpuText(const CpuModuleRegisters& regs);
std::string ModFile_DmaText(const IoGroupModuleRegisters& units);
std::string ModFile_PerText(const IoGroupModuleRegisters& units);
std::string ModFile_EncodeCpu(const CpuModuleRegisters& regs);
std::string ModFile_EncodeDma(const IoGroupModuleRegisters& units);
std::string ModFile_EncodePer(const IoGroupModuleRegisters& units);

template <typename T>
struct ModRecordResult {
    RleFault fault = RleFault::None;  // None: value holds the record's contents
    T value{};
    bool ok() const { return fault == RleFault::None; }
};

// Validate a record of its kind, then decode it. A bit counts as set only when its character
// is "1" (the record check admits any decimal digit). The controller decoder leaves AR1, AR2
// and WCR at 0.
ModRecordResult<CpuModuleRegisters> ModFile_DecodeCpu(std::string_view record);
ModRecordResult<IoGroupModuleRegisters> ModFile_DecodeDma(std::string_view record);
ModRecordResult<IoGroupModuleRegisters> ModFile_DecodePer(std::string_view record);

// Memory file line i (1 to 128) holds memory rows 16(i-1)+1 to 16i, 2048 hex digits.
// Encodes the 16 rows' text as given (letter case kept).
std::string MemFile_EncodeLine(std::string_view sixteenRows);
// Validates a line as a "MEM" record and gives its 2048 digits, letter case unchanged.
ModRecordResult<std::string> MemFile_DecodeLine(std::string_view record);

}  // namespace drimo
