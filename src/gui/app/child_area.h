#pragma once
// The main window's area of child windows, and the rule of the program's modal windows in it.
#include <QMdiArea>
#include <functional>

class QMdiSubWindow;

namespace drimo::gui {

// Whether the Tab key stops at `w`: visible, enabled and taking the keys by Tab.
bool IsControl(const QWidget* w);

// Whether `w` is a control that shows the student it has the keys: a control, and not a child
// window's frame or the content that holds a window's controls, which show nothing.
bool ShowsKeys(const QWidget* w);

// The first control of a window (or of a frame in it) that the Tab key stops at; nullptr when
// it has none.
QWidget* FirstControl(QWidget* window);

// While a modal window of the program is open (a utility window, a system dialog, the editor),
// the student finishes it first: no key, click or frame button reaches, raises or activates a
// child window beneath it, the window keys (Ctrl+Tab, Ctrl+F6, with or without Shift) cycle
// nothing, and the keys stay inside the modal window. In every window of the area Enter
// presses the button that has the keys, as Space does. Whenever a child window comes or goes
// (a window change) and the keys are left where they show nothing (on nothing, on a frame, on
// a control that went), they go to the control the program names as their home; Tab and
// Shift+Tab from such a place go there too.
class ChildArea : public QMdiArea {
    Q_OBJECT
  public:
    explicit ChildArea(QWidget* parent = nullptr);
    ~ChildArea() override;

    // Names the modal window now open, nullptr when none; asked at every key and click, so it
    // must be cheap. The program's state decides, and this area keeps no copy of it.
    void setModalWindow(std::function<QMdiSubWindow*()> modal) { modal_ = std::move(modal); }
    QMdiSubWindow* modalWindow() const;
    // Names the control the keys go to when they rest where nothing shows them; nullptr when
    // there is none. Asked after a window change, not at every key.
    void setKeysHome(std::function<QWidget*()> home) { home_ = std::move(home); }
    // Names the windows' contents whose controls Tab goes round as one row, in order: from the
    // last control of one, Tab goes on to the first of the next that has any, and Shift+Tab
    // back; empty when Tab stays in each window. Asked at each Tab.
    void setTabRow(std::function<QList<QWidget*>()> row) { row_ = std::move(row); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class InputGuard;
    // True when the event must not reach its receiver.
    bool refuse(QObject* receiver, QEvent* event);
    // The modal window active, on top and holding the keys.
    void keepModalInFront();
    void keepModalInFrontLater();
    // The keys on a control that shows them: inside the modal window while one is open, else
    // where they are when they show there, else at their home.
    void keepKeysSeen();
    void keepKeysSeenLater();
    // Tab or Shift+Tab at the edge of a window of the row: the keys go on to the next window's
    // control; false when Tab goes on inside the window.
    bool tabAcrossRow(QWidget* focus, bool forward);

    std::function<QMdiSubWindow*()> modal_;
    std::function<QWidget*()> home_;
    std::function<QList<QWidget*>()> row_;
    InputGuard* input_;
    QMetaObject::Connection activated_, focusLost_;
    bool keeping_ = false;
    bool keepQueued_ = false;
    bool seenQueued_ = false;
};

}  // namespace drimo::gui
