#pragma once
// A stand-in for the clock loop that evaluates the processor's operating unit, the memory module
// and the I/O groups in the loop's order, with a control unit reduced to "run one bus cycle":
// the test sets read or write and the cycle ends at the first CPU edge after a pass with run = 1.

#include <cstdint>
#include <functional>
#include <memory>

#include "model/machine.h"
#include "sim/io_groups.h"
#include "sim/propagation.h"

namespace drimo::testing_io {

struct Periods {
    int step = 10, cpu = 60, mem = 30, kp1 = 30, kp2 = 30, dma = 30;
};

class IoMachine {
  public:
    explicit IoMachine(Periods p = {}) : periods(p), m(std::make_unique<Machine>()) {
        m->bus.lines.RDBUS = m->bus.lines.WRBUS = m->bus.lines.FCBUS = 1;
        m->io.UnitCount = {1, 0, 1};
    }

    // One pass at sysTime; an update pass has no edges and keeps the time.
    void Pass(bool update) {
        const auto ticks = [&](int period, bool present) {
            return !update && present && sysTime != 0 && sysTime % period == 0;
        };
        const bool cpuTick = ticks(periods.cpu, true);
        const bool memTick = ticks(periods.mem, true);
        IoTicks io;
        io.kp1 = ticks(periods.kp1, m->io.UnitCount[kGroupKp1] > 0);
        io.kp2 = ticks(periods.kp2, m->io.UnitCount[kGroupKp2] > 0);
        io.dma = ticks(periods.dma, m->io.UnitCount[kGroupDma] > 0);
        lastTicks = io;
        if (cpuTick) {
            const bool leave = m->cpu.sig.run == 1;
            Cpu_ClockEdge(m->cpu, m->bus);
            if (leave) m->cpu.sig.read = m->cpu.sig.write = m->cpu.sig.intack = 0;
        }
        if (memTick) Mem_ClockEdge(m->mem, m->bus, m->memory.MemoryRows);
        if (!update) Sim_IoClockEdges(*m, io);
        if (update || cpuTick) Cpu_Combinational(m->cpu, m->bus);
        Sim_Propagate(*m, kBlockCpu);
        if (update || memTick) Mem_Combinational(m->mem, m->bus);
        if (m->mem.sig.MemFcbusEnable == 1) {
            m->bus.lines.FCBUS = m->mem.sig.MemFcbusOut != 0 ? 1 : 0;
        }
        Sim_Propagate(*m, kBlockMemory);
        Sim_StepIoGroups(*m, update, io);
        Sim_Propagate(*m, kBlockNone);
        if (afterPass) afterPass();
        if (!update) sysTime += periods.step;
    }

    // Passes up to and including the n-th next pass in which KP1 ticks.
    void Kp1Clocks(int n) {
        for (int i = 0; i < n;) {
            Pass(false);
            if (lastTicks.kp1) ++i;
        }
    }

    void Update() { Pass(true); }

    // Passes up to and including the next CPU edge.
    void CpuClock() {
        int t = 0;
        do {
            t = sysTime;
            Pass(false);
        } while (t == 0 || t % periods.cpu != 0);
    }

    // A processor bus cycle; false when it did not end within `limit` CPU clocks.
    bool Write(uint16_t address, uint16_t value, int limit = 100) {
        m->cpu.MAR = address;
        m->cpu.MDR = value;
        m->cpu.sig.write = 1;
        return Finish(limit);
    }
    bool Read(uint16_t address, uint16_t& value, int limit = 100) {
        m->cpu.MAR = address;
        m->cpu.sig.read = 1;
        const bool ok = Finish(limit);
        value = m->cpu.MDR;
        return ok;
    }

    // An interrupt acknowledge cycle for a request the control unit has taken at `level` (1..3):
    // the word the acknowledged unit puts on DBUS.
    bool Acknowledge(int level, uint16_t& entry, int limit = 100) {
        m->cpu.irq.PRIRR[static_cast<size_t>(level)] = 1;
        m->cpu.sig.intack = 1;
        const bool ok = Finish(limit);
        m->cpu.irq.PRIRR[static_cast<size_t>(level)] = 0;
        entry = m->cpu.MDR;
        return ok;
    }

    // Idle processor clocks (the processor grants the bus while idle).
    void Idle(int cpuClocks) {
        for (int i = 0; i < cpuClocks; ++i) CpuClock();
    }

    Periods periods;
    std::unique_ptr<Machine> m;
    int sysTime = 0;
    IoTicks lastTicks;
    std::function<void()> afterPass;  // called at the end of every pass, before time advances

  private:
    bool Finish(int limit) {
        Update();
        for (int i = 0; i < limit; ++i) {
            CpuClock();
            if (m->cpu.sig.read == 0 && m->cpu.sig.write == 0 && m->cpu.sig.intack == 0)
                return true;
        }
        return false;
    }
};

}  // namespace drimo::testing_io
