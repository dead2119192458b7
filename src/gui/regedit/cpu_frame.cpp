// The processor register frame of Show/Change.
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/app/simulation.h"
#include "core/statefiles/module_file_io.h"
#include "gui/app/twips.h"
#include "gui/asm/editor_dialogs.h"
#include "gui/regedit/reg_boxes.h"
#include "gui/regedit/show_change_dialog.h"

namespace drimo::gui {

namespace {

// Indices into text5_ that get special handling: IMR holds four bits, IBUS, ALUSHIFT, DBUS and
// ABUS are shown only, and 31 is the fault unit's time_ON in tenths.
constexpr int kImrBox = 22;
constexpr int kIbusBox = 27;
constexpr int kAluBox = 28;
constexpr int kDbusBox = 29;
constexpr int kAbusBox = 30;
constexpr int kTimeOnBox = 31;

// Where place() puts a box: its text5_ index, its caption, a column 0..2 into columnLeft and
// captionWidth, and a row, each 315 twips below the one before.
struct CpuBoxPlace {
    int index;
    const char* caption;
    int column;
    int row;
};

// R0..R7 | R8..R15 | ALUSHIFT, IBUS, MAR, MDR, IRH, IRL, X, Y; SP, PC, PSW, IMR, IVTP below the
// first column.
constexpr CpuBoxPlace kPlaces[] = {
    {16, "SP", 0, 8},     {17, " PC", 0, 9},      {23, "PSW", 0, 10}, {22, "IMR", 0, 11},
    {24, " IVTP", 0, 12}, {28, "ALUSHIFT", 2, 0}, {27, "IBUS", 2, 1}, {18, " MAR", 2, 2},
    {19, " MDR", 2, 3},   {20, "IRH", 2, 4},      {21, " IRL", 2, 5}, {25, "X", 2, 6},
    {26, "Y", 2, 7},
};

}  // namespace

// Hex is option5_[1]; buildCpu checks Bin, so the boxes start in binary until Reg_OpenCpuFrame
// copies option6_'s choice.
bool ShowChangeDialog::cpuHex() const {
    return option5_[1]->isChecked();
}

// Builds the frame in twips, then binds every register box to the staging copy through cpuBoxes_;
// this must run before Reg_FillCpuFrame, which relies on cpuBoxes_ and every text5_ box being
// made.
void ShowChangeDialog::buildCpu() {
    frameCpu_ = frame("FrameCPU", " Show / Change - CPU ");
    QFont head = font();
    head.setBold(true);
    label(frameCpu_, "Label2_28", "CPU Registers", 150, 250, 2500, 285)->setFont(head);
    const int columnLeft[] = {120, 2830, 5540};
    // The third column's captions run to "ALUSHIFT": room for it and a gap before the box.
    const int captionWidth[] = {520, 520, 1050};
    auto place = [&](int index, const QString& caption, int column, int row) {
        // The rows below R7 leave room for the outline's step between them.
        const int top = 600 + 315 * row + (row >= 8 ? 60 : 0);
        const int left = columnLeft[column];
        // IMR holds four bits: its box leaves room for its "bin." inside the outline.
        const int width = index == kImrBox ? 900 : 1850;
        label(frameCpu_, "", caption, left, top, captionWidth[column], 285);
        text5_[static_cast<std::size_t>(index)] =
            lineEdit(frameCpu_, QString("Text5_%1").arg(index), left + captionWidth[column], top,
                     width, 285);
    };
    // R0..R7 fill column 0 and R8..R15 column 1, both rows 0..7; R10, for instance, is column 1,
    // row 2, its box at left 2830+520 = 3350, top 1230.
    for (int i = 0; i < 16; ++i) place(i, QString("R%1").arg(i), i / 8, i % 8);
    for (const CpuBoxPlace& p : kPlaces) place(p.index, p.caption, p.column, p.row);
    // Same top as IMR (row 11, 4125), just right of IMR's box, which runs from 640 to 1540.
    label(frameCpu_, "Label1_41", "bin.", 1650, 600 + 315 * 11 + 60, 400, 285);
    // The outline around what a CPU file holds: R0..R15 across the top, SP..IVTP below the
    // first column. Six lines: top, right, the step in, the inner side, bottom, left.
    const int left = 60, right = 5265, top = 555, step = 3135, inner = 2550, bottom = 4770;
    // Each entry is one line's left, top, width and height, 15 twips thick; the vertical lines get
    // 15 more length so their corners meet the horizontal ones.
    const struct {
        int l, t, w, h;
    } outline[] = {
        {left, top, right - left, 15},    {right, top, 15, step - top + 15},
        {inner, step, right - inner, 15}, {inner, step, 15, bottom - step + 15},
        {left, bottom, inner - left, 15}, {left, top, 15, bottom - top},
    };
    for (std::size_t i = 0; i < std::size(outline); ++i) {
        auto* line = new QFrame(frameCpu_);
        line->setObjectName(QString("Line1_%1").arg(i));
        line->setFrameShape(QFrame::NoFrame);
        line->setAutoFillBackground(true);
        QPalette pal = line->palette();
        // The line is filled with the dialog's text colour, so the outline draws like the
        // captions.
        pal.setColor(QPalette::Window, palette().color(QPalette::WindowText));
        line->setPalette(pal);
        PlaceTw(line, outline[i].l, outline[i].t, outline[i].w, outline[i].h);
    }
    label(frameCpu_, "Label1_40", "save to file sequence", 150, bottom + 45, 2500, 285);

    auto* bus = new QGroupBox(" BUS ", frameCpu_);
    bus->setObjectName("Frame3");
    // The bus and fault frames reach to the third column: their captions keep a gap before
    // their boxes.
    PlaceTw(bus, 2780, 3200, 2700, 1000);
    label(bus, "", "DBUS", 100, 300, 600, 285);
    text5_[kDbusBox] = lineEdit(bus, "Text5_29", 760, 300, 1850, 285);
    label(bus, "", "ABUS", 100, 630, 600, 285);
    text5_[kAbusBox] = lineEdit(bus, "Text5_30", 760, 630, 1850, 285);
    frame4_ = new QGroupBox(" Fault Unit ", frameCpu_);
    frame4_->setObjectName("Frame4");
    PlaceTw(frame4_, 2780, 4300, 2700, 700);
    label(frame4_, "Label1_38", "time_ON", 100, 300, 900, 285);
    text5_[kTimeOnBox] = lineEdit(frame4_, "Text5_31", 1060, 300, 1400, 285);
    text5_[kTimeOnBox]->setMaxLength(9);
    text5_[kTimeOnBox]->installEventFilter(this);
    // Ten times the entry must fit the 32-bit time: a larger entry is refused and told, once
    // for a burst of refused keys.
    GuardBox(text5_[kTimeOnBox], TimeOnCheck)->outOfRange = [this](const QString& text) {
        // While a warning is pending, further refused keys show nothing; the flag clears only
        // after the message box returns, so a burst of refused keys gives one warning.
        if (timeOnTold_) return;
        timeOnTold_ = true;
        // The message is shown after the current event has been handled, not inside the guard's
        // key check.
        QTimer::singleShot(0, this, [this, text] {
            ctx_.dialogs.inform(
                this, "Show / Change CPU",
                QString::fromStdString(TimeOnRangeMessage(ctx_.language(), text.toStdString())),
                QMessageBox::Warning);
            timeOnTold_ = false;
        });
    };

    option5_[0] = radio(frameCpu_, "Option5_0", "Bin", 5600, 3250, 1000);
    option5_[1] = radio(frameCpu_, "Option5_1", "Hex", 5600, 3550, 1000);
    option5_[0]->setChecked(true);
    // The option chosen by the program runs the same rule as a click: every box filled anew.
    connect(option5_[1], &QRadioButton::toggled, this, [this] { Reg_FillCpuFrame(); });
    check3_ = new QCheckBox("Save to File", frameCpu_);
    check3_->setObjectName("Check3");
    PlaceTw(check3_, 5600, 3950, 1900, 285);
    connect(button(frameCpu_, "Command21", "Save", 5600, 4350, 1500, 400), &QPushButton::clicked,
            this, [this] { cpuSave(); });
    connect(button(frameCpu_, "Command9", "Close", 5600, 4850, 1500, 400), &QPushButton::clicked,
            this, [this] { cpuClose(); });

    // The registers the staging copy holds as words.
    CpuStagingRegisters& st = ctx_.staging.Cpu;
    Machine& m = *ctx_.sim.machine;
    // The form is read through cpuHex at each use, so the boxes follow the Bin/Hex choice without
    // being rebound.
    cpuBoxes_ = new RegBoxes([this] { return cpuHex(); }, this);
    // Each register becomes a 16-bit word box: get and set work on its staging field by reference,
    // and live reads the machine's current value.
    auto bind = [&](int index, uint16_t& field, std::function<uint16_t()> live) {
        cpuBoxes_->add({text5_[static_cast<std::size_t>(index)], BoxKind::Word, 16,
                        [&field] { return field; }, [&field](uint16_t v) { field = v; },
                        std::move(live)});
    };
    for (std::size_t i = 0; i < 16; ++i)
        bind(static_cast<int>(i), st.R[i], [&m, i] { return m.cpu.GPR[i]; });
    bind(16, st.SP, [&m] { return m.cpu.SP; });
    bind(17, st.PC, [&m] { return m.cpu.PC; });
    bind(18, st.MAR, [&m] { return m.cpu.MAR; });
    bind(19, st.MDR, [&m] { return m.cpu.MDR; });
    bind(20, st.IRH, [&m] { return m.cpu.IRH; });
    bind(21, st.IRL, [&m] { return m.cpu.IRL; });
    bind(23, st.PSW, [&m] { return m.cpu.PSW; });
    bind(24, st.IVTP, [&m] { return m.cpu.IVTP; });
    bind(25, st.X, [&m] { return m.cpu.X; });
    bind(26, st.Y, [&m] { return m.cpu.Y; });
    // IMR: four binary digits, bit 3 first, in either form.
    cpuBoxes_->add({text5_[kImrBox], BoxKind::Fixed, 4,
                    [&st] {
                        // Staging IMR is packed with IMR[0] as bit 3: {1,0,0,1} gives binary 1001,
                        // 9.
                        uint16_t v = 0;
                        for (int k = 0; k < 4; ++k)
                            v = static_cast<uint16_t>(
                                (v << 1) | (st.IMR[static_cast<std::size_t>(k)] != 0 ? 1 : 0));
                        return v;
                    },
                    [&st](uint16_t v) {
                        // The reverse of the getter: bit k goes to IMR[3-k], so 9 gives back
                        // {1,0,0,1}.
                        for (int k = 0; k < 4; ++k)
                            st.IMR[static_cast<std::size_t>(3 - k)] =
                                static_cast<int16_t>((v >> k) & 1u);
                    },
                    [&m] {
                        // The machine's IMR is packed from index 3 down, so m.cpu.IMR[k] lands at
                        // bit k.
                        uint16_t v = 0;
                        for (int k = 3; k >= 0; --k)
                            v = static_cast<uint16_t>(
                                (v << 1) | (m.cpu.IMR[static_cast<std::size_t>(k)] != 0 ? 1 : 0));
                        return v;
                    }});
    // The buses and the ALU output are shown only; their text never reaches the staging copy.
    for (int i : {kIbusBox, kAluBox, kDbusBox, kAbusBox})
        text5_[static_cast<std::size_t>(i)]->setReadOnly(true);
    // Every key stores the entry into the edited time_ON at once; an empty box stores nothing and
    // cpuLeft later puts back the working value.
    connect(text5_[kTimeOnBox], &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.isEmpty()) ctx_.sim.params.EditedParameters.time_ON = TimeOnFromBox(t.toStdString());
    });
}

