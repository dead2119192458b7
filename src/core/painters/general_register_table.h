#pragma once
// The regular parts of the general-register window v3_1112, top to bottom: the four
// multiplexers that pick the register number, the sixteen decoder outputs with their page
// wires, and the four register rows of a page. The painter colours from this table and the
// window's layout is drawn from it, so drawing and painting name the same controls.
#include <array>
#include <span>
#include <string_view>

namespace drimo::gpr {

using SV = std::string_view;

// Multiplexer k gives bit k of the register number: input 0 the constant 0, inputs 1 to 3 the
// IRH bits k, k + 4 and k + 8 (picked by the select code 1 to 3), enabled by a constant 1.
struct Mux {
    SV zero;
    std::array<SV, 3> irh;
    std::array<SV, 3> irhNames;
    SV one;
    std::span<const SV> number;  // the output wire to the decoder, first segment first
};

// Decoder output k: its stub and the page wire that takes it to row k mod 4.
struct Output {
    SV line;
    SV pageWire;
    SV numberLabel;
};

// Row j of a page, showing register 4 (p - 1) + j.
struct Row {
    std::span<const SV> select;  // from the page wires to both gates, with its branch dot
    SV load;                     // the load gate's output, "R0in" ...
    SV enable;                   // the output-enable gate's output, "R0out" ...
    SV regIn, regOut;            // the REGin and REGout branches into the gates
    SV regInDot, regOutDot;      // where those branches leave their trunks; none on the last row
    SV name, value, inName, outName;
    SV mr;          // the register's reset input, held inactive
    SV busIn;       // from bus M towards the register
    SV busDrop;     // down into the register
    SV toBuffer;    // from the register into its three-state buffer (not coloured)
    SV fromBuffer;  // out of the buffer
    SV busOut;      // back to bus M
};

inline constexpr SV kNumber0[] = {"Line26(0)", "Line26(1)", "Line26(2)"};
inline constexpr SV kNumber1[] = {"Line25"};
inline constexpr SV kNumber2[] = {"Line27(0)", "Line27(1)", "Line27(2)"};
inline constexpr SV kNumber3[] = {"Line28(0)", "Line28(3)", "Line28(4)", "Line28(1)", "Line28(2)"};

inline constexpr std::array<Mux, 4> kMuxes = {{
    {"Line10(0)",
     {"Line12", "Line13", "Line14"},
     {"Label7(0)", "Label7(4)", "Label7(8)"},
     "Line9(0)",
     kNumber0},
    {"Line10(1)",
     {"Line15", "Line17", "Line18"},
     {"Label7(1)", "Label7(5)", "Label7(9)"},
     "Line9(1)",
     kNumber1},
    {"Line10(2)",
     {"Line19", "Line20", "Line21"},
     {"Label7(2)", "Label7(6)", "Label7(10)"},
     "Line9(2)",
     kNumber2},
    {"Line10(3)",
     {"Line22", "Line23", "Line24"},
     {"Label7(3)", "Label7(7)", "Label7(11)"},
     "Line9(3)",
     kNumber3},
}};

inline constexpr std::array<Output, 16> kOutputs = {{
    {"Line36", "Line54(0)", "Label8(5)"},
    {"Line39", "Line54(1)", "Label8(6)"},
    {"Line40", "Line54(2)", "Label8(7)"},
    {"Line41", "Line54(3)", "Label8(8)"},
    {"Line42", "Line54(4)", "Label8(9)"},
    {"Line43", "Line54(5)", "Label8(10)"},
    {"Line44", "Line54(6)", "Label8(11)"},
    {"Line45", "Line54(7)", "Label8(12)"},
    {"Line46", "Line54(8)", "Label8(13)"},
    {"Line47", "Line54(9)", "Label8(14)"},
    {"Line48", "Line54(10)", "Label8(15)"},
    {"Line49", "Line54(11)", "Label8(16)"},
    {"Line50", "Line54(12)", "Label8(17)"},
    {"Line51", "Line54(13)", "Label8(18)"},
    {"Line52", "Line54(14)", "Label8(19)"},
    {"Line53", "Line54(15)", "Label8(20)"},
}};

inline constexpr SV kSelect0[] = {"Line32(0)", "Line32(1)", "Line32(2)", "Line32(3)", "Shape11"};
inline constexpr SV kSelect1[] = {"Line37(0)", "Line37(1)", "Line37(2)", "Line37(3)", "Shape10"};
inline constexpr SV kSelect2[] = {"Line38(0)", "Line38(1)", "Line38(2)", "Line38(3)", "Shape9"};
inline constexpr SV kSelect3[] = {"Line35(0)", "Line35(1)", "Line35(2)", "Line35(3)", "Shape8"};

inline constexpr std::array<Row, 4> kRows = {{
    {kSelect0, "Line11(0)", "Line16(5)", "Line33(1)", "Line34(1)", "Shape7(0)", "Shape6(0)",
     "Label16(0)", "Label7(26)", "Label7(23)", "Label7(28)", "Line57(8)", "Line6(0)", "Line2(0)",
     "Line2(3)", "Line2(2)", "Line6(6)"},
    {kSelect1, "Line11(1)", "Line16(0)", "Line33(2)", "Line34(2)", "Shape7(1)", "Shape6(1)",
     "Label16(1)", "Label7(25)", "Label7(29)", "Label7(32)", "Line57(0)", "Line6(1)", "Line2(1)",
     "Line2(4)", "Line2(7)", "Line6(7)"},
    {kSelect2, "Line11(2)", "Line16(1)", "Line33(3)", "Line34(3)", "Shape7(2)", "Shape6(2)",
     "Label16(2)", "Label7(24)", "Label7(33)", "Label7(36)", "Line57(1)", "Line6(3)", "Line2(5)",
     "Line2(8)", "Line2(9)", "Line6(9)"},
    {kSelect3, "Line11(3)", "Line16(2)", "Line33(4)", "Line34(4)", "", "", "Label16(3)",
     "Label7(17)", "Label7(37)", "Label7(22)", "Line57(2)", "Line6(5)", "Line2(6)", "Line2(11)",
     "Line2(10)", "Line6(10)"},
}};

// The marks where the decoder's outputs go on beyond the page: before it (hidden on page 1) and
// after it (hidden on page 4).
inline constexpr std::array<SV, 2> kEllipses = {"Image6(0)", "Image6(1)"};

}  // namespace drimo::gpr
