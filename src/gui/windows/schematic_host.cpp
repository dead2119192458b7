#include "windows/schematic_host.h"

#include <QMdiArea>
#include <QLayout>
#include <QMdiSubWindow>
#include <QScopedValueRollback>

#include "app/twips.h"
#include "painters/paint_dispatch.h"
#include "windows/schematic_view.h"

namespace drimo::gui {

SchematicHost::SchematicHost(QMdiArea* area, QObject* parent) : QObject(parent), area_(area) {
    snapshot_.signalTable = &table_;
    pen_.SetDefault();
    windows_.snapshot = &snapshot_;
    windows_.pen = &pen_;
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

void SchematicHost::openSystemWindow() {
    windows_.OpenSystemWindow();
    refreshViews();
}

void SchematicHost::repaintCurrentWindow() {
    pen_.ApplyDefault();
    const drimo::NavigationState& nav = windows_.nav;
    drimo::Paint_CurrentWindow({nav.ActiveWindowCode, nav.SelectedUnit, nav.SelectedDmaUnit},
                               snapshot_, pen_, windows_);
    refreshViews();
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
}

void SchematicHost::placeSubWindow(QMdiSubWindow* sub, const QString& form) {
    const drimo::FormState* state = windows_.Form(form.toStdString());
    if (state == nullptr || !state->geometry()) return;
    const drimo::FormGeometry& g = *state->geometry();
    // The geometry is that of the drawing; the child window's frame comes on top of it.
    const QSize client(TwipsToPixels(g.width), TwipsToPixels(g.height));
    sub->setGeometry(TwipsToPixels(g.left), TwipsToPixels(g.top), client.width(), client.height());
    if (sub->layout()) sub->layout()->activate();
    sub->resize(sub->size() + (client - sub->widget()->size()));
}

void SchematicHost::FormShown(std::string_view formName) {
    const QString form = QString::fromUtf8(formName.data(), static_cast<int>(formName.size()));
    const QScopedValueRollback<bool> guard(showing_, true);
    QMdiSubWindow* sub = subs_.value(form);
    const bool created = sub == nullptr;
    if (created) {
        QString error;
        auto* view = new SchematicView(form, LoadLayout(form, &error), windows_);
        view->onBlockClick = [this](const QString& f, const QString& block) {
            windows_.BlockClick(f.toStdString(), block.toStdString());
            refreshViews();
        };
        view->onDoubleClick = [this](const QString& f) {
            windows_.DoubleClick(f.toStdString());
            refreshViews();
        };
        sub = area_->addSubWindow(view, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->setObjectName(form);
        const drimo::SchematicWindow* w = drimo::FindWindowByForm(form.toStdString());
        QString title = form;
        if (w && w->code != 1 && w->form == formName) {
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

void SchematicHost::FormUnloaded(std::string_view formName) {
    const QString form = QString::fromUtf8(formName.data(), static_cast<int>(formName.size()));
    QPointer<QMdiSubWindow> sub = subs_.take(form);
    if (!sub) return;
    sub->hide();
    area_->removeSubWindow(sub);
    sub->deleteLater();  // may be inside one of its own mouse events
}

}  // namespace drimo::gui
