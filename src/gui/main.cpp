#include <QApplication>
#include <QDir>

#include "gui/app/app_shell.h"
#include "gui/app/quit_on_signals.h"

#ifndef DRIMO_LAB_MODE
#define DRIMO_LAB_MODE 1
#endif

namespace {

// The program's run; `endSignal` tells which signal ended it (0 for none). Everything the run
// made is gone when it returns.
int Run(int argc, char* argv[], int& endSignal) {
    QApplication app(argc, argv);
    // The program ends by its own exit procedure, never because a window closed.
    app.setQuitOnLastWindowClosed(false);
    // Asked by the system to end: the event loops stop and the program is taken down as at a
    // normal exit, its work files with it.
    drimo::gui::QuitOnSignals endSignals;
    drimo::gui::ShellOptions options;
    options.programFolder = QCoreApplication::applicationDirPath().toStdString();
    options.labMode = DRIMO_LAB_MODE != 0;
    const QString user = qEnvironmentVariable("USER", "user");
    options.instanceLock = QDir::temp().filePath("drimo-" + user + ".lock").toStdString();
    drimo::gui::AppShell shell(options);
    QObject::connect(&shell, &drimo::gui::AppShell::programEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    shell.start();
    // A signal read while start-up waited in a message box has ended that box's loop already.
    const int status = shell.ended() || endSignals.received() != 0 ? 0 : app.exec();
    endSignal = endSignals.received();
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    int endSignal = 0;
    const int status = Run(argc, argv, endSignal);
    if (endSignal != 0) drimo::gui::EndAsSignalled(endSignal);  // tidied up by now
    return status;
}
