#pragma once
// What interrupts must do, watched pass by pass while a whole program runs: every handler that
// runs belongs to the level the processor accepted (unmasked, the highest, above the PSW level);
// no accepted request is cleared without its handler running; every acknowledge cycle is answered
// by a unit; a request in pulse mode leaves the line within its pulse length; a request whose
// acknowledge a unit has answered does not reach the processor again. The run's end (halt,
// memory) is the caller's to judge.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/model/machine.h"
#include "core/model/psw.h"
#include "core/sim/simulator.h"

namespace drimo::testing {

enum class Rule {
    AcceptedLevel,
    ClearedRequest,
    AcknowledgeAnswered,
    PulseReleased,
    AnsweredRequest,
    BlockWords,
    BusCycleEnds,
};

inline const char* RuleName(Rule r) {
    switch (r) {
        case Rule::AcceptedLevel:
            return "handler of the accepted level";
        case Rule::ClearedRequest:
            return "no request cleared without its handler";
        case Rule::AcknowledgeAnswered:
            return "acknowledge answered";
        case Rule::PulseReleased:
            return "pulse released in time";
        case Rule::AnsweredRequest:
            return "an answered request does not come back";
        case Rule::BlockWords:
            return "a DMA block moves its words and no other";
        case Rule::BusCycleEnds:
            return "bus cycles end and the bus is given back";
    }
    return "?";
}

// A handler of the program: where it starts, its level, and the unit whose vectored entry leads
// to it (0 for a level's fixed entry).
struct HandlerSite {
    uint16_t start = 0;
    int level = 0;
    int device = 0;
};

// The clock group whose edges unit `device` ticks on.
inline std::size_t ClockGroupOf(int device) {
    return static_cast<std::size_t>(device <= 4 ? kClockKp1 : device <= 8 ? kClockKp2 : kClockDma);
}
// The interrupt level, and chain, of unit `device`.
inline int LevelOf(int device) {
    return device <= 4 ? 1 : device <= 8 ? 2 : 3;
}

// A word as the assembler writes it.
inline std::string Hex(unsigned v) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    do {
        out.insert(out.begin(), digits[v % 16]);
        v /= 16;
    } while (v != 0);
    return "x." + out;
}

struct RuleBreak {
    Rule rule;
    int64_t time;
    std::string what;
};

// An observer that holds a run to rules, and the breaks it has found (the first 20).
class RuleWatcher : public TickRecorder {
  public:
    const std::vector<RuleBreak>& Breaks() const { return breaks_; }
    bool Broke(Rule r) const {
        for (const RuleBreak& b : breaks_)
            if (b.rule == r) return true;
        return false;
    }
    std::string Report() const {
        std::string out;
        for (const RuleBreak& b : breaks_)
            out += std::string(RuleName(b.rule)) + " at time " + std::to_string(b.time) + ": " +
                   b.what + "\n";
        return out;
    }

  protected:
    void Break(Rule r, std::string what) {
        if (breaks_.size() < 20) breaks_.push_back({r, time_, std::move(what)});
    }
    int64_t time_ = 0;

  private:
    std::vector<RuleBreak> breaks_;
};

class InterruptRules : public RuleWatcher {
  public:
    explicit InterruptRules(std::vector<HandlerSite> handlers) : handlers_(std::move(handlers)) {}

    // Clocks an acknowledge may take before it counts as unanswered: a unit answers within a few
    // of its own clocks, the processor's or the slowest unit's, whichever are longer.
    static constexpr int kAcknowledgeClocks = 40;

    // Called after every pass, before the rules look: a test's stand-in for older behaviour.
    std::function<void()> standIn;

    void Sig_RecordTick(const Simulator& sim, const Machine& m) override {
        if (standIn) standIn();
        time_ = sim.sys_time;
        if (acknowledgeTime_ == 0) {
            const auto& period = sim.params().ClockPeriod.values;
            acknowledgeTime_ =
                int64_t{kAcknowledgeClocks} * std::max({period[kClockCpu], period[kClockKp1],
                                                        period[kClockKp2], period[kClockDma]});
        }
        const auto& ticks = sim.TickFlags;
        WatchAcknowledge(m);
        if (ticks[kClockCpu] == 1) CpuEdge(m);
        for (int d = 1; d <= kIoDeviceCount; ++d)
            if (ticks[ClockGroupOf(d)] == 1 && Io_UnitPresent(m.io, d)) UnitEdge(m, d);
        WatchAnswered(m);
        NoteLatches(m);
    }

