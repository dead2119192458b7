/*
 * Runs the complete-initialization panel over the simulation's parameters. It shows either a
 * picture of three unit daisy chains, a fault unit and four control-unit kind buttons, or, after
 * one button swaps them, the clock and access service frames with a rules box. The widgets only
 * show values and pass edits on: every edit goes through a Cfg_ function on params_, which holds
 * an edited set beside the start and working values. Number boxes filter typed keys in
 * eventFilter, run a change rule on textChanged and a leave rule when they lose focus. Each
 * frame's Restore button is set from a Cfg_ check, and Restore all follows those three. Exit, Save
 * QVZ and Open QVZ go through applyEdited first, which may ask before clearing a simulation
 * already under way.
 */
#include "gui/config/complete_init_dialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "core/app/simulation.h"
#include "core/config/config_host.h"
#include "core/lang/language.h"
#include "gui/app/child_area.h"
#include "gui/app/detach_children.h"
#include "gui/app/labels.h"
#include "gui/app/twips.h"

namespace drimo::gui {

namespace {

// Reads exactly s.size() bytes as UTF-8, so a view that is not zero-terminated converts correctly.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Which characters a number box lets through when typed.
enum class KeySet { None, Digits, Binary };
// MakeBox stores a box's KeySet as an int under this dynamic property name, and eventFilter reads
// it back to judge each typed character.
const char* kKeySet = "drimoKeySet";

// Geometry is given in twips and placed through PlaceTw. The label belongs to its parent widget,
// and the text is left-aligned and vertically centred unless the caller says otherwise.
QLabel* MakeLabel(QWidget* parent, const QString& text, int l, int t, int w, int h,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(align);
    PlaceTw(label, l, t, w, h);
    return label;
}

// StrongFocus lets the button take the keys both by Tab and by a click, so a Restore can hold
// focus when it greys itself out (see focusNextPrevChild).
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int l, int t, int w,
                        int h) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::StrongFocus);
    PlaceTw(b, l, t, w, h);
    return b;
}

// A right-aligned line edit capped at maxLength characters and tagged with its KeySet. A box
// tagged None is made read-only, so it takes no typing at all.
QLineEdit* MakeBox(QWidget* parent, const QString& name, int maxLength, KeySet keys, int l, int t,
                   int w, int h) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    box->setAlignment(Qt::AlignRight);
    box->setProperty(kKeySet, static_cast<int>(keys));
    // Boxes that take no keys can still be scrolled and selected.
    box->setReadOnly(keys == KeySet::None);
    PlaceTw(box, l, t, w, h);
    return box;
}

// Builds a control-array style name, for example Indexed("Text1", 2) gives "Text1(2)". button()
// and other lookups by objectName depend on these exact names.
QString Indexed(const char* name, int i) {
    return QString("%1(%2)").arg(name).arg(i);
}

// The groups of the unit chains in picture order (top to bottom) with their captions.
struct ChainRow {
    // Which chain this row draws; units_ is indexed by this value cast to size_t, not by the row's
    // place in kChains.
    IoGroup group;
    const char* image;  // control array of the pictures
    const char* sce;    // caption prefix in Serbian
    const char* e;      // in English
};
// The order here fixes the drawing rows in buildPicture (DMA in row 0 at the top, KP1 at the
// bottom) and the Tab order through the pictures.
constexpr ChainRow kChains[] = {{IoGroup::DMA, "Image4", "DMA1.", "DMA1."},
                                {IoGroup::KP2, "Image3", "KP2.", "PC2."},
                                {IoGroup::KP1, "Image2", "KP1.", "PC1."}};

// Access frame rows: DeviceNumber in visual order.
constexpr int kAccessRows[] = {9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8};

// Traced: device 6 is past 4, so the group is 2 and k is 6-4 = 2, giving "KP2.2", or "PC2.2" in
// English. A DMA device d shows as "DMA1.(d-8)" in every language.
QString UnitName(int device, bool english) {
    if (device >= kFirstDmaDevice) return QString("DMA1.%1").arg(device - 8);
    const int group = device <= 4 ? 1 : 2;
    const int k = device <= 4 ? device : device - 4;
    return QString("%1%2.%3").arg(english ? "PC" : "KP").arg(group).arg(k);
}

// Device number of unit 1 in a chain. showServiceFrame turns it into a zero-based array index with
// FirstDevice(g)+k-2; for example, KP2 unit 3 gives 5+3-2 = 6, the slot of device 7.
int FirstDevice(IoGroup g) {
    return g == IoGroup::KP1 ? 1 : g == IoGroup::KP2 ? 5 : kFirstDmaDevice;
}

}  // namespace

// ---- rules text ----------------------------------------------------------------------------

std::string RulesText(std::string_view language) {
    // "E" picks the English lines and "S_CE" the Serbian with diacritics; any other value gets the
    // Serbian without them. Every line ends in CR LF.
    const bool e = language == "E";
    const bool sce = language == "S_CE";
    // RulesShown reads this eight-blank indent back: a line whose text starts deeper than it
    // counts as a continuation line.
    const std::string pad(8, ' ');
    std::string out;
    // Each line ends with CR LF, even an empty one, so the finished text always ends in a line
    // break that RulesShown drops after splitting.
    auto line = [&](std::string_view s, bool indented) {
        if (indented) out += pad;
        out += s;
        out += "\r\n";
    };
    line("Clock service:", false);
    if (e) {
        line("System clock: 1. Is not changeable.", true);
        line("Clock stop:     1. At least ONE Clock stop is mandatory.", true);
        line("Clock:            1. Clock = n * System clock, where n is integer.", true);
    } else {
        line("System clock: 1. Nije promenljiv.", true);
        line("Clock stop:     1. Jedan Clock stop aktivnog modula je obavezan.", true);
        line("Clock:            1. Clock = n * System clock,  gde je n-ceo broj.", true);
    }
    // Clock rules 2 to 4 and the "Access service:" heading are the same in every language; only
    // the lines before and after them differ.
    line("                     2. Clock >= 2 * System clock.", true);
    line("                     3. Clock <= 48 * System clock.", true);
    line("                     4. CLKcpu <= 2 * CLKdma.", true);
    line("Access service:", false);
    if (e) {
        line("Access time:      1. Integer number of clocks for this module.", true);
        line("Address:            1. Module address must be unique.", true);
        line("intr impuls:         1. Integer number of clocks for this module.", true);
        line("Memory access:  1. Integer number of clocks for memory module.", true);
        line("Fault Unit:          1. for time_ON = 0 signal inm will be always equal 0.", true);
        line("", false);
        line("NOTE: for every parameters that do not respect this rules will be back", false);
        line("       start values from entering in this screen, or rounded values.", true);
        // English returns here. Everything below is Serbian, and sce changes only the lines that
        // differ by diacritics.
        return out;
    }
    line("Access time:      1. Ceo broj taktova uredjaja na koji se parametar odnosi.", true);
    line("Address:            1. Adresa uredjaja mora biti jedinstvena.", true);
    line("intr impuls:         1. Ceo broj taktova uredjaja na koji se parametar odnosi.", true);
    line("Memory access:  1. Ceo broj taktova memorijskog modula.", true);
    line(sce ? "Fault Unit:          1. time_ON > 0 ili signal inm=1 nikada neće biti generisan."
             : "Fault Unit:          1. time_ON > 0 ili signal inm=1 nikada nece biti generisan.",
         true);
    line("", false);
    line("NAPOMENA: za sve parametare koji ne ispunjavaju gore navedena pravila automatski", false);
    line(sce ? "           se dodeljuju startne vrednosti sa ulaska u ovu formu, ili odgovarajuće"
             : "           se dodeljuju startne vrednosti sa ulaska u ovu formu, ili odgovarajuce",
         true);
    line(sce ? "           zaokružene vrednosti." : "           zaokruzene vrednosti.", true);
    return out;
}

