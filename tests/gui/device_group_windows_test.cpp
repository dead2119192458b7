#include <QtTest>
#include <cmath>

#include "gui/windows/layout.h"
#include "gui/windows/layout_check.h"

using namespace drimo::gui;

namespace {

// A vertical drop between a unit above and a line below, and the heads its ends must carry:
// "^" at its top end (into the unit, or onto a request line above), "v" at its bottom end (onto
// the line below). An empty head is not asked for.
struct Drop {
    const char* form;
    const char* what;
    std::initializer_list<const char*> pieces;  // the named segments of the drop
    const char* top;
    const char* bottom;
};

struct Ends {
    double x = 0, top = 1e9, bottom = -1e9;
};

std::optional<Ends> EndsOf(const Layout& lay, const Drop& d) {
    Ends e;
    bool any = false;
    for (const char* name : d.pieces) {
        const LayoutItem* it = lay.find(QString::fromLatin1(name));
        if (!it || it->points.size() != 2 || it->points[0].x() != it->points[1].x())
            return std::nullopt;
        any = true;
        e.x = it->points[0].x();
        for (const QPointF& p : it->points) {
            e.top = std::min(e.top, p.y());
            e.bottom = std::max(e.bottom, p.y());
        }
    }
    if (!any) return std::nullopt;
    return e;
}

// A head on the drop at that end, pointing that way: its triangle reaches within three pixels of
// the end.
bool HeadAt(const QVector<ArrowHead>& heads, double x, double y, const QString& dir) {
    for (const ArrowHead& h : heads) {
        if (h.caption != dir || std::fabs(h.rect.center().x() - x) > 15) continue;
        if (h.rect.adjusted(-45, -45, 45, 45).contains(QPointF(x, y))) return true;
    }
    return false;
}

QString CheckDrops(std::initializer_list<Drop> drops) {
    QStringList faults;
    for (const Drop& d : drops) {
        const auto lay = LoadLayout(QString::fromLatin1(d.form));
        if (!lay) return QString("%1 does not load").arg(d.form);
        const std::optional<Ends> e = EndsOf(*lay, d);
        if (!e) {
            faults << QString("%1 %2: not drawn as one vertical drop").arg(d.form, d.what);
            continue;
        }
        const QVector<ArrowHead> heads = ArrowHeads(*lay);
        if (*d.top && !HeadAt(heads, e->x, e->top, d.top))
            faults << QString("%1 %2: no \"%3\" at its top end (%4, %5)")
                          .arg(d.form, d.what, d.top)
                          .arg(e->x)
                          .arg(e->top);
        if (*d.bottom && !HeadAt(heads, e->x, e->bottom, d.bottom))
            faults << QString("%1 %2: no \"%3\" at its bottom end (%4, %5)")
                          .arg(d.form, d.what, d.bottom)
                          .arg(e->x)
                          .arg(e->bottom);
    }
    return faults.join('\n');
}

}  // namespace

class DeviceGroupWindowsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // A DMA unit drives ABUS, RDBUS and WRBUS as bus master and DBUS and FCBUS when the
    // processor reads its registers; it reads all five as a slave or a master. Every drop of a
    // DMA unit shows both: a head into the unit and one onto the bus, in the DMA group and in the
    // system window's DMA column.
    void everyDmaDropPointsBothWays() {
        const QString faults = CheckDrops({
            {"v3_133", "DMA1.1 DBUS", {"Line5(4)"}, "^", "v"},
            {"v3_133", "DMA1.2 DBUS", {"Line5(5)"}, "^", "v"},
            {"v3_133", "DMA1.3 DBUS", {"Line5(6)"}, "^", "v"},
            {"v3_133", "DMA1.4 DBUS", {"Line5(8)"}, "^", "v"},
            {"v3_133", "DMA1.1 ABUS", {"Line5(1)"}, "^", "v"},
            {"v3_133", "DMA1.2 ABUS", {"Line5(2)"}, "^", "v"},
            {"v3_133", "DMA1.3 ABUS", {"Line5(3)"}, "^", "v"},
            {"v3_133", "DMA1.4 ABUS", {"Line5(7)"}, "^", "v"},
            {"v3_133", "DMA1.1 RDBUS", {"Line8(1)", "Line9(1)"}, "^", "v"},
            {"v3_133", "DMA1.2 RDBUS", {"Line8(2)", "Line9(2)"}, "^", "v"},
            {"v3_133", "DMA1.3 RDBUS", {"Line8(3)", "Line9(3)"}, "^", "v"},
            {"v3_133", "DMA1.4 RDBUS", {"Line8(4)", "Line9(0)"}, "^", "v"},
            {"v3_133", "DMA1.1 WRBUS", {"Line6(1)", "Line7(1)"}, "^", "v"},
            {"v3_133", "DMA1.2 WRBUS", {"Line6(2)", "Line7(2)"}, "^", "v"},
            {"v3_133", "DMA1.3 WRBUS", {"Line6(3)", "Line7(3)"}, "^", "v"},
            {"v3_133", "DMA1.4 WRBUS", {"Line6(4)", "Line7(0)"}, "^", "v"},
            {"v3_133", "DMA1.1 FCBUS", {"Line10(1)", "Line11(1)"}, "^", "v"},
            {"v3_133", "DMA1.2 FCBUS", {"Line10(2)", "Line11(2)"}, "^", "v"},
            {"v3_133", "DMA1.3 FCBUS", {"Line10(3)", "Line11(3)"}, "^", "v"},
            {"v3_133", "DMA1.4 FCBUS", {"Line10(4)", "Line11(0)"}, "^", "v"},
            {"v3_1", "DMA DBUS", {"Line5(6)"}, "^", "v"},
            {"v3_1", "DMA ABUS", {"Line5(9)"}, "^", "v"},
            {"v3_1", "DMA RDBUS", {"Line8(4)"}, "^", "v"},
            {"v3_1", "DMA WRBUS", {"Line6(4)"}, "^", "v"},
            {"v3_1", "DMA FCBUS", {"Line10(4)"}, "^", "v"},
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    // Every unit's drop onto its group's request line ends in a head on the line, the leftmost
    // unit's as well: it requests as the others do.
    void everyRequestDropHasItsHead() {
        const QString faults = CheckDrops({
            {"v3_131", "KP1.1 intr", {"Line26(3)"}, "^", ""},
            {"v3_131", "KP1.2 intr", {"Line26(2)"}, "^", ""},
            {"v3_131", "KP1.3 intr", {"Line26(1)"}, "^", ""},
            {"v3_131", "KP1.4 intr", {"Line26(0)"}, "^", ""},
            {"v3_132", "KP2.1 intr", {"Line26(3)"}, "^", ""},
            {"v3_132", "KP2.2 intr", {"Line26(2)"}, "^", ""},
            {"v3_132", "KP2.3 intr", {"Line26(1)"}, "^", ""},
            {"v3_132", "KP2.4 intr", {"Line26(0)"}, "^", ""},
            {"v3_133", "DMA1.1 hldr", {"Line26(3)"}, "^", ""},
            {"v3_133", "DMA1.2 hldr", {"Line26(2)"}, "^", ""},
            {"v3_133", "DMA1.3 hldr", {"Line26(1)"}, "^", ""},
            {"v3_133", "DMA1.4 hldr", {"Line26(0)"}, "^", ""},
            {"v3_133", "DMA1.1 intr", {"Line26(4)"}, "^", ""},
            {"v3_133", "DMA1.2 intr", {"Line26(5)"}, "^", ""},
            {"v3_133", "DMA1.3 intr", {"Line26(6)"}, "^", ""},
            {"v3_133", "DMA1.4 intr", {"Line26(7)"}, "^", ""},
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    // The request lines reach the processor under a head at its end: the units drive them, the
    // processor only reads them.
    void everyRequestLineReachesTheProcessorUnderAHead() {
        const std::pair<const char*, const char*> lines[] = {
            {"v3_131", "Line22"}, {"v3_132", "Line22"}, {"v3_133", "Line22"}, {"v3_133", "Line27"}};
        QStringList faults;
        for (const auto& [form, name] : lines) {
            const auto lay = LoadLayout(form);
            QVERIFY(lay);
            const LayoutItem* w = lay->find(name);
            QVERIFY2(w && w->points.size() == 2, qPrintable(QString(form) + " " + name));
            const QPointF end = w->points[0].x() > w->points[1].x() ? w->points[0] : w->points[1];
            bool head = false;
            // A glyph's point is its middle: its triangle reaches the end.
            for (const ArrowHead& h : ArrowHeads(*lay))
                head = head || (h.caption == ">" && h.tip.y() == end.y() && h.tip.x() < end.x() &&
                                h.rect.right() >= end.x() - 15);
            if (!head)
                faults << QString("%1: %2 reaches the processor at (%3, %4) without a head")
                              .arg(form, name)
                              .arg(end.x())
                              .arg(end.y());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Each unit names its three control-bus connections inside its picture, barred as active
    // low, each name nearer its own drop than the unit's other two.
    void everyUnitNamesItsControlBusDrops() {
        struct Unit {
            const char* image;
            const char* drops[3];  // RDBUS, WRBUS, FCBUS
        };
        const Unit units[] = {
            {"Image3(1)", {"Line8(1)", "Line6(1)", "Line10(1)"}},
            {"Image3(2)", {"Line8(2)", "Line6(2)", "Line10(2)"}},
            {"Image3(3)", {"Line8(3)", "Line6(3)", "Line10(3)"}},
            {"Image3(4)", {"Line8(4)", "Line6(4)", "Line10(4)"}},
        };
        const char* names[3] = {"RDBUS", "WRBUS", "FCBUS"};
        QStringList faults;
        for (const char* form : {"v3_131", "v3_132", "v3_133"}) {
            const auto lay = LoadLayout(form);
            QVERIFY(lay);
            for (const Unit& u : units) {
                const LayoutItem* box = lay->find(u.image);
                QVERIFY(box);
                double x[3];
                for (int k = 0; k < 3; ++k) {
                    const LayoutItem* d = lay->find(u.drops[k]);
                    QVERIFY(d && !d->points.isEmpty());
                    x[k] = d->points[0].x();
                }
                for (int k = 0; k < 3; ++k) {
                    int found = 0;
                    for (const LayoutItem& t : lay->items) {
                        if (!t.isText() || t.caption != names[k] ||
                            !box->rect.contains(t.rect.center()))
                            continue;
                        ++found;
                        const double c = t.rect.center().x();
                        for (int j = 0; j < 3; ++j) {
                            if (j != k && std::fabs(x[j] - c) < std::fabs(x[k] - c))
                                faults << QString("%1 %2: %3 stands nearer %4")
                                              .arg(form, u.image, names[k], u.drops[j]);
                        }
                        if (!t.overline)
                            faults << QString("%1 %2: %3 without its bar")
                                          .arg(form, u.image, names[k]);
                    }
                    if (found != 1)
                        faults << QString("%1 %2: %3 drawn %4 times")
                                      .arg(form, u.image, names[k])
                                      .arg(found);
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

QTEST_MAIN(DeviceGroupWindowsTest)
#include "device_group_windows_test.moc"