// Fills the bound registers, then the shown-only bus boxes: a bus not driven reads "highZ", and
// the ALU output is always shown as a value.
void ShowChangeDialog::Reg_FillCpuFrame() {
    cpuBoxes_->fill();
    const bool hex = cpuHex();
    const CpuStagingRegisters& st = ctx_.staging.Cpu;
    const BusDriven& driven = ctx_.sim.machine->bus.driven;
    auto bus = [&](int index, uint16_t value, bool isDriven) {
        QLineEdit* box = text5_[static_cast<std::size_t>(index)];
        if (!isDriven)
            SetBoxText(box, "highZ", 5);
        else
            SetBoxText(box, QString::fromStdString(BoxText(BoxKind::Word, 16, value, hex)),
                       BoxLimit(BoxKind::Word, 16, hex));
    };
    bus(kIbusBox, st.IBUS, driven.IBUS != 0);
    bus(kAluBox, st.ALUSHIFT, true);
    bus(kDbusBox, st.DBUS, driven.DBUS != 0);
    bus(kAbusBox, st.ABUS, driven.ABUS != 0);
    // time_ON is held at ten times the entry, so a stored 1230 shows as 123.
    text5_[kTimeOnBox]->setText(QString::number(ctx_.sim.params.EditedParameters.time_ON / 10));
}

