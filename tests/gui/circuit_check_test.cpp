// Every drawn window read as a circuit and painted along real runs: each gate's painted output is
// its function of its painted inputs, and each wire keeps one colour along its length.
#include "gui/windows/circuit_check.h"

#include <QtTest>
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <vector>

#include "core/app/simulation.h"
#include "core/asm/assembler.h"
#include "core/config/clock_mode.h"
#include "core/config/config_host.h"
#include "core/config/parameters.h"
#include "core/model/decoder.h"
#include "core/model/hardwired_signal_table.h"
#include "core/model/micro_stores.h"
#include "core/model/psw.h"
#include "core/painters/interrupt_painters.h"
#include "core/painters/paint_dispatch.h"
#include "core/painters/painter_registry.h"
#include "core/painters/pen.h"
#include "core/platform/null_host.h"
#include "core/windows/form_state.h"
#include "core/windows/window_table.h"
#include "gui/windows/layout.h"
#include "gui/windows/layout_check.h"
#include "tests/core/sim/io_program_sources.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

struct Drawn {
    QString form;
    Layout layout;
    Circuit circuit;
    WindowPainter paint = nullptr;
    const SchematicWindow* window = nullptr;
    int kind = -1;  // the control unit the window belongs to, or -1: every unit's window
};

Drawn Read(const QString& form, Layout layout) {
    Drawn d{form,
            std::move(layout),
            {},
            FindPainter(form.toStdString()),
            FindWindowByForm(form.toStdString()),
            -1};
    d.circuit = ReadCircuit(d.layout);
    // A control unit's windows show only under that unit.
    for (const auto& [prefix, kind] : {std::pair{"v3_115", 0}, std::pair{"v3_116", 1},
                                       std::pair{"v3_117", 2}, std::pair{"v3_118", 3}}) {
        if (form.startsWith(prefix)) d.kind = kind;
    }
    return d;
}

// A configuration of the system: its units by group (KP1, KP2, DMA), the control units it
// runs under, and where it changes a group's clock or a unit: the periods by group (CPU, MEM,
// KP1, KP2, DMA; 0 keeps the default), the access time of KP1.1's device and the interrupt pulse
// length of KP1.1 and DMA1.1 (0 keeps them). One of its own runs only the programs written for it.
struct Configuration {
    const char* name;
    std::array<std::int16_t, 3> units;
    std::vector<int> kinds;
    std::array<std::int32_t, kClockGroupCount> periods{};
    std::int32_t kp11Access = 0;
    std::int32_t pulse = 0;
    bool own = false;
    int clocks = 2000;  // every program halts before this many clock stops
};

const Configuration kConfigurations[] = {
    // The default clocks: the DMA units' period half the processor's.
    {"default", {1, 0, 1}, {0, 1, 2, 3}},
    // Every group full: each unit's windows painted, the idle ones too.
    {"full", {4, 4, 4}, {0}},
    // The DMA and KP1 clocks' periods four times the processor's, and a slow device: a DMA unit
    // sees function complete answer other masters' cycles, an acknowledge reaches a controller
    // that still holds its request on the line, and the processor lets the address go between
    // the controller's clocks once it has ended a read of DR.
    {"slow", {1, 0, 1}, {0}, {60, 0, 240, 0, 240}, 60, 0, true, 6000},
    // Two DMA units stealing cycles at once at the default clocks: one waits to ask for the bus
    // while the other's grant is still up.
    {"two-dma", {1, 0, 2}, {0, 1, 2, 3}, {}, 0, 0, true},
    // A controller 24 times slower than the processor, the slowest DMA clock and long pulses.
    {"slowest", {1, 0, 1}, {3}, {20, 0, 480, 0, 480}, 0, 400, true, 8000},
    // A memory slower than a controller, a DMA clock of 16.
    {"slow-memory", {1, 0, 1}, {2}, {60, 240, 30, 0, 160}, 30, 0, true, 8000},
};
// The units whose windows a form shows in a configuration, as the tree selects them: every
// present controller for a controller's window, every present DMA unit for a DMA unit's window.
std::vector<std::int16_t> UnitsOf(const Drawn& d, const Configuration& config) {
    if (d.window == nullptr || d.window->unit == UnitArgument::None) return {0};
    std::vector<std::int16_t> units;
    if (d.form.startsWith("v3_17")) {
        for (std::int16_t u = 9; u < 9 + config.units[2]; ++u) units.push_back(u);
    } else {
        for (std::int16_t u = 1; u <= config.units[0]; ++u) units.push_back(u);
        for (std::int16_t u = 5; u < 5 + config.units[1]; ++u) units.push_back(u);
    }
    std::vector<std::int16_t> out;
    for (std::int16_t u : units) out.push_back(PainterUnitArgument(d.window->code, u, u));
    return out;
}

// The clock a form's clocked elements take for a unit: the memory's for the memory's windows, the
// unit's group's for a unit's, the processor's for the rest.
int ClockOf(const Drawn& d, std::int16_t unit) {
    if (d.form.startsWith("v3_19")) return kClockMem;
    if (unit >= 9) return kClockDma;
    if (unit >= 5) return kClockKp2;
    if (unit >= 1) return kClockKp1;
    return kClockCpu;
}

// What a form shows, as a hash of its controls' values in their order: the check reads nothing
// else, so a form showing the same again needs no check.
std::uint64_t Shown(const FormState& form) {
    std::uint64_t h = 14695981039346656037ULL;
    const auto mix = [&](std::uint64_t v) { h = (h ^ v) * 1099511628211ULL; };
    const auto mixOptional = [&](const auto& v) {
        mix(v ? static_cast<std::uint64_t>(*v) + 1 : 0);
    };
    for (const auto& [key, c] : form.controls()) {
        mix(key.size());
        mixOptional(c.borderColor);
        mixOptional(c.fillColor);
        mixOptional(c.foreColor);
        mixOptional(c.fillStyle);
        mixOptional(c.visible);
        mixOptional(c.left);
        mixOptional(c.top);
        mixOptional(c.width);
        mix(c.caption ? std::hash<std::string>{}(*c.caption) : 0);
    }
    return h;
}

// The first fault of each kind, with where in which run it was seen.
using Findings = std::map<QString, QString>;

// What a run saw along its clocks that its end state does not keep.
struct Seen {
    std::array<bool, 4> inta{};  // inta1 to inta3 raised
    bool maskedHeld = false;     // a request held at level 1 while its mask bit is 0, none masked
    bool twoAtMaskable = false;  // the maskable entry taken while irm2 and irm1 are both set
    // Level 1's entry taken while level 2 requests with its mask bit 0.
    bool lowerBesideMasked = false;
    std::array<int, kIoDeviceCount + 1> deviceReads{};  // words each device read out
    std::array<bool, kIoDeviceCount + 1> rewrote0{};    // entry 0 written again while valid
    // The acknowledge reached the unit while its latch INTR (INTRm) held the chain.
    std::array<bool, kIoDeviceCount + 1> answered{};
    // A DMA unit with a request pending (Phold) held it back: the hldr line idle and the
    // processor's grant still up.
    bool heldBack = false;
    std::uint16_t abusOnes = 0, abusZeros = 0;  // the bits seen at 1 and at 0 on a driven ABUS
};

using Machine = drimo::Machine;
std::uint16_t Word(const Machine& m, std::uint16_t address) {
    return m.memory.MemoryRows.Word(address);
}

// Window 1116's operation decoder numbers its outputs as the instruction set does: LOAD, STORE,
// NOP and any other operation, top to bottom; an illegal code raises none.
std::optional<int> InstructionOutput(const Layout& lay, int box, std::uint32_t code) {
    if (lay.form != "v3_1116" || lay.items[box].rect.top() != 600) return std::nullopt;
    const int number = DecodeOutputNumber(static_cast<std::uint16_t>(code));
    if (number == 0) return -1;
    const std::string mnemonic = DecoderMnemonic(number);
    if (mnemonic == "LOAD") return 0;
    if (mnemonic == "STORE") return 1;
    if (mnemonic == "NOP") return 2;
    return 3;
}

// The configurations a program runs in: the default and the full one, one of them, or
// configurations of their own, which it names.
enum class Runs { Both, FullOnly, DefaultOnly, Own };

struct Program {
    const char* name;
    std::string source;  // empty: the default program
    Runs runs;
    // What the program is there for, and whether a run did it: a run that did not proves
    // nothing by its colours.
    const char* purpose;
    bool (*did)(const Machine&, const Seen&);
    std::vector<std::string> own = {};  // the configurations of their own it runs in
};

// KP1.1 and KP1.2 request at once through entries 2 and 3; the first handler stops KP1.1 and
// returns, the second stores its mark and halts.
std::string TwoKp1Interrupts() {
    return testing::Lines({
        "        ORG = x.E",
        "        DC x.180",
        "        DC x.1A0",
        "        ORG = x.100",
        "        LDIMM 2, R1",
        "        STMEM x.F102, R1",
        "        LDIMM 3, R1",
        "        STMEM x.F142, R1",
        "        LDIMM x.E, R1",
        "        STMEM x.F140, R1",
        "        STMEM x.F100, R1",
        "LOOP:   JMP LOOP",
        "        ORG = x.180",
        "        LDIMM 0, R1",
        "        STMEM x.F100, R1",
        "        LDIMM x.99, R5",
        "        STMEM x.0210, R5",
        "        RTI",
        "        ORG = x.1A0",
        "        LDIMM x.98, R5",
        "        STMEM x.0211, R5",
        "        HALT",
        "        END",
    });
}

// DMA1.1 copies a block in a burst and requests an interrupt when done (CR1) through entry 3;
// on the way the program puts R0 on the internal bus and reads IER and CR back. The request is a
// pulse: the processor latches it (EDGE), or it would be gone before the processor looks.
std::string DmaInterrupt() {
    return testing::Lines({
        "        ORG = x.F",
        "        DC x.1A0",
        "        ORG = x.100",
        "        EDGE",
        "        STMEM x.0220, R0",
        "        LDIMM 3, R1",
        "        STMEM x.F002, R1",
        "        LDMEM x.F002, R2",
        "        LDIMM x.300, R1",
        "        STMEM x.F005, R1",
        "        LDIMM x.400, R1",
        "        STMEM x.F006, R1",
        "        LDIMM 3, R1",
        "        STMEM x.F004, R1",
        "        LDIMM x.B6, R1",
        "        STMEM x.F000, R1",
        "        LDMEM x.F000, R2",
        "LOOP:   JMP LOOP",
        "        ORG = x.1A0",
        "        LDIMM x.97, R5",
        "        STMEM x.0212, R5",
        "        HALT",
        "        ORG = x.300",
        "        DC x.1111",
        "        DC x.2222",
        "        DC x.3333",
        "        END",
    });
}

// KP2.1 (group address 8) requests through entry 2 on the second request line; the program reads
// its IER and CR back first.
std::string Kp2Interrupt() {
    return testing::Lines({
        "        ORG = x.E",
        "        DC x.180",
        "        ORG = x.100",
        "        LDIMM 2, R1",
        "        STMEM x.F202, R1",
        "        LDMEM x.F202, R2",
        "        LDIMM x.E, R1",
        "        STMEM x.F200, R1",
        "        LDMEM x.F200, R2",
        "LOOP:   JMP LOOP",
        "        ORG = x.180",
        "        LDIMM x.99, R5",
        "        STMEM x.0210, R5",
        "        HALT",
        "        END",
    });
}

// KP1.1 writes two words to its device in output mode, then is restarted in input mode and reads
// them back: the device answers from entries it holds.
std::string KpWritesAndReadsBack() {
    return testing::Lines({
        "        ORG = x.100",
        "        LDIMM 4, R1",
        "        STMEM x.F100, R1",
        "        LDIMM 1, R3",
        "W1:     LDMEM x.F101, R2",
        "        AND R2, R3, R2",
        "        BEQL W1",
        "        LDIMM x.1234, R4",
        "        STMEM x.F103, R4",
        "W2:     LDMEM x.F101, R2",
        "        AND R2, R3, R2",
        "        BEQL W2",
        "        LDIMM x.5678, R4",
        "        STMEM x.F103, R4",
        "W3:     LDMEM x.F101, R2",
        "        AND R2, R3, R2",
        "        BEQL W3",
        "        LDIMM 0, R1",
        "        STMEM x.F100, R1",
        "        LDIMM 5, R1",
        "        STMEM x.F100, R1",
        "W4:     LDMEM x.F101, R2",
        "        AND R2, R3, R2",
        "        BEQL W4",
        "        LDMEM x.F103, R4",
        "        STMEM x.0200, R4",
        "        HALT",
        "        END",
    });
}

// KP1.1's device and the interrupt unit's fixed entries. Requests are latched (EDGE) and P is
// clear, so a request takes its entry from the interrupt unit, with no acknowledge. KP1.1's device
// reads entry 0, never written, and KP1.1 requests by a pulse when the word is in (entry 5,
// R5 := x.95); it is stopped by R0 = 0 (ENTRY back to 0), writes entry 0, is stopped again and
// rewrites it. The program reads the mask into R6 and sets T: the trace interrupt (entry 0)
// halts.
// KP1.1 requests at level 1 while the mask keeps only levels 3 and 2: the request is held and
// never taken, the encoder's code stays 00; the program halts after a while.
std::string MaskedRequest() {
    return testing::Lines({
        "        ORG = x.E",
        "        DC x.180",
        "        ORG = x.100",
        "        LDIMM x.C, R1",
        "        MVRIR R1, IMR",
        "        LDIMM 2, R1",
        "        STMEM x.F102, R1",
        "        LDIMM x.E, R1",
        "        STMEM x.F100, R1",
        "        LDIMM 8, R2",
        "WAIT:   DEC R2",
        "        BNEQ WAIT",
        "        HALT",
        "        ORG = x.180",
        "        HALT",
        "        END",
    });
}

std::string DeviceAndFixedEntries() {
    return testing::Lines({
        "        ORG = x.C",
        "        DC x.1C0",
        "        ORG = x.11",
        "        DC x.1A0",
        "        ORG = x.100",
        "        EDGE",
        "        VARD",
        "        LDIMM 7, R1",
        "        STMEM x.F100, R1",
        "        LDIMM 4, R2",
        "        STMEM x.F100, R0",
        "        STMEM x.F100, R2",
        "        LDIMM x.1234, R4",
        "        STMEM x.F103, R4",
        "        STMEM x.F100, R0",
        "        STMEM x.F100, R2",
        "        LDIMM x.5678, R4",
        "        STMEM x.F103, R4",
        "        MVRIL R6, IMR",
        "        TRPE",
        "LOOP:   JMP LOOP",
        "        ORG = x.1A0",
        "        LDIMM x.95, R5",
        "        RTI",
        "        ORG = x.1C0",
        "        LDIMM x.96, R7",
        "        HALT",
        "        END",
    });
}

