#include "gui/app/child_area.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>
#include <algorithm>

namespace drimo::gui {

namespace {

// The keys by which the area moves between its child windows.
bool CyclesWindows(const QKeyEvent& e) {
    if (e.matches(QKeySequence::NextChild) || e.matches(QKeySequence::PreviousChild)) return true;
    if (!(e.modifiers() & Qt::ControlModifier)) return false;
    return e.key() == Qt::Key_Tab || e.key() == Qt::Key_Backtab || e.key() == Qt::Key_F6;
}

bool IsKey(QEvent::Type t) {
    return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
}

}  // namespace

bool IsControl(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled();
}

bool ShowsKeys(const QWidget* w) {
    if (!w || !IsControl(w) || qobject_cast<const QMdiSubWindow*>(w)) return false;
    const QWidget* parent = w->parentWidget();
    return !parent || !qobject_cast<const QMdiSubWindow*>(parent);
}

namespace {

// The controls of a window in the order Tab goes round them.
QList<QWidget*> Controls(QWidget* window) {
    QList<QWidget*> out;
    if (!window) return out;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (window->isAncestorOf(w) && IsControl(w)) out << w;
    return out;
}

}  // namespace

QWidget* FirstControl(QWidget* window) {
    return Controls(window).value(0);
}

// Sees every event of the program before its receiver does.
class ChildArea::InputGuard : public QObject {
  public:
    explicit InputGuard(ChildArea* area) : QObject(area), area_(area) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Enter presses the button that has the keys, as Space does, in the program's windows
        // as in its dialogs; the key reaches the button only where this guard lets it.
        if (event->type() == QEvent::Polish)
            if (auto* b = qobject_cast<QPushButton*>(watched);
                b && !qobject_cast<QDialog*>(b->window()))
                b->setAutoDefault(true);
        return area_->refuse(watched, event);
    }

  private:
    ChildArea* area_;
};

ChildArea::ChildArea(QWidget* parent) : QMdiArea(parent), input_(new InputGuard(this)) {
    QCoreApplication::instance()->installEventFilter(input_);
    // Whatever activated a window beneath, the modal window comes back as soon as that
    // activation is over.
    activated_ = connect(this, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (sub == nullptr || keeping_) return;
        if (QMdiSubWindow* modal = modalWindow(); modal && sub != modal) keepModalInFrontLater();
    });
    // Keys lost with a control that went (a hidden button, a closed frame) come back to the
    // modal window, or to their home, not to nowhere.
    focusLost_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == nullptr && QApplication::activeWindow() == window()) keepKeysSeenLater();
    });
}

ChildArea::~ChildArea() {
    // The child windows go after this destructor: what they do as they go asks nothing here.
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(input_);
    disconnect(activated_);
    disconnect(focusLost_);
    modal_ = nullptr;
    home_ = nullptr;
    row_ = nullptr;
}

QMdiSubWindow* ChildArea::modalWindow() const {
    return modal_ ? modal_() : nullptr;
}

bool ChildArea::eventFilter(QObject* watched, QEvent* event) {
    // The area cycles its windows by its own filter, wherever that stands among the program's.
    if (IsKey(event->type()) && CyclesWindows(*static_cast<QKeyEvent*>(event)) && modalWindow()) {
        event->accept();
        return true;
    }
    // A child window shown or hidden: a modal window just opened takes the keys, and one that
    // closed over another gives them to that one. Without one, the keys that the window change
    // left on a frame or on nothing go home, once the change is over.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
        qobject_cast<QMdiSubWindow*>(watched))
        keepKeysSeenLater();
    return QMdiArea::eventFilter(watched, event);
}

