// The DMA controller frame and the peripheral controller frame of Show/Change. Both show one
// unit at a time; its boxes write the staging copy of the unit named by ShowChangeUnit, and only
// a unit of the frame's own kind is ever written.
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/app/simulation.h"
#include "core/statefiles/module_file_io.h"
#include "gui/app/twips.h"
#include "gui/asm/editor_dialogs.h"
#include "gui/regedit/reg_boxes.h"
#include "gui/regedit/show_change_dialog.h"

namespace drimo::gui {

namespace {

// Filter passed to saveFileName by dmaSave; description and pattern pairs are separated by "|".
constexpr const char* kDmaFilter = "DMA Files (*.dma)|*.dma|All Files (*.*)|*.*";
constexpr const char* kPerFilter = "KP Files (*.kp)|*.kp|All Files (*.*)|*.*";

// The unit ShowChangeUnit names when it is one of [first, last]; 0 otherwise. A number left by
// the other frame never indexes this frame's staging registers.
int UnitIn(const StagingSets& st, int first, int last) {
    // ShowChangeUnit is shared by both frames, with DMA units 9 to 12 and KP units 1 to 8. For
    // example, while the KP frame shows unit 3, UnitIn(st, 9, 12) gives 0, so the DMA boxes find
    // no staging register.
    const int u = st.ShowChangeUnit;
    return u >= first && u <= last ? u : 0;
}

// A register of the unit shown: its staging value, and its live value for a box left empty.
RegBinding Bound(QLineEdit* box, BoxKind kind, int width, std::function<uint16_t*()> staging,
                 std::function<uint16_t()> live) {
    return {box,
            kind,
            width,
            [staging] {
                // A null pointer means no unit of this frame's kind is shown: the box then reads
                // 0.
                const uint16_t* p = staging();
                return p ? *p : uint16_t{0};
            },
            [staging](uint16_t v) {
                // With no unit of this frame's kind, the value typed is dropped rather than
                // written to another unit's registers.
                if (uint16_t* p = staging()) *p = v;
            },
            std::move(live)};
}

// Each set of options is a group of its own, apart from options elsewhere in the frame.
template <std::size_t N>
void Exclusive(QObject* owner, const std::array<QRadioButton*, N>& options) {
    // The group is owned by owner, so it lives as long as the dialog; a new QButtonGroup is
    // exclusive by default.
    auto* group = new QButtonGroup(owner);
    for (QRadioButton* o : options) group->addButton(o);
}

// One controller register of the frame: its caption and place, and where its staging and live
// values sit.
template <typename Staging, typename Live>
struct ControllerRegister {
    const char* caption;
    int left, top;
    BoxKind kind;
    int width;
    uint16_t Staging::*field;
    uint16_t Live::*live;
};

// The controller registers of a frame, one box each, bound to the unit of [first, last] shown.
// staging and live pick that unit's registers.
template <typename Staging, typename Live, std::size_t N>
void AddControllerBoxes(RegBoxes* boxes, StagingSets& st, Machine& m, int first, int last,
                        const ControllerRegister<Staging, Live> (&regs)[N], const char* boxName,
                        Staging& (*staging)(StagingSets&, std::size_t),
                        const Live& (*live)(const Machine&, std::size_t),
                        const std::function<QLineEdit*(const QString&, int, int, int)>& make,
                        const std::function<void(const QString&, int, int, int)>& caption) {
    // Numbers the boxes in the order of regs, so the DMA frame's seven boxes are Text2_0 to
    // Text2_6.
    int index = 0;
    for (const ControllerRegister<Staging, Live>& c : regs) {
        caption(c.caption, c.left, c.top, 2000);
        // The control and status boxes hold at most eight binary digits: a short box, with
        // "bin." close after it and clear of a caption to its right.
        const bool bits = c.kind == BoxKind::Fixed || c.kind == BoxKind::DmaStatus;
        // Bits boxes are 1100 wide and the rest 1850, in the same units as every other position
        // passed to make.
        const int width = bits ? 1100 : 1850;
        QLineEdit* box =
            make(QString("%1_%2").arg(boxName).arg(index++), c.left + 2000, c.top, width);
        if (bits) caption("bin.", c.left + 2000 + width + 60, c.top, 400);
        // The member pointers are copied out because c refers into the caller's local array, which
        // is gone once the build method returns; the lambdas outlive it.
        const auto field = c.field;
        const auto liveField = c.live;
        boxes->add(Bound(
            box, c.kind, c.width,
            [&st, first, last, staging, field]() -> uint16_t* {
                const int u = UnitIn(st, first, last);
                // The staging arrays are indexed by the unit number itself, so the DMA frame
                // touches Dma[9] to Dma[12] and the KP frame Kp[1] to Kp[8].
                return u ? &(staging(st, static_cast<std::size_t>(u)).*field) : nullptr;
            },
            [&st, &m, first, last, live, liveField]() -> uint16_t {
                const int u = UnitIn(st, first, last);
                // With no unit of this frame's kind shown, a box left empty is refilled with 0.
                return u ? live(m, static_cast<std::size_t>(u)).*liveField : 0;
            }));
    }
}

// Four unit options in a group box of the frame, the first one chosen as loaded.
void AddUnitOptions(
    QGroupBox* units, std::array<QRadioButton*, 4>& options, const char* name,
    const char* unitPrefix,
    const std::function<QRadioButton*(QWidget*, const char*, const char*, int, int, int)>& radio) {
    // Options named name_0 to name_3 with captions prefix1 to prefix4, stacked 300 apart from top
    // 100 (100, 400, 700, 1000).
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::string(name) + "_" + std::to_string(k);
        const std::string cap = std::string(unitPrefix) + std::to_string(k + 1);
        options[static_cast<std::size_t>(k)] =
            radio(units, n.c_str(), cap.c_str(), 100, 100 + 300 * k, 1200);
    }
    options[0]->setChecked(true);  // as loaded, before the rule is attached
}

}  // namespace

