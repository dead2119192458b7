/*
 * Opens and saves context files against a ContextHost. OpenQVZ reads the text lines, lets
 * Context_ParseFile check the whole file, rebuilds the statistics file, then installs block A as
 * the start values and initial memory image and puts the last block (B when present, else A) into
 * the live state. SaveQVZ builds block A from the start values and, when the simulated time is
 * above 0, block B from the live state, adds statistics records read from the host, and writes all
 * lines in one atomic write. Every failure becomes a StateFileReport with a stage and a message
 * from the file message builders.
 */
#include "core/statefiles/context_io.h"

#include <algorithm>
#include <limits>

#include "core/statefiles/file_messages.h"

namespace drimo {
namespace {

// Entries the file does not carry keep the value they had in `keep`.
void KeepUnstoredEntries(DisplayState& into, const DisplayState& keep) {
    // Only entries for which SignalTableEntryHasStart is false are taken from `keep`; entries that
    // have a start value keep what `into` already holds.
    for (int i = 0; i < kSignalTableSize; ++i) {
        if (!SignalTableEntryHasStart(i)) into.SignalTable[i] = keep.SignalTable[i];
    }
}

// The same two texts ApplyCheckMark recognises, so a saved mark reads back to the same menu state.
std::string CheckMarkText(const ContextHost& host) {
    return host.StatisticsMenuChecked() ? "True" : "False";
}

// Any other text leaves the menu check unchanged, since the parser accepts any text for this item.
void ApplyCheckMark(ContextHost& host, const std::string& line) {
    if (line == "True") host.SetStatisticsMenuChecked(true);
    if (line == "False") host.SetStatisticsMenuChecked(false);
}

// One block into the live state.
void PutLive(const ContextBlock& block, Parameters& params, ContextHost& host) {
    ParameterSet& w = params.WorkingParameters;
    static_cast<ConfigItems&>(w) = static_cast<const ConfigItems&>(block.Values);
    // Each shift starts at its period before the clock table is rebuilt from the block's periods.
    for (ClockGroup g : kClockGroups) w.ClockShift[g] = w.ClockPeriod[g];
    host.Sim_BuildClockTable();

    DisplayState& live = host.Display();
    // The display is built in a copy and moved in whole: the step text and the unstored
    // signal-table entries stay as they are live, and SignalListsChanged runs after the swap.
    DisplayState d = block.Values.Display;
    d.CpuStepText = live.CpuStepText;
    KeepUnstoredEntries(d, live);
    live = std::move(d);
    SignalListsChanged(live);

    host.Memory().MemoryRows = block.Memory;
    const StartValueStore& v = block.Values;
    host.RestoreMachine(v);
    host.SetSysTime(v.Cpu.sys_time);
}

// Lab mode "DA" gets a short wording without path or stage; otherwise the full text with path,
// stage, error number and the closing sentence chosen by language and defaultsFollow.
StateFileReport OpenFailure(const std::string& path, int stage, const FileError& error,
                            std::string_view labMode, std::string_view language,
                            bool defaultsFollow) {
    StateFileReport r;
    r.result = 0;
    r.stage = stage;
    r.fileError = error;
    if (labMode == "DA") {
        r.errorTitle = kContextLabInfoTitle;
        r.errorText = Context_OpenLabErrorText(language, error);
    } else {
        r.errorTitle = kContextInfoTitle;
        r.errorText = Context_OpenErrorText(path, stage, error,
                                            Context_NotLoadedText(language, defaultsFollow));
    }
    return r;
}

StateFileReport SaveFailure(const std::string& path, int stage, const FileError& error) {
    StateFileReport r;
    r.result = 0;
    r.stage = stage;
    r.fileError = error;
    r.errorTitle = kContextInfoTitle;
    r.errorText = Context_SaveErrorText(path, stage, error);
    return r;
}

FileError StatReadError() {
    // Every failed record read during a save reports kind Other with number 57, so the message
    // shows the generic header.
    return FileError{FileErrorKind::Other, 57, "statistics file"};
}

// Records 1..count of the statistics file, or nothing after a read error.
std::optional<std::vector<std::string>> ReadStatRecords(ContextHost& host, int32_t count) {
    // Stops at the first failing record, so a partial list is never returned; a count of 0 or
    // below gives an empty list.
    std::vector<std::string> records;
    for (int32_t k = 1; k <= count; ++k) {
        auto record = host.Stat_ReadRecord(k);
        if (!record) return std::nullopt;
        records.push_back(std::move(*record));
    }
    return records;
}

}  // namespace

ContextBlock Context_StartBlock(const Parameters& params, ContextHost& host) {
    ContextBlock b;
    // The values and memory come from the start state, but the statistics flag and check mark are
    // the live ones, as in the live block.
    b.Values = params.StartValues;
    b.Memory = host.Memory().InitialMemoryImage;
    b.StatisticsFlag = host.StatisticsFlag();
    b.CheckMark = CheckMarkText(host);
    return b;
}

ContextBlock Context_LiveBlock(const Parameters& params, ContextHost& host) {
    ContextBlock b;
    // Starting from the start values means fields that ConfigItems, TakeMachine and the display do
    // not fill keep their start values.
    b.Values = params.StartValues;
    static_cast<ConfigItems&>(b.Values) = static_cast<const ConfigItems&>(params.WorkingParameters);
    host.TakeMachine(b.Values);
    b.Values.Cpu.sys_time = host.SysTime();
    b.Values.Display = host.Display();
    b.Memory = host.Memory().MemoryRows;
    b.StatisticsFlag = host.StatisticsFlag();
    b.CheckMark = CheckMarkText(host);
    return b;
}

void Context_CopyToInitial(Parameters& params, ContextHost& host) {
    ContextBlock live = Context_LiveBlock(params, host);
    // Signal-table entries the file does not store keep their old start values instead of taking
    // live ones.
    KeepUnstoredEntries(live.Values.Display, params.StartValues.Display);
    params.StartValues = std::move(live.Values);
    host.Memory().InitialMemoryImage = host.Memory().MemoryRows;
}

StateFileReport OpenQVZ(const std::string& path, Parameters& params, ContextHost& host,
                        std::string_view labMode, std::string_view language, bool defaultsFollow) {
    if (path.empty()) {
        StateFileReport r;
        r.result = -1;
        return r;
    }
    // ReadTextLines refuses a file larger than kContextFileMaxBytes before any parsing; its error
    // carries its own stage.
    TextLines text = ReadTextLines(path, kContextFileMaxBytes);
    if (!text.ok()) {
        return OpenFailure(path, text.error->stage(), *text.error, labMode, language,
                           defaultsFollow);
    }

    ContextParseResult parsed = Context_ParseFile(text.lines);
    if (parsed.failure) {
        const ContextParseFailure& f = *parsed.failure;
        // A memory-line record fault gets two notices, the fault message and the refusal with the
        // closing sentence, instead of a title and error text.
        if (f.fault != RleFault::None) {
            StateFileReport r;
            r.result = 0;
            r.stage = f.stage;
            r.notices.emplace_back(Rle_FaultMessage(f.fault));
            r.notices.emplace_back(std::string(kContextRefused) + "\r\n\r\n" +
                                   std::string(Context_NotLoadedText(language, defaultsFollow)));
            return r;
        }
        return OpenFailure(path, f.stage, f.error, labMode, language, defaultsFollow);
    }
    const ContextFile& file = *parsed.file;
    const ContextBlock& a = file.A;
    const ContextBlock* last = file.B ? &*file.B : &a;

    // The statistics file first: when it cannot be rebuilt nothing else has changed.
    auto carriesRecords = [](const ContextBlock& b) {
        return b.StatisticsFlag == "DA" && b.Values.Display.StatRecordCount > -1;
    };
    // Records come from the last block when it carries them, else from block A, else none are
    // rebuilt. Example: B with flag "NE" and A with "DA" and N = 2 rebuilds A's 2 records.
    const ContextBlock* records = carriesRecords(*last) ? last : carriesRecords(a) ? &a : nullptr;
    if (records) {
        // Start values and live state are set only after this, so a rebuild failure at stage 11
        // leaves them untouched.
        if (auto error = host.Stat_Rebuild(records->StatRecords)) {
            return OpenFailure(path, 11, *error, labMode, language, defaultsFollow);
        }
    }

    StartValueStore start = a.Values;
    start.Display.CpuStepText = host.Display().CpuStepText;
    KeepUnstoredEntries(start.Display, params.StartValues.Display);
    params.StartValues = std::move(start);
    host.Memory().InitialMemoryImage = a.Memory;

    PutLive(*last, params, host);
    host.SetStatisticsFlag(last->StatisticsFlag);
    // A's mark is applied first and B's second, so a "True" or "False" in B wins and an
    // unrecognised B mark leaves A's in place.
    ApplyCheckMark(host, a.CheckMark);
    if (file.B) ApplyCheckMark(host, file.B->CheckMark);

    StateFileReport r;
    r.result = 1;
    r.stage = 11;
    return r;
}

StateFileReport SaveQVZ(const std::string& path, const Parameters& params, ContextHost& host) {
    if (path.empty()) return {};
    constexpr int stage = 2;
    ContextFile file;
    file.Time = host.SysTime();
    file.A = Context_StartBlock(params, host);
    // Records 1..n0 are read from the current statistics file for block A.
    const int32_t n0 = file.A.Values.Display.StatRecordCount;
    if (file.A.StatisticsFlag == "DA" && n0 > -1) {
        auto records = ReadStatRecords(host, n0);
        if (!records) return SaveFailure(path, stage, StatReadError());
        file.A.StatRecords = std::move(*records);
    }
    // With time 0 the file ends after block A.
    if (file.Time > 0) {
        file.B = Context_LiveBlock(params, host);
        const int32_t n = file.B->Values.Display.StatRecordCount;
        if (file.B->StatisticsFlag == "DA" && n > -1) {
            // The position minus 1 is the number of records written so far: position 8 reads 7
            // records, and B's count must then be 7.
            const int32_t p = host.Stat_Position();
            auto records = ReadStatRecords(host, p - 1);
            if (!records) return SaveFailure(path, stage, StatReadError());
            if (p - 1 != n) {
                // A file whose count disagrees with its records is never written.
                StateFileReport r;
                r.result = 0;
                r.stage = stage;
                r.notices.emplace_back(kContextSaveInvalid);
                return r;
            }
            file.B->StatRecords = std::move(*records);
        }
    }
    // Stage 1 when the write failed before the file was opened, stage 2 after.
    if (auto error = WriteTextLinesAtomic(path, Context_FormatFile(file))) {
        return SaveFailure(path, error->afterOpen ? stage : 1, *error);
    }
    StateFileReport r;
    r.result = 1;
    r.stage = stage;
    return r;
}

}  // namespace drimo
