#pragma once
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "app/labels.h"

namespace drimo::gui {

// The splash window "start": program name, system name, version and the lab-mode mark.
class SplashWindow : public QWidget {
    Q_OBJECT
  public:
    explicit SplashWindow(QWidget* parent = nullptr);
    void setTexts(const std::string& language, const std::string& version, bool labMode);
};

// The small permanent block map v3_sist: the captions that follow the language and the clock
// bar; the map itself is drawn by the system window's own view.
class SystemMapWindow : public QWidget {
    Q_OBJECT
  public:
    explicit SystemMapWindow(QWidget* parent = nullptr);
    void applyLanguage(const std::string& language);
    void setClockBarVisible(bool visible);
    void setCovered(bool covered);
    QString caption(const char* name) const;

  private:
    QWidget* cover_;
    QWidget* clockBar_;
};

// A schematic window until its drawn view takes its place: its name and component title.
class SchematicPlaceholder : public QWidget {
    Q_OBJECT
  public:
    SchematicPlaceholder(int code, const QString& title, QWidget* parent = nullptr);
    int code() const { return code_; }

  private:
    int code_;
};

// A child window whose closing by the title bar runs the window's own closing protocol, so the
// program is never left disabled behind a closed utility window.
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
        if (!unloading_ && onUserClose) {
            // The protocol unloads the window itself, once this close has been refused.
            e->ignore();
            QTimer::singleShot(0, this, onUserClose);
            return;
        }
        QMdiSubWindow::closeEvent(e);
    }

  private:
    bool unloading_ = false;
};

}  // namespace drimo::gui
