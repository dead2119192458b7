#include "core/windows/active_low_names.h"

namespace drimo {

namespace {

constexpr int kAll = kEveryOne;

// What the windows draw barred. A window not named for a name draws it plain: the system and
// processor overviews, the interrupt windows and the peripheral controller's windows show RDBUS,
// WRBUS, FCBUS, hldr and intr1 to intr3 without bars.
constexpr ActiveLowName kNames[] = {
    {"", "mr", kAll},
    // The bus control unit: the control-bus names twice, the synchronisation with the inverted
    // outputs of FFC, FHOLD and the hlda flip-flop, the sequencer with those of its second
    // flip-flops.
    {"v3_113", "RDBUS", kAll},
    {"v3_113", "WRBUS", kAll},
    {"v3_113", "FCBUS", kAll},
    {"v3_1132", "FCBUS", kAll},
    {"v3_1132", "hldr", kAll},
    {"v3_1132", kInvertedOutput, 3},
    {"v3_1133", "RDBUS", kAll},
    {"v3_1133", "WRBUS", kAll},
    {"v3_1133", kInvertedOutput, 3},
    // The device groups: the lines to the processor, not the small drawing of the joined
    // requests below them.
    {"v3_131", "RDBUS", kAll},
    {"v3_131", "WRBUS", kAll},
    {"v3_131", "FCBUS", kAll},
    {"v3_131", "intr", kAll},
    {"v3_131", "intr1", 1},
    {"v3_132", "RDBUS", kAll},
    {"v3_132", "WRBUS", kAll},
    {"v3_132", "FCBUS", kAll},
    {"v3_132", "intr", kAll},
    {"v3_132", "intr2", 1},
    {"v3_133", "RDBUS", kAll},
    {"v3_133", "WRBUS", kAll},
    {"v3_133", "FCBUS", kAll},
    {"v3_133", "hldr", 5},
    {"v3_133", "intr", kAll},
    {"v3_133", "intr3", 1},
    // The DMA controller: its bus interface, the edge flip-flop of the CR load, the interrupt and
    // hold services (the hldr received back through an inverter is active at 1) and the bus
    // master with the inverted outputs of its second flip-flops and of FFC.
    {"v3_17", "RDBUS", kAll},
    {"v3_17", "WRBUS", kAll},
    {"v3_17", "FCBUS", kAll},
    {"v3_17", "hldr", kAll},
    {"v3_17", "intr", kAll},
    {"v3_17", "intr3", kAll},
    {"v3_172", kInvertedOutput, 1},
    {"v3_173", "RDBUS", kAll},
    {"v3_173", "WRBUS", kAll},
    {"v3_173", "FCBUS", kAll},
    {"v3_173", "hldr", kAll},
    {"v3_173", "intr3", kAll},
    {"v3_1731", "intr3", kAll},
    {"v3_1731", kInvertedOutput, 1},
    {"v3_1732", "hldr", 1},
    {"v3_1733", "RDBUS", kAll},
    {"v3_1733", "WRBUS", kAll},
    {"v3_1733", "FCBUS", kAll},
    {"v3_1733", kInvertedOutput, 3},
    // The peripheral controller: the edge flip-flop of the CR load and the delay of stintr.
    {"v3_182", kInvertedOutput, 1},
    {"v3_1831", kInvertedOutput, 1},
    // The memory module and its bus control unit.
    {"v3_19", "RDBUS", kAll},
    {"v3_19", "WRBUS", kAll},
    {"v3_19", "FCBUS", kAll},
    {"v3_191", "RDBUS", kAll},
    {"v3_191", "WRBUS", kAll},
    {"v3_191", "FCBUS", kAll},
};

bool InName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
}

}  // namespace

std::span<const ActiveLowName> ActiveLowNames() {
    return kNames;
}

int BarredCount(std::string_view form, std::string_view name) {
    for (const ActiveLowName& n : kNames) {
        if (n.name == name && (n.form.empty() || n.form == form)) return n.barred;
    }
    return 0;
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
