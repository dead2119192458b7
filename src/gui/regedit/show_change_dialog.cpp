// The dialog around the frames: the selector row, the number format, opening, locking and
// closing the frames, and the memory page frame.
#include "gui/regedit/show_change_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include "core/app/simulation.h"
#include "core/model/notation.h"
#include "core/model/word_access.h"
#include "core/statefiles/module_file_io.h"
#include "gui/app/detach_children.h"
#include "gui/app/twips.h"
#include "gui/asm/editor_dialogs.h"
#include "gui/regedit/reg_boxes.h"

namespace drimo::gui {

namespace {

bool IsHexChar(char c) {
    return HexDigitValue(c) >= 0;
}

// The value of the first-address box and of the Go box: four digits at most count, and a
// character that is not a hex digit makes the value 0.
int32_t PaddedHexValue(const QString& text) {
    // A local HexEntryState carries the text through Fmt_PadHex4, which leaves the parsed value in
    // HexEntryValue; the caller's text is only read.
    HexEntryState e;
    e.HexEntry = text.toStdString();
    Fmt_PadHex4(e);
    return e.HexEntryValue;
}

}  // namespace

// Builds the selector column, the format group and the exit buttons, then the four page frames,
// and only then loads state, because the load touches frame4_, formatFrame_ and every selector by
// name.
ShowChangeDialog::ShowChangeDialog(ShowChangeContext ctx, QWidget* parent)
    : QWidget(parent), ctx_(std::move(ctx)) {
    setObjectName("s3_13");
    setWindowTitle("Show / Change");
    resize(TwipsToPixels(9000), TwipsToPixels(5800));
    QFont big = font();
    big.setPointSize(14);
    big.setBold(true);
    label(this, "Label3", "Show / Change", 525, 315, 4950, 435)->setFont(big);
    connect(button(this, "Command3", "CPU", 735, 840, 1800, 435), &QPushButton::clicked, this,
            [this] { Reg_OpenCpuFrame(); });
    connect(button(this, "Command2", "MEM", 735, 1470, 1800, 435), &QPushButton::clicked, this,
            [this] { Reg_OpenMemFrame(); });
    connect(button(this, "Command4", "DMA", 735, 2100, 1800, 435), &QPushButton::clicked, this,
            [this] { Reg_OpenDmaFrame(); });
    connect(button(this, "Command5", "KP1.x", 735, 2730, 1800, 435), &QPushButton::clicked, this,
            [this] { Reg_OpenKp1Frame(); });
    connect(button(this, "Command6", "KP2.x", 735, 3360, 1800, 435), &QPushButton::clicked, this,
            [this] { Reg_OpenKp2Frame(); });
    connect(button(this, "Command7", "FAULT", 735, 3990, 1800, 435), &QPushButton::clicked, this,
            [this] { Reg_OpenCpuFrame(); });
    formatFrame_ = new QGroupBox(" Format ", this);
    formatFrame_->setObjectName("FrameBinHex");
    PlaceTw(formatFrame_, 6195, 3465, 2115, 1065);
    option6_[0] = radio(formatFrame_, "Option6_0", "Binary", 315, 315, 1700);
    option6_[1] = radio(formatFrame_, "Option6_1", "Hexadecimaly", 315, 630, 1700);
    for (int i = 0; i < 2; ++i)
        connect(option6_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // toggled fires for the button turned off as well as the one turned on; only the one
            // turned on writes, so Binary stores 0 and Hexadecimaly stores 1.
            if (on) ctx_.sim.sim.display.ShowChangeHexFormat = static_cast<int16_t>(i != 0 ? 1 : 0);
        });
    connect(button(this, "Command18", "Save QVZ", 4515, 4935, 1800, 435), &QPushButton::clicked,
            this, [this] {
                // The callback is copied out of ctx_ before the dialog starts closing and runs
                // only after Reg_CloseDialog returns, so the save follows the return to the start
                // window.
                auto saveQvz = ctx_.saveQvz;
                Reg_CloseDialog();
                if (saveQvz) saveQvz();
            });
    connect(button(this, "Command8", "Exit", 6930, 4935, 1380, 435), &QPushButton::clicked, this,
            [this] { Reg_CloseDialog(); });

    buildMem();
    buildCpu();
    buildDma();
    buildPer();

