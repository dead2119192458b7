#include "gui/app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QTimer>

#include "core/app/app_title.h"
#include "core/app/menu_state.h"
#include "core/app/startup.h"
#include "gui/app/twips.h"

namespace drimo::gui {

namespace {
constexpr int kMainTop = 0;
constexpr int kMainLeft = 0;

// A greyed title takes no access key: Alt and its letter neither highlight it nor take the keys
// from the window the student is in. A bar with every title greyed is switched off as a whole
// and takes no key at all, so the letters reach the menu bar of the window in front (the
// editor's) alone.
class MainMenuBar : public QMenuBar {
  public:
    explicit MainMenuBar(QWidget* parent) : QMenuBar(parent), guard_(new AltLetterGuard(this)) {
        QCoreApplication::instance()->installEventFilter(guard_);
    }
    ~MainMenuBar() override {
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(guard_);
    }

  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Shortcut) {
            const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
            bool usable = false;
            for (QAction* a : actions())
                if (a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == key)
                    usable = true;
            if (!usable) {
                event->accept();
                return true;
            }
        }
        return QMenuBar::event(event);
    }
    void actionEvent(QActionEvent* event) override {
        QMenuBar::actionEvent(event);
        bool any = false;
        for (QAction* a : actions()) any = any || (a->isVisible() && a->isEnabled());
        setEnabled(any);
    }

  private:
    // Alt and a letter are access keys, which the window's menus and controls take before the
    // key reaches the box that has the keys: one that none of them took types nothing, in
    // every window of the program, the file and printer dialogs included, so no name is
    // typed that nobody chose. An open menu takes its items' letters with Alt too.
    class AltLetterGuard : public QObject {
      public:
        explicit AltLetterGuard(QMenuBar* bar) : QObject(bar) {}

      protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() != QEvent::KeyPress) return false;
            auto* w = qobject_cast<QWidget*>(watched);
            if (!w || qobject_cast<QMenuBar*>(w) || qobject_cast<QMenu*>(w->window())) return false;
            const auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers m = key->modifiers();
            return (m & Qt::AltModifier) && !(m & Qt::ControlModifier) && !key->text().isEmpty() &&
                   key->text().at(0).isPrint();
        }
    };
    AltLetterGuard* guard_;
};

bool Tickable(std::string_view name) {
    return name == "M_View_ClockBar" || name == "M_View_SignalGraph" || name == "M_View_Serbian" ||
           name == "M_View_SerbianCE" || name == "M_View_English" ||
           name == "M_Utility_Statistics" || name == "M_Window_Status_bar";
}
}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), area_(new ChildArea(this)) {
    setObjectName("MDIForm1");
    area_->setObjectName("MDIClient");
    area_->setBackground(QColor(128, 128, 128));
    setCentralWidget(area_);
    // The place is the frame's, title bar included, as "Move window Top-Left" places it.
    resize(TwipsToPixels(kMainWidth), TwipsToPixels(kMainHeightWithStatus));
    move(TwipsToPixels(kMainLeft), TwipsToPixels(kMainTop));
    setMenuBar(new MainMenuBar(this));
    buildMenus();
    applyTitle("S", true);
}

void MainWindow::buildMenus() {
    QMenu* current = nullptr;
    for (const MenuItemDef& d : MenuTree()) {
        const QString name = QString::fromUtf8(d.name.data(), int(d.name.size()));
        const QString caption = QString::fromUtf8(d.caption.data(), int(d.caption.size()));
        if (d.parent.empty()) {
            // The menus belong to the window, not to the bar: the bar switched off as a whole
            // leaves their enabled states, and so the titles' own, as the model set them.
            current = new QMenu(caption, this);
            menuBar()->addMenu(current);
            current->setObjectName(name);
            current->menuAction()->setObjectName(name);
            menus_[name] = current;
            actions_[name] = current->menuAction();
            treeActions_.push_back(current->menuAction());
            shownCaptions_.emplace_back(d.caption);
            if (name == "M_Utility")
                connect(current, &QMenu::aboutToShow, this, &MainWindow::utilityMenuOpened);
            continue;
        }
        QAction* a = d.caption == "-" ? current->addSeparator() : current->addAction(caption);
        a->setObjectName(name);
        if (Tickable(d.name)) a->setCheckable(true);
        actions_[name] = a;
        treeActions_.push_back(a);
        shownCaptions_.emplace_back(d.caption);
        if (!a->isSeparator())
            connect(a, &QAction::triggered, this, [this, a, name] {
                // The tick is the model's to set; the click only reports. The tick the click
                // gave is taken back at once: a click that changes nothing (a language already
                // chosen) leaves the mark the model holds.
                if (a->isCheckable()) a->setChecked(!a->isChecked());
                Q_EMIT menuTriggered(name);
            });
    }
}

QAction* MainWindow::action(const QString& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* MainWindow::menu(const QString& name) const {
    auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

void MainWindow::syncMenus(const MenuModel& menus) {
    for (std::size_t i = 0; i < treeActions_.size(); ++i) {
        const MenuItemState& s = menus.ItemAt(i);
        QAction* a = treeActions_[i];
        // Only this function sets the texts; the setters below do nothing when nothing changes.
        if (!a->isSeparator() && s.caption != shownCaptions_[i]) {
            a->setText(QString::fromStdString(s.caption));
            shownCaptions_[i] = s.caption;
        }
        a->setEnabled(s.enabled);
        if (a->isCheckable()) a->setChecked(s.checked);
        a->setVisible(s.visible);
    }
}

void MainWindow::applyTitle(const std::string& language, bool labMode) {
    setTitle(App_MakeTitle(language, labMode, title_));
}

void MainWindow::setTitle(const std::string& title) {
    title_ = title;
    setWindowTitle(QString::fromStdString(title_));
    QCoreApplication::instance()->setApplicationName(QString::fromStdString(title_));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (allowClose_) {
        event->accept();
        return;
    }
    // The user's own close asks the exit question; the exit ends the program itself.
    event->ignore();
    Q_EMIT exitRequested();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (adjusting_ || isMinimized() || isMaximized()) return;
    const int wantW = TwipsToPixels(kMainWidth);
    const int hTw = height() * kTwipsPerPixel;
    const int wantTw = MainWindowHeightAfterResize(hTw, statusBarTicked_);
    const int wantH = wantTw == hTw ? height() : TwipsToPixels(wantTw);
    if (width() != wantW || height() != wantH) {
        adjusting_ = true;
        resize(wantW, wantH);
        adjusting_ = false;
    }
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMaximized())
        QTimer::singleShot(0, this, [this] { showNormal(); });
}

}  // namespace drimo::gui
