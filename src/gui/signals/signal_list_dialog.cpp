/*
 * Builds the signal-list dialog at fixed twip positions and ties each control to one editor
 * operation. Every operation goes through act(): pull() copies the list boxes' selections into the
 * editor's entry lists, the operation runs on the editor, and show_lists() rebuilds every widget
 * from the editor. filling_ stays set while show_lists() refills the widgets, and act() ignores
 * controls during that time. OK compares the lists with their opening state, may ask the opener to
 * confirm clearing the simulation, then stores the lists and closes.
 */
#include "gui/signals/signal_list_dialog.h"

#include <QFrame>

#include "gui/app/labels.h"

namespace drimo::gui {

namespace {

// The title and label texts for one language; the buttons keep their English texts in either
// language.
struct Captions {
    const char* window;
    const char* first;
    const char* second;
    const char* module;
    const char* mode1;
};
constexpr Captions kSerbian{"Lista signala za iscrtavanje vremenskih oblika signala", "Prvi ekran",
                            "Drugi ekran", "Modul:", "CPU + ext. + Modul"};
constexpr Captions kEnglish{"Change lists of the most important signals (for diagrams drawing)",
                            "First screen", "Second screen", "Module:", "CPU + ext. + Module"};

}  // namespace

SignalListDialog::SignalListDialog(DisplayState& live, DisplayState& start,
                                   SignalDialogState& state, std::string language, int dmaUnits,
                                   int kp1Units, int kp2Units, QWidget* parent)
    : QWidget(parent),
      editor_(live, start, state, language, dmaUnits, kp1Units, kp2Units),
      language_(std::move(language)) {
    setObjectName("v3_351");
    setFont(SmallFont(8));
    // Only "E" selects English; every other code, "S_CE" included, gets the Serbian captions.
    const Captions& c = language_ == "E" ? kEnglish : kSerbian;
    setWindowTitle(c.window);

    // i is the slot in lists_, not the order of creation: "List4" goes to slot 3 so that list(n),
    // pull() and show_lists() line up with the editor's list1..list4.
    auto makeList = [this](int i, const char* name, int x, int y, int w, int h) {
        auto* l = new QListWidget(this);
        l->setObjectName(name);
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        ShowKeysFrame(l);
        PlaceTw(l, x, y, w, h);
        lists_[i] = l;
    };
    // This height of List1 is replaced by layoutByMode() when show_lists() runs at the end of the
    // constructor.
    makeList(0, "List1", 210, 105, 2115, 4635);
    makeList(3, "List4", 210, 2415, 2115, 1395);
    makeList(1, "List2", 4830, 105, 1485, 1785);
    makeList(2, "List3", 4830, 2100, 1485, 1785);
    MakeLabel(this, "Label3", c.module, 210, 2160, 750, 195);
    combo_ = new QComboBox(this);
    combo_->setObjectName("Combo1");
    PlaceTw(combo_, 945, 2100, 1380, 315);
    opt0_ = new QRadioButton("CPU + ext.", this);
    opt0_->setObjectName("Option1(0)");
    PlaceTw(opt0_, 210, 4025, 1275, 225);
    opt1_ = new QRadioButton(c.mode1, this);
    opt1_->setObjectName("Option1(1)");
    PlaceTw(opt1_, 210, 4305, 2115, 225);
    // Only a starting value; show_lists() sets both options from the editor's SecondScreenMode.
    opt0_->setChecked(true);
    MakeLabel(this, "Label1", c.first, 2835, 105, 1830, 195)->setFont(SmallFont(8, true));
    MakeLabel(this, "Label2", c.second, 2835, 2100, 1800, 195)->setFont(SmallFont(8, true));
    line1_ = new QLabel(this);
    line1_->setObjectName("Line1");
    line1_->setStyleSheet("background: rgb(64,64,64);");

    auto button = [this](const char* name, const char* text, int x, int y, int w, int h) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        PlaceTw(b, x, y, w, h);
        buttons_.insert(name, b);
        return b;
    };
    connect(button("Command2", "Add --->", 2835, 420, 1485, 330), &QPushButton::clicked, this,
            [this] {
                // The add operations may return a message, shown only when it is non-empty and the
                // opener set the message callback; the remove operations return none.
                act([this] {
                    if (auto m = editor_.AddFirst(); !m.empty() && message)
                        message(QString::fromUtf8(m.data(), static_cast<int>(m.size())));
                });
            });
    connect(button("Command3", "<--- Remove", 2835, 840, 1485, 330), &QPushButton::clicked, this,
            [this] { act([this] { editor_.RemoveFirst(); }); });
    connect(button("Command5", "Add --->", 2835, 2415, 1485, 330), &QPushButton::clicked, this,
            [this] {
                act([this] {
                    if (auto m = editor_.AddSecond(); !m.empty() && message)
                        message(QString::fromUtf8(m.data(), static_cast<int>(m.size())));
                });
            });
    connect(button("Command6", "<--- Remove", 2835, 2835, 1485, 330), &QPushButton::clicked, this,
            [this] { act([this] { editor_.RemoveSecond(); }); });
    connect(button("Command7", "Up", 6405, 1050, 750, 330), &QPushButton::clicked, this,
            [this] { act([this] { editor_.Up(editor_.list2); }); });
    connect(button("Command8", "Down", 6405, 1470, 750, 330), &QPushButton::clicked, this,
            [this] { act([this] { editor_.Down(editor_.list2); }); });
    connect(button("Command9", "Up", 6405, 2940, 750, 330), &QPushButton::clicked, this,
            [this] { act([this] { editor_.Up(editor_.list3); }); });
    connect(button("Command10", "Down", 6405, 3360, 750, 330), &QPushButton::clicked, this,
            [this] { act([this] { editor_.Down(editor_.list3); }); });
    connect(button("Command11", "Restore", 3675, 3780, 960, 330), &QPushButton::clicked, this,
            [this] { act([this] { editor_.Restore(); }); });
    connect(button("Command13", "Default", 2520, 4200, 960, 330), &QPushButton::clicked, this,
            [this] { act([this] { editor_.Default(); }); });
    connect(button("Command4", "Clear all", 3675, 4200, 960, 330), &QPushButton::clicked, this,
            [this] { act([this] { editor_.ClearAll(); }); });
    connect(button("Command12", "OK", 4935, 4200, 1065, 330), &QPushButton::clicked, this,
            [this] { ok(); });
    connect(button("Command1", "Cancel", 6090, 4200, 1065, 330), &QPushButton::clicked, this,
            [this] {
                // Cancel neither pulls nor stores, so edits made in the dialog are not stored by
                // it.
                if (onClose) onClose();
            });
    connect(combo_, &QComboBox::activated, this,
            [this](int index) { act([this, index] { editor_.ChooseModule(index); }); });
    connect(opt0_, &QRadioButton::clicked, this,
            [this] { act([this] { editor_.ChooseMode(0); }); });
    connect(opt1_, &QRadioButton::clicked, this,
            [this] { act([this] { editor_.ChooseMode(1); }); });