// DMA1.1 and DMA1.2 copy three words each from memory to memory by cycle stealing while the
// processor reads and writes memory; it waits for both to be done.
std::string TwoDmaCopies() {
    return testing::Lines({
        "        ORG = x.100",
        "        LDIMM x.300, R1",
        "        STMEM x.F005, R1",
        "        LDIMM x.400, R1",
        "        STMEM x.F006, R1",
        "        LDIMM 3, R1",
        "        STMEM x.F004, R1",
        "        LDIMM x.320, R1",
        "        STMEM x.F045, R1",
        "        LDIMM x.420, R1",
        "        STMEM x.F046, R1",
        "        LDIMM 3, R1",
        "        STMEM x.F044, R1",
        "        LDIMM x.34, R1",
        "        STMEM x.F000, R1",
        "        STMEM x.F040, R1",
        "        LDIMM 1, R3",
        "W1:     LDMEM x.301, R5",
        "        STMEM x.0600, R5",
        "        LDMEM x.F001, R2",
        "        AND R2, R3, R2",
        "        BEQL W1",
        "W2:     LDMEM x.F041, R2",
        "        AND R2, R3, R2",
        "        BEQL W2",
        "        HALT",
        "        ORG = x.300",
        "        DC x.1111",
        "        DC x.2222",
        "        DC x.3333",
        "        ORG = x.320",
        "        DC x.4444",
        "        DC x.5555",
        "        DC x.6666",
        "        END",
    });
}

// Words at 5555 and AAAA, whose addresses put each address bit at 1 in one and 0 in the other,
// and a register of KP1.1 and of DMA1.1: every window's address lines show both values of each
// bit, and the units' own addresses. Then four words whose addresses hold each of ABUS15..12 at 0
// while the other three are 1, and each of ABUS5..2 at 1 while the other three are 0: a line of
// the units' "1111" and "0000" decoders painted from its neighbour shows only there.
std::string AddressBits() {
    return testing::Lines({
        "        ORG = x.100",
        "        LDMEM x.5555, R1",
        "        STMEM x.AAAA, R1",
        "        LDMEM x.F101, R2",
        "        LDMEM x.F001, R3",
        "        LDMEM x.7FC4, R4",
        "        LDMEM x.BFC8, R4",
        "        LDMEM x.DFD0, R4",
        "        LDMEM x.EFE0, R4",
        "        HALT",
        "        ORG = x.5555",
        "        DC x.5A5A",
        "        END",
    });
}

// The processor's state that programs seldom move, moved many times each so the sampled clocks
// catch it: R0 (row 0 of the general registers' first page), the mask, V (an INC into 8000, a DEC
// out of it, an INC of a small word between), E and IVTP.
std::string ProcessorFlags() {
    return testing::Lines({
        "        ORG = x.100",    "        LDIMM x.7FFF, R1",
        "        LDIMM x.20, R3", "        LDIMM x.C, R4",
        "        INC R0",         "        MVRIR R0, IMR",
        "        INC R1",         "        EDGE",
        "        MVRIR R3, IVTP", "        INC R0",
        "        EDGD",           "        MVRIR R4, IVTP",
        "        DEC R1",         "        INC R0",
        "        INC R0",         "        MVRIR R0, IMR",
        "        INC R1",         "        EDGE",
        "        MVRIR R3, IVTP", "        INC R0",
        "        EDGD",           "        MVRIR R4, IVTP",
        "        DEC R1",         "        INC R0",
        "        INC R0",         "        MVRIR R0, IMR",
        "        INC R1",         "        EDGE",
        "        MVRIR R3, IVTP", "        INC R0",
        "        EDGD",           "        MVRIR R4, IVTP",
        "        DEC R1",         "        INC R0",
        "        HALT",           "        END",
    });
}

// The internal interrupts INT (three times), an illegal code (PRCOD) and a STORE with an immediate
// operand (PRADR). A code or address fault steps PC back to the faulting word: its handler resets
// SP and jumps on past it; INT returns. Each handler counts in R5.
std::string InternalInterrupts() {
    return testing::Lines({
        "        ORG = x.E", "        DC x.148",     "        DC x.150",     "        ORG = x.14",
        "        DC x.158",  "        ORG = x.100",  "        MVRPL R7, SP", "        INT 8",
        "        DC x.1000", "CODE:   NOP",          "        DC x.F700",    "        DC x.FFFF",
        "ADDR:   INT 8",     "        INT 8",        "        HALT",         "        ORG = x.148",
        "        INC R5",    "        MVRPR R7, SP", "        JMP ADDR",     "        ORG = x.150",
        "        INC R5",    "        MVRPR R7, SP", "        JMP CODE",     "        ORG = x.158",
        "        INC R5",    "        RTI",          "        END",
    });
}

// T set four times, each time taken by the trace interrupt, whose handler resets SP and jumps on.
std::string TraceInterrupts() {
    return testing::Lines({
        "        ORG = x.C",
        "        DC x.140",
        "        ORG = x.100",
        "        MVRPL R7, SP",
        "        LDIMM 4, R2",
        "TLOOP:  TRPE",
        "        NOP",
        "TRACE:  DEC R2",
        "        BNEQ TLOOP",
        "        HALT",
        "        ORG = x.140",
        "        INC R5",
        "        MVRPR R7, SP",
        "        JMP TRACE",
        "        END",
    });
}

// DMA1.1 copies twenty words from memory to its device, eight of them different, with its
// interrupt enabled and every level masked, so its requests are made and never taken. While it
// runs the program starts it again, reads WCR and writes AR1, AR2 and IER: the errors SR1, SR3,
// SR4 and SR5 are set. Then it stops the unit, clears WCR and writes IER again, and twice starts
// it with nothing to copy and starts it again at once: each start clears the errors, ends at once
// with a request and is followed by SR1.
std::string DmaRegistersWhileRunning() {
    return testing::Lines({
        "        ORG = x.100",
        "        MVRIR R0, IMR",
        "        LDIMM x.300, R5",
        "        STMEM x.F005, R5",
        "        LDIMM 20, R1",
        "        STMEM x.F004, R1",
        "        LDIMM x.6, R7",
        "        STMEM x.F000, R7",
        "        STMEM x.F000, R7",
        "        LDMEM x.F004, R2",
        "        STMEM x.F005, R5",
        "        STMEM x.F006, R5",
        "        STMEM x.F002, R2",
        "        LDMEM x.F001, R4",
        "        STMEM x.F000, R0",
        "        STMEM x.F004, R0",
        "        STMEM x.F002, R4",
        "        STMEM x.F000, R7",
        "        STMEM x.F000, R7",
        "        STMEM x.F000, R0",
        "        STMEM x.F000, R7",
        "        STMEM x.F000, R7",
        "        HALT",
        "        ORG = x.300",
        "        DC x.1111",
        "        DC x.2222",
        "        DC x.3333",
        "        DC x.4444",
        "        DC x.5555",
        "        DC x.6666",
        "        DC x.7777",
        "        DC x.8888",
        "        END",
    });
}

// KP1.1 started for input, its DR read before its slow device's word is in (the access error,
// SR2) and started again while it runs (the restart error, SR1); the status is stored at 0220 once
// the word is in and read. Then five times over: a stop and a new start clear both errors, an early
// read and a restart set them again; the status after a last stop and start is stored at 0221.
std::string KpStatusErrors() {
    return testing::Lines({
        "        ORG = x.100",
        "        LDIMM 5, R1",
        "        STMEM x.F100, R1",
        "        LDMEM x.F103, R4",
        "        STMEM x.F100, R1",
        "        LDIMM 1, R3",
        "W1:     LDMEM x.F101, R2",
        "        AND R2, R3, R2",
        "        BEQL W1",
        "        LDMEM x.F103, R4",
        "        LDMEM x.F101, R2",
        "        STMEM x.0220, R2",
        "        LDIMM 0, R7",
        "        LDIMM x.FFFB, R5",
        "AGAIN:  STMEM x.F100, R7",
        "        STMEM x.F100, R1",
        "        LDMEM x.F103, R4",
        "        STMEM x.F100, R1",
        "        ADD R5, R3, R5",
        "        BNEQ AGAIN",
        "        STMEM x.F100, R7",
        "        STMEM x.F100, R1",
        "        LDMEM x.F101, R2",
        "        STMEM x.0221, R2",
        "        HALT",
        "        END",
    });
}

// DMA1.1's interrupt program addressed to DMA1.2: the acknowledge passes through DMA1.1, which
// holds no request, on to DMA1.2.
std::string Dma12Interrupt() {
    std::string s = DmaInterrupt();
    for (std::size_t at = s.find("x.F00"); at != std::string::npos; at = s.find("x.F00", at))
        s.replace(at, 5, "x.F04");
    return s;
}

bool Halted(const Machine& m) {
    return m.cpu.HaltFlag == 1;
}
std::uint16_t DeviceWord(const Machine& m, int device, int entry) {
    return m.io.dev[static_cast<std::size_t>(device)]
        .st.DeviceRegisters[static_cast<std::size_t>(entry)];
}
std::int16_t DeviceValid(const Machine& m, int device, int entry) {
    return m.io.dev[static_cast<std::size_t>(device)]
        .st.DeviceValid[static_cast<std::size_t>(entry)];
}

