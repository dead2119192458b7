#pragma once

namespace drimo {

struct Machine;

// Recomputes from scratch who drives each bus and shared line (BusDriven).
void Sim_BusDrivers(Machine& m);

}  // namespace drimo