// The rules' blanks line their second column up only in the face they were counted for. The box
// shows each line's heading, then a tab to one stop after the widest heading, then the rest: a
// line that continues the one above starts its text at that stop too.
struct RulesColumns {
    QString text;
    qreal tabStop = 0;
};

// Splits at CR LF and drops the empty piece left by the final break. It then finds each line's
// first non-blank position and turns the line into heading, tab and rest. The tab stop comes out
// as the widest heading plus two space widths, rounded up.
RulesColumns RulesShown(const QString& rules, const QFont& font) {
    const QFontMetricsF fm(font);
    const QString indent(8, ' ');
    QStringList lines = rules.split("\r\n");
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    RulesColumns out;
    qreal widest = 0;
    QStringList shown;
    for (const QString& line : lines) {
        const qsizetype lead = line.indexOf(QRegularExpression("\\S"));
        QString head, rest;
        // Traced: "Clock stop:     1. ..." after the eight-blank pad has lead 8, which is not
        // above 8, so it falls to the colon rule. The line below it, "2. Clock >= ...", starts at
        // 8+21 = 29, so its head is just the eight blanks and its text goes to the same tab stop.
        if (lead > indent.size()) {
            head = indent;
            rest = line.mid(lead);
        } else if (lead >= 0) {
            // The colon must be followed by blanks and then text. A heading that ends in a bare
            // colon, such as "Clock service:", does not match and is shown whole.
            const QRegularExpressionMatch m = QRegularExpression(": +(?=\\S)").match(line, lead);
            if (m.hasMatch()) {
                head = line.left(m.capturedStart() + 1);
                rest = line.mid(m.capturedEnd());
            }
        }
        // Blank lines (lead -1) and headings with nothing after the colon keep their own spacing
        // and do not count toward the widest heading.
        if (rest.isEmpty()) {
            shown << line;
            continue;
        }
        widest = std::max(widest, fm.horizontalAdvance(head));
        shown << head + '\t' + rest;
    }
    // Joined with LF only, because the result goes into a plain-text box, not to a file.
    out.text = shown.join('\n');
    // For example, a widest heading of 101.3 units with spaces 3.2 wide gives ceil(107.7) = 108.
    out.tabStop = std::ceil(widest + 2 * fm.horizontalAdvance(' '));
    return out;
}

// ---- unit picture --------------------------------------------------------------------------

UnitPicture::UnitPicture(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption) {
    // The name uses the same control-array form as the other widgets. StrongFocus lets Tab and
    // clicks reach the picture, so keyPressEvent can act on it.
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
}

void UnitPicture::setCrossed(bool crossed) {
    crossed_ = crossed;
    update();
}

void UnitPicture::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void UnitPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline is drawn 1.5 pixels inside the edge, so a 1.2-pixel antialiased pen is not
    // clipped by the widget's border.
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(isEnabled() ? Qt::black : Qt::gray, 1.2));
    // A light grey fill marks a unit that is absent, and light green one that is present.
    p.setBrush(crossed_ ? QColor("#e8e8e8") : QColor("#c8f0c8"));
    p.drawRoundedRect(r, 4, 4);
    QFont f = font();
    // The caption uses a fixed 7.5-point bold face whatever font the widget inherits, so it fits
    // the small picture.
    f.setPointSizeF(7.5);
    f.setBold(true);
    p.setFont(f);
    if (crossed_) {
        // Two red lines across the picture: the unit is not fitted. Its name stays readable on
        // a plate over the cross, so the student sees which unit a click adds.
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
        // The plate is the caption's bounding box when centred in r, padded by 3 pixels across and
        // 2 down, then drawn before the text so the text lands on top of it.
        const QRectF text = QFontMetricsF(f).boundingRect(r, Qt::AlignCenter, caption_);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(text.adjusted(-3, -2, 3, 2), 2, 2);
    }
    p.setPen(isEnabled() ? QColor(Qt::black) : QColor(Qt::darkGray));
    p.drawText(r, Qt::AlignCenter, caption_);
    if (hasFocus()) {
        // Inside the border, as a button shows the keys; also when they came with the dialog or
        // a click, as the buttons beside it show them. Dark blue, solid and two pixels wide: the
        // style's own frame fades into the green of a present unit, this one stands out from it
        // as from the grey of an absent one.
        p.setPen(QPen(QColor("#1a4680"), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), 3, 3);
    }
}

// Fires on the press of the left button only; the release and other buttons do nothing.
void UnitPicture::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Q_EMIT clicked();
}

// Space, Return and Enter work like a left click; every other key is passed to QWidget's own
// handling.
void UnitPicture::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // One unit a press: a held key does not run along the chain.
            if (!event->isAutoRepeat()) Q_EMIT clicked();
            break;
        default:
            QWidget::keyPressEvent(event);
    }
}

// ---- the dialog ----------------------------------------------------------------------------

CompleteInitDialog::CompleteInitDialog(Simulation& sim, CompleteInitHooks hooks, QWidget* parent)
    : QWidget(parent), sim_(sim), params_(sim.params), hooks_(std::move(hooks)) {
    // build() must run before the loading below, because every later step writes into the widgets
    // it creates.
    setObjectName("s3_2");
    build();

    // Load.
    DisplayState& live = sim_.Display();
    // The simulation counts as not started while its time text is exactly "0" (see shownTimeZero).
    if (shownTimeZero()) {
        // Nothing simulated yet: the pages chosen in the paged windows become their start pages.
        DisplayState& start = params_.StartValues.Display;
        start.GprPage = live.GprPage;
        start.FlogPage = live.FlogPage;
        start.FshfPage = live.FshfPage;
        start.FzonePage = live.FzonePage;
    }
    // A value of 1 opens the dialog on the service frames and rules box, and any other value opens
    // it on the picture. view_ always names the view it would switch to.
    const bool services = live.ServicesViewShown == 1;
    clockFrame_->setVisible(services);
    accessFrame_->setVisible(services);
    rules_->setVisible(services);
    picture_->setVisible(!services);
    view_->setText(services ? "Configuration" : "Services");
    // Captions go on before the fills, and the rules are measured in rules_'s own font, which
    // build set to 7.5 points, so the tab stop matches what the box draws.
    applyLanguage();
    const RulesColumns rules = RulesShown(Q(RulesText(hooks_.language())), rules_->font());
    rules_->setTabStopDistance(rules.tabStop);
    rules_->setPlainText(rules.text);
    // These run before drawUnitChains and the fills, which all read params_.EditedParameters.
    params_.Cfg_TakeClocksToEdit();
    params_.Cfg_TakeTimesToEdit();
    drawUnitChains();
    // Each box written by these fills raises textChanged or toggled and runs that box's rule. That
    // is why the Restore buttons are reset below, after the fills.
    fillClockFrame();
    fillAccessFrame();
    showServiceFrame();
    // The form is stored with every Restore disabled; the fill has written the boxes.
    for (QPushButton* b : {restoreUnits_, restoreClocks_, restoreAccess_}) b->setEnabled(false);
    // The three checks then set each Restore button from its Cfg_ comparison, and updateRestoreAll
    // sets Restore all from them.
    checkUnitChanges();
    checkClockChanges();
    checkAccessChanges();
}

