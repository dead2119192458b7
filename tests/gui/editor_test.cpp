#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "core/app/simulation.h"
#include "core/statefiles/settings_file.h"
#include "gui/app/app_shell.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/partial_init_dialog.h"
#include "gui/app/qt_host.h"
#include "gui/app/start_window.h"
#include "gui/app/status_window.h"
#include "gui/app/step_panel.h"
#include "gui/asm/editor_window.h"
#include "gui/regedit/show_change_dialog.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;
using namespace drimo::gui::testing;

namespace {

// Answers every dialog from a script and records what was shown.
class EditorScript : public ScriptedDialogs {
  public:
    QList<SaveAnswer> saveAnswers;
    bool retry = true;
    QString pdf;  // the printer prints into this file; empty cancels the printer dialog
    QStringList fileTitles;
    bool realSaveBox = false;         // the save question in the program's own message box
    bool realFileAndPrinter = false;  // the toolkit's file and printer dialogs, for the keys
    std::function<void()> onInform;   // runs as each message box shows

    void inform(QWidget* parent, const QString& title, const QString& text,
                QMessageBox::Icon icon) override {
        if (onInform) onInform();
        ScriptedDialogs::inform(parent, title, text, icon);
    }

    QString openFileName(QWidget* parent, const QString& title, const QString& filter) override {
        if (realFileAndPrinter) return EditorDialogs::openFileName(parent, title, filter);
        fileTitles << title;
        return ScriptedDialogs::openFileName(parent, title, filter);
    }
    QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& proposed) override {
        if (realFileAndPrinter) return EditorDialogs::saveFileName(parent, title, filter, proposed);
        fileTitles << title + (proposed.isEmpty() ? "" : " [" + proposed + "]");
        return ScriptedDialogs::saveFileName(parent, title, filter, proposed);
    }
    SaveAnswer askSave(QWidget* parent, const QString& title, const QString& text) override {
        if (realSaveBox) return EditorDialogs::askSave(parent, title, text);
        shown << "save? " + title + ": " + text;
        return saveAnswers.isEmpty() ? SaveAnswer::Cancel : saveAnswers.takeFirst();
    }
    bool askYesNo(QWidget*, const QString&, const QString& text) override {
        shown << "yesno? " + text;
        return false;
    }
    bool askRetry(QWidget*, const QString& title, const QString& text) override {
        shown << "retry? " + title + ": " + text;
        return retry;
    }
    bool choosePrinter(QWidget* parent, QPrinter& printer) override {
        if (realFileAndPrinter) return EditorDialogs::choosePrinter(parent, printer);
        if (pdf.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    }
};

// The program outside lab mode, at the start window, with scripted dialogs.
struct Rig : DialogRig<EditorScript> {
    explicit Rig(const char* lang = "E")
        : DialogRig(lang, {.immediateTimers = true, .answer = true}) {}
    FileCommands& files() { return shell->fileCommands(); }
    EditorWindow* openEditor() {
        shell->menuCommand("M_Utility_Show_Change_EAL");
        return files().editor();
    }
    Simulation& sim() { return shell->simulation(); }
    QString path(const QString& name) const { return dir.filePath(name); }
    bool activate() {
        shell->mainWindow()->activateWindow();
        return QTest::qWaitForWindowActive(shell->mainWindow());
    }
};

void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// A file's text as the box shows it: every line end one LF.
QString Shown(const QByteArray& bytes) {
    QString t = QString::fromLatin1(bytes);
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Typed by the user: counts as an edit.
void Type(EditorWindow* e, const QString& text) {
    e->source()->moveCursor(QTextCursor::End);
    e->source()->insertPlainText(text);
}

// The editor open on a text already saved as `name` in the rig's folder.
EditorWindow* OpenSaved(Rig& r, const QString& name, const QString& text) {
    EditorWindow* e = r.openEditor();
    Type(e, text);
    r.dialogs.paths << r.path(name);
    e->saveAs();
    return e;
}

const char* kGood =
    "        ORG = x.100\n"
    "        LDIMM 5, R1\n"
    "        LDIMM 7, R2\n"
    "        ADD R1, R2, R3\n"
    "        STMEM x.0200, R3\n"
    "        HALT\n"
    "        END";

// Runs `open`, which shows a modal message box, answers that box with `button` and returns its
// text as shown.
QString AnswerBox(const std::function<void()>& open, QMessageBox::StandardButton button) {
    QString text;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        poll.stop();
        text = box->text();
        box->button(button)->click();
    });
    poll.start();
    open();
    return text;
}

// Runs `open`, which shows one of the toolkit's modal dialogs; once it shows, makes it active and
// hands it to `act`. False when no dialog showed in time; a dialog that would not become active
// is one of the `failures`.
bool WithTheDialog(const QString& name, QStringList& failures, const std::function<void()>& open,
                   const std::function<void(QDialog*)>& act) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll.stop();
        seen = true;
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog)) failures << name + ": the dialog is not active";
        act(dialog);
    });
    poll.start();
    open();
    return QTest::qWaitFor([&] { return seen; }, 5000);
}

int CaretLine(EditorWindow* e) {
    return e->source()->textCursor().blockNumber();
}

}  // namespace

class EditorTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void editSaveAndReopenASource() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        EditorWindow* e = r.openEditor();
        QVERIFY(e);
        QVERIFY(!r.shell->menus().Item("M_File").enabled);  // the rest of the program waits
        QCOMPARE(e->fileLabel(), QString("Untitled"));
        Type(e, "nop\nhalt");
        QVERIFY(e->textChanged());

        // A lower-case path: the label shows it in upper case, the file keeps its real name.
        const QString file = r.path("prog.asm");
        r.dialogs.paths << file;
        e->action("mnuFSave")->trigger();
        QCOMPARE(ReadAll(file), QByteArray("nop\r\nhalt\r\n"));
        QCOMPARE(e->fileLabel(), file.toUpper());
        QVERIFY(!QFile::exists(file.toUpper()));
        QVERIFY(!e->textChanged());

        Type(e, "\nend");
        e->action("mnuFSave")->trigger();  // under its own name, no dialog
        QCOMPARE(ReadAll(file), QByteArray("nop\r\nhalt\r\nend\r\n"));

        // Unchanged text: Exit asks nothing; the file is read again when the window reopens.
        e->action("mnuExit")->trigger();
        QVERIFY(!r.files().editor());
        QVERIFY(r.shell->menus().Item("M_File").enabled);
        e = r.openEditor();
        QVERIFY(e);
        QCOMPARE(e->source()->toPlainText(), QString("nop\nhalt\nend\n"));
        QCOMPARE(e->filePath(), file);
        QVERIFY(!e->textChanged());

        // Changed text, New: No discards, Cancel keeps everything.
        Type(e, "x");
        r.dialogs.saveAnswers << SaveAnswer::Cancel;
        e->Ed_New();
        QCOMPARE(e->source()->toPlainText(), QString("nop\nhalt\nend\nx"));
        QVERIFY(
            r.dialogs.shown.last().contains("The text in [" + file.toUpper() + "] has changed."));
        r.dialogs.saveAnswers << SaveAnswer::No;
        e->Ed_New();
        QCOMPARE(e->source()->toPlainText(), QString());
        QCOMPARE(e->fileLabel(), QString("Untitled"));

        // A file that cannot be opened changes nothing.
        r.dialogs.paths << r.path("missing.asm");
        e->Ed_OpenFile();
        QVERIFY(r.dialogs.shown.last().endsWith("Can't open file: " + r.path("missing.asm")));
        QCOMPARE(e->fileLabel(), QString("Untitled"));
    }

    void aLongFileIsCutWithItsMessage() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        EditorWindow* e = r.openEditor();
        QByteArray big(27498, 'a');
        big += "\r\n";
        big += QByteArray(10, 'b');
        WriteAll(r.path("big.asm"), big);
        r.dialogs.paths << r.path("big.asm");
        e->Ed_OpenFile();
        QVERIFY(r.dialogs.shown.last().contains("Tekst ima više od 27500 karaktera"));
        QCOMPARE(e->source()->toPlainText().size(), 27498);
    }

    // A file of at most 27500 bytes comes in whole, whatever its line ends, with no message; it
    // is written back with the line ends that keep it at its length, and read back whole again.
    void aFileWithinTheLimitIsReadSavedAndReadBackWhole() {
        struct Case {
            const char* name;
            QByteArray file;
            QByteArray saved;  // what Save writes
        };
        auto lines = [](int n, const QByteArray& line) {
            QByteArray b;
            for (int i = 0; i < n; ++i) b += line;
            return b;
        };
        // 2,740 lines of ten bytes with LF: 30,140 characters if every line end were CR LF.
        const QByteArray lf = lines(2740, "abcdefghi\n");
        const QByteArray lfFull = lines(2750, "abcdefghi\n");
        const QByteArray crlfFull = lines(2500, "abcdefgh\r\n");
        // Mostly LF, one CR LF: as CR LF it would pass the limit, so it stays LF.
        const QByteArray mixedBig = "x\r\n" + lines(2700, "abcdefghi\n");
        // Line ends of one character: written CR LF as long as the text then holds at most
        // 27500 characters, LF beyond.
        const QByteArray crBig = lines(2740, "abcdefghi\r");
        const QByteArray lfAtLimit = lines(2500, "abcdefghi\n");  // 27500 with CR LF
        const QByteArray lfOverLimit = lines(2501, "abcdefghi\n");
        const Case cases[] = {
            {"LF, 27400 bytes", lf, lf + "\n"},
            {"LF, 27500 bytes", lfFull, lfFull + "\n"},
            {"CR LF, 27500 bytes", crlfFull, crlfFull + "\r\n"},
            {"mixed, too long as CR LF", mixedBig, "x\n" + lines(2700, "abcdefghi\n") + "\n"},
            {"mixed, short", "a\r\nb\nc", "a\r\nb\r\nc\r\n"},
            {"no line end", "nop", "nop\r\n"},
            {"LF, short", "a\nb\nc\n", "a\r\nb\r\nc\r\n\r\n"},
            {"CR, short", "a\rb\rc", "a\r\nb\r\nc\r\n"},
            {"CR and LF, short", "a\rb\nc", "a\r\nb\r\nc\r\n"},
            {"CR, 27400 bytes", crBig, lines(2740, "abcdefghi\n") + "\n"},
            {"LF, 27500 characters as CR LF", lfAtLimit, lines(2500, "abcdefghi\r\n") + "\r\n"},
            {"LF, 27511 characters as CR LF", lfOverLimit, lfOverLimit + "\n"},
        };
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        EditorWindow* e = r.openEditor();
        for (const Case& c : cases) {
            const QString file = r.path("whole.asm");
            WriteAll(file, c.file);
            r.dialogs.shown.clear();
            r.dialogs.paths << file;
            e->Ed_OpenFile();
            QVERIFY2(r.dialogs.shown.isEmpty(), c.name);
            QVERIFY2(e->source()->toPlainText() == Shown(c.file), c.name);
            QVERIFY2(e->action("mnuFSave")->isEnabled(), c.name);
            e->action("mnuFSave")->trigger();
            QVERIFY2(ReadAll(file) == c.saved, c.name);
            // Read back: whole again, with its one added line end (only the 27500-byte files
            // have passed the limit by it, and lose nothing but that line end).
            r.dialogs.paths << file;
            e->Ed_OpenFile();
            QString back = Shown(c.saved);
            if (c.saved.size() > kEditorTextLimit) {
                QVERIFY2(r.dialogs.shown.size() == 1 &&
                             r.dialogs.shown.first().contains("Tekst ima više od 27500"),
                         c.name);
                while (back.endsWith('\n')) back.chop(1);
            } else {
                QVERIFY2(r.dialogs.shown.isEmpty(), c.name);
            }
            QVERIFY2(e->source()->toPlainText() == back, c.name);
        }
    }

    // Every way the program puts a long LF source into the box keeps it whole; the box's limit
    // counts it as its file does.
    void aLongLfSourceStaysWholeThroughListingsPasteAndNew() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        EditorWindow* e = r.openEditor();
        QByteArray src;
        for (int i = 0; i < 2740; ++i) src += "      NOP\n";
        const QString file = r.path("long.asm");
        WriteAll(file, src);
        r.dialogs.paths << file;
        e->Ed_OpenFile();
        const QString whole = QString::fromLatin1(src);
        QCOMPARE(e->source()->toPlainText(), whole);

        // The assembler takes it whole, each LF a line end: no limit message, no error.
        e->action("mnuCSyntaxchecking")->trigger();
        QCOMPARE(e->messages()->toPlainText(),
                 QString("First assembler pass SUCCESSFUL !\nSecond assembler pass SUCCESSFUL !"));

        // A listing is cut to what the box holds; leaving it brings the source back whole.
        e->toggleNumberedView();
        QVERIFY(e->source()->toPlainText().startsWith("00001          NOP\n"));
        e->toggleNumberedView();
        QCOMPARE(e->source()->toPlainText(), whole);
        e->toggleCrossReference();
        e->toggleCrossReference();
        QCOMPARE(e->source()->toPlainText(), whole);
        QVERIFY(!e->textChanged());

        // 100 characters more fit; 101 do not, with the message, and nothing is pasted.
        r.dialogs.shown.clear();
        QApplication::clipboard()->setText(QString(101, 'b'));
        e->source()->moveCursor(QTextCursor::End);
        e->action("mnuEPaste")->trigger();
        QCOMPARE(r.dialogs.shown.size(), 1);
        QCOMPARE(e->source()->toPlainText(), whole);
        QApplication::clipboard()->setText(QString(100, 'b'));
        e->action("mnuEPaste")->trigger();
        QCOMPARE(e->source()->toPlainText(), whole + QString(100, 'b'));
        QTest::keyClicks(e->source(), "zz");
        QCOMPARE(e->source()->toPlainText().size(), kEditorTextLimit);
        e->action("mnuFSave")->trigger();
        QCOMPARE(ReadAll(file), src + QByteArray(100, 'b') + "\n");

        // A new text is written with CR LF again.
        e->Ed_New();
        Type(e, "nop\nhalt");
        r.dialogs.paths << r.path("new.asm");
        e->saveAs();
        QCOMPARE(ReadAll(r.path("new.asm")), QByteArray("nop\r\nhalt\r\n"));
    }

    void assembleJumpToErrorsFixAndLoad() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        EditorWindow* e = r.openEditor();
        Type(e,
             "        ORG = x.100\n        LDIMM 5, R1\n        FOO 1\n        NOP\n"
             "        BAR\n        HALT\n");
        e->action("mnuCCompileLoad")->trigger();
        QVERIFY(e->messages()->isVisibleTo(e));
        QVERIFY(e->messages()->toPlainText().endsWith("Fatal errors found. Assembly aborted !"));
        QCOMPARE(e->source()->textCursor().position(), 0);

        // Each Fatal error in turn, then the first again.
        e->action("mnuSFindFatalErr")->trigger();
        QCOMPARE(CaretLine(e), 2);
        e->action("mnuSFindFatalErr")->trigger();
        QCOMPARE(CaretLine(e), 4);
        e->action("mnuSFindFatalErr")->trigger();
        QCOMPARE(CaretLine(e), 2);

        e->source()->setPlainText(kGood);
        e->action("mnuCCompileLoad")->trigger();
        QVERIFY(e->messages()->toPlainText().endsWith(
            "'Load' assembler pass SUCCESSFUL !\nNew memory initial state set (time=0) !"));
        const MemoryImages& m = r.sim().Memory();
        QCOMPARE(m.MemoryRows.Word(0x100), m.InitialMemoryImage.Word(0x100));
        QVERIFY(m.MemoryRows.Word(0x105) != 0);
        QVERIFY(e->action("mnuV_Cross_reference")->isEnabled());
    }

    // While a listing is shown the Save item is disabled and the toolbar's save writes the
    // listing shown, as Save As does. The source behind it then counts as unsaved: the
    // question comes, and Yes writes the source, never the listing.
    void aListingIsWrittenByTheToolbarSaveAndTheSourceStaysProtected() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        EditorWindow* e = OpenSaved(r, "src.asm", "nop\nhalt");
        const QString file = r.path("src.asm");
        Type(e, "\nend");
        e->action("mnuCSyntaxchecking")->trigger();

        e->action("mnuV_Rbr_Linije")->trigger();
        const QString listing("00001    nop\n00002    halt\n00003    end\n");
        QCOMPARE(e->source()->toPlainText(), listing);
        QVERIFY(!e->action("mnuFSave")->isEnabled());
        QVERIFY(!e->action("mnuAssembler")->isEnabled());
        QToolButton* save = e->toolButton("imgSaveAsButton");
        QVERIFY(save->isEnabled());
        save->click();
        QCOMPARE(ReadAll(file),
                 QByteArray("00001    nop\r\n00002    halt\r\n00003    end\r\n\r\n"));
        QCOMPARE(e->source()->toPlainText(), listing);

        e->action("mnuV_Cross_reference")->trigger();
        QVERIFY(e->source()->toPlainText().contains("Directives review:"));
        QVERIFY(save->isEnabled());

        // Exit asks, though the last write left nothing marked; Yes writes the source.
        r.dialogs.shown.clear();
        r.dialogs.saveAnswers << SaveAnswer::Yes;
        QVERIFY(e->Ed_Close());
        QCOMPARE(r.dialogs.shown.size(), 1);
        QVERIFY(r.dialogs.shown.first().startsWith("save? "));
        QCOMPARE(ReadAll(file), QByteArray("nop\r\nhalt\r\nend\r\n"));

        // Save As of a listing: back at the source, the text counts as changed.
        e = r.openEditor();
        QCOMPARE(e->source()->toPlainText(), QString("nop\nhalt\nend\n"));
        e->toggleNumberedView();
        r.dialogs.paths << r.path("listing.txt");
        e->saveAs();
        QVERIFY(ReadAll(r.path("listing.txt")).startsWith("00001    nop\r\n"));
        QVERIFY(!e->textChanged());
        e->toggleNumberedView();
        QCOMPARE(e->source()->toPlainText(), QString("nop\nhalt\nend\n"));
        QVERIFY(e->textChanged());
        QVERIFY(e->action("mnuFSave")->isEnabled());
    }

    void leavingAListingIsNotAnEdit() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        EditorWindow* e = OpenSaved(r, "a.asm", "nop\nhalt");
        e->toggleNumberedView();
        e->toggleNumberedView();
        QCOMPARE(e->source()->toPlainText(), QString("nop\nhalt"));
        QVERIFY(!e->textChanged());
        QVERIFY(e->action("mnuFSave")->isEnabled());
        Type(e, "x");
        QVERIFY(e->textChanged());
    }

    void aFailedWriteAfterYesKeepsTheText() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        EditorWindow* e = r.openEditor();
        Type(e, "precious");
        r.dialogs.saveAnswers << SaveAnswer::Yes;
        r.dialogs.paths << r.path("no/such/folder/x.asm");
        QVERIFY(!e->Ed_Close());
        QVERIFY(r.files().editor());
        QVERIFY(r.dialogs.shown.last().contains("Greška pri operaciji SaveAs !"));
        QCOMPARE(e->source()->toPlainText(), QString("precious"));
        QVERIFY(e->textChanged());
        // Closing the frame (Ctrl+F4) asks the same question and cannot skip it.
        r.dialogs.saveAnswers << SaveAnswer::Cancel;
        qobject_cast<QMdiSubWindow*>(e->parentWidget())->close();
        QVERIFY(r.files().editor());
        QVERIFY(r.dialogs.shown.last().startsWith("save? "));
        // The program's exit asks the same question and stops on the failure too.
        r.dialogs.saveAnswers << SaveAnswer::Yes;
        r.dialogs.paths << r.path("no/such/folder/x.asm");
        r.shell->App_Exit();
        QVERIFY(!r.shell->ended());
        QCOMPARE(e->source()->toPlainText(), QString("precious"));
        QVERIFY(e->textChanged());
    }

    void pasteStopsAtTheLimit() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        EditorWindow* e = r.openEditor();
        e->source()->setPlainText(QString(27000, 'a'));
        QApplication::clipboard()->setText(QString(501, 'b'));
        e->action("mnuEPaste")->trigger();
        QCOMPARE(e->source()->toPlainText().size(), 27000);
        QCOMPARE(r.dialogs.shown.last(),
                 QString("Editor/Assembler/Loader: Tekst ima više od 27500 karaktera ! Višak "
                         "karaktera se ignoriše !"));
        // The box's own paste key takes the same test.
        r.dialogs.shown.clear();
        QTest::keyClick(e->source(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e->source()->toPlainText().size(), 27000);
        QCOMPARE(r.dialogs.shown.size(), 1);
        QApplication::clipboard()->setText(QString(500, 'b'));
        e->action("mnuEPaste")->trigger();
        QCOMPARE(e->source()->toPlainText().size(), 27500);
        // Typing beyond the limit is refused by the box.
        QTest::keyClicks(e->source(), "zz");
        QCOMPARE(e->source()->toPlainText().size(), 27500);
    }

    // A key or Edit > Time/Date refused at the limit changes nothing: not the text, not the mark
    // of a changed text (leaving asks nothing), not what Undo can take back. One whose text fits
    // in place of the selection is taken. The file is cut in the middle of a line, at the limit.
    void anInsertionRefusedAtTheLimitChangesNothing() {
        QByteArray file;
        for (int i = 0; i < 2499; ++i) file += "abcdefghi\r\n";
        file += "abcdefghijklm";
        QCOMPARE(file.size(), 27502);
        struct Case {
            const char* name;
            QKeySequence caret;   // where the caret goes first; Ctrl+End is the text's end
            QKeySequence select;  // then what it selects, if anything
            Qt::Key key;          // pressed, or the menu item given
            bool taken;
            const char* item = nullptr;
        };
        const Case cases[] = {
            {"x at the end", QKeySequence::MoveToEndOfDocument, {}, Qt::Key_X, false},
            {"Return at the end", QKeySequence::MoveToEndOfDocument, {}, Qt::Key_Return, false},
            {"Enter at the end", QKeySequence::MoveToEndOfDocument, {}, Qt::Key_Enter, false},
            {"Tab at the end", QKeySequence::MoveToEndOfDocument, {}, Qt::Key_Tab, false},
            {"x at the start", QKeySequence::MoveToStartOfDocument, {}, Qt::Key_X, false},
            {"Return over a letter", QKeySequence::MoveToEndOfDocument,
             QKeySequence::SelectPreviousChar, Qt::Key_Return, false},
            {"x over a letter", QKeySequence::MoveToEndOfDocument, QKeySequence::SelectPreviousChar,
             Qt::Key_X, true},
            {"x over a line end", QKeySequence::MoveToEndOfLine, QKeySequence::SelectNextChar,
             Qt::Key_X, true},
            {"Time/Date at the end",
             QKeySequence::MoveToEndOfDocument,
             {},
             Qt::Key_unknown,
             false,
             "mnuETime"},
            {"Time/Date over a letter", QKeySequence::MoveToEndOfDocument,
             QKeySequence::SelectPreviousChar, Qt::Key_unknown, false, "mnuETime"},
            {"Time/Date over the whole text", QKeySequence::MoveToEndOfDocument,
             QKeySequence::SelectStartOfDocument, Qt::Key_unknown, true, "mnuETime"},
        };
        for (const Case& c : cases) {
            Rig r;
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            WriteAll(r.path("long.asm"), file);
            EditorWindow* e = r.openEditor();
            QVERIFY(r.activate());
            r.dialogs.paths << r.path("long.asm");
            e->Ed_OpenFile();
            QVERIFY(r.dialogs.shown.last().contains("Tekst ima više od 27500 karaktera"));
            QTextDocument* doc = e->source()->document();
            const QString before = e->source()->toPlainText();
            QCOMPARE(before.size() + before.count('\n'), kEditorTextLimit);
            QVERIFY(!e->textChanged() && !doc->isUndoAvailable() && !doc->isModified());
            e->source()->setFocus();
            const auto press = [&](const QKeySequence& k) {
                if (!k.isEmpty())
                    QTest::keyClick(e->source(), k[0].key(), k[0].keyboardModifiers());
            };
            press(c.caret);
            press(c.select);
            const int caret = e->source()->textCursor().position();
            if (c.item)
                e->action(c.item)->trigger();
            else
                QTest::keyClick(e->source(), c.key);
            const QString after = e->source()->toPlainText();
            QVERIFY2(after.size() + after.count('\n') <= kEditorTextLimit, c.name);
            if (c.taken) {
                QVERIFY2(after != before && e->textChanged() && doc->isUndoAvailable(), c.name);
                continue;
            }
            QVERIFY2(after == before, c.name);
            QVERIFY2(!e->textChanged(), c.name);
            QVERIFY2(!doc->isUndoAvailable() && !doc->isModified(), c.name);
            QVERIFY2(e->source()->textCursor().position() == caret, c.name);
            // Leaving for a new text asks nothing: nobody changed the text.
            r.dialogs.shown.clear();
            QTest::keyClick(e->source(), Qt::Key_N, Qt::ControlModifier);
            QVERIFY2(r.dialogs.shown.filter("save?").isEmpty(),
                     qPrintable(QString(c.name) + ": " + r.dialogs.shown.join(" | ")));
            QVERIFY2(e->source()->toPlainText().isEmpty(), c.name);
        }
    }

    // The find frame's two directions show the letters Alt takes: "&Up" and "&Down", in every
    // language, drawn with their letter underlined (the picture differs from that of the plain
    // word), and Alt with the letter chooses the direction. Pressed into too little height,
    // they were drawn with their underlines cut off.
    void findDirectionsShowTheirLetters() {
        struct Case {
            const char* name;
            const char* caption;
            Qt::Key letter;
            int direction;
        };
        const Case cases[] = {{"optDirection(0)", "&Up", Qt::Key_U, 0},
                              {"optDirection(1)", "&Down", Qt::Key_D, 1}};
        for (const char* lang : {"S", "S_CE", "E"}) {
            Rig r(lang);
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            EditorWindow* e = r.openEditor();
            QVERIFY(r.activate());
            e->source()->setPlainText("aaaa");
            e->openFindFrame();
            Settle();
            // No control of the frame is pressed smaller than it needs to show itself whole.
            for (QWidget* w : e->findFrame()->findChildren<QWidget*>()) {
                if (!w->isVisible() || w->objectName().isEmpty()) continue;
                const QSize need = w->minimumSizeHint();
                QVERIFY2(w->height() >= need.height() && w->width() >= need.width(),
                         qPrintable(QString("%1, %2: %3 x %4, needs %5 x %6")
                                        .arg(lang, w->objectName())
                                        .arg(w->width())
                                        .arg(w->height())
                                        .arg(need.width())
                                        .arg(need.height())));
            }
            for (const Case& c : cases) {
                const QString where = QString("%1, %2").arg(lang, c.name);
                auto* o = e->findFrame()->findChild<QRadioButton*>(c.name);
                QVERIFY2(o && o->isVisible(), qPrintable(where));
                QVERIFY2(o->text() == c.caption, qPrintable(where + ": " + o->text()));
                const QImage shown = o->grab().toImage();
                o->setText(QString(c.caption).remove('&'));
                const bool underlined = o->grab().toImage() != shown;
                o->setText(c.caption);
                QVERIFY2(underlined, qPrintable(where + ": no letter underlined"));
            }
            for (const Case& c : {cases[0], cases[1], cases[0]}) {
                e->findBox()->setFocus();
                QTest::keyClick(e->window()->windowHandle(), c.letter, Qt::AltModifier);
                Settle();
                auto* o = e->findFrame()->findChild<QRadioButton*>(c.name);
                // A button chosen by its letter shows the press a moment before it acts.
                QTRY_VERIFY2(o->isChecked(), qPrintable(QString("%1, Alt: %2").arg(lang, c.name)));
            }
        }
    }

    void findAndFindNext() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        EditorWindow* e = r.openEditor();
        e->source()->setPlainText("aaaa");
        e->openFindFrame();
        QVERIFY(e->findFrame()->isVisible());
        e->findBox()->setText("aa");
        e->doFind();
        QVERIFY(!e->findFrame()->isVisible());
        QCOMPARE(e->source()->textCursor().selectionStart(), 0);
        e->action("mnuSFindNext")->trigger();
        QCOMPARE(e->source()->textCursor().selectionStart(), 1);
        e->action("mnuSFindNext")->trigger();
        e->action("mnuSFindNext")->trigger();
        QCOMPARE(r.dialogs.shown.last(), QString("Editor/Assembler/Loader: Cannot find \"aa\""));
    }

    // Esc presses the find frame's Cancel wherever the keys are in the window, as long as the
    // frame is shown: the text and the case tick are kept, nothing is searched. With no frame
    // shown, Esc does nothing.
    void escCancelsTheFindFrameFromAnywhereInTheWindow() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        EditorWindow* e = r.openEditor();
        QVERIFY(r.activate());
        e->Ed_ShowMessagePane();
        QWindow* window = r.shell->mainWindow()->windowHandle();
        const char* places[] = {"Text1",           "Text2",   "Text3",    "chkCase",
                                "optDirection(0)", "cmdFind", "cmdcancel"};
        for (const char* place : places) {
            e->source()->setPlainText("abcabc");
            e->openFindFrame();
            e->findBox()->setText("BC");
            auto* tick = e->findFrame()->findChild<QCheckBox*>("chkCase");
            tick->setChecked(true);
            QWidget* control = e->findChild<QWidget*>(place);
            QVERIFY2(control, place);
            control->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), control);
            QTest::keyClick(window, Qt::Key_Escape);
            Settle();
            QVERIFY2(!e->findFrame()->isVisible(), place);
            QVERIFY2(!e->source()->textCursor().hasSelection(), place);
            QVERIFY2(r.dialogs.shown.isEmpty(), place);
            // The text and the tick were kept: Find Next looks for "BC" in its own case.
            e->action("mnuSFindNext")->trigger();
            QCOMPARE(r.dialogs.shown, QStringList{"Editor/Assembler/Loader: Cannot find \"BC\""});
            r.dialogs.shown.clear();
            tick->setChecked(false);
        }
        // No frame: Esc in the source or the pane changes nothing and leaves nothing.
        for (QWidget* box :
             {static_cast<QWidget*>(e->source()), static_cast<QWidget*>(e->messages())}) {
            box->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), box);
            QTest::keyClick(window, Qt::Key_Escape);
            Settle();
            QCOMPARE(r.files().editor(), e);
            QCOMPARE(e->source()->toPlainText(), QString("abcabc"));
            QVERIFY(!e->findFrame()->isVisible());
            QCOMPARE(QApplication::focusWidget(), box);
        }
    }

    // The find frame's "&Find" and the File menu share Alt+F: with the keys in the frame it
    // presses Find, anywhere else in the window it opens File, every time.
    void altFFindsInTheFrameAndOpensFileElsewhere() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        EditorWindow* e = r.openEditor();
        QVERIFY(r.activate());
        QWindow* window = r.shell->mainWindow()->windowHandle();
        e->source()->setPlainText("abcabc");
        QStringList failures;
        for (const char* place : {"Text3", "chkCase", "optDirection(1)", "cmdcancel"}) {
            for (int time = 1; time <= 2; ++time) {
                QTextCursor c = e->source()->textCursor();
                c.setPosition(0);
                e->source()->setTextCursor(c);
                e->openFindFrame();
                e->findBox()->setText("bc");
                QWidget* control = e->findFrame()->findChild<QWidget*>(place);
                control->setFocus();
                Settle();
                QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
                Settle();
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    failures << QString("%1 (%2): a menu opened").arg(place).arg(time);
                    popup->close();
                }
                if (e->findFrame()->isVisible() ||
                    e->source()->textCursor().selectedText() != QString("bc"))
                    failures << QString("%1 (%2): Find not pressed").arg(place).arg(time);
                e->cancelFind();
            }
        }
        for (int time = 1; time <= 2; ++time) {
            e->openFindFrame();
            e->source()->setFocus();
            Settle();
            QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
            Settle();
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!popup || popup->menuAction()->text() != "&File")
                failures << QString("source (%1): File not opened").arg(time);
            if (popup) popup->close();
            Settle();
            if (!e->findFrame()->isVisible())
                failures << QString("source (%1): the frame closed").arg(time);
            e->cancelFind();
        }
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join("\n")));
        QVERIFY(r.dialogs.shown.isEmpty());
    }

    // The toolkit's file and printer dialogs: an Alt and a letter that no control of the dialog
    // owns types nothing into the box that has the keys, so nothing is saved or printed under a
    // name nobody chose; the letters the dialog's labels own still take the keys to their
    // boxes, and a letter alone is typed.
    void altLettersNoControlOwnsTypeNothingInTheFileAndPrinterDialogs() {
        const struct {
            const char* name;
            std::function<void(Rig&, EditorWindow*, QWindow*)> open;
            const char* away;  // another control, and the dialog's own letter for it, if any
            Qt::Key awayKey;
            const char* box;  // the box the student types the name into, and its letter
            Qt::Key boxKey;
            QList<Qt::Key> unowned;
        } cases[] = {
            {"the editor's Open (Ctrl+O)",
             [](Rig&, EditorWindow*, QWindow* w) {
                 QTest::keyClick(w, Qt::Key_O, Qt::ControlModifier);
             },
             "fileTypeCombo",
             Qt::Key_unknown,
             "fileNameEdit",
             Qt::Key_N,
             {Qt::Key_F, Qt::Key_E, Qt::Key_S, Qt::Key_V, Qt::Key_W, Qt::Key_H}},
            {"the editor's Save As",
             [](Rig&, EditorWindow* e, QWindow*) { e->action("mnuFSaveAs")->trigger(); },
             "fileTypeCombo",
             Qt::Key_unknown,
             "fileNameEdit",
             Qt::Key_N,
             {Qt::Key_F, Qt::Key_E, Qt::Key_O, Qt::Key_V, Qt::Key_W, Qt::Key_H}},
            {"the editor's Print (Ctrl+P)",
             [](Rig&, EditorWindow*, QWindow* w) {
                 QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
             },
             "printers",
             Qt::Key_N,
             "filename",
             Qt::Key_F,
             {Qt::Key_S, Qt::Key_V, Qt::Key_W, Qt::Key_H, Qt::Key_E}},
            {"the main window's Open MEM file",
             [](Rig& r, EditorWindow*, QWindow*) { r.shell->menuCommand("M_File_Open_MEM_file"); },
             "fileTypeCombo",
             Qt::Key_unknown,
             "fileNameEdit",
             Qt::Key_N,
             {Qt::Key_F, Qt::Key_E, Qt::Key_S, Qt::Key_V, Qt::Key_W, Qt::Key_H}},
        };
        QStringList failures;
        for (const auto& c : cases) {
            Rig r;
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            r.dialogs.realFileAndPrinter = true;
            EditorWindow* e = QString(c.name).contains("editor") ? r.openEditor() : nullptr;
            QVERIFY(r.activate());
            if (e) e->source()->setFocus();
            Settle();
            const auto act = [&](QDialog* dialog) {
                QWindow* window = dialog->windowHandle();
                // The printer dialog's file box is for printing into a file, which a machine
                // with printers does not choose first.
                if (auto* printers = dialog->findChild<QComboBox*>("printers"))
                    printers->setCurrentIndex(printers->findText("Print to File (PDF)"));
                auto* box = dialog->findChild<QLineEdit*>(c.box);
                QWidget* away = dialog->findChild<QWidget*>(c.away);
                if (!box || !away) {
                    failures << QString("%1: no %2 or %3").arg(c.name, c.box, c.away);
                    dialog->reject();
                    return;
                }
                const auto press = [&](Qt::Key key, Qt::KeyboardModifiers m = Qt::AltModifier) {
                    QTest::keyClick(window, key, m);
                    Settle();
                };
                if (c.awayKey == Qt::Key_unknown) {
                    away->setFocus(Qt::TabFocusReason);
                    Settle();
                } else {
                    press(c.awayKey);
                }
                if (QApplication::focusWidget() != away &&
                    !away->isAncestorOf(QApplication::focusWidget()))
                    failures << QString("%1: its own Alt+%2 left the keys off %3")
                                    .arg(c.name, QKeySequence(c.awayKey).toString(), c.away);
                press(c.boxKey);
                if (QApplication::focusWidget() != box)
                    failures << QString("%1: its own Alt+%2 left the keys off %3")
                                    .arg(c.name, QKeySequence(c.boxKey).toString(), c.box);
                const QString before = box->text();
                for (Qt::Key key : c.unowned) {
                    press(key);
                    if (box->text() != before)
                        failures << QString("%1, Alt+%2: %3 reads \"%4\"")
                                        .arg(c.name, QKeySequence(key).toString(), c.box,
                                             box->text());
                    box->setText(before);
                }
                box->setFocus();
                press(Qt::Key_X, Qt::NoModifier);
                if (!box->text().contains('x'))
                    failures << QString("%1: a letter alone was not typed").arg(c.name);
                dialog->reject();
            };
            QVERIFY2(WithTheDialog(
                         c.name, failures,
                         [&] { c.open(r, e, r.shell->mainWindow()->windowHandle()); }, act),
                     c.name);
        }
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join("\n")));
    }

    // Alt and the letter of a title of the editor's menu bar open that menu, with the keys in
    // the source or in the message pane, each time; Alt+X and Alt+M leave as Exit and Main do.
    // The main window's greyed titles take no letter, and a letter no title takes types
    // nothing.
    void accessKeysOpenTheEditorsMenus() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        QVERIFY(r.activate());
        QWindow* window = r.shell->mainWindow()->windowHandle();
        QMenuBar* mainBar = r.shell->mainWindow()->menuBar();
        const struct {
            Qt::Key key;
            const char* title;
        } menus[] = {{Qt::Key_F, "&File"}, {Qt::Key_E, "&Edit"},      {Qt::Key_S, "&Search"},
                     {Qt::Key_V, "&View"}, {Qt::Key_A, "&Assembler"}, {Qt::Key_W, "&Window"},
                     {Qt::Key_H, "&Help"}};
        QStringList failures;
        for (const bool inPane : {false, true}) {
            EditorWindow* e = r.openEditor();
            QVERIFY(e);
            e->Ed_ShowMessagePane();
            QWidget* box = inPane ? static_cast<QWidget*>(e->messages()) : e->source();
            const QString where = inPane ? "message pane" : "source";
            for (const auto& m : menus) {
                for (int time = 1; time <= 2; ++time) {
                    box->setFocus();
                    Settle();
                    QTest::keyClick(window, m.key, Qt::AltModifier);
                    Settle();
                    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    const QString opened = popup ? popup->menuAction()->text() : "nothing";
                    if (opened != m.title || !e->isAncestorOf(popup->parentWidget()))
                        failures << QString("%1, Alt+%2 (%3): %4 opened")
                                        .arg(where, QKeySequence(m.key).toString())
                                        .arg(time)
                                        .arg(opened);
                    if (mainBar->activeAction())
                        failures << QString("%1, Alt+%2: the main window's %3 highlighted")
                                        .arg(where, QKeySequence(m.key).toString(),
                                             mainBar->activeAction()->text());
                    if (popup) popup->close();
                    Settle();
                }
            }
            // A letter of no title of the editor (U is the main window's greyed Utility) opens
            // nothing, highlights nothing and types nothing.
            for (const Qt::Key key : {Qt::Key_U, Qt::Key_Q}) {
                box->setFocus();
                Settle();
                QTest::keyClick(window, key, Qt::AltModifier);
                Settle();
                const QString name = QKeySequence(key).toString();
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    failures << QString("%1, Alt+%2: a menu opened").arg(where, name);
                    popup->close();
                }
                if (mainBar->activeAction())
                    failures << QString("%1, Alt+%2: the main window's %3 highlighted")
                                    .arg(where, name, mainBar->activeAction()->text());
                if (!e->source()->toPlainText().isEmpty() || e->textChanged())
                    failures << QString("%1, Alt+%2: typed into the source").arg(where, name);
            }
            // Exit, then Main: each leaves the window.
            box->setFocus();
            Settle();
            QTest::keyClick(window, Qt::Key_X, Qt::AltModifier);
            Settle();
            if (r.files().editor()) failures << where + ", Alt+X: the editor stays";
            QVERIFY2(!r.files().editor(), qPrintable("\n" + failures.join("\n")));
            QVERIFY(r.shell->menus().Item("M_File").enabled);
            e = r.openEditor();
            QVERIFY(e);
            (inPane ? static_cast<QWidget*>(e->messages()) : e->source())->setFocus();
            if (inPane) e->Ed_ShowMessagePane();
            Settle();
            QTest::keyClick(window, Qt::Key_M, Qt::AltModifier);
            Settle();
            ShowChangeDialog* d = r.files().showChange();
            if (r.files().editor() || (d && d->isVisible()))
                failures << where + ", Alt+M: the editor or Show/Change stays";
        }
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join("\n")));
        // Back at the start window the main menu's own letters work again.
        QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
        Settle();
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(popup && popup->objectName() == "M_File");
        popup->close();
    }

    // The last file no longer there: the message shows over the open editor, with the main
    // menus switched off as they are while the editor is open, by either way in.
    void aMissingLastFileIsReportedOverTheOpenEditor() {
        for (const bool fromMenu : {true, false}) {
            Rig r;
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            EditorWindow* e = OpenSaved(r, "gone.asm", "nop");
            const QString file = r.path("gone.asm");
            e->action("mnuMain")->trigger();
            QVERIFY(!r.files().editor());
            QVERIFY(r.shell->startWindow()->isVisible());
            QVERIFY(QFile::remove(file));
            QStringList seen;
            r.dialogs.onInform = [&] {
                EditorWindow* open = r.files().editor();
                QWidget* sub = open ? open->parentWidget() : nullptr;
                seen << QString("editor %1, File %2, Help %3, code %4")
                            .arg(sub && sub->isVisible() ? "shown" : "not shown")
                            .arg(r.shell->mainWindow()->action("M_File")->isEnabled() ? "on"
                                                                                      : "off")
                            .arg(r.shell->mainWindow()->action("M_Help")->isEnabled() ? "on"
                                                                                      : "off")
                            .arg(r.shell->ActiveWindowCode());
            };
            r.dialogs.shown.clear();
            if (fromMenu) {
                e = r.openEditor();
            } else {
                r.shell->startWindow()->button(start_button::kShowChange)->click();
                ShowChangeDialog* d = r.files().showChange();
                QVERIFY(d);
                d->findChild<QPushButton*>("Command2")->click();
                d->findChild<QPushButton*>("Command14")->click();
                e = r.files().editor();
            }
            QVERIFY(e);
            QCOMPARE(r.dialogs.shown.size(), 1);
            QVERIFY(r.dialogs.shown.first().endsWith("Can't open file: " + file));
            QCOMPARE(seen, QStringList{"editor shown, File off, Help off, code 51"});
            QCOMPARE(e->fileLabel(), QString("Untitled"));
        }
    }

    // The save question's two lines in the message box, with one line break between them.
    void theSaveQuestionShowsItsTwoLines() {
        const struct {
            const char* lang;
            const char* first;
            const char* second;
        } cases[] = {
            {"E", "The text in [UNTITLED] has changed.", "Do you want to save the changes ?"},
            {"S", "Tekst [UNTITLED] je promenjen.", "Da li zelite da sacuvate ove promene ?"},
            {"S_CE", "Tekst [UNTITLED] je promenjen.", "Da li zelite da sačuvate ove promene ?"},
        };
        for (const auto& c : cases) {
            Rig r(c.lang);
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            EditorWindow* e = r.openEditor();
            QVERIFY(e);
            Type(e, "HALT");
            r.dialogs.realSaveBox = true;
            const QString text = AnswerBox([&] { e->Ed_New(); }, QMessageBox::Cancel);
            QCOMPARE(text.toUpper(), QString::fromUtf8(c.first).toUpper() + "\n" +
                                         QString::fromUtf8(c.second).toUpper());
            QCOMPARE(text.split('\n').last(), QString::fromUtf8(c.second));
            QCOMPARE(e->source()->toPlainText(), QString("HALT"));  // cancelled
        }
    }

    // Enter presses the frame's default button Find from every control of the find frame;
    // on Cancel it presses Cancel.
    void enterInTheFindFrameFindsFromEveryControl() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        EditorWindow* e = r.openEditor();
        QVERIFY(e);
        r.shell->mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(r.shell->mainWindow()));
        const struct {
            const char* control;
            bool finds;
        } cases[] = {{"Text3", true},           {"chkCase", true}, {"optDirection(0)", true},
                     {"optDirection(1)", true}, {"cmdFind", true}, {"cmdcancel", false}};
        for (const auto& c : cases) {
            e->source()->setPlainText("abcabc");
            QTextCursor cur = e->source()->textCursor();
            cur.setPosition(0);
            e->source()->setTextCursor(cur);
            e->openFindFrame();
            e->findBox()->setText("bc");
            QWidget* control = e->findFrame()->findChild<QWidget*>(c.control);
            QVERIFY2(control, c.control);
            control->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), control);
            QTest::keyClick(control, Qt::Key_Return);
            QVERIFY2(!e->findFrame()->isVisible(), c.control);
            QCOMPARE(e->source()->textCursor().selectionStart(), c.finds ? 1 : 0);
            QCOMPARE(e->source()->textCursor().hasSelection(), c.finds);
        }
        QVERIFY(r.dialogs.shown.isEmpty());
    }

    void helpTextsAndADamagedSource() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        EditorWindow* e = r.openEditor();
        e->action("mnuHSyntax")->trigger();
        const QStringList lines = e->messages()->toPlainText().split('\n');
        QCOMPARE(lines.size(), 70);
        QCOMPARE(lines.filter(QRegularExpression("^\t")).size(), 68);
        QCOMPARE(lines[0], QString("Syntax rules - directives:"));
        QCOMPARE(lines[6], QString("Syntax rules - instructions:"));
        e->action("mnuHAbout")->trigger();
        QCOMPARE(e->messages()->toPlainText(), QString("About Assembler v1.10\nVersion:   v1.10"));

        // Bytes that are no text at all: shown, assembled with Fatal errors, nothing lost.
        QByteArray junk;
        for (int i = 0; i < 2000; ++i) junk += char((i * 37) % 256);
        WriteAll(r.path("junk.asm"), junk);
        r.dialogs.paths << r.path("junk.asm");
        e->Ed_OpenFile();
        QVERIFY(!e->source()->toPlainText().isEmpty());
        e->action("mnuCSyntaxchecking")->trigger();
        QVERIFY(e->messages()->toPlainText().contains("Fatal"));
    }

    // The toolkit's file and printer dialogs cancelled with Esc give the keys back: the main
    // window is active again and the editor's own keys (Ctrl+T, F2, Ctrl+N) work at once, not
    // only the letters the source box types. Where no window manager gives the window its turn
    // again, the commands took no key until a click.
    void theEditorsKeysWorkAfterADialogIsCancelled() {
        const struct {
            const char* name;
            std::function<void(EditorWindow*, QWindow*)> open;
        } cases[] = {
            {"Open (Ctrl+O)",
             [](EditorWindow*, QWindow* w) { QTest::keyClick(w, Qt::Key_O, Qt::ControlModifier); }},
            {"Save As", [](EditorWindow* e, QWindow*) { e->action("mnuFSaveAs")->trigger(); }},
            {"Print (Ctrl+P)",
             [](EditorWindow*, QWindow* w) { QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier); }},
        };
        QStringList failures;
        for (const auto& c : cases) {
            Rig r;
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            r.dialogs.realFileAndPrinter = true;
            EditorWindow* e = r.openEditor();
            QVERIFY(r.activate());
            e->source()->setFocus();
            Type(e, "HALT");
            Settle();
            QWindow* window = r.shell->mainWindow()->windowHandle();
            r.dialogs.saveAnswers = {SaveAnswer::No};  // Open asks first about the text typed
            QVERIFY2(WithTheDialog(
                         c.name, failures, [&] { c.open(e, window); },
                         [](QDialog* d) { QTest::keyClick(d->windowHandle(), Qt::Key_Escape); }),
                     c.name);
            // The window system's turn: the main window active again.
            if (!QTest::qWaitForWindowActive(r.shell->mainWindow(), 2000))
                failures << QString("%1: the main window is not active again").arg(c.name);
            Settle();
            if (QApplication::focusWidget() != e->source())
                failures << QString("%1: the keys are not back in the source").arg(c.name);
            const bool toolbar = e->toolbar()->isVisible();
            QTest::keyClick(window, Qt::Key_T, Qt::ControlModifier);
            Settle();
            if (e->toolbar()->isVisible() == toolbar)
                failures << QString("%1: Ctrl+T did not switch the toolbar").arg(c.name);
            QTest::keyClick(window, Qt::Key_F2);
            Settle();
            if (!e->findFrame()->isVisible())
                failures << QString("%1: F2 did not open the find frame").arg(c.name);
            QTest::keyClick(window, Qt::Key_Escape);
            Settle();
            r.dialogs.saveAnswers = {SaveAnswer::No};
            QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
            Settle();
            if (!e->source()->toPlainText().isEmpty())
                failures << QString("%1: Ctrl+N did not start a new text").arg(c.name);
        }
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join("\n")));
    }

    void printsThroughThePrinterDialog() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        EditorWindow* e = r.openEditor();
        e->source()->setPlainText(kGood);
        e->action("mnuFPrint")->trigger();  // cancelled: nothing printed, nothing said
        QVERIFY(r.dialogs.shown.isEmpty());
        r.dialogs.pdf = r.path("out.pdf");
        e->toolButton("imgPrintButton")->click();
        const QByteArray pdf = ReadAll(r.dialogs.pdf);
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(pdf.contains("/Type /Page"));
        QVERIFY(r.dialogs.shown.isEmpty());
    }

    // Nothing is added to the printed text: a text without digits prints none (the page number
    // the toolkit adds would be one). The file names each character it prints in its font's
    // map to text.
    void aPrintoutIsTheTextAlone() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        EditorWindow* e = r.openEditor();
        e->source()->setPlainText("HALT\nEND");
        r.dialogs.pdf = r.path("plain.pdf");
        e->toolButton("imgPrintButton")->click();
        const QString pdf = QString::fromLatin1(ReadAll(r.dialogs.pdf));
        QVERIFY(pdf.contains("<0048>"));  // H, from the text
        QVERIFY(!pdf.contains(QRegularExpression("<003[0-9]>")));
    }

    // The box's own Ctrl+C and Ctrl+X go through the window's commands: with nothing selected
    // the clipboard is left empty, as the menu items leave it.
    void copyAndCutKeysAreTheCommands() {
        const struct {
            Qt::Key key;
            int selected;  // characters selected from the start
            const char* clipboard;
            const char* left;
        } cases[] = {{Qt::Key_C, 0, "", "HALT"},
                     {Qt::Key_X, 0, "", "HALT"},
                     {Qt::Key_C, 2, "HA", "HALT"},
                     {Qt::Key_X, 2, "HA", "LT"}};
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        EditorWindow* e = r.openEditor();
        for (const auto& c : cases) {
            e->source()->setPlainText("HALT");
            QTextCursor cur = e->source()->textCursor();
            cur.setPosition(0);
            cur.setPosition(c.selected, QTextCursor::KeepAnchor);
            e->source()->setTextCursor(cur);
            QApplication::clipboard()->setText("old");
            QTest::keyClick(e->source(), c.key, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), QString(c.clipboard));
            QCOMPARE(e->source()->toPlainText(), QString(c.left));
        }
    }

    // Find with the Find What box empty searches and closes the frame; only Find Next opens the
    // frame for an empty text. The frame's captions and the box's access key.
    void findWithAnEmptyFindWhatSearches() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        EditorWindow* e = r.openEditor();
        e->source()->setPlainText("abcabc");
        QTextCursor cur = e->source()->textCursor();
        cur.setPosition(2);
        e->source()->setTextCursor(cur);
        e->openFindFrame();
        QCOMPARE(e->findBox()->text(), QString());
        e->findFrame()->findChild<QPushButton*>("cmdFind")->click();
        QVERIFY(!e->findFrame()->isVisible());
        QVERIFY(r.dialogs.shown.isEmpty());
        QVERIFY(!e->source()->textCursor().hasSelection());
        e->action("mnuSFindNext")->trigger();
        QVERIFY(e->findFrame()->isVisible());

        auto* label = e->findFrame()->findChild<QLabel*>("Label3");
        QVERIFY(label);
        QCOMPARE(label->text(), QString("Fi&nd What:"));
        QCOMPARE(label->buddy(), e->findBox());
        auto* direction = e->findFrame()->findChild<QGroupBox*>("Frame2");
        QVERIFY(direction);
        QCOMPARE(direction->title(), QString("Direction"));
        QCOMPARE(direction->findChildren<QRadioButton*>().size(), 2);
    }

    // The commands' pictures: the desktop theme's own for each command; without a theme, pictures
    // drawn by the program, one for each command and alike in every style.
    void commandPicturesFollowTheThemeOrAreDrawnAlike() {
        const struct {
            const char* control;
            const char* theme;
        } pictures[] = {
            {"imgFileNewButton", "document-new"}, {"imgFileOpenButton", "document-open"},
            {"imgSaveAsButton", "document-save"}, {"imgPrintButton", "document-print"},
            {"imgCutButton", "edit-cut"},         {"imgCopyButton", "edit-copy"},
            {"imgPasteButton", "edit-paste"},     {"mnuSFind", "edit-find"}};
        const auto icon = [](EditorWindow* e, const char* control) {
            if (QToolButton* b = e->toolButton(control)) return b->icon();
            return e->action(control)->icon();
        };
        const QString styleBefore = QApplication::style()->name();
        const QString themeBefore = QIcon::themeName();
        const QStringList pathsBefore = QIcon::themeSearchPaths();
        QTemporaryDir themes;
        QDir(themes.path()).mkpath("drimotest/16x16/actions");
        WriteAll(themes.filePath("drimotest/index.theme"),
                 "[Icon Theme]\nName=drimotest\nDirectories=16x16/actions\n\n"
                 "[16x16/actions]\nSize=16\nType=Fixed\n");
        for (const auto& p : pictures) {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(Qt::darkGreen);
            QVERIFY(image.save(
                themes.filePath(QString("drimotest/16x16/actions/%1.png").arg(p.theme))));
        }
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName("drimotest");
        {
            Rig r;
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            EditorWindow* e = r.openEditor();
            for (const auto& p : pictures) QCOMPARE(icon(e, p.control).name(), QString(p.theme));
        }
        QIcon::setThemeName("no-such-theme");
        QList<QImage> drawn[2];
        const char* styles[] = {"Fusion", "Windows"};
        for (int k = 0; k < 2; ++k) {
            QApplication::setStyle(styles[k]);
            Rig r;
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            EditorWindow* e = r.openEditor();
            for (const auto& p : pictures) {
                const QImage image = icon(e, p.control).pixmap(16, 16).toImage();
                QVERIFY2(!image.isNull(), p.control);
                QVERIFY2(!drawn[k].contains(image), p.control);
                drawn[k] << image;
            }
        }
        QCOMPARE(drawn[0], drawn[1]);
        QIcon::setThemeSearchPaths(pathsBefore);
        QIcon::setThemeName(themeBefore);
        QApplication::setStyle(styleBefore);
    }

    void theVerdictStaysVisibleInALongMessageText() {
        QString text;
        for (int i = 0; i < 3000; ++i) text += QString("line %1 of the report\r\n").arg(i);
        text += "Fatal errors found. Assembly aborted !";
        const QString shown = EditorWindow::PaneText(text);
        QVERIFY(shown.size() + shown.count('\n') <= kEditorTextLimit);
        QVERIFY(shown.startsWith("line 0 of the report\n"));
        QVERIFY(shown.endsWith("Fatal errors found. Assembly aborted !"));
    }

    void memFileCommandsProposeFromTheRealPath() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        EditorWindow* e = OpenSaved(r, "prog.asm", kGood);
        const QString file = r.path("prog.asm");
        r.dialogs.paths << r.path("prog.mem");
        e->action("mnuCCompileMake")->trigger();
        QVERIFY(r.dialogs.fileTitles.last().endsWith("[" + r.path("prog.mem") + "]"));
        QVERIFY(QFile::exists(r.path("prog.mem")));
    }

    void moduleAndContextFilesFromTheFileMenu() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        MemoryImages& m = r.sim().Memory();
        const uint16_t word = m.MemoryRows.Word(0x100);
        QVERIFY(word != 0);

        // Save each kind, then change the machine and read each back.
        // A module is saved from its Show/Change frame with "Save to File" ticked.
        struct SaveControls {
            const char* kind;
            const char* check;
            const char* save;
            const char* close;
        };
        for (const SaveControls& c : {SaveControls{"CPU", "Check3", "Command21", "Command9"},
                                      SaveControls{"MEM", "Check2", "Command19", "Command1"},
                                      SaveControls{"DMA", "Check5", "Command22", "Command10"},
                                      SaveControls{"KP1", "Check4", "Command20", "Command11"},
                                      SaveControls{"KP2", "Check4", "Command20", "Command11"},
                                      SaveControls{"QVZ", "", "", ""}}) {
            const QString kind = c.kind;
            if (kind == "KP2") r.sim().params.WorkingParameters.UnitCount[IoGroup::KP2] = 1;
            r.dialogs.paths << r.path("s." + kind);
            r.shell->menuCommand(QString("M_File_Save_%1_file").arg(kind));
            if (ShowChangeDialog* d = r.files().showChange(); d && kind != "QVZ") {
                d->findChild<QCheckBox*>(c.check)->setChecked(true);
                d->findChild<QPushButton*>(c.save)->click();
                d->findChild<QPushButton*>(c.close)->click();
            }
            QVERIFY2(QFile::exists(r.path("s." + kind)), c.kind);
        }
        QVERIFY(r.dialogs.shown.isEmpty());
        m.MemoryRows.SetWord(0x100, 0);
        m.MemoryBackup = m.MemoryRows;
        r.sim().machine->cpu.PC = 0x1234;
        for (const char* kind : {"CPU", "MEM", "DMA", "KP1", "KP2"}) {
            r.dialogs.paths << r.path(QString("s.") + kind);
            r.shell->menuCommand(QString("M_File_Open_%1_file").arg(kind));
        }
        // The files wait in Partial Initialization until its changes are accepted.
        QVERIFY(r.shell->partialInit());
        QCOMPARE(r.sim().machine->cpu.PC, uint16_t(0x1234));
        r.shell->partialInit()->button("Command1")->click();
        QVERIFY(r.shell->partialInit()->acceptShown());
        r.shell->partialInit()->button("Command10")->click();
        QVERIFY2(r.dialogs.shown.isEmpty(), qPrintable(r.dialogs.shown.join("|")));
        QCOMPARE(m.MemoryRows.Word(0x100), word);
        QCOMPARE(r.sim().machine->cpu.PC, uint16_t(0x100));
        r.dialogs.paths << r.path("s.QVZ");
        r.shell->menuCommand("M_File_Open_QVZ_file");
        QVERIFY(r.dialogs.shown.isEmpty());

        // Damaged files change nothing and say why.
        WriteAll(r.path("bad.mem"), "not a memory file\r\n");
        m.MemoryRows.SetWord(0x100, 7);
        m.MemoryBackup = m.MemoryRows;
        r.dialogs.paths << r.path("bad.mem");
        r.shell->menuCommand("M_File_Open_MEM_file");
        QVERIFY(!r.dialogs.shown.isEmpty());
        QCOMPARE(m.MemoryRows.Word(0x100), uint16_t(7));
        QCOMPARE(m.MemoryBackup, m.MemoryRows);

        r.dialogs.shown.clear();
        WriteAll(r.path("bad.qvz"), "garbage\r\n");
        r.dialogs.paths << r.path("bad.qvz");
        r.shell->menuCommand("M_File_Open_QVZ_file");
        QVERIFY(!r.dialogs.shown.isEmpty());
        QCOMPARE(m.MemoryRows.Word(0x100), uint16_t(7));

        // A missing module file: Retry and Cancel; Retry leaves things as they were.
        r.dialogs.shown.clear();
        r.dialogs.paths << r.path("none.cpu");
        r.shell->menuCommand("M_File_Open_CPU_file");
        QVERIFY(r.dialogs.shown.last().startsWith("retry? Da li ...: Datoteka "));
        QVERIFY(!r.shell->ended());

        // A pipe at the save path stays a pipe.
        r.dialogs.shown.clear();
        const QString pipe = r.path("pipe.mem");
        QCOMPARE(QProcess::execute("mkfifo", {pipe}), 0);
        r.dialogs.paths << pipe;
        r.shell->menuCommand("M_File_Save_MEM_file");
        r.files().showChange()->findChild<QCheckBox*>("Check2")->setChecked(true);
        r.files().showChange()->findChild<QPushButton*>("Command19")->click();
        QVERIFY(!r.dialogs.shown.isEmpty());
        QVERIFY(QFileInfo(pipe).isFile() == false);
    }

    void aContextSavedMidRunContinuesAfterARestart() {
        QTemporaryDir keep;
        const QString qvz = keep.filePath("mid.qvz");
        int64_t savedTime = 0, haltTime = 0;
        uint16_t savedPc = 0, haltPc = 0;
        {
            Rig r;
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            r.shell->Step_StartSimulation();
            for (int i = 0; i < 3; ++i) {
                r.shell->stepPanel()->button("Command4")->click();  // Ins+
                QTRY_VERIFY_WITH_TIMEOUT(!r.shell->simulation().Running(), 5000);
            }
            savedTime = r.sim().SysTime();
            savedPc = r.sim().machine->cpu.PC;
            QVERIFY(savedTime > 0);
            r.dialogs.paths << qvz;
            r.shell->menuCommand("M_File_Save_QVZ_file");
            QVERIFY(r.dialogs.shown.isEmpty());
            r.shell->Step_StartSimulation();
            r.shell->stepPanel()->button("Command6")->click();  // Prg+ to the halt
            QTRY_VERIFY_WITH_TIMEOUT(!r.shell->simulation().Running(), 20000);
            haltTime = r.sim().SysTime();
            haltPc = r.sim().machine->cpu.PC;
        }
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.dialogs.paths << qvz;
        r.shell->menuCommand("M_File_Open_QVZ_file");
        QVERIFY(r.dialogs.shown.isEmpty());
        QCOMPARE(r.sim().SysTime(), savedTime);
        QCOMPARE(r.sim().machine->cpu.PC, savedPc);
        QVERIFY(r.shell->statusWindow()->timeText() != "0");
        r.shell->Step_StartSimulation();
        r.shell->stepPanel()->button("Command6")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!r.shell->simulation().Running(), 20000);
        QCOMPARE(r.sim().SysTime(), haltTime);
        QCOMPARE(r.sim().machine->cpu.PC, haltPc);
    }

    void cancelOfTheModuleFileErrorEndsTheProgram() {
        Rig r;
        QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
        r.dialogs.retry = false;
        r.dialogs.paths << r.path("none.cpu");
        r.shell->menuCommand("M_File_Open_CPU_file");
        QVERIFY(r.dialogs.shown.last().endsWith("Prekid rada programa !"));
        QVERIFY(r.shell->ended());
    }
};

QTEST_MAIN(EditorTest)
#include "editor_test.moc"
