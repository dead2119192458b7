#pragma once
// Small interrupt-driven programs made from a table of shapes and a seeded choice of units and
// modes: controllers of both groups and DMA units, on input and on output; level and pulse
// requests; EDGE and level sampling; fixed and vectored entries; a level masked at first and
// unmasked later; units stopped in their handlers or in the main program (with interrupts on or
// off) and started again; handlers that let higher levels in. Every program is written to halt
// whatever the timing: where a request may be missed (a pulse sampled by level), the main
// program stops waiting after a delay and its result is not compared.

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/core/sim/interrupt_rules.h"

namespace drimo::testing {

enum class Transfer { KpIn, KpOut, DmaDeviceToMemory, DmaMemoryToDevice, DmaMemoryToMemory };
enum class Stopper { Handler, Main, MainInterruptsOff };

struct Actor {
    int device = 1;  // 1..12
    Transfer transfer = Transfer::KpIn;
    bool level = true;  // CR3: the request stays until acknowledged
    int words = 2;
    Stopper stop = Stopper::Handler;
    bool restart = false;  // the main program runs a second round after the first
    bool chained = false;  // a DMA unit's handler starts the second block after the first
};

struct GeneratedProgram {
    std::string name;
    bool full = false;  // 4 + 4 + 4 units, else the default 1 + 0 + 1
    bool vectored = true;
    bool edge = false;  // EDGE: the processor latches each request
    bool nest = false;  // handlers turn interrupts on
    int mask = 0xE;     // IMR at the start; a level masked here is unmasked once the others end
    std::vector<Actor> actors;
};

inline int LevelOf(int device) {
    return device <= 4 ? 1 : device <= 8 ? 2 : 3;
}
inline bool IsDma(Transfer t) {
    return t == Transfer::DmaDeviceToMemory || t == Transfer::DmaMemoryToDevice ||
           t == Transfer::DmaMemoryToMemory;
}
// What the count register reaches in a round: words moved, or blocks ended.
inline int CountTarget(const Actor& a) {
    if (!IsDma(a.transfer)) return a.words;
    return a.chained ? 2 : 1;
}

// A request the processor may miss: a pulse it samples by level, or one that shares its line
// with another unit's (the processor latches one request for both, and the acknowledge goes
// to the first unit of the chain).
inline bool MayBeMissed(const GeneratedProgram& p, const Actor& a) {
    if (a.level) return false;
    if (!p.edge) return true;
    for (const Actor& b : p.actors)
        if (&b != &a && LevelOf(b.device) == LevelOf(a.device)) return true;
    return false;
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

inline std::string Hex(unsigned v) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    do {
        out.insert(out.begin(), digits[v % 16]);
        v /= 16;
    } while (v != 0);
    return "x." + out;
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

inline uint16_t ControlWord(const Actor& a) {
    const uint16_t mode = a.level ? 0x8 : 0;
    switch (a.transfer) {
        case Transfer::KpIn:
            return static_cast<uint16_t>(0x7 | mode);
        case Transfer::KpOut:
            return static_cast<uint16_t>(0x6 | mode);
        case Transfer::DmaDeviceToMemory:
            return static_cast<uint16_t>(0x7 | mode);
        case Transfer::DmaMemoryToDevice:
            return static_cast<uint16_t>(0x6 | mode);
        case Transfer::DmaMemoryToMemory:
            return static_cast<uint16_t>(0x36 | mode);
    }
    return 0;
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

// What the generator knows of a program besides its text.
struct ProgramPlan {
    std::string source;
    std::vector<HandlerSite> handlers;
    std::vector<std::pair<uint16_t, uint16_t>> expected;  // address, word the run must leave
};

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
        t.Op("LDIMM " + Hex(Source(i)) + ", " + rs);
        t.Op("STMEM " + Hex(base + 5u) + ", " + rs);
        t.Op("LDIMM " + Hex(Buffer(i, 1)) + ", " + rs);
        t.Op("STMEM " + Hex(base + 6u) + ", " + rs);
        t.Op("LDIMM " + std::to_string(a.words) + ", " + rs);
        t.Op("STMEM " + Hex(base + 4u) + ", " + rs);
        t.Op("LDIMM " + Hex(ControlWord(a)) + ", " + rs);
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
    const uint16_t base = UnitBase(a.device);
    const uint16_t pointer = a.transfer == Transfer::KpOut ? Source(i) : Buffer(i, round);
    t.Op("LDIMM " + Hex(pointer) + ", " + PointerReg(i));
    t.Op("LDIMM 0, " + CountReg(i));
    if (IsDma(a.transfer)) {
        t.Op("LDIMM " + Hex(Source(i)) + ", R1");
        t.Op("STMEM " + Hex(base + 5u) + ", R1");
        t.Op("LDIMM " + Hex(Buffer(i, round)) + ", R1");
        t.Op("STMEM " + Hex(base + 6u) + ", R1");
        t.Op("LDIMM " + std::to_string(a.words) + ", R1");
        t.Op("STMEM " + Hex(base + 4u) + ", R1");
    }
    t.Op("LDIMM " + Hex(ControlWord(a)) + ", R1");
    t.Op("STMEM " + Hex(base) + ", R1");
}

// Waits for actor i's round to end and stops the unit where the program says.
inline void FinishRound(SourceText& t, const GeneratedProgram& p, size_t i, int round,
                        int& labels) {
    const Actor& a = p.actors[i];
    const std::string cr = Hex(UnitBase(a.device));
    const std::string w = "W" + std::to_string(labels++);
    if (MayBeMissed(p, a)) {
        t.Op("LDIMM 300, R2");
        t.Line(w, "DEC R2");
        t.Op("BNEQ " + w);
    } else {
        t.Op("LDIMM " + std::to_string(CountTarget(a)) + ", R1");
        t.Line(w, "CMP " + CountReg(i) + ", R1");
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
        if (a.transfer != Transfer::KpOut && a.transfer != Transfer::DmaMemoryToDevice &&
            a.transfer != Transfer::DmaMemoryToMemory) {
            continue;
        }
        t.Org(Source(i));
        for (int j = 0; j < a.words; ++j) t.Op("DC " + Hex(SourceWord(i, j)));
    }
    t.Op("END");
    plan.source = t.text;

    plan.expected.push_back({kEndMark, 0xEE});
    for (size_t i = 0; i < p.actors.size(); ++i) {
        const Actor& a = p.actors[i];
        for (int round = 0; round <= (a.restart ? 1 : 0); ++round)
            plan.expected.push_back({Mark(i, round), static_cast<uint16_t>(0xD0 + i)});
        if (MayBeMissed(p, a)) continue;
        // A controller read again after a stop may have its device part-way through a word:
        // only the first round's words are known. A DMA unit stops only between blocks.
        const bool second = IsDma(a.transfer) && (a.restart || a.chained);
        for (int round = 0; round <= (second ? 1 : 0); ++round)
            for (int j = 0; j < a.words; ++j) {
                const auto at = static_cast<uint16_t>(Buffer(i, round) + j);
                if (a.transfer == Transfer::KpIn || a.transfer == Transfer::DmaDeviceToMemory) {
                    plan.expected.push_back({at, DeviceWord(a.device, j)});
                } else if (a.transfer == Transfer::DmaMemoryToMemory) {
                    plan.expected.push_back({at, SourceWord(i, j)});
                }
            }
    }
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
};

inline const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes = {
        {"one controller", {1}, false, false, false, false},
        {"one controller of group 2", {2}, true, false, false, false},
        {"one DMA unit", {3}, false, false, false, false},
        {"two levels at once", {1, 3}, false, false, false, false},
        {"three levels at once", {1, 2, 3}, true, false, false, false},
        {"two units of one chain", {1, 0}, true, false, false, false},
        {"a level masked, then let in", {1, 3}, false, true, false, false},
        {"three levels, one masked", {1, 2, 3}, true, true, false, false},
        {"stopped and started again", {1, 3}, false, false, true, false},
        {"handlers let higher levels in", {1, 2, 3}, true, false, false, true},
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
    p.name = std::string(s.name) + " #" + std::to_string(index) + (p.full ? ", 4+4+4" : "") +
             (p.vectored ? ", vectored" : ", fixed") + (p.edge ? ", EDGE" : ", by level");
    for (const Actor& a : p.actors) {
        p.name += "; unit " + std::to_string(a.device) + (a.level ? " level" : " pulse") +
                  " words " + std::to_string(a.words) +
                  (a.stop == Stopper::Handler ? " stop in handler"
                   : a.stop == Stopper::Main  ? " stop in main"
                                              : " stop in main, interrupts off") +
                  (a.restart ? ", restarted" : "") + (a.chained ? ", chained" : "");
    }
    return p;
}

}  // namespace drimo::testing
