/*
 * Drives the simulator's clock loop through a DefaultRig and checks, pass by pass, which clock
 * edges fire, where a run stops, what the time and stop texts show, how I/O requests reach the bus
 * lines and which settings a run refuses. PassLog receives each pass through the TickRecorder
 * hook, which StatisticsChecked enables; FakeIo stands in for the I/O unit models, recording which
 * units are evaluated and raising a request at a chosen time. Sim_Step runs passes up to a stop,
 * while Sim_ClockLoop in Azuriranje mode makes one update pass that neither advances time nor is
 * recorded.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "sim_fixture.h"

namespace drimo {
namespace {

// Records every "Simulacija" pass: its time, its edges and the lines after it.
struct PassLog : TickRecorder {
    struct Pass {
        int64_t time;
        std::array<uint8_t, 5> ticks;
        uint8_t intr1, intr3, hldr, inm;
    };
    std::vector<Pass> passes;
    // Called after each recorded pass, while sim.sys_time still holds that pass's own time: the
    // log reads 0 to 30 when sys_time ends at 40.
    void Sig_RecordTick(const Simulator& sim, const Machine& m) override {
        passes.push_back({sim.sys_time, sim.TickFlags, m.bus.lines.intr1, m.bus.lines.intr3,
                          m.bus.lines.hldr, m.bus.lines.inm});
    }
};

// Records which units the loop evaluates, and raises requests on demand.
struct FakeIo : IoUnitModel {
    std::vector<int> kpComb, dmaComb, kpEdge, devComb;
    int raiseIntrUnit = 0;  // unit whose combinational step raises its interrupt request
    const Simulator* sim = nullptr;
    int64_t raiseAt = -1;
    void Kp_ClockEdge(Machine&, int d) override { kpEdge.push_back(d); }
    void Kp_Combinational(Machine& m, int d) override {
        kpComb.push_back(d);
        // Raises the unit's request only in one chosen pass, so a test can see in which later pass
        // the line follows.
        if (d == raiseIntrUnit && sim && sim->sys_time == raiseAt)
            m.io.kp[static_cast<std::size_t>(d)].st.intr = 1;
    }
    void Dma_ClockEdge(Machine&, int) override {}
    void Dma_Combinational(Machine&, int d) override { dmaComb.push_back(d); }
    void Dev_ClockEdge(Machine&, int) override {}
    void Dev_Combinational(Machine&, int d) override { devComb.push_back(d); }
};

struct ClockLoop : ::testing::Test {
    testing::DefaultRig rig;
    PassLog log;
    void SetUp() override {
        rig.sim.recorder = &log;
        rig.sim.StatisticsChecked = 1;
    }
    std::vector<int64_t> Times() const {
        std::vector<int64_t> t;
        for (const auto& p : log.passes) t.push_back(p.time);
        return t;
    }
};

TEST_F(ClockLoop, DefaultRunsStopAtEachClockStop) {
    EXPECT_EQ(rig.sim.Sim_Step(*rig.m), LoopOutcome::ClockStop);
    // Time advances by the step of 10 after each pass, so a run stopping at the edges of 30 leaves
    // sys_time at 40, and the text shows the last pass's time in tens, 30 / 10 = "3".
    EXPECT_EQ(Times(), (std::vector<int64_t>{0, 10, 20, 30}));
    EXPECT_EQ(rig.sim.sys_time, 40);
    EXPECT_EQ(rig.sim.TimeText, "3");
    EXPECT_EQ(rig.sim.ClockStopList, "MEM, DMA, KP1");
    // Edges of the pass at 30: MEM, KP1 and DMA; no KP2 (no units), no CPU.
    EXPECT_EQ(log.passes.back().ticks, (std::array<uint8_t, 5>{0, 1, 1, 0, 1}));
    EXPECT_EQ(log.passes.front().ticks, (std::array<uint8_t, 5>{0, 0, 0, 0, 0}));

    log.passes.clear();
    rig.sim.Sim_Step(*rig.m);
    EXPECT_EQ(Times(), (std::vector<int64_t>{40, 50, 60}));
    EXPECT_EQ(rig.sim.sys_time, 70);
    EXPECT_EQ(rig.sim.TimeText, "6");
    EXPECT_EQ(rig.sim.ClockStopList, "CPU, MEM, DMA, KP1");
    EXPECT_EQ(rig.sim.SimulationAdvanced, 1);
    EXPECT_EQ(rig.sim.display.DisplayValid, 1);
}

TEST_F(ClockLoop, ClockStopListInEnglish) {
    std::string language = "E";
    rig.sim.language = &language;
    rig.sim.Sim_Step(*rig.m);
    EXPECT_EQ(rig.sim.ClockStopList, "MEM, DMA, PC1");
    // With "S_CE" the unit reads KP1 again; Sim_ShowClockStop rebuilds the list without running a
    // pass.
    language = "S_CE";
    rig.sim.Sim_ShowClockStop();
    EXPECT_EQ(rig.sim.ClockStopList, "MEM, DMA, KP1");
}

TEST_F(ClockLoop, TimeTextShowsTenths) {
    rig.working().TimeStep = 5;
    // With a time step of 5 the last pass ran at 30 - 5 = 25, shown as "2.5".
    rig.sim.sys_time = 30;
    rig.sim.Sim_ShowClockStop();
    EXPECT_EQ(rig.sim.TimeText, "2.5");
}

TEST_F(ClockLoop, UpdatePassKeepsTimeAndShowsLastRun) {
    // A marker set away from rest shows whether the update pass resets it: it does at time 0,
    // where FirstPass becomes 1, and not after a run.
    rig.sim.ClockGraphMarkerLeft[2][4] = 999;
    EXPECT_EQ(rig.sim.Sim_ClockLoop(*rig.m, ClockMode::Azuriranje), LoopOutcome::Updated);
    EXPECT_EQ(rig.sim.TimeText, "0");
    EXPECT_EQ(rig.sim.ClockStopList, "-");
    EXPECT_EQ(rig.sim.ClockGraphMarkerLeft[2][4], Simulator::kMarkerRestLeft);
    EXPECT_EQ(rig.sim.FirstPass, 1);
    EXPECT_TRUE(log.passes.empty());  // an update pass is not recorded

    rig.sim.Sim_Step(*rig.m);
    rig.sim.Sim_Step(*rig.m);
    rig.sim.ClockGraphMarkerLeft[2][4] = 999;
    const uint16_t pc = rig.m->cpu.PC;
    rig.sim.Sim_ClockLoop(*rig.m, ClockMode::Azuriranje);
    EXPECT_EQ(rig.sim.sys_time, 70);
    EXPECT_EQ(rig.sim.TimeText, "6");
    EXPECT_EQ(rig.sim.ClockStopList, "CPU, MEM, DMA, KP1");
    EXPECT_EQ(rig.sim.ClockGraphMarkerLeft[2][4], 999);
    EXPECT_EQ(rig.m->cpu.PC, pc);
    // The signal table shows the current sys_time, 70, while the text keeps "6" from the pass at
    // 60.
    EXPECT_EQ(rig.sim.display.SignalTable[152], "70");
}

TEST_F(ClockLoop, TimeStopEndsRunAndArmsPrgStopRequest) {
    rig.sim.TimeStopChecked = 1;
    rig.sim.TimeStopText = "5";
    // A time stop text of 5 stands for time 50, so the second run ends after the pass at 50
    // instead of at the clock stop of 60.
    rig.sim.Sim_Step(*rig.m);  // 0..30
    EXPECT_EQ(rig.sim.Sim_Step(*rig.m), LoopOutcome::TimeStop);
    EXPECT_EQ(log.passes.back().time, 50);
    EXPECT_EQ(rig.sim.sys_time, 60);
    EXPECT_EQ(rig.sim.display.StopRequest[kStopPrg], 1);
    // While the request stands, no time stop fires.
    rig.sim.TimeStopText = "6";
    EXPECT_EQ(rig.sim.Sim_Step(*rig.m), LoopOutcome::ClockStop);
    EXPECT_EQ(log.passes.back().time, 60);
}

TEST_F(ClockLoop, TimeStopNeverFiresForThePassAtZero) {
    rig.sim.TimeStopChecked = 1;
    // An empty text is rewritten to "0", and the pass at time 0 does not fire it.
    rig.sim.TimeStopText = "";
    EXPECT_EQ(rig.sim.Sim_Step(*rig.m), LoopOutcome::ClockStop);
    EXPECT_EQ(rig.sim.sys_time, 40);
    EXPECT_EQ(rig.sim.TimeStopText, "0");
    EXPECT_EQ(rig.sim.display.StopRequest[kStopPrg], 0);
}

TEST_F(ClockLoop, TimeStopCheckTakesTheFixedFactorTen) {
    rig.sim.TimeStopChecked = 1;
    rig.sim.TimeStopText = "999999999";
    EXPECT_EQ(rig.sim.Sim_TimeStopCheck(9999999990), kTimeStopFired);  // beyond 32 bits
    // Clears the request armed by the first check so that it does not stand during the later ones.
    rig.sim.display.StopRequest[kStopPrg] = 0;
    rig.sim.TimeStopChecked = 0;
    EXPECT_EQ(rig.sim.Sim_TimeStopCheck(9999999990), "");
    rig.sim.TimeStopChecked = 1;
    // The trailing letter does not keep "12x" from firing at time 120.
    rig.sim.TimeStopText = "12x";
    EXPECT_EQ(rig.sim.Sim_TimeStopCheck(120), kTimeStopFired);
}

TEST_F(ClockLoop, GroupWithoutUnitsIsNotEvaluated) {
    FakeIo io;
    rig.sim.ioUnits = &io;
    // UnitCount lists KP1, KP2 and DMA; the recorded unit numbers show KP2 starting at 5 and DMA
    // at 9.
    rig.working().UnitCount.values = {0, 0, 1};
    rig.m->io.kp[1].st.intr = 1;  // a stale request of an absent group does not count
    rig.sim.Sim_Step(*rig.m);
    rig.sim.Sim_Step(*rig.m);
    EXPECT_TRUE(io.kpComb.empty());
    EXPECT_TRUE(io.kpEdge.empty());
    // intr1 keeps its idle 1 in every pass, since the only raised request belongs to a group
    // without units.
    for (const auto& p : log.passes) EXPECT_EQ(p.intr1, 1) << p.time;
    EXPECT_EQ(rig.sim.ClockStopList, "CPU, MEM, DMA");
}

TEST_F(ClockLoop, AbsentUnitsOfAPresentGroupStillPullTheirLine) {
    FakeIo io;
    rig.sim.ioUnits = &io;
    rig.working().UnitCount.values = {2, 0, 1};
    // Unit 4 is beyond KP1's count of 2, yet its request holds intr1 at 0 from the first pass on.
    rig.m->io.kp[4].st.intr = 1;
    rig.sim.Sim_Step(*rig.m);
    for (int d : io.kpComb) EXPECT_LE(d, 2);
    EXPECT_EQ(io.kpComb, (std::vector<int>{1, 2}));  // the KP1 edge at 30 only
    EXPECT_EQ(io.devComb, (std::vector<int>{1, 2, 9}));
    for (const auto& p : log.passes) EXPECT_EQ(p.intr1, 0) << p.time;
}

TEST_F(ClockLoop, UpdatePassEvaluatesEveryPresentUnit) {
    FakeIo io;
    rig.sim.ioUnits = &io;
    rig.working().UnitCount.values = {2, 1, 3};
    // With no clock edges the update pass still evaluates every present unit: KP1 units 1 and 2,
    // KP2 unit 5 and DMA units 9 to 11.
    rig.sim.Sim_ClockLoop(*rig.m, ClockMode::Azuriranje);
    EXPECT_EQ(io.kpComb, (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(io.dmaComb, (std::vector<int>{9, 10, 11}));
    EXPECT_TRUE(io.kpEdge.empty());
}

TEST_F(ClockLoop, RequestReachesItsLineOnePassLater) {
    FakeIo io;
    io.sim = &rig.sim;
    io.raiseIntrUnit = 1;
    io.raiseAt = 30;
    rig.sim.ioUnits = &io;
    rig.sim.Sim_Step(*rig.m);  // KP1 ticks at 30 and raises its request in that pass
    EXPECT_EQ(log.passes.back().time, 30);
    // In the pass that raises it, intr1 still reads 1; the line follows in the pass at 40, index 4
    // of the log.
    EXPECT_EQ(log.passes.back().intr1, 1);
    rig.sim.Sim_Step(*rig.m);
    EXPECT_EQ(log.passes.at(4).time, 40);
    EXPECT_EQ(log.passes.at(4).intr1, 0);
}

TEST_F(ClockLoop, DmaRequestsPullIntr3AndHldr) {
    rig.m->io.dma[11].st.intr = 1;  // unit 11 is not present, the group is
    rig.m->io.dma[9].st.hldr = 1;
    rig.sim.Sim_Step(*rig.m);
    EXPECT_EQ(log.passes.front().intr3, 0);
    EXPECT_EQ(log.passes.front().hldr, 0);
}

TEST_F(ClockLoop, FaultUnitHoldsInmForThreeCpuClocks) {
    rig.working().FaultUnitOn = 1;
    // With the fault unit on from 100, inm reads 1 in the passes from 100 through 270; a time_ON
    // of 0 never raises it.
    rig.working().time_ON = 100;
    while (rig.sim.sys_time <= 320) rig.sim.Sim_Step(*rig.m);
    for (const auto& p : log.passes) {
        const bool expected = p.time >= 100 && p.time <= 270;
        EXPECT_EQ(p.inm, expected ? 1 : 0) << "pass at " << p.time;
    }

    testing::DefaultRig never;
    PassLog neverLog;
    never.sim.recorder = &neverLog;
    never.sim.StatisticsChecked = 1;
    never.working().FaultUnitOn = 1;
    never.working().time_ON = 0;
    while (never.sim.sys_time <= 200) never.sim.Sim_Step(*never.m);
    for (const auto& p : neverLog.passes) EXPECT_EQ(p.inm, 0) << p.time;
}

TEST_F(ClockLoop, UnknownControlUnitKindRunsOnlyTheOperatingUnit) {
    // With kind 7 the loop still decodes IRH, but T and the step counter keep their values.
    rig.working().ControlUnitKind = 7;
    rig.m->cuo.StepCounter = 0x44;
    rig.m->cpu.IRH = 0x4121;
    rig.sim.Sim_ClockLoop(*rig.m, ClockMode::Azuriranje);
    EXPECT_EQ(rig.m->cuo.T, 0);                       // the control unit did not run
    EXPECT_EQ(rig.m->cpu.dec.DecoderOutputs[17], 1);  // the decoder did
    rig.sim.Sim_Step(*rig.m);
    rig.sim.Sim_Step(*rig.m);
    EXPECT_EQ(rig.m->cuo.StepCounter, 0x44);
}

TEST_F(ClockLoop, UpdatePassKeepsInm) {
    rig.m->bus.lines.inm = 1;
    rig.sim.Sim_ClockLoop(*rig.m, ClockMode::Azuriranje);
    EXPECT_EQ(rig.m->bus.lines.inm, 1);
    // A clocked run recomputes inm, and with the fault unit off it falls to 0.
    rig.sim.Sim_Step(*rig.m);  // the fault unit is off
    EXPECT_EQ(rig.m->bus.lines.inm, 0);
}

TEST_F(ClockLoop, StatisticsOnlyWhileChecked) {
    rig.sim.StatisticsChecked = 0;
    rig.sim.Sim_Step(*rig.m);
    EXPECT_TRUE(log.passes.empty());
}

// ---- guards against a configuration that would never end a run ----

TEST_F(ClockLoop, RefusesARunThatNoClockStopCanEnd) {
    // Each case leaves either no group that has units, a nonzero period and its stop set, or no
    // positive time step.
    struct Case {
        const char* name;
        void (*set)(ParameterSet&);
        LoopOutcome outcome;
    } cases[] = {
        {"no stop set",
         [](ParameterSet& p) {
             p.ClockStop.values = {0, 0, 0, 0, 0};
         },
         LoopOutcome::RefusedNoClockStop},
        {"stop only on a group without units",
         [](ParameterSet& p) {
             p.ClockStop.values = {0, 0, 0, 1, 0};
         },
         LoopOutcome::RefusedNoClockStop},
        {"stop only on a period of 0",
         [](ParameterSet& p) {
             p.ClockStop.values = {1, 0, 0, 0, 0};
             p.ClockPeriod.values[kClockCpu] = 0;
         },
         LoopOutcome::RefusedNoClockStop},
        {"time step 0", [](ParameterSet& p) { p.TimeStep = 0; }, LoopOutcome::RefusedTimeStep},
        {"negative time step", [](ParameterSet& p) { p.TimeStep = -10; },
         LoopOutcome::RefusedTimeStep},
    };
    for (const Case& c : cases) {
        testing::DefaultRig r;
        c.set(r.working());
        const uint16_t pc = r.m->cpu.PC;
        EXPECT_EQ(r.sim.Sim_Step(*r.m), c.outcome) << c.name;
        EXPECT_EQ(r.sim.sys_time, 0) << c.name;
        EXPECT_EQ(r.m->cpu.PC, pc) << c.name;
        EXPECT_EQ(r.sim.SimulationAdvanced, 0) << c.name;
        // An update pass is still allowed.
        EXPECT_EQ(r.sim.Sim_ClockLoop(*r.m, ClockMode::Azuriranje), LoopOutcome::Updated) << c.name;
    }
}

TEST_F(ClockLoop, ZeroPeriodGroupNeverTicks) {
    rig.working().ClockPeriod.values[kClockMem] = 0;
    rig.sim.Sim_Step(*rig.m);
    for (const auto& p : log.passes) EXPECT_EQ(p.ticks[kClockMem], 0) << p.time;
    EXPECT_EQ(rig.sim.ClockStopList, "DMA, KP1");
}

TEST_F(ClockLoop, TimeOffTheGridOfEveryStopEndsByPassLimit) {
    rig.working().ClockStop.values = {1, 0, 0, 0, 0};
    // Passes then fall at 5, 15, 25 and on, never on the CPU's grid of 60, so the loop ends at its
    // pass limit within 10 passes, still marking the simulation as advanced.
    rig.sim.sys_time = 5;  // as only a loaded state can give: never a multiple of 60 again
    EXPECT_EQ(rig.sim.Sim_Step(*rig.m), LoopOutcome::PassLimit);
    EXPECT_LE(log.passes.size(), 10u);
    EXPECT_EQ(rig.sim.SimulationAdvanced, 1);
}

TEST_F(ClockLoop, TimeBeyondThirtyTwoBits) {
    const int64_t start = int64_t{1} << 33;
    // Rounding down to a multiple of 60 keeps every group's grid aligned, so the run stops
    // normally past 2^33.
    rig.sim.sys_time = start - start % 60;
    rig.sim.Sim_Step(*rig.m);
    EXPECT_GT(rig.sim.sys_time, start - 60);
    EXPECT_EQ(rig.sim.TimeText, std::to_string((rig.sim.sys_time - 10) / 10));
    rig.sim.Sim_FillSignalTable(*rig.m);
    EXPECT_EQ(rig.sim.display.SignalTable[152], std::to_string(rig.sim.sys_time));
}

}  // namespace
}  // namespace drimo
