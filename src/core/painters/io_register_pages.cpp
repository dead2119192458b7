/*
 * Routes and paints the I/O register pages from their tables. ReadIoUnit turns a snapshot and a
 * unit number into a view of that unit's DMA, peripheral controller and device state. IoPinAt
 * turns a "part.pin" reference into a point on the part's outline, snapped to a 15-twip grid.
 * RouteNet either takes a net's hand-drawn pieces or routes its source to its sinks over a single
 * trunk, then names the wires, dots and arrows after the net's tables. RouteIoRegisterPage caches
 * that routing per form, and both IoRegisterPageControls and PaintIoRegisterPage index it in the
 * page's net order. Painting picks a pen for each net from its kind, the unit view and the bus
 * state, then writes the page's value captions.
 */
#include "core/painters/io_register_pages.h"

#include <algorithm>
#include <map>

#include "core/model/machine.h"
#include "core/painters/pen.h"
#include "core/painters/snapshot_entries.h"

namespace drimo {

// Every pointer in the view starts on a default-constructed controller or device and moves to the
// machine's own unit only where IsDmaUnit, IsKpUnit or IsIoDevice accepts the number, so a page
// never has to test for null. Those pointers lead into the snapshot's machine, so the view must
// not outlive it. A missing DBUS entry reads as 0.
IoUnitView ReadIoUnit(const SnapshotView& snapshot, int unit) {
    // A unit the machine does not have reads as one that never did anything.
    static const DmaController kIdleDma{};
    static const PeripheralController kIdleKp{};
    static const PeripheralDevice kIdleDevice{};
    IoUnitView v;
    v.dma = &kIdleDma.sig;
    v.dmaState = &kIdleDma.st;
    v.kp = &kIdleKp.sig;
    v.kpState = &kIdleKp.st;
    v.device = &kIdleDevice.sig;
    v.deviceState = &kIdleDevice.st;
    v.deviceIn = &kIdleDevice.in;
    // A snapshot without a machine keeps all the idle fallbacks, but its bus state is still read
    // below.
    if (const Machine* m = snapshot.machine) {
        const auto d = static_cast<std::size_t>(unit);
        if (IsDmaUnit(unit)) {
            v.dma = &m->io.dma[d].sig;
            v.dmaState = &m->io.dma[d].st;
        }
        if (IsKpUnit(unit)) {
            v.kp = &m->io.kp[d].sig;
            v.kpState = &m->io.kp[d].st;
        }
        if (IsIoDevice(unit)) {
            v.device = &m->io.dev[d].sig;
            v.deviceState = &m->io.dev[d].st;
            v.deviceIn = &m->io.dev[d].in;
        }
    }
    v.dbusDriven = snapshot.Driven(BusLine::DBUS);
    v.dbus = snapshot.Word(entry::DBUS).value_or(0);
    return v;
}

namespace {

// Twips across an inversion circle, as the view draws a gate's bubble and a register's reset.
constexpr int kBubble = 90;

// Rounds to the nearest multiple of 15, with a remainder of 8 rounding up. The double modulo keeps
// the remainder non-negative for negative input. For example, 22 gives 15, 23 gives 30 and -7
// gives 0.
int Snap(int v) {
    const int r = ((v % 15) + 15) % 15;
    return r < 8 ? v - r : v + 15 - r;
}

bool IsOutput(std::string_view pin) {
    return pin == "Q" || pin == "notQ";
}

// The slot of a register pin among the inputs (space separated, top to bottom), or -1, with the
// number of inputs; an output ("Q", "notQ") stands on the right, level with the input listed
// before it, as the view draws it.
int PinIndex(std::string_view pins, std::string_view name, int& count, bool& output) {
    // Worked example: for pins "d ld Q mr", "d" is slot 0, "ld" slot 1, "Q" takes the slot of "ld"
    // (1) and "mr" slot 2, with count 3. An output listed first is clamped to slot 0. If a name
    // appears twice, the last one wins.
    int index = -1;
    count = 0;
    output = false;
    std::size_t i = 0;
    while (i < pins.size()) {
        while (i < pins.size() && pins[i] == ' ') ++i;
        std::size_t j = i;
        while (j < pins.size() && pins[j] != ' ') ++j;
        if (j > i) {
            const std::string_view pin = pins.substr(i, j - i);
            if (pin == name) {
                output = IsOutput(pin);
                index = output ? std::max(count - 1, 0) : count;
            }
            // Only inputs advance the count, so outputs never add a row of their own.
            if (!IsOutput(pin)) ++count;
        }
        i = j;
    }
    return index;
}

// Places slot i of n at the centre of its equal share of a side, at a fraction of (2i+1)/(2n). For
// example, a side 600 high with n = 3 gives offsets of 100, 300 and 500 before snapping.
IoPoint Spread(const IoPart& p, char side, int i, int n) {
    switch (side) {
        case 'L':
            return {p.x, Snap(p.y + p.h * (2 * i + 1) / (2 * n))};
        case 'R':
            return {p.x + p.w, Snap(p.y + p.h * (2 * i + 1) / (2 * n))};
        case 'T':
            return {Snap(p.x + p.w * (2 * i + 1) / (2 * n)), p.y};
        default:
            return {Snap(p.x + p.w * (2 * i + 1) / (2 * n)), p.y + p.h};
    }
}

// Lower-case letters tell which way a wire leaves a pin: l, r, u or d for the left, right, top and
// bottom sides.
char Away(char side) {
    return side == 'L' ? 'l' : side == 'R' ? 'r' : side == 'T' ? 'u' : 'd';
}

}  // namespace

// A pin is written as "id.rest", and only the first part with that id is used. A register resolves
// rest as a pin name and falls back to the side form if the name is not found. Any other part
// expects a side letter followed by a decimal index, such as "T2". The function returns false for
// a missing dot, an unknown id, a bad side or an index out of range, and it leaves at and away
// untouched when it fails.
bool IoPinAt(const IoRegisterPage& page, std::string_view pin, IoPoint& at, char& away) {
    const std::size_t dot = pin.find('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view id = pin.substr(0, dot);
    const std::string_view rest = pin.substr(dot + 1);
    for (const IoPart& p : page.parts) {
        if (p.id != id) continue;
        // Register inputs spread down the left edge and outputs down the right, using the input
        // count as n, so an output lines up with its input.
        if (p.kind == IoPartKind::Register) {
            int n = 0;
            bool output = false;
            const int i = PinIndex(p.pins, rest, n, output);
            if (i >= 0) {
                at = Spread(p, output ? 'R' : 'L', i, std::max(n, 1));
                away = output ? 'r' : 'l';
                // The reset is active low: the view draws its inversion circle outside the
                // edge, and the wire ends on the circle.
                if (rest == "mr") at.x -= kBubble;
                return true;
            }
        }
        if (rest.size() < 2) return false;
        const char side = rest[0];
        int i = 0;
        for (char c : rest.substr(1)) {
            if (c < '0' || c > '9') return false;
            i = i * 10 + (c - '0');
        }
        // Side counts come from the part's own left, right, top and bottom fields. For a gate or
        // comparator, the back side uses the left count whichever way the part faces, and the
        // front side always has one pin.
        int n = side == 'L' ? p.left : side == 'R' ? p.right : side == 'T' ? p.top : p.bottom;
        if (p.kind == IoPartKind::Gate || p.kind == IoPartKind::Comparator) {
            const bool down = p.facing == "down";
            const bool up = p.facing == "up";
            const char back = down ? 'T' : up ? 'B' : 'L';
            const char front = down ? 'B' : up ? 'T' : 'R';
            if (side == back) n = std::max(1, p.left);
            if (side == front) n = 1;
            // Turned a quarter clockwise, the first input comes to the right.
            if (down && side == 'T') i = n - 1 - i;
        }
        // A bad side letter is only rejected here, after the gate adjustments have looked at it.
        if (side != 'L' && side != 'R' && side != 'T' && side != 'B') return false;
        if (i >= n) return false;
        at = Spread(p, side, i, n);
        away = Away(side);
        // A driver's enable enters on its slanted side, half way along it, not at the corner of
        // the box the triangle is drawn in.
        if (p.kind == IoPartKind::Gate && (p.caption == "buffer" || p.caption == "not")) {
            const bool turned = p.facing == "down" || p.facing == "up";
            const char back = p.facing == "down" ? 'T' : p.facing == "up" ? 'B' : 'L';
            const char front = p.facing == "down" ? 'B' : p.facing == "up" ? 'T' : 'R';
            if (side != back && side != front) {
                // For example, a left-facing buffer 200 high moves a top enable down by Snap(50) =
                // 45.
                const int inward = Snap((turned ? p.w : p.h) / 4);
                if (side == 'L') at.x += inward;
                if (side == 'R') at.x -= inward;
                if (side == 'T') at.y += inward;
                if (side == 'B') at.y -= inward;
            }
        }
        // A multiplexer narrows towards its output by a fifth of its length: a select or enable
        // on a slanted side ends on the side, not at the corner of its box.
        if (p.kind == IoPartKind::Mux) {
            const bool turned = p.facing == "down" || p.facing == "up";
            // The shift grows with the pin's distance from the wide end. For example, a
            // right-facing mux 500 wide and 600 high has a depth of 120, so a top pin 250 along
            // drops by Snap(60) = 60.
            const int depth = (turned ? p.w : p.h) / 5;
            if (turned && (side == 'L' || side == 'R')) {
                const int along = p.facing == "down" ? at.y - p.y : p.y + p.h - at.y;
                at.x += (side == 'L' ? 1 : -1) * Snap(depth * along / p.h);
            }
            if (!turned && (side == 'T' || side == 'B')) {
                const int along = p.facing == "left" ? p.x + p.w - at.x : at.x - p.x;
                at.y += (side == 'T' ? 1 : -1) * Snap(depth * along / p.w);
            }
        }
        // A gate with an inverted input draws its body a bubble in from its back: a plain input
        // runs on to the body, so it does not look cut short.
        if (p.kind == IoPartKind::Gate && !p.inverted.empty()) {
            const bool down = p.facing == "down";
            const bool up = p.facing == "up";
            const char back = down ? 'T' : up ? 'B' : 'L';
            // The inverted list holds input digits in the unturned order, so a down-facing gate's
            // reversed index is undone before the lookup.
            const int input = down && side == 'T' ? n - 1 - i : i;
            if (side == back &&
                p.inverted.find(static_cast<char>('0' + input)) == std::string_view::npos) {
                if (down)
                    at.y += kBubble;
                else if (up)
                    at.y -= kBubble;
                else
                    at.x += kBubble;
            }
        }
        return true;
    }
    return false;
}

namespace {

// Swaps x and y, so that a horizontal trunk can be routed with the vertical-trunk code.
IoPoint Swap(IoPoint p) {
    return {p.y, p.x};
}

// One end of a routed net: where it is, which way its wire leaves, and the caption to show if the
// end is free.
struct End {
    IoPoint at;
    char away = 0;  // 0 for a free end
    std::string_view caption;
};

// Drops zero-length and straight-through points.
std::vector<IoPoint> Clean(std::vector<IoPoint> pts) {
    // Compares each point only against the last two points kept. For example, (0,0), (0,10),
    // (0,20) becomes (0,0), (0,20).
    std::vector<IoPoint> out;
    for (const IoPoint& p : pts) {
        if (!out.empty() && out.back() == p) continue;
        if (out.size() >= 2) {
            const IoPoint& a = out[out.size() - 2];
            const IoPoint& b = out.back();
            if ((a.x == b.x && b.x == p.x) || (a.y == b.y && b.y == p.y)) out.pop_back();
        }
        out.push_back(p);
    }
    return out;
}

// Routes a source to its sinks over one vertical trunk at x = tx: the source runs across to the
// trunk, the trunk reaches every sink's height, each sink is met across. Returns the polylines
// and the points where one leaves another.
void RouteTrunk(IoPoint s, const std::vector<IoPoint>& sinks, int tx,
                std::vector<std::vector<IoPoint>>& lines, std::vector<IoPoint>& junctions) {
    // A single sink level with the source is joined directly, and no trunk is drawn.
    if (sinks.size() == 1 && sinks[0].y == s.y) {
        lines.push_back({s, sinks[0]});
        return;
    }
    // The farthest sink ends the main line; one on the other side of the source gets a line of
    // its own from the source's corner.
    std::size_t far = 0;
    for (std::size_t i = 1; i < sinks.size(); ++i) {
        if (std::abs(sinks[i].y - s.y) > std::abs(sinks[far].y - s.y)) far = i;
    }
    // Worked example: a source at (0,300), trunk 150, and sinks at y = 0, 600 and 900. The main
    // line runs to y = 900. The sink at y = 0 gets its own line from the corner (150,300), which
    // becomes a junction. The sink at 600 branches off at (150,600).
    const IoPoint corner{tx, s.y};
    lines.push_back(Clean({s, corner, {tx, sinks[far].y}, sinks[far]}));
    const int farSide = sinks[far].y > s.y ? 1 : -1;
    // Holds sinks.size() until a sink on the opposite side is found.
    std::size_t other = sinks.size();
    for (std::size_t i = 0; i < sinks.size(); ++i) {
        const int side = sinks[i].y > s.y ? 1 : sinks[i].y < s.y ? -1 : 0;
        if (side == -farSide && (other == sinks.size() ||
                                 std::abs(sinks[i].y - s.y) > std::abs(sinks[other].y - s.y))) {
            other = i;
        }
    }
    if (other != sinks.size()) {
        lines.push_back(Clean({corner, {tx, sinks[other].y}, sinks[other]}));
        junctions.push_back(corner);
    }
    // Each remaining sink is met by a straight branch across from the trunk.
    for (std::size_t i = 0; i < sinks.size(); ++i) {
        if (i == far || i == other) continue;
        const IoPoint branch{tx, sinks[i].y};
        lines.push_back(Clean({branch, sinks[i]}));
        // Sinks at the same height share one junction dot.
        if (std::find(junctions.begin(), junctions.end(), branch) == junctions.end())
            junctions.push_back(branch);
    }
}

// Points from the wire's second-to-last point towards its end. Points that are equal give '^'.
char Heading(IoPoint from, IoPoint to) {
    if (to.x > from.x) return '>';
    if (to.x < from.x) return '<';
    return to.y > from.y ? 'v' : '^';
}

// Where a caption stands at a free end, from the way its wire leaves the end.
char TextSide(IoPoint end, IoPoint next) {
    // The caption goes on the side opposite the wire. 'a' and 'b' stand for above and below.
    if (next.x > end.x) return 'l';
    if (next.x < end.x) return 'r';
    return next.y > end.y ? 'a' : 'b';
}

// Dots are recognised by name alone, as anything starting with "Shape".
bool IsDot(std::string_view name) {
    return name.starts_with("Shape");
}

// Splits the polylines until there is one for every name: at a corner first, else along the
// longest.
void SplitToNames(std::vector<std::vector<IoPoint>>& lines, std::size_t names) {
    // Each split adds exactly one line, so the loop ends with exactly names lines. It does nothing
    // when there are already enough.
    while (lines.size() < names) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (lines[i].size() > lines[best].size()) best = i;
        }
        // A polyline with corners splits at its middle point, and the two halves share that point.
        std::vector<IoPoint> a = lines[best];
        if (a.size() > 2) {
            const std::size_t mid = a.size() / 2;
            std::vector<IoPoint> head(a.begin(), a.begin() + static_cast<long>(mid) + 1);
            std::vector<IoPoint> tail(a.begin() + static_cast<long>(mid), a.end());
            lines[best] = head;
            lines.insert(lines.begin() + static_cast<long>(best) + 1, tail);
            continue;
        }
        // Once every line is a single segment, the longest one by Manhattan length is cut. For
        // example, (0,0) to (0,900) becomes (0,0) to (0,300) and (0,300) to (0,900).
        best = 0;
        int longest = -1;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int len =
                std::abs(lines[i][1].x - lines[i][0].x) + std::abs(lines[i][1].y - lines[i][0].y);
            if (len > longest) {
                longest = len;
                best = i;
            }
        }
        const IoPoint p0 = lines[best][0], p1 = lines[best][1];
        // A third of the way: a half tends to land where other wires cross.
        const IoPoint m{Snap(p0.x + (p1.x - p0.x) / 3), Snap(p0.y + (p1.y - p0.y) / 3)};
        lines[best] = {p0, m};
        lines.insert(lines.begin() + static_cast<long>(best) + 1, {m, p1});
    }
}

