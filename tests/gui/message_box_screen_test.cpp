// The program's longest messages on the screens students use: each box shows its whole text
// and stands inside the screen's free area, wherever the main window is; the boxes of the
// editor, Complete Initialization and Open QVZ stand in the middle of the window they belong
// to. The offscreen screen is small and flat, so the same boxes are shown on real X screens
// (Xvfb) of 1024 to 1920 px at scale factors 1, 1.5 and 2: this program starts the servers and
// runs itself on each.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTextStream>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/app/app_title.h"
#include "core/app/simulation.h"
#include "core/app/startup.h"
#include "core/signals/signal_recorder.h"
#include "core/statefiles/lab_task_list.h"
#include "core/statefiles/settings_file.h"
#include "gui/app/app_shell.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/message_box.h"
#include "gui/app/start_window.h"
#include "gui/app/step_panel.h"
#include "gui/asm/editor_dialogs.h"
#include "gui/asm/editor_window.h"
#include "gui/config/complete_init_dialog.h"
#include "tests/gui/x_server.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

constexpr const char* kChildVariable = "DRIMO_MESSAGE_BOX_SCREEN";

struct Message {
    QString name;
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The longest texts the program puts in a box, in each language, beside a short one that must
// stay on its line.
std::vector<Message> LongestMessages() {
    const auto yesNo = QMessageBox::Yes | QMessageBox::No;
    std::vector<Message> m;
    for (const std::string& lang : {std::string("S"), std::string("S_CE"), std::string("E")}) {
        const bool e = lang == "E";
        const bool ce = lang == "S_CE";
        const QString app = Q(App_MakeTitle(lang, false, ""));
        const QString l = " (" + Q(lang) + ")";
        m.push_back({"statistics limit" + l, app,
                     Q(Sig_RecordingLimitMessage(lang, kStatMaxRecords)), QMessageBox::Information,
                     QMessageBox::Ok});
        m.push_back({"statistics failure" + l, app,
                     Q(std::string(Sig_RecordingFailedMessage(lang))), QMessageBox::Information,
                     QMessageBox::Ok});
        // Complete Initialization's question on leaving with changed parameters.
        m.push_back(
            {"Complete Initialization" + l,
             e ? "Complete Initialization - Exit" : "Kompletna inicijalizacija - Exit",
             e    ? "Changes needs clearing of the current simulation !\r\nWould you like "
                    "to CLEAR (reset) current simulation ?"
             : ce ? QString::fromUtf8("Učinjene promene parametara zahtevaju poništavanje tekuće "
                                      "simulacija. Da li treba prihvatiti promene (Da/Ne) ?")
                  : "Ucinjene promene parametara zahtevaju ponistavanje tekuce "
                    "simulacija. Da li treba prihvatiti promene (Da/Ne) ?",
             QMessageBox::Question, yesNo});
        // The signal-list dialog's question on OK while a simulation is shown.
        m.push_back(
            {"signal lists" + l, e ? "Change lists... / OK" : "Lista signala... / OK",
             e    ? "Changing lists of the most important signals needs clearing of the current "
                    "simulation !\r\nWould you like to CLEAR (reset) current simulation ?"
             : ce ? QString::fromUtf8(
                        "Promena lista signala za iscrtavanje vremenskih oblika signala zahteva "
                        "poništavanje tekuće simulacije !\r\nDa li želite da poništite tekuću "
                        "simulaciju ?")
                  : "Promena lista signala za iscrtavanje vremenskih oblika signala zahteva "
                    "ponistavanje tekuce simulacije !\r\nDa li zelite da ponistite tekucu "
                    "simulaciju ?",
             QMessageBox::Question, yesNo});
        // Show/Change's question for the peripheral registers: one long name of two words.
        m.push_back({"Show/Change KP2.x" + l, "Show / Change KP2.x",
                     e    ? "Would you like to accept new value for registers of "
                            "Peripheral_Controller/Peripheral_Device_KP2.x ?"
                     : ce ? QString::fromUtf8("Da li se prihvata promena sadržaja registara "
                                              "Kontrolera/Periferije_KP2.x ?")
                          : "Da li se prihvata promena sadrzaja registara "
                            "Kontrolera/Periferije_KP2.x ?",
                     QMessageBox::Question, yesNo});
        m.push_back(
            {"OPEN_Lab" + l, app, Q(Lab_ClearQuestion(lang)), QMessageBox::Question, yesNo});
        m.push_back({"second start" + l, app, Q(*SecondInstanceMessage(lang, app.toStdString())),
                     QMessageBox::NoIcon, QMessageBox::Ok});
    }
    // A file the editor could not open, deep in the student's folders.
    m.push_back({"file not opened", "DRIMO",
                 "Can't open file: /home/student/Documents/computer-architecture/lab-exercises/"
                 "second-semester/week-07/interrupts/daisy-chain/programs/priority_test_3.asm",
                 QMessageBox::NoIcon, QMessageBox::Ok});
    // And one whose name has nowhere to break.
    m.push_back({"file name of one word", "DRIMO",
                 "Can't open file: "
                 "interrupt_priorities_of_the_daisy_chained_controllers_measured_in_week_seven.asm",
                 QMessageBox::NoIcon, QMessageBox::Ok});
    return m;
}

// A rectangle as "x,y wxh".
QString Where(const QRect& r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What is wrong with the box on show: its text cut, the box off the screen's free area, or a
// line that fits three quarters of the screen broken.
QStringList Faults(QMessageBox& box) {
    QStringList faults;
    const QRect room = box.screen()->availableGeometry();
    const QRect frame = box.frameGeometry();
    if (!room.contains(frame))
        faults << "box " + Where(frame) + " outside the free area " + Where(room);
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    if (!label) return faults << "no text label";
    if (!box.rect().contains(label->geometry()))
        faults << QString("text label %1 px wide at x %2 in a box %3 px wide")
                      .arg(label->width())
                      .arg(label->x())
                      .arg(box.width());
    // The label lays its text out as this does.
    const QRect shown = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed =
        label->fontMetrics().boundingRect(QRect(0, 0, shown.width(), 100000), flags, label->text());
    if (needed.width() > shown.width() || needed.height() > shown.height())
        faults << QString("text needs %1x%2 px, the label shows %3x%4")
                      .arg(needed.width())
                      .arg(needed.height())
                      .arg(shown.width())
                      .arg(shown.height());
    // No closing mark wrapped onto a line of its own.
    QTextLayout layout(QString(label->text()).replace('\n', QChar::LineSeparator), label->font());
    QTextOption option;
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(shown.width());
        const QString words = layout.text().mid(line.textStart(), line.textLength()).trimmed();
        const bool wrapped =
            line.textStart() > 0 && layout.text().at(line.textStart() - 1) != QChar::LineSeparator;
        if (wrapped && (words == "!" || words == "?"))
            faults << QString("\"%1\" alone on a line").arg(words);
    }
    layout.endLayout();
    const int besideText = box.width() - shown.width();
    for (const QString& line : label->text().split('\n')) {
        const int w = label->fontMetrics().horizontalAdvance(line);
        if (w + besideText <= room.width() * 3 / 4 && w > shown.width())
            faults << QString("a line of %1 px wrapped in a text %2 px wide")
                          .arg(w)
                          .arg(shown.width());
    }
    return faults;
}

// Shows every message on every screen with the main window at the screen's left edge, in the
// middle of a window at the left of it; at the right edge, over a window at the right; and in
// the middle of the screen, over the main window itself. Returns what is wrong, one line a box,
// and names the screens, in device pixels.
QStringList ShowEveryBox(int* shown, QStringList* screens) {
    QStringList faults;
    for (QScreen* on : QGuiApplication::screens()) {
        const QSize pixels = on->size() * on->devicePixelRatio();
        *screens << QString("%1x%2").arg(pixels.width()).arg(pixels.height());
        // Named as the server was started: read back through the scale, it may be 1 px out.
        const QString named = qEnvironmentVariable(kChildVariable, screens->last());
        const QString screen =
            QString("screen %1 at scale %2").arg(named).arg(on->devicePixelRatio());
        MainWindow main;
        main.setScreen(on);
        QMdiSubWindow* left = main.childArea()->addSubWindow(new QWidget);
        QMdiSubWindow* right = main.childArea()->addSubWindow(new QWidget);
        left->setGeometry(0, 0, 300, 200);
        right->setGeometry(480, 0, 300, 200);
        main.show();
        if (!QTest::qWaitForWindowExposed(&main))
            return {screen + ": the main window never showed"};
        const QRect room = on->availableGeometry();
        const struct {
            const char* where;
            QWidget* centreOn;
        } places[] = {{"left edge", left}, {"right edge", right}, {"middle", nullptr}};
        for (const auto& [where, centreOn] : places) {
            const QSize frame = main.frameGeometry().size();
            const QString w = where;
            const int x = w == "left edge"    ? room.left()
                          : w == "right edge" ? room.right() + 1 - frame.width()
                                              : room.center().x() - frame.width() / 2;
            const QPoint to(x, room.top());
            main.move(to);
            if (!QTest::qWaitFor([&] { return (main.pos() - to).manhattanLength() <= 2; }, 2000))
                faults << QString("%1: the main window stays at %2,%3, not at the %4")
                              .arg(screen)
                              .arg(main.pos().x())
                              .arg(main.pos().y())
                              .arg(w);
            for (const Message& m : LongestMessages()) {
                const QString context =
                    QString("%1, %2, main window at the %3: ").arg(m.name, screen, w);
                bool seen = false;
                QElapsedTimer since;
                since.start();
                QTimer poll;
                poll.setInterval(1);
                QObject::connect(&poll, &QTimer::timeout, [&] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    if (!box || !box->isVisible()) {
                        if (since.elapsed() < 5000) return;
                        poll.stop();
                        if (box) box->done(QMessageBox::Ok);
                        return;
                    }
                    poll.stop();
                    seen = true;
                    if (box->screen() != on) faults << context + "the box is on another screen";
                    for (const QString& f : Faults(*box)) faults << context + f;
                    box->done(QMessageBox::Ok);
                });
                poll.start();
                ShowMessageBox(&main, m.icon, m.title, m.text, m.buttons, QMessageBox::NoButton,
                               QMessageBox::Ok, "E", centreOn);
                if (!seen) faults << context + "no box shown";
                ++*shown;
            }
        }
    }
    return faults;
}