bool CompleteInitDialog::english() const {
    return hooks_.language() == "E";
}

// Shared by the constructor, applyEdited and openQvzClicked, so all three take the same view of
// whether a simulation has started.
bool CompleteInitDialog::shownTimeZero() const {
    return sim_.sim.TimeText == "0";
}

bool CompleteInitDialog::servicesShown() const {
    // isVisibleTo(this) rather than isVisible, so the answer is right even before the dialog
    // itself is shown.
    return clockFrame_->isVisibleTo(this);
}

void CompleteInitDialog::build() {
    // The dialog is sized in twips and then fixed at that size, so the absolute layout below
    // cannot be resized.
    PlaceTw(this, 0, 0, 11840, 7800);
    setFixedSize(size());
    auto* border = new QFrame(this);
    border->setFrameShape(QFrame::Box);
    PlaceTw(border, 55, 55, 11560, 7550);

    // The picture and the clock frame share the same top-left corner. Only one view is visible at
    // a time, and switchView swaps them by visibility.
    picture_ = new QWidget(this);
    picture_->setObjectName("Picture");
    PlaceTw(picture_, 160, 75, 8520, 7460);
    buildPicture(picture_);

    clockFrame_ = new QGroupBox(" Clock service", this);
    clockFrame_->setObjectName("Frame1");
    PlaceTw(clockFrame_, 160, 75, 8520, 2325);
    buildClockFrame(clockFrame_);

    accessFrame_ = new QGroupBox(" Access service ", this);
    accessFrame_->setObjectName("Frame2");
    PlaceTw(accessFrame_, 160, 2385, 8520, 4335);
    buildAccessFrame(accessFrame_);

    // Read-only with no wrapping, so the tab columns from RulesShown stay on one line each; the
    // vertical bar is always shown.
    rules_ = new QPlainTextEdit(this);
    rules_->setObjectName("Text9");
    rules_->setReadOnly(true);
    rules_->setLineWrapMode(QPlainTextEdit::NoWrap);
    rules_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ShowKeysFrame(rules_);
    QFont rulesFont = SmallFont(8);
    rulesFont.setPointSizeF(7.5);
    rules_->setFont(rulesFont);
    PlaceTw(rules_, 160, 6690, 8520, 845);

    // The right column is built last, so restoreAll_ exists only after both frames and the
    // picture.
    buildRightColumn();
}

void CompleteInitDialog::buildClockFrame(QWidget* f) {
    MakeLabel(f, "Clock stop", 1500, 200, 1300, 250, Qt::AlignCenter);
    MakeLabel(f, "  Clock   (system clk)", 2900, 200, 2000, 250, Qt::AlignCenter);
    MakeLabel(f, "System clock", 5100, 200, 1500, 250, Qt::AlignCenter);
    // Visual rows: CPU, MEM, DMA, KP1, KP2.
    constexpr ClockGroup rows[] = {ClockGroup::CPU, ClockGroup::MEM, ClockGroup::DMA,
                                   ClockGroup::KP1, ClockGroup::KP2};
    // Object names of the row labels, in visual row order, kept as they stand for lookup by name.
    constexpr int labelIndex[] = {13, 14, 16, 18, 20};
    for (int r = 0; r < kClockGroupCount; ++r) {
        const ClockGroup g = rows[r];
        // i is the group's own index, not the visual row r, so stop_, period_ and shift_ are all
        // indexed by group.
        const std::size_t i = Index(g);
        // Rows are 345 twips apart from 480; for example, DMA in visual row 2 sits at 480+2*345 =
        // 1170.
        const int top = 480 + r * 345;
        clockRowLabel_[i] = MakeLabel(f, "", 240, top, 1200, 300);
        clockRowLabel_[i]->setObjectName(Indexed("Label5", labelIndex[r]));
        auto* check = new QCheckBox(f);
        check->setObjectName(Indexed("Check1", static_cast<int>(i)));
        PlaceTw(check, 2050, top, 300, 300);
        stop_[i] = check;
        // The period box takes up to four ASCII digits; eventFilter rejects everything else.
        period_[i] = MakeBox(f, Indexed("Text1", static_cast<int>(i)), 4, KeySet::Digits, 3500, top,
                             800, 300);
        // The shift column lies below the frame's visible height: out of sight, it takes no
        // keys either.
        shift_[i] = MakeBox(f, Indexed("Text2", static_cast<int>(i)), 4, KeySet::None, 6900,
                            2400 + r * 345, 800, 300);
        // NoFocus keeps Tab from ever landing on the hidden shift boxes.
        shift_[i]->setFocusPolicy(Qt::NoFocus);
        // The lambdas capture the group, so one slot body serves all five rows. writeCheck and
        // writeBox in fillClockFrame trigger these same handlers.
        connect(check, &QCheckBox::toggled, this, [this, g] { stopClicked(g); });
        connect(period_[i], &QLineEdit::textChanged, this, [this, g] { periodChanged(g); });
        // The filter does two jobs: it screens typed keys and runs periodLeft when the box loses
        // focus.
        period_[i]->installEventFilter(this);
    }
    // CPU and DMA captions are the same in every language; MEM, KP1 and KP2 are set in
    // applyLanguage.
    clockRowLabel_[Index(ClockGroup::CPU)]->setText("CPU");
    clockRowLabel_[Index(ClockGroup::DMA)]->setText("DMA1.x");
    // The system clock is read-only. A change to its text still reruns the clock comparison that
    // sets Restore.
    systemClock_ = MakeBox(f, "Text3", 4, KeySet::None, 5500, 480, 800, 300);
    connect(systemClock_, &QLineEdit::textChanged, this, [this] { checkClockChanges(); });
    restoreClocks_ = MakeButton(f, "Command3", "Restore", 7200, 1800, 1150, 375);
    connect(restoreClocks_, &QPushButton::clicked, this, &CompleteInitDialog::restoreClocks);
}