// The sixteen device registers with their valid bits, in two columns.
static void AddDeviceBoxes(QWidget* frame, RegBoxes* boxes, StagingSets& st, Machine& m, int first,
                           int last, const char* regName, const char* validName,
                           const std::function<QLineEdit*(const QString&, int, int, int)>& make,
                           const std::function<void(const QString&, int, int)>& caption) {
    (void)frame;
    for (int i = 0; i < 16; ++i) {
        // Registers 0 to 7 fill the left column and 8 to 15 the right. For example, i = 10 gives
        // left 2900 and top 2450 + 315 * 2 = 3080.
        const int left = i < 8 ? 120 : 2900;
        const int top = 2450 + 315 * (i % 8);
        caption(QString::number(i), left, top);
        QLineEdit* reg = make(QString("%1_%2").arg(regName).arg(i), left + 330, top, 1850);
        QLineEdit* valid = make(QString("%1_%2").arg(validName).arg(i), left + 2200, top, 300);
        const auto k = static_cast<std::size_t>(i);
        boxes->add(Bound(
            reg, BoxKind::Word, 16,
            [&st, first, last, k]() -> uint16_t* {
                const int u = UnitIn(st, first, last);
                // Device is one array for both frames, indexed by unit number: DMA units use
                // entries 9 to 12 and KP units 1 to 8.
                return u ? &st.Device[static_cast<std::size_t>(u)].Registers[k] : nullptr;
            },
            [&st, &m, first, last, k]() -> uint16_t {
                const int u = UnitIn(st, first, last);
                return u ? m.io.dev[static_cast<std::size_t>(u)].st.DeviceRegisters[k] : 0;
            }));
        // The valid box is bound by hand rather than through Bound, so both directions fold any
        // nonzero value to 1.
        boxes->add({valid, BoxKind::Valid, 1,
                    [&st, first, last, k]() -> uint16_t {
                        const int u = UnitIn(st, first, last);
                        return u && st.Device[static_cast<std::size_t>(u)].Valid[k] != 0 ? 1 : 0;
                    },
                    [&st, first, last, k](uint16_t v) {
                        if (const int u = UnitIn(st, first, last))
                            st.Device[static_cast<std::size_t>(u)].Valid[k] = v != 0 ? 1 : 0;
                    },
                    [&st, &m, first, last, k]() -> uint16_t {
                        const int u = UnitIn(st, first, last);
                        return u && m.io.dev[static_cast<std::size_t>(u)].st.DeviceValid[k] != 0
                                   ? 1
                                   : 0;
                    }});
    }
}

// ---- DMA -----------------------------------------------------------------------------------

bool ShowChangeDialog::dmaHex() const {
    // Option3_1 is the "Hex" option; the DMA RegBoxes asks this each time it writes, reads or
    // checks a box.
    return option3_[1]->isChecked();
}

