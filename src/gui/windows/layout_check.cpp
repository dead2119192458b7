#include "gui/windows/layout_check.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "core/painters/required_controls.h"
#include "core/windows/active_low_names.h"
#include "core/windows/schematic_windows.h"
#include "core/windows/window_captions.h"
#include "core/windows/window_table.h"
#include "gui/windows/disjoint_sets.h"
#include "gui/windows/drawn_text.h"
#include "gui/windows/item_facing.h"
#include "gui/windows/segment_geometry.h"

namespace drimo::gui {

namespace {

using Kind = LayoutItem::Kind;

constexpr double kGrid = 15;
constexpr double kNear = 1;  // twips of rounding allowed when points meet

const QStringList kLanguages = {"S_CE", "S", "E"};

QString Who(const LayoutItem& it) {
    if (!it.name.isEmpty()) return it.name;
    if (!it.id.isEmpty()) return it.id;
    const QString kinds[] = {"wire",  "bus", "label", "text", "shape",    "rect",  "image",
                             "frame", "dot", "gate",  "box",  "register", "option"};
    QString s = kinds[static_cast<int>(it.kind)];
    if (it.isText()) s += " \"" + it.caption + "\"";
    if (it.isWire())
        s += QString(" at %1,%2").arg(it.points.first().x()).arg(it.points.first().y());
    else
        s += QString(" at %1,%2").arg(it.rect.left()).arg(it.rect.top());
    return s;
}

bool OnGrid(double v) {
    return std::fabs(std::remainder(v, kGrid)) < 0.01;
}

bool IsValueColour(const QColor& c) {
    if (c.alpha() == 0) return false;
    const QRgb v = c.rgb() & 0xffffff;
    return v == 0xff0000 || v == 0x0000ff || v == 0x808000 || v == 0xc0c0c0;
}

// The rectangle a segment's stroke covers.
QRectF Stroke(const QLineF& s, double penPx) {
    const double h = penPx * 15 / 2;
    return QRectF(s.p1(), s.p2()).normalized().adjusted(-h, -h, h, h);
}

struct DrawnText {
    QString who;
    QString frame;
    QRectF box;
    int item = -1;
    QRectF letters;   // where the letters lie: the box without the line's spare room
    QRectF bar;       // the bar over an active-low name, when the text has one
    QRectF ink;       // down to the lowest descender the text has
    QString caption;  // the text as drawn in its language, and the box it is laid out in
    QRectF rect;
};

double PenTwips(const LayoutItem& w) {
    // A bus is drawn over its dark edge, two pixels wider.
    return (w.kind == Kind::Bus ? w.pen + 2 : w.pen) * kGrid;
}

QString At(const QPointF& p) {
    return QString("%1,%2").arg(p.x()).arg(p.y());
}

bool Horizontal(const QLineF& s) {
    return s.p1().y() == s.p2().y();
}

// The visible wire and bus segments, with the item each belongs to.
struct Segments {
    QVector<QLineF> lines;
    QVector<int> owner;
};

Segments VisibleSegments(const Layout& lay) {
    Segments out;
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& it = lay.items[i];
        if (!it.isWire() || it.slant || !it.visible) continue;
        for (int k = 0; k + 1 < it.points.size(); ++k) {
            if (it.points[k] == it.points[k + 1]) continue;
            out.lines << QLineF(it.points[k], it.points[k + 1]);
            out.owner << i;
        }
    }
    return out;
}

bool SameFrame(const LayoutItem& a, const LayoutItem& b) {
    return a.parent.isEmpty() || b.parent.isEmpty() || a.parent == b.parent;
}

// How many segments reach a point: one at a free end, two where a line runs on, more at a branch.
int SegmentsAt(const Segments& seg, const QPointF& p) {
    int n = 0;
    for (const QLineF& l : seg.lines) n += Distance(p, l) <= kNear ? 1 : 0;
    return n;
}

// Whether a line ending at `p` meets a drawn thing there (a block, a gate, a pin, a dot): not a
// wire, a text or a frame.
bool MeetsDrawing(const Layout& lay, const QPointF& p) {
    return std::any_of(lay.items.begin(), lay.items.end(), [&](const LayoutItem& it) {
        return it.visible && !it.isWire() && !it.isText() && it.kind != Kind::Frame &&
               it.rect.adjusted(-kGrid, -kGrid, kGrid, kGrid).contains(p);
    });
}

// The lines the one-bit wires make: joined where an end of one lies on another of its frame (not
// where they cross). Of each item, the index standing for its line; an item that is no wire
// stands for itself.
QVector<int> WireLines(const Layout& lay, const Segments& seg) {
    DisjointSets up(lay.items.size());
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& w = lay.items[i];
        if (w.kind != Kind::Wire || w.slant || !w.visible) continue;
        for (const QPointF& end : {w.points.first(), w.points.last()}) {
            for (int s = 0; s < seg.lines.size(); ++s) {
                const int o = seg.owner[s];
                if (o != i && lay.items[o].kind == Kind::Wire && SameFrame(w, lay.items[o]) &&
                    Distance(end, seg.lines[s]) <= kNear)
                    up.join(i, o);
            }
        }
    }
    QVector<int> line(lay.items.size());
    for (int i = 0; i < line.size(); ++i) line[i] = up.root(i);
    return line;
}

bool IsOutline(const LayoutItem& it) {
    return it.kind == Kind::Register || it.kind == Kind::Box || it.kind == Kind::Rect ||
           it.kind == Kind::Gate || (it.kind == Kind::Shape && it.shape != "dot");
}

constexpr double kGateTouch = 22;   // a wire end within a pixel and a half touches a gate
constexpr double kGateGap = 120;    // a wire end this close to a gate is meant for it
constexpr double kDotsApart = 180;  // two dots on a line closer than twelve pixels read as one
constexpr double kGatesApart = 45;  // two gates closer than three pixels read as one shape
constexpr double kPinClear = 22;    // a pin name this close to the register's name runs into it
constexpr double kBarClear = 30;    // a bar this close to other letters reads as their underline

// Distance from a point to a polyline.
double ToPolygon(const QPointF& p, const QPolygonF& poly) {
    double d = 1e9;
    for (int k = 0; k + 1 < poly.size(); ++k)
        d = std::min(d, Distance(p, QLineF(poly[k], poly[k + 1])));
    return d;
}

// How far a point (in the gate's own frame, facing right) lies from the gate's outline and
// bubbles; 0 inside them.
double GateGap(const QRectF& r, const LayoutItem& g, const QPointF& u) {
    const QRectF body = GateBody(r, g.gate, !g.inverted.isEmpty());
    const QPainterPath path = GatePath(body, g.gate);
    if (path.contains(u)) return 0;
    double d = 1e9;
    for (const QPolygonF& poly : path.toSubpathPolygons()) d = std::min(d, ToPolygon(u, poly));
    QVector<QRectF> bubbles;
    if (GateNegated(g.gate)) bubbles << GateOutputBubble(body, r);
    for (int k : g.inverted) bubbles << GateInputBubble(r, k, g.inputs);
    for (const QRectF& b : bubbles)
        d = std::min(d, std::max(0.0, QLineF(u, b.center()).length() - b.width() / 2));
    return d;
}

// A wire end reaches an outline at its edge, or anywhere on a small mark (a bubble or a bar);
// an end deep inside a large frame reaches nothing there.
bool EndsOnOutline(const LayoutItem& o, const QPointF& end) {
    const QRectF& r = o.rect;
    if (!r.adjusted(-kGrid, -kGrid, kGrid, kGrid).contains(end)) return false;
    const double mark = 20 * kGrid;
    return r.width() <= mark || r.height() <= mark ||
           !r.adjusted(kGrid, kGrid, -kGrid, -kGrid).contains(end);
}

// What a student reads off a window: texts not struck through or clipped, wires that do not
// merge, one dot and one arrow head where one is meant, a drawing that fits its window.
using Head = ArrowHead;

}  // namespace

QVector<ArrowHead> ArrowHeads(const Layout& lay) {
    QVector<Head> heads;
    const Segments lines = VisibleSegments(lay);
    QVector<int> slants;
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& it = lay.items[i];
        if (!it.visible) continue;
        if (it.kind == Kind::Label && IsArrow(it.caption))
            heads.push_back({&it, Who(it), it.caption, it.rect, it.rect.center(), false});
        if (it.kind == Kind::Wire && it.slant && it.points.size() == 2) slants << i;
    }
    for (int a = 0; a < slants.size(); ++a) {
        const LayoutItem& sa = lay.items[slants[a]];
        for (int b = a + 1; b < slants.size(); ++b) {
            const LayoutItem& sb = lay.items[slants[b]];
            if (!SameFrame(sa, sb)) continue;
            for (const QPointF& tip : {sa.points[0], sa.points[1]}) {
                if (tip != sb.points[0] && tip != sb.points[1]) continue;
                const QPointF ba = tip == sa.points[0] ? sa.points[1] : sa.points[0];
                const QPointF bb = tip == sb.points[0] ? sb.points[1] : sb.points[0];
                // The two backs stand alike on either side of the way the head points.
                const QPointF back = (ba + bb) / 2;
                const QPointF d = tip - back;
                if (std::fabs(d.x()) > kNear && std::fabs(d.y()) > kNear) continue;
                if (QLineF(tip, back).length() < kGrid) continue;
                // A head ends a wire: the line runs from its back to its tip.
                bool onLine = false;
                for (const QLineF& l : lines.lines)
                    onLine =
                        onLine || (Distance(tip, l) <= 2 * kGrid && Distance(back, l) <= 2 * kGrid);
                if (!onLine) continue;
                const QString caption = std::fabs(d.x()) > std::fabs(d.y())
                                            ? (d.x() > 0 ? ">" : "<")
                                            : (d.y() > 0 ? "v" : "^");
                const QRectF r(QPointF(std::min({ba.x(), bb.x(), tip.x()}),
                                       std::min({ba.y(), bb.y(), tip.y()})),
                               QPointF(std::max({ba.x(), bb.x(), tip.x()}),
                                       std::max({ba.y(), bb.y(), tip.y()})));
                heads.push_back({&sa, Who(sa) + " and " + Who(sb), caption, r, tip, true});
            }
        }
    }
    return heads;
}

namespace {

QStringList CheckReading(const Layout& lay, const QVector<DrawnText>& texts) {
    QStringList faults;
    const Segments seg = VisibleSegments(lay);
    const double clear = 3 * kGrid;  // three pixels between strokes

    // (a) A wire across a text it does not end at.
    for (const DrawnText& t : texts) {
        const LayoutItem& text = lay.items[t.item];
        for (int s = 0; s < seg.lines.size(); ++s) {
            const LayoutItem& w = lay.items[seg.owner[s]];
            if (w.kind != Kind::Wire || !SameFrame(w, text)) continue;
            const QLineF& l = seg.lines[s];
            // Touching the letters is as bad as crossing them.
            const QRectF o = t.letters.adjusted(-kGrid / 2, -kGrid / 2, kGrid / 2, kGrid / 2)
                                 .intersected(Stroke(l, w.pen));
            if (o.width() <= kGrid / 2 || o.height() <= kGrid / 2) continue;
            // A wire that ends at the text may reach its edge, not run into its letters.
            const QRectF near = t.letters.adjusted(-60, -60, 60, 60);
            const QRectF in = t.letters.intersected(Stroke(l, w.pen));
            const double into = Horizontal(l) ? in.width() : in.height();
            if ((near.contains(l.p1()) || near.contains(l.p2())) && into <= kGrid) continue;
            // A stroke that lies wholly over the text is its negation bar.
            if (near.contains(l.p1()) && near.contains(l.p2())) continue;
            // A wire under a filled box drawn after it is not seen there.
            bool covered = false;
            for (int j = seg.owner[s] + 1; j < lay.items.size() && !covered; ++j) {
                const LayoutItem& box = lay.items[j];
                const bool filled = box.kind == Kind::Image ||
                                    ((box.kind == Kind::Shape || box.kind == Kind::Rect) &&
                                     box.fill.alpha() == 255);
                covered = filled && SameFrame(box, text) && box.rect.contains(o);
            }
            if (covered) continue;
            faults << t.who + ": crossed by wire " + Who(w) + " at " + At(o.center().toPoint()) +
                          " (" + t.frame.section('|', 1) + ")";
        }
    }

    // (a') A line drawn as a rect of no width or height (a brace, a bracket) touching letters:
    // it has no end that names the text.
    for (const DrawnText& t : texts) {
        const LayoutItem& text = lay.items[t.item];
        for (const LayoutItem& r : lay.items) {
            if (r.kind != Kind::Rect || !r.visible || !SameFrame(r, text)) continue;
            if (r.rect.width() != 0 && r.rect.height() != 0) continue;
            const QLineF l(r.rect.topLeft(), r.rect.bottomRight());
            const QRectF o = t.letters.adjusted(-kGrid / 2, -kGrid / 2, kGrid / 2, kGrid / 2)
                                 .intersected(Stroke(l, r.pen));
            if (o.width() <= kGrid / 2 || o.height() <= kGrid / 2) continue;
            faults << t.who + ": touched by line " + Who(r) + " at " + At(o.center().toPoint()) +
                          " (" + t.frame.section('|', 1) + ")";
        }
    }

    // (b) Two wires side by side closer than three pixels over ten or touching over any stretch,
    // or stopping end to end.
    for (int a = 0; a < seg.lines.size(); ++a) {
        const LayoutItem& wa = lay.items[seg.owner[a]];
        for (int b = a + 1; b < seg.lines.size(); ++b) {
            if (seg.owner[a] == seg.owner[b]) continue;
            const LayoutItem& wb = lay.items[seg.owner[b]];
            if (!SameFrame(wa, wb)) continue;
            const QLineF& la = seg.lines[a];
            const QLineF& lb = seg.lines[b];
            const bool h = Horizontal(la);
            if (h != Horizontal(lb)) continue;
            const double ca = h ? la.p1().y() : la.p1().x();
            const double cb = h ? lb.p1().y() : lb.p1().x();
            const auto span = [&](const QLineF& l) {
                const double u = h ? l.p1().x() : l.p1().y(), v = h ? l.p2().x() : l.p2().y();
                return std::pair{std::min(u, v), std::max(u, v)};
            };
            const auto [a0, a1] = span(la);
            const auto [b0, b1] = span(lb);
            const double overlap = std::min(a1, b1) - std::max(a0, b0);
            const double pens = (PenTwips(wa) + PenTwips(wb)) / 2;
            const double across = std::fabs(ca - cb);
            // Strokes that touch side by side merge however short the stretch: the circuit
            // reader takes them for one wire as well.
            if ((overlap >= 10 * kGrid && across - pens < clear) ||
                (overlap > 0 && across > kNear && across - pens <= 0)) {
                const QPointF at =
                    h ? QPointF(std::max(a0, b0), ca) : QPointF(ca, std::max(a0, b0));
                faults << Who(wa) + ": runs beside " + Who(wb) +
                              QString(" %1 px apart over %2 px from ")
                                  .arg((across - pens) / kGrid)
                                  .arg(overlap / kGrid) +
                              At(at);
            }
            // A third piece that fills the gap joins them.
            const auto filled = [&] {
                const double g0 = std::min(a1, b1), g1 = std::max(a0, b0);
                for (int c = 0; c < seg.lines.size(); ++c) {
                    const QLineF& lc = seg.lines[c];
                    if (c == a || c == b || Horizontal(lc) != h) continue;
                    if ((h ? lc.p1().y() : lc.p1().x()) != ca) continue;
                    const auto [c0, c1] = span(lc);
                    if (c0 <= g0 + kNear && c1 >= g1 - kNear) return true;
                }
                return false;
            };
            if (across < kNear && overlap < -kNear && -overlap - pens < clear && !filled()) {
                const QPointF at =
                    h ? QPointF(a1 < b0 ? a1 : b1, ca) : QPointF(ca, a1 < b0 ? a1 : b1);
                faults << Who(wa) + ": stops end to end with " + Who(wb) +
                              QString(" %1 px apart at ").arg(-overlap / kGrid) + At(at);
            }
        }
    }

    // (c) One dot per junction, one arrow head per wire.
    QVector<int> dots;
    QVector<Head> arrows = ArrowHeads(lay);
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& it = lay.items[i];
        if (!it.visible) continue;
        if (it.kind == Kind::Dot || (it.kind == Kind::Shape && it.shape == "dot")) dots << i;
    }
    for (int a = 0; a < dots.size(); ++a) {
        for (int b = a + 1; b < dots.size(); ++b) {
            const LayoutItem& da = lay.items[dots[a]];
            const LayoutItem& db = lay.items[dots[b]];
            if (!SameFrame(da, db)) continue;
            if (da.rect.intersects(db.rect))
                faults << Who(da) + ": a second junction dot " + Who(db) + " at " +
                              At(db.rect.center());
        }
    }
    // A run: collinear segments that meet end to end.
    DisjointSets run(seg.lines.size());
    for (int a = 0; a < seg.lines.size(); ++a) {
        for (int b = a + 1; b < seg.lines.size(); ++b) {
            const QLineF& la = seg.lines[a];
            const QLineF& lb = seg.lines[b];
            if (Horizontal(la) != Horizontal(lb)) continue;
            if (Horizontal(la) ? la.p1().y() != lb.p1().y() : la.p1().x() != lb.p1().x()) continue;
            for (const QPointF& p : {la.p1(), la.p2()}) {
                if (p != lb.p1() && p != lb.p2()) continue;
                // A junction ends a run: the branches may each carry their own arrow.
                if (SegmentsAt(seg, p) == 2) run.join(a, b);
            }
        }
    }
    // A head lies on a line that runs the way it points, not on one it ends at.
    const auto runOf = [&](const Head& arrow) {
        const bool across = arrow.caption == "<" || arrow.caption == ">";
        for (int s = 0; s < seg.lines.size(); ++s) {
            if (Horizontal(seg.lines[s]) == across &&
                Distance(arrow.rect.center(), seg.lines[s]) <= arrow.rect.height() / 2)
                return run.root(s);
        }
        return -1;
    };
    // A one-bit line that passes through the window into a block shows its way at both ends of
    // its run, as the lines beside it do on either side of their branches: one head where it
    // enters from the open, the other where it enters the block.
    const auto entryAndBlock = [&](const Head& x, const Head& y, int r) {
        if (r < 0) return false;
        QVector<int> mine;
        for (int s = 0; s < seg.lines.size(); ++s) {
            if (run.root(s) != r) continue;
            if (lay.items[seg.owner[s]].kind != Kind::Wire) return false;
            mine << s;
        }
        QVector<QPointF> ends;
        for (const int s : mine) {
            for (const QPointF& p : {seg.lines[s].p1(), seg.lines[s].p2()}) {
                if (SegmentsAt(seg, p) == 1) ends << p;
            }
        }
        if (ends.size() != 2) return false;
        const auto atBlock = [&](const QPointF& p) {
            return std::any_of(lay.items.begin(), lay.items.end(), [&](const LayoutItem& it) {
                return it.kind == Kind::Image && it.visible &&
                       it.rect.adjusted(-kGrid, -kGrid, kGrid, kGrid).contains(p);
            });
        };
        const auto at = [&](const Head& h, const QPointF& p) {
            return h.rect.adjusted(-kGrid, -kGrid, kGrid, kGrid).contains(p);
        };
        for (const bool swap : {false, true}) {
            const QPointF& open = ends[swap ? 1 : 0];
            const QPointF& block = ends[swap ? 0 : 1];
            if (MeetsDrawing(lay, open) || !atBlock(block)) continue;
            if ((at(x, open) && at(y, block)) || (at(y, open) && at(x, block))) return true;
        }
        return false;
    };
    for (int a = 0; a < arrows.size(); ++a) {
        const Head& aa = arrows[a];
        const int ra = runOf(aa);
        for (int b = a + 1; b < arrows.size(); ++b) {
            const Head& ab = arrows[b];
            if (!SameFrame(*aa.item, *ab.item)) continue;
            // A glyph drawn over the strokes of its own head is that head.
            if (aa.barbs != ab.barbs && aa.caption == ab.caption) {
                const Head& strokes = aa.barbs ? aa : ab;
                const Head& glyph = aa.barbs ? ab : aa;
                if (glyph.rect.adjusted(-kGrid, -kGrid, kGrid, kGrid).contains(strokes.tip))
                    continue;
            }
            // Arrows pointing apart or together mark a transfer either way.
            const bool same = aa.caption == ab.caption;
            if (aa.rect.intersects(ab.rect) ||
                (same && ra >= 0 && ra == runOf(ab) && !entryAndBlock(aa, ab, ra)))
                faults << aa.who + ": a second arrow head " + ab.who + " on its wire at " +
                              At(ab.rect.center());
        }
    }
    // An arrow glyph on a bus has its dark edge: silver on a silver bus, a plain one is not seen.
    for (const Head& h : arrows) {
        if (h.barbs || h.item->outline) continue;
        for (int s = 0; s < seg.lines.size(); ++s) {
            const LayoutItem& bus = lay.items[seg.owner[s]];
            if (bus.kind != Kind::Bus || !SameFrame(bus, *h.item) ||
                Distance(h.rect.center(), seg.lines[s]) > h.rect.height() / 2)
                continue;
            faults << h.who + ": an arrow head on bus " + Who(bus) + " without its outline at " +
                          At(h.rect.center());
            break;
        }
    }

