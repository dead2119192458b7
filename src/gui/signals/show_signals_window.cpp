/*
 * Shows the recorded signals as a timing diagram on two screens. build creates the drawing areas,
 * the name column pic3_ shown with screen 2, and the label, overbar and marker widgets, kept in
 * maps under their object names; fillNameColumns then writes the signal names. Sig_ShowSignals
 * resets the layout, loads nav_ from the record count and CPU clock settings, and draws.
 * Navigation buttons run their move on nav_ through the text field and redraw only when the move
 * asks; drawScreen hands the inputs to drawer_, which paints both areas and returns the labels and
 * markers to place.
 */
#include "gui/signals/show_signals_window.h"

#include <QApplication>
#include <QFrame>

#include "core/model/io_units.h"
#include "core/signals/signal_names.h"

namespace drimo::gui {

namespace {

// Parallel tables, one entry per name row: row i of screen 1 uses Label1(kNameLabels1[i]) at top
// kNameTops1[i] with overbar Line<kOverbars1[i]>, so row 0 is Label1(4) at 2400 with Line4; screen
// 2 uses kNameLabels2, kNameTops2 and kOverbarTops2 inside pic3_.
constexpr int kNameTops1[9] = {2400, 2760, 3150, 3570, 3930, 4320, 4710, 5100, 5460};
constexpr int kNameLabels1[9] = {4, 5, 6, 7, 8, 9, 10, 37, 38};
constexpr int kOverbars1[9] = {4, 5, 3, 1, 6, 7, 8, 9, 2};
constexpr int kNameTops2[9] = {50, 410, 790, 1220, 1580, 1970, 2360, 2745, 3110};
constexpr int kNameLabels2[9] = {47, 46, 45, 44, 43, 42, 41, 40, 51};
constexpr int kOverbarTops2[9] = {35, 390, 775, 1195, 1555, 1950, 2345, 2725, 3095};

QString L1(int i) {
    return QString("Label1(%1)").arg(i);
}

// The overbar length of an active-low processor name on screen 1, or 0 for none.
int OverbarEnd(const std::string& name) {
    if (name == "RDBUS" || name == "WRBUS" || name == "FCBUS") return 785;
    if (name == "wfc") return 430;
    if (name == "hldr" || name == "intr1" || name == "intr2" || name == "intr3") return 475;
    return 0;
}

// A black bar one pixel high; its width is kept at least one pixel when the twips round to zero.
QFrame* HLine(QWidget* parent, int x, int y, int width) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::NoFrame);
    f->setStyleSheet("background: black;");
    f->setGeometry(TwipsToPixels(x), TwipsToPixels(y), std::max(1, TwipsToPixels(width)), 1);
    return f;
}

}  // namespace

ShowSignalsWindow::ShowSignalsWindow(const SignalRecorder& recorder, const DisplayState& display,
                                     const ParameterSet& working, std::string language,
                                     QWidget* parent)
    : QWidget(parent),
      recorder_(recorder),
      display_(display),
      working_(working),
      language_(std::move(language)) {
    setObjectName("v3_35");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFont(SmallFont(8, true));
    build();
    fillNameColumns();
}

