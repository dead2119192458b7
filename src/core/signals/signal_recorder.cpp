/*
 * Writes one fixed-width text record per tick to the statistics file while the shared flag reads
 * "DA": the active clocks, whether ABUS and DBUS are driven, and the levels of the 18 signals on
 * the two diagram screens. The record's position in the file comes from the simulation time.
 * Sig_ResolveLists caches one reader per screen slot, and LoopStarting re-resolves only when the
 * lists' revision changed. A write or flush failure goes through Fail, which sets the flag to
 * "NE". Reaching the record limit goes through StopAtLimit, and the caller learns of each once
 * through TakeFailure or TakeLimitReached.
 */
#include "core/signals/signal_recorder.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "core/model/machine.h"
#include "core/signals/signal_names.h"
#include "core/sim/simulator.h"

namespace drimo {

// Bit weights: processor 16, memory 8, DMA 4, first controller 2, second controller 1; only a flag
// of exactly 1 counts, so processor and DMA ticking give 20 and the largest code is 31.
int Sig_ClockCode(const std::array<uint8_t, 5>& t) {
    auto on = [&](int g) { return t[static_cast<std::size_t>(g)] == 1 ? 1 : 0; };
    return 16 * on(kClockCpu) + 8 * on(kClockMem) + 4 * on(kClockDma) + 2 * on(kClockKp1) +
           on(kClockKp2);
}

bool Sig_FormatRecordInto(int clockCode, bool abusDriven, bool dbusDriven,
                          const std::array<int, 18>& levels, int64_t step, int64_t time,
                          std::array<char, 36>& out) {
    out.fill(' ');
    char* p = out.data();
    char* const end = out.data() + out.size();
    *p++ = static_cast<char>('0' + (clockCode / 10) % 10);
    *p++ = static_cast<char>('0' + clockCode % 10);
    *p++ = abusDriven ? '0' : '2';
    *p++ = dbusDriven ? '0' : '2';
    // Only 1 and 2 are kept, anything else is written as 0; with the two clock digits and the two
    // bus characters the record is now 22 characters long.
    for (int v : levels) *p++ = static_cast<char>('0' + (v == 1 || v == 2 ? v : 0));
    ++p;  // a blank
    auto r = std::to_chars(p, end, step);
    // Also requires room for the blank after the step; step 5 and time 120 put '5' at index 23 and
    // "120" at 25 to 27, the rest stays blank.
    if (r.ec != std::errc() || r.ptr >= end) return false;
    p = r.ptr + 1;  // a blank
    r = std::to_chars(p, end, time);
    return r.ec == std::errc();
}

std::optional<std::string> Sig_FormatRecord(int clockCode, bool abusDriven, bool dbusDriven,
                                            const std::array<int, 18>& levels, int64_t step,
                                            int64_t time) {
    std::array<char, 36> text;
    if (!Sig_FormatRecordInto(clockCode, abusDriven, dbusDriven, levels, step, time, text))
        return std::nullopt;
    // Keeps all 36 characters, trailing blanks included, so every record has the same length.
    return std::string(text.data(), text.size());
}

// Any language other than E and S_CE, including S, gets the text without diacritics.
std::string_view Sig_RecordingFailedMessage(std::string_view language) {
    if (language == "E")
        return "The statistics file could not be written: signal recording for 'Show signals' "
               "has been switched off.";
    if (language == "S_CE")
        return "Statistička datoteka nije mogla biti upisana: snimanje signala za 'Show "
               "signals' je isključeno.";
    return "Statisticka datoteka nije mogla biti upisana: snimanje signala za 'Show signals' je "
           "iskljuceno.";
}

std::string Sig_StatSizeText(int64_t bytes) {
    // Whole records rarely fill a round size: the nearest unit names the limit the file stops
    // at (the records of 100 MB end 20 bytes short of it), never the unit below.
    constexpr int64_t kKilo = 1024, kMega = 1024 * 1024;
    // Rounds to the nearest unit: 1536 bytes gives (1536 + 512) / 1024 = 2 KB, while 1535 bytes
    // gives 1 KB.
    if (bytes >= kMega) return std::to_string((bytes + kMega / 2) / kMega) + " MB";
    if (bytes >= kKilo) return std::to_string((bytes + kKilo / 2) / kKilo) + " KB";
    return std::to_string(std::max<int64_t>(0, bytes)) + " B";
}

std::string Sig_RecordingLimitMessage(std::string_view language, int32_t limitRecords) {
    // The record count is widened to 64 bits before the multiplication, so a large limit cannot
    // overflow int32.
    const std::string size = Sig_StatSizeText(int64_t{limitRecords} * kStatRecordLength);
    if (language == "E")
        return "The statistics file has reached its limit of " + size +
               ": signal recording for 'Show signals' has been switched off. The signals "
               "recorded so far can still be shown; Clear starts a new recording.";
    if (language == "S_CE")
        return "Statistička datoteka je dostigla svoju granicu od " + size +
               ": snimanje signala za 'Show signals' je isključeno. Do sada snimljeni signali "
               "mogu se i dalje prikazati; Clear započinje novo snimanje.";
    return "Statisticka datoteka je dostigla svoju granicu od " + size +
           ": snimanje signala za 'Show signals' je iskljuceno. Do sada snimljeni signali mogu "
           "se i dalje prikazati; Clear zapocinje novo snimanje.";
}

SignalRecorder::SignalRecorder(DisplayState& display, const ParameterSet& working,
                               std::string& statisticsFlag)
    : display_(display), working_(working), flag_(statisticsFlag) {}

void SignalRecorder::Fail() {
    // Only whole records that reached the file count.
    display_.StatRecordCount = std::min(display_.StatRecordCount, file_.RecordCount());
    // With the shared flag at "NE" every later Sig_RecordTick returns at once; failed_ lets
    // TakeFailure report the failure once.
    flag_ = "NE";
    failed_ = true;
}

void SignalRecorder::Stat_Flush() {
    if (!file_.Flush()) Fail();
}

void SignalRecorder::StopAtLimit() {
    full_ = true;
    // Cleared so that the next TakeLimitReached returns true once.
    limitTold_ = false;
    Stat_Flush();
}

bool SignalRecorder::TakeLimitReached() {
    const bool reached = !limitTold_;
    limitTold_ = true;
    return reached;
}

bool SignalRecorder::TakeFailure() {
    const bool f = failed_;
    failed_ = false;
    return f;
}

// Slots 0 to 8 take the first screen list as processor signals and slots 9 to 17 the second list
// in SecondScreenModule; a slot whose name and module are unchanged keeps its reader.
void SignalRecorder::Sig_ResolveLists() {
    const SignalLists& lists = display_.Signals;
    auto resolve = [](Slot& slot, const std::string& name, int module) {
        if (slot.resolved && slot.module == module && slot.name == name) return;
        slot.name = name;
        slot.module = module;
        slot.reader = Sig_ResolveSignal(name, module);
        slot.resolved = true;
    };
    for (std::size_t i = 0; i < 9; ++i) {
        resolve(slots_[i], lists.FirstScreenList[i], kSignalModuleCpu);
        resolve(slots_[9 + i], lists.SecondScreenList[i], display_.SecondScreenModule);
    }
    listsResolved_ = true;
    resolvedRevision_ = display_.ListsRevision.value;
}

void SignalRecorder::LoopStarting() {
    if (!listsResolved_ || resolvedRevision_ != display_.ListsRevision.value) Sig_ResolveLists();
}

void SignalRecorder::Sig_RecordTick(const Simulator& sim, const Machine& m) {
    if (flag_ != "DA") return;
    // Time 0 starts a new recording: the limit state and count are reset, and a file that already
    // holds records ends recording through Fail.
    if (sim.sys_time == 0) {
        full_ = false;
        display_.StatRecordCount = 0;
        if (!file_.Empty()) return Fail();
    } else if (full_) {
        return;
    }
    // Lazy first resolve only; a later list change is picked up by LoopStarting, which compares
    // revisions.
    if (!listsResolved_) Sig_ResolveLists();
    std::array<int, 18> levels{};
    for (std::size_t i = 0; i < 18; ++i) levels[i] = slots_[i].reader(m, sim);
    const int64_t step = working_.ControlUnitKind == 0 ? static_cast<int64_t>(m.cuo.T)
                                                       : static_cast<int64_t>(m.mcu.mPC);
    std::array<char, 36> text;
    if (!Sig_FormatRecordInto(Sig_ClockCode(sim.TickFlags), m.bus.driven.ABUS == 1,
                              m.bus.driven.DBUS == 1, levels, step, sim.sys_time, text))
        return Fail();
    // One record position per 10 time units, counted from 1: time 0 writes record 1, and times 20
    // and 25 both write record 3.
    const int64_t n = sim.sys_time / 10 + 1;
    if (n > limit_) return StopAtLimit();
    if (n > INT32_MAX ||
        !file_.WriteRecord(static_cast<int32_t>(n), std::string_view(text.data(), text.size())))
        return Fail();
    // Counts the highest position written, not the number of WriteRecord calls.
    display_.StatRecordCount = static_cast<int32_t>(n);
}

// The position the next record would take.
int32_t SignalRecorder::Stat_Position() const {
    return file_.RecordCount() + 1;
}

// Writes the given records from position 1 into an empty file; false on a non-empty file or any
// failed write or flush, and the flag is left unchanged.
bool SignalRecorder::Stat_Rebuild(const std::vector<std::string>& records) {
    full_ = false;
    if (!file_.Empty()) return false;
    int32_t k = 0;
    for (const std::string& r : records)
        if (!file_.WriteRecord(++k, r)) return false;
    return file_.Flush();
}

}  // namespace drimo
