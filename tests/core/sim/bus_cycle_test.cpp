#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/model/machine.h"
#include "core/sim/propagation.h"

namespace drimo {
namespace {

// A stand-in for the clock loop with the default clock periods (system clock 10, CPU 60,
// memory 30) and no I/O units, and a control unit reduced to one step that asks for a bus
// cycle and leaves it at the first CPU edge after a pass with run = 1.
class BusCycleTest : public ::testing::Test {
  protected:
    static constexpr int kTimeStep = 10, kCpuPeriod = 60, kMemPeriod = 30;

    void SetUp() override {
        m = std::make_unique<Machine>();
        m->memory.MemoryRows.SetWord(0x0150, 0xFFFD);
    }

    // One pass of the loop at sysTime; an update pass has no clock edges and keeps the time.
    void Pass(bool update) {
        const bool cpuTick = !update && sysTime != 0 && sysTime % kCpuPeriod == 0;
        const bool memTick = !update && sysTime != 0 && sysTime % kMemPeriod == 0;
        if (cpuTick) {
            const bool leave = m->cpu.sig.run == 1;  // the control unit's edge decides first
            Cpu_ClockEdge(m->cpu, m->bus);
            if (leave && !holdStep) m->cpu.sig.read = m->cpu.sig.write = 0;
        }
        if (memTick) Mem_ClockEdge(m->mem, m->bus, m->memory.MemoryRows);
        if (update || cpuTick) Cpu_Combinational(m->cpu, m->bus);
        Sim_Propagate(*m, kBlockCpu);
        if (update || memTick) Mem_Combinational(m->mem, m->bus);
        if (m->mem.sig.MemFcbusEnable == 1) {
            m->bus.lines.FCBUS = m->mem.sig.MemFcbusOut != 0 ? 1 : 0;
        }
        Sim_Propagate(*m, kBlockMemory);
        m->bus.lines.intr1 = m->bus.lines.intr2 = m->bus.lines.intr3 = m->bus.lines.hldr = 1;
        Sim_Propagate(*m, kBlockNone);
        if (!update) sysTime += kTimeStep;
    }

    // The passes up to and including the next CPU clock edge.
    void CpuClock() {
        int passTime = 0;
        do {
            passTime = sysTime;
            Pass(false);
        } while (passTime == 0 || passTime % kCpuPeriod != 0);
    }

    // What the processor and the memory show after a CPU clock (in the pass of that edge).
    struct Row {
        int cycle, lock;  // rd/ReadLock or wr/WriteLock
        int ffc, dffc, ldMDR, run;
        int strobe;  // RDBUS or WRBUS level
        uint16_t mdr;
        int memStep, fcbusActive;
    };
    Row Now(bool write) const {
        const BusControlUnit& b = m->cpu.bcu;
        return {write ? b.wr : b.rd,
                write ? b.WriteLock : b.ReadLock,
                b.FFC,
                b.DFFC,
                b.ldMDR,
                m->cpu.sig.run,
                write ? m->bus.lines.WRBUS : m->bus.lines.RDBUS,
                m->cpu.MDR,
                m->mem.MemStep,
                LineActiveLow(m->bus.lines.FCBUS, m->bus.driven.FCBUS) ? 1 : 0};
    }
    // Row i is checked after CPU edge e_(first + i); row 0 of a step's first call is the pass in
    // which the step begins.
    void ExpectClocks(const std::vector<Row>& rows, bool write, size_t first = 0) {
        for (size_t i = first; i < first + rows.size(); ++i) {
            if (i > 0) CpuClock();
            const Row got = Now(write);
            const Row& e = rows[i - first];
            EXPECT_EQ(got.cycle, e.cycle) << "clock " << i;
            EXPECT_EQ(got.lock, e.lock) << "clock " << i;
            EXPECT_EQ(got.ffc, e.ffc) << "clock " << i;
            EXPECT_EQ(got.dffc, e.dffc) << "clock " << i;
            EXPECT_EQ(got.ldMDR, e.ldMDR) << "clock " << i;
            EXPECT_EQ(got.run, e.run) << "clock " << i;
            EXPECT_EQ(got.strobe, e.strobe) << "clock " << i;
            EXPECT_EQ(got.mdr, e.mdr) << "clock " << i;
            EXPECT_EQ(got.memStep, e.memStep) << "clock " << i;
            EXPECT_EQ(got.fcbusActive, e.fcbusActive) << "clock " << i;
        }
    }

