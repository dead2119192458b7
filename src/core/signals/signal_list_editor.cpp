/*
 * Edits which signals appear on the two signal screens. list1 holds the CPU signals, list2 the
 * first screen, list3 the second screen, and list4 the signals of the module chosen in the combo.
 * When an entry is put on a screen, a mark is appended to its text in the source list, and
 * removing it deletes that mark. Second-screen mode 0 feeds the second screen from list1, and mode
 * 1 feeds it from list4. Open builds the combo and restores the mode, module and lists. Add,
 * Remove, Up and Down edit the lists, and Store writes them to both the live and start display
 * states and reports the change through SignalListsChanged.
 */
#include "core/signals/signal_list_editor.h"

#include <algorithm>

#include "core/signals/signal_names.h"

namespace drimo {

// Any other language gets an empty text.
std::string_view Sig_FirstListFullMessage(std::string_view language) {
    if (language == "S" || language == "S_CE")
        return "Lista za prvi ekran je puna. Prenos je obustavljen.";
    if (language == "E") return "First screen list is full. Transfer is interrupted.";
    return "";
}

std::string_view Sig_SecondListFullMessage(std::string_view language) {
    if (language == "S" || language == "S_CE")
        return "Lista za drugi ekran je puna. Prenos je obustavljen.";
    if (language == "E") return "Second screen list is full. Transfer is interrupted.";
    return "";
}

int Sig_ModuleOfEntry(std::string_view t) {
    if (t == "MEM") return 13;
    if (t.size() == 6 && t.starts_with("DMA1.") && t[5] >= '1' && t[5] <= '4')
        return 8 + (t[5] - '0');
    if (t.size() == 5 && (t.starts_with("KP") || t.starts_with("PC")) && t[3] == '.' &&
        t[4] >= '1' && t[4] <= '4') {
        if (t[2] == '1') return t[4] - '0';
        if (t[2] == '2') return 4 + (t[4] - '0');
    }
    return -1;
}

SignalListEditor::SignalListEditor(DisplayState& live, DisplayState& start,
                                   SignalDialogState& state, std::string language, int dmaUnits,
                                   int kp1Units, int kp2Units)
    : live_(live),
      start_(start),
      state_(state),
      language_(std::move(language)),
      dma_(dmaUnits),
      kp1_(kp1Units),
      kp2_(kp2Units) {}

namespace {

// Copies at most count names and never more than the array holds; a count of 0 or less leaves the
// list empty. Every entry starts unselected.
template <typename Array>
void Fill(EntryList& list, const Array& names, int count) {
    list.clear();
    for (int i = 0; i < count && i < static_cast<int>(names.size()); ++i)
        list.push_back({names[static_cast<std::size_t>(i)], false});
}

}  // namespace

void SignalListEditor::Open() {
    SignalLists& s = live_.Signals;
    // The lists are read from the live state only on the first opening; Restore at the end still
    // reloads the first three lists each time.
    if (live_.SignalListsLoaded == 0) {
        state_.SecondScreenMode = 0;
        Fill(list1, s.CpuSignalNames, s.CpuSignalCount);
        Fill(list2, s.FirstScreenList, s.FirstScreenCount);
        Fill(list3, s.SecondScreenList, s.SecondScreenCount);
        Fill(list4, s.ModuleSignalList, s.ModuleSignalCount);
        live_.SignalListsLoaded = 1;
    }
    combo.clear();
    combo.emplace_back("MEM");
    for (int u = 1; u <= dma_ && u <= 4; ++u) combo.push_back("DMA1." + std::to_string(u));
    // DMA entries come for up to four units. KP entries come only for the languages S, S_CE and E,
    // and are named PC in English.
    if (language_ == "S" || language_ == "S_CE" || language_ == "E") {
        const std::string kp = language_ == "E" ? "PC" : "KP";
        for (int u = 1; u <= kp1_ && u <= 4; ++u) combo.push_back(kp + "1." + std::to_string(u));
        for (int u = 1; u <= kp2_ && u <= 4; ++u) combo.push_back(kp + "2." + std::to_string(u));
    }
    // The window starts in the CPU mode; its layout follows the mode from the start. The mode
    // follows the button shown at every opening: a mode chosen and then cancelled would
    // otherwise take the second list's names from a module list the window does not show.
    list1Height = 3735;
    moduleEnabled = false;
    lineStart = 2415;
    state_.SecondScreenMode = 0;
    // A stored SecondScreenModule above 0 means Store last saw mode 1, so mode 1 is set again,
    // which refills the module list and clears the second screen.
    if (live_.SecondScreenModule > 0) ChooseMode(1);
    state_.SelectedSignalModule = live_.SavedSignalModule;
    const int module = state_.SelectedSignalModule;
    int index = -1;
    for (std::size_t i = 0; i < combo.size(); ++i)
        if (Sig_ModuleOfEntry(combo[i]) == (module == -1 ? 13 : module))
            index = static_cast<int>(i);
    if (index >= 0) ChooseModule(index);
    Restore();
}

void SignalListEditor::MapCombo() {
    // An index outside the combo leaves the selected module unchanged.
    if (comboIndex < 0 || comboIndex >= static_cast<int>(combo.size())) return;
    const int module = Sig_ModuleOfEntry(combo[static_cast<std::size_t>(comboIndex)]);
    if (module >= 0) state_.SelectedSignalModule = module;
}

void SignalListEditor::FillModuleList() {
    SignalLists& s = live_.Signals;
    const int module = comboIndex >= 0 && comboIndex < static_cast<int>(combo.size())
                           ? Sig_ModuleOfEntry(combo[static_cast<std::size_t>(comboIndex)])
                           : -1;
    if (module >= 0) state_.SelectedSignalModule = module;
    // Each module kind has a fixed entry count: 15 for MEM, 105 for a DMA unit, 59 for a KP unit.
    // The names are copied from that unit's own table. An index that names no module refills list4
    // from the current ModuleSignalList.
    if (module == 13) {
        s.ModuleSignalCount = 15;
        std::copy(s.MemSignalNames.begin(), s.MemSignalNames.end(), s.ModuleSignalList.begin());
    } else if (module >= 9 && module <= 12) {
        s.ModuleSignalCount = 105;
        const auto& names = s.DmaSignalNames[static_cast<std::size_t>(module - 9)];
        std::copy(names.begin(), names.end(), s.ModuleSignalList.begin());
    } else if (module >= 1 && module <= 8) {
        s.ModuleSignalCount = 59;
        const auto& names = s.KpSignalNames[static_cast<std::size_t>(module - 1)];
        std::copy(names.begin(), names.end(), s.ModuleSignalList.begin());
    }
    Fill(list4, s.ModuleSignalList, s.ModuleSignalCount);
}

void SignalListEditor::ChooseModule(int index) {
    comboIndex = index;
    FillModuleList();
}

void SignalListEditor::ChooseMode(int k) {
    // Any nonzero k counts as mode 1.
    state_.SecondScreenMode = k != 0 ? 1 : 0;
    SetSecondScreenMode(k);
    MapCombo();
}

void SignalListEditor::SetSecondScreenMode(int mode) {
    // Selecting every second-screen entry makes the Remove below empty list3 and strip the
    // second-screen marks. Switching to mode 1 strips them from list1, and switching to mode 0
    // strips them from list4, so a mode switch always starts an empty second screen.
    for (ListEntry& e : list3) e.selected = true;
    if (mode == 1) {
        list1Height = 1870;
        // The marks are stripped from list1 before the module list is refilled.
        RemoveFromSecondList(0);
        FillModuleList();
        moduleEnabled = true;
        lineStart = 55;
    } else {
        list1Height = 3735;
        moduleEnabled = false;
        lineStart = 2415;
        RemoveFromSecondList(1);
        // −1 stands for no module, which Open later maps to the MEM entry.
        state_.SelectedSignalModule = -1;
    }
}

// Walks the source in order. Each selected entry is appended to `to` by its plain name,
// unselected, and given the mark. Once `to` holds 9 entries the walk stops with fullMessage: with
// 8 already there and two selected, the first is added and the second stays selected.
std::string_view SignalListEditor::Add(EntryList& from, EntryList& to, std::string_view mark,
                                       std::string_view fullMessage) {
    for (ListEntry& e : from) {
        if (!e.selected) continue;
        if (to.size() >= 9) return fullMessage;
        to.push_back({std::string(Sig_PlainName(e.text)), false});
        e.selected = false;
        e.text += mark;
    }
    return "";
}

std::string_view SignalListEditor::AddFirst() {
    return Add(list1, list2, kFirstListMark, Sig_FirstListFullMessage(language_));
}

std::string_view SignalListEditor::AddSecond() {
    // In mode 0 the second screen takes CPU signals; in mode 1 it takes the chosen module's
    // signals.
    return Add(state_.SecondScreenMode == 0 ? list1 : list4, list3, kSecondListMark,
               Sig_SecondListFullMessage(language_));
}

// For each selected screen entry, finds the first source entry whose text before its first space
// equals the screen text and which holds the mark, then erases that mark once. All selected
// entries then leave the screen.
void SignalListEditor::Remove(EntryList& screen, EntryList& marks, std::string_view mark) {
    for (const ListEntry& sel : screen) {
        if (!sel.selected) continue;
        for (ListEntry& e : marks) {
            const std::string_view name = std::string_view(e.text).substr(0, e.text.find(' '));
            const auto at = e.text.find(mark);
            if (name == sel.text && at != std::string::npos) {
                e.text.erase(at, mark.size());
                break;
            }
        }
    }
    std::erase_if(screen, [](const ListEntry& e) { return e.selected; });
}

void SignalListEditor::RemoveFirst() {
    Remove(list2, list1, kFirstListMark);
}

void SignalListEditor::RemoveFromSecondList(int source) {
    Remove(list3, source == 0 ? list1 : list4, kSecondListMark);
}

void SignalListEditor::RemoveSecond() {
    RemoveFromSecondList(state_.SecondScreenMode == 0 ? 0 : 1);
}

// Makes one pass from the top, so a block of selected entries moves up by one place. For example,
// A,B*,C* becomes B*,C*,A. A selected entry already at the top stays there.
void SignalListEditor::Up(EntryList& l) {
    for (std::size_t i = 1; i < l.size(); ++i) {
        if (l[i].selected && !l[i - 1].selected) std::swap(l[i - 1], l[i]);
    }
}

void SignalListEditor::Down(EntryList& l) {
    // The mirror of Up: one pass from the bottom moves each selected block down by one place.
    for (std::size_t i = l.size(); i-- > 1;) {
        if (l[i - 1].selected && !l[i].selected) std::swap(l[i - 1], l[i]);
    }
}

void SignalListEditor::ClearAll() {
    list2.clear();
    list3.clear();
    // Only list1 is unselected and stripped of marks here; list4 is left as it is.
    for (ListEntry& e : list1) {
        e.selected = false;
        e.text = std::string(Sig_PlainName(e.text));
    }
}

void SignalListEditor::Restore() {
    const SignalLists& s = live_.Signals;
    list2.clear();
    list3.clear();
    // Overwrites the texts of the first CpuSignalCount entries (at most 104) in place and appends
    // any that are missing. Selection flags and any entries beyond the count are kept.
    for (int i = 0; i < s.CpuSignalCount && i < 104; ++i) {
        const auto& name = s.CpuSignalNames[static_cast<std::size_t>(i)];
        if (static_cast<std::size_t>(i) < list1.size()) {
            list1[static_cast<std::size_t>(i)].text = name;
        } else {
            list1.push_back({name, false});
        }
    }
    Fill(list2, s.FirstScreenList, s.FirstScreenCount);
    Fill(list3, s.SecondScreenList, s.SecondScreenCount);
}

void SignalListEditor::Default() {
    list1.clear();
    list2.clear();
    list3.clear();
    const int screens = live_.Broj_startnih_ekrana;
    for (auto n : kDefaultFirstList)
        list1.push_back({std::string(n) + std::string(kFirstListMark)});
    // A start-screen count other than 1 or 2 is treated as 1, so the table stays whole.
    for (auto n : kDefaultSecondList)
        list1.push_back({std::string(n) + (screens == 2 ? std::string(kSecondListMark) : "")});
    // From index 17 on, the CPU names are taken as the part before the first space.
    for (std::size_t i = 17; i < 104; ++i) {
        const std::string& t = live_.Signals.CpuSignalNames[i];
        list1.push_back({t.substr(0, t.find(' '))});
    }
    for (auto n : kDefaultFirstList) list2.push_back({std::string(n)});
    if (screens == 2)
        for (auto n : kDefaultSecondList) list3.push_back({std::string(n)});
}

// Only the two screen lists are compared: counts first, then each text in order.
bool SignalListEditor::ListsChanged() const {
    const SignalLists& s = live_.Signals;
    if (s.FirstScreenCount != static_cast<int>(list2.size()) ||
        s.SecondScreenCount != static_cast<int>(list3.size()))
        return true;
    for (std::size_t k = 0; k < list2.size(); ++k)
        if (s.FirstScreenList[k] != list2[k].text) return true;
    for (std::size_t k = 0; k < list3.size(); ++k)
        if (s.SecondScreenList[k] != list3[k].text) return true;
    return false;
}

void SignalListEditor::Store() {
    SignalLists& s = live_.Signals;
    // The CPU and module counts are capped at 104 and 105. Add never grows a screen list past 9.
    s.CpuSignalCount = static_cast<int32_t>(std::min<std::size_t>(list1.size(), 104));
    s.FirstScreenCount = static_cast<int32_t>(list2.size());
    s.SecondScreenCount = static_cast<int32_t>(list3.size());
    s.ModuleSignalCount = static_cast<int32_t>(std::min<std::size_t>(list4.size(), 105));
    for (std::size_t k = 0; k < static_cast<std::size_t>(s.CpuSignalCount); ++k)
        s.CpuSignalNames[k] = list1[k].text;
    for (std::size_t k = 0; k < list2.size(); ++k) s.FirstScreenList[k] = list2[k].text;
    for (std::size_t k = 0; k < list3.size(); ++k) s.SecondScreenList[k] = list3[k].text;
    for (std::size_t k = 0; k < static_cast<std::size_t>(s.ModuleSignalCount); ++k)
        s.ModuleSignalList[k] = list4[k].text;
    // The module list is also written back into the name table of the selected module, so its
    // marks are still there when that module is chosen again. Each copy is bounded by both the
    // count and the table size.
    const int module = state_.SelectedSignalModule;
    const auto n = static_cast<std::size_t>(s.ModuleSignalCount);
    if (module >= 1 && module <= 8) {
        auto& t = s.KpSignalNames[static_cast<std::size_t>(module - 1)];
        for (std::size_t k = 0; k < n && k < t.size(); ++k) t[k] = s.ModuleSignalList[k];
    } else if (module >= 9 && module <= 12) {
        auto& t = s.DmaSignalNames[static_cast<std::size_t>(module - 9)];
        for (std::size_t k = 0; k < n && k < t.size(); ++k) t[k] = s.ModuleSignalList[k];
    } else if (module == 13) {
        for (std::size_t k = 0; k < n && k < s.MemSignalNames.size(); ++k)
            s.MemSignalNames[k] = s.ModuleSignalList[k];
    }
    live_.SavedSignalModule = module;
    // SecondScreenModule stays 0 in mode 0; in mode 1 it holds the module, which Open uses to
    // bring mode 1 back.
    live_.SecondScreenModule = state_.SecondScreenMode == 0 ? 0 : module;
    // The start state receives a whole copy of the signal lists, so it matches the live state
    // after Store.
    start_.Signals = s;
    start_.SavedSignalModule = live_.SavedSignalModule;
    start_.SecondScreenModule = live_.SecondScreenModule;
    SignalListsChanged(live_);
    SignalListsChanged(start_);
}

}  // namespace drimo
