#pragma once
// Distances in the plane of a drawing (twips), as the layout checker, the circuit reader and the
// reading of who drives a line measure them alike.
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <algorithm>

namespace drimo::gui {

// From a point to a segment.
inline double Distance(const QPointF& p, const QLineF& s) {
    const QPointF d = s.p2() - s.p1();
    const double len2 = d.x() * d.x() + d.y() * d.y();
    double t = len2 == 0 ? 0 : ((p - s.p1()).x() * d.x() + (p - s.p1()).y() * d.y()) / len2;
    t = std::clamp(t, 0.0, 1.0);
    return QLineF(p, s.p1() + t * d).length();
}

// From a segment to a box: nothing where it crosses or enters it.
inline double SegmentToRect(const QLineF& l, const QRectF& r) {
    if (r.contains(l.p1()) || r.contains(l.p2())) return 0;
    const QPointF c[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    double d = 1e12;
    for (int k = 0; k < 4; ++k) {
        const QLineF edge(c[k], c[(k + 1) % 4]);
        if (l.intersects(edge) == QLineF::BoundedIntersection) return 0;
        d = std::min({d, Distance(c[k], l), Distance(l.p1(), edge), Distance(l.p2(), edge)});
    }
    return d;
}

}  // namespace drimo::gui
