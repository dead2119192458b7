#pragma once
#include <QMainWindow>
#include <QString>
#include <map>
#include <string>
#include <vector>

#include "gui/app/child_area.h"

class QAction;
class QMenu;

namespace drimo {
class MenuModel;
}

namespace drimo::gui {

// The program's one top-level window; every other window is a child in its MDI area.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);

    ChildArea* childArea() const { return area_; }
    void applyTitle(const std::string& language, bool labMode);
    void setTitle(const std::string& title);
    const std::string& title() const { return title_; }

    // The menu bar follows the model: captions, enabled states, ticks and visibility.
    void syncMenus(const MenuModel& menus);
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;

    // The height rule of a resize needs the tick of "&Status bar".
    void setStatusBarTicked(bool ticked) { statusBarTicked_ = ticked; }
    // Lets the program end; until then the user's close only asks to exit.
    void allowClose() { allowClose_ = true; }

  Q_SIGNALS:
    void menuTriggered(const QString& name);
    void utilityMenuOpened();
    void exitRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildMenus();

    ChildArea* area_;
    std::string title_;
    std::map<QString, QAction*> actions_;
    std::map<QString, QMenu*> menus_;
    // By place in MenuTree(): the action, and the caption it was last given (the menus are
    // brought in line after every change of the model, nearly always with little to change).
    std::vector<QAction*> treeActions_;
    std::vector<std::string> shownCaptions_;
    bool statusBarTicked_ = true;
    bool allowClose_ = false;
    bool adjusting_ = false;
};

}  // namespace drimo::gui
