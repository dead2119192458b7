#pragma once
// Small interrupt-driven programs made from a table of shapes and a seeded choice of units and
// modes: controllers of both groups and DMA units, on input and on output; level and pulse
// requests; EDGE and level sampling; fixed and vectored entries; a level masked at first and
// unmasked later; units stopped in their handlers or in the main program (with interrupts on or
// off) and started again; handlers that let higher levels in; DMA copies memory to memory, with
// the source stepped or not, and to a device and back, counting up or down, in bursts or cycle
// stealing, while the processor's main program reads and writes memory too. Each program draws
// its clock periods, access times and pulse lengths from the whole ranges the configuration
// allows; a share keeps the defaults, and a share that reads from a controller runs a memory far
// slower than the controllers. Every program is written to halt whatever the timing: where
// a request may be missed (a pulse sampled by level), the main program stops waiting after a
// delay and its result is not compared.

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/core/sim/interrupt_rules.h"

namespace drimo::testing {

// DmaRoundTrip: a block from memory to the device, then one from the device back to memory.
enum class Transfer {
    KpIn,
    KpOut,
    DmaDeviceToMemory,
    DmaMemoryToDevice,
    DmaMemoryToMemory,
    DmaRoundTrip
};
enum class Stopper { Handler, Main, MainInterruptsOff };

struct Actor {
    int device = 1;  // 1..12
    Transfer transfer = Transfer::KpIn;
    bool level = true;  // CR3: the request stays until acknowledged
    int words = 2;
    Stopper stop = Stopper::Handler;
    bool restart = false;  // the main program runs a second round after the first
    bool chained = false;  // a DMA unit's handler starts the second block after the first
    // A DMA unit's modes: CR7 burst, CR6 counting down, CR5 the source stepped (memory to memory).
    bool burst = false;
    bool down = false;
    bool stepSource = true;
};

// The timings a program runs at: the clock periods of CPU, MEM, KP1, KP2 and DMA in time units
// (10 a system clock), the memory access time in memory clocks, and each unit's device access
// time and pulse length in the unit's clocks (index the device, 1..12).
struct Timing {
    std::array<int32_t, 5> period{60, 30, 30, 30, 30};
    int32_t memAccess = 5;
    std::array<int32_t, 13> deviceAccess{0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    std::array<int32_t, 13> pulse{0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    bool operator==(const Timing&) const = default;
};

struct GeneratedProgram {
    std::string name;
    bool full = false;  // 4 + 4 + 4 units, else the default 1 + 0 + 1
    bool vectored = true;
    bool edge = false;  // EDGE: the processor latches each request
    bool nest = false;  // handlers turn interrupts on
    int mask = 0xE;     // IMR at the start; a level masked here is unmasked once the others end
    bool busy = false;  // the main program reads and writes a word of memory while it waits
    std::vector<Actor> actors;
    Timing timing;
};

inline bool IsDma(Transfer t) {
    return t != Transfer::KpIn && t != Transfer::KpOut;
}
// What the count register reaches in a round: words moved, or blocks ended.
inline int CountTarget(const Actor& a) {
    if (!IsDma(a.transfer)) return a.words;
    return a.chained ? 2 : 1;
}

// How long unit `device`'s pulse stays on its line, in time units.
inline int64_t PulseTime(const Timing& t, int device) {
    const auto d = static_cast<size_t>(device);
    return (t.pulse[d] + 1) * static_cast<int64_t>(t.period[ClockGroupOf(device)]);
}

// A request the processor may miss: a pulse it samples by level; one that shares its line with
// another unit's (the processor latches one request for both, and the acknowledge goes to the
// first unit of the chain); or one shorter than a processor clock, which can fall between two
// of its edges.
inline bool MayBeMissed(const GeneratedProgram& p, const Actor& a) {
    if (a.level) return false;
    if (!p.edge) return true;
    for (const Actor& b : p.actors)
        if (&b != &a && LevelOf(b.device) == LevelOf(a.device)) return true;
    return PulseTime(p.timing, a.device) < p.timing.period[kClockCpu];
}
inline bool TimingFree(const GeneratedProgram& p) {
    for (const Actor& a : p.actors)
        if (MayBeMissed(p, a)) return false;
    return true;
}

// ---- addresses ----
inline uint16_t UnitBase(int device) {
    const int group = device <= 8 ? device + 3 : device - 9;
    return static_cast<uint16_t>(0xF000 | (group << 6));
}
inline constexpr uint16_t kIvtp = 0x000C;
inline uint16_t VectoredEntry(int device) {
    return static_cast<uint16_t>(8 + device);
}
inline uint16_t HandlerStart(size_t actor) {
    return static_cast<uint16_t>(0x400 + 0x40 * actor);
}
inline uint16_t Buffer(size_t actor, int round) {
    return static_cast<uint16_t>(0x800 + 0x20 * actor + 0x10 * round);
}
inline uint16_t Source(size_t actor) {
    return static_cast<uint16_t>(0xA00 + 0x20 * actor);
}
inline uint16_t SourceWord(size_t actor, int j) {
    return static_cast<uint16_t>(0x5000 + 0x100 * actor + j);
}
inline uint16_t Mark(size_t actor, int round) {
    return static_cast<uint16_t>(0x700 + actor + 0x10 * round);
}
inline constexpr uint16_t kEndMark = 0x7FF;
// What each device holds before the run: its number and the register's.
inline uint16_t DeviceWord(int device, int entry) {
    return static_cast<uint16_t>(0x1000 * (device % 16) + 0x11 * (entry + 1));
}

// The registers an actor keeps (pointer, count) and the scratch register of each level: a
// handler may interrupt one of a lower level, never one of its own.
inline std::string PointerReg(size_t actor) {
    return "R" + std::to_string(4 + 2 * actor);
}
inline std::string CountReg(size_t actor) {
    return "R" + std::to_string(5 + 2 * actor);
}
inline std::string ScratchReg(int level) {
    return "R" + std::to_string(12 + level);
}

class SourceText {
  public:
    void Op(const std::string& op) { Line("", op); }
    void Line(const std::string& label, const std::string& op) {
        std::string l = label.empty() ? "" : label + ":";
        l.resize(8, ' ');
        text += l + op + "\r\n";
    }
    void Org(uint16_t at) { Op("ORG = " + Hex(at)); }
    std::string text;
};

inline constexpr uint16_t kBusyWord = 0x06F0;  // the main program's count of its waits

// Words of a DMA unit's block. A block to the device and back sends two words more than it
// takes back: the last one or two of a block to a device may not arrive (DmaWords).
inline int BlockLength(const Actor& a, int block) {
    return a.transfer == Transfer::DmaRoundTrip && block == 0 ? a.words + 2 : a.words;
}
// Word j of a block that starts at `start`.
inline uint16_t BlockAddress(uint16_t start, int j, bool down) {
    return static_cast<uint16_t>(down ? start - j : start + j);
}
// Where a block's source and destination start: at the end of their areas when counting down.
inline uint16_t SourceStart(const Actor& a, size_t actor, int block) {
    return static_cast<uint16_t>(Source(actor) + (a.down ? BlockLength(a, block) - 1 : 0));
}
inline uint16_t DestinationStart(const Actor& a, size_t actor, int block, int round) {
    return static_cast<uint16_t>(Buffer(actor, round) + (a.down ? BlockLength(a, block) - 1 : 0));
}

// The control word that starts block `block` (0 or 1) of an actor's round.
inline uint16_t ControlWord(const Actor& a, int block = 0) {
    const uint16_t mode = a.level ? 0x8 : 0;
    const uint16_t dma = static_cast<uint16_t>((a.burst ? 0x80 : 0) | (a.down ? 0x40 : 0));
    switch (a.transfer) {
        case Transfer::KpIn:
            return static_cast<uint16_t>(0x7 | mode);
        case Transfer::KpOut:
            return static_cast<uint16_t>(0x6 | mode);
        case Transfer::DmaDeviceToMemory:
            return static_cast<uint16_t>(0x7 | mode | dma);
        case Transfer::DmaMemoryToDevice:
            return static_cast<uint16_t>(0x6 | mode | dma);
        case Transfer::DmaMemoryToMemory:
            return static_cast<uint16_t>(0x16 | (a.stepSource ? 0x20 : 0) | mode | dma);
        case Transfer::DmaRoundTrip:
            return static_cast<uint16_t>((block == 0 ? 0x6 : 0x7) | mode | dma);
    }
    return 0;
}

// Writes a DMA unit's registers for block `block` into buffer `round`: source, destination and
// count, with `reg` as the scratch register.
inline void LoadBlock(SourceText& t, const Actor& a, size_t i, int block, int round,
                      const std::string& reg) {
    const uint16_t base = UnitBase(a.device);
    t.Op("LDIMM " + Hex(SourceStart(a, i, block)) + ", " + reg);
    t.Op("STMEM " + Hex(base + 5u) + ", " + reg);
    t.Op("LDIMM " + Hex(DestinationStart(a, i, block, round)) + ", " + reg);
    t.Op("STMEM " + Hex(base + 6u) + ", " + reg);
    t.Op("LDIMM " + std::to_string(BlockLength(a, block)) + ", " + reg);
    t.Op("STMEM " + Hex(base + 4u) + ", " + reg);
}

// What the generator knows of a program besides its text.
struct ProgramPlan {
    std::string source;
    std::vector<HandlerSite> handlers;
    using Words = std::vector<std::pair<uint16_t, uint16_t>>;  // address, word
    Words expected;                                            // what the run must leave
    // Words the run must leave as one list or the other says, all of one.
    std::vector<std::pair<Words, Words>> either;
    // Areas [first, last] whose words the run may leave as it likes; every other word it must
    // leave as loaded, or as `expected` or `either` says.
    std::vector<std::pair<uint16_t, uint16_t>> unknown;
};

// The processor's own scratch words, whose content depends on the timing: the stack with the
// words below it, which hold the interrupted addresses, and the main program's count of turns.
inline constexpr uint16_t kStackLow = 0x00C0, kStackHigh = 0x00FF;
inline bool IsScratch(uint32_t address) {
    return (address >= kStackLow && address <= kStackHigh) || address == kBusyWord;
}

// The blocks an actor's DMA unit runs: block (0 or 1) and the buffer it fills.
inline std::vector<std::pair<int, int>> BlocksOf(const Actor& a) {
    if (a.chained) return {{0, 0}, {1, 1}};
    if (a.restart) return {{0, 0}, {0, 1}};
    return {{0, 0}};
}

// The words actor i's DMA blocks leave in memory, block by block as the unit moves them: from
// memory, or from its device's registers, ENTRY on, which a block to the device fills. A stop
// clears ENTRY, but a stop at the edge where the device ends a transfer leaves it at 1:
// `entryAfterStop` is where the second block starts on the device. Of a block to the device the
// last two words may not arrive: the last may stay in DR when the device is the slower side,
// and the program's stop may cut the one being written. A word not known is left out.
inline ProgramPlan::Words DmaWords(const Actor& a, size_t i, int entryAfterStop) {
    std::array<int32_t, 16> device{};
    for (int e = 0; e < 16; ++e) device[static_cast<size_t>(e)] = DeviceWord(a.device, e);
    std::vector<std::pair<uint16_t, int32_t>> memory;  // what the blocks wrote, in order
    const auto word = [&](uint16_t at) -> int32_t {
        for (auto it = memory.rbegin(); it != memory.rend(); ++it)
            if (it->first == at) return it->second;
        if (at >= Source(i) && at < Source(i) + BlockLength(a, 0))
            return SourceWord(i, at - Source(i));
        return -1;
    };
    int entry = 0;
    for (const auto& [block, buffer] : BlocksOf(a)) {
        const uint16_t control = ControlWord(a, block);
        const int n = BlockLength(a, block);
        const uint16_t from = SourceStart(a, i, block), to = DestinationStart(a, i, block, buffer);
        const bool toDevice = (control & 0x11) == 0, fromDevice = (control & 0x11) == 1;
        const bool stepped = a.stepSource || (control & 0x10) == 0;
        for (int j = 0; j < n; ++j) {
            const uint16_t source = stepped ? BlockAddress(from, j, a.down) : from;
            int32_t& at = device[static_cast<size_t>((entry + j) % 16)];
            if (toDevice) {
                at = j < n - 2 ? word(source) : -1;
            } else {
                memory.push_back({BlockAddress(to, j, a.down), fromDevice ? at : word(source)});
            }
        }
        entry = entryAfterStop;
    }
    ProgramPlan::Words out;
    for (const auto& [at, w] : memory)
        if (w >= 0) out.push_back({at, static_cast<uint16_t>(w)});
    return out;
}

// Whether a DMA actor's second block reads its device, after a stop that may have met the end of
// a transfer of it.
inline bool SecondBlockFromDevice(const Actor& a) {
    const auto blocks = BlocksOf(a);
    return blocks.size() > 1 && (ControlWord(a, blocks[1].first) & 0x11) == 1;
}

inline void WriteHandler(SourceText& t, const GeneratedProgram& p, size_t i) {
    const Actor& a = p.actors[i];
    const std::string h = "H" + std::to_string(i), e = "E" + std::to_string(i);
    const std::string f = "F" + std::to_string(i);
    const std::string rs = ScratchReg(LevelOf(a.device)), rp = PointerReg(i), rc = CountReg(i);
    const uint16_t base = UnitBase(a.device);
    const std::string cr = Hex(base), sr = Hex(base + 1u), dr = Hex(base + 3u);
    const std::string n = std::to_string(CountTarget(a));
    t.Org(HandlerStart(i));
    t.Line(h, p.nest ? "INTE" : "NOP");
    // Without an acknowledge a request in level mode stays: the handler is entered again until
    // the unit has something for it.
    if (!p.vectored) {
        t.Op("LDMEM " + sr + ", " + rs);
        t.Op("AND " + rs + ", R3, " + rs);
        t.Op("BEQL " + e);
    }
    // A request taken just before the unit was stopped is served once more: nothing to move.
    t.Op("LDIMM " + n + ", " + rs);
    t.Op("CMP " + rc + ", " + rs);
    t.Op("BGRE " + f);
    switch (a.transfer) {
        case Transfer::KpIn:
            t.Op("LDMEM " + dr + ", " + rs);
            t.Op("STRI [" + rp + "], " + rs);
            t.Op("INC " + rp);
            break;
        case Transfer::KpOut:
            t.Op("LDRI [" + rp + "], " + rs);
            t.Op("STMEM " + dr + ", " + rs);
            t.Op("INC " + rp);
            break;
        default:
            break;
    }
    t.Op("INC " + rc);
    // The first block ended: stopped and started again on the second, by the handler itself.
    if (a.chained) {
        t.Op("LDIMM 1, " + rs);
        t.Op("CMP " + rc + ", " + rs);
        t.Op("BNEQ L" + std::to_string(i));
        t.Op("LDIMM 0, " + rs);
        t.Op("STMEM " + cr + ", " + rs);
        LoadBlock(t, a, i, 1, 1, rs);
        t.Op("LDIMM " + Hex(ControlWord(a, 1)) + ", " + rs);
        t.Op("STMEM " + cr + ", " + rs);
        t.Op("JMP " + e);
    }
    t.Line("L" + std::to_string(i), "NOP");
    // An input unit or a DMA unit is stopped with its last word; an output unit once it has
    // taken its last word, at its next request.
    if (a.stop == Stopper::Handler && a.transfer != Transfer::KpOut) {
        t.Op("LDIMM " + n + ", " + rs);
        t.Op("CMP " + rc + ", " + rs);
        t.Op("BNEQ " + e);
        t.Op("LDIMM 0, " + rs);
        t.Op("STMEM " + cr + ", " + rs);
    }
    t.Op("JMP " + e);
    t.Line(f, "NOP");
    if (a.stop == Stopper::Handler && a.transfer == Transfer::KpOut) {
        t.Op("LDIMM 0, " + rs);
        t.Op("STMEM " + cr + ", " + rs);
    }
    t.Line(e, "RTI");
}

// Starts actor i's round: pointer, count, the DMA unit's registers, then CR.
inline void StartRound(SourceText& t, const GeneratedProgram& p, size_t i, int round) {
    const Actor& a = p.actors[i];
    const uint16_t pointer = a.transfer == Transfer::KpOut ? Source(i) : Buffer(i, round);
    t.Op("LDIMM " + Hex(pointer) + ", " + PointerReg(i));
    t.Op("LDIMM 0, " + CountReg(i));
    if (IsDma(a.transfer)) LoadBlock(t, a, i, 0, round, "R1");
    t.Op("LDIMM " + Hex(ControlWord(a)) + ", R1");
    t.Op("STMEM " + Hex(UnitBase(a.device)) + ", R1");
}

// Waits for actor i's round to end and stops the unit where the program says.
inline void FinishRound(SourceText& t, const GeneratedProgram& p, size_t i, int round,
                        int& labels) {
    const Actor& a = p.actors[i];
    const std::string cr = Hex(UnitBase(a.device));
    const std::string w = "W" + std::to_string(labels++);
    // A busy main program counts its turns in memory, beside the units' transfers.
    const auto turn = [&](const std::string& last) {
        if (!p.busy) {
            t.Line(w, last);
            return;
        }
        t.Line(w, "LDMEM " + Hex(kBusyWord) + ", R12");
        t.Op("INC R12");
        t.Op("STMEM " + Hex(kBusyWord) + ", R12");
        t.Op(last);
    };
    if (MayBeMissed(p, a)) {
        // About the same number of instructions either way.
        t.Op(p.busy ? "LDIMM 120, R2" : "LDIMM 300, R2");
        turn("DEC R2");
        t.Op("BNEQ " + w);
    } else {
        t.Op("LDIMM " + std::to_string(CountTarget(a)) + ", R1");
        turn("CMP " + CountReg(i) + ", R1");
        t.Op("BLSS " + w);
    }
    if (a.stop != Stopper::Handler || MayBeMissed(p, a)) {
        if (a.stop == Stopper::MainInterruptsOff) t.Op("INTD");
        t.Op("LDIMM 0, R1");
        t.Op("STMEM " + cr + ", R1");
        if (a.stop == Stopper::MainInterruptsOff) t.Op("INTE");
    } else {
        const std::string x = "W" + std::to_string(labels++);
        t.Line(x, "LDMEM " + cr + ", R1");
        t.Op("AND R1, R1, R1");
        t.Op("BNEQ " + x);
    }
    t.Op("LDIMM " + Hex(0xD0u + static_cast<unsigned>(i)) + ", R1");
    t.Op("STMEM " + Hex(Mark(i, round)) + ", R1");
}

inline ProgramPlan Plan(const GeneratedProgram& p) {
    SourceText t;
    ProgramPlan plan;
    // Entries: one per unit, or the fixed entry of each level (one unit a level then).
    for (size_t i = 0; i < p.actors.size(); ++i) {
        const int device = p.actors[i].device, level = LevelOf(device);
        const uint16_t entry =
            p.vectored ? VectoredEntry(device) : static_cast<uint16_t>(4 + level);
        t.Org(static_cast<uint16_t>(kIvtp + entry));
        t.Op("DC " + Hex(HandlerStart(i)));
        plan.handlers.push_back({HandlerStart(i), level, p.vectored ? device : 0});
    }
    t.Org(0x100);
    t.Op("INTD");
    t.Op(p.vectored ? "VARE" : "VARD");
    t.Op(p.edge ? "EDGE" : "EDGD");
    t.Op("LDIMM 1, R3");
    t.Op("LDIMM " + Hex(static_cast<unsigned>(p.mask)) + ", R1");
    t.Op("MVRIR R1, IMR");
    for (size_t i = 0; i < p.actors.size(); ++i) {
        const Actor& a = p.actors[i];
        if (p.vectored) {
            t.Op("LDIMM " + Hex(VectoredEntry(a.device)) + ", R1");
            t.Op("STMEM " + Hex(UnitBase(a.device) + 2u) + ", R1");
        }
        StartRound(t, p, i, 0);
    }
    t.Op("INTE");
    int labels = 0;
    const auto masked = [&](const Actor& a) { return ((p.mask >> LevelOf(a.device)) & 1) == 0; };
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1 && p.mask != 0xE) {
            t.Op("LDIMM " + Hex(0xEu) + ", R1");
            t.Op("MVRIR R1, IMR");
        }
        for (size_t i = 0; i < p.actors.size(); ++i)
            if (masked(p.actors[i]) == (pass == 1)) FinishRound(t, p, i, 0, labels);
    }
    for (size_t i = 0; i < p.actors.size(); ++i) {
        if (!p.actors[i].restart) continue;
        StartRound(t, p, i, 1);
        FinishRound(t, p, i, 1, labels);
    }
    t.Op("LDIMM " + Hex(0xEEu) + ", R1");
    t.Op("STMEM " + Hex(kEndMark) + ", R1");
    t.Op("HALT");
    for (size_t i = 0; i < p.actors.size(); ++i) WriteHandler(t, p, i);
    for (size_t i = 0; i < p.actors.size(); ++i) {
        const Actor& a = p.actors[i];
        if (a.transfer == Transfer::KpIn || a.transfer == Transfer::DmaDeviceToMemory) continue;
        t.Org(Source(i));
        for (int j = 0; j < BlockLength(a, 0); ++j) t.Op("DC " + Hex(SourceWord(i, j)));
    }
    t.Op("END");
    plan.source = t.text;

