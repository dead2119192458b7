#pragma once
#include <QHash>
#include <QLineF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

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
    // A drawn multiplexer, decoder or encoder, a `box` whose "pins" give each pin's role: the
    // wires and buses that end on each side of its outline from outside, in order along it, are
    // its pins in the order that side's list names them.
    struct Block {
        int item = -1;
        QString function;                       // "mux", "decoder" or "encoder"
        QVector<std::pair<QString, int>> pins;  // each pin's word and segment, as read
        QVector<int> data;                      // segment at data input i, -1 where none
        QVector<int> selects;                   // segment at select (code) bit k
        int enable = -1;                        // segment at the enable; -1: always enabled
        QVector<int> outputs;                   // segment at output i (a mux's one at 0), or -1
        bool ofBuses = false;                   // a pin is a bus: its values are no colours
        QStringList unread;                     // what keeps its pins from being read
    };
    QVector<std::pair<int, int>> joins;  // segments that meet
    QVector<std::pair<int, int>> dots;   // a dot item and the segment it lies on
    QVector<QVector<int>> dotWires;      // by item: an unnamed dot's painted wires (DotWires)
    QVector<int> keyed;                  // the items with a control name, in its order
    QVector<Gate> gates;
    QVector<Block> blocks;
};

Circuit ReadCircuit(const Layout& layout);

// Every gate with a pin the reader cannot read: an input pin no wire ends on, more wires on its
// back than pins, a bubble no wire reaches, an output with no wire or bus; every multiplexer,
// decoder or encoder whose layout names no pins, with fewer or more wires on a side than its
// pins there, or with a number or "E" drawn at a pin that its role contradicts. One line per
// gate or block, naming it and its place.
QStringList UnreadPins(const Layout& layout, const Circuit& circuit);

// What the painted colours say against the drawing: a wire red in one place and blue in another,
// a gate or block whose painted output is not its function of its painted inputs (red is 1, blue
// 0, olive and silver are not judged; no gate is excused). A multiplexer gives its selected input
// (0 while its enable is blue), a decoder 1 at the output its code numbers while enabled, an
// encoder the number of its highest input at 1 as its code (0 with none, and while disabled). One
// line per fault, naming the items and the place. `judging`, when given, learns which gates were
// compared and why the others were not, so a run can tell the gates it never looked at.
struct Judging {
    QSet<int> judged;         // item indexes of the gates and blocks compared at least once
    QHash<int, QString> why;  // of a gate or block not compared, the last reason
};
QStringList CheckCircuitColours(const Layout& layout, const Circuit& circuit,
                                const drimo::FormState& state, Judging* judging = nullptr);

}  // namespace drimo::gui
