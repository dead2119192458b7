#pragma once
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "gui/app/labels.h"

namespace drimo::gui {

// The splash window "start": the program's name and the identity texts the About box shows,
// with the lab-mode mark.
class SplashWindow : public QWidget {
    Q_OBJECT
  public:
    explicit SplashWindow(QWidget* parent = nullptr);
    void setTexts(const std::string& language, const std::string& version, bool labMode);
    QString text(const char* label) const;
};

// A child window whose closing by the title bar runs the window's own closing protocol, so the
// program is never left disabled behind a closed utility window. A window with no protocol
// refuses such a close: only the program unloads it.
class ProtocolSubWindow : public QMdiSubWindow {
    Q_OBJECT
  public:
    using QMdiSubWindow::QMdiSubWindow;
    std::function<void()> onUserClose;
    // The program's own unload: no protocol.
    void unload() {
        unloading_ = true;
        close();
    }

  protected:
    void closeEvent(QCloseEvent* e) override {
        if (!unloading_) {
            // The protocol unloads the window itself, once this close has been refused.
            e->ignore();
            if (onUserClose) QTimer::singleShot(0, this, onUserClose);
            return;
        }
        QMdiSubWindow::closeEvent(e);
    }

  private:
    bool unloading_ = false;
};

}  // namespace drimo::gui
