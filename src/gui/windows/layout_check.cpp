#include "gui/windows/layout_check.h"

#include <QFontMetricsF>
#include <QLineF>
#include <cmath>

#include "core/painters/required_controls.h"
#include "core/windows/window_captions.h"
#include "core/windows/window_table.h"

namespace drimo::gui {

namespace {

using Kind = LayoutItem::Kind;

constexpr double kGrid = 15;
constexpr double kNear = 1;  // twips of rounding allowed when points meet

const QStringList kLanguages = {"S_CE", "S", "E"};

QString Who(const LayoutItem& it) {
    if (!it.name.isEmpty()) return it.name;
    if (!it.id.isEmpty()) return it.id;
    const QString kinds[] = {"wire",  "bus", "label", "text", "shape",    "rect",  "image",
                             "frame", "dot", "gate",  "box",  "register", "option"};
    QString s = kinds[static_cast<int>(it.kind)];
    if (it.isText()) s += " \"" + it.caption + "\"";
    if (it.isWire())
        s += QString(" at %1,%2").arg(it.points.first().x()).arg(it.points.first().y());
    else
        s += QString(" at %1,%2").arg(it.rect.left()).arg(it.rect.top());
    return s;
}

bool OnGrid(double v) {
    return std::fabs(std::remainder(v, kGrid)) < 0.01;
}

bool IsArrow(const QString& caption) {
    return caption == "<" || caption == ">" || caption == "^" || caption == "v";
}

QFont Font(const LayoutItem& it) {
    LoadDrawingFonts();
    QFont f(it.font == "mono" ? "DejaVu Sans Mono" : "DejaVu Sans");
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(it.size * 20))));
    f.setBold(it.bold);
    return f;
}

bool IsValueColour(const QColor& c) {
    if (c.alpha() == 0) return false;
    const QRgb v = c.rgb() & 0xffffff;
    return v == 0xff0000 || v == 0x0000ff || v == 0x808000 || v == 0xc0c0c0;
}

// Distance from a point to a segment.
double Distance(const QPointF& p, const QLineF& s) {
    const QPointF d = s.p2() - s.p1();
    const double len2 = d.x() * d.x() + d.y() * d.y();
    double t = len2 == 0 ? 0 : ((p - s.p1()).x() * d.x() + (p - s.p1()).y() * d.y()) / len2;
    t = std::clamp(t, 0.0, 1.0);
    return QLineF(p, s.p1() + t * d).length();
}

// The rectangle a segment's stroke covers.
QRectF Stroke(const QLineF& s, double penPx) {
    const double h = penPx * 15 / 2;
    return QRectF(s.p1(), s.p2()).normalized().adjusted(-h, -h, h, h);
}

struct DrawnText {
    QString who;
    QString frame;
    QRectF box;
};

}  // namespace

