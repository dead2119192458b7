/*
 * Builds the side panel from child widgets placed in twips, in three overlapping frames plus a
 * larger empty frame in front of them. The three frames hold the simulation parameters (digit
 * boxes, stop check boxes, the time and current-operation captions), the clock signal graph, and a
 * clickable map of processor blocks. The constructor places every frame, hides the three content
 * frames and raises the cover. ClockGraphView only paints the ClockGraphLayout it was last given.
 * Clicks on the graph or on the strip under the map leave as toggleRequested. Clicks on a map
 * label or on the empty map area leave as mapClicked.
 */
#include "gui/app/side_panel.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace drimo::gui {

namespace {

// Left edge of the operation caption. setOperation indents its first line by 735 minus this, so
// the text starts at 735 twips, the same x as the time value label.
constexpr int kOperationLeft = 60;  // twips within Frame_Parametri
// Index sent by mapClicked for a left click on the map's empty area. It is also the first entry of
// kMap, so the top label and the empty area report the same index.
constexpr int kWholeMapLabel = 32;  // "CPU": the area that holds the whole map

// The filled background lets a frame hide whatever lies under it. This matters because the content
// frames share one rectangle and Frame99 lies over all of them.
QWidget* MakeFrame(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setAutoFillBackground(true);
    f->setFrameShape(QFrame::NoFrame);
    return f;
}

// Numeric entry box that starts at "0" and measures 960 by 285 twips. Its length cap is 4 for the
// two counts and 9 for the time.
QLineEdit* DigitBox(QWidget* parent, const char* name, int maxLength, int left, int top) {
    auto* e = new QLineEdit("0", parent);
    e->setObjectName(name);
    // Small enough that the time box shows all nine digits.
    e->setFont(SmallFont(7));
    e->setMaxLength(maxLength);
    // Only digits pass; backspace edits as usual.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
    PlaceTw(e, left, top, 960, 285);
    return e;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* text, int left, int top) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setFont(SmallFont(7));
    PlaceTw(c, left, top, 1800, 225);
    return c;
}

// Where each label of the CPU map stands (twips within Frame_CPU): an indented tree of the
// processor's blocks, parents above their parts.
struct MapPlace {
    int index, left, top;
};
// Thirty-three entries with indices 0 to 32, each used once. An index picks both the caption from
// HierarchyLabelCaption and the hierarchy_ slot that holds the label.
constexpr MapPlace kMap[] = {
    {32, 60, 60},     {31, 150, 270},   {0, 240, 480},    {18, 1200, 480},  {1, 330, 690},
    {4, 1290, 690},   {2, 330, 900},    {5, 1290, 900},   {3, 330, 1110},   {6, 1290, 1110},
    {7, 240, 1380},   {13, 1200, 1380}, {8, 330, 1590},   {9, 420, 1800},   {10, 780, 1800},
    {11, 1140, 1800}, {12, 1500, 1800}, {14, 240, 2070},  {19, 1200, 2070}, {15, 330, 2280},
    {20, 1290, 2280}, {16, 330, 2490},  {21, 1290, 2490}, {22, 1680, 2490}, {17, 330, 2700},
    {23, 1290, 2700}, {24, 1680, 2700}, {25, 240, 2970},  {30, 330, 3180},  {29, 1290, 3180},
    {26, 330, 3390},  {27, 1290, 3390}, {28, 330, 3600},
};

}  // namespace

