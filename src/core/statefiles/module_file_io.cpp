/*
 * Moves module files between disk and the machine. Readers go through ReadRecordLines, which
 * yields either the expected record lines, each cut to its first delimited field, or a ready
 * failure report. The record is decoded by the module_file functions and only then copied into the
 * staging sets or the memory backup. Writers first apply staging to the live state through the
 * Reg_Apply calls, then take values from s.live, encode them and write through WriteRecordLines.
 * Every outcome is a StateFileReport: FileFailure for a file error with the Retry text, Refused
 * for a record that fails its check, Done for success.
 */
#include "core/statefiles/module_file_io.h"

#include "core/statefiles/delimited_fields.h"
#include "core/statefiles/file_messages.h"
#include "core/statefiles/module_file.h"

namespace drimo {
namespace {

// The routine name and stage go into the message text, so each caller passes its own name as the
// Retry box should show it.
StateFileReport FileFailure(const char* routine, const std::string& path, int stage,
                            const FileError& error) {
    StateFileReport r;
    r.result = 0;
    r.fileError = error;
    r.stage = stage;
    r.errorTitle = std::string(kModuleFileErrorTitle);
    r.errorText = ModFile_ErrorText(routine, path, stage, error);
    return r;
}

// A refused record is not a file error: fileError stays empty, so the caller shows the two
// notices, the Rle fault first and then the module's sentence, instead of the Retry box.
StateFileReport Refused(RleFault fault, const char* message) {
    StateFileReport r;
    r.result = 0;
    r.stage = 2;
    r.notices.emplace_back(Rle_FaultMessage(fault));
    r.notices.emplace_back(message);
    return r;
}

// Stage 2 marks that the file was open when the routine finished.
StateFileReport Done() {
    StateFileReport r;
    r.result = 1;
    r.stage = 2;
    return r;
}

// The lines of a file that must hold at least `count`, or the failure to report.
struct LinesOrFailure {
    std::vector<std::string> lines;
    std::optional<StateFileReport> failure;
};

// The stage of a read error comes from the error itself; too few lines is reported at stage 2,
// because the file was opened. A memory file of 127 lines fails here before any line is decoded.
LinesOrFailure ReadRecordLines(const char* routine, const std::string& path, std::size_t count,
                               std::size_t maxBytes) {
    LinesOrFailure out;
    TextLines file = ReadTextLines(path, maxBytes);
    if (!file.ok()) {
        out.failure = FileFailure(routine, path, file.error->stage(), *file.error);
        return out;
    }
    if (file.lines.size() < count) {
        out.failure = FileFailure(routine, path, 2, FileErrorPastEnd());
        return out;
    }
    file.lines.resize(count);  // lines after the last expected one are never read
    // Each line is one delimited field: quotes delimit it, a comma ends it.
    for (std::string& line : file.lines) line = FirstDelimitedField(line);
    out.lines = std::move(file.lines);
    return out;
}

StateFileReport WriteRecordLines(const char* routine, const std::string& path,
                                 const std::vector<std::string>& lines) {
    // WriteTextLinesAtomic returns an error only on failure; an empty result means the file was
    // written.
    if (auto error = WriteTextLinesAtomic(path, lines)) {
        return FileFailure(routine, path, error->stage(), *error);
    }
    return Done();
}

// Only the device part of the unit goes here; the caller fills the controller registers.
void StoreUnit(const IoUnitModuleRegisters& u, DeviceStagingRegisters& dev) {
    for (std::size_t i = 0; i < 16; ++i) {
        dev.Registers[i] = u.DeviceRegs[i];
        dev.Valid[i] = u.DeviceValid[i];
    }
}

// The writers call this after the apply, so the values saved include staged edits.
IoUnitModuleRegisters LiveUnit(const Machine& m, int unit, bool dma) {
    IoUnitModuleRegisters u;
    if (dma) {
        const DmaState& d = m.io.dma[unit].st;
        u.CR = d.DmaCR;
        u.SR = d.DmaSR;
        u.DR = d.DmaDR;
        u.IER = d.DmaIER;
        u.AR1 = d.DmaAR1;
        u.AR2 = d.DmaAR2;
        u.WCR = d.DmaWCR;
    } else {
        const KpState& k = m.io.kp[unit].st;
        u.CR = k.KpCR;
        u.SR = k.KpSR;
        u.DR = k.KpDR;
        u.IER = k.KpIER;
    }
    const DeviceState& dev = m.io.dev[unit].st;
    u.DeviceRegs = dev.DeviceRegisters;
    // Any nonzero valid flag becomes 1, because AppendUnit writes "1" only for a value of exactly
    // 1.
    for (std::size_t i = 0; i < 16; ++i) u.DeviceValid[i] = dev.DeviceValid[i] != 0 ? 1 : 0;
    return u;
}

}  // namespace

StateFileReport OpenCPU(const std::string& path, StagingSets& staging) {
    // Returns a default report: result 0, no notices, no error.
    if (path.empty()) return {};
    LinesOrFailure read = ReadRecordLines("OpenCPU", path, 1, kModuleFileMaxBytes);
    if (read.failure) return *read.failure;
    auto record = ModFile_DecodeCpu(read.lines[0]);
    // Nothing in staging has changed when a record is refused, because values are copied only
    // after decoding succeeds.
    if (!record.ok()) return Refused(record.fault, kOpenCpuRefused);

    CpuStagingRegisters& st = staging.Cpu;
    const CpuModuleRegisters& v = record.value;
    st.R = v.R;
    st.SP = v.SP;
    st.PC = v.PC;
    st.PSW = v.PSW;
    st.IVTP = v.IVTP;
    // Staging holds IMR in the reverse order of the module value: module bit k goes to staging
    // IMR[3 - k], e.g. bit 0 to IMR[3].
    for (int k = 0; k < 4; ++k) st.IMR[3 - k] = v.IMR[k];
    return Done();
}

StateFileReport OpenDMA(const std::string& path, StagingSets& staging) {
    if (path.empty()) return {};
    LinesOrFailure read = ReadRecordLines("OpenDMA", path, 1, kModuleFileMaxBytes);
    if (read.failure) return *read.failure;
    auto record = ModFile_DecodeDma(read.lines[0]);
    if (!record.ok()) return Refused(record.fault, kOpenDmaRefused);

    for (int k = 0; k < 4; ++k) {
        const IoUnitModuleRegisters& u = record.value[k];
        const int unit = kFirstDmaDevice + k;
        staging.Dma[unit] = {.CR = u.CR,
                             .SR = u.SR,
                             .DR = u.DR,
                             .IER = u.IER,
                             .AR1 = u.AR1,
                             .AR2 = u.AR2,
                             .WCR = u.WCR};
        StoreUnit(u, staging.Device[unit]);
    }
    return Done();
}

StateFileReport OpenPER(const std::string& path, int group, StagingSets& staging) {
    if (path.empty()) return {};
    LinesOrFailure read = ReadRecordLines("OpenPER", path, 1, kModuleFileMaxBytes);
    if (read.failure) return *read.failure;
    auto record = ModFile_DecodePer(read.lines[0]);
    if (!record.ok()) return Refused(record.fault, kOpenPerRefused);

    // Example: group 2 gives first 5, so record unit 3 goes to Kp[8] and Device[8].
    const int first = group == 1 ? 1 : 5;
    for (int k = 0; k < 4; ++k) {
        const IoUnitModuleRegisters& u = record.value[k];
        staging.Kp[first + k] = {.CR = u.CR, .SR = u.SR, .DR = u.DR, .IER = u.IER};
        StoreUnit(u, staging.Device[first + k]);
    }
    return Done();
}

StateFileReport OpenMem(const std::string& path, MemoryImages& memory) {
    if (path.empty()) return {};
    LinesOrFailure read = ReadRecordLines("OpenMem", path, kMemFileLines, kMemFileMaxBytes);
    if (read.failure) return *read.failure;

    // Read into a copy: MemoryBackup changes only once the whole file has been accepted.
    MemoryImage image = memory.MemoryBackup;
    // Line i fills rows 16i + j + 1 for j from 0 to 15, each from the 128 characters at offset
    // 128j; the third line (i = 2) fills rows 33 to 48.
    for (int i = 0; i < kMemFileLines; ++i) {
        auto line = MemFile_DecodeLine(read.lines[static_cast<std::size_t>(i)]);
        if (!line.ok()) {
            memory.MemoryBackup = memory.MemoryRows;  // undoes any earlier unapplied file too
            return Refused(line.fault, kOpenMemRefused);
        }
        for (int j = 0; j < kMemRowsPerLine; ++j) {
            const std::string_view row =
                std::string_view(line.value).substr(static_cast<std::size_t>(j) * 128, 128);
            image.SetRowText(kMemRowsPerLine * i + j + 1, row);
        }
    }
    // Reached only after all 128 lines decoded, so a partly good file never reaches MemoryBackup.
    memory.MemoryBackup = std::move(image);
    return Done();
}

StateFileReport SaveCPU(const std::string& path, StateSet& s) {
    if (path.empty()) return {};
    // The apply comes before the file is touched and stays done even if the write fails.
    Reg_ApplyCpu(s);
    const Cpu& cpu = s.live.cpu;
    CpuModuleRegisters regs;
    regs.R = cpu.GPR;
    regs.SP = cpu.SP;
    regs.PC = cpu.PC;
    regs.PSW = cpu.PSW;
    regs.IVTP = cpu.IVTP;
    regs.IMR = cpu.IMR;
    return WriteRecordLines("SaveCPU", path, {ModFile_EncodeCpu(regs)});
}

StateFileReport SaveDMA(const std::string& path, StateSet& s) {
    if (path.empty()) return {};
    // Applies units 9 to 12, the same units that are then read for the file.
    for (int u = 9; u <= 12; ++u) Reg_ApplyDma(s, u, u);
    IoGroupModuleRegisters units;
    for (int k = 0; k < 4; ++k) units[k] = LiveUnit(s.live, 9 + k, true);
    return WriteRecordLines("SaveDMA", path, {ModFile_EncodeDma(units)});
}

StateFileReport SavePer(const std::string& path, int groupShown, StateSet& s) {
    if (path.empty()) return {};
    // All eight controller units are applied, although only the four of the shown group are
    // written.
    for (int u = 1; u <= 8; ++u) Reg_ApplyKp(s, u, u);
    const int first = groupShown == 1 ? 1 : 5;
    IoGroupModuleRegisters units;
    for (int k = 0; k < 4; ++k) units[k] = LiveUnit(s.live, first + k, false);
    return WriteRecordLines("SavePer", path, {ModFile_EncodePer(units)});
}

// Reads MemoryRows, not MemoryBackup, so the rows OpenMem placed in MemoryBackup are not what this
// writes.
StateFileReport SaveMem(const std::string& path, const MemoryImages& memory) {
    if (path.empty()) return {};
    std::vector<std::string> lines;
    lines.reserve(kMemFileLines);
    std::string rows;
    // Line i joins rows 16i + 1 to 16i + 16 in order, the same mapping OpenMem uses when reading.
    for (int i = 0; i < kMemFileLines; ++i) {
        rows.clear();
        for (int j = 1; j <= kMemRowsPerLine; ++j) {
            rows += memory.MemoryRows.RowText(kMemRowsPerLine * i + j);
        }
        lines.push_back(MemFile_EncodeLine(rows));
    }
    return WriteRecordLines("SaveMem", path, lines);
}

}  // namespace drimo
