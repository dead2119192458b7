/*
 * Turns one register page's table into the text of its layout, one item per line. Static paths
 * come first, then each part (with a clock wire for every register), then each routed net's wires,
 * dots, arrow heads, captions and value labels, then junction dots on wide paths, then the page's
 * own value labels. Items are kept in three lists, drawing, arrows and texts, and joined in that
 * order, so every arrow is listed after all wires and parts and every text after the arrows.
 * Captions are measured in the 8 pt drawing font, so LoadDrawingFonts must run before the metrics
 * are taken.
 */
#include "gui/windows/io_register_page_layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <algorithm>
#include <cmath>

#include "gui/windows/layout.h"
#include "gui/windows/layout_writer.h"

namespace drimo::gui {

namespace {

// The size is cast to int for Qt, so a view longer than INT_MAX would not convert whole.
QString Sv(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}
QJsonArray Pt(IoPoint p) {
    return QJsonArray{p.x, p.y};
}
QJsonArray Rect(int l, int t, int w, int h) {
    return QJsonArray{l, t, w, h};
}
constexpr int kClockStub = 180;  // the clock wire's length into a register's wedge

// Rounds up to the next multiple of 15, the drawing grid. The small epsilon keeps exact multiples
// where they are: 90 stays 90, while 100 gives ceil(6.67) = 7, so 105.
int Up15(double v) {
    return static_cast<int>(std::ceil(v / 15 - 1e-9)) * 15;
}

QJsonArray Points(const std::vector<IoPoint>& pts) {
    QJsonArray a;
    for (const IoPoint& p : pts) a.append(Pt(p));
    return a;
}

// Point arrays have a fixed length, and unused trailing entries are default points. The first two
// are always kept, even at the origin, so a path has at least one segment; from index 2 on, the
// first default point ends the path.
template <std::size_t N>
std::vector<IoPoint> Used(const std::array<IoPoint, N>& pts) {
    std::vector<IoPoint> out;
    for (std::size_t k = 0; k < pts.size(); ++k) {
        if (k >= 2 && pts[k] == IoPoint{}) break;
        out.push_back(pts[k]);
    }
    return out;
}

// Whether p lies inside segment a-b, not at its ends.
bool Inside(IoPoint p, IoPoint a, IoPoint b) {
    // Only horizontal or vertical segments are tested; for a slanted segment the answer is always
    // false.
    if (p == a || p == b) return false;
    if (a.x == b.x && p.x == a.x) return p.y > std::min(a.y, b.y) && p.y < std::max(a.y, b.y);
    if (a.y == b.y && p.y == a.y) return p.x > std::min(a.x, b.x) && p.x < std::max(a.x, b.x);
    return false;
}

// The box is the measured width rounded up to the grid plus 15, and 180 high. 'l' ends 30 left of
// the anchor and is right-aligned, 'r' starts 30 to its right, 'a' is centred above it, and any
// other side is centred below. For an advance of 100, w = 105 + 15 = 120; with 'a' the box is
// x-60..x+60 and its top is at y-195.
QJsonObject Caption(const QString& caption, IoPoint at, char side, const QFontMetricsF& fm) {
    const int w = Up15(fm.horizontalAdvance(caption)) + 15;
    const int h = 180;
    QJsonObject o{{"kind", "text"}, {"text", caption}};
    switch (side) {
        case 'l':
            o["rect"] = Rect(at.x - 30 - w, at.y - 90, w, h);
            o["align"] = "right";
            break;
        case 'r':
            o["rect"] = Rect(at.x + 30, at.y - 90, w, h);
            break;
        case 'a':
            o["rect"] = Rect(at.x - Up15(w / 2.0), at.y - 15 - h, 2 * Up15(w / 2.0), h);
            o["align"] = "center";
            break;
        default:
            o["rect"] = Rect(at.x - Up15(w / 2.0), at.y + 15, 2 * Up15(w / 2.0), h);
            o["align"] = "center";
            break;
    }
    return o;
}

// A 150-square box sits against the wire's end on the side the head points from: '>' ends at
// end.x, '<' starts there, 'v' ends at end.y, and any other character starts at end.y. The caption
// is the direction character, which IsArrow recognises.
QJsonObject Arrow(const RoutedArrow& a) {
    QJsonArray r;
    switch (a.points) {
        case '>':
            r = Rect(a.end.x - 150, a.end.y - 75, 150, 150);
            break;
        case '<':
            r = Rect(a.end.x, a.end.y - 75, 150, 150);
            break;
        case 'v':
            r = Rect(a.end.x - 75, a.end.y - 150, 150, 150);
            break;
        default:
            r = Rect(a.end.x - 75, a.end.y, 150, 150);
            break;
    }
    return QJsonObject{{"kind", "label"},
                       {"name", QString::fromStdString(a.name)},
                       {"rect", r},
                       {"caption", QString(a.points)}};
}

// Pins by side, "side word word; side word", as the layout keeps them.
QJsonObject PinsBySide(std::string_view text) {
    QJsonObject pins;
    // In each ';' part the first word names the side and the rest are its pins. A side named twice
    // keeps only its last list.
    for (const QString& side : Sv(text).split(';', Qt::SkipEmptyParts)) {
        QStringList words = side.split(' ', Qt::SkipEmptyParts);
        const QString name = words.takeFirst();
        pins[name] = QJsonArray::fromStringList(words);
    }
    return pins;
}

// Value labels by pin, "pin label; pin label".
QJsonObject ValuesByPin(std::string_view text) {
    QJsonObject values;
    // value() yields an empty string for a missing word, so "pin" alone maps to "". Words after
    // the second are ignored, and a repeated pin keeps its last label.
    for (const QString& pair : Sv(text).split(';', Qt::SkipEmptyParts)) {
        const QStringList words = pair.split(' ', Qt::SkipEmptyParts);
        values[words.value(0)] = words.value(1);
    }
    return values;
}

QJsonObject Part(const IoPart& p) {
    const QJsonArray rect = Rect(p.x, p.y, p.w, p.h);
    switch (p.kind) {
        case IoPartKind::Register: {
            QJsonArray pins;
            for (const QString& s : Sv(p.pins).split(' ', Qt::SkipEmptyParts)) pins.append(s);
            QJsonObject o{
                {"kind", "register"}, {"rect", rect}, {"caption", Sv(p.caption)}, {"pins", pins}};
            // Size, sides and values are written only when set, so the item falls back to the
            // layout's defaults.
            if (p.size != 0) o["size"] = p.size;
            if (!p.sides.empty()) o["sides"] = PinsBySide(p.sides);
            if (!p.values.empty()) o["values"] = ValuesByPin(p.values);
            return o;
        }
        case IoPartKind::Gate: {
            QJsonObject o{{"kind", "gate"},
                          {"rect", rect},
                          {"gate", Sv(p.caption)},
                          {"inputs", std::max(1, p.left)}};
            if (!p.inverted.empty()) {
                QJsonArray inv;
                // Each digit character becomes a number, so "01" gives [0, 1].
                for (char c : p.inverted) inv.append(c - '0');
                o["inverted"] = inv;
            }
            if (!p.facing.empty()) o["facing"] = Sv(p.facing);
            return o;
        }
        case IoPartKind::Mux:
        case IoPartKind::Comparator: {
            QJsonObject o{{"kind", "box"},
                          {"rect", rect},
                          {"box", p.kind == IoPartKind::Mux ? "mux" : "comparator"},
                          {"caption", Sv(p.caption)}};
            if (!p.facing.empty()) o["facing"] = Sv(p.facing);
            if (!p.pins.empty()) o["pins"] = PinsBySide(p.pins);
            if (!p.values.empty()) o["values"] = ValuesByPin(p.values);
            if (!p.compares.empty()) o["compares"] = Sv(p.compares);
            return o;
        }
        case IoPartKind::Block:
            return QJsonObject{{"kind", "image"}, {"name", Sv(p.id)}, {"rect", rect}};
        case IoPartKind::Device:
            return QJsonObject{{"kind", "rect"}, {"rect", rect}, {"pen", 2}};
        case IoPartKind::Text:
            break;
    }
    // Text parts leave the switch and end here.
    QJsonObject o{{"rect", rect}};
    const QString text = Sv(p.caption);
    QJsonValue caption = text;
    // With an English caption, the text becomes an object keyed S_CE, S and E, and the first two
    // both hold the caption.
    if (!p.english.empty()) {
        caption = QJsonObject{{"S_CE", text}, {"S", text}, {"E", Sv(p.english)}};
    }
    // An id starting with "Label" makes a named label that can be found by its name; any other id
    // gives anonymous text.
    if (p.id.starts_with("Label")) {
        o["kind"] = "label";
        o["name"] = Sv(p.id);
        o["caption"] = caption;
    } else {
        o["kind"] = "text";
        o["text"] = caption;
    }
    if (p.size != 0) o["size"] = p.size;
    if (p.title) {
        o["bold"] = true;
        o["align"] = "center";
    }
    return o;
}

// The clock of a register or flip-flop: a short wire from "CLK" into its wedge, as every other
// window draws it; a wedge alone shows no clock.
void ClockStub(const IoPart& p, QList<QJsonObject>& drawing, QList<QJsonObject>& texts) {
    // Q and notQ are outputs; every other pin takes one evenly spaced input slot. For pins "d clk
    // Q" with h = 600 there are 2 inputs and clk is slot 1, so y = p.y + round(600·1.5/2/15)·15 =
    // p.y + 450. Each "clk" pin gets its own stub, and with no clk pin nothing is drawn.
    const QStringList pins = Sv(p.pins).split(' ', Qt::SkipEmptyParts);
    int inputs = 0;
    for (const QString& pin : pins) inputs += pin == "Q" || pin == "notQ" ? 0 : 1;
    int slot = -1;
    for (const QString& pin : pins) {
        if (pin == "Q" || pin == "notQ") continue;
        ++slot;
        if (pin != "clk") continue;
        const int y = p.y + static_cast<int>(std::lround(p.h * (slot + 0.5) / inputs / 15.0)) * 15;
        drawing << QJsonObject{{"kind", "wire"},
                               {"points", Points({IoPoint{p.x - kClockStub, y}, {p.x, y}})}};
        texts << QJsonObject{{"kind", "text"},
                             {"rect", Rect(p.x - kClockStub - 30 - 300, y - 75, 300, 150)},
                             {"text", "CLK"},
                             {"size", 6},
                             {"align", "right"}};
    }
}

}  // namespace

QByteArray IoRegisterPageLayout(const IoRegisterPage& page) {
    LoadDrawingFonts();
    QFont font("DejaVu Sans");
    // The pixel size is in layout units, the twips of the drawing: 8 pt × 20 = 160.
    font.setPixelSize(160);  // 8 pt in twips
    const QFontMetricsF fm(font);

    QList<QJsonObject> drawing, arrows, texts;
    // Every wide piece, to mark where one leaves another; static paths drawn in the dark grey
    // of their dots need a larger dot to show it.
    std::vector<std::vector<IoPoint>> wide, dark;
    // Only wide static paths are recorded, in both lists; the dark list holds static paths alone.
    for (const IoStatic& s : page.statics) {
        const std::vector<IoPoint> pts = Used(s.points);
        QJsonObject o{{"kind", s.wide ? "bus" : "wire"}, {"points", Points(pts)}};
        if (s.slant) o["slant"] = true;
        drawing << o;
        if (!s.wide) continue;
        wide.push_back(pts);
        dark.push_back(pts);
    }
    for (const IoPart& p : page.parts) {
        if (p.kind == IoPartKind::Text) {
            texts << Part(p);
        } else {
            drawing << Part(p);
        }
        // The clock wire and its label follow the register's own item.
        if (p.kind == IoPartKind::Register) ClockStub(p, drawing, texts);
    }
    // Net i of the routing is read together with page.nets[i], so the routing must not return more
    // nets than the page has.
    const std::vector<RoutedNet>& routed = RouteIoRegisterPage(page);
    for (std::size_t i = 0; i < routed.size(); ++i) {
        const RoutedNet& r = routed[i];
        for (const RoutedWire& w : r.wires) {
            drawing << QJsonObject{{"kind", w.wide ? "bus" : "wire"},
                                   {"name", QString::fromStdString(w.name)},
                                   {"points", Points(w.points)}};
            // Routed buses join the wide list but not the dark one.
            if (w.wide) wide.push_back(w.points);
        }
        for (const auto& d : r.dots) {
            drawing << QJsonObject{
                {"kind", "dot"}, {"name", QString::fromStdString(d.first)}, {"at", Pt(d.second)}};
        }
        for (const RoutedArrow& a : r.arrows) {
            // A head on a bus is wider than the bus, with a dark edge: silver on silver it would
            // not be seen.
            bool onBus = false;
            // An arrow is on a bus when its end lies on any segment of a wide wire in the same
            // net, ends included.
            for (const RoutedWire& w : r.wires) {
                for (std::size_t k = 0; w.wide && k + 1 < w.points.size(); ++k)
                    onBus = onBus || Inside(a.end, w.points[k], w.points[k + 1]) ||
                            a.end == w.points[k] || a.end == w.points[k + 1];
            }
            QJsonObject o = Arrow(a);
            if (onBus) o["outline"] = true;
            arrows << o;
        }
        for (const RoutedText& t : r.texts)
            texts << Caption(QString::fromStdString(t.caption), t.anchor, t.side, fm);
        // Nets' value labels with no name are skipped. The caption is the label's digit count in
        // zeros, so 4 digits give "0000", set in the mono font.
        for (const IoValue& v : page.nets[i].values) {
            if (v.name.empty()) continue;
            texts << QJsonObject{{"kind", "label"},
                                 {"name", Sv(v.name)},
                                 {"rect", Rect(v.x, v.y, v.w, 180)},
                                 {"caption", QString(v.digits, '0')},
                                 {"font", "mono"}};
        }
    }
    // A dot where a wide path leaves another in the middle.
    std::vector<IoPoint> marked;
    // An end of a wide path is marked only when it lies inside a segment of some wide path or on
    // one of its inner vertices; two paths that only meet end to end get no dot. The marked list
    // keeps each point to one dot. On a static dark path the dot is 150 across, otherwise kBusDot.
    for (const auto& a : wide) {
        for (const IoPoint& end : {a.front(), a.back()}) {
            if (std::find(marked.begin(), marked.end(), end) != marked.end()) continue;
            bool branch = false;
            for (const auto& b : wide) {
                for (std::size_t k = 0; k + 1 < b.size(); ++k)
                    branch |= Inside(end, b[k], b[k + 1]);
                for (std::size_t k = 1; k + 1 < b.size(); ++k) branch |= end == b[k];
            }
            if (!branch) continue;
            marked.push_back(end);
            bool onDark = false;
            for (const auto& b : dark) {
                for (std::size_t k = 0; k + 1 < b.size(); ++k)
                    onDark |= Inside(end, b[k], b[k + 1]) || end == b[k] || end == b[k + 1];
            }
            drawing << QJsonObject{
                {"kind", "dot"}, {"at", Pt(end)}, {"size", onDark ? 150 : kBusDot}};
        }
    }
    // Page value labels are centred and, unlike the nets' labels, are added even with an empty
    // name.
    for (const IoValue& v : page.values) {
        texts << QJsonObject{{"kind", "label"},
                             {"name", Sv(v.name)},
                             {"rect", Rect(v.x, v.y, v.w, 180)},
                             {"caption", QString(v.digits, '0')},
                             {"font", "mono"},
                             {"align", "center"}};
    }

    QList<QJsonObject> items = drawing + arrows + texts;
    return LayoutText(Sv(page.form), 9600, 6180, items);
}

}  // namespace drimo::gui