ClockGraphView::ClockGraphView(QWidget* parent) : QWidget(parent) {
    setObjectName("ClockGraph");
    // The paint handler fills its whole rectangle itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Copies the layout and schedules a repaint; layoutData returns this stored copy.
void ClockGraphView::setLayoutData(const ClockGraphLayout& layout) {
    layout_ = layout;
    update();
}

void ClockGraphView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setRenderHint(QPainter::Antialiasing, false);
    // Two rows plus one per I/O row, drawn up to the five slots the position tables hold. For
    // example, ioRows 2 gives four rows.
    const int rows = 2 + layout_.ioRows;
    static constexpr int kPulseTop[5] = {250, 525, 775, 1050, 1325};
    static constexpr int kLabelTop[5] = {210, 480, 735, 1005, 1275};
    p.setFont(SmallFont(7));
    for (int r = 0; r < rows && r < 5; ++r) {
        p.setPen(palette().windowText().color());
        p.drawText(QRect(TwipsToPixels(105), TwipsToPixels(kLabelTop[r]), TwipsToPixels(420),
                         TwipsToPixels(225)),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(layout_.rowLabel[r].data(), int(layout_.rowLabel[r].size())));
        // Baseline of row r is 375 twips plus 265 per row, so row 0 lies at 375 and row 2 at 905.
        const int y = TwipsToPixels(375 + 265 * r);
        p.drawLine(TwipsToPixels(525), y, TwipsToPixels(2300), y);
        for (int v = 0; v < kPulsesPerRow; ++v) {
            const int x = layout_.pulseX[r][v];
            // A negative x marks an unused pulse slot in this row.
            if (x < 0) continue;
            p.drawRect(TwipsToPixels(x), TwipsToPixels(kPulseTop[r]), TwipsToPixels(60),
                       TwipsToPixels(140) - 1);
        }
    }
    // The vertical marker lines span 155 to 1900 twips whatever the row count. The red one is
    // drawn on every paint; the green ones only when their x is positive.
    const int yTop = TwipsToPixels(155), yBottom = TwipsToPixels(1900);
    p.setPen(QPen(QColor(255, 0, 0), 1));
    p.drawLine(TwipsToPixels(layout_.line4X), yTop, TwipsToPixels(layout_.line4X), yBottom);
    p.setPen(QPen(QColor(0, 128, 0), 1));
    if (layout_.line5X > 0)
        p.drawLine(TwipsToPixels(layout_.line5X), yTop, TwipsToPixels(layout_.line5X), yBottom);
    if (layout_.line6X > 0)
        p.drawLine(TwipsToPixels(layout_.line6X), yTop, TwipsToPixels(layout_.line6X), yBottom);
}

// Creates every widget once, then places the frames for two I/O groups and hides the three content
// frames. It then raises the cover, so the panel starts showing only Frame99.
SidePanel::SidePanel(QWidget* parent) : QWidget(parent) {
    setObjectName("v3_graf");
    setAutoFillBackground(true);

    frameParametri_ = MakeFrame(this, "Frame_Parametri");
    MakeLabel(frameParametri_, "Label2_3", "Simulation parameters", 105, 155, 2100, 225)
        ->setFont(SmallFont(7, true));
    MakeLabel(frameParametri_, "Label2_1", "(Clk+) * :", 25, 465, 1100, 225);
    MakeLabel(frameParametri_, "Label2_2", "(Ins+) * :", 25, 765, 1100, 225);
    MakeLabel(frameParametri_, "Label2_0", "(Prg+) time :", 25, 1065, 1100, 225);
    text2_ = DigitBox(frameParametri_, "Text2", 4, 1155, 420);
    text3_ = DigitBox(frameParametri_, "Text3", 4, 1155, 715);
    text1_ = DigitBox(frameParametri_, "Text1", 9, 1155, 1015);
    check2_ = Check(frameParametri_, "Check2", " n * (Clk+)  stop :", 180, 1420);
    check3_ = Check(frameParametri_, "Check3", " n * (Ins+)  stop :", 180, 1670);
    check1_ = Check(frameParametri_, "Check1", "(Prg+) time stop :", 180, 1920);
    MakeLabel(frameParametri_, "Label7", "time = ", 90, 2235, 640, 225);
    time_ = MakeLabel(frameParametri_, "Label8", "---", 735, 2235, 1400, 225);
    MakeLabel(frameParametri_, "Label6", "inst. =", 105, 2445, 620, 225);
    // The operation's first line starts beside "inst. =" (on its baseline), a further line
    // under it at the panel's left, where "Interrupt request arrangement" has the whole width.
    operation_ =
        MakeLabel(frameParametri_, "Label9", "", kOperationLeft, 2460, 2220 - kOperationLeft, 615);
    operation_->setWordWrap(true);
    operation_->setTextFormat(Qt::RichText);
    operation_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    operation_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Goes through setOperation so even the initial text gets the first-line indent and the
    // caption property.
    setOperation("---");

    frameGraf_ = MakeFrame(this, "Frame_Graf");
    graph_ = new ClockGraphView(frameGraf_);
    // A click anywhere on the graph asks for the same toggle as a click on the signal graph strip
    // below the map.
    connect(graph_, &ClockGraphView::clicked, this, &SidePanel::toggleRequested);

    frameCpu_ = MakeFrame(this, "Frame_CPU");
    for (const MapPlace& m : kMap) {
        // Label width follows the caption: 90 twips per character plus 60, so a four-character
        // caption gets 420 twips.
        const auto cap = HierarchyLabelCaption(m.index);
        // The frame starts 100 twips above the panel's top edge.
        auto* l = MakeLabel(frameCpu_, QString("Label1_%1").arg(m.index),
                            QString::fromUtf8(cap.data(), int(cap.size())), m.left, m.top + 100,
                            int(cap.size()) * 90 + 60, 210, 7);
        l->setCursor(Qt::CrossCursor);
        // Labels are stored by index so markHierarchy can colour them. The lambda captures the
        // index by value, so each label reports its own.
        hierarchy_[m.index] = l;
        const int index = m.index;
        connect(l, &ClickLabel::clicked, this, [this, index] { Q_EMIT mapClicked(index); });
    }
    auto* strip = MakeLabel(frameCpu_, "Image2", "", 0, 4200, 2220, 435);
    strip->setFrameShape(QFrame::Box);
    // The words lie on the strip: a click on them is a click on the strip.
    MakeLabel(frameCpu_, "Label3_7", "signal graph", 105, 4255, 1500, 225)
        ->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(strip, &ClickLabel::clicked, this, &SidePanel::toggleRequested);
    // The map's whole area stands for the processor: a click beside every block opens its
    // window.
    frameCpu_->setCursor(Qt::CrossCursor);
    // The filter turns presses on the bare map into mapClicked(kWholeMapLabel).
    frameCpu_->installEventFilter(this);

    frame99_ = MakeFrame(this, "Frame99");
    // The cover reaches past every content frame on all sides, so once raised it hides them all.
    PlaceTw(frame99_, -500, -500, 5000, 6400);
    placeFrames(2);
    hideAllFrames();
    setCovered(true);
}

