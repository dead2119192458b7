#pragma once
#include <QMainWindow>
#include <string>

class QMdiArea;

namespace drimo::gui {

// The program's one top-level window; every other window is a child in its MDI area.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    QMdiArea* childArea() const { return area_; }
    void applyTitle(const std::string& language, bool labMode);

private:
    QMdiArea* area_;
    std::string title_;
};

}  // namespace drimo::gui