    // (d) Texts clipped by an outline; pin names and box captions that do not fit.
    for (const DrawnText& t : texts) {
        const LayoutItem& text = lay.items[t.item];
        for (const LayoutItem& o : lay.items) {
            if (!IsOutline(o) || !o.visible || !SameFrame(o, text)) continue;
            const QRectF r = o.rect;
            const QRectF in = t.letters.intersected(r);
            if (in.width() <= 1 || in.height() <= 1) continue;
            if (r.adjusted(-kGrid, -kGrid, kGrid, kGrid).contains(t.letters)) continue;
            faults << t.who + ": clipped by the edge of " + Who(o) + " (" +
                          t.frame.section('|', 1) + ")";
        }
    }
    LoadDrawingFonts();
    for (const LayoutItem& it : lay.items) {
        if (!it.visible) continue;
        if (it.kind == Kind::Register) {
            QFont capFont("DejaVu Sans");
            capFont.setPixelSize(std::max(1, static_cast<int>(std::lround(it.size * 20))));
            capFont.setBold(true);
            const QFontMetricsF cm(capFont);
            const QRectF r = it.rect;
            const QRectF cap = cm.boundingRect(r, Qt::AlignCenter, it.caption);
            if (!it.caption.isEmpty() && (cap.width() > r.width() - 2 * kGrid))
                faults << Who(it) + ": caption \"" + it.caption + "\" does not fit its box";
            const QVector<DrawnPin> pins = RegisterPins(it);
            const QFont pinFont = PinFont();
            const QFontMetricsF pm(pinFont);
            int inputs = 0;
            for (const DrawnPin& p : pins) inputs += IsOutputPin(p.key) ? 0 : 1;
            for (const DrawnPin& p : pins) {
                if (p.clock) continue;
                QRectF letters = pm.boundingRect(p.box, static_cast<int>(p.align), p.text);
                const QRectF pin = letters;
                letters.adjust(0, pm.ascent() - pm.capHeight(), 0, 0);
                if (p.barred) letters |= OverlineBar(pinFont, p.box, p.align, p.text);
                const bool output = IsOutputPin(p.key);
                const double apart = output || p.barred ? kPinClear : 0;
                if (r.height() / std::max(inputs, 1) < pm.capHeight() + 2 * kGrid)
                    faults << Who(it) + ": pin " + p.key + " crowded by its neighbours";
                else if (output ? pin.left() < r.left() + kGrid : pin.right() > r.right() - kGrid)
                    faults << Who(it) + ": pin " + p.key + " clipped by its box";
                // An output or a barred pin a pixel and a half apart at least: a bar that
                // touches the name reads as an underscore of it, a "Q" beside it as its last
                // letter.
                else if (!it.caption.isEmpty() &&
                         letters.adjusted(-apart, -apart, apart, apart)
                                 .intersected(cap.adjusted(0, cm.ascent() - cm.capHeight(), 0,
                                                           -cm.descent()))
                                 .width() > 1)
                    faults << Who(it) + ": pin " + p.key + " over the caption \"" + it.caption +
                                  "\"";
            }
        }
        if ((it.kind == Kind::Image || it.kind == Kind::Box) && !it.caption.isEmpty()) {
            QFont f("DejaVu Sans");
            f.setPixelSize(
                static_cast<int>(std::lround((it.kind == Kind::Image ? 9 : it.size) * 20)));
            f.setBold(it.kind == Kind::Image);
            const QFontMetricsF fm(f);
            for (const QString& lang : kLanguages) {
                const QString caption = it.text(lang);
                const QRectF drawn =
                    fm.boundingRect(it.rect, Qt::AlignCenter | Qt::TextWordWrap, caption);
                if (drawn.width() > it.rect.width() || drawn.height() > it.rect.height())
                    faults << Who(it) + ": \"" + caption + "\" (" + lang + ") clipped by its box";
            }
        }
    }

    // (e) The drawing fits its window, and a strip and its form do not overlap.
    const std::string form = lay.form.toStdString();
    if (const SchematicWindow* w = FindWindowByForm(form)) {
        const WindowGeometry g = WindowSettings{}.Geometry;
        double width = g.Width, height = g.Height;
        if (const CompanionPlacement* p = FindCompanionPlacement(w->code)) {
            const bool strip = form == w->companion;
            width = strip ? p->stripWidth : p->mainWidth;
            height = strip ? p->stripHeight : p->mainHeight;
            // The form lies over the strip: the strip's drawing, scaled into its frame, ends
            // above the form.
            double bottom = 0;
            for (const LayoutItem& it : lay.items) {
                if (!it.visible || it.kind == Kind::Frame) continue;
                bottom = std::max(bottom, it.isWire()
                                              ? it.points.boundingRect().bottom() + PenTwips(it) / 2
                                              : it.rect.bottom());
            }
            const double scale = std::min(
                {1.0, p->stripWidth / double(lay.width), p->stripHeight / double(lay.height)});
            const double under = p->stripTop + bottom * scale - p->mainTop;
            if (strip && under > 0)
                faults << lay.form +
                              QString(": the strip's drawing reaches %1 twips under its form")
                                  .arg(under);
        }
        if (lay.width > width + kNear || lay.height > height + kNear)
            faults << lay.form +
                          QString(": the drawing (%1 x %2) does not fit its window (%3 x %4)")
                              .arg(lay.width)
                              .arg(lay.height)
                              .arg(width)
                              .arg(height);
    }

    // (f) A stub that ends beside a wire it does not join; a crossing next to a stub's end. A
    // stub's end is a wire's first or last point that touches no other wire.
    QVector<std::pair<QPointF, int>> stubEnds;
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& it = lay.items[i];
        if (it.kind != Kind::Wire || it.slant || !it.visible) continue;
        for (const QPointF& end : {it.points.first(), it.points.last()}) {
            bool touches = false;
            for (int s = 0; s < seg.lines.size() && !touches; ++s)
                touches = seg.owner[s] != i && Distance(end, seg.lines[s]) <= kNear;
            if (!touches) stubEnds.push_back({end, i});
        }
    }
    for (const auto& [end, i] : stubEnds) {
        const LayoutItem& wa = lay.items[i];
        for (int s = 0; s < seg.lines.size(); ++s) {
            if (seg.owner[s] == i) continue;
            const LayoutItem& wb = lay.items[seg.owner[s]];
            if (!SameFrame(wa, wb)) continue;
            const QLineF& lb = seg.lines[s];
            const double pens = (PenTwips(wa) + PenTwips(wb)) / 2;
            const double d = Distance(end, lb);
            if (d - pens >= clear) continue;
            // The wire the stub itself turns into.
            bool joined = false;
            for (const QPointF& p : wa.points) joined = joined || Distance(p, lb) <= kNear;
            for (int k = 0; k + 1 < wa.points.size(); ++k) {
                const QLineF own(wa.points[k], wa.points[k + 1]);
                joined =
                    joined || Distance(lb.p1(), own) <= kNear || Distance(lb.p2(), own) <= kNear;
            }
            if (joined) continue;
            // Which way the stub runs at its end.
            const QPointF next =
                end == wa.points.first() ? wa.points[1] : wa.points[wa.points.size() - 2];
            const QLineF stub(end, next);
            QPointF cross;
            const auto inside = [&](const QLineF& l) {
                return QLineF(cross, l.p1()).length() > kNear &&
                       QLineF(cross, l.p2()).length() > kNear;
            };
            if (stub.intersects(lb, &cross) == QLineF::BoundedIntersection && inside(stub) &&
                inside(lb)) {
                faults << Who(wb) + ": crosses " + Who(wa) + " next to its end at " + At(cross);
            } else if (Horizontal(stub) != Horizontal(lb)) {
                faults << Who(wa) + ": ends " + QString::number(d / kGrid) + " px from " + Who(wb) +
                              " without joining it at " + At(end);
            }
        }
    }

    // (g) A wire that ends next to a gate reaches its body or a bubble: a gap of a few pixels
    // reads as no connection. Ends on another wire are junctions, not pins.
    for (const auto& [end, i] : stubEnds) {
        const LayoutItem& w = lay.items[i];
        const QPointF next = end == w.points.first() ? w.points[1] : w.points[w.points.size() - 2];
        // An end on a box, a bar or a drawn bubble reaches that.
        bool onOther = false;
        for (const LayoutItem& o : lay.items) {
            onOther = onOther || (IsOutline(o) && o.kind != Kind::Gate && SameFrame(w, o) &&
                                  EndsOnOutline(o, end));
        }
        if (onOther) continue;
        // The nearest gate the end points to.
        const LayoutItem* nearest = nullptr;
        double seen = kGateGap;
        for (const LayoutItem& g : lay.items) {
            if (g.kind != Kind::Gate || !g.visible || !SameFrame(w, g)) continue;
            const QRectF r = Unturned(g.rect, g.facing);
            const QTransform back = Facing(g.rect, g.facing).inverted();
            const QPointF u = back.map(end);
            if (!r.adjusted(-kGateGap, -kGateGap, kGateGap, kGateGap).contains(u)) continue;
            const double gap = GateGap(r, g, u);
            // An end that points away from the gate belongs to a wire that leaves it.
            if (GateGap(r, g, back.map(next)) < gap) continue;
            // The wire's square cap and the outline's stroke cover half their pens.
            const double d = std::max(0.0, gap - (w.pen + g.pen) / 2 * kGrid);
            if (d < seen) {
                seen = d;
                nearest = &g;
            }
        }
        if (nearest == nullptr || seen <= kGateTouch) continue;
        faults << Who(w) + QString(": ends %1 px short of ").arg(std::round(seen / kGrid)) +
                      Who(*nearest) + ", touching neither its body nor a bubble, at " + At(end);
    }

    // (h) A junction dot stands where three or more wire ends meet or a wire ends on another,
    // and never a few pixels from another dot: two dots side by side read as one blot.
    // Smaller dots are marks (the vertical ellipsis of collapsed inputs), not junctions.
    const auto junction = [&](const LayoutItem& d) { return d.rect.width() >= 90; };
    for (int d : dots) {
        const LayoutItem& dot = lay.items[d];
        if (!junction(dot)) continue;
        const QPointF c = dot.rect.center();
        int ends = 0, through = 0;
        for (int s = 0; s < seg.lines.size(); ++s) {
            if (!SameFrame(lay.items[seg.owner[s]], dot) || Distance(c, seg.lines[s]) > kNear)
                continue;
            const bool atEnd = QLineF(c, seg.lines[s].p1()).length() <= kNear ||
                               QLineF(c, seg.lines[s].p2()).length() <= kNear;
            ++(atEnd ? ends : through);
        }
        if (ends < 3 && !(ends >= 1 && through >= 1)) {
            faults << Who(dot) + ": a junction dot at " + At(c) + " where " +
                          (ends + through == 0 ? QString("no wire lies")
                                               : QString("no wire branches")) +
                          QString(" (%1 wire ends, %2 wires through)").arg(ends).arg(through);
        }
    }
    for (int a = 0; a < dots.size(); ++a) {
        for (int b = a + 1; b < dots.size(); ++b) {
            const LayoutItem& da = lay.items[dots[a]];
            const LayoutItem& db = lay.items[dots[b]];
            const double apart = QLineF(da.rect.center(), db.rect.center()).length();
            if (!SameFrame(da, db) || !junction(da) || !junction(db) ||
                da.rect.intersects(db.rect) || apart >= kDotsApart)
                continue;
            // Two dots on one one-bit line, one just beside the other.
            bool oneLine = false;
            for (int k = 0; k < seg.lines.size(); ++k) {
                const QLineF& l = seg.lines[k];
                oneLine = oneLine || (lay.items[seg.owner[k]].kind == Kind::Wire &&
                                      Distance(da.rect.center(), l) <= kNear &&
                                      Distance(db.rect.center(), l) <= kNear);
            }
            if (!oneLine) continue;
            faults << Who(da) + ": a second junction dot " + Who(db) +
                          QString(" %1 px away at ").arg(apart / kGrid) + At(db.rect.center());
        }
    }
    // (i) Gates stand apart: two outlines edge to edge read as one odd shape.
    for (int a = 0; a < lay.items.size(); ++a) {
        const LayoutItem& ga = lay.items[a];
        if (ga.kind != Kind::Gate || !ga.visible) continue;
        for (int b = a + 1; b < lay.items.size(); ++b) {
            const LayoutItem& gb = lay.items[b];
            if (gb.kind != Kind::Gate || !gb.visible || !SameFrame(ga, gb)) continue;
            const double dx =
                std::max({0.0, ga.rect.left() - gb.rect.right(), gb.rect.left() - ga.rect.right()});
            const double dy =
                std::max({0.0, ga.rect.top() - gb.rect.bottom(), gb.rect.top() - ga.rect.bottom()});
            const double apart = std::hypot(dx, dy);
            if (apart >= kGatesApart) continue;
            faults << Who(ga) + ": stands " + QString::number(std::round(apart / kGrid)) +
                          " px from " + Who(gb) + ", edge to edge, at " + At(gb.rect.topLeft());
        }
    }
    return faults;
}

