/*
 * Turns the JSON layout files compiled into the GUI's resources into Layout values and answers
 * questions about the items they hold. LoadLayout reads a form with ReadForm and hands it to
 * ParseLayout. There a Reader flattens the file: it first reads each base named by "extends", then
 * applies "override" and "remove" entries, opens groups, and only then converts every object into
 * LayoutItems indexed by name. Reader keeps the first error, prefixed with the file it arose in,
 * and every step stops at the first failure. The free functions read and classify the pins of
 * boxes and registers, match junction dots to the wires under them, and register the drawing
 * fonts.
 */
#include "gui/windows/layout.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineF>
#include <QSet>
#include <algorithm>
#include <cmath>

// The layouts and fonts are compiled into the static GUI library; their resources must be
// registered by hand.
static void InitFormsResource() {
    // Called from global scope, outside drimo::gui, because each macro declares and calls the init
    // function of the named compiled resource at the scope it expands in.
    Q_INIT_RESOURCE(forms);
    Q_INIT_RESOURCE(fonts);
}

namespace drimo::gui {

namespace {

void EnsureForms() {
    // A function-local static is initialised once, on the first call, so the resources are
    // registered a single time however many loaders call this first.
    static const bool done = (InitFormsResource(), true);
    (void)done;
}

using Kind = LayoutItem::Kind;

// One row per accepted "kind" word: the enum value it maps to and the keys an item of that kind
// may carry on top of kCommon.
struct KindInfo {
    const char* word;
    Kind kind;
    QStringList keys;  // besides the keys every item may have
};

// Keys that any kind accepts; Convert refuses every other key not listed for the kind.
const QStringList kCommon = {"kind", "name", "id", "colour", "visible", "enabled", "parent"};
const QStringList kTextKeys = {"rect", "font", "size", "bold", "align", "overline"};

const QVector<KindInfo>& Kinds() {
    // Built on first use; Convert finds an item's row by comparing its "kind" with each word in
    // turn.
    static const QVector<KindInfo> kinds = {
        {"wire", Kind::Wire, {"points", "names", "pen", "slant"}},
        {"bus", Kind::Bus, {"points", "names", "pen"}},
        {"label", Kind::Label, kTextKeys + QStringList{"caption", "outline"}},
        {"text", Kind::Text, kTextKeys + QStringList{"text"}},
        {"shape", Kind::Shape, {"rect", "shape", "pen", "fill"}},
        {"rect", Kind::Rect, {"rect", "radius", "pen", "fill"}},
        {"image", Kind::Image, {"rect", "caption"}},
        {"frame", Kind::Frame, {"rect"}},
        {"dot", Kind::Dot, {"at", "size"}},
        {"gate", Kind::Gate, {"rect", "gate", "facing", "inputs", "inverted", "pen", "fill"}},
        {"box",
         Kind::Box,
         {"rect", "box", "caption", "facing", "pen", "fill", "size", "pins", "values", "compares"}},
        {"register",
         Kind::Register,
         {"rect", "caption", "pins", "sides", "values", "pen", "fill", "size"}},
        {"option", Kind::Option, {"rect", "caption", "size", "bold"}},
    };
    return kinds;
}

// Languages a per-language caption may name; Caption requires the "S_CE" one.
const QStringList kLanguages = {"S_CE", "S", "E"};
// Where an item keeps the name it was written with, for the overrides of an extending layout.
const QString kKey = QStringLiteral("\u0001name");
// These lists are the accepted words for Choice; a value outside its list fails the item with a
// "bad" message.
const QStringList kGates = {"and", "or", "nand", "nor", "xor", "not", "buffer"};
const QStringList kBoxes = {"mux", "decoder", "comparator", "adder", "alu"};
const QStringList kShapes = {"rect", "round", "ellipse", "dot"};
const QStringList kFacings = {"right", "left", "up", "down"};
const QStringList kAligns = {"left", "right", "center"};
const QStringList kFonts = {"sans", "mono"};

// Moves every coordinate of an item (and of the items of a group inside it).
QJsonObject Offset(QJsonObject o, double dx, double dy) {
    // Shifts only the first two entries, so a rect keeps its size: [100, 200, 50, 40] moved by
    // [10, -5] becomes [110, 195, 50, 40]. Arrays with fewer than two entries come back unchanged.
    const auto shift = [&](const QJsonValue& v) {
        QJsonArray a = v.toArray();
        if (a.size() >= 2) {
            a[0] = a[0].toDouble() + dx;
            a[1] = a[1].toDouble() + dy;
        }
        return a;
    };
    if (o.contains("rect")) o["rect"] = shift(o["rect"]);
    if (o.contains("at")) o["at"] = shift(o["at"]);
    if (o.contains("points")) {
        QJsonArray pts;
        for (const QJsonValue& p : o["points"].toArray()) pts.append(shift(p));
        o["points"] = pts;
    }
    // A nested group has its items moved here, and Add later applies the group's own offset as
    // well, so inner items end up moved by both offsets. The nested "offset" itself is left
    // untouched.
    if (o["kind"].toString() == "group") {
        QJsonArray inner;
        for (const QJsonValue& v : o["items"].toArray()) inner.append(Offset(v.toObject(), dx, dy));
        o["items"] = inner;
    }
    return o;
}

// Builds the error prefix for an item, e.g. "item 3 (run)". The name falls back to the id and then
// to the override key. n counts within the item's own list, so inside a group it starts again at
// 1.
QString Who(const QJsonObject& o, int n) {
    QString s = "item " + QString::number(n);
    const QString name = o["name"].toString(o["id"].toString(o["override"].toString()));
    if (!name.isEmpty()) s += " (" + name + ")";
    return s;
}

// Holds the state that the recursive parse shares: file_ names the file the errors come from,
// source_ fetches base layouts by form name, and error keeps the message of the first failure.
class Reader {
  public:
    Reader(QString file, const LayoutSource& source) : file_(std::move(file)), source_(source) {}

