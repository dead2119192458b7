/*
 * Builds the STEP panel at fixed twip positions: group titles, a read-only step text, three boxed
 * status labels (PC, counter, clock), ten command buttons, a hidden Set button and four hidden
 * radio options. The panel runs no command itself: each push button's click is emitted as
 * command() with the button's object name, and a chosen option as optionChosen() with its number 1
 * to 4. showPageOptions and showLabels swap the two lower status boxes for the options, and
 * pageOptionsShown reads that state from whether the counter label is hidden. An application-wide
 * focus hook keeps lastKeys_ on the panel's control that last held the keys.
 */
#include "gui/app/step_panel.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>

#include "core/lang/language.h"

namespace drimo::gui {

namespace {

// Creates a push button under its control name, so the constructor's loop can report it by that
// name and button() can find it again; the geometry is in twips, e.g. left 6300 becomes 420
// pixels.
QPushButton* Button(QWidget* parent, const char* name, const char* text, int left, int top,
                    int width, int height) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFont(SmallFont(8));
    PlaceTw(b, left, top, width, height);
    return b;
}

// A plain boxed frame; its object name lets showPageOptions and showLabels find the two lower
// boxes again by name.
QFrame* Box(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    PlaceTw(f, left, top, width, height);
    return f;
}

}  // namespace

StepPanel::StepPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("v3_34");
    // Only a focus change into one of the panel's descendants updates lastKeys_; focus moving
    // elsewhere leaves the last one in place, and the QPointer turns null if that control is
    // destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now)) lastKeys_ = now;
    });
    setAutoFillBackground(true);
    MakeLabel(this, "Label1_0", "Info", 2940, 0, 600, 210)->setFont(SmallFont(8, true));
    MakeLabel(this, "Label1_1", "Sequence", 1995, 195, 900, 225);
    MakeLabel(this, "Label1_2", "Status", 5250, 200, 900, 225);
    MakeLabel(this, "Label1_3", "Command", 7455, 0, 900, 210)->setFont(SmallFont(8, true));
    MakeLabel(this, "Label1_4", "Navigation", 6405, 200, 1000, 225);
    MakeLabel(this, "Label1_5", "Misc", 7770, 200, 600, 225);
    MakeLabel(this, "Label1_6", "Simulation", 8610, 200, 950, 225);

    text1_ = new QPlainTextEdit("T0:_", this);
    text1_->setObjectName("Text1");
    // The texts' blanks were counted for a face whose blank is half a letter wide: in this one
    // a continued line starts under the signals it continues, and a line of signals fits.
    text1_->setFont(SmallFont(8));
    text1_->setReadOnly(true);  // KeyInputAllowed stays 0: typing changes nothing
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ShowKeysFrame(text1_);
    // Installed on the text edit itself, the filter below sees each key press before the edit
    // handles it.
    text1_->installEventFilter(this);
    PlaceTw(text1_, 60, 450, 4790, 1055);

    // Three boxes 370 twips apart (tops 470, 840 and 1210), named Shape3_0 to Shape3_2; the PC
    // label sits in the first, the counter and clock labels in the two that the page options hide.
    for (int i = 0; i < 3; ++i)
        Box(this, QString("Shape3_%1").arg(i), 4970, 470 + 370 * i, 1215, 300);
    label3D5_ = MakeLabel(this, "Label3D5", "PC = ", 4975, 505, 1175, 225);
    label3D2_ = MakeLabel(this, "Label3D2", "---", 4975, 880, 1175, 225);
    label3D1_ = MakeLabel(this, "Label3D1", "Tclk = ", 4975, 1255, 1175, 225);
    for (ClickLabel* l : {label3D5_, label3D2_, label3D1_}) {
        QFont f("DejaVu Sans Mono");
        f.setPointSize(8);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
    }

    Button(this, step_button::kUp, "UP", 6300, 450, 1200, 330);
    Button(this, step_button::kParameters, "Parameters", 6300, 810, 1200, 330);
    Button(this, step_button::kMain, "Main", 6300, 1230, 945, 270);
    Button(this, step_button::kMore, "More", 7620, 450, 820, 330);
    Button(this, step_button::kClear, "Clear", 7620, 810, 820, 330);
    Button(this, step_button::kHelp, "Help", 7620, 1170, 820, 330);
    Button(this, step_button::kClkPlus, "Clk+", 8595, 450, 925, 330);
    Button(this, step_button::kInsPlus, "Ins+", 8595, 810, 925, 330);
    Button(this, step_button::kPrgPlus, "Prg+", 8595, 1170, 925, 330);
    // The Set button sits in the Status group, where the page options take the labels' place.
    auto* set = Button(this, step_button::kSetPage, step_button::kSetCaption, 4200, 90, 645, 330);
    // The Set button starts hidden; being a push button, it is still picked up by the loop below
    // and reports its clicks like the others.
    set->hide();
    // Runs after every button exists, so each one, Set included, is connected; a button created
    // after this loop would emit nothing. The name is captured by value, so Clk+ emits Command1.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        const QString name = b->objectName();
        connect(b, &QPushButton::clicked, this, [this, name] { Q_EMIT command(name); });
    }
    // In the two lower Status boxes, which hide while the options show; the PC box stays clear.
    // Four rows fit between the PC box and the panel's bottom edge with a small round mark.
    static constexpr int kOptionTop[4] = {800, 995, 1190, 1385};
    // Rows at 800 to 1385 twips become 53, 66, 79 and 92 pixels, each 13 pixels high, over the
    // counter and clock boxes, which run from 840 to 1510 twips.
    for (int k = 0; k < 4; ++k) {
        auto* o = new QRadioButton(QString("SET %1").arg(k + 1), this);
        o->setObjectName(QString("Option%1").arg(k + 1));
        o->setFont(SmallFont(7));
        o->setStyleSheet(
            "QRadioButton { spacing: 3px; } QRadioButton::indicator { width: 9px; height: 9px; }");
        // Placed over the two counter labels, which they replace while shown.
        PlaceTw(o, 4975, kOptionTop[k], 1215, 195);
        o->hide();
        options_[k] = o;
        // k is captured per option, so option k emits k + 1, the same 1-based number that option()
        // takes.
        connect(o, &QRadioButton::clicked, this, [this, k] { Q_EMIT optionChosen(k + 1); });
        // Checking an option moves the Tab stop to it; an option losing its check changes nothing
        // here.
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) placeOptionsTabStop();
        });
    }
}