    // Load: the selectors by the configuration, the fault unit's box, the format.
    updateSelectors();
    // The fault unit's box is hidden and disabled when FaultUnitOn is 0, the same case in which
    // updateSelectors greys out FAULT.
    const bool fault = working().FaultUnitOn != 0;
    frame4_->setVisible(fault);
    frame4_->setEnabled(fault);
    // Any stored value other than 0 checks Hexadecimaly; as neither option is checked yet, this
    // emits toggled and the handler writes the value back, so a stored 2 becomes 1.
    option6_[ctx_.sim.sim.display.ShowChangeHexFormat == 0 ? 0 : 1]->setChecked(true);
}

ShowChangeDialog::~ShowChangeDialog() {
    // The boxes' helpers and guards first: a focused box leaving as it is deleted must not ask
    // the half-destroyed dialog for its form.
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->setValidator(nullptr);
    delete cpuBoxes_;
    delete dmaBoxes_;
    delete perBoxes_;
    DetachChildren(this);
}

// ---- helpers -------------------------------------------------------------------------------

StateSet ShowChangeDialog::stateSet() {
    return StateSet{*ctx_.sim.machine, ctx_.sim.params, ctx_.sim.SysTime(), ctx_.staging};
}

const ParameterSet& ShowChangeDialog::working() const {
    return ctx_.sim.params.WorkingParameters;
}

bool ShowChangeDialog::ask(const QString& title, const char* sce, const char* e, const char* s) {
    const std::string lang = ctx_.language();
    // Chooses the text by the language code: "S_CE" takes the first, "E" the English one, and any
    // other code the third.
    const char* text = lang == "S_CE" ? sce : lang == "E" ? e : s;
    return ctx_.dialogs.askYesNo(this, title, QString::fromUtf8(text));
}

QString ShowChangeDialog::saveFileName(const char* title, const char* filter) {
    return ctx_.dialogs.saveFileName(this, title, filter);
}

QPushButton* ShowChangeDialog::button(QWidget* parent, const char* name, const char* text, int l,
                                      int t, int w, int h) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    PlaceTw(b, l, t, w, h);
    return b;
}

QLabel* ShowChangeDialog::label(QWidget* parent, const char* name, const QString& text, int l,
                                int t, int w, int h) {
    auto* lb = new QLabel(text, parent);
    lb->setObjectName(name);
    PlaceTw(lb, l, t, w, h);
    return lb;
}

QLineEdit* ShowChangeDialog::lineEdit(QWidget* parent, const QString& name, int l, int t, int w,
                                      int h) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // A fixed-pitch 8-point font with no text margins, so four hex digits fit the narrow word
    // boxes and line up across rows.
    QFont mono("Monospace");
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPointSize(8);
    e->setFont(mono);
    e->setTextMargins(0, 0, 0, 0);
    PlaceTw(e, l, t, w, h);
    return e;
}

QRadioButton* ShowChangeDialog::radio(QWidget* parent, const char* name, const char* text, int l,
                                      int t, int w) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    PlaceTw(r, l, t, w, 285);
    return r;
}

// Every page frame covers the same large rectangle and starts hidden; the filled background keeps
// the selector column from showing through while a frame is open.
QGroupBox* ShowChangeDialog::frame(const char* name, const char* caption) {
    auto* f = new QGroupBox(caption, this);
    f->setObjectName(name);
    f->setAutoFillBackground(true);
    PlaceTw(f, 50, 50, 8750, 5550);
    f->hide();
    return f;
}

QGroupBox* ShowChangeDialog::openFrame() const {
    // The first visible frame in the order MEM, CPU, DMA, peripheral; the null check covers calls
    // made before all four are built, and isVisibleTo judges against the dialog, not the screen.
    for (QGroupBox* f : {frameMem_, frameCpu_, frameDma_, framePer_})
        if (f && f->isVisibleTo(this)) return f;
    return nullptr;
}

// ---- the frame life cycle ------------------------------------------------------------------

