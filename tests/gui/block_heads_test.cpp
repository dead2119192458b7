// Every line that crosses the edge of a block shows by its heads who drives it, as the window the
// block opens draws it: a line the child window drives leaves the block, a line it only receives
// enters it, and a line it both drives and takes in from outside (a bus behind three-state
// drivers) has a head each way. Read in every window the tree opens, in the default configuration
// and with every group full.
#include <QtTest>
#include <map>
#include <set>

#include "core/app/simulation.h"
#include "core/config/clock_mode.h"
#include "core/config/config_host.h"
#include "core/painters/paint_dispatch.h"
#include "core/painters/pen.h"
#include "core/platform/null_host.h"
#include "core/windows/page_options.h"
#include "core/windows/schematic_windows.h"
#include "core/windows/window_table.h"
#include "gui/windows/block_lines.h"
#include "gui/windows/layout.h"
#include "tests/core/sweep_spread.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

// Where a parent and the window its block opens name one line differently: the parent's name,
// and the child's. Every entry must still be needed.
struct Rename {
    const char* child;
    const char* parent;
    const char* as;
};
const Rename kRenames[] = {
    // The register window names the system buses by their bit ranges.
    {"v3_1131", "DBUS", "DBUS15"},
    {"v3_1131", "ABUS", "ABUS15"},
    // The register file names the internal bus in words only; at the L1 and L0 flags, whose
    // window takes bits M4 and M5 of it, it is M4 (and M5).
    {"v3_111", "M15", "interna magistrala"},
    {"v3_1114", "interna magistrala", "M4"},
    // The ALU calls its operands by the registers they come from, and its result FALU.
    {"v3_1121", "A", "X"},
    {"v3_1121", "B", "Y"},
    {"v3_1121", "F15", "FALU"},
    // The DMA unit's acknowledge of the bus comes in at its interface as hldain.
    {"v3_17", "hlda", "hldain"},
};

// The lines the check does not judge, each with why: a finding at a block of these forms (all
// blocks for "*") about a line whose first name is listed ("-" for a line no text names) is left
// out. Every entry must still leave a finding out.
struct NotJudged {
    const char* forms;
    const char* blocks;
    const char* lines;
    const char* why;
};
const NotJudged kNotJudged[] = {
    {"v3_11", "*", "-",
     "the unnamed lines between the control unit and the other units stand for all the control "
     "signals between them, both ways"},
    {"v3_112", "Image2", "-",
     "the result bus up to the ALUSHIFTout driver carries no name of its own"},
    {"v3_1121", "*", "- X Y",
     "the operands X and Y rise from block to block, named only below the lowest; the logic, "
     "shift and mixed windows draw them bit by bit"},
    {"v3_1121", "Image4", "FLOG15",
     "the logic window draws its result bit by bit; the bus's name stands under bits no gate of "
     "the page drives"},
    {"v3_115 v3_116 v3_117 v3_118", "Image8", "- C mPC",
     "the new counter value goes into the counter named by its bit numbers only; over its corner "
     "stands the block's description"},
    {"v3_115 v3_116 v3_117 v3_118", "Image9 Image10", "interfejs operacije prekidi registri",
     "the control signals leave in bundles named by where they go, no one line"},
    {"v3_115 v3_116 v3_117 v3_118", "Image12", "brop bradrld bradrst val07",
     "the generated signal pages draw a signal equal to one step as a plain line from the step, "
     "and write the others' names over their gates, nearer the first input than the output"},
    {"v3_115 v3_116 v3_117 v3_118", "Image12", "branch prekid prirr PRINM PRINS PRADR PRCOD",
     "the signal page draws the branch signals it forms (brprekid, brprcod, ...), not the lines "
     "it forms them of"},
    {"v3_17", "Image3", "WRBUS",
     "173 writes WRBUS beside the slave's select line, which passes nearer the name than the "
     "line WRBUS itself"},
    {"v3_172", "Image5", "done",
     "1723 draws done leaving its comparator \"= 0\" by the lower edge; a box's outputs are read "
     "only on its front"},
    {"v3_174 v3_176", "Image2 Image4", "-", "the step lines enter as the range \"T0...T6\""},
    {"v3_181", "Image1 Image8", "clVm R1 -",
     "1811 ties clVm to a constant 0; the entry selects V(0) ... V(15) are named by a range, and "
     "the register list R0 ... R15 stands where they enter"},
    {"v3_19", "Image3", "access rds wrs",
     "191 draws its flip-flops RD and WR and the test \"=0\" as boxes with pin texts, whose "
     "outputs cannot be told from inputs"},
};

