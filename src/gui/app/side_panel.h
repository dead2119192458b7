#pragma once
#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>
#include <array>

#include "core/app/window_titles.h"
#include "core/sim/clock_graph.h"
#include "gui/app/labels.h"

class QFrame;

namespace drimo::gui {

// The clock signal graph, drawn from the layout the core computes.
class ClockGraphView : public QWidget {
    Q_OBJECT
  public:
    explicit ClockGraphView(QWidget* parent = nullptr);
    void setLayoutData(const ClockGraphLayout& layout);
    const ClockGraphLayout& layoutData() const { return layout_; }
  Q_SIGNALS:
    void clicked();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override { Q_EMIT clicked(); }

  private:
    ClockGraphLayout layout_;
};

// The side panel v3_graf: simulation parameters, clock graph and the CPU hierarchy map, with
// the empty cover frame in front while the start window or a dialog is shown.
class SidePanel : public QWidget {
    Q_OBJECT
  public:
    explicit SidePanel(QWidget* parent = nullptr);

    QWidget* frame(const char* name) const;
    void setCovered(bool covered);
    void hideAllFrames();
    // Places the frames for the number of present I/O groups (when the system window opens).
    void placeFrames(int ioGroups);
    void setGraphRowNames(const QString& kp1, const QString& kp2);
    void setTime(const QString& time);
    void setOperation(const QString& text);
    QString operationText() const;  // the caption as written, line break included
    void markHierarchy(const std::array<bool, kHierarchyLabelCount>& red);
    ClockGraphView* graph() const { return graph_; }
    QLineEdit* clkCount() const { return text2_; }
    QLineEdit* insCount() const { return text3_; }
    QLineEdit* prgTimeStop() const { return text1_; }
    QCheckBox* clkCheck() const { return check2_; }
    QCheckBox* insCheck() const { return check3_; }
    QCheckBox* prgCheck() const { return check1_; }

  Q_SIGNALS:
    void toggleRequested();
    void mapClicked(int labelIndex);
    void clockStopClicked();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    QWidget *frame99_, *frameParametri_, *frameGraf_, *frameCpu_;
    ClockGraphView* graph_;
    QLineEdit *text1_, *text2_, *text3_;
    QCheckBox *check1_, *check2_, *check3_;
    ClickLabel *time_, *operation_;
    std::array<ClickLabel*, kHierarchyLabelCount> hierarchy_{};
};

}  // namespace drimo::gui
