// Whole programs of the processor, under the hardwired control unit, driving the I/O units
// through the clock loop.
#include <gtest/gtest.h>

#include <string>

#include "tests/core/sim/io_programs.h"

namespace drimo {
namespace {

using testing::DmaBlock;
using testing::KpInterrupt;
using testing::kReadFromDevice;
using testing::Lines;

// Every program runs under each of the four control-unit kinds.
constexpr int kKinds[] = {0, 1, 2, 3};

struct ProgramRig : testing::ProgramLoadingRig {
    explicit ProgramRig(int kind) { working().ControlUnitKind = kind; }
};

TEST(IoProgram, ProcessorReadsWordsFromAControllersDevice) {
    for (int kind : kKinds)
        for (int16_t kpUnits : {int16_t{1}, int16_t{4}}) {
            SCOPED_TRACE("kind " + std::to_string(kind));
            ProgramRig rig(kind);
            rig.working().UnitCount.values = {kpUnits, kpUnits == 4 ? int16_t{4} : int16_t{0},
                                              kpUnits == 4 ? int16_t{4} : int16_t{1}};
            *Dev_Register(rig.m->io, 1, 0) = 0xBEE1;
            *Dev_Register(rig.m->io, 1, 1) = 0xBEE2;
            rig.Load(kReadFromDevice);
            const int runs = rig.RunToHalt(50000);
            ASSERT_LT(runs, 50000) << kpUnits << " units";
            EXPECT_EQ(rig.m->memory.MemoryRows.Word(0x0200), 0xBEE1) << kpUnits << " units";
            EXPECT_EQ(rig.m->memory.MemoryRows.Word(0x0201), 0xBEE2) << kpUnits << " units";
            const KpState& kp = rig.m->io.kp[1].st;
            EXPECT_EQ(kp.KpIER, 0x0042);
            EXPECT_EQ(kp.KpCR, 0x0005);
            EXPECT_EQ(kp.KpSR & 0x6, 0) << "no restart or access error";
        }
}

TEST(IoProgram, ProcessorStartsADmaBlockAndWaitsForIt) {
    for (int kind : kKinds)
        for (int16_t dmaUnits : {int16_t{1}, int16_t{4}}) {
            SCOPED_TRACE("kind " + std::to_string(kind));
            ProgramRig rig(kind);
            rig.working().UnitCount.values = {dmaUnits, dmaUnits == 4 ? int16_t{4} : int16_t{0},
                                              dmaUnits};
            rig.Load(DmaBlock("x.B4"));
            ASSERT_LT(rig.RunToHalt(50000), 50000) << dmaUnits << " units";
            const MemoryImage& mem = rig.m->memory.MemoryRows;
            EXPECT_EQ(mem.Word(0x0400), 0x1111) << dmaUnits << " units";
            EXPECT_EQ(mem.Word(0x0401), 0x2222) << dmaUnits << " units";
            EXPECT_EQ(mem.Word(0x0402), 0x3333) << dmaUnits << " units";
            EXPECT_EQ(mem.Word(0x0403), 0x0000) << dmaUnits << " units";
            EXPECT_EQ(mem.Word(0x0500), 0x0000) << "word count";
            EXPECT_EQ(mem.Word(0x0501), 0x0001) << "status: complete";
        }
}

}  // namespace
}  // namespace drimo

namespace drimo {
namespace {

// Vectored interrupts in the full configuration: the acknowledge runs down the chain past the
// units before the requesting one, which answers with its entry number; the handler at
// mem[IVTP + entry] (IVTP is 000C) stores a mark and halts.
struct InterruptCase {
    const char* name;
    std::string source;
};

const InterruptCase kInterruptCases[] = {
    // KP1.3 (group address 6): IER at F182, CR at F180.
    {"KP1.3, level mode", KpInterrupt("x.F182", "x.F180")},
    {"DMA1.2, pulse mode",
     Lines({
         "        ORG = x.E",
         "        DC x.180",
         "        ORG = x.100",
         "        EDGE",  // the processor latches a request pulse
         "        LDIMM 2, R1",
         "        STMEM x.F042, R1",  // IER of DMA1.2 (group address 1)
         "        LDIMM x.300, R1",
         "        STMEM x.F045, R1",
         "        LDIMM x.400, R1",
         "        STMEM x.F046, R1",
         "        LDIMM 1, R1",
         "        STMEM x.F044, R1",
         "        LDIMM x.B6, R1",
         "        STMEM x.F040, R1",  // CR: burst, mm, AR1 steps, start, interrupt enable, pulse
         "LOOP:   JMP LOOP",
         "        ORG = x.180",
         "        LDIMM x.99, R5",
         "        STMEM x.0210, R5",
         "        HALT",
         "        END",
     })},
};

TEST(IoProgram, InterruptsReachTheProcessorThroughTheChains) {
    for (int kind : kKinds)
        for (const InterruptCase& c : kInterruptCases) {
            SCOPED_TRACE("kind " + std::to_string(kind));
            ProgramRig rig(kind);
            rig.working().UnitCount.values = {4, 4, 4};
            rig.Load(c.source);
            ASSERT_LT(rig.RunToHalt(50000), 50000) << c.name;
            EXPECT_EQ(rig.m->memory.MemoryRows.Word(0x0210), 0x0099) << c.name;
            EXPECT_EQ(rig.m->io.kp[3].st.INTR, 0) << c.name;
            EXPECT_EQ(rig.m->io.dma[10].st.INTRm, 0) << c.name;
        }
}

}  // namespace
}  // namespace drimo
