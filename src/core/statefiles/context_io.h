#pragma once
// Opening and saving context files against the live simulator. The reader reads and checks the
// whole file before it changes anything: a file that fails leaves the machine, the start values
// and the statistics file as they were.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/config_host.h"
#include "core/signals/signal_recorder.h"
#include "core/statefiles/context_file.h"
#include "core/statefiles/file_report.h"
#include "core/statefiles/module_file.h"

namespace drimo {

inline constexpr const char* kContextRefused = "Datoteka sadržaja konteksta QVZ nije ispravna !";
inline constexpr const char* kContextSaveInvalid =
    "Formirana datoteka konteksta DRIMO softverskog paketa nije ispravna !";
inline constexpr const char* kContextInfoTitle = "Info ...";
inline constexpr const char* kContextLabInfoTitle = "Info ... - Open_LAB QVZ";

// The most a context file may hold before it is refused unread: two blocks, each of 128 memory
// lines of at most 2050 bytes, its items (numbers and names, 256 bytes a line is ample) and as
// many statistics records, 38 characters and CR LF each, as the statistics file can hold.
inline constexpr std::size_t kContextBlockMaxBytes =
    static_cast<std::size_t>(kMemFileLines) * (kRleLengthMem + 2) +
    static_cast<std::size_t>(kContextBlockLines - kMemFileLines) * 256 +
    static_cast<std::size_t>(kStatMaxRecords) * (kStatRecordLength + 2);
inline constexpr std::size_t kContextFileMaxBytes = 64 + 2 * kContextBlockMaxBytes;

// What the context files need of the simulator beyond what the defaults and Clear use. The
// live machine goes in through RestoreMachine of ConfigHost and comes out through TakeMachine,
// the reverse.
class ContextHost : public ConfigHost {
  public:
    virtual int64_t SysTime() const = 0;
    virtual void SetSysTime(int64_t time) = 0;
    virtual void SetStatisticsFlag(const std::string& flag) = 0;

    // The live processor, control unit, memory module, bus and run state, devices, daisy
    // chains, controllers and DMA units, written into the same fields of `out` that
    // RestoreMachine reads.
    virtual void TakeMachine(StartValueStore& out) = 0;

    // The statistics file: the record position the next tick writes to (1 when none has been
    // written), record k (1-based) or nothing after a file error, and a rebuild that empties
    // the file and writes the records given.
    virtual int32_t Stat_Position() = 0;
    virtual std::optional<std::string> Stat_ReadRecord(int32_t k) = 0;
    virtual std::optional<FileError> Stat_Rebuild(const std::vector<std::string>& records) = 0;
};

// Copies every item of a block from the live state into the start values, with
// InitialMemoryImage := MemoryRows, the start step text := the live one.
void Context_CopyToInitial(Parameters& params, ContextHost& host);

// The live state as a block (block B of a save).
ContextBlock Context_LiveBlock(const Parameters& params, ContextHost& host);
// The start values as a block (block A of a save).
ContextBlock Context_StartBlock(const Parameters& params, ContextHost& host);

// Result 1 read, 0 refused (report says why), -1 empty path (nothing done). labMode "DA" and
// the language choose the wording of a file failure; `defaultsFollow` says that the caller puts
// the defaults in place after a failure, which the message then tells instead of "nothing
// changed".
StateFileReport OpenQVZ(const std::string& path, Parameters& params, ContextHost& host,
                        std::string_view labMode, std::string_view language,
                        bool defaultsFollow = false);

// Writes line 1, block A and, when the time is above 0, block B. Result 1 when written. An
// empty path does nothing. Changes no state of the simulator.
StateFileReport SaveQVZ(const std::string& path, const Parameters& params, ContextHost& host);

}  // namespace drimo
