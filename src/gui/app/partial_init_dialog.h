#pragma once
// The Partial Initialization dialog: module files are read into the staging copies and, when the
// dialog is left, the user chooses which modules and units take them over.
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "core/regedit/staging.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace drimo {
class Simulation;
}

namespace drimo::gui {

struct PartialInitHooks {
    // Reads a module file ("MEM", "CPU", "DMA", "KP1", "KP2") into the staging copy; the path
    // read, or "" when nothing was read.
    std::function<std::string(const std::string& kind)> readModule;
    std::function<void()> left;         // the dialog has been left, applied or not
    std::function<void()> saveContext;  // after leaving by "Save QVZ"
};

class PartialInitDialog : public QWidget {
    Q_OBJECT
  public:
    PartialInitDialog(Simulation& sim, StagingSets& staging, PartialInitHooks hooks,
                      QWidget* parent = nullptr);

    // Reads a module file as its button does. The File menu comes here for a group without
    // units as well, whose button is disabled: its file is read all the same, and no unit of
    // the group can take it over.
    void openModule(const std::string& kind);
    QPushButton* button(const QString& name) const;
    QCheckBox* check(const QString& name) const;  // "Check2".."Check9", unit boxes "Check5_0"
    QComboBox* combo(const QString& name) const;  // "Combo1_0".."Combo3_3"
    bool acceptShown() const;
    // A file name label as shown: "Label8".."Label13" in the main area, "Label15".."Label19" in
    // the accept frame.
    QLabel* fileLabel(const QString& name) const;
    const std::string& changeMask() const { return changeMask_; }

  private:
    struct Group {
        int unitCount = 0;
        int first = 0;     // DeviceNumber of unit 1 of the group
        int maskLast = 0;  // position (1-based) of unit 1 in the mask
        QCheckBox* module = nullptr;
        std::array<QCheckBox*, 4> units{};
        std::array<QComboBox*, 4> records{};
        QLabel* name = nullptr;  // the accept frame's file name
        QLabel* fromFile = nullptr;
    };
    StateSet state();
    void exitPressed();
    void restore();
    void ok();
    void leave();
    void unitClicked(Group& g, int k);
    void keepName(int module);
    void showChosen(int module);
    bool fromFile(int module) const { return fromFile_[module]; }

    Simulation& sim_;
    StagingSets& staging_;
    PartialInitHooks hooks_;
    std::array<bool, 5> fromFile_{};  // MEM, CPU, DMA, KP1, KP2
    std::string changeMask_;
    bool saveAfter_ = false;       // left by "Save QVZ"
    std::array<Group, 3> groups_;  // DMA, KP1, KP2
    QFrame* accept_ = nullptr;
    QCheckBox* mem_ = nullptr;
    QCheckBox* cpu_ = nullptr;
    std::array<QLabel*, 6> fileLabels_{};
    std::array<QLabel*, 5> acceptLabels_{};  // MEM, CPU, DMA, KP1, KP2
    // The files read here and not yet applied; the applied ones are the simulation's.
    std::array<std::string, 6> chosen_;
};

}  // namespace drimo::gui
