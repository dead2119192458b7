// Draws schematic windows to PNG without a screen: any window at 100 % and 200 % in "S", "S_CE"
// and "E" with a chosen snapshot, a contact sheet of all drawn windows, and the layout checker's
// findings.
//
//   drimo_render [--out DIR] [--snapshot reset|fetch|bus|interrupt|dma] [--check] [--sheet]
//                [--units K1,K2,DMA] [--unit 1-12] [FORM...]
//   drimo_render --generate src/gui/forms   (writes the generated layouts)
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <iostream>
#include <set>

#include "core/app/simulation.h"
#include "core/app/system_map.h"
#include "core/asm/assembler.h"
#include "core/config/clock_mode.h"
#include "core/config/config_host.h"
#include "core/painters/paint_dispatch.h"
#include "core/painters/pen.h"
#include "core/painters/snapshot_entries.h"
#include "core/painters/take_snapshot.h"
#include "core/platform/null_host.h"
#include "core/windows/schematic_windows.h"
#include "core/windows/window_table.h"
#include "gui/windows/circuit_check.h"
#include "gui/windows/controller_gate_layout.h"
#include "gui/windows/gate_page_layout.h"
#include "gui/windows/general_register_layout.h"
#include "gui/windows/interrupt_register_layout.h"
#include "gui/windows/io_register_page_layout.h"
#include "gui/windows/layout_check.h"
#include "gui/windows/schematic_view.h"
#include "gui/windows/signal_page_layout.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

struct NoShell : WindowShell {};

class MapView : public ViewSource {
  public:
    explicit MapView(SystemMap& map) : map_(map) {}
    const FormState* State(const QString&) const override { return &map_.form(); }
    QStringList Blocks(const QString&) const override {
        QStringList names;
        for (int i : {0, 1, 2, 4, 3, 13, 5, 6, 7, 8, 14, 9, 10, 11, 12, 19, 15, 16, 17, 18}) {
            names << QString("Image1(%1)").arg(i);
        }
        return names;
    }
    bool Acts(const QString&, const QString& b) const override {
        return map_.PictureActs(b.mid(7, b.size() - 8).toInt());
    }
    QString Language() const override { return language; }
    QString language = "S_CE";

  private:
    SystemMap& map_;
};

// The snapshots a drawing is looked at with, taken from a simulated run of the default system:
// "reset" before the first clock, "fetch" when memory answers the first read, "bus" during the
// first write cycle, "interrupt" while the processor acknowledges a request of KP1.1 and the
// unit puts its entry on DBUS (or the last clock tried when none comes in time).
struct Run {
    NullHost host;
    Simulation sim{host};
};

// The system bus strobes and requests are active low.
bool Low(const SnapshotView& v, int e) {
    return v.Entry(e) == "0";
}

// Assembles a snapshot's program into memory and settles the machine on it.
void LoadProgram(Simulation& s, const std::string& source) {
    Assembler a;
    a.CurrentLanguage = std::string(1, 'E');
    a.ASM_Prevodjenje("compile_load", source, s.machine->memory);
    s.Sim_ClockLoop(ClockMode::Azuriranje);
}

// The "interrupt" snapshot: KP1.1 in level mode with interrupts enabled requests at once; the
// processor waits in a loop until it takes the request.
void LoadKpInterrupt(Simulation& s) {
    const std::string source =
        "        ORG = x.E\r\n"
        "        DC x.180\r\n"
        "        ORG = x.100\r\n"
        "        LDIMM 2, R1\r\n"
        "        STMEM x.F102, R1\r\n"
        "        LDIMM x.E, R1\r\n"
        "        STMEM x.F100, R1\r\n"
        "LOOP:   JMP LOOP\r\n"
        "        ORG = x.180\r\n"
        "        HALT\r\n"
        "        END\r\n";
    LoadProgram(s, source);
}