    // What is still owed when the run ends.
    void Finish() {
        if (pendingLevel_ != 0) {
            Break(pendingCleared_ ? Rule::ClearedRequest : Rule::AcceptedLevel,
                  "level " + std::to_string(pendingLevel_) + " accepted, its handler never ran");
        }
        if (ackSince_ >= 0 && ackAnswerer_ == 0) {
            Break(Rule::AcknowledgeAnswered, "the run ends in an unanswered acknowledge");
        }
    }

  private:
    static int Level(uint16_t psw) { return 2 * Bit(psw, psw::L1) + Bit(psw, psw::L0); }
    static bool Requests(const Machine& m, int d) {
        const auto at = static_cast<size_t>(d);
        return d <= 8 ? m.io.kp[at].st.intr == 1 : m.io.dma[at].st.intr == 1;
    }

    void CpuEdge(const Machine& m) {
        const Cpu& cpu = m.cpu;
        CountAcknowledge(m);
        if (seen_) {
            const int from = Level(prevPsw_), to = Level(cpu.PSW);
            if (to > from) Accepted(to);
            for (int k = 1; k <= 3; ++k)
                if (prevPrirr_[static_cast<size_t>(k)] == 1 &&
                    cpu.irq.PRIRR[static_cast<size_t>(k)] == 0) {
                    Cleared(k);
                }
            if (cpu.PC != prevPc_) {
                for (const HandlerSite& h : handlers_)
                    if (h.start == cpu.PC) Started(h);
            }
            // Whether the line set the latch the processor takes requests from at this edge:
            // PINTR with EDGE (set, or kept set where clirr clears it), else PRIRR, loaded from
            // the line at the end of an instruction.
            const bool edge = Bit(prevPsw_, psw::E) == 1;
            for (int k = 1; k <= 3; ++k) {
                const auto at = static_cast<size_t>(k);
                const bool latched =
                    edge ? cpu.irq.PINTR[at] == 1 && (prevPintr_[at] == 0 || prevClear_[at])
                         : cpu.irq.PRIRR[at] == 1 && prevLoad_[at] == 1;
                if (latched && answeredOnly_[at]) {
                    Break(Rule::AnsweredRequest, "level " + std::to_string(k) +
                                                     " taken again from a request whose " +
                                                     "acknowledge was answered");
                }
            }
        }
        seen_ = true;
        prevPsw_ = cpu.PSW;
        prevPc_ = cpu.PC;
        prevImr_ = cpu.IMR;
        prevPrirr_ = cpu.irq.PRIRR;
        prevPintr_ = cpu.irq.PINTR;
    }

    // What the processor's next edge takes from its last combinational step.
    void NoteLatches(const Machine& m) {
        const Cpu& cpu = m.cpu;
        for (size_t k = 1; k <= 3; ++k) {
            prevClear_[k] = cpu.sig.clirr == 1 && cpu.PswLevelSample == k;
            prevLoad_[k] = cpu.irq.PRIRRLoad[k];
        }
    }

    // The level written into PSW rose: the processor accepted a maskable request, decided on
    // the requests and mask of the pass before.
    void Accepted(int to) {
        const auto at = [](int k) { return static_cast<size_t>(k); };
        int highest = 0;
        for (int k = 1; k <= 3; ++k)
            if (prevImr_[at(k)] == 1 && prevPrirr_[at(k)] == 1) highest = k;
        if (highest != to) {
            Break(Rule::AcceptedLevel, "level " + std::to_string(to) + " accepted, the highest " +
                                           "unmasked request is " + std::to_string(highest));
        }
        if (pendingLevel_ != 0) {
            Break(Rule::AcceptedLevel, "level " + std::to_string(to) + " accepted while level " +
                                           std::to_string(pendingLevel_) +
                                           " waits for its handler");
        }
        pendingLevel_ = to;
        pendingCleared_ = false;
    }

    void Cleared(int k) {
        if (pendingLevel_ == k) {
            pendingCleared_ = true;
            return;
        }
        Break(Rule::ClearedRequest, "the request of level " + std::to_string(k) +
                                        " cleared, but level " + std::to_string(pendingLevel_) +
                                        " was accepted");
    }

