// Every line that crosses the edge of a block shows by its heads who drives it, as the window the
// block opens draws it: a line the child window drives leaves the block, a line it only receives
// enters it, and a line it both drives and takes in from outside (a bus behind three-state
// drivers) has a head each way. Read in every window the tree opens, in the default configuration
// and with every group full.
#include <QtTest>
#include <map>
#include <set>
#include <span>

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

// What a child does with a line at its block, as the heads there must say: it takes the line in,
// it drives it, or both.
enum class Way { In, Out, Both };

// The ends of lines at blocks that the reader cannot judge by itself, each with why and with the
// way the child uses the line there. An excuse names the one end, where the line meets the block,
// never every line of a name; it waives only what the reader cannot tell (the line's name, or its
// use in the child): the heads at that end are still held against the way it gives. Every entry
// must still be needed.
struct Excuse {
    const char* forms;
    const char* block;
    const char* ends;  // "x,y" where each line meets the block
    Way way;
    const char* why;
};
const Excuse kExcuses[] = {
    // The unnamed lines between the control unit and the other units stand for all the control
    // signals between them, each way its heads show.
    {"v3_11", "Image4", "735,2625", Way::Both,
     "the control signals into the register file and its state back to the control unit"},
    {"v3_11", "Image5", "1635,4950", Way::In, "the control signals into the operating unit"},
    {"v3_11", "Image6", "3465,3150", Way::Both,
     "the control signals into the interface and its answers back to the control unit"},
    {"v3_11", "Image7", "4440,4950", Way::In, "the control signals into the interrupt unit"},
    {"v3_11", "Image7", "4290,4950", Way::Out, "the interrupt unit's requests to the control unit"},
    {"v3_11", "Image8", "1635,5145 4440,5145", Way::Out,
     "the control signals the control unit sends to the operating and interrupt units"},
    {"v3_11", "Image8", "615,5145 3255,5145", Way::Both,
     "the control signals to the register file and the interface, and their answers"},
    {"v3_11", "Image8", "4290,5145", Way::In, "the interrupt unit's requests"},
    {"v3_112", "Image2", "8415,2505", Way::Out,
     "the result bus up to the ALUSHIFTout driver carries no name of its own"},
    // The operands X and Y rise from block to block, named only below the lowest; the logic,
    // shift and mixed windows draw them bit by bit.
    {"v3_1121", "Image3", "2730,1635 3450,1635", Way::In, "an operand from the block below"},
    {"v3_1121", "Image4", "2730,3000 3450,3000", Way::In, "an operand from the block below"},
    {"v3_1121", "Image4", "2730,1680 3450,1680", Way::Out, "an operand on to the block above"},
    {"v3_1121", "Image5", "2730,4365 3450,4365", Way::In, "an operand from the block below"},
    {"v3_1121", "Image5", "2730,3045 3450,3045", Way::Out, "an operand on to the block above"},
    {"v3_1121", "Image6", "2730,5730 3450,5730", Way::In, "an operand from the register file"},
    {"v3_1121", "Image6", "2730,4410 3450,4410", Way::Out, "an operand on to the block above"},
    {"v3_1121", "Image4", "3900,2085", Way::Out,
     "the logic window draws its result bit by bit; the bus's name stands under bits no gate of "
     "the page drives"},
    // The new counter value goes into the counter named by its bit numbers only; over its
    // corner stands the block's description.
    {"v3_115", "Image8", "4050,960 4800,960", Way::Out, "the new step counter value"},
    {"v3_116 v3_117", "Image8", "4425,960", Way::Out, "the new microprogram counter value"},
    {"v3_118", "Image8", "4425,570", Way::Out, "the new microprogram counter value"},
    {"v3_116", "Image8", "2580,525", Way::In,
     "the counter's value into the block that forms the next one, read as the name mPC the block "
     "drives"},
    // The control signals leave in bundles named by where they go, no one line.
    {"v3_115", "Image9", "510,5055 1110,5055", Way::Out, "a bundle of control signals"},
    {"v3_115", "Image10", "1710,5055 2310,5055", Way::Out, "a bundle of control signals"},
    {"v3_116 v3_117 v3_118", "Image9", "510,5265 1110,5265", Way::Out,
     "a bundle of control signals"},
    {"v3_116 v3_117 v3_118", "Image10", "1710,5265 2310,5265", Way::Out,
     "a bundle of control signals"},
    // The generated signal pages draw a signal equal to one step as a plain line from the step,
    // and write the others' names over their gates, nearer the first input than the output; the
    // signal page draws the branch signals it forms (brprekid, brprcod, ...), not the lines it
    // forms them of.
    {"v3_115", "Image12", "5355,5055 5685,5055 6015,5055 6345,5055 7005,5055", Way::Out,
     "a branch signal the page forms"},
    {"v3_116 v3_117 v3_118", "Image12", "5460,5265 5790,5265 6120,5265 6450,5265", Way::Out,
     "a branch signal the page forms"},
    {"v3_115", "Image12", "7725,4140 7725,4305 7725,4470 7725,4635 7725,4800 7725,4965", Way::In,
     "a line the page forms a branch signal of"},
    {"v3_116 v3_117 v3_118", "Image12",
     "7830,4350 7830,4515 7830,4680 7830,4845 7830,5010 7830,5175", Way::In,
     "a line the page forms a branch signal of"},
    {"v3_17", "Image3", "5850,2625", Way::Both,
     "173 writes WRBUS beside the slave's select line, which passes nearer the name than the "
     "line WRBUS itself"},
    {"v3_174", "Image2", "7800,3900", Way::In, "the step lines enter as the range \"T0...T6\""},
    {"v3_176", "Image4", "2700,900", Way::In, "the step lines enter as the range \"T0...T18\""},
    {"v3_176", "Image4", "600,675", Way::Out, "ldCNT goes into the counter, named by its pin only"},
    {"v3_181", "Image1", "2550,1200", Way::Out,
     "the entry selects V(0) ... V(15) are named by a range"},
    {"v3_181", "Image8", "3450,1200", Way::In,
     "the entry selects, where the register list R0 ... R15 stands"},
    {"v3_181", "Image1", "2400,1950", Way::Out, "1811 ties clVm to a constant 0"},
    {"v3_181", "Image1", "2550,1500", Way::In,
     "pstop enters the block nearer clVm's name than its own"},
    {"v3_181", "Image8", "3750,2250 4050,2250", Way::In,
     "REGin and REGout are named where they leave the control unit only"},
    {"v3_181", "Image8", "6000,1845", Way::Out, "PRP's input carries no name of its own"},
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

// What is wrong with a line's heads at a block, for a child that drives it, takes it in, or both.
QStringList WrongHeads(const BlockLine& line, bool drives, bool receives) {
    QStringList wrong;
    if (!drives && !receives) wrong << "nothing to hold the heads against";
    if (drives && line.outOf.isEmpty()) wrong << "no head leaves the block";
    // A line the child takes in enters under a head, as one it drives leaves under one.
    if (receives && line.into.isEmpty()) wrong << "no head enters the block";
    if (receives && !drives && !line.outOf.isEmpty()) wrong << "a head leaves the block";
    if (drives && !receives && !line.into.isEmpty()) wrong << "a head enters the block";
    return wrong;
}

QString HeadsOf(const BlockLine& line) {
    return QString("; heads into the block: %1; out of it: %2")
        .arg(line.into.isEmpty() ? "none" : line.into.join(", "),
             line.outOf.isEmpty() ? "none" : line.outOf.join(", "));
}

QString EndOf(const BlockLine& line) {
    return QString("%1,%2").arg(line.at.x()).arg(line.at.y());
}

// The excuse for the end of a line at a block, or nullptr.
const Excuse* ExcuseAt(std::span<const Excuse> excuses, const QString& form, const QString& block,
                       const QString& end) {
    for (const Excuse& e : excuses) {
        if (QString(e.forms).split(' ').contains(form) && block == e.block &&
            QString(e.ends).split(' ').contains(end))
            return &e;
    }
    return nullptr;
}

// The findings of one block: each line at its edge against the child's use of it, named by its
// first name ("-" when no text names it) and where it meets the block. Where an excuse names the
// line's end, the heads there are held against the way it gives instead, and the excuse counts as
// needed when the reader alone would have refused the line. A line with no head at the block is
// refused whatever the excuses say: they waive what the reader cannot tell of a line, never a
// line that says nothing of who drives it.
QStringList Judge(const QString& form, const LineReading& parent, const QString& block,
                  const Child& child, std::span<const Excuse> excuses,
                  std::set<const Excuse*>* excused = nullptr,
                  std::set<const Rename*>* renamed = nullptr) {
    QStringList out;
    for (const BlockLine& line : LinesAtBlock(parent, block)) {
        const QString where = QString("%1 %2 (opens %3): ").arg(form, block, child.form);
        const QString at = " at " + EndOf(line);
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
        const bool headless = line.into.isEmpty() && line.outOf.isEmpty();
        // A line at a block's edge says by a head who drives it, whatever the child draws.
        if (headless) out << what + ": no head at the block";
        // What the reader alone finds.
        QStringList read;
        if (!use.found) {
            read.push_back(where +
                           (line.names.isEmpty()
                                ? "a line" + at + ": no text names it"
                                : QString("%1%2: no line of the child has its names (%3)")
                                      .arg(first, at, line.names.join(", "))) +
                           HeadsOf(line));
        } else if (!headless) {
            const QStringList wrong = WrongHeads(line, use.drives, use.receives);
            if (!wrong.isEmpty()) read << what + HeadsOf(line) + ": " + wrong.join(", ");
        }
        const Excuse* excuse = ExcuseAt(excuses, form, block, EndOf(line));
        if (excuse == nullptr) {
            out << read;
            continue;
        }
        if (!read.isEmpty() && excused != nullptr) excused->insert(excuse);
        if (qEnvironmentVariableIsSet("DRIMO_BLOCK_HEADS_LIST")) {
            for (const QString& f : read) qInfo("excused: %s", qPrintable(f));
        }
        if (headless) continue;
        const bool drives = excuse->way != Way::In, receives = excuse->way != Way::Out;
        const QStringList wrong = WrongHeads(line, drives, receives);
        if (!wrong.isEmpty()) {
            out << QString("%1%2%3: the child %4 (%5)%6: %7")
                       .arg(where, first, at,
                            drives && receives ? "drives and receives it"
                            : drives           ? "drives it"
                                               : "only receives it",
                            QString("excused: ") + excuse->why, HeadsOf(line), wrong.join(", "));
        }
    }
    return out;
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

LineReading Read(SchematicWindows& win, std::string_view form, const Layout* drawing = nullptr) {
    const QString f = QString::fromUtf8(form.data(), form.size());
    return LineReading(
        ShownLayout(drawing != nullptr ? *drawing : Drawing(f), win.Form(form), Tree::Language()));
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

// A text's words, case and spacing aside.
QString Words(const QString& text) {
    return text.simplified().toLower();
}

// A line a block's window drives that leaves the block only to end in the open, while another
// block of the same window takes in a line of its name and has none at its edge: the line stops
// short of the block that reads it. A line that ends by the title of the block it goes to (a
// bundle captioned by where it goes) reaches it by name.
QStringList OpenEnds(const QString& form, const LineReading& parent,
                     const QVector<std::pair<QString, const Child*>>& blocks) {
    constexpr double kCaptioned = 900;  // a caption this near a free end tells where it goes
    const Layout& lay = parent.layout();
    QStringList out;
    QMap<QString, QStringList> namesAt;  // block -> the names of the lines at its edge
    QMap<QString, QStringList> titles;   // block -> its bold captions
    for (const auto& [block, child] : blocks) {
        for (const BlockLine& l : LinesAtBlock(parent, block)) namesAt[block] << l.names;
        const LayoutItem* b = lay.find(block);
        for (const LayoutItem& t : lay.items) {
            if (b != nullptr && t.isText() && t.bold && b->rect.contains(t.rect.center()))
                titles[block] << Words(t.caption);
        }
    }
    for (const auto& [block, child] : blocks) {
        const LayoutItem* b = lay.find(block);
        for (const BlockLine& line : LinesAtBlock(parent, block)) {
            if (line.outOf.isEmpty() || !line.into.isEmpty() || line.names.isEmpty()) continue;
            QVector<QPointF> free;
            bool elsewhere = false;
            for (const LineReading::Terminal& t : parent.terminals()) {
                if (t.net != line.net) continue;
                if (t.meets == LineReading::Meets::Port) {
                    free << t.point;
                } else if (t.meets != LineReading::Meets::Block || &lay.items[t.item] != b) {
                    elsewhere = true;
                }
            }
            if (free.isEmpty() || elsewhere) continue;
            // The line as its own text names it, where the block's window drives it.
            const QString n = line.names.first();
            if (!UseIn(*child, n, false).drives) continue;
            for (const auto& [other, reader] : blocks) {
                if (other == block || namesAt[other].contains(n)) continue;
                const LineUse use = UseIn(*reader, n, false);
                if (!use.receives || use.drives) continue;
                const bool captioned =
                    std::any_of(lay.items.begin(), lay.items.end(), [&](const LayoutItem& t) {
                        if (!t.isText() || !titles[other].contains(Words(t.caption))) return false;
                        return std::any_of(free.begin(), free.end(), [&](const QPointF& p) {
                            return t.rect.adjusted(-kCaptioned, -kCaptioned, kCaptioned, kCaptioned)
                                .contains(p);
                        });
                    });
                if (captioned) continue;
                out << QString(
                           "%1 %2: %3 at %4 leaves the block and ends in the open, "
                           "though %5 (opens %6) takes it in (%7)")
                           .arg(form, block, n, EndOf(line), other, reader->form,
                                use.why.join("; "));
            }
        }
    }
    return out;
}

// What the check finds over the trees it opens.
struct TreeFindings {
    std::map<QString, std::set<QString>> found;  // finding -> configurations
    std::set<QString> blocks;                    // "form block -> child"
    std::set<const Excuse*> excused;
    std::set<const Rename*> renamed;
};

// Every block of every window the configuration's tree opens, judged; or, with `only`, the
// blocks of that one form where the tree first opens it, drawn as `drawing` if given.
void JudgeTree(const Configuration& config, int kind, TreeFindings& j, const QString& only = {},
               const Layout* drawing = nullptr) {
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
        const bool judged = only.isEmpty() || form == only;
        const LineReading parent = Read(win, w->form, judged ? drawing : nullptr);
        std::vector<Child> children;
        QVector<QString> childBlocks;
        for (const WindowBlock& b : w->blocks) {
            SchematicWindows& again = tree.Open(paths[i]);
            if (!again.BlockActs(w->form, b.control)) continue;
            again.BlockClick(w->form, b.control);
            if (again.nav.ActiveWindowCode == code)
                continue;  // no window opens (the memory listing)
            Path next = paths[i];
            next.emplace_back(std::string(w->form), std::string(b.control));
            paths.push_back(next);
            if (!judged) continue;
            Child child = ReadChild(again);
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
            j.blocks.insert(form + " " + block + " -> " + child.form);
            for (const QString& f :
                 Judge(form, parent, block, child, kExcuses, &j.excused, &j.renamed))
                j.found[f].insert(config.name);
            children.push_back(std::move(child));
            childBlocks.push_back(block);
        }
        QVector<std::pair<QString, const Child*>> blocks;
        for (std::size_t k = 0; k < children.size(); ++k)
            blocks.push_back({childBlocks[static_cast<int>(k)], &children[k]});
        for (const QString& f : OpenEnds(form, parent, blocks)) j.found[f].insert(config.name);
        if (!only.isEmpty() && judged) return;  // the one form, as the tree first opens it
    }
}

// ---- a small parent and child, the child driving one line and receiving another ----

// The parent: a block with "go" entering, "done" leaving and DBUS both ways. The heads are
// written in as %1 (go), %2 (done), %3 (the drop's head toward the bus) and %4 (toward the
// block); an empty one is no head.
QString FixtureParent(const QString& go, const QString& done, const QString& up,
                      const QString& down, const QString& goName = "go") {
    QString items = QString(R"(
  {"kind": "image", "name": "Image1", "rect": [3000, 1500, 2400, 1500]},
  {"kind": "wire", "name": "Line1", "points": [[1500, 1800], [3000, 1800]]},
  {"kind": "text", "rect": [600, 1710, 840, 180], "text": "%1", "align": "right"},)")
                        .arg(goName);
    items += R"(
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
        const QStringList found = Judge("fixture_parent", parent, "Image1", child, {});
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

    // An excuse names one end of a line at a block and the way the child uses the line there:
    // it waives the name the reader cannot find, never the heads, which are held against that
    // way; an excuse the reader does not need is told apart.
    void anExcuseWaivesOnlyWhatTheReaderCannotTell_data() {
        QTest::addColumn<QString>("name");     // the parent's name of the line "go"
        QTest::addColumn<QString>("head");     // its head at the block
        QTest::addColumn<int>("way");          // the excuse's way, -1 for none
        QTest::addColumn<QString>("refused");  // a word of the one finding, or empty
        QTest::addColumn<bool>("needed");
        const int in = static_cast<int>(Way::In), out = static_cast<int>(Way::Out);
        QTest::newRow("a name the child lacks, unexcused")
            << "went"
            << ">" << -1 << "went at 3000,1800: no line of the child has its names" << false;
        QTest::newRow("excused, entering as the excuse says") << "went"
                                                              << ">" << in << QString() << true;
        QTest::newRow("excused, the head turned")
            << "went"
            << "<" << in
            << "went at 3000,1800: the child only receives it (excused: the fixture's name); "
               "heads into the block: none"
            << true;
        QTest::newRow("excused, no head") << "went"
                                          << "" << in << "no head at the block" << true;
        QTest::newRow("excused the other way")
            << "went"
            << ">" << out << "went at 3000,1800: the child drives it" << true;
        QTest::newRow("an excuse the reader does not need") << "go"
                                                            << ">" << in << QString() << false;
    }
    void anExcuseWaivesOnlyWhatTheReaderCannotTell() {
        QFETCH(QString, name);
        QFETCH(QString, head);
        QFETCH(int, way);
        QFETCH(QString, refused);
        QFETCH(bool, needed);
        const LineReading parent(
            ShownLayout(Parse(FixtureParent(head, ">", "^", "v", name)), nullptr, "E"));
        Child child{"fixture_child", {}, {}};
        child.readings << LineReading(ShownLayout(Parse(kFixtureChild), nullptr, "E"));
        const Excuse excuse{"fixture_parent", "Image1", "3000,1800",
                            static_cast<Way>(std::max(way, 0)), "the fixture's name"};
        std::set<const Excuse*> excused;
        const QStringList found =
            Judge("fixture_parent", parent, "Image1", child,
                  way < 0 ? std::span<const Excuse>() : std::span(&excuse, 1), &excused);
        if (refused.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join("\n")));
        } else {
            QVERIFY2(found.size() == 1 && found.first().contains(refused),
                     qPrintable(found.join("\n")));
        }
        QCOMPARE(excused.count(&excuse) == 1, needed);
    }

    // A line with no head at a block is refused even at an end an excuse names.
    void aLineWithNoHeadIsNeverExcused() {
        const LineReading parent(
            ShownLayout(Parse(FixtureParent("", ">", "^", "v", "went")), nullptr, "E"));
        Child child{"fixture_child", {}, {}};
        child.readings << LineReading(ShownLayout(Parse(kFixtureChild), nullptr, "E"));
        for (const Way way : {Way::In, Way::Out, Way::Both}) {
            const Excuse excuse{"fixture_parent", "Image1", "3000,1800", way, "the fixture"};
            const QStringList found =
                Judge("fixture_parent", parent, "Image1", child, std::span(&excuse, 1));
            QVERIFY2(found.size() == 1 && found.first().contains("no head at the block"),
                     qPrintable(found.join("\n")));
        }
    }

    // The real windows with one line's heads at a block turned, on lines whose name or use the
    // reader cannot tell: the excuse of that end holds the heads to the way the child uses the
    // line, so each turn is refused.
    void aTurnedHeadOnAnExcusedEndIsRefused_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("heads");  // by name, or by their box's corner "x,y"
        QTest::addColumn<QString>("refused");
        QTest::newRow("1121: the operand X into the arithmetic block")
            << "v3_1121" << QStringList{"Label25(3)"}
            << "v3_1121 Image3 (opens v3_11211): - at 2730,1635: the child only receives it";
        QTest::newRow("11: the control lines into the register file")
            << "v3_11" << QStringList{"615,2565"}
            << "v3_11 Image4 (opens v3_111): - at 735,2625: the child drives and receives it";
        QTest::newRow("181: PRP's input out of the registers")
            << "v3_181" << QStringList{"6150,1770"}
            << "v3_181 Image8 (opens v3_1813): - at 6000,1845: the child drives it";
        QTest::newRow("181: pstop into the entry-number block")
            << "v3_181" << QStringList{"Label9(0)"}
            << "v3_181 Image1 (opens v3_1811): clVm at 2550,1500: the child only receives it";
    }
    void aTurnedHeadOnAnExcusedEndIsRefused() {
        QFETCH(QString, form);
        QFETCH(QStringList, heads);
        QFETCH(QString, refused);
        static const QMap<QString, QString> kTurned = {
            {"<", ">"}, {">", "<"}, {"^", "v"}, {"v", "^"}};
        Layout turned = Drawing(form);
        int count = 0;
        for (LayoutItem& it : turned.items) {
            const QString corner = QString("%1,%2").arg(it.rect.left()).arg(it.rect.top());
            if (!kTurned.contains(it.caption) ||
                !(heads.contains(it.name) || (it.name.isEmpty() && heads.contains(corner))))
                continue;
            it.caption = kTurned.value(it.caption);
            ++count;
        }
        QCOMPARE(count, heads.size());
        const auto findings = [&](const Layout* drawing) {
            TreeFindings j;
            JudgeTree(kConfigurations[0], 0, j, form, drawing);
            QStringList found;
            for (const auto& [finding, configs] : j.found) found << finding;
            return found;
        };
        const auto refuses = [&](const QString& f) {
            return f.contains(refused) && f.contains("excused");
        };
        const QStringList drawn = findings(nullptr), turnedFound = findings(&turned);
        QVERIFY2(drawn.isEmpty(), qPrintable(drawn.join("\n")));
        QVERIFY2(std::any_of(turnedFound.begin(), turnedFound.end(), refuses),
                 qPrintable(turnedFound.join("\n")));
    }

    // A line a block's window drives into the open, while another block of the window reads
    // it: it stops short of its reader. Drawn on into the reader, or ending by the reader's
    // title, it passes.
    void aLineThatStopsShortOfItsReaderIsRefused_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("refused");
        QTest::newRow("ending in the open") << R"(
  {"kind": "wire", "points": [[2400, 1800], [3300, 1800]]},
  {"kind": "label", "rect": [3180, 1740, 120, 120], "caption": ">"},
  {"kind": "text", "rect": [3360, 1710, 600, 180], "text": "done"})"
                                            << true;
        QTest::newRow("drawn into its reader") << R"(
  {"kind": "wire", "points": [[2400, 1800], [6000, 1800]]},
  {"kind": "label", "rect": [5880, 1740, 120, 120], "caption": ">"},
  {"kind": "text", "rect": [3600, 1590, 600, 180], "text": "done"})"
                                               << false;
        QTest::newRow("ending by its reader's title") << R"(
  {"kind": "wire", "points": [[2400, 1800], [3300, 1800]]},
  {"kind": "label", "rect": [3180, 1740, 120, 120], "caption": ">"},
  {"kind": "text", "rect": [3360, 1710, 600, 180], "text": "done"},
  {"kind": "text", "rect": [3360, 1950, 1200, 180], "text": "the  Reader"})"
                                                      << false;
    }
    void aLineThatStopsShortOfItsReaderIsRefused() {
        QFETCH(QString, line);
        QFETCH(bool, refused);
        const LineReading parent(
            ShownLayout(Parse(QString(R"({"format": 2, "form": "fixture", "items": [
  {"kind": "image", "name": "Image1", "rect": [600, 1200, 1800, 1200]},
  {"kind": "image", "name": "Image2", "rect": [6000, 1200, 1800, 1200]},
  {"kind": "text", "rect": [6300, 2100, 1200, 180], "text": "The reader", "bold": true},%1
 ]})")
                                  .arg(line)),
                        nullptr, "E"));
        Child driver{"fixture_child", {}, {}};
        driver.readings << LineReading(ShownLayout(Parse(kFixtureChild), nullptr, "E"));
        Child reader{"fixture_reader", {}, {}};
        reader.readings << LineReading(
            ShownLayout(Parse(R"({"format": 2, "form": "fixture_reader", "items": [
  {"kind": "wire", "points": [[1500, 1800], [3000, 1800]]},
  {"kind": "text", "rect": [600, 1710, 840, 180], "text": "done", "align": "right"},
  {"kind": "gate", "rect": [3000, 1650, 450, 300], "gate": "not", "inputs": 1},
  {"kind": "wire", "points": [[3450, 1800], [5000, 1800]]},
  {"kind": "text", "rect": [5100, 1710, 840, 180], "text": "idle"}
 ]})"),
                        nullptr, "E"));
        const QStringList found =
            OpenEnds("fixture", parent, {{"Image1", &driver}, {"Image2", &reader}});
        if (!refused) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join("\n")));
        } else {
            QVERIFY2(found.size() == 1 &&
                         found.first().contains(
                             "fixture Image1: done at 2400,1800 leaves the block and ends in the "
                             "open, though Image2 (opens fixture_reader) takes it in"),
                     qPrintable(found.join("\n")));
        }
    }

    // Every block of every window against the window it opens, in both configurations: each
    // line at the block's edge carries the heads the child's use of it asks for. A line the
    // check cannot name or find in the child is a finding too, unless the table of lines it does
    // not judge gives the reason; every entry of that table must still be needed.
    void everyBlocksHeadsAgreeWithItsChild() {
        TreeFindings j;
        // The sanitizer build reads one tree, the fullest: the plain build has read them all, and
        // the drawing does not change under the sanitizers.
        for (const Configuration& config : kConfigurations) {
            if (testing::kSpreadSweeps && !config.spread) continue;
            for (int kind : config.kinds) JudgeTree(config, kind, j);
        }
        QVERIFY2(j.blocks.size() >= (testing::kSpreadSweeps ? 80 : 100),
                 qPrintable(QString("only %1 blocks opened").arg(j.blocks.size())));
        QStringList unneeded;
        for (const Rename& r : kRenames) {
            if (j.renamed.count(&r) == 0)
                unneeded << QString("%1: %2 as %3").arg(r.child, r.parent, r.as);
        }
        for (const Excuse& e : kExcuses) {
            if (j.excused.count(&e) == 0)
                unneeded << QString("%1 %2: %3").arg(e.forms, e.block, e.ends);
        }
        QStringList lines;
        for (const auto& [finding, configs] : j.found) {
            const QStringList c(configs.begin(), configs.end());
            lines << finding + " [" + c.join(", ") + "]";
        }
        if (qEnvironmentVariableIsSet("DRIMO_BLOCK_HEADS_LIST")) {
            for (const QString& b : j.blocks) qInfo("block %s", qPrintable(b));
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
