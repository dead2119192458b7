#include "gui/windows/schematic_host.h"

#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <vector>

#include "core/app/window_titles.h"
#include "core/painters/paint_dispatch.h"
#include "core/windows/window_table.h"
#include "gui/app/twips.h"
#include "gui/windows/pinned_frame.h"
#include "gui/windows/schematic_view.h"

namespace drimo::gui {

namespace {

// The system map's pictures are Image1(0) to Image1(19).
class MapSource : public ViewSource {
  public:
    explicit MapSource(drimo::SystemMap& map) : map_(map) {}
    const drimo::FormState* State(const QString&) const override { return &map_.form(); }
    QStringList Blocks(const QString&) const override {
        QStringList names;
        // Single blocks first, then the frames with their group and unit pictures on top.
        for (int i : {0, 1, 2, 4, 3, 13, 5, 6, 7, 8, 14, 9, 10, 11, 12, 19, 15, 16, 17, 18}) {
            names << QString("Image1(%1)").arg(i);
        }
        return names;
    }
    bool Acts(const QString&, const QString& block) const override {
        return map_.PictureActs(Index(block));
    }
    static int Index(const QString& block) { return block.mid(7, block.size() - 8).toInt(); }

  private:
    drimo::SystemMap& map_;
};

// The two forms of a window with an upper strip, in one frame as the program places them: the
// strip over the top edge of the main form, drawn on top of it.
class FormPair : public QWidget {
  public:
    explicit FormPair(const QString& name) { setObjectName(name + "_pair"); }

    void add(SchematicView* view, const QRect& twips, bool strip) {
        view->setParent(this);
        forms_.push_back({view, twips});
        place();
        if (strip) view->raise();
        view->show();
    }
    bool remove(const SchematicView* view) {
        std::erase_if(forms_, [view](const Form& f) { return f.view == view || !f.view; });
        return forms_.empty();
    }
    QSize sizeHint() const override {
        const QRect u = extent();
        return {TwipsToPixels(u.width()), TwipsToPixels(u.height())};
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }

  private:
    struct Form {
        QPointer<SchematicView> view;
        QRect twips;
    };
    QRect extent() const {
        QRect u;
        for (const Form& f : forms_) u |= f.twips;
        return u;
    }
    // Each form keeps its share of the frame: the pair is scaled as one drawing.
    void place() {
        const QRect u = extent();
        if (u.isEmpty()) return;
        const double sx = double(width()) / u.width(), sy = double(height()) / u.height();
        for (const Form& f : forms_) {
            if (!f.view) continue;
            const int x0 = qRound((f.twips.left() - u.left()) * sx);
            const int y0 = qRound((f.twips.top() - u.top()) * sy);
            const int x1 = qRound((f.twips.left() + f.twips.width() - u.left()) * sx);
            const int y1 = qRound((f.twips.top() + f.twips.height() - u.top()) * sy);
            f.view->setGeometry(x0, y0, x1 - x0, y1 - y0);
        }
    }

    std::vector<Form> forms_;
};

QRect TwipsRect(const drimo::FormState* state) {
    if (state == nullptr || !state->geometry()) return {};
    const drimo::FormGeometry& g = *state->geometry();
    return {g.left, g.top, g.width, g.height};
}

// Where the main window keeps the system map, in twips.
constexpr int kMapLeft = 9660, kMapTop = 30, kMapWidth = 2190, kMapHeight = 3290;

}  // namespace

SchematicHost::SchematicHost(QMdiArea* area, drimo::AppState& state, QObject* parent)
    : QObject(parent), area_(area), state_(state) {
    state_.Attach(windows_);
    createSystemMap();
    // A window the user brings to the front again reports itself and repaints, as on opening.
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (showing_ || sub == nullptr) return;
        const std::string form = subs_.key(sub).toStdString();
        if (form.empty()) return;
        // A window with a strip activates both its forms, the strip first.
        const drimo::SchematicWindow* w = drimo::FindWindowByForm(form);
        if (w != nullptr && !w->companion.empty()) windows_.Activate(w->companion);
        windows_.Activate(w != nullptr ? w->form : std::string_view(form));
        refreshViews();
    });
}

