// Memory-to-memory DMA blocks in cycle stealing while the processor keeps using the bus: the
// bus is handed back and forth between the processor and the DMA units, and no pass of the
// clock loop may ever see two units driving the address or the data bus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/sim/io_programs.h"

namespace drimo {
namespace {

using testing::Lines;

// After every pass: counts the drivers of ABUS and DBUS, and notes which DMA unit finished a
// word (its word count went down).
struct BusWatch : TickRecorder {
    int passes = 0;
    int abusClashes = 0, dbusClashes = 0;
    int64_t firstClashTime = -1;
    std::vector<int> wordsBy;  // the unit of every word moved, in order
    std::array<uint16_t, 13> lastWcr{};

    void Sig_RecordTick(const Simulator& sim, const Machine& m) override {
        ++passes;
        const BusControlUnit& bcu = m.cpu.bcu;
        int abus = (bcu.OEread == 1 || bcu.OEwrite == 1) ? 1 : 0;
        int dbus = (bcu.OEwrite == 1 ? 1 : 0) + (m.mem.sig.MemDbusEnable == 1 ? 1 : 0);
        for (int d = 1; d <= 8; ++d) dbus += m.io.kp[static_cast<size_t>(d)].st.out.dbusDrive;
        for (int d = 9; d <= 12; ++d) {
            const DmaState& st = m.io.dma[static_cast<size_t>(d)].st;
            abus += st.out.abusDrive;
            dbus += st.out.dbusDrive;
            if (st.DmaWCR + 1 == lastWcr[static_cast<size_t>(d)]) wordsBy.push_back(d);
            lastWcr[static_cast<size_t>(d)] = st.DmaWCR;
        }
        if (abus > 1) ++abusClashes;
        if (dbus > 1) ++dbusClashes;
        if ((abus > 1 || dbus > 1) && firstClashTime < 0) firstClashTime = sim.sys_time;
    }
};

struct DmaRig : testing::ProgramLoadingRig {
    BusWatch watch;

    DmaRig(int kind, int16_t dmaUnits) {
        working().ControlUnitKind = kind;
        working().UnitCount.values[2] = dmaUnits;
        sim.recorder = &watch;
        sim.StatisticsChecked = 1;
    }

