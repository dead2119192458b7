#pragma once
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>

#include "gui/app/labels.h"

namespace drimo::gui {

// The STEP panel's buttons by their control names.
namespace step_button {
inline constexpr char kClkPlus[] = "Command1";
inline constexpr char kParameters[] = "Command2";  // "Parameters" / "CPU hierar."
inline constexpr char kClear[] = "Command3";
inline constexpr char kInsPlus[] = "Command4";
inline constexpr char kMore[] = "Command5";  // "More", "Stop" while a long run is locked in
inline constexpr char kPrgPlus[] = "Command6";
inline constexpr char kHelp[] = "Command7";
inline constexpr char kUp[] = "Command8";
inline constexpr char kSetPage[] = "Command9";  // kSetCaption / kUnsetCaption, paged windows
inline constexpr char kMain[] = "Command10";
// The page button's captions. Alt+S belongs to the main window's Step menu, so the button
// underlines the e of Set; Unset keeps its n, which nothing else in the window takes.
inline constexpr char kSetCaption[] = "S&et";
inline constexpr char kUnsetCaption[] = "U&nset";
}  // namespace step_button

// The STEP panel v3_34: the stepping and navigation buttons, the three status labels and the
// current-step text. Its buttons only report; the shell runs the commands.
class StepPanel : public QWidget {
    Q_OBJECT
  public:
    explicit StepPanel(QWidget* parent = nullptr);

    QPushButton* button(const char* name) const;
    QRadioButton* option(int k) const { return options_[k - 1]; }
    void setPc(const QString& text) { label3D5_->setText(text); }
    void setCounter(const QString& text) { label3D2_->setText(text); }
    void setClock(const QString& text) { label3D1_->setText(text); }
    QString pcText() const { return label3D5_->text(); }
    QString counterText() const { return label3D2_->text(); }
    QString clockText() const { return label3D1_->text(); }
    void setStepText(const QString& text);
    QString stepText() const { return text1_->toPlainText(); }
    // Labels or page options: only one group shows at a time.
    void showPageOptions(const std::array<QString, 4>& captions, int count);
    void showLabels();
    bool pageOptionsShown() const { return label3D2_->isHidden(); }
    // Another paged window: its page names, shown at once when the options are shown.
    void setPageCaptions(const std::array<QString, 4>& captions, int count);
    // The control of the panel that had the keys last, while it is there; the window system
    // forgets it when another child window takes the keys.
    QWidget* lastKeys() const { return lastKeys_; }

  Q_SIGNALS:
    void command(const QString& name);  // Command1 .. Command10
    void optionChosen(int k);

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void placeOptionsTabStop();
    QPlainTextEdit* text1_;
    ClickLabel *label3D1_, *label3D2_, *label3D5_;
    std::array<QRadioButton*, 4> options_{};
    QPointer<QWidget> lastKeys_;
};

// The text of the Help button's message in a language ("" for an unknown code).
QString StepHelpText(const std::string& language);

}  // namespace drimo::gui
