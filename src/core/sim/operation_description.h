#pragma once
// The name of what the processor is doing, shown beside "inst. =" on the side panel: the fetch,
// the instruction being executed, the interrupt handling after it, or HALT.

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

}  // namespace drimo