std::vector<Program> Programs() {
    return {
        {"default program", "", Runs::Both, "halts with its sum 1 at 0151",
         [](const Machine& m, const Seen&) { return Halted(m) && Word(m, 0x0151) == 1; }},
        {"read from KP1.1",
         testing::kReadFromDevice,
         Runs::Both,
         "reads two words of KP1.1's device and stores them",
         [](const Machine& m, const Seen& s) {
             return Halted(m) && s.deviceReads[1] >= 2 && Word(m, 0x0200) == DeviceWord(m, 1, 0) &&
                    Word(m, 0x0201) == DeviceWord(m, 1, 1);
         },
         {"slow-memory"}},
        {"DMA burst", testing::DmaBlock("x.B4"), Runs::Both, "copies its block and halts",
         [](const Machine& m, const Seen&) {
             return Halted(m) && Word(m, 0x0400) == 0x1111 && Word(m, 0x0401) == 0x2222 &&
                    Word(m, 0x0402) == 0x3333 && Word(m, 0x0500) == 0;
         }},
        {"DMA cycle stealing", testing::DmaBlock("x.25"), Runs::Both,
         "stores three words of DMA1.1's device and halts",
         [](const Machine& m, const Seen& s) {
             return Halted(m) && s.deviceReads[9] >= 3 && Word(m, 0x0500) == 0;
         }},
        {"KP1.1 interrupt", testing::KpInterrupt("x.F102", "x.F100"), Runs::Both,
         "acknowledges KP1.1 on inta1 while it holds the chain and its handler stores x.99",
         [](const Machine& m, const Seen& s) {
             return Halted(m) && s.inta[1] && s.answered[1] && Word(m, 0x0210) == 0x99;
         }},
        {"KP1.1 and KP1.2 interrupts", TwoKp1Interrupts(), Runs::FullOnly,
         "acknowledges both on inta1 and both handlers store their marks",
         [](const Machine& m, const Seen& s) {
             return Halted(m) && s.inta[1] && Word(m, 0x0210) == 0x99 && Word(m, 0x0211) == 0x98;
         }},
        {"DMA1.1 interrupt", DmaInterrupt(), Runs::Both,
         "acknowledges DMA1.1 on inta3 after its burst, while it holds the chain, and its "
         "handler stores x.97",
         [](const Machine& m, const Seen& s) {
             return Halted(m) && s.inta[3] && s.answered[9] && Word(m, 0x0212) == 0x97 &&
                    Word(m, 0x0402) == 0x3333;
         }},
        {"KP2.1 interrupt", Kp2Interrupt(), Runs::FullOnly,
         "acknowledges KP2.1 on inta2 and its handler stores x.99",
         [](const Machine& m, const Seen& s) {
             return Halted(m) && s.inta[2] && Word(m, 0x0210) == 0x99;
         }},
        {"KP1.1 writes and reads back", KpWritesAndReadsBack(), Runs::Both,
         "reads back the word it wrote to entry 0 of KP1.1's device",
         [](const Machine& m, const Seen&) { return Halted(m) && Word(m, 0x0200) == 0x1234; }},
        {"KP1.1's device and the fixed entries", DeviceAndFixedEntries(), Runs::DefaultOnly,
         "reads entry 0 never written, rewrites entry 0, "
         "reads the mask, takes KP1.1's request with P = 0 (no acknowledge) and a trace interrupt",
         [](const Machine& m, const Seen& s) {
             // The mask goes on bits 3..0 of the internal bus; the rest keeps what it held.
             return Halted(m) && s.deviceReads[1] >= 1 && s.rewrote0[1] &&
                    DeviceWord(m, 1, 0) == 0x5678 && DeviceValid(m, 1, 0) == 1 &&
                    (m.cpu.GPR[6] & 0xF) == 0xF && m.cpu.GPR[5] == 0x95 && m.cpu.GPR[7] == 0x96 &&
                    !s.inta[1];
         }},
        {"a masked request", MaskedRequest(), Runs::DefaultOnly,
         "holds KP1.1's request while its mask bit is 0 and halts without taking it",
         [](const Machine& m, const Seen& s) {
             return Halted(m) && s.maskedHeld && !s.inta[1] && m.cpu.PC < 0x180;
         }},
        {"KP1.1 and KP2.1 at once, fixed entries", testing::kTwoRequestsAtOnce, Runs::FullOnly,
         "takes entry 6 while both masked requests are set and its handler stores x.98",
         [](const Machine& m, const Seen& s) {
             return Halted(m) && s.twoAtMaskable && Word(m, 0x0211) == 0x98;
         }},
        {"KP1.1 beside a masked KP2.1, fixed entries", testing::kMaskedHigherBesideAccepted,
         Runs::FullOnly,
         "takes entry 5 while level 2 requests masked, with level 1 in PSW and no acknowledge; "
         "level 1's handler stores x.91, level 2's never runs and its request stays held",
         [](const Machine& m, const Seen& s) {
             return Halted(m) && s.lowerBesideMasked && !s.inta[1] && !s.inta[2] &&
                    (m.cpu.PSW >> psw::L0 & 3) == 1 && m.cpu.irq.PRIRR[2] == 1 &&
                    Word(m, 0x0211) == 0x91;
         }},
        {"DMA copy at a slow DMA clock",
         testing::DmaBlock("x.34"),
         Runs::Own,
         "copies its block in cycle stealing, its clock slower than the processor's, and halts",
         [](const Machine& m, const Seen&) {
             return Halted(m) && Word(m, 0x0400) == 0x1111 && Word(m, 0x0401) == 0x2222 &&
                    Word(m, 0x0402) == 0x3333 && Word(m, 0x0500) == 0;
         },
         {"slow", "slowest", "slow-memory"}},
        {"DMA1.1 interrupt at a slow DMA clock",
         DmaInterrupt(),
         Runs::Own,
         "acknowledges DMA1.1 on inta3 while it holds the chain and its handler stores x.97",
         [](const Machine& m, const Seen& s) {
             return Halted(m) && s.inta[3] && s.answered[9] && Word(m, 0x0212) == 0x97 &&
                    Word(m, 0x0402) == 0x3333;
         },
         {"slow", "slowest"}},
        {"KP1.1 answered at a slow clock",
         testing::KpStopsWhileRequesting("handler", "x.F", true),
         Runs::Own,
         "reads three words of KP1.1's device by held requests, each acknowledged while "
         "KP1.1 holds the chain, and halts",
         [](const Machine& m, const Seen& s) {
             return Halted(m) && s.inta[1] && s.answered[1] && Word(m, 0x0310) == 0x77 &&
                    Word(m, 0x0300) == DeviceWord(m, 1, 0) &&
                    Word(m, 0x0301) == DeviceWord(m, 1, 1) &&
                    Word(m, 0x0302) == DeviceWord(m, 1, 2);
         },
         {"slow", "slowest"}},
        {"two DMA units stealing cycles",
         TwoDmaCopies(),
         Runs::Own,
         "copies both blocks by cycle stealing while the processor reads and writes memory, one "
         "unit waiting to ask for the bus while the processor's grant of the other's is still up",
         [](const Machine& m, const Seen& s) {
             return Halted(m) && s.heldBack && Word(m, 0x0400) == 0x1111 &&
                    Word(m, 0x0402) == 0x3333 && Word(m, 0x0420) == 0x4444 &&
                    Word(m, 0x0422) == 0x6666;
         },
         {"two-dma"}},
        {"every address bit both ways", AddressBits(), Runs::Both,
         "puts every address bit on ABUS at 1 and at 0, each of its top and its 5..2 bits apart "
         "from the other three, and reads KP1.1 and DMA1.1",
         [](const Machine& m, const Seen& s) {
             return Halted(m) && s.abusOnes == 0xFFFF && s.abusZeros == 0xFFFF &&
                    Word(m, 0xAAAA) == 0x5A5A;
         }},
        {"the processor's flags", ProcessorFlags(), Runs::DefaultOnly,
         "moves R0, the mask, V, E and IVTP back and forth and halts",
         [](const Machine& m, const Seen&) {
             return Halted(m) && m.cpu.GPR[0] == 9 && m.cpu.IMR[3] == 0 && m.cpu.IMR[2] == 1 &&
                    m.cpu.IVTP == 0xC;
         }},
        {"the internal interrupts", InternalInterrupts(), Runs::DefaultOnly,
         "takes INT three times, an illegal code and an immediate STORE, and halts",
         [](const Machine& m, const Seen&) { return Halted(m) && m.cpu.GPR[5] == 5; }},
        {"the trace", TraceInterrupts(), Runs::DefaultOnly,
         "takes the trace interrupt four times and halts",
         [](const Machine& m, const Seen&) { return Halted(m) && m.cpu.GPR[5] == 4; }},
        {"KP1.1 status errors",
         KpStatusErrors(),
         Runs::Own,
         "sets KP1.1's access and restart errors (SR2, SR1) and clears them by a new start",
         [](const Machine& m, const Seen&) {
             return Halted(m) && (Word(m, 0x0220) & 6) == 6 && (Word(m, 0x0221) & 6) == 0;
         },
         {"slow"}},
        {"DMA1.1's registers while it runs",
         DmaRegistersWhileRunning(),
         Runs::Both,
         "sets the errors SR1, SR3, SR4 and SR5 while DMA1.1 copies memory to its device, writes "
         "IER twice, and ends with SR0, SR1 and a request after starts that clear the errors",
         [](const Machine& m, const Seen&) {
             const DmaState& st = m.io.dma[9].st;
             return Halted(m) && (m.cpu.GPR[4] & 0x3A) == 0x3A && st.DstFFintr == 1 &&
                    st.DmaSR == 0x3 && st.DmaIER == m.cpu.GPR[4];
         },
         {"two-dma", "slow", "slow-memory"}},
        {"DMA1.2 interrupt",
         Dma12Interrupt(),
         Runs::Own,
         "acknowledges DMA1.2 on inta3 through DMA1.1, while DMA1.2 holds the chain, and its "
         "handler stores x.97",
         [](const Machine& m, const Seen& s) {
             return Halted(m) && s.inta[3] && s.answered[10] && !s.answered[9] &&
                    Word(m, 0x0212) == 0x97 && Word(m, 0x0402) == 0x3333;
         },
         {"two-dma", "full"}},
    };
}

bool RunsIn(const Program& p, const Configuration& config) {
    if (config.own || p.runs == Runs::Own)
        return std::find(p.own.begin(), p.own.end(), config.name) != p.own.end();
    const bool full = config.units[0] >= 2;
    return p.runs == Runs::Both || (p.runs == Runs::FullOnly) == full;
}

// The gates each form's check compared along the runs so far, by form.
std::map<QString, Judging>& Judged() {
    static std::map<QString, Judging> judged;
    return judged;
}

// The rows (configuration, program) whose runs Judged() holds.
std::set<std::pair<int, int>>& RowsSwept() {
    static std::set<std::pair<int, int>> rows;
    return rows;
}

// A gate drawn as a still picture: no wire at any of its pins is ever painted, so it claims no
// value to judge.
bool Still(const Drawn& d, const Circuit::Gate& g) {
    QVector<int> pins = g.inputSegments;
    pins << g.outputSegment << g.enableSegment;
    for (int s : pins) {
        if (s < 0) continue;
        for (int i : d.circuit.netItems[d.circuit.segmentNet[s]]) {
            if (!d.layout.items[i].key.empty()) return false;
        }
    }
    return true;
}

// A gate of buses: its output is a bus, whose colour tells driven from floating, not a value.
bool OfBuses(const Drawn& d, const Circuit::Gate& g) {
    return g.outputSegment >= 0 && g.enableSegment < 0 &&
           d.layout.items[d.circuit.segmentItem[g.outputSegment]].kind == LayoutItem::Kind::Bus;
}

// A block drawn as a still picture: no wire at any of its pins is ever painted.
bool Still(const Drawn& d, const Circuit::Block& b) {
    for (const auto& [word, s] : b.pins) {
        for (int i : d.circuit.netItems[d.circuit.segmentNet[s]]) {
            if (!d.layout.items[i].key.empty()) return false;
        }
    }
    return true;
}

// The gates the runs here never judge, each with what keeps it from being judged. Every other
// shown gate that claims a value must be judged somewhere along the runs.
struct Unjudged {
    const char* form;
    int left, top;
    const char* why;
};
constexpr const char* kAnyBit =
    "bit i of a class gate in a detail frame: only its enable is painted, its data line and its "
    "output stand for any bit";
constexpr const char* kNoUnit =
    "no control unit raises it: the hardwired unit does not generate it and no microprogram word "
    "sets it";
constexpr Unjudged kUnjudged[] = {
    {"v3_112", 1680, 1020, kNoUnit},   // Xout
    {"v3_112", 3480, 1020, kNoUnit},   // Yout
    {"v3_1131", 1380, 2700, kNoUnit},  // MARout
    {"v3_1121", 8295, 4665,
     "the OR of FARTi to FZONEi in the detail frame of bit i: it has no enable, and none of its "
     "lines is painted, since they stand for any bit"},
    {"v3_1121", 8220, 1005, kAnyBit},
    {"v3_1121", 8220, 1110, kAnyBit},
    {"v3_1121", 8220, 3945, kAnyBit},
    {"v3_1121", 8220, 5205, kAnyBit},
};

// The clocked elements the runs here never judge across an edge where their inputs change them,
// each with what keeps it from being judged. Every other drawn element must be.
const std::vector<Unjudged> kUnjudgedElements = {
    // The processor's windows and its control units'.
    {"v3_1142", 2100, 1200,
     "TRINM is set only by inm from the fault unit, which no configuration of the runs turns on"},
    {"v3_1142", 4350, 1290,
     "PRINM takes TRINM, set only by inm from the fault unit, which no configuration of the runs "
     "turns on"},
    // CW is clocked by CLK after mPC has moved on CLKmpc within one processor clock.
    {"v3_116", 3300, 2850,
     "CW takes the microprogram store's word at the address mPC moves to at the same processor "
     "clock; no label shows that word before the edge"},
    {"v3_117", 3300, 2850,
     "CW takes the vertical store's word at mPC's new address, as in 116: shown nowhere before "
     "the edge"},
    {"v3_118", 3300, 2985,
     "CW takes the nanostore's word for mPC's new address, as in 116: shown nowhere before the "
     "edge"},

    // The DMA units' windows.
    {"v3_17", 750, 2400,
     "the device's PRP: it takes an entry of its device on ldPRP, drawn in the device's window "
     "181; this window draws none of its inputs, only the word it holds on PIN"},
    {"v3_1722", 750, 1650,
     "the device's PRP: it takes an entry of its device on ldPRP, drawn in the device's window "
     "181; this window draws none of its inputs, only the word it holds on PIN"},
    {"v3_173", 1500, 1440,
     "the unit's group address, set with the configuration: no run changes it, and nothing "
     "drawn loads it"},
    {"v3_1733", 8850, 2550,
     "DFFC stands at the window's edge with no output wire: what it holds is drawn only at the "
     "input \"DFFC\" of enFFC, a wire apart from it"},
    {"v3_1721", 3300, 300,
     "SR4 changes twice a run, set in the one clock where the program \"DMA1.1's registers while "
     "it runs\" writes AR1 during the copy and cleared at the next start; the plain run's sample "
     "of every 7th clock falls beside both, every clock (DRIMO_EXHAUSTIVE=1) judges it as it "
     "changes"},

    // The controllers' windows.
    {"v3_1822", 750, 1650,
     "the device's PRP: it takes an entry of its device on ldPRP, drawn in the device's window "
     "181; this window draws none of its inputs, only the word it holds on PIN"},

    // The devices' and the memory's windows.
    {"v3_181", 6300, 1650,
     "PRP takes the word the register file R0 ... R15 gives out, which no label of the window "
     "shows: judged only where it holds"},
    {"v3_1813", 2850, 1200,
     "REGn, the register of the current entry n: the edge that loads it (REGin) moves the entry "
     "on as well (incENTRY), as a read's edge does, so across its changes the window shows "
     "another entry's register; its word is left unread"},
    {"v3_1813", 2550, 4095,
     "Vm of the current entry n: the edge that sets it (stVm, with REGin) moves the entry on as "
     "well (incENTRY), so after it the output shows the next entry's valid bit; its output is "
     "left unread"},
    {"v3_19", 5700, 4110,
     "PDR takes the RAM's output DOUT, whose word no label of the window shows: judged only "
     "where it holds"},
};

// Gates the runs must judge at 1 and at 0, so a colouring stuck at one value shows: FFC's input,
// function complete while the unit is bus master, and the acknowledge that answers the unit
// holding the chain with the OR of the clears it joins.
struct BothWays {
    const char* form;
    int left, top;
};
constexpr BothWays kBothWays[] = {
    {"v3_1733", 6900, 2520}, {"v3_1731", 8250, 2970}, {"v3_1731", 8850, 3300},
    {"v3_1831", 6450, 2700}, {"v3_1831", 7050, 3030},
};

// The sanitizer build paints a spread of the clocks: enough to find memory faults; the plain
// build's sample is the one that must judge every gate.
#ifdef DRIMO_SPREAD_SWEEPS
constexpr bool kSpread = true;
#else
constexpr bool kSpread = false;
#endif