// When the first piece has a name, the net is taken as drawn. Otherwise its ends are resolved and
// routed. Either way, the result lists its controls as wires, then dots, then arrows.
RoutedNet RouteNet(const IoRegisterPage& page, const IoNet& net) {
    RoutedNet r;
    std::vector<std::string_view> lineNames, dotNames;
    for (std::string_view n : net.lines) {
        if (!n.empty()) lineNames.push_back(n);
    }
    for (std::string_view n : net.dots) {
        if (!n.empty()) dotNames.push_back(n);
    }
    // In drawn mode, dots and "Label" arrows take their first point, and the arrow points from its
    // second point towards its first.
    if (!net.pieces[0].name.empty()) {
        bool first = true;
        for (const IoPiece& p : net.pieces) {
            if (p.name.empty()) continue;
            if (IsDot(p.name)) {
                r.dots.emplace_back(std::string(p.name), p.points[0]);
            } else if (p.name.starts_with("Label")) {
                r.arrows.push_back(
                    {std::string(p.name), p.points[0], Heading(p.points[1], p.points[0])});
            } else {
                std::vector<IoPoint> pts;
                for (std::size_t k = 0; k < p.points.size(); ++k) {
                    // From the third point on, a point at the origin ends the list, so unused
                    // trailing slots are dropped.
                    if (k >= 2 && p.points[k] == IoPoint{}) break;
                    pts.push_back(p.points[k]);
                }
                // The net's caption goes at the start of the first wire only.
                if (first && !net.caption.empty()) {
                    r.texts.push_back({std::string(net.caption), pts[0], TextSide(pts[0], pts[1])});
                }
                first = false;
                r.wires.push_back({std::string(p.name), pts, p.wide});
            }
        }
    } else {
        // A free end shows the net's caption, or its own; a sink only where the source has none.
        const bool freeSource = net.from.pin.find('.') == std::string_view::npos;
        // For a free end, a caption of its own in the pin field replaces the net's caption. A sink
        // only inherits the net caption when the source is pinned.
        const auto endOf = [&](const IoEnd& e, bool sink) {
            End x;
            if (!sink || !freeSource) x.caption = net.caption;
            if (e.pin.find('.') != std::string_view::npos) {
                IoPinAt(page, e.pin, x.at, x.away);
            } else {
                x.at = {e.x, e.y};
                if (!e.pin.empty()) x.caption = e.pin;
            }
            return x;
        };
        const End src = endOf(net.from, false);
        std::vector<End> sinks;
        for (const IoEnd& e : net.to) {
            // A sink entry with no pin at the origin is an unused slot.
            if (e.pin.empty() && e.x == 0 && e.y == 0) continue;
            sinks.push_back(endOf(e, true));
        }
        // A net without sinks produces no wires and no controls.
        if (sinks.empty()) return r;
        // Sinks met across take a vertical trunk; sinks met from above or below a horizontal one.
        const char a = sinks[0].away;
        // The first sink decides the orientation: a pinned sink left or right, or a free sink
        // level with the source or facing a sideways or free source, routes across on a vertical
        // trunk.
        const bool across = a == 'l' || a == 'r' || (a == 0 && sinks[0].at.y == src.at.y) ||
                            (a == 0 && (src.away == 'l' || src.away == 'r' || src.away == 0));
        const auto flip = [&](IoPoint p) { return across ? p : Swap(p); };
        const IoPoint s = flip(src.at);
        std::vector<IoPoint> t;
        for (const End& e : sinks) t.push_back(flip(e.at));
        // A nonzero trunk in the table overrides the choice below.
        int trunk = net.trunk;
        const char srcAway = src.away;
        const bool srcAlong =
            across ? (srcAway == 'u' || srcAway == 'd') : (srcAway == 'l' || srcAway == 'r');
        // Worked example: a source at (0,300) leaving right, with one sink at (1000,600), gives
        // trunk Snap(500) = 495. With several sinks whose nearest x is 600, the trunk is 450: 150
        // short of them on the source's side.
        if (trunk == 0) {
            if (srcAlong) {
                trunk = s.x;
            } else if (!across && (srcAway == 0 || srcAway == 'u' || srcAway == 'd')) {
                trunk = s.x;  // a source met from the side runs straight along its line
            } else if (t.size() == 1) {
                trunk = Snap((s.x + t[0].x) / 2);
            } else {
                int nearest = t[0].x;
                for (const IoPoint& p : t) {
                    nearest = std::abs(p.x - s.x) < std::abs(nearest - s.x) ? p.x : nearest;
                }
                trunk = nearest > s.x ? nearest - 150 : nearest + 150;
            }
        }
        std::vector<std::vector<IoPoint>> lines;
        std::vector<IoPoint> junctions;
        RouteTrunk(s, t, trunk, lines, junctions);
        // Points are flipped back to page coordinates before cleaning, so the collinear test sees
        // the real layout.
        for (auto& l : lines) {
            for (IoPoint& p : l) p = flip(p);
            l = Clean(l);
        }
        for (IoPoint& j : junctions) j = flip(j);
        // Extra lines beyond the named ones are named after the last line name plus "+i", and
        // extra dots after the first name plus "+di".
        SplitToNames(lines, lineNames.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string name = i < lineNames.size()
                                   ? std::string(lineNames[i])
                                   : std::string(lineNames.back()) + "+" + std::to_string(i);
            r.wires.push_back({name, lines[i], false});
        }
        for (std::size_t i = 0; i < junctions.size(); ++i) {
            std::string name = i < dotNames.size()
                                   ? std::string(dotNames[i])
                                   : std::string(lineNames.front()) + "+d" + std::to_string(i);
            r.dots.emplace_back(name, junctions[i]);
        }
        // Arrow heads at the sinks, in the table's order; captions at the free ends.
        for (std::size_t i = 0; i < sinks.size(); ++i) {
            // Each sink is matched to the first wire ending at its point. If no wire ends there,
            // the sink gets no arrow and no caption.
            const IoPoint end = sinks[i].at;
            for (const RoutedWire& w : r.wires) {
                if (w.points.back() != end) continue;
                const IoPoint before = w.points[w.points.size() - 2];
                if (i < net.arrows.size() && !net.arrows[i].empty()) {
                    r.arrows.push_back({std::string(net.arrows[i]), end, Heading(before, end)});
                }
                if (sinks[i].away == 0 && !sinks[i].caption.empty()) {
                    r.texts.push_back({std::string(sinks[i].caption), end, TextSide(end, before)});
                }
                break;
            }
        }
        // The source caption goes at the front of the first wire that starts at the source.
        if (src.away == 0 && !src.caption.empty()) {
            for (const RoutedWire& w : r.wires) {
                if (w.points.front() != src.at) continue;
                r.texts.push_back(
                    {std::string(src.caption), src.at, TextSide(src.at, w.points[1])});
                break;
            }
        }
    }
    // These names match the controls painted for this net, in wires, dots, arrows order.
    for (const RoutedWire& w : r.wires) r.controls.push_back(w.name);
    for (const auto& d : r.dots) r.controls.push_back(d.first);
    for (const RoutedArrow& a : r.arrows) r.controls.push_back(a.name);
    return r;
}

