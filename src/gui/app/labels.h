#pragma once
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QString>

#include "gui/app/twips.h"

namespace drimo::gui {

// A label that reports clicks: the permanent windows react to clicks on their captions.
class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
  Q_SIGNALS:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) Q_EMIT clicked();
        QLabel::mousePressEvent(e);
    }
};

inline QFont SmallFont(int points = 8, bool bold = false) {
    QFont f("DejaVu Sans");
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

inline ClickLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int left,
                             int top, int width, int height, int points = 8) {
    auto* l = new ClickLabel(text, parent);
    l->setObjectName(name);
    l->setFont(SmallFont(points));
    PlaceTw(l, left, top, width, height);
    return l;
}

}  // namespace drimo::gui