// Built once: the controller boxes, the device boxes, the unit options and the form options all
// feed a single RegBoxes, which binds every box to the staging copy of the unit in ShowChangeUnit.
void ShowChangeDialog::buildDma() {
    frameDma_ = frame("FrameDMA", " Show / Change - DMA1.x  ");
    QFont head = font();
    head.setBold(true);
    label(frameDma_, "Label2_6", "DMA Controller Registers", 150, 250, 3000, 285)->setFont(head);
    QFont big = font();
    big.setPointSize(12);
    big.setBold(true);
    dmaUnitLabel_ = label(frameDma_, "Label2_31", "DMA1.x", 3300, 220, 1200, 315);
    dmaUnitLabel_->setFont(big);
    StagingSets& st = ctx_.staging;
    Machine& m = *ctx_.sim.machine;
    dmaBoxes_ = new RegBoxes([this] { return dmaHex(); }, this);
    auto make = [this](const QString& name, int l, int t, int w) {
        return lineEdit(frameDma_, name, l, t, w, 285);
    };
    using Ctl = ControllerRegister<DmaStagingRegisters, DmaState>;
    const Ctl ctls[] = {
        {"Control (CR7-CR0)", 120, 620, BoxKind::Fixed, 8, &DmaStagingRegisters::CR,
         &DmaState::DmaCR},
        {"Status (SR5,4,3,1,0)", 4300, 620, BoxKind::DmaStatus, 5, &DmaStagingRegisters::SR,
         &DmaState::DmaSR},
        {"Data", 120, 1000, BoxKind::Word, 16, &DmaStagingRegisters::DR, &DmaState::DmaDR},
        {"Interrupt entry", 120, 1330, BoxKind::Entry8, 8, &DmaStagingRegisters::IER,
         &DmaState::DmaIER},
        {"Address register 1", 4300, 1000, BoxKind::Word, 16, &DmaStagingRegisters::AR1,
         &DmaState::DmaAR1},
        {"Address register 2", 4300, 1330, BoxKind::Word, 16, &DmaStagingRegisters::AR2,
         &DmaState::DmaAR2},
        {"Word counter", 4300, 1660, BoxKind::Word, 16, &DmaStagingRegisters::WCR,
         &DmaState::DmaWCR},
    };
    // DMA units are 9 to 12; both lambdas index by that unit number directly.
    AddControllerBoxes<DmaStagingRegisters, DmaState>(
        dmaBoxes_, st, m, 9, 12, ctls, "Text2",
        [](StagingSets& s, std::size_t u) -> DmaStagingRegisters& { return s.Dma[u]; },
        [](const Machine& mm, std::size_t u) -> const DmaState& { return mm.io.dma[u].st; }, make,
        [this](const QString& t, int l, int top, int w) {
            label(frameDma_, "", t, l, top, w, 285);
        });
    label(frameDma_, "Label2_0", "Peripheral device", 150, 2100, 3000, 285)->setFont(head);
    // Register boxes are named Text9_0 to Text9_15 and their valid boxes Text8_0 to Text8_15.
    AddDeviceBoxes(
        frameDma_, dmaBoxes_, st, m, 9, 12, "Text9", "Text8", make,
        [this](const QString& t, int l, int top) { label(frameDma_, "", t, l, top, 330, 285); });

    auto* units = new QGroupBox(frameDma_);
    units->setObjectName("Frame2");
    PlaceTw(units, 5900, 2100, 1400, 1350);
    AddUnitOptions(units, option4_, "Option4", "DMA1.",
                   [this](QWidget* p, const char* n, const char* t, int l, int top, int w) {
                       return radio(p, n, t, l, top, w);
                   });
    // The options are connected only after AddUnitOptions has checked option 0, so building the
    // frame fills nothing.
    for (int k = 0; k < 4; ++k) {
        connect(option4_[static_cast<std::size_t>(k)], &QRadioButton::toggled, this,
                [this](bool on) {
                    // toggled also fires for the option being unchecked, and that call is ignored,
                    // so a change of unit reads and fills only once.
                    if (!on) return;
                    // The boxes still show the old unit here, so they are read into its staging
                    // before the new unit is filled. When Reg_PrepareDmaFrame forces option 0,
                    // this re-entered call skips the read and just prepares again.
                    if (!programChoice_) Reg_ReadDmaFrame(ctx_.staging.ShowChangeUnit);
                    Reg_PrepareDmaFrame();
                });
    }
    // These options sit directly in the frame, apart from the unit options in their group box; Bin
    // is the default.
    option3_[0] = radio(frameDma_, "Option3_0", "Bin", 7450, 2200, 1000);
    option3_[1] = radio(frameDma_, "Option3_1", "Hex", 7450, 2500, 1000);
    option3_[0]->setChecked(true);
    Exclusive(this, option3_);
    Exclusive(this, option4_);
    // toggled fires both ways: true converts the boxes to hex, false back to binary.
    connect(option3_[1], &QRadioButton::toggled, this,
            [this](bool hex) { dmaBoxes_->convert(hex); });
    check5_ = new QCheckBox("Save to File", frameDma_);
    check5_->setObjectName("Check5");
    PlaceTw(check5_, 5900, 3700, 1900, 285);
    connect(button(frameDma_, "Command22", "Save", 5900, 4100, 1500, 400), &QPushButton::clicked,
            this, [this] { dmaSave(); });
    connect(button(frameDma_, "Command10", "Close", 5900, 4650, 1500, 400), &QPushButton::clicked,
            this, [this] { dmaClose(); });
}

