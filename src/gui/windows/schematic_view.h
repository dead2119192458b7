#pragma once
#include <QWidget>
#include <functional>
#include <optional>

#include "gui/windows/layout.h"

namespace drimo {
class SchematicWindows;
class FormState;
}  // namespace drimo

namespace drimo::gui {

class PageOptionKeys;

// What a view needs to know of the program besides its layout: the form's run-time state, its
// block pictures and whether a click on one would act.
class ViewSource {
  public:
    virtual ~ViewSource() = default;
    virtual const drimo::FormState* State(const QString& form) const = 0;
    virtual QStringList Blocks(const QString& form) const = 0;
    virtual bool Acts(const QString& form, const QString& block) const = 0;
    // The language static texts are drawn in: "S_CE", "S" or "E".
    virtual QString Language() const { return "S_CE"; }
};

// The schematic windows of the tree.
class SchematicSource : public ViewSource {
  public:
    explicit SchematicSource(drimo::SchematicWindows& windows) : windows_(windows) {}
    const drimo::FormState* State(const QString& form) const override;
    QStringList Blocks(const QString& form) const override;
    bool Acts(const QString& form, const QString& block) const override;
    QString Language() const override;

  private:
    drimo::SchematicWindows& windows_;
};

// Draws one schematic form from its layout; a form whose layout cannot be loaded says so. The
// drawing is in twips and scaled to the widget, keeping its proportions.
class SchematicView : public QWidget {
    Q_OBJECT
  public:
    SchematicView(const QString& form, std::optional<Layout> layout, const ViewSource& source,
                  QWidget* parent = nullptr);

    const QString& form() const { return form_; }
    const std::optional<Layout>& layout() const { return layout_; }

    // Block pictures of the window (clickable or not) and where they lie, in widget pixels.
    QStringList blockNames() const;
    QPoint blockCentre(const QString& block) const;
    // The middle of an option button's mark, in widget pixels.
    QPoint optionCentre(const QString& option) const;
    // The window's option buttons as one control of the Tab order, nullptr for a window without
    // them: the arrow keys choose the next or the previous option as a click does, Space the
    // one that shows the keys.
    QWidget* optionKeys() const { return optionKeys_; }

    std::function<void(const QString& form, const QString& block)> onBlockClick;
    // A click on an option button goes to the window's own handler, never to navigation.
    std::function<void(const QString& form, const QString& option)> onOptionClick;
    std::function<void(const QString& form)> onDoubleClick;
    std::function<void(const QString& form)> onBackgroundClick;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    friend class PageOptionKeys;
    QTransform toWidget() const;
    QSizeF canvas() const;
    QRectF blockRect(const QString& block) const;  // twips
    QString blockAt(const QPoint& widgetPos) const;
    QString optionAt(const QPoint& widgetPos) const;
    // The options a student can choose now (shown and enabled), in their order; the one that
    // shows the keys: the chosen one, else the first.
    QStringList choosableOptions() const;
    QString keysOption() const;
    void chooseOption(const QString& option);
    const drimo::FormState* state() const;
    void drawLayout(QPainter& p) const;
    void drawMissing(QPainter& p) const;
    void drawBlock(QPainter& p, const QRectF& r, const QString& name, const QString& text) const;
    void updateCursor(const QString& block);
    bool shown(const LayoutItem& c) const;

    QString form_;
    std::optional<Layout> layout_;
    const ViewSource& source_;
    QString hovered_;
    QString pressed_;
    QWidget* optionKeys_ = nullptr;
};

}  // namespace drimo::gui
