/*
 * Draws one form's schematic from its loaded layout, in twips scaled to fit the widget, and turns
 * mouse and keys on it into the form's clicks. The painter gets toWidget() once, so every item,
 * pen width and font size is given in twips, and hit tests map the mouse back through the inverse
 * of the same transform. A ViewSource supplies the form's live state, its block list and which
 * blocks act; that state overrides the layout's colours, visibility, enabling and captions at
 * paint time. Clicks leave through the on…Click callbacks, and a PageOptionKeys overlay sends
 * keyboard choices down the same path.
 */
#include "gui/windows/schematic_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <cmath>

#include "core/windows/detail_frames.h"
#include "core/windows/form_state.h"
#include "core/windows/option_mark.h"
#include "core/windows/schematic_windows.h"
#include "core/windows/window_table.h"
#include "gui/app/twips.h"
#include "gui/windows/drawn_text.h"
#include "gui/windows/item_facing.h"

namespace drimo::gui {

namespace {

// Pixel amounts are multiplied by this to become twips. At the size hint the scale is 1/kTwips, so
// a 1 px pen of kTwips twips lands on exactly one device pixel.
constexpr double kTwips = kTwipsPerPixel;  // per pixel, for scaling
const QColor kStatic(64, 64, 64);
const QColor kBlockFill(236, 241, 248);
const QColor kBlockHover(214, 226, 242);
const QColor kGreyText(150, 150, 150);
const QColor kEdge(40, 40, 40);

QColor FromRgb(Rgb c) {
    return QColor(RgbRed(c), RgbGreen(c), RgbBlue(c));
}

// The size is set in pixels of the twips canvas, so a 9 point font becomes 180 twips and then
// shrinks with the drawing. The result is never below 1, even at 0 points. Only "mono" picks the
// monospaced family; any other name gets the sans one.
QFont TextFont(const QString& family, double points, bool bold) {
    LoadDrawingFonts();
    QFont f(family == "mono" ? "DejaVu Sans Mono" : "DejaVu Sans");
    // Points at 96 dpi, in twips: one point is 20 twips.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20))));
    f.setBold(bold);
    return f;
}

// The width is given in screen pixels at natural size and stored in twips, the unit the painter
// draws in.
QPen LinePen(const QColor& c, double px) {
    QPen pen(c, px * kTwips);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// An arrow head at a wire's end; on a bus it is wider than the bus and has a dark edge.
void DrawArrow(QPainter& p, const QRectF& r, const QString& dir, const QColor& c, bool outline) {
    // Only an outlined arrow, the bus kind, gets the 1 px dark edge; a plain arrow is fill alone.
    p.setPen(outline ? LinePen(kEdge, 1) : QPen(Qt::NoPen));
    p.setBrush(c);
    p.drawPolygon(ArrowTriangle(r, dir, outline));
}

void DrawGate(QPainter& p, const LayoutItem& g, const QColor& colour) {
    // The gate is built in its unturned box, and the Facing transform is combined with the view's
    // transform to turn it into place. save/restore keep that turn from reaching later items.
    const QRectF r = Unturned(g.rect, g.facing);
    const QRectF body = GateBody(r, g.gate, !g.inverted.isEmpty());
    p.save();
    p.setTransform(Facing(g.rect, g.facing), true);
    p.setPen(LinePen(colour, g.pen));
    p.setBrush(g.fill);
    p.drawPath(GatePath(body, g.gate));
    p.setBrush(Qt::white);
    // A negated gate type gets a bubble at its output, and each index in inverted gets one at that
    // input, filled white over the body.
    if (GateNegated(g.gate)) p.drawEllipse(GateOutputBubble(body, r));
    for (int i : g.inverted) p.drawEllipse(GateInputBubble(r, i, g.inputs));
    p.restore();
}

// Multiplexer, decoder, comparator, adder and ALU outlines with their label.
void DrawBox(QPainter& p, const LayoutItem& b, const QColor& colour) {
    const QPolygonF outline = BoxOutline(Unturned(b.rect, b.facing), b.box);
    p.save();
    p.setTransform(Facing(b.rect, b.facing), true);
    p.setPen(LinePen(colour, b.pen));
    p.setBrush(b.fill);
    p.drawPolygon(outline);
    p.restore();
    // The caption is drawn after restore, in the unturned item rect, so its text stays upright
    // whatever the box faces.
    if (!b.caption.isEmpty()) {
        p.setPen(kStatic);
        p.setFont(TextFont("sans", b.size, false));
        p.drawText(b.rect, Qt::AlignCenter | Qt::TextWordWrap, b.caption);
    }
}

// The bar over an active-low name, filled on whole device pixels so it stays one crisp line at
// every scale.
void DrawBar(QPainter& p, const QRectF& bar, const QColor& c) {
    if (bar.isEmpty()) return;
    // The bar is mapped to device pixels and its edges are rounded there. Device top 10.6 and
    // bottom 10.9 round to 11 and 11, and the height is raised from 0 to 1, so the bar never
    // disappears.
    const QRectF d = p.transform().mapRect(bar);
    const double top = std::round(d.top());
    const QRect px(static_cast<int>(std::round(d.left())), static_cast<int>(top),
                   static_cast<int>(std::round(d.right()) - std::round(d.left())),
                   std::max(1, static_cast<int>(std::round(d.bottom()) - top)));
    p.save();
    // With the transform reset the rect is in device pixels, and antialiasing is off so the edges
    // are not blurred across two rows.
    p.resetTransform();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(px, c);
    p.restore();
}

// A register or flip-flop: its name inside, its inputs labelled at their pins on the left (the
// active-low reset with its inversion circle), its outputs on the right.
void DrawRegister(QPainter& p, const LayoutItem& reg, const QColor& colour) {
    const QRectF r = reg.rect;
    p.setPen(LinePen(colour, reg.pen));
    p.setBrush(reg.fill);
    p.drawRect(r);
    p.setPen(kStatic);
    p.setFont(TextFont("sans", reg.size, true));
    p.drawText(r, Qt::AlignCenter, reg.caption);
    const QFont pinFont = PinFont();
    p.setFont(pinFont);
    for (const DrawnPin& pin : RegisterPins(reg)) {
        // A clock pin has no label: it is a triangle 90 twips deep and 120 tall on the left edge.
        // The pen goes back to kStatic so the next pin's text keeps its colour.
        if (pin.clock) {
            QPolygonF tri;
            tri << QPointF(r.left(), pin.y - 60) << QPointF(r.left() + 90, pin.y)
                << QPointF(r.left(), pin.y + 60);
            p.setPen(LinePen(colour, 1));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(tri);
            p.setPen(kStatic);
            continue;
        }
        p.drawText(pin.box, static_cast<int>(pin.align), pin.text);
        if (pin.barred) DrawBar(p, OverlineBar(pinFont, pin.box, pin.align, pin.text), kStatic);
        // The inversion circle is drawn after the label, in the register's line colour, then the
        // text pen is restored.
        if (!pin.circle.isEmpty()) {
            p.setPen(LinePen(colour, reg.pen));
            p.setBrush(Qt::white);
            p.drawEllipse(pin.circle);
            p.setPen(kStatic);
        }
    }
}

// An option button's round mark, filled in the middle while the option is the chosen one.
void DrawOptionMark(QPainter& p, const LayoutItem& o, bool chosen, const QColor& mark) {
    const QRectF r = o.optionMark();
    p.setPen(LinePen(kStatic, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(r);
    if (!chosen) return;
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    // 28% of the width comes off each side, so a 200-twip mark gets an 88-twip dot in its middle.
    const double inset = r.width() * 0.28;
    p.drawEllipse(r.adjusted(inset, inset, -inset, -inset));
}

}  // namespace

QString SchematicSource::Language() const {
    return QString::fromStdString(*windows_.language);
}

const FormState* SchematicSource::State(const QString& form) const {
    return windows_.Form(form.toStdString());
}

QStringList SchematicSource::Blocks(const QString& form) const {
    QStringList names;
    const std::string f = form.toStdString();
    // A form gets its blocks only when it is the found window's own form. Any other form the
    // lookup matches gets an empty list.
    if (const SchematicWindow* w = FindWindowByForm(f); w && w->form == f) {
        for (const WindowBlock& b : w->blocks) {
            names << QString::fromUtf8(b.control.data(), static_cast<int>(b.control.size()));
        }
    }
    return names;
}

bool SchematicSource::Acts(const QString& form, const QString& block) const {
    return windows_.BlockActs(form.toStdString(), block.toStdString());
}

// Lies over the window's option buttons and takes the keys for them, as a round group of
// buttons does: the drawing has no widget of its own to hold them. Clicks go through to the
// view beneath.
class PageOptionKeys : public QWidget {
    Q_OBJECT
  public:
    // Tab focus only, because clicks pass through to the view, which does its own option hit
    // testing.
    explicit PageOptionKeys(SchematicView* view) : QWidget(view), view_(view) {
        setObjectName(view->form() + "_options");
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!hasFocus()) return;
        // The focus frame surrounds the option the keys act on: the marked one, or failing that
        // the first choosable.
        const LayoutItem* o = view_->layout_->find(view_->keysOption());
        if (!o) return;
        // Around the option's mark and caption, as a round button shows the keys.
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        // The option's twips rect is mapped into view coordinates, then moved by -pos() because
        // this overlay's origin lies at pos() inside the view.
        frame.rect = view_->toWidget().mapRect(o->rect).toAlignedRect().translated(-pos()).adjusted(
            -1, -1, 1, 1);
        QPainter p(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &p, this);
    }
    void keyPressEvent(QKeyEvent* e) override {
        const QStringList options = view_->choosableOptions();
        // Arrows step through the choosable options in layout order without wrapping, and Space
        // chooses the current one again. On the first option Up gives -1, which is ignored. When
        // nothing is choosable, at is -1 and no key chooses anything.
        const qsizetype at = options.indexOf(view_->keysOption());
        qsizetype to = -1;
        switch (e->key()) {
            case Qt::Key_Up:
            case Qt::Key_Left:
                to = at - 1;
                break;
            case Qt::Key_Down:
            case Qt::Key_Right:
                to = at + 1;
                break;
            case Qt::Key_Space:
                to = at;
                break;
            default:
                // Other keys, Tab among them, go to QWidget so focus can still move on.
                QWidget::keyPressEvent(e);
                return;
        }
        if (at >= 0 && to >= 0 && to < options.size()) view_->chooseOption(options[to]);
        // The choice comes back as state, which moves the marked option, so the frame is repainted
        // to follow it.
        update();
    }
    void focusInEvent(QFocusEvent* e) override {
        QWidget::focusInEvent(e);
        update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QWidget::focusOutEvent(e);
        update();
    }

  private:
    SchematicView* view_;
};

SchematicView::SchematicView(const QString& form, std::optional<Layout> layout,
                             const ViewSource& source, QWidget* parent)
    : QWidget(parent), form_(form), layout_(std::move(layout)), source_(source) {
    setObjectName(form);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Low enough for the shortest companion strip (1660 twips with its title bar), whose
    // drawing would otherwise run past the bottom of its frame.
    setMinimumSize(160, 60);
    // The overlay is built only for a layout with at least one option item; without one,
    // optionKeys_ stays null and resizeEvent skips it.
    if (layout_ && std::any_of(layout_->items.begin(), layout_->items.end(),
                               [](const auto& it) { return it.kind == LayoutItem::Kind::Option; }))
        optionKeys_ = new PageOptionKeys(this);
}

void SchematicView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!optionKeys_) return;
    QRectF area;
    for (const LayoutItem& it : layout_->items)
        if (it.kind == LayoutItem::Kind::Option) area |= it.rect;
    // The overlay covers the union of all option rects, shown or not, mapped through the current
    // transform with a 2 px margin. It must be redone on every resize because the scale depends on
    // the size.
    optionKeys_->setGeometry(toWidget().mapRect(area).toAlignedRect().adjusted(-2, -2, 2, 2));
}

QStringList SchematicView::choosableOptions() const {
    QStringList out;
    if (!layout_) return out;
    const FormState* s = state();
    for (const LayoutItem& it : layout_->items) {
        if (it.kind != LayoutItem::Kind::Option || !shown(it)) continue;
        const ControlState* cs = s ? s->Find(it.key) : nullptr;
        // An option counts when it is shown and enabled. A state value for enabled wins over the
        // layout's flag.
        if (cs && cs->enabled ? *cs->enabled : it.enabled) out << it.name;
    }
    return out;
}

QString SchematicView::keysOption() const {
    const QStringList options = choosableOptions();
    const FormState* s = state();
    for (const QString& o : options) {
        const LayoutItem* it = layout_->find(o);
        if (it && OptionMarked(s ? s->Find(it->key) : nullptr)) return o;
    }
    // With no marked option the first choosable is used; with no options at all, value(0) gives an
    // empty name.
    return options.value(0);
}

void SchematicView::chooseOption(const QString& option) {
    if (onOptionClick) onOptionClick(form_, option);
}

QSize SchematicView::sizeHint() const {
    const QSizeF c = canvas();
    // Dividing the twips canvas by kTwips gives the drawing's natural pixel size.
    return QSize(static_cast<int>(c.width() / kTwips), static_cast<int>(c.height() / kTwips));
}

QSizeF SchematicView::canvas() const {
    // The layout's size is used first, then the form's stored geometry, then a fixed default.
    if (layout_) return QSizeF(layout_->width, layout_->height);
    if (const FormState* s = state(); s && s->geometry()) {
        return QSizeF(s->geometry()->width, s->geometry()->height);
    }
    return QSizeF(9600, 6180);
}

const FormState* SchematicView::state() const {
    return source_.State(form_);
}

// A control shows unless the program or the layout hides it, or hides the frame it lies in.
bool SchematicView::shown(const LayoutItem& c) const {
    const FormState* s = state();
    // The state's visible value overrides the layout's own. A hidden item stops the check; a shown
    // one is shown only if every frame up its parent chain is too. A parent name not found in the
    // layout counts as shown.
    const ControlState* cs = s && !c.key.empty() ? s->Find(c.key) : nullptr;
    const bool own = cs && cs->visible ? *cs->visible : c.visible;
    if (!own || c.parent.isEmpty() || !layout_) return own;
    const LayoutItem* p = layout_->find(c.parent);
    return p == nullptr || shown(*p);
}

QTransform SchematicView::toWidget() const {
    const QSizeF c = canvas();
    // One scale for both axes keeps the drawing's proportions, and the leftover is split to centre
    // it. Canvas 9600×6180 in a 640×618 widget: s = min(0.0667, 0.1) = 0.0667, the drawing is
    // 640×412 and moves down 103 px.
    const double s = std::min(width() / c.width(), height() / c.height());
    QTransform t;
    t.translate((width() - c.width() * s) / 2, (height() - c.height() * s) / 2);
    t.scale(s, s);
    return t;
}

QStringList SchematicView::blockNames() const {
    return source_.Blocks(form_);
}

QRectF SchematicView::blockRect(const QString& block) const {
    const LayoutItem* c = layout_ ? layout_->find(block) : nullptr;
    return c ? c->rect : QRectF();
}

QPoint SchematicView::blockCentre(const QString& block) const {
    return toWidget().map(blockRect(block).center()).toPoint();
}

QPoint SchematicView::optionCentre(const QString& option) const {
    const LayoutItem* c = layout_ ? layout_->find(option) : nullptr;
    return c ? toWidget().map(c->optionMark().center()).toPoint() : QPoint();
}

// The option button under a point, when it is shown and enabled.
QString SchematicView::optionAt(const QPoint& pos) const {
    if (!layout_) return {};
    bool ok = false;
    const QPointF tw = toWidget().inverted(&ok).map(QPointF(pos));
    if (!ok) return {};
    const FormState* s = state();
    // Items are searched from last to first so the one painted on top wins. A shown option that is
    // disabled takes no click.
    for (auto it = layout_->items.crbegin(); it != layout_->items.crend(); ++it) {
        if (it->kind != LayoutItem::Kind::Option || !it->rect.contains(tw) || !shown(*it)) continue;
        const ControlState* cs = s ? s->Find(it->key) : nullptr;
        if (cs && cs->enabled ? *cs->enabled : it->enabled) return it->name;
    }
    return {};
}

QString SchematicView::blockAt(const QPoint& pos) const {
    bool ok = false;
    const QPointF tw = toWidget().inverted(&ok).map(QPointF(pos));
    if (!ok) return {};
    // The block drawn last lies on top. Parts that open the window's own explanation frames take
    // clicks too, though they open no window.
    QStringList blocks = blockNames();
    const std::string form = form_.toStdString();
    // Explanation frame areas are appended after the window's blocks, so when they overlap a block
    // the reverse search picks them first.
    for (std::string_view c : kDetailFrameAreas) {
        if (DetailFramePart(form, c) != 0)
            blocks << QString::fromUtf8(c.data(), static_cast<int>(c.size()));
    }
    for (auto it = blocks.crbegin(); it != blocks.crend(); ++it) {
        const QRectF r = blockRect(*it);
        // An empty rect means the name is not in the layout, and such a block can never be hit.
        if (r.isEmpty() || !r.contains(tw)) continue;
        if (layout_) {
            const LayoutItem* c = layout_->find(*it);
            if (c && !shown(*c)) continue;
        }
        return *it;
    }
    return {};
}

void SchematicView::updateCursor(const QString& block) {
    const FormState* s = state();
    const ControlState* c = s && !block.isEmpty() ? s->Find(block.toStdString()) : nullptr;
    // The busy cursor comes first, even over a block that acts; a block that acts gets the cross;
    // anything else gets the default cursor.
    if (c && c->pointer == MousePointer::Hourglass) {
        setCursor(Qt::BusyCursor);
    } else if (!block.isEmpty() && source_.Acts(form_, block)) {
        setCursor(Qt::CrossCursor);
    } else {
        unsetCursor();
    }
}

void SchematicView::mouseMoveEvent(QMouseEvent* e) {
    // Over an option the block highlight is dropped, with a repaint only when a block had been
    // highlighted.
    if (!optionAt(e->position().toPoint()).isEmpty()) {
        if (!hovered_.isEmpty()) update();
        hovered_.clear();
        setCursor(Qt::PointingHandCursor);
        return;
    }
    const QString b = blockAt(e->position().toPoint());
    if (b != hovered_) {
        hovered_ = b;
        update();
    }
    updateCursor(b);
}

void SchematicView::leaveEvent(QEvent*) {
    hovered_.clear();
    update();
}

// What a press or release lands on: an option button lies above the blocks.
void SchematicView::mousePressEvent(QMouseEvent* e) {
    // Clearing first means a right press leaves nothing pending, so a later release cannot match a
    // stale target.
    pressed_.clear();
    if (e->button() != Qt::LeftButton) return;
    pressed_ = optionAt(e->position().toPoint());
    if (pressed_.isEmpty()) pressed_ = blockAt(e->position().toPoint());
}

void SchematicView::mouseReleaseEvent(QMouseEvent* e) {
    const QString option = optionAt(e->position().toPoint());
    const QString b = option.isEmpty() ? blockAt(e->position().toPoint()) : option;
    const QString pressed = pressed_;
    pressed_.clear();
    // A click needs press and release on the same target. Press on block A and release on B gives
    // nothing. Press and release both on the background give two empty names, which match and make
    // a background click.
    if (e->button() != Qt::LeftButton || b != pressed) return;
    if (!option.isEmpty()) {
        if (onOptionClick) onOptionClick(form_, option);
        return;
    }
    if (b.isEmpty()) {
        if (onBackgroundClick) onBackgroundClick(form_);
        return;
    }
    // Nothing after this call touches the view, so the callback may delete it.
    if (onBlockClick) onBlockClick(form_, b);  // may close this view
}

void SchematicView::mouseDoubleClickEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    // Only a double click on the background counts; one over a block or option is left to the
    // single-click handling.
    if (e->button() != Qt::LeftButton || !blockAt(at).isEmpty() || !optionAt(at).isEmpty()) return;
    if (onDoubleClick) onDoubleClick(form_);
}

