// What the processor's windows draw besides their painted controls: the static texts of each
// window, and captions that stand by what they name, so a student reads each line's source and
// destination right.
#include <QFontMetricsF>
#include <QTextLayout>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/painters/alu_painters.h"
#include "core/windows/form_state.h"
#include "core/windows/window_captions.h"
#include "gui/windows/layout.h"
#include "gui/windows/layout_check.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

using Kind = LayoutItem::Kind;

// How often a text is drawn: the captions of texts and labels, and the names of registers.
int Drawn(const Layout& lay, const QString& text) {
    int n = 0;
    for (const LayoutItem& it : lay.items) {
        if ((it.isText() || it.kind == Kind::Register) && it.visible && it.caption == text) ++n;
    }
    return n;
}

// Where a text's letters stand, in twips, in the stored language.
QRectF Letters(const LayoutItem& t) {
    LoadDrawingFonts();
    QFont f(t.font == "mono" ? "DejaVu Sans Mono" : "DejaVu Sans");
    f.setPixelSize(static_cast<int>(std::lround(t.size * 20)));
    f.setBold(t.bold);
    return QFontMetricsF(f).boundingRect(t.rect, static_cast<int>(t.align) | Qt::TextWordWrap,
                                         t.caption);
}

double Gap(double v, double lo, double hi) {
    return v < lo ? lo - v : v > hi ? v - hi : 0;
}

const QStringList kUnits = {"registri", "upravljačka jedinica", "interfejs"};

// The unit caption a student reads with a line's free end: of the captions naming units, the
// one whose letters stand nearest the end's height, then nearest across.
QString UnitAt(const Layout& lay, const QPointF& end) {
    QString best;
    double bestY = 1e9, bestX = 1e9;
    for (const LayoutItem& it : lay.items) {
        if (!it.isText() || !kUnits.contains(it.caption)) continue;
        const QRectF r = Letters(it);
        const double dy = Gap(end.y(), r.top(), r.bottom());
        const double dx = Gap(end.x(), r.left(), r.right());
        if (dy < bestY || (dy == bestY && dx < bestX)) {
            best = it.caption;
            bestY = dy;
            bestX = dx;
        }
    }
    return best;
}

Layout Load(const char* form) {
    const auto lay = LoadLayout(form);
    if (!lay) qFatal("no layout %s", form);
    return *lay;
}

QFont TextFont(const LayoutItem& t) {
    LoadDrawingFonts();
    QFont f(t.font == "mono" ? "DejaVu Sans Mono" : "DejaVu Sans");
    f.setPixelSize(static_cast<int>(std::lround(t.size * 20)));
    f.setBold(t.bold);
    return f;
}

// A label as a language shows it: its caption and box after the window's Load.
struct Shown {
    QString caption;
    QRectF box;
};
Shown ShownIn(const LayoutItem& it, int code, const char* language) {
    FormState f;
    ApplyWindowCaptions(code, language, f);
    Shown s{it.text(language), it.rect};
    if (const ControlState* c = f.Find(it.name.toStdString())) {
        if (c->caption) s.caption = QString::fromStdString(*c->caption);
        if (c->left) s.box.moveLeft(*c->left);
        if (c->top) s.box.moveTop(*c->top);
        if (c->width) s.box.setWidth(*c->width);
    }
    return s;
}

// The last line of a wrapped text as drawn: where its letters begin and end, and its top.
QRectF LastLine(const LayoutItem& it, const Shown& s) {
    QTextLayout layout(s.caption, TextFont(it));
    QTextOption option(it.align);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    QRectF last;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(s.box.width());
        line.setPosition(QPointF(0, y));
        last = line.naturalTextRect().translated(s.box.topLeft());
        y += line.height();
    }
    layout.endLayout();
    return last;
}

