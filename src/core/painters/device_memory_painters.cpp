/*
 * Paints the windows of one peripheral device (181, 1811, 1812, 18121, 1813) and of the memory
 * module (19, 191, 192), and lists each window's controls. Device painters first copy one device's
 * state into a flat Dev through DeviceFacts. Memory painters read the machine's MemoryModule, or a
 * static idle one. Most of a window is a constexpr table of rows, each a test and a
 * blank-separated list of control names. Section sets the pen from the test and paints every name,
 * Fixed writes constant colours without the pen, and BusLineSection shows undriven bus lines in
 * their high-impedance colour. DeviceMemoryControls walks the same tables and strings to name what
 * each painter writes.
 */
#include "core/painters/device_memory_painters.h"

#include <array>
#include <cstddef>
#include <span>

#include "core/model/machine.h"
#include "core/model/notation.h"
#include "core/painters/snapshot_entries.h"

namespace drimo {

namespace {

using SV = std::string_view;

// A section's controls are written as one list of names separated by blanks, so a table row
// reads like the window's wire: its test, then everything drawn in its colour.
template <class Fn>
void ForEachName(SV list, Fn&& fn) {
    // Runs of blanks, and blanks at either end, yield no empty names: the inner loop skips blanks,
    // and a name is passed only once j has moved past i. Example: " a  b" yields "a", then "b".
    std::size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && list[i] == ' ') ++i;
        std::size_t j = i;
        while (j < list.size() && list[j] != ' ') ++j;
        if (j > i) fn(list.substr(i, j - i));
        i = j;
    }
}

// Paints each name in whatever colour the pen already holds; the caller sets that colour first.
void PaintList(const PainterPen& pen, FormState& form, SV list) {
    ForEachName(list, [&](SV c) { Pen_PaintControl(pen, form, c); });
}

void Section(PainterPen& pen, FormState& form, bool holds, SV list) {
    Pen_SetFromTest(pen, holds);
    PaintList(pen, form, list);
}

// A constant level, written without the pen.
void Fixed(FormState& form, Rgb colour, SV list) {
    ForEachName(list, [&](SV c) {
        // A Shape gets both a fill and a border colour. A Label gets only its fore colour. Every
        // other name gets only a border colour.
        if (c.starts_with("Shape")) form.SetFillColor(c, colour);
        if (c.starts_with("Label")) {
            form.SetForeColor(c, colour);
        } else {
            form.SetBorderColor(c, colour);
        }
    });
}

// Two hexadecimal digits: the last two of the four.
std::string LastTwoHex(std::int32_t value) {
    return Fmt_LongToHex4(value).substr(2);
}

std::string Hex4(std::uint16_t value) {
    return Fmt_LongToHex4(value);
}

// ---- the device ------------------------------------------------------------------------------

// What the device windows read of one device, as plain integers. A unit outside 1 to 12 reads
// as an idle device: every signal 0, step 0, entry 0.
struct Dev {
    // Every field defaults to zero, which is what an idle device shows.
    int pstart = 0, reqrd = 0, reqwr = 0, clVm = 0, Vmp = 0;
    int incENTRY = 0, access = 0, decTIME = 0, ldTIME = 0, stRQ = 0, clRQ = 0, RQ = 0;
    int REGin = 0, REGout = 0, ldPRP = 0, reqwr_done = 0, reqrd_done = 0;
    int incCNT = 0, ldCNT = 0, bv1 = 0;
    int T = 0;             // DeviceState, the decoder's step
    int counter = 0;       // DeviceCounter
    int entry = 0;         // DeviceEntryNumber, the copy the pass used
    int entryCounter = 0;  // DeviceEntryCounter
    // Indexed by register entry. ValidAt and VrAt return 0 for an index outside the table rather
    // than reading it.
    std::array<int, kDeviceRegisterCount> valid{};
    std::array<int, kDeviceRegisterCount> Vr{};
    std::array<std::uint16_t, kDeviceRegisterCount> regs{};
    std::uint16_t draux = 0, prp = 0, internalBus = 0;
    std::int32_t accessTime = 0, time = 0;

    // Paint_DeviceRegisters checks this before indexing regs with the entry.
    bool EntryInRange() const { return entry >= 0 && entry < kDeviceRegisterCount; }
    int ValidAt(int i) const {
        return i >= 0 && i < kDeviceRegisterCount ? valid[static_cast<std::size_t>(i)] : 0;
    }
    int VrAt(int i) const {
        return i >= 0 && i < kDeviceRegisterCount ? Vr[static_cast<std::size_t>(i)] : 0;
    }
};

