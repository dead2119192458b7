#pragma once
// The About box v3_41: what the package is, who made it, the date and the version.
#include <QWidget>
#include <string>

namespace drimo::gui {

class AboutWindow : public QWidget {
    Q_OBJECT
  public:
    AboutWindow(const std::string& language, const std::string& version, bool labMode,
                QWidget* parent = nullptr);
    QString text(const char* label) const;

  Q_SIGNALS:
    void closed();
};

}  // namespace drimo::gui