// A line drawn of several items, end to end in the order given.
std::optional<QPolygonF> Path(const Layout& lay, const QStringList& items) {
    QPolygonF path;
    for (const QString& name : items) {
        const LayoutItem* it = lay.find(name);
        if (!it) return std::nullopt;
        QPolygonF pts = it->points;
        if (!path.isEmpty()) {
            if (pts.last() == path.last()) std::reverse(pts.begin(), pts.end());
            if (pts.first() != path.last()) {
                if (path.first() != pts.first() && path.first() != pts.last()) return std::nullopt;
                std::reverse(path.begin(), path.end());
                if (pts.last() == path.last()) std::reverse(pts.begin(), pts.end());
            }
            pts.removeFirst();
        }
        path << pts;
    }
    return path;
}

}  // namespace

class ProcessorDrawingsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The static texts each window draws, as often as it draws them: the names of the lines a
    // student follows, each where it is read.
    void eachWindowDrawsItsStaticTexts() {
        const struct {
            const char* form;
            const char* text;
            int count;
        } texts[] = {
            {"v3_1143", "IVTPREGout", 1},  // the decoder And's output, Label7(0)
            {"v3_1141", "A > B", 1},       // the comparator's output
            {"v3_1111", "0", 1},           // clhalt's mark
            {"v3_1132", "wfc", 2},
            {"v3_1132", "enFFC", 2},
            {"v3_1133", "rd", 2},
            {"v3_1133", "wr", 2},
            {"v3_1133", "rd2", 0},
            {"v3_1133", "wr2", 0},
            // 114 names its lines to the control unit at both ends.
            {"v3_114", "PRINM", 2},
            {"v3_114", "PRINS", 2},
            {"v3_114", "prirr", 2},
            {"v3_114", "PRCOD", 2},
            {"v3_114", "PRADR", 2},
            // 11212 names each operation under the brace and at each of its four slices.
            {"v3_11212", "and", 5},
            {"v3_11212", "or", 5},
            {"v3_11212", "xor", 5},
            {"v3_11212", "not", 5},
        };
        for (const auto& t : texts) {
            QCOMPARE(Drawn(Load(t.form), QString::fromUtf8(t.text)), t.count);
        }
        const Layout lay = Load("v3_1143");
        QVERIFY(lay.find("Label7(0)") && lay.find("Label7(0)")->caption == "IVTPREGout");
    }

    // A unit's caption stands by the lines it is the source or destination of, not by lines of
    // another unit.
    void unitCaptionsStandByTheirLines() {
        const struct {
            const char* form;
            const char* line;
            bool last;  // the line's free end is its last point
            const char* unit;
        } cases[] = {
            // The interrupt unit's lines to the control unit, and IRH from the register file.
            {"v3_114", "Line15(3)", true, "upravljačka jedinica"},    // PRINS
            {"v3_114", "Line14(2)", true, "upravljačka jedinica"},    // PRCOD
            {"v3_114", "Line13(2)", true, "upravljačka jedinica"},    // PRADR
            {"v3_114", "Line10", true, "upravljačka jedinica"},       // prekid
            {"v3_114", "Line13(4)", false, "registri"},               // IRH
            {"v3_114", "Line4", false, "interfejs"},                  // inta
            {"v3_1114", "Line17", false, "registri"},                 // IRH3
            {"v3_1114", "Line18", false, "registri"},                 // IRH2
            {"v3_1114", "Line19", false, "registri"},                 // IRH1
            {"v3_1114", "Line20", false, "registri"},                 // IRH0
            {"v3_1114", "Line10(0)", false, "upravljačka jedinica"},  // PSWin
            {"v3_1114", "Line12", false, "upravljačka jedinica"},     // PRREGin
            {"v3_1143", "Line19", false, "registri"},                 // IRH1
            {"v3_1143", "Line20", false, "registri"},                 // IRH0
        };
        for (const auto& c : cases) {
            const Layout lay = Load(c.form);
            const LayoutItem* w = lay.find(c.line);
            QVERIFY2(w, c.line);
            const QPointF end = c.last ? w->points.last() : w->points.first();
            QVERIFY2(UnitAt(lay, end) == QString::fromUtf8(c.unit),
                     qPrintable(QString("%1 %2: %3").arg(c.form, c.line, UnitAt(lay, end))));
        }
    }

    // Window 1114: each line from the control unit has a caption of its own, level with it:
    // the line runs between its two lines or through its one line, never beside another
    // line's caption.
    void eachControlLineHasItsOwnCaption() {
        const Layout lay = Load("v3_1114");
        QSet<const LayoutItem*> used;
        for (const char* line : {"Line10(0)", "Line12", "Line14(0)", "Line13"}) {
            const double y = lay.find(line)->points.first().y();
            const LayoutItem* own = nullptr;
            for (const LayoutItem& it : lay.items) {
                if (!it.isText() || it.caption != QString::fromUtf8("upravljačka jedinica"))
                    continue;
                const QRectF r = Letters(it);
                if (y > r.top() && y < r.bottom() && r.right() < 1050) own = &it;
            }
            QVERIFY2(own, line);
            QVERIFY2(!used.contains(own), line);
            used.insert(own);
        }
    }

    // In English window 114's "bus control unit" wraps onto two lines: the first stands level
    // with inta, the line it names, and not with inta3 above it.
    void theBusControlUnitStandsByInta() {
        const Layout lay = Load("v3_114");
        FormState e;
        ApplyWindowCaptions(114, "E", e);
        const LayoutItem* label = lay.find("Label3(3)");
        QVERIFY(label);
        const ControlState* moved = e.Find("Label3(3)");
        const double top = moved && moved->top ? *moved->top : label->rect.top();
        const double firstLine = top + label->rect.height() / 4;  // two lines in the box
        const double inta = lay.find("Line4")->points.first().y();
        const double inta3 = lay.find("Line2(7)")->points.first().y();
        QVERIFY2(std::fabs(firstLine - inta) < std::fabs(firstLine - inta3) / 2,
                 qPrintable(QString("first line at %1, inta %2, inta3 %3")
                                .arg(firstLine)
                                .arg(inta)
                                .arg(inta3)));
    }

    // Window 1112's "upravljačka jedinica" stands over REGin and REGout, not on their line,
    // where it read as one phrase with "REGin".
    void theControlUnitStandsOverRegInAndRegOut() {
        const Layout lay = Load("v3_1112");
        const QRectF unit = Letters(*lay.find("Label7(21)"));
        for (const char* name : {"Label7(19)", "Label7(20)"}) {
            const QRectF r = Letters(*lay.find(name));
            QVERIFY2(unit.bottom() <= r.top(), name);
        }
    }

    // Window 11212: the operation lines come from under the control unit's brace, and the
    // title stands inside the frame of the logic block.
    void operationLinesEnterUnderTheBrace() {
        const Layout lay = Load("v3_11212");
        double left = 1e9, right = -1e9, low = -1e9;
        for (int k = 0; k <= 5; ++k) {
            const LayoutItem* b = lay.find(QString("Line48(%1)").arg(k));
            QVERIFY(b);
            for (const QPointF& p : b->points) {
                left = std::min(left, p.x());
                right = std::max(right, p.x());
                low = std::max(low, p.y());
            }
        }
        for (const char* line : {"Line16(0)", "Line17(0)", "Line18(0)", "Line19(0)"}) {
            const QPointF start = lay.find(line)->points.first();
            QVERIFY2(start.x() > left && start.x() < right && start.y() > low, line);
        }
        QRectF frame;
        for (int k = 0; k <= 3; ++k) {
            for (const QPointF& p : lay.find(QString("Line47(%1)").arg(k))->points)
                frame |= QRectF(p, QSizeF(1, 1));
        }
        const QRectF title = Letters(*lay.find("Label2(32)"));
        QVERIFY2(frame.contains(title), "the title of the logic block stands outside its frame");
        // Each slice's operation gates are reached by the lines coming in under the brace: the
        // rows start at the left of the frame, outside it.
        for (const char* line : {"Line16(0)", "Line17(0)", "Line18(0)", "Line19(0)"}) {
            QVERIFY2(std::ranges::any_of(lay.find(line)->points,
                                         [&](const QPointF& p) { return p.x() < frame.left(); }),
                     line);
        }
    }

    // Window 11212 on each of its four pages, as its page handler shows it (the slice links,
    // the ellipsis marks and the operand names of the page) reads as the checker wants.
    void everyPageOfTheLogicBlockPassesTheChecker() {
        QStringList all;
        for (int page = 1; page <= 4; ++page) {
            Layout lay = Load("v3_11212");
            FormState f;
            Flog_ShowPage(page, f);
            for (const auto& [name, state] : f.controls()) {
                const auto at = lay.index.find(QString::fromStdString(name));
                if (at == lay.index.end()) continue;
                LayoutItem& it = lay.items[*at];
                if (state.visible) it.visible = *state.visible;
                if (state.caption && it.isText()) {
                    it.caption = QString::fromStdString(*state.caption);
                    it.captions.clear();
                }
            }
            QVERIFY(lay.find("Label3(0)")->caption == QString("X%1").arg(4 * page - 1));
            for (const QString& fault : CheckLayout(lay))
                all << QString("page %1: ").arg(page) + fault;
        }
        // Each finding on a line of its own: a test message is cut short.
        for (const QString& fault : all) qWarning("%s", qPrintable(fault));
        QVERIFY2(all.isEmpty(), qPrintable(all.value(0)));
    }

    // Window 1122: the instruction lines into the overflow gates of ADD and SUB begin at their
    // names, not as short stubs with the names under the Or gates.
    void addAndSubNameTheirLines() {
        const Layout lay = Load("v3_1122");
        const struct {
            const char* line;
            const char* label;
        } lines[] = {{"Line78", "Label2(72)"}, {"Line79", "Label2(73)"}};
        for (const auto& l : lines) {
            const QPointF start = lay.find(l.line)->points.first();
            const LayoutItem* name = lay.find(l.label);
            // The nearest text to the line's free end is its name.
            double nearest = 1e9;
            const LayoutItem* which = nullptr;
            for (const LayoutItem& it : lay.items) {
                if (!it.isText() || !it.visible) continue;
                const QRectF r = Letters(it);
                const double d = std::hypot(Gap(start.x(), r.left(), r.right()),
                                            Gap(start.y(), r.top(), r.bottom()));
                if (d < nearest) {
                    nearest = d;
                    which = &it;
                }
            }
            QVERIFY2(which == name, l.line);
            QVERIFY2(nearest < 5 * 15, l.line);
        }
    }

    // Window 113: the branch of bus M into the MAR and MDR block ends in one arrow head, its
    // drawn barbs along the sides of the arrow glyph.
    void theBranchIntoMarAndMdrHasOneArrowHead() {
        const Layout lay = Load("v3_113");
        const QRectF glyph = lay.find("Label29(0)")->rect;
        const QPointF tip(glyph.center().x(), glyph.bottom());
        for (const char* barb : {"Line19(1)", "Line20(0)"}) {
            const LayoutItem* b = lay.find(barb);
            QVERIFY(b);
            QCOMPARE(b->points.last(), tip);
            QCOMPARE(b->points.first().y(), glyph.top());
        }
    }

    // Window 1143: the bit names of M behind the buffers are as large as its other small names
    // and stand each on the same side of its line, the left.
    void theBitNamesOfMStandAlike() {
        const Layout lay = Load("v3_1143");
        const struct {
            const char* name;
            const char* line;
        } bits[] = {{"M15", "Line27(9)"},
                    {"M3", "Line27(16)"},
                    {"M2", "Line27(14)"},
                    {"M1", "Line27(11)"},
                    {"M0", "Line27(8)"}};
        for (const auto& b : bits) {
            const LayoutItem* text = nullptr;
            for (const LayoutItem& it : lay.items)
                if (it.kind == Kind::Text && it.caption == b.name) text = &it;
            QVERIFY2(text, b.name);
            QVERIFY2(text->size >= 7, b.name);
            const double x = lay.find(b.line)->points.first().x();
            const QRectF r = Letters(*text);
            QVERIFY2(r.right() < x && x - r.right() < 5 * 15, b.name);
        }
    }

    // Window 11214 page 1 shows bits 3 to 0: the bits it hides lie between the high-byte cell
    // and bit 3's cell, and the ellipsis stands there.
    void theHiddenBitsStandBetweenTheHighCellAndBit3() {
        const Layout lay = Load("v3_11214");
        QVector<double> gates;
        for (const LayoutItem& it : lay.items)
            if (it.kind == Kind::Gate) gates << it.rect.center().x();
        std::sort(gates.begin(), gates.end());
        // Five cells of five gates each, left to right: the high cell first.
        QCOMPARE(gates.size(), 25);
        const QRectF dots = lay.find("Image3(0)")->rect;
        double highRight = -1e9, aLeft = 1e9;
        for (const LayoutItem& it : lay.items) {
            if (it.kind != Kind::Gate) continue;
            if (it.rect.center().x() <= gates[4]) highRight = std::max(highRight, it.rect.right());
            if (it.rect.center().x() >= gates[5] && it.rect.center().x() <= gates[9])
                aLeft = std::min(aLeft, it.rect.left());
        }
        QVERIFY2(dots.left() >= highRight && dots.right() <= aLeft,
                 qPrintable(QString("dots %1..%2, high cell ends %3, bit 3's begins %4")
                                .arg(dots.left())
                                .arg(dots.right())
                                .arg(highRight)
                                .arg(aLeft)));
    }

    // A line between two units shows who drives it by its heads: one toward each unit that
    // reads it, none toward a unit that only drives it. A head turned the other way, or one
    // missing, fails. Where the line meets a block, it meets the one named: the block whose own
    // window receives or drives the line.
    void eachLineAtABlockShowsWhoDrivesIt() {
        const struct {
            const char* form;
            QStringList items;  // from the first end to the last
            const char* block;  // the block at one of its ends, or none
            bool towardFirst, towardLast;
        } lines[] = {
            // 11: the control unit drives the executing unit and reads nothing of it; it drives
            // and reads the register file, the bus interface (run) and the interrupts (prirr,
            // prekid and the internal requests), the last on two lines.
            {"v3_11", {"Line24(0)"}, "Image8", false, true},
            {"v3_11", {"Line24(1)"}, "Image7", false, true},
            {"v3_11", {"Line24(5)"}, "Image8", false, true},
            {"v3_11", {"Line24(2)", "Line24(3)"}, "Image8", true, true},
            {"v3_11", {"Line24(4)", "Line24(12)"}, "Image8", true, true},
            // 111: the register file loads from M and drives it; the stub reaches the L1 and
            // L0 block, whose flags load from M4 and M5 and drive them.
            {"v3_111", {"Line14(0)"}, "Image3", true, true},
            // 113: MARout and MDRout drive M from the register block, which MARin and MDRin
            // load from it; FCBUS comes in to the synchronisation, where FFC samples it.
            {"v3_113", {"Line5(8)"}, "Image6", true, true},
            {"v3_113", {"Line11(0)", "Line11(1)"}, "Image8", true, false},
            // 114: IMR drives M through IMRIMout and loads from it; IVTP loads from M through
            // IVTPIMin and drives it; IRH comes in to the internal interrupts' decoder.
            {"v3_114", {"Line22(1)", "Line22(0)"}, "Image8", true, true},
            {"v3_114", {"Line23(1)", "Line23(0)"}, "Image10", true, true},
            {"v3_114", {"Line13(4)"}, "Image9(0)", false, true},
        };
        const double slack = 2 * 15;
        for (const auto& l : lines) {
            const Layout lay = Load(l.form);
            const QString who = QString("%1 %2").arg(l.form, l.items.join("+"));
            const auto path = Path(lay, l.items);
            QVERIFY2(path, qPrintable(who + ": not one line"));
            if (l.block) {
                const LayoutItem* b = lay.find(l.block);
                QVERIFY2(b, qPrintable(who));
                const QRectF r = b->rect;
                bool onEdge = false;
                for (const QPointF& e : {path->first(), path->last()})
                    onEdge = onEdge || (r.adjusted(-slack, -slack, slack, slack).contains(e) &&
                                        !r.adjusted(slack, slack, -slack, -slack).contains(e));
                QVERIFY2(onEdge, qPrintable(who + ": no end of it on " + l.block));
            }
            bool toFirst = false, toLast = false;
            for (const ArrowHead& h : ArrowHeads(lay)) {
                const QPointF way = h.caption == ">"   ? QPointF(1, 0)
                                    : h.caption == "<" ? QPointF(-1, 0)
                                    : h.caption == "^" ? QPointF(0, -1)
                                                       : QPointF(0, 1);
                for (int k = 0; k + 1 < path->size(); ++k) {
                    const QPointF a = path->at(k), b = path->at(k + 1);
                    if (!QRectF(a, b)
                             .normalized()
                             .adjusted(-slack, -slack, slack, slack)
                             .contains(h.rect.center()))
                        continue;
                    const QPointF along = b - a;
                    const double cos = QPointF::dotProduct(way, along) / QLineF(a, b).length();
                    if (cos > 0.9) toLast = true;
                    if (cos < -0.9) toFirst = true;
                }
            }
            QVERIFY2(toFirst == l.towardFirst,
                     qPrintable(who + (toFirst ? ": a head toward its first end"
                                               : ": no head toward its first end")));
            QVERIFY2(toLast == l.towardLast,
                     qPrintable(who + (toLast ? ": a head toward its last end"
                                              : ": no head toward its last end")));
        }
    }

    // Window 1131: each bus's value stands by the bus's name, a blank or two after the last
    // line of the name ("ABUS15 ... ABUS0 0151"), in every language; not on the stub under the
    // register's output buffer, where it read as the register's output while the buffer is shut.
    void theBusValuesOfMarAndMdrStandByTheBusNames() {
        const Layout lay = Load("v3_1131");
        const struct {
            const char* value;
            const char* name;
        } pairs[] = {{"Label22(6)", "Label2(2)"},
                     {"Label22(8)", "Label2(3)"},
                     {"Label22(7)", "Label2(6)"},
                     {"Label22(9)", "Label2(0)"}};
        for (const char* language : {"S_CE", "S", "E"}) {
            for (const auto& p : pairs) {
                const LayoutItem* value = lay.find(p.value);
                const LayoutItem* name = lay.find(p.name);
                QVERIFY2(value && name, p.value);
                const QRectF last = LastLine(*name, ShownIn(*name, 1131, language));
                const Shown v = ShownIn(*value, 1131, language);
                const double blank = QFontMetricsF(TextFont(*name)).horizontalAdvance(' ');
                const double gap = v.box.left() - last.right();
                const QString who = QString("%1 (%2) after %3").arg(p.value, language, p.name);
                QVERIFY2(std::fabs(v.box.top() - last.top()) <= 15,
                         qPrintable(who + ": not on the name's last line"));
                QVERIFY2(gap >= blank && gap <= 3 * blank,
                         qPrintable(who + QString(": %1 twips from it").arg(gap)));
            }
        }
    }
};

QTEST_MAIN(ProcessorDrawingsTest)
#include "processor_drawings_test.moc"
