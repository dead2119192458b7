/*
 * Tests of the KP and DMA controllers, run through the real clock loop with IoMachine standing in
 * for the processor's control unit. Each test writes controller registers with Write, polls them
 * with Read, answers requests with Acknowledge, and lets the units run with Idle or CpuClock. It
 * then checks controller state, device registers, memory and bus lines. The DMA cases share
 * RunDma, which uses the afterPass hook to count how often the unit takes the bus. The last tests
 * check how a configuration is taken and how the device's speed decides whether a memory-to-device
 * block's last word reaches it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/parameters.h"
#include "core/sim/io_unit_steps.h"
#include "io_machine.h"

namespace drimo {
namespace {

using testing_io::IoMachine;

// Register offsets from a unit's base, as the tests use them: +0 CR, +1 SR, +2 IER, +3 DR; DMA
// units also have +4 WCR, +5 AR1, +6 AR2.
constexpr uint16_t kKp11 = 0xF100;   // KP1.1 at its default group address 4
constexpr uint16_t kDma11 = 0xF000;  // DMA1.1 at group address 0

// Device register i gets base + i, so the words a unit reads show their order; base 0x1230 gives
// 0x1230, 0x1231, 0x1232, and so on.
void FillDevice(Machine& m, int device, uint16_t base) {
    for (int i = 0; i < kDeviceRegisterCount; ++i) {
        *Dev_Register(m.io, device, i) = static_cast<uint16_t>(base + i);
    }
}

TEST(KpProgram, ProcessorStartsInputAndReadsWordsFromTheDevice) {
    IoMachine x;
    Machine& m = *x.m;
    FillDevice(m, 1, 0x1230);
    x.working().DeviceAccessTime[1] = 40;     // slower than a processor read of DR
    ASSERT_TRUE(x.Write(kKp11 + 2, 0x0042));  // IER
    ASSERT_TRUE(x.Write(kKp11 + 0, 0x0005));  // CR: start, input
    const PeripheralController& kp = m.io.kp[1];
    EXPECT_EQ(kp.st.KpCR, 0x0005);
    EXPECT_EQ(kp.st.KpIER, 0x0042);

    for (uint16_t expected : {0x1230, 0x1231, 0x1232}) {
        uint16_t sr = 0;
        int polls = 0;
        // Polls SR until bit 0 (a word is ready) is set, giving up after 50 reads so that a stuck
        // unit fails the assert below instead of looping forever.
        do {
            ASSERT_TRUE(x.Read(kKp11 + 1, sr));
        } while ((sr & 1) == 0 && ++polls < 50);
        // Exactly 0x0001: ready, with the restart bit (1) and the access-error bit (2) both clear.
        ASSERT_EQ(sr, 0x0001) << "word " << std::hex << expected;
        uint16_t word = 0;
        ASSERT_TRUE(x.Read(kKp11 + 3, word));
        EXPECT_EQ(word, expected);
        EXPECT_EQ(m.io.kp[1].st.KpSR & 0x4, 0) << "no access error";
    }
    // A read of DR before the next word is ready is an access error.
    ASSERT_EQ(m.io.kp[1].st.KpSR & 1, 0);
    uint16_t word = 0;
    ASSERT_TRUE(x.Read(kKp11 + 3, word));
    EXPECT_EQ(m.io.kp[1].st.KpSR & 0x4, 0x4);
}

TEST(KpProgram, ProcessorWritesWordsIntoTheDevice) {
    IoMachine x;
    Machine& m = *x.m;
    ASSERT_TRUE(x.Write(kKp11, 0x0004));  // start, output
    for (uint16_t w : {0xAAA1, 0xAAA2}) {
        uint16_t sr = 0;
        int polls = 0;
        do {
            ASSERT_TRUE(x.Read(kKp11 + 1, sr));
        } while ((sr & 1) == 0 && ++polls < 50);
        ASSERT_TRUE(x.Write(kKp11 + 3, w));
    }
    // The idle clocks let the device take the last word written to DR before its registers are
    // checked.
    x.Idle(10);
    EXPECT_EQ(*Dev_Register(m.io, 1, 0), 0xAAA1);
    EXPECT_EQ(*Dev_Register(m.io, 1, 1), 0xAAA2);
    // ENTRY counts the words the device has taken, so two writes leave it at 2.
    EXPECT_EQ(m.io.dev[1].st.DeviceValid[0], 1);
    EXPECT_EQ(m.io.dev[1].st.DeviceEntry, 2);
    // Stopping raises pstart: ENTRY goes back to 0.
    ASSERT_TRUE(x.Write(kKp11, 0x0000));
    x.Idle(2);
    EXPECT_EQ(m.io.dev[1].st.DeviceEntry, 0);
    EXPECT_EQ(m.io.kp[1].st.CNTkp, 0);
}

TEST(KpProgram, RestartWhileRunningSetsSr1AndKeepsCr) {
    IoMachine x;
    Machine& m = *x.m;
    ASSERT_TRUE(x.Write(kKp11, 0x0005));
    ASSERT_TRUE(x.Write(kKp11, 0x0004));  // CR2 = 1 again: ignored
    EXPECT_EQ(m.io.kp[1].st.KpCR, 0x0005);
    EXPECT_EQ(m.io.kp[1].st.KpSR & 0x2, 0x2);
}

// Pulse interrupt: output mode with interrupts enabled raises stFFintr at T=00; the request is
// on intr1 for IntrPulse + 1 controller clocks.
TEST(KpInterrupt, PulseLastsIntrPulsePlusOneClocks) {
    // A pulse of 0 still holds the request for one clock, since the expected count is pulse + 1.
    for (int pulse : {5, 2, 1, 0}) {
        IoMachine x;
        Machine& m = *x.m;
        x.working().IntrPulse[1] = pulse;
        int clocksWithRequest = 0, passesLineLow = 0;
        // Counts the KP1 clock edges with the request set, and every pass in which intr1 is driven
        // active low.
        x.afterPass = [&] {
            if (x.lastTicks.kp1 && m.io.kp[1].st.intr == 1) ++clocksWithRequest;
            if (LineActiveLow(m.bus.lines.intr1, m.bus.driven.intr1)) ++passesLineLow;
        };
        ASSERT_TRUE(x.Write(kKp11, 0x0006));  // CR1 interrupt enable, CR2 start, CR3 0: pulse
        x.Idle(10);
        EXPECT_EQ(clocksWithRequest, pulse + 1) << "IntrPulse " << pulse;
        // Three passes per controller clock; the line follows the request one pass late.
        EXPECT_EQ(passesLineLow, 3 * (pulse + 1)) << "IntrPulse " << pulse;
        EXPECT_EQ(m.bus.lines.intr1, 1) << "IntrPulse " << pulse;
    }
}

// Level interrupt answered through the chain: the first requesting controller takes the
// acknowledge, puts IER on DBUS and drives FCBUS; the one behind it waits.
TEST(KpInterrupt, AcknowledgeStopsAtTheFirstRequestingUnit) {
    IoMachine x;
    Machine& m = *x.m;
    x.SetUnitCounts(4, 4, 4);
    // Units 2 and 3 are set directly to request in level mode; IER 0x52 and 0x53 make the
    // acknowledge's answer show which unit took it.
    for (int d : {2, 3}) {
        PeripheralController& kp = m.io.kp[static_cast<size_t>(d)];
        kp.st.KpCR = 0x000E;  // level mode, enabled, running, output
        kp.st.KpIER = static_cast<uint16_t>(0x50 + d);
    }
    x.Idle(3);
    EXPECT_EQ(m.io.kp[2].st.INTR, 1);
    EXPECT_EQ(m.io.kp[3].st.INTR, 1);
    // intr1 is active low and shared, so 0 means at least one unit requests.
    EXPECT_EQ(m.bus.lines.intr1, 0);
    uint16_t entry = 0;
    ASSERT_TRUE(x.Acknowledge(1, entry));
    // 0x52 comes from KP1.2, the first requesting unit in the chain; KP1.3 is passed over.
    EXPECT_EQ(entry, 0x0052);
    x.Idle(2);
    EXPECT_EQ(m.io.kp[2].st.intr, 0);
    EXPECT_EQ(m.io.kp[2].st.INTR, 0);
    EXPECT_EQ(m.io.kp[3].st.INTR, 1);
    // The line stays low because KP1.3 still requests.
    EXPECT_EQ(m.bus.lines.intr1, 0);
    // The next acknowledge passes KP1.2 and reaches KP1.3.
    ASSERT_TRUE(x.Acknowledge(1, entry));
    EXPECT_EQ(entry, 0x0053);
    x.Idle(2);
    EXPECT_EQ(m.io.kp[3].st.INTR, 0);
    // Both requests answered, so no unit drives intr1 and it returns to 1.
    EXPECT_EQ(m.bus.lines.intr1, 1);
    EXPECT_EQ(m.bus.lines.intr2, 1) << "KP2 untouched";
}

// ---- DMA block transfers -------------------------------------------------------------------

struct DmaCase {
    const char* name;
    // The start bit (0x0004) is added by RunDma.
    uint16_t cr;  // without the start bit
    // Picks the expected data: device words start at 0x5500, memory words at 0x7700.
    bool fromDevice;
    // Burst takes the bus once for the block; cycle stealing takes it once a word.
    bool burst;
};

struct DmaResult {
    std::vector<uint16_t> memory;
    uint16_t wcr = 0, sr = 0, dr = 0;
    int entry = 0;
    // Counted as rising edges of the unit's hldr, seen after every pass.
    int busRequests = 0;  // times the unit took the bus
};

// dmaUnit is a device number from 9 up; its registers start at 0xF000 + 0x40 * (dmaUnit - 9), so
// unit 10 is at 0xF040. counts are the unit counts of KP1, KP2 and DMA; words goes into WCR.
DmaResult RunDma(const DmaCase& c, int dmaUnit, std::array<uint8_t, 3> counts, int words) {
    IoMachine x;
    Machine& m = *x.m;
    x.SetUnitCounts(counts[0], counts[1], counts[2]);
    const uint16_t base = static_cast<uint16_t>(0xF000 + 0x40 * (dmaUnit - 9));
    // Memory source words 0x7700.. at 0x0300, the block's AR1; the destination is 0x0400 (AR2).
    for (int i = 0; i < 8; ++i)
        m.memory.MemoryRows.SetWord(static_cast<uint16_t>(0x0300 + i),
                                    static_cast<uint16_t>(0x7700 + i));
    FillDevice(m, dmaUnit, 0x5500);
    DmaResult r;
    int lastHldr = 0;
    x.afterPass = [&] {
        const int hldr = m.io.dma[static_cast<size_t>(dmaUnit)].st.hldr;
        if (hldr == 1 && lastHldr == 0) ++r.busRequests;
        lastHldr = hldr;
    };
    EXPECT_TRUE(x.Write(base + 5, 0x0300)) << c.name;                        // AR1
    EXPECT_TRUE(x.Write(base + 6, 0x0400)) << c.name;                        // AR2
    EXPECT_TRUE(x.Write(base + 4, static_cast<uint16_t>(words))) << c.name;  // WCR
    EXPECT_TRUE(x.Write(base + 0, static_cast<uint16_t>(c.cr | 0x0004))) << c.name;
    const DmaController& u = m.io.dma[static_cast<size_t>(dmaUnit)];
    EXPECT_EQ(u.st.DmaCR & 0x4, 0x4) << c.name;
    // Runs processor clocks until SR bit 0 (complete) is set, at most 400, then idles so the unit
    // can give the bus back.
    for (int i = 0; i < 400 && (u.st.DmaSR & 1) == 0; ++i) x.CpuClock();
    x.Idle(5);
    // One word past the block is read too, so a transfer that writes too far shows as a non-zero
    // last word.
    for (int i = 0; i < words + 1; ++i) {
        r.memory.push_back(m.memory.MemoryRows.Word(static_cast<uint16_t>(0x0400 + i)));
    }
    r.wcr = u.st.DmaWCR;
    r.sr = u.st.DmaSR;
    r.entry = m.io.dev[static_cast<size_t>(dmaUnit)].st.DeviceEntry;
    r.dr = u.st.DmaDR;
    EXPECT_EQ(u.st.hldr, 0) << c.name << ": the bus is released";
    // The bus line is active low: 1 means no unit holds the bus.
    EXPECT_EQ(m.bus.lines.hldr, 1) << c.name;
    return r;
}

const DmaCase kDmaCases[] = {
    {"memory to memory, burst", 0x00B0, false, true},            // CR7 burst, CR5 step AR1, CR4 mm
    {"memory to memory, cycle stealing", 0x0030, false, false},  // CR5, CR4
    {"device to memory, burst", 0x0081, true, true},             // CR7, CR0 pm
    {"device to memory, cycle stealing", 0x0001, true, false},   // CR0 pm
};

TEST(DmaProgram, BlockTransfersEndWithTheWordsInMemory) {
    for (const DmaCase& c : kDmaCases) {
        // Device 9 is DMA1.1; with counts {1, 0, 1} only KP1.1 and DMA1.1 are present.
        const DmaResult r = RunDma(c, 9, {1, 0, 1}, 3);
        const uint16_t first = c.fromDevice ? 0x5500 : 0x7700;
        const std::vector<uint16_t> expected = {first, static_cast<uint16_t>(first + 1),
                                                static_cast<uint16_t>(first + 2), 0x0000};
        EXPECT_EQ(r.memory, expected) << c.name;
        EXPECT_EQ(r.wcr, 0) << c.name;
        EXPECT_EQ(r.sr, 0x0001) << c.name;
        EXPECT_EQ(r.busRequests, c.burst ? 1 : 3) << c.name;
        // From the device: one word more is fetched than reaches memory.
        if (c.fromDevice) {
            // From the device the unit fetches a fourth word: ENTRY reaches 4 and 0x5503 waits in
            // DR.
            EXPECT_EQ(r.entry, 4) << c.name;
            EXPECT_EQ(r.dr, 0x5503) << c.name << ": the extra word waits in DR";
        }
    }
}

TEST(DmaProgram, FullConfigurationSecondUnitGetsTheBusThroughTheChain) {
    for (const DmaCase& c : kDmaCases) {
        // Device 10, DMA1.2, at 0xF040, with all twelve units present: its bus request passes
        // DMA1.1 in the chain.
        const DmaResult r = RunDma(c, 10, {4, 4, 4}, 2);
        const uint16_t first = c.fromDevice ? 0x5500 : 0x7700;
        EXPECT_EQ(r.memory, (std::vector<uint16_t>{first, static_cast<uint16_t>(first + 1), 0}))
            << c.name;
        EXPECT_EQ(r.wcr, 0) << c.name;
        EXPECT_EQ(r.sr, 0x0001) << c.name;
    }
}

TEST(DmaProgram, MemoryToMemoryWithoutSourceSteppingCopiesOneWord) {
    // 0x0090 is burst and mm without CR5, so AR1 does not step and the word at 0x0300 is copied
    // three times.
    const DmaResult r = RunDma({"mm, CR5 0", 0x0090, false, true}, 9, {1, 0, 1}, 3);
    EXPECT_EQ(r.memory, (std::vector<uint16_t>{0x7700, 0x7700, 0x7700, 0x0000}));
}

TEST(DmaProgram, CompletionRaisesOneInterruptOnIntr3) {
    for (int pulse : {2, 0}) {
        IoMachine x;
        Machine& m = *x.m;
        x.working().IntrPulse[9] = pulse;
        ASSERT_TRUE(x.Write(kDma11 + 5, 0x0300));
        ASSERT_TRUE(x.Write(kDma11 + 6, 0x0400));
        ASSERT_TRUE(x.Write(kDma11 + 4, 1));
        // IER 0x33 is the word the unit puts on DBUS when acknowledged.
        ASSERT_TRUE(x.Write(kDma11 + 2, 0x0033));
        ASSERT_TRUE(x.Write(kDma11, 0x0096));  // burst, mm, start, interrupt enable, pulse mode
        int dmaClocksWithIntr = 0;
        x.afterPass = [&] {
            if (x.lastTicks.dma && m.io.dma[9].st.intr == 1) ++dmaClocksWithIntr;
        };
        x.Idle(100);
        EXPECT_EQ(m.io.dma[9].st.DmaSR & 1, 1) << "IntrPulse " << pulse;
        EXPECT_EQ(dmaClocksWithIntr, pulse + 1) << "IntrPulse " << pulse;
        // INTRm stays set after the pulse ends, so the request is not lost before the acknowledge.
        EXPECT_EQ(m.io.dma[9].st.INTRm, 1) << "keeps its place until acknowledged";
        uint16_t entry = 0;
        ASSERT_TRUE(x.Acknowledge(3, entry));
        EXPECT_EQ(entry, 0x0033) << "IntrPulse " << pulse;
        x.Idle(3);
        EXPECT_EQ(m.io.dma[9].st.INTRm, 0) << "IntrPulse " << pulse;
    }
}

TEST(DmaProgram, LevelInterruptStaysUntilTheAcknowledgeThroughTheChain) {
    IoMachine x;
    Machine& m = *x.m;
    x.SetUnitCounts(4, 4, 4);
    for (int d : {9, 10}) {
        DmaController& u = m.io.dma[static_cast<size_t>(d)];
        // WCR is 0 on a fresh machine, so each unit counts as complete at once and requests.
        u.st.DmaCR = 0x008E;  // burst, level mode, interrupt enable, started, WCR 0: complete
        u.st.DmaIER = static_cast<uint16_t>(0x60 + d);
    }
    x.Idle(4);
    EXPECT_EQ(m.bus.lines.intr3, 0);
    uint16_t entry = 0;
    ASSERT_TRUE(x.Acknowledge(3, entry));
    // 0x69 is 0x60 + 9: DMA1.1 answers first; DMA1.2 keeps requesting.
    EXPECT_EQ(entry, 0x0069);
    x.Idle(3);
    EXPECT_EQ(m.io.dma[9].st.intr, 0);
    EXPECT_EQ(m.io.dma[10].st.intr, 1);
    EXPECT_EQ(m.bus.lines.intr3, 0);
    ASSERT_TRUE(x.Acknowledge(3, entry));
    EXPECT_EQ(entry, 0x006A);
    x.Idle(3);
    // Both answered: intr3 returns to 1.
    EXPECT_EQ(m.bus.lines.intr3, 1);
}

}  // namespace
}  // namespace drimo

namespace drimo {
namespace {

// Counts above 4 become 4 and negative ones 0; the address, pulse and access time are taken as
// given, and unit 13 is reported absent.
TEST(IoConfiguration, CountsOutsideZeroToFourAreHeld) {
    ConfigItems c;
    c.UnitCount[IoGroup::KP1] = 9;
    c.UnitCount[IoGroup::KP2] = -2;
    c.UnitCount[IoGroup::DMA] = 3;
    c.UnitAddress[6] = 17;
    c.IntrPulse[12] = 8;
    c.DeviceAccessTime[1] = 2;
    IoMachine x;
    Sim_TakeIoConfiguration(*x.m, c);
    EXPECT_EQ(x.m->io.UnitCount, (std::array<uint8_t, 3>{4, 0, 3}));
    EXPECT_EQ(x.m->io.UnitAddress[6], 17);
    EXPECT_EQ(x.m->io.IntrPulse[12], 8);
    EXPECT_EQ(x.m->io.DeviceAccessTime[1], 2);
    EXPECT_FALSE(Io_UnitPresent(x.m->io, 13));
}

}  // namespace
}  // namespace drimo

namespace drimo {
namespace {

// Memory to device: completion comes once the last word has been read from memory. A device
// faster than the memory cycle still gets every word; a slower one never gets the last, which
// stays in DR with WRDR = 1.
TEST(DmaProgram, MemoryToDeviceLastWordDependsOnTheDeviceSpeed) {
    struct Case {
        int access;
        uint16_t cr;
        int wordsInDevice;
    };
    // Access 0 and 5 outrun the memory cycle and get all three words; 30 is slower and gets two.
    // Each speed runs in burst (0x0080) and cycle stealing (0x0000).
    const Case cases[] = {{0, 0x0080, 3}, {5, 0x0000, 3}, {30, 0x0080, 2}, {30, 0x0000, 2}};
    for (const Case& c : cases) {
        IoMachine x;
        Machine& m = *x.m;
        x.working().DeviceAccessTime[9] = c.access;
        for (int i = 0; i < 3; ++i) {
            m.memory.MemoryRows.SetWord(static_cast<uint16_t>(0x0300 + i),
                                        static_cast<uint16_t>(0x7700 + i));
        }
        // With CR0 and CR4 clear the unit moves memory to device, so only AR1 and WCR are set.
        ASSERT_TRUE(x.Write(kDma11 + 5, 0x0300));
        ASSERT_TRUE(x.Write(kDma11 + 4, 3));
        ASSERT_TRUE(x.Write(kDma11, static_cast<uint16_t>(c.cr | 0x0004)));
        const DmaController& u = m.io.dma[9];
        for (int i = 0; i < 400 && (u.st.DmaSR & 1) == 0; ++i) x.CpuClock();
        ASSERT_EQ(u.st.DmaSR, 0x0001) << "access " << c.access;
        // Completion comes first: device register 2 is still 0 when SR0 is set.
        EXPECT_EQ(*Dev_Register(m.io, 9, 2), 0) << "SR0 before the last word reaches the device";
        // Gives a slow device time to take whatever it will.
        x.Idle(40);
        for (int i = 0; i < 3; ++i) {
            const uint16_t want = i < c.wordsInDevice ? static_cast<uint16_t>(0x7700 + i) : 0;
            EXPECT_EQ(*Dev_Register(m.io, 9, i), want) << "access " << c.access << " R" << i;
        }
        // AR1 steps past the three words; DR keeps the last, 0x7702, in every case, and WRDR stays
        // 1 only if the device never took it.
        EXPECT_EQ(u.st.DmaAR1, 0x0303);
        EXPECT_EQ(u.st.DmaWCR, 0);
        EXPECT_EQ(u.st.DmaDR, 0x7702);
        EXPECT_EQ(u.st.WRDR, c.wordsInDevice == 3 ? 0 : 1) << "access " << c.access;
        EXPECT_EQ(u.st.DmaStepPer, 0);
    }
}

}  // namespace
}  // namespace drimo