    QString error;

    // The items of a layout file with groups opened and any base layout applied.
    bool Flatten(const QByteArray& json, QJsonObject* root, QVector<QJsonObject>* out, int depth) {
        QJsonParseError pe;
        const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
        // A parse failure or a top-level array both end here; pe carries the reason text only for
        // a real parse failure.
        if (doc.isNull() || !doc.isObject()) return Fail("not a JSON object: " + pe.errorString());
        *root = doc.object();
        for (const QString& k : root->keys()) {
            if (!QStringList{"format", "form", "extends", "width", "height", "items"}.contains(k)) {
                return Fail("unknown key '" + k + "'");
            }
        }
        // A missing "format" reads as 0, so it fails like a wrong one.
        if ((*root)["format"].toInt() != 2) return Fail("\"format\" must be 2");
        if ((*root)["form"].toString().isEmpty()) return Fail("no form name");
        if (root->contains("items") && !(*root)["items"].isArray())
            return Fail("\"items\" is not a list");
        const QString base = (*root)["extends"].toString();
        if (!base.isEmpty()) {
            // Depth counts the bases already opened. An extends is refused from depth 5 on, so a
            // chain holds at most five bases and a file that extends itself ends in an error
            // rather than looping.
            if (depth > 4 || !source_) return Fail("cannot extend '" + base + "'");
            const std::optional<QByteArray> text = source_(base);
            if (!text) return Fail("extends '" + base + "', which is not drawn");
            QJsonObject baseRoot;
            const QString keep = file_;
            // While the base is read, its errors are reported under the base's own form name.
            file_ = base;
            // The base's items are appended to out before this file's items, so this file's
            // overrides and removes can find them and its new items follow them.
            if (!Flatten(*text, &baseRoot, out, depth + 1)) return false;
            file_ = keep;
            // A canvas size is inherited only when this file gives none.
            for (const QString& k : QStringList{"width", "height"}) {
                if (!root->contains(k) && baseRoot.contains(k)) (*root)[k] = baseRoot[k];
            }
        }
        int n = 0;
        for (const QJsonValue& v : (*root)["items"].toArray()) {
            ++n;
            if (!v.isObject()) return Fail("item " + QString::number(n) + " is not an object");
            // A file without "extends" is passed as root, and there an override or remove is
            // refused.
            if (!Add(v.toObject(), n, out, base.isEmpty())) return false;
        }
        return true;
    }

