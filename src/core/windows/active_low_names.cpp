#include "core/windows/active_low_names.h"

namespace drimo {

namespace {

constexpr int kAll = kEveryOne;

// What the windows draw barred. A window's own entry for a name comes before the entry for
// every window.
constexpr ActiveLowName kNames[] = {
    {"", "mr", kAll},
    // The system bus's active-low lines read the same in every window that names them: a plain
    // red RDBUS would read as a read in progress where the line rests.
    {"", "RDBUS", kAll},
    {"", "WRBUS", kAll},
    {"", "FCBUS", kAll},
    {"", "hldr", kAll},
    {"", "intr1", kAll},
    {"", "intr2", kAll},
    {"", "intr3", kAll},
    // The bus control unit: the synchronisation with the inverted outputs of FFC, FHOLD and the
    // hlda flip-flop, the sequencer with those of its second flip-flops.
    {"v3_1132", kInvertedOutput, 3},
    {"v3_1133", kInvertedOutput, 3},
    // The device groups: each unit's drop onto its group's request line.
    {"v3_131", "intr", kAll},
    {"v3_132", "intr", kAll},
    {"v3_133", "intr", kAll},
    // The DMA controller: the drop onto intr3 at its bus interface, the edge flip-flop of the CR
    // load, the interrupt service, the hold service (the hldr line read back through an
    // inverter is the unit's own signal, active at 1, and plain) and the bus master with the
    // inverted outputs of its second flip-flops and of FFC.
    {"v3_17", "intr", kAll},
    {"v3_172", kInvertedOutput, 1},
    {"v3_1731", kInvertedOutput, 1},
    {"v3_1732", "hldr", 1},
    {"v3_1733", kInvertedOutput, 3},
    // The peripheral controller: the drop onto its group's request line at its bus interface,
    // the edge flip-flop of the CR load and the delay of stintr.
    {"v3_18", "intr", kAll},
    {"v3_182", kInvertedOutput, 1},
    {"v3_1831", kInvertedOutput, 1},
};

bool InName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
}

}  // namespace

std::span<const ActiveLowName> ActiveLowNames() {
    return kNames;
}

int BarredCount(std::string_view form, std::string_view name) {
    int everyWindow = 0;
    for (const ActiveLowName& n : kNames) {
        if (n.name != name) continue;
        if (n.form == form && !form.empty()) return n.barred;
        if (n.form.empty()) everyWindow = n.barred;
    }
    return everyWindow;
}

std::string_view LeadingName(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ') ++start;
    std::size_t end = start;
    while (end < text.size() && InName(text[end])) ++end;
    // A name does not end in a dot ("intr1." of a sentence).
    while (end > start && text[end - 1] == '.') --end;
    return text.substr(start, end - start);
}

}  // namespace drimo
