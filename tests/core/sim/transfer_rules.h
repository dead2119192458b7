#pragma once
// What DMA units must do, watched pass by pass while a whole program runs: every block moves
// exactly the words its registers ask for, each from its source to its place, and writes no word
// outside it; every bus cycle a unit starts ends, and a unit whose block is over keeps no hold
// of the bus.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/core/sim/interrupt_rules.h"

namespace drimo::testing {

class TransferRules : public RuleWatcher {
  public:
    void Sig_RecordTick(const Simulator& sim, const Machine& m) override {
        time_ = sim.sys_time;
        if (cycleTime_ == 0) {
            // A cycle waits for the memory's access, and a few clocks of the memory and the
            // unit on either side of it.
            const auto& period = sim.params().ClockPeriod.values;
            cycleTime_ = 2 * (int64_t{m.mem.MemAccessTime} + 8) * period[kClockMem] +
                         16 * int64_t{period[kClockDma]};
        }
        if (sim.TickFlags[kClockMem] == 1 && write_.due) Written(m);
        for (int d = 9; d <= 12; ++d) {
            if (sim.TickFlags[kClockDma] == 1 && Io_UnitPresent(m.io, d)) UnitEdge(m, d);
        }
        NoteNextWrites(m);
    }

    // What is still owed when the run ends: blocks still open are closed as they stand.
    void Finish(const Machine& m) {
        for (int d = 9; d <= 12; ++d) {
            if (!Io_UnitPresent(m.io, d)) continue;
            const DmaState& st = m.io.dma[static_cast<size_t>(d)].st;
            Unit& u = UnitOf(d);
            if (u.block.open) Close(d, st);
            if (u.cycleSince >= 0)
                Break(Rule::BusCycleEnds, Name(d) + " ends the run in a bus cycle");
            if (st.hldr == 1) Break(Rule::BusCycleEnds, Name(d) + " ends the run holding the bus");
        }
    }

  private:
    // A block as its registers asked for it when it started.
    struct Block {
        bool open = false;
        bool toDevice = false;
        bool stopped = false;  // CR2 fell while the block was open
        bool down = false;
        int length = 0;
        uint16_t destination = 0;
        int16_t entry = 0;            // the device's ENTRY at the start
        std::vector<uint16_t> words;  // word j as it must arrive
        std::vector<bool> written;    // to memory: word j written
        int sent = 0;                 // to the device: words written, in order
        bool wrong = false;           // a wrong word was reported: the rest follow from it
    };
    struct Unit {
        Block block;
        bool running = false, complete = false;
        int64_t cycleSince = -1;
        bool cycleReported = false;
        // What the device's next edge writes into its registers.
        bool deviceDue = false;
        int16_t deviceEntry = 0;
        uint16_t deviceWord = 0;
    };
    // What the memory's next edge writes, and which unit (0 the processor) drives ABUS for it.
    struct MemoryWrite {
        bool due = false;
        uint16_t address = 0, word = 0;
        int writer = 0;
    };

    static std::string Name(int d) { return "unit " + std::to_string(d); }
    Unit& UnitOf(int d) { return units_[static_cast<size_t>(d - 9)]; }

    // The memory writes at its edge when its access is over; it writes the bus as the pass
    // before left it. A device writes what its unit's DRAUX showed its last combinational step.
    void NoteNextWrites(const Machine& m) {
        const MemSignals& s = m.mem.sig;
        write_.due = s.ldCNT == 0 && s.access == 1 && s.wrs == 1;
        write_.address = m.bus.ABUS;
        write_.word = m.bus.DBUS;
        write_.writer = 0;
        for (int d = 9; d <= 12; ++d) {
            if (!Io_UnitPresent(m.io, d)) continue;
            const auto at = static_cast<size_t>(d);
            if (m.io.dma[at].st.out.abusDrive == 1) write_.writer = d;
            Unit& u = UnitOf(d);
            u.deviceDue = m.io.dev[at].sig.REGin == 1;
            u.deviceEntry = m.io.dev[at].sig.CurrentEntry;
            u.deviceWord = m.io.dev[at].in.PinLine;
        }
    }

    void Written(const Machine& m) {
        const int d = write_.writer;
        if (d == 0) return;
        const std::string what =
            Name(d) + " writes " + Hex(write_.word) + " to " + Hex(write_.address);
        if (m.memory.MemoryRows.Word(write_.address) != write_.word)
            Break(Rule::BlockWords,
                  what + ", the memory holds " + Hex(m.memory.MemoryRows.Word(write_.address)));
        Block& b = UnitOf(d).block;
        if (!b.open || b.toDevice) {
            Break(Rule::BlockWords, what + " outside a block to memory");
            return;
        }
        const auto j = static_cast<uint16_t>(b.down ? b.destination - write_.address
                                                    : write_.address - b.destination);
        if (b.wrong) return;
        b.wrong = j >= b.length || b.words[j] != write_.word;
        if (j >= b.length) {
            Break(Rule::BlockWords, what + ", outside its block of " + std::to_string(b.length) +
                                        " words from " + Hex(b.destination));
        } else if (b.words[j] != write_.word) {
            Break(Rule::BlockWords,
                  what + ", word " + std::to_string(j) + " of its block is " + Hex(b.words[j]));
        } else {
            b.written[j] = true;
        }
    }