// (j) An active-low name stands with its bar, and an inverted flip-flop output with its barred
// "Q": a red "mr" without it reads as a reset in progress. The windows' table of barred names
// says which names, and how many of them where a name also stands for a signal active at 1; a
// bar over a name the window draws plain is refused too, and so is a bar against a wire or the
// letters of another text.
QStringList CheckActiveLowBars(const Layout& lay, const QVector<DrawnText>& texts) {
    QStringList faults;
    // The bar stands clear of every wire: a wire that touches it, even one that ends at its
    // name, makes it read as a terminal or a branch.
    const Segments seg = VisibleSegments(lay);
    QSet<QString> told;  // one finding a text, not one a language
    for (const DrawnText& t : texts) {
        if (t.bar.isEmpty() || told.contains(t.who)) continue;
        for (int k = 0; k < seg.lines.size(); ++k) {
            const LayoutItem& w = lay.items[seg.owner[k]];
            if (!SameFrame(w, lay.items[t.item])) continue;
            const QRectF near = t.bar.adjusted(-kGrid, -kGrid, kGrid, kGrid);
            if (!near.intersects(Stroke(seg.lines[k], PenTwips(w) / kGrid))) continue;
            faults << t.who + ": its bar touches " + Who(w) + " at " +
                          At(t.bar.center().toPoint()) + " (" + t.frame.section('|', 1) + ")";
            told.insert(t.who);
            break;
        }
        // Nor the letters of another text: a pixel under the letters of a name above it, or
        // over the descenders of a caption, it reads as that text's underline.
        const QRectF clear = t.bar.adjusted(-kBarClear, -kBarClear, kBarClear, kBarClear);
        for (const DrawnText& u : texts) {
            if (u.item == t.item || u.frame != t.frame || told.contains(t.who)) continue;
            if (!clear.intersects(u.ink)) continue;
            faults << t.who + ": its bar touches the letters of " + u.who + " (" +
                          t.frame.section('|', 1) + ")";
            told.insert(t.who);
        }
    }
    const QByteArray form = lay.form.toUtf8();
    const std::string_view formName(form.constData(), static_cast<std::size_t>(form.size()));
    struct Seen {
        int barred = 0;
        QStringList plain;
    };
    QMap<QString, Seen> seen;
    for (const LayoutItem& it : lay.items) {
        if (it.isText() && !IsArrow(it.caption)) {
            const QByteArray text = it.caption.toUtf8();
            const std::string_view name = LeadingName(
                std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
            if (name.empty()) continue;
            const QString n = QString::fromUtf8(name.data(), static_cast<int>(name.size()));
            Seen& s = seen[n];
            if (!it.overline) {
                s.plain << Who(it);
                continue;
            }
            ++s.barred;
            if (BarredCount(formName, name) == 0)
                faults << Who(it) + ": a bar over \"" + n + "\", which this window draws plain";
        }
        if (it.kind == Kind::Register) {
            for (const QString& p : it.pins) {
                if (p == "mr") ++seen["mr"].barred;
                if (p != "notQ") continue;
                ++seen[QString::fromUtf8(kInvertedOutput.data(),
                                         static_cast<int>(kInvertedOutput.size()))]
                      .barred;
                if (BarredCount(formName, kInvertedOutput) == 0)
                    faults << Who(it) +
                                  ": an inverted output the window's barred names do not "
                                  "count";
            }
        }
    }
    for (auto s = seen.cbegin(); s != seen.cend(); ++s) {
        const QByteArray n = s.key().toUtf8();
        const int barred = BarredCount(
            formName, std::string_view(n.constData(), static_cast<std::size_t>(n.size())));
        if (barred == kEveryOne) {
            for (const QString& who : s->plain)
                faults << who + ": the active-low name \"" + s.key() + "\" without its bar";
        }
    }
    // The counted names: the window draws that many of them barred.
    for (const ActiveLowName& a : ActiveLowNames()) {
        if (a.barred <= 0 || a.form != formName) continue;
        const QString n = QString::fromUtf8(a.name.data(), static_cast<int>(a.name.size()));
        const int drawn = seen.value(n).barred;
        if (drawn != a.barred) {
            faults << lay.form + QString(": %1 barred \"%2\" drawn, where the window has %3")
                                     .arg(drawn)
                                     .arg(n)
                                     .arg(a.barred);
        }
    }
    return faults;
}

// A caption wraps between words, never after a hyphen or a dash: "DMA-" above "Memory" breaks
// a word, "hldr -" above "CPU" tears a link from what it links to.
QStringList CheckCaptionWraps(const Layout& lay, const QVector<DrawnText>& texts) {
    QStringList faults;
    for (const DrawnText& t : texts) {
        const LayoutItem& it = lay.items[t.item];
        if (!it.isText()) continue;
        const QVector<WrappedLine> lines = WrapCaption(it, t.caption, t.rect);
        for (int k = 0; k + 1 < lines.size(); ++k) {
            const WrappedLine& l = lines[k];
            if (l.hardEnd || !l.text.endsWith('-')) continue;
            faults << t.who + ": \"" + t.caption + "\" (" + t.frame.section('|', 1) +
                          ") wraps after \"" + l.text + "\", leaving \"" + lines[k + 1].text +
                          "\" on the next line";
        }
    }
    return faults;
}

// The free end of a bus a name stands beside: the end touches no block or outline, and the
// name begins beyond it on the bus's line.
struct BusEnd {
    int item = -1;
    QPointF at;
    int way = 0;  // +1 the bus ends towards the right, -1 towards the left
};

QVector<BusEnd> FreeBusEnds(const Layout& lay) {
    QVector<BusEnd> ends;
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& b = lay.items[i];
        if (b.kind != Kind::Bus || !b.visible) continue;
        for (const bool last : {false, true}) {
            const QPointF end = last ? b.points.last() : b.points.first();
            const QPointF next = last ? b.points[b.points.size() - 2] : b.points[1];
            if (end.y() != next.y()) continue;
            bool free = true;
            for (int j = 0; j < lay.items.size() && free; ++j) {
                const LayoutItem& o = lay.items[j];
                if (j == i || !SameFrame(o, b)) continue;
                if (o.isWire()) {
                    for (int k = 0; !o.slant && k + 1 < o.points.size() && free; ++k)
                        free = Distance(end, QLineF(o.points[k], o.points[k + 1])) > kNear;
                } else if (IsOutline(o) || o.kind == Kind::Image ||
                           (o.kind == Kind::Label && IsArrow(o.caption))) {
                    // An end at a block or an arrow head leads into something; it names nothing.
                    free = !o.rect.adjusted(-kGrid, -kGrid, kGrid, kGrid).contains(end);
                }
            }
            if (free) ends.push_back({i, end, end.x() > next.x() ? 1 : -1});
        }
    }
    return ends;
}

// A bus's name stands beyond its free end with a character's room between, and the bar points
// at one line of it: a name wrapped with a line above the bar and one under it reads as two.
QStringList CheckBusNames(const Layout& lay, const QVector<DrawnText>& texts) {
    QStringList faults;
    for (const BusEnd& e : FreeBusEnds(lay)) {
        const LayoutItem& bus = lay.items[e.item];
        const double tip = e.at.x() + e.way * PenTwips(bus) / 2;
        for (const DrawnText& t : texts) {
            const LayoutItem& it = lay.items[t.item];
            if (!it.isText() || !SameFrame(it, bus)) continue;
            if (t.letters.top() > e.at.y() + kGrid || t.letters.bottom() < e.at.y() - kGrid)
                continue;
            const double gap = e.way > 0 ? t.box.left() - tip : tip - t.box.right();
            if (gap < -kGrid || gap > 40 * kGrid) continue;
            const QString lang = t.frame.section('|', 1);
            const double room = QFontMetricsF(ItemFont(it)).horizontalAdvance(' ');
            if (gap + kNear < room)
                faults << t.who +
                              QString(": starts %1 px from the end of bus ")
                                  .arg(std::max(0.0, gap) / kGrid) +
                              Who(bus) + " at " + At(e.at) + ", without a character's room (" +
                              lang + ")";
            bool above = false, below = false;
            for (const WrappedLine& l : WrapCaption(it, t.caption, t.rect)) {
                above = above || l.letters.bottom() < e.at.y();
                below = below || l.letters.top() > e.at.y();
            }
            if (above && below)
                faults << t.who + ": wraps over and under bus " + Who(bus) + " at " + At(e.at) +
                              " (" + lang + ")";
        }
    }
    return faults;
}

// How the view strokes the layout: a wire or bus item and the items that follow it in the file,
// touch it and match its pen, form one path, so their joins do not darken. Gives each item the
// first item of its path.
QVector<int> DrawnPaths(const Layout& lay) {
    QVector<int> path(lay.items.size(), -1);
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& c = lay.items[i];
        if (!c.isWire() || !c.visible) continue;
        path[i] = i;
        QPolygonF drawn = c.points;
        while (i + 1 < lay.items.size()) {
            const LayoutItem& next = lay.items[i + 1];
            if (!next.visible || !GoesOnPath(c, next, drawn)) break;
            drawn += next.points;
            ++i;
            path[i] = path[i - 1];
        }
    }
    return path;
}

// A bus is drawn over its own dark edge. Two buses that go on from each other in one line but are
// stroked apart show the later one's edge across the bar; a branch drawn after the bus it leaves
// shows its edges across that bus unless a junction dot drawn later covers them.
QStringList CheckBusSeams(const Layout& lay) {
    QStringList faults;
    const QVector<int> path = DrawnPaths(lay);
    const auto coveredLater = [&](const QPointF& p, int after, double half) {
        for (int j = after + 1; j < lay.items.size(); ++j) {
            const LayoutItem& d = lay.items[j];
            if ((d.kind == Kind::Dot || (d.kind == Kind::Shape && d.shape == "dot")) && d.visible &&
                QLineF(d.rect.center(), p).length() <= kNear && d.rect.width() / 2 >= half)
                return true;
        }
        return false;
    };
    for (int a = 0; a < lay.items.size(); ++a) {
        const LayoutItem& ba = lay.items[a];
        if (ba.kind != Kind::Bus || !ba.visible) continue;
        for (int b = 0; b < lay.items.size(); ++b) {
            const LayoutItem& bb = lay.items[b];
            if (b == a || bb.kind != Kind::Bus || !bb.visible || path[a] == path[b] ||
                !SameFrame(ba, bb))
                continue;
            for (const bool last : {false, true}) {
                const QPointF end = last ? bb.points.last() : bb.points.first();
                const QPointF next = last ? bb.points[bb.points.size() - 2] : bb.points[1];
                for (int k = 0; k + 1 < ba.points.size(); ++k) {
                    const QLineF s(ba.points[k], ba.points[k + 1]);
                    if (Distance(end, s) > kNear) continue;
                    const bool inLine = Horizontal(s) == (end.y() == next.y());
                    const bool atEnd = QLineF(end, s.p1()).length() <= kNear ||
                                       QLineF(end, s.p2()).length() <= kNear;
                    if (inLine && atEnd && a < b && Distance(next, s) > kNear &&
                        !coveredLater(end, b, PenTwips(bb) / 2 + kNear)) {
                        faults << Who(bb) + ": goes on from bus " + Who(ba) + " at " + At(end) +
                                      " but is stroked apart: its dark edge crosses the bar there";
                    } else if (!inLine && b > a &&
                               !coveredLater(end, b, PenTwips(bb) / 2 + kNear)) {
                        faults << Who(bb) + ": branches off bus " + Who(ba) + " at " + At(end) +
                                      " drawn after it, with no junction dot over its dark edges";
                    }
                }
            }
        }
    }
    return faults;
}

// Two numbers face to face across a vertical bus, a line apart at most, read as one number the
// bus cuts ("00 | 41").
QStringList CheckStraddlingTexts(const Layout& lay, const QVector<DrawnText>& all) {
    QStringList faults;
    const Segments seg = VisibleSegments(lay);
    static const QRegularExpression kNumber("^[0-9A-Fa-f]+$");
    const double kFacing = 40 * kGrid;  // two numbers this far apart still read as one
    // A width mark's number goes with its slash, not with the numbers around it.
    const auto widthMark = [&](const DrawnText& t) {
        for (const LayoutItem& w : lay.items) {
            if (w.slant && w.points.boundingRect().intersects(t.letters.adjusted(
                               -10 * kGrid, -10 * kGrid, 10 * kGrid, 10 * kGrid)))
                return true;
        }
        return false;
    };
    QVector<DrawnText> texts;
    for (const DrawnText& t : all) {
        const LayoutItem& it = lay.items[t.item];
        if ((kNumber.match(t.caption).hasMatch() ||
             (it.kind == Kind::Label && it.font == "mono")) &&
            !widthMark(t))
            texts << t;
    }
    for (int s = 0; s < seg.lines.size(); ++s) {
        const LayoutItem& bus = lay.items[seg.owner[s]];
        const QLineF& l = seg.lines[s];
        if (bus.kind != Kind::Bus || Horizontal(l)) continue;
        const double x = l.p1().x(), half = PenTwips(bus) / 2;
        const double y0 = std::min(l.p1().y(), l.p2().y()), y1 = std::max(l.p1().y(), l.p2().y());
        for (const DrawnText& a : texts) {
            if (a.letters.right() > x - half || x - half - a.letters.right() > kFacing ||
                a.letters.bottom() < y0 || a.letters.top() > y1 ||
                !SameFrame(lay.items[a.item], bus))
                continue;
            for (const DrawnText& b : texts) {
                if (b.frame != a.frame || b.item == a.item || b.letters.left() < x + half ||
                    b.letters.left() - x - half > kFacing ||
                    b.letters.left() - a.letters.right() > kFacing || b.letters.bottom() < y0 ||
                    b.letters.top() > y1)
                    continue;
                const double apart = std::max(a.letters.top(), b.letters.top()) -
                                     std::min(a.letters.bottom(), b.letters.bottom());
                if (apart > std::min(a.letters.height(), b.letters.height())) continue;
                // A number right beside another bus on its far side is that bus's.
                bool owned = false;
                for (int o = 0; o < seg.lines.size() && !owned; ++o) {
                    const QLineF& m = seg.lines[o];
                    if (o == s || Horizontal(m) || lay.items[seg.owner[o]].kind != Kind::Bus)
                        continue;
                    const double mx = m.p1().x();
                    const double m0 = std::min(m.p1().y(), m.p2().y());
                    const double m1 = std::max(m.p1().y(), m.p2().y());
                    const auto beside = [&](const QRectF& t, double gap) {
                        return gap >= 0 && gap <= 10 * kGrid && t.bottom() >= m0 && t.top() <= m1;
                    };
                    owned = beside(a.letters, a.letters.left() - mx) ||
                            beside(b.letters, mx - b.letters.right());
                }
                if (owned) continue;
                faults << a.who + " and " + b.who + ": face each other across bus " + Who(bus) +
                              " at " + At(QPointF(x, a.letters.center().y())) + " (" +
                              a.frame.section('|', 1) + "): they read as one text the bus cuts";
            }
        }
    }
    return faults;
}