// The machine's CPU is taken into staging before the fill, so the boxes show the current state;
// choosing option5_ afterwards refills only when the form actually changes.
void ShowChangeDialog::Reg_OpenCpuFrame() {
    lock();
    frameCpu_->show();
    frameCpu_->raise();
    check3_->setChecked(false);
    StateSet s = stateSet();
    Reg_TakeCpu(s);
    Reg_FillCpuFrame();
    option5_[option6_[0]->isChecked() ? 0 : 1]->setChecked(true);
}

// Only time_ON needs work on leaving: empty takes the working value back into both the edited
// parameters and the box; otherwise the entry is rounded to the edited TimeStep.
void ShowChangeDialog::cpuLeft(int index) {
    if (index != kTimeOnBox) return;
    QLineEdit* box = text5_[kTimeOnBox];
    Parameters& p = ctx_.sim.params;
    if (box->text().isEmpty()) {
        p.EditedParameters.time_ON = p.WorkingParameters.time_ON;
        box->setText(QString::number(p.WorkingParameters.time_ON / 10));
        return;
    }
    const std::string rounded =
        TimeOnRoundedBox(box->text().toStdString(), p.EditedParameters.TimeStep);
    // Rewriting the box runs textChanged, which stores the rounded value into the edited time_ON.
    if (rounded != box->text().toStdString()) box->setText(QString::fromStdString(rounded));
}

