#pragma once
// The Complete Initialization dialog: the one place where the configuration of the simulated
// machine changes. Every key and click goes into the edited parameters at once; Exit and
// "Save QVZ" apply them through the core (with a Clear when the structure changed), "Open QVZ"
// reads a whole context file. The dialog keeps no copy of any parameter: it shows and edits the
// core's EditedParameters.
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "core/config/dialog_rules.h"
#include "core/config/parameters.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace drimo {
class Simulation;
}

namespace drimo::gui {

// A picture of the configuration: a unit of a chain or the fault unit, crossed out while absent.
// Tab reaches it like a button, and Space or Enter does what a click does.
class UnitPicture : public QWidget {
    Q_OBJECT
  public:
    UnitPicture(const QString& name, const QString& caption, QWidget* parent);
    void setCrossed(bool crossed);
    bool crossed() const { return crossed_; }
    void setCaption(const QString& caption);

  Q_SIGNALS:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QString caption_;
    bool crossed_ = false;
};

// What the dialog asks of the rest of the program.
struct CompleteInitHooks {
    std::function<std::string()> language;
    // Yes/No with the question icon, No the default; true for Yes.
    std::function<bool(const QString& title, const QString& text)> ask;
    std::function<void(const QString& title, const QString& text)> inform;
    // The context-file dialogs: open returns 1 when a file was read, 0 when none was chosen and
    // -1 when the file was refused (its message shown, the machine as it was).
    std::function<int()> openContext;
    std::function<void()> saveContext;
    // The system window laid out again and the clock table rebuilt for the working set.
    std::function<void()> configurationApplied;
    // One update pass with the windows repainted.
    std::function<void()> refresh;
    // The side panel set again from the display's SidePanelView (after a context file was read).
    std::function<void()> sidePanelFromDisplay;
    // The dialog was left with Exit.
    std::function<void()> left;
};

class CompleteInitDialog : public QWidget {
    Q_OBJECT
  public:
    CompleteInitDialog(Simulation& sim, CompleteInitHooks hooks, QWidget* parent = nullptr);
    ~CompleteInitDialog() override;

    // The buttons' clicks, also for the menus that open the dialog.
    void exitClicked();
    void openQvzClicked();
    void saveQvzClicked();
    void switchView();
    void restoreAll();
    // What Open QVZ does after a file was read: the dialog shows the new working set.
    void refreshFromWorking();

    bool servicesShown() const;
    QLineEdit* periodBox(ClockGroup g) const { return period_[Index(g)]; }
    QCheckBox* stopBox(ClockGroup g) const { return stop_[Index(g)]; }
    QLineEdit* accessBox(AccessBox box, int device) const;
    UnitPicture* unitPicture(IoGroup group, int k) const;
    UnitPicture* faultPicture() const { return fault_; }
    QPushButton* kindButton(int kind) const { return kind_[static_cast<std::size_t>(kind)]; }
    QPushButton* button(const char* name) const;
    QPlainTextEdit* rulesBox() const { return rules_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    static std::size_t Index(ClockGroup g) { return static_cast<std::size_t>(g); }

    void build();
    void buildClockFrame(QWidget* frame);
    void buildAccessFrame(QWidget* frame);
    void buildPicture(QWidget* area);
    void buildRightColumn();
    void applyLanguage();

    // The program writes a box or a check box the way a user would: its change rule runs.
    static void writeBox(QLineEdit* box, const std::string& text);
    static void writeCheck(QCheckBox* box, bool ticked);

    void periodChanged(ClockGroup g);
    void periodLeft(ClockGroup g);
    void stopClicked(ClockGroup g);
    void applyStopStates();
    void accessChanged(AccessBox box, int device, QLineEdit* edit);
    void accessLeft(AccessBox box, int device, QLineEdit* edit);

    void fillClockFrame();
    void fillAccessFrame();
    void drawUnitChains();
    void showServiceFrame();
    void restoreUnits();
    void restoreClocks();
    void restoreAccess();
    void checkClockChanges();
    void checkAccessChanges();
    void checkUnitChanges();
    void updateRestoreAll();

    // Exit and Save QVZ: brings the clocks into rule and applies; false when the user declined.
    bool applyEdited(const QString& questionTitle);
    bool shownTimeZero() const;
    bool english() const;

    Simulation& sim_;
    Parameters& params_;
    CompleteInitHooks hooks_;

    QWidget* picture_ = nullptr;
    QGroupBox* clockFrame_ = nullptr;
    QGroupBox* accessFrame_ = nullptr;
    QPlainTextEdit* rules_ = nullptr;
    std::array<QCheckBox*, kClockGroupCount> stop_{};
    std::array<QLineEdit*, kClockGroupCount> period_{};
    std::array<QLineEdit*, kClockGroupCount> shift_{};
    std::array<QLabel*, kClockGroupCount> clockRowLabel_{};
    QLineEdit* systemClock_ = nullptr;
    // By DeviceNumber 1..12 at 0..11.
    std::array<QLineEdit*, kDeviceCount> accessTime_{}, address_{}, pulse_{};
    std::array<QLabel*, kDeviceCount> accessRowLabel_{};
    QLineEdit* memAccess_ = nullptr;
    QLineEdit* timeOn_ = nullptr;
    std::array<QLabel*, 2> faultLabels_{};
    std::array<std::array<UnitPicture*, 4>, kIoGroupCount> units_{};
    UnitPicture* fault_ = nullptr;
    QLabel* memoryBlock_ = nullptr;  // Label5(17), the memory block of the picture
    std::array<QPushButton*, 4> kind_{};
    std::array<QLabel*, 4> kindMark_{};
    std::array<std::array<QLabel*, 2>, 4> kindCaption_{};
    QGroupBox* frame3_ = nullptr;
    QGroupBox* frame4_ = nullptr;
    QPushButton* restoreUnits_ = nullptr;   // Command1
    QPushButton* restoreClocks_ = nullptr;  // Command3
    QPushButton* restoreAccess_ = nullptr;  // Command4
    QPushButton* restoreAll_ = nullptr;     // Command2
    QPushButton* view_ = nullptr;           // Command6
};

// The rules text of a language, every line ending with CR LF.
std::string RulesText(std::string_view language);

}  // namespace drimo::gui