// A junction dot shows only when it is wider than its line: by three pixels where both are drawn
// in one colour; on a painted bus it covers the bus's dark edges, so the branch joins it cleanly.
QStringList CheckDotWidths(const Layout& lay) {
    QStringList faults;
    const Segments seg = VisibleSegments(lay);
    for (const LayoutItem& d : lay.items) {
        if (!(d.kind == Kind::Dot || (d.kind == Kind::Shape && d.shape == "dot")) || !d.visible ||
            d.rect.width() < 90)
            continue;
        for (int s = 0; s < seg.lines.size(); ++s) {
            const LayoutItem& w = lay.items[seg.owner[s]];
            if (!SameFrame(w, d) || Distance(d.rect.center(), seg.lines[s]) > kNear) continue;
            const bool twoColours = w.kind == Kind::Bus && !w.name.isEmpty();
            const double need = PenTwips(w) + (twoColours ? 0 : 3 * kGrid);
            if (d.rect.width() + kNear >= need) continue;
            faults << Who(d) + QString(
                                   ": a junction dot %1 px across on %2, %3 px wide: it does "
                                   "not show")
                                   .arg(d.rect.width() / kGrid)
                                   .arg(Who(w))
                                   .arg(PenTwips(w) / kGrid);
            break;
        }
    }
    return faults;
}

// The name of a line's branch stands among the names of the lines a gate's inputs come from,
// on their side: a student reads it as one more input ("CR0", "CR4", "mm" into two gates).
QStringList CheckBranchNames(const Layout& lay) {
    QStringList faults;
    const Segments seg = VisibleSegments(lay);
    // The text a wire's free end stands beside, and which way the wire runs from it.
    struct NamedEnd {
        int wire;
        QPointF at;
        QPointF way;
        const LayoutItem* text;
    };
    QVector<NamedEnd> named;
    const QVector<int> line = WireLines(lay, seg);
    QVector<bool> tap(lay.items.size(), false);  // ends on another wire's stretch
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& w = lay.items[i];
        if (w.kind != Kind::Wire || w.slant || !w.visible) continue;
        for (const bool last : {false, true}) {
            const QPointF end = last ? w.points.last() : w.points.first();
            const QPointF next = last ? w.points[w.points.size() - 2] : w.points[1];
            bool joined = false;
            for (int s = 0; s < seg.lines.size(); ++s) {
                const int o = seg.owner[s];
                if (o == i || lay.items[o].kind != Kind::Wire ||
                    Distance(end, seg.lines[s]) > kNear)
                    continue;
                joined = true;
                const bool atEnd = QLineF(end, seg.lines[s].p1()).length() <= kNear ||
                                   QLineF(end, seg.lines[s].p2()).length() <= kNear;
                if (!atEnd) tap[i] = true;
            }
            if (joined) continue;
            const QPointF way = (next - end) / QLineF(end, next).length();
            for (const LayoutItem& t : lay.items) {
                if (!t.isText() || IsArrow(t.caption) || !SameFrame(t, w)) continue;
                // The name lies behind the end, against the way the wire runs.
                const QPointF behind = end - way * 60;
                if (t.rect.adjusted(-kGrid, -kGrid, kGrid, kGrid).contains(behind)) {
                    named.push_back({i, end, way, &t});
                    break;
                }
            }
        }
    }
    // A net a gate drives is an output, whatever its names; one that only feeds gates comes from
    // its names.
    QSet<int> feeding, driven;
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& w = lay.items[i];
        if (w.kind != Kind::Wire || w.slant || !w.visible) continue;
        for (const QPointF& end : {w.points.first(), w.points.last()}) {
            for (const LayoutItem& g : lay.items) {
                if (g.kind != Kind::Gate || !g.visible ||
                    !g.rect.adjusted(-kGrid, -kGrid, kGrid, kGrid).contains(end))
                    continue;
                const QRectF r = Unturned(g.rect, g.facing);
                const QPointF tip =
                    Facing(g.rect, g.facing).map(QPointF(r.right(), r.center().y()));
                (QLineF(tip, end).length() <= 2 * kGrid ? driven : feeding).insert(line[i]);
            }
        }
    }
    for (const NamedEnd& b : named) {
        if (!tap[b.wire] || !feeding.contains(line[b.wire]) || driven.contains(line[b.wire]))
            continue;
        for (const NamedEnd& in : named) {
            if (in.wire == b.wire || in.text == b.text || line[in.wire] != line[b.wire] ||
                in.way != b.way)
                continue;
            const QPointF d = in.at - b.at;
            if (std::fabs(d.x()) > 40 * kGrid || std::fabs(d.y()) > 40 * kGrid) continue;
            faults << Who(*b.text) + ": names a branch of the line " + Who(*in.text) +
                          " names, and stands on the side it comes from, at " + At(b.at) +
                          ": it reads as one more input";
        }
    }
    return faults;
}

// A name on a wire that enters a gate's back stands clear of the gate: letters a pixel from the
// back read as a mark on the gate, or as the name of a wire drawn into it ("intr1" against its
// inverter).
QStringList CheckNamesAtGateBacks(const Layout& lay, const QVector<DrawnText>& texts) {
    constexpr double kBeside = 3 * kGrid;     // a name this close to a wire stands on it
    constexpr double kNameClear = 3 * kGrid;  // and keeps this much white before the gate
    QStringList faults;
    QSet<QString> told;
    const Segments seg = VisibleSegments(lay);
    for (const LayoutItem& g : lay.items) {
        if (g.kind != Kind::Gate || !g.visible) continue;
        // Everything is read in the gate's own frame, facing right: its back is on the left.
        const QTransform back = Facing(g.rect, g.facing).inverted();
        const QRectF u = Unturned(g.rect, g.facing);
        for (int k = 0; k < seg.lines.size(); ++k) {
            const LayoutItem& w = lay.items[seg.owner[k]];
            if (w.kind != Kind::Wire || !SameFrame(w, g)) continue;
            QPointF a = back.map(seg.lines[k].p1()), b = back.map(seg.lines[k].p2());
            if (a.x() > b.x()) std::swap(a, b);
            // b is the end at the gate, a where the wire comes from.
            if (std::fabs(a.y() - b.y()) > kNear || b.y() < u.top() || b.y() > u.bottom() ||
                b.x() < u.left() - kGateTouch || b.x() > u.center().x() || a.x() >= b.x())
                continue;
            for (const DrawnText& t : texts) {
                const LayoutItem& text = lay.items[t.item];
                if (!SameFrame(text, w) || !text.visible || told.contains(t.who)) continue;
                const QRectF ink = back.mapRect(t.ink);
                if (ink.right() <= a.x() || ink.left() >= b.x()) continue;
                if (b.y() < ink.top() - kBeside || b.y() > ink.bottom() + kBeside) continue;
                const double gap = u.left() - ink.right();
                if (gap >= kNameClear) continue;
                told.insert(t.who);
                faults << t.who + ": stands on " + Who(w) + " " +
                              QString::number(std::max(0.0, std::round(gap / kGrid))) +
                              " px from the back of " + Who(g) + " (" + t.frame.section('|', 1) +
                              ")";
            }
        }
    }
    return faults;
}

// A data path leaves a box where the box names a control pin: a student reads the path as that
// pin's wire ("clk").
QStringList CheckPathsAtPins(const Layout& lay) {
    QStringList faults;
    static const QStringList kPins = {"ld", "clk", "CLK", "inc", "dec", "cl",
                                      "mr", "E",   "D",   "Q",   "S",   "R"};
    for (const LayoutItem& w : lay.items) {
        if (!w.isWire() || w.slant || !w.visible || (w.kind == Kind::Wire && w.pen < 3)) continue;
        for (const QPointF& end : {w.points.first(), w.points.last()}) {
            for (const LayoutItem& box : lay.items) {
                if (!(box.kind == Kind::Rect || box.kind == Kind::Register) || !box.visible ||
                    !SameFrame(box, w) || !EndsOnOutline(box, end))
                    continue;
                const QRectF& r = box.rect;
                const bool side = std::fabs(end.x() - r.left()) <= kGrid ||
                                  std::fabs(end.x() - r.right()) <= kGrid;
                if (!side) continue;
                // The pins a register draws on its left, and the texts a box holds beside its
                // sides.
                QVector<std::pair<QString, QRectF>> pins;
                if (box.kind == Kind::Register) {
                    QFont f("DejaVu Sans");
                    f.setPixelSize(static_cast<int>(std::lround(7 * 20)));
                    const QFontMetricsF pm(f);
                    const int n = static_cast<int>(box.pins.size());
                    for (int k = 0; k < n; ++k) {
                        const double y = r.top() + r.height() * (k + 0.5) / n;
                        pins.push_back({box.pins[k],
                                        QRectF(r.left() + 45, y - pm.capHeight() / 2,
                                               pm.horizontalAdvance(box.pins[k]), pm.capHeight())});
                    }
                }
                for (const LayoutItem& t : lay.items) {
                    if (t.kind != Kind::Text || !kPins.contains(t.caption.trimmed()) ||
                        !r.contains(t.rect) || !SameFrame(t, box))
                        continue;
                    const QFontMetricsF fm(ItemFont(t));
                    const QRectF drawn =
                        fm.boundingRect(t.rect, static_cast<int>(t.align), t.caption.trimmed());
                    pins.push_back(
                        {t.caption.trimmed(),
                         drawn.adjusted(0, fm.ascent() - fm.capHeight(), 0, -fm.descent())});
                }
                for (const auto& [pin, letters] : pins) {
                    const double reach = std::min(std::fabs(letters.left() - end.x()),
                                                  std::fabs(letters.right() - end.x()));
                    if (reach > 20 * kGrid || end.y() < letters.top() - 3 * kGrid ||
                        end.y() > letters.bottom() + 3 * kGrid)
                        continue;
                    faults << Who(w) + ": a data path leaves " + Who(box) + " at " + At(end) +
                                  " beside its pin \"" + pin + "\": it reads as that pin's wire";
                }
            }
        }
    }
    return faults;
}

// A painted line too short to show its colour at 100 %: a stub of a pixel or two between a name
// and a pin reads as no wire at all. A line is every wire joined to it end on, with the arrow
// heads at its ends.
constexpr double kShortestLine = 5 * kGrid;

QStringList CheckShortLines(const Layout& lay) {
    QStringList faults;
    QVector<int> wires;
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& it = lay.items[i];
        if (it.kind == Kind::Wire && !it.slant && it.visible) wires << i;
    }
    const QVector<int> line = WireLines(lay, VisibleSegments(lay));
    QHash<int, double> length;
    QHash<int, int> named;  // the first painted wire of each line
    for (int a = 0; a < wires.size(); ++a) {
        const LayoutItem& w = lay.items[wires[a]];
        double l = 0;
        for (int k = 0; k + 1 < w.points.size(); ++k)
            l += QLineF(w.points[k], w.points[k + 1]).length();
        length[line[wires[a]]] += l;
        if (!w.name.isEmpty() && !named.contains(line[wires[a]]))
            named.insert(line[wires[a]], wires[a]);
    }
    // An arrow head at a line's end shows its colour too.
    for (const LayoutItem& a : lay.items) {
        if (a.kind != Kind::Label || !IsArrow(a.caption) || !a.visible) continue;
        for (int k = 0; k < wires.size(); ++k) {
            const LayoutItem& w = lay.items[wires[k]];
            const QRectF at = a.rect.adjusted(-kGrid, -kGrid, kGrid, kGrid);
            if (SameFrame(a, w) &&
                (at.contains(w.points.first()) || at.contains(w.points.last()))) {
                length[line[wires[k]]] += std::min(a.rect.width(), a.rect.height());
                break;
            }
        }
    }
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        const double l = length.value(it.key());
        if (l >= kShortestLine) continue;
        const LayoutItem& w = lay.items[it.value()];
        faults
            << Who(w) +
                   QString(": a line of %1 px, too short to show its colour, at ").arg(l / kGrid) +
                   At(w.points.first());
    }
    return faults;
}

// A width mark stands clear of the arrow heads: a slash that runs into a head reads as part of
// it, and the width as a mark on the arrow.
QStringList CheckWidthMarks(const Layout& lay) {
    QStringList faults;
    QSet<QString> painted;
    for (std::string_view n : RequiredControls(lay.form.toStdString()))
        painted.insert(QString::fromUtf8(n.data(), static_cast<int>(n.size())));
    QVector<QLineF> buses;
    for (const LayoutItem& it : lay.items) {
        if (it.kind != Kind::Bus || !it.visible) continue;
        for (int k = 0; k + 1 < it.points.size(); ++k)
            buses << QLineF(it.points[k], it.points[k + 1]);
    }
    for (const LayoutItem& mark : lay.items) {
        if (!mark.slant || !mark.visible || mark.points.size() != 2) continue;
        const QLineF slash(mark.points[0], mark.points[1]);
        // A width mark crosses its bus; the barb of a drawn arrow ends on it.
        bool across = false;
        for (const QLineF& b : buses) {
            QPointF at;
            across = across || (slash.intersects(b, &at) == QLineF::BoundedIntersection &&
                                QLineF(at, slash.p1()).length() > kGrid &&
                                QLineF(at, slash.p2()).length() > kGrid);
        }
        if (!across) continue;
        // A width mark is static drawing: painted, it shows a value colour that means nothing.
        if (!mark.name.isEmpty() && painted.contains(mark.name))
            faults << Who(mark) + ": a width mark the painter colours, at " +
                          At((slash.p1() + slash.p2()) / 2);
        const double h = mark.pen * kGrid / 2;
        const QRectF stroke = QRectF(slash.p1(), slash.p2()).normalized().adjusted(-h, -h, h, h);
        for (const LayoutItem& a : lay.items) {
            if (a.kind != Kind::Label || !IsArrow(a.caption) || !a.visible || !SameFrame(a, mark))
                continue;
            // The head as the view draws it: on a bus wider than its box, with a pixel of edge.
            const double s = a.outline ? std::max({a.rect.width(), a.rect.height(), 150.0})
                                       : std::min({a.rect.width(), a.rect.height(), 150.0});
            const double edge = a.outline ? kGrid / 2 : 0;
            const QRectF head(a.rect.center() - QPointF(s / 2 + edge, s / 2 + edge),
                              QSizeF(s + 2 * edge, s + 2 * edge));
            const double dx =
                std::max({0.0, head.left() - stroke.right(), stroke.left() - head.right()});
            const double dy =
                std::max({0.0, head.top() - stroke.bottom(), stroke.top() - head.bottom()});
            const double gap = std::hypot(dx, dy);
            if (gap >= 3 * kGrid) continue;
            faults << Who(mark) + ": a width mark " + QString::number(std::round(gap / kGrid)) +
                          " px from arrow head " + Who(a) + " at " + At(a.rect.center());
        }
    }
    return faults;
}

// A wire's name stands nearer its own wire than any other: a one-line name with a wire close
// above and another close below (or one on each side), no nearer to one than to the other, names
// neither. Measured from the letters' cap height and base line to the strokes.
QStringList CheckNamesBetweenWires(const Layout& lay, const QVector<DrawnText>& texts) {
    QStringList faults;
    QSet<int> told;
    const double reach = 8 * kGrid;
    for (const DrawnText& t : texts) {
        const LayoutItem& text = lay.items[t.item];
        // Values are not names: a value stands between the edge lines of the bus it shows.
        if (told.contains(t.item) || text.kind == Kind::Option || text.font == "mono") continue;
        const QFontMetricsF fm(ItemFont(text));
        if (t.box.height() > fm.height() + 1) continue;  // wrapped over lines
        const double capTop = t.box.top() + fm.ascent() - fm.capHeight();
        const double base = t.box.top() + fm.ascent();
        const double left = t.box.left(), right = t.box.right();
        struct Side {
            double gap = 1e9;
            const LayoutItem* wire = nullptr;
        };
        // A text a wire ends at names that wire, whatever runs past it.
        const QRectF letters(left, capTop, right - left, base - capTop);
        bool ended = false;
        for (const LayoutItem& w : lay.items) {
            if (w.kind != Kind::Wire || !w.visible || !SameFrame(w, text)) continue;
            for (const QPointF& end : {w.points.first(), w.points.last()}) {
                const double dx =
                    std::max({0.0, letters.left() - end.x(), end.x() - letters.right()});
                const double dy =
                    std::max({0.0, letters.top() - end.y(), end.y() - letters.bottom()});
                ended = ended || std::hypot(dx, dy) <= 4 * kGrid;
            }
        }
        if (ended) continue;
        Side above, below, before, after;
        for (const LayoutItem& w : lay.items) {
            if (w.kind != Kind::Wire || w.slant || !w.visible || !SameFrame(w, text)) continue;
            const double half = w.pen * kGrid / 2;
            for (int k = 0; k + 1 < w.points.size(); ++k) {
                const QLineF l(w.points[k], w.points[k + 1]);
                // A stroke wholly over the name is its negation bar.
                const QRectF bar = letters.adjusted(-60, -90, 60, 60);
                if (bar.contains(l.p1()) && bar.contains(l.p2())) continue;
                const auto cover = [](double a0, double a1, double b0, double b1) {
                    return std::min(std::max(a0, a1), b1) - std::max(std::min(a0, a1), b0);
                };
                const auto keep = [&](Side& side, double gap) {
                    if (gap >= 0 && gap < side.gap) side = {gap, &w};
                };
                if (Horizontal(l) && cover(l.x1(), l.x2(), left, right) >= (right - left) / 2) {
                    keep(above, capTop - (l.y1() + half));
                    keep(below, (l.y1() - half) - base);
                } else if (!Horizontal(l) &&
                           cover(l.y1(), l.y2(), capTop, base) >= (base - capTop) / 2) {
                    keep(before, left - (l.x1() + half));
                    keep(after, (l.x1() - half) - right);
                }
            }
        }
        const auto between = [&](const Side& a, const Side& b) {
            if (a.wire == nullptr || b.wire == nullptr || a.wire == b.wire) return false;
            const double near = std::min(a.gap, b.gap), far = std::max(a.gap, b.gap);
            return far <= reach && far < 2 * near;
        };
        const auto tell = [&](const Side& a, const Side& b, const char* where) {
            told.insert(t.item);
            faults << t.who + ": stands between " + Who(*a.wire) + " and " + Who(*b.wire) + " (" +
                          QString::number(std::round(a.gap / kGrid)) + " and " +
                          QString::number(std::round(b.gap / kGrid)) + " px " + where +
                          "), nearer to neither";
        };
        if (between(above, below))
            tell(above, below, "above and below");
        else if (between(before, after))
            tell(before, after, "left and right");
    }
    return faults;
}

