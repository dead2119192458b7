#pragma once
// The Editor/Assembler/Loader window: the source box, the message pane, the toolbar, the find
// frame and the window's own menus, over the core assembler.
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "core/asm/assembler.h"
#include "core/asm/find.h"
#include "core/model/memory_image.h"
#include "gui/asm/editor_dialogs.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMimeData;
class QPagedPaintDevice;
class QTextDocument;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace drimo::gui {

// The source box: every paste, by key, menu or drop, goes through the window's length test.
class SourceBox : public QPlainTextEdit {
    Q_OBJECT
  public:
    using QPlainTextEdit::QPlainTextEdit;
    std::function<bool(const QString&)> acceptPaste;
    // Whether the text a key would type (in place of the selection) fits the box; a key whose
    // text does not fit is refused before it reaches the text, which it leaves as it was,
    // unchanged and with nothing to undo.
    std::function<bool(const QString&)> acceptTyping;
    // The box's own copy and cut keys go through the window's commands, as the menu items do.
    std::function<void()> copy;
    std::function<void()> cut;

  protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};

// The source text laid out for printing on `device`, unchanged: nothing is added to it.
void LayOutForPrinting(QTextDocument& doc, const QString& text, QPagedPaintDevice& device);

// What lasts the whole program run and what the window asks of the rest of the program.
struct EditorContext {
    Assembler& assembler;
    FindState& find;
    std::string& lastEditorFile;  // "" for an untitled text
    EditorDialogs& dialogs;
    std::function<MemoryImages&()> memory;
    std::function<int64_t()> sysTime;
    std::function<std::string()> language;
    std::function<QString()> timeCaption;  // the status window's time label
    std::function<QString()> appTitle;
};

// The limit of both text boxes, in characters with a line break counted as its file writes it:
// the assembler's, at which a file read into the editor is cut.
inline constexpr int kEditorTextLimit = static_cast<int>(kSourceLimit);

class EditorWindow : public QWidget {
    Q_OBJECT
  public:
    explicit EditorWindow(EditorContext context, QWidget* parent = nullptr);
    ~EditorWindow() override;

    // The file the editor had when it was last closed, read again; called once the window
    // stands open over the disabled program, so that a message about it shows over the window.
    void loadLastFile();

    // File commands.
    void Ed_New();
    void Ed_OpenFile();
    bool Ed_LoadFile(const QString& path);
    void Ed_Save();
    void saveAs();
    QString Ed_AskFileName();
    bool Ed_WriteFile(const QString& path);
    // The save question: 0 go on, 1 cancelled, 2 changes discarded. A listing view is left
    // first, so a Yes always writes the source.
    int Ed_AskSave();
    // Exit (false when the save question was cancelled); the window is then closed.
    bool Ed_Close(bool toMain = false);

    // Assembler and listings.
    void asmCommand(const std::string& command);
    void toggleNumberedView();
    void toggleCrossReference();
    void syntaxRules();
    void about();

    // Find.
    void openFindFrame();
    void findNext();
    void search();  // Ed_Find over the source, with its message
    void findFatalError();
    void findWarningError();
    void doFind();
    void cancelFind();

    // Print, clipboard, view switches.
    void Ed_Print();
    void Ed_Cut();
    void Ed_Copy();
    void Ed_Paste();
    void deleteCommand();
    void selectAll();
    void insertTimeDate();
    void Ed_ToggleToolbar();
    void Ed_ToggleMessagePane();
    void Ed_ToggleBold();
    void Ed_ShowMessagePane();

    // State the tests and the shell read.
    QPlainTextEdit* source() const { return text1_; }
    QPlainTextEdit* messages() const { return text2_; }
    QLineEdit* findBox() const { return text3_; }
    QGroupBox* findFrame() const { return frame1_; }
    QWidget* toolbar() const { return toolbar_; }
    QString fileLabel() const;
    QString filePath() const { return filePath_; }
    bool textChanged() const { return changed_; }
    // The text counts as unsaved again (the program's exit was not confirmed after a No).
    void markChanged() { changed_ = true; }
    QAction* action(const QString& name) const;
    QToolButton* toolButton(const QString& name) const;
    // The editor text with CR LF line ends, as the assembler takes it; with LF for a text that
    // CR LF line ends would take past the limit.
    std::string editorText() const;
    // The caret of the source box as the assembler counts it (a line break is two characters).
    int caretInSource() const;
    // What the message pane shows of a message text.
    static QString PaneText(const QString& messageText);

  Q_SIGNALS:
    void closed(bool toMain);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenus();
    void buildToolbar();
    void buildFindFrame();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption,
                     const QKeySequence& key, std::function<void()> run);
    void layoutBoxes();
    // A replacement by the program, not an edit. A source is never cut; a listing keeps what
    // the box holds.
    void setSourceText(const QString& text, bool listing = false);
    // The length the box counts: a line break is CR LF, or one character for a text that CR LF
    // line ends would take past the limit.
    int heldLength(const QString& text) const;
    void onSourceChanged();
    void limitTyping(int position, int added);
    void leaveListing();
    void applyViewChange(const Assembler::ViewChange& change);
    void setAsmMenusEnabled(bool on);
    void setFileLabel(const QString& path);
    void showMessages();
    void inform(const QString& title, const QString& text, QMessageBox::Icon icon);
    QString title() const;

    EditorContext ctx_;
    QMenuBar* menuBar_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* toolbar_ = nullptr;
    QLabel* label2_ = nullptr;
    SourceBox* text1_ = nullptr;
    QPlainTextEdit* text2_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QRadioButton* optUp_ = nullptr;
    QRadioButton* optDown_ = nullptr;
    QCheckBox* chkCase_ = nullptr;
    QPushButton* cmdFind_ = nullptr;
    std::map<QString, QAction*> actions_;
    std::map<QString, QToolButton*> buttons_;

    QString filePath_;  // "" for an untitled text
    bool changed_ = false;
    bool lfBreaks_ = false;        // a line break counts one character: CR LF would pass the limit
    bool listingWritten_ = false;  // the file named now holds the listing shown, not the source
    bool settingText_ = false;
    bool limiting_ = false;
};

}  // namespace drimo::gui