// Looks up any descendant by object name, so it also finds labels and boxes. It returns null when
// no child has that name.
QWidget* SidePanel::frame(const char* name) const {
    return findChild<QWidget*>(name);
}

void SidePanel::setCovered(bool covered) {
    frame99_->setVisible(covered);
    // Raising puts the cover back above any frame raised since.
    if (covered) frame99_->raise();
}

void SidePanel::hideAllFrames() {
    frameCpu_->hide();
    frameParametri_->hide();
    frameGraf_->hide();
}

// The parameter and CPU frames take the same rectangle. The graph frame's top is 2920 + 265 × |3 −
// n| and its height is 765 + 265 × n. For n from 0 to 3 its bottom therefore stays at 4480 twips
// and each group adds 265 twips upward; n = 2 gives top 3185 and height 1295.
void SidePanel::placeFrames(int n) {
    PlaceTw(frameParametri_, -30, -100, 2220, 4630);
    PlaceTw(frameCpu_, -30, -100, 2220, 4630);
    PlaceTw(frameGraf_, -30, 2920 + 265 * std::abs(3 - n), 2220, 765 + 265 * n);
    graph_->setGeometry(0, 0, frameGraf_->width(), frameGraf_->height());
    // The graph frame goes above the two full-height frames it overlaps, and the cover then goes
    // above everything.
    frameGraf_->raise();
    frame99_->raise();
}

// Only repaints the graph; the row captions it draws come from the layout data.
void SidePanel::setGraphRowNames(const QString&, const QString&) {
    graph_->update();
}

void SidePanel::setTime(const QString& time) {
    time_->setText(time);
}
void SidePanel::setOperation(const QString& text) {
    // The plain text is kept in a property because the label's own text becomes HTML.
    operation_->setProperty("caption", text);
    // The first line is indented by 675 twips (735 − 60), so it starts at the same x as the time
    // value. Continuation lines wrap back to the label's left edge.
    const int indent = TwipsToPixels(735 - kOperationLeft);
    // Escaping comes before the CRLF replacement, so the inserted <br> tags stay markup while any
    // < or & in the text shows literally.
    operation_->setText(QString("<p style=\"text-indent:%1px; margin:0\">%2</p>")
                            .arg(indent)
                            .arg(text.toHtmlEscaped().replace("\r\n", "<br>")));
}

QString SidePanel::operationText() const {
    return operation_->property("caption").toString();
}

bool SidePanel::eventFilter(QObject* o, QEvent* e) {
    if (o == frameCpu_ && e->type() == QEvent::MouseButtonPress) {
        // A click on a block's label comes here too, passed on from the label, which has
        // answered it already.
        const auto* m = static_cast<QMouseEvent*>(e);
        // childAt is null only when no label lies under the press. Right and middle presses are
        // swallowed without a signal.
        if (m->button() == Qt::LeftButton && frameCpu_->childAt(m->position().toPoint()) == nullptr)
            Q_EMIT mapClicked(kWholeMapLabel);
        // Every press on the frame is consumed, whether or not a signal was sent.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void SidePanel::markHierarchy(const std::array<bool, kHierarchyLabelCount>& red) {
    // Slots never filled from kMap stay null and are skipped. Each filled label turns red or black
    // from its flag.
    for (int i = 0; i < kHierarchyLabelCount; ++i)
        if (hierarchy_[i])
            hierarchy_[i]->setStyleSheet(red[i] ? "color: rgb(255,0,0)" : "color: rgb(0,0,0)");
}

}  // namespace drimo::gui
