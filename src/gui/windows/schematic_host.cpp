#include "gui/windows/schematic_host.h"

#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>

#include "core/app/window_titles.h"
#include "core/painters/paint_dispatch.h"
#include "core/windows/window_table.h"
#include "gui/app/twips.h"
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
        const QString form = subs_.key(sub);
        if (form.isEmpty()) return;
        windows_.Activate(form.toStdString());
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
    }
}

void SchematicHost::PageChosen(std::int16_t /*code*/) {
    // The painters read the page with the snapshot, so it is taken again before they paint.
    state_.simulation.TakeSnapshot();
    repaintCurrentWindow();
}

SchematicView* SchematicHost::view(const QString& form) const {
    const auto it = subs_.find(form);
    if (it == subs_.end() || !*it) return nullptr;
    return qobject_cast<SchematicView*>((*it)->widget());
}

void SchematicHost::refreshViews() {
    for (const QPointer<QMdiSubWindow>& sub : subs_) {
        if (sub && sub->widget()) sub->widget()->update();
    }
    if (mapView_) mapView_->update();
}

void SchematicHost::placeSubWindow(QMdiSubWindow* sub, const QString& form) {
    const drimo::FormState* state = windows_.Form(form.toStdString());
    if (state == nullptr || !state->geometry()) return;
    const drimo::FormGeometry& g = *state->geometry();
    // The frame keeps to the window's place so the panels around it stay uncovered; the
    // drawing scales into what the title bar and border leave of it.
    sub->setGeometry(TwipsToPixels(g.left), TwipsToPixels(g.top), TwipsToPixels(g.width),
                     TwipsToPixels(g.height));
}

void SchematicHost::FormShown(std::string_view formName) {
    const QString form = QString::fromUtf8(formName.data(), static_cast<int>(formName.size()));
    const QScopedValueRollback<bool> guard(showing_, true);
    QMdiSubWindow* sub = subs_.value(form);
    const bool created = sub == nullptr;
    if (created) {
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
        sub = area_->addSubWindow(view,
                                  Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->setObjectName(form);
        sub->installEventFilter(this);
        const drimo::SchematicWindow* w = drimo::FindWindowByForm(form.toStdString());
        QString title = form;
        if (w && w->code == 1) {
            // Window 1 shows the whole system; its frame is named after it, not after its form.
            title = QString::fromUtf8(drimo::kSystemTitle.data(),
                                      static_cast<int>(drimo::kSystemTitle.size()));
        } else if (w) {
            // A strip belongs to its main form's window and carries that window's title.
            const std::string_view t = SchematicStatusTitle(*w, windows_.nav.SelectedUnit);
            title = QString::fromUtf8(t.data(), static_cast<int>(t.size()));
        }
        sub->setWindowTitle(title);
        subs_.insert(form, sub);
    }
    sub->show();
    if (created) placeSubWindow(sub, form);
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
    if (!sub) return;
    sub->hide();
    area_->removeSubWindow(sub);
    sub->deleteLater();  // may be inside one of its own mouse events
}

}  // namespace drimo::gui
