#include "gui/windows/general_register_layout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "core/painters/general_register_table.h"
#include "core/windows/page_options.h"
#include "gui/windows/drawn_text.h"
#include "gui/windows/layout_writer.h"

namespace drimo::gui {

namespace {

const QString kForm = QStringLiteral("v3_1112");

// Geometry in twips, on the 15-twip grid. The multiplexers stand on the left, one above the
// other; the decoder in the middle; the register rows of the page on the right, bus M beyond.
constexpr int kMuxLeft = 1200, kMuxWidth = 420, kMuxHeight = 840;
constexpr int kMuxTop = 240, kMuxPitch = 975;
constexpr int kMuxInput = 120, kMuxInputPitch = 150;  // first input below the top, then apart
constexpr int kSelect0X = 1905, kSelect1X = 1995;     // the two select lines going up
constexpr int kSelect0In = 1320, kSelect1In = 1500;   // where they enter a multiplexer
constexpr int kDecoderLeft = 2850, kDecoderTop = 960, kDecoderWidth = 510, kDecoderBottom = 3690;
constexpr std::array<int, 4> kDecoderIn = {1290, 1635, 1980, 2325};
constexpr std::array<int, 4> kNumberX = {2400, 2505, 2595, 2700};  // each bit's way down or up
// The outputs lie so that the marks beside outputs 1 and 2 and beside 13 and 14 stand where
// the window's page rules put them.
constexpr int kOutputTop = 1140, kOutputPitch = 150, kStubEnd = 3600;
constexpr int kPageWireX = 3810, kPageWirePitch = 90;  // the way down to row j
constexpr int kRowSelectX = 4200;
constexpr int kRowTop = 600, kRowPitch = 1200;
constexpr int kRegInX = 4305, kRegOutX = 4395, kRegInY = 360, kRegOutY = 540;
constexpr int kGateLeft = 4800, kGate = 360;
constexpr int kRegLeft = 6600, kRegWidth = 1200, kRegHeight = 540;
constexpr int kBufferX = 7650, kBusX = 8880;
constexpr int kOptionLeft = 3780, kOptionWidth = 1240, kOptionHeight = 225;
constexpr std::array<int, 4> kOptionTop = {5250, 5460, 5670, 5880};

QString S(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}
QJsonArray Pt(int x, int y) {
    return QJsonArray{x, y};
}
QJsonArray Rect(int l, int t, int w, int h) {
    return QJsonArray{l, t, w, h};
}

class Writer {
  public:
    QList<QJsonObject> items;

    void wire(std::string_view name, std::initializer_list<QJsonArray> points,
              const char* kind = "wire") {
        QJsonObject o{{"kind", kind}, {"points", QJsonArray()}};
        QJsonArray pts;
        for (const QJsonArray& p : points) pts.append(p);
        o["points"] = pts;
        if (!name.empty()) o["name"] = S(name);
        items << o;
    }
    // A route of segments, one control each; a single name takes the whole polyline.
    void route(std::span<const std::string_view> names, const std::vector<QJsonArray>& points) {
        if (names.size() == 1) {
            QJsonArray pts;
            for (const QJsonArray& p : points) pts.append(p);
            items << QJsonObject{{"kind", "wire"}, {"name", S(names[0])}, {"points", pts}};
            return;
        }
        for (std::size_t i = 0; i < names.size() && i + 1 < points.size(); ++i) {
            items << QJsonObject{{"kind", "wire"},
                                 {"name", S(names[i])},
                                 {"points", QJsonArray{points[i], points[i + 1]}}};
        }
    }
    void label(std::string_view name, QJsonArray rect, const QString& caption,
               QJsonObject more = {}) {
        QJsonObject o{{"kind", "label"}, {"name", S(name)}, {"rect", rect}, {"caption", caption}};
        for (auto it = more.begin(); it != more.end(); ++it) o[it.key()] = it.value();
        items << o;
    }
    void text(QJsonArray rect, const QString& t, const char* align = "left") {
        QJsonObject o{{"kind", "text"}, {"rect", rect}, {"text", t}};
        if (QString(align) != "left") o["align"] = align;
        if (BarredInEveryText(kForm, t)) o["overline"] = true;
        items << o;
    }
    void dot(int x, int y, std::string_view name = {}, int size = 90) {
        if (name.empty()) {
            QJsonObject o{{"kind", "dot"}, {"at", Pt(x, y)}};
            if (size != 90) o["size"] = size;
            items << o;
        } else {
            items << QJsonObject{{"kind", "shape"},
                                 {"name", S(name)},
                                 {"rect", Rect(x - size / 2, y - size / 2, size, size)},
                                 {"shape", "dot"}};
        }
    }
    void gate(QJsonArray rect, const char* type, const char* facing = "right") {
        QJsonObject o{{"kind", "gate"}, {"rect", rect}, {"gate", type}};
        if (type != std::string_view("buffer")) o["inputs"] = 2;
        if (facing != std::string_view("right")) o["facing"] = facing;
        items << o;
    }