void CompleteInitDialog::buildAccessFrame(QWidget* f) {
    // The long headings wrap onto a second line over their column, "[modul clk]" kept whole
    // on it by a blank that does not break.
    const QString clocks = QString("[modul") + QChar(0x00A0) + "clk] ";
    MakeLabel(f, "Access time " + clocks, 1150, 160, 1700, 470, Qt::AlignCenter)->setWordWrap(true);
    MakeLabel(f, "Address", 2950, 180, 1200, 250, Qt::AlignCenter);
    MakeLabel(f, "(abus11-6)", 2950, 400, 1200, 220, Qt::AlignCenter);
    MakeLabel(f, "intr impuls " + clocks, 4250, 160, 1700, 470, Qt::AlignCenter)->setWordWrap(true);
    // Object names of the row labels, in visual row order as kAccessRows gives them.
    constexpr int rowLabels[] = {58, 73, 74, 75, 34, 35, 37, 39, 80, 81, 82, 83};
    for (int r = 0; r < kDeviceCount; ++r) {
        const int d = kAccessRows[r];
        // i comes from the device number, not the visual row, so every access array is indexed by
        // device-1.
        const std::size_t i = static_cast<std::size_t>(d - 1);
        // Rows are 285 twips apart, with an extra 60-twip gap after the 4th and 8th rows. For
        // example, r = 4 gives 660+1140+60 = 1860, and r = 8 gives 660+2280+120 = 3060.
        const int top = 660 + r * 285 + (r >= 4 ? 60 : 0) + (r >= 8 ? 60 : 0);
        const bool dma = d >= kFirstDmaDevice;
        // The boxes of DMA units are numbered from 0 in the Text10 to Text12 arrays; the other
        // devices use d-1 in Text4 to Text6.
        const int idx = dma ? d - kFirstDmaDevice : d - 1;
        accessRowLabel_[i] = MakeLabel(f, "", 240, top, 900, 270);
        accessRowLabel_[i]->setObjectName(Indexed("Label5", rowLabels[r]));
        accessTime_[i] = MakeBox(f, Indexed(dma ? "Text10" : "Text4", idx), 4, KeySet::Digits, 1600,
                                 top, 800, 270);
        // The address box takes up to six characters, only 0 or 1, under the "(abus11-6)" heading.
        address_[i] = MakeBox(f, Indexed(dma ? "Text11" : "Text5", idx), 6, KeySet::Binary, 3100,
                              top, 900, 270);
        pulse_[i] = MakeBox(f, Indexed(dma ? "Text12" : "Text6", idx), 4, KeySet::Digits, 4700, top,
                            800, 270);
        const std::pair<QLineEdit*, AccessBox> boxes[] = {{accessTime_[i], AccessBox::AccessTime},
                                                          {address_[i], AccessBox::Address},
                                                          {pulse_[i], AccessBox::IntrPulse}};
        for (auto [edit, kind] : boxes) {
            connect(edit, &QLineEdit::textChanged, this,
                    [this, kind, d, edit] { accessChanged(kind, d, edit); });
            edit->installEventFilter(this);
        }
    }
    auto* memLabel =
        MakeLabel(f, "Memory access time\n(memory clk)", 6100, 660, 2300, 500, Qt::AlignCenter);
    memLabel->setObjectName("Label5(76)");
    memAccess_ = MakeBox(f, "Text7", 4, KeySet::Digits, 6800, 1180, 900, 300);
    faultLabels_[0] = MakeLabel(f, "Fault Unit", 6100, 1750, 2300, 250, Qt::AlignCenter);
    faultLabels_[0]->setObjectName("Label5(77)");
    faultLabels_[1] = MakeLabel(f, "time ON", 6100, 1990, 2300, 250, Qt::AlignCenter);
    faultLabels_[1]->setObjectName("Label5(78)");
    MakeLabel(f, "(system time)", 6100, 2230, 2300, 250, Qt::AlignCenter);
    // time ON takes up to nine digits, where the other number boxes take four.
    timeOn_ = MakeBox(f, "Text8", 9, KeySet::Digits, 6650, 2500, 1200, 300);
    for (auto [edit, kind] :
         {std::pair{memAccess_, AccessBox::MemAccessTime}, std::pair{timeOn_, AccessBox::TimeOn}}) {
        connect(edit, &QLineEdit::textChanged, this,
                [this, kind, edit] { accessChanged(kind, 0, edit); });
        edit->installEventFilter(this);
    }
    restoreAccess_ = MakeButton(f, "Command4", "Restore", 7200, 3850, 1150, 375);
    connect(restoreAccess_, &QPushButton::clicked, this, &CompleteInitDialog::restoreAccess);
}

void CompleteInitDialog::buildPicture(QWidget* area) {
    // Three daisy chains, unit 1 at the right next to the processor side; the fault unit to the
    // right of the DMA chain.
    auto* frame = new QGroupBox(area);
    PlaceTw(frame, 0, 0, 8520, 7460);
    // Each chain slot is 1200 twips wide with a 450-twip gap for the arrow between units.
    constexpr int unitW = 1200, unitH = 900, gap = 450;
    constexpr int rowTop[] = {900, 2900, 4900};
    const char* lines[] = {"intr3 / hldr", "intr2", "intr1"};
    const char* ack[] = {"inta3 / hlda", "inta2", "inta1"};
    for (int row = 0; row < 3; ++row) {
        const ChainRow& c = kChains[row];
        const std::size_t gi = static_cast<std::size_t>(c.group);
        for (int k = 1; k <= 4; ++k) {
            // left = 5400-(k-1)*1650, so unit 1 stands at 5400, the rightmost slot, and unit 4 at
            // 450.
            const int left = 5400 - (k - 1) * (unitW + gap);
            // The caption starts empty; applyLanguage fills it, for example "DMA1.2" or "PC1.3".
            auto* pic = new UnitPicture(Indexed(c.image, k), {}, area);
            PlaceTw(pic, left, rowTop[row], unitW, unitH);
            units_[gi][static_cast<std::size_t>(k - 1)] = pic;
            const IoGroup g = c.group;
            // After a click the whole picture is redrawn from the edited set, because
            // Cfg_ChainClick may change how many units the chain has, not just the one clicked.
            connect(pic, &UnitPicture::clicked, this, [this, g, k] {
                Cfg_ChainClick(params_, g, k);
                drawUnitChains();
                checkUnitChanges();
            });
            // The acknowledge goes on from the unit nearer the processor into this unit's
            // intain; its request goes out on intr. The DMA units pass the bus grant the same
            // way, hldain in and hldr out.
            if (k > 1)
                MakeLabel(area, "←", left + unitW, rowTop[row] + 250, gap, 300, Qt::AlignCenter);
            const bool dma = c.group == IoGroup::DMA;
            const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
            // intain sits above each unit and intr below it; the DMA units also get hldain higher
            // up and hldr lower down.
            MakeLabel(area, "intain", left + 300, rowTop[row] - 290, unitW - 300, 270, right);
            MakeLabel(area, "intr", left, rowTop[row] + unitH + 20, unitW - 300, 270);
            if (dma) {
                MakeLabel(area, "hldain", left + 300, rowTop[row] - 550, unitW - 300, 270, right);
                MakeLabel(area, "hldr", left, rowTop[row] + unitH + 280, unitW - 300, 270);
            }
        }
        MakeLabel(area, lines[row], 6700, rowTop[row] + 150, 1700, 280);
        MakeLabel(area, ack[row], 6700, rowTop[row] + 480, 1700, 280);
    }
    MakeLabel(area, "◀ CPU", 6700, 6300, 1700, 350);
    // "MEMORIJA" is only the starting caption; applyLanguage sets it for the chosen language.
    memoryBlock_ = MakeLabel(area, "MEMORIJA", 6700, 6750, 1600, 450, Qt::AlignCenter);
    memoryBlock_->setObjectName("Label5(17)");
    memoryBlock_->setFrameShape(QFrame::Box);
    // The fault unit's name, "Image4(0)", is slot 0 of the same Image4 array the DMA units fill
    // from 1.
    fault_ = new UnitPicture("Image4(0)", "F", area);
    PlaceTw(fault_, 6900, 150, 700, 600);
    MakeLabel(area, "inm", 7650, 300, 700, 280);
    // Unlike a chain click, this redraws only the fault picture, since Cfg_FaultUnitClick acts on
    // FaultUnitOn alone.
    connect(fault_, &UnitPicture::clicked, this, [this] {
        Cfg_FaultUnitClick(params_);
        fault_->setCrossed(FaultCrossShown(params_.EditedParameters.FaultUnitOn));
        checkUnitChanges();
    });
    restoreUnits_ = MakeButton(area, "Command1", "Restore", 240, 6700, 1150, 375);
    connect(restoreUnits_, &QPushButton::clicked, this, &CompleteInitDialog::restoreUnits);
    // Tab goes round the picture as it reads, as it goes round the rows of the services: the
    // fault unit at the top, each chain from left to right (unit 4 to unit 1), then Restore.
    QWidget* previous = fault_;
    // The loop follows kChains (DMA, KP2, KP1) and goes from k = 4 down to 1, which on screen runs
    // left to right along each chain.
    for (const ChainRow& c : kChains)
        for (int k = 4; k >= 1; --k) {
            setTabOrder(previous, unitPicture(c.group, k));
            previous = unitPicture(c.group, k);
        }
    setTabOrder(previous, restoreUnits_);
}

