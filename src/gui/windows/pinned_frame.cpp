#include "gui/windows/pinned_frame.h"

#include <QAction>
#include <QEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>

namespace drimo::gui {

namespace {

constexpr const char* kPinName = "drimo_pin";
constexpr Qt::WindowStates kAway = Qt::WindowMinimized | Qt::WindowMaximized;

// Refuses what the frame would do to the window's place and state.
class Pin : public QObject {
  public:
    explicit Pin(QMdiSubWindow* sub) : QObject(sub), sub_(sub) {
        setObjectName(kPinName);
        sub->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != sub_) return false;
        switch (event->type()) {
            case QEvent::MouseMove:
                // A drag on the title bar or the border would move or size the window.
                return (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton) != 0;
            case QEvent::CursorChange:
                // The frame offers sizing by its border cursor; a border that cannot be dragged
                // shows none.
                if (sub_->testAttribute(Qt::WA_SetCursor) && Sizing(sub_->cursor().shape()))
                    sub_->unsetCursor();
                return false;
            case QEvent::WindowStateChange:
                // Nothing of the frame can minimise or maximise it any more; a way in that was
                // missed still finds the window back in its place. The frame has not left its
                // place yet when it is first told of the change.
                if ((sub_->windowState() & kAway) && !restoring_) {
                    restoring_ = true;
                    place_ = sub_->geometry();
                    QMetaObject::invokeMethod(this, &Pin::restore, Qt::QueuedConnection);
                }
                return false;
            default:
                return false;
        }
    }

  private:
    void restore() {
        restoring_ = false;
        sub_->showNormal();
        sub_->setGeometry(place_);
    }
    static bool Sizing(Qt::CursorShape shape) {
        return shape == Qt::SizeVerCursor || shape == Qt::SizeHorCursor ||
               shape == Qt::SizeBDiagCursor || shape == Qt::SizeFDiagCursor ||
               shape == Qt::SizeAllCursor;
    }

    QMdiSubWindow* sub_;
    QRect place_;
    bool restoring_ = false;
};

}  // namespace

void PinSubWindow(QMdiSubWindow* sub, bool closable) {
    Qt::WindowFlags flags = sub->windowFlags();
    if (!(flags & Qt::FramelessWindowHint)) {
        const bool visible = sub->isVisible();
        Qt::WindowFlags want = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (closable) want |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (flags != want) {
            sub->setWindowFlags(want);
            if (visible) sub->show();
        }
    }
    // The frame's menu (its icon, a right click on the title bar) keeps "Close" alone: its
    // "Move" and "Size" would start moving by the keyboard, the others change the state.
    if (QMenu* menu = sub->systemMenu()) {
        const QList<QAction*> actions = menu->actions();
        QAction* close = nullptr;
        for (QAction* a : actions) {
            if (!a->isSeparator()) close = a;  // "Close" is the menu's last item
        }
        for (QAction* a : actions) {
            if (a != close) menu->removeAction(a);
        }
        if (close && !closable) menu->removeAction(close);
        if (menu->actions().isEmpty()) sub->setSystemMenu(nullptr);
    }
    if (!IsPinned(sub)) new Pin(sub);
}

bool IsPinned(const QMdiSubWindow* sub) {
    return sub->findChild<QObject*>(kPinName, Qt::FindDirectChildrenOnly) != nullptr;
}

}  // namespace drimo::gui