    // Converts one flattened object into one LayoutItem, or into one per segment for a wire with
    // "names", and appends the result to lay through Push. Defaults are set before the matching
    // keys are read, so any key that is given wins.
    bool Convert(const QJsonObject& o, int n, Layout* lay) {
        const QString who = Who(o, n);
        const QString word = o["kind"].toString();
        const KindInfo* info = nullptr;
        for (const KindInfo& k : Kinds()) {
            if (word == k.word) info = &k;
        }
        if (info == nullptr) return Fail(who + ": unknown kind '" + word + "'");
        for (const QString& k : o.keys()) {
            if (k != kKey && !kCommon.contains(k) && !info->keys.contains(k)) {
                // Picks the article for the message: "an image", "a wire".
                const bool vowel = QStringLiteral("aeiou").contains(word.left(1));
                return Fail(who + ": unknown key '" + k + "' for " + (vowel ? "an " : "a ") + word);
            }
        }
        LayoutItem it;
        it.kind = info->kind;
        it.id = o["id"].toString();
        if (!Str(o, "name", &it.name, who) || !Str(o, "parent", &it.parent, who)) return false;
        if (!Bool(o, "visible", &it.visible, who) || !Bool(o, "enabled", &it.enabled, who))
            return false;
        // A bus is 5 wide and a shape or rect 1 wide unless "pen" says otherwise. A named bus
        // starts silver; this needs the name, which is read just above.
        if (info->kind == Kind::Bus) it.pen = 5;
        if (info->kind == Kind::Shape || info->kind == Kind::Rect) it.pen = 1;
        if (info->kind == Kind::Bus && !it.name.isEmpty()) it.colour = QColor(192, 192, 192);
        if (!Colour(o, "colour", &it.colour, who) || !Colour(o, "fill", &it.fill, who))
            return false;
        // Both ranges include their limits: pen 0.5 to 20, radius 0 to 1000.
        if (!Num(o, "pen", &it.pen, who, 0.5, 20) || !Num(o, "radius", &it.radius, who, 0, 1000))
            return false;

        if (it.isWire()) {
            const QJsonValue pts = o["points"];
            // Wires and buses need at least one segment.
            if (!pts.isArray() || pts.toArray().size() < 2)
                return Fail(who + ": \"points\" needs two points or more");
            for (const QJsonValue& p : pts.toArray()) {
                QPointF pt;
                if (!Point(p, &pt)) return Fail(who + ": a point is not [x, y]");
                it.points << pt;
            }
        } else if (info->kind == Kind::Dot) {
            QPointF at;
            if (!Point(o["at"], &at)) return Fail(who + ": \"at\" is not [x, y]");
            // "at" is the centre. With the default size 90, a dot at [300, 400] gets the rect
            // (255, 355, 90, 90).
            double size = 90;
            if (!Num(o, "size", &size, who, 15, 600)) return false;
            it.rect = QRectF(at.x() - size / 2, at.y() - size / 2, size, size);
            // A dot is dark grey unless "colour" gives its colour.
            it.colour = o.contains("colour") ? it.colour : QColor(64, 64, 64);
        } else {
            // Every kind other than wires and dots needs a rect of four numbers. A zero width or
            // height is accepted; a negative one is refused.
            const QJsonArray r = o["rect"].toArray();
            if (r.size() != 4 || !r[0].isDouble() || !r[1].isDouble() || !r[2].isDouble() ||
                !r[3].isDouble()) {
                return Fail(who + ": \"rect\" is not [left, top, width, height]");
            }
            it.rect = QRectF(r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble());
            if (it.rect.width() < 0 || it.rect.height() < 0) return Fail(who + ": a negative size");
        }
        if (it.isText()) {
            if (!Choice(o, "font", &it.font, kFonts, who) ||
                !Num(o, "size", &it.size, who, 4, 30) || !Bool(o, "bold", &it.bold, who)) {
                return false;
            }
            QString align = "left";
            if (!Choice(o, "align", &align, kAligns, who)) return false;
            // Only the horizontal alignment is chosen; the text is always centred vertically.
            it.align = (align == "right"    ? Qt::AlignRight
                        : align == "center" ? Qt::AlignHCenter
                                            : Qt::AlignLeft) |
                       Qt::AlignVCenter;
            // A text item keeps its words under "text", every other text kind under "caption".
            if (!Caption(o, info->kind == Kind::Text ? "text" : "caption", &it, who)) return false;
            if (!Bool(o, "outline", &it.outline, who) || !Bool(o, "overline", &it.overline, who))
                return false;
        }
        if (info->kind == Kind::Option) {
            if (it.name.isEmpty()) return Fail(who + ": an option needs a name");
            if (!Caption(o, "caption", &it, who) || !Num(o, "size", &it.size, who, 4, 30) ||
                !Bool(o, "bold", &it.bold, who)) {
                return false;
            }
            // Options are always left-aligned, whatever the file says.
            it.align = Qt::AlignLeft | Qt::AlignVCenter;
        }
        if (info->kind == Kind::Image || info->kind == Kind::Box || info->kind == Kind::Register) {
            if (!Caption(o, "caption", &it, who)) return false;
            if (o.contains("size") && !Num(o, "size", &it.size, who, 4, 30)) return false;
        }
        if (info->kind == Kind::Shape && !Choice(o, "shape", &it.shape, kShapes, who)) return false;
        if (info->kind == Kind::Gate) {
            if (!o.contains("gate")) return Fail(who + ": a gate needs \"gate\"");
            if (!Choice(o, "gate", &it.gate, kGates, who)) return false;
            // not and buffer default to one input, every other gate to two. A fractional count is
            // truncated by the cast, so 2.7 gives 2 inputs.
            double inputs = it.gate == "not" || it.gate == "buffer" ? 1 : 2;
            if (!Num(o, "inputs", &inputs, who, 1, 32)) return false;
            it.inputs = static_cast<int>(inputs);
            // Each inverted entry is an input index from 0 to inputs - 1. A non-list reads as
            // empty here, which the check just after catches.
            for (const QJsonValue& v : o["inverted"].toArray()) {
                if (!v.isDouble() || v.toInt() < 0 || v.toInt() >= it.inputs) {
                    return Fail(who + ": an inverted input that the gate does not have");
                }
                it.inverted << v.toInt();
            }
            if (o.contains("inverted") && !o["inverted"].isArray())
                return Fail(who + ": \"inverted\" is not a list");
        }
        if (info->kind == Kind::Box) {
            if (!o.contains("box")) return Fail(who + ": a box needs \"box\"");
            if (!Choice(o, "box", &it.box, kBoxes, who) || !BoxPins(o, &it, who)) return false;
        }
        if ((info->kind == Kind::Gate || info->kind == Kind::Box) &&
            !Choice(o, "facing", &it.facing, kFacings, who)) {
            return false;
        }
        if (info->kind == Kind::Register) {
            if (o.contains("pins") && !o["pins"].isArray())
                return Fail(who + ": \"pins\" is not a list");
            for (const QJsonValue& v : o["pins"].toArray()) {
                // Bits, "pr" and "-" stand on its other sides only.
                if (!IsRegisterPin(v.toString()) || v.toString() == "-" || v.toString() == "pr" ||
                    (v.toString().front().isLower() && v.toString().back().isDigit()))
                    return Fail(who + ": unknown pin '" + v.toString() + "'");
                // Bit pins such as "d3" and "q0" go in "sides" instead, which RegisterSides reads.
                it.pins << v.toString();
            }
            if (!RegisterSides(o, &it, who)) return false;
        }
        if (info->kind == Kind::Frame && it.name.isEmpty())
            return Fail(who + ": a frame needs a name");
        if (info->kind == Kind::Image && it.name.isEmpty())
            return Fail(who + ": a block needs a name");

        // A wire with "names" is one control per segment, so shared end points are written once.
        if (!Bool(o, "slant", &it.slant, who)) return false;
        // Only a plain two-point wire may be slanted; a bus or a longer line is refused.
        if (it.slant && (info->kind != Kind::Wire || it.points.size() != 2)) {
            return Fail(who + ": a slanted stroke is one short segment");
        }
        // Splitting makes each segment a copy of the item with its two points and its own name.
        // Points [[0,0],[100,0],[100,50]] with names ["a","b"] give two items. An empty name gives
        // an unnamed segment that is not indexed.
        if (it.isWire() && o.contains("names")) {
            const QJsonArray names = o["names"].toArray();
            if (!it.name.isEmpty()) return Fail(who + ": \"name\" and \"names\" together");
            if (names.size() != it.points.size() - 1) return Fail(who + ": one name per segment");
            for (int i = 0; i < names.size(); ++i) {
                LayoutItem seg = it;
                seg.points = QPolygonF{it.points[i], it.points[i + 1]};
                seg.name = names[i].toString();
                if (!names[i].isString()) return Fail(who + ": a segment name is not text");
                // A named segment of a bus is a control like a named bus: silver until painted.
                if (info->kind == Kind::Bus && !seg.name.isEmpty() && !o.contains("colour"))
                    seg.colour = QColor(192, 192, 192);
                if (!Push(seg, lay, who)) return false;
            }
            return true;
        }
        return Push(it, lay, who);
    }

