#include "gui/windows/controller_gate_layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "gui/windows/drawn_text.h"
#include "gui/windows/item_facing.h"
#include "gui/windows/layout.h"
#include "gui/windows/layout_writer.h"

namespace drimo::gui {

namespace {

// Geometry in twips, on the 15-twip grid.
constexpr int kWidth = 9600;
constexpr int kHeight = 6180;
constexpr int kPitch = 90;       // between a gate's inputs
constexpr int kGateWidth = 360;  // plus a bubble's width where an input is inverted
constexpr int kBubble = 90;
constexpr int kRailGap = 240;
constexpr int kWideRailGap = 360;  // pages without a header have room to spare
constexpr int kDecoderGap = 300;   // room for the step names inside the decoder
constexpr int kCaptionTop = 60;
constexpr int kLevel = 150;                    // one line of 7-point text
constexpr int kTitleHeight = 2 * kLevel + 60;  // a two-line 8-point title
constexpr int kBarWidth = 30;
constexpr int kExit = 9480;  // where outputs leave the page

using Points = std::vector<QPoint>;

QString Sv(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}
QJsonArray Rect(int l, int t, int w, int h) {
    return QJsonArray{l, t, w, h};
}
QJsonArray Pts(const Points& p) {
    QJsonArray a;
    for (const QPoint& q : p) a.append(QJsonArray{q.x(), q.y()});
    return a;
}
int Snap(int v) {
    return v / 15 * 15;
}

// A polyline cut into `count` wires: long segments halved where there are too few, neighbouring
// segments joined where there are too many.
std::vector<Points> Split(Points p, int count, const std::vector<int>& busyX,
                          const std::vector<int>& busyY) {
    const auto busy = [](const std::vector<int>& v, int c) {
        return std::find(v.begin(), v.end(), c) != v.end();
    };
    std::vector<Points> segs;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) segs.push_back({p[i], p[i + 1]});
    while (static_cast<int>(segs.size()) < count) {
        auto longest =
            std::max_element(segs.begin(), segs.end(), [](const Points& a, const Points& b) {
                return (a[1] - a[0]).manhattanLength() < (b[1] - b[0]).manhattanLength();
            });
        const QPoint a = (*longest)[0], b = (*longest)[1];
        QPoint m(Snap((a.x() + b.x()) / 2), Snap((a.y() + b.y()) / 2));
        // Never where another wire crosses: that would read as a branch.
        if (a.x() == b.x()) {
            while (busy(busyY, m.y()) || busy(busyY, m.y() - 15) || busy(busyY, m.y() + 15))
                m.ry() += 45;
        } else {
            while (busy(busyX, m.x()) || busy(busyX, m.x() - 15) || busy(busyX, m.x() + 15))
                m.rx() += 45;
        }
        *longest = {a, m};
        segs.insert(longest + 1, Points{m, b});
    }
    std::vector<Points> out;
    const int n = static_cast<int>(segs.size());
    for (int k = 0; k < count; ++k) {
        const int from = k * n / count, to = (k + 1) * n / count;
        Points q{segs[static_cast<std::size_t>(from)][0]};
        for (int s = from; s < to; ++s) q.push_back(segs[static_cast<std::size_t>(s)][1]);
        out.push_back(q);
    }
    return out;
}

struct Caption {
    QString top, exit;
};
Caption Captions(std::string_view c) {
    const QString s = Sv(c);
    const int bar = static_cast<int>(s.indexOf('|'));
    if (bar < 0) return {s, s};
    return {s.left(bar), s.mid(bar + 1)};
}

// The drawn width of a 7-point caption, in twips.
int TextWidth(const QString& s) {
    LoadDrawingFonts();
    QFont f("DejaVu Sans");
    f.setPixelSize(7 * 20);
    return static_cast<int>(std::ceil(QFontMetricsF(f).horizontalAdvance(s)));
}

// Where a rail's caption stands: right or left of the rail's top, or centred over the rail.
enum class CaptionPlace { Right, Left, Centre };

struct RailCaption {
    int x = 0;      // the rail
    int width = 0;  // the caption's drawn width
    QString text;
    CaptionPlace place = CaptionPlace::Centre;
};

// The row of each rail's caption. A rail runs down from its caption's row (beside its top) or
// from below it (centred over it); no caption may cross a rail that is already running or meet
// another caption. Captions left of their rails are placed right to left, the others left to
// right. Empty when a caption finds no such row.
std::optional<std::vector<int>> CaptionRows(const std::vector<RailCaption>& caps) {
    const auto span = [](const RailCaption& c) -> std::pair<int, int> {
        switch (c.place) {
            case CaptionPlace::Right:
                return {c.x + 30, c.x + 90 + c.width};
            case CaptionPlace::Left:
                return {c.x - 90 - c.width, c.x - 30};
            case CaptionPlace::Centre:
                break;
        }
        return {c.x - c.width / 2 - 45, c.x + c.width / 2 + 45};
    };
    const auto running = [](const RailCaption& c, int rowOfRail, int row) {
        return c.place == CaptionPlace::Centre ? rowOfRail < row : rowOfRail <= row;
    };
    std::vector<std::size_t> order;
    for (std::size_t i = caps.size(); i-- > 0;)
        if (caps[i].place == CaptionPlace::Left) order.push_back(i);
    for (std::size_t i = 0; i < caps.size(); ++i)
        if (caps[i].place != CaptionPlace::Left) order.push_back(i);
    std::vector<int> rows(caps.size(), -1);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const RailCaption& c = caps[order[k]];
        const auto [lo, hi] = span(c);
        int r = 0;
        for (;; ++r) {
            // Rows below every caption so far gain nothing more.
            if (r > static_cast<int>(k)) return std::nullopt;
            bool ok = true;
            for (std::size_t q = 0; q < k && ok; ++q) {
                const RailCaption& p = caps[order[q]];
                const int pr = rows[order[q]];
                const auto [plo, phi] = span(p);
                if (pr == r && lo < phi && plo < hi) ok = false;
                if (running(p, pr, r) && lo <= p.x && p.x <= hi) ok = false;
                if (running(c, r, pr) && plo <= c.x && c.x <= phi) ok = false;
            }
            if (ok) break;
        }
        rows[order[k]] = r;
    }
    return rows;
}

