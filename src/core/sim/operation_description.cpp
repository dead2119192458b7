/*
 * Names the operation the processor is in from its control unit's counter, and keeps the side
 * panel's operation label up to date. A table of counter ranges is turned at compile time into two
 * look-up arrays, one per counter space, whose entries are table positions. OperationOf reads
 * those arrays, and NameOf turns a position back into its name. DescribeName holds the rule by
 * which a new name replaces, keeps or extends the label, and OperationTrail::ApplyTo replays noted
 * runs through that same rule.
 */
#include "core/sim/operation_description.h"

#include <array>

namespace drimo {

namespace {

// One operation: its name and the inclusive counter bounds it holds in each of the two counter
// spaces.
struct OperationRange {
    std::string_view name;
    int lo, hi;    // kinds 0 and 1
    int vlo, vhi;  // kinds 2 and 3
};

constexpr std::string_view kFetch = "Instruction fetch";
constexpr std::string_view kInterrupt = "Interrupt request arrangement";
constexpr std::string_view kNone = "---";

// An entry's position in this table is the operation number stored in the look-up arrays, so
// entries cannot move without the header's constants moving with them; the static_assert below
// checks three of those constants.
constexpr std::array<OperationRange, 61> kOperations = {{
    {kFetch, 0x00, 0x09, 0x000, 0x00D},
    {"LOAD", 0x0A, 0x16, 0x00E, 0x01F},
    {"STORE", 0x17, 0x23, 0x020, 0x030},
    {"MVRRL", 0x24, 0x26, 0x031, 0x034},
    {"MVRRR", 0x27, 0x29, 0x035, 0x038},
    {"MVRPL", 0x2A, 0x2C, 0x039, 0x03C},
    {"MVRPR", 0x2D, 0x2F, 0x03D, 0x040},
    {"MVRIL", 0x30, 0x32, 0x041, 0x044},
    {"MVRIR", 0x33, 0x35, 0x045, 0x048},
    {"PUSH", 0x36, 0x3B, 0x049, 0x051},
    {"POP", 0x3C, 0x41, 0x052, 0x05A},
    {"CLR", 0x42, 0x43, 0x05B, 0x05D},
    {"ADD", 0x44, 0x47, 0x05E, 0x062},
    {"SUB", 0x48, 0x4B, 0x063, 0x067},
    {"CMP", 0x4C, 0x4F, 0x068, 0x06C},
    {"INC", 0x50, 0x52, 0x06D, 0x070},
    {"DEC", 0x53, 0x55, 0x071, 0x074},
    {"AND", 0x56, 0x59, 0x075, 0x079},
    {"OR", 0x5A, 0x5D, 0x07A, 0x07E},
    {"XOR", 0x5E, 0x61, 0x07F, 0x083},
    {"TST", 0x62, 0x65, 0x084, 0x088},
    {"NOT", 0x66, 0x68, 0x089, 0x08C},
    {"ASR", 0x69, 0x6B, 0x08D, 0x090},
    {"LSR", 0x6C, 0x6E, 0x091, 0x094},
    {"ROR", 0x6F, 0x71, 0x095, 0x098},
    {"RORC", 0x72, 0x74, 0x099, 0x09C},
    {"SL", 0x75, 0x77, 0x09D, 0x0A0},
    {"ROL", 0x78, 0x7A, 0x0A1, 0x0A4},
    {"ROLC", 0x7B, 0x7D, 0x0A5, 0x0A8},
    {"BEQL", 0x7E, 0x7F, 0x0A9, 0x0AA},
    {"BNEQ", 0x80, 0x81, 0x0AB, 0x0AC},
    {"BGRT", 0x82, 0x83, 0x0AD, 0x0AE},
    {"BGRE", 0x84, 0x85, 0x0AF, 0x0B0},
    {"BLSS", 0x86, 0x87, 0x0B1, 0x0B2},
    {"BLEQ", 0x88, 0x89, 0x0B3, 0x0B4},
    {"BGRTU", 0x8A, 0x8B, 0x0B5, 0x0B6},
    {"BGREU", 0x8C, 0x8D, 0x0B7, 0x0B8},
    {"BLSSU", 0x8E, 0x8F, 0x0B9, 0x0BA},
    {"BLEQU", 0x90, 0x91, 0x0BB, 0x0BC},
    {"BNEG", 0x92, 0x93, 0x0BD, 0x0BE},
    {"BNNG", 0x94, 0x95, 0x0BF, 0x0C0},
    {"BOVF", 0x96, 0x97, 0x0C1, 0x0C2},
    {"BNVF", 0x98, 0x99, 0x0C3, 0x0C4},
    {"JMP", 0x9A, 0x9F, 0x0C5, 0x0CA},
    {"INT", 0xA1, 0xA1, 0x0CB, 0x0CC},
    {"JSR", 0xA2, 0xA6, 0x0CD, 0x0D2},
    {"RTS", 0xA7, 0xAB, 0x0D3, 0x0D9},
    {"RTI", 0xAC, 0xB3, 0x0DA, 0x0E4},
    {"JMPRIND", 0xB4, 0xB5, 0x0E5, 0x0E7},
    {"INTD", 0xB6, 0xB6, 0x0E8, 0x0E9},
    {"INTE", 0xB7, 0xB7, 0x0EA, 0x0EB},
    {"TRPD", 0xB9, 0xB9, 0x0EC, 0x0ED},
    {"TRPE", 0xBB, 0xBB, 0x0EE, 0x0EF},
    {"VARD", 0xBD, 0xBD, 0x0F0, 0x0F1},
    {"VARE", 0xBE, 0xBE, 0x0F2, 0x0F3},
    {"EDGD", 0xBF, 0xBF, 0x0F4, 0x0F5},
    {"EDGE", 0xC0, 0xC0, 0x0F6, 0x0F7},
    {"NOP", 0xC1, 0xC2, 0x0F8, 0x0F9},
    {kInterrupt, 0xC3, 0xE5, 0x0FA, 0x12E},
    {"HALT", 0xF0, 0xF0, 0x12F, 0x130},
    {kNone, -1, -1, -1, -1},  // never matches: keeps the count honest
}};

static_assert(kOperations[operation_detail::kFetch].name == kFetch &&
              kOperations[operation_detail::kInterrupt].name == kInterrupt &&
              kOperations[operation_detail::kNone].name == kNone);

constexpr operation_detail::CounterTables MakeCounterTables() {
    operation_detail::CounterTables t;
    // Counters in no range keep "---". For example, hardwired 0xA0 lies between JMP's 0x9F and
    // INT's 0xA1, so it names nothing.
    t.hardwired.fill(static_cast<uint8_t>(operation_detail::kNone));
    t.vertical.fill(static_cast<uint8_t>(operation_detail::kNone));
    // From the bottom of the table up, so that the first range that holds a counter names it.
    for (int k = static_cast<int>(kOperations.size()) - 1; k >= 0; --k) {
        const OperationRange& r = kOperations[static_cast<std::size_t>(k)];
        // Only the "---" entry has negative bounds, so it is reached only through the fills above.
        if (r.lo < 0) continue;
        for (int c = r.lo; c <= r.hi; ++c)
            t.hardwired[static_cast<std::size_t>(c)] = static_cast<uint8_t>(k);
        for (int c = r.vlo; c <= r.vhi; ++c)
            t.vertical[static_cast<std::size_t>(c)] = static_cast<uint8_t>(k);
    }
    return t;
}

// Steps 3 to 5 of the description, with the name p already looked up.
void DescribeName(std::string& label, std::string_view p) {
    // The same name again changes nothing.
    if (p == label) return;
    const std::string_view c = label;
    // A plain caption ("---" or the fetch) is always replaced, and a plain new name always
    // replaces whatever was there.
    const bool plainOld = c == kNone || c == kFetch;
    const bool plainNew = p == kNone || p == kFetch;
    if (!plainOld && !plainNew) {
        // Another instruction's name before the next fetch leaves the label as it is.
        if (p != kInterrupt) return;  // the instruction's name stays
        std::string head;
        // A short label is kept whole: "ADD" becomes "ADD \r\n" followed by the interrupt name. A
        // longer one, such as a label already carrying that line, is cut after its first blank, so
        // "ADD \r\nInterrupt request arrangement" comes out unchanged.
        if (c.size() <= 28) {
            head = std::string(c) + " ";
        } else {
            const auto blank = c.find(' ');
            head = std::string(blank == std::string_view::npos ? c : c.substr(0, blank + 1));
        }
        label = head + "\r\n" + std::string(kInterrupt);
        return;
    }
    label = p;
}

}  // namespace

namespace operation_detail {
// constinit makes the arrays a compile-time constant, so they are ready before any dynamic
// initializer can call OperationOf.
constinit const CounterTables kCounterTables = MakeCounterTables();
std::string_view NameOf(int operation) {
    return kOperations[static_cast<std::size_t>(operation)].name;
}
}  // namespace operation_detail

// The fetch or unnamed counter goes first, since Note drops whatever came before it; then the
// first operation after it, then the interrupt handling. Any later operation would leave that name
// in place, so the trail keeps none of them.
void OperationTrail::ApplyTo(std::string& label) {
    if (lastPlain_ >= 0) DescribeName(label, operation_detail::NameOf(lastPlain_));
    if (first_ >= 0) {
        DescribeName(label, operation_detail::NameOf(first_));
        if (interruptAfter_) DescribeName(label, kInterrupt);
    }
    Clear();
}

// Counters beyond either array give "---", and so do negative ones, through OperationOf's unsigned
// cast.
std::string_view OperationName(int controlUnitKind, int counter) {
    return operation_detail::NameOf(operation_detail::OperationOf(controlUnitKind, counter));
}

// A counter shown as "---" clears the label outright, without reading `counter`.
void Step_DescribeOperation(std::string& label, std::string_view counterText, int controlUnitKind,
                            int counter) {
    if (counterText == kNone) {
        label = kNone;
        return;
    }
    DescribeName(label, OperationName(controlUnitKind, counter));
}

}  // namespace drimo
