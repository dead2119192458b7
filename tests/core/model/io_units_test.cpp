/*
 * Tests the I/O units model: address decoding for peripheral controllers (KP) and DMA units, the
 * control-register write rule, the choice of data-register input, peripheral-device timing and
 * valid bits, guards against out-of-range values read from files, the flat numbering of device
 * registers, and DMA register access through simulated bus cycles. Each test builds an IoUnits on
 * the heap and a SystemBus, sets state fields by hand, then drives a unit by number. A clock is
 * the combinational step followed by the clock edge, because the edge latches the signals the
 * combinational step computes. A controller's stop signal is expected at the device with the same
 * number, so KP 1 goes with device 1 and DMA 9 with device 9.
 */
#include "core/model/io_units.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "core/model/system_bus.h"

namespace drimo {
namespace {

// ---- Address decoding ----------------------------------------------------------------------

struct DecodeCase {
    // Address placed on ABUS for the case.
    uint16_t abus;
    // 1 when ABUS is driven; 0 means released, and then nothing may be selected.
    uint8_t driven;
    // The unit's configured address; its register block starts at 0xF000 + 0x40 * address, so
    // address 4 gives 0xF100 and DMA address 1 gives 0xF040.
    int32_t unitAddress;
    // Expected select line, then one expected output per register.
    int select, cr, sr, ier, dr;  // KP: DR; DMA: WCR in `dr`, AR1 and AR2 below
    // Default to 0 so the KP cases can list only eight values.
    int ar1 = 0, ar2 = 0;
};

// Address 4 owns 0xF100 to 0xF103; 0xF104 and 0xF140, the next unit's block, select nothing, and
// so do 0x0100 and 0xE100, which differ only above the block. Address 68 acts as 68 & 63 = 4, so
// 0xF101 selects SR.
TEST(IoAddressMap, ControllerAnswersItsFourAddresses) {
    const DecodeCase cases[] = {
        {0xF100, 1, 4, 1, 1, 0, 0, 0},  {0xF101, 1, 4, 1, 0, 1, 0, 0},
        {0xF102, 1, 4, 1, 0, 0, 1, 0},  {0xF103, 1, 4, 1, 0, 0, 0, 1},
        {0xF104, 1, 4, 0, 0, 0, 0, 0},  {0xF140, 1, 4, 0, 0, 0, 0, 0},
        {0xF100, 0, 4, 0, 0, 0, 0, 0},  // ABUS not driven
        {0x0100, 1, 4, 0, 0, 0, 0, 0},  {0xE100, 1, 4, 0, 0, 0, 0, 0},
        {0xF101, 1, 68, 1, 0, 1, 0, 0},  // above 63: the low six bits count
        {0xFFC3, 1, 63, 1, 0, 0, 0, 1},
    };
    for (const DecodeCase& c : cases) {
        const KpSelect s = Io_DecodeKp(c.abus, c.driven, c.unitAddress);
        // Signal index in the failure message: 0 select, 1 CR, 2 SR, 3 IER, 4 DR.
        const int got[] = {s.select, s.selCR, s.selSR, s.selIER, s.selDR};
        const int want[] = {c.select, c.cr, c.sr, c.ier, c.dr};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(got[i], want[i])
                << std::hex << "ABUS " << c.abus << " driven " << int{c.driven} << " address "
                << c.unitAddress << " signal " << i;
        }
    }
}

// A DMA block spans eight addresses: 0xF000 CR, 0xF001 SR, 0xF002 IER, 0xF004 WCR, 0xF005 AR1,
// 0xF006 AR2; 0xF003 and 0xF007 raise only select, and 0xF008 lies outside the block.
TEST(IoAddressMap, DmaUnitAnswersEightAddressesSixOfThemRegisters) {
    const DecodeCase cases[] = {
        {0xF000, 1, 0, 1, 1, 0, 0, 0, 0, 0}, {0xF001, 1, 0, 1, 0, 1, 0, 0, 0, 0},
        {0xF002, 1, 0, 1, 0, 0, 1, 0, 0, 0}, {0xF003, 1, 0, 1, 0, 0, 0, 0, 0, 0},
        {0xF004, 1, 0, 1, 0, 0, 0, 1, 0, 0}, {0xF005, 1, 0, 1, 0, 0, 0, 0, 1, 0},
        {0xF006, 1, 0, 1, 0, 0, 0, 0, 0, 1}, {0xF007, 1, 0, 1, 0, 0, 0, 0, 0, 0},
        {0xF008, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {0xF040, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {0xF000, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0x0000, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {0xF044, 1, 1, 1, 0, 0, 0, 1, 0, 0},
    };
    for (const DecodeCase& c : cases) {
        const DmaSelect s = Io_DecodeDma(c.abus, c.driven, c.unitAddress);
        // WCR is checked against the `dr` column of the case.
        const int got[] = {s.select, s.selCR, s.selSR, s.selIER, s.selWCR, s.selAR1, s.selAR2};
        const int want[] = {c.select, c.cr, c.sr, c.ier, c.dr, c.ar1, c.ar2};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(got[i], want[i])
                << std::hex << "ABUS " << c.abus << " driven " << int{c.driven} << " signal " << i;
        }
    }
}

// ---- Control-register write rule and DR input ----------------------------------------------

struct RuleCase {
    const char* name;
    // CR contents before the write; bit 2 (0x0004) is the start bit.
    uint16_t cr;
    // 1 when DBUS is driven during the write.
    uint8_t dbusDriven;
    uint16_t dbus;
    // 0 on the first clock of a CR write; 1 marks the second clock, in which the rule must fire
    // nothing.
    int16_t FFldCR;
    // Expected outputs: start clears the status bits, restart sets SR1 through stSR1, and stop
    // raises pstart.
    int start, restart, stop;
};

// Rule from the cases: a stopped unit starts when the written word has bit 2 set, and also when
// DBUS is released; a running unit restarts when bit 2 is written again and stops when it is
// written as 0; loading a word without bit 2 into a stopped unit fires nothing.
TEST(CrWriteRule, StartRestartAndStop) {
    const RuleCase cases[] = {
        {"start", 0x0000, 1, 0x0004, 0, 1, 0, 0},
        {"start on a released DBUS", 0x0000, 0, 0x0000, 0, 1, 0, 0},
        {"load while stopped", 0x0000, 1, 0x0001, 0, 0, 0, 0},
        {"restart", 0x0004, 1, 0x0005, 0, 0, 1, 0},
        {"stop", 0x0004, 1, 0x0000, 0, 0, 0, 1},
        {"second clock of the write", 0x0004, 1, 0x0000, 1, 0, 0, 0},
    };
    for (const RuleCase& c : cases) {
        // A fresh IoUnits for each case, so signals left by the previous case cannot leak into
        // this one.
        auto io = std::make_unique<IoUnits>();
        SystemBus bus;
        bus.DBUS = c.dbus;
        bus.driven.DBUS = c.dbusDriven;
        PeripheralController& kp = io->kp[1];
        kp.st.KpCR = c.cr;
        kp.st.FFldCR = c.FFldCR;
        // CR2 and CRin are set by hand because the combinational step that normally derives them
        // is not run.
        kp.sig.CR2 = (c.cr >> 2) & 1;
        kp.sig.CRin = 1;
        Kp_ApplyWriteRule(*io, bus, 1);
        // A KP start clears three status bits, SR0 to SR2, so the sum is 3 for a start and 0
        // otherwise.
        EXPECT_EQ(kp.sig.clSR0 + kp.sig.clSR1 + kp.sig.clSR2, 3 * c.start) << c.name;
        EXPECT_EQ(kp.sig.stSR1, c.restart) << c.name;
        EXPECT_EQ(kp.sig.pstart, c.stop) << c.name;
        // The stop must also reach device 1's pstart input, the device this controller drives.
        EXPECT_EQ(io->dev[1].in.pstart, c.stop) << c.name;

        // The same case replayed on DMA unit 9, reusing the bus set up above.
        DmaController& dma = io->dma[9];
        dma.st.DmaCR = c.cr;
        dma.st.FFldCR = c.FFldCR;
        dma.sig.CR2 = (c.cr >> 2) & 1;
        dma.sig.CRin = 1;
        Dma_ApplyWriteRule(*io, bus, 9);
        // A DMA start clears five status bits, SR0, SR1, SR3, SR4 and SR5, so the sum is 5 or 0.
        EXPECT_EQ(dma.sig.clSR0 + dma.sig.clSR1 + dma.sig.clSR3 + dma.sig.clSR4 + dma.sig.clSR5,
                  5 * c.start)
            << c.name;
        EXPECT_EQ(dma.sig.stSR1, c.restart) << c.name;
        EXPECT_EQ(dma.sig.pstart, c.stop) << c.name;
    }
}

// Order of precedence for the DR input: a released DBUS gives 0x0000, a driven DBUS gives its
// word, and DRain picks the device's PinLine (0x1111) even while DBUS is driven with 0x2222.
TEST(DrInput, DeviceWordWinsOverDbus) {
    auto io = std::make_unique<IoUnits>();
    SystemBus bus;
    io->dev[1].in.PinLine = 0x1111;
    bus.DBUS = 0x2222;
    Kp_SelectDrInput(*io, bus, 1);
    EXPECT_EQ(io->kp[1].sig.KpDrInput, 0x0000) << "DBUS released";
    bus.driven.DBUS = 1;
    Kp_SelectDrInput(*io, bus, 1);
    EXPECT_EQ(io->kp[1].sig.KpDrInput, 0x2222);
    io->kp[1].sig.DRain = 1;
    Kp_SelectDrInput(*io, bus, 1);
    EXPECT_EQ(io->kp[1].sig.KpDrInput, 0x1111);
}

// ---- Peripheral device ---------------------------------------------------------------------

// Runs one device clock: combinational step, then the edge.
void DeviceClock(IoUnits& io, int d) {
    // Combinational first, so the edge sees the signals of this clock.
    Dev_Combinational(io, d);
    Dev_ClockEdge(io, d);
}

// After the request clock RQ stays 1 for access + 1 clocks, so access 0 takes 1 clock and access 5
// takes 6. Then PRP holds entry 0's word, ENTRY has moved on to 1 and the step counter is back at
// 0.
TEST(PeripheralDevice, ReadTakesAccessTimePlusOneClocks) {
    for (int access : {0, 5}) {
        auto io = std::make_unique<IoUnits>();
        io->DeviceAccessTime[3] = access;
        *Dev_Register(*io, 3, 0) = 0xCAFE;
        // reqrd is held for one clock only; the request is latched at that edge.
        io->dev[3].in.reqrd = 1;
        DeviceClock(*io, 3);  // the request edge
        io->dev[3].in.reqrd = 0;
        int clocks = 0;
        // The limit of 50 ends the loop if RQ never falls.
        while (io->dev[3].st.DeviceRQ == 1 && clocks < 50) {
            DeviceClock(*io, 3);
            ++clocks;
        }
        EXPECT_EQ(clocks, access + 1) << "access time " << access;
        EXPECT_EQ(io->dev[3].st.DevicePRP, 0xCAFE) << "access time " << access;
        EXPECT_EQ(io->dev[3].st.DeviceEntry, 1) << "access time " << access;
        EXPECT_EQ(io->dev[3].st.DeviceStepCounter, 0) << "access time " << access;
    }
}

// There are sixteen entries, so a write at entry 15 stores the word, sets its valid bit and wraps
// ENTRY to 0.
TEST(PeripheralDevice, EntryWrapsAndStopResetsIt) {
    auto io = std::make_unique<IoUnits>();
    io->DeviceAccessTime[1] = 0;
    PeripheralDevice& dv = io->dev[1];
    dv.st.DeviceEntry = 15;
    dv.in.reqwr = 1;
    dv.in.PinLine = 0x0F0F;
    DeviceClock(*io, 1);
    dv.in.reqwr = 0;
    DeviceClock(*io, 1);
    EXPECT_EQ(*Dev_Register(*io, 1, 15), 0x0F0F);
    EXPECT_EQ(*Dev_Valid(*io, 1, 15), 1);
    EXPECT_EQ(dv.st.DeviceEntry, 0);

    // A stop and a completing transfer at one edge leave ENTRY at 1.
    dv.st.DeviceEntry = 7;
    // Starts a write at entry 7; without the stop, the completing transfer would leave ENTRY at 8.
    dv.in.reqwr = 1;
    DeviceClock(*io, 1);
    dv.in.reqwr = 0;
    dv.in.pstart = 1;
    DeviceClock(*io, 1);
    EXPECT_EQ(dv.st.DeviceEntry, 1);

    // A stop together with a new request: RQ stays 0, the step counter moves and comes back.
    dv.in.reqrd = 1;
    // pstart is still 1 from the stop above, so this request arrives together with a stop.
    DeviceClock(*io, 1);
    EXPECT_EQ(dv.st.DeviceRQ, 0);
    EXPECT_EQ(dv.st.DeviceStepCounter, 1);
    dv.in.reqrd = dv.in.pstart = 0;
    DeviceClock(*io, 1);
    // The step counter goes back to 0 on the next clock with no request.
    EXPECT_EQ(dv.st.DeviceStepCounter, 0);
}

// The valid-bit gates the device windows draw: Vr of an entry is its decoder output and its
// valid bit, Vmp their OR; clVm is driven by nothing, so valid bits are only ever set. A read
// starts on reqrd in T0 whether or not its entry holds a written word, and delivers the word.
// Checked at every clock of a read of entry 0 not valid, a stop, a write to entry 0 while entry 5
// is valid, a stop, a rewrite of entry 0, a stop and a read of entry 0.
TEST(PeripheralDevice, ValidBitGatesHoldOverReadsAndARewrite) {
    auto io = std::make_unique<IoUnits>();
    io->DeviceAccessTime[2] = 2;
    PeripheralDevice& dv = io->dev[2];
    const DeviceSignals& s = dv.sig;
    // Stored without its valid bit, so the first read shows that a read delivers the word whether
    // or not the entry is valid.
    dv.st.DeviceRegisters[0] = 0x0BAD;  // put there by hand: not valid
    dv.st.DeviceValid[5] = 1;
    int clocks = 0, vmpOn = 0, starts = 0;
    // One checked clock: runs the combinational step, checks Vr, Vmp, clVm and stRQ against the
    // gate equations, tallies Vmp and stRQ, then clocks the edge and checks that no valid bit went
    // down.
    auto check = [&](const char* phase) {
        Dev_Combinational(*io, 2);
        int anyVr = 0;
        for (int i = 0; i < kDeviceRegisterCount; ++i) {
            const auto k = static_cast<size_t>(i);
            const int decoder = s.CurrentEntry == i ? 1 : 0;
            EXPECT_EQ(s.Vr[k], decoder & dv.st.DeviceValid[k]) << phase << " entry " << i;
            anyVr |= s.Vr[k];
        }
        EXPECT_EQ(s.Vmp, anyVr) << phase;
        EXPECT_EQ(s.clVm, 0) << phase;
        // The stRQ gate as drawn: T0 with reqrd, or T0 with reqwr.
        const int t0 = s.Tdevice == 0 ? 1 : 0;
        EXPECT_EQ(s.stRQ, (t0 & dv.in.reqrd) | (t0 & dv.in.reqwr)) << phase;
        vmpOn += s.Vmp;
        starts += s.stRQ;
        // A copy of the valid bits taken before the edge, for the comparison after it.
        const auto before = dv.st.DeviceValid;
        Dev_ClockEdge(*io, 2);
        for (int i = 0; i < kDeviceRegisterCount; ++i) {
            const auto k = static_cast<size_t>(i);
            EXPECT_GE(dv.st.DeviceValid[k], before[k])
                << phase << ": valid bit " << i << " cleared";
        }
        ++clocks;
    };
    const auto stop = [&] {
        dv.in.pstart = 1;
        check("stop");
        dv.in.pstart = 0;
    };
    const auto write = [&](std::uint16_t word, const char* phase) {
        dv.in.PinLine = word;
        dv.in.reqwr = 1;
        check(phase);
        dv.in.reqwr = 0;
        // A write runs until RQ falls, at most 20 more clocks.
        for (int limit = clocks + 20; dv.st.DeviceRQ == 1 && clocks < limit;) check(phase);
    };
    dv.in.reqrd = 1;
    check("read request, entry not valid");
    dv.in.reqrd = 0;
    while (dv.st.DeviceRQ == 1 && clocks < 20) check("read, entry not valid");
    EXPECT_EQ(dv.st.DevicePRP, 0x0BAD);
    stop();
    write(0x5A5A, "write");
    EXPECT_EQ(*Dev_Register(*io, 2, 0), 0x5A5A);
    EXPECT_EQ(*Dev_Valid(*io, 2, 0), 1);
    stop();
    write(0xA5A5, "rewrite");
    EXPECT_EQ(*Dev_Register(*io, 2, 0), 0xA5A5);
    EXPECT_EQ(*Dev_Valid(*io, 2, 0), 1);
    EXPECT_EQ(*Dev_Valid(*io, 2, 5), 1) << "a write at entry 0 leaves the other valid bits";
    stop();
    dv.in.reqrd = 1;
    check("read request");
    dv.in.reqrd = 0;
    while (dv.st.DeviceRQ == 1 && clocks < 80) check("read");
    EXPECT_EQ(dv.st.DevicePRP, 0xA5A5);
    // Four transfers start: two reads and two writes.
    EXPECT_EQ(starts, 4);
    EXPECT_EQ(vmpOn, 8) << "entry 0 valid through the rewrite (four clocks) and the read (four)";
}

// ---- Values that may come from a file ------------------------------------------------------

TEST(IoFaults, EntryOutOfRangeReachesNoRegister) {
    // Entries outside 0 to 15. With RQ 1 and the step counter at 2, the edge is set up to complete
    // a write of 0xBAD0, yet no register may change and ENTRY is expected back at 0.
    for (int16_t entry : {int16_t{16}, int16_t{-1}, int16_t{32000}}) {
        auto io = std::make_unique<IoUnits>();
        PeripheralDevice& dv = io->dev[12];
        dv.st.DeviceEntry = entry;
        dv.st.DeviceRQ = 1;
        dv.st.DeviceStepCounter = 2;
        dv.in.PinLine = 0xBAD0;
        DeviceClock(*io, 12);
        for (int i = 0; i < kDeviceRegisterCount; ++i) {
            EXPECT_EQ(*Dev_Register(*io, 12, i), 0) << "entry " << entry;
        }
        EXPECT_EQ(dv.st.DeviceEntry, 0) << "entry " << entry;
    }
}

// Numbers -1, 0, 13 and 99 lie outside the units 1 to 12; every step must return without effect,
// Dev_Register must give nullptr and Io_UnitPresent false.
TEST(IoFaults, DeviceAndUnitNumbersOutOfRangeAreRefused) {
    auto io = std::make_unique<IoUnits>();
    SystemBus bus;
    for (int d : {-1, 0, 13, 99}) {
        Kp_Combinational(*io, bus, d);
        Kp_ClockEdge(*io, bus, d);
        Dma_Combinational(*io, bus, d);
        Dma_ClockEdge(*io, bus, d);
        Dev_Combinational(*io, d);
        Dev_ClockEdge(*io, d);
        Kp_UpdateFromBus(*io, bus, d);
        Dma_UpdateFromBus(*io, bus, d);
        EXPECT_EQ(Dev_Register(*io, d, 0), nullptr);
        EXPECT_FALSE(Io_UnitPresent(*io, d));
    }
    // A KP number for a DMA step and the other way round do nothing either.
    Dma_ClockEdge(*io, bus, 1);
    Kp_ClockEdge(*io, bus, 9);
    KpState fresh;
    fresh.KpSR = 1;
    // kp[1] must still equal a default KpState with KpSR 1.
    EXPECT_EQ(io->kp[1].st, fresh);
}

// Three full clocks of KP 1, DMA 9 and the given device, with the bus left untouched.
void ThreeClocksOfKp1Dma9AndDevice(IoUnits& io, SystemBus& bus, int device) {
    for (int i = 0; i < 3; ++i) {
        Kp_Combinational(io, bus, 1);
        Kp_ClockEdge(io, bus, 1);
        Dma_Combinational(io, bus, 9);
        Dma_ClockEdge(io, bus, 9);
        DeviceClock(io, device);
    }
}

TEST(IoFaults, StepCountersNoLoadReachesStayPut) {
    auto io = std::make_unique<IoUnits>();
    SystemBus bus;
    // Each step counter is set to a value its sequence never reaches, so no step matches and a
    // clock must leave it unchanged.
    io->kp[1].st.CNTkp = 200;
    io->kp[1].st.CNTkc = -4;
    io->dma[9].st.DmaStepMem = 25;
    io->dma[9].st.DmaStepPer = 9;
    io->dma[9].st.DmaStepBus = 7;
    io->dev[1].st.DeviceStepCounter = 3;
    ThreeClocksOfKp1Dma9AndDevice(*io, bus, 1);
    EXPECT_EQ(io->kp[1].st.CNTkp, 200);
    EXPECT_EQ(io->kp[1].st.CNTkc, -4);
    EXPECT_EQ(io->dma[9].st.DmaStepMem, 25);
    EXPECT_EQ(io->dma[9].st.DmaStepPer, 9);
    EXPECT_EQ(io->dma[9].st.DmaStepBus, 7);
    EXPECT_EQ(io->dev[1].st.DeviceStepCounter, 3);
}

// In level mode the request stays until the acknowledge and the pulse counter goes on down;
// it must stop at the bottom of its range rather than overflow.
TEST(IoFaults, CountersStopAtTheBottomOfTheirRange) {
    auto io = std::make_unique<IoUnits>();
    SystemBus bus;
    // Bit 3 of CR selects level mode; bit 2 clear keeps the unit stopped.
    io->kp[1].st.KpCR = 0x0008;  // level mode, stopped
    io->kp[1].st.intr = 1;
    io->kp[1].st.PulseCounter = INT32_MIN + 1;
    io->dma[9].st.DmaCR = 0x0008;
    io->dma[9].st.intr = 1;
    // Already at the bottom of the range; another decrement would overflow.
    io->dma[9].st.PulseCounter = INT32_MIN;
    PeripheralDevice& dv = io->dev[2];
    dv.st.DeviceRQ = 1;
    dv.st.DeviceStepCounter = 1;
    // One above the bottom: it goes down once to INT32_MIN and then holds there, while RQ stays 1
    // because the access never ends.
    dv.st.DeviceTime = INT32_MIN + 1;
    ThreeClocksOfKp1Dma9AndDevice(*io, bus, 2);
    EXPECT_EQ(io->kp[1].st.intr, 1);
    // The pulse counter stops at 0 and leaves a value below it, which only a file gives, alone.
    EXPECT_EQ(io->kp[1].st.PulseCounter, INT32_MIN + 1);
    EXPECT_EQ(io->dma[9].st.PulseCounter, INT32_MIN);
    EXPECT_EQ(dv.st.DeviceTime, INT32_MIN);
    EXPECT_EQ(dv.st.DeviceRQ, 1);
}

// The flat index is device + 12 * entry, counted from 1: device 1 entry 1 gives 13, device 4 entry
// 8 gives 4 + 96 = 100, and device 12 entry 15 gives 192. Flat 0 and 193 are refused.
TEST(DeviceRegisters, FlatOrderOfTheFiles) {
    struct Case {
        int flat, device, entry;
    };
    const Case cases[] = {{1, 1, 0}, {12, 12, 0}, {13, 1, 1}, {100, 4, 8}, {192, 12, 15}};
    for (const Case& c : cases) {
        int device = 0, entry = 0;
        ASSERT_TRUE(DeviceRegisterFromFlatIndex(c.flat, device, entry)) << c.flat;
        EXPECT_EQ(device, c.device) << c.flat;
        EXPECT_EQ(entry, c.entry) << c.flat;
        EXPECT_EQ(DeviceRegisterFlatIndex(c.device, c.entry), c.flat);
    }
    int device = 0, entry = 0;
    EXPECT_FALSE(DeviceRegisterFromFlatIndex(0, device, entry));
    EXPECT_FALSE(DeviceRegisterFromFlatIndex(193, device, entry));
}

// ---- DMA registers -------------------------------------------------------------------------

class DmaRegisters : public ::testing::Test {
  protected:
    // One slave write cycle of the processor, reduced to the unit's view: the clocks in which
    // DmaCPU sees the strobe.
    void Write(uint16_t address, uint16_t value, int strobeClocks = 2) {
        // A slave write: address and data are put on the bus and WRBUS is pulled low for
        // strobeClocks + 2 clocks, then raised for two clocks, and finally the bus is released for
        // one more clock.
        bus.ABUS = address;
        bus.DBUS = value;
        bus.driven.ABUS = bus.driven.DBUS = bus.driven.WRBUS = 1;
        bus.lines.WRBUS = 0;
        for (int i = 0; i < strobeClocks + 2; ++i) Clock();
        bus.lines.WRBUS = 1;
        Clock();
        Clock();
        bus.driven = {};
        Clock();
    }
    uint16_t Read(uint16_t address) {
        // A slave read: RDBUS is held low for three clocks, the word is taken from DBUS, then the
        // bus is released in the same way as for a write.
        bus.ABUS = address;
        bus.driven.ABUS = bus.driven.RDBUS = 1;
        bus.lines.RDBUS = 0;
        for (int i = 0; i < 3; ++i) Clock();
        const uint16_t v = bus.DBUS;
        bus.lines.RDBUS = 1;
        Clock();
        Clock();
        bus.driven = {};
        Clock();
        return v;
    }
    void Clock() {
        Dma_Combinational(*io, bus, 9);
        // DBUS counts as driven when either the test drives it or the unit's output drive is on,
        // so a read sees the register word.
        bus.driven.DBUS = (bus.driven.DBUS == 1 || io->dma[9].st.out.dbusDrive == 1) ? 1 : 0;
        Dma_SelectDrInput(*io, bus, 9);
        Dma_ClockEdge(*io, bus, 9);
        // Device 9 is clocked along with DMA 9.
        Dev_ClockEdge(*io, 9);
    }

    std::unique_ptr<IoUnits> io = std::make_unique<IoUnits>();
    SystemBus bus;
    // Refers into *io, so it depends on io being declared, and so initialized, first.
    DmaState& st = io->dma[9].st;
};

// Reads at 0xF000, 0xF001, 0xF002 and 0xF004 return CR, SR, IER and WCR unchanged.
TEST_F(DmaRegisters, ReadsComposeTheirWords) {
    st.DmaCR = 0x00A5;
    st.DmaSR = 0x003B;
    st.DmaIER = 0x0077;
    st.DmaWCR = 0x1234;
    EXPECT_EQ(Read(0xF000), 0x00A5);
    EXPECT_EQ(Read(0xF001), 0x003B);
    EXPECT_EQ(Read(0xF002), 0x0077);
    EXPECT_EQ(Read(0xF004), 0x1234);
}

// While the unit runs (CR bit 2 set), writes to WCR, AR1 and AR2 still land but set SR3, SR4 and
// SR5 (0x38). A CR write with the start bit set is refused and sets SR1. Writing 0 stops the unit,
// and a later start loads CR and clears SR.
TEST_F(DmaRegisters, WritesWhileRunningAreFlaggedAndStillTakeEffect) {
    st.DmaCR = 0x0004;
    st.DmaSR = 0x0000;
    st.DmaWCR = 5;
    Write(0xF004, 0x0009);
    EXPECT_EQ(st.DmaWCR, 0x0009);
    Write(0xF005, 0x0100);
    Write(0xF006, 0x0200);
    EXPECT_EQ(st.DmaSR, 0x0038);  // SR5 SR4 SR3
    Write(0xF000, 0x00F4);        // start bit again: ignored, SR1
    EXPECT_EQ(st.DmaCR, 0x0004);
    EXPECT_EQ(st.DmaSR & 0x2, 0x2);
    Write(0xF000, 0x0000);  // stop
    EXPECT_EQ(st.DmaCR, 0x0000);
    Write(0xF000, 0x0014);  // start again: every status bit cleared
    EXPECT_EQ(st.DmaCR, 0x0014);
    EXPECT_EQ(st.DmaSR, 0x0000);
}

}  // namespace
}  // namespace drimo
