#include "windows/schematic_host.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/twips.h"
#include "painters/paint_dispatch.h"
#include "windows/schematic_view.h"

namespace drimo::gui {

SchematicHost::SchematicHost(QMdiArea* area, QObject* parent) : QObject(parent), area_(area) {
    snapshot_.signalTable = &table_;
    pen_.SetDefault();
    windows_.snapshot = &snapshot_;
    windows_.pen = &pen_;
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
    sub->setGeometry(TwipsToPixels(g.left), TwipsToPixels(g.top), TwipsToPixels(g.width),
                     TwipsToPixels(g.height));
}

void SchematicHost::FormShown(std::string_view formName) {
    const QString form = QString::fromUtf8(formName.data(), static_cast<int>(formName.size()));
    QMdiSubWindow* sub = subs_.value(form);
    if (sub == nullptr) {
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
        sub->setWindowTitle(w && w->code != 1 && w->form == formName
                                ? QString::fromUtf8(SchematicStatusTitle(*w, windows_.nav.SelectedUnit).data())
                                : form);
        subs_.insert(form, sub);
        placeSubWindow(sub, form);
    }
    sub->show();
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
