/*
 * Builds the splash window as a splash-screen widget of twip-placed labels on a dark blue
 * background. It then fills those labels from the identity texts of the chosen language. The
 * constructor leaves the text labels empty; setTexts writes them by object name and text reads any
 * of them back.
 */
#include "gui/app/small_windows.h"

#include <QFrame>

#include "core/app/app_title.h"
#include "core/app/identity_texts.h"
#include "gui/app/qt_text.h"

namespace drimo::gui {

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent, Qt::SplashScreen) {
    setObjectName("start");
    setAutoFillBackground(true);
    // The id selector keeps the background on the window itself, while every label gets white
    // text.
    setStyleSheet("QWidget#start { background: rgb(0,64,128); } QLabel { color: white; }");
    PlaceTw(this, 2350, 1900, 7255, 4300);
    auto* name = MakeLabel(this, "LabelName", "DRIMO", 300, 180, 3000, 660, 24);
    name->setFont(SmallFont(24, true));
    MakeLabel(this, "Label17", "-  LAB1", 3400, 420, 1500, 300, 11);
    MakeLabel(this, "Label1", "", 300, 960, 6655, 540, 9)->setWordWrap(true);
    // The same identity texts as the About box, caption and value side by side.
    const char* rows[][2] = {{"Label3", "Label10"},
                             {"Label18", "Label19"},
                             {"Label12", "Label5"},
                             {"Label13", "Label6"}};
    for (int i = 0; i < 4; ++i) {
        MakeLabel(this, rows[i][0], "", 300, 1620 + i * 270, 1900, 255, 8);
        MakeLabel(this, rows[i][1], "", 2250, 1620 + i * 270, 4700, 255, 8);
    }
    MakeLabel(this, "Label8", "", 300, 2820, 6655, 255, 8);
    MakeLabel(this, "Label9", "", 300, 3120, 6655, 480, 8)->setWordWrap(true);
}

void SplashWindow::setTexts(const std::string& language, const std::string& version, bool labMode) {
    const IdentityTexts t = App_IdentityTexts(language);
    // Looks labels up by object name; each name used here is created in the constructor.
    auto set = [this](const char* label, const std::string& text) {
        findChild<QLabel*>(label)->setText(Q(text));
    };
    set("Label1", t.description);
    set("Label3", t.simulatorLabel);
    set("Label10", t.simulatorAuthor);
    set("Label18", t.systemLabel);
    set("Label19", t.systemAuthor);
    set("Label12", t.dateCaption);
    set("Label5", t.date);
    set("Label13", t.versionCaption);
    set("Label6", version);
    set("Label8", t.institution);
    set("Label9", labMode ? t.labCredit : t.closing);
    findChild<QLabel*>("Label17")->setVisible(labMode);
}

QString SplashWindow::text(const char* label) const {
    auto* l = findChild<QLabel*>(label);
    // Returns an empty string for a name no label has.
    return l ? l->text() : QString();
}

}  // namespace drimo::gui
