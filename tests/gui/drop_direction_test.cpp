#include <QLineF>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <optional>

#include "gui/windows/item_facing.h"
#include "gui/windows/layout.h"
#include "gui/windows/layout_check.h"

using namespace drimo::gui;
using Kind = LayoutItem::Kind;

namespace {

constexpr double kPixel = 15;  // twips at 100 %

// The system lines of a window: the bus items a unit's drops leave.
struct SystemLine {
    const char* form;
    const char* line;   // for messages
    QStringList items;  // the line's own segments
};

// One drop from a system line into a unit (or from a unit's driver onto the line): the items
// it is drawn of, and which way the unit uses the line. A drop the unit drives shows a head
// toward the line; a drop the unit reads shows one toward the unit.
struct Drop {
    const char* form;
    const char* line;
    QStringList items;
    bool drives = false;
    bool reads = false;
};

const SystemLine kLines[] = {
    {"v3_17", "DBUS", {"Line1(35)", "Line1(3)"}},
    {"v3_17", "ABUS", {"Line1(34)", "Line1(2)"}},
    {"v3_17", "RDBUS", {"Line1(24)"}},
    {"v3_17", "WRBUS", {"Line1(26)"}},
    {"v3_17", "FCBUS", {"Line1(28)"}},
    {"v3_172", "DBUS", {"Line32(0)"}},
    {"v3_1721", "DBUS", {"Line2(4)"}},
    {"v3_1722", "DBUS", {"Line2(0)"}},
    {"v3_1723", "DBUS", {"Line2(4)"}},
    {"v3_1723", "ABUS", {"Line2(1)"}},
    {"v3_19", "DBUS", {"Line1(3)"}},
    {"v3_19", "ABUS", {"Line1(1)"}},
    {"v3_19", "RDBUS", {"Line1(24)"}},
    {"v3_19", "WRBUS", {"Line1(26)"}},
    {"v3_19", "FCBUS", {"Line1(28)"}},
};

// Every drop off the lines above, the memory's as well as the DMA unit's. A drop into a block shows
// the way the unit uses the line by its heads; a register's data input and a driver's output show
// it by the register's pin and the driver's triangle, as every register page draws them (no head).
const Drop kDrops[] = {
    {"v3_17", "DBUS", {"Line1(12)"}, true, true},
    // The bus interface reads ABUS to find its unit's addresses; the register file drives it
    // from AR1 and AR2.
    {"v3_17", "ABUS", {"Line1(1)"}, false, true},
    {"v3_17", "ABUS", {"Line1(14)"}, true, false},
    {"v3_17", "RDBUS", {"Line1(25)", "Line1(9)"}, true, true},
    {"v3_17", "WRBUS", {"Line1(27)", "Line1(10)"}, true, true},
    {"v3_17", "FCBUS", {"Line1(29)"}, true, true},
    {"v3_172", "DBUS", {"Line2(0)"}, true, true},
    {"v3_172", "DBUS", {"Line2(1)"}, true, true},
    {"v3_172", "DBUS", {"Line2(6)"}, true, true},
    {"v3_172", "DBUS", {"Line1(0)"}},
    {"v3_172", "DBUS", {"Line6(0)"}},
    {"v3_1721", "DBUS", {"Line6(0)"}},
    {"v3_1721", "DBUS", {"Line6(1)"}},
    {"v3_1721", "DBUS", {"Line6(3)"}},
    {"v3_1722", "DBUS", {"Line6(0)"}},
    {"v3_1722", "DBUS", {"Line6(3)"}},
    {"v3_1723", "DBUS", {"Line6(0)"}},
    {"v3_1723", "DBUS", {"Line6(1)"}},
    {"v3_1723", "DBUS", {"Line6(3)"}},
    {"v3_1723", "DBUS", {"Line6(6)"}},
    {"v3_1723", "ABUS", {"Line6(4)"}},
    {"v3_1723", "ABUS", {"Line6(7)"}},
    // The memory reads DBUS into DIN on a write and drives it from PDR on a read; it drives
    // FCBUS when an access ends.
    {"v3_19", "DBUS", {"Line1(23)"}, false, true},
    {"v3_19", "DBUS", {"Line1(35)", "Line1(31)"}, true, false},
    {"v3_19", "ABUS", {"Line1(12)", "Line1(34)"}, false, true},
    {"v3_19", "ABUS", {"Line1(2)"}, false, true},
    {"v3_19", "RDBUS", {"Line1(25)"}, false, true},
    {"v3_19", "WRBUS", {"Line1(27)"}, false, true},
    {"v3_19", "FCBUS", {"Line1(29)"}, true, false},
};

// The value labels of the system lines: each stands along its bus, nearer to the bar than to
// any drop, so it never reads as the value of the one driver beside it.
const struct {
    const char* form;
    const char* line;
    const char* value;
} kValues[] = {
    {"v3_17", "DBUS", "Label7(24)"},   {"v3_17", "ABUS", "Label7(1)"},
    {"v3_1721", "DBUS", "Label7(11)"}, {"v3_19", "DBUS", "Label7(24)"},
    {"v3_19", "ABUS", "Label7(1)"},
};

const LayoutItem* Item(const Layout& lay, const QString& name) {
    for (const LayoutItem& it : lay.items)
        if (it.name == name) return &it;
    return nullptr;
}

bool OnSegment(const QPointF& a, const QPointF& b, const QPointF& p, double slack) {
    return QRectF(a, b).normalized().adjusted(-slack, -slack, slack, slack).contains(p);
}

bool OnLine(const LayoutItem& line, const QPointF& p, double slack) {
    for (int k = 0; k + 1 < line.points.size(); ++k)
        if (OnSegment(line.points[k], line.points[k + 1], p, slack)) return true;
    return false;
}

// How far a rectangle lies from a segment (0 when they touch).
double Apart(const QRectF& r, const QPointF& a, const QPointF& b) {
    const QRectF s = QRectF(a, b).normalized();
    const double dx = std::max({0.0, s.left() - r.right(), r.left() - s.right()});
    const double dy = std::max({0.0, s.top() - r.bottom(), r.top() - s.bottom()});
    return std::hypot(dx, dy);
}

double Apart(const QRectF& r, const LayoutItem& line) {
    double d = 1e9;
    for (int k = 0; k + 1 < line.points.size(); ++k)
        d = std::min(d, Apart(r, line.points[k], line.points[k + 1]));
    return d;
}

QPointF Unit(const QPointF& v) {
    const double n = std::hypot(v.x(), v.y());
    return n > 0 ? v / n : v;
}

// An arrow head as a student sees it: where its tip lies, the way it points, and how far its
// barbs reach out from the middle of the line it lies on.
struct Head {
    QPointF at;
    QPointF way;
    double reach = 0;    // to the outer edge of its ink
    bool edged = false;  // a glyph with its dark edge, seen on the bar as well
    QString who;
};

// The heads the checker reads, with how far each reaches out from the middle of its line.
QVector<Head> Heads(const Layout& lay) {
    QVector<Head> heads;
    for (const ArrowHead& a : ArrowHeads(lay)) {
        const QPointF way = a.caption == ">"   ? QPointF(1, 0)
                            : a.caption == "<" ? QPointF(-1, 0)
                            : a.caption == "^" ? QPointF(0, -1)
                                               : QPointF(0, 1);
        // A glyph reaches as far as its triangle; two strokes as far as their backs, and half
        // their pen beyond.
        const QRectF box =
            a.barbs ? a.rect : ArrowTriangle(a.rect, a.caption, a.item->outline).boundingRect();
        const double half = way.x() != 0 ? box.height() / 2 : box.width() / 2;
        heads.push_back({a.tip, way, a.barbs ? half + a.item->pen * kPixel / 2 : half,
                         !a.barbs && a.item->outline, a.who});
    }
    return heads;
}

}  // namespace

class DropDirectionTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Every drop off a system line of the DMA windows is one the table below names, so none is
    // left unread.
    void everyDropIsInTheTable() {
        for (const SystemLine& l : kLines) {
            const std::optional<Layout> lay = LoadLayout(l.form);
            QVERIFY(lay);
            for (const LayoutItem& it : lay->items) {
                if (!it.isWire() || it.slant || l.items.contains(it.name)) continue;
                bool drop = false;
                for (const QString& bus : l.items) {
                    const LayoutItem* b = Item(*lay, bus);
                    QVERIFY2(b, qPrintable(QString(l.form) + " has no " + bus));
                    for (const QPointF& end : {it.points.first(), it.points.last()})
                        drop = drop || OnLine(*b, end, 1);
                }
                if (!drop) continue;
                bool listed = false;
                for (const Drop& d : kDrops)
                    listed = listed || (QString(d.form) == l.form && d.items.first() == it.name);
                QVERIFY2(listed, qPrintable(QString("%1: the drop %2 off %3 is not in the table")
                                                .arg(l.form, it.name, l.line)));
            }
        }
    }

    // A unit that drives a line shows a head toward it on its drop, and one toward the unit
    // where it reads the line; neither where it does not. A head of the bar's own colour reaches
    // out past the bar and its dark edge by two pixels at least, or the bar hides it; a glyph
    // with a dark edge is seen.
    void everyDropShowsWhoDrivesIt() {
        QStringList faults;
        for (const Drop& d : kDrops) {
            if (!d.drives && !d.reads) continue;
            const std::optional<Layout> lay = LoadLayout(d.form);
            QVERIFY(lay);
            QStringList busItems;
            for (const SystemLine& l : kLines)
                if (QString(l.form) == d.form && QString(l.line) == d.line) busItems = l.items;
            // The drop's segments in order from the line to the unit.
            QVector<QLineF> path;
            QVector<const LayoutItem*> owners;
            std::optional<QPointF> from;
            for (const QString& name : d.items) {
                const LayoutItem* it = Item(*lay, name);
                QVERIFY2(it, qPrintable(QString(d.form) + " has no " + name));
                QPolygonF pts = it->points;
                if (!from) {
                    for (const QString& bus : busItems)
                        if (OnLine(*Item(*lay, bus), pts.last(), 1)) from = pts.last();
                    if (!from) from = pts.first();
                }
                if (pts.last() == *from) std::reverse(pts.begin(), pts.end());
                for (int k = 0; k + 1 < pts.size(); ++k) {
                    path.push_back(QLineF(pts[k], pts[k + 1]));
                    owners.push_back(it);
                }
                from = pts.last();
            }
            bool toLine = false, toUnit = false;
            QStringList seen;
            for (const Head& h : Heads(*lay)) {
                for (int s = 0; s < path.size(); ++s) {
                    if (!OnSegment(path[s].p1(), path[s].p2(), h.at, 2 * kPixel)) continue;
                    const QPointF along = Unit(path[s].p2() - path[s].p1());
                    const double cos = QPointF::dotProduct(h.way, along);
                    const LayoutItem& o = *owners[s];
                    const double bar = o.pen * kPixel / 2 + (o.kind == Kind::Bus ? kPixel : 0);
                    const bool shows = h.edged || h.reach >= bar + 2 * kPixel - 0.5;
                    seen << QString("%1 (reach %2)").arg(h.who).arg(h.reach / kPixel);
                    if (cos < -0.9 && shows) toLine = true;
                    if (cos > 0.9 && shows) toUnit = true;
                    break;
                }
            }
            const QString who = QString("%1 %2 drop %3").arg(d.form, d.line, d.items.join("+"));
            if (d.drives && !toLine)
                faults << who + ": no head seen toward the line; heads: " + seen.join(", ");
            if (d.reads && !toUnit)
                faults << who + ": no head seen toward the unit; heads: " + seen.join(", ");
            if (!d.drives && toLine)
                faults << who + ": a head toward the line, which the unit never drives";
            if (!d.reads && toUnit)
                faults << who + ": a head toward the unit, which never reads the line";
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // The drop into CR takes DBUS whole up to where its low bits go on alone to meet CR's
    // constant high bits: each piece carries a width mark of the bits it carries, and the value
    // beside it (nearer it than any other bus) shows them in as many digits.
    void everyPieceOfTheCrInputIsMarkedWithWhatItCarries() {
        const struct {
            const char* form;
            const char* piece;
            int bits;
            const char* value;
        } pieces[] = {
            {"v3_172", "Line1(0)", 16, "Label7(2)"},
            {"v3_172", "Line1(1)", 8, "Label7(5)"},
            {"v3_182", "Line1(0)", 16, "Label7(2)"},
            {"v3_182", "Line2(6)", 4, "Label7(5)"},
        };
        QStringList faults;
        for (const auto& p : pieces) {
            const std::optional<Layout> lay = LoadLayout(p.form);
            QVERIFY(lay);
            const LayoutItem* piece = Item(*lay, p.piece);
            QVERIFY2(piece, qPrintable(QString(p.form) + " has no " + p.piece));
            const QString who = QString("%1 %2").arg(p.form, p.piece);
            // Its width marks: slanted strokes across it, each read by the number nearest it.
            QStringList marks;
            for (const LayoutItem& s : lay->items) {
                if (!s.slant || s.points.size() != 2) continue;
                const QPointF mid = (s.points[0] + s.points[1]) / 2;
                if (!OnLine(*piece, mid, 2 * kPixel)) continue;
                const LayoutItem* number = nullptr;
                double nearest = 1e9;
                for (const LayoutItem& t : lay->items) {
                    bool numeric = false;
                    t.caption.toInt(&numeric);
                    if (!t.isText() || !numeric || t.font == "mono") continue;
                    const double d = Apart(t.rect, s.points[0], s.points[1]);
                    if (d < nearest) nearest = d, number = &t;
                }
                marks << (number ? number->caption : "?");
            }
            if (marks != QStringList{QString::number(p.bits)})
                faults << who + QString(": width marks [%1], carries %2 bits")
                                    .arg(marks.join(", "))
                                    .arg(p.bits);
            const LayoutItem* value = Item(*lay, p.value);
            QVERIFY2(value, qPrintable(QString(p.form) + " has no " + p.value));
            if (value->caption.size() * 4 != p.bits)
                faults
                    << who +
                           QString(": %1 shows %2 digits").arg(p.value).arg(value->caption.size());
            const LayoutItem* beside = nullptr;
            double nearest = 1e9;
            for (const LayoutItem& b : lay->items) {
                if (b.kind != Kind::Bus) continue;
                const double d = Apart(value->rect, b);
                if (d < nearest) nearest = d, beside = &b;
            }
            if (beside != piece)
                faults << who + QString(": %1 stands nearer %2")
                                    .arg(p.value, beside ? beside->name : "?");
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    void everyBusValueStandsAlongItsBus() {
        for (const auto& v : kValues) {
            const std::optional<Layout> lay = LoadLayout(v.form);
            QVERIFY(lay);
            const LayoutItem* label = Item(*lay, v.value);
            QVERIFY2(label, qPrintable(QString(v.form) + " has no " + v.value));
            double bar = 1e9;
            for (const SystemLine& l : kLines)
                if (QString(l.form) == v.form && QString(l.line) == v.line)
                    for (const QString& name : l.items)
                        bar = std::min(bar, Apart(label->rect, *Item(*lay, name)));
            for (const Drop& d : kDrops) {
                if (QString(d.form) != v.form || QString(d.line) != v.line) continue;
                const LayoutItem* dropped = Item(*lay, d.items.first());
                QVERIFY2(dropped, qPrintable(QString(v.form) + " has no " + d.items.first()));
                const double drop = Apart(label->rect, *dropped);
                QVERIFY2(bar < drop,
                         qPrintable(QString("%1: %2's value %3 stands %4 px from the drop %5 and "
                                            "%6 px from the bar")
                                        .arg(v.form, v.line, v.value)
                                        .arg(drop / kPixel)
                                        .arg(d.items.first())
                                        .arg(bar / kPixel)));
            }
        }
    }
};

QTEST_MAIN(DropDirectionTest)
#include "drop_direction_test.moc"
