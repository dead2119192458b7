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

}  // namespace drimo::gui
