#pragma once

// The program as the gui tests run it: settings written into a temporary folder, message boxes
// recorded and answered from a script, so start-up and the commands run without a user.

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/statefiles/settings_file.h"
#include "gui/app/app_shell.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/start_window.h"
#include "gui/app/step_panel.h"
#include "gui/asm/editor_dialogs.h"

namespace drimo::gui::testing {

// Records the shell's message boxes; every Yes/No question gets `answer`.
class TestShell : public AppShell {
  public:
    using AppShell::AppShell;
    QStringList messages;
    bool answer = false;

  protected:
    void inform(const QString& text, const QString& title, QMessageBox::Icon) override {
        messages << title + ": " + text;
    }
    bool askYesNo(const QString& text, const QString& title) override {
        messages << title + "? " + text;
        return answer;
    }
};

// File dialogs answered from a list ("" or an empty list cancels); every box recorded.
class ScriptedDialogs : public EditorDialogs {
  public:
    QStringList paths;
    QStringList shown;
    QString openFileName(QWidget*, const QString&, const QString&) override {
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }
    void inform(QWidget*, const QString& title, const QString& text, QMessageBox::Icon) override {
        shown << title + ": " + text;
    }
};

struct RigOptions {
    bool immediateTimers = false;
    bool answer = false;  // the TestShell's answer to Yes/No questions during start-up and after
};

// The program outside lab mode on the default settings, started; ready() once the start window
// is up.
template <class Shell = TestShell>
struct ShellRig {
    QTemporaryDir dir;
    std::unique_ptr<Shell> shell;
    explicit ShellRig(const char* lang, RigOptions options = {}) {
        QDir(dir.path()).mkpath("bin");
        Cfg_WriteDefault(dir.filePath("bin").toStdString() + "/q7.cfg", lang);
        shell = std::make_unique<Shell>(
            ShellOptions{dir.filePath("bin").toStdString(), false, "", options.immediateTimers});
        if constexpr (requires { shell->answer; }) shell->answer = options.answer;
        shell->start();
    }
    bool ready() const { return shell->startWindow() && shell->startup().StartState == ">1"; }
    // One Clk+ from the STEP panel, waiting for the run to end.
    void clk() {
        shell->stepPanel()->button("Command1")->click();
        QTRY_VERIFY(!shell->simulation().Running());
    }
};

// Lets the posted events and deferred deletions of a key or a click run to their end.
inline void SettleWindows() {
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::processEvents();
}

// The program started in lab mode or outside it, English; up() once the start window stands and
// the main window is active.
struct StartedProgram {
    QTemporaryDir dir;
    std::unique_ptr<TestShell> shell;
    explicit StartedProgram(bool lab) {
        QDir(dir.path()).mkpath("bin");
        QDir(dir.path()).mkpath("q7cfg");
        Cfg_WriteDefault(dir.filePath(lab ? "q7cfg" : "bin").toStdString() + "/q7.cfg", "E");
        shell = std::make_unique<TestShell>(
            ShellOptions{dir.filePath("bin").toStdString(), lab, "", true});
        shell->start();
    }
    bool up() {
        if (!QTest::qWaitFor(
                [&] { return shell->startWindow() && shell->startup().StartState == ">1"; }, 5000))
            return false;
        shell->mainWindow()->activateWindow();
        const bool active = QTest::qWaitForWindowActive(shell->mainWindow());
        SettleWindows();
        return active;
    }
};

// Holds the dialogs ahead of the shell, so they outlive it.
template <class Dialogs>
struct DialogsHolder {
    Dialogs dialogs;
};

// A ShellRig whose file commands ask the scripted dialogs.
template <class Dialogs = ScriptedDialogs>
struct DialogRig : DialogsHolder<Dialogs>, ShellRig<> {
    explicit DialogRig(const char* lang, RigOptions options = {}) : ShellRig<>(lang, options) {
        shell->fileCommands().setDialogs(&this->dialogs);
    }
};

}  // namespace drimo::gui::testing
