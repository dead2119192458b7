/*
 * Writes and reads the context file: a time line, then one block, or two when the time is nonzero.
 * Each block is a run-length-coded memory image followed by every start value of sections 2 to 13
 * and the statistics records. The item lists are templates over a walker: ItemWriter turns each
 * item into a line, and ItemReader takes the next line back into the same item with range and
 * shape checks. Both directions therefore visit the same items in the same order. The reader
 * shares the line position and a stage number with its caller; after its first failure it reads
 * nothing more and keeps the error and stage of that failure.
 */
#include "core/statefiles/context_file.h"

#include <charconv>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "core/model/notation.h"
#include "core/statefiles/delimited_fields.h"
#include "core/statefiles/module_file.h"

namespace drimo {
namespace {

// The upper bound for 32-bit items.
constexpr int64_t kMaxI32 = std::numeric_limits<int32_t>::max();
constexpr int kMemLines = kMemFileLines;

// ---- the two walkers -----------------------------------------------------------------------

// Writes every item it is shown.
class ItemWriter {
  public:
    // Ranges, stages and cross checks are ignored here; the writer only appends lines.
    explicit ItemWriter(std::vector<std::string>& out) : out_(out) {}
    void Stage(int) {}
    template <typename T>
    void Num(T& v, int64_t, int64_t) {
        out_.push_back(Context_NumberLine(static_cast<int64_t>(v)));
    }
    template <typename T>
    void Flag(T& v) {
        Num(v, 0, 1);
    }
    // Sixteen '0'/'1' characters, exactly the shape ItemReader::Word demands.
    void Word(uint16_t& v) {
        char bits[16];
        WriteBits16(v, bits);
        out_.emplace_back(bits, 16);
    }
    // The whole line, unquoted; the reader takes Text back with Next, not NextField, so embedded
    // commas survive.
    void Text(std::string& v) { out_.push_back(v); }
    void TextOneOf(std::string& v, std::initializer_list<std::string_view>) { Text(v); }
    // Lines nothing uses: always their start-value default.
    void Reserved(int32_t value) { out_.push_back(Context_NumberLine(value)); }
    void Signal(std::string& v, int) { Text(v); }
    void TextWhere(std::string& v, bool (*)(std::string_view)) { Text(v); }
    void Check(bool) {}

  private:
    std::vector<std::string>& out_;
};

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool AllOf(std::string_view s, bool (*pred)(char)) {
    for (char c : s)
        if (!pred(c)) return false;
    return true;
}
bool IsBit(char c) {
    return c == '0' || c == '1';
}
bool IsDecimal(char c) {
    return c >= '0' && c <= '9';
}

// The shape each stored snapshot entry must have.
bool SignalEntryValid(int index, std::string_view v) {
    // Registers 75..104 take exactly four hex digits; "0A3f" passes and "A3F" fails.
    if (index >= 75 && index <= 104 && index != 99) return v.size() == 4 && AllOf(v, IsHexDigit);
    // The mask register is one digit, ABUS four; the defaults hold "0000" and "0" there.
    if (index == 99 || index == 153)
        return (v.size() == 1 || v.size() == 4) && AllOf(v, IsHexDigit);
    if (index == 152) return !v.empty() && v.size() <= 19 && AllOf(v, IsDecimal);
    // A one-character entry must be 0, 1 or 2, so "1" passes and "3" fails; longer entries must be
    // 2..16 binary digits, as in "01010101".
    if (v.size() == 1) return v[0] >= '0' && v[0] <= '2';  // a signal level
    return !v.empty() && v.size() <= 16 && AllOf(v, IsBit);
}

// Reads every item it is shown from the lines; after the first failure it reads nothing more.
class ItemReader {
  public:
    // pos and stage are the caller's variables, so every line consumed and every Stage call is
    // seen by the caller at once.
    ItemReader(const std::vector<std::string>& lines, std::size_t& pos, int& stage)
        : lines_(lines), pos_(pos), stage_(stage) {}