void ShowChangeDialog::updateSelectors() {
    // MEM, CPU, Exit and Save QVZ are always enabled; DMA, KP1.x and KP2.x only when the working
    // configuration has units of that group, FAULT only with the fault unit on. Example:
    // UnitCount[IoGroup::KP2] of 0 leaves KP2.x greyed.
    const ParameterSet& p = working();
    findChild<QPushButton*>("Command2")->setEnabled(true);
    findChild<QPushButton*>("Command3")->setEnabled(true);
    findChild<QPushButton*>("Command4")->setEnabled(p.UnitCount[IoGroup::DMA] != 0);
    findChild<QPushButton*>("Command5")->setEnabled(p.UnitCount[IoGroup::KP1] != 0);
    findChild<QPushButton*>("Command6")->setEnabled(p.UnitCount[IoGroup::KP2] != 0);
    findChild<QPushButton*>("Command7")->setEnabled(p.FaultUnitOn != 0);
    findChild<QPushButton*>("Command8")->setEnabled(true);
    findChild<QPushButton*>("Command18")->setEnabled(true);
    formatFrame_->setEnabled(true);
}

void ShowChangeDialog::lock() {
    // While a frame is open, every selector, Exit, Save QVZ and the format group are disabled, so
    // no second frame opens and the format cannot change under the open one.
    for (const char* n : {"Command2", "Command3", "Command4", "Command5", "Command6", "Command7",
                          "Command8", "Command18"})
        findChild<QPushButton*>(n)->setEnabled(false);
    formatFrame_->setEnabled(false);
}

void ShowChangeDialog::unlockAndHide() {
    // Re-enabling goes through updateSelectors rather than enabling all, so buttons for absent
    // units stay off; then all four frames are hidden, whichever was open.
    updateSelectors();
    for (QGroupBox* f : {frameMem_, frameCpu_, frameDma_, framePer_}) f->hide();
}

void ShowChangeDialog::openFrame(const std::string& kind) {
    if (kind == "MEM")
        Reg_OpenMemFrame();
    else if (kind == "CPU")
        Reg_OpenCpuFrame();
    else if (kind == "DMA")
        Reg_OpenDmaFrame();
    else if (kind == "KP1")
        Reg_OpenKp1Frame();
    else if (kind == "KP2")
        Reg_OpenKp2Frame();
}

void ShowChangeDialog::Reg_CloseDialog() {
    // A second call while closing does nothing, so leave runs at most once per dialog; it is
    // copied before unloadQuietly and called after it, once the dialog is hidden and queued for
    // deletion.
    if (closing_) return;
    auto leave = ctx_.leave;
    unloadQuietly();
    if (leave) leave();
}

void ShowChangeDialog::unloadQuietly() {
    if (closing_) return;
    closing_ = true;
    // Inside an MDI sub-window the sub-window is hidden and deleted, taking the dialog with it as
    // its child; otherwise the dialog itself. deleteLater defers deletion to the event loop, so
    // the calling slot can still finish.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->hide();
        sub->deleteLater();
    } else {
        hide();
        deleteLater();
    }
}

void ShowChangeDialog::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // Closed by the window's frame: the open frame's Close first, then the dialog's own exit, so
    // that the File items come back and the update pass runs.
    event->ignore();
    if (openFrame() == frameMem_)
        Reg_CloseMemFrame();
    else if (openFrame() == frameCpu_)
        cpuClose();
    else if (openFrame() == frameDma_)
        dmaClose();
    else if (openFrame() == framePer_)
        perClose();
    Reg_CloseDialog();
}