void ShowChangeDialog::Reg_OpenDmaFrame() {
    // With no DMA units configured the frame does not open at all.
    if (working().UnitCount[IoGroup::DMA] == 0) return;
    lock();
    frameDma_->show();
    frameDma_->raise();
    // Save to File is cleared on every open, so Save asks about accepting unless the box is ticked
    // again.
    check5_->setChecked(false);
    StateSet s = stateSet();
    // All four DMA units are taken from the state set, not only the one to be shown.
    for (int u = 9; u <= 12; ++u) Reg_TakeDma(s, u);
    Reg_PrepareDmaFrame();
    // The number form follows option6_ of the dialog, Bin when option6_[0] is checked. The boxes
    // were just filled in the old form, and a change here converts them through the Option3_1
    // handler.
    option3_[option6_[0]->isChecked() ? 0 : 1]->setChecked(true);
}

void ShowChangeDialog::Reg_PrepareDmaFrame() {
    const int count = working().UnitCount[IoGroup::DMA];
    // Units beyond the configured count are disabled; for example, count 2 leaves DMA1.1 and
    // DMA1.2.
    for (int k = 0; k < 4; ++k) option4_[static_cast<std::size_t>(k)]->setEnabled(k < count);
    int chosen = 0;
    // chosen is the index of the checked option, or 0 if none is checked.
    for (int k = 0; k < 4; ++k)
        if (option4_[static_cast<std::size_t>(k)]->isChecked()) chosen = k;
    // For example, with count 2 and DMA1.4 left chosen, option 0 is checked. Its toggled handler
    // re-enters this method, which now finds option 0 and fills unit 9.
    if (count > 0 && chosen >= count) {
        // Only configured units are shown; the program's own choice stores no boxes.
        programChoice_ = true;
        option4_[0]->setChecked(true);
        programChoice_ = false;
        return;  // the choice has filled the frame
    }
    // Option index k shows unit 9 + k; for example, the third option (k = 2) shows unit 11.
    Reg_FillDmaFrame(9 + chosen);
}

void ShowChangeDialog::Reg_FillDmaFrame(int unit) {
    // Set before fill because every binding resolves its unit through ShowChangeUnit; filling
    // first would show the previous unit's values.
    ctx_.staging.ShowChangeUnit = static_cast<int16_t>(unit);
    // For example, unit 11 gives "DMA1.3".
    dmaUnitLabel_->setText(QString("DMA1.%1").arg(unit - 8));
    dmaBoxes_->fill();
}

void ShowChangeDialog::Reg_ReadDmaFrame(int unit) {
    // Reads only when the frame shows this very unit. A KP unit number gives 0 here and never
    // matches, so DMA boxes are not stored over a KP unit.
    if (UnitIn(ctx_.staging, 9, 12) != unit) return;
    dmaBoxes_->read();
}

