#pragma once
#include <array>
#include <span>
#include <string_view>

namespace drimo {

// One step of the hardwired control unit's register-transfer listing. The mixed-microprogrammed
// unit runs through the same steps with mPC, so its texts come from here too.
struct StepCounterEntry {
    int step;                       // step value 0..240 (hexadecimal in the label)
    std::string_view listing;       // "T = 06   inc, ALUSHIFTout, PCin": the same in every language
    int continuationIndent;         // blanks before the continuation; 0 when there is none
    std::string_view continuation;  // rest of the signals, empty when the step has no second line
    std::array<std::string_view, 3> comments;  // Serbian without diacritics, empty slots unused
    std::string_view english;  // the one English comment line (hardwired form), or empty
};

// The 227 legal steps in ascending order.
std::span<const StepCounterEntry> StepCounterListing();

// The entry of a step value, or nullptr for an illegal one.
const StepCounterEntry* FindStepCounterEntry(int step);

}  // namespace drimo
