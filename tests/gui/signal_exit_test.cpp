// The program asked by the system to end (SIGTERM, SIGINT, SIGHUP) tidies up as its own Exit
// does: the statistics work file and the single-instance lock are gone.
//
// The real program shows that it ends and drops its lock. The work file is made by the first
// clock, which a program left to itself does not reach: for it this test runs itself a second
// time as the program, with the shell started, one Clk+ made and the same signal handling.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstdio>

#include "core/statefiles/settings_file.h"
#include "gui/app/app_shell.h"
#include "gui/app/quit_on_signals.h"
#include "gui/app/start_window.h"
#include "gui/app/step_panel.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

const QString kLabs = QStringLiteral(DRIMO_SOURCE_DIR "/src/gui/q7cfg/labs");

QStringList WorkFiles(const QString& folder) {
    return QDir(folder).entryList({"STAT*.DAT"}, QDir::Files);
}

// The program outside lab mode in `folder`, at work after one Clk+, until a signal ends it.
int RunAsTheProgram(const QString& folder) {
    int endSignal = 0;
    {
        int argc = 1;
        char name[] = "drimo";
        char* argv[] = {name, nullptr};
        QApplication app(argc, argv);
        app.setQuitOnLastWindowClosed(false);
        QuitOnSignals endSignals;
        Cfg_WriteDefault(folder.toStdString() + "/q7.cfg", "E");
        AppShell shell(ShellOptions{folder.toStdString(), false, "", true});
        shell.start();
        while (!(shell.startWindow() && shell.startup().StartState == ">1"))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        shell.Step_StartSimulation();
        shell.stepPanel()->button(step_button::kClkPlus)->click();
        while (shell.simulation().Running())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        std::printf("at work\n");
        std::fflush(stdout);
        app.exec();
        endSignal = endSignals.received();
    }
    if (endSignal != 0) EndAsSignalled(endSignal);
    return 0;
}

void AddSignalRows() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

QProcessEnvironment Environment(const QString& temp) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TMPDIR", temp);
    return env;
}

}  // namespace

class SignalExitTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void theWorkFileGoesWithTheProgram_data() { AddSignalRows(); }
    void theWorkFileGoesWithTheProgram() {
        QFETCH(int, signal);
        QTemporaryDir dir;
        QProcess p;
        p.setProcessEnvironment(Environment(dir.path()));
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {"--program", dir.path()});
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(p.canReadLine() || p.state() != QProcess::Running, 60000);
        QCOMPARE(p.readLine(), QByteArray("at work\n"));
        QCOMPARE(WorkFiles(dir.path()).size(), 1);
        QCOMPARE(::kill(static_cast<pid_t>(p.processId()), signal), 0);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);  // ended by the signal, tidied up first
        QCOMPARE(WorkFiles(dir.path()), QStringList{});
    }

    // The real program, in a folder of its own with the lab tasks, ends on each signal and
    // leaves no lock behind.
    void theProgramEndsAndDropsItsLock_data() { AddSignalRows(); }
    void theProgramEndsAndDropsItsLock() {
        QFETCH(int, signal);
        QTemporaryDir dir;
        for (const char* d : {"bin", "q7cfg", "tmp"}) QDir(dir.path()).mkpath(d);
        const QString program = dir.filePath("bin/drimo");
        // A hard link where the file system allows it, else a copy: the program finds its
        // configuration beside the folder it really is in.
        if (::link(DRIMO_PROGRAM, program.toLocal8Bit().constData()) != 0)
            QVERIFY(QFile::copy(DRIMO_PROGRAM, program));
        const QString cfg = dir.filePath("q7cfg/");
        Cfg_WriteDefault(cfg.toStdString() + "q7.cfg", "E");
        for (const QString& f : QDir(kLabs).entryList({"*.qvz"}))
            QFile::copy(kLabs + "/" + f, cfg + f);
        // The task lists, naming this folder.
        for (const char* list : {"q7_LAB1.cfg", "q7_LAB1e.cfg"}) {
            QFile in(kLabs + "/../" + list + ".in");
            QVERIFY(in.open(QIODevice::ReadOnly));
            QByteArray text = in.readAll().replace("@Q7CFG_DIR@", cfg.toLocal8Bit());
            if (!text.contains("\r\n")) text.replace("\n", "\r\n");
            QFile out(cfg + list);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(text);
        }
        const QDir temp(dir.filePath("tmp"));
        QProcess p;
        p.setProcessEnvironment(Environment(temp.path()));
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(program, {});
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!temp.entryList({"drimo-*.lock"}, QDir::Files).isEmpty(), 60000);
        QCOMPARE(::kill(static_cast<pid_t>(p.processId()), signal), 0);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        QCOMPARE(temp.entryList({"drimo-*"}, QDir::Files), QStringList{});
        QCOMPARE(WorkFiles(cfg), QStringList{});
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--program") return RunAsTheProgram(argv[2]);
    QApplication app(argc, argv);
    SignalExitTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "signal_exit_test.moc"
