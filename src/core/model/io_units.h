#pragma once

// The twelve I/O units: peripheral controllers KP1.1..KP2.4 (DeviceNumber 1..8), DMA controllers
// DMA1.1..DMA1.4 (9..12) and the peripheral device of each. Every array below is indexed by
// DeviceNumber; index 0 (and the indices of the other kind of unit) are unused.
//
// Each unit has a clocked state (written only by its clock-edge step, restored by Clear from the
// start values) and signals recomputed by its combinational step. The signals hold a copy `q` of
// the clocked state taken at the start of the combinational step: the logic and the windows
// read the copy, and the clock edge reads it where it needs a value as it was before the edge.

#include <array>
#include <cstddef>
#include <cstdint>

namespace drimo {

struct SystemBus;

inline constexpr int kIoDeviceCount = 12;
inline constexpr int kDeviceRegisterCount = 16;

enum UnitGroup : int { kGroupKp1 = 0, kGroupKp2 = 1, kGroupDma = 2 };

inline bool IsKpUnit(int device) {
    return device >= 1 && device <= 8;
}
inline bool IsDmaUnit(int device) {
    return device >= 9 && device <= 12;
}
inline bool IsIoDevice(int device) {
    return device >= 1 && device <= kIoDeviceCount;
}

// ---- Bus outputs ---------------------------------------------------------------------------

// Bus outputs of a peripheral controller. Its interrupt request is the `intr` flip-flop.
struct KpBusOutputs {
    uint8_t intrDrive = 0;  // the interrupt line counts as driven
    uint8_t dbusDrive = 0;
    uint8_t fcbusDrive = 0;
    uint8_t fcbusValue = 0;
    bool operator==(const KpBusOutputs&) const = default;
};

// Bus outputs of a DMA controller. Its interrupt and bus requests are the `intr` and `hldr`
// flip-flops.
struct DmaBusOutputs {
    uint8_t intrDrive = 0;
    uint8_t hldrDrive = 0;
    uint8_t abusDrive = 0;
    uint8_t dbusDrive = 0;
    uint8_t rdbusDrive = 0, rdbusValue = 0;
    uint8_t wrbusDrive = 0, wrbusValue = 0;
    uint8_t fcbusDrive = 0, fcbusValue = 0;
    bool operator==(const DmaBusOutputs&) const = default;
};

// The inputs of the three interrupt chains and of the DMA bus-grant chain.
struct DaisyChainIn {
    uint8_t kp1 = 0;       // from inta1
    uint8_t kp2 = 0;       // from inta2
    uint8_t dma = 0;       // from inta3
    uint8_t dmaGrant = 0;  // from hlda
};

// ---- Peripheral device ---------------------------------------------------------------------

struct DeviceState {
    std::array<uint16_t, kDeviceRegisterCount> DeviceRegisters{};
    std::array<int16_t, kDeviceRegisterCount> DeviceValid{};
    int16_t DeviceEntry = 0;  // ENTRY
    uint16_t UnitDRAUX = 0;   // the owning unit's DRAUX, between DR and the device
    uint16_t DevicePRP = 0;   // output register
    int16_t DeviceRQ = 0;
    int32_t DeviceTime = 0;         // TIME, in device clocks
    int16_t DeviceStepCounter = 0;  // 0..2
    bool operator==(const DeviceState&) const = default;
};

// What the owning unit presents to its device; written by the unit's combinational step.
struct DeviceInputs {
    uint8_t reqrd = 0, reqwr = 0;
    uint8_t pstart = 0;    // stop of a running unit
    uint16_t PinLine = 0;  // DRAUX as the unit's combinational step found it
    bool operator==(const DeviceInputs&) const = default;
};

struct DeviceSignals {
    DeviceState q;
    int16_t Tdevice = 0;          // copy of the step counter (DeviceState)
    int16_t CurrentEntry = 0;     // copy of ENTRY
    int32_t AccessTime = 0;       // copy of DeviceAccessTime
    uint16_t RegisterOutput = 0;  // the word read at the current entry
    uint8_t access = 0, stRQ = 0, clRQ = 0, ldTIME = 0, decTIME = 0;
    uint8_t REGout = 0, ldPRP = 0, REGin = 0, incENTRY = 0;
    uint8_t reqrd_done = 0, reqwr_done = 0;
    uint8_t ldCNT = 0, incCNT = 0, bv1 = 0, bv0 = 0;
    // The valid-bit section: Vr of each entry is its decoder output and its valid bit, Vmp
    // their OR; clVm, the valid bits' clear line, is driven by nothing and stays 0. Vr and Vmp
    // are shown only: a read delivers the word of its entry, written or not.
    std::array<uint8_t, kDeviceRegisterCount> Vr{};
    uint8_t Vmp = 0, clVm = 0;
    bool operator==(const DeviceSignals&) const = default;
};

struct PeripheralDevice {
    DeviceState st;
    DeviceSignals sig;
    DeviceInputs in;
};

// ---- Peripheral controller -----------------------------------------------------------------

struct KpState {
    uint16_t KpCR = 0, KpSR = 0, KpIER = 0, KpDR = 0;
    int16_t CNTkp = 0;  // KonPer step, shown as Tper
    int16_t CNTkc = 0;  // KonCPU step, shown as Tbus
    int16_t RDDR = 0, WRDR = 0, rds = 0, wrs = 0, FFldCR = 0;
    int16_t DstFFintr = 0, FFintr = 0, intr = 0, INTR = 0, FFinta = 0, DFFinta = 0;
    int32_t PulseCounter = 0;
    KpBusOutputs out;
    bool operator==(const KpState&) const = default;
};

// The controller's signals, in the order of its signal list, then the values the logic derives
// on the way. `q` is the copy of the clocked state.
struct KpSignals {
    KpState q;
    int32_t IntrPulse = 0;  // copy of the unit's configured pulse length
    uint8_t rdone = 0, wdone = 0, NewCR2 = 0;
    uint8_t CR0 = 0, CR1 = 0, CR2 = 0, CR3 = 0, SR0 = 0, SR1 = 0, SR2 = 0;
    uint8_t reqrd = 0, reqwr = 0, pstart = 0;
    uint8_t intaout = 0;  // inta_i+1
    uint8_t DRin = 0, DRout = 0, DRain = 0, ADRin = 0, ADRpin = 0, CRin = 0, CRout = 0;
    uint8_t stSR0 = 0, stSR1 = 0, stSR2 = 0, clSR0 = 0, clSR0kc = 0, clSR1 = 0, clSR2 = 0;
    uint8_t SRout = 0, IERin = 0, IERout = 0;
    uint8_t select = 0, selCR = 0, selSR = 0, selIER = 0, selDR = 0;
    // The register selects as KonCPU's steps 1 and 2 took them (0 in its other steps, which read
    // none). Its outputs change only at the controller's clocks, while the selects above follow
    // the bus in every pass: the end of an access is taken at the clock the strobe is seen gone,
    // though the address may go before the next one.
    uint8_t stepSelCR = 0, stepSelSR = 0, stepSelIER = 0, stepSelDR = 0;
    uint8_t clWRDR = 0, stWRDR = 0, clRDDR = 0, stRDDRkc = 0, stRDDRkp = 0;
    uint8_t rdbus = 0, wrbus = 0, OEfcbus = 0, fcbus = 0;
    uint8_t intas = 0, stFFintr = 0, clFFintr = 0;
    uint8_t incCNTkp = 0, ldCNTkp = 0, C2kp = 0, C1kp = 0, C0kp = 0;
    uint8_t incCNTkc = 0, ldCNTkc = 0, C1kc = 0, C0kc = 0;
    uint16_t KpDrInput = 0, KpAdrInput = 0;
    bool operator==(const KpSignals&) const = default;
};

struct PeripheralController {
    KpState st;
    KpSignals sig;
};

// ---- DMA controller ------------------------------------------------------------------------

struct DmaState {
    uint16_t DmaCR = 0, DmaSR = 0, DmaIER = 0, DmaWCR = 0, DmaAR1 = 0, DmaAR2 = 0, DmaDR = 0;
    int16_t DmaStepPer = 0;  // Tper, 0..7
    int16_t DmaStepBus = 0;  // Tbus, 0..3
    int16_t DmaStepMem = 0;  // Tmem, 0..18
    int16_t RDDR = 0, WRDR = 0, FFldCR = 0;
    // Bus control unit.
    int16_t rds = 0, wrs = 0;
    int16_t DstFFintr = 0, FFintr = 0, intr = 0, FFinta = 0, DFFinta = 0, INTRm = 0;
    int32_t PulseCounter = 0;
    int16_t FFhold = 0, hldr = 0, FFhlda = 0;
    int16_t rd = 0, wr = 0, rdIssued = 0, wrIssued = 0, FFC = 0, DFFC = 0, FDFFC = 0;
    DmaBusOutputs out;
    bool operator==(const DmaState&) const = default;
};

struct DmaSignals {
    DmaState q;
    int32_t IntrPulse = 0;
    uint8_t rdone = 0, wdone = 0, NewCR2 = 0;
    uint8_t CR0 = 0, CR1 = 0, CR2 = 0, CR3 = 0, CR4 = 0, CR5 = 0, CR6 = 0, CR7 = 0;
    uint8_t SR0 = 0, SR1 = 0, SR3 = 0, SR4 = 0, SR5 = 0;
    uint8_t mp = 0, pm = 0, mm = 0, done = 0;
    uint8_t select = 0, selCR = 0, selSR = 0, selIER = 0, selWCR = 0, selAR1 = 0, selAR2 = 0;
    uint8_t rdbus = 0, wrbus = 0, fc = 0;
    uint8_t pstart = 0, stSR0 = 0, stSR1 = 0, stSR3 = 0, stSR4 = 0, stSR5 = 0;
    uint8_t clSR0 = 0, clSR1 = 0, clSR3 = 0, clSR4 = 0, clSR5 = 0;
    // Operating part.
    uint8_t DRain = 0, ADRin = 0, ADRpin = 0, DRout = 0;
    uint8_t CRin = 0, CRout = 0, SRout = 0, IERin = 0, IERout = 0, WCRin = 0, WCRout = 0;
    uint8_t AR1in = 0, AR2in = 0, AR1out = 0, AR2out = 0;
    uint8_t decWCR = 0, incAR1 = 0, decAR1 = 0, incAR2 = 0, decAR2 = 0;
    uint8_t stRDDRkp = 0, stRDDRkm = 0, clRDDR = 0, stWRDR = 0, clWRDR = 0;
    uint8_t reqrd = 0, reqwr = 0;
    // Control units.
    uint8_t incCNTkp = 0, ldCNTkp = 0, C2kp = 0, C1kp = 0, C0kp = 0;
    uint8_t incCNTkc = 0, ldCNTkc = 0, C1kc = 0, C0kc = 0;
    uint8_t incCNTkm = 0, ldCNTkm = 0, C4km = 0, C3km = 0, C2km = 0, C1km = 0, C0km = 0;
    uint8_t OEfcbus = 0, fcbus = 0, stFFintr = 0, clFFintr = 0;
    uint8_t sthold = 0, clhold = 0, read = 0, write = 0;
    // Bus control unit.
    uint8_t intas = 0, hldas = 0, enrw = 0, enFFC = 0, OEread = 0, OEwrite = 0;
    uint8_t intaout = 0;  // inta_i+1
    uint8_t hldaout = 0;  // hlda_i+1
    uint16_t DmaDrInput = 0, DmaAdrInput = 0;
    bool operator==(const DmaSignals&) const = default;
};

struct DmaController {
    DmaState st;
    DmaSignals sig;
};

// ---- All units -----------------------------------------------------------------------------

// A fresh IoUnits holds the simulator's defaults: one KP1 unit at group address 4, one DMA unit
// at group address 0, pulse length and access time 5, every status register ready (SR0).
struct IoUnits {
    IoUnits();
    std::array<uint8_t, 3> UnitCount{};  // by UnitGroup, 0..4
    // Per-unit configuration, indexed by DeviceNumber; loaded from the working parameters.
    std::array<int32_t, kIoDeviceCount + 1> UnitAddress{};  // only the low six bits count
    std::array<int32_t, kIoDeviceCount + 1> IntrPulse{};
    std::array<int32_t, kIoDeviceCount + 1> DeviceAccessTime{};

