/*
 * Holds the caption tables of the remaining schematic windows and applies a window's table to a
 * form in the chosen language. WindowCaptions maps a window code to its table. Codes it does not
 * list fall back to BusInterruptCaptions and then to ControllerWindowCaptions. ApplyWindowCaptions
 * walks the rows in order. In "E" it writes each non-empty English caption, then hands every move
 * to ApplyMove. In "S" it writes only non-empty stored-language captions and moves nothing. Any
 * other language leaves the form exactly as drawn.
 */
#include "core/windows/window_captions.h"

#include "core/windows/controller_captions.h"
#include "core/windows/unit_window_captions.h"

namespace drimo {

namespace {

using C = CaptionChange;
using M = CaptionMove;
// Aliases so each move reads as M{property, stored value, English value}; only the English value
// is ever written.
constexpr auto kTop = CaptionMoveProperty::Top;
constexpr auto kLeft = CaptionMoveProperty::Left;
constexpr auto kWidth = CaptionMoveProperty::Width;
// Where window 173's two block titles stand in the stored drawing; English moves them down.
constexpr int kDmaBusUnitLinkTop = 600;
// Window 173's hold-signal title, Label2(61), stands here in the drawing; kDmaBusUnit adds 120 in
// English.
constexpr int kDmaBusUnitHoldTop = 1935;
// The stored width of window 174's Label3(22) title; English widens it to 3000. Window 1812 uses
// the same 2850 and 3000 as literals.
constexpr int kDmaPeripheralTitleWidth = 2850;
// The slave and master units' box titles stand at 4830 and move 100 twips down in English.
constexpr int kDmaUnitBoxTitleTop = 4830;

// Window 1. Both rows have an empty stored caption, so "S" leaves the drawn text and only English
// changes it.
constexpr C kSystem[] = {
    {"Label5(21)", "", "CPU"},
    {"Label5(17)", "", "MEMORY"},
};

// Window 11. The four block titles move up 155 twips in English, e.g. Label5 from 2535 to 2380 and
// Label6 from 4095 to 3940. Label11 instead moves right, and Label10 moves down.
constexpr C kCpu[] = {
    {"Label7", "", "Central Processing Unit"},
    {"Label3", "", "Processing Unit"},
    {"Label2", "Upravljacka jedinica", "Control Unit"},
    {"Label4", "", "M15 ... M0  -  internal bus"},
    {"Label13", "", "system bus"},
    {"Label12", "", "data bus DBUS"},
    {"Label11", "", "address bus ABUS", {M{kLeft, 7035, 7250}}},
    {"Label10", "upravljacka magistrala", "control bus", {M{kTop, 420, 600}}},
    {"Label5", "", "  Register   File", {M{kTop, 2535, 2380}}},
    {"Label6", "", "  Executing   Unit", {M{kTop, 4095, 3940}}},
    {"Label8", "", "  Bus Control   Unit", {M{kTop, 2520, 2365}}},
    {"Label9", "", "  Interrupt   Service Unit", {M{kTop, 4095, 3940}}},
};

// Shared by windows 131 and 132, so both drawings must use the same control names. Label6 and
// Label8 are stored with Top 0, and English sets 3415 and 4590.
constexpr C kControllerGroup[] = {
    {"Label6", "", "data bus DBUS", {M{kTop, 0, 3415}}},
    {"Label7", "", "address bus ABUS"},
    {"Label8", "upravljacka magistrala CBUS", "control bus CBUS", {M{kTop, 0, 4590}}},
    {"Label5(0)", "", "system bus"},
};

// Window 133. Only the data bus label moves, to Top 4185 in English. Label8(0) here is an indexed
// control, unlike the plain Label8 of the controller group windows.
constexpr C kDmaGroup[] = {
    {"Label6", "", "data bus DBUS", {M{kTop, 0, 4185}}},
    {"Label7", "", "address bus ABUS"},
    {"Label8(0)", "upravljacka magistrala", "control bus"},
};

// Window 115. Rows change only captions, never positions. Several controls share a caption, e.g.
// Label3(45) and Label3(47) both name the bus control unit.
constexpr C kHardwiredCu[] = {
    {"Label3(6)", "Generisanje nove vrednosti brojaca koraka",
     "Generation of new value for COUNTER"},
    {"Label3(3)", "generisanje nove vrednosti brojaca koraka",
     "generation of new value for counter"},
    {"Label3(10)", "brojac koraka", "step counter"},
    {"Label3(9)", "", "step decoder"},
    {"Label3(4)", "Generisanje upravljackih signala operacione jedinice",
     "Generation of control signals for Processing unit"},
    {"Label3(5)", "Generisanje upravljackih signala upravljacke jedinice",
     "Generation of control signals for Control unit"},
    {"Label3(45)", "", "bus control unit"},
    {"Label3(47)", "", "bus control unit"},
    {"Label3(48)", "", "executing unit"},
    {"Label3(15)", "", "register file"},
    {"Label3(49)", "", "register file"},
    {"Label3(73)", "", "register file"},
    {"Label3(46)", "", "interrupt service unit"},
    {"Label3(74)", "", "interrupt service unit"},
};

// Window 1151. Label4(3) and Label4(5) carry the same caption in both languages.
constexpr C kHardwiredNextCounter[] = {
    {"Label4(0)", "", "register file"},
    {"Label4(1)", "", "register file"},
    {"Label4(2)", "", "register file"},
    {"Label4(3)", "generisanje upravljackih signala upravljacke jedinice",
     "generation of control signals for Control unit"},
    {"Label4(5)", "generisanje upravljackih signala upravljacke jedinice",
     "generation of control signals for Control unit"},
    {"Label4(4)", "brojac koraka upravljacke jedinice", "step counter of control unit"},
};
// The microprogrammed units' overviews and their next-mPC windows.
constexpr C kMixedCu[] = {
    {"Label3(6)", "Generisanje nove vrednosti mikroprogramskog brojaca (mPC)",
     "Generation of new value for microprogramming counter (mPC)"},
    {"Label3(3)", "", "generation of new value for mPC"},
    {"Label3(23)", "", "generation of new value for mPC"},
    {"Label3(10)", "mikroprogramski brojac", "microprogramming counter"},
    {"Label3(9)", "", "microprogramming memory"},
    {"Label3(17)", "", "microinstruction register"},
    {"Label3(4)", "Generisanje upravljackih signala operacione jedinice",
     "Generation of control signals for Processing unit"},
    {"Label3(5)", "Generisanje upravljackih signala upravljacke jedinice",
     "Generation of control signals for Control unit"},
    {"Label3(48)", "", "executing unit"},
    {"Label3(46)", "", "interrupt service unit"},
    {"Label3(74)", "", "interrupt service unit"},
    {"Label3(45)", "", "bus control unit"},
    {"Label3(47)", "", "bus control unit"},
    {"Label3(37)", "", "register file"},
    {"Label3(49)", "", "register file"},
    {"Label3(73)", "", "register file"},
};
// Window 117. It is not shared with window 116 because the same control differs: here Label3(45)
// names the register file, while in window 116 it names the bus control unit. Label3(76) replaces
// window 116's Label3(37) and Label3(23).
constexpr C kVerticalCu[] = {
    {"Label3(6)", "Generisanje nove vrednosti mikroprogramskog brojaca (mPC)",
     "Generation of new value for microprogramming counter (mPC)"},
    {"Label3(3)", "", "generation of new value for mPC"},
    {"Label3(10)", "mikroprogramski brojac", "microprogramming counter"},
    {"Label3(9)", "", "microprogramming memory"},
    {"Label3(17)", "", "microinstruction register"},
    {"Label3(4)", "Generisanje upravljackih signala operacione jedinice",
     "Generation of control signals for Processing unit"},
    {"Label3(5)", "Generisanje upravljackih signala upravljacke jedinice",
     "Generation of control signals for Control unit"},
    {"Label3(48)", "", "executing unit"},
    {"Label3(46)", "", "interrupt service unit"},
    {"Label3(74)", "", "interrupt service unit"},
    {"Label3(47)", "", "bus control unit"},
    {"Label3(76)", "", "bus control unit"},
    {"Label3(45)", "", "register file"},
    {"Label3(49)", "", "register file"},
    {"Label3(73)", "", "register file"},
};
// Window 118. Label3(40) and Label3(9) name two different memories, and Label3(85) is a third
// register-file label.
constexpr C kNanoCu[] = {
    {"Label3(6)", "Generisanje nove vrednosti mikroprogramskog brojaca (mPC)",
     "Generation of new value for microprogramming counter (mPC)"},
    {"Label3(3)", "", "generation of new value for mPC"},
    {"Label3(10)", "mikroprogramski brojac", "microprogramming counter"},
    {"Label3(40)", "", "microprogramming memory"},
    {"Label3(9)", "", "nanoprogramming memory"},
    {"Label3(17)", "", "microinstruction register"},
    {"Label3(4)", "Generisanje upravljackih signala operacione jedinice",
     "Generation of control signals for Processing unit"},
    {"Label3(5)", "Generisanje upravljackih signala upravljacke jedinice",
     "Generation of control signals for Control unit"},
    {"Label3(48)", "", "executing unit"},
    {"Label3(46)", "", "interrupt service unit"},
    {"Label3(74)", "", "interrupt service unit"},
    {"Label3(47)", "", "bus control unit"},
    {"Label3(76)", "", "bus control unit"},
    {"Label3(49)", "", "register file"},
    {"Label3(73)", "", "register file"},
    {"Label3(85)", "", "register file"},
};
// Shared by windows 1161 and 1171. In English, Label4(3) moves 10 twips down and Label4(5) moves
// 100.
constexpr C kMicroNextMpc[] = {
    {"Label4(0)", "", "register file"},
    {"Label4(1)", "", "register file"},
    {"Label4(2)", "", "register file"},
    {"Label4(3)", "", "microinstruction register", {M{kTop, 1890, 1900}}},
    {"Label4(5)",
     "generisanje upravljackih signala upravljacke jedinice",
     "generation of control signals for Control unit",
     {M{kTop, 3360, 3460}}},
    {"Label4(4)", "mikroprogramski brojac mPC", "microprogramming counter of control unit (mPC)"},
};

// Window 111. Label37 carries three moves, applied in row order: Top to 4320, Left to 2200, then
// Width to 1400. Label3(42) moves 30 twips left.
constexpr C kRegisterFile[] = {
    {"Label2", "", "Register File"},
    {"Label3(3)", "", "PSW - Program Status Word"},
    {"Label4(0)", "Registri opste namene", "General Purpose Registers"},
    {"Label5(0)", "", "Registers"},
    {"Label5(1)", "", "SP, PC and HALT"},
    {"Label37",
     "",
     "Registers IRH and IRL",
     {M{kTop, 4410, 4320}, M{kLeft, 1890, 2200}, M{kWidth, 2010, 1400}}},
    {"Label3(0)", "", "V, C, Z and N flags"},
    {"Label3(2)", "", "I, T, P and E flags"},
    {"Label3(1)", "", "L1 and L0 flags"},
    {"Label3(4)", "", "and PSW write control"},
    {"Label3(42)", "", "generation of indicators", {M{kLeft, 8715, 8685}}},
    {"Label3(43)", "", "interrupt service unit"},
    {"Label3(17)", "", "internal bus"},
    // No English move: this drawing stands the label just above the REGin lines it names, in
    // every language; moved down it would stand on them.
    {"Label3(38)", "upravljacka jedinica", "control unit"},
    {"Label3(39)", "upravljacka jedinica", "control unit"},
    {"Label3(40)", "", "control unit"},
    {"Label3(41)", "upravljacka jedinica", "control unit"},
};

// Window 1111. Only Label18(0) and Label18(1) move, by 60 and 80 twips down.
constexpr C kSpPc[] = {
    {"Label18(0)", "upravljacka jedinica", "control unit", {M{kTop, 2520, 2580}}},
    {"Label18(1)", "upravljacka jedinica", "control unit", {M{kTop, 840, 920}}},
    {"Label18(2)", "upravljacka jedinica", "control unit"},
    {"Label18(3)", "upravljacka jedinica", "control unit"},
    {"Label18(4)", "upravljacka jedinica", "control unit"},
    {"Label18(5)", "upravljacka jedinica", "control unit"},
    {"Label2(0)", "", "internal bus - M15 ... M0"},
    {"Label2(1)", "", "internal bus - M15 ... M0"},
};

// Window 1112. Only Label7(18) moves in English, 200 twips down from 4200 to 4400.
constexpr C kGeneralRegisters[] = {
    {"Label7(18)", "upravljacka jedinica", "control unit", {M{kTop, 4200, 4400}}},
    {"Label7(21)", "upravljacka jedinica", "control unit"},
    {"Label2(0)", "", "internal bus - M15 ... M0"},
};

// The flag and instruction-register windows are drawn on their own grid: English moves their
// captions by the given distance from where these drawings store them.
constexpr C kPswNzcv[] = {
    {"Label18(0)", "upravljacka jedinica", "control unit", {M{kTop, 30, 100}}},
    {"Label18(1)", "upravljacka jedinica", "control unit", {M{kTop, 30, 100}}},
    {"Label18(2)", "upravljacka jedinica", "control unit", {M{kTop, 3120, 3190}}},
    {"Label18(3)", "upravljacka jedinica", "control unit", {M{kTop, 3120, 3190}}},
    {"Label2(0)", "", "internal bus M2"},
    {"Label2(1)", "", "internal bus M3"},
    {"Label2(2)", "", "internal bus M0"},
    {"Label2(3)", "", "internal bus M1"},
    {"Label3(8)", "", "internal bus - M2"},
    {"Label3(13)", "", "internal bus - M3"},
    {"Label3(26)", "", "internal bus - M0"},
    {"Label3(36)", "", "internal bus - M1"},
    {"Label3(12)", "", "executing unit - IV"},
    {"Label3(9)", "", "executing unit - IC"},
    {"Label3(37)", "", "executing unit - IZ"},
    {"Label3(27)", "", "executing unit - IN"},
};

// Window 1114. Only Label18(2) and Label18(3) move, 70 twips down on this window's grid, the same
// shift window 1113 uses.
constexpr C kPswL1L0[] = {
    {"Label18(0)", "upravljacka jedinica", "control unit"},
    {"Label18(1)", "upravljacka jedinica", "control unit"},
    {"Label18(2)", "upravljacka jedinica", "control unit", {M{kTop, 30, 100}}},
    {"Label18(3)", "upravljacka jedinica", "control unit", {M{kTop, 30, 100}}},
    {"Label18(4)", "upravljacka jedinica", "control unit"},
    {"Label3(21)", "", "Operation"},
    {"Label3(29)", "", "results"},
    {"Label2(0)", "", "internal bus M5"},
    {"Label2(1)", "", "internal bus M4"},
    {"Label3(8)", "", "internal bus - M5"},
    {"Label3(13)", "", "internal bus - M4"},
    {"Label3(9)", "", "intr.service - prl1"},
    {"Label3(12)", "", "intr.service - prl0"},
};

// No stored caption of the flags I, T, P and E has a diacritic: "S" keeps them all.
constexpr C kPswItpe[] = {
    {"Label18(0)", "", "control unit"},
    {"Label18(1)", "", "control unit"},
    {"Label18(2)", "", "control unit"},
    {"Label18(3)", "", "control unit"},
    {"Label2(0)", "", "internal bus M14"},
    {"Label2(1)", "", "internal bus M15"},
    {"Label2(2)", "", "internal bus M12"},
    {"Label2(3)", "", "internal bus M13"},
    {"Label3(25)", "", "internal bus M15", {M{kTop, 2280, 2480}}},
    {"Label3(26)", "", "internal bus M14", {M{kTop, 2280, 2480}}},
    {"Label3(27)", "", "internal bus M13", {M{kTop, 5370, 5585}}},
    {"Label3(29)", "", "internal bus M12", {M{kTop, 5370, 5585}}},
};

// Window 1116. Label18(1) moves 80 twips down and Label18(2) moves 160.
constexpr C kInstructionRegister[] = {
    {"Label18(0)", "upravljacka jedinica", "control unit"},
    {"Label18(1)", "upravljacka jedinica", "control unit", {M{kTop, 3720, 3800}}},
    {"Label18(2)", "upravljacka jedinica", "control unit", {M{kTop, 1080, 1240}}},
    {"Label18(3)", "upravljacka jedinica", "control unit"},
    {"Label18(4)", "", "executing unit"},
    {"Label2(1)", "", "internal bus - M15 ... M0"},
    {"Label2(2)", "", "Operations"},
    {"Label2(3)", "Nacini adresiranja", "Addressing mode"},
    {"Label2(4)", "Duzina instrukcije", "Instruction length"},
};

// The memory module.
constexpr C kMemOverview[] = {
    {"Label1(0)", "", "RAM memory"},
    {"Label1(5)", "", "RAM memory"},
    {"Label1(17)", "", "Bus Control Unit"},
    {"Label1(20)", "", "Memory Processing Unit"},
    {"Label1(23)", "Upravljacka jedinica memorijskog modula", "Memory Control Unit"},
    {"Label1(24)", "", "MEMORY"},
    {"Label6(1)", "", "DBUS  data bus"},
    {"Label7(0)", "", "ABUS  address bus"},
    {"Label8", "CBUS    upravljacka magistrala", "CBUS    control bus"},
};

// Window 191. The three CBUS labels share one caption pair, and no row moves a control.
constexpr C kMemBusUnit[] = {
    {"Label1(3)", "", "Switches"},
    {"Label2(5)", "upravljacka jedinica", "control unit"},
    {"Label2(15)", "upravljacka jedinica", "control unit"},
    {"Label2(16)", "upravljacka jedinica", "control unit"},
    {"Label2(17)", "upravljacka jedinica", "control unit"},
    {"Label2(20)", "upravljacka jedinica", "control unit"},
    {"Label2(7)", "sistemska upravljacka magistrala CBUS", "control bus CBUS"},
    {"Label2(9)", "sistemska upravljacka magistrala CBUS", "control bus CBUS"},
    {"Label2(25)", "sistemska upravljacka magistrala CBUS", "control bus CBUS"},
    {"Label2(14)", "", "address bus ABUS"},
    {"Label2(18)", "upravljacka jedinica i RAM memorija", "control unit and RAM memory"},
    {"Label2(19)", "", "RAM memory"},
    {"Label2(55)", "Odredjivanje vremena pristupa", "Access Time Unit"},
};

// Window 192. Caption changes only.
constexpr C kMemControlUnit[] = {
    {"Label3(2)", "brojac koraka", "step counter"},
    {"Label3(9)", "", "step decoder"},
    {"Label3(22)", "Generisanje upravljackih signala upravljacke jedinice",
     "Generation of control signals for Control Unit"},
    {"Label3(23)", "Generisanje upravljackih signala operacione jedinice",
     "Generation of control signals for Processing Unit"},
};

// The peripheral device.
constexpr C kDeviceOverview[] = {
    {"Label1(0)", "", "Generation of entry number"},
    {"Label1(1)", "", "Switches"},
    {"Label1(20)", "", "Processing Unit"},
    {"Label1(23)", "Upravljacka jedinica periferije", "Control Unit"},
    {"Label1(24)", "", "Peripheral Device"},
    {"Label1(34)", "", "peripheral controller"},
    {"Label1(43)", "", "peripheral controller"},
};

// Window 1811. It has a single English-only caption.
constexpr C kDeviceEntryNumber[] = {
    {"Label1(20)", "", "Generation of entry number for Peripheral device"},
};

// Window 1812. English widens Label3(22) from 2850 to 3000 so the longer English title fits in one
// control.
constexpr C kDeviceUnitCounter[] = {
    {"Label3(2)", "brojac koraka", "step counter"},
    {"Label3(9)", "", "step decoder"},
    {"Label3(22)",
     "Generisanje upravljackih signala upravljacke jedinice periferije",
     "Generation of control signals for Control unit of Peripheral device",
     {M{kWidth, 2850, 3000}}},
    {"Label3(23)", "Generisanje upravljackih signala operacione jedinice periferije",
     "Generation of control signals for Processing unit of Peripheral device"},
};

// Window 18121. Label3(15) carries the same processing-unit caption as Label3(23) on window 1812.
constexpr C kDeviceUnitSignals[] = {
    {"Label3(15)", "Generisanje upravljackih signala operacione jedinice periferije",
     "Generation of control signals for Processing unit of Peripheral device"},
};

// Window 1813. All three rows are English only, so "S" changes nothing here.
constexpr C kDeviceRegisters[] = {
    {"Label7(5)", "", "peripheral device internal bus"},
    {"Label7(6)", "", "POUT - peripheral controller"},
    {"Label7(8)", "", "peripheral controller - PIN"},
};

// The DMA controller's windows.
constexpr C kDmaOverview[] = {
    {"Label1(4)", "", "Peripheral Device"},
    {"Label1(6)", "", "Register File"},
    {"Label1(7)", "Upravljacka jedinica\r\nDMA - Memorija", "Control Unit\r\nDMA - Memory"},
    {"Label1(8)", "Upravljacka jedinica\r\nDMA - Periferija", "Control Unit\r\nDMA - Peripheral"},
    {"Label1(17)", "", "Bus Control Unit"},
    {"Label1(20)", "", "DMA Controller"},
    {"Label1(23)", "Upravljacka jedinica\r\nDMA - Procesor", "Control Unit\r\nDMA - CPU"},
    {"Label1(27)", "", "Processing Unit"},
    {"Label1(28)", "Upravljacka jedinica", "Control Unit"},
    {"Label6(1)", "", "DBUS  data bus"},
    {"Label7(0)", "", "ABUS  address bus"},
    {"Label8", "CBUS\r\nupravljacka magistrala", "CBUS\r\ncontrol bus"},
};

// Window 173. Its two moves come from the constants above: in English, Label2(27) goes from 600 to
// 800 and Label2(61) from 1935 to 2055.
constexpr C kDmaBusUnit[] = {
    {"Label2(10)", "", "group address for DMA controller"},
    {"Label2(26)", "", "Interrupt Service Unit"},
    {"Label2(7)", "sist.upravljacka magistrala CBUS", "system control bus CBUS"},
    {"Label2(9)", "sist.upravljacka magistrala CBUS", "system control bus CBUS"},
    {"Label2(25)", "sist.upravljacka magistrala CBUS", "system control bus CBUS"},
    {"Label2(17)", "", "system address bus ABUS"},
    {"Label2(27)", "", "Bus Control Unit", {M{kTop, kDmaBusUnitLinkTop, kDmaBusUnitLinkTop + 200}}},
    {"Label2(61)",
     "",
     "hldr and hlda signals",
     {M{kTop, kDmaBusUnitHoldTop, kDmaBusUnitHoldTop + 120}}},
};

// Window 1731. English-only captions.
constexpr C kDmaInterruptService[] = {
    {"Label2(4)", "", "from the previous DMA controller in 'daisy chain'"},
    {"Label2(1)", "", "to the next DMA controller in 'daisy chain'"},
    {"Label1(3)", "", "Switches"},
};

// Window 174. The width move starts from kDmaPeripheralTitleWidth, so changing that constant
// changes only the stored-value half of the move.
constexpr C kDmaPeripheralCounter[] = {
    {"Label3(2)", "brojac koraka", "step counter"},
    {"Label3(9)", "", "step decoder"},
    {"Label3(23)", "Generisanje upravljackih signala operacione jedinice  DMA-Periferija",
     "Generation of control signals for Processing unit  DMA-Peripheral"},
    {"Label3(22)",
     "Generisanje upravljackih signala upravljacke jedinice  DMA-Periferija",
     "Generation of control signals for Control unit  DMA-Peripheral",
     {M{kWidth, kDmaPeripheralTitleWidth, 3000}}},
};

// Window 175. Label3(23) goes from kDmaUnitBoxTitleTop, 4830, to 4930 in English.
constexpr C kDmaSlaveCounter[] = {
    {"Label3(2)", "brojac koraka", "step counter"},
    {"Label3(9)", "", "step decoder"},
    {"Label3(23)",
     "Generisanje upravljackih signala operacione jedinice  DMA-CPU",
     "Generation of control signals for Processing unit  DMA-CPU",
     {M{kTop, kDmaUnitBoxTitleTop, kDmaUnitBoxTitleTop + 100}}},
    {"Label3(22)", "Generisanje upravljackih signala upravljacke jedinice  DMA-CPU",
     "Generation of control signals for Control unit  DMA-CPU"},
};

// Window 1751. Here Label3(22) names the processing unit's signals, while on window 175 the same
// control names the control unit's.
constexpr C kDmaSlaveSignals[] = {
    {"Label3(22)", "Generisanje upravljackih signala operacione jedinice  DMA-CPU",
     "Generation of control signals for Processing unit  DMA-CPU"},
};

// English says "and" where the stored heading has the Serbian "i".
constexpr C kDmaMasterCounter[] = {
    {"Label3(2)", "brojac koraka", "step counter"},
    {"Label3(9)", "", "step decoder"},
    {"Label3(23)",
     "Generisanje upravljackih signala operacione jedinice  DMA-Memorija",
     "Generation of control signals for Processing unit  DMA-Memory",
     {M{kTop, kDmaUnitBoxTitleTop, kDmaUnitBoxTitleTop + 100}}},
    {"Label3(22)", "Generisanje upravljackih signala upravljacke jedinice  DMA-Memorija",
     "Generation of control signals for Control unit  DMA-Memory"},
    {"Label3(13)", "", " Generation bv3, bv2, bv1, bv0 and ldCNT"},
};

// Window 1761. A single caption pair for Label3(22).
constexpr C kDmaMasterSignals[] = {
    {"Label3(22)", "Generisanje upravljackih signala operacione jedinice  DMA-Memorija",
     "Generation of control signals for Processing unit  DMA-Memory"},
};

// Window 1762. Its Label3(13) English text differs from the one on window 176, which begins with a
// space and has no "of signals".
constexpr C kDmaMasterBranch[] = {
    {"Label3(13)", "", "Generation of signals bv3, bv2, bv1, bv0 and ldCNT"},
};

// Window 1741. The same caption pair as window 174's Label3(23), placed on Label3(22).
constexpr C kDmaPeripheralSignals[] = {
    {"Label3(22)", "Generisanje upravljackih signala operacione jedinice  DMA-Periferija",
     "Generation of control signals for Processing unit  DMA-Peripheral"},
};

// Window 1733. Three controls share the same caption pair.
constexpr C kDmaBusMaster[] = {
    {"Label5(9)", "sistemska upravljacka magistrala CBUS", "system control bus CBUS"},
    {"Label5(18)", "sistemska upravljacka magistrala CBUS", "system control bus CBUS"},
    {"Label2(49)", "sistemska upravljacka magistrala CBUS", "system control bus CBUS"},
};

// Applies one move by writing m.english to the named property; None leaves the control where it
// is. Only the English branch of ApplyWindowCaptions calls this, so stored-language forms keep
// their drawn geometry.
void ApplyMove(FormState& form, std::string_view control, const CaptionMove& m) {
    switch (m.property) {
        case CaptionMoveProperty::None:
            break;
        case CaptionMoveProperty::Left:
            form.SetLeft(control, m.english);
            break;
        case CaptionMoveProperty::Top:
            form.SetTop(control, m.english);
            break;
        case CaptionMoveProperty::Width:
            form.SetWidth(control, m.english);
            break;
    }
}

// The executing unit and the ALU windows.
constexpr C kExecutingUnit[] = {
    {"Label2(48)", "upravljacka jedinica", "control unit"},
    {"Label2(59)", "upravljacka jedinica", "control unit"},
    {"Label2(61)", "upravljacka jedinica", "control unit"},
    {"Label2(11)", "", "internal bus - M15 ... M0"},
    {"Label2(58)", "", "register file"},
    {"Label2(62)", "", "register file"},
    {"Label2(63)", "", "register file"},
    {"Label2(40)", "", "ALUSHIFT block"},
    {"Label2(53)", "", "Generation of Indicators"},
};

// Window 1121. Three rows move down in English: Label3(59) by 155 twips, Label2(2) and Label2(3)
// by 150.
constexpr C kAluBlock[] = {
    {"Label3(64)", "", "register file"},
    {"Label3(59)", "upravljacka jedinica", "control unit", {M{kTop, 2445, 2600}}},
    {"Label2(0)", "Aritmeticki blok", "Arithmetic block"},
    {"Label2(1)", "Logicki blok", "Logic block"},
    {"Label2(2)", "Pomeracki blok", "Shift block", {M{kTop, 3390, 3540}}},
    {"Label2(3)", "Mesoviti blok", "Mixed block", {M{kTop, 4725, 4875}}},
};

// Window 11211. Label3(31) moves 110 twips down in English, from 5355 to 5465.
constexpr C kArithmeticBlock[] = {
    {"Label2(1)", "Aritmeticki blok", "Arithmetic block"},
    {"Label2(0)", "Paralelni sabirac", "A D D"},
    {"Label3(30)", "upravljacka jedinica", "control unit"},
    {"Label3(31)", "upravljacka jedinica", "control unit", {M{kTop, 5355, 5465}}},
};

// Window 11212. Caption changes in both languages, no moves.
constexpr C kLogicBlock[] = {
    {"Label2(33)", "upravljacka jedinica", "control unit"},
    {"Label2(32)", "Logicki blok", "Logic block"},
};

// Window 11213. Caption changes in both languages, no moves.
constexpr C kShiftBlock[] = {
    {"Label2(60)", "upravljacka jedinica i skup registara (PSWC)",
     "control unit and register file (PSWC)"},
    {"Label2(59)", "Pomeracki blok", "Shift block"},
};

// Window 11214. Caption changes in both languages, no moves.
constexpr C kMixedBlock[] = {
    {"Label2(15)", "upravljacka jedinica", "control unit"},
    {"Label2(36)", "Mesoviti blok", "Mixed block"},
};

// Window 1122. A single English-only caption.
constexpr C kIndicatorGeneration[] = {
    {"Label2(76)", "", "Generation of Indicators"},
};

// The register pages of the DMA and peripheral controllers.
constexpr C kDmaRegisterFile[] = {
    {"Label1(4)", "", "SR and IER Registers"},
    {"Label1(9)", "", "DR and DRAUX"},
    {"Label1(17)", "", "Registers"},
    {"Label1(7)", "", "WCR, AR1 and AR2"},
    {"Label1(6)", "", "Registers"},
    {"Label7(10)", "", "pstop - peripheral device"},
    {"Label2(0)", "", "system data bus DBUS"},
};
// Shared by windows 1721 and 1821.
constexpr C kIoStatusRegisters[] = {{"Label2(10)", "", "system data bus DBUS"}};
// Shared by windows 1722 and 1822. Label2 here is a plain control, not an indexed one.
constexpr C kIoDataRegisters[] = {
    {"Label2", "", "system data bus DBUS"},
    {"Label16(2)", "", "Peripheral Device"},
};
// Window 1723. A single English-only caption.
constexpr C kDmaCounterRegisters[] = {{"Label2(10)", "", "system bus"}};
// Window 182. Like window 172's table but shorter, and Label1(17) carries a different caption.
constexpr C kKpRegisterFile[] = {
    {"Label1(4)", "", "SR and IER Registers"},
    {"Label1(17)", "", "DR and DRAUX Registers"},
    {"Label2(0)", "", "system data bus DBUS"},
    {"Label7(10)", "", "pstop - peripheral device"},
};

}  // namespace

// Codes that share a table are stacked cases: 131/132, 1721/1821, 1722/1822 and 1161/1171. Because
// this switch is consulted first, a code listed here hides any row for the same code in the
// fallback tables.
std::span<const CaptionChange> WindowCaptions(int code) {
    switch (code) {
        case 1:
            return kSystem;
        case 11:
            return kCpu;
        case 111:
            return kRegisterFile;
        case 1111:
            return kSpPc;
        case 1112:
            return kGeneralRegisters;
        case 1113:
            return kPswNzcv;
        case 1114:
            return kPswL1L0;
        case 1115:
            return kPswItpe;
        case 1116:
            return kInstructionRegister;
        case 131:
        case 132:
            return kControllerGroup;
        case 133:
            return kDmaGroup;
        case 115:
            return kHardwiredCu;
        case 1151:
            return kHardwiredNextCounter;
        case 112:
            return kExecutingUnit;
        case 1121:
            return kAluBlock;
        case 11211:
            return kArithmeticBlock;
        case 11212:
            return kLogicBlock;
        case 11213:
            return kShiftBlock;
        case 11214:
            return kMixedBlock;
        case 1122:
            return kIndicatorGeneration;
        case 172:
            return kDmaRegisterFile;
        case 1721:
        case 1821:
            return kIoStatusRegisters;
        case 1722:
        case 1822:
            return kIoDataRegisters;
        case 1723:
            return kDmaCounterRegisters;
        case 182:
            return kKpRegisterFile;
        case 116:
            return kMixedCu;
        case 117:
            return kVerticalCu;
        case 118:
            return kNanoCu;
        case 1161:
        case 1171:
            return kMicroNextMpc;
        case 19:
            return kMemOverview;
        case 191:
            return kMemBusUnit;
        case 192:
            return kMemControlUnit;
        case 181:
            return kDeviceOverview;
        case 1811:
            return kDeviceEntryNumber;
        case 1812:
            return kDeviceUnitCounter;
        case 18121:
            return kDeviceUnitSignals;
        case 1813:
            return kDeviceRegisters;
        case 17:
            return kDmaOverview;
        case 173:
            return kDmaBusUnit;
        case 1731:
            return kDmaInterruptService;
        case 1733:
            return kDmaBusMaster;
        case 174:
            return kDmaPeripheralCounter;
        case 1741:
            return kDmaPeripheralSignals;
        case 175:
            return kDmaSlaveCounter;
        case 1751:
            return kDmaSlaveSignals;
        case 176:
            return kDmaMasterCounter;
        case 1761:
            return kDmaMasterSignals;
        case 1762:
            return kDmaMasterBranch;
        default:
            // Example: 1131 is not in this switch, so kMarMdr comes back from
            // BusInterruptCaptions. A code found in neither returns whatever
            // ControllerWindowCaptions gives for it.
            if (auto captions = BusInterruptCaptions(code); !captions.empty()) return captions;
            return ControllerWindowCaptions(code);
    }
}

// Rows run in table order, each caption before its moves, so a control listed twice ends with its
// last row's values.
void ApplyWindowCaptions(int code, std::string_view language, FormState& form) {
    const bool english = language == "E";
    // Only "E" and "S" have captions here; any other language returns with the form untouched.
    if (!english && language != "S") return;
    for (const CaptionChange& c : WindowCaptions(code)) {
        if (english) {
            // An empty English caption keeps the drawn text, but the row's moves still run on the
            // next line.
            if (!c.e.empty()) form.SetCaption(c.control, c.e);
            for (const CaptionMove& m : c.moves) ApplyMove(form, c.control, m);
        } else if (!c.s.empty()) {
            form.SetCaption(c.control, c.s);
        }
    }
}

}  // namespace drimo
