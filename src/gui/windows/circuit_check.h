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
    QVector<QVector<int>> netItems;      // wires and dots of each net
    QVector<bool> netBus;                // a net of buses: many lines, never judged by colour
    QVector<std::pair<int, int>> joins;  // segments that meet
    QVector<std::pair<int, int>> dots;   // a dot item and the segment it lies on
    QVector<QVector<int>> dotWires;      // by item: an unnamed dot's painted wires (DotWires)
    QVector<int> keyed;                  // the items with a control name, in its order
    QVector<Gate> gates;
};

Circuit ReadCircuit(const Layout& layout);

// Every gate with a pin the reader cannot read: an input pin no wire ends on, more wires on its
// back than pins, a bubble no wire reaches, an output with no wire or bus. One line per gate,
// naming it and its place.
QStringList UnreadPins(const Layout& layout, const Circuit& circuit);

// What the painted colours say against the drawing: a wire red in one place and blue in another,
// a gate whose painted output is not its function of its painted inputs (red is 1, blue 0, olive
// and silver are not judged; no gate is excused). One line per fault, naming the items and the
// place. `judging`, when given, learns which gates were compared and why the others were not, so
// a run can tell the gates it never looked at.
struct Judging {
    QSet<int> judged;         // item indexes of the gates compared at least once
    QHash<int, QString> why;  // of a gate not compared, the last reason
};
QStringList CheckCircuitColours(const Layout& layout, const Circuit& circuit,
                                const drimo::FormState& state, Judging* judging = nullptr);

}  // namespace drimo::gui
