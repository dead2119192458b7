#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/statefiles/settings_file.h"
#include "gui/app/app_shell.h"
#include "gui/app/main_window.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/step_panel.h"
#include "tests/gui/shell_rig.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

struct Rig : testing::ShellRig<> {
    explicit Rig(const char* language) : ShellRig(language, {true}) {}
    SchematicWindows& windows() { return shell->schematics()->windows(); }
    QString sequence() const { return shell->stepPanel()->stepText(); }
    QString controllerText() {
        Simulation& sim = shell->simulation();
        return QString::fromStdString(
                   sim.texts.Text_GetStepText("KP", windows().nav.SelectedUnit, sim.TextInputs()))
            .remove(QChar(13));
    }
};

}  // namespace

class ControllerWindowsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The Sequence box of the controller window shows the controller's sequence when the window
    // opens and after every Clk+, in every language; the window and its children are painted for
    // the selected controller.
    void sequenceBoxFollowsTheController() {
        for (const char* language : {"S_CE", "S", "E"}) {
            Rig r(language);
            QTRY_VERIFY_WITH_TIMEOUT(r.ready(), 5000);
            r.shell->Step_StartSimulation();
            SchematicWindows& win = r.windows();
            win.BlockClick("v3_1", "Image2");
            QCOMPARE(win.nav.ActiveWindowCode, std::int16_t{18});
            QCOMPARE(win.nav.SelectedUnit, std::int16_t{1});
            const QString opened = r.sequence();
            QVERIFY2(!opened.trimmed().isEmpty(), language);
            QCOMPARE(opened, r.controllerText());
            for (int clock = 1; clock <= 3; ++clock) {
                r.clk();
                QVERIFY2(!r.sequence().trimmed().isEmpty(), language);
                QCOMPARE(r.sequence(), r.controllerText());
            }
            // The children open painted for the same unit, and the Sequence stays the unit's.
            const std::pair<const char*, const char*> children[] = {
                {"Image3", "v3_183"}, {"Image4", "v3_184"}, {"Image5", "v3_185"}};
            for (const auto& [block, form] : children) {
                win.BlockClick("v3_18", block);
                r.clk();
                QCOMPARE(r.sequence(), r.controllerText());
                const FormState* f = win.Form(form);
                QVERIFY2(f != nullptr, form);
                QVERIFY2(!f->controls().empty(), form);
                // DRIMO_WINDOW_GRAB=<folder> keeps what the program looks like with each open.
                const QString grab = qEnvironmentVariable("DRIMO_WINDOW_GRAB");
                if (!grab.isEmpty()) {
                    r.shell->mainWindow()->show();
                    QCoreApplication::processEvents();
                    r.shell->mainWindow()->grab().save(
                        QString("%1/%2_%3.png").arg(grab, form, language));
                }
                win.DoubleClick(form);
                QCOMPARE(win.nav.ActiveWindowCode, std::int16_t{18});
            }
            // Back to the system window, then straight to the controller from the system map.
            win.DoubleClick("v3_18");
            QCOMPARE(win.nav.ActiveWindowCode, std::int16_t{1});
            r.shell->schematics()->systemMap().ClickPicture(3);
            QCOMPARE(win.nav.ActiveWindowCode, std::int16_t{18});
            r.clk();
            QVERIFY2(!r.sequence().trimmed().isEmpty(), language);
            QCOMPARE(r.sequence(), r.controllerText());
            const FormState* overview = win.Form("v3_18");
            QVERIFY(overview != nullptr);
            const ControlState* intaout = overview->Find("Label1(5)");
            QVERIFY(intaout && intaout->caption);
            QCOMPARE(*intaout->caption,
                     std::string(language) == "E" ? "intaout - PC" : "intaout - KP");
        }
    }
};

QTEST_MAIN(ControllerWindowsTest)
#include "controller_windows_test.moc"