// The question comes only when staging differs from the machine; declining keeps the machine as it
// was, and the dialog is unlocked and hidden either way.
void ShowChangeDialog::cpuClose() {
    StateSet s = stateSet();
    if (Reg_CompareCpu(s) != 0 &&
        ask("Show / Change CPU", "Da li se prihvata promena sadržaja registara Procesora ?",
            "Would you like to accept new value for registers of CPU ?",
            "Da li se prihvata promena sadrzaja registara Procesora ?"))
        Reg_ApplyCpu(s);
    unlockAndHide();
}

// With Save to File ticked the staging copy goes to a file and nothing is applied; cancelling the
// file dialog does nothing. Unticked, it offers the same acceptance as Close but leaves the dialog
// open.
void ShowChangeDialog::cpuSave() {
    StateSet s = stateSet();
    if (check3_->isChecked()) {
        const QString path =
            saveFileName("Save CPU file", "CPU Files (*.cpu)|*.cpu|All Files (*.*)|*.*");
        if (path.isEmpty()) return;
        const StateFileReport report = SaveCPU(path.toStdString(), s);
        if (ctx_.report) ctx_.report(report);
        return;
    }
    if (Reg_CompareCpu(s) != 0 &&
        ask("Show / Change CPU", "Da li se prihvata promena sadržaja registara Procesora ?",
            "Would you like to accept new value for registers of CPU ?",
            "Da li se prihvata promena sadrzaja registara Procesora ?"))
        Reg_ApplyCpu(s);
}

}  // namespace drimo::gui
