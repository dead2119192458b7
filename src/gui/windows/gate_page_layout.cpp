#include "gui/windows/gate_page_layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "gui/windows/layout.h"
#include "gui/windows/layout_writer.h"

namespace drimo::gui {

namespace {

// Geometry in twips, all on the 15-twip grid.
constexpr int kWidth = 9570;
constexpr int kMargin = 30;
constexpr int kTop = 45;
constexpr int kPitch = 150;         // between inputs
constexpr int kInputStub = 180;     // from an input's name to its gate or bar
constexpr int kGroupedWidth = 300;  // "V" and a live two-digit value
constexpr int kBarWidth = 30;
constexpr int kGateWidth = 450;
constexpr int kGateHeight = 360;  // a gate behind an input bar
constexpr int kOutLength = 420;
constexpr int kCircle = 90;
constexpr int kNameHeight = 150;
constexpr int kSingleHeight = 255;  // a single line with its name above
constexpr int kMinGap = 60;
constexpr int kStripFoot = 120;
// Between an output's end and the next column's input names, so no output seems to run on
// into the next column.
constexpr int kColumnGap = 180;

QJsonArray Pt(int x, int y) {
    return QJsonArray{x, y};
}
QJsonArray Rect(int l, int t, int w, int h) {
    return QJsonArray{l, t, w, h};
}
QString Sv(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// One drawn row: a gate with its captioned inputs, or a single captioned line.
struct DrawInput {
    std::string_view line;
    QString caption;
    bool inverted = false;
    std::string_view valueLabel;  // a grouped input: "V" and this live label
    int marks = -1;  // k of the ellipsis marks Image3(k)/Image2(k) around a grouped input
};
struct DrawRow {
    std::string_view caption;
    int column = 0;
    std::string_view output;
    std::vector<DrawInput> inputs;
    QString singleCaption;
    int inputCount = 0;
    // Rows the inputs take: a grouped input stands between two vertical-ellipsis marks.
    int Slots() const {
        int n = inputCount;
        for (const DrawInput& in : inputs)
            if (!in.valueLabel.empty()) n += 2;
        return n;
    }
};

// Without room beside the outputs, a gate's name stands over the gate.
constexpr int kNameAbove = 180;
constexpr int kShortOut = 240;  // then an arrow head, clear of the next column

int RowHeight(const DrawRow& r, bool beside) {
    const int n = r.Slots();
    if (!beside && n > 0)
        return kNameAbove + std::max(n * kPitch, n * kPitch / 2 + kGateHeight / 2);
    if (n == 0) return kSingleHeight;
    if (n <= 2) return n * kPitch + 15;  // room for the name above the output
    return std::max(n * kPitch, n * kPitch / 2 + kGateHeight / 2);
}

QByteArray Draw(std::string_view form, int columns, int height, const QString& gateKind,
                const std::vector<DrawRow>& rows) {
    // Each column as wide as its longest name needs beside the gates' outputs; where the page
    // has no room for that, even columns with the names over the outputs' gates.
    LoadDrawingFonts();
    QFont font("DejaVu Sans");
    font.setPixelSize(140);  // 7 pt in twips
    const QFontMetricsF fm(font);
    // The input names take only the width the page's longest one needs, leaving the rest to
    // the gap between columns.
    int captionWidth = 0;
    const auto widen = [&](const QString& s) {
        captionWidth = std::max(
            captionWidth, static_cast<int>(std::ceil(fm.horizontalAdvance(s) / 15)) * 15 + 15);
    };
    for (const DrawRow& r : rows) {
        if (r.inputCount == 0) widen(r.singleCaption);
        for (const DrawInput& in : r.inputs) {
            if (in.valueLabel.empty()) {
                widen(in.caption);
            } else {
                captionWidth = std::max(captionWidth, kGroupedWidth);
            }
        }
    }
    const int wireStart = captionWidth + 15;
    const int barLeft = wireStart + kInputStub;  // the input bar, or the gate's back
    const int gateRight = barLeft + kBarWidth + kGateWidth;
    std::vector<int> outLength(static_cast<std::size_t>(columns), kOutLength);
    for (const DrawRow& r : rows) {
        const int name = static_cast<int>(std::ceil(fm.horizontalAdvance(Sv(r.caption)) / 15)) * 15;
        int& len = outLength[static_cast<std::size_t>(r.column)];
        len = std::max(len, name + 45);
    }
    const int room = kWidth - 2 * kMargin;
    int natural = 0;
    for (int len : outLength) natural += gateRight + len + kColumnGap;
    const bool beside = natural <= room;
    std::vector<int> left(static_cast<std::size_t>(columns) + 1, kMargin);
    for (std::size_t c = 0; c < outLength.size(); ++c) {
        const int width =
            beside ? gateRight + outLength[c] + kColumnGap + (room - natural) / columns / 15 * 15
                   : room / columns / 15 * 15;
        if (!beside) outLength[c] = kShortOut;
        left[c + 1] = left[c] + width;
    }
    // Rows share out the spare height of their column evenly. A companion strip may lie partly
    // under its form, so its rows keep clear of its bottom.
    const int foot = form.ends_with('p') ? kStripFoot : 0;
    std::vector<int> used(static_cast<std::size_t>(columns), 0);
    std::vector<int> count(static_cast<std::size_t>(columns), 0);
    for (const DrawRow& r : rows) {
        used[static_cast<std::size_t>(r.column)] += RowHeight(r, beside);
        ++count[static_cast<std::size_t>(r.column)];
    }
    std::vector<int> gap(used.size()), y(used.size());
    for (std::size_t c = 0; c < used.size(); ++c) {
        const int spare = height - 2 * kTop - foot - used[c];
        gap[c] = count[c] == 0 ? 0 : std::max(kMinGap, spare / (count[c] + 1) / 15 * 15);
        // A full column starts at the top margin, without a gap above its first row.
        const bool full = spare < kMinGap * (count[c] + 1);
        y[c] = kTop + (count[c] == 0 || full ? 0 : gap[c]);
    }
    // Where every row is as tall as every other, the page reads as rows across: a column with
    // fewer rows than the fullest stands on its rows, from the top. Spread out on its own, its
    // gates would stand between the rows beside them.
    const bool grid = std::all_of(rows.begin(), rows.end(), [&](const DrawRow& r) {
        return RowHeight(r, beside) == RowHeight(rows.front(), beside);
    });
    const auto fullest =
        static_cast<std::size_t>(std::max_element(count.begin(), count.end()) - count.begin());
    for (std::size_t c = 0; c < used.size() && grid; ++c) {
        if (count[c] == 0 || count[c] == count[fullest]) continue;
        gap[c] = gap[fullest];
        y[c] = y[fullest];
    }

    QList<QJsonObject> items;
    QList<QJsonObject> circles;
    const auto text = [&](int l, int t, int w, const QString& s, const char* align) {
        QJsonObject o{
            {"kind", "text"}, {"rect", Rect(l, t, w, kNameHeight)}, {"text", s}, {"size", 7}};
        if (QString(align) != "left") o["align"] = align;
        items << o;
    };
    int bars = 0;
    for (const DrawRow& r : rows) {
        const auto c = static_cast<std::size_t>(r.column);
        const int cx = left[c];
        const int n = r.inputCount;
        const int slots = r.Slots();
        const int top = y[c] + (!beside && n > 0 ? kNameAbove : n > 0 && n <= 2 ? 15 : 0);
        const int barX = cx + barLeft;
        int centre = 0;
        int outStart = 0;
        if (n == 0) {
            centre = y[c] + kSingleHeight - kPitch / 2;
            text(cx, centre - kPitch / 2, captionWidth, r.singleCaption, "right");
            outStart = cx + wireStart;
        } else {
            centre = top + slots * kPitch / 2;
            int slot = 0;
            const auto mark = [&](const DrawInput& in, const char* picture) {
                QJsonObject o{{"kind", "text"},
                              {"rect", Rect(cx + 120, top + slot++ * kPitch, captionWidth - 120,
                                            kNameHeight)},
                              {"text", QString::fromUtf8("\u22ee")},
                              {"size", 7},
                              {"align", "center"}};
                if (in.marks >= 0) o["name"] = QString("%1(%2)").arg(picture).arg(in.marks);
                items << o;
            };
            for (int i = 0; i < n; ++i) {
                const DrawInput& in = r.inputs[static_cast<std::size_t>(i)];
                if (!in.valueLabel.empty()) mark(in, "Image3");
                const int iy = top + kPitch / 2 + slot++ * kPitch;
                // A name stands right beside its wire's start, the short ones too.
                if (in.valueLabel.empty()) {
                    text(cx, iy - kPitch / 2, captionWidth, in.caption, "right");
                } else {
                    text(cx, iy - kPitch / 2, 120, in.caption, "left");
                    items << QJsonObject{
                        {"kind", "label"},
                        {"name", Sv(in.valueLabel)},
                        {"rect", Rect(cx + 120, iy - kPitch / 2, captionWidth - 120, kNameHeight)},
                        {"size", 7},
                        {"caption", "x"}};
                }
                if (!in.valueLabel.empty()) mark(in, "Image2");
                // An inverted input ends at its bubble's outer side; behind an input bar, the
                // bar takes it through the bubble.
                const int end = in.inverted && n <= 2 ? barX - kCircle : barX;
                items << QJsonObject{{"kind", "wire"},
                                     {"name", Sv(in.line)},
                                     {"points", QJsonArray{Pt(cx + wireStart, iy), Pt(end, iy)}}};
                if (in.inverted) {
                    circles << QJsonObject{
                        {"kind", "rect"},
                        {"rect", Rect(barX - kCircle, iy - kCircle / 2, kCircle, kCircle)},
                        {"radius", kCircle / 2},
                        {"fill", "#ffffff"}};
                }
            }
            int gateLeft = barX;
            int gateTop = top;
            int gateHeight = slots * kPitch;
            if (n > 2) {
                items << QJsonObject{{"kind", "rect"},
                                     {"id", QString("bar%1").arg(bars++)},
                                     {"rect", Rect(barX, top, kBarWidth, slots * kPitch)},
                                     {"fill", "#404040"}};
                gateLeft = barX + kBarWidth;
                gateTop = centre - kGateHeight / 2;
                gateHeight = kGateHeight;
            }
            items << QJsonObject{{"kind", "gate"},
                                 {"gate", gateKind},
                                 {"inputs", n},
                                 {"rect", Rect(gateLeft, gateTop, kGateWidth, gateHeight)}};
            outStart = gateLeft + kGateWidth;
        }
        const int outEnd = cx + gateRight + outLength[c];
        items << QJsonObject{{"kind", "wire"},
                             {"name", Sv(r.output)},
                             {"points", QJsonArray{Pt(outStart, centre), Pt(outEnd, centre)}}};
        if (beside || n == 0) {
            // The name ends where its line ends, so it never reaches the next column.
            const int nameLeft = beside ? cx + gateRight : cx + wireStart;
            text(nameLeft, centre - 15 - kNameHeight, outEnd - nameLeft, Sv(r.caption), "right");
        } else {
            text(barX, top - kNameAbove + 15, left[c + 1] - 15 - barX, Sv(r.caption), "left");
        }
        if (!beside) {
            items << QJsonObject{
                {"kind", "label"}, {"rect", Rect(outEnd, centre - 60, 90, 120)}, {"caption", ">"}};
        }
        y[c] += RowHeight(r, beside) + gap[c];
    }
    items << circles;
    // Texts last, so no wire is drawn over a name.
    QList<QJsonObject> ordered;
    for (const QJsonObject& o : items)
        if (o["kind"].toString() != "text") ordered << o;
    for (const QJsonObject& o : items)
        if (o["kind"].toString() == "text") ordered << o;

    return LayoutText(Sv(form), kWidth, height, ordered);
}

}  // namespace

QByteArray GatePageLayout(const GatePage& page) {
    std::vector<DrawRow> rows;
    for (const GateRow& g : page.rows) {
        DrawRow r{g.caption,   g.column, g.output, {}, "CW" + QString::number(g.singleBit),
                  g.inputCount};
        for (const GateInput& in : g.Inputs())
            r.inputs.push_back({in.line, "CW" + QString::number(in.bit), in.inverted, {}});
        rows.push_back(r);
    }
    return Draw(page.form, page.columns, page.height, "and", rows);
}

QByteArray OpPageLayout(const OpPage& page) {
    static constexpr std::pair<std::string_view, int> kGroupMarks[] = {{"Label2(9)", 0},
                                                                       {"Label2(92)", 1},
                                                                       {"Label2(223)", 2},
                                                                       {"Label2(30)", 3},
                                                                       {"Label2(41)", 4}};
    const auto v = [](int op) { return "V" + QString("%1").arg(op, 2, 16, QChar('0')).toUpper(); };
    std::vector<DrawRow> rows;
    for (const OpRow& o : page.rows) {
        DrawRow r{o.caption, o.column, o.output, {}, v(o.singleOp), o.inputCount};
        for (const OpInput& in : o.Inputs()) {
            if (in.op == kGroupedOp) {
                // The marks as the windows name them, by the grouped input's value label.
                int k = -1;
                for (const auto& [label, marks] : kGroupMarks)
                    if (label == o.groupLabel) k = marks;
                r.inputs.push_back({in.line, "V", false, o.groupLabel, k});
            } else {
                r.inputs.push_back({in.line, v(in.op), false, {}});
            }
        }
        rows.push_back(r);
    }
    return Draw(page.form, 5, 6180, "or", rows);
}

}  // namespace drimo::gui
