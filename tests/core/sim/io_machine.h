#pragma once
// The simulator after its defaults, with the processor's control unit replaced by a stand-in
// that runs one bus cycle at a time: the test sets read, write or intack, and the cycle ends
// once a CPU pass shows run = 1. Everything else (the operating unit, the memory,
// the I/O units, the clock loop) is the real thing. Every group keeps its clock stop, so one
// run of the loop ends at the next edge of any group.

#include <cstdint>
#include <functional>

#include "sim_fixture.h"

namespace drimo::testing_io {

struct Ticks {
    bool cpu = false, mem = false, kp1 = false, kp2 = false, dma = false;
};

class IoMachine : TickRecorder {
  public:
    IoMachine() : m(rig.m) {
        // A kind outside 0..3 runs no control unit; the operating unit still runs.
        rig.working().ControlUnitKind = 9;
        rig.sim.recorder = this;
        rig.sim.StatisticsChecked = 1;
        m->bus.lines.RDBUS = m->bus.lines.WRBUS = m->bus.lines.FCBUS = 1;
        m->cpu.sig = {};  // no step of the hardwired unit's fetch stays asked for
        Update();
    }

    // Units per group (KP1, KP2, DMA); the loop takes them from the working parameters.
    void SetUnitCounts(int kp1, int kp2, int dma) {
        rig.working().UnitCount.values = {static_cast<int16_t>(kp1), static_cast<int16_t>(kp2),
                                          static_cast<int16_t>(dma)};
        Update();
    }
    ParameterSet& working() { return rig.working(); }

    void Update() { rig.sim.Sim_ClockLoop(*m, ClockMode::Azuriranje); }
    // One run of the loop: the passes up to the next edge of any group.
    void Run() { rig.sim.Sim_Step(*m); }
    void CpuClock() {
        do Run();
        while (!lastTicks.cpu);
    }
    void Kp1Clocks(int n) {
        for (int i = 0; i < n;) {
            Run();
            if (lastTicks.kp1) ++i;
        }
    }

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
    // An interrupt acknowledge cycle for a request the control unit has taken at `level`
    // (1..3): the word the acknowledged unit puts on DBUS.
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

    testing::DefaultRig rig;
    std::unique_ptr<Machine>& m;
    Ticks lastTicks;                  // the edges of the last pass
    std::function<void()> afterPass;  // called after every pass

  private:
    bool Finish(int limit) {
        Update();
        for (int i = 0; i < limit; ++i) {
            CpuClock();
            const CpuSignals& s = m->cpu.sig;
            if (s.read == 0 && s.write == 0 && s.intack == 0) return true;
        }
        return false;
    }

    // The stand-in control unit: the step that asked for a cycle is left at the CPU edge after
    // a pass with run = 1. Clearing the request right after that pass comes to the same: no
    // CPU step runs in between, and at that edge the cycle flip-flops and the data latch do
    // not depend on it.
    void Sig_RecordTick(const Simulator& sim, const Machine&) override {
        const auto& t = sim.TickFlags;
        lastTicks = {t[0] == 1, t[1] == 1, t[2] == 1, t[3] == 1, t[4] == 1};
        CpuSignals& s = m->cpu.sig;
        if (lastTicks.cpu && s.run == 1) s.read = s.write = s.intack = 0;
        if (afterPass) afterPass();
    }
};

}  // namespace drimo::testing_io
