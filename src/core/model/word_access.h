#pragma once
// Word access to a memory image by text address, as the loader, the memory editor and the
// state files use it, and the default memory contents of the simulator.
//
// A text that does not name exactly one word, or a value that is not four hex digits, is
// refused: nothing is written and the caller gets the failure with the report to show. The
// simulation itself uses MemoryImage::Word / SetWord on uint16_t addresses and cannot fail.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/memory_image.h"
#include "core/model/notation.h"

namespace drimo {

// Title of the Retry/Cancel box in which the user interface shows a failed access.
inline constexpr std::string_view kMemErrorTitle = "Da li ...";

enum class MemFailure {
    BadAddress,  // not a bit-string address (read) or not 1 to 4 hex digits (write)
    BadValue,    // not exactly four hex digits
};

struct MemAccessError {
    MemFailure failure = MemFailure::BadAddress;
    std::string code;     // "M1" read, "M2" write address, "M2A" write value
    std::string input;    // the refused text
    int32_t adr = 0;      // word address, when known
    int32_t adrd = 0;     // its row, when known
    int32_t adrw = 0;     // its position in the row, 0 to 31
    std::string value50;  // the first 50 characters of the row, when it was fetched
    std::string pom;      // write: the new row as far as it was built
};

// The report for the error box: lines separated by empty lines, numbers in decimal.
std::string Mem_ErrorReport(const MemAccessError& error, int64_t sys_time);

struct MemReadResult {
    HexWord word;  // the four characters stored, as stored (empty on failure)
    std::optional<MemAccessError> error;
    bool ok() const { return !error.has_value(); }
};

// Reads the word at a bit-string address of 1 to 16 "0"/"1" characters, most significant
// first; a short address reads its missing high bits as its first character.
[[nodiscard]] MemReadResult Mem_ReadWord(const MemoryImage& rows, std::string_view address);

// Writes `value` (four hex digits, stored as given) at an address of 1 to 4 hex digits of
// either case. Returns the failure, or nothing when the word was written.
[[nodiscard]] std::optional<MemAccessError> Mem_WriteWord(MemoryImage& rows,
                                                          std::string_view address,
                                                          std::string_view value);

// Every row becomes 128 "0".
void Mem_Clear(MemoryImage& rows);

// The memory images of the machine.
struct MemoryImages {
    MemoryImage MemoryRows;          // the live memory
    MemoryImage MemoryBackup;        // accept/undo copy of the editors and the loader
    MemoryImage InitialMemoryImage;  // the memory part of the start values, restored by Clear
};

struct MemoryWord {
    uint16_t address;
    uint16_t value;
};

// The default program, in the order it is written: R1 := mem[R4 + 0150]; R2 := 2;
// R1 := R1 + R2 until the sum is positive; mem[0151] := R1; HALT. Its operand FFFD is at 0150.
inline constexpr std::array<MemoryWord, 10> kDefaultProgram = {{
    {0x0100, 0xF141},
    {0x0101, 0x0150},
    {0x0102, 0xF302},
    {0x0103, 0x0002},
    {0x0104, 0x4121},
    {0x0105, 0x05FE},
    {0x0106, 0xF601},
    {0x0107, 0x0151},
    {0x0108, 0xFFFE},
    {0x0150, 0xFFFD},
}};

// Clears the live memory, writes the default program and makes it the start image.
void Mem_WriteDefaultImage(MemoryImages& memory);

// Runs after the default image is in place: Cfg_ClearSimulation, one "Azuriranje" pass of
// Sim_ClockLoop, Sim_FillSignalTable, Sim_SplitSignalBits, then FirstPass := 0 and
// SimulationAdvanced := 0. Supplied by the simulator that owns those steps.
using DefaultImageStartHook = std::function<void()>;

// Mem_WriteDefaultImage, then the start hook (when given).
void Mem_LoadDefaultImage(MemoryImages& memory, const DefaultImageStartHook& startFromDefaults);

}  // namespace drimo
