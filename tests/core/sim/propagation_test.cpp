/*
 * Checks which bus lines Sim_BusDrivers marks as driven, given processor signals, memory enables
 * and the outputs of KP and DMA units. In every driver case Cpu_Combinational runs before the
 * drivers are collected. Sim_Propagate is given the index of the block just evaluated and
 * re-evaluates every other block against the current bus. A PropagateTest case changes the bus
 * after the evaluation in SetUp, so only blocks that follow the bus see the change. A last test
 * pins the fresh Machine defaults that other tests rely on without setting them.
 */
#include "core/sim/propagation.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/model/machine.h"
#include "core/sim/bus_drivers.h"

namespace drimo {
namespace {

// IBUS ABUS DBUS RDBUS WRBUS FCBUS hldr intr1 intr2 intr3
using Flags = std::array<int, 10>;

// The order matches the Flags comment, so whole arrays can be compared and a mismatch shows which
// line differs.
Flags FlagsOf(const BusDriven& d) {
    return {d.IBUS, d.ABUS, d.DBUS, d.RDBUS, d.WRBUS, d.FCBUS, d.hldr, d.intr1, d.intr2, d.intr3};
}

struct DriverCase {
    const char* name;
    void (*set)(Machine&);
    Flags expected;
};

// Going by the case names, kp[4] (KP1.4) raises intr1 and kp[5] (KP2.1) raises intr2, while dma[9]
// raises hldr, intr3 and FCBUS together.
const DriverCase kDriverCases[] = {
    {"nothing", [](Machine&) {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"PCout", [](Machine& m) { m.cpu.sig.PCout = 1; }, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"ALUSHIFTout", [](Machine& m) { m.cpu.sig.ALUSHIFTout = 1; }, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"SP through PRREGout 0000",
     [](Machine& m) {
         // PRREGout drives IBUS only for some IRH selectors: 0x0000 drives it and 0x0002 drives
         // nothing.
         m.cpu.sig.PRREGout = 1;
         m.cpu.IRH = 0x0000;
     },
     {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"PRREGout 0002",
     [](Machine& m) {
         m.cpu.sig.PRREGout = 1;
         m.cpu.IRH = 0x0002;
     },
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"IMR through INTREGout 0000",
     [](Machine& m) {
         // INTREGout drives IBUS for selectors 0x0000 and 0x0001, but not for 0x0005.
         m.cpu.sig.INTREGout = 1;
         m.cpu.IRH = 0x0000;
     },
     {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"IVTP through INTREGout 0001",
     [](Machine& m) {
         m.cpu.sig.INTREGout = 1;
         m.cpu.IRH = 0x0001;
     },
     {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"INTREGout 0005",
     [](Machine& m) {
         m.cpu.sig.INTREGout = 1;
         m.cpu.IRH = 0x0005;
     },
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"BRUMASKout", [](Machine& m) { m.cpu.sig.BRUMASKout = 1; }, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"read cycle", [](Machine& m) { m.cpu.sig.read = 1; }, {0, 1, 0, 1, 0, 0, 0, 0, 0, 0}},
    {"write cycle", [](Machine& m) { m.cpu.sig.write = 1; }, {0, 1, 1, 0, 1, 0, 0, 0, 0, 0}},
    {"acknowledge cycle", [](Machine& m) { m.cpu.sig.intack = 1; }, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"memory data",
     [](Machine& m) { m.mem.sig.MemDbusEnable = 1; },
     {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
    {"memory FCBUS",
     [](Machine& m) { m.mem.sig.MemFcbusEnable = 1; },
     {0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
    {"KP1.4 interrupt",
     [](Machine& m) { m.io.kp[4].st.out.intrDrive = 1; },
     {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
    {"KP2.1 interrupt",
     [](Machine& m) { m.io.kp[5].st.out.intrDrive = 1; },
     {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
    {"KP2.4 data and FCBUS",
     [](Machine& m) {
         m.io.kp[8].st.out.dbusDrive = 1;
         m.io.kp[8].st.out.fcbusDrive = 1;
     },
     {0, 0, 1, 0, 0, 1, 0, 0, 0, 0}},
    {"DMA1.4 as master",
     [](Machine& m) {
         auto& d = m.io.dma[12].st.out;
         d.abusDrive = d.dbusDrive = d.rdbusDrive = d.wrbusDrive = 1;
     },
     {0, 1, 1, 1, 1, 0, 0, 0, 0, 0}},
    {"DMA1.1 requests",
     [](Machine& m) {
         auto& d = m.io.dma[9].st.out;
         d.hldrDrive = d.intrDrive = d.fcbusDrive = 1;
     },
     {0, 0, 0, 0, 0, 1, 1, 0, 0, 1}},
};

TEST(BusDrivers, EachSourceDrivesItsBus) {
    for (const DriverCase& c : kDriverCases) {
        auto m = std::make_unique<Machine>();
        // Every flag starts at 1, so a source that only sets flags would leave stray ones here.
        m->bus.driven = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // recomputed from scratch
        c.set(*m);
        Cpu_Combinational(m->cpu, m->bus);
        Sim_BusDrivers(*m);
        EXPECT_EQ(FlagsOf(m->bus.driven), c.expected) << c.name;
    }
}

// With hlda and FHOLD both set, even a write cycle leaves all ten flags at 0.
TEST(BusDrivers, HoldStopsTheProcessorDrivingTheBus) {
    auto m = std::make_unique<Machine>();
    m->cpu.bcu.hlda = m->cpu.bcu.FHOLD = 1;
    m->cpu.sig.write = 1;
    Cpu_Combinational(m->cpu, m->bus);
    Sim_BusDrivers(*m);
    EXPECT_EQ(FlagsOf(m->bus.driven), (Flags{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

class PropagateTest : public ::testing::Test {
  protected:
    // Both the processor and memory are evaluated before the bus changes, so their outputs reflect
    // the old, empty bus until Sim_Propagate runs them again.
    void SetUp() override {
        m = std::make_unique<Machine>();
        Cpu_Combinational(m->cpu, m->bus);
        Mem_Combinational(m->mem, m->bus);
        // Something else changes the bus: an address and data appear, driven.
        m->mem.sig.MemDbusEnable = 1;
        m->bus.DBUS = 0x4444;
        m->cpu.sig.read = 1;
        m->cpu.bcu.OEread = 1;
        m->bus.ABUS = 0x0100;
        m->bus.lines.inta1 = m->bus.lines.inta2 = m->bus.lines.inta3 = m->bus.lines.hlda = 1;
    }
    std::unique_ptr<Machine> m;
};

// The block passed to Sim_Propagate is skipped. Skipping the CPU leaves MdrInput at 0 instead of
// 0x4444, and skipping memory leaves select at 0. Skipping KP1, KP2 or DMA leaves that block's
// daisy-chain inputs at 0, and DMA clears both dma and dmaGrant.
TEST_F(PropagateTest, EveryBlockButTheOneJustEvaluatedFollowsTheBus) {
    struct {
        int k;
        bool cpuFollows, memFollows;
        DaisyChainIn chain;
    } cases[] = {
        {kBlockCpu, false, true, {1, 1, 1, 1}}, {kBlockMemory, true, false, {1, 1, 1, 1}},
        {kBlockKp1, true, true, {0, 1, 1, 1}},  {kBlockKp2, true, true, {1, 0, 1, 1}},
        {kBlockDma, true, true, {1, 1, 0, 0}},  {kBlockNone, true, true, {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        // SetUp runs again so each case starts from a new machine rather than from the previous
        // case's propagation.
        SetUp();
        Sim_Propagate(*m, c.k);
        // Memory has MemDbusEnable set, so DBUS counts as driven whichever block is skipped.
        EXPECT_EQ(m->bus.driven.DBUS, 1) << c.k;
        EXPECT_EQ(m->cpu.MdrInput, c.cpuFollows ? 0x4444 : 0x0000) << c.k;
        EXPECT_EQ(m->mem.sig.select, c.memFollows ? 1 : 0) << c.k;
        const DaisyChainIn& ch = m->io.chain;
        EXPECT_EQ(ch.kp1, c.chain.kp1) << c.k;
        EXPECT_EQ(ch.kp2, c.chain.kp2) << c.k;
        EXPECT_EQ(ch.dma, c.chain.dma) << c.k;
        EXPECT_EQ(ch.dmaGrant, c.chain.dmaGrant) << c.k;
    }
}

// KP block 1's request must reach SINTR[1] within this one Sim_Propagate call. The line starts at
// 0 here, so the processor can only see the level that this pass produces.
TEST_F(PropagateTest, ProcessorSeesARequestLinePulledInTheSamePass) {
    m->cpu.PSW = 0x8000;  // E = 0: the line level counts
    m->io.kp[1].st.out.intrDrive = 1;
    m->bus.lines.intr1 = 0;
    Sim_Propagate(*m, kBlockKp1);
    EXPECT_EQ(m->cpu.irq.SINTR[1], 1);
}

// The signal table test expects "0100" and "A000" without setting PC or PSW, and the start-value
// test expects the same PC and PSW after a restore.
TEST(Machine, FreshMachineHoldsTheDefaults) {
    auto m = std::make_unique<Machine>();
    EXPECT_EQ(m->cpu.PC, 0x0100);
    EXPECT_EQ(m->cpu.SP, 0x0100);
    EXPECT_EQ(m->cpu.PSW, 0xA000);
    EXPECT_EQ(m->cpu.IVTP, 0x000C);
    EXPECT_EQ(m->cpu.IMR, (std::array<uint8_t, 4>{1, 1, 1, 1}));
    EXPECT_STREQ(m->cpu.dec.Mnemonic, "");
    EXPECT_EQ(m->mem.MemAccessTime, 5);
    EXPECT_EQ(m->io.UnitCount, (std::array<uint8_t, 3>{1, 0, 1}));
}

}  // namespace
}  // namespace drimo
