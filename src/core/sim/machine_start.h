#pragma once
// The machine's part of the start values. Clear and the context files put the start values into
// the live machine; the context writer takes the live machine back into their shape. Taking and
// restoring loses nothing: a machine restored from what was taken of it is taken alike.

#include "core/config/parameters.h"
#include "core/model/machine.h"
#include "core/sim/run_mode.h"
#include "core/sim/simulator.h"

namespace drimo {

// The processor, memory module, bus and run state, devices, daisy chains, controllers, DMA units
// and control unit from `start`; the simulated time and the last edges go to `sim`.
void RestoreMachineFromStart(const StartValueStore& start, Machine& m, Simulator& sim,
                             RunMode& runMode);

// The reverse: the same fields of `out`, from the live machine.
void TakeMachineIntoStart(const Machine& m, const Simulator& sim, RunMode runMode,
                          StartValueStore& out);

}  // namespace drimo
