#pragma once
// Real X servers (Xvfb) that a GUI test starts, and runs of the test program on them: where size
// or activation on a real screen matters, the offscreen platform hides it. Each server and run
// ends with the test that started it, even when that test is killed.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>

#include <csignal>
#endif

inline void EndsWithThisTest(QProcess& process) {
#ifdef Q_OS_LINUX
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
#else
    Q_UNUSED(process);
#endif
}

// Starts `xvfb` with one screen of `size` ("1280x1024") on a display it picks itself.
inline void StartXvfb(QProcess& server, const QString& xvfb, const QString& size) {
    EndsWithThisTest(server);
    server.start(xvfb, {"-displayfd", "1", "-screen", "0", size + "x24", "-nolisten", "tcp"});
}

// The display a started server names once it is ready, or an empty text when it did not start.
inline QString XvfbDisplay(QProcess& server) {
    QByteArray display;
    while (!display.contains('\n') && server.waitForReadyRead(30000))
        display += server.readAllStandardOutput();
    return display.contains('\n') ? ":" + QString::fromLatin1(display.trimmed()) : QString();
}

// The environment of a run of this program on `display`.
inline QProcessEnvironment OnDisplay(const QString& display) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    return env;
}
