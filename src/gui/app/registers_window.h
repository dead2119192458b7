#pragma once
// The Show registers window v3_33: the processor's registers, the buses and one peripheral or
// DMA controller with its device's sixteen registers, read-only, as they were at its opening.
#include <QWidget>
#include <array>
#include <string>

#include "core/model/machine.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace drimo::gui {

class ClickLabel;

class RegistersWindow : public QWidget {
    Q_OBJECT
  public:
    RegistersWindow(const Machine& machine, const std::string& language, bool labMode,
                    QWidget* parent = nullptr);

    // Fills the whole window from the machine and chooses the first present unit.
    void App_FillRegisterView();
    // Fills the controller frame for DeviceNumber unit (1 to 12).
    void App_ShowRegisterUnit(int unit);

    QString value(const QString& box) const;  // "R0".."R15", "SP", "PC", ..., "CR", "REG3"
    QRadioButton* option(int k) const { return options_[static_cast<std::size_t>(k)]; }
    QGroupBox* unitFrame() const { return frame3_; }
    // With no I/O unit the window takes its small size; otherwise the schematic windows' place.
    bool small() const;

  Q_SIGNALS:
    void closeRequested();
    void changeRequested();

  private:
    QLineEdit* box(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                   int width = 700);

    const Machine& m_;
    std::string language_;
    QGroupBox* frame3_;
    std::array<QRadioButton*, 12> options_{};
};

}  // namespace drimo::gui
