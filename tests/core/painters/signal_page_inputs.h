#pragma once
// What a hardwired signal page draws as a row's inputs: the steps with an input of their own,
// and whether the rest stand behind one collapsed input.

#include <vector>

#include "core/painters/signal_pages.h"

namespace drimo::testing {

struct DrawnSteps {
    std::vector<int> singles;
    bool collapsed = false;
};

inline DrawnSteps DrawnStepsOf(const SignalPageRow& row) {
    DrawnSteps d;
    for (const SignalPageInput& in : row.inputs) {
        if (in.step == kCollapsedInput) {
            d.collapsed = true;
        } else {
            d.singles.push_back(in.step);
        }
    }
    return d;
}

}  // namespace drimo::testing
