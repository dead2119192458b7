#pragma once
// A copy of this test program, run with an environment variable that makes it the child, and
// watched: a run that stops answering cannot report itself. The child writes a line naming each
// step before it takes it, a line "fault: ..." for each fault it finds and "done" at its end.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "tests/gui/x_server.h"

struct WatchedRun {
    QString out;         // everything the child wrote
    QStringList faults;  // its own, a step where it stopped answering, or an early end
};

// `stepPrefix` starts the lines that name a step ("showing: "). A step that answers lets the
// child go on to its next line well within a minute; one that does not is killed and named.
inline WatchedRun RunWatched(const char* childVariable, const QString& stepPrefix) {
    WatchedRun run;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(childVariable, "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    EndsWithThisTest(child);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForStarted()) {
        run.faults << "the program did not start";
        return run;
    }
    QString step;
    while (child.state() != QProcess::NotRunning) {
        if (child.waitForReadyRead(60000)) {
            run.out += QString::fromUtf8(child.readAllStandardOutput());
            for (const QString& line : run.out.split('\n'))
                if (line.startsWith(stepPrefix)) step = line.mid(stepPrefix.size());
            continue;
        }
        if (child.state() == QProcess::NotRunning) break;
        child.kill();
        child.waitForFinished();
        run.faults << "the program stopped answering in " + step;
    }
    run.out += QString::fromUtf8(child.readAllStandardOutput());
    for (const QString& line : run.out.split('\n'))
        if (line.startsWith("fault: ")) run.faults << line.mid(7);
    if (run.faults.isEmpty() && !run.out.contains("done"))
        run.faults << "the run ended early: " + run.out;
    return run;
}
