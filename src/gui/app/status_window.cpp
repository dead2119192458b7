/*
 * Builds the status strip: two rows of caption and value labels for hardware, position, clock stop
 * and time. A next-clock-stop pair is parked at 2000 twips. showNextClockStop moves that pair onto
 * the top row over the clock-stop caption and value, and hideNextClockStop sends it back down.
 * shown_ records which state is current.
 */
#include "gui/app/status_window.h"

namespace drimo::gui {

StatusWindow::StatusWindow(QWidget* parent) : QWidget(parent) {
    setObjectName("v3_stts");
    setAutoFillBackground(true);
    MakeLabel(this, "Label1", "Hardware:", 105, 0, 960, 225);
    label2_ = MakeLabel(this, "Label2", "---", 1155, 0, 6735, 225);
    MakeLabel(this, "Label5", "Position:", 105, 210, 960, 225);
    label6_ = MakeLabel(this, "Label6", "---", 1155, 210, 6945, 225);
    label3_ = MakeLabel(this, "Label3", "Clock stop:", 8085, 0, 1065, 225);
    label4_ = MakeLabel(this, "Label4", "CPU", 9240, 0, 2535, 225);
    auto* label7 = MakeLabel(this, "Label7", "Status:  time = ", 8505, 210, 1275, 225);
    label8_ = MakeLabel(this, "Label8", "---", 9870, 210, 1905, 225);
    label9_ = MakeLabel(this, "Label9", "Next Clock stop:", 7560, 2000, 1590, 225);
    label10_ = MakeLabel(this, "Label10", "CPU", 9240, 2000, 2535, 225);
    // A filled background lets the pair hide the clock-stop labels it is moved over.
    label9_->setAutoFillBackground(true);
    label10_->setAutoFillBackground(true);
    // Only the clock-stop and time labels forward clicks as the window's clicked signal.
    for (ClickLabel* l : {label3_, label4_, label7, label8_})
        connect(l, &ClickLabel::clicked, this, &StatusWindow::clicked);
}

void StatusWindow::setTitles(const QString& component, const QString& section) {
    label2_->setText(component);
    label6_->setText(section);
}

void StatusWindow::setClockStop(const QString& units, const QString& time) {
    label4_->setText(units);
    label8_->setText(time);
}

void StatusWindow::showNextClockStop(const QString& units) {
    label10_->setText(units);
    // The display covers the clock-stop line.
    label9_->move(label3_->x() - TwipsToPixels(520), 0);
    label10_->move(label4_->x(), 0);
    label9_->raise();
    label10_->raise();
    shown_ = true;
}

void StatusWindow::hideNextClockStop() {
    // Only the vertical position resets; the x from the last showing is kept.
    label9_->move(label9_->x(), TwipsToPixels(2000));
    label10_->move(label10_->x(), TwipsToPixels(2000));
    shown_ = false;
}

}  // namespace drimo::gui