    std::array<PeripheralController, 9> kp{};                // DeviceNumber 1..8
    std::array<DmaController, 13> dma{};                     // DeviceNumber 9..12
    std::array<PeripheralDevice, kIoDeviceCount + 1> dev{};  // DeviceNumber 1..12
    DaisyChainIn chain;
};

// Whether unit `device` is present under the group counts.
bool Io_UnitPresent(const IoUnits& io, int device);

// The one accessor of a device register. A device or entry out of range gives nullptr.
uint16_t* Dev_Register(IoUnits& io, int device, int entry);
const uint16_t* Dev_Register(const IoUnits& io, int device, int entry);
int16_t* Dev_Valid(IoUnits& io, int device, int entry);
// The files keep the device registers of all units in one row: register i of device d at
// d + 12 i (1..192). Gives false for an index out of range.
inline int DeviceRegisterFlatIndex(int device, int entry) {
    return device + 12 * entry;
}
bool DeviceRegisterFromFlatIndex(int flat, int& device, int& entry);

// ---- Address decoding (IoAddressMap) -------------------------------------------------------

struct KpSelect {
    uint8_t select = 0, selCR = 0, selSR = 0, selIER = 0, selDR = 0;
};
struct DmaSelect {
    uint8_t select = 0, selCR = 0, selSR = 0, selIER = 0, selWCR = 0, selAR1 = 0, selAR2 = 0;
};
// Inline: every unit decodes the bus in every propagation.
// An I/O unit answers F000 + 40h x group address + register offset.
inline bool Io_GroupMatches(uint16_t abus, int32_t unitAddress) {
    return (abus >> 12) == 0xF &&
           ((abus >> 6) & 0x3F) == (static_cast<uint32_t>(unitAddress) & 0x3F);
}

inline KpSelect Io_DecodeKp(uint16_t abus, uint8_t abusDriven, int32_t unitAddress) {
    KpSelect s;
    if (abusDriven != 1 || !Io_GroupMatches(abus, unitAddress) || ((abus >> 2) & 0xF) != 0)
        return s;
    s.select = 1;
    switch (abus & 0x3) {
        case 0:
            s.selCR = 1;
            break;
        case 1:
            s.selSR = 1;
            break;
        case 2:
            s.selIER = 1;
            break;
        default:
            s.selDR = 1;
            break;
    }
    return s;
}

inline DmaSelect Io_DecodeDma(uint16_t abus, uint8_t abusDriven, int32_t unitAddress) {
    DmaSelect s;
    if (abusDriven != 1 || !Io_GroupMatches(abus, unitAddress) || ((abus >> 3) & 0x7) != 0)
        return s;
    s.select = 1;
    switch (abus & 0x7) {
        case 0:
            s.selCR = 1;
            break;
        case 1:
            s.selSR = 1;
            break;
        case 2:
            s.selIER = 1;
            break;
        case 4:
            s.selWCR = 1;
            break;
        case 5:
            s.selAR1 = 1;
            break;
        case 6:
            s.selAR2 = 1;
            break;
        default:
            break;  // 011 and 111: selected, no register
    }
    return s;
}

// The start bit a CR write carries; an undriven DBUS reads as 1.
inline uint8_t Io_NewCR2(uint16_t dbus, uint8_t dbusDriven) {
    if (dbusDriven != 1) return 1;
    return (dbus & 0x4) != 0 ? 1 : 0;
}
uint8_t Io_NewCR2(const SystemBus& bus);

// ---- Unit steps ----------------------------------------------------------------------------
// Each takes a DeviceNumber and does nothing for a number outside its kind's range.

void Kp_Combinational(IoUnits& io, SystemBus& bus, int device);
void Kp_ClockEdge(IoUnits& io, const SystemBus& bus, int device);
void Dma_Combinational(IoUnits& io, SystemBus& bus, int device);
void Dma_ClockEdge(IoUnits& io, const SystemBus& bus, int device);
void Dev_Combinational(IoUnits& io, int device);
void Dev_ClockEdge(IoUnits& io, int device);

// Bus-facing re-evaluation of one unit after another block changed the bus.
void Kp_UpdateFromBus(IoUnits& io, const SystemBus& bus, int device);
void Kp_SelectDrInput(IoUnits& io, const SystemBus& bus, int device);
void Dma_UpdateFromBus(IoUnits& io, const SystemBus& bus, int device);
void Dma_SelectDrInput(IoUnits& io, const SystemBus& bus, int device);
// The control-register write rule alone (start, restart error, stop); part of the steps above.
void Kp_ApplyWriteRule(IoUnits& io, const SystemBus& bus, int device);
void Dma_ApplyWriteRule(IoUnits& io, const SystemBus& bus, int device);

// The interrupt pulse counter has run out. It stops at 0; a value below it, which a file may
// hold, has run out as well.
template <class State>
bool PulseRunOut(const State& q) {
    return q.PulseCounter <= 0;
}

// The acknowledge coming down the chain (`chainIn`) reaches a unit that keeps the chain for a
// request of its own (INTR, INTRm): it answers that request, which ends at this edge.
inline bool RequestAnswered(uint8_t chainIn, int16_t requestLatch) {
    return chainIn == 1 && requestLatch == 1;
}

// A down-counter that never passes the lowest value its type holds: a counter loaded from a
// file with a large negative value must not overflow.
inline void CountDown(int32_t& counter) {
    if (counter > INT32_MIN) --counter;
}

}  // namespace drimo