    void Stage(int s) {
        // Frozen after a failure, so the stage reported is the one in which the reading stopped.
        if (!failed_) stage_ = s;
    }
    template <typename T>
    void Num(T& v, int64_t lo, int64_t hi) {
        const std::string* line = NextField();
        if (!line) return;
        int64_t value = 0;
        if (!ParseNumber(*line, value)) return Fail(kErrBadValue);
        // Both the item's range and the target type's limits apply: 40000 into an int16_t fails as
        // out of range even when hi is kMaxI32.
        if (value < lo || value > hi || value < std::numeric_limits<T>::min() ||
            value > std::numeric_limits<T>::max()) {
            return Fail(kErrOutOfRange);
        }
        v = static_cast<T>(value);
    }
    template <typename T>
    void Flag(T& v) {
        Num(v, 0, 1);
    }
    void Word(uint16_t& v) {
        const std::string* line = NextField();
        if (!line) return;
        // Exactly sixteen '0'/'1' characters, as ItemWriter::Word writes them; blanks or fifteen
        // digits fail.
        if (line->size() != 16 || !AllOf(*line, IsBit)) return Fail(kErrBadValue);
        v = BitsToWord(*line);
    }
    void Text(std::string& v) {
        // Takes the line as it stands and never fails except past the end.
        const std::string* line = Next();
        if (line) v = *line;
    }
    void TextOneOf(std::string& v, std::initializer_list<std::string_view> allowed) {
        const std::string* line = NextField();
        if (!line) return;
        // Exact, case-sensitive match against the field: "cpu" fails where "CPU" is allowed.
        for (std::string_view a : allowed) {
            if (*line == a) {
                v = *line;
                return;
            }
        }
        Fail(kErrBadValue);
    }
    // The line is consumed without being looked at.
    void Reserved(int32_t) { Next(); }
    void TextWhere(std::string& v, bool (*valid)(std::string_view)) {
        const std::string* line = NextField();
        if (!line) return;
        if (!valid(*line)) return Fail(kErrBadValue);
        v = *line;
    }
    void Signal(std::string& v, int index) {
        const std::string* line = NextField();
        if (!line) return;
        if (!SignalEntryValid(index, *line)) return Fail(kErrBadValue);
        v = *line;
    }
    void Check(bool ok) {
        // A cross check is reported at the position after the last item it depends on.
        if (!ok) Fail(kErrOutOfRange);
    }

    const std::string* Next() {
        if (failed_) return nullptr;
        // Running out of lines is a failure, so a short file stops at the first missing item.
        if (pos_ >= lines_.size()) {
            Fail(kErrPastEnd);
            return nullptr;
        }
        // The pointer is into the caller's vector and stays valid while that vector does.
        return &lines_[pos_++];
    }
    // Items that can hold no comma or quote are read as one delimited field of their line; free
    // texts (file names, signal names) keep their whole line, so that what was written comes back.
    const std::string* NextField() {
        const std::string* line = Next();
        if (!line) return nullptr;
        // field_ is reused, so the returned pointer is valid only until the next NextField call.
        field_ = FirstDelimitedField(*line);
        return &field_;
    }
    void Fail(int number) {
        if (failed_) return;
        failed_ = true;
        // pos_ has already moved past the line just taken, so it is that line's 1-based number; a
        // read past the end reports the line count.
        error_ = FileError{FileErrorKind::Other, number, "line " + std::to_string(pos_)};
    }
    bool failed() const { return failed_; }
    const FileError& error() const { return error_; }

    // An integer with blanks around it; nothing else.
    static bool ParseNumber(std::string_view s, int64_t& value) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        // Blanks and one leading '+' are stripped, so " 42 " gives 42, "+7" gives 7 and "-3" gives
        // -3; "4 2", "" and " " fail.
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        if (s.empty()) return false;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
        // Rejects trailing text such as "12x" and values outside int64_t.
        return r.ec == std::errc() && r.ptr == s.data() + s.size();
    }