// A caption wraps whole: a single word left alone on the last line under a line of three or more
// reads as a stray name. Dashes and dots between the words are no words.
QStringList CheckWrappedWords(const Layout& lay, const QVector<DrawnText>& texts) {
    QStringList faults;
    for (const DrawnText& t : texts) {
        const LayoutItem& text = lay.items[t.item];
        if (!text.isText() || t.caption.isEmpty()) continue;
        const QVector<WrappedLine> lines = WrapCaption(text, t.caption, t.rect);
        QVector<int> words;
        for (const WrappedLine& l : lines) {
            int n = 0;
            for (const QString& word : l.text.split(' ', Qt::SkipEmptyParts)) {
                n += std::any_of(word.begin(), word.end(),
                                 [](QChar c) { return c.isLetterOrNumber(); })
                         ? 1
                         : 0;
            }
            words << n;
        }
        if (words.size() < 2 || words.last() != 1) continue;
        if (*std::max_element(words.begin(), words.end() - 1) < 3) continue;
        faults << t.who + ": \"" + t.caption + "\" (" + t.frame.section('|', 1) + ") wraps \"" +
                      lines.last().text + "\" onto a line of its own";
    }
    return faults;
}

// A slanted stroke, a width mark or the barb of an arrow, does not run into the letters of a
// text: across a name it strikes it through.
QStringList CheckSlantsOverTexts(const Layout& lay, const QVector<DrawnText>& texts) {
    QStringList faults;
    QSet<QString> told;
    for (const LayoutItem& w : lay.items) {
        if (!w.slant || !w.visible || w.points.size() != 2) continue;
        const QLineF l(w.points[0], w.points[1]);
        for (const DrawnText& t : texts) {
            const LayoutItem& text = lay.items[t.item];
            if (!SameFrame(w, text) || !text.visible) continue;
            // A width mark may stand against its own number; anything else keeps a pixel of
            // white beside the stroke.
            static const QRegularExpression kWidth("^[0-9]+$");
            if (kWidth.match(t.caption).hasMatch()) continue;
            if (SegmentToRect(l, t.letters) >= w.pen * kGrid / 2 + kGrid) continue;
            const QString who = Who(w) + " " + t.who;
            if (told.contains(who)) continue;
            told.insert(who);
            faults << Who(w) + ": a slanted stroke across the letters of " + t.who + " at " +
                          At(l.center()) + " (" + t.frame.section('|', 1) + ")";
        }
    }
    return faults;
}

// The bar over an active-low name stands clear of the outlines: drawn on the edge of a
// register or a box it is lost in that edge, and the name reads plain.
QStringList CheckBarsOnOutlines(const Layout& lay, const QVector<DrawnText>& texts) {
    QStringList faults;
    struct Bar {
        QString who;
        QString parent;
        QRectF bar;
    };
    QVector<Bar> bars;
    QSet<QString> seen;
    for (const DrawnText& t : texts) {
        if (t.bar.isEmpty() || seen.contains(t.who)) continue;
        seen.insert(t.who);
        bars.push_back({t.who, lay.items[t.item].parent, t.bar});
    }
    for (const LayoutItem& it : lay.items) {
        if (it.kind != Kind::Register || !it.visible) continue;
        for (const DrawnPin& p : RegisterPins(it)) {
            if (!p.barred) continue;
            bars.push_back({Who(it) + " pin " + p.key, it.parent,
                            OverlineBar(PinFont(), p.box, p.align, p.text)});
        }
    }
    for (const Bar& b : bars) {
        if (b.bar.isEmpty()) continue;
        for (const LayoutItem& o : lay.items) {
            const bool outline =
                o.kind == Kind::Register || o.kind == Kind::Rect || o.kind == Kind::Image ||
                (o.kind == Kind::Shape && (o.shape == "rect" || o.shape == "round"));
            if (!outline || !o.visible ||
                (!b.parent.isEmpty() && !o.parent.isEmpty() && b.parent != o.parent))
                continue;
            const QRectF r = o.rect;
            const QPointF c[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
            const double half = (o.kind == Kind::Image ? 1 : o.pen) * kGrid / 2;
            for (int k = 0; k < 4; ++k) {
                const QRectF edge = Stroke(QLineF(c[k], c[(k + 1) % 4]), half * 2 / kGrid);
                if (!b.bar.adjusted(-kGrid, -kGrid, kGrid, kGrid).intersects(edge)) continue;
                faults << b.who + ": its bar lies on the edge of " + Who(o) + " at " +
                              At(b.bar.center().toPoint());
                break;
            }
        }
    }
    return faults;
}

// A register's reset input "mr" is active low, and every window draws it one way: its wire meets
// the register's edge at an inversion circle. Without the circle a red "mr" line reads as a reset
// held asserted. Drawn by hand, the wire is the one nearest its name (unless a circle is nearer)
// and its end on an outline is the pin; a register's own "mr" pin draws its circle, and its wire
// ends on the circle's outer side, not through it on the edge.
QStringList CheckResetCircles(const Layout& lay) {
    QStringList faults;
    const auto isCircle = [](const LayoutItem& o) {
        return ((o.kind == Kind::Shape && (o.shape == "ellipse" || o.shape == "round")) ||
                (o.kind == Kind::Rect && o.radius * 2 >= o.rect.width())) &&
               o.rect.width() <= 150 && o.visible;
    };
    const auto isOutline = [](const LayoutItem& o) {
        return (o.kind == Kind::Register || o.kind == Kind::Box || o.kind == Kind::Rect ||
                o.kind == Kind::Image || (o.kind == Kind::Shape && o.shape != "dot")) &&
               o.rect.width() > 150 && o.visible;
    };
    const auto onEdge = [](const QRectF& r, const QPointF& p) {
        const bool inX = p.x() >= r.left() - kNear && p.x() <= r.right() + kNear;
        const bool inY = p.y() >= r.top() - kNear && p.y() <= r.bottom() + kNear;
        return (inX &&
                (std::fabs(p.y() - r.top()) <= kNear || std::fabs(p.y() - r.bottom()) <= kNear)) ||
               (inY &&
                (std::fabs(p.x() - r.left()) <= kNear || std::fabs(p.x() - r.right()) <= kNear));
    };
    for (const LayoutItem& t : lay.items) {
        // "mr", or "mr=1" where the name says what the input is tied to.
        static const QRegularExpression kReset("^mr\\b");
        if (!t.isText() || !t.visible || !kReset.match(t.caption.trimmed()).hasMatch()) continue;
        const LayoutItem* wire = nullptr;
        double nearest = 20 * kGrid;
        for (const LayoutItem& w : lay.items) {
            if (w.kind != Kind::Wire || w.slant || !w.visible || w.parent != t.parent) continue;
            for (int k = 0; k + 1 < w.points.size(); ++k) {
                const QLineF seg(w.points[k], w.points[k + 1]);
                const QRectF r = t.rect;
                double d = std::min({Distance(r.center(), seg),
                                     Distance(QPointF(r.left(), r.center().y()), seg),
                                     Distance(QPointF(r.right(), r.center().y()), seg)});
                if (d < nearest) {
                    nearest = d;
                    wire = &w;
                }
            }
        }
        // Nearer still the circle itself: the name stands at its pin, past the circle.
        bool atCircle = false;
        for (const LayoutItem& o : lay.items) {
            if (!isCircle(o) || o.parent != t.parent) continue;
            const QRectF& r = t.rect;
            for (const QPointF& p : {r.center(), QPointF(r.left(), r.center().y()),
                                     QPointF(r.right(), r.center().y())})
                atCircle =
                    atCircle || QLineF(p, o.rect.center()).length() - o.rect.width() / 2 <= nearest;
        }
        if (wire == nullptr || atCircle) continue;
        for (const QPointF& end : {wire->points.first(), wire->points.last()}) {
            bool circle = false;
            for (const LayoutItem& o : lay.items)
                circle = circle || (isCircle(o) && o.parent == wire->parent && onEdge(o.rect, end));
            if (circle) continue;
            for (const LayoutItem& o : lay.items) {
                if (!isOutline(o) || o.parent != wire->parent || !onEdge(o.rect, end)) continue;
                faults << Who(t) + ": the reset input " + Who(*wire) + " meets " + Who(o) + " at " +
                              At(end) + " without its inversion circle";
                break;
            }
        }
    }
    const Segments seg = VisibleSegments(lay);
    for (const LayoutItem& r : lay.items) {
        if (r.kind != Kind::Register || !r.visible) continue;
        for (const DrawnPin& p : RegisterPins(r)) {
            if (p.circle.isEmpty()) continue;
            bool wired = false, through = false;
            for (int s = 0; s < seg.lines.size(); ++s) {
                const LayoutItem& w = lay.items[seg.owner[s]];
                if (w.kind != Kind::Wire || !SameFrame(w, r)) continue;
                for (const QPointF& end : {seg.lines[s].p1(), seg.lines[s].p2()}) {
                    if (std::fabs(end.y() - p.y) > kNear || end.x() > r.rect.left() + kNear ||
                        end.x() < p.circle.left() - kNear)
                        continue;
                    if (end.x() <= p.circle.left() + kNear) {
                        wired = true;
                    } else {
                        through = true;
                        faults << Who(r) + ": the reset input " + Who(w) + " runs through its " +
                                      "inversion circle to the edge at " + At(end);
                    }
                }
            }
            if (!wired && !through)
                faults << Who(r) + ": no wire ends on the inversion circle of its reset at " +
                              At(QPointF(p.circle.left(), p.y));
            // The circle is the register's own: one drawn by hand over it is a second one.
            for (const LayoutItem& o : lay.items) {
                if (isCircle(o) && SameFrame(o, r) &&
                    QLineF(o.rect.center(), p.circle.center()).length() <= kNear)
                    faults << Who(o) + ": a second inversion circle over the reset of " + Who(r);
            }
        }
    }
    return faults;
}

// How far apart two convex outlines lie; 0 where they overlap.
double PolygonGap(const QPolygonF& a, const QPolygonF& b) {
    const auto inside = [](const QPointF& p, const QPolygonF& poly) {
        return poly.containsPoint(p, Qt::OddEvenFill);
    };
    double d = 1e9;
    for (int k = 0; k < a.size(); ++k) {
        if (inside(a[k], b)) return 0;
        for (int j = 0; j < b.size(); ++j) {
            if (inside(b[j], a)) return 0;
            d = std::min({d, Distance(a[k], QLineF(b[j], b[(j + 1) % b.size()])),
                          Distance(b[j], QLineF(a[k], a[(k + 1) % a.size()]))});
        }
    }
    return d;
}

// Wires that drop onto one line from one side, each ending in a head on the line but one: that
// one reads as a unit that never drives the line the others drive.
QStringList CheckDropWithoutItsHead(const Layout& lay) {
    QStringList faults;
    const Segments seg = VisibleSegments(lay);
    const QVector<ArrowHead> heads = ArrowHeads(lay);
    const auto wire = [&](int s) { return lay.items[seg.owner[s]].kind == Kind::Wire; };
    // A line: one-bit segments on one row or column meeting end to end.
    DisjointSets line(seg.lines.size());
    for (int a = 0; a < seg.lines.size(); ++a) {
        for (int b = a + 1; b < seg.lines.size(); ++b) {
            const QLineF& la = seg.lines[a];
            const QLineF& lb = seg.lines[b];
            if (!wire(a) || !wire(b) || Horizontal(la) != Horizontal(lb)) continue;
            if (la.p1() == lb.p1() || la.p1() == lb.p2() || la.p2() == lb.p1() ||
                la.p2() == lb.p2())
                line.join(a, b);
        }
    }
    struct Drop {
        int seg;
        QPointF at;
        bool head;
    };
    QMap<QPair<int, int>, QVector<Drop>> drops;  // (line, side) -> its drops
    for (int d = 0; d < seg.lines.size(); ++d) {
        if (!wire(d)) continue;
        const QLineF& ld = seg.lines[d];
        for (const QPointF& p : {ld.p1(), ld.p2()}) {
            const QPointF q = p == ld.p1() ? ld.p2() : ld.p1();
            for (int l = 0; l < seg.lines.size(); ++l) {
                const QLineF& ll = seg.lines[l];
                if (!wire(l) || seg.owner[l] == seg.owner[d] || Horizontal(ll) == Horizontal(ld) ||
                    !SameFrame(lay.items[seg.owner[l]], lay.items[seg.owner[d]]) ||
                    Distance(p, ll) > kNear)
                    continue;
                const QPointF way = p - q;
                const QString dir =
                    Horizontal(ld) ? (way.x() > 0 ? ">" : "<") : (way.y() > 0 ? "v" : "^");
                bool head = false;
                for (const ArrowHead& h : heads) {
                    const double across =
                        Horizontal(ld) ? h.rect.center().y() - p.y() : h.rect.center().x() - p.x();
                    head =
                        head ||
                        (h.caption == dir && std::fabs(across) <= kGrid &&
                         h.rect.adjusted(-3 * kGrid, -3 * kGrid, 3 * kGrid, 3 * kGrid).contains(p));
                }
                const int side = Horizontal(ld) ? (way.x() > 0 ? 1 : -1) : (way.y() > 0 ? 1 : -1);
                drops[{line.root(l), side}].push_back({d, p, head});
                break;
            }
        }
    }
    for (const QVector<Drop>& group : drops) {
        if (group.size() < 3) continue;
        int without = 0;
        for (const Drop& d : group) without += d.head ? 0 : 1;
        if (without != 1) continue;
        for (const Drop& d : group) {
            if (!d.head)
                faults << Who(lay.items[seg.owner[d.seg]]) +
                              ": the only one of its line's drops on its side without a head on "
                              "the line, at " +
                              At(d.at);
        }
    }
    return faults;
}

// Lines that enter the window side by side from free ends, each under a head pointing in where it
// enters but one, with no head there: that one reads as a line that goes the other way, or
// nowhere. Lines whose heads point out at their free ends leave the window and stand apart.
QStringList CheckEntryWithoutItsHead(const Layout& lay) {
    constexpr double kBeside = 600;  // free ends this close along and across stand in one row
    QStringList faults;
    const Segments seg = VisibleSegments(lay);
    const QVector<ArrowHead> heads = ArrowHeads(lay);
    struct Entry {
        int seg;
        QPointF at;
        QPointF way;  // out of the window, from the line toward its free end
        bool head;
    };
    QVector<Entry> entries;
    for (int s = 0; s < seg.lines.size(); ++s) {
        const LayoutItem& w = lay.items[seg.owner[s]];
        const QLineF& l = seg.lines[s];
        if (w.kind != Kind::Wire || l.length() == 0) continue;
        for (const QPointF& p : {l.p1(), l.p2()}) {
            // Free: nothing but texts and heads at it.
            if (SegmentsAt(seg, p) != 1 || MeetsDrawing(lay, p)) continue;
            const QPointF q = p == l.p1() ? l.p2() : l.p1();
            const QPointF way = (p - q) / l.length();
            // A head at the free end pointing in marks an entry; one pointing out, an exit.
            const QString in =
                Horizontal(l) ? (way.x() > 0 ? "<" : ">") : (way.y() > 0 ? "^" : "v");
            bool inward = false, outward = false;
            for (const ArrowHead& h : heads) {
                const double across =
                    Horizontal(l) ? h.rect.center().y() - p.y() : h.rect.center().x() - p.x();
                if (std::fabs(across) > kGrid ||
                    !h.rect.adjusted(-kGrid, -kGrid, kGrid, kGrid).contains(p))
                    continue;
                (h.caption == in ? inward : outward) = true;
            }
            if (!outward) entries.push_back({s, p, way, inward});
        }
    }
    DisjointSets row(entries.size());
    for (int a = 0; a < entries.size(); ++a) {
        for (int b = a + 1; b < entries.size(); ++b) {
            const Entry& ea = entries[a];
            const Entry& eb = entries[b];
            if (ea.way != eb.way || seg.owner[ea.seg] == seg.owner[eb.seg] ||
                !SameFrame(lay.items[seg.owner[ea.seg]], lay.items[seg.owner[eb.seg]]))
                continue;
            const QPointF d = eb.at - ea.at;
            if (std::fabs(d.x()) <= kBeside && std::fabs(d.y()) <= kBeside) row.join(a, b);
        }
    }
    QMap<int, QVector<int>> rows;
    for (int e = 0; e < entries.size(); ++e) rows[row.root(e)] << e;
    for (const QVector<int>& r : rows) {
        if (r.size() < 3) continue;
        int without = 0;
        for (const int e : r) without += entries[e].head ? 0 : 1;
        if (without != 1) continue;
        for (const int e : r) {
            if (!entries[e].head)
                faults << Who(lay.items[seg.owner[entries[e].seg]]) +
                              ": the only one of the lines entering beside it without a head "
                              "where it enters, at " +
                              At(entries[e].at);
        }
    }
    return faults;
}

// Arrow heads of different wires keep a pixel of white between them: two that touch read as one
// mark, and neither tells which wire it ends.
QStringList CheckTouchingArrowHeads(const Layout& lay) {
    QStringList faults;
    QVector<int> arrows;
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& it = lay.items[i];
        if (it.kind == Kind::Label && IsArrow(it.caption) && it.visible) arrows << i;
    }
    for (int a = 0; a < arrows.size(); ++a) {
        const LayoutItem& aa = lay.items[arrows[a]];
        for (int b = a + 1; b < arrows.size(); ++b) {
            const LayoutItem& ab = lay.items[arrows[b]];
            // Heads over each other are one wire's second head, refused as such.
            if (!SameFrame(aa, ab) || aa.rect.intersects(ab.rect)) continue;
            if (PolygonGap(ArrowTriangle(aa.rect, aa.caption, aa.outline),
                           ArrowTriangle(ab.rect, ab.caption, ab.outline)) >= kGrid)
                continue;
            faults << Who(aa) + ": arrow head touching " + Who(ab) + " at " +
                          At(((aa.rect.center() + ab.rect.center()) / 2).toPoint());
        }
    }
    return faults;
}

