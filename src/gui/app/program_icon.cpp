/*
 * Draws the program icon with QPainter on a 64-unit grid and scales it to each size: grey pins on
 * four sides, a dark rounded body, a green clock waveform and, from 32 pixels up, a pin-1 dot.
 * ProgramIcon gathers seven sizes from 16 to 256 into one QIcon, and SetProgramIcon sets that icon
 * for the whole application.
 */
#include "gui/app/program_icon.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace drimo::gui {

namespace {

QPixmap DrawIcon(int size) {
    QPixmap pix(size, size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 64-unit grid and scaled to the size asked for.
    p.scale(size / 64.0, size / 64.0);

    // Pins: four on each side.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xa0, 0xa0, 0xa0));
    for (int i = 0; i < 4; ++i) {
        // The pins sit at 15, 25, 35 and 45 along each edge.
        const double at = 15 + i * 10;
        p.drawRect(QRectF(at, 2, 4, 9));
        p.drawRect(QRectF(at, 53, 4, 9));
        p.drawRect(QRectF(2, at, 9, 4));
        p.drawRect(QRectF(53, at, 9, 4));
    }
    // The body.
    p.setBrush(QColor(0x20, 0x30, 0x48));
    p.setPen(QPen(QColor(0x0c, 0x14, 0x20), 1.5));
    p.drawRoundedRect(QRectF(10, 10, 44, 44), 5, 5);
    // A clock waveform across the face.
    QPainterPath wave;
    wave.moveTo(15, 40);
    wave.lineTo(21, 40);
    wave.lineTo(21, 24);
    wave.lineTo(31, 24);
    wave.lineTo(31, 40);
    wave.lineTo(41, 40);
    wave.lineTo(41, 24);
    wave.lineTo(49, 24);
    // Below 24 pixels the stroke is made thicker, so the wave stays visible after scaling down.
    QPen pen(QColor(0x30, 0xe0, 0x60), size < 24 ? 5 : 3.5);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    // The pin-1 mark.
    if (size >= 32) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd0, 0xd0, 0xd0));
        p.drawEllipse(QPointF(16, 16), 2, 2);
    }
    return pix;
}

}  // namespace

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(DrawIcon(size));
    return icon;
}

void SetProgramIcon() {
    QApplication::setWindowIcon(ProgramIcon());
}

}  // namespace drimo::gui
