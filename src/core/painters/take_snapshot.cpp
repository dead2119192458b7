/*
 * Copies into a painter's view the signal table, step counter, mPC, bus-driven flags, bus-request
 * level and the controllers' daisy-chain outputs, plus pointers back to the machine and bit views.
 */
#include "core/painters/take_snapshot.h"

namespace drimo {

void Paint_TakeSnapshot(const Machine& m, const SignalTableText& table, SnapshotView& view,
                        const BitViews* bits, std::string_view mnemonic) {
    view.signalTable = &table;
    view.mnemonic = mnemonic;
    view.machine = &m;
    view.bits = bits;
    view.stepCounter = m.cuo.T;
    view.mpc = m.mcu.mPC;
    view.busDriven = m.bus.driven;
    view.hldrLevel = m.bus.lines.hldr;
    // Zeroing first leaves unfilled slots at 0: index 0 and 9..12 of kpIntaOut, and 0..8 of the
    // DMA arrays.
    view.kpIntaOut.fill(0);
    view.dmaIntaOut.fill(0);
    view.dmaHldaOut.fill(0);
    // The chains pass through every position, fitted or not, as the controllers read them.
    for (std::size_t d = 1; d <= 8; ++d) view.kpIntaOut[d] = m.io.kp[d].sig.intaout;
    for (std::size_t d = 9; d <= 12; ++d) {
        view.dmaIntaOut[d] = m.io.dma[d].sig.intaout;
        view.dmaHldaOut[d] = m.io.dma[d].sig.hldaout;
    }
}

}  // namespace drimo
