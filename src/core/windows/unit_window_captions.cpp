/*
 * Holds a constant table of caption changes for each window of the bus control unit and the
 * interrupt service unit, and returns a window code's table as a span. Each row names a control,
 * its caption in the stored language (empty keeps the drawn text), its English caption, and any
 * English moves of its top, left or width. ApplyWindowCaptions in window_captions.cpp applies the
 * rows; this file only selects them. The tables are constexpr arrays with static storage, so the
 * spans handed out stay valid for the whole run.
 */
#include "core/windows/unit_window_captions.h"

namespace drimo {

namespace {

using C = CaptionChange;
using M = CaptionMove;
// Short names for the move properties, so each M{property, stored value, English value} row fits
// on one line.
constexpr auto kTop = CaptionMoveProperty::Top;
constexpr auto kLeft = CaptionMoveProperty::Left;
constexpr auto kWidth = CaptionMoveProperty::Width;

// The control-unit caption recurs on most of these windows; rows share these two views instead of
// repeating the text.
constexpr std::string_view kCu = "upravljacka jedinica";
constexpr std::string_view kCuE = "control unit";

// Window 113. Rows with an empty stored caption change only in English. For example, Label11(0) in
// English goes to Top 370 and Left 7075.
constexpr C kBusControlUnit[] = {
    {"Label4(0)", "", "internal bus - M15 ... M0"},
    {"Label4(3)", "", "MAR and MDR Registers"},
    {"Label4(4)", "", "Control"},
    {"Label4(5)", "", "Synchronization"},
    {"Label4(6)", "", "Arbitration"},
    {"Label11(0)", "", "address bus ABUS", {M{kTop, 420, 370}, M{kLeft, 6825, 7075}}},
    {"Label11(1)", "", "system bus", {M{kTop, 420, 500}}},
    {"Label11(2)", "", "interrupt service unit"},
    {"Label11(3)", kCu, kCuE, {M{kTop, 4725, 4830}}},
    {"Label12", "", "data bus DBUS", {M{kTop, 630, 580}, M{kLeft, 5775, 6015}}},
    {"Label10(0)", "upravljacka magistrala", "control bus"},
};

// Window 1131. English also narrows the four internal bus labels, Label2(1), (2), (5) and (6),
// each from width 1275 to 975, besides moving their left edges.
constexpr C kMarMdr[] = {
    {"Label2(0)", "", "system data bus DBUS15 ... DBUS0"},
    {"Label2(1)", "", "internal bus M15 ... M0", {M{kLeft, 1740, 1900}, M{kWidth, 1275, 975}}},
    {"Label2(2)", "", "internal bus M15 ... M0", {M{kLeft, 525, 895}, M{kWidth, 1275, 975}}},
    {"Label2(3)", "", "system address bus ABUS15 ... ABUS0"},
    {"Label2(4)", "", "system data bus DBUS15 ... DBUS0"},
    {"Label2(5)", "", "internal bus M15 ... M0", {M{kLeft, 5355, 5935}, M{kWidth, 1275, 975}}},
    {"Label2(6)", "", "internal bus M15 ... M0", {M{kLeft, 4830, 5155}, M{kWidth, 1275, 975}}},
    {"Label6(4)", kCu, kCuE, {M{kTop, 420, 570}}},
    {"Label6(5)", "", "synchronization"},
    {"Label6(14)", "", "OEwrite arbitration"},
    {"Label6(15)", kCu, kCuE, {M{kTop, 315, 535}}},
    {"Label6(17)", kCu, kCuE},
    {"Label6(18)", "", "synchronization"},
    {"Label18(2)", kCu, kCuE, {M{kTop, 4290, 4315}}},
    {"Label22(3)", "", "arbitration"},
};

// Window 1132. Its Label2(18) and Label2(21) are absent on purpose: ApplyUnitGroupLabels names
// them from the DMA count.
constexpr C kSyncArbitration[] = {
    {"Label2(4)", kCu, kCuE, {M{kTop, 5355, 5420}}},
    {"Label2(7)", "", "registers"},
    {"Label2(8)", "", "control"},
    {"Label2(10)", "", "synchronization"},
    {"Label2(22)", "", "synchronization"},
    {"Label2(38)", kCu, kCuE},
    {"Label2(42)", "", "arbitration, control"},
    {"Label2(44)", "", "arbitration"},
    {"Label2(45)", "", "arbitration, control"},
    {"Label2(46)", kCu, kCuE},
    {"Label2(49)", "", "system bus"},
    {"Label2(55)", "", "Synchronization"},
    {"Label2(56)", "", "Arbitration"},
    {"Label2(60)", "", "arbitration"},
    {"Label2(63)", "", "MAR and MDR"},
    {"Label2(64)", "", "registers MAR and MDR, control"},
    {"Label2(65)", "", "registers MAR and MDR"},
};

// Window 1133. Each control-unit label that moves goes exactly 100 twips down in English, for
// example Label5(5) from 4410 to 4510.
constexpr C kBcuControl[] = {
    {"Label5(0)", "", "arbitration"},
    {"Label5(5)", kCu, kCuE, {M{kTop, 4410, 4510}}},
    {"Label5(6)", "", "synchronization"},
    {"Label5(9)", "", "system bus"},
    {"Label5(15)", "", "interrupt service unit"},
    {"Label5(16)", kCu, kCuE, {M{kTop, 630, 730}}},
    {"Label5(17)", kCu, kCuE, {M{kTop, 2415, 2515}}},
    {"Label5(18)", "", "system bus"},
    {"Label5(19)", "", "arbitration"},
    {"Label5(20)", "", "arbitration"},
};

// Window 114. The first three rows replace the caption in both languages, the rest only in
// English. Label3(39), Label3(19) and Label3(40) take their group names from the unit counts
// instead.
constexpr C kInterruptServiceUnit[] = {
    {"Label2(0)", "Nemaskirajuci prekid", "Nonmaskable Interrupt"},
    {"Label2(1)", "Unutrasnji prekidi", "Internal Interrupt"},
    {"Label2(2)", "Maskirajuci prekidi", "Maskable Interrupt"},
    {"Label2(3)", "", "Interrupt Address"},
    {"Label3(0)", "", "internal bus - M15,...,M0"},
    {"Label3(2)", "", "internal bus - M15,...,M0"},
    {"Label3(3)", "", "bus control unit", {M{kTop, 1815, 1905}}},
    {"Label3(4)", "", "register file"},
    {"Label3(5)", kCu, kCuE, {M{kTop, 2835, 2945}}},
    {"Label3(45)", "", "register file", {M{kTop, 1365, 1370}}},
};

// Window 1141. Label2(33), Label2(37) and Label2(50) are left to ApplyUnitGroupLabels, so they are
// not listed.
constexpr C kMaskableInterrupt[] = {
    {"Label2(15)", "", "register file", {M{kTop, 3885, 3890}}},
    {"Label2(16)", "", "bus control unit"},
    {"Label2(19)", kCu, kCuE},
    {"Label2(48)", "", "Mask Register"},
    {"Label2(49)", "Prihvatni registar maskirajucih prekida", "Maskable Interrupt Register"},
};

// Window 11411. The register-file labels that move are lowered in English by 50, 80 or 35 twips.
constexpr C kRequestRegister[] = {
    {"Label3(9)", "", "register file", {M{kTop, 1575, 1625}}},
    {"Label3(11)", kCu, kCuE},
    {"Label3(25)", "", "register file", {M{kTop, 3465, 3545}}},
    {"Label3(30)", "", "register file"},
    {"Label3(50)", "", "register file"},
    {"Label3(52)", "", "register file"},
    {"Label3(59)", "", "register file", {M{kTop, 5355, 5390}}},
};

// Window 11412. Only captions change; no row moves a control.
constexpr C kMaskRegister[] = {
    {"Label2(0)", "", "internal bus   -   M15 ... M4    M3  M2  M1  M0"},
    {"Label2(1)", "", "internal bus"},
    {"Label18(0)", kCu, kCuE},
    {"Label18(1)", kCu, kCuE},
    {"Label18(2)", "", "register file"},
};

// Window 1142. Label3(11) and Label3(45) share the same move, Top from 735 to 845.
constexpr C kInternalInterrupt[] = {
    {"Label3(6)", kCu, kCuE, {M{kTop, 1890, 2000}}},
    {"Label3(11)", kCu, kCuE, {M{kTop, 735, 845}}},
    {"Label3(16)", "detekcija greske koda operacije", "Operation code error detection"},
    {"Label3(17)", kCu, kCuE, {M{kTop, 5145, 5235}}},
    {"Label3(18)", "", "register file", {M{kTop, 4095, 4185}}},
    {"Label3(25)", kCu, kCuE},
    {"Label3(26)", kCu, kCuE},
    {"Label3(27)", "Nemaskirajuci prekid", "Nonmaskable Interrupt"},
    {"Label3(29)", "Unutrasnji prekidi", "Internal Interrupt"},
    {"Label3(34)", kCu, kCuE},
    {"Label3(39)", kCu, kCuE},
    {"Label3(44)", kCu, kCuE, {M{kTop, 2520, 2630}}},
    {"Label3(45)", kCu, kCuE, {M{kTop, 735, 845}}},
};

// Window 1143. Its last two rows keep a signal name in front of the control-unit text in both
// languages.
constexpr C kInterruptAddress[] = {
    {"Label2(0)", "", "internal bus - M15 ... M0"},
    {"Label2(1)", "", "internal bus"},
    {"Label2(6)", "", "internal bus"},
    {"Label9(5)", "", "register file"},
    {"Label18(0)", kCu, kCuE, {M{kTop, 525, 635}}},
    {"Label18(1)", kCu, kCuE, {M{kTop, 1995, 2105}}},
    {"Label18(2)", "BRUNMSKout upravljacka jedinica", "BRUNMSKout control unit"},
    {"Label18(21)", "BRUMASKout upravljacka jedinica", "BRUMASKout control unit"},
};

}  // namespace

// Each case returns one array, which converts to a span of its full length. For example, code 1131
// yields the fifteen rows of kMarMdr.
std::span<const CaptionChange> BusInterruptCaptions(int code) {
    switch (code) {
        case 113:
            return kBusControlUnit;
        case 1131:
            return kMarMdr;
        case 1132:
            return kSyncArbitration;
        case 1133:
            return kBcuControl;
        case 114:
            return kInterruptServiceUnit;
        case 1141:
            return kMaskableInterrupt;
        case 11411:
            return kRequestRegister;
        case 11412:
            return kMaskRegister;
        case 1142:
            return kInternalInterrupt;
        case 1143:
            return kInterruptAddress;
        // An empty span is not an error. WindowCaptions reads emptiness as "try the controller
        // tables next", and applying an empty span changes nothing.
        default:
            return {};
    }
}

}  // namespace drimo
