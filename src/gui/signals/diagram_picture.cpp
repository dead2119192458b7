/*
 * Keeps the drawing in a persistent image: the DiagramCanvas calls set the pen, move the current
 * point and draw lines given in twips into that image, and each paint event only copies it to the
 * screen. A resize keeps the old drawing at the top left on fresh white, and a left click runs
 * onClick.
 */
#include "gui/signals/diagram_picture.h"

#include <QMouseEvent>
#include <QPainter>

#include "gui/app/twips.h"

namespace drimo::gui {

DiagramPicture::DiagramPicture(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DiagramPicture::placeTw(int left, int top, int width, int height) {
    PlaceTw(this, left, top, width, height);
    clear();
}

void DiagramPicture::clear() {
    image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(Qt::white);
    update();
}

void DiagramPicture::resizeEvent(QResizeEvent*) {
    if (image_.size() != size()) {
        QImage bigger(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        bigger.fill(Qt::white);
        QPainter p(&bigger);
        p.drawImage(0, 0, image_);
        image_ = bigger;
    }
}

void DiagramPicture::setPen(int red, int green, int blue, int width) {
    colour_ = QColor(red, green, blue);
    width_ = width;
}

void DiagramPicture::moveTo(int x, int y) {
    x_ = x;
    y_ = y;
}

void DiagramPicture::lineStep(int dx, int dy) {
    QPainter p(&image_);
    QPen pen(colour_);
    pen.setWidth(width_);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    // k turns twips into pixels; the point then advances by the step, so successive steps draw one
    // connected path.
    const double k = 1.0 / kTwipsPerPixel;
    p.drawLine(QPointF(x_ * k, y_ * k), QPointF((x_ + dx) * k, (y_ + dy) * k));
    x_ += dx;
    y_ += dy;
    update();
}

void DiagramPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

void DiagramPicture::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && onClick) onClick();
}

}  // namespace drimo::gui
