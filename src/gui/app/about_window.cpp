/*
 * Lays out a fixed About panel of named, positioned labels. Their texts come from the identity
 * texts of the chosen language, except the product name, the lab mark and the version passed in.
 * Lab mode shows the mark and swaps the closing line for the lab credit. The OK button only emits
 * closed, so closing the window is left to whoever listens. text() reads any label back by its
 * object name.
 */
#include "gui/app/about_window.h"

#include <QPushButton>

#include "core/app/identity_texts.h"
#include "gui/app/labels.h"

namespace drimo::gui {

namespace {
// Converts a std::string to QString, which QString::fromStdString reads as UTF-8.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
}  // namespace

AboutWindow::AboutWindow(const std::string& language, const std::string& version, bool labMode,
                         QWidget* parent)
    : QWidget(parent) {
    setObjectName("v3_41");
    setAutoFillBackground(true);
    const IdentityTexts t = App_IdentityTexts(language);
    auto* name = MakeLabel(this, "Label14", "DRIMO", 240, 120, 3000, 480, 18);
    name->setFont(SmallFont(18, true));
    ClickLabel* d = MakeLabel(this, "Label1", Q(t.description), 240, 660, 6100, 480, 8);
    d->setWordWrap(true);
    MakeLabel(this, "Label3", Q(t.simulatorLabel), 240, 1260, 1800, 240, 8);
    MakeLabel(this, "Label10", Q(t.simulatorAuthor), 2100, 1260, 4200, 240, 8);
    MakeLabel(this, "Label18", Q(t.systemLabel), 240, 1560, 1800, 240, 8);
    MakeLabel(this, "Label19", Q(t.systemAuthor), 2100, 1560, 4200, 240, 8);
    MakeLabel(this, "Label12", Q(t.dateCaption), 240, 1920, 1800, 240, 8);
    MakeLabel(this, "Label5", Q(t.date), 2100, 1920, 2400, 240, 8);
    MakeLabel(this, "Label13", Q(t.versionCaption), 240, 2220, 1800, 240, 8);
    MakeLabel(this, "Label6", Q(version), 2100, 2220, 2400, 240, 8);
    ClickLabel* mark = MakeLabel(this, "Label15", "-  LAB1", 3300, 240, 1500, 300, 10);
    // The mark is always built, even when hidden, so text("Label15") still finds it outside lab
    // mode.
    mark->setVisible(labMode);
    ClickLabel* inst = MakeLabel(this, "Label8", Q(t.institution), 240, 2640, 6100, 240, 8);
    inst->setWordWrap(true);
    // In lab mode the closing line credits the lab tasks; in English it is a little wider.
    ClickLabel* closing = MakeLabel(this, "Label9", Q(labMode ? t.labCredit : t.closing), 240, 2940,
                                    labMode && language == "E" ? 6300 : 6100, 480, 8);
    closing->setWordWrap(true);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Command1");
    PlaceTw(ok, 5040, 3540, 1215, 375);
    connect(ok, &QPushButton::clicked, this, &AboutWindow::closed);
}

QString AboutWindow::text(const char* label) const {
    auto* l = findChild<ClickLabel*>(label);
    // Returns an empty QString when no ClickLabel child has that object name.
    return l ? l->text() : QString();
}

}  // namespace drimo::gui
