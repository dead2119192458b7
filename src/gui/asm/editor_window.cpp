/*
 * Runs the editor/assembler window: a menu bar over a body holding a toolbar, the source box, a
 * message pane and a floating Find frame, with every command working on ctx_. The box holds LF
 * line breaks; editorText hands the assembler CR LF, or LF under lfBreaks_, and the assembler's
 * ViewChange results swap the box between source and listings. One length limit, counted by
 * heldLength, is kept by the paste and typing callbacks, limitTyping, setSourceText and PaneText.
 * changed_ marks unsaved edits, and Ed_AskSave checks it before New, Open, loading and closing.
 */
#include "gui/asm/editor_window.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "core/asm/source_file.h"
#include "core/statefiles/file_messages.h"
#include "core/statefiles/text_file.h"
#include "gui/app/detach_children.h"
#include "gui/app/twips.h"

namespace drimo::gui {

namespace {

constexpr const char* kTitle = "Editor/Assembler/Loader";
constexpr const char* kTooLong =
    "Tekst ima više od 27500 karaktera ! Višak karaktera se ignoriše !";
constexpr const char* kSaveFailed = "Greška pri operaciji SaveAs !";
constexpr const char* kPrinterFailed = "Greška u radu sa štampačem !";
constexpr const char* kTextFilter = "Text Files (*.asm)|*.asm|All Files (*.*)|*.*";
constexpr const char* kMemFilter = "MEM Files (*.mem)|*.mem|All Files (*.*)|*.*";
// The toolbar strip's height, 425 twips or 28 pixels; layoutBoxes starts the source box below it
// only while it shows.
constexpr int kToolbarTwips = 425;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Line breaks inside the window are LF; files and the assembler use CR LF. A lone CR is a line
// break too.
QString FromCrLf(QString text) {
    // CR LF pairs are folded before lone CRs; the other order would turn each pair into two
    // breaks. a CR LF b CR c becomes a LF b LF c.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

int CrLfLength(const QString& text) {
    // The length the text would have with CR LF breaks: ab, LF, cd is 5 characters and counts 6.
    return static_cast<int>(text.size() + text.count('\n'));
}

// A caret position counted with CR LF line breaks, as a position of the window's text.
int WindowPosition(const QString& text, int crlfPosition) {
    // Adds 2 for each LF and 1 for any other character until the count reaches the target. For a,
    // b, LF, c, d and position 4 the count goes 1, 2, 4 and stops at index 3, the c; a target of
    // 3, between CR and LF, also lands after the break, and one past the end gives the text's
    // length.
    int counted = 0;
    int i = 0;
    for (; i < text.size() && counted < crlfPosition; ++i) counted += text[i] == '\n' ? 2 : 1;
    return i;
}

// The commands' pictures: the desktop theme's own, else one drawn here, alike in every theme and
// style. Drawn on a 16-unit grid, scaled to the size asked.
enum class Glyph { New, Open, Save, Print, Cut, Copy, Paste, Find };

// Indexed by the Glyph's value, so the order must match the enum's.
constexpr const char* kThemeNames[] = {"document-new",   "document-open", "document-save",
                                       "document-print", "edit-cut",      "edit-copy",
                                       "edit-paste",     "edit-find"};

// A white page whose top-right corner is folded 4 units in, with the fold's crease drawn over it.
void DrawPage(QPainter& p, const QRectF& r) {
    const qreal fold = 4;
    QPainterPath page;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawPolyline(QPolygonF({{r.right() - fold, r.top()},
                              {r.right() - fold, r.top() + fold},
                              {r.right(), r.top() + fold}}));
}

QPixmap DrawGlyph(Glyph g, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The 16-unit grid is scaled to the pixmap: at 32 pixels each unit is 2. Outlines on half
    // units such as 1.5 put a 1-unit pen on exactly one pixel column at 16.
    p.scale(size / 16.0, size / 16.0);
    const QColor ink(40, 40, 40);
    p.setPen(QPen(ink, 1.0));
    switch (g) {
        case Glyph::New:
            DrawPage(p, QRectF(3.5, 1.5, 9, 13));
            break;
        case Glyph::Open: {
            p.setBrush(QColor(214, 170, 60));
            p.drawRect(QRectF(1.5, 3.5, 11, 10));
            p.setBrush(QColor(246, 208, 100));
            p.drawPolygon(QPolygonF({{1.5, 13.5}, {4.5, 6.5}, {14.5, 6.5}, {12.5, 13.5}}));
            break;
        }
        case Glyph::Save:
            p.setBrush(QColor(60, 100, 180));
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(QRectF(4.5, 9.5, 7, 5));
            break;
        case Glyph::Print:
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(QColor(150, 150, 150));
            p.drawRect(QRectF(1.5, 6.5, 13, 6));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 10.5, 7, 4));
            break;
        case Glyph::Cut:
            p.setBrush(Qt::NoBrush);
            p.drawLine(QPointF(4, 1.5), QPointF(10.5, 11));
            p.drawLine(QPointF(12, 1.5), QPointF(5.5, 11));
            p.setBrush(QColor(200, 40, 40));
            p.drawEllipse(QPointF(4.5, 12.5), 2.5, 2.5);
            p.drawEllipse(QPointF(11.5, 12.5), 2.5, 2.5);
            break;
        case Glyph::Copy:
            DrawPage(p, QRectF(1.5, 1.5, 8, 10));
            DrawPage(p, QRectF(6.5, 4.5, 8, 10));
            break;
        case Glyph::Paste:
            p.setBrush(QColor(160, 110, 60));
            p.drawRect(QRectF(1.5, 2.5, 10, 12));
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(QRectF(4.5, 1.5, 4, 3));
            DrawPage(p, QRectF(6.5, 6.5, 8, 8));
            break;
        case Glyph::Find:
            p.setPen(QPen(ink, 2.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
            p.setPen(QPen(ink, 1.0));
            p.setBrush(QColor(200, 225, 250));
            p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
            break;
    }
    return pm;
}

QIcon ToolIcon(Glyph g) {
    QIcon drawn;
    // The drawn picture at 16, 24 and 32 pixels is only the fallback; a theme that has the icon
    // name wins.
    for (int size : {16, 24, 32}) drawn.addPixmap(DrawGlyph(g, size));
    return QIcon::fromTheme(QString::fromLatin1(kThemeNames[static_cast<int>(g)]), drawn);
}

QMessageBox::Icon IconOf(AsmBox::Kind kind) {
    switch (kind) {
        case AsmBox::Kind::Information:
            return QMessageBox::Information;
        case AsmBox::Kind::Error:
            return QMessageBox::Critical;
        // Kinds other than Information and Error show no icon.
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

EditorWindow::EditorWindow(EditorContext context, QWidget* parent)
    : QWidget(parent), ctx_(std::move(context)) {
    setObjectName("v3_51");
    // Armed before any text arrives, so the first edit after construction counts as a change.
    ctx_.assembler.EditorChangeArmed = 1;
    ctx_.assembler.CurrentLanguage = ctx_.language();
    // The title's time comes from the timeCaption callback, 0 when none is given.
    setWindowTitle(title() + "  -  time = " + (ctx_.timeCaption ? ctx_.timeCaption() : "0"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    outer->addWidget(menuBar_);
    body_ = new QWidget(this);
    outer->addWidget(body_, 1);

    text1_ = new SourceBox(body_);
    // A paste is taken whole or refused whole: the box's text and the clipboard text, its breaks
    // folded to LF first, are both measured by heldLength; over the limit the user is told and
    // nothing goes in.
    text1_->acceptPaste = [this](const QString& text) {
        if (heldLength(text1_->toPlainText()) + heldLength(FromCrLf(text)) <= kEditorTextLimit)
            return true;
        inform(title(), kTooLong, QMessageBox::Information);
        return false;
    };
    // A typed key replaces the selection, so the selection's length comes off before the typed
    // text is added; no message is shown. selectedText marks line ends with U+2029, turned to LF
    // here so heldLength counts each as a line end.
    text1_->acceptTyping = [this](const QString& typed) {
        QString selected = text1_->textCursor().selectedText();
        selected.replace(QChar::ParagraphSeparator, '\n');
        return heldLength(text1_->toPlainText()) - heldLength(selected) + heldLength(typed) <=
               kEditorTextLimit;
    };
    // The Copy and Cut keys in the box go through Ed_Copy and Ed_Cut, so the clipboard gets CR LF
    // breaks.
    text1_->copy = [this] { Ed_Copy(); };
    text1_->cut = [this] { Ed_Cut(); };
    text1_->setObjectName("Text1");
    text2_ = new QPlainTextEdit(body_);
    text2_->setObjectName("Text2");
    text2_->setReadOnly(true);  // the keyboard cannot change the messages
    text2_->hide();
    for (QPlainTextEdit* t : {static_cast<QPlainTextEdit*>(text1_), text2_}) {
        QFont f("Courier New");
        f.setStyleHint(QFont::Monospace);
        f.setPointSizeF(10.5);
        t->setFont(f);
        t->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    connect(text1_, &QPlainTextEdit::textChanged, this, &EditorWindow::onSourceChanged);
    // contentsChange reports every insertion, including ones the callbacks passed or never saw;
    // limitTyping then trims what went past the limit.
    connect(text1_->document(), &QTextDocument::contentsChange, this,
            [this](int pos, int, int added) { limitTyping(pos, added); });

    // buildToolbar must come first: setFileLabel writes into label2_ and layoutBoxes places
    // toolbar_, both created there.
    buildToolbar();
    buildMenus();
    buildFindFrame();
    setFileLabel({});
    // The assembler's tables are built once here; syntaxRules lists them.
    ctx_.assembler.ASM_BuildTables();
    // 11800 by 7355 twips is 787 by 490 pixels.
    resize(TwipsToPixels(11800), TwipsToPixels(7355));
    layoutBoxes();
}

void EditorWindow::loadLastFile() {
    // With no remembered file nothing loads; otherwise Ed_LoadFile asks about unsaved text first.
    if (!ctx_.lastEditorFile.empty()) Ed_LoadFile(Q(ctx_.lastEditorFile));
}

QString EditorWindow::title() const {
    return kTitle;
}

void EditorWindow::inform(const QString& title, const QString& text, QMessageBox::Icon icon) {
    ctx_.dialogs.inform(this, title, text, icon);
}

// ---- building ------------------------------------------------------------------------------

QAction* EditorWindow::addItem(QMenu* menu, const QString& name, const QString& caption,
                               const QKeySequence& key, std::function<void()> run) {
    // Items with a key are also added to the window with a window-wide context, so the key works
    // while the menu is closed; items without one are reached only through the menu.
    auto* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    // Every item is registered by object name; action() and the many actions_[name] lookups rely
    // on these exact names.
    actions_[name] = a;
    return a;
}

void EditorWindow::buildMenus() {
    QMenu* m = menuBar_->addMenu("&File");
    addItem(m, "mnuFNew", "&New", QKeySequence("Ctrl+N"), [this] { Ed_New(); });
    addItem(m, "mnuFOpen", "&Open...", QKeySequence("Ctrl+O"), [this] { Ed_OpenFile(); });
    addItem(m, "mnuFSave", "&Save", QKeySequence("Ctrl+S"), [this] { Ed_Save(); });
    addItem(m, "mnuFSaveAs", "Save &As...", {}, [this] { saveAs(); });
    addItem(m, "mnuFPrint", "&Print...", QKeySequence("Ctrl+P"), [this] { Ed_Print(); });
    m->addSeparator();
    // Exit and Go to Main both go through Ed_Close, which the save question can cancel; the flag
    // tells the listener where to go.
    addItem(m, "mnuFExit", "E&xit", QKeySequence("F12"), [this] { Ed_Close(false); });
    m->addSeparator();
    addItem(m, "mnuFGoToSystem", "Exit and Go to Main", {}, [this] { Ed_Close(true); });

    m = menuBar_->addMenu("&Edit");
    addItem(m, "mnuECut", "Cu&t", QKeySequence("Ctrl+X"), [this] { Ed_Cut(); });
    addItem(m, "mnuECopy", "&Copy", QKeySequence("Ctrl+C"), [this] { Ed_Copy(); });
    addItem(m, "mnuEPaste", "&Paste", QKeySequence("Ctrl+V"), [this] { Ed_Paste(); });
    addItem(m, "mnuEDelete", "De&lete", QKeySequence("Del"), [this] { deleteCommand(); });
    m->addSeparator();
    addItem(m, "mnuESelectAll", "Select &All", {}, [this] { selectAll(); });
    addItem(m, "mnuETime", "Time/&Date", {}, [this] { insertTimeDate(); });

    m = menuBar_->addMenu("&Search");
    addItem(m, "mnuSFind", "&Find", QKeySequence("F2"), [this] {
        openFindFrame();
    })->setIcon(ToolIcon(Glyph::Find));
    addItem(m, "mnuSFindNext", "Find &Next     ", QKeySequence("F3"), [this] { findNext(); });
    m->addSeparator();
    addItem(m, "mnuSFindWarningErr", "Find Warning error(s)", QKeySequence("Ctrl+F2"),
            [this] { findWarningError(); });
    addItem(m, "mnuSFindFatalErr", "Find Fatal error(s)", QKeySequence("Ctrl+F3"),
            [this] { findFatalError(); });

    m = menuBar_->addMenu("&View");
    m->setObjectName("mnuView");
    addItem(m, "mnuVToolbar", "&Toolbar  ", QKeySequence("Ctrl+T"), [this] { Ed_ToggleToolbar(); });
    addItem(m, "mnuVMessageBox", "&Message box  ", QKeySequence("Ctrl+M"),
            [this] { Ed_ToggleMessagePane(); });
    addItem(m, "mnuVBoldfonts", "&Bold fonts  ", QKeySequence("Ctrl+B"),
            [this] { Ed_ToggleBold(); });
    m->addSeparator();
    addItem(m, "mnuV_Rbr_Linije", "Program &with line number", QKeySequence("Ctrl+W"),
            [this] { toggleNumberedView(); });
    addItem(m, "mnuV_Cross_reference", "Cross-r&eference list", QKeySequence("Ctrl+E"),
            [this] { toggleCrossReference(); });
    for (const char* n : {"mnuVToolbar", "mnuVMessageBox", "mnuVBoldfonts", "mnuV_Rbr_Linije",
                          "mnuV_Cross_reference"})
        actions_[n]->setCheckable(true);
    actions_["mnuVToolbar"]->setChecked(true);
    // Both listing views start disabled: a text set into the box or an edit enables the numbered
    // view, and only an assembler run whose outcome says so enables the cross-reference.
    actions_["mnuV_Rbr_Linije"]->setEnabled(false);
    actions_["mnuV_Cross_reference"]->setEnabled(false);
    // The marks show the switches' states whenever the menu opens.
    connect(m, &QMenu::aboutToShow, this, [this] {
        // Toolbar, pane and bold can change by other routes, so the marks are read back from the
        // widgets each time the menu opens.
        actions_["mnuVToolbar"]->setChecked(toolbar_->isVisible());
        actions_["mnuVMessageBox"]->setChecked(text2_->isVisible());
        actions_["mnuVBoldfonts"]->setChecked(text1_->font().bold());
    });

    m = menuBar_->addMenu("&Assembler");
    m->setObjectName("mnuAssembler");
    // Stored so setAsmMenusEnabled can disable the whole Assembler menu by name.
    actions_["mnuAssembler"] = m->menuAction();
    addItem(m, "mnuCSyntaxchecking", "&Syntax checking", QKeySequence("F5"),
            [this] { asmCommand("syntax"); });
    m->addSeparator();
    addItem(m, "mnuCCompileMake", "Compile and &Make xxx.mem file", {},
            [this] { asmCommand("compile_make"); });
    addItem(m, "mnuCCompileUpdateMem", "Compile and &Update xxx.mem file", {},
            [this] { asmCommand("compile_update"); });
    m->addSeparator();
    addItem(m, "mnuCCompileLoad", "Compile and &Load memory", QKeySequence("Ctrl+F7"),
            [this] { asmCommand("compile_load"); });
    m->addSeparator();
    addItem(m, "mnuCClearMemory", "Clea&r memory", {}, [this] { asmCommand("clear"); });
    addItem(m, "mnuCClearCompileLoad", "Compile, &Clear memory and Load memory",
            QKeySequence("Ctrl+F9"), [this] { asmCommand("clear_compile_load"); });

    m = menuBar_->addMenu("&Window");
    addItem(m, "mnuAsemWin_Move_Top_Left", "&Move window Top-Left", {},
            [this] { window()->move(0, 0); });

    m = menuBar_->addMenu("&Help");
    addItem(m, "mnuHSyntax", "&Syntax rules", {}, [this] { syntaxRules(); });
    m->addSeparator();
    addItem(m, "mnuHAbout", "About Assembler v1.10", {}, [this] { about(); });

    // The menu bar's own Exit and Main act at once on click, like the matching File items.
    auto* exit = menuBar_->addAction("  <E&xit>");
    exit->setObjectName("mnuExit");
    actions_["mnuExit"] = exit;
    connect(exit, &QAction::triggered, this, [this] { Ed_Close(false); });
    auto* main = menuBar_->addAction("  <&Main>");
    main->setObjectName("mnuMain");
    actions_["mnuMain"] = main;
    connect(main, &QAction::triggered, this, [this] { Ed_Close(true); });
}

void EditorWindow::buildToolbar() {
    toolbar_ = new QWidget(body_);
    toolbar_->setObjectName("picToolbar");
    auto* row = new QHBoxLayout(toolbar_);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    const struct {
        const char* name;
        Glyph icon;
        const char* tip;
        void (EditorWindow::*run)();
    } buttons[] = {
        {"imgFileNewButton", Glyph::New, "New", &EditorWindow::Ed_New},
        {"imgFileOpenButton", Glyph::Open, "Open", &EditorWindow::Ed_OpenFile},
        {"imgSaveAsButton", Glyph::Save, "Save", &EditorWindow::Ed_Save},
        {"imgPrintButton", Glyph::Print, "Print", &EditorWindow::Ed_Print},
        {"imgCutButton", Glyph::Cut, "Cut", &EditorWindow::Ed_Cut},
        {"imgCopyButton", Glyph::Copy, "Copy", &EditorWindow::Ed_Copy},
        {"imgPasteButton", Glyph::Paste, "Paste", &EditorWindow::Ed_Paste},
    };
    for (const auto& b : buttons) {
        auto* t = new QToolButton(toolbar_);
        t->setObjectName(b.name);
        t->setIcon(ToolIcon(b.icon));
        t->setToolTip(b.tip);
        t->setAutoRaise(true);
        // The tool buttons never take the keys, so focus and selection stay in the source box.
        t->setFocusPolicy(Qt::NoFocus);
        // The member pointer is captured per button and called on this window.
        connect(t, &QToolButton::clicked, this, [this, run = b.run] { (this->*run)(); });
        row->addWidget(t);
        buttons_[b.name] = t;
    }
    row->addSpacing(12);
    auto* label1 = new QLabel("file:", toolbar_);
    label1->setObjectName("Label1");
    row->addWidget(label1);
    label2_ = new QLabel(toolbar_);
    label2_->setObjectName("Label2");
    // The file label takes the width left after the buttons.
    row->addWidget(label2_, 1);
}

void EditorWindow::buildFindFrame() {
    frame1_ = new QGroupBox(" Find ", body_);
    frame1_->setObjectName("Frame1");
    frame1_->setAutoFillBackground(true);
    auto* grid = new QGridLayout(frame1_);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(2);
    auto* label3 = new QLabel("Fi&nd What:", frame1_);
    label3->setObjectName("Label3");
    grid->addWidget(label3, 0, 0);
    text3_ = new QLineEdit(frame1_);
    text3_->setObjectName("Text3");
    // The buddy makes Alt+N put the keys in the Find What box.
    label3->setBuddy(text3_);
    grid->addWidget(text3_, 0, 1, 1, 2);
    chkCase_ = new QCheckBox("Match &Case", frame1_);
    chkCase_->setObjectName("chkCase");
    auto* dir = new QGroupBox("Direction", frame1_);
    dir->setObjectName("Frame2");
    auto* dirRow = new QHBoxLayout(dir);
    dirRow->setContentsMargins(6, 0, 6, 2);
    optUp_ = new QRadioButton("&Up", dir);
    optDown_ = new QRadioButton("&Down", dir);
    optUp_->setObjectName("optDirection(0)");
    optDown_->setObjectName("optDirection(1)");
    // Down is checked to match FindDirection 1; 0 is up.
    optDown_->setChecked(true);
    dirRow->addWidget(optUp_);
    dirRow->addWidget(optDown_);
    dirRow->addStretch(1);
    // Match Case and the directions side by side under the text: stacked, they need more
    // height than the frame has, and the directions' underlined letters were cut off.
    grid->addWidget(chkCase_, 1, 0, Qt::AlignBottom);
    grid->addWidget(dir, 1, 1, 1, 2);
    cmdFind_ = new QPushButton("&Find", frame1_);
    cmdFind_->setObjectName("cmdFind");
    cmdFind_->setDefault(true);
    auto* cancel = new QPushButton("Cancel", frame1_);
    cancel->setObjectName("cmdcancel");
    grid->addWidget(cmdFind_, 0, 3);
    grid->addWidget(cancel, 1, 3, Qt::AlignTop);
    grid->setRowStretch(2, 1);
    // A click on a direction or on Match Case is written into ctx_.find at once, not only when
    // Find is pressed.
    connect(optUp_, &QRadioButton::clicked, this, [this] { ctx_.find.FindDirection = 0; });
    connect(optDown_, &QRadioButton::clicked, this, [this] { ctx_.find.FindDirection = 1; });
    connect(chkCase_, &QCheckBox::clicked, this,
            [this](bool on) { ctx_.find.FindMatchCase = on ? 1 : 0; });
    connect(text3_, &QLineEdit::textChanged, this,
            [this] { cmdFind_->setEnabled(!text1_->document()->isEmpty()); });
    connect(cmdFind_, &QPushButton::clicked, this, &EditorWindow::doFind);
    connect(cancel, &QPushButton::clicked, this, &EditorWindow::cancelFind);
    // Cancel is the window's cancel button: Esc presses it wherever the keys are in the window,
    // as long as the frame is shown (a hidden frame takes no key).
    auto* esc = new QAction(frame1_);
    esc->setShortcut(Qt::Key_Escape);
    esc->setShortcutContext(Qt::WindowShortcut);
    frame1_->addAction(esc);
    connect(esc, &QAction::triggered, this, &EditorWindow::cancelFind);
    // Find is the frame's default button: Enter presses it from any control of the frame, as
    // long as it is enabled. On Cancel, Enter presses Cancel, the button that has the focus.
    auto* enter = new QAction(frame1_);
    enter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    enter->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    frame1_->addAction(enter);
    connect(enter, &QAction::triggered, this, [this, cancel] {
        if (cancel->hasFocus())
            cancel->click();
        else
            cmdFind_->click();
    });
    // "&Find" shares its letter with the File menu: Alt+F presses Find while the keys are in the
    // frame and opens File anywhere else, never the one or the other by turns.
    cmdFind_->setShortcut({});
    // Installed on the frame's children as they exist now; a control added later would get neither
    // the Alt+F handling nor the focus hook.
    for (QWidget* w : frame1_->findChildren<QWidget*>()) w->installEventFilter(this);
    // At 5200, 2250 twips: 347, 150 pixels, 367 by 113, floating over the source box.
    PlaceTw(frame1_, 5200, 2250, 5500, 1695);
    frame1_->hide();
}

QAction* EditorWindow::action(const QString& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QToolButton* EditorWindow::toolButton(const QString& name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
    // ShortcutOverride arrives before shortcuts are matched; taking Alt+F here presses Find and
    // keeps the File menu's Alt+F from firing while the keys are in the frame.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // mnemonic turns the &Find caption into Alt+F, so a new caption brings its own key.
        if (QKeySequence(key->keyCombination()) == QKeySequence::mnemonic(cmdFind_->text())) {
            event->accept();
            cmdFind_->click();
            return true;
        }
    }
    // The Find What box takes the direction of the frame's buttons whenever it gets the focus.
    if (watched == text3_ && event->type() == QEvent::FocusIn)
        ctx_.find.FindDirection = optUp_->isChecked() ? 0 : 1;
    return QWidget::eventFilter(watched, event);
}

EditorWindow::~EditorWindow() {
    DetachChildren(this);
}

// ---- layout --------------------------------------------------------------------------------

void EditorWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout while the body has no height or the window is minimized: the split below would
    // size the boxes to nothing.
    if (body_->height() == 0 || isMinimized()) return;
    layoutBoxes();
}

void EditorWindow::layoutBoxes() {
    const int w = body_->width(), h = body_->height();
    // isVisibleTo(body_) reads the boxes' own show state, so the layout is right before the window
    // is on screen. The toolbar is always placed; t is its height only while it shows.
    const int t = toolbar_->isVisibleTo(body_) ? TwipsToPixels(kToolbarTwips) : 0;
    toolbar_->setGeometry(0, 0, w, TwipsToPixels(kToolbarTwips));
    if (text2_->isVisibleTo(body_)) {
        // Source box 70 percent, pane the rest: a 400-pixel body with a 28-pixel toolbar gives 260
        // and 112.
        const int h1 = static_cast<int>((h - t) * 0.7);
        text1_->setGeometry(0, t, w, h1);
        text2_->setGeometry(0, h1 + t, w, h - t - h1);
    } else {
        text1_->setGeometry(0, t, w, h - t);
    }
    // The Find frame is kept on top of the boxes just placed.
    frame1_->raise();
}

void EditorWindow::Ed_ShowMessagePane() {
    // Showing an already shown pane does nothing, not even a new layout.
    if (text2_->isVisibleTo(body_)) return;
    text2_->show();
    layoutBoxes();
}

void EditorWindow::Ed_ToggleToolbar() {
    toolbar_->setVisible(!toolbar_->isVisibleTo(body_));
    actions_["mnuVToolbar"]->setChecked(toolbar_->isVisibleTo(body_));
    layoutBoxes();
}

void EditorWindow::Ed_ToggleMessagePane() {
    text2_->setVisible(!text2_->isVisibleTo(body_));
    actions_["mnuVMessageBox"]->setChecked(text2_->isVisibleTo(body_));
    layoutBoxes();
}

void EditorWindow::Ed_ToggleBold() {
    // The new weight comes from the source box and is given to both boxes, so they match after
    // every toggle.
    const bool bold = !text1_->font().bold();
    for (QPlainTextEdit* t : {static_cast<QPlainTextEdit*>(text1_), text2_}) {
        QFont f = t->font();
        f.setBold(bold);
        t->setFont(f);
    }
    actions_["mnuVBoldfonts"]->setChecked(bold);
}

// ---- text and change tracking --------------------------------------------------------------

std::string EditorWindow::editorText() const {
    QString t = text1_->toPlainText();
    // CR LF breaks unless lfBreaks_, when the text goes on with LF, one character per break, as
    // heldLength counts it.
    if (!lfBreaks_) t.replace('\n', "\r\n");
    return t.toStdString();
}

int EditorWindow::heldLength(const QString& text) const {
    // ab, LF, cd counts 5 with lfBreaks_ and 6 without.
    return lfBreaks_ ? static_cast<int>(text.size()) : CrLfLength(text);
}

int EditorWindow::caretInSource() const {
    const QString text = text1_->toPlainText();
    const int pos = text1_->textCursor().selectionStart();
    // Always counts two per line end before the selection's start: position 3 in a, b, LF, c, d,
    // the c, becomes 4.
    return pos + static_cast<int>(text.left(pos).count('\n'));
}

void EditorWindow::setSourceText(const QString& text, bool listing) {
    // settingText_ keeps onSourceChanged and limitTyping out while the text is set from code.
    settingText_ = true;
    QString t = text;
    // A listing keeps only what the box holds; the source it stands for is kept whole apart.
    while (listing && heldLength(t) > kEditorTextLimit) t.chop(heldLength(t) - kEditorTextLimit);
    text1_->setPlainText(t);
    settingText_ = false;
    // Any text set this way makes the numbered view available.
    actions_["mnuV_Rbr_Linije"]->setEnabled(true);
}

void EditorWindow::onSourceChanged() {
    // Text set from code or trimmed by limitTyping is no edit.
    if (settingText_ || limiting_) return;
    actions_["mnuV_Rbr_Linije"]->setEnabled(true);
    // Edits are not tracked while a listing shows; applyViewChange settles the source's state on
    // the way back.
    if (ctx_.assembler.ShownView != Assembler::ListingView::None) return;
    // An armed flag marks the edit as a change; any other value absorbs this one edit and re-arms
    // the flag, so only the next edit counts.
    if (ctx_.assembler.EditorChangeArmed == 1)
        changed_ = true;
    else
        ctx_.assembler.EditorChangeArmed = 1;
}

void EditorWindow::limitTyping(int position, int added) {
    if (settingText_ || limiting_ || added <= 0) return;
    // over is in held length, so under CR LF counting each LF counts two.
    const int over = heldLength(text1_->toPlainText()) - kEditorTextLimit;
    if (over <= 0) return;
    // Typing stops at the limit: what went beyond it is taken out again.
    limiting_ = true;
    // limiting_ keeps the removal from coming back here and from counting in onSourceChanged.
    QTextCursor c(text1_->document());
    // Only the inserted run is cut, from its end: with limit L, an insertion of 5 leaving L + 3
    // loses its last 3; an overshoot bigger than the insertion removes the insertion alone.
    const int cut = std::min(over, added);
    c.setPosition(position + added - cut);
    c.setPosition(position + added, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    limiting_ = false;
}

QString EditorWindow::PaneText(const QString& messageText) {
    // A message that fits is returned with its breaks folded to LF.
    const QString text = FromCrLf(messageText);
    if (CrLfLength(text) <= kEditorTextLimit) return text;
    // The beginning as far as it fits, and always the end, which holds the verdict.
    const QString gap = "\n. . .\n";
    // The tail is the last 2000 characters, started after their first line break so it begins on a
    // whole line.
    QString tail = text.right(2000);
    const qsizetype nl = tail.indexOf('\n');
    if (nl >= 0) tail = tail.mid(nl + 1);
    // The head gets what is left of the limit after tail and gap, is chopped one character at a
    // time until all three fit, and is cut back to its last whole line when it has a break past
    // its first character.
    QString head = text.left(kEditorTextLimit - CrLfLength(tail) - CrLfLength(gap));
    while (CrLfLength(head) + CrLfLength(tail) + CrLfLength(gap) > kEditorTextLimit) head.chop(1);
    const qsizetype lastNl = head.lastIndexOf('\n');
    if (lastNl > 0) head = head.left(lastNl);
    return head + gap + tail;
}

void EditorWindow::showMessages() {
    text2_->setPlainText(PaneText(Q(ctx_.assembler.AsmMessageText)));
}

// ---- listings ------------------------------------------------------------------------------

void EditorWindow::setAsmMenusEnabled(bool on) {
    // The toolbar's save stays: over a listing it writes the listing, as Save As does.
    for (const char* n : {"mnuAssembler", "mnuSFindWarningErr", "mnuSFindFatalErr", "mnuFSave"})
        actions_[n]->setEnabled(on);
}

// Listings come in with listing set, so setSourceText trims them to the limit; the source coming
// back with the menus is set whole.
void EditorWindow::applyViewChange(const Assembler::ViewChange& change) {
    // Back from a listing the menus come back with the source, which is never cut.
    if (change.replaceText) setSourceText(FromCrLf(Q(change.editorText)), !change.asmMenusEnabled);
    setAsmMenusEnabled(change.asmMenusEnabled);
    // A listing written to a file left the source unsaved: back in the box, it counts as changed.
    if (ctx_.assembler.ShownView == Assembler::ListingView::None && listingWritten_) {
        listingWritten_ = false;
        changed_ = true;
    }
    // Both marks follow the assembler's ShownView, so at most one is checked.
    actions_["mnuV_Rbr_Linije"]->setChecked(ctx_.assembler.ShownView ==
                                            Assembler::ListingView::Numbered);
    actions_["mnuV_Cross_reference"]->setChecked(ctx_.assembler.ShownView ==
                                                 Assembler::ListingView::CrossReference);
    // Re-armed after the swap so the next edit of the source counts.
    ctx_.assembler.EditorChangeArmed = 1;
}

void EditorWindow::toggleNumberedView() {
    // The box's current text goes in with editorText's breaks; the assembler decides the new view
    // and text.
    applyViewChange(ctx_.assembler.ASM_ToggleNumberedView(editorText()));
}

void EditorWindow::toggleCrossReference() {
    applyViewChange(ctx_.assembler.ASM_ToggleCrossReference(editorText()));
}

void EditorWindow::leaveListing() {
    // Back to the source from either listing by toggling that view off; with the source shown,
    // nothing happens.
    switch (ctx_.assembler.ShownView) {
        case Assembler::ListingView::Numbered:
            toggleNumberedView();
            break;
        case Assembler::ListingView::CrossReference:
            toggleCrossReference();
            break;
        default:
            break;
    }
}

// ---- files ---------------------------------------------------------------------------------

QString EditorWindow::fileLabel() const {
    // The label's text, upper-cased or Untitled, not the path; it titles and names the save
    // question.
    return label2_->text();
}

void EditorWindow::setFileLabel(const QString& path) {
    filePath_ = path;
    // The label shows the path in upper case; the files are always named by the real path.
    label2_->setText(path.isEmpty() ? QString("Untitled") : path.toUpper());
    // The tooltip keeps the real path.
    label2_->setToolTip(path);
}

int EditorWindow::Ed_AskSave() {
    // Leaving a listing first lets applyViewChange mark the source changed before changed_ is
    // read.
    leaveListing();
    // Returns 0 when the caller may go on (nothing changed, or saved), 1 when it must stop and 2
    // when the changes were dropped; callers here test only for 1.
    if (!changed_) return 0;
    const QString n = fileLabel();
    const std::string lang = ctx_.language();
    // The two lines of the question, one line break between them.
    QString text;
    // English for E, diacritic letters for S_CE, plain letters for any other code.
    if (lang == "E")
        text = "The text in [" + n + "] has changed.\nDo you want to save the changes ?";
    else if (lang == "S_CE")
        text = "Tekst [" + n + "] je promenjen.\nDa li zelite da sačuvate ove promene ?";
    else
        text = "Tekst [" + n + "] je promenjen.\nDa li zelite da sacuvate ove promene ?";
    switch (ctx_.dialogs.askSave(this, n, text)) {
        case SaveAnswer::Cancel:
            // Cancel, which the default dialogs also give for Esc or closing the box, stops the
            // caller.
            return 1;
        case SaveAnswer::No:
            // No drops the changes: changed_ clears, so a later check asks nothing.
            changed_ = false;
            return 2;
        case SaveAnswer::Yes:
            break;
    }
    // An untitled text asks for a name; cancelling that stops the caller like Cancel.
    const QString path = filePath_.isEmpty() ? Ed_AskFileName() : filePath_;
    if (path.isEmpty()) return 1;
    // A write that failed has said why; the unsaved text must not be discarded after it.
    return Ed_WriteFile(path) ? 0 : 1;
}

void EditorWindow::Ed_New() {
    leaveListing();
    if (Ed_AskSave() == 1) return;
    // A new text starts counted with CR LF breaks.
    lfBreaks_ = false;
    setSourceText({});
    // Both the assembler's messages and the pane are emptied, so showMessages cannot bring the old
    // ones back.
    ctx_.assembler.AsmMessageText.clear();
    text2_->clear();
    setFileLabel({});
    changed_ = false;
    setAsmMenusEnabled(true);
}

void EditorWindow::Ed_OpenFile() {
    leaveListing();
    if (Ed_AskSave() == 1) return;
    const QString path = ctx_.dialogs.openFileName(this, "Open", kTextFilter);
    text1_->setFocus();
    // Ed_LoadFile asks about unsaved text again, but changed_ is already false after any answer
    // that reaches here, so no second question shows.
    if (!path.isEmpty()) Ed_LoadFile(path);
    changed_ = false;
    setAsmMenusEnabled(true);
}

bool EditorWindow::Ed_LoadFile(const QString& path) {
    // Stopped at the save question, nothing is read and false is returned.
    if (Ed_AskSave() == 1) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SourceFileRead read = Asm_ReadSourceFile(path.toStdString());
    QApplication::restoreOverrideCursor();
    using Outcome = SourceFileRead::Outcome;
    // A file that cannot be opened or is too large leaves the box as it was: a message, then
    // false.
    if (read.outcome == Outcome::CannotOpen || read.outcome == Outcome::TooLarge) {
        const QString text =
            read.outcome == Outcome::TooLarge
                ? Q(FileRefusedText(ctx_.language(), path.toStdString(), *read.error))
                : "Can't open file: " + path;
        // The message box's title comes from appTitle when the context gives one.
        inform(ctx_.appTitle ? ctx_.appTitle() : title(), text, QMessageBox::NoIcon);
        return false;
    }
    setFileLabel(path);
    // A cut text is still loaded, after the user is told.
    if (read.outcome == Outcome::Cut) inform(title(), kTooLong, QMessageBox::Information);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString text = FromCrLf(Q(read.text));
    // A text that would pass the limit with CR LF line ends is held, counted and handed on with
    // one character per line end, as its file had them: it is never cut.
    lfBreaks_ = CrLfLength(text) > kEditorTextLimit;
    // Not a listing, so the text is set whole however long it is.
    setSourceText(text);
    changed_ = false;
    QApplication::restoreOverrideCursor();
    return true;
}

void EditorWindow::Ed_Save() {
    const QString path = filePath_.isEmpty() ? Ed_AskFileName() : filePath_;
    // An untitled text asks for a name; cancelled, nothing is written. Failures are reported
    // inside Ed_WriteFile.
    if (!path.isEmpty()) Ed_WriteFile(path);
}

void EditorWindow::saveAs() {
    const QString path = Ed_AskFileName();
    // Always asks, even with a path; on success the label moves to the new path.
    if (!path.isEmpty()) Ed_WriteFile(path);
}

QString EditorWindow::Ed_AskFileName() {
    const QString path = ctx_.dialogs.saveFileName(this, "Save As", kTextFilter);
    // The keys go back to the source box whether or not a name was chosen.
    text1_->setFocus();
    return path;
}

bool EditorWindow::Ed_WriteFile(const QString& path) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The whole text followed by one line end: CR LF, or LF where CR LF line ends would take
    // the text past the limit and its reading back would cut it.
    const QString text = text1_->toPlainText();
    // Splitting on LF gives one line more than there are breaks: a, LF, b gives a and b. The line
    // end is chosen by the text's CR LF length, not by lfBreaks_.
    const QStringList lines = text.split('\n');
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(lines.size()));
    for (const QString& l : lines) out.push_back(l.toStdString());
    const auto error = WriteTextLinesAtomic(std::filesystem::path(path.toStdString()), out,
                                            CrLfLength(text) > kEditorTextLimit ? "\n" : "\r\n");
    QApplication::restoreOverrideCursor();
    // On failure the message gives the path and the writer's detail, and the label and changed_
    // stay as they were.
    if (error) {
        inform(title(), QString(kSaveFailed) + "\n" + path + ": " + Q(error->detail),
               QMessageBox::Warning);
        return false;
    }
    setFileLabel(path);
    changed_ = false;
    // Saving while a listing shows sets listingWritten_ for applyViewChange.
    if (ctx_.assembler.ShownView != Assembler::ListingView::None) listingWritten_ = true;
    return true;
}

bool EditorWindow::Ed_Close(bool toMain) {
    // Stopped at the save question, the window stays and false is returned.
    if (Ed_AskSave() == 1) return false;
    // The path is remembered for loadLastFile, empty for an untitled text.
    ctx_.lastEditorFile = filePath_.toStdString();
    Q_EMIT closed(toMain);
    return true;
}

// ---- assembler -----------------------------------------------------------------------------

void EditorWindow::asmCommand(const std::string& command) {
    Assembler& a = ctx_.assembler;
    // The language is read again on each run, as it can change while the window is open.
    a.CurrentLanguage = ctx_.language();
    a.AsmCommand = command;
    // The assembler asks for .mem file names through this callback: a save dialog with the
    // proposed name, or an open dialog; a cancelled dialog gives an empty path.
    const MemFileDialogFn dialog = [this](const MemFileDialog& d) {
        const QString path =
            d.save ? ctx_.dialogs.saveFileName(this, Q(d.title), kMemFilter, Q(d.fileName))
                   : ctx_.dialogs.openFileName(this, Q(d.title), kMemFilter);
        return path.toStdString();
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The label handed over is the real path, or Untitled.
    const std::string label =
        filePath_.isEmpty() ? std::string("Untitled") : filePath_.toStdString();
    const AsmCommandOutcome out =
        a.ASM_Prevodjenje(command, editorText(), ctx_.memory(), ctx_.sysTime(), label, dialog);
    QApplication::restoreOverrideCursor();
    // The pane is shown only when the outcome asks, but its text is refreshed after every run.
    if (out.messagePaneShown) Ed_ShowMessagePane();
    showMessages();
    // The pane shows the end of the messages, where the verdict stands.
    text2_->moveCursor(QTextCursor::End);
    text2_->ensureCursorVisible();
    // The cross-reference view is only ever enabled here, never disabled.
    if (out.crossReferenceEnabled) actions_["mnuV_Cross_reference"]->setEnabled(true);
    // When asked, the caret goes to the top of the source box.
    if (out.caretToStart) {
        QTextCursor c = text1_->textCursor();
        c.setPosition(0);
        text1_->setTextCursor(c);
    }
    // Each box in turn, titled by the window when its own title is empty.
    for (const AsmBox& b : out.boxes)
        inform(b.title.empty() ? title() : Q(b.title), Q(b.text), IconOf(b.kind));
}

void EditorWindow::syntaxRules() {
    Assembler& a = ctx_.assembler;
    a.CurrentLanguage = ctx_.language();
    const bool e = a.CurrentLanguage == "E";
    // SyntaxListMode is 1 only while the hints are added, then back to 0.
    a.SyntaxListMode = 1;
    Ed_ShowMessagePane();
    text2_->clear();
    a.AsmMessageText = e ? "Syntax rules - directives:" : "Sintaksa - direktive:";
    // Empty table entries are skipped; names go in upper case.
    for (const std::string& d : a.DirectiveTable)
        if (!d.empty()) a.ASM_AddSyntaxHint(AsmUpper(d));
    // Sections are divided by CR LF, which PaneText folds for the pane.
    a.AsmMessageText += "\r\n";
    a.AsmMessageText += e ? "Syntax rules - instructions:" : "Sintaksa - instrukcije:";
    for (const auto& group : a.OperationTable)
        for (const std::string& m : group)
            if (!m.empty()) a.ASM_AddSyntaxHint(AsmUpper(m));
    showMessages();
    a.SyntaxListMode = 0;
}

void EditorWindow::about() {
    // The about text goes into the message pane, which opens if hidden.
    Ed_ShowMessagePane();
    text2_->clear();
    ctx_.assembler.AsmMessageText =
        std::string("About Assembler v1.10\r\n") +
        (ctx_.language() == "E" ? "Version:   v1.10" : "Verzija:   v1.10");
    showMessages();
}

// ---- find ----------------------------------------------------------------------------------

void EditorWindow::openFindFrame() {
    // The Find What box starts with the selection; Find is enabled only when the source box has
    // text.
    text3_->setText(text1_->textCursor().selectedText());
    ctx_.find.FindRestart = -1;
    frame1_->show();
    frame1_->raise();
    text3_->setFocus();
    // The direction is read from the buttons on each opening, not kept from the last search.
    ctx_.find.FindDirection = optUp_->isChecked() ? 0 : 1;
    cmdFind_->setEnabled(!text1_->document()->isEmpty());
}

void EditorWindow::doFind() {
    ctx_.find.FindText = text3_->text().toStdString();
    // The frame closes before the search, so a message, if any, comes up without it.
    frame1_->hide();
    search();  // an empty text too: only Find Next opens the frame for it
}

void EditorWindow::cancelFind() {
    // Cancel keeps the typed text and Match Case for Find Next.
    ctx_.find.FindText = text3_->text().toStdString();
    ctx_.find.FindMatchCase = chkCase_->isChecked() ? 1 : 0;
    frame1_->hide();
}

void EditorWindow::findNext() {
    // Without a search text, Find Next opens the frame instead.
    if (ctx_.find.FindText.empty()) {
        openFindFrame();
        return;
    }
    search();
}

void EditorWindow::search() {
    const QTextCursor cur = text1_->textCursor();
    // Ed_Find gets the box's text and the selection's start and length, and returns either a
    // message or a new selection.
    const FindResult r = Ed_Find(ctx_.find, text1_->toPlainText().toStdString(),
                                 cur.selectionStart(), cur.selectionEnd() - cur.selectionStart());
    if (r.box) {
        inform(Q(r.box->title), Q(r.box->text), QMessageBox::NoIcon);
    } else {
        QTextCursor c = text1_->textCursor();
        c.setPosition(r.selStart);
        c.setPosition(r.selStart + r.selLength, QTextCursor::KeepAnchor);
        text1_->setTextCursor(c);
    }
    // The keys go back to the source box either way.
    text1_->setFocus();
}

void EditorWindow::findFatalError() {
    // The assembler's error position is counted with CR LF breaks; a negative one clamps to 0 and
    // WindowPosition turns it into a box position. Without a position nothing moves.
    if (const auto pos = Ed_FindFatalError(ctx_.assembler)) {
        text1_->setFocus();
        QTextCursor c = text1_->textCursor();
        c.setPosition(WindowPosition(text1_->toPlainText(), std::max(0, *pos)));
        text1_->setTextCursor(c);
    }
}

void EditorWindow::findWarningError() {
    // The same for the first warning.
    if (const auto pos = Ed_FindWarningError(ctx_.assembler)) {
        text1_->setFocus();
        QTextCursor c = text1_->textCursor();
        c.setPosition(WindowPosition(text1_->toPlainText(), std::max(0, *pos)));
        text1_->setTextCursor(c);
    }
}

// ---- print and clipboard -------------------------------------------------------------------

void LayOutForPrinting(QTextDocument& doc, const QString& text, QPagedPaintDevice& device) {
    QFont f("Courier New");
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(12);
    // The printout always uses 12-point Courier New, whatever the box shows.
    doc.setDefaultFont(f);
    doc.setPlainText(text);
    // Laid out for the device's own pages, the document prints as it stands; one without a
    // page size would get a page number added at the foot of every page.
    doc.documentLayout()->setPaintDevice(&device);
    // The page's paint rectangle in device pixels at the device's own resolution.
    const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    doc.setPageSize(page.size());
}

void EditorWindow::Ed_Print() {
    QPrinter printer;
    // Cancelling the printer dialog prints nothing and shows nothing.
    if (!ctx_.dialogs.choosePrinter(this, printer)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTextDocument doc;
    LayOutForPrinting(doc, text1_->toPlainText(), printer);
    doc.print(&printer);
    QApplication::restoreOverrideCursor();
    // An error or abort the printer reports after printing gives a warning.
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        inform(title(), kPrinterFailed, QMessageBox::Warning);
}

void EditorWindow::Ed_Copy() {
    // selectedText marks line ends with U+2029; the clipboard gets CR LF instead. An empty
    // selection puts empty text on the clipboard.
    QApplication::clipboard()->setText(text1_->textCursor().selectedText().replace(
        QChar::ParagraphSeparator, QStringLiteral("\r\n")));
}

void EditorWindow::Ed_Cut() {
    // Copied first, then removed, so the text is on the clipboard before it leaves the box.
    Ed_Copy();
    text1_->textCursor().removeSelectedText();
}

void EditorWindow::Ed_Paste() {
    // The clipboard text is folded to LF and checked whole by acceptPaste, which reports a
    // refusal; nothing is inserted then.
    const QString c = FromCrLf(QApplication::clipboard()->text());
    if (text1_->acceptPaste(c)) text1_->textCursor().insertText(c);
}

namespace {

// The text a key types into the box: a line end for Return and Enter, a printable letter or a
// tab as the key gives it; nothing for a key that moves, deletes or is a command.
QString TypedText(const QKeyEvent& event) {
    // Return and Enter give one LF, which heldLength counts as a line end.
    if (event.matches(QKeySequence::InsertParagraphSeparator) ||
        event.matches(QKeySequence::InsertLineSeparator))
        return "\n";
    const QString text = event.text();
    // Backspace, Delete and other control keys carry no printable text and give nothing, so they
    // are never refused.
    if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == '\t')) return text;
    return {};
}

}  // namespace

void SourceBox::keyPressEvent(QKeyEvent* event) {
    // Only keys that type are checked, and not in a read-only box; a refused key is accepted and
    // dropped, so the base class never sees it.
    if (const QString typed = TypedText(*event);
        !typed.isEmpty() && !isReadOnly() && acceptTyping && !acceptTyping(typed)) {
        event->accept();
        return;
    }
    // The copy and cut hooks take the standard keys before the base class would.
    if (event->matches(QKeySequence::Copy) && copy) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::Cut) && cut) {
        cut();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void SourceBox::inputMethodEvent(QInputMethodEvent* event) {
    // Text committed by an input method is checked like a typed key; preedit text is not.
    if (!event->commitString().isEmpty() && acceptTyping && !acceptTyping(event->commitString())) {
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void SourceBox::insertFromMimeData(const QMimeData* source) {
    // Drops and other mime insertions are checked whole; a refused one inserts nothing.
    if (source->hasText() && acceptPaste && !acceptPaste(source->text())) return;
    QPlainTextEdit::insertFromMimeData(source);
}

void EditorWindow::deleteCommand() {
    QTextCursor c = text1_->textCursor();
    if (!c.hasSelection()) {
        // characterCount includes the final paragraph separator, so for abc it is 4 and position 3
        // is the end: Delete there does nothing.
        if (c.position() >= text1_->document()->characterCount() - 1) return;
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    }
    c.removeSelectedText();
    text1_->setTextCursor(c);
}

void EditorWindow::selectAll() {
    text1_->selectAll();
}

void EditorWindow::insertTimeDate() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale l;
    // Short date and long time in the system locale, joined by a space.
    const QString stamp = l.toString(now.date(), QLocale::ShortFormat) + " " +
                          l.toString(now.time(), QLocale::LongFormat);
    // Refused at the limit as a typed key is: inserted and cut back, it would leave the text
    // marked changed and an empty step for Undo.
    if (!text1_->acceptTyping(stamp)) return;
    text1_->textCursor().insertText(stamp);
}

}  // namespace drimo::gui