Dev DeviceFacts(const SnapshotView& s, int unit) {
    Dev d;
    // A missing machine also gives the idle device.
    if (s.machine == nullptr || !IsIoDevice(unit)) return d;
    const IoUnits& io = s.machine->io;
    const auto u = static_cast<std::size_t>(unit);
    const PeripheralDevice& pd = io.dev[u];
    const DeviceSignals& g = pd.sig;
    d.pstart = pd.in.pstart;
    d.reqrd = pd.in.reqrd;
    d.reqwr = pd.in.reqwr;
    d.clVm = g.clVm;
    d.Vmp = g.Vmp;
    d.incENTRY = g.incENTRY;
    d.access = g.access;
    d.decTIME = g.decTIME;
    d.ldTIME = g.ldTIME;
    d.stRQ = g.stRQ;
    d.clRQ = g.clRQ;
    // RQ is taken from the clocked state q, while the other flags come straight from the signals.
    d.RQ = g.q.DeviceRQ;
    d.REGin = g.REGin;
    d.REGout = g.REGout;
    d.ldPRP = g.ldPRP;
    d.reqwr_done = g.reqwr_done;
    d.reqrd_done = g.reqrd_done;
    d.incCNT = g.incCNT;
    d.ldCNT = g.ldCNT;
    d.bv1 = g.bv1;
    d.T = g.Tdevice;
    d.counter = pd.st.DeviceStepCounter;
    d.entry = g.CurrentEntry;
    d.entryCounter = pd.st.DeviceEntry;
    for (std::size_t i = 0; i < kDeviceRegisterCount; ++i) {
        d.valid[i] = pd.st.DeviceValid[i];
        d.regs[i] = pd.st.DeviceRegisters[i];
        d.Vr[i] = g.Vr[i];
    }
    d.draux = pd.st.UnitDRAUX;
    d.prp = pd.st.DevicePRP;
    d.internalBus = g.RegisterOutput;
    // The access time is read per unit from the IoUnits table, not from the device's own state.
    d.accessTime = io.DeviceAccessTime[u];
    d.time = pd.st.DeviceTime;
    return d;
}

using DevTest = bool (*)(const Dev&);
// One wire of a device window: its test on Dev, and the names drawn in the colour that test gives.
struct DevRow {
    DevTest test;
    SV controls;
};

// Window 181. The constant levels come first, then the caption of the entry, then these.
constexpr SV k181Fixed = "Line44(1) Line19(1) Line17(0)";
// Painted in this order. A control named in two rows would keep the colour of the later row.
constexpr DevRow k181Rows[] = {
    {[](const Dev& d) { return d.pstart == 1; },
     "Line1(3) Line1(16) Line1(23) Line9(0) Line9(1) Line9(2) Label9(0) Label11(2) Shape4(2) "
     "Shape4(0)"},
    {[](const Dev& d) { return d.clVm == 1; }, "Line1(20) Line1(21) Label24(3)"},
    // Vmp leaves the valid-bit block for the eye only: the control unit does not take it.
    {[](const Dev& d) { return d.Vmp == 1; }, "Line1(14)"},
    {[](const Dev& d) { return d.incENTRY == 1; }, "Line1(6) Label9(1)"},
    {[](const Dev& d) { return d.access == 1; }, "Line41(1) Label24(2)"},
    // The control unit's lines to TIME and to RQ's gates leave it under heads.
    {[](const Dev& d) { return d.decTIME == 1; }, "Line1(18) Line41(0) Label9(10)"},
    {[](const Dev& d) { return d.ldTIME == 1; }, "Line1(17) Line42(1) Label9(9)"},
    {[](const Dev& d) { return d.stRQ == 1; }, "Line9(3) Line9(6) Label9(11)"},
    {[](const Dev& d) { return d.clRQ == 1; }, "Line9(4) Line9(5) Label9(12)"},
    // The flip-flop's own inputs: set without a stop, cleared by clRQ or a stop.
    {[](const Dev& d) { return d.stRQ == 1 && d.pstart == 0; }, "Line16"},
    {[](const Dev& d) { return d.clRQ == 1 || d.pstart == 1; }, "Line8(2)"},
    {[](const Dev& d) { return d.RQ == 1; }, "Line7(0) Line7(1) Label24(1)"},
    {[](const Dev& d) { return d.REGin == 1; }, "Line1(7) Line1(13) Label9(2) Label9(8)"},
    {[](const Dev& d) { return d.REGout == 1; }, "Line1(8) Line1(11) Label9(3) Label9(7)"},
    {[](const Dev& d) { return d.ldPRP == 1; }, "Line1(9) Line1(10) Label9(4) Label9(6)"},
    {[](const Dev& d) { return d.reqwr == 1; }, "Line1(1) Line1(5) Label9(5) Label11(0)"},
    {[](const Dev& d) { return d.reqwr_done == 1; }, "Line1(4) Label24(4)"},
    {[](const Dev& d) { return d.reqrd == 1; }, "Line1(19) Label11(1)"},
    {[](const Dev& d) { return d.reqrd_done == 1; }, "Line1(2) Label24(0)"},
};
// Captions that Paint_DeviceOverview writes directly; they are kept here only so
// DeviceMemoryControls lists them.
constexpr SV k181Values = "Label1(40) Label7(11) Label7(2) Label7(1) Label7(0)";

// Window 1811.
constexpr SV k1811FixedBlue = "Line45(1) Line46(0) Line46(1) Line46(6)";
constexpr SV k1811FixedRed = "Line44(1) Line9(6)";
// bit counts from the entry counter's lowest bit, which is bit 0.
struct EntryBitRow {
    int bit;
    SV controls;
};
// Each row follows one bit of the entry counter. Paint_DeviceEntryNumber reads that bit from the
// counter's binary text, counting from its last character.
constexpr EntryBitRow k1811EntryBits[] = {{0, "Line26 Line38"},
                                          {1, "Line25(1) Line46(3)"},
                                          {2, "Line27 Line46(2)"},
                                          {3, "Line28 Line39(1)"}};
struct ValidRow {
    int entry;
    SV controls;
};
// The valid-bit rows drawn for fixed entries. The middle row's bit is painted separately, on
// Line9(3).
constexpr ValidRow k1811Valid[] = {
    {0, "Line9(5)"}, {1, "Line9(4)"}, {14, "Line9(2)"}, {15, "Line9(1)"}};
