/*
 * Writes the layout text of one generated signal page from its row table. SignalPageLayout first
 * looks up the form's column heads and ellipsis-mark names in GeneratedForms. It then walks the
 * rows twice: once to give each row a column and to sum the column heights, then, after measuring
 * the names to set column widths, again to emit each row's captions, wires, gate and name label.
 * That second pass must replay the same heights so that each row lands in the column chosen for
 * it. Everything is in twips on the 15-twip grid, and the result goes to LayoutText as a 9600 by
 * 6180 page.
 */
#include "gui/windows/signal_page_layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

#include "gui/windows/layout.h"
#include "gui/windows/layout_writer.h"

namespace drimo::gui {

namespace {

// Geometry in twips, all on the 15-twip grid.
constexpr int kLeft = 60;
// Every column's rows start at kTop; on a page without heads, a row that would run past kBottom
// moves to a later column.
constexpr int kTop = 300;
constexpr int kBottom = 6120;
constexpr int kPitch = 180;         // between inputs
constexpr int kCaptionWidth = 360;  // "T03", right-aligned
constexpr int kWireStart = 390;
constexpr int kGateLeft = 585;
constexpr int kGateWidth = 330;
constexpr int kOutEnd = 1050;
constexpr int kNameLeft = 1065;

// Points go out as [x, y] and boxes as [left, top, width, height] JSON arrays.
QJsonArray Pt(int x, int y) {
    return QJsonArray{x, y};
}
QJsonArray Rect(int l, int t, int w, int h) {
    return QJsonArray{l, t, w, h};
}

// Uppercase hex, padded to at least two digits: 3 gives "03" and 26 gives "1A".
QString Hex2(int v) {
    return QString("%1").arg(v, 2, 16, QChar('0')).toUpper();
}

// Where an input `dy` below the top of an OR gate of `height` meets its curved back, so it ends
// on the outline.
int BackDepth(int dy, int height) {
    // The depth follows 2t(1-t), which is zero at the gate's corners and largest in the middle.
    // For dy 180 and height 360: 0.5 × 0.3 × 330 / 15 = 3.3, rounded to 3, so 45 twips. For dy 90:
    // 0.375 × 99 / 15 = 2.475, so 30.
    const double t = static_cast<double>(dy) / height;
    return static_cast<int>(std::lround(2 * t * (1 - t) * 0.3 * kGateWidth / 15.0)) * 15;
}

}  // namespace

QByteArray SignalPageLayout(const QString& form, std::span<const SignalPageRow> rows,
                            int directHeight) {
    // A form missing from GeneratedForms keeps both spans empty, so its rows fill columns by room
    // and its ellipsis marks get no names.
    std::span<const std::string_view> columnHeads;
    std::span<const EllipsisMarks> marks;
    for (const GeneratedForm& g : GeneratedForms()) {
        if (form == g.form) {
            columnHeads = g.columnHeads;
            marks = g.marks;
        }
    }
    QList<QJsonObject> items;
    // The string_view is converted using its size, since it need not end in a null.
    const auto sv = [](std::string_view s) {
        return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
    };
    // A text box is 180 high and centred on y; the align key is only written when it is not
    // "left".
    const auto text = [&](int l, int y, int w, const QString& t, const char* align) {
        QJsonObject o{{"kind", "text"}, {"rect", Rect(l, y - 90, w, 180)}, {"text", t}};
        if (QString(align) != "left") o["align"] = align;
        items << o;
    };
    // A collapsed input stands between two vertical-ellipsis marks, each a row of its own.
    const auto slots = [](const SignalPageRow& row) {
        // For example, a row of three inputs with one collapsed takes five slots.
        int n = static_cast<int>(row.inputs.size());
        for (const SignalPageInput& in : row.inputs)
            if (in.step == kCollapsedInput) n += 2;
        return n;
    };
    const auto rowHeight = [&](const SignalPageRow& row) {
        // A gate row gets half a pitch of margin above and below its slots, so five slots give 5 ×
        // 180 + 180 = 1080. A direct row takes directHeight.
        return row.gate.empty() ? directHeight : slots(row) * kPitch + kPitch;
    };
    // The column of each row: where the page names its columns, a new one starts at each head;
    // otherwise each row goes into the first column with room left.
    std::vector<int> columnOf;
    // Holds the running bottom of each column while rows are placed.
    std::vector<int> columnY;
    for (const SignalPageRow& row : rows) {
        std::size_t column = 0;
        // With heads, a row stays in the last column unless its signal is a head. The first row
        // always opens column 0.
        if (!columnHeads.empty()) {
            column = columnY.empty() ? 0 : columnY.size() - 1;
            if (std::ranges::find(columnHeads, row.signal) != columnHeads.end() || columnY.empty())
                column = columnY.size();
        } else {
            while (column < columnY.size() && columnY[column] + rowHeight(row) > kBottom) ++column;
        }
        // A row that fits no existing column, even one taller than the page, opens a new column at
        // kTop.
        if (column == columnY.size()) columnY.push_back(kTop);
        columnY[column] += rowHeight(row);
        columnOf.push_back(static_cast<int>(column));
    }
    // Each column as wide as its longest name needs; the spare width goes evenly between them.
    LoadDrawingFonts();
    QFont font("DejaVu Sans");
    font.setPixelSize(160);  // 8 pt in twips
    const QFontMetricsF fm(font);
    std::vector<int> need(columnY.size(), kNameLeft);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The name's width is rounded up to the grid, plus 30. An advance of 500 gives 510 + 30 =
        // 540, so that column needs at least 1065 + 540 = 1605.
        const int name =
            static_cast<int>(std::ceil(fm.horizontalAdvance(sv(rows[i].signal)) / 15)) * 15 + 30;
        int& n = need[static_cast<std::size_t>(columnOf[i])];
        n = std::max(n, kNameLeft + name);
    }
    int used = 0;
    for (int n : need) used += n;
    // The page width less both margins and all needs is shared evenly and floored to the grid,
    // never below zero. For three columns needing 1605 each: (9600 − 120 − 4815) / 3 = 1555,
    // floored to 1545.
    const int spare =
        std::max(0, (9600 - 2 * kLeft - used) / static_cast<int>(need.size()) / 15 * 15);
    // There is one more entry than there are columns, so left[c + 1] bounds the last column too.
    // With the numbers above: 60, 3210, 6360, 9510.
    std::vector<int> left{kLeft};
    for (int n : need) left.push_back(left.back() + n + spare);

