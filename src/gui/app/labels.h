#pragma once
#include <QAbstractScrollArea>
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

// A read-only text box or a list shows when it has the keys: the style draws no focus frame of
// its own around a scrolled box, a read-only text shows no caret and an empty list no item.
inline void ShowKeysFrame(QAbstractScrollArea* box) {
    box->setStyleSheet("QAbstractScrollArea:focus { border: 1px solid palette(highlight); }");
}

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
