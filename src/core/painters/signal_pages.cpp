#include "core/painters/signal_pages.h"

#include "core/model/hardwired_signal_table.h"

namespace drimo {

namespace {

using In = SignalPageInput;
constexpr int C = kCollapsedInput;

constexpr In kAluShiftOut[] = {
    {0x03, "Line107"}, {0x06, "Line104"}, {C, "Line103"}, {0xE0, "Line105"}, {0xE2, "Line106"}};
constexpr In kXin[] = {
    {0x00, "Line14"}, {0x03, "Line11"}, {C, "Line9"}, {0xDF, "Line12"}, {0xE1, "Line13"}};
constexpr In kYin[] = {
    {0x0D, "Line2"}, {0x1A, "Line5"}, {C, "Line6"}, {0xDE, "Line4"}, {0xE0, "Line3"}};
constexpr In kTrans[] = {
    {0x12, "Line20"}, {0x14, "Line17"}, {C, "Line16"}, {0x3A, "Line18"}, {0x40, "Line19"}};
constexpr In kAdd[] = {
    {0x0E, "Line25"}, {0x1B, "Line22"}, {0x46, "Line21"}, {0x9D, "Line23"}, {0xE2, "Line24"}};
constexpr In kSub[] = {{0x4A, "Line37"}, {0x4E, "Line36"}};
constexpr In kInc[] = {{0x03, "Line33"}, {0x06, "Line27"}, {0x3D, "Line30"}, {0x51, "Line31"},
                       {0xA8, "Line29"}, {0xAD, "Line28"}, {0xB1, "Line34"}};
constexpr In kDec[] = {{0x37, "Line47"}, {0x54, "Line41"}, {0xA3, "Line44"}, {0xC7, "Line45"},
                       {0xC8, "Line43"}, {0xCA, "Line42"}, {0xCE, "Line48"}};
constexpr In kAnd[] = {{0x58, "Line38"}, {0x64, "Line39"}};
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
constexpr In kZeroext[] = {{0xDD, "Line60"}, {0xE0, "Line61"}};
constexpr In kSignext[] = {{0x9B, ""}};
constexpr In kMdrOut[] = {{0x02, "Line72"}, {0x05, "Line70"}, {0x11, "Line64"},
                          {0x3F, "Line67"}, {0xAA, "Line68"}, {0xAF, "Line66"},
                          {0xB3, "Line65"}, {0xDC, "Line71"}, {0xE4, "Line73"}};
constexpr In kMarIn[] = {
    {0x00, "Line79"}, {0x03, "Line76"}, {C, "Line75"}, {0xCE, "Line77"}, {0xE2, "Line78"}};
constexpr In kMdrIn[] = {
    {0x1D, "Line80"}, {0x38, "Line83"}, {0xA4, "Line84"}, {0xCB, "Line82"}, {0xCF, "Line81"}};
constexpr In kRead[] = {{0x01, "Line96"}, {0x04, "Line99"}, {0x10, "Line93"}, {0x3E, "Line100"},
                        {0xA9, "Line94"}, {0xAE, "Line95"}, {0xB2, "Line98"}, {0xE3, "Line97"}};
constexpr In kWrite[] = {
    {0x1F, "Line86"}, {0x39, "Line89"}, {0xA5, "Line90"}, {0xCC, "Line88"}, {0xD0, "Line87"}};
constexpr In kIntack[] = {{0xDB, ""}};

using R = SignalPageRow;
using CS = CpuSignals;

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

}  // namespace

std::span<const SignalPageRow> HardwiredPuSignalsPage1() {
    return kPage1;
}

std::vector<int> HardwiredSteps(const SignalPageRow& row) {
    int pu = -1, alu = -1;
    for (int i = 0; i < kHwPuCount; ++i) {
        if (row.field != nullptr && kHwPuSignals[static_cast<std::size_t>(i)].field == row.field)
            pu = i;
    }
    for (int i = 0; i < kHwAluCount; ++i) {
        if (row.field == nullptr && kHwAluOps[static_cast<std::size_t>(i)] == row.op) alu = i;
    }
    std::vector<int> steps;
    for (int t = 0; t < 256; ++t) {
        const HwStepMask& m = kHwStepMasks[static_cast<std::size_t>(t)];
        if ((pu >= 0 && ((m.pu >> pu) & 1U) != 0) || (alu >= 0 && ((m.alu >> alu) & 1U) != 0))
            steps.push_back(t);
    }
    return steps;
}

}  // namespace drimo
