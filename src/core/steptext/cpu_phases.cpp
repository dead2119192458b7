// Which instruction or phase each processor step belongs to, by ranges of the step value.
#include "core/steptext/cpu_phases.h"

namespace drimo {
namespace {

// An inclusive range of step values, first to last, that all belong to one phase. The mnemonic is
// set only for Instruction ranges and left empty for the others. Within each table the ranges
// ascend and do not overlap, so the first range that holds a value is the only one.
struct PhaseRange {
    int first;
    int last;
    PhaseKind kind;
    std::string_view mnemonic;
};

// Short aliases for the two kinds most rows use, so that two rows fit on each line of the tables.
constexpr PhaseKind kF = PhaseKind::Fetch;
constexpr PhaseKind kI = PhaseKind::Instruction;

// Step values of the hardwired unit, hexadecimal as in its listing.
constexpr PhaseRange kStepCounterPhases[] = {
    {0x00, 0x08, kF, {}},      {0x09, 0x09, PhaseKind::FetchEnd, {}},
    {0x0A, 0x16, kI, "LOAD"},  {0x17, 0x23, kI, "STORE"},
    {0x24, 0x26, kI, "MVRRL"}, {0x27, 0x29, kI, "MVRRR"},
    {0x2A, 0x2C, kI, "MVRPL"}, {0x2D, 0x2F, kI, "MVRPR"},
    {0x30, 0x32, kI, "MVRIL"}, {0x33, 0x35, kI, "MVRIR"},
    {0x36, 0x3B, kI, "PUSH"},  {0x3C, 0x41, kI, "POP"},
    {0x42, 0x43, kI, "CLR"},   {0x44, 0x47, kI, "ADD"},
    {0x48, 0x4B, kI, "SUB"},   {0x4C, 0x4F, kI, "CMP"},
    {0x50, 0x52, kI, "INC"},   {0x53, 0x55, kI, "DEC"},
    {0x56, 0x59, kI, "AND"},   {0x5A, 0x5D, kI, "OR"},
    {0x5E, 0x61, kI, "XOR"},   {0x62, 0x65, kI, "TST"},
    {0x66, 0x68, kI, "NOT"},   {0x69, 0x6B, kI, "ASR"},
    {0x6C, 0x6E, kI, "LSR"},   {0x6F, 0x71, kI, "ROR"},
    {0x72, 0x74, kI, "RORC"},  {0x75, 0x77, kI, "SL"},
    {0x78, 0x7A, kI, "ROL"},   {0x7B, 0x7D, kI, "ROLC"},
    {0x7E, 0x7F, kI, "BEQL"},  {0x80, 0x81, kI, "BNEQ"},
    {0x82, 0x83, kI, "BGRT"},  {0x84, 0x85, kI, "BGRE"},
    {0x86, 0x87, kI, "BLSS"},  {0x88, 0x89, kI, "BLEQ"},
    {0x8A, 0x8B, kI, "BGRTU"}, {0x8C, 0x8D, kI, "BGREU"},
    {0x8E, 0x8F, kI, "BLSSU"}, {0x90, 0x91, kI, "BLEQU"},
    {0x92, 0x93, kI, "BNEG"},  {0x94, 0x95, kI, "BNNG"},
    {0x96, 0x97, kI, "BOVF"},  {0x98, 0x99, kI, "BNVF"},
    {0x9A, 0x9F, kI, "JMP"},   {0xA1, 0xA1, kI, "INT"},
    {0xA2, 0xA6, kI, "JSR"},   {0xA7, 0xAB, kI, "RTS"},
    {0xAC, 0xB3, kI, "RTI"},   {0xB4, 0xB5, kI, "JMPRIND"},
    {0xB6, 0xB6, kI, "INTD"},  {0xB7, 0xB7, kI, "INTE"},
    {0xB9, 0xB9, kI, "TRPD"},  {0xBB, 0xBB, kI, "TRPE"},
    {0xBD, 0xBD, kI, "VARD"},  {0xBE, 0xBE, kI, "VARE"},
    {0xBF, 0xBF, kI, "EDGD"},  {0xC0, 0xC0, kI, "EDGE"},
    {0xC1, 0xC2, kI, "NOP"},   {0xC3, 0xE5, PhaseKind::Interrupt, {}},
    {0xF0, 0xF0, kI, "HALT"},
};

// Microprogram addresses of the vertical unit, decimal.
constexpr PhaseRange kVerticalPhases[] = {
    {0, 12, kF, {}},         {13, 13, PhaseKind::FetchEnd, {}},
    {14, 31, kI, "LOAD"},    {32, 48, kI, "STORE"},
    {49, 52, kI, "MVRRL"},   {53, 56, kI, "MVRRR"},
    {57, 60, kI, "MVRPL"},   {61, 64, kI, "MVRPR"},
    {65, 68, kI, "MVRIL"},   {69, 72, kI, "MVRIR"},
    {73, 81, kI, "PUSH"},    {82, 90, kI, "POP"},
    {91, 93, kI, "CLR"},     {94, 98, kI, "ADD"},
    {99, 103, kI, "SUB"},    {104, 108, kI, "CMP"},
    {109, 112, kI, "INC"},   {113, 116, kI, "DEC"},
    {117, 121, kI, "AND"},   {122, 126, kI, "OR"},
    {127, 131, kI, "XOR"},   {132, 136, kI, "TST"},
    {137, 140, kI, "NOT"},   {141, 144, kI, "ASR"},
    {145, 148, kI, "LSR"},   {149, 152, kI, "ROR"},
    {153, 156, kI, "RORC"},  {157, 160, kI, "SL"},
    {161, 164, kI, "ROL"},   {165, 168, kI, "ROLC"},
    {169, 170, kI, "BEQL"},  {171, 172, kI, "BNEQ"},
    {173, 174, kI, "BGRT"},  {175, 176, kI, "BGRE"},
    {177, 178, kI, "BLSS"},  {179, 180, kI, "BLEQ"},
    {181, 182, kI, "BGRTU"}, {183, 184, kI, "BGREU"},
    {185, 186, kI, "BLSSU"}, {187, 188, kI, "BLEQU"},
    {189, 190, kI, "BNEG"},  {191, 192, kI, "BNNG"},
    {193, 194, kI, "BOVF"},  {195, 196, kI, "BNVF"},
    {197, 202, kI, "JMP"},   {203, 204, kI, "INT"},
    {205, 210, kI, "JSR"},   {211, 217, kI, "RTS"},
    {218, 228, kI, "RTI"},   {229, 231, kI, "JMPRIND"},
    {232, 233, kI, "INTD"},  {234, 235, kI, "INTE"},
    {236, 237, kI, "TRPD"},  {238, 239, kI, "TRPE"},
    {240, 241, kI, "VARD"},  {242, 243, kI, "VARE"},
    {244, 245, kI, "EDGD"},  {246, 247, kI, "EDGE"},
    {248, 249, kI, "NOP"},   {250, 302, PhaseKind::Interrupt, {}},
    {303, 304, kI, "HALT"},
};

// Scans the table in order and returns the phase of the range that holds value. A value that no
// range holds gives None with an empty mnemonic, for which Heading returns an empty line; 0xA0,
// between JMP (0x9A..0x9F) and INT (0xA1) in the step-counter table, is one such value. The
// returned mnemonic views a string literal, so it stays valid after the call.
template <std::size_t N>
Phase Find(const PhaseRange (&ranges)[N], int value) {
    for (const PhaseRange& r : ranges) {
        if (value >= r.first && value <= r.last) return {r.kind, r.mnemonic};
    }
    return {PhaseKind::None, {}};
}

}  // namespace

Phase StepCounterPhase(int step) {
    return Find(kStepCounterPhases, step);
}

// Looks up the decimal table, whose ranges cover 0 to 304 without a gap, so only a negative mpc or
// one above 304 gives None. For example, 250 opens the Interrupt range that runs to 302.
Phase VerticalPhase(int mpc) {
    return Find(kVerticalPhases, mpc);
}

}  // namespace drimo