QStringList CheckLayout(const Layout& lay) {
    QStringList faults;
    const auto fault = [&](const LayoutItem& it, const QString& what) {
        faults << Who(it) + ": " + what;
    };
    const QRectF area(0, 0, lay.width, lay.height);

    // The captions a window's Load puts in each language, and where English moves them.
    const SchematicWindow* window = FindWindowByForm(lay.form.toStdString());
    QHash<QString, CaptionChange> changes;
    if (window != nullptr && window->form == lay.form.toStdString()) {
        for (const CaptionChange& c : WindowCaptions(window->code)) {
            changes.insert(QString::fromUtf8(c.control.data(), static_cast<int>(c.control.size())),
                           c);
        }
    }

    QVector<QLineF> segments;  // every wire and bus segment
    QVector<int> owner;
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& it = lay.items[i];
        for (int k = 0; !it.slant && k + 1 < it.points.size(); ++k) {
            segments << QLineF(it.points[k], it.points[k + 1]);
            owner << i;
        }
    }

    QVector<DrawnText> texts;
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& it = lay.items[i];
        // Where the item lies.
        const QRectF bounds = it.isWire() ? it.points.boundingRect() : it.rect;
        if (!area.contains(bounds.adjusted(0.1, 0.1, -0.1, -0.1)))
            fault(it, "outside the client area");

        // The grid; block pictures and option buttons lie where they are given.
        bool grid = true;
        for (const QPointF& p : it.points) grid = grid && OnGrid(p.x()) && OnGrid(p.y());
        if (!it.isWire() && it.kind != Kind::Image && it.kind != Kind::Option) {
            const QRectF& r = it.rect;
            grid = grid && OnGrid(r.left()) && OnGrid(r.top()) && OnGrid(r.right()) &&
                   OnGrid(r.bottom());
            if (it.kind == Kind::Dot) grid = OnGrid(r.center().x()) && OnGrid(r.center().y());
        }
        if (!grid) fault(it, "off the 15-twip grid");

        if (it.isWire() && !it.slant && it.visible) {
            for (int k = 0; k + 1 < it.points.size(); ++k) {
                const QPointF a = it.points[k], b = it.points[k + 1];
                if (a.x() != b.x() && a.y() != b.y()) fault(it, "a slanted segment");
                if (a == b) fault(it, "an empty segment");
            }
        }
        if (it.name.isEmpty() && (IsValueColour(it.colour) || IsValueColour(it.fill))) {
            fault(it, "a value colour in the static drawing");
        }

        // Texts: each language must fit its box; remember where each is drawn. An option's
        // caption stands beside its mark.
        if ((it.isText() && !IsArrow(it.caption)) || it.kind == Kind::Option) {
            const QFontMetricsF fm(Font(it));
            for (const QString& lang : kLanguages) {
                QString caption = it.text(lang);
                QRectF box = it.kind == Kind::Option ? it.optionCaption() : it.rect;
                if (auto c = changes.find(it.name); c != changes.end()) {
                    const std::string_view t = lang == "E"   ? c->e
                                               : lang == "S" ? c->s
                                                             : std::string_view();
                    if (!t.empty())
                        caption = QString::fromUtf8(t.data(), static_cast<int>(t.size()));
                    for (const CaptionMove& m : c->moves) {
                        if (lang != "E") break;
                        if (m.property == CaptionMoveProperty::Left) box.moveLeft(m.english);
                        if (m.property == CaptionMoveProperty::Top) box.moveTop(m.english);
                        if (m.property == CaptionMoveProperty::Width) box.setWidth(m.english);
                    }
                }
                caption = caption.trimmed();
                if (caption.isEmpty()) continue;
                // A value label also shows "highZ" while its bus is undriven.
                if (it.kind == Kind::Label && it.font == "mono" && caption.size() < 5)
                    caption = "highZ";
                const int flags = static_cast<int>(it.align) | Qt::TextWordWrap;
                const QRectF drawn = fm.boundingRect(box, flags, caption);
                // A pixel of height to spare: the font's line leaves room above and below the
                // letters.
                if (drawn.width() > box.width() + 1 || drawn.height() > box.height() + kGrid) {
                    fault(it, "\"" + caption + "\" (" + lang + ") does not fit its box");
                }
                texts.push_back({Who(it) + " (" + lang + ")", it.parent,
                                 drawn.intersected(box.adjusted(-1e4, 0, 1e4, 0))});
                texts.back().who = Who(it);
                texts.back().box = drawn;
                if (it.kind == Kind::Option) texts.back().box = drawn.united(it.optionMark());
                texts.back().frame = it.parent + "|" + lang;
            }
        }
    }

    // Wire ends: each ends on something, and a branch has its dot.
    QVector<QPointF> dots;
    for (const LayoutItem& it : lay.items) {
        if (it.kind == Kind::Dot || (it.kind == Kind::Shape && it.shape == "dot"))
            dots << it.rect.center();
    }
    const auto hasDot = [&](const QPointF& p) {
        for (const QPointF& d : dots) {
            if (QLineF(d, p).length() <= kGrid) return true;
        }
        return false;
    };
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& it = lay.items[i];
        // A bus may end in the open: it goes on beyond the window.
        if (it.kind != Kind::Wire || it.slant || !it.visible) continue;
        for (const QPointF& end : {it.points.first(), it.points.last()}) {
            bool ends = false;
            int meeting = 0;      // other wires ending here
            bool branch = false;  // ends inside another wire's segment
            for (int s = 0; s < segments.size(); ++s) {
                if (owner[s] == i || Distance(end, segments[s]) > kNear) continue;
                ends = true;
                const bool atEnd = QLineF(end, segments[s].p1()).length() <= kNear ||
                                   QLineF(end, segments[s].p2()).length() <= kNear;
                if (atEnd) {
                    ++meeting;
                } else {
                    branch = true;
                }
            }
            // Two wires meeting end to end are one wire; a third makes a branch.
            if ((branch || meeting >= 2) && !hasDot(end)) {
                fault(it, QString("no junction dot at %1,%2").arg(end.x()).arg(end.y()));
            }
            for (const LayoutItem& other : lay.items) {
                if (ends) break;
                if (other.isWire() || other.kind == Kind::Frame) continue;
                // A wire ends at a pin, a block edge, a dot, an arrow head or beside its name.
                const double slack = other.isText() ? 120 : 30;
                if (other.rect.adjusted(-slack, -slack, slack, slack).contains(end)) ends = true;
            }
            if (!ends) fault(it, QString("a dangling end at %1,%2").arg(end.x()).arg(end.y()));
        }
    }

    // Drawn texts: never over each other, across a block's edge or on a bus.
    QVector<const LayoutItem*> blocks;
    for (const LayoutItem& it : lay.items) {
        if (it.kind == Kind::Image) blocks << &it;
    }
    for (int a = 0; a < texts.size(); ++a) {
        const DrawnText& t = texts[a];
        for (int b = a + 1; b < texts.size(); ++b) {
            if (texts[b].frame != t.frame || texts[b].who == t.who) continue;
            const QRectF o = t.box.intersected(texts[b].box);
            // A pixel of the lines' spare room may overlap; the letters do not.
            if (o.width() > 1 && o.height() > kGrid) {
                faults << t.who + ": drawn over " + texts[b].who + " (" + t.frame.section('|', 1) +
                              ")";
            }
        }
        for (const LayoutItem* blk : blocks) {
            if (t.frame.section('|', 0, 0) != blk->parent) continue;
            const QRectF o = t.box.intersected(blk->rect);
            if (!o.isEmpty() && !blk->rect.adjusted(-15, -15, 15, 15).contains(t.box)) {
                faults << t.who + ": across the edge of block " + blk->name;
            }
        }
        for (int s = 0; s < segments.size(); ++s) {
            const LayoutItem& w = lay.items[owner[s]];
            if (w.kind != Kind::Bus) continue;
            const QRectF o = t.box.intersected(Stroke(segments[s], w.pen + 2));
            if (o.width() > 1 && o.height() > 1) faults << t.who + ": drawn on bus " + Who(w);
        }
    }
    // What the window's Part names must be drawn: its blocks and its painted controls.
    QStringList required;
    if (window != nullptr && window->form == lay.form.toStdString()) {
        for (const WindowBlock& b : window->blocks)
            required << QString::fromUtf8(b.control.data(), static_cast<int>(b.control.size()));
    }
    for (std::string_view n : RequiredControls(lay.form.toStdString())) {
        required << QString::fromUtf8(n.data(), static_cast<int>(n.size()));
    }
    for (const QString& n : required) {
        if (lay.find(n) == nullptr) faults << n + ": named for the window but not drawn";
    }
    faults.removeDuplicates();
    return faults;
}

}  // namespace drimo::gui