    plan.expected.push_back({kEndMark, 0xEE});
    for (size_t i = 0; i < p.actors.size(); ++i) {
        const Actor& a = p.actors[i];
        for (int round = 0; round <= (a.restart ? 1 : 0); ++round)
            plan.expected.push_back({Mark(i, round), static_cast<uint16_t>(0xD0 + i)});
        if (MayBeMissed(p, a)) {
            plan.unknown.push_back({Buffer(i, 0), static_cast<uint16_t>(Buffer(i, 0) + 0x1F)});
            continue;
        }
        // A DMA unit stops only between blocks, but one reading its device may be fetching a
        // word past its block then. A controller read again after a stop may have its device
        // part-way through a word: only the first round's words are known.
        if (IsDma(a.transfer)) {
            ProgramPlan::Words words = DmaWords(a, i, 0);
            if (SecondBlockFromDevice(a)) {
                plan.either.push_back({std::move(words), DmaWords(a, i, 1)});
            } else {
                plan.expected.insert(plan.expected.end(), words.begin(), words.end());
            }
            continue;
        }
        if (a.transfer != Transfer::KpIn) continue;
        for (int j = 0; j < a.words; ++j)
            plan.expected.push_back(
                {static_cast<uint16_t>(Buffer(i, 0) + j), DeviceWord(a.device, j)});
        if (a.restart)
            plan.unknown.push_back({Buffer(i, 1), static_cast<uint16_t>(Buffer(i, 1) + 0xF)});
    }
    plan.unknown.push_back({kStackLow, kStackHigh});
    plan.unknown.push_back({kBusyWord, kBusyWord});
    return plan;
}

// ---- the shapes ----

// Draws from a fixed seed, the same on every standard library.
class Draw {
  public:
    explicit Draw(uint32_t seed) : rng_(seed) {}
    int Below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
    bool Coin() { return Below(2) == 1; }
    template <class T>
    T Pick(std::initializer_list<T> from) {
        return *(from.begin() + Below(static_cast<int>(from.size())));
    }

