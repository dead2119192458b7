#pragma once
#include <QWidget>

#include "gui/app/labels.h"

namespace drimo::gui {

// The status window v3_stts: a two-line strip along the bottom of the main window with the
// titles of the shown component, the clock stop and the shown time.
class StatusWindow : public QWidget {
    Q_OBJECT
  public:
    explicit StatusWindow(QWidget* parent = nullptr);

    void setTitles(const QString& component, const QString& section);
    QString componentTitle() const { return label2_->text(); }
    QString sectionTitle() const { return label6_->text(); }
    void setClockStop(const QString& units, const QString& time);
    QString timeText() const { return label8_->text(); }
    QString clockStopText() const { return label4_->text(); }
    QString nextStopText() const { return label10_->text(); }
    // The next-clock-stop display; the simulation's hint timer puts it out of view again.
    bool nextStopShown() const { return shown_; }
    void showNextClockStop(const QString& units);
    void hideNextClockStop();

  Q_SIGNALS:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent*) override { Q_EMIT clicked(); }

  private:
    ClickLabel *label2_, *label4_, *label6_, *label8_, *label9_, *label10_, *label3_;
    bool shown_ = false;
};

}  // namespace drimo::gui
