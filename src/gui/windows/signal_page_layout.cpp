#include "gui/windows/signal_page_layout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <vector>

#include "gui/windows/layout_writer.h"

namespace drimo::gui {

namespace {

// Geometry in twips, all on the 15-twip grid.
constexpr int kLeft = 60;
constexpr int kColumnWidth = 2385;
constexpr int kTop = 300;
constexpr int kBottom = 6120;
constexpr int kPitch = 180;         // between inputs
constexpr int kCaptionWidth = 360;  // "T03", right-aligned
constexpr int kWireStart = 375;
constexpr int kGateLeft = 675;
constexpr int kGateWidth = 360;
constexpr int kOutEnd = 1245;
constexpr int kNameLeft = 1260;
constexpr int kNameWidth = 1110;

QJsonArray Pt(int x, int y) {
    return QJsonArray{x, y};
}
QJsonArray Rect(int l, int t, int w, int h) {
    return QJsonArray{l, t, w, h};
}

QString Hex2(int v) {
    return QString("%1").arg(v, 2, 16, QChar('0')).toUpper();
}

// Where an input meets the curved back of an OR gate, so it ends on the outline.
int BackDepth(int i, int n) {
    const double t = (i + 0.5) / n;
    return static_cast<int>(std::lround(2 * t * (1 - t) * 0.3 * kGateWidth / 15.0)) * 15;
}

}  // namespace

QByteArray SignalPageLayout(const QString& form, std::span<const SignalPageRow> rows,
                            int directHeight) {
    QList<QJsonObject> items;
    const auto sv = [](std::string_view s) {
        return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
    };
    const auto text = [&](int l, int y, int w, const QString& t, const char* align) {
        QJsonObject o{{"kind", "text"}, {"rect", Rect(l, y - 90, w, 180)}, {"text", t}};
        if (QString(align) != "left") o["align"] = align;
        items << o;
    };
    // Each row goes into the first column with room left, so a full page wastes no column foot.
    std::vector<int> columnY;
    for (const SignalPageRow& row : rows) {
        const int n = static_cast<int>(row.inputs.size());
        const bool gate = !row.gate.empty();
        const int height = gate ? n * kPitch + kPitch : directHeight;
        std::size_t column = 0;
        while (column < columnY.size() && columnY[column] + height > kBottom) ++column;
        if (column == columnY.size()) columnY.push_back(kTop);
        int& y = columnY[column];
        const int cl = kLeft + static_cast<int>(column) * kColumnWidth;
        const int top = y + kPitch / 2;
        const int centre = gate ? top + n * kPitch / 2 : y + directHeight / 2;
        if (gate) {
            for (int i = 0; i < n; ++i) {
                const SignalPageInput& in = row.inputs[static_cast<std::size_t>(i)];
                const int iy = top + kPitch / 2 + i * kPitch;
                if (in.step == kCollapsedInput) {
                    text(cl, iy, 120, "T", "right");
                    items << QJsonObject{{"kind", "label"},
                                         {"name", sv(row.collapsedLabel)},
                                         {"rect", Rect(cl + 120, iy - 90, 240, 180)},
                                         {"align", "right"},
                                         {"caption", "x"}};
                } else {
                    text(cl, iy, kCaptionWidth, "T" + Hex2(in.step), "right");
                }
                items << QJsonObject{
                    {"kind", "wire"},
                    {"name", sv(in.line)},
                    {"points", QJsonArray{Pt(cl + kWireStart, iy),
                                          Pt(cl + kGateLeft + BackDepth(i, n), iy)}}};
            }
            items << QJsonObject{{"kind", "gate"},
                                 {"name", sv(row.gate)},
                                 {"gate", "or"},
                                 {"inputs", n},
                                 {"rect", Rect(cl + kGateLeft, top, kGateWidth, n * kPitch)}};
            items << QJsonObject{{"kind", "wire"},
                                 {"name", sv(row.line)},
                                 {"points", QJsonArray{Pt(cl + kGateLeft + kGateWidth, centre),
                                                       Pt(cl + kOutEnd, centre)}}};
        } else {
            text(cl, centre, kCaptionWidth, "T" + Hex2(row.inputs.front().step), "right");
            items << QJsonObject{
                {"kind", "wire"},
                {"name", sv(row.line)},
                {"points", QJsonArray{Pt(cl + kWireStart, centre), Pt(cl + kOutEnd, centre)}}};
        }
        items << QJsonObject{{"kind", "label"},
                             {"name", sv(row.nameLabel)},
                             {"rect", Rect(cl + kNameLeft, centre - 90, kNameWidth, 180)},
                             {"caption", sv(row.signal)}};
        y += height;
    }
    return LayoutText(form, 9600, 6180, items);
}

std::span<const GeneratedForm> GeneratedForms() {
    static const GeneratedForm kForms[] = {{"v3_1152", &drimo::HardwiredPuSignalsPage2, 240},
                                           {"v3_1153", &drimo::HardwiredPuSignalsPage1},
                                           {"v3_1154", &drimo::HardwiredCuOwnSignals, 270}};
    return kForms;
}

}  // namespace drimo::gui
