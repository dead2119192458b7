#include "core/model/bus_control_unit.h"

#include <gtest/gtest.h>

#include "core/model/operating_unit.h"
#include "core/model/system_bus.h"

namespace drimo {
namespace {

class BusControlUnitTest : public ::testing::Test {
  protected:
    void Clock() {
        Cpu_ClockEdge(cpu, bus);
        Cpu_Combinational(cpu, bus);
    }
    void Hold(bool active) {
        bus.lines.hldr = active ? 0 : 1;
        bus.driven.hldr = 1;
    }
    Cpu cpu;
    SystemBus bus;
};

TEST_F(BusControlUnitTest, IdleProcessorGrantsTheBusTwoEdgesAfterTheRequest) {
    Cpu_Combinational(cpu, bus);
    Hold(true);
    Clock();
    EXPECT_EQ(cpu.bcu.FHOLD, 1);
    EXPECT_EQ(cpu.bcu.hlda, 0);
    Clock();
    EXPECT_EQ(cpu.bcu.hlda, 1);
    EXPECT_EQ(bus.lines.hlda, 1);
    EXPECT_EQ(cpu.bcu.enrwi, 0);

    Hold(false);
    Clock();  // FHOLD falls
    EXPECT_EQ(cpu.bcu.FHOLD, 0);
    EXPECT_EQ(cpu.bcu.hlda, 1);
    EXPECT_EQ(cpu.bcu.enrwi, 1);
    Clock();  // hlda one edge later
    EXPECT_EQ(cpu.bcu.hlda, 0);
    EXPECT_EQ(bus.lines.hlda, 0);
}

TEST_F(BusControlUnitTest, ReadDuringGrantedHoldWaits) {
    cpu.bcu.FHOLD = 1;
    cpu.bcu.hlda = 1;
    Hold(true);
    cpu.MAR = 0x0150;
    cpu.sig.read = 1;
    bus.ABUS = 0x7777;
    Cpu_Combinational(cpu, bus);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cpu.bcu.OEread, 0) << i;
        EXPECT_EQ(bus.ABUS, 0x7777) << i;
        EXPECT_EQ(cpu.bcu.rd, 0) << i;
        EXPECT_EQ(cpu.sig.run, 0) << i;
        Clock();
    }
    Hold(false);
    Clock();  // FHOLD falls; the processor owns the bus again from this pass
    EXPECT_EQ(cpu.bcu.OEread, 1);
    EXPECT_EQ(bus.ABUS, 0x0150);
    EXPECT_EQ(cpu.bcu.rd, 0);
    Clock();
    EXPECT_EQ(cpu.bcu.rd, 1);
    EXPECT_EQ(bus.lines.RDBUS, 0);
}

TEST_F(BusControlUnitTest, GrantWaitsForTheEndOfARunningCycle) {
    cpu.sig.read = 1;
    Cpu_Combinational(cpu, bus);
    Clock();  // rd = 1
    Hold(true);
    for (int i = 0; i < 4; ++i) Clock();
    EXPECT_EQ(cpu.bcu.FHOLD, 1);
    EXPECT_EQ(cpu.bcu.hlda, 0);
    EXPECT_EQ(cpu.bcu.enrwi, 1);
    // The slave answers: FCBUS active for two clocks, then released.
    bus.lines.FCBUS = 0;
    bus.driven.FCBUS = 1;
    Clock();  // FFC
    EXPECT_EQ(cpu.bcu.ldMDR, 1);
    Clock();  // DFFC
    bus.lines.FCBUS = 1;
    Clock();  // FFC falls: enFFC and run
    EXPECT_EQ(cpu.sig.enFFC, 1);
    EXPECT_EQ(cpu.bcu.hlda, 0);
    Clock();
    EXPECT_EQ(cpu.bcu.hlda, 1);
}

TEST_F(BusControlUnitTest, UndrivenFcbusDoesNotSetFfc) {
    cpu.sig.read = 1;
    bus.lines.FCBUS = 0;
    bus.driven.FCBUS = 0;
    Cpu_Combinational(cpu, bus);
    for (int i = 0; i < 3; ++i) Clock();
    EXPECT_EQ(cpu.bcu.FFC, 0);
    bus.driven.FCBUS = 1;
    Clock();
    EXPECT_EQ(cpu.bcu.FFC, 1);
}

// The processor waits with a read while a DMA unit has the bus and the memory answers that
// unit: the answer is not the end of the processor's read.
TEST_F(BusControlUnitTest, AnswerToAnotherMastersCycleIsNotTaken) {
    cpu.bcu.FHOLD = 1;
    cpu.bcu.hlda = 1;
    Hold(true);
    cpu.sig.read = 1;
    Cpu_Combinational(cpu, bus);
    bus.lines.FCBUS = 0;  // the memory answers the DMA unit
    bus.driven.FCBUS = 1;
    Clock();
    EXPECT_EQ(cpu.bcu.FFC, 0);
    bus.lines.FCBUS = 1;
    Hold(false);
    Clock();  // FHOLD falls; the processor may start its read
    EXPECT_EQ(cpu.bcu.OEread, 1);
    EXPECT_EQ(cpu.sig.enFFC, 0);
    EXPECT_EQ(cpu.sig.run, 0) << "the read has not been answered yet";
}

TEST_F(BusControlUnitTest, AcknowledgeCycleLoadsMdrFromDbus) {
    cpu.sig.intack = 1;
    Cpu_Combinational(cpu, bus);
    EXPECT_EQ(cpu.bcu.inta, 1);  // already in the pass of e0
    EXPECT_EQ(cpu.bcu.OEread + cpu.bcu.OEwrite, 0);
    Clock();
    EXPECT_EQ(cpu.bcu.IntackCycle, 1);
    bus.DBUS = 0x0042;
    bus.lines.FCBUS = 0;
    bus.driven.FCBUS = 1;
    Clock();
    EXPECT_EQ(cpu.bcu.ldMDR, 1);
    Clock();
    EXPECT_EQ(cpu.MDR, 0x0042);
    EXPECT_EQ(cpu.bcu.IntackCycle, 0);
    EXPECT_EQ(cpu.bcu.inta, 0);  // IntackLock holds the strobe off
    EXPECT_EQ(cpu.bcu.ldMDR, 0);
}

TEST_F(BusControlUnitTest, MdrinDuringReadLoadsFromIbus) {
    cpu.sig.read = 1;
    cpu.sig.MDRin = 1;
    cpu.sig.PCout = 1;
    cpu.PC = 0x0ABC;
    bus.DBUS = 0x1111;
    Cpu_Combinational(cpu, bus);
    Clock();
    EXPECT_EQ(cpu.MDR, 0x0ABC);
}

}  // namespace
}  // namespace drimo
