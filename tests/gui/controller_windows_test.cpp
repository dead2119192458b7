#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/statefiles/settings_file.h"
#include "gui/app/app_shell.h"
#include "gui/app/main_window.h"
#include "gui/app/shell_schematics.h"
#include "gui/app/step_panel.h"
#include "gui/windows/layout.h"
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

// An item by its control name, or by the id a layout gives an unnamed one.
const LayoutItem* ItemCalled(const Layout& lay, const QString& name) {
    if (const LayoutItem* it = lay.find(name)) return it;
    for (const LayoutItem& it : lay.items)
        if (it.id == name) return &it;
    return nullptr;
}

// A head on a line: an arrow glyph pointing `way` that lies on one of the line's wires or just
// beyond one of its ends.
bool HeadOnLine(const Layout& lay, const QStringList& line, const QString& way) {
    for (const LayoutItem& head : lay.items) {
        if (head.kind != LayoutItem::Kind::Label || head.caption != way || !head.visible) continue;
        const QPointF c = head.rect.center();
        const double reach = std::max(head.rect.width(), head.rect.height()) / 2 + 15;
        for (const QString& name : line) {
            const LayoutItem* w = ItemCalled(lay, name);
            if (w == nullptr) continue;
            for (int k = 0; k + 1 < w->points.size(); ++k) {
                const QPointF a = w->points[k], b = w->points[k + 1];
                const QPointF n(std::clamp(c.x(), std::min(a.x(), b.x()), std::max(a.x(), b.x())),
                                std::clamp(c.y(), std::min(a.y(), b.y()), std::max(a.y(), b.y())));
                if (QLineF(c, n).length() <= reach) return true;
            }
        }
    }
    return false;
}

}  // namespace

class ControllerWindowsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Each line the controller or its device drives carries a head toward where it goes, and a
    // line driven both ways (DBUS into the registers and out of them) a head each way; the
    // status register block's set and clear enter as inputs, and so does every line entering the
    // control units' pages. A line marked `only` carries no head the other way.
    void headsPointTheWayEachLineIsDriven() {
        struct Case {
            const char* form;
            QStringList line;
            const char* way;
            const char* what;
            bool only = false;
        };
        const Case cases[] = {
            {"v3_18", {"Line13(0)", "Line1(12)", "Line13(1)"}, "v", "DBUS into the registers"},
            {"v3_18", {"Line13(0)", "Line1(12)", "Line13(1)"}, "^", "the registers onto DBUS"},
            {"v3_18", {"Line1(23)"}, "^", "FCBUS from the interface"},
            {"v3_18", {"Line1(9)"}, "v", "RDBUS into the interface"},
            {"v3_18", {"Line1(10)"}, "v", "WRBUS into the interface"},
            {"v3_18", {"Line1(11)"}, ">", "intr to the processor"},
            {"v3_18", {"Line1(13)"}, "<", "inta into the interface"},
            {"v3_18", {"Line1(8)"}, ">", "intaout to the next controller"},
            {"v3_18", {"Line1(36)", "Line1(37)"}, "<", "reqrd to the device"},
            {"v3_18", {"Line1(38)", "Line1(39)"}, "<", "reqwr to the device"},
            {"v3_18", {"Line1(32)", "Line1(33)"}, ">", "reqrd_done from the device"},
            {"v3_18", {"Line1(30)", "Line1(31)"}, ">", "reqwr_done from the device"},
            {"v3_18", {"Line1(15)"}, "<", "pstop to the device"},
            {"v3_182", {"Line2(0)"}, "^", "SR and IER onto DBUS"},
            {"v3_182", {"Line2(0)"}, "v", "DBUS into SR and IER"},
            {"v3_182", {"Line2(1)"}, "^", "DR onto DBUS"},
            {"v3_182", {"Line2(1)"}, "v", "DBUS into DR"},
            {"v3_182", {"Line33(7)"}, ">", "stSR1 into the status block"},
            {"v3_182", {"Line33(6)"}, "<", "clSR into the status block"},
            // The data register block holds the device: the control unit's requests enter it,
            // the device's answers leave it, as in the block's own window.
            {"v3_182", {"Line1(1)"}, "<", "reqrd into the block that holds the device", true},
            {"v3_182", {"Line1(3)"}, "<", "reqwr into the block that holds the device", true},
            {"v3_182",
             {"Line1(4)"},
             ">",
             "reqrd_done out of the block that holds the device",
             true},
            {"v3_182",
             {"Line1(2)"},
             ">",
             "reqwr_done out of the block that holds the device",
             true},
            // The device's data paths as the controller's window draws them, the entry number
            // into the registers, and the lines the control unit reads.
            {"v3_181", {"PIN"}, ">", "PIN from PRP to the controller", true},
            {"v3_181", {"POUT"}, "<", "POUT from the controller into the registers", true},
            {"v3_181", {"V"}, ">", "the entry number into the registers", true},
            {"v3_181", {"PRP.in"}, ">", "the registers into PRP", true},
            {"v3_181", {"Line7(1)"}, "v", "RQ into the control unit", true},
            {"v3_181", {"Line41(1)"}, "v", "access into the control unit", true},
            {"v3_1812", {"Line42"}, ">", "T0 into the operating unit's signals", true},
            {"v3_1812", {"Line54(6)"}, ">", "T1 into the operating unit's signals", true},
            {"v3_1812", {"Line54(9)"}, ">", "T2 into the operating unit's signals", true},
            {"v3_183", {"Line21(1)"}, ">", "FCBUS from the bus unit"},
            {"v3_183", {"Line12(11)"}, ">", "intr to the processor"},
            {"v3_183", {"Line18(8)"}, ">", "intaout to the next controller"},
        };
        const QHash<QString, QString> back{{"<", ">"}, {">", "<"}, {"^", "v"}, {"v", "^"}};
        QStringList missing;
        for (const Case& c : cases) {
            const auto lay = LoadLayout(c.form);
            QVERIFY2(lay, c.form);
            for (const QString& name : c.line)
                QVERIFY2(ItemCalled(*lay, name), qPrintable(QString(c.form) + " has no " + name));
            if (!HeadOnLine(*lay, c.line, c.way)) {
                missing << QString("%1: no head \"%2\" on %3 (%4)")
                               .arg(c.form, c.way, c.line.join(", "), c.what);
            }
            if (c.only && HeadOnLine(*lay, c.line, back[c.way])) {
                missing << QString("%1: a head \"%2\" on %3 against the way it is driven (%4)")
                               .arg(c.form, back[c.way], c.line.join(", "), c.what);
            }
        }
        // The control units' pages: every line entering from the top shows its way by a head
        // under its name, one passing straight through to the block of the operating-unit
        // signals below as well; and every line the block takes (the inputs of its window: on
        // 184 the steps but T2 and T7, CR0 to CR2, RDDR and WRDR; on 185 all eight) enters it
        // under a head, while the others end on the page.
        struct Page {
            const char* form;
            int underName;
            int intoBlock;
        };
        for (const Page& p : {Page{"v3_184", 7, 11}, Page{"v3_185", 4, 8}}) {
            const auto lay = LoadLayout(p.form);
            QVERIFY2(lay, p.form);
            const LayoutItem* block = lay->find("Image2");
            QVERIFY2(block, p.form);
            const double top = block->rect.top();
            int entering = 0, headed = 0, heads = 0;
            for (const LayoutItem& it : lay->items) heads += it.caption == "v";
            for (const LayoutItem& w : lay->items) {
                if (w.kind != LayoutItem::Kind::Wire || w.points.size() < 2) continue;
                const QPointF end =
                    w.points.last().y() > w.points.first().y() ? w.points.last() : w.points.first();
                if (end.y() != top || end.x() < block->rect.left() || end.x() > block->rect.right())
                    continue;
                ++entering;
                for (const LayoutItem& h : lay->items)
                    headed += h.caption == "v" && h.rect.bottom() == top &&
                              h.rect.center().x() == end.x();
            }
            if (entering != p.intoBlock || headed != p.intoBlock)
                missing << QString(
                               "%1: %2 lines enter the block below, %3 under a head; %4 "
                               "are its window's inputs")
                               .arg(p.form)
                               .arg(entering)
                               .arg(headed)
                               .arg(p.intoBlock);
            if (heads - headed != p.underName)
                missing << QString(
                               "%1: %2 heads under the names at the top, %3 lines come in "
                               "there under one")
                               .arg(p.form)
                               .arg(heads - headed)
                               .arg(p.underName);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join("\n")));
    }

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
