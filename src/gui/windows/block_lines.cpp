#include "gui/windows/block_lines.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/windows/form_state.h"
#include "gui/windows/drawn_text.h"
#include "gui/windows/item_facing.h"
#include "gui/windows/layout_check.h"
#include "gui/windows/segment_geometry.h"

namespace drimo::gui {

namespace {

using Kind = LayoutItem::Kind;
using Meets = LineReading::Meets;

constexpr double kNear = 1;       // twips of rounding where points meet
constexpr double kTouch = 31;     // an end this close to an edge meets it (about two pixels)
constexpr double kNamed = 450;    // a text's letters this close to a line may name it (30 pixels)
constexpr double kTie = 15;       // texts this much nearer one line than another name that one
constexpr double kAxis = 1200;    // a text this far beyond a line's free end, on its axis, names it
constexpr double kEdge = 300;     // a box this near the window's edge stands at it
constexpr double kPinName = 450;  // a text this far inside a block, on the axis of a line, names it
constexpr double kPinRows = 750;  // and one in a deeper row of pin names

// Where a point projects along a segment, 0 at its first point and 1 at its second.
double Along(const QLineF& s, const QPointF& p) {
    const QPointF d = s.p2() - s.p1();
    const double len2 = d.x() * d.x() + d.y() * d.y();
    if (len2 == 0) return 0;
    return std::clamp(((p - s.p1()).x() * d.x() + (p - s.p1()).y() * d.y()) / len2, 0.0, 1.0);
}

// How far a point lies outside a box; 0 inside.
double OutsideOf(const QRectF& r, const QPointF& p) {
    const double dx = std::max({0.0, r.left() - p.x(), p.x() - r.right()});
    const double dy = std::max({0.0, r.top() - p.y(), p.y() - r.bottom()});
    return std::hypot(dx, dy);
}

QPointF Way(const QString& caption) {
    if (caption == ">") return {1, 0};
    if (caption == "<") return {-1, 0};
    if (caption == "^") return {0, -1};
    return {0, 1};
}

// The lines of a text as the view wraps it in its box, each with where its letters stand.
QVector<std::pair<QString, QRectF>> DrawnLines(const LayoutItem& it) {
    QVector<std::pair<QString, QRectF>> out;
    for (const WrappedLine& l : WrapCaption(it, it.caption, it.rect))
        out.push_back({l.text, l.letters});
    return out;
}

// The words of one drawn line of a text, each with where its letters stand.
QVector<std::pair<QString, QRectF>> Words(const LayoutItem& it, const QString& line,
                                          const QRectF& letters) {
    const QFontMetricsF fm(ItemFont(it));
    QVector<std::pair<QString, QRectF>> out;
    static const QRegularExpression kWord(R"(\S+)");
    for (auto m = kWord.globalMatch(line); m.hasNext();) {
        const QRegularExpressionMatch w = m.next();
        const double x = letters.left() + fm.horizontalAdvance(line.left(w.capturedStart()));
        out.push_back({w.captured(), QRectF(x, letters.top(), fm.horizontalAdvance(w.captured()),
                                            letters.height())});
    }
    return out;
}

bool IsOutlineItem(const LayoutItem& it) {
    return it.kind == Kind::Rect || it.kind == Kind::Gate ||
           (it.kind == Kind::Shape && it.shape != "dot");
}

}  // namespace

Layout ShownLayout(const Layout& layout, const FormState* state, const QString& language) {
    const auto find = [&](const LayoutItem& it) -> const ControlState* {
        return state == nullptr || it.key.empty() ? nullptr : state->Find(it.key);
    };
    std::function<bool(const LayoutItem&, int)> shown = [&](const LayoutItem& it, int depth) {
        const ControlState* cs = find(it);
        const bool on = cs != nullptr && cs->visible ? *cs->visible : it.visible;
        if (!on || it.parent.isEmpty() || depth > 8) return on;
        const LayoutItem* frame = layout.find(it.parent);
        return frame == nullptr || shown(*frame, depth + 1);
    };
    Layout out;
    out.form = layout.form;
    out.extends = layout.extends;
    out.width = layout.width;
    out.height = layout.height;
    for (const LayoutItem& it : layout.items) {
        if (!shown(it, 0)) continue;
        LayoutItem copy = it;
        copy.visible = true;
        copy.parent.clear();  // only shown frames are left
        if (const ControlState* cs = find(it); cs != nullptr && it.isText()) {
            if (cs->left) copy.rect.moveLeft(*cs->left);
            if (cs->top) copy.rect.moveTop(*cs->top);
            if (cs->width) copy.rect.setWidth(*cs->width);
        }
        if (it.isText() || it.kind == Kind::Option) {
            const ControlState* cs = find(it);
            copy.caption = cs != nullptr && cs->caption ? QString::fromStdString(*cs->caption)
                                                        : it.text(language);
            copy.captions.clear();
        }
        if (!copy.name.isEmpty()) out.index.insert(copy.name, static_cast<int>(out.items.size()));
        out.items.push_back(copy);
    }
    return out;
}

QStringList LineNamesIn(const QString& text) {
    static const QRegularExpression kUnit(R"(^(?:KP|PC|PER|DMA)\d*(?:\.\w+)?$)");
    static const QStringList kPlaces = {"CPU", "MEM", "CBUS", "highZ"};
    QStringList names;
    // A phrase falls into parts at its dashes and equals signs: "intaout - PC", "enhlda = run".
    static const QRegularExpression kParts(R"(\s+[-=–]\s+|,\s*)");
    static const QRegularExpression kWhole(R"(^[\p{L}_][\p{L}0-9_]*(?:\.[\p{L}0-9_]+)*$)");
    static const QRegularExpression kEllipsis(R"(^(\.{2,}|…)$)");
    for (const QString& part : text.split(kParts, Qt::SkipEmptyParts)) {
        // Words between blanks; one joined by an operator ("T13·CR2", "ABUS11..6") names the
        // expression, not the lines in it.
        QStringList words;
        bool expression = false;
        for (const QString& blank : part.split(QRegularExpression(R"(\s+)"), Qt::SkipEmptyParts)) {
            if (kEllipsis.match(blank).hasMatch()) continue;
            if (kWhole.match(blank).hasMatch()) {
                words << blank;
            } else {
                expression = true;
            }
        }
        if (expression && words.isEmpty()) continue;
        const bool lone = words.size() == 1;
        for (const QString& w : words) {
            if (kPlaces.contains(w) || kUnit.match(w).hasMatch()) continue;
            const bool digit = w.contains(QRegularExpression("[0-9]"));
            const bool capitalInside = w.mid(1).contains(QRegularExpression("[A-Z]"));
            const bool capitalsOnly = !w.contains(QRegularExpression("[a-z]"));
            const bool lower = !w.contains(QRegularExpression("[A-Z]"));
            if (digit || capitalInside || capitalsOnly || (lone && lower)) names << w;
        }
    }
    names.removeDuplicates();
    return names;
}

LineReading::LineReading(Layout shown) : layout_(std::move(shown)) {
    circuit_ = ReadCircuit(layout_);
    const Circuit& c = circuit_;
    joins_.resize(c.segments.size());
    for (const auto& [a, b] : c.joins) {
        // Where they meet: an end of one on the other, or the nearest ends of two that merge.
        const QLineF& la = c.segments[a];
        const QLineF& lb = c.segments[b];
        QPointF at = la.p1();
        double best = 1e9;
        for (const QPointF& e : {la.p1(), la.p2()}) {
            if (const double d = Distance(e, lb); d < best) best = d, at = e;
        }
        for (const QPointF& e : {lb.p1(), lb.p2()}) {
            if (const double d = Distance(e, la); d < best) best = d, at = e;
        }
        joins_[a].push_back({b, Along(la, at)});
        joins_[b].push_back({a, Along(lb, at)});
    }
    ReadTerminals();
    ReadHeads();
    ReadNames();
}

QString LineReading::Who(int item) const {
    if (item < 0) return "nothing";
    const LayoutItem& it = layout_.items[item];
    if (!it.name.isEmpty()) return it.name;
    if (it.kind == Kind::Gate)
        return QString("%1 at %2,%3").arg(it.gate).arg(it.rect.left()).arg(it.rect.top());
    if (it.kind == Kind::Register || it.kind == Kind::Box)
        return QString("%1 at %2,%3").arg(it.caption).arg(it.rect.left()).arg(it.rect.top());
    if (it.isWire())
        return QString("line at %1,%2").arg(it.points.first().x()).arg(it.points.first().y());
    return QString("item at %1,%2").arg(it.rect.left()).arg(it.rect.top());
}

// A static box at the window's edge that holds no block or circuit stands for what lies
// outside the window (the device's "peripheral controller", the interrupt unit's "registers").
bool LineReading::IsContext(int item) const {
    const LayoutItem& it = layout_.items[item];
    if (it.kind != Kind::Rect &&
        !(it.kind == Kind::Shape && it.shape != "dot" && it.shape != "ellipse"))
        return false;
    const QRectF& r = it.rect;
    if (std::min(r.width(), r.height()) < kEdge) return false;
    if (r.left() > kEdge && r.top() > kEdge && r.right() < layout_.width - kEdge &&
        r.bottom() < layout_.height - kEdge)
        return false;
    for (const LayoutItem& o : layout_.items) {
        const bool part = o.kind == Kind::Image || o.kind == Kind::Gate ||
                          o.kind == Kind::Register || o.kind == Kind::Box;
        if (part && r.contains(o.rect.center())) return false;
    }
    return true;
}

// A wire ending on a register's top or bottom edge under its output's pin name: "Q", or the
// register's own name with a bit number ("IMR3" under IMR).
bool LineReading::IsOutputPin(int reg, const QPointF& end) const {
    const LayoutItem& r = layout_.items[reg];
    const bool edge = std::fabs(end.y() - r.rect.top()) <= kTouch ||
                      std::fabs(end.y() - r.rect.bottom()) <= kTouch;
    if (!edge) return false;
    static const QRegularExpression kBit(R"(^\d+$)");
    const QString own = r.caption.trimmed();
    for (const LayoutItem& t : layout_.items) {
        if (!t.isText() || !r.rect.contains(t.rect.center())) continue;
        for (const auto& [line, letters] : DrawnLines(t)) {
            if (letters.left() > end.x() || letters.right() < end.x()) continue;
            if (std::fabs(letters.center().y() - end.y()) > kEdge) continue;
            const QString pin = line.trimmed();
            if (pin == "Q") return true;
            if (!own.isEmpty() && pin.startsWith(own) && kBit.match(pin.mid(own.size())).hasMatch())
                return true;
        }
    }
    return false;
}

void LineReading::ReadTerminals() {
    const Circuit& c = circuit_;
    const auto isBus = [&](int s) { return layout_.items[c.segmentItem[s]].kind == Kind::Bus; };
    const auto add = [&](int s, const QPointF& p, Meets m, int item, bool driver = false) {
        terminals_.push_back({c.segmentNet[s], s, Along(c.segments[s], p), p, m, item, driver});
    };
    // The gates' pins as the circuit reader reads them: each at the end of its segment nearest
    // the gate, an output onto a bus where the tip lies on it.
    QSet<std::pair<int, int>> pinEnds;  // segment and end (0, 1) taken by a gate pin
    const auto nearestEnd = [&](int s, const QPointF& to) {
        const QLineF& l = c.segments[s];
        return QLineF(l.p1(), to).length() <= QLineF(l.p2(), to).length() ? 0 : 1;
    };
    for (const Circuit::Gate& g : c.gates) {
        const LayoutItem& it = layout_.items[g.item];
        const QPointF mid = it.rect.center();
        for (int s : g.inputSegments) {
            const int e = nearestEnd(s, mid);
            pinEnds.insert({s, e});
            add(s, e == 0 ? c.segments[s].p1() : c.segments[s].p2(), Meets::GateIn, g.item);
        }
        if (g.enableSegment >= 0) {
            const int e = nearestEnd(g.enableSegment, mid);
            pinEnds.insert({g.enableSegment, e});
            const QLineF& l = c.segments[g.enableSegment];
            add(g.enableSegment, e == 0 ? l.p1() : l.p2(), Meets::GateIn, g.item);
        }
        if (g.outputSegment >= 0) {
            const QRectF r = Unturned(it.rect, it.facing);
            const QPointF tip = Facing(it.rect, it.facing).map(QPointF(r.right(), r.center().y()));
            const QLineF& l = c.segments[g.outputSegment];
            const int e = nearestEnd(g.outputSegment, tip);
            const QPointF end = e == 0 ? l.p1() : l.p2();
            if (QLineF(end, tip).length() <= kTouch) {
                pinEnds.insert({g.outputSegment, e});
                add(g.outputSegment, end, Meets::GateOut, g.item, g.enable >= 0);
            } else {
                add(g.outputSegment, tip, Meets::GateOut, g.item, g.enable >= 0);
            }
        }
    }
    // A multiplexer's, decoder's, encoder's or comparator's pins as its layout names them, on any
    // side.
    for (const Circuit::Block& b : c.blocks) {
        const QRectF& r = layout_.items[b.item].rect;
        const auto pin = [&](int s, Meets m) {
            if (s < 0) return;
            const QLineF& l = c.segments[s];
            const int e = OutsideOf(r, l.p1()) <= OutsideOf(r, l.p2()) ? 0 : 1;
            if (pinEnds.contains({s, e})) return;
            pinEnds.insert({s, e});
            add(s, e == 0 ? l.p1() : l.p2(), m, b.item);
        };
        for (int s : b.data) pin(s, Meets::BoxIn);
        for (int s : b.selects) pin(s, Meets::BoxIn);
        for (const QVector<int>& bits : b.operandBits) {
            for (int s : bits) pin(s, Meets::BoxIn);
        }
        for (int s : b.operand) pin(s, Meets::BoxIn);
        pin(b.code, Meets::BoxIn);
        pin(b.enable, Meets::BoxIn);
        for (int s : b.outputs) pin(s, Meets::BoxOut);
    }
    QVector<ArrowHead> glyphs;
    for (const ArrowHead& h : ArrowHeads(layout_)) {
        if (!h.barbs) glyphs << h;
    }
    for (int s = 0; s < c.segments.size(); ++s) {
        const QLineF& l = c.segments[s];
        if (l.length() == 0) continue;
        for (int e = 0; e < 2; ++e) {
            if (pinEnds.contains({s, e})) continue;
            const QPointF p = e == 0 ? l.p1() : l.p2();
            const double t = e == 0 ? 0.0 : 1.0;
            bool joined = false;
            for (const Join& j : joins_[s])
                joined = joined || std::fabs(j.at - t) * l.length() <= kNear;
            // Two segments of one drawn wire go on from each other there.
            if (joined) continue;
            // What the free end meets, the nearest outline first; an arrow glyph drawn at the
            // end stands between it and what it meets.
            QVector<QPointF> at{p};
            const QPointF dir = (p - (e == 0 ? l.p2() : l.p1())) / l.length();
            for (const ArrowHead& h : glyphs) {
                if (!h.rect.adjusted(-kTouch, -kTouch, kTouch, kTouch).contains(p)) continue;
                const double reach = dir.x() > 0   ? h.rect.right() - p.x()
                                     : dir.x() < 0 ? p.x() - h.rect.left()
                                     : dir.y() > 0 ? h.rect.bottom() - p.y()
                                                   : p.y() - h.rect.top();
                if (reach > 0) at << p + dir * reach;
            }
            int met = -1;
            double best = kTouch;
            for (int i = 0; i < layout_.items.size(); ++i) {
                const LayoutItem& it = layout_.items[i];
                const bool outline = it.kind == Kind::Image || it.kind == Kind::Register ||
                                     it.kind == Kind::Box || IsOutlineItem(it);
                if (!outline) continue;
                for (const QPointF& q : at) {
                    const double d = OutsideOf(it.rect, q);
                    if (d > best) continue;
                    // An end deep inside a large outline meets it only if it is a block, drawn
                    // under its lines, or a small mark.
                    const bool inside =
                        it.rect.adjusted(kTouch, kTouch, -kTouch, -kTouch).contains(q);
                    if (inside && it.kind != Kind::Image && it.kind != Kind::Register &&
                        it.kind != Kind::Box && it.rect.width() > 300 && it.rect.height() > 300)
                        continue;
                    if (d < best || met < 0 || it.kind == Kind::Image) best = d, met = i;
                }
            }
            if (met >= 0) {
                const LayoutItem& it = layout_.items[met];
                Meets m = Meets::Outline;
                if (it.kind == Kind::Image) m = Meets::Block;
                if (IsContext(met)) m = Meets::Context;
                if (it.kind == Kind::Register) {
                    // Inputs enter on the left and the data from above; the outputs leave on
                    // the right, the data below, and a wire at the top or bottom under a pin
                    // named Q or by the register's own name and a bit ("IMR3" of IMR).
                    const bool out = std::fabs(p.x() - it.rect.right()) <= kTouch ||
                                     (isBus(s) && std::fabs(p.y() - it.rect.bottom()) <= kTouch) ||
                                     IsOutputPin(met, p);
                    m = out ? Meets::RegisterOut : Meets::RegisterIn;
                }
                if (it.kind == Kind::Box) {
                    const QRectF& r = it.rect;
                    const double front = it.facing == "left"   ? std::fabs(p.x() - r.left())
                                         : it.facing == "up"   ? std::fabs(p.y() - r.top())
                                         : it.facing == "down" ? std::fabs(p.y() - r.bottom())
                                                               : std::fabs(p.x() - r.right());
                    m = front <= kTouch ? Meets::BoxOut : Meets::BoxIn;
                }
                add(s, p, m, met);
                continue;
            }
            // A one-bit wire ending on a bus taps it: a terminal of both lines.
            bool tap = false;
            if (!isBus(s)) {
                for (int b = 0; b < c.segments.size() && !tap; ++b) {
                    if (!isBus(b)) continue;
                    const double half = (layout_.items[c.segmentItem[b]].pen + 2) * 15 / 2;
                    double d = 1e9;
                    for (const QPointF& q : at) d = std::min(d, Distance(q, c.segments[b]));
                    if (d > half + kNear) continue;
                    add(s, p, Meets::Tap, c.segmentItem[b]);
                    add(b, p, Meets::Tap, c.segmentItem[s]);
                    tap = true;
                }
            }
            if (!tap) add(s, p, Meets::Port, -1);
        }
    }
}

void LineReading::ReadHeads() {
    const Circuit& c = circuit_;
    for (const ArrowHead& a : ArrowHeads(layout_)) {
        const QPointF way = Way(a.caption);
        // A head stands on its line by its middle: a head drawn at a wire's end still has the
        // end before its tip, and so has one drawn a pixel or two beyond it.
        const QPointF at = a.rect.center();
        const double reach = (way.x() != 0 ? a.rect.width() : a.rect.height()) / 2 + kTouch;
        int seg = -1;
        double best = 1e9;
        for (int s = 0; s < c.segments.size(); ++s) {
            const QLineF& l = c.segments[s];
            const bool level = l.p1().y() == l.p2().y();
            const bool upright = l.p1().x() == l.p2().x();
            if ((way.x() != 0 && !level) || (way.y() != 0 && !upright)) continue;
            // Across the line, and beyond its ends along it.
            const double across =
                level ? std::fabs(at.y() - l.p1().y()) : std::fabs(at.x() - l.p1().x());
            const double lo =
                level ? std::min(l.p1().x(), l.p2().x()) : std::min(l.p1().y(), l.p2().y());
            const double hi =
                level ? std::max(l.p1().x(), l.p2().x()) : std::max(l.p1().y(), l.p2().y());
            const double v = level ? at.x() : at.y();
            const double beyond = std::max({0.0, lo - v, v - hi});
            if (across > 2 * 15 || beyond > reach) continue;
            const double d = across + beyond;
            if (d < best) best = d, seg = s;
        }
        if (seg < 0) continue;
        heads_.push_back({c.segmentNet[seg], seg, Along(c.segments[seg], at), way, a.who});
    }
}

void LineReading::ReadNames() {
    const Circuit& c = circuit_;
    // The texts that may name a line: not values (in the fixed font), arrow heads or block
    // captions; with where their letters stand and the block they stand in, if any.
    struct Naming {
        QStringList words;
        QRectF letters;
        int block = -1;
    };
    QVector<Naming> texts, phrases;
    for (const LayoutItem& it : layout_.items) {
        if (!it.isText() || IsArrow(it.caption) || it.font == "mono") continue;
        for (const auto& [line, letters] : DrawnLines(it)) {
            Naming n{LineNamesIn(line), letters, -1};
            for (int b = 0; b < layout_.items.size(); ++b) {
                const LayoutItem& block = layout_.items[b];
                if (block.kind == Kind::Image && block.rect.contains(n.letters)) n.block = b;
            }
            // Pin names inside a block on one line ("DBUS  ABUS") each stand over their own
            // line; a range ("F15 ... F0") names one bus.
            // A bold text inside a block is its caption.
            if (n.block >= 0 && (n.words.isEmpty() || it.bold)) continue;
            if (n.block >= 0 && n.words.size() > 1 && !line.contains("...")) {
                for (const auto& [w, r] : Words(it, line, letters)) {
                    const QStringList names = LineNamesIn(w);
                    if (!names.isEmpty()) texts << Naming{names, r, n.block};
                }
                continue;
            }
            texts << n;
            // The whole line of a text, for the renames of a line a phrase names
            // ("internal bus"): it stands by its line, never on another's axis.
            phrases << Naming{{line.simplified()}, letters, n.block};
        }
    }
    // How far ahead on a line's axis from one of its ends a text's letters begin, if the line's
    // stroke runs into them; negative when it does not.
    const auto ahead = [&](const Terminal& t, const QRectF& r) {
        const QLineF& l = c.segments[t.segment];
        const QPointF from = t.at < 0.5 ? l.p2() : l.p1();
        if (from == t.point) return -1.0;
        const QPointF dir = (t.point - from) / QLineF(from, t.point).length();
        const double half = layout_.items[c.segmentItem[t.segment]].pen * 15 / 2 + 15;
        const QPointF& p = t.point;
        double along = -1;
        if (dir.y() == 0) {
            if (r.bottom() < p.y() - half || r.top() > p.y() + half) return -1.0;
            along = dir.x() > 0 ? r.left() - p.x() : p.x() - r.right();
        } else if (dir.x() == 0) {
            if (r.right() < p.x() - half || r.left() > p.x() + half) return -1.0;
            along = dir.y() > 0 ? r.top() - p.y() : p.y() - r.bottom();
        }
        return along < -half ? -1.0 : std::max(along, 0.0);
    };
    // Beyond a line's free end, the first text the line would run into names it, past the values
    // between ("DBUS" beyond "0000" at the bus's end).
    for (const Terminal& t : terminals_) {
        if (t.meets != Meets::Port) continue;
        double best = kAxis;
        int named = -1;
        for (int i = 0; i < texts.size(); ++i) {
            if (texts[i].block >= 0) continue;
            const double along = ahead(t, texts[i].letters);
            if (along >= 0 && along <= best) best = along, named = i;
        }
        if (named < 0 || texts[named].words.isEmpty()) continue;
        for (const QString& w : texts[named].words)
            names_.push_back({w, t.net, texts[named].letters, false, true});
    }
    // A text inside a block (a pin name) names the line that enters the block pointing at it:
    // the first text on the line's way in, and of the lines that meet it first, the one whose
    // axis passes nearest its middle. Names set in rows under lines that stand close ("clRQ"
    // over "stRQ", "decTIME" level with it) are read row by row: a line whose first text another
    // line takes goes on to the next one on its way, and a text a row deeper names a line when
    // it stands level with a name another line took.
    QVector<int> pinNet(texts.size(), -1);
    QSet<int> named;  // terminals already named by a pin
    for (bool more = true; more;) {
        more = false;
        QVector<std::pair<double, int>> offer(texts.size(), {1e9, -1});  // score, terminal
        for (int k = 0; k < terminals_.size(); ++k) {
            const Terminal& t = terminals_[k];
            if (t.meets != Meets::Block || named.contains(k)) continue;
            // The texts on its way in, nearest first.
            QVector<std::pair<double, int>> way;
            for (int i = 0; i < texts.size(); ++i) {
                if (texts[i].block != t.item) continue;
                const double along = ahead(t, texts[i].letters);
                if (along >= 0 && along <= kPinRows) way.push_back({along, i});
            }
            std::sort(way.begin(), way.end());
            // A row deeper than a pin name stands: reached past names other lines took, or level
            // with one of them.
            const auto inRow = [&](int i) {
                for (int j = 0; j < texts.size(); ++j) {
                    if (pinNet[j] >= 0 && texts[j].block == texts[i].block &&
                        std::fabs(texts[j].letters.top() - texts[i].letters.top()) <= 15)
                        return true;
                }
                return false;
            };
            double best = 0;
            int first = -1;
            for (int n = 0; n < way.size(); ++n) {
                const auto [along, i] = way[n];
                if (pinNet[i] >= 0) continue;  // another line's name: go on past it
                if (along < kPinName || n > 0 || inRow(i)) best = along, first = i;
                break;
            }
            if (first < 0) continue;
            const QPointF mid = texts[first].letters.center();
            const double off =
                std::min(std::fabs(mid.x() - t.point.x()), std::fabs(mid.y() - t.point.y()));
            if (best + off < offer[first].first) offer[first] = {best + off, k};
        }
        for (int i = 0; i < texts.size(); ++i) {
            const int k = offer[i].second;
            if (k < 0 || named.contains(k)) continue;
            pinNet[i] = terminals_[k].net;
            named.insert(k);
            more = true;
        }
    }
    for (int i = 0; i < texts.size(); ++i) {
        if (pinNet[i] < 0) continue;
        for (const QString& w : texts[i].words)
            names_.push_back({w, pinNet[i], texts[i].letters, false, true});
    }
    // A register's name names the line its output drives ("PRINS" of the flip-flop PRINS).
    for (const Terminal& t : terminals_) {
        if (t.meets != Meets::RegisterOut) continue;
        const LayoutItem& reg = layout_.items[t.item];
        for (const QString& w : LineNamesIn(reg.caption))
            names_.push_back({w, t.net, reg.rect, false, true});
    }
    // A text outside the blocks names the line nearest it, when that is near; so does its whole
    // line as a phrase.
    QVector<std::pair<Naming, bool>> outside;
    for (const Naming& n : texts) outside.push_back({n, false});
    for (const Naming& n : phrases) outside.push_back({n, true});
    for (const auto& [n, phrase] : outside) {
        if (n.block >= 0 || n.words.isEmpty()) continue;
        // Only the lines within reach of the text are measured; the others are too far to count.
        const QRectF reach =
            n.letters.adjusted(-kNamed - kTie, -kNamed - kTie, kNamed + kTie, kNamed + kTie);
        QVector<double> nearest(c.netItems.size(), 1e9);
        for (int s = 0; s < c.segments.size(); ++s) {
            const QLineF& l = c.segments[s];
            if (!reach.intersects(QRectF(l.p1(), l.p2()).normalized().adjusted(-1, -1, 1, 1)))
                continue;
            double& d = nearest[c.segmentNet[s]];
            d = std::min(d, SegmentToRect(l, n.letters));
        }
        const double best =
            nearest.isEmpty() ? 1e9 : *std::min_element(nearest.begin(), nearest.end());
        if (best > kNamed) continue;
        // Of lines as near, the one that ends at the text: a name stands at its line's end.
        QSet<int> ending;
        for (const Terminal& t : terminals_) {
            if (t.meets == Meets::Port && nearest[t.net] <= best + kTie &&
                OutsideOf(n.letters, t.point) <= kNamed)
                ending.insert(t.net);
        }
        for (int net = 0; net < nearest.size(); ++net) {
            if (nearest[net] > best + kTie || (!ending.isEmpty() && !ending.contains(net)))
                continue;
            for (const QString& w : n.words) names_.push_back({w, net, n.letters, phrase});
        }
    }
}

LineReading::Sides LineReading::SidesOf(const Head& h) const {
    const Circuit& c = circuit_;
    const QLineF& l = c.segments[h.segment];
    const double sign = QPointF::dotProduct(h.way, l.p2() - l.p1()) >= 0 ? 1 : -1;
    // Which side of the head a point of its own segment lies on; a head at an end of its segment
    // (a glyph beyond the wire's end) has that end before its tip when it points that way.
    const auto sideOf = [&](double at) {
        const double d = (at - h.at) * sign * l.length();
        if (std::fabs(d) <= kNear) return (at >= 0.5 ? 1 : -1) == sign ? 1 : 2;
        return d > 0 ? 1 : 2;
    };
    // Either side of the head: the segments reached from its tip's part of its own segment, and
    // from its back's, never across its own.
    QVector<int> side(c.segments.size(), 0);  // 1 tip, 2 back
    QVector<int> queue;
    for (const Join& j : joins_[h.segment]) {
        const int s = sideOf(j.at);
        if (side[j.other] == 0) side[j.other] = s, queue << j.other;
    }
    for (int k = 0; k < queue.size(); ++k) {
        for (const Join& j : joins_[queue[k]]) {
            if (j.other == h.segment || side[j.other] != 0) continue;
            side[j.other] = side[queue[k]];
            queue << j.other;
        }
    }
    Sides out;
    for (int t = 0; t < terminals_.size(); ++t) {
        const Terminal& term = terminals_[t];
        if (term.net != h.net) continue;
        int s = side[term.segment];
        if (term.segment == h.segment) s = sideOf(term.at);
        if (s == 1) out.tip << t;
        if (s == 2) out.back << t;
    }
    return out;
}

QVector<BlockLine> LinesAtBlock(const LineReading& w, const QString& block) {
    const Layout& lay = w.layout();
    const LayoutItem* b = lay.find(block);
    QVector<BlockLine> out;
    if (b == nullptr) return out;
    const int blockItem = static_cast<int>(b - lay.items.data());
    const auto& terms = w.terminals();
    for (int t = 0; t < terms.size(); ++t) {
        const LineReading::Terminal& contact = terms[t];
        if (contact.meets != LineReading::Meets::Block || contact.item != blockItem) continue;
        // A stroke drawn inside the block is part of its picture.
        const QLineF& seg = w.circuit().segments[contact.segment];
        const QPointF other = contact.at < 0.5 ? seg.p2() : seg.p1();
        if (b->rect.adjusted(-kTouch, -kTouch, kTouch, kTouch).contains(other)) continue;
        BlockLine line;
        line.net = contact.net;
        line.at = contact.point;
        // The names at the line's ends and pins first, nearest the block first, then those beside
        // it.
        QVector<std::pair<double, QString>> named;
        for (const LineReading::Name& n : w.names()) {
            if (n.net == contact.net && n.phrase && !line.phrases.contains(n.name))
                line.phrases << n.name;
            if (n.net == contact.net && !n.phrase)
                named.push_back(
                    {OutsideOf(n.letters, contact.point) + (n.onAxis ? 0 : 1e6), n.name});
        }
        std::stable_sort(named.begin(), named.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        for (const auto& [d, name] : named) {
            if (!line.names.contains(name)) line.names << name;
        }
        // A head is at the block when, on the block's side of it, the line meets nothing but
        // the block.
        for (const LineReading::Head& h : w.heads()) {
            if (h.net != contact.net) continue;
            const LineReading::Sides sides = w.SidesOf(h);
            for (const bool tip : {true, false}) {
                const QVector<int>& mine = tip ? sides.tip : sides.back;
                if (!mine.contains(t)) continue;
                const bool alone = std::all_of(mine.begin(), mine.end(), [&](int k) {
                    return terms[k].meets == LineReading::Meets::Block &&
                           terms[k].item == blockItem;
                });
                if (!alone) continue;
                (tip ? line.into : line.outOf) << h.who;
            }
        }
        // A line that branches before its first head: its heads say the block drives it when
        // every one of them points away from the block, and that it enters when every one
        // points toward it.
        if (line.into.isEmpty() && line.outOf.isEmpty()) {
            QStringList away, toward;
            bool mixed = false;
            for (const LineReading::Head& h : w.heads()) {
                if (h.net != contact.net) continue;
                const LineReading::Sides sides = w.SidesOf(h);
                if (sides.back.contains(t)) {
                    away << h.who;
                } else if (sides.tip.contains(t)) {
                    toward << h.who;
                } else {
                    mixed = true;
                }
            }
            if (!mixed && toward.isEmpty()) line.outOf = away;
            if (!mixed && away.isEmpty()) line.into = toward;
        }
        out << line;
    }
    return out;
}

LineUse UseOfLine(const LineReading& w, const QString& name) {
    using Meets = LineReading::Meets;
    LineUse use;
    QSet<int> named;
    for (const LineReading::Name& n : w.names()) {
        if (n.name == name) named.insert(n.net);
    }
    use.found = !named.isEmpty();
    const auto& terms = w.terminals();
    const Circuit& c = w.circuit();
    QList<int> sorted = named.values();
    std::sort(sorted.begin(), sorted.end());
    // A line a gate or register of the window drives is the window's own: a stub of the same
    // name read elsewhere in it is that line again, not one taken from outside.
    bool own = false;
    QStringList reads;
    for (const int net : sorted) {
        // The line, and on a bus the wires that tap it: each with the terminal where it leaves
        // toward the line (-1 for the line itself).
        QVector<std::pair<int, int>> parts{{net, -1}};
        if (c.netBus[net]) {
            for (int t = 0; t < terms.size(); ++t) {
                if (terms[t].meets != Meets::Tap || c.netBus[terms[t].net]) continue;
                // A wire's tap terminal names the bus item it ends on.
                const LayoutItem& on = w.layout().items[terms[t].item];
                if (on.kind != LayoutItem::Kind::Bus) continue;
                bool onThis = false;
                for (int s = 0; s < c.segments.size(); ++s)
                    onThis =
                        onThis || (c.segmentNet[s] == net && c.segmentItem[s] == terms[t].item);
                if (onThis) parts.push_back({terms[t].net, t});
            }
        }
        for (const auto& [part, tap] : parts) {
            // Where the line leaves the window: its free ends, or, on a line drawn between
            // what lies inside and a box standing for the outside, that box (the device's
            // "peripheral controller"). A box a line from the window's edge enters is inside
            // (the device a register block holds).
            // A wire that joins a bus leaving the window leaves with it.
            const auto onOpenBus = [&](int k) {
                if (terms[k].meets != Meets::Tap || c.netBus[terms[k].net]) return false;
                for (int s = 0; s < c.segments.size(); ++s) {
                    if (c.segmentItem[s] != terms[k].item) continue;
                    for (const LineReading::Terminal& t : terms)
                        if (t.meets == Meets::Port && t.net == c.segmentNet[s]) return true;
                }
                return false;
            };
            bool ports = tap >= 0;
            for (int k = 0; k < terms.size(); ++k) {
                ports = ports ||
                        (terms[k].net == part && (terms[k].meets == Meets::Port || onOpenBus(k)));
            }
            const auto outer = [&](int k) {
                return k == tap || terms[k].meets == Meets::Port || onOpenBus(k) ||
                       (!ports && terms[k].meets == Meets::Context);
            };
            bool plainDriver = false, driver = false, inner = false;
            QStringList drivers, inputs;
            for (int k = 0; k < terms.size(); ++k) {
                const LineReading::Terminal& t = terms[k];
                if (t.net != part || outer(k)) continue;
                if (t.meets == Meets::GateOut || t.meets == Meets::RegisterOut ||
                    t.meets == Meets::BoxOut) {
                    driver = true;
                    plainDriver = plainDriver || !t.driver;
                    drivers << w.Who(t.item);
                } else if (t.meets != Meets::Tap) {
                    inner = true;
                    inputs << w.Who(t.item);
                }
            }
            bool outward = false, inward = false;
            QStringList out, in;
            // A head says the line leaves when before its tip the line leaves the window and
            // behind it never does; it enters when the reverse, unless a gate or register of the
            // window drives it behind the head too (the head shows that drive reaching an
            // input). A line that passes through the window, leaving it on both sides of a
            // head, goes the way the head points under the name written at the end it points to.
            const auto plain = [&](int k) {
                const LineReading::Terminal& t = terms[k];
                return !outer(k) && !t.driver &&
                       (t.meets == Meets::GateOut || t.meets == Meets::RegisterOut ||
                        t.meets == Meets::BoxOut);
            };
            const auto namedEnd = [&](const QVector<int>& side) {
                return std::any_of(side.begin(), side.end(), [&](int k) {
                    if (terms[k].meets != Meets::Port) return false;
                    return std::any_of(w.names().begin(), w.names().end(),
                                       [&](const LineReading::Name& n) {
                                           return n.net == part && n.name == name &&
                                                  OutsideOf(n.letters, terms[k].point) <= kNamed;
                                       });
                });
            };
            for (const LineReading::Head& h : w.heads()) {
                if (h.net != part) continue;
                const LineReading::Sides sides = w.SidesOf(h);
                const bool tipOuter = std::any_of(sides.tip.begin(), sides.tip.end(), outer);
                const bool backOuter = std::any_of(sides.back.begin(), sides.back.end(), outer);
                const bool backDriven = std::any_of(sides.back.begin(), sides.back.end(), plain);
                bool leaves = tipOuter && !backOuter;
                bool enters = backOuter && !tipOuter && !backDriven;
                if (tipOuter && backOuter) {
                    const bool atTip = namedEnd(sides.tip), atBack = namedEnd(sides.back);
                    leaves = atTip && !atBack;
                    enters = atBack && !atTip;
                }
                if (leaves) outward = true, out << h.who;
                if (enters) inward = true, in << h.who;
            }
            drivers.removeDuplicates();
            inputs.removeDuplicates();
            if (driver) use.drives = true, use.why << "driven by " + drivers.join(", ");
            if (outward) use.drives = true, use.why << "leaving under " + out.join(", ");
            if (inward) use.receives = true, use.why << "entering under " + in.join(", ");
            // A line no gate drives but through three-state drivers is read from outside where
            // it meets anything inside.
            own = own || plainDriver;
            if (inner && !plainDriver && !outward) reads << inputs;
        }
    }
    reads.removeDuplicates();
    if (!own && !reads.isEmpty()) {
        use.receives = true;
        use.why << "read by " + reads.join(", ");
    }
    use.why.removeDuplicates();
    return use;
}

}  // namespace drimo::gui
