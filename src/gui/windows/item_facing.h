#pragma once
// A gate or box is drawn facing right and turned about its centre into the direction its layout
// item gives; the view and the circuit check must turn it the same way.
#include <QRectF>
#include <QString>
#include <QTransform>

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

}  // namespace drimo::gui