// A text keeps a pixel of white from an arrow head: letters that touch its triangle read as
// drawn over the wire's end.
QStringList CheckTextsOnArrowHeads(const Layout& lay, const QVector<DrawnText>& texts) {
    QStringList faults;
    for (const LayoutItem& a : lay.items) {
        if (a.kind != Kind::Label || !IsArrow(a.caption) || !a.visible) continue;
        QPolygonF head = ArrowTriangle(a.rect, a.caption, a.outline);
        // An outlined head draws its dark edge around the triangle; a pixel of a plain one's edge
        // is antialiased away.
        const QPointF c = (head[0] + head[1] + head[2]) / 3;
        const double grow = (a.outline ? kGrid : -kGrid) / head.boundingRect().width();
        for (QPointF& p : head) p = c + (p - c) * (1 + 2 * grow);
        for (const DrawnText& t : texts) {
            const LayoutItem& text = lay.items[t.item];
            if (!SameFrame(a, text)) continue;
            const QPolygonF letters(t.ink);
            if (PolygonGap(head, letters) > 0) continue;
            faults << t.who + ": touching arrow head " + Who(a) + " at " +
                          At(a.rect.center().toPoint()) + " (" + t.frame.section('|', 1) + ")";
        }
    }
    return faults;
}

// A value label stands beside its own line: one right over or under the name of another line,
// a few pixels off, reads as that line's value ("highZ" over "Vr").
QStringList CheckValuesOverNames(const Layout& lay, const QVector<DrawnText>& texts) {
    QStringList faults;
    const Segments seg = VisibleSegments(lay);
    const auto isValue = [&](const DrawnText& t) {
        const LayoutItem& it = lay.items[t.item];
        return it.kind == Kind::Label && it.font == "mono" && !it.name.isEmpty();
    };
    // The line a name names: a wire that ends beside it.
    const auto namedLine = [&](const DrawnText& t) {
        const QRectF near = t.letters.adjusted(-120, -60, 120, 60);
        for (int s = 0; s < seg.lines.size(); ++s) {
            const LayoutItem& w = lay.items[seg.owner[s]];
            if (!SameFrame(w, lay.items[t.item])) continue;
            for (const QPointF& end : {w.points.first(), w.points.last()})
                if (near.contains(end) && (end == seg.lines[s].p1() || end == seg.lines[s].p2()))
                    return seg.owner[s];
        }
        return -1;
    };
    // The line a value stands beside: the nearest one.
    const auto valueLine = [&](const DrawnText& t) {
        int best = -1;
        double d = 1e9;
        for (int s = 0; s < seg.lines.size(); ++s) {
            if (!SameFrame(lay.items[seg.owner[s]], lay.items[t.item])) continue;
            const double g = SegmentToRect(seg.lines[s], t.letters);
            if (g < d) d = g, best = seg.owner[s];
        }
        return best;
    };
    QSet<QString> told;
    for (const DrawnText& v : texts) {
        if (!isValue(v) || !lay.items[v.item].visible) continue;
        for (const DrawnText& t : texts) {
            if (t.frame != v.frame || t.item == v.item || isValue(t)) continue;
            const LayoutItem& name = lay.items[t.item];
            if (!name.visible || IsArrow(name.caption)) continue;
            const double across = std::min(v.letters.right(), t.letters.right()) -
                                  std::max(v.letters.left(), t.letters.left());
            const double gap = std::max(t.letters.top() - v.letters.bottom(),
                                        v.letters.top() - t.letters.bottom());
            if (across <= kGrid || gap < -kGrid || gap > 8 * kGrid) continue;
            const int line = namedLine(t);
            if (line < 0 || line == valueLine(v)) continue;
            // An outline's edge between them: the name belongs inside, the value outside.
            const double upper = std::min(v.letters.bottom(), t.letters.bottom());
            const double lower = std::max(v.letters.top(), t.letters.top());
            bool parted = false;
            for (const LayoutItem& o : lay.items) {
                if (!IsOutline(o) && o.kind != Kind::Image) continue;
                for (const double edge : {o.rect.top(), o.rect.bottom()})
                    parted =
                        parted || (edge >= upper && edge <= lower &&
                                   o.rect.left() < std::max(v.letters.right(), t.letters.right()) &&
                                   o.rect.right() > std::min(v.letters.left(), t.letters.left()));
            }
            if (parted) continue;
            // A value with its own name beside it on its line reads as that name's value.
            bool named = false;
            for (const DrawnText& n : texts) {
                if (n.frame != v.frame || n.item == v.item || isValue(n)) continue;
                const double apart = std::max(v.letters.left() - n.letters.right(),
                                              n.letters.left() - v.letters.right());
                named = named || (std::fabs(n.letters.top() - v.letters.top()) <= kGrid &&
                                  apart >= -kGrid && apart <= 100 * kGrid);
            }
            if (named) continue;
            if (told.contains(v.who + t.who)) continue;
            told.insert(v.who + t.who);
            faults << v.who + ": a value right " +
                          (gap == t.letters.top() - v.letters.bottom() ? "over" : "under") + " " +
                          t.who + ", the name of " + Who(lay.items[line]) +
                          ": it reads as that line's value (" + v.frame.section('|', 1) + ")";
        }
    }
    return faults;
}

// Two texts keep a pixel of white between their letters: touching, two names read as one word
// or crowd each other. Box captions count as texts.
QStringList CheckTouchingTexts(const Layout& lay, const QVector<DrawnText>& texts) {
    QStringList faults;
    struct Letters {
        QString who, frame;
        QRectF letters;
    };
    QVector<Letters> all;
    for (const DrawnText& t : texts) {
        const LayoutItem& it = lay.items[t.item];
        if (!it.visible || it.kind == Kind::Option) continue;
        all.push_back({t.who, t.frame, t.letters});
    }
    for (const LayoutItem& b : lay.items) {
        if (b.kind != Kind::Box || b.caption.isEmpty() || !b.visible) continue;
        const QFontMetricsF fm(ItemFont(b));
        const QRectF drawn = fm.boundingRect(b.rect, Qt::AlignCenter | Qt::TextWordWrap, b.caption);
        const QRectF letters =
            drawn.adjusted(0, fm.ascent() - fm.capHeight(), 0, -fm.descent() / 2);
        for (const QString& lang : kLanguages)
            all.push_back({Who(b) + " caption", b.parent + "|" + lang, letters});
    }
    QSet<QString> told;
    for (int a = 0; a < all.size(); ++a) {
        for (int b = a + 1; b < all.size(); ++b) {
            if (all[a].frame != all[b].frame || all[a].who == all[b].who) continue;
            const QRectF& la = all[a].letters;
            const QRectF& lb = all[b].letters;
            const double dx = std::max(lb.left() - la.right(), la.left() - lb.right());
            const double dy = std::max(lb.top() - la.bottom(), la.top() - lb.bottom());
            if (dx >= kGrid || dy >= kGrid) continue;
            // Letters over letters are refused as a text drawn over another.
            if (dx < -kGrid && dy < -kGrid) continue;
            // Side by side on one line, a name and its index read as one word ("Vw" "2").
            if (std::fabs(la.top() - lb.top()) <= kGrid &&
                std::fabs(la.bottom() - lb.bottom()) <= kGrid)
                continue;
            const QString who = all[a].who + " " + all[b].who;
            if (told.contains(who)) continue;
            told.insert(who);
            faults << all[a].who + ": touching " + all[b].who + " (" +
                          all[a].frame.section('|', 1) + ")";
        }
    }
    return faults;
}

// A text over or under a gate keeps a pixel of white from the straight side of its back
// half: letters against it read as a mark on the gate, or crowd it so that neither reads.
// Beside the rounded front the corners of its rectangle are white, and names beside its back
// are its inputs' (checked where they meet the gate).
QStringList CheckTextsClearOfGates(const Layout& lay, const QVector<DrawnText>& texts) {
    QStringList faults;
    for (const LayoutItem& g : lay.items) {
        if (g.kind != Kind::Gate || !g.visible) continue;
        const QRectF& r = g.rect;
        const bool across = g.facing == "up" || g.facing == "down";
        const QRectF back = g.facing == "left"   ? r.adjusted(r.width() / 2, 0, 0, 0)
                            : g.facing == "up"   ? r.adjusted(0, r.height() / 2, 0, 0)
                            : g.facing == "down" ? r.adjusted(0, 0, 0, -r.height() / 2)
                                                 : r.adjusted(0, 0, -r.width() / 2, 0);
        for (const DrawnText& t : texts) {
            const LayoutItem& it = lay.items[t.item];
            if (!it.visible || it.kind == Kind::Option || it.kind == Kind::Image ||
                it.parent != g.parent)
                continue;
            const QRectF& l = t.ink;
            // Over or under it: the letters' middle beyond the straight sides, their run along
            // them over the back half.
            const bool beyond = across ? l.center().x() < r.left() || l.center().x() > r.right()
                                       : l.center().y() < r.top() || l.center().y() > r.bottom();
            const bool over = across ? l.top() < back.bottom() && l.bottom() > back.top()
                                     : l.left() < back.right() && l.right() > back.left();
            const double apart = across ? std::max(r.left() - l.right(), l.left() - r.right())
                                        : std::max(r.top() - l.bottom(), l.top() - r.bottom());
            if (!beyond || !over || apart >= kGrid) continue;
            faults << t.who + ": touches " + Who(g) + " (" + t.frame.section('|', 1) + ")";
        }
    }
    faults.removeDuplicates();
    return faults;
}

// A bus's name and its value keep a blank's width between them: closer, "DBUS" and "highZ"
// read as one word.
QStringList CheckValuesBesideNames(const Layout& lay, const QVector<DrawnText>& texts) {
    QStringList faults;
    const auto isValue = [&](const DrawnText& t) {
        const LayoutItem& it = lay.items[t.item];
        return it.kind == Kind::Label && it.font == "mono" && !it.name.isEmpty() && it.visible;
    };
    for (const DrawnText& v : texts) {
        if (!isValue(v)) continue;
        for (const DrawnText& n : texts) {
            const LayoutItem& name = lay.items[n.item];
            if (n.frame != v.frame || n.item == v.item || !name.visible || isValue(n)) continue;
            const double over = std::min(v.letters.bottom(), n.letters.bottom()) -
                                std::max(v.letters.top(), n.letters.top());
            if (over < std::min(v.letters.height(), n.letters.height()) / 2) continue;
            const double gap = std::max(n.letters.left() - v.letters.right(),
                                        v.letters.left() - n.letters.right());
            const double blank = QFontMetricsF(ItemFont(name)).horizontalAdvance(' ');
            if (gap < 0 || gap >= blank) continue;
            faults << v.who + ": less than a blank from " + n.who + ", they read as one word (" +
                          v.frame.section('|', 1) + ")";
        }
    }
    return faults;
}

// A caption stands clear of the free end of a wire another text names: letters the end runs
// into, closer than three pixels, read as one word with the wire ("upravljacka" and "read").
QStringList CheckCaptionsAtNamedEnds(const Layout& lay, const QVector<DrawnText>& texts) {
    QStringList faults;
    const Segments seg = VisibleSegments(lay);
    const auto gapTo = [](const QPointF& p, const QRectF& r) {
        const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
        const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
        return std::hypot(dx, dy);
    };
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& w = lay.items[i];
        if (w.kind != Kind::Wire || w.slant || !w.visible) continue;
        for (const bool last : {false, true}) {
            const QPointF end = last ? w.points.last() : w.points.first();
            const QPointF next = last ? w.points[w.points.size() - 2] : w.points[1];
            bool joined = false;
            for (int s = 0; s < seg.lines.size() && !joined; ++s) {
                joined = seg.owner[s] != i && lay.items[seg.owner[s]].kind == Kind::Wire &&
                         Distance(end, seg.lines[s]) <= kNear;
            }
            // An end on a block, a box, a gate or an outline is no free end.
            for (const LayoutItem& o : lay.items) {
                if (joined) break;
                joined = !o.isWire() && !o.isText() && o.kind != Kind::Frame && o.visible &&
                         o.rect.adjusted(-kGrid, -kGrid, kGrid, kGrid).contains(end);
            }
            if (joined) continue;
            const QPointF way = (next - end) / QLineF(end, next).length();
            for (const DrawnText& run : texts) {
                const QRectF& l = run.letters;
                if (!SameFrame(w, lay.items[run.item])) continue;
                // The wire's line goes through the letters behind its end.
                const bool across = way.x() != 0 ? end.y() > l.top() && end.y() < l.bottom()
                                                 : end.x() > l.left() && end.x() < l.right();
                if (!across || QPointF::dotProduct(l.center() - end, way) >= 0) continue;
                if (gapTo(end, l) >= 3 * kGrid) continue;
                for (const DrawnText& name : texts) {
                    if (name.item == run.item || name.frame != run.frame) continue;
                    // The wire's name: beside its first stretch, beginning at its end.
                    if (gapTo(end, name.letters) > 4 * kGrid ||
                        QPointF::dotProduct(name.letters.center() - end, way) <= 0)
                        continue;
                    faults << run.who + ": runs into the end of wire " + Who(w) + " at " +
                                  At(end.toPoint()) + ", which " + name.who + " names (" +
                                  run.frame.section('|', 1) + ")";
                    break;
                }
            }
        }
    }
    return faults;
}

