#pragma once
#include <QHash>
#include <QLineF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>
#include <functional>

#include "gui/windows/layout.h"

namespace drimo {
class FormState;
}

namespace drimo::gui {

// A layout read as a circuit, the way a student reads it: one-bit wires joined by geometry (end
// to end, or one ending on another) into nets, buses into nets of their own, and gates with the
// nets at their pins: every wire ending on a gate's back (or on the outer side of a bubble there)
// is an input, in order along the back; the wire or bus at its tip, or the bus the tip lies on,
// its output.
struct Circuit {
    struct Gate {
        int item = -1;
        QVector<int> inputs;    // net of each wire ending on its back, in order along it
        QVector<bool> bubbles;  // an input inverted by its bubble
        int output = -1;
        int enable = -1;  // a three-state buffer's enable, entering at its side
        // The same pins as segments, so the nets can be joined again over what is shown.
        QVector<int> inputSegments;
        int outputSegment = -1;
        int enableSegment = -1;
        QVector<int> bareBubbles;  // the gate's own inverted inputs no wire ends at
        bool bar = false;          // its inputs end on a filled bar at its back
    };
    QVector<QLineF> segments;
    QVector<int> segmentItem;
    QVector<int> segmentNet;
    QVector<QVector<int>> netItems;  // wires and dots of each net
    QVector<bool> netBus;            // a net of buses: many lines, never judged by colour
    // A drawn multiplexer, decoder, encoder or comparator, a `box` whose "pins" give each pin's
    // role: the wires and buses that end on each side of its outline from outside, in order along
    // it, are its pins in the order that side's list names them.
    struct Block {
        int item = -1;
        QString function;                       // "mux", "decoder", "encoder" or "comparator"
        QVector<std::pair<QString, int>> pins;  // each pin's word and segment, as read
        QVector<int> data;                      // segment at data input i, -1 where none
        QVector<int> selects;                   // segment at select (code) bit k
        int code = -1;                          // segment of a code drawn as one bus ("s")
        int enable = -1;                        // segment at the enable; -1: always enabled
        // Segment at output i (a mux's or a whole comparison's at 0; a decoder's "q" outputs
        // in their drawn order), or -1.
        QVector<int> outputs;
        bool outputsInOrder = false;  // "q" outputs of a bus code: the caller numbers them
        // A comparator's operands a and b: the segment at each bit, or at the whole operand.
        std::array<QVector<int>, 2> operandBits;
        std::array<int, 2> operand = {-1, -1};
        bool bitwise = false;  // a comparator with an output for each bit
        bool ofBuses = false;  // a pin is a bus no label gives a value for: it claims no value
        QStringList unread;    // what keeps its pins from being read
    };
    // A drawn register, counter or flip-flop (a `register`): the wires at its pins, read where
    // the view draws its pins (inputs on the left, an output on the right level with the input
    // before it; "mr" at its inversion circle) and, where its layout names them ("sides"), on
    // its top, right and bottom sides in order along each. With no output among its pins and no
    // right side named, a single wire leaving its right side is its output "Q".
    struct Element {
        int item = -1;
        QVector<std::pair<QString, int>> pins;  // each pin's word and segment, as read
        QStringList unread;                     // what keeps its pins from being read
    };
    QVector<std::pair<int, int>> joins;  // segments that meet
    QVector<std::pair<int, int>> dots;   // a dot item and the segment it lies on
    QVector<QVector<int>> dotWires;      // by item: an unnamed dot's painted wires (DotWires)
    QVector<int> keyed;                  // the items with a control name, in its order
    QVector<Gate> gates;
    QVector<Block> blocks;
    QVector<Element> elements;
};

Circuit ReadCircuit(const Layout& layout);

// Every gate with a pin the reader cannot read: an input pin no wire ends on, more wires on its
// back than pins, a bubble no wire reaches, an output with no wire or bus; every multiplexer,
// decoder, encoder or comparator whose layout names no pins, with fewer or more wires on a side
// than its pins there, with a number, "E" or operand bit ("a1") drawn at a pin that its role
// contradicts, or naming a value label that is not drawn. One line per gate or block, naming it
// and its place.
QStringList UnreadPins(const Layout& layout, const Circuit& circuit);

// What a drawn clocked element shows at one time: the word it holds (a flip-flop's output
// colour, the label its layout names for "Q", or its "q<i>" bits) and the word its drawn inputs
// give at its next clock edge. Of the inputs: "mr" blue clears it, "pr" blue sets it (an
// active-low direct set), "cl" red clears it, "E" blue keeps it, "S" red sets and "R" red clears
// a flip-flop, "ld" red loads the word at "D" (its label, its "d<i>" bits or its one-bit wire),
// "inc" and "dec" red count; a "D" with no "ld" loads at every edge. Where its inputs leave that
// open (an input painted neither red nor blue, two of "ld", "inc" and "dec" red at once, "S" and
// "R" red at once), `next` is empty and `why` says so.
struct ElementReading {
    int item = -1;
    std::optional<std::uint32_t> value;  // what it shows it holds
    int bits = 0;
    std::optional<std::uint32_t> next;  // what its inputs give at its next edge
    QString inputs;                     // its inputs as painted, for a message
    QString why;                        // why `value` or `next` is open
    bool shown = false;
};

// Which output a decoder drawn with its code as one bus and its outputs unnumbered ("q") raises
// for a code: a numbering the drawing cannot give and only the caller knows (the instruction
// set's operations). It answers the output's place in drawn order, -1 for none, or nullopt when
// it cannot tell.
using CodeNumbering =
    std::function<std::optional<int>(const Layout& layout, int box, std::uint32_t code)>;

// What the painted colours say against the drawing: a wire red in one place and blue in another,
// a gate or block whose painted output is not its function of its painted inputs (red is 1, blue
// 0, olive and silver are not judged; no gate is excused). A multiplexer gives its selected input
// (0 while its enable is blue), a decoder 1 at the output its code numbers while enabled, an
// encoder the number of its highest input at 1 as its code (0 with none, and while disabled), a
// comparator 1 while its operands compare as it says (bit by bit, an output for each). A word on a
// bus is read from the label its block's layout names for the pin ("values"): a multiplexer's
// word out is the selected word in, a decoder's code may be a word, a comparator's operand too,
// and an operand's bit painted against its word is refused. One line per fault, naming the items
// and the place. `judging`, when given, learns which gates were compared and why the others were
// not, so a run can tell the gates it never looked at.
struct Judging {
    QSet<int> judged;             // item indexes of the gates and blocks compared at least once
    QSet<int> gaveOne, gaveZero;  // the gates compared while their inputs gave 1, and 0
    QHash<int, QString> why;      // of a gate or block not compared, the last reason
};
QStringList CheckCircuitColours(const Layout& layout, const Circuit& circuit,
                                const drimo::FormState& state, Judging* judging = nullptr,
                                const CodeNumbering& numbering = {},
                                QVector<ElementReading>* elements = nullptr);

// What a window's clocked elements showed before (`before`) against what they show now
// (`after`): where the unit had its clock edge in between (`edged`), each shows what its drawn
// inputs gave before; where it had none, each still holds what it held. One line per element
// that disagrees. `judging` learns which elements were compared across an edge, and why the
// others were not.
QStringList CheckClockedElements(const Layout& layout, const QVector<ElementReading>& before,
                                 const QVector<ElementReading>& after, bool edged,
                                 Judging* judging = nullptr);

}  // namespace drimo::gui
