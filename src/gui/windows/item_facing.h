#pragma once
// A gate or box is drawn facing right and turned about its centre into the direction its layout
// item gives; the view and the circuit check must turn it the same way.
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <algorithm>

namespace drimo::gui {

// Turns a picture drawn facing right into the item's direction, about the item's centre.
inline QTransform Facing(const QRectF& r, const QString& facing) {
    QTransform t;
    const QPointF c = r.center();
    if (facing == "left") t.translate(c.x(), c.y()).rotate(180).translate(-c.x(), -c.y());
    if (facing == "down") t.translate(c.x(), c.y()).rotate(90).translate(-c.x(), -c.y());
    if (facing == "up") t.translate(c.x(), c.y()).rotate(-90).translate(-c.x(), -c.y());
    return t;
}

// The rectangle a picture facing right is drawn in, so that turned it fills the item's rectangle.
inline QRectF Unturned(const QRectF& r, const QString& facing) {
    if (facing != "up" && facing != "down") return r;
    const QPointF c = r.center();
    return QRectF(c.x() - r.height() / 2, c.y() - r.width() / 2, r.height(), r.width());
}

// A gate's outline facing right, as the view draws it and the circuit check reads it: its body
// moves right by a bubble's width when an input is inverted, and a negated output ends in a
// bubble. The inputs are spread evenly along the back.
constexpr double kGateBubble = 90;  // twips across a bubble

inline bool GateNegated(const QString& gate) {
    return gate == "nand" || gate == "nor" || gate == "not";
}

// The body's rectangle facing right, without its bubbles.
inline QRectF GateBody(const QRectF& unturned, const QString& gate, bool invertedInputs) {
    return unturned.adjusted(invertedInputs ? kGateBubble : 0, 0,
                             GateNegated(gate) ? -kGateBubble : 0, 0);
}

// Where input pin k of n lies along the back, facing right.
inline double GatePinY(const QRectF& unturned, int k, int n) {
    return unturned.top() + unturned.height() * (k + 0.5) / n;
}

// The x of the body's back at height y, facing right: straight for and, not and buffer, curved
// inwards for or, nor and xor.
inline double GateBackX(const QRectF& body, const QString& gate, double y) {
    if (gate != "or" && gate != "nor" && gate != "xor") return body.left();
    const double t = std::clamp((y - body.top()) / body.height(), 0.0, 1.0);
    return body.left() + 0.6 * body.width() * t * (1 - t);
}

// The body's outline facing right (with the xor's second back line).
inline QPainterPath GatePath(const QRectF& body, const QString& t) {
    QPainterPath path;
    if (t == "and" || t == "nand") {
        path.moveTo(body.topLeft());
        path.lineTo(body.left() + body.width() / 2, body.top());
        path.arcTo(QRectF(body.left(), body.top(), body.width(), body.height()), 90, -180);
        path.lineTo(body.bottomLeft());
        path.closeSubpath();
    } else if (t == "or" || t == "nor" || t == "xor") {
        path.moveTo(body.topLeft());
        path.quadTo(QPointF(body.left() + body.width() * 0.7, body.top()),
                    QPointF(body.right(), body.center().y()));
        path.quadTo(QPointF(body.left() + body.width() * 0.7, body.bottom()), body.bottomLeft());
        path.quadTo(QPointF(body.left() + body.width() * 0.3, body.center().y()), body.topLeft());
        if (t == "xor") {
            path.moveTo(body.left() - 60, body.top());
            path.quadTo(QPointF(body.left() - 60 + body.width() * 0.3, body.center().y()),
                        QPointF(body.left() - 60, body.bottom()));
        }
    } else {  // not, buffer
        path.moveTo(body.topLeft());
        path.lineTo(body.right(), body.center().y());
        path.lineTo(body.bottomLeft());
        path.closeSubpath();
    }
    return path;
}

// A box's outline facing right, as the view draws it and the circuit check reads its pins: a
// multiplexer narrows towards its output, an adder or ALU is notched at its back, the others are
// rectangles.
inline QPolygonF BoxOutline(const QRectF& r, const QString& box) {
    QPolygonF outline;
    if (box == "mux") {
        const double d = r.height() * 0.2;
        outline << r.topLeft() << QPointF(r.right(), r.top() + d)
                << QPointF(r.right(), r.bottom() - d) << r.bottomLeft();
    } else if (box == "adder" || box == "alu") {
        const double d = r.height() * 0.3;
        const double n = r.width() * 0.25;
        outline << r.topLeft() << QPointF(r.right(), r.top() + d)
                << QPointF(r.right(), r.bottom() - d) << r.bottomLeft()
                << QPointF(r.left(), r.center().y() + d / 2)
                << QPointF(r.left() + n, r.center().y())
                << QPointF(r.left(), r.center().y() - d / 2);
    } else {
        outline << r.topLeft() << r.topRight() << r.bottomRight() << r.bottomLeft();
    }
    return outline;
}

// The bubble of inverted input k of n, and of a negated output, facing right.
inline QRectF GateInputBubble(const QRectF& unturned, int k, int n) {
    const double y = GatePinY(unturned, k, n);
    return QRectF(unturned.left(), y - kGateBubble / 2, kGateBubble, kGateBubble);
}
inline QRectF GateOutputBubble(const QRectF& body, const QRectF& unturned) {
    return QRectF(body.right(), unturned.center().y() - kGateBubble / 2, kGateBubble, kGateBubble);
}

// An arrow label: its caption is the way its head points.
inline bool IsArrow(const QString& caption) {
    return caption == "<" || caption == ">" || caption == "^" || caption == "v";
}

// The triangle of the arrow head drawn in `r` pointing `dir`; on a bus (`outline`) it is wider
// than the bus.
inline QPolygonF ArrowTriangle(const QRectF& r, const QString& dir, bool outline) {
    const double s = outline ? std::max({r.width(), r.height(), 150.0})
                             : std::min({r.width(), r.height(), 150.0});
    const QPointF m = r.center();
    const double h = s / 2;
    if (dir == ">") return QPolygonF({m + QPointF(h, 0), m + QPointF(-h, -h), m + QPointF(-h, h)});
    if (dir == "<") return QPolygonF({m + QPointF(-h, 0), m + QPointF(h, -h), m + QPointF(h, h)});
    if (dir == "^") return QPolygonF({m + QPointF(0, -h), m + QPointF(-h, h), m + QPointF(h, h)});
    return QPolygonF({m + QPointF(0, h), m + QPointF(-h, -h), m + QPointF(h, -h)});
}

}  // namespace drimo::gui
