/*
 * Defines the static row tables for the hardwired control unit's three signal pages and works out
 * the steps on which each signal is active. Each row pairs a signal's name label, signal line,
 * gate image and gate inputs (a step and a line each) with the snapshot entry that lights the
 * line. It also carries a CPU signal field, an ALU operation, or a branch or value index. The
 * three accessors hand these tables to the painter and to RequiredControls. HardwiredSteps maps a
 * row to the shared step-mask table and lists every step in 0..255 on which that row is set, which
 * is the set a collapsed input stands for.
 */
#include "core/painters/signal_pages.h"

#include "core/model/hardwired_signal_table.h"

namespace drimo {

namespace {

using In = SignalPageInput;
// C marks an input that shows no single step of its own but stands for the steps left out of its
// array. The painter decides whether it is lit from HardwiredSteps, and the row's collapsed label
// shows which step that is.
constexpr int C = kCollapsedInput;

// Each array lists a gate's inputs, each pairing a step value with the line painted when the
// current step equals that value. Arrays that contain C keep two steps, then the C, then two more
// steps, in ascending order. The same step may appear in several rows, for example 0x03 here and
// in kXin, so it lights one input in each of those gates.
constexpr In kAluShiftOut[] = {
    {0x03, "Line107"}, {0x06, "Line104"}, {C, "Line103"}, {0xE0, "Line105"}, {0xE2, "Line106"}};
constexpr In kXin[] = {
    {0x00, "Line14"}, {0x03, "Line11"}, {C, "Line9"}, {0xDF, "Line12"}, {0xE1, "Line13"}};
constexpr In kYin[] = {
    {0x0D, "Line2"}, {0x1A, "Line5"}, {C, "Line6"}, {0xDE, "Line4"}, {0xE0, "Line3"}};
constexpr In kTrans[] = {
    {0x12, "Line20"}, {0x14, "Line17"}, {C, "Line16"}, {0x3A, "Line18"}, {0x40, "Line19"}};
// A gate without C shows only the steps it lists, so a step missing from the array leaves every
// input of this gate unlit.
constexpr In kAdd[] = {
    {0x0E, "Line25"}, {0x1B, "Line22"}, {0x46, "Line21"}, {0x9D, "Line23"}, {0xE2, "Line24"}};
constexpr In kSub[] = {{0x4A, "Line37"}, {0x4E, "Line36"}};
constexpr In kInc[] = {{0x03, "Line33"}, {0x06, "Line27"}, {0x3D, "Line30"}, {0x51, "Line31"},
                       {0xA8, "Line29"}, {0xAD, "Line28"}, {0xB1, "Line34"}};
constexpr In kDec[] = {{0x37, "Line47"}, {0x54, "Line41"}, {0xA3, "Line44"}, {0xC7, "Line45"},
                       {0xC8, "Line43"}, {0xCA, "Line42"}, {0xCE, "Line48"}};
constexpr In kAnd[] = {{0x58, "Line38"}, {0x64, "Line39"}};
// A single-input array names an empty line, and its row has no gate either. The painter therefore
// never draws the input, and RequiredControls drops the empty name.
constexpr In kOr[] = {{0x5C, ""}};
constexpr In kXor[] = {{0x60, ""}};
constexpr In kNot[] = {{0x67, ""}};
constexpr In kSl[] = {{0x76, ""}};
constexpr In kRol[] = {{0x79, ""}};
constexpr In kRolc[] = {{0x7C, ""}};
constexpr In kAsr[] = {{0x6A, ""}};
constexpr In kLsr[] = {{0x6D, ""}};
constexpr In kRor[] = {{0x70, ""}};
constexpr In kRorc[] = {{0x73, ""}};
constexpr In kZero[] = {{0x42, ""}};
// Two inputs with a gate image: unlike the single-step rows, both lines are drawn.
constexpr In kZeroext[] = {{0xDD, "Line60"}, {0xE0, "Line61"}};
constexpr In kSignext[] = {{0x9B, ""}};
// Nine inputs drawn separately; page 1 has no size above which a gate collapses, and arrays of
// this length still list each step.
constexpr In kMdrOut[] = {{0x02, "Line72"}, {0x05, "Line70"}, {0x11, "Line64"},
                          {0x3F, "Line67"}, {0xAA, "Line68"}, {0xAF, "Line66"},
                          {0xB3, "Line65"}, {0xDC, "Line71"}, {0xE4, "Line73"}};
constexpr In kMarIn[] = {
    {0x00, "Line79"}, {0x03, "Line76"}, {C, "Line75"}, {0xCE, "Line77"}, {0xE2, "Line78"}};
constexpr In kMdrIn[] = {
    {0x1D, "Line80"}, {0x38, "Line83"}, {0xA4, "Line84"}, {0xCB, "Line82"}, {0xCF, "Line81"}};
// Eight inputs, each with its own line on the gate image of the read row.
constexpr In kRead[] = {{0x01, "Line96"}, {0x04, "Line99"}, {0x10, "Line93"}, {0x3E, "Line100"},
                        {0xA9, "Line94"}, {0xAE, "Line95"}, {0xB2, "Line98"}, {0xE3, "Line97"}};
constexpr In kWrite[] = {
    {0x1F, "Line86"}, {0x39, "Line89"}, {0xA5, "Line90"}, {0xCC, "Line88"}, {0xD0, "Line87"}};
constexpr In kIntack[] = {{0xDB, ""}};

using R = SignalPageRow;
using CS = CpuSignals;

// Page 1 rows give their line's snapshot entry as a number; for example, the Xin row lights Line7
// when entry 33 is one. Rows with a CPU signal field find their steps through that field in
// HardwiredSteps. ALU operation rows pass a null field and an op, so HardwiredSteps searches the
// ALU table for them instead.
const SignalPageRow kPage1[] = {
    {"ALUSHIFTout", "Label2(207)", "Line102", "Image1(5)", kAluShiftOut, "Label2(170)", 32,
     &CS::ALUSHIFTout},
    {"Xin", "Label2(206)", "Line7", "Image1(1)", kXin, "Label2(10)", 33, &CS::Xin},
    {"Yin", "Label2(205)", "Line8", "Image1(0)", kYin, "Label2(9)", 34, &CS::Yin},
    {"trans", "Label2(204)", "Line15", "Image1(2)", kTrans, "Label2(20)", 35, nullptr,
     AluOp::trans},
    {"add", "Label2(203)", "Line26", "Image6(1)", kAdd, "", 36, nullptr, AluOp::add},
    {"sub", "Label2(202)", "Line35", "Image6(2)", kSub, "", 37, nullptr, AluOp::sub},
    {"inc", "Label2(201)", "Line32", "Image6(0)", kInc, "", 38, nullptr, AluOp::inc},
    {"dec", "Label2(200)", "Line46", "Image6(4)", kDec, "", 39, nullptr, AluOp::dec},
    {"and", "Label2(199)", "Line40", "Image6(3)", kAnd, "", 40, nullptr, AluOp::and_},
    {"or", "Label2(197)", "Line51", "", kOr, "", 41, nullptr, AluOp::or_},
    {"xor", "Label2(196)", "Line49", "", kXor, "", 42, nullptr, AluOp::xor_},
    {"not", "Label2(195)", "Line50", "", kNot, "", 43, nullptr, AluOp::not_},
    {"sl", "Label2(194)", "Line54", "", kSl, "", 44, nullptr, AluOp::sl},
    {"rol", "Label2(193)", "Line53", "", kRol, "", 45, nullptr, AluOp::rol},
    {"rolc", "Label2(192)", "Line52", "", kRolc, "", 46, nullptr, AluOp::rolc},
    {"asr", "Label2(191)", "Line56", "", kAsr, "", 47, nullptr, AluOp::asr},
    {"lsr", "Label2(190)", "Line55", "", kLsr, "", 48, nullptr, AluOp::lsr},
    {"ror", "Label2(189)", "Line59", "", kRor, "", 49, nullptr, AluOp::ror},
    {"rorc", "Label2(188)", "Line58", "", kRorc, "", 50, nullptr, AluOp::rorc},
    {"zero", "Label2(187)", "Line57", "", kZero, "", 51, nullptr, AluOp::zero},
    {"zeroext", "Label2(186)", "Line62", "Image6(5)", kZeroext, "", 53, nullptr, AluOp::zeroext},
    {"signext", "Label2(185)", "Line63", "", kSignext, "", 54, nullptr, AluOp::signext},
    {"MDRout", "Label2(180)", "Line69", "Image6(6)", kMdrOut, "", 56, &CS::MDRout},
    {"MARin", "Label2(198)", "Line74", "Image1(3)", kMarIn, "Label2(122)", 57, &CS::MARin},
    {"MDRin", "Label2(184)", "Line85", "Image6(7)", kMdrIn, "", 58, &CS::MDRin},
    {"read", "Label2(183)", "Line101", "Image1(4)", kRead, "", 59, &CS::read},
    {"write", "Label2(182)", "Line91", "Image6(8)", kWrite, "", 60, &CS::write},
    {"intack", "Label2(181)", "Line92", "", kIntack, "", 61, &CS::intack},
};

// Page 2. Gates of 17 or more steps collapse all but the two lowest and two highest.
constexpr In kPcOut[] = {
    {0x00, "Line19"}, {0x9C, "Line16"}, {0xA4, "Line15"}, {0xC6, "Line17"}, {0xCB, "Line18"}};
// Eight inputs drawn separately, because this gate stays below the collapse size that applies to
// page 2.
constexpr In kSpOut[] = {{0x36, "Line31"}, {0x3C, "Line28"}, {0xA2, "Line34"}, {0xA7, "Line27"},
                         {0xAC, "Line33"}, {0xB0, "Line32"}, {0xC9, "Line29"}, {0xCD, "Line30"}};
// Single-step rows on page 2 follow the same empty-line, no-gate form used on page 1.
constexpr In kPrregOut[] = {{0x2A, ""}};
constexpr In kIrhOut[] = {{0x9A, "Line37"}, {0xDF, "Line36"}};
constexpr In kIrlOut[] = {
    {0x0D, "Line25"}, {0x0F, "Line22"}, {0x13, "Line21"}, {0x1A, "Line23"}, {0x1C, "Line24"}};
// The clpswt row gives a numeric entry, so its line follows the snapshot rather than the live
// signal field, unlike most rows on this page.
constexpr In kClpswt[] = {{0xB9, "Line91"}, {0xE5, "Line92"}};
// A collapsed array: the rows for REGout, REGin, regsel1, regsel2 and ldpsw each name a collapsed
// label that shows the step the C input stands for.
constexpr In kRegOut[] = {
    {0x0B, "Line2"}, {0x0C, "Line5"}, {C, "Line6"}, {0x7B, "Line4"}, {0xB4, "Line3"}};
constexpr In kPswOut[] = {{0xCF, ""}};
constexpr In kPcIn[] = {{0x03, "Line42"}, {0x06, "Line45"}, {0x9D, "Line39"},
                        {0xAA, "Line46"}, {0xB3, "Line40"}, {0xB4, "Line41"},
                        {0xC7, "Line44"}, {0xC8, "Line43"}, {0xE4, "Line119"}};
constexpr In kPrregIn[] = {{0x2E, ""}};
constexpr In kIrhIn[] = {{0x02, ""}};
constexpr In kIrlIn[] = {{0x05, ""}};
constexpr In kClpswp[] = {{0xBD, ""}};
constexpr In kStpswi[] = {{0xB7, ""}};
constexpr In kStpswt[] = {{0xBB, ""}};
constexpr In kStpswp[] = {{0xBE, ""}};
constexpr In kSpIn[] = {{0x37, "Line54"}, {0x3D, "Line57"}, {0xA3, "Line51"}, {0xA8, "Line58"},
                        {0xAD, "Line52"}, {0xB1, "Line53"}, {0xCA, "Line56"}, {0xCE, "Line55"}};
constexpr In kRegIn[] = {
    {0x11, "Line65"}, {0x13, "Line62"}, {C, "Line61"}, {0x79, "Line63"}, {0x7C, "Line64"}};
constexpr In kRegsel1[] = {
    {0x11, "Line71"}, {0x13, "Line68"}, {C, "Line67"}, {0x7C, "Line69"}, {0xB4, "Line70"}};
constexpr In kPswIn[] = {{0xAF, ""}};
constexpr In kRegsel2[] = {
    {0x0B, "Line77"}, {0x0C, "Line74"}, {C, "Line73"}, {0x5F, "Line75"}, {0x63, "Line76"}};
// Five inputs with no C, so regsel3 shows all five of its steps directly.
constexpr In kRegsel3[] = {
    {0x46, "Line79"}, {0x4A, "Line82"}, {0x58, "Line83"}, {0x5C, "Line81"}, {0x60, "Line80"}};
constexpr In kLdpsw[] = {
    {0x12, "Line90"}, {0x14, "Line87"}, {C, "Line86"}, {0x79, "Line88"}, {0x7C, "Line89"}};
constexpr In kLdpswl[] = {{0xDA, ""}};
// Paired with a row that reads snapshot entry 21 rather than the live signal field.
constexpr In kClpswi[] = {{0xB6, "Line12"}, {0xE5, "Line13"}};
constexpr In kIntregOut[] = {{0x30, ""}};
constexpr In kBrunmskOut[] = {
    {0xD6, "Line101"}, {0xD7, "Line102"}, {0xD8, "Line100"}, {0xD9, "Line98"}};
constexpr In kBrumaskOut[] = {{0xDE, ""}};
constexpr In kIvtpOut[] = {{0xE1, ""}};
constexpr In kIntregIn[] = {{0x34, ""}};
constexpr In kLdprcod[] = {{0x07, ""}};
constexpr In kStpradr[] = {{0x21, ""}};
constexpr In kStprins[] = {{0xA1, ""}};
// Two adjacent steps, each with its own line under the clirr gate image.
constexpr In kClirr[] = {{0xDD, "Line112"}, {0xDE, "Line111"}};
constexpr In kClinm[] = {{0xD7, ""}};
constexpr In kClprcod[] = {{0xD9, ""}};
constexpr In kClpradr[] = {{0xD8, ""}};
constexpr In kClprins[] = {{0xE0, ""}};
constexpr In kClpswe[] = {{0xBF, ""}};
constexpr In kStpswe[] = {{0xC0, ""}};
// The only input of the last row, sthalt, whose line is read from the live signal field.
constexpr In kSthalt[] = {{0xF0, ""}};

// A row whose entry is S takes its line state from the CPU signal field through its member
// pointer. Rows with a number in that place read that snapshot entry instead.
constexpr int S = kFromSignals;
// For example, the PCout row lights Line7 while cpu.sig.PCout is 1. SnapshotStepValueT also reads
// PCout to decide whether a step of 0 counts.
const SignalPageRow kPage2[] = {
    {"PCout", "Label2(196)", "Line7", "Image6(0)", kPcOut, "", S, &CS::PCout},
    {"SPout", "Label2(197)", "Line26", "Image1(1)", kSpOut, "", S, &CS::SPout},
    {"PRREGout", "Label2(198)", "Line9", "", kPrregOut, "", S, &CS::PRREGout},
    {"IRHout", "Label2(199)", "Line35", "Image6(2)", kIrhOut, "", S, &CS::IRHout},
    {"IRLout", "Label2(200)", "Line20", "Image6(1)", kIrlOut, "", S, &CS::IRLout},
    {"clpswt", "Label2(201)", "Line93", "Image6(5)", kClpswt, "", 22, &CS::clpswt},
    {"REGout", "Label2(202)", "Line8", "Image1(0)", kRegOut, "Label2(9)", S, &CS::REGout},
    {"PSWout", "Label2(203)", "Line38", "", kPswOut, "", S, &CS::PSWout},
    {"PCin", "Label2(204)", "Line47", "Image1(2)", kPcIn, "", S, &CS::PCin},
    {"PRREGin", "Label2(205)", "Line48", "", kPrregIn, "", S, &CS::PRREGin},
    {"IRHin", "Label2(206)", "Line49", "", kIrhIn, "", S, &CS::IRHin},
    {"IRLin", "Label2(207)", "Line50", "", kIrlIn, "", S, &CS::IRLin},
    {"clpswp", "Label2(208)", "Line95", "", kClpswp, "", 23, &CS::clpswp},
    {"stpswi", "Label2(209)", "Line94", "", kStpswi, "", 24, &CS::stpswi},
    {"stpswt", "Label2(210)", "Line97", "", kStpswt, "", 25, &CS::stpswt},
    {"stpswp", "Label2(211)", "Line96", "", kStpswp, "", 26, &CS::stpswp},
    {"SPin", "Label2(212)", "Line59", "Image1(3)", kSpIn, "", S, &CS::SPin},
    {"REGin", "Label2(213)", "Line60", "Image1(4)", kRegIn, "Label2(92)", S, &CS::REGin},
    {"regsel1", "Label2(214)", "Line66", "Image1(5)", kRegsel1, "Label2(102)", S, &CS::regsel1},
    {"PSWin", "Label2(215)", "Line78", "", kPswIn, "", S, &CS::PSWin},
    {"regsel2", "Label2(216)", "Line72", "Image1(6)", kRegsel2, "Label2(112)", S, &CS::regsel2},
    {"regsel3", "Label2(217)", "Line84", "Image6(3)", kRegsel3, "", S, &CS::regsel3},
    {"ldpsw", "Label2(218)", "Line85", "Image1(7)", kLdpsw, "Label2(134)", S, &CS::ldpsw},
    {"ldpswl", "Label2(219)", "Line11", "", kLdpswl, "", S, &CS::ldpswl},
    {"clpswi", "Label2(220)", "Line14", "Image6(4)", kClpswi, "", 21, &CS::clpswi},
    {"INTREGout", "Label2(221)", "Line99", "", kIntregOut, "", 62, &CS::INTREGout},
    {"BRUNMSKout", "Label2(222)", "Line103", "Image6(6)", kBrunmskOut, "", 63, &CS::BRUNMSKout},
    {"BRUMASKout", "Label2(223)", "Line109", "", kBrumaskOut, "", 64, &CS::BRUMASKout},
    {"IVTPout", "Label2(224)", "Line108", "", kIvtpOut, "", 65, &CS::IVTPout},
    {"INTREGin", "Label2(225)", "Line107", "", kIntregIn, "", 66, &CS::INTREGin},
    {"ldprcod", "Label2(226)", "Line105", "", kLdprcod, "", 67, &CS::ldprcod},
    {"stpradr", "Label2(227)", "Line106", "", kStpradr, "", 68, &CS::stpradr},
    {"stprins", "Label2(228)", "Line104", "", kStprins, "", 69, &CS::stprins},
    {"clirr", "Label2(229)", "Line110", "Image6(7)", kClirr, "", 70, &CS::clirr},
    {"clinm", "Label2(230)", "Line116", "", kClinm, "", 71, &CS::clinm},
    {"clprcod", "Label2(231)", "Line115", "", kClprcod, "", 72, &CS::clprcod},
    {"clpradr", "Label2(232)", "Line114", "", kClpradr, "", 73, &CS::clpradr},
    {"clprins", "Label2(233)", "Line113", "", kClprins, "", 74, &CS::clprins},
    {"clpswe", "Label2(234)", "Line117", "", kClpswe, "", 28, &CS::clpswe},
    {"stpswe", "Label2(235)", "Line118", "", kStpswe, "", 27, &CS::stpswe},
    {"sthalt", "Label2(244)", "Line1", "", kSthalt, "", S, &CS::sthalt},
};

// The control unit's own signals. Gates of 14 or more steps collapse.
constexpr In kBrbezusl[] = {
    {0x0B, "Line20"}, {0x0E, "Line17"}, {C, "Line16"}, {0xE5, "Line19"}, {0xF0, "Line18"}};
// Two steps far apart with no C between them, because this gate stays below the collapse size that
// applies to this page.
constexpr In kBrnotldst32[] = {{0x03, "Line38"}, {0xC7, "Line39"}};
constexpr In kBrprekid[] = {
    {0x15, "Line7"}, {0x22, "Line4"}, {C, "Line3"}, {0xB4, "Line5"}, {0xC1, "Line6"}};
constexpr In kBrprirr[] = {{0xD5, ""}};
constexpr In kBrprinm[] = {{0xD4, ""}};
// Three inputs, each with its own line on the brprcod gate image.
constexpr In kBrprcod[] = {{0x08, "Line89"}, {0xC4, "Line90"}, {0xD2, "Line88"}};
constexpr In kBrpradr[] = {{0xC3, "Line37"}, {0xD3, "Line36"}};
constexpr In kBrprins[] = {{0xD1, ""}};
// Each conditional branch from breql to brnvf lights on a single step and has no gate, so on this
// page only its signal line is drawn.
constexpr In kBreql[] = {{0x7E, ""}};
constexpr In kBrneq[] = {{0x80, ""}};
constexpr In kBrgrt[] = {{0x82, ""}};
constexpr In kBrgre[] = {{0x84, ""}};
constexpr In kBrlss[] = {{0x86, ""}};
constexpr In kBrleq[] = {{0x88, ""}};
constexpr In kBrgrtu[] = {{0x8A, ""}};
constexpr In kBrgreu[] = {{0x8C, ""}};
constexpr In kBrlssu[] = {{0x8E, ""}};
constexpr In kBrlequ[] = {{0x90, ""}};
constexpr In kBrneg[] = {{0x92, ""}};
constexpr In kBrnneg[] = {{0x94, ""}};
constexpr In kBrovf[] = {{0x96, ""}};
constexpr In kBrnvf[] = {{0x98, ""}};
constexpr In kBrnotpswp[] = {{0xDA, ""}};
constexpr In kBrop[] = {{0x09, ""}};
constexpr In kBradrld[] = {{0x0A, ""}};
constexpr In kBradrst[] = {{0x17, ""}};
// Collapsed the same way as the other C arrays, with its collapsed label given in the val00 row
// below.
constexpr In kVal00[] = {
    {0x16, "Line30"}, {0x23, "Line27"}, {C, "Line26"}, {0xE5, "Line29"}, {0xF0, "Line28"}};
constexpr In kVal07[] = {{0x03, ""}};
constexpr In kVal10[] = {{0x0B, "Line41"}, {0x0E, "Line34"}};
constexpr In kVal15[] = {{0x12, ""}};
constexpr In kVal1D[] = {{0x18, "Line45"}, {0x1B, "Line44"}};
constexpr In kVal22[] = {{0x20, ""}};
// The rows for val9A, val9E and valC3 each collapse and each name a label that shows the step
// hidden behind the C input.
constexpr In kVal9A[] = {
    {0x7E, "Line62"}, {0x80, "Line48"}, {C, "Line47"}, {0x98, "Line60"}, {0xA6, "Line61"}};
constexpr In kVal9E[] = {
    {0x7F, "Line68"}, {0x81, "Line65"}, {C, "Line64"}, {0x97, "Line66"}, {0x99, "Line67"}};
constexpr In kValC3[] = {
    {0x08, "Line74"}, {0x15, "Line71"}, {C, "Line70"}, {0xB4, "Line72"}, {0xC1, "Line73"}};
constexpr In kValC6[] = {{0xC3, "Line77"}, {0xC4, "Line76"}};
constexpr In kValC9[] = {{0xC5, "Line80"}, {0xC7, "Line79"}};
constexpr In kValD7[] = {{0xD4, ""}};
constexpr In kValD8[] = {{0xD3, ""}};
constexpr In kValD9[] = {{0xD2, ""}};
constexpr In kValDA[] = {{0xD5, ""}};
constexpr In kValDE[] = {{0xDA, ""}};
constexpr In kValDF[] = {{0xD1, ""}};
// Six inputs drawn separately, all on the valE1 gate image.
constexpr In kValE1[] = {{0xD6, "Line99"}, {0xD7, "Line93"}, {0xD8, "Line100"},
                         {0xD9, "Line94"}, {0xDD, "Line95"}, {0xDE, "Line98"}};

// Builds a branch row whose snapshot entry is 159 plus the branch index, so index 0 reads entry
// 159 and index 3 reads entry 162. The field is null and the op is add. HardwiredSteps tests
// branch first, so the op is not consulted while the index is not negative. The value index keeps
// the struct's default.
constexpr SignalPageRow Br(std::string_view name, std::string_view label, std::string_view line,
                           std::string_view gate, std::span<const In> in,
                           std::string_view collapsed, HwBranch b) {
    return {name,
            label,
            line,
            gate,
            in,
            collapsed,
            159 + static_cast<int>(b),
            nullptr,
            AluOp::add,
            static_cast<int>(b)};
}
// Builds a value row whose snapshot entry is 195 plus the value index, so index 2 reads entry 197.
// The branch is set to -1 so that HardwiredSteps tests the value mask.
constexpr SignalPageRow Val(std::string_view name, std::string_view label, std::string_view line,
                            std::string_view gate, std::span<const In> in,
                            std::string_view collapsed, HwVal v) {
    return {name,
            label,
            line,
            gate,
            in,
            collapsed,
            195 + static_cast<int>(v),
            nullptr,
            AluOp::add,
            -1,
            static_cast<int>(v)};
}
using B = HwBranch;
using V = HwVal;

// Every row on this page reads a snapshot entry derived from its branch or value index, and none
// reads a CPU signal field.
const SignalPageRow kCuOwn[] = {
    Br("brbezusl", "Label2(204)", "Line15", "Image1(2)", kBrbezusl, "Label2(20)", B::brbezusl),
    Br("brnotldst32", "Label2(199)", "Line40", "Image6(3)", kBrnotldst32, "", B::brnotldst32),
    Br("brprekid", "Label2(0)", "Line2", "Image1(0)", kBrprekid, "Label2(1)", B::brprekid),
    Br("brprirr", "Label2(197)", "Line51", "", kBrprirr, "", B::brprirr),
    Br("brprinm", "Label2(196)", "Line49", "", kBrprinm, "", B::brprinm),
    Br("brprcod", "Label2(182)", "Line91", "Image6(8)", kBrprcod, "", B::brprcod),
    Br("brpradr", "Label2(202)", "Line35", "Image6(2)", kBrpradr, "", B::brpradr),
    Br("brprins", "Label2(16)", "Line8", "", kBrprins, "", B::brprins),
    Br("breql", "Label2(15)", "Line9", "", kBreql, "", B::breql),
    Br("brneq", "Label2(195)", "Line50", "", kBrneq, "", B::brneq),
    Br("brgrt", "Label2(194)", "Line54", "", kBrgrt, "", B::brgrt),
    Br("brgre", "Label2(193)", "Line53", "", kBrgre, "", B::brgre),
    Br("brlss", "Label2(192)", "Line52", "", kBrlss, "", B::brlss),
    Br("brleq", "Label2(191)", "Line56", "", kBrleq, "", B::brleq),
    Br("brgrtu", "Label2(190)", "Line55", "", kBrgrtu, "", B::brgrtu),
    Br("brgreu", "Label2(189)", "Line59", "", kBrgreu, "", B::brgreu),
    Br("brlssu", "Label2(188)", "Line58", "", kBrlssu, "", B::brlssu),
    Br("brlequ", "Label2(187)", "Line57", "", kBrlequ, "", B::brlequ),
    Br("brneg", "Label2(38)", "Line13", "", kBrneg, "", B::brneg),
    Br("brnng", "Label2(37)", "Line14", "", kBrnneg, "", B::brnneg),
    Br("brovf", "Label2(32)", "Line11", "", kBrovf, "", B::brovf),
    Br("brnvf", "Label2(31)", "Line12", "", kBrnvf, "", B::brnvf),
    Br("brnotpswp", "Label2(44)", "Line21", "", kBrnotpswp, "", B::brnotpswp),
    Br("brop", "Label2(43)", "Line22", "", kBrop, "", B::brop),
    Br("bradrld", "Label2(54)", "Line23", "", kBradrld, "", B::bradrld),
    Br("bradrst", "Label2(53)", "Line24", "", kBradrst, "", B::bradrst),
    Val("val00", "Label2(55)", "Line25", "Image1(1)", kVal00, "Label2(56)", V::val00),
    Val("val07", "Label2(72)", "Line31", "", kVal07, "", V::val07),
    Val("val10", "Label2(102)", "Line33", "Image6(0)", kVal10, "", V::val10),
    Val("val15", "Label2(75)", "Line32", "", kVal15, "", V::val15),
    Val("val1D", "Label2(110)", "Line43", "Image6(1)", kVal1D, "", V::val1D),
    Val("val22", "Label2(105)", "Line42", "", kVal22, "", V::val22),
    Val("val9A", "Label2(111)", "Line46", "Image1(3)", kVal9A, "Label2(112)", V::val9A),
    Val("val9E", "Label2(122)", "Line63", "Image1(4)", kVal9E, "Label2(123)", V::val9E),
    Val("valC3", "Label2(133)", "Line69", "Image1(5)", kValC3, "Label2(134)", V::valC3),
    Val("valC6", "Label2(154)", "Line75", "Image6(4)", kValC6, "", V::valC6),
    Val("valC9", "Label2(159)", "Line78", "Image6(5)", kValC9, "", V::valC9),
    Val("valD7", "Label2(168)", "Line81", "", kValD7, "", V::valD7),
    Val("valD8", "Label2(167)", "Line82", "", kValD8, "", V::valD8),
    Val("valD9", "Label2(166)", "Line83", "", kValD9, "", V::valD9),
    Val("valDA", "Label2(177)", "Line85", "", kValDA, "", V::valDA),
    Val("valDE", "Label2(176)", "Line86", "", kValDE, "", V::valDE),
    Val("valDF", "Label2(171)", "Line84", "", kValDF, "", V::valDF),
    Val("valE1", "Label2(210)", "Line101", "Image1(6)", kValE1, "", V::valE1),
};

}  // namespace

// Each accessor returns a span over a namespace-scope table, so the span stays valid for the whole
// run of the program.
std::span<const SignalPageRow> HardwiredPuSignalsPage1() {
    return kPage1;
}

std::span<const SignalPageRow> HardwiredPuSignalsPage2() {
    return kPage2;
}

std::span<const SignalPageRow> HardwiredCuOwnSignals() {
    return kCuOwn;
}

// Works out the steps shown by a row's collapsed input. Branch and value rows are looked up by bit
// index, and all other rows by their position in the PU signal table or the ALU table.
std::vector<int> HardwiredSteps(const SignalPageRow& row) {
    // For example, a row with branch index 3 takes every t whose mask has bit 3 (value 8) set in
    // m.branch.
    if (row.branch >= 0 || row.val >= 0) {
        std::vector<int> steps;
        // All 256 possible steps are scanned, so kHwStepMasks is indexed from 0 through 255.
        for (int t = 0; t < 256; ++t) {
            const HwStepMask& m = kHwStepMasks[static_cast<std::size_t>(t)];
            if ((row.branch >= 0 && ((m.branch >> row.branch) & 1U) != 0) ||
                (row.val >= 0 && ((m.val >> row.val) & 1U) != 0))
                steps.push_back(t);
        }
        return steps;
    }
    // Other rows find their position in the PU signal table by matching the field pointer, or in
    // the ALU table by matching the op when the field is null. The loops keep the last match and
    // leave -1 when nothing matches.
    int pu = -1, alu = -1;
    for (int i = 0; i < kHwPuCount; ++i) {
        if (row.field != nullptr && kHwPuSignals[static_cast<std::size_t>(i)].field == row.field)
            pu = i;
    }
    for (int i = 0; i < kHwAluCount; ++i) {
        if (row.field == nullptr && kHwAluOps[static_cast<std::size_t>(i)] == row.op) alu = i;
    }
    std::vector<int> steps;
    // A step counts when bit pu is set in m.pu or bit alu is set in m.alu, tested in the same way
    // as for branch rows.
    for (int t = 0; t < 256; ++t) {
        const HwStepMask& m = kHwStepMasks[static_cast<std::size_t>(t)];
        if ((pu >= 0 && ((m.pu >> pu) & 1U) != 0) || (alu >= 0 && ((m.alu >> alu) & 1U) != 0))
            steps.push_back(t);
    }
    // A row found in neither table gets an empty vector, so its collapsed input never lights.
    return steps;
}

}  // namespace drimo