void ShowSignalsWindow::build() {
    pic1_ = new DiagramPicture(this);
    pic1_->setObjectName("Picture1");
    pic2_ = new DiagramPicture(this);
    pic2_->setObjectName("Picture2");
    pic3_ = new QWidget(this);
    pic3_->setObjectName("Picture3");
    pic3_->setAutoFillBackground(true);
    pic3_->setPalette(palette());
    // Screen 2 sits lower and is shorter than screen 1; it and its name column start hidden, so
    // the window opens on screen 1.
    pic1_->placeTw(1080, 800, 8440, 4960);
    pic2_->placeTw(1080, 2295, 8440, 3400);
    PlaceTw(pic3_, 85, 2350, 1000, 3465);
    pic2_->hide();
    pic3_->hide();
    pic1_->onClick = [this] { Sig_ToggleScreen(); };
    pic2_->onClick = [this] { Sig_ToggleScreen(); };

    // Every label made through this helper is registered in labels_ under "Label1(index)" and
    // toggles the screen when clicked.
    auto label = [this](int index, QWidget* parent, const QString& text, int x, int top,
                        int width = 1000, int height = 210) {
        auto* l = MakeLabel(parent, L1(index), text, x, top, width, height);
        l->setFont(SmallFont(8, true));
        labels_.insert(L1(index), l);
        connect(l, &ClickLabel::clicked, this, &ShowSignalsWindow::Sig_ToggleScreen);
        return l;
    };
    label(55, this, "time", 90, 60);
    label(11, this, "Tclk", 90, 270);
    label(12, this, "T", 90, 465);
    label(2, this, "ABUS", 90, 1680);
    label(3, this, "DBUS", 90, 2040);
    for (int i : {0, 1, 49, 50, 53}) label(i, this, "", 90, 840)->hide();
    // For each of the nine rows: a name label and overbar for screen 1 on the window itself, and
    // another pair for screen 2 inside pic3_, so they show and hide with that column. The bars'
    // object names are the keys fillNameColumns looks up.
    for (int i = 0; i < 9; ++i) {
        label(kNameLabels1[i], this, "", 90, kNameTops1[i], 950, 240)->hide();
        auto* bar = HLine(this, 90, kNameTops1[i] - 15, 100);
        bar->setObjectName(QString("Line%1").arg(kOverbars1[i]));
        bar->hide();
        lines_.insert(bar->objectName(), bar);
        label(kNameLabels2[i], pic3_, "", 0, kNameTops2[i], 950, 240)->hide();
        auto* bar2 = HLine(pic3_, 0, kOverbarTops2[i], 100);
        bar2->setObjectName(QString("Line%1").arg(10 + i));
        bar2->hide();
        lines_.insert(bar2->objectName(), bar2);
    }
    // The clock-label slots: time, clock number, step and the marker of each labelled clock.
    for (int d = 0; d < 12; ++d) {
        for (const std::string& name :
             {Sig_StepLabelName(d), Sig_ClockLabelName(d), Sig_TickLabelName(d)}) {
            const QString n = QString::fromStdString(name);
            auto* l = MakeLabel(this, n, "", 0, 0, 1100, 195);
            l->setFont(SmallFont(8, false));
            l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            l->hide();
            labels_.insert(n, l);
            // Of these slots, only those named Label1(...) toggle the screen on a click; the
            // others are display only.
            if (n.startsWith("Label1("))
                connect(l, &ClickLabel::clicked, this, &ShowSignalsWindow::Sig_ToggleScreen);
        }
        auto* m = new QFrame(this);
        m->setObjectName(QString::fromStdString(Sig_MarkerName(d)));
        m->setStyleSheet("background: rgb(255,0,0); border-radius: 2px;");
        m->resize(TwipsToPixels(60), TwipsToPixels(60));
        m->hide();
        markers_.insert(d, m);
    }

    auto* oval = new QFrame(this);
    oval->setObjectName("Shape1");
    oval->setStyleSheet("border: 1px solid black; border-radius: 9px; background: white;");
    PlaceTw(oval, 7770, 5775, 360, 300);
    auto* screen = label(52, this, "1", 7890, 5805, 150, 240);
    screen->setFont(SmallFont(10, true));
    screen->raise();
    auto* zoom = label(48, this, "1x", 8175, 5775, 330, 195);
    zoom->setAlignment(Qt::AlignHCenter);
    auto* arrow = HLine(this, 8235, 5995, 270);
    arrow->setObjectName("Line19(0)");
    label(54, this, ">", 8445, 5895, 225, 225);

    auto button = [this](const QString& name, const QString& text, int x, int y, int w, int h) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFont(SmallFont(8, true));
        PlaceTw(b, x, y, w, h);
        buttons_.insert(name, b);
        return b;
    };
    auto* go = button("Command6", "&Go Tclk", 20, 5745, 900, 330);
    field_ = new QLineEdit(this);
    field_->setObjectName("Text1");
    PlaceTw(field_, 945, 5745, 945, 330);
    auto* up = button("Command7(0)", QString::fromUtf8("\u25B4"), 1890, 5710, 225, 195);
    auto* down = button("Command7(1)", QString::fromUtf8("\u25BE"), 1890, 5905, 225, 195);
    auto* start = button("Command5", "<-- time_0", 2310, 5745, 1285, 330);
    auto* back = button("Command1", "<-- 2/3 frame", 3645, 5745, 1340, 330);
    auto* fwd = button("Command2", " 2/3 frame -->", 5030, 5745, 1340, 330);
    auto* end = button("Command4", " time_max -->", 6405, 5745, 1285, 330);
    auto* close = button("Command3", "&Close", 8605, 5740, 850, 330);

    // The field text is copied into nav_ before the move so a typed value is what the move sees,
    // and copied back after it because the move may rewrite it; the move's result decides whether
    // navigate redraws.
    auto command = [this](const std::function<bool()>& move) {
        nav_.field = field_->text().toStdString();
        const bool redraw = move();
        field_->setText(QString::fromStdString(nav_.field));
        navigate(redraw);
    };
    connect(back, &QPushButton::clicked, this,
            [this, command] { command([this] { return nav_.Back(); }); });
    connect(fwd, &QPushButton::clicked, this,
            [this, command] { command([this] { return nav_.Forward(); }); });
    connect(start, &QPushButton::clicked, this,
            [this, command] { command([this] { return nav_.ToStart(); }); });
    connect(end, &QPushButton::clicked, this,
            [this, command] { command([this] { return nav_.ToEnd(); }); });
    connect(go, &QPushButton::clicked, this, [this, command] {
        command([this] { return nav_.GoTo(labels_.value(L1(14))->text().toStdString()); });
    });
    // Spinning returns false: it changes only the field, never the drawing.
    connect(up, &QPushButton::clicked, this, [this, command] {
        command([this] {
            nav_.SpinUp();
            return false;
        });
    });
    connect(down, &QPushButton::clicked, this, [this, command] {
        command([this] {
            nav_.SpinDown();
            return false;
        });
    });
    connect(close, &QPushButton::clicked, this, [this] {
        if (onClose) onClose();
    });
}

