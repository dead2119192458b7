#pragma once
// Per-tick signal recording into the statistics file, and the statistics records that the
// context files carry.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/config/parameters.h"
#include "core/signals/signal_lookup.h"
#include "core/signals/statistics_file.h"
#include "core/sim/unit_models.h"

namespace drimo {

// ClockCode: 16 CPU + 8 MEM + 4 DMA + 2 KP1 + 1 KP2 of the pass's edge flags.
int Sig_ClockCode(const std::array<uint8_t, 5>& tickFlags);

// The 36-character text of one record, or nothing when it would be longer: the two code
// digits, ABUS and DBUS ("0" driven, "2" not), 18 level digits, a blank, the step value, a
// blank, the time, padded with blanks.
std::optional<std::string> Sig_FormatRecord(int clockCode, bool abusDriven, bool dbusDriven,
                                            const std::array<int, 18>& levels, int64_t step,
                                            int64_t time);

// The same into a fixed buffer, without allocating: the recorder runs on every tick.
bool Sig_FormatRecordInto(int clockCode, bool abusDriven, bool dbusDriven,
                          const std::array<int, 18>& levels, int64_t step, int64_t time,
                          std::array<char, 36>& out);

// Told once when recording fails and switches itself off.
std::string_view Sig_RecordingFailedMessage(std::string_view language);

// The most the statistics file may grow to: far above what a lab program records, far below
// what fills a disk while a run that never halts goes on.
inline constexpr int64_t kStatMaxBytes = int64_t{100} * 1024 * 1024;
inline constexpr int32_t kStatMaxRecords = static_cast<int32_t>(kStatMaxBytes / kStatRecordLength);

// A file size as the messages name it: in MB, KB or bytes, rounded to the nearest.
std::string Sig_StatSizeText(int64_t bytes);
// Told once when the file reaches its limit of `limitRecords` records.
std::string Sig_RecordingLimitMessage(std::string_view language, int32_t limitRecords);

class SignalRecorder : public TickRecorder {
  public:
    // `display` holds the lists and StatRecordCount, `working` the control-unit kind, and
    // `statisticsFlag` the "DA"/"NE" switch that a failure turns off.
    SignalRecorder(DisplayState& display, const ParameterSet& working, std::string& statisticsFlag);

    void Sig_RecordTick(const Simulator& sim, const Machine& m) override;
    void LoopStarting() override;
    // Still true once the limit is reached: the next pass at time 0 starts a new recording,
    // and the mark taken off after the run stops the observing.
    bool Recording() const override { return flag_ == "DA"; }

    // Resolves the 18 recorded names (in the second list's module) to their readers. The
    // lists change only between clock loops: a loop resolves again before it starts, and only
    // when the display's ListsRevision moved, so a tick compares no names.
    void Sig_ResolveLists();

    StatisticsFile& file() { return file_; }
    const StatisticsFile& file() const { return file_; }

    // True once after recording failed and switched itself off.
    bool TakeFailure();
    // The records a run may write before recording stops; the records written stay readable.
    void setRecordLimit(int32_t records) { limit_ = records; }
    int32_t recordLimit() const { return limit_; }
    // True once after the file reached the limit and recording stopped.
    bool TakeLimitReached();
    // Writes the records kept in memory to the file; a failed write switches recording off
    // as a failed tick does.
    void Stat_Flush();

    // The record position the next tick writes to (1 when none is in the file).
    int32_t Stat_Position() const;
    std::optional<std::string> Stat_ReadRecord(int32_t k) const { return file_.ReadRecord(k); }
    // Empties the file and writes the records given as records 1, 2, ... False on failure.
    bool Stat_Rebuild(const std::vector<std::string>& records);

  private:
    struct Slot {
        std::string name;
        int module = -1;
        SignalReader reader;
        bool resolved = false;
    };
    void Fail();
    void StopAtLimit();

    DisplayState& display_;
    const ParameterSet& working_;
    std::string& flag_;
    StatisticsFile file_;
    std::array<Slot, 18> slots_;
    bool listsResolved_ = false;
    uint64_t resolvedRevision_ = 0;
    bool failed_ = false;
    int32_t limit_ = kStatMaxRecords;
    // The limit was reached: nothing more is recorded until the file is next emptied.
    bool full_ = false;
    bool limitTold_ = true;
};

}  // namespace drimo
