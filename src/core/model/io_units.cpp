#include "model/io_units.h"

namespace drimo {

// The controllers' bus interfaces arrive with the controllers themselves; until then no unit is
// present and these have nothing to re-evaluate.
void Kp_UpdateFromBus(IoUnits&, const SystemBus&, int) {}
void Kp_SelectDrInput(IoUnits&, const SystemBus&, int) {}
void Dma_UpdateFromBus(IoUnits&, const SystemBus&, int) {}
void Dma_SelectDrInput(IoUnits&, const SystemBus&, int) {}

}  // namespace drimo