    QByteArray text() const { return LayoutText(kForm, 9600, 6180, items); }
};

const QJsonObject kRight{{"align", "right"}};
const QJsonObject kSmall{{"align", "right"}, {"size", 7}};

int MuxTop(int k) {
    return kMuxTop + k * kMuxPitch;
}
int MuxBottom(int k) {
    return MuxTop(k) + kMuxHeight;
}
// The select lines cross below each multiplexer, bit 0 nearer to it, far enough apart to read as
// two lines.
int Select0Y(int k) {
    return MuxBottom(k) + 30;
}
int Select1Y(int k) {
    return MuxBottom(k) + 105;
}
// Where a select line meets the slanted foot of a multiplexer.
int FootY(int k, int x) {
    const int depth = (kMuxHeight / 5) * (x - kMuxLeft) / kMuxWidth;
    return MuxBottom(k) - depth / 15 * 15;
}
int OutputY(int k) {
    return kOutputTop + k * kOutputPitch;
}
int RowTop(int j) {
    return kRowTop + j * kRowPitch;
}
int RowSelectY(int j) {
    return RowTop(j) + 270;
}

void Multiplexers(Writer& w) {
    for (int k = 0; k < 4; ++k) {
        const gpr::Mux& m = gpr::kMuxes[static_cast<std::size_t>(k)];
        const int top = MuxTop(k);
        // Inputs 0 to 3 and the enable down its back, the select bits along its foot.
        w.items << QJsonObject{
            {"kind", "box"},
            {"rect", Rect(kMuxLeft, top, kMuxWidth, kMuxHeight)},
            {"box", "mux"},
            {"caption", "MP"},
            {"pins", QJsonObject{{"left", QJsonArray{"d0", "d1", "d2", "d3", "E"}},
                                 {"right", QJsonArray{"q"}},
                                 {"bottom", QJsonArray{"s0", "s1"}}}}};
        const auto in = [&](int i) { return top + kMuxInput + i * kMuxInputPitch; };
        w.wire(m.zero, {Pt(1050, in(0)), Pt(kMuxLeft, in(0))});
        w.text(Rect(900, in(0) - 90, 120, 180), "0", "right");
        for (int i = 0; i < 3; ++i) {
            const std::size_t u = static_cast<std::size_t>(i);
            w.wire(m.irh[u], {Pt(900, in(i + 1)), Pt(kMuxLeft, in(i + 1))});
            w.label(m.irhNames[u], Rect(330, in(i + 1) - 75, 540, 150),
                    QString("IRH%1").arg(k + 4 * i), kSmall);
        }
        w.wire(m.one, {Pt(1050, in(4)), Pt(kMuxLeft, in(4))});
        w.text(Rect(900, in(4) - 90, 120, 180), "1", "right");

        // Bit k of the register number, from the multiplexer to decoder input k; a long first
        // leg may be cut into several controls.
        const int outY = top + kMuxHeight / 2;
        const int inY = kDecoderIn[static_cast<std::size_t>(k)];
        const int x = kNumberX[static_cast<std::size_t>(k)];
        std::vector<QJsonArray> pts{Pt(kMuxLeft + kMuxWidth, outY)};
        const int cuts = static_cast<int>(m.number.size()) - 3;
        for (int c = 0; c < cuts; ++c) pts.push_back(Pt(2100 + 300 * c, outY));
        if (outY == inY) {
            pts.push_back(Pt(kDecoderLeft, inY));
        } else {
            pts.push_back(Pt(x, outY));
            pts.push_back(Pt(x, inY));
            pts.push_back(Pt(kDecoderLeft, inY));
        }
        w.route(m.number, pts);
    }
}

// regsel1 to regsel3 from the control unit make the two select bits: bit 0 is regsel1 or
// regsel3, bit 1 regsel2 or regsel3. The select lines go up past every multiplexer.
void SelectLogic(Writer& w) {
    w.label("Label7(18)", Rect(150, 4200, 1650, 195), "upravljačka jedinica", kRight);
    w.gate(Rect(1290, 4680, kGate, kGate), "or");
    w.gate(Rect(1290, 5100, kGate, kGate), "or");
    w.wire("Line29", {Pt(930, 4770), Pt(1290, 4770)});
    w.label("Label7(12)", Rect(150, 4680, 750, 180), "regsel1", kRight);
    w.wire("Line31(0)", {Pt(930, 5190), Pt(1290, 5190)});
    w.label("Label7(14)", Rect(150, 5100, 750, 180), "regsel3", kRight);
    w.wire("Line31(1)", {Pt(1140, 5190), Pt(1140, 4950)});
    w.wire("Line31(2)", {Pt(1140, 4950), Pt(1290, 4950)});
    w.dot(1140, 5190, "Shape5");
    w.wire("Line30", {Pt(930, 5370), Pt(1290, 5370)});
    w.label("Label7(13)", Rect(150, 5280, 750, 180), "regsel2", kRight);

    // Bit 0: up from the first gate, a branch to the foot of each multiplexer, bottom first.
    w.wire("Line7(0)", {Pt(1665, 4860), Pt(kSelect0X, 4860)});
    w.wire("Line7(1)", {Pt(kSelect0X, 4860), Pt(kSelect0X, Select0Y(3))});
    w.wire("Line7(2)", {Pt(kSelect0X, Select0Y(3)), Pt(kSelect0X, Select0Y(2))});
    w.wire("Line7(3)", {Pt(kSelect0X, Select0Y(2)), Pt(kSelect0X, Select0Y(1))});
    w.wire("Line7(4)", {Pt(kSelect0X, Select0Y(1)), Pt(kSelect0X, Select0Y(0))});
    const char* branch0[] = {"Line7(8)", "Line7(7)", "Line7(6)", "Line7(5)"};
    for (int k = 3; k >= 0; --k) {
        w.wire(branch0[k], {Pt(kSelect0X, Select0Y(k)), Pt(kSelect0In, Select0Y(k)),
                            Pt(kSelect0In, FootY(k, kSelect0In))});
    }
    const char* dots0[] = {"Shape4(2)", "Shape4(1)", "Shape4(0)"};
    for (int k = 3; k >= 1; --k) w.dot(kSelect0X, Select0Y(k), dots0[k - 1]);

    // Bit 1 likewise from the second gate.
    w.wire("Line8(0)", {Pt(1665, 5280), Pt(kSelect1X, 5280)});
    w.wire("Line8(1)", {Pt(kSelect1X, 5280), Pt(kSelect1X, Select1Y(3))});
    w.wire("Line8(2)", {Pt(kSelect1X, Select1Y(3)), Pt(kSelect1X, Select1Y(2))});
    w.wire("Line8(3)", {Pt(kSelect1X, Select1Y(2)), Pt(kSelect1X, Select1Y(1))});
    w.wire("Line8(4)", {Pt(kSelect1X, Select1Y(1)), Pt(kSelect1X, Select1Y(0))});
    w.wire("Line8(5)", {Pt(kSelect1X, Select1Y(3)), Pt(kSelect1In, Select1Y(3)),
                        Pt(kSelect1In, FootY(3, kSelect1In))});
    w.wire("Line8(6)", {Pt(kSelect1X, Select1Y(2)), Pt(kSelect1In, Select1Y(2)),
                        Pt(kSelect1In, FootY(2, kSelect1In))});
    w.wire("Line8(7)", {Pt(kSelect1X, Select1Y(1)), Pt(kSelect1In, Select1Y(1))});
    w.wire("Line8(11)", {Pt(kSelect1In, Select1Y(1)), Pt(kSelect1In, FootY(1, kSelect1In))});
    w.wire("Line8(8)", {Pt(kSelect1X, Select1Y(0)), Pt(kSelect1In, Select1Y(0))});
    w.wire("Line8(9)", {Pt(kSelect1In, Select1Y(0)), Pt(kSelect1In, FootY(0, kSelect1In))});
    const char* dots1[] = {"Shape3(2)", "Shape3(1)", "Shape3(0)"};
    for (int k = 3; k >= 1; --k) w.dot(kSelect1X, Select1Y(k), dots1[k - 1]);
}

void Decoder(Writer& w) {
    // The register number's bits 0 to 3 in, the sixteen outputs out, enabled from below.
    QJsonArray selects, outputs;
    for (int k = 0; k < 4; ++k) selects.append(QString("s%1").arg(k));
    for (int k = 0; k < 16; ++k) outputs.append(QString("q%1").arg(k));
    w.items << QJsonObject{
        {"kind", "box"},
        {"rect", Rect(kDecoderLeft, kDecoderTop, kDecoderWidth, kDecoderBottom - kDecoderTop)},
        {"box", "decoder"},
        {"pen", 1},
        {"pins", QJsonObject{{"left", selects}, {"right", outputs}, {"bottom", QJsonArray{"E"}}}}};
    w.label("Label8(21)", Rect(2880, 2595, 270, 195), "DC", {{"bold", true}});
    for (int k = 0; k < 4; ++k) {
        const int y = kDecoderIn[static_cast<std::size_t>(k)];
        w.label(QString("Label8(%1)").arg(k).toStdString(), Rect(2880, y - 75, 150, 150),
                QString::number(k), {{"size", 6}});
    }
    const int enableX = kDecoderLeft + 255;
    w.label("Label8(4)", Rect(enableX - 75, kDecoderBottom - 180, 150, 150), "E",
            {{"size", 6}, {"align", "center"}});
    w.wire("Line9(4)", {Pt(enableX, kDecoderBottom), Pt(enableX, kDecoderBottom + 180)});
    w.text(Rect(enableX - 75, kDecoderBottom + 180, 150, 180), "1", "center");

    // Each output runs on as the page wire of its row; a page shows four of them.
    for (int k = 0; k < 16; ++k) {
        const gpr::Output& o = gpr::kOutputs[static_cast<std::size_t>(k)];
        const int y = OutputY(k);
        const int j = k % 4;
        const int x = kPageWireX + j * kPageWirePitch;
        w.label(o.numberLabel, Rect(3165, y - 75, 180, 150), QString::number(k),
                {{"size", 6}, {"align", "right"}});
        w.wire(o.line, {Pt(kDecoderLeft + kDecoderWidth, y), Pt(kStubEnd, y)});
        QJsonObject page{{"kind", "wire"},
                         {"name", S(o.pageWire)},
                         {"points", QJsonArray{Pt(kStubEnd, y), Pt(x, y), Pt(x, RowSelectY(j)),
                                               Pt(kRowSelectX, RowSelectY(j))}},
                         {"visible", k < 4}};
        w.items << page;
    }
    // Three dots beside the outputs where the page wires of the pages before and after go on;
    // each is a frame the painter shows or hides.
    const std::array<std::array<int, 2>, 2> marks = {{{3660, 1230}, {3645, 3075}}};
    for (std::size_t e = 0; e < marks.size(); ++e) {
        const auto [left, top] = marks[e];
        QJsonObject frame{
            {"kind", "frame"}, {"name", S(gpr::kEllipses[e])}, {"rect", Rect(left, top, 75, 255)}};
        if (e == 0) frame["visible"] = false;
        w.items << frame;
        for (int d = 0; d < 3; ++d) {
            w.items << QJsonObject{{"kind", "dot"},
                                   {"at", Pt(3690, top + 60 + 75 * d)},
                                   {"size", 45},
                                   {"parent", S(gpr::kEllipses[e])}};
        }
    }
}

// REGin and REGout come down from the control unit to every row.
void Enables(Writer& w) {
    // Over the two signal names it is the source of, not beside them: beside, it read as a
    // part of "REGin".
    w.label("Label7(21)", Rect(2100, 60, 1650, 195), "upravljačka jedinica", kSmall);
    w.label("Label7(19)", Rect(3150, kRegInY - 90, 600, 180), "REGin", kRight);
    w.label("Label7(20)", Rect(3150, kRegOutY - 90, 600, 180), "REGout", kRight);
    const int lastIn = RowTop(3) + 45;
    const int lastOut = RowTop(3) + 645;
    w.wire("Line33(0)", {Pt(3780, kRegInY), Pt(kRegInX, kRegInY), Pt(kRegInX, lastIn)});
    w.wire("Line34(5)", {Pt(3780, kRegOutY), Pt(kRegOutX, kRegOutY)});
    w.wire("Line34(0)", {Pt(kRegOutX, kRegOutY), Pt(kRegOutX, lastOut)});
}

void Rows(Writer& w) {
    for (int j = 0; j < 4; ++j) {
        const gpr::Row& r = gpr::kRows[static_cast<std::size_t>(j)];
        const int top = RowTop(j);
        const int sel = RowSelectY(j);
        const QString reg = QString("R%1").arg(j);
        // The row's enables and its select line into the two gates.
        w.wire(r.regIn, {Pt(kRegInX, top + 45), Pt(kGateLeft, top + 45)});
        w.wire(r.regOut, {Pt(kRegOutX, top + 645), Pt(kGateLeft, top + 645)});
        if (!r.regInDot.empty()) w.dot(kRegInX, top + 45, r.regInDot);
        if (!r.regOutDot.empty()) w.dot(kRegOutX, top + 645, r.regOutDot);
        w.wire(r.select[0], {Pt(kRowSelectX, sel), Pt(4545, sel)});
        w.dot(4545, sel, r.select[4]);
        w.wire(r.select[1], {Pt(4545, sel), Pt(4545, top + 225)});
        w.wire(r.select[2], {Pt(4545, top + 225), Pt(kGateLeft, top + 225)});
        w.wire(r.select[3], {Pt(4545, sel), Pt(4545, top + 465), Pt(kGateLeft, top + 465)});
        w.gate(Rect(kGateLeft, top - 45, kGate, kGate), "and");
        // Four pixels under the first, so the two read as two gates.
        w.gate(Rect(kGateLeft, top + 375, kGate, kGate), "and");
        w.wire(r.load, {Pt(kGateLeft + kGate, top + 135), Pt(kRegLeft, top + 135)});
        w.label(r.inName, Rect(5250, top - 45, 750, 165), reg + "in", {{"size", 7}});
        w.wire(r.enable, {Pt(kGateLeft + kGate, top + 555), Pt(5505, top + 555),
                          Pt(5505, top + 720), Pt(kBufferX - 75, top + 720)});
        w.label(r.outName, Rect(5550, top + 735, 750, 165), reg + "out", {{"size", 7}});

        // The register with its clock, its reset held inactive, its name and value.
        w.items << QJsonObject{{"kind", "register"},
                               {"rect", Rect(kRegLeft, top, kRegWidth, kRegHeight)},
                               {"caption", ""},
                               {"pins", QJsonArray{"ld", "clk"}},
                               {"sides", QJsonObject{{"top", QJsonArray{"mr"}}}},
                               {"values", QJsonObject{{"Q", S(r.value)}, {"D", "Label7(27)"}}}};
        w.label(r.name, Rect(6900, top + 45, 570, 195), reg, {{"bold", true}, {"align", "center"}});
        w.label(r.value, Rect(6900, top + 285, 570, 195), "0000",
                {{"font", "mono"}, {"align", "center"}});
        w.wire({}, {Pt(6150, top + 405), Pt(kRegLeft, top + 405)});
        w.text(Rect(5700, top + 315, 420, 180), "CLK", "right");
        // mr is active low: its inversion circle sits on the box.
        w.wire(r.mr, {Pt(6750, top - 195), Pt(6750, top - 90)});
        w.items << QJsonObject{
            {"kind", "shape"}, {"shape", "ellipse"}, {"rect", Rect(6705, top - 90, 90, 90)}};
        w.text(Rect(6405, top - 240, 270, 180), "mr", "right");

        // Bus M into the register, and out through the three-state buffer.
        w.wire(r.busIn, {Pt(kBusX, top - 150), Pt(kBufferX, top - 150)}, "bus");
        w.wire(r.busDrop, {Pt(kBufferX, top - 150), Pt(kBufferX, top)}, "bus");
        w.dot(kBusX, top - 150, {}, kBusDot);
        w.wire(r.toBuffer, {Pt(kBufferX, top + kRegHeight), Pt(kBufferX, top + 600)}, "bus");
        w.gate(Rect(kBufferX - 120, top + 600, 240, 240), "buffer", "down");
        // The last row's way back turns the bus's end: it is drawn with the bus, as one stroke.
        if (j < 3) {
            w.wire(r.fromBuffer, {Pt(kBufferX, top + 840), Pt(kBufferX, top + 900)}, "bus");
            w.wire(r.busOut, {Pt(kBufferX, top + 900), Pt(kBusX, top + 900)}, "bus");
            w.dot(kBusX, top + 900, {}, kBusDot);
        }
    }
}

void BusAndOptions(Writer& w) {
    w.label("Label2(0)", Rect(4980, 45, 3750, 195), "interna magistrala - M15 ... M0", kRight);
    w.items << QJsonObject{
        {"kind", "bus"},
        {"names", QJsonArray{"Line2(12)", S(gpr::kRows[3].busOut), S(gpr::kRows[3].fromBuffer)}},
        {"points", QJsonArray{Pt(kBusX, 300), Pt(kBusX, RowTop(3) + 900),
                              Pt(kBufferX, RowTop(3) + 900), Pt(kBufferX, RowTop(3) + 840)}}};
    w.label("Label7(27)", Rect(8955, 300, 630, 195), "0000", {{"font", "mono"}});
    w.label("Label7(30)", Rect(8955, RowTop(3) + 705, 630, 195), "0000", {{"font", "mono"}});
    w.items << QJsonObject{
        {"kind", "wire"}, {"points", QJsonArray{Pt(8820, 2235), Pt(8940, 2115)}}, {"slant", true}};
    w.text(Rect(8970, 2085, 300, 180), "16");
    const drimo::PageOptions pages = drimo::PageOptionsOf(1112);
    for (std::size_t k = 0; k < kOptionTop.size(); ++k) {
        w.items << QJsonObject{
            {"kind", "option"},
            {"name", S(drimo::kPageOptionControls[k])},
            {"rect", Rect(kOptionLeft, kOptionTop[k], kOptionWidth, kOptionHeight)},
            {"caption", S(pages.captions[k])}};
    }
}

}  // namespace

QByteArray GeneralRegisterLayout() {
    Writer w;
    BusAndOptions(w);
    Multiplexers(w);
    SelectLogic(w);
    Decoder(w);
    Enables(w);
    Rows(w);
    return w.text();
}

}  // namespace drimo::gui