// The "dma" snapshot: DMA1.1 copies a block memory to memory in cycle stealing, caught while it
// writes a word with the bus in its hands.
void LoadDmaCopy(Simulation& s) {
    const std::string source =
        "        ORG = x.100\r\n"
        "        LDIMM x.300, R1\r\n"
        "        STMEM x.F005, R1\r\n"
        "        LDIMM x.400, R1\r\n"
        "        STMEM x.F006, R1\r\n"
        "        LDIMM 3, R1\r\n"
        "        STMEM x.F004, R1\r\n"
        "        LDIMM x.34, R1\r\n"
        "        STMEM x.F000, R1\r\n"
        "W:      JMP W\r\n"
        "        ORG = x.300\r\n"
        "        DC x.1111\r\n"
        "        DC x.2222\r\n"
        "        END\r\n";
    LoadProgram(s, source);
}

bool Reached(const QString& name, const SnapshotView& v) {
    if (name == "dma") {
        return v.machine != nullptr && v.machine->io.dma[9].sig.hldas == 1 &&
               v.machine->io.dma[9].sig.OEwrite == 1 && Low(v, entry::WRBUS);
    }
    if (name == "fetch") return Low(v, entry::RDBUS) && v.Driven(BusLine::DBUS);
    if (name == "bus") return Low(v, entry::WRBUS) && v.Driven(BusLine::DBUS);
    if (name == "interrupt") {
        return v.machine != nullptr && v.machine->cpu.sig.intack == 1 && v.Driven(BusLine::DBUS);
    }
    return true;
}

// The configuration the windows are shown in: units of KP1, KP2 and DMA. The machine runs it too,
// so every unit a window shows exists and is painted as such. A unit window shows the first unit
// of its group unless a unit (its `DeviceNumber`, 1 to 12) is chosen.
struct Shown {
    UnitCounts units{4, 4, 3};
    int unit = 0;
};

void Fill(const QString& name, int kind, const Shown& shown, Run& run, SnapshotView& snap) {
    Simulation& s = run.sim;
    s.Cfg_SetDefaults();
    s.params.StartValues.ControlUnitKind = kind;
    for (std::size_t g = 0; g < shown.units.size(); ++g)
        s.params.StartValues.UnitCount.values[g] = static_cast<std::int16_t>(shown.units[g]);
    Cfg_ClearSimulation(s.params, s);
    s.Sim_ClockLoop(ClockMode::Azuriranje);
    s.TakeSnapshot();
    snap = s.snapshot;
    if (name == "reset") return;
    if (name == "dma") LoadDmaCopy(s);
    if (name == "interrupt") LoadKpInterrupt(s);
    for (int clock = 0; clock < 6000 && !Reached(name, snap); ++clock) {
        if (s.Step_ClkPlusCmd() != CommandResult::Done) break;
        s.TakeSnapshot();
        snap = s.snapshot;
    }
    if (!Reached(name, snap))
        std::cerr << "the " << qPrintable(name) << " snapshot was not reached under kind " << kind
                  << "\n";
}

// Whether a path may click this block: with a unit chosen, a group window opens only that unit.
bool Clickable(const Shown& shown, const std::string& form, std::string_view block) {
    if (shown.unit == 0) return true;
    const int first = form == "v3_131" ? 1 : form == "v3_132" ? 5 : form == "v3_133" ? 9 : 0;
    if (first == 0) return true;
    return block == "Image3(" + std::to_string(shown.unit - first + 1) + ")";
}

