#pragma once

#include "core/sim/unit_models.h"

namespace drimo {

struct Machine;
struct ConfigItems;

// The I/O units' part of the configuration: unit counts (held to 0..4), group addresses,
// interrupt pulse lengths and device access times.
void Sim_TakeIoConfiguration(Machine& m, const ConfigItems& config);

// The clock loop's calls into the I/O units and their devices.
class IoUnitSteps final : public IoUnitModel {
  public:
    static IoUnitSteps& Instance();
    void Kp_ClockEdge(Machine& m, int d) override;
    void Kp_Combinational(Machine& m, int d) override;
    void Dma_ClockEdge(Machine& m, int d) override;
    void Dma_Combinational(Machine& m, int d) override;
    void Dev_ClockEdge(Machine& m, int d) override;
    void Dev_Combinational(Machine& m, int d) override;
};

}  // namespace drimo
