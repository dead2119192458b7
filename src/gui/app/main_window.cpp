#include "app/main_window.h"

#include <QMdiArea>

#include "app/app_title.h"
#include "app/twips.h"

namespace drimo::gui {

namespace {
// Top, left, height (with the status bar) and width of the main window, in twips.
constexpr int kMainTop = 0;
constexpr int kMainLeft = 0;
constexpr int kMainHeight = 9200;
constexpr int kMainWidth = 12000;
}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), area_(new QMdiArea(this)) {
    setObjectName("MDIForm1");
    setCentralWidget(area_);
    setGeometry(TwipsToPixels(kMainLeft), TwipsToPixels(kMainTop), TwipsToPixels(kMainWidth),
                TwipsToPixels(kMainHeight));
    applyTitle("S", true);
}

void MainWindow::applyTitle(const std::string& language, bool labMode) {
    title_ = App_MakeTitle(language, labMode, title_);
    setWindowTitle(QString::fromStdString(title_));
}

}  // namespace drimo::gui
