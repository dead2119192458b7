#include "app/small_windows.h"

#include <QFrame>

#include "app/app_title.h"
#include "app/languages.h"

namespace drimo::gui {

namespace {
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), int(s.size()));
}
}  // namespace

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent, Qt::SplashScreen) {
    setObjectName("start");
    setAutoFillBackground(true);
    setStyleSheet("QWidget#start { background: rgb(0,64,128); } QLabel { color: white; }");
    PlaceTw(this, 2350, 1900, 7255, 4300);
    auto* name = MakeLabel(this, "LabelName", "DRIMO", 300, 600, 6655, 900, 28);
    name->setFont(SmallFont(28, true));
    name->setAlignment(Qt::AlignCenter);
    auto* sys = MakeLabel(this, "LabelSystem", "", 300, 1700, 6655, 400, 11);
    sys->setAlignment(Qt::AlignCenter);
    auto* lab = MakeLabel(this, "LabelLab", "", 300, 2300, 6655, 400, 11);
    lab->setAlignment(Qt::AlignCenter);
    auto* ver = MakeLabel(this, "VersionLabel", "", 300, 3600, 6655, 300, 8);
    ver->setAlignment(Qt::AlignRight);
}

void SplashWindow::setTexts(const std::string& language, const std::string& version, bool labMode) {
    findChild<QLabel*>("LabelSystem")->setText(Q(SystemLongName(language)));
    findChild<QLabel*>("LabelLab")->setText(labMode ? "LAB1" : "");
    findChild<QLabel*>("VersionLabel")->setText(QString::fromStdString(version));
}

SystemMapWindow::SystemMapWindow(QWidget* parent) : QWidget(parent) {
    setObjectName("v3_sist");
    setAutoFillBackground(true);
    auto box = [this](const char* name, int left, int top, int width, int height) {
        auto* l = MakeLabel(this, name, "", left, top, width, height, 7);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        return l;
    };
    box("Label1", 120, 120, 900, 600);
    box("Label2", 1140, 120, 900, 600);
    box("Label4", 120, 1020, 1920, 300);
    box("Label5", 120, 2040, 1920, 300);
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < 4; ++i)
            box(QString("Label1%1_%2").arg(i + 1).arg(g).toUtf8().constData(), 120 + 480 * i,
                1380 + 1020 * g, 450, 255);
    clockBar_ = new QFrame(this);
    clockBar_->setObjectName("ClockBar");
    PlaceTw(clockBar_, 120, 2800, 1920, 300);
    static_cast<QFrame*>(clockBar_)->setFrameShape(QFrame::Box);
    cover_ = new QFrame(this);
    cover_->setObjectName("Frame99");
    cover_->setAutoFillBackground(true);
    PlaceTw(cover_, -500, -500, 5000, 6400);
    applyLanguage("S");
}

void SystemMapWindow::applyLanguage(const std::string& language) {
    if (language != "S" && language != "S_CE" && language != "E") return;
    const auto c = SystemWindowCaptions(language);
    const char* names[12] = {"Label1",    "Label2",    "Label4",    "Label5",
                             "Label11_0", "Label12_0", "Label13_0", "Label14_0",
                             "Label11_1", "Label12_1", "Label13_1", "Label14_1"};
    for (int i = 0; i < 12; ++i) findChild<QLabel*>(names[i])->setText(Q(c[i]));
}

void SystemMapWindow::setClockBarVisible(bool visible) {
    clockBar_->setVisible(visible);
}

void SystemMapWindow::setCovered(bool covered) {
    cover_->setVisible(covered);
    if (covered) cover_->raise();
}

QString SystemMapWindow::caption(const char* name) const {
    auto* l = findChild<QLabel*>(name);
    return l ? l->text() : QString();
}

SchematicPlaceholder::SchematicPlaceholder(int code, const QString& title, QWidget* parent)
    : QWidget(parent), code_(code) {
    setObjectName(QString("v3_%1").arg(code));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    auto* l = MakeLabel(this, "Title", title, 300, 300, 9000, 400, 10);
    l->setFont(SmallFont(10, true));
}

}  // namespace drimo::gui