void SchematicView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // With WA_OpaquePaintEvent set, Qt does not clear the widget, so the whole rect is filled
    // white first, the letterbox margins included.
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setTransform(toWidget());
    if (layout_) {
        drawLayout(p);
    } else {
        drawMissing(p);
    }
}

void SchematicView::drawBlock(QPainter& p, const QRectF& r, const QString& name,
                              const QString& text) const {
    const bool acts = source_.Acts(form_, name);
    p.setPen(LinePen(kStatic, 1));
    // Only a block that acts is highlighted under the mouse, and the text of one that does not is
    // drawn grey.
    p.setBrush(hovered_ == name && acts ? kBlockHover : kBlockFill);
    p.drawRoundedRect(r, 120, 120);
    if (!text.isEmpty()) {
        p.setFont(TextFont("sans", 9, true));
        p.setPen(acts ? kStatic : kGreyText);
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
    }
}

void SchematicView::drawLayout(QPainter& p) const {
    using Kind = LayoutItem::Kind;
    const Layout& lay = *layout_;
    const FormState* s = state();
    const QString language = source_.Language();
    const auto find = [&](const LayoutItem& c) -> const ControlState* {
        return s && !c.key.empty() ? s->Find(c.key) : nullptr;
    };
    // Static drawing inside a frame shows only while the frame does.
    const auto visible = [&](const LayoutItem& c) { return shown(c); };

    const auto lineColour = [&](const LayoutItem& c) {
        const ControlState* cs = find(c);
        return cs && cs->borderColor ? FromRgb(*cs->borderColor) : c.colour;
    };
    // An unnamed junction dot shows its wire's colour.
    const auto dotColour = [&](int i, const QColor& own) {
        for (int w : DotWires(lay, i)) {
            const ControlState* cs = find(lay.items[w]);
            if (visible(lay.items[w]) && cs && cs->borderColor) return FromRgb(*cs->borderColor);
        }
        return own;
    };
    // In the file's order, texts last, above everything.
    for (int i = 0; i < lay.items.size(); ++i) {
        const LayoutItem& c = lay.items[i];
        if (c.isText() || c.kind == Kind::Frame || !visible(c)) continue;
        if (c.isWire()) {
            // A wire drawn in pieces (one control a segment) is stroked as one path with the
            // pieces that follow it and touch it in the same colour, so its joins do not darken.
            const QColor colour = lineColour(c);
            QPainterPath path;
            path.addPolygon(c.points);
            QPolygonF drawn = c.points;
            // Only the items right after this one are merged. A piece that is hidden, has another
            // colour or fails GoesOnPath ends the run, and i moves past every merged piece.
            while (i + 1 < lay.items.size()) {
                const LayoutItem& next = lay.items[i + 1];
                if (!visible(next) || lineColour(next) != colour || !GoesOnPath(c, next, drawn))
                    break;
                // A piece that goes on from where the path stands continues its line, so the
                // pen turns the corner as in one polyline; a branch starts a new line.
                if (next.points.first() == path.currentPosition()) {
                    for (int k = 1; k < next.points.size(); ++k) path.lineTo(next.points[k]);
                } else if (next.points.last() == path.currentPosition()) {
                    for (int k = static_cast<int>(next.points.size()) - 2; k >= 0; --k)
                        path.lineTo(next.points[k]);
                } else {
                    path.addPolygon(next.points);
                }
                drawn += next.points;
                ++i;
            }
            p.setBrush(Qt::NoBrush);
            // A bus is stroked twice: first 2 px wider in the dark edge colour, then in its own
            // colour on top. A 3 px bus gets a 5 px edge stroke, which leaves a 1 px dark rim each
            // side.
            if (c.kind == Kind::Bus) {
                p.setPen(LinePen(kEdge, c.pen + 2));
                p.drawPath(path);
            }
            p.setPen(LinePen(colour, c.pen));
            p.drawPath(path);
            continue;
        }
        if (c.kind == Kind::Image) {
            drawBlock(p, c.rect, c.name, c.caption);
            continue;
        }
        const ControlState* cs = find(c);
        const QColor line = cs && cs->borderColor ? FromRgb(*cs->borderColor) : c.colour;
        switch (c.kind) {
            case Kind::Dot:
                p.setPen(Qt::NoPen);
                // A fill colour from the state wins; otherwise the dot takes the border colour of
                // the first visible wire through it that has one, then its own line colour.
                p.setBrush(cs && cs->fillColor ? FromRgb(*cs->fillColor) : dotColour(i, line));
                p.drawEllipse(c.rect);
                break;
            case Kind::Rect:
                p.setPen(LinePen(line, c.pen));
                p.setBrush(c.fill);
                p.drawRoundedRect(c.rect, c.radius, c.radius);
                break;
            case Kind::Gate:
                DrawGate(p, c, line);
                break;
            case Kind::Box:
                DrawBox(p, c, line);
                break;
            case Kind::Register:
                DrawRegister(p, c, line);
                break;
            case Kind::Option:
                DrawOptionMark(p, c, OptionMarked(cs),
                               cs && cs->fillColor ? FromRgb(*cs->fillColor) : kStatic);
                break;
            case Kind::Shape: {
                const QColor fill = cs && cs->fillColor ? FromRgb(*cs->fillColor) : c.fill;
                p.setPen(c.shape == "dot" ? QPen(Qt::NoPen) : LinePen(line, c.pen));
                QBrush brush(c.shape == "dot" ? dotColour(i, line) : fill);
                // Fill style 7 is the diagonal cross-hatch of a mark, 1 no fill at all.
                // A shape stored without a fill hatches in its line colour.
                if (cs && cs->fillStyle == 7)
                    brush = QBrush(
                        fill.alpha() == 0 ? line : QColor(fill.red(), fill.green(), fill.blue()),
                        Qt::DiagCrossPattern);
                // Style 1 removes the brush after any hatch, so the outline alone is drawn.
                if (cs && cs->fillStyle == 1) brush = Qt::NoBrush;
                p.setBrush(brush);
                if (c.shape == "ellipse" || c.shape == "dot") {
                    p.drawEllipse(c.rect);
                } else if (c.shape == "round") {
                    p.drawRoundedRect(c.rect, 90, 90);
                } else {
                    p.drawRect(c.rect);
                }
                break;
            }
            default:
                break;
        }
    }
    for (const LayoutItem& c : lay.items) {
        // An option's caption is drawn in this second pass, beside its mark, grey while disabled.
        if (c.kind == Kind::Option && visible(c)) {
            const ControlState* cs = find(c);
            const bool enabled = cs && cs->enabled ? *cs->enabled : c.enabled;
            p.setFont(TextFont("sans", c.size, c.bold));
            p.setPen(enabled ? kStatic : kGreyText);
            p.drawText(c.optionCaption(), static_cast<int>(c.align), c.text(language));
        }
        if (!c.isText() || !visible(c)) continue;
        const ControlState* cs = find(c);
        QRectF r = c.rect;
        // The state can move the text's left and top and set its width; its height stays as the
        // layout gives it.
        if (cs && cs->left) r.moveLeft(*cs->left);
        if (cs && cs->top) r.moveTop(*cs->top);
        if (cs && cs->width) r.setWidth(*cs->width);
        const QString caption =
            cs && cs->caption ? QString::fromStdString(*cs->caption) : c.text(language);
        QColor col = cs && cs->foreColor ? FromRgb(*cs->foreColor) : c.colour;
        if (cs && cs->enabled == false) col = kGreyText;
        // Together with the line above, a state enabled value decides the colour when there is
        // one; only without one does the layout's flag grey the text.
        if (!c.enabled && !(cs && cs->enabled)) col = kGreyText;
        // A caption that names an arrow is drawn as an arrow head in that direction, not as text.
        if (IsArrow(caption)) {
            DrawArrow(p, r, caption, col, c.outline);
            continue;
        }
        const QFont font = TextFont(c.font, c.size, c.bold);
        p.setFont(font);
        p.setPen(col);
        p.drawText(r, static_cast<int>(c.align) | Qt::TextWordWrap, caption);
        // The bar is placed from the same font, rect, alignment and caption as the text, so it
        // sits over the drawn characters.
        if (c.overline) DrawBar(p, OverlineBar(font, r, c.align, caption), col);
    }
}

void SchematicView::drawMissing(QPainter& p) const {
    p.setPen(kStatic);
    p.setFont(TextFont("sans", 10, true));
    const QSizeF c = canvas();
    // The message is centred in the canvas, which without a layout comes from the stored geometry
    // or the default size.
    p.drawText(QRectF(0, 0, c.width(), c.height()), Qt::AlignCenter,
               "The drawing of " + form_ + " cannot be loaded.");
}

}  // namespace drimo::gui

#include "schematic_view.moc"