SchematicHost::~SchematicHost() {
    for (const QPointer<QMdiSubWindow>& sub : subs_) {
        if (sub) sub->deleteLater();
    }
}

void SchematicHost::createSystemMap() {
    // Laid out for the configuration when the simulation view is entered: at this point no
    // configuration has been put in place yet.
    map_.Load(*windows_.language);
    mapSource_ = std::make_unique<MapSource>(map_);
    auto* view = new SchematicView("v3_sist", LoadLayout("v3_sist"), *mapSource_);
    view->onBlockClick = [this](const QString&, const QString& block) {
        map_.ClickPicture(MapSource::Index(block));
        refreshViews();
    };
    view->onBackgroundClick = [this](const QString&) {
        map_.ClickBackground();
        refreshViews();
    };
    mapView_ = view;
    QMdiSubWindow* sub =
        area_->addSubWindow(view, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setObjectName("v3_sist");
    sub->installEventFilter(this);
    PinSubWindow(sub, false);
    sub->setWindowTitle("System");
    sub->setGeometry(TwipsToPixels(kMapLeft), TwipsToPixels(kMapTop), TwipsToPixels(kMapWidth),
                     TwipsToPixels(kMapHeight));
    sub->show();
}

void SchematicHost::Win_MarkSystemMap(std::int16_t code) {
    map_.Win_MarkSystemMap(code);
    if (mapView_) mapView_->update();
}

void SchematicHost::openSystemWindow() {
    // Entering the simulation view lays the map out for the configuration and uncovers it.
    map_.Cfg_LayoutSystemWindow(windows_.Settings().UnitCount, windows_.Settings().FaultUnitOn);
    windows_.OpenSystemWindow();
    map_.Uncover();
    refreshViews();
}

void SchematicHost::paintCurrentWindow() {
    drimo::PainterPen& pen = state_.simulation.pen;
    pen.ApplyDefault();
    const drimo::NavigationState& nav = windows_.nav;
    drimo::Paint_CurrentWindow({nav.ActiveWindowCode, nav.SelectedUnit, nav.SelectedDmaUnit},
                               state_.simulation.snapshot, pen, windows_);
}

void SchematicHost::repaintCurrentWindow() {
    paintCurrentWindow();
    refreshViews();
}

void SchematicHost::repaintRunFrame() {
    paintCurrentWindow();
    // The painter wrote the window's form and its companion strip, nothing else.
    const drimo::SchematicWindow* w = drimo::FindSchematicWindow(windows_.nav.ActiveWindowCode);
    if (w == nullptr) return;
    for (std::string_view form : {w->form, w->companion}) {
        if (form.empty()) continue;
        const auto it =
            subs_.constFind(QString::fromUtf8(form.data(), static_cast<qsizetype>(form.size())));
        if (it != subs_.constEnd() && *it && (*it)->widget()) (*it)->widget()->update();
        if (SchematicView* v = views_.value(QString::fromUtf8(form.data(), qsizetype(form.size()))))
            v->update();
    }
}

void SchematicHost::PageChosen(std::int16_t /*code*/) {
    // The painters read the page with the snapshot, so it is taken again before they paint.
    state_.simulation.TakeSnapshot();
    repaintCurrentWindow();
}

SchematicView* SchematicHost::view(const QString& form) const {
    return views_.value(form);
}

void SchematicHost::refreshViews() {
    for (const QPointer<SchematicView>& v : views_) {
        if (v) v->update();
    }
    if (mapView_) mapView_->update();
}

void SchematicHost::placeSubWindow(QMdiSubWindow* sub, const QString& form) {
    // A window with a strip takes the place of both its forms.
    QRect place = TwipsRect(windows_.Form(form.toStdString()));
    if (const drimo::SchematicWindow* w = drimo::FindWindowByForm(form.toStdString());
        w && !w->companion.empty()) {
        place |= TwipsRect(windows_.Form(std::string(w->companion)));
    }
    if (place.isEmpty()) return;
    // The frame keeps to the window's place so the panels around it stay uncovered; the
    // drawing scales into what the title bar and border leave of it.
    sub->setGeometry(TwipsToPixels(place.left()), TwipsToPixels(place.top()),
                     TwipsToPixels(place.width()), TwipsToPixels(place.height()));
}

SchematicView* SchematicHost::makeView(const QString& form) {
    QString error;
    auto* view = new SchematicView(form, LoadLayout(form, &error), source_);
    view->onBlockClick = [this](const QString& f, const QString& block) {
        windows_.BlockClick(f.toStdString(), block.toStdString());
        refreshViews();
    };
    view->onOptionClick = [this](const QString& f, const QString& option) {
        windows_.OptionClick(f.toStdString(), option.toStdString());
        refreshViews();
    };
    view->onDoubleClick = [this](const QString& f) {
        windows_.DoubleClick(f.toStdString());
        refreshViews();
    };
    views_.insert(form, view);
    return view;
}

void SchematicHost::FormShown(std::string_view formName) {
    const QString form = QString::fromUtf8(formName.data(), static_cast<int>(formName.size()));
    const QScopedValueRollback<bool> guard(showing_, true);
    const drimo::SchematicWindow* w = drimo::FindWindowByForm(form.toStdString());
    const bool paired = w != nullptr && !w->companion.empty();
    // The child window is the main form's; a strip is shown in it.
    const QString main =
        paired ? QString::fromUtf8(w->form.data(), static_cast<int>(w->form.size())) : form;
    QMdiSubWindow* sub = subs_.value(main);
    const bool created = sub == nullptr;
    if (created) {
        QWidget* content = paired ? static_cast<QWidget*>(new FormPair(main)) : makeView(form);
        sub = area_->addSubWindow(content,
                                  Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->setObjectName(main);
        sub->installEventFilter(this);
        PinSubWindow(sub, false);
        QString title = main;
        if (w && w->code == 1) {
            // Window 1 shows the whole system; its frame is named after it, not after its form.
            title = QString::fromUtf8(drimo::kSystemTitle.data(),
                                      static_cast<int>(drimo::kSystemTitle.size()));
        } else if (w) {
            const std::string_view t = SchematicStatusTitle(*w, windows_.nav.SelectedUnit);
            title = QString::fromUtf8(t.data(), static_cast<int>(t.size()));
        }
        sub->setWindowTitle(title);
        subs_.insert(main, sub);
    }
    if (paired && !views_.value(form)) {
        auto* pair = static_cast<FormPair*>(sub->widget());
        pair->add(makeView(form), TwipsRect(windows_.Form(form.toStdString())), form != main);
        subs_.insert(form, sub);
    }
    sub->show();
    if (created) placeSubWindow(sub, main);
    sub->raise();
    area_->setActiveSubWindow(sub);
    sub->widget()->update();
}

bool SchematicHost::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && qobject_cast<QMdiSubWindow*>(watched)) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void SchematicHost::FormUnloaded(std::string_view formName) {
    const QString form = QString::fromUtf8(formName.data(), static_cast<int>(formName.size()));
    QPointer<QMdiSubWindow> sub = subs_.take(form);
    QPointer<SchematicView> view = views_.take(form);
    if (!sub) return;
    if (auto* pair = dynamic_cast<FormPair*>(sub->widget()); pair && view) {
        // The frame stays while the other form of the pair is still shown in it.
        view->hide();
        view->deleteLater();
        if (!pair->remove(view)) return;
    }
    sub->hide();
    area_->removeSubWindow(sub);
    sub->deleteLater();  // may be inside one of its own mouse events
}

}  // namespace drimo::gui
