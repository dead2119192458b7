#pragma once
#include <QImage>
#include <QWidget>
#include <functional>

#include "core/signals/timing_diagram.h"

namespace drimo::gui {

// A drawing area of the Show signals window: the diagram is drawn in twips into an image the
// area keeps, so switching screens or uncovering the window needs no redraw.
class DiagramPicture : public QWidget, public DiagramCanvas {
    Q_OBJECT
  public:
    explicit DiagramPicture(QWidget* parent = nullptr);
    // Places the area (twips) and gives it a fresh, white image of that size.
    void placeTw(int left, int top, int width, int height);
    void clear();
    const QImage& image() const { return image_; }
    std::function<void()> onClick;

    void setPen(int red, int green, int blue, int width) override;
    void moveTo(int x, int y) override;
    void lineStep(int dx, int dy) override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    QImage image_;
    QColor colour_{Qt::black};
    int width_ = 1;
    int x_ = 0, y_ = 0;
};

}  // namespace drimo::gui
