#pragma once
// The rules of the signal-list dialog: the all-signals list with its marks, the two screen
// lists, the module list and its combo, and what OK stores. The dialog's widgets show these
// lists and call these operations; nothing here knows a widget.

#include <string>
#include <string_view>
#include <vector>

#include "core/config/parameters.h"

namespace drimo {

// Dialog state that outlives the window.
struct SignalDialogState {
    int SecondScreenMode = 0;       // 0 "CPU + ext.", 1 "CPU + ext. + Modul"
    int SelectedSignalModule = -1;  // module of the chosen combo entry, or -1
};

struct ListEntry {
    std::string text;
    bool selected = false;
    bool operator==(const ListEntry&) const = default;
};
using EntryList = std::vector<ListEntry>;

// The full-list messages by language ("S"/"S_CE" Serbian, "E" English, else none).
std::string_view Sig_FirstListFullMessage(std::string_view language);
std::string_view Sig_SecondListFullMessage(std::string_view language);
// The module a combo entry names, or -1.
int Sig_ModuleOfEntry(std::string_view text);

class SignalListEditor {
  public:
    // `live` holds the stored lists (and SecondScreenModule, SavedSignalModule,
    // SignalListsLoaded, Broj_startnih_ekrana); `start` the start values an accepted OK
    // writes; `state` the dialog state that outlives the window.
    SignalListEditor(DisplayState& live, DisplayState& start, SignalDialogState& state,
                     std::string language, int dmaUnits, int kp1Units, int kp2Units);

    EntryList list1, list2, list3, list4;
    std::vector<std::string> combo;
    int comboIndex = -1;
    int list1Height = 4635;      // twips, by mode
    bool moduleEnabled = false;  // Combo1 and List4
    int lineStart = 2415;        // start x of Line1

    // Creation: steps 2 to 7 of the opening.
    void Open();

    // Each returns the message to show ("" for none) when the target list is full.
    std::string_view AddFirst();
    std::string_view AddSecond();
    void RemoveFirst();
    void RemoveSecond();
    void Up(EntryList& list);
    void Down(EntryList& list);
    void ClearAll();
    void Restore();                // Sig_FillDialogLists
    void Default();                // Sig_FillDefaultLists
    void ChooseModule(int index);  // click of the combo
    void ChooseMode(int k);        // click of Option1(k)

    bool ListsChanged() const;
    // OK found the lists changed: SignalListsState becomes 2, whatever the answer.
    void MarkChanged() { live_.Signals.SignalListsState = 2; }
    // Step 4 of an accepted OK: stores the lists, the module and their start values.
    void Store();

    const SignalDialogState& state() const { return state_; }

  private:
    void FillModuleList();
    void SetSecondScreenMode(int mode);
    void RemoveFromSecondList(int source);
    std::string_view Add(EntryList& from, EntryList& to, std::string_view mark,
                         std::string_view fullMessage);
    void Remove(EntryList& screen, EntryList& marks, std::string_view mark);
    void MapCombo();

    DisplayState& live_;
    DisplayState& start_;
    SignalDialogState& state_;
    std::string language_;
    int dma_, kp1_, kp2_;
};

}  // namespace drimo
