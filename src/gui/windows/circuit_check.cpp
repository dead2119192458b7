#include "gui/windows/circuit_check.h"

#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/painters/pen.h"
#include "core/windows/form_state.h"
#include "gui/windows/disjoint_sets.h"
#include "gui/windows/drawn_text.h"
#include "gui/windows/item_facing.h"
#include "gui/windows/segment_geometry.h"

namespace drimo::gui {

namespace {

using Kind = LayoutItem::Kind;

constexpr double kNear = 1;    // twips of rounding allowed where wires meet
constexpr double kAtPin = 31;  // a wire ends at a pin within about two pixels

// Two lines that read as one at 100 %: on one line with less than three pixels between their
// ends, or side by side with their strokes touching.
bool Merged(const QLineF& a, const QLineF& b, double penA, double penB) {
    const bool h = a.p1().y() == a.p2().y();
    if (h != (b.p1().y() == b.p2().y())) return false;
    const double across =
        h ? std::fabs(a.p1().y() - b.p1().y()) : std::fabs(a.p1().x() - b.p1().x());
    const auto span = [&](const QLineF& l) {
        const double u = h ? l.p1().x() : l.p1().y(), v = h ? l.p2().x() : l.p2().y();
        return std::pair{std::min(u, v), std::max(u, v)};
    };
    const auto [a0, a1] = span(a);
    const auto [b0, b1] = span(b);
    const double overlap = std::min(a1, b1) - std::max(a0, b0);
    const double pens = (penA + penB) / 2 * 15;
    if (across <= kNear) return -overlap - pens < 45;
    return overlap > 0 && across - pens <= 0;
}

bool IsDot(const LayoutItem& it) {
    return it.kind == Kind::Dot || (it.kind == Kind::Shape && it.shape == "dot");
}

QString Who(const LayoutItem& it) {
    if (!it.name.isEmpty()) return it.name;
    if (!it.id.isEmpty()) return it.id;
    if (it.isWire())
        return QString("wire at %1,%2").arg(it.points.first().x()).arg(it.points.first().y());
    if (it.kind == Kind::Gate)
        return QString("%1 gate at %2,%3").arg(it.gate).arg(it.rect.left()).arg(it.rect.top());
    if (it.kind == Kind::Box) {
        const QString function = BoxFunction(it);
        return QString("%1 box%2 at %3,%4")
            .arg(function.isEmpty() ? it.box : function,
                 it.caption.isEmpty() ? QString() : " \"" + it.caption + "\"")
            .arg(it.rect.left())
            .arg(it.rect.top());
    }
    if (it.kind == Kind::Register)
        return QString("register%1 at %2,%3")
            .arg(it.caption.isEmpty() ? QString() : " \"" + it.caption + "\"")
            .arg(it.rect.left())
            .arg(it.rect.top());
    return QString("item at %1,%2").arg(it.rect.left()).arg(it.rect.top());
}

// Who an item is and where it stands, also when its name says who.
QString WhoAt(const LayoutItem& it) {
    const QString who = Who(it);
    if (who.contains(" at ")) return who;
    return who + QString(" at %1,%2").arg(it.rect.left()).arg(it.rect.top());
}

// What every item shows now, looked up once a check: the check runs on every clock of long
// runs, and a look-up by control name is its dearest step.
class Painted {
  public:
    // The items in the order of their names meet the state's controls in one pass.
    Painted(const Layout& lay, const QVector<int>& keyed, const FormState& state)
        : lay_(lay), state_(lay.items.size(), nullptr) {
        auto control = state.controls().begin();
        const auto end = state.controls().end();
        for (int i : keyed) {
            const std::string& key = lay.items[i].key;
            for (; control != end; ++control) {
                const int order = control->first.compare(key);
                if (order == 0) state_[i] = &control->second;
                if (order >= 0) break;
            }
        }
        shown_.fill(-1, lay.items.size());
        for (int i = 0; i < lay.items.size(); ++i) shown(i);
    }

    // Shown unless the program or the layout hides it, or hides the frame it lies in.
    bool shown(int i) const {
        if (shown_[i] >= 0) return shown_[i] != 0;
        const LayoutItem& it = lay_.items[i];
        const ControlState* cs = state_[i];
        bool on = cs != nullptr && cs->visible ? *cs->visible : it.visible;
        if (on && !it.parent.isEmpty()) {
            if (const LayoutItem* frame = lay_.find(it.parent))
                on = shown(static_cast<int>(frame - lay_.items.data()));
        }
        shown_[i] = on ? 1 : 0;
        return on;
    }

    // The colour an item is painted now (a dot's fill, a line's border), or its design colour.
    QRgb colour(int i) const {
        const LayoutItem& it = lay_.items[i];
        const ControlState* cs = state_[i];
        std::optional<Rgb> c;
        if (IsDot(it) && it.kind == Kind::Dot && cs != nullptr && cs->fillColor) {
            c = cs->fillColor;
        } else if (cs != nullptr && cs->borderColor) {
            c = cs->borderColor;
        }
        if (!c) return it.colour.rgb() & 0xffffff;
        return qRgb(RgbRed(*c), RgbGreen(*c), RgbBlue(*c)) & 0xffffff;
    }

    // The colour item i shows: an unnamed dot the colour of the first shown painted wire it lies
    // on (the view draws it so), anything else its own.
    QRgb shownColour(int i, const QVector<int>& dotWires) const {
        for (int w : dotWires) {
            if (shown(w) && state_[w] != nullptr && state_[w]->borderColor) return colour(w);
        }
        return colour(i);
    }

    // The caption a label shows now: the painter's, or the one its layout stores.
    QString caption(int i) const {
        const ControlState* cs = state_[i];
        if (cs != nullptr && cs->caption) return QString::fromStdString(*cs->caption);
        return lay_.items[i].caption;
    }

    // The value a painted colour shows: red 1, blue 0, anything else not judged.
    std::optional<bool> value(int i, const QVector<int>& dotWires) const {
        if (!shown(i)) return std::nullopt;
        const QRgb v = shownColour(i, dotWires);
        if (v == 0xff0000) return true;
        if (v == 0x0000ff) return false;
        return std::nullopt;
    }

