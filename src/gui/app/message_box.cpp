#include "gui/app/message_box.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "core/app/languages.h"

namespace drimo::gui {

namespace {

// What the window manager adds around a window: read from the window the box belongs to, as
// the box has no frame of its own before it is first shown.
QSize FrameExtra(const QWidget* box) {
    QSize extra;
    const QWidget* parent = box->parentWidget();
    for (const QWidget* w : {box, parent ? parent->window() : box})
        if (w->isVisible())
            extra = extra.expandedTo(w->frameGeometry().size() - w->geometry().size());
    return extra;
}

// The text with a zero-width space after each letter of a word too wide for `width`, so the
// word breaks where the line ends instead of running on out of the box. It reads the same.
QString Breakable(const QString& text, const QFontMetrics& metrics, int width) {
    QString out;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    for (qsizetype to = breaks.toNextBoundary(); to != -1; to = breaks.toNextBoundary()) {
        const QString word = text.mid(from, to - from);
        from = to;
        if (metrics.horizontalAdvance(word.trimmed()) <= width) {
            out += word;
            continue;
        }
        QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, word);
        qsizetype start = 0;
        for (qsizetype end = letters.toNextBoundary(); end != -1; end = letters.toNextBoundary()) {
            out += word.mid(start, end - start);
            if (!word.at(end - 1).isSpace()) out += QChar(0x200B);
            start = end;
        }
    }
    return out;
}

// A message box sized by its text and kept on its screen. The toolkit sizes a box to limits of
// its own (a box no wider than 1000 px, a text wrapped at about half the screen); the box here
// is then widened so a line that fits in three quarters of the screen stays whole, and never
// made wider than the screen. A longer line wraps at the box's width.
class FittedMessageBox : public QMessageBox {
  public:
    FittedMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                     QWidget* parent, QWidget* centreOn)
        : QMessageBox(icon, title, text, buttons, parent), centreOn_(centreOn) {}

  protected:
    bool event(QEvent* e) override {
        const bool handled = QMessageBox::event(e);
        // The toolkit sizes the box again on each new layout; ours comes after it.
        if (e->type() == QEvent::LayoutRequest && isVisible()) {
            fit();
            keepOnScreen(pos());
        }
        return handled;
    }

    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        fit();
        place();
    }

  private:
    QRect area() const {
        const QScreen* s = screen();
        return s ? s->availableGeometry() : QRect(0, 0, width(), height());
    }

    void fit() {
        auto* label = findChild<QLabel*>("qt_msgbox_label");
        if (!label || !layout()) return;
        // The margins and the icon beside the text, read where the layout puts the label.
        layout()->setGeometry(contentsRect());
        const int besideText =
            label->x() + layout()->contentsMargins().right() + contentsMargins().right();
        const QFontMetrics metrics(label->font());
        int widest = 0;
        for (const QString& line : label->text().split('\n'))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const int whole = widest + metrics.averageCharWidth() + besideText;
        const QRect room = area();
        const int most = room.width() - FrameExtra(this).width();
        const int w = std::min(most, std::max(width(), std::min(whole, room.width() * 3 / 4)));
        if (!broken_) {
            const QString breakable = Breakable(label->text(), metrics, w - besideText);
            if (breakable != label->text()) {
                broken_ = true;
                setText(breakable);  // sized again by the toolkit
                return fit();
            }
        }
        if (w < widest + besideText && !label->wordWrap()) label->setWordWrap(true);
        const int h = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w)
                                                    : layout()->totalMinimumSize().height();
        if (size() == QSize(w, h)) return;
        setFixedSize(w, h);
        // As the toolkit does after sizing the box: the request the new size posts would size
        // it again, without end.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }

    // In the middle of the widget named, else of the window the box belongs to.
    void place() {
        const QWidget* over = centreOn_ ? centreOn_.data() : parentWidget();
        const QSize whole = size() + FrameExtra(this);
        const QPoint centre =
            over && over->isVisible() ? over->mapToGlobal(over->rect().center()) : area().center();
        keepOnScreen(centre - QPoint(whole.width(), whole.height()) / 2);
    }

    // Moves the box, frame included, to `topLeft` or as near it as the screen's free area lets.
    void keepOnScreen(QPoint topLeft) {
        const QRect room = area();
        const QSize whole = size() + FrameExtra(this);
        const int x =
            std::max(room.left(), std::min(topLeft.x(), room.right() + 1 - whole.width()));
        const int y =
            std::max(room.top(), std::min(topLeft.y(), room.bottom() + 1 - whole.height()));
        if (QPoint(x, y) != pos()) move(x, y);
    }

    QPointer<QWidget> centreOn_;
    bool broken_ = false;  // the long words made breakable
};

}  // namespace

void NameMessageButtons(QMessageBox& box, std::string_view language) {
    const std::pair<QMessageBox::StandardButton, MessageButton> buttons[] = {
        {QMessageBox::Yes, MessageButton::Yes},
        {QMessageBox::No, MessageButton::No},
        {QMessageBox::Ok, MessageButton::Ok},
        {QMessageBox::Cancel, MessageButton::Cancel},
        {QMessageBox::Retry, MessageButton::Retry}};
    for (const auto& [standard, ours] : buttons) {
        if (QAbstractButton* b = box.button(standard)) {
            const std::string_view caption = MessageButtonCaption(language, ours);
            b->setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
        }
    }
}

QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon,
                                           const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton,
                                           QMessageBox::StandardButton escape,
                                           std::string_view language, QWidget* centreOn) {
    FittedMessageBox box(icon, title, text, buttons, parent, centreOn);
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(escape);
    NameMessageButtons(box, language);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace drimo::gui
