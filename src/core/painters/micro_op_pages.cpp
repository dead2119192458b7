/*
 * Holds the constant row tables for two operation pages and answers queries over them. Each OpRow
 * is built at compile time by OpGate, for a signal raised through a gate with listed operation
 * inputs, or by OpSingle, for a signal raised by one operation. kPages pairs each table with its
 * form name. FindMicroOpPage picks a page by form name. ModelOperations and GroupedOperations
 * compare a row with the model's operation table, and OpPageControls lists the control names a
 * page's painter writes. All tables are static, so the returned spans and pointers stay valid for
 * the program's life.
 */
#include "core/painters/micro_op_pages.h"

#include <algorithm>
#include <initializer_list>

namespace drimo {

namespace {

using CS = CpuSignals;
using MS = MicroSignal;

// E and F are short aliases for the two ways a row gets its GateSource: a numbered entry, written
// E(n), or a CpuSignals member, written F(&CS::x).
constexpr auto E = EntrySource;
constexpr auto F = FieldSource;

// Builds a gated row. The head fields are passed to RowHead<OpRow>, then the inputs are copied in
// order while inputCount counts them, so that Inputs() later spans exactly these. A row may list
// at most kMaxOpInputs (12) inputs; the longest lists below, Yin and MDRout, have ten. singleOp
// keeps its default of -1.
constexpr OpRow OpGate(std::string_view caption, int column, GateSource src,
                       std::string_view output, MS micro, std::string_view group,
                       std::initializer_list<OpInput> in) {
    OpRow r = RowHead<OpRow>(caption, column, src, output, micro);
    // A non-empty group label marks a row with a grouped input. Every such row in these tables
    // (REGin, regsel1, ldpsw, ALUSHIFTout and Xin) carries exactly one kGroupedOp entry.
    r.groupLabel = group;
    for (const OpInput& i : in) r.inputs[static_cast<std::size_t>(r.inputCount++)] = i;
    return r;
}

// Builds a single-line row. inputCount stays 0 and groupLabel stays empty, and that is what marks
// the row as single; singleOp names its one operation. Such a row adds only its output to
// OpPageControls and, having no label, yields no grouped operations.
constexpr OpRow OpSingle(std::string_view caption, int column, GateSource src,
                         std::string_view output, MS micro, int op) {
    OpRow r = RowHead<OpRow>(caption, column, src, output, micro);
    r.singleOp = op;
    return r;
}

// Window 1172 (page 2) and window 1173 (page 1), columns from 0.
constexpr OpRow k1172[] = {
    OpGate("PCout", 0, F(&CS::PCout), "Line107", MS::PCout, "",
           {{"Line105", 0x09}, {"Line106", 0x0A}, {"Line104", 0x0B}}),
    OpGate("SPout", 0, F(&CS::SPout), "Line110", MS::SPout, "",
           {{"Line108", 0x0C}, {"Line109", 0x0D}}),
    OpGate("PRREGout", 0, F(&CS::PRREGout), "Line113", MS::PRREGout, "",
           {{"Line111", 0x17}, {"Line112", 0x18}}),
    OpGate("IRHout", 0, F(&CS::IRHout), "Line116", MS::IRHout, "",
           {{"Line114", 0x00}, {"Line115", 0x01}}),
    OpGate("IRLout", 0, F(&CS::IRLout), "Line15", MS::IRLout, "",
           {{"Line9", 0x02},
            {"Line35", 0x03},
            {"Line17", 0x04},
            {"Line16", 0x05},
            {"Line18", 0x06},
            {"Line19", 0x07},
            {"Line7", 0x08}}),
    OpGate("REGout", 0, F(&CS::REGout), "Line26", MS::REGout, "",
           {{"Line31", 0x0F},
            {"Line28", 0x10},
            {"Line34", 0x11},
            {"Line27", 0x12},
            {"Line33", 0x13},
            {"Line32", 0x14},
            {"Line29", 0x15},
            {"Line30", 0x16},
            {"Line117", 0x69}}),
    OpSingle("PSWout", 1, F(&CS::PSWout), "Line38", MS::PSWout, 0x0E),
    OpGate("PCin", 1, F(&CS::PCin), "Line103", MS::PCin, "",
           {{"Line101", 0x2A},
            {"Line102", 0x2D},
            {"Line100", 0x30},
            {"Line98", 0x4E},
            {"Line118", 0x69}}),
    OpGate("SPin", 1, F(&CS::SPin), "Line36", MS::SPin, "",
           {{"Line39", 0x2B}, {"Line37", 0x2E}, {"Line40", 0x31}, {"Line41", 0x4F}}),
    OpSingle("PRREGin", 1, F(&CS::PRREGin), "Line94", MS::PRREGin, 0x27),
    OpSingle("IRHin", 1, F(&CS::IRHin), "Line97", MS::IRHin, 0x4C),
    OpSingle("IRLin", 1, F(&CS::IRLin), "Line96", MS::IRLin, 0x4D),
    OpGate("REGin", 1, F(&CS::REGin), "Line8", MS::REGin, "Label2(9)",
           {{"Line2", 0x06},
            {"Line5", 0x07},
            {"Line6", kGroupedOp},
            {"Line4", 0x52},
            {"Line3", 0x53}}),
    OpSingle("PSWin", 1, F(&CS::PSWin), "Line78", MS::PSWin, 0x50),
    OpGate("regsel1", 2, F(&CS::regsel1), "Line60", MS::regsel1, "Label2(92)",
           {{"Line65", 0x06},
            {"Line62", 0x0F},
            {"Line61", kGroupedOp},
            {"Line63", 0x51},
            {"Line64", 0x69}}),
    OpGate("regsel2", 2, F(&CS::regsel2), "Line59", MS::regsel2, "",
           {{"Line54", 0x07},
            {"Line57", 0x10},
            {"Line51", 0x12},
            {"Line58", 0x14},
            {"Line52", 0x16},
            {"Line53", 0x25},
            {"Line56", 0x33},
            {"Line55", 0x52}}),
    OpGate("regsel3", 2, F(&CS::regsel3), "Line42", MS::regsel3, "",
           {{"Line47", 0x08},
            {"Line44", 0x26},
            {"Line50", 0x34},
            {"Line43", 0x35},
            {"Line49", 0x36},
            {"Line48", 0x3A},
            {"Line45", 0x3C},
            {"Line46", 0x3D},
            {"Line95", 0x53}}),
    OpGate("ldpsw", 3, F(&CS::ldpsw), "Line99", MS::ldpsw, "Label2(223)",
           {{"Line86", 0x23},
            {"Line89", 0x24},
            {"Line90", kGroupedOp},
            {"Line88", 0x44},
            {"Line87", 0x45}}),
    OpSingle("ldpswl", 3, F(&CS::ldpswl), "Line11", MS::ldpswl, 0x22),
    OpGate("clpswi", 3, E(21), "Line14", MS::clpswi, "", {{"Line12", 0x1B}, {"Line13", 0x21}}),
    OpGate("clpswt", 3, E(22), "Line93", MS::clpswt, "", {{"Line91", 0x1D}, {"Line92", 0x21}}),
    OpSingle("clpswp", 3, E(23), "Line20", MS::clpswp, 0x1F),
    OpSingle("clpswe", 3, E(28), "Line119", MS::clpswe, 0x68),
    OpSingle("stpswi", 3, E(24), "Line21", MS::stpswi, 0x1C),
    OpSingle("stpswt", 3, E(25), "Line22", MS::stpswt, 0x1E),
    OpSingle("stpswp", 3, E(26), "Line23", MS::stpswp, 0x20),
    OpSingle("stpswe", 3, E(27), "Line120", MS::stpswe, 0x67),
    OpSingle("sthalt", 3, F(&CS::sthalt), "Line1", MS::sthalt, 0x6A),
    OpGate("INTREGout", 4, E(62), "Line67", MS::INTREGout, "",
           {{"Line69", 0x19}, {"Line68", 0x1A}}),
    OpGate("BRUNMSKout", 4, E(63), "Line24", MS::BRUNMSKout, "",
           {{"Line66", 0x5B}, {"Line25", 0x5C}}),
    OpGate("BRUMASKout", 4, E(64), "Line73", MS::BRUMASKout, "",
           {{"Line75", 0x59}, {"Line74", 0x5A}}),
    OpGate("IVTPout", 4, E(65), "Line70", MS::IVTPout, "", {{"Line72", 0x5D}, {"Line71", 0x5E}}),
    OpSingle("INTREGin", 4, E(66), "Line76", MS::INTREGin, 0x28),
    OpSingle("ldprcod", 4, E(67), "Line77", MS::ldprcod, 0x5F),
    OpSingle("stpradr", 4, E(68), "Line79", MS::stpradr, 0x60),
    OpSingle("stprins", 4, E(69), "Line80", MS::stprins, 0x61),
    OpSingle("clirr", 4, E(70), "Line81", MS::clirr, 0x62),
    OpSingle("clinm", 4, E(71), "Line82", MS::clinm, 0x63),
    OpSingle("clprcod", 4, E(72), "Line83", MS::clprcod, 0x64),
    OpSingle("clpradr", 4, E(73), "Line84", MS::clpradr, 0x65),
    OpSingle("clprins", 4, E(74), "Line85", MS::clprins, 0x66),
};

// Same layout as k1172, but every row here takes its source from a numbered entry. One operation
// number may feed several rows, since one operation can raise several signals: 0x4A, for instance,
// is an input of ALUSHIFTout, Yin and signext.
constexpr OpRow k1173[] = {
    OpGate("ALUSHIFTout", 0, E(32), "Line18", MS::ALUSHIFTout, "Label2(30)",
           {{"Line7", 0x24},
            {"Line16", 0x25},
            {"Line17", kGroupedOp},
            {"Line15", 0x4A},
            {"Line9", 0x4B}}),
    OpGate("Xin", 0, E(33), "Line30", MS::Xin, "Label2(41)",
           {{"Line19", 0x00},
            {"Line28", 0x02},
            {"Line29", kGroupedOp},
            {"Line27", 0x5B},
            {"Line26", 0x5D}}),
    OpGate("Yin", 0, E(34), "Line108", MS::Yin, "",
           {{"Line109", 0x01},
            {"Line35", 0x03},
            {"Line106", 0x11},
            {"Line32", 0x12},
            {"Line107", 0x47},
            {"Line33", 0x4A},
            {"Line34", 0x55},
            {"Line105", 0x5A},
            {"Line104", 0x5C},
            {"Line31", 0x5E}}),
    OpGate("trans", 1, E(35), "Line59", MS::trans, "",
           {{"Line57", 0x23},
            {"Line51", 0x24},
            {"Line58", 0x25},
            {"Line52", 0x26},
            {"Line53", 0x27},
            {"Line56", 0x28}}),
    OpGate("add", 1, E(36), "Line103", MS::add, "",
           {{"Line101", 0x29}, {"Line102", 0x2A}, {"Line100", 0x2B}, {"Line98", 0x35}}),
    OpGate("sub", 1, E(37), "Line14", MS::sub, "", {{"Line12", 0x36}, {"Line13", 0x37}}),
    OpGate("inc", 1, E(38), "Line36", MS::inc, "",
           {{"Line39", 0x2C}, {"Line37", 0x2D}, {"Line40", 0x2E}, {"Line41", 0x38}}),
    OpGate("dec", 1, E(39), "Line6", MS::dec, "",
           {{"Line4", 0x2F}, {"Line5", 0x30}, {"Line3", 0x31}, {"Line2", 0x39}}),
    OpGate("and", 1, E(40), "Line93", MS::and_, "", {{"Line91", 0x3A}, {"Line92", 0x3B}}),
    OpSingle("or", 2, E(41), "Line94", MS::or_, 0x3C),
    OpSingle("xor", 2, E(42), "Line20", MS::xor_, 0x3D),
    OpSingle("not", 2, E(43), "Line96", MS::not_, 0x3E),
    OpSingle("sl", 2, E(44), "Line21", MS::sl, 0x43),
    OpSingle("rol", 2, E(45), "Line22", MS::rol, 0x44),
    OpSingle("rolc", 2, E(46), "Line23", MS::rolc, 0x45),
    OpSingle("asr", 2, E(47), "Line77", MS::asr, 0x3F),
    OpSingle("lsr", 2, E(48), "Line79", MS::lsr, 0x40),
    OpSingle("ror", 2, E(49), "Line80", MS::ror, 0x41),
    OpSingle("rorc", 2, E(50), "Line81", MS::rorc, 0x42),
    OpGate("zero", 2, E(51), "Line76", MS::zero, "",
           {{"Line86", 0x32}, {"Line78", 0x33}, {"Line87", 0x34}}),
    OpGate("zeroext", 2, E(53), "Line88", MS::zeroext, "",
           {{"Line90", 0x46}, {"Line89", 0x47}, {"Line97", 0x48}}),
    OpGate("signext", 2, E(54), "Line99", MS::signext, "",
           {{"Line111", 0x49}, {"Line110", 0x4A}, {"Line112", 0x4B}}),
    OpGate("MDRout", 3, E(56), "Line64", MS::MDRout, "",
           {{"Line65", 0x4C},
            {"Line55", 0x4D},
            {"Line62", 0x4E},
            {"Line11", 0x4F},
            {"Line63", 0x50},
            {"Line38", 0x51},
            {"Line54", 0x52},
            {"Line61", 0x53},
            {"Line60", 0x54},
            {"Line8", 0x55}}),
    OpGate("MARin", 3, E(57), "Line118", MS::MARin, "",
           {{"Line119", 0x04},
            {"Line113", 0x0A},
            {"Line116", 0x0D},
            {"Line117", 0x14},
            {"Line115", 0x29},
            {"Line114", 0x2C},
            {"Line120", 0x2F}}),
    OpGate("MDRin", 4, E(58), "Line42", MS::MDRin, "",
           {{"Line47", 0x05},
            {"Line44", 0x0B},
            {"Line50", 0x0E},
            {"Line43", 0x15},
            {"Line49", 0x16},
            {"Line48", 0x18},
            {"Line45", 0x1A},
            {"Line46", 0x48},
            {"Line95", 0x4B}}),
    OpSingle("read", 4, E(59), "Line82", MS::read, 0x56),
    OpSingle("write", 4, E(60), "Line83", MS::write, 0x57),
    OpSingle("intack", 4, E(61), "Line84", MS::intack, 0x58),
};

// The order of kPages is the order MicroOpPages yields, v3_1172 then v3_1173. FindMicroOpPage
// stops at the first match in this order.
constexpr OpPage kPages[] = {{"v3_1172", k1172}, {"v3_1173", k1173}};

}  // namespace

// Returns a view over the static table, so the span never dangles.
std::span<const OpPage> MicroOpPages() {
    return kPages;
}

// Linear search by exact form name. It returns nullptr for any other name, and the pointer it does
// return refers into kPages, which the caller does not own.
const OpPage* FindMicroOpPage(std::string_view form) {
    for (const OpPage& p : kPages) {
        if (p.form == form) return &p;
    }
    return nullptr;
}

// Asks each entry of kVerticalOperations, index 0 through kVerticalOperationCount - 1, whether it
// Has the row's micro signal, and collects the matching indices in ascending order. The result
// comes from the model's table alone, not from the row's drawn inputs, which is what lets
// GroupedOperations compare the two.
std::vector<int> ModelOperations(const OpRow& row) {
    std::vector<int> ops;
    for (int n = 0; n < kVerticalOperationCount; ++n) {
        if (kVerticalOperations[static_cast<std::size_t>(n)].Has(row.micro)) ops.push_back(n);
    }
    return ops;
}

// Returns the model's operations for a row that none of its drawn inputs names. Rows without a
// group label return empty at once. The grouped input's own op is kGroupedOp (-1), and no index is
// negative, so that input never matches anything. Example: if the model gave REGin the operations
// 0x06, 0x07, 0x52, 0x53 and two others, the four with lines of their own drop out and only the
// two others remain.
std::vector<int> GroupedOperations(const OpRow& row) {
    if (row.groupLabel.empty()) return {};
    std::vector<int> ops;
    for (int n : ModelOperations(row)) {
        const auto own = [n](const OpInput& in) { return in.op == n; };
        if (std::none_of(row.Inputs().begin(), row.Inputs().end(), own)) ops.push_back(n);
    }
    return ops;
}

// Lists, row by row in table order, each row's output, then its group label if it has one, then
// each input line. Names are not deduplicated, and a single-line row contributes one name. For
// REGin this gives Line8, Label2(9), Line2, Line5, Line6, Line4, Line3.
std::vector<std::string_view> OpPageControls(const OpPage& page) {
    std::vector<std::string_view> names;
    for (const OpRow& r : page.rows) {
        names.push_back(r.output);
        if (!r.groupLabel.empty()) names.push_back(r.groupLabel);
        for (const OpInput& in : r.Inputs()) names.push_back(in.line);
    }
    return names;
}

}  // namespace drimo