  private:
    const Layout& lay_;
    QVector<const ControlState*> state_;
    mutable QVector<signed char> shown_;
};

// A bus left undriven is painted in the high-impedance colour.
constexpr QRgb kFloating =
    qRgb(RgbRed(HighImpedanceColour), RgbGreen(HighImpedanceColour), RgbBlue(HighImpedanceColour)) &
    0xffffff;

// The value label a box's layout names for a pin, or nullptr.
const BoxValue* ValueAt(const LayoutItem& box, const QString& pin) {
    for (const BoxValue& v : box.boxValues) {
        if (v.pin == pin) return &v;
    }
    return nullptr;
}

// A word a block reads from a label, and how many bits it has.
struct Word {
    std::uint32_t value = 0;
    int bits = 0;
};

// The word a caption shows as its layout reads it: hexadecimal digits or a bit string, all of it
// or some of its bits; nothing for a caption that is no such number ("highZ").
std::optional<Word> ReadWord(const QString& caption, const BoxValue& v) {
    const QString text = caption.trimmed();
    const int per = v.base == 16 ? 4 : 1;
    if (text.isEmpty() || text.size() * per > 32) return std::nullopt;
    Word w;
    for (const QChar ch : text) {
        bool ok = false;
        const uint digit = QString(ch).toUInt(&ok, v.base);
        if (!ok) return std::nullopt;
        w.value = (w.value << per) | digit;
    }
    w.bits = static_cast<int>(text.size()) * per;
    if (v.high >= 0) {
        if (v.high >= w.bits) return std::nullopt;
        w.bits = v.high - v.low + 1;
        w.value = (w.value >> v.low) & (w.bits >= 32 ? 0xffffffffu : (1u << w.bits) - 1);
    }
    return w;
}

// The word a box's layout shows for a pin through a label, as painted now; nothing where no
// label stands for the pin or the label is hidden.
std::optional<Word> LabelledWord(const Layout& lay, const LayoutItem& box, const Painted& now,
                                 const QString& pin) {
    const BoxValue* v = ValueAt(box, pin);
    const LayoutItem* label = v ? lay.find(v->label) : nullptr;
    if (label == nullptr) return std::nullopt;
    const int i = static_cast<int>(label - lay.items.data());
    if (!now.shown(i)) return std::nullopt;
    return ReadWord(now.caption(i), *v);
}

// A block's pin that its outputs are a function of: not an output, nor a pin that stands for
// any of several.
bool IsInput(const QString& word) {
    return !word.startsWith('q') && word != "-";
}

// The side of a box a wire ending at `end` comes from, as drawn: 0 left, 1 top, 2 right,
// 3 bottom (`kBoxSides`).
int SideFrom(const QPointF& end, const QPointF& other) {
    if (std::fabs(other.y() - end.y()) <= kNear) return other.x() < end.x() ? 0 : 2;
    return other.y() < end.y() ? 1 : 3;
}

// A wire ending on a side of a box from outside: where along the side, its segment, the point.
struct WireEnd {
    double along;
    int segment;
    QPointF at;
};

// Pairs the wires ending on each side of a box from `first` on, in their order along it, with
// the pin words its layout names there; a side whose count differs is named in `unread`.
template <class Pin>
void PairSides(std::array<QVector<WireEnd>, 4>& ends, const std::array<QStringList, 4>& words,
               std::size_t first, QStringList& unread, Pin&& pin) {
    for (std::size_t k = first; k < 4; ++k) {
        QVector<WireEnd>& list = ends[k];
        std::sort(list.begin(), list.end(),
                  [](const WireEnd& x, const WireEnd& y) { return x.along < y.along; });
        if (list.size() != words[k].size()) {
            unread << QString("%1 wires end on its %2 side for %3 pins")
                          .arg(list.size())
                          .arg(kBoxSides[static_cast<int>(k)])
                          .arg(words[k].size());
            continue;
        }
        for (int j = 0; j < words[k].size(); ++j) pin(words[k][j], list[j]);
    }
}

// A multiplexer's, decoder's or encoder's pins: the wires and buses that end on its outline from
// outside, side by side, given the roles its layout names in the same order.
Circuit::Block ReadBlock(const Layout& lay, const Circuit& c, int item) {
    const LayoutItem& box = lay.items[item];
    Circuit::Block b;
    b.item = item;
    const QPolygonF outline =
        Facing(box.rect, box.facing).map(BoxOutline(Unturned(box.rect, box.facing), box.box));
    const auto onOutline = [&](const QPointF& p) {
        for (int k = 0; k < outline.size(); ++k) {
            if (Distance(p, QLineF(outline[k], outline[(k + 1) % outline.size()])) <= kAtPin)
                return true;
        }
        return false;
    };
    std::array<QVector<WireEnd>, 4> ends;
    for (int s = 0; s < c.segments.size(); ++s) {
        const QString& f = lay.items[c.segmentItem[s]].parent;
        if (!f.isEmpty() && !box.parent.isEmpty() && f != box.parent) continue;
        const QLineF& l = c.segments[s];
        for (int e = 0; e < 2; ++e) {
            const QPointF at = e == 0 ? l.p1() : l.p2();
            const QPointF other = e == 0 ? l.p2() : l.p1();
            if (!onOutline(at) || outline.containsPoint(other, Qt::OddEvenFill)) continue;
            const int side = SideFrom(at, other);
            const double along = side == 0 || side == 2 ? at.y() : at.x();
            QVector<WireEnd>& list = ends[static_cast<std::size_t>(side)];
            if (std::none_of(list.begin(), list.end(),
                             [&](const WireEnd& x) { return std::fabs(x.along - along) <= kNear; }))
                list.push_back({along, s, at});
        }
    }
    QString fault;
    b.function = BoxFunction(box, &fault);
    if (std::all_of(box.boxPins.begin(), box.boxPins.end(),
                    [](const QStringList& side) { return side.isEmpty(); })) {
        QStringList sides;
        for (std::size_t k = 0; k < 4; ++k) {
            if (!ends[k].isEmpty())
                sides << QString("%1 on its %2 side")
                             .arg(ends[k].size())
                             .arg(kBoxSides[static_cast<int>(k)]);
        }
        b.unread << "its layout names no \"pins\" for the wires that end on it (" +
                        sides.join(", ") +
                        "): which is which input, select, enable or output cannot be read";
        return b;
    }
    if (b.function.isEmpty()) {
        b.unread << fault;
        return b;
    }
    QVector<std::pair<QPointF, QString>> pinAt;  // where each pin's wire ends, and its word
    PairSides(ends, box.boxPins, 0, b.unread, [&](const QString& word, const WireEnd& end) {
        b.pins.push_back({word, end.segment});
        pinAt.push_back({end.at, word});
    });
    if (!b.unread.isEmpty()) return b;
    const auto put = [](QVector<int>& v, int index, int segment) {
        if (v.size() <= index) v.resize(index + 1, -1);
        v[index] = segment;
    };
    const auto valued = [&](const QString& word) { return ValueAt(box, word) != nullptr; };
    for (const auto& [word, segment] : b.pins) {
        const BoxPin p = *ReadBoxPin(word);
        const bool bus = lay.items[c.segmentItem[segment]].kind == Kind::Bus;
        // A bus's word is known only from the label its layout names.
        if ((bus || (p.role == 's' && p.index < 0)) && IsInput(word) && !valued(word) &&
            !((p.role == 'a' || p.role == 'b') && valued(QString(p.role))))
            b.ofBuses = true;
        if (bus && !IsInput(word) && !valued(word)) b.ofBuses = true;
        if (p.role == 'E') b.enable = segment;
        if (p.role == 'd') put(b.data, p.index, segment);
        if (p.role == 's' && p.index >= 0) put(b.selects, p.index, segment);
        if (p.role == 's' && p.index < 0) b.code = segment;
        if (p.role == 'a' || p.role == 'b') {
            const std::size_t k = p.role == 'a' ? 0 : 1;
            if (p.index < 0) b.operand[k] = segment;
            if (p.index >= 0) put(b.operandBits[k], p.index, segment);
        }
        if (p.role == 'q') {
            b.outputsInOrder = b.function == "decoder" && p.index < 0;
            b.bitwise = b.function == "comparator" && p.index >= 0;
            if (b.outputsInOrder)
                b.outputs << segment;
            else
                put(b.outputs, std::max(p.index, 0), segment);
        }
    }
    // The labels of its values must be drawn.
    for (const BoxValue& v : box.boxValues) {
        if (lay.find(v.label) == nullptr)
            b.unread << "its value label " + v.label + " (of " + v.pin + ") is not drawn";
    }
    // A number or "E" drawn inside the box at a pin names that pin, and so does a comparator's
    // operand bit ("a1"): its role must agree.
    for (const LayoutItem& t : lay.items) {
        if (!t.isText() || !box.rect.contains(t.rect.center())) continue;
        // Pin names are a letter or one or two digits; values and captions are longer.
        const QString text = t.caption.trimmed();
        const bool operandBit = b.function == "comparator" && text.size() >= 2 &&
                                text.size() <= 3 && (text[0] == 'a' || text[0] == 'b');
        const QString digits = operandBit ? text.mid(1) : text;
        bool number = false;
        const int n = !digits.isEmpty() && digits.size() <= 2 && digits.front().isDigit()
                          ? digits.toInt(&number)
                          : -1;
        if (!number && text != "E") continue;
        // It names the pin it stands nearest; in a corner two pins stand about as near, and it
        // must agree with one of them.
        QVector<double> apart;
        for (const auto& pin : pinAt) {
            const QPointF& at = pin.first;
            const QPointF in(std::clamp(at.x(), t.rect.left(), t.rect.right()),
                             std::clamp(at.y(), t.rect.top(), t.rect.bottom()));
            apart << QLineF(at, in).length();
        }
        const double nearest = apart.isEmpty() ? 0 : *std::min_element(apart.begin(), apart.end());
        QStringList near;
        bool agrees = false;
        for (int k = 0; k < pinAt.size(); ++k) {
            if (apart[k] > 360 || apart[k] > nearest + 60) continue;
            const BoxPin p = *ReadBoxPin(pinAt[k].second);
            near << pinAt[k].second;
            const bool role = operandBit ? p.role == text[0] : p.role != 'E';
            agrees = agrees || (number ? p.index == n && role : p.role == 'E');
        }
        if (!near.isEmpty() && !agrees)
            b.unread << QString("\"%1\" is drawn at its pin %2").arg(text, near.join(" and "));
    }
    return b;
}

// A register's pins: the wires that end where the view draws its pins, and those on the sides
// its layout names, in order along each. A wire may end on a bubble drawn outside an edge.
Circuit::Element ReadElement(const Layout& lay, const Circuit& c, int item) {
    const LayoutItem& reg = lay.items[item];
    const QRectF r = reg.rect;
    Circuit::Element e;
    e.item = item;
    std::array<QVector<WireEnd>, 4> ends;  // one-bit wires ending on each side, from outside
    constexpr double kOut = kGateBubble + kAtPin;
    for (int s = 0; s < c.segments.size(); ++s) {
        const LayoutItem& w = lay.items[c.segmentItem[s]];
        if (w.kind == Kind::Bus) continue;
        if (!w.parent.isEmpty() && !reg.parent.isEmpty() && w.parent != reg.parent) continue;
        const QLineF& l = c.segments[s];
        for (int k = 0; k < 2; ++k) {
            const QPointF at = k == 0 ? l.p1() : l.p2();
            const QPointF other = k == 0 ? l.p2() : l.p1();
            const bool rows = at.y() >= r.top() - kNear && at.y() <= r.bottom() + kNear;
            const bool columns = at.x() >= r.left() - kNear && at.x() <= r.right() + kNear;
            int side = -1;
            if (rows && other.x() < at.x() && at.x() >= r.left() - kOut &&
                at.x() <= r.left() + kAtPin)
                side = 0;
            if (rows && other.x() > at.x() && at.x() <= r.right() + kOut &&
                at.x() >= r.right() - kAtPin)
                side = 2;
            if (columns && other.y() < at.y() && at.y() >= r.top() - kOut &&
                at.y() <= r.top() + kAtPin)
                side = 1;
            if (columns && other.y() > at.y() && at.y() <= r.bottom() + kOut &&
                at.y() >= r.bottom() - kAtPin)
                side = 3;
            if (side < 0) continue;
            ends[static_cast<std::size_t>(side)].push_back(
                {side == 0 || side == 2 ? at.y() : at.x(), s, at});
        }
    }
    // The pins the view draws: inputs on the left, outputs on the right.
    bool outputListed = false;
    for (const DrawnPin& p : RegisterPins(reg)) {
        const bool output = IsOutputPin(p.key);
        outputListed = outputListed || output;
        QVector<WireEnd>& side = ends[output ? 2 : 0];
        const auto at = std::find_if(side.begin(), side.end(), [&](const WireEnd& x) {
            return std::fabs(x.along - p.y) <= kAtPin;
        });
        if (at == side.end()) {
            e.unread << QString("its pin %1 has no wire").arg(p.key);
            continue;
        }
        e.pins.push_back({p.key, at->segment});
        side.erase(at);
    }
    if (!ends[0].isEmpty())
        e.unread
            << QString("%1 wires end on its left side where it draws no pin").arg(ends[0].size());
    // A single wire leaving the right side of a register that names no output is its output.
    if (!outputListed && reg.boxPins[2].isEmpty() && ends[2].size() == 1) {
        e.pins.push_back({"Q", ends[2].first().segment});
        ends[2].clear();
    }
    PairSides(ends, reg.boxPins, 1, e.unread, [&](const QString& word, const WireEnd& end) {
        e.pins.push_back({word, end.segment});
    });
    for (const BoxValue& v : reg.boxValues) {
        if (lay.find(v.label) == nullptr)
            e.unread << "its value label " + v.label + " (of " + v.pin + ") is not drawn";
    }
    return e;
}

// What an element shows now and what its drawn inputs give at its next edge. `valueOf` gives a
// segment's painted value, `names` the wires of its line.
template <typename ValueOf, typename Names>
ElementReading ReadElementNow(const Layout& lay, const Circuit::Element& e, const Painted& now,
                              const ValueOf& valueOf, const Names& names) {
    ElementReading r;
    r.item = e.item;
    r.shown = now.shown(e.item);
    if (!e.unread.isEmpty() || !r.shown) return r;
    const LayoutItem& it = lay.items[e.item];
    const auto segmentOf = [&](const QString& word) {
        for (const auto& [w, s] : e.pins) {
            if (w == word) return s;
        }
        return -1;
    };
    // The word a label shows for "Q" or "D".
    const auto labelled = [&](const QString& pin) { return LabelledWord(lay, it, now, pin); };
    // A word drawn as bit wires ("q<i>" or "d<i>"); the bits drawn and whether all are painted.
    const auto ofBits = [&](QChar role, std::optional<Word>& word) {
        Word w;
        bool any = false, known = true;
        for (const auto& [pin, s] : e.pins) {
            const std::optional<BoxPin> p = ReadBoxPin(pin);
            if (!p || p->role != role || p->index < 0) continue;
            any = true;
            const std::optional<bool> v = valueOf(s);
            known = known && v.has_value();
            if (v && *v) w.value |= 1u << p->index;
            w.bits = std::max(w.bits, p->index + 1);
        }
        if (any && known) word = w;
        return any;
    };
    const auto bit = [&](const QString& pin) -> std::optional<Word> {
        const int s = segmentOf(pin);
        const std::optional<bool> v = s >= 0 ? valueOf(s) : std::nullopt;
        if (!v) return std::nullopt;
        return Word{*v != (pin == "notQ") ? 1u : 0u, 1};
    };
    QStringList inputs;
    const auto describe = [&](const QString& pin, const std::optional<Word>& w,
                              const QString& from) {
        inputs << pin + " " + from + " " +
                      (w ? QString::number(w->value, 16).toUpper() : QString("unread"));
    };
    // What it holds.
    std::optional<Word> held;
    bool shows = true;
    if (ValueAt(it, "Q") != nullptr) {
        held = labelled("Q");
    } else if (!ofBits('q', held)) {
        if (segmentOf("Q") >= 0) {
            held = bit("Q");
        } else if (segmentOf("notQ") >= 0) {
            held = bit("notQ");
        } else {
            shows = false;
        }
    }
    if (!shows) {
        r.why = "it shows nothing of what it holds";
        return r;
    }
    if (!held) {
        r.why = "what it holds is shown in no value colour or word";
        return r;
    }
    r.value = held->value;
    r.bits = held->bits;
    // What it takes.
    std::optional<Word> taken;
    bool takes = true;
    if (ValueAt(it, "D") != nullptr) {
        taken = labelled("D");
        describe("D", taken, ValueAt(it, "D")->label);
    } else if (ofBits('d', taken)) {
        describe("D", taken, "bits");
    } else if (segmentOf("D") >= 0) {
        taken = bit("D");
        inputs << "D " + names(segmentOf("D")) +
                      (taken ? (taken->value != 0 ? " red" : " blue") : " unjudged");
    } else {
        takes = false;
    }
    // The one-bit controls as painted; a control not drawn is absent.
    const auto control = [&](const QString& pin) -> std::optional<std::optional<bool>> {
        const int s = segmentOf(pin);
        if (s < 0) return std::nullopt;
        const std::optional<bool> v = valueOf(s);
        inputs << pin + " " + names(s) + (v ? (*v ? " red" : " blue") : " unjudged");
        return v;
    };
    const auto mr = control("mr"), preset = control("pr"), cl = control("cl"),
               enable = control("E");
    const auto set = control("S"), reset = control("R");
    const auto ld = control("ld"), inc = control("inc"), dec = control("dec");
    r.inputs = inputs.join(", ");
    const auto open = [&](const QString& why) {
        r.why = why;
        return r;
    };
    for (const auto* c : {&mr, &preset, &cl, &enable, &set, &reset, &ld, &inc, &dec}) {
        if (c->has_value() && !c->value().has_value())
            return open("an input painted neither red nor blue leaves its next value open");
    }
    const std::uint32_t mask = r.bits >= 32 ? 0xffffffffu : (1u << r.bits) - 1;
    const auto give = [&](std::uint32_t v) {
        r.next = v & mask;
        return r;
    };
    if (mr && !**mr) return give(0);
    if (preset && !**preset) return give(mask);
    if (cl && **cl) return give(0);
    if (enable && !**enable) return give(held->value);
    const bool s = set && **set, rs = reset && **reset;
    if (s && rs) return open("its S and R are red at once");
    if (s) return give(1);
    if (rs) return give(0);
    const int counting = (ld && **ld ? 1 : 0) + (inc && **inc ? 1 : 0) + (dec && **dec ? 1 : 0);
    if (counting > 1) return open("two of its ld, inc and dec are red at once");
    if ((ld && **ld) || (!ld && takes)) {
        if (!taken) return open("the word it takes is not shown");
        return give(taken->value);
    }
    if (inc && **inc) return give(held->value + 1);
    if (dec && **dec) return give(held->value - 1);
    return give(held->value);
}

}  // namespace

Circuit ReadCircuit(const Layout& lay) {
    Circuit c;
    c.dotWires.resize(lay.items.size());
    for (int i = 0; i < lay.items.size(); ++i) {
        c.dotWires[i] = DotWires(lay, i);
        if (!lay.items[i].key.empty()) c.keyed << i;
    }
    std::stable_sort(c.keyed.begin(), c.keyed.end(),
                     [&](int a, int b) { return lay.items[a].key < lay.items[b].key; });
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& it = lay.items[i];
        if (!it.isWire() || it.slant) continue;
        for (int k = 0; k + 1 < it.points.size(); ++k) {
            c.segments << QLineF(it.points[k], it.points[k + 1]);
            c.segmentItem << i;
        }
    }
    const int n = static_cast<int>(c.segments.size());
    const auto isBus = [&](int s) { return lay.items[c.segmentItem[s]].kind == Kind::Bus; };
    DisjointSets nets(n);
    const auto root = [&](int x) { return nets.root(x); };
    // Segments join where one ends on the other; crossings do not join. A bus joins only buses:
    // a one-bit wire ending on it taps one of its lines.
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            if (isBus(a) != isBus(b)) continue;
            const QLineF& la = c.segments[a];
            const QLineF& lb = c.segments[b];
            bool joined = c.segmentItem[a] == c.segmentItem[b] && std::abs(a - b) == 1;
            for (const QPointF& e : {la.p1(), la.p2()}) joined = joined || Distance(e, lb) <= kNear;
            for (const QPointF& e : {lb.p1(), lb.p2()}) joined = joined || Distance(e, la) <= kNear;
            joined = joined || (!isBus(a) && Merged(la, lb, lay.items[c.segmentItem[a]].pen,
                                                    lay.items[c.segmentItem[b]].pen));
            if (!joined) continue;
            nets.join(a, b);
            c.joins.push_back({a, b});
        }
    }
    QHash<int, int> netIndex;
    c.segmentNet.resize(n);
    for (int s = 0; s < n; ++s) {
        const int r = root(s);
        if (!netIndex.contains(r)) {
            netIndex.insert(r, static_cast<int>(c.netItems.size()));
            c.netItems.push_back({});
            c.netBus.push_back(isBus(s));
        }
        c.segmentNet[s] = netIndex[r];
        QVector<int>& items = c.netItems[c.segmentNet[s]];
        if (!items.contains(c.segmentItem[s])) items << c.segmentItem[s];
    }
    // Dots belong to the one-bit net they lie on.
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& it = lay.items[i];
        if (!IsDot(it)) continue;
        for (int s = 0; s < n; ++s) {
            if (isBus(s) || Distance(it.rect.center(), c.segments[s]) > kNear) continue;
            QVector<int>& items = c.netItems[c.segmentNet[s]];
            if (!items.contains(i)) items << i;
            c.dots.push_back({i, s});
            break;
        }
    }
    const auto netOf = [&](int s) { return s < 0 ? -1 : c.segmentNet[s]; };
    // Small circles drawn as static round boxes: a bubble where a wire ends.
    QVector<QRectF> circles;
    for (const LayoutItem& o : lay.items) {
        if (o.kind == Kind::Rect && o.radius * 2 >= o.rect.width() && o.rect.width() <= 150)
            circles << o.rect;
    }
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& g = lay.items[i];
        if (g.kind != Kind::Gate) continue;
        const QRectF r = Unturned(g.rect, g.facing);
        const QRectF body = GateBody(r, g.gate, !g.inverted.isEmpty());
        const QTransform t = Facing(g.rect, g.facing);
        const QTransform back = t.inverted();
        Circuit::Gate gate;
        gate.item = i;
        // Wires of another frame never show with the gate.
        const auto apart = [&](int s) {
            const QString& f = lay.items[c.segmentItem[s]].parent;
            return !f.isEmpty() && !g.parent.isEmpty() && f != g.parent;
        };
        // The circles at the back, facing right.
        QVector<QRectF> atBack;
        for (const QRectF& o : circles) {
            const QRectF u = back.mapRect(o);
            if (u.center().y() < r.top() || u.center().y() > r.bottom()) continue;
            const double x = GateBackX(body, g.gate, u.center().y());
            if (u.right() >= r.left() - kAtPin && u.left() <= x + kNear) atBack << u;
        }
        // The wires that end on the back, or at a bubble there (on its outer side or under it),
        // coming from behind; in order along the back.
        struct End {
            double y;
            int segment;
            bool bubble;
            int pin;  // the gate's own inverted input it ends at, or -1
        };
        QVector<End> ends;
        for (int s = 0; s < n; ++s) {
            if (apart(s)) continue;
            const QLineF& l = c.segments[s];
            for (int e = 0; e < 2; ++e) {
                const QPointF u = back.map(e == 0 ? l.p1() : l.p2());
                const QPointF o = back.map(e == 0 ? l.p2() : l.p1());
                if (std::fabs(o.y() - u.y()) > kNear || o.x() >= u.x() - kNear) continue;
                if (u.y() < r.top() - kNear || u.y() > r.bottom() + kNear) continue;
                bool bubble = false, in = false;
                for (const QRectF& b : atBack) {
                    if (u.x() >= b.left() - kAtPin && u.x() <= b.right() + kAtPin &&
                        u.y() >= b.top() - kNear && u.y() <= b.bottom() + kNear)
                        in = bubble = true;
                }
                const double left = g.gate == "xor" ? r.left() - 60 : r.left();
                in = in ||
                     (u.x() >= left - kAtPin && u.x() <= GateBackX(body, g.gate, u.y()) + kAtPin);
                if (!in) continue;
                int pin = -1;
                for (int k : g.inverted) {
                    const QRectF b = GateInputBubble(r, k, g.inputs);
                    if (u.x() <= b.right() + kAtPin && u.y() >= b.top() - kNear &&
                        u.y() <= b.bottom() + kNear)
                        pin = k;
                }
                bool seen = false;
                for (const End& x : ends) seen = seen || std::fabs(x.y - u.y()) <= kNear;
                if (!seen) ends.push_back({u.y(), s, bubble || pin >= 0, pin});
            }
        }
        // A filled bar at a gate's back widens its input side: every wire that ends on the bar is
        // an input.
        for (const LayoutItem& bar : lay.items) {
            if (bar.kind != Kind::Rect || bar.fill.alpha() == 0 || g.facing != "right") continue;
            if (std::fabs(bar.rect.right() - g.rect.left()) > kNear ||
                bar.rect.top() > g.rect.center().y() || bar.rect.bottom() < g.rect.center().y())
                continue;
            ends.clear();
            for (int s = 0; s < n; ++s) {
                if (apart(s)) continue;
                const QLineF& l = c.segments[s];
                for (const QPointF& e : {l.p1(), l.p2()}) {
                    if (std::fabs(e.x() - bar.rect.left()) <= kNear && e.y() >= bar.rect.top() &&
                        e.y() <= bar.rect.bottom()) {
                        bool bubble = false;
                        for (const QRectF& o : circles) bubble = bubble || o.contains(e);
                        ends.push_back({e.y(), s, bubble, -1});
                    }
                }
            }
            gate.bar = true;
        }
        std::sort(ends.begin(), ends.end(), [](const End& a, const End& b) { return a.y < b.y; });
        for (const End& e : ends) {
            gate.inputSegments << e.segment;
            gate.inputs << netOf(e.segment);
            gate.bubbles << e.bubble;
        }
        for (int k : g.inverted) {
            if (std::none_of(ends.begin(), ends.end(), [&](const End& e) { return e.pin == k; }))
                gate.bareBubbles << k;
        }
        // The output: a wire or bus ending at the tip, else a bus the tip lies on.
        const QPointF tip = t.map(QPointF(r.right(), r.center().y()));
        double nearest = kAtPin;
        for (int s = 0; s < n; ++s) {
            if (gate.inputSegments.contains(s) || apart(s)) continue;
            for (const QPointF& e : {c.segments[s].p1(), c.segments[s].p2()}) {
                const double d = QLineF(tip, e).length();
                if (d <= nearest) {
                    nearest = d;
                    gate.outputSegment = s;
                }
            }
        }
        for (int s = 0; s < n && gate.outputSegment < 0; ++s) {
            const double half = (lay.items[c.segmentItem[s]].pen + 2) * 15 / 2;
            if (isBus(s) && !apart(s) && Distance(tip, c.segments[s]) <= half + kNear)
                gate.outputSegment = s;
        }
        gate.output = netOf(gate.outputSegment);
        // A wire ending at a driver's side enables it: on the drawn slanted side between back and
        // tip, or on the line of its box's top or bottom.
        if (g.gate == "buffer" || g.gate == "not") {
            const QLineF upper(body.topLeft(), QPointF(body.right(), body.center().y()));
            const QLineF lower(body.bottomLeft(), QPointF(body.right(), body.center().y()));
            for (int s = 0; s < n && gate.enableSegment < 0; ++s) {
                if (apart(s) || gate.inputSegments.contains(s) || s == gate.outputSegment) continue;
                const QLineF& l = c.segments[s];
                for (const QPointF& e : {l.p1(), l.p2()}) {
                    const QPointF u = back.map(e);
                    if (u.x() <= body.left() + kNear || u.x() >= body.right() - kNear) continue;
                    const bool onSide =
                        Distance(u, upper) <= kAtPin || Distance(u, lower) <= kAtPin;
                    const bool onBox =
                        u.x() < r.right() && (std::fabs(u.y() - r.top()) <= kAtPin ||
                                              std::fabs(u.y() - r.bottom()) <= kAtPin);
                    if (onSide || onBox) gate.enableSegment = s;
                }
            }
        }
        gate.enable = netOf(gate.enableSegment);
        c.gates << gate;
    }
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& b = lay.items[i];
        if (b.kind == Kind::Box && (b.box == "mux" || b.box == "decoder" || b.box == "comparator"))
            c.blocks << ReadBlock(lay, c, i);
        if (b.kind == Kind::Register) c.elements << ReadElement(lay, c, i);
    }
    return c;
}

