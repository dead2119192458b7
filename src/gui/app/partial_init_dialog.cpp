/*
 * Loads module files into staging copies of the machine state and then lets the user pick which of
 * them replace the live state. The constructor copies the live memory, CPU, DMA and KP units into
 * the staging sets and takes the simulation's file names as the starting choices. Each module
 * button reads a file through the readModule hook. Exit or Save QVZ runs exitPressed, which
 * compares the staging copies with the live state into a 14-character change mask. If nothing
 * differs the dialog leaves at once; otherwise an accept frame of module and unit boxes, preset by
 * restore, covers the main area. OK applies the ticked choices, while Cancel applies nothing, and
 * both end in leave, which drops whatever was not applied and calls the hooks.
 */
#include "gui/app/partial_init_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "core/app/simulation.h"
#include "core/regedit/module_file_names.h"
#include "gui/app/child_area.h"
#include "gui/app/twips.h"

namespace drimo::gui {

namespace {

// A name longer than whole is cut to "..." and its last tail characters. With whole 42 and tail
// 37, a 50-character name shows as 40 characters; a 42-character name shows whole.
QString Shown(const std::string& name, int whole, int tail) {
    const QString n = QString::fromStdString(name);
    return n.size() <= whole ? n : "..." + n.right(tail);
}

template <class W>
W* Place(W* w, int left, int top, int width, int height) {
    // Every position and size is given in twips and converted to pixels here.
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                   TwipsToPixels(height));
    return w;
}

// The index order matches fromFile_, chosen_, the accept labels and the kinds passed to
// readModule.
constexpr const char* kKinds[] = {"MEM", "CPU", "DMA", "KP1", "KP2"};

// How much of a file name each label shows whole: main area, and the accept frame's rows.
QString MainShown(const std::string& name) {
    return Shown(name, 42, 37);
}
QString AcceptShown(int module, const std::string& name) {
    // MEM and CPU (modules 0 and 1) get a wider label than the three groups.
    return module < 2 ? Shown(name, 25, 20) : Shown(name, 22, 17);
}

}  // namespace

