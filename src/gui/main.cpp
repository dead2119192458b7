#include <QApplication>
#include <QDir>

#include "gui/app/app_shell.h"

#ifndef DRIMO_LAB_MODE
#define DRIMO_LAB_MODE 1
#endif

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The program ends by its own exit procedure, never because a window closed.
    app.setQuitOnLastWindowClosed(false);
    drimo::gui::ShellOptions options;
    options.programFolder = QCoreApplication::applicationDirPath().toStdString();
    options.labMode = DRIMO_LAB_MODE != 0;
    const QString user = qEnvironmentVariable("USER", "user");
    options.instanceLock = QDir::temp().filePath("drimo-" + user + ".lock").toStdString();
    drimo::gui::AppShell shell(options);
    QObject::connect(&shell, &drimo::gui::AppShell::programEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    shell.start();
    if (shell.ended()) return 0;
    return app.exec();
}