    // Open() fills the editor's lists, combo and mode before show_lists() copies them into the
    // widgets; layoutByMode() depends on moduleEnabled and lineStart set there.
    editor_.Open();
    show_lists();
}

QListWidget* SignalListDialog::list(int n) const {
    // n counts from 1; any other value gives null.
    return n >= 1 && n <= 4 ? lists_[n - 1] : nullptr;
}

void SignalListDialog::pull() {
    EntryList* entries[4] = {&editor_.list1, &editor_.list2, &editor_.list3, &editor_.list4};
    for (int i = 0; i < 4; ++i) {
        EntryList& e = *entries[i];
        // Only rows present in both the widget and the entry list are copied, so a count mismatch
        // leaves the extra entries as they were; selection is the only state read back.
        for (int r = 0; r < lists_[i]->count() && r < static_cast<int>(e.size()); ++r)
            e[static_cast<std::size_t>(r)].selected = lists_[i]->item(r)->isSelected();
    }
}

void SignalListDialog::show_lists() {
    // While set, act() returns at once, so signals emitted by clearing and refilling the widgets
    // start no editor operation.
    filling_ = true;
    const EntryList* entries[4] = {&editor_.list1, &editor_.list2, &editor_.list3, &editor_.list4};
    for (int i = 0; i < 4; ++i) {
        QListWidget* w = lists_[i];
        w->clear();
        for (const ListEntry& e : *entries[i]) {
            auto* item = new QListWidgetItem(QString::fromStdString(e.text), w);
            item->setSelected(e.selected);
        }
    }
    combo_->clear();
    for (const std::string& s : editor_.combo) combo_->addItem(QString::fromStdString(s));
    combo_->setCurrentIndex(editor_.comboIndex);
    opt1_->setChecked(editor_.state().SecondScreenMode == 1);
    // Any mode other than 1 shows the first option, so exactly one option is checked.
    opt0_->setChecked(!opt1_->isChecked());
    layoutByMode();
    filling_ = false;
}