  private:
    // A multiplexer's, decoder's or comparator's pins by side, what a comparator compares and the
    // labels that show the words on its buses, as the circuit check reads them.
    bool BoxPins(const QJsonObject& o, LayoutItem* it, const QString& who) {
        // "compares" is checked before "pins" so a misplaced one is reported even when the box has
        // no pins.
        const bool comparator = it->box == "comparator";
        if (o.contains("compares")) {
            if (!comparator) return Fail(who + ": \"compares\" on a " + it->box + " box");
            if (!Choice(o, "compares", &it->compares, {">", "="}, who)) return false;
        }
        // Without pins nothing else about the box is read, so values or compares given alone are
        // refused.
        if (!o.contains("pins")) {
            if (o.contains("values")) return Fail(who + ": \"values\" without \"pins\"");
            if (o.contains("compares")) return Fail(who + ": \"compares\" without \"pins\"");
            return true;
        }
        if (it->box != "mux" && it->box != "decoder" && !comparator)
            return Fail(who + ": \"pins\" on a " + it->box + " box, whose pins nothing reads");
        if (!o["pins"].isObject()) return Fail(who + ": \"pins\" is not an object of sides");
        const QJsonObject sides = o["pins"].toObject();
        for (const QString& side : sides.keys()) {
            // The side's position in kBoxSides picks the list in boxPins; a name not found gives
            // -1.
            const int k = static_cast<int>(kBoxSides.indexOf(side));
            if (k < 0) return Fail(who + ": unknown side '" + side + "' in \"pins\"");
            if (!sides[side].isArray())
                return Fail(who + ": the pins of side '" + side + "' are not a list");
            for (const QJsonValue& v : sides[side].toArray()) {
                if (!v.isString() || !ReadBoxPin(v.toString()))
                    return Fail(who + ": unknown pin '" + v.toString() + "'");
                it->boxPins[static_cast<std::size_t>(k)] << v.toString();
            }
        }
        QString fault;
        // BoxFunction checks the collected pins as a whole; an empty result means the layout broke
        // one of its rules, and fault says which.
        if (BoxFunction(*it, &fault).isEmpty()) return Fail(who + ": " + fault);
        return BoxValues(o, it, who);
    }

    // A register's wires on its other sides, as the circuit check reads them ("sides": {"top":
    // ["d3", "d2"], "right": ["q1", "q0"], "bottom": ["mr"]}), and the labels that show the word it
    // holds ("Q") and the word it takes ("D").
    bool RegisterSides(const QJsonObject& o, LayoutItem* it, const QString& who) {
        // The bits named in "pins" stay in pins; "sides" fills boxPins for the remaining sides.
        if (o.contains("sides")) {
            if (!o["sides"].isObject()) return Fail(who + ": \"sides\" is not an object of sides");
            const QJsonObject sides = o["sides"].toObject();
            for (const QString& side : sides.keys()) {
                const int k = static_cast<int>(kBoxSides.indexOf(side));
                // Refuses the first entry of kBoxSides as well as unknown names, so only the later
                // sides can be filled here.
                if (k <= 0) return Fail(who + ": \"sides\" names no side '" + side + "'");
                if (!sides[side].isArray())
                    return Fail(who + ": the pins of side '" + side + "' are not a list");
                for (const QJsonValue& v : sides[side].toArray()) {
                    if (!v.isString() || !IsRegisterPin(v.toString()))
                        return Fail(who + ": unknown pin '" + v.toString() + "'");
                    // A pin may appear once across "pins" and every side. "-" is exempt from the
                    // side check, and "pins" never holds it, so it may repeat.
                    if (it->pins.contains(v.toString()))
                        return Fail(who + ": pin '" + v.toString() + "' twice");
                    for (const QStringList& other : it->boxPins) {
                        if (v.toString() != "-" && other.contains(v.toString()))
                            return Fail(who + ": pin '" + v.toString() + "' twice");
                    }
                    it->boxPins[static_cast<std::size_t>(k)] << v.toString();
                }
            }
        }
        // Besides the side pins, a register's values may name the whole words Q and D.
        return BoxValues(o, it, who, {"Q", "D"});
    }