    std::unique_ptr<Machine> m;
    int sysTime = 0;
    bool holdStep = false;  // keep asking for the cycle even when run is 1
};

TEST_F(BusCycleTest, ReadCycleWithMemoryClockByClock) {
    m->cpu.MAR = 0x0150;
    m->cpu.sig.read = 1;
    Pass(true);
    EXPECT_EQ(m->bus.ABUS, 0x0150);
    EXPECT_EQ(m->bus.driven.ABUS, 1);
    EXPECT_EQ(m->bus.driven.RDBUS, 1);
    // cycle lock FFC DFFC ldMDR run strobe MDR memStep FCBUS
    ExpectClocks({{0, 0, 0, 0, 0, 0, 1, 0x0000, 0, 0},  // e0: the step asks for a read
                  {1, 0, 0, 0, 0, 0, 0, 0x0000, 0, 0},  // e1: rd, RDBUS active
                  {1, 1, 0, 0, 0, 0, 0, 0x0000, 1, 0},  // e2: ReadLock; memory counts 5
                  {1, 1, 0, 0, 0, 0, 0, 0x0000, 1, 0},
                  {1, 1, 0, 0, 0, 0, 0, 0x0000, 1, 0},
                  {1, 1, 0, 0, 0, 0, 0, 0x0000, 2, 1},   // memory answers after this edge
                  {1, 1, 1, 0, 1, 0, 0, 0x0000, 2, 1},   // ek: FFC, ldMDR
                  {0, 1, 1, 1, 0, 0, 1, 0xFFFD, 2, 1},   // ek+1: MDR loaded, strobe off
                  {0, 1, 0, 1, 0, 1, 1, 0xFFFD, 0, 0},   // ek+2: enFFC, run
                  {0, 0, 0, 0, 0, 1, 1, 0xFFFD, 0, 0}},  // ek+3: the step is left
                 false);
    EXPECT_EQ(m->bus.driven.ABUS, 0);
    EXPECT_EQ(m->bus.driven.RDBUS, 0);
    EXPECT_EQ(m->bus.driven.DBUS, 0);
    EXPECT_EQ(m->bus.driven.FCBUS, 0);
}

TEST_F(BusCycleTest, ReadDataLatchFollowsFfcOneEdgeLater) {
    m->cpu.MAR = 0x0150;
    m->cpu.sig.read = 1;
    Pass(true);
    std::vector<int> latch;
    for (int i = 0; i < 9; ++i) {
        CpuClock();
        latch.push_back(m->cpu.bcu.ReadDataLatch);
    }
    EXPECT_EQ(latch, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 0}));
}

TEST_F(BusCycleTest, WriteCycleWithMemoryClockByClock) {
    m->cpu.MAR = 0x0200;
    m->cpu.MDR = 0xBEEF;
    m->cpu.sig.write = 1;
    Pass(true);
    EXPECT_EQ(m->bus.DBUS, 0xBEEF);
    EXPECT_EQ(m->bus.driven.DBUS, 1);
    EXPECT_EQ(m->bus.driven.WRBUS, 1);
    // cycle lock FFC DFFC ldMDR run strobe MDR memStep FCBUS
    ExpectClocks({{0, 0, 0, 0, 0, 0, 1, 0xBEEF, 0, 0},
                  {1, 0, 0, 0, 0, 0, 0, 0xBEEF, 0, 0},
                  {1, 1, 0, 0, 0, 0, 0, 0xBEEF, 1, 0},
                  {1, 1, 0, 0, 0, 0, 0, 0xBEEF, 1, 0},
                  {1, 1, 0, 0, 0, 0, 0, 0xBEEF, 1, 0}},
                 true);
    EXPECT_EQ(m->memory.MemoryRows.Word(0x0200), 0x0000);  // not before the access time
    ExpectClocks({{1, 1, 0, 0, 0, 0, 0, 0xBEEF, 2, 1},     // written at the memory's edge e7
                  {1, 1, 1, 0, 0, 0, 0, 0xBEEF, 2, 1},     // FFC; a write loads no MDR
                  {0, 1, 1, 1, 0, 0, 1, 0xBEEF, 2, 1},
                  {0, 1, 0, 1, 0, 1, 1, 0xBEEF, 0, 0},
                  {0, 0, 0, 0, 0, 1, 1, 0xBEEF, 0, 0}},
                 true, 5);
    EXPECT_EQ(m->memory.MemoryRows.Word(0x0200), 0xBEEF);
    EXPECT_EQ(m->memory.MemoryRows.Word(0x0150), 0xFFFD);
    EXPECT_EQ(m->bus.driven.DBUS, 0);
}

TEST_F(BusCycleTest, ReadFromIoAddressIsNeverAnswered) {
    m->cpu.MAR = 0xF100;
    m->cpu.sig.read = 1;
    Pass(true);
    for (int i = 0; i < 20; ++i) CpuClock();
    EXPECT_EQ(m->cpu.bcu.rd, 1);
    EXPECT_EQ(m->cpu.sig.run, 0);
    EXPECT_EQ(m->mem.RD, 0);
    EXPECT_EQ(m->bus.driven.FCBUS, 0);
}

TEST_F(BusCycleTest, HeldReadStartsNoSecondCycleBeforeTheLockFalls) {
    holdStep = true;
    m->cpu.MAR = 0x0150;
    m->cpu.sig.read = 1;
    Pass(true);
    for (int i = 0; i < 8; ++i) CpuClock();  // up to ek+2
    EXPECT_EQ(m->cpu.sig.run, 1);
    CpuClock();  // ek+3: the lock falls, the cycle flip-flop is still down
    EXPECT_EQ(m->cpu.bcu.ReadLock, 0);
    EXPECT_EQ(m->cpu.bcu.rd, 0);
    EXPECT_EQ(m->cpu.sig.run, 0);
}

}  // namespace
}  // namespace drimo
