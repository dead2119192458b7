/*
 * Runs the schematic windows. It loads and unloads their forms, owns each form's FormState, and
 * moves between windows on block clicks, Up and target jumps. A form is loaded once, with its
 * geometry, load hook and captions, and is activated and painted on every show. Each navigation
 * writes the nav codes first, then shows the new window, prepares a device group window where
 * needed, and finally unloads the old window's forms.
 */
#include "core/windows/schematic_windows.h"

#include "core/windows/detail_frames.h"
#include "core/windows/page_options.h"
#include "core/windows/unit_group_labels.h"
#include "core/windows/window_captions.h"

namespace drimo {

namespace {

constexpr std::string_view kSystemForm = "v3_1";

// Linear search by control name; returns nullptr when the control is not a block of the window.
const WindowBlock* FindBlock(const SchematicWindow& w, std::string_view control) {
    for (const WindowBlock& b : w.blocks) {
        if (b.control == control) return &b;
    }
    return nullptr;
}

bool IsDeviceGroup(int code) {
    return code >= 131 && code <= 133;
}

// Sub-blocks 1 to 5 of the CPU window. Any other control gives 0, which BlockClick stores as
// CpuSubBlock 0.
int CpuSubBlockOf(std::string_view control) {
    if (control == "Image4") return 1;
    if (control == "Image5") return 2;
    if (control == "Image6") return 3;
    if (control == "Image7") return 4;
    if (control == "Image8") return 5;
    return 0;
}

// Device pictures, device labels and group-digit labels of the three group windows, units 1..4.
struct GroupLabels {
    std::array<std::string_view, 4> device;
    std::array<std::string_view, 4> digit;
    // PrepareGroup writes the English table for language E and the Serbian table otherwise.
    // namesInEveryLanguage lets it write them in languages other than S, S_CE and E.
    std::array<std::string_view, 4> serbian;
    std::array<std::string_view, 4> english;
    bool namesInEveryLanguage;
    DeviceGroup group;
    std::int16_t mapCode;
};

// The two controller groups use different label controls, while the second group and DMA share one
// layout.
constexpr GroupLabels kGroup1{{"Label5(38)", "Label5(26)", "Label5(21)", "Label5(19)"},
                              {"Label5(14)", "Label5(16)", "Label5(39)", "Label5(13)"},
                              {"KP1.1", "KP1.2", "KP1.3", "KP1.4"},
                              {"PC1.1", "PC1.2", "PC1.3", "PC1.4"},
                              false,
                              DeviceGroup::Kp1,
                              49};
constexpr GroupLabels kGroup2{{"Label5(14)", "Label5(15)", "Label5(13)", "Label5(50)"},
                              {"Label5(12)", "Label5(8)", "Label5(4)", "Label5(49)"},
                              {"KP2.1", "KP2.2", "KP2.3", "KP2.4"},
                              {"PC2.1", "PC2.2", "PC2.3", "PC2.4"},
                              false,
                              DeviceGroup::Kp2,
                              59};
constexpr GroupLabels kDma{{"Label5(14)", "Label5(15)", "Label5(13)", "Label5(50)"},
                           {"Label5(12)", "Label5(8)", "Label5(4)", "Label5(49)"},
                           {"DMA1.1", "DMA1.2", "DMA1.3", "DMA1.4"},
                           {"DMA1.1", "DMA1.2", "DMA1.3", "DMA1.4"},
                           true,
                           DeviceGroup::Dma,
                           29};

constexpr std::array<std::string_view, 4> kUnitPictures{"Image3(1)", "Image3(2)", "Image3(3)",
                                                        "Image3(4)"};

}  // namespace

FormState* SchematicWindows::Form(std::string_view form) {
    auto it = forms_.find(form);
    return it == forms_.end() ? nullptr : it->second.get();
}

std::vector<std::string> SchematicWindows::LoadedForms() const {
    std::vector<std::string> names;
    for (const auto& [name, state] : forms_) names.push_back(name);
    return names;
}

// Live parameters, when attached, override the unit counts, the control unit kind and the
// fault-unit flag. Every other field comes from settings as stored.
WindowSettings SchematicWindows::Settings() const {
    if (params == nullptr) return settings;
    WindowSettings w = settings;
    w.UnitCount = {params->UnitCount[IoGroup::KP1], params->UnitCount[IoGroup::KP2],
                   params->UnitCount[IoGroup::DMA]};
    w.ControlUnitKind = params->ControlUnitKind;
    w.FaultUnitOn = params->FaultUnitOn;
    return w;
}

bool SchematicWindows::StepRunning() const {
    return IsSteppingMode(*runMode);
}

void SchematicWindows::OpenSystemWindow() {
    nav.ActiveWindowCode = 1;
    ShowWindow(1);
    shell_.ShowStepPanel();
}

// ---- forms ----

void SchematicWindows::ShowWindow(std::int16_t code) {
    // The main form is shown first, so its Load has already created and placed the strip before
    // the strip is shown and painted.
    const SchematicWindow* w = FindSchematicWindow(code);
    if (w == nullptr) return;
    ShowForm(w->form);
    if (!w->companion.empty()) ShowForm(w->companion);
}

void SchematicWindows::ShowForm(std::string_view form) {
    // The map owns the state through a unique_ptr, so ref stays valid after the move. A later show
    // only notifies the shell and activates the form again.
    if (!IsLoaded(form)) {
        auto state = std::make_unique<FormState>(std::string(form));
        FormState& ref = *state;
        forms_.emplace(std::string(form), std::move(state));
        Load(form, ref);
    }
    shell_.FormShown(form);
    Activate(form);
}

// Unknown forms are ignored, so the shell hears only about forms that were actually loaded.
void SchematicWindows::UnloadForm(std::string_view form) {
    auto it = forms_.find(form);
    if (it == forms_.end()) return;
    forms_.erase(it);
    shell_.FormUnloaded(form);
}

void SchematicWindows::UnloadWindow(const SchematicWindow& w) {
    if (!w.companion.empty()) UnloadForm(w.companion);
    UnloadForm(w.form);
}

void SchematicWindows::Load(std::string_view form, FormState& state) {
    const SchematicWindow* w = FindWindowByForm(form);
    if (w == nullptr || form == w->companion) return;  // a strip is placed by its main form
    // Placements are offsets from the main window's geometry: with g.Left 120 and stripLeft 30,
    // the strip's left is 150.
    const WindowGeometry& g = Settings().Geometry;
    if (const CompanionPlacement* p = FindCompanionPlacement(w->code)) {
        // The strip lies over the top of the main form; both are placed, no caption changes.
        auto strip = std::make_unique<FormState>(std::string(w->companion));
        strip->SetGeometry(
            {g.Left + p->stripLeft, g.Top + p->stripTop, p->stripWidth, p->stripHeight});
        // Assignment replaces any strip state already present, so the strip gets a freshly placed
        // state each time its main form loads.
        forms_[std::string(w->companion)] = std::move(strip);
        state.SetGeometry({g.Left + p->mainLeft, g.Top + p->mainTop, p->mainWidth, p->mainHeight});
        return;
    }
    state.SetGeometry({g.Left, g.Top, g.Width, g.Height});
    // Windows whose Load does more than geometry and captions: one row each.
    struct LoadHook {
        std::int16_t code;
        void (SchematicWindows::*load)(FormState&);
        bool captionsAfter;  // the window's captions are applied after the hook
    };
    static constexpr LoadHook kLoadHooks[] = {
        {1, &SchematicWindows::LoadSystemWindow, false},
        {11, &SchematicWindows::LoadCpuWindow, true},
        {113, &SchematicWindows::LoadUnitGroupLabels, true},
        {1132, &SchematicWindows::LoadUnitGroupLabels, true},
        {114, &SchematicWindows::LoadUnitGroupLabels, true},
        {1141, &SchematicWindows::LoadUnitGroupLabels, true},
        {11411, &SchematicWindows::LoadUnitGroupLabels, true},
        {1732, &SchematicWindows::LoadDmaHoldWindow, true},
    };
    // A window without a row gets only its captions. Window 1's hook applies the captions itself
    // first, so its row turns them off here.
    bool captions = true;
    for (const LoadHook& h : kLoadHooks) {
        if (h.code != w->code) continue;
        (this->*h.load)(state);
        captions = h.captionsAfter;
    }
    if (captions) ApplyWindowCaptions(w->code, *language, state);
}

void SchematicWindows::LoadSystemWindow(FormState& state) {
    shell_.Win_MarkSystemMap(0);
    // The captions come before the group loop so that the loop's captions replace the stored ones.
    ApplyWindowCaptions(1, *language, state);
    const bool english = *language == "E";
    struct Group {
        std::string_view picture, caption, line, serbian, english, serbianMany, englishMany;
        int count;
    };
    const Group groups[] = {
        {"Image2", "Label5(5)", "Label5(50)", "KP1", "PC1", "KP1.x", "PC1.x",
         Settings().UnitCount[0]},
        {"Image3", "Label5(9)", "Label5(51)", "KP2", "PC2", "KP2.x", "PC2.x",
         Settings().UnitCount[1]},
        {"Image7", "Label5(19)", "Label5(49)", "DMA", "DMA", "DMA1.x", "DMA1.x",
         Settings().UnitCount[2]},
    };
    for (const Group& gr : groups) {
        // Two or more units show the group name ending in .x and reveal its line label. With
        // counts {3, 1, 0} in English, this gives PC1.x with Label5(50) shown, PC2 with a
        // crosshair, and a disabled DMA caption.
        if (gr.count >= 2) {
            state.SetMousePointer(gr.picture, MousePointer::Crosshair);
            state.SetCaption(gr.caption, english ? gr.englishMany : gr.serbianMany);
            state.SetVisible(gr.line, true);
        } else {
            state.SetMousePointer(gr.picture,
                                  gr.count == 1 ? MousePointer::Crosshair : MousePointer::Default);
            state.SetCaption(gr.caption, english ? gr.english : gr.serbian);
            if (gr.count == 0) state.SetEnabled(gr.caption, false);
        }
    }
    state.SetEnabled("Label4", Settings().FaultUnitOn != 0);
}

void SchematicWindows::LoadCpuWindow(FormState& state) {
    const bool english = *language == "E";
    // With one DMA unit, two labels are renamed to DMA; with more, the stored captions stay.
    if (Settings().UnitCount[2] == 1) {
        state.SetCaption("Label23", "DMA");
        state.SetCaption("Label29(1)", "DMA");
    }
    // The English .x name is written first and the single-unit name second, so the single-unit
    // name wins. In English with a KP1 count of 1, the label ends as PC1.
    if (english) state.SetCaption("Label29(37)", "PC1.x");
    if (Settings().UnitCount[0] == 1) state.SetCaption("Label29(37)", english ? "PC1" : "KP1");
    if (english) state.SetCaption("Label29(0)", "PC2.x");
    if (Settings().UnitCount[1] == 1) state.SetCaption("Label29(0)", english ? "PC2" : "KP2");
}

void SchematicWindows::LoadUnitGroupLabels(FormState& state) {
    // The hook receives only the state, so the window code is looked up again from the form name.
    // This lets one hook serve five windows.
    const SchematicWindow* w = FindWindowByForm(state.formName());
    if (w != nullptr) ApplyUnitGroupLabels(w->code, *language, Settings().UnitCount, state);
}

// The shared bus-request line goes to the processor alone while one DMA unit is configured, in
// every language: the stored "CPU i DMA" would name a second requester that is not there.
void SchematicWindows::LoadDmaHoldWindow(FormState& state) {
    // many is false for zero DMA units as well as one, so both cases show CPU.
    const bool many = Settings().UnitCount[2] > 1;
    const bool english = *language == "E";
    state.SetCaption("Label1(35)", !many ? "CPU" : english ? "CPU and DMA" : "CPU i DMA");
}

// ---- events ----

void SchematicWindows::Activate(std::string_view form) {
    const SchematicWindow* w = FindWindowByForm(form);
    FormState* state = Form(form);
    if (w == nullptr || state == nullptr) return;
    // A strip is painted, but page handling and titles belong to its main form.
    const bool strip = form == w->companion;
    if (!strip) {
        if (w->paged) {
            // A page out of range (a context file may hold 0) shows as the first page, and the
            // STEP panel then offers that page as chosen.
            if (std::int16_t* page = PageGlobal(*display, w->code);
                page != nullptr && (*page < 1 || *page > PageOptionsOf(w->code).count)) {
                *page = 1;
            }
            // The target code is set to this window before the shell is asked for the page
            // options.
            nav.TargetWindowCode = w->code;
            shell_.Step_ShowPageOptions();
        }
        shell_.Win_SetTitles(w->code);
    }
    // Nothing is painted while DisplayValid is 0 or no painter is attached. The strip is painted
    // with its main window's code.
    if (display->DisplayValid == 0 || painter == nullptr) return;
    painter->PaintForm(form, w->code, nav.SelectedUnit, nav.SelectedDmaUnit, *state);
}

// A pointer written at run time wins over the stored layout flag, so the pointers that
// PrepareGroup writes decide which pictures of a group window act.
MousePointer SchematicWindows::PointerOf(std::string_view form, const WindowBlock& block) const {
    auto it = forms_.find(form);
    if (it != forms_.end()) {
        if (const ControlState* c = it->second->Find(block.control); c && c->pointer) {
            return *c->pointer;
        }
    }
    return block.storedCrosshair ? MousePointer::Crosshair : MousePointer::Default;
}

bool SchematicWindows::BlockActs(std::string_view form, std::string_view control) const {
    // A detail frame area acts whenever its form is loaded, without a block look-up.
    if (DetailFramePart(form, control) != 0) return IsLoaded(form);
    const SchematicWindow* w = FindWindowByForm(form);
    if (w == nullptr || form == w->companion || !IsLoaded(form)) return false;
    const WindowBlock* b = FindBlock(*w, control);
    if (b == nullptr) return false;
    // On the system window, a group block acts only while its group has at least one unit.
    if (w->code == 1) {
        if (b->child == kChildKp1Group) return Settings().UnitCount[0] > 0;
        if (b->child == kChildKp2Group) return Settings().UnitCount[1] > 0;
        if (b->child == kChildDmaGroup) return Settings().UnitCount[2] > 0;
        return true;
    }
    // On a group window, a unit picture acts only while it shows the crosshair.
    if (IsDeviceGroup(w->code)) return PointerOf(form, *b) == MousePointer::Crosshair;
    return true;
}

void SchematicWindows::BlockClick(std::string_view form, std::string_view control) {
    // The explanation frames of the ALU block window open and close in the window itself.
    if (const int part = DetailFramePart(form, control); part != 0) {
        if (FormState* state = Form(form)) SwitchDetailFrame(*state, part);
        return;
    }
    // BlockActs has already found the window, the block and the loaded form, so the three
    // dereferences below reach existing objects.
    if (!BlockActs(form, control)) return;
    const SchematicWindow& w = *FindWindowByForm(form);
    const WindowBlock& b = *FindBlock(w, control);
    FormState& parent = *Form(form);
    if (b.child == kChildMemoryDump) {
        MemoryDump(parent, b.control);
        return;
    }
    std::int16_t child = b.child;
    // A mapCode of -1 leaves the system map unmarked. prepare asks for PrepareGroup after the
    // child is shown.
    std::int16_t mapCode = -1;
    bool prepare = false;
    bool hourglass = true;

    if (w.code == 1) {
        const auto& n = Settings().UnitCount;
        // Child 11 marks the map with 1 and any other child with 3, unless a group block replaces
        // both values. With three KP1 units, a KP1 click opens group window 131, marks 49 and
        // prepares the group; with one unit, it selects unit 1 and opens window 18.
        mapCode = child == 11 ? 1 : 3;
        if (child == kChildKp1Group) {
            if (n[0] == 1) nav.SelectedUnit = 1;
            child = n[0] == 1 ? 18 : 131;
            mapCode = n[0] == 1 ? 4 : 49;
        } else if (child == kChildKp2Group) {
            if (n[1] == 1) nav.SelectedUnit = 5;
            child = n[1] == 1 ? 18 : 132;
            mapCode = n[1] == 1 ? 5 : 59;
            hourglass = child == 18;
        } else if (child == kChildDmaGroup) {
            if (n[2] == 1) nav.SelectedUnit = nav.SelectedDmaUnit = 9;
            child = n[2] == 1 ? 17 : 133;
            mapCode = n[2] == 1 ? 2 : 29;
        }
        prepare = IsDeviceGroup(child);
    }

    // The pictures of one control array that open the same window are one block: they all show
    // the pointer of the click.
    const auto setPointer = [&](MousePointer pointer) {
        // array is the name before '(', or the whole name when there is none. The array !=
        // b.control test limits the sharing to items of an array. For example, Image3(1) also sets
        // Image3(2) when both have the same child and unit.
        const std::string_view array = b.control.substr(0, b.control.find('('));
        for (const WindowBlock& o : w.blocks) {
            if (o.child == b.child && o.unit == b.unit && o.control != b.control &&
                array != b.control && o.control.substr(0, o.control.find('(')) == array) {
                parent.SetMousePointer(o.control, pointer);
            }
        }
        parent.SetMousePointer(b.control, pointer);
    };
    if (hourglass) setPointer(MousePointer::Hourglass);

    // The clicked picture becomes the current sub-block. Step text is rebuilt when that sub-block
    // is not marked yet, or when the picture is not a sub-block at all. With ControlUnitKind 2, a
    // kind-dependent block opens window 117.
    if (w.code == 11) {
        const int n = CpuSubBlockOf(b.control);
        display->CpuSubBlock = static_cast<std::int16_t>(n);
        if (n < 1 || n > 5 || display->SubBlockTextFlags[static_cast<std::size_t>(n - 1)] == 0) {
            Text_MarkCpuBlock();
        }
        if (child == kChildByControlUnitKind) {
            child = static_cast<std::int16_t>(115 + Settings().ControlUnitKind);
        }
    }
    if (IsDeviceGroup(w.code)) {
        nav.SelectedUnit = b.unit;
        if (w.code == 133) nav.SelectedDmaUnit = b.unit;
        // Unit 2 marks 42 on window 131, 48 on 132 and 14 on 133.
        mapCode = static_cast<std::int16_t>(w.code == 131   ? b.unit + 40
                                            : w.code == 132 ? b.unit + 46
                                                            : b.unit + 12);
    }

    // The child is shown before the parent is unloaded. The clicked pointer is restored before
    // UnloadWindow destroys the FormState that parent refers to.
    nav.ActiveWindowCode = child;
    ShowWindow(child);
    if (prepare) PrepareGroup(child);
    if (mapCode >= 0) shell_.Win_MarkSystemMap(mapCode);
    Win_AfterNavigate();
    shell_.ShowStepPanel();
    setPointer(MousePointer::Crosshair);
    UnloadWindow(w);
}

// The RAM block lists the memory instead of opening a window; while a stepping command runs it
// does nothing. The memory window stays loaded, disabled, under the listing.
void SchematicWindows::MemoryDump(FormState& form, std::string_view picture) {
    if (StepRunning()) {
        form.SetMousePointer(picture, MousePointer::Crosshair);
        return;
    }
    form.SetMousePointer(picture, MousePointer::Hourglass);
    shell_.OpenMemoryDump();
    form.SetMousePointer(picture, MousePointer::Crosshair);
}

void SchematicWindows::OptionClick(std::string_view form, std::string_view control) {
    const SchematicWindow* w = FindWindowByForm(form);
    // Only the loaded main form of a paged window takes page clicks.
    if (w == nullptr || !w->paged || form == w->companion || !IsLoaded(form)) return;
    const int n = PageOptionNumber(control);
    std::int16_t* page = PageGlobal(*display, w->code);
    // Options beyond the page count are ignored: Option3D3 does nothing on window 11213, which has
    // two pages.
    if (page == nullptr || n < 1 || n > PageOptionsOf(w->code).count) return;
    // The page has one owner; the window and the STEP panel show what it holds.
    *page = static_cast<std::int16_t>(n);
    shell_.PageChosen(w->code);
}

void SchematicWindows::DoubleClick(std::string_view form) {
    // The top block diagram has no double-click; Up from it is a menu and STEP panel command.
    if (form == kSystemForm || !IsLoaded(form)) return;
    Step_UpCmdAlias();
}

// ---- shell navigation ----

void SchematicWindows::Step_UpCmdAlias() {
    // Up from the system window is refused while stepping, because it would leave the simulation
    // view; from any other window it goes ahead.
    if (nav.ActiveWindowCode == 1 && StepRunning()) return;
    Win_Up();
}

void SchematicWindows::Win_Up() {
    // On the first pass, the CPU step text is marked and the utility windows are unloaded before
    // Up moves anywhere.
    if (*firstPass == 1) Win_AfterNavigate();
    const std::int16_t code = nav.ActiveWindowCode;
    if (const SchematicWindow* w = FindSchematicWindow(code); w && w->paged) {
        shell_.LeavePageMode();
    }
    // Window 1 is handled here, without ParentWindowRule: Up leaves the simulation view and
    // unloads the STEP panel instead of showing it.
    if (code == 1) {
        nav.ActiveWindowCode = kStartWindowCode;
        shell_.LeaveSimulationView();
        UnloadForm(kSystemForm);
        shell_.UnloadStepPanel();
        return;
    }
    const ParentStep step =
        ParentWindowRule(code, nav.SelectedUnit, Settings().UnitCount, Settings().ControlUnitKind);
    if (step.changes) {
        // The reset happens before the parent window is shown.
        if (step.resetCpuSubBlock) display->CpuSubBlock = 0;
        nav.ActiveWindowCode = step.parent;
        ShowWindow(step.parent);
        switch (step.prepare) {
            case GroupPreparation::None:
                break;
            case GroupPreparation::ControllerGroup1:
                Win_PrepareControllerGroup1();
                break;
            case GroupPreparation::ControllerGroup2:
                Win_PrepareControllerGroup2();
                break;
            case GroupPreparation::DmaGroup:
                Win_PrepareDmaGroup();
                break;
        }
        for (std::string_view f : step.unload) UnloadForm(f);
    }
    // This also runs when the rule changes nothing, so the STEP panel is shown again for the same
    // window.
    if (nav.ActiveWindowCode != kStartWindowCode) shell_.ShowStepPanel();
}

void SchematicWindows::Win_AfterNavigate() {
    if (*firstPass == 1) {
        // This call runs while firstPass is still 1, so it clears every sub-block flag first.
        Text_MarkCpuBlock();
        *firstPass = 0;
    }
    shell_.UnloadUtilityWindows();
}

void SchematicWindows::Text_MarkCpuBlock() {
    shell_.RebuildCpuStepText();
    if (*firstPass == 1) {
        // Only the first pass clears the flags; later calls add the current sub-block to the flags
        // already set.
        display->SubBlockTextFlags.fill(0);
    }
    const int n = display->CpuSubBlock;
    // CpuSubBlock 3 sets flag index 2; CpuSubBlock 0 sets nothing.
    if (n >= 1 && n <= 5) display->SubBlockTextFlags[static_cast<std::size_t>(n - 1)] = 1;
}

void SchematicWindows::JumpToTarget() {
    const std::int16_t from = nav.ActiveWindowCode;
    const std::int16_t to = nav.TargetWindowCode;
    if (from == to) return;
    nav.ActiveWindowCode = to;
    // A code with no schematic window still becomes the active code, and the old window is still
    // unloaded, but nothing is shown.
    if (FindSchematicWindow(to) != nullptr) {
        ShowWindow(to);
        shell_.ShowStepPanel();
    }
    if (const SchematicWindow* old = FindSchematicWindow(from)) UnloadWindow(*old);
    // The group is prepared last, after its form is shown, because PrepareGroup does nothing for a
    // form that is not loaded.
    if (IsDeviceGroup(to)) PrepareGroup(to);
}

void SchematicWindows::Win_UnloadActive() {
    if (const SchematicWindow* w = FindSchematicWindow(nav.ActiveWindowCode)) UnloadWindow(*w);
}

void SchematicWindows::Win_PrepareControllerGroup1() {
    PrepareGroup(131);
}
void SchematicWindows::Win_PrepareControllerGroup2() {
    PrepareGroup(132);
}
void SchematicWindows::Win_PrepareDmaGroup() {
    PrepareGroup(133);
}

void SchematicWindows::PrepareGroup(int code) {
    // Any code other than 131 and 132 selects the DMA group and form v3_133.
    const GroupLabels& g = code == 131 ? kGroup1 : code == 132 ? kGroup2 : kDma;
    FormState* form = Form(code == 131 ? "v3_131" : code == 132 ? "v3_132" : "v3_133");
    if (form == nullptr) return;
    for (std::string_view digit : g.digit) form->SetVisible(digit, false);
    const std::string& lang = *language;
    const bool serbian = lang == "S" || lang == "S_CE";
    // The names are written for S, S_CE and E, and for DMA in every language. The Serbian table
    // serves every language except E; for DMA, that table equals the English one.
    if (g.namesInEveryLanguage || serbian || lang == "E") {
        const auto& names = (lang == "E") ? g.english : g.serbian;
        for (std::size_t i = 0; i < 4; ++i) form->SetCaption(g.device[i], names[i]);
    }
    // Exactly the present units open a window; the names of the others are greyed.
    const int n = Settings().UnitCount[static_cast<std::size_t>(g.group)];
    // With a count of 2, Image3(1) and Image3(2) get the crosshair, while Image3(3) and Image3(4)
    // get the default pointer and device labels 3 and 4 are disabled. A count above 4 leaves all
    // four pictures with the crosshair.
    for (int i = 1; i <= 4; ++i) {
        const auto idx = static_cast<std::size_t>(i - 1);
        form->SetMousePointer(kUnitPictures[idx],
                              i <= n ? MousePointer::Crosshair : MousePointer::Default);
        if (i > n) form->SetEnabled(g.device[idx], false);
    }
    shell_.Win_MarkSystemMap(g.mapCode);
}

}  // namespace drimo