PartialInitDialog::PartialInitDialog(Simulation& sim, StagingSets& staging, PartialInitHooks hooks,
                                     QWidget* parent)
    : QWidget(parent), sim_(sim), staging_(staging), hooks_(std::move(hooks)) {
    resize(TwipsToPixels(9000), TwipsToPixels(5800));
    // The applied names are the starting choices until a file is read.
    chosen_ = sim_.Display().ModuleFileNames;
    // Every staging copy starts equal to the live state.
    MemoryImages& m = sim_.Memory();
    // MemoryBackup is the memory's staging copy, so an untouched memory compares equal in
    // exitPressed.
    m.MemoryBackup = m.MemoryRows;
    StateSet s = state();
    Reg_TakeCpu(s);
    // DMA units are numbered 9 to 12 and KP units 1 to 8, matching the group firsts of 9, 1 and 5
    // used below.
    for (int u = 9; u <= 12; ++u) Reg_TakeDma(s, u);
    for (int u = 1; u <= 8; ++u) Reg_TakeKp(s, u);

    auto* title = Place(new QLabel("Partial Initialization", this), 300, 120, 6000, 400);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    title->setFont(f);
    const char* heads[] = {
        "MEM file:", "CPU file:", "DMA1.x file:", "KP1.x file:", "KP2.x file:", "FAULT file:"};
    const char* buttons[] = {"MEM", "CPU", "DMA1.x", "KP1.x", "KP2.x", "FAULT"};
    const std::array<uint8_t, 3>& count = sim_.machine->io.UnitCount;
    // MEM, CPU and FAULT always count as one; a group with no units gets its whole row disabled
    // below.
    const int groupCount[] = {1, 1, count[kGroupDma], count[kGroupKp1], count[kGroupKp2], 1};
    for (int i = 0; i < 6; ++i) {
        const int top = 800 + i * 600;
        auto* head = Place(new QLabel(heads[i], this), 300, top + 60, 1500, 300);
        head->setObjectName(QString("Label%1").arg(2 + i));
        fileLabels_[i] = Place(new QLabel(MainShown(chosen_[i]), this), 1900, top + 60, 4900, 300);
        fileLabels_[i]->setObjectName(QString("Label%1").arg(8 + i));
        auto* b = Place(new QPushButton(buttons[i], this), 7000, top, 1500, 420);
        b->setObjectName(QString("Command%1").arg(2 + i));
        // Row i opens kKinds[i], so the button and the kind stay paired by index.
        if (i < 5) connect(b, &QPushButton::clicked, this, [this, i] { openModule(kKinds[i]); });
        if (groupCount[i] == 0)
            for (QWidget* w : {static_cast<QWidget*>(head), static_cast<QWidget*>(fileLabels_[i]),
                               static_cast<QWidget*>(b)})
                w->setEnabled(false);
    }
    auto* line = Place(new QFrame(this), 300, 4550, 8300, 20);
    line->setFrameShape(QFrame::HLine);
    auto* exit = Place(new QPushButton("Exit", this), 7000, 4900, 1500, 420);
    exit->setObjectName("Command1");
    connect(exit, &QPushButton::clicked, this, &PartialInitDialog::exitPressed);
    auto* save = Place(new QPushButton("Save QVZ", this), 5300, 4900, 1500, 420);
    save->setObjectName("Command12");
    // Sets the save flag and then takes the same path as Exit; leave reads the flag.
    connect(save, &QPushButton::clicked, this, [this] {
        saveAfter_ = true;
        exitPressed();
    });

    // The accept frame, hidden until something differs.
    accept_ = Place(new QFrame(this), 525, 735, 7785, 4635);
    accept_->setFrameShape(QFrame::Box);
    accept_->setAutoFillBackground(true);
    Place(new QLabel("Exit / Accept Changes", accept_), 200, 100, 4000, 300);
    mem_ = Place(new QCheckBox("MEM:", accept_), 200, 500, 1300, 300);
    mem_->setObjectName("Check2");
    cpu_ = Place(new QCheckBox("CPU:", accept_), 200, 850, 1300, 300);
    cpu_->setObjectName("Check3");
    // The accept frame's file names: Label18 memory, Label19 processor, then the groups.
    const char* acceptNames[] = {"Label18", "Label19", "Label15", "Label17", "Label16"};
    for (int i = 0; i < 5; ++i) {
        // A group's name goes under its record lists, where the width of a long name is free.
        auto* l = new QLabel(AcceptShown(i, chosen_[i]), accept_);
        if (i < 2)
            Place(l, 1500, 500 + i * 350, 5000, 300);
        else
            Place(l, 200, 1300 + (i - 2) * 900 + 630, 2400, 270);
        l->setObjectName(acceptNames[i]);
        acceptLabels_[i] = l;
    }
    // A module box can be ticked only when that module differs.
    connect(mem_, &QCheckBox::clicked, this, [this] {
        // The size guard covers clicks before any mask exists; once the mask exists, an unchanged
        // module's box is unticked again at once.
        if (changeMask_.size() > 0 && changeMask_[0] == '0') mem_->setChecked(false);
    });
    connect(cpu_, &QCheckBox::clicked, this, [this] {
        if (changeMask_.size() > 1 && changeMask_[1] == '0') cpu_->setChecked(false);
    });
    const char* groupNames[] = {"DMA1.", "KP1.", "KP2."};
    const int firsts[] = {9, 1, 5};
    // Unit k+1 of a group reads mask index maskLast-k-1: DMA unit 1 reads index 5 and unit 4 reads
    // index 2, the first index of the DMA block.
    const int maskLast[] = {6, 10, 14};
    const int counts[] = {count[kGroupDma], count[kGroupKp1], count[kGroupKp2]};
    for (int g = 0; g < 3; ++g) {
        Group& gr = groups_[g];
        gr.unitCount = counts[g];
        gr.first = firsts[g];
        gr.maskLast = maskLast[g];
        const int top = 1300 + g * 900;
        gr.module =
            Place(new QCheckBox(QString(groupNames[g]) + "x:", accept_), 200, top, 1300, 300);
        gr.module->setObjectName(QString("Check%1").arg(4 + 2 * g));
        connect(gr.module, &QCheckBox::clicked, this, [this, g](bool on) {
            // Unticking a group's box unticks all its units; ticking it leaves the units as they
            // are.
            if (!on)
                for (QCheckBox* u : groups_[g].units) u->setChecked(false);
        });
        gr.name = acceptLabels_[2 + g];
        gr.fromFile = Place(new QLabel("from file", accept_), 1500, top + 330, 1000, 300);
        gr.fromFile->setObjectName(QString("Label20_%1").arg(g));
        for (int k = 0; k < 4; ++k) {
            const QString unit = QString(groupNames[g]) + QString::number(k + 1);
            gr.units[k] = Place(new QCheckBox(unit, accept_), 2600 + k * 1300, top, 1200, 300);
            gr.units[k]->setObjectName(QString("Check%1_%2").arg(5 + 2 * g).arg(k));
            connect(gr.units[k], &QCheckBox::clicked, this,
                    [this, g, k] { unitClicked(groups_[g], k); });
            // Each unit has a list of four records of its group's file, which picks the one the
            // unit takes over.
            gr.records[k] = Place(new QComboBox(accept_), 2600 + k * 1300, top + 300, 1200, 330);
            gr.records[k]->setObjectName(QString("Combo%1_%2").arg(1 + g).arg(k));
            for (int r = 0; r < 4; ++r)
                gr.records[k]->addItem(QString(groupNames[g]) + QString::number(r + 1));
            // Unit k defaults to record k; an unconfigured unit gets index -1, meaning no record
            // is chosen.
            gr.records[k]->setCurrentIndex(k < gr.unitCount ? k : -1);
            // Only a configured unit can take a record.
            gr.units[k]->setEnabled(k < gr.unitCount);
            gr.records[k]->setEnabled(k < gr.unitCount);
        }
        gr.module->setEnabled(gr.unitCount > 0);
        gr.name->setEnabled(gr.unitCount > 0);
    }
    // Restore sets the boxes back from the change mask and leaves the mask itself alone.
    auto* restoreB = Place(new QPushButton("Restore", accept_), 315, 4095, 1380, 330);
    restoreB->setObjectName("Command11");
    connect(restoreB, &QPushButton::clicked, this, &PartialInitDialog::restore);
    auto* okB = Place(new QPushButton("OK", accept_), 4410, 4095, 1380, 330);
    okB->setObjectName("Command10");
    connect(okB, &QPushButton::clicked, this, &PartialInitDialog::ok);
    auto* cancel = Place(new QPushButton("Cancel", accept_), 5985, 4095, 1380, 330);
    cancel->setObjectName("Command9");
    connect(cancel, &QPushButton::clicked, this, &PartialInitDialog::leave);
    accept_->hide();
}