void CompleteInitDialog::buildRightColumn() {
    constexpr int left = 8860, width = 2620;
    frame4_ = new QGroupBox(this);
    frame4_->setObjectName("Frame4");
    PlaceTw(frame4_, left, 75, width, 1350);
    auto* save = MakeButton(frame4_, "Command8", "Save QVZ", 250, 330, width - 500, 400);
    auto* open = MakeButton(frame4_, "Command7", "Open QVZ", 250, 820, width - 500, 400);
    connect(save, &QPushButton::clicked, this, &CompleteInitDialog::saveQvzClicked);
    connect(open, &QPushButton::clicked, this, &CompleteInitDialog::openQvzClicked);

    frame3_ = new QGroupBox(this);
    frame3_->setObjectName("Frame3");
    PlaceTw(frame3_, left, 1500, width, 3000);
    // Four kind buttons, 660 twips apart, each with a red bar under it and two caption lines
    // beside it.
    for (int k = 0; k < 4; ++k) {
        const int top = 320 + k * 660;
        auto* b = MakeButton(frame3_, "", "", 150, top + 60, 330, 330);
        b->setObjectName(Indexed("Command10", k));
        kind_[static_cast<std::size_t>(k)] = b;
        auto* mark = new QLabel(frame3_);
        mark->setObjectName(QString("Shape%1").arg(10 + k));
        mark->setStyleSheet("background: #c00000;");
        PlaceTw(mark, 150, top + 420, 330, 75);
        kindMark_[static_cast<std::size_t>(k)] = mark;
        for (int line = 0; line < 2; ++line) {
            auto* cap = MakeLabel(frame3_, "", 600, top + line * 250, width - 700, 260);
            cap->setObjectName(Indexed(k == 0   ? "Label23"
                                       : k == 1 ? "Label24"
                                       : k == 2 ? "Label25"
                                                : "Label26",
                                       line));
            kindCaption_[static_cast<std::size_t>(k)][static_cast<std::size_t>(line)] = cap;
        }
        // Only the chosen kind's mark stays visible. drawUnitChains sets the same marks from
        // ControlUnitKind, so the two views agree.
        connect(b, &QPushButton::clicked, this, [this, k] {
            Cfg_ChooseControlUnitKind(params_, k);
            for (int j = 0; j < 4; ++j) kindMark_[static_cast<std::size_t>(j)]->setVisible(j == k);
            checkUnitChanges();
        });
    }

    view_ = MakeButton(this, "Command6", "Services", left, 4650, width, 450);
    restoreAll_ = MakeButton(this, "Command2", "Restore all", left, 5250, width, 450);
    // Exit is the tall button at the bottom, with a 12-point font.
    auto* exit = MakeButton(this, "Command26", "Exit", left, 6250, width, 1100);
    QFont big = exit->font();
    big.setPointSize(12);
    exit->setFont(big);
    connect(view_, &QPushButton::clicked, this, &CompleteInitDialog::switchView);
    connect(restoreAll_, &QPushButton::clicked, this, &CompleteInitDialog::restoreAll);
    connect(exit, &QPushButton::clicked, this, &CompleteInitDialog::exitClicked);
}

void CompleteInitDialog::applyLanguage() {
    const std::string lang = hooks_.language();
    // Unlike RulesText, here "S" picks the Serbian without diacritics and any value other than "E"
    // or "S" gets the diacritic captions.
    const bool e = lang == "E", s = lang == "S";
    frame4_->setTitle(e ? " Complete Initialization " : " Kompletna inicijalizacija ");
    frame3_->setTitle(e   ? " Control Unit "
                      : s ? " Upravljacka jedinica "
                          : " Upravljačka jedinica ");
    // The captions go through QString::fromUtf8 below, so the diacritics here must stay UTF-8 in
    // the source file.
    const std::array<std::array<const char*, 2>, 4> sce = {{{"- ožičena", "realizacija"},
                                                            {"- mešovito", "mikroprogramiranje"},
                                                            {"- vertikalno", "mikroprogramiranje"},
                                                            {"- vertikalno", "nanoprogramiranje"}}};
    const std::array<std::array<const char*, 2>, 4> plain = {
        {{"- ozicena", "realizacija"},
         {"- mesovito", "mikroprogramiranje"},
         {"- vertikalno", "mikroprogramiranje"},
         {"- vertikalno", "nanoprogramiranje"}}};
    const std::array<std::array<const char*, 2>, 4> eng = {{{"- hardwiring", ""},
                                                            {"- mixed", "microprogramming"},
                                                            {"- vertical", "microprogramming"},
                                                            {"- nanoprogramming", ""}}};
    const auto& caps = e ? eng : s ? plain : sce;
    for (std::size_t k = 0; k < 4; ++k)
        for (std::size_t l = 0; l < 2; ++l)
            kindCaption_[k][l]->setText(QString::fromUtf8(caps[k][l]));
    clockRowLabel_[Index(ClockGroup::MEM)]->setText(e ? "MEMORY" : "MEMORIJA");
    memoryBlock_->setText(e ? "MEMORY" : "MEMORIJA");
    clockRowLabel_[Index(ClockGroup::KP1)]->setText(e ? "PC1.x" : "KP1.x");
    clockRowLabel_[Index(ClockGroup::KP2)]->setText(e ? "PC2.x" : "KP2.x");
    // Each access row is labelled by its device number, through UnitName, so the label stays with
    // its boxes whatever the visual order.
    for (int d = 1; d <= kDeviceCount; ++d)
        accessRowLabel_[static_cast<std::size_t>(d - 1)]->setText(UnitName(d, e));
    // For example, KP1 unit 3 reads "KP1.3" in Serbian and "PC1.3" in English; the DMA prefix is
    // the same in both.
    for (const ChainRow& c : kChains)
        for (int k = 1; k <= 4; ++k)
            units_[static_cast<std::size_t>(c.group)][static_cast<std::size_t>(k - 1)]->setCaption(
                QString("%1%2").arg(e ? c.e : c.sce).arg(k));
}

