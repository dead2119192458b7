/*
 * Moves the machine and the simulator to and from a stored set of start values.
 * RestoreMachineFromStart writes, in order, the processor, memory module, bus and run state,
 * devices, chain inputs, KP units, DMA units and control unit, then tells the simulator the
 * machine was set from outside. Restoring turns every nonzero stored value into 1.
 * TakeMachineIntoStart writes the same fields back in matching orders. The machine's unit and
 * device arrays start at index 1 while the store's start at 0.
 */
#include "core/sim/machine_start.h"

#include <algorithm>

#include "core/model/micro_cu.h"
#include "core/regedit/register_members.h"

namespace drimo {

namespace {

void RestoreProcessor(const CpuStartValues& s, Machine& m, Simulator& sim) {
    // Only what the start values hold is set: the control signals and every other value a
    // pass computes stay as the last pass left them, so a clock edge made before the next pass
    // (Demo's first) meets what that pass gave.
    Cpu& c = m.cpu;
    m.bus.ABUS = s.ABUS;
    m.bus.DBUS = s.DBUS;
    // kCpuRegisterMembers pairs a live register member with its start-value member, so the
    // register list is kept in one table for both directions.
    for (const CpuRegisterMember& r : kCpuRegisterMembers) c.*r.live = s.*r.start;
    c.HaltFlag = static_cast<uint8_t>(s.HaltFlag != 0);
    c.GPR = s.GPR;
    // Nonzero becomes 1, so both -1 and 5 are stored as 1.
    auto bit = [](int16_t v) { return static_cast<uint8_t>(v != 0); };
    BusLines& l = m.bus.lines;
    l.hldr = bit(s.BusLines.hldr);
    l.hlda = bit(s.BusLines.hlda);
    l.RDBUS = bit(s.BusLines.RDBUS);
    l.WRBUS = bit(s.BusLines.WRBUS);
    l.FCBUS = bit(s.BusLines.FCBUS);
    l.intr1 = bit(s.BusLines.intr1);
    l.intr2 = bit(s.BusLines.intr2);
    l.intr3 = bit(s.BusLines.intr3);
    l.inta1 = bit(s.BusLines.inta1);
    l.inta2 = bit(s.BusLines.inta2);
    l.inta3 = bit(s.BusLines.inta3);
    l.inm = bit(s.BusLines.inm);

    // number becomes the lowest-numbered set decoder output, or 0 when none is set; with outputs 3
    // and 7 set it is 3.
    int number = 0;
    for (int k = 1; k <= kDecoderOutputCount; ++k) {
        c.dec.DecoderOutputs[static_cast<std::size_t>(k)] = bit(s.DecoderOutputs[k - 1]);
        if (number == 0 && s.DecoderOutputs[k - 1] != 0) number = k;
    }
    c.dec.DecoderOutputNumber = static_cast<uint8_t>(number);
    // The mnemonic is derived from number rather than copied from the store; it is copied only to
    // test whether it is empty.
    c.dec.Mnemonic = s.Mnemonic.empty() ? "" : DecoderMnemonic(number);
    // An instruction counts as illegal when a mnemonic was stored but no decoder output is set.
    c.dec.IllegalInstruction = static_cast<uint8_t>(!s.Mnemonic.empty() && number == 0);
    sim.sys_time = s.sys_time;

    // The start values name the bus control unit's flip-flops their own way.
    BusControlUnit& b = c.bcu;
    b.FFC = bit(s.FFC);
    b.DFFC = bit(s.DFFC);
    b.ReadDataLatch = bit(s.FfcReadFlipFlop);
    b.FHOLD = bit(s.FHOLD);
    b.hlda = bit(s.HldaFlipFlop);
    // The six bus-cycle flip-flops are read in the same order TakeMachineIntoStart writes them.
    b.rd = bit(s.BusCycleFlipFlops[0]);
    b.ReadLock = bit(s.BusCycleFlipFlops[1]);
    b.wr = bit(s.BusCycleFlipFlops[2]);
    b.WriteLock = bit(s.BusCycleFlipFlops[3]);
    b.IntackCycle = bit(s.BusCycleFlipFlops[4]);
    b.IntackLock = bit(s.BusCycleFlipFlops[5]);

    InterruptUnit& irq = c.irq;
    // The interrupt arrays use entries 1 to 3, filled from store entries 0 to 2.
    for (std::size_t k = 1; k <= 3; ++k) {
        irq.PINTR[k] = bit(s.PINTR[k - 1]);
        irq.PRIRR[k] = bit(s.PRIRR[k - 1]);
    }
    for (std::size_t k = 0; k < 4; ++k) c.IMR[k] = bit(s.IMR[k]);
    irq.PRINM = bit(s.PRINM);
    irq.TRINM = bit(s.TRINM);
    irq.PRINS = bit(s.PRINS);
    irq.PRCOD = bit(s.PRCOD);
    irq.PRADR = bit(s.PRADR);
}

void RestoreMemoryModule(const MemModuleStartValues& s, Machine& m, const Simulator& sim) {
    MemoryModule& mem = m.mem;
    // The access time comes from the current parameters, not from the start values.
    mem.MemAccessTime = sim.params().MemAccessTime;
    mem.sig.MemDbusEnable = static_cast<uint8_t>(s.DbusDrive != 0);
    mem.sig.MemFcbusEnable = static_cast<uint8_t>(s.FcbusEnable != 0);
    mem.sig.MemFcbusOut = static_cast<uint8_t>(s.FcbusValue != 0);
    // The step counter is held to 0..2, so 5 becomes 2 and -1 becomes 0.
    mem.MemStepCounter = static_cast<uint8_t>(std::clamp<int16_t>(s.MemStepCounter, 0, 2));
    mem.TIME = s.MemTime;
    mem.RD = static_cast<uint8_t>(s.MemReadLatch != 0);
    mem.WR = static_cast<uint8_t>(s.MemWriteLatch != 0);
    mem.PDR = s.PDR;
}

void RestoreBusAndRun(const BusRunStartValues& s, Machine& m, Simulator& sim, RunMode& runMode) {
    auto bit = [](int16_t v) { return static_cast<uint8_t>(v != 0); };
    BusDriven& d = m.bus.driven;
    // The order of these ten lines must match the order of BusDriven in TakeMachineIntoStart.
    uint8_t* lines[10] = {&d.IBUS,  &d.ABUS, &d.DBUS,  &d.RDBUS, &d.WRBUS,
                          &d.FCBUS, &d.hldr, &d.intr1, &d.intr2, &d.intr3};
    for (std::size_t k = 0; k < 10; ++k) *lines[k] = bit(s.BusDriven[k]);
    for (std::size_t g = 0; g < sim.TickFlags.size(); ++g) sim.TickFlags[g] = bit(s.TickFlags[g]);
    // A run mode name that is not recognised restores as RunMode::None.
    runMode = RunModeFromName(s.RunMode).value_or(RunMode::None);
}

void RestoreDevices(const std::array<DeviceState, kDeviceCount>& s, Machine& m) {
    for (int d = 1; d <= kDeviceCount; ++d)
        m.io.dev[static_cast<std::size_t>(d)].st = s[static_cast<std::size_t>(d - 1)];
}

void RestoreDaisyChainIn(const std::array<int16_t, 4>& s, Machine& m) {
    DaisyChainIn& c = m.io.chain;
    c.kp1 = static_cast<uint8_t>(s[0] != 0);
    c.kp2 = static_cast<uint8_t>(s[1] != 0);
    c.dma = static_cast<uint8_t>(s[2] != 0);
    c.dmaGrant = static_cast<uint8_t>(s[3] != 0);
}

void RestoreKpUnits(const std::array<KpState, kKpUnitCount>& s, Machine& m) {
    for (int d = 1; d <= kKpUnitCount; ++d)
        m.io.kp[static_cast<std::size_t>(d)].st = s[static_cast<std::size_t>(d - 1)];
}

void RestoreDmaUnits(const std::array<DmaState, kDmaUnitCount>& s, Machine& m) {
    // DMA device d maps to store entry d - kFirstDmaDevice, so the first DMA device uses entry 0.
    for (int d = kFirstDmaDevice; d <= kDeviceCount; ++d)
        m.io.dma[static_cast<std::size_t>(d)].st = s[static_cast<std::size_t>(d - kFirstDmaDevice)];
}

void RestoreControlUnit(const ControlUnitStartValues& s, Machine& m) {
    m.cuo.StepCounter = static_cast<uint16_t>(s.StepCounter);
    // The micro control unit is rebuilt from its mPC and the stored micro-instruction text.
    CuM_RestoreStart(m.mcu, s.mPC, s.MicroInstruction);
}

}  // namespace

void RestoreMachineFromStart(const StartValueStore& s, Machine& m, Simulator& sim,
                             RunMode& runMode) {
    RestoreProcessor(s.Cpu, m, sim);
    RestoreMemoryModule(s.MemModule, m, sim);
    RestoreBusAndRun(s.BusRun, m, sim, runMode);
    RestoreDevices(s.Devices, m);
    RestoreDaisyChainIn(s.DaisyChainIn, m);
    RestoreKpUnits(s.Kp, m);
    RestoreDmaUnits(s.Dma, m);
    RestoreControlUnit(s.ControlUnit, m);
    // This call comes last, so the simulator is told only after every field has been written.
    sim.MachineSetElsewhere();
}

void TakeMachineIntoStart(const Machine& m, const Simulator& sim, RunMode runMode,
                          StartValueStore& out) {
    const Cpu& c = m.cpu;
    CpuStartValues& v = out.Cpu;
    v.ABUS = m.bus.ABUS;
    v.DBUS = m.bus.DBUS;
    for (const CpuRegisterMember& r : kCpuRegisterMembers) v.*r.start = c.*r.live;
    v.HaltFlag = c.HaltFlag;
    v.GPR = c.GPR;
    const BusLines& l = m.bus.lines;
    // The order matches the restore side, which runs hldr through inm.
    v.BusLines = {l.hldr,  l.hlda,  l.RDBUS, l.WRBUS, l.FCBUS, l.intr1,
                  l.intr2, l.intr3, l.inta1, l.inta2, l.inta3, l.inm};
    for (int k = 1; k <= kDecoderOutputCount; ++k)
        v.DecoderOutputs[static_cast<std::size_t>(k - 1)] =
            c.dec.DecoderOutputs[static_cast<std::size_t>(k)];
    v.Mnemonic = c.dec.Mnemonic;
    // The 64-bit time is clamped to fit the 32-bit field: a negative value becomes 0 and anything
    // above INT32_MAX becomes INT32_MAX.
    v.sys_time = static_cast<int32_t>(std::clamp<int64_t>(sim.sys_time, 0, INT32_MAX));
    const BusControlUnit& b = c.bcu;
    v.FFC = b.FFC;
    v.DFFC = b.DFFC;
    v.FfcReadFlipFlop = b.ReadDataLatch;
    v.FHOLD = b.FHOLD;
    v.HldaFlipFlop = b.hlda;
    v.BusCycleFlipFlops = {b.rd, b.ReadLock, b.wr, b.WriteLock, b.IntackCycle, b.IntackLock};
    for (std::size_t k = 1; k <= 3; ++k) {
        v.PINTR[k - 1] = c.irq.PINTR[k];
        v.PRIRR[k - 1] = c.irq.PRIRR[k];
    }
    for (std::size_t k = 0; k < 4; ++k) v.IMR[k] = c.IMR[k];
    v.PRINM = c.irq.PRINM;
    v.TRINM = c.irq.TRINM;
    v.PRINS = c.irq.PRINS;
    v.PRCOD = c.irq.PRCOD;
    v.PRADR = c.irq.PRADR;

    // The micro-instruction is saved as text, and RestoreControlUnit reads that text back.
    out.ControlUnit.MicroInstruction = MicroInstructionText(m.mcu);
    out.ControlUnit.mPC = m.mcu.mPC;
    out.ControlUnit.StepCounter = static_cast<int16_t>(m.cuo.StepCounter);

    // The dump position is the More window's own and stays as it is.
    MemModuleStartValues& mem = out.MemModule;
    mem.DbusDrive = m.mem.sig.MemDbusEnable;
    mem.FcbusEnable = m.mem.sig.MemFcbusEnable;
    mem.FcbusValue = m.mem.sig.MemFcbusOut;
    mem.MemStepCounter = m.mem.MemStepCounter;
    mem.MemTime = m.mem.TIME;
    mem.MemReadLatch = m.mem.RD;
    mem.MemWriteLatch = m.mem.WR;
    mem.PDR = m.mem.PDR;

    const BusDriven& d = m.bus.driven;
    out.BusRun.BusDriven = {d.IBUS,  d.ABUS, d.DBUS,  d.RDBUS, d.WRBUS,
                            d.FCBUS, d.hldr, d.intr1, d.intr2, d.intr3};
    for (std::size_t g = 0; g < sim.TickFlags.size(); ++g)
        out.BusRun.TickFlags[g] = sim.TickFlags[g];
    out.BusRun.RunMode = RunModeName(runMode);

    // Device k of the machine goes to store entry k - 1, the reverse of RestoreDevices.
    for (int k = 1; k <= kDeviceCount; ++k)
        out.Devices[static_cast<std::size_t>(k - 1)] = m.io.dev[static_cast<std::size_t>(k)].st;
    out.DaisyChainIn = {m.io.chain.kp1, m.io.chain.kp2, m.io.chain.dma, m.io.chain.dmaGrant};
    for (int k = 1; k <= kKpUnitCount; ++k)
        out.Kp[static_cast<std::size_t>(k - 1)] = m.io.kp[static_cast<std::size_t>(k)].st;
    for (int k = kFirstDmaDevice; k <= kDeviceCount; ++k)
        out.Dma[static_cast<std::size_t>(k - kFirstDmaDevice)] =
            m.io.dma[static_cast<std::size_t>(k)].st;
}

}  // namespace drimo