  private:
    std::mt19937 rng_;
};

// A clock period from 2 to 48 system clocks, in time units; each end as often as a sixth.
inline int32_t DrawPeriod(Draw& d) {
    const int k = d.Below(6);
    return 10 * (k == 0 ? 2 : k == 1 ? 48 : 2 + d.Below(47));
}

// A memory far slower than the controllers, the processor at its fastest: the memory 40 to 48
// system clocks, the controllers an odd 3 to 11, so that their clocks fall between the processor's
// 2. After each cycle the memory drives FCBUS, inactive, for a clock of its own, long enough for
// the processor to read a controller's DR meanwhile: the controller's answer must stand on the
// line between the controller's clocks, or the processor, meeting the memory's line there, ends
// its read and moves on to another address before the controller saw the read end.
inline void DrawSlowMemory(Draw& d, Timing& t) {
    t.period[kClockCpu] = 20;
    t.period[kClockMem] = 10 * (40 + d.Below(9));
    t.period[kClockKp1] = 10 * (3 + 2 * d.Below(5));
    t.period[kClockKp2] = 10 * (3 + 2 * d.Below(5));
    t.period[kClockDma] = DrawPeriod(d);
}

// An access time or a pulse length from 0 to 9999 clocks: mostly short, an eighth long.
inline int32_t DrawLength(Draw& d) {
    const int k = d.Below(8);
    if (k == 0) return 0;
    if (k <= 4) return 1 + d.Below(20);
    if (k <= 6) return 21 + d.Below(280);
    return 301 + d.Below(9699);
}

// A generous guess at the time a program takes, in time units: its instructions with their
// memory cycles, the waits of its delay loops, and each transfer's device accesses, and, behind a
// fixed entry, where no acknowledge ends a pulse, the pulse the handler is entered again under.
inline int64_t EstimatedTime(const GeneratedProgram& p) {
    const Timing& t = p.timing;
    const int64_t cpu = t.period[kClockCpu];
    const int64_t memoryCycle = (t.memAccess + 4) * int64_t{t.period[kClockMem]} + 4 * cpu;
    int64_t instructions = 200, waits = 0;
    for (const Actor& a : p.actors) {
        const auto at = static_cast<size_t>(a.device);
        const int64_t unit = t.period[ClockGroupOf(a.device)];
        const int64_t device = (t.deviceAccess[at] + 8) * unit;
        const int rounds = a.restart ? 2 : 1;
        int64_t requests = int64_t{a.words} * rounds;
        if (IsDma(a.transfer)) {
            requests = static_cast<int64_t>(BlocksOf(a).size());
            waits += requests * (a.words + 2) * (2 * memoryCycle + device + 8 * unit);
        } else {
            waits += requests * device;
        }
        instructions += requests * 40;
        if (MayBeMissed(p, a)) instructions += rounds * 600;
        if (!p.vectored && !a.level) waits += requests * (t.pulse[at] + 1) * unit;
    }
    return instructions * (12 * cpu + 2 * memoryCycle) + waits;
}

// What a program costs the simulator, in clock edges: its time in each present group's clocks,
// and a quarter of an edge for each system clock in between.
inline int64_t EstimatedWork(const GeneratedProgram& p) {
    const auto& period = p.timing.period;
    double edgesPerUnit = 1.0 / 40;
    for (int g = 0; g < kClockGroupTotal; ++g)
        if (g != kClockKp2 || p.full) edgesPerUnit += 1.0 / period[static_cast<size_t>(g)];
    return static_cast<int64_t>(static_cast<double>(EstimatedTime(p)) * edgesPerUnit);
}

// The clock edges a program's timings may cost: within it the sweep stays quick. The longest
// programs at the default timings take about as many.
inline constexpr int64_t kWorkBudget = 200'000;

// Brings the timings within the budget: each time, of halving an access time or a pulse length
// and halving or doubling a clock period (2 to 48 system clocks, the CPU's at most twice the
// DMA's), the change that saves the most. A slow memory keeps the periods that make it one: of
// the periods, only the DMA units' may change.
inline void FitTiming(GeneratedProgram& p, bool slowMemory) {
    Timing& t = p.timing;
    std::vector<int32_t*> lengths = {&t.memAccess};
    for (const Actor& a : p.actors) {
        lengths.push_back(&t.deviceAccess[static_cast<size_t>(a.device)]);
        lengths.push_back(&t.pulse[static_cast<size_t>(a.device)]);
    }
    for (int64_t now = EstimatedWork(p); now > kWorkBudget;) {
        Timing best = t;
        int64_t bestWork = now;
        const auto consider = [&](const Timing& changed) {
            const Timing kept = t;
            t = changed;
            t.period[kClockCpu] = std::min(t.period[kClockCpu], 2 * t.period[kClockDma]);
            const int64_t work = EstimatedWork(p);
            if (work < bestWork) {
                best = t;
                bestWork = work;
            }
            t = kept;
        };
        for (int32_t* v : lengths) {
            const int32_t kept = *v;
            *v /= 2;
            consider(t);
            *v = kept;
        }
        for (int g = slowMemory ? kClockDma : 0; g < kClockGroupTotal; ++g) {
            int32_t& v = t.period[static_cast<size_t>(g)];
            const int32_t kept = v;
            for (const int32_t next : {std::max(20, v / 20 * 10), std::min(480, v * 2)}) {
                v = next;
                consider(t);
            }
            v = kept;
        }
        if (bestWork == now) return;
        t = best;
        now = bestWork;
    }
}

// Timings drawn over the configuration's ranges, or with a slow memory, then fitted to the budget.
inline void DrawTiming(Draw& d, GeneratedProgram& p, bool slowMemory) {
    Timing& t = p.timing;
    if (slowMemory) {
        DrawSlowMemory(d, t);
    } else {
        for (int32_t& v : t.period) v = DrawPeriod(d);
    }
    t.period[kClockCpu] = std::min(t.period[kClockCpu], 2 * t.period[kClockDma]);
    t.memAccess = DrawLength(d);
    for (int dv = 1; dv <= 12; ++dv) {
        t.deviceAccess[static_cast<size_t>(dv)] = DrawLength(d);
        t.pulse[static_cast<size_t>(dv)] = DrawLength(d);
    }
    FitTiming(p, slowMemory);
}

inline std::string DmaName(Transfer t) {
    switch (t) {
        case Transfer::DmaDeviceToMemory:
            return "from the device";
        case Transfer::DmaMemoryToDevice:
            return "to the device";
        case Transfer::DmaMemoryToMemory:
            return "memory to memory";
        case Transfer::DmaRoundTrip:
            return "to the device and back";
        default:
            return "";
    }
}

inline std::string TimingName(const GeneratedProgram& p) {
    const Timing& t = p.timing;
    if (t == Timing{}) return "";
    std::string out = "; clocks";
    for (int32_t v : t.period) out += " " + std::to_string(v / 10);
    out += ", memory access " + std::to_string(t.memAccess);
    for (const Actor& a : p.actors) {
        const auto at = static_cast<size_t>(a.device);
        out += ", unit " + std::to_string(a.device) + " access " +
               std::to_string(t.deviceAccess[at]) + " pulse " + std::to_string(t.pulse[at]);
    }
    return out;
}

inline int DeviceOf(Draw& d, int level, bool full) {
    const int first = level == 1 ? 1 : level == 2 ? 5 : 9;
    return first + (full ? d.Below(4) : 0);
}

inline Actor DrawActor(Draw& d, int level, bool full) {
    Actor a;
    a.device = DeviceOf(d, level, full);
    a.transfer = level == 3 ? d.Pick({Transfer::DmaDeviceToMemory, Transfer::DmaMemoryToDevice,
                                      Transfer::DmaMemoryToMemory})
                            : d.Pick({Transfer::KpIn, Transfer::KpOut});
    a.level = d.Coin();
    a.words = 1 + d.Below(4);
    a.stop = d.Pick({Stopper::Handler, Stopper::Main, Stopper::MainInterruptsOff});
    a.chained = IsDma(a.transfer) && d.Below(3) == 0;
    return a;
}

struct Shape {
    const char* name;
    std::vector<int> levels;  // one actor a level given; 0 a second unit on the level before
    bool fullOnly;
    bool maskOne;  // one level masked at the start
    bool restart;
    bool nest;
    bool copy;  // DMA units copy memory to memory or to the device and back, the processor busy
};

inline const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes = {
        {"one controller", {1}, false, false, false, false, false},
        {"one controller of group 2", {2}, true, false, false, false, false},
        {"one DMA unit", {3}, false, false, false, false, false},
        {"two levels at once", {1, 3}, false, false, false, false, false},
        {"three levels at once", {1, 2, 3}, true, false, false, false, false},
        {"two units of one chain", {1, 0}, true, false, false, false, false},
        {"a level masked, then let in", {1, 3}, false, true, false, false, false},
        {"three levels, one masked", {1, 2, 3}, true, true, false, false, false},
        {"stopped and started again", {1, 3}, false, false, true, false, false},
        {"handlers let higher levels in", {1, 2, 3}, true, false, false, true, false},
        {"a DMA copy", {3}, false, false, false, false, true},
        {"two DMA copies at once", {3, 0}, true, false, false, false, true},
        {"a DMA copy beside a controller", {1, 3}, false, false, false, false, true},
    };
    return shapes;
}

