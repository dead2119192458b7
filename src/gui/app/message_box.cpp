#include "gui/app/message_box.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <limits>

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

constexpr int kNoLayout = std::numeric_limits<int>::max();

// The lines `text` takes when wrapped at `width` as a label wraps it, or kNoLayout when a word
// runs past the width or wrapping leaves a line of marks alone (" !" or " ?" at a line's end).
int LinesAt(const QString& text, const QFont& font, int width) {
    QTextLayout layout(QString(text).replace('\n', QChar::LineSeparator), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    int lines = 0;
    bool fits = true;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
        const QString shown = layout.text().mid(line.textStart(), line.textLength());
        const bool wrapped =
            line.textStart() > 0 && layout.text().at(line.textStart() - 1) != QChar::LineSeparator;
        if (line.naturalTextWidth() > width ||
            (wrapped && std::none_of(shown.begin(), shown.end(),
                                     [](QChar c) { return c.isLetterOrNumber(); })))
            fits = false;
    }
    layout.endLayout();
    return fits ? lines : kNoLayout;
}

// A message box sized by its text and kept on its screen. The toolkit sizes a box to limits of
// its own (a box no wider than 1000 px, a text wrapped at about half the screen); the box here
// is then sized again so a line that fits (in three quarters of a large screen, all of a small
// one) stays whole, a longer one wraps into lines of even length, and the box, frame included,
// stands inside the screen's free area.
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
        const QString text = label->text();
        const QRect room = area();
        const int most = room.width() - FrameExtra(this).width();
        // Three quarters of a large screen; a small one, all of it, as the toolkit allows.
        const int roomForText =
            (room.width() <= 1024 ? most : std::min(most, room.width() * 3 / 4)) - besideText;
        if (!broken_) {
            const QString breakable = Breakable(text, metrics, roomForText);
            if (breakable != text) {
                broken_ = true;
                setText(breakable);  // sized again by the toolkit
                return fit();
            }
        }
        // The widest line, and the widest of those the room holds: these stay whole.
        int widest = 0, widestWhole = 0;
        for (const QString& line : text.split('\n')) {
            const int w = metrics.horizontalAdvance(line);
            widest = std::max(widest, w);
            if (w < roomForText) widestWhole = std::max(widestWhole, w + 1);
        }
        int textWidth = widest + metrics.averageCharWidth();
        if (textWidth > roomForText && wrapped_.text == text && wrapped_.room == roomForText) {
            textWidth = wrapped_.width;
        } else if (textWidth > roomForText) {
            // Of the widths that keep those lines whole, the narrowest giving the fewest lines
            // with no closing mark alone on one: the wrapped lines come out even.
            label->setWordWrap(true);
            textWidth = roomForText;
            int fewest = kNoLayout;
            const int step = std::max(1, metrics.averageCharWidth() / 2);
            for (int width = roomForText; width >= std::max(widestWhole, roomForText / 2);
                 width -= step) {
                const int lines = LinesAt(text, label->font(), width);
                if (lines != kNoLayout && lines <= fewest) {
                    fewest = lines;
                    textWidth = width;
                }
            }
            wrapped_ = {text, roomForText, textWidth};
        }
        const int w =
            std::min(most, std::max(textWidth + besideText, layout()->totalMinimumSize().width()));
        const int h = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w)
                                                    : layout()->totalMinimumSize().height();
        if (size() != QSize(w, h)) setFixedSize(w, h);
        // As the toolkit does after sizing the box: the request a new size or wrap posts would
        // size it again, without end.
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
    struct {
        QString text;
        int room = -1;
        int width = 0;
    } wrapped_;  // the width last chosen for a wrapped text, kept as the box is sized again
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
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    ReturnKeysAfterDialog(parent);
    return answer;
}

namespace {

// Where no window manager hands the keys on, the server gives them to nobody as the box goes,
// and may refuse the first request as older than that: asks again, while no window has them,
// for a few moments (each request brings the server's newer time with it).
void ActivateAgainWhileNobodyHasTheKeys(QPointer<QWidget> window, int tries) {
    QTimer::singleShot(tries == 0 ? 0 : 20, window, [window, tries] {
        if (!window || !window->isVisible() || QApplication::activeWindow() != nullptr) return;
        window->activateWindow();
        if (tries < 50) ActivateAgainWhileNobodyHasTheKeys(window, tries + 1);
    });
}

}  // namespace

void ReturnKeysAfterDialog(QWidget* parent) {
    if (!parent || !parent->isVisible()) return;
    QWidget* window = parent->window();
    window->activateWindow();
    ActivateAgainWhileNobodyHasTheKeys(window, 0);
}

}  // namespace drimo::gui