class Builder {
  public:
    explicit Builder(const GateNetPage& page) : page_(page), plan_(GateNetControlPlan(page)) {}

    QByteArray Build();

  private:
    void Item(QJsonObject o) { items_ << o; }
    void Text(int l, int t, int w, const QString& s, const char* align = "center", int h = kLevel) {
        QJsonObject o{{"kind", "text"}, {"rect", Rect(l, t, w, h)}, {"text", s}, {"size", 7}};
        if (QString(align) != "left") o["align"] = align;
        if (BarredInEveryText(QString::fromUtf8(page_.form.data(), int(page_.form.size())), s))
            o["overline"] = true;
        texts_ << o;
    }
    void Wire(const std::string& name, const Points& p) {
        items_ << QJsonObject{
            {"kind", "wire"}, {"name", QString::fromStdString(name)}, {"points", Pts(p)}};
    }
    void StaticWire(const Points& p) {
        items_ << QJsonObject{{"kind", "wire"}, {"points", Pts(p)}};
    }
    void Dot(const std::string& name, QPoint at, bool visible = true) {
        QJsonObject o{{"kind", "shape"},
                      {"name", QString::fromStdString(name)},
                      {"shape", "dot"},
                      {"rect", Rect(at.x() - 45, at.y() - 45, 90, 90)}};
        if (!visible) o["visible"] = false;
        dots_ << o;
    }
    // A net's trunk pieces for its k-th drawing out of `drawings`.
    std::vector<std::string> TrunkNames(int net, int k, int drawings) const {
        const auto& t = plan_[static_cast<std::size_t>(net)].trunk;
        const int n = static_cast<int>(t.size());
        std::vector<std::string> out;
        for (int i = k * n / drawings; i < (k + 1) * n / drawings; ++i)
            out.push_back(t[static_cast<std::size_t>(i)]);
        return out;
    }
    void Trunk(int net, int k, int drawings, const Points& p) {
        if (auto h = hiddenFor_.find(net); h != hiddenFor_.end()) {
            for (const std::string& d : h->second) Dot(d, p.front(), false);
            hiddenFor_.erase(h);
        }
        const std::vector<std::string> names = TrunkNames(net, k, drawings);
        const std::vector<Points> pieces = Split(p, static_cast<int>(names.size()), busyX_, busyY_);
        for (std::size_t i = 0; i < names.size(); ++i) Wire(names[i], pieces[i]);
    }
    int GateHeight(const GateNetGate& g) const {
        return g.kind == GateKind::Pass ? kPitch : std::max(2, g.inputs) * kPitch;
    }
    static bool AnyInverted(const GateNetGate& g) {
        for (const GateNetInput& i : g.Inputs())
            if (i.inverted) return true;
        return false;
    }
    int CounterPin(int net) const {
        const auto in = page_.header.counterInputs;
        for (std::size_t j = 0; j < in.size(); ++j)
            if (in[j] == net) return static_cast<int>(j);
        return -1;
    }
    // An output: to the step counter's pin, or out of the page under its name.
    void Output(int net, int k, int drawings, QPoint from, int captionLeft) {
        const int pin = CounterPin(net);
        const QString name = Captions(page_.nets[static_cast<std::size_t>(net)].caption).exit;
        if (pin >= 0) {
            const int x = counterRight_ + 150 +
                          120 * (static_cast<int>(page_.header.counterInputs.size()) - 1 - pin);
            const int y = counterPinY_[static_cast<std::size_t>(pin)];
            outputTurns_[net] = QPoint(x, from.y());
            Trunk(net, k, drawings, {from, {x, from.y()}, {x, y}, {counterRight_, y}});
            Text(from.x() + 60, from.y() - 15 - kLevel, 600, name, "left");
        } else {
            Trunk(net, k, drawings, {from, {kExit, from.y()}});
            items_ << QJsonObject{
                {"kind", "label"}, {"rect", Rect(kExit, from.y() - 45, 90, 90)}, {"caption", ">"}};
            Text(captionLeft, from.y() - 15 - kLevel, kExit - captionLeft, name, "right");
        }
    }

