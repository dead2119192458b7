/*
 * Measures the texts the view places and draws itself, so the layout checker can test the same
 * rectangles a student sees. ItemFont and PinFont choose the fonts; WrapCaption, OverlineBar and
 * RegisterPins all work in twips. WrapCaption breaks a caption into word-wrapped lines and aligns
 * them in their box. OverlineBar finds where the bar over a leading active-low name falls.
 * RegisterPins places a register's pin names on its left and right edges, using IsOutputPin to
 * split inputs from outputs.
 */
#include "gui/windows/drawn_text.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "core/windows/active_low_names.h"
#include "gui/windows/item_facing.h"

namespace drimo::gui {

namespace {

constexpr double kPixel = 15;      // twips a pixel at 100 %
constexpr double kBarGap = 22;     // between the letters and the bar: a pixel and a half
constexpr double kBarHeight = 15;  // a pixel at 100 %, two at 200 %

}  // namespace

QFont ItemFont(const LayoutItem& it) {
    LoadDrawingFonts();
    QFont f(it.font == "mono" ? "DejaVu Sans Mono" : "DejaVu Sans");
    // A size in points times 20 gives the pixel size in twips, so size 7 becomes 140, the same as
    // PinFont; it is held to at least 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(it.size * 20))));
    f.setBold(it.bold);
    return f;
}

QVector<WrappedLine> WrapCaption(const LayoutItem& it, const QString& caption, const QRectF& box) {
    const QFont font = ItemFont(it);
    const QFontMetricsF fm(font);
    QVector<WrappedLine> lines;
    double y = 0;
    QString all = caption;
    all.replace("\r\n", "\n");
    // Each hard line is wrapped on its own, so a line break in the caption always starts a new
    // line.
    for (const QString& hard : all.split('\n')) {
        QTextLayout layout(hard, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(box.width());
            lines.push_back(
                {hard.mid(l.textStart(), l.textLength()).trimmed(),
                 QRectF(0, y + fm.ascent() - fm.capHeight(), l.naturalTextWidth(), fm.capHeight()),
                 false});
            y += fm.lineSpacing();
        }
        layout.endLayout();
        if (!lines.isEmpty()) lines.back().hardEnd = true;
    }
    double top = box.top();
    // The block is aligned by its total height y, so if two lines take 300 of a 600-twip box,
    // centring moves every line down 150.
    if (it.align & Qt::AlignVCenter) top += (box.height() - y) / 2;
    if (it.align & Qt::AlignBottom) top += box.height() - y;
    for (WrappedLine& l : lines) {
        l.letters.translate(0, top);
        if (it.align & Qt::AlignRight)
            l.letters.moveRight(box.right());
        else if (it.align & Qt::AlignHCenter)
            l.letters.moveLeft(box.center().x() - l.letters.width() / 2);
        else
            l.letters.moveLeft(box.left());
    }
    return lines;
}

QRectF OverlineBar(const QFont& font, const QRectF& box, Qt::Alignment align, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const std::string_view name =
        LeadingName(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (name.empty()) return {};
    // LeadingName works on UTF-8 bytes, so the byte offsets are decoded back to find where the
    // name starts and how long it is in QString characters.
    const int start = static_cast<int>(
        QString::fromUtf8(utf8.constData(), static_cast<int>(name.data() - utf8.constData()))
            .size());
    const int length =
        static_cast<int>(QString::fromUtf8(name.data(), static_cast<int>(name.size())).size());

    // The first line as drawText lays it out: word-wrapped in the box, aligned in it.
    QTextLayout layout(text, font);
    // Only the horizontal part goes to the layout; the vertical placement comes from boundingRect
    // below.
    QTextOption option(align & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return {};
    }
    line.setLineWidth(box.width());
    layout.endLayout();
    // cursorToX already includes the line's alignment offset, so the bar's ends follow the name's
    // letters.
    const double left = box.left() + line.cursorToX(start);
    const double right = box.left() + line.cursorToX(start + length);

    // The block of lines stands where drawText puts it; the bar sits just above the tallest
    // letter of the name.
    const QFontMetricsF fm(font);
    const QRectF drawn = fm.boundingRect(box, static_cast<int>(align) | Qt::TextWordWrap, text);
    const double baseline = drawn.top() + fm.ascent();
    const QRectF ink = fm.tightBoundingRect(text.mid(start, length));
    // tightBoundingRect's top is negative above the baseline, so this lands kBarGap above the
    // tallest letter of the name; the bar then rises kBarHeight above that.
    const double bottom = baseline + ink.top() - kBarGap;
    return QRectF(left, bottom - kBarHeight, right - left, kBarHeight);
}

bool BarredInEveryText(const QString& form, const QString& text) {
    const QByteArray f = form.toUtf8(), t = text.toUtf8();
    const std::string_view name =
        LeadingName(std::string_view(t.constData(), static_cast<std::size_t>(t.size())));
    // A text that starts with no name never counts as barred.
    return !name.empty() &&
           BarredCount(std::string_view(f.constData(), static_cast<std::size_t>(f.size())), name) ==
               kEveryOne;
}

QFont PinFont() {
    LoadDrawingFonts();
    QFont f("DejaVu Sans");
    f.setPixelSize(140);  // 7 points
    return f;
}

bool IsOutputPin(const QString& pin) {
    return pin == "Q" || pin == "notQ";
}

QVector<DrawnPin> RegisterPins(const LayoutItem& reg) {
    QVector<DrawnPin> pins;
    const QRectF r = reg.rect;
    int inputs = 0;
    for (const QString& p : reg.pins) inputs += IsOutputPin(p) ? 0 : 1;
    // At least one slot keeps the division below defined for a register with only outputs.
    const int slots = std::max(inputs, 1);
    int slot = -1;  // the input last listed
    for (const QString& p : reg.pins) {
        DrawnPin pin;
        pin.key = p;
        pin.text = p == "notQ" ? QString("Q") : p;
        pin.barred = p == "mr" || p == "notQ";
        pin.clock = p == "clk";
        const bool output = IsOutputPin(p);
        if (!output) ++slot;
        // An output keeps the slot of the input listed before it. For clk, d, Q, mr there are
        // three slots: clk sits at 0.5/3 of the height, d and Q at 1.5/3, and mr at 2.5/3.
        pin.y = r.top() + r.height() * (std::max(slot, 0) + 0.5) / slots;
        if (p == "mr")
            pin.circle =
                QRectF(r.left() - kGateBubble, pin.y - kGateBubble / 2, kGateBubble, kGateBubble);
        if (output) {
            // Each box is 240 twips tall and centred on the pin. Outputs fill the right half less
            // three pixels, and inputs start three pixels in from the left edge.
            pin.box = QRectF(r.center().x(), pin.y - 120, r.width() / 2 - 3 * kPixel, 240);
            pin.align = Qt::AlignRight | Qt::AlignVCenter;
        } else {
            pin.box = QRectF(r.left() + 3 * kPixel, pin.y - 120, r.width() / 2, 240);
            pin.align = Qt::AlignLeft | Qt::AlignVCenter;
        }
        pins << pin;
    }
    return pins;
}

}  // namespace drimo::gui