// A child window as a block opens it: its form, and each of its drawings read (the main form and
// an upper strip, every page of a paged window).
struct Child {
    QString form;
    QVector<LineReading> readings;
    // The windows the child's own blocks open: a line the child leaves to one of its blocks
    // without drawing it is read there.
    QVector<std::pair<QString, LineReading>> deeper;
};

// What the child does with a line of this name: in its own drawing, else in the windows its
// blocks open.
LineUse UseIn(const Child& child, const QString& name, bool deeper) {
    LineUse use;
    const auto add = [&](const LineReading& r, const QString& in) {
        const LineUse u = UseOfLine(r, name);
        use.found = use.found || u.found;
        use.drives = use.drives || u.drives;
        use.receives = use.receives || u.receives;
        for (const QString& why : u.why) use.why << (in.isEmpty() ? why : why + " in " + in);
    };
    if (!deeper) {
        for (const LineReading& r : child.readings) add(r, {});
    } else {
        for (const auto& [form, r] : child.deeper) add(r, form);
    }
    use.why.removeDuplicates();
    return use;
}

// A disagreement at one block: the line it is about (its first name, or "-" when no text names
// it) and what is wrong. A line with no head at the block is refused whatever the table of lines
// not judged says: that table excuses how a line is named or drawn in the child, never a line
// that says nothing of who drives it.
struct Finding {
    QString form, block, line, text;
    bool bare = false;
};

// The child's use of a line at a block: under each of its names, in the child itself before the
// windows it opens; a name the renames give the child's name for, and a line the parent names in
// words only, through the renames alone.
std::pair<QString, LineUse> UseOfBlockLine(const BlockLine& line, const Child& child,
                                           std::set<const Rename*>* renamed) {
    for (const bool deeper : {false, true}) {
        for (const QString& n : line.names + line.phrases) {
            const bool phrase = !line.names.contains(n);
            LineUse use = phrase ? LineUse{} : UseIn(child, n, deeper);
            for (const Rename& r : kRenames) {
                if (use.found || child.form != r.child || n != r.parent) continue;
                use = UseIn(child, r.as, deeper);
                if (use.found && renamed != nullptr) renamed->insert(&r);
            }
            if (use.found) return {n, use};
        }
    }
    return {};
}

// The findings of one block: each line at its edge against the child's use of it.
QVector<Finding> Judge(const QString& form, const LineReading& parent, const QString& block,
                       const Child& child, std::set<const Rename*>* renamed = nullptr) {
    QVector<Finding> out;
    for (const BlockLine& line : LinesAtBlock(parent, block)) {
        const QString where = QString("%1 %2 (opens %3): ").arg(form, block, child.form);
        const QString at = QString(" at %1,%2").arg(line.at.x()).arg(line.at.y());
        const QString first = line.names.isEmpty() ? "-" : line.names.first();
        const auto [name, use] = UseOfBlockLine(line, child, renamed);
        const QString what = QString("%1%2%3: the child %4 (%5)")
                                 .arg(where, use.found ? name : first, at)
                                 .arg(!use.found                   ? "has no line of its names"
                                      : use.drives && use.receives ? "drives and receives it"
                                      : use.drives                 ? "drives it"
                                      : use.receives               ? "only receives it"
                                                                   : "shows no way for it")
                                 .arg(use.why.join("; "));
        // A line at a block's edge says by a head who drives it, whatever the child draws.
        if (line.into.isEmpty() && line.outOf.isEmpty())
            out.push_back({form, block, first, what + ": no head at the block", true});
        if (!use.found) {
            out.push_back({form, block, first,
                           where + (line.names.isEmpty()
                                        ? "a line" + at + ": no text names it"
                                        : QString("%1%2: no line of the child has its names (%3)")
                                              .arg(first, at, line.names.join(", ")))});
            continue;
        }
        if (line.into.isEmpty() && line.outOf.isEmpty()) continue;
        const QString heads = QString("; heads into the block: %1; out of it: %2")
                                  .arg(line.into.isEmpty() ? "none" : line.into.join(", "),
                                       line.outOf.isEmpty() ? "none" : line.outOf.join(", "));
        QStringList wrong;
        if (!use.drives && !use.receives) wrong << "nothing to hold the heads against";
        if (use.drives && line.outOf.isEmpty()) wrong << "no head leaves the block";
        // A line the child takes in enters under a head, as one it drives leaves under one.
        if (use.receives && line.into.isEmpty()) wrong << "no head enters the block";
        if (use.receives && !use.drives && !line.outOf.isEmpty())
            wrong << "a head leaves the block";
        if (use.drives && !use.receives && !line.into.isEmpty()) wrong << "a head enters the block";
        if (!wrong.isEmpty())
            out.push_back({form, block, name, what + heads + ": " + wrong.join(", ")});
    }
    return out;
}