// A register's clock wedge has its clock wire: a wedge alone says the register is clocked and
// shows by what nowhere.
QStringList CheckClockWires(const Layout& lay) {
    QStringList faults;
    const Segments seg = VisibleSegments(lay);
    for (const LayoutItem& r : lay.items) {
        if (r.kind != Kind::Register || !r.visible) continue;
        for (const DrawnPin& p : RegisterPins(r)) {
            if (!p.clock) continue;
            const QPointF pin(r.rect.left(), p.y);
            bool wired = false;
            for (int s = 0; s < seg.lines.size() && !wired; ++s) {
                const LayoutItem& w = lay.items[seg.owner[s]];
                if (w.kind != Kind::Wire || !SameFrame(w, r)) continue;
                wired = QLineF(seg.lines[s].p1(), pin).length() <= kGrid ||
                        QLineF(seg.lines[s].p2(), pin).length() <= kGrid;
            }
            if (!wired)
                faults << Who(r) + ": a clock wedge with no clock wire at " + At(pin.toPoint());
        }
    }
    // A wedge drawn by hand: two slanted strokes meeting in a point right of their common back.
    for (const LayoutItem& a : lay.items) {
        if (!a.slant || !a.visible || a.points.size() != 2) continue;
        for (const LayoutItem& b : lay.items) {
            if (&a == &b || !b.slant || !b.visible || b.points.size() != 2) continue;
            const QPointF top = a.points[0], tip = a.points[1], bottom = b.points[1];
            if (b.points[0] != tip || top.x() != bottom.x() || tip.x() <= top.x() ||
                bottom.y() <= top.y() || bottom.y() - top.y() > 10 * kGrid ||
                std::fabs(tip.y() - (top.y() + bottom.y()) / 2) > kNear)
                continue;
            bool wired = false;
            for (int s = 0; s < seg.lines.size() && !wired; ++s) {
                const LayoutItem& w = lay.items[seg.owner[s]];
                if (w.kind != Kind::Wire || !SameFrame(w, a)) continue;
                for (const QPointF& end : {seg.lines[s].p1(), seg.lines[s].p2()})
                    wired = wired || (std::fabs(end.x() - top.x()) <= kNear && end.y() >= top.y() &&
                                      end.y() <= bottom.y());
            }
            if (!wired)
                faults << Who(a) + ": a clock wedge with no clock wire at " +
                              At(QPointF(top.x(), tip.y()).toPoint());
        }
    }
    return faults;
}

// A bus's value stands along the bus, clear of the drops onto it: beside a drop it reads as the
// output of the one unit or driver the drop comes from, though another may be driving the bus
// ("0002" by the status word's driver while IER's drives). A drop is a bus branch that ends inside
// another bus's line; a value beside it is refused when the drop is a driver's (its far end a
// buffer's output, or a head on it pointing to the bus it joins) or when the value stands by the
// drop where it leaves the bar. A drop with a width mark of its own carries a value of its own.
QStringList CheckValuesAtDrops(const Layout& lay, const QVector<DrawnText>& texts) {
    QStringList faults;
    const Segments seg = VisibleSegments(lay);
    const QVector<Head> heads = ArrowHeads(lay);
    const auto isBus = [&](int item) { return lay.items[item].kind == Kind::Bus; };
    // Where a driver's output lies: the tip of a buffer or an inverting driver.
    QVector<QPointF> outputs;
    for (const LayoutItem& g : lay.items) {
        if (g.kind != Kind::Gate || !g.visible || (g.gate != "buffer" && g.gate != "not")) continue;
        const QRectF u = Unturned(g.rect, g.facing);
        outputs << Facing(g.rect, g.facing).map(QPointF(u.right(), u.center().y()));
    }
    for (const DrawnText& v : texts) {
        const LayoutItem& label = lay.items[v.item];
        if (label.kind != Kind::Label || label.font != "mono" || label.name.isEmpty() ||
            !label.visible)
            continue;
        // The lines it stands beside: the nearest one, a few pixels off at most, and the nearest
        // bus running across it, as in the corner where a drop leaves its bar: there the bar may
        // be the nearer, but the value still reads as a driver's drop's.
        int nearest = -1;
        double gap = 8 * kGrid;
        for (int s = 0; s < seg.lines.size(); ++s) {
            if (!SameFrame(lay.items[seg.owner[s]], label)) continue;
            const double g = SegmentToRect(seg.lines[s], v.letters);
            if (g < gap) gap = g, nearest = s;
        }
        // A driver's stub that goes off into the open, touching no other bus, is the bus itself
        // where it leaves the driver: a value beside it, within a few pixels of its stroke, reads
        // as that driver's output (ABUS's value under MAR's buffer while the buffer is shut),
        // width mark or not. The bus's value stands by the bus's name, past the stub's end.
        bool onStub = false;
        for (int s = 0; s < seg.lines.size() && !onStub; ++s) {
            const LayoutItem& b = lay.items[seg.owner[s]];
            if (b.kind != Kind::Bus || !SameFrame(b, label)) continue;
            const QLineF& l = seg.lines[s];
            if (SegmentToRect(l, v.letters) - PenTwips(b) / 2 > 8 * kGrid) continue;
            bool fromDriver = false;
            for (const QPointF& o : outputs)
                fromDriver = fromDriver || QLineF(o, l.p1()).length() <= 2 * kGrid ||
                             QLineF(o, l.p2()).length() <= 2 * kGrid;
            if (!fromDriver) continue;
            // Into the open: no end of the bus item lies on another bus's line.
            bool open = true;
            for (const QPointF& p : {b.points.first(), b.points.last()})
                for (int t = 0; t < seg.lines.size() && open; ++t)
                    open = seg.owner[t] == seg.owner[s] || !isBus(seg.owner[t]) ||
                           Distance(p, seg.lines[t]) > kNear;
            if (!open) continue;
            onStub = true;
            faults << v.who + ": a bus value beside the stub " + Who(b) +
                          " from a driver's output " +
                          "into the open: it reads as that driver's output (a bus's value stands "
                          "by the bus's name)";
        }
        if (onStub || nearest < 0) continue;
        QVector<int> beside = {nearest};
        const bool level = seg.lines[nearest].dy() == 0;
        int across = -1;
        double acrossGap = 10 * kGrid;
        for (int s = 0; s < seg.lines.size(); ++s) {
            const QLineF& l = seg.lines[s];
            if (!isBus(seg.owner[s]) || !SameFrame(lay.items[seg.owner[s]], label)) continue;
            const bool alongside =
                level ? l.dx() == 0 && std::min(l.y1(), l.y2()) < v.letters.top() &&
                            std::max(l.y1(), l.y2()) > v.letters.bottom()
                      : l.dy() == 0 && std::min(l.x1(), l.x2()) < v.letters.left() &&
                            std::max(l.x1(), l.x2()) > v.letters.right();
            const double g = SegmentToRect(l, v.letters);
            if (alongside && g <= acrossGap) acrossGap = g, across = s;
        }
        if (across >= 0 && across != nearest) beside << across;
        for (const int near : beside) {
            if (!isBus(seg.owner[near])) continue;
            // The drop: the bus items that go on from it end to end.
            QSet<int> drop = {seg.owner[near]};
            for (bool grew = true; grew;) {
                grew = false;
                for (int s = 0; s < seg.lines.size() && !grew; ++s) {
                    const int o = seg.owner[s];
                    if (drop.contains(o) || !isBus(o)) continue;
                    const LayoutItem& b = lay.items[o];
                    for (const int d : drop) {
                        const LayoutItem& a = lay.items[d];
                        for (const QPointF& p : {a.points.first(), a.points.last()})
                            for (const QPointF& q : {b.points.first(), b.points.last()})
                                grew = grew || QLineF(p, q).length() <= kNear;
                    }
                    if (grew) drop.insert(o);
                }
            }
            // Where it joins another bus inside that bus's line.
            QPointF joint;
            int bar = -1;
            for (const int d : drop) {
                const LayoutItem& a = lay.items[d];
                for (const QPointF& p : {a.points.first(), a.points.last()}) {
                    for (int s = 0; s < seg.lines.size(); ++s) {
                        if (drop.contains(seg.owner[s]) || !isBus(seg.owner[s])) continue;
                        const QLineF& l = seg.lines[s];
                        if (Distance(p, l) > kNear || QLineF(p, l.p1()).length() <= kNear ||
                            QLineF(p, l.p2()).length() <= kNear)
                            continue;
                        bar = s;
                        joint = p;
                    }
                }
            }
            if (bar < 0) continue;
            const bool nearer = SegmentToRect(seg.lines[bar], v.letters) > gap;
            // A width mark across the drop gives it a value of its own.
            bool marked = false;
            for (const LayoutItem& m : lay.items) {
                if (!m.slant || m.points.size() != 2) continue;
                const QLineF mark(m.points[0], m.points[1]);
                for (int s = 0; s < seg.lines.size() && !marked; ++s) {
                    QPointF x;
                    marked = drop.contains(seg.owner[s]) &&
                             mark.intersects(seg.lines[s], &x) == QLineF::BoundedIntersection;
                }
            }
            if (marked) continue;
            // By the drop where it leaves the bar, on the side the drop goes to.
            bool atJoint = false;
            for (int s = 0; s < seg.lines.size(); ++s) {
                const QLineF& l = seg.lines[s];
                if (!drop.contains(seg.owner[s])) continue;
                for (const auto& [e, o] : {std::pair{l.p1(), l.p2()}, {l.p2(), l.p1()}}) {
                    if (QLineF(e, joint).length() > kNear) continue;
                    const bool vertical = l.dx() == 0;
                    const QPointF mid = v.letters.center();
                    const double along = vertical ? mid.y() - e.y() : mid.x() - e.x();
                    const double way = vertical ? o.y() - e.y() : o.x() - e.x();
                    atJoint = atJoint || (along * way > 0 && std::fabs(along) <= 30 * kGrid &&
                                          SegmentToRect(l, v.letters) <= 4 * kGrid);
                }
            }
            // The driver: a buffer's output at an end of the drop, or a head toward the joint.
            bool driver = false;
            for (const int d : drop) {
                const LayoutItem& a = lay.items[d];
                for (const QPointF& p : {a.points.first(), a.points.last()})
                    for (const QPointF& o : outputs)
                        driver = driver || (p != joint && QLineF(o, p).length() <= 2 * kGrid);
            }
            for (const Head& h : heads) {
                if (driver) break;
                bool on = false;
                for (int s = 0; s < seg.lines.size(); ++s)
                    on = on || (drop.contains(seg.owner[s]) &&
                                Distance(h.rect.center(), seg.lines[s]) <= kGrid);
                if (!on) continue;
                const QPointF to = joint - h.rect.center();
                driver = (h.caption == "^" && to.y() < 0 && std::fabs(to.x()) <= kGrid) ||
                         (h.caption == "v" && to.y() > 0 && std::fabs(to.x()) <= kGrid) ||
                         (h.caption == "<" && to.x() < 0 && std::fabs(to.y()) <= kGrid) ||
                         (h.caption == ">" && to.x() > 0 && std::fabs(to.y()) <= kGrid);
            }
            // Nearer the bar than the drop, only a driver's drop claims the value.
            if (!(nearer ? driver || atJoint : driver)) continue;
            faults << v.who + ": a bus value beside the drop " + Who(lay.items[seg.owner[near]]) +
                          " at " + At(joint) + " onto " + Who(lay.items[seg.owner[bar]]) +
                          ": it reads as the output of the one unit or driver the drop comes from "
                          "(a bus's value stands along the bus)";
            break;
        }
    }
    return faults;
}

// A constant tied to a pin named by a number reads as one text with its wire: "1" tied to the
// pin "1" reads "1—1", a 0 tied to the pin "1" reads "1—0". A level stub with a number at each
// end, on its line, is refused.
QStringList CheckNumbersAtBothEnds(const Layout& lay, const QVector<DrawnText>& texts) {
    QStringList faults;
    static const QRegularExpression number("^\\d+$");
    for (const LayoutItem& w : lay.items) {
        if (w.kind != Kind::Wire || w.slant || !w.visible || w.points.size() != 2) continue;
        const QLineF l(w.points.first(), w.points.last());
        // Only along a line of text: numbers stacked over a stub read apart.
        if (l.length() > 20 * kGrid || !Horizontal(l)) continue;
        // The number standing on the wire's line just beyond an end.
        const auto numberAt = [&](const QPointF& end, const QPointF& other) -> const DrawnText* {
            for (const DrawnText& t : texts) {
                if (!SameFrame(lay.items[t.item], w) || !number.match(t.caption).hasMatch())
                    continue;
                const QRectF& r = t.letters;
                if (r.top() > end.y() || r.bottom() < end.y()) continue;
                const double beyond =
                    end.x() < other.x() ? end.x() - r.right() : r.left() - end.x();
                if (beyond >= -kGrid && beyond <= 6 * kGrid) return &t;
            }
            return nullptr;
        };
        const DrawnText* a = numberAt(l.p1(), l.p2());
        const DrawnText* b = numberAt(l.p2(), l.p1());
        if (a == nullptr || b == nullptr || a == b) continue;
        faults << Who(w) + ": a number at each end, " + a->who + " and " + b->who +
                      ": the constant and the pin read as one text";
    }
    return faults;
}

