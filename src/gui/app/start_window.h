#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <string>

#include "gui/app/labels.h"

namespace drimo::gui {

// The start window's buttons by their control names.
namespace start_button {
inline constexpr char kSimulation[] = "Command1";
inline constexpr char kExit[] = "Command3";
inline constexpr char kCompleteInit[] = "Command4";
inline constexpr char kPartialInit[] = "Command5";
inline constexpr char kShowChange[] = "Command6";
inline constexpr char kOpenTask[] = "Command_Open";
}  // namespace start_button

// The start window s3_1: the program's hub, with Simulation and Exit, the three system dialogs
// outside lab mode and the lab task chooser in lab mode.
class StartWindow : public QWidget {
    Q_OBJECT
  public:
    explicit StartWindow(QWidget* parent = nullptr);

    void applyLanguage(const std::string& language);
    // Lab mode: the task frame with the list, selecting entry index - 1 (none for 0).
    void showLabFrame(const std::vector<std::string>& names, int index);
    QPushButton* button(const char* name) const;
    QGroupBox* taskFrame() const { return frame1_; }
    QComboBox* taskList() const { return combo1_; }
    QString taskName() const { return label3_->text(); }
    QString taskText() const { return label2_->text(); }
    void setTask(const QString& name, const QString& text);

  Q_SIGNALS:
    void command(const QString& name);

  private:
    std::array<ClickLabel*, 5> title_{};
    QGroupBox* frame1_;
    ClickLabel *label2_, *label3_, *label4_;
    QComboBox* combo1_;
};

}  // namespace drimo::gui