// Runs a program in a configuration under a control unit and paints every form, for each unit
// it shows, at every `every`-th clock, until the processor halts (nothing moves after that). A run
// that did not do what its program is there for is named in `missed`.
void PaintRun(const Program& program, const Configuration& config, int kind, int clocks, int every,
              std::vector<Drawn>& forms, Findings& found, QStringList& missed,
              std::map<QString, Judging>* judged) {
    NullHost host;
    Simulation s{host};
    s.Cfg_SetDefaults();
    s.params.StartValues.ControlUnitKind = kind;
    s.params.StartValues.UnitCount.values = config.units;
    for (ClockGroup g : kClockGroups) {
        const std::int32_t period = config.periods[static_cast<std::size_t>(g)];
        if (period > 0) s.params.StartValues.ClockPeriod[g] = period;
    }
    if (config.kp11Access > 0) s.params.StartValues.DeviceAccessTime[1] = config.kp11Access;
    if (config.pulse > 0)
        s.params.StartValues.IntrPulse[1] = s.params.StartValues.IntrPulse[9] = config.pulse;
    Cfg_ClearSimulation(s.params, s);
    s.Sim_ClockLoop(ClockMode::Azuriranje);
    if (!program.source.empty()) {
        Assembler a;
        a.CurrentLanguage = std::string(1, 'E');  // a literal here trips a false -Wrestrict
        a.ASM_Prevodjenje("compile_load", program.source, s.machine->memory);
        QCOMPARE(a.FatalCount, 0);
        s.Sim_ClockLoop(ClockMode::Azuriranje);
    }
    std::vector<std::vector<std::int16_t>> units;
    for (const Drawn& d : forms) units.push_back(UnitsOf(d, config));
    const std::string language = "S_CE";
    Seen seen;
    std::array<std::uint8_t, kIoDeviceCount + 1> loading{};
    int stopped = 0;
    // What each form and unit showed when last checked: the check reads nothing else, so the
    // same state again finds nothing new. Its clocked elements as read then, and when.
    struct Checked {
        // The form as the window keeps it, painted over at every clock as the program paints it.
        std::optional<FormState> state;
        std::optional<std::uint64_t> shown;  // what it showed when last checked
        QVector<ElementReading> elements;
        int clock = -1;
    };
    std::map<std::pair<std::size_t, std::int16_t>, Checked> checked;
    // A sampled clock is painted with the one after it, whose elements show what its inputs gave;
    // at that one only the forms with clocked elements are painted.
    bool follows = false;
    for (int clock = 0; clock <= clocks; ++clock) {
        const std::int64_t before = s.sim.sys_time;
        if (clock > 0 && s.Step_ClkPlusCmd() != CommandResult::Done) break;
        // Whether a group had an edge among the passes of this run, and more than one.
        const auto edges = [&](int group) {
            int n = 0;
            for (std::int64_t t = before; t < s.sim.sys_time;
                 t += s.params.WorkingParameters.TimeStep)
                n += s.sim.GroupTicks(group, t) ? 1 : 0;
            return n;
        };
        const Machine& m = *s.machine;
        for (int k = 1; k <= 3; ++k) {
            const std::uint8_t line = k == 1   ? m.bus.lines.inta1
                                      : k == 2 ? m.bus.lines.inta2
                                               : m.bus.lines.inta3;
            seen.inta[static_cast<std::size_t>(k)] = seen.inta[static_cast<std::size_t>(k)] || line;
        }
        // A read shows ldPRP for the one clock it ends in.
        for (std::size_t d = 1; d <= kIoDeviceCount; ++d) {
            const std::uint8_t load = m.io.dev[d].sig.ldPRP;
            if (load == 1 && loading[d] == 0) ++seen.deviceReads[d];
            loading[d] = load;
            const PeripheralDevice& dv = m.io.dev[d];
            if (dv.sig.REGin == 1 && dv.sig.CurrentEntry == 0 && dv.st.DeviceValid[0] == 1)
                seen.rewrote0[d] = true;
        }
        const InterruptUnit& q = m.cpu.irq;
        const auto irm = [&](int k) {
            return m.cpu.IMR[static_cast<std::size_t>(k)] == 1 &&
                   q.PRIRR[static_cast<std::size_t>(k)] == 1;
        };
        if (q.PRIRR[1] == 1 && m.cpu.IMR[1] == 0 && !irm(2) && !irm(3)) seen.maskedHeld = true;
        for (std::size_t d = 1; d <= kIoDeviceCount; ++d) {
            const bool dma = d >= 9;
            const std::uint8_t chain = d == 1   ? m.io.chain.kp1
                                       : d == 5 ? m.io.chain.kp2
                                       : d == 9 ? m.io.chain.dma
                                       : dma    ? m.io.dma[d - 1].sig.intaout
                                                : m.io.kp[d - 1].sig.intaout;
            const bool holds = dma ? m.io.dma[d].sig.q.INTRm == 1 : m.io.kp[d].sig.q.INTR == 1;
            if (chain == 1 && holds) seen.answered[d] = true;
        }
        for (std::size_t d = 9; d <= 12; ++d) {
            const DmaState& st = m.io.dma[d].st;
            if (st.FFhold == 1 && st.FFhlda == 0 && m.io.chain.dmaGrant == 1 &&
                !LineActiveLow(m.bus.lines.hldr, m.bus.driven.hldr))
                seen.heldBack = true;
        }
        if (m.bus.driven.ABUS == 1) {
            seen.abusOnes |= m.bus.ABUS;
            seen.abusZeros |= static_cast<std::uint16_t>(~m.bus.ABUS);
        }
        if (m.cpu.sig.BRUMASKout == 1 && irm(2) && irm(1) && m.cpu.IBUS == 6)
            seen.twoAtMaskable = true;
        if (m.cpu.sig.BRUMASKout == 1 && irm(1) && q.PRIRR[2] == 1 && m.cpu.IMR[2] == 0 &&
            m.cpu.IBUS == 5)
            seen.lowerBesideMasked = true;
        const bool halted = m.cpu.HaltFlag == 1;
        stopped = clock;
        // Every interrupt acknowledge, every clock IRH or the interrupt unit drives the internal
        // bus and every clock a device stores or answers is painted, whatever the sampling: they
        // are single clocks, and a loop's clocks may fall beside the sample every time.
        const auto rare = [&] {
            const CpuSignals& c = m.cpu.sig;
            if (kSpread) return c.intack == 1;
            bool device = false;
            for (const PeripheralDevice& dv : m.io.dev)
                device = device || dv.sig.REGin == 1 || dv.sig.REGout == 1;
            return device || c.intack == 1 || c.IRHout == 1 || c.BRUNMSKout == 1 ||
                   c.BRUMASKout == 1 || c.INTREGout == 1;
        };
        // The sanitizer build's spread looks for memory faults: it paints no followers.
        const bool sampled = clock % every == 0 || rare() || halted;
        if (!sampled && !follows) continue;
        const bool follower = !sampled;
        follows = sampled && !kSpread;
        s.TakeSnapshot();
        s.snapshot.language = &language;
        for (std::size_t f = 0; f < forms.size(); ++f) {
            Drawn& d = forms[f];
            if (d.paint == nullptr || (d.kind >= 0 && d.kind != kind)) continue;
            // A follower is painted for the clocked elements' next readings alone.
            if (follower && d.circuit.elements.isEmpty()) continue;
            for (std::int16_t unit : units[f]) {
                PainterPen pen;
                pen.SetDefault();
                pen.ApplyDefault();
                Checked& last = checked[{f, unit}];
                if (!last.state) last.state.emplace(d.form.toStdString());
                const FormState& state = *last.state;
                d.paint(PaintContext{s.snapshot, pen, unit}, *last.state);
                Judging* judging = judged != nullptr ? &(*judged)[d.form] : nullptr;
                const auto note = [&](const QStringList& faults) {
                    for (const QString& fault : faults) {
                        found.try_emplace(d.form +
                                              (unit > 0 ? QString(" (unit %1)").arg(unit) : "") +
                                              ": " + fault,
                                          QString("%1, %2 configuration, kind %3, clock %4")
                                              .arg(program.name, config.name)
                                              .arg(kind)
                                              .arg(clock));
                    }
                };
                QVector<ElementReading> elements = last.elements;
                if (const std::uint64_t shown = Shown(state); last.shown != shown) {
                    last.shown = shown;
                    note(CheckCircuitColours(d.layout, d.circuit, state, judging, InstructionOutput,
                                             &elements));
                }
                // What the elements show now against what they showed a clock before: what
                // their inputs gave, across an edge of their clock.
                const int ticks = edges(ClockOf(d, unit));
                if (last.clock == clock - 1 && ticks <= 1)
                    note(CheckClockedElements(d.layout, last.elements, elements, ticks == 1,
                                              judging));
                last.elements = std::move(elements);
                last.clock = clock;
            }
        }
        if (halted) break;
    }
    if (!program.did(*s.machine, seen)) {
        const Machine& m = *s.machine;
        QStringList reads;
        for (std::size_t d = 1; d <= kIoDeviceCount; ++d) {
            if (seen.deviceReads[d] > 0)
                reads << QString("%1 by device %2").arg(seen.deviceReads[d]).arg(d);
        }
        missed << QString(
                      "%1, %2 configuration, kind %3: the run did not do what it is there for "
                      "(%4); it %5 at clock %6 with PC %7, inta%8, reads %9")
                      .arg(program.name, config.name)
                      .arg(kind)
                      .arg(program.purpose, Halted(m) ? "halted" : "ran")
                      .arg(stopped)
                      .arg(m.cpu.PC, 4, 16, QChar('0'))
                      .arg(QString("%1%2%3").arg(seen.inta[1]).arg(seen.inta[2]).arg(seen.inta[3]))
                      .arg(reads.join(", "));
    }
}

// The whole sweep runs in the ci preset's suite; otherwise a sample of clocks, a sparser one in
// the sanitizer build.
bool Exhaustive() {
    return qEnvironmentVariableIsSet("DRIMO_EXHAUSTIVE");
}

struct Swept {
    Findings found;
    QStringList missed;  // runs that did not do what their program is there for
};

Swept Sweep(const Configuration& config, const Program& program, std::vector<Drawn>& forms) {
    Swept out;
    const int clocks = config.clocks;
    int every = Exhaustive() ? 1 : kSpread ? 61 : 7;
    // A full configuration paints three times the windows a clock: sampled sparser.
    if (!Exhaustive() && config.units[1] > 0) every = every * 2 + 1;
    for (int kind : config.kinds)
        PaintRun(program, config, kind, clocks, every, forms, out.found, out.missed, &Judged());
    return out;
}

// The runs of one program with one window painted by `spoilt`, on every clock.
Swept SweepSpoilt(const char* form, const char* program, const Configuration& config, int kind,
                  WindowPainter spoilt) {
    Swept out;
    const auto lay = LoadLayout(form);
    if (!lay) {
        out.missed << QString("%1 has no drawing").arg(form);
        return out;
    }
    std::vector<Drawn> forms{Read(form, *lay)};
    forms[0].paint = spoilt;
    for (const Program& p : Programs()) {
        if (p.name == std::string(program))
            PaintRun(p, config, kind, 2000, 1, forms, out.found, out.missed, nullptr);
    }
    return out;
}

// A fixture drawing of tests/gui/data/circuit.
std::optional<Layout> Fixture(const QString& name) {
    QFile f(QString(DRIMO_GUI_TEST_DATA) + "/circuit/" + name + ".json");
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QString error;
    auto lay = ParseLayout(f.readAll(), &error, name);
    if (!lay) qWarning().noquote() << error;
    return lay;
}

// Window 1143 as it was painted before its encoders gave the code of their drawn inputs: each code
// line a plain OR of two flip-flops (PRIRR3 to PRIRR1 unmasked, PRCOD, PRADR and PRINM).
void OldInterruptAddress(const PaintContext& ctx, FormState& form) {
    Paint_InterruptAddress(ctx, form);
    const auto one = [&](int entry) { return ctx.snapshot.EntryIsOne(entry); };
    const auto paint = [&](const char* line, bool red) {
        form.SetBorderColor(line, red ? ActiveColour : InactiveColour);
    };
    paint("Line25(1)", one(139) || one(138));
    paint("Line26(1)", one(139) || one(137));
    paint("Line25(0)", one(143) || one(142));
    paint("Line26(0)", one(143) || one(140));
}

// Painters spoilt on purpose, one line or word each, for the blocks that read words: each paints
// its window as it is, then turns the colour of some lines or shows another label's word.
void Invert(FormState& form, std::initializer_list<const char*> lines) {
    for (const char* line : lines) {
        const std::optional<Rgb> c = form.BorderColor(line);
        if (c == ActiveColour) form.SetBorderColor(line, InactiveColour);
        if (c == InactiveColour) form.SetBorderColor(line, ActiveColour);
    }
}
void PaintAs(FormState& form, std::initializer_list<const char*> lines, const char* from) {
    const std::optional<Rgb> c = form.BorderColor(from);
    if (!c) return;
    for (const char* line : lines) form.SetBorderColor(line, *c);
}
void ShowWordOf(FormState& form, const char* label, const char* from) {
    const ControlState* c = form.Find(from);
    if (c != nullptr && c->caption) form.SetCaption(label, *c->caption);
}
template <const char* Form>
void PaintAsIs(const PaintContext& ctx, FormState& form) {
    FindPainter(Form)(ctx, form);
}
constexpr char k1723[] = "v3_1723", k1116[] = "v3_1116", k1131[] = "v3_1131", k1151[] = "v3_1151",
               k1722[] = "v3_1722", k173[] = "v3_173", k1141[] = "v3_1141", k1731[] = "v3_1731",
               k1831[] = "v3_1831", k183[] = "v3_183", k191[] = "v3_191", k1732[] = "v3_1732";

// 1732 painted as it was before a pending request waited for the processor's grant to go down:
// enhold is Phold and not FFhlda, the AND its old drawing shows.
void OldHoldService(const PaintContext& ctx, FormState& form) {
    PaintAsIs<k1732>(ctx, form);
    const bool enhold = form.BorderColor("Line20") == ActiveColour &&
                        form.BorderColor("Line8(3)") == InactiveColour;
    const Rgb c = enhold ? ActiveColour : InactiveColour;
    for (const char* line : {"Line1(0)", "Line1(1)", "Line1(2)", "Line1(3)", "Line5(11)"})
        form.SetBorderColor(line, c);
    form.SetBorderColor("Shape4(8)", c);
    form.SetFillColor("Shape4(8)", c);
}

// 1831 painted as if its zero detector answered a counter of 1: the zero output and what it feeds,
// the pulse clear, the OR of the clears and the counter's dec, agree with it, so only the
// comparator can tell.
void ZeroAtOne1831(const PaintContext& ctx, FormState& form) {
    PaintAsIs<k1831>(ctx, form);
    const auto red = [&](const char* line) { return form.BorderColor(line) == ActiveColour; };
    const auto paint = [&](std::initializer_list<const char*> lines, bool on) {
        for (const char* line : lines)
            form.SetBorderColor(line, on ? ActiveColour : InactiveColour);
    };
    const ControlState* counter = form.Find("Label7(0)");
    const bool zero = counter != nullptr && counter->caption == std::string("01");
    const bool pulse = !red("Line9(1)") && zero;
    paint({"Line41(1)", "Line41(2)", "Line41(3)", "Shape4(10)"}, zero);
    form.SetFillColor("Shape4(10)", zero ? ActiveColour : InactiveColour);
    paint({"Line49(1)"}, red("Line7(5)") && !zero);
    paint({"Line9(4)", "Line9(5)", "Line9(7)"}, pulse);
    paint({"Line8(1)", "Line8(2)", "Line8(9)"}, pulse || red("Line9(2)") || red("Line48(0)"));
}

// 191 painted as if TIME's zero test answered a counter of 1: access feeds nothing else in the
// window, so only the comparator can tell.
void ZeroAtOne191(const PaintContext& ctx, FormState& form) {
    PaintAsIs<k191>(ctx, form);
    const ControlState* time = form.Find("Label7(0)");
    const bool zero = time != nullptr && time->caption == std::string("01");
    for (const char* line : {"Line41(0)", "Line41(1)"})
        form.SetBorderColor(line, zero ? ActiveColour : InactiveColour);
}

