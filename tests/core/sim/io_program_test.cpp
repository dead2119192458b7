// Whole programs of the processor, under the hardwired control unit, driving the I/O units
// through the clock loop.
#include <gtest/gtest.h>

#include <string>

#include "core/asm/assembler.h"
#include "sim_fixture.h"

namespace drimo {
namespace {

std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// Every program runs under each of the four control-unit kinds.
constexpr int kKinds[] = {0, 1, 2, 3};

struct ProgramRig : testing::DefaultRig {
    explicit ProgramRig(int kind) { working().ControlUnitKind = kind; }

    // Assembles and loads the program, then makes the update pass a load is followed by.
    void Load(const std::string& source) {
        Assembler a;
        a.CurrentLanguage = "E";
        a.ASM_Prevodjenje("compile_load", source, m->memory);
        ASSERT_EQ(a.FatalCount, 0) << a.AsmMessageText;
        sim.Sim_ClockLoop(*m, ClockMode::Azuriranje);
    }
};

// KP1.1 (group address 4) in input mode: the program sets IER and CR, polls SR until a word is
// ready, reads DR and stores it.
const std::string kReadFromDevice = Lines({
    "        ORG = x.100",
    "        LDIMM x.42, R1",
    "        STMEM x.F102, R1",
    "        LDIMM 5, R1",
    "        STMEM x.F100, R1",
    "        LDIMM 1, R3",
    "WAIT:   LDMEM x.F101, R2",
    "        AND R2, R3, R2",
    "        BEQL WAIT",
    "        LDMEM x.F103, R4",
    "        STMEM x.0200, R4",
    "WAIT2:  LDMEM x.F101, R2",
    "        AND R2, R3, R2",
    "        BEQL WAIT2",
    "        LDMEM x.F103, R4",
    "        STMEM x.0201, R4",
    "        HALT",
    "        END",
});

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

// DMA1.1 (group address 0) copies three words memory to memory in a burst; the program waits
// for SR0 and stores the word count and the status.
const std::string kDmaBlock = Lines({
    "        ORG = x.100",
    "        LDIMM x.300, R1",
    "        STMEM x.F005, R1",
    "        LDIMM x.400, R1",
    "        STMEM x.F006, R1",
    "        LDIMM 3, R1",
    "        STMEM x.F004, R1",
    "        LDIMM x.B4, R1",
    "        STMEM x.F000, R1",
    "        LDIMM 1, R3",
    "WAIT:   LDMEM x.F001, R2",
    "        AND R2, R3, R2",
    "        BEQL WAIT",
    "        LDMEM x.F004, R4",
    "        STMEM x.0500, R4",
    "        LDMEM x.F001, R4",
    "        STMEM x.0501, R4",
    "        HALT",
    "        ORG = x.300",
    "        DC x.1111",
    "        DC x.2222",
    "        DC x.3333",
    "        END",
});

TEST(IoProgram, ProcessorStartsADmaBlockAndWaitsForIt) {
    for (int kind : kKinds)
        for (int16_t dmaUnits : {int16_t{1}, int16_t{4}}) {
            SCOPED_TRACE("kind " + std::to_string(kind));
            ProgramRig rig(kind);
            rig.working().UnitCount.values = {dmaUnits, dmaUnits == 4 ? int16_t{4} : int16_t{0},
                                              dmaUnits};
            rig.Load(kDmaBlock);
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
    {"KP1.3, level mode",
     Lines({
         "        ORG = x.E",
         "        DC x.180",
         "        ORG = x.100",
         "        LDIMM 2, R1",
         "        STMEM x.F182, R1",  // IER of KP1.3 (group address 6)
         "        LDIMM x.E, R1",
         "        STMEM x.F180, R1",  // CR: level mode, start, interrupt enable, output
         "LOOP:   JMP LOOP",
         "        ORG = x.180",
         "        LDIMM x.99, R5",
         "        STMEM x.0210, R5",
         "        HALT",
         "        END",
     })},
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