    // "values": {"d1": "Label7(5)", "a": {"label": "Label2(4)", "base": 2, "bits": [4, 1]}}.
    bool BoxValues(const QJsonObject& o, LayoutItem* it, const QString& who,
                   QStringList words = {}) {
        // Values are optional. The pins they may name are the extra words passed in, every pin on
        // every side and, for a comparator, the operands a and b; "-" is never accepted.
        if (!o.contains("values")) return true;
        if (!o["values"].isObject()) return Fail(who + ": \"values\" is not an object of pins");
        const QJsonObject values = o["values"].toObject();
        for (const QStringList& side : it->boxPins) words << side;
        if (it->box == "comparator")
            words << "a"
                  << "b";
        for (const QString& pin : values.keys()) {
            if (!words.contains(pin) || pin == "-")
                return Fail(who + ": \"values\" names '" + pin + "', which is no pin of the box");
            BoxValue v;
            v.pin = pin;
            const QJsonValue at = values[pin];
            // A plain string is just the label. An object may add "base" (2 or 16) and "bits", the
            // [high, low] slice read from the word.
            if (at.isString()) {
                v.label = at.toString();
            } else if (at.isObject()) {
                const QJsonObject reading = at.toObject();
                for (const QString& k : reading.keys()) {
                    if (!QStringList{"label", "base", "bits"}.contains(k))
                        return Fail(who + ": unknown key '" + k + "' in the value of " + pin);
                }
                v.label = reading["label"].toString();
                if (reading.contains("base")) {
                    v.base = reading["base"].toInt();
                    if (v.base != 2 && v.base != 16)
                        return Fail(who + ": the value of " + pin + " is read in base 2 or 16");
                }
                if (reading.contains("bits")) {
                    const QJsonArray bits = reading["bits"].toArray();
                    // Anything but a two-entry list leaves low at -1, which fails below. Accepted
                    // slices keep 0 <= low <= high <= 31, e.g. [4, 1].
                    v.high = bits.size() == 2 ? bits[0].toInt(-1) : -1;
                    v.low = bits.size() == 2 ? bits[1].toInt(-1) : -1;
                    if (v.low < 0 || v.high < v.low || v.high > 31)
                        return Fail(who + ": the bits of " + pin + " are not [high, low]");
                }
            }
            // Both forms must end with a label; an object without "label" fails here.
            if (v.label.isEmpty()) return Fail(who + ": the value of " + pin + " names no label");
            it->boxValues << v;
        }
        return true;
    }

    // Stores the message with the current file in front and returns false, so callers can return
    // its result directly.
    bool Fail(const QString& m) {
        error = file_ + ": " + m;
        return false;
    }

    // Named items get a key and an index entry pointing at their position in items. A repeated
    // name fails; unnamed items are kept but not indexed.
    bool Push(LayoutItem& it, Layout* lay, const QString& who) {
        if (!it.name.isEmpty()) {
            it.key = it.name.toStdString();
            if (lay->index.contains(it.name)) return Fail(who + ": control twice: " + it.name);
            lay->index.insert(it.name, static_cast<int>(lay->items.size()));
        }
        lay->items.push_back(it);
        return true;
    }

    // Returns the first match, or -1 when none matches.
    static int Find(const QVector<QJsonObject>& items, const QString& key) {
        // By the name or id the item had in its own file, whatever an override renamed it to.
        for (int i = 0; i < items.size(); ++i) {
            if (items[i][kKey].toString() == key || items[i]["id"].toString() == key) return i;
        }
        return -1;
    }

    // Collects the flattened objects in out. An override merges into a base item, a remove deletes
    // one, a group adds its items moved by its offset, and anything else is appended as it is.
    bool Add(const QJsonObject& o, int n, QVector<QJsonObject>* out, bool root) {
        if (o.contains("override") || o.contains("remove")) {
            if (root)
                return Fail(Who(o, n) + ": \"override\" and \"remove\" need a layout to extend");
            const QString key =
                o.contains("override") ? o["override"].toString() : o["remove"].toString();
            const int at = Find(*out, key);
            if (at < 0) return Fail(Who(o, n) + ": the base layout has no '" + key + "'");
            if (o.contains("remove")) {
                // A remove entry must hold the single key "remove".
                if (o.size() != 1) return Fail(Who(o, n) + ": \"remove\" takes nothing else");
                out->remove(at);
                return true;
            }
            // Each key except "override" replaces the base item's value, "name" included, which
            // renames the control. kKey is left untouched, so a later override still finds the
            // item by its first name.
            for (auto it = o.begin(); it != o.end(); ++it) {
                if (it.key() == "kind")
                    return Fail(Who(o, n) + ": an override cannot change the kind");
                if (it.key() != "override") (*out)[at][it.key()] = it.value();
            }
            return true;
        }
        if (o["kind"].toString() == "group") {
            for (const QString& k : o.keys()) {
                if (k != "kind" && k != "offset" && k != "items") {
                    return Fail(Who(o, n) + ": unknown key '" + k + "' for a group");
                }
            }
            QPointF off;
            // A group must give "offset"; a missing one fails like a malformed one.
            if (!Point(o["offset"], &off)) return Fail(Who(o, n) + ": \"offset\" is not [dx, dy]");
            int m = 0;
            for (const QJsonValue& v : o["items"].toArray()) {
                ++m;
                // Every entry of the group is moved before it is added, overrides included, so an
                // override's "rect" lands in group coordinates.
                if (!Add(Offset(v.toObject(), off.x(), off.y()), m, out, root)) return false;
            }
            return true;
        }
        QJsonObject item = o;
        // Remembers the name the item was written with (empty when it has none) so overrides in
        // extending layouts can find it after a rename.
        item[kKey] = o["name"].toString();
        out->push_back(item);
        return true;
    }

