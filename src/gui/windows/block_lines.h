#pragma once
// A window read for who drives its lines: what each line's ends meet, the names its texts give
// it, the way its arrow heads point, and from that the lines that cross a block's edge with
// their heads at the block, and what the window does with a line of a given name. The check that
// a block's heads agree with the window the block opens reads both windows so.
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

#include "gui/windows/circuit_check.h"
#include "gui/windows/layout.h"

namespace drimo {
class FormState;
}

namespace drimo::gui {

// The layout as a form state shows it in a language: hidden items (and the items of hidden
// frames) left out, each text with the caption shown, where the state moves it.
Layout ShownLayout(const Layout& layout, const FormState* state, const QString& language);

// The line names a text gives: a lone word ("read", "intr1", "M"), and of a phrase only the
// words that read as names (capitals after the first letter, or digits: "DBUS" of "data bus
// DBUS", "M15" and "M0" of "internal bus - M15 ... M0"). Values, "highZ", capitalised plain
// words, expressions ("T13·CR2") and units ("DMA1.x", "PC1.4", "CPU", "CBUS") name no line.
QStringList LineNamesIn(const QString& text);

// A shown layout read as lines: the circuit's nets, what each end of them meets (a glyph head at
// an end stands between it and what it meets), the names their texts give them and the heads on
// them. A text names the line that runs into it beyond a free end, the line entering a block
// that points at it there (a pin name), or else the nearest line within 30 pixels of its
// letters, one that ends by it first; a register's name names its output.
class LineReading {
  public:
    explicit LineReading(Layout shown);

    // What a line meets at one of its points.
    enum class Meets {
        Port,         // nothing: the line leaves the window there
        Block,        // a block picture
        GateIn,       // a gate's input or a driver's enable
        GateOut,      // a gate's output (a driver with an enable: `driver` set)
        RegisterIn,   // a register's left edge or its top: an input
        RegisterOut,  // a register's right edge, or a bus at its bottom: an output
        BoxIn,        // a box's back or side
        BoxOut,       // a box's front, the side it faces
        Tap,          // a wire ending on a bus, seen from either
        Context,      // a static box at the window's edge: the outside ("peripheral controller")
        Outline,      // another outline, or a gate pin the circuit reader left unread
    };
    struct Terminal {
        int net = -1;
        int segment = -1;
        double at = 0;  // along the segment, 0 at its first point, 1 at its second
        QPointF point;
        Meets meets = Meets::Port;
        int item = -1;        // the block, gate, register, box or outline met
        bool driver = false;  // a gate output with an enable: a three-state driver
    };
    struct Head {
        int net = -1;
        int segment = -1;
        double at = 0;
        QPointF way;  // unit vector the head points
        QString who;
    };
    struct Name {
        QString name;
        int net = -1;
        QRectF letters;       // where the text naming it stands
        bool phrase = false;  // the whole line of a text ("internal bus"), for renames only
        bool onAxis = false;  // at the line's free end or a pin it enters, on its axis
    };
    // The terminals on either side of a head: toward its tip and toward its back.
    struct Sides {
        QVector<int> tip, back;
    };

    const Layout& layout() const { return layout_; }
    const Circuit& circuit() const { return circuit_; }
    const QVector<Terminal>& terminals() const { return terminals_; }
    const QVector<Head>& heads() const { return heads_; }
    const QVector<Name>& names() const { return names_; }
    Sides SidesOf(const Head& head) const;
    // Who an item is, for messages.
    QString Who(int item) const;

  private:
    bool IsContext(int item) const;
    bool IsOutputPin(int reg, const QPointF& end) const;
    void ReadTerminals();
    void ReadHeads();
    void ReadNames();

    Layout layout_;
    Circuit circuit_;
    QVector<Terminal> terminals_;
    QVector<Head> heads_;
    QVector<Name> names_;
    // Of each segment, the segments it meets and where along it.
    struct Join {
        int other;
        double at;
    };
    QVector<QVector<Join>> joins_;
};

// A line that crosses the edge of a block, with the names it carries and its heads at the block:
// those on the stretch between the block and the first other thing the line meets.
struct BlockLine {
    int net = -1;
    QPointF at;               // where it meets the block
    QStringList names;        // nearest the block first
    QStringList phrases;      // whole lines of texts beside it ("internal bus"), for renames
    QStringList into, outOf;  // the heads pointing into the block and out of it
};
QVector<BlockLine> LinesAtBlock(const LineReading& window, const QString& block);

// What a window does with the lines of a name: drives them (a gate, driver, register or box
// output onto one, or a head toward the window's edge), and receives them from outside (a head
// from the edge with no plain driver of the window behind it, or an input on a line no gate of
// the window drives but through a three-state driver). A line driven inside and read inside is
// no line received from outside; a line that passes through the window goes the way its head
// points, out under the name written at the end the head points to.
struct LineUse {
    bool found = false;
    bool drives = false;
    bool receives = false;
    QStringList why;
};
LineUse UseOfLine(const LineReading& window, const QString& name);

}  // namespace drimo::gui