// The entry of the table that leaves a finding out, or nullptr.
const NotJudged* NotJudgedEntry(const Finding& f) {
    if (f.bare) return nullptr;
    for (const NotJudged& n : kNotJudged) {
        if (!QString(n.forms).split(' ').contains(f.form)) continue;
        if (QString(n.blocks) != "*" && !QString(n.blocks).split(' ').contains(f.block)) continue;
        if (QString(n.lines).split(' ').contains(f.line)) return &n;
    }
    return nullptr;
}

// ---- the windows as the tree opens them ----

struct Configuration {
    const char* name;
    UnitCounts units;
    std::vector<int> kinds;  // the control units the tree is opened under
    bool spread = false;     // read in the sanitizer build too
};
const Configuration kConfigurations[] = {
    {"default", {1, 0, 1}, {0, 1, 2, 3}},
    {"4 DMA + 4+4", {4, 4, 4}, {0}, true},
};

using Path = std::vector<std::pair<std::string, std::string>>;

// The windows, opened by clicking from window 1; a page chosen repaints its window.
class Tree : public WindowShell {
  public:
    Tree(const Configuration& config, int kind) {
        sim_.Cfg_SetDefaults();
        sim_.params.StartValues.ControlUnitKind = static_cast<std::int16_t>(kind);
        for (std::size_t g = 0; g < 3; ++g)
            sim_.params.StartValues.UnitCount.values[g] =
                static_cast<std::int16_t>(config.units[g]);
        Cfg_ClearSimulation(sim_.params, sim_);
        sim_.Sim_ClockLoop(ClockMode::Azuriranje);
        sim_.TakeSnapshot();
        sim_.snapshot.language = &language_;
        pen_.SetDefault();
        settings_.UnitCount = config.units;
        settings_.ControlUnitKind = kind;
    }

    // Opens the window at the end of a path; the windows stay open until the next.
    SchematicWindows& Open(const Path& path) {
        win_ = std::make_unique<SchematicWindows>(*this);
        win_->settings = settings_;
        win_->painter = &painter_;
        win_->language = &language_;
        win_->OpenSystemWindow();
        for (const auto& [form, block] : path) win_->BlockClick(form, block);
        return *win_;
    }

    void PageChosen(std::int16_t code) override {
        const SchematicWindow* w = FindSchematicWindow(code);
        if (w == nullptr || win_ == nullptr) return;
        if (FormState* f = win_->Form(w->form))
            painter_.PaintForm(w->form, code, win_->nav.SelectedUnit, win_->nav.SelectedDmaUnit,
                               *f);
    }

    static QString Language() { return "S_CE"; }

  private:
    NullHost host_;
    Simulation sim_{host_};
    PainterPen pen_;
    std::string language_ = "S_CE";
    ActivationPainter painter_{sim_.snapshot, pen_};
    WindowSettings settings_;
    std::unique_ptr<SchematicWindows> win_;
};

const Layout& Drawing(const QString& form) {
    static std::map<QString, Layout> cache;
    auto it = cache.find(form);
    if (it == cache.end()) {
        std::optional<Layout> lay = LoadLayout(form);
        it = cache.emplace(form, lay ? *lay : Layout{}).first;
    }
    return it->second;
}

