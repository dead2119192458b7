#pragma once
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <functional>

#include "core/signals/signal_list_editor.h"

namespace drimo::gui {

// The signal-list dialog "v3_351": edits the two lists of the timing diagrams. Its lists are
// the editor's; OK stores them and asks the opener to clear the simulation.
class SignalListDialog : public QWidget {
    Q_OBJECT
  public:
    // `live`, `start` and `state` are handed to the editor; the unit counts fill the combo.
    SignalListDialog(DisplayState& live, DisplayState& start, SignalDialogState& state,
                     std::string language, int dmaUnits, int kp1Units, int kp2Units,
                     QWidget* parent = nullptr);

    // What the dialog asks of its opener.
    std::function<void()> onClose;  // the closing protocol; the opener unloads the dialog
    std::function<void(const QString& text)> message;
    std::function<bool(const QString& title, const QString& text)> ask;  // Yes: true
    std::function<bool()> simulationShown;  // SimulationAdvanced and DisplayValid
    std::function<void()> clearSimulation;  // after an accepted OK

    SignalListEditor& editor() { return editor_; }
    QListWidget* list(int n) const;
    QPushButton* button(const QString& name) const { return buttons_.value(name, nullptr); }
    QComboBox* combo() const { return combo_; }
    QRadioButton* option(int k) const { return k == 0 ? opt0_ : opt1_; }
    // Puts the editor's lists into the list boxes.
    void show_lists();

  private:
    void pull();
    void act(const std::function<void()>& f);
    void ok();
    void layoutByMode();

    SignalListEditor editor_;
    std::string language_;
    QListWidget* lists_[4] = {};
    QComboBox* combo_ = nullptr;
    QRadioButton* opt0_ = nullptr;
    QRadioButton* opt1_ = nullptr;
    QLabel* line1_ = nullptr;
    QMap<QString, QPushButton*> buttons_;
    bool filling_ = false;
};

}  // namespace drimo::gui