// Opens a window of the tree by clicking from window 1; false when it cannot be reached.
bool Open(SchematicWindows& win, int target, const Shown& shown) {
    std::vector<std::vector<std::pair<std::string, std::string>>> paths{{}};
    for (std::size_t i = 0; i < paths.size() && i < 4000; ++i) {
        NoShell shell;
        SchematicWindows probe(shell);
        probe.settings = win.settings;
        probe.painter = win.painter;
        probe.language = win.language;
        probe.OpenSystemWindow();
        for (const auto& [f, b] : paths[i]) probe.BlockClick(f, b);
        const int code = probe.nav.ActiveWindowCode;
        if (code == target) {
            win.OpenSystemWindow();
            for (const auto& [f, b] : paths[i]) win.BlockClick(f, b);
            return true;
        }
        const SchematicWindow* w = FindSchematicWindow(code);
        if (w == nullptr || paths[i].size() >= 5) continue;
        for (const WindowBlock& b : w->blocks) {
            if (!probe.BlockActs(w->form, b.control) ||
                !Clickable(shown, std::string(w->form), b.control))
                continue;
            auto next = paths[i];
            next.emplace_back(std::string(w->form), std::string(b.control));
            paths.push_back(next);
        }
    }
    return false;
}

// The control unit a window belongs to: the hardwired unit's windows are drawn under kind 1, the
// two microprogrammed units' under 2 and 3, the rest under the default.
int KindOf(const QString& form) {
    if (form.startsWith("v3_116")) return 1;
    if (form.startsWith("v3_117")) return 2;
    if (form.startsWith("v3_118")) return 3;
    return 0;
}