QStringList UnreadPins(const Layout& lay, const Circuit& c) {
    QStringList faults;
    for (const Circuit::Gate& g : c.gates) {
        const LayoutItem& it = lay.items[g.item];
        QStringList what;
        const int wires = static_cast<int>(g.inputSegments.size());
        if (wires < it.inputs)
            what << QString("%1 of its %2 input pins have no wire")
                        .arg(it.inputs - wires)
                        .arg(it.inputs);
        if (wires > it.inputs)
            what << QString("%1 wires end on its back for %2 input pins").arg(wires).arg(it.inputs);
        for (int k : g.bareBubbles)
            what << QString("no wire ends at the bubble of input %1").arg(k);
        if (g.output < 0) what << "no wire or bus at its output";
        if (what.isEmpty()) continue;
        faults << WhoAt(it) + ": " + what.join("; ");
    }
    for (const Circuit::Block& b : c.blocks) {
        if (!b.unread.isEmpty()) faults << WhoAt(lay.items[b.item]) + ": " + b.unread.join("; ");
    }
    for (const Circuit::Element& e : c.elements) {
        if (!e.unread.isEmpty()) faults << WhoAt(lay.items[e.item]) + ": " + e.unread.join("; ");
    }
    return faults;
}

QStringList CheckCircuitColours(const Layout& lay, const Circuit& c, const FormState& state,
                                Judging* judging, const CodeNumbering& numbering,
                                QVector<ElementReading>* elements) {
    QStringList faults;
    const Painted now(lay, c.keyed, state);
    static const QVector<int> kNoWires;
    const auto wiresOf = [&](int i) -> const QVector<int>& {
        return i < c.dotWires.size() ? c.dotWires[i] : kNoWires;
    };
    // The nets again, over the wires shown now: a hidden wire joins nothing.
    const int n = static_cast<int>(c.segments.size());
    QVector<char> shown(lay.items.size(), 0);
    for (int s = 0; s < n; ++s) shown[c.segmentItem[s]] = now.shown(c.segmentItem[s]);
    DisjointSets nets(n);
    const auto root = [&](int x) { return nets.root(x); };
    for (const auto& [a, b] : c.joins) {
        if (shown[c.segmentItem[a]] && shown[c.segmentItem[b]]) nets.join(a, b);
    }
    QHash<int, QVector<int>> items;  // by a net's root: its shown wires and dots
    for (int s = 0; s < n; ++s) {
        if (!shown[c.segmentItem[s]]) continue;
        QVector<int>& v = items[root(s)];
        if (!v.contains(c.segmentItem[s])) v << c.segmentItem[s];
    }
    for (const auto& [dot, s] : c.dots) {
        if (shown[c.segmentItem[s]]) items[root(s)] << dot;
    }
    // The value of each net, and a fault where its wires disagree.
    QHash<int, std::optional<bool>> value;
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        const LayoutItem* red = nullptr;
        const LayoutItem* blue = nullptr;
        for (int i : it.value()) {
            if (lay.items[i].kind == Kind::Bus) continue;
            const std::optional<bool> v = now.value(i, wiresOf(i));
            if (!v) continue;
            (*v ? red : blue) = &lay.items[i];
        }
        if (red != nullptr && blue != nullptr) {
            faults << "one wire red at " + Who(*red) + " and blue at " + Who(*blue);
        } else if (red != nullptr || blue != nullptr) {
            value[it.key()] = red != nullptr;
        }
    }
    // A junction dot on a painted line shows the line's colour: one left grey reads as a line
    // the painter forgot. Where a line taps a bus the dot keeps the bus's dark edge.
    const auto onBus = [&](int dot) {
        for (int s = 0; s < n; ++s) {
            if (lay.items[c.segmentItem[s]].kind == Kind::Bus &&
                Distance(lay.items[dot].rect.center(), c.segments[s]) <= kNear)
                return true;
        }
        return false;
    };
    for (const auto& [dot, s] : c.dots) {
        const LayoutItem& d = lay.items[dot];
        if (!shown[c.segmentItem[s]] || !now.shown(dot) || !value.contains(root(s)) || onBus(dot))
            continue;
        const std::optional<bool> v = value.value(root(s));
        if (!v || now.value(dot, wiresOf(dot))) continue;
        const QRgb shownAs = now.shownColour(dot, wiresOf(dot));
        faults << QString("junction dot %1 is #%2 on %3, which is painted %4")
                      .arg(Who(d))
                      .arg(shownAs, 6, 16, QChar('0'))
                      .arg(Who(lay.items[c.segmentItem[s]]))
                      .arg(*v ? "red" : "blue");
    }
    const auto netOf = [&](int s) { return s < 0 || !shown[c.segmentItem[s]] ? -1 : root(s); };
    const auto valueOf = [&](int s) {
        const int net = netOf(s);
        return net < 0 ? std::optional<bool>() : value.value(net);
    };
    const auto names = [&](int s) {
        const int net = netOf(s);
        if (net < 0) return QString("nothing");
        QStringList list;
        for (int i : items[net]) {
            if (lay.items[i].kind == Kind::Wire) list << Who(lay.items[i]);
        }
        return list.join("/");
    };
    // An input drawn in the static grey: no item of its line is painted, so a student sees a
    // value come out of a gate or block with no value going in.
    const auto staticInput = [&](int s) {
        const int net = netOf(s);
        if (net < 0 || valueOf(s)) return false;
        for (int i : items[net]) {
            if (!lay.items[i].name.isEmpty()) return false;
        }
        return true;
    };
    // A line that several gates drive is a bus: whichever is enabled drives it.
    QHash<int, int> drivers;
    for (const Circuit::Gate& g : c.gates) ++drivers[netOf(g.outputSegment)];
    for (const Circuit::Block& b : c.blocks) {
        for (int o : b.outputs) ++drivers[netOf(o)];
    }
    for (const Circuit::Gate& g : c.gates) {
        const LayoutItem& it = lay.items[g.item];
        const int outNet = netOf(g.outputSegment);
        const auto pass = [&](const QString& why) {
            if (judging != nullptr) judging->why[g.item] = why;
        };
        // A gate with no input read is named by UnreadPins, not judged.
        if (g.inputSegments.isEmpty() || !now.shown(g.item)) continue;
        const std::optional<bool> enable =
            g.enableSegment >= 0 ? valueOf(g.enableSegment) : std::optional<bool>(true);
        // A driver onto a bus: while its enable is red the bus carries its value, so the bus
        // is not painted floating.
        if (outNet >= 0 && lay.items[c.segmentItem[g.outputSegment]].kind == Kind::Bus &&
            g.enableSegment >= 0) {
            if (enable != true) {
                pass("its enable is never red");
                continue;
            }
            if (judging != nullptr) judging->judged.insert(g.item);
            const LayoutItem& bus = lay.items[c.segmentItem[g.outputSegment]];
            if (now.colour(c.segmentItem[g.outputSegment]) == kFloating) {
                faults << Who(it) + ": enabled by " + names(g.enableSegment) + " but " + Who(bus) +
                              " is painted floating";
            }
            continue;
        }
        if (enable != true) {
            pass("its enable is never red");
            continue;
        }
        if (outNet < 0 || !value.value(outNet)) {
            pass("its output is painted neither red nor blue");
            continue;
        }
        // Of several drivers of one line, the enabled one sets it.
        if (drivers[outNet] > 1 && g.enableSegment < 0) {
            pass("other gates drive its output too");
            continue;
        }
        const bool painted = *value.value(outNet);
        for (int k = 0; k < g.inputSegments.size(); ++k) {
            if (staticInput(g.inputSegments[k]))
                faults << Who(it) + ": input " + Who(lay.items[c.segmentItem[g.inputSegments[k]]]) +
                              " is static drawing, while its output " + names(g.outputSegment) +
                              " is painted " + (painted ? "red" : "blue");
        }
        // Three-valued: a known input may decide the gate alone.
        QVector<std::optional<bool>> in;
        for (int k = 0; k < g.inputSegments.size(); ++k) {
            std::optional<bool> v = valueOf(g.inputSegments[k]);
            if (v && g.bubbles[k]) v = !*v;
            in << v;
        }
        const QString& t = it.gate;
        std::optional<bool> out;
        const auto all = [&](bool b) {
            return std::all_of(in.begin(), in.end(), [&](auto v) { return v && *v == b; });
        };
        const auto any = [&](bool b) {
            return std::any_of(in.begin(), in.end(), [&](auto v) { return v && *v == b; });
        };
        if (t == "and" || t == "nand") {
            if (any(false)) out = false;
            if (all(true)) out = true;
        } else if (t == "or" || t == "nor") {
            if (any(true)) out = true;
            if (all(false)) out = false;
        } else if (t == "xor") {
            if (std::all_of(in.begin(), in.end(), [](auto v) { return v.has_value(); })) {
                bool x = false;
                for (auto v : in) x = x != *v;
                out = x;
            }
        } else if (!in.isEmpty()) {
            // not, buffer: with more inputs the last enables it, and it drives only while enabled.
            if (in.size() == 1 || (in.last() && *in.last())) out = in.first();
        }
        if (!out) {
            pass("inputs painted neither red nor blue leave its output open");
            continue;
        }
        if (t == "nand" || t == "nor" || t == "not") out = !*out;
        if (judging != nullptr) {
            judging->judged.insert(g.item);
            (*out ? judging->gaveOne : judging->gaveZero).insert(g.item);
        }
        if (*out == painted) continue;
        QStringList inputs;
        for (int k = 0; k < g.inputSegments.size(); ++k) {
            const std::optional<bool> v = valueOf(g.inputSegments[k]);
            inputs << names(g.inputSegments[k]) + (v ? (*v ? " red" : " blue") : " unjudged") +
                          (g.bubbles[k] ? " (bubble)" : "");
        }
        faults << Who(it) + ": inputs " + inputs.join(", ") + " give " + (*out ? "red" : "blue") +
                      " but " + names(g.outputSegment) + " is painted " +
                      (painted ? "red" : "blue");
    }
    for (const Circuit::Block& b : c.blocks) {
        const LayoutItem& it = lay.items[b.item];
        const auto pass = [&](const QString& why) {
            if (judging != nullptr) judging->why[b.item] = why;
        };
        // A block whose pins are not read is named by UnreadPins, not judged.
        if (!b.unread.isEmpty() || b.pins.isEmpty() || !now.shown(b.item)) continue;
        if (b.ofBuses) {
            pass("a bus at its pins has no label that shows its word");
            continue;
        }
        const auto isBus = [&](int s) {
            return s >= 0 && lay.items[c.segmentItem[s]].kind == Kind::Bus;
        };
        // The word its layout shows for a pin (or a comparator's operand) through a label.
        const auto wordOf = [&](const QString& pin) { return LabelledWord(lay, it, now, pin); };
        const auto labelOf = [&](const QString& pin) {
            const BoxValue* v = ValueAt(it, pin);
            return v ? v->label : QString();
        };
        const auto wordOfSegment = [&](int s) -> std::optional<Word> {
            for (const auto& [word, segment] : b.pins) {
                if (segment == s) return wordOf(word);
            }
            return std::nullopt;
        };
        const auto at = [&](const QVector<int>& v, int i) {
            return i < v.size() && v[i] >= 0 ? valueOf(v[i]) : std::optional<bool>();
        };
        const std::optional<bool> enable =
            b.enable >= 0 ? valueOf(b.enable) : std::optional<bool>(true);
        QStringList mismatched;  // a bit painted against the word its label shows
        QVector<std::optional<bool>> out(b.outputs.size());
        std::optional<std::uint32_t> outWord;  // a multiplexer's word onto a bus
        if (b.function == "mux") {
            std::optional<int> index = 0;
            for (int k = 0; k < b.selects.size() && index; ++k) {
                const std::optional<bool> v = at(b.selects, k);
                index = v ? std::optional<int>(*index | (*v ? 1 << k : 0)) : std::nullopt;
            }
            if (enable == false) {
                out[0] = false;
                outWord = 0;
            }
            if (enable == true && index) {
                out[0] = at(b.data, *index);
                if (*index < b.data.size() && b.data[*index] >= 0) {
                    if (const std::optional<Word> w = wordOfSegment(b.data[*index]))
                        outWord = w->value;
                }
            }
        } else if (b.function == "decoder") {
            // The code: its select bits as painted, or the word shown for a bus.
            QVector<std::optional<bool>> code;
            for (int k = 0; k < b.selects.size(); ++k) code << at(b.selects, k);
            std::optional<std::uint32_t> whole;
            if (b.code >= 0) {
                if (const std::optional<Word> w = wordOf("s")) whole = w->value;
            }
            std::optional<int> raised;  // the output a code drawn as a bus raises, or -1
            if (b.outputsInOrder && whole && numbering) raised = numbering(lay, b.item, *whole);
            for (int i = 0; i < out.size(); ++i) {
                if (enable == false) {
                    out[i] = false;
                } else if (b.outputsInOrder) {
                    if (enable == true && raised) out[i] = *raised == i;
                } else if (b.code >= 0) {
                    if (enable == true && whole) out[i] = *whole == static_cast<std::uint32_t>(i);
                } else {
                    bool known = true, other = false;
                    for (int k = 0; k < code.size(); ++k) {
                        known = known && code[k].has_value();
                        other = other || (code[k] && *code[k] != ((i >> k & 1) != 0));
                    }
                    if (other)
                        out[i] = false;
                    else if (enable == true && known)
                        out[i] = true;
                }
            }
        } else if (b.function == "encoder") {
            // The highest input at 1 gives the code; none, code 0.
            std::optional<int> code;
            if (enable == false) code = 0;
            for (int i = static_cast<int>(b.data.size()) - 1; enable == true && i >= 0; --i) {
                // An input not drawn is never 1.
                const std::optional<bool> v = b.data[i] < 0 ? false : at(b.data, i);
                if (!v || *v) {
                    if (v) code = i;
                    break;
                }
                if (i == 0) code = 0;
            }
            for (int k = 0; k < out.size() && code; ++k) out[k] = (*code >> k & 1) != 0;
        } else {  // comparator
            // Each operand bit by bit: from the word its label shows, from the colour of its bit
            // or of a one-bit operand; bits above a word's are 0, an operand not drawn is 0.
            std::array<std::optional<Word>, 2> words = {wordOf("a"), wordOf("b")};
            int width = 1;
            for (std::size_t k = 0; k < 2; ++k) {
                if (words[k]) width = std::max(width, words[k]->bits);
                width = std::max(width, static_cast<int>(b.operandBits[k].size()));
            }
            std::array<QVector<std::optional<bool>>, 2> bits;
            for (std::size_t k = 0; k < 2; ++k) {
                const QString name = k == 0 ? "a" : "b";
                QVector<std::optional<bool>>& v = bits[k];
                const std::optional<Word>& w = words[k];
                const bool drawn = w || b.operand[k] >= 0 || !b.operandBits[k].isEmpty() ||
                                   !labelOf(name).isEmpty();
                v.fill(drawn ? std::nullopt : std::optional<bool>(false), width);
                if (w) {
                    for (int i = 0; i < width; ++i) v[i] = i < w->bits && (w->value >> i & 1) != 0;
                }
                if (b.operand[k] >= 0 && !isBus(b.operand[k]) && !w) {
                    v[0] = valueOf(b.operand[k]);
                    for (int i = 1; i < width; ++i) v[i] = false;
                }
                for (int i = 0; i < b.operandBits[k].size(); ++i) {
                    const std::optional<bool> painted = at(b.operandBits[k], i);
                    if (painted && v[i] && *v[i] != *painted)
                        mismatched << QString("%1%2 %3 is painted %4 but %5 shows bit %2 at %6")
                                          .arg(name)
                                          .arg(i)
                                          .arg(names(b.operandBits[k][i]),
                                               *painted ? "red" : "blue", labelOf(name))
                                          .arg(*v[i] ? 1 : 0);
                    if (!v[i]) v[i] = painted;
                }
            }
            const auto bit = [&](std::size_t k, int i) { return bits[k][i]; };
            if (b.bitwise) {
                for (int i = 0; i < out.size(); ++i) {
                    if (bit(0, i) && bit(1, i)) out[i] = *bit(0, i) == *bit(1, i);
                }
            } else if (it.compares == "=") {
                bool known = true, differ = false;
                for (int i = 0; i < width; ++i) {
                    known = known && bit(0, i) && bit(1, i);
                    differ = differ || (bit(0, i) && bit(1, i) && *bit(0, i) != *bit(1, i));
                }
                if (differ || known) out[0] = !differ;
            } else {  // a > b, from the highest bit down
                for (int i = width - 1; i >= 0; --i) {
                    if (!bit(0, i) || !bit(1, i)) break;
                    if (*bit(0, i) != *bit(1, i)) {
                        out[0] = *bit(0, i);
                        break;
                    }
                    if (i == 0) out[0] = false;
                }
            }
        }
        const auto describe = [&] {
            QStringList inputs;
            for (const auto& [word, segment] : b.pins) {
                if (!IsInput(word)) continue;
                if (isBus(segment) || (word == "s" && b.function == "decoder")) {
                    const std::optional<Word> w = wordOfSegment(segment);
                    inputs << word + " " + labelOf(word) + " " +
                                  (w ? QString::number(w->value, 16).toUpper() : "unread");
                    continue;
                }
                const std::optional<bool> v = valueOf(segment);
                inputs << word + " " + names(segment) + (v ? (*v ? " red" : " blue") : " unjudged");
            }
            for (const QString& operand : {QString("a"), QString("b")}) {
                const bool pinned = std::any_of(b.pins.begin(), b.pins.end(),
                                                [&](const auto& p) { return p.first == operand; });
                if (pinned || labelOf(operand).isEmpty()) continue;
                const std::optional<Word> w = wordOf(operand);
                inputs << operand + " " + labelOf(operand) + " " +
                              (w ? QString::number(w->value, 16).toUpper() : "unread");
            }
            return inputs.join(", ");
        };
        faults << mismatched;
        bool compared = !mismatched.isEmpty(), anyPainted = false;
        for (int i = 0; i < out.size(); ++i) {
            const int o = b.outputs[i];
            // A word onto a bus: the label its layout names for the output shows it.
            if (isBus(o)) {
                const std::optional<Word> label = wordOfSegment(o);
                if (!label) continue;
                anyPainted = true;
                if (!outWord) continue;
                compared = true;
                const std::uint32_t mask =
                    label->bits >= 32 ? 0xffffffffu : (1u << label->bits) - 1;
                if ((*outWord & mask) == label->value) continue;
                faults << Who(it) + ": inputs " + describe() + " give " +
                              QString::number(*outWord & mask, 16).toUpper() + " but " +
                              labelOf("q") + " shows " +
                              QString::number(label->value, 16).toUpper();
                continue;
            }
            const int net = netOf(o);
            const std::optional<bool> painted = net < 0 ? std::nullopt : value.value(net);
            if (!painted) continue;
            anyPainted = true;
            if (!out[i] || drivers[net] > 1) continue;
            compared = true;
            if (*out[i] == *painted) continue;
            faults << Who(it) + ": inputs " + describe() + " give output " + QString::number(i) +
                          " " + (*out[i] ? "red" : "blue") + " but " + names(o) + " is painted " +
                          (*painted ? "red" : "blue");
        }
        for (const auto& [word, segment] : b.pins) {
            if (anyPainted && IsInput(word) && !isBus(segment) && staticInput(segment))
                faults << Who(it) + ": input " + word + " " +
                              Who(lay.items[c.segmentItem[segment]]) +
                              " is static drawing, while its outputs are painted";
        }
        if (compared && judging != nullptr) judging->judged.insert(b.item);
        if (!compared) {
            pass(anyPainted ? "inputs painted neither red nor blue leave its outputs open"
                            : "its outputs are painted neither red nor blue");
        }
    }
    if (elements != nullptr) {
        elements->clear();
        for (const Circuit::Element& e : c.elements)
            elements->push_back(ReadElementNow(lay, e, now, valueOf, names));
    }
    return faults;
}