  private:
    const std::vector<std::string>& lines_;
    std::size_t& pos_;
    int& stage_;
    bool failed_ = false;
    FileError error_;
    std::string field_;
};

// ---- cross checks ---------------------------------------------------------------------------

// Periods whole system clocks, and at least one present group that stops the clock loop.
bool ClocksUsable(const ConfigItems& c) {
    // Also keeps the modulo below from dividing by zero, even when an earlier read failed and
    // TimeStep was never filled.
    if (c.TimeStep <= 0) return false;
    bool anyStop = false;
    for (ClockGroup g : kClockGroups) {
        const int32_t period = c.ClockPeriod[g];
        // Every period must be a whole multiple of TimeStep: with TimeStep 5, a period of 15
        // passes and 12 fails.
        if (period <= 0 || period % c.TimeStep != 0) return false;
        if (c.ClockStop[g] == 1 && GroupPresent(c, g)) anyStop = true;
    }
    return anyStop;
}

// The control word register: empty, a mixed word of 52 bits or a vertical one of 16.
bool MicroInstructionValid(std::string_view s) {
    // Lengths 0, 52 or 16 only, all binary digits.
    return (s.empty() || s.size() == 52 || s.size() == 16) && AllOf(s, IsBit);
}

// The microprogram counter must address the store of the unit's kind.
bool MicroCounterValid(int32_t kind, int32_t mPC) {
    static constexpr int32_t kStoreSize[4] = {512, 244, 306, 312};
    // Kind selects a store size: kind 1 with mPC 250 fails here, though it passed the 0..511 range
    // of its item.
    return kind >= 0 && kind <= 3 && mPC >= 0 && mPC < kStoreSize[kind];
}

// ---- the items of sections 2 to 13, in file order ---------------------------------------------

template <typename V>
void Section2(V& v, ConfigItems& c) {
    v.Stage(3);
    // Read first in the block because Section13 checks mPC against it later in the same walk.
    v.Num(c.ControlUnitKind, 0, 3);
    v.Num(c.MemAccessTime, 0, kMaxI32);
    for (int d = 1; d <= kDeviceCount; ++d) {
        v.Num(c.DeviceAccessTime[d], 0, kMaxI32);
        v.Num(c.UnitAddress[d], 0, 63);
        v.Num(c.IntrPulse[d], 0, kMaxI32);
    }
    // The stage values only tell where reading stopped; they are not line counts.
    v.Stage(4);
    for (ClockGroup g : kClockGroups) {
        v.Num(c.ClockPeriod[g], 1, kMaxI32);
        v.Flag(c.ClockStop[g]);
    }
    v.Num(c.time_ON, 0, kMaxI32);
    v.Num(c.UnitCount[IoGroup::KP1], 0, 4);
    v.Num(c.UnitCount[IoGroup::KP2], 0, 4);
    v.Num(c.UnitCount[IoGroup::DMA], 0, 4);
    v.Flag(c.FaultUnitOn);
    v.Num(c.TimeStep, 1, kMaxI32);
    v.Flag(c.SystemLayoutFlag);
    // Placed after TimeStep is read, since ClocksUsable uses both it and every period.
    v.Check(ClocksUsable(c));
}

template <typename V>
void Section3(V& v, DisplayState& d) {
    v.TextOneOf(d.SidePanelView, {"Parameters", "CPU"});
    v.Flag(d.ServicesViewShown);
    v.Num(d.Broj_startnih_ekrana, 1, 2);
    v.Num(d.SavedSignalModule, -1, 13);
    v.Stage(5);
    v.Text(d.MnemonicView);
    v.Flag(d.DisplayValid);
    for (int i = 0; i < 4; ++i) v.Reserved(0);
    v.Flag(d.StepPanelShown);
    for (int16_t& f : d.StopRequest) v.Flag(f);
    v.Num(d.CpuSubBlock, 0, 5);
    for (int16_t& f : d.SubBlockTextFlags) v.Flag(f);
    v.Num(d.GprPage, 1, 4);
    v.Num(d.FlogPage, 1, 4);
    v.Num(d.FshfPage, 1, 2);
    // Always written as 1 and skipped on reading.
    v.Reserved(1);  // a fifth page that no window sets
    v.Num(d.FzonePage, 1, 2);
}

template <typename V>
void Sections4And5(V& v, DisplayState& d) {
    v.Stage(6);
    for (int i = 0; i < kSignalTableSize; ++i) {
        // Only entries with a start value are stored, in index order, each checked against the
        // shape of its own index.
        if (SignalTableEntryHasStart(i)) v.Signal(d.SignalTable[static_cast<std::size_t>(i)], i);
    }
    for (int16_t& f : d.ModuleFromFile) v.Flag(f);
    for (std::string& name : d.ModuleFileNames) v.Text(name);
    v.Num(d.ShowChangeHexFormat, 0, 1);
    v.Flag(d.ComboSelectEnabled);
    v.Flag(d.SignalListsLoaded);
    v.Num(d.SecondScreenModule, 0, 13);
    v.Flag(d.ModuleListInitialised);
}

template <typename V>
void Section6(V& v, CpuStartValues& c) {
    v.Stage(7);
    v.Word(c.ABUS);
    v.Word(c.DBUS);
    v.Word(c.IRH);
    v.Word(c.IRL);
    v.Word(c.PC);
    v.Word(c.SP);
    v.Flag(c.HaltFlag);
    for (uint16_t& r : c.GPR) v.Word(r);
    v.Word(c.PSW);
    v.Word(c.X);
    v.Word(c.Y);
    v.Word(c.MAR);
    v.Word(c.MDR);
    v.Word(c.IVTP);
    v.Stage(71);
    BusLineValues& b = c.BusLines;
    // The initializer list sets the file order of the bus lines, independent of the order of the
    // fields in BusLineValues.
    for (int16_t* f : {&b.hldr, &b.hlda, &b.FCBUS, &b.RDBUS, &b.WRBUS, &b.intr1, &b.intr2, &b.intr3,
                       &b.inta1, &b.inta2, &b.inta3, &b.inm}) {
        v.Flag(*f);
    }
    v.Reserved(0);
    v.Stage(710);
    for (int16_t& f : c.DecoderOutputs) v.Flag(f);
    v.Stage(711);
    v.Text(c.Mnemonic);
    // The only 64-bit item, nonnegative.
    v.Num(c.sys_time, 0, std::numeric_limits<int64_t>::max());
    v.Flag(c.FFC);
    v.Flag(c.DFFC);
    v.Flag(c.FfcReadFlipFlop);
    v.Flag(c.FHOLD);
    v.Flag(c.HldaFlipFlop);
    for (int16_t& f : c.BusCycleFlipFlops) v.Flag(f);
    v.Stage(712);
    for (int i = 0; i < 3; ++i) v.Reserved(0);
    for (int16_t& f : c.PINTR) v.Flag(f);
    for (int16_t& f : c.PRIRR) v.Flag(f);
    for (int16_t& f : c.IMR) v.Flag(f);
    v.Stage(713);
    v.Flag(c.PRINM);
    v.Flag(c.TRINM);
    v.Flag(c.PRINS);
    v.Flag(c.PRCOD);
    v.Flag(c.PRADR);
}

template <typename V>
void Sections7And8(V& v, MemModuleStartValues& m, BusRunStartValues& b) {
    v.Stage(72);
    v.Reserved(0);
    // kRowCount itself is accepted.
    v.Num(m.DumpPosition, 0, MemoryImage::kRowCount);
    v.Reserved(0);
    v.Reserved(100);
    v.Flag(m.DbusDrive);
    v.Flag(m.FcbusEnable);
    v.Flag(m.FcbusValue);
    v.Num(m.MemStepCounter, 0, 2);
    v.Num(m.MemTime, std::numeric_limits<int32_t>::min(), kMaxI32);
    v.Flag(m.MemReadLatch);
    v.Flag(m.MemWriteLatch);
    v.Word(m.PDR);
    for (int16_t& f : b.BusDriven) v.Flag(f);
    for (int16_t& f : b.TickFlags) v.Flag(f);
    v.Stage(73);
    // The same texts RunModeName gives; any other line fails.
    v.TextOneOf(b.RunMode, {"", "Clk+", "Ins+", "Prg+", "Demo", "Clear", "Clear_ne"});
    v.Reserved(0);
}

template <typename V>
void Section9(V& v, std::array<DeviceState, kDeviceCount>& devices) {
    for (DeviceState& d : devices) {
        // Sixteen register/valid pairs per device, interleaved.
        for (std::size_t i = 0; i < 16; ++i) {
            v.Word(d.DeviceRegisters[i]);
            v.Flag(d.DeviceValid[i]);
        }
        v.Num(d.DeviceEntry, 0, 15);
        v.Word(d.UnitDRAUX);
        v.Word(d.DevicePRP);
        v.Flag(d.DeviceRQ);
        v.Num(d.DeviceTime, std::numeric_limits<int32_t>::min(), kMaxI32);
        v.Num(d.DeviceStepCounter, 0, 2);
    }
}

template <typename V>
void Sections10To12(V& v, StartValueStore& s) {
    v.Stage(8);
    for (int16_t& f : s.DaisyChainIn) v.Flag(f);
    for (KpState& k : s.Kp) {
        v.Word(k.KpDR);
        v.Word(k.KpCR);
        v.Word(k.KpSR);
        v.Word(k.KpIER);
        v.Flag(k.FFldCR);
        v.Flag(k.RDDR);
        v.Flag(k.WRDR);
        v.Flag(k.rds);
        v.Flag(k.wrs);
        v.Flag(k.FFintr);
        v.Flag(k.FFinta);
        v.Flag(k.DstFFintr);
        v.Flag(k.DFFinta);
        v.Flag(k.intr);
        v.Flag(k.INTR);
        v.Reserved(0);
        v.Num(k.PulseCounter, std::numeric_limits<int32_t>::min(), kMaxI32);
        v.Num(k.CNTkp, 0, 7);
        v.Num(k.CNTkc, 0, 3);
        v.Flag(k.out.dbusDrive);
        v.Flag(k.out.fcbusDrive);
        v.Flag(k.out.fcbusValue);
        v.Flag(k.out.intrDrive);
    }
    v.Stage(9);
    for (DmaState& d : s.Dma) {
        for (uint16_t* w :
             {&d.DmaDR, &d.DmaCR, &d.DmaSR, &d.DmaIER, &d.DmaWCR, &d.DmaAR1, &d.DmaAR2}) {
            v.Word(*w);
        }
        v.Flag(d.FFldCR);
        v.Flag(d.RDDR);
        v.Flag(d.WRDR);
        v.Flag(d.rds);
        v.Flag(d.wrs);
        v.Flag(d.FFC);
        v.Flag(d.DFFC);
        v.Flag(d.FDFFC);
        v.Flag(d.FFintr);
        v.Flag(d.DstFFintr);
        v.Flag(d.FFinta);
        v.Flag(d.DFFinta);
        v.Flag(d.intr);
        v.Flag(d.INTRm);
        v.Reserved(0);
        v.Flag(d.FFhlda);
        v.Flag(d.hldr);
        v.Reserved(0);
        v.Reserved(0);
        v.Flag(d.FFhold);
        v.Reserved(0);
        v.Num(d.PulseCounter, std::numeric_limits<int32_t>::min(), kMaxI32);
        v.Flag(d.rd);
        v.Flag(d.wr);
        v.Flag(d.rdIssued);
        v.Flag(d.wrIssued);
        v.Num(d.DmaStepPer, 0, 7);
        v.Num(d.DmaStepBus, 0, 3);
        v.Num(d.DmaStepMem, 0, 18);
        DmaBusOutputs& o = d.out;
        for (uint8_t* f :
             {&o.dbusDrive, &o.abusDrive, &o.rdbusDrive, &o.wrbusDrive, &o.fcbusDrive, &o.hldrDrive,
              &o.intrDrive, &o.rdbusValue, &o.wrbusValue, &o.fcbusValue}) {
            v.Flag(*f);
        }
    }
}

template <typename V>
void Section13(V& v, SignalLists& l, ControlUnitStartValues& cu, int32_t kind) {
    v.Stage(10);
    // Any 32-bit value is accepted here.
    v.Num(l.SignalListsState, std::numeric_limits<int32_t>::min(), kMaxI32);
    // Each count is bounded by its list's size, and every list element is walked whatever the
    // count.
    v.Num(l.CpuSignalCount, 0, static_cast<int64_t>(l.CpuSignalNames.size()));
    v.Num(l.FirstScreenCount, 0, static_cast<int64_t>(l.FirstScreenList.size()));
    v.Num(l.SecondScreenCount, 0, static_cast<int64_t>(l.SecondScreenList.size()));
    v.Num(l.ModuleSignalCount, 0, static_cast<int64_t>(l.ModuleSignalList.size()));
    for (std::string& s : l.CpuSignalNames) v.Text(s);
    for (std::string& s : l.FirstScreenList) v.Text(s);
    for (std::string& s : l.SecondScreenList) v.Text(s);
    for (std::string& s : l.MemSignalNames) v.Text(s);
    for (std::string& s : l.ModuleSignalList) v.Text(s);
    for (auto& unit : l.DmaSignalNames)
        for (std::string& s : unit) v.Text(s);
    for (auto& unit : l.KpSignalNames)
        for (std::string& s : unit) v.Text(s);
    v.TextWhere(cu.MicroInstruction, MicroInstructionValid);
    // First the range any kind could use, then the store of the kind read in Section2.
    v.Num(cu.mPC, 0, 511);
    v.Check(MicroCounterValid(kind, cu.mPC));
    v.Num(cu.StepCounter, 0, 255);
}

template <typename V>
void Sections2To13(V& v, StartValueStore& s) {
    // The walk order here is the file order, shared by reading and writing.
    Section2(v, static_cast<ConfigItems&>(s));
    Section3(v, s.Display);
    Sections4And5(v, s.Display);
    Section6(v, s.Cpu);
    Sections7And8(v, s.MemModule, s.BusRun);
    Section9(v, s.Devices);
    Sections10To12(v, s);
    Section13(v, s.Display.Signals, s.ControlUnit, s.ControlUnitKind);
}

// ---- blocks ---------------------------------------------------------------------------------

void WriteBlock(const ContextBlock& block, std::vector<std::string>& out) {
    std::string rows;
    // Memory comes first: kMemLines lines, each the concatenated texts of kMemRowsPerLine rows
    // numbered from 1, so line k holds rows kMemRowsPerLine*k+1 to kMemRowsPerLine*(k+1).
    for (int k = 0; k < kMemLines; ++k) {
        rows.clear();
        for (int j = 1; j <= kMemRowsPerLine; ++j) {
            rows += block.Memory.RowText(kMemRowsPerLine * k + j);
        }
        out.push_back(MemFile_EncodeLine(rows));
    }
    // Copied because the walkers take mutable references, while the block is const here.
    StartValueStore values = block.Values;
    ItemWriter writer(out);
    Sections2To13(writer, values);
    const int32_t n = block.Values.Display.StatRecordCount;
    out.push_back(Context_NumberLine(n));
    out.push_back(block.StatisticsFlag);
    out.push_back(block.CheckMark);
    // Records follow only when the flag is "DA" and the count is not negative. Missing records are
    // written as empty lines, so exactly n lines follow, as the reader expects.
    if (block.StatisticsFlag == "DA" && n > -1) {
        for (int32_t k = 0; k < n; ++k) {
            out.push_back(static_cast<std::size_t>(k) < block.StatRecords.size()
                              ? block.StatRecords[static_cast<std::size_t>(k)]
                              : std::string());
        }
    }
}

bool StatRecordValid(std::string_view s) {
    // At most 38 printable ASCII characters; an empty record passes.
    if (s.size() > 38) return false;
    for (char c : s)
        if (c < ' ' || c > '~') return false;
    return true;
}

// Reads one block from pos; on a failure returns it and leaves block half filled.
std::optional<ContextParseFailure> ReadBlock(const std::vector<std::string>& lines,
                                             std::size_t& pos, int& stage, ContextBlock& block) {
    for (int k = 0; k < kMemLines; ++k) {
        if (pos >= lines.size()) {
            return ContextParseFailure{stage, RleFault::None,
                                       FileError{FileErrorKind::Other, kErrPastEnd, "past end"}};
        }
        // Only the first delimited field of the line is decoded; a decode fault is returned with
        // the decoder's fault and an empty FileError.
        auto line = MemFile_DecodeLine(FirstDelimitedField(lines[pos++]));
        if (!line.ok()) return ContextParseFailure{stage, line.fault, {}};
        // Each decoded line is cut into 128-character row texts, rows numbered from 1.
        for (int j = 0; j < kMemRowsPerLine; ++j) {
            block.Memory.SetRowText(
                kMemRowsPerLine * k + j + 1,
                std::string_view(line.value).substr(static_cast<std::size_t>(j) * 128, 128));
        }
    }
    ItemReader reader(lines, pos, stage);
    Sections2To13(reader, block.Values);
    // Checked before the statistics so that an earlier failure is not overwritten.
    if (reader.failed()) return ContextParseFailure{stage, RleFault::None, reader.error()};

    reader.Stage(11);
    int32_t n = 0;
    // Read as a 32-bit count: a file with more than 32767 records is one the program writes.
    reader.Num(n, -1, kMaxI32);
    // Any text is taken; only "DA" means recording on.
    reader.Text(block.StatisticsFlag);
    reader.Text(block.CheckMark);
    if (!reader.failed()) {
        // Stored only once the three lines have been read without failure.
        block.Values.Display.StatRecordCount = n;
        block.StatRecords.clear();
        if (block.StatisticsFlag == "DA" && n > -1) {
            // The count is checked against the lines left before any are read, so a huge n fails
            // at once; pos never exceeds lines.size(), so the subtraction cannot wrap.
            if (static_cast<std::size_t>(n) > lines.size() - pos) {
                reader.Fail(kErrPastEnd);
            } else {
                for (int32_t k = 0; k < n; ++k) {
                    const std::string& record = lines[pos++];
                    if (!StatRecordValid(record)) {
                        reader.Fail(kErrBadValue);
                        break;
                    }
                    block.StatRecords.push_back(record);
                }
            }
        }
    }
    if (reader.failed()) return ContextParseFailure{stage, RleFault::None, reader.error()};
    return std::nullopt;
}

}  // namespace

