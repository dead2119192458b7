#include "gui/app/small_windows.h"

#include <QFrame>

#include "core/app/app_title.h"
#include "core/app/identity_texts.h"
#include "gui/app/qt_text.h"

namespace drimo::gui {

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
    auto* inst = MakeLabel(this, "Label8", "", 300, 2850, 6655, 300, 8);
    inst->setAlignment(Qt::AlignCenter);
    auto* closing = MakeLabel(this, "Label9", "", 300, 3150, 6655, 300, 8);
    closing->setAlignment(Qt::AlignCenter);
    auto* ver = MakeLabel(this, "VersionLabel", "", 300, 3600, 6655, 300, 8);
    ver->setAlignment(Qt::AlignRight);
}

void SplashWindow::setTexts(const std::string& language, const std::string& version, bool labMode) {
    findChild<QLabel*>("LabelSystem")->setText(Q(SystemLongName(language)));
    findChild<QLabel*>("LabelLab")->setText(labMode ? "LAB1" : "");
    findChild<QLabel*>("VersionLabel")->setText(QString::fromStdString(version));
    const IdentityTexts t = App_IdentityTexts(language);
    findChild<QLabel*>("Label8")->setText(Q(t.institution));
    findChild<QLabel*>("Label9")->setText(Q(labMode ? t.labCredit : t.closing));
}

}  // namespace drimo::gui