bool ShowChangeDialog::dmaAsk() {
    // Takes any text still in the boxes into staging first, so the comparison sees it.
    Reg_ReadDmaFrame(ctx_.staging.ShowChangeUnit);
    StateSet s = stateSet();
    // Returns true only when the changes are accepted and applied; a compare result of 0 asks
    // nothing.
    if (Reg_CompareDma(s) == 0) return false;
    if (!ask("Show / Change DMA1.x",
             "Da li se prihvata promena sadržaja registara DMA/Periferije_DMA1.x ?",
             "Would you like to accept new value for registers of DMA/Peripheral_Device_DMA1.x ?",
             "Da li se prihvata promena sadrzaja registara DMA/Periferije_DMA1.x ?"))
        return false;
    // One answer applies all four DMA units.
    for (int u = 9; u <= 12; ++u) Reg_ApplyDma(s, u, u);
    return true;
}

void ShowChangeDialog::dmaClose() {
    // Hides whatever the answer; declined changes are simply not applied.
    dmaAsk();
    unlockAndHide();
}

void ShowChangeDialog::dmaSave() {
    // Without Save to File, Save only offers to accept the changes and writes no file.
    if (!check5_->isChecked()) {
        dmaAsk();
        return;
    }
    const QString path = saveFileName("Save DMA file", kDmaFilter);
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty()) return;
    // The boxes are read into staging before the state set is taken and written.
    Reg_ReadDmaFrame(ctx_.staging.ShowChangeUnit);
    StateSet s = stateSet();
    const StateFileReport report = SaveDMA(path.toStdString(), s);
    // The report callback is optional.
    if (ctx_.report) ctx_.report(report);
}

// ---- peripheral controllers ----------------------------------------------------------------

bool ShowChangeDialog::perHex() const {
    return option1_[1]->isChecked();
}

int ShowChangeDialog::perGroup() const {
    // The label names the group not shown, so "KP2.x" means group 1 is on screen;
    // Reg_PrepareKpFrame keeps it that way.
    return otherGroupLabel_->text() == "KP2.x" ? 1 : 2;
}

// The same structure as the DMA frame, for KP units 1 to 8. One set of four unit options serves
// both groups: the switch button and otherGroupLabel_ pick which four units they stand for.
void ShowChangeDialog::buildPer() {
    framePer_ = frame("FramePER", " Show / Change - KP1.x ");
    QFont head = font();
    head.setBold(true);
    label(framePer_, "Label2_7", "Peripheral Controller Registers", 150, 250, 3500, 285)
        ->setFont(head);
    QFont big = font();
    big.setPointSize(12);
    big.setBold(true);
    perUnitLabel_ = label(framePer_, "Label2_30", "KP1.x", 3800, 220, 1200, 315);
    perUnitLabel_->setFont(big);
    StagingSets& st = ctx_.staging;
    Machine& m = *ctx_.sim.machine;
    perBoxes_ = new RegBoxes([this] { return perHex(); }, this);
    auto make = [this](const QString& name, int l, int t, int w) {
        return lineEdit(framePer_, name, l, t, w, 285);
    };
    using Ctl = ControllerRegister<KpStagingRegisters, KpState>;
    const Ctl ctls[] = {
        {"Control (CR3-CR0)", 120, 620, BoxKind::Fixed, 4, &KpStagingRegisters::CR, &KpState::KpCR},
        {"Status (SR2-SR0)", 120, 950, BoxKind::Fixed, 3, &KpStagingRegisters::SR, &KpState::KpSR},
        {"Data", 120, 1280, BoxKind::Word, 16, &KpStagingRegisters::DR, &KpState::KpDR},
        {"Interrupt entry", 120, 1610, BoxKind::Entry8, 8, &KpStagingRegisters::IER,
         &KpState::KpIER},
    };
    // KP units are 1 to 8, so Kp is indexed 1 to 8; the boxes are Text3_0 to Text3_3.
    AddControllerBoxes<KpStagingRegisters, KpState>(
        perBoxes_, st, m, 1, 8, ctls, "Text3",
        [](StagingSets& s, std::size_t u) -> KpStagingRegisters& { return s.Kp[u]; },
        [](const Machine& mm, std::size_t u) -> const KpState& { return mm.io.kp[u].st; }, make,
        [this](const QString& t, int l, int top, int w) {
            label(framePer_, "", t, l, top, w, 285);
        });
    label(framePer_, "Label2_8", "Peripheral device", 150, 2100, 3000, 285)->setFont(head);
    AddDeviceBoxes(
        framePer_, perBoxes_, st, m, 1, 8, "Text4", "Text7", make,
        [this](const QString& t, int l, int top) { label(framePer_, "", t, l, top, 330, 285); });

    auto* units = new QGroupBox(framePer_);
    units->setObjectName("Frame1");
    PlaceTw(units, 5900, 620, 1400, 1350);
    AddUnitOptions(units, option2_, "Option2", "KP1.",
                   [this](QWidget* p, const char* n, const char* t, int l, int top, int w) {
                       return radio(p, n, t, l, top, w);
                   });
    for (int k = 0; k < 4; ++k) {
        connect(option2_[static_cast<std::size_t>(k)], &QRadioButton::toggled, this,
                [this](bool on) {
                    // Connected after option 0 is checked, so building fills nothing; the
                    // unchecked side of a toggle is ignored.
                    if (on) perUnitChoice();
                });
    }
    // A button without text; the label beside it names the group it switches to.
    switch_ = button(framePer_, "Command24", "", 5900, 2100, 400, 330);
    otherGroupLabel_ = label(framePer_, "Label2_34", "KP2.x", 6400, 2120, 1000, 285);
    connect(switch_, &QPushButton::clicked, this, [this] { perSwitch(); });
    // The rectangle drawn about the two number-form options.
    auto* formBox = new QFrame(framePer_);
    formBox->setObjectName("Shape2_0");
    formBox->setFrameShape(QFrame::Box);
    PlaceTw(formBox, 5880, 2580, 1140, 720);
    option1_[0] = radio(framePer_, "Option1_0", "Bin", 5950, 2650, 1000);
    option1_[1] = radio(framePer_, "Option1_1", "Hex", 5950, 2950, 1000);
    option1_[0]->setChecked(true);
    Exclusive(this, option1_);
    Exclusive(this, option2_);
    connect(option1_[1], &QRadioButton::toggled, this,
            [this](bool hex) { perBoxes_->convert(hex); });
    check4_ = new QCheckBox("Save to File", framePer_);
    check4_->setObjectName("Check4");
    PlaceTw(check4_, 5900, 3700, 1900, 285);
    connect(button(framePer_, "Command20", "Save", 5900, 4100, 1500, 400), &QPushButton::clicked,
            this, [this] { perSave(); });
    connect(button(framePer_, "Command11", "Close", 5900, 4650, 1500, 400), &QPushButton::clicked,
            this, [this] { perClose(); });
}

