#pragma once
// The exhaustive sweeps of the core tests run every case in the plain build. The sanitizer build
// (DRIMO_SPREAD_SWEEPS) walks a spread of their cases instead: the sanitizers watch the code the
// cases run, which a spread runs as well, and the plain build has run every case once already.
//
// A sweep numbers its cases in the order its loops meet them and runs those Sampled says. With a
// stride prime to the size of every inner loop, the spread still meets each value of each loop.
// Over the clocks of a run, the machine makes every clock and the test checks a spread of them.

#include <set>

namespace drimo::testing {

#ifdef DRIMO_SPREAD_SWEEPS
inline constexpr bool kSpreadSweeps = true;
#else
inline constexpr bool kSpreadSweeps = false;
#endif

// The step between the cases a sweep runs: 1, every case, in the plain build.
constexpr int SpreadStride(int stride) {
    return kSpreadSweeps ? stride : 1;
}

// Whether case `index` runs: one in `stride`, from case `first` on.
constexpr bool Sampled(int index, int stride, int first = 0) {
    return index % SpreadStride(stride) == first % SpreadStride(stride);
}

// How many of the cases 0 to count - 1 run with Sampled(index, stride).
constexpr int SampledCount(int count, int stride) {
    return (count + SpreadStride(stride) - 1) / SpreadStride(stride);
}

// The inner case after `inner` in a sweep over outer and inner cases whose inner loop starts at
// 0. Each outer case takes inner case 0, then a stride through the rest that starts at
// outer % stride: every outer case meets a spread of inner ones, each outer case other ones.
constexpr int NextSampled(int outer, int inner, int stride) {
    const int step = SpreadStride(stride);
    const int first = outer % step;
    if (inner == 0 && first != 0) return first;
    return inner + step;
}

// The clocks of a run a test checks: every clock in the plain build. The spread build checks the
// first clock of each state the test tells apart, so that no state goes unchecked, and one clock
// in `stride` besides.
template <class State>
class ClockSpread {
  public:
    explicit ClockSpread(int stride) : stride_(stride) {}
    bool Sampled(int clock, const State& state) {
        if (!kSpreadSweeps) return true;
        const bool first = met_.insert(state).second;
        return first || testing::Sampled(clock, stride_);
    }

  private:
    int stride_;
    std::set<State> met_;
};

}  // namespace drimo::testing
