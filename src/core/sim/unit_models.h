#pragma once
// What the clock loop calls of the units that live outside the processor and the memory: the
// I/O units with their devices, and the signal recording. Each is optional; without an I/O
// model the loop runs the I/O units themselves, without a recorder nothing is recorded.

#include <cstdint>

namespace drimo {

struct Machine;
class Simulator;

class IoUnitModel {
  public:
    virtual ~IoUnitModel() = default;
    // d is a DeviceNumber: 1..8 controllers, 9..12 DMA controllers; a device shares its unit's d.
    virtual void Kp_ClockEdge(Machine& m, int d) = 0;
    virtual void Kp_Combinational(Machine& m, int d) = 0;
    virtual void Dma_ClockEdge(Machine& m, int d) = 0;
    virtual void Dma_Combinational(Machine& m, int d) = 0;
    virtual void Dev_ClockEdge(Machine& m, int d) = 0;
    virtual void Dev_Combinational(Machine& m, int d) = 0;
};

class TickRecorder {
  public:
    virtual ~TickRecorder() = default;
    // Records the pass just run, at the present sys_time, with its TickFlags.
    virtual void Sig_RecordTick(const Simulator& sim, const Machine& m) = 0;
    // Told before each clock loop that it will observe; nothing it reads can change during one.
    virtual void LoopStarting() {}
    // False once the recorder has nothing more to record (a failure switched it off), so the
    // loop need not visit every pass for it.
    virtual bool Recording() const { return true; }
};

}  // namespace drimo