    void ExpectOneDriverPerBus() const {
        EXPECT_GT(watch.passes, 0);
        EXPECT_EQ(watch.abusClashes, 0) << "first at time " << watch.firstClashTime;
        EXPECT_EQ(watch.dbusClashes, 0) << "first at time " << watch.firstClashTime;
    }
};

// DMA1.1 copies a block memory to memory in cycle stealing (CR = 0034, or 0014 without
// stepping the source) while the processor polls SR until SR0 is set (or WCR until it is
// 0000); then the processor stores SR at 0600.
std::string CopyProgram(uint16_t cr, int words, const char* polled = "x.F001") {
    char crText[16], countText[16];
    std::snprintf(crText, sizeof crText, "x.%X", cr);
    std::snprintf(countText, sizeof countText, "%d", words);
    return Lines({
        "        ORG = x.100",
        "        LDIMM 1, R13",
        "        LDIMM x.300, R1",
        "        STMEM x.F005, R1",
        "        LDIMM x.500, R1",
        "        STMEM x.F006, R1",
        std::string("        LDIMM ") + countText + ", R1",
        "        STMEM x.F004, R1",
        std::string("        LDIMM ") + crText + ", R1",
        "        STMEM x.F000, R1",
        std::string("W:      LDMEM ") + polled + ", R2",
        std::string(polled) == "x.F001" ? "        AND R2, R2, R13" : "        AND R2, R2, R2",
        std::string(polled) == "x.F001" ? "        BEQL W" : "        BNEQ W",
        "        LDMEM x.F001, R2",
        "        STMEM x.0600, R2",
        "        HALT",
        "        ORG = x.300",
        "        DC x.1234",
        "        DC x.2345",
        "        DC x.3456",
        "        DC x.4567",
        "        DC x.5678",
        "        DC x.6789",
        "        END",
    });
}

constexpr int kKinds[] = {0, 1, 2, 3};

// Two words copied by DMA1.1 (CR = 0034) while the processor polls SR, then a halt.
const std::string kCopyTwoWords = Lines({
    "        ORG = x.100",
    "        LDIMM 1, R13",
    "        LDIMM x.300, R1",
    "        STMEM x.F005, R1",
    "        LDIMM x.500, R1",
    "        STMEM x.F006, R1",
    "        LDIMM 2, R1",
    "        STMEM x.F004, R1",
    "        LDIMM x.34, R1",
    "        STMEM x.F000, R1",
    "W:      LDMEM x.F001, R2",
    "        AND R2, R2, R13",
    "        BEQL W",
    "        HALT",
    "        ORG = x.300",
    "        DC x.1234",
    "        DC x.2345",
    "        END",
});

TEST(DmaBusMasters, CycleStealingCopyUnderEveryControlUnit) {
    for (int kind : kKinds) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        DmaRig rig(kind, 1);
        rig.Load(kCopyTwoWords);
        const int runs = rig.RunToHalt(20000);
        rig.ExpectOneDriverPerBus();
        ASSERT_LT(runs, 20000) << "the processor halts";
        const MemoryImage& mem = rig.m->memory.MemoryRows;
        EXPECT_EQ(mem.Word(0x0500), 0x1234);
        EXPECT_EQ(mem.Word(0x0501), 0x2345);
        EXPECT_EQ(mem.Word(0x0502), 0x0000);
        const DmaState& dma = rig.m->io.dma[9].st;
        EXPECT_EQ(dma.DmaSR, 0x0001) << "complete, nothing else";
        EXPECT_EQ(dma.DmaStepMem, 0);
        EXPECT_EQ(dma.wrIssued, 0);
        EXPECT_EQ(dma.rdIssued, 0);
        EXPECT_EQ(dma.hldr, 0) << "the bus is given back";
    }
}

// A DMA clock faster than the processor's is where the bus changes hands while the processor
// still holds hlda up for the request just withdrawn, and where a DMA cycle ends between two
// processor clocks; slower or equal clocks for contrast.
TEST(DmaBusMasters, CycleStealingCopyWithOtherPeriods) {
    struct Periods {
        int32_t cpu, dma;
    };
    for (Periods p :
         {Periods{40, 20}, Periods{120, 60}, Periods{60, 20}, Periods{90, 30}, Periods{120, 30},
          Periods{60, 60}, Periods{30, 60}, Periods{100, 20}, Periods{200, 10}}) {
        SCOPED_TRACE("CPU " + std::to_string(p.cpu) + ", DMA " + std::to_string(p.dma));
        DmaRig rig(0, 1);
        rig.working().ClockPeriod.values[kClockCpu] = p.cpu;
        rig.working().ClockPeriod.values[kClockDma] = p.dma;
        rig.Load(CopyProgram(0x34, 6));
        const int runs = rig.RunToHalt(20000);
        rig.ExpectOneDriverPerBus();
        ASSERT_LT(runs, 20000) << "the processor halts";
        const uint16_t words[] = {0x1234, 0x2345, 0x3456, 0x4567, 0x5678, 0x6789};
        for (uint16_t i = 0; i < 6; ++i)
            EXPECT_EQ(rig.m->memory.MemoryRows.Word(static_cast<uint16_t>(0x0500 + i)), words[i]);
        EXPECT_EQ(rig.m->memory.MemoryRows.Word(0x0600), 0x0001) << "SR as the processor read it";
    }
}

// A DMA clock several times slower than the processor's: while another master (the processor
// fetching) owns the bus, its function-complete pulses are no answer to the unit, which takes
// only its own cycle's. Burst and cycle stealing, source stepped or not.
TEST(DmaBusMasters, CopyAtSlowerDmaClocks) {
    struct Case {
        int32_t cpu, dma;
        uint16_t cr;
    };
    for (Case c :
         {Case{60, 240, 0xB4}, Case{60, 160, 0x3E}, Case{60, 240, 0x34}, Case{60, 160, 0xB4},
          Case{20, 480, 0x34}, Case{60, 480, 0xB4}, Case{60, 240, 0x94}})
        for (int kind : kKinds) {
            char cr[8];
            std::snprintf(cr, sizeof cr, "%02X", c.cr);
            SCOPED_TRACE("kind " + std::to_string(kind) + ", CPU " + std::to_string(c.cpu) +
                         ", DMA " + std::to_string(c.dma) + ", CR " + cr);
            DmaRig rig(kind, 1);
            rig.working().ClockPeriod.values[kClockCpu] = c.cpu;
            rig.working().ClockPeriod.values[kClockDma] = c.dma;
            rig.Load(CopyProgram(c.cr, 6));
            const int runs = rig.RunToHalt(40000);
            rig.ExpectOneDriverPerBus();
            ASSERT_LT(runs, 40000) << "the processor halts";
            const MemoryImage& mem = rig.m->memory.MemoryRows;
            const bool stepped = (c.cr & 0x20) != 0;
            const uint16_t words[] = {0x1234, 0x2345, 0x3456, 0x4567, 0x5678, 0x6789};
            for (uint16_t i = 0; i < 6; ++i)
                EXPECT_EQ(mem.Word(static_cast<uint16_t>(0x0500 + i)), stepped ? words[i] : 0x1234)
                    << i;
            EXPECT_EQ(mem.Word(0x0506), 0x0000);
            const DmaState& dma = rig.m->io.dma[9].st;
            EXPECT_EQ(dma.rdIssued + dma.wrIssued + dma.rd + dma.wr, 0) << "no cycle left open";
            EXPECT_EQ(dma.hldr, 0) << "the bus is given back";
        }
}

// CR5 = 0: the source word is read once and written to every destination. Polling WCR during
// the block sets SR3 besides SR0.
TEST(DmaBusMasters, CycleStealingFillOfEightWords) {
    struct Case {
        const char* polled;
        uint16_t sr;
    };
    for (Case c : {Case{"x.F001", 0x0001}, Case{"x.F004", 0x0009}})
        for (int kind : kKinds) {
            SCOPED_TRACE(std::string("kind ") + std::to_string(kind) + ", polling " + c.polled);
            DmaRig rig(kind, 1);
            rig.Load(CopyProgram(0x14, 8, c.polled));
            const int runs = rig.RunToHalt(40000);
            rig.ExpectOneDriverPerBus();
            ASSERT_LT(runs, 40000) << "the processor halts";
            const MemoryImage& mem = rig.m->memory.MemoryRows;
            for (uint16_t a = 0x0500; a < 0x0508; ++a) EXPECT_EQ(mem.Word(a), 0x1234) << a;
            EXPECT_EQ(mem.Word(0x0508), 0x0000);
            EXPECT_EQ(rig.m->io.dma[9].st.DmaAR1, 0x0300) << "the source stays put";
            EXPECT_EQ(rig.m->io.dma[9].st.DmaAR2, 0x0508);
            EXPECT_EQ(rig.m->io.dma[9].st.DmaSR, c.sr);
        }
}

// DMA1.1 and DMA1.2 (group addresses 0 and 1) are both running from the first clock, each with
// four words to copy in cycle stealing, while the processor polls both status registers. The
// lower unit has the bus first; from then on each release passes the grant to the other unit.
const std::string kTwoUnits = Lines({
    "        ORG = x.100",     "        LDIMM 1, R13", "W1:     LDMEM x.F001, R2",
    "        AND R2, R2, R13", "        BEQL W1",      "W2:     LDMEM x.F041, R2",
    "        AND R2, R2, R13", "        BEQL W2",      "        HALT",
    "        ORG = x.300",     "        DC x.1111",    "        DC x.2222",
    "        DC x.3333",       "        DC x.4444",    "        ORG = x.310",
    "        DC x.5555",       "        DC x.6666",    "        DC x.7777",
    "        DC x.8888",       "        END",
});

TEST(DmaBusMasters, TwoUnitsInCycleStealingTakeTurns) {
    for (int32_t cpuPeriod : {60, 120})
        for (int kind : kKinds) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ", CPU period " +
                         std::to_string(cpuPeriod));
            DmaRig rig(kind, 2);
            rig.working().ClockPeriod.values[kClockCpu] = cpuPeriod;
            rig.Load(kTwoUnits);
            // Both started, as a CR write with the start bit leaves them.
            for (int d : {9, 10}) {
                DmaState& st = rig.m->io.dma[static_cast<size_t>(d)].st;
                st.DmaCR = 0x0034;
                st.DmaSR = 0x0000;
                st.DmaWCR = 4;
                st.DmaAR1 = d == 9 ? 0x0300 : 0x0310;
                st.DmaAR2 = d == 9 ? 0x0500 : 0x0510;
                rig.watch.lastWcr[static_cast<size_t>(d)] = 4;
            }
            rig.sim.Sim_ClockLoop(*rig.m, ClockMode::Azuriranje);
            const int runs = rig.RunToHalt(40000);
            rig.ExpectOneDriverPerBus();
            ASSERT_LT(runs, 40000) << "the processor halts";
            const MemoryImage& mem = rig.m->memory.MemoryRows;
            const uint16_t first[] = {0x1111, 0x2222, 0x3333, 0x4444};
            const uint16_t second[] = {0x5555, 0x6666, 0x7777, 0x8888};
            for (uint16_t i = 0; i < 4; ++i) {
                EXPECT_EQ(mem.Word(static_cast<uint16_t>(0x0500 + i)), first[i]) << i;
                EXPECT_EQ(mem.Word(static_cast<uint16_t>(0x0510 + i)), second[i]) << i;
            }
            EXPECT_EQ(rig.m->io.dma[9].st.DmaSR, 0x0001);
            EXPECT_EQ(rig.m->io.dma[10].st.DmaSR, 0x0001);
            std::string order;
            for (int d : rig.watch.wordsBy) order += d == 9 ? '1' : '2';
            EXPECT_EQ(order, "12121212");
        }
}

}  // namespace
}  // namespace drimo