void ShowChangeDialog::Reg_OpenKp1Frame() {
    openPerFrame(1);
}

void ShowChangeDialog::Reg_OpenKp2Frame() {
    openPerFrame(2);
}

void ShowChangeDialog::openPerFrame(int group) {
    // Group 1 is counted under KP1 and any other value under KP2; an empty group does not open.
    if (working().UnitCount[group == 1 ? IoGroup::KP1 : IoGroup::KP2] == 0) return;
    lock();
    framePer_->show();
    framePer_->raise();
    check4_->setChecked(false);
    StateSet s = stateSet();
    // All eight units of both groups are taken, so switching groups later needs no new take.
    for (int u = 1; u <= 8; ++u) Reg_TakeKp(s, u);
    Reg_PrepareKpFrame(group);
    option1_[option6_[0]->isChecked() ? 0 : 1]->setChecked(true);
}

void ShowChangeDialog::Reg_PrepareKpFrame(int group) {
    if (group != 1 && group != 2) return;
    const QString name = group == 1 ? "KP1" : "KP2";
    // Anything but 1 or 2 was rejected above, so the title is always KP1.x or KP2.x.
    framePer_->setTitle(" Show / Change - " + name + ".x ");
    // Set before any option changes, because the re-entered call through perUnitChoice finds the
    // group from this label.
    otherGroupLabel_->setText(group == 1 ? "KP2.x" : "KP1.x");
    const int other = working().UnitCount[group == 1 ? IoGroup::KP2 : IoGroup::KP1];
    // The switch works only when the other group has units.
    otherGroupLabel_->setEnabled(other != 0);
    switch_->setEnabled(other != 0);
    const int count = working().UnitCount[group == 1 ? IoGroup::KP1 : IoGroup::KP2];
    int chosen = 0;
    for (int k = 0; k < 4; ++k) {
        QRadioButton* o = option2_[static_cast<std::size_t>(k)];
        // The same four options are renamed for the group; option k stands for KPgroup.k+1.
        o->setText(name + "." + QString::number(k + 1));
        o->setEnabled(k < count);
        if (o->isChecked()) chosen = k;
    }
    // For example, KP1.3 is chosen and the user switches to KP2 with two units: option 0 is
    // forced, and perUnitChoice prepares again for group 2 (from the label) and fills unit 5.
    if (count > 0 && chosen >= count) {
        // Only configured units are shown; the program's own choice stores no boxes.
        programChoice_ = true;
        option2_[0]->setChecked(true);
        programChoice_ = false;
        return;  // the choice has filled the frame
    }
    // Group 1 maps options to units 1 to 4 and group 2 to units 5 to 8; for example, group 2 with
    // chosen 1 gives unit 6.
    Reg_FillKpFrame((group == 1 ? 0 : 4) + chosen + 1);
}