void ShowSignalsWindow::fillNameColumns() {
    const SignalLists& s = display_.Signals;
    for (int i = 0; i < 9; ++i) {
        // Rows past a list's count get an empty, hidden label and no bar: with FirstScreenCount 5,
        // rows 5 to 8 of screen 1 are blank.
        const bool first = i < s.FirstScreenCount;
        const std::string& n1 = s.FirstScreenList[static_cast<std::size_t>(i)];
        ClickLabel* l1 = labels_.value(L1(kNameLabels1[i]));
        l1->setText(first ? QString::fromStdString(n1) : QString());
        l1->setVisible(first);
        QWidget* bar1 = lines_.value(QString("Line%1").arg(kOverbars1[i]));
        const int end1 = first ? OverbarEnd(n1) : 0;
        // The bar starts at x 90, so it spans end minus 90 twips: RDBUS gives 695.
        if (end1 > 0) bar1->setFixedWidth(TwipsToPixels(end1 - 90));
        bar1->setVisible(end1 > 0);

        const bool second = i < s.SecondScreenCount;
        const std::string& n2 = s.SecondScreenList[static_cast<std::size_t>(i)];
        ClickLabel* l2 = labels_.value(L1(kNameLabels2[i]));
        l2->setText(second ? QString::fromStdString(n2) : QString());
        l2->setVisible(second);
        // Only the processor's names stand for the bus lines: a controller's own hldr or intr
        // is its request, active at 1, and stays plain.
        QWidget* bar2 = lines_.value(QString("Line%1").arg(10 + i));
        const bool cpu = display_.SecondScreenModule == kSignalModuleCpu;
        const int end2 = second && cpu ? OverbarEnd(n2) : 0;
        if (end2 > 0) bar2->setFixedWidth(TwipsToPixels(end2 - 90));
        bar2->setVisible(end2 > 0);
    }
}

void ShowSignalsWindow::Sig_LabelClockRows() {
    const auto& u = working_.UnitCount;
    // The clock code is built from the DMA, KP1 and KP2 unit counts; the core then gives caption,
    // position and visibility per label name, and names with no label in this window are skipped.
    clockCode_ = Sig_ClockCodeText(u[IoGroup::DMA], u[IoGroup::KP1], u[IoGroup::KP2]);
    for (const auto& [name, l] : drimo::Sig_LabelClockRows(clockCode_, language_)) {
        ClickLabel* w = labels_.value(QString::fromStdString(name));
        if (!w) continue;
        w->setText(QString::fromStdString(l.caption));
        w->move(TwipsToPixels(l.left), TwipsToPixels(l.top));
        w->setVisible(l.visible);
    }
}

void ShowSignalsWindow::Sig_ClearColumnLabels() {
    // Clears the text of every clock-label slot and hides all twelve markers, leaving the labels'
    // visibility to the next drawScreen.
    for (int d = 0; d < 12; ++d) {
        for (const std::string& name :
             {Sig_StepLabelName(d), Sig_ClockLabelName(d), Sig_TickLabelName(d)}) {
            QLabel* l = labels_.value(QString::fromStdString(name));
            l->setText(QString());
        }
        markers_.value(d)->hide();
    }
}

void ShowSignalsWindow::Sig_ShowSignals() {
    // placeTw gives both areas fresh white images, so each showing starts blank and on screen 1.
    // The navigator then takes the record count, the CPU clock period and shift and the time step
    // before Open sets zoom, position and field, which the zoom label and the field show.
    pic1_->placeTw(1080, 800, 8440, 4960);
    pic2_->hide();
    pic2_->placeTw(1080, 2295, 8440, 3400);
    pic3_->hide();
    PlaceTw(pic3_, 85, 2350, 1000, 3465);
    Sig_LabelClockRows();
    Sig_ClearColumnLabels();
    nav_.recordCount = display_.StatRecordCount;
    nav_.clockPeriod = working_.ClockPeriod[ClockGroup::CPU];
    nav_.clockShift = working_.ClockShift[ClockGroup::CPU];
    nav_.timeStep = working_.TimeStep;
    nav_.Open();
    labels_.value(L1(48))->setText(QString::fromStdString(Sig_ZoomLabel(nav_.zoom)));
    field_->setText(QString::fromStdString(nav_.field));
    drawScreen();
}