// 1831's third clear of FFintr, the AND of the acknowledge coming in (intain) and INTR, painted as
// if drawn without one of its inputs: the OR of the clears into FFintr's R follows it.
template <bool WithoutIntr>
void ThirdClear1831(const PaintContext& ctx, FormState& form) {
    PaintAsIs<k1831>(ctx, form);
    const auto red = [&](const char* line) { return form.BorderColor(line) == ActiveColour; };
    const bool clear = red(WithoutIntr ? "Line47(0)" : "Line47(1)");
    for (const char* line : {"Line48(0)", "Line48(1)", "Line48(2)"})
        form.SetBorderColor(line, clear ? ActiveColour : InactiveColour);
    const bool any = red("Line9(4)") || red("Line9(2)") || clear;
    for (const char* line : {"Line8(1)", "Line8(2)", "Line8(9)"})
        form.SetBorderColor(line, any ? ActiveColour : InactiveColour);
}

// The clear of 1133's read, write and acknowledge flip-flops, FFC coming in, painted inverted.
void InvertedClear1133(const PaintContext& ctx, FormState& form) {
    FindPainter("v3_1133")(ctx, form);
    Invert(form, {"Line17(0)", "Line17(1)", "Line17(2)", "Line17(3)"});
    for (const char* dot : {"Shape4(5)", "Shape4(6)"})
        form.SetFillColor(dot, *form.BorderColor("Line17(0)"));
    for (const char* dot : {"Shape4(5)", "Shape4(6)"})
        form.SetBorderColor(dot, *form.BorderColor("Line17(0)"));
}

// MAR's load, MARin coming in, painted off while it loads.
void MarLoadOff1131(const PaintContext& ctx, FormState& form) {
    FindPainter("v3_1131")(ctx, form);
    form.SetBorderColor("Line21", InactiveColour);
}

QString Report(const Findings& found) {
    QStringList lines;
    for (const auto& [fault, where] : found) lines << fault + "  (" + where + ")";
    return lines.join("\n");
}

}  // namespace

class CircuitCheckTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // A layout read as a circuit: wires join where one ends on another, not where they cross;
    // a gate's pins find the wires that end at them, turned with the gate.
    void wiresJoinByGeometryAndGatesFindTheirPins() {
        QString error;
        const auto lay = ParseLayout(R"({"format": 2, "form": "x", "items": [
            {"kind": "gate", "rect": [600, 300, 450, 600], "gate": "and", "inputs": 2, "inverted": [1]},
            {"kind": "wire", "name": "A", "points": [[300, 450], [600, 450]]},
            {"kind": "wire", "name": "B", "points": [[300, 750], [600, 750]]},
            {"kind": "wire", "name": "Y", "points": [[1050, 600], [1500, 600]]},
            {"kind": "wire", "name": "Y2", "points": [[1200, 600], [1200, 1200]]},
            {"kind": "wire", "name": "X", "points": [[1350, 300], [1350, 1200]]}]})",
                                     &error);
        QVERIFY2(lay, qPrintable(error));
        const Circuit c = ReadCircuit(*lay);
        QCOMPARE(c.gates.size(), 1);
        const Circuit::Gate& g = c.gates.first();
        QVERIFY(g.inputs[0] >= 0 && g.inputs[1] >= 0 && g.inputs[0] != g.inputs[1]);
        QVERIFY(g.output >= 0);
        const auto net = [&](const QString& name) {
            for (int s = 0; s < c.segments.size(); ++s) {
                if (lay->items[c.segmentItem[s]].name == name) return c.segmentNet[s];
            }
            return -1;
        };
        QCOMPARE(net("Y2"), g.output);  // a branch joins
        QVERIFY(net("X") != g.output);  // a crossing does not

        // Painted: A red, B red through its bubble: the AND gives blue; Y painted red is false.
        FormState state("x");
        const auto paint = [&](const char* n, Rgb c) { state.SetBorderColor(n, c); };
        paint("A", ActiveColour);
        paint("B", ActiveColour);
        paint("Y", ActiveColour);
        paint("Y2", ActiveColour);
        QString found = CheckCircuitColours(*lay, c, state).join("\n");
        QVERIFY2(found.contains("and gate at 600,300: inputs A red, B red (bubble) give blue but "
                                "Y/Y2 is painted red"),
                 qPrintable(found));
        paint("B", InactiveColour);
        QCOMPARE(CheckCircuitColours(*lay, c, state), QStringList());
        // One wire in two colours.
        paint("Y2", InactiveColour);
        found = CheckCircuitColours(*lay, c, state).join("\n");
        QVERIFY2(found.contains("one wire red at Y and blue at Y2"), qPrintable(found));
    }

    // A driver onto a bus: while its enable is red the bus is driven, never painted floating.
    void anEnabledDriverDrivesItsBus() {
        QString error;
        const auto lay = ParseLayout(R"({"format": 2, "form": "x", "items": [
            {"kind": "gate", "rect": [600, 300, 300, 300], "gate": "buffer"},
            {"kind": "wire", "name": "D", "points": [[300, 450], [600, 450]]},
            {"kind": "wire", "name": "E", "points": [[750, 0], [750, 360]]},
            {"kind": "bus", "name": "B", "points": [[900, 150], [900, 900]]}]})",
                                     &error);
        QVERIFY2(lay, qPrintable(error));
        const Circuit c = ReadCircuit(*lay);
        QCOMPARE(UnreadPins(*lay, c), QStringList());
        FormState state("x");
        state.SetBorderColor("D", ActiveColour);
        state.SetBorderColor("E", ActiveColour);
        state.SetBorderColor("B", HighImpedanceColour);
        Judging judging;
        const QString found = CheckCircuitColours(*lay, c, state, &judging).join("\n");
        QVERIFY2(found.contains("buffer gate at 600,300: enabled by E but B is painted floating"),
                 qPrintable(found));
        QCOMPARE(judging.judged.size(), 1);
        state.SetBorderColor("B", MakeRgb(192, 192, 192));
        QCOMPARE(CheckCircuitColours(*lay, c, state), QStringList());
        // Disabled, it leaves the bus to others and is not judged.
        state.SetBorderColor("E", InactiveColour);
        state.SetBorderColor("B", HighImpedanceColour);
        judging = {};
        QCOMPARE(CheckCircuitColours(*lay, c, state, &judging), QStringList());
        QVERIFY(judging.judged.isEmpty());
        QCOMPARE(judging.why.value(c.gates.first().item), QString("its enable is never red"));
    }

    // A gate whose output is painted reads every input in a value colour: an input left in the
    // static grey shows a value coming out of the gate with none going in (1132's copy of fc).
    void aGreyInputIntoAPaintedGateIsRefused() {
        QString error;
        const auto lay = ParseLayout(R"({"format": 2, "form": "x", "items": [
            {"kind": "gate", "rect": [600, 300, 450, 600], "gate": "and"},
            {"kind": "wire", "name": "A", "points": [[300, 450], [600, 450]]},
            {"kind": "wire", "points": [[300, 750], [600, 750]]},
            {"kind": "wire", "name": "Y", "points": [[1050, 600], [1500, 600]]}]})",
                                     &error);
        QVERIFY2(lay, qPrintable(error));
        const Circuit c = ReadCircuit(*lay);
        QCOMPARE(UnreadPins(*lay, c), QStringList());
        FormState state("x");
        state.SetBorderColor("A", ActiveColour);
        state.SetBorderColor("Y", ActiveColour);
        const QString found = CheckCircuitColours(*lay, c, state).join("\n");
        QVERIFY2(found.contains("and gate at 600,300: input wire at 300,750 is static drawing, "
                                "while its output Y is painted red"),
                 qPrintable(found));
        // Painted, the same input is judged as any other.
        QByteArray named = R"({"format": 2, "form": "x", "items": [
            {"kind": "gate", "rect": [600, 300, 450, 600], "gate": "and"},
            {"kind": "wire", "name": "A", "points": [[300, 450], [600, 450]]},
            {"kind": "wire", "name": "B", "points": [[300, 750], [600, 750]]},
            {"kind": "wire", "name": "Y", "points": [[1050, 600], [1500, 600]]}]})";
        const auto good = ParseLayout(named, &error);
        QVERIFY2(good, qPrintable(error));
        state.SetBorderColor("B", ActiveColour);
        Judging judging;
        QCOMPARE(CheckCircuitColours(*good, ReadCircuit(*good), state, &judging), QStringList());
        QCOMPARE(judging.judged.size(), 1);
    }

    // No gate is excused: a layout cannot exempt one from the check, and the check judges a
    // gate whose output contradicts its inputs whatever the drawing says of it.
    void noGateIsExcused() {
        QString error;
        const QByteArray text = R"({"format": 2, "form": "x", "items": [
            {"kind": "gate", "rect": [600, 300, 450, 600], "gate": "and", "exception": "held back while hlda is up"},
            {"kind": "wire", "name": "A", "points": [[300, 450], [600, 450]]},
            {"kind": "wire", "name": "B", "points": [[300, 750], [600, 750]]},
            {"kind": "wire", "name": "Y", "points": [[1050, 600], [1500, 600]]}]})";
        QVERIFY(!ParseLayout(text, &error));
        QVERIFY2(error.contains("unknown key 'exception'"), qPrintable(error));
        QByteArray bare = text;
        bare.replace(R"(, "exception": "held back while hlda is up")", "");
        const auto lay = ParseLayout(bare, &error);
        QVERIFY2(lay, qPrintable(error));
        FormState state("x");
        state.SetBorderColor("A", ActiveColour);
        state.SetBorderColor("B", ActiveColour);
        state.SetBorderColor("Y", InactiveColour);
        const QString found = CheckCircuitColours(*lay, ReadCircuit(*lay), state).join("\n");
        QVERIFY2(found.contains("give red but Y is painted blue"), qPrintable(found));
    }

    // The drawings of 1733 and 1122 as they were before their redraw: a double inversion at the
    // write flip-flop's feedback and the enFFC gate, merged lines into the carry gates. And 1731
    // and 1831 before the acknowledge that reaches the unit holding the chain cleared its
    // request: their OR of two clears is painted red while neither clear is. And 1732's enhold
    // as the AND of Phold and not FFhlda, painted so: with two units stealing cycles, one shows
    // its request going out while the processor's grant of the other's is still up, and at the
    // unit's next edge FFhold stays 0 and Phold stays 1.
    void theCheckRefusesTheOldDrawings() {
        std::vector<Drawn> old;
        for (const char* form : {"v3_1733", "v3_1122", "v3_1731", "v3_1831"}) {
            QFile f(QString(DRIMO_GUI_TEST_DATA) + "/circuit/" + form + ".json");
            QVERIFY(f.open(QIODevice::ReadOnly));
            QString error;
            auto lay = ParseLayout(f.readAll(), &error, form);
            QVERIFY2(lay, qPrintable(error));
            old.push_back(Read(form, *lay));
        }
        Findings found;
        QStringList missed;  // the runs are cut short here: they need not reach their ends
        const Configuration& config = kConfigurations[0];
        for (int kind = 0; kind <= 3; kind += 3) {
            PaintRun(Programs()[2], config, kind, 600, 1, old, found, missed, nullptr);
        }
        for (const Program& p : Programs()) {
            if (p.runs == Runs::Both) PaintRun(p, config, 0, 2000, 3, old, found, missed, nullptr);
        }
        const QString report = Report(found);
        qInfo().noquote() << report;
        QVERIFY2(report.contains("v3_1733 (unit 9): and gate at 2400,1200"), qPrintable(report));
        QVERIFY2(report.contains("v3_1122: "), qPrintable(report));
        for (const char* fault :
             {"v3_1731 (unit 9): or gate at 8850,2910: inputs Line9(2) blue, "
              "Line9(4)/Line9(5)/Line9(7) blue give blue but Line8(9)/Line8(1)/Line8(2) is "
              "painted red",
              "v3_1831 (unit 1): or gate at 5250,3510: inputs Line9(4)/Line9(5)/Line9(7) blue, "
              "Line9(2) blue give blue but Line8(1)/Line8(2)/Line8(9) is painted red"})
            QVERIFY2(report.contains(fault), qPrintable(QString(fault) + "\n" + report));

        // The old hold service along two units stealing cycles, every clock.
        const std::optional<Layout> hold = Fixture("v3_1732");
        QVERIFY(hold);
        std::vector<Drawn> oldHold{Read("v3_1732", *hold)};
        oldHold.front().paint = OldHoldService;
        QCOMPARE(UnreadPins(*hold, oldHold.front().circuit), QStringList());
        Findings held;
        const auto twoDma =
            std::find_if(std::begin(kConfigurations), std::end(kConfigurations),
                         [](const Configuration& c) { return QString(c.name) == "two-dma"; });
        QVERIFY(twoDma != std::end(kConfigurations));
        for (const Program& p : Programs()) {
            if (RunsIn(p, *twoDma))
                PaintRun(p, *twoDma, 0, twoDma->clocks, 1, oldHold, held, missed, nullptr);
        }
        const QString heldReport = Report(held);
        qInfo().noquote() << heldReport;
        for (const char* fault :
             {"register \"FFhold\" at 4500,1050: its inputs mr Line12 red, E Line17(1) red, "
              "S Line1(0)/Line1(1)/Line1(2)/Line1(3) red, R Line9(0)/Line9(1)/Line9(3) blue give 1 "
              "at its edge, but it shows 0 after it",
              "register \"Phold\" at 1500,900: its inputs mr Line3 red, E Line16(0) red, S "
              "Line8(0) blue, R Line5(11) red give 0 at its edge, but it shows 1 after it"})
            QVERIFY2(heldReport.contains(fault), qPrintable(QString(fault) + "\n" + heldReport));
        // Its gates agree with their colours: only the next edge shows the fault.
        QVERIFY2(!heldReport.contains("gate at"), qPrintable(heldReport));
    }

    // 183 as it drew its address comparisons: "= 1111", six "=" and "= 0000" written in plain
    // boxes no wire enters. The circuit reads no comparator there, so nothing judged what their
    // outputs were painted from; the layout checker refuses each of the eight, and else only its
    // flip-flops drawn as plain boxes and the lines drawn since.
    void theOldComparisonsOf183AreRefusedAsText() {
        const std::optional<Layout> lay = Fixture("v3_183");
        QVERIFY(lay);
        const Circuit c = ReadCircuit(*lay);
        QVERIFY(std::none_of(c.blocks.begin(), c.blocks.end(),
                             [](const Circuit::Block& b) { return b.function == "comparator"; }));
        // Its rds and wrs, flip-flops drawn as plain boxes, are refused as well.
        const QStringList faults = CheckLayout(*lay);
        const QStringList comparisons = faults.filter("which is no comparator");
        QCOMPARE(comparisons.size(), 8);
        for (const QString& f : comparisons)
            QVERIFY2(f.contains(": the comparison \"="), qPrintable(faults.join("\n")));
        for (const QString& f : faults)
            QVERIFY2(comparisons.contains(f) ||
                         f.contains("a clocked element is drawn as a register") ||
                         f.contains("named for the window but not drawn"),
                     qPrintable(faults.join("\n")));
        // Redrawn, the window's comparisons are three comparators.
        const std::optional<Layout> now = LoadLayout("v3_183");
        QVERIFY(now);
        const Circuit drawn = ReadCircuit(*now);
        QCOMPARE(std::count_if(drawn.blocks.begin(), drawn.blocks.end(),
                               [](const Circuit::Block& b) { return b.function == "comparator"; }),
                 3);
    }

    // A junction dot on a painted line shows the line's colour. An unnamed dot takes it from the
    // painted wire it lies on; a named dot its painter leaves grey, and an unnamed one on a stub
    // no painter writes, are refused. A dot where a line taps a bus keeps the bus's edge.
    void aGreyDotOnAPaintedLineIsRefused() {
        QString error;
        const auto lay = ParseLayout(R"js({"format": 2, "form": "x", "items": [
            {"kind": "wire", "name": "A", "points": [[300, 450], [1500, 450]]},
            {"kind": "wire", "name": "A2", "points": [[900, 450], [900, 900]]},
            {"kind": "dot", "at": [900, 450]},
            {"kind": "wire", "name": "B", "points": [[300, 1200], [1500, 1200]]},
            {"kind": "shape", "name": "Shape4(0)", "rect": [855, 1155, 90, 90], "shape": "dot"},
            {"kind": "wire", "points": [[900, 1200], [900, 1650]]},
            {"kind": "wire", "name": "C", "points": [[300, 1950], [1500, 1950]]},
            {"kind": "wire", "points": [[900, 1950], [900, 2400], [1200, 2400]]},
            {"kind": "wire", "points": [[900, 2400], [900, 2700]]},
            {"kind": "dot", "at": [900, 2400]},
            {"kind": "bus", "name": "M", "points": [[2100, 300], [2100, 2700]]},
            {"kind": "wire", "name": "D", "points": [[1500, 600], [2100, 600]]},
            {"kind": "dot", "at": [2100, 600], "size": 120}]})js",
                                     &error);
        QVERIFY2(lay, qPrintable(error));
        FormState state("x");
        for (const char* n : {"A", "A2", "B", "C", "D"}) state.SetBorderColor(n, ActiveColour);
        const QString found = CheckCircuitColours(*lay, ReadCircuit(*lay), state).join("\n");
        QVERIFY2(found.contains("junction dot Shape4(0) is #404040 on B, which is painted red"),
                 qPrintable(found));
        QVERIFY2(found.contains("junction dot item at 855,2355 is #404040"), qPrintable(found));
        QVERIFY2(!found.contains("855,405"), qPrintable(found));
        QVERIFY2(!found.contains("2040,540"), qPrintable(found));
        QCOMPARE(found.count("junction dot"), 2);
        // Painted with its line, the named dot passes.
        state.SetBorderColor("Shape4(0)", ActiveColour);
        state.SetFillColor("Shape4(0)", ActiveColour);
        QCOMPARE(
            CheckCircuitColours(*lay, ReadCircuit(*lay), state).join("\n").count("junction dot"),
            1);
    }

    // The reader takes every wire that ends on a gate's back, wherever along it, and names every
    // gate with a pin it cannot read.
    void theReaderNamesEveryUnreadPin() {
        const QString head = R"({"format": 2, "form": "x", "items": [)";
        const QString out = R"(, {"kind": "wire", "points": [[1350, 750], [1800, 750]]}]})";
        const struct {
            QString items;
            QString unread;  // empty: every pin read
        } cases[] = {
            // An input that stops four pixels short of the back is no input.
            {R"({"kind": "gate", "rect": [900, 600, 450, 300], "gate": "and"},
                {"kind": "wire", "points": [[300, 675], [900, 675]]},
                {"kind": "wire", "points": [[300, 825], [840, 825]]})" +
                 out,
             "gate at 900,600: 1 of its 2 input pins have no wire"},
            {R"({"kind": "gate", "rect": [900, 600, 450, 300], "gate": "and", "inputs": 3},
                {"kind": "wire", "points": [[300, 675], [900, 675]]},
                {"kind": "wire", "points": [[300, 825], [900, 825]]})" +
                 out,
             "gate at 900,600: 1 of its 3 input pins have no wire"},
            {R"({"kind": "gate", "rect": [900, 600, 450, 300], "gate": "and"},
                {"kind": "wire", "points": [[300, 630], [900, 630]]},
                {"kind": "wire", "points": [[300, 750], [900, 750]]},
                {"kind": "wire", "points": [[300, 870], [900, 870]]})" +
                 out,
             "gate at 900,600: 3 wires end on its back for 2 input pins"},
            {R"({"kind": "gate", "rect": [900, 600, 450, 300], "gate": "and"},
                {"kind": "wire", "points": [[300, 675], [900, 675]]},
                {"kind": "wire", "points": [[300, 825], [900, 825]]},
                {"kind": "wire", "points": [[1500, 750], [1800, 750]]}]})",
             "gate at 900,600: no wire or bus at its output"},
            {R"({"kind": "gate", "rect": [900, 600, 450, 300], "gate": "and", "inverted": [0]},
                {"kind": "wire", "points": [[300, 825], [900, 825]]},
                {"kind": "wire", "points": [[300, 735], [990, 735]]})" +
                 out,
             "no wire ends at the bubble of input 0"},
            // Inputs anywhere on the curved back of an or gate, off its pin places.
            {R"({"kind": "gate", "rect": [900, 300, 450, 900], "gate": "or", "inputs": 3},
                {"kind": "wire", "points": [[300, 330], [900, 330]]},
                {"kind": "wire", "points": [[300, 720], [960, 720]]},
                {"kind": "wire", "points": [[300, 1110], [930, 1110]]})" +
                 out,
             ""},
            // A driver turned down whose tip lies on a bus: the bus is its output.
            {R"({"kind": "gate", "rect": [900, 300, 240, 240], "gate": "buffer", "facing": "down"},
                {"kind": "wire", "points": [[1020, 0], [1020, 300]]},
                {"kind": "wire", "points": [[600, 420], [900, 420]]},
                {"kind": "bus", "points": [[300, 540], [1800, 540]]}]})",
             ""},
        };
        for (const auto& c : cases) {
            QString error;
            const auto lay = ParseLayout((head + c.items).toUtf8(), &error);
            QVERIFY2(lay, qPrintable(error + "\n" + c.items));
            const Circuit circuit = ReadCircuit(*lay);
            const QString found = UnreadPins(*lay, circuit).join("\n");
            if (c.unread.isEmpty()) {
                QVERIFY2(found.isEmpty(), qPrintable(found + "\n" + c.items));
            } else {
                QVERIFY2(found.contains(c.unread), qPrintable(found + "\n" + c.items));
            }
        }
        // The or gate's inputs in order along its back; the driver's bus, input and enable.
        QString error;
        const auto lay = ParseLayout((head + cases[5].items).toUtf8(), &error);
        const Circuit orGate = ReadCircuit(*lay);
        QCOMPARE(orGate.gates.first().inputSegments, (QVector<int>{0, 1, 2}));
        const auto driver = ParseLayout((head + cases[6].items).toUtf8(), &error);
        const Circuit d = ReadCircuit(*driver);
        QCOMPARE(d.gates.first().inputSegments, QVector<int>{0});
        QCOMPARE(d.gates.first().enableSegment, 1);
        QCOMPARE(d.gates.first().outputSegment, 2);
        QVERIFY(d.netBus[d.gates.first().output]);
        // An enable that ends on the middle of a driver's slanted side, coming from below.
        const auto side = ParseLayout((head + R"(
            {"kind": "gate", "rect": [900, 300, 450, 480], "gate": "buffer"},
            {"kind": "wire", "points": [[300, 540], [900, 540]]},
            {"kind": "wire", "points": [[1350, 540], [1800, 540]]},
            {"kind": "wire", "points": [[1125, 1200], [1125, 660]]}]})")
                                          .toUtf8(),
                                      &error);
        QVERIFY2(side, qPrintable(error));
        const Circuit sc = ReadCircuit(*side);
        QCOMPARE(sc.gates.first().enableSegment, 2);
        QCOMPARE(UnreadPins(*side, sc), QStringList());
    }

    // A multiplexer, a decoder and an encoder are read from their pins and judged as gates are:
    // each painted output is its block's function of the painted inputs (the small drawing in
    // tests/gui/data/circuit/blocks.json).
    void blocksAreJudgedAsGatesAre() {
        const std::optional<Layout> lay = Fixture("blocks");
        QVERIFY(lay);
        const Circuit c = ReadCircuit(*lay);
        QCOMPARE(UnreadPins(*lay, c), QStringList());
        QCOMPARE(c.blocks.size(), 3);
        const struct {
            const char* what;
            const char* red;    // the wires painted red; every other named wire is blue
            const char* fault;  // empty: the colours agree
        } cases[] = {
            // The decoder: 1 at the output its code numbers while enabled, none while disabled.
            {"code 10", "A1 DE Y2", ""},
            {"code 10, output 1 red too", "A1 DE Y1 Y2",
             "decoder box \"DC\" at 1500,300: inputs s1 A1 red, s0 A0 blue, E DE red give output "
             "1 blue but Y1 is painted red"},
            {"disabled", "A1 A0 Y3", "give output 3 blue but Y3 is painted red"},
            // The multiplexer: the selected input while enabled, 0 while disabled.
            {"input 1 selected", "MS M1 ME MQ", ""},
            {"input 0 selected", "M1 ME", ""},
            {"input 1 selected, output blue", "MS M1 ME",
             "mux box \"MP\" at 1500,1800: inputs d0 M0 blue, d1 M1 red, s0 MS red, E ME red give "
             "output 0 red but MQ is painted blue"},
            {"disabled multiplexer", "MS M1 MQ", "give output 0 blue but MQ is painted red"},
            // The encoder: the number of its highest input at 1 as its code; no input gives 00.
            {"inputs 2 and 1", "C2 C1 CE K1", ""},
            {"inputs 2 and 1 as a plain or", "C2 C1 CE K1 K0",
             "encoder box \"CD\" at 1500,3300: inputs d3 C3 blue, d2 C2 red, d1 C1 red, d0 C0 "
             "blue, E CE red give output 0 blue but K0 is painted red"},
            {"no input", "CE", ""},
            {"input 0 alone", "C0 CE", ""},
            {"input 3 over 0", "C3 C0 CE K1 K0", ""},
            {"no input, code 01", "CE K0", "give output 0 blue but K0 is painted red"},
        };
        QStringList named;
        for (const LayoutItem& it : lay->items) {
            if (!it.name.isEmpty()) named << it.name;
        }
        for (const auto& k : cases) {
            FormState state("blocks");
            const QStringList red = QString(k.red).split(' ');
            for (const QString& n : named)
                state.SetBorderColor(n.toStdString(),
                                     red.contains(n) ? ActiveColour : InactiveColour);
            Judging judging;
            const QString found = CheckCircuitColours(*lay, c, state, &judging).join("\n");
            if (QString(k.fault).isEmpty()) {
                QVERIFY2(found.isEmpty(), qPrintable(QString(k.what) + ": " + found));
                QCOMPARE(judging.judged.size(), 3);
            } else {
                QVERIFY2(found.contains(k.fault), qPrintable(QString(k.what) + ": " + found));
                QCOMPARE(found.count('\n'), 0);
            }
        }
        // An input painted neither red nor blue above the highest one at 1 leaves the code open:
        // the encoder is not judged, and says why.
        FormState state("blocks");
        for (const char* n : {"C2", "CE", "K0"}) state.SetBorderColor(n, ActiveColour);
        for (const char* n : {"C1", "C0", "K1"}) state.SetBorderColor(n, InactiveColour);
        Judging judging;
        QCOMPARE(CheckCircuitColours(*lay, c, state, &judging), QStringList());
        const int encoder = c.blocks[2].item;
        QVERIFY(!judging.judged.contains(encoder));
        QCOMPARE(judging.why.value(encoder),
                 QString("inputs painted neither red nor blue leave its outputs open"));
    }

    // Comparators, and blocks with buses at their pins, read the words their labels show: a
    // comparator's output against its operands (bit pins, one-bit operands, words), a
    // multiplexer's word out against the selected word in, a decoder's outputs against a code
    // word, through the caller's numbering where the drawing numbers none (the small drawing in
    // tests/gui/data/circuit/words.json).
    void wordsAreReadFromTheirLabels() {
        const std::optional<Layout> lay = Fixture("words");
        QVERIFY(lay);
        const Circuit c = ReadCircuit(*lay);
        QCOMPARE(UnreadPins(*lay, c), QStringList());
        QCOMPARE(c.blocks.size(), 6);
        // The bottom decoder's outputs, top to bottom: codes 10, 20 and 30.
        const CodeNumbering numbering = [](const Layout&, int box, std::uint32_t code) {
            (void)box;
            return std::optional<int>(code == 0x10 ? 0 : code == 0x20 ? 1 : code == 0x30 ? 2 : -1);
        };
        const struct {
            const char* what;
            const char* captions;  // label=caption; the others as drawn, where all is blue
            const char* red;       // the wires painted red; every other named wire is blue
            const char* fault;     // empty: the colours agree
        } cases[] = {
            // a1 a0 > b1 b0.
            {"10 over 01", "", "A1 B0 GT", ""},
            {"10 over 01, output blue", "", "A1 B0",
             "comparator box \"CMP\" at 1500,300: inputs b1 B1 blue, b0 B0 red, a1 A1 red, a0 A0 "
             "blue give output 0 red but GT is painted blue"},
            {"10 against 10", "", "A1 B1 GT", "give output 0 blue but GT is painted red"},
            // WCR = 0, from its label and its two bits drawn: done painted inverted is refused.
            {"WCR 0", "WCR=0000", "ZQ", ""},
            {"WCR 0, done blue", "WCR=0000", "",
             "comparator box \"= 0\" at 1500,1800: inputs a15 Z15 blue, a0 Z0 blue, a WCR 0 give "
             "output 0 red but ZQ is painted blue"},
            {"WCR 8001", "WCR=8001", "Z15 Z0", ""},
            {"WCR 0100", "WCR=0100", "ZQ", "give output 0 blue but ZQ is painted red"},
            {"bit 15 against its word", "WCR=0000", "Z15 ZQ",
             "a15 Z15 is painted red but WCR shows bit 15 at 0"},
            {"WCR unread", "WCR=highZ", "", ""},
            // Bits 2 and 1 of each bit string, bit by bit: 11 against 01.
            {"bit by bit", "AB=0110 GA=0010", "E0", ""},
            {"bit by bit, bit 1 red", "AB=0110 GA=0010", "E0 E1",
             "give output 1 blue but E1 is painted red"},
            // The multiplexer of words.
            {"word 0 selected", "D=1234 P=5678 Q=1234", "ME", ""},
            {"word 1 selected", "D=1234 P=5678 Q=5678", "MS ME", ""},
            {"word 0 selected, word 1 out", "D=1234 P=5678 Q=5678", "ME",
             "mux box \"MP\" at 3900,300: inputs s0 MS blue, d1 P 5678, d0 D 1234, E ME red give "
             "1234 but Q shows 5678"},
            {"an undriven word selected", "D=highZ Q=1111", "ME", ""},
            // Bits 9 and 8 of IR number the decoder's outputs.
            {"code 10", "IR=0200", "M2", ""},
            {"code 10, output 0 red", "IR=0200", "M0 M2",
             "decoder box \"DC\" at 3900,1500: inputs s IR 2 give output 0 blue but M0 is "
             "painted red"},
            // The caller numbers the outputs of a code word.
            {"code 20", "OP=0020", "O1", ""},
            {"code 20, output 0", "OP=0020", "O0 O1", "give output 0 blue but O0 is painted red"},
            {"code 40 raises none", "OP=0040", "O2", "give output 2 blue but O2 is painted red"},
        };
        QStringList named;
        for (const LayoutItem& it : lay->items) {
            if (it.isWire() && !it.name.isEmpty()) named << it.name;
        }
        for (const auto& k : cases) {
            FormState state("words");
            const QStringList red = QString(k.red).split(' ', Qt::SkipEmptyParts);
            for (const QString& n : named)
                state.SetBorderColor(n.toStdString(),
                                     red.contains(n) ? ActiveColour : InactiveColour);
            for (const QString& pair : QString(k.captions).split(' ', Qt::SkipEmptyParts))
                state.SetCaption(pair.section('=', 0, 0).toStdString(),
                                 pair.section('=', 1).toStdString());
            Judging judging;
            const QString found =
                CheckCircuitColours(*lay, c, state, &judging, numbering).join("\n");
            if (QString(k.fault).isEmpty()) {
                QVERIFY2(found.isEmpty(), qPrintable(QString(k.what) + ": " + found));
            } else {
                QVERIFY2(found.contains(k.fault), qPrintable(QString(k.what) + ": " + found));
                QCOMPARE(found.count('\n'), 0);
            }
        }
        // All six judged on a state that reads every word; without the numbering the bottom
        // decoder is not, and says why.
        FormState state("words");
        for (const QString& n : named) state.SetBorderColor(n.toStdString(), InactiveColour);
        state.SetCaption("IR", "0000");
        state.SetBorderColor("M0", ActiveColour);
        Judging judging;
        QCOMPARE(CheckCircuitColours(*lay, c, state, &judging, numbering), QStringList());
        QCOMPARE(judging.judged.size(), 6);
        judging = {};
        QCOMPARE(CheckCircuitColours(*lay, c, state, &judging), QStringList());
        QCOMPARE(judging.judged.size(), 5);
        QCOMPARE(judging.why.value(c.blocks[5].item),
                 QString("inputs painted neither red nor blue leave its outputs open"));
        // The reader names a value label that is not drawn and an operand's bit drawn at another.
        QFile f(QString(DRIMO_GUI_TEST_DATA) + "/circuit/words.json");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        const struct {
            const char* from;
            const char* to;
            const char* unread;
        } broken[] = {
            {R"("values": {"a": "WCR"})", R"("values": {"a": "WCX"})",
             "its value label WCX (of a) is not drawn"},
            {R"("left": ["b1", "b0"])", R"("left": ["b0", "b1"])", "\"b1\" is drawn at its pin b0"},
        };
        for (const auto& k : broken) {
            QString changed = text;
            QVERIFY2(changed.contains(k.from), k.from);
            changed.replace(k.from, k.to);
            QString error;
            const auto bad = ParseLayout(changed.toUtf8(), &error, "words");
            QVERIFY2(bad, qPrintable(error));
            const QString found = UnreadPins(*bad, ReadCircuit(*bad)).join("\n");
            QVERIFY2(found.contains(k.unread), qPrintable(found));
        }
    }

    // A block whose pins cannot be read is named, as a gate is: no "pins", fewer or more wires
    // on a side than its pins there, or a number drawn at a pin that its role contradicts.
    void theReaderNamesEveryUnreadBlock() {
        QFile f(QString(DRIMO_GUI_TEST_DATA) + "/circuit/blocks.json");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        const struct {
            const char* from;
            const char* to;
            const char* unread;
        } cases[] = {
            {R"(, "pins": {"left": ["d0", "d1"], "top": ["s0"], "right": ["q"], "bottom": ["E"]})",
             "",
             "mux box \"MP\" at 1500,1800: its layout names no \"pins\" for the wires that end "
             "on it (2 on its left side, 1 on its top side, 1 on its right side, 1 on its bottom "
             "side)"},
            {R"("left": ["s1", "s0"], "top": ["E"])",
             R"("left": ["s1", "s0"], "top": ["E"], "bottom": ["-"])",
             "0 wires end on its bottom side for 1 pins"},
            {R"({"kind": "wire", "name": "A0", "points": [[900, 750], [1500, 750]]},)", "",
             "decoder box \"DC\" at 1500,300: 1 wires end on its left side for 2 pins"},
            {R"("right": ["q0", "q1", "q2", "q3"])", R"("right": ["q3", "q2", "q1", "q0"])",
             "\"0\" is drawn at its pin q3"},
        };
        for (const auto& k : cases) {
            QString changed = text;
            QVERIFY2(changed.contains(k.from), k.from);
            changed.replace(k.from, k.to);
            QString error;
            const auto lay = ParseLayout(changed.toUtf8(), &error, "blocks");
            QVERIFY2(lay, qPrintable(error));
            const QString found = UnreadPins(*lay, ReadCircuit(*lay)).join("\n");
            if (QString(k.unread).isEmpty()) {
                QVERIFY2(found.isEmpty(), qPrintable(found));
            } else {
                QVERIFY2(found.contains(k.unread), qPrintable(found));
            }
        }
    }

    // Window 1143's maskable encoder as it was painted before: each code line a plain OR of two
    // request flip-flops, not the code of the masked requests the encoder is drawn with. The check
    // refuses it along a masked request (a code bit red while no masked request is) and along
    // two requests at once (code 11 for irm2 and irm1, and bit 0's open buffer against M0).
    void theCheckRefusesTheOldEncoderColours() {
        const auto lay = LoadLayout("v3_1143");
        QVERIFY(lay);
        std::vector<Drawn> old{Read("v3_1143", *lay)};
        old[0].paint = OldInterruptAddress;
        Findings found;
        QStringList missed;
        const std::vector<Program> programs = Programs();
        for (const Program& p : programs) {
            if (p.name == std::string("a masked request"))
                PaintRun(p, kConfigurations[0], 0, 2000, 1, old, found, missed, nullptr);
            if (p.name == std::string("KP1.1 and KP2.1 at once, fixed entries"))
                PaintRun(p, kConfigurations[1], 0, 2000, 1, old, found, missed, nullptr);
        }
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join("\n")));
        const QString report = Report(found);
        qInfo().noquote() << report;
        for (const char* fault :
             {"d1 Line31(1) blue, d0 Line32(1) blue, E Line28(1) red give output 0 blue but "
              "Line26(1) is painted red  (a masked request",
              "d2 Line30(1) red, d1 Line31(1) red, d0 Line32(1) blue, E Line28(1) red give output "
              "0 "
              "blue but Line26(1) is painted red  (KP1.1 and KP2.1 at once",
              "buffer gate at 5460,5430: inputs Line26(1) red give red but "
              "Line27(0)/Line27(4)/Line27(12)/Line27(8) is painted blue"})
            QVERIFY2(report.contains(fault), qPrintable(QString(fault) + "\n" + report));
        // Painted as it is now, the same runs agree.
        old[0].paint = FindPainter("v3_1143");
        found.clear();
        for (const Program& p : programs) {
            if (p.name == std::string("a masked request"))
                PaintRun(p, kConfigurations[0], 0, 2000, 1, old, found, missed, nullptr);
            if (p.name == std::string("KP1.1 and KP2.1 at once, fixed entries"))
                PaintRun(p, kConfigurations[1], 0, 2000, 1, old, found, missed, nullptr);
        }
        QVERIFY2(found.empty(), qPrintable(Report(found)));
    }

    // Each comparator and each block of words refuses its painter spoilt by one line or word:
    // 1723's done painted inverted against its "= 0", 1116's LOAD and regind, a multiplexer's
    // word out showing the other word in, a comparator's output turned or painted from the wrong
    // bit (183's address comparators).
    void theBlocksOfWordsRefuseASpoiltPainter() {
        const struct {
            const char* form;
            const char* program;
            int config;
            int kind;
            WindowPainter spoilt;
            const char* fault;
        } cases[] = {
            {k1723, "DMA burst", 0, 0,
             [](const PaintContext& ctx, FormState& f) {
                 PaintAsIs<k1723>(ctx, f);
                 Invert(f, {"Line33(8)"});
             },
             "v3_1723 (unit 9): comparator box \"= 0\" at 1350,2820: inputs a15 Line33(9) blue, a0 "
             "Line33(10) "},
            {k1116, "default program", 0, 0,
             [](const PaintContext& ctx, FormState& f) {
                 PaintAsIs<k1116>(ctx, f);
                 Invert(f, {"Line35"});
             },
             "v3_1116: decoder box \"DC\" at 5400,600: inputs s Label3(12) "},
            {k1116, "default program", 0, 0,
             [](const PaintContext& ctx, FormState& f) {
                 PaintAsIs<k1116>(ctx, f);
                 Invert(f, {"Line32"});
             },
             "v3_1116: decoder box \"DC\" at 5400,2550: inputs s Label3(12) "},
            {k1131, "default program", 0, 0,
             [](const PaintContext& ctx, FormState& f) {
                 PaintAsIs<k1131>(ctx, f);
                 ShowWordOf(f, "Label22(13)", "Label22(11)");
             },
             "v3_1131: mux box \"MP\" at 6300,1350: inputs s0 Line13/Line18(0)/Line18(1) "},
            {k1151, "default program", 0, 0,
             [](const PaintContext& ctx, FormState& f) {
                 PaintAsIs<k1151>(ctx, f);
                 ShowWordOf(f, "Label3(3)", "Label3(6)");
             },
             "v3_1151: Shape1(5): inputs E Line2 red"},
            {k1722, "DMA cycle stealing", 0, 0,
             [](const PaintContext& ctx, FormState& f) {
                 PaintAsIs<k1722>(ctx, f);
                 ShowWordOf(f, "Label7(12)", "Label7(1)");
             },
             "v3_1722 (unit 9): mux box \"MP\" at 7200,1350: inputs s0 "},
            {k173, "DMA burst", 0, 0,
             [](const PaintContext& ctx, FormState& f) {
                 PaintAsIs<k173>(ctx, f);
                 Invert(f, {"Line22(21)", "Line22(22)", "Line22(23)"});
             },
             "v3_173 (unit 9): comparator box \"=\" at 2700,1905: inputs a "},
            {k173, "DMA burst", 0, 0,
             [](const PaintContext& ctx, FormState& f) {
                 PaintAsIs<k173>(ctx, f);
                 Invert(f, {"Line22(31)"});
             },
             "v3_173 (unit 9): comparator box \"=\" at 2700,2220: inputs a Label2(38) "},
            {k1141, "KP1.1 interrupt", 0, 0,
             [](const PaintContext& ctx, FormState& f) {
                 PaintAsIs<k1141>(ctx, f);
                 Invert(f, {"Line18(0)", "Line18(1)", "Line18(2)"});
             },
             "v3_1141: comparator box \"CMP\" at 1650,4650: inputs b1 Line23 "},
            {k1731, "DMA1.1 interrupt", 0, 0,
             [](const PaintContext& ctx, FormState& f) {
                 PaintAsIs<k1731>(ctx, f);
                 Invert(f, {"Line41(1)", "Line41(2)"});
             },
             "v3_1731 (unit 9): comparator box \"=0\" at 7500,3690: inputs a Label7(0) "},
            // 1831's "= 0" is a comparator too: a zero output painted from a counter of 1 is
            // refused (drawn as text, nothing compared it).
            {k1831, "KP1.1 interrupt", 0, 0, ZeroAtOne1831,
             "v3_1831 (unit 1): comparator box \"=0\" at 3480,2760: inputs a Label7(0) 1 give "
             "output 0 blue but Line41(1)/Line41(2)/Line41(3) is painted red"},
            // So is 191's zero test of the memory's TIME: access painted from a TIME of 1.
            {k191, "default program", 0, 0, ZeroAtOne191,
             "v3_191: comparator box \"=0\" at 6750,5445: inputs a Label7(0) 1 give output 0 blue "
             "but Line41(0)/Line41(1) is painted red"},
            // 183's address comparators (drawn as text, nothing compared them): ABUS11's output
            // painted from ABUS6's comparison, and one bit of ABUS10..7's turned.
            {k183, "default program", 0, 0,
             [](const PaintContext& ctx, FormState& f) {
                 PaintAsIs<k183>(ctx, f);
                 PaintAs(f, {"Line22(21)", "Line22(22)", "Line22(23)"}, "Line22(24)");
             },
             "v3_183 (unit 1): comparator box \"=\" at 2310,1680: inputs b "
             "Line22(12)/Line22(13)/Line22(16) blue, a Line22(5)/Line22(6)/Line22(7) blue give "
             "output 0 red but Line22(21)/Line22(22)/Line22(23) is painted blue"},
            {k183, "default program", 0, 0,
             [](const PaintContext& ctx, FormState& f) {
                 PaintAsIs<k183>(ctx, f);
                 Invert(f, {"Line22(30)"});
             },
             "v3_183 (unit 1): comparator box \"=\" at 2790,1680: inputs b Label2(4) 2, a "
             "Label2(38) 2 give output 1 red but Line22(30) is painted blue"},
            // 183's ABUS13 painted from ABUS12: only an address whose top bits are 1101 tells,
            // which the runs of 0000 and 1111 alone never put there.
            {k183, "every address bit both ways", 0, 0,
             [](const PaintContext& ctx, FormState& f) {
                 PaintAsIs<k183>(ctx, f);
                 PaintAs(f, {"Line22(10)"}, "Line22(11)");
             },
             "v3_183 (unit 1): and gate at 270,1590: inputs Line22(11) red, Line22(10) red, "
             "Line22(14) red, Line22(15) red give red but Line22(20) is painted blue"},
        };
        for (const auto& k : cases) {
            const Swept swept =
                SweepSpoilt(k.form, k.program, kConfigurations[k.config], k.kind, k.spoilt);
            QVERIFY2(swept.missed.isEmpty(), qPrintable(swept.missed.join("\n")));
            const QString report = Report(swept.found);
            QVERIFY2(report.contains(k.fault), qPrintable(QString(k.fault) + "\n" + report));
        }
    }

    // Each row runs as a test of its own in the ci preset, on every clock, from the lists in
    // tests/CMakeLists.txt: a row missing there is never swept on every clock.
    void everyRowIsListedForItsOwnTest() {
        QFile f(QString(DRIMO_SOURCE_DIR) + "/tests/CMakeLists.txt");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QStringList listed;
        // The sanitizer build's spread lists a few of them again.
        static const QRegularExpression list("set\\(rows_(?!spread)\\w+([^)]*)\\)");
        for (auto m = list.globalMatch(text); m.hasNext();)
            listed << m.next().captured(1).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        static const QRegularExpression row("^[\\w-]+/\\d+$");
        listed = listed.filter(row);
        QStringList rows;
        const std::vector<Program> programs = Programs();
        for (int c = 0; c < static_cast<int>(std::size(kConfigurations)); ++c) {
            for (int p = 0; p < static_cast<int>(programs.size()); ++p) {
                if (RunsIn(programs[p], kConfigurations[c]))
                    rows << QString("%1/%2").arg(kConfigurations[c].name).arg(p);
            }
        }
        std::sort(listed.begin(), listed.end());
        std::sort(rows.begin(), rows.end());
        QCOMPARE(listed, rows);
    }

    // The clocked elements refuse their painters spoilt by one input: a clear painted inverted, a
    // load painted off while the register loads, a clear drawn without one of its inputs.
    void theClockedElementsRefuseASpoiltPainter() {
        const struct {
            const char* form;
            const char* program;
            int config;
            WindowPainter spoilt;
            const char* fault;
        } cases[] = {
            {"v3_1133", "default program", 0, InvertedClear1133,
             "v3_1133: register \"rd\" at 2850,600: its inputs"},
            {"v3_1131", "default program", 0, MarLoadOff1131,
             "v3_1131: register \"MAR\" at 1800,1500: its inputs D Label22(5) 100, mr Line1(0) "
             "red, ld Line21 blue give 0000 at its edge, but it shows 0100 after it"},
            {"v3_1831", "KP1.1 and KP1.2 interrupts", 1, ThirdClear1831<true>,
             "v3_1831 (unit 1): and gate at 6450,2700: inputs Line47(0) red, Line47(1) blue give "
             "blue but Line48(0)/Line48(1)/Line48(2) is painted red"},
            {"v3_1831", "KP1.1 and KP1.2 interrupts", 1, ThirdClear1831<false>,
             "v3_1831 (unit 1): register \"FFintr\" at 5850,1110: its inputs"},
        };
        for (const auto& k : cases) {
            const Swept swept =
                SweepSpoilt(k.form, k.program, kConfigurations[k.config], 0, k.spoilt);
            QVERIFY2(swept.missed.isEmpty(), qPrintable(swept.missed.join("\n")));
            const QString report = Report(swept.found);
            QVERIFY2(report.contains(k.fault), qPrintable(QString(k.fault) + "\n" + report));
        }
    }

    // Every gate of every drawn window is read whole.
    void everyGateIsRead() {
        QStringList all;
        for (const QString& form : DrawnForms()) {
            const auto lay = LoadLayout(form);
            QVERIFY(lay);
            for (const QString& f : UnreadPins(*lay, ReadCircuit(*lay))) all << form + ": " + f;
        }
        QVERIFY2(all.isEmpty(), qPrintable("\n" + all.join("\n")));
    }

    // Every drawn window agrees with its own colours along the runs, one row per configuration
    // and program (the ci suite runs each row as a test of its own, side by side).
    void everyDrawingAgreesWithItsColours_data() {
        QTest::addColumn<int>("config");
        QTest::addColumn<int>("program");
        const std::vector<Program> programs = Programs();
        for (int c = 0; c < static_cast<int>(std::size(kConfigurations)); ++c) {
            for (int p = 0; p < static_cast<int>(programs.size()); ++p) {
                if (!RunsIn(programs[p], kConfigurations[c])) continue;
                QTest::addRow("%s/%d", kConfigurations[c].name, p) << c << p;
            }
        }
    }
    void everyDrawingAgreesWithItsColours() {
        if (qEnvironmentVariableIsSet("DRIMO_ROWS_APART"))
            QSKIP("each row runs as a test of its own");
        QFETCH(int, config);
        QFETCH(int, program);
        static std::vector<Drawn> forms = [] {
            std::vector<Drawn> all;
            for (const QString& form : DrawnForms()) {
                if (auto lay = LoadLayout(form)) all.push_back(Read(form, *lay));
            }
            return all;
        }();
        QCOMPARE(forms.size(), static_cast<std::size_t>(DrawnForms().size()));
        const Swept swept = Sweep(kConfigurations[config], Programs()[program], forms);
        RowsSwept().insert({config, program});
        // A run that did not do its work proves nothing by its colours.
        QVERIFY2(swept.missed.isEmpty(), qPrintable("\n" + swept.missed.join("\n")));
        const Findings& found = swept.found;
        if (!found.empty()) qWarning().noquote() << "\n" + Report(found);
        QVERIFY2(found.empty(), qPrintable("\n" + Report(found)));
    }

    // What the never-judged table says of its gates holds: no control unit raises Xout, Yout or
    // MARout, and the ALU window paints only the enables of its detail frames' class gates.
    void theNeverJudgedReasonsHold() {
        using MS = MicroSignal;
        const auto raises = [](const MicroSignalSet& set) {
            return set.Has(MS::Xout) || set.Has(MS::Yout) || set.Has(MS::MARout);
        };
        for (const MixedStoreWord& w : ControlStoreDecoded) QVERIFY(!raises(w.control.signalSet));
        for (const VerticalStoreWord& w : VerticalStoreDecoded)
            QVERIFY(!raises(w.control.signalSet));
        for (const VerticalStoreWord& w : NanoStoreDecoded) QVERIFY(!raises(w.control.signalSet));
        for (const HwPuSignal& p : kHwPuSignals) {
            QVERIFY(p.field != &CpuSignals::Xout && p.field != &CpuSignals::Yout &&
                    p.field != &CpuSignals::MARout);
        }
        NullHost host;
        Simulation s{host};
        s.Cfg_SetDefaults();
        s.TakeSnapshot();
        PainterPen pen;
        pen.SetDefault();
        pen.ApplyDefault();
        FormState state("v3_1121");
        FindPainter("v3_1121")(PaintContext{s.snapshot, pen, 0}, state);
        for (const char* enable : {"Line25(7)", "Line25(9)", "Line25(12)", "Line25(15)"})
            QVERIFY2(state.BorderColor(enable).has_value(), enable);
        for (const char* data : {"Line25(0)", "Line25(1)", "Line25(2)", "Line25(3)", "Line25(4)",
                                 "Line25(5)", "Line25(6)", "Line25(8)", "Line25(10)", "Line25(11)",
                                 "Line25(13)", "Line25(14)", "Line25(16)"})
            QVERIFY2(!state.BorderColor(data).has_value(), data);
    }

    // The runs above judge every gate somewhere: a gate whose inputs or output are never painted
    // red or blue at one time is a gate the check cannot see, and so a fault of its own.
    void everyGateIsJudgedAlongTheRuns() {
        if (kSpread)
            QSKIP(
                "a spread of clocks judges fewer gates: the plain build's runs are the ones "
                "counted");
        std::vector<Drawn> forms;
        for (const QString& form : DrawnForms()) {
            if (auto lay = LoadLayout(form)) forms.push_back(Read(form, *lay));
        }
        // The rows not run in this process (run on its own, or the rows run apart) are run here.
        QStringList missed;
        const std::vector<Program> programs = Programs();
        for (int c = 0; c < static_cast<int>(std::size(kConfigurations)); ++c) {
            for (int p = 0; p < static_cast<int>(programs.size()); ++p) {
                if (!RunsIn(programs[p], kConfigurations[c]) || RowsSwept().contains({c, p}))
                    continue;
                missed << Sweep(kConfigurations[c], programs[p], forms).missed;
                RowsSwept().insert({c, p});
            }
        }
        QVERIFY2(missed.isEmpty(), qPrintable("\n" + missed.join("\n")));
        QStringList faults;
        std::set<const Unjudged*> used;
        for (const Drawn& d : forms) {
            const Judging& j = Judged()[d.form];
            for (const Circuit::Gate& g : d.circuit.gates) {
                const LayoutItem& it = d.layout.items[g.item];
                if (Still(d, g) || OfBuses(d, g)) continue;
                const Unjudged* known = nullptr;
                for (const Unjudged& u : kUnjudged) {
                    if (d.form == u.form && it.rect.left() == u.left && it.rect.top() == u.top)
                        known = &u;
                }
                const QString who =
                    d.form +
                    QString(": %1 at %2,%3").arg(it.gate).arg(it.rect.left()).arg(it.rect.top());
                if (j.judged.contains(g.item)) {
                    if (known != nullptr) faults << who + " is judged now: its allowance goes";
                    continue;
                }
                if (known != nullptr) {
                    used.insert(known);
                    continue;
                }
                faults << who + ": never judged, " + j.why.value(g.item, "never shown");
            }
            // Multiplexers, decoders and encoders likewise; one of buses claims no value.
            for (const Circuit::Block& b : d.circuit.blocks) {
                const LayoutItem& it = d.layout.items[b.item];
                if (Still(d, b) || b.ofBuses) continue;
                const Unjudged* known = nullptr;
                for (const Unjudged& u : kUnjudged) {
                    if (d.form == u.form && it.rect.left() == u.left && it.rect.top() == u.top)
                        known = &u;
                }
                const QString who = d.form + QString(": %1 %2 at %3,%4")
                                                 .arg(b.function, it.caption)
                                                 .arg(it.rect.left())
                                                 .arg(it.rect.top());
                if (j.judged.contains(b.item)) {
                    if (known != nullptr) faults << who + " is judged now: its allowance goes";
                    continue;
                }
                if (known != nullptr) {
                    used.insert(known);
                    continue;
                }
                faults << who + ": never judged, " + j.why.value(b.item, "never shown");
            }
        }
        // Every clocked element is judged across an edge where its inputs change it.
        const bool list = qEnvironmentVariableIsSet("DRIMO_ELEMENTS_LIST");
        std::set<const Unjudged*> elementsUsed;
        for (const Drawn& d : forms) {
            const Judging& j = Judged()[d.form];
            for (const Circuit::Element& e : d.circuit.elements) {
                const LayoutItem& it = d.layout.items[e.item];
                const QString who = d.form + QString(": register \"%1\" at %2,%3")
                                                 .arg(it.caption)
                                                 .arg(it.rect.left())
                                                 .arg(it.rect.top());
                const Unjudged* known = nullptr;
                for (const Unjudged& u : kUnjudgedElements) {
                    if (d.form == u.form && it.rect.left() == u.left && it.rect.top() == u.top)
                        known = &u;
                }
                const bool changed = j.gaveOne.contains(e.item);
                if (list)
                    qInfo().noquote()
                        << who +
                               (changed                     ? ": judged as it changes"
                                : j.judged.contains(e.item) ? ": judged held only"
                                                            : ": never judged") +
                               (known != nullptr ? QString(" (excused: %1)").arg(known->why)
                                                 : QString()) +
                               (changed ? QString() : ", " + j.why.value(e.item));
                if (changed) {
                    if (known != nullptr) faults << who + " is judged now: its allowance goes";
                    continue;
                }
                if (known != nullptr) {
                    elementsUsed.insert(known);
                    continue;
                }
                faults << who +
                              (j.judged.contains(e.item) ? ": judged only where it holds"
                                                         : ": never judged") +
                              ", " + j.why.value(e.item, "never shown");
            }
        }
        // An allowance nothing needs goes, and each says why.
        const auto unneeded = [&](const auto& table, const std::set<const Unjudged*>& needed,
                                  const char* what) {
            for (const Unjudged& u : table) {
                QVERIFY(QString(u.why).size() > 10);
                if (!needed.contains(&u))
                    faults << QString("%1: no %2 at %3,%4 needs its allowance")
                                  .arg(u.form, what)
                                  .arg(u.left)
                                  .arg(u.top);
            }
        };
        unneeded(kUnjudgedElements, elementsUsed, "element");
        for (const BothWays& b : kBothWays) {
            const Drawn* drawn = nullptr;
            for (const Drawn& d : forms) {
                if (d.form == b.form) drawn = &d;
            }
            QVERIFY2(drawn != nullptr, b.form);
            const Judging& j = Judged()[drawn->form];
            bool found = false;
            for (const Circuit::Gate& g : drawn->circuit.gates) {
                const QRectF& r = drawn->layout.items[g.item].rect;
                if (r.left() != b.left || r.top() != b.top) continue;
                found = true;
                if (!j.gaveOne.contains(g.item) || !j.gaveZero.contains(g.item))
                    faults << QString("%1: gate at %2,%3 judged only at %4")
                                  .arg(b.form)
                                  .arg(b.left)
                                  .arg(b.top)
                                  .arg(j.gaveOne.contains(g.item)    ? "1"
                                       : j.gaveZero.contains(g.item) ? "0"
                                                                     : "neither");
            }
            if (!found)
                faults << QString("%1: no gate at %2,%3").arg(b.form).arg(b.left).arg(b.top);
        }
        unneeded(kUnjudged, used, "gate");
        // The whole list as a warning: a failure's own message is cut short.
        if (!faults.isEmpty()) qWarning().noquote() << "\n" + faults.join("\n");
        QVERIFY2(faults.isEmpty(), qPrintable(QString("%1 findings").arg(faults.size())));
    }
};

QTEST_MAIN(CircuitCheckTest)
#include "circuit_check_test.moc"