// Three passes over the four options: the checked one among those not hidden is the stop; failing
// that, the first one not hidden; then the stop gains Qt::TabFocus and every other option loses
// it, their other focus bits kept. isHidden reads the options' own hide flags, so the result is
// the same whether or not the panel is on screen. With every option hidden, none keeps TabFocus.
void StepPanel::placeOptionsTabStop() {
    // A round group takes Tab at the one option that last had the keys; hidden with the page
    // of another window, it would leave the shown options out of the Tab order. Tab comes to
    // the chosen option, or to the first one shown.
    QRadioButton* stop = nullptr;
    for (QRadioButton* o : options_)
        if (!o->isHidden() && o->isChecked()) stop = o;
    for (QRadioButton* o : options_)
        if (!stop && !o->isHidden()) stop = o;
    for (QRadioButton* o : options_) {
        const int policy = o->focusPolicy();
        o->setFocusPolicy(
            Qt::FocusPolicy(o == stop ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
    }
}

// Looks the button up by object name, one of the step_button names; an unknown name gives nullptr.
QPushButton* StepPanel::button(const char* name) const {
    return findChild<QPushButton*>(name);
}

void StepPanel::setStepText(const QString& text) {
    text1_->setPlainText(text);
}

// Hides the counter and clock labels and their boxes, leaving the PC box, then shows the first
// count options: with count 2, options 1 and 2 show while 3 and 4 stay hidden with their captions
// set. A count of 0 or less shows no option, though the labels stay hidden. The Tab stop is
// computed last, once visibility is final.
void StepPanel::showPageOptions(const std::array<QString, 4>& captions, int count) {
    label3D1_->hide();
    label3D2_->hide();
    for (const char* box : {"Shape3_1", "Shape3_2"}) {
        if (QWidget* w = findChild<QWidget*>(box)) w->hide();
    }
    for (int k = 0; k < 4; ++k) {
        options_[k]->setText(captions[k]);
        options_[k]->setVisible(k < count);
    }
    placeOptionsTabStop();
}

// While the labels show, the captions are only stored in the hidden options and count is not used
// until the next showPageOptions; while the options show, they are redone at once with the new
// count.
void StepPanel::setPageCaptions(const std::array<QString, 4>& captions, int count) {
    if (pageOptionsShown()) {
        showPageOptions(captions, count);
        return;
    }
    for (int k = 0; k < 4; ++k) options_[k]->setText(captions[k]);
}

// The reverse of showPageOptions; the options keep their checks and captions, and the Set button
// is not touched.
void StepPanel::showLabels() {
    for (QRadioButton* o : options_) o->hide();
    for (const char* box : {"Shape3_1", "Shape3_2"}) {
        if (QWidget* w = findChild<QWidget*>(box)) w->show();
    }
    label3D1_->show();
    label3D2_->show();
}

// Returning true consumes the key so the text never sees it; returning false lets the edit scroll
// with it and lets Tab and Shift+Tab move the focus on.
bool StepPanel::eventFilter(QObject* o, QEvent* e) {
    if (o == text1_ && e->type() == QEvent::KeyPress) {
        // Nothing typed gets in; the keys that move through the text scroll it, and Tab and
        // Shift+Tab go on to the panel's buttons.
        switch (static_cast<QKeyEvent*>(e)->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
                return false;
            default:
                // Every other key, letters and key combinations included, stops here.
                return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Picks one of three fixed twenty-line tables by language code and joins its lines with CR LF.
QString StepHelpText(const std::string& language) {
    static const char* const kS[] = {"Kretanje:",
                                     "    Up             - Poziv ekrana sa hijerarhijski",
                                     "                        visim nivoom hardvera.",
                                     "    CPU hierar./Parameters",
                                     "                      - Izbor prikaza na visenamenskom",
                                     "                        prozoru (desno-sredina).",
                                     "    Main          - Povratak na uvodni ekran.",
                                     "",
                                     "Simulator:",
                                     "    Clk+    - Izvrsavanje JEDNE/n mikroinstrukcije(a).",
                                     "    Ins+    - Izvrsavanje JEDNE/n instrukcije(a).",
                                     "    Prg+    - Izvrsavanje asemblerskog programa.",
                                     "    Clear   - Pocetno stanje simulatora.",
                                     "",
                                     "Dodatne funkcije:",
                                     "    More   - Dodatne funkcije.",
                                     "    Help    - Ovaj tekst.",
                                     "",
                                     "Paneli prikazuju informacije o trenutnom",
                                     "stanju najvaznijih velicina simulatora."};
    // The same lines as kS, written with diacritic letters and stored as UTF-8.
    static const char* const kSce[] = {"Kretanje:",
                                       "    Up             - Poziv ekrana sa hijerarhijski",
                                       "                        višim nivoom hardvera.",
                                       "    CPU hierar./Parameters",
                                       "                      - Izbor prikaza na višenamenskom",
                                       "                        prozoru (desno-sredina).",
                                       "    Main          - Povratak na uvodni ekran.",
                                       "",
                                       "Simulator:",
                                       "    Clk+    - Izvršavanje JEDNE/n mikroinstrukcije(a).",
                                       "    Ins+    - Izvršavanje JEDNE/n instrukcije(a).",
                                       "    Prg+    - Izvršavanje asemblerskog programa.",
                                       "    Clear   - Početno stanje simulatora.",
                                       "",
                                       "Dodatne funkcije:",
                                       "    More   - Dodatne funkcije.",
                                       "    Help    - Ovaj tekst.",
                                       "",
                                       "Paneli prikazuju informacije o trenutnom",
                                       "stanju najvažnijih veličina simulatora."};
    static const char* const kE[] = {"Navigation:",
                                     "    Up             - Move Up in the hardware hierarchy",
                                     "    CPU hierar./Parameters",
                                     "                      - Change content of the auxiliary",
                                     "                        window (right-middle)",
                                     "    Main          - Go to the main screen",
                                     "",
                                     "Simulator:",
                                     "    Clk+    - Run ONE/n microinstruction(s)",
                                     "    Ins+    - Run ONE/n instruction(s)",
                                     "    Prg+    - Run ALL assembly program",
                                     "    Clear   - Clear current simulation",
                                     "",
                                     "Auxiliary function:",
                                     "    More   - Go to the auxiliary function screen",
                                     "    Help    - This text",
                                     "",
                                     "Panels (Status) and text box (Sequence)",
                                     "show information about current state",
                                     "of the more important values"};
    const char* const* lines = nullptr;
    // Codes are compared exactly against S_CE, E and S; any other code finds no table and gives an
    // empty QString.
    if (language == "S_CE")
        lines = kSce;
    else if (language == "E")
        lines = kE;
    else if (language == "S")
        lines = kS;
    if (!lines) return {};
    QStringList out;
    // The count is fixed at 20: each table holds exactly twenty entries, and a shorter one would
    // be read past its end. fromUtf8 keeps the diacritic letters of the S_CE table.
    for (int i = 0; i < 20; ++i) out << QString::fromUtf8(lines[i]);
    return out.join("\r\n");
}

}  // namespace drimo::gui
