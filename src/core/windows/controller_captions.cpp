/*
 * Maps the code of a controller schematic window to a fixed list of caption changes for that
 * window. Each change names a label control and gives a Serbian text (empty in many entries) and
 * an English one, and some entries also carry a move of a caption's Top or Width. The lists are
 * constexpr arrays with static lifetime, so the returned spans stay valid for the whole run. A
 * code with no list yields an empty span, and the caller then has nothing to apply.
 */
#include "core/windows/controller_captions.h"

namespace drimo {

namespace {

using C = CaptionChange;
using M = CaptionMove;
// Short aliases for the CaptionMoveProperty values used in the M{...} entries below.
constexpr auto kTop = CaptionMoveProperty::Top;
constexpr auto kWidth = CaptionMoveProperty::Width;

// Window 18 relabels its blocks and buses. Only Label1(8), Label1(23), Label1(28) and Label8 carry
// a Serbian text.
constexpr C k18[] = {
    {"Label1(4)", "", "Peripheral Device"},
    {"Label1(6)", "", "Register File"},
    {"Label1(8)", "Upravljacka jedinica\r\nKontroler - Periferija",
     "Control Unit\r\nController - Peripheral"},
    {"Label1(17)", "", "Bus Control Unit"},
    {"Label1(20)", "", "Peripheral Controller"},
    {"Label1(23)", "Upravljacka jedinica\r\nKontroler - Procesor",
     "Control Unit\r\nController - CPU"},
    {"Label1(27)", "", "Processing Unit"},
    {"Label1(28)", "Upravljacka jedinica", "Control Unit"},
    {"Label6(1)", "", "DBUS  data bus"},
    {"Label7(0)", "", "ABUS  address bus"},
    {"Label8", "CBUS\r\nupravljacka magistrala", "CBUS\r\ncontrol bus"},
};

// Label2(7), Label2(9) and Label2(25) share the same pair of texts.
constexpr C k183[] = {
    {"Label2(7)", "sistemska upravljacka magistrala CBUS", "system control bus CBUS"},
    {"Label2(9)", "sistemska upravljacka magistrala CBUS", "system control bus CBUS"},
    {"Label2(25)", "sistemska upravljacka magistrala CBUS", "system control bus CBUS"},
    {"Label2(10)", "", "group address for peripheral controller"},
    {"Label2(17)", "", "system address bus ABUS"},
    {"Label2(26)", "", "Interrupt Service Unit"},
};

constexpr C k1831[] = {
    {"Label2(4)", "", "from the previous peripheral controller in 'daisy chain'"},
    {"Label2(1)", "", "to the next peripheral controller in 'daisy chain'"},
    {"Label1(3)", "", "Switches"},
    {"Label1(33)", "", "PC"},
};

// Label3(22) is the one entry of this list with a Width move, and its values are 3900 and 3000.
constexpr C k184[] = {
    {"Label3(2)", "brojac koraka", "step counter"},
    {"Label3(9)", "", "step decoder"},
    {"Label3(22)",
     "Generisanje upravljackih signala upravljacke jedinice  KonPer-Periferija",
     "Generation of control signals for Control unit  PerCon-Peripheral",
     {M{kWidth, 3900, 3000}}},
    {"Label3(23)", "Generisanje upravljackih signala operacione jedinice  KonPer-Periferija",
     "Generation of control signals for Processing unit  PerCon-Peripheral"},
};

// Window 1841 gives Label3(22) the texts that window 184 gives to Label3(23).
constexpr C k1841[] = {
    {"Label3(22)", "Generisanje upravljackih signala operacione jedinice  KonPer-Periferija",
     "Generation of control signals for Processing unit  PerCon-Peripheral"},
};

// Here the move is on Label3(23) and changes Top, with values 4830 and 4930.
constexpr C k185[] = {
    {"Label3(2)", "brojac koraka", "step counter"},
    {"Label3(9)", "", "step decoder"},
    {"Label3(22)", "Generisanje upravljackih signala upravljacke jedinice  KonPer-CPU",
     "Generation of control signals for Control unit  PerCon-CPU"},
    {"Label3(23)",
     "Generisanje upravljackih signala operacione jedinice  KonPer-CPU",
     "Generation of control signals for Processing unit  PerCon-CPU",
     {M{kTop, 4830, 4930}}},
};

// Window 1851 is the counterpart of 1841 for the CPU-side texts of window 185.
constexpr C k1851[] = {
    {"Label3(22)", "Generisanje upravljackih signala operacione jedinice  KonPer-CPU",
     "Generation of control signals for Processing unit  PerCon-CPU"},
};

}  // namespace

// Each case converts its array to a span that covers all of its entries.
std::span<const CaptionChange> ControllerWindowCaptions(int code) {
    switch (code) {
        case 18:
            return k18;
        case 183:
            return k183;
        case 1831:
            return k1831;
        case 184:
            return k184;
        case 1841:
            return k1841;
        case 185:
            return k185;
        case 1851:
            return k1851;
        // Any other code, window 181 included, gets an empty span.
        default:
            return {};
    }
}

}  // namespace drimo