// Decoder output V(k), k = 0 to 15.
constexpr SV k1811Outputs[] = {
    "Line36(0) Line36(4) Line36(5)",
    "Line36(1) Line36(6) Line39(0)",
    "Line40 Line43(4)",
    "Line41 Line43(5)",
    "Line42 Line43(6)",
    "Line43(0) Line43(7)",
    "Line44(0) Line43(8)",
    "Line45(0) Line43(9)",
    "Line46(4) Line43(10)",
    "Line47 Line43(11)",
    "Line48 Line43(12)",
    "Line49 Line43(13)",
    "Line50 Line43(14)",
    "Line51 Line43(15)",
    "Line52",
    "Line53 Line36(2) Line36(3)",
};
// The "Vr" rows: entries 0, 1, the middle row (-1), 14 and 15.
constexpr ValidRow k1811VrRows[] = {
    {0, "Line16(0) Line16(1) Line16(6) Shape4(2)"},
    {1, "Line16(2) Line16(7) Line16(8) Shape4(0)"},
    {-1, "Line16(5) Line16(9) Line16(10) Shape4(1)"},
    {14, "Line16(4) Line16(12) Line16(11) Shape4(3)"},
    {15, "Line16(3) Line16(13) Line16(14) Shape4(4)"},
};
// Captions set to the number of the entry the middle row stands for.
constexpr SV k1811MiddleCaptions = "Label1(24) Label1(27) Label1(37)";
// Shown only while the middle row stands for an entry from 3 to 13.
constexpr SV k1811MarksBefore = "Image5(2) Image5(3) Image5(5)";  // between entry 1 and the middle
constexpr SV k1811MarksAfter = "Image5(0) Image5(1) Image5(4)";   // between the middle and 14
// Names Paint_DeviceEntryNumber writes as literals rather than through a table, kept so the
// controls list covers them. Line43(4) to (15) are already listed through k1811Outputs.
constexpr SV k1811Others =
    "Line43(1) Line43(2) Line43(3) Line16(16) Line9(3) Line36(7) "
    "Line16(15) Shape9(0)";

// Window 1812. The Shape9 dots are junctions the drawing adds where a net branches.
constexpr SV k1812FixedRed = "Line44(8) Line78";
constexpr SV k1812FixedBlue = "Line36 Line55(0)";
// Line52 and Line53 show the step counter's two bits: Line52 is on for 1 or 3, and Line53 for 2 or
// 3. Example: counter 3 lights both, and counter 0 lights neither.
constexpr DevRow k1812Rows[] = {
    {[](const Dev& d) { return d.reqwr == 1; },
     "Line54(2) Line54(29) Line54(36) Label24(1) Shape9(1) Shape9(2)"},
    {[](const Dev& d) { return d.reqrd == 1; }, "Line54(35) Line55(1) Label24(0) Shape9(0)"},
    {[](const Dev& d) { return d.T == 0; },
     "Line54(0) Line54(13) Line54(27) Line54(37) Line42 Label24(4) Shape4(1) Shape4(5) "
     "Shape4(7)"},
    {[](const Dev& d) { return d.T == 1; },
     "Line54(5) Line54(6) Line54(15) Line54(38) Label24(5) Shape4(0) Shape4(2)"},
    {[](const Dev& d) { return d.T == 2; },
     "Line54(1) Line54(9) Line54(19) Line54(39) Label24(6) Shape4(3) Shape4(4)"},
    {[](const Dev& d) { return d.access == 1; },
     "Line46(0) Line46(3) Line54(4) Line54(41) Label24(2) Shape4(12) Shape9(3)"},
    {[](const Dev& d) { return d.RQ == 1; },
     "Line46(2) Line46(4) Line54(8) Line54(14) Line54(17) Line54(42) Label24(3) Shape4(6) "
     "Shape4(8) Shape4(9) Shape9(4)"},
    {[](const Dev& d) { return d.counter == 1 || d.counter == 3; }, "Line52"},
    {[](const Dev& d) { return d.counter == 2 || d.counter == 3; }, "Line53"},
    {[](const Dev& d) { return d.T == 0 && d.reqwr == 1; }, "Line54(3) Line54(11) Line54(12)"},
    {[](const Dev& d) { return d.T == 1 && d.RQ == 1 && d.access == 1; },
     "Line54(7) Line54(18) Line54(40)"},
    {[](const Dev& d) { return d.T == 2 && d.RQ == 1 && d.access == 1; }, "Line54(10)"},
    {[](const Dev& d) { return d.T == 1 && d.RQ == 0; }, "Line54(20) Line54(21) Line54(22)"},
    {[](const Dev& d) { return d.T == 2 && d.RQ == 0; }, "Line54(23) Line54(24) Line54(25)"},
    {[](const Dev& d) { return d.incCNT == 1; }, "Line46(1) Line54(16) Line54(43)"},
    {[](const Dev& d) { return d.ldCNT == 1; }, "Line47(0) Line47(1) Line47(2)"},
    {[](const Dev& d) { return d.bv1 == 1; }, "Line37(0) Line37(1) Line37(2) Line54(33)"},
};

