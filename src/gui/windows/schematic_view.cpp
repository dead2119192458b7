#include "gui/windows/schematic_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/windows/form_state.h"
#include "core/windows/schematic_windows.h"
#include "core/windows/window_table.h"
#include "gui/app/twips.h"

namespace drimo::gui {

namespace {

constexpr double kTwips = kTwipsPerPixel;  // per pixel, for scaling
const QColor kStatic(64, 64, 64);
const QColor kBlockFill(236, 241, 248);
const QColor kBlockHover(214, 226, 242);
const QColor kGreyText(150, 150, 150);

// Board geometry (twips).
constexpr double kBoardBlockW = 1800, kBoardBlockH = 540, kBoardGap = 90;
constexpr double kBoardCellW = 2370, kBoardCellH = 300;

QColor FromRgb(Rgb c) { return QColor(RgbRed(c), RgbGreen(c), RgbBlue(c)); }

QFont TextFont(const QString& family, double points, bool bold) {
    QFont f(family == "mono" ? "DejaVu Sans Mono" : "DejaVu Sans");
    // Points at 96 dpi, in twips: one point is 20 twips.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20))));
    f.setBold(bold);
    return f;
}

QPen LinePen(const QColor& c, double px) {
    QPen pen(c, px * kTwips);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

bool IsArrow(const QString& caption) {
    return caption == "<" || caption == ">" || caption == "^" || caption == "v";
}

void DrawArrow(QPainter& p, const QRectF& r, const QString& dir, const QColor& c) {
    const double s = std::min({r.width(), r.height(), 150.0});
    const QPointF m = r.center();
    QPolygonF tri;
    if (dir == ">") tri << m + QPointF(s / 2, 0) << m + QPointF(-s / 2, -s / 2) << m + QPointF(-s / 2, s / 2);
    if (dir == "<") tri << m + QPointF(-s / 2, 0) << m + QPointF(s / 2, -s / 2) << m + QPointF(s / 2, s / 2);
    if (dir == "^") tri << m + QPointF(0, -s / 2) << m + QPointF(-s / 2, s / 2) << m + QPointF(s / 2, s / 2);
    if (dir == "v") tri << m + QPointF(0, s / 2) << m + QPointF(-s / 2, -s / 2) << m + QPointF(s / 2, -s / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(tri);
}

void DrawGate(QPainter& p, const LayoutItem& g) {
    const QRectF r = g.rect;
    QPainterPath path;
    const QString& t = g.gate;
    const bool inverted = t == "nand" || t == "nor" || t == "not";
    const double bubble = inverted ? 90 : 0;
    QRectF body = r.adjusted(0, 0, -bubble, 0);
    if (t == "and" || t == "nand") {
        path.moveTo(body.topLeft());
        path.lineTo(body.left() + body.width() / 2, body.top());
        path.arcTo(QRectF(body.left(), body.top(), body.width(), body.height()), 90, -180);
        path.lineTo(body.bottomLeft());
        path.closeSubpath();
    } else if (t == "or" || t == "nor" || t == "xor") {
        path.moveTo(body.topLeft());
        path.quadTo(QPointF(body.left() + body.width() * 0.7, body.top()),
                    QPointF(body.right(), body.center().y()));
        path.quadTo(QPointF(body.left() + body.width() * 0.7, body.bottom()), body.bottomLeft());
        path.quadTo(QPointF(body.left() + body.width() * 0.3, body.center().y()), body.topLeft());
        if (t == "xor") {
            path.moveTo(body.left() - 60, body.top());
            path.quadTo(QPointF(body.left() - 60 + body.width() * 0.3, body.center().y()),
                        QPointF(body.left() - 60, body.bottom()));
        }
    } else if (t == "not" || t == "buf") {
        path.moveTo(body.topLeft());
        path.lineTo(body.right(), body.center().y());
        path.lineTo(body.bottomLeft());
        path.closeSubpath();
    } else {  // mux, latch, decoder, comparator, adder: a box
        path.addRect(r);
    }
    p.setPen(LinePen(g.colour, g.width));
    p.setBrush(g.fill);
    QTransform flip;
    if (g.direction == "left") {
        flip.translate(r.center().x(), 0).scale(-1, 1).translate(-r.center().x(), 0);
    }
    p.save();
    p.setTransform(flip, true);
    p.drawPath(path);
    if (inverted) {
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(body.right(), r.center().y() - 45, 90, 90));
    }
    p.restore();
}

}  // namespace

const FormState* SchematicSource::State(const QString& form) const {
    return windows_.Form(form.toStdString());
}

QStringList SchematicSource::Blocks(const QString& form) const {
    QStringList names;
    const std::string f = form.toStdString();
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

QString SchematicSource::BoardTitle(const QString& form) const {
    const std::string f = form.toStdString();
    const SchematicWindow* w = FindWindowByForm(f);
    if (w == nullptr) return form;
    const std::string_view t = f == w->companion ? std::string_view("upper strip")
                                                 : SchematicStatusTitle(*w, windows_.nav.SelectedUnit);
    return form + "  -  " + QString::fromUtf8(t.data(), static_cast<int>(t.size()));
}

SchematicView::SchematicView(const QString& form, std::optional<Layout> layout,
                             const ViewSource& source, QWidget* parent)
    : QWidget(parent), form_(form), layout_(std::move(layout)), source_(source) {
    setObjectName(form);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 100);
}

QSize SchematicView::sizeHint() const {
    const QSizeF c = canvas();
    return QSize(static_cast<int>(c.width() / kTwips),
                 static_cast<int>(c.height() / kTwips));
}

QSizeF SchematicView::canvas() const {
    if (layout_) return QSizeF(layout_->width, layout_->height);
    if (const FormState* s = state(); s && s->geometry()) {
        return QSizeF(s->geometry()->width, s->geometry()->height);
    }
    return QSizeF(9600, 6180);
}

const FormState* SchematicView::state() const { return source_.State(form_); }

// A control shows unless the program or the layout hides it, or hides the frame it lies in.
bool SchematicView::shown(const LayoutControl& c) const {
    const FormState* s = state();
    const ControlState* cs = s ? s->Find(c.name.toStdString()) : nullptr;
    const bool own = cs && cs->visible ? *cs->visible : c.visible;
    if (!own || c.parent.isEmpty() || !layout_) return own;
    const LayoutControl* p = layout_->find(c.parent);
    return p == nullptr || shown(*p);
}

QTransform SchematicView::toWidget() const {
    const QSizeF c = canvas();
    const double s = std::min(width() / c.width(), height() / c.height());
    QTransform t;
    t.translate((width() - c.width() * s) / 2, (height() - c.height() * s) / 2);
    t.scale(s, s);
    return t;
}

QStringList SchematicView::blockNames() const { return source_.Blocks(form_); }

QRectF SchematicView::blockRect(const QString& block) const {
    if (layout_) {
        const LayoutControl* c = layout_->find(block);
        return c ? c->rect : QRectF();
    }
    const int i = static_cast<int>(blockNames().indexOf(block));
    if (i < 0) return {};
    const int perRow = 5;
    return QRectF(240 + (i % perRow) * (kBoardBlockW + kBoardGap),
                  600 + (i / perRow) * (kBoardBlockH + kBoardGap), kBoardBlockW, kBoardBlockH);
}

QPoint SchematicView::blockCentre(const QString& block) const {
    return toWidget().map(blockRect(block).center()).toPoint();
}

QString SchematicView::blockAt(const QPoint& pos) const {
    bool ok = false;
    const QPointF tw = toWidget().inverted(&ok).map(QPointF(pos));
    if (!ok) return {};
    // The block drawn last lies on top.
    const QStringList blocks = blockNames();
    for (auto it = blocks.crbegin(); it != blocks.crend(); ++it) {
        const QRectF r = blockRect(*it);
        if (r.isEmpty() || !r.contains(tw)) continue;
        if (layout_) {
            const LayoutControl* c = layout_->find(*it);
            if (c && !shown(*c)) continue;
        }
        return *it;
    }
    return {};
}

void SchematicView::updateCursor(const QString& block) {
    const FormState* s = state();
    const ControlState* c = s && !block.isEmpty() ? s->Find(block.toStdString()) : nullptr;
    if (c && c->pointer == MousePointer::Hourglass) {
        setCursor(Qt::BusyCursor);
    } else if (!block.isEmpty() && source_.Acts(form_, block)) {
        setCursor(Qt::CrossCursor);
    } else {
        unsetCursor();
    }
}

void SchematicView::mouseMoveEvent(QMouseEvent* e) {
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

void SchematicView::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton ? blockAt(e->position().toPoint()) : QString();
}

void SchematicView::mouseReleaseEvent(QMouseEvent* e) {
    const QString b = blockAt(e->position().toPoint());
    const QString pressed = pressed_;
    pressed_.clear();
    if (e->button() != Qt::LeftButton || b != pressed) return;
    if (b.isEmpty()) {
        if (onBackgroundClick) onBackgroundClick(form_);
        return;
    }
    if (onBlockClick) onBlockClick(form_, b);  // may close this view
}

void SchematicView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !blockAt(e->position().toPoint()).isEmpty()) return;
    if (onDoubleClick) onDoubleClick(form_);
}

