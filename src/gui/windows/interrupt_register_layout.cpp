#include "gui/windows/interrupt_register_layout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/painters/interrupt_painters.h"
#include "gui/windows/drawn_text.h"
#include "gui/windows/layout_writer.h"

namespace drimo::gui {

namespace {

QString Sv(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// Items of one layout, written in order.
class Drawing {
  public:
    explicit Drawing(QString form) : form_(std::move(form)) {}

    void Wire(std::string_view name, std::initializer_list<std::pair<int, int>> points) {
        Line("wire", name, points);
    }
    void Bus(std::string_view name, std::initializer_list<std::pair<int, int>> points) {
        Line("bus", name, points);
    }
    // A static inversion circle, a bubble's size, at its top left corner.
    void Circle(int l, int t) {
        items_ << QJsonObject{
            {"kind", "shape"}, {"shape", "ellipse"}, {"rect", Rect(l, t, 90, 90)}};
    }
    // A width mark across a bus: a short slanted stroke.
    void Slant(std::string_view name, std::pair<int, int> from, std::pair<int, int> to) {
        QJsonObject o{{"kind", "wire"},
                      {"points", QJsonArray{QJsonArray{from.first, from.second},
                                            QJsonArray{to.first, to.second}}},
                      {"slant", true}};
        if (!name.empty()) o["name"] = Sv(name);
        items_ << o;
    }
    // A dot the painter colours but that stands on a mere corner is kept as a control, not drawn.
    void Dot(std::string_view name, int x, int y, bool shown = true, int size = 90) {
        QJsonObject o{{"kind", "dot"}, {"at", QJsonArray{x, y}}};
        if (!name.empty()) o["name"] = Sv(name);
        if (size != 90) o["size"] = size;
        if (!shown) o["visible"] = false;
        items_ << o;
    }
    void Text(int l, int t, int w, const QString& text, const char* align = "left", int size = 8) {
        QJsonObject o{
            {"kind", "text"}, {"rect", Rect(l, t, w, size < 8 ? 165 : 180)}, {"text", text}};
        if (QString(align) != "left") o["align"] = align;
        if (size != 8) o["size"] = size;
        if (BarredInEveryText(form_, text)) o["overline"] = true;
        items_ << o;
    }
    void Label(std::string_view name, int l, int t, int w, int h, std::string_view caption,
               const char* align = "left", bool mono = false) {
        QJsonObject o{{"kind", "label"},
                      {"name", Sv(name)},
                      {"rect", Rect(l, t, w, h)},
                      {"caption", Sv(caption)}};
        if (QString(align) != "left") o["align"] = align;
        if (mono) o["font"] = "mono";
        items_ << o;
    }
    void Gate(int l, int t, int w, int h, const char* gate, int inputs,
              const QList<int>& inverted = {}, const char* facing = "right") {
        QJsonObject o{{"kind", "gate"}, {"rect", Rect(l, t, w, h)}, {"gate", gate}};
        if (inputs > 0) o["inputs"] = inputs;
        if (!inverted.isEmpty()) {
            QJsonArray a;
            for (int i : inverted) a << i;
            o["inverted"] = a;
        }
        if (QString(facing) != "right") o["facing"] = facing;
        items_ << o;
    }
    // `sides`: the wires on its top and bottom, as the circuit check reads them.
    void Register(int l, int t, int w, int h, const QString& caption, QStringList pins,
                  const QStringList& top, const QStringList& bottom = {}) {
        QJsonObject sides{{"top", QJsonArray::fromStringList(top)}};
        if (!bottom.isEmpty()) sides["bottom"] = QJsonArray::fromStringList(bottom);
        items_ << QJsonObject{{"kind", "register"},
                              {"rect", Rect(l, t, w, h)},
                              {"caption", caption},
                              {"pins", QJsonArray::fromStringList(pins)},
                              {"sides", sides}};
    }
    // The row's multiplexer: PINTR at input 1 above the line's request at input 0, the enable on
    // top, PSWE selecting from below, SINTR out.
    void Mux(int l, int t, int w, int h) {
        items_ << QJsonObject{{"kind", "box"},
                              {"rect", Rect(l, t, w, h)},
                              {"box", "mux"},
                              {"caption", "MP"},
                              {"pins", QJsonObject{{"left", QJsonArray{"d1", "d0"}},
                                                   {"top", QJsonArray{"E"}},
                                                   {"right", QJsonArray{"q"}},
                                                   {"bottom", QJsonArray{"s0"}}}}};
    }
    QByteArray Json() const { return LayoutText(form_, 9600, 6180, items_); }

  private:
    static QJsonArray Rect(int l, int t, int w, int h) { return QJsonArray{l, t, w, h}; }
    void Line(const char* kind, std::string_view name,
              std::initializer_list<std::pair<int, int>> points) {
        QJsonArray pts;
        for (const auto& [x, y] : points) pts << QJsonArray{x, y};
        QJsonObject o{{"kind", kind}, {"points", pts}};
        if (!name.empty()) o["name"] = Sv(name);
        items_ << o;
    }
    QString form_;
    QList<QJsonObject> items_;
};

// A flip-flop with its set, clock and clear inputs on the left, the constant "1" and "mr"
// inputs from above. The "1" is its direct set, active low and held inactive.
void FlipFlop(Drawing& d, int x, int y, const QString& caption, std::string_view one,
              std::string_view mr, std::string_view clock) {
    d.Register(x, y, 900, 630, caption, {"S", "clk", "R"}, {"pr", "mr"});
    d.Wire(one, {{x + 300, y - 240}, {x + 300, y}});
    d.Text(x + 345, y - 225, 150, "1");
    // mr is active low: its inversion circle sits on the box.
    d.Wire(mr, {{x + 600, y - 240}, {x + 600, y - 90}});
    d.Circle(x + 555, y - 90);
    d.Text(x + 645, y - 225, 240, "mr");
    d.Wire(clock, {{x - 225, y + 315}, {x, y + 315}});
    d.Text(x - 285, y + 345, 285, "CLK", "left", 6);
}

}  // namespace

QByteArray RequestRegisterLayout() {
    Drawing d("v3_11411");
    const RequestTrunks trunks = RequestRegisterTrunks();
    const auto rows = RequestRows();
    // ldprcod and clirr come down from the control unit at the top.
    constexpr int kLd = 4725, kClirr = 8100;
    d.Text(kLd - 360, 120, 720, "ldprcod", "center");
    d.Text(kClirr - 360, 120, 720, "clirr", "center");
    d.Label("Label3(11)", 5250, 120, 2040, 195, "upravljačka jedinica", "center");
    const auto y0Of = [](const RequestRow& r) { return r.pswLabelTop - 1080; };
    const int top = y0Of(rows.front()), middle = y0Of(rows[1]), bottom = y0Of(rows.back());
    d.Wire(trunks.ldprcod[0], {{kLd, 300}, {kLd, top + 585}});
    d.Wire(trunks.ldprcod[1], {{kLd, top + 585}, {kLd, bottom + 585}});
    d.Dot(trunks.ldprcod[2], kLd, top + 585);
    d.Dot(trunks.ldprcod[3], kLd, middle + 585);
    d.Wire(trunks.clirr[0], {{kClirr, 300}, {kClirr, top + 1290}});
    d.Wire(trunks.clirr[1], {{kClirr, top + 1290}, {kClirr, bottom + 1290}});
    d.Dot(trunks.clirr[2], kClirr, top + 1290);
    d.Dot(trunks.clirr[3], kClirr, middle + 1290);
    for (const RequestRow& r : rows) {
        const int y = y0Of(r);
        const QString k = QString::number(r.level);
        // The line from the unit group, inverted: the request is active while it is low. Its
        // name stands clear of the inverter's back.
        d.Label(r.groupLabel, 150, y + 315, 750, 195, r.group, "right");
        d.Wire(r.busLine, {{960, y + 405}, {1500, y + 405}});
        d.Text(990, y + 225, 450, "intr" + k);
        d.Gate(1500, y + 285, 300, 240, "not", 0);
        d.Wire(r.active[0], {{1800, y + 405}, {2100, y + 405}});
        d.Dot(r.activeDot, 2100, y + 405);
        d.Wire(r.active[1], {{2100, y + 405}, {2700, y + 405}});
        d.Wire(r.active[2], {{2100, y + 405}, {2100, y + 1305}, {3900, y + 1305}});
        FlipFlop(d, 2700, y + 300, "PINTR" + k, r.constOne[0], r.constMr[0], r.clock[0]);
        // The selector: the line itself (0) or its edge flip-flop (1), by PSWE.
        d.Wire(r.pintr, {{3600, y + 405}, {3750, y + 405}, {3750, y + 1005}, {3900, y + 1005}});
        d.Mux(3900, y + 855, 450, 600);
        d.Text(3930, y + 930, 120, "1", "left", 6);
        d.Text(3930, y + 1230, 120, "0", "left", 6);
        d.Wire(r.constOne[1], {{4125, y + 675}, {4125, y + 915}});
        d.Text(4065, y + 495, 120, "1");
        d.Wire(r.select, {{4125, y + 1665}, {4125, y + 1395}});
        // PSWE names the select line from its left, clear of the lines that pass on the right.
        d.Text(3555, y + 1485, 510, "PSWE", "right");
        d.Label(r.selectLabel, 2610, y + 1485, 945, 195, "registri", "right");
        d.Wire(r.sintr, {{4350, y + 1155}, {4500, y + 1155}, {4500, y + 405}, {4800, y + 405}});
        d.Text(3810, y + 225, 600, "SINTR" + k, "right");
        // Taken into PRIRRk at ldprcod.
        d.Wire(r.ldprcod, {{kLd, y + 585}, {4800, y + 585}});
        d.Gate(4800, y + 315, 450, 360, "and", 2);
        d.Wire(r.load, {{5250, y + 495}, {5700, y + 495}});
        FlipFlop(d, 5700, y + 390, "PRIRR" + k, r.constOne[2], r.constMr[1], r.clock[1]);
        d.Wire(r.prirr, {{6600, y + 495}, {7200, y + 495}});
        d.Text(7260, y + 405, 690, "PRIRR" + k);
        // Cleared at clirr when the PSW level is the row's own.
        // Inputs from the bottom: PSWL0, PSWL1, clirr; a bit the level needs at 0 is inverted.
        QList<int> inverted;
        if (!r.l0) inverted << 0;
        if (!r.l1) inverted << 1;
        d.Gate(6900, y + 1200, 450, 540, "and", 3, inverted, "left");
        // A plain input reaches the body, which stands a bubble in from the back when any
        // input is inverted; an inverted one ends on its bubble.
        const auto end = [&](int input) {
            return inverted.isEmpty() || inverted.contains(input) ? 7350 : 7260;
        };
        d.Wire(r.clirr, {{kClirr, y + 1290}, {end(2), y + 1290}});
        d.Wire(r.pswL1, {{8700, y + 1470}, {end(1), y + 1470}});
        d.Text(8760, y + 1380, 600, "PSWL1");
        d.Wire(r.pswL0, {{8700, y + 1650}, {end(0), y + 1650}});
        d.Text(8760, y + 1560, 600, "PSWL0");
        d.Label(r.pswLabel, 8250, r.pswLabelTop, 1320, 195, "registri");
        d.Wire(r.clear[0], {{6900, y + 1470}, {6750, y + 1470}});
        d.Wire(r.clear[1], {{6750, y + 1470}, {6750, y + 1800}});
        d.Wire(r.clear[2], {{6750, y + 1800}, {5550, y + 1800}});
        d.Dot(r.clearDot, 5550, y + 1800);
        d.Wire(r.clear[3], {{5550, y + 1800}, {5550, y + 1020}});
        d.Wire(r.clear[4], {{5550, y + 1020}, {5550, y + 915}, {5700, y + 915}});
        d.Wire(r.clear[5], {{5550, y + 1800}, {2550, y + 1800}});
        d.Wire(r.clear[6], {{2550, y + 1800}, {2550, y + 825}, {2700, y + 825}});
    }
    return d.Json();
}

QByteArray MaskRegisterLayout() {
    Drawing d("v3_11412");
    const MaskRegisterLines lines = MaskRegisterControlLines();
    const auto columns = MaskBitColumns();
    // The drawing fills the window: bus M, the buffers, the register and its outputs from the top
    // down, the register select below the control signals at the left.
    constexpr int kBusY = 1050, kTrunkY = kBusY + 180, kJoinY = kBusY + 600;
    constexpr int kBufferTop = kJoinY + 450, kRegTop = 2850, kRegBottom = kRegTop + 600;
    constexpr int kMaskEnd = 5400, kIrhTop = 4650;
    constexpr int kOutGateTop = kTrunkY - 180, kInGateTop = kRegTop + 60;
    constexpr int kWide = 3600, kPitch = 1050;
    const auto xOf = [&](std::size_t i) { return kWide + kPitch * static_cast<int>(i + 1); };
    // Bus M along the top.
    d.Label("Label2(0)", 3300, kBusY - 600, 5880, 195,
            "interna magistrala   -   M15 ... M4    M3  M2  M1  M0");
    d.Bus(lines.bus[0], {{3300, kBusY}, {9450, kBusY}});
    d.Label("Label2(1)", 6630, kBusY - 330, 2160, 195, "interna magistrala", "right");
    d.Label("Label8", 8850, kBusY - 330, 600, 195, "0000", "left", true);
    // The register, loaded from M and driving M through a buffer per bit.
    // Each low bit comes in from its line of M above and leaves twice: up to its buffer and
    // down as IMRk, where it is read.
    QStringList top{"mr"}, bottom;
    for (const MaskBitColumn& c : columns) {
        top << "d" + QString::number(c.bit) << "-";
        bottom << "q" + QString::number(c.bit);
    }
    d.Register(3150, kRegTop, 5250, 600, "IMR", {"ld", "clk"}, top, bottom);
    d.Wire("Line6(2)", {{2925, kRegTop + 450}, {3150, kRegTop + 450}});
    d.Text(2250, kRegTop + 495, 570, "CLK", "right");
    d.Wire("Line1(0)", {{3225, kRegTop - 240}, {3225, kRegTop - 90}});
    d.Circle(3180, kRegTop - 90);
    d.Text(3270, kRegTop - 240, 240, "mr");
    // The twelve upper bits as one path.
    d.Bus(lines.bus[1], {{kWide, kBusY}, {kWide, kJoinY}});
    d.Bus(lines.bus[2], {{kWide, kJoinY}, {kWide, kRegTop}});
    d.Bus(lines.bus[3], {{kWide + 450, kBufferTop}, {kWide + 450, kJoinY}});
    d.Bus(lines.bus[4], {{kWide + 450, kJoinY}, {kWide, kJoinY}});
    d.Dot("", kWide, kBusY, true, kBusDot);
    d.Dot("", kWide, kJoinY, true, kBusDot);
    d.Gate(kWide + 330, kBufferTop, 240, 240, "buffer", 0, {}, "up");
    d.Bus("Line2(15)", {{kWide + 450, kRegTop}, {kWide + 450, kBufferTop + 240}});
    d.Text(kWide - 315, kRegTop + 405, 1020, "IMR15 ... IMR4", "left", 6);
    // Width marks: twelve bits into the register and out of its buffer, sixteen on bus M.
    d.Slant("Line23(0)", {kWide - 75, 2280}, {kWide + 75, 2220});
    d.Text(kWide - 390, 2160, 300, "12", "right");
    d.Slant("Line23(1)", {kWide + 375, 2625}, {kWide + 525, 2565});
    d.Text(kWide + 540, 2505, 240, "12");
    d.Slant("Line23(5)", {6240, kBusY + 90}, {6360, kBusY - 90});
    d.Text(6390, kBusY - 270, 240, "16");
    // IMRIMout: from its gate along the buffers' enables.
    d.Wire(lines.enableRest[0], {{3000, kTrunkY}, {kWide + 720, kTrunkY}});
    d.Dot("", kWide + 720, kTrunkY);
    d.Wire(
        lines.enableRest[1],
        {{kWide + 720, kTrunkY}, {kWide + 720, kBufferTop + 120}, {kWide + 525, kBufferTop + 120}});
    d.Wire(lines.enableRest[2], {{kWide + 720, kTrunkY}, {xOf(0) + 720, kTrunkY}});
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const MaskBitColumn& c = columns[i];
        const int x = xOf(i);
        const QString bit = QString::number(c.bit);
        d.Wire(c.bus[0], {{x, kBusY}, {x, kJoinY}});
        d.Wire(c.bus[1], {{x, kJoinY}, {x, kBufferTop + 105}});
        d.Wire(c.bus[2], {{x, kBufferTop + 105}, {x, kRegTop}});
        d.Wire(c.bus[3], {{x + 450, kBufferTop}, {x + 450, kJoinY}});
        d.Wire(c.bus[4], {{x + 450, kJoinY}, {x, kJoinY}});
        d.Dot(c.dots[0], x, kBusY, true, kBusDot);
        d.Dot(c.dots[1], x, kJoinY, true, kBusDot);
        d.Gate(x + 330, kBufferTop, 240, 240, "buffer", 0, {}, "up");
        d.Wire(c.toBuffer, {{x + 450, kRegTop}, {x + 450, kBufferTop + 240}});
        d.Text(x - 300, kRegTop + 405, 600, "IMR" + bit, "center", 6);
        d.Wire(c.mask, {{x, kRegBottom}, {x, kMaskEnd}});
        d.Text(x + 60, kMaskEnd - 180, 600, "IMR" + bit);
        const int j = x + 720;
        if (i + 1 < columns.size()) {
            d.Wire(c.enable[0], {{j, kTrunkY}, {j, kBufferTop + 120}, {x + 525, kBufferTop + 120}});
            d.Wire(c.enable[1], {{j, kTrunkY}, {xOf(i + 1) + 720, kTrunkY}});
        } else {
            d.Wire(c.enable[0], {{j, kTrunkY}, {j, kBufferTop + 120}});
            d.Wire(c.enable[1], {{j, kBufferTop + 120}, {x + 525, kBufferTop + 120}});
        }
        d.Dot(c.enableDot, j, kTrunkY, i + 1 < columns.size());
    }
    // The register is selected while IRH bits 3 to 0 are 0000.
    d.Label("Label18(2)", 150, kIrhTop + 705, 1200, 195, "registri");
    for (int k = 0; k < 4; ++k) {
        const int y = kIrhTop + 180 * k;
        d.Wire(lines.irh[static_cast<std::size_t>(k)], {{900, y}, {1500, y}});
        d.Text(300, y - 90, 570, "IRH" + QString::number(3 - k), "right");
    }
    d.Gate(1500, kIrhTop - 90, 450, 720, "and", 4, {0, 1, 2, 3});
    d.Wire(lines.select[3], {{1950, kIrhTop + 270}, {2250, kIrhTop + 270}});
    d.Wire(lines.select[0], {{2250, kIrhTop + 270}, {2250, kInGateTop + 270}});
    d.Dot(lines.select[4], 2250, kInGateTop + 270);
    d.Wire(lines.select[1], {{2250, kInGateTop + 270}, {2400, kInGateTop + 270}});
    d.Wire(lines.select[2],
           {{2250, kInGateTop + 270}, {2250, kOutGateTop + 270}, {2550, kOutGateTop + 270}});
    // IMRIMin loads the register, IMRIMout opens the buffers; the load gate stands back so
    // its name keeps clear of the register's mr input.
    d.Gate(2400, kInGateTop, 450, 360, "and", 2);
    // It turns up to the ld pin two bubbles clear of the box, so no end of it reads as a pin.
    d.Wire("Line9(0)", {{2850, kInGateTop + 180},
                        {3000, kInGateTop + 180},
                        {3000, kRegTop + 150},
                        {3150, kRegTop + 150}});
    d.Text(2400, kInGateTop - 180, 720, "IMRIMin");
    d.Gate(2550, kOutGateTop, 450, 360, "and", 2);
    d.Text(2550, kOutGateTop + 375, 900, "IMRIMout");
    d.Wire("Line12", {{1050, kInGateTop + 90}, {2400, kInGateTop + 90}});
    d.Text(150, kInGateTop, 870, "INTREGin", "right");
    d.Label("Label18(1)", 150, kInGateTop + 195, 1800, 195, "upravljačka jedinica", "right");
    d.Wire("Line13", {{1050, kOutGateTop + 90}, {2550, kOutGateTop + 90}});
    d.Text(150, kOutGateTop, 870, "INTREGout", "right");
    d.Label("Label18(0)", 150, kOutGateTop + 195, 1800, 195, "upravljačka jedinica", "right");
    return d.Json();
}

}  // namespace drimo::gui