void ShowChangeDialog::Reg_FillKpFrame(int unit) {
    ctx_.staging.ShowChangeUnit = static_cast<int16_t>(unit);
    // For example, unit 6 is not at most 4, so the group is 2, and (6 - 1) % 4 + 1 = 2, giving
    // "KP2.2".
    perUnitLabel_->setText(QString("KP%1.%2").arg(unit <= 4 ? 1 : 2).arg((unit - 1) % 4 + 1));
    perBoxes_->fill();
}

void ShowChangeDialog::Reg_ReadKpFrame(int unit) {
    if (UnitIn(ctx_.staging, 1, 8) != unit) return;
    perBoxes_->read();
}

void ShowChangeDialog::perUnitChoice() {
    // The boxes still hold the old unit, which is read unless the option change came from
    // Reg_PrepareKpFrame itself.
    if (!programChoice_) Reg_ReadKpFrame(ctx_.staging.ShowChangeUnit);
    Reg_PrepareKpFrame(perGroup());
}

void ShowChangeDialog::perSwitch() {
    // The shown unit is read before the group changes, since the fill that follows overwrites
    // every box. The chosen option index is kept, so KP1.3 switches to KP2.3 when KP2 has three
    // units.
    Reg_ReadKpFrame(ctx_.staging.ShowChangeUnit);
    const ParameterSet& p = working();
    if (otherGroupLabel_->text() == "KP1.x" && p.UnitCount[IoGroup::KP1] > 0)
        Reg_PrepareKpFrame(1);
    else if (otherGroupLabel_->text() == "KP2.x" && p.UnitCount[IoGroup::KP2] > 0)
        Reg_PrepareKpFrame(2);
}

void ShowChangeDialog::perAsk() {
    Reg_ReadKpFrame(ctx_.staging.ShowChangeUnit);
    StateSet s = stateSet();
    // Both comparisons are made on the same set before anything is applied, so each group gets its
    // own question.
    const int16_t c1 = Reg_CompareKp(s, 1);
    const int16_t c2 = Reg_CompareKp(s, 2);
    if (c1 > 0 && ask("Show / Change KP1.x",
                      "Da li se prihvata promena sadržaja registara Kontrolera/Periferije_KP1.x ?",
                      "Would you like to accept new value for registers of "
                      "Peripheral_Controller/Peripheral_Device_KP1.x ?",
                      "Da li se prihvata promena sadrzaja registara Kontrolera/Periferije_KP1.x ?"))
        for (int u = 1; u <= 4; ++u) Reg_ApplyKp(s, u, u);
    if (c2 > 0 && ask("Show / Change KP2.x",
                      "Da li se prihvata promena sadržaja registara Kontrolera/Periferije_KP2.x ?",
                      "Would you like to accept new value for registers of "
                      "Peripheral_Controller/Peripheral_Device_KP2.x ?",
                      "Da li se prihvata promena sadrzaja registara Kontrolera/Periferije_KP2.x ?"))
        for (int u = 5; u <= 8; ++u) Reg_ApplyKp(s, u, u);
}

void ShowChangeDialog::perClose() {
    perAsk();
    unlockAndHide();
}

// Save writes a file only when Save to File is ticked; otherwise it only asks about the changes.
void ShowChangeDialog::perSave() {
    if (!check4_->isChecked()) {
        perAsk();
        return;
    }
    const QString path = saveFileName("Save KP file", kPerFilter);
    if (path.isEmpty()) return;
    Reg_ReadKpFrame(ctx_.staging.ShowChangeUnit);
    StateSet s = stateSet();
    // Only the group on screen, as perGroup reads it from the label, is passed to SavePer.
    const StateFileReport report = SavePer(path.toStdString(), perGroup(), s);
    if (ctx_.report) ctx_.report(report);
}

}  // namespace drimo::gui