StateSet PartialInitDialog::state() {
    // Built fresh on each call from the live machine, parameters, time and staging sets.
    return StateSet{*sim_.machine, sim_.params, sim_.SysTime(), staging_};
}

QPushButton* PartialInitDialog::button(const QString& name) const {
    return findChild<QPushButton*>(name);
}
QCheckBox* PartialInitDialog::check(const QString& name) const {
    return findChild<QCheckBox*>(name);
}
QComboBox* PartialInitDialog::combo(const QString& name) const {
    return findChild<QComboBox*>(name);
}
bool PartialInitDialog::acceptShown() const {
    return !accept_->isHidden();
}
QLabel* PartialInitDialog::fileLabel(const QString& name) const {
    return findChild<QLabel*>(name);
}

void PartialInitDialog::showChosen(int module) {
    // Both the main-area label and the accept-frame label show the new choice.
    fileLabels_[module]->setText(MainShown(chosen_[module]));
    acceptLabels_[module]->setText(AcceptShown(module, chosen_[module]));
}

void PartialInitDialog::keepName(int module) {
    // Records chosen_[module] as the applied name for that module in the simulation's display
    // state.
    KeepModuleFileName(sim_.Display(), sim_.params, sim_.SysTime(), static_cast<ModuleName>(module),
                       chosen_[module]);
}

void PartialInitDialog::openModule(const std::string& kind) {
    for (int i = 0; i < 5; ++i) {
        // A kind not in kKinds matches no row and changes nothing.
        if (kind != kKinds[i]) continue;
        const std::string path = hooks_.readModule ? hooks_.readModule(kind) : std::string();
        if (path.empty()) return;  // cancelled or refused: the row stays as it was
        // Only a file actually read marks its module, and only marked modules can be accepted in
        // exitPressed.
        fromFile_[i] = true;
        chosen_[i] = path;
        showChosen(i);
    }
}