QImage Render(const QString& form, const QString& language, int percent, const QString& snapName,
              int chosenKind, const Shown& shown) {
    const int kind = chosenKind >= 0 ? chosenKind : KindOf(form);
    NoShell shell;
    SchematicWindows win(shell);
    Run run;
    SnapshotView snap;
    Fill(snapName, kind, shown, run, snap);
    PainterPen pen;
    pen.SetDefault();
    ActivationPainter painter{snap, pen};
    win.painter = &painter;
    win.settings.UnitCount = shown.units;
    win.settings.ControlUnitKind = kind;
    const std::string lang = language.toStdString();
    win.language = &lang;
    snap.language = &lang;
    SystemMap map(win);
    MapView mapView(map);
    mapView.language = language;
    SchematicSource source(win);
    const ViewSource* src = &source;
    if (form == "v3_sist") {
        map.Load(language.toStdString());
        map.Cfg_LayoutSystemWindow(win.settings.UnitCount, 1);
        map.Uncover();
        src = &mapView;
    } else {
        const SchematicWindow* w = FindWindowByForm(form.toStdString());
        if (w == nullptr || !Open(win, w->code, shown))
            std::cerr << qPrintable(form) << ": cannot be opened\n";
    }
    auto layout = LoadLayout(form);
    SchematicView view(form, layout, *src);
    const QSize size = view.sizeHint() * percent / 100;
    view.resize(size);
    QImage img(size, QImage::Format_RGB32);
    view.render(&img);
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString out = "renders";
    QString snapName = "fetch";
    int kind = -1;  // each window under its own control unit
    Shown shown;
    bool check = false, sheet = false;
    QStringList forms;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size()) {
            out = args[++i];
        } else if (args[i] == "--kind" && i + 1 < args.size()) {
            // The control unit the run and the window tree use (0 to 3).
            kind = args[++i].toInt();
        } else if (args[i] == "--units" && i + 1 < args.size()) {
            // The units of KP1, KP2 and DMA, as "4,4,4".
            const QStringList n = args[++i].split(',');
            for (int g = 0; g < 3 && g < n.size(); ++g)
                shown.units[static_cast<std::size_t>(g)] = std::clamp(n[g].toInt(), 1, 4);
        } else if (args[i] == "--unit" && i + 1 < args.size()) {
            // The unit a unit window shows: KP1.1 to KP2.4 are 1 to 8, DMA1.1 to DMA1.4 9 to 12.
            shown.unit = std::clamp(args[++i].toInt(), 0, 12);
        } else if (args[i] == "--snapshot" && i + 1 < args.size()) {
            snapName = args[++i];
        } else if (args[i] == "--generate" && i + 1 < args.size()) {
            // Writes the generated layouts (the control-unit signal pages) into a folder.
            const QString dir = args[++i];
            for (const GeneratedForm& g : GeneratedForms()) {
                QFile f(dir + "/" + g.form + ".json");
                if (!f.open(QIODevice::WriteOnly) ||
                    f.write(SignalPageLayout(g.form, g.rows(), g.directHeight)) < 0) {
                    std::cerr << "cannot write " << qPrintable(f.fileName()) << "\n";
                    return 1;
                }
            }
            for (const auto& [form, layout] : {std::pair{"v3_11411", RequestRegisterLayout()},
                                               std::pair{"v3_11412", MaskRegisterLayout()}}) {
                QFile f(dir + "/" + form + ".json");
                if (!f.open(QIODevice::WriteOnly) || f.write(layout) < 0) {
                    std::cerr << "cannot write " << qPrintable(f.fileName()) << "\n";
                    return 1;
                }
            }
            for (const OpPage& page : MicroOpPages()) {
                QFile f(dir + "/" + QString::fromUtf8(page.form.data(), int(page.form.size())) +
                        ".json");
                if (!f.open(QIODevice::WriteOnly) || f.write(OpPageLayout(page)) < 0) {
                    std::cerr << "cannot write " << qPrintable(f.fileName()) << "\n";
                    return 1;
                }
            }
            for (const GatePage& page : MicroGatePages()) {
                QFile f(dir + "/" + QString::fromUtf8(page.form.data(), int(page.form.size())) +
                        ".json");
                if (!f.open(QIODevice::WriteOnly) || f.write(GatePageLayout(page)) < 0) {
                    std::cerr << "cannot write " << qPrintable(f.fileName()) << "\n";
                    return 1;
                }
            }
            for (const IoRegisterPage& page : IoRegisterPages()) {
                QFile f(dir + "/" + QString::fromUtf8(page.form.data(), int(page.form.size())) +
                        ".json");
                if (!f.open(QIODevice::WriteOnly) || f.write(IoRegisterPageLayout(page)) < 0) {
                    std::cerr << "cannot write " << qPrintable(f.fileName()) << "\n";
                    return 1;
                }
            }
            for (const GateNetPage& page : ControllerGatePages()) {
                QFile f(dir + "/" + QString::fromUtf8(page.form.data(), int(page.form.size())) +
                        ".json");
                if (!f.open(QIODevice::WriteOnly) || f.write(ControllerGateLayout(page)) < 0) {
                    std::cerr << "cannot write " << qPrintable(f.fileName()) << "\n";
                    return 1;
                }
            }
            QFile gpr(dir + "/v3_1112.json");
            if (!gpr.open(QIODevice::WriteOnly) || gpr.write(GeneralRegisterLayout()) < 0) {
                std::cerr << "cannot write " << qPrintable(gpr.fileName()) << "\n";
                return 1;
            }
            return 0;
        } else if (args[i] == "--pins" && i + 1 < args.size()) {
            // Prints how the circuit reader reads each gate of a form: its input nets (a * for a
            // bubble), output and enable, with the wires of each net; and each block's pins.
            const QString form = args[++i];
            QString error;
            const auto lay = LoadLayout(form, &error);
            if (!lay) {
                std::cerr << qPrintable(error) << "\n";
                return 1;
            }
            const Circuit c = ReadCircuit(*lay);
            const auto net = [&](int s) {
                if (s < 0) return QString("-");
                QStringList names;
                for (int item : c.netItems[c.segmentNet[s]]) {
                    const LayoutItem& w = lay->items[item];
                    if (!w.isWire()) continue;
                    names << (w.name.isEmpty() ? QString("wire at %1,%2")
                                                     .arg(w.points.first().x())
                                                     .arg(w.points.first().y())
                                               : w.name);
                }
                return names.join("/");
            };
            for (const Circuit::Gate& g : c.gates) {
                const LayoutItem& it = lay->items[g.item];
                QStringList in;
                for (int k = 0; k < g.inputSegments.size(); ++k)
                    in << (g.bubbles[k] ? "*" : "") + net(g.inputSegments[k]);
                std::cout << qPrintable(QString("%1 %2 at %3,%4: in [%5] out %6%7")
                                            .arg(it.name.isEmpty() ? "" : it.name + ":", it.gate)
                                            .arg(it.rect.left())
                                            .arg(it.rect.top())
                                            .arg(in.join(", "), net(g.outputSegment),
                                                 g.enableSegment < 0
                                                     ? QString()
                                                     : " enable " + net(g.enableSegment)))
                          << "\n";
            }
            for (const Circuit::Block& b : c.blocks) {
                const LayoutItem& it = lay->items[b.item];
                QStringList pins;
                for (const auto& [word, segment] : b.pins) pins << word + " " + net(segment);
                std::cout << qPrintable(
                                 QString("%1 %2 at %3,%4: %5")
                                     .arg(b.function.isEmpty() ? it.box : b.function, it.caption)
                                     .arg(it.rect.left())
                                     .arg(it.rect.top())
                                     .arg(pins.join(", ")))
                          << "\n";
            }
            for (const QString& f : UnreadPins(*lay, c))
                std::cout << qPrintable("unread pin: " + f) << "\n";
            return 0;
        } else if (args[i] == "--check") {
            check = true;
        } else if (args[i] == "--sheet") {
            sheet = true;
        } else if (args[i].startsWith("--")) {
            std::cerr
                << "usage: drimo_render [--out DIR] [--snapshot reset|fetch|bus|interrupt|dma] "
                   "[--kind 0-3] "
                   "[--units K1,K2,DMA] [--unit 1-12] [--check] [--sheet] [FORM...]\n";
            return 2;
        } else {
            forms << args[i];
        }
    }
    if (forms.isEmpty()) forms = DrawnForms();
    int faults = 0;
    if (check) {
        for (const QString& form : forms) {
            QString error;
            const auto lay = LoadLayout(form, &error);
            if (!lay) {
                std::cout << qPrintable(error) << "\n";
                ++faults;
                continue;
            }
            for (const QString& f : WithoutAllowances(form, CheckLayout(*lay))) {
                std::cout << qPrintable(form + ": " + f) << "\n";
                ++faults;
            }
            for (const QString& f : UnreadPins(*lay, ReadCircuit(*lay))) {
                std::cout << qPrintable(form + ": unread pin: " + f) << "\n";
                ++faults;
            }
        }
        return faults == 0 ? 0 : 1;
    }
    QDir().mkpath(out);
    const QStringList languages = {"S", "S_CE", "E"};
    QVector<QImage> thumbs;
    for (const QString& form : forms) {
        for (const QString& lang : languages) {
            for (int percent : {100, 200}) {
                if (sheet && percent == 200) continue;
                const QImage img = Render(form, lang, percent, snapName, kind, shown);
                if (percent == 100) thumbs << img;
                if (!sheet) {
                    const QString unit =
                        shown.unit == 0 ? QString() : QString("_u%1").arg(shown.unit);
                    img.save(QString("%1/%2_%3_%4_%5%6.png")
                                 .arg(out, form, lang)
                                 .arg(percent)
                                 .arg(snapName, unit));
                }
            }
        }
    }
    // The contact sheet: one row per window, one column per language, at 100 %.
    if (!thumbs.isEmpty()) {
        const QSize cell = thumbs.first().size() + QSize(20, 20);
        QImage contact(cell.width() * 3, cell.height() * static_cast<int>(forms.size()),
                       QImage::Format_RGB32);
        contact.fill(QColor(200, 200, 200));
        QPainter p(&contact);
        for (int i = 0; i < thumbs.size(); ++i) {
            p.drawImage(QPoint((i % 3) * cell.width() + 10, (i / 3) * cell.height() + 10),
                        thumbs[i]);
        }
        p.end();
        contact.save(out + "/contact_sheet.png");
    }
    std::cout << "rendered " << forms.size() << " forms into " << qPrintable(out) << "\n";
    return 0;
}