// Window 18121. Outputs the model makes equal share one net.
constexpr DevRow k18121Rows[] = {
    {[](const Dev& d) { return d.T == 0; }, "Line42(2) Line42(8) Line54(0) Shape4(10)"},
    {[](const Dev& d) { return d.T == 1; }, "Line42(0) Line42(12) Line54(5) Shape4(5)"},
    {[](const Dev& d) { return d.T == 2; }, "Line42(1) Line42(6) Line54(1) Shape4(8)"},
    {[](const Dev& d) { return d.reqrd == 1; }, "Line54(29)"},
    {[](const Dev& d) { return d.reqwr == 1; }, "Line54(2)"},
    {[](const Dev& d) { return d.RQ == 1; },
     "Line42(5) Line42(9) Line42(10) Line54(16) Line54(32) Line54(40) Shape4(6) Shape4(7) "
     "Shape4(13)"},
    {[](const Dev& d) { return d.access == 1; },
     "Line54(14) Line54(15) Line55(1) Line55(2) Line55(8) Shape4(2) Shape4(4) Shape4(14)"},
    {[](const Dev& d) { return d.reqrd_done == 1; },
     "Line54(30) Line54(39) Line54(41) Line54(42) Line54(43) Shape4(1) Shape4(9) Shape9(0)"},
    {[](const Dev& d) { return d.reqwr_done == 1; },
     "Line54(26) Line54(35) Line54(36) Line54(37) Line55(4) Shape4(0) Shape4(11)"},
    {[](const Dev& d) { return d.incENTRY == 1; }, "Line54(33) Line54(38) Line55(0) Shape4(12)"},
    {[](const Dev& d) { return d.T == 1 && d.RQ == 1 && d.access == 0; }, "Line54(17)"},
    {[](const Dev& d) { return d.T == 2 && d.RQ == 1 && d.access == 0; },
     "Line54(11) Line54(12) Line54(13)"},
    {[](const Dev& d) { return d.decTIME == 1; }, "Line54(10)"},
    // A read starts whether or not its entry was ever written.
    {[](const Dev& d) { return d.T == 0 && d.reqrd == 1; }, "Line54(28)"},
    {[](const Dev& d) { return d.T == 0 && d.reqwr == 1; }, "Line54(3) Line54(4) Line54(6)"},
    {[](const Dev& d) { return d.ldTIME == 1; }, "Line55(5) Line54(7) Line54(8) Shape4(3)"},
};

// Window 1813.
constexpr SV k1813Fixed = "Line1(0) Line1(8) Line19(0) Line17(1)";
// Painted always on by Paint_DeviceRegisters.
constexpr SV k1813VofN = "Line32(5) Line32(0) Line32(1) Line32(4) Line32(7) Shape2 Shape3";
constexpr SV k1813StVm = "Line10 Line11(0) Line32(6) Shape5";
constexpr SV k1813Bus = "Line2(0) Line2(6) Line6(3)";
constexpr SV k1813IndexCaptions = "Label1(44) Label1(48) Label1(0) Label1(38) Label1(45)";
// Names Paint_DeviceRegisters writes one by one, listed here only for DeviceMemoryControls.
constexpr SV k1813Singles =
    "Label7(0) Line33(0) Line34(2) Line32(3) Line8(0) Line2(5) "
    "Line11(2) Label16(0) Label7(3) Label7(7) Label7(9) Label7(12) "
    "Line7(2) Label1(3)";
// The table of the sixteen registers (30 to 45) and their valid bits (46 to 61).
constexpr SV k1813Table =
    "Label7(30) Label7(31) Label7(32) Label7(33) Label7(34) Label7(35) Label7(36) Label7(37) "
    "Label7(38) Label7(39) Label7(40) Label7(41) Label7(42) Label7(43) Label7(44) Label7(45) "
    "Label7(46) Label7(47) Label7(48) Label7(49) Label7(50) Label7(51) Label7(52) Label7(53) "
    "Label7(54) Label7(55) Label7(56) Label7(57) Label7(58) Label7(59) Label7(60) Label7(61)";

// The entry number as it stands, without a range check, so an entry out of range still shows its
// number.
std::string EntryText(const Dev& d) {
    return std::to_string(d.entry);
}

// ---- the memory module -----------------------------------------------------------------------

const MemoryModule& Mem(const SnapshotView& s) {
    // With no machine, every memory window reads this one default-constructed module.
    static const MemoryModule kIdle{};
    return s.machine != nullptr ? s.machine->mem : kIdle;
}

using MemTest = bool (*)(const MemoryModule&);
struct MemRow {
    MemTest test;
    SV controls;
};

