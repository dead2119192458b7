#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>

#include "core/app/app_state.h"
#include "core/app/system_map.h"
#include "core/windows/schematic_windows.h"
#include "gui/windows/schematic_view.h"

class QMdiArea;
class QMdiSubWindow;

namespace drimo::gui {

// Hosts the schematic windows in the main window's child area: a child window for every window
// the core opens, closed when the core unloads it. A window with an upper strip is one child
// window holding both forms' views, under the one title of its main form.
class SchematicHost : public QObject, public drimo::WindowShell {
    Q_OBJECT
  public:
    // The windows navigate in, and paint from, the program's state.
    SchematicHost(QMdiArea* area, drimo::AppState& state, QObject* parent = nullptr);
    ~SchematicHost() override;

    drimo::SchematicWindows& windows() { return windows_; }
    drimo::AppState& state() { return state_; }
    drimo::SystemMap& systemMap() { return map_; }
    SchematicView* mapView() const { return mapView_; }

    void openSystemWindow();
    // After a step: paint the open window and show it.
    void repaintCurrentWindow();
    // A frame inside a long run: the open window painted, and only its own views shown again,
    // as nothing else changes while the run goes on.
    void repaintRunFrame();
    SchematicView* view(const QString& form) const;

    // WindowShell
    void FormShown(std::string_view form) override;
    void FormUnloaded(std::string_view form) override;
    void Win_MarkSystemMap(std::int16_t code) override;
    void PageChosen(std::int16_t code) override;

  protected:
    // A schematic window is left by Up or by the block clicked in it, never closed by its frame.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refreshViews();
    void paintCurrentWindow();
    void createSystemMap();
    void placeSubWindow(QMdiSubWindow* sub, const QString& form);
    SchematicView* makeView(const QString& form);

    QMdiArea* area_;
    drimo::AppState& state_;
    drimo::SchematicWindows windows_{*this, state_.navigation};
    SchematicSource source_{windows_};
    drimo::SystemMap map_{windows_};
    std::unique_ptr<ViewSource> mapSource_;
    QPointer<SchematicView> mapView_;
    // By form: the child window that shows it (a strip shares its main form's) and its view.
    QHash<QString, QPointer<QMdiSubWindow>> subs_;
    QHash<QString, QPointer<SchematicView>> views_;
    bool showing_ = false;
};

}  // namespace drimo::gui