    // The second pass starts each column from kTop again and adds the same rowHeight as the first.
    std::ranges::fill(columnY, kTop);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const SignalPageRow& row = rows[r];
        const int n = static_cast<int>(row.inputs.size());
        const bool gate = !row.gate.empty();
        const auto column = static_cast<std::size_t>(columnOf[r]);
        int& y = columnY[column];
        const int cl = left[column];
        // A name may run up to 15 twips short of where the next column begins.
        const int nameWidth = left[column + 1] - cl - kNameLeft - 15;
        // The gate begins half a pitch below the row's top, matching the margin that rowHeight
        // adds.
        const int top = y + kPitch / 2;
        const int height = slots(row) * kPitch;
        const int centre = gate ? top + height / 2 : y + directHeight / 2;
        if (gate) {
            int slot = 0;
            for (int i = 0; i < n; ++i) {
                const SignalPageInput& in = row.inputs[static_cast<std::size_t>(i)];
                // Slot s is centred at top + 90 + s × 180, so slot 0 sits half a pitch inside the
                // gate.
                const auto at = [&](int s) { return top + kPitch / 2 + s * kPitch; };
                // Each mark takes the next slot. It is named picture(k) from the marks entry whose
                // label is the row's collapsed one, and stays unnamed when there is none.
                const auto mark = [&](std::string_view picture) {
                    QString name;
                    for (const EllipsisMarks& m : marks)
                        if (m.collapsedLabel == row.collapsedLabel)
                            name = QString("%1(%2)").arg(sv(picture)).arg(m.k);
                    QJsonObject o{{"kind", "text"},
                                  {"rect", Rect(cl + 120, at(slot++) - 90, 240, 180)},
                                  {"text", QString::fromUtf8("\u22ee")},
                                  {"align", "center"}};
                    if (!name.isEmpty()) o["name"] = name;
                    items << o;
                };
                // A collapsed input uses three slots in this order: the Image3 mark, the input
                // itself, then the Image2 mark.
                if (in.step == kCollapsedInput) mark("Image3");
                const int iy = at(slot++);
                if (in.step == kCollapsedInput) {
                    // The caption is a plain "T" followed by the row's collapsed label, which
                    // shows "x".
                    text(cl, iy, 120, "T", "right");
                    items << QJsonObject{{"kind", "label"},
                                         {"name", sv(row.collapsedLabel)},
                                         {"rect", Rect(cl + 120, iy - 90, 240, 180)},
                                         {"align", "right"},
                                         {"caption", "x"}};
                } else {
                    text(cl, iy, kCaptionWidth, "T" + Hex2(in.step), "right");
                }
                // The wire stops BackDepth past the gate's left side, so it ends on the curved
                // back rather than inside it.
                items << QJsonObject{
                    {"kind", "wire"},
                    {"name", sv(in.line)},
                    {"points", QJsonArray{Pt(cl + kWireStart, iy),
                                          Pt(cl + kGateLeft + BackDepth(iy - top, height), iy)}}};
                if (in.step == kCollapsedInput) mark("Image2");
            }
            // The inputs value counts the real inputs, not the slots taken by ellipsis marks.
            items << QJsonObject{{"kind", "gate"},
                                 {"name", sv(row.gate)},
                                 {"gate", "or"},
                                 {"inputs", n},
                                 {"rect", Rect(cl + kGateLeft, top, kGateWidth, height)}};
            items << QJsonObject{{"kind", "wire"},
                                 {"name", sv(row.line)},
                                 {"points", QJsonArray{Pt(cl + kGateLeft + kGateWidth, centre),
                                                       Pt(cl + kOutEnd, centre)}}};
        } else {
            // A direct row is captioned from its first input, so it needs at least one.
            text(cl, centre, kCaptionWidth, "T" + Hex2(row.inputs.front().step), "right");
            items << QJsonObject{
                {"kind", "wire"},
                {"name", sv(row.line)},
                {"points", QJsonArray{Pt(cl + kWireStart, centre), Pt(cl + kOutEnd, centre)}}};
        }
        items << QJsonObject{{"kind", "label"},
                             {"name", sv(row.nameLabel)},
                             {"rect", Rect(cl + kNameLeft, centre - 90, nameWidth, 180)},
                             {"caption", sv(row.signal)}};
        // The row advances the column by the same height that placed it in the first pass.
        y += rowHeight(row);
    }
    return LayoutText(form, 9600, 6180, items);
}

