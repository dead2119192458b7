// Whole programs through the clock loop: after every run of the loop the bus control and interrupt
// windows are painted from the snapshot and compared with the machine itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/interrupt_unit.h"
#include "core/model/notation.h"
#include "core/painters/bus_control_painters.h"
#include "core/painters/interrupt_painters.h"
#include "core/painters/take_snapshot.h"
#include "tests/core/painters/unit_snap.h"
#include "tests/core/sim/io_programs.h"

namespace drimo {
namespace {

using testing::Caption;
using testing::Colour;
using testing::Lines;
using testing::R;

Rgb Level(bool one) {
    return one ? ActiveColour : InactiveColour;
}
Rgb Floating(bool driven, bool one) {
    return driven ? Level(one) : HighImpedanceColour;
}
std::string BusText(bool driven, uint16_t value) {
    return driven ? WordToHex(value) : std::string("highZ");
}

struct PaintedRun : testing::ProgramLoadingRig {
    SnapshotView view;
    PainterPen pen;
    int clocks = 0;

    FormState Paint(WindowPainter paint) {
        Paint_TakeSnapshot(*m, sim.display.SignalTable, view, &sim.views);
        view.simulationAdvanced = sim.SimulationAdvanced;
        pen.SetDefault();
        pen.ApplyDefault();
        FormState form;
        paint(PaintContext{view, pen, 0}, form);
        EXPECT_EQ(pen.PenColour.green, 0);
        return form;
    }
    // One run of the loop as Clk+ makes it; false once the processor has halted.
    bool Clock() {
        if (m->cpu.HaltFlag != 0 || clocks >= 60000) return false;
        sim.Sim_Step(*m);
        sim.Sim_FillSignalTable(*m);
        sim.Sim_SplitSignalBits(*m);
        ++clocks;
        return true;
    }
};

// What the bus control windows must show, read from the machine rather than the snapshot.
struct BusSeen {
    bool cpuRead = false, cpuWrite = false, dmaHolds = false, mdrLoads = false;
};

void CheckBusWindows(PaintedRun& r, BusSeen& seen) {
    const Machine& m = *r.m;
    const BusDriven& d = m.bus.driven;
    const std::string at = " at clock " + std::to_string(r.clocks);

    const FormState ov = r.Paint(Paint_BusControlUnit);
    EXPECT_EQ(Colour(ov, "Line17"), Level(m.cpu.sig.read == 1)) << at;
    EXPECT_EQ(Colour(ov, "Line16"), Level(m.cpu.sig.write == 1)) << at;
    EXPECT_EQ(Colour(ov, "Line12"), Level(m.bus.lines.hlda == 1)) << at;
    EXPECT_EQ(Colour(ov, "Line13"), Floating(d.hldr == 1, m.bus.lines.hldr == 1)) << at;
    EXPECT_EQ(Colour(ov, "Line9(0)"), Floating(d.RDBUS == 1, m.bus.lines.RDBUS == 1)) << at;
    EXPECT_EQ(Colour(ov, "Line10(1)"), Floating(d.WRBUS == 1, m.bus.lines.WRBUS == 1)) << at;
    EXPECT_EQ(Caption(ov, "Label30"), BusText(d.IBUS == 1, m.cpu.IBUS)) << at;
    EXPECT_EQ(Caption(ov, "Label2"), BusText(d.ABUS == 1, m.bus.ABUS)) << at;
    EXPECT_EQ(Caption(ov, "Label3"), BusText(d.DBUS == 1, m.bus.DBUS)) << at;

    const FormState mm = r.Paint(Paint_MarMdr);
    EXPECT_EQ(Caption(mm, "Label22(12)"), WordToHex(m.cpu.MAR)) << at;
    EXPECT_EQ(Caption(mm, "Label22(11)"), WordToHex(m.cpu.MDR)) << at;
    EXPECT_EQ(Colour(mm, "Line17"), Level(m.cpu.bcu.ldMDR == 1)) << at;
    const bool fromM = m.cpu.sig.MDRin == 1;
    if (fromM ? d.IBUS == 1 : d.DBUS == 1) {
        EXPECT_EQ(Caption(mm, "Label22(13)"), WordToHex(m.cpu.MdrInput)) << at;
    } else {
        EXPECT_EQ(Caption(mm, "Label22(13)"), "1111") << at;
    }

    const FormState sa = r.Paint(Paint_SyncArbitration);
    EXPECT_EQ(Colour(sa, "Line7"), Level(m.bus.lines.hlda == 1)) << at;
    EXPECT_EQ(Colour(sa, "Line15"), Level(m.cpu.bcu.FHOLDSample == 1)) << at;
    EXPECT_EQ(Colour(sa, "Line10"), Floating(d.hldr == 1, m.bus.lines.hldr == 1)) << at;
    EXPECT_EQ(Colour(sa, "Line4(0)"), Level(m.cpu.bcu.OEread == 1)) << at;

    const FormState bc = r.Paint(Paint_BcuControl);
    EXPECT_EQ(Colour(bc, "Line21(2)"), Floating(d.RDBUS == 1, m.bus.lines.RDBUS == 1)) << at;
    EXPECT_EQ(Colour(bc, "Line22(1)"), Floating(d.WRBUS == 1, m.bus.lines.WRBUS == 1)) << at;
    EXPECT_EQ(Colour(bc, "Line20"), Level(m.cpu.bcu.rdSample == 1)) << at;
    EXPECT_EQ(Colour(bc, "Line19"), Level(m.cpu.bcu.wrSample == 1)) << at;

    // Who drives the strobes: the processor while it has the bus, the DMA unit while hlda is 1.
    const bool cpuHasBus = m.bus.lines.hlda == 0;
    if (d.RDBUS == 1 && m.bus.lines.RDBUS == 0 && cpuHasBus && m.cpu.bcu.OEread == 1)
        seen.cpuRead = true;
    if (d.WRBUS == 1 && m.bus.lines.WRBUS == 0 && cpuHasBus && m.cpu.bcu.OEwrite == 1)
        seen.cpuWrite = true;
    if (!cpuHasBus && d.ABUS == 1 && Colour(ov, "Line12") == ActiveColour) seen.dmaHolds = true;
    if (m.cpu.bcu.ldMDR == 1) seen.mdrLoads = true;
}

TEST(BusInterruptPrograms, BusWindowsFollowReadsWritesAndADmaBurst) {
    PaintedRun r;
    r.working().UnitCount.values = {1, 0, 1};
    r.Load(testing::DmaBlock("x.B4"));
    BusSeen seen;
    CheckBusWindows(r, seen);  // before the first clock
    while (r.Clock() && !HasFailure()) CheckBusWindows(r, seen);
    ASSERT_EQ(r.m->cpu.HaltFlag, 1);
    EXPECT_EQ(r.m->memory.MemoryRows.Word(0x0402), 0x3333);
    EXPECT_TRUE(seen.cpuRead);
    EXPECT_TRUE(seen.cpuWrite);
    EXPECT_TRUE(seen.dmaHolds);
    EXPECT_TRUE(seen.mdrLoads);
}

struct InterruptSeen {
    bool intInstruction = false, unknownCode = false, request = false, accepted = false;
    bool acknowledged = false;
};

void CheckInterruptWindows(PaintedRun& r, InterruptSeen& seen) {
    const Machine& m = *r.m;
    const InterruptUnit& q = m.cpu.irq;
    const BusDriven& d = m.bus.driven;
    const std::string at = " at clock " + std::to_string(r.clocks);
    bool irm[4] = {};
    for (int k = 1; k <= 3; ++k) irm[k] = m.cpu.IMR[k] == 1 && q.PRIRR[k] == 1;
    const int level = irm[3] ? 3 : irm[2] ? 2 : irm[1] ? 1 : 0;
    const bool pswT = (m.cpu.PSW & 0x4000) != 0;

    const FormState is = r.Paint(Paint_InterruptServiceUnit);
    EXPECT_EQ(Colour(is, "Line2(10)"), Floating(d.intr1 == 1, m.bus.lines.intr1 == 1)) << at;
    EXPECT_EQ(Colour(is, "Line2(5)"), Level(m.bus.lines.inta1 == 1)) << at;
    EXPECT_EQ(Colour(is, "Line17"), Level(irm[1])) << at;
    EXPECT_EQ(Colour(is, "Line5"), Level(level >= 2)) << at;
    EXPECT_EQ(Colour(is, "Line9"), Level(level == 1 || level == 3)) << at;
    EXPECT_EQ(Colour(is, "Line14(0)"), Level(q.PRCOD == 1)) << at;
    EXPECT_EQ(Colour(is, "Line15(0)"), Level(q.PRINS == 1)) << at;
    const bool prekid = pswT || q.PRINM == 1 || m.cpu.sig.prirr == 1 || q.PRADR == 1 ||
                        q.PRCOD == 1 || q.PRINS == 1;
    EXPECT_EQ(Colour(is, "Line10"), Level(prekid)) << at;
    EXPECT_EQ(Caption(is, "Label3(1)"), WordToHex(m.cpu.IRH)) << at;

    const FormState mi = r.Paint(Paint_MaskableInterrupt);
    EXPECT_EQ(Colour(mi, "Line8(0)"), Level(q.PRIRR[1] == 1)) << at;
    EXPECT_EQ(Colour(mi, "Line16"), Level(irm[1] || irm[2] || irm[3])) << at;
    EXPECT_EQ(Colour(mi, "Line22"), Level(m.cpu.sig.prirr == 1)) << at;
    EXPECT_EQ(Colour(mi, "Line27"), Level(m.bus.lines.inta1 == 1)) << at;

    const FormState rr = r.Paint(Paint_MaskableRequestRegister);
    EXPECT_EQ(Colour(rr, "Line24(0)"), Floating(d.intr1 == 1, m.bus.lines.intr1 == 1)) << at;
    EXPECT_EQ(Colour(rr, "Line4(17)"), Level(q.SINTR[1] == 1)) << at;
    EXPECT_EQ(Colour(rr, "Line9(2)"), Level(q.PRIRRCopy[1] == 1)) << at;
    EXPECT_EQ(Colour(rr, "Line5(2)"), Level(q.PINTR[1] == 1)) << at;

    const FormState mr = r.Paint(Paint_MaskRegister);
    EXPECT_EQ(Colour(mr, "Line2(8)"), Level(m.cpu.IMR[1] == 1)) << at;

    const FormState ii = r.Paint(Paint_InternalInterrupt);
    EXPECT_EQ(Colour(ii, "Line9(1)"), Level(q.PRCOD == 1)) << at;
    EXPECT_EQ(Colour(ii, "Line9(3)"), Level(q.PRINS == 1)) << at;
    EXPECT_EQ(Colour(ii, "Line12(0)"), Level(m.cpu.dec.IllegalInstruction == 1)) << at;
    EXPECT_EQ(Caption(ii, "Label3(46)"), WordToHex(m.cpu.IRH)) << at;

    const FormState ia = r.Paint(Paint_InterruptAddress);
    EXPECT_EQ(Caption(ia, "Label7(1)"), WordToHex(m.cpu.IVTP)) << at;
    EXPECT_EQ(Caption(ia, "Label7(2)"), BusText(d.IBUS == 1, m.cpu.IBUS)) << at;
    EXPECT_EQ(Colour(ia, "Line22(0)"), Level(m.cpu.sig.BRUNMSKout == 1)) << at;
    EXPECT_EQ(Colour(ia, "Line22(19)"), Level(m.cpu.sig.BRUMASKout == 1)) << at;

    if (q.PRINS == 1) seen.intInstruction = true;
    if (q.PRCOD == 1) seen.unknownCode = true;
    if (d.intr1 == 1 && m.bus.lines.intr1 == 0) seen.request = true;
    if (q.PRIRR[1] == 1 && Colour(mi, "Line22") == ActiveColour) seen.accepted = true;
    if (m.bus.lines.inta1 == 1) seen.acknowledged = true;
}

// INT 5 returns through RTI; then KP1.1 asks for an interrupt at level 1 and its handler at x.180
// halts.
const std::string kIntAndRequest = Lines({
    "        ORG = x.C",
    "        DC x.1A0",
    "        DC x.1A0",
    "        DC x.180",
    "        DC x.1A0",
    "        DC x.1A0",
    "        DC x.1A0",
    "        ORG = x.100",
    "        INT 5",
    "        LDIMM 2, R1",
    "        STMEM x.F102, R1",
    "        LDIMM x.E, R1",
    "        STMEM x.F100, R1",
    "LOOP:   JMP LOOP",
    "        ORG = x.180",
    "        LDIMM x.99, R5",
    "        STMEM x.0210, R5",
    "        HALT",
    "        ORG = x.1A0",
    "        RTI",
    "        END",
});

// An unknown operation code: the return address is the word itself, so its handler halts.
std::string UnknownCode() {
    std::vector<std::string> lines = {"        ORG = x.C"};
    for (int k = 0; k < 16; ++k) lines.push_back("        DC x.1C0");
    for (const char* l :
         {"        ORG = x.100", "        DC x.1234", "        ORG = x.1C0",
          "        LDIMM x.99, R5", "        STMEM x.0210, R5", "        HALT", "        END"})
        lines.push_back(l);
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

TEST(BusInterruptPrograms, InterruptWindowsFollowInternalAndMaskableInterrupts) {
    InterruptSeen seen;
    for (const std::string& program : {kIntAndRequest, UnknownCode()}) {
        PaintedRun r;
        r.working().UnitCount.values = {1, 0, 1};
        r.Load(program);
        CheckInterruptWindows(r, seen);
        while (r.Clock() && !HasFailure()) CheckInterruptWindows(r, seen);
        ASSERT_EQ(r.m->cpu.HaltFlag, 1) << "PC " << WordToHex(r.m->cpu.PC);
        EXPECT_EQ(r.m->memory.MemoryRows.Word(0x0210), 0x0099);
    }
    EXPECT_TRUE(seen.intInstruction);
    EXPECT_TRUE(seen.unknownCode);
    EXPECT_TRUE(seen.request);
    EXPECT_TRUE(seen.accepted);
    EXPECT_TRUE(seen.acknowledged);
}

// Window 1143's encoders along a run, against the machine: each code line is the priority code of
// the inputs its encoder is drawn with (the maskable one's is the level 1141 shows as prl1 prl0),
// and while a group's buffers are open the code lines into them, the bit lines behind them and M
// agree.
struct EncoderSeen {
    bool maskedOff = false;      // a request held while its mask bit is 0, no masked request
    bool twoAtMaskable = false;  // the maskable entry taken with irm2 and irm1 both set
    bool besideMasked = false;   // level 1's entry taken while level 2 requests, masked
    bool internalEntry = false;  // an internal entry taken
};

void CheckEncoders(PaintedRun& r, EncoderSeen& seen) {
    const Machine& m = *r.m;
    const InterruptUnit& q = m.cpu.irq;
    const CpuSignals& sig = m.cpu.sig;
    const std::string at = " at clock " + std::to_string(r.clocks);
    bool irm[4] = {};
    for (int k = 1; k <= 3; ++k) irm[k] = m.cpu.IMR[k] == 1 && q.PRIRR[k] == 1;
    const int level = PriorityCode(irm[3], irm[2], irm[1]);
    const int internal = PriorityCode(q.PRCOD == 1, q.PRADR == 1, q.PRINM == 1);

    const FormState ia = r.Paint(Paint_InterruptAddress);
    const FormState mi = r.Paint(Paint_MaskableInterrupt);
    const Rgb mask1 = Colour(ia, "Line25(1)"), mask0 = Colour(ia, "Line26(1)");
    const Rgb inner1 = Colour(ia, "Line25(0)"), inner0 = Colour(ia, "Line26(0)");
    EXPECT_EQ(Colour(ia, "Line29(1)"), Level(irm[3])) << at;
    EXPECT_EQ(Colour(ia, "Line30(1)"), Level(irm[2])) << at;
    EXPECT_EQ(Colour(ia, "Line31(1)"), Level(irm[1])) << at;
    EXPECT_EQ(mask1, Level((level & 2) != 0)) << at;
    EXPECT_EQ(mask0, Level((level & 1) != 0)) << at;
    EXPECT_EQ(mask1, Colour(mi, "Line20(0)")) << at;  // prl1
    EXPECT_EQ(mask0, Colour(mi, "Line19(0)")) << at;  // prl0
    EXPECT_EQ(inner1, Level((internal & 2) != 0)) << at;
    EXPECT_EQ(inner0, Level((internal & 1) != 0)) << at;

    const auto bit = [&](int k) { return Level(((m.cpu.IBUS >> k) & 1) != 0); };
    if (sig.BRUMASKout == 1) {
        EXPECT_EQ(m.cpu.IBUS, 4 + level) << at;
        EXPECT_EQ(Colour(ia, "Line27(15)"), bit(1)) << at;  // M1 behind its buffer
        EXPECT_EQ(Colour(ia, "Line27(12)"), bit(0)) << at;  // M0
        EXPECT_EQ(Colour(ia, "Line27(10)"), R) << at;       // M2, the constant 1
        EXPECT_EQ(mask1, bit(1)) << at;
        EXPECT_EQ(mask0, bit(0)) << at;
        if (irm[2] && irm[1]) seen.twoAtMaskable = true;
        if (level == 1 && q.PRIRR[2] == 1 && m.cpu.IMR[2] == 0) seen.besideMasked = true;
    }
    if (sig.BRUNMSKout == 1) {
        EXPECT_EQ(m.cpu.IBUS, internal) << at;
        EXPECT_EQ(Colour(ia, "Line27(3)"), bit(1)) << at;
        EXPECT_EQ(Colour(ia, "Line27(0)"), bit(0)) << at;
        EXPECT_EQ(inner1, bit(1)) << at;
        EXPECT_EQ(inner0, bit(0)) << at;
        seen.internalEntry = true;
    }
    if (level == 0 && q.PRIRR[1] == 1 && m.cpu.IMR[1] == 0) seen.maskedOff = true;
}

// A request at level 1 while its mask bit is 0: the encoder's code stays 00, as 1141's prl1 prl0,
// and the processor takes no entry; the program loops.
TEST(BusInterruptPrograms, AMaskedRequestRaisesNoCode) {
    PaintedRun r;
    r.working().UnitCount.values = {1, 0, 1};
    r.Load(Lines({
        "        ORG = x.E",
        "        DC x.180",
        "        ORG = x.100",
        "        LDIMM x.C, R1",
        "        MVRIR R1, IMR",
        "        LDIMM 2, R1",
        "        STMEM x.F102, R1",
        "        LDIMM x.E, R1",
        "        STMEM x.F100, R1",
        "LOOP:   JMP LOOP",
        "        ORG = x.180",
        "        HALT",
        "        END",
    }));
    EncoderSeen seen;
    CheckEncoders(r, seen);
    while (r.clocks < 600 && r.Clock() && !HasFailure()) CheckEncoders(r, seen);
    EXPECT_TRUE(seen.maskedOff);
    EXPECT_EQ(r.m->cpu.HaltFlag, 0);
}

// Fixed entries (VARD): KP1.1 and KP2.1 request while interrupts are off, so both requests are
// held when they are turned on; the entry is 6, level 2's, and the encoder shows code 10.
TEST(BusInterruptPrograms, TwoRequestsAtOnceGiveTheHigherCode) {
    PaintedRun r;
    r.working().UnitCount.values = {4, 4, 3};
    r.Load(testing::kTwoRequestsAtOnce);
    EncoderSeen seen;
    CheckEncoders(r, seen);
    while (r.Clock() && !HasFailure()) CheckEncoders(r, seen);
    ASSERT_EQ(r.m->cpu.HaltFlag, 1) << "PC " << WordToHex(r.m->cpu.PC);
    EXPECT_EQ(r.m->memory.MemoryRows.Word(0x0211), 0x0098);
    EXPECT_TRUE(seen.twoAtMaskable);
}

// Fixed entries, a masked level-2 request beside an unmasked level-1 one: 1141's level and 1143's
// encoder and buffers follow the accepted level, and so does the entry on M, 5.
TEST(BusInterruptPrograms, AMaskedHigherRequestLeavesTheLowerItsEntry) {
    PaintedRun r;
    r.working().UnitCount.values = {1, 1, 1};
    r.Load(testing::kMaskedHigherBesideAccepted);
    EncoderSeen seen;
    CheckEncoders(r, seen);
    while (r.Clock() && !HasFailure()) CheckEncoders(r, seen);
    ASSERT_EQ(r.m->cpu.HaltFlag, 1) << "PC " << WordToHex(r.m->cpu.PC);
    EXPECT_EQ(r.m->memory.MemoryRows.Word(0x0211), 0x0091);
    EXPECT_TRUE(seen.besideMasked);
}

}  // namespace
}  // namespace drimo