LineReading Read(SchematicWindows& win, std::string_view form) {
    return LineReading(ShownLayout(Drawing(QString::fromUtf8(form.data(), form.size())),
                                   win.Form(form), Tree::Language()));
}

// The open window read as its block's child: its forms, and every page of a paged one.
Child ReadChild(SchematicWindows& win) {
    Child c;
    const SchematicWindow* w = FindSchematicWindow(win.nav.ActiveWindowCode);
    if (w == nullptr) return c;
    c.form = QString::fromUtf8(w->form.data(), w->form.size());
    if (!w->companion.empty()) c.readings << Read(win, w->companion);
    const int pages = PageOptionsOf(w->code).count;
    if (pages == 0) c.readings << Read(win, w->form);
    for (int page = 1; page <= pages; ++page) {
        win.OptionClick(w->form, kPageOptionControls[static_cast<std::size_t>(page - 1)]);
        c.readings << Read(win, w->form);
    }
    return c;
}

// Every block of every window the configuration's tree opens, judged: finding -> configurations.
void JudgeTree(const Configuration& config, int kind, std::map<QString, std::set<QString>>& found,
               std::set<QString>& judgedBlocks, std::set<const NotJudged*>& left,
               std::set<const Rename*>& renamed) {
    Tree tree(config, kind);
    std::vector<Path> paths{{}};
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SchematicWindows& win = tree.Open(paths[i]);
        const std::int16_t code = win.nav.ActiveWindowCode;
        const int unit = PainterUnitArgument(code, win.nav.SelectedUnit, win.nav.SelectedDmaUnit);
        if (!seen.insert({code, unit}).second) continue;
        const SchematicWindow* w = FindSchematicWindow(code);
        if (w == nullptr || w->blocks.empty()) continue;
        const QString form = QString::fromUtf8(w->form.data(), w->form.size());
        const LineReading parent = Read(win, w->form);
        for (const WindowBlock& b : w->blocks) {
            SchematicWindows& again = tree.Open(paths[i]);
            if (!again.BlockActs(w->form, b.control)) continue;
            again.BlockClick(w->form, b.control);
            if (again.nav.ActiveWindowCode == code)
                continue;  // no window opens (the memory listing)
            Child child = ReadChild(again);
            Path next = paths[i];
            next.emplace_back(std::string(w->form), std::string(b.control));
            if (const SchematicWindow* cw = FindSchematicWindow(again.nav.ActiveWindowCode)) {
                for (const WindowBlock& g : cw->blocks) {
                    SchematicWindows& deeper = tree.Open(next);
                    if (!deeper.BlockActs(cw->form, g.control)) continue;
                    deeper.BlockClick(cw->form, g.control);
                    if (deeper.nav.ActiveWindowCode == cw->code) continue;
                    Child grand = ReadChild(deeper);
                    for (LineReading& r : grand.readings)
                        child.deeper.push_back({grand.form, std::move(r)});
                }
            }
            const QString block = QString::fromUtf8(b.control.data(), b.control.size());
            judgedBlocks.insert(form + " " + block + " -> " + child.form);
            for (const Finding& f : Judge(form, parent, block, child, &renamed)) {
                if (const NotJudged* n = NotJudgedEntry(f)) {
                    left.insert(n);
                    if (qEnvironmentVariableIsSet("DRIMO_BLOCK_HEADS_LIST"))
                        qInfo("not judged: %s", qPrintable(f.text));
                } else {
                    found[f.text].insert(config.name);
                }
            }
            paths.push_back(next);
        }
    }
}

// ---- a small parent and child, the child driving one line and receiving another ----