QStringList CheckClockedElements(const Layout& lay, const QVector<ElementReading>& before,
                                 const QVector<ElementReading>& after, bool edged,
                                 Judging* judging) {
    QStringList faults;
    const auto hex = [](std::uint32_t v, int bits) {
        return QString("%1").arg(v, (bits + 3) / 4, 16, QChar('0')).toUpper();
    };
    for (int i = 0; i < std::min(before.size(), after.size()); ++i) {
        const ElementReading& b = before[i];
        const ElementReading& a = after[i];
        const auto pass = [&](const QString& why) {
            if (judging != nullptr && !judging->judged.contains(a.item)) judging->why[a.item] = why;
        };
        if (!b.shown || !a.shown) continue;
        if (!a.value) {
            pass(a.why);
            continue;
        }
        const std::uint32_t mask = a.bits >= 32 ? 0xffffffffu : (1u << a.bits) - 1;
        const LayoutItem& it = lay.items[a.item];
        if (!edged) {
            // Between its edges it holds what it held.
            if (b.value && (*b.value & mask) != (*a.value & mask))
                faults << Who(it) + ": shows " + hex(*b.value, a.bits) + ", then " +
                              hex(*a.value, a.bits) + " with no edge of its clock between";
            continue;
        }
        if (!b.next) {
            pass(b.why);
            continue;
        }
        if (judging != nullptr) {
            judging->judged.insert(a.item);
            if (b.value && (*b.next & mask) != (*b.value & mask)) judging->gaveOne.insert(a.item);
        }
        if ((*b.next & mask) == (*a.value & mask)) continue;
        faults << Who(it) + ": its inputs " + b.inputs + " give " + hex(*b.next & mask, a.bits) +
                      " at its edge, but it shows " + hex(*a.value & mask, a.bits) + " after it";
    }
    return faults;
}

}  // namespace drimo::gui