// ---- the program writes as a user types -----------------------------------------------------

void CompleteInitDialog::writeBox(QLineEdit* box, const std::string& text) {
    // A new text raises textChanged, which runs the box's change rule.
    box->setText(QString::fromStdString(text));
}

// When the box already holds the value, no toggled signal fires, so a fill whose value is
// unchanged runs no click rule.
void CompleteInitDialog::writeCheck(QCheckBox* box, bool ticked) {
    // A changed value raises toggled, which runs the box's click rule.
    box->setChecked(ticked);
}

bool CompleteInitDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // Only line edits are screened; any other watched object goes straight to the base filter.
    if (!edit) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString t = key->text();
        // Control characters (Backspace, the editing shortcuts) pass; other characters only
        // when the box takes them. Text that arrives otherwise is judged by the box's rule.
        if (!t.isEmpty() && t.at(0).unicode() >= 0x20) {
            const auto keys = static_cast<KeySet>(edit->property(kKeySet).toInt());
            const QChar c = t.at(0);
            // Digits accepts only ASCII 0 to 9, because the check below 128 shuts out digits from
            // other scripts. Binary accepts only '0' and '1'. None refuses every printable key.
            const bool ok = keys == KeySet::Digits   ? c.isDigit() && c.unicode() < 128
                            : keys == KeySet::Binary ? c == '0' || c == '1'
                                                     : false;
            // Returning true swallows the key, so the box never sees it and nothing is added to
            // its undo history.
            if (!ok) return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // A box that loses focus is matched against every box array to find its leave rule; only
        // one of them can match.
        for (ClockGroup g : kClockGroups)
            if (edit == period_[Index(g)]) periodLeft(g);
        for (int d = 1; d <= kDeviceCount; ++d) {
            const std::size_t i = static_cast<std::size_t>(d - 1);
            if (edit == accessTime_[i]) accessLeft(AccessBox::AccessTime, d, edit);
            if (edit == address_[i]) accessLeft(AccessBox::Address, d, edit);
            if (edit == pulse_[i]) {
                if (d >= kFirstDmaDevice) {
                    // The DMA units' pulse boxes are left together.
                    for (int u = kFirstDmaDevice; u <= kDeviceCount; ++u)
                        accessLeft(AccessBox::IntrPulse, u,
                                   pulse_[static_cast<std::size_t>(u - 1)]);
                } else {
                    accessLeft(AccessBox::IntrPulse, d, edit);
                }
            }
        }
        if (edit == memAccess_) accessLeft(AccessBox::MemAccessTime, 0, edit);
        if (edit == timeOn_) accessLeft(AccessBox::TimeOn, 0, edit);
    }
    // Every event that was not swallowed goes on to the base filter, so the box still gets its own
    // focus-out and keys.
    return QWidget::eventFilter(watched, event);
}

CompleteInitDialog::~CompleteInitDialog() {
    // The body runs before QWidget's destructor deletes the children, so DetachChildren sees them
    // all still alive.
    DetachChildren(this);
}

// ---- clock service ---------------------------------------------------------------------------

void CompleteInitDialog::periodChanged(ClockGroup g) {
    // Cfg_PeriodBoxChanged gets all five period texts, not only the one that changed.
    PeriodBoxes boxes;
    for (ClockGroup x : kClockGroups) boxes[Index(x)] = period_[Index(x)]->text().toStdString();
    // True only when no period box is empty and this group's text parses through BoxDecimal. Only
    // then is the hidden shift box rewritten.
    const bool stored =
        std::none_of(boxes.begin(), boxes.end(), [](const std::string& t) { return t.empty(); }) &&
        BoxDecimal(boxes[Index(g)]).has_value();
    const bool restore = Cfg_PeriodBoxChanged(params_, g, boxes);
    // The shift box is written from ClockPeriod, as updated by the change rule, not from
    // ClockShift.
    if (stored) writeBox(shift_[Index(g)], TimeBoxText(params_.EditedParameters.ClockPeriod[g]));
    restoreClocks_->setEnabled(restore);
    updateRestoreAll();
}

void CompleteInitDialog::periodLeft(ClockGroup g) {
    PeriodBoxes boxes;
    for (ClockGroup x : kClockGroups) boxes[Index(x)] = period_[Index(x)]->text().toStdString();
    const bool restore = Cfg_PeriodBoxLeft(params_, g, boxes);
    // The box is rewritten from boxes[g] as it stands after the leave rule. This raises
    // textChanged and runs periodChanged again, so Restore is set once more on the line below.
    writeBox(period_[Index(g)], boxes[Index(g)]);
    restoreClocks_->setEnabled(restore);
    updateRestoreAll();
}

void CompleteInitDialog::stopClicked(ClockGroup g) {
    // A ticked box stores 1 and an unticked one 0; the enabled state of every stop box is then
    // worked out again.
    params_.EditedParameters.ClockStop[g] = stop_[Index(g)]->isChecked() ? 1 : 0;
    applyStopStates();
    checkClockChanges();
}

void CompleteInitDialog::applyStopStates() {
    // Each group gets an optional bool. An empty value leaves that box's enabled state as it was;
    // a value sets it.
    const auto states = Cfg_StopBoxStates(params_.EditedParameters);
    for (ClockGroup g : kClockGroups)
        if (states[Index(g)]) stop_[Index(g)]->setEnabled(*states[Index(g)]);
}

void CompleteInitDialog::fillClockFrame() {
    const ParameterSet& e = params_.EditedParameters;
    // Writing each tick runs stopClicked only for a box whose state actually changes.
    for (ClockGroup g : kClockGroups) writeCheck(stop_[Index(g)], e.ClockStop[g] == 1);
    writeBox(systemClock_, TimeBoxText(e.TimeStep));
    // Each write stores what the box shows, so the values are read before the first write.
    const PerGroup<int32_t> periods = e.ClockPeriod, shifts = e.ClockShift;
    for (ClockGroup g : kClockGroups) writeBox(period_[Index(g)], TimeBoxText(periods[g]));
    // The shift boxes are written last from the saved copy, because each period write above runs
    // periodChanged, which can rewrite a shift box from ClockPeriod.
    for (ClockGroup g : kClockGroups) writeBox(shift_[Index(g)], TimeBoxText(shifts[g]));
}