// Whether a caption reads as a comparison: a comparator's name ("CMP", "COMP"), a question
// ("0?"), a sign only a comparison has ("≠", "≤", "≥", "=="), or "=", "<" or ">" before an
// operand or between two. A name tied to a level or a value ("mr = 1", "V() = 1") compares
// nothing, nor does an assignment or a transfer ("R1 := R2", "A -> B") or a bit range ("<15..8>").
bool ReadsAsComparison(const QString& caption) {
    static const QRegularExpression kComparatorName("\\b(cmp|comp|[ck]omparator\\w*)\\b",
                                                    QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kNoComparison(
        ":=|<->|<-|->|=>|<\\s*\\d+\\s*((\\.\\.|:)\\s*\\d+\\s*)?>");
    static const QRegularExpression kSign("==|!=|<=|>=|[=<>]");
    static const QRegularExpression kValue("^\\d");
    const QString c = caption.simplified();
    if (c.isEmpty()) return false;
    if (kComparatorName.match(c).hasMatch() || c.endsWith('?')) return true;
    if (c.contains(QChar(0x2260)) || c.contains(QChar(0x2264)) || c.contains(QChar(0x2265)))
        return true;
    const QString s = QString(c).replace(kNoComparison, " ");
    for (auto m = kSign.globalMatch(s); m.hasNext();) {
        const QRegularExpressionMatch sign = m.next();
        const QString before = s.left(sign.capturedStart()).trimmed();
        const QString after = s.mid(sign.capturedEnd()).trimmed();
        if (after.isEmpty() && !before.isEmpty()) continue;  // "X =", a value follows
        if (before.isEmpty() || sign.captured() != "=" || !kValue.match(after).hasMatch())
            return true;
    }
    return false;
}

// A comparison is drawn as a comparator box (or a gate), whose pins the circuit check reads: "=",
// "A > B", "0?" or "CMP" written in a plain box makes a box no wire enters, and its output may be
// painted from anything. Refused: a text reading as a comparison in a rect, an outline shape or a
// box other than a comparator, the innermost outline around its middle, and such a box's own
// caption. A lone "<" or ">" is an arrow head where a line reaches it; in a box with no line
// there it is the sign.
QStringList CheckComparisonsAsText(const Layout& lay, const QVector<DrawnText>& texts) {
    QStringList faults;
    const auto plainBoxAround = [&](const LayoutItem& text, const QPointF& middle) {
        const LayoutItem* inner = nullptr;
        for (const LayoutItem& o : lay.items) {
            const bool outline = o.kind == Kind::Rect ||
                                 (o.kind == Kind::Shape && o.shape != "dot") ||
                                 o.kind == Kind::Box || o.kind == Kind::Register ||
                                 o.kind == Kind::Image || o.kind == Kind::Gate;
            if (!outline || !SameFrame(o, text) || !o.rect.contains(middle)) continue;
            if (inner == nullptr ||
                o.rect.width() * o.rect.height() < inner->rect.width() * inner->rect.height())
                inner = &o;
        }
        const bool plain =
            inner != nullptr && (inner->kind == Kind::Rect || inner->kind == Kind::Shape ||
                                 (inner->kind == Kind::Box && inner->box != "comparator"));
        return plain ? inner : nullptr;
    };
    const auto refuse = [&](const LayoutItem& text, const QString& caption, const LayoutItem& box) {
        faults << Who(text) + ": the comparison \"" + caption + "\" written in " + Who(box) +
                      ", which is no comparator: nothing there compares drawn inputs";
    };
    for (const DrawnText& t : texts) {
        const LayoutItem& text = lay.items[t.item];
        if (!text.isText() || !ReadsAsComparison(t.caption)) continue;
        if (const LayoutItem* box = plainBoxAround(text, t.rect.center()))
            refuse(text, t.caption, *box);
    }
    QVector<QLineF> lines;  // hidden ones too: a painter may show an arrow with its line
    for (const LayoutItem& w : lay.items) {
        for (int k = 0; w.isWire() && !w.slant && k + 1 < w.points.size(); ++k)
            lines << QLineF(w.points[k], w.points[k + 1]);
    }
    for (const LayoutItem& it : lay.items) {
        if (it.kind == Kind::Box && it.box != "comparator") {
            for (const QString& lang : kLanguages) {
                const QString caption = it.text(lang).trimmed();
                if (ReadsAsComparison(caption)) refuse(it, caption, it);
            }
        }
        if (!it.isText() || (it.caption != "<" && it.caption != ">")) continue;
        const LayoutItem* box = plainBoxAround(it, it.rect.center());
        if (box == nullptr) continue;
        const QRectF near = it.rect.adjusted(-2 * kGrid, -2 * kGrid, 2 * kGrid, 2 * kGrid);
        bool onLine = false;
        for (const QLineF& l : lines)
            onLine = onLine ||
                     near.intersects(QRectF(l.p1(), l.p2())
                                         .normalized()
                                         .adjusted(-kGrid / 2, -kGrid / 2, kGrid / 2, kGrid / 2));
        if (!onLine) refuse(it, it.caption, *box);
    }
    return faults;
}

// A flip-flop, register or counter is drawn as a `register`, whose pins the circuit check reads
// and judges against its next clock edge: one drawn as a plain box with a clock wedge on its edge,
// or a "clk" or "mr" pin name inside, is read by nothing, and what it shows may come from
// anything.
QStringList CheckClockedBoxes(const Layout& lay) {
    QStringList faults;
    const auto innermost = [&](const LayoutItem& of, const QPointF& at) {
        const LayoutItem* inner = nullptr;
        for (const LayoutItem& o : lay.items) {
            const bool outline =
                o.kind == Kind::Rect || (o.kind == Kind::Shape && o.shape != "dot") ||
                o.kind == Kind::Box || o.kind == Kind::Register || o.kind == Kind::Image;
            if (!outline || !SameFrame(o, of) ||
                !o.rect.adjusted(-kNear, -kNear, kNear, kNear).contains(at))
                continue;
            if (inner == nullptr ||
                o.rect.width() * o.rect.height() < inner->rect.width() * inner->rect.height())
                inner = &o;
        }
        const bool plain =
            inner != nullptr && (inner->kind == Kind::Rect || inner->kind == Kind::Shape);
        return plain ? inner : nullptr;
    };
    for (const LayoutItem& it : lay.items) {
        const LayoutItem* box = nullptr;
        QString what;
        if (it.slant && it.points.size() == 2) {
            // A wedge's strokes start on the box's left edge and meet inside it.
            const QPointF& from = it.points[0];
            const LayoutItem* inner = innermost(it, from);
            if (inner != nullptr && std::fabs(from.x() - inner->rect.left()) <= kNear &&
                it.points[1].x() > from.x()) {
                box = inner;
                what = "a clock wedge";
            }
        } else if (it.isText() && (it.caption.trimmed() == "clk" || it.caption.trimmed() == "mr")) {
            // A clock input, or the reset only a clocked element has.
            box = innermost(it, it.rect.center());
            what = "the pin name \"" + it.caption.trimmed() + "\"";
        }
        if (box != nullptr)
            faults << Who(*box) + ": " + what +
                          " drawn in a plain box: a clocked element is drawn "
                          "as a register, whose pins the circuit check reads";
    }
    faults.removeDuplicates();
    return faults;
}

}  // namespace

QStringList CheckLayout(const Layout& lay) {
    QStringList faults;
    const auto fault = [&](const LayoutItem& it, const QString& what) {
        faults << Who(it) + ": " + what;
    };
    const QRectF area(0, 0, lay.width, lay.height);

    // The captions a window's Load puts in each language, and where English moves them.
    const SchematicWindow* window = FindWindowByForm(lay.form.toStdString());
    QHash<QString, CaptionChange> changes;
    if (window != nullptr && window->form == lay.form.toStdString()) {
        for (const CaptionChange& c : WindowCaptions(window->code)) {
            changes.insert(QString::fromUtf8(c.control.data(), static_cast<int>(c.control.size())),
                           c);
        }
    }

    QVector<QLineF> segments;  // every wire and bus segment
    QVector<int> owner;
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& it = lay.items[i];
        for (int k = 0; !it.slant && k + 1 < it.points.size(); ++k) {
            segments << QLineF(it.points[k], it.points[k + 1]);
            owner << i;
        }
    }

    QVector<DrawnText> texts;
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& it = lay.items[i];
        // Where the item lies.
        const QRectF bounds = it.isWire() ? it.points.boundingRect() : it.rect;
        if (!area.contains(bounds.adjusted(0.1, 0.1, -0.1, -0.1)))
            fault(it, "outside the client area");

        // The grid; block pictures and option buttons lie where they are given.
        bool grid = true;
        for (const QPointF& p : it.points) grid = grid && OnGrid(p.x()) && OnGrid(p.y());
        if (!it.isWire() && it.kind != Kind::Image && it.kind != Kind::Option) {
            const QRectF& r = it.rect;
            grid = grid && OnGrid(r.left()) && OnGrid(r.top()) && OnGrid(r.right()) &&
                   OnGrid(r.bottom());
            if (it.kind == Kind::Dot) grid = OnGrid(r.center().x()) && OnGrid(r.center().y());
        }
        if (!grid) fault(it, "off the 15-twip grid");

        if (it.isWire() && !it.slant && it.visible) {
            for (int k = 0; k + 1 < it.points.size(); ++k) {
                const QPointF a = it.points[k], b = it.points[k + 1];
                if (a.x() != b.x() && a.y() != b.y()) fault(it, "a slanted segment");
                if (a == b) fault(it, "an empty segment");
            }
        }
        if (it.name.isEmpty() && (IsValueColour(it.colour) || IsValueColour(it.fill))) {
            fault(it, "a value colour in the static drawing");
        }

        // Texts: each language must fit its box; remember where each is drawn. An option's
        // caption stands beside its mark.
        if ((it.isText() && !IsArrow(it.caption)) || it.kind == Kind::Option) {
            const QFontMetricsF fm(ItemFont(it));
            for (const QString& lang : kLanguages) {
                QString caption = it.text(lang);
                QRectF box = it.kind == Kind::Option ? it.optionCaption() : it.rect;
                if (auto c = changes.find(it.name); c != changes.end()) {
                    const std::string_view t = lang == "E"   ? c->e
                                               : lang == "S" ? c->s
                                                             : std::string_view();
                    if (!t.empty())
                        caption = QString::fromUtf8(t.data(), static_cast<int>(t.size()));
                    for (const CaptionMove& m : c->moves) {
                        if (lang != "E") break;
                        if (m.property == CaptionMoveProperty::Left) box.moveLeft(m.english);
                        if (m.property == CaptionMoveProperty::Top) box.moveTop(m.english);
                        if (m.property == CaptionMoveProperty::Width) box.setWidth(m.english);
                    }
                }
                caption = caption.trimmed();
                if (caption.isEmpty()) continue;
                // A value label also shows "highZ" while its bus is undriven.
                if (it.kind == Kind::Label && it.font == "mono" && caption.size() < 5)
                    caption = "highZ";
                const int flags = static_cast<int>(it.align) | Qt::TextWordWrap;
                const QRectF drawn = fm.boundingRect(box, flags, caption);
                // A pixel of height to spare: the font's line leaves room above and below the
                // letters.
                if (drawn.width() > box.width() + 1 || drawn.height() > box.height() + kGrid) {
                    fault(it, "\"" + caption + "\" (" + lang + ") does not fit its box");
                }
                texts.push_back({Who(it) + " (" + lang + ")", it.parent,
                                 drawn.intersected(box.adjusted(-1e4, 0, 1e4, 0)), -1, QRectF(),
                                 QRectF(), QRectF(), caption, box});
                texts.back().who = Who(it);
                texts.back().box = drawn;
                if (it.kind == Kind::Option) texts.back().box = drawn.united(it.optionMark());
                texts.back().frame = it.parent + "|" + lang;
                texts.back().item = i;
                texts.back().letters =
                    drawn.adjusted(0, fm.ascent() - fm.capHeight(), 0, -fm.descent() / 2);
                texts.back().ink = texts.back().letters;
                texts.back().ink.setBottom(drawn.bottom() - fm.descent() +
                                           fm.tightBoundingRect(caption).bottom());
                // The bar over an active-low name is drawn with its letters.
                if (it.overline) {
                    const QRectF bar = OverlineBar(ItemFont(it), box, it.align, caption);
                    if (!bar.isEmpty()) {
                        texts.back().bar = bar;
                        texts.back().letters |= bar;
                        texts.back().box |= bar;
                    }
                }
            }
        }
    }

    // Wire ends: each ends on something, and a branch has its dot.
    QVector<QPointF> dots;
    for (const LayoutItem& it : lay.items) {
        if (it.kind == Kind::Dot || (it.kind == Kind::Shape && it.shape == "dot"))
            dots << it.rect.center();
    }
    const auto hasDot = [&](const QPointF& p) {
        for (const QPointF& d : dots) {
            if (QLineF(d, p).length() <= kGrid) return true;
        }
        return false;
    };
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& it = lay.items[i];
        // A bus may end in the open: it goes on beyond the window.
        if (it.kind != Kind::Wire || it.slant || !it.visible) continue;
        for (const QPointF& end : {it.points.first(), it.points.last()}) {
            bool ends = false;
            int meeting = 0;      // other wires ending here
            bool branch = false;  // ends inside another wire's segment
            for (int s = 0; s < segments.size(); ++s) {
                if (owner[s] == i || Distance(end, segments[s]) > kNear) continue;
                ends = true;
                // A wire stored hidden shows on another page: it makes no branch with this one.
                if (!lay.items[owner[s]].visible) continue;
                const bool atEnd = QLineF(end, segments[s].p1()).length() <= kNear ||
                                   QLineF(end, segments[s].p2()).length() <= kNear;
                if (atEnd) {
                    ++meeting;
                } else {
                    branch = true;
                }
            }
            // Two wires meeting end to end are one wire; a third makes a branch.
            if ((branch || meeting >= 2) && !hasDot(end)) {
                fault(it, QString("no junction dot at %1,%2").arg(end.x()).arg(end.y()));
            }
            for (const LayoutItem& other : lay.items) {
                if (ends) break;
                if (other.isWire() || other.kind == Kind::Frame) continue;
                // A wire ends at a pin, a block edge, a dot, an arrow head or beside its name.
                const double slack = other.isText() ? 120 : 30;
                if (other.rect.adjusted(-slack, -slack, slack, slack).contains(end)) ends = true;
                // or at a register's reset circle, outside its edge.
                if (other.kind != Kind::Register || !other.visible) continue;
                for (const DrawnPin& p : RegisterPins(other)) {
                    if (p.circle.adjusted(-slack, -slack, slack, slack).contains(end)) ends = true;
                }
            }
            if (!ends) fault(it, QString("a dangling end at %1,%2").arg(end.x()).arg(end.y()));
        }
    }

    // Drawn texts: never over each other, across a block's edge or on a bus.
    QVector<const LayoutItem*> blocks;
    for (const LayoutItem& it : lay.items) {
        if (it.kind == Kind::Image) blocks << &it;
    }
    for (int a = 0; a < texts.size(); ++a) {
        const DrawnText& t = texts[a];
        for (int b = a + 1; b < texts.size(); ++b) {
            if (texts[b].frame != t.frame || texts[b].who == t.who) continue;
            const QRectF o = t.box.intersected(texts[b].box);
            // A pixel of the lines' spare room may overlap; the letters do not.
            if (o.width() > 1 && o.height() > kGrid) {
                faults << t.who + ": drawn over " + texts[b].who + " (" + t.frame.section('|', 1) +
                              ")";
            }
        }
        for (const LayoutItem* blk : blocks) {
            if (t.frame.section('|', 0, 0) != blk->parent) continue;
            const QRectF o = t.box.intersected(blk->rect);
            if (!o.isEmpty() && !blk->rect.adjusted(-15, -15, 15, 15).contains(t.box)) {
                faults << t.who + ": across the edge of block " + blk->name;
            }
        }
        for (int s = 0; s < segments.size(); ++s) {
            const LayoutItem& w = lay.items[owner[s]];
            if (w.kind != Kind::Bus) continue;
            const QRectF o = t.box.intersected(Stroke(segments[s], w.pen + 2));
            if (o.width() > 1 && o.height() > 1) faults << t.who + ": drawn on bus " + Who(w);
        }
    }
    // What the window's Part names must be drawn: its blocks and its painted controls.
    QStringList required;
    if (window != nullptr && window->form == lay.form.toStdString()) {
        for (const WindowBlock& b : window->blocks)
            required << QString::fromUtf8(b.control.data(), static_cast<int>(b.control.size()));
    }
    for (std::string_view n : RequiredControls(lay.form.toStdString())) {
        required << QString::fromUtf8(n.data(), static_cast<int>(n.size()));
    }
    for (const QString& n : required) {
        if (lay.find(n) == nullptr) faults << n + ": named for the window but not drawn";
    }
    faults << CheckReading(lay, texts);
    faults << CheckActiveLowBars(lay, texts);
    faults << CheckCaptionWraps(lay, texts);
    faults << CheckBusNames(lay, texts);
    faults << CheckBusSeams(lay);
    faults << CheckStraddlingTexts(lay, texts);
    faults << CheckDotWidths(lay);
    faults << CheckBranchNames(lay);
    faults << CheckPathsAtPins(lay);
    faults << CheckShortLines(lay);
    faults << CheckWidthMarks(lay);
    faults << CheckNamesBetweenWires(lay, texts);
    faults << CheckWrappedWords(lay, texts);
    faults << CheckSlantsOverTexts(lay, texts);
    faults << CheckBarsOnOutlines(lay, texts);
    faults << CheckNamesAtGateBacks(lay, texts);
    faults << CheckResetCircles(lay);
    faults << CheckTouchingArrowHeads(lay);
    faults << CheckDropWithoutItsHead(lay);
    faults << CheckEntryWithoutItsHead(lay);
    faults << CheckTextsOnArrowHeads(lay, texts);
    faults << CheckValuesOverNames(lay, texts);
    faults << CheckValuesAtDrops(lay, texts);
    faults << CheckTouchingTexts(lay, texts);
    faults << CheckTextsClearOfGates(lay, texts);
    faults << CheckClockWires(lay);
    faults << CheckCaptionsAtNamedEnds(lay, texts);
    faults << CheckValuesBesideNames(lay, texts);
    faults << CheckNumbersAtBothEnds(lay, texts);
    faults << CheckComparisonsAsText(lay, texts);
    faults << CheckClockedBoxes(lay);
    faults.removeDuplicates();
    return faults;
}

namespace {

constexpr LayoutAllowance kAllowances[] = {
    {"v3_sist", "Label4: clipped by the edge of Shape1",
     "the map shows the name PERIFERIJA 1 only while the frame of its unit boxes is hidden"},
    {"v3_sist", "Label5: clipped by the edge of Shape1",
     "the map shows the name PERIFERIJA 2 only while the frame of its unit boxes is hidden"},
    {"v3_172", "Label1(4): \"SR and IER Registers\" (E) wraps",
     "the block is 70 px wide: its English name breaks after \"SR and IER\" or not at all"},
    {"v3_182", "Label1(4): \"SR and IER Registers\" (E) wraps",
     "the block is 70 px wide: its English name breaks after \"SR and IER\" or not at all"},
    {"v3_174",
     "Label3(23): \"Generation of control signals for Processing unit  DMA-Peripheral\" (E) wraps "
     "\"DMA-Peripheral\"",
     "the unit's name is one term: a narrower box breaks it after \"DMA-\", a wider one is not "
     "there"},
};

}  // namespace

std::span<const LayoutAllowance> LayoutAllowances() {
    return kAllowances;
}

QStringList WithoutAllowances(const QString& form, const QStringList& faults) {
    QStringList left;
    for (const QString& f : faults) {
        bool allowed = false;
        for (const LayoutAllowance& a : kAllowances)
            allowed = allowed || (form == a.form && f.contains(QString::fromUtf8(a.finding)));
        if (!allowed) left << f;
    }
    return left;
}

}  // namespace drimo::gui