    // Accepts only a list of exactly two numbers.
    static bool Point(const QJsonValue& v, QPointF* p) {
        const QJsonArray a = v.toArray();
        if (!v.isArray() || a.size() != 2 || !a[0].isDouble() || !a[1].isDouble()) return false;
        *p = QPointF(a[0].toDouble(), a[1].toDouble());
        return true;
    }

    bool Str(const QJsonObject& o, const char* key, QString* out, const QString& who) {
        if (!o.contains(key)) return true;
        // A given key must be a non-empty string; a missing key leaves the default.
        if (!o[key].isString() || o[key].toString().isEmpty())
            return Fail(who + ": \"" + key + "\" is not text");
        *out = o[key].toString();
        return true;
    }

    bool Bool(const QJsonObject& o, const char* key, bool* out, const QString& who) {
        if (!o.contains(key)) return true;
        if (!o[key].isBool()) return Fail(who + ": \"" + key + "\" is not true or false");
        *out = o[key].toBool();
        return true;
    }

    bool Num(const QJsonObject& o, const char* key, double* out, const QString& who, double lo,
             double hi) {
        if (!o.contains(key)) return true;
        // The -1e9 fallback is below every lower bound used here, so a non-number fails even
        // before the type check. Both bounds are inclusive.
        const double v = o[key].toDouble(-1e9);
        if (!o[key].isDouble() || v < lo || v > hi) return Fail(who + ": bad \"" + key + "\"");
        *out = v;
        return true;
    }

    bool Choice(const QJsonObject& o, const char* key, QString* out, const QStringList& words,
                const QString& who) {
        if (!o.contains(key)) return true;
        // A non-string reads as an empty string, which no word list holds, so it fails.
        const QString v = o[key].toString();
        if (!words.contains(v)) return Fail(who + ": bad \"" + key + "\" '" + v + "'");
        *out = v;
        return true;
    }

    bool Colour(const QJsonObject& o, const char* key, QColor* out, const QString& who) {
        if (!o.contains(key)) return true;
        const QString s = o[key].toString();
        // Only hexadecimal forms such as "#c0c0c0" are accepted; colour names are refused even
        // where QColor knows them.
        const QColor c(s);
        if (!s.startsWith('#') || !c.isValid())
            return Fail(who + ": bad \"" + key + "\" '" + s + "'");
        *out = c;
        return true;
    }

    // A caption is one text, or an object with a text per language ("S_CE" is the stored one).
    bool Caption(const QJsonObject& o, const char* key, LayoutItem* it, const QString& who) {
        // A plain string sets only caption. An object fills captions per language and copies its
        // "S_CE" text into caption.
        if (!o.contains(key)) return true;
        const QJsonValue v = o[key];
        if (v.isString()) {
            it->caption = v.toString();
            return true;
        }
        if (!v.isObject()) return Fail(who + ": \"" + key + "\" is not text");
        const QJsonObject byLang = v.toObject();
        for (const QString& lang : byLang.keys()) {
            if (!kLanguages.contains(lang) || !byLang[lang].isString()) {
                return Fail(who + ": bad language '" + lang + "' in \"" + key + "\"");
            }
            it->captions.insert(lang, byLang[lang].toString());
        }
        if (!byLang.contains("S_CE"))
            return Fail(who + ": \"" + key + "\" lacks its \"S_CE\" text");
        it->caption = byLang["S_CE"].toString();
        return true;
    }

