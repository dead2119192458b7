#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

#include "core/model/io_units.h"

namespace drimo {

// The five clocked groups, always in this order.
enum class ClockGroup : int { CPU = 0, MEM = 1, KP1 = 2, KP2 = 3, DMA = 4 };
inline constexpr int kClockGroupCount = 5;
inline constexpr std::array<ClockGroup, kClockGroupCount> kClockGroups = {
    ClockGroup::CPU, ClockGroup::MEM, ClockGroup::KP1, ClockGroup::KP2, ClockGroup::DMA};

// The three groups of I/O units; only these can be absent.
enum class IoGroup : int { KP1 = 0, KP2 = 1, DMA = 2 };
inline constexpr int kIoGroupCount = 3;

inline constexpr int kDeviceCount = 12;  // DeviceNumber 1..12
inline constexpr int kKpUnitCount = 8;   // DeviceNumber 1..8
inline constexpr int kDmaUnitCount = 4;  // DeviceNumber 9..12
inline constexpr int kFirstDmaDevice = 9;

// Per-unit values indexed by DeviceNumber 1..12.
template <typename T>
struct PerDevice {
    std::array<T, kDeviceCount> values{};
    T& operator[](int device) { return values[static_cast<std::size_t>(device - 1)]; }
    const T& operator[](int device) const { return values[static_cast<std::size_t>(device - 1)]; }
    bool operator==(const PerDevice&) const = default;
};

template <typename T>
struct PerGroup {
    std::array<T, kClockGroupCount> values{};
    T& operator[](ClockGroup g) { return values[static_cast<std::size_t>(g)]; }
    const T& operator[](ClockGroup g) const { return values[static_cast<std::size_t>(g)]; }
    bool operator==(const PerGroup&) const = default;
};

template <typename T>
struct PerIoGroup {
    std::array<T, kIoGroupCount> values{};
    T& operator[](IoGroup g) { return values[static_cast<std::size_t>(g)]; }
    const T& operator[](IoGroup g) const { return values[static_cast<std::size_t>(g)]; }
    bool operator==(const PerIoGroup&) const = default;
};

// The configuration items that the start values keep (every item but the clock shifts).
struct ConfigItems {
    int32_t ControlUnitKind = 0;  // 0 hardwired, 1 mixed, 2 vertical, 3 nanoprogrammed
    PerIoGroup<int16_t> UnitCount;
    int16_t FaultUnitOn = 0;
    PerGroup<int32_t> ClockPeriod;
    PerGroup<int32_t> ClockStop;
    int32_t TimeStep = 0;
    int32_t SystemLayoutFlag = 0;
    int32_t time_ON = 0;
    int32_t MemAccessTime = 0;
    PerDevice<int32_t> DeviceAccessTime;
    PerDevice<int32_t> UnitAddress;
    PerDevice<int32_t> IntrPulse;
    bool operator==(const ConfigItems&) const = default;
};

// WorkingParameters and EditedParameters: the configuration items plus the clock shifts.
struct ParameterSet : ConfigItems {
    PerGroup<int32_t> ClockShift;
    bool operator==(const ParameterSet&) const = default;
};

// Whether a group is present: CPU and MEM always are, the I/O groups while they have units.
bool GroupPresent(const ConfigItems& p, ClockGroup g);
IoGroup IoGroupOf(ClockGroup g);  // KP1, KP2 or DMA only

// ---- Start values of the machine state ----------------------------------------------------

// The twelve system-bus control lines, as 0/1.
struct BusLineValues {
    int16_t hldr = 0, hlda = 0, RDBUS = 0, WRBUS = 0, FCBUS = 0;
    int16_t intr1 = 0, intr2 = 0, intr3 = 0, inta1 = 0, inta2 = 0, inta3 = 0, inm = 0;
    bool operator==(const BusLineValues&) const = default;
};

struct CpuStartValues {
    uint16_t ABUS = 0, DBUS = 0, IRH = 0, IRL = 0, PC = 0, SP = 0;
    int16_t HaltFlag = 0;
    std::array<uint16_t, 16> GPR{};
    uint16_t PSW = 0, X = 0, Y = 0, MAR = 0, MDR = 0, IVTP = 0;
    BusLineValues BusLines;
    std::array<int16_t, 60> DecoderOutputs{};  // outputs 1..60 at 0..59
    std::string Mnemonic;
    int64_t sys_time = 0;  // a long run passes 2^31 time units
    int16_t FFC = 0, DFFC = 0, FfcReadFlipFlop = 0, FHOLD = 0, HldaFlipFlop = 0;
    std::array<int16_t, 6> BusCycleFlipFlops{};
    std::array<int16_t, 3> PINTR{};  // PINTR1..PINTR3
    std::array<int16_t, 3> PRIRR{};  // PRIRR1..PRIRR3
    std::array<int16_t, 4> IMR{};    // bits 0..3
    int16_t PRINM = 0, TRINM = 0, PRINS = 0, PRCOD = 0, PRADR = 0;
    bool operator==(const CpuStartValues&) const = default;
};

struct ControlUnitStartValues {
    std::string MicroInstruction;
    int16_t mPC = 0;
    int16_t StepCounter = 0;
    bool operator==(const ControlUnitStartValues&) const = default;
};

struct MemModuleStartValues {
    int32_t DumpPosition = 0;
    int16_t DbusDrive = 0, FcbusEnable = 0, FcbusValue = 0;  // MemSignals
    int16_t MemStepCounter = 0;
    int32_t MemTime = 0;
    int16_t MemReadLatch = 0, MemWriteLatch = 0;
    uint16_t PDR = 0;
    bool operator==(const MemModuleStartValues&) const = default;
};

// The bus, clock-loop and run state that Clear restores in one step.
struct BusRunStartValues {
    std::array<int16_t, 10> BusDriven{};  // IBUS, ABUS, DBUS, RDBUS, WRBUS, FCBUS, hldr, intr1..3
    std::array<int16_t, 5> TickFlags{};   // CPU, MEM, KP1, KP2, DMA
    std::string RunMode;
    bool operator==(const BusRunStartValues&) const = default;
};

// The I/O units' start values have the live units' shape (model/io_units.h).

// ---- Display and run state that has start values -------------------------------------------

// The signal-name tables and lists of the timing diagrams.
struct SignalLists {
    int32_t SignalListsState = 0;
    int32_t CpuSignalCount = 0, FirstScreenCount = 0, SecondScreenCount = 0;
    int32_t ModuleSignalCount = 0;
    std::array<std::string, 104> CpuSignalNames;
    std::array<std::string, 9> FirstScreenList;
    std::array<std::string, 9> SecondScreenList;
    std::array<std::string, 15> MemSignalNames;
    std::array<std::string, 105> ModuleSignalList;
    std::array<std::array<std::string, 105>, kDmaUnitCount> DmaSignalNames;  // units 9..12
    std::array<std::array<std::string, 59>, kKpUnitCount> KpSignalNames;     // units 1..8
    bool operator==(const SignalLists&) const = default;
};

// Copies every signal list but the module list, whose copy depends on where it comes from.
inline void CopySignalListsButModuleList(const SignalLists& from, SignalLists& to) {
    SignalLists copy = from;
    copy.ModuleSignalList = to.ModuleSignalList;
    to = std::move(copy);
}

inline constexpr int kSignalTableSize = 213;  // entries 0..212

// Marks one state of the recorded lists (the two screen lists and the second list's module),
// so the signal recorder looks the names up again only after they changed. Numbers come from
// one counter: a new object never shares a number with another, a copy keeps its source's.
// It is no part of the display's value.
struct SignalListsRevision {
    uint64_t value = Next();
    static uint64_t Next() {
        static std::atomic<uint64_t> last{0};
        return ++last;
    }
    bool operator==(const SignalListsRevision&) const { return true; }
};

// Live display items with start values. The live copy belongs to the simulator and the windows;
// the start copy to the start values. Both have this shape.
struct DisplayState {
    int32_t StatRecordCount = 0;
    std::string SidePanelView;
    int16_t ServicesViewShown = 0;
    int16_t Broj_startnih_ekrana = 0;
    int32_t SavedSignalModule = 0;
    std::string CpuStepText;
    std::string MnemonicView;
    int16_t DisplayValid = 0;
    std::array<int16_t, 4> StopRequest{};  // Prg+, Ins+, Clk+, Demo
    int16_t StepPanelShown = 0;
    int16_t CpuSubBlock = 0;
    std::array<int16_t, 5> SubBlockTextFlags{};  // flags 1..5 at 0..4
    int16_t GprPage = 0, FlogPage = 0, FshfPage = 0, FzonePage = 0;
    std::array<std::string, kSignalTableSize> SignalTable;
    std::array<int16_t, 6> ModuleFromFile{};  // MEM, CPU, DMA, KP1, KP2, FAULT
    std::array<std::string, 6> ModuleFileNames;
    int16_t ShowChangeHexFormat = 0;
    int16_t ComboSelectEnabled = 0;
    int16_t SignalListsLoaded = 0;
    int32_t SecondScreenModule = 0;
    int16_t ModuleListInitialised = 0;
    SignalLists Signals;  // the start copy is InitialSignalTables
    SignalListsRevision ListsRevision;
    bool operator==(const DisplayState&) const = default;
};

// Every change of Signals or SecondScreenModule made in place calls this.
inline void SignalListsChanged(DisplayState& d) {
    d.ListsRevision.value = SignalListsRevision::Next();
}

// SignalTable entries that have a start value: 2..184 and 195..212.
constexpr bool SignalTableEntryHasStart(int index) {
    return (index >= 2 && index <= 184) || (index >= 195 && index <= 212);
}

// The reset store: the configuration without shifts, and the start state of the machine and of
// the display. The start memory image is kept with the other memory images (MemoryImages).
struct StartValueStore : ConfigItems {
    CpuStartValues Cpu;
    ControlUnitStartValues ControlUnit;
    MemModuleStartValues MemModule;
    BusRunStartValues BusRun;
    std::array<DeviceState, kDeviceCount> Devices{};  // DeviceNumber d at d - 1
    std::array<int16_t, 4> DaisyChainIn{};      // KP1, KP2, DMA interrupt chains, DMA grant chain
    std::array<KpState, kKpUnitCount> Kp{};     // DeviceNumber d at d - 1
    std::array<DmaState, kDmaUnitCount> Dma{};  // DeviceNumber d at d - 9
    DisplayState Display;
    bool operator==(const StartValueStore&) const = default;
};

// The three parameter sets of the simulator. A test makes a fresh one in one line.
class Parameters {
  public:
    ParameterSet WorkingParameters;
    ParameterSet EditedParameters;
    StartValueStore StartValues;

    // Copies between the sets.
    void Cfg_TakeClocksToEdit();
    void Cfg_TakeTimesToEdit();
    void Cfg_ApplyToStartValues();
    void Cfg_CommitStartValues();
    void Cfg_ApplyToWorking();

    // A group without units never stops the clock loop, and at least one group always does.
    void ApplyClockStopRule();
};

}  // namespace drimo
