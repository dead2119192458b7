#pragma once
// The More window v3_32: the hub of the utility functions, with the memory dump paged through
// the memory image it is given.
#include <QWidget>
#include <string>
#include <vector>

#include "core/model/memory_image.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace drimo::gui {

class ClickLabel;

struct MoreOptions {
    std::string language = "S";
    bool labMode = false;
    bool timeIsZero = true;  // nothing simulated yet: no timing diagrams
    bool statistics = true;  // StatisticsFlag "DA": the statistics file holds the records
};

class MoreWindow : public QWidget {
    Q_OBJECT
  public:
    MoreWindow(const MemoryImage& memory, const MoreOptions& options, QWidget* parent = nullptr);

    // The memory-dump function: the page after DumpPosition.
    void showDump();
    // "C&ontinue": the page that holds the address in the box.
    void continueDump();
    void closeDump();
    int32_t dumpPosition() const { return DumpPosition_; }
    QPlainTextEdit* dumpText() const { return text1_; }
    QLineEdit* addressBox() const { return text2_; }
    QPushButton* button(const char* name) const;

  Q_SIGNALS:
    void closeRequested();
    void registersRequested();
    void signalsRequested();
    void signalListRequested();

  private:
    const MemoryImage& memory_;
    int32_t DumpPosition_ = 0;
    QPlainTextEdit* text1_;
    QLineEdit* text2_;
    ClickLabel *label3_, *label4_;
    std::vector<QWidget*> functionRows_;  // the four function buttons and their labels
};

}  // namespace drimo::gui