// A pen of its own in one fixed colour, so the context pen's state is neither read nor changed.
void PaintWith(Rgb colour, FormState& form, const std::vector<std::string>& controls) {
    PainterPen fixed;
    fixed.PenColour = {RgbRed(colour), RgbGreen(colour), RgbBlue(colour)};
    for (const std::string& c : controls) Pen_PaintControl(fixed, form, c);
}

// Starts from "0000", so WriteHex4 writes into a four-character buffer.
std::string Hex4(std::uint16_t word) {
    std::string s(4, '0');
    WriteHex4(word, s.data());
    return s;
}

}  // namespace

// Each form is routed once and then kept for the life of the program. A later page with the same
// form name gets the first routing back. The key views the page's form name, which must stay alive
// as long as the cache does.
const std::vector<RoutedNet>& RouteIoRegisterPage(const IoRegisterPage& page) {
    static std::map<std::string_view, std::vector<RoutedNet>> routed;
    auto it = routed.find(page.form);
    if (it == routed.end()) {
        std::vector<RoutedNet> nets;
        for (const IoNet& n : page.nets) nets.push_back(RouteNet(page, n));
        it = routed.emplace(page.form, std::move(nets)).first;
    }
    return it->second;
}

// The names come out in this order: for each net, its routed controls followed by its named
// values; then the page's values; then its block and "Label" parts. This assumes the routed list
// runs parallel to page.nets.
std::vector<std::string_view> IoRegisterPageControls(const IoRegisterPage& page) {
    std::vector<std::string_view> names;
    const std::vector<RoutedNet>& routed = RouteIoRegisterPage(page);
    for (std::size_t i = 0; i < routed.size(); ++i) {
        for (const std::string& c : routed[i].controls) names.push_back(c);
        for (const IoValue& v : page.nets[i].values) {
            if (!v.name.empty()) names.push_back(v.name);
        }
    }
    for (const IoValue& v : page.values) names.push_back(v.name);
    for (const IoPart& p : page.parts) {
        if (p.kind == IoPartKind::Block || p.id.starts_with("Label")) names.push_back(p.id);
    }
    return names;
}

