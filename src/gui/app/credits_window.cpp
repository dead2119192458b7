/*
 * Builds the credits window: three bold headings down the left, the credit names beside them on
 * the right, and an OK button whose click is passed on as the closed signal. Headings are in
 * English only when the language is "E". The names come from App_BuildCreditTexts in the given
 * language.
 */
#include "gui/app/credits_window.h"

#include <QPushButton>
#include <array>

#include "core/app/identity_texts.h"
#include "gui/app/labels.h"

namespace drimo::gui {

CreditsWindow::CreditsWindow(const std::string& language, QWidget* parent) : QWidget(parent) {
    setObjectName("s3_drimo");
    setAutoFillBackground(true);
    const bool e = language == "E";
    const auto names = App_BuildCreditTexts(language);
    // Positions and sizes are in twips. Each label is 240 high with font size 8, and only the
    // headings get the bold font.
    auto put = [this](const char* name, const std::string& text, int left, int top, int width,
                      bool bold) {
        ClickLabel* l =
            MakeLabel(this, name, QString::fromStdString(text), left, top, width, 240, 8);
        if (bold) l->setFont(SmallFont(8, true));
    };
    put("Label1", e ? "The QVZ system project:" : "Projekat QVZ sistema:", 240, 180, 3600, true);
    put("Label4", names[0], 3900, 180, 3600, false);
    put("Label2", e ? "The DRIMO simulator project:" : "Projekat DRIMO simulatora:", 240, 540, 3600,
        true);
    put("Label5", names[1], 3900, 540, 3600, false);
    put("Label3",
        e ? "Laboratory tasks were prepared by:" : "Laboratorijske vezbe su pripremili:", 240, 1020,
        3600, true);
    // The first and second names appear again under the lab-task heading, with a third name below
    // them, each row 280 lower.
    put("Label6", names[0], 3900, 1020, 3600, false);
    put("Label7", names[1], 3900, 1300, 3600, false);
    put("Label8", names[2], 3900, 1580, 3600, false);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Command1");
    PlaceTw(ok, 3270, 2040, 1215, 375);
    connect(ok, &QPushButton::clicked, this, &CreditsWindow::closed);
}

}  // namespace drimo::gui
