#pragma once
// The Show/Change dialog (window code 10003): memory pages and the registers of the processor,
// the DMA controllers and the peripheral controllers with their devices, shown and changed in
// binary or hexadecimal. Register edits land in the staging copy and reach the machine only when
// accepted; memory is edited in place with MemoryBackup as the point to return to.
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "core/regedit/staging.h"
#include "core/statefiles/file_report.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drimo {
class Simulation;
}

namespace drimo::gui {

class EditorDialogs;
class RegBoxes;

struct ShowChangeContext {
    Simulation& sim;
    StagingSets& staging;
    EditorDialogs& dialogs;
    std::function<std::string()> language;
    std::function<void(const StateFileReport&)> report;  // notices and file errors of a writer
    std::function<void()> leave;       // back to the start window, update pass, File items on
    std::function<void()> saveQvz;     // after leaving: Complete Initialization and its save
    std::function<void()> openEditor;  // the Editor/Assembler/Loader over the dialog
};

class ShowChangeDialog : public QWidget {
    Q_OBJECT
  public:
    explicit ShowChangeDialog(ShowChangeContext ctx, QWidget* parent = nullptr);
    ~ShowChangeDialog() override;

    // "MEM", "CPU", "DMA", "KP1" or "KP2"; anything else opens no frame.
    void openFrame(const std::string& kind);
    void Reg_OpenMemFrame();
    void Reg_OpenCpuFrame();
    void Reg_OpenDmaFrame();
    void Reg_OpenKp1Frame();
    void Reg_OpenKp2Frame();
    // Leaves the dialog; it is deleted afterwards.
    void Reg_CloseDialog();
    // Unloaded because another system dialog opens: no question, no start window, no update
    // pass. The edits of an open frame stay in the staging copy, unapplied.
    void unloadQuietly();

    void Reg_StoreMemPage();
    void Reg_CloseMemFrame();
    // The MEM frame's "Editor / Assembler / Loader".
    void openEditorFromMem() { memEditor(); }
    // The editor opened from the MEM frame has closed.
    void editorClosed(bool toMain);

    // The frame shown, or nullptr.
    QGroupBox* openFrame() const;
    bool frameOpen() const { return openFrame() != nullptr; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    StateSet stateSet();
    const ParameterSet& working() const;
    bool ask(const QString& title, const char* sce, const char* e, const char* s);
    QString saveFileName(const char* title, const char* filter);
    QPushButton* button(QWidget* parent, const char* name, const char* text, int l, int t, int w,
                        int h);
    QLabel* label(QWidget* parent, const char* name, const QString& text, int l, int t, int w,
                  int h);
    QLineEdit* lineEdit(QWidget* parent, const QString& name, int l, int t, int w, int h);
    QRadioButton* radio(QWidget* parent, const char* name, const char* text, int l, int t, int w);
    QGroupBox* frame(const char* name, const char* caption);

    void lock();
    void unlockAndHide();  // the common close of a frame
    void updateSelectors();

    void buildMem();
    void buildCpu();
    void buildDma();
    void buildPer();

    // memory page
    void readPage(int32_t first);
    bool askMemory();
    void settleMemory();
    void memLower();
    void memHigher();
    void memGo();
    void memSave();
    void memEditor();

    // processor
    void Reg_FillCpuFrame();
    bool cpuHex() const;
    void cpuLeft(int index);
    void cpuClose();
    void cpuSave();

    // DMA
    bool dmaHex() const;
    void Reg_PrepareDmaFrame();
    void Reg_FillDmaFrame(int unit);
    void Reg_ReadDmaFrame(int unit);
    bool dmaAsk();
    void dmaClose();
    void dmaSave();

    // peripheral controllers
    bool perHex() const;
    int perGroup() const;  // by the caption beside the switch
    void Reg_PrepareKpFrame(int group);
    void openPerFrame(int group);  // either group of peripheral controllers
    void Reg_FillKpFrame(int unit);
    void Reg_ReadKpFrame(int unit);
    void perAsk();
    void perUnitChoice();
    void perSwitch();
    void perClose();
    void perSave();

    ShowChangeContext ctx_;

    QGroupBox* frameMem_ = nullptr;
    QGroupBox* frameCpu_ = nullptr;
    QGroupBox* frameDma_ = nullptr;
    QGroupBox* framePer_ = nullptr;
    QGroupBox* formatFrame_ = nullptr;
    std::array<QRadioButton*, 2> option6_{};

    std::array<QLineEdit*, 36> text1_{};  // 32 words, then 4 row addresses
    QLineEdit* text6_ = nullptr;          // the Go box
    QCheckBox* check2_ = nullptr;

    std::array<QLineEdit*, 32> text5_{};
    std::array<QRadioButton*, 2> option5_{};
    QCheckBox* check3_ = nullptr;
    QGroupBox* frame4_ = nullptr;
    RegBoxes* cpuBoxes_ = nullptr;

    std::array<QRadioButton*, 4> option4_{};
    std::array<QRadioButton*, 2> option3_{};
    QCheckBox* check5_ = nullptr;
    QLabel* dmaUnitLabel_ = nullptr;
    RegBoxes* dmaBoxes_ = nullptr;

    std::array<QRadioButton*, 4> option2_{};
    std::array<QRadioButton*, 2> option1_{};
    QCheckBox* check4_ = nullptr;
    QLabel* perUnitLabel_ = nullptr;
    QLabel* otherGroupLabel_ = nullptr;
    QPushButton* switch_ = nullptr;
    RegBoxes* perBoxes_ = nullptr;

    bool programChoice_ = false;  // a unit option chosen by the program, not by the user
    bool timeOnTold_ = false;     // a refused time_ON entry is being told
    bool closing_ = false;
};

}  // namespace drimo::gui