void ShowSignalsWindow::Sig_ToggleScreen() {
    // With no second-screen list, clicks do nothing. Otherwise the second screen appears when
    // hidden and vanishes when shown; on appearing, it, its name column and then the markers are
    // raised in that order so the markers stay on top.
    if (display_.Signals.SecondScreenCount == 0) return;
    const bool second = pic2_->isHidden();
    pic2_->setVisible(second);
    pic3_->setVisible(second);
    if (second) {
        // The second screen lies over the signal rows and the names of the first.
        pic2_->raise();
        pic3_->raise();
        for (QWidget* m : markers_) m->raise();
    }
    labels_.value(L1(52))->setText(second ? "2" : "1");
}

void ShowSignalsWindow::navigate(bool redraw) {
    // Moves that return false leave everything as it is. A redraw clears the labels and both kept
    // images first, since the drawer paints over what is already there, under a wait cursor.
    if (!redraw) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Sig_ClearColumnLabels();
    pic1_->clear();
    pic2_->clear();
    drawScreen();
    QApplication::restoreOverrideCursor();
}

// The caller supplies the top, so each row lines up with its caption from build: ticks at 60
// beside time, clocks at 270 beside Tclk, steps at 465 beside T. Unknown names are ignored.
void ShowSignalsWindow::applyLabel(const QString& name, const DiagramLabel& l, int top) {
    QLabel* w = labels_.value(name);
    if (!w) return;
    w->setText(QString::fromStdString(l.caption));
    w->move(TwipsToPixels(l.left), TwipsToPixels(top));
    w->setAlignment((l.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    w->setVisible(l.visible);
}

void ShowSignalsWindow::drawScreen() {
    ++redraws_;
    DiagramInputs in;
    in.zoom = nav_.zoom;
    in.position = nav_.position;
    in.clockCode = clockCode_;
    in.recordCount = display_.StatRecordCount;
    in.firstCount = display_.Signals.FirstScreenCount;
    in.secondCount = display_.Signals.SecondScreenCount;
    in.clockPeriod = nav_.clockPeriod;
    in.clockShift = nav_.clockShift;
    in.controlUnitKind = working_.ControlUnitKind;
    // Records are fetched by number from the recorder only as the drawer asks for them.
    in.readRecord = [this](int32_t n) { return recorder_.Stat_ReadRecord(n); };
    DiagramLabels out;
    const bool ok = drawer_.Sig_DrawScreen(in, *pic1_, *pic2_, out);
    for (int d = 0; d < 12; ++d) {
        const auto tick = out.find(Sig_TickLabelName(d));
        if (tick != out.end()) applyLabel(QString::fromStdString(tick->first), tick->second, 60);
        const auto clock = out.find(Sig_ClockLabelName(d));
        if (clock != out.end())
            applyLabel(QString::fromStdString(clock->first), clock->second, 270);
        const auto step = out.find(Sig_StepLabelName(d));
        if (step != out.end()) applyLabel(QString::fromStdString(step->first), step->second, 465);
        const auto m = out.find(Sig_MarkerName(d));
        if (m != out.end()) {
            QWidget* w = markers_.value(d);
            w->move(TwipsToPixels(m->second.left), TwipsToPixels(m->second.top));
            w->setVisible(m->second.visible);
            // Each marker shown is raised again so it stays above the drawing areas.
            w->raise();
        }
    }
    // Label1(12), the T caption, changes only when the drawer returns it.
    if (const auto t = out.find("Label1(12)"); t != out.end())
        labels_.value(L1(12))->setText(QString::fromStdString(t->second.caption));
    // When drawing fails, the labels from the partial result are still applied, then the failure
    // is told in English for language E, otherwise in the other language, and the window asks to
    // be closed through onClose.
    if (!ok) {
        const bool english = language_ == "E";
        const QString title = QString::fromStdString(appTitle) +
                              (english ? " - Show signals..." : " - Vremenski oblici signala...");
        const QString text =
            english ? "There are some problems with 'Show signals' function !"
                    : "Funkcija 'Crtanje vremenskih oblika signala' nema potrebne podatke !";
        if (onDrawFailed) onDrawFailed(title, text);
        if (onClose) onClose();
    }
}

}  // namespace drimo::gui
