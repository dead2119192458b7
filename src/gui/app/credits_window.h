#pragma once
// The credits window s3_drimo: who made the simulated system, the simulator and the lab tasks.
// Shown beside the start window while a lab task is opened.
#include <QWidget>
#include <string>

namespace drimo::gui {

class CreditsWindow : public QWidget {
    Q_OBJECT
  public:
    explicit CreditsWindow(const std::string& language, QWidget* parent = nullptr);

  Q_SIGNALS:
    void closed();
};

// The names of the credits, by language: [0] the system project, [1] the simulator project,
// [2] the third author of the lab tasks. Roles only: this project names no person.
std::array<std::string, 3> App_BuildCreditTexts(const std::string& language);

}  // namespace drimo::gui