constexpr MemRow k19Rows[] = {
    {[](const MemoryModule& m) { return m.sig.rds == 1; },
     "Line1(4) Line1(14) Label3 Label24(4) Shape4(6)"},
    {[](const MemoryModule& m) { return m.sig.wrs == 1; }, "Line1(5) Label24(0)"},
    {[](const MemoryModule& m) { return m.sig.rw == 1; }, "Line1(13) Line1(17) Label4"},
    {[](const MemoryModule& m) { return m.sig.decCNT == 1; }, "Line1(18) Line1(19) Label11(1)"},
    {[](const MemoryModule& m) { return m.sig.ldCNT == 1; }, "Line1(20) Line1(21) Label11(0)"},
    {[](const MemoryModule& m) { return m.sig.access == 1; }, "Line1(7) Line1(22) Label11(2)"},
    {[](const MemoryModule& m) { return m.sig.fcbus == 1; }, "Line1(15) Label10"},
    {[](const MemoryModule& m) { return m.sig.OEfcbus == 1; }, "Line1(16) Label9"},
    // The control unit's two lines into the operating unit leave its block under heads, as its
    // others into the bus control unit do.
    {[](const MemoryModule& m) { return m.sig.OEdata == 1; }, "Line1(0) Line1(8) Label24(2)"},
    {[](const MemoryModule& m) { return m.sig.PDRin == 1; }, "Line1(9) Line1(10) Label24(1)"},
};
// One control line of the system bus: its snapshot entry gives the level, and its BusLine decides
// whether it is driven.
struct LineRow {
    int entry;
    BusLine line;
    SV controls;
};
constexpr LineRow k19Lines[] = {
    {entry::FCBUS, BusLine::FCBUS, "Line1(28) Line1(29) Label44"},
    {entry::RDBUS, BusLine::RDBUS, "Line1(24) Line1(25) Label2"},
    {entry::WRBUS, BusLine::WRBUS, "Line1(26) Line1(27) Label35"},
};
// DIN reads DBUS on a write; PDR's driver puts the word on it on a read.
constexpr SV k19Dbus =
    "Line1(3) Line1(23) Line1(31) Line1(35) Line13(18) Line13(19) Label29(5) Label29(2)";
constexpr SV k19Abus = "Line1(1) Line1(2) Line1(12) Line1(34) Label29(0) Label29(1)";
// Line1(11) is given a fixed colour by Paint_MemOverview; the labels are captions it writes.
constexpr SV k19Values = "Label7(24) Label7(1) Label7(2) Label7(26) Line1(11)";

constexpr SV k191Fixed = "Line44(8) Line6 Line3 Line17 Line16";
constexpr MemRow k191Rows[] = {
    {[](const MemoryModule& m) { return m.sig.OEfcbus == 1; }, "Line21(0)"},
    {[](const MemoryModule& m) { return m.sig.fcbus == 1; }, "Line27(2)"},
    // FCBUS is driven open-collector: the module pulls it only while it answers.
    {[](const MemoryModule& m) { return m.sig.fcbus == 1 && m.sig.OEfcbus == 1; },
     "Line28(0) Line28(1) Line28(2) Shape4(7)"},
    {[](const MemoryModule& m) { return m.sig.ldCNT == 1; }, "Line42(10)"},
    {[](const MemoryModule& m) { return m.sig.decCNT == 1; }, "Line41(11)"},
    {[](const MemoryModule& m) { return m.sig.access == 1; }, "Line41(0) Line41(1)"},
    {[](const MemoryModule& m) { return m.sig.rdbus == 1; }, "Line11"},
    {[](const MemoryModule& m) { return m.sig.rdbus == 1 && m.sig.select == 1; }, "Line1"},
    {[](const MemoryModule& m) { return m.sig.wrbus == 1; }, "Line7"},
    {[](const MemoryModule& m) { return m.sig.wrbus == 1 && m.sig.select == 1; }, "Line2"},
    {[](const MemoryModule& m) { return m.sig.select == 1; },
     "Line22(0) Line22(1) Line22(2) Line22(3) Shape4(6)"},
    {[](const MemoryModule& m) { return m.sig.rds == 1; }, "Line8(0) Line8(1) Line8(2) Shape4(0)"},
    {[](const MemoryModule& m) { return m.sig.wrs == 1; }, "Line5(0) Line5(1) Line5(2) Shape4(1)"},
    {[](const MemoryModule& m) { return m.sig.rw == 1; }, "Line9"},
};
// ABUS15, ABUS14, ABUS13, ABUS12.
constexpr SV k191AbusBits[] = {"Line22(4)", "Line22(5)", "Line22(7)", "Line22(6)"};
constexpr LineRow k191Lines[] = {
    {entry::FCBUS, BusLine::FCBUS, "Line21(1) Line21(2)"},
    {entry::RDBUS, BusLine::RDBUS, "Line24"},
    {entry::WRBUS, BusLine::WRBUS, "Line14"},
};
constexpr SV k191Values = "Label7(26) Label7(0)";

