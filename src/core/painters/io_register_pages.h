#pragma once
// The register pages of the DMA controllers (172, 1721, 1722, 1723) and of the peripheral
// controllers (182, 1821, 1822). Each page is one table: the parts drawn (registers, flip-flops,
// gates, multiplexers, blocks, texts) and the nets between them, each net with the controls it
// is drawn as and the test its colour follows. The table drives the painter, the window's
// required controls and, through the router below, the drawn layout, so the three cannot
// disagree.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/io_units.h"
#include "core/painters/snapshot_view.h"
#include "core/painters/window_painter.h"

namespace drimo {

// What a page reads of the unit it shows, read once per paint. A unit number outside the page's
// kind reads as an idle unit (everything 0).
struct IoUnitView {
    const DmaSignals* dma = nullptr;  // never null
    const DmaState* dmaState = nullptr;
    const KpSignals* kp = nullptr;
    const KpState* kpState = nullptr;
    const DeviceSignals* device = nullptr;  // the unit's own device
    const DeviceState* deviceState = nullptr;
    const DeviceInputs* deviceIn = nullptr;
    bool dbusDriven = false;
    std::uint16_t dbus = 0;  // the bus value the snapshot shows
};
IoUnitView ReadIoUnit(const SnapshotView& snapshot, int unit);

using IoTest = bool (*)(const IoUnitView&);
using IoWord = std::uint16_t (*)(const IoUnitView&);

struct IoPoint {
    int x = 0, y = 0;
    friend bool operator==(const IoPoint&, const IoPoint&) = default;
};

enum class IoPartKind : std::uint8_t {
    Register,  // register or flip-flop: caption, pins on its left side
    Gate,      // caption is the gate kind; inputs on the back, output in front
    Mux,       // multiplexer: data inputs left, select on top, output right
    Comparator,
    Block,   // a block picture that opens a window: `id` is its control
    Device,  // a plain box with a bold caption (the peripheral device)
    Text,    // a static or named text: `id` names it when it starts with "Label"
};

// A drawn part. Pins are addressed as "<id>.<side><n>" (side L, T, R or B, n from 0, spread
// evenly along that side) or, for a register's named pins, "<id>.<pin>"; a gate's inputs are
// its L pins and its output R0 (facing right) or B0 (facing down).
struct IoPart {
    IoPartKind kind;
    std::string_view id;
    int x, y, w, h;
    std::string_view caption = {};                 // S_CE text; the gate kind for gates
    std::string_view pins = {};                    // register pins, space separated, top to bottom;
                                                   // a mux's or comparator's by side:
                                                   // "left s0; top d1 d0; ..."
    int left = 0, top = 0, right = 0, bottom = 0;  // pin counts per side (gates: inputs)
    std::string_view inverted = {};                // gate inputs drawn inverted: "0", "01"
    std::string_view facing = {};                  // gates, boxes: "down", "up"; default right
    std::string_view english = {};                 // a static text's English, when it differs
    int size = 0;                                  // text size in points (0: the default)
    bool title = false;                            // a block's title: bold and centred
    // A multiplexer's or comparator's value labels, the words on its buses: "d1 Label7(5); q ...";
    // a register's, the word it holds and the word it takes: "Q Label7(1); D Label7(5)".
    std::string_view values = {};
    std::string_view compares = {};  // a comparator's: ">" or "="
    // A register's wires on its other sides, as a box's pins: "bottom S Q".
    std::string_view sides = {};
};

// One end of a net: a pin ("<part>.<pin>"), or a free point where the net's caption stands
// (a `pin` without a dot is that end's own caption).
struct IoEnd {
    std::string_view pin = {};
    int x = 0, y = 0;
};
constexpr IoEnd Pin(std::string_view p) {
    return IoEnd{p, 0, 0};
}
constexpr IoEnd At(int x, int y) {
    return IoEnd{{}, x, y};
}
// A free end with a caption of its own, where a net's ends are named differently.
constexpr IoEnd Named(int x, int y, std::string_view caption) {
    return IoEnd{caption, x, y};
}

enum class IoNetKind : std::uint8_t {
    Bit,     // red when the test holds, else blue
    Tied1,   // always red, written without the pen
    Tied0,   // always blue, written without the pen
    Shared,  // a bus bit: its level, olive while the bus is undriven
    Silver,  // a data path always drawn as a bus value
    Bus,     // a whole bus: value labels and silver, or "highZ" and olive
};

enum class IoBus : std::uint8_t { DBUS, ABUS };

// A piece drawn by hand: for buses and the few wires that no route draws well.
struct IoPiece {
    std::string_view name;
    std::array<IoPoint, 4> points{};  // the unused ones left at {0, 0}
    bool wide = false;                // drawn as a bus
};

// A value label: a register's or path's word, or a bus value.
struct IoValue {
    std::string_view name;
    int x, y, w;
    IoWord word = nullptr;         // nullptr: the bus value of the net it belongs to
    int digits = 4;                // a bus label may show only the last two or one digits
    IoTest literalWhen = nullptr;  // while this holds the label shows `literal` instead
    std::string_view literal = {};
};

// A net: what it connects, the controls it is drawn as, and what colours it.
struct IoNet {
    IoNetKind kind;
    IoTest test = nullptr;
    std::string_view caption = {};  // the signal's name at the free end
    IoEnd from = {};
    std::array<IoEnd, 6> to = {};  // the unused ones left empty
    int trunk = 0;                 // x of the vertical trunk (y of a horizontal one), 0: chosen
    std::array<std::string_view, 8> lines = {};
    std::array<std::string_view, 4> dots = {};
    std::array<std::string_view, 3> arrows = {};  // arrow heads at the sinks, in their order
    std::array<IoPiece, 16> pieces = {};          // hand-drawn pieces, used instead of a route
    IoBus bus = IoBus::DBUS;                      // Shared and Bus nets
    std::array<IoValue, 5> values = {};           // Bus nets: the labels of the bus value
};

// A static wire or bus: a data path no section paints; or the slash of a bus's width mark.
struct IoStatic {
    std::array<IoPoint, 6> points{};
    bool wide = false;
    bool slant = false;
};

struct IoRegisterPage {
    std::string_view form;
    std::span<const IoPart> parts;
    std::span<const IoNet> nets;  // painted in this order
    std::span<const IoValue> values;
    std::span<const IoStatic> statics = {};
};

std::span<const IoRegisterPage> IoRegisterPages();
const IoRegisterPage* FindIoRegisterPage(std::string_view form);

// ---- The drawing a table gives ----

struct RoutedWire {
    std::string name;
    std::vector<IoPoint> points;
    bool wide = false;
};
struct RoutedText {
    std::string caption;
    IoPoint anchor;   // where its wire ends
    char side = 'l';  // where the text stands from the anchor: 'l', 'r', 'a' (above), 'b' (below)
};
struct RoutedArrow {
    std::string name;
    IoPoint end;  // the wire's end the head stands at
    char points = '>';
};
struct RoutedNet {
    std::vector<RoutedWire> wires;
    std::vector<std::pair<std::string, IoPoint>> dots;
    std::vector<RoutedArrow> arrows;
    std::vector<RoutedText> texts;
    std::vector<std::string> controls;  // everything the painter writes for this net
};

// Where a pin is and which way a wire leaves it ('l', 'r', 'u', 'd'). A register's "mr" wire
// ends on its inversion circle, a circle's width left of the edge.
bool IoPinAt(const IoRegisterPage& page, std::string_view pin, IoPoint& at, char& away);

// The nets of a page drawn: every net as wires, dots, arrow heads and its caption. Computed
// once per page.
const std::vector<RoutedNet>& RouteIoRegisterPage(const IoRegisterPage& page);

// Every control the page's painter writes.
std::vector<std::string_view> IoRegisterPageControls(const IoRegisterPage& page);

void PaintIoRegisterPage(const IoRegisterPage& page, const PaintContext& ctx, FormState& form);

void Paint_DmaRegisterFile(const PaintContext& ctx, FormState& form);
void Paint_DmaStatusRegisters(const PaintContext& ctx, FormState& form);
void Paint_DmaDataRegisters(const PaintContext& ctx, FormState& form);
void Paint_DmaCounterRegisters(const PaintContext& ctx, FormState& form);
void Paint_PerConRegisterFile(const PaintContext& ctx, FormState& form);
void Paint_PerConStatusRegisters(const PaintContext& ctx, FormState& form);
void Paint_PerConDataRegisters(const PaintContext& ctx, FormState& form);

}  // namespace drimo
