/*
 * Checks the drawn layouts of the signal pages, the micro-operation pages and the branch strips
 * against the core tables that describe their rows. Each check loads a layout by its form name,
 * walks the rows the core returns, and looks up layout items by the wire or label names those rows
 * give. Collapsed or grouped inputs must stand between a pair of ellipsis items whose index comes
 * from a per-page map. Column heads of pages 1152 and 1154 must each open a new column. The gates
 * of both branch strips must lie on exactly two heights.
 */
#include "gui/windows/signal_page_layout.h"

#include <QtTest>
#include <map>
#include <set>

#include "core/painters/micro_op_pages.h"
#include "core/painters/signal_pages.h"
#include "gui/windows/layout.h"

using namespace drimo;
using namespace drimo::gui;

namespace {

// The view carries its length, so the conversion uses it rather than relying on a terminating
// null.
QString Name(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// The marks above and below a collapsed (or grouped) input: vertical ellipses in the caption
// column, between the input and its neighbours, so the gap shows many inputs stand there.
void CheckMarks(const Layout& lay, const QString& form, const QString& line, int k,
                const QString& before, const QString& after) {
    // The wire's first point fixes the input's height and the left edge of its drawing; the marks
    // are measured against that point.
    const LayoutItem* wire = lay.find(line);
    QVERIFY2(wire && !wire->points.isEmpty(), qPrintable(form + " " + line));
    const double y = wire->points.front().y();
    const double x = wire->points.front().x();
    // The pair of marks is found by index alone: "Image3(k)" stands above and "Image2(k)" below,
    // with k supplied by the caller's map.
    const LayoutItem* above = lay.find(QString("Image3(%1)").arg(k));
    const LayoutItem* below = lay.find(QString("Image2(%1)").arg(k));
    QVERIFY2(above && below, qPrintable(form + ": no ellipsis marks around " + line));
    QCOMPARE(above->caption, QString::fromUtf8("\u22ee"));
    QCOMPARE(below->caption, QString::fromUtf8("\u22ee"));
    // Each mark must clear the wire by at least 60 layout units. With the wire at y = 1000, the
    // upper mark's bottom must be at most 940 and the lower mark's top at least 1060.
    QVERIFY2(above->rect.bottom() <= y - 60 && below->rect.top() >= y + 60,
             qPrintable(form + ": marks of " + line + " not above and below it"));
    QVERIFY2(above->rect.right() <= x && below->rect.right() <= x,
             qPrintable(form + ": marks of " + line + " not in the caption column"));
    // The neighbours are the inputs just before and after in the row. Their first points must lie
    // above the upper mark and below the lower one, so the marks fill the gap between them.
    const LayoutItem* prev = lay.find(before);
    const LayoutItem* next = lay.find(after);
    QVERIFY(prev && next);
    QVERIFY2(prev->points.front().y() < above->rect.top() &&
                 next->points.front().y() > below->rect.bottom(),
             qPrintable(form + ": marks of " + line + " not between its neighbours"));
}

}  // namespace

class SignalPageLayoutTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Called once before the test functions run; its result is discarded.
    void initTestCase() { (void)DrawnForms(); }

    // Every collapsed input of the three signal pages, by the k of its marks.
    void collapsedInputsStandBetweenEllipsisMarks() {
        // For each page: its form, the function that yields its rows, and the mark index for each
        // signal that has a collapsed input.
        const struct {
            const char* form;
            std::span<const SignalPageRow> (*rows)();
            std::map<std::string_view, int> marks;
        } pages[] = {
            {"v3_1152",
             &HardwiredPuSignalsPage2,
             {{"REGout", 0}, {"REGin", 1}, {"regsel1", 2}, {"regsel2", 3}, {"ldpsw", 4}}},
            {"v3_1153",
             &HardwiredPuSignalsPage1,
             {{"Yin", 0}, {"Xin", 1}, {"trans", 2}, {"MARin", 3}, {"ALUSHIFTout", 4}}},
            {"v3_1154",
             &HardwiredCuOwnSignals,
             {{"brprekid", 0},
              {"val00", 1},
              {"brbezusl", 2},
              {"val9A", 3},
              {"val9E", 4},
              {"valC3", 5}}},
        };
        // Every input flagged as collapsed must have its signal in the map, and the count found
        // must equal the map's size. An unlisted collapsed input fails the contains check; a
        // listed signal with no collapsed input leaves the count short.
        for (const auto& p : pages) {
            const auto lay = LoadLayout(p.form);
            QVERIFY(lay);
            int found = 0;
            for (const SignalPageRow& row : p.rows()) {
                for (std::size_t i = 0; i < row.inputs.size(); ++i) {
                    if (row.inputs[i].step != kCollapsedInput) continue;
                    // A collapsed input needs a neighbour on each side; the check also keeps the
                    // indices i - 1 and i + 1 inside the row.
                    QVERIFY(i > 0 && i + 1 < row.inputs.size());
                    QVERIFY2(p.marks.contains(row.signal), row.signal.data());
                    CheckMarks(*lay, p.form, Name(row.inputs[i].line), p.marks.at(row.signal),
                               Name(row.inputs[i - 1].line), Name(row.inputs[i + 1].line));
                    // A failed QVERIFY inside CheckMarks returns only from the helper, so the
                    // failure is checked here to stop the test.
                    if (QTest::currentTestFailed()) return;
                    ++found;
                }
            }
            QCOMPARE(found, static_cast<int>(p.marks.size()));
        }
    }