bool ShowChangeDialog::eventFilter(QObject* watched, QEvent* event) {
    // The memory boxes: hex digits only; a word box left empty reads 0000.
    for (QLineEdit* box : text1_) {
        if (watched != box) continue;
        if (event->type() == QEvent::FocusOut && box->text().isEmpty()) box->setText("0000");
        return FilterKey(event, IsHexChar);
    }
    if (watched == text6_) return FilterKey(event, IsHexChar);
    // The last processor box accepts decimal digits only and reports its own focus loss through
    // cpuLeft(31).
    if (watched == text5_[31]) {
        if (event->type() == QEvent::FocusOut) cpuLeft(31);
        return FilterKey(event, [](char c) { return c >= '0' && c <= '9'; });
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the memory page -----------------------------------------------------------------------

void ShowChangeDialog::buildMem() {
    frameMem_ = frame("FrameMEM", " Show / Change - MEM ");
    QFont head = font();
    head.setBold(true);
    label(frameMem_, "Label1_0", "Manual", 150, 300, 1500, 285)->setFont(head);
    connect(button(frameMem_, "Command23", "Go", 2000, 420, 700, 375), &QPushButton::clicked, this,
            [this] { memGo(); });
    text6_ = lineEdit(frameMem_, "Text6", 2800, 450, 900, 315);
    text6_->setMaxLength(4);
    text6_->installEventFilter(this);
    label(frameMem_, "Label1_33", "address", 1100, 900, 900, 285);
    // Four rows of eight word boxes with the row's address box to the left: word k = 8r + c, so
    // row 2, column 3 is text1_[19], and row 2's address box is text1_[34].
    for (int r = 0; r < 4; ++r) {
        const int top = 1200 + 420 * r;
        QLineEdit* a = lineEdit(frameMem_, QString("Text1_%1").arg(32 + r), 1100, top, 750, 315);
        text1_[static_cast<std::size_t>(32 + r)] = a;
        for (int c = 0; c < 8; ++c) {
            const int k = 8 * r + c;
            text1_[static_cast<std::size_t>(k)] =
                lineEdit(frameMem_, QString("Text1_%1").arg(k), 2050 + 720 * c, top, 680, 315);
        }
    }
    // All 36 boxes, words and addresses alike, take at most four characters, the hex key filter in
    // eventFilter, and a guard that checks the text through BoxCheck as a word.
    for (QLineEdit* box : text1_) {
        box->setMaxLength(4);
        box->installEventFilter(this);
        GuardBox(box,
                 [](std::string_view text) { return BoxCheck(BoxKind::Word, 16, true, text); });
    }
    connect(button(frameMem_, "Command12", "Lower", 120, 1200, 900, 735), &QPushButton::clicked,
            this, [this] { memLower(); });
    connect(button(frameMem_, "Command13", "Higher", 120, 2040, 900, 735), &QPushButton::clicked,
            this, [this] { memHigher(); });
    label(frameMem_, "Label1_1", "Programming", 150, 3300, 1500, 285)->setFont(head);
    connect(button(frameMem_, "Command14", "Editor / Assembler / Loader", 1100, 3650, 4500, 500),
            &QPushButton::clicked, this, [this] { memEditor(); });
    check2_ = new QCheckBox("Save to File", frameMem_);
    check2_->setObjectName("Check2");
    PlaceTw(check2_, 6600, 3300, 1900, 285);
    connect(button(frameMem_, "Command19", "Save", 6600, 3750, 1500, 435), &QPushButton::clicked,
            this, [this] { memSave(); });
    connect(button(frameMem_, "Command1", "Close", 6600, 4400, 1500, 435), &QPushButton::clicked,
            this, [this] { Reg_CloseMemFrame(); });
}

void ShowChangeDialog::Reg_OpenMemFrame() {
    // The backup copy taken below is what settleMemory restores when the user refuses the changes;
    // locking first keeps the selectors dead behind the frame.
    lock();
    frameMem_->show();
    frameMem_->raise();
    check2_->setChecked(false);
    MemoryImages& m = ctx_.sim.Memory();
    m.MemoryBackup = m.MemoryRows;
    readPage(0);
    text6_->setText("0000");
}

// Fills the 32 word boxes from first upward, wrapping past FFFF: first FFF0 puts word 0000 in box
// 16. The address boxes show first, first+8, first+16 and first+24.
void ShowChangeDialog::readPage(int32_t first) {
    const MemoryImage& rows = ctx_.sim.Memory().MemoryRows;
    for (int k = 0; k < 32; ++k) {
        const auto a = static_cast<uint16_t>((first + k) & 0xFFFF);  // past FFFF at 0000
        text1_[static_cast<std::size_t>(k)]->setText(
            QString::fromStdString(std::string(rows.WordText(a))));
    }
    for (int r = 0; r < 4; ++r)
        text1_[static_cast<std::size_t>(32 + r)]->setText(
            QString::fromStdString(Fmt_LongToHex4(first + 8 * r)));
}

void ShowChangeDialog::Reg_StoreMemPage() {
    MemoryImage& rows = ctx_.sim.Memory().MemoryRows;
    for (int r = 0; r < 4; ++r) {
        // Each row's address is read back from its address box, not from the page last read, so
        // editing that box retargets the row; with 0010 there, column 5 writes word 0015.
        const int32_t b =
            BoxValue(BoxKind::Word, 16,
                     text1_[static_cast<std::size_t>(32 + r)]->text().toStdString(), true);
        for (int c = 0; c < 8; ++c) {
            std::string word =
                text1_[static_cast<std::size_t>(8 * r + c)]->text().toUpper().toStdString();
            // Words are upper-cased and left-padded to four digits before writing: "3f" becomes
            // "003F".
            if (word.size() < 4) word.insert(0, 4 - word.size(), '0');
            // A word that is not four hex digits (pasted text) is refused and changes nothing.
            (void)Mem_WriteWord(rows, Fmt_LongToHex4(b + c), word);
        }
    }
}

bool ShowChangeDialog::askMemory() {
    return ask("Show / Change MEM", "Da li se prihvata promena sadržaja memorije ?",
               "Would you like to accept new value for registers of MEMORY ?",
               "Da li se prihvata promena sadrzaja memorije ?");
}

void ShowChangeDialog::memLower() {
    // Lower steps one row of eight words, not a whole page: first row 0020 leads to 0018. Below
    // 0008 nothing moves; the shown page is stored before the move so its edits are kept.
    const int32_t v = PaddedHexValue(text1_[32]->text());
    if (v < 8) return;
    Reg_StoreMemPage();
    readPage(v / 8 * 8 - 8);
}

void ShowChangeDialog::memHigher() {
    // Higher stops when the first row shows exactly EFE0, the top Go also caps at; otherwise it
    // stores the page and moves up one row, 0020 to 0028.
    if (text1_[32]->text() == "EFE0") return;
    const int32_t v = PaddedHexValue(text1_[32]->text());
    Reg_StoreMemPage();
    readPage(v / 8 * 8 + 8);
}

void ShowChangeDialog::memGo() {
    // Text that is not hex is replaced by HEX? and the page stays. Otherwise the address is
    // rounded down to a row and capped: 1235 shows 1230, F123 shows EFE0.
    if (!Fmt_IsHex(text6_->text().toStdString())) {
        text6_->setText("HEX?");
        return;
    }
    int32_t f = PaddedHexValue(text6_->text()) / 8 * 8;
    if (f > 0xEFE0) f = 0xEFE0;
    readPage(f);
}

void ShowChangeDialog::memSave() {
    MemoryImages& m = ctx_.sim.Memory();
    // With Save to File ticked the memory images go to a chosen .mem file and the writer's report
    // is passed on; an empty path from the file dialog does nothing.
    if (check2_->isChecked()) {
        const QString path =
            saveFileName("Save MEM file", "MEM Files (*.mem)|*.mem|All Files (*.*)|*.*");
        if (path.isEmpty()) return;
        const StateFileReport report = SaveMem(path.toStdString(), m);
        if (ctx_.report) ctx_.report(report);
        return;
    }
    // Otherwise the page is stored and, if memory differs from the backup, a yes moves the backup
    // up to it so Close will not ask again; a no leaves the edits in memory, to be asked about
    // again on Close.
    Reg_StoreMemPage();
    if (m.MemoryRows == m.MemoryBackup) return;
    if (askMemory()) m.MemoryBackup = m.MemoryRows;
}

// The page written back, the question on a changed memory, and the start image while the time
// is still 0: what leaving the frame settles.
void ShowChangeDialog::settleMemory() {
    Reg_StoreMemPage();
    MemoryImages& m = ctx_.sim.Memory();
    if (!(m.MemoryRows == m.MemoryBackup)) {
        if (askMemory())
            m.MemoryBackup = m.MemoryRows;
        else
            m.MemoryRows = m.MemoryBackup;
    }
    if (ctx_.sim.SysTime() == 0) m.InitialMemoryImage = m.MemoryRows;
}

void ShowChangeDialog::Reg_CloseMemFrame() {
    settleMemory();
    unlockAndHide();
}

void ShowChangeDialog::memEditor() {
    if (openFrame() != frameMem_) return;  // the page boxes are meaningful only while shown
    settleMemory();                        // as Close, without leaving the frame
    if (!ctx_.openEditor) return;
    // The whole dialog is disabled while the editor runs; editorClosed enables it again.
    setEnabled(false);
    ctx_.openEditor();
}

void ShowChangeDialog::editorClosed(bool toMain) {
    setEnabled(true);
    // Reopening takes a new backup, so whatever the editor loaded becomes the baseline and the
    // page returns to 0000. With toMain the frame and the dialog then close as well, settling
    // memory and running leave.
    Reg_OpenMemFrame();
    if (!toMain) return;
    Reg_CloseMemFrame();
    Reg_CloseDialog();
}

}  // namespace drimo::gui
