/*
 * Builds the utility window from four function rows, each a button and a clickable label, and
 * shows a memory dump in the same area. The language option picks one of three texts for every
 * row. The first row pages through the memory image with showDump. The other three rows emit
 * signals for the owner to act on. While a dump is up the rows are hidden, and Continue moves to
 * the page holding the typed address. closeDump resets the page, brings the rows back and runs at
 * the end of the constructor, so the window opens on the rows.
 */
#include "gui/app/more_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/model/memory_dump.h"
#include "core/model/notation.h"
#include "gui/app/labels.h"

namespace drimo::gui {

namespace {
// Literals are read as UTF-8, so the accented Serbian texts come through intact.
QString Q(const char* s) {
    return QString::fromUtf8(s);
}
}  // namespace

MoreWindow::MoreWindow(const MemoryImage& memory, const MoreOptions& o, QWidget* parent)
    : QWidget(parent), memory_(memory) {
    setObjectName("v3_32");
    setAutoFillBackground(true);
    // "E" picks the English texts and "S" the plain-letter Serbian texts; any other value takes
    // the texts with diacritics (sce).
    const bool e = o.language == "E", s = o.language == "S";
    struct Row {
        const char* button;
        const char* label;
        const char* sce;
        const char* sText;
        const char* eText;
        int top;
        int width;
    };
    // Each row gives the object names, the three texts, and the top and label width passed to
    // PlaceTw and MakeLabel.
    const Row rows[] = {
        {"Command4", "Label2", "Pregled sadržaja memorije  -  mdump",
         "Pregled sadrzaja memorije  -  mdump", "Show content of the memory locations - mdump", 315,
         4635},
        {"Command6", "Label5", "Pregled i promena sadržaja registara i magistrala",
         "Pregled i promena sadrzaja registara i magistrala",
         "Show content of the registers and state of the buses", 720, 5790},
        {"Command7", "Label6", "Vremenski oblici signala - prema listi signala za iscrtavanje",
         "Vremenski oblici signala - prema listi signala za iscrtavanje",
         "Show diagrams of the most important signals", 1155, 5790},
        {"Command8", "Label7", "Lista signala za iscrtavanje vremenskih oblika signala",
         "Lista signala za iscrtavanje vremenskih oblika signala",
         "Change lists of the most important signals (for diagrams drawing)", 1575, 5790},
    };
    for (const Row& r : rows) {
        auto* b = new QPushButton(this);
        b->setObjectName(r.button);
        PlaceTw(b, 315, r.top, 435, 225);
        ClickLabel* l = MakeLabel(this, r.label,
                                  Q(e   ? r.eText
                                    : s ? r.sText
                                        : r.sce),
                                  945, r.top, r.width, 225, 8);
        // The row's name is captured by value, and one lambda serves both the button and the
        // label, so a click on either does the same thing.
        const QString name = r.button;
        auto run = [this, name] {
            if (name == "Command4") showDump();
            if (name == "Command6") Q_EMIT registersRequested();
            if (name == "Command7") Q_EMIT signalsRequested();
            if (name == "Command8") Q_EMIT signalListRequested();
        };
        connect(b, &QPushButton::clicked, this, run);
        connect(l, &ClickLabel::clicked, this, run);
        functionRows_.push_back(b);
        functionRows_.push_back(l);
        // The timing diagrams need a simulated clock; both signal functions need statistics.
        const bool off = (name == "Command7" && (o.timeIsZero || !o.statistics)) ||
                         (name == "Command8" && (!o.statistics || o.labMode));
        // The button and the label are disabled together, so the row can't be run through its text
        // while the button is off.
        b->setEnabled(!off);
        l->setEnabled(!off);
    }
    // Command3 and Label3 close the dump; closeDump and showDump hide and show them with it.
    auto* close3 = new QPushButton(this);
    close3->setObjectName("Command3");
    PlaceTw(close3, 210, 2415, 435, 225);
    label3_ = MakeLabel(this, "Label3",
                        Q(e   ? "Close memory locations previewer"
                          : s ? "Zavrsetak tekuceg pregleda"
                              : "Završetak tekućeg pregleda"),
                        735, 2415, 3060, 225, 8);
    connect(close3, &QPushButton::clicked, this, &MoreWindow::closeDump);
    connect(label3_, &ClickLabel::clicked, this, &MoreWindow::closeDump);
    label4_ = MakeLabel(this, "Label4", "---->", 4560, 2355, 330, 225, 8);
    text2_ = new QLineEdit(this);
    text2_->setObjectName("Text2");
    // The box takes at most four characters, the width that Fmt_PadHex4 pads the entry to.
    text2_->setMaxLength(4);
    PlaceTw(text2_, 3885, 2340, 645, 285);
    auto* cont = new QPushButton("C&ontinue", this);
    cont->setObjectName("Command5");
    PlaceTw(cont, 4935, 2310, 1065, 330);
    connect(cont, &QPushButton::clicked, this, &MoreWindow::continueDump);
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("Command2");
    PlaceTw(close, 6195, 2310, 1065, 330);
    connect(close, &QPushButton::clicked, this, &MoreWindow::closeRequested);
    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName("Text1");
    text1_->setReadOnly(true);
    // A fixed-pitch face with even gaps: every column of words lines up in every row.
    text1_->setFont(QFont("DejaVu Sans Mono", 7));
    text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A caret shows where the keys are, and the arrow keys move through the words.
    text1_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ShowKeysFrame(text1_);
    PlaceTw(text1_, 210, 180, 6925, 2055);
    // Starts in the rows view with the dump controls hidden; hadKeys is false here because the
    // dump text isn't visible yet.
    closeDump();
}

// Looks up a child by the object name set in the constructor; an unknown name gives null.
QPushButton* MoreWindow::button(const char* name) const {
    return findChild<QPushButton*>(name);
}

void MoreWindow::showDump() {
    // The wait cursor is restored at the end, and no return comes in between.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    button("Command3")->show();
    label3_->show();
    // The page starts at DumpPosition_, and any CRLF pairs in its text become single line breaks.
    const MemoryDumpPage page = Mem_DumpText(memory_, DumpPosition_, DumpFace::FixedPitch);
    text1_->setPlainText(QString::fromStdString(page.Text1).replace("\r\n", "\n"));
    text1_->show();
    text1_->raise();
    // The dump covers the function rows: out of sight, they take no keys either.
    for (QWidget* w : functionRows_) w->hide();
    // Continue, the arrow label and the address box appear only for a full page, and the box is
    // filled with the page's Text2.
    button("Command5")->setVisible(page.pageFull);
    label4_->setVisible(page.pageFull);
    text2_->setVisible(page.pageFull);
    if (page.pageFull) text2_->setText(QString::fromStdString(page.Text2));
    text1_->setFocus(Qt::OtherFocusReason);
    QApplication::restoreOverrideCursor();
}

void MoreWindow::continueDump() {
    // The continue controls are hidden first; showDump shows them again only if the new page is
    // full too.
    button("Command5")->hide();
    label4_->hide();
    text2_->hide();
    HexEntryState entry;
    entry.HexEntry = text2_->text().toStdString();
    Fmt_PadHex4(entry);
    // The entered value is divided by 32: a value of 64 gives position 2, and 70 also gives 2.
    DumpPosition_ = entry.HexEntryValue / 32;
    showDump();
}

void MoreWindow::closeDump() {
    DumpPosition_ = 0;
    // Checked before anything is hidden, because hiding the focused dump text moves the focus
    // elsewhere.
    const bool hadKeys = text1_->isVisibleTo(this) && isAncestorOf(focusWidget());
    for (QWidget* w : functionRows_) w->show();
    for (QWidget* w : std::initializer_list<QWidget*>{text1_, text2_, button("Command3"),
                                                      button("Command5"), label3_, label4_})
        w->hide();
    // The keys go back to the dump's own function, not to whichever row comes next.
    if (hadKeys) button("Command4")->setFocus(Qt::OtherFocusReason);
}

}  // namespace drimo::gui