    // The grouped inputs of the vertical units' operation pages.
    void groupedInputsStandBetweenEllipsisMarks() {
        // One map serves both forms, and the count is summed over them, so the five grouped inputs
        // may be split in any way between v3_1172 and v3_1173.
        const std::map<std::string_view, int> marks = {
            {"REGin", 0}, {"regsel1", 1}, {"ldpsw", 2}, {"ALUSHIFTout", 3}, {"Xin", 4}};
        int found = 0;
        for (const char* form : {"v3_1172", "v3_1173"}) {
            const OpPage* page = FindMicroOpPage(form);
            QVERIFY(page);
            const auto lay = LoadLayout(form);
            QVERIFY(lay);
            for (const OpRow& row : page->rows) {
                const auto in = row.Inputs();
                for (std::size_t i = 0; i < in.size(); ++i) {
                    if (in[i].op != kGroupedOp) continue;
                    QVERIFY(i > 0 && i + 1 < in.size());
                    QVERIFY2(marks.contains(row.caption), row.caption.data());
                    CheckMarks(*lay, form, Name(in[i].line), marks.at(row.caption),
                               Name(in[i - 1].line), Name(in[i + 1].line));
                    if (QTest::currentTestFailed()) return;
                    ++found;
                }
            }
        }
        QCOMPARE(found, static_cast<int>(marks.size()));
    }

    // Pages 1152 and 1154 stand in the five columns the windows give them, in this order.
    void signalsStandInTheirColumns() {
        const struct {
            const char* form;
            std::span<const SignalPageRow> (*rows)();
            std::set<std::string_view> heads;
        } pages[] = {
            {"v3_1152",
             &HardwiredPuSignalsPage2,
             {"PCout", "REGout", "SPin", "regsel2", "INTREGout"}},
            {"v3_1154", &HardwiredCuOwnSignals, {"brbezusl", "brprcod", "brnvf", "val9A", "valC6"}},
        };
        for (const auto& p : pages) {
            const auto lay = LoadLayout(p.form);
            QVERIFY(lay);
            // The column starts at -1, so the first row must be a head; a non-head first row would
            // need its left edge to equal -1.
            double column = -1;
            double lastY = 0;
            int columns = 0;
            for (const SignalPageRow& row : p.rows()) {
                const LayoutItem* name = lay->find(Name(row.nameLabel));
                QVERIFY2(name, row.signal.data());
                const bool head = p.heads.contains(row.signal);
                // A head must start right of the previous column's left edge. Every other row must
                // share that edge and stand lower than the row before it. For example, a head at
                // left 3000 after a column at 100 passes, and the next non-head must then also
                // have left 3000.
                if (head) {
                    QVERIFY2(name->rect.left() > column,
                             qPrintable(QString(p.form) + ": " + Name(row.signal) +
                                        " does not open a new column"));
                    column = name->rect.left();
                    ++columns;
                } else {
                    QVERIFY2(name->rect.left() == column && name->rect.top() > lastY,
                             qPrintable(QString(p.form) + ": " + Name(row.signal) +
                                        " is not below the signal before it"));
                }
                // Updated on every row, heads too, so the first row of a new column is compared
                // only with the rows after it.
                lastY = name->rect.top();
            }
            // Exactly five heads must be met, one per column.
            QCOMPARE(columns, 5);
        }
    }

    // The branch strips are rows across: the last column's lone gate stands on the first row,
    // not between the rows beside it, where it reads as a gate of neither.
    void branchStripsAreRowsAcross() {
        for (const char* form : {"v3_1164p", "v3_1174p"}) {
            const auto lay = LoadLayout(form);
            QVERIFY(lay);
            // Gate tops are compared as exact doubles; two gates count as one height only when
            // their tops are equal.
            std::set<double> tops;
            int gates = 0;
            for (const LayoutItem& it : lay->items) {
                if (it.kind != LayoutItem::Kind::Gate) continue;
                tops.insert(it.rect.top());
                ++gates;
            }
            // All eleven gates must share just two distinct tops, so the last column's lone gate
            // has to sit on one of the two row heights.
            QCOMPARE(gates, 11);
            QVERIFY2(tops.size() == 2,
                     qPrintable(QString("%1: gates on %2 heights").arg(form).arg(tops.size())));
        }
    }
};

QTEST_MAIN(SignalPageLayoutTest)
#include "signal_page_layout_test.moc"