void PartialInitDialog::exitPressed() {
    // The main area's buttons, Save QVZ among them, lie under the accept frame from here on.
    for (int i = 1; i <= 7; ++i) button(QString("Command%1").arg(i))->setEnabled(false);
    button("Command12")->setEnabled(false);
    StateSet s = state();
    const MemoryImages& m = sim_.Memory();
    // assign drops any mask from an earlier pass; index 0 is memory, '1' when it differs.
    changeMask_.assign(1, m.MemoryRows == m.MemoryBackup ? '0' : '1');
    // Index 1 is the CPU, '1' when Reg_CompareCpu returns 1.
    changeMask_.push_back(Reg_CompareCpu(s) == 1 ? '1' : '0');
    mem_->setChecked(changeMask_[0] == '1');
    cpu_->setChecked(changeMask_[1] == '1');
    // Only a module read from a file this time can be ticked and applied.
    mem_->setEnabled(fromFile(0));
    cpu_->setEnabled(fromFile(1));
    acceptLabels_[0]->setEnabled(fromFile(0));
    acceptLabels_[1]->setEnabled(fromFile(1));
    for (int g = 0; g < 3; ++g) {
        // The flags are cleared before each compare and then padded or cut to four, so the mask is
        // always 2 + 3×4 = 14 characters.
        staging_.UnitChangeFlags.clear();
        if (g == 0)
            Reg_CompareDma(s);
        else
            Reg_CompareKp(s, g);
        std::string flags = staging_.UnitChangeFlags;
        flags.resize(4, '0');
        changeMask_ += flags;
        Group& gr = groups_[g];
        // For a group with no file read, clearing each combo leaves its count at 0, so restore
        // skips it, and currentIndex returns -1, so ok skips the unit.
        if (!fromFile(2 + g)) {
            gr.module->setEnabled(false);
            gr.name->setEnabled(false);
            gr.fromFile->setEnabled(false);
            for (int k = 0; k < 4; ++k) {
                gr.units[k]->setEnabled(false);
                gr.records[k]->clear();
                gr.records[k]->setEnabled(false);
            }
        }
    }
    // Presets the boxes from the mask before deciding whether the frame is needed at all.
    restore();
    if (changeMask_ == std::string(14, '0')) {
        // Files equal to the live state: their names are the applied ones all the same.
        for (int i = 0; i < 5; ++i) keepName(i);
        leave();
        return;
    }
    accept_->show();
    accept_->raise();
    // The keys go to the frame's first choice, so that no Enter cancels or applies unasked.
    if (QWidget* first = FirstControl(accept_)) first->setFocus(Qt::TabFocusReason);
}

// Ticks each module and unit whose mask flag is '1', and ticks a group box when any of its units
// is ticked.
void PartialInitDialog::restore() {
    mem_->setChecked(changeMask_.size() > 0 && changeMask_[0] == '1');
    cpu_->setChecked(changeMask_.size() > 1 && changeMask_[1] == '1');
    for (Group& gr : groups_) {
        bool any = false;
        for (int k = 0; k < 4; ++k) {
            const int pos = gr.maskLast - k - 1;
            // Every unit that differs is ticked; an unconfigured one stays greyed out and, with
            // no record chosen, takes none.
            const bool on = pos < static_cast<int>(changeMask_.size()) && changeMask_[pos] == '1';
            gr.units[k]->setChecked(on);
            any = any || on;
            // Only combos that still hold their four records go back to the default record.
            if (k < gr.unitCount && gr.records[k]->count() == 4) gr.records[k]->setCurrentIndex(k);
        }
        gr.module->setChecked(any);
    }
}

// Ticking a unit ticks its group; unticking the last ticked unit unticks the group.
void PartialInitDialog::unitClicked(Group& g, int k) {
    if (g.units[k]->isChecked()) {
        g.module->setChecked(true);
        return;
    }
    bool any = false;
    for (QCheckBox* u : g.units) any = any || u->isChecked();
    if (!any) g.module->setChecked(false);
}

void PartialInitDialog::ok() {
    StateSet s = state();
    MemoryImages& m = sim_.Memory();
    // A box counts only while it is enabled, so a module not read from a file is never applied
    // even if ticked.
    if (mem_->isEnabled() && mem_->isChecked()) {
        m.MemoryRows = m.MemoryBackup;
        keepName(0);
        // At time 0 the new memory also becomes the initial memory image.
        if (sim_.SysTime() == 0) m.InitialMemoryImage = m.MemoryRows;
    }
    if (cpu_->isEnabled() && cpu_->isChecked()) {
        Reg_ApplyCpu(s);
        keepName(1);
    }
    for (int g = 0; g < 3; ++g) {
        Group& gr = groups_[g];
        if (!gr.module->isEnabled() || !gr.module->isChecked()) continue;
        for (int k = 0; k < gr.unitCount && k < 4; ++k) {
            const int record = gr.records[k]->currentIndex();
            if (!gr.units[k]->isChecked() || record < 0) continue;
            if (g == 0)
                Reg_ApplyDma(s, gr.first + k, gr.first + record);
            else
                Reg_ApplyKp(s, gr.first + k, gr.first + record);
            keepName(2 + g);
        }
    }
    leave();
}

void PartialInitDialog::leave() {
    // What was not applied is dropped: the next opening takes the staging copies afresh.
    MemoryImages& m = sim_.Memory();
    // The memory staging copy is set back to live memory, so unapplied memory changes are dropped.
    m.MemoryBackup = m.MemoryRows;
    const bool save = saveAfter_;
    // The flag and the save hook are taken into locals before left() runs, so the save step
    // doesn't read the dialog's members after it has been left.
    auto saveContext = hooks_.saveContext;
    if (hooks_.left) hooks_.left();
    // Applied, cancelled or unchanged: the context file is saved next.
    if (save && saveContext) saveContext();
}

}  // namespace drimo::gui
