#pragma once
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <string>

#include "core/config/parameters.h"
#include "core/signals/signal_recorder.h"
#include "core/signals/timing_diagram.h"
#include "gui/app/labels.h"
#include "gui/signals/diagram_picture.h"

namespace drimo::gui {

// The Show signals window "v3_35": the recorded signals as timing diagrams, one screen of 12
// columns at a time, with its navigation and the switch between the two screens. It reads the
// statistics records through the recorder and the lists and clock parameters it is given.
class ShowSignalsWindow : public QWidget {
    Q_OBJECT
  public:
    ShowSignalsWindow(const SignalRecorder& recorder, const DisplayState& display,
                      const ParameterSet& working, std::string language, QWidget* parent = nullptr);

    // The closing protocol ("&Close" and the frame): the opener's Win_ModalLeave, titles and
    // the More window; the opener then unloads this window.
    std::function<void()> onClose;
    // A screen could not be drawn: the opener switches recording off and shows the message
    // (title, text); the window then runs its closing protocol.
    std::function<void(const QString& title, const QString& text)> onDrawFailed;
    std::string appTitle = "DRIMO";

    // Opening: layout, zoom, last position, clock count, and the screen drawn.
    void Sig_ShowSignals();
    void Sig_ToggleScreen();

    // For the tests and the opener.
    QLabel* label(const QString& name) const { return labels_.value(name, nullptr); }
    QWidget* marker(int d) const { return markers_.value(d, nullptr); }
    QPushButton* button(const QString& name) const { return buttons_.value(name, nullptr); }
    QLineEdit* clockField() const { return field_; }
    DiagramPicture* picture(int n) const { return n == 1 ? pic1_ : pic2_; }
    const DiagramNavigation& navigation() const { return nav_; }
    bool secondScreenShown() const { return !pic2_->isHidden(); }
    int redrawCount() const { return redraws_; }

  private:
    void build();
    void fillNameColumns();
    void Sig_LabelClockRows();
    void Sig_ClearColumnLabels();
    void drawScreen();
    void navigate(bool redraw);
    void applyLabel(const QString& name, const DiagramLabel& l, int top);

    const SignalRecorder& recorder_;
    const DisplayState& display_;
    const ParameterSet& working_;
    std::string language_;

    DiagramPicture* pic1_ = nullptr;
    DiagramPicture* pic2_ = nullptr;
    QWidget* pic3_ = nullptr;
    QLineEdit* field_ = nullptr;
    QMap<QString, ClickLabel*> labels_;
    QMap<QString, QWidget*> lines_;
    QMap<int, QWidget*> markers_;
    QMap<QString, QPushButton*> buttons_;

    DiagramNavigation nav_;
    std::string clockCode_ = "1-m";
    DiagramDrawer drawer_;
    int redraws_ = 0;
};

}  // namespace drimo::gui
