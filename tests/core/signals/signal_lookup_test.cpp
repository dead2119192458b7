/*
 * Tests for Sig_ValueByName, which reads the level of a named signal from a Machine and a
 * Simulator for a given module number. Levels are 0 or 1, or 2 for a shared line that no unit
 * drives. Module 0 reads processor names, 1 to 12 read controller and DMA units by index, and 13
 * reads memory. Names are matched exactly, and unknown names or modules read 0. Rig builds a
 * Simulator over its ParameterSet next to a default Machine, and Irh sets the instruction register
 * bit view from a text of sixteen bits.
 */
#include "core/signals/signal_lookup.h"

#include <gtest/gtest.h>

#include "core/config/parameters.h"
#include "core/model/machine.h"
#include "core/sim/simulator.h"

namespace drimo {
namespace {

struct Rig {
    ParameterSet params;
    Simulator sim{params};
    Machine m;
    // The module defaults to 0, the one used for processor names.
    int Get(std::string_view name, int module = 0) { return Sig_ValueByName(name, module, m, sim); }
    // BitViewIrh is indexed from 1 with the least significant bit at 1, so the text's last
    // character goes to index 1 and its first to index 16.
    void Irh(const char* bits16) {  // most significant bit first
        for (int b = 0; b < 16; ++b)
            sim.views.BitViewIrh[static_cast<std::size_t>(b + 1)] = bits16[15 - b];
    }
};

TEST(SignalLookup, RdbusFloatsWhileTheProcessorDoesNotDriveIt) {
    Rig r;
    r.m.bus.lines.RDBUS = 1;
    r.m.bus.driven.RDBUS = 1;  // another unit drives it
    r.m.cpu.bcu.OEread = 0;
    // The line is high and driven by another unit, but with OEread at 0 it still reads 2; only
    // with OEread at 1 does the line's own level show.
    EXPECT_EQ(r.Get("RDBUS"), 2);
    r.m.cpu.bcu.OEread = 1;
    EXPECT_EQ(r.Get("RDBUS"), 1);
    r.m.bus.lines.RDBUS = 0;
    EXPECT_EQ(r.Get("RDBUS"), 0);
    r.m.cpu.bcu.OEwrite = 0;
    EXPECT_EQ(r.Get("WRBUS"), 2);
}

TEST(SignalLookup, SharedLinesFloatOnlyWhenNobodyDrivesThem) {
    Rig r;
    struct Case {
        const char* name;
        uint8_t BusDriven::*driven;
        uint8_t BusLines::*line;
    };
    // The member pointers let one loop run the same three checks on each shared line: undriven
    // reads 2 at any level, driven reads the line.
    const Case cases[] = {{"FCBUS", &BusDriven::FCBUS, &BusLines::FCBUS},
                          {"hldr", &BusDriven::hldr, &BusLines::hldr},
                          {"intr1", &BusDriven::intr1, &BusLines::intr1},
                          {"intr2", &BusDriven::intr2, &BusLines::intr2},
                          {"intr3", &BusDriven::intr3, &BusLines::intr3}};
    for (const Case& c : cases) {
        r.m.bus.lines.*c.line = 1;
        r.m.bus.driven.*c.driven = 0;
        EXPECT_EQ(r.Get(c.name), 2) << c.name;
        r.m.bus.driven.*c.driven = 1;
        EXPECT_EQ(r.Get(c.name), 1) << c.name;
        r.m.bus.lines.*c.line = 0;
        EXPECT_EQ(r.Get(c.name), 0) << c.name;
    }
}

TEST(SignalLookup, ProcessorNamesReadTheirSources) {
    Rig r;
    r.m.cpu.sig.ALUSHIFTout = 1;
    r.m.cpu.sig.BRUNMSKout = 1;
    r.m.cpu.sig.BRUMASKout = 1;
    r.m.cpu.sig.MARin = 1;
    r.m.cpu.sig.run = 1;
    r.m.cpu.ops[AluOp::xor_] = 1;
    r.m.cpu.ops[AluOp::trans] = 1;
    r.m.cpu.bcu.FFC = 1;
    r.m.cpu.bcu.ldMDR = 1;
    r.m.cpu.ind.IZ = 1;
    r.m.cpu.irq.prl0 = 1;
    r.m.bus.lines.inta2 = 1;
    // Matching is case-sensitive, so these mixed-case spellings are the names that read the set
    // sources.
    for (const char* n : {"AlushifTout", "BrunmsKout", "BrumasKout", "MARin", "run", "xor", "trans",
                          "FFC", "ldMDR", "IZ", "prl0", "inta2"})
        EXPECT_EQ(r.Get(n), 1) << n;
    // All read 0: a different case, a marked name, a name from another table, an unset source and
    // an empty name.
    for (const char* n : {"ALUSHIFTout", "read (1)", "rdbus", "and", "IN", "prl1", "inta1", ""})
        EXPECT_EQ(r.Get(n), 0) << n;
}

TEST(SignalLookup, ModulesChooseTheirOwnTables) {
    Rig r;
    r.m.mem.sig.rdbus = 1;
    r.m.io.dma[9].sig.rdbus = 1;
    r.m.io.dma[10].sig.hldaout = 1;
    r.m.io.kp[2].sig.intaout = 1;
    r.m.io.dev[2].in.reqrd = 1;
    r.m.io.kp[3].st.FFintr = 1;
    // Memory's rdbus is set, but module 0 does not read it; module 13 does.
    EXPECT_EQ(r.Get("rdbus", 0), 0);
    EXPECT_EQ(r.Get("rdbus", 13), 1);
    EXPECT_EQ(r.Get("rdbus", 9), 1);
    EXPECT_EQ(r.Get("rdbus", 10), 0);
    EXPECT_EQ(r.Get("hlda_i+1", 10), 1);
    EXPECT_EQ(r.Get("hlda_i+1", 2), 0);  // not a controller name
    EXPECT_EQ(r.Get("inta_i+1", 2), 1);
    EXPECT_EQ(r.Get("reqrd", 2), 1);
    EXPECT_EQ(r.Get("FFintr", 3), 1);
    // Module numbers outside 0 to 13 read 0 for every name.
    for (int module : {14, -1, 100})
        for (const char* n : {"read", "rdbus", "inta_i+1"}) EXPECT_EQ(r.Get(n, module), 0) << n;
}

TEST(SignalLookup, IntamReadsTheDelayedAcknowledgeFlipFlop) {
    // Every controller and DMA unit: INTAm follows DFFinta and nothing else.
    for (int d = 1; d <= 12; ++d) {
        Rig r;
        const auto i = static_cast<std::size_t>(d);
        // Controllers use indices 1 to 8 and DMA units 9 to 12 of their own arrays.
        if (d <= 8) {
            r.m.io.kp[i].st.FFinta = 1;
        } else {
            r.m.io.dma[i].st.FFinta = 1;
        }
        EXPECT_EQ(r.Get("INTAm", d), 0) << "unit " << d;
        if (d <= 8) {
            r.m.io.kp[i].st.DFFinta = 1;
        } else {
            r.m.io.dma[i].st.DFFinta = 1;
        }
        EXPECT_EQ(r.Get("INTAm", d), 1) << "unit " << d;
        // Another unit's INTAm stays 0, so the flip-flop is read from the named unit only.
        EXPECT_EQ(r.Get("INTAm", d == 1 ? 2 : 1), 0) << "unit " << d;
    }
}

TEST(SignalLookup, AddressingRowsReadTheInstructionRegisterView) {
    Rig r;
    struct Case {
        const char* bits;
        char top;
        int ldst32, regind, rindpom, memdir, nepsrd;
    };
    const Case cases[] = {{"1111001100000000", 'F', 1, 0, 0, 0, 1},   // F3xx
                          {"1111000000000000", 'F', 0, 1, 0, 0, 0},   // F0xx
                          {"1111100100000000", 'F', 0, 0, 1, 0, 0},   // F9xx: bit 11 set
                          {"0001001000000000", '1', 0, 0, 0, 1, 0}};  // 12xx
    for (const Case& c : cases) {
        r.Irh(c.bits);
        // Index 4 of IrhHexDigits is set to the top hex digit of the same bits, so both views
        // agree for each case.
        r.sim.views.IrhHexDigits[4] = c.top;
        EXPECT_EQ(r.Get("ldst32"), c.ldst32) << c.bits;
        EXPECT_EQ(r.Get("regind"), c.regind) << c.bits;
        EXPECT_EQ(r.Get("rindpom"), c.rindpom) << c.bits;
        EXPECT_EQ(r.Get("memdir"), c.memdir) << c.bits;
        EXPECT_EQ(r.Get("nepsrd"), c.nepsrd) << c.bits;
    }
}

}  // namespace
}  // namespace drimo