void SchematicView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setTransform(toWidget());
    if (layout_) {
        drawLayout(p);
    } else {
        drawBoard(p);
    }
}

void SchematicView::drawBlock(QPainter& p, const QRectF& r, const QString& name,
                              const QString& text) const {
    const bool acts = source_.Acts(form_, name);
    p.setPen(LinePen(kStatic, 1));
    p.setBrush(hovered_ == name && acts ? kBlockHover : kBlockFill);
    p.drawRoundedRect(r, 120, 120);
    if (!text.isEmpty()) {
        p.setFont(TextFont("sans", 9, true));
        p.setPen(acts ? kStatic : kGreyText);
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
    }
}

void SchematicView::drawLayout(QPainter& p) const {
    const Layout& lay = *layout_;
    const FormState* s = state();
    const auto find = [&](const QString& n) -> const ControlState* {
        return s ? s->Find(n.toStdString()) : nullptr;
    };

    const auto visible = [&](const LayoutControl& c) { return shown(c); };
    for (const LayoutControl& c : lay.controls) {
        if (c.kind != LayoutControl::Kind::Image || !visible(c)) continue;
        drawBlock(p, c.rect, c.name, c.caption);
    }
    for (const LayoutItem& it : lay.items) {
        if (it.kind == "line") {
            p.setPen(LinePen(it.colour, it.width));
            p.drawLine(it.line);
        } else if (it.kind == "poly") {
            p.setPen(LinePen(it.colour, it.width));
            p.setBrush(it.fill);
            if (it.fill.alpha() > 0) {
                p.drawPolygon(it.points);
            } else {
                p.drawPolyline(it.points);
            }
        } else if (it.kind == "rect") {
            p.setPen(LinePen(it.colour, it.width));
            p.setBrush(it.fill);
            p.drawRoundedRect(it.rect, it.radius, it.radius);
        } else if (it.kind == "dot") {
            p.setPen(Qt::NoPen);
            p.setBrush(it.colour);
            p.drawEllipse(it.rect);
        } else if (it.kind == "gate") {
            DrawGate(p, it);
        } else if (it.kind == "text") {
            p.setFont(TextFont(it.font, it.size, it.bold));
            p.setPen(it.colour);
            p.drawText(it.rect, static_cast<int>(it.align) | Qt::TextWordWrap, it.text);
        }
    }

    for (const LayoutControl& c : lay.controls) {
        if (!visible(c)) continue;
        const ControlState* cs = find(c.name);
        if (c.kind == LayoutControl::Kind::Shape && c.shape == "none") continue;
        if (c.kind == LayoutControl::Kind::Shape) {
            const QColor border = cs && cs->borderColor ? FromRgb(*cs->borderColor) : c.colour;
            const QColor fill = cs && cs->fillColor ? FromRgb(*cs->fillColor) : c.fill;
            p.setPen(c.shape == "dot" ? QPen(Qt::NoPen) : LinePen(border, c.width));
            QBrush brush(c.shape == "dot" ? border : fill);
            // Fill style 7 is the diagonal cross-hatch of a mark, 1 no fill at all.
            if (cs && cs->fillStyle == 7) brush = QBrush(QColor(fill.red(), fill.green(), fill.blue()), Qt::DiagCrossPattern);
            if (cs && cs->fillStyle == 1) brush = Qt::NoBrush;
            p.setBrush(brush);
            if (c.shape == "ellipse" || c.shape == "dot") {
                p.drawEllipse(c.rect);
            } else if (c.shape == "round") {
                p.drawRoundedRect(c.rect, 90, 90);
            } else {
                p.drawRect(c.rect);
            }
        } else if (c.kind == LayoutControl::Kind::Line) {
            const QColor col = cs && cs->borderColor ? FromRgb(*cs->borderColor) : c.colour;
            p.setPen(LinePen(col, c.width));
            p.drawLine(c.line);
        }
    }
    for (const LayoutControl& c : lay.controls) {
        if (c.kind != LayoutControl::Kind::Label || !visible(c)) continue;
        const ControlState* cs = find(c.name);
        QRectF r = c.rect;
        if (cs && cs->left) r.moveLeft(*cs->left);
        if (cs && cs->top) r.moveTop(*cs->top);
        if (cs && cs->width) r.setWidth(*cs->width);
        const QString caption = cs && cs->caption ? QString::fromStdString(*cs->caption) : c.caption;
        QColor col = cs && cs->foreColor ? FromRgb(*cs->foreColor) : c.colour;
        if (cs && cs->enabled == false) col = kGreyText;
        if (!c.enabled && !(cs && cs->enabled)) col = kGreyText;
        if (IsArrow(caption)) {
            DrawArrow(p, r, caption, col);
            continue;
        }
        p.setFont(TextFont(c.font, c.size, c.bold));
        p.setPen(col);
        p.drawText(r, static_cast<int>(c.align) | Qt::TextWordWrap, caption);
    }
}