constexpr SV k192FixedRed = "Line44(8) Line78";
constexpr SV k192FixedBlue = "Line37 Line36";
// Line52 and Line53 show the two bits of MemStepCounter, as in window 1812. The Line54 groups
// follow MemStep 0 to 3.
constexpr MemRow k192Rows[] = {
    {[](const MemoryModule& m) { return m.MemStepCounter == 1 || m.MemStepCounter == 3; },
     "Line52"},
    {[](const MemoryModule& m) { return m.MemStepCounter == 2 || m.MemStepCounter == 3; },
     "Line53"},
    {[](const MemoryModule& m) { return m.MemStep == 0; },
     "Line54(0) Line54(9) Line54(21) Shape4(3)"},
    {[](const MemoryModule& m) { return m.MemStep == 1; },
     "Line54(5) Line54(6) Line54(20) Line54(27) Line54(28) Line54(29) Shape4(0) Shape4(6) "
     "Shape4(7)"},
    {[](const MemoryModule& m) { return m.MemStep == 2; },
     "Line54(1) Line54(14) Line54(22) Line54(23) Line42(0) Shape4(2) Shape4(5) Shape4(10)"},
    {[](const MemoryModule& m) { return m.MemStep == 3; }, "Line55(0)"},
    {[](const MemoryModule& m) { return m.sig.rds == 1; },
     "Line54(15) Line54(46) Line54(47) Shape4(13)"},
    {[](const MemoryModule& m) { return m.sig.rw == 1; },
     "Line54(8) Line54(30) Line54(31) Line54(32) Line55(1) Line46(3) Shape4(9) Shape4(12)"},
    {[](const MemoryModule& m) { return m.sig.access == 1; },
     "Line54(4) Line54(24) Line54(25) Line54(26) Shape4(8)"},
    {[](const MemoryModule& m) { return m.sig.OEdata == 1; }, "Line54(33)"},
    {[](const MemoryModule& m) { return m.sig.PDRin == 1; }, "Line54(34)"},
    {[](const MemoryModule& m) { return m.sig.decCNT == 1; }, "Line54(35)"},
    {[](const MemoryModule& m) { return m.sig.ldCNT == 1; }, "Line54(36)"},
    {[](const MemoryModule& m) { return m.sig.fcbus == 1; }, "Line54(37)"},
    {[](const MemoryModule& m) { return m.sig.OEfcbus == 1; }, "Line54(38)"},
    {[](const MemoryModule& m) { return m.MemStep == 0 && m.sig.rw == 1; }, "Line54(10)"},
    {[](const MemoryModule& m) { return m.MemStep == 1 && m.sig.access == 1; },
     "Line54(7) Line54(18) Line54(40)"},
    {[](const MemoryModule& m) { return m.sig.ldCNTm == 1; }, "Line47(2) Line47(3) Line47(4)"},
    {[](const MemoryModule& m) { return m.sig.incCNTm == 1; }, "Line46(1) Line54(16) Line54(43)"},
};

// A control line of the system bus: its level, olive while nobody drives it.
void BusLineSection(PainterPen& pen, FormState& form, const SnapshotView& s, const LineRow& r) {
    Pen_ResetGreen(pen);
    Pen_SetFromTest(pen, s.EntryIsOne(r.entry));
    // Applied after the level, so an undriven line shows in the high-impedance colour whatever its
    // entry reads.
    Pen_SetHighZIfUndriven(pen, s.Driven(r.line));
    PaintList(pen, form, r.controls);
    Pen_ResetGreen(pen);
}

}  // namespace

// Languages S and S_CE get the number followed by a fixed suffix. In English, 1, 2 and 3 take st,
// nd and rd, and any other number, 11 to 13 included, takes th. Any other language gets an empty
// string, which Paint_DeviceRegisters takes as leaving its caption unchanged.
std::string DeviceEntryCaption(int entry, std::string_view language) {
    const std::string n = std::to_string(entry);
    if (language == "S" || language == "S_CE") return n + ". razred";
    if (language != "E") return {};
    switch (entry) {
        case 1:
            return n + "st part";
        case 2:
            return n + "nd part";
        case 3:
            return n + "rd part";
        default:
            return n + "th part";
    }
}

void Paint_DeviceOverview(const PaintContext& ctx, FormState& form) {
    const Dev d = DeviceFacts(ctx.snapshot, ctx.unit);
    PainterPen& pen = ctx.pen;
    Fixed(form, ActiveColour, k181Fixed);
    // Example: entry 5 gives "V(5) = 1".
    form.SetCaption("Label1(40)", "V(" + EntryText(d) + ") = 1");
    for (const DevRow& r : k181Rows) Section(pen, form, r.test(d), r.controls);
    form.SetCaption("Label7(11)", Hex4(d.prp));
    form.SetCaption("Label7(2)", Hex4(d.draux));
    form.SetCaption("Label7(1)", LastTwoHex(d.accessTime));
    form.SetCaption("Label7(0)", LastTwoHex(d.time));
}

