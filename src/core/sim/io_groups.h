#pragma once

namespace drimo {

struct Machine;
struct ConfigItems;

// The I/O units' part of the configuration: unit counts (held to 0..4), group addresses,
// interrupt pulse lengths and device access times.
void Sim_TakeIoConfiguration(Machine& m, const ConfigItems& config);

// Which I/O groups have a clock edge in this pass.
struct IoTicks {
    bool kp1 = false;
    bool kp2 = false;
    bool dma = false;
};

// The I/O units' clock edges, after the processor's and the memory's: for every present unit of
// a ticking group, in number order, the unit's edge then its device's.
void Sim_IoClockEdges(Machine& m, IoTicks ticks);

// The I/O groups' part of a pass, after the memory: for KP1, KP2 and DMA in turn, the chain
// inputs, the wired request lines, the combinational steps of the present units (all of them in
// an update pass, else those of a ticking group) with the lines they drive, and the group's
// propagation. Sim_Propagate(99), which ends the pass, is left to the caller.
void Sim_StepIoGroups(Machine& m, bool update, IoTicks ticks);

}  // namespace drimo