    void Started(const HandlerSite& h) {
        const std::string which = "the handler of level " + std::to_string(h.level) +
                                  (h.device != 0 ? ", unit " + std::to_string(h.device) : "");
        if (pendingLevel_ == 0) {
            Break(Rule::AcceptedLevel, which + " runs with no level accepted");
        } else if (h.level != pendingLevel_) {
            Break(Rule::AcceptedLevel,
                  which + " runs, level " + std::to_string(pendingLevel_) + " was accepted");
            if (pendingCleared_) {
                Break(Rule::ClearedRequest, "level " + std::to_string(pendingLevel_) +
                                                "'s request cleared, " + which + " runs instead");
            }
        }
        if (h.device != 0 && lastAnswerer_ != h.device) {
            Break(Rule::ClearedRequest, which + " runs, unit " + std::to_string(lastAnswerer_) +
                                            " answered the acknowledge");
        }
        pendingLevel_ = 0;
        pendingCleared_ = false;
    }

    // Which unit answers the acknowledge in progress; any pass may show it.
    void WatchAcknowledge(const Machine& m) {
        if (m.cpu.bcu.inta == 0) return;
        for (int d = 1; d <= kIoDeviceCount; ++d) {
            if (!Io_UnitPresent(m.io, d)) continue;
            const auto at = static_cast<size_t>(d);
            const bool answers = d <= 8 ? m.io.kp[at].sig.intas == 1 : m.io.dma[at].sig.intas == 1;
            if (answers) ackAnswerer_ = lastAnswerer_ = d;
        }
    }

    // Timed at the processor's edges: an acknowledge nobody answers never ends. When one ends,
    // a request its unit still holds has been answered.
    void CountAcknowledge(const Machine& m) {
        if (m.cpu.bcu.inta == 0) {
            if (ackSince_ >= 0 && ackAnswerer_ != 0 && Requests(m, ackAnswerer_))
                answered_[static_cast<size_t>(ackAnswerer_)] = true;
            ackSince_ = -1;
            ackAnswerer_ = 0;
            ackReported_ = false;
            return;
        }
        if (ackSince_ < 0) ackSince_ = time_;
        if (time_ - ackSince_ >= acknowledgeTime_ && ackAnswerer_ == 0 && !ackReported_) {
            ackReported_ = true;
            Break(Rule::AcknowledgeAnswered, "no unit answers the acknowledge");
        }
    }

    // An answered request stays answered while its unit holds it; what the processor's next
    // edge finds on each line is as this pass leaves it.
    void WatchAnswered(const Machine& m) {
        std::array<bool, 4> fresh{}, answered{};
        for (int d = 1; d <= kIoDeviceCount; ++d) {
            if (!Io_UnitPresent(m.io, d)) continue;
            const auto at = static_cast<size_t>(d);
            const bool requests = Requests(m, d);
            answered_[at] = answered_[at] && requests;
            (answered_[at] ? answered : fresh)[static_cast<size_t>(LevelOf(d))] |= requests;
        }
        for (size_t k = 1; k <= 3; ++k) answeredOnly_[k] = answered[k] && !fresh[k];
    }

    void UnitEdge(const Machine& m, int d) {
        const auto at = static_cast<size_t>(d);
        const bool intr = Requests(m, d);
        const uint16_t cr = d <= 8 ? m.io.kp[at].st.KpCR : m.io.dma[at].st.DmaCR;
        int32_t& held = held_[at];
        held = (intr && Bit(cr, 3) == 0) ? held + 1 : 0;
        if (held == m.io.IntrPulse[at] + 2) {
            Break(Rule::PulseReleased, "unit " + std::to_string(d) + " holds its request in " +
                                           "pulse mode past " +
                                           std::to_string(m.io.IntrPulse[at] + 1) + " clocks");
        }
    }

    std::vector<HandlerSite> handlers_;
    bool seen_ = false;
    uint16_t prevPsw_ = 0, prevPc_ = 0;
    std::array<uint8_t, 4> prevImr_{}, prevPrirr_{}, prevPintr_{}, prevLoad_{};
    std::array<bool, 4> prevClear_{};
    int pendingLevel_ = 0;
    bool pendingCleared_ = false;
    int64_t acknowledgeTime_ = 0, ackSince_ = -1;
    bool ackReported_ = false;
    int ackAnswerer_ = 0, lastAnswerer_ = 0;
    std::array<int32_t, kIoDeviceCount + 1> held_{};
    std::array<bool, kIoDeviceCount + 1> answered_{};  // by unit
    std::array<bool, 4> answeredOnly_{};               // by level: the line held by those alone
};

}  // namespace drimo::testing
