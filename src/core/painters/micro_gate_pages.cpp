/*
 * Builds, at compile time, the eight gate-page tables of the microprogrammed control units and
 * finds them by form name. The mixed unit's processing-unit signal pages are written out gate by
 * gate through the Gate and Single helpers. The branch-decoder pages are generated by BranchGates
 * from short lists of line names plus the code numbering that BranchOfCode gives. kPages ties each
 * table to its form name, column count and height. MicroGatePages, FindMicroGatePage and
 * GatePageLines only read that array, so a form's layout and its painter see the same rows.
 */
#include "core/painters/micro_gate_pages.h"

#include <initializer_list>

namespace drimo {

namespace {

using CS = CpuSignals;
using MS = MicroSignal;

// A circled (inverted) input on the named line: the gate needs CW<bit> to be 0.
constexpr GateInput C(std::string_view line, int bit) {
    return {line, bit, true};
}
// A plain input on the named line: the gate needs CW<bit> to be 1.
constexpr GateInput B(std::string_view line, int bit) {
    return {line, bit, false};
}
// Short names for the two colour sources: E(n) colours an output from signal entry n, and
// F(&CS::x) colours it from the processor signal field x.
constexpr auto E = EntrySource;
constexpr auto F = FieldSource;

// Builds a gate row whose inputs keep the order of the list. The list may hold at most
// kMaxGateInputs entries, the size of the inputs array; the tables here use two to five.
constexpr GateRow Gate(std::string_view caption, int column, GateSource src,
                       std::string_view output, MS micro, std::initializer_list<GateInput> in) {
    GateRow r = RowHead<GateRow>(caption, column, src, output, micro);
    for (const GateInput& i : in) r.inputs[static_cast<std::size_t>(r.inputCount++)] = i;
    return r;
}

// A single-bit signal: inputCount stays 0 and singleBit names the CW bit, so the row is one
// straight line rather than a gate. GatePageLines lists only its output.
constexpr GateRow Single(std::string_view caption, int column, GateSource src,
                         std::string_view output, MS micro, int bit) {
    GateRow r = RowHead<GateRow>(caption, column, src, output, micro);
    r.singleBit = bit;
    return r;
}

// Mixed unit, processing-unit signals, page 2: upper strip.
constexpr GateRow k1162p[] = {
    Gate("PCout", 0, F(&CS::PCout), "Line91", MS::PCout,
         {C("Line89", 50), C("Line90", 49), B("Line88", 48)}),
    Gate("SPout", 0, F(&CS::SPout), "Line5", MS::SPout,
         {C("Line3", 50), B("Line4", 49), C("Line2", 48)}),
    Gate("PCin", 1, F(&CS::PCin), "Line50", MS::PCin,
         {C("Line48", 47), C("Line49", 46), B("Line47", 45)}),
    Gate("SPin", 1, F(&CS::SPin), "Line26", MS::SPin,
         {C("Line24", 47), B("Line25", 46), C("Line23", 45)}),
    Gate("regsel1", 2, F(&CS::regsel1), "Line53", MS::regsel1, {C("Line51", 44), B("Line52", 43)}),
    Gate("regsel2", 2, F(&CS::regsel2), "Line56", MS::regsel2, {B("Line54", 44), C("Line55", 43)}),
    Gate("regsel3", 2, F(&CS::regsel3), "Line59", MS::regsel3, {B("Line57", 44), B("Line58", 43)}),
    Single("ldpsw", 2, F(&CS::ldpsw), "Line60", MS::ldpsw, 42),
    Gate("stpswt", 3, E(25), "Line83", MS::stpswt,
         {B("Line81", 40), C("Line82", 39), B("Line80", 38)}),
    Gate("stpswp", 3, E(26), "Line87", MS::stpswp,
         {B("Line85", 40), B("Line86", 39), B("Line84", 37)}),
    Gate("ldprcod", 4, E(67), "Line103", MS::ldprcod, {C("Line101", 17), B("Line102", 16)}),
    Gate("stpradr", 4, E(68), "Line106", MS::stpradr, {B("Line104", 17), C("Line105", 16)}),
    Gate("stprins", 4, E(69), "Line109", MS::stprins, {B("Line107", 17), B("Line108", 16)}),
};

// Mixed unit, processing-unit signals, page 2: main form.
constexpr GateRow k1162[] = {
    Gate("PRREGout", 0, F(&CS::PRREGout), "Line9", MS::PRREGout,
         {C("Line7", 50), B("Line8", 49), B("Line6", 48)}),
    Gate("IRHout", 0, F(&CS::IRHout), "Line14", MS::IRHout,
         {B("Line12", 50), C("Line13", 49), C("Line11", 48)}),
    Gate("IRLout", 0, F(&CS::IRLout), "Line18", MS::IRLout,
         {B("Line16", 50), C("Line17", 49), B("Line15", 48)}),
    Gate("REGout", 0, F(&CS::REGout), "Line22", MS::REGout,
         {B("Line20", 50), B("Line21", 49), C("Line19", 48)}),
    Gate("PSWout", 0, F(&CS::PSWout), "Line130", MS::PSWout,
         {B("Line132", 50), B("Line131", 49), B("Line133", 48)}),
    Gate("PRREGin", 1, F(&CS::PRREGin), "Line30", MS::PRREGin,
         {C("Line28", 47), B("Line29", 46), B("Line27", 45)}),
    Gate("IRHin", 1, F(&CS::IRHin), "Line34", MS::IRHin,
         {B("Line32", 47), C("Line33", 46), C("Line31", 45)}),
    Gate("IRLin", 1, F(&CS::IRLin), "Line38", MS::IRLin,
         {B("Line36", 47), C("Line37", 46), B("Line35", 45)}),
    Gate("REGin", 1, F(&CS::REGin), "Line42", MS::REGin,
         {B("Line40", 47), B("Line41", 46), C("Line39", 45)}),
    Gate("PSWin", 1, F(&CS::PSWin), "Line46", MS::PSWin,
         {B("Line44", 47), B("Line45", 46), B("Line43", 45)}),
    Single("ldpswl", 2, F(&CS::ldpswl), "Line61", MS::ldpswl, 41),
    Gate("clpswi", 2, E(21), "Line56", MS::clpswi,
         {C("Line54", 40), C("Line55", 39), B("Line53", 37)}),
    Gate("clpswt", 2, E(22), "Line49", MS::clpswt,
         {C("Line51", 40), C("Line50", 39), B("Line52", 38)}),
    Gate("clpswp", 2, E(23), "Line25", MS::clpswp,
         {C("Line47", 40), B("Line26", 39), B("Line48", 37)}),
    Gate("clpswe", 2, E(28), "Line5", MS::clpswe,
         {C("Line23", 40), B("Line10", 39), B("Line24", 38)}),
    Gate("stpswi", 2, E(24), "Line2", MS::stpswi,
         {B("Line4", 40), C("Line3", 39), B("Line57", 37)}),
    Gate("stpswe", 3, E(27), "Line58", MS::stpswe,
         {B("Line60", 40), B("Line59", 39), B("Line62", 38)}),
    Gate("INTREGout", 3, E(62), "Line83", MS::INTREGout,
         {C("Line81", 21), C("Line82", 20), B("Line80", 19)}),
    Gate("BRUNMSKout", 3, E(63), "Line87", MS::BRUNMSKout,
         {C("Line85", 21), B("Line86", 20), C("Line84", 19)}),
    Gate("BRUMASKout", 3, E(64), "Line95", MS::BRUMASKout,
         {C("Line93", 21), B("Line94", 20), B("Line92", 19)}),
    Gate("IVTPout", 3, E(65), "Line99", MS::IVTPout,
         {B("Line97", 21), C("Line98", 20), C("Line96", 19)}),
    Single("INTREGin", 3, E(66), "Line100", MS::INTREGin, 18),
    Gate("clirr", 4, E(70), "Line113", MS::clirr,
         {C("Line111", 15), C("Line112", 14), B("Line110", 13)}),
    Gate("clinm", 4, E(71), "Line117", MS::clinm,
         {C("Line115", 15), B("Line116", 14), C("Line114", 13)}),
    Gate("clprcod", 4, E(72), "Line121", MS::clprcod,
         {C("Line119", 15), B("Line120", 14), B("Line118", 13)}),
    Gate("clpradr", 4, E(73), "Line125", MS::clpradr,
         {B("Line123", 15), C("Line124", 14), C("Line122", 13)}),
    Gate("clprins", 4, E(74), "Line129", MS::clprins,
         {B("Line127", 15), C("Line128", 14), B("Line126", 13)}),
    Gate("sthalt", 4, F(&CS::sthalt), "Line1", MS::sthalt,
         {B("Line65", 40), C("Line64", 39), C("Line66", 38), C("Line67", 37)}),
};

// Mixed unit, processing-unit signals, page 1: upper strip.
constexpr GateRow k1163p[] = {
    Gate("Xout", 0, E(30), "Line5", MS::Xout, {C("Line7", 36), B("Line6", 35)}),
    Gate("Yout", 0, E(31), "Line2", MS::Yout, {B("Line4", 36), C("Line3", 35)}),
    Gate("ALUSHIFTout", 0, E(32), "Line64", MS::ALUSHIFTout, {B("Line62", 36), B("Line63", 35)}),
    Single("Xin", 0, E(33), "Line61", MS::Xin, 34),
    Single("Yin", 0, E(34), "Line1", MS::Yin, 33),
    Gate("inc", 1, E(38), "Line91", MS::inc,
         {C("Line86", 32), C("Line89", 31), C("Line90", 30), B("Line88", 29), B("Line87", 28)}),
    Gate("dec", 1, E(39), "Line13", MS::dec,
         {C("Line8", 32), C("Line11", 31), B("Line12", 30), C("Line10", 29), C("Line9", 28)}),
    Gate("not", 2, E(43), "Line19", MS::not_,
         {C("Line14", 32), B("Line17", 31), C("Line18", 30), C("Line16", 29), C("Line15", 28)}),
    Gate("sl", 2, E(44), "Line25", MS::sl,
         {C("Line20", 32), B("Line23", 31), C("Line24", 30), C("Line22", 29), B("Line21", 28)}),
    Gate("lsr", 3, E(48), "Line31", MS::lsr,
         {C("Line26", 32), B("Line29", 31), B("Line30", 30), C("Line28", 29), B("Line27", 28)}),
    Gate("ror", 3, E(49), "Line37", MS::ror,
         {C("Line32", 32), B("Line35", 31), B("Line36", 30), B("Line34", 29), C("Line33", 28)}),
    Gate("zeroext", 4, E(53), "Line43", MS::zeroext,
         {B("Line38", 32), C("Line41", 31), C("Line42", 30), B("Line40", 29), C("Line39", 28)}),
    Gate("signext", 4, E(54), "Line49", MS::signext,
         {B("Line44", 32), C("Line47", 31), C("Line48", 30), B("Line46", 29), B("Line45", 28)}),
};

// Mixed unit, processing-unit signals, page 1: main form.
constexpr GateRow k1163[] = {
    Gate("trans", 0, E(35), "Line91", MS::trans,
         {C("Line86", 32), C("Line89", 31), C("Line90", 30), C("Line88", 29), C("Line87", 28)}),
    Gate("add", 0, E(36), "Line7", MS::add,
         {C("Line2", 32), C("Line5", 31), C("Line6", 30), C("Line4", 29), B("Line3", 28)}),
    Gate("sub", 0, E(37), "Line13", MS::sub,
         {C("Line8", 32), C("Line11", 31), C("Line12", 30), B("Line10", 29), C("Line9", 28)}),
    Gate("and", 1, E(40), "Line19", MS::and_,
         {C("Line14", 32), C("Line17", 31), B("Line18", 30), C("Line16", 29), B("Line15", 28)}),
    Gate("or", 1, E(41), "Line25", MS::or_,
         {C("Line20", 32), C("Line23", 31), B("Line24", 30), B("Line22", 29), C("Line21", 28)}),
    Gate("xor", 1, E(42), "Line31", MS::xor_,
         {C("Line26", 32), C("Line29", 31), B("Line30", 30), B("Line28", 29), B("Line27", 28)}),
    Gate("rol", 2, E(45), "Line37", MS::rol,
         {C("Line32", 32), B("Line35", 31), C("Line36", 30), B("Line34", 29), C("Line33", 28)}),
    Gate("rolc", 2, E(46), "Line43", MS::rolc,
         {C("Line38", 32), B("Line41", 31), C("Line42", 30), B("Line40", 29), B("Line39", 28)}),
    Gate("asr", 2, E(47), "Line49", MS::asr,
         {C("Line44", 32), B("Line47", 31), B("Line48", 30), C("Line46", 29), C("Line45", 28)}),
    Gate("rorc", 3, E(50), "Line55", MS::rorc,
         {C("Line50", 32), B("Line53", 31), B("Line54", 30), B("Line52", 29), B("Line51", 28)}),
    Gate("zero", 3, E(51), "Line61", MS::zero,
         {B("Line56", 32), C("Line59", 31), C("Line60", 30), C("Line58", 29), C("Line57", 28)}),
    Gate("ones", 3, E(52), "Line67", MS::ones,
         {B("Line62", 32), C("Line65", 31), C("Line66", 30), C("Line64", 29), B("Line63", 28)}),
    Single("MARout", 4, E(55), "Line68", MS::MARout, 27),
    Single("MDRout", 4, E(56), "Line72", MS::MDRout, 26),
    Single("MARin", 4, E(57), "Line73", MS::MARin, 25),
    Single("MDRin", 4, E(58), "Line74", MS::MDRin, 24),
    Gate("read", 4, E(59), "Line71", MS::read, {C("Line69", 23), B("Line70", 22)}),
    Gate("write", 4, E(60), "Line77", MS::write, {B("Line75", 23), C("Line76", 22)}),
    Gate("intack", 4, E(61), "Line80", MS::intack, {B("Line78", 23), B("Line79", 22)}),
};

// The branch decoders: per branch signal (entries 159 to 184, in the model's branch order) its
// output line and its input lines, the branch code's bits from the highest down (on the vertical
// page CW14 first). Empty rows are drawn on the other form of the pair.
struct BranchLines {
    // Branch signal number from 0. It picks the caption in kBranchNames, the colour entry
    // kFirstBranchEntry + branch and the column branch / 5.
    int branch;
    // The gate's output line, coloured from the branch's entry rather than from the inputs.
    std::string_view output;
    // Input line names, highest code bit first. The mixed lists use five and leave the sixth
    // empty; the vertical lists put the CW14 line first and use all six.
    std::array<std::string_view, 6> in;
};

// Mixed unit, upper strip: branches 0, 1, 5, 6, 10, 11, 15, 16, 20, 21 and 25, the first two of
// each group of five. k1164Main holds the other fifteen, so each of the 26 branches is drawn on
// exactly one form of the pair.
constexpr BranchLines k1164Strip[] = {
    {0, "Line7", {"Line54", "Line51", "Line50", "Line52", "Line53"}},
    {1, "Line1", {"Line6", "Line3", "Line2", "Line4", "Line5"}},
    {5, "Line91", {"Line86", "Line89", "Line90", "Line88", "Line87"}},
    {6, "Line13", {"Line8", "Line11", "Line12", "Line10", "Line9"}},
    {10, "Line19", {"Line14", "Line17", "Line18", "Line16", "Line15"}},
    {11, "Line25", {"Line20", "Line23", "Line24", "Line22", "Line21"}},
    {15, "Line31", {"Line26", "Line29", "Line30", "Line28", "Line27"}},
    {16, "Line37", {"Line32", "Line35", "Line36", "Line34", "Line33"}},
    {20, "Line43", {"Line38", "Line41", "Line42", "Line40", "Line39"}},
    {21, "Line49", {"Line44", "Line47", "Line48", "Line46", "Line45"}},
    {25, "Line55", {"Line60", "Line57", "Line56", "Line58", "Line59"}},
};
// Mixed unit, main form: the remaining fifteen branches, 2 to 4, 7 to 9, 12 to 14, 17 to 19 and 22
// to 24.
constexpr BranchLines k1164Main[] = {
    {2, "Line91", {"Line86", "Line89", "Line90", "Line88", "Line87"}},
    {3, "Line7", {"Line2", "Line5", "Line6", "Line4", "Line3"}},
    {4, "Line13", {"Line8", "Line11", "Line12", "Line10", "Line9"}},
    {7, "Line19", {"Line14", "Line17", "Line18", "Line16", "Line15"}},
    {8, "Line25", {"Line20", "Line23", "Line24", "Line22", "Line21"}},
    {9, "Line31", {"Line26", "Line29", "Line30", "Line28", "Line27"}},
    {12, "Line37", {"Line32", "Line35", "Line36", "Line34", "Line33"}},
    {13, "Line43", {"Line38", "Line41", "Line42", "Line40", "Line39"}},
    {14, "Line49", {"Line44", "Line47", "Line48", "Line46", "Line45"}},
    {17, "Line55", {"Line50", "Line53", "Line54", "Line52", "Line51"}},
    {18, "Line61", {"Line56", "Line59", "Line60", "Line58", "Line57"}},
    {19, "Line67", {"Line62", "Line65", "Line66", "Line64", "Line63"}},
    {22, "Line80", {"Line85", "Line82", "Line81", "Line83", "Line84"}},
    {23, "Line74", {"Line79", "Line76", "Line75", "Line77", "Line78"}},
    {24, "Line68", {"Line73", "Line70", "Line69", "Line71", "Line72"}},
};
// Vertical unit, upper strip: the same eleven branches as k1164Strip. Every list has six lines
// because the CW14 input comes first.
constexpr BranchLines k1174Strip[] = {
    {0, "Line61", {"Line66", "Line63", "Line62", "Line67", "Line64", "Line65"}},
    {1, "Line93", {"Line98", "Line95", "Line94", "Line99", "Line96", "Line97"}},
    {5, "Line47", {"Line52", "Line49", "Line48", "Line53", "Line50", "Line51"}},
    {6, "Line1", {"Line6", "Line3", "Line2", "Line7", "Line4", "Line5"}},
    {10, "Line14", {"Line19", "Line16", "Line15", "Line54", "Line17", "Line18"}},
    {11, "Line8", {"Line13", "Line10", "Line9", "Line20", "Line11", "Line12"}},
    {15, "Line26", {"Line31", "Line28", "Line27", "Line68", "Line29", "Line30"}},
    {16, "Line21", {"Line32", "Line23", "Line22", "Line33", "Line24", "Line25"}},
    {20, "Line38", {"Line43", "Line40", "Line39", "Line69", "Line41", "Line42"}},
    {21, "Line34", {"Line45", "Line36", "Line35", "Line46", "Line37", "Line44"}},
    {25, "Line55", {"Line60", "Line57", "Line56", "Line70", "Line58", "Line59"}},
};
// Vertical unit, main form: the same fifteen branches as k1164Main, again with six input lines
// each.
constexpr BranchLines k1174Main[] = {
    {2, "Line13", {"Line8", "Line11", "Line12", "Line92", "Line10", "Line9"}},
    {3, "Line2", {"Line7", "Line4", "Line3", "Line14", "Line5", "Line6"}},
    {4, "Line15", {"Line20", "Line17", "Line16", "Line21", "Line18", "Line19"}},
    {7, "Line22", {"Line27", "Line24", "Line23", "Line28", "Line25", "Line26"}},
    {8, "Line29", {"Line34", "Line31", "Line30", "Line35", "Line32", "Line33"}},
    {9, "Line36", {"Line41", "Line38", "Line37", "Line42", "Line39", "Line40"}},
    {12, "Line43", {"Line48", "Line45", "Line44", "Line49", "Line46", "Line47"}},
    {13, "Line50", {"Line55", "Line52", "Line51", "Line56", "Line53", "Line54"}},
    {14, "Line57", {"Line62", "Line59", "Line58", "Line63", "Line60", "Line61"}},
    {17, "Line64", {"Line69", "Line66", "Line65", "Line70", "Line67", "Line68"}},
    {18, "Line71", {"Line76", "Line73", "Line72", "Line77", "Line74", "Line75"}},
    {19, "Line78", {"Line83", "Line80", "Line79", "Line84", "Line81", "Line82"}},
    {22, "Line85", {"Line90", "Line87", "Line86", "Line91", "Line88", "Line89"}},
    {23, "Line93", {"Line98", "Line95", "Line94", "Line99", "Line96", "Line97"}},
    {24, "Line100", {"Line105", "Line102", "Line101", "Line106", "Line103", "Line104"}},
};

// Entry of branch 0. Branch b is coloured from entry 159 + b, so the last branch, 25 (bradrst),
// reads entry 184.
constexpr int kFirstBranchEntry = 159;

// Captions indexed by branch number. The order has to follow the model's branch numbering, because
// BranchGates takes the caption, the entry and the code all from the same index.
constexpr std::string_view kBranchNames[kMicroBranchCount] = {
    "brbezusl", "brnotldst32", "brprekid", "brprirr", "brprinm", "brprcod", "brpradr",
    "brprins",  "breql",       "brneq",    "brgrt",   "brgre",   "brlss",   "brleq",
    "brgrtu",   "brgreu",      "brlssu",   "brlequ",  "brneg",   "brnng",   "brovf",
    "brnvf",    "brnotpswp",   "brop",     "bradrld", "bradrst"};

// The code that raises branch signal b, found from the model's own numbering.
constexpr int CodeOfBranch(int b) {
    // Tries all 32 five-bit codes in rising order and returns the lowest one that BranchOfCode
    // maps to b.
    for (int code = 0; code < 32; ++code) {
        if (BranchOfCode(static_cast<unsigned>(code)) == b) return code;
    }
    // Reached only when no code raises b. The function is evaluated in constant evaluation for the
    // constexpr k11x4 rows, so the throw turns that case into a compile error rather than a
    // run-time one.
    throw "a branch signal that no code raises";
}

// A branch decoder gate: the five code bits from lowBit + 4 down to lowBit, circled where the
// code has a 0; on the vertical page CW14 (the branch-word bit) comes first, never circled. The
// gates stand five to a row, rows of codes counting down by one, so gate b is in column b / 5.
template <std::size_t N>
constexpr std::array<GateRow, N> BranchGates(const BranchLines (&lines)[N], bool vertical) {
    // Value-initialised rows: inputCount starts at 0 and singleBit at -1, so each row gets its
    // inputs only from the loop below.
    std::array<GateRow, N> rows{};
    // Lowest code bit: the five code bits are CW12..CW8 on the mixed pages and CW13..CW9 on the
    // vertical pages.
    const int low = vertical ? 9 : 8;
    for (std::size_t i = 0; i < N; ++i) {
        const BranchLines& l = lines[i];
        GateRow& r = rows[i];
        r.caption = kBranchNames[l.branch];
        // Five gates per column: branch 12 lands in column 2 and branch 25 in column 5, which is
        // why the branch pages have six columns.
        r.column = l.branch / 5;
        r.source = E(kFirstBranchEntry + l.branch);
        r.output = l.output;
        r.branch = l.branch;
        const int code = CodeOfBranch(l.branch);
        std::size_t k = 0;
        // A vertical branch gate first needs CW14 = 1, a plain input that takes the first line of
        // the list.
        if (vertical) r.inputs[r.inputCount++] = B(l.in[k++], 14);
        // Worked example on a mixed page, code 5 (00101): CW12 and CW11 are inverted, CW10 is
        // plain, CW9 is inverted and CW8 is plain, using in[0] through in[4] in that order.
        for (int bit = 4; bit >= 0; --bit) {
            r.inputs[static_cast<std::size_t>(r.inputCount++)] = {l.in[k++], low + bit,
                                                                  ((code >> bit) & 1) == 0};
        }
    }
    return rows;
}

// Being constexpr, these four arrays are built during compilation, including every CodeOfBranch
// search.
constexpr auto k1164pRows = BranchGates(k1164Strip, false);
constexpr auto k1164Rows = BranchGates(k1164Main, false);
constexpr auto k1174pRows = BranchGates(k1174Strip, true);
constexpr auto k1174Rows = BranchGates(k1174Main, true);

// For each page: its form name, column count, client height in twips and rows. The names are what
// FindMicroGatePage matches and what PaintNamed passes in.
constexpr GatePage kPages[] = {
    {"v3_1162p", 5, 1650, k1162p},     {"v3_1162", 5, 4470, k1162},
    {"v3_1163p", 5, 2295, k1163p},     {"v3_1163", 5, 3855, k1163},
    {"v3_1164p", 6, 2295, k1164pRows}, {"v3_1164", 6, 3855, k1164Rows},
    {"v3_1174p", 6, 2400, k1174pRows}, {"v3_1174", 6, 3840, k1174Rows},
};

}  // namespace

// The span views the static kPages array, so it stays valid for the whole run.
std::span<const GatePage> MicroGatePages() {
    return kPages;
}

// Linear search by exact form name. It returns the first match, or nullptr for an unknown name,
// which PaintNamed treats as nothing to paint.
const GatePage* FindMicroGatePage(std::string_view form) {
    for (const GatePage& p : kPages) {
        if (p.form == form) return &p;
    }
    return nullptr;
}

// For each row in table order, its output and then its inputs in their stored order. A single-bit
// row adds only its output, and nothing is deduplicated or sorted.
std::vector<std::string_view> GatePageLines(const GatePage& page) {
    std::vector<std::string_view> names;
    for (const GateRow& r : page.rows) {
        names.push_back(r.output);
        for (const GateInput& in : r.Inputs()) names.push_back(in.line);
    }
    return names;
}

}  // namespace drimo