    QString file_;
    const LayoutSource& source_;
};

// Looks the form up in the compiled ":/forms" resources. It is also passed as the LayoutSource, so
// "extends" finds other compiled forms the same way.
std::optional<QByteArray> ReadForm(const QString& form) {
    EnsureForms();
    QFile f(":/forms/" + form + ".json");
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}

}  // namespace

QRectF LayoutItem::optionMark() const {
    // A mark of 165 twips (11 pixels at 100 %), smaller in a low box.
    const double d = std::min(165.0, rect.height());
    return QRectF(rect.left() + 15, rect.center().y() - d / 2, d, d);
}

QRectF LayoutItem::optionCaption() const {
    // With a full 165 mark this is 15 + 165 + 60 = 240 twips. It is clamped to the width so a
    // narrow box gives an empty caption rect, never an inverted one.
    const double gap = optionMark().right() + 60 - rect.left();
    return rect.adjusted(std::min(gap, rect.width()), 0, 0, 0);
}

// Runs the whole parse: flatten, read the canvas size, convert each object in order, then check
// parents. On any failure error receives the message, if given, and no layout is returned.
std::optional<Layout> ParseLayout(const QByteArray& json, QString* error, const QString& file,
                                  const LayoutSource& source) {
    Reader reader(file, source);
    QJsonObject root;
    QVector<QJsonObject> raw;
    Layout lay;
    bool ok = reader.Flatten(json, &root, &raw, 0);
    if (ok) {
        lay.form = root["form"].toString();
        lay.extends = root["extends"].toString();
        // A canvas defaults to 9600 by 6180 and must lie between 1 and 30000 on each side.
        lay.width = root["width"].toInt(9600);
        lay.height = root["height"].toInt(6180);
        if (lay.width <= 0 || lay.height <= 0 || lay.width > 30000 || lay.height > 30000) {
            reader.error = file + ": bad canvas size";
            ok = false;
        }
    }
    // Items are numbered by their place in the flattened list, base items first, so these numbers
    // can differ from those in Flatten's messages.
    for (int i = 0; ok && i < raw.size(); ++i) ok = reader.Convert(raw[i], i + 1, &lay);
    // Parents are checked only after every item exists, so a frame may come after the items placed
    // in it. A parent must be found by find and be a Frame.
    for (int i = 0; ok && i < lay.items.size(); ++i) {
        const LayoutItem& it = lay.items[i];
        const LayoutItem* p = it.parent.isEmpty() ? nullptr : lay.find(it.parent);
        if (!it.parent.isEmpty() && (p == nullptr || p->kind != LayoutItem::Kind::Frame)) {
            reader.error = file + ": " + (it.name.isEmpty() ? it.id : it.name) + ": no frame '" +
                           it.parent + "'";
            ok = false;
        }
    }
    if (!ok) {
        if (error) *error = reader.error;
        return std::nullopt;
    }
    return lay;
}

std::optional<Layout> LoadLayout(const QString& form, QString* error) {
    const std::optional<QByteArray> text = ReadForm(form);
    if (!text) {
        if (error) *error = "no layout";
        return std::nullopt;
    }
    // The form name doubles as the file name in messages.
    return ParseLayout(*text, error, form, ReadForm);
}

// Lists the compiled forms by name, with ".json" cut off.
QStringList DrawnForms() {
    EnsureForms();
    QStringList forms;
    for (const QString& name : QDir(":/forms").entryList({"*.json"}, QDir::Files)) {
        forms << name.chopped(5);
    }
    return forms;
}

// Accepts the fixed control and word names, plus numbered data or output bits such as "d3" or
// "q0". Bare "q" is accepted, as it sits in the fixed list, while "s2" is refused.
bool IsRegisterPin(const QString& w) {
    static const QStringList kPins = {"ld", "clk", "inc", "dec", "cl", "mr",   "pr",
                                      "E",  "D",   "Q",   "S",   "R",  "notQ", "-"};
    if (kPins.contains(w)) return true;
    const std::optional<BoxPin> bit = ReadBoxPin(w);
    return bit && (bit->role == 'd' || bit->role == 'q') && bit->index >= 0;
}

// Bare letters carry index -1. Otherwise one of d, s, q, a, b is followed by one or two digits:
// "d7", "d0" and "d10" are read, while "d07", "d100" and a lone "d" are refused, so indices run
// from 0 to 99.
std::optional<BoxPin> ReadBoxPin(const QString& w) {
    if (w == "E" || w == "-" || w == "s" || w == "q" || w == "a" || w == "b")
        return BoxPin{w[0], -1};
    if (w.size() < 2 || w.size() > 3 || !QStringLiteral("dsqab").contains(w[0]))
        return std::nullopt;
    for (int i = 1; i < w.size(); ++i) {
        if (!w[i].isDigit()) return std::nullopt;
    }
    if (w.size() == 3 && w[1] == '0') return std::nullopt;
    return BoxPin{w[0], w.mid(1).toInt()};
}

// Classifies a box by its pins and returns "comparator", "mux", "encoder" or "decoder". Otherwise
// it returns an empty string with fault set. Pins are first counted by role, then checked against
// the rules of the box's kind.
QString BoxFunction(const LayoutItem& b, QString* fault) {
    const auto fail = [&](const QString& m) {
        if (fault != nullptr) *fault = m;
        return QString();
    };
    QSet<QString> seen;
    QVector<int> data, selects, outputs;
    int busCode = 0, bareOutputs = 0, operands = 0, operandA = 0;
    for (const QStringList& side : b.boxPins) {
        for (const QString& w : side) {
            const std::optional<BoxPin> p = ReadBoxPin(w);
            if (!p) return fail("unknown pin '" + w + "'");
            // "q" and "-" may repeat; every other pin must be unique across all sides.
            if (w != "q" && w != "-" && seen.contains(w)) return fail("pin '" + w + "' twice");
            seen.insert(w);
            const bool bare = p->index < 0;
            if (p->role == 'a' || p->role == 'b') ++operands;
            if (p->role == 'a') ++operandA;
            if (p->role == 'd') data << p->index;
            if (p->role == 's' && bare) ++busCode;
            if (p->role == 's' && !bare) selects << p->index;
            if (p->role == 'q' && bare) ++bareOutputs;
            if (p->role == 'q' && !bare) outputs << p->index;
        }
    }
    if (seen.isEmpty()) return fail("\"pins\" names no pin");
    if (b.box == "comparator") {
        if (!data.isEmpty() || !selects.isEmpty() || busCode > 0 || seen.contains("E"))
            return fail("a comparator has operands a and b and outputs, no data, select or enable");
        if (operandA == 0) return fail("a comparator compares an operand \"a\"");
        if (seen.contains("a") && operandA > 1)
            return fail("a comparator's operand a is drawn as one line or as bits");
        if (seen.contains("b") && operands - operandA > 1)
            return fail("a comparator's operand b is drawn as one line or as bits");
        // Fails when there are a bare q and numbered outputs together, or neither, or more than
        // one bare q.
        if ((bareOutputs == 1) == !outputs.isEmpty() || bareOutputs > 1)
            return fail("a comparator has one output \"q\", or outputs q<i> bit by bit");
        if (b.compares.isEmpty()) return fail("a comparator's \"compares\" is \">\" or \"=\"");
        if (!outputs.isEmpty() && b.compares != "=")
            return fail("only an equality compares bit by bit");
        return "comparator";
    }
    if (operands > 0) return fail("only a comparator has operands a and b");
    // Numbers 0 to n - 1, each once (the duplicates are refused above).
    const auto fromZero = [](const QVector<int>& v) {
        // With duplicates refused, every index below the count means the indices are exactly 0 to
        // n - 1: selects {0, 1} pass, {0, 2} fail.
        return std::all_of(v.begin(), v.end(), [&](int i) { return i < v.size(); });
    };
    const auto below = [](const QVector<int>& v, qsizetype bits) {
        // Capped at 8 bits to keep the shift small. Example: two selects allow d0 to d3, so a d4
        // fails.
        return bits <= 8 && std::all_of(v.begin(), v.end(), [&](int i) { return i < (1 << bits); });
    };
    if (b.box == "mux") {
        if (bareOutputs != 1 || !outputs.isEmpty())
            return fail("a multiplexer has one output, \"q\"");
        if (selects.isEmpty() || busCode > 0 || !fromZero(selects))
            return fail("a multiplexer's selects are s0 to s<k-1>");
        if (data.isEmpty() || !below(data, selects.size()))
            return fail("a multiplexer's data inputs are numbered below 2^k for k selects");
        return "mux";
    }
    if (b.box != "decoder") return fail("only a multiplexer or a decoder has pins to read");
    // A decoder with data inputs is read as an encoder, numbered q outputs being its code bits.
    if (!data.isEmpty()) {
        if (!selects.isEmpty() || busCode > 0)
            return fail("an encoder has data inputs, no selects");
        if (bareOutputs > 0 || outputs.isEmpty() || !fromZero(outputs))
            return fail("an encoder's outputs are its code bits q0 to q<k-1>");
        if (!below(data, outputs.size()))
            return fail("an encoder's data inputs are numbered below 2^k for k code bits");
        if (b.caption == "DC") return fail("an encoder (data inputs) captioned \"DC\"");
        return "encoder";
    }
    if (busCode > 0) {
        // With the code on a bus "s", the outputs are either a bare q or q0 to q<n-1>. Both or
        // neither fail, because the comparison is true in just those cases.
        if (!selects.isEmpty() || (outputs.isEmpty() == (bareOutputs == 0)) || !fromZero(outputs))
            return fail(
                "a decoder of a code drawn as a bus has the pin \"s\" and outputs \"q\", or "
                "q0 to q<n-1> when the code numbers them");
    } else if (selects.isEmpty() || !fromZero(selects) || bareOutputs > 0 || outputs.isEmpty() ||
               !below(outputs, selects.size())) {
        return fail("a decoder's selects are s0 to s<k-1>, its outputs numbered below 2^k");
    }
    if (b.caption == "CD") return fail("a decoder (selects) captioned \"CD\"");
    return "decoder";
}

// Tells whether next continues the polyline drawn so far: same kind, pen and slant, with one of
// its end points among the points of drawn.
bool GoesOnPath(const LayoutItem& line, const LayoutItem& next, const QPolygonF& drawn) {
    return next.kind == line.kind && next.pen == line.pen && next.slant == line.slant &&
           (drawn.contains(next.points.first()) || drawn.contains(next.points.last()));
}

// Returns the named plain wires that pass through an unnamed junction dot. A named dot, a non-dot,
// or a bus crossing the dot gives an empty list. Slanted strokes and unnamed wires are skipped.
QVector<int> DotWires(const Layout& layout, int dot) {
    const LayoutItem& d = layout.items[dot];
    const bool isDot =
        d.kind == LayoutItem::Kind::Dot || (d.kind == LayoutItem::Kind::Shape && d.shape == "dot");
    if (!isDot || !d.name.isEmpty()) return {};
    const QPointF c = d.rect.center();
    // Within a twip of a stretch of the line.
    const auto on = [&](const LayoutItem& w) {
        for (int k = 0; k + 1 < w.points.size(); ++k) {
            const QPointF a = w.points[k], b = w.points[k + 1];
            const bool across =
                std::min(a.x(), b.x()) - 1 <= c.x() && c.x() <= std::max(a.x(), b.x()) + 1 &&
                std::min(a.y(), b.y()) - 1 <= c.y() && c.y() <= std::max(a.y(), b.y()) + 1;
            // The cross product equals the segment's length times the dot's distance from the
            // line. Comparing it with the length therefore means "within 1 twip": for
            // (0,0)-(100,0) and a centre (50, 0.8) it is 80, under 100, so the wire counts.
            const double cross =
                (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
            if (across && std::abs(cross) <= QLineF(a, b).length()) return true;
        }
        return false;
    };
    QVector<int> wires;
    for (int i = 0; i < layout.items.size(); ++i) {
        const LayoutItem& w = layout.items[i];
        if (!w.isWire() || w.slant || !on(w)) continue;
        if (w.kind == LayoutItem::Kind::Bus) return {};
        if (!w.name.isEmpty()) wires << i;
    }
    return wires;
}

void LoadDrawingFonts() {
    EnsureForms();
    // The lambda runs once, so every ".ttf" in ":/fonts" is added to the application's fonts on
    // the first call only.
    static const bool done = [] {
        for (const QString& f : QDir(":/fonts").entryList({"*.ttf"}, QDir::Files)) {
            QFontDatabase::addApplicationFont(":/fonts/" + f);
        }
        return true;
    }();
    (void)done;
}

}  // namespace drimo::gui