std::string Context_NumberLine(int64_t value) {
    // A blank before a nonnegative value and one after every value: 5 gives " 5 ", 0 gives " 0 "
    // and -3 gives "-3 ".
    std::string s = value < 0 ? "" : " ";
    s += std::to_string(value);
    s += ' ';
    return s;
}

std::vector<std::string> Context_FormatFile(const ContextFile& file) {
    std::vector<std::string> out;
    // A size estimate only; the vector grows as needed.
    out.reserve(1 + 2 * (kContextBlockLines + 64));
    out.push_back(Context_NumberLine(file.Time));
    WriteBlock(file.A, out);
    // The reader expects a second block exactly when the time line is nonzero.
    if (file.Time != 0 && file.B) WriteBlock(*file.B, out);
    return out;
}

ContextParseResult Context_ParseFile(const std::vector<std::string>& lines) {
    ContextParseResult result;
    // Stage 2 covers the time line and the memory lines before ItemReader sets its own stages.
    int stage = 2;
    std::size_t pos = 0;
    auto fail = [&](ContextParseFailure f) {
        result.failure = f;
        return result;
    };
    if (lines.empty()) {
        return fail({stage, RleFault::None, FileError{FileErrorKind::Other, kErrPastEnd, ""}});
    }
    int64_t time = 0;
    // The time line must be a nonnegative integer; "-1" or "abc" fails with a bad-value error.
    if (!ItemReader::ParseNumber(FirstDelimitedField(lines[pos++]), time) || time < 0) {
        return fail({stage, RleFault::None, FileError{FileErrorKind::Other, kErrBadValue, ""}});
    }
    ContextFile file;
    file.Time = time;
    // On any failure result.file stays empty and only result.failure is set.
    if (auto f = ReadBlock(lines, pos, stage, file.A)) return fail(*f);
    if (time != 0) {
        file.B.emplace();
        if (auto f = ReadBlock(lines, pos, stage, *file.B)) return fail(*f);
    }
    result.file = std::move(file);
    return result;
}

}  // namespace drimo