void Paint_DeviceEntryNumber(const PaintContext& ctx, FormState& form) {
    const Dev d = DeviceFacts(ctx.snapshot, ctx.unit);
    PainterPen& pen = ctx.pen;
    const int n = d.entry;
    // Entries 3 to 13 are drawn in the middle row. For any other entry, the middle row stands for
    // entry 2. Example: n = 7 gives m = 7, and n = 0 or 15 gives m = 2.
    const bool middle = n > 2 && n < 14;
    const int m = middle ? n : 2;  // the entry the middle row stands for

    // Step 1: the middle row's valid bit and numbers.
    Section(pen, form, d.ValidAt(m) == 1, "Line9(3)");
    ForEachName(k1811MiddleCaptions, [&](SV c) { form.SetCaption(c, std::to_string(m)); });

    // Step 2: the marks of omitted rows.
    const bool before = n >= 3 && n <= 13;
    const bool after = !(n == 13);
    ForEachName(k1811MarksBefore, [&](SV c) { form.SetVisible(c, before); });
    ForEachName(k1811MarksAfter, [&](SV c) { form.SetVisible(c, after); });

    // Step 3: constant levels.
    Fixed(form, InactiveColour, k1811FixedBlue);
    Fixed(form, ActiveColour, k1811FixedRed);

    // Step 4.
    Section(pen, form, d.incENTRY == 1, "Line43(2) Line43(3)");
    Section(pen, form, d.pstart == 1, "Line43(1)");
    // Bit b of the counter is the character b places from the end of this text.
    const std::string bits = Fmt_ByteToBin8(static_cast<std::int16_t>(d.entryCounter));
    for (const EntryBitRow& b : k1811EntryBits) {
        const std::size_t at = bits.size() - 1 - static_cast<std::size_t>(b.bit);
        Section(pen, form, bits[at] == '1', b.controls);
    }
    for (const ValidRow& v : k1811Valid) Section(pen, form, d.ValidAt(v.entry) == 1, v.controls);
    Section(pen, form, d.clVm == 1, "Line16(16)");

    // Step 5: the decoder outputs.
    for (int k = 0; k < 16; ++k) {
        // Output k lights when the entry equals k. An entry outside 0 to 15 lights none of them.
        Section(pen, form, n == k, k1811Outputs[static_cast<std::size_t>(k)]);
    }

    // Step 6: which decoder output feeds the middle row; written without the pen.
    for (int k = 4; k <= 15; ++k) form.SetVisible("Line43(" + std::to_string(k) + ")", false);
    const std::string shown = "Line43(" + std::to_string(m + 2) + ")";
    form.SetVisible(shown, true);
    // Active only when the middle row shows the current entry itself. Example: n = 0 gives m = 2,
    // so the feed is drawn inactive.
    const Rgb feed = (n == m) ? ActiveColour : InactiveColour;
    form.SetBorderColor(shown, feed);
    form.SetBorderColor("Line36(7)", feed);
    // The point where the connection shown meets the middle row.
    form.SetBorderColor("Shape9(0)", feed);
    form.SetFillColor("Shape9(0)", feed);

    // Step 7: the "Vr" rows and Vmp.
    for (const ValidRow& r : k1811VrRows) {
        // Fixed rows follow Vr of their own entry. The middle row (-1) follows Vr of the current
        // entry, and only for entries 2 to 13.
        const bool on = r.entry >= 0 ? d.VrAt(r.entry) == 1 : (n > 1 && n < 14 && d.VrAt(n) == 1);
        Section(pen, form, on, r.controls);
    }
    Section(pen, form, d.Vmp == 1, "Line16(15)");
}

void Paint_DeviceUnitCounter(const PaintContext& ctx, FormState& form) {
    const Dev d = DeviceFacts(ctx.snapshot, ctx.unit);
    Fixed(form, ActiveColour, k1812FixedRed);
    Fixed(form, InactiveColour, k1812FixedBlue);
    for (const DevRow& r : k1812Rows) Section(ctx.pen, form, r.test(d), r.controls);
}

void Paint_DeviceUnitSignals(const PaintContext& ctx, FormState& form) {
    const Dev d = DeviceFacts(ctx.snapshot, ctx.unit);
    for (const DevRow& r : k18121Rows) Section(ctx.pen, form, r.test(d), r.controls);
}

void Paint_DeviceRegisters(const PaintContext& ctx, FormState& form) {
    const Dev d = DeviceFacts(ctx.snapshot, ctx.unit);
    PainterPen& pen = ctx.pen;
    const int n = d.entry;
    const std::string num = EntryText(d);
    Fixed(form, ActiveColour, k1813Fixed);
    // An empty caption, from a language without one, leaves Label7(0) as it was.
    const std::string caption = DeviceEntryCaption(n, ctx.snapshot.Language());
    if (!caption.empty()) form.SetCaption("Label7(0)", caption);
    Section(pen, form, d.REGin == 1, "Line33(0)");
    Section(pen, form, d.REGout == 1, "Line34(2)");
    // VrAt gives 0 for an entry out of range, so the line is drawn off.
    Section(pen, form, d.VrAt(n) == 1, "Line32(3)");
    // V(n) is the decoder output of the entry shown, so it is always on.
    Section(pen, form, true, k1813VofN);
    Section(pen, form, d.REGin == 1, k1813StVm);
    Section(pen, form, d.clVm == 1, "Line8(0)");
    // REGn drives the internal bus on REGout and V(n), whatever its valid bit: PRP takes the word.
    Section(pen, form, d.REGout == 1, "Line2(5)");
    Section(pen, form, d.ldPRP == 1, "Line11(2)");
    form.SetCaption("Label16(0)", "REG" + num);
    // An entry out of range (possible only from a file) selects no register.
    form.SetCaption("Label7(3)",
                    d.EntryInRange() ? Hex4(d.regs[static_cast<std::size_t>(n)]) : "----");
    // Labels 30 to 45 hold the sixteen registers, and 46 to 61 their valid bits, matching
    // k1813Table.
    for (std::size_t i = 0; i < kDeviceRegisterCount; ++i) {
        form.SetCaption("Label7(" + std::to_string(30 + i) + ")", Hex4(d.regs[i]));
    }
    for (std::size_t i = 0; i < kDeviceRegisterCount; ++i) {
        form.SetCaption("Label7(" + std::to_string(46 + i) + ")", std::to_string(d.valid[i]));
    }
    form.SetCaption("Label7(7)", Hex4(d.draux));
    form.SetCaption("Label7(9)", Hex4(d.prp));
    // With REGout, the internal bus shows its word in the bus colour. Otherwise it shows "highZ"
    // and the pen's high-impedance colour. The reset after k1813Bus keeps that colour off the next
    // section.
    if (d.REGout == 1) {
        form.SetCaption("Label7(12)", Hex4(d.internalBus));
        Pen_SetBusValue(pen);
    } else {
        form.SetCaption("Label7(12)", "highZ");
        pen.PenColour = pen.HighImpedancePen;
    }
    PaintList(pen, form, k1813Bus);
    Pen_ResetGreen(pen);
    // ValidAt gives 0 for an entry out of range.
    Section(pen, form, d.ValidAt(n) == 1, "Line7(2)");
    ForEachName(k1813IndexCaptions, [&](SV c) { form.SetCaption(c, num); });
    form.SetCaption("Label1(3)", "V(" + num + ")");
}