void CompleteInitDialog::checkClockChanges() {
    restoreClocks_->setEnabled(Cfg_CheckClockChanges(params_));
    updateRestoreAll();
}

// The order matters: the values are restored first, then the stop states, boxes and enabled rows.
// Restore is turned off last, because the fill's change rules may have turned it on.
void CompleteInitDialog::restoreClocks() {
    Cfg_RestoreClocks(params_);
    applyStopStates();
    fillClockFrame();
    showServiceFrame();
    restoreClocks_->setEnabled(false);
    updateRestoreAll();
}

// ---- access service --------------------------------------------------------------------------

QLineEdit* CompleteInitDialog::accessBox(AccessBox box, int device) const {
    // device is clamped to 1..kDeviceCount; the memory and time-ON cases ignore it.
    const std::size_t i = static_cast<std::size_t>(std::clamp(device, 1, kDeviceCount) - 1);
    switch (box) {
        case AccessBox::AccessTime:
            return accessTime_[i];
        case AccessBox::Address:
            return address_[i];
        case AccessBox::IntrPulse:
            return pulse_[i];
        case AccessBox::MemAccessTime:
            return memAccess_;
        case AccessBox::TimeOn:
            // TimeOn falls through to the return below, which is also the answer for any other
            // enum value.
            break;
    }
    return timeOn_;
}

void CompleteInitDialog::accessChanged(AccessBox box, int device, QLineEdit* edit) {
    // The change rule's answer alone decides whether Restore is enabled.
    restoreAccess_->setEnabled(
        Cfg_AccessBoxChanged(params_, box, device, edit->text().toStdString()));
    updateRestoreAll();
}

void CompleteInitDialog::accessLeft(AccessBox box, int device, QLineEdit* edit) {
    // The leave rule gives back the text the box should show and whether Restore is enabled.
    const BoxUpdate u = Cfg_AccessBoxLeft(params_, box, device, edit->text().toStdString());
    writeBox(edit, u.text);
    // Rewriting the box runs accessChanged, which sets Restore too; this line then overrides it
    // with the leave rule's own answer.
    restoreAccess_->setEnabled(u.restoreEnabled);
    updateRestoreAll();
}

void CompleteInitDialog::fillAccessFrame() {
    // Each write stores the shown form back (an address keeps its low six bits), so the values
    // are taken before the first write.
    const ParameterSet e = params_.EditedParameters;
    // Memory access and device times are shown as plain decimals, time ON through TimeBoxText and
    // addresses through AddressText.
    writeBox(memAccess_, std::to_string(e.MemAccessTime));
    writeBox(timeOn_, TimeBoxText(e.time_ON));
    // Walks device numbers in order, not visual rows, since all the arrays are indexed by
    // device-1.
    for (int d = 1; d <= kDeviceCount; ++d) {
        const std::size_t i = static_cast<std::size_t>(d - 1);
        writeBox(accessTime_[i], std::to_string(e.DeviceAccessTime[d]));
        writeBox(address_[i], AddressText(e.UnitAddress[d]));
        writeBox(pulse_[i], std::to_string(e.IntrPulse[d]));
    }
}

void CompleteInitDialog::checkAccessChanges() {
    restoreAccess_->setEnabled(Cfg_CheckAccessChanges(params_));
    updateRestoreAll();
}

void CompleteInitDialog::restoreAccess() {
    Cfg_RestoreAccess(params_);
    // As in restoreClocks, the fill runs first and Restore is disabled only afterwards.
    fillAccessFrame();
    showServiceFrame();
    restoreAccess_->setEnabled(false);
    updateRestoreAll();
}

// ---- unit chains and control-unit kind -------------------------------------------------------

UnitPicture* CompleteInitDialog::unitPicture(IoGroup group, int k) const {
    // k is clamped to 1..4, so any k outside that range gets the end unit of the chain.
    return units_[static_cast<std::size_t>(group)]
                 [static_cast<std::size_t>(std::clamp(k, 1, 4) - 1)];
}

void CompleteInitDialog::drawUnitChains() {
    const ParameterSet& e = params_.EditedParameters;
    // The edited kind: a click on a chain redraws the picture and keeps the kind just chosen.
    const int kind = e.ControlUnitKind;
    // Exactly one kind mark stays visible: the one at index ControlUnitKind.
    for (int k = 0; k < 4; ++k) kindMark_[static_cast<std::size_t>(k)]->setVisible(k == kind);
    for (const ChainRow& c : kChains) {
        // n is how many units the chain holds. ChainCrossShown and ChainCrosshair judge each
        // position k against it, for the cross and for the cursor.
        const int16_t n = e.UnitCount[c.group];
        for (int k = 1; k <= 4; ++k) {
            UnitPicture* pic = unitPicture(c.group, k);
            pic->setCrossed(ChainCrossShown(n, k));
            pic->setCursor(ChainCrosshair(n, k) ? Qt::CrossCursor : Qt::ArrowCursor);
        }
    }
    fault_->setCrossed(FaultCrossShown(e.FaultUnitOn));
    // The fault unit always shows the cross cursor, whether or not it is present.
    fault_->setCursor(Qt::CrossCursor);
}

void CompleteInitDialog::checkUnitChanges() {
    restoreUnits_->setEnabled(Cfg_CheckUnitChanges(params_));
    updateRestoreAll();
}

void CompleteInitDialog::restoreUnits() {
    // Restores the unit chains only. The rows of the service frames then follow the restored unit
    // counts through showServiceFrame.
    Cfg_RestoreUnits(params_);
    drawUnitChains();
    showServiceFrame();
    restoreUnits_->setEnabled(false);
    updateRestoreAll();
}

// ---- the whole dialog ------------------------------------------------------------------------

QPushButton* CompleteInitDialog::button(const char* name) const {
    // The lookup is by objectName and gives nullptr when no button has that name.
    return findChild<QPushButton*>(name);
}

