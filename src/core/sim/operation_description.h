#pragma once
// The name of what the processor is doing, shown beside "inst. =" on the side panel: the fetch,
// the instruction being executed, the interrupt handling after it, or HALT.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace drimo {

// The operation whose counter range holds `counter`: kinds 0 and 1 by the hardwired step
// numbers, kinds 2 and 3 by the vertical microprogram addresses; "---" outside every range.
std::string_view OperationName(int controlUnitKind, int counter);

// Updates `label` (the caption of the side panel's operation label) after a step. `counterText`
// is the caption just written into the STEP panel's counter label; "---" clears the label.
// `counter` is T for kind 0 and mPC for kinds 1 to 3.
void Step_DescribeOperation(std::string& label, std::string_view counterText, int controlUnitKind,
                            int counter);

namespace operation_detail {
// The operations in table order; the counter ranges give each counter its operation's number.
inline constexpr int kFetch = 0;
inline constexpr int kInterrupt = 58;
inline constexpr int kNone = 60;
struct CounterTables {
    std::array<uint8_t, 0x100> hardwired{};  // kinds 0 and 1, by T or mPC
    std::array<uint8_t, 0x200> vertical{};   // kinds 2 and 3, by mPC
};
extern const CounterTables kCounterTables;
std::string_view NameOf(int operation);
// The operation a counter of the given control-unit kind belongs to, kNone outside every range.
inline int OperationOf(int controlUnitKind, int counter) {
    const auto c = static_cast<unsigned>(counter);
    if (controlUnitKind == 2 || controlUnitKind == 3)
        return c < kCounterTables.vertical.size() ? kCounterTables.vertical[c] : kNone;
    return c < kCounterTables.hardwired.size() ? kCounterTables.hardwired[c] : kNone;
}
}  // namespace operation_detail

// What the counter showed at the ends of the runs made since the label was last described:
// enough to give the label the caption it would have had if it had been described after each
// of them, kept with a table look-up per run and no text. A run that goes on without showing its
// labels (Ins+ and Prg+ between their yields) notes its counter here, so the rule that keeps an
// instruction's name until the next fetch sees every fetch in between.
class OperationTrail {
  public:
    void Note(int controlUnitKind, int counter) {
        using namespace operation_detail;
        const int op = OperationOf(controlUnitKind, counter);
        if (op == kFetch || op == kNone) {
            // A fetch or a counter in no range: the label takes its name whatever came before.
            lastPlain_ = static_cast<int8_t>(op);
            first_ = -1;
            interruptAfter_ = false;
        } else if (first_ < 0) {
            first_ = static_cast<int8_t>(op);
        } else if (op == kInterrupt) {
            interruptAfter_ = true;
        }
    }
    // The label as describing it after each noted run would have left it; the trail is then
    // empty.
    void ApplyTo(std::string& label);
    void Clear() { *this = OperationTrail{}; }
    bool Empty() const { return lastPlain_ < 0 && first_ < 0; }

  private:
    int8_t lastPlain_ = -1;        // the last fetch or unnamed counter noted, -1 when none
    int8_t first_ = -1;            // the first other operation after it (or from the start)
    bool interruptAfter_ = false;  // the interrupt handling came after `first_`
};

}  // namespace drimo
