#pragma once
#include <QColor>
#include <QHash>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <optional>
#include <string>

namespace drimo::gui {

// Where a block reads a value that no wire colour shows, a word on a bus: the label its painter
// writes the word into, as hexadecimal digits (base 16) or a bit string (base 2), the whole
// number or its bits `high` down to `low`. A caption that is no number ("highZ") is no value.
struct BoxValue {
    QString pin;    // a pin word of the box's "pins", or a comparator's operand "a" or "b"
    QString label;  // the label's control name
    int base = 16;
    int high = -1, low = -1;  // -1: the whole number
};

// One drawn thing of a window. With a name it is a control the painters and the window handlers
// address (`Line9(1)`, `Label24(5)`, `Image4`); without one it is static drawing.
struct LayoutItem {
    enum class Kind {
        Wire,
        Bus,
        Label,
        Text,
        Shape,
        Rect,
        Image,
        Frame,
        Dot,
        Gate,
        Box,
        Register,
        Option
    };
    Kind kind = Kind::Wire;
    QString name;
    std::string key;   // the name as the program's form state is keyed, made once at load
    QString id;        // what an extending layout calls the item when it is not named
    int line = 0;      // line in the file, for messages
    QPolygonF points;  // wire, bus (twips)
    QRectF rect;       // everything else (twips); a dot's square around its centre
    double pen = 2;    // pixels at 100 %
    QColor colour{64, 64, 64};
    QColor fill{255, 255, 255, 0};
    double radius = 0;
    QString caption;                   // stored caption (with diacritics), block name, box label
    QHash<QString, QString> captions;  // per language, when the layout gives them
    QString font = "sans";             // sans, mono
    double size = 8;                   // points
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QString shape = "rect";    // shape: rect, round, ellipse, dot
    QString gate;              // and, or, nand, nor, xor, not, buffer
    QString box;               // mux, decoder, comparator, adder, alu
    QString facing = "right";  // right, left, up, down
    int inputs = 2;
    QVector<int> inverted;  // inverted gate inputs, from 0
    // Register pins: inputs top to bottom on the left; an output ("Q", "notQ") stands on the
    // right, level with the input listed before it.
    QStringList pins;
    // A multiplexer's, decoder's or comparator's pins by the side of its outline they enter, as
    // drawn (left, top, right, bottom), each side's in order along it (top to bottom, left to
    // right); see `BoxPin`. Empty sides when the layout names none. A register's "sides": the
    // wires on its top, right and bottom sides, by the words of `IsRegisterPin`.
    std::array<QStringList, 4> boxPins;
    // The labels showing the words on a box's pins drawn as buses; of a register, the word it
    // holds ("Q") and the word it takes ("D").
    QVector<BoxValue> boxValues;
    QString compares;       // a comparator: ">" (A > B) or "=" (A = B; B not drawn is 0)
    bool outline = false;   // an arrow head on a bus: wider, with a dark edge
    bool overline = false;  // a text: a bar over the name it starts with (an active-low name)
    bool slant = false;     // a short slanted stroke: a bus width mark or the barb of an arrow
    bool visible = true;
    bool enabled = true;
    QString parent;  // a frame: the control shows only while the frame does

    bool isText() const { return kind == Kind::Label || kind == Kind::Text; }
    // An option button: its round mark at the left of its box, its caption beside it.
    QRectF optionMark() const;
    QRectF optionCaption() const;
    bool isWire() const { return kind == Kind::Wire || kind == Kind::Bus; }
    // The text shown in a language: the layout's own per-language text, else the stored one.
    QString text(const QString& language) const { return captions.value(language, caption); }
};

// The sides of a box's outline, as its item's "pins" names them.
inline const QStringList kBoxSides = {"left", "top", "right", "bottom"};

// A pin of a drawn multiplexer, decoder, encoder or comparator as its box's "pins" names it:
// "d<i>" data input i, "s<k>" select (code) bit k, "s" a code drawn as one bus, "E" the enable,
// "q<i>" output i (an encoder's code bit i, a comparator's comparison of bit i alone), "q" a
// multiplexer's or comparator's output or an output of a decoder whose code is a bus, "a<i>" and
// "b<i>" bit i of a comparator's operands, "a" and "b" an operand drawn as one line, "-" a pin
// drawn to stand for any of several ("Ti" between T1 and T30), never judged.
struct BoxPin {
    QChar role;      // 'd', 's', 'E', 'q', 'a', 'b' or '-'
    int index = -1;  // -1: "s", "q", "a" or "b" without a number
};
std::optional<BoxPin> ReadBoxPin(const QString& word);

// A pin word of a register: its control inputs ("ld", "clk", "inc", "dec", "cl", "mr", "E", "D",
// "S", "R"; on its "sides" also "pr", an active-low direct set), outputs ("Q", "notQ"), a bit of
// the word it takes or holds ("d<i>", "q<i>"; on its "sides" only) and "-", a wire that stands for
// nothing it reads (on its "sides" only).
bool IsRegisterPin(const QString& word);

// What a box computes by its pins: "mux", "decoder", "encoder" or "comparator"; empty, with
// `fault` saying why, when its pins make no such block (a "decoder" box with data inputs is an
// encoder).
QString BoxFunction(const LayoutItem& box, QString* fault = nullptr);

struct Layout {
    QString form;
    QString extends;
    int width = 9600;
    int height = 6180;
    QVector<LayoutItem> items;  // in drawing order
    QHash<QString, int> index;  // control name -> item

    const LayoutItem* find(const QString& name) const {
        auto it = index.find(name);
        return it == index.end() ? nullptr : &items[*it];
    }
};

// The text of another layout an extending layout names, or nullopt when there is none.
using LayoutSource = std::function<std::optional<QByteArray>(const QString& form)>;

// Reads a layout of the second edition; any unknown key or bad value gives nullopt and a message
// naming the file and the item.
std::optional<Layout> ParseLayout(const QByteArray& json, QString* error,
                                  const QString& file = "layout", const LayoutSource& source = {});

// The drawn layout of a form from the program's resources, or nullopt when it is not drawn yet.
std::optional<Layout> LoadLayout(const QString& form, QString* error = nullptr);

// Every form that has a drawn layout.
QStringList DrawnForms();

// Whether `next`, the item after a wire or bus `line` in the file, is stroked on with it as one
// path: of its kind, pen and slant, and touching what the path has drawn so far (`drawn`), so
// their joins do not darken. The view also asks that both show in one colour.
bool GoesOnPath(const LayoutItem& line, const LayoutItem& next, const QPolygonF& drawn);

// The named one-bit wires an unnamed junction dot lies on, in the file's order. The dot shows in
// the colour the painter gives the first of them that is shown and painted: it has no colour of its
// own to keep. A named dot is its painter's; a dot on a bus keeps its design colour, the bus's dark
// edge.
QVector<int> DotWires(const Layout& layout, int dot);

// Registers the fonts the windows are drawn in, so they look the same on every machine.
void LoadDrawingFonts();

}  // namespace drimo::gui