void SchematicView::drawBoard(QPainter& p) const {
    p.setPen(kStatic);
    p.setFont(TextFont("sans", 10, true));
    const QString title = source_.BoardTitle(form_);
    p.drawText(QRectF(240, 120, 9000, 300), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setFont(TextFont("sans", 8, false));
    p.setPen(kGreyText);
    p.drawText(QRectF(240, 390, 9000, 200), Qt::AlignLeft | Qt::AlignVCenter,
               "not drawn yet: blocks and the controls its painter has written");

    const QStringList blocks = blockNames();
    for (const QString& b : blocks) drawBlock(p, blockRect(b), b, b);

    const FormState* s = state();
    if (!s) return;
    const double top = 600 + ((blocks.size() + 4) / 5) * (kBoardBlockH + kBoardGap) + 120;
    int i = 0;
    const int perColumn = std::max(1, static_cast<int>((canvas().height() - top - 60) / kBoardCellH));
    for (const auto& [name, cs] : s->controls()) {
        if (blocks.contains(QString::fromStdString(name))) continue;
        const QRectF cell(240 + (i / perColumn) * kBoardCellW, top + (i % perColumn) * kBoardCellH,
                          kBoardCellW - 60, kBoardCellH - 30);
        ++i;
        std::optional<Rgb> colour = cs.borderColor ? cs.borderColor : cs.foreColor ? cs.foreColor : cs.fillColor;
        if (colour) {
            p.setPen(Qt::NoPen);
            p.setBrush(FromRgb(*colour));
            p.drawRect(QRectF(cell.left(), cell.top() + 45, 180, cell.height() - 90));
        }
        QString text = QString::fromStdString(name);
        if (cs.caption) text += "  \"" + QString::fromStdString(*cs.caption) + "\"";
        if (cs.visible == false) text += "  (hidden)";
        p.setPen(cs.enabled == false ? kGreyText : kStatic);
        p.setFont(TextFont(cs.caption ? "mono" : "sans", 7, false));
        p.drawText(cell.adjusted(240, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

}  // namespace drimo::gui