// Nets are painted in table order on the shared context pen.
void PaintIoRegisterPage(const IoRegisterPage& page, const PaintContext& ctx, FormState& form) {
    const IoUnitView u = ReadIoUnit(ctx.snapshot, ctx.unit);
    const std::vector<RoutedNet>& routed = RouteIoRegisterPage(page);
    PainterPen& pen = ctx.pen;
    for (std::size_t i = 0; i < page.nets.size(); ++i) {
        const IoNet& net = page.nets[i];
        const std::vector<std::string>& controls = routed[i].controls;
        switch (net.kind) {
            // Tied nets and Bit nets use continue rather than break, so they skip the shared
            // paint-and-reset at the bottom of the loop.
            case IoNetKind::Tied1:
                PaintWith(ActiveColour, form, controls);
                continue;
            case IoNetKind::Tied0:
                PaintWith(InactiveColour, form, controls);
                continue;
            // A net without a test paints as false.
            case IoNetKind::Bit:
                Pen_SetFromTest(pen, net.test != nullptr && net.test(u));
                for (const std::string& c : controls) Pen_PaintControl(pen, form, c);
                continue;
            // The level comes from the net's test, and an undriven bus line overrides it with high
            // impedance.
            case IoNetKind::Shared: {
                const BusLine line = net.bus == IoBus::DBUS ? BusLine::DBUS : BusLine::ABUS;
                Pen_SetFromTest(pen, net.test != nullptr && net.test(u));
                Pen_SetHighZIfUndriven(pen, ctx.snapshot.Driven(line));
                break;
            }
            case IoNetKind::Silver:
                Pen_SetBusValue(pen);
                break;
            // Each named value shows the last `digits` characters of the bus entry. For example,
            // with an entry of "00A3F2" and 4 digits, it shows "A3F2". A shorter entry is shown
            // whole.
            case IoNetKind::Bus: {
                const bool abus = net.bus == IoBus::ABUS;
                const bool driven = ctx.snapshot.Driven(abus ? BusLine::ABUS : BusLine::DBUS);
                const std::string_view value = ctx.snapshot.Entry(abus ? entry::ABUS : entry::DBUS);
                for (const IoValue& v : net.values) {
                    if (v.name.empty()) continue;
                    const std::size_t n = static_cast<std::size_t>(v.digits);
                    const std::string_view shown =
                        value.size() > n ? value.substr(value.size() - n) : value;
                    Pen_ShowBusValue(pen, form, driven, shown, v.name);
                }
                break;
            }
        }
        // After these cases, the pen is reset so that the next net starts clean.
        for (const std::string& c : controls) Pen_PaintControl(pen, form, c);
        Pen_ResetGreen(pen);
    }
    // A literal wins while its condition holds; otherwise the word is shown as four hex digits.
    // With neither, the caption is left as it was.
    for (const IoValue& v : page.values) {
        if (v.literalWhen != nullptr && v.literalWhen(u)) {
            form.SetCaption(v.name, v.literal);
        } else if (v.word != nullptr) {
            form.SetCaption(v.name, Hex4(v.word(u)));
        }
    }
}

// Linear search that returns the first page whose form matches, or nullptr if none does.
const IoRegisterPage* FindIoRegisterPage(std::string_view form) {
    for (const IoRegisterPage& p : IoRegisterPages()) {
        if (p.form == form) return &p;
    }
    return nullptr;
}

}  // namespace drimo