bool CompleteInitDialog::focusNextPrevChild(bool next) {
    // A control greyed out while it had the keys (a Restore just pressed) passes them back to
    // the nearest enabled control before it, never on to Exit, which the next Enter would press.
    QWidget* from = focusWidget();
    // Acts only when the widget holding the keys is disabled and lies inside this dialog;
    // otherwise Tab works as usual.
    if (from && !from->isEnabled() && isAncestorOf(from)) {
        QWidget* exit = button("Command26");
        // Walks backwards along the focus chain until it comes round to from. Exit, widgets
        // outside the dialog and widgets that IsControl rejects are passed over. If none
        // qualifies, the default move runs.
        for (QWidget* w = from->previousInFocusChain(); w && w != from;
             w = w->previousInFocusChain()) {
            if (w == exit || !isAncestorOf(w) || !IsControl(w)) continue;
            w->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void CompleteInitDialog::updateRestoreAll() {
    // Does nothing while any of the four buttons is still null; restoreAll_ is created last, in
    // buildRightColumn.
    if (!restoreAll_ || !restoreUnits_ || !restoreClocks_ || !restoreAccess_) return;
    restoreAll_->setEnabled(restoreUnits_->isEnabled() || restoreClocks_->isEnabled() ||
                            restoreAccess_->isEnabled());
}

void CompleteInitDialog::restoreAll() {
    // Each restore disables its own button and updates Restore all, so after all three Restore all
    // is off too.
    restoreUnits();
    restoreClocks();
    restoreAccess();
}

void CompleteInitDialog::showServiceFrame() {
    const ParameterSet& e = params_.EditedParameters;
    // The fault labels and the time-ON box are enabled only when FaultUnitOn is at least 1.
    const bool fault = e.FaultUnitOn >= 1;
    for (QLabel* l : faultLabels_) l->setEnabled(fault);
    timeOn_->setEnabled(fault);
    for (IoGroup g : {IoGroup::DMA, IoGroup::KP1, IoGroup::KP2}) {
        const int n = e.UnitCount[g];
        const ClockGroup cg = g == IoGroup::DMA   ? ClockGroup::DMA
                              : g == IoGroup::KP1 ? ClockGroup::KP1
                                                  : ClockGroup::KP2;
        // A chain's clock row is enabled while the chain has at least one unit.
        for (QWidget* w :
             std::initializer_list<QWidget*>{clockRowLabel_[Index(cg)], stop_[Index(cg)],
                                             period_[Index(cg)], shift_[Index(cg)]})
            w->setEnabled(n >= 1);
        for (int k = 1; k <= 4; ++k) {
            // For example, with n = 2 in KP2, k = 1 and 2 give indices 4 and 5 (devices 5 and 6)
            // and are enabled; devices 7 and 8 are greyed out.
            const std::size_t i = static_cast<std::size_t>(FirstDevice(g) + k - 2);
            for (QWidget* w : std::initializer_list<QWidget*>{accessRowLabel_[i], accessTime_[i],
                                                              address_[i], pulse_[i]})
                w->setEnabled(k <= n);
        }
    }
}

void CompleteInitDialog::switchView() {
    const bool shown = servicesShown();
    clockFrame_->setVisible(!shown);
    accessFrame_->setVisible(!shown);
    rules_->setVisible(!shown);
    picture_->setVisible(shown);
    // The caption names the view the next click will show: "Services" while the picture is up.
    view_->setText(shown ? "Services" : "Configuration");
    showServiceFrame();
}

bool CompleteInitDialog::applyEdited(const QString& questionTitle) {
    const std::string lang = hooks_.language();
    // Normalisation runs before any question, so its result stays even if the user then declines.
    if (Cfg_NormaliseClocks(params_)) {
        const InfoMessage m = CpuClockMessage(lang);
        hooks_.inform(Q(m.title), Q(m.text));
    }
    const bool zero = shownTimeZero();
    // A change that needs new start values clears the simulation. At time zero nothing has run, so
    // it clears without asking. A No returns false and nothing is applied.
    if (Cfg_IsChanged(params_) == 1) {
        if (!zero) {
            const std::string_view text = PickText(
                lang, {"Ucinjene promene parametara zahtevaju ponistavanje tekuce simulacija. Da "
                       "li treba prihvatiti promene (Da/Ne) ?",
                       "Učinjene promene parametara zahtevaju poništavanje tekuće simulacija. Da "
                       "li treba prihvatiti promene (Da/Ne) ?",
                       "Changes needs clearing of the current simulation !\r\nWould you like to "
                       "CLEAR (reset) current simulation ?"});
            if (!hooks_.ask(questionTitle, Q(text))) return false;
        }
        params_.Cfg_ApplyToStartValues();
        params_.Cfg_CommitStartValues();
        Cfg_ClearSimulation(params_, sim_);
        hooks_.refresh();
        return true;
    }
    // Any other change only goes to the working set. At time zero it also becomes the start
    // values.
    params_.Cfg_ApplyToWorking();
    if (zero) params_.Cfg_CommitStartValues();
    return true;
}

void CompleteInitDialog::exitClicked() {
    const QString title =
        english() ? "Complete Initialization - Exit" : "Kompletna inicijalizacija - Exit";
    if (!applyEdited(title)) return;
    hooks_.configurationApplied();
    // The view in use is stored only after the edits were applied, so a declined question leaves
    // the stored view alone.
    sim_.Display().ServicesViewShown = servicesShown() ? 1 : 0;
    hooks_.left();
}

void CompleteInitDialog::saveQvzClicked() {
    const QString title =
        english() ? "Complete Initialization - SaveQVZ" : "Kompletna inicijalizacija - SaveQVZ";
    if (!applyEdited(title)) return;
    // What was applied stays in force whether or not a file is then chosen.
    hooks_.saveContext();
    hooks_.configurationApplied();
    // The edited set now equals the working one.
    checkUnitChanges();
    checkClockChanges();
    checkAccessChanges();
}

void CompleteInitDialog::openQvzClicked() {
    // The question is asked only when the simulation has run past time zero.
    if (!shownTimeZero()) {
        const std::string lang = hooks_.language();
        const std::string_view text = PickText(
            lang, {"Kompletiranje OpenQVZ funkcije zahteva ponistavanje tekuce simulacije !\r\nDa "
                   "li treba aktivirati OpenQVZ dijalog (Da/Ne) ?",
                   "Kompletiranje OpenQVZ funkcije zahteva poništavanje tekuće simulacije !\r\nDa "
                   "li treba aktivirati OpenQVZ dijalog (Da/Ne) ?",
                   "OpenQVZ function needs clearing of the current simulation !\r\nWould you like "
                   "to CLEAR (reset) current simulation ?"});
        const QString title = english() ? "Complete Initialization - Open QVZ"
                                        : "Kompletna inicijalizacija - Open QVZ";
        if (!hooks_.ask(title, Q(text))) return;
    }
    // A refused file leaves the machine as it was, and the edits in the dialog stay.
    if (hooks_.openContext() != 1) return;
    refreshFromWorking();
}

void CompleteInitDialog::refreshFromWorking() {
    params_.Cfg_TakeClocksToEdit();
    params_.Cfg_TakeTimesToEdit();
    drawUnitChains();
    fillClockFrame();
    fillAccessFrame();
    showServiceFrame();
    // Everything was just refilled from the working set, so all Restore buttons start out off.
    for (QPushButton* b : {restoreUnits_, restoreClocks_, restoreAccess_}) b->setEnabled(false);
    updateRestoreAll();
    // The dialog always ends on the picture view; the service frames are hidden if they were
    // showing.
    if (servicesShown()) {
        clockFrame_->hide();
        accessFrame_->hide();
        rules_->hide();
        picture_->show();
        view_->setText("Services");
    }
    // The main window and side panel are refreshed after the dialog has taken the loaded values.
    hooks_.refresh();
    hooks_.sidePanelFromDisplay();
}

}  // namespace drimo::gui
