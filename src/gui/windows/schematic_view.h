#pragma once
#include <QWidget>
#include <functional>
#include <optional>

#include "windows/layout.h"

namespace drimo {
class SchematicWindows;
class FormState;
}

namespace drimo::gui {

// Draws one schematic form: its layout when drawn, otherwise a labelled board of its blocks and
// of every control the program has written, so every window can be used before it is drawn.
// The drawing is in twips and scaled to the widget, keeping its proportions.
class SchematicView : public QWidget {
    Q_OBJECT
public:
    SchematicView(const QString& form, std::optional<Layout> layout, SchematicWindows& windows,
                  QWidget* parent = nullptr);

    const QString& form() const { return form_; }
    bool isBoard() const { return !layout_.has_value(); }
    const std::optional<Layout>& layout() const { return layout_; }

    // Block pictures of the window (clickable or not) and where they lie, in widget pixels.
    QStringList blockNames() const;
    QPoint blockCentre(const QString& block) const;

    std::function<void(const QString& form, const QString& block)> onBlockClick;
    std::function<void(const QString& form)> onDoubleClick;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QTransform toWidget() const;
    QSizeF canvas() const;
    QRectF blockRect(const QString& block) const;  // twips
    QString blockAt(const QPoint& widgetPos) const;
    const drimo::FormState* state() const;
    void drawLayout(QPainter& p) const;
    void drawBoard(QPainter& p) const;
    void drawBlock(QPainter& p, const QRectF& r, const QString& name, const QString& text) const;
    void updateCursor(const QString& block);

    QString form_;
    std::optional<Layout> layout_;
    SchematicWindows& windows_;
    QString hovered_;
    QString pressed_;
};

}  // namespace drimo::gui
