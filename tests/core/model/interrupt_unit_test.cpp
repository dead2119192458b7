/*
 * Tests the interrupt unit inside Cpu, driven by Cpu_Combinational and Cpu_ClockEdge against a
 * SystemBus. Requests flow from the intr1..3 and inm lines through the latches PINTR and TRINM
 * into PRIRR, PRINM, PRCOD, PRADR and PRINS. A priority coder picks the accepted level against IMR
 * and the PSW level, and that level drives the acknowledge lines and the entry number put on IBUS.
 * A typical test sets cpu.sig bits, runs a combinational pass so the flip-flop inputs are formed,
 * then clocks the edge. PSW bits in use are I 0x8000, T 0x4000, E 0x1000, and the level in bits
 * 5..4.
 */
#include "core/model/interrupt_unit.h"

#include <gtest/gtest.h>

#include "core/model/operating_unit.h"
#include "core/model/system_bus.h"

namespace drimo {
namespace {

constexpr uint16_t kPswI = 0x8000, kPswT = 0x4000, kPswE = 0x1000;

uint16_t PswLevel(int level) {
    // Level k goes in PSW bits 5..4; level 2 gives 0x20, which the 0x30 mask below reads back.
    return static_cast<uint16_t>(level << 4);
}

class InterruptUnitTest : public ::testing::Test {
  protected:
    // One CPU clock: the edge with the last pass's values, then the next pass.
    void Clock() {
        // The edge uses the inputs of the last pass, so a change to sig or to a bus line takes
        // effect only at the edge after a pass has seen it.
        Cpu_ClockEdge(cpu, bus);
        Cpu_Combinational(cpu, bus);
    }
    // The intr lines are active low: an active request writes 0 and an inactive one writes 1.
    // driven is always set because an undriven line counts as no request.
    void Request(int k, bool active) {
        uint8_t& line = k == 1 ? bus.lines.intr1 : k == 2 ? bus.lines.intr2 : bus.lines.intr3;
        uint8_t& driven = k == 1 ? bus.driven.intr1 : k == 2 ? bus.driven.intr2 : bus.driven.intr3;
        line = active ? 0 : 1;
        driven = 1;
    }
    Cpu cpu;
    SystemBus bus;
};

TEST_F(InterruptUnitTest, ShortPulseIsLatchedOnlyWithE) {
    // Runs with E clear and then set, resetting cpu and bus so the first run leaves nothing
    // behind.
    for (uint16_t e : {uint16_t{0}, kPswE}) {
        cpu = Cpu{};
        bus = SystemBus{};
        cpu.PSW = kPswI | e;
        cpu.IRH = 0xFFFF;  // NOP keeps the decoder quiet
        Cpu_Combinational(cpu, bus);
        // The line is active for a single clock and then released; only the PINTR latch remembers
        // it. ldprcod then loads PRIRR from the latch when E is set and from the now-inactive line
        // when it is not.
        Request(2, true);
        Clock();
        Request(2, false);
        Clock();
        cpu.sig.ldprcod = 1;
        Cpu_Combinational(cpu, bus);
        Clock();
        EXPECT_EQ(cpu.irq.PINTR[2], 1) << "E=" << (e != 0);  // latched either way, read only with E
        EXPECT_EQ(cpu.irq.PRIRR[2], e ? 1 : 0) << "E=" << (e != 0);
    }
}

TEST_F(InterruptUnitTest, WithoutELdprcodTakesTheLineLevel) {
    cpu.PSW = kPswI;
    // Without E, ldprcod copies the line level, which is still active here, so PRIRR[1] becomes 1.
    Request(1, true);
    cpu.sig.ldprcod = 1;
    Cpu_Combinational(cpu, bus);
    Clock();
    EXPECT_EQ(cpu.irq.PRIRR[1], 1);
    EXPECT_EQ(cpu.irq.PINTR[1], 1);  // the latch follows the line whatever E is
}

TEST_F(InterruptUnitTest, ClirrClearsOnlyTheLevelPswShows) {
    // clirr clears PRIRR and PINTR only at the level in PSW. Level 0 clears nothing, since index 0
    // holds no request.
    for (int level = 0; level <= 3; ++level) {
        cpu = Cpu{};
        cpu.irq.PRIRR = {0, 1, 1, 1};
        cpu.irq.PINTR = {0, 1, 1, 1};
        cpu.PSW = kPswI | PswLevel(level);
        cpu.sig.clirr = 1;
        Cpu_Combinational(cpu, bus);
        Cpu_ClockEdge(cpu, bus);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(cpu.irq.PRIRR[k], k == level ? 0 : 1) << "level " << level << " k " << k;
            EXPECT_EQ(cpu.irq.PINTR[k], k == level ? 0 : 1) << "level " << level << " k " << k;
        }
    }
}

TEST_F(InterruptUnitTest, LoadAndClearAtTheSameEdgeKeepTheRequest) {
    // ldprcod and clirr meet at the level PSW shows, so PRIRR keeps its old value, 0 in the first
    // edge and 1 in the second. PINTR also keeps its 0 when the active line and clirr meet.
    cpu.PSW = kPswI | PswLevel(2);
    Request(2, true);
    cpu.sig.ldprcod = 1;
    cpu.sig.clirr = 1;
    cpu.irq.PRIRR[2] = 0;
    Cpu_Combinational(cpu, bus);
    Cpu_ClockEdge(cpu, bus);
    EXPECT_EQ(cpu.irq.PRIRR[2], 0);  // kept at 0
    cpu.irq.PRIRR[2] = 1;
    Cpu_Combinational(cpu, bus);
    Cpu_ClockEdge(cpu, bus);
    EXPECT_EQ(cpu.irq.PRIRR[2], 1);  // kept at 1
    EXPECT_EQ(cpu.irq.PINTR[2], 0);  // line set and clear meet as well: kept at 0
}

TEST_F(InterruptUnitTest, ClirrUsesThePswLevelBeforeTheEdge) {
    cpu.irq.PRIRR = {0, 0, 1, 0};
    cpu.PSW = kPswI | PswLevel(2);
    cpu.sig.clirr = 1;
    // PSWin with IBUS 0 writes level 0 at this same edge, but clirr still clears level 2 because
    // it reads PSW as it was before the edge.
    cpu.sig.PSWin = 1;  // the same edge loads level 0 into PSW
    cpu.IBUS = 0;
    Cpu_Combinational(cpu, bus);
    Cpu_ClockEdge(cpu, bus);
    EXPECT_EQ(cpu.PSW & 0x30, 0);
    EXPECT_EQ(cpu.irq.PRIRR[2], 0);
}

struct PriorityCase {
    const char* name;
    // IMR[k] must be 1 for request level k (k = 1..3) to count; setting IMR[0] alone masks
    // everything.
    std::array<uint8_t, 4> imr;    // IMR0..IMR3
    std::array<uint8_t, 4> prirr;  // index 1..3
    int pswLevel;
    bool pswI;
    // The coded level of the highest unmasked request, 0 if none, whatever the PSW holds.
    int level;  // prl1 prl0
    uint8_t accprirr, prirr_;
};

const PriorityCase kPriorityCases[] = {
    {"nothing pending", {1, 1, 1, 1}, {0, 0, 0, 0}, 0, true, 0, 0, 0},
    {"level 1", {1, 1, 1, 1}, {0, 1, 0, 0}, 0, true, 1, 1, 1},
    {"highest wins", {1, 1, 1, 1}, {0, 1, 1, 1}, 0, true, 3, 1, 1},
    {"all masked", {0, 0, 0, 0}, {0, 1, 1, 1}, 0, true, 0, 0, 0},
    {"only IMR0 set masks all", {1, 0, 0, 0}, {0, 1, 1, 1}, 0, true, 0, 0, 0},
    {"masked 3, level 2 wins", {1, 1, 1, 0}, {0, 1, 1, 1}, 0, true, 2, 1, 1},
    {"equal level not accepted", {1, 1, 1, 1}, {0, 0, 1, 0}, 2, true, 2, 0, 0},
    {"higher level accepted", {1, 1, 1, 1}, {0, 0, 0, 1}, 2, true, 3, 1, 1},
    {"level 1 against PSW level 1", {1, 1, 1, 1}, {0, 1, 0, 0}, 1, true, 1, 0, 0},
    {"I cleared", {1, 1, 1, 1}, {0, 0, 0, 1}, 0, false, 3, 1, 0},
};

// The coder the accepted level and both entries are formed by: the highest request set wins.
TEST(PriorityCode, TheHighestRequestSetWins) {
    // Indexed by third, second, first as a three-bit number.
    const int expected[8] = {0, 1, 2, 2, 3, 3, 3, 3};
    // The bits of r are third, second and first, e.g. r = 5 sets third and first and gives 3, and
    // r = 3 gives 2.
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(PriorityCode((r & 4) != 0, (r & 2) != 0, (r & 1) != 0), expected[r]) << r;
}

TEST_F(InterruptUnitTest, PriorityTable) {
    for (const PriorityCase& c : kPriorityCases) {
        cpu = Cpu{};
        cpu.IMR = c.imr;
        cpu.irq.PRIRR = c.prirr;
        cpu.PSW = static_cast<uint16_t>((c.pswI ? kPswI : 0) | PswLevel(c.pswLevel));
        Cpu_Combinational(cpu, bus);
        EXPECT_EQ(2 * cpu.irq.prl1 + cpu.irq.prl0, c.level) << c.name;
        EXPECT_EQ(cpu.irq.imrprirr, c.level != 0 ? 1 : 0) << c.name;
        EXPECT_EQ(cpu.irq.accprirr, c.accprirr) << c.name;
        EXPECT_EQ(cpu.sig.prirr, c.prirr_) << c.name;
        // prekid equals prirr here only because no other prekid source (T, PRINS, PRINM, PRADR,
        // PRCOD) is set.
        EXPECT_EQ(cpu.sig.prekid, c.prirr_) << c.name;
    }
}

// The acknowledge and the fixed entry both follow the accepted level: a masked higher request
// beside it must not send the processor to the masked device's handler.
TEST_F(InterruptUnitTest, AcknowledgeAndMaskableEntryFollowTheAcceptedLevel) {
    // Level 3 is masked and level 1 is not, so only inta1 rises. IBUS gets 5, which is 4 plus the
    // accepted level (see the maskable column in EntryNumbers).
    cpu.IMR = {1, 1, 1, 0};
    cpu.irq.PRIRR = {0, 1, 0, 1};  // level 3 masked, level 1 not
    cpu.sig.intack = 1;
    cpu.sig.BRUMASKout = 1;
    Cpu_Combinational(cpu, bus);
    EXPECT_EQ(cpu.bcu.inta, 1);
    EXPECT_EQ(bus.lines.inta1, 1);
    EXPECT_EQ(bus.lines.inta2, 0);
    EXPECT_EQ(bus.lines.inta3, 0);
    EXPECT_EQ(cpu.IBUS, 5);
}

TEST_F(InterruptUnitTest, AcknowledgeWithoutMaskedRequestKeepsTheLines) {
    // With nothing pending, intack drives no inta line, and the preset inta2 stays 1 until intack
    // drops, after which the pass resets it to 0.
    bus.lines.inta2 = 1;
    cpu.sig.intack = 1;
    Cpu_Combinational(cpu, bus);
    EXPECT_EQ(cpu.bcu.inta, 1);
    EXPECT_EQ(bus.lines.inta1, 0);
    EXPECT_EQ(bus.lines.inta2, 1);
    cpu.sig.intack = 0;
    Cpu_Combinational(cpu, bus);
    EXPECT_EQ(bus.lines.inta2, 0);
}

TEST_F(InterruptUnitTest, EntryNumbers) {
    struct {
        const char* name;
        uint8_t prcod, pradr, prinm;
        std::array<uint8_t, 4> prirr;
        uint16_t internal, maskable;
    } cases[] = {
        {"none", 0, 0, 0, {0, 0, 0, 0}, 0, 4},
        {"inm", 0, 0, 1, {0, 1, 0, 0}, 1, 5},
        {"address", 0, 1, 1, {0, 0, 1, 0}, 2, 6},
        {"code over inm", 1, 0, 1, {0, 0, 0, 1}, 3, 7},
        {"code over all", 1, 1, 1, {0, 1, 1, 1}, 3, 7},
    };
    for (const auto& c : cases) {
        cpu = Cpu{};
        cpu.irq.PRCOD = c.prcod;
        cpu.irq.PRADR = c.pradr;
        cpu.irq.PRINM = c.prinm;
        cpu.irq.PRIRR = c.prirr;
        cpu.IMR = {1, 1, 1, 1};
        cpu.IBUS = 0xFFFF;
        cpu.sig.BRUNMSKout = 1;
        Cpu_Combinational(cpu, bus);
        EXPECT_EQ(cpu.IBUS, c.internal) << c.name;
        cpu.sig.BRUNMSKout = 0;
        cpu.sig.BRUMASKout = 1;
        Cpu_Combinational(cpu, bus);
        EXPECT_EQ(cpu.IBUS, c.maskable) << c.name;
    }
}

TEST_F(InterruptUnitTest, IntregSelectsMaskOrVectorPointer) {
    cpu.sig.INTREGin = 1;
    cpu.sig.ALUSHIFTout = 1;
    cpu.ops[AluOp::trans] = 1;
    cpu.X = 0x1235;  // low four bits 0101
    cpu.IRH = 0x0001;
    // IRH 0x0001 sends the ALU result (X passed through trans) to IVTP. 0x0000 sends X's low four
    // bits to IMR, bit k to IMR[k]: 0101 gives {1,0,1,0}. A fresh Cpu starts with IMR all ones.
    Cpu_Combinational(cpu, bus);
    Cpu_ClockEdge(cpu, bus);
    EXPECT_EQ(cpu.IVTP, 0x1235);
    EXPECT_EQ(cpu.IMR, (std::array<uint8_t, 4>{1, 1, 1, 1}));

    cpu.IRH = 0x0000;
    Cpu_Combinational(cpu, bus);
    Cpu_ClockEdge(cpu, bus);
    EXPECT_EQ(cpu.IMR, (std::array<uint8_t, 4>{1, 0, 1, 0}));
    EXPECT_EQ(cpu.IVTP, 0x1235);

    // Any other code leaves both registers alone even with X at 0xFFFF.
    cpu.IRH = 0x0002;  // any other code selects nothing
    cpu.X = 0xFFFF;
    Cpu_Combinational(cpu, bus);
    Cpu_ClockEdge(cpu, bus);
    EXPECT_EQ(cpu.IMR, (std::array<uint8_t, 4>{1, 0, 1, 0}));
    EXPECT_EQ(cpu.IVTP, 0x1235);
}

TEST_F(InterruptUnitTest, InternalFlipFlops) {
    struct {
        const char* name;
        void (*set)(Cpu&);
        uint16_t irh;
        uint8_t before, after;
        // Each case names its flip-flop by member pointer and sets its signals through a
        // captureless lambda. ldprcod loads PRCOD with the decoder's illegal flag: 1 for 0x1234, 0
        // for ADD 0x4000. A load together with a clear keeps the old value.
        uint8_t InterruptUnit::*ff;
    } cases[] = {
        {"PRCOD set on illegal code", [](Cpu& c) { c.sig.ldprcod = 1; }, 0x1234, 0, 1,
         &InterruptUnit::PRCOD},
        {"PRCOD cleared by a legal code", [](Cpu& c) { c.sig.ldprcod = 1; }, 0x4000, 1, 0,
         &InterruptUnit::PRCOD},
        {"PRCOD set and clprcod keep 0",
         [](Cpu& c) {
             c.sig.ldprcod = 1;
             c.sig.clprcod = 1;
         },
         0x1234, 0, 0, &InterruptUnit::PRCOD},
        {"PRCOD set and clprcod keep 1",
         [](Cpu& c) {
             c.sig.ldprcod = 1;
             c.sig.clprcod = 1;
         },
         0x1234, 1, 1, &InterruptUnit::PRCOD},
        {"clprcod", [](Cpu& c) { c.sig.clprcod = 1; }, 0x1234, 1, 0, &InterruptUnit::PRCOD},
        {"PRCOD without ldprcod", [](Cpu&) {}, 0x1234, 0, 0, &InterruptUnit::PRCOD},
        {"stpradr", [](Cpu& c) { c.sig.stpradr = 1; }, 0x4000, 0, 1, &InterruptUnit::PRADR},
        {"clpradr", [](Cpu& c) { c.sig.clpradr = 1; }, 0x4000, 1, 0, &InterruptUnit::PRADR},
        {"stpradr with clpradr",
         [](Cpu& c) {
             c.sig.stpradr = 1;
             c.sig.clpradr = 1;
         },
         0x4000, 1, 1, &InterruptUnit::PRADR},
        {"stprins", [](Cpu& c) { c.sig.stprins = 1; }, 0x4000, 0, 1, &InterruptUnit::PRINS},
        {"clprins", [](Cpu& c) { c.sig.clprins = 1; }, 0x4000, 1, 0, &InterruptUnit::PRINS},
    };
    for (const auto& c : cases) {
        cpu = Cpu{};
        cpu.IRH = c.irh;
        // .* picks the flip-flop named by the member pointer.
        cpu.irq.*c.ff = c.before;
        c.set(cpu);
        Cpu_Combinational(cpu, bus);
        Cpu_ClockEdge(cpu, bus);
        EXPECT_EQ(cpu.irq.*c.ff, c.after) << c.name;
    }
}

TEST_F(InterruptUnitTest, NonMaskableRequestPassesThroughTrinm) {
    cpu.IRH = 0xFFFF;
    // inm requests with a 1, unlike the active-low intr lines. The first edge sets TRINM. ldprcod
    // is seen only from the next pass, so PRINM takes TRINM's 1 one edge later. clinm then clears
    // both.
    bus.lines.inm = 1;
    Cpu_Combinational(cpu, bus);
    cpu.sig.ldprcod = 1;  // TRINM is still 0 before this edge
    Clock();
    EXPECT_EQ(cpu.irq.TRINM, 1);
    EXPECT_EQ(cpu.irq.PRINM, 0);
    bus.lines.inm = 0;
    Clock();  // the sample of TRINM is 1 now
    EXPECT_EQ(cpu.irq.PRINM, 1);
    EXPECT_EQ(cpu.sig.prekid, 1);
    cpu.sig.ldprcod = 0;
    cpu.sig.clinm = 1;
    Clock();
    EXPECT_EQ(cpu.irq.TRINM, 0);
    EXPECT_EQ(cpu.irq.PRINM, 0);
}

TEST_F(InterruptUnitTest, PrekidSources) {
    struct {
        const char* name;
        void (*set)(Cpu&);
    } cases[] = {
        {"T", [](Cpu& c) { c.PSW |= kPswT; }},      {"PRINS", [](Cpu& c) { c.irq.PRINS = 1; }},
        {"PRINM", [](Cpu& c) { c.irq.PRINM = 1; }}, {"PRADR", [](Cpu& c) { c.irq.PRADR = 1; }},
        {"PRCOD", [](Cpu& c) { c.irq.PRCOD = 1; }},
    };
    for (const auto& c : cases) {
        // Starting from a fresh Cpu, prekid is 0; each source set alone must raise it.
        cpu = Cpu{};
        Cpu_Combinational(cpu, bus);
        EXPECT_EQ(cpu.sig.prekid, 0) << c.name;
        c.set(cpu);
        Cpu_Combinational(cpu, bus);
        EXPECT_EQ(cpu.sig.prekid, 1) << c.name;
    }
}

TEST_F(InterruptUnitTest, UndrivenRequestLineIsNoRequest) {
    cpu.PSW = kPswI;
    // SINTR[3] samples intr3. A 0 on an undriven line reads as no request. Once the line is
    // driven, the same 0 counts, and Cpu_UpdateFromBus alone re-reads it without a full pass.
    bus.lines.intr3 = 0;
    bus.driven.intr3 = 0;
    Cpu_Combinational(cpu, bus);
    EXPECT_EQ(cpu.irq.SINTR[3], 0);
    bus.driven.intr3 = 1;
    Cpu_UpdateFromBus(cpu, bus);
    EXPECT_EQ(cpu.irq.SINTR[3], 1);
}

}  // namespace
}  // namespace drimo