    void DeviceWritten(int d) {
        Unit& u = UnitOf(d);
        Block& b = u.block;
        const std::string what = Name(d) + "'s device takes " + Hex(u.deviceWord) + " at entry " +
                                 std::to_string(u.deviceEntry);
        if (!b.open || !b.toDevice) {
            Break(Rule::BlockWords, what + " outside a block to it");
            return;
        }
        const int j = (u.deviceEntry - b.entry + 16) % 16;
        if (b.wrong) return;
        b.wrong = j != b.sent || j >= b.length || b.words[static_cast<size_t>(j)] != u.deviceWord;
        if (j != b.sent || j >= b.length || b.words[static_cast<size_t>(j)] != u.deviceWord) {
            Break(Rule::BlockWords,
                  what + ", word " + std::to_string(b.sent) + " of its block " + "of " +
                      std::to_string(b.length) + " is " +
                      (b.sent < b.length ? Hex(b.words[static_cast<size_t>(b.sent)])
                                         : std::string("none")));
            return;
        }
        ++b.sent;
    }

    // The block as CR2 starts it: the words its registers ask for, from memory or the device.
    void Start(const Machine& m, int d, const DmaState& st) {
        const auto at = static_cast<size_t>(d);
        Block b;
        b.open = true;
        const bool mm = Bit(st.DmaCR, 4) == 1, fromDevice = !mm && Bit(st.DmaCR, 0) == 1;
        const bool stepSource = !mm || Bit(st.DmaCR, 5) == 1;
        b.toDevice = !mm && !fromDevice;
        b.down = Bit(st.DmaCR, 6) == 1;
        b.length = st.DmaWCR;
        b.destination = st.DmaAR2;
        b.entry = m.io.dev[at].st.DeviceEntry;
        for (int j = 0; j < b.length; ++j) {
            const auto step = static_cast<uint16_t>(stepSource ? j : 0);
            const auto source = static_cast<uint16_t>(b.down ? st.DmaAR1 - step : st.DmaAR1 + step);
            b.words.push_back(
                fromDevice
                    ? m.io.dev[at].st.DeviceRegisters[static_cast<size_t>((b.entry + j) % 16)]
                    : m.memory.MemoryRows.Word(source));
        }
        b.written.assign(static_cast<size_t>(b.length), false);
        UnitOf(d).block = std::move(b);
    }

    // The words moved are those the count register counted, from the first on. Of a block to
    // the device the last word may stay in DR, when the device is the slower side, and a stop
    // cuts off a word the device is writing: up to two may be missing there.
    void Close(int d, const DmaState& st) {
        Block& b = UnitOf(d).block;
        b.open = false;
        if (b.wrong) return;
        const int moved = b.length - st.DmaWCR;
        if (b.toDevice) {
            if (b.sent < moved - 2) {
                Break(Rule::BlockWords, Name(d) + "'s device took " + std::to_string(b.sent) +
                                            " of the " + std::to_string(moved) + " words read");
            }
            return;
        }
        for (int j = 0; j < b.length; ++j) {
            if (b.written[static_cast<size_t>(j)] != (j < moved)) {
                Break(Rule::BlockWords, Name(d) + "'s word " + std::to_string(j) + " of " +
                                            std::to_string(b.length) + " to " + Hex(b.destination) +
                                            (j < moved ? " never written" : " written, uncounted"));
                return;
            }
        }
    }

    void UnitEdge(const Machine& m, int d) {
        const auto at = static_cast<size_t>(d);
        const DmaState& st = m.io.dma[at].st;
        const DmaSignals& s = m.io.dma[at].sig;
        Unit& u = UnitOf(d);
        if (u.deviceDue) DeviceWritten(d);
        const bool running = Bit(st.DmaCR, 2) == 1, complete = Bit(st.DmaSR, 0) == 1;
        if (running && !u.running) {
            if (u.block.open) Close(d, st);
            Start(m, d, st);
        }
        Block& b = u.block;
        if (!running && u.running) b.stopped = true;
        // A block to memory is over at its end; one to the device once its unit is stopped,
        // as its device may take the last word after the end.
        if (b.open && ((complete && !u.complete && running && !b.toDevice) ||
                       (b.stopped && st.DmaStepMem == 0))) {
            Close(d, st);
        }
        u.running = running;
        u.complete = complete;

        // A cycle is open from the unit's read or write as master to the end of its strobes.
        const bool open = st.rd == 1 || st.wr == 1 || st.rdIssued == 1 || st.wrIssued == 1 ||
                          (s.hldas == 1 && (s.read == 1 || s.write == 1));
        if (!open) {
            u.cycleSince = -1;
            u.cycleReported = false;
        } else if (u.cycleSince < 0) {
            u.cycleSince = time_;
        } else if (time_ - u.cycleSince > cycleTime_ && !u.cycleReported) {
            u.cycleReported = true;
            Break(Rule::BusCycleEnds, Name(d) + "'s bus cycle from time " +
                                          std::to_string(u.cycleSince) + " has not ended");
        }
        if (st.DmaStepMem == 0 && (st.hldr == 1 || st.FFhold == 1)) {
            Break(Rule::BusCycleEnds,
                  Name(d) + " holds the bus, or asks for it, with no word " + "to move");
        }
    }

    int64_t cycleTime_ = 0;
    MemoryWrite write_;
    std::array<Unit, 4> units_{};
};

}  // namespace drimo::testing
