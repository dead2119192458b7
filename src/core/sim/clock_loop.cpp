#include <algorithm>
#include <bit>
#include <numeric>

#include "core/lang/language.h"
#include "core/model/machine.h"
#include "core/sim/fast_steps.h"
#include "core/sim/io_unit_steps.h"
#include "core/sim/propagation.h"
#include "core/sim/simulator.h"

namespace drimo {

namespace {

static_assert(kClockCpu == static_cast<int>(ClockGroup::CPU) &&
              kClockMem == static_cast<int>(ClockGroup::MEM) &&
              kClockKp1 == static_cast<int>(ClockGroup::KP1) &&
              kClockKp2 == static_cast<int>(ClockGroup::KP2) &&
              kClockDma == static_cast<int>(ClockGroup::DMA));
static_assert(static_cast<int>(IoGroup::KP1) == 0 && static_cast<int>(IoGroup::KP2) == 1 &&
              static_cast<int>(IoGroup::DMA) == 2);

constexpr int kIoBase[3] = {0, 4, 8};  // DeviceNumber before the group's first unit

// Shortest decimal text of v / 10: "3", "2.5", "-0.5". Written digit by digit: it is made after
// every run.
void SetTenths(std::string& out, int64_t v) {
    const bool negative = v < 0;
    const uint64_t a = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    char text[24];
    char* p = text + sizeof(text);
    if (a % 10 != 0) {
        *--p = static_cast<char>('0' + a % 10);
        *--p = '.';
    }
    uint64_t whole = a / 10;
    do {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (negative) *--p = '-';
    out.assign(p, static_cast<std::size_t>(text + sizeof(text) - p));
}

}  // namespace

Simulator::Simulator(const ParameterSet& workingParameters) : working_(&workingParameters) {
    display.SignalTable = SignalTableDefaults();
    for (auto& row : ClockGraphMarkerLeft) row.fill(kMarkerRestLeft);
}

int Simulator::IoCount(int group) const {
    return std::clamp<int>(working_->UnitCount.values[static_cast<std::size_t>(group)], 0, 4);
}

std::array<int, 3> Simulator::IoCounts() const {
    return {IoCount(0), IoCount(1), IoCount(2)};
}

bool Simulator::GroupTicks(int g, int64_t t) const {
    const int32_t period = Period(g);
    if (t == 0 || period <= 0) return false;  // a period of 0 never ticks
    if (g >= kClockKp1 && IoCount(g - kClockKp1) == 0) return false;
    return t % period == 0;
}

bool Simulator::HasUsableClockStop() const {
    for (int g = 0; g < kClockGroupTotal; ++g) {
        const auto i = static_cast<std::size_t>(g);
        const bool present = g < kClockKp1 || IoCount(g - kClockKp1) > 0;
        if (present && working_->ClockStop.values[i] == 1 && working_->ClockPeriod.values[i] > 0)
            return true;
    }
    return false;
}

// A stopping group with period p is reached within p / gcd(p, TimeStep) passes when it is
// reachable at all; past the largest such count plus the pass at time 0, no edge will come.
int64_t Simulator::PassLimit() const {
    int64_t most = 0;
    const int64_t step = working_->TimeStep;
    for (int g = 0; g < kClockGroupTotal; ++g) {
        const auto i = static_cast<std::size_t>(g);
        const bool present = g < kClockKp1 || IoCount(g - kClockKp1) > 0;
        if (!present || working_->ClockStop.values[i] != 1 || working_->ClockPeriod.values[i] <= 0)
            continue;
        const int64_t p = working_->ClockPeriod.values[i];
        most = std::max(most, p / std::gcd(p, step));
    }
    return most + 2;
}

std::string_view Simulator::Sim_TimeStopCheck(int64_t t) {
    if (TimeStopText.empty()) TimeStopText = "0";
    // The box takes digits only; a text from elsewhere counts up to its first other character.
    int64_t n = 0;
    for (char c : TimeStopText) {
        if (c < '0' || c > '9') break;
        if (n > (INT64_MAX - 9) / 100) return {};  // far beyond any reachable time
        n = n * 10 + (c - '0');
    }
    if (TimeStopChecked == 1 && 10 * n == t) {
        display.StopRequest[kStopPrg] = 1;
        return kTimeStopFired;
    }
    return {};
}

void Simulator::Sim_ShowClockStop() {
    const int64_t t = sys_time - working_->TimeStep;
    ClockStopList.clear();
    auto add = [&](std::string_view name) {
        if (!ClockStopList.empty()) ClockStopList += ", ";
        ClockStopList += name;
    };
    if (t >= 1) {
        const bool kp1 = IoCount(0) > 0, kp2 = IoCount(1) > 0, dma = IoCount(2) > 0;
        auto on = [&](int g) {
            const int32_t p = Period(g);
            return p > 0 && t % p == 0;
        };
        if (on(kClockCpu)) add("CPU");
        if (on(kClockMem)) add("MEM");
        if (dma && on(kClockDma)) add("DMA");
        if (kp1 && on(kClockKp1)) add(PickText(Language(), {"KP1", "KP1", "PC1"}));
        if (kp2 && on(kClockKp2)) add(PickText(Language(), {"KP2", "KP2", "PC2"}));
    }
    if (ClockStopList.empty()) ClockStopList = "-";

    if (sys_time != 0) {
        SetTenths(TimeText, t);
    } else {
        TimeText = "0";
    }
    if (TimeText == "0") {
        for (auto& row : ClockGraphMarkerLeft) row.fill(kMarkerRestLeft);
    }
}

// Sim_ShowClockStop for the end of a run whose last pass had the edges `listed` (none when that
// pass was at a time before 1): the same texts, the list made once per set of groups.
void Simulator::ShowClockStopAfterRun(uint8_t listed) {
    if (cache_.listLanguage != Language()) {
        cache_.listsMade = 0;
        cache_.listLanguage = Language();
    }
    const uint32_t bit = 1U << (listed & 31U);
    if ((cache_.listsMade & bit) == 0) {
        Sim_ShowClockStop();
        cache_.listsMade |= bit;
        cache_.lists[listed & 31U] = ClockStopList;
        return;
    }
    ClockStopList = cache_.lists[listed & 31U];
    const int64_t t = sys_time - working_->TimeStep;
    if (sys_time != 0) {
        SetTenths(TimeText, t);
    } else {
        TimeText = "0";
    }
    if (TimeText == "0") {
        for (auto& row : ClockGraphMarkerLeft) row.fill(kMarkerRestLeft);
    }
}

void Simulator::Sim_FillSignalTable(const Machine& m) {
    drimo::Sim_FillSignalTable(display.SignalTable, m, sys_time, working_->ControlUnitKind);
}

void Simulator::Sim_SplitSignalBits(const Machine& m) {
    drimo::Sim_SplitSignalBits(views, display.MnemonicView, display.SignalTable, m);
}

void Simulator::RunPass(Machine& m, bool simulate, bool fast, int knownTicks) {
    // The edges of this pass.
    TickFlags.fill(0);
    if (knownTicks >= 0) {
        for (int g = 0; g < kClockGroupTotal; ++g)
            TickFlags[static_cast<std::size_t>(g)] = static_cast<uint8_t>(knownTicks >> g & 1);
    } else if (sys_time != 0) {
        for (int g = 0; g < kClockGroupTotal; ++g)
            TickFlags[static_cast<std::size_t>(g)] = GroupTicks(g, sys_time) ? 1 : 0;
    }
    // Bit d: unit d has its group's edge in this pass.
    uint32_t tickedUnits = 0;
    for (int g = 0; g < 3; ++g) {
        const uint8_t tick = TickFlags[static_cast<std::size_t>(kClockKp1 + g)];
        std::fill_n(UnitTick.begin() + kIoBase[g] + 1, 4, tick);
        tickedUnits |= static_cast<uint32_t>(tick) * (0xFU << (kIoBase[g] + 1));
    }

    const int kind = working_->ControlUnitKind;
    // The fast run takes what stays the same for the whole run from its plan.
    const std::array<int, 3> counts = fast ? cache_.plan.counts : IoCounts();
    // Bit d: unit d is present.
    const uint32_t presentUnits = fast ? cache_.plan.presentUnits : PresentUnits(counts);
    // Bit d: unit d takes its clock edge and its combinational step in this pass, in unit order.
    const uint32_t edgeUnits = simulate ? presentUnits & tickedUnits : 0;
    const uint32_t stepUnits = simulate ? edgeUnits : presentUnits;
    constexpr uint32_t kKpUnits = 0x1FEU;
    auto model = [this]() -> IoUnitModel& {
        return ioUnits != nullptr ? *ioUnits : IoUnitSteps::Instance();
    };
    // The fast run re-runs a unit's bus-facing step only when its inputs changed; any step of
    // the unit itself makes it run again.
    auto propagate = [&](int k) {
        if (fast) {
            FastPropagate(m, k);
        } else {
            Sim_Propagate(m, k);
        }
    };

    // Clock edges, in unit order.
    if (simulate) {
        if (TickFlags[kClockCpu] == 1) {
            if (kind == 0) {
                CuO_ClockEdge(m.cuo);
            } else if (kind >= kKindMixed && kind <= kKindNano) {
                CuM_ClockEdge(m.mcu);
            }
            Cpu_ClockEdge(m.cpu, m.bus);
            cache_.processorDrivesValid = false;
        }
        if (TickFlags[kClockMem] == 1) {
            Mem_ClockEdge(m.mem, m.bus, m.memory.MemoryRows);
        }
        for (uint32_t bits = edgeUnits; bits != 0; bits &= bits - 1) {
            const int d = std::countr_zero(bits);
            if (fast) {
                if (d <= 8) {
                    KpEdge(m, d);
                } else {
                    DmaEdge(m, d);
                }
            } else {
                IoUnitModel& io = model();
                if (d <= 8) {
                    io.Kp_ClockEdge(m, d);
                } else {
                    io.Dma_ClockEdge(m, d);
                }
                io.Dev_ClockEdge(m, d);
                cache_.Forget(d);
            }
        }
        // The fault unit holds inm for three CPU clocks from time_ON.
        const int64_t on = working_->time_ON;
        const int64_t span = 3 * static_cast<int64_t>(Period(kClockCpu));
        m.bus.lines.inm =
            (working_->FaultUnitOn == 1 && on != 0 && on <= sys_time && sys_time < on + span) ? 1
                                                                                              : 0;
    }

    // Processor: control unit first, so the operating unit sees this step's signals.
    if (!simulate || TickFlags[kClockCpu] == 1) {
        if (kind == 0) {
            CuO_Combinational(m.cuo, m.cpu);
        } else if (kind == kKindMixed) {
            CuM_Combinational(m.mcu, m.cuo, m.cpu);
        } else if (kind == kKindVertical || kind == kKindNano) {
            CuV_Combinational(m.mcu, m.cuo, m.cpu, kind);
        }
        Cpu_Combinational(m.cpu, m.bus);
        cache_.processorDrivesValid = false;
    }
    propagate(kBlockCpu);

    // FCBUS: a unit's answer pulls the line active whatever the others drive, so a unit still
    // driving it inactive until its next clock, after a cycle of its own has ended, cannot hide
    // another unit's answer to the next cycle.
    bool fcAnswered = false;
    const auto driveFcbus = [&](uint8_t value) {
        fcAnswered = fcAnswered || value == 0;
        m.bus.lines.FCBUS = fcAnswered ? 0 : value;
    };

    // Memory.
    if (!simulate || TickFlags[kClockMem] == 1) {
        Mem_Combinational(m.mem, m.bus);
    }
    if (m.mem.sig.MemFcbusEnable == 1) driveFcbus(m.mem.sig.MemFcbusOut != 0 ? 1 : 0);
    propagate(kBlockMemory);

    // The controller groups. Request lines are taken from the outputs as they stand
    // before this pass evaluates the units, so a new request reaches its line a pass later.
    for (int grp = 0; grp < 2; ++grp) {
        const int base = kIoBase[grp];
        uint8_t& intr = grp == 0 ? m.bus.lines.intr1 : m.bus.lines.intr2;
        if (grp == 0) {
            m.io.chain.kp1 = m.bus.lines.inta1;
        } else {
            m.io.chain.kp2 = m.bus.lines.inta2;
        }
        intr = 1;
        if (counts[grp] > 0) {
            for (int d = base + 1; d <= base + 4; ++d) {
                if (m.io.kp[static_cast<std::size_t>(d)].st.intr == 1) intr = 0;
            }
        }
        const bool groupTicked = TickFlags[static_cast<std::size_t>(kClockKp1 + grp)] == 1;
        // A unit's answer on FCBUS stands between its clocks as the memory's does: every pass
        // puts it on the line again.
        for (uint32_t bits = presentUnits & 0xFU << (base + 1); bits != 0; bits &= bits - 1) {
            const int d = std::countr_zero(bits);
            if ((stepUnits >> d & 1U) != 0) {
                if (fast) {
                    KpCombinational(m, d);
                } else {
                    IoUnitModel& io = model();
                    io.Kp_Combinational(m, d);
                    io.Dev_Combinational(m, d);
                    cache_.unitDrivesValid = false;
                    cache_.Forget(d);
                }
            }
            const KpBusOutputs& o = m.io.kp[static_cast<std::size_t>(d)].st.out;
            if (o.fcbusDrive == 1) driveFcbus(o.fcbusValue);
        }
        if ((!simulate || groupTicked) && counts[grp] > 0)
            propagate(grp == 0 ? kBlockKp1 : kBlockKp2);
    }

    // The DMA group.
    m.io.chain.dma = m.bus.lines.inta3;
    m.io.chain.dmaGrant = m.bus.lines.hlda;
    m.bus.lines.intr3 = 1;
    m.bus.lines.hldr = 1;
    if (counts[2] > 0) {
        for (int d = 9; d <= 12; ++d) {
            const DmaState& st = m.io.dma[static_cast<std::size_t>(d)].st;
            if (st.intr == 1) m.bus.lines.intr3 = 0;
            if (st.hldr == 1) m.bus.lines.hldr = 0;
        }
    }
    for (uint32_t bits = presentUnits & ~kKpUnits; bits != 0; bits &= bits - 1) {
        const int d = std::countr_zero(bits);
        const DmaBusOutputs& o = m.io.dma[static_cast<std::size_t>(d)].st.out;
        if ((stepUnits >> d & 1U) != 0) {
            if (fast) {
                DmaCombinational(m, d);
            } else {
                IoUnitModel& io = model();
                io.Dma_Combinational(m, d);
                io.Dev_Combinational(m, d);
                cache_.unitDrivesValid = false;
                cache_.Forget(d);
            }
            if (o.rdbusDrive == 1) m.bus.lines.RDBUS = o.rdbusValue;
            if (o.wrbusDrive == 1) m.bus.lines.WRBUS = o.wrbusValue;
        }
        if (o.fcbusDrive == 1) driveFcbus(o.fcbusValue);
    }
    if ((!simulate || TickFlags[kClockDma] == 1) && counts[2] > 0) propagate(kBlockDma);

    // Every block's bus side once more.
    propagate(kBlockNone);
}

LoopOutcome Simulator::Sim_ClockLoop(Machine& m, ClockMode mode) {
    int runs = 0;
    return mode == ClockMode::Simulacija ? Sim_ClockLoopRuns(m, 1, runs)
                                         : Settle(m, PlainRun(m, false));
}

LoopOutcome Simulator::Sim_ClockLoopRuns(Machine& m, int maxRuns, int& runs) {
    runs = 1;
    if (PassesObserved()) recorder->LoopStarting();
    const LoopOutcome outcome = !referenceLoop && ioUnits == nullptr
                                    ? FastRun(m, std::max(maxRuns, 1), runs)
                                    : PlainRun(m, true);
    if (outcome != LoopOutcome::RefusedTimeStep && outcome != LoopOutcome::RefusedNoClockStop)
        NoteRunEnd(m);
    return Settle(m, outcome);
}

LoopOutcome Simulator::Settle(Machine& m, LoopOutcome outcome) {
    if (outcome != LoopOutcome::RefusedTimeStep && outcome != LoopOutcome::RefusedNoClockStop) {
        cache_.settledMachine = &m;
        cache_.settledTime = sys_time;
    }
    return outcome;
}

LoopOutcome Simulator::PlainRun(Machine& m, bool simulate) {
    if (simulate) {
        if (working_->TimeStep <= 0) return LoopOutcome::RefusedTimeStep;
        if (!HasUsableClockStop()) return LoopOutcome::RefusedNoClockStop;
    }
    // The units read their counts, addresses, pulse lengths and access times from the machine.
    Sim_TakeIoConfiguration(m, *working_);

    const int64_t limit = simulate ? PassLimit() : 1;
    TickFlags.fill(0);
    LoopOutcome outcome = LoopOutcome::Updated;
    for (int64_t pass = 0;; ++pass) {
        // Leave after a pass in which a stopping group had its edge.
        bool stop = false;
        for (int g = 0; g < kClockGroupTotal; ++g) {
            const auto i = static_cast<std::size_t>(g);
            if (TickFlags[i] == 1 && working_->ClockStop.values[i] == 1) stop = true;
        }
        if (stop) {
            outcome = LoopOutcome::ClockStop;
            break;
        }
        if (pass >= limit) {
            outcome = LoopOutcome::PassLimit;
            break;
        }
        RunPass(m, simulate, false, -1);
        if (!simulate) break;
        // SIGNAL RECORDING: once every simulated tick, after the pass and before time
        // advances. A loop that skips passes must still record each tick it skips.
        if (PassesObserved()) recorder->Sig_RecordTick(*this, m);
        sys_time += working_->TimeStep;
        const int64_t passTime = sys_time - working_->TimeStep;
        if (display.StopRequest[kStopPrg] == 0 && passTime != 0 &&
            Sim_TimeStopCheck(passTime) == kTimeStopFired) {
            outcome = LoopOutcome::TimeStop;
            break;
        }
    }

    Sim_ShowClockStop();
    if (simulate) {
        SimulationAdvanced = 1;
        display.DisplayValid = 1;
    } else {
        Sim_FillSignalTable(m);
        FirstPass = 1;
        Sim_SplitSignalBits(m);
    }
    return outcome;
}

}  // namespace drimo