    const GateNetPage& page_;
    const std::vector<NetControls>& plan_;
    QList<QJsonObject> items_, dots_, texts_;
    std::map<int, int> railX_;           // net -> x of its rail
    std::map<int, int> drawnCount_;      // net -> drawings made of its output so far
    std::map<int, QPoint> outputTurns_;  // net -> where its output wire leaves its row
    int counterRight_ = 0;
    int kRailLeft = 300;
    std::vector<int> counterPinY_;
    std::map<int, std::vector<std::string>> hiddenFor_;
    std::vector<int> busyX_, busyY_;
    int rowsFrom_ = 0;  // below the counter's clock and reset
    int height_ = kHeight;
};

QByteArray Builder::Build() {
    const bool header = page_.header.bits > 0;
    // 184 packs its rows to fit the window: its block of the operating-unit signals closes the
    // page under rails, gates and outputs alike.
    const bool tight = page_.form == "v3_184";
    kRailLeft = header ? 660 : 300;
    const int steps = header ? 1 << page_.header.bits : 0;
    // Rails: the decoder's outputs under its step names, then the rails entering at the top.
    const int gap = header ? kRailGap : kWideRailGap;
    for (int k = 0; k < steps; ++k)
        railX_[page_.rails[static_cast<std::size_t>(k)]] = kRailLeft + k * kDecoderGap;
    const int decR = header ? kRailLeft + (steps - 1) * kDecoderGap + 330 : 0;
    const int firstInput = header ? decR + 240 : kRailLeft;
    for (std::size_t i = static_cast<std::size_t>(steps); i < page_.rails.size(); ++i)
        railX_[page_.rails[i]] =
            firstInput + static_cast<int>(i - static_cast<std::size_t>(steps)) * gap;
    const int lastRail = railX_[page_.rails.back()];
    // Aux gates stand right of the rails, their outputs rails of their own.
    const int auxX = lastRail + 240;
    const int firstDerived = auxX + kGateWidth + 180;
    const int lastDerived = firstDerived + static_cast<int>(page_.aux.size()) * gap - gap;
    const int colA = (page_.aux.empty() ? lastRail : lastDerived) + 360;
    const int colB = colA + kGateWidth + kBubble + 420;
    const int colC = colB + kGateWidth + 600;
    // Captions of the entering rails, each on the first row where it crosses no other rail
    // and meets no other caption: centred over the rail, or, on the pages with a header, where
    // the captions are long for the pitch, beside the rail's top: the first rails' captions
    // left of it, over the free room above the decoder, the others right of it; whichever takes
    // the fewest rows.
    std::vector<int> inputs(page_.rails.begin() + steps, page_.rails.end());
    std::vector<RailCaption> caps;
    for (int net : inputs) {
        const QString text = Captions(page_.nets[static_cast<std::size_t>(net)].caption).top;
        caps.push_back({railX_[net], TextWidth(text), text});
    }
    const auto rowsOf = [](const std::optional<std::vector<int>>& r) {
        if (!r) return std::numeric_limits<int>::max();
        return r->empty() ? 0 : *std::max_element(r->begin(), r->end()) + 1;
    };
    std::optional<std::vector<int>> rowsFound = CaptionRows(caps);
    if (header) {
        std::vector<RailCaption> best = caps;
        for (std::size_t left = 0; left <= caps.size(); ++left) {
            std::vector<RailCaption> tried = caps;
            for (std::size_t i = 0; i < tried.size(); ++i)
                tried[i].place = i < left ? CaptionPlace::Left : CaptionPlace::Right;
            std::optional<std::vector<int>> r = CaptionRows(tried);
            if (rowsOf(r) <= rowsOf(rowsFound) && (left == 0 || rowsOf(r) < rowsOf(rowsFound))) {
                rowsFound = r;
                best = tried;
            }
        }
        caps = best;
    }
    const std::vector<int> capRow = rowsFound.value();
    const int capRows = rowsOf(rowsFound);
    std::map<int, int> railTop;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const int net = inputs[i];
        const RailCaption& c = caps[i];
        const int rowTop = kCaptionTop + capRow[i] * kLevel;
        const auto& glyphs = plan_[static_cast<std::size_t>(net)].glyphs;
        int top = c.place == CaptionPlace::Centre ? rowTop + kLevel : rowTop + 30;
        // A line's height and a little more, so descenders such as "_" are not cut off.
        if (c.place == CaptionPlace::Right) {
            Text(c.x + 60, rowTop - 15, Snap(c.width) + 60, c.text, "left", kLevel + 30);
        } else if (c.place == CaptionPlace::Left) {
            const int w = Snap(c.width) + 60;
            Text(c.x - 60 - w, rowTop - 15, w, c.text, "right", kLevel + 30);
        } else {
            const int w = (c.width / 30 + 3) * 30;
            Text(c.x - w / 2, rowTop, w, c.text);
        }
        if (!glyphs.empty()) {
            items_ << QJsonObject{{"kind", "label"},
                                  {"name", QString::fromStdString(glyphs[0])},
                                  {"rect", Rect(c.x - 45, top, 90, 90)},
                                  {"caption", "v"}};
            top += 90;
        }
        railTop[net] = top;
    }
    int y = kCaptionTop + capRows * kLevel;
    // Header: decoder over the first rails, counter to the right.
    if (header) {
        const int bits = page_.header.bits;
        // On 184 the counter's lines into the decoder pass just under the last caption.
        const int decTop = tight ? y - 45 : y + 60, decH = 450;
        const int decL = kRailLeft - 150;
        // Enabled from the left, the counter's bits in from the right (the highest on top), the
        // steps out along the bottom, T0 first.
        QJsonArray code, outputs;
        for (int b = bits - 1; b >= 0; --b) code.append(QString("s%1").arg(b));
        for (int k = 0; k < steps; ++k) outputs.append(QString("q%1").arg(k));
        items_ << QJsonObject{
            {"kind", "box"},
            {"box", "decoder"},
            {"rect", Rect(decL, decTop, decR - decL, decH)},
            {"pins", QJsonObject{{"left", QJsonArray{"E"}}, {"right", code}, {"bottom", outputs}}}};
        // The decoder's name over the step names, not in its middle where they stand.
        texts_ << QJsonObject{{"kind", "text"},
                              {"rect", Rect(decL, decTop + 60, decR - decL, 180)},
                              {"text", "D C"},
                              {"align", "center"}};
        texts_ << QJsonObject{{"kind", "label"},
                              {"name", "Label3(9)"},
                              {"rect", Rect(decL, decTop - kLevel - 15, 1800, kLevel + 15)},
                              {"caption", "dekoder koraka"},
                              {"size", 7}};
        for (int k = 0; k < steps; ++k) {
            const int net = page_.rails[static_cast<std::size_t>(k)];
            Text(railX_[net] - kDecoderGap / 2 + 15, decTop + decH - kLevel - 15, kDecoderGap - 30,
                 Captions(page_.nets[static_cast<std::size_t>(net)].caption).top);
            railTop[net] = decTop + decH;
        }
        // Enable, held at 1.
        const int eY = decTop + 90;
        Text(decL + 15, eY - 75, 120, "E", "left");
        Wire("Line78", {{decL - 210, eY}, {decL, eY}});
        Text(decL - 330, eY - 75, 120, "1", "right");
        // The counter right of the furthest OR's output name, where its inputs come back: its
        // load and count inputs on its right, its clock and reset on its left, and its outputs
        // out of its top and up into the decoder's inputs, so it stands below their lines.
        bool second = false;
        for (const GateNetGroup& g : page_.groups) second = second || g.from >= 0;
        const int orRight = (second ? colC : colB) + kBarWidth + kGateWidth;
        // Wide enough for "C N T" clear of a pin named by its line ("bv2").
        const int cntW = 1050;
        const int cntL = std::max(7050, orRight + 480 - 150 - cntW);
        counterRight_ = cntL + cntW;
        const int pins = static_cast<int>(page_.header.counterInputs.size());
        const int lowestCode = decTop + 90 + 150 * (bits - 1);
        const int cntTop = lowestCode + 75;
        // Its two pins on the left a multiple of 15 twips apart from its edges.
        const int cntH = (std::max(decH + 120, 90 + pins * 150 + 60) + 59) / 60 * 60;
        QJsonArray right, top;
        // ld and inc, then the load bits, the highest first.
        for (int j = 0; j < pins; ++j)
            right.append(j == 0   ? QString("ld")
                         : j == 1 ? QString("inc")
                                  : QString("d%1").arg(pins - 1 - j));
        for (int b = 0; b < bits; ++b) top.append(QString("q%1").arg(b));
        items_ << QJsonObject{{"kind", "register"},
                              {"rect", Rect(cntL, cntTop, cntW, cntH)},
                              {"caption", "C N T"},
                              {"size", 7},
                              {"pins", QJsonArray{"clk", "mr"}},
                              {"sides", QJsonObject{{"right", right}, {"top", top}}}};
        // Its outputs leave its top, the lowest bit leftmost, and turn into the decoder's rows;
        // its name stands over its top right of them.
        for (int b = 0; b < bits; ++b) {
            const int py = decTop + 90 + 150 * (bits - 1 - b);
            const int px = cntL + 150 * (b + 1);
            const int net = page_.header.counterOutputs[static_cast<std::size_t>(b)];
            busyY_.push_back(py);
            Trunk(net, 0, 1, {{px, cntTop}, {px, py}, {decR, py}});
            Text(decR - 135, py - 75, 120, QString::number(b), "right");
        }
        const int labelLeft = cntL + 150 * bits + 90;
        texts_ << QJsonObject{{"kind", "label"},
                              {"name", "Label3(2)"},
                              {"rect", Rect(labelLeft, cntTop - kLevel - 15,
                                            std::min(1800, kWidth - 90 - labelLeft), kLevel + 15)},
                              {"caption", "brojač koraka"},
                              {"size", 7}};
        for (int j = 0; j < pins; ++j) {
            const int py = cntTop + 90 + 150 * j;
            counterPinY_.push_back(py);
            Text(counterRight_ - 315, py - 75, 300,
                 Sv(page_.header.counterPins[static_cast<std::size_t>(j)]), "right");
            if (page_.header.counterInputs[static_cast<std::size_t>(j)] < 0) {
                // A load input tied to 0.
                Wire(std::string(page_.alwaysBlue[0]),
                     {{counterRight_, py}, {counterRight_ + 120, py}});
                Text(counterRight_ + 135, py - 75, 120, "0", "left");
            }
        }
        // Clock and master reset on its left, where the register draws them: the reset's line
        // ends on its inversion circle, held at 1 as at every other "mr".
        const int clkY = cntTop + cntH / 4, mrY = cntTop + 3 * cntH / 4;
        StaticWire({{cntL - 180, clkY}, {cntL, clkY}});
        Text(cntL - 510, clkY - 75, 300, "CLK", "right");
        Text(cntL + 120, clkY - 75, 300, "clk", "left");
        Wire("Line44(8)", {{cntL - 240, mrY}, {cntL - 90, mrY}});
        Text(cntL - 390, mrY - 75, 135, "1", "right");
        y = decTop + decH + (tight ? 60 : 90);
        rowsFrom_ = cntTop + cntH + 90;
    } else {
        y += 60;
        // The page's title over the gates, clear of the aux gates beside the rails.
        const int titleLeft = std::max(lastRail + 600, colA);
        texts_ << QJsonObject{
            {"kind", "label"},
            {"name", "Label3(22)"},
            // Narrow enough that the title breaks after "signala", never before its last word.
            {"rect", Rect(titleLeft, kCaptionTop, std::min(kExit - titleLeft - 90, 3900), 420)},
            {"caption",
             page_.form == "v3_1841"
                 ? "Generisanje upravljačkih signala operacione jedinice  KonPer-Periferija"
                 : "Generisanje upravljačkih signala operacione jedinice  KonPer-CPU"},
            {"size", 8},
            {"bold", true}};
    }
    int derivedX = firstDerived;
    std::map<int, QPoint> auxOut;
    for (const GateNetGate& g : page_.aux) {
        const int h = GateHeight(g);
        items_ << QJsonObject{{"kind", "gate"},
                              {"gate", g.kind == GateKind::Or ? "or" : "and"},
                              {"inputs", g.inputs},
                              {"rect", Rect(auxX, y, kGateWidth, h)}};
        auxOut[g.out] = QPoint(auxX + kGateWidth, y + h / 2);
        railX_[g.out] = derivedX;
        derivedX += gap;
        y += h + (tight ? 90 : 60);
    }
    // Rows.
    struct Row {
        int gate;  // -1: the branch of another group's output into this group
        int top, height;
    };
    std::vector<Row> rows;
    y = std::max(y, rowsFrom_);
    // Below the page's title, where outputs leave at the right.
    if (!header) y = std::max(y, kCaptionTop + 570);
    // Rows share out the height they are given.
    int rowGap = header ? (tight ? 60 : 45) : (page_.gates.size() > 16 ? 45 : 90);
    if (page_.form == "v3_185" || !header) {
        int used = 0;
        for (const GateNetGate& g : page_.gates) used += GateHeight(g);
        const int n = static_cast<int>(page_.gates.size());
        const int bottom = header ? 4740 - 600 : kHeight - 180;
        rowGap = std::clamp((bottom - y - used) / n / 15 * 15, 30, header ? 180 : 150);
    }
    std::vector<std::vector<int>> groupRows(page_.groups.size());
    for (std::size_t gi = 0; gi < page_.gates.size(); ++gi) {
        const GateNetGate& g = page_.gates[gi];
        if (g.group >= 0 && groupRows[static_cast<std::size_t>(g.group)].empty() &&
            page_.groups[static_cast<std::size_t>(g.group)].from >= 0) {
            groupRows[static_cast<std::size_t>(g.group)].push_back(static_cast<int>(rows.size()));
            rows.push_back({-1, y, kPitch});
            y += kPitch + 30;
        }
        if (g.group >= 0)
            groupRows[static_cast<std::size_t>(g.group)].push_back(static_cast<int>(rows.size()));
        rows.push_back({static_cast<int>(gi), y, GateHeight(g)});
        y += GateHeight(g) + rowGap;
    }
    const int rowsBottom = y;
    // Pin positions of every use, to draw the rails' taps.
    std::map<int, std::vector<std::pair<QPoint, QPoint>>> taps;  // net -> (from rail, to pin)
    for (const Row& r : rows) {
        if (r.gate < 0) continue;
        const GateNetGate& g = page_.gates[static_cast<std::size_t>(r.gate)];
        if (g.kind == GateKind::Pass) continue;
        const bool inv = AnyInverted(g);
        const int w = kGateWidth + (inv ? kBubble : 0);
        QJsonObject o{{"kind", "gate"},
                      {"gate", g.kind == GateKind::Or ? "or" : "and"},
                      {"inputs", g.inputs},
                      {"rect", Rect(colA, r.top, w, r.height)}};
        QJsonArray inverted;
        for (int p = 0; p < g.inputs; ++p)
            if (g.in[static_cast<std::size_t>(p)].inverted) inverted.append(p);
        if (!inverted.isEmpty()) o["inverted"] = inverted;
        items_ << o;
    }
    // Aux gate input pins.
    {
        int ay = 0;
        for (const GateNetGate& g : page_.aux) {
            const QPoint out = auxOut[g.out];
            const int top = out.y() - GateHeight(g) / 2;
            for (int p = 0; p < g.inputs; ++p) {
                const int net = g.in[static_cast<std::size_t>(p)].net;
                taps[net].push_back({{railX_[net], top + kPitch / 2 + p * kPitch},
                                     {auxX, top + kPitch / 2 + p * kPitch}});
            }
            ++ay;
        }
    }
    for (const Row& r : rows) {
        if (r.gate < 0) continue;
        const GateNetGate& g = page_.gates[static_cast<std::size_t>(r.gate)];
        if (g.kind == GateKind::Pass) {
            const int net = g.in[0].net;
            const int py = r.top + kPitch / 2;
            const int to =
                g.group >= 0
                    ? (page_.groups[static_cast<std::size_t>(g.group)].from >= 0 ? colC : colB)
                    : kExit;
            taps[net].push_back({{railX_[net], py}, {to, py}});
            if (g.group < 0) {
                items_ << QJsonObject{
                    {"kind", "label"}, {"rect", Rect(kExit, py - 45, 90, 90)}, {"caption", ">"}};
                Text(colB, py - 15 - kLevel, kExit - colB,
                     Captions(page_.nets[static_cast<std::size_t>(net)].caption).exit, "right");
            }
            continue;
        }
        // Beside a bubble a plain input runs on to the body's back.
        const bool inv = AnyInverted(g);
        for (int p = 0; p < g.inputs; ++p) {
            const GateNetInput& in = g.in[static_cast<std::size_t>(p)];
            const int py = r.top + kPitch / 2 + p * kPitch;
            taps[in.net].push_back(
                {{railX_[in.net], py}, {colA + (inv && !in.inverted ? kBubble : 0), py}});
        }
    }
    // Rails, their taps and dots, in use order.
    const int blockTop = !header ? 0
                         : tight ? rowsBottom - rowGap + 45
                                 : std::max(rowsBottom + 60, page_.form == "v3_185" ? 4740 : 0);
    for (const auto& [net, list] : taps) {
        (void)list;
        (void)net;
    }
    for (const auto& [net, list] : taps) {
        (void)net;
        for (const auto& t : list) busyY_.push_back(t.first.y());
    }
    for (const Row& r : rows) busyY_.push_back(r.top + r.height / 2);
    for (const auto& [net, x] : railX_) busyX_.push_back(x);
    for (int y2 : counterPinY_) busyY_.push_back(y2);
    for (const auto& [net, o] : auxOut) busyY_.push_back(o.y());
    std::vector<int> railNets(page_.rails.begin(), page_.rails.end());
    for (const GateNetGate& g : page_.aux) railNets.push_back(g.out);
    for (int net : railNets) {
        const NetControls& c = plan_[static_cast<std::size_t>(net)];
        const auto& list = taps[net];
        const int x = railX_[net];
        // A rail the block below takes runs on into it under a head; the others end at their
        // last use.
        const bool runsOn = RailRunsOn(page_, net);
        int end = runsOn ? blockTop : (list.empty() ? railTop[net] + 300 : list.back().first.y());
        if (IsAuxOutput(page_, net)) {
            const QPoint o = auxOut[net];
            Trunk(net, 0, 1, {o, {x, o.y()}, {x, end}});
        } else if (runsOn && !c.glyphs.empty() && !list.empty()) {
            // Under a head where it enters the page and another where it enters the block: its
            // last branch parts the two, so they read as the heads of two stretches of the line.
            Trunk(net, 0, 1, {{x, railTop[net]}, {x, list.back().first.y()}, {x, end}});
        } else {
            Trunk(net, 0, 1, {{x, railTop[net]}, {x, end}});
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            Wire(c.taps[i], {list[i].first, list[i].second});
            const bool branch = runsOn || i + 1 < list.size();
            if (branch) Dot(c.dots[i], list[i].first);
        }
        if (runsOn && !c.blockHead.empty()) {
            items_ << QJsonObject{{"kind", "label"},
                                  {"name", QString::fromStdString(c.blockHead)},
                                  {"rect", Rect(x - 45, blockTop - 90, 90, 90)},
                                  {"caption", "v"}};
        }
        for (const std::string& d : c.hiddenDots) Dot(d, {x, railTop[net] + 45}, false);
    }
    // Dots the drawing has no branch for, kept hidden beside their net's first output.
    for (std::size_t n = 0; n < page_.nets.size(); ++n) {
        if (std::find(railNets.begin(), railNets.end(), static_cast<int>(n)) != railNets.end())
            continue;
        for (const std::string& d : plan_[n].hiddenDots)
            hiddenFor_[static_cast<int>(n)].push_back(d);
    }
    // Gate outputs: into their group's bar or out under their name.
    for (const Row& r : rows) {
        if (r.gate < 0) continue;
        const GateNetGate& g = page_.gates[static_cast<std::size_t>(r.gate)];
        if (g.kind == GateKind::Pass) continue;
        const int w = kGateWidth + (AnyInverted(g) ? kBubble : 0);
        const QPoint out(colA + w, r.top + r.height / 2);
        int drawings = 0;
        for (const GateNetGate& h : page_.gates)
            drawings += h.out == g.out && h.kind != GateKind::Pass ? 1 : 0;
        const int k = drawnCount_[g.out]++;
        if (g.group >= 0) {
            const int bar = page_.groups[static_cast<std::size_t>(g.group)].from >= 0 ? colC : colB;
            Trunk(g.out, k, drawings, {out, {bar, out.y()}});
        } else {
            Output(g.out, k, drawings, out, colA + w + 60);
        }
    }
    // Groups: the bar over their rows' outputs, the OR behind it, the output.
    for (std::size_t gi = 0; gi < page_.groups.size(); ++gi) {
        const GateNetGroup& grp = page_.groups[gi];
        const auto& members = groupRows[gi];
        if (members.empty()) continue;
        const Row& first = rows[static_cast<std::size_t>(members.front())];
        const Row& last = rows[static_cast<std::size_t>(members.back())];
        const int barX = grp.from >= 0 ? colC : colB;
        const int top = first.top + (first.gate < 0 ? 0 : first.height / 2) - 45;
        const int bottom = last.top + last.height / 2 + 45;
        items_ << QJsonObject{{"kind", "rect"},
                              {"rect", Rect(barX, top, kBarWidth, bottom - top)},
                              {"fill", "#404040"}};
        const int cy = Snap((top + bottom) / 2);
        const int gh = 240;
        items_ << QJsonObject{{"kind", "gate"},
                              {"gate", "or"},
                              {"inputs", 1},
                              {"rect", Rect(barX + kBarWidth, cy - gh / 2, kGateWidth, gh)}};
        Output(grp.out, 0, 1, {barX + kBarWidth + kGateWidth, cy},
               barX + kBarWidth + kGateWidth + 60);
    }
    // A group's output that feeds another group too: its branch.
    for (std::size_t gi = 0; gi < page_.groups.size(); ++gi) {
        const GateNetGroup& grp = page_.groups[gi];
        if (grp.from < 0) continue;
        const int src = page_.groups[static_cast<std::size_t>(grp.from)].out;
        const NetControls& c = plan_[static_cast<std::size_t>(src)];
        const Row& r = rows[static_cast<std::size_t>(groupRows[gi].front())];
        const QPoint turn = outputTurns_.count(src) ? outputTurns_[src] : QPoint(colC - 180, 0);
        const int bx = colC - 180;
        const int ry = r.top + kPitch / 2;
        Wire(c.taps[0], {{bx, turn.y()}, {bx, ry}, {colC, ry}});
        Dot(c.dots[0], {bx, turn.y()});
    }
    // The block of the operating-unit signals under the rails (184 and 185).
    if (header) {
        const int left = kRailLeft - 180;
        const bool cpu = page_.form == "v3_185";
        const int right = cpu ? left + 4200 : kExit;
        // 185 keeps its block where it stands; 184's closes the page across its whole width, one
        // line high.
        const int h = cpu ? std::min(6135 - blockTop, 600) : 300;
        if (!cpu) height_ = std::max(kHeight, blockTop + h + 45);
        items_ << QJsonObject{{"kind", "image"},
                              {"name", "Image2"},
                              {"rect", Rect(left, blockTop, right - left, h)},
                              {"caption", ""}};
        texts_ << QJsonObject{
            {"kind", "label"},
            {"name", "Label3(23)"},
            {"rect", cpu ? Rect(left + 60, 4830, right - left - 120, kTitleHeight)
                         : Rect(left + 60, blockTop + 30, right - left - 120, h - 60)},
            {"caption",
             cpu ? " Generisanje upravljačkih signala operacione jedinice KonPer-CPU "
                 : " Generisanje upravljačkih signala operacione jedinice KonPer-Periferija "},
            {"size", 8},
            {"bold", true},
            {"align", "center"}};
        texts_ << QJsonObject{
            {"kind", "label"},
            {"name", "Label3(22)"},
            // On 184 the page's title at the top right, clear of the counter below it.
            {"rect", cpu ? Rect(colA, rowsBottom + 15, 3900, kTitleHeight)
                         : Rect(kWidth - 3900 - 60, kCaptionTop, 3900, kTitleHeight)},
            {"caption",
             cpu ? "Generisanje upravljačkih signala upravljačke jedinice KonPer-CPU "
                 : "Generisanje upravljačkih signala upravljačke jedinice KonPer-Periferija "},
            {"size", 8},
            {"bold", true}};
    }
    // Constant lines without a place of their own are drawn by the header; the pen-free red
    // ones of the pages without a header do not exist.
    // A group's OR takes every wire that ends on its bar as an input of its own.
    for (QJsonObject& gate : items_) {
        if (gate["kind"] != "gate" || gate["gate"] != "or" || gate["inputs"].toInt() != 1) continue;
        const QJsonArray gr = gate["rect"].toArray();
        const int gx = gr[0].toInt(), gy = gr[1].toInt() + gr[3].toInt() / 2;
        for (const QJsonObject& bar : items_) {
            if (bar["kind"] != "rect" || !bar.contains("fill")) continue;
            const QJsonArray br = bar["rect"].toArray();
            const int bl = br[0].toInt(), bt = br[1].toInt(), bb = bt + br[3].toInt();
            if (bl + br[2].toInt() != gx || gy < bt || gy > bb) continue;
            int ends = 0;
            for (const QJsonObject& w : items_) {
                if (w["kind"] != "wire") continue;
                const QJsonArray pts = w["points"].toArray();
                for (const QJsonValue& e : {pts.first(), pts.last()}) {
                    const QJsonArray pt = e.toArray();
                    if (pt[0].toInt() == bl && pt[1].toInt() >= bt && pt[1].toInt() <= bb) ++ends;
                }
            }
            gate["inputs"] = std::max(1, ends);
        }
    }
    // An input that meets an OR gate at its box runs on to the gate's curved back: the back
    // bends in towards the middle, and a wire stopping at the box would look cut short.
    for (const QJsonObject& gate : items_) {
        if (gate["kind"] != "gate" || gate["gate"] != "or") continue;
        const QJsonArray gr = gate["rect"].toArray();
        const int gx = gr[0].toInt(), gt = gr[1].toInt(), gw = gr[2].toInt(), gh = gr[3].toInt();
        for (QJsonObject& w : items_) {
            if (w["kind"] != "wire") continue;
            QJsonArray pts = w["points"].toArray();
            for (const qsizetype k : {qsizetype{0}, pts.size() - 1}) {
                QJsonArray pt = pts[k].toArray();
                const int py = pt[1].toInt();
                if (pt[0].toInt() != gx || py <= gt || py >= gt + gh) continue;
                const double back = GateBackX(QRectF(gx, gt, gw, gh), "or", py);
                pt[0] = static_cast<int>(std::lround(back / 15)) * 15;
                pts[k] = pt;
            }
            w["points"] = pts;
        }
    }
    QList<QJsonObject> ordered = items_;
    ordered << dots_ << texts_;
    return LayoutText(Sv(page_.form), kWidth, height_, ordered);
}

}  // namespace

QByteArray ControllerGateLayout(const GateNetPage& page) {
    return Builder(page).Build();
}

}  // namespace drimo::gui