std::span<const GeneratedForm> GeneratedForms() {
    // The columns and the names of the ellipsis marks (by the collapsed input they frame) as the
    // windows have always had them.
    static constexpr std::string_view kHeads1152[] = {"REGout", "SPin", "regsel2", "INTREGout"};
    static constexpr std::string_view kHeads1153[] = {"add", "or", "MDRout", "read"};
    static constexpr std::string_view kHeads1154[] = {"brprcod", "brnvf", "val9A", "valC6"};
    // For v3_1152, a row whose collapsed label is "Label2(102)" gets k = 2, giving marks named
    // "Image3(2)" above and "Image2(2)" below.
    static constexpr EllipsisMarks kMarks1152[] = {{"Label2(9)", 0},
                                                   {"Label2(92)", 1},
                                                   {"Label2(102)", 2},
                                                   {"Label2(112)", 3},
                                                   {"Label2(134)", 4}};
    static constexpr EllipsisMarks kMarks1153[] = {{"Label2(9)", 0},
                                                   {"Label2(10)", 1},
                                                   {"Label2(20)", 2},
                                                   {"Label2(122)", 3},
                                                   {"Label2(170)", 4}};
    static constexpr EllipsisMarks kMarks1154[] = {{"Label2(1)", 0},   {"Label2(56)", 1},
                                                   {"Label2(20)", 2},  {"Label2(112)", 3},
                                                   {"Label2(123)", 4}, {"Label2(134)", 5}};
    // The table is static, so the returned span stays valid for the life of the program.
    static const GeneratedForm kForms[] = {
        {"v3_1152", &drimo::HardwiredPuSignalsPage2, 240, kHeads1152, kMarks1152},
        {"v3_1153", &drimo::HardwiredPuSignalsPage1, 360, kHeads1153, kMarks1153},
        {"v3_1154", &drimo::HardwiredCuOwnSignals, 270, kHeads1154, kMarks1154}};
    return kForms;
}

}  // namespace drimo::gui