void Paint_MemOverview(const PaintContext& ctx, FormState& form) {
    const SnapshotView& s = ctx.snapshot;
    const MemoryModule& m = Mem(s);
    PainterPen& pen = ctx.pen;
    // Line1(11) is painted active on every call.
    form.SetBorderColor("Line1(11)", ActiveColour);
    for (const MemRow& r : k19Rows) Section(pen, form, r.test(m), r.controls);
    for (const LineRow& r : k19Lines) BusLineSection(pen, form, s, r);
    // DBUS first shows its value or its undriven state, and that pen colour then paints k19Dbus.
    Pen_ShowBusValue(pen, form, s.Driven(BusLine::DBUS), s.Entry(entry::DBUS), "Label7(24)");
    PaintList(pen, form, k19Dbus);
    Pen_ResetGreen(pen);
    const bool abus = s.Driven(BusLine::ABUS);
    Pen_ShowBusValue(pen, form, abus, s.Entry(entry::ABUS), "Label7(1)");
    // When ABUS is driven, Label7(2) shows the first character of the ABUS entry's text; otherwise
    // it shows "highZ".
    form.SetCaption("Label7(2)", abus ? std::string(s.Entry(entry::ABUS).substr(0, 1)) : "highZ");
    PaintList(pen, form, k19Abus);
    Pen_ResetGreen(pen);
    form.SetCaption("Label7(26)", Hex4(m.PDR));
}

void Paint_MemBusUnit(const PaintContext& ctx, FormState& form) {
    const SnapshotView& s = ctx.snapshot;
    const MemoryModule& m = Mem(s);
    PainterPen& pen = ctx.pen;
    Fixed(form, ActiveColour, k191Fixed);
    for (const MemRow& r : k191Rows) Section(pen, form, r.test(m), r.controls);
    // With no machine, every ABUS bit reads 0. Index i tests bit 15 - i: i = 0 tests bit 15 and
    // paints Line22(4).
    const std::uint16_t abus = s.machine != nullptr ? s.machine->bus.ABUS : 0;
    for (int i = 0; i < 4; ++i) {
        // Each bit is coloured on its own, then shown in the high-impedance colour if ABUS is
        // undriven, and reset before the next bit.
        Pen_SetFromTest(pen, ((abus >> (15 - i)) & 1U) != 0);
        Pen_SetHighZIfUndriven(pen, s.Driven(BusLine::ABUS));
        PaintList(pen, form, k191AbusBits[i]);
        Pen_ResetGreen(pen);
    }
    for (const LineRow& r : k191Lines) BusLineSection(pen, form, s, r);
    form.SetCaption("Label7(26)", LastTwoHex(m.MemAccessTime));
    form.SetCaption("Label7(0)", LastTwoHex(m.TIME));
}

void Paint_MemControlUnit(const PaintContext& ctx, FormState& form) {
    const MemoryModule& m = Mem(ctx.snapshot);
    Fixed(form, ActiveColour, k192FixedRed);
    Fixed(form, InactiveColour, k192FixedBlue);
    for (const MemRow& r : k192Rows) Section(ctx.pen, form, r.test(m), r.controls);
}

// Names come out in table order, from the same tables and strings the painters use. An unknown
// form yields an empty list.
std::vector<std::string_view> DeviceMemoryControls(std::string_view form) {
    std::vector<SV> names;
    const auto add = [&](SV list) { ForEachName(list, [&](SV c) { names.push_back(c); }); };
    // Works for any row type with a controls field: DevRow, EntryBitRow, ValidRow, MemRow and
    // LineRow.
    const auto rows = [&](const auto& table) {
        for (const auto& r : table) add(r.controls);
    };
    if (form == "v3_181") {
        add(k181Fixed);
        rows(k181Rows);
        add(k181Values);
    } else if (form == "v3_1811") {
        add(k1811FixedBlue);
        add(k1811FixedRed);
        rows(k1811EntryBits);
        rows(k1811Valid);
        rows(k1811VrRows);
        for (SV o : k1811Outputs) add(o);
        add(k1811MiddleCaptions);
        add(k1811MarksBefore);
        add(k1811MarksAfter);
        add(k1811Others);
    } else if (form == "v3_1812") {
        add(k1812FixedRed);
        add(k1812FixedBlue);
        rows(k1812Rows);
    } else if (form == "v3_18121") {
        rows(k18121Rows);
    } else if (form == "v3_1813") {
        add(k1813Fixed);
        add(k1813VofN);
        add(k1813StVm);
        add(k1813Bus);
        add(k1813IndexCaptions);
        add(k1813Singles);
        add(k1813Table);
    } else if (form == "v3_19") {
        rows(k19Rows);
        rows(k19Lines);
        add(k19Dbus);
        add(k19Abus);
        add(k19Values);
    } else if (form == "v3_191") {
        add(k191Fixed);
        rows(k191Rows);
        for (SV b : k191AbusBits) add(b);
        rows(k191Lines);
        add(k191Values);
    } else if (form == "v3_192") {
        add(k192FixedRed);
        add(k192FixedBlue);
        rows(k192Rows);
    }
    return names;
}

}  // namespace drimo
