// Interrupt paths that whole programs run, under every control-unit kind: the fixed entry of a
// level accepted beside a masked higher request, and a request whose controller is stopped while
// it is on the line.
#include <gtest/gtest.h>

#include <string>

#include "tests/core/sim/io_programs.h"

namespace drimo {
namespace {

constexpr int kKinds[] = {0, 1, 2, 3};

struct KindRig : testing::ProgramLoadingRig {
    KindRig(int kind, int16_t kp1, int16_t kp2, int16_t dma) {
        working().ControlUnitKind = kind;
        working().UnitCount.values = {kp1, kp2, dma};
    }
};

TEST(InterruptPaths, FixedEntryFollowsTheAcceptedLevelBesideAMaskedOne) {
    for (int kind : kKinds) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        KindRig rig(kind, 1, 1, 1);
        rig.Load(testing::kMaskedHigherBesideAccepted);
        ASSERT_LT(rig.RunToHalt(50000), 50000);
        const Cpu& cpu = rig.m->cpu;
        EXPECT_EQ(rig.m->memory.MemoryRows.Word(0x0211), 0x0091) << "level 1's handler ran";
        EXPECT_EQ(2 * Bit(cpu.PSW, psw::L1) + Bit(cpu.PSW, psw::L0), 1);
        // The masked request waits.
        EXPECT_EQ(cpu.irq.PRIRR[2], 1);
        EXPECT_EQ(rig.m->io.kp[5].st.intr, 1);
    }
}

// Stopped while its next request is on the line, the controller releases the line: the program
// halts, the request may be served once more (it is taken before the stop), and nothing waits
// for an acknowledge no unit answers.
TEST(InterruptPaths, AStoppedControllerReleasesItsRequest) {
    for (const char* stop : {"handler", "main"})
        for (int kind : kKinds) {
            SCOPED_TRACE(std::string("stopped in ") + stop + ", kind " + std::to_string(kind));
            KindRig rig(kind, 1, 0, 1);
            for (int i = 0; i < 5; ++i)
                *Dev_Register(rig.m->io, 1, i) = static_cast<uint16_t>(0xA1 + i);
            rig.Load(testing::KpStopsWhileRequesting(stop));
            ASSERT_LT(rig.RunToHalt(50000), 50000);
            const MemoryImage& mem = rig.m->memory.MemoryRows;
            EXPECT_EQ(mem.Word(0x0310), 0x0077);
            for (uint16_t i = 0; i < 3; ++i) EXPECT_EQ(mem.Word(0x0300 + i), 0xA1 + i) << i;
            // At most the request taken before the stop is served once more.
            if (std::string(stop) == "handler") {
                EXPECT_LE(rig.m->cpu.GPR[7], 4);
            }
            const KpState& kp = rig.m->io.kp[1].st;
            EXPECT_EQ(kp.KpCR, 0);
            EXPECT_EQ(kp.intr, 0);
            EXPECT_EQ(kp.INTR, 0);
            EXPECT_EQ(rig.m->bus.lines.intr1, 1);
        }
}

// A request the acknowledge has reached is answered: it does not come back as a second
// acknowledge that no unit holds, whatever the controller's clock or the pulse's length. KP1.1
// reads three words from a device slower than the processor's handler, the processor latching
// each request (EDGE), and is stopped in its handler on the third.
TEST(InterruptPaths, AnAnsweredRequestDoesNotComeBack) {
    struct Case {
        int32_t cpu, kp;
        const char* cr;
        int32_t pulse, access;
    };
    for (Case c :
         {Case{60, 240, "x.F", 5, 200}, Case{60, 300, "x.F", 5, 60}, Case{20, 120, "x.F", 5, 200},
          Case{20, 480, "x.F", 5, 20}, Case{60, 30, "x.7", 400, 200}, Case{60, 30, "x.7", 9999, 5},
          Case{60, 30, "x.F", 5, 5}})
        for (int kind : kKinds) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ", CPU " + std::to_string(c.cpu) +
                         ", KP1 " + std::to_string(c.kp) + ", CR " + c.cr + ", pulse " +
                         std::to_string(c.pulse) + ", access " + std::to_string(c.access));
            KindRig rig(kind, 1, 0, 1);
            rig.working().ClockPeriod.values[kClockCpu] = c.cpu;
            rig.working().ClockPeriod.values[kClockKp1] = c.kp;
            rig.working().IntrPulse[1] = c.pulse;
            rig.working().DeviceAccessTime[1] = c.access;
            for (int i = 0; i < 5; ++i)
                *Dev_Register(rig.m->io, 1, i) = static_cast<uint16_t>(0xA1 + i);
            rig.Load(testing::KpStopsWhileRequesting("handler", c.cr, true));
            if (rig.RunToHalt(200000) == 200000) {
                ADD_FAILURE() << "no halt";
                continue;
            }
            const MemoryImage& mem = rig.m->memory.MemoryRows;
            EXPECT_EQ(mem.Word(0x0310), 0x0077);
            for (uint16_t i = 0; i < 3; ++i) EXPECT_EQ(mem.Word(0x0300 + i), 0xA1 + i) << i;
            EXPECT_LE(rig.m->cpu.GPR[7], 4) << "at most the request taken before the stop again";
            EXPECT_EQ(rig.m->io.kp[1].st.intr, 0);
        }
}

}  // namespace
}  // namespace drimo
