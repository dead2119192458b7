/*
 * Checks the CPU model's two-phase step. Cpu_Combinational derives IBUS, the selects, the bus
 * outputs and the next-state values from the control signals in cpu.sig without loading any
 * register. Cpu_ClockEdge then latches them, so the tests call the two in that order.
 * Cpu_UpdateFromBus re-reads DBUS after a combinational pass. The cases cover IBUS multiplexer
 * priority, register selection by IRH, register loads, the halt flag and how the CPU drives the
 * shared SystemBus.
 */
#include "core/model/operating_unit.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/model/system_bus.h"

namespace drimo {
namespace {

// Each test gets a default Cpu and SystemBus; loops that reuse them reset cpu to Cpu{} for each
// case.
class OperatingUnitTest : public ::testing::Test {
  protected:
    Cpu cpu;
    SystemBus bus;
};

TEST_F(OperatingUnitTest, IbusKeepsItsValueWhenNobodyDrivesIt) {
    cpu.IBUS = 0x5A5A;
    cpu.PC = 0x1111;
    // No out signal is active, so the bus holds its old value rather than taking PC.
    Cpu_Combinational(cpu, bus);
    EXPECT_EQ(cpu.IBUS, 0x5A5A);
}

// The IBUS sources in the order of the multiplexer: a later one wins over an earlier one.
struct Source {
    const char* name;
    void (*enable)(Cpu&);
    // What IBUS must show when this source wins, matching LoadDistinctValues. The two entry
    // sources derive their values from the irq fields it sets.
    uint16_t value;
};

const Source kSources[] = {
    {"PC", [](Cpu& c) { c.sig.PCout = 1; }, 0x0101},
    {"SP", [](Cpu& c) { c.sig.SPout = 1; }, 0x0202},
    {"IRH", [](Cpu& c) { c.sig.IRHout = 1; }, 0x0303},
    {"IRL", [](Cpu& c) { c.sig.IRLout = 1; }, 0x0404},
    {"X", [](Cpu& c) { c.sig.Xout = 1; }, 0x0505},
    {"Y", [](Cpu& c) { c.sig.Yout = 1; }, 0x0606},
    {"PSW", [](Cpu& c) { c.sig.PSWout = 1; }, 0x8032},
    {"GPR", [](Cpu& c) { c.sig.REGout = 1; }, 0x0808},
    {"MAR", [](Cpu& c) { c.sig.MARout = 1; }, 0x0909},
    {"MDR", [](Cpu& c) { c.sig.MDRout = 1; }, 0x0A0A},
    {"IVTP", [](Cpu& c) { c.sig.IVTPout = 1; }, 0x0C0C},
    {"internal entry", [](Cpu& c) { c.sig.BRUNMSKout = 1; }, 0x0001},
    {"maskable entry", [](Cpu& c) { c.sig.BRUMASKout = 1; }, 0x0006},
    {"ALU",
     [](Cpu& c) {
         c.sig.ALUSHIFTout = 1;
         c.ops[AluOp::ones] = 1;
     },
     0xFFFF},
};

// Gives every source a different value, so the winner can be identified from IBUS alone.
void LoadDistinctValues(Cpu& c) {
    c.PC = 0x0101;
    c.SP = 0x0202;
    c.IRH = 0x0303;  // register number 3 with no regsel
    c.IRL = 0x0404;
    c.X = 0x0505;
    c.Y = 0x0606;
    c.PSW = 0x8032;
    c.GPR[3] = 0x0808;
    c.MAR = 0x0909;
    c.MDR = 0x0A0A;
    c.IVTP = 0x0C0C;
    c.irq.PRINM = 1;
    c.irq.PRIRR = {0, 0, 1, 0};
}

TEST_F(OperatingUnitTest, LaterIbusSourceWins) {
    const int n = static_cast<int>(std::size(kSources));
    for (int i = 0; i < n; ++i) {
        // j starts at i, so each source is also checked alone, and every pair uses a fresh Cpu and
        // bus.
        for (int j = i; j < n; ++j) {
            Cpu c;
            LoadDistinctValues(c);
            kSources[i].enable(c);
            kSources[j].enable(c);
            SystemBus b;
            Cpu_Combinational(c, b);
            EXPECT_EQ(c.IBUS, kSources[j].value)
                << kSources[i].name << " with " << kSources[j].name;
        }
    }
}

TEST_F(OperatingUnitTest, MaskRegisterDrivesOnlyTheLowFourBits) {
    cpu.IBUS = 0xABC0;
    cpu.IMR = {1, 0, 1, 1};  // IMR3..IMR0 = 1101
    cpu.sig.INTREGout = 1;
    cpu.IRH = 0x0000;
    Cpu_Combinational(cpu, bus);
    // Only bits 3..0 are driven, so the top twelve come from the previous IBUS: 0xABC0 becomes
    // 0xABCD.
    EXPECT_EQ(cpu.IBUS, 0xABCD);
    EXPECT_EQ(cpu.sel.IMRIMout, 1);

    cpu.sig.PCout = 1;  // an earlier source sets bits 15..4 in the same pass
    cpu.PC = 0x1230;
    Cpu_Combinational(cpu, bus);
    // PC's 0x1230 fills bits 15..4, and the mask still overrides the low four, giving 0x123D.
    EXPECT_EQ(cpu.IBUS, 0x123D);
}

// With PRREGout, IRH 0 selects SP and IRH 1 selects PSW, as shown by the reset values 0x0100 and
// 0xA000. Other numbers drive nothing, and IBUS keeps 0x7777.
TEST_F(OperatingUnitTest, ProcessorRegisterSelects) {
    struct {
        uint16_t irh;
        uint16_t ibus;
    } cases[] = {{0x0000, 0x0100}, {0x0001, 0xA000}, {0x0002, 0x7777}, {0x000F, 0x7777}};
    for (auto c : cases) {
        cpu = Cpu{};
        cpu.IBUS = 0x7777;
        cpu.IRH = c.irh;
        cpu.sig.PRREGout = 1;
        Cpu_Combinational(cpu, bus);
        EXPECT_EQ(cpu.IBUS, c.ibus) << std::hex << c.irh;
    }
    // PRREGin with 0000 loads SP; with 0010 nothing.
    for (uint16_t irh : {uint16_t{0x0000}, uint16_t{0x0002}}) {
        cpu = Cpu{};
        cpu.IRH = irh;
        cpu.sig.PRREGin = 1;
        cpu.sig.PCout = 1;
        cpu.PC = 0x4321;
        Cpu_Combinational(cpu, bus);
        Cpu_ClockEdge(cpu, bus);
        // SP takes PC's 0x4321 only for IRH 0; PSW stays at its reset value in both cases.
        EXPECT_EQ(cpu.SP, irh == 0 ? 0x4321 : 0x0100) << irh;
        EXPECT_EQ(cpu.PSW, 0xA000) << irh;
    }
}

// With IRH 0x1234, no regsel or regsel1 gives the low digit 4, regsel2 the next digit 3 and
// regsel3 the digit 2. regsel1 outranks regsel2, which outranks regsel3.
TEST_F(OperatingUnitTest, RegisterNumberField) {
    struct {
        uint8_t s1, s2, s3;
        int n;
    } cases[] = {{0, 0, 0, 0x4}, {1, 0, 0, 0x4}, {0, 1, 0, 0x3}, {0, 0, 1, 0x2},
                 {1, 1, 1, 0x4}, {0, 1, 1, 0x3}, {1, 0, 1, 0x4}};
    cpu.IRH = 0x1234;
    for (auto c : cases) {
        cpu.sig.regsel1 = c.s1;
        cpu.sig.regsel2 = c.s2;
        cpu.sig.regsel3 = c.s3;
        EXPECT_EQ(Cpu_RegisterNumber(cpu), c.n) << int{c.s1} << int{c.s2} << int{c.s3};
    }
}

// IRHin and REGin act on the same edge. The register number comes from the IRH value being loaded,
// 0x000A, so GPR[0xA] is written and GPR[1] is untouched.
TEST_F(OperatingUnitTest, RegisterLoadTakesNumberFromNewlyLoadedIrh) {
    cpu.IRH = 0x0001;
    cpu.sig.IRHin = 1;
    cpu.sig.REGin = 1;
    cpu.sig.PCout = 1;
    cpu.PC = 0x000A;
    Cpu_Combinational(cpu, bus);
    Cpu_ClockEdge(cpu, bus);
    EXPECT_EQ(cpu.IRH, 0x000A);
    EXPECT_EQ(cpu.GPR[0xA], 0x000A);
    EXPECT_EQ(cpu.GPR[1], 0);
}

TEST_F(OperatingUnitTest, RegistersLoadFromIbus) {
    struct {
        const char* name;
        void (*enable)(Cpu&);
        // A pointer to member lets one loop check whichever register each case enables.
        uint16_t Cpu::*reg;
    } cases[] = {
        {"PC", [](Cpu& c) { c.sig.PCin = 1; }, &Cpu::PC},
        {"SP", [](Cpu& c) { c.sig.SPin = 1; }, &Cpu::SP},
        {"IRL", [](Cpu& c) { c.sig.IRLin = 1; }, &Cpu::IRL},
        {"X", [](Cpu& c) { c.sig.Xin = 1; }, &Cpu::X},
        {"Y", [](Cpu& c) { c.sig.Yin = 1; }, &Cpu::Y},
        {"MAR", [](Cpu& c) { c.sig.MARin = 1; }, &Cpu::MAR},
        {"MDR", [](Cpu& c) { c.sig.MDRin = 1; }, &Cpu::MDR},
        {"IVTP",
         [](Cpu& c) {
             c.sig.INTREGin = 1;
             // INTREGin with IRH 1 selects IVTP.
             c.IRH = 0x0001;
         },
         &Cpu::IVTP},
    };
    for (const auto& c : cases) {
        cpu = Cpu{};
        cpu.IBUS = 0x2468;
        c.enable(cpu);
        Cpu_Combinational(cpu, bus);
        Cpu_ClockEdge(cpu, bus);
        EXPECT_EQ(cpu.*c.reg, 0x2468) << c.name;
    }
}

// sthalt sets the flag and wins over clhalt; with neither signal active, the flag keeps its value.
TEST_F(OperatingUnitTest, HaltFlag) {
    struct {
        uint8_t st, cl, before, after;
    } cases[] = {{1, 0, 0, 1}, {0, 1, 1, 0}, {1, 1, 0, 1}, {1, 1, 1, 1}, {0, 0, 1, 1}};
    for (auto c : cases) {
        cpu = Cpu{};
        cpu.HaltFlag = c.before;
        cpu.sig.sthalt = c.st;
        cpu.sig.clhalt = c.cl;
        Cpu_Combinational(cpu, bus);
        Cpu_ClockEdge(cpu, bus);
        EXPECT_EQ(cpu.HaltFlag, c.after) << int{c.st} << int{c.cl} << int{c.before};
    }
}

// HaltFlagSample copies HaltFlag during the combinational pass, so it trails the flag set at the
// edge by one pass.
TEST_F(OperatingUnitTest, HaltFlagSampleIsOnePassLate) {
    cpu.sig.sthalt = 1;
    Cpu_Combinational(cpu, bus);
    Cpu_ClockEdge(cpu, bus);
    EXPECT_EQ(cpu.HaltFlag, 1);
    EXPECT_EQ(cpu.HaltFlagSample, 0);
    Cpu_Combinational(cpu, bus);
    EXPECT_EQ(cpu.HaltFlagSample, 1);
}

// Computes IBUS, NextPsw and MdrInput but loads no register. NextPsw is the reset PSW 0xA000 plus
// 0x4000 from stpswt.
TEST_F(OperatingUnitTest, UpdatePassLoadsNoRegister) {
    cpu.sig.PCout = 1;
    cpu.sig.Xin = 1;
    cpu.sig.stpswt = 1;
    cpu.PC = 0x1357;
    bus.DBUS = 0x2222;
    Cpu before = cpu;
    Cpu_Combinational(cpu, bus);
    EXPECT_EQ(cpu.X, before.X);
    EXPECT_EQ(cpu.PSW, before.PSW);
    EXPECT_EQ(cpu.IBUS, 0x1357);
    EXPECT_EQ(cpu.NextPsw, 0xE000);
    EXPECT_EQ(cpu.MdrInput, 0x2222);
}

// In a read cycle, MAR reaches ABUS only while it is not driving IBUS, so ABUS keeps 0x9999 until
// MARout drops.
TEST_F(OperatingUnitTest, MarOnIbusLeavesAbusDuringReadCycle) {
    cpu.sig.read = 1;
    cpu.sig.MARout = 1;
    cpu.MAR = 0x0150;
    bus.ABUS = 0x9999;
    Cpu_Combinational(cpu, bus);
    EXPECT_EQ(cpu.bcu.OEread, 1);
    EXPECT_EQ(cpu.IBUS, 0x0150);
    EXPECT_EQ(bus.ABUS, 0x9999);
    cpu.sig.MARout = 0;
    Cpu_Combinational(cpu, bus);
    EXPECT_EQ(bus.ABUS, 0x0150);
}

// The same rule applies to writes: MDR reaches DBUS only when MDRout is off.
TEST_F(OperatingUnitTest, MdrOnIbusLeavesDbusDuringWriteCycle) {
    cpu.sig.write = 1;
    cpu.sig.MDRout = 1;
    cpu.MDR = 0x7777;
    bus.DBUS = 0x1111;
    Cpu_Combinational(cpu, bus);
    EXPECT_EQ(cpu.IBUS, 0x7777);
    EXPECT_EQ(bus.DBUS, 0x1111);
    cpu.sig.MDRout = 0;
    Cpu_Combinational(cpu, bus);
    EXPECT_EQ(bus.DBUS, 0x7777);
}

// Without MDRin, Cpu_UpdateFromBus makes MdrInput follow the latest DBUS. With MDRin, MdrInput
// holds IBUS's 0x0F0F and ignores DBUS 0x5555.
TEST_F(OperatingUnitTest, MdrInputFollowsDbusOnlyWithoutMdrin) {
    bus.DBUS = 0x1234;
    Cpu_Combinational(cpu, bus);
    bus.DBUS = 0x4321;
    Cpu_UpdateFromBus(cpu, bus);
    EXPECT_EQ(cpu.MdrInput, 0x4321);
    cpu.sig.MDRin = 1;
    cpu.IBUS = 0x0F0F;
    Cpu_Combinational(cpu, bus);
    bus.DBUS = 0x5555;
    Cpu_UpdateFromBus(cpu, bus);
    EXPECT_EQ(cpu.MdrInput, 0x0F0F);
}

TEST_F(OperatingUnitTest, SignalNameTable) {
    EXPECT_EQ(kCpuSignalNames.front().name, "clhalt");
    EXPECT_EQ(kCpuSignalNames.back().name, "enFFC");
    // Every member appears exactly once.
    for (size_t i = 0; i < kCpuSignalNames.size(); ++i) {
        for (size_t j = i + 1; j < kCpuSignalNames.size(); ++j) {
            EXPECT_NE(kCpuSignalNames[i].field, kCpuSignalNames[j].field)
                << kCpuSignalNames[i].name;
        }
    }
    // Together with the distinct-field check, this ties the table's length to the size of
    // CpuSignals, so a signal added without a table entry fails here.
    EXPECT_EQ(sizeof(CpuSignals), kCpuSignalNames.size());
    CpuSignals s;
    for (const CpuSignalName& n : kCpuSignalNames) {
        // Writes through the member pointer found by name, to show that the table's fields address
        // the real members.
        if (n.name == "read") s.*n.field = 1;
    }
    EXPECT_EQ(s.read, 1);
}

}  // namespace
}  // namespace drimo