// ---- the program's own boxes over the windows they belong to ----

// The file dialogs answered from a list; every message box shown as the program shows it.
class FileAnswers : public EditorDialogs {
  public:
    QStringList paths;
    QString openFileName(QWidget*, const QString&, const QString&) override {
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }
};

// The child window `w` stands in, or `w` itself when it stands in none.
QWidget* ChildWindowOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(p)) return p;
    return w;
}

// A box the program is expected to show next: what it is, the window it belongs to, and the
// button that answers it.
struct ExpectedBox {
    QString name;
    std::function<QWidget*()> window;
    QMessageBox::StandardButton answer;
};

// Runs the program outside lab mode with its main window in the middle of the screen and shows
// the boxes of the editor, of Complete Initialization and of Open QVZ as a student meets them.
// Each box must stand in the middle of the window it belongs to, whole on the screen. Returns
// what is wrong, one line a box; `shown` counts the boxes seen.
QStringList BoxesOverTheirWindows(int* shown) {
    QStringList faults;
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("bin");
    Cfg_WriteDefault(dir.filePath("bin").toStdString() + "/q7.cfg", "E");
    const QString bad = dir.filePath("bad.qvz");
    QFile f(bad);
    if (!f.open(QIODevice::WriteOnly)) return {"no context file to read"};
    f.write("this is no context file\r\n1,2,3\r\n");
    f.close();
    FileAnswers files;
    AppShell shell(ShellOptions{dir.filePath("bin").toStdString(), false, "", true});
    shell.start();
    if (!QTest::qWaitFor([&] { return shell.startWindow() && shell.startup().StartState == ">1"; },
                         5000))
        return {"the program did not start"};
    files.language = [&] { return shell.language(); };
    shell.fileCommands().setDialogs(&files);
    MainWindow* main = shell.mainWindow();
    const QRect room = main->screen()->availableGeometry();
    main->move(room.center() -
               QPoint(main->frameGeometry().width(), main->frameGeometry().height()) / 2);
    QCoreApplication::processEvents();

    std::deque<ExpectedBox> expected;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (expected.empty()) {
            faults << "a box nobody expected: " + box->text();
            box->done(QMessageBox::Cancel);
            return;
        }
        const ExpectedBox e = expected.front();
        expected.pop_front();
        ++*shown;
        QWidget* window = e.window();
        if (!window || !window->isVisible()) {
            faults << e.name + ": its window is not shown";
        } else {
            const QRect frame = box->frameGeometry();
            const QPoint centre = window->mapToGlobal(window->rect().center());
            // Centred on its window, as far as the screen lets it: a box wider than the room
            // left beside its window keeps to the screen's edge.
            QRect want = frame;
            want.moveCenter(centre);
            const QRect room = box->screen()->availableGeometry();
            want.moveLeft(std::clamp(want.left(), room.left(),
                                     std::max(room.left(), room.right() - want.width() + 1)));
            want.moveTop(std::clamp(want.top(), room.top(),
                                    std::max(room.top(), room.bottom() - want.height() + 1)));
            const QPoint off = frame.center() - want.center();
            if (std::abs(off.x()) > 2 || std::abs(off.y()) > 2)
                faults << QString(
                              "%1: the box stands at %2, its middle %3,%4 px from the middle "
                              "of %5 at %6,%7")
                              .arg(e.name, Where(frame))
                              .arg(off.x())
                              .arg(off.y())
                              .arg(window->objectName())
                              .arg(centre.x())
                              .arg(centre.y());
        }
        for (const QString& f : Faults(*box)) faults << e.name + ": " + f;
        box->done(e.answer);
    });
    poll.start();
    auto form = [&](const char* name) {
        return [&shell, name]() -> QWidget* { return shell.subWindowOf(name); };
    };
    // Once the boxes are answered, the keys are back in the window they stood over.
    auto keysBack = [&](const QString& after, const std::function<QWidget*()>& window) {
        const auto back = [&] {
            QWidget* keys = QApplication::focusWidget();
            QWidget* w = window();
            return QApplication::activeWindow() == main && keys && w && w->isAncestorOf(keys);
        };
        if (!QTest::qWaitFor(back, 2000)) faults << after + ": the keys are not back in its window";
    };

    // The editor's question on leaving a changed text: Cancel keeps the editor, No leaves it.
    shell.menuCommand("M_Utility_Show_Change_EAL");
    EditorWindow* editor = shell.fileCommands().editor();
    if (!editor) return {"no editor"};
    auto editorWindow = [&shell]() -> QWidget* {
        EditorWindow* e = shell.fileCommands().editor();
        return e ? ChildWindowOf(e) : nullptr;
    };
    QTest::keyClicks(editor->source(), "HALT");
    expected.push_back({"the editor's save question", editorWindow, QMessageBox::Cancel});
    editor->action("mnuFExit")->trigger();
    keysBack("the editor's save question", editorWindow);
    expected.push_back({"the editor's save question again", editorWindow, QMessageBox::No});
    editor->action("mnuFExit")->trigger();
    if (QMdiSubWindow* s = shell.subWindowOf("s3_13"))  // Show/Change, which opened it
        s->widget()->findChild<QPushButton*>("Command8")->click();

    // Complete Initialization after a clock of simulation: a unit added asks on Exit, and Open
    // QVZ asks before it reads a file.
    shell.Step_StartSimulation();
    shell.stepPanel()->button("Command1")->click();
    if (!QTest::qWaitFor([&] { return !shell.simulation().Running(); }, 5000))
        return {"the clock did not end"};
    shell.menuCommand("M_Utility_Complete_Init");
    CompleteInitDialog* d = shell.completeInit();
    if (!d) return {"no Complete Initialization"};
    QTest::mouseClick(d->unitPicture(IoGroup::KP2, 1), Qt::LeftButton);
    expected.push_back({"Complete Initialization's exit question", form("s3_2"), QMessageBox::No});
    d->button("Command26")->click();
    keysBack("Complete Initialization's exit question", form("s3_2"));
    files.paths = {bad};
    expected.push_back({"Open QVZ's question", form("s3_2"), QMessageBox::Yes});
    expected.push_back({"the Open QVZ error", form("s3_2"), QMessageBox::Ok});
    d->button("Command7")->click();
    keysBack("the Open QVZ error", form("s3_2"));
    expected.push_back({"Complete Initialization's exit question", form("s3_2"), QMessageBox::Yes});
    d->button("Command26")->click();
    // The File menu's Open QVZ opens the dialog first.
    files.paths = {bad};
    expected.push_back({"the Open QVZ error of the File menu", form("s3_2"), QMessageBox::Ok});
    shell.menuCommand("M_File_Open_QVZ_file");
    keysBack("the Open QVZ error of the File menu", form("s3_2"));
    for (const ExpectedBox& e : expected) faults << e.name + ": no box shown";
    return faults;
}

}  // namespace

class MessageBoxScreenTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void everyBoxFitsTheTestScreen() {
        int shown = 0;
        QStringList screens;
        const QStringList faults = ShowEveryBox(&shown, &screens);
        Report(faults);
        QVERIFY(shown > 0);
    }

    // The editor's save question, Complete Initialization's questions and the Open QVZ error
    // stand in the middle of the window they belong to.
    void theProgramsBoxesStandOverTheirWindows() {
        int shown = 0;
        Report(BoxesOverTheirWindows(&shown));
        QCOMPARE(shown, 7);
    }

    void everyBoxFitsRealScreens() {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty())
            QSKIP(
                "Xvfb is not installed (scripts/deps.sh installs it): the message boxes were "
                "not tried on real X screens");
        // A server for each size; each picks a free display and names it on its output once
        // it is ready.
        const QStringList sizes = {"1024x768", "1280x1024", "1600x1200", "1920x1080"};
        std::vector<std::unique_ptr<QProcess>> servers;
        for (const QString& size : sizes) {
            servers.push_back(std::make_unique<QProcess>());
            StartXvfb(*servers.back(), xvfb, size);
        }
        const auto stopServers = qScopeGuard([&] {
            for (auto& server : servers) {
                server->terminate();
                server->waitForFinished(5000);
            }
        });
        // The scale is the process's own: one run for each screen and scale.
        struct Run {
            QString what;
            std::unique_ptr<QProcess> process;
        };
        std::vector<Run> runs;
        for (std::size_t i = 0; i < servers.size(); ++i) {
            QProcess& server = *servers[i];
            const QString display = XvfbDisplay(server);
            QVERIFY2(!display.isEmpty(),
                     qPrintable("Xvfb did not start: " + server.readAllStandardError()));
            for (const QString& scale : ScalesFor(i)) {
                QProcessEnvironment env = OnDisplay(display);
                env.insert(kChildVariable, sizes[int(i)]);
                env.insert("QT_SCALE_FACTOR", scale);
                runs.push_back(
                    {sizes[int(i)] + " at scale " + scale, std::make_unique<QProcess>()});
                runs.back().process->setProcessEnvironment(env);
                EndsWithThisTest(*runs.back().process);
                runs.back().process->start(QCoreApplication::applicationFilePath(), {});
            }
        }
        QStringList faults;
        for (Run& r : runs) {
            QProcess& run = *r.process;
            const bool ended = run.waitForFinished(180000);
            const QString out = QString::fromUtf8(run.readAllStandardOutput());
            if (!ended || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0 ||
                !out.contains("shown: ")) {
                faults << r.what + ": the run failed: " + out + run.readAllStandardError();
                continue;
            }
            QStringList seen;
            for (const QString& line : out.split('\n')) {
                if (line.startsWith("fault: ")) faults << line.mid(7);
                if (line.startsWith("screen: ")) seen << line.mid(8);
            }
            const QSize want = SizeOf(r.what.section(' ', 0, 0));
            const QSize off = seen.size() == 1 ? SizeOf(seen[0]) - want : QSize(9, 9);
            if (std::abs(off.width()) > 1 || std::abs(off.height()) > 1)
                faults << r.what + ": the screens were " + seen.join(", ");
        }
        Report(faults);
    }

  private:
    // Every scale on every screen; the sanitizer build, which looks for memory faults, one scale
    // on each screen, each scale on some.
    static QStringList ScalesFor(std::size_t screen) {
        const QStringList scales = {"1", "1.5", "2"};
#ifdef DRIMO_SPREAD_SWEEPS
        return {scales[int(screen % 3)]};
#else
        Q_UNUSED(screen);
        return scales;
#endif
    }

    static QSize SizeOf(const QString& text) {
        return {text.section('x', 0, 0).toInt(), text.section('x', 1, 1).toInt()};
    }

    // Every fault on its own line, then the count.
    static void Report(const QStringList& faults) {
        for (const QString& f : faults) qInfo().noquote() << f;
        QVERIFY2(faults.isEmpty(), qPrintable(QString("%1 boxes wrong").arg(faults.size())));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        // The screens at one scale, as the program itself would see them.
        int shown = 0;
        QStringList screens;
        QStringList faults = ShowEveryBox(&shown, &screens);
        faults << BoxesOverTheirWindows(&shown);
        QTextStream out(stdout);
        for (const QString& f : faults) out << "fault: " << f << '\n';
        for (const QString& s : screens) out << "screen: " << s << '\n';
        out << "shown: " << shown << '\n';
        return 0;
    }
    app.setAttribute(Qt::AA_Use96Dpi, true);
    MessageBoxScreenTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "message_box_screen_test.moc"