void SignalListDialog::layoutByMode() {
    // The all-signals list ends above the mode buttons in the CPU mode, and above the module
    // combo in the module mode.
    PlaceTw(lists_[0], 210, 105, 2115, editor_.moduleEnabled ? 1870 : 3735);
    combo_->setEnabled(editor_.moduleEnabled);
    lists_[3]->setEnabled(editor_.moduleEnabled);
    combo_->setVisible(editor_.moduleEnabled);
    lists_[3]->setVisible(editor_.moduleEnabled);
    // Relies on "Label3" having been created by the constructor.
    findChild<QLabel*>("Label3")->setVisible(editor_.moduleEnabled);
    // The separator runs from lineStart to x 7245: lineStart 2835 gives a width of 4410.
    PlaceTw(line1_, editor_.lineStart, 1995, 7245 - editor_.lineStart, 15);
}

void SignalListDialog::act(const std::function<void()>& f) {
    if (filling_) return;
    // Pulling first lets the operation see the user's current selections; show_lists() afterwards
    // makes the boxes show the result, new selections included.
    pull();
    f();
    show_lists();
}

void SignalListDialog::ok() {
    pull();
    // Unchanged lists close the dialog as Cancel does, with nothing stored and no clearing.
    if (!editor_.ListsChanged()) {
        if (onClose) onClose();
        return;
    }
    // SignalListsState of the live lists: 2 once changed lists were offered.
    editor_.MarkChanged();
    // With no simulationShown callback, or nothing shown, no question is asked and the lists are
    // stored and the simulation cleared at once.
    if (simulationShown && simulationShown()) {
        const bool english = language_ == "E";
        QString text, title;
        // "S_CE" gets the Serbian text with diacritics, read as UTF-8; its title is the Serbian
        // one.
        if (language_ == "S_CE") {
            text = QString::fromUtf8(
                "Promena lista signala za iscrtavanje vremenskih oblika signala zahteva "
                "poništavanje tekuće simulacije !\r\nDa li želite da poništite tekuću "
                "simulaciju ?");
        } else if (english) {
            text =
                "Changing lists of the most important signals needs clearing of the "
                "current simulation !\r\nWould you like to CLEAR (reset) current simulation ?";
        } else {
            text =
                "Promena lista signala za iscrtavanje vremenskih oblika signala zahteva "
                "ponistavanje tekuce simulacije !\r\nDa li zelite da ponistite tekucu "
                "simulaciju ?";
        }
        title = english ? "Change lists... / OK" : "Lista signala... / OK";
        // Without an ask callback, or on No, the dialog stays open unstored, although
        // MarkChanged() has already run.
        if (!ask || !ask(title, text)) return;
    }
    // Stored also when nothing has been simulated yet, so the edits are never lost.
    editor_.Store();
    // The opener's clearing runs after Store(), so it finds the new lists in place.
    if (clearSimulation) clearSimulation();
    if (onClose) onClose();
}

}  // namespace drimo::gui