bool ChildArea::refuse(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::FocusIn:
            break;
        default:
            return false;
    }
    auto* w = qobject_cast<QWidget*>(receiver);
    // A click reaches the main window's window first: refused there, it gives the window under
    // the pointer neither the keys nor a turn in front. A release goes on to the control that
    // took the press, wherever the pointer is by then.
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                       type == QEvent::Wheel;
    if (!w && press && receiver == window()->windowHandle()) {
        const QPointF at = static_cast<QSinglePointEvent*>(event)->position();
        w = window()->childAt(at.toPoint());
    }
    // Message boxes, menus and file dialogs are windows of their own.
    if (!w || w->window() != window()) return false;
    QMdiSubWindow* modal = modalWindow();
    if (!modal) {
        if (type == QEvent::KeyPress) {
            const auto& key = *static_cast<QKeyEvent*>(event);
            if ((key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) &&
                !(key.modifiers() & Qt::ControlModifier)) {
                // Tab from a frame or from nowhere goes to the keys' home, where the next Tab
                // goes on.
                if (!ShowsKeys(w)) {
                    keepKeysSeen();
                    return true;
                }
                const bool forward =
                    key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier);
                return tabAcrossRow(w, forward);
            }
        }
        return false;
    }
    const bool inside = w == modal || modal->isAncestorOf(w);
    const bool beneath = !inside && viewport()->isAncestorOf(w);
    if (type == QEvent::FocusIn) {
        if (beneath) keepModalInFrontLater();
        return false;
    }
    if (IsKey(type)) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (CyclesWindows(key)) {
            event->accept();
            return true;
        }
        if (inside) return false;
        if (beneath) {
            keepModalInFrontLater();
            return true;
        }
        // The keys are nowhere: Tab goes into the modal window, not to the first window of the
        // main window's chain.
        if (type == QEvent::KeyPress &&
            (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)) {
            keepModalInFront();
            return true;
        }
        return false;
    }
    // Clicks, the wheel and the access keys of the controls beneath.
    return beneath;
}

void ChildArea::keepModalInFront() {
    QMdiSubWindow* modal = modalWindow();
    if (!modal || keeping_) return;
    keeping_ = true;
    if (activeSubWindow() != modal) setActiveSubWindow(modal);
    keeping_ = false;
    // A message box or a menu has the keys for the moment; they come back by themselves.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
    QWidget* focus = QApplication::focusWidget();
    if (focus && modal->isAncestorOf(focus) && IsControl(focus)) return;
    QWidget* last = modal->widget() ? modal->widget()->focusWidget() : nullptr;
    QWidget* to = last && IsControl(last) ? last : FirstControl(modal);
    (to ? to : modal)->setFocus(Qt::OtherFocusReason);
}

void ChildArea::keepKeysSeen() {
    if (modalWindow()) {
        keepModalInFront();
        return;
    }
    // A message box or a menu has the keys for the moment; they come back by themselves.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
    // The window's own idea of where its keys are, also while another window is active: it
    // gives them there when it is active again.
    if (ShowsKeys(window()->focusWidget())) return;
    if (QWidget* home = home_ ? home_() : nullptr) home->setFocus(Qt::OtherFocusReason);
}

bool ChildArea::tabAcrossRow(QWidget* focus, bool forward) {
    const QList<QWidget*> row = row_ ? row_() : QList<QWidget*>();
    const auto at = std::find_if(row.begin(), row.end(),
                                 [focus](QWidget* w) { return w && w->isAncestorOf(focus); });
    if (at == row.end()) return false;
    // Inside its window the toolkit moves the keys; at the window's last control (its first,
    // going back) it would go round to the window's first.
    const QList<QWidget*> own = Controls(*at);
    if (own.isEmpty() || (forward ? own.last() : own.first()) != focus) return false;
    const qsizetype n = row.size(), from = at - row.begin();
    for (qsizetype k = 1; k < n; ++k) {
        QWidget* next = row[((forward ? from + k : from - k) % n + n) % n];
        const QList<QWidget*> controls = Controls(next);
        if (controls.isEmpty()) continue;
        (forward ? controls.first() : controls.last())
            ->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

void ChildArea::keepKeysSeenLater() {
    if (seenQueued_) return;
    seenQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            seenQueued_ = false;
            keepKeysSeen();
        },
        Qt::QueuedConnection);
}

void ChildArea::keepModalInFrontLater() {
    if (keepQueued_) return;
    keepQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            keepQueued_ = false;
            keepModalInFront();
        },
        Qt::QueuedConnection);
}

}  // namespace drimo::gui