// Program `index` of the sweep from `seed`: shape index % shapes, the rest drawn.
inline GeneratedProgram Generate(uint32_t seed, int index) {
    const Shape& s = Shapes()[static_cast<size_t>(index) % Shapes().size()];
    Draw d(seed * 7919u + static_cast<uint32_t>(index));
    GeneratedProgram p;
    p.full = s.fullOnly || d.Coin();
    p.vectored = d.Coin();
    p.edge = d.Coin();
    p.nest = s.nest;
    for (int level : s.levels) {
        if (level != 0) {
            p.actors.push_back(DrawActor(d, level, p.full));
            continue;
        }
        // A second unit of the chain before, another one.
        Actor a = DrawActor(d, LevelOf(p.actors.back().device), p.full);
        while (a.device == p.actors.back().device) a = DrawActor(d, LevelOf(a.device), p.full);
        p.actors.push_back(a);
    }
    if (!p.vectored) {
        // One unit a level behind a fixed entry; with no acknowledge a request in level mode is
        // ended only by the unit's stop, and the handler is entered again until then.
        if (s.levels.size() == 2 && s.levels[1] == 0) p.vectored = true;
        for (Actor& a : p.actors)
            if (!p.vectored && a.level) a.stop = Stopper::Handler;
    }
    if (s.maskOne) {
        const int level = LevelOf(
            p.actors[static_cast<size_t>(d.Below(static_cast<int>(p.actors.size())))].device);
        p.mask = 0xE & ~(1 << level);
    }
    if (s.restart)
        for (Actor& a : p.actors) a.restart = !a.chained && (d.Coin() || &a == &p.actors.front());
    // The DMA units' modes, the copies and the timings come from a draw of their own, apart
    // from the shapes' draws above.
    Draw e(seed * 104729u + static_cast<uint32_t>(index));
    bool dma = false;
    for (Actor& a : p.actors) {
        if (!IsDma(a.transfer)) continue;
        dma = true;
        if (s.copy) {
            a.transfer = e.Coin() ? Transfer::DmaMemoryToMemory : Transfer::DmaRoundTrip;
            a.chained = a.transfer == Transfer::DmaRoundTrip || e.Below(3) == 0;
        }
        a.burst = e.Coin();
        a.down = e.Coin();
        a.stepSource = a.transfer != Transfer::DmaMemoryToMemory || e.Below(3) != 0;
    }
    // Beside a DMA unit the processor is busy with the memory in every copy, in a third of the
    // other programs.
    p.busy = s.copy || (dma && e.Below(3) == 0);
    // A quarter of the programs keeps the default timings. Of another quarter, those that wait for
    // every word a controller reads from its device run a slow memory. MayBeMissed answers before
    // the draw as it will after: no pulse is shorter than the processor's clock, at the defaults
    // or at 2.
    const bool waitsForReads = std::any_of(p.actors.begin(), p.actors.end(), [&](const Actor& a) {
        return a.transfer == Transfer::KpIn && !MayBeMissed(p, a);
    });
    if (index % 4 != 0) DrawTiming(e, p, index % 4 == 2 && waitsForReads);
    p.name = std::string(s.name) + " #" + std::to_string(index) + (p.full ? ", 4+4+4" : "") +
             (p.vectored ? ", vectored" : ", fixed") + (p.edge ? ", EDGE" : ", by level");
    for (const Actor& a : p.actors) {
        p.name += "; unit " + std::to_string(a.device) + (a.level ? " level" : " pulse") +
                  " words " + std::to_string(a.words) +
                  (a.stop == Stopper::Handler ? " stop in handler"
                   : a.stop == Stopper::Main  ? " stop in main"
                                              : " stop in main, interrupts off") +
                  (a.restart ? ", restarted" : "") + (a.chained ? ", chained" : "");
        if (IsDma(a.transfer)) {
            p.name += ", " + DmaName(a.transfer) + (a.burst ? ", burst" : ", cycle stealing") +
                      (a.down ? ", down" : "") + (a.stepSource ? "" : ", source kept");
        }
    }
    p.name += (p.busy ? "; the processor uses the memory" : "") + TimingName(p);
    return p;
}

}  // namespace drimo::testing