// The parent: a block with "go" entering, "done" leaving and DBUS both ways. The heads are
// written in as %1 (go), %2 (done), %3 (the drop's head toward the bus) and %4 (toward the
// block); an empty one is no head.
QString FixtureParent(const QString& go, const QString& done, const QString& up,
                      const QString& down) {
    QString items = R"(
  {"kind": "image", "name": "Image1", "rect": [3000, 1500, 2400, 1500]},
  {"kind": "wire", "name": "Line1", "points": [[1500, 1800], [3000, 1800]]},
  {"kind": "text", "rect": [600, 1710, 840, 180], "text": "go", "align": "right"},
  {"kind": "wire", "name": "Line2", "points": [[5400, 1800], [6900, 1800]]},
  {"kind": "text", "rect": [6960, 1710, 840, 180], "text": "done"},
  {"kind": "bus", "name": "Line3", "points": [[300, 600], [8000, 600]]},
  {"kind": "text", "rect": [300, 300, 1800, 195], "text": "data bus DBUS"},
  {"kind": "bus", "name": "Line4", "points": [[4200, 600], [4200, 1500]]},
  {"kind": "dot", "at": [4200, 600], "size": 120})";
    const auto head = [](const QString& caption, const QString& rect, bool outline) {
        if (caption.isEmpty()) return QString();
        return QString(R"(,
  {"kind": "label", "rect": %1, "caption": "%2"%3})")
            .arg(rect, caption, outline ? R"(, "outline": true)" : "");
    };
    items += head(go, "[2865, 1755, 90, 90]", false);
    items += head(done, "[6765, 1755, 90, 90]", false);
    items += head(up, "[4125, 750, 150, 150]", true);
    items += head(down, "[4125, 1350, 150, 150]", true);
    return R"({"format": 2, "form": "fixture_parent", "items": [)" + items + "\n ]}";
}

// The child: an inverter from "go" to "done"; DBUS into a register and back onto DBUS through a
// three-state driver.
const char* const kFixtureChild = R"({"format": 2, "form": "fixture_child", "items": [
  {"kind": "wire", "points": [[1500, 1800], [3000, 1800]]},
  {"kind": "text", "rect": [600, 1710, 840, 180], "text": "go", "align": "right"},
  {"kind": "gate", "rect": [3000, 1650, 450, 300], "gate": "not", "inputs": 1},
  {"kind": "wire", "points": [[3450, 1800], [5000, 1800]]},
  {"kind": "text", "rect": [5100, 1710, 840, 180], "text": "done"},
  {"kind": "bus", "points": [[6750, 600], [6750, 1500]]},
  {"kind": "text", "rect": [6900, 600, 1200, 195], "text": "DBUS"},
  {"kind": "register", "rect": [6000, 1500, 1500, 600], "caption": "R", "pins": ["ld", "clk"]},
  {"kind": "bus", "points": [[6750, 2100], [6750, 2400]]},
  {"kind": "gate", "rect": [6630, 2400, 240, 240], "gate": "buffer", "facing": "down"},
  {"kind": "wire", "points": [[6000, 2520], [6690, 2520]]},
  {"kind": "text", "rect": [4500, 2430, 1400, 180], "text": "DBUSout", "align": "right"},
  {"kind": "bus", "points": [[6750, 2640], [6750, 3300]]},
  {"kind": "text", "rect": [6900, 3150, 1200, 195], "text": "DBUS"}
 ]})";

Layout Parse(const QString& json) {
    QString error;
    std::optional<Layout> lay = ParseLayout(json.toUtf8(), &error, "fixture");
    if (!lay) qFatal("%s", qPrintable(error));
    return *lay;
}

}  // namespace

class BlockHeadsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The small parent passes with its heads as the child drives and receives; one head turned
    // or missing is refused, naming the line, a line received as well as one driven.
    void aTurnedHeadIsRefused_data() {
        QTest::addColumn<QStringList>("heads");  // go, done, toward the bus, toward the block
        QTest::addColumn<QString>("refused");    // a word of the one finding, or empty
        QTest::newRow("as the child drives") << QStringList{">", ">", "^", "v"} << QString();
        QTest::newRow("done turned into the block")
            << QStringList{">", "<", "^", "v"} << QString("done at 5400,1800: the child drives it");
        QTest::newRow("go turned out of the block")
            << QStringList{"<", ">", "^", "v"}
            << QString("go at 3000,1800: the child only receives it");
        QTest::newRow("DBUS without its head toward the bus")
            << QStringList{">", ">", "", "v"}
            << QString("DBUS at 4200,1500: the child drives and receives");
        QTest::newRow("DBUS without its head toward the block")
            << QStringList{">", ">", "^", ""}
            << QString("DBUS at 4200,1500: the child drives and receives");
        QTest::newRow("done with no head")
            << QStringList{">", "", "^", "v"} << QString("done at 5400,1800: the child drives it");
        QTest::newRow("go with no head") << QStringList{"", ">", "^", "v"}
                                         << QString("go at 3000,1800: the child only receives it");
    }
    void aTurnedHeadIsRefused() {
        QFETCH(QStringList, heads);
        QFETCH(QString, refused);
        const LineReading parent(ShownLayout(
            Parse(FixtureParent(heads[0], heads[1], heads[2], heads[3])), nullptr, "E"));
        Child child{"fixture_child", {}, {}};
        child.readings << LineReading(ShownLayout(Parse(kFixtureChild), nullptr, "E"));
        QCOMPARE(LinesAtBlock(parent, "Image1").size(), 3);
        QStringList found;
        for (const Finding& f : Judge("fixture_parent", parent, "Image1", child)) found << f.text;
        if (refused.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join("\n")));
        } else {
            QVERIFY2(found.size() == 1 && found.first().contains(refused),
                     qPrintable(found.join("\n")));
        }
    }

    // The reading of names: lone words and the name-like words of a phrase; values, places and
    // plain words name nothing.
    void namesAreReadFromTexts() {
        QCOMPARE(LineNamesIn("read"), QStringList{"read"});
        QCOMPARE(LineNamesIn("data bus DBUS"), QStringList{"DBUS"});
        QCOMPARE(LineNamesIn("internal bus - M15 ... M0"), (QStringList{"M15", "M0"}));
        QCOMPARE(LineNamesIn("intaout - PC"), QStringList{"intaout"});
        QCOMPARE(LineNamesIn("enhlda = run"), (QStringList{"enhlda", "run"}));
        QCOMPARE(LineNamesIn("control unit"), QStringList{});
        QCOMPARE(LineNamesIn("DMA1.x"), QStringList{});
        QCOMPARE(LineNamesIn("Peripheral"), QStringList{});
        QCOMPARE(LineNamesIn("highZ"), QStringList{});
    }

    // How a window's drawing says who drives a line: a register's bit leaving its lower edge
    // under a pin named by the register and the bit; a line that passes through the window
    // under two names, whose head points to the end that gives the name it leaves under; pin
    // names set in rows under lines that stand close; a head drawn a pixel or two beyond a
    // wire's end at a block.
    void theDrawingIsReadForWhoDrives() {
        const LineReading w(ShownLayout(Parse(R"({"format": 2, "form": "fixture", "items": [
  {"kind": "register", "rect": [3000, 1000, 1500, 600], "caption": "R", "pins": ["ld", "clk"]},
  {"kind": "text", "rect": [3600, 1420, 300, 165], "text": "R3", "size": 6, "align": "center"},
  {"kind": "wire", "points": [[3750, 1600], [3750, 2500]]},
  {"kind": "text", "rect": [3810, 2400, 300, 180], "text": "R3"},
  {"kind": "wire", "points": [[600, 300], [600, 600], [2400, 600]]},
  {"kind": "text", "rect": [480, 60, 240, 180], "text": "T1", "align": "center"},
  {"kind": "text", "rect": [2460, 510, 400, 180], "text": "go"},
  {"kind": "label", "rect": [2250, 540, 120, 120], "caption": ">"},
  {"kind": "image", "name": "Image1", "rect": [5000, 3000, 3000, 1500]},
  {"kind": "wire", "points": [[5600, 2400], [5600, 3000]]},
  {"kind": "wire", "points": [[5750, 2400], [5750, 3000]]},
  {"kind": "text", "rect": [5480, 3045, 540, 180], "text": "clRQ", "align": "center"},
  {"kind": "text", "rect": [5330, 3465, 540, 180], "text": "stRQ", "align": "center"},
  {"kind": "wire", "points": [[5250, 2400], [5250, 3000]]},
  {"kind": "text", "rect": [5070, 3465, 360, 180], "text": "dec", "align": "center"},
  {"kind": "wire", "points": [[4400, 3900], [4850, 3900]]},
  {"kind": "label", "rect": [4880, 3840, 120, 120], "caption": ">"},
  {"kind": "text", "rect": [3900, 3810, 450, 180], "text": "cc", "align": "right"}
 ]})"),
                                        nullptr, "E"));
        const LineUse bit = UseOfLine(w, "R3");
        QVERIFY2(bit.drives && !bit.receives, qPrintable(bit.why.join("; ")));
        const LineUse out = UseOfLine(w, "go");
        QVERIFY2(out.drives && !out.receives, qPrintable(out.why.join("; ")));
        const LineUse in = UseOfLine(w, "T1");
        QVERIFY2(in.receives && !in.drives, qPrintable(in.why.join("; ")));
        QMap<QString, BlockLine> at;
        for (const BlockLine& l : LinesAtBlock(w, "Image1"))
            at.insert(QString("%1,%2").arg(l.at.x()).arg(l.at.y()), l);
        QCOMPARE(at.keys(), (QStringList{"4850,3900", "5250,3000", "5600,3000", "5750,3000"}));
        QCOMPARE(at.value("5250,3000").names, QStringList{"dec"});
        QCOMPARE(at.value("5600,3000").names, QStringList{"stRQ"});
        QCOMPARE(at.value("5750,3000").names, QStringList{"clRQ"});
        QCOMPARE(at.value("4850,3900").names, QStringList{"cc"});
        QCOMPARE(at.value("4850,3900").into.size(), 1);
    }

    // A line with no head at a block is refused even where the table of lines not judged
    // excuses how it is named.
    void aLineWithNoHeadIsNeverExcused() {
        const Finding named{"v3_11", "Image4", "-", "a line: no text names it", false};
        const Finding bare{"v3_11", "Image4", "-", "a line: no head at the block", true};
        QVERIFY(NotJudgedEntry(named) != nullptr);
        QVERIFY(NotJudgedEntry(bare) == nullptr);
    }

    // Every block of every window against the window it opens, in both configurations: each
    // line at the block's edge carries the heads the child's use of it asks for. A line the
    // check cannot name or find in the child is a finding too, unless the table of lines it does
    // not judge gives the reason; every entry of that table must still be needed.
    void everyBlocksHeadsAgreeWithItsChild() {
        std::map<QString, std::set<QString>> found;
        std::set<QString> blocks;
        std::set<const NotJudged*> left;
        std::set<const Rename*> renamed;
        // The sanitizer build reads one tree, the fullest: the plain build has read them all, and
        // the drawing does not change under the sanitizers.
        for (const Configuration& config : kConfigurations) {
            if (testing::kSpreadSweeps && !config.spread) continue;
            for (int kind : config.kinds) JudgeTree(config, kind, found, blocks, left, renamed);
        }
        QVERIFY2(blocks.size() >= (testing::kSpreadSweeps ? 80 : 100),
                 qPrintable(QString("only %1 blocks opened").arg(blocks.size())));
        QStringList unneeded;
        for (const Rename& r : kRenames) {
            if (renamed.count(&r) == 0)
                unneeded << QString("%1: %2 as %3").arg(r.child, r.parent, r.as);
        }
        for (const NotJudged& n : kNotJudged) {
            if (left.count(&n) == 0)
                unneeded << QString("%1 %2: %3").arg(n.forms, n.blocks, n.lines);
        }
        QStringList lines;
        for (const auto& [finding, configs] : found) {
            const QStringList c(configs.begin(), configs.end());
            lines << finding + " [" + c.join(", ") + "]";
        }
        if (qEnvironmentVariableIsSet("DRIMO_BLOCK_HEADS_LIST")) {
            for (const QString& b : blocks) qInfo("block %s", qPrintable(b));
            for (const QString& l : lines) qInfo("%s", qPrintable(l));
        }
        QStringList faults;
        if (!lines.isEmpty()) faults << QString("%1 findings:").arg(lines.size()) << lines;
        if (!unneeded.isEmpty() && !testing::kSpreadSweeps)
            faults << "entries no line needs:" << unneeded;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }
};

QTEST_MAIN(BlockHeadsTest)
#include "block_heads_test.moc"
