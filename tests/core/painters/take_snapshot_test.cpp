/*
 * Tests that Paint_TakeSnapshot copies a Machine into a SnapshotView. It copies the signal-table
 * pointer, the HLDR level, the per-unit INTA and HLDA outputs, and the driven flag of every bus
 * line. One test plants stale values to show they are overwritten, not merged. The other runs a
 * default Simulation through a ScriptedHost for 40 clocks and re-checks the view after each clock.
 */
#include "core/painters/take_snapshot.h"

#include <gtest/gtest.h>

#include "../platform/scripted_host.h"
#include "core/app/simulation.h"

namespace drimo {
namespace {

// Reads the expected flags through a SnapshotView built from the BusDriven alone, so both sides go
// through the same Flag logic for every bus line.
bool SameFlags(const BusDriven& a, const SnapshotView& v) {
    const SnapshotView from{nullptr, a};
    for (int i = 0; i < kBusLineCount; ++i)
        if (from.Flag(static_cast<BusLine>(i)) != v.Flag(static_cast<BusLine>(i))) return false;
    return true;
}

TEST(TakeSnapshot, ChainsAndBusRequestFollowTheUnitsAndStaleValuesGo) {
    Machine m;
    m.io.kp[3].sig.intaout = 1;
    m.io.dma[10].sig.intaout = 1;
    m.io.dma[12].sig.hldaout = 1;
    m.bus.lines.hldr = 1;
    m.bus.driven.DBUS = 1;
    SignalTableText table{};
    SnapshotView v;
    // Every unit output starts at 1, so the test proves that units which are off are cleared
    // rather than left as they were.
    v.kpIntaOut.fill(1);  // left over from an earlier step
    v.dmaIntaOut.fill(1);
    v.dmaHldaOut.fill(1);
    // All lines start driven; afterwards only DBUS may remain driven, because it is the only one
    // set in the machine.
    v.DriveAll();
    Paint_TakeSnapshot(m, table, v);
    EXPECT_EQ(v.signalTable, &table);
    EXPECT_EQ(v.hldrLevel, 1);
    // All 13 units are checked; only kp 3, dma 10 (INTA) and dma 12 (HLDA) may read 1.
    for (int d = 0; d < 13; ++d) {
        const auto i = static_cast<std::size_t>(d);
        EXPECT_EQ(v.kpIntaOut[i], d == 3 ? 1 : 0) << "kp " << d;
        EXPECT_EQ(v.dmaIntaOut[i], d == 10 ? 1 : 0) << "dma inta " << d;
        EXPECT_EQ(v.dmaHldaOut[i], d == 12 ? 1 : 0) << "dma hlda " << d;
    }
    for (int i = 0; i < kBusLineCount; ++i)
        EXPECT_EQ(v.Driven(static_cast<BusLine>(i)), static_cast<BusLine>(i) == BusLine::DBUS)
            << "line " << i;
}

// The view follows the simulated machine clock by clock: the processor drives the address bus
// on its bus cycles and lets it go between them.
TEST(TakeSnapshot, FollowsTheMachineAfterTheUpdatePassAndEveryClock) {
    testing::ScriptedHost host;
    Simulation s{host};
    s.Cfg_SetDefaults();
    SnapshotView v;
    Paint_TakeSnapshot(*s.machine, s.sim.display.SignalTable, v);
    ASSERT_EQ(v.signalTable, &s.sim.display.SignalTable);
    EXPECT_TRUE(SameFlags(s.machine->bus.driven, v)) << "after the update pass";
    EXPECT_EQ(v.Entry(153).size(), 4u) << "the address bus entry is filled";

    // If ABUS is already undriven after the update pass, that counts as the undriven sighting.
    bool sawDriven = false, sawUndriven = !v.Driven(BusLine::ABUS);
    for (int clock = 1; clock <= 40; ++clock) {
        // Each clock must finish with Done before the snapshot is taken again.
        ASSERT_EQ(s.Step_ClkPlusCmd(), CommandResult::Done);
        Paint_TakeSnapshot(*s.machine, s.sim.display.SignalTable, v);
        ASSERT_TRUE(SameFlags(s.machine->bus.driven, v)) << "clock " << clock;
        EXPECT_EQ(v.hldrLevel, s.machine->bus.lines.hldr) << "clock " << clock;
        EXPECT_EQ(v.dmaHldaOut[9], s.machine->io.dma[9].sig.hldaout) << "clock " << clock;
        EXPECT_EQ(v.kpIntaOut[1], s.machine->io.kp[1].sig.intaout) << "clock " << clock;
        (v.Driven(BusLine::ABUS) ? sawDriven : sawUndriven) = true;
    }
    // Both sightings are needed: a view stuck at either state would fail one of them.
    EXPECT_TRUE(sawDriven) << "the processor never drove ABUS";
    EXPECT_TRUE(sawUndriven) << "ABUS never went undriven";
}

}  // namespace
}  // namespace drimo
